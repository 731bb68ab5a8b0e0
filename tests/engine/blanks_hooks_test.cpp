/*
 * Checks two things a search tells about each accepted word: which of its letters are blanks, and
 * which letters can go before or after it to make a word one letter longer (its hooks). Blank
 * tests pass a query to a WordMatcher and compare its bit mask, turned into 1-based places, with a
 * literal reference walk. Hook tests write small word lists, run SearchRun into a RecordingHost
 * and compare each report with a brute-force lookup in the list one letter longer. A second run
 * without hooks supplies the words and order to expect. HookSet and the word keys are also tested
 * directly, without a run.
 */
#include "hooks.h"
#include "list_fixture.h"
#include "recording_host.h"
#include "search_query.h"
#include "search_run.h"
#include "word_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace lettrino;

namespace {

// Blanks written literally: the places of imposed letters and of the
// sequence fixed from the start or the end take their pool letter first;
// then the word is walked from its first letter with the rest of the pool,
// taking the first equal letter; what finds none is a blank. 1-based.
std::vector<int> referenceBlanks(const SearchQuery &q, const std::string &word)
{
    // The pool is the rack plus the letters the rules impose. With an empty rack, two jokers and S
    // fixed at the end, the S of TAS is paid from the pool, so only T and A are blanks.
    std::string pool = LetterPool(q);
    const long L = static_cast<long>(word.size());
    std::vector<bool> held(word.size(), false);
    const auto fix = [&](const std::string &text, PositionMode mode, int p) {
        // A letter allowed anywhere holds no place; it stays in the pool for the walk below to
        // hand out.
        if (text.empty() || mode == PositionMode::Anywhere)
            return;
        const long s = static_cast<long>(text.size());
        // Turns a 1-based place into a 0-based start; from the end, p counts the places from the
        // word's last letter to the text's last letter. AB from the end at 1 in BAB gives 3 - 2 -
        // 1 + 1 = 1, so AB holds places 2 and 3.
        const long start = mode == PositionMode::FromStart ? p - 1 : L - s - p + 1;
        // The range is tested first, since a negative start cast to size_t would make compare()
        // throw. A text that is not at its place holds nothing.
        if (start < 0 || start + s > L || word.compare(static_cast<std::size_t>(start), text.size(), text) != 0)
            return;
        for (long i = start; i < start + s; ++i) {
            const auto at = pool.find(word[static_cast<std::size_t>(i)]);
            // A place already held takes no second letter from the pool. With A imposed twice on
            // place 1, AA uses one A there and leaves the other for place 2, so there is no blank.
            if (held[static_cast<std::size_t>(i)] || at == std::string::npos)
                continue;
            pool.erase(at, 1);
            held[static_cast<std::size_t>(i)] = true;
        }
    };
    // Fixed places are settled before the walk, or an earlier equal letter would use up theirs:
    // with rack A and S fixed at 3, the first S of SAS must be the blank, not the last.
    fix(q.letter1, q.letter1Mode, q.letter1Position);
    fix(q.letter2, q.letter2Mode, q.letter2Position);
    fix(q.sequence, q.sequenceMode, q.sequencePosition);
    std::vector<int> blanks;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (held[i])
            continue;
        // A character outside A-Z is never looked up in the pool, so it always counts as a blank.
        // The others take one copy each, from left to right, so when a letter runs short its last
        // occurrences are the blanks.
        const auto at = word[i] >= 'A' && word[i] <= 'Z' ? pool.find(word[i]) : std::string::npos;
        if (at == std::string::npos)
            blanks.push_back(static_cast<int>(i) + 1);
        else
            pool.erase(at, 1);
    }
    return blanks;
}

// Bit i of the mask stands for place i + 1, so 0b1001 gives {1, 4}. Going up through the bits
// leaves the places sorted, as referenceBlanks gives them, and the two can be compared directly.
std::vector<int> places(std::uint64_t mask)
{
    std::vector<int> out;
    for (int i = 0; i < 64; ++i)
        if (mask & (std::uint64_t{1} << i))
            out.push_back(i + 1);
    return out;
}

// Leaves every other field of the query at its default; tests set the length mode or the placed
// letters afterwards.
SearchQuery query(std::string rack, int jokers)
{
    SearchQuery q;
    q.rack = std::move(rack);
    q.jokers = jokers;
    return q;
}

