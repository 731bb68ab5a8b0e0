#pragma once

// What start-up checks before it lets the window run: the installation
// items (in the installation's data folder), the right to write files
// under the program's own directory, and the online dictionary's address
// file of the start language.

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace lettrino {

struct InstallationItem {
    QString path; // relative, "/"-separated
    bool directory = false;
};

// The 46 items in the order they are checked: "Definitions", "Aide",
// "Skins", the 14 lists of ODS, then TWL, then SOW (lengths 2 to 15), and
// the default skin "Skins/Clouds.skn".
const std::vector<InstallationItem> &installationItems();

// The first item missing under `directory` (an item of the wrong kind counts
// as missing), or nothing when the installation is complete.
std::optional<InstallationItem> firstMissingItem(const QString &directory);

inline constexpr const char *kWriteTestFileName = "Lettrino_test.ini";

// Creates "Lettrino_test.ini" in `appDirectory` (truncating any file of
// that name), closes it and deletes it. False when it cannot be created.
bool writeTest(const QString &appDirectory);

enum class AddressFileResult {
    Present,    // left as it was
    Created,    // written with the built-in address
    Failed,     // missing and could not be written
    NoLanguage, // neither "francais" nor "anglais": nothing to do
};

// Creates the address file of `language` holding its built-in address (one
// line, CR LF) when it does not exist; the other language's file is never
// touched. The folder "Definitions" is made when missing.
AddressFileResult ensureAddressFile(const QString &appDirectory, std::string_view language);

enum class StartupCheck { Passed, InstallationFailed, WriteFailed };

// The installation check against `currentDirectory`, then the write test
// under `appDirectory`; the first failure wins.
StartupCheck checkStartup(const QString &currentDirectory, const QString &appDirectory);

struct StartupMessage {
    QString title;
    QString text;
};

// The message of a failed check in `language`; nothing for a passed check
// or for a language that selects no text.
std::optional<StartupMessage> startupMessage(StartupCheck check, std::string_view language);

} // namespace lettrino
