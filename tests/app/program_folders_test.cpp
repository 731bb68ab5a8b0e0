/*
 * Builds small installations in temporary folders and checks where the program finds its data and
 * keeps the player's files. programFolders looks for a "Dicos" folder and returns a
 * ProgramFolders, which the other calls take as input. prepareUserFolders fills the user's folders
 * of a shared installation, useOwnWordLists sorts the player's word sets into used and ignored,
 * and wordListSource turns the used ones into file paths. The last tests cover where an import
 * goes and how a set is removed. Folder strings in ProgramFolders end with a slash, so the tests
 * append names to them directly.
 */
#include "program_folders.h"
#include "dictionary.h"
#include "ui_texts.h"

#include "word_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cctype>
#include <string>
#include <vector>

using namespace lettrino;

namespace {

// Makes the parent folders first, because opening a file for writing does not create them.
// ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a failed
// open ends the helper, not the calling test.
void writeFile(const QString &path, const QByteArray &bytes = "AB\r\n")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The marker text keeps a file that cannot be opened apart from one that is empty; both would
// otherwise compare equal to "".
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Where the data lies, relative to a temporary root.
struct FoldersCase {
    // The part before the first colon also becomes the test's name, so it should say what sets the
    // row apart.
    const char *name;
    std::vector<const char *> dataFolders; // folders given a "Dicos"
    const char *data, *writable, *pages, *ownLists; // expected, relative to the root ("" for none)
    bool shared;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FoldersCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const FoldersCase &c, std::ostream *os)
{
    *os << c.name;
}

class Folders : public testing::TestWithParam<FoldersCase> {};

TEST_P(Folders, DecidedByWhereTheDataLies)
{
    const FoldersCase &c = GetParam();
    QTemporaryDir root;
    const QString r = root.path() + QLatin1Char('/');
    // Both candidate folders exist in each row, so the outcome depends on which one holds "Dicos"
    // and not on which one exists.
    QDir().mkpath(r + QStringLiteral("usr/bin"));
    QDir().mkpath(r + QStringLiteral("started-here"));
    for (const char *folder : c.dataFolders)
        QDir().mkpath(r + QLatin1String(folder) + QStringLiteral("/Dicos"));
    // These folders are not created: programFolders is expected to name them all the same, and
    // making them is left to prepareUserFolders.
    const UserFolders user{r + QStringLiteral("home/.config/lettrino/"), r + QStringLiteral("home/.cache/lettrino/"),
                           r + QStringLiteral("home/.local/share/lettrino/")};

    const ProgramFolders folders = programFolders(r + QStringLiteral("usr/bin"), r + QStringLiteral("started-here"), user);
    // An empty expectation must give an empty string, not the bare root, which is what a plain
    // concatenation would yield.
    auto expected = [&](const char *relative) {
        return *relative ? r + QLatin1String(relative) : QString();
    };
    EXPECT_EQ(folders.data, expected(c.data));
    EXPECT_EQ(folders.writable, expected(c.writable));
    EXPECT_EQ(folders.pages, expected(c.pages));
    EXPECT_EQ(folders.ownLists, expected(c.ownLists));
    EXPECT_EQ(folders.shared, c.shared);
}

// The executable lies in usr/bin, so ../share/lettrino is usr/share/lettrino. The rows fix the
// order of choice: the executable's folder, then that share folder, then the current folder. In
// the last case ownLists is empty, so there is no place for the player's sets.
INSTANTIATE_TEST_SUITE_P(
    Installations, Folders,
    testing::Values(
        FoldersCase{"portable: everything beside the executable, the player's sets apart", {"usr/bin"}, "usr/bin/", "usr/bin/",
                    "usr/bin/", "usr/bin/MesListes/", false},
        FoldersCase{"shared: data in ../share/lettrino, files in the user's folders",
                    {"usr/share/lettrino"}, "usr/share/lettrino/", "home/.config/lettrino/", "home/.cache/lettrino/",
                    "home/.local/share/lettrino/", true},
        FoldersCase{"both: the executable's own folder wins", {"usr/bin", "usr/share/lettrino"}, "usr/bin/", "usr/bin/",
                    "usr/bin/", "usr/bin/MesListes/", false},
        FoldersCase{"neither: read from the current folder, written beside the executable",
                    {"started-here"}, "started-here/", "usr/bin/", "usr/bin/", "", false},
        FoldersCase{"a share folder of another name is no installation", {"usr/share/other"}, "started-here/",
                    "usr/bin/", "usr/bin/", "", false}),
    [](const testing::TestParamInfo<FoldersCase> &row) {
        // Test names may hold only letters, digits and underscores, and must be unique. The third
        // row, "both: the executable's...", becomes "both_2": the text stops at the colon and the
        // index is added. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name;
        for (const char *c = row.param.name; *c && *c != ':'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name + "_" + std::to_string(row.index);
    });

// A shared installation on disk, with the ProgramFolders computed from it. The tree is deleted
// with the object, so the paths in folders are of use only while it lives.
struct SharedInstall {
    QTemporaryDir root;
    ProgramFolders folders;

    SharedInstall()
    {
        const QString r = root.path() + QLatin1Char('/');
        QDir().mkpath(r + QStringLiteral("usr/bin"));
        writeFile(r + QStringLiteral("usr/share/lettrino/Definitions/dico_fr.ini"), "dict://localhost/d:WORD:littre\r\n");
        writeFile(r + QStringLiteral("usr/share/lettrino/Definitions/dico_en.ini"), "dict://localhost/d:WORD:wn\r\n");
        // An empty "Dicos" is enough to mark the installation; it must exist before programFolders
        // is called below.
        QDir().mkpath(r + QStringLiteral("usr/share/lettrino/Dicos"));
        folders = programFolders(r + QStringLiteral("usr/bin"), r,
                                 {r + QStringLiteral("config/"), r + QStringLiteral("cache/"), r + QStringLiteral("data/")});
    }
};

TEST(PrepareUserFolders, FirstStartCopiesTheAddressFilesAndKeepsThePlayersOwn)
{
    SharedInstall install;
    const ProgramFolders &f = install.folders;
    ASSERT_TRUE(f.shared);
    // Written before the first start, so that the copy meets a file already there and has to leave
    // it. dico_fr.ini has no such counterpart and must be copied.
    writeFile(f.writable + QStringLiteral("Definitions/dico_en.ini"), "http://my.own/dictionary/\r\n");

    EXPECT_TRUE(prepareUserFolders(f));
    EXPECT_EQ(readAll(f.writable + QStringLiteral("Definitions/dico_fr.ini")), "dict://localhost/d:WORD:littre\r\n");
    EXPECT_EQ(readAll(f.writable + QStringLiteral("Definitions/dico_en.ini")), "http://my.own/dictionary/\r\n");
    EXPECT_TRUE(QFileInfo(f.pages + QStringLiteral("Definitions")).isDir());
    // The copy is the player's to change, whatever the installation's rights.
    EXPECT_TRUE(QFileInfo(f.writable + QStringLiteral("Definitions/dico_fr.ini")).isWritable());
}

TEST(PrepareUserFolders, APortableInstallationIsLeftAlone)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Dicos"));
    // The user's folders are empty strings here, so any attempt to prepare them would work on
    // paths relative to the current folder. True is returned because there is nothing to do.
    const ProgramFolders f = programFolders(dir.path(), dir.path(), {});
    EXPECT_TRUE(prepareUserFolders(f));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Definitions"))));
}

TEST(PrepareUserFolders, AFolderThatCannotBeMadeIsReported)
{
    SharedInstall install;
    // chopped(1) drops the final slash, so a plain file takes the very name of the pages folder
    // and making a folder there must fail.
    writeFile(install.folders.pages.chopped(1), "a file where the folder belongs");
    EXPECT_FALSE(prepareUserFolders(install.folders));
}

TEST(OwnWordLists, OnlySetsThatCanBeReadTakeThePlaceOfTheInstallations)
{
    SharedInstall install;
    const ProgramFolders &f = install.folders;
    // TWL whole (a word in one list is enough); ODS without its 15-letter
    // list; SOW of random bytes.
    for (int n = 2; n <= 15; ++n) {
        // In TWL only dico3.txt holds a word and the other thirteen lists are empty, which still
        // makes a usable set.
        writeFile(f.ownLists + QStringLiteral("Dicos/TWL/dico%1.txt").arg(n), n == 3 ? "ABC\r\n" : "");
        if (n != 15)
            writeFile(f.ownLists + QStringLiteral("Dicos/ODS/dico%1.txt").arg(n), QByteArray(std::size_t(n), 'A'));
        // The literal is split after \xfe because a hex escape takes in as many hex digits as
        // follow: "\xfeABC" would be read as one oversized character.
        writeFile(f.ownLists + QStringLiteral("Dicos/SOW/dico%1.txt").arg(n), "\x8f\x01zz\n\xff\xfe" "ABC\n");
    }
    // The sets come back in the order of their codes, not in the order written, and the indexes
    // below rely on it.
    const std::vector<OwnSet> sets = ownWordListSets(f.ownLists);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].code, "ODS");
    EXPECT_EQ(sets[0].problem, OwnSetProblem::ListMissing);
    EXPECT_EQ(sets[0].list, QStringLiteral("dico15.txt"));
    EXPECT_EQ(sets[1].code, "SOW");
    EXPECT_EQ(sets[1].problem, OwnSetProblem::NoWord);
    EXPECT_EQ(sets[2].code, "TWL");
    EXPECT_EQ(sets[2].problem, OwnSetProblem::None);
    EXPECT_EQ(sets[2].folder, f.ownLists + QStringLiteral("Dicos/TWL/"));
    EXPECT_TRUE(ownWordListSets(QString()).empty());

    const OwnWordLists own = useOwnWordLists(f);
    const std::vector<OwnSet> &ignored = own.ignored;
    ASSERT_EQ(ignored.size(), 2u);
    ASSERT_EQ(own.used.size(), 1u);
    EXPECT_EQ(own.used[0].code, "TWL");
    EXPECT_EQ(texts::statusOwnSetIgnored(kAnglais, ignored[0]),
              QStringLiteral(" Your ODS list (%1Dicos/ODS/) is left aside: dico15.txt is missing. "
                             "The shipped list answers.")
                  .arg(f.ownLists));
    EXPECT_EQ(texts::ownSetProblem(kFrancais, ignored[1]), QStringLiteral("aucune ligne n'y est un mot de A à Z"));
    // A set in own.used is read from the player's folder and the others from the installation.
    // Only paths are compared: the installation's "Dicos" is empty in this tree.
    const WordListSource lists = wordListSource(f, own.used);
    const auto pathOf = [](const WordListSource &source, const char *set) {
        return QString::fromStdString(source.path(set, 7).string());
    };
    EXPECT_EQ(pathOf(lists, "TWL"), f.ownLists + QStringLiteral("Dicos/TWL/dico7.txt"));
    EXPECT_EQ(pathOf(lists, "ODS"), f.data + QStringLiteral("Dicos/ODS/dico7.txt"));
    EXPECT_EQ(pathOf(lists, "SOW"), f.data + QStringLiteral("Dicos/SOW/dico7.txt"));
    EXPECT_EQ(pathOf(wordListSource(f, ignored), "SOW"), f.data + QStringLiteral("Dicos/SOW/dico7.txt"))
        << "a set that cannot be read is never taken";
    EXPECT_EQ(readAll(f.ownLists + QStringLiteral("Dicos/SOW/dico2.txt")), "\x8f\x01zz\n\xff\xfe" "ABC\n")
        << "left as it was";

    // A list past the size the search reads.
    {
        // One byte over the limit: 16 * 1024 * 1024 + 1 = 16777217. The block closes the file
        // before the sets are looked at again.
        QFile big(f.ownLists + QStringLiteral("Dicos/TWL/dico9.txt"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(16 * 1024 * 1024 + 1));
    }
    const OwnWordLists afterGrowth = useOwnWordLists(f);
    ASSERT_EQ(afterGrowth.ignored.size(), 3u);
    EXPECT_TRUE(afterGrowth.used.empty());
    // TWL joins ODS and SOW among the ignored sets and comes last by code, hence index 2.
    EXPECT_EQ(afterGrowth.ignored[2].problem, OwnSetProblem::ListTooLarge);
    EXPECT_EQ(texts::ownSetProblem(kAnglais, afterGrowth.ignored[2]), QStringLiteral("dico9.txt is larger than 16 MB"));
    EXPECT_EQ(pathOf(wordListSource(f, afterGrowth.used), "TWL"), f.data + QStringLiteral("Dicos/TWL/dico7.txt"));
    EXPECT_EQ(pathOf(lists, "TWL"), f.ownLists + QStringLiteral("Dicos/TWL/dico7.txt"))
        << "the lists chosen before stay as they were";

    // A program with no player's folder has no sets of the player's.
    const OwnWordLists portable = useOwnWordLists(ProgramFolders{});
    EXPECT_TRUE(portable.used.empty() && portable.ignored.empty());
}

