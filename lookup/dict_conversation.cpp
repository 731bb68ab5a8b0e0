/*
 * Follows a DICT exchange line by line and builds its result, without touching the network itself.
 * addLine() takes a line without its ending and returns the bytes to send next, or nothing. The
 * steps go from banner through CLIENT, OPTION MIME and DEFINE, then alternate between status lines
 * and definition text until a 250 closes the list. finish() fixes the outcome, and later lines are
 * ignored. The free functions decode the text, join the definitions for display and tell a failed
 * lookup from a plain miss.
 */
#include "dict_conversation.h"

#include "dict_text.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace lettrino {

namespace {

// Returns 0 for a line that is no status line. "250" and "250 ok" both give 250, while "2500"
// gives 0 because a fourth character must be a blank.
int statusCode(QByteArrayView line)
{
    if (line.size() < 3)
        return 0;
    for (int i = 0; i < 3; ++i)
        if (line[i] < '0' || line[i] > '9')
            return 0;
    if (line.size() > 3 && line[3] != ' ')
        return 0;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

// The words of a status line after its code: atoms, or strings quoted with
// '"' or '\'' in which a backslash escapes the next character.
QList<QByteArray> statusWords(QByteArrayView line)
{
    QList<QByteArray> words;
    // Skips the three digits and the blank; after a bare code this is already past the end and the
    // list stays empty.
    qsizetype i = 4;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i >= line.size())
            break;
        QByteArray word;
        const char quote = line[i];
        if (quote == '"' || quote == '\'') {
            // A string whose closing quote is missing runs to the end of the line. From 151 "make"
            // db1 "First base" come the words make, db1 and First base.
            for (++i; i < line.size() && line[i] != quote; ++i) {
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                word += line[i];
            }
            ++i;
        } else {
            for (; i < line.size() && line[i] != ' '; ++i)
                word += line[i];
        }
        words.append(word);
    }
    return words;
}

// Status lines declare no charset, so the decoder has to find out by trying.
QString decodeLoosely(QByteArrayView bytes)
{
    return decodeDefinitionText(bytes.toByteArray(), QByteArray());
}

// Empty for any header but Content-Type and for one without a charset. From Content-Type:
// text/plain; charset="UTF-8"; format=flowed it keeps "utf-8"; format=flowed, cuts at the
// semicolon and takes off the quotes, leaving utf-8.
QByteArray charsetOf(QByteArrayView headerLine)
{
    const qsizetype colon = headerLine.indexOf(':');
    if (colon < 0 || headerLine.first(colon).trimmed().toByteArray().toLower() != "content-type")
        return QByteArray();
    const QByteArray value = headerLine.sliced(colon + 1).toByteArray().toLower();
    const qsizetype at = value.indexOf("charset=");
    if (at < 0)
        return QByteArray();
    QByteArray charset = value.mid(at + 8);
    const qsizetype end = charset.indexOf(';');
    if (end >= 0)
        charset.truncate(end);
    charset = charset.trimmed();
    if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
        charset = charset.mid(1, charset.size() - 2);
    return charset;
}

} // namespace

