// The support search against its definition: with n rack letters and j
// jokers, the bingos are the words of an Exact search of length n + j, and
// the words that X supports those of an Exact search of length n + j + 1
// with X as the first board letter, anywhere, for X from A to Z. Here those
// 27 searches are run as they are, and the one pass must report the same
// words with the same blanks, scores and hooks, grouped by X in A..Z order.
#include "list_fixture.h"
#include "recording_host.h"
#include "search_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace lettrino;

namespace {

// One row as a player reads it: the support letter ('-' for a bingo), the
// word, its score, its blanks and hooks.
std::string rowText(const Accepted &a, char support)
{
    std::ostringstream out;
    out << (support != 0 ? support : '-') << ' ' << a.length << ' ' << a.word << ' ' << a.score << '/'
        << a.scoreBlanksZero << " b" << a.blanks << " h" << letterSetText(a.hooks.front) << '/'
        << letterSetText(a.hooks.back);
    return out.str();
}

std::vector<Accepted> runQuery(const WordListSource &lists, const SearchQuery &query, bool hooks, const std::string &set, const std::string &language,
                               RunEndedReport *end = nullptr)
{
    RecordingHost host;
    host.code = set;
    host.language = language;
    SearchRun(lists, query, host, RunOptions{hooks}).execute();
    if (end && !host.ends.empty())
        *end = host.ends.back();
    return host.words;
}

// The rows the definition gives, in the order the support search reports
// them: the bingos, then the supported words by X.
std::vector<std::string> byDefinition(const WordListSource &lists, const std::string &rack, int jokers, bool hooks, const std::string &set,
                                      const std::string &language)
{
    SearchQuery exact;
    exact.rack = rack;
    exact.jokers = jokers;
    exact.lengthMode = LengthMode::Exact;
    exact.length = static_cast<int>(rack.size()) + jokers;
    std::vector<std::string> rows;
    for (const Accepted &a : runQuery(lists, exact, hooks, set, language))
        rows.push_back(rowText(a, 0));
    exact.length += 1;
    for (char x = 'A'; x <= 'Z'; ++x) {
        exact.letter1 = std::string(1, x);
        exact.letter1Mode = PositionMode::Anywhere;
        for (const Accepted &a : runQuery(lists, exact, hooks, set, language))
            rows.push_back(rowText(a, x));
    }
    return rows;
}

// The support search's rows; its counts and best word checked on the way.
std::vector<std::string> bySupportSearch(const WordListSource &lists, const std::string &rack, int jokers, bool hooks, const std::string &set,
                                         const std::string &language)
{
    SearchQuery q;
    q.rack = rack;
    q.jokers = jokers;
    q.lengthMode = LengthMode::Support;
    RunEndedReport end;
    const std::vector<Accepted> words = runQuery(lists, q, hooks, set, language, &end);
    std::vector<std::string> rows;
    int best = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Accepted &a = words[i];
        EXPECT_EQ(a.totalCount, static_cast<int>(i + 1)) << "every row counts, once under each letter";
        EXPECT_EQ(a.newGroup, a.groupCount == 1);
        best = std::max(best, a.score);
        rows.push_back(rowText(a, a.support));
    }
    EXPECT_EQ(end.reason, RunEndReason::Done);
    EXPECT_EQ(end.totalCount, static_cast<int>(words.size()));
    EXPECT_EQ(end.bestScore, best);
    return rows;
}

// How many rows of each kind the checks compared, so that a check cannot
// pass on empty lists.
struct Seen {
    int bingos = 0, supported = 0, withBlanks = 0;
    void add(const std::vector<std::string> &rows)
    {
        for (const std::string &r : rows) {
            (r.front() == '-' ? bingos : supported) += 1;
            withBlanks += r.find(" b0 ") == std::string::npos;
        }
    }
};

std::string joined(const std::vector<std::string> &rows)
{
    std::string out;
    for (const std::string &r : rows)
        out += r + '\n';
    return out;
}

// Random racks of a given alphabet, 1 to 8 tiles, and 0 to 2 jokers.
struct RandomRack {
    std::string rack;
    int jokers;
};
RandomRack randomRack(std::mt19937 &rng, const std::string &alphabet)
{
    std::uniform_int_distribution<int> size(1, 8), letter(0, static_cast<int>(alphabet.size()) - 1), jokers(0, 2);
    RandomRack r{"", jokers(rng)};
    for (int n = size(rng); n > 0; --n)
        r.rack += alphabet[static_cast<std::size_t>(letter(rng))];
    return r;
}

