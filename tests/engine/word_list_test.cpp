/*
 * Checks the path from a set code and word length to a file, the cutting of its bytes into words,
 * and the verdicts of checkWord and checkWords. Most tests write exact bytes through ListFixture,
 * open the list and read it to the end. One way of reading is the yardstick for another: a plain
 * reading for nextWordHolding, single checks for a batch. A list that is missing or cannot be read
 * must end in a WordListError, not in an empty result.
 */
#include "list_fixture.h"
#include "word_check.h"
#include "word_list.h"

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace lettrino;

namespace {
std::vector<std::string> readAll(WordList &list)
{
    std::vector<std::string> words;
    // atEnd has to be true once only line breaks are left: for a file of nothing but breaks the
    // loop must not run at all, or an empty word would be added.
    while (!list.atEnd())
        words.emplace_back(list.nextWord());
    return words;
}
} // namespace

TEST(WordListPath, DecimalLengthWithoutLeadingZero)
{
    const WordListSource lists("/opt/lettrino/");
    EXPECT_EQ(lists.path("ODS", 2).string(), "/opt/lettrino/Dicos/ODS/dico2.txt");
    EXPECT_EQ(lists.path("TWL", 9).string(), "/opt/lettrino/Dicos/TWL/dico9.txt");
    EXPECT_EQ(lists.path("SOW", 15).string(), "/opt/lettrino/Dicos/SOW/dico15.txt");
    EXPECT_EQ(shippedWordListPath("SOW", 15).string(), "Dicos/SOW/dico15.txt");
}

TEST(WordListPath, ASetOfItsOwnFolderLeavesTheOthersAlone)
{
    WordListSource lists("/usr/share/lettrino");
    // The folder given holds the dico files itself; Dicos/TWL is not added to it.
    lists.setSetFolder("TWL", "/home/player/.local/share/lettrino/Dicos/TWL");
    lists.setSetFolder("XYZ", "/elsewhere"); // no such set: nothing changes
    EXPECT_EQ(lists.path("TWL", 9).string(), "/home/player/.local/share/lettrino/Dicos/TWL/dico9.txt");
    EXPECT_EQ(lists.path("ODS", 9).string(), "/usr/share/lettrino/Dicos/ODS/dico9.txt");
    EXPECT_EQ(lists.path("SOW", 9).string(), "/usr/share/lettrino/Dicos/SOW/dico9.txt");
    // Another source is not touched by this one's folders.
    EXPECT_EQ(WordListSource("/usr/share/lettrino").path("TWL", 9).string(), "/usr/share/lettrino/Dicos/TWL/dico9.txt");
    // An empty folder takes the override away, and the set is found under the root again.
    lists.setSetFolder("TWL", {});
    EXPECT_EQ(lists.path("TWL", 9).string(), "/usr/share/lettrino/Dicos/TWL/dico9.txt");
}

class WordListRead : public ListFixture {};

TEST_F(WordListRead, LineEndsAndEmptyLines)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<std::string> words;
    };
    // A line ends at an LF, and a CR just before that LF goes with it. A CR that ends the file is
    // dropped too; anywhere else it is part of the word, so "AB\rCD" is one word of five bytes.
    const std::vector<Case> cases = {
        {"crlf", "AB\r\nCD\r\n", {"AB", "CD"}},
        {"lone lf", "AB\nCD\n", {"AB", "CD"}},
        {"mixed", "AB\r\nCD\nEF\r\n", {"AB", "CD", "EF"}},
        {"last line without break", "AB\r\nCD", {"AB", "CD"}},
        {"last line ending in lone CR", "AB\r\nCD\r", {"AB", "CD"}},
        {"lone CR after the last break", "AB\r\n\r", {"AB"}},
        {"nothing but a lone CR", "\r", {}},
        {"a CR inside a line belongs to it", "AB\rCD\r\n", {"AB\rCD"}},
        {"a CR starting a line belongs to it", "AB\n\rCD\n", {"AB", "\rCD"}},
        {"empty file", "", {}},
        {"only breaks", "\r\n\n\r\n", {}},
        {"empty lines skipped", "\r\nAB\r\n\r\n\nCD\r\n\r\n", {"AB", "CD"}},
        {"repeat kept by the reader", "AB\r\nAB\r\n", {"AB", "AB"}},
    };
    for (const auto &c : cases) {
        writeRaw("ODS", 2, c.bytes);
        WordList list = wordLists().open("ODS", 2);
        EXPECT_EQ(readAll(list), c.words) << c.name;
        EXPECT_TRUE(list.nextWord().empty()) << c.name;
    }
}

TEST_F(WordListRead, LinesLongerThanTheBufferAndManyRefills)
{
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 30000; ++i) {
        // Lengths cycle through 1 to 15 and letters through A to Z, so a piece lost or doubled at
        // a refill shows: i = 16 gives QQ. The lines come to 240000 letters and 45000 bytes of
        // breaks.
        expected.push_back(std::string(1 + i % 15, static_cast<char>('A' + i % 26)));
        bytes += expected.back() + (i % 2 ? "\r\n" : "\n");
    }
    expected.push_back(std::string(200000, 'Z')); // longer than any buffer
    bytes += expected.back();
    writeRaw("SOW", 7, bytes);
    WordList list = wordLists().open("SOW", 7);
    EXPECT_EQ(readAll(list), expected);
}

