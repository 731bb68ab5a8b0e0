#pragma once

#include <string>
#include <vector>

// A small French-like Hunspell dictionary with two-character flags: plural
// and elision through a continuation class, a feminine suffix that allows
// the plural, a verb class whose participle needs a further affix, a prefix
// without cross products, an SI-like prefix that brings its own suffix and
// cannot stand alone, a rule that strips a whole root (FULLSTRIP), roots that
// need an affix, and the entries the Scrabble filters leave out (KEEPCASE,
// NOSUGGEST, capitalised, one character, an abbreviation).
inline constexpr char kFixtureAff[] = R"(# elision and prefixes
SET UTF-8
FLAG long
FULLSTRIP
NEEDAFFIX ()
KEEPCASE ||
NOSUGGEST --

PFX L' Y 1
PFX L' 0 l' [aeiouhé] dp:le

PFX R. N 1
PFX R. 0 re [^aeiou]

PFX K. Y 1
PFX K. 0 kilo/S.() .

SFX S. Y 2
SFX S. 0 0/L' [^sxz] is:sg
SFX S. 0 s [^sxz] is:pl

SFX F. Y 1
SFX F. x se/S. x

SFX V. Y 3
SFX V. er e er
SFX V. er ons er
SFX V. er ant/X.() er

SFX X. Y 1
SFX X. 0 e t

SFX I. Y 1
SFX I. aller irai aller
)";

inline constexpr char kFixtureDic[] = "18\n"
                                      "avion/S.\n"
                                      "gramme/()S.K.\n"
                                      "mètre/()K.\n"
                                      "heureux/F.\n"
                                      "odieux/F.L'\n"
                                      "chanter/V.R. po:v1\n"
                                      "aimer/R.\n"
                                      "aller/I.\n"
                                      "ami/S.L'\n"
                                      "été/S.\n"
                                      "zèbre/S. po:nom is:mas\n"
                                      "nez/S.\r\n"
                                      "zoo\n"
                                      "etc\n"
                                      "kg/||\n"
                                      "cf/--\n"
                                      "Paris/L'\n"
                                      "a\n";

// Every form of the fixture once the filters have left out kg, cf, Paris and a.
inline const char *const kFixtureForms[] = {
    "avion",     "avions",      "l'avion",                                       // plural, elision via S.
    "gramme",    "grammes",     "kilogramme", "kilogrammes",                     // NEEDAFFIX root
    "kilomètre", "kilomètres",                                                   // suffix brought by the prefix
    "heureux",   "heureuse",    "heureuses",  "l'heureuse",                      // two suffixes, then elision
                                                                                 // allowed by the outer one
    "odieux",    "odieuse",     "odieuses",   "l'odieux",   "l'odieuse",         // elision allowed by the root
    "l'odieuses",
    "chanter",   "chante",      "chantons",   "chantante",  "rechanter",         // no lone "chantant"
    "aimer",                                                                     // re- needs a consonant
    "aller",     "irai",                                                         // the whole root stripped
    "ami",       "amis",        "l'ami",      "l'amis",                          // L' on the root crosses S.
    "été",       "étés",        "l'été",                                         // a condition on é
    "zèbre",     "zèbres",      "nez",        "zoo",        "etc",
};

// The French rules on the entries of a small dictionary: vowelless words
// (an interjection of the official list kept, others dropped), entries
// marked only as prefixes, abbreviations kept as nouns, and a form that two
// verbs give (SUIS: être and suivre).
inline constexpr char kRulesAff[] = R"(SET UTF-8
FULLSTRIP

SFX S Y 1
SFX S 0 s .

SFX V Y 3
SFX V er e er
SFX V er ons er
SFX V er a er

SFX T Y 1
SFX T vre s vre

SFX E Y 1
SFX E être suis être
)";

inline constexpr char kRulesDic[] = "16\n"
                                    "brrr po:interj\n"
                                    "kss po:interj\n"
                                    "vs po:mg po:prep\n"
                                    "http/S po:pfx\n"
                                    "anglo po:pfx\n"
                                    "archi po:pfx\n"
                                    "archi/S po:nom is:fem\n"
                                    "sept po:nb is:epi\n"
                                    "sept po:nom is:mas is:inv\n"
                                    "janv po:nom is:mas is:inv\n"
                                    "crwth/S po:nom is:mas\n"
                                    "essaim/S po:nom is:mas\n"
                                    "essaimer/V po:v1\n"
                                    "suivre/T po:v3\n"
                                    "être/E po:v0\n";

// A pair that grows as the square of its affix file: two suffix classes of
// `rules` rules, every rule of the first continuing into the second, so that
// each root gives rules² forms. A rule of the first class adds `before`, then
// three letters; one of the second, three letters.
inline std::string hostileAff(int rules, const std::string &before = std::string())
{
    const auto letters = [](int n) {
        return std::string{static_cast<char>('a' + n / 676 % 26), static_cast<char>('a' + n / 26 % 26),
                           static_cast<char>('a' + n % 26)};
    };
    std::string aff = "SET UTF-8\nSFX A Y " + std::to_string(rules) + '\n';
    for (int n = 0; n < rules; ++n)
        aff += "SFX A 0 " + before + letters(n) + "/B .\n";
    aff += "SFX B Y " + std::to_string(rules) + '\n';
    for (int n = 0; n < rules; ++n)
        aff += "SFX B 0 " + letters(n) + " .\n";
    return aff;
}

// Its dictionary: the roots, each with the first class.
inline std::string hostileDic(const std::vector<std::string> &roots)
{
    std::string dic = std::to_string(roots.size()) + '\n';
    for (const std::string &root : roots)
        dic += root + "/A\n";
    return dic;
}
