/*
 * Checks the word-matching rules in two ways: with tables of queries and words whose answers are
 * stated, and with thousands of seeded random ones. A slow, plain-string version of the rules
 * serves as the yardstick, and the table rows are run through both it and the real matcher, so a
 * mistake in either one shows. With matches() tied to the yardstick on random input, the tests of
 * word parts and of the screen can use matches() itself as their reference. The random tests also
 * count how often the interesting outcomes occur, so that they cannot pass on inputs that exercise
 * nothing. The last test covers the length bounds, which the yardstick does not model.
 */
#include "search_query.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace lettrino;

namespace {

// The per-word test written literally from the rules, slow on purpose: the
// fast matcher must agree with it on every input.
bool firstOccurrence(const std::string &word, const std::string &s, long &index)
{
    // Adding on the left keeps the unsigned arithmetic right when s is longer than word;
    // word.size() - s.size() would wrap to a huge bound.
    for (std::size_t i = 0; i + s.size() <= word.size(); ++i) {
        if (word.compare(i, s.size(), s) == 0) {
            // Positions count from 1 here, as they do in the queries. When nothing is found, index
            // is left as the caller set it.
            index = static_cast<long>(i) + 1;
            return true;
        }
    }
    return false;
}

// A plain range test, independent of the locale: lower-case letters, digits and bytes above 127
// are not letters, whether char is signed or not.
bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Tells whether s stands in word where the mode and the 1-based position p ask. A single letter
// from the start is looked up directly at p, so E at 4 holds in ELLE. The other cases judge the
// first occurrence alone, so a later one in the right place does not help: AB from start 3 is
// refused in ABAB, because the first AB is at 1.
bool referencePlaced(const std::string &s, PositionMode m, int p, const std::string &word,
                     bool letter)
{
    // An empty constraint holds whatever its mode and position. It must be settled first, since
    // s[0] is read below.
    if (s.empty())
        return true;
    for (char c : s)
        if (!isLetter(c))
            return false; // matches no letter of a word
    const long L = static_cast<long>(word.size());
    // The length test comes first so that word[p - 1] stays inside the word; p is at least 1.
    if (letter && m == PositionMode::FromStart) // the p-th letter is x
        return p <= L && word[p - 1] == s[0];
    long i = 0;
    if (!firstOccurrence(word, s, i))
        return false;
    switch (m) {
    case PositionMode::Anywhere:
        return true;
    case PositionMode::FromStart:
        return i == p;
    case PositionMode::FromEnd:
        // Position p from the end counts back from the last place where s fits. For ER at 1 in
        // WATER, 5 - 2 - 1 + 2 = 4, which is where ER starts; in ERER the sum gives 3 but the
        // first ER is at 1, so it fails. The arithmetic is signed, so a p beyond the word gives
        // zero or less and equals no index.
        return i == L - static_cast<long>(s.size()) - p + 2;
    }
    return false;
}

// Counts how many letters of the word the pool can supply, then requires the placements, at least
// one pool letter, and no more uncovered characters than there are jokers. The word must also
// differ from last.
bool referenceMatch(const SearchQuery &q, const std::string &word, const std::string &last)
{
    // A working copy of the pool, used up as letters are matched. The imposed letters and the
    // sequence are in it along with the rack, which is why a query with an empty rack can still
    // accept a word.
    std::string copy = LetterPool(q);
    const long L = static_cast<long>(word.size());
    long c = 0;
    for (char w : word) {
        // A non-letter is skipped here but still counts in L, so it costs a joker: with rack A and
        // one joker, A1 has c = 1 and 1 >= 2 - 1.
        if (!isLetter(w))
            continue;
        const auto at = copy.find(w);
        if (at != std::string::npos) {
            ++c;
            // Each pool letter serves once. With rack ABC, ABBA finds one A and one B, so c is 2
            // out of 4.
            copy.erase(at, 1);
        }
    }
    return referencePlaced(q.letter1, q.letter1Mode, q.letter1Position, word, true) &&
           referencePlaced(q.letter2, q.letter2Mode, q.letter2Position, word, true) &&
           referencePlaced(q.sequence, q.sequenceMode, q.sequencePosition, word, false) &&
           c >= 1 && c >= L - q.jokers && word != last;
}

// Goes through matchWord(), the entry point that also takes the last accepted word, whereas the
// random tests call the matcher directly.
bool accepts(const SearchQuery &q, const std::string &word)
{
    return matchWord(WordMatcher(q), word, "");
}

} // namespace

