#pragma once

#include "dictionary.h"
#include "criteria_rules.h"
#include "list_stamp.h"
#include "program_folders.h"
#include "result_order.h"
#include "search_run.h"
#include "settings_file.h"
#include "word_list.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QRadioButton;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QWidget;
class CriteriaPanel;
class PageControl;
class ResultModel;
class ResultsPanel;
class WindowFrame;

// The main window: the frame, its menus, the three layouts, the status bar,
// the language, and the search run, around the criteria panel and the
// results panel. It reacts through handlers named after the control and the
// event; each concern's handlers live in a source file of their own.
class TForm1 : public QMainWindow, public lettrino::SearchHost {
    Q_OBJECT
public:
    // Program entry builds the window on the settings that its start-up
    // checks have read (program/start_up.h). `appDirectory` stands for the
    // executable's folder: the installation beside it or in
    // ../share/lettrino decides where files are read and written
    // (program_folders.h).
    TForm1(const QString &appDirectory, const lettrino::LoadedSettings &settings, QWidget *parent = nullptr);
    // Reads the settings itself, as start-up would, and checks nothing: for
    // tests and benchmarks, whose installations are complete. By default the
    // program's own directory.
    explicit TForm1(const QString &appDirectory = QString(), QWidget *parent = nullptr);
    // The settings file under `appDirectory` read as start-up reads it, for
    // a window of the design size that is not built yet (a first run writes
    // the defaults).
    static lettrino::LoadedSettings readStartSettings(const QString &appDirectory);
    ~TForm1() override;

    // What the window holds beyond its controls, read-only.
    bool isSearchIdle() const { return searchIdle; }
    const QString &currentWord() const;
    const QString &onlineDictionaryAddress() const { return OnlineDictionaryAddress; }
    // Where the installation lies, and where the word lists are read.
    const lettrino::ProgramFolders &folders() const { return Folders; }
    const lettrino::WordListSource &wordLists() const { return WordLists; }
    bool firstRun() const { return m_firstRun; }
    // Is a search running right now (inside Button2Click)?
    bool runInProgress() const { return m_run != nullptr; }
    // The search the criteria panel states.
    lettrino::SearchQuery readQuery() const;
    // The rows of a result tab.
    ResultModel *resultModel(int tab) const;
    // The definition lookup's flags.
    bool noLookupYet() const;
    bool awaitingOnlinePage() const;
    bool localPageRequested() const;
    // The window's outer geometry, frame included, as the layouts placed it
    // or the player moved it.
    QRect outerGeometry() const;
    // The live state as the settings file keeps it.
    lettrino::Settings liveSettings() const;

    // The order of every result list, as a click on a column header sets
    // it (the window benchmark measures each order).
    void setResultOrder(lettrino::ResultOrder order);

    // SearchHost.
    lettrino::DictionaryCode dictionaryCode() const override { return DictionaryCode; }
    const lettrino::UiLanguage &uiLanguage() const override { return UiLanguage; }
    // The lists that answer, set by set: the player's, else the shipped ones.
    std::vector<lettrino::ListInForce> listsInForce() const { return lettrino::listsInForce(WordLists); }
    // The lettrino-import that Options ▸ Import a word list runs: by
    // default the one beside the program.
    void setImportProgram(const QString &program) { m_importProgram = program; }

signals:
    // The Help menu's items: program entry shows the help window and the
    // About box, which the main window does not know.
    void helpAsked();
    void aboutAsked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend struct TForm1TestAccess; // tests: states no control can reach

    // SearchHost.
    void pumpEvents() override;
    void wordAccepted(const lettrino::WordAcceptedReport &report) override;
    void runEnded(const lettrino::RunEndedReport &report) override;

    // The frame and its menus (Lettrino_main.cpp).
    void buildFrame(QWidget *client);
    void buildOptionsMenu();
    void buildHelpMenu();
    void buildStatusBar();

    // Definition lookup (definition_lookup.cpp): the hidden page fetcher
    // (WebBrowser1), its session and the DICT client. Made once the results
    // panel exists.
    struct DefinitionLookup;
    DefinitionLookup *m_definitions = nullptr; // a child of the window
    void buildDefinitionLookup();
    // The whole lookup's time limit (tests shorten it).
    void setLookupTimeLimit(int milliseconds);
    void Definitiondumot1Click();
    void BitBtn1Click(const QString &word);
    void WebBrowser1DocumentComplete();
    // Start-up: the address file of the start language, and no lookup yet.
    void prepareDefinitionLookup();
    // Every effective layout switch raises `layoutSwitched` through this, so
    // that the page fetcher answers it at once.
    void raiseLayoutSwitched();