class SupportSearch : public ListFixture {
protected:
    WordListSource lists() const { return wordLists(); }
};

} // namespace

// ZESTA lacks two letters of TES and a blank: A supports it with the blank
// on the Z, Z with the blank on the A. Each group keeps the list's order.
TEST_F(SupportSearch, AWordUnderEachLetterWithItsOwnBlanks)
{
    writeEmptySet("ODS");
    writeList("ODS", 4, {"SETS", "TEST", "ZEST"});
    writeList("ODS", 5, {"TESTA", "ZESTA", "ZESTS", "ZAXES"});
    SearchQuery q;
    q.rack = "TES";
    q.jokers = 1;
    q.lengthMode = LengthMode::Support;
    RecordingHost host;
    SearchRun(lists(), q, host).execute();
    std::vector<std::string> rows;
    for (const Accepted &a : host.words)
        rows.push_back(std::string(1, a.support != 0 ? a.support : '-') + ' ' + a.word + ' ' + std::to_string(a.blanks));
    const std::vector<std::string> expected = {
        "- SETS 8",   // the second S
        "- TEST 8",   // the second T
        "- ZEST 1",   // the Z
        "A TESTA 8",  // A on the board, the second T a blank
        "A ZESTA 1",
        "S ZESTS 1",  // S on the board: the blank is the Z
        "T TESTA 16", // T on the board: the blank is the A
        "Z ZESTA 16",
        "Z ZESTS 16",
    };
    EXPECT_EQ(rows, expected);
}

// A stop during the bingos' list leaves the longer list unread, and the run
// ends as an Exact search's does; with hooks, the bingos found still get
// theirs from that longer list.
TEST_F(SupportSearch, AStopLeavesTheLongerListUnread)
{
    writeEmptySet("ODS");
    writeList("ODS", 4, {"SETS", "TEST", "ZEST"});
    writeList("ODS", 5, {"TESTS", "ZESTA"});
    for (const bool hooks : {false, true}) {
        SearchQuery q;
        q.rack = "TES";
        q.jokers = 1;
        q.lengthMode = LengthMode::Support;
        RecordingHost host;
        SearchRun run(lists(), q, host, RunOptions{hooks});
        host.onPump = [&] {
            if (host.pumps == 2)
                run.requestStop(); // honoured after the second line of the bingos' list
        };
        run.execute();
        std::vector<std::string> rows;
        for (const Accepted &a : host.words)
            rows.push_back(a.word + ' ' + letterSetText(a.hooks.back) + (a.support ? "+" : ""));
        EXPECT_EQ(rows, (std::vector<std::string>{"SETS ", hooks ? "TEST S" : "TEST "}))
            << "hooks " << hooks;
        ASSERT_EQ(host.ends.size(), 1u);
        EXPECT_EQ(host.ends[0].reason, RunEndReason::Done);
        EXPECT_EQ(host.ends[0].totalCount, 2);
    }
}

// Random lists over a small alphabet, so that racks and words often meet,
// with what hand-edited lists hold: a word twice, a word of another length,
// a lower-case word.
TEST_F(SupportSearch, RandomRacksAgreeWithTheExactSearches)
{
    std::mt19937 rng(3535);
    const std::string alphabet = "AEIRSTNP";
    std::uniform_int_distribution<int> letter(0, 7);
    for (int n = 2; n <= 15; ++n) {
        std::set<std::string> words;
        for (int i = 0; n <= 10 && i < 400; ++i) {
            std::string w;
            for (int k = 0; k < n; ++k)
                w += alphabet[static_cast<std::size_t>(letter(rng))];
            words.insert(w);
        }
        std::string bytes;
        for (const std::string &w : words)
            bytes += w + (w.back() == 'S' ? "\r\n" + w : std::string()) + "\r\n";
        if (n >= 4)
            bytes += "STAR\r\nstare\r\nRATE\r\n";
        writeRaw("ODS", n, bytes);
    }
    Seen seen;
    for (int round = 0; round < 150; ++round) {
        const RandomRack r = randomRack(rng, alphabet);
        const bool hooks = round % 4 == 0;
        const std::vector<std::string> rows = bySupportSearch(lists(), r.rack, r.jokers, hooks, "ODS", "francais");
        ASSERT_EQ(joined(rows), joined(byDefinition(lists(), r.rack, r.jokers, hooks, "ODS", "francais")))
            << "rack " << r.rack << " jokers " << r.jokers << " hooks " << hooks;
        seen.add(rows);
    }
    EXPECT_GT(seen.supported, 1000);
    EXPECT_GT(seen.withBlanks, 500);
}