// Sets either the first imposed letter or the sequence, as the last argument says. It takes the
// query by value and returns it, so calls can be chained on a copy.
SearchQuery placed(SearchQuery q, std::string letter, PositionMode mode, int position, bool sequence = false)
{
    (sequence ? q.sequence : q.letter1) = std::move(letter);
    (sequence ? q.sequenceMode : q.letter1Mode) = mode;
    (sequence ? q.sequencePosition : q.letter1Position) = position;
    return q;
}

} // namespace

// Each expected answer is written by hand and put to both the matcher and referenceBlanks, so the
// reference is itself checked before the random test relies on it.
TEST(BlankPositions, FollowTheCountsWalk)
{
    using PM = PositionMode;
    struct Case {
        const char *name;
        SearchQuery q;
        const char *word;
        std::vector<int> blanks;
    };
    // Two rules that impose the same letter on the same place: the pool gets two A's but place 1
    // may use only one. placed() fills only the first letter, so the second is set here.
    SearchQuery twoA = placed(query("", 1), "A", PM::FromStart, 1);
    twoA.letter2 = "A";
    twoA.letter2Mode = PM::FromStart;
    twoA.letter2Position = 1;
    const std::vector<Case> cases = {
        {"the X of EXTRAIS", query("AEIRST", 1), "EXTRAIS", {2}},
        {"no blank when the rack suffices", query("AEIRST", 1), "TRIASE", {}},
        {"the second B of ABBA, the walk takes the first", query("AAB", 1), "ABBA", {3}},
        {"the last E of ELLE", query("LLE", 1), "ELLE", {4}},
        {"two E short: the last two", query("EE", 2), "EEEE", {3, 4}},
        {"two blanks apart", query("AE", 2), "ZEAK", {1, 4}},
        {"a letter the pool lacks, repeated", query("TT", 2), "ZTZ", {1, 3}},
        {"a letter from the start holds its place", placed(query("A", 1), "S", PM::FromStart, 3), "SAS", {1}},
        {"a letter from the end is the board's", placed(query("", 2), "S", PM::FromEnd, 1), "TAS", {1, 2}},
        {"anywhere: the walk decides", placed(query("A", 1), "S", PM::Anywhere, 1), "SAS", {3}},
        {"a sequence from the start holds its places", placed(query("", 1), "AB", PM::FromStart, 2, true), "BAB", {1}},
        {"a sequence from the end holds its places", placed(query("", 1), "AB", PM::FromEnd, 1, true), "BAB", {1}},
        {"two rules on one place take one letter", twoA, "AA", {}},
    };
    for (const auto &c : cases) {
        const WordMatcher matcher(c.q);
        // Blank places are asked only for a word the query accepts. An ASSERT stops here, because
        // the comparisons below would mean nothing for a refused word.
        ASSERT_TRUE(matcher.matches(c.word)) << c.name;
        EXPECT_EQ(places(matcher.blankPositions(c.word)), c.blanks) << c.name;
        EXPECT_EQ(referenceBlanks(c.q, c.word), c.blanks) << "reference: " << c.name;
    }
}

// On every accepted word: as many blanks as the count leaves to jokers, at
// the places the literal walk gives.
TEST(BlankPositions, AgreeWithTheLiteralWalkOnRandomInputs)
{
    // The seed is fixed so that a failing round can be run again.
    std::mt19937 rng(2026);
    const std::string alphabet = "AAEEELLRSSTZ"; // repeats, so that the walk's choices matter
    const auto pick = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    const PositionMode modes[] = {PositionMode::Anywhere, PositionMode::FromStart, PositionMode::FromEnd};
    int accepted = 0;
    for (int round = 0; round < 40000; ++round) {
        // The rack has 0 to 5 letters and there are 0 to 2 jokers. The imposed letter and the
        // sequence each come in about half of the rounds, so every combination of the two turns
        // up.
        SearchQuery q = query(pick(static_cast<int>(rng() % 6)), static_cast<int>(rng() % 3));
        if (rng() % 2)
            q = placed(q, pick(1), modes[rng() % 3], 1 + static_cast<int>(rng() % 4));
        if (rng() % 2)
            q = placed(q, pick(1 + static_cast<int>(rng() % 2)), modes[rng() % 3], 1 + static_cast<int>(rng() % 3), true);
        // Words have 2 to 6 letters of the same small alphabet, which keeps the share of accepted
        // words high enough for the count checked at the end.
        const std::string word = pick(2 + static_cast<int>(rng() % 5));
        const WordMatcher matcher(q);
        if (!matcher.matches(word))
            continue;
        ++accepted;
        const std::vector<int> got = places(matcher.blankPositions(word));
        ASSERT_EQ(got, referenceBlanks(q, word)) << q.rack << " +" << q.jokers << " " << q.letter1 << " "
                                                 << q.sequence << ": " << word;
        // A word may have fewer blanks than the query has jokers, but never more.
        ASSERT_LE(static_cast<int>(got.size()), q.jokers) << word;
    }
    // Refused words are skipped in silence, so without this floor a matcher that refused nearly
    // everything would pass.
    EXPECT_GT(accepted, 1000) << "too few accepted words to tell anything";
}

