#pragma once

#include <array>
#include <cstddef>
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

// A word-list set: its code, the interface language that goes with it, and
// how the window offers it. Every place that names the sets reads them here.
struct WordListSet {
    std::string_view code;
    std::string_view language;
    const char *menuCaption;     // its item in the Language menu
    const char *menuItem;        // that item's objectName
    const char *firstRunCaption; // its box on the first-run panel (UTF-8)
    const char *firstRunBox;     // that box's objectName
    int menuPlace;               // its place in the Language menu, from 0
    int checkPlace;              // its place in the installation check, from 0
};

// Every set, in the order the first-run panel offers them (and the set-up
// imports them). The menu lists them by caption; the installation check
// has always taken ODS, TWL, SOW.
inline constexpr std::array<WordListSet, 3> kWordListSets{{
    {kOds, kFrancais, "Francais - ODS5", "Francais1", "Français - Dictionnaire: ODS", "RadioBox1", 2, 0},
    {kSow, kAnglais, "English - SOWPODS", "English1", "English - Dictionary: SOWPODS", "RadioBox2", 0, 2},
    {kTwl, kAnglais, "English - TWL06", "English2", "English - Dictionary: TWL", "RadioBox3", 1, 1},
}};

// The sets in the order of a place: &WordListSet::menuPlace or checkPlace.
constexpr std::array<const WordListSet *, kWordListSets.size()> wordListSetsBy(int WordListSet::*place)
{
    std::array<const WordListSet *, kWordListSets.size()> sets{};
    for (const WordListSet &set : kWordListSets)
        sets[static_cast<std::size_t>(set.*place)] = &set;
    return sets;
}

// Each place taken once, so that every set has its place in either order.
constexpr bool placesAreWhole(int WordListSet::*place)
{
    for (const WordListSet *set : wordListSetsBy(place))
        if (!set)
            return false;
    return true;
}
static_assert(placesAreWhole(&WordListSet::menuPlace) && placesAreWhole(&WordListSet::checkPlace));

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
