/*
 * Runs one DICT lookup over a TCP socket and reports it through finished(). The socket's bytes are
 * cut into lines and fed to a DictConversation, which decides what to send back and when the
 * exchange is over. Success, socket errors and timeouts all meet in conclude(), which clears the
 * state before it emits; a word that cannot be sent is reported from define()'s own timer.
 * m_generation tells code that is still running, or a queued callback, that its lookup has ended.
 */
#include "dict_client.h"

#include <QTcpSocket>
#include <QTimer>

namespace lettrino {

DictClient::DictClient(QObject *parent)
    : QObject(parent), m_connectTimer(new QTimer(this)), m_answerTimer(new QTimer(this))
{
    // Lets the result be carried by queued connections, which need the type registered.
    qRegisterMetaType<lettrino::DictResult>();
    m_connectTimer->setSingleShot(true);
    m_answerTimer->setSingleShot(true);
    connect(m_connectTimer, &QTimer::timeout, this, &DictClient::onConnectTimeout);
    connect(m_answerTimer, &QTimer::timeout, this, &DictClient::onAnswerTimeout);
}

DictClient::~DictClient()
{
    drop();
}

void DictClient::setTimeouts(int connectMs, int answerMs)
{
    m_connectTimeoutMs = connectMs;
    m_answerTimeoutMs = answerMs;
}

bool DictClient::busy() const
{
    return m_conversation.has_value();
}

void DictClient::cancel()
{
    drop();
}

// Ends the lookup without a word to the caller. The new generation silences a refusal still
// waiting in the event loop. The socket is disconnected from this object before abort(), which
// could otherwise call back into it, and is deleted later because drop() may be running inside one
// of the socket's own signals.
void DictClient::drop()
{
    ++m_generation;
    m_connectTimer->stop();
    m_answerTimer->stop();
    m_conversation.reset();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

// Whatever was in progress is dropped first, so the buffer and counters start from zero for each
// word.
void DictClient::define(const DictAddress &address, const QString &word)
{
    drop();
    m_word = word;
    m_buffer.clear();
    m_scanned = 0;
    m_received = 0;

    const auto command = defineCommand(address.database, word);
    if (!command) {
        // Answered on the next turn of the event loop, like every other
        // outcome, so that callers never see finished() inside define().
        const quint64 generation = m_generation;
        QTimer::singleShot(0, this, [this, generation, word] {
            if (generation != m_generation)
                return;
            ++m_generation;
            emit finished(DictResult{DictOutcome::Refused, word, {},
                                     QStringLiteral("the word holds characters that cannot be looked up")});
        });
        return;
    }
    m_conversation.emplace(*command);
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &DictClient::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &DictClient::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &DictClient::onSocketError);
    connect(m_socket, &QTcpSocket::disconnected, this, &DictClient::onDisconnected);
    // Both clocks start before the connection is asked for, so the answer time includes the time
    // spent connecting.
    m_connectTimer->start(m_connectTimeoutMs);
    m_answerTimer->start(m_answerTimeoutMs);
    m_socket->connectToHost(address.host, address.port);
}

void DictClient::onConnected()
{
    // The answer timer keeps running and now bounds the rest of the exchange alone.
    m_connectTimer->stop();
}

void DictClient::onConnectTimeout()
{
    finish(DictOutcome::Unreachable, QStringLiteral("no connection to the server"));
}

void DictClient::onAnswerTimeout()
{
    finish(DictOutcome::Unreachable, QStringLiteral("no complete answer from the server in time"));
}

// The reason is read first, because onReadyRead() may conclude the lookup and let go of m_socket.
// If the last bytes did complete the answer, the generation has moved on and the error is not
// reported.
void DictClient::onSocketError()
{
    if (!m_conversation || !m_socket)
        return;
    const QString reason = m_socket->errorString();
    const quint64 generation = m_generation;
    onReadyRead(); // what came before the close still counts
    if (generation == m_generation)
        finish(DictOutcome::Unreachable, reason);
}

void DictClient::onDisconnected()
{
    if (!m_conversation)
        return;
    // A slot of finished() may already have started a new lookup during onReadyRead(); comparing
    // generations keeps this close from ending that one.
    const quint64 generation = m_generation;
    onReadyRead();
    if (generation == m_generation)
        finish(DictOutcome::Unreachable, QStringLiteral("the server closed the connection"));
}

void DictClient::onReadyRead()
{
    if (!m_socket || !m_conversation)
        return;
    const QByteArray bytes = m_socket->readAll();
    // Counts all bytes of the lookup, not just those still buffered, so many short lines reach the
    // limit as one endless line does.
    m_received += bytes.size();
    if (m_received > kMaxAnswerBytes) {
        finish(DictOutcome::Unreachable, QStringLiteral("the answer is too long"));
        return;
    }
    m_buffer += bytes;
    qsizetype start = 0;
    for (;;) {
        // A long line arriving in many pieces is searched once, not once
        // per piece.
        const qsizetype end = m_buffer.indexOf('\n', qMax(start, m_scanned));
        if (end < 0)
            break;
        // The view points into m_buffer, which therefore stays untouched until the loop is over.
        QByteArrayView line(m_buffer.constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = end + 1;
        const QByteArray reply = m_conversation->addLine(line);
        if (!reply.isEmpty())
            m_socket->write(reply);
        if (m_conversation->done()) {
            conclude(); // may start a new lookup from the finished() slot
            // Nothing of this object may be used after conclude(): a new define() may have emptied
            // the buffer that start refers to.
            return;
        }
    }
    // Keeps the unfinished line. If "150 1 de" is left, m_scanned becomes 8 and the next search
    // begins at the ninth byte.
    m_buffer.remove(0, start);
    m_scanned = m_buffer.size();
}

// Without a conversation the lookup has already been reported, so a late call does nothing.
void DictClient::finish(DictOutcome outcome, const QString &error)
{
    if (!m_conversation)
        return;
    m_conversation->fail(outcome, error);
    conclude();
}

// Everything the result needs is copied out before the conversation is destroyed, and finished()
// comes last, so that its slot finds the client idle and can call define() at once.
void DictClient::conclude()
{
    DictResult result = m_conversation->result();
    result.word = m_word;
    const bool greeted = m_conversation->greeted();
    m_conversation.reset();
    m_connectTimer->stop();
    m_answerTimer->stop();
    ++m_generation;
    if (QTcpSocket *socket = m_socket) {
        // Let go here, so that a following define() or cancel() does not cut the goodbye short.
        m_socket = nullptr;
        socket->disconnect(this);
        if (greeted && socket->state() == QAbstractSocket::ConnectedState) {
            // Say goodbye, but never wait for the server's 221.
            socket->write("QUIT\r\n");
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The socket is the timer's context, so the call lapses if the socket is deleted
            // first.
            QTimer::singleShot(m_answerTimeoutMs, socket, [socket] { socket->abort(); socket->deleteLater(); });
            socket->disconnectFromHost();
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }
    emit finished(result);
}

} // namespace lettrino

// The meta-object code of this file's classes, compiled with it rather than
// on its own.
#include "moc_dict_client.cpp"
