#pragma once

#include "word_pattern.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lettrino {

enum class PositionMode { Anywhere, FromStart, FromEnd };
// Support: the bingos of the rack and its support letters. With n rack
// letters and j jokers, the bingos are the words of an Exact search of
// length n + j; the words supported by X those of an Exact search of length
// n + j + 1 with X as the first board letter, anywhere (X from A to Z). The
// letters, the sequence and the pattern count for nothing.
enum class LengthMode { Longest, All, Exact, Support };

// The criteria of one search, as the criteria panel shows them.
struct SearchQuery {
    std::string rack;
    int jokers = 0;
    std::string letter1;
    PositionMode letter1Mode = PositionMode::Anywhere;
    int letter1Position = 1;
    std::string letter2;
    PositionMode letter2Mode = PositionMode::Anywhere;
    int letter2Position = 1;
    std::string sequence;
    PositionMode sequenceMode = PositionMode::Anywhere;
    int sequencePosition = 1;
    // A pattern of the board (see WordPattern): when not empty, the word
    // fills it, the two letters and the sequence count for nothing, and the
    // rack and jokers fill its squares (any letters when the rack is empty).
    std::string pattern;
    int length = 2; // of an Exact search
    LengthMode lengthMode = LengthMode::Longest;
};

// rack + letter1 + letter2 + sequence, with a..z upper-cased (nothing else
// changes). Used as a multiset of letters.
std::string LetterPool(const SearchQuery &query);

// min(15, pool length + jokers): the first length of a Longest or All search.
// For a pattern: its length without `*`; with it, min(15, board letters +
// rack + jokers), 15 with an empty rack.
int maxLength(const SearchQuery &query);

// True when words of length n may be searched for this query.
bool lengthAllowed(const SearchQuery &query, int n);

// The length of a support search's bingos: the rack's characters and the
// jokers. Its supported words are one letter longer.
inline int bingoLength(const SearchQuery &query)
{
    return static_cast<int>(query.rack.size()) + query.jokers;
}

// The Exact search of a support search's bingos: the rack and the jokers
// alone, at bingoLength. Its matcher tells the support letters too
// (WordMatcher::supportLetters).
SearchQuery bingoQuery(const SearchQuery &query);

// The per-word test, compiled once per search. A character outside A-Z,
// in the query or in a word, matches nothing, though it counts in the
// pool's length.
class WordMatcher {
public:
    // The pool is always LetterPool(query): the matcher works it out itself
    // so that the two cannot disagree.
    explicit WordMatcher(const SearchQuery &query);

    // Does the word pass the letter, sequence and letter-count tests? The
    // duplicate guard is matchWord's.
    bool matches(std::string_view word) const
    {
        int missing;
        return matches(word, missing);
    }
    // The same, saying as well how many letters of a word that passes the
    // blanks supply: none means the word has no blank's place.
    bool matches(std::string_view word, int &missing) const
    {
        missing = 0;
        const std::size_t length = word.size();
        if (m_pattern) [[unlikely]] {
            // A word fills at least one square; with an empty rack, any
            // letters fill them.
            if (length <= m_boardLetters)
                return false;
            if (m_anyLetters)
                return m_pattern->matches(word);
        }
        // The pool supplies at most as many letters as it holds, so a word
        // longer than the pool and the jokers together can never be covered.
        if (length > m_longestPossible)
            return false;
        missing = missingLetters(word);
        if (!covers(missing, static_cast<long>(length)))
            return false;
        // A pattern's board letters are in the pool: once the word fills
        // the pattern, what the pool lacks is what its squares lack.
        if (m_pattern) [[unlikely]]
            return m_pattern->matches(word);
        return !m_placed || (placedHolds(m_letter1, word) && placedHolds(m_letter2, word) &&
                             placedHolds(m_sequence, word));
    }

