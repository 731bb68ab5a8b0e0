#pragma once

#include "dict_address.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpSocket;
class QTimer;

namespace lettrino {

// One definition as the server sent it (status 151 and its text).
struct DictDefinition {
    QString word;        // the headword as the server spells it
    QString database;    // short name, e.g. "gcide"
    QString description; // the database's long name
    QString text;        // dot-unstuffed, lines joined by '\n'
};

enum class DictOutcome {
    Found,       // 150 ... 250: at least one definition
    NotFound,    // 552, or a database or command the server refused (5xx)
    Unreachable, // refused or failed connection, timeout, early close, 4xx/530, garbled answer
    Refused,     // the word cannot be sent safely; nothing was sent
};

struct DictResult {
    DictOutcome outcome = DictOutcome::Unreachable;
    QString word;
    QList<DictDefinition> definitions;
    QString error; // a short reason when nothing was found, for logs and the command line
};

// The definitions as one plain text, separated by a blank line; when they
// come from several databases, each is headed by its database's description.
QString definitionText(const QList<DictDefinition> &definitions);

// Decodes one definition's text: by the charset of its MIME header when the
// server sent one (ISO-8859-1/Latin-1 or UTF-8), else as UTF-8, falling back
// to Latin-1 for bytes that are not UTF-8 (old 8-bit databases).
QString decodeDefinitionText(const QByteArray &bytes, const QByteArray &declaredCharset);

// A client of the DICT protocol (RFC 2229) for one lookup at a time. define()
// returns at once; the answer comes later as finished(), on this object's
// thread. A newer define() or cancel() drops the lookup in progress, whose
// finished() is then never emitted. Every lookup ends in exactly one
// finished() otherwise, timeouts and refusals included.
class DictClient : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultConnectTimeoutMs = 5000;
    static constexpr int kDefaultAnswerTimeoutMs = 15000;
    static constexpr qsizetype kMaxAnswerBytes = 8 * 1024 * 1024;

    explicit DictClient(QObject *parent = nullptr);
    ~DictClient() override;

    // The connect timeout runs from define() to the connection; the answer
    // timeout from define() to the end of the last definition.
    void setTimeouts(int connectMs, int answerMs);

    void define(const DictAddress &address, const QString &word);
    void cancel();
    bool busy() const;

signals:
    void finished(const lettrino::DictResult &result);

private:
    enum class Step { Idle, Banner, Client, Mime, Define, Definitions, Text };

    void onConnected();
    void onReadyRead();
    void onSocketError();
    void onDisconnected();
    void onConnectTimeout();
    void onAnswerTimeout();
    void handleLine(const QByteArray &line);
    void send(const QByteArray &line);
    void finish(DictOutcome outcome, const QString &error = QString());
    void drop();

    int m_connectTimeoutMs = kDefaultConnectTimeoutMs;
    int m_answerTimeoutMs = kDefaultAnswerTimeoutMs;

    QPointer<QTcpSocket> m_socket;
    QTimer *m_connectTimer;
    QTimer *m_answerTimer;
    Step m_step = Step::Idle;
    quint64 m_generation = 0; // bumped whenever a lookup ends or is dropped
    QByteArray m_command;
    QByteArray m_buffer;
    qsizetype m_received = 0;
    bool m_mime = false;
    bool m_inHeader = false;
    QByteArray m_charset;
    QByteArray m_text;
    DictDefinition m_current;
    DictResult m_result;
};

} // namespace lettrino

Q_DECLARE_METATYPE(lettrino::DictResult)
