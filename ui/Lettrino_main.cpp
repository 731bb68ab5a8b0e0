#include "Lettrino_main.h"

#include "options_file.h"

#include "app_directory.h"
#include "criteria_panel.h"
#include "lettrino_version.h"
#include "options_file.h"
#include "results_panel.h"
#include "skin_file.h"
#include "widgets.h"
#include "window_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QResizeEvent>
#include <QStatusBar>

namespace {
QString appDirectoryOr(const QString &given)
{
    return given.isEmpty() ? lettrino::AppDirectory() : given;
}
} // namespace

TForm1::TForm1(const QString &appDirectory, QWidget *parent)
    : TForm1(appDirectoryOr(appDirectory),
             readStartSettings(lettrino::programFolders(appDirectoryOr(appDirectory)).writable), parent)
{
}

TForm1::TForm1(const QString &appDirectory, const lettrino::LoadedSettings &settings, QWidget *parent)
    : QMainWindow(parent),
      Folders(lettrino::programFolders(appDirectoryOr(appDirectory))),
      WordLists(lettrino::wordListSource(Folders, settings.ownSets)),
      AppDirectory(Folders.writable)
{
    m_importProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/lettrino-import");
    setObjectName(QStringLiteral("Form1"));
    installAccessibleRoles();
    m_frame = new WindowFrame(this);
    connect(m_frame, &WindowFrame::marginsChanged, this, &TForm1::frameChanged);
    setWindowTitle(QStringLiteral(" Lettrino ") + QLatin1String(kLettrinoVersion));
    // A caption with the system menu, minimise and close; the size is the
    // layout's, so no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The look before any skin file is loaded.
    lettrino::applySkin(lettrino::builtInSkin());
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    buildFrame(client);
    m_criteria = new CriteriaPanel(client);
    m_results = new ResultsPanel(client);
    m_criteria->dictionaryCode = [this] { return DictionaryCode; };
    m_criteria->wordLists = &WordLists;
    m_results->pageChangeAllowed = [this] { return PageControl2Changing(); };
    connect(m_criteria, &CriteriaPanel::searchRequested, this, &TForm1::Button2Click);
    connect(m_criteria, &CriteriaPanel::definitionRequested, this, &TForm1::BitBtn1Click);
    connect(m_criteria, &CriteriaPanel::listError, this, &TForm1::showListError);
    connect(m_results, &ResultsPanel::definitionRequested, this, &TForm1::Definitiondumot1Click);
    connect(m_results, &ResultsPanel::rowsChanged, this, &TForm1::updateSaveResultsItem);
    connect(m_results, &ResultsPanel::wordSearchRequested, this, &TForm1::runWordSearch);
    buildDefinitionLookup();
    buildSkinChooser(client);
    buildCompactPages(client);
    buildLanguagePanel(client);
    buildKeyboardAccess();
    m_criteria->setTabOrderByEye();
    updateSaveResultsItem();
    // The design's captions, so that the first re-flow measures real text;
    // start-up applies the language in force at its end.
    applyCatalogue(lettrino::kFrancais);
    resize(kDesignSize);

    stop_recherche();
    FormCreate(settings);
}

TForm1::~TForm1() = default;

lettrino::SearchQuery TForm1::readQuery() const { return m_criteria->readQuery(); }
const QString &TForm1::currentWord() const { return m_results->currentWord(); }
ResultModel *TForm1::resultModel(int tab) const { return m_results->resultModel(tab); }
void TForm1::setResultOrder(lettrino::ResultOrder order) { m_results->setResultOrder(order); }

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A hidden tab control does not place its pages, so the Compacte strip
    // measured before the first showing is measured again now.
    if (!m_shownOnce && Onglets1->isChecked())
        PageControl3Change();
    // A widget takes the focus only once it is shown.
    if (!m_shownOnce && Panel_langue->isVisible())
        focusLanguageChoice();
    m_shownOnce = true;
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    // Half a second is far longer than any window manager takes to answer,
    // and far shorter than a player takes to reach for the window's edge.
    constexpr qint64 kAnswerMilliseconds = 500;
    const bool overtaken = event->spontaneous() && m_sizeRequestClock.isValid() &&
                           m_sizeRequestClock.elapsed() < kAnswerMilliseconds && event->size() != m_sizeRequest;
    QMainWindow::resizeEvent(event);
    // The two status panels share the bar; the left one takes what is left.
    m_statusRuled = width() / 2 - 3;
    fitStatusPanels();
    bsSkinMainMenuBar1->resize(width(), bsSkinMainMenuBar1->height());
    if (!overtaken && !m_settingSize)
        FormResize();
}

