// Feeds arbitrary word-list sources to the import's reader: the UTF-8 check,
// plain and JSON sources, and the Scrabble form of each entry.
#include "word_import.h"

#include "dictionary.h"
#include "fuzz_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <string>

using namespace lettrino;
using namespace lettrino::import;

namespace {

// UTF-8 text as Qt's decoder sees it: what it decodes encodes back to the
// same bytes only when every sequence was valid. (A letter first, since the
// decoder drops a byte-order mark at the start.)
bool validUtf8(const QByteArray &bytes)
{
    const QByteArray text = 'x' + bytes;
    return !bytes.contains('\0') && QString::fromUtf8(text).toUtf8() == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The check agrees with Qt's decoder, and the offset it gives is the
    // first place where the text stops: everything before it is text, and
    // what starts there is not.
    const auto bad = firstBadTextByte(bytes);
    check(bad.has_value() == !validUtf8(bytes));
    if (bad) {
        check(*bad >= 0 && *bad < bytes.size());
        check(!firstBadTextByte(bytes.left(*bad)));
        check(firstBadTextByte(bytes.mid(*bad)) == 0);
    }

    ImportError error;
    // Entries as the reader gives them, one at a time.
    const auto read = [&error](const QByteArray &source, const QString &name) -> std::optional<QStringList> {
        QStringList list;
        const bool ok = parseSource(
            source, name,
            [&list](std::string_view entry) {
                list.append(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
            },
            error);
        return ok ? std::optional<QStringList>(list) : std::nullopt;
    };
    const auto entries = read(bytes, QStringLiteral("source"));
    if (!entries) {
        check(!error.message.isEmpty() && error.message.startsWith(QLatin1String("source: ")));
        return 0;
    }
    check(!bad);
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    if (!text.trimmed().startsWith('[')) {
        // Plain text: the lines, nothing lost, nothing added (but a mark
        // that starts a line, which Qt's decoder drops from an entry alone
        // and the letter fold drops anyway).
        check(entries->size() == text.count('\n') + 1);
        check(entries->join(QLatin1Char('\n')).remove(QChar(0xFEFF)) ==
              QString::fromUtf8(text).remove(QChar(0xFEFF)));
    } else {
        // A JSON array of strings: written back as one, it reads the same,
        // but for the U+FEFF that Qt's writer may leave where its reader
        // would drop it (and which no word holds).
        const QByteArray written = QJsonDocument(QJsonArray::fromStringList(*entries)).toJson();
        const auto again = read(written, QStringLiteral("again"));
        check(again && again->size() == entries->size());
        for (qsizetype i = 0; i < entries->size(); ++i)
            check(QString(again->at(i)).remove(QChar(0xFEFF)) == QString(entries->at(i)).remove(QChar(0xFEFF)));
    }
    // Whatever an entry holds, its Scrabble form is a word or nothing.
    for (const QString &entry : *entries) {
        const std::string word = scrabbleForm(entry);
        if (word.empty())
            continue;
        check(word.size() >= kMinWordLength && word.size() <= kMaxWordLength);
        for (const char c : word)
            check(c >= 'A' && c <= 'Z');
        check(scrabbleForm(QString::fromStdString(word)) == word);
    }
    // The byte path of the Scrabble form agrees with the QString one.
    for (const QString &entry : *entries) {
        const QByteArray utf8 = entry.toUtf8();
        check(scrabbleForm(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))) ==
              scrabbleForm(entry));
    }
    return 0;
}
