#include "absent_words.h"
#include "list_fixture.h"
#include "search_run.h"
#include "word_list.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace lettrino;

namespace {

// The reference: every line of the list of each length, as the reader
// gives them, and a word is absent when it is none of them.
std::vector<bool> bruteForce(const std::vector<std::string> &words, const MarkList &list)
{
    std::vector<bool> absent;
    for (const std::string &word : words) {
        bool found = false;
        const int n = static_cast<int>(word.size());
        if (n >= kMinWordLength && n <= kMaxWordLength) {
            WordList lines(list.path(n));
            while (!lines.atEnd() && !found)
                found = lines.nextWord() == word;
        }
        absent.push_back(!found);
    }
    return absent;
}

std::vector<bool> marks(const std::vector<std::string> &words, const MarkList &list)
{
    const std::vector<std::string_view> views(words.begin(), words.end());
    const std::vector<std::uint8_t> absent = absentWords(views, list);
    return std::vector<bool>(absent.begin(), absent.end());
}

std::string lines(const std::vector<std::string> &words, const char *end)
{
    std::string bytes;
    for (const std::string &w : words)
        bytes += w + end;
    return bytes;
}

} // namespace

class AbsentWords : public ListFixture {};

// Lists of each shape the walk of fixed-width lines takes or refuses, each
// against the same words.
TEST_F(AbsentWords, EveryShapeOfListAgainstTheBruteForce)
{
    struct Case {
        const char *name;
        std::string bytes; // the list of length 3
    };
    const std::vector<std::string> sorted = {"ABS", "ACE", "AXE", "BAT", "ZOO"};
    const std::vector<Case> cases = {
        {"sorted, CR LF", lines(sorted, "\r\n")},
        {"sorted, LF", lines(sorted, "\n")},
        {"last line without its end", lines(sorted, "\r\n") + "ZZZ"},
        {"last line without its end, LF", lines(sorted, "\n") + "ZZZ"},
        {"a word put at the end by hand", lines(sorted, "\r\n") + "AAH\r\n"},
        {"out of order at the start", "ZZZ\r\n" + lines(sorted, "\r\n")},
        {"a repeated line", "ABS\r\nABS\r\nACE\r\nZOO\r\n"},
        {"an empty line", "ABS\r\n\r\nACE\r\nZOO\r\n"},
        {"mixed line ends", "ABS\r\nACE\nZOO\r\n"},
        {"a line of another length", "ABS\r\nACES\r\nZOO\r\n"},
        {"a CR that ends the letters", "ABS\nAC\r\nZOO\n"},
        {"a line break among the letters", "ABS\r\nA\nE\r\nZOO\r\n"},
        {"lower case", "abs\r\nACE\r\nzoo\r\n"},
        {"empty", ""},
        {"only line ends", "\r\n\r\n"},
    };
    // Apart, the words with a line break: the fixed-width walk leaves the
    // lists of their lengths to the line-by-line reader.
    const std::vector<std::string> words = {"ZOO", "ABS", "AAH", "ZZZ", "ACE", "CAT", "ABS", "AC",
                                            "ACES", "E", "AXE", "BAT", "ACE", "ZZZ", "abs", ""};
    const std::vector<std::string> withBreaks = {"A\nE", "AC\r", "ABS"};
    for (const Case &c : cases) {
        writeRaw("TWL", 3, c.bytes);
        for (int n : {2, 4})
            writeList("TWL", n, {});
        EXPECT_EQ(marks(words, {"TWL", false, wordLists()}), bruteForce(words, {"TWL", false, wordLists()})) << c.name;
        EXPECT_EQ(marks(withBreaks, {"TWL", false, wordLists()}), bruteForce(withBreaks, {"TWL", false, wordLists()})) << c.name;
    }
}

