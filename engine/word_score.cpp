#include "word_score.h"

#include "dictionary.h"

#include <array>

namespace lettrino {

namespace {
// The letter values, one column per interface language.
//                                        A  B  C  D  E  F  G  H  I  J  K   L  M  N  O  P  Q   R  S  T  U  V  W   X   Y   Z
constexpr std::array<int, 26> kFrench = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 10, 1, 2, 1, 1, 3, 8, 1, 1, 1, 1, 4, 10, 10, 10, 10};
constexpr std::array<int, 26> kEnglish = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};

const std::array<int, 26> *column(std::string_view language)
{
    if (language == kFrancais)
        return &kFrench;
    if (language == kAnglais)
        return &kEnglish;
    return nullptr;
}
} // namespace

int wordScore(std::string_view word, std::string_view language)
{
    const auto *values = column(language);
    if (!values)
        return 0;
    int score = 0;
    for (char c : word)
        if (c >= 'A' && c <= 'Z')
            score += (*values)[c - 'A'];
    return score;
}

int wordScoreBlanksZero(std::string_view word, std::string_view language, std::uint64_t blanks)
{
    int score = wordScore(word, language);
    for (std::size_t i = 0; blanks != 0 && i < word.size() && i < 64; ++i, blanks >>= 1)
        if (blanks & 1)
            score -= wordScore(word.substr(i, 1), language);
    return score;
}

} // namespace lettrino