// Each row isolates one rule. EXPECT rather than ASSERT lets the remaining rows run after a
// failure, and the two checks per row tell a wrong matcher from a wrong yardstick.
TEST(Matching, EdgeCases)
{
    struct Case {
        const char *name;
        SearchQuery q;
        const char *word;
        bool accepted;
    };
    const auto rack = [](std::string r, int j = 0) {
        SearchQuery q;
        q.rack = std::move(r);
        q.jokers = j;
        return q;
    };
    // The imposed letter is set only in the query, not added to the rack: the pool must pick it up
    // from there. LLE with an imposed E therefore has two E, enough for ELLE without a joker.
    const auto letter = [&](std::string r, int j, std::string x, PositionMode m, int p) {
        SearchQuery q = rack(std::move(r), j);
        q.letter1 = std::move(x);
        q.letter1Mode = m;
        q.letter1Position = p;
        return q;
    };
    const auto seq = [&](std::string r, int j, std::string s, PositionMode m, int p) {
        SearchQuery q = rack(std::move(r), j);
        q.sequence = std::move(s);
        q.sequenceMode = m;
        q.sequencePosition = p;
        return q;
    };
    using PM = PositionMode;
    const std::vector<Case> cases = {
        {"AB + joker: word with A and B", rack("AB", 1), "CAB", true},
        {"AB + joker: word without B", rack("AB", 1), "CAT", false},
        {"two jokers: a two-letter word the rack forms", rack("AB", 2), "AB", true},
        {"two jokers: a two-letter word with one pool letter", rack("QZ", 2), "QI", true},
        {"two jokers: a two-letter word of jokers alone", rack("QZ", 2), "AH", false},
        {"one joker: a two-letter word with one pool letter", rack("Q", 1), "QI", true},
        {"two jokers and one pool letter make three", rack("Q", 2), "QAT", true},
        {"three-letter word needs a pool letter", rack("Q", 2), "CAT", false},
        {"two jokers, empty rack: nothing", rack("", 2), "AH", false},
        {"empty rack, joker and imposed A", letter("", 1, "A", PM::Anywhere, 1), "AH", true},
        {"imposed letter must be present", letter("", 1, "A", PM::Anywhere, 1), "OH", false},
        {"ELLE: E from end 1 refused", letter("LL", 0, "E", PM::FromEnd, 1), "ELLE", false},
        {"ELLE: E from end 4 accepted", letter("LLE", 0, "E", PM::FromEnd, 4), "ELLE", true},
        {"ELLE: E from start 4 accepted", letter("LLE", 0, "E", PM::FromStart, 4), "ELLE", true},
        {"from end beyond the length", letter("ABCDE", 2, "S", PM::FromEnd, 6), "ABCDE", false},
        {"from start beyond the length", letter("BCDE", 2, "A", PM::FromStart, 7), "BCDEA", false},
        {"sequence from start 3, first AB at 1", seq("", 2, "AB", PM::FromStart, 3), "ABAB", false},
        {"sequence from start 3", seq("", 2, "AB", PM::FromStart, 3), "CCAB", true},
        {"sequence ER from end 1", seq("WAT", 0, "ER", PM::FromEnd, 1), "WATER", true},
        {"ERER: earlier ER counts", seq("ER", 0, "ER", PM::FromEnd, 1), "ERER", false},
        {"sequence anywhere", seq("S", 1, "ER", PM::Anywhere, 9), "SERE", true},
        {"the whole word as sequence from start 1", seq("", 0, "ABC", PM::FromStart, 1), "ABC", true},
        {"the whole word as sequence from end 1", seq("", 0, "ABC", PM::FromEnd, 1), "ABC", true},
        {"the whole word as sequence from start 2", seq("A", 0, "ABC", PM::FromStart, 2), "ABC", false},
        {"the whole word as sequence from end 2", seq("A", 0, "ABC", PM::FromEnd, 2), "ABC", false},
        {"rack letter and imposed letter both usable", letter("E", 0, "E", PM::Anywhere, 1), "EE", true},
        {"a letter used once only", rack("ABC"), "ABBA", false},
        {"lower-case rack is upper-cased", rack("ab"), "AB", true},
        {"a pasted digit matches nothing", rack("A1", 0), "A1", false},
        {"a digit in a word needs a joker", rack("A", 1), "A1", true},
        {"a non-letter imposed letter admits nothing", letter("AB", 2, "1", PM::Anywhere, 1), "AB1", false},
        {"empty letter imposes nothing whatever its mode", letter("AB", 0, "", PM::FromEnd, 9), "AB", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(accepts(c.q, c.word), c.accepted) << c.name;
        EXPECT_EQ(referenceMatch(c.q, c.word, ""), c.accepted) << "reference: " << c.name;
    }
}

// AB passes every other rule with this rack, so the last argument alone decides between the two
// calls, made on the same matcher.
TEST(Matching, DuplicateGuardComparesWithTheLastAcceptedWordOnly)
{
    SearchQuery q;
    q.rack = "ABC";
    const WordMatcher matcher(q);
    EXPECT_FALSE(matchWord(matcher, "AB", "AB"));
    EXPECT_TRUE(matchWord(matcher, "AB", "BA"));
}

// A letter counts at most 15 in the packed pool, one lane of four bits; a
// 16th must not spill into the next letter's lane (nor, for Z, into the lane
// that characters outside A-Z land in), and words longer than the lanes must
// still see the whole pool.
TEST(Matching, SixteenOrMoreOfOneLetterInThePool)
{
    // The rack holds 15 of a letter, and the sequence or the imposed letters push the pool past
    // that, so the overflow comes from adding the parts together.
    struct Case {
        const char *name;
        std::string rack;
        std::string letters; // letter1 and letter2, both anywhere
        std::string sequence;
        int jokers;
        std::string word;
        bool accepted;
    };
    const std::string a15(15, 'A');
    const std::string z15(15, 'Z');
    const std::vector<Case> cases = {
        {"16 A still supply an A", a15, "", "A", 0, "AAA", true},
        {"16 A supply no B", a15, "", "A", 0, "AB", false},
        {"18 A supply no B", a15, "AA", "A", 0, "BA", false},
        {"16 A and a joker cover one B", a15, "", "A", 1, "AB", true},
        {"30 A supply fifteen A", a15, "", a15, 0, a15, true},
        {"16 Z supply no digit", z15, "", "Z", 0, "Z1", false},
        {"16 Z supply fifteen Z", z15, "", "Z", 0, z15, true},
        {"16 A supply a 16-letter word of A", a15, "", "A", 0, std::string(16, 'A'), true},
        {"16 A and a joker: 17 letters", a15, "", "A", 1, std::string(16, 'A') + "B", true},
        {"16 A: a 17th A needs a joker", a15, "", "A", 0, std::string(17, 'A'), false},
    };
    for (const auto &c : cases) {
        SearchQuery q;
        q.rack = c.rack;
        q.letter1 = c.letters.substr(0, 1);
        // The size test is needed: substr(1, 1) on an empty string throws std::out_of_range.
        q.letter2 = c.letters.size() > 1 ? c.letters.substr(1, 1) : "";
        q.sequence = c.sequence;
        q.jokers = c.jokers;
        EXPECT_EQ(accepts(q, c.word), c.accepted) << c.name;
        EXPECT_EQ(referenceMatch(q, c.word, ""), c.accepted) << "reference: " << c.name;
    }
}

// Compares matches() with the yardstick on 120,000 words, with both imposed letters, the sequence
// and all three modes in play at once.
TEST(Matching, AgreesWithTheLiteralRulesOnRandomInputs)
{
    // The fixed seed makes a failure repeatable. Taking rng() % n instead of a library
    // distribution keeps the draws the same across standard libraries; adding or removing a draw
    // changes every later input.
    std::mt19937 rng(12345);
    const std::string alphabet = "AAABEEEILNRSTUZ1"; // small alphabet: many collisions
    auto pick = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    auto mode = [&] { return static_cast<PositionMode>(rng() % 3); };
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        SearchQuery q;
        q.rack = pick(rng() % 16);
        q.jokers = static_cast<int>(rng() % 3);
        q.letter1 = pick(rng() % 2);
        q.letter1Mode = mode();
        // Positions run to 6 while words can have two letters, so positions beyond the end of the
        // word come up too.
        q.letter1Position = 1 + static_cast<int>(rng() % 6);
        q.letter2 = pick(rng() % 2);
        q.letter2Mode = mode();
        q.letter2Position = 1 + static_cast<int>(rng() % 6);
        q.sequence = pick(rng() % 3);
        q.sequenceMode = mode();
        q.sequencePosition = 1 + static_cast<int>(rng() % 6);
        const WordMatcher matcher(q);
        for (int w = 0; w < 40; ++w) {
            // Most words have 2 to 8 characters; every tenth is drawn from 2 to 19, to reach words
            // longer than 15.
            const std::string word = pick(2 + rng() % (w % 10 ? 7 : 18));
            const bool expected = referenceMatch(q, word, "");
            ASSERT_EQ(matcher.matches(word), expected) << "rack " << q.rack << " word " << word;
            accepted += expected;
        }
    }
    EXPECT_GT(accepted, 1000) << "the random inputs must exercise acceptance too";
}