TEST(BlankPositions, ScoreWithBlanksAtZero)
{
    EXPECT_EQ(wordScore("EXTRAIS", "francais"), 16);
    // Bit 1 is the second letter, the X. It is worth 10 in French, so 16 falls to 6; the other six
    // letters are worth 1 each, which is why the English score with X as a blank is 6 too.
    EXPECT_EQ(wordScoreBlanksZero("EXTRAIS", "francais", 0b10), 6);
    EXPECT_EQ(wordScoreBlanksZero("EXTRAIS", "anglais", 0b10), 6);
    // Places 1 and 4 are blanks, the J and the last Z: 8 + 1 + 10 + 10 = 29 becomes 0 + 1 + 10 + 0
    // = 11. The mask picks places, not letters, so the other Z keeps its value.
    EXPECT_EQ(wordScoreBlanksZero("JAZZ", "anglais", 0b1001), 11);
    EXPECT_EQ(wordScoreBlanksZero("JAZZ", "anglais", 0), 29);
}

// Letter sets are compared as their texts would be: the first differing letter decides, and a set
// that is the beginning of another comes first.
TEST(Hooks, LetterSetsReadAlphabetically)
{
    EXPECT_EQ(letterSetText(letterBit('P') | letterBit('F')), "FP");
    EXPECT_EQ(letterSetText(0), "");
    struct Case {
        const char *a, *b;
    }; // a before b
    // ABZ comes before AC, though it has more letters and a later last one, because B against C
    // decides. Each pair is tried both ways round.
    for (const Case c : {Case{"", "A"}, Case{"A", "AB"}, Case{"AB", "B"}, Case{"FP", "S"}, Case{"ABZ", "AC"}}) {
        LetterSet a = 0, b = 0;
        for (const char *p = c.a; *p; ++p)
            a |= letterBit(*p);
        for (const char *p = c.b; *p; ++p)
            b |= letterBit(*p);
        EXPECT_TRUE(letterSetBefore(a, b)) << c.a << " < " << c.b;
        EXPECT_FALSE(letterSetBefore(b, a)) << c.b << " !< " << c.a;
    }
    // A set is not before itself: the order has to be strict to serve for sorting.
    EXPECT_FALSE(letterSetBefore(letterBit('A'), letterBit('A')));
}

