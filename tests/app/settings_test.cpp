/*
 * Checks the settings file, the options file and the placing of the window, first in memory and
 * then on disk. parseSettings accepts or refuses a settings text as a whole, and loadSettings
 * writes and returns the defaults when it is refused. settingsForSaving goes the other way: it
 * brings live values into the range that parseSettings accepts before they are formatted. Options
 * are read more loosely, each line by itself, with a fallback for what is absent or unknown.
 */
#include "options_file.h"
#include "settings_file.h"
#include "test_files.h"
#include "work_area.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lettrino;

namespace {

// Six lines in the order the parser requires, spelled exactly as formatSettings writes them, so it
// serves both as valid input and as expected output.
const QByteArray kValid = "Apparence:Standard\r\nLeft:100\r\nTop:50\r\nSkin:Clouds\r\nLangue:anglais\r\nDicoref:TWL\r\n";

// The text is taken by value, so the shared constant stays as it is. All occurrences are replaced,
// which the LF case needs; the other patterns occur once in kValid.
QByteArray replaced(QByteArray text, const char *from, const char *to)
{
    return text.replace(from, to);
}

} // namespace

TEST(SettingsFile, ReadingChecks)
{
    struct Case {
        const char *name;
        QByteArray content;
        bool valid;
    };
    // Each row departs from kValid in one respect, against a 1280 x 800 screen. The bounds are
    // inclusive: 1280 passes and 1281 fails. A value is what follows the first colon, so
    // "xLangue:anglais" still gives "anglais", but "x:Langue:anglais" gives "Langue:anglais",
    // which is no language. In the out-of-order row both numbers are in range, so only the
    // position of the keys can refuse it.
    const Case cases[] = {
        {"valid", kValid, true},
        {"lone LF line ends", replaced(kValid, "\r\n", "\n"), true},
        {"no final line end", kValid.chopped(2), true},
        {"extra lines ignored", kValid + "Whatever\r\nmore\r\n", true},
        {"blank before the key", replaced(kValid, "Skin:", "  Skin:"), true},
        {"key anywhere in its line", replaced(kValid, "Langue:", "xLangue:"), true},
        {"five lines", kValid.left(kValid.indexOf("Dicoref")), false},
        {"blank after the layout", replaced(kValid, "Standard", "Standard "), false},
        {"lower-case key", replaced(kValid, "Apparence", "apparence"), false},
        {"second colon in Left", replaced(kValid, "Left:100", "Left:12:30"), false},
        {"letters in Left", replaced(kValid, "Left:100", "Left:abc"), false},
        {"Left of -1", replaced(kValid, "Left:100", "Left:-1"), false},
        {"Left equal to the screen width", replaced(kValid, "Left:100", "Left:1280"), true},
        {"Left beyond the screen", replaced(kValid, "Left:100", "Left:1281"), false},
        {"Top equal to the screen height", replaced(kValid, "Top:50", "Top:800"), true},
        {"Top beyond the screen", replaced(kValid, "Top:50", "Top:801"), false},
        {"empty Top", replaced(kValid, "Top:50", "Top:"), false},
        {"skin of three characters", replaced(kValid, "Clouds", "Abc"), false},
        {"skin of four, not installed", replaced(kValid, "Clouds", "Abcd"), true},
        {"unknown language", replaced(kValid, "anglais", "english"), false},
        {"English with ODS", replaced(kValid, "TWL", "ODS"), true},
        {"unknown set", replaced(kValid, "TWL", "twl"), false},
        {"lines out of order", replaced(replaced(kValid, "Left:100", "Top:9"), "Top:50", "Left:9"), false},
        {"value after the first colon, not the key", replaced(kValid, "Langue:", "x:Langue:"), false},
        {"empty file", "", false},
    };
    for (const Case &c : cases) {
        const auto parsed = parseSettings(c.content, 1280, 800);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.name;
    }
    const auto parsed = parseSettings(kValid, 1280, 800);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->layout, "Standard");
    EXPECT_EQ(parsed->left, 100);
    EXPECT_EQ(parsed->top, 50);
    EXPECT_EQ(parsed->skin, "Clouds");
    EXPECT_EQ(parsed->language, "anglais");
    EXPECT_EQ(parsed->dictionary, "TWL");
    // Parsing and formatting must be exact inverses on a valid text, down to the CRLF line ends.
    EXPECT_EQ(formatSettings(*parsed), kValid);
}

TEST(SettingsFile, DefaultsCentreTheWindow)
{
    // The odd differences show the rounding: (1280 - 735) / 2 = 272.5 gives 272, and (800 - 541) /
    // 2 = 129.5 gives 129.
    const Settings d = defaultSettings(1280, 800, 735, 541);
    EXPECT_EQ(d.left, 272);
    EXPECT_EQ(d.top, 129);
    EXPECT_EQ(formatSettings(d), "Apparence:Standard\r\nLeft:272\r\nTop:129\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n");
    // (640 - 735) / 2 = -47.5 gives -47, as integer division cuts towards zero. parseSettings
    // would refuse this value, so it has to be corrected before it is saved.
    EXPECT_EQ(defaultSettings(640, 480, 735, 540).left, -47) << "a small screen gives a negative default";
}

