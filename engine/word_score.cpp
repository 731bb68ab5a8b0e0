#include "word_score.h"

#include "dictionary.h"

namespace lettrino {

namespace {
// The letter values, one column per interface language.
//                                        A  B  C  D  E  F  G  H  I  J  K   L  M  N  O  P  Q   R  S  T  U  V  W   X   Y   Z
constexpr std::array<int, 26> kFrench = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 10, 1, 2, 1, 1, 3, 8, 1, 1, 1, 1, 4, 10, 10, 10, 10};
constexpr std::array<int, 26> kEnglish = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};

// A column spread over every byte, so that a word is scored without a test
// of its letters.
constexpr LetterValues byByte(const std::array<int, 26> &column)
{
    LetterValues values{};
    for (int c = 0; c < 26; ++c)
        values[static_cast<std::size_t>('A' + c)] = static_cast<std::uint8_t>(column[static_cast<std::size_t>(c)]);
    return values;
}
constexpr LetterValues kFrenchValues = byByte(kFrench);
constexpr LetterValues kEnglishValues = byByte(kEnglish);
constexpr LetterValues kNoValues{};
} // namespace

const LetterValues &letterValues(std::string_view language)
{
    if (language == kFrancais)
        return kFrenchValues;
    if (language == kAnglais)
        return kEnglishValues;
    return kNoValues;
}

int wordScore(std::string_view word, std::string_view language)
{
    return wordScore(word, letterValues(language));
}

int wordScoreBlanksZero(std::string_view word, std::string_view language, std::uint64_t blanks)
{
    const LetterValues &values = letterValues(language);
    return wordScore(word, values) - blanksWorth(word, values, blanks);
}

} // namespace lettrino
