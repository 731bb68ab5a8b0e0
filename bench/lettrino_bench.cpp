// Search speed against the cost of merely reading the same lists.
#include "bench_common.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

using namespace lettrino;

namespace {

// Over SOW (English) and over ODS, the largest set (French); with the
// hooks, as lettrino-find --hooks finds them (the hooks' bar is 1.5 times
// the search without).
void search(benchmark::State &state, const char *set, const char *language, bool hooks)
{
    if (!enterDist(state, set))
        return;
    int total = 0;
    for (auto _ : state) {
        ListHost host(set, language);
        SearchRun run(allQuery(), host, RunOptions{hooks});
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

// The floor: read each list the search opens (lengths 9 down to 2) whole,
// with one read into a reused buffer, and find its line ends. Nothing more.
void ReadFloor(benchmark::State &state, const char *set)
{
    if (!enterDist(state, set))
        return;
    std::vector<char> buffer(8 << 20);
    long lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (int n = maxLength(allQuery()); n >= 2; --n) {
            std::FILE *f = std::fopen(wordListPath(set, n).c_str(), "rb");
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

} // namespace

BENCHMARK_CAPTURE(AllSearch, SOW, "SOW", "anglais")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AllSearchHooks, SOW, "SOW", "anglais")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadFloor, SOW, "SOW")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AllSearch, ODS, "ODS", "francais")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadFloor, ODS, "ODS")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
