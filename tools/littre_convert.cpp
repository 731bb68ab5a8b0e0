/*
 * Converts a StarDict index and its data into records for dictfmt. parseStarDictIndex cuts the
 * index into entries, and dictfmtInput gathers the entries that point at the same stretch of data
 * into one record. Each entry adds its search keys through headwordForms and may supply the title
 * through displayHeadword, while markupToText runs once per record, when the output is built.
 * Malformed input gives an empty optional rather than partial output.
 */
#include "littre_convert.h"

#include "letter_fold.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

namespace lettrino::littre {

namespace {

// The colour the edition gives to quotations; authors and sources have their
// own colours and need no marks of their own.
const QLatin1String kQuotationSpan("<span foreground=\"#0000CD\">");

int nonAsciiCount(const QString &text)
{
    int n = 0;
    for (const QChar c : text)
        n += c.unicode() > 0x7F;
    return n;
}

} // namespace

// The order of the replacements matters. Empty spans go while their tags still show where they
// were, quotations are marked while their colour can still be seen, and entities are decoded after
// the tags are dropped, so that an escaped angle bracket in the text is not taken for a tag.
QString markupToText(const QString &markup)
{
    static const QRegularExpression emptyAfterComma(QStringLiteral(",\\s*<span[^>]*>\\s*</span>"));
    static const QRegularExpression emptyBeforeComma(QStringLiteral("<span[^>]*>\\s*</span>\\s*,\\s*"));
    static const QRegularExpression emptySpan(QStringLiteral("<span[^>]*>\\s*</span>"));
    static const QRegularExpression quotation(
        QRegularExpression::escape(kQuotationSpan) + QStringLiteral("(.*?)</span>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));

    QString text = markup;
    text.remove(QLatin1Char('\r'));
    // Takes one comma with the empty field: an author, an empty field and a source come out as
    // author, comma, source. The next pattern serves an empty field that comes first.
    text.replace(emptyAfterComma, QString());
    text.replace(emptyBeforeComma, QString());
    text.replace(emptySpan, QString());
    text.replace(quotation, QStringLiteral("« \\1 »"));
    text.replace(tag, QString());
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // Decoded last, so that an escaped ampersand followed by "lt;" stays as that literal text and
    // is not decoded a second time.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));

    QStringList lines;
    bool blank = true; // no blank line at the start
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.isEmpty()) {
            if (!blank)
                lines.append(QString());
            blank = true;
            continue;
        }
        if (line.startsWith(QLatin1Char('.')))
            line.prepend(QLatin1Char(' '));
        lines.append(line);
        blank = false;
    }
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

QString displayHeadword(const QString &headword)
{
    static const QRegularExpression homonym(QStringLiteral("(\\.\\d+)+$"));
    QString text = headword;
    // Comes off before the commas, since a comma in front of the number is trailing only once the
    // number is gone.
    text.remove(homonym);
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text.trimmed();
}

QStringList headwordForms(const QString &headword)
{
    static const QRegularExpression parenthesised(QStringLiteral("\\s*\\([^)]*\\)"));
    static const QRegularExpression lowerCase(QStringLiteral("\\p{Ll}"));
    const QString display = displayHeadword(headword);
    QString bare = display;
    bare.remove(parenthesised);

    QStringList parts;
    for (const QString &part : bare.split(QLatin1Char(',')))
        if (const QString p = part.trimmed(); !p.isEmpty())
            parts.append(p);

    QStringList forms;
    if (!parts.isEmpty()) {
        const QString masculine = parts.front();
        const QString plainMasculine = foldLetters(masculine);
        forms.append(masculine);
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString &ending = parts[i];
            if (ending.contains(lowerCase)) // "ONGUEAL, m": a grammar note, not a form
                continue;
            const QString plainEnding = foldLetters(ending);
            // "AIGAGE, AIGUAGE": a whole word rather than an ending.
            if (plainMasculine.size() >= 2 && plainEnding.startsWith(plainMasculine.left(2)) &&
                plainEnding.size() >= plainMasculine.size() - 2) {
                forms.append(ending);
                continue;
            }
            // The ending replaces the masculine from its own first letter on:
            // ABOLITIF, IVE -> ABOLITIVE; ACTEUR, TRICE -> ACTRICE.
            for (qsizetype at = masculine.size() - 1; at >= 0; --at) {
                if (foldLetters(masculine.mid(at, 1)).startsWith(plainEnding.front())) {
                    forms.append(masculine.left(at) + ending);
                    break;
                }
            }
        }
    }

    QStringList keys;
    QSet<QString> seen;
    // Of keys that differ by case alone the first one added stays, so the headword comes before
    // the spelt-out forms, and these before their folded versions.
    auto add = [&](const QString &key) {
        if (!key.isEmpty() && !seen.contains(key.toCaseFolded())) {
            seen.insert(key.toCaseFolded());
            keys.append(key);
        }
    };
    add(display);
    for (const QString &form : std::as_const(forms))
        add(form);
    for (const QString &form : std::as_const(forms))
        add(foldLetters(form));
    return keys;
}

std::optional<QList<StarDictEntry>> parseStarDictIndex(const QByteArray &idx)
{
    QList<StarDictEntry> entries;
    qsizetype at = 0;
    while (at < idx.size()) {
        const qsizetype end = idx.indexOf('\0', at);
        // A record is the headword, a NUL and two big-endian 32-bit numbers, so 9 bytes are needed
        // from the NUL on. With "AB" at 0, the NUL is at 2 and the next record starts at 11. One
        // cut-off record rejects the whole index; an empty file gives an empty list.
        if (end < 0 || end + 9 > idx.size())
            return std::nullopt;
        StarDictEntry entry;
        entry.headword = QString::fromUtf8(idx.constData() + at, end - at);
        entry.offset = qFromBigEndian<quint32>(idx.constData() + end + 1);
        entry.size = qFromBigEndian<quint32>(idx.constData() + end + 5);
        entries.append(entry);
        at = end + 9;
    }
    return entries;
}

std::optional<QByteArray> dictfmtInput(const QList<StarDictEntry> &entries, const QByteArray &dict,
                                       const QString &separator, QString &error)
{
    struct Record {
        quint32 offset, size;
        QString display;
        QStringList keys;
    };
    QList<Record> records;
    QHash<quint64, qsizetype> byText;
    for (const StarDictEntry &e : entries) {
        // Added in 64 bits: in 32 bits, offset 0xFFFFFFFF and size 2 would wrap to 1 and pass.
        // This check is what keeps the slice taken below inside `dict`.
        if (quint64(e.offset) + e.size > quint64(dict.size())) {
            error = QStringLiteral("the text of \"%1\" lies outside the data file").arg(e.headword);
            return std::nullopt;
        }
        // Offset in the upper half, size in the lower: entries share a record just when both
        // agree. The hash holds positions in `records`, which stay valid as the list grows.
        const quint64 key = (quint64(e.offset) << 32) | e.size;
        auto found = byText.find(key);
        if (found == byText.end()) {
            found = byText.insert(key, records.size());
            records.append(Record{e.offset, e.size, QString(), QStringList()});
        }
        Record &r = records[*found];
        const QString display = displayHeadword(e.headword);
        // The accented spelling, and among equals the fuller one
        // ("REMPLAÇANT, ANTE" rather than "REMPLAÇANT").
        const int accents = nonAsciiCount(display), shown = nonAsciiCount(r.display);
        if (r.display.isEmpty() || accents > shown || (accents == shown && display.size() > r.display.size()))
            r.display = display;
        for (const QString &k : headwordForms(e.headword))
            if (!r.keys.contains(k, Qt::CaseInsensitive))
                r.keys.append(k);
    }

    QByteArray out;
    out.reserve(dict.size());
    for (const Record &r : std::as_const(records)) {
        // Sliced before decoding, because offsets and sizes count bytes, not characters.
        const QString text =
            markupToText(QString::fromUtf8(dict.constData() + r.offset, r.size));
        // Five underscores and a blank line open a record in the -c5 format; the keys take the
        // next line, and the display headword begins the text.
        out += "_____\n\n";
        out += r.keys.join(separator).toUtf8();
        out += '\n';
        out += r.display.toUtf8();
        out += '\n';
        out += text.toUtf8();
        out += "\n\n";
    }
    return out;
}

} // namespace lettrino::littre
