/*
 * Exercises the reading of a word graph, which takes two steps: readGraphRecords turns quoted text
 * into 32-bit records, and wordsOfGraph walks those records into words. On refusal both give a
 * result that tests false and explain it in the error string passed in. The fixture graphs cover
 * the round trip, damaged input and the exact limits. The last test runs the import programs
 * themselves on graphs that spell too much.
 */
#include "twl_graph.h"

#include "import_budgets.h"
#include "test_files.h"
#include "tool_runner.h"
#include "twl_graph_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>

using namespace lettrino::import;

namespace {

// The view borrows the array's memory, so the array must outlive it; a temporary lasts until the
// end of the full expression that uses it.
std::string_view view(const QByteArray &bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

} // namespace

TEST(TwlGraph, ReadsTheWordsBack)
{
    const QByteArray text = graphText(fixtureGraph());
    std::string error;
    const auto records = readGraphRecords(view(text), error);
    ASSERT_TRUE(records) << error;
    EXPECT_EQ(*records, fixtureGraph());
    const auto words = wordsOfGraph(*records, error);
    ASSERT_TRUE(words) << error;
    // The order is that of the walk, edge by edge: A leads to records 2-4, giving AA, then AB and
    // ABS through records 7-8, then AS; the root's second edge gives BA.
    EXPECT_EQ(*words, (std::vector<std::string>{"AA", "AB", "ABS", "AS", "BA"}));
}

TEST(TwlGraph, RefusesDamagedGraphs)
{
    auto pastTheEnd = fixtureGraph();
    // Record 6 is the A after B. Child 40 lies outside the nine records, 0 to 8.
    pastTheEnd[6] = ('A' << 24) | 40;
    auto looping = fixtureGraph();
    // Here the edge leads back to itself, so the walk would spell BA, BAA, BAAA and so on without
    // end.
    looping[6] = ('A' << 24) | 6;
    const std::vector<std::uint32_t> records[] = {pastTheEnd, looping};
    for (const auto &graph : records) {
        std::string error;
        EXPECT_FALSE(wordsOfGraph(graph, error));
        EXPECT_FALSE(error.empty());
    }

    QByteArray damaged = graphText(fixtureGraph());
    // Swaps one character inside the first literal for another base64 letter, so the quotes and
    // the alphabet stay valid and the damage has to be noticed later, in the compressed data.
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    QByteArray odd;
    // Valid zlib data, so only the length of the result, three bytes where a record takes four,
    // can give it away.
    odd.append("\"" + qCompress(QByteArray("abc")).mid(4).toBase64() + "\"");
    const QByteArray texts[] = {
        "eJx",                                       // not quoted
        "\"eJx",                                     // unterminated
        "\"e$Jx\"",                                  // not base64
        "\"" + QByteArray("plain text").toBase64() + "\"", // not zlib
        damaged,
        odd,                                         // three bytes: no whole record
        graphText(fixtureGraph()) + ";",             // trailing code
    };
    for (const QByteArray &text : texts) {
        std::string error;
        EXPECT_FALSE(readGraphRecords(view(text), error)) << text.left(40).toStdString();
        EXPECT_FALSE(error.empty());
    }
}

TEST(TwlGraph, RefusesAGraphOfMoreRecordsThanItsIndexesReach)
{
    // Records of zeros, a few kilobytes compressed: 2^24 of them, and one more.
    const auto zeros = [](std::size_t records) {
        const QByteArray raw(qsizetype(records * 4), '\0');
        return '"' + qCompress(raw).mid(4).toBase64() + '"'; // qCompress puts a length first
    };
    // A record keeps its child in the 24 bits below the letter, so 2^24 records are as many as it
    // can point to. At 4 bytes each they make 64 MB: that size is accepted, one record more is
    // not.
    const QByteArray text = zeros((std::size_t{1} << 24) + 1);
    // Shows that the limit concerns the unpacked size, as the text itself is small.
    ASSERT_LT(text.size(), 200'000);
    std::string error;
    EXPECT_FALSE(readGraphRecords(view(text), error));
    EXPECT_NE(error.find("more than 64 MB"), std::string::npos) << error;
    const auto records = readGraphRecords(view(zeros(std::size_t{1} << 24)), error);
    ASSERT_TRUE(records) << error;
    EXPECT_EQ(records->size(), std::size_t{1} << 24);
}

TEST(TwlGraph, StopsAsSoonAsItPassesItsBudget)
{
    std::string error;
    // The fixture holds five words, so a budget of five is just enough; the first case below gives
    // it four.
    const auto five = wordsOfGraph(fixtureGraph(), error, 5);
    ASSERT_TRUE(five) << error;
    EXPECT_EQ(five->size(), 5u);

    struct Case {
        const char *name;
        std::vector<std::uint32_t> records;
        std::size_t maxWords;
        const char *message;
    };
    // In the second graph words end after one, two and three letters, 3 + 9 + 27 = 39, one over
    // the budget. The third has 2^12 = 4096 full paths and no word, so a count of words alone
    // would never stop it.
    const Case cases[] = {
        {"one word too many", fixtureGraph(), 4, "more than 4 words"},
        {"3 + 9 + 27 words", fanGraph(4, 3, true), 38, "more than 38 words"},
        {"paths without a word", fanGraph(12, 2, false), 100, "more than 4000 steps"},
    };
    for (const Case &c : cases) {
        error.clear();
        EXPECT_FALSE(wordsOfGraph(c.records, error, c.maxWords)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    const auto all = wordsOfGraph(fanGraph(4, 3, true), error, 39);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->size(), 39u);
    // The end-of-word edge comes first in its node, so A is found before AA, and the last path
    // walked gives CCC.
    EXPECT_EQ(all->front(), "A");
    EXPECT_EQ(all->back(), "CCC");
}

// Graphs of a few hundred bytes that spell millions of words, or none along
// 2^60 paths: the import stops at once with exit 2, its memory capped so
// that a run away fails here rather than taking the machine's.
TEST(TwlGraphTool, HostileGraphsStopTheImport)
{
    QTemporaryDir tmp;
    struct Case {
        const char *name;
        std::vector<std::uint32_t> records;
        const char *message;
    };
    // Six levels of 26 letters end words at lengths 1 to 5: 26 + 676 + 17,576 + 456,976 +
    // 11,881,376, about 12.4 million.
    const Case cases[] = {
        {"12 million words", fanGraph(6, 26, true), "words, far more"},
        {"no word along endless paths", fanGraph(61, 2, false), "steps"},
    };
    const QString data = tmp.filePath("data.txt");
    // The budget paired with each program only labels a failure here.
    for (const auto &[program, maxForms] : importsWithBudgets())
        for (const Case &c : cases) {
            ASSERT_TRUE(writeFile(data, graphText(c.records)));
            const auto r = runToolWithin(std::size_t{1} << 30, program,
                                         {"--set", "TWL", "--dir", tmp.filePath("out"), "--twl-graph", data});
            const std::string name = c.name + std::string(", budget ") + std::to_string(maxForms);
            EXPECT_EQ(r.exitCode, 2) << name;
            EXPECT_TRUE(r.err.contains(c.message)) << name << ": " << r.err.toStdString();
            // One newline means the refusal is told in a single line.
            EXPECT_EQ(r.err.count('\n'), 1) << name;
            // The runs share this folder name, so a folder left by one would fail the later ones
            // as well.
            EXPECT_FALSE(QDir(tmp.filePath("out")).exists()) << name;
        }
}