    // Saving and display options of the results (results_options.cpp).
    void Jokersazeropoint1Click();
    void Afficherlesrallonges1Click();
    // Options > Mark words missing from: the item chosen (its list) into
    // force; applyMarks gives the results the marks of m_markList.
    void marksItemClick(QAction *item, const std::string &list);
    void applyMarks();
    // The list whose missing words are marked (DisplayOptions::markList).
    std::string m_markList;
    // The counts line with the best word of the score shown.
    void showCounts();
    // Saving is offered while results are shown and no search runs.
    void updateSaveResultsItem();
    void Enregistrerlesresultats1Click();
    // Removes the player's set of the set in force, once asked.
    void Revenirlalistefournie1Click();
    // Opens the import dialog; after an import the lists are read again.
    void Importerunelistedemots1Click();
    void readWordListsAgain();
    // Ctrl+S while there is nothing to save says so in the status bar.
    void saveWithNothingToSave();
    // A new tab's rows find their hooks in the list one letter longer of
    // the set the results came from.
    void giveHookSource(ResultModel *model, int length);
    // The word-list set the shown results came from.
    std::string m_resultsCode;

    // Search button (search_button.cpp).
    void Button2Click();
    // A search from a result word (the results' menu): the criteria set for
    // it, then run as a click on the search button runs them.
    void runWordSearch(WordSearch search, const QString &word);
    void runSearch();
    void stop_recherche();

    // Texts, language and word-list set (language.cpp).
    void change_langue();
    // The captions and hints of one language, nothing else.
    void applyCatalogue(std::string_view language);
    void Francais1Click();
    void English1Click();
    void English2Click();
    void Button_langueClick();
    // The settings' word-list set: its menu item checked, the others not.
    void checkLanguageItem(const std::string &dictionaryCode);

    // Layouts and skins (layouts.cpp).
    // Brings a page of the Compacte layout's tab strip forward; does nothing
    // in the other layouts.
    void show_compact_page(int page);
    void Standard1Click();
    void Onglets1Click();
    void Apparencedelafentreverticale1Click();
    void reflow_window();
    void PageControl3Change();
    bool PageControl3Changing();
    void FormResize();
    void Fentretoujoursaudessus1Click();
    void fillSkinList();
    void selectSavedSkin(const QString &name);
    void Combo_skinChange();
    // A layout item's click: false when it was the layout in force already.
    bool layoutSwitchStarts(QAction *item);
    // The window in the design's terms: outer (frame) size, distances from
    // the outer top-left corner, the part of the window below the status
    // bar's top edge. The frame is the one the window has, or will have
    // once the border kind set by the last layout step takes effect.
    QMargins frameMargins() const;
    QSize outerSize() const;
    void setOuterSize(int width, int height);
    QPoint distanceTo(const QWidget *control) const;
    int distanceBelowStatusBar() const;
    int statusBarTop() const;
    void centreOnScreen();
    // The window manager has given the window another frame than the one its
    // size was worked out with: every layout fits its outer size again.
    void frameChanged();
    // The work area (the desktop less its panels) of the screen the window
    // is on, and the least move that brings the whole window inside it.
    QRect ownWorkArea() const;
    void keepOnWorkArea();
    void placeStatusPanels();
    // Applies the right status panel's width: `m_statusRuled`, or more when
    // its text needs it and the left panel's text leaves room.
    void fitStatusPanels();
    void placeSkinChooser();
    void buildSkinChooser(QWidget *client);
    void buildCompactPages(QWidget *client);
    std::array<std::pair<QLatin1String, QAction *>, 3> layoutItems() const;

    // Keyboard access (keyboard.cpp): F10, the window's keys, and the access
    // letters of every menu, marked again with each language's captions.
    void buildKeyboardAccess();
    void markMnemonics();
    // Ctrl+Page Down / Ctrl+Page Up from anywhere in the window: the next or
    // previous results tab (`step` 1 or -1), the results brought forward
    // first where another page hides them.
    void stepResultTab(int step);
    // Names for the controls that have no caption of their own
    // (accessibility.cpp).
    void nameControlsForScreenReaders(std::string_view language);

    // Start-up and close (start_up.cpp).
    void FormCreate(const lettrino::LoadedSettings &loaded);
    void FormCloseQuery();

    // First-run panel and word-list set (language.cpp).
    void buildLanguagePanel(QWidget *client);
    void menuStep(QAction *item, const lettrino::WordListSet &set);
    // Names the list of the set in force in the left status panel.
    void nameListInForce();
    void setFirstRunLock(bool locked);
    void focusLanguageChoice();

    // Search (search_button.cpp).
    // The results and definition pages change only while no search runs.
    bool PageControl2Changing() const { return searchIdle; }
    // Status texts are kept as what makes them, so that a change of
    // language shows them again in the new language. A text given as such
    // (a definition lookup's) stays as it is.
    using StatusText = std::function<QString(std::string_view language)>;
    // The counts panel's text, at full length or `brief` where the window
    // is too narrow for it.
    using CountsText = std::function<QString(std::string_view language, bool brief)>;
    void setStatus1(const QString &text);
    void setStatus1(const StatusText &text);
    void setStatus2(const CountsText &text);
    // Both status panels again in the language in force.
    void reapplyStatusTexts();
    void flushView();
    // Greys the criteria groups out during a run, or back in.
    void setCriteriaEnabled(bool enabled);
    // Tells the user which word list could not be read.
    void showListError(const lettrino::WordListError &error);

    // The window's inside size as designed, until start-up applies a layout.
    static constexpr QSize kDesignSize{735, 540};

