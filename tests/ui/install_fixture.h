#pragma once

// The parts of an installation that start-up insists on and that a window
// test does not care about: the folders "Definitions", "Aide" and "Skins",
// the default skin, and an empty file for every word list the test has not
// written itself. Lists already there are kept.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

inline bool writeInstallationFile(const QString &path, const QByteArray &bytes = QByteArray())
{
    if (!QDir().mkpath(path.section(QLatin1Char('/'), 0, -2)))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The word list of `set` for words of `length` letters.
inline bool writeWordList(const QString &directory, const QString &set, int length, const QByteArray &bytes)
{
    return writeInstallationFile(QDir(directory).filePath(QStringLiteral("Dicos/%1/dico%2.txt").arg(set).arg(length)),
                                 bytes);
}

inline bool completeInstallation(const QString &directory)
{
    const QDir dir(directory);
    for (const char *folder : {"Definitions", "Aide", "Skins"})
        if (!dir.mkpath(QLatin1String(folder)))
            return false;
    for (const char *set : {"ODS", "TWL", "SOW"}) {
        for (int length = 2; length <= 15; ++length) {
            const QString list = dir.filePath(QStringLiteral("Dicos/%1/dico%2.txt").arg(QLatin1String(set)).arg(length));
            if (!QFile::exists(list) && !writeInstallationFile(list))
                return false;
        }
    }
    const QString skin = dir.filePath(QStringLiteral("Skins/Clouds.skn"));
    return QFile::exists(skin) || writeInstallationFile(skin);
}
