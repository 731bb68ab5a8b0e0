/*
 * Reads, checks and writes the six-line settings file, falling back to defaults as a whole, never
 * value by value. loadSettings passes the file's bytes to parseSettings, and on any refusal builds
 * defaultSettings and saves them. On the way out, settingsForSaving adjusts the live values before
 * saveSettingsAtClose writes them through formatSettings. A mark file links one run to the next: a
 * failed close leaves it, and the next loadSettings removes and reports it.
 */
#include "settings_file.h"

#include "dictionary.h"
#include "whole_file.h"
#include "work_area.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <array>

namespace lettrino {

namespace {

// A whole number in decimal, with a minus sign when negative.
std::optional<int> wholeNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The limit of 128 keeps out digits of other scripts, which isDigit accepts. Spaces and a
        // plus sign, which toInt would take, are refused here too.
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == QLatin1Char('-')))
            return std::nullopt;
    }
    bool ok = false;
    // A lone "-" passes the loop and is refused here, as is a number too large for an int.
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

Settings defaultSettings(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
{
    Settings s;
    s.layout = QStringLiteral("Standard");
    s.left = (screenWidth - windowWidth) / 2;
    s.top = (screenHeight - windowHeight) / 2;
    s.skin = QString::fromLatin1(kDefaultSkin);
    s.language = std::string(kFrancais);
    s.dictionary = std::string(kOds);
    return s;
}

std::optional<Settings> parseSettings(const QByteArray &content, int screenWidth, int screenHeight)
{
    std::array<QString, 6> lines;
    const QList<QByteArray> raw = content.split('\n');
    // Lines missing from a short file stay empty, so the key check below refuses them.
    for (int i = 0; i < 6 && i < raw.size(); ++i) {
        QByteArray line = raw[i];
        if (line.endsWith('\r'))
            line.chop(1);
        lines[i] = QString::fromLatin1(line);
    }

    static const std::array<const char *, 6> keys = {"Apparence:", "Left:", "Top:", "Skin:", "Langue:", "Dicoref:"};
    std::array<QString, 6> values;
    for (int i = 0; i < 6; ++i) {
        if (!lines[i].contains(QLatin1String(keys[i])))
            return std::nullopt;
        // "Left:120" has its colon at 4, so the value starts at 5 and is "120". A further colon
        // stays in the value.
        values[i] = lines[i].mid(lines[i].indexOf(QLatin1Char(':')) + 1);
    }
    Settings s;
    s.layout = values[0];
    if (s.layout != QLatin1String("Standard") && s.layout != QLatin1String("Compacte") &&
        s.layout != QLatin1String("Verticale"))
        return std::nullopt;
    const auto left = wholeNumber(values[1]);
    // Both ends are allowed: on a screen 1920 wide, 0 and 1920 pass, while -1 and 1921 refuse the
    // whole file.
    if (!left || *left < 0 || *left > screenWidth)
        return std::nullopt;
    const auto top = wholeNumber(values[2]);
    if (!top || *top < 0 || *top > screenHeight)
        return std::nullopt;
    s.left = *left;
    s.top = *top;
    s.skin = values[3];
    if (s.skin.size() < 4)
        return std::nullopt;
    s.language = values[4].toStdString();
    if (!isUiLanguage(s.language))
        return std::nullopt;
    s.dictionary = values[5].toStdString();
    if (!isDictionaryCode(s.dictionary))
        return std::nullopt;
    return s;
}

// The order of the lines must match the keys in parseSettings, which looks for each key on its own
// line only.
QByteArray formatSettings(const Settings &s)
{
    QByteArray out;
    out += "Apparence:" + s.layout.toLatin1() + "\r\n";
    out += "Left:" + QByteArray::number(s.left) + "\r\n";
    out += "Top:" + QByteArray::number(s.top) + "\r\n";
    out += "Skin:" + s.skin.toLatin1() + "\r\n";
    out += "Langue:" + QByteArray::fromStdString(s.language) + "\r\n";
    out += "Dicoref:" + QByteArray::fromStdString(s.dictionary) + "\r\n";
    return out;
}

Settings settingsForSaving(Settings live, const QRect &workArea, QSize window)
{
    const QPoint corner = cornerOnWorkArea(QRect(QPoint(live.left, live.top), window), workArea);
    live.left = corner.x();
    live.top = corner.y();
    // parseSettings refuses a skin name under four characters, so an empty one would cost the
    // player all the other settings at the next start.
    if (live.skin.isEmpty())
        live.skin = QString::fromLatin1(kDefaultSkin);
    return live;
}

namespace {

QString settingsPath(const QString &directory)
{
    return QDir(directory).filePath(QString::fromLatin1(kSettingsFileName));
}

QString unsavedMarkPath(const QString &directory)
{
    return QDir(directory).filePath(QString::fromLatin1(kSettingsUnsavedMarkName));
}

} // namespace

LoadedSettings loadSettings(const QString &directory, int screenWidth, int screenHeight, int windowWidth,
                            int windowHeight)
{
    // remove succeeds only when there was a mark to take away, so its result is also the test, and
    // the failure is reported once.
    const bool lastCloseUnsaved = QFile::remove(unsavedMarkPath(directory));
    // Six lines are short: a larger file, or anything but a regular file,
    // is no settings file.
    const FileRead read = readWholeFile(settingsPath(directory), kSettingsFileCap);
    if (read.ok()) {
        if (const auto settings = parseSettings(read.bytes, screenWidth, screenHeight))
            return {*settings, false, lastCloseUnsaved, {}, {}};
    }
    LoadedSettings loaded{defaultSettings(screenWidth, screenHeight, windowWidth, windowHeight), true,
                          lastCloseUnsaved, {}, {}};
    // This also replaces an existing file that was refused, so its old values are gone after this
    // start.
    saveSettings(directory, loaded.settings);
    return loaded;
}

std::optional<QString> saveSettings(const QString &directory, const Settings &settings)
{
    if (const auto failure = writeWholeFile(settingsPath(directory), formatSettings(settings)))
        return failure->reason;
    return std::nullopt;
}

std::optional<QString> saveSettingsAtClose(const QString &directory, const Settings &settings)
{
    const auto reason = saveSettings(directory, settings);
    if (!reason) {
        // A mark left by an earlier failed close would otherwise make the next start report a save
        // that has since succeeded.
        QFile::remove(unsavedMarkPath(directory));
        return std::nullopt;
    }
    // An empty file takes no room on the disk, so the mark can be left even
    // when the disk is full.
    QFile mark(unsavedMarkPath(directory));
    // Opening for writing is enough to create the file; nothing is written into it.
    if (mark.open(QIODevice::WriteOnly))
        mark.close();
    return reason;
}

} // namespace lettrino
