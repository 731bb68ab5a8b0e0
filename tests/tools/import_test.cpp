/*
 * Runs the import program as a separate process on small sources written to a temporary folder,
 * then checks its exit code, its output and the files it left. Many tests install a set first, run
 * an import that replaces it or must be refused, and read the lists back: after a refusal the old
 * set has to be there unchanged. One import hands the next nothing but the files on disk, so the
 * order of runs within a test matters. A few tests call the folding, the word collector and the
 * lemma lookup directly.
 */
#include "full_disk.h"
#include "hunspell_fixture.h"
#include "test_files.h"
#include "tool_runner.h"
#include "twl_graph_fixture.h"
#include "word_import.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lettrino::import;

namespace {

ToolResult importTool(const QStringList &args) { return runTool(QStringLiteral(LETTRINO_IMPORT_EXE), args); }

} // namespace

TEST(ScrabbleForm, AccentsLigaturesAndRejects)
{
    struct Case {
        const char *entry;
        const char *form;
    };
    // An empty form means that the entry gives no word. Words have 2 to 15 letters: a is too
    // short, the fifteen letters up to o pass and the sixteen up to p do not. Blanks around an
    // entry are trimmed, but one inside it, as in ex æquo, rejects it.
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

TEST(ScrabbleForm, ByteOrderMarksAreNoCharacters)
{
    // Files joined together: the second one's mark starts a line. In JSON,
    // written as an escape, it reaches the entry too.
    const QByteArray sources[] = {"zoo\n\xEF\xBB\xBFkiwi\n", "[\"zoo\", \"\\ufeffkiwi\"]"};
    for (const QByteArray &source : sources) {
        ImportError error;
        std::vector<std::string> entries;
        ASSERT_TRUE(parseSource(source, "joined", [&](std::string_view e) { entries.emplace_back(e); }, error))
            << error.message.toStdString();
        // Stops here if the second entry is missing, as entries[1] would then read past the end.
        ASSERT_GE(entries.size(), 2u);
        EXPECT_EQ(scrabbleForm(std::string_view(entries[1])), "KIWI") << source.toStdString();
        EXPECT_EQ(scrabbleForm(QString::fromStdString(entries[1])), "KIWI") << source.toStdString();
    }
}

// GoogleTest makes a new fixture object for each test, so each starts with an empty temporary
// folder of its own, removed with the object. Nothing is installed until the test itself runs an
// import.
class ImportTool : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString path(const QString &name) const { return tmp.filePath(name); }
    // Path of the n-letter list under out/Dicos, where a set goes at first. Once a shipped set is
    // there, a player's own goes under out/MesListes instead, which this does not follow.
    QString list(const QString &set, int n) const
    {
        return path(QStringLiteral("out/Dicos/%1/dico%2.txt").arg(set).arg(n));
    }
    // A refused run: exit 2, nothing printed but one line of error, and the
    // 3-letter list of `set` still as it was.
    void expectRefused(const char *name, const QStringList &args, const QString &set, const QByteArray &list3) const
    {
        const auto r = importTool(args);
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_TRUE(r.out.isEmpty()) << name;
        EXPECT_EQ(r.err.count('\n'), 1) << name << ": " << r.err.toStdString();
        // Compares the whole file, so the caller must have installed `set` with exactly this
        // 3-letter list before. EXPECT rather than ASSERT lets the caller's loop go on to its next
        // case.
        EXPECT_EQ(readFile(list(set, 3)), list3) << name;
    }
};

TEST_F(ImportTool, BuildsTheFourteenListsFromJsonAndText)
{
    // Of the twelve entries in the two files, a-t-il and a give no word and three repeat others
    // (ete, ZOO and the second zoo), which leaves the 7 of the total. The second file mixes CR LF
    // with LF, has an empty line and ends without a newline.
    ASSERT_TRUE(writeFile(path("fr.json"), QString::fromUtf8(R"(["été","ete","zoo","cœur","a-t-il","a","élève","ZOO"])").toUtf8()));
    ASSERT_TRUE(writeFile(path("more.txt"), "abat\r\nkiwi\nzoo\n\nquiz"));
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
    ASSERT_TRUE(writeFile(path("a.txt"), "abc\nabcd\n"));
    ASSERT_TRUE(writeFile(path("b.txt"), "xyz\n"));
    ASSERT_EQ(importTool({"--set", "SOW", "--dir", path("out"), path("a.txt")}).exitCode, 0);
    QDir().mkpath(path("out/Dicos/.import-SOW-1")); // left by an interrupted import
    // Two words, then one: exactly half, so this import needs no --force.
    ASSERT_EQ(importTool({"--set", "SOW", "--dir", path("out"), path("b.txt")}).exitCode, 0);
    EXPECT_EQ(readFile(list("SOW", 3)), "XYZ\r\n");
    EXPECT_EQ(readFile(list("SOW", 4)), "") << "no word of the old set survives";
    // QDir::Hidden is needed to see a leftover work folder, whose name begins with a dot.
    EXPECT_EQ(QDir(path("out/Dicos")).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"SOW"});
}

