// The DICT client against a real dictd started here on 127.0.0.1 with a
// fixture database built by dictfmt, and against a scripted server for what
// dictd never does (silence, early close, Latin-1, stuffed dots).
#include "dict_client.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace lettrino;

// Registers the type with Qt's meta-type system, which a test data column needs to store it. The
// macro belongs at global scope, hence the qualified name.
Q_DECLARE_METATYPE(lettrino::DictOutcome)

namespace {

// Answers like a DICT server, following a script; keeps every byte received.
class ScriptedServer : public QObject {
public:
    // The fields up to defineAnswer and closeAfterDefine are the script. Set them before the
    // client connects: the banner is sent on connection and the rest is looked up as commands come
    // in. An empty banner makes a server that accepts and then stays silent.
    QByteArray banner = "220 scripted <mime> <1.1@here>\r\n";
    bool closeAfterBanner = false;
    bool mime = true;
    QByteArray defineAnswer = "552 no match\r\n";
    bool closeAfterDefine = false;
    // Grows over the life of the server and is not cleared between connections, so a test can
    // compare the whole conversation byte for byte.
    QByteArray received;
    int connections = 0;
    // Connections still up. Tests wait for this to fall to 0 to see that the client has really
    // left, whereas connections only grows and shows whether one was ever made.
    int open = 0;

    ScriptedServer()
    {
        // No port is given, so the system picks a free one and several servers can run side by
        // side; address() reads it back.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // Takes whatever is waiting, since more than one connection may have queued up by the
            // time this runs.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                ++connections;
                ++open;
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    --open;
                    // The socket is still emitting its own signal here, so it is deleted later
                    // from the event loop and not on the spot.
                    s->deleteLater();
                });
                // Connected before the banner goes out, so no early command from the client can be
                // missed.
                connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
                // disconnectFromHost, called after this when the script asks for it, lets pending
                // bytes go out first, so the client still gets the banner before the close.
                s->write(banner);
                if (closeAfterBanner)
                    s->disconnectFromHost();
            }
        });
    }
    // The default database "!" asks for the first database that has the word.
    DictAddress address(const QString &database = QStringLiteral("!")) const
    {
        return DictAddress{QStringLiteral("127.0.0.1"), server.serverPort(), database};
    }

private:
    void answer(QTcpSocket *s)
    {
        const QByteArray bytes = s->readAll();
        received += bytes;
        // TCP keeps no line boundaries: one read may bring half a command or several. Complete
        // lines are taken off the front and the remainder waits for the next read. The buffer
        // belongs to the server, not to the socket, so tests send commands over one connection at
        // a time.
        pending += bytes;
        qsizetype end;
        while ((end = pending.indexOf("\r\n")) >= 0) {
            const QByteArray line = pending.left(end);
            // The two extra bytes are the CR LF. Left in place, they would be found again as an
            // empty line and answered with 500.
            pending.remove(0, end + 2);
            if (line.startsWith("CLIENT ")) {
                s->write("250 ok\r\n");
            } else if (line == "OPTION MIME") {
                // A server without MIME support refuses the option. The client is expected to go
                // on and read definitions that have no header block.
                s->write(mime ? "250 ok - using MIME headers\r\n" : "500 unknown command\r\n");
            } else if (line.startsWith("DEFINE ")) {
                s->write(defineAnswer);
                if (closeAfterDefine)
                    s->disconnectFromHost();
            } else if (line == "QUIT") {
                s->write("221 bye\r\n");
                // The server closes after its goodbye, which is what brings open back to 0 after a
                // regular lookup.
                s->disconnectFromHost();
            } else {
                s->write("500 unknown command\r\n");
            }
        }
    }

    QTcpServer server;
    QByteArray pending;
};

// Port 0 makes the system choose. The probe stops listening when it goes out of scope, so on
// return the port can be bound by dictd or, in the tests of a refused connection, has nobody
// behind it.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Asks for the 220 banner and not just for a connection, so true means that the server is ready to
// talk. The waits block this thread, so this works for a server in another process but not for
// ScriptedServer, which needs the event loop here.
bool answers(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(200))
        return false;
    return socket.waitForReadyRead(1000) && socket.readLine().startsWith("220 ");
}

// Runs one lookup to its end. The spy is set up before define() so that the signal cannot slip by,
// and the emptiness check covers a result that is already there. Waiting runs the event loop,
// which also lets a ScriptedServer in this thread answer. After 20 seconds without a signal the
// caller gets an Unreachable result whose error text says so.
DictResult lookUp(DictClient &client, const DictAddress &address, const QString &word)
{
    QSignalSpy spy(&client, &DictClient::finished);
    client.define(address, word);
    if (spy.isEmpty() && !spy.wait(20000))
        return DictResult{DictOutcome::Unreachable, word, {}, QStringLiteral("no finished() signal")};
    return spy.takeFirst().at(0).value<DictResult>();
}

// dictfmt -c5 input: headwords (joined by %%%) and their text.
QByteArray fixture(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    // The pair CHAT and "CHAT\nPetit félin." becomes a line of five underscores, a blank line, the
    // headword line CHAT, then the text. The heading stands in the text again because
    // buildDatabase passes --without-headword, which keeps the headword line out of the stored
    // definition.
    QByteArray in;
    for (const auto &[headwords, text] : entries)
        in += "_____\n\n" + headwords + "\n" + text + "\n\n";
    return in;
}

} // namespace