TEST(SettingsFile, SavingKeepsWhatTheNextStartAccepts)
{
    // The three values set below would each make parseSettings refuse the file: a negative left, a
    // top beyond 800 and a skin name under four characters. One of them would cost the player all
    // the settings at the next start.
    Settings live = defaultSettings(1280, 800, 735, 540);
    live.left = -20;
    live.top = 900;
    live.skin.clear();
    // Work area 760 high: a window closed half off the screen comes back whole.
    const QRect area(0, 0, 1280, 760);
    const Settings saved = settingsForSaving(live, area, QSize(735, 540));
    EXPECT_EQ(saved.left, 0);
    EXPECT_EQ(saved.top, 760 - 540);
    EXPECT_EQ(saved.skin, "Clouds");
    EXPECT_TRUE(parseSettings(formatSettings(saved), 1280, 800).has_value());

    live.left = 1000;
    live.top = 100;
    const Settings right = settingsForSaving(live, area, QSize(735, 540));
    // The window would end at 1000 + 735 = 1735, so it is moved left to 1280 - 735 = 545. Its top
    // is already inside and does not change.
    EXPECT_EQ(right.left, 1280 - 735);
    EXPECT_EQ(right.top, 100);
    // A window larger than the screen is kept at the origin.
    EXPECT_EQ(settingsForSaving(live, QRect(0, 0, 640, 480), QSize(735, 540)).left, 0);
    EXPECT_EQ(settingsForSaving(live, QRect(0, 0, 640, 480), QSize(735, 540)).top, 0);

    // A panel along the top: a window closed under it is saved below it.
    live.left = 100;
    live.top = 0;
    // The area starts at 30, not 0: clamping to the screen's size alone would leave the title bar
    // under the panel.
    const Settings belowPanel = settingsForSaving(live, QRect(0, 30, 1280, 954), QSize(735, 540));
    EXPECT_EQ(belowPanel.left, 100);
    EXPECT_EQ(belowPanel.top, 30);
}

