/*
 * Pins down the installation check and the start-up messages by running them on temporary
 * installations that makeInstallation builds and a case then spoils. The start-up table follows
 * the program's order: settings are read first, since their language chooses the message, then the
 * installation and the write right are checked. The rest tests the parts alone: the item list, the
 * write test, the message texts and the creation of address files. No two tests share a folder.
 */
#include "install_check.h"

#include "online_dictionary.h"
#include "settings_file.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace lettrino;

namespace {

// loadSettings and defaultSettings must get the same four sizes: the start-up test compares the
// file left by the first with the defaults of the second, byte for byte.
constexpr int kScreenW = 1920, kScreenH = 1080, kWindowW = 745, kWindowH = 560;

// A complete installation: the three folders, 42 one-word lists and the
// default skin.
void makeInstallation(const QString &dir)
{
    // Dicos is not among these, so the list writes below count on writeFile making the folders of
    // its path. Aide stays empty, which lets later cases take it away with rmdir.
    for (const char *sub : {"Definitions", "Aide", "Skins"})
        QDir(dir).mkpath(QLatin1String(sub));
    for (const char *set : {"ODS", "TWL", "SOW"})
        for (int n = 2; n <= 15; ++n)
            ASSERT_TRUE(writeFile(QStringLiteral("%1/Dicos/%2/dico%3.txt").arg(dir, QLatin1String(set)).arg(n),
                                  QByteArray(n, 'A') + "\r\n"));
    ASSERT_TRUE(writeFile(dir + QStringLiteral("/Skins/Clouds.skn"), "skin"));
}

QByteArray settingsText(const char *skin, const char *language, const char *dictionary)
{
    return QByteArray("Apparence:Standard\r\nLeft:10\r\nTop:20\r\nSkin:") + skin + "\r\nLangue:" + language +
           "\r\nDicoref:" + dictionary + "\r\n";
}

} // namespace

// The places follow from the order: folders at 0 to 2, then fourteen lists a set, starting at 3,
// 17 and 31, and the skin at 3 + 42 = 45. The size is asserted first because the indexes below
// rely on it.
TEST(InstallationItems, OrderAndKinds)
{
    const auto &items = installationItems();
    ASSERT_EQ(items.size(), 46u);
    EXPECT_EQ(items[0].path, QStringLiteral("Definitions"));
    EXPECT_EQ(items[1].path, QStringLiteral("Aide"));
    EXPECT_EQ(items[2].path, QStringLiteral("Skins"));
    EXPECT_EQ(items[3].path, QStringLiteral("Dicos/ODS/dico2.txt"));
    EXPECT_EQ(items[16].path, QStringLiteral("Dicos/ODS/dico15.txt"));
    EXPECT_EQ(items[17].path, QStringLiteral("Dicos/TWL/dico2.txt"));
    EXPECT_EQ(items[31].path, QStringLiteral("Dicos/SOW/dico2.txt"));
    EXPECT_EQ(items[44].path, QStringLiteral("Dicos/SOW/dico15.txt"));
    EXPECT_EQ(items[45].path, QStringLiteral("Skins/Clouds.skn"));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].directory, i < 3) << items[i].path.toStdString();
}

TEST(InstallationItems, FirstMissingWins)
{
    QTemporaryDir dir;
    makeInstallation(dir.path());
    EXPECT_FALSE(firstMissingItem(dir.path()));
    // The three go in the reverse of their order in the list (places 45, 22 and 10), so the
    // answer, place 10, shows that the list's order decides.
    QFile::remove(dir.filePath(QStringLiteral("Skins/Clouds.skn")));
    QFile::remove(dir.filePath(QStringLiteral("Dicos/TWL/dico7.txt")));
    QFile::remove(dir.filePath(QStringLiteral("Dicos/ODS/dico9.txt")));
    EXPECT_EQ(firstMissingItem(dir.path())->path, QStringLiteral("Dicos/ODS/dico9.txt"));
    // An item of the wrong kind is as good as missing.
    QDir(dir.path()).rmdir(QStringLiteral("Aide"));
    // A plain file now bears the folder's name. Aide is at place 1, so it is reported before the
    // list at place 10 that is still missing.
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("Aide"))));
    EXPECT_EQ(firstMissingItem(dir.path())->path, QStringLiteral("Aide"));
}

// The start-up's reading of the settings followed by its two checks, over a
// temporary installation: which message, in which language, and what became
// of the settings file.
struct StartupCase {
    const char *name;
    std::function<void(const QString &install)> spoil; // runs after the installation is made
    QByteArray settings;                               // empty: no settings file
    // When true, the installation is looked for in an empty folder while the settings still come
    // from the good one, so the message keeps the language of the settings.
    bool fromOtherDirectory = false;
    StartupCheck expected;
    const char *expectedTitle; // nullptr when no message
};

