#pragma once

#include "dict_address.h"
#include "dict_conversation.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QTcpSocket;
class QTimer;

namespace lettrino {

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
    void onConnected();
    void onReadyRead();
    void onSocketError();
    void onDisconnected();
    void onConnectTimeout();
    void onAnswerTimeout();
    void finish(DictOutcome outcome, const QString &error = QString());
    // Reports the ended exchange and leaves the server.
    void conclude();
    void drop();

    int m_connectTimeoutMs = kDefaultConnectTimeoutMs;
    int m_answerTimeoutMs = kDefaultAnswerTimeoutMs;

    QPointer<QTcpSocket> m_socket;
    QTimer *m_connectTimer;
    QTimer *m_answerTimer;
    // The exchange in progress, if any.
    std::optional<DictConversation> m_conversation;
    QString m_word;
    quint64 m_generation = 0; // bumped whenever a lookup ends or is dropped
    QByteArray m_buffer;
    qsizetype m_scanned = 0; // bytes of m_buffer known to hold no line end
    qsizetype m_received = 0;
};

} // namespace lettrino

Q_DECLARE_METATYPE(lettrino::DictResult)
