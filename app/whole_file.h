#pragma once

// Small files read and written whole, safely: a read opens regular files
// only and never takes more than its cap, so that a pipe or a device where
// a file belongs neither blocks the program nor fills its memory; a write
// replaces the old file only once the new one is complete on disk, so that
// a full disk leaves the old file whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace lettrino {

// The caps of the files the program reads.
inline constexpr qint64 kWordSourceCap = 64 * 1024 * 1024;
inline constexpr qint64 kSkinFileCap = 1024 * 1024;
inline constexpr qint64 kAddressFileCap = 4 * 1024;
inline constexpr qint64 kSettingsFileCap = 64 * 1024;

enum class ReadFailure {
    None,
    Missing,    // no such file
    NotRegular, // a folder, a pipe, a device
    Unreadable, // no rights, or a read error
    TooLarge,   // more than the cap
};

struct FileRead {
    QByteArray bytes;
    ReadFailure failure = ReadFailure::None;
    QString reason; // one line for the user, empty when the read succeeded

    bool ok() const { return failure == ReadFailure::None; }
};

// Reads the regular file at `path` whole, when it holds at most `cap`
// bytes. The file is opened without blocking and checked on the open
// handle, so that a pipe put in its place between a check and the open
// cannot stop the program. Qt resources (":/...") are read as well.
// With OverCap::KeepHead a longer file gives its first `cap` bytes rather
// than a failure (a page is shown in part, as one fetched from afar is).
enum class OverCap { Refuse, KeepHead };
FileRead readWholeFile(const QString &path, qint64 cap, OverCap overCap = OverCap::Refuse);

// Reads standard input up to its end, when it holds at most `cap` bytes.
FileRead readStandardInput(qint64 cap);

struct WriteFailure {
    // Whether the new file could be started at all: false when the folder
    // refuses it, true when writing or completing it failed.
    bool created = false;
    QString reason; // the system's
};

// Writes `bytes` to `path`: into a new file beside it, flushed and synced,
// then renamed over the old one. Any failure, a full disk included, leaves
// the old file (if any) as it was and is returned.
std::optional<WriteFailure> writeWholeFile(const QString &path, QByteArrayView bytes);

} // namespace lettrino
