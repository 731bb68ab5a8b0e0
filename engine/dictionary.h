#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lettrino {

// The word-list set in use: "ODS", "SOW" or "TWL". Kept as text because the
// settings file and the menus speak these exact values.
using DictionaryCode = std::string;

// The interface language: "francais" or "anglais". Any other value selects
// no bilingual text at all, so it stays a plain string rather than an enum.
using UiLanguage = std::string;

inline constexpr std::string_view kOds = "ODS";
inline constexpr std::string_view kSow = "SOW";
inline constexpr std::string_view kTwl = "TWL";
inline constexpr std::string_view kFrancais = "francais";
inline constexpr std::string_view kAnglais = "anglais";

inline constexpr int kMinWordLength = 2;
inline constexpr int kMaxWordLength = 15;

// A word-list set and the interface language that goes with it.
struct WordListSet {
    std::string_view code;
    std::string_view language;
};

// Every set, in the order the first-run panel offers them.
inline constexpr std::array<WordListSet, 3> kWordListSets{{
    {kOds, kFrancais},
    {kSow, kAnglais},
    {kTwl, kAnglais},
}};

// The set of that code, or null.
constexpr const WordListSet *findWordListSet(std::string_view code)
{
    for (const WordListSet &set : kWordListSets)
        if (set.code == code)
            return &set;
    return nullptr;
}

constexpr bool isDictionaryCode(std::string_view code) { return findWordListSet(code) != nullptr; }

constexpr bool isUiLanguage(std::string_view language) { return language == kFrancais || language == kAnglais; }

// The language that goes with a set: French for ODS, English for SOW and TWL.
// Empty for an unknown code.
constexpr std::string_view languageOfDictionary(std::string_view code)
{
    const WordListSet *set = findWordListSet(code);
    return set ? set->language : std::string_view();
}

} // namespace lettrino
