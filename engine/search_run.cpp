#include "search_run.h"

#include "word_list.h"
#include "word_score.h"

namespace lettrino {

SearchRun::SearchRun(SearchQuery query, SearchHost &host) : m_query(std::move(query)), m_host(host)
{
}

void SearchRun::execute()
{
    const WordMatcher matcher(m_query);
    Tally tally;
    RunEndReason reason = RunEndReason::BoundReached;
    const int first = m_query.lengthMode == LengthMode::Exact ? m_query.length : maxLength(m_query);
    for (int n = first; lengthAllowed(m_query, n); --n) {
        // Once stopped, the lengths left count as lengths without words.
        const int groupCount = m_stopRequested ? 0 : searchLength(n, matcher, tally);
        if (m_query.lengthMode == LengthMode::Exact ||
            (m_query.lengthMode == LengthMode::Longest && groupCount > 0)) {
            reason = RunEndReason::Done;
            break;
        }
    }

    RunEndedReport ended;
    ended.reason = reason;
    ended.totalCount = tally.totalCount;
    ended.bestWord = tally.bestWord;
    ended.bestScore = tally.bestScore;
    m_host.runEnded(ended);
}

int SearchRun::searchLength(int n, const WordMatcher &matcher, Tally &tally)
{
    int groupCount = 0;
    WordList list = openWordList(m_host.dictionaryCode(), n);
    while (!m_stopRequested && !list.atEnd()) {
        m_host.pumpEvents();
        const std::string_view word = list.nextWord();
        if (!matchWord(matcher, word, tally.lastAccepted))
            continue;
        tally.lastAccepted.assign(word);
        ++groupCount;
        ++tally.totalCount;
        const int score = wordScore(word, m_host.uiLanguage());
        if (score > tally.bestScore) {
            tally.bestScore = score;
            tally.bestWord.assign(word);
        }
        WordAcceptedReport report;
        report.word = tally.lastAccepted;
        report.score = score;
        report.length = n;
        report.newGroup = groupCount == 1;
        report.groupCount = groupCount;
        report.totalCount = tally.totalCount;
        report.bestWord = tally.bestWord;
        report.bestScore = tally.bestScore;
        m_host.wordAccepted(report);
    }
    return groupCount;
}

} // namespace lettrino
