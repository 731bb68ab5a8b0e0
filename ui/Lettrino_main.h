#pragma once

#include "dictionary.h"
#include "program_folders.h"
#include "result_order.h"
#include "search_run.h"
#include "settings_file.h"
#include "word_list.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

class QAction;
class QComboBox;
class QFrame;
class QRadioButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTableView;
class QTableWidget;
class QWidget;
class FixedTabBar;
class LetterEdit;
class NumberEdit;
class PageControl;
class RadioBox;
class ResultModel;
class UpDown;
class WindowFrame;

// The main window. It holds the whole state of the program as plain fields
// and reacts through handlers named after the control and the event; each
// concern's handlers live in a source file of their own.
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

    // The controls, by their design names (each one's objectName too).
    // Criteria panel.
    QGroupBox *GroupBox3, *GroupBox1, *GroupBox2, *GroupBox4, *GroupBox5, *GroupBox6, *GroupBox7;
    QLabel *Lbl_lettres, *Lbl_jok;
    LetterEdit *Edit2;
    QLineEdit *Edit3;
    UpDown *UpDown_jok;
    QPushButton *Button3;
    QLabel *Lbl_let1, *Lbl_pos1;
    LetterEdit *Edit4;
    NumberEdit *Edit5;
    UpDown *UpDown_let1;
    QPushButton *Button6;
    RadioBox *RadioButton4, *RadioButton1, *RadioButton5;
    QLabel *Lbl_let2, *Lbl_pos2;
    LetterEdit *Edit6;
    NumberEdit *Edit7;
    UpDown *UpDown_let2;
    QPushButton *Button7;
    RadioBox *RadioButton6, *RadioButton10, *RadioButton7;
    QLabel *Lbl_seq, *Lbl_posseq;
    LetterEdit *Edit8;
    NumberEdit *Edit10;
    UpDown *UpDown_seq;
    QPushButton *Button8;
    // The sequence's place (anywhere, from the start, from the end), or the
    // word pattern that Edit8 then holds instead (RadioButton12).
    RadioBox *RadioButton8, *RadioButton9, *RadioButton11, *RadioButton12;
    QLabel *Lbl_long;
    NumberEdit *Edit1;
    UpDown *UpDown_long;
    RadioBox *RadioButton2, *RadioButton3;
    QPushButton *Button2;
    QLabel *Lbl_verif, *Lbl_rep, *Label6;
    LetterEdit *Edit9;
    QPushButton *Button1, *Button5, *BitBtn1;
    QTableWidget *StringGrid1;

    // Results view.
    PageControl *PageControl2;
    QWidget *TabSheet2, *TabSheet3;
    PageControl *PageControl1;
    // One list serves every tab: it shows the rows of the current tab's
    // group. Building a list per length costs more than the search itself.
    QTableView *ListView;
    QMenu *PopupMenu1;
    QAction *Copierlemot2;

    // Frame.
    QMenuBar *bsSkinMainMenuBar1;
    QMenu *Options2, *Langue1;
    QAction *English1, *English2, *Francais1;
    QMenu *ApparencedeLettrino1 = nullptr;
    // Null until built: resize events may reach the window before.
    QAction *Standard1 = nullptr, *Onglets1 = nullptr, *Verticale1 = nullptr, *Fentretoujoursaudessus1 = nullptr;
    QLabel *Lbl_theme = nullptr;
    QComboBox *Combo_skin = nullptr;

    // The Compacte layout's tab strip: Pioche, Lettres, Séquence, Longueur,
    // Vérifier, Résultats.
    PageControl *PageControl3 = nullptr;
    QWidget *TabSheet1, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7, *TabSheet8;
    // Help menu. Program entry connects its items to the help window and the
    // About box, which the main window does not know.
    QMenu *Aide1;
    QAction *UtilisationdeLettrino1, *AproposdeLettrino2;
    // Ends the program as the window's close button does (Ctrl+Q).
    QAction *Quitter1 = nullptr;

    // First-run language panel.
    QFrame *Panel_langue;
    QLabel *Image1;
    QGroupBox *bsSkinGroupBox1;
    QRadioButton *RadioBox1, *RadioBox2, *RadioBox3;
    QPushButton *Button_langue;
    QStatusBar *StatusBar;
    QLabel *StatusBar1, *StatusBar2;

    // What the window holds beyond its controls, read-only.
    bool isSearchIdle() const { return searchIdle; }
    const QString &currentWord() const { return CurrentWord; }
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

    // Criteria panel handlers (criteria_panel.cpp).
    void Edit9KeyPress(LetterEdit *sender, QChar &key);
    bool Edit9KeyDown(LetterEdit *sender, int key, Qt::KeyboardModifiers modifiers);
    void Edit1Enter();
    void selectExactLength();
    void UpDown_jokChange();
    void UpDown_let1Change();
    void UpDown_let2Change();
    void UpDown_seqChange();
    void UpDown_longChange();
    void RadioButton4Click();
    void RadioButton1Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton10Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void RadioButton9Click();
    void RadioButton11Click();
    void RadioButton12Click();
    // Is the sequence group's pattern rule checked? The two letter groups
    // then count for nothing and are greyed out.
    bool patternRule() const;
    // Edit8's use, texts and summary, and the letter groups, after a rule
    // of the sequence group was checked.
    void sequenceRuleChanged();
    // The texts that say what Edit8 holds (its label, hint and name, the
    // summary's label), in the language in force.
    void showSequenceRuleTexts();
    // The two letter groups enabled as `enabled` says, but never while the
    // pattern rule is checked.
    void setLetterGroupsEnabled(bool enabled);
    void RadioButton2Click();
    void RadioButton3Click();
    void Button3Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Edit5Change();
    void Edit6Change();
    void Edit7Change();
    void Edit8Change();
    void Edit10Change();
    void Edit1Change();
    // Checks a radio box as a click would: the others of its group box are
    // unchecked and its handler runs.
    void checkRadio(RadioBox *box);
    // Every value cell of the criteria summary (rows 0 to 4) from the
    // criteria in force, in the language in force.
    void writeSummaryValues();

    // Word check (word_check.cpp).
    void Button1Click();
    void Button5Click();
    void Edit9Change();
    // The verdict shown in the colour of its outcome, as the skin in force
    // gives it or, when it gives none, as its background wants it.
    void colourVerdict();

    // Definition lookup (definition_lookup.cpp): the definition page of the
    // results area, its popup item, the hidden web view and the lookup. They
    // are made once the results area and its popup exist.