class DictClientTest : public QObject {
    Q_OBJECT

private:
    // Declared before the process, so it is destroyed after it: the databases stay on disk as long
    // as the QProcess object exists.
    QTemporaryDir m_dir;
    QProcess m_dictd;
    // Stays 0 when dictd or dictfmt is not installed; the tests against the real server take that
    // as the sign to skip.
    quint16 m_port = 0;
    bool m_haveGcide = false;

    // Leaves name.dict and name.index in the temporary folder, because dictfmt writes into its
    // working directory. The description becomes the database's short name, which the server sends
    // back with a definition. Zero columns turns line wrapping off, so the texts come back with
    // the line breaks they were given.
    bool buildDatabase(const QString &name, const QString &description, const QByteArray &input)
    {
        QProcess dictfmt;
        dictfmt.setWorkingDirectory(m_dir.path());
        dictfmt.start(QStringLiteral("dictfmt"),
                      {QStringLiteral("-c5"), QStringLiteral("--utf8"), QStringLiteral("--headword-separator"),
                       QStringLiteral("%%%"), QStringLiteral("--without-headword"), QStringLiteral("--columns"),
                       QStringLiteral("0"), QStringLiteral("-s"), description, QStringLiteral("-u"),
                       QStringLiteral("none"), name});
        dictfmt.write(input);
        // dictfmt reads standard input to its end. Without this close it would go on waiting for
        // more, and the wait below would run out.
        dictfmt.closeWriteChannel();
        return dictfmt.waitForFinished(30000) && dictfmt.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dictd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")}).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("dictfmt")).isEmpty()) {
            qWarning("dictd or dictfmt is not installed: the tests against a real server will be skipped");
            return;
        }
        QVERIFY(m_dir.isValid());
        // dictd leaves root for its own user before it reads the databases.
        QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther |
                                                QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        // The first entry is indexed under five headwords, with and without accents, which is how
        // APPORTEE can find it. CHAT is put in both databases to tell "*" from "!", and POINT has
        // a line starting with a dot, which the protocol has to escape on the way.
        QVERIFY(buildDatabase(
            QStringLiteral("fa"), QStringLiteral("Fixture A"),
            fixture({{"APPORTÉ, ÉE%%%APPORTÉ%%%APPORTÉE%%%APPORTE%%%APPORTEE",
                      "APPORTÉ, ÉE\n(a-por-té, tée) part. passé.\n    Apporté par eau ou par charroi."},
                     {"CHAT", "CHAT\nAnimal domestique, de l'ordre des carnassiers."},
                     {"POINT", "POINT\n.Une ligne qui commence par un point.\nEt la suite."}})));
        QVERIFY(buildDatabase(QStringLiteral("fb"), QStringLiteral("Fixture B"),
                              fixture({{"CHAT", "CHAT\nPetit félin."}})));

        QByteArray conf = "global { listen_to 127.0.0.1 }\naccess { allow 127.0.0.1 }\n";
        // The order counts: dictd searches databases in the order of its configuration, so fa
        // answers first for "!" and comes first for "*".
        for (const char *db : {"fa", "fb"})
            conf += QByteArray("database ") + db + " { data \"" + m_dir.filePath(QLatin1String(db) + QStringLiteral(".dict")).toUtf8() +
                    "\" index \"" + m_dir.filePath(QLatin1String(db) + QStringLiteral(".index")).toUtf8() + "\" }\n";
        m_haveGcide = QFile::exists(QStringLiteral("/usr/share/dictd/gcide.index"));
        // Behind database_exit: asked by name only, never by "*" or "!".
        if (m_haveGcide)
            conf += "database_exit\ndatabase gcide { data \"/usr/share/dictd/gcide.dict.dz\" index \"/usr/share/dictd/gcide.index\" }\n";
        QFile confFile(m_dir.filePath(QStringLiteral("dictd.conf")));
        QVERIFY(confFile.open(QIODevice::WriteOnly));
        confFile.write(conf);
        // Closed before dictd starts, so that the buffered text is on disk when it reads the file.
        confFile.close();

