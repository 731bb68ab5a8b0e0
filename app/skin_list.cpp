/*
 * Lists the skins of a folder as sorted names, finds a saved name among them, and builds the path
 * that leads from a name back to its file.
 */
#include "skin_list.h"

#include "settings_file.h"

#include <QDir>

#include <algorithm>

namespace lettrino {

QStringList listSkinNames(const QString &skinsDir, const std::function<void()> &beforeEach)
{
    const QString extension = QString::fromLatin1(kSkinExtension);
    const QDir dir(skinsDir);
    const QStringList entries =
        dir.entryList({QLatin1Char('*') + extension},
                      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive,
                      QDir::Unsorted);
    QStringList names;
    names.reserve(entries.size());
    for (const QString &entry : entries) {
        // An empty std::function tests false, and calling it would throw.
        if (beforeEach)
            beforeEach();
        // A bare ".skn" would make an entry with no name, which nothing
        // could select or load.
        if (entry.size() > extension.size())
            names.append(entry.chopped(extension.size()));
    }
    // Names equal but for case are ordered by a second, exact comparison, so "Clouds" comes before
    // "clouds" whatever order the folder gave them in.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return names;
}

int savedSkinIndex(const QStringList &names, const QString &savedName)
{
    const QString wanted = savedName.isEmpty() ? QString::fromLatin1(kDefaultSkin) : savedName;
    // indexOf compares case for case and gives -1 when the name is absent, the default skin
    // included.
    return static_cast<int>(names.indexOf(wanted));
}

QString skinsFolder(const QString &dataFolder)
{
    return dataFolder + QLatin1String(kSkinsFolder);
}

QString skinFilePath(const QString &skinsDir, const QString &name)
{
    return skinsDir + QLatin1Char('/') + name + QString::fromLatin1(kSkinExtension);
}

} // namespace lettrino