// A pool of seven kinds of letter or fewer counts a word in a lane per kind
// and one for everything else; more kinds count over the 26 letters. Both
// sides of the line, with letters the pool lacks, repeated letters and a
// byte outside A-Z, must answer as the rules do, parts included.
TEST(Matching, PoolsOfFewOrManyKindsCountAlike)
{
    // Racks of seven and eight kinds stand side by side; AAEEINRS has eight letters but only six
    // kinds, so it is the kinds that count, not the length. The empty rack must refuse every word.
    const char *racks[] = {"AEINRST", "AEINRSTU", "AAEEINRS", "QZXJKWV", "QZXJKWVY", "ABCDEFGHIJKLMNO", "E", ""};
    const char *words[] = {"RETAINS", "STAINER", "ANESTRI", "ENTRAILS", "TRAINEES", "RETINAS", "SENATE", "EE",
                           "QI", "ZAX", "JINKS", "QUIZ", "WAXY", "JAZZY", "ABCDEFGHIJKLMNO", "AEI1", "1A", "AAAA"};
    int accepted = 0;
    for (const char *rack : racks) {
        for (int jokers = 0; jokers <= 2; ++jokers) {
            SearchQuery q;
            q.rack = rack;
            q.jokers = jokers;
            const WordMatcher matcher(q);
            for (const char *word : words) {
                const std::string_view w = word;
                const std::string what = std::string(rack) + "+" + std::to_string(jokers) + ": " + word;
                ASSERT_EQ(matcher.matches(w), referenceMatch(q, word, "")) << what;
                // Each part is judged on its own length, with all the jokers available to it. With
                // rack E and no joker, EE fails as a whole (one of two letters covered) but its
                // tail E passes.
                const WordMatcher::Parts parts = matcher.matchesWithParts(w);
                ASSERT_EQ(parts.whole, referenceMatch(q, word, "")) << what;
                ASSERT_EQ(parts.tail, referenceMatch(q, std::string(w.substr(1)), "")) << what;
                ASSERT_EQ(parts.head, referenceMatch(q, std::string(w.substr(0, w.size() - 1)), "")) << what;
                accepted += parts.whole;
            }
        }
    }
    EXPECT_GT(accepted, 30);
}

