#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lettrino {

// The tile values of an interface language's edition, by byte: 0 outside
// A-Z, and 0 everywhere for a language that is neither "francais" nor
// "anglais".
using LetterValues = std::array<std::uint8_t, 256>;
const LetterValues &letterValues(std::string_view language);

// Sum of the face values of the word's letters, in the tile values of the
// interface language's edition: no board, no bonus, jokers counted at the
// value of the letter they stand for. Anything outside A-Z counts 0, and a
// language that is neither "francais" nor "anglais" scores every word 0.
int wordScore(std::string_view word, std::string_view language);

inline int wordScore(std::string_view word, const LetterValues &values)
{
    int score = 0;
    for (const char c : word)
        score += values[static_cast<unsigned char>(c)];
    return score;
}

// What the letters at the places of `blanks` (bit i: the (i+1)-th letter)
// are worth; places past the word count nothing.
inline int blanksWorth(std::string_view word, const LetterValues &values, std::uint64_t blanks)
{
    if (word.size() < 64)
        blanks &= (std::uint64_t{1} << word.size()) - 1;
    int worth = 0;
    for (; blanks != 0; blanks &= blanks - 1)
        worth += values[static_cast<unsigned char>(word[static_cast<std::size_t>(__builtin_ctzll(blanks))])];
    return worth;
}

// The score as the board counts it: the letters at the places of `blanks`
// (bit i: the (i+1)-th letter) count 0.
int wordScoreBlanksZero(std::string_view word, std::string_view language, std::uint64_t blanks);

} // namespace lettrino
