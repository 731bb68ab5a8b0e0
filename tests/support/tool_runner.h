#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <cstddef>

// Runs one of our programs and keeps what it said. The exit code is -1 when
// it crashed or did not end within a minute (it is then killed).
struct ToolResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `program` in a process the caller has set up.
inline ToolResult runProcess(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000);
    ToolResult result;
    result.exitCode = ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

inline ToolResult runTool(const QString &program, const QStringList &arguments,
                          const QString &workingDirectory = QString(),
                          const QProcessEnvironment &environment = QProcessEnvironment())
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    return runProcess(process, program, arguments);
}

// Whether this build (the tests and the programs alike) runs under the
// address sanitizer: many times slower, and with other means of capping
// memory.
constexpr bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// As runTool, with the program's memory capped at `bytes`, so that a program
// that runs away fails (exit code -1) instead of taking the machine's memory.
// The cap is on the address space; under the address sanitizer, whose shadow
// alone reserves terabytes of it, the sanitizer's own resident-size limit
// stands in for it.
inline ToolResult runToolWithin(std::size_t bytes, const QString &program, const QStringList &arguments)
{
    QProcess process;
    if (underAddressSanitizer()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
        if (!options.isEmpty())
            options += QLatin1Char(':');
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           options + QStringLiteral("hard_rss_limit_mb=%1").arg(bytes >> 20));
        process.setProcessEnvironment(environment);
    } else {
        process.setChildProcessModifier([bytes] {
            const rlimit limit{bytes, bytes};
            ::setrlimit(RLIMIT_AS, &limit);
        });
    }
    return runProcess(process, program, arguments);
}