// The hooks' pass tests a word and its two parts (less the first letter,
// less the last) with one letter count: it must answer as three separate
// tests would, at every number of jokers and around the pool's size.
TEST(Matching, PartsAgreeWithThreeSeparateTests)
{
    std::mt19937 rng(20261218);
    const std::string alphabet = "AAEEILQSTZ1";
    auto pick = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    int tails = 0, twoLetterWholes = 0;
    for (int round = 0; round < 4000; ++round) {
        SearchQuery q;
        q.rack = pick(static_cast<int>(rng() % 8));
        q.jokers = static_cast<int>(rng() % 3);
        // A sequence makes the parts more than a matter of counting, since cutting a letter moves
        // positions and can change the first occurrence. For ER from end 1, ERER fails because its
        // first ER is at 1, but its tail RER has it at 2, as required.
        if (rng() % 3 == 0) {
            q.sequence = pick(1 + static_cast<int>(rng() % 2));
            q.sequenceMode = static_cast<PositionMode>(rng() % 3);
            q.sequencePosition = 1 + static_cast<int>(rng() % 3);
        }
        const WordMatcher matcher(q);
        for (int w = 0; w < 20; ++w) {
            // At least two characters, so that neither part is empty.
            const std::string word = pick(2 + static_cast<int>(rng() % (w % 5 ? 6 : 16)));
            const WordMatcher::Parts parts = matcher.matchesWithParts(word);
            const std::string what = q.rack + "+" + std::to_string(q.jokers) + " " + q.sequence + ": " + word;
            ASSERT_EQ(parts.whole, matcher.matches(word)) << what;
            ASSERT_EQ(parts.tail, matcher.matches(std::string_view(word).substr(1))) << what;
            ASSERT_EQ(parts.head, matcher.matches(std::string_view(word).substr(0, word.size() - 1))) << what;
            tails += parts.tail;
            // With two jokers a two-letter word needs no covered letter by the count alone, so
            // only the rule of at least one pool letter can refuse it. This makes sure the
            // accepting side of that case is reached.
            twoLetterWholes += parts.whole && word.size() == 2 && q.jokers == 2;
        }
    }
    EXPECT_GT(tails, 500) << "the random inputs must exercise the parts too";
    EXPECT_GT(twoLetterWholes, 20) << "and two-letter words with two jokers";
}

