/*
 * Runs SearchRun over small word lists written to disk and compares what a RecordingHost noted:
 * the accepted words, the end report and the number of pumps. Lists and query are set up before
 * execute. To act in the middle of a run, a test hangs a callback on the host; it is called from
 * inside execute and can stop the run, change the set or language, or start a second run.
 */
#include "list_fixture.h"
#include "recording_host.h"
#include "search_run.h"
#include "word_check.h"
#include "word_list.h"

#include <fstream>
#include <vector>

using namespace lettrino;

namespace {

SearchQuery query(std::string rack, int jokers, LengthMode mode, int length = 2)
{
    SearchQuery q;
    q.rack = std::move(rack);
    q.jokers = jokers;
    q.lengthMode = mode;
    q.length = length;
    return q;
}

} // namespace

class SearchRunTest : public ListFixture {
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        // The empty set goes first: the three lists after it replace their empty files, and the
        // other lengths stay present but empty, since a missing list ends a run with an error.
        writeEmptySet("ODS");
        writeList("ODS", 2, {"AS", "TE", "ZZ"});
        writeList("ODS", 3, {"TES", "SET", "SET", "ETE", "TAS"});
        writeList("ODS", 4, {"TEST", "ZEST"});
    }
    RecordingHost host;
};

TEST_F(SearchRunTest, AllVisitsEveryLengthLongestFirstAndCounts)
{
    // Three letters and a joker reach length 4 at most. ZZ would need two jokers, so it is the one
    // listed word left out.
    SearchRun run(wordLists(), query("TES", 1, LengthMode::All), host);
    run.execute();
    ASSERT_EQ(host.wordList(), (std::vector<std::string>{"TEST", "ZEST", "TES", "SET", "ETE", "TAS",
                                                          "AS", "TE"}));
    // Repeated SET on consecutive lines was reported once.
    EXPECT_TRUE(host.words[0].newGroup);
    EXPECT_FALSE(host.words[1].newGroup);
    EXPECT_TRUE(host.words[2].newGroup);
    // words[5] is TAS: fourth of its length after TES, SET and ETE, and sixth overall with the two
    // four-letter words before them.
    EXPECT_EQ(host.words[5].groupCount, 4);
    EXPECT_EQ(host.words[5].totalCount, 6);
    EXPECT_EQ(host.words[1].bestWord, "ZEST") << "ZEST (13) beats TEST (4)";
    // 10+1+1+1: the Z counts in full though a joker has to stand for it.
    EXPECT_EQ(host.words[1].score, 13);
    ASSERT_EQ(host.ends.size(), 1u);
    EXPECT_EQ(host.ends[0].reason, RunEndReason::BoundReached);
    EXPECT_EQ(host.ends[0].totalCount, 8);
    EXPECT_EQ(host.ends[0].bestWord, "ZEST");
    EXPECT_EQ(host.ends[0].bestScore, 13);
    EXPECT_EQ(host.pumps, 2 + 5 + 3 + 0) << "one pump per line read, lengths 4 down to 2";
}

TEST_F(SearchRunTest, LongestStopsAfterTheFirstLengthWithWords)
{
    SearchRun run(wordLists(), query("TESA", 0, LengthMode::Longest), host);
    run.execute();
    EXPECT_EQ(host.wordList(), (std::vector<std::string>{"TES", "SET", "TAS"}))
        << "length 4 has no match, length 3 has, length 2 is not read";
    EXPECT_EQ(host.ends.at(0).reason, RunEndReason::Done);
    EXPECT_EQ(host.ends.at(0).bestWord, "TES") << "equal scores: the first found stays";
}

TEST_F(SearchRunTest, ExactReadsOneList)
{
    SearchRun run(wordLists(), query("ZZ", 0, LengthMode::Exact, 2), host);
    run.execute();
    EXPECT_EQ(host.wordList(), std::vector<std::string>{"ZZ"});
    EXPECT_EQ(host.ends.at(0).reason, RunEndReason::Done);
    // AS, TE and ZZ are pumped once each, matching or not.
    EXPECT_EQ(host.pumps, 3);
}

TEST_F(SearchRunTest, NothingReadWhenTheFirstLengthIsOutOfBounds)
{
    struct Case {
        const char *name;
        SearchQuery q;
    };
    // The word has to be longer than the sequence: length 2 with the two letters of AB leaves no
    // room for a rack letter, so the run ends before it reads a line.
    SearchQuery seqExact = query("AB", 0, LengthMode::Exact, 2);
    seqExact.sequence = "AB";
    SearchQuery seqFromStart = seqExact;
    seqFromStart.sequenceMode = PositionMode::FromStart;
    seqFromStart.sequencePosition = 1;
    SearchQuery seqFromEnd = seqFromStart;
    seqFromEnd.sequenceMode = PositionMode::FromEnd;
    for (const Case &c : {Case{"one letter", query("A", 0, LengthMode::All)},
                          Case{"one letter, longest", query("A", 0, LengthMode::Longest)},
                          Case{"exact length equal to the sequence", seqExact},
                          Case{"exact length equal to a sequence from start 1", seqFromStart},
                          Case{"exact length equal to a sequence from end 1", seqFromEnd}}) {
        RecordingHost h;
        SearchRun run(wordLists(), c.q, h);
        run.execute();
        EXPECT_EQ(h.pumps, 0) << c.name;
        ASSERT_EQ(h.ends.size(), 1u) << c.name;
        EXPECT_EQ(h.ends[0].reason, RunEndReason::BoundReached) << c.name;
        EXPECT_EQ(h.ends[0].totalCount, 0) << c.name;
        EXPECT_EQ(h.ends[0].bestWord, "") << c.name;
        EXPECT_EQ(h.ends[0].bestScore, 0) << c.name;
    }
}

