// Pattern searches against a brute force: every word of the lists through a
// regular expression and a letter count written from the rules, not from
// the engine's code.
#include "list_fixture.h"
#include "recording_host.h"
#include "search_run.h"
#include "word_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <regex>
#include <set>

using namespace lettrino;

TEST(WordPattern, ReadOrRefused)
{
    struct Case {
        const char *text;
        bool ok;
        int fixedLength;
        bool star;
        const char *board;
        PatternError error;
    };
    const Case cases[] = {
        {"C?A??E", true, 6, false, "CAE", {}},
        {"c.a..e", true, 6, false, "CAE", {}},
        {"??A*S", true, 4, true, "AS", {}},
        {"**A**", true, 1, true, "A", {}},
        {"*", true, 0, true, "", {}},
        {"[ABC]?[^AEIOU]", true, 3, false, "", {}},
        {"ABCDEFGHIJKLMNO*", true, 15, true, "ABCDEFGHIJKLMNO", {}},
        {"", false, 0, false, "", PatternError::Empty},
        {"A1", false, 0, false, "", PatternError::BadCharacter},
        {"A B", false, 0, false, "", PatternError::BadCharacter},
        {"A]", false, 0, false, "", PatternError::BadCharacter},
        {"^A", false, 0, false, "", PatternError::BadCharacter},
        {"[A?]", false, 0, false, "", PatternError::BadCharacter},
        {"A[BC", false, 0, false, "", PatternError::UnclosedClass},
        {"A[]", false, 0, false, "", PatternError::EmptyClass},
        {"[^ABCDEFGHIJKLMNOPQRSTUVWXYZ]", false, 0, false, "", PatternError::EmptyClass},
        {"????????????????", false, 0, false, "", PatternError::TooManySquares},
    };
    for (const Case &c : cases) {
        PatternProblem problem;
        const auto pattern = WordPattern::parse(c.text, &problem);
        ASSERT_EQ(pattern.has_value(), c.ok) << c.text;
        if (!pattern) {
            EXPECT_EQ(problem.error, c.error) << c.text;
            continue;
        }
        EXPECT_EQ(pattern->fixedLength(), c.fixedLength) << c.text;
        EXPECT_EQ(pattern->hasStar(), c.star) << c.text;
        EXPECT_EQ(pattern->boardLetters(), c.board) << c.text;
    }
}

// The two letters a reader may look for before it reads a line: two
// squares of one letter each in one run without `*`, never across a star.
TEST(WordPattern, TheAnchorIsTwoLettersOfOneRun)
{
    struct Case {
        const char *pattern;
        char first, second;
        std::size_t gap;
    };
    const Case cases[] = {
        {"*E?S*", 'E', 'S', 2}, {"C?A??E", 'C', 'A', 2}, {"ab", 'A', 'B', 1},  {"*[e]x*", 'E', 'X', 1},
        {"A*B", 'A', 'A', 0},   {"?[AB]*Z", 'Z', 'Z', 0}, {"?[AB]*", 0, 0, 0}, {"A*?B?C", 'B', 'C', 2},
        {"*", 0, 0, 0},         {"[^A]Q*", 'Q', 'Q', 0},
    };
    for (const Case &c : cases) {
        const auto pattern = WordPattern::parse(c.pattern);
        ASSERT_TRUE(pattern) << c.pattern;
        const WordPattern::Anchor a = pattern->anchor();
        EXPECT_EQ(a.first, c.first) << c.pattern;
        if (c.first != 0) {
            EXPECT_EQ(a.second, c.second) << c.pattern;
            EXPECT_EQ(a.gap, c.gap) << c.pattern;
        }
    }
}

TEST(WordPattern, MatchesTheWholeWordAndFindsTheBoardFirstFromTheLeft)
{
    struct Case {
        const char *pattern, *word;
        bool matches;
        std::uint64_t board;
    };
    const Case cases[] = {
        {"T?P", "TOP", true, 0b101},  {"T?P", "STOP", false, 0},   {"T?P", "TOPS", false, 0},
        {"*A*", "BANANA", true, 0b10}, {"*A", "BANANA", true, 0b100000}, {"B*", "B", true, 0b1},
        {"[AEIOU]?T", "OUT", true, 0b100}, {"[^AEIOU]?T", "OUT", false, 0}, {"?[^S]", "AS", false, 0},
        {"*E?S*", "DRESSER", true, 0b10100}, {"*E?S*", "ESSE", true, 0b101}, {"*E?S*", "ESE", false, 0},
        {"C*T*S", "CATS", true, 0b1101},
        {"*", "ZZ", true, 0},           {"A*B*A", "ABA", true, 0b111}, {"A*B*A", "AA", false, 0},
    };
    for (const Case &c : cases) {
        const auto pattern = WordPattern::parse(c.pattern);
        ASSERT_TRUE(pattern.has_value()) << c.pattern;
        std::uint64_t board = ~std::uint64_t{0};
        EXPECT_EQ(pattern->matches(c.word, &board), c.matches) << c.pattern << " " << c.word;
        if (c.matches) {
            EXPECT_EQ(board, c.board) << c.pattern << " " << c.word;
        }
    }
}

