#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lettrino {

enum class PositionMode { Anywhere, FromStart, FromEnd };
enum class LengthMode { Longest, All, Exact };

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
    int length = 2;
    LengthMode lengthMode = LengthMode::Longest;
};

// rack + letter1 + letter2 + sequence, with a..z upper-cased (nothing else
// changes). Used as a multiset of letters.
std::string LetterPool(const SearchQuery &query);

// min(15, pool length + jokers): the first length of a Longest or All search.
int maxLength(const SearchQuery &query);

// True when words of length n may be searched for this query.
bool lengthAllowed(const SearchQuery &query, int n);

// The per-word test, compiled once per search. A character outside A-Z,
// in the query or in a word, matches nothing, though it counts in the
// pool's length.
class WordMatcher {
public:
    WordMatcher(const SearchQuery &query, std::string_view pool);
    explicit WordMatcher(const SearchQuery &query) : WordMatcher(query, LetterPool(query)) {}

    // Does the word pass the letter, sequence and letter-count tests? The
    // duplicate guard is the caller's (see matchWord).
    bool matches(std::string_view word) const;

private:
    struct Placed {
        std::string text; // upper-cased; empty imposes nothing
        PositionMode mode = PositionMode::Anywhere;
        int position = 1;
        bool matchable = true; // false when it holds a character outside A-Z
        bool single = false;   // an imposed letter rather than the sequence
    };
    static bool placedHolds(const Placed &p, std::string_view word);

    // Count of each letter A..Z in the pool; slot 26 stays 0 and receives
    // every character outside A..Z.
    std::array<std::uint8_t, 32> m_counts{};
    int m_jokers = 0;
    Placed m_letter1;
    Placed m_letter2;
    Placed m_sequence;
};

// Is a word accepted? `pool` is LetterPool(query); `lastAccepted` is the word
// accepted just before in the same run (a word equal to it is refused).
bool matchWord(const SearchQuery &query, std::string_view pool, std::string_view word,
               std::string_view lastAccepted);

} // namespace lettrino
