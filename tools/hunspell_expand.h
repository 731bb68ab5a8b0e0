#pragma once

#include "form_budget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lettrino::import {

// Which dictionary entries (roots) to leave out, with every form made from
// them.
struct HunspellFilters {
    bool dropCapitalised = false; // proper nouns, place names, acronyms
    bool dropKeepCase = false;    // entries the affix file marks KEEPCASE
    bool dropNoSuggest = false;   // entries the affix file marks NOSUGGEST
    int minRootLength = 1;        // in characters
    // An entry is left out, with its forms, when this says no. It gets the
    // root (UTF-8) and the morphological fields that follow the entry on
    // its line ("po:nom is:mas").
    bool (*keepEntry)(std::string_view root, std::string_view morphology) = nullptr;
    // Forms holding an ASCII character other than a letter (an elided
    // article, a hyphen, a digit) give no Scrabble word; in French they are
    // six forms in seven.
    bool dropNonLetterForms = false;
};

// What a Scrabble list keeps of a dictionary: no proper noun, no symbol or
// abbreviation the affix file marks, no one-character root.
inline constexpr HunspellFilters kScrabbleFilters{
    .dropCapitalised = true, .dropKeepCase = true, .dropNoSuggest = true, .minRootLength = 2};

// The same, keeping only the forms that can give a word.
inline constexpr HunspellFilters kScrabbleWordFilters{.dropCapitalised = true,
                                                      .dropKeepCase = true,
                                                      .dropNoSuggest = true,
                                                      .minRootLength = 2,
                                                      .dropNonLetterForms = true};

// Every word form that a Hunspell dictionary accepts without compounding:
// each root alone unless it carries NEEDAFFIX, with one prefix, with one or
// two suffixes (the second allowed by the first one's continuation class),
// and prefix with suffixes where both allow cross products. Supports the
// flag types of FLAG (single characters, long, UTF-8, num), FULLSTRIP,
// NEEDAFFIX on roots and on affixes, continuation classes on prefixes and
// suffixes, and ignores the morphological fields. Only UTF-8 dictionaries
// (SET UTF-8) are read. The forms come back as UTF-8, sorted and unique;
// empty with `error` set when a file cannot be understood, or as soon as the
// pair passes the budget of `maxForms` kept forms (counted as they are made,
// a form made twice twice; see FormBudget).
std::optional<std::vector<std::string>> expandHunspell(std::string_view aff, std::string_view dic,
                                                       const HunspellFilters &filters,
                                                       std::string &error,
                                                       std::size_t maxForms = kMaxSourceForms);

// A form with the root of the entry that gave it (UTF-8 both).
struct HunspellForm {
    std::string form;
    std::string root;
    auto operator<=>(const HunspellForm &) const = default;
};

// The same forms, each with its root: a form that several entries give comes
// once per root. Sorted by form, then root.
std::optional<std::vector<HunspellForm>> expandHunspellWithRoots(std::string_view aff, std::string_view dic,
                                                                 const HunspellFilters &filters,
                                                                 std::string &error,
                                                                 std::size_t maxForms = kMaxSourceForms);

} // namespace lettrino::import