// Gives each test a small ODS whose hooks can be worked out by hand, the same words in memory, and
// the brute force the results are held against.
class HooksTest : public ListFixture {
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        writeEmptySet("ODS");
        // These lists and m_lists below must hold the same words, since the files are what the
        // code reads and m_lists is what the expected hooks come from. Change both together.
        writeList("ODS", 2, {"AI", "IS", "RE", "ES", "TA"});
        writeList("ODS", 3, {"AIR", "AIS", "ARE", "ERE", "ERS", "RES", "SIR", "TAS", "TAR", "TRI"});
        writeList("ODS", 4, {"AIRE", "AIRS", "FAIR", "FERS", "PAIR", "RARE", "SERA", "TARS", "TRIS"});
        writeList("ODS", 5, {"AIRES", "FAIRE", "PAIRE", "SERAI", "TARSE"});
    }

    // Brute force: every letter before and after the word, looked up in the
    // list one longer.
    std::map<std::string, Hooks> bruteForce(const std::vector<std::string> &longer,
                                            const std::vector<std::string> &words)
    {
        const std::set<std::string> list(longer.begin(), longer.end());
        std::map<std::string, Hooks> out;
        // Each word asked gets an entry, with empty sets when it has no hook, so callers can use
        // at(). The map keeps one entry for a word asked twice.
        for (const std::string &w : words) {
            Hooks h;
            for (char c = 'A'; c <= 'Z'; ++c) {
                if (list.count(std::string(1, c) + w))
                    h.front |= letterBit(c);
                if (list.count(w + c))
                    h.back |= letterBit(c);
            }
            out[w] = h;
        }
        return out;
    }
    // The empty list of length 6 is needed: the hooks of five-letter words are looked up with at(n
    // + 1), which would throw without it.
    const std::map<int, std::vector<std::string>> m_lists = {
        {2, {"AI", "IS", "RE", "ES", "TA"}},
        {3, {"AIR", "AIS", "ARE", "ERE", "ERS", "RES", "SIR", "TAS", "TAR", "TRI"}},
        {4, {"AIRE", "AIRS", "FAIR", "FERS", "PAIR", "RARE", "SERA", "TARS", "TRIS"}},
        {5, {"AIRES", "FAIRE", "PAIRE", "SERAI", "TARSE"}},
        {6, {}},
    };
};

TEST_F(HooksTest, FoundAfterwardsAgreeWithBruteForce)
{
    for (int n = 2; n <= 5; ++n) {
        const std::vector<std::string> &words = m_lists.at(n);
        // The views point into m_lists, which outlives them. findHooks answers in the order of the
        // views, so results are matched to words by index.
        const std::vector<std::string_view> views(words.begin(), words.end());
        const std::vector<Hooks> got = findHooks(wordLists(), "ODS", n, views);
        const auto expected = bruteForce(m_lists.at(n + 1), words);
        ASSERT_EQ(got.size(), words.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(letterSetText(got[i].front), letterSetText(expected.at(words[i]).front)) << words[i];
            EXPECT_EQ(letterSetText(got[i].back), letterSetText(expected.at(words[i]).back)) << words[i];
        }
    }
    const std::vector<std::string_view> aire{"AIRE"};
    // A known answer besides the brute force: FAIRE and PAIRE give the front hooks F and P, AIRES
    // the back hook S.
    EXPECT_EQ(letterSetText(findHooks(wordLists(), "ODS", 4, aire).at(0).front), "FP");
    EXPECT_EQ(letterSetText(findHooks(wordLists(), "ODS", 4, aire).at(0).back), "S");
}

// A run with hooks reports, for each word, what the brute force finds, in
// every length mode (the first length's hooks come from a list the search
// itself does not read).
TEST_F(HooksTest, ARunReportsTheHooksOfEachWord)
{
    struct Case {
        const char *name;
        SearchQuery q;
    };
    SearchQuery exact = query("AIRSTE", 0);
    exact.lengthMode = LengthMode::Exact;
    exact.length = 3;
    SearchQuery all = query("AIRS", 1);
    all.lengthMode = LengthMode::All;
    // The length mode is left at its default here; this is the case the list below calls longest.
    SearchQuery longest = query("AIRE", 0);
    for (const Case &c : {Case{"exact 3", exact}, Case{"all", all}, Case{"longest", longest}}) {
        RecordingHost host;
        std::vector<std::pair<std::string, Hooks>> reported;
        // Keeps the hooks as they stand at the moment of the report, which is when they must
        // already be complete.
        host.onWord = [&](const WordAcceptedReport &r) { reported.emplace_back(std::string(r.word), r.hooks); };
        SearchRun run(wordLists(), c.q, host, RunOptions{true});
        run.execute();
        ASSERT_FALSE(reported.empty()) << c.name;
        for (const auto &[word, hooks] : reported) {
            const int n = static_cast<int>(word.size());
            const Hooks expected = bruteForce(m_lists.at(n + 1), {word}).at(word);
            EXPECT_EQ(letterSetText(hooks.front), letterSetText(expected.front)) << c.name << " " << word;
            EXPECT_EQ(letterSetText(hooks.back), letterSetText(expected.back)) << c.name << " " << word;
        }
        // The words, their order and what each report says come out as
        // without hooks, though they are reported once their list is read.
        RecordingHost plain;
        SearchRun without(wordLists(), c.q, plain);
        without.execute();
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(host.words.size(), plain.words.size()) << c.name;
        for (std::size_t i = 0; i < plain.words.size(); ++i) {
            const Accepted &a = host.words[i], &b = plain.words[i];
            // Hooks are left out of the comparison, as the plain run does not ask for them. The
            // running counts and best word are in it, so a report made late must still carry the
            // values of its own place in the order.
            EXPECT_EQ(std::tie(a.word, a.score, a.length, a.newGroup, a.groupCount, a.totalCount, a.bestWord, a.bestScore,
                               a.scoreBlanksZero, a.blanks),
                      std::tie(b.word, b.score, b.length, b.newGroup, b.groupCount, b.totalCount, b.bestWord, b.bestScore,
                               b.scoreBlanksZero, b.blanks))
                << c.name << " " << i;
        }
        // For "exact 3" the longer list is that of length 4, with nine words, so the run with
        // hooks pumps nine times more than the plain one.
        EXPECT_EQ(host.pumps, plain.pumps + static_cast<int>(m_lists.at(host.words.front().length + 1).size()))
            << c.name << ": the first length's longer list is read too, a pump a line";
    }
}

