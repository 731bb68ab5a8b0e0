// Result orders, whole and batch by batch, and the files written from them.
#include "result_export.h"
#include "result_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace lettrino;

namespace {

// A row number in these tests is an index into a vector of such entries, so a word's place in the
// vector is its place in the list's own order.
struct Word {
    std::string word;
    int score;
};

// Sorts row numbers rather than words: the rows start as 0, 1, 2 and so on, sortRows permutes them
// through the key callback, and the words are then read back in the permuted order. The list
// itself never moves.
std::vector<std::string> sortedWords(ResultOrder order, const std::vector<Word> &list)
{
    std::vector<std::uint32_t> rows(list.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<std::uint32_t>(i);
    // The callback indexes the list with the row it is given, so rows may hold only valid indexes.
    // The row is also passed on inside the key, which lets equal words with equal scores be told
    // apart by list order.
    sortRows(order, rows, [&](std::uint32_t r) { return RowKey{list[r].word, list[r].score, r}; });
    std::vector<std::string> words;
    for (std::uint32_t r : rows)
        words.push_back(list[r].word);
    return words;
}

struct OrderCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // characters GoogleTest accepts there: no spaces or dashes.
    const char *name;
    ResultOrder order;
    std::vector<Word> list; // in list order
    std::vector<std::string> shown;
};

// Failures name the row rather than dump its bytes.
void PrintTo(const OrderCase &row, std::ostream *os)
{
    *os << row.name;
}

class Orders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(Orders, ShowTheListAsExpected)
{
    const OrderCase &c = GetParam();
    EXPECT_EQ(sortedWords(c.order, c.list), c.shown);
}

// A list that is not alphabetical shows that ties go by the word, not by the
// list's order, while the list order is the list's own.
const std::vector<Word> kUnsorted = {{"TES", 3}, {"ZEST", 13}, {"SET", 3}, {"KIWI", 16}, {"AS", 2}, {"TAS", 3}};

// In kUnsorted, SET, TAS and TES all score 3 and stand in the list as TES, SET, TAS. Both score
// orders must show them as SET, TAS, TES: reversing the scores does not reverse the words of a
// tie.
INSTANTIATE_TEST_SUITE_P(
    ResultOrder, Orders,
    ::testing::Values(
        OrderCase{"ListOrderIsTheListsOwn", ResultOrder::List, kUnsorted,
                  {"TES", "ZEST", "SET", "KIWI", "AS", "TAS"}},
        OrderCase{"HighestFirstTiesAlphabetical", ResultOrder::ScoreDescending, kUnsorted,
                  {"KIWI", "ZEST", "SET", "TAS", "TES", "AS"}},
        OrderCase{"LowestFirstTiesStillAlphabetical", ResultOrder::ScoreAscending, kUnsorted,
                  {"AS", "SET", "TAS", "TES", "ZEST", "KIWI"}},
        OrderCase{"OneWord", ResultOrder::ScoreDescending, {{"ZEST", 13}}, {"ZEST"}},
        OrderCase{"NoWord", ResultOrder::ScoreAscending, {}, {}},
        OrderCase{"SameWordTwiceKeepsListOrder", ResultOrder::ScoreDescending, {{"AA", 2}, {"AA", 2}, {"ZZ", 20}},
                  {"ZZ", "AA", "AA"}}),
    [](const ::testing::TestParamInfo<OrderCase> &row) { return std::string(row.param.name); });

// The marks' order: the words the other list lacks first, each part
// alphabetical whatever the list's order, the same word twice in list order.
TEST(MarksOrder, MarkedFirstEachPartAlphabetical)
{
    struct Row {
        std::string word;
        bool absent;
    };
    // ZEST stands twice, at rows 1 and 5, both marked, so the expected rows below also show how a
    // full tie is settled.
    const std::vector<Row> list = {{"TES", false}, {"ZEST", true}, {"SET", false}, {"KIWI", true},
                                   {"AS", false},  {"ZEST", true}, {"TAS", true}};
    std::vector<std::uint32_t> rows(list.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<std::uint32_t>(i);
    // The score is 0 for every row, so only the mark, the word and the row number can decide
    // between two rows.
    const auto key = [&](std::uint32_t r) { return RowKey{list[r].word, 0, r, {}, list[r].absent}; };
    sortRows(ResultOrder::Marks, rows, key);
    // Marked rows come first: KIWI (3), TAS (6), ZEST (1), ZEST (5); then the others: AS (4), SET
    // (2), TES (0).
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{3, 6, 1, 5, 4, 2, 0}));
    // Batch by batch ends where one sort does.
    std::vector<std::uint32_t> merged;
    // Seven rows in steps of two give the batches 0-1, 2-3, 4-5 and 6; the inner bound cuts the
    // last one short.
    for (std::uint32_t r = 0; r < list.size(); r += 2) {
        // Taken before the batch is appended: the rows below this count are already in order,
        // those from it on are new.
        const std::size_t sorted = merged.size();
        for (std::uint32_t i = r; i < std::min<std::uint32_t>(r + 2, static_cast<std::uint32_t>(list.size())); ++i)
            merged.push_back(i);
        mergeNewRows(ResultOrder::Marks, merged, sorted, key);
    }
    // Must stay ahead of the next sort, which overwrites the marks' order held in rows.
    EXPECT_EQ(merged, rows);
    // The other orders do not look at the marks.
    sortRows(ResultOrder::ScoreDescending, rows, key);
    // With all scores equal this is plain alphabetical order, marked and unmarked words mixed: AS,
    // KIWI, SET, TAS, TES, ZEST, ZEST.
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{4, 3, 2, 6, 0, 1, 5}));
}

