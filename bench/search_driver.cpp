// One search, run a given number of times, for an instruction count under
// valgrind (callgrind counts what a benchmark's timings only estimate):
//
//   valgrind --tool=callgrind --toggle-collect='lettrino::SearchRun::execute()'
//            lettrino-search-driver [options]
//
// Options: --set CODE (SOW), --language LANG (anglais), --rack LETTERS
// (AEINRST), --jokers N (1), --pattern P, --support (the bingos and support
// letters instead of every length), --hooks, --times N (1), and
// --score-only: the host reads each word's score alone, as the benchmarks'
// host does, instead of its blanks and blanks-zero score too, as the window
// and the finder do. Run from an assembled dist/ (or set LETTRINO_DIST_DIR).
#include "search_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

using namespace lettrino;

namespace {

class DriverHost : public SearchHost {
public:
    DriverHost(DictionaryCode set, UiLanguage language, bool scoreOnly)
        : m_set(std::move(set)), m_language(std::move(language)), m_scoreOnly(scoreOnly)
    {
    }
    DictionaryCode dictionaryCode() const override { return m_set; }
    const UiLanguage &uiLanguage() const override { return m_language; }
    void pumpEvents() override {}
    void wordAccepted(const WordAcceptedReport &r) override
    {
        sum += r.score;
        if (!m_scoreOnly)
            sum += static_cast<long>(r.blanks % 7) + r.scoreBlanksZero;
    }
    void runEnded(const RunEndedReport &r) override
    {
        total = r.totalCount;
        bestZero = r.bestScoreBlanksZero;
    }
    long sum = 0;
    int total = 0;
    int bestZero = 0;

private:
    DictionaryCode m_set;
    UiLanguage m_language;
    bool m_scoreOnly;
};

} // namespace

int main(int argc, char **argv)
{
    std::string set = "SOW", language = "anglais";
    SearchQuery query;
    query.rack = "AEINRST";
    query.jokers = 1;
    query.lengthMode = LengthMode::All;
    RunOptions options;
    int times = 1;
    bool scoreOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--set" && hasValue)
            set = argv[++i];
        else if (arg == "--language" && hasValue)
            language = argv[++i];
        else if (arg == "--rack" && hasValue)
            query.rack = argv[++i];
        else if (arg == "--jokers" && hasValue)
            query.jokers = std::atoi(argv[++i]);
        else if (arg == "--pattern" && hasValue)
            query.pattern = argv[++i];
        else if (arg == "--times" && hasValue)
            times = std::atoi(argv[++i]);
        else if (arg == "--support")
            query.lengthMode = LengthMode::Support;
        else if (arg == "--hooks")
            options.hooks = true;
        else if (arg == "--score-only")
            scoreOnly = true;
        else {
            std::fprintf(stderr, "lettrino-search-driver: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    const char *dist = std::getenv("LETTRINO_DIST_DIR");
    const WordListSource lists(dist ? dist : LETTRINO_DEFAULT_DIST);
    DriverHost host(set, language, scoreOnly);
    for (int i = 0; i < times; ++i) {
        SearchRun run(lists, query, host, options);
        run.execute();
    }
    std::printf("%d words, best blanks-zero %d, checksum %ld\n", host.total, host.bestZero, host.sum);
    return 0;
}
