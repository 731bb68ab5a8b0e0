/*
 * Chooses the folders a run reads from and writes to, then settles which word lists it uses.
 * programFolders tests for "Dicos" in a fixed order, and the folders it returns are the input of
 * prepareUserFolders and useOwnWordLists. The player's sets are checked on the disk by
 * ownWordListSets, split by useOwnWordLists into used and ignored, and passed to wordListSource,
 * which redirects the good ones. Paths are joined by plain concatenation, so the trailing '/' that
 * folderPath adds is needed throughout.
 */
#include "program_folders.h"

#include "dictionary.h"
#include "list_stamp.h"
#include "online_dictionary.h"
#include "whole_file.h"
#include "word_list.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace lettrino {

namespace {

// Relative paths are resolved against the current directory. cleanPath strips a trailing '/'
// except from the root, hence the test: "/a/bin/../share" becomes "/a/share/", while "/" stays "/"
// and does not become "//".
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

// The view's size is passed along because a string_view need not end in a null character. "/a/"
// and "ODS" give "/a/Dicos/ODS/".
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
    // The portable layout is tested first, so it wins when both layouts hold a "Dicos" folder.
    if (holdsWordLists(own))
        return {own, own, own, own + QLatin1String(kPlayerListsFolder) + QLatin1Char('/'), false};
    const QString shared = folderPath(own + QLatin1String(kSharedDataFolder));
    if (holdsWordLists(shared))
        return {shared, folderPath(user.config), folderPath(user.cache), folderPath(user.data), true};
    // The empty ownLists makes ownWordListSets return no sets, so the player's own lists play no
    // part in this layout.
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
    // mkpath stands on the left of && so that the second folder is still attempted after the first
    // one failed.
    for (const QString &folder : {folders.writable, folders.pages})
        made = QDir().mkpath(folder + QStringLiteral("Definitions")) && made;
    for (const std::string_view language : {kFrancais, kAnglais}) {
        const QString copy = addressFilePath(folders.writable, language);
        // A copy already there may hold the player's changes, so it is kept as it is.
        if (QFileInfo::exists(copy))
            continue;
        const FileRead original = readWholeFile(addressFilePath(folders.data, language), kAddressFileCap);
        // Without the installation's file, start-up writes the built-in
        // address as in any installation.
        if (original.ok())
            writeWholeFile(copy, original.bytes);
    }
    return made;
}

namespace {

// Whether a list holds at least one line that is a word of `length`
// letters A to Z (with or without its CR).
bool holdsAWord(const QByteArray &list, int length)
{
    const auto n = static_cast<qsizetype>(length);
    for (qsizetype at = 0; at < list.size();) {
        qsizetype end = list.indexOf('\n', at);
        // The last line may lack its line feed; it then runs to the end of the content.
        if (end < 0)
            end = list.size();
        QByteArrayView line(list.constData() + at, end - at);
        // With length 4, "CHAT\r\n" gives a line of five bytes, which fits only once its CR is
        // gone.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() == n && std::all_of(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            return true;
        at = end + 1;
    }
    return false;
}

// Reads the lists from the shortest length up and stops at the first that fails, so the set names
// one list even when several are bad. NoWord is given only after every list was read, and names no
// list.
OwnSet checkOwnSet(std::string_view code, const QString &folder)
{
    OwnSet set{std::string(code), folder, OwnSetProblem::None, QString()};
    bool anyWord = false;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
        const QString name = QStringLiteral("dico%1.txt").arg(length);
        const FileRead read = readWholeFile(folder + name, static_cast<qint64>(kMaxWordListBytes));
        if (!read.ok()) {
            set.list = name;
            set.problem = read.failure == ReadFailure::TooLarge ? OwnSetProblem::ListTooLarge
                : read.failure == ReadFailure::Unreadable       ? OwnSetProblem::ListUnreadable
                                                                : OwnSetProblem::ListMissing;
            return set;
        }
        // A real set has a word in its first list: the rest is read only for
        // what it would be refused for.
        anyWord = anyWord || holdsAWord(read.bytes, length);
    }
    if (!anyWord)
        set.problem = OwnSetProblem::NoWord;
    return set;
}

} // namespace

std::vector<OwnSet> ownWordListSets(const QString &ownLists)
{
    std::vector<OwnSet> sets;
    if (ownLists.isEmpty())
        return sets;
    for (const WordListSet &set : kWordListSets) {
        const QString folder = setFolder(ownLists, set.code);
        // A set without a folder is left out altogether; one whose folder is empty is reported
        // with ListMissing.
        if (QFileInfo(folder).isDir())
            sets.push_back(checkOwnSet(set.code, folder));
    }
    return sets;
}

WordListSource wordListSource(const ProgramFolders &folders, const std::vector<OwnSet> &sets)
{
    WordListSource source(QFile::encodeName(folders.data).toStdString());
    // Sets with a problem are passed over, so their codes keep the installation's folder given to
    // the constructor.
    for (const OwnSet &set : sets)
        if (set.problem == OwnSetProblem::None)
            source.setSetFolder(set.code, QFile::encodeName(set.folder).toStdString());
    return source;
}

bool removeOwnSet(const QString &folder)
{
    // The trailing '/' has to go: with it the path would lead through a link to its target, and
    // the link itself would not be seen.
    const QString path = QDir::cleanPath(folder);
    const QFileInfo place(path);
    // Tested before exists(), which follows links and would report a dangling one as absent,
    // leaving it in place.
    if (place.isSymLink())
        return QFile::remove(path);
    // removeRecursively unlinks the links inside without following them.
    return !place.exists() || QDir(path).removeRecursively();
}

bool holdsShippedSets(const QString &dir)
{
    const QString root = folderPath(dir);
    for (const WordListSet &set : kWordListSets) {
        const QString folder = setFolder(root, set.code);
        // A link or a file in a set's place is the player's doing, never a
        // shipped set (the import refuses to write through it).
        const QFileInfo place(folder.chopped(1));
        if (place.isSymLink() || !place.isDir())
            continue;
        const std::optional<ListStamp> stamp = readListStamp(folder);
        // One set with no readable stamp, or with a stamp of another kind than a hand import, is
        // enough to count the folder as shipped.
        if (!stamp || !stamp->handImport())
            return true;
    }
    return false;
}

QString playerImportFolder(const QString &dir)
{
    const QString root = folderPath(dir);
    return holdsShippedSets(root) ? root + QLatin1String(kPlayerListsFolder) + QLatin1Char('/') : root;
}

OwnWordLists useOwnWordLists(const ProgramFolders &folders)
{
    OwnWordLists lists;
    // The sets are moved out of the temporary vector, and both groups keep the order of
    // kWordListSets.
    for (OwnSet &set : ownWordListSets(folders.ownLists))
        (set.problem == OwnSetProblem::None ? lists.used : lists.ignored).push_back(std::move(set));
    return lists;
}

} // namespace lettrino
