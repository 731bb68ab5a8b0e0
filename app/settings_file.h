#pragma once

// The settings file "Lettrino.ini": six lines of key, colon and value, kept
// from one run to the next.

#include "program_folders.h"
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <string>

namespace lettrino {

struct Settings {
    QString layout;          // "Standard", "Compacte" or "Verticale"
    int left = 0;
    int top = 0;
    QString skin;
    std::string language;    // "francais" or "anglais"
    std::string dictionary;  // "ODS", "SOW" or "TWL"

    bool operator==(const Settings &) const = default;
};

inline constexpr const char *kSettingsFileName = "Lettrino.ini";
inline constexpr const char *kDefaultSkin = "Clouds";
// Left beside the settings file by a close that could not write it, and
// taken away by the next start, which tells the player.
inline constexpr const char *kSettingsUnsavedMarkName = "Lettrino.ini.unsaved";

// The defaults: Standard, centred on the primary screen, Clouds, French, ODS.
Settings defaultSettings(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// The six values of a file's content, or nothing when any check fails. A
// key may stand anywhere in its line; the value is everything after the
// line's first colon, untrimmed; lines after the sixth are ignored.
std::optional<Settings> parseSettings(const QByteArray &content, int screenWidth, int screenHeight);

// Six lines, CR LF after each, 8-bit.
QByteArray formatSettings(const Settings &settings);

// What a close writes: the window's outer top-left corner brought where the
// whole window (`window`, its outer size) lies in the work area of its
// screen (see cornerOnWorkArea), and the default skin for an empty one.
Settings settingsForSaving(Settings live, const QRect &workArea, QSize window);

struct LoadedSettings {
    Settings settings;
    bool firstRun = false;
    // The last close could not write the file (the settings read are older).
    bool lastCloseUnsaved = false;
    // The player's own word-list sets that start-up took in place of the
    // installation's, and those it left aside for this run.
    std::vector<OwnSet> ownSets;
    std::vector<OwnSet> ignoredOwnSets;
};

// Reads the file in `directory`. A missing, unreadable, invalid or oversized
// file (or a pipe or device in its place) gives the defaults with firstRun
// set, and the default file is written (a failure to write it is not
// reported here: start-up's write test does that).
LoadedSettings loadSettings(const QString &directory, int screenWidth, int screenHeight, int windowWidth,
                            int windowHeight);

// Writes the file in `directory` through a file written aside and renamed
// over the old one, so that a failed write (a full disk too) leaves the
// previous file whole. Nothing when saved, else the system's reason.
std::optional<QString> saveSettings(const QString &directory, const Settings &settings);

// The save of a close: on failure returns the reason and leaves the mark
// that the next start reports (LoadedSettings::lastCloseUnsaved).
std::optional<QString> saveSettingsAtClose(const QString &directory, const Settings &settings);

} // namespace lettrino