    // The letters X (bit c for 'A' + c, as a LetterSet) for which the word
    // passes with X added to the pool and imposed anywhere in the word: an
    // Exact search with X as its first board letter would accept it. For a
    // matcher of the rack and the jokers alone (bingoQuery). X supplies one
    // letter at most, so a word short of more than the blanks and one letter,
    // as most words of the longer list are, is told by the letter count.
    std::uint32_t supportLetters(std::string_view word) const
    {
        if (word.size() > m_longestPossible + 1)
            return 0;
        const int missing = missingLetters(word);
        if (missing > m_jokers + 1)
            return 0;
        return supportLettersSlow(word, missing);
    }

    // Letters every word that matches holds (WordPattern::anchor): a
    // pattern's; first 0 when there is no pattern to read.
    WordPattern::Anchor anchor() const { return m_pattern ? m_pattern->anchor() : WordPattern::Anchor{}; }

    // Which pass: the word, the word less its first letter (its tail) and
    // the word less its last (its head)? One letter count serves the three:
    // removing a letter lowers the letters the pool cannot supply by one
    // when the pool lacks that letter, else leaves it.
    struct Parts {
        bool whole = false, tail = false, head = false;
    };
    Parts matchesWithParts(std::string_view word) const
    {
        const std::size_t length = word.size();
        if (m_pattern || length < 2 || length > 15 || length > m_longestPossible + 1)
            return m_pattern || length < 2 || length > 15 ? matchesWithPartsSlow(word) : Parts{};
        // Letters short beyond the blanks: more than one, and neither the
        // word nor a part is covered. A part lacks one letter fewer than the
        // word when the letter it drops is one of those short.
        int missing, shortFront, shortBack;
        if (m_fewKinds) {
            const std::uint64_t h = kindCounts(word);
            missing = excessBytes(h, m_kindPool);
            if (missing - m_jokers > 1)
                return {};
            shortFront = kindShort(h, word.front());
            shortBack = kindShort(h, word.back());
        } else {
            Nibbles h;
            for (const char c : word) {
                const Nibbles &one = kOneHot[static_cast<unsigned char>(c)];
                h.low += one.low;
                h.high += one.high;
            }
            missing = excess(h.low, m_pool.low) + excess(h.high, m_pool.high);
            if (missing - m_jokers > 1)
                return {};
            shortFront = short1(h, word.front());
            shortBack = short1(h, word.back());
        }
        // Past the one test above, no branch on the letters: which words
        // pass is not predictable.
        const long L = static_cast<long>(length);
        Parts parts;
        parts.whole = covers(missing, L) & (length <= m_longestPossible);
        parts.tail = covers(missing - shortFront, L - 1);
        parts.head = covers(missing - shortBack, L - 1);
        if (m_placed) {
            parts.whole = parts.whole && placedAll(word);
            parts.tail = parts.tail && placedAll(word.substr(1));
            parts.head = parts.head && placedAll(word.substr(0, length - 1));
        }
        return parts;
    }

    // Does the word pass (`whole`, as matches() answers), and may it pass
    // or may the word less its first letter or less its last (`any`)? A
    // part lacks at most one letter fewer than the word, so `any` only asks
    // that the word lack at most one letter beyond the jokers: it may be
    // true of a word that neither passes nor has a part that does, never
    // false of one that does. One letter count, and one branch, on `any`.
    struct Screen {
        bool whole = false, any = false;
    };
    Screen screen(std::string_view word) const
    {
        const std::size_t length = word.size();
        if (length - 2 >= m_screenLengths) [[unlikely]] {
            const Parts parts = matchesWithPartsSlow(word);
            return {parts.whole, parts.whole || parts.tail || parts.head};
        }
        const int missing = m_fewKinds ? excessBytes(kindCounts(word), m_kindPool) : missingLetters(word);
        if (missing > m_jokers + 1)
            return {};
        Screen s;
        s.any = true;
        s.whole = covers(missing, static_cast<long>(length)) & (length <= m_longestPossible);
        if (m_placed)
            s.whole = s.whole && placedAll(word);
        return s;
    }

