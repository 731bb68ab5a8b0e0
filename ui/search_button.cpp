// The search button: starts a search as the run's host, shows its progress
// and results, and stops it on a second click.
#include "Lettrino_main.h"

#include "criteria_panel.h"
#include "results_panel.h"

#include "criteria_rules.h"
#include "fields.h"
#include "message_box.h"
#include "results_rules.h"
#include "ui_texts.h"
#include "widgets.h"
#include "word_list.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <optional>
#include <utility>

using namespace lettrino;

namespace {
// Pending window events are handled at most this often during a search:
// often enough that nothing waits noticeably, rarely enough to cost little.
constexpr qint64 kPumpMilliseconds = 10;
// Lines read between two looks at the clock.
constexpr unsigned kLinesPerClockCheck = 128;

} // namespace

// The status line is painted at the next pump of the run (at most a few
// milliseconds later) rather than at once: an immediate repaint costs more
// than a short search.
void TForm1::setStatus1(const QString &text)
{
    if (text.isNull())
        return;
    m_status1Text = nullptr;
    StatusBar1->setText(text);
    fitStatusPanels();
}

void TForm1::setStatus1(const StatusText &text)
{
    if (text(UiLanguage).isNull())
        return;
    m_status1Text = text;
    StatusBar1->setText(text(UiLanguage));
    fitStatusPanels();
}

void TForm1::setStatus2(const CountsText &text)
{
    if (text(UiLanguage, false).isNull())
        return;
    m_status2Text = text;
    fitStatusPanels(); // writes the text, at the length the panel has room for
}

void TForm1::reapplyStatusTexts()
{
    if (m_status1Text && !m_status1Text(UiLanguage).isNull())
        StatusBar1->setText(m_status1Text(UiLanguage));
    fitStatusPanels();
}

void TForm1::Button2Click()
{
    if (!searchIdle) {
        // A second click during a run: back to idle at once, the run stops
        // before its next line.
        stop_recherche();
        if (m_run)
            m_run->requestStop();
        return;
    }
    if (m_run) {
        // A run stopped a moment ago is still returning through this very
        // pump: the new search starts once it has, so that its end report
        // cannot land on the new search's rows.
        m_startPending = true;
        return;
    }
    do {
        runSearch();
    } while (std::exchange(m_startPending, false) && !m_closeAfterRun);
    if (m_closeAfterRun) {
        // The window was closed during the run; the run and its list are
        // gone now, so the close can go ahead.
        m_closeAfterRun = false;
        close();
    }
}

void TForm1::runWordSearch(WordSearch search, const QString &word)
{
    // The criteria are locked while a run goes on.
    if (!searchIdle || runInProgress() || !wordSearchPossible(search, word))
        return;
    m_criteria->showWordSearch(search, word);
    Button2Click();
}

void TForm1::runSearch()
{
    const SearchDecision decision = m_criteria->startDecision();
    if (decision.start == SearchStart::EnterLetters) {
        setStatus1(texts::statusEnterLetters);
        show_compact_page(0);
        m_criteria->focusRack();
        return;
    }
    if (decision.start == SearchStart::BadPattern) {
        // Nothing runs: the results of the last search stay, and the player
        // is taken to the pattern to mend it.
        show_compact_page(2); // the sequence page
        m_criteria->focusPattern();
        const QString title = texts::patternProblemTitle(UiLanguage);
        if (!title.isNull())
            showMessage(this, title,
                        texts::patternProblemText(UiLanguage, decision.problem, m_criteria->patternText()));
        return;
    }

    show_compact_page(5);
    m_results->showResultsPage();
    m_results->holdResultTabs();
    const auto release = qScopeGuard([this] { m_results->releaseResultTabs(); });
    m_results->clearResults();
    searchIdle = false;
    m_criteria->showSearchRunning(true);
    m_criteria->focusSearchButton();
    // The criteria are greyed out when the window next shows itself: a run
    // that ends before then leaves them as they are, and the window then
    // need not repaint every control twice.
    m_criteriaLockDue = true;
    setStatus2([](std::string_view language, bool) { return texts::countsAtStart(language); });
    setStatus1(texts::statusSearching);

    std::optional<WordListError> failure;
    {
        // The run finds the hooks only when the rows need them to take
        // their places as they come (a hook order); otherwise each tab's
        // are found when it is shown.
        m_runHooks = m_results->hooksShown() && isHookOrder(m_results->order());
        SearchRun run(WordLists, readQuery(), *this, RunOptions{m_runHooks});
        m_run = &run;
        m_results->setRunFilling(true);
        m_resultsCode = DictionaryCode;
        const auto forget = qScopeGuard([this] {
            m_run = nullptr;
            m_results->setRunFilling(false);
        });
        m_countsDirty = false;
        m_total = 0;
        m_best.clear();
        m_bestZero.clear();
        m_bestScore = 0;
        m_bestScoreZero = 0;
        m_haveCounts = true;
        m_linesSincePump = 0;
        m_pumpClock.start();
        try {
            run.execute();
        } catch (const WordListError &error) {
            failure = error;
        }
    }
    if (failure) {
        flushView();
        stop_recherche();
        setStatus1(texts::statusStopped);
        showListError(*failure);
    }
    m_results->releaseResultTabs();
    m_results->bindListToCurrentTab();
}