namespace {

// The pattern as a regular expression over upper-case words.
std::regex asRegex(const std::string &pattern)
{
    std::string re;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '?' || c == '.')
            re += "[A-Z]";
        else if (c == '*')
            re += "[A-Z]*";
        else if (c == '[') {
            const std::size_t close = pattern.find(']', i);
            re += pattern.substr(i, close - i + 1);
            i = close;
        } else
            re += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return std::regex(re);
}

// The rules, literally: the word fills the pattern; without a rack that is
// all (and one square filled); with one, what is left of the word once the
// board letters are taken away is covered by the rack and the jokers, and a
// pattern without board letters takes at least one rack letter.
bool bruteAccepts(const std::string &pattern, const std::regex &regex, const std::string &rack, int jokers,
                  const std::string &word)
{
    if (!std::regex_match(word, regex))
        return false;
    // The board letters: the letters outside brackets.
    std::string board;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '[')
            i = pattern.find(']', i);
        else if (std::isalpha(static_cast<unsigned char>(pattern[i])))
            board += static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[i])));
    }
    if (word.size() <= board.size())
        return false;
    if (rack.empty())
        return true;
    std::multiset<char> filled(word.begin(), word.end());
    for (const char c : board)
        filled.erase(filled.find(c));
    std::multiset<char> tiles(rack.begin(), rack.end());
    int missing = 0;
    for (const char c : filled) {
        const auto it = tiles.find(c);
        if (it != tiles.end())
            tiles.erase(it);
        else
            ++missing;
    }
    return missing <= jokers && (!board.empty() || missing < static_cast<int>(filled.size()));
}

// A pattern of a few random parts over the letters the lists use.
std::string randomPattern(std::mt19937 &rng)
{
    const char *parts[] = {"?", ".", "*", "A", "E", "R", "S", "T", "[AE]", "[^AEIOU]", "[RST]"};
    std::uniform_int_distribution<int> count(1, 5), pick(0, std::size(parts) - 1);
    std::string pattern;
    for (int n = count(rng); n > 0; --n)
        pattern += parts[pick(rng)];
    return pattern;
}

} // namespace

// Without the board's places asked, a pattern is tested by a shorter way
// for words of up to 16 characters: it must answer as the search of every
// way does, and as the regular expression, on random patterns and words,
// some in lower case, some with a character that is no letter, some long.
TEST(WordPattern, TheShortWayAnswersAsTheSearchOfEveryWay)
{
    std::mt19937 rng(3418);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::string letters = "AEST";
    int matched = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        std::string text;
        for (int k = 0, n = 1 + pick(7); k < n; ++k) {
            switch (pick(6)) {
            case 0: text += '*'; break;
            case 1: text += '?'; break;
            case 2: text += pick(2) ? "[AE]" : "[^S]"; break;
            default: text += letters[static_cast<std::size_t>(pick(4))];
            }
        }
        const auto pattern = WordPattern::parse(text);
        ASSERT_TRUE(pattern.has_value()) << text;
        for (int w = 0; w < 20; ++w) {
            std::string word;
            for (int k = 0, n = pick(w % 5 ? 9 : 19); k < n; ++k)
                word += letters[static_cast<std::size_t>(pick(4))];
            if (w % 7 == 3 && !word.empty())
                word[static_cast<std::size_t>(pick(static_cast<int>(word.size())))] = pick(2) ? 'e' : '-';
            std::uint64_t board = 0;
            const bool everyWay = pattern->matches(word, &board);
            ASSERT_EQ(pattern->matches(word), everyWay) << text << " " << word;
            std::string upper = word;
            for (char &c : upper)
                c = c == 'e' ? 'E' : c;
            // A character that is no letter fills no square ([^S] included).
            const bool expected = upper.find('-') == std::string::npos && std::regex_match(upper, asRegex(text));
            ASSERT_EQ(everyWay, expected) << text << " " << word;
            matched += everyWay;
        }
    }
    EXPECT_GT(matched, 1000);
}

class PatternSearch : public ListFixture {
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        // Random words of 2 to 8 letters over a small alphabet, so that
        // patterns and racks often meet.
        std::mt19937 rng(20261218);
        std::uniform_int_distribution<int> letter(0, 7);
        const char alphabet[] = "AEIRSTNP";
        for (int n = 2; n <= 15; ++n) {
            std::set<std::string> words;
            const int howMany = n <= 8 ? 300 : 0;
            for (int i = 0; i < howMany; ++i) {
                std::string w;
                for (int k = 0; k < n; ++k)
                    w += alphabet[letter(rng)];
                words.insert(w);
            }
            m_lists[n] = std::vector<std::string>(words.begin(), words.end());
            std::string bytes;
            for (const std::string &w : words)
                bytes += w + "\r\n";
            writeRaw("ODS", n, bytes);
        }
    }

    std::set<std::string> run(const SearchQuery &query, bool hooks, std::vector<Accepted> *accepted = nullptr)
    {
        RecordingHost host;
        SearchRun(wordLists(), query, host, RunOptions{hooks}).execute();
        if (accepted)
            *accepted = host.words;
        const auto list = host.wordList();
        return {list.begin(), list.end()};
    }

    std::map<int, std::vector<std::string>> m_lists;
};