TEST_F(ImportTool, BadInputChangesNothing)
{
    ASSERT_TRUE(writeFile(path("good.txt"), "abc\n"));
    ASSERT_TRUE(writeFile(path("bad.json"), "[\"abc\", "));
    ASSERT_TRUE(writeFile(path("numbers.json"), "[\"abc\", 3]"));
    // Readable, but without a word: a is one letter and l'eau has an apostrophe.
    ASSERT_TRUE(writeFile(path("nothing.txt"), "a\nl'eau\n"));
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", path("out"), path("good.txt")}).exitCode, 0);
    struct Case {
        const char *name;
        QStringList args;
    };
    // The malformed JSON comes after good.txt, so a source that reads well must not be installed
    // ahead of one that fails. The unreadable source is the temporary folder itself.
    const Case cases[] = {
        {"missing source", {"--set", "TWL", "--dir", path("out"), path("absent.txt")}},
        {"malformed JSON", {"--set", "TWL", "--dir", path("out"), path("good.txt"), path("bad.json")}},
        {"JSON not of strings", {"--set", "TWL", "--dir", path("out"), path("numbers.json")}},
        {"no words at all", {"--set", "TWL", "--dir", path("out"), path("nothing.txt")}},
        {"unknown set", {"--set", "XYZ", "--dir", path("out"), path("good.txt")}},
        {"no source", {"--set", "TWL", "--dir", path("out")}},
        {"unreadable source", {"--set", "TWL", "--dir", path("out"), tmp.path()}},
    };
    for (const Case &c : cases)
        expectRefused(c.name, c.args, "TWL", "ABC\r\n");
}

TEST_F(ImportTool, HunspellDictionaryFilteredAndFolded)
{
    ASSERT_TRUE(writeFile(path("fr.aff"), kFixtureAff));
    ASSERT_TRUE(writeFile(path("fr.dic"), kFixtureDic));
    const auto r = importTool({"--set", "ODS", "--dir", path("out"), "--hunspell", path("fr.aff"), path("fr.dic")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(list("ODS", 2)), "") << "a is a one-character root, cf is NOSUGGEST, kg KEEPCASE";
    EXPECT_EQ(readFile(list("ODS", 3)), "AMI\r\nETE\r\nNEZ\r\nZOO\r\n") << "ETC is an abbreviation";
    EXPECT_EQ(readFile(list("ODS", 4)), "AMIS\r\nETES\r\nIRAI\r\n");
    EXPECT_EQ(readFile(list("ODS", 5)), "AIMER\r\nALLER\r\nAVION\r\nZEBRE\r\n") << "no PARIS";
    EXPECT_EQ(readFile(list("ODS", 9)), "CHANTANTE\r\nHEUREUSES\r\nKILOMETRE\r\nRECHANTER\r\n");
    // The fixture has 39 forms; the 8 elided ones and etc give no word, and no two of the others
    // fold to the same letters, which leaves 30.
    EXPECT_TRUE(r.out.contains("ODS total: 30 words")) << r.out.toStdString();

    // What Hunspell must accept: the forms that gave a word, unfolded.
    const auto forms = importTool({"--hunspell", "--list-forms", path("fr.aff"), path("fr.dic")});
    ASSERT_EQ(forms.exitCode, 0) << forms.err.toStdString();
    EXPECT_EQ(forms.out.count('\n'), 30);
    // The newlines on both sides ask for a whole line, which kilomètres would not satisfy.
    EXPECT_TRUE(forms.out.contains("\nkilomètre\n")) << forms.out.toStdString();
    EXPECT_FALSE(forms.out.contains("l'")) << "elided forms give no word";
    EXPECT_FALSE(forms.out.contains("etc"));
}

TEST_F(ImportTool, TwlWordGraph)
{
    ASSERT_TRUE(writeFile(path("data.txt"), graphText(fixtureGraph())));
    const auto r = importTool({"--set", "TWL", "--dir", path("out"), "--twl-graph", path("data.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(list("TWL", 2)), "AA\r\nAB\r\nAS\r\nBA\r\n");
    EXPECT_EQ(readFile(list("TWL", 3)), "ABS\r\n");
    EXPECT_TRUE(r.out.contains("TWL total: 5 words")) << r.out.toStdString();
}

TEST_F(ImportTool, StampAndStats)
{
    ASSERT_TRUE(writeFile(path("a.txt"), "abc\nabcd\nxyz\n"));
    const auto byHand = importTool({"--set", "SOW", "--dir", path("out"), path("a.txt")});
    ASSERT_EQ(byHand.exitCode, 0) << byHand.err.toStdString();
    // The set-up compares the first two lines; what the player's window
    // names the list by follows.
    const QString today = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
    // Without --source-name the first line is `imported`, the mark of an import by hand. The file
    // line drops the source's folder, and the date is the UTC day, whatever the machine's time
    // zone.
    EXPECT_EQ(readFile(path("out/Dicos/SOW/.source")),
              "imported\nrules 2\nfile a.txt\ndate " + today.toLatin1() + "\nwords 3\n")
        << "the set-up must leave it alone";
    // A new rules version has to be carried to the stamps expected here and in the set-up's test,
    // which spell out the same number.
    EXPECT_EQ(importTool({"--rules-version"}).out, "2\n");
    ASSERT_TRUE(writeFile(path("b.txt"), "zoo\n"));
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", path("out"), "--source-name", "word-list@9.9.9", path("a.txt"),
                          path("b.txt")})
                  .exitCode,
              0);
    // Sources are named in the order given, and the count covers them together: 3 words and 1.
    EXPECT_EQ(readFile(path("out/Dicos/TWL/.source")),
              "word-list@9.9.9\nrules 2\nfile a.txt, b.txt\ndate " + today.toLatin1() + "\nwords 4\n");

    const auto stats = importTool({"--stats", path("out"), "SOW"});
    ASSERT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    EXPECT_EQ(stats.out, byHand.out) << "the same report as the import's";
    EXPECT_TRUE(stats.out.contains("SOW length 3: 2 words\nSOW length 4: 1 word\n")) << stats.out.toStdString();

    struct Case {
        const char *name;
        QStringList args;
    };
    // SOW holds abc, abcd and xyz here, and its 3-letter list has to stay as it was whichever set
    // the arguments name. Some cases fail on the arguments alone, others on what the sources hold;
    // exit code and single line of error are the same for both.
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
        {"no set", {"--dir", path("out"), path("a.txt")}},
    };
    for (const Case &c : cases)
        expectRefused(c.name, c.args, "SOW", "ABC\r\nXYZ\r\n");
    EXPECT_EQ(importTool({"--dir", path("out"), path("a.txt")}).err, "lettrino-import: --set is required\n");
}