// Where a player's import into a folder goes, by the stamps of the sets the
// folder holds.
TEST(PlayerImportFolder, BesideShippedSetsNeverOverThem)
{
    struct Case {
        const char *name;
        // nullptr writes no .source file, while "" writes an empty one. Both count as shipped,
        // since neither says that the player made the set.
        std::vector<std::pair<const char *, const char *>> sets; // set, stamp (nullptr: none)
        bool shipped;
    };
    // A set is the player's when its stamp begins with the line "imported", ended by LF or CRLF.
    // One set without that line is enough to make the whole folder count as shipped.
    const Case cases[] = {
        {"an empty folder", {}, false},
        {"hand imports only", {{"TWL", "imported\nrules 2\n"}, {"SOW", "imported\r\nrules 2\r\nwords 3\r\n"}}, false},
        {"a set of a package", {{"ODS", "hunspell-fr-comprehensive=1:7.0-1\nrules 2\n"}}, true},
        {"a set with no stamp", {{"SOW", nullptr}}, true},
        {"a hand import beside a shipped set", {{"TWL", "imported\nrules 2\n"}, {"ODS", "pkg@1\nrules 1\n"}}, true},
        {"an empty stamp", {{"TWL", ""}}, true},
    };
    // A link or a file where a set belongs is the player's doing: the
    // import refuses to write there, rather than elsewhere.
    {
        QTemporaryDir root, elsewhere;
        // The link's target holds a list and no stamp, so following the link would find a shipped
        // set and give true.
        writeFile(elsewhere.path() + QStringLiteral("/dico2.txt"));
        QDir().mkpath(root.path() + QStringLiteral("/Dicos"));
        ASSERT_TRUE(QFile::link(elsewhere.path(), root.path() + QStringLiteral("/Dicos/TWL")));
        writeFile(root.path() + QStringLiteral("/Dicos/ODS"));
        EXPECT_FALSE(holdsShippedSets(root.path()));
    }
    for (const Case &c : cases) {
        QTemporaryDir root;
        const QString dir = root.path() + QLatin1Char('/');
        for (const auto &[set, stamp] : c.sets) {
            const QString folder = dir + QStringLiteral("Dicos/") + QLatin1String(set) + QLatin1Char('/');
            writeFile(folder + QStringLiteral("dico2.txt"));
            if (stamp)
                writeFile(folder + QStringLiteral(".source"), stamp);
        }
        EXPECT_EQ(holdsShippedSets(root.path()), c.shipped) << c.name;
        // The path is given without a final slash and comes back with one. Shipped sets send the
        // import to MesListes/, which keeps them from being overwritten.
        EXPECT_EQ(playerImportFolder(root.path()), c.shipped ? dir + QStringLiteral("MesListes/") : dir) << c.name;
    }
}