void TForm1::buildFrame(QWidget *client)
{
    bsSkinMainMenuBar1 = new QMenuBar(client);
    bsSkinMainMenuBar1->setObjectName(QStringLiteral("bsSkinMainMenuBar1"));
    bsSkinMainMenuBar1->setNativeMenuBar(false);
    buildOptionsMenu();
    buildHelpMenu();
    buildStatusBar();
}

void TForm1::buildOptionsMenu()
{
    Options2 = bsSkinMainMenuBar1->addMenu(QString());
    Options2->setObjectName(QStringLiteral("Options2"));
    // Radio items (the word-list sets, the layouts). Their groups let a
    // click uncheck the checked item, so that its handler can tell a
    // re-click (which changes nothing) from a choice.
    const auto radioItems = [this](QMenu *menu) {
        auto *group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        return [this, menu, group](const char *name, const char *caption, void (TForm1::*handler)()) {
            QAction *a = menu->addAction(QString::fromUtf8(caption));
            a->setObjectName(QString::fromLatin1(name));
            a->setCheckable(true);
            group->addAction(a);
            connect(a, &QAction::triggered, this, handler);
            return a;
        };
    };
    const auto item = [this](const char *name, void (TForm1::*handler)(), bool checkable) {
        QAction *a = Options2->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(checkable);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    Langue1 = Options2->addMenu(QString());
    Langue1->setObjectName(QStringLiteral("Langue1"));
    // The sets' items in the menu's order, captioned and named by the table
    // of sets.
    const auto setItem = radioItems(Langue1);
    struct SetItem {
        std::string_view code;
        QAction *TForm1::*action;
        void (TForm1::*handler)();
    };
    const SetItem setItems[] = {{lettrino::kOds, &TForm1::Francais1, &TForm1::Francais1Click},
                                {lettrino::kSow, &TForm1::English1, &TForm1::English1Click},
                                {lettrino::kTwl, &TForm1::English2, &TForm1::English2Click}};
    for (const lettrino::WordListSet *set : lettrino::wordListSetsBy(&lettrino::WordListSet::menuPlace))
        for (const SetItem &choice : setItems)
            if (choice.code == set->code)
                this->*choice.action = setItem(set->menuItem, set->menuCaption, choice.handler);

    Options2->addSeparator();
    Jokersazeropoint1 = item("Jokersazeropoint1", &TForm1::Jokersazeropoint1Click, true);
    Afficherlesrallonges1 = item("Afficherlesrallonges1", &TForm1::Afficherlesrallonges1Click, true);
    Importerunelistedemots1 = item("Importerunelistedemots1", &TForm1::Importerunelistedemots1Click, false);
    Revenirlalistefournie1 = item("Revenirlalistefournie1", &TForm1::Revenirlalistefournie1Click, false);
    Marquerlesmotsabsentsde1 = Options2->addMenu(QString());
    Marquerlesmotsabsentsde1->setObjectName(QStringLiteral("Marquerlesmotsabsentsde1"));
    {
        // One choice always checked: a click on the checked item keeps it.
        auto *group = new QActionGroup(this);
        const auto markItem = [this, group](const char *name, const char *list) {
            QAction *a = Marquerlesmotsabsentsde1->addAction(QString());
            a->setObjectName(QString::fromLatin1(name));
            a->setCheckable(true);
            group->addAction(a);
            connect(a, &QAction::triggered, this, [this, a, list = std::string(list)] { marksItemClick(a, list); });
            return a;
        };
        Marquesaucune1 = markItem("Marquesaucune1", "");
        MarquesODS1 = markItem("MarquesODS1", "ODS");
        MarquesSOWPODS1 = markItem("MarquesSOWPODS1", "SOW");
        MarquesTWL1 = markItem("MarquesTWL1", "TWL");
        Marqueslistefournie1 = markItem("Marqueslistefournie1", lettrino::kMarkShippedList);
        Marqueslistefournie1->setEnabled(false);
        Marquesaucune1->setChecked(true);
    }
    Options2->addSeparator();
    Enregistrerlesresultats1 = item("Enregistrerlesresultats1", &TForm1::Enregistrerlesresultats1Click, false);
    Enregistrerlesresultats1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_nothingToSaveKey = new QShortcut(Enregistrerlesresultats1->shortcut(), this);
    m_nothingToSaveKey->setObjectName(QStringLiteral("nothingToSaveKey"));
    connect(m_nothingToSaveKey, &QShortcut::activated, this, &TForm1::saveWithNothingToSave);
    // The item follows the window's state at each of its changes; opening
    // the menu checks once more.
    connect(Options2, &QMenu::aboutToShow, this, &TForm1::updateSaveResultsItem);

    ApparencedeLettrino1 = Options2->addMenu(QString());
    ApparencedeLettrino1->setObjectName(QStringLiteral("ApparencedeLettrino1"));
    const auto layout = radioItems(ApparencedeLettrino1);
    Standard1 = layout("Standard1", "", &TForm1::Standard1Click);
    Onglets1 = layout("Onglets1", "", &TForm1::Onglets1Click);
    Verticale1 = layout("Verticale1", "", &TForm1::Apparencedelafentreverticale1Click);
    Standard1->setChecked(true);
    Fentretoujoursaudessus1 = item("Fentretoujoursaudessus1", &TForm1::Fentretoujoursaudessus1Click, true);

    // Last, as the Quit item of a program's first menu.
    Options2->addSeparator();
    Quitter1 = Options2->addAction(QString());
    Quitter1->setObjectName(QStringLiteral("Quitter1"));
    connect(Quitter1, &QAction::triggered, this, &TForm1::close);
    Quitter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    Quitter1->setShortcutContext(Qt::WindowShortcut);
}

void TForm1::buildHelpMenu()
{
    Aide1 = bsSkinMainMenuBar1->addMenu(QString());
    Aide1->setObjectName(QStringLiteral("Aide1"));
    UtilisationdeLettrino1 = Aide1->addAction(QString());
    UtilisationdeLettrino1->setObjectName(QStringLiteral("UtilisationdeLettrino1"));
    UtilisationdeLettrino1->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 works wherever the focus is in the window, menu open or not.
    UtilisationdeLettrino1->setShortcutContext(Qt::WindowShortcut);
    addAction(UtilisationdeLettrino1);
    connect(UtilisationdeLettrino1, &QAction::triggered, this, &TForm1::helpAsked);
    AproposdeLettrino2 = Aide1->addAction(QString());
    AproposdeLettrino2->setObjectName(QStringLiteral("AproposdeLettrino2"));
    connect(AproposdeLettrino2, &QAction::triggered, this, &TForm1::aboutAsked);
}

void TForm1::buildStatusBar()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setFixedHeight(21);
    StatusBar1 = new ReadoutLabel(StatusBar);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Status texts quote file names: never read as markup.
    StatusBar1->setTextFormat(Qt::PlainText);
    StatusBar2 = new ReadoutLabel(StatusBar);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    // The left panel's text gives way where the counts need the room
    // (fitStatusPanels): a label would not shrink below its text.
    StatusBar1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar->addWidget(StatusBar1, 1);
    StatusBar->addPermanentWidget(StatusBar2);
    setStatusBar(StatusBar);
}

// The meta-object code of this file's classes, compiled with it rather than
// on its own.
#include "moc_Lettrino_main.cpp"
