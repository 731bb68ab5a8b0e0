#pragma once

#include "search_run.h"
#include "word_list.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

// The benchmarks read the lists of an assembled dist/ (LETTRINO_DIST_DIR, or
// the one beside the sources).
inline std::filesystem::path distFolder()
{
    const char *env = std::getenv("LETTRINO_DIST_DIR");
    return env ? env : LETTRINO_DEFAULT_DIST;
}

// The lists of the dist/; nothing, and the benchmark skipped, without the
// set's lists.
inline std::optional<lettrino::WordListSource> distLists(benchmark::State &state, const char *set = "SOW")
{
    lettrino::WordListSource lists(distFolder());
    if (!std::filesystem::exists(lists.path(set, 9))) {
        state.SkipWithError("no word lists of the set: set LETTRINO_DIST_DIR to an assembled dist/");
        return std::nullopt;
    }
    return lists;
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