// Lists out of order, with a word on two lines apart, and a stop in the
// middle of a list: each word reported has its hooks all the same, the
// first length's longer list being read to its end.
TEST_F(HooksTest, ARunOverListsOutOfOrderOrStoppedKeepsTheHooksExact)
{
    // Hooks sit late in the longer lists on purpose. STAR, the eighth line of length 4, gives TAR
    // its front S, and HAIR, the seventh, gives AIR its H; a reader that stopped early or relied
    // on the order would miss them. AIR is on two lines with ERS between them.
    const std::map<int, std::vector<std::string>> lists = {
        {2, {"TA", "AI", "RE"}},
        {3, {"TAR", "AIR", "ERS", "AIR", "RES", "ARE", "TAS"}},
        {4, {"TARS", "FAIR", "AIRS", "PAIR", "AIRE", "RARE", "HAIR", "STAR", "RATS"}},
        {5, {"STARE", "FAIRE", "AIRES", "TARSE"}},
    };
    writeEmptySet("SOW");
    for (const auto &[n, words] : lists) {
        // The bytes are built here and written raw, so that the lines stay in the order given,
        // repeats included.
        std::string bytes;
        for (const std::string &w : words)
            bytes += w + "\n";
        writeRaw("SOW", n, bytes);
    }
    struct Case {
        const char *name;
        LengthMode mode;
        int stopAtPump; // 0: never
    };
    for (const Case &c : {Case{"all", LengthMode::All, 0}, Case{"exact, stopped", LengthMode::Exact, 3},
                          Case{"all, stopped in the second length read", LengthMode::All, 6}}) {
        SearchQuery q = query("AIRST", 1);
        q.lengthMode = c.mode;
        q.length = 3;
        // The words a run reports, with or without hooks.
        const auto runOnce = [&](RecordingHost &recorder, bool hooks) {
            recorder.code = "SOW";
            recorder.language = "anglais";
            // The pump callback has to name the run before it exists, since the run is built on
            // the recorder. The optional gives it something to refer to; emplace() fills it before
            // execute() makes the first pump.
            std::optional<SearchRun> run;
            recorder.onPump = [&] {
                if (recorder.pumps == c.stopAtPump)
                    run->requestStop();
            };
            // Both recorders go through the same steps and stop at the same pump count, so their
            // word lists can be compared even when the run is cut short.
            run.emplace(wordLists(), q, recorder, RunOptions{hooks});
            run->execute();
        };
        RecordingHost host, plain;
        runOnce(host, true);
        runOnce(plain, false);
        ASSERT_FALSE(host.words.empty()) << c.name;
        EXPECT_EQ(host.wordList(), plain.wordList()) << c.name;
        for (const Accepted &a : host.words) {
            // There is no list of length 6 here, so a five-letter word is compared with an empty
            // list and must come out without hooks.
            const auto longer = lists.find(a.length + 1);
            const Hooks expected = bruteForce(longer == lists.end() ? std::vector<std::string>{} : longer->second,
                                              {a.word})
                                       .at(a.word);
            EXPECT_EQ(letterSetText(a.hooks.front), letterSetText(expected.front)) << c.name << " " << a.word;
            EXPECT_EQ(letterSetText(a.hooks.back), letterSetText(expected.back)) << c.name << " " << a.word;
        }
    }
}

