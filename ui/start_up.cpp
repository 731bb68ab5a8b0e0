// Start-up and close of the main window.
#include "Lettrino_main.h"

#include "criteria_panel.h"
#include "results_panel.h"

#include "install_check.h"
#include "options_file.h"
#include "ui_texts.h"
#include "widgets.h"
#include "window_frame.h"

#include <QComboBox>

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <cstdio>

using namespace lettrino;

namespace {
// The window does not exist yet: its screen will be the one new windows go
// to, the primary screen.
QSize primaryScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(0, 0);
}
} // namespace

// The layout names of the settings file and the menu items that choose them.
std::array<std::pair<QLatin1String, QAction *>, 3> TForm1::layoutItems() const
{
    return {{{QLatin1String("Standard"), Standard1},
             {QLatin1String("Compacte"), Onglets1},
             {QLatin1String("Verticale"), Verticale1}}};
}

LoadedSettings TForm1::readStartSettings(const QString &appDirectory)
{
    // The window is not built yet: it has the design size, and the frame a
    // window of a fixed border was last given (none as the program starts).
    const QMargins frame = WindowFrame::lastKnown(false);
    const QSize window = kDesignSize + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize screen = primaryScreenSize();
    return loadSettings(appDirectory, screen.width(), screen.height(), window.width(), window.height());
}

// The installation and write checks have passed before the window was
// built (program/start_up.cpp); nothing here shows a message or lets events
// run, so no handler can meet a control that does not exist yet.
void TForm1::FormCreate(const LoadedSettings &loaded)
{
    fillSkinList();
    UiLanguage = loaded.settings.language;
    DictionaryCode = loaded.settings.dictionary;
    m_firstRun = loaded.firstRun;
    if (m_firstRun)
        setFirstRunLock(true);
    // An address file that cannot be written is no reason to stop: lookups
    // then use the built-in address, and the next start tries again.
    ensureAddressFile(AppDirectory, UiLanguage);
    searchIdle = true;
    const DisplayOptions options = loadDisplayOptions(AppDirectory);
    Jokersazeropoint1->setChecked(options.blanksScoreZero);
    Afficherlesrallonges1->setChecked(options.showHooks);
    m_blanksZero = options.blanksScoreZero;
    m_results->setBlanksScoreZero(m_blanksZero);
    m_results->setHooksShown(options.showHooks);
    m_markList = options.markList;
    for (QAction *item : {Marquesaucune1, MarquesODS1, MarquesSOWPODS1, MarquesTWL1, Marqueslistefournie1})
        item->setChecked(false);
    (m_markList == "ODS"                   ? MarquesODS1
     : m_markList == "SOW"                 ? MarquesSOWPODS1
     : m_markList == "TWL"                 ? MarquesTWL1
     : m_markList == kMarkShippedList      ? Marqueslistefournie1
                                           : Marquesaucune1)
        ->setChecked(true);
    applyMarks();
    prepareDefinitionLookup();
    selectSavedSkin(loaded.settings.skin);
    for (const auto &[name, item] : layoutItems()) {
        if (loaded.settings.layout != name)
            continue;
        item->setChecked(true);
        if (item == Standard1)
            Standard1Click();
        else if (item == Onglets1)
            Onglets1Click();
        else
            Apparencedelafentreverticale1Click();
    }
    m_frame->moveOuter(QPoint(loaded.settings.left, loaded.settings.top));
    Combo_skinChange();
    checkLanguageItem(DictionaryCode);
    change_langue();
    bsSkinMainMenuBar1->update();
    nameListInForce();
    if (loaded.lastCloseUnsaved)
        setStatus1(texts::statusSettingsNotSaved);
    // A set of the player's that could not be read is named, the one in
    // force first: the player must know which list answers.
    const auto &ignored = loaded.ignoredOwnSets;
    const auto inForce = std::find_if(ignored.begin(), ignored.end(),
                                      [this](const OwnSet &set) { return set.code == DictionaryCode; });
    if (!ignored.empty())
        setStatus1([set = inForce != ignored.end() ? *inForce : ignored.front()](std::string_view language) {
            return texts::statusOwnSetIgnored(language, set);
        });
}

QRect TForm1::outerGeometry() const
{
    return QRect(m_frame->outerPos(), outerSize());
}

Settings TForm1::liveSettings() const
{
    Settings s;
    for (const auto &[name, item] : layoutItems())
        if (item->isChecked())
            s.layout = name;
    s.left = m_frame->outerPos().x();
    s.top = m_frame->outerPos().y();
    s.skin = Combo_skin->currentText();
    s.language = UiLanguage;
    s.dictionary = DictionaryCode;
    return s;
}

void TForm1::FormCloseQuery()
{
    // The program ends as it would have; the old file is kept, and the next
    // start says so.
    if (const auto reason =
            saveSettingsAtClose(AppDirectory, settingsForSaving(liveSettings(), ownWorkArea(), outerSize())))
        std::fprintf(stderr, "Lettrino: the settings could not be saved to %s: %s\n",
                     qPrintable(QDir::toNativeSeparators(AppDirectory + QLatin1String(kSettingsFileName))),
                     qPrintable(*reason));
    const DisplayOptions options{m_blanksZero, m_results->hooksShown(), m_markList};
    if (const auto reason = saveDisplayOptions(AppDirectory, options))
        std::fprintf(stderr, "Lettrino: the options could not be saved to %s: %s\n",
                     qPrintable(QDir::toNativeSeparators(AppDirectory + QLatin1String(kOptionsFileName))),
                     qPrintable(*reason));
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_run) {
        // The run lives on the stack of the search button's click below us:
        // stop it, and close once it has returned and closed its list.
        m_run->requestStop();
        stop_recherche();
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    FormCloseQuery();
    QMainWindow::closeEvent(event);
}