void PrintTo(const StartupCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartupChecks : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupChecks, MessageAndSettingsFile)
{
    const StartupCase &c = GetParam();
    QTemporaryDir install, elsewhere;
    makeInstallation(install.path());
    if (!c.settings.isEmpty()) {
        ASSERT_TRUE(writeFile(install.filePath(QLatin1String(kSettingsFileName)), c.settings));
    }
    if (c.spoil)
        c.spoil(install.path());

    const QString appDirectory = install.path() + QLatin1Char('/');
    // Loading comes before the check, as in checkBeforeStart: a missing file is created here with
    // the defaults, whose language then picks the message. An incomplete installation without
    // settings therefore still reports in French.
    const LoadedSettings loaded = loadSettings(appDirectory, kScreenW, kScreenH, kWindowW, kWindowH);
    const StartupCheck check = checkStartup(c.fromOtherDirectory ? elsewhere.path() : install.path(), appDirectory);
    EXPECT_EQ(check, c.expected);
    const auto message = startupMessage(check, loaded.settings.language);
    if (c.expectedTitle) {
        ASSERT_TRUE(message);
        EXPECT_EQ(message->title, QString::fromUtf8(c.expectedTitle));
    } else {
        EXPECT_FALSE(message);
    }

    // Holds for failed checks too: a first start leaves the defaults on disk, and a file that was
    // there keeps its bytes.
    const QByteArray file = readFile(install.filePath(QLatin1String(kSettingsFileName)));
    if (c.settings.isEmpty())
        EXPECT_EQ(file, formatSettings(defaultSettings(kScreenW, kScreenH, kWindowW, kWindowH)));
    else
        EXPECT_EQ(file, c.settings);
    // Asks for a plain file, not for mere existence: the write-right cases put a folder under this
    // name, and it is still there at this point.
    EXPECT_FALSE(QFileInfo(install.filePath(QLatin1String(kWriteTestFileName))).isFile());
}

const QByteArray kFrench = settingsText("Clouds", "francais", "ODS");
const QByteArray kEnglish = settingsText("Clouds", "anglais", "SOW");

auto removing(const char *path)
{
    // The lambda keeps the pointer, not the text, so path must live as long as the table; string
    // literals do. It returns nothing, which ASSERT_TRUE requires of the function it stands in.
    return [=](const QString &install) { ASSERT_TRUE(QDir(install).remove(QLatin1String(path))); };
}

// Row names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The write right is taken away by a folder named like the test file: no file can
// be opened for writing there, whatever rights the user running the tests has.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupChecks,
    testing::Values(
        StartupCase{"complete", nullptr, kFrench, false, StartupCheck::Passed, nullptr},
        StartupCase{"no_Aide", [](const QString &i) { ASSERT_TRUE(QDir(i).rmdir(QStringLiteral("Aide"))); },
                    kFrench, false, StartupCheck::InstallationFailed, "Installation incorrecte"},
        StartupCase{"SOW_list_missing_while_French", removing("Dicos/SOW/dico15.txt"), kFrench, false,
                    StartupCheck::InstallationFailed, "Installation incorrecte"},
        StartupCase{"Clouds_missing_while_another_skin_chosen",
                    [](const QString &i) {
                        ASSERT_TRUE(writeFile(i + QStringLiteral("/Skins/Other.skn"), "skin"));
                        // The chosen skin exists, so the failure can only come from the default
                        // one: Clouds.skn is required whichever skin the settings name.
                        ASSERT_TRUE(QDir(i).remove(QStringLiteral("Skins/Clouds.skn")));
                    },
                    settingsText("Other", "francais", "ODS"), false, StartupCheck::InstallationFailed,
                    "Installation incorrecte"},
        StartupCase{"started_from_another_directory", nullptr, kEnglish, true, StartupCheck::InstallationFailed,
                    "Incorrect installation"},
        StartupCase{"no_settings_and_incomplete_gives_defaults_and_French", removing("Dicos/ODS/dico2.txt"),
                    QByteArray(), false, StartupCheck::InstallationFailed, "Installation incorrecte"},
        StartupCase{"valid_English_and_incomplete", removing("Dicos/TWL/dico8.txt"), kEnglish, false,
                    StartupCheck::InstallationFailed, "Incorrect installation"},
        StartupCase{"no_write_right_English",
                    [](const QString &i) { QDir(i).mkdir(QLatin1String(kWriteTestFileName)); }, kEnglish,
                    false, StartupCheck::WriteFailed, "Unsufficient rights"},
        StartupCase{"no_write_right_French",
                    [](const QString &i) { QDir(i).mkdir(QLatin1String(kWriteTestFileName)); }, kFrench,
                    false, StartupCheck::WriteFailed, "Droits insuffisants"},
        StartupCase{"installation_checked_before_write_right",
                    [](const QString &i) {
                        // Both checks would fail here; the expected result is the installation's,
                        // which fixes their order.
                        QDir(i).mkdir(QLatin1String(kWriteTestFileName));
                        ASSERT_TRUE(QDir(i).remove(QStringLiteral("Dicos/SOW/dico2.txt")));
                    },
                    kFrench, false, StartupCheck::InstallationFailed, "Installation incorrecte"}),
    [](const testing::TestParamInfo<StartupCase> &row) { return std::string(row.param.name); });