// The status line's best word follows the score shown: FAIR is worth most
// at face value, but its F is a blank.
TEST_F(HooksTest, ARunKeepsTheBestWordOfEachScore)
{
    RecordingHost host;
    std::vector<std::vector<int>> blanks;
    host.onWord = [&](const WordAcceptedReport &r) { blanks.push_back(places(r.blanks)); };
    SearchQuery q = query("AIRE", 1);
    q.lengthMode = LengthMode::Exact;
    q.length = 4;
    SearchRun run(wordLists(), q, host);
    run.execute();
    ASSERT_EQ(host.wordList(), (std::vector<std::string>{"AIRE", "AIRS", "FAIR", "PAIR", "RARE", "SERA"}));
    // Worked from the rack AIRE: in RARE the first R takes the only one, so the second, at place
    // 3, is the blank; AIRE needs none. The order is that of the words above.
    EXPECT_EQ(blanks, (std::vector<std::vector<int>>{{}, {4}, {1}, {1}, {3}, {1}}));
    const RunEndedReport &end = host.ends.at(0);
    // At face value FAIR is worth 4 + 1 + 1 + 1 = 7. With its F at zero it falls to 3, and AIRE,
    // which has no blank, wins with 4. The run keeps both answers side by side.
    EXPECT_EQ(end.bestWord, "FAIR");
    EXPECT_EQ(end.bestScore, 7);
    EXPECT_EQ(end.bestWordBlanksZero, "AIRE");
    EXPECT_EQ(end.bestScoreBlanksZero, 4);
}

// A hook set against a brute force, with lists in order, out of order,
// words asked out of order and twice, and words longer than the keys hold
// or outside A-Z. Each longer word is offered as text, and as a word of a
// list: the list offered whole, and the places of its words, as a run
// offers the words it kept.
TEST(HookSet, AgreesWithBruteForce)
{
    struct Case {
        const char *name;
        std::vector<std::string> longer;
        std::vector<std::string> asked; // in the order asked
    };
    // The cases of eight, nine, fifteen and sixteen letters try lengths around the 8-byte halves
    // and the 16 bytes of a key. ABCDEFGHI, for one, must get Z in front from ZABCDEFGHI and J
    // behind from ABCDEFGHIJ. A character outside A-Z is never a hook, but a word holding one can
    // have hooks: PAIRé gives AIRé its P.
    const std::vector<Case> cases = {
        {"in order", {"AIRE", "AIRS", "FAIR", "FERS", "PAIR", "RARE", "SERA", "TARS"}, {"AIR", "ARE", "ERS", "RES", "TAR"}},
        {"duplicates", {"AIRE", "AIRE", "FAIR", "FAIR", "PAIR"}, {"AIR", "AIR", "IRE"}},
        {"longer out of order", {"TARS", "FAIR", "AIRS", "PAIR", "AIRE"}, {"AIR", "ARS", "TAR"}},
        {"asked out of order and twice", {"AIRE", "AIRS", "FAIR", "PAIR", "TARS"}, {"TAR", "AIR", "ARS", "AIR"}},
        {"outside A-Z", {"AIRE", "FAIR", "PAIR", "PAIRé", "éAIR"}, {"AIR", "AIRé", "PAIR"}},
        {"nine letters", {"ABCDEFGHIJ", "ZABCDEFGHI"}, {"ABCDEFGHI", "BCDEFGHIJ"}},
        {"eight letters", {"ABCDEFGHI", "ZABCDEFGH"}, {"ABCDEFGH", "BCDEFGHI"}},
        {"fifteen letters", {"ABCDEFGHIJKLMNOP", "ZABCDEFGHIJKLMNO"}, {"ABCDEFGHIJKLMNO", "BCDEFGHIJKLMNOP"}},
        {"sixteen letters", {"ABCDEFGHIJKLMNOPQ", "ZABCDEFGHIJKLMNOP"}, {"ABCDEFGHIJKLMNOP", "BCDEFGHIJKLMNOPQ"}},
        {"short words", {"AB", "BA", "A", "ABA"}, {"A", "B", "AB", "BA"}},
        {"none asked", {"AIRE"}, {}},
    };
    // The random number in the name keeps test programs running at the same time from writing to
    // one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lettrino-hookset-" + std::to_string(std::random_device{}()) + ".txt");
    for (const Case &c : cases) {
        const std::set<std::string> list(c.longer.begin(), c.longer.end());
        const std::vector<std::string_view> asked(c.asked.begin(), c.asked.end());
        {
            // The stream lives in a block of its own, so that it is flushed and closed before
            // WordList opens the file. Opening it again for the next case empties it first.
            std::ofstream out(file, std::ios::binary);
            for (const std::string &w : c.longer)
                out << w << "\r\n";
        }
        WordList longer(file);
        std::vector<WordPlace> places;
        while (!longer.atEnd()) {
            const std::string_view w = longer.nextWord();
            // A place is an offset into the list's text and a length. The subtraction works
            // because nextWord() returns a view into that same text.
            places.push_back({static_cast<std::uint32_t>(w.data() - longer.text()), static_cast<std::uint32_t>(w.size())});
        }
        for (const char *how : {"as text", "as a list", "by places"}) {
            HookSet set;
            // The set is used once before the real words are assigned. SAIR would give AIR a front
            // S, which no case here expects, so anything left over from the first use shows up as
            // a wrong hook.
            const std::vector<std::string_view> stale{"STALE", "AIR"};
            set.assign(stale);
            set.offer("SAIR"); // what assign() must drop
            set.assign(asked);
            ASSERT_EQ(set.size(), asked.size());
            // The comparison with a string_view is by characters; two const char pointers would be
            // compared by address.
            if (how == std::string_view("as text"))
                for (const std::string &w : c.longer)
                    set.offer(w);
            else if (how == std::string_view("as a list"))
                set.offerList(longer, [] {});
            else
                set.offerListWords(longer.text(), places);
            for (std::size_t i = 0; i < asked.size(); ++i) {
                const std::string &w = c.asked[i];
                Hooks expected;
                for (char l = 'A'; l <= 'Z'; ++l) {
                    if (list.count(std::string(1, l) + w))
                        expected.front |= letterBit(l);
                    if (list.count(w + l))
                        expected.back |= letterBit(l);
                }
                // Answers go by the index in the order asked, whatever order the words came in,
                // and a word asked twice must have its full hooks at both places.
                const Hooks got = set.of(i);
                EXPECT_EQ(letterSetText(got.front), letterSetText(expected.front)) << c.name << " " << w << " " << how;
                EXPECT_EQ(letterSetText(got.back), letterSetText(expected.back)) << c.name << " " << w << " " << how;
            }
        }
    }
    std::filesystem::remove(file);
}

