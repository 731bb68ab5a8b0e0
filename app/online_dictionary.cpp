#include "online_dictionary.h"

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
    if (language != "francais")
        return {address, QString()};
    const QString marker = QStringLiteral("definition/");
    const qsizetype found = address.indexOf(marker);
    const qsizetype cut = found < 0 ? 10 : found + marker.size();
    return {address.left(cut), address.mid(cut)};
}

QString lookupAddress(std::string_view language, const QString &address, const QString &word)
{
    const AddressParts parts = splitDictionaryAddress(language, address);
    return parts.head + QString::fromLatin1(QUrl::toPercentEncoding(word)) + parts.tail;
}

bool addressIsBuiltIn(std::string_view language, const QString &address)
{
    QString builtIn = builtInDictionaryAddress(language);
    if (builtIn.isNull())
        return false;
    if (language == "francais")
        builtIn.chop(4); // the year may differ
    return address.contains(builtIn);
}

QString addressFileName(std::string_view language)
{
    return texts::pick(language, QStringLiteral("Definitions/dico_fr.ini"),
                       QStringLiteral("Definitions/dico_en.ini"));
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

QString dictionaryAddress(std::string_view language, const QString &appDirectory)
{
    const QString name = addressFileName(language);
    if (name.isNull())
        return QString();
    // An address is one short line: a larger file, or a pipe or device in
    // the file's place, is no address file.
    const FileRead read = readWholeFile(appDirectory + name, kAddressFileCap);
    if (read.ok()) {
        const QString fromFile = addressFromFileLine(QString::fromUtf8(firstLine(read.bytes)));
        if (!fromFile.isNull())
            return fromFile;
    }
    return builtInDictionaryAddress(language);
}

bool addressIsShipped(std::string_view language, const QString &address)
{
    if (addressIsBuiltIn(language, address))
        return true;
    const QString database = texts::pick(language, QStringLiteral("littre"), QStringLiteral("english"));
    if (database.isNull())
        return false;
    static const QRegularExpression shipped(QStringLiteral("^dict://127\\.0\\.0\\.1(:\\d+)?/d:WORD:(\\w+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = shipped.match(address.trimmed());
    return m.hasMatch() && m.captured(2) == database;
}

} // namespace lettrino