// The reader that passes over the lines lacking two letters gives the
// words of a plain reading that hold them, in either case, in order: over
// odd line ends, pairs split by a break, a pair at the very end, and a long
// seeded list that crosses many sixteen-byte loads.
TEST_F(WordListRead, WordsHoldingTwoLettersAreThoseOfAPlainReading)
{
    // gap is the distance between the two letters, not the number of letters between them: E, S, 2
    // matches EXS. With S, S, 0 both fall on the same letter, so a word with one S matches; Z, Z,
    // 14 needs a word of at least fifteen letters.
    struct Pair {
        char first, second;
        std::size_t gap;
    };
    const std::vector<Pair> pairs = {{'E', 'S', 2}, {'A', 'B', 1}, {'S', 'S', 0}, {'C', 'D', 1}, {'Z', 'Z', 14}};
    const auto holds = [](const std::string &word, const Pair &p) {
        // Clears the bit by which ASCII small letters differ from capitals: e, 0x65, becomes E,
        // 0x45.
        const auto fold = [](char c) { return static_cast<char>(c & ~0x20); };
        // i + gap is compared with the size, since size minus gap would wrap round to a huge
        // unsigned number for a word shorter than the gap.
        for (std::size_t i = 0; i + p.gap < word.size(); ++i)
            if (fold(word[i]) == p.first && fold(word[i + p.gap]) == p.second)
                return true;
        return false;
    };
    // In "XE\nSX" the E and the S are two bytes apart, but the break puts them in different words,
    // so the pair must not match; in "E\rS" the CR belongs to the word, and it must.
    std::vector<std::string> texts = {
        "AB\r\nCD\r\n", "AB\rCD\r\n", "AB\n\rCD\n", "\r\nAB\r\n\r\n\nCD\r\n\r\n", "A\nB\nC\r\nD\n",
        "XE\nSX\nEXS\n", "ab\nEsS\neXs\ncd", "EXS", "E\rS\r\n", "\r", "", "ZZZZZZZZZZZZZZZ",
        "ZZZZZZZZZZZZZZ\nZ",
    };
    std::mt19937 random(34);
    std::string big;
    for (int i = 0; i < 5000; ++i) {
        const std::size_t length = 1 + random() % 15;
        for (std::size_t k = 0; k < length; ++k)
            big += static_cast<char>((random() % 3 == 0 ? 'a' : 'A') + random() % 26);
        big += random() % 4 == 0 ? "\r\n" : "\n";
    }
    texts.push_back(big);
    for (const std::string &text : texts) {
        writeRaw("ODS", 2, text);
        WordList plain = wordLists().open("ODS", 2);
        const std::vector<std::string> all = readAll(plain);
        for (const Pair &p : pairs) {
            std::vector<std::string> expected;
            for (const std::string &word : all)
                if (holds(word, p))
                    expected.push_back(word);
            WordList list = wordLists().open("ODS", 2);
            std::vector<std::string> got;
            // atEnd can still be false when no later word holds the pair; nextWordHolding then
            // gives an empty word, which is not stored.
            while (!list.atEnd())
                if (const std::string_view word = list.nextWordHolding(p.first, p.second, p.gap); !word.empty())
                    got.emplace_back(word);
            EXPECT_EQ(got, expected) << p.first << p.second << p.gap << " in " << text.substr(0, 40);
        }
    }
}

// A CR, alone or followed by its LF, falling on either side of a 64 KiB
// boundary, where a reader working in chunks would split it.
TEST_F(WordListRead, BreaksAtReadBoundaries)
{
    // The CR sits at offset before. At 65535 it is the last byte of the first 64 KiB and its LF
    // the first of the next; at 65534 the pair just fits; at 65536 it starts the second block.
    for (std::size_t before = 65534; before <= 65537; ++before) {
        const std::string first(before, 'A');
        writeRaw("ODS", 5, first + "\r\nBC\r\n\r");
        WordList split = wordLists().open("ODS", 5);
        EXPECT_EQ(readAll(split), (std::vector<std::string>{first, "BC"})) << before;

        writeRaw("ODS", 5, first + "\r");
        WordList lone = wordLists().open("ODS", 5);
        EXPECT_EQ(readAll(lone), std::vector<std::string>{first}) << before;
    }
}

TEST_F(WordListRead, MissingListRaisesErrorNamingTheFile)
{
    try {
        wordLists().open("TWL", 4);
        FAIL() << "no error";
    } catch (const WordListError &e) {
        EXPECT_EQ(e.path(), m_root / "Dicos/TWL/dico4.txt");
        EXPECT_NE(std::string(e.what()).find((m_root / "Dicos/TWL/dico4.txt").string()), std::string::npos);
    }
}