// Rows merged batch by batch, as a running search shows them, end where a
// sort of the whole list puts them, whatever the batches.
TEST(MergeNewRows, BatchByBatchEqualsOneSort)
{
    // A fixed seed, and raw engine output instead of a distribution, give the same lists on every
    // platform, so the trial number in a failure can be reproduced.
    std::mt19937 random(13);
    for (ResultOrder order : {ResultOrder::ScoreDescending, ResultOrder::ScoreAscending, ResultOrder::List}) {
        for (int trial = 0; trial < 50; ++trial) {
            std::vector<Word> list;
            // From 0 to 59 words; with 0 the merge loop never runs and two empty results are
            // compared.
            const int size = static_cast<int>(random() % 60);
            for (int i = 0; i < size; ++i) {
                std::string w(2 + random() % 3, 'A');
                for (char &ch : w)
                    ch = static_cast<char>('A' + random() % 4); // few letters: equal words and ties
                list.push_back({w, static_cast<int>(random() % 5)});
            }
            const auto key = [&](std::uint32_t r) { return RowKey{list[r].word, list[r].score, r}; };
            std::vector<std::uint32_t> rows;
            // On each pass rows holds exactly the numbers 0 to sorted - 1, in merged order, so its
            // size is also the next row number to add. A batch has at least one row, which makes
            // the loop end.
            while (rows.size() < list.size()) {
                const std::size_t sorted = rows.size();
                const std::size_t batch = std::min<std::size_t>(1 + random() % 9, list.size() - sorted);
                for (std::size_t i = 0; i < batch; ++i)
                    rows.push_back(static_cast<std::uint32_t>(sorted + i));
                mergeNewRows(order, rows, sorted, key);
            }
            std::vector<std::string> merged;
            // The row number is part of the text, as in "AB:3:7", so two equal words with equal
            // scores that swapped places would still fail the comparison.
            for (std::uint32_t r : rows)
                merged.push_back(list[r].word + ":" + std::to_string(list[r].score) + ":" + std::to_string(r));
            std::vector<std::uint32_t> all(list.size());
            for (std::size_t i = 0; i < all.size(); ++i)
                all[i] = static_cast<std::uint32_t>(i);
            // The reference does not use RowKey. Rows start in ascending order and the sort is
            // stable, so full ties keep list order, and answering false for every pair leaves the
            // list order untouched.
            std::stable_sort(all.begin(), all.end(), [&](std::uint32_t a, std::uint32_t b) {
                if (order == ResultOrder::List)
                    return false;
                if (list[a].score != list[b].score)
                    return order == ResultOrder::ScoreDescending ? list[a].score > list[b].score
                                                                 : list[a].score < list[b].score;
                return list[a].word < list[b].word;
            });
            std::vector<std::string> expected;
            for (std::uint32_t r : all)
                expected.push_back(list[r].word + ":" + std::to_string(list[r].score) + ":" + std::to_string(r));
            ASSERT_EQ(merged, expected) << "trial " << trial;
        }
    }
}

