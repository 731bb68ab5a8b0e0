#pragma once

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

bool isDictionaryCode(std::string_view code);

// The language that goes with a set: French for ODS, English for SOW and TWL.
// Empty for an unknown code.
std::string_view languageOfDictionary(std::string_view code);

} // namespace lettrino
