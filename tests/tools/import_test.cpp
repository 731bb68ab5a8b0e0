#include "../app/full_disk.h"
#include "tool_runner.h"
#include "word_import.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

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

TEST_F(ImportTool, NonTextAndNonFileSourcesAreRefused)
{
    writeFile(path("good.txt"), "abc\nabcd\n");
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", path("out"), path("good.txt")}).exitCode, 0);
    writeFile(path("nul.txt"), QByteArray("abc\nde\0f\n", 10));
    writeFile(path("latin1.txt"), "abc\n\xE9l\xE8ve\n");
    writeFile(path("overlong.txt"), "abc\n\xC0\xAF\n");
    writeFile(path("surrogate.txt"), "abc\n\xED\xA0\x80\n");
    writeFile(path("cut.txt"), "abc\n\xC3");
    writeFile(path("nul.json"), QByteArray("[\"abc\", \"\0\"]", 12));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.txt")).constData(), 0600), 0);
    {
        QFile big(path("big.txt")); // sparse: 64 MB and one byte, no data
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(64 * 1024 * 1024 + 1));
    }
    struct Case {
        const char *name;
        QString source;
        const char *message;
    };
    const Case cases[] = {
        {"NUL byte", path("nul.txt"), "holds a NUL byte at offset 6"},
        {"Latin-1 text", path("latin1.txt"), "not UTF-8 text (invalid byte at offset 4)"},
        {"overlong form", path("overlong.txt"), "not UTF-8 text (invalid byte at offset 4)"},
        {"surrogate", path("surrogate.txt"), "not UTF-8 text (invalid byte at offset 4)"},
        {"sequence cut at the end", path("cut.txt"), "not UTF-8 text (invalid byte at offset 4)"},
        {"NUL in JSON", path("nul.json"), "holds a NUL byte"},
        {"device", "/dev/zero", "not a regular file"},
        {"pipe", path("pipe.txt"), "not a regular file"},
        {"over 64 MB", path("big.txt"), "larger than 64 MB"},
    };
    for (const Case &c : cases) {
        QElapsedTimer timer;
        timer.start();
        const auto r = importTool({"--set", "TWL", "--dir", path("out"), path("good.txt"), c.source});
        EXPECT_LT(timer.elapsed(), 10000) << c.name;
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.err.contains(c.message)) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << c.name;
        EXPECT_EQ(readFile(list("TWL", 3)), "ABC\r\n") << c.name;
    }
}

TEST_F(ImportTool, ByteOrderMarkAndStandardInput)
{
    writeFile(path("bom.txt"), "\xEF\xBB\xBFzoo\nkiwi\n");
    ASSERT_EQ(importTool({"--set", "SOW", "--dir", path("out"), path("bom.txt")}).exitCode, 0);
    EXPECT_EQ(readFile(list("SOW", 3)), "ZOO\r\n") << "the first word keeps its place";

    QProcess process;
    process.start(QStringLiteral(LETTRINO_IMPORT_EXE), {"--set", "SOW", "--dir", path("out"), "-"});
    ASSERT_TRUE(process.waitForStarted());
    process.write("gnu\nemu\n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(readFile(list("SOW", 3)), "EMU\r\nGNU\r\n");

    process.start(QStringLiteral(LETTRINO_IMPORT_EXE), {"--set", "SOW", "--dir", path("out"), "-"});
    ASSERT_TRUE(process.waitForStarted());
    process.write(QByteArray("gnu\n\xFF\n"));
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("standard input: not UTF-8 text"));
    EXPECT_EQ(readFile(list("SOW", 3)), "EMU\r\nGNU\r\n");
}

TEST_F(ImportTool, ShrinkingASetByMoreThanHalfNeedsForce)
{
    writeFile(path("four.txt"), "abc\nabcd\nabcde\nxyz\n");
    writeFile(path("two.txt"), "abc\nxyz\n");
    writeFile(path("one.txt"), "qua\n");
    ASSERT_EQ(importTool({"--set", "ODS", "--dir", path("out"), path("four.txt")}).exitCode, 0);
    // Half of the set is still a set: 4 to 2 goes through.
    ASSERT_EQ(importTool({"--set", "ODS", "--dir", path("out"), path("two.txt")}).exitCode, 0);
    ASSERT_EQ(importTool({"--set", "ODS", "--dir", path("out"), path("four.txt")}).exitCode, 0);

    const auto refused = importTool({"--set", "ODS", "--dir", path("out"), path("one.txt")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("from 4 to 1 words")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--force")) << refused.err.toStdString();
    EXPECT_EQ(readFile(list("ODS", 3)), "ABC\r\nXYZ\r\n");

    const auto forced = importTool({"--set", "ODS", "--dir", path("out"), "--force", path("one.txt")});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(readFile(list("ODS", 3)), "QUA\r\n");
    EXPECT_EQ(readFile(list("ODS", 4)), "");
}

TEST_F(ImportTool, FullDiskKeepsTheOldSet)
{
    FullDisk disk(path("full"));
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    writeFile(path("old.txt"), "abc\nabcd\n");
    writeFile(path("new.txt"), "xyz\nwxyz\n");
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", disk.path(), path("old.txt")}).exitCode, 0);
    ASSERT_TRUE(disk.fill());
    const auto r = importTool({"--set", "TWL", "--dir", disk.path(), path("new.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("cannot be written")) << r.err.toStdString();
    EXPECT_EQ(readFile(disk.filePath("Dicos/TWL/dico3.txt")), "ABC\r\n");
    EXPECT_EQ(readFile(disk.filePath("Dicos/TWL/dico4.txt")), "ABCD\r\n");
    EXPECT_EQ(QDir(disk.filePath("Dicos")).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"TWL"});
}
