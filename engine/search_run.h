#pragma once

#include "dictionary.h"
#include "hooks.h"
#include "search_query.h"
#include "word_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // A support search's board letter X ('A'..'Z') for a word it supports;
    // 0 for a bingo and in every other search.
    char support = 0;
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
    // Each word's front and back hooks, from the list one letter longer.
    // The words of a length are then reported once its list is read, with
    // their hooks: the list read just before (the length one longer) is
    // kept with the places of its words whose tail or head the matcher
    // accepts, and these parts are looked up among the words found. The
    // first length's longer list, which the search itself does not read, is
    // read after it for the words found alone.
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
    // Called before every line read (a pattern search without hooks passes
    // over, unread, the lines that lack two of the pattern's letters); the
    // host handles its pending events here and may call requestStop() on
    // the run from inside.
    virtual void pumpEvents() = 0;
    virtual void wordAccepted(const WordAcceptedReport &report) = 0;
    virtual void runEnded(const RunEndedReport &report) = 0;
};

// One search over the lengths the query's length mode visits.
//
// A support search (LengthMode::Support) reads two lists, each once: the
// bingos' (bingoLength), whose words it reports first, then the list one
// letter longer, whose words it reports grouped by support letter, A to Z,
// each group in the list's order; a word that several letters support is
// reported once under each. With hooks, the bingos' come from that longer
// list, read again from its start, and the supported words' from the next.
//
// Errors: when a list cannot be opened or read, the list is closed and
// execute() throws WordListError; runEnded is then NOT reported. The host
// catches the error around execute(), tells the user which file failed and
// returns to idle. Reports already made for earlier words stand.
class SearchRun {
public:
    // The lists are read from `lists`, the set the host names.
    SearchRun(WordListSource lists, SearchQuery query, SearchHost &host, RunOptions options = {});
    ~SearchRun();

    void execute();

    // Honoured before the next line is read. With hooks, the words already
    // found are still reported with them: the first length's longer list,
    // when the stop comes before it is read, is read to its end.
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

    // The lengths the length mode visits, longest first.
    RunEndReason searchLengths(Tally &tally);
    // Reads the list of length n to its end or to a stop request, reporting
    // each accepted word. Returns how many words this length yielded.
    int searchLength(int n, const WordMatcher &matcher, Tally &tally);
    // The same with hooks: the words are held until the list is read, then
    // given their hooks and reported.
    int searchLengthWithHooks(int n, const WordMatcher &matcher, Tally &tally);
    // The two lengths of a support search.
    void searchSupport(Tally &tally);
    void report(std::string_view word, int n, int groupCount, Hooks hooks, std::uint64_t blanks, Tally &tally,
                char support = 0);

    struct HookScratch;
    // The buffers of a run with hooks.
    HookScratch *m_scratch = nullptr;
    std::unique_ptr<HookScratch> m_ownScratch;

    WordListSource m_lists;
    SearchQuery m_query;
    SearchHost &m_host;
    RunOptions m_options;
    bool m_stopRequested = false;
};

} // namespace lettrino