// The whole outer window inside the work area, on each of its four sides.
TEST(WorkArea, CornerKeepsTheWholeWindowInside)
{
    struct Case {
        const char *name;
        // The window with its frame, at the place it was left; only its corner may change, not its
        // size.
        QRect outer;
        QRect area;
        QPoint corner;
    };
    // A 1280 x 1024 screen with a 30 px panel at the top and a 40 px task
    // bar at the bottom; another with a 48 px dock at the left.
    const QRect panels(0, 30, 1280, 954);
    const QRect dock(48, 0, 1232, 1024);
    // The far edge is corner plus size: 860 + 428 = 1288 passes 1280, so the corner moves to 852,
    // while 852 + 428 = 1280 just fits. QRect::right() and bottom() are one less than that sum,
    // which is easy to trip over here. When the window is larger than the area the left and top
    // edges win, so the title bar stays within reach. The second screen has its left at 1280 and
    // its right at 1280 + 1920 = 3200.
    const Case cases[] = {
        {"inside stays", QRect(100, 100, 735, 540), panels, QPoint(100, 100)},
        {"under the top panel comes down", QRect(100, 0, 735, 540), panels, QPoint(100, 30)},
        {"below the bottom comes up", QRect(100, 600, 735, 540), panels, QPoint(100, 984 - 540)},
        {"past the right edge comes left", QRect(860, 100, 428, 530), panels, QPoint(1280 - 428, 100)},
        {"touching the right edge stays", QRect(852, 100, 428, 530), panels, QPoint(852, 100)},
        {"under the left dock comes right", QRect(0, 100, 418, 300), dock, QPoint(48, 100)},
        {"negative corner comes in", QRect(-50, -50, 418, 300), panels, QPoint(0, 30)},
        {"as tall as the area", QRect(1000, 0, 420, 954), panels, QPoint(860, 30)},
        {"taller than the area keeps its top on it", QRect(10, 200, 735, 1200), panels, QPoint(10, 30)},
        {"wider than the area keeps its left on it", QRect(300, 100, 1300, 540), dock, QPoint(48, 100)},
        {"on a second screen", QRect(2500, -10, 735, 540), QRect(1280, 0, 1920, 1050), QPoint(3200 - 735, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cornerOnWorkArea(c.outer, c.area), c.corner) << c.name;
}

TEST(SettingsFile, LoadAndSaveOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lettrino.ini");

    // No file: defaults, first run, default file written.
    LoadedSettings loaded = loadSettings(dir.path(), 1280, 800, 735, 540);
    // firstRun means that no usable file was found, so it is also true further down for a file
    // that is there but refused.
    EXPECT_TRUE(loaded.firstRun);
    EXPECT_EQ(readFile(path), formatSettings(defaultSettings(1280, 800, 735, 540)));

    // A valid file is read and left untouched.
    ASSERT_TRUE(writeFile(path, kValid + "extra\r\n"));
    loaded = loadSettings(dir.path(), 1280, 800, 735, 540);
    EXPECT_FALSE(loaded.firstRun);
    EXPECT_EQ(loaded.settings.dictionary, "TWL");
    EXPECT_EQ(readFile(path), kValid + "extra\r\n");

    // A partly valid file is replaced whole by the defaults.
    ASSERT_TRUE(writeFile(path, kValid.left(kValid.indexOf("Dicoref"))));
    loaded = loadSettings(dir.path(), 1280, 800, 735, 540);
    EXPECT_TRUE(loaded.firstRun);
    // The cut file still said "anglais"; the default language shows that nothing is salvaged from
    // a refused file.
    EXPECT_EQ(loaded.settings.language, "francais");
    EXPECT_EQ(readFile(path), formatSettings(defaultSettings(1280, 800, 735, 540)));

    // Saving writes six lines and leaves nothing beside the file.
    Settings s = *parseSettings(kValid, 1280, 800);
    s.skin = "Aqua";
    ASSERT_EQ(saveSettings(dir.path(), s), std::nullopt);
    EXPECT_EQ(readFile(path), replaced(kValid, "Clouds", "Aqua"));
    // Hidden files are listed too, so that a temporary copy left by the save would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Lettrino.ini"});
}

TEST(SettingsFile, UnreadableFileAndUnwritableDefault)
{
    // A directory in the file's place can be neither read nor replaced: the
    // run goes on with the defaults, and a save reports its failure.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Lettrino.ini"));
    const LoadedSettings loaded = loadSettings(dir.path(), 1280, 800, 735, 540);
    EXPECT_TRUE(loaded.firstRun);
    EXPECT_EQ(loaded.settings, defaultSettings(1280, 800, 735, 540));
    // An empty optional means success for saveSettings, so a failure is any value at all.
    EXPECT_NE(saveSettings(dir.path(), loaded.settings), std::nullopt);
    EXPECT_TRUE(QFileInfo(dir.filePath("Lettrino.ini")).isDir());
}

TEST(OptionsFile, ReadWriteAndDefaults)
{
    struct Case {
        const char *name;
        QByteArray content;
        DisplayOptions options;
    };
    // Parsing cannot fail here: a switch is on only for exactly "1", so "Rallonges: 1" with its
    // blank is off, and the order of the lines is free. A row that leaves out the third value
    // expects its default. Marques takes a set's code or "fournie"; "SOWPODS" is a name and gives
    // no list.
    const Case cases[] = {
        {"both on", "JokersZero:1\r\nRallonges:1\r\n", {true, true}},
        {"lone LF, other order", "Rallonges:1\nJokersZero:0\n", {false, true}},
        {"missing line is off", "JokersZero:1\r\n", {true, false}},
        {"any other value is off", "JokersZero:yes\r\nRallonges: 1\r\n", {false, false}},
        {"unknown lines ignored", "Skin:Clouds\r\nRallonges:1", {false, true}},
        {"empty", "", {false, false}},
        {"marks against TWL", "JokersZero:0\r\nRallonges:0\r\nMarques:TWL\r\n", {false, false, "TWL"}},
        {"marks against the shipped list", "Marques:fournie\n", {false, false, "fournie"}},
        {"marks: no list", "Marques:\r\n", {false, false, ""}},
        {"marks: an unknown list is none", "Marques:CSW\r\nRallonges:1\r\n", {false, true, ""}},
        {"marks: a set's name, not its code", "Marques:SOWPODS\r\n", {false, false, ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseDisplayOptions(c.content), c.options) << c.name;
    // What is written must read back the same, with and without a marks list.
    for (const DisplayOptions &o : {DisplayOptions{false, true}, DisplayOptions{true, false},
                                    DisplayOptions{false, false, "SOW"}, DisplayOptions{true, true, "fournie"}})
        EXPECT_EQ(parseDisplayOptions(formatDisplayOptions(o)), o);

    QTemporaryDir dir;
    EXPECT_EQ(loadDisplayOptions(dir.path()), DisplayOptions{}) << "no file: both off";
    ASSERT_FALSE(saveDisplayOptions(dir.path(), {true, true}));
    // With no marks list chosen the Marques line is left out altogether, not written empty.
    EXPECT_EQ(readFile(dir.filePath("Options.ini")), QByteArray("JokersZero:1\r\nRallonges:1\r\n"));
    EXPECT_EQ(loadDisplayOptions(dir.path()), (DisplayOptions{true, true}));
    ASSERT_FALSE(saveDisplayOptions(dir.path(), {false, true, "TWL"}));
    EXPECT_EQ(readFile(dir.filePath("Options.ini")), QByteArray("JokersZero:0\r\nRallonges:1\r\nMarques:TWL\r\n"));
    EXPECT_EQ(loadDisplayOptions(dir.path()), (DisplayOptions{false, true, "TWL"}));
    QDir(dir.path()).mkdir("folder");
    // Saving does not create folders: "folder" exists, "missing" inside it does not, and the
    // returned value reports the failure.
    EXPECT_TRUE(saveDisplayOptions(dir.filePath("folder/missing"), {true, true})) << "a folder that is not there";
}
