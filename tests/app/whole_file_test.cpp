// Whole-file reads and writes: pipes, devices and oversized files refused
// promptly; every save on a full disk fails, says so and keeps the old file.
#include "full_disk.h"
#include "results_file.h"
#include "settings_file.h"
#include "test_files.h"
#include "whole_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace lettrino;

namespace {

// Layout, skin, language and word list all differ from the defaults, so a test can tell old
// settings that were read from defaults that took their place.
const QByteArray kSettings = "Apparence:Compacte\r\nLeft:100\r\nTop:50\r\nSkin:Aqua\r\nLangue:anglais\r\nDicoref:TWL\r\n";

} // namespace

TEST(ReadWholeFile, OnlyRegularFilesWithinTheCap)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(dir.filePath("small"), "abc\n"));
    ASSERT_TRUE(writeFile(dir.filePath("exact"), QByteArray(16, 'x')));
    ASSERT_TRUE(writeFile(dir.filePath("over"), QByteArray(17, 'x')));
    // Opening a pipe for reading normally waits for a writer, and none comes, so the kind of file
    // must be known before a blocking open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    // /dev/zero has no end, so reading until the end would not stop. The link checks that the
    // target's kind counts, not the link's.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero-link")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case {
        const char *name;
        QString path;
        ReadFailure failure;
    };
    const Case cases[] = {
        {"small file", dir.filePath("small"), ReadFailure::None},
        {"exactly the cap", dir.filePath("exact"), ReadFailure::None},
        {"one byte over the cap", dir.filePath("over"), ReadFailure::TooLarge},
        {"missing", dir.filePath("absent"), ReadFailure::Missing},
        {"under a missing folder", dir.filePath("absent/file"), ReadFailure::Missing},
        {"folder", dir.filePath("folder"), ReadFailure::NotRegular},
        {"pipe with no writer", dir.filePath("pipe"), ReadFailure::NotRegular},
        {"device", QStringLiteral("/dev/zero"), ReadFailure::NotRegular},
        {"link to a device", dir.filePath("zero-link"), ReadFailure::NotRegular},
    };
    for (const Case &c : cases) {
        QElapsedTimer timer;
        timer.start();
        // The cap of 16 is inclusive: the 16-byte file is read and the 17-byte one refused.
        const FileRead read = readWholeFile(c.path, 16);
        EXPECT_LT(timer.elapsed(), 5000) << c.name;
        EXPECT_EQ(read.failure, c.failure) << c.name << ": " << read.reason.toStdString();
        // ok() and an empty reason must agree, so callers may test either.
        EXPECT_EQ(read.ok(), read.reason.isEmpty()) << c.name;
    }
    EXPECT_EQ(readWholeFile(dir.filePath("small"), 16).bytes, "abc\n");
    EXPECT_EQ(readWholeFile(dir.filePath("over"), 16).reason, "larger than 16 bytes");
}

TEST(WriteWholeFile, ReplacesWholeAndLeavesNothingBeside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    // The old text is longer than the new one, so writing over it in place would leave its tail
    // behind and be noticed.
    ASSERT_TRUE(writeFile(path, "old, longer than the new one\n"));
    EXPECT_FALSE(writeWholeFile(path, "new\n"));
    EXPECT_EQ(readFile(path), "new\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.csv"});

    const auto failure = writeWholeFile(dir.filePath("absent/out.csv"), "new\n");
    ASSERT_TRUE(failure);
    // created tells at which stage a save failed: false here, as no file could be opened in an
    // absent folder, and true on a full disk, where the file opened and the writing failed.
    EXPECT_FALSE(failure->created);
    EXPECT_FALSE(failure->reason.isEmpty());
}

// Gives a test a small disk that can be filled and emptied. The order of the members matters: disk
// takes its path from tmp, so it must be built after it and is destroyed before the folder goes.
class FullDiskSave : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    FullDisk disk{tmp.filePath("full")};

    // A skip raised in SetUp also keeps the test body from running, so the bodies can take the
    // disk for granted.
    void SetUp() override
    {
        if (!disk.skipReason().isEmpty())
            GTEST_SKIP() << disk.skipReason().toStdString();
    }
};