    // The places (bit i: the (i+1)-th letter) that blanks take in a word that
    // passes: the places the pool cannot supply, walking the word from its
    // first letter and taking the first equal pool letter, as the letter
    // count does. A letter of the board imposed at a fixed place (from the
    // start or the end) holds that place before the walk, which skips it.
    // Places past the 64th are not marked.
    std::uint64_t blankPositions(std::string_view word) const
    {
        if (m_fixedPlaces || word.size() > 15) [[unlikely]]
            return blankPositionsSlow(word);
        // Nothing holds a place: the k-th of a letter takes a blank when the
        // pool holds fewer than k of it. The running histogram tells.
        Nibbles h;
        std::uint64_t blanks = 0;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const Nibbles &one = kOneHot[static_cast<unsigned char>(word[i])];
            h.low += one.low;
            h.high += one.high;
            blanks |= static_cast<std::uint64_t>(short1(h, one)) << i;
        }
        return blanks;
    }

private:
    // The letter-count test: the jokers cover the letters the pool cannot
    // supply, and the pool supplies at least one, so that no word is made
    // of jokers alone. Written without a branch for the hooks' pass.
    bool covers(int missing, long length) const
    {
        return (missing <= m_jokers) & (missing < length);
    }

    // The word's letter histogram in 4-bit lanes: letters A..P in the low
    // word, Q..Z and "anything else" (lane 10 of the high word) in the high
    // one. Built with two additions a letter, no branch and no store: whether
    // a letter is on the rack is not predictable.
    struct Nibbles {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
    };

    // Sum over the lanes of max(0, h - p), for lanes holding 0..15.
    static int excess(std::uint64_t h, std::uint64_t p)
    {
        constexpr std::uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0FULL;
        constexpr std::uint64_t kTop = 0x8080808080808080ULL;
        constexpr std::uint64_t kBytes = 0x0101010101010101ULL;
        int sum = 0;
        for (int shift = 0; shift <= 4; shift += 4) {
            const std::uint64_t hb = (h >> shift) & kLowNibbles;
            const std::uint64_t pb = (p >> shift) & kLowNibbles;
            // 128 + h - p in each byte: the top bit says h >= p.
            const std::uint64_t d = (hb | kTop) - pb;
            const std::uint64_t keep = ((d & kTop) >> 7) * 0x7F;
            sum += static_cast<int>((((d & keep) * kBytes) >> 56));
        }
        return sum;
    }

    // Letters of the word that the pool cannot supply: the word's length less
    // the size of the multiset intersection of word and pool.
    int missingLetters(std::string_view word) const
    {
        if (word.size() > 15) // a lane would overflow; not a real word anyway
            return missingLettersSlow(word);
        if (m_fewKinds)
            return excessBytes(kindCounts(word), m_kindPool);
        Nibbles h;
        for (const char c : word) {
            const Nibbles &one = kOneHot[static_cast<unsigned char>(c)];
            h.low += one.low;
            h.high += one.high;
        }
        return excess(h.low, m_pool.low) + excess(h.high, m_pool.high);
    }
    int missingLettersSlow(std::string_view word) const;

    // A pool of at most seven kinds of letter, as a rack mostly is, counts a
    // word's letters in one word of eight byte lanes: a lane for each kind
    // the pool holds, and the eighth for every other byte, which the pool
    // lacks. What the pool cannot supply is the same sum as over the 26
    // letters, for half the additions and a quarter of the sum's work.
    std::uint64_t kindCounts(std::string_view word) const
    {
        // Four letters a turn into two sums: the loop's own counting and
        // the chain of additions both shrink.
        const auto lane = [this, word](std::size_t i) { return m_kindLane[static_cast<unsigned char>(word[i])]; };
        std::uint64_t a = 0, b = 0;
        std::size_t i = 0;
        for (; i + 4 <= word.size(); i += 4) {
            a += lane(i) + lane(i + 1);
            b += lane(i + 2) + lane(i + 3);
        }
        for (; i < word.size(); ++i)
            a += lane(i);
        return a + b;
    }
    // Sum over the byte lanes of max(0, h - p), for lanes holding 0..127
    // and a sum below 256.
    static int excessBytes(std::uint64_t h, std::uint64_t p)
    {
        constexpr std::uint64_t kTop = 0x8080808080808080ULL;
        constexpr std::uint64_t kBytes = 0x0101010101010101ULL;
        const std::uint64_t d = (h | kTop) - p;
        const std::uint64_t keep = ((d & kTop) >> 7) * 0x7F;
        return static_cast<int>(((d & keep) * kBytes) >> 56);
    }
    // 1 when the word (counts h) holds more of c than the pool does.
    int kindShort(std::uint64_t h, char c) const
    {
        const std::uint64_t lane = m_kindLane[static_cast<unsigned char>(c)] * 0xFF;
        return static_cast<int>((h & lane) > (m_kindPool & lane));
    }
    Parts matchesWithPartsSlow(std::string_view word) const;
    std::uint32_t supportLettersSlow(std::string_view word, int missing) const;
    std::uint64_t blankPositionsSlow(std::string_view word) const;
    bool placedAll(std::string_view word) const
    {
        return !m_placed || (placedHolds(m_letter1, word) && placedHolds(m_letter2, word) &&
                             placedHolds(m_sequence, word));
    }
    // 1 when the word (histogram h) holds more of c than the pool does.
    // Both halves are compared, the one without c comparing 0 with 0: no
    // branch on which half holds c.
    int short1(const Nibbles &h, char c) const { return short1(h, kOneHot[static_cast<unsigned char>(c)]); }
    int short1(const Nibbles &h, const Nibbles &one) const
    {
        const std::uint64_t low = one.low * 0xF, high = one.high * 0xF;
        return static_cast<int>((h.low & low) > (m_pool.low & low)) | static_cast<int>((h.high & high) > (m_pool.high & high));
    }

    static const std::array<Nibbles, 256> kOneHot;

    struct Placed {
        std::string text; // upper-cased; empty imposes nothing
        PositionMode mode = PositionMode::Anywhere;
        int position = 1;
        bool matchable = true; // false when it holds a character outside A-Z
        bool single = false;   // an imposed letter rather than the sequence
    };
    static bool placedHolds(const Placed &p, std::string_view word);
    // Where a placed letter or sequence starts in the word when its place is
    // fixed (0-based), or -1: anywhere, empty, unmatchable, out of the word.
    static long fixedStart(const Placed &p, std::string_view word);

    // Count of each letter A..Z in the pool, at most 15 a lane; the lane of
    // everything else stays 0, so a character outside A..Z finds no match.
    Nibbles m_pool;
    // The same counts without the cap, for words too long for the lanes.
    std::array<int, 26> m_poolCounts{};
    // The pool by kinds of letter (kindCounts), when it has seven at most:
    // each byte's lane, as the one to add, and the pool's counts, at most 15
    // a lane, 0 in the eighth.
    bool m_fewKinds = false;
    std::uint64_t m_kindPool = 0;
    std::array<std::uint64_t, 256> m_kindLane{};
    std::size_t m_longestPossible = 0; // pool size + jokers
    bool m_placed = false; // any imposed letter or sequence at all
    // A pattern, or a letter or the sequence at a fixed place: something
    // may hold a place before the blanks' walk.
    bool m_fixedPlaces = false;
    int m_jokers = 0;
    Placed m_letter1;
    Placed m_letter2;
    Placed m_sequence;
    // A pattern query's pattern; null for the plain search. A pattern that
    // cannot be read matches nothing.
    std::shared_ptr<const WordPattern> m_pattern;
    bool m_anyLetters = false; // a pattern with an empty rack: no letter count
    std::size_t m_boardLetters = 0; // how many the pattern has
    // screen() counts the letters of words of 2 + 0..m_screenLengths - 1
    // letters itself; none of a pattern query's.
    std::size_t m_screenLengths = 14;
};

// Is a word accepted? `lastAccepted` is the word accepted just before in the
// same run (a word equal to it is refused). The cheap refusals come first:
// within one list every word has the same length, so the comparison with
// `lastAccepted` would look at every byte.
inline bool matchWord(const WordMatcher &matcher, std::string_view word,
                      std::string_view lastAccepted)
{
    return matcher.matches(word) && word != lastAccepted;
}

} // namespace lettrino
