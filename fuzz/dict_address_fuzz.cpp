// Feeds arbitrary address files to the reader of Definitions/dico_*.ini, and
// what they hold to the DICT address parser and the DEFINE command.
#include "dict_address.h"
#include "online_dictionary.h"

#include "dictionary.h"
#include "fuzz_check.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>

using namespace lettrino;

namespace {

// The address as the parser reads it, written back.
QString written(const DictAddress &address)
{
    const QString host = address.host.contains(QLatin1Char(':')) ? QLatin1Char('[') + address.host + QLatin1Char(']')
                                                                   : address.host;
    return QStringLiteral("dict://%1:%2/d:WORD:%3").arg(host).arg(address.port).arg(address.database);
}

void checkDictAddress(std::string_view language, const QString &text)
{
    const auto address = parseDictAddress(text);
    if (!address) {
        // Every DICT server the program ships can be used. (An address
        // that holds the built-in web address anywhere counts as that one,
        // whatever else it holds.)
        check(!addressIsShipped(language, text) || !looksLikeDictAddress(text) ||
              addressIsBuiltIn(language, text));
        return;
    }
    check(looksLikeDictAddress(text));
    check(!address->host.isEmpty() && address->port != 0);
    const auto again = parseDictAddress(written(*address));
    check(again && *again == *address);
    check(defineCommand(address->database, QStringLiteral("word")).has_value());
}

// The word of a DEFINE command back out of its quotes; nothing when the line
// is not one.
std::optional<QString> quotedWord(const QByteArray &line, const QString &database)
{
    const QByteArray head = "DEFINE " + database.toLatin1() + " \"";
    if (!line.startsWith(head) || !line.endsWith("\"\r\n"))
        return std::nullopt;
    const QString quoted = QString::fromUtf8(line.mid(head.size(), line.size() - head.size() - 3));
    QString word;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == QLatin1Char('\\')) {
            if (++i == quoted.size())
                return std::nullopt;
        } else if (quoted[i] == QLatin1Char('"')) {
            return std::nullopt; // an unescaped quote would end the string early
        }
        word += quoted[i];
    }
    return word;
}

void checkDefineCommand(const QString &database, const QString &word)
{
    const auto line = defineCommand(database, word);
    if (!line)
        return;
    check(line->size() <= 1024);
    check(line->indexOf('\r') == line->size() - 2 && line->indexOf('\n') == line->size() - 1);
    for (const char c : line->left(line->size() - 2))
        check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    check(quotedWord(*line, database) == word);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // In memory where the machine has such a folder: a file written at
    // every run would otherwise wait on the disk, at a few hundred runs a
    // second.
    static QTemporaryDir dir((QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                        : QDir::tempPath()) +
                             QStringLiteral("/lettrino-fuzz-XXXXXX"));
    static const QString appDirectory = dir.path() + QLatin1Char('/');
    static const bool made = QDir(dir.path()).mkpath(QStringLiteral("Definitions"));
    check(made);

    // The first byte chooses the language; the rest is the file.
    if (size < 1)
        return 0;
    const std::string_view language = data[0] & 1 ? kAnglais : kFrancais;
    const QByteArray content(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    {
        QFile file(addressFilePath(appDirectory, language));
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size());
    }

    const AddressFileRead file = readAddressFile(language, appDirectory);
    check(file.read == (content.size() <= kAddressFileCap));
    check(file.read || !file.reason.isEmpty());
    check(!file.line.contains(QLatin1Char('\n')) && file.line == file.line.trimmed());

    // The address in use is the file's when it names one, the built-in one
    // otherwise; a web address takes the word as one path segment.
    const QString address = dictionaryAddress(language, appDirectory);
    const QString fromFile = addressFromFileLine(file.line);
    check(address == (fromFile.isNull() ? builtInDictionaryAddress(language) : fromFile));
    if (looksLikeDictAddress(address)) {
        checkDictAddress(language, address);
    } else {
        const QString word = QString::fromUtf8(content.mid(content.indexOf('\n') + 1));
        const AddressParts parts = splitDictionaryAddress(language, address);
        const QString lookup = lookupAddress(language, address, word);
        check(lookup.startsWith(parts.head) && lookup.endsWith(parts.tail));
        static const QRegularExpression segment(QStringLiteral("^[A-Za-z0-9%._~-]*$"));
        check(segment.match(lookup.mid(parts.head.size(), lookup.size() - parts.head.size() - parts.tail.size()))
                  .hasMatch());
    }

    // The whole file as an address, and its lines as a database and a word.
    const QString text = QString::fromUtf8(content);
    checkDictAddress(language, text);
    const QStringList lines = text.split(QLatin1Char('\n'));
    checkDefineCommand(lines.first(), lines.mid(1).join(QLatin1Char('\n')));
    return 0;
}
