#pragma once

#include <cstdint>
#include <string_view>

namespace lettrino {

// Sum of the face values of the word's letters, in the tile values of the
// interface language's edition: no board, no bonus, jokers counted at the
// value of the letter they stand for. Anything outside A-Z counts 0, and a
// language that is neither "francais" nor "anglais" scores every word 0.
int wordScore(std::string_view word, std::string_view language);

// The score as the board counts it: the letters at the places of `blanks`
// (bit i: the (i+1)-th letter) count 0.
int wordScoreBlanksZero(std::string_view word, std::string_view language, std::uint64_t blanks);

} // namespace lettrino