QString decodeDefinitionText(const QByteArray &bytes, const QByteArray &declaredCharset)
{
    const QByteArray charset = declaredCharset.toLower();
    if (charset == "iso-8859-1" || charset == "iso8859-1" || charset == "latin1" || charset == "latin-1" ||
        charset == "l1")
        return QString::fromLatin1(bytes);
    if (charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(bytes);
    // With no charset, or one not listed above, UTF-8 is tried first, as Latin-1 accepts any byte
    // and would never show a mismatch. A lone byte E9 is not valid UTF-8, so the text is read
    // again as Latin-1 and gives é. Stateless makes a sequence cut off at the end count as an
    // error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// An empty text counts as blank.
bool isBlankText(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
}

QString definitionText(const QList<DictDefinition> &definitions)
{
    // The descriptions are only needed to tell databases apart, so they are left out when all the
    // definitions come from one.
    QSet<QString> databases;
    for (const DictDefinition &d : definitions)
        databases.insert(d.database);
    QStringList parts;
    for (const DictDefinition &d : definitions) {
        QString text = readableDefinition(d.text);
        while (text.startsWith(QLatin1Char('\n')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        if (databases.size() > 1 && !d.description.isEmpty())
            text = d.description + QStringLiteral("\n\n") + text;
        parts.append(text);
    }
    return parts.join(QStringLiteral("\n\n"));
}

// Separates "the server has no such word" from "the server could not answer". NotFound covers
// both, so the status decides: 552 is a plain miss, 501 is a failure, and 150 followed by no
// usable definition is a miss.
bool dictLookupFailed(const DictResult &result)
{
    switch (result.outcome) {
    case DictOutcome::Found:
    case DictOutcome::Refused:
        return false;
    case DictOutcome::NotFound:
        return result.status >= 500 && result.status != 552;
    case DictOutcome::NoDatabase:
    case DictOutcome::Unreachable:
        break;
    }
    return true;
}

DictConversation::DictConversation(QByteArray defineCommand) : m_command(std::move(defineCommand)) {}

void DictConversation::fail(DictOutcome outcome, const QString &error)
{
    finish(outcome, error);
}

// The first outcome stands. Definitions gathered before a failure are thrown away, so a result
// never shows part of an answer.
void DictConversation::finish(DictOutcome outcome, const QString &error)
{
    if (m_step == Step::Done)
        return;
    m_step = Step::Done;
    m_result.outcome = outcome;
    m_result.error = error;
    if (outcome != DictOutcome::Found)
        m_result.definitions.clear();
}

QByteArray DictConversation::addLine(QByteArrayView line)
{
    switch (m_step) {
    case Step::Done:
        return QByteArray();
    // Text must be told apart before any code is read: a definition line may itself begin with
    // "250 ".
    case Step::Text:
        addTextLine(line);
        return QByteArray();
    default:
        return addStatusLine(line);
    }
}

void DictConversation::addTextLine(QByteArrayView line)
{
    // A lone dot ends the text. It is tested before the doubled dot is reduced, so a text line
    // that is really "." arrives as ".." and is kept.
    if (line == ".") {
        m_current.text = decodeDefinitionText(m_text, m_charset);
        // A definition that shows nothing is no definition.
        if (!isBlankText(m_current.text))
            m_result.definitions.append(m_current);
        m_text.clear();
        m_step = Step::Definitions;
        return;
    }
    const QByteArrayView content = line.startsWith("..") ? line.sliced(1) : line;
    // Header lines are searched for a charset and never shown; the first empty line ends them.
    if (m_inHeader) {
        if (content.isEmpty())
            m_inHeader = false;
        else if (const QByteArray charset = charsetOf(content); !charset.isEmpty())
            m_charset = charset;
        return;
    }
    // Bytes are gathered raw and decoded only at the closing dot, when the charset is known. Each
    // line gets back the line end that was cut off before addLine().
    m_text += content;
    m_text += '\n';
}

QByteArray DictConversation::addStatusLine(QByteArrayView line)
{
    const int code = statusCode(line);
    // Bounded because this text may end up as the error message, and the line can be of any
    // length.
    const QString said = decodeLoosely(line.first(qMin(line.size(), qsizetype(200))));
    if (code == 0) {
        finish(DictOutcome::Unreachable, QStringLiteral("not a DICT server: %1").arg(said.left(80)));
        return QByteArray();
    }
    // 420/421 (server unavailable or shutting down), 530 (access denied)
    // and any other 4xx mean the server cannot serve us now.
    if ((code >= 400 && code < 500) || code == 530) {
        finish(DictOutcome::Unreachable, said);
        return QByteArray();
    }
    switch (m_step) {
    case Step::Banner:
        if (code != 220) {
            finish(DictOutcome::Unreachable, said);
            return QByteArray();
        }
        // Tells the client that a DICT server is on the other side, so that it says QUIT when it
        // leaves.
        m_greeted = true;
        m_step = Step::Client;
        return QByteArrayLiteral("CLIENT Lettrino\r\n");
    case Step::Client:
        // A server that does not know CLIENT (5xx) can still define words.
        m_step = Step::Mime;
        return QByteArrayLiteral("OPTION MIME\r\n");
    case Step::Mime:
        // Only a 250 means that header lines will precede each definition; after a refusal the
        // text starts at once.
        m_mime = code == 250;
        m_step = Step::Define;
        return m_command;
    case Step::Define:
        defineAnswered(code, said);
        break;
    case Step::Definitions:
        definitionsAnswered(code, line, said);
        break;
    case Step::Text:
    case Step::Done:
        break;
    }
    return QByteArray();
}

// The status is kept for dictLookupFailed(). 552 and 550 have to be tested before the general 5xx
// case, which would otherwise take them. 150 is not yet an outcome, as the definitions are still
// to come.
void DictConversation::defineAnswered(int code, const QString &said)
{
    m_result.status = code;
    if (code == 150)
        m_step = Step::Definitions;
    else if (code == 552)
        finish(DictOutcome::NotFound, QStringLiteral("no match"));
    else if (code == 550)
        finish(DictOutcome::NoDatabase, said);
    else if (code >= 500)
        finish(DictOutcome::NotFound, said);
    else
        finish(DictOutcome::Unreachable, QStringLiteral("unexpected answer: %1").arg(said.left(80)));
}

void DictConversation::definitionsAnswered(int code, QByteArrayView line, const QString &said)
{
    if (code == 151) {
        startDefinition(line);
    } else if (code == 250) {
        // Blank definitions were not stored, so the list can be empty even though the server
        // announced matches.
        if (m_result.definitions.isEmpty())
            finish(DictOutcome::NotFound, QStringLiteral("no definition in the answer"));
        else
            finish(DictOutcome::Found);
    } else {
        finish(DictOutcome::Unreachable, QStringLiteral("unexpected answer: %1").arg(said.left(80)));
    }
}

// A word absent from the status line leaves its field empty. The charset is cleared so that one
// definition's header does not decide how the next is decoded.
void DictConversation::startDefinition(QByteArrayView statusLine)
{
    const QList<QByteArray> words = statusWords(statusLine);
    m_current = DictDefinition();
    m_current.word = words.size() > 0 ? decodeLoosely(words[0]) : QString();
    m_current.database = words.size() > 1 ? decodeLoosely(words[1]) : QString();
    m_current.description = words.size() > 2 ? decodeLoosely(words[2]) : QString();
    m_text.clear();
    m_charset.clear();
    m_inHeader = m_mime;
    m_step = Step::Text;
}

} // namespace lettrino
