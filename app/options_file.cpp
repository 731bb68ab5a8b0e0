/*
 * Turns the display options into key:value lines and back, and loads or saves them in a given
 * directory. A file that cannot be read gives the default options, with no error reported, whereas
 * a failed save returns its reason.
 */
#include "options_file.h"

#include "whole_file.h"

#include <QDir>
#include <QList>

namespace lettrino {

namespace {
// Parser and writer share these keys; after a change to one, its line in existing files would be
// ignored.
constexpr const char *kBlanksKey = "JokersZero";
constexpr const char *kHooksKey = "Rallonges";
constexpr const char *kMarksKey = "Marques";

bool isMarkList(const QByteArray &name)
{
    return name == "ODS" || name == "SOW" || name == "TWL" || name == kMarkShippedList;
}

QString optionsPath(const QString &directory)
{
    return QDir(directory).filePath(QString::fromLatin1(kOptionsFileName));
}
} // namespace

DisplayOptions parseDisplayOptions(const QByteArray &content)
{
    // Starting from the defaults means an absent line keeps its default. Unknown keys are ignored,
    // and the last of several equal keys wins.
    DisplayOptions options;
    for (QByteArray line : content.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon);
        // Only an exact "1" switches an option on: "Rallonges: 1", with a blank, reads as off.
        const bool on = line.mid(colon + 1) == "1";
        if (key == kBlanksKey)
            options.blanksScoreZero = on;
        else if (key == kHooksKey)
            options.showHooks = on;
        else if (key == kMarksKey && isMarkList(line.mid(colon + 1)))
            options.markList = line.mid(colon + 1).toStdString();
    }
    return options;
}

QByteArray formatDisplayOptions(const DisplayOptions &options)
{
    QByteArray out;
    // Wrapping the key in QByteArray makes '+' join bytes; on a bare pointer, adding ':' would
    // move the pointer.
    out += QByteArray(kBlanksKey) + ':' + (options.blanksScoreZero ? '1' : '0') + "\r\n";
    out += QByteArray(kHooksKey) + ':' + (options.showHooks ? '1' : '0') + "\r\n";
    // No marks, no line: the file stays as it was before they existed.
    if (!options.markList.empty())
        out += QByteArray(kMarksKey) + ':' + QByteArray::fromStdString(options.markList) + "\r\n";
    return out;
}

DisplayOptions loadDisplayOptions(const QString &directory)
{
    // As short as the settings file: the same cap, regular files only.
    const FileRead read = readWholeFile(optionsPath(directory), kSettingsFileCap);
    return read.ok() ? parseDisplayOptions(read.bytes) : DisplayOptions{};
}

std::optional<QString> saveDisplayOptions(const QString &directory, const DisplayOptions &options)
{
    // A value returned by writeWholeFile means failure.
    if (const auto failure = writeWholeFile(optionsPath(directory), formatDisplayOptions(options)))
        return failure->reason;
    return std::nullopt;
}

} // namespace lettrino
