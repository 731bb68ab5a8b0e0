/*
 * Runs whole dictionary lookups against local web and DICT servers and checks what the player
 * would see. A test calls start on the session; the page fetcher loads the answer and reports a
 * completed document, which the fixture passes to the session's pageCompleted. The session then
 * saves the page, extracts the definition into a second page and hands text and status to
 * FakeHost, which records them. As a rule a lookup adds one status at its start and one at its
 * end, so tests wait for the count of statuses to grow by two. The web server is shared by the
 * tests, whereas directory, host, fetcher and session are new for each.
 */
#include "full_disk.h"
#include "dict_fixture.h"
#include "event_loop_wait.h"
#include "html_text.h"
#include "http_fixture.h"
#include "lookup_session.h"
#include "test_files.h"
#include "ui_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

using namespace lettrino;

namespace {

// Stands in for the main window: records what the lookup shows.
class FakeHost : public LookupHost {
public:
    // Tests may change it while a lookup runs; the session asks for it again when the page has
    // arrived.
    std::string language = "francais";
    // Grows through the whole test and is never cleared, so the expected counts add up over
    // successive lookups.
    QStringList statuses;
    QString definitionText;
    int definitionPageShown = 0;
    bool layoutSwitched = false;
    bool failSave = false;
    // Borrowed from the fixture, which sets it before the first lookup and destroys the fetcher
    // before the host.
    PageFetcher *view = nullptr;
    int pumps = 0;
    // Called after each round of events with its running number, so that a test can act at a
    // chosen point in the middle of an extraction.
    std::function<void(int)> onPump;

    // A view into the member above, so it holds only until a test assigns another language.
    std::string_view lookupLanguage() const override { return language; }
    void processPendingEvents() override
    {
        // Events run first, then the hook. Timers and network replies that are due have therefore
        // been handled when a test's own action takes place.
        QCoreApplication::processEvents();
        // Rounds are counted only while a hook is set, so a hook installed after earlier lookups
        // still starts at 1.
        if (onPump)
            onPump(++pumps);
    }
    void showLookupStatus(const QString &text) override { statuses.append(text); }
    void showDefinitionPage() override { ++definitionPageShown; }
    void setDefinitionText(const QString &text) override { definitionText = text; }
    // Reads and clears in one step, so that one layout switch can answer for one completion only.
    bool takeLayoutSwitched() override { return std::exchange(layoutSwitched, false); }
    QStringList lemmas; // what the set's table would give, for any word
    QStringList lemmasOf(const QString &) const override { return lemmas; }
    PageFetcher::SaveResult saveSnapshot(const QString &path) override
    {
        // A failure reports a file that cannot be created and leaves the path untouched, so
        // whatever lay there before is still there to be read by mistake.
        return failSave ? PageFetcher::SaveResult::CannotCreate : view->saveSource(path);
    }
    // What the window does on a layout switch.
    void switchLayout()
    {
        // A flag still raised means that the completion for an earlier switch has not been
        // answered yet, and a second one would then be taken for a real page event.
        if (!layoutSwitched) {
            layoutSwitched = true;
            // The flag has to be up before this call, because the completion reaches the session
            // within it and is told apart from a loaded page by the flag alone.
            view->repeatCompletion();
        }
    }
};

QString firstLine(const QString &text)
{
    // Blank lines at the start are trimmed away first, so the result is empty only for a text with
    // nothing but white space.
    return text.trimmed().section(QLatin1Char('\n'), 0, 0);
}

// The literal is split after \xe9 because the c that follows is a hexadecimal digit and would be
// read as part of the escape. The two links differ in case on purpose: the expected page below
// loses the upper-case one and keeps the other.
const QByteArray frenchLine = "<tr><td><small> <FONT COLOR=#000080><b>MOT</b></FONT> n.m. Suite de lettres "
                              "<A HREF=\"/d/lettre\">formant</A> un sens <a href=\"/d/p\">pr\xe9" "cis</a>.</td></tr>";
// A second line carries the same opening marker, so that the tests show that the extraction takes
// the first and stops there.
const QByteArray frenchPage = "<html>\r\n<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                              "charset=iso-8859-1\"></head>\r\n<body><table>\r\n" + frenchLine +
                              "\r\n<tr><td><small> <FONT COLOR=red>second</td></tr>\r\n</table></body></html>\r\n";

// The definition lies between the two section comments. The picture with its caption and the
// footer are there to be left out, and the dash is UTF-8, so a wrong character set would show in
// the text.
const QByteArray englishPage =
    "<html><head><meta charset=\"utf-8\"></head><body>\n"
    "<div><!-- google_ad_section_start(name=def) --></div>\n"
    "<b>word</b><img src=\"http://img/x.png\" alt=\"pic\">caption<span class=\"pg\">noun</span>"
    "<table class=\"luna-Ent\"><tr><td>a unit of language \xe2\x80\x94 spoken</td></tr></table>\n"
    "<p>second <A HREF=\"/browse/line\">line</A></p>\n"
    "<!-- google_ad_section_end(name=def) -->\n<p>footer</p></body></html>\n";

// The path that results when the word MOT is put into the gap of the French address.
const char *frenchPath = "/traduction/dictionnaire.asp/definition/MOT/2007";

} // namespace