// Rows that arrived in word order tie by position: the counting sort of each
// batch then gives what a sort of the whole list gives.
TEST(MergeNewRowsByScore, BatchByBatchEqualsOneSort)
{
    std::mt19937 random(7);
    for (ResultOrder order : {ResultOrder::ScoreDescending, ResultOrder::ScoreAscending}) {
        for (int trial = 0; trial < 50; ++trial) {
            // From 0 to 79 scores, each between 2 and 41, so that longer lists are bound to hold
            // ties.
            std::vector<int> scores(random() % 80);
            for (int &score : scores)
                score = 2 + static_cast<int>(random() % 40);
            // Only a score is handed over, no word, so the row number is all that can settle a
            // tie.
            const auto scoreOf = [&](std::uint32_t r) { return scores[r]; };
            std::vector<std::uint32_t> rows;
            while (rows.size() < scores.size()) {
                const std::size_t sorted = rows.size();
                const std::size_t batch = std::min<std::size_t>(1 + random() % 12, scores.size() - sorted);
                for (std::size_t i = 0; i < batch; ++i)
                    rows.push_back(static_cast<std::uint32_t>(sorted + i));
                mergeNewRowsByScore(order, rows, sorted, scoreOf);
            }
            std::vector<std::uint32_t> all(scores.size());
            for (std::size_t i = 0; i < all.size(); ++i)
                all[i] = static_cast<std::uint32_t>(i);
            // The empty word is the same for every row, which reduces the key to score, then row
            // number.
            sortRows(order, all, [&](std::uint32_t r) { return RowKey{{}, scores[r], r}; });
            ASSERT_EQ(rows, all) << "trial " << trial;
        }
    }
}

// Two tabs given shortest first, rows in the order shown.
std::vector<ExportGroup> twoTabs()
{
    // TES stands before SET on purpose: the exports must reorder the groups but leave the rows
    // inside a group alone.
    return {{3, {{"TES", 3}, {"SET", 3}}}, {4, {{"ZEST", 13}, {"TEST", 4}}}};
}

TEST(Export, CsvLongestFirstEachGroupAsShown)
{
    EXPECT_EQ(resultsCsv(twoTabs()), "length,word,score\n4,ZEST,13\n4,TEST,4\n3,TES,3\n3,SET,3\n");
    // No groups still gives the header line.
    EXPECT_EQ(resultsCsv({}), "length,word,score\n");
}

