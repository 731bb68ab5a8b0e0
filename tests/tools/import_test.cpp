#include "hunspell_fixture.h"
#include "tool_runner.h"
#include "twl_graph_fixture.h"
#include "word_import.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lettrino::import;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

ToolResult importTool(const QStringList &args) { return runTool(QStringLiteral(LETTRINO_IMPORT_EXE), args); }

} // namespace

TEST(ScrabbleForm, AccentsLigaturesAndRejects)
{
    struct Case {
        const char *entry;
        const char *form;
    };
    const Case cases[] = {
        {"élève", "ELEVE"},   {"ÉTÉ", "ETE"},          {"ça", "CA"},
        {"naïf", "NAIF"},     {"cœur", "COEUR"},       {"ŒUVRE", "OEUVRE"},
        {"ex æquo", ""},      {"cæcum", "CAECUM"},     {"Æsir", "AESIR"},
        {"  zoo\r", "ZOO"},   {"a-t-il", ""},          {"aujourd'hui", ""},
        {"a", ""},            {"r2d2", ""},            {"abcdefghijklmno", "ABCDEFGHIJKLMNO"},
        {"abcdefghijklmnop", ""}, {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scrabbleForm(QString::fromUtf8(c.entry)), c.form) << c.entry;
}

class ImportTool : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString path(const QString &name) const { return tmp.filePath(name); }
    QString list(const QString &set, int n) const
    {
        return path(QStringLiteral("out/Dicos/%1/dico%2.txt").arg(set).arg(n));
    }
};

