#pragma once

// A small HTTP/1.1 responder on 127.0.0.1 serving the pages a test gives it.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class FixtureServer : public QTcpServer {
public:
    enum class Kind { Answer, Silent, Endless };
    struct Route {
        Kind kind = Kind::Answer;
        QByteArray response; // whole answer, status line to body
    };

    static QByteArray answer(int status, const QByteArray &contentType, const QByteArray &body,
                             const QByteArray &extraHeaders = QByteArray())
    {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Status") + "\r\n";
        if (!contentType.isEmpty())
            out += "Content-Type: " + contentType + "\r\n";
        out += extraHeaders;
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        return out + body;
    }

    FixtureServer() { listen(QHostAddress::LocalHost); }
    // The sockets are deleted after the members they report to: they must
    // not call back on the way.
    ~FixtureServer() override
    {
        for (QTcpSocket *socket : findChildren<QTcpSocket *>())
            socket->disconnect();
    }

    void serve(const QByteArray &path, const QByteArray &response) { m_routes[path] = {Kind::Answer, response}; }
    void page(const QByteArray &path, const QByteArray &body, const QByteArray &contentType = "text/html")
    {
        serve(path, answer(200, contentType, body));
    }
    void silent(const QByteArray &path) { m_routes[path] = {Kind::Silent, {}}; }
    void endless(const QByteArray &path) { m_routes[path] = {Kind::Endless, {}}; }

    QString url(const QByteArray &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()) + QString::fromLatin1(path);
    }
    QList<QByteArray> requested; // paths, in order

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { onRead(socket); });
        // A request cut short (a TLS greeting never ends in a blank line)
        // must not leave its bytes to a later socket at the same address.
        connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }

private:
    void onRead(QTcpSocket *socket)
    {
        QByteArray &buffer = m_pending[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_pending.remove(socket);
        const QByteArray path = requestLine.size() > 1 ? requestLine[1] : QByteArray();
        requested.append(path);
        const auto route = m_routes.constFind(path);
        if (route == m_routes.constEnd()) {
            socket->write(answer(404, "text/html", "<html><body>Not here</body></html>"));
            socket->disconnectFromHost();
        } else if (route->kind == Kind::Answer) {
            socket->write(route->response);
            socket->disconnectFromHost();
        } else if (route->kind == Kind::Endless) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n");
            const QByteArray chunk = QByteArray("<p>and so on</p>\n").repeated(4096);
            const auto more = [socket, chunk] {
                if (socket->bytesToWrite() < 4 * chunk.size())
                    socket->write(chunk);
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
        }
        // Silent: the socket stays open and nothing is ever sent.
    }

    QHash<QByteArray, Route> m_routes;
    QHash<QTcpSocket *, QByteArray> m_pending;
};
