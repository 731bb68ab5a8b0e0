// lettrino-address: the address the program uses for a language, as the
// set-up asks for it.
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Spelled out here rather than taken from the program, so that a changed built-in address shows up
// as a failed test.
const char kBuiltInFr[] = "http://www.mediadico.com/traduction/dictionnaire.asp/definition//2007";
const char kBuiltInEn[] = "http://dictionary.reference.com/browse/";

ToolResult address(const QStringList &args) { return runTool(QStringLiteral(LETTRINO_ADDRESS_EXE), args); }

} // namespace

TEST(AddressTool, AnswersWhatTheWindowWouldUse)
{
    struct Case {
        const char *name;
        const char *language;
        const char *file; // nullptr: no address file; "<pipe>": a pipe in its place
        bool builtInOption;
        const char *printed;
    };
    // The rows with a file pin down how it is read: in the fourth, the blanks around the address
    // and the whole second line are dropped; in the sixth, a file: address does not count and the
    // built-in one is printed.
    const Case cases[] = {
        {"no file, French", "fr", nullptr, false, kBuiltInFr},
        {"no file, English", "en", nullptr, false, kBuiltInEn},
        {"the built-in address", "en", "http://dictionary.reference.com/browse/\r\n", false, kBuiltInEn},
        {"a player's own web address", "en", "  https://example.org/define/ \r\nignored\r\n", false,
         "https://example.org/define/"},
        {"the local DICT server", "fr", "dict://127.0.0.1:2629/d:WORD:littre\r\n", false,
         "dict://127.0.0.1:2629/d:WORD:littre"},
        {"no address in the file", "fr", "file:///etc/passwd\r\n", false, kBuiltInFr},
        {"a pipe in the file's place", "en", "<pipe>", false, kBuiltInEn},
        {"--built-in whatever the file holds", "fr", "dict://127.0.0.1:2629/d:WORD:littre\r\n", true, kBuiltInFr},
    };
    for (const Case &c : cases) {
        // A fresh folder for each row, so that no address file carries over to the next.
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Definitions")));
        const QString path =
            dir.filePath(QStringLiteral("Definitions/dico_%1.ini").arg(QString::fromLatin1(c.language)));
        // Opening a pipe for reading blocks while nobody writes to it, so a tool that tried would
        // be killed after a minute and give -1.
        if (c.file && QByteArray(c.file) == "<pipe>") {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << c.name;
        } else if (c.file) {
            // The file is flushed and closed by the destructor at the end of this block, before
            // the tool runs.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.name;
            f.write(c.file);
        }
        QStringList args{QStringLiteral("--dir"), dir.path(), QString::fromLatin1(c.language)};
        if (c.builtInOption)
            args.prepend(QStringLiteral("--built-in"));
        const ToolResult r = address(args);
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err.toStdString();
        // The whole output is compared: the address and one newline, nothing else.
        EXPECT_EQ(r.out, QByteArray(c.printed) + '\n') << c.name;
    }
}

TEST(AddressTool, RefusesAnythingButOneLanguage)
{
    // No language, an unknown one, two at once, and an unknown option.
    for (const QStringList &args : {QStringList{}, QStringList{"de"}, QStringList{"fr", "en"}, QStringList{"--colour"}}) {
        const ToolResult r = address(args);
        // Code 2 marks a refusal; a crash or a hang would give -1.
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("lettrino-address: ")) << r.err.toStdString();
    }
}
