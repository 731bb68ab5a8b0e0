/*
 * Writes and parses the stamp that tells where a set of word lists came from, and reports which
 * lists answer for each set. listInForce finds the folder in use and attaches its stamp through
 * readListStamp. setWordCount takes such a stamp and reads the lists themselves only when it holds
 * no count. listStampText and parseListStamp must agree on the two positional lines and on the
 * keys after them.
 */
#include "list_stamp.h"

#include "dictionary.h"
#include "whole_file.h"
#include "word_list.h"

#include <QFile>
#include <QList>

namespace lettrino {

namespace {

// A stamp is a few short lines; anything larger is not one.
constexpr qint64 kStampCap = 64 * 1024;

} // namespace

QByteArray listStampText(const ListStamp &stamp)
{
    // Both lines are written even when empty, because the parser finds the rules by position.
    QByteArray text = stamp.source.toUtf8() + '\n' + stamp.rules.toUtf8() + '\n';
    if (!stamp.fileName.isEmpty())
        text += "file " + stamp.fileName.toUtf8() + '\n';
    if (!stamp.date.isEmpty())
        text += "date " + stamp.date.toUtf8() + '\n';
    // The test is for presence, not value: a count of zero is still written.
    if (stamp.words)
        text += "words " + QByteArray::number(static_cast<qulonglong>(*stamp.words)) + '\n';
    return text;
}

std::optional<ListStamp> parseListStamp(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // An empty text splits into one empty line, so it is refused here too.
    if (lines.isEmpty() || lines.front().trimmed().isEmpty())
        return std::nullopt;
    ListStamp stamp;
    stamp.source = QString::fromUtf8(lines[0]).trimmed();
    if (lines.size() > 1)
        stamp.rules = QString::fromUtf8(lines[1]).trimmed();
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype blank = line.indexOf(' ');
        // Skips lines without a blank and lines that start with one, since neither has a key.
        if (blank <= 0)
            continue;
        const QByteArray key = line.left(blank);
        const QByteArray value = line.mid(blank + 1).trimmed();
        if (key == "file")
            stamp.fileName = QString::fromUtf8(value);
        else if (key == "date")
            stamp.date = QString::fromUtf8(value);
        else if (key == "words") {
            bool ok = false;
            const qulonglong words = value.toULongLong(&ok);
            // A value that is not a number leaves the count unset, so setWordCount goes on to the
            // lists.
            if (ok)
                stamp.words = static_cast<std::size_t>(words);
        }
    }
    return stamp;
}

std::optional<ListStamp> readListStamp(const QString &setFolder)
{
    const FileRead read = readWholeFile(setFolder + QStringLiteral(".source"), kStampCap);
    if (!read.ok())
        return std::nullopt;
    return parseListStamp(read.bytes);
}

std::optional<std::size_t> setWordCount(const QString &setFolder, const std::optional<ListStamp> &stamp)
{
    if (stamp && stamp->words)
        return stamp->words;
    std::size_t words = 0;
    bool any = false;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
        const FileRead read =
            readWholeFile(setFolder + QStringLiteral("dico%1.txt").arg(length), static_cast<qint64>(kMaxWordListBytes));
        // A list that cannot be read is passed over, so the total may cover only some lengths.
        if (!read.ok())
            continue;
        any = true;
        // The final line feed leaves an empty piece after it, and a blank CR LF line leaves "\r";
        // neither is a word.
        for (const QByteArray &line : read.bytes.split('\n'))
            if (!line.isEmpty() && line != "\r")
                ++words;
    }
    return any ? std::optional<std::size_t>(words) : std::nullopt;
}

ListInForce listInForce(const WordListSource &lists, std::string_view code)
{
    const std::filesystem::path first = lists.path(code, kMinWordLength);
    ListInForce list;
    list.code = std::string(code);
    // The paths are compared as spelt, without looking at the disk.
    list.own = first != lists.dataFolder() / shippedWordListPath(code, kMinWordLength);
    list.stamp = readListStamp(QFile::decodeName(first.parent_path().string().c_str()) + QLatin1Char('/'));
    return list;
}

std::vector<ListInForce> listsInForce(const WordListSource &lists)
{
    std::vector<ListInForce> all;
    for (const WordListSet &set : kWordListSets)
        all.push_back(listInForce(lists, set.code));
    return all;
}

QString packageDisplayName(const QString &source)
{
    // npm: name@version; Debian: name=[epoch:]upstream[-revision].
    const qsizetype at = source.indexOf(QLatin1Char('@'), 1);
    const qsizetype equals = source.indexOf(QLatin1Char('='));
    if (at > 0)
        return source.left(at) + QLatin1Char(' ') + source.mid(at + 1);
    if (equals <= 0)
        return source;
    QString name = source.left(equals);
    QString version = source.mid(equals + 1);
    if (const qsizetype colon = version.indexOf(QLatin1Char(':')); colon >= 0)
        version = version.mid(colon + 1);
    // Only the last dash starts the revision: "2.0-rc1-3" becomes "2.0-rc1".
    if (const qsizetype dash = version.lastIndexOf(QLatin1Char('-')); dash > 0)
        version.truncate(dash);
    if (name.startsWith(QLatin1String("hunspell-")))
        name = QStringLiteral("Hunspell");
    return version.isEmpty() ? name : name + QLatin1Char(' ') + version;
}

} // namespace lettrino
