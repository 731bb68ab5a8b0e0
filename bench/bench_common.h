#pragma once

#include "search_run.h"
#include "word_list.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

// Word lists resolve against the current directory, so the benchmarks run
// from an assembled dist/ (LETTRINO_DIST_DIR, or the one beside the sources).
inline bool enterDist(benchmark::State &state, const char *set = "SOW")
{
    const char *env = std::getenv("LETTRINO_DIST_DIR");
    std::error_code ec;
    std::filesystem::current_path(env ? env : LETTRINO_DEFAULT_DIST, ec);
    if (ec || !std::filesystem::exists(lettrino::wordListPath(set, 9))) {
        state.SkipWithError("no word lists of the set: set LETTRINO_DIST_DIR to an assembled dist/");
        return false;
    }
    return true;
}

// An "all words" search for AEINRST and two blanks: the search both
// benchmarks time.
inline lettrino::SearchQuery allQuery()
{
    lettrino::SearchQuery q;
    q.rack = "AEINRST";
    q.jokers = 2;
    q.lengthMode = lettrino::LengthMode::All;
    return q;
}

// A host that searches one set and keeps nothing but the count.
class ListHost : public lettrino::SearchHost {
public:
    ListHost(lettrino::DictionaryCode set, lettrino::UiLanguage language)
        : m_set(std::move(set)), m_language(std::move(language))
    {
    }
    lettrino::DictionaryCode dictionaryCode() const override { return m_set; }
    const lettrino::UiLanguage &uiLanguage() const override { return m_language; }
    void pumpEvents() override {}
    void wordAccepted(const lettrino::WordAcceptedReport &r) override { benchmark::DoNotOptimize(r.score); }
    void runEnded(const lettrino::RunEndedReport &r) override { total = r.totalCount; }
    int total = 0;

private:
    lettrino::DictionaryCode m_set;
    lettrino::UiLanguage m_language;
};

// SOW in English: the set the engine's bar is measured on.
class SowHost : public ListHost {
public:
    SowHost() : ListHost("SOW", "anglais") {}
};