// The screen of a run with hooks says whether a word passes, as matches()
// does, and never turns away a word that passes or whose part (less the
// first letter, less the last) does: with a sequence, a pattern, every
// number of jokers, and words longer than the lanes.
TEST(Matching, ScreenKeepsEveryWordOrPartThatPasses)
{
    std::mt19937 rng(20261219);
    const std::string alphabet = "AAEEILQSTZ1";
    auto pick = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    // The yardstick does not read the pattern, so this test compares the screen with matches()
    // instead.
    const char *patterns[] = {"*E?S*", "?A*", "[AEI]*T", "*"};
    int parts = 0, turnedAway = 0;
    for (int round = 0; round < 4000; ++round) {
        SearchQuery q;
        q.rack = pick(static_cast<int>(rng() % 8));
        q.jokers = static_cast<int>(rng() % 3);
        if (rng() % 3 == 0) {
            q.sequence = pick(1 + static_cast<int>(rng() % 2));
            q.sequenceMode = static_cast<PositionMode>(rng() % 3);
            q.sequencePosition = 1 + static_cast<int>(rng() % 3);
        } else if (rng() % 4 == 0) {
            q.pattern = patterns[rng() % 4];
        }
        const WordMatcher matcher(q);
        for (int w = 0; w < 20; ++w) {
            const std::string word = pick(1 + static_cast<int>(rng() % (w % 5 ? 7 : 18)));
            const WordMatcher::Screen screen = matcher.screen(word);
            const std::string what = q.rack + "+" + std::to_string(q.jokers) + " " + q.sequence + q.pattern + ": " + word;
            const std::string_view v = word;
            // A one-letter word has no parts to test; the size check keeps empty strings out of
            // matches().
            const bool part = v.size() >= 2 && (matcher.matches(v.substr(1)) || matcher.matches(v.substr(0, v.size() - 1)));
            ASSERT_EQ(screen.whole, matcher.matches(word)) << what;
            // This holds in one direction only: any may be true for a word that fails with both
            // its parts, but it must not be false when one of the three passes.
            ASSERT_TRUE(screen.any || !(screen.whole || part)) << what;
            // Counts the words kept for the sake of a part alone, which a screen looking only at
            // the whole word would lose.
            parts += part && !screen.whole;
            turnedAway += !screen.any;
        }
    }
    EXPECT_GT(parts, 500) << "the random inputs must exercise the parts";
    // A screen that kept everything would satisfy the assertion above; this bound, out of 80,000
    // words, requires it to turn words away.
    EXPECT_GT(turnedAway, 20000) << "and words the screen turns away";
}

// The length bounds are separate from matching and can be stricter: a word equal to its sequence
// at position 1 matches in the edge cases above, yet its length is refused here.
TEST(Lengths, MaxLengthAndBounds)
{
    SearchQuery q;
    q.rack = "ABCDEFG";
    q.sequence = "HIJKLMNO";
    q.jokers = 2;
    // Rack, sequence and jokers add up to 7 + 8 + 2 = 17, which is capped at 15.
    EXPECT_EQ(maxLength(q), 15);
    SearchQuery one;
    one.rack = "A";
    EXPECT_EQ(maxLength(one), 1);

    SearchQuery ab;
    ab.sequence = "AB";
    EXPECT_FALSE(lengthAllowed(ab, 2)) << "anywhere: the word must be longer than the sequence";
    EXPECT_TRUE(lengthAllowed(ab, 3));
    ab.sequenceMode = PositionMode::FromStart;
    // AB at position 4 fills places 4 and 5, so five letters is the shortest word that can hold
    // it.
    ab.sequencePosition = 4;
    EXPECT_FALSE(lengthAllowed(ab, 4));
    EXPECT_TRUE(lengthAllowed(ab, 5));
    for (const PositionMode m : {PositionMode::FromStart, PositionMode::FromEnd}) {
        SearchQuery whole;
        whole.sequence = "ABC";
        whole.sequenceMode = m;
        whole.sequencePosition = 1;
        EXPECT_FALSE(lengthAllowed(whole, 3)) << "position 1: the word must still be longer";
        EXPECT_TRUE(lengthAllowed(whole, 4));
    }
    SearchQuery none;
    none.sequenceMode = PositionMode::FromStart;
    none.sequencePosition = 15;
    // The position is 15, yet length 2 is allowed, so the position must be ignored when the
    // sequence is empty. The general limits still apply, and 1 and 16 are refused.
    EXPECT_TRUE(lengthAllowed(none, 2)) << "an empty sequence puts no bound";
    EXPECT_FALSE(lengthAllowed(none, 1));
    EXPECT_FALSE(lengthAllowed(none, 16));
}