// Going back to the shipped list removes the player's set and nothing it
// points to.
TEST(OwnWordLists, RemovingASetNeverFollowsALink)
{
    QTemporaryDir root;
    const QString r = root.path() + QLatin1Char('/');
    writeFile(r + QStringLiteral("own/Dicos/TWL/dico2.txt"));
    writeFile(r + QStringLiteral("elsewhere/dico2.txt"));
    // Two kinds of link are tried: one inside a real set folder, which a recursive removal would
    // meet on its way, and one standing in for the set folder itself.
    ASSERT_TRUE(QFile::link(r + QStringLiteral("elsewhere"), r + QStringLiteral("own/Dicos/TWL/inner")));
    ASSERT_TRUE(QFile::link(r + QStringLiteral("elsewhere"), r + QStringLiteral("own/Dicos/SOW")));

    EXPECT_TRUE(removeOwnSet(r + QStringLiteral("own/Dicos/TWL/")));
    EXPECT_FALSE(QFileInfo::exists(r + QStringLiteral("own/Dicos/TWL")));
    // The final slash matters here: a path that ends in one is resolved through the link to its
    // target, yet only the link may go.
    EXPECT_TRUE(removeOwnSet(r + QStringLiteral("own/Dicos/SOW/")));
    // isSymLink looks at the link itself, whereas exists would follow it and also answer false for
    // a link left dangling.
    EXPECT_FALSE(QFileInfo(r + QStringLiteral("own/Dicos/SOW")).isSymLink());
    EXPECT_EQ(readAll(r + QStringLiteral("elsewhere/dico2.txt")), "AB\r\n");
    EXPECT_TRUE(removeOwnSet(r + QStringLiteral("own/Dicos/ODS/"))) << "nothing there: nothing stays";
}

} // namespace
