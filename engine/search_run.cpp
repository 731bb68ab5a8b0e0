#include "search_run.h"

#include "word_list.h"
#include "word_score.h"

namespace lettrino {

SearchRun::SearchRun(SearchQuery query, SearchHost &host, RunOptions options)
    : m_query(std::move(query)), m_host(host), m_options(options)
{
}

void SearchRun::execute()
{
    const WordMatcher matcher(m_query);
    Tally tally;
    RunEndReason reason = RunEndReason::BoundReached;
    const int first = m_query.lengthMode == LengthMode::Exact ? m_query.length : maxLength(m_query);
    if (m_options.hooks && lengthAllowed(m_query, first) && first < kMaxWordLength)
        readForHooks(first + 1, matcher);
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
    ended.bestWordBlanksZero = tally.bestWordBlanksZero;
    ended.bestScoreBlanksZero = tally.bestScoreBlanksZero;
    m_host.runEnded(ended);
}

int SearchRun::searchLength(int n, const WordMatcher &matcher, Tally &tally)
{
    int groupCount = 0;
    WordList list = openWordList(m_host.dictionaryCode(), n);
    std::swap(m_hooks, m_nextHooks);
    m_nextHooks.clear();
    // No length follows an exact search or the shortest length.
    const bool gather =
        m_options.hooks && m_query.lengthMode != LengthMode::Exact && lengthAllowed(m_query, n - 1);
    while (!m_stopRequested && !list.atEnd()) {
        m_host.pumpEvents();
        const std::string_view word = list.nextWord();
        if (gather ? !gatherHooks(word, matcher) || word == tally.lastAccepted
                   : !matchWord(matcher, word, tally.lastAccepted))
            continue;
        tally.lastAccepted.assign(word);
        ++groupCount;
        ++tally.totalCount;
        const UiLanguage &language = m_host.uiLanguage();
        const int score = wordScore(word, language);
        if (score > tally.bestScore) {
            tally.bestScore = score;
            tally.bestWord.assign(word);
        }
        const std::uint64_t blanks = m_query.jokers > 0 ? matcher.blankPositions(word) : 0;
        const int scoreBlanksZero = blanks ? wordScoreBlanksZero(word, language, blanks) : score;
        if (scoreBlanksZero > tally.bestScoreBlanksZero) {
            tally.bestScoreBlanksZero = scoreBlanksZero;
            tally.bestWordBlanksZero.assign(word);
        }
        WordAcceptedReport report;
        report.word = tally.lastAccepted;
        report.score = score;
        report.blanks = blanks;
        report.scoreBlanksZero = scoreBlanksZero;
        if (m_options.hooks)
            report.hooks = m_hooks.of(word);
        report.length = n;
        report.newGroup = groupCount == 1;
        report.groupCount = groupCount;
        report.totalCount = tally.totalCount;
        report.bestWord = tally.bestWord;
        report.bestScore = tally.bestScore;
        report.bestWordBlanksZero = tally.bestWordBlanksZero;
        report.bestScoreBlanksZero = tally.bestScoreBlanksZero;
        m_host.wordAccepted(report);
    }
    return groupCount;
}

bool SearchRun::gatherHooks(std::string_view word, const WordMatcher &matcher)
{
    const WordMatcher::Parts parts = matcher.matchesWithParts(word);
    if (parts.tail)
        m_nextHooks.addFront(word.substr(1), word.front());
    if (parts.head)
        m_nextHooks.addBack(word.substr(0, word.size() - 1), word.back());
    return parts.whole;
}

void SearchRun::readForHooks(int n, const WordMatcher &matcher)
{
    m_nextHooks.clear();
    WordList list = openWordList(m_host.dictionaryCode(), n);
    while (!m_stopRequested && !list.atEnd()) {
        m_host.pumpEvents();
        gatherHooks(list.nextWord(), matcher);
    }
}

} // namespace lettrino
