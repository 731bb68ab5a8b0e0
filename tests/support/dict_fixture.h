#pragma once

// A DICT server on 127.0.0.1 answering every DEFINE from a table of words,
// for the window's tests: no dictd needed.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class FakeDictServer : public QObject {
public:
    // DEFINE lines received, without their CR LF.
    QList<QByteArray> defines;
    int open = 0;
    // While set, DEFINE answers wait for release().
    bool hold = false;

    FakeDictServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++open;
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    --open;
                    m_pending.remove(s); // a later socket may get the same address
                    s->deleteLater();
                });
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
                s->write("220 fake <mime> <1.1@127.0.0.1>\r\n");
            }
        });
    }

    // The sockets go with the server, after the members they report to:
    // they must not call back on the way.
    ~FakeDictServer() override
    {
        for (QTcpSocket *s : m_server.findChildren<QTcpSocket *>())
            s->disconnect(this);
    }

    quint16 port() const { return m_server.serverPort(); }
    QString address(const char *database) const
    {
        return QStringLiteral("dict://127.0.0.1:%1/d:WORD:%2").arg(port()).arg(QString::fromLatin1(database));
    }
    // The text (UTF-8, LF line ends) that database `database` has for `word`.
    void entry(const QByteArray &word, const QByteArray &database, const QByteArray &text)
    {
        m_entries[word].append({database, text});
    }
    void release()
    {
        hold = false;
        for (const auto &[socket, word] : std::as_const(m_held))
            if (socket)
                answer(socket, word);
        m_held.clear();
    }

private:
    void onRead(QTcpSocket *s)
    {
        QByteArray &pending = m_pending[s];
        pending += s->readAll();
        qsizetype end;
        while ((end = pending.indexOf("\r\n")) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 2);
            if (line.startsWith("CLIENT ") || line == "OPTION MIME") {
                s->write("250 ok\r\n");
            } else if (line.startsWith("DEFINE ")) {
                defines.append(line);
                // DEFINE db "WORD"
                const QByteArray word = line.mid(line.indexOf('"') + 1).chopped(1);
                if (hold)
                    m_held.append({QPointer<QTcpSocket>(s), word});
                else
                    answer(s, word);
            } else if (line == "QUIT") {
                s->write("221 bye\r\n");
                s->disconnectFromHost();
            } else {
                s->write("500 unknown command\r\n");
            }
        }
    }
    void answer(QTcpSocket *s, const QByteArray &word)
    {
        const auto found = m_entries.constFind(word);
        if (found == m_entries.constEnd()) {
            s->write("552 no match\r\n");
            return;
        }
        QByteArray out = "150 " + QByteArray::number(found->size()) + " definitions retrieved\r\n";
        for (const auto &[database, text] : *found) {
            out += "151 \"" + word + "\" " + database + " \"The " + database + " dictionary\"\r\n";
            out += "Content-Type: text/plain; charset=utf-8\r\n\r\n";
            for (QByteArray line : text.split('\n')) {
                if (line.startsWith('.'))
                    line.prepend('.');
                out += line + "\r\n";
            }
            out += ".\r\n";
        }
        s->write(out + "250 ok\r\n");
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QHash<QByteArray, QList<QPair<QByteArray, QByteArray>>> m_entries;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> m_held;
};
