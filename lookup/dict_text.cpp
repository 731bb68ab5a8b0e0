#include "dict_text.h"

#include <QHash>

#include <algorithm>
#include <utility>

#include <QRegularExpression>
#include <QStringList>
#include <QStringTokenizer>

namespace lettrino {

namespace {

// A line was wrapped when the next line's first word would have taken it
// past the server's width (about 65 columns for the GCIDE, 70 for WordNet);
// a line longer than any such width was never wrapped.
constexpr qsizetype kWrapWidth = 62;
constexpr qsizetype kWrappedMin = 40;
constexpr qsizetype kWrappedMax = 80;

qsizetype indentation(QStringView line)
{
    qsizetype n = 0;
    while (n < line.size() && (line[n] == u' ' || line[n] == u'\t'))
        ++n;
    return n;
}

bool isBlank(QStringView line)
{
    return indentation(line) == line.size();
}

// A line that begins something of its own: a numbered sense ("2.", "2:",
// WordNet's "adj 1:"), a source or usage tag, a quotation's author, a note.
bool startsAnItem(QStringView line)
{
    static const QRegularExpression item(
        QStringLiteral("^\\s*(\\d+[.:)]|[a-z]{1,4} \\d+:|\\[|--|\u00AB|Syn\\.|Note:|Defn:)"));
    return item.match(line).hasMatch();
}

bool continues(QStringView previous, QStringView next)
{
    const qsizetype length = previous.trimmed().size() + indentation(previous);
    if (length < kWrappedMin || length > kWrappedMax || isBlank(next) || indentation(next) < indentation(previous))
        return false;
    const QStringView word = next.mid(indentation(next));
    const qsizetype wordEnd = word.indexOf(u' ');
    if (length + 1 + (wordEnd < 0 ? word.size() : wordEnd) <= kWrapWidth)
        return false;
    return !startsAnItem(next);
}

// The lines of a text as views, without copying them.
QList<QStringView> linesOf(const QString &text)
{
    QList<QStringView> lines;
    for (const QStringView line : QStringTokenizer(text, u'\n'))
        lines.append(line);
    return lines;
}

QString joinWrappedLines(const QString &text)
{
    const QList<QStringView> lines = linesOf(text);
    // One line longer than any server's width: the text was never wrapped,
    // and its short lines end where its author ended them (the Littré).
    if (std::any_of(lines.begin(), lines.end(), [](QStringView line) { return line.size() > kWrappedMax; }))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype paragraphStart = 0; // where the last line of `out` starts
    bool joined = false;          // whether it gathers several lines
    // Blanks folded in a paragraph made of several lines: the server's
    // alignment means nothing once they are one.
    const auto closeParagraph = [&] {
        if (!joined)
            return;
        const qsizetype contentStart = paragraphStart + indentation(QStringView(out).mid(paragraphStart));
        const QString content = out.mid(contentStart).simplified();
        out.truncate(contentStart);
        out += content;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (i == 0 || !continues(lines[i - 1], line)) {
            closeParagraph();
            if (i > 0)
                out += QLatin1Char('\n');
            paragraphStart = out.size();
            out += line;
            joined = false;
            continue;
        }
        while (out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        const QStringView rest = line.mid(indentation(line));
        // "a wild-" + "eyed dream": a compound cut at its own hyphen.
        const bool hyphen = out.endsWith(QLatin1Char('-')) && out.size() >= 2 && out.at(out.size() - 2).isLetter() &&
                            rest.front().isLower();
        if (!hyphen)
            out += QLatin1Char(' ');
        out += rest;
        joined = true;
    }
    closeParagraph();
    return out;
}

// Letters the GCIDE writes as codes in brackets, by name.
const QHash<QString, QString> &namedLetters()
{
    static const QHash<QString, QString> letters{
        {QStringLiteral("ae"), QStringLiteral("\u00E6")},   {QStringLiteral("AE"), QStringLiteral("\u00C6")},
        {QStringLiteral("oe"), QStringLiteral("\u0153")},   {QStringLiteral("OE"), QStringLiteral("\u0152")},
        {QStringLiteral("=ae"), QStringLiteral("\u01E3")},  {QStringLiteral("imac"), QStringLiteral("\u012B")},
        {QStringLiteral("aum"), QStringLiteral("\u00E4")},  {QStringLiteral("eth"), QStringLiteral("\u00F0")},
        {QStringLiteral("th"), QStringLiteral("\u00FE")},   {QStringLiteral("ng"), QStringLiteral("\u014B")},
        {QStringLiteral("yogh"), QStringLiteral("\u021D")}, {QStringLiteral("root"), QStringLiteral("\u221A")},
        {QStringLiteral("deg"), QStringLiteral("\u00B0")},  {QStringLiteral("sect"), QStringLiteral("\u00A7")},
        {QStringLiteral("=oo"), QStringLiteral("o\u035Eo")}, {QStringLiteral("oo^"), QStringLiteral("o\u035Do")},
        {QStringLiteral("alpha"), QStringLiteral("\u03B1")}, {QStringLiteral("beta"), QStringLiteral("\u03B2")},
        {QStringLiteral("gamma"), QStringLiteral("\u03B3")}, {QStringLiteral("delta"), QStringLiteral("\u03B4")},
        {QStringLiteral("Delta"), QStringLiteral("\u0394")}, {QStringLiteral("theta"), QStringLiteral("\u03B8")},
        {QStringLiteral("iota"), QStringLiteral("\u03B9")},  {QStringLiteral("kappa"), QStringLiteral("\u03BA")},
        {QStringLiteral("pi"), QStringLiteral("\u03C0")},    {QStringLiteral("rho"), QStringLiteral("\u03C1")},
        {QStringLiteral("tau"), QStringLiteral("\u03C4")},   {QStringLiteral("phi"), QStringLiteral("\u03C6")},
        {QStringLiteral("chi"), QStringLiteral("\u03C7")},   {QStringLiteral("eta"), QStringLiteral("\u03B7")},
    };
    return letters;
}

// A letter with a mark: "=a" (ā), "i^" (ĭ), "'e" (é), "\"o" (ö)...; null
// for anything else.
QString markedLetter(const QString &code)
{
    if (code.size() != 2)
        return QString();
    static const QHash<QChar, QChar> before{
        {u'=', QChar(0x0304)}, {u'-', QChar(0x0304)}, {u'\'', QChar(0x0301)}, {u'`', QChar(0x0300)},
        {u'"', QChar(0x0308)}, {u'^', QChar(0x0302)}, {u'~', QChar(0x0303)},  {u'.', QChar(0x0307)},
        {u',', QChar(0x0327)}, {u'*', QChar(0x030A)},
    };
    const QChar first = code[0], second = code[1];
    if (second == u'^' && first.isLetter() && first.unicode() < 0x80)
        return QString(first) + QChar(0x0306);
    if (before.contains(first) && second.isLetter() && second.unicode() < 0x80)
        return QString(second) + before.value(first);
    return QString();
}

QString replaceLetterCodes(const QString &text)
{
    static const QRegularExpression code(QStringLiteral("\\[([^\\[\\]\\s]{1,5})\\]"));
    QString out;
    qsizetype from = 0;
    for (auto it = code.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString letter = namedLetters().value(m.captured(1));
        if (letter.isNull())
            letter = markedLetter(m.captured(1));
        if (letter.isNull())
            continue; // [Obs.], [R.]: labels the reader needs
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += letter;
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString cleanGcideMarkup(const QString &text)
{
    // The sources of an entry, alone on their line.
    static const QRegularExpression source(QStringLiteral(
        "^\\s*\\[(?:\\s*\\+?\\s*(?:1913 Webster|Webster 1913 Suppl\\.|WordNet [\\d.]+|WordNet sense \\d+|"
        "PJC\\.?|AS|RDH|RHUD|Century Dict\\.(?: 1906)?|Chambers 1881))+\\s*\\]\\s*$"));
    // A pronunciation, and a phonetic spelling (one with letter codes).
    static const QRegularExpression pronunciation(QStringLiteral("\\s?\\\\[^\\\\\\n]{1,60}\\\\"));
    static const QRegularExpression phonetic(QStringLiteral("\\(([^()\\n]{0,80}\\[[^\\]\\s]{1,5}\\][^()\\n]{0,80})\\)"));
    static const QRegularExpression reference(QStringLiteral("\\{([^{}\\n]*)\\}"));

    // Each pass only where its markup can be: answers of megabytes go
    // through here on the way to the definition box.
    QString cleaned;
    if (text.contains(u'[')) {
        cleaned.reserve(text.size());
        bool first = true;
        for (const QStringView line : QStringTokenizer(text, u'\n')) {
            if (line.trimmed().startsWith(u'[') && source.match(line).hasMatch())
                continue;
            if (!std::exchange(first, false))
                cleaned += QLatin1Char('\n');
            cleaned += line;
        }
    } else {
        cleaned = text;
    }
    if (cleaned.contains(u'\\'))
        cleaned.remove(pronunciation);
    QString out;
    if (cleaned.contains(u'[')) {
        qsizetype from = 0;
        for (auto it = phonetic.globalMatch(cleaned); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += QStringView(cleaned).mid(from, m.capturedStart(1) - from);
            QString spelling = m.captured(1);
            // Syllables are cut by "*", the stress follows its syllable.
            spelling.replace(QLatin1Char('*'), QChar(0x00B7)).replace(QLatin1Char('"'), QLatin1Char('\''));
            out += spelling;
            from = m.capturedEnd(1);
        }
        out += QStringView(cleaned).mid(from);
    } else {
        out = cleaned;
    }
    if (out.contains(u'{'))
        out.replace(reference, QStringLiteral("\\1"));
    if (!out.contains(u'['))
        return out;
    // The letter codes become a letter and its combining mark: composed.
    return replaceLetterCodes(out).normalized(QString::NormalizationForm_C);
}

} // namespace

QString readableDefinition(const QString &text)
{
    return cleanGcideMarkup(joinWrappedLines(text));
}

} // namespace lettrino