TEST_F(PatternSearch, EveryLengthModeAgreesWithTheBruteForce)
{
    std::mt19937 rng(1812);
    std::uniform_int_distribution<int> rackLength(0, 6), letter(0, 7), jokers(0, 2), mode(0, 2), exact(2, 9);
    const char alphabet[] = "AEIRSTNP";
    for (int round = 0; round < 600; ++round) {
        SearchQuery q;
        q.pattern = randomPattern(rng);
        for (int n = rackLength(rng); n > 0; --n)
            q.rack += alphabet[letter(rng)];
        q.jokers = jokers(rng);
        q.lengthMode = static_cast<LengthMode>(mode(rng));
        q.length = exact(rng);
        // The letters two rules would impose are ignored with a pattern.
        q.letter1 = round % 7 == 0 ? "Z" : "";
        const auto pattern = WordPattern::parse(q.pattern);
        ASSERT_TRUE(pattern);
        const int board = static_cast<int>(pattern->boardLetters().size());
        const int top = !pattern->hasStar() ? pattern->fixedLength()
                        : q.rack.empty()    ? 15
                                            : std::min(15, board + static_cast<int>(q.rack.size()) + q.jokers);
        const int bottom = std::max(2, pattern->fixedLength());
        std::vector<int> lengths;
        if (q.lengthMode == LengthMode::Exact) {
            if (q.length >= bottom && q.length <= (pattern->hasStar() ? 15 : bottom))
                lengths.push_back(q.length);
        } else {
            for (int n = top; n >= bottom; --n)
                lengths.push_back(n);
        }
        std::set<std::string> expected;
        const std::regex regex = asRegex(q.pattern);
        for (const int n : lengths) {
            for (const std::string &w : m_lists[n])
                if (bruteAccepts(q.pattern, regex, q.rack, q.jokers, w))
                    expected.insert(w);
            if (q.lengthMode == LengthMode::Longest && !expected.empty())
                break;
        }
        const bool hooks = round % 3 == 0;
        std::vector<Accepted> accepted;
        ASSERT_EQ(run(q, hooks, &accepted), expected)
            << "pattern " << q.pattern << " rack " << q.rack << " jokers " << q.jokers << " mode "
            << static_cast<int>(q.lengthMode) << " length " << q.length << " hooks " << hooks;
        if (!hooks)
            continue;
        // Hooks are the lists' own, whatever the query.
        for (const Accepted &a : accepted) {
            Hooks h;
            const auto &longer = m_lists[a.length + 1];
            for (char c = 'A'; c <= 'Z'; ++c) {
                if (std::binary_search(longer.begin(), longer.end(), std::string(1, c) + a.word))
                    h.front |= letterBit(c);
                if (std::binary_search(longer.begin(), longer.end(), a.word + c))
                    h.back |= letterBit(c);
            }
            ASSERT_EQ(letterSetText(a.hooks.front), letterSetText(h.front)) << q.pattern << " " << a.word;
            ASSERT_EQ(letterSetText(a.hooks.back), letterSetText(h.back)) << q.pattern << " " << a.word;
        }
    }
}

TEST_F(PatternSearch, BlanksAreTheSquaresTheRackDoesNotCover)
{
    writeList("ODS", 6, {"CRAINE", "CHASSE"});
    writeList("ODS", 3, {"BAT", "ABA"});
    struct Case {
        const char *pattern, *rack;
        int jokers;
        const char *word;
        std::uint64_t blanks;
    };
    const Case cases[] = {
        {"?A?", "B", 1, "BAT", 0b100},    // T from the blank
        {"?A?", "TB", 0, "BAT", 0},       // all from the rack
        {"C?A??E", "RNI", 0, "CRAINE", 0},
        {"C?A??E", "RN", 1, "CRAINE", 0b1000}, // I from the blank, the board's A and E held
        {"*A", "", 2, "ABA", 0},          // an empty rack: any letters, no blank
        {"A*", "A", 1, "ABA", 0b10},      // the board holds the first A, the rack's A the last
    };
    for (const Case &c : cases) {
        SearchQuery q;
        q.pattern = c.pattern;
        q.rack = c.rack;
        q.jokers = c.jokers;
        q.lengthMode = LengthMode::All;
        std::vector<Accepted> accepted;
        run(q, false, &accepted);
        const auto it = std::find_if(accepted.begin(), accepted.end(), [&](const Accepted &a) { return a.word == c.word; });
        ASSERT_NE(it, accepted.end()) << c.pattern << " " << c.word;
        EXPECT_EQ(it->blanks, c.blanks) << c.pattern << " " << c.rack << " " << c.word;
    }
}
