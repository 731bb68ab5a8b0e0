#pragma once

#include <string_view>

namespace lettrino {

// Face values of the tiles, one column per interface language.
struct LetterValues {
    // Value of a letter in the given language's column; 0 for anything
    // outside A-Z or for a language that is neither "francais" nor "anglais".
    static int value(char letter, std::string_view language);
};

// Sum of the face values of the word's letters: no board, no bonus, jokers
// counted at the value of the letter they stand for.
int wordScore(std::string_view word, std::string_view language);

} // namespace lettrino