TEST_F(FullDiskSave, EverySaveFailsAndKeepsTheOldFile)
{
    // Small saves are the ones a buffered write would only fail in commit().
    const QString path = disk.filePath("saved");
    const QByteArray old = "the old content\n";
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The sizes make the lack of room appear at different moments: the small ones fit in a buffer
    // and may fail only when flushed, the large one fails while it is being written.
    const Case cases[] = {
        {"a few bytes", "x\n"},
        {"less than a buffer", QByteArray(3000, 'y')},
        {"more than the whole disk", QByteArray(200 * 1024, 'z')},
    };
    ASSERT_TRUE(writeFile(path, old));
    // A disk with room for part of the file: the write is cut short, and
    // the reason is the disk's all the same.
    const auto partly = writeWholeFile(path, QByteArray(200 * 1024, 'w'));
    ASSERT_TRUE(partly);
    EXPECT_EQ(partly->reason, QStringLiteral("No space left on device"));
    EXPECT_EQ(readFile(path), old);
    // Filled only now, because the old file needed room to be written first.
    ASSERT_TRUE(disk.fill());
    for (const Case &c : cases) {
        const auto failure = writeWholeFile(path, c.bytes);
        ASSERT_TRUE(failure) << c.name;
        EXPECT_TRUE(failure->created) << c.name;
        EXPECT_EQ(failure->reason, QStringLiteral("No space left on device")) << c.name;
        EXPECT_EQ(readFile(path), old) << c.name;
        const auto reason = writeResultsFile(path, c.bytes.toStdString());
        EXPECT_TRUE(reason) << c.name;
        EXPECT_EQ(readFile(path), old) << c.name;
    }
    // .filler is what fill() uses to take up the room; any other extra name would be the remains
    // of a failed save.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({".filler", "saved"}))
        << "no half-written copy is left behind";
    // This frees the room, it does not ask a question. The save after it shows that the earlier
    // failures did not leave the path unusable.
    disk.empty();
    EXPECT_FALSE(writeWholeFile(path, "new\n"));
    EXPECT_EQ(readFile(path), "new\n");
}

TEST_F(FullDiskSave, SettingsAtCloseKeptAndReportedAtTheNextStart)
{
    const QString dir = disk.path();
    ASSERT_TRUE(writeFile(disk.filePath("Lettrino.ini"), kSettings));
    Settings live = *parseSettings(kSettings, 1280, 800);
    // The live language now differs from the one on disk, so the language loaded later tells which
    // version survived.
    live.language = "francais";
    ASSERT_TRUE(disk.fill());

    const auto reason = saveSettingsAtClose(dir, live);
    ASSERT_TRUE(reason);
    EXPECT_FALSE(reason->isEmpty());
    EXPECT_EQ(readFile(disk.filePath("Lettrino.ini")), kSettings);

    // The failed close has to be remembered although the disk is still full. This load reports it
    // and also clears it, which the second load checks.
    LoadedSettings next = loadSettings(dir, 1280, 800, 735, 540);
    EXPECT_FALSE(next.firstRun) << "the old settings are read, not the defaults";
    EXPECT_TRUE(next.lastCloseUnsaved);
    EXPECT_EQ(next.settings.language, "anglais");
    // Said once: the start after that has nothing to report.
    EXPECT_FALSE(loadSettings(dir, 1280, 800, 735, 540).lastCloseUnsaved);

    disk.empty();
    EXPECT_FALSE(saveSettingsAtClose(dir, live));
    // A close that succeeds must leave no report for the next start.
    EXPECT_FALSE(loadSettings(dir, 1280, 800, 735, 540).lastCloseUnsaved);
    EXPECT_EQ(readFile(disk.filePath("Lettrino.ini")), formatSettings(live));
}

TEST(SettingsFile, PipeOrDeviceInItsPlaceGivesTheDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lettrino.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QElapsedTimer timer;
    timer.start();
    const LoadedSettings loaded = loadSettings(dir.path(), 1280, 800, 735, 540);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(loaded.firstRun);
    // The pipe is not opened for writing, which could wait for a reader; a new regular file takes
    // its name.
    EXPECT_EQ(readFile(path), formatSettings(loaded.settings)) << "the default file replaced the pipe";

    ASSERT_TRUE(QFile::remove(path));
    // Extra lines after the six are normally ignored, so this text would be valid but for its
    // length: the 65536 line ends alone reach 64 KB and the settings push it over.
    ASSERT_TRUE(writeFile(path, kSettings + QByteArray(64 * 1024, '\n')));
    EXPECT_TRUE(loadSettings(dir.path(), 1280, 800, 735, 540).firstRun) << "over 64 KB";
}
