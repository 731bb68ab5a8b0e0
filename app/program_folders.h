#pragma once

// Where the program finds its installation and where it writes its files.
//
// Two kinds of installation, told apart by where the data lies, never by
// whether a folder can be written (root can write anywhere):
// - a portable one: "Dicos" beside the executable (the dist/ folder). The
//   program reads and writes everything in its own folder; a player's own
//   word lists lie apart from the shipped ones, in "MesListes/Dicos/<SET>/",
//   and take their place set by set.
// - a shared one: the data in "../share/lettrino" relative to the
//   executable (a system package). It is read-only for its users; what the
//   program writes goes to each user's own folders, and a player's own word
//   lists there take the place of the installation's, set by set.
// When neither holds the data, the program reads from the current directory
// and writes beside its executable (a build tree started from a data
// folder); the installation check then says what is missing.

#include "word_list.h"

#include <QString>

#include <string>
#include <vector>

namespace lettrino {

// A user's own folders for one program, each with a trailing '/'.
struct UserFolders {
    QString config; // the settings file and address files
    QString cache;  // generated pages
    QString data;   // the player's own word lists
};

// Every folder with a trailing '/'.
struct ProgramFolders {
    QString data;     // word lists, skins, help pages, default address files
    QString writable; // the settings file and "Definitions/" with the address files
    QString pages;    // "Definitions/" with the generated pages
    QString ownLists; // holds "Dicos/<SET>/" of the player's own sets; empty when neither layout holds
    bool shared = false;
};

inline constexpr const char *kSharedDataFolder = "../share/lettrino";

// The folder of a portable installation that holds the player's own sets,
// beside the shipped "Dicos/": a player's import never writes over these.
inline constexpr const char *kPlayerListsFolder = "MesListes";

// "~/.config/lettrino/", "~/.cache/lettrino/" and "~/.local/share/lettrino/",
// or wherever the XDG variables move them.
UserFolders standardUserFolders();

// The folders of a program whose executable lies in `executableDir`,
// started from `currentDir`.
ProgramFolders programFolders(const QString &executableDir, const QString &currentDir, const UserFolders &user);

// The same for the running program, its current directory and user.
ProgramFolders programFolders(const QString &executableDir);

// A shared installation's first start for a user: makes the user's folders
// and copies the installation's address files into them, never over one
// already there. False when a folder cannot be made (the write test then
// tells the player). Does nothing for a portable installation.
bool prepareUserFolders(const ProgramFolders &folders);

// Why a set of the player's own cannot be read.
enum class OwnSetProblem {
    None,
    ListMissing,    // a list is not there, or is no file
    ListUnreadable, // no rights, a read error
    ListTooLarge,   // past the size a list is read up to
    NoWord,         // not one line of any list is a word of A to Z (random bytes, another encoding)
};

// Each set with a folder in the player's own folder: its code, folder
// ("<ownLists>Dicos/<SET>/") and whether all 14 lists can be read, and if
// not, why and which list. None without such a folder.
struct OwnSet {
    std::string code;
    QString folder;
    OwnSetProblem problem = OwnSetProblem::None;
    QString list; // the list the problem is with ("dico7.txt"), if one
};
std::vector<OwnSet> ownWordListSets(const QString &ownLists);

// The lists a program reads: the installation's, in `folders.data`, and each
// set of `sets` that can be read (OwnSetProblem::None) from the player's own
// folder instead.
WordListSource wordListSource(const ProgramFolders &folders, const std::vector<OwnSet> &sets = {});

// The player's own sets, told apart: those read in place of the
// installation's, and those left aside for this run (never touched), for
// which the installation answers.
struct OwnWordLists {
    std::vector<OwnSet> used;
    std::vector<OwnSet> ignored;
};
OwnWordLists useOwnWordLists(const ProgramFolders &folders);

// Removes a set of the player's (its folder, or the link in its place,
// never what a link points to); false when something stays.
bool removeOwnSet(const QString &folder);

// Whether `dir` holds an installation's shipped sets: a set under "Dicos/"
// whose stamp is missing or names no hand import.
bool holdsShippedSets(const QString &dir);

// Where a player's import into `dir` goes: the player's folder beside the
// shipped sets when `dir` holds some ("<dir>MesListes/"), else `dir` itself.
// With a trailing '/'.
QString playerImportFolder(const QString &dir);

} // namespace lettrino