TEST_F(ImportTool, NonTextAndNonFileSourcesAreRefused)
{
    ASSERT_TRUE(writeFile(path("good.txt"), "abc\nabcd\n"));
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", path("out"), path("good.txt")}).exitCode, 0);
    // The length is given because a C string would end at the NUL. Counted from 0, abc, the
    // newline and de fill offsets 0 to 5, so the NUL is at 6.
    ASSERT_TRUE(writeFile(path("nul.txt"), QByteArray("abc\nde\0f\n", 10)));
    // In this file and the next three the bad bytes come right after abc and its newline, hence
    // offset 4 in their messages. C0 AF spells a slash in two bytes where one is enough, ED A0 80
    // is the surrogate U+D800, and C3 announces a second byte that never comes. The offset is that
    // of the sequence's first byte, even when a later one decides.
    ASSERT_TRUE(writeFile(path("latin1.txt"), "abc\n\xE9l\xE8ve\n"));
    ASSERT_TRUE(writeFile(path("overlong.txt"), "abc\n\xC0\xAF\n"));
    ASSERT_TRUE(writeFile(path("surrogate.txt"), "abc\n\xED\xA0\x80\n"));
    ASSERT_TRUE(writeFile(path("cut.txt"), "abc\n\xC3"));
    ASSERT_TRUE(writeFile(path("nul.json"), QByteArray("[\"abc\", \"\0\"]", 12)));
    // Nobody writes to this pipe: an ordinary open for reading would wait for a writer for ever,
    // so the tool has to look at the kind of file first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.txt")).constData(), 0600), 0);
    {
        QFile big(path("big.txt")); // sparse: 64 MB and one byte, no data
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(64 * 1024 * 1024 + 1));
    }
    ASSERT_TRUE(writeFile(path("fr.aff"), kFixtureAff));
    ASSERT_TRUE(writeFile(path("latin1.dic"), "1\n\xE9t\xE9\n"));
    const auto plain = [&](const QString &source) { return QStringList{path("good.txt"), source}; };
    struct Case {
        const char *name;
        QStringList sources; // after --set TWL --dir out
        const char *message;
    };
    // In the case of the affix file both files are bad; the message has to be about the NUL, so
    // the affix file is checked before the dictionary.
    const Case cases[] = {
        {"NUL byte", plain(path("nul.txt")), "holds a NUL byte at offset 6"},
        {"Latin-1 text", plain(path("latin1.txt")), "not UTF-8 text (invalid byte at offset 4)"},
        {"overlong form", plain(path("overlong.txt")), "not UTF-8 text (invalid byte at offset 4)"},
        {"surrogate", plain(path("surrogate.txt")), "not UTF-8 text (invalid byte at offset 4)"},
        {"sequence cut at the end", plain(path("cut.txt")), "not UTF-8 text (invalid byte at offset 4)"},
        {"NUL in JSON", plain(path("nul.json")), "holds a NUL byte"},
        {"device", plain("/dev/zero"), "not a regular file"},
        {"pipe", plain(path("pipe.txt")), "not a regular file"},
        {"over 64 MB", plain(path("big.txt")), "larger than 64 MB"},
        // Hunspell dictionaries and word graphs are text too.
        {"Latin-1 dictionary", {"--hunspell", path("fr.aff"), path("latin1.dic")}, "latin1.dic: not UTF-8 text"},
        {"NUL in an affix file", {"--hunspell", path("nul.txt"), path("latin1.dic")}, "holds a NUL byte at offset 6"},
        {"NUL in a word graph", {"--twl-graph", path("nul.txt")}, "holds a NUL byte at offset 6"},
        {"word graph from a pipe", {"--twl-graph", path("pipe.txt")}, "not a regular file"},
    };
    for (const Case &c : cases) {
        QElapsedTimer timer;
        timer.start();
        const auto r = importTool(QStringList{"--set", "TWL", "--dir", path("out")} + c.sources);
        // /dev/zero has no end and the pipe no writer, so a tool that tried to read them would
        // hang or run on. Ten seconds tell a prompt refusal from that.
        EXPECT_LT(timer.elapsed(), 10000) << c.name;
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.err.contains(c.message)) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << c.name;
        EXPECT_EQ(readFile(list("TWL", 3)), "ABC\r\n") << c.name;
    }
}

