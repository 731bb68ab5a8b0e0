#include "word_pattern.h"

#include "dictionary.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lettrino {

namespace {

constexpr std::uint32_t kAllLetters = (1u << 26) - 1;

int letterOf(char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return -1;
}

std::optional<WordPattern> refuse(PatternProblem *problem, PatternError error, std::size_t at)
{
    if (problem)
        *problem = {error, at};
    return std::nullopt;
}

// Each byte's letter as a cell's bit (either case); 0 for anything else,
// which no cell allows.
constexpr std::array<std::uint32_t, 256> kLetterBit = [] {
    std::array<std::uint32_t, 256> bits{};
    for (int c = 0; c < 26; ++c)
        bits[static_cast<std::size_t>('A' + c)] = bits[static_cast<std::size_t>('a' + c)] = 1u << c;
    return bits;
}();

// A letter of the word against a cell's letters.
bool fits(std::uint32_t allowed, char c)
{
    return (allowed & kLetterBit[static_cast<unsigned char>(c)]) != 0;
}

} // namespace

std::optional<WordPattern> WordPattern::parse(std::string_view text, PatternProblem *problem)
{
    WordPattern pattern;
    if (text.empty())
        return refuse(problem, PatternError::Empty, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        Cell cell;
        if (const int letter = letterOf(c); letter >= 0) {
            cell.board = true;
            cell.allowed = 1u << letter;
            pattern.m_boardLetters += static_cast<char>('A' + letter);
        } else if (c == '?' || c == '.') {
            cell.allowed = kAllLetters;
        } else if (c == '*') {
            // A run of stars is one star.
            if (!pattern.m_cells.empty() && pattern.m_cells.back().star)
                continue;
            cell.star = true;
            cell.allowed = kAllLetters;
            pattern.m_hasStar = true;
        } else if (c == '[') {
            const std::size_t close = text.find(']', i + 1);
            if (close == std::string_view::npos)
                return refuse(problem, PatternError::UnclosedClass, i);
            std::size_t at = i + 1;
            const bool negated = at < close && text[at] == '^';
            if (negated)
                ++at;
            std::uint32_t letters = 0;
            for (; at < close; ++at) {
                const int member = letterOf(text[at]);
                if (member < 0)
                    return refuse(problem, PatternError::BadCharacter, at);
                letters |= 1u << member;
            }
            cell.allowed = negated ? kAllLetters & ~letters : letters;
            if (cell.allowed == 0)
                return refuse(problem, PatternError::EmptyClass, i);
            i = close;
        } else {
            return refuse(problem, PatternError::BadCharacter, i);
        }
        if (!cell.star && ++pattern.m_fixedLength > kMaxWordLength)
            return refuse(problem, PatternError::TooManySquares, i);
        pattern.m_cells.push_back(cell);
    }
    const auto &cells = pattern.m_cells;
    // The anchor: the first run without `*` that has two squares of one
    // letter each gives its first two, else the first such square alone.
    {
        const auto letterAt = [&cells](std::size_t k) {
            return static_cast<char>('A' + std::countr_zero(cells[k].allowed));
        };
        constexpr std::size_t kNone = ~std::size_t{0};
        Anchor single;
        for (std::size_t k = 0, previous = kNone; k < cells.size(); ++k) {
            if (cells[k].star) {
                previous = kNone;
                continue;
            }
            if (!std::has_single_bit(cells[k].allowed))
                continue;
            if (previous != kNone) {
                pattern.m_anchor = {letterAt(previous), letterAt(k), k - previous};
                break;
            }
            previous = k;
            if (single.first == 0)
                single = {letterAt(k), letterAt(k), 0};
        }
        if (pattern.m_anchor.first == 0)
            pattern.m_anchor = single;
    }
    while (pattern.m_head < cells.size() && !cells[pattern.m_head].star)
        ++pattern.m_head;
    while (pattern.m_tail < cells.size() - pattern.m_head && !cells[cells.size() - 1 - pattern.m_tail].star)
        ++pattern.m_tail;
    // The runs of cells between two stars.
    for (std::size_t k = pattern.m_head; k < cells.size() - pattern.m_tail; ++k) {
        if (cells[k].star)
            continue;
        if (cells[k - 1].star)
            pattern.m_segments.push_back({pattern.m_segmentCells.size(), 0});
        ++pattern.m_segments.back().size;
        const std::uint32_t allowed = cells[k].allowed;
        pattern.m_segmentCells.push_back(allowed);
        pattern.m_segmentLetters.push_back(allowed == kAllLetters         ? kAnyLetter
                                           : std::has_single_bit(allowed) ? static_cast<char>('A' + std::countr_zero(allowed))
                                                                          : kSomeLetters);
    }
    return pattern;
}