TEST_F(WordListRead, UnreadableListRaisesError)
{
    std::filesystem::create_directories(m_root / "Dicos/ODS/dico3.txt"); // a directory: opens, cannot be read
    EXPECT_THROW(
        {
            WordList list = wordLists().open("ODS", 3);
            list.atEnd();
        },
        WordListError);
}

TEST_F(WordListRead, PipesDevicesAndHugeFilesAreRefusedAtOnce)
{
    const std::filesystem::path ods = m_root / "Dicos/ODS";
    std::filesystem::create_directories(ods);
    // Opening a FIFO that nobody writes to would block, and /dev/zero has no end, so both have to
    // be refused by their file type before any reading.
    ASSERT_EQ(::mkfifo((ods / "dico2.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", ods / "dico3.txt");
    // Sparse: 17 MB of size and no data.
    std::ofstream(ods / "dico4.txt").close();
    std::filesystem::resize_file(ods / "dico4.txt", kMaxWordListBytes + 1);
    struct Case {
        int length;
        const char *reason;
    };
    for (const Case c : {Case{2, "not a regular file"}, Case{3, "not a regular file"}, Case{4, "larger than 16 MB"}}) {
        const auto start = std::chrono::steady_clock::now();
        try {
            wordLists().open("ODS", c.length);
            ADD_FAILURE() << "no error for length " << c.length;
        } catch (const WordListError &e) {
            EXPECT_EQ(e.reason(), c.reason);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.length;
    }
}

class WordCheck : public ListFixture {};

TEST_F(WordCheck, Verdicts)
{
    writeList("ODS", 4, {"ELLE", "KIWI", "KIWI"});
    writeList("ODS", 5, {"ABCDE"});
    writeList("SOW", 4, {"QUIZ"});
    writeRaw("TWL", 3, "CAT\r\nDOG"); // last line without a break

    EXPECT_TRUE(checkWord(wordLists(), "ODS", "KIWI"));
    EXPECT_FALSE(checkWord(wordLists(), "ODS", "QUIZ"));
    EXPECT_TRUE(checkWord(wordLists(), "SOW", "QUIZ")) << "the same word, another set";
    EXPECT_TRUE(checkWord(wordLists(), "TWL", "DOG"));
    EXPECT_FALSE(checkWord(wordLists(), "ODS", "kiwi")) << "comparison is byte for byte";
    EXPECT_FALSE(checkWord(wordLists(), "ODS", "ABCD")) << "a word filed under another length is not found";
    EXPECT_FALSE(checkWord(wordLists(), "ODS", "A")) << "no list is read below two letters";
    EXPECT_FALSE(checkWord(wordLists(), "ODS", "ABCDEFGHIJKLMNOP")) << "nor above fifteen";
    // Seven letters is a valid length, so its missing list raises an error; for 1 and 16 letters,
    // whose lists are missing too, the answer is just false.
    EXPECT_THROW(checkWord(wordLists(), "ODS", "ABCDEFG"), WordListError);
}

// Many words at once, each list read once: the same verdicts as one word at
// a time, in the words' order, duplicates and words of no list included.
TEST_F(WordCheck, ABatchGivesTheVerdictsOfSingleChecks)
{
    std::mt19937 rng(20261218);
    const auto word = [&rng](std::size_t n) {
        std::string w;
        // With three letters there are 9 two-letter words for 12 lines, so some lines must repeat;
        // of the 729 six-letter words the 12 lines leave out nearly all. Both verdicts thus turn
        // up.
        for (std::size_t i = 0; i < n; ++i)
            w += static_cast<char>('A' + rng() % 3);
        return w;
    };
    writeEmptySet("ODS");
    for (int n = 2; n <= 6; ++n) {
        std::string bytes;
        for (int i = 0; i < 12; ++i)
            bytes += word(static_cast<std::size_t>(n)) + "\r\n";
        writeRaw("ODS", n, bytes);
    }
    WordBatch batch;
    // Too short, too long, in small letters and empty: each must give false and still keep its
    // place in the verdicts.
    std::vector<std::string> words = {"A", "ABCDEFGHIJKLMNOP", "abc", ""};
    for (int i = 0; i < 400; ++i)
        words.push_back(word(2 + rng() % 5));
    for (const std::string &w : words)
        batch.append(w);
    const std::vector<bool> verdicts = checkWords(wordLists(), "ODS", batch);
    ASSERT_EQ(verdicts.size(), words.size());
    int accepted = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(batch.at(i), words[i]);
        EXPECT_EQ(verdicts[i], checkWord(wordLists(), "ODS", words[i])) << words[i];
        accepted += verdicts[i];
    }
    EXPECT_GT(accepted, 20) << "the random words must find some";
    EXPECT_LT(accepted, 380) << "and miss some";

    WordBatch missing;
    missing.append("ABCDEFG");
    std::filesystem::remove(m_root / "Dicos/ODS/dico7.txt");
    EXPECT_THROW(checkWords(wordLists(), "ODS", missing), WordListError);
    // The seven-letter list is still missing here: an empty batch needs no list and raises
    // nothing.
    EXPECT_TRUE(checkWords(wordLists(), "ODS", WordBatch{}).empty());
}
