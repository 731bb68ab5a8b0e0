/*
 * Runs expandHunspell on an affix file and a dictionary held in strings, then compares the forms
 * it returns with lists worked out by hand. The first tests start from the shared fixture, altered
 * by a filter, a header or a rule, and expect the matching change in the forms or a refusal with a
 * message. The later ones feed pairs whose forms multiply, first in process with budgets small
 * enough to count by hand, then through the import programs under a memory cap.
 */
#include "hunspell_expand.h"
#include "hunspell_fixture.h"
#include "import_budgets.h"
#include "test_files.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace lettrino::import;

namespace {

// Taken by value, so the caller's list keeps its order. std::string compares byte by byte, which
// puts été after the ASCII forms; expandHunspell has to return that same order, without
// duplicates, for the comparisons to hold.
std::vector<std::string> sorted(std::vector<std::string> forms)
{
    std::sort(forms.begin(), forms.end());
    return forms;
}

std::vector<std::string> fixtureForms()
{
    return sorted({std::begin(kFixtureForms), std::end(kFixtureForms)});
}

// Changes the first occurrence only. A text without `from` fails the test and comes back
// unchanged, so a later edit of the fixture cannot quietly turn a case into a run on the unaltered
// affix file.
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
    // Refusing cross products in S. takes away what needs a prefix and an S. suffix together:
    // l'amis goes, while l'ami stays, since L' is on the root itself. Kilogramme and kilomètre go
    // even in the singular, because K. makes them need a further affix and it is the S. rule
    // adding nothing that supplies it. Without FULLSTRIP, the rule that strips aller from aller no
    // longer applies, so irai goes.
    const Case cases[] = {
        {"no filter", kFixtureAff, none, {"kg", "cf", "Paris", "a"}, {}},
        {"KEEPCASE entries kept", kFixtureAff, keepCaseKept, {"kg"}, {}},
        {"capitalised entries kept", kFixtureAff, capitalsKept, {"Paris"}, {}},
        {"no FULLSTRIP: a stem never empties", replaced(kFixtureAff, "FULLSTRIP\n", ""), kScrabbleFilters, {},
         {"irai"}},
        {"cross products refused by the suffix", replaced(kFixtureAff, "SFX S. Y 2", "SFX S. N 2"),
         kScrabbleFilters, {}, {"kilogramme", "kilogrammes", "kilomètre", "kilomètres", "l'amis", "l'heureuse",
                                  "l'odieuses", "l'avion", "l'été"}},
        {"only forms that can be words", kFixtureAff, kScrabbleWordFilters, {},
         {"l'avion", "l'heureuse", "l'odieux", "l'odieuse", "l'odieuses", "l'ami", "l'amis", "l'été"}},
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
    // The prefix class says N, so re- never joins a suffixed form and relires is not expected. In
    // UTF-8 é and ü take two bytes each, so those flags have to be split by character; numbers are
    // split at the comma.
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
    // zoo/S leaves half a flag where FLAG long reads two characters at a time. In the last case b
    // is written \x62 because a plain b after \xE9 is a hexadecimal digit and would be taken into
    // the escape.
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

TEST(HunspellExpand, StopsAsSoonAsItPassesItsBudget)
{
    // One root and two 20-rule classes give 1 + 20 + 400 forms.
    const std::string aff = hostileAff(20);
    const std::string dic = hostileDic({"ab"});
    std::string error;
    const auto all = expandHunspell(aff, dic, {}, error, 421);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->size(), 421u);

    // Flags A and B become 1 and 2, in the rules and in the continuation /B. The search resumes
    // where it replaced, which ends because no replacement contains what is sought.
    std::string numbered = "FLAG num\n" + aff;
    for (const auto &[from, to] : {std::pair{"SFX A", "SFX 1"}, {"SFX B", "SFX 2"}, {"/B", "/2"}})
        for (auto at = numbered.find(from); at != std::string::npos; at = numbered.find(from, at))
            numbered.replace(at, std::strlen(from), to);
    std::string otherFlags;
    // 20,000 flags that no class carries: they add no form, so their cost shows only in the steps.
    // The same pair passes without them just below.
    for (int flag = 1000; flag < 21000; ++flag)
        otherFlags += ',' + std::to_string(flag);
    ASSERT_TRUE(expandHunspell(numbered, "1\nab/1\n", {}, error, 421)) << error;
    // A condition covers 2000 letters: 1999 dots, which match anything, then an x that a root of
    // 2000 a's fails. No form comes out, as ! keeps the bare roots out too. 100 roots by 3 rules
    // make only 300 tries, so a count of tries alone would not pass 400 steps.
    std::string longConditions = "NEEDAFFIX !\nSFX A Y 3\n";
    for (const char *add : {"b", "c", "d"})
        longConditions += std::string("SFX A 0 ") + add + ' ' + std::string(1999, '.') + "x\n";
    std::string longRoots = "100\n"; // that need an affix
    for (int n = 0; n < 100; ++n)
        longRoots += std::string(2000, 'a') + "/A!\n";

    struct Case {
        const char *name;
        std::string aff;
        std::string dic;
        HunspellFilters filters;
        std::size_t maxForms;
        const char *message;
    };
    // The messages give 32 bytes and 40 steps for each form of the budget: 421 × 32 = 13472, 421 ×
    // 40 = 16840, 10 × 40 = 400. A 100-letter root passes 13472 bytes by its 135th form, long
    // before the form count is reached. Where an apostrophe makes the filter drop the derived
    // forms, that count stays low and the steps stop the run.
    const Case cases[] = {
        {"one form too many", aff, dic, {}, 420, "more than 420 forms"},
        {"long forms", aff, hostileDic({std::string(100, 'a')}), {}, 421, "more than 13472 bytes of forms"},
        {"forms left out, but made", hostileAff(20, "'"), dic, kScrabbleWordFilters, 10, "more than 400 steps"},
        // Walked at each rule of the root's classes.
        {"a root of thousands of flags", numbered, "1\nab/1" + otherFlags + "\n", {}, 421, "more than 16840 steps"},
        // Each compared to the end of every root, to fail at its last letter.
        {"long conditions", longConditions, longRoots, {}, 10, "more than 400 steps"},
    };
    for (const Case &c : cases) {
        error.clear();
        EXPECT_FALSE(expandHunspell(c.aff, c.dic, c.filters, error, c.maxForms)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

// Affix pairs of a few kilobytes that would spell billions of forms: the
// import stops at once with exit 2, its memory capped so that a run away
// fails here rather than taking the machine's.
TEST(HunspellExpandTool, HostilePairsStopTheImport)
{
    QTemporaryDir tmp;
    const auto file = [&](const char *name, const std::string &text) {
        EXPECT_TRUE(writeFile(tmp.filePath(name), QByteArray::fromStdString(text)));
        return tmp.filePath(name);
    };
    std::vector<std::string> roots;
    for (char c = 'a'; c <= 'z'; ++c)
        roots.push_back(std::string("r") + c + "oot");
    const QString aff = file("hostile.aff", hostileAff(2000));
    const QString elided = file("elided.aff", hostileAff(2000, "'"));
    const QString dic = file("hostile.dic", hostileDic(roots));
    const QString longRoot = file("long.dic", hostileDic({std::string(1000, 'a')}));
    const QString out = tmp.filePath("out");
    for (const auto &[program, maxForms] : importsWithBudgets()) {
        const QByteArray tooMany = "more than " + QByteArray::number(qulonglong(maxForms)) + " forms";
        struct Case {
            const char *name;
            QStringList args;
            QByteArray message;
        };
        // Which bound stops the run depends on the pair: short roots run out of forms, elided
        // forms are dropped and run out of steps, and a 1000-letter root runs out of bytes.
        const Case cases[] = {
            {"words", {"--set", "ODS", "--dir", out, "--hunspell", aff, dic}, tooMany},
            {"forms listed", {"--hunspell", "--list-forms", aff, dic}, tooMany},
            {"forms that give no word", {"--set", "ODS", "--dir", out, "--hunspell", elided, dic}, "steps"},
            {"long forms", {"--set", "ODS", "--dir", out, "--hunspell", aff, longRoot}, "bytes of forms"},
        };
        for (const Case &c : cases) {
            const auto r = runToolWithin(std::size_t{1} << 30, program, c.args);
            const std::string name = c.name + std::string(", budget ") + std::to_string(maxForms);
            EXPECT_EQ(r.exitCode, 2) << name;
            EXPECT_TRUE(r.err.startsWith("lettrino-import: ")) << name << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(c.message)) << name << ": " << r.err.toStdString();
            EXPECT_EQ(r.err.count('\n'), 1) << name;
            EXPECT_TRUE(r.out.isEmpty()) << name;
            EXPECT_FALSE(QDir(out).exists()) << name;
        }
    }
}
