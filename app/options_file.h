#pragma once

// "Options.ini", beside the settings file: the display options of the
// results that the settings file's six lines have no room for. Lines of
// key, colon and 0 or 1 (the marks' list: its name); a missing or unreadable file, a missing line or
// any other value gives the option off.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace lettrino {

struct DisplayOptions {
    bool blanksScoreZero = false; // scores with the blanks' letters at 0
    bool showHooks = false;       // front and back hook columns
    // The list whose missing words are marked: "" for none, a set's code
    // ("ODS", "SOW", "TWL"), or kMarkShippedList.
    std::string markList = {};

    bool operator==(const DisplayOptions &) const = default;
};

// The shipped list of the set in force, as markList names it.
inline constexpr const char *kMarkShippedList = "fournie";

inline constexpr const char *kOptionsFileName = "Options.ini";

DisplayOptions parseDisplayOptions(const QByteArray &content);
QByteArray formatDisplayOptions(const DisplayOptions &options); // CR LF after each line

DisplayOptions loadDisplayOptions(const QString &directory);
// Written whole, as the settings file is; the reason on failure.
std::optional<QString> saveDisplayOptions(const QString &directory, const DisplayOptions &options);

} // namespace lettrino
