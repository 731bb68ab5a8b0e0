#pragma once

// The client's side of one DEFINE exchange of the DICT protocol (RFC 2229),
// without any socket: fed the server's lines, it says what to send back and,
// once the answer is complete, what the answer was. The DICT client drives
// it over TCP; the fuzzer feeds it whatever bytes it likes.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace lettrino {

// One definition as the server sent it (status 151 and its text).
struct DictDefinition {
    QString word;        // the headword as the server spells it
    QString database;    // short name, e.g. "gcide"
    QString description; // the database's long name
    QString text;        // dot-unstuffed, lines joined by '\n'
};

enum class DictOutcome {
    Found,       // 150 ... 250: at least one definition with some text
    NotFound,    // 552, a definition without text, or a command the server refused (5xx)
    NoDatabase,  // 550: the address names a database the server does not have
    Unreachable, // refused or failed connection, timeout, early close, 4xx/530, garbled answer
    Refused,     // the word cannot be sent safely; nothing was sent
};

struct DictResult {
    DictOutcome outcome = DictOutcome::Unreachable;
    QString word;
    QList<DictDefinition> definitions;
    QString error; // a short reason when nothing was found, for logs and the command line
    int status = 0; // the server's status code that ended the DEFINE, 0 when none did
};

// Whether the dictionary could not be reached or refused the request: no
// connection, a timeout, a garbled answer, or an error status other than
// 552 "no match" (550 "invalid database", for instance). A word the server
// lacks, or one that cannot be sent, is not the address's fault.
bool dictLookupFailed(const DictResult &result);

// The definitions as one plain text, separated by a blank line; when they
// come from several databases, each is headed by its database's description.
QString definitionText(const QList<DictDefinition> &definitions);

// Decodes one definition's text: by the charset of its MIME header when the
// server sent one (ISO-8859-1/Latin-1 or UTF-8), else as UTF-8, falling back
// to Latin-1 for bytes that are not UTF-8 (old 8-bit databases).
QString decodeDefinitionText(const QByteArray &bytes, const QByteArray &declaredCharset);

// Whether a text shows nothing: blanks and control characters only.
bool isBlankText(const QString &text);

class DictConversation {
public:
    // `defineCommand` is the DEFINE line to send once greeted, CR LF included.
    explicit DictConversation(QByteArray defineCommand);

    // One line of the server's answer, without its line end. Returns what to
    // send in reply (empty for nothing). Lines after the end are ignored.
    QByteArray addLine(QByteArrayView line);

    // Ends the exchange from outside (a timeout, a closed connection); no
    // effect once it has ended.
    void fail(DictOutcome outcome, const QString &error);

    bool done() const { return m_step == Step::Done; }
    // Whether the server's greeting came, so that a goodbye makes sense.
    bool greeted() const { return m_greeted; }
    // Once done: the outcome, the definitions when found, else the reason.
    const DictResult &result() const { return m_result; }

private:
    enum class Step { Banner, Client, Mime, Define, Definitions, Text, Done };

    void finish(DictOutcome outcome, const QString &error = QString());
    // A line of a definition's text (its MIME header first, when asked for),
    // up to the lone dot that ends it.
    void addTextLine(QByteArrayView line);
    // A status line: the greeting, the answers to CLIENT, OPTION MIME and
    // DEFINE, and the heads of the definitions (151) up to the end (250).
    QByteArray addStatusLine(QByteArrayView line);
    void defineAnswered(int code, const QString &said);
    void definitionsAnswered(int code, QByteArrayView line, const QString &said);
    // Status 151 "word" database "description": the text follows.
    void startDefinition(QByteArrayView statusLine);

    QByteArray m_command;
    Step m_step = Step::Banner;
    bool m_greeted = false;
    bool m_mime = false;
    bool m_inHeader = false;
    QByteArray m_charset;
    QByteArray m_text;
    DictDefinition m_current;
    DictResult m_result;
};

} // namespace lettrino
