// Search speed against the cost of merely reading the same lists.
#include "absent_words.h"
#include "bench_common.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using namespace lettrino;

namespace {

// Over SOW (English) and over ODS, the largest set (French); with the
// hooks, as lettrino-find --hooks finds them (the hooks' bar is 1.5 times
// the search without).
void search(benchmark::State &state, const char *set, const char *language, bool hooks,
            const SearchQuery &query = allQuery())
{
    const auto lists = distLists(state, set);
    if (!lists)
        return;
    int total = 0;
    for (auto _ : state) {
        ListHost host(set, language);
        SearchRun run(*lists, query, host, RunOptions{hooks});
        run.execute();
        total = host.total;
    }
    state.counters["words"] = total;
}

void AllSearch(benchmark::State &state, const char *set, const char *language)
{
    search(state, set, language, false);
}

void AllSearchHooks(benchmark::State &state, const char *set, const char *language)
{
    search(state, set, language, true);
}

// The same search, its words then marked where TWL lacks them, as
// lettrino-find --mark-absent-from TWL marks them (the marks' bar is 1.3
// times the search without). The host keeps the words, packed, in buffers
// kept from one search to the next, as the window keeps its rows.
class KeepingHost : public ListHost {
public:
    using ListHost::ListHost;
    void wordAccepted(const WordAcceptedReport &r) override
    {
        ListHost::wordAccepted(r);
        letters.append(r.word);
        ends.push_back(letters.size());
    }
    std::string letters;
    std::vector<std::size_t> ends;
};

// `other`: the set marked against; null for none.
void AllSearchMarks(benchmark::State &state, const char *set, const char *language, const char *other)
{
    const auto lists = distLists(state, set);
    if (!lists)
        return;
    int total = 0, absent = 0;
    KeepingHost host(set, language);
    std::vector<std::string_view> words;
    for (auto _ : state) {
        host.letters.clear();
        host.ends.clear();
        SearchRun run(*lists, allQuery(), host, RunOptions{});
        run.execute();
        words.clear();
        for (std::size_t i = 0, begin = 0; i < host.ends.size(); begin = host.ends[i++])
            words.push_back(std::string_view(host.letters).substr(begin, host.ends[i] - begin));
        const std::vector<std::uint8_t> marks =
            other ? absentWords(words, MarkList{other, false, *lists}) : std::vector<std::uint8_t>(words.size());
        total = host.total;
        absent = static_cast<int>(std::count(marks.begin(), marks.end(), 1));
    }
    state.counters["words"] = total;
    state.counters["absent"] = absent;
}

// AllSearchMarks's floor: its search, its words kept, and no mark.
void AllSearchKept(benchmark::State &state, const char *set, const char *language)
{
    AllSearchMarks(state, set, language, nullptr);
}

// The search of AEINRST and two blanks held to the board's shape *E?S*,
// every length; and a pattern alone, no rack, over every list (15 to 2).
SearchQuery patternQuery(const char *pattern, bool rack)
{
    SearchQuery q = rack ? allQuery() : SearchQuery{};
    q.lengthMode = LengthMode::All;
    q.pattern = pattern;
    return q;
}

void PatternSearch(benchmark::State &state, const char *set, const char *language)
{
    search(state, set, language, false, patternQuery("*E?S*", true));
}

void PatternOnly(benchmark::State &state, const char *set, const char *language)
{
    search(state, set, language, false, patternQuery("*E?S*", false));
}

// The bingos of AEINRST and two blanks (9 letters) and the 10-letter words
// that a letter of the board supports: two lists read, the longer one
// counted once for the 26 letters. Its bar is 3 times AllSearch/SOW.
void SupportSearch(benchmark::State &state, const char *set, const char *language)
{
    SearchQuery q = allQuery();
    q.lengthMode = LengthMode::Support;
    search(state, set, language, false, q);
}

// The floor: read each list the search opens (lengths 9 down to 2, or
// every list) whole, with one read into a reused buffer, and find its line
// ends. Nothing more.
void readFloor(benchmark::State &state, const char *set, int first)
{
    const auto lists = distLists(state, set);
    if (!lists)
        return;
    std::vector<char> buffer(8 << 20);
    long lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (int n = first; n >= 2; --n) {
            std::FILE *f = std::fopen(lists->path(set, n).c_str(), "rb");
            const std::size_t size = std::fread(buffer.data(), 1, buffer.size(), f);
            std::fclose(f);
            const char *p = buffer.data();
            const char *end = p + size;
            while (const void *nl = std::memchr(p, '\n', end - p)) {
                ++lines;
                p = static_cast<const char *>(nl) + 1;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
}

void ReadFloor(benchmark::State &state, const char *set) { readFloor(state, set, maxLength(allQuery())); }
void ReadFloorAll(benchmark::State &state, const char *set) { readFloor(state, set, 15); }

} // namespace

BENCHMARK_CAPTURE(AllSearch, SOW, "SOW", "anglais")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AllSearchMarks, SOW, "SOW", "anglais", "TWL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AllSearchKept, SOW, "SOW", "anglais")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AllSearchHooks, SOW, "SOW", "anglais")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadFloor, SOW, "SOW")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PatternSearch, SOW, "SOW", "anglais")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PatternOnly, SOW, "SOW", "anglais")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadFloorAll, SOW, "SOW")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SupportSearch, SOW, "SOW", "anglais")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AllSearch, ODS, "ODS", "francais")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadFloor, ODS, "ODS")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