TEST_F(ImportTool, ByteOrderMarkAndStandardInput)
{
    ASSERT_TRUE(writeFile(path("bom.txt"), "\xEF\xBB\xBFzoo\nkiwi\n"));
    ASSERT_EQ(importTool({"--set", "SOW", "--dir", path("out"), path("bom.txt")}).exitCode, 0);
    EXPECT_EQ(readFile(list("SOW", 3)), "ZOO\r\n") << "the first word keeps its place";

    QProcess process;
    process.start(QStringLiteral(LETTRINO_IMPORT_EXE), {"--set", "SOW", "--dir", path("out"), "-"});
    ASSERT_TRUE(process.waitForStarted());
    process.write("gnu\nemu\n");
    // Gives the tool its end of input; without it the tool would go on waiting for lines and the
    // test would use up its minute.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(readFile(list("SOW", 3)), "EMU\r\nGNU\r\n");

    process.start(QStringLiteral(LETTRINO_IMPORT_EXE), {"--set", "SOW", "--dir", path("out"), "-"});
    ASSERT_TRUE(process.waitForStarted());
    // FF occurs nowhere in UTF-8. The good line before it must not be installed either: the list
    // stays that of the previous run.
    process.write(QByteArray("gnu\n\xFF\n"));
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("standard input: not UTF-8 text"));
    EXPECT_EQ(readFile(list("SOW", 3)), "EMU\r\nGNU\r\n");
}

TEST_F(ImportTool, ShrinkingASetByMoreThanHalfNeedsForce)
{
    ASSERT_TRUE(writeFile(path("four.txt"), "abc\nabcd\nabcde\nxyz\n"));
    ASSERT_TRUE(writeFile(path("two.txt"), "abc\nxyz\n"));
    ASSERT_TRUE(writeFile(path("one.txt"), "qua\n"));
    ASSERT_EQ(importTool({"--set", "ODS", "--dir", path("out"), path("four.txt")}).exitCode, 0);
    // Half of the set is still a set: 4 to 2 goes through.
    ASSERT_EQ(importTool({"--set", "ODS", "--dir", path("out"), path("two.txt")}).exitCode, 0);
    // Back to four words, because the guard weighs a new set against the one installed last, which
    // now has two.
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

    // Every kind of source is held to it: a word graph of 5 words after 11.
    ASSERT_TRUE(writeFile(path("eleven.txt"), "aa\nab\nac\nad\nae\naf\nag\nah\nai\nal\nam\n"));
    ASSERT_TRUE(writeFile(path("data.txt"), graphText(fixtureGraph())));
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", path("out"), path("eleven.txt")}).exitCode, 0);
    // Half of 11 is 5.5, so 5 words fall short and 6 would pass. The odd count tests the rounding:
    // 11 / 2 in integers is 5, and a guard comparing with that would let this graph through.
    const auto graph = importTool({"--set", "TWL", "--dir", path("out"), "--twl-graph", path("data.txt")});
    EXPECT_EQ(graph.exitCode, 2);
    EXPECT_TRUE(graph.err.contains("from 11 to 5 words")) << graph.err.toStdString();
    const auto forcedGraph =
        importTool({"--set", "TWL", "--dir", path("out"), "--force", "--twl-graph", path("data.txt")});
    EXPECT_EQ(forcedGraph.exitCode, 0) << forcedGraph.err.toStdString();
    EXPECT_EQ(readFile(list("TWL", 2)), "AA\r\nAB\r\nAS\r\nBA\r\n");
}

