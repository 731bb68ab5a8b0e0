#pragma once

// The parts of an installation that start-up insists on and that a test
// does not care about: every item of the installation check (the folders,
// the word lists, the default skin), with an empty file for each list the
// test has not written itself. Files already there are kept.

#include "install_check.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QString>

// A file of the installation (its folder made first).
inline bool writeInstallationFile(const QString &path, const QByteArray &bytes = QByteArray())
{
    return writeFile(path, bytes);
}

// The word list of `set` for words of `length` letters.
inline bool writeWordList(const QString &directory, const QString &set, int length, const QByteArray &bytes)
{
    return writeFile(QDir(directory).filePath(QStringLiteral("Dicos/%1/dico%2.txt").arg(set).arg(length)), bytes);
}

inline bool completeInstallation(const QString &directory)
{
    const QDir dir(directory);
    for (const lettrino::InstallationItem &item : lettrino::installationItems()) {
        const QString path = dir.filePath(item.path);
        if (item.directory ? !dir.mkpath(item.path) : !QFile::exists(path) && !writeFile(path))
            return false;
    }
    return true;
}