bool WordPattern::matchesLong(std::string_view word, std::uint64_t *board) const
{
    const std::size_t length = word.size();
    if (m_hasStar ? length < static_cast<std::size_t>(m_fixedLength) : length != static_cast<std::size_t>(m_fixedLength))
        return false;
    if (length > 64)
        return false;
    std::uint64_t places = 0;
    // The cells before the first star and after the last hold fixed places.
    for (std::size_t k = 0; k < m_head; ++k) {
        if (!fits(m_cells[k].allowed, word[k]))
            return false;
        places |= static_cast<std::uint64_t>(m_cells[k].board) << k;
    }
    for (std::size_t k = 0; k < m_tail; ++k) {
        const std::size_t at = length - 1 - k;
        const Cell &cell = m_cells[m_cells.size() - 1 - k];
        if (!fits(cell.allowed, word[at]))
            return false;
        places |= static_cast<std::uint64_t>(cell.board) << at;
    }
    if (m_hasStar) {
        // The middle, from the first star to the last, over the letters
        // between the two fixed ends. Ways already found to fail are not
        // tried again, so that stars never cost more than cells x letters.
        if (!board)
            return fillsMiddle(word.substr(0, length - m_tail));
        std::array<std::uint16_t, 80> failed{};
        if (!matchFrom(m_head, m_head, word.substr(0, length - m_tail), places, failed))
            return false;
    }
    if (board)
        *board = places;
    return true;
}

// Each run between two stars at the first place it fits, left to right:
// placed further left, a run leaves the runs after it more room, so that
// when this fails nothing else could succeed.
bool WordPattern::fillsMiddle(std::string_view word) const
{
    const std::size_t length = word.size();
    const auto bitAt = [word](std::size_t k) { return kLetterBit[static_cast<unsigned char>(word[k])]; };
    // Whether a star took anything but letters.
    bool stray = false;
    std::size_t at = m_head;
    for (const Segment &segment : m_segments) {
        const std::uint32_t *allowed = m_segmentCells.data() + segment.first;
        const std::size_t size = segment.size;
        std::size_t place = at;
        for (;; ++place) {
            // The next place its first cell fits; what is passed on the
            // way goes to the star before the run.
            for (; place + size <= length; ++place) {
                const std::uint32_t bit = bitAt(place);
                if (allowed[0] & bit)
                    break;
                stray |= bit == 0;
            }
            if (place + size > length)
                return false;
            std::size_t k = 1;
            while (k < size && (allowed[k] & bitAt(place + k)) != 0)
                ++k;
            if (k == size)
                break;
        }
        at = place + size;
    }
    for (; at < length; ++at)
        stray |= bitAt(at) == 0;
    return !stray;
}

