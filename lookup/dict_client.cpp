#include "dict_client.h"

#include <QSet>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>

namespace lettrino {

namespace {

int statusCode(const QByteArray &line)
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
QList<QByteArray> statusWords(const QByteArray &line)
{
    QList<QByteArray> words;
    qsizetype i = 4;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i >= line.size())
            break;
        QByteArray word;
        const char quote = line[i];
        if (quote == '"' || quote == '\'') {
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

QString decodeLoosely(const QByteArray &bytes)
{
    return decodeDefinitionText(bytes, QByteArray());
}

QByteArray charsetOf(const QByteArray &headerLine)
{
    const qsizetype colon = headerLine.indexOf(':');
    if (colon < 0 || headerLine.left(colon).trimmed().toLower() != "content-type")
        return QByteArray();
    const QByteArray value = headerLine.mid(colon + 1).toLower();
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
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString definitionText(const QList<DictDefinition> &definitions)
{
    QSet<QString> databases;
    for (const DictDefinition &d : definitions)
        databases.insert(d.database);
    QStringList parts;
    for (const DictDefinition &d : definitions) {
        QString text = d.text;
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

DictClient::DictClient(QObject *parent)
    : QObject(parent), m_connectTimer(new QTimer(this)), m_answerTimer(new QTimer(this))
{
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
    return m_step != Step::Idle;
}

void DictClient::cancel()
{
    drop();
}

void DictClient::drop()
{
    ++m_generation;
    m_connectTimer->stop();
    m_answerTimer->stop();
    m_step = Step::Idle;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void DictClient::define(const DictAddress &address, const QString &word)
{
    drop();
    m_result = DictResult();
    m_result.word = word;
    m_buffer.clear();
    m_received = 0;
    m_mime = false;

    const auto command = defineCommand(address.database, word);
    if (!command) {
        // Answered on the next turn of the event loop, like every other
        // outcome, so that callers never see finished() inside define().
        const quint64 generation = m_generation;
        QTimer::singleShot(0, this, [this, generation] {
            if (generation != m_generation)
                return;
            m_result.outcome = DictOutcome::Refused;
            m_result.error = QStringLiteral("the word holds characters that cannot be looked up");
            const DictResult result = m_result;
            ++m_generation;
            emit finished(result);
        });
        return;
    }
    m_command = *command;
    m_step = Step::Banner;
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &DictClient::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &DictClient::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &DictClient::onSocketError);
    connect(m_socket, &QTcpSocket::disconnected, this, &DictClient::onDisconnected);
    m_connectTimer->start(m_connectTimeoutMs);
    m_answerTimer->start(m_answerTimeoutMs);
    m_socket->connectToHost(address.host, address.port);
}

void DictClient::onConnected()
{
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

void DictClient::onSocketError()
{
    if (m_step == Step::Idle || !m_socket)
        return;
    const QString reason = m_socket->errorString();
    onReadyRead(); // what came before the close still counts
    if (m_step != Step::Idle)
        finish(DictOutcome::Unreachable, reason);
}

void DictClient::onDisconnected()
{
    if (m_step == Step::Idle)
        return;
    onReadyRead();
    if (m_step != Step::Idle)
        finish(DictOutcome::Unreachable, QStringLiteral("the server closed the connection"));
}

void DictClient::onReadyRead()
{
    if (!m_socket || m_step == Step::Idle)
        return;
    const QByteArray bytes = m_socket->readAll();
    m_received += bytes.size();
    if (m_received > kMaxAnswerBytes) {
        finish(DictOutcome::Unreachable, QStringLiteral("the answer is too long"));
        return;
    }
    m_buffer += bytes;
    const quint64 generation = m_generation;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n', start);
        if (end < 0)
            break;
        QByteArray line = m_buffer.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = end + 1;
        handleLine(line);
        if (generation != m_generation)
            return; // finished, or a new lookup started from the finished() slot
    }
    m_buffer.remove(0, start);
}

void DictClient::send(const QByteArray &line)
{
    if (m_socket)
        m_socket->write(line);
}

void DictClient::handleLine(const QByteArray &line)
{
    if (m_step == Step::Text) {
        if (line == ".") {
            m_current.text = decodeDefinitionText(m_text, m_charset);
            m_result.definitions.append(m_current);
            m_step = Step::Definitions;
            return;
        }
        const QByteArray content = line.startsWith("..") ? line.mid(1) : line;
        if (m_inHeader) {
            if (content.isEmpty())
                m_inHeader = false;
            else if (const QByteArray charset = charsetOf(content); !charset.isEmpty())
                m_charset = charset;
            return;
        }
        m_text += content;
        m_text += '\n';
        return;
    }

    const int code = statusCode(line);
    const QString said = decodeLoosely(line);
    if (code == 0) {
        finish(DictOutcome::Unreachable, QStringLiteral("not a DICT server: %1").arg(said.left(80)));
        return;
    }
    // 420/421 (server unavailable or shutting down), 530 (access denied)
    // and any other 4xx mean the server cannot serve us now.
    if ((code >= 400 && code < 500) || code == 530) {
        finish(DictOutcome::Unreachable, said);
        return;
    }
    switch (m_step) {
    case Step::Banner:
        if (code != 220) {
            finish(DictOutcome::Unreachable, said);
            return;
        }
        m_step = Step::Client;
        send("CLIENT Lettrino\r\n");
        return;
    case Step::Client:
        // A server that does not know CLIENT (5xx) can still define words.
        m_step = Step::Mime;
        send("OPTION MIME\r\n");
        return;
    case Step::Mime:
        m_mime = code == 250;
        m_step = Step::Define;
        send(m_command);
        return;
    case Step::Define:
        if (code == 150) {
            m_step = Step::Definitions;
        } else if (code == 552) {
            finish(DictOutcome::NotFound, QStringLiteral("no match"));
        } else if (code >= 500) {
            finish(DictOutcome::NotFound, said);
        } else {
            finish(DictOutcome::Unreachable, QStringLiteral("unexpected answer: %1").arg(said.left(80)));
        }
        return;
    case Step::Definitions:
        if (code == 151) {
            const QList<QByteArray> words = statusWords(line);
            m_current = DictDefinition();
            m_current.word = words.size() > 0 ? decodeLoosely(words[0]) : QString();
            m_current.database = words.size() > 1 ? decodeLoosely(words[1]) : QString();
            m_current.description = words.size() > 2 ? decodeLoosely(words[2]) : QString();
            m_text.clear();
            m_charset.clear();
            m_inHeader = m_mime;
            m_step = Step::Text;
        } else if (code == 250) {
            if (m_result.definitions.isEmpty())
                finish(DictOutcome::NotFound, QStringLiteral("no definition in the answer"));
            else
                finish(DictOutcome::Found);
        } else {
            finish(DictOutcome::Unreachable, QStringLiteral("unexpected answer: %1").arg(said.left(80)));
        }
        return;
    case Step::Idle:
    case Step::Text:
        return;
    }
}

void DictClient::finish(DictOutcome outcome, const QString &error)
{
    if (m_step == Step::Idle)
        return;
    m_result.outcome = outcome;
    m_result.error = error;
    if (outcome != DictOutcome::Found)
        m_result.definitions.clear();
    m_connectTimer->stop();
    m_answerTimer->stop();
    const bool greeted = m_step != Step::Banner;
    m_step = Step::Idle;
    ++m_generation;
    if (QTcpSocket *socket = m_socket) {
        m_socket = nullptr;
        socket->disconnect(this);
        if (greeted && socket->state() == QAbstractSocket::ConnectedState) {
            // Say goodbye, but never wait for the server's 221.
            socket->write("QUIT\r\n");
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QTimer::singleShot(m_answerTimeoutMs, socket, [socket] { socket->abort(); socket->deleteLater(); });
            socket->disconnectFromHost();
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }
    const DictResult result = m_result;
    emit finished(result);
}

} // namespace lettrino