// The class is declared in a source file, so the moc output has to be included at the end of it;
// without that its slots and signals would not link.
class LookupSessionTest : public QObject {
    Q_OBJECT

    FixtureServer server;
    // The session works on the host, the fetcher and the directory, so it is declared last and
    // would be destroyed first if cleanup had not run.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<PageFetcher> view;
    std::unique_ptr<LookupSession> session;

    // The two slashes in a row mark the place for the word: MOT turns "definition//2007" into
    // "definition/MOT/2007". The English address has no such gap and gets the word at its end.
    QString frenchAddress() const { return server.url("/traduction/dictionnaire.asp/definition//2007"); }
    QString englishAddress() const { return server.url("/browse/"); }
    QString definitionsDir() const { return dir->path() + "/Definitions/"; }

private slots:
    // Fills the shared server once. The tests that add pages later use words of their own, so that
    // they do not change what another test gets.
    void initTestCase()
    {
        // A proxy set on the machine could otherwise answer for the local server and turn a
        // refused connection into some other failure.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        server.page(frenchPath, frenchPage);
        server.page("/browse/WORD", englishPage, "text/html; charset=utf-8");
        server.page("/browse/OTHER", "<html><body>no markers here</body></html>");
        server.page("/traduction/dictionnaire.asp/definition/RIEN/2007", "<html><body>rien</body></html>");
        server.serve("/browse/GONE", FixtureServer::answer(404, "text/html", "<small> <FONT COLOR=#000>x"));
        // The body carries the French marker although the status is 404, so a lookup that ignored
        // the status would find a definition here.
        server.serve("/traduction/dictionnaire.asp/definition/GONE/2007",
                     FixtureServer::answer(404, "text/html", "<small> <FONT COLOR=#000>x"));
        // The request is taken and recorded but gets no answer, so only a time limit ends a lookup
        // of this word.
        server.silent("/browse/SLOW");
        server.serve("/browse/BROKEN", FixtureServer::answer(500, "text/html", "<p>oops</p>"));
        // Redirects to itself, so that the fetcher has to give up by its own count of redirects.
        server.serve("/browse/LOOP", FixtureServer::answer(302, "text/html", "", "Location: /browse/LOOP\r\n"));
        server.page("/traduction/dictionnaire.asp/definition/EN/2007", englishPage);
        // Forty lines without a marker come before the definition, which gives tests that act
        // between two lines enough rounds of events to do so.
        QByteArray longPage;
        for (int i = 0; i < 40; ++i)
            longPage += "<p>filler line</p>\r\n";
        server.page("/traduction/dictionnaire.asp/definition/LONG/2007",
                    longPage + "<small> <FONT COLOR=#000>LONG definition\r\n");
        server.page("/traduction/dictionnaire.asp/definition/AUTRE/2007",
                    "<small> <FONT COLOR=#000>AUTRE definition\r\n");
    }