TEST_F(SearchRunTest, SequenceBoundsTheLengths)
{
    std::filesystem::remove(m_root / "Dicos/ODS/dico2.txt"); // reading it would throw
    SearchQuery q = query("TE", 2, LengthMode::All);
    q.sequence = "ES";
    SearchRun run(wordLists(), q, host);
    run.execute();
    EXPECT_EQ(host.ends.at(0).reason, RunEndReason::BoundReached);
    EXPECT_EQ(host.wordList(), (std::vector<std::string>{"TEST", "ZEST", "TES"}));
}

TEST_F(SearchRunTest, StopDuringPumpStillTestsTheLineBeingRead)
{
    SearchRun run(wordLists(), query("TES", 1, LengthMode::All), host);
    // The pump comes before the line is tested, so a stop asked for at the first pump still lets
    // TEST through.
    host.onPump = [&] {
        if (host.pumps == 1)
            run.requestStop();
    };
    run.execute();
    EXPECT_EQ(host.wordList(), std::vector<std::string>{"TEST"});
    EXPECT_EQ(host.pumps, 1) << "no further line of any length";
    EXPECT_EQ(host.ends.at(0).reason, RunEndReason::BoundReached);
}

TEST_F(SearchRunTest, StoppedRunEndsAsItsLengthModeDecides)
{
    {
        SearchRun run(wordLists(), query("TESA", 0, LengthMode::Longest), host);
        // TEST is still tested, but does not fit TESA; with no word found at any length, Longest
        // runs out of lengths instead of ending as Done.
        host.onPump = [&] { run.requestStop(); }; // before any word
        run.execute();
        EXPECT_TRUE(host.words.empty());
        EXPECT_EQ(host.ends.at(0).reason, RunEndReason::BoundReached);
    }
    // A second host, because the callback on the first still refers to the run that ended with the
    // block above.
    RecordingHost h2;
    SearchRun run2(wordLists(), query("TES", 1, LengthMode::Longest), h2);
    h2.onWord = [&](const WordAcceptedReport &) { run2.requestStop(); };
    run2.execute();
    EXPECT_EQ(h2.wordList(), std::vector<std::string>{"TEST"});
    EXPECT_EQ(h2.ends.at(0).reason, RunEndReason::Done) << "the current length had yielded words";
}

TEST_F(SearchRunTest, DictionaryAndLanguageAreReadAsTheRunGoes)
{
    writeEmptySet("SOW");
    writeList("SOW", 2, {"ZA"});
    SearchRun run(wordLists(), query("ZTES", 1, LengthMode::All), host);
    host.onWord = [&](const WordAcceptedReport &r) {
        // TEST, the first four-letter word, triggers the switch. The set code is asked for as each
        // list is opened, so the change shows from the next length on.
        if (r.length == 4) {
            host.code = "SOW";
            host.language = "anglais";
        }
    };
    run.execute();
    // The 4-letter list was already open; length 3 and 2 come from SOW.
    EXPECT_EQ(host.wordList(), (std::vector<std::string>{"TEST", "ZEST", "ZA"}));
    EXPECT_EQ(host.words[1].score, 13) << "Z is 10 in both columns";
}

TEST_F(SearchRunTest, MissingListEndsTheRunWithAnErrorAndNoEndReport)
{
    std::filesystem::remove(m_root / "Dicos/ODS/dico3.txt");
    SearchRun run(wordLists(), query("TES", 1, LengthMode::All), host);
    try {
        run.execute();
        FAIL() << "no error";
    } catch (const WordListError &e) {
        EXPECT_EQ(e.path(), m_root / "Dicos/ODS/dico3.txt");
    }
    // The four-letter words were reported before length 3 was opened, and the error leaves execute
    // without an end report, so a host has to be ready for a run with words and no end.
    EXPECT_EQ(host.wordList(), (std::vector<std::string>{"TEST", "ZEST"}));
    EXPECT_TRUE(host.ends.empty());
}

// Two installations in one process, each run reading its own lists, one run
// even started while the other is half way through a list: nothing of
// either is shared.
TEST_F(SearchRunTest, TwoInstallationsSideBySideReadTheirOwnLists)
{
    const std::filesystem::path otherRoot = m_root / "other";
    for (int n = 2; n <= 15; ++n) {
        std::filesystem::create_directories(otherRoot / "Dicos/ODS");
        std::ofstream(otherRoot / "Dicos/ODS" / ("dico" + std::to_string(n) + ".txt"), std::ios::binary)
            << (n == 3 ? "EST\r\nTES\r\n" : n == 4 ? "SETT\r\n" : "");
    }
    const WordListSource other(otherRoot);
    RecordingHost inner;
    bool started = false;
    host.onPump = [&] {
        if (started)
            return;
        // Set before the nested run starts, so that later pumps of the outer run return at once.
        // Without it, a further inner run would start on every pump and add its words to the same
        // host.
        started = true;
        SearchRun(other, query("TES", 1, LengthMode::All), inner).execute();
    };
    SearchRun(wordLists(), query("TES", 1, LengthMode::All), host).execute();
    EXPECT_EQ(host.wordList(), (std::vector<std::string>{"TEST", "ZEST", "TES", "SET", "ETE", "TAS", "AS", "TE"}));
    EXPECT_EQ(inner.wordList(), (std::vector<std::string>{"SETT", "EST", "TES"}));
    EXPECT_TRUE(checkWord(wordLists(), "ODS", "ZEST"));
    EXPECT_FALSE(checkWord(other, "ODS", "ZEST"));
    EXPECT_TRUE(checkWord(other, "ODS", "SETT"));
}
