#include "program_folders.h"

#include "dictionary.h"
#include "online_dictionary.h"
#include "whole_file.h"
#include "word_list.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lettrino {

namespace {

QString folderPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

bool holdsWordLists(const QString &folder)
{
    return QFileInfo(folder + QStringLiteral("Dicos")).isDir();
}

QString programSubfolder(QStandardPaths::StandardLocation location)
{
    return folderPath(QStandardPaths::writableLocation(location) + QStringLiteral("/lettrino"));
}

QString setFolder(const QString &ownLists, std::string_view code)
{
    return ownLists + QStringLiteral("Dicos/") + QLatin1String(code.data(), static_cast<qsizetype>(code.size())) +
           QLatin1Char('/');
}

} // namespace

UserFolders standardUserFolders()
{
    // The generic locations: the application's own would be named after its
    // title ("Lettrino 5"), not after the program.
    return {programSubfolder(QStandardPaths::GenericConfigLocation),
            programSubfolder(QStandardPaths::GenericCacheLocation),
            programSubfolder(QStandardPaths::GenericDataLocation)};
}

ProgramFolders programFolders(const QString &executableDir, const QString &currentDir, const UserFolders &user)
{
    const QString own = folderPath(executableDir);
    if (holdsWordLists(own))
        return {own, own, own, QString(), false};
    const QString shared = folderPath(own + QLatin1String(kSharedDataFolder));
    if (holdsWordLists(shared))
        return {shared, folderPath(user.config), folderPath(user.cache), folderPath(user.data), true};
    return {folderPath(currentDir), own, own, QString(), false};
}

ProgramFolders programFolders(const QString &executableDir)
{
    return programFolders(executableDir, QDir::currentPath(), standardUserFolders());
}

bool prepareUserFolders(const ProgramFolders &folders)
{
    if (!folders.shared)
        return true;
    bool made = true;
    for (const QString &folder : {folders.writable, folders.pages})
        made = QDir().mkpath(folder + QStringLiteral("Definitions")) && made;
    for (const std::string_view language : {kFrancais, kAnglais}) {
        const QString name = addressFileName(language);
        const QString copy = folders.writable + name;
        if (QFileInfo::exists(copy))
            continue;
        const FileRead original = readWholeFile(folders.data + name, kAddressFileCap);
        // Without the installation's file, start-up writes the built-in
        // address as in any installation.
        if (original.ok())
            writeWholeFile(copy, original.bytes);
    }
    return made;
}

std::vector<OwnSet> ownWordListSets(const QString &ownLists)
{
    std::vector<OwnSet> sets;
    if (ownLists.isEmpty())
        return sets;
    for (const WordListSet &set : kWordListSets) {
        const QString folder = setFolder(ownLists, set.code);
        bool complete = true;
        for (int length = kMinWordLength; length <= kMaxWordLength && complete; ++length)
            complete = QFileInfo(folder + QStringLiteral("dico%1.txt").arg(length)).isFile();
        if (complete)
            sets.push_back({std::string(set.code), folder});
    }
    return sets;
}

void useOwnWordLists(const ProgramFolders &folders)
{
    for (const WordListSet &set : kWordListSets)
        setWordListFolder(set.code, {});
    for (const OwnSet &set : ownWordListSets(folders.ownLists))
        setWordListFolder(set.code, QFile::encodeName(set.folder).toStdString());
}

} // namespace lettrino