    // Builds everything anew for each test and each data row, so statuses, flags and saved pages
    // start empty.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        // The directory for the saved pages is made here, so a page that is missing later was not
        // written, rather than having had no place to go.
        QVERIFY(QDir(dir->path()).mkdir("Definitions"));
        host = std::make_unique<FakeHost>();
        view = std::make_unique<PageFetcher>();
        // Short enough for the silent page to fail within a test, and long enough for a local
        // answer to arrive.
        view->setTransferTimeout(500);
        host->view = view.get();
        session = std::make_unique<LookupSession>(*host, *view, dir->path() + "/");
        // Events after every line of a page, so that tests can act between
        // two lines.
        session->setEventInterval(0);
        // The lambda looks the session up at each signal instead of capturing the object, so a
        // test may replace the session without connecting again.
        connect(view.get(), &PageFetcher::documentComplete, this, [this] { session->pageCompleted(); });
    }

    void cleanup()
    {
        // The session goes first because it refers to the fetcher and the host, and the directory
        // last because both saved pages lie in it.
        session.reset();
        view.reset();
        host.reset();
        dir.reset();
    }

    void frenchDefinition()
    {
        // Text left from an earlier lookup, which has to be gone as soon as start returns rather
        // than when the answer comes.
        host->definitionText = "the last word's definition";
        session->start("MOT", frenchAddress());
        QCOMPARE(host->statuses, QStringList{" Recherche de \"MOT\" en cours..."});
        // The page says so while the lookup runs.
        QCOMPARE(host->definitionText, QString("Recherche de la définition de MOT..."));
        QCOMPARE(host->definitionPageShown, 1);
        // The first half of a lookup: the next completion is to be read as the online page. After
        // the extraction the first two flags have changed places, so further completions show the
        // saved definition instead.
        QVERIFY(session->AwaitingOnlinePage && !session->LocalPageRequested && !session->NoLookupYet);
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        QCOMPARE(host->statuses.last(), QString(" Recherche de  \"MOT\" terminée."));
        QVERIFY(!session->AwaitingOnlinePage && session->LocalPageRequested);

        // The answer is saved byte for byte, still in Latin-1, since the extraction reads this
        // file back.
        QCOMPARE(readFile(definitionsDir() + "reponse.html"), frenchPage);
        // The upper-case link is gone together with its closing tag while its text stays. The
        // lower-case link passes through unchanged.
        const QByteArray stripped = "<tr><td><small> <FONT COLOR=#000080><b>MOT</b></FONT> n.m. Suite de lettres "
                                    "formant un sens <a href=\"/d/p\">pr\xe9" "cis</a>.</td></tr>";
        // The whole file is compared, so line ends, style and character set count as well. The
        // line marked "second" is absent, because only the first marked line is taken.
        QCOMPARE(readFile(definitionsDir() + "definition.html"),
                 "<HTML>\r\n<head>\r\n<style type=\"text/css\">\r\n"
                 "SMALL {FONT-SIZE: 11px;COLOR: black;FONT-FAMILY: Verdana;TEXT-DECORATION: none}\r\n"
                 "</style>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
                 "</head>\r\n<body>\r\n" + stripped + "\r\n"
                 // A definition found never says the address is wrong.
                 "</small>\r\n</body>\r\n</HTML>\r\n");
        // Tags are gone and the accent is right, which shows that the Latin-1 bytes were decoded
        // by the character set the page names.
        QVERIFY(host->definitionText.trimmed().startsWith(QString("MOT n.m. Suite de lettres formant un sens précis.")));
    }

    void englishDefinition()
    {
        host->language = "anglais";
        session->start("WORD", englishAddress());
        QCOMPARE(host->statuses, QStringList{" Searching definition for \"WORD\" ..."});
        QCOMPARE(host->definitionText, QString("Looking up WORD..."));
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        QCOMPARE(host->statuses.last(), QString(" Search for  \"WORD\" complete."));
        QCOMPARE(readFile(definitionsDir() + "reponse.html"), englishPage);
        // Between the sections the picture and the caption after it give way to two breaks, both
        // link tags are dropped, and the lines are joined into one. Only that part is checked,
        // since the frame around it is compared in full for French.
        const QByteArray page = readFile(definitionsDir() + "definition.html");
        QVERIFY(page.contains("charset=utf-8\">\r\n</head>\r\n<body>\r\n<b>word</b><br><br><span class=\"pg\">noun"
                              "</span><br><table class=\"luna-Ent\"><tr><td>a unit of language \xe2\x80\x94 spoken"
                              "</td></tr></table><p>second line</p>\r\n"));
        const QString text = host->definitionText;
        QVERIFY2(text.contains("a unit of language — spoken"), qPrintable(text));
        QVERIFY(text.contains("second line"));
        // The caption lies inside the section and the footer after its end, so the two are left
        // out for different reasons.
        QVERIFY(!text.contains("caption") && !text.contains("footer"));
    }

    void noDefinition_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<QString>("text");
        // Whether the page says the address is not correct: only when the
        // dictionary could not be reached or refused the request (the test
        // server is not the built-in dictionary). The status line then says
        // that it did not answer, else that it has no definition.
        QTest::addColumn<bool>("addressLine");
        // The placeholder is filled in row by row, so each expected text names the word that row
        // asks for.
        const QString fr = QString::fromUtf8("Aucune définition du mot \"%1\" n'a été trouvée.");
        const QString en = QString("No definition of \"%1\" found");
        QTest::newRow("fr no marker") << "francais" << "RIEN" << false << fr.arg("RIEN") << false;
        QTest::newRow("fr not found") << "francais" << "GONE" << false << fr.arg("GONE") << false;
        QTest::newRow("fr server down") << "francais" << "RIEN" << true << fr.arg("RIEN") << true;
        QTest::newRow("en no marker") << "anglais" << "OTHER" << false << en.arg("OTHER") << false;
        QTest::newRow("en not found") << "anglais" << "GONE" << false << en.arg("GONE") << false;
        // A 500 counts as a server that failed, unlike the 404 above, which is a plain answer that
        // the word is unknown.
        QTest::newRow("en server error") << "anglais" << "BROKEN" << false << en.arg("BROKEN") << true;
        QTest::newRow("en too many redirects") << "anglais" << "LOOP" << false << en.arg("LOOP") << true;
        // Ends by the fetcher's limit of 500 ms set in init, well before the wait for the second
        // status gives up.
        QTest::newRow("en no answer") << "anglais" << "SLOW" << false << en.arg("SLOW") << true;
        QTest::newRow("en server down") << "anglais" << "OTHER" << true << en.arg("OTHER") << true;
    }

    void noDefinition()
    {
        QFETCH(QString, language);
        QFETCH(QString, word);
        QFETCH(bool, serverDown);
        QFETCH(QString, text);
        QFETCH(bool, addressLine);
        host->language = language.toStdString();
        QString address = language == "francais" ? frenchAddress() : englishAddress();
        // Listening gives a port that is free on this machine, and the end of the block closes it
        // again. A connection to it is then refused at once, with no wait for a time limit.
        if (serverDown) {
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost);
            address.replace(QString::number(server.serverPort()), QString::number(closed.serverPort()));
        }
        session->start(word, address);
        // The first status is the search, the second its end. Waiting for the count works for each
        // row, whatever the second one says.
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        QCOMPARE(firstLine(host->definitionText), text);
        // Says in the status what the page says in its second part: the same column decides which
        // ending is expected and whether the address line appears.
        QCOMPARE(host->statuses.last(),
                 texts::statusLookupEnded(host->language, word,
                                          addressLine ? texts::LookupEnd::NoAnswer : texts::LookupEnd::NoDefinition));
        // Compared for equality with the column, so the line may neither be missing after a
        // failure nor appear after an ordinary miss.
        QCOMPARE(host->definitionText.contains(language == "francais"
                                                   ? "L'adresse du dictionnaire en ligne n'est pas correcte."
                                                   : "Online dictionary address is not correct."),
                 addressLine);
    }

    // Follows one session through a sequence of completions, so each step depends on the flags and
    // the count of statuses left by the step before.
    void dispatch()
    {
        // Before any lookup, and the layout applied at start-up.
        view->repeatCompletion();
        host->switchLayout();
        // Cleared within the call, although no lookup has taken place: the flag is looked at
        // before the question of whether there has been a lookup.
        QVERIFY(!host->layoutSwitched);
        QVERIFY(host->statuses.isEmpty());
        QVERIFY(host->definitionText.isEmpty());

        // The first lookup completes all the same.
        host->language = "anglais";
        session->start("WORD", englishAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        // Kept to compare with later displays of the same word, which must not differ by a
        // character.
        const QString shown = host->definitionText;

        // Phase 2 repeats on any later event.
        host->definitionText.clear();
        // No new request is made. The session is in its second phase, so the completion shows the
        // saved page again and adds a third status.
        view->repeatCompletion();
        QCOMPARE(host->definitionText, shown);
        QCOMPARE(host->statuses.size(), 3);
        QCOMPARE(host->statuses.last(), QString(" Search for  \"WORD\" complete."));

        // A layout switch only clears its flag.
        host->switchLayout();
        QVERIFY(!host->layoutSwitched);
        QCOMPARE(host->statuses.size(), 3);

        // A flag raised but not yet answered swallows exactly one event.
        host->layoutSwitched = true;
        view->repeatCompletion();
        QVERIFY(!host->layoutSwitched);
        QCOMPARE(host->statuses.size(), 3);

        // A lookup right after a switch, and a switch while the page loads.
        host->switchLayout();
        session->start("OTHER", englishAddress());
        // The completion caused by the switch arrives before the page. Were it taken for the
        // online page, the lookup would read a document that is not there yet.
        host->switchLayout();
        // Waits for the text of the last status rather than a count, which holds even if a switch
        // were to add a status.
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.last(), QString(" No definition of \"OTHER\" found."), 10000);
        QCOMPARE(firstLine(host->definitionText), QString("No definition of \"OTHER\" found"));

        // A switch in the middle of the extraction.
        host->onPump = [this](int n) {
            if (n == 2)
                host->switchLayout();
        };
        session->start("WORD", englishAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.last(), QString(" Search for  \"WORD\" complete."), 10000);
        QCOMPARE(host->definitionText, shown);
    }

    void unknownLanguageDoesNothing()
    {
        host->language = "deutsch";
        host->layoutSwitched = true;
        view->repeatCompletion();
        // The flag stays up, because an unknown language ends the handling before the flag is
        // looked at.
        QVERIFY(host->layoutSwitched);
        session->start("MOT", frenchAddress());
        QVERIFY(host->statuses.isEmpty());
        // The session has not moved to its first phase, so a later completion still counts as one
        // before any lookup.
        QVERIFY(session->NoLookupYet);
    }

    // The rows follow the order of the checks: language, layout switch, whether there was a
    // lookup, then the two phase flags. Where several conditions hold, the earlier one wins, as in
    // the row with both a switch and an awaited page.
    void decisionTable_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<bool>("noLookupYet");
        QTest::addColumn<bool>("awaiting");
        QTest::addColumn<bool>("localRequested");
        QTest::addColumn<int>("action");
        using A = PageEventAction;
        QTest::newRow("other language") << false << true << false << true << false << int(A::Nothing);
        QTest::newRow("layout switched first") << true << true << false << true << false << int(A::ClearLayoutSwitched);
        QTest::newRow("switched before lookup") << true << true << true << false << false << int(A::ClearLayoutSwitched);
        QTest::newRow("before first lookup") << true << false << true << false << false << int(A::Nothing);
        QTest::newRow("online page") << true << false << false << true << false << int(A::ExtractOnlinePage);
        // Not a state of a running lookup, where one flag gives way to the other, but the function
        // still has to give an answer for it and does nothing.
        QTest::newRow("both set") << true << false << false << true << true << int(A::Nothing);
        QTest::newRow("definition page") << true << false << false << false << true << int(A::ShowDefinitionPage);
    }

    void decisionTable()
    {
        QFETCH(bool, known);
        QFETCH(bool, switched);
        QFETCH(bool, noLookupYet);
        QFETCH(bool, awaiting);
        QFETCH(bool, localRequested);
        QFETCH(int, action);
        // Both sides are plain integers, so that a failure prints the two values.
        QCOMPARE(int(decidePageEvent(known, switched, noLookupYet, awaiting, localRequested)), action);
    }

    void newestLookupWinsWhileLoading()
    {
        host->language = "anglais";
        session->start("SLOW", englishAddress());
        // Starts while the first request is still open, with no events in between, so the first
        // one has to be dropped rather than waited for.
        session->start("WORD", englishAddress());
        // Three statuses, not four: two searches and one end. The dropped lookup reports none.
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 3, 10000);
        QCOMPARE(host->statuses.last(), QString(" Search for  \"WORD\" complete."));
        QVERIFY(host->definitionText.contains("a unit of language"));
        // Shows that the first request had really reached the server, so that it was a live
        // request that was dropped.
        QVERIFY(server.requested.contains("/browse/SLOW"));
        // A later lookup that times out outlives the dropped one's deadline:
        // by its end the dropped request would have shown up.
        session->start("SLOW", englishAddress());
        // The word is asked for again and runs to its time limit, which brings a search and an
        // ending, 3 + 2 = 5. A late ending of the first request would make the count or the list
        // differ.
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 5, 10000);
        QCOMPARE(host->statuses.mid(3), (QStringList{" Searching definition for \"SLOW\" ...",
                                                      " The dictionary did not answer for \"SLOW\"."}));
    }

    void newestLookupWinsDuringExtraction()
    {
        host->onPump = [this](int n) {
            // The number is passed only once, as the rounds go on counting, so the new lookup does
            // not start itself again. The filler lines of the LONG page see to it that a fifth
            // round comes.
            if (n == 5)
                session->start("AUTRE", frenchAddress());
        };
        session->start("LONG", frenchAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.last(), QString(" Recherche de  \"AUTRE\" terminée."), 10000);
        QVERIFY(firstLine(host->definitionText).startsWith(QString("AUTRE definition")));
        // Looks at each status, since a completion of the dropped word could come before the last
        // one and be covered by it.
        for (const QString &status : host->statuses)
            QVERIFY2(!status.contains("\"LONG\" termin"), qPrintable(status));
        // The outer extraction still returns after the new lookup has started, and must not write
        // its part over the newer page.
        QVERIFY(!readFile(definitionsDir() + "definition.html").contains("LONG"));
    }

    void languageChangeDuringLookup()
    {
        // A French address whose page carries the English markers: once the
        // language has changed, the English extraction reads it.
        session->start("EN", frenchAddress());
        // Changed after start and before any events run, so the request went to the French address
        // while the page is read by the English rules.
        host->language = "anglais";
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        QCOMPARE(host->statuses.last(), QString(" Search for  \"EN\" complete."));
        QVERIFY(host->definitionText.contains("a unit of language"));
        QVERIFY(readFile(definitionsDir() + "definition.html").contains("charset=utf-8"));
    }

    void snapshotThatCannotBeWrittenIsNeverReadStale()
    {
        // Holds a definition with a valid marker, so reading the old file after the failed save
        // would show STALE as the meaning of MOT.
        QFile stale(definitionsDir() + "reponse.html");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("<small> <FONT COLOR=#000>STALE definition\r\n");
        stale.close();
        host->failSave = true;
        session->start("MOT", frenchAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        // The status names the file that could not be saved, while the text below falls back to
        // the message for a word not found.
        QCOMPARE(host->statuses.last(),
                 texts::statusLookupNotSaved("francais", "MOT", definitionsDir() + "reponse.html"));
        QCOMPARE(firstLine(host->definitionText), QString::fromUtf8("Aucune définition du mot \"MOT\" n'a été trouvée."));
    }

    void definitionPageThatCannotBeWritten()
    {
        // A directory under the page's name makes writing fail whatever rights the user has, which
        // a read-only file would not do for an administrator.
        QVERIFY(QDir(definitionsDir()).mkdir("definition.html"));
        host->definitionText = "previous";
        session->start("MOT", frenchAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        // The online page was saved without trouble, so the name in the status has to be that of
        // the second file.
        QCOMPARE(host->statuses.last(),
                 texts::statusLookupNotSaved("francais", "MOT", definitionsDir() + "definition.html"));
        // Neither the last word's definition nor a lookup that has stopped.
        QCOMPARE(host->definitionText, QString());
    }

    void fullDiskKeepsBothPagesAndSaysSo()
    {
        FullDisk disk(dir->filePath("full"));
        // The test needs a small disk it can fill, which not every machine allows, so it is
        // skipped with the reason rather than failed.
        if (!disk.skipReason().isEmpty())
            QSKIP(qPrintable(disk.skipReason()));
        const QString pages = disk.filePath("Definitions") + "/";
        QVERIFY(QDir().mkpath(pages));
        // Both pages are written while there is still room, so that the test can tell a kept page
        // from one cut to nothing.
        for (const char *name : {"reponse.html", "definition.html"}) {
            QFile old(pages + name);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("<html><body>the old page</body></html>");
        }
        QVERIFY(disk.fill());
        // The new session writes to the full disk but keeps host and fetcher. The connection made
        // in init reaches it through the member.
        session = std::make_unique<LookupSession>(*host, *view, disk.path() + "/");
        session->start("MOT", frenchAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        // Neither page can be saved, and the last status names the definition page.
        QCOMPARE(host->statuses.last(), texts::statusLookupNotSaved("francais", "MOT", pages + "definition.html"));
        // A file opened for writing in place would be empty by now; the old bytes can only survive
        // if a failed write leaves the target alone.
        for (const char *name : {"reponse.html", "definition.html"})
            QCOMPARE(readFile(pages + name), QByteArray("<html><body>the old page</body></html>"));
        QTest::qWait(50); // nothing else comes: no completion is reported
        QCOMPARE(host->statuses.size(), 2);
        // The disk is a local object and goes away at the end of this function, before cleanup
        // runs, so the session that uses it has to go first.
        session.reset();
    }

    void wordIsEncodedAndMayBeEmpty()
    {
        host->language = "anglais";
        session->start("A B", englishAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        // The blank has to arrive as %20. The list holds whole paths, so this matches one request
        // exactly.
        QVERIFY(server.requested.contains("/browse/A%20B"));
        session->start("", englishAddress());
        QCOMPARE(host->statuses.last(), QString(" Searching definition for \"\" ..."));
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 4, 10000);
        // An empty word ends with an empty status, neither found nor missing, though the request
        // is still made and is the last one recorded.
        QCOMPARE(host->statuses.last(), QString());
        QVERIFY(server.requested.endsWith("/browse/"));
    }

    // Correctness bounds, not benchmarks: each of these pages froze the
    // window for ten seconds to several minutes.
    void hostilePagesEndWithinBounds_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("text"); // how the text shown starts

        const QByteArray fr = "<small> <FONT COLOR=#000>";
        // The line breaks inside these markers put them on lines of their own, so that the
        // definition between them does not share a line with either.
        const QByteArray start = "<!-- google_ad_section_start(name=def) -->\n";
        const QByteArray end = "\n<!-- google_ad_section_end(name=def) -->\n";
        QTest::newRow("100,000 anchors") << "francais" << fr + QByteArray("<A HREF=\"/w\">w</A> ").repeated(100'000)
                                         << "w w w";
        // Closing tags show nothing, as in a browser.
        QTest::newRow("400 KB of closing anchors") << "francais" << fr + QByteArray("</A>").repeated(100'000)
                                                   << "";
        QTest::newRow("10,000 nested tables")
            << "anglais" << start + QByteArray("<table><tr><td>").repeated(10'000) + "deep" + end << "deep";
        QTest::newRow("nested lists never closed")
            << "anglais" << start + QByteArray("<ul><li><div><b>").repeated(40'000) + "deep" + end << "deep";
        // The lines are joined without blanks, so three million letters make one run, which the
        // box then breaks after kLongestUnbrokenRun.
        QTest::newRow("3 million one-letter lines")
            << "anglais" << start + QByteArray("a\n").repeated(3'000'000) + end << QString(kLongestUnbrokenRun, 'a') + "\n";
        QTest::newRow("one word of a megabyte") << "francais" << fr + QByteArray(1'000'000, 'm')
                                                << QString(kLongestUnbrokenRun, 'm') + "\n";
        // As large as a body may be and without a marker, so each of the empty lines is read
        // before the answer is that nothing was found.
        QTest::newRow("8 MB of line breaks") << "francais" << QByteArray(PageFetcher::MaxBodyBytes, '\n')
                                             << "Aucune définition du mot \"HOSTILE\"";
    }

    void hostilePagesEndWithinBounds()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, page);
        QFETCH(QString, text);
        host->language = language.toStdString();
        // Goes back to the normal interval. The zero from init would run events after each of
        // three million lines and measure that instead of the extraction.
        session->setEventInterval(LookupSession::kDefaultEventIntervalMs);
        const QByteArray path = language == "francais" ? "/traduction/dictionnaire.asp/definition/HOSTILE/2007"
                                                       : "/browse/HOSTILE";
        server.page(path, page);
        QElapsedTimer clock;
        clock.start();
        session->start("HOSTILE", language == "francais" ? frenchAddress() : englishAddress());
        // The transfer runs at the event loop's pace, not QTRY's.
        QVERIFY(runEventsUntil([&] { return host->statuses.size() == 2; }, 30000));
        // Below the 30 seconds allowed for the wait, so a slow lookup fails here with its time
        // printed instead of as a bare timeout.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        // Derived from the expected text, so no extra column has to agree with it.
        const bool found = !text.startsWith(QString::fromUtf8("Aucune définition"));
        QCOMPARE(host->statuses.last(),
                 texts::statusLookupEnded(host->language, "HOSTILE",
                                          found ? texts::LookupEnd::Found : texts::LookupEnd::NoDefinition));
        QVERIFY2(host->definitionText.startsWith(text), qPrintable(host->definitionText.left(200)));
        // The two units above the cap are the line break and the ellipsis.
        QVERIFY(host->definitionText.size() <= kDefinitionBoxMaxChars + 2);
        // Replaces the page by an empty one, so that the shared server does not hold megabytes for
        // the rest of the run.
        server.page(path, QByteArray());
    }

    void hostileDictAnswersEndWithinBounds()
    {
        host->language = "anglais";
        FakeDictServer dict;
        // The answers exceed the box's cap many times over, each in another way: one long run,
        // very many lines, and markup.
        dict.entry("WORD", "gcide", QByteArray(6'000'000, 'w'));
        dict.entry("LINES", "gcide", QByteArray("l\n").repeated(2'000'000));
        dict.entry("MARKUP", "gcide", QByteArray("<table><tr><td><b>&amp;").repeated(200'000));
        const struct {
            const char *word;
            QString text;
        } cases[] = {
            {"WORD", QString(kLongestUnbrokenRun, 'w') + "\n"},
            {"LINES", "l\nl\nl\n"},
            {"MARKUP", "<table><tr><td><b>&amp;<table>"},
        };
        for (const auto &c : cases) {
            QElapsedTimer clock;
            clock.start();
            // One host serves all three words, so the wait is for two statuses more than there
            // were before this one.
            const qsizetype before = host->statuses.size();
            session->start(c.word, dict.address("*"));
            QVERIFY(runEventsUntil([&] { return host->statuses.size() == before + 2; }, 30000));
            QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(host->statuses.last(), texts::statusLookupDone(host->language, c.word));
            QVERIFY2(host->definitionText.startsWith(c.text), qPrintable(host->definitionText.left(100)));
            // Proves that the text was cut, not merely that its start is right.
            QVERIFY(host->definitionText.endsWith("\n…"));
        }
    }

    void unclosedMarkupInADefinitionHidesNothingAfterIt()
    {
        // The link tag has no end tag and the comment never closes. The text between them has to
        // be shown, as only the comment hides what follows.
        server.page("/traduction/dictionnaire.asp/definition/LINK/2007",
                    "<small> <FONT COLOR=#000>LINK <link rel=stylesheet href=\"x.css\"> n.m. <!-- unclosed\r\n");
        session->start("LINK", frenchAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        QCOMPARE(firstLine(host->definitionText), QString("LINK n.m."));
    }

    void timeLimitCoversTheWholeLookup()
    {
        // A download that never ends stops at the lookup's limit, long
        // before the view's own.
        host->language = "anglais";
        // Far above the limit set next, so a lookup that ends in time can only have been ended by
        // the session.
        view->setTransferTimeout(60000);
        session->setTimeLimit(500);
        QElapsedTimer clock;
        clock.start();
        session->start("SLOW", englishAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(firstLine(host->definitionText), QString("No definition of \"SLOW\" found"));
        QCOMPARE(host->statuses.last(), QString(" The dictionary did not answer for \"SLOW\"."));
        // The download itself has to be stopped, not just its result ignored, or it would go on
        // until the fetcher's own limit.
        QVERIFY(!view->isLoading());

        // So does a DICT server that never answers.
        FakeDictServer dict;
        dict.hold = true;
        dict.entry("LATE", "gcide", "too late");
        clock.restart();
        session->start("LATE", dict.address("*"));
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 4, 10000);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(firstLine(host->definitionText), QString("No definition of \"LATE\" found"));
        QCOMPARE(host->statuses.last(), QString(" The dictionary did not answer for \"LATE\"."));
        // The connection is closed from this side once the limit is over. The wait is needed
        // because the server learns of it through the event loop.
        QTRY_COMPARE(dict.open, 0);

        // And reading a page that outlasts the limit: a found definition
        // read only in part is not shown.
        host->language = "francais";
        session->setTimeLimit(1000);
        // Fifty milliseconds for each round, and a round after each line: the forty filler lines
        // alone take 2,000 ms, twice the limit, so time runs out before the definition is reached.
        host->onPump = [](int) { QThread::msleep(50); };
        clock.restart();
        session->start("LONG", frenchAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 6, 10000);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(firstLine(host->definitionText), QString::fromUtf8("Aucune définition du mot \"LONG\" n'a été trouvée."));
        // The ending is that of a dictionary that did not answer, although the page had arrived in
        // full, because a page read in part cannot tell whether the word is there.
        QCOMPARE(host->statuses.last(), QString(" Le dictionnaire n'a pas répondu pour \"LONG\"."));
    }

    void dictAddressLineOnlyWhenTheServerFails_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<bool>("addressLine");
        QTest::newRow("no match") << "anglais" << "*" << false << false;
        QTest::newRow("server down") << "anglais" << "*" << true << true;
        // The set-up's own server is no address the player got wrong.
        QTest::newRow("shipped English address, server down") << "anglais" << "english" << true << false;
        QTest::newRow("shipped French address, server down") << "francais" << "littre" << true << false;
        // The same server failure as for the two rows above, but the English database belongs to
        // the other language, so it counts as an address the player set.
        QTest::newRow("French address, English database") << "francais" << "english" << true << true;
    }
    void dictAddressLineOnlyWhenTheServerFails()
    {
        QFETCH(QString, language);
        QFETCH(QString, database);
        QFETCH(bool, serverDown);
        QFETCH(bool, addressLine);
        host->language = language.toStdString();
        FakeDictServer dict;
        // Built while the fake server is up, so that the address has the right form before its
        // port is exchanged.
        QString address = dict.address(database.toLatin1().constData());
        QTcpServer closed;
        if (serverDown) {
            closed.listen(QHostAddress::LocalHost);
            address.replace(QString::number(dict.port()), QString::number(closed.serverPort()));
            // Closed again at once: only the number was needed, and a connection to that port is
            // now refused.
            closed.close();
        }
        session->start("KIWI", address);
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        QCOMPARE(host->definitionText.contains(language == "francais"
                                                   ? "L'adresse du dictionnaire en ligne n'est pas correcte."
                                                   : "Online dictionary address is not correct."),
                 addressLine);
    }

    void baseFormsAreTriedWithinTheTimeLimit()
    {
        // A DICT server: RETAINS is found as RETAIN, said on the first line.
        host->language = "anglais";
        FakeDictServer dict;
        // The pronunciation mark and the source tag are there to show that an entry found by its
        // base form goes through the same clean-up as any other.
        dict.entry("RETAIN", "gcide", "Retain \\Re*tain\"\\, v. t.\n   To keep.\n   [1913 Webster]");
        session->start("RETAINS", dict.address("*"));
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        // The word itself is asked for first and the base form only after the server has none, in
        // that order and with nothing further.
        QCOMPARE(dict.defines, (QList<QByteArray>{"DEFINE * \"RETAINS\"", "DEFINE * \"RETAIN\""}));
        QCOMPARE(host->definitionText.trimmed().split('\n'),
                 (QStringList{QString::fromUtf8("RETAINS → RETAIN"), "Retain, v. t.", "   To keep."}));
        QCOMPARE(host->statuses.last(), texts::statusLookupDone("anglais", "RETAINS"));

        // A web dictionary that answers 404 for the word it lacks; French
        // forms, and an arrow the Latin-1 page can only carry as a reference.
        host->language = "francais";
        // MOT already has its page from initTestCase, so MOTS without its S leads to the ordinary
        // French definition.
        server.serve("/traduction/dictionnaire.asp/definition/MOTS/2007",
                     FixtureServer::answer(404, "text/html", "<p>inconnu</p>"));
        session->start("MOTS", frenchAddress());
        // Two statuses for each word asked, not for each form tried, so the second lookup ends at
        // four.
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 4, 10000);
        QCOMPARE(firstLine(host->definitionText), QString::fromUtf8("MOTS → MOT"));
        // The arrow is U+2192, which is 8594 in decimal and has no Latin-1 byte. It is written as
        // a reference and stands before the definition, closed by a line break.
        QVERIFY(readFile(definitionsDir() + "definition.html").contains("<body>\r\nMOTS &#8594; MOT<br><tr><td>"));
        QVERIFY(server.requested.contains(frenchPath));

        // No form found: the word asked is the one named, and every form was
        // asked within the one time limit, not one limit each.
        host->language = "anglais";
        // The forms of STOPPED are STOPPE, STOPP and STOP. The first two requests are answered
        // with 404 at once, and STOPP uses up what is left of the 800 ms.
        server.serve("/browse/STOPPED", FixtureServer::answer(404, "text/html", ""));
        server.serve("/browse/STOPPE", FixtureServer::answer(404, "text/html", ""));
        server.silent("/browse/STOPP");
        view->setTransferTimeout(60000);
        session->setTimeLimit(800);
        QElapsedTimer clock;
        clock.start();
        session->start("STOPPED", englishAddress());
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 6, 10000);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(firstLine(host->definitionText), QString("No definition of \"STOPPED\" found"));
        // The earlier answers of 404 do not make the word unknown: as one form was never answered,
        // the status says that the dictionary did not answer.
        QCOMPARE(host->statuses.last(), QString(" The dictionary did not answer for \"STOPPED\"."));
        // The last form is not asked for once the time is over. The list compares whole paths, so
        // the requests for longer forms do not match.
        QVERIFY(!server.requested.contains("/browse/STOP"));
    }

    void lemmasComeBeforeTheSuffixRules()
    {
        // ESSAIME is a form of the verb ESSAIMER, not of the noun ESSAIM
        // that stripping its E leaves; SUIS of ETRE first, then SUIVRE.
        FakeDictServer dict;
        // The noun has an entry as well, so a lookup that tried the suffix rules first would find
        // it and show the wrong word.
        dict.entry("ESSAIM", "littre", "ESSAIM\n   Groupe d'abeilles.");
        dict.entry("ESSAIMER", "littre", "ESSAIMER\n   Quitter la ruche.");
        dict.entry("SUIVRE", "littre", "SUIVRE\n   Aller après.");
        host->lemmas = {"ESSAIMER"};
        session->start("ESSAIME", dict.address("*"));
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 2, 10000);
        // Stops at the lemma that has an entry; ESSAIM is not asked for.
        QCOMPARE(dict.defines, (QList<QByteArray>{"DEFINE * \"ESSAIME\"", "DEFINE * \"ESSAIMER\""}));
        QCOMPARE(firstLine(host->definitionText), QString::fromUtf8("ESSAIME → ESSAIMER"));

        // Cleared before each further lookup, so that the list compared holds only the requests of
        // that one.
        dict.defines.clear();
        // ETRE has no entry on this server, so the second lemma is reached, and the first line
        // names the form that was found rather than the first one tried.
        host->lemmas = {"ETRE", "SUIVRE"};
        session->start("SUIS", dict.address("*"));
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 4, 10000);
        QCOMPARE(dict.defines,
                 (QList<QByteArray>{"DEFINE * \"SUIS\"", "DEFINE * \"ETRE\"", "DEFINE * \"SUIVRE\""}));
        QCOMPARE(firstLine(host->definitionText), QString::fromUtf8("SUIS → SUIVRE"));

        // Without a table (a player's own list), the suffix rules alone.
        dict.defines.clear();
        host->lemmas = {};
        session->start("ESSAIME", dict.address("*"));
        QTRY_COMPARE_WITH_TIMEOUT(host->statuses.size(), 6, 10000);
        // With no lemmas the rules strip the E, and the same word now leads to the noun.
        QCOMPARE(firstLine(host->definitionText), QString::fromUtf8("ESSAIME → ESSAIM"));
    }
};

int main(int argc, char **argv)
{
    // Has to exist before the test object, whose web server is a member and needs the
    // application's event loop. No window is opened, so the core application is enough.
    QCoreApplication app(argc, argv);
    LookupSessionTest test;
    // The number of failed tests becomes the exit code, so zero means success.
    return QTest::qExec(&test, argc, argv);
}

#include "lookup_session_test.moc"
