#pragma once

// The results panel: the results and definition pages, one tab per word
// length, the one list that shows the current tab's rows, and its menu.

#include "criteria_rules.h"
#include "result_export.h"
#include "result_model.h"
#include "result_order.h"
#include "results_rules.h"
#include "search_run.h"

#include <QGroupBox>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QPlainTextEdit;
class QTableView;
class PageControl;
class ResultModel;

class ResultsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ResultsPanel(QWidget *parent);

    // Asked before the player leaves the results or the definition page
    // (no change during a search).
    std::function<bool()> pageChangeAllowed;

    // The language of the lists' captions, headers and hints.
    void setLanguage(std::string_view language);
    // Is a run filling the tabs? The list then follows the current tab when
    // the window is next painted, not at every new tab.
    void setRunFilling(bool filling) { m_runFilling = filling; }

    // Rows.
    void clearResults();
    // A tab for the words of `length`, which the next rows go to; its rows.
    // `support`: a support search's supported words, each with its letter.
    ResultModel *addResultGroup(int length, bool support = false);
    void addResultRow(const lettrino::WordAcceptedReport &report);
    // The rows on their way shown, with their count captions.
    void flushResults();
    int tabCount() const;
    ResultModel *resultModel(int tab) const;
    // Every tab's rows as shown, for saving.
    std::vector<lettrino::ExportGroup> exportGroups(bool withHooks) const;
    // Does a tab hold supported words (a support search's)?
    bool hasSupportLetters() const;
    // The columns of the list shown (of the hooks' option without one).
    ResultColumns shownColumns() const;
    // The word last selected in a list (or given by the word check).
    const QString &currentWord() const { return CurrentWord; }
    void setCurrentWord(const QString &word) { CurrentWord = word; }

    // Tabs while a run fills them.
    // A word arrived: the running tab width and the newest tab are due.
    void markNewestTabDue() { m_newestTabDue = true; }
    void showNewestTab();
    // The tabs as a run leaves them: all done (the first tab, then the
    // last one with the final width), or stopped.
    void showTabsAtRunEnd(bool done);
    // The tab control out of sight while a run fills it, and back.
    void holdResultTabs();
    void releaseResultTabs();
    // The list shows the current tab's rows.
    void bindListToCurrentTab();

    // Order and display, for every tab and the next searches.
    lettrino::ResultOrder order() const { return resultOrder; }
    void setResultOrder(lettrino::ResultOrder order);
    // The order a click on `column`'s header leads to (also Ctrl+1, Ctrl+2).
    void ListViewColumnClick(int column);
    void setBlanksScoreZero(bool zero);
    void setHooksShown(bool shown);
    bool hooksShown() const { return m_hooksShown; }
    // Marks of the words another list lacks, on every tab and the next
    // searches': `sourceFor(length)` gives a tab's mark source, `listName`
    // names the list in the marks' tips. An empty `sourceFor` turns them off.
    using MarkSourceFor = std::function<ResultModel::MarkSource(int length)>;
    void setMarks(const QString &listName, MarkSourceFor sourceFor);
    bool marksShown() const { return static_cast<bool>(m_markSourceFor); }

    // Pages.
    void showResultsPage();
    void showDefinitionPage();
    bool resultsPageShown() const;
    void setDefinitionText(const QString &text);
    // Ctrl+Page Down / Up: the next or previous tab (`step` 1 or -1), the
    // results page brought forward first. False when a page may not change.
    bool stepResultTab(int step);
    // The focus into the list, where the control that had it went away.
    void focusList();

    // Geometry: the pages fill the group below its caption from `top`,
    // 10 px from its bottom; they are as wide as the group allows, the
    // results and definition tabs sharing the width.
    void fitTabs(int top);
    int pagesTop() const;
    void fitPagesWidth();

    void nameForScreenReaders(std::string_view language);
    // The list's menu, for its access letters.
    QMenu *listMenu() const { return PopupMenu1; }

signals:
    // The definition of the current word is asked for.
    void definitionRequested();
    // The tabs were cleared or a tab was bound to the list: whether there is
    // something to save may have changed.
    void rowsChanged();
    // A search on a result word was chosen in the list's menu.
    void wordSearchRequested(WordSearch search, const QString &word);

private:
    void buildPages();
    void buildList();
    void buildDefinitionPage();
    void setResultTabWidth(int width);
    void setResultTabsFocusable(bool focusable);
    // The word column's caption of a tab with rows: their count and length,
    // or on a support tab their count and their support letters'.
    QString countCaption(int tab) const;
    void bindListToTab(int tab);

    // Handlers, by control and event.
    void PageControl1Resize();
    void PageControl1Change(int tab);
    void ListViewSelectItem(const QString &word);
    void Copierlemot1Click();
    void Copiertouslesmots1Click();

    // The controls, by their design names (each one's objectName too).
    PageControl *PageControl2;
    QWidget *TabSheet2, *TabSheet3;
    PageControl *PageControl1;
    // One list serves every tab: it shows the rows of the current tab's
    // group. Building a list per length costs more than the search itself.
    QTableView *ListView;
    QMenu *PopupMenu1;
    QAction *Copierlemot2, *Definitiondumot2, *Copiertouslesmots2;
    // Anagrammesdumot1, Lettresdappuidumot1, Benjaminsdumot1, Rallongesdumot1.
    std::vector<std::pair<QAction *, WordSearch>> m_wordSearches;
    QPlainTextEdit *memo_def;

    std::string m_language;
    QString CurrentWord;
    lettrino::ResultOrder resultOrder = lettrino::ResultOrder::List;
    bool m_blanksZero = false;
    bool m_hooksShown = false;
    MarkSourceFor m_markSourceFor;
    QString m_markListName;
    bool m_runFilling = false;
    ResultModel *m_newestModel = nullptr; // the rows of the newest tab
    bool m_newestTabDue = false;          // words accepted since showNewestTab
    bool m_resultTabsHeld = false;        // hidden by holdResultTabs
};