// Over the real lists of an assembled dist/ (LETTRINO_DIST_DIR).
class RealSupportSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *dist = std::getenv("LETTRINO_DIST_DIR");
        if (!dist || !std::filesystem::exists(std::filesystem::path(dist) / "Dicos" / "ODS" / "dico8.txt"))
            GTEST_SKIP() << "LETTRINO_DIST_DIR does not point at an assembled dist/";
        m_lists = WordListSource(std::filesystem::path(dist));
    }
    const WordListSource &lists() const { return m_lists; }

private:
    WordListSource m_lists;
};

TEST_F(RealSupportSearch, TheDrawAGNORSTInFrench)
{
    SearchQuery q;
    q.rack = "AGNORST";
    q.lengthMode = LengthMode::Support;
    RecordingHost host;
    SearchRun(lists(), q, host).execute();
    std::string rows;
    for (const Accepted &a : host.words)
        rows += (a.support != 0 ? std::string("+") + a.support + ' ' : std::string()) + a.word + '\n';
    EXPECT_EQ(rows, "ROTANGS\n"
                    "+E ESTRAGON\n+E GATERONS\n+E REGATONS\n+E ROGNATES\n"
                    "+I GRANITOS\n"
                    "+M ANGSTROM\n"
                    "+O RAGOTONS\n+O ROGATONS\n"
                    "+T GRATTONS\n"
                    "+U TARGUONS\n");
}

TEST_F(RealSupportSearch, RacksAgreeWithTheExactSearchesInTheThreeSets)
{
    struct Case {
        const char *set, *language, *rack;
        int jokers;
    };
    // Draws a player meets: a bingo-prone rack, one with none, a duplicate
    // letter, a short rack, the longest racks.
    const Case cases[] = {
        {"ODS", "francais", "AGNORST", 0},  {"ODS", "francais", "AEINRST", 1}, {"ODS", "francais", "EEIKLUW", 0},
        {"ODS", "francais", "QI", 2},       {"SOW", "anglais", "AEINRST", 2},  {"SOW", "anglais", "SATIRE", 0},
        {"SOW", "anglais", "ZZ", 1},        {"TWL", "anglais", "RETAINS", 0},  {"TWL", "anglais", "AEILNRT", 2},
        {"TWL", "anglais", "ABCDEFGHIJKLMN", 1},
    };
    Seen seen;
    for (const Case &c : cases) {
        const std::vector<std::string> rows = bySupportSearch(lists(), c.rack, c.jokers, c.jokers == 1, c.set, c.language);
        ASSERT_EQ(joined(rows), joined(byDefinition(lists(), c.rack, c.jokers, c.jokers == 1, c.set, c.language)))
            << c.set << " " << c.rack << " jokers " << c.jokers;
        seen.add(rows);
    }

    // Random racks drawn from the letters of the game, the frequent ones
    // more often, as a bag gives them.
    std::mt19937 rng(35);
    const std::string bag = "AAAAAAAAABBCCDDDEEEEEEEEEEEEFFGGGHHIIIIIIIIIJKLLLLMMNNNNNNOOOOOOOOPPQRRRRRRSSSSTTTTTTUUUUVVWWXYYZ";
    for (const auto &[set, language] : {std::pair{"ODS", "francais"}, std::pair{"SOW", "anglais"},
                                        std::pair{"TWL", "anglais"}}) {
        for (int round = 0; round < 12; ++round) {
            const RandomRack r = randomRack(rng, bag);
            const bool hooks = round % 3 == 0;
            const std::vector<std::string> rows = bySupportSearch(lists(), r.rack, r.jokers, hooks, set, language);
            ASSERT_EQ(joined(rows), joined(byDefinition(lists(), r.rack, r.jokers, hooks, set, language)))
                << set << " rack " << r.rack << " jokers " << r.jokers << " hooks " << hooks;
            seen.add(rows);
        }
    }
    EXPECT_GT(seen.bingos, 100);
    EXPECT_GT(seen.supported, 1000);
    EXPECT_GT(seen.withBlanks, 1000);
}