TEST_F(ImportTool, APlayersImportNeverReplacesTheShippedSet)
{
    ASSERT_TRUE(writeFile(path("shipped.txt"), "abc\nabcd\nabcde\nxyz\n"));
    ASSERT_TRUE(writeFile(path("mine.txt"), "qua\nzoo\n"));
    ASSERT_TRUE(writeFile(path("one.txt"), "kiwi\n"));
    // The set-up's own import writes the shipped place, over a shipped set too.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(importTool({"--set", "ODS", "--dir", path("out"), "--shipped", "--source-name", "pkg@1",
                              path("shipped.txt")})
                      .exitCode,
                  0);
    const QByteArray shipped3 = readFile(list("ODS", 3));
    ASSERT_EQ(shipped3, "ABC\r\nXYZ\r\n");

    // Half of the shipped set, with no set of the player's yet: refused as
    // it would be over the shipped one, and nothing is written.
    const auto shrinking = importTool({"--set", "ODS", "--dir", path("out"), path("one.txt")});
    EXPECT_EQ(shrinking.exitCode, 2);
    EXPECT_TRUE(shrinking.err.contains("from 4 to 1 words")) << shrinking.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out/MesListes")));

    // Two words are exactly half of the shipped four, so this passes without --force. It goes to
    // MesListes because out/Dicos already holds a set written with --shipped.
    const auto mine = importTool({"--set", "ODS", "--dir", path("out"), path("mine.txt")});
    ASSERT_EQ(mine.exitCode, 0) << mine.err.toStdString();
    EXPECT_EQ(readFile(path("out/MesListes/Dicos/ODS/dico3.txt")), "QUA\r\nZOO\r\n");
    // The stamps tell the two sets apart: `imported` on the player's, the package's name on the
    // shipped one.
    EXPECT_TRUE(readFile(path("out/MesListes/Dicos/ODS/.source")).startsWith("imported\n"));
    EXPECT_EQ(readFile(list("ODS", 3)), shipped3);
    EXPECT_TRUE(readFile(path("out/Dicos/ODS/.source")).startsWith("pkg@1\n"));

    // The guard now weighs the player's set (2 words), not the shipped one:
    // one word is half of it.
    const auto again = importTool({"--set", "ODS", "--dir", path("out"), path("one.txt")});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(readFile(path("out/MesListes/Dicos/ODS/dico4.txt")), "KIWI\r\n");
    EXPECT_EQ(readFile(list("ODS", 3)), shipped3);

    // The player's folder named as the directory is the player's own.
    ASSERT_EQ(importTool({"--set", "ODS", "--dir", path("out/MesListes"), path("mine.txt")}).exitCode, 0);
    EXPECT_EQ(readFile(path("out/MesListes/Dicos/ODS/dico3.txt")), "QUA\r\nZOO\r\n");
    EXPECT_FALSE(QFileInfo::exists(path("out/MesListes/MesListes")));
}

TEST_F(ImportTool, TheShippedSetIsWrittenOnlyWithWhatItIsMadeFrom)
{
    ASSERT_TRUE(writeFile(path("a.txt"), "abc\n"));
    // The first line of the stamp tells a shipped set from a player's, so --shipped needs a
    // --source-name, and one other than the `imported` that hand imports get.
    const struct {
        const char *name;
        QStringList args;
        const char *message;
    } cases[] = {
        {"no package named", {"--set", "TWL", "--dir", path("out"), "--shipped", path("a.txt")}, "--source-name"},
        {"named as a hand import",
         {"--set", "TWL", "--dir", path("out"), "--shipped", "--source-name", "imported", path("a.txt")},
         "--source-name"},
        {"no directory", {"--set", "TWL", "--shipped", "--source-name", "pkg@1", path("a.txt")}, "--dir"},
    };
    for (const auto &c : cases) {
        const auto r = importTool(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.err.contains(c.message)) << c.name << ": " << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path("out")));
}

// The set-up's import of the pinned sets, run from the scripts themselves
// with a package of our own making.
TEST_F(ImportTool, TheSetUpMovesAHandImportToThePlayersFolder)
{
    ASSERT_TRUE(writeFile(path("downloads/twl-fixture-1/words.txt"), "abc\nabcd\nxyz\n"));
    ASSERT_TRUE(writeFile(path("mine.txt"), "qua\nzoo\nkiwi\n"));
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", path("dist"), path("mine.txt")}).exitCode, 0)
        << "an empty folder: the import writes where earlier versions wrote a player's set";
    ASSERT_TRUE(readFile(path("dist/Dicos/TWL/.source")).startsWith("imported\n"));

    const QString build = QFileInfo(QFileInfo(QStringLiteral(LETTRINO_IMPORT_EXE)).absolutePath()).absolutePath();
    // common.sh is read first and the variables are set after it, so that import_sets sees the
    // test's values. In bash -c the word after the script is $0, which makes the source folder $1,
    // the build folder $2 and the temporary folder $3.
    const QString script = QStringLiteral(
        "source \"$1/scripts/common.sh\"\n"
        "BUILD=\"$2\"; DOWNLOADS=\"$3/downloads\"\n"
        "WORDLIST_SOURCES=(\"TWL npm:twl-fixture@1 - words.txt 3\")\n"
        "import_sets \"$3/dist\"\n");
    // The first run moves the player's set to MesListes and installs the package in its place. The
    // second finds both done and has to leave the same files, without taking the shipped set for a
    // player's.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto r = runTool(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("setup"),
                                                        QStringLiteral(LETTRINO_SOURCE_DIR), build, tmp.path()});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(readFile(path("dist/MesListes/Dicos/TWL/dico3.txt")), "QUA\r\nZOO\r\n");
        EXPECT_TRUE(readFile(path("dist/MesListes/Dicos/TWL/.source")).startsWith("imported\n"));
        EXPECT_EQ(readFile(path("dist/Dicos/TWL/dico3.txt")), "ABC\r\nXYZ\r\n");
        EXPECT_TRUE(readFile(path("dist/Dicos/TWL/.source")).startsWith("twl-fixture@1\nrules 2\n"));
    }
    // A player's import now leaves the shipped set alone.
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", path("dist"), path("mine.txt")}).exitCode, 0);
    EXPECT_EQ(readFile(path("dist/Dicos/TWL/dico3.txt")), "ABC\r\nXYZ\r\n");
}

