#include "search_run.h"

#include "word_list.h"
#include "word_score.h"

namespace lettrino {

SearchRun::SearchRun(SearchQuery query, SearchHost &host) : m_query(std::move(query)), m_host(host)
{
}

void SearchRun::execute()
{
    const std::string pool = LetterPool(m_query);
    const WordMatcher matcher(m_query, pool);

    int totalCount = 0;
    std::string bestWord;
    int bestScore = 0;
    std::string lastAccepted;

    int n = m_query.lengthMode == LengthMode::Exact ? m_query.length : maxLength(m_query);
    RunEndReason reason = RunEndReason::BoundReached;
    for (;;) {
        if (!lengthAllowed(m_query, n)) {
            reason = RunEndReason::BoundReached;
            break;
        }
        int groupCount = 0;
        if (!m_stopRequested) {
            WordList list = openWordList(m_host.dictionaryCode(), n);
            while (!m_stopRequested && !list.atEnd()) {
                m_host.pumpEvents();
                const std::string_view word = list.nextWord();
                if (!matcher.matches(word) || word == lastAccepted)
                    continue;
                lastAccepted.assign(word);
                ++groupCount;
                ++totalCount;
                const int score = wordScore(word, m_host.uiLanguage());
                if (score > bestScore) {
                    bestScore = score;
                    bestWord.assign(word);
                }
                WordAcceptedReport report;
                report.word = lastAccepted;
                report.score = score;
                report.length = n;
                report.newGroup = groupCount == 1;
                report.groupCount = groupCount;
                report.totalCount = totalCount;
                report.bestWord = bestWord;
                report.bestScore = bestScore;
                m_host.wordAccepted(report);
            }
        }
        if (m_query.lengthMode == LengthMode::Exact ||
            (m_query.lengthMode == LengthMode::Longest && groupCount > 0)) {
            reason = RunEndReason::Done;
            break;
        }
        --n;
    }

    RunEndedReport ended;
    ended.reason = reason;
    ended.totalCount = totalCount;
    ended.bestWord = bestWord;
    ended.bestScore = bestScore;
    m_host.runEnded(ended);
}

} // namespace lettrino
