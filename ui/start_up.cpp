// Start-up and close of the main window.
#include "Lettrino_main.h"

#include "widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

using namespace lettrino;

namespace {
QSize primaryScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(0, 0);
}
} // namespace

void TForm1::FormCreate()
{
    const QSize screen = primaryScreenSize();
    const QSize window = frameGeometry().size();
    const LoadedSettings loaded = loadSettings(AppDirectory, screen.width(), screen.height(), window.width(),
                                               window.height());
    UiLanguage = loaded.settings.language;
    DictionaryCode = loaded.settings.dictionary;
    m_layout = loaded.settings.layout;
    m_skin = loaded.settings.skin;
    m_firstRun = loaded.firstRun;
    if (m_firstRun)
        setFirstRunLock(true);
    prepareDefinitionLookup();
    searchIdle = true;
    move(loaded.settings.left, loaded.settings.top);
    checkLanguageItem(DictionaryCode);
    change_langue();
    bsSkinMainMenuBar1->update();
}

Settings TForm1::liveSettings() const
{
    Settings s;
    s.layout = m_layout;
    s.left = frameGeometry().x();
    s.top = frameGeometry().y();
    s.skin = m_skin;
    s.language = UiLanguage;
    s.dictionary = DictionaryCode;
    return s;
}

void TForm1::FormCloseQuery()
{
    // A failure to write is silent: the program ends as it would have.
    const QSize screen = primaryScreenSize();
    saveSettings(AppDirectory, settingsForSaving(liveSettings(), screen.width(), screen.height()));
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
