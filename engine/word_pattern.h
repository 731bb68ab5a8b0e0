#pragma once

// A pattern of the board ("mots à trous"): the shape a word must fill along
// a row, with letters already placed and squares to fill.
//
//   A-Z     a board letter: placed already, it takes nothing from the rack
//   ? .     one square to fill, any letter
//   *       any run of squares to fill, none included
//   [ABC]   one square to fill with one of those letters; [^ABC] with any other
//
// Lower-case letters count as upper case. The pattern matches the whole word.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lettrino {

enum class PatternError {
    Empty,           // nothing at all
    BadCharacter,    // a digit, a blank, a stray ] or ^...
    UnclosedClass,   // [ without ]
    EmptyClass,      // [] or a [^...] that leaves no letter
    TooManySquares,  // more than 15 squares that are not *
};

// What a pattern is refused for, and where (0-based, in the text given).
struct PatternProblem {
    PatternError error = PatternError::Empty;
    std::size_t at = 0;
};

class WordPattern {
public:
    // The pattern of `text`, or the reason it is refused.
    static std::optional<WordPattern> parse(std::string_view text, PatternProblem *problem = nullptr);

    // The squares that are not `*`: board letters and squares to fill.
    int fixedLength() const { return m_fixedLength; }
    bool hasStar() const { return m_hasStar; }
    // The board letters, in order.
    const std::string &boardLetters() const { return m_boardLetters; }

    // Two letters that every word filling the pattern holds, `second` `gap`
    // places after `first` (either may be in lower case in the word): two
    // squares of one letter each in a run without `*`. One such square
    // alone gives its letter twice, gap 0; none gives first 0. A reader
    // can skip, sixteen bytes at a time, the lines that lack them.
    struct Anchor {
        char first = 0, second = 0;
        std::size_t gap = 0;
    };
    const Anchor &anchor() const { return m_anchor; }

    // Whether `word` (upper case) fills the pattern. With `board`, the places
    // (bit i: the (i+1)-th letter) the board letters take in the first way
    // found of filling it, `*` taking as few letters as it can from the left.
    bool matches(std::string_view word, std::uint64_t *board = nullptr) const
    {
#if defined(__SSE2__)
        if (!board && word.size() <= 16)
            return fillsShort(word);
#endif
        return matchesLong(word, board);
    }

private:
    struct Cell {
        bool star = false;
        bool board = false;      // a board letter: `allowed` holds it alone
        std::uint32_t allowed = 0; // bit c: letter 'A' + c may stand here
    };
    // The middle, from the first star to the last, over `word` less its
    // fixed end: whether it fills.
    bool fillsMiddle(std::string_view word) const;
    bool fillsShort(std::string_view word) const;
    bool matchesLong(std::string_view word, std::uint64_t *board) const;
    bool matchFrom(std::size_t cell, std::size_t at, std::string_view word, std::uint64_t &board,
                   std::array<std::uint16_t, 80> &failed) const;

    std::vector<Cell> m_cells;
    std::string m_boardLetters;
    Anchor m_anchor;
    int m_fixedLength = 0;
    bool m_hasStar = false;
    // Cells before the first star and after the last: they hold fixed places
    // from each end, tested before any search.
    std::size_t m_head = 0, m_tail = 0;
    // The runs of cells between two stars, left to right: their cells'
    // letters one after another in m_segmentCells, and for each run where
    // its first is and how many it has.
    struct Segment {
        std::size_t first, size;
    };
    std::vector<Segment> m_segments;
    std::vector<std::uint32_t> m_segmentCells;
    // For each of those cells, its one letter, or that it takes any letter
    // or some of them.
    static constexpr char kAnyLetter = 0, kSomeLetters = 1;
    std::vector<char> m_segmentLetters;
};

} // namespace lettrino