void TForm1::stop_recherche()
{
    searchIdle = true;
    m_criteria->showSearchRunning(false);
    setCriteriaEnabled(true);
}

void TForm1::setCriteriaEnabled(bool enabled)
{
    m_criteriaLockDue = false;
    m_criteria->setGroupsEnabled(enabled);
}

void TForm1::flushView()
{
    // The list is bound here, before the window paints, and not when the
    // run ends: runSearch binds it once to the tab the run leaves shown.
    if (m_criteriaLockDue)
        setCriteriaEnabled(false);
    m_results->showNewestTab();
    m_results->releaseResultTabs();
    if (runInProgress())
        m_results->bindListToCurrentTab();
    m_results->flushResults();
    if (m_countsDirty) {
        m_countsDirty = false;
        setStatus1(texts::statusSearching);
        showCounts();
    }
}

void TForm1::showCounts()
{
    if (!m_haveCounts)
        return;
    const QString best = m_blanksZero ? m_bestZero : m_best;
    const int score = m_blanksZero ? m_bestScoreZero : m_bestScore;
    setStatus2([total = m_total, best, score](std::string_view language, bool brief) {
        return brief ? texts::countsLineBrief(language, total, best, score)
                     : texts::countsLine(language, total, best, score);
    });
}

void TForm1::pumpEvents()
{
    if (++m_linesSincePump < kLinesPerClockCheck)
        return;
    m_linesSincePump = 0;
    if (m_pumpClock.elapsed() < kPumpMilliseconds)
        return;
    flushView();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_pumpClock.restart();
}

void TForm1::wordAccepted(const WordAcceptedReport &report)
{
    // Status texts are shown at the next pump; rows are queued likewise.
    m_total = report.totalCount;
    if (report.bestScore != m_bestScore)
        m_best = QString::fromLatin1(report.bestWord.data(), static_cast<qsizetype>(report.bestWord.size()));
    m_bestScore = report.bestScore;
    if (report.bestScoreBlanksZero != m_bestScoreZero)
        m_bestZero = QString::fromLatin1(report.bestWordBlanksZero.data(),
                                         static_cast<qsizetype>(report.bestWordBlanksZero.size()));
    m_bestScoreZero = report.bestScoreBlanksZero;
    m_countsDirty = true;
    // A support search's longer words come with their support letters.
    if (report.newGroup)
        giveHookSource(m_results->addResultGroup(report.length, report.support != 0), report.length);
    // The running tab width and the newest tab are set when the window next
    // shows itself (flushView) or when the run ends, not for every word:
    // nothing sees them in between, and each change lays the tabs out again.
    m_results->markNewestTabDue();
    m_results->addResultRow(report);
}

void TForm1::runEnded(const RunEndedReport &report)
{
    m_countsDirty = false;
    m_results->flushResults();
    setStatus1(texts::statusDone);
    m_total = report.totalCount;
    m_best = QString::fromStdString(report.bestWord);
    m_bestScore = report.bestScore;
    m_bestZero = QString::fromStdString(report.bestWordBlanksZero);
    m_bestScoreZero = report.bestScoreBlanksZero;
    showCounts();
    stop_recherche();
    m_results->showTabsAtRunEnd(report.reason == RunEndReason::Done);
}

void TForm1::showListError(const WordListError &error)
{
    const QString title = texts::listErrorTitle(UiLanguage);
    if (title.isNull())
        return;
    // Named whole: the lists are read from the installation's absolute folder.
    const QString path = QString::fromStdString(error.path().string());
    showMessage(this, title, texts::listErrorText(UiLanguage, path, QString::fromLocal8Bit(error.reason().c_str())));
}