// The fields beyond the score, each only when asked for, in one order:
// the hooks, then the support letter (empty for a bingo). The window's save
// and the finder's --csv both write them so.
TEST(Export, CsvHooksThenSupportWhenAskedFor)
{
    // TES has no front hooks, T as a back hook and no support letter. The two ZEST rows differ in
    // their support letter, and both must be written.
    const std::vector<ExportGroup> groups = {{3, {{"TES", 3, {0, letterBit('T')}}}},
                                             {4, {{"ZEST", 13, {}, 1, 'T'}, {"ZEST", 13, {}, 8, 'Z'}}}};
    struct Case {
        const char *name;
        ExportFields fields;
        std::string_view csv;
    };
    const Case cases[] = {
        {"none", {}, "length,word,score\n4,ZEST,13\n4,ZEST,13\n3,TES,3\n"},
        {"hooks", {.hooks = true}, "length,word,score,front,back\n4,ZEST,13,,\n4,ZEST,13,,\n3,TES,3,,T\n"},
        {"support", {.support = true}, "length,word,score,support\n4,ZEST,13,T\n4,ZEST,13,Z\n3,TES,3,\n"},
        {"both", {.hooks = true, .support = true},
         "length,word,score,front,back,support\n4,ZEST,13,,,T\n4,ZEST,13,,,Z\n3,TES,3,,T,\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(resultsCsv(groups, c.fields), c.csv) << c.name;
        // The general entry point must hand the fields on and give the same bytes as the direct
        // call.
        EXPECT_EQ(exportResults(ExportFormat::Csv, groups, c.fields), c.csv) << c.name;
    }
    // A bare true in place of the fields asks for the hooks alone, without the support letter.
    EXPECT_EQ(resultsCsv(groups, true), resultsCsv(groups, ExportFields{.hooks = true}));
    // The text format ignores the requested fields.
    EXPECT_EQ(exportResults(ExportFormat::Text, groups, ExportFields{.hooks = true, .support = true}),
              "ZEST 13\nZEST 13\nTES 3\n");
}

TEST(Export, CsvFieldsQuotedAndFormulaSafe)
{
    struct Case {
        const char *name;
        std::string_view text;
        std::string_view field;
    };
    // Spreadsheets may read a field starting with one of these signs as a formula, so an
    // apostrophe goes in front; only the first character counts. Quoting comes after that: ="A"
    // becomes '="A", then its quotes are doubled and the whole is wrapped, apostrophe included.
    const Case cases[] = {
        {"plain word", "ZEST", "ZEST"},
        {"empty", "", ""},
        {"comma", "A,B", "\"A,B\""},
        {"quote doubled", "A\"B", "\"A\"\"B\""},
        {"line feed", "A\nB", "\"A\nB\""},
        {"carriage return inside", "A\rB", "\"A\rB\""},
        {"formula =", "=1+1", "'=1+1"},
        {"formula +", "+A", "'+A"},
        {"formula -", "-A", "'-A"},
        {"formula @", "@SUM(A1)", "'@SUM(A1)"},
        {"formula tab", "\tA", "'\tA"},
        {"formula and comma", "=A,B", "\"'=A,B\""},
        {"formula and quote", "=\"A\"", "\"'=\"\"A\"\"\""},
        {"sign further in", "A=B-C", "A=B-C"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(csvField(c.text), c.field) << c.name;
    // The same treatment must reach a word written as part of a whole row, while the length and
    // score around it stay bare.
    const std::vector<ExportGroup> hostile = {{3, {{"=1,", 0}}}};
    EXPECT_EQ(resultsCsv(hostile), "length,word,score\n3,\"'=1,\",0\n");
}

TEST(Export, TextOneWordAndScoreALine)
{
    // Groups go longest first as in the CSV, but there is no header and the length is not written.
    EXPECT_EQ(resultsText(twoTabs()), "ZEST 13\nTEST 4\nTES 3\nSET 3\n");
    EXPECT_EQ(resultsText({}), "");
}

TEST(Export, WordLinesForTheClipboard)
{
    // Takes the rows of one list rather than groups, keeps their order and drops the scores; the
    // last line ends with a line feed too.
    const std::vector<ExportRow> rows = {{"ZEST", 13}, {"TEST", 4}};
    EXPECT_EQ(wordLines(rows), "ZEST\nTEST\n");
    EXPECT_EQ(wordLines({}), "");
}

TEST(Export, FormatFollowsTheFileName)
{
    struct Case {
        const char *name;
        ExportFormat format;
    };
    // Text needs a final ".txt" in any letter case. A name without the dot, a folder ending in
    // .txt or a further extension all fall back to CSV.
    const Case cases[] = {
        {"/home/a/results.txt", ExportFormat::Text}, {"RESULTS.TXT", ExportFormat::Text},
        {"a.Txt", ExportFormat::Text},               {"results.csv", ExportFormat::Csv},
        {"results", ExportFormat::Csv},              {"txt", ExportFormat::Csv},
        {"results.txt.csv", ExportFormat::Csv},      {"/dir.txt/results", ExportFormat::Csv},
    };
    for (const Case &c : cases)
        EXPECT_EQ(exportFormatFor(c.name), c.format) << c.name;
}

} // namespace