public:
    class QPlainTextEdit *memo_def = nullptr;
    QAction *Definitiondumot2 = nullptr;
    // The lookup's flags, read-only.
    bool noLookupYet() const;
    bool awaitingOnlinePage() const;
    bool localPageRequested() const;

private:
    struct DefinitionLookup; // the web view (WebBrowser1), its session and DICT client
    DefinitionLookup *m_definitions = nullptr; // a child of the window
    void buildDefinitionPage();
    // The whole lookup's time limit (tests shorten it).
    void setLookupTimeLimit(int milliseconds);
    void Definitiondumot1Click();
    void BitBtn1Click();
    void WebBrowser1DocumentComplete();
    // Start-up: the address file of the start language, and no lookup yet.
    void prepareDefinitionLookup();
    // Every effective layout switch raises `layoutSwitched` through this, so
    // that the web view answers it at once.
    void raiseLayoutSwitched();

    // Results view (results_view.cpp).
    void clearResults();
    void addResultGroup(int length);
    void addResultRow(const lettrino::WordAcceptedReport &report);
    void setResultTabWidth(int width);
    void PageControl1Resize();
    void ListViewSelectItem(const QString &word);
    void Copierlemot1Click();
    bool PageControl2Changing() const { return searchIdle; }
    void flushResults();
    void PageControl1Change(int tab);
    void bindListToTab(int tab);
    void setResultTabsFocusable(bool focusable);
    // The lists' captions and headers in the language in force.
    void retranslateResults();

    // Result order, whole-list copy and saving (results_view.cpp). The order
    // holds for every tab and the next searches; it is not stored.
    lettrino::ResultOrder resultOrder = lettrino::ResultOrder::List;
    QAction *Copiertouslesmots2 = nullptr;
    QAction *Enregistrerlesresultats1 = nullptr;
    void ListViewColumnClick(int column);
    void Copiertouslesmots1Click();
    void Enregistrerlesresultats1Click();

    // Display options of the results, kept in Options.ini (results_view.cpp).
