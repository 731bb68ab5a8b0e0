/*
 * Exercises PageFetcher from end to end: a fixture server inside the test process plays the web,
 * each test navigates a fresh PageFetcher to one of its addresses, and documentComplete is the
 * signal that the result may be read. The routes set up in initTestCase serve the navigation
 * tests, while the byte and charset tests add their own paths. Since server and client share one
 * thread's event loop, nothing is transferred until a test waits. A separate comparison feeds HTML
 * straight to htmlPlainText and checks it against QTextDocument, with no fetch involved.
 */
#include "html_text.h"
#include "http_fixture.h"
#include "page_extraction.h"
#include "page_fetcher.h"

#include <QGuiApplication>
#include <QFile>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>

using lettrino::PageFetcher;

namespace {

// A plain, case-sensitive byte search that stops at the first hit. The failure tests use it to
// check that an error page cannot be taken for a page carrying one of the dictionary markers.
bool holdsAnyMarker(const QByteArray &page)
{
    namespace m = lettrino::markers;
    for (const char *marker : {m::French, m::EnglishStart, m::EnglishEnd, m::Image, m::Span, m::Table})
        if (page.contains(marker))
            return true;
    return false;
}

} // namespace

class PageFetcherTest : public QObject {
    Q_OBJECT

    FixtureServer server;

    // Navigates and waits for the one completion that must follow.
    static bool load(PageFetcher &view, const QString &address, int timeoutMs = 10000)
    {
        // The spy must exist before navigate is called, or a completion could go uncounted.
        QSignalSpy spy(&view, &PageFetcher::documentComplete);
        view.navigate(address);
        // wait succeeds only on a signal that arrives while it runs. A navigate that completed
        // before returning would therefore time out here and fail, so this helper also demands
        // asynchronous completion, bad addresses included. The count then rejects a double report.
        return spy.wait(timeoutMs) && spy.count() == 1;
    }

private slots:
    void initTestCase()
    {
        // A proxy configured on the machine could otherwise intercept requests meant for the
        // loopback server.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QVERIFY(server.isListening());
        server.page("/page", "<html><body><p>Hello</p></body></html>");
        // Three redirects in a row: /hop3 to /hop2 to /hop1 to /page, mixing 302 and 301. Each
        // Location is relative, so it has to be resolved against the address that sent it.
        server.serve("/hop3", FixtureServer::answer(302, {}, {}, "Location: /hop2\r\n"));
        server.serve("/hop2", FixtureServer::answer(302, {}, {}, "Location: /hop1\r\n"));
        server.serve("/hop1", FixtureServer::answer(301, {}, {}, "Location: /page\r\n"));
        server.serve("/loop", FixtureServer::answer(302, {}, {}, "Location: /loop\r\n"));
        server.serve("/gone", FixtureServer::answer(404, "text/html", "<small> <FONT COLOR=red>not a page</small>"));
        server.serve("/broken", FixtureServer::answer(500, "text/html", "oops"));
        server.silent("/silent");
        server.endless("/endless");
    }

    void navigateReturnsAtOnceAndCompletesLater()
    {
        PageFetcher view;
        QSignalSpy spy(&view, &PageFetcher::documentComplete);
        view.navigate(server.url("/page"));
        // The event loop has not run since navigate, so a count above zero would mean the signal
        // was emitted from inside the call.
        QCOMPARE(spy.count(), 0);
        QVERIFY(view.isLoading());
        QVERIFY(spy.wait());
        QCOMPARE(view.source(), QByteArray("<html><body><p>Hello</p></body></html>"));
        QVERIFY(!view.isErrorPage());
        QCOMPARE(view.bodyText(), QString("Hello"));
    }

    void redirectsAreFollowed()
    {
        PageFetcher view;
        QVERIFY(load(view, server.url("/hop3")));
        QVERIFY(!view.isErrorPage());
        // url() must give the address finally reached, /page, and not the /hop3 that was asked
        // for.
        QCOMPARE(view.url().path(), QString("/page"));
    }

    void failuresCompleteWithAnErrorPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("not found") << server.url("/gone");
        QTest::newRow("server error") << server.url("/broken");
        QTest::newRow("redirect loop") << server.url("/loop");
        QTest::newRow("no answer") << server.url("/silent");
        // Same port, but the client opens a TLS handshake with a server that speaks plain HTTP, so
        // the handshake fails before any page is sent.
        QTest::newRow("no TLS at the other end") << server.url("/page").replace("http:", "https:");
        QTest::newRow("missing local file") << QString("/nonexistent/lettrino/page.html");
        QTest::newRow("address without host") << QString("http://");

        // A port that was just free refuses the connection.
        QTcpServer closed;
        // With no port given, the system picks a free one. It has to be read before close, after
        // which serverPort gives 0.
        closed.listen(QHostAddress::LocalHost);
        const quint16 port = closed.serverPort();
        closed.close();
        QTest::newRow("refused") << QString("http://127.0.0.1:%1/page").arg(port);
    }

    void failuresCompleteWithAnErrorPage()
    {
        QFETCH(QString, address);
        PageFetcher view;
        // Keeps the silent row short: the fetcher gives up after 300 ms, well inside the 10000 ms
        // that load waits.
        view.setTransferTimeout(300);
        QVERIFY(load(view, address));
        QVERIFY(view.isErrorPage());
        QVERIFY(!view.isLoading());
        // A failure still leaves a document behind: source and text are both filled, so a caller
        // can show them as it would any page.
        QVERIFY(!view.source().isEmpty());
        QVERIFY(!holdsAnyMarker(view.source()));
        QVERIFY(!view.bodyText().trimmed().isEmpty());
    }

    void endlessBodyStopsAtTheCap()
    {
        PageFetcher view;
        QVERIFY(load(view, server.url("/endless"), 30000));
        // Reaching the cap counts as a normal, truncated load and not as a failure. The body text
        // is printed if this fails, since it would hold the error message.
        QVERIFY2(!view.isErrorPage(), qPrintable(view.bodyText()));
        QCOMPARE(view.source().size(), PageFetcher::MaxBodyBytes);
        QVERIFY(view.source().startsWith("<p>and so on</p>\n"));
    }

    void aNewerNavigationDropsTheOlderOne()
    {
        PageFetcher view;
        QList<QString> completed;
        // Connected before the spy, so the path is already recorded when the spy's wait returns.
        connect(&view, &PageFetcher::documentComplete, &view, [&] { completed.append(view.url().path()); });
        QSignalSpy spy(&view, &PageFetcher::documentComplete);
        view.navigate(server.url("/page"));
        // /hop1 redirects to /page, so both navigations would report the same path. Only the
        // number of completions shows that the first was dropped.
        view.navigate(server.url("/hop1"));
        QVERIFY(spy.wait());
        // The abandoned request never completes, even once it would have:
        // a later navigation's completion comes with nothing before it.
        QTemporaryDir dir;
        QFile local(dir.filePath("x.html"));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write("<p>x</p>");
        local.close();
        view.navigate(local.fileName());
        QTRY_COMPARE(completed.size(), 2);
        QCOMPARE(completed, (QList<QString>{"/page", local.fileName()}));
        QCOMPARE(spy.count(), 2);
    }

    void aLocalLoadIsDroppedByANewerNavigation()
    {
        PageFetcher view;
        QSignalSpy spy(&view, &PageFetcher::documentComplete);
        QTemporaryDir dir;
        QFile local(dir.filePath("a.html"));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write("<p>a</p>");
        local.close();
        view.navigate(local.fileName());
        // Both addresses name the same file, once as a bare path and once as a URL, so the text
        // cannot tell the loads apart; the single completion does.
        view.navigate(QUrl::fromLocalFile(local.fileName()).toString()); // file: address
        QVERIFY(spy.wait());
        QTRY_VERIFY(!view.isLoading());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(view.bodyText(), QString("a"));
    }

    void repeatCompletionReportsAtOnce()
    {
        PageFetcher view;
        QSignalSpy spy(&view, &PageFetcher::documentComplete);
        // No wait here: the signal must be emitted within the call itself, even when nothing has
        // been loaded.
        view.repeatCompletion();
        QCOMPARE(spy.count(), 1);
    }

    void saveSourceWritesTheBytesReceived()
    {
        PageFetcher view;
        QTemporaryDir dir;
        const QString path = dir.filePath("reponse.html");
        QCOMPARE(view.saveSource(path), PageFetcher::SaveResult::NoDocument);
        QVERIFY(!QFile::exists(path));

        // QByteArrayLiteral takes its length from the literal, so the bytes after \x00 are kept;
        // building from a plain char pointer would stop there. The next line checks that the zero
        // byte survived.
        const QByteArray body = QByteArrayLiteral("<html>\r\n<body>\xe9t\xe9\r\n\x00 binary</body></html>\n");
        QCOMPARE(body.count('\0'), 1);
        server.page("/bytes", body, "text/html; charset=iso-8859-1");
        QVERIFY(load(view, server.url("/bytes")));
        QCOMPARE(view.saveSource(path), PageFetcher::SaveResult::Saved);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is opened without text mode, so CR LF pairs, the zero byte and the Latin-1
        // bytes are compared exactly as stored.
        QCOMPARE(saved.readAll(), view.source());
        QCOMPARE(view.source(), body);

        QCOMPARE(view.saveSource(dir.filePath("missing/reponse.html")), PageFetcher::SaveResult::CannotCreate);
    }

    void bodyTextDecodesByCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        const QByteArray latin1 = "<p>caf\xe9</p>";
        const QByteArray utf8 = "<p>caf\xc3\xa9</p>";
        const QString cafe = QString::fromUtf8("café");
        QTest::newRow("latin-1 by header") << QByteArray("text/html; charset=ISO-8859-1") << latin1 << cafe;
        QTest::newRow("latin-1 by meta")
            << QByteArray("text/html")
            << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
               "</head><body>" + latin1 + "</body></html>"
            << cafe;
        QTest::newRow("utf-8 by header") << QByteArray("text/html; charset=utf-8") << utf8 << cafe;
        QTest::newRow("utf-8 by meta")
            << QByteArray("text/html") << "<meta charset=\"UTF-8\">" + utf8 << cafe;
        QTest::newRow("utf-8 by default") << QByteArray("text/html") << utf8 << cafe;
        // If the meta tag won, the bytes C3 A9 would read as two Latin-1 characters instead of one
        // é. The quotes around the header's charset value must be stripped too.
        QTest::newRow("header wins over meta")
            << QByteArray("text/html; charset=\"utf-8\"") << "<meta charset=\"iso-8859-1\">" + utf8 << cafe;
        QTest::newRow("unknown charset reads as latin-1")
            << QByteArray("text/html; charset=x-no-such-thing") << latin1 << cafe;
        QTest::newRow("paragraphs and breaks")
            << QByteArray("text/html") << QByteArray("<p>one</p><p>two<br>three</p>") << QString("one\ntwo\nthree");
        QTest::newRow("scripts are not text")
            << QByteArray("text/html") << QByteArray("<p>a</p><script>document.write('b')</script>")
            << QString("a");
    }

    void bodyTextDecodesByCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        // Gives each row its own path, with spaces encoded: "latin-1 by header" becomes
        // /charset/latin-1%20by%20header.
        const QByteArray path = "/charset/" + QByteArray(QTest::currentDataTag()).toPercentEncoding();
        server.page(path, body, contentType);
        PageFetcher view;
        QVERIFY(load(view, server.url(path)));
        QCOMPARE(view.bodyText().trimmed(), text);
    }

    // Ordinary definition pages read as Qt's rich-text engine, which the
    // view used before, read them: the player sees the same text. (Where
    // a block has closed, Qt runs the next line's text into its last line;
    // we start a line, as browsers do, and the address line stands alone.)
    void textAsQtRendersOrdinaryPages_data()
    {
        QTest::addColumn<QString>("html");
        const QString page = "<HTML>\r\n<head>\r\n<style type=\"text/css\">\r\nSMALL {FONT-SIZE: 11px;COLOR: black;}"
                             "\r\n</style>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                             "\r\n</head>\r\n<body>\r\n%1\r\n%2</small>\r\n</body>\r\n</HTML>\r\n";
        const QString address = "<small><b><font color=\"#911409\">Online dictionary address is not correct."
                                "</font></b></small><br>";
        const QStringList lines{
            "<small> <FONT COLOR=#000080><b>TEST</b></FONT> n.m. Essai d\u00e9cisif.",
            "<tr><td><small> <FONT COLOR=#000080><b>MOT</b></FONT> n.m. Suite de lettres formant un sens "
            "<a href=\"/d/p\">pr\u00e9cis</a>.</td></tr>",
            "<b>word</b><br><br><span class=\"pg\">noun</span><br><table class=\"luna-Ent\"><tr><td>a unit of "
            "language \u2014 spoken</td></tr></table><p>second line</p>",
            "<small>TEST (t\u00e8st), s. m.<br>&nbsp;&nbsp;1\u00b0 Vase de terre; c&#339;ur &lt;d&#39;essai&gt;."
            "<br>.dotted line",
            "<small><b><font color=\"#911409\">Aucune d\u00e9finition du mot \"TEST\" n'a \u00e9t\u00e9 trouv\u00e9e."
            "</font></b></small><br><br>",
            "<small>one<br>&nbsp;&nbsp;two<br>&nbsp;&nbsp;&nbsp;&nbsp;three a  b<br>",
            "<div>a <i>b</i></div><div>c</div><p>d<br>e</p> <span>f</span>",
            "<ol><li>first</li><li>second</li></ol>after",
            "<h2>Title</h2><blockquote>quoted &amp; said</blockquote>",
        };
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QTest::addRow("line %d", int(i)) << page.arg(lines[i], QString());
            // Lines ending in a closed block are left out here, because the two readers differ on
            // text that follows one. Of the nine lines, three are skipped, which gives fifteen
            // rows.
            if (!lines[i].endsWith("</td></tr>") && !lines[i].endsWith("</p>") && !lines[i].endsWith("</blockquote>"))
                QTest::addRow("line %d with the address line", int(i)) << page.arg(lines[i], address);
        }
    }

    void textAsQtRendersOrdinaryPages()
    {
        QFETCH(QString, html);
        QTextDocument document;
        document.setHtml(html);
        QString qt = document.toPlainText();
        // toPlainText leaves this character where an embedded object stands. It also turns
        // no-break spaces into ordinary ones, so htmlPlainText has to do the same to match.
        qt.remove(QChar::ObjectReplacementCharacter);
        QCOMPARE(lettrino::htmlPlainText(html).trimmed(), qt.trimmed());
    }

    void localPageReadsByItsMeta()
    {
        QTemporaryDir dir;
        QFile local(dir.filePath("definition.html"));
        QVERIFY(local.open(QIODevice::WriteOnly));
        // The literal is split after \xe9 because the next letter, f, is a hex digit and would be
        // read as part of the escape. With no HTTP header for a local file, the meta tag is the
        // only statement of the charset.
        local.write("<HTML>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                    "\r\n</head>\r\n<body>\r\n<small>d\xe9" "finition</small>\r\n</body>\r\n</HTML>\r\n");
        local.close();
        PageFetcher view;
        QVERIFY(load(view, local.fileName()));
        QCOMPARE(view.bodyText().trimmed(), QString::fromUtf8("définition"));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // Qt's own HTML reader, the reference, wants one
    PageFetcherTest test;
    // qExec returns zero when every test passed, so its result serves directly as the exit status.
    return QTest::qExec(&test, argc, argv);
}

#include "page_fetcher_test.moc"