// A word's key loaded 16 bytes at a time is its key from a copy, for every
// length up to the keys' limit, with a character outside A-Z (below A, past
// Z, lower case, a byte above 127, a zero) at each place; and two words
// differ as their keys do, though one ends where the other has a zero.
TEST(WordBytes, AheadAgreesWithACopyAndTellsWordsApart)
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> letter('A', 'Z');
    const char outside[] = {'@', '[', 'a', 'z', '-', '\xE9', '\0'};
    std::set<std::string> words;
    // Length 0 is included: the empty word has a key too, and no other word may share it.
    for (std::size_t n = 0; n <= kKeyedLetters; ++n) {
        for (int trial = 0; trial < 30; ++trial) {
            std::string word(n, 'A');
            for (char &c : word)
                c = static_cast<char>(letter(random));
            // The set drops repeated words, so that two equal keys further down can only come from
            // two different words.
            words.insert(word);
            for (std::size_t at = 0; at < n; ++at)
                for (const char c : outside) {
                    std::string w = word;
                    w[at] = c;
                    words.insert(w);
                }
        }
    }
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::string> byKey;
    for (const std::string &w : words) {
        // What follows a word in a list: its line end, the next words.
        const std::string text = w + "\r\nZZZZZZZZZZZZZZZZ";
        // Even after an empty word, 18 more characters follow, so a load of 16 bytes stays inside
        // the text. They are not zeros, so a byte from beyond the word that was left in the key
        // would make it differ from the copy's.
        const WordBytes ahead = wordBytesAhead(text.data(), w.size());
        EXPECT_EQ(ahead, wordBytes(w)) << w.size() << " " << w;
        // When the key is already there, emplace() changes nothing and returns the earlier word,
        // which the message then names. A word and the same word with a zero added must have two
        // keys, so the zero bytes alone cannot tell where a word ends.
        const auto [at, fresh] = byKey.emplace(std::pair(ahead.low, ahead.high), w);
        EXPECT_TRUE(fresh) << w.size() << " " << w << " has the key of " << at->second.size() << " " << at->second;
    }
}