// Seeded random lists of every length (sorted or not, CR LF or LF) and words
// drawn from them, from nowhere, and repeated.
TEST_F(AbsentWords, RandomListsAgainstTheBruteForce)
{
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    const auto randomWord = [&](int n) {
        std::string w;
        for (int i = 0; i < n; ++i)
            w += static_cast<char>('A' + rng() % 4); // few letters: many near misses
        return w;
    };
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> words;
        for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
            std::set<std::string> unique;
            const int size = static_cast<int>(rng() % (n == 2 ? 16 : 60)); // 16 words of two letters A-D
            while (static_cast<int>(unique.size()) < size)
                unique.insert(randomWord(n));
            std::vector<std::string> list(unique.begin(), unique.end());
            if (rng() % 5 == 0 && list.size() > 1)
                std::swap(list[rng() % list.size()], list[rng() % list.size()]);
            if (rng() % 5 == 0 && !list.empty())
                list.push_back(list.front()); // a repeat, maybe out of order
            std::string bytes = lines(list, rng() % 2 ? "\r\n" : "\n");
            if (rng() % 4 == 0 && !bytes.empty())
                bytes.erase(bytes.find_last_not_of("\r\n") + 1); // no end to the last line
            writeRaw("SOW", n, bytes);
            for (int i = 0; i < 6; ++i) {
                if (!list.empty() && rng() % 2)
                    words.push_back(list[rng() % list.size()]);
                else
                    words.push_back(randomWord(n));
            }
        }
        std::shuffle(words.begin(), words.end(), rng);
        words.push_back(words.front());
        words.push_back(randomWord(1));
        words.push_back(randomWord(16));
        EXPECT_EQ(marks(words, {"SOW", false, wordLists()}), bruteForce(words, {"SOW", false, wordLists()})) << "seed " << seed << ", round " << round;
    }
}

TEST_F(AbsentWords, OnlyTheListsOfTheWordsLengthsAreRead)
{
    // Only the list of length 2 exists: words of other lengths that a list
    // cannot hold ask for no file.
    writeList("ODS", 2, {"QI"});
    EXPECT_EQ(marks({"QI", "ZO", "A", "ABCDEFGHIJKLMNOP"}, {"ODS", false, wordLists()}), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(marks({}, {"ODS", false, wordLists()}), std::vector<bool>{});
    try {
        marks({"QI", "KIWI"}, {"ODS", false, wordLists()});
        FAIL() << "the list of length 4 is missing";
    } catch (const WordListError &e) {
        EXPECT_EQ(e.path(), wordLists().path("ODS", 4));
    }
}

// A player's own copy of a set is the set's list; the shipped one is the
// installation's, whichever copy is in force.
TEST_F(AbsentWords, AnImportedEditionAgainstTheShippedList)
{
    writeList("TWL", 2, {"AA", "QI"});
    const std::filesystem::path own = m_root / "own" / "TWL";
    std::filesystem::create_directories(own);
    std::ofstream(own / "dico2.txt", std::ios::binary) << "AA\r\nQI\r\nZE\r\n";
    WordListSource lists = wordLists();
    lists.setSetFolder("TWL", own);
    const std::vector<std::string> words = {"AA", "QI", "ZE"};
    const std::vector<bool> againstOwn = marks(words, {"TWL", false, lists});
    const std::vector<bool> againstShipped = marks(words, {"TWL", true, lists});
    EXPECT_EQ(againstOwn, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(againstShipped, (std::vector<bool>{false, false, true})) << "ZE is what the edition added";
}

namespace {
class KeepingHost : public SearchHost {
public:
    DictionaryCode dictionaryCode() const override { return "SOW"; }
    const UiLanguage &uiLanguage() const override { return m_language; }
    void pumpEvents() override {}
    void wordAccepted(const WordAcceptedReport &r) override { words.emplace_back(r.word); }
    void runEnded(const RunEndedReport &) override {}
    std::vector<std::string> words;

private:
    UiLanguage m_language = "anglais";
};
} // namespace

// The words of a real search of SOW, marked against the real TWL: the words
// TWL lacks are those of the set difference.
TEST(AbsentWordsRealLists, ASearchOfSowAgainstTwl)
{
    const char *dist = std::getenv("LETTRINO_DIST_DIR");
    if (!dist || !std::filesystem::exists(std::filesystem::path(dist) / "Dicos" / "TWL" / "dico9.txt"))
        GTEST_SKIP() << "LETTRINO_DIST_DIR does not point at an assembled dist/";
    const WordListSource lists{std::filesystem::path(dist)};
    SearchQuery q;
    q.rack = "AEINRST";
    q.jokers = 2;
    q.lengthMode = LengthMode::All;
    KeepingHost host;
    SearchRun(lists, q, host).execute();
    std::vector<bool> got = marks(host.words, {"TWL", false, lists});
    std::set<std::string> twl;
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
        WordList list(lists.path("TWL", n));
        while (!list.atEnd())
            twl.emplace(list.nextWord());
    }
    ASSERT_GT(host.words.size(), 20000u);
    std::size_t absent = 0;
    for (std::size_t i = 0; i < host.words.size(); ++i) {
        EXPECT_EQ(got[i], !twl.contains(host.words[i])) << host.words[i];
        absent += got[i];
    }
    EXPECT_GT(absent, 1000u) << "SOWPODS holds many words TWL refuses";
    EXPECT_LT(absent, host.words.size() / 2);
}