    // The two panels.
    CriteriaPanel *m_criteria = nullptr;
    ResultsPanel *m_results = nullptr;

    // The frame's controls, by their design names (each one's objectName
    // too).
    QMenuBar *bsSkinMainMenuBar1 = nullptr;
    QMenu *Options2 = nullptr, *Langue1 = nullptr, *ApparencedeLettrino1 = nullptr, *Aide1 = nullptr;
    QAction *English1 = nullptr, *English2 = nullptr, *Francais1 = nullptr;
    // Null until built: resize events may reach the window before.
    QAction *Standard1 = nullptr, *Onglets1 = nullptr, *Verticale1 = nullptr, *Fentretoujoursaudessus1 = nullptr;
    QAction *Jokersazeropoint1 = nullptr, *Afficherlesrallonges1 = nullptr, *Enregistrerlesresultats1 = nullptr;
    QAction *Revenirlalistefournie1 = nullptr, *Importerunelistedemots1 = nullptr;
    QString m_importProgram;
    QMenu *Marquerlesmotsabsentsde1 = nullptr;
    QAction *Marquesaucune1 = nullptr, *MarquesODS1 = nullptr, *MarquesSOWPODS1 = nullptr, *MarquesTWL1 = nullptr,
            *Marqueslistefournie1 = nullptr;
    // Ends the program as the window's close button does (Ctrl+Q).
    QAction *Quitter1 = nullptr;
    QAction *UtilisationdeLettrino1 = nullptr, *AproposdeLettrino2 = nullptr;
    // Ctrl+S while the save item is disabled (nothing to save).
    class QShortcut *m_nothingToSaveKey = nullptr;
    QLabel *Lbl_theme = nullptr;
    QComboBox *Combo_skin = nullptr;
    // The Compacte layout's tab strip: Pioche, Lettres, Séquence, Longueur,
    // Vérifier, Résultats.
    PageControl *PageControl3 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet4 = nullptr, *TabSheet5 = nullptr, *TabSheet6 = nullptr,
            *TabSheet7 = nullptr, *TabSheet8 = nullptr;
    // First-run language panel.
    QFrame *Panel_langue = nullptr;
    QLabel *Image1 = nullptr;
    QGroupBox *bsSkinGroupBox1 = nullptr;
    QRadioButton *RadioBox1 = nullptr, *RadioBox2 = nullptr, *RadioBox3 = nullptr;
    QPushButton *Button_langue = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *StatusBar1 = nullptr, *StatusBar2 = nullptr;

    // State.
    std::string UiLanguage{lettrino::kFrancais};
    std::string DictionaryCode{lettrino::kOds};
    bool searchIdle = true;
    QString OnlineDictionaryAddress;
    // Where the installation lies and where this user's files go.
    const lettrino::ProgramFolders Folders;
    // Changed only when the player goes back to a shipped list.
    lettrino::WordListSource WordLists;
    // Holds the settings file and the address files.
    const QString AppDirectory;
    // Raised by every effective layout switch; the definition lookup reads
    // and clears it.
    bool layoutSwitched = false;
    // The window height of the Compacte layout's results page: the design's
    // until the player changes it.
    static constexpr int kCompactResultsDefaultHeight = 530;
    int compactResultsHeight = kCompactResultsDefaultHeight;
    // Whether the player may change the window height (Compacte results
    // page); setOuterSize applies it.
    bool m_sizeable = false;
    // The right status panel's width as the layouts set it.
    int m_statusRuled = 0;
    bool m_forwardingPageKey = false; // a Ctrl+Tab on its way to PageControl3
    // The window manager's frame and the window's outer position.
    WindowFrame *m_frame = nullptr;
    // The inside size last asked of the window manager, and when. Until it
    // is confirmed, the window manager may still report sizes it had
    // before (its answers to older requests, or to a change of border):
    // those are no change of size the compact results page must follow.
    QSize m_sizeRequest;
    QElapsedTimer m_sizeRequestClock;
    bool m_settingSize = false;
    bool m_inFormResize = false;
    bool m_shownOnce = false;

    lettrino::SearchRun *m_run = nullptr;
    // A start asked for while a stopped run was still returning: it runs
    // once that run has returned, so that the window never shows two runs'
    // counts at once.
    bool m_startPending = false;
    bool m_criteriaLockDue = false;       // the criteria to grey out at the next pump
    bool m_firstRun = false;
    bool m_closeAfterRun = false;
    QElapsedTimer m_pumpClock;
    unsigned m_linesSincePump = 0;
    // Latest counts of the running search, shown at the next pump.
    bool m_countsDirty = false;
    int m_total = 0;
    // The best word and score at face value, and with blanks at 0.
    QString m_best, m_bestZero;
    int m_bestScore = 0, m_bestScoreZero = 0;
    bool m_haveCounts = false; // a search has shown its counts
    bool m_blanksZero = false;
    StatusText m_status1Text; // empty: the left panel's text is no status text of ours
    CountsText m_status2Text;
    bool m_runHooks = false; // the run going on finds the hooks (a hook order)
};
