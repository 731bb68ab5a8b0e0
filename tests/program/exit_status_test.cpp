// The program itself, run as a user starts it from a throw-away
// installation, with a plugin that answers its message boxes and closes its
// window: the exit status tells a script whether it could run.
#include "install_fixture.h"
#include "test_files.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

struct ExitCase {
    const char *name;
    const char *spoil;   // what is taken from the installation, if anything
    int exitCode;
    const char *message; // the start of the one message shown, if any
};

// Failures name the row rather than dump its bytes.
void PrintTo(const ExitCase &row, std::ostream *os)
{
    *os << row.name;
}

const ExitCase kExitCases[] = {
    {"runs_and_closes", nullptr, EXIT_SUCCESS, nullptr},
    {"installation_incomplete", "Aide", EXIT_FAILURE, "Installation incorrecte|"},
    // The program finds its installation beside its executable, whatever
    // the working directory.
    {"started_from_elsewhere", "<elsewhere>", EXIT_SUCCESS, nullptr},
    {"no_right_to_write", "<write>", EXIT_FAILURE, "Droits insuffisants|"},
};

class ProgramExit : public ::testing::TestWithParam<ExitCase> {};

} // namespace

TEST_P(ProgramExit, StatusAndMessage)
{
    const ExitCase &c = GetParam();
    QTemporaryDir install, elsewhere;
    ASSERT_TRUE(completeInstallation(install.path()));
    ASSERT_TRUE(writeFile(install.filePath(QStringLiteral("Lettrino.ini")),
                          "Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n"));
    // The program's folder is where its executable lies.
    const QString program = install.filePath(QStringLiteral("Lettrino"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LETTRINO_EXE), program));
    QString workingDirectory = install.path();
    const QString spoil = QString::fromUtf8(c.spoil ? c.spoil : "");
    if (spoil == QLatin1String("<elsewhere>")) {
        workingDirectory = elsewhere.path();
    } else if (spoil == QLatin1String("<write>")) {
        // A folder of that name: no file of that name can be made, even by root.
        ASSERT_TRUE(QDir(install.path()).mkdir(QStringLiteral("Lettrino_test.ini")));
    } else if (!spoil.isEmpty()) {
        ASSERT_TRUE(QDir(install.filePath(spoil)).removeRecursively());
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(LETTRINO_TEST_PLUGINS));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("lettrinoanswerboxes"));
    const ToolResult r = runTool(program, {}, workingDirectory, env);

    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    QList<QByteArray> messages;
    for (const QByteArray &line : r.err.split('\n'))
        if (line.startsWith("message: "))
            messages << line.mid(9);
    if (c.message) {
        ASSERT_EQ(messages.size(), 1) << r.err.toStdString();
        EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
    } else {
        EXPECT_TRUE(messages.isEmpty()) << r.err.toStdString();
        // A closed window leaves its settings behind.
        EXPECT_TRUE(readFile(install.filePath(QStringLiteral("Lettrino.ini"))).startsWith("Apparence:Standard\r\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Program, ProgramExit, ::testing::ValuesIn(kExitCases),
                         [](const auto &row) { return std::string(row.param.name); });