#if defined(__SSE2__)
// Whether a word of 16 letters at most fills the pattern, with the places
// each cell fits as the bits of a mask, sixteen letters compared at once:
// the first place a run fits is the lowest bit of the masks of its cells,
// each shifted by the cell's rank in the run.
bool WordPattern::fillsShort(std::string_view word) const
{
    const std::size_t length = word.size();
    if (m_hasStar ? length < static_cast<std::size_t>(m_fixedLength) : length != static_cast<std::size_t>(m_fixedLength))
        return false;
    // The cells before the first star and after the last hold fixed places.
    for (std::size_t k = 0; k < m_head; ++k)
        if (!fits(m_cells[k].allowed, word[k]))
            return false;
    for (std::size_t k = 0; k < m_tail; ++k)
        if (!fits(m_cells[m_cells.size() - 1 - k].allowed, word[length - 1 - k]))
            return false;
    if (!m_hasStar)
        return true;
    const std::size_t end = length - m_tail;
    // The word into sixteen bytes with zeros after it, by copies of a
    // known size (overlapping when the word is not that long), which
    // compile to a few moves rather than a call.
    alignas(16) char text[16] = {};
    const char *from = word.data();
    if (end >= 8) {
        std::memcpy(text, from, 8);
        std::memcpy(text + end - 8, from + end - 8, 8);
    } else if (end >= 4) {
        std::memcpy(text, from, 4);
        std::memcpy(text + end - 4, from + end - 4, 4);
    } else {
        for (std::size_t k = 0; k < end; ++k)
            text[k] = from[k];
    }
    // Lower case folded: letters are then 'A'..'Z' and nothing else is.
    const __m128i folded = _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i *>(text)),
                                         _mm_set1_epi8(static_cast<char>(0xDF)));
    const auto maskOf = [](__m128i same) { return static_cast<unsigned>(_mm_movemask_epi8(same)); };
    const unsigned letters = maskOf(_mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('A' - 1)),
                                                  _mm_cmplt_epi8(folded, _mm_set1_epi8('Z' + 1))));
    // What the stars take, as any square: letters only.
    const unsigned middle = ((1u << end) - 1) & ~((1u << m_head) - 1);
    if ((letters & middle) != middle)
        return false;
    const auto fitsAt = [&](std::uint32_t allowed, char letter) {
        if (letter == kAnyLetter)
            return letters;
        if (letter != kSomeLetters)
            return maskOf(_mm_cmpeq_epi8(folded, _mm_set1_epi8(letter)));
        unsigned places = 0;
        for (std::size_t k = 0; k < end; ++k)
            places |= static_cast<unsigned>(fits(allowed, text[k])) << k;
        return places;
    };
    std::size_t at = m_head;
    for (const Segment &segment : m_segments) {
        const std::size_t size = segment.size;
        if (at + size > end)
            return false;
        // Where the run may start: from `at` to the last place it ends in.
        unsigned places = ((1u << (end - size + 1)) - 1) & ~((1u << at) - 1);
        const std::uint32_t *allowed = m_segmentCells.data() + segment.first;
        const char *letter = m_segmentLetters.data() + segment.first;
        for (std::size_t k = 0; k < size && places != 0; ++k)
            places &= fitsAt(allowed[k], letter[k]) >> k;
        if (places == 0)
            return false;
        at = static_cast<std::size_t>(std::countr_zero(places)) + size;
    }
    return true;
}
#endif

bool WordPattern::matchFrom(std::size_t cell, std::size_t at, std::string_view word, std::uint64_t &board,
                            std::array<std::uint16_t, 80> &failed) const
{
    const std::size_t last = m_cells.size() - m_tail;
    if (cell == last)
        return at == word.size();
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << (at & 15));
    if (at < 16 && (failed[cell] & bit))
        return false;
    const Cell &c = m_cells[cell];
    bool found = false;
    if (c.star) {
        // As few letters as it can take first: the first way found is the
        // one with the board letters furthest left.
        for (std::size_t take = at; take <= word.size() && !found; ++take) {
            if (take > at && !fits(c.allowed, word[take - 1]))
                break;
            found = matchFrom(cell + 1, take, word, board, failed);
        }
    } else if (at < word.size() && fits(c.allowed, word[at])) {
        found = matchFrom(cell + 1, at + 1, word, board, failed);
        if (found && c.board)
            board |= std::uint64_t{1} << at;
    }
    if (!found && at < 16)
        failed[cell] |= bit;
    return found;
}

} // namespace lettrino
