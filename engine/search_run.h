#pragma once

#include "dictionary.h"
#include "hooks.h"
#include "search_query.h"

#include <string>
#include <string_view>

namespace lettrino {

enum class RunEndReason { BoundReached, Done };

struct WordAcceptedReport {
    std::string_view word; // valid only during the report
    int score = 0;
    // Bit i: the (i+1)-th letter is a blank's (WordMatcher::blankPositions).
    std::uint64_t blanks = 0;
    // The score with the blanks' letters counted 0.
    int scoreBlanksZero = 0;
    Hooks hooks{}; // when the run was asked for them
    int length = 0;
    bool newGroup = false; // first word of this length in this run
    int groupCount = 0;
    int totalCount = 0;
    std::string_view bestWord;
    int bestScore = 0;
    // The best word by the score with blanks counted 0.
    std::string_view bestWordBlanksZero;
    int bestScoreBlanksZero = 0;
};

struct RunEndedReport {
    RunEndReason reason = RunEndReason::Done;
    int totalCount = 0;
    std::string bestWord;
    int bestScore = 0;
    std::string bestWordBlanksZero;
    int bestScoreBlanksZero = 0;
};

// What a run finds beyond the words and their scores.
struct RunOptions {
    // Each word's front and back hooks: a length's list is also read for the
    // hooks of the next shorter length, and the list one longer than the
    // first length is read for its hooks alone.
    bool hooks = false;
};

// What a search run needs from its host. Everything is called on the
// caller's thread, from inside SearchRun::execute().
class SearchHost {
public:
    virtual ~SearchHost() = default;
    // Read each time a length's list is opened.
    virtual DictionaryCode dictionaryCode() const = 0;
    // Read each time an accepted word is scored.
    virtual const UiLanguage &uiLanguage() const = 0;
    // Called before every line; the host handles its pending events here and
    // may call requestStop() on the run from inside.
    virtual void pumpEvents() = 0;
    virtual void wordAccepted(const WordAcceptedReport &report) = 0;
    virtual void runEnded(const RunEndedReport &report) = 0;
};

// One search over the lengths the query's length mode visits.
//
// Errors: when a list cannot be opened or read, the list is closed and
// execute() throws WordListError; runEnded is then NOT reported. The host
// catches the error around execute(), tells the user which file failed and
// returns to idle. Reports already made for earlier words stand.
class SearchRun {
public:
    SearchRun(SearchQuery query, SearchHost &host, RunOptions options = {});

    void execute();

    // Honoured before the next line is read.
    void requestStop() { m_stopRequested = true; }

private:
    // What the run has found so far, across lengths.
    struct Tally {
        int totalCount = 0;
        std::string bestWord;
        int bestScore = 0;
        std::string bestWordBlanksZero;
        int bestScoreBlanksZero = 0;
        std::string lastAccepted;
    };

    // Reads the list of length n to its end or to a stop request, reporting
    // each accepted word. Returns how many words this length yielded.
    int searchLength(int n, const WordMatcher &matcher, Tally &tally);
    // Gathers from a word of the list being read the hooks of the words one
    // letter shorter that the query accepts; tells whether the word itself
    // passes the matcher.
    bool gatherHooks(std::string_view word, const WordMatcher &matcher);
    // Reads the list of length n for the hooks of length n - 1 alone.
    void readForHooks(int n, const WordMatcher &matcher);

    SearchQuery m_query;
    SearchHost &m_host;
    RunOptions m_options;
    // Hooks of the length being read, and those gathered for the next one.
    HookMerge m_hooks, m_nextHooks;
    bool m_stopRequested = false;
};

} // namespace lettrino