public:
    QAction *Jokersazeropoint1 = nullptr;
    QAction *Afficherlesrallonges1 = nullptr;

private:
    void Jokersazeropoint1Click();
    void Afficherlesrallonges1Click();
    // The counts line with the best word of the score shown.
    void showCounts();
    // The word-list set the shown results came from.
    std::string m_resultsCode;
    // Saving is offered while results are shown and no search runs.
    void updateSaveResultsItem();
    // Ctrl+S while there is nothing to save says so in the status bar.
    class QShortcut *m_nothingToSaveKey = nullptr;
    void saveWithNothingToSave();

    // Search button (search_button.cpp).
    void Button2Click();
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
    QSize frameExtra() const;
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
    void setResultsTabWidth();
    void fitResultsTabs(int top);
    void placeSkinChooser();
    void buildLayouts(QWidget *client);
    std::array<std::pair<QLatin1String, QAction *>, 3> layoutItems() const;

    // Keyboard access (keyboard.cpp): the Quit item, F10, and the access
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

    void buildCriteria(QWidget *client);
    void buildResults(QWidget *client);
    void buildFrame();
    void buildLanguagePanel(QWidget *client);
    void menuStep(QAction *item, const lettrino::WordListSet &set);
    void setFirstRunLock(bool locked);
    void focusLanguageChoice();
    void connectCriteria();
    void setTabOrderByEye();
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
    // The running tab width and the newest tab shown, as the last word
    // accepted left them due.
    void showNewestTab();
    // The results' tab control out of sight while a run fills it, and back.
    void holdResultTabs();
    void releaseResultTabs();
    // Greys the criteria groups out during a run, or back in.
    void setCriteriaEnabled(bool enabled);
    // Tells the user which word list could not be read.
    void showListError(const lettrino::WordListError &error);

    // The window's inside size as designed, until start-up applies a layout.
    static constexpr QSize kDesignSize{735, 540};

    // State.
    std::string UiLanguage{lettrino::kFrancais};
    std::string DictionaryCode{lettrino::kOds};
    bool searchIdle = true;
    QString CurrentWord;
    QString OnlineDictionaryAddress;
    // Where the installation lies and where this user's files go.
    const lettrino::ProgramFolders Folders;
    const lettrino::WordListSource WordLists;
    // Holds the settings file and the address files.
    const QString AppDirectory;
    // Raised by every effective layout switch; the definition lookup reads
    // and clears it.
    bool layoutSwitched = false;
    // The window height of the Compacte layout's results page.
    int compactResultsHeight = 530;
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
    ResultModel *m_newestModel = nullptr; // the rows of the newest tab
    bool m_newestTabDue = false;          // words accepted since showNewestTab
    bool m_resultTabsHeld = false;        // hidden by holdResultTabs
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
    bool m_hooksShown = false;
    StatusText m_status1Text; // empty: the left panel's text is no status text of ours
    CountsText m_status2Text;
    // The colours the skin in force gives the verdicts; invalid for none.
    QColor m_skinAccepted, m_skinRefused;
    std::optional<bool> m_verdictAccepted; // the verdict shown, if any
    bool m_runHooks = false; // the run going on finds the hooks (a hook order)
};