TEST_F(ImportTool, FullDiskKeepsTheOldSet)
{
    FullDisk disk(path("full"));
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    ASSERT_TRUE(writeFile(path("old.txt"), "abc\nabcd\n"));
    ASSERT_TRUE(writeFile(path("new.txt"), "xyz\nwxyz\n"));
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", disk.path(), path("old.txt")}).exitCode, 0);
    // Filled only once the old set is in, so that the lack of room falls on the import that would
    // replace it.
    ASSERT_TRUE(disk.fill());
    const auto r = importTool({"--set", "TWL", "--dir", disk.path(), path("new.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("No space left on device")) << r.err.toStdString();
    EXPECT_EQ(readFile(disk.filePath("Dicos/TWL/dico3.txt")), "ABC\r\n");
    EXPECT_EQ(readFile(disk.filePath("Dicos/TWL/dico4.txt")), "ABCD\r\n");
    // The work folder of the failed import must be gone as well; hidden folders are listed so that
    // it would show.
    EXPECT_EQ(QDir(disk.filePath("Dicos")).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"TWL"});
}

TEST(ScrabbleForm, Utf8EntriesAsQStringOnes)
{
    // The byte path takes ASCII alone; it must agree with the QString one.
    const char *entries[] = {"zoo", " Kiwi\r", "\tabc \x0b", "a-b", "AB1", "x", "abcdefghijklmnop",
                             "", "   ", "élève", "cœur", "l'eau", "zZ", "@bc", "ab[", "`ab", "ab{",
                             "\xEF\xBB\xBF\xEF\xBB\xBF\rho" /* marks, then a blank before the word */};
    for (const char *entry : entries)
        EXPECT_EQ(scrabbleForm(std::string_view(entry)), scrabbleForm(QString::fromUtf8(entry))) << entry;
}

TEST(WordCollector, SortsAndDropsDuplicatesAcrossMerges)
{
    WordCollector words;
    EXPECT_TRUE(words.empty());
    // Enough of the same words to merge the 2-letter bucket many times over.
    for (int round = 0; round < 200000; ++round)
        for (const char *word : {"ZA", "AB", "QI"})
            words.add(word);
    // Three words in this bucket, out of order and with a repeat: even so small a one must come
    // out sorted and without duplicates.
    words.add("ZOO");
    words.add("ABC");
    words.add("ZOO");
    EXPECT_FALSE(words.empty());
    const WordsByLength byLength = words.take();
    EXPECT_EQ(byLength.at(2), (std::vector<std::string>{"AB", "QI", "ZA"}));
    EXPECT_EQ(byLength.at(3), (std::vector<std::string>{"ABC", "ZOO"}));
    // Keyed by word length, 2 to 15, which makes 14 entries; 12 of them are empty here.
    EXPECT_EQ(byLength.size(), 14u) << "every length, even empty";
    EXPECT_TRUE(words.empty()) << "taken";
}

TEST_F(ImportTool, JsonStringsDecodedAndOtherJsonRefused)
{
    // The raw string keeps the backslashes, so the escapes reach the tool as JSON ones. The
    // surrogate pair is a valid character and the escaped quote part of a valid string; neither
    // entry gives a word, but they must not make the import fail.
    ASSERT_TRUE(writeFile(path("escaped.json"), R"( ["\u00e9t\u00e9", "c\u0153ur", "zo\u006f", "\ud83d\ude00", "a\"b"] )"));
    const auto r = importTool({"--set", "ODS", "--dir", path("out"), path("escaped.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(list("ODS", 3)), "ETE\r\nZOO\r\n");
    EXPECT_EQ(readFile(list("ODS", 5)), "COEUR\r\n");

    struct Case {
        const char *name;
        const char *json;
        const char *message;
    };
    // Sound JSON holding something else than strings and JSON that breaks the syntax get different
    // messages. Half a surrogate pair counts as malformed, where the whole pair was accepted
    // above.
    const Case cases[] = {
        {"nested array", R"(["abc", ["abd"]])", "must hold strings only"},
        {"object", R"(["abc", {"a": "b"}])", "must hold strings only"},
        {"null", R"(["abc", null])", "must hold strings only"},
        {"text after the array", R"(["abc"] ["abd"])", "malformed JSON"},
        {"unclosed string", R"(["abc)", "malformed JSON"},
        {"lone surrogate", R"(["\ud83d"])", "malformed JSON"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(writeFile(path("bad.json"), c.json));
        expectRefused(c.name, {"--set", "ODS", "--dir", path("out"), path("bad.json")}, "ODS", "ETE\r\nZOO\r\n");
        // Run again for its message, which expectRefused does not hand back. The refused run
        // changed nothing, so this one meets the same state.
        EXPECT_TRUE(importTool({"--set", "ODS", "--dir", path("out"), path("bad.json")}).err.contains(c.message))
            << c.name;
    }
}

TEST_F(ImportTool, NeverWritesThroughALinkNorRemovesOutsideItsSet)
{
    // The player's own folder, linked where a set belongs.
    ASSERT_TRUE(writeFile(path("mine/dico3.txt"), "ABC\r\n"));
    ASSERT_TRUE(writeFile(path("mine/my-notes.txt"), "keep me"));
    ASSERT_TRUE(QDir().mkpath(path("out/Dicos")));
    ASSERT_TRUE(QFile::link(path("mine"), path("out/Dicos/TWL")));
    ASSERT_TRUE(writeFile(path("words.txt"), "xyz\n"));
    const auto linked = importTool({"--set", "TWL", "--dir", path("out"), path("words.txt")});
    EXPECT_EQ(linked.exitCode, 2);
    EXPECT_EQ(linked.err, "lettrino-import: Dicos/TWL is a symbolic link: lettrino-import does not write through links\n");
    EXPECT_EQ(readFile(path("mine/my-notes.txt")), "keep me");
    EXPECT_EQ(readFile(path("mine/dico3.txt")), "ABC\r\n");
    // Putting a real folder in place of the link would spare the notes and still undo what the
    // player had set up.
    EXPECT_TRUE(QFileInfo(path("out/Dicos/TWL")).isSymLink());

    // A file where a set belongs is the player's too.
    ASSERT_TRUE(writeFile(path("out/Dicos/ODS"), "not a set"));
    const auto file = importTool({"--set", "ODS", "--dir", path("out"), path("words.txt")});
    EXPECT_EQ(file.exitCode, 2);
    EXPECT_TRUE(file.err.contains("Dicos/ODS is a file")) << file.err.toStdString();
    EXPECT_EQ(readFile(path("out/Dicos/ODS")), "not a set");

    // Work folders left by interrupted imports: a link to a folder of the
    // player's, and a folder holding a link to another. Both go; what they
    // point to stays.
    ASSERT_TRUE(writeFile(path("victim/keep.txt"), "1"));
    ASSERT_TRUE(writeFile(path("victim2/keep.txt"), "2"));
    // These names follow the pattern of SOW's work folders, which the next import of SOW clears.
    // Three kinds are left behind: a link, a folder with a link inside, and a plain file.
    // Following either link while deleting would empty victim or victim2.
    ASSERT_TRUE(QFile::link(path("victim"), path("out/Dicos/.import-SOW-999999")));
    ASSERT_TRUE(QDir().mkpath(path("out/Dicos/.import-SOW-999998")));
    ASSERT_TRUE(QFile::link(path("victim2"), path("out/Dicos/.import-SOW-999998/inner")));
    ASSERT_TRUE(writeFile(path("out/Dicos/.import-SOW-999997"), "a file"));
    const auto cleaned = importTool({"--set", "SOW", "--dir", path("out"), path("words.txt")});
    ASSERT_EQ(cleaned.exitCode, 0) << cleaned.err.toStdString();
    EXPECT_EQ(readFile(path("victim/keep.txt")), "1");
    EXPECT_EQ(readFile(path("victim2/keep.txt")), "2");
    EXPECT_EQ(readFile(list("SOW", 3)), "XYZ\r\n");
    // With files and hidden entries listed too, Dicos holds just the ODS file, the TWL link and
    // the new SOW: the leftovers are gone and the clearing touched no other set.
    EXPECT_EQ(QDir(path("out/Dicos")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"ODS", "SOW", "TWL"}));
}

TEST_F(ImportTool, OneImportOfASetAtATime)
{
    ASSERT_TRUE(writeFile(path("old.txt"), "abc\n"));
    ASSERT_TRUE(writeFile(path("new.txt"), "xyz\n"));
    ASSERT_EQ(importTool({"--set", "TWL", "--dir", path("out"), path("old.txt")}).exitCode, 0);
    {
        // Another import of TWL holds its lock and has its work folder.
        QLockFile running(setLockPath(path("out"), "TWL"));
        // Zero means not to wait. The lock is held to the end of this block, where QLockFile's
        // destructor releases it, so the import that follows the block goes through.
        ASSERT_TRUE(running.tryLock(0));
        ASSERT_TRUE(writeFile(path("out/Dicos/.import-TWL-999999/dico3.txt"), "WIP\r\n"));
        expectRefused("while another runs", {"--set", "TWL", "--dir", path("out"), path("new.txt")}, "TWL",
                      "ABC\r\n");
        EXPECT_EQ(importTool({"--set", "TWL", "--dir", path("out"), path("new.txt")}).err,
                  "lettrino-import: another import of TWL is running\n");
        // Clearing leftover work folders before holding the lock would delete this one under the
        // import that still writes to it.
        EXPECT_EQ(readFile(path("out/Dicos/.import-TWL-999999/dico3.txt")), "WIP\r\n") << "its work is its own";
        // Another set is not held up.
        EXPECT_EQ(importTool({"--set", "SOW", "--dir", path("out"), path("new.txt")}).exitCode, 0);
    }
    EXPECT_EQ(importTool({"--set", "TWL", "--dir", path("out"), path("new.txt")}).exitCode, 0);
    EXPECT_EQ(readFile(list("TWL", 3)), "XYZ\r\n");

    // A lock whose import was killed is taken over.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips destructors, so the lock file stays behind with the id of a process that is
    // gone, as after a kill. It also keeps the child from running the rest of the test or removing
    // the temporary folder that its parent still uses.
    if (child == 0) {
        QLockFile abandoned(setLockPath(path("out"), "TWL"));
        ::_exit(abandoned.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    // The wait does more than fetch the status: until it is reaped the child keeps its process id,
    // and its lock would still seem to belong to a living process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(setLockPath(path("out"), "TWL")));
    const auto after = importTool({"--set", "TWL", "--dir", path("out"), path("old.txt")});
    EXPECT_EQ(after.exitCode, 0) << after.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(setLockPath(path("out"), "TWL")));
}

TEST_F(ImportTool, ASetTheSearchCouldNotReadIsRefused)
{
    ASSERT_TRUE(writeFile(path("old.txt"), "abc\n"));
    ASSERT_EQ(importTool({"--set", "SOW", "--dir", path("out"), path("old.txt")}).exitCode, 0);
    // A million distinct 15-letter words: 17,000,000 bytes with their CR LF,
    // past the 16 MB (16,777,216 bytes) the search reads a list up to.
    QByteArray source;
    source.reserve(1000000 * 16);
    // Fifteen A's and the closing NUL fill the array. The NUL is then overwritten by a newline, so
    // that 16 bytes appended make a whole line.
    char word[16] = "AAAAAAAAAAAAAAA";
    word[15] = '\n';
    for (int i = 0; i < 1000000; ++i) {
        // i is written in base 26 in the last five letters, the units at index 14; 27 ends in BB.
        // Four letters would give 26⁴ = 456,976 words, too few for a million; five give
        // 11,881,376, so no two are alike and the list does not shrink by duplicates.
        int n = i;
        for (int k = 14; k >= 10; --k, n /= 26)
            word[k] = static_cast<char>('A' + n % 26);
        source.append(word, 16);
    }
    ASSERT_TRUE(writeFile(path("long.txt"), source));
    // --force lifts the guard on shrinking and not this limit. The source, at 16 bytes a word, is
    // 16,000,000 bytes and well under 64 MB, so it is the list to be written that is refused.
    const auto r = importTool({"--set", "SOW", "--dir", path("out"), "--force", path("long.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("the 15-letter list would take 17000000 bytes")) << r.err.toStdString();
    EXPECT_EQ(readFile(list("SOW", 3)), "ABC\r\n");
    EXPECT_EQ(readFile(list("SOW", 15)), "");
}

TEST_F(ImportTool, FrenchRulesAndTheLemmaTable)
{
    ASSERT_TRUE(writeFile(path("rules.aff"), kRulesAff));
    ASSERT_TRUE(writeFile(path("rules.dic"), kRulesDic));
    const auto r = importTool({"--set", "ODS", "--dir", path("out"), "--hunspell", path("rules.aff"), path("rules.dic")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(list("ODS", 2)), "VS\r\n") << "a vowelless word of the official list";
    EXPECT_EQ(readFile(list("ODS", 3)), "") << "KSS: no vowel";
    EXPECT_EQ(readFile(list("ODS", 4)), "BRRR\r\nETRE\r\nSEPT\r\nSUIS\r\n")
        << "no HTTP (a prefix), no JANV (an abbreviation); SEPT the number stays";
    EXPECT_EQ(readFile(list("ODS", 5)), "ARCHI\r\n") << "a prefix that is a noun too, no ANGLO, no CRWTH";
    EXPECT_EQ(readFile(list("ODS", 6)), "ARCHIS\r\nESSAIM\r\nSUIVRE\r\n") << "no CRWTHS";
    // The noun and the verb meet here: ESSAIMS is the plural of essaim, ESSAIMA and ESSAIME come
    // from essaimer.
    EXPECT_EQ(readFile(list("ODS", 7)), "ESSAIMA\r\nESSAIME\r\nESSAIMS\r\n");

    const QString folder = path("out/Dicos/ODS/");
    // After the word, each lemma is given as the number of first letters to keep and the letters
    // to add. ESSAIMA 6ER keeps ESSAIM and gives ESSAIMER; ARCHIS 5 keeps ARCHI and adds nothing;
    // SUIS gives ETRE with no letter kept, then SUI and VRE. Words that are only their own lemma,
    // such as ETRE, have no line.
    EXPECT_EQ(readFile(folder + "lemmes.txt"),
              "ARCHIS 5\nESSAIMA 6ER\nESSAIME 7R\nESSAIMONS 6ER\nESSAIMS 6\nSUIS 0ETRE 3VRE\n");
    struct Case {
        const char *word;
        QStringList lemmas;
    };
    // A lemma, a word outside the set and one too short for any list get the same empty answer.
    // SUIS gives both verbs, in the order of its line in the table.
    const Case cases[] = {
        {"ESSAIME", {"ESSAIMER"}},       {"SUIS", {"ETRE", "SUIVRE"}}, {"ESSAIMS", {"ESSAIM"}},
        {"ETRE", {}} /* its own lemma */, {"ARCHI", {}},                 {"ZZZ", {}},
        {"ESSAIMONS", {"ESSAIMER"}},      {"A", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lettrino::lemmasOf(folder, c.word), c.lemmas) << c.word;

    // A set from a plain list has no table; importing one over the French
    // set takes the old table away with the old lists.
    ASSERT_TRUE(writeFile(path("plain.txt"), "abc\nsuis\netre\nvs\nbrrr\narchi\nessaim\n"));
    // The French set has 14 words and this list 7, exactly half, so it passes without --force; one
    // word fewer would be refused.
    ASSERT_EQ(importTool({"--set", "ODS", "--dir", path("out"), path("plain.txt")}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(folder + "lemmes.txt"));
    // SUIS is in the new set as well, so the empty answer comes from the missing table and not
    // from a missing word.
    EXPECT_TRUE(lettrino::lemmasOf(folder, "SUIS").isEmpty());
}
