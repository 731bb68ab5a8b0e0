#pragma once

// A search host that records every report of a run, for the tests that
// check the engine and those that check the window against it.

#include "search_run.h"

#include <functional>
#include <string>
#include <vector>

namespace lettrino {

struct Accepted {
    std::string word;
    int score, length;
    bool newGroup;
    int groupCount, totalCount;
    std::string bestWord;
    int bestScore;
    int scoreBlanksZero;
    std::uint64_t blanks;
    Hooks hooks;
    char support; // a support search's board letter, 0 otherwise
};

class RecordingHost : public SearchHost {
public:
    DictionaryCode code = "ODS";
    UiLanguage language = "francais";
    std::vector<Accepted> words;
    std::vector<RunEndedReport> ends;
    int pumps = 0;
    std::function<void()> onPump;
    std::function<void(const WordAcceptedReport &)> onWord;

    DictionaryCode dictionaryCode() const override { return code; }
    const UiLanguage &uiLanguage() const override { return language; }
    void pumpEvents() override
    {
        ++pumps;
        if (onPump)
            onPump();
    }
    void wordAccepted(const WordAcceptedReport &r) override
    {
        words.push_back({std::string(r.word), r.score, r.length, r.newGroup, r.groupCount,
                         r.totalCount, std::string(r.bestWord), r.bestScore, r.scoreBlanksZero, r.blanks, r.hooks, r.support});
        if (onWord)
            onWord(r);
    }
    void runEnded(const RunEndedReport &r) override { ends.push_back(r); }

    std::vector<std::string> wordList() const
    {
        std::vector<std::string> out;
        for (const auto &w : words)
            out.push_back(w.word);
        return out;
    }
};

} // namespace lettrino