// Random lists over five letters, dense in hooks: in word order, in word
// order with a word twice on adjacent lines, shuffled, and with a word
// outside A-Z. Runs with hooks in each length mode report the words of the
// run without, each with the hooks the brute force finds in the list one
// letter longer.
TEST_F(HooksTest, RandomListsAgreeWithBruteForce)
{
    std::mt19937 random(20261217);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    enum class Shape { Sorted, AdjacentTwice, Shuffled, OutsideAZ };
    for (const Shape shape : {Shape::Sorted, Shape::AdjacentTwice, Shape::Shuffled, Shape::OutsideAZ}) {
        for (int trial = 0; trial < 12; ++trial) {
            writeEmptySet("SOW");
            std::map<int, std::vector<std::string>> lists;
            for (int n = 2; n <= 7; ++n) {
                std::set<std::string> words;
                // The set drops repeats, so these are draws, not words: length 2 has 120 draws for
                // only 25 possible words and comes out nearly full.
                for (int i = 0; i < 60 * n; ++i) {
                    std::string w;
                    for (int k = 0; k < n; ++k)
                        w += static_cast<char>('A' + pick(5));
                    words.insert(w);
                }
                std::vector<std::string> list(words.begin(), words.end());
                // A second copy of the first word goes in at a random place; the sort that follows
                // brings the two together on adjacent lines.
                if (shape == Shape::AdjacentTwice)
                    list.insert(list.begin() + pick(static_cast<int>(list.size())), list[0]);
                if (shape == Shape::AdjacentTwice)
                    std::sort(list.begin(), list.end());
                if (shape == Shape::Shuffled)
                    std::shuffle(list.begin(), list.end(), random);
                // One word of each list gets a lower-case first letter. Lower case sorts after Z,
                // so the list may be out of order as well.
                if (shape == Shape::OutsideAZ)
                    list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))][0] = 'e';
                std::string bytes;
                for (const std::string &w : list)
                    bytes += w + "\n";
                writeRaw("SOW", n, bytes);
                lists[n] = list;
            }
            SearchQuery q;
            // The limit is drawn again at each turn, but the rack still has 3 to 5 letters: the
            // first three turns always pass, and a sixth never does. With at most two jokers, no
            // word found is longer than 7 letters, the longest list filled.
            for (int k = 0; k < 3 + pick(3); ++k)
                q.rack += static_cast<char>('A' + pick(5));
            q.jokers = pick(3);
            // The twelve trials go through the three modes in turn, four trials each for every
            // shape of list.
            q.lengthMode = trial % 3 == 0 ? LengthMode::All : trial % 3 == 1 ? LengthMode::Longest : LengthMode::Exact;
            q.length = 3 + pick(3);
            RecordingHost host, plain;
            for (RecordingHost *h : {&host, &plain}) {
                h->code = "SOW";
                h->language = "anglais";
            }
            SearchRun run(wordLists(), q, host, RunOptions{true});
            run.execute();
            SearchRun without(wordLists(), q, plain);
            without.execute();
            // Names the shape, trial, rack and jokers in each failure message, as the random input
            // cannot be read from the code.
            const std::string what = std::to_string(static_cast<int>(shape)) + "/" + std::to_string(trial) + " " +
                                     q.rack + "+" + std::to_string(q.jokers);
            ASSERT_EQ(host.wordList(), plain.wordList()) << what;
            for (const Accepted &a : host.words) {
                // Lists are filled up to length 7 only, so a seven-letter word is expected to have
                // no hooks.
                const auto longer = lists.find(a.length + 1);
                const Hooks expected =
                    bruteForce(longer == lists.end() ? std::vector<std::string>{} : longer->second, {a.word}).at(a.word);
                EXPECT_EQ(letterSetText(a.hooks.front), letterSetText(expected.front)) << what << " " << a.word;
                EXPECT_EQ(letterSetText(a.hooks.back), letterSetText(expected.back)) << what << " " << a.word;
            }
        }
    }
}