TEST_F(ImportTool, BuildsTheFourteenListsFromJsonAndText)
{
    writeFile(path("fr.json"), QString::fromUtf8(R"(["été","ete","zoo","cœur","a-t-il","a","élève","ZOO"])").toUtf8());
    writeFile(path("more.txt"), "abat\r\nkiwi\nzoo\n\nquiz");
    const auto r = importTool({"--set", "ODS", "--dir", path("out"), path("fr.json"), path("more.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(list("ODS", 3)), "ETE\r\nZOO\r\n") << "accents stripped, duplicates removed";
    EXPECT_EQ(readFile(list("ODS", 4)), "ABAT\r\nKIWI\r\nQUIZ\r\n") << "sorted";
    EXPECT_EQ(readFile(list("ODS", 5)), "COEUR\r\nELEVE\r\n");
    EXPECT_EQ(readFile(list("ODS", 15)), "") << "every length exists, even empty";
    EXPECT_EQ(readFile(list("ODS", 2)), "");
    EXPECT_TRUE(r.out.contains("ODS length 4: 3 words")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ODS total: 7 words")) << r.out.toStdString();
}

TEST_F(ImportTool, ReplacesAnExistingSetWhole)
{
    writeFile(path("a.txt"), "abc\nabcd\n");
    writeFile(path("b.txt"), "xyz\n");
    ASSERT_EQ(importTool({"--set", "SOW", "--dir", path("out"), path("a.txt")}).exitCode, 0);
    QDir().mkpath(path("out/Dicos/.import-SOW-1")); // left by an interrupted import
    ASSERT_EQ(importTool({"--set", "SOW", "--dir", path("out"), path("b.txt")}).exitCode, 0);
    EXPECT_EQ(readFile(list("SOW", 3)), "XYZ\r\n");
    EXPECT_EQ(readFile(list("SOW", 4)), "") << "no word of the old set survives";
    EXPECT_EQ(QDir(path("out/Dicos")).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"SOW"});
}

TEST_F(ImportTool, BadInputChangesNothing)
{
    writeFile(path("good.txt"), "abc\n");
    writeFile(path("bad.json"), "[\"abc\", ");
    writeFile(path("numbers.json"), "[\"abc\", 3]");
    writeFile(path("nothing.txt"), "a\nl'eau\n");
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", path("out"), path("good.txt")}).exitCode, 0);
    struct Case {
        const char *name;
        QStringList args;
    };
    const Case cases[] = {
        {"missing source", {"--set", "TWL", "--dir", path("out"), path("absent.txt")}},
        {"malformed JSON", {"--set", "TWL", "--dir", path("out"), path("good.txt"), path("bad.json")}},
        {"JSON not of strings", {"--set", "TWL", "--dir", path("out"), path("numbers.json")}},
        {"no words at all", {"--set", "TWL", "--dir", path("out"), path("nothing.txt")}},
        {"unknown set", {"--set", "XYZ", "--dir", path("out"), path("good.txt")}},
        {"no source", {"--set", "TWL", "--dir", path("out")}},
        {"unreadable source", {"--set", "TWL", "--dir", path("out"), tmp.path()}},
    };
    for (const Case &c : cases) {
        const auto r = importTool(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
        EXPECT_EQ(r.err.count('\n'), 1) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(readFile(list("TWL", 3)), "ABC\r\n") << c.name;
    }
}

TEST_F(ImportTool, HunspellDictionaryFilteredAndFolded)
{
    writeFile(path("fr.aff"), kFixtureAff);
    writeFile(path("fr.dic"), kFixtureDic);
    const auto r = importTool({"--set", "ODS", "--dir", path("out"), "--hunspell", path("fr.aff"), path("fr.dic")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(list("ODS", 2)), "") << "a is a one-character root, cf is NOSUGGEST, kg KEEPCASE";
    EXPECT_EQ(readFile(list("ODS", 3)), "AMI\r\nETE\r\nNEZ\r\nZOO\r\n") << "ETC is an abbreviation";
    EXPECT_EQ(readFile(list("ODS", 4)), "AMIS\r\nETES\r\nIRAI\r\n");
    EXPECT_EQ(readFile(list("ODS", 5)), "AIMER\r\nALLER\r\nAVION\r\nZEBRE\r\n") << "no PARIS";
    EXPECT_EQ(readFile(list("ODS", 9)), "CHANTANTE\r\nHEUREUSES\r\nKILOMETRE\r\nRECHANTER\r\n");
    EXPECT_TRUE(r.out.contains("ODS total: 30 words")) << r.out.toStdString();

    // What Hunspell must accept: the forms that gave a word, unfolded.
    const auto forms = importTool({"--hunspell", "--list-forms", path("fr.aff"), path("fr.dic")});
    ASSERT_EQ(forms.exitCode, 0) << forms.err.toStdString();
    EXPECT_EQ(forms.out.count('\n'), 30);
    EXPECT_TRUE(forms.out.contains("\nkilomètre\n")) << forms.out.toStdString();
    EXPECT_FALSE(forms.out.contains("l'")) << "elided forms give no word";
    EXPECT_FALSE(forms.out.contains("etc"));
}

TEST_F(ImportTool, TwlWordGraph)
{
    writeFile(path("data.txt"), graphText(fixtureGraph()));
    const auto r = importTool({"--set", "TWL", "--dir", path("out"), "--twl-graph", path("data.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(list("TWL", 2)), "AA\r\nAB\r\nAS\r\nBA\r\n");
    EXPECT_EQ(readFile(list("TWL", 3)), "ABS\r\n");
    EXPECT_TRUE(r.out.contains("TWL total: 5 words")) << r.out.toStdString();
}

TEST_F(ImportTool, StampAndStats)
{
    writeFile(path("a.txt"), "abc\nabcd\nxyz\n");
    const auto byHand = importTool({"--set", "SOW", "--dir", path("out"), path("a.txt")});
    ASSERT_EQ(byHand.exitCode, 0) << byHand.err.toStdString();
    EXPECT_EQ(readFile(path("out/Dicos/SOW/.source")), "imported\n") << "the set-up must leave it alone";
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", path("out"), "--source-name", "word-list@9.9.9", path("a.txt")})
                  .exitCode,
              0);
    EXPECT_EQ(readFile(path("out/Dicos/TWL/.source")), "word-list@9.9.9\n");

    const auto stats = importTool({"--stats", path("out"), "SOW"});
    ASSERT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    EXPECT_EQ(stats.out, byHand.out) << "the same report as the import's";
    EXPECT_TRUE(stats.out.contains("SOW length 3: 2 words\nSOW length 4: 1 words\n")) << stats.out.toStdString();

    struct Case {
        const char *name;
        QStringList args;
    };
    const Case cases[] = {
        {"stats of a set not installed", {"--stats", path("out"), "ODS"}},
        {"stats of an unknown set", {"--stats", path("out"), "XYZ"}},
        {"stats without a set", {"--stats", path("out")}},
        {"hunspell without its dictionary", {"--set", "ODS", "--dir", path("out"), "--hunspell", path("a.txt")}},
        {"hunspell and graph together",
         {"--set", "ODS", "--dir", path("out"), "--hunspell", "--twl-graph", path("a.txt"), path("a.txt")}},
        {"a graph that is no graph", {"--set", "SOW", "--dir", path("out"), "--twl-graph", path("a.txt")}},
        {"a dictionary missing", {"--set", "SOW", "--dir", path("out"), "--hunspell", path("a.txt"), path("no.dic")}},
        {"forms without --hunspell", {"--list-forms", path("a.txt")}},
        {"an empty stamp", {"--set", "SOW", "--dir", path("out"), "--source-name", " ", path("a.txt")}},
    };
    for (const Case &c : cases) {
        const auto r = importTool(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
        EXPECT_EQ(r.err.count('\n'), 1) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(readFile(list("SOW", 3)), "ABC\r\nXYZ\r\n") << c.name;
    }
}
