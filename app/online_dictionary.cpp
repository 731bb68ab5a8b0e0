/*
 * Works out the address where a word's definition is looked up. dictionaryAddress takes the first
 * line of the language's address file through readAddressFile, and uses the built-in address when
 * that line names no accepted scheme. lookupAddress splits an address and puts the encoded word in
 * the gap. addressIsBuiltIn and addressIsShipped recognise the program's own addresses. An unknown
 * language travels through these functions as a null string, so null must stay distinct from
 * empty.
 */
#include "online_dictionary.h"

#include "dictionary.h"
#include "ui_texts.h"
#include "whole_file.h"

#include <QRegularExpression>
#include <QUrl>

namespace lettrino {

QString builtInDictionaryAddress(std::string_view language)
{
    return texts::pick(language,
                       QStringLiteral("http://www.mediadico.com/traduction/dictionnaire.asp/definition//2007"),
                       QStringLiteral("http://dictionary.reference.com/browse/"));
}

AddressParts splitDictionaryAddress(std::string_view language, const QString &address)
{
    if (language != kFrancais)
        return {address, QString()};
    const QString marker = QStringLiteral("definition/");
    const qsizetype found = address.indexOf(marker);
    // The built-in French address is cut between its two slashes, so "chat" gives
    // "definition/chat/2007". Without the marker, an address of ten characters or fewer goes whole
    // into the head and the word ends up last.
    const qsizetype cut = found < 0 ? 10 : found + marker.size();
    return {address.left(cut), address.mid(cut)};
}

QString lookupAddress(std::string_view language, const QString &address, const QString &word)
{
    const AddressParts parts = splitDictionaryAddress(language, address);
    // The encoding works on UTF-8 and its result is plain ASCII, so fromLatin1 loses nothing:
    // "été" becomes "%C3%A9t%C3%A9" and '/' becomes "%2F".
    return parts.head + QString::fromLatin1(QUrl::toPercentEncoding(word)) + parts.tail;
}

bool addressIsBuiltIn(std::string_view language, const QString &address)
{
    QString builtIn = builtInDictionaryAddress(language);
    // Every string contains the empty one, so without this return any address would pass for an
    // unknown language.
    if (builtIn.isNull())
        return false;
    if (language == kFrancais)
        builtIn.chop(4); // the year may differ
    return address.contains(builtIn);
}

QString addressFileName(std::string_view language)
{
    return texts::pick(language, QStringLiteral("Definitions/dico_fr.ini"),
                       QStringLiteral("Definitions/dico_en.ini"));
}

QString addressFilePath(const QString &folder, std::string_view language)
{
    const QString name = addressFileName(language);
    // A null name is returned before any joining, since callers detect an unknown language by
    // isNull.
    if (name.isNull() || folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString addressFromFileLine(const QString &line)
{
    const QString address = line.trimmed();
    // A DICT server's address is checked where it is used: the lookup tells
    // a malformed one on the definition page.
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("dict://"), Qt::CaseInsensitive))
        return address;
    return QString();
}

QByteArray firstLine(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    return end < 0 ? bytes : bytes.left(end);
}

AddressFileRead readAddressFile(std::string_view language, const QString &appDirectory)
{
    AddressFileRead file;
    file.path = addressFilePath(appDirectory, language);
    if (file.path.isNull())
        return file;
    const FileRead content = readWholeFile(file.path, kAddressFileCap);
    file.read = content.ok();
    // Trimming also removes the CR of a CR LF ending, which firstLine leaves in place.
    if (file.read)
        file.line = QString::fromUtf8(firstLine(content.bytes)).trimmed();
    else
        file.reason = content.reason;
    return file;
}

QString dictionaryAddress(std::string_view language, const QString &appDirectory)
{
    const AddressFileRead file = readAddressFile(language, appDirectory);
    if (file.path.isNull())
        return QString();
    const QString fromFile = file.read ? addressFromFileLine(file.line) : QString();
    return fromFile.isNull() ? builtInDictionaryAddress(language) : fromFile;
}

bool addressIsShipped(std::string_view language, const QString &address)
{
    if (addressIsBuiltIn(language, address))
        return true;
    // The source build's own server answers "english" (GCIDE and WordNet
    // together); the system's dictd of the package has no such database and
    // is asked for "gcide".
    const QString names = texts::pick(language, QStringLiteral("littre"), QStringLiteral("english gcide"));
    if (names.isNull())
        return false;
    const QStringList databases = names.split(u' ');
    // Scheme and host match in any case, but WORD must be in capitals. Group 3 is the port and
    // group 4 the database, which is compared exactly below.
    static const QRegularExpression shipped(
        QStringLiteral("^dict://(127\\.0\\.0\\.1|localhost)(:(\\d{1,5}))?/d:(?-i:WORD):(\\w+)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = shipped.match(address.trimmed());
    // A port the client cannot use makes the address the player's mistake.
    const int port = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
    // An absent port counts as 1 to pass the range test. Five digits can reach 99999, so 70000
    // matches the pattern but is refused here.
    return m.hasMatch() && port >= 1 && port <= 65535 && databases.contains(m.captured(4));
}

} // namespace lettrino