// A file already under that name is no failure and is not kept: the write test may destroy
// whatever file stands there.
TEST(WriteTest, LeftoverFileIsOverwrittenThenDeleted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kWriteTestFileName));
    ASSERT_TRUE(writeFile(path, "left from elsewhere"));
    EXPECT_TRUE(writeTest(dir.path()));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(WriteTest, MissingDirectoryFails)
{
    QTemporaryDir dir;
    EXPECT_FALSE(writeTest(dir.filePath(QStringLiteral("nowhere"))));
}

TEST(StartupMessages, ExactTexts)
{
    const auto fr = startupMessage(StartupCheck::InstallationFailed, "francais");
    EXPECT_EQ(fr->text, QStringLiteral("Lettrino n'est pas correctement installé.\r\nVeuillez le réinstaller."));
    const auto en = startupMessage(StartupCheck::InstallationFailed, "anglais");
    EXPECT_EQ(en->title, QStringLiteral("Incorrect installation"));
    EXPECT_EQ(en->text, QStringLiteral("Lettrino is not correctly installed.\r\nPlease re-install it."));
    const auto wfr = startupMessage(StartupCheck::WriteFailed, "francais");
    EXPECT_EQ(wfr->text,
              QStringLiteral("Vous n'avez pas les droits suffisants pour écrire des fichiers dans le répertoire "
                             "de Lettrino.\r\n\r\nLe programme a besoin d'écrire des fichiers dans ce répertoire "
                             "pour fonctionner correctement."));
    const auto wen = startupMessage(StartupCheck::WriteFailed, "anglais");
    EXPECT_EQ(wen->text, QStringLiteral("You don't have enough rigths to write files in Lettrino directory.\r\n\r\n"
                                        "Lettrino needs to write some files in its own directory to work "
                                        "correctly."));
    // An unknown language has no fallback: there is no message, and checkBeforeStart then refuses
    // the start without showing a box.
    EXPECT_FALSE(startupMessage(StartupCheck::InstallationFailed, "klingon"));
    EXPECT_FALSE(startupMessage(StartupCheck::Passed, "francais"));
}

struct AddressCase {
    const char *name;
    const char *language;
    const char *ownFile;   // the start language's file
    const char *otherFile; // the other language's file, never touched
};

class AddressFile : public testing::TestWithParam<AddressCase> {};

void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << c.name;
}

// Two calls over one folder: the first meets no file, the second a file with other contents. The
// other language's file is written only between the two, because the first half checks that the
// call does not create it.
TEST_P(AddressFile, CreatedOnlyForTheStartLanguage)
{
    const AddressCase &c = GetParam();
    QTemporaryDir dir;
    const QString own = dir.filePath(QString::fromLatin1(c.ownFile));
    const QString other = dir.filePath(QString::fromLatin1(c.otherFile));

    // Missing: created with the built-in address; the other file stays absent.
    EXPECT_EQ(ensureAddressFile(dir.path(), c.language), AddressFileResult::Created);
    EXPECT_EQ(readFile(own), builtInDictionaryAddress(c.language).toLatin1() + "\r\n");
    EXPECT_FALSE(QFileInfo::exists(other));

    // Present: left as it was, whatever it holds.
    ASSERT_TRUE(writeFile(own, "http://elsewhere.example/\r\n"));
    ASSERT_TRUE(writeFile(other, "untouched"));
    EXPECT_EQ(ensureAddressFile(dir.path(), c.language), AddressFileResult::Present);
    EXPECT_EQ(readFile(own), QByteArray("http://elsewhere.example/\r\n"));
    EXPECT_EQ(readFile(other), QByteArray("untouched"));
}

INSTANTIATE_TEST_SUITE_P(Languages, AddressFile,
                         testing::Values(AddressCase{"French", "francais", "Definitions/dico_fr.ini",
                                                     "Definitions/dico_en.ini"},
                                         AddressCase{"English", "anglais", "Definitions/dico_en.ini",
                                                     "Definitions/dico_fr.ini"}),
                         [](const testing::TestParamInfo<AddressCase> &row) { return std::string(row.param.name); });

TEST(AddressFileFailure, ReportedWhenItCannotBeWritten)
{
    QTemporaryDir dir;
    // A plain file where the folder should be: nothing can be created in it.
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("Definitions")), "not a folder"));
    EXPECT_EQ(ensureAddressFile(dir.path(), "anglais"), AddressFileResult::Failed);
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("Definitions"))), QByteArray("not a folder"));
    // The folder still cannot be written, yet the answer is NoLanguage, not Failed: an unknown
    // language is settled before any writing counts.
    EXPECT_EQ(ensureAddressFile(dir.path(), "klingon"), AddressFileResult::NoLanguage);
}