        m_port = freePort();
        m_dictd.setStandardErrorFile(m_dir.filePath(QStringLiteral("dictd.log")));
        m_dictd.setStandardOutputFile(QProcess::nullDevice());
        // nodetach keeps dictd in the foreground. If it went to the background, m_dictd would hold
        // a process that had already ended, and cleanupTestCase could not stop the real one.
        m_dictd.start(QStringLiteral("dictd"),
                      {QStringLiteral("-c"), confFile.fileName(), QStringLiteral("-p"), QString::number(m_port),
                       QStringLiteral("--listen-to"), QStringLiteral("127.0.0.1"), QStringLiteral("--locale"),
                       QStringLiteral("C.UTF-8"), QStringLiteral("-d"), QStringLiteral("nodetach")});
        QVERIFY(m_dictd.waitForStarted());
        // A started process is not yet a listening one: dictd first has to open its databases. The
        // probe is therefore repeated for up to 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(answers(m_port), 15000);
    }

    void cleanupTestCase()
    {
        // Without dictd installed the process was never started, and there is nothing to stop.
        if (m_dictd.state() != QProcess::NotRunning) {
            m_dictd.terminate();
            m_dictd.waitForFinished(5000);
        }
    }

    // The column textStart is only the beginning of the first definition, and empty where none is
    // expected. The column databases gives the sources in the order in which they must arrive.
    void realServer_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("word");
        QTest::addColumn<DictOutcome>("outcome");
        QTest::addColumn<QStringList>("databases");
        QTest::addColumn<QString>("textStart");

        QTest::newRow("accent-stripped feminine finds the entry")
            << "fa" << "APPORTEE" << DictOutcome::Found << QStringList{"fa"}
            << "APPORTÉ, ÉE\n(a-por-té, tée) part. passé.\n    Apporté par eau";
        QTest::newRow("accented spelling, any case")
            << "fa" << "apportée" << DictOutcome::Found << QStringList{"fa"} << "APPORTÉ, ÉE";
        QTest::newRow("every database: found in two")
            << "*" << "chat" << DictOutcome::Found << QStringList{"fa", "fb"} << "CHAT\nAnimal";
        QTest::newRow("first database that has it")
            << "!" << "CHAT" << DictOutcome::Found << QStringList{"fa"} << "CHAT\nAnimal";
        QTest::newRow("only in the second database")
            << "fb" << "CHAT" << DictOutcome::Found << QStringList{"fb"} << "CHAT\nPetit félin.";
        QTest::newRow("line starting with a dot kept")
            << "fa" << "POINT" << DictOutcome::Found << QStringList{"fa"}
            << "POINT\n.Une ligne qui commence par un point.\nEt la suite.";
        QTest::newRow("no match (552)") << "*" << "ZZQXW" << DictOutcome::NotFound << QStringList{} << "";
        QTest::newRow("unknown database (550)") << "nodb" << "CHAT" << DictOutcome::NoDatabase << QStringList{} << "";
        QTest::newRow("word with quotes and a blank, sent quoted")
            << "*" << "say \"no\" \\ twice" << DictOutcome::NotFound << QStringList{} << "";
    }

    void realServer()
    {
        if (!m_port)
            QSKIP("dictd is not installed");
        QFETCH(QString, database);
        QFETCH(QString, word);
        QFETCH(DictOutcome, outcome);
        QFETCH(QStringList, databases);
        QFETCH(QString, textStart);

        DictClient client;
        const DictResult r = lookUp(client, DictAddress{QStringLiteral("127.0.0.1"), m_port, database}, word);
        QCOMPARE(r.outcome, outcome);
        QCOMPARE(r.word, word);
        QStringList got;
        for (const DictDefinition &d : r.definitions)
            got << d.database;
        // Compares number and order as well as names: "chat" in "*" has to give fa and then fb. A
        // mismatch leaves the function here, so first() below is not reached with an empty list
        // when a text is expected.
        QCOMPARE(got, databases);
        if (!textStart.isEmpty())
            QVERIFY2(r.definitions.first().text.startsWith(textStart), qPrintable(r.definitions.first().text));
    }

    void realServerSeveralDefinitionsReadAsOneText()
    {
        if (!m_port)
            QSKIP("dictd is not installed");
        DictClient client;
        const DictResult r = lookUp(client, DictAddress{QStringLiteral("127.0.0.1"), m_port, QStringLiteral("*")},
                                    QStringLiteral("CHAT"));
        // With several definitions, each is headed by its database's description and a blank line,
        // and the blank lines at the end are trimmed.
        QCOMPARE(definitionText(r.definitions),
                 QStringLiteral("Fixture A\n\nCHAT\nAnimal domestique, de l'ordre des carnassiers.\n\n"
                                "Fixture B\n\nCHAT\nPetit félin."));
    }

    void realGcide()
    {
        if (!m_port || !m_haveGcide)
            QSKIP("dict-gcide is not installed");
        DictClient client;
        const DictResult r = lookUp(client, DictAddress{QStringLiteral("127.0.0.1"), m_port, QStringLiteral("gcide")},
                                    QStringLiteral("QUIXOTIC"));
        QCOMPARE(r.outcome, DictOutcome::Found);
        // The database is an installed package and not a fixture, so the test looks for a phrase
        // in the entry and in the description instead of comparing whole texts.
        QVERIFY(r.definitions.first().text.contains(QLatin1String("Like Don Quixote")));
        QVERIFY(r.definitions.first().description.contains(QLatin1String("Collaborative International Dictionary")));
    }

    void findToolDefine()
    {
        if (!m_port)
            QSKIP("dictd is not installed");
        const QString address = QStringLiteral("dict://127.0.0.1:%1/d:WORD:fa").arg(m_port);
        // Runs the command-line tool and gives its exit code, or -1 after a crash, which keeps a
        // crash apart from the tool's own codes. The wait blocks the event loop; that is fine here
        // because dictd is a separate process.
        auto run = [](const QStringList &args, QByteArray *out = nullptr) {
            QProcess p;
            p.start(QStringLiteral(LETTRINO_FIND_EXE), args);
            p.waitForFinished(30000);
            if (out)
                *out = p.readAllStandardOutput();
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        QByteArray out;
        // The exit codes checked in this test are 0 for a definition found, 1 for a word that no
        // database has and 2 when the lookup itself could not be made.
        QCOMPARE(run({QStringLiteral("--define"), QStringLiteral("APPORTEE"), QStringLiteral("--address"), address}, &out), 0);
        // A single definition is printed without the database description that heads each one when
        // there are several.
        QCOMPARE(QString::fromUtf8(out),
                 QStringLiteral("APPORTÉ, ÉE\n(a-por-té, tée) part. passé.\n    Apporté par eau ou par charroi.\n"));
        // A plural is found under its singular, and says so first.
        QCOMPARE(run({QStringLiteral("--define"), QStringLiteral("APPORTEES"), QStringLiteral("--address"), address}, &out), 0);
        QCOMPARE(QString::fromUtf8(out), QStringLiteral("APPORTEES → APPORTEE\nAPPORTÉ, ÉE\n(a-por-té, tée) part. passé.\n"
                                                        "    Apporté par eau ou par charroi.\n"));
        QCOMPARE(run({QStringLiteral("--define"), QStringLiteral("ZZQXW"), QStringLiteral("--address"), address}), 1);
        // Nobody listens on this port, so the lookup fails with 2 and not with the 1 of an unknown
        // word.
        QCOMPARE(run({QStringLiteral("--define"), QStringLiteral("CHAT"), QStringLiteral("--address"),
                      QStringLiteral("dict://127.0.0.1:%1/d:WORD").arg(freePort())}), 2);

        // The address file of the language is the address in use.
        QTemporaryDir dist;
        QVERIFY(QDir(dist.path()).mkpath(QStringLiteral("Definitions")));
        QFile file(dist.filePath(QStringLiteral("Definitions/dico_en.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file points at fb, while the address used so far points at fa. The text "Petit
        // félin." expected below can therefore only come from the address in this file.
        file.write(QStringLiteral("dict://127.0.0.1:%1/d:WORD:fb\r\n").arg(m_port).toUtf8());
        file.close();
        QCOMPARE(run({QStringLiteral("--dir"), dist.path(), QStringLiteral("--define"), QStringLiteral("chat"),
                      QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--json")}, &out), 0);
        const QJsonObject o = QJsonDocument::fromJson(out).object();
        QCOMPARE(o[QStringLiteral("status")].toString(), QStringLiteral("found"));
        // The JSON output keeps the text as the server sent it, with its blank line at the end,
        // unlike the trimmed plain output.
        QCOMPARE(o[QStringLiteral("definitions")].toArray().at(0).toObject()[QStringLiteral("text")].toString(),
                 QStringLiteral("CHAT\nPetit félin.\n\n"));
        // French has no address file there.
        QCOMPARE(run({QStringLiteral("--dir"), dist.path(), QStringLiteral("--define"), QStringLiteral("chat"),
                      QStringLiteral("--lang"), QStringLiteral("fr")}), 2);

        // The French set's lemma table is asked before the suffix rules.
        QVERIFY(QDir(dist.path()).mkpath(QStringLiteral("Dicos/ODS")));
        QFile table(dist.filePath(QStringLiteral("Dicos/ODS/lemmes.txt")));
        QVERIFY(table.open(QIODevice::WriteOnly));
        // A table line is the form, a blank, then how many letters to keep and what to add.
        // APPORTAIT with 6EE keeps APPORT and adds EE, giving APPORTEE; ZOO with 0CHAT keeps
        // nothing and becomes CHAT.
        table.write("APPORTAIT 6EE\nZOO 0CHAT\n");
        table.close();
        QCOMPARE(run({QStringLiteral("--dir"), dist.path(), QStringLiteral("--define"), QStringLiteral("APPORTAIT"),
                      QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("--address"), address},
                     &out),
                 0);
        // The first line names the form that was asked for and the one it was found under; the
        // definition follows.
        QVERIFY2(out.startsWith("APPORTAIT → APPORTEE\nAPPORTÉ, ÉE\n"), out.constData());
    }

    void misbehavingServer_data()
    {
        QTest::addColumn<QByteArray>("banner");
        QTest::addColumn<bool>("closeAfterBanner");
        QTest::addColumn<bool>("mime");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closeAfterDefine");
        QTest::addColumn<DictOutcome>("outcome");
        QTest::addColumn<QString>("text");

        const QByteArray banner = "220 scripted <mime> <1.1@here>\r\n";
        // The answer up to the first line of the definition. The database name holds escaped
        // quotes, so the client has to undo the backslashes: misbehavingServer expects A "quoted"
        // name.
        const QByteArray head = "150 1 definitions retrieved\r\n151 \"word\" db \"A \\\"quoted\\\" name\"\r\n";
        // The blank line right after the head is an empty MIME header block. A line of text
        // starting with a dot is sent with one more, so "..leading dot" loses its first dot and
        // "..." becomes "..", while a lone dot ends the definition.
        QTest::newRow("stuffed dot removed, MIME header skipped")
            << banner << false << true
            << head + "\r\n..leading dot\r\n...\r\nplain\r\n.\r\n250 ok\r\n" << false << DictOutcome::Found
            << ".leading dot\n..\nplain\n";
        // The byte E9 is é in Latin-1 but not valid UTF-8 in this place, so the declared charset
        // has to be used for the text to come out right.
        QTest::newRow("Latin-1 declared")
            << banner << false << true
            << head + "Content-Type: text/plain; charset=ISO-8859-1\r\n\r\ncaf\xe9 cr\xe8me\r\n.\r\n250 ok\r\n"
            << false << DictOutcome::Found << "café crème\n";
        // The header name is spelled with a small t and the charset stands in quotes; both have to
        // be understood.
        QTest::newRow("UTF-8 declared")
            << banner << false << true
            << head + "Content-type: text/plain; charset=\"utf-8\"\r\n\r\ncaf\xc3\xa9\r\n.\r\n250 ok\r\n" << false
            << DictOutcome::Found << "café\n";
        // Without the MIME option no header block is sent, so the text starts right after the 151
        // line. Looking for a header here would swallow it.
        QTest::newRow("no MIME, UTF-8 text")
            << banner << false << false << head + "caf\xc3\xa9\r\n.\r\n250 ok\r\n" << false << DictOutcome::Found
            << "café\n";
        // Nothing declares the charset and the bytes are not valid UTF-8, so the client falls back
        // to Latin-1.
        QTest::newRow("no MIME, 8-bit text read as Latin-1")
            << banner << false << false << head + "caf\xe9\r\n.\r\n250 ok\r\n" << false << DictOutcome::Found
            << "café\n";
        QTest::newRow("no match") << banner << false << true << QByteArray("552 no match\r\n") << false
                                  << DictOutcome::NotFound << "";
        QTest::newRow("syntax error") << banner << false << true << QByteArray("501 syntax error\r\n") << false
                                      << DictOutcome::NotFound << "";
        // In this row and the next two, the very first line is not a 220. The lookup ends there as
        // Unreachable, and the empty answer column is not used.
        QTest::newRow("server busy") << QByteArray("420 server temporarily unavailable\r\n") << false << true
                                     << QByteArray() << false << DictOutcome::Unreachable << "";
        QTest::newRow("access denied") << QByteArray("530 access denied\r\n") << false << true << QByteArray()
                                       << false << DictOutcome::Unreachable << "";
        QTest::newRow("not a DICT server") << QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n") << false << true
                                           << QByteArray() << false << DictOutcome::Unreachable << "";
        QTest::newRow("closes after the banner") << banner << true << true << QByteArray() << false
                                                 << DictOutcome::Unreachable << "";
        // The half definition already received must not be shown as a result: the closing dot and
        // the 250 line are missing.
        QTest::newRow("closes in the middle of a definition")
            << banner << false << true << head + "\r\nhalf a defin" << true << DictOutcome::Unreachable << "";
        QTest::newRow("invalid database")
            << banner << false << true << QByteArray("550 invalid database, use SHOW DB for list of databases\r\n")
            << false << DictOutcome::NoDatabase << "";
        // The text holds nothing but blanks, so the definition does not count, although the server
        // announced one.
        QTest::newRow("definition without text")
            << banner << false << true << head + "\r\n \t\r\n\r\n.\r\n250 ok\r\n" << false << DictOutcome::NotFound
            << "";
        QTest::newRow("150 without any 151") << banner << false << true
                                             << QByteArray("150 0 definitions retrieved\r\n250 ok\r\n") << false
                                             << DictOutcome::NotFound << "";
        QTest::newRow("never answers") << QByteArray() << false << true << QByteArray() << false
                                       << DictOutcome::Unreachable << "";
        // The connection stays open but the closing dot does not come, so a time limit has to end
        // the lookup. The text received by then is dropped.
        QTest::newRow("stops before the end") << banner << false << true << head + "\r\nsome text\r\n" << false
                                              << DictOutcome::Unreachable << "";
    }

    void misbehavingServer()
    {
        QFETCH(QByteArray, banner);
        QFETCH(bool, closeAfterBanner);
        QFETCH(bool, mime);
        QFETCH(QByteArray, answer);
        QFETCH(bool, closeAfterDefine);
        QFETCH(DictOutcome, outcome);
        QFETCH(QString, text);

        // Alive before the client connects and until the last check, since that check still needs
        // its connection count.
        ScriptedServer server;
        server.banner = banner;
        server.closeAfterBanner = closeAfterBanner;
        server.mime = mime;
        server.defineAnswer = answer;
        server.closeAfterDefine = closeAfterDefine;
        DictClient client;
        // Short limits let the silent rows end well within the 20 seconds that lookUp waits.
        client.setTimeouts(5000, 500);
        const DictResult r = lookUp(client, server.address(), QStringLiteral("word"));
        QCOMPARE(r.outcome, outcome);
        // The client is free for another lookup by the time its result has been delivered.
        QVERIFY(!client.busy());
        if (outcome == DictOutcome::Found) {
            QCOMPARE(r.definitions.size(), 1);
            QCOMPARE(r.definitions.first().text, text);
            QCOMPARE(r.definitions.first().word, QStringLiteral("word"));
            QCOMPARE(r.definitions.first().database, QStringLiteral("db"));
            QCOMPARE(r.definitions.first().description, QStringLiteral("A \"quoted\" name"));
        } else {
            // Without a definition there must still be an error text, also for a plain "no match",
            // so that the caller has something to show.
            QVERIFY(r.definitions.isEmpty());
            QVERIFY(!r.error.isEmpty());
        }
        // The client says goodbye and leaves, whatever happened.
        QTRY_COMPARE(server.open, 0);
    }

    // Everything the server sends counts towards the cap, the banner and
    // the replies to the greeting too: an answer that ends within it is
    // read whole, one byte more and the lookup stops there.
    void answerCap_data()
    {
        QTest::addColumn<qsizetype>("overCap"); // bytes beyond kMaxAnswerBytes in all
        QTest::newRow("ends at the cap") << qsizetype(0);
        QTest::newRow("one byte past the cap") << qsizetype(1);
    }
    void answerCap()
    {
        QFETCH(qsizetype, overCap);
        ScriptedServer server;
        const QByteArray head = "150 1 definitions retrieved\r\n151 \"word\" db \"db\"\r\n\r\n";
        const QByteArray tail = ".\r\n250 ok\r\n";
        // These literals repeat what ScriptedServer::answer sends to CLIENT and OPTION MIME. If a
        // reply changes there it has to change here, or the total will miss the cap.
        const qsizetype greeting = server.banner.size() + QByteArray("250 ok\r\n").size() +
                                   QByteArray("250 ok - using MIME headers\r\n").size();
        // The text: lines of 62 letters and CR LF, the last one shortened to
        // bring the total where the row wants it.
        const qsizetype textBytes = DictClient::kMaxAnswerBytes + overCap - greeting - head.size() - tail.size();
        // A full line is 62 letters plus CR LF, 64 bytes, and the division rounds down, so between
        // 0 and 63 bytes remain for the last line.
        QByteArray text = QByteArray(62, 'x').append("\r\n").repeated(textBytes / 64);
        const qsizetype rest = textBytes - text.size();
        // A single byte left over could not hold the CR LF of a line. With 5 left, the last line
        // is three letters and CR LF.
        QVERIFY(rest == 0 || rest >= 2);
        if (rest)
            text += QByteArray(rest - 2, 'y') + "\r\n";
        server.defineAnswer = head + text + tail;
        // Checks the arithmetic above before anything is sent, so that a wrong total is not
        // mistaken for an error in the client.
        QCOMPARE(greeting + server.defineAnswer.size(), DictClient::kMaxAnswerBytes + overCap);

        DictClient client;
        // A long limit, so that the size of the answer and not a slow transfer decides the result.
        client.setTimeouts(5000, 60000);
        const DictResult r = lookUp(client, server.address(), QStringLiteral("word"));
        if (overCap > 0) {
            QCOMPARE(r.outcome, DictOutcome::Unreachable);
            // The outcome alone would not do: a dropped connection or a timeout is Unreachable
            // too. The error text shows that the cap was the cause.
            QCOMPARE(r.error, QStringLiteral("the answer is too long"));
            QVERIFY(r.definitions.isEmpty());
        } else {
            QCOMPARE(r.outcome, DictOutcome::Found);
            QCOMPARE(r.definitions.size(), 1);
            // Line ends arrive as CR LF and are kept as LF, so the text is shorter by one byte for
            // each line.
            QCOMPARE(r.definitions.first().text.size(), text.size() - text.count('\r'));
        }
        QTRY_COMPARE(server.open, 0);
    }

    void findToolFiltersWhatTheServerSays_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err"); // what standard error holds
        const QByteArray head = "150 1 definitions retrieved\r\n151 \"word\" db \"d\"\r\n"
                                "Content-Type: text/plain; charset=utf-8\r\n\r\n";
        // The control bytes go, but tab and line feed stay, and so does the printable rest of a
        // sequence: ESC [2J leaves [2J. The two bytes C2 9B are one control character in UTF-8 and
        // go together. Literals are split after a hex escape because a following digit or letter
        // such as 1 or d would be read as part of it, and the NUL is added on its own because it
        // would end the literal.
        QTest::newRow("control characters stripped")
            << head + "caf\xc3\xa9 \x1b[2J\x1b]0;title\x07 bell" + QByteArray(1, '\0') + "nul\ttab\xc2\x9b" "1m\r\n"
                      "\x7f" "del\r\n.\r\n250 ok\r\n"
            << 0 << QByteArray("caf\xc3\xa9 [2J]0;title bellnul\ttab1m\ndel\n") << QByteArray();
        QTest::newRow("no such database")
            << QByteArray("550 invalid database, use SHOW DB for list of databases\r\n") << 2 << QByteArray()
            << QByteArray("550 invalid database, use SHOW DB for list of databases");
        // Once the ESC is stripped no text is left, so this counts as no definition, with exit
        // code 1 and nothing on standard output.
        QTest::newRow("definition without text")
            << head + "\r\n\x1b\r\n.\r\n250 ok\r\n" << 1 << QByteArray() << QByteArray("no definition of \"word\"");
        // The server's error line reaches the terminal as well, so it has to go through the same
        // filter as a definition.
        QTest::newRow("control characters in an error")
            << QByteArray("550 invalid \x1b[31mdatabase\r\n") << 2 << QByteArray() << QByteArray("550 invalid [31mdatabase");
    }

    void findToolFiltersWhatTheServerSays()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        ScriptedServer server;
        server.defineAnswer = answer;
        QProcess find;
        // Set up before the start, so that a tool that ends quickly is still noticed.
        QSignalSpy done(&find, &QProcess::finished);
        find.start(QStringLiteral(LETTRINO_FIND_EXE),
                   {QStringLiteral("--define"), QStringLiteral("word"), QStringLiteral("--address"),
                    QStringLiteral("dict://127.0.0.1:%1/d:WORD:db").arg(server.address().port)});
        // The server answers from this event loop: wait by running it.
        QVERIFY(done.wait(30000));
        QCOMPARE(find.exitStatus(), QProcess::NormalExit);
        QCOMPARE(find.exitCode(), exitCode);
        QCOMPARE(find.readAllStandardOutput(), out);
        const QByteArray said = find.readAllStandardError();
        // The column holds just a part of what is expected, and an empty one matches whatever was
        // written.
        QVERIFY2(said.contains(err), said.constData());
        QVERIFY2(!said.contains('\x1b'), said.constData());
    }

    void conversationAsSent()
    {
        ScriptedServer server;
        DictClient client;
        lookUp(client, server.address(QStringLiteral("littre")), QStringLiteral("été"));
        // The result may arrive before the goodbye has reached the server, so the test waits for
        // the last line before it compares the whole.
        QTRY_VERIFY(server.received.endsWith("QUIT\r\n"));
        // The word travels in quotes as UTF-8, two bytes for each é, and the database name goes
        // unquoted.
        QCOMPARE(server.received, QByteArray("CLIENT Lettrino\r\nOPTION MIME\r\nDEFINE littre \"\xc3\xa9t\xc3\xa9\"\r\nQUIT\r\n"));
    }

    void refusedPort()
    {
        DictClient client;
        // The port was released just before, so the connection is refused and the client has to
        // turn that into a result instead of staying silent.
        const DictResult r = lookUp(client, DictAddress{QStringLiteral("127.0.0.1"), freePort(), QStringLiteral("*")},
                                    QStringLiteral("CHAT"));
        QCOMPARE(r.outcome, DictOutcome::Unreachable);
    }

    // A command ends at CR LF, so a line break inside a word would let the rest of it pass as a
    // command of its own. Words with control characters or line separators are refused as a whole,
    // not cleaned up, while quotes and backslashes are legal and get escaped.
    void dangerousWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QByteArray>("line"); // empty: refused, nothing sent
        QTest::newRow("CR LF then a command") << QStringLiteral("A\r\nQUIT") << QByteArray();
        QTest::newRow("LF alone") << QStringLiteral("A\nSHOW DB") << QByteArray();
        QTest::newRow("CR alone") << QStringLiteral("A\rB") << QByteArray();
        QTest::newRow("tab") << QStringLiteral("A\tB") << QByteArray();
        QTest::newRow("NUL") << QString(QStringLiteral("A") + QChar(0) + QStringLiteral("B")) << QByteArray();
        QTest::newRow("DEL") << QString(QStringLiteral("A") + QChar(0x7F)) << QByteArray();
        QTest::newRow("C1 next line") << QString(QStringLiteral("A") + QChar(0x85)) << QByteArray();
        QTest::newRow("line separator") << QString(QStringLiteral("A") + QChar(0x2028)) << QByteArray();
        // Half of a surrogate pair has no valid UTF-8 form, so there is no correct way to send it.
        QTest::newRow("lone surrogate") << QString(QStringLiteral("A") + QChar(0xD800)) << QByteArray();
        QTest::newRow("empty") << QString() << QByteArray();
        // The protocol limits a command line to 1024 characters, and 1100 letters are over that
        // before the command itself is counted.
        QTest::newRow("too long for one line") << QString(1100, QLatin1Char('A')) << QByteArray();
        // A quote inside the quoted word gets a backslash; unescaped, it would end the word early.
        QTest::newRow("double quotes") << QStringLiteral("say \"hi\"") << QByteArray("DEFINE ! \"say \\\"hi\\\"\"\r\n");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray("DEFINE ! \"a\\\\b\"\r\n");
        QTest::newRow("blank and apostrophe") << QStringLiteral("l'on dit") << QByteArray("DEFINE ! \"l'on dit\"\r\n");
        QTest::newRow("plain word") << QStringLiteral("CHAT") << QByteArray("DEFINE ! \"CHAT\"\r\n");
    }

    void dangerousWords()
    {
        QFETCH(QString, word);
        QFETCH(QByteArray, line);
        // A refused word gives no command at all; value_or turns that into the empty line used by
        // the data rows.
        QCOMPARE(defineCommand(QStringLiteral("!"), word).value_or(QByteArray()), line);

        ScriptedServer server;
        DictClient client;
        const DictResult r = lookUp(client, server.address(), word);
        if (line.isEmpty()) {
            QCOMPARE(r.outcome, DictOutcome::Refused);
            // Refusal comes before connecting: the server has not even seen a connection.
            QCOMPARE(server.connections, 0);
        } else {
            // The server's default answer is 552, so NotFound shows that the word was sent and
            // answered.
            QCOMPARE(r.outcome, DictOutcome::NotFound);
            QTRY_VERIFY(server.received.endsWith("QUIT\r\n"));
            QVERIFY(server.received.contains(line));
            QCOMPARE(server.received.count("\r\n"), 4); // CLIENT, OPTION, DEFINE, QUIT: nothing smuggled
        }
    }

    void newerLookupWins()
    {
        ScriptedServer silent;
        // Without a banner the first lookup stays pending for as long as the test needs it.
        silent.banner.clear();
        ScriptedServer answering;
        answering.defineAnswer = "150 1 definitions retrieved\r\n151 \"second\" db \"d\"\r\n\r\nsecond text\r\n.\r\n250 ok\r\n";
        DictClient client;
        QSignalSpy spy(&client, &DictClient::finished);
        client.define(silent.address(), QStringLiteral("first"));
        // Waits until the connection is really up, so that the second define() has an established
        // connection to drop and not just a pending attempt.
        QTRY_COMPARE(silent.open, 1);
        client.define(answering.address(), QStringLiteral("second"));
        QVERIFY(spy.wait());
        // The first lookup's connection is dropped and never reports.
        QTRY_COMPARE(silent.open, 0);
        QTRY_COMPARE(answering.open, 0);
        // Counted after both servers have seen their connections close, so a late signal from the
        // first lookup would have had time to arrive.
        QCOMPARE(spy.size(), 1);
        const auto r = spy.at(0).at(0).value<DictResult>();
        QCOMPARE(r.word, QStringLiteral("second"));
        QCOMPARE(r.definitions.first().text, QStringLiteral("second text\n"));

        // A refused word answers later too, and a newer lookup overtakes it.
        client.define(answering.address(), QStringLiteral("bad\nword"));
        client.define(answering.address(), QStringLiteral("second"));
        QVERIFY(spy.wait());
        QTRY_COMPARE(answering.open, 0);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).value<DictResult>().outcome, DictOutcome::Found);

        // cancel() silences the lookup in progress.
        client.define(silent.address(), QStringLiteral("third"));
        // As before, the connection has to be up first, or cancel() would be tried on a lookup
        // that has not reached the server.
        QTRY_COMPARE(silent.open, 1);
        client.cancel();
        QTRY_COMPARE(silent.open, 0);
        // The wait above has run the event loop, so a signal from the cancelled lookup would have
        // raised the count to 3.
        QCOMPARE(spy.size(), 2);
    }

    // Rows with valid set to false carry placeholders in the last three columns, which addressForm
    // does not compare.
    void addressForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");

        QTest::newRow("full") << "dict://127.0.0.1:2629/d:WORD:littre" << true << "127.0.0.1" << 2629 << "littre";
        QTest::newRow("default port") << "dict://dict.example.org/d:WORD:gcide" << true << "dict.example.org" << 2628 << "gcide";
        // A missing database and a missing port both have defaults: "!" and 2628.
        QTest::newRow("no database means first match") << "dict://localhost/d:WORD" << true << "localhost" << 2628 << "!";
        QTest::newRow("all databases") << "dict://localhost/d:WORD:*" << true << "localhost" << 2628 << "*";
        QTest::newRow("first that has it") << "dict://localhost/d:WORD:!" << true << "localhost" << 2628 << "!";
        QTest::newRow("scheme in capitals, blanks around") << "  DICT://h:1/d:WORD:wn \r\n" << true << "h" << 1 << "wn";
        // The brackets keep the colons of the IPv6 address apart from the one before the port, and
        // are not part of the host.
        QTest::newRow("IPv6 host") << "dict://[::1]:2629/d:WORD:wn" << true << "::1" << 2629 << "wn";
        // The database is percent-decoded first and checked afterwards: %2A is accepted as "*",
        // while the encoded blank and CR LF further down are refused. Checked before decoding,
        // those two would get into the DEFINE line.
        QTest::newRow("percent-encoded database") << "dict://h/d:WORD:%2A" << true << "h" << 2628 << "*";
        QTest::newRow("web address") << "http://www.example.org/browse/" << false << "" << 0 << "";
        QTest::newRow("no path") << "dict://host" << false << "" << 0 << "";
        QTest::newRow("no host") << "dict:///d:WORD:wn" << false << "" << 0 << "";
        QTest::newRow("empty port") << "dict://h:/d:WORD" << false << "" << 0 << "";
        QTest::newRow("port zero") << "dict://h:0/d:WORD" << false << "" << 0 << "";
        QTest::newRow("port too large") << "dict://h:65536/d:WORD" << false << "" << 0 << "";
        QTest::newRow("port not a number") << "dict://h:x1/d:WORD" << false << "" << 0 << "";
        QTest::newRow("user and password") << "dict://u;auth@h/d:WORD" << false << "" << 0 << "";
        QTest::newRow("match command") << "dict://h/m:WORD:*:exact" << false << "" << 0 << "";
        QTest::newRow("no placeholder") << "dict://h/d:chat:wn" << false << "" << 0 << "";
        QTest::newRow("placeholder in lower case") << "dict://h/d:word:wn" << false << "" << 0 << "";
        QTest::newRow("extra field") << "dict://h/d:WORD:wn:1" << false << "" << 0 << "";
        QTest::newRow("database with a blank") << "dict://h/d:WORD:w%20n" << false << "" << 0 << "";
        QTest::newRow("database with CR LF") << "dict://h/d:WORD:wn%0D%0AQUIT" << false << "" << 0 << "";
        QTest::newRow("host with a blank") << "dict://a b/d:WORD" << false << "" << 0 << "";
    }

    void addressForm()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        const auto address = parseDictAddress(text);
        QCOMPARE(address.has_value(), valid);
        QCOMPARE(looksLikeDictAddress(text), text.trimmed().startsWith(QLatin1String("dict://"), Qt::CaseInsensitive));
        // A refused address is an empty optional, and reading its fields would be undefined.
        if (valid) {
            QCOMPARE(address->host, host);
            QCOMPARE(int(address->port), port);
            QCOMPARE(address->database, database);
        }
    }
};

// Gives the tests an event loop without a graphical application, so they run with no display. The
// moc file is included below because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(DictClientTest)
#include "dict_client_test.moc"
