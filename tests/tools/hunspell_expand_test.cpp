#include "hunspell_expand.h"
#include "hunspell_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace lettrino::import;

namespace {

std::vector<std::string> sorted(std::vector<std::string> forms)
{
    std::sort(forms.begin(), forms.end());
    return forms;
}

std::vector<std::string> fixtureForms()
{
    return sorted({std::begin(kFixtureForms), std::end(kFixtureForms)});
}

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(HunspellExpand, EveryFormOfTheFixture)
{
    std::string error;
    const auto forms = expandHunspell(kFixtureAff, kFixtureDic, kScrabbleFilters, error);
    ASSERT_TRUE(forms) << error;
    EXPECT_EQ(*forms, fixtureForms());
}

TEST(HunspellExpand, FiltersAndOptions)
{
    struct Case {
        const char *name;
        std::string aff;
        HunspellFilters filters;
        std::vector<std::string> added;
        std::vector<std::string> removed;
    };
    HunspellFilters none;
    HunspellFilters keepCaseKept = kScrabbleFilters;
    keepCaseKept.dropKeepCase = false;
    HunspellFilters capitalsKept = kScrabbleFilters;
    capitalsKept.dropCapitalised = false;
    const Case cases[] = {
        {"no filter", kFixtureAff, none, {"kg", "cf", "Paris", "a"}, {}},
        {"KEEPCASE entries kept", kFixtureAff, keepCaseKept, {"kg"}, {}},
        {"capitalised entries kept", kFixtureAff, capitalsKept, {"Paris"}, {}},
        {"no FULLSTRIP: a stem never empties", replaced(kFixtureAff, "FULLSTRIP\n", ""), kScrabbleFilters, {},
         {"irai"}},
        {"cross products refused by the suffix", replaced(kFixtureAff, "SFX S. Y 2", "SFX S. N 2"),
         kScrabbleFilters, {}, {"kilogramme", "kilogrammes", "kilomètre", "kilomètres", "l'amis", "l'heureuse",
                                  "l'odieuses", "l'avion", "l'été"}},
    };
    for (const Case &c : cases) {
        std::string error;
        const auto forms = expandHunspell(c.aff, kFixtureDic, c.filters, error);
        ASSERT_TRUE(forms) << c.name << ": " << error;
        std::vector<std::string> expected = fixtureForms();
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        std::erase_if(expected, [&](const std::string &form) {
            return std::find(c.removed.begin(), c.removed.end(), form) != c.removed.end();
        });
        EXPECT_EQ(*forms, sorted(expected)) << c.name;
    }
}

TEST(HunspellExpand, FlagTypes)
{
    // The same classes under each flag syntax.
    struct Case {
        const char *name;
        const char *aff;
        const char *dic;
    };
    const Case cases[] = {
        {"single characters", "SFX S Y 1\nSFX S 0 s .\nPFX R N 1\nPFX R 0 re .\n", "1\nlire/SR\n"},
        {"UTF-8", "FLAG UTF-8\nSFX é Y 1\nSFX é 0 s .\nPFX ü N 1\nPFX ü 0 re .\n", "1\nlire/éü\n"},
        {"numbers", "FLAG num\nSFX 101 Y 1\nSFX 101 0 s .\nPFX 7 N 1\nPFX 7 0 re .\n", "1\nlire/101,7\n"},
    };
    for (const Case &c : cases) {
        std::string error;
        const auto forms = expandHunspell(c.aff, c.dic, {}, error);
        ASSERT_TRUE(forms) << c.name << ": " << error;
        EXPECT_EQ(*forms, (std::vector<std::string>{"lire", "lires", "relire"})) << c.name;
    }
}

TEST(HunspellExpand, RefusesWhatItCannotRead)
{
    struct Case {
        const char *name;
        std::string aff;
        std::string dic;
    };
    const std::string aff = kFixtureAff;
    const Case cases[] = {
        {"another encoding", "SET ISO8859-1\n" + aff, kFixtureDic},
        {"flag aliases", aff + "AF 1\nAF S.\n", kFixtureDic},
        {"unknown flag type", replaced(aff, "FLAG long", "FLAG wide"), kFixtureDic},
        {"fewer rules than the header says", replaced(aff, "SFX S. Y 2", "SFX S. Y 3"), kFixtureDic},
        {"a rule of another class", replaced(aff, "SFX F. x se/S. x", "SFX V. x se/S. x"), kFixtureDic},
        {"an unclosed condition", replaced(aff, "[^sxz] is:pl", "[^sxz is:pl"), kFixtureDic},
        {"an odd long flag", aff, "1\nzoo/S\n"},
        {"a dictionary not in UTF-8", aff, "1\nz\xE9\x62re/S.\n"},
    };
    for (const Case &c : cases) {
        std::string error;
        EXPECT_FALSE(expandHunspell(c.aff, c.dic, {}, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
