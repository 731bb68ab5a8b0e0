// The definition of a result word, end to end in the real window offscreen:
// a search, a word chosen in the results, Ctrl+D or the popup, and the
// definition read from a web dictionary or a DICT server of the test's own.
#include "Lettrino_main.h"
#include "mnemonics.h"
#include "fields.h"
#include "form_access.h"
#include "message_box.h"
#include "quiet_offscreen.h"
#include "page_fetcher.h"
#include "widgets.h"
#include "window_fixture.h"

#include "dict_fixture.h"
#include "http_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Start-up settings for the window: Langue selects the language of its texts and Dicoref the word
// list.
const QByteArray kFrenchOds =
    "Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n";
const QByteArray kEnglishSow =
    "Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:anglais\r\nDicoref:SOW\r\n";

// The page is in ISO-8859-1, where \xe9 is é. The literal is cut right after it because the next
// letter, c, is a hexadecimal digit and would be read as part of the escape.
const QByteArray kFrenchPage = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                               "</head><body>\r\n<p>menu</p>\r\n"
                               "<small> <FONT COLOR=#000080><b>TEST</b></FONT> n.m. Essai <A HREF=\"/d/x\">d\xe9"
                               "cisif</A>.\r\n<p>pied</p></body></html>\r\n";
// A UTF-8 page, in which e2 80 94 is the long dash. The definition stands between the two
// google_ad_section comments.
const QByteArray kEnglishPage = "<html><head><meta charset=\"utf-8\"></head><body>\n"
                                "<!-- google_ad_section_start(name=def) -->\n"
                                "<b>zest</b> keen enjoyment \xe2\x80\x94 relish\n"
                                "<!-- google_ad_section_end(name=def) -->\n</body></html>\n";
const char *kFrenchPath = "/traduction/dictionnaire.asp/definition/";
} // namespace

// Qt Test runs the private slots in order; a slot whose name ends in _data supplies the rows for
// its namesake. The fixture is rebuilt for each row, while the web server lives as long as the
// test object. The window pointer is set by start(), so the helpers that use it must come after
// that call.
class DefinitionTest : public QObject {
    Q_OBJECT

private:
    // Its pages carry over from one test to the next: a path made silent stays so until a later
    // test registers it again.
    FixtureServer web;
    std::unique_ptr<WindowFixture> fx;
    TForm1 *w = nullptr;

    // Files of the installation, by their names inside it.
    QString path(const QString &name) const { return fx->filePath(name); }
    // The leading :: picks the free function; without it the method would call itself. A failed
    // QVERIFY leaves only this helper, and the test that called it goes on.
    void writeFile(const QString &name, const QByteArray &bytes) { QVERIFY(::writeFile(path(name), bytes)); }
    QByteArray readFile(const QString &name) const { return ::readFile(path(name)); }
    void writeAddress(bool french, const QString &address)
    {
        writeFile(french ? "Definitions/dico_fr.ini" : "Definitions/dico_en.ini", address.toUtf8() + "\r\n");
    }
    // The path already ends in a slash, so the address has two in a row, and the word goes between
    // them: definition//2007 is fetched as definition/TEST/2007.
    QString frenchWebAddress() const { return web.url(kFrenchPath) + "/2007"; }
    // No suffix here: the word simply follows the last slash, as in /browse/ZEST.
    QString englishWebAddress() const { return web.url("/browse/"); }
    // An address on a port where nothing listens.
    static QString closedPort(QString address, quint16 open)
    {
        // Listening without a port number makes the system choose a free one. The local server is
        // destroyed on return, which closes that port again, so the number has to be read while it
        // still listens.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        return address.replace(QString::number(open), QString::number(closed.serverPort()));
    }

    // Write the address file before this call; a test that changes the address afterwards has to
    // call applyLanguage for the window to take it up.
    void start(const QByteArray &ini)
    {
        w = fx->open(ini);
        QVERIFY(w);
    }
    // All words from TES and a joker: TEST and ZEST on the first tab.
    void search()
    {
        ui(w).RadioButton3->click();
        ui(w).Edit2->setText("TES");
        // Three letters and one joker make four, the one length for which init() writes lists.
        ui(w).UpDown_jok->setPosition(1);
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        // Nothing waits between the click and this check, so the search must be over when the
        // click returns.
        QVERIFY(w->isSearchIdle() && !w->runInProgress());
    }
    // The rectangle is in the viewport's coordinates, so clicks that use it must go to the
    // viewport and not to the view. A word that is not in the model gives a null rectangle, which
    // the callers catch with isValid().
    QRect rowRect(const QString &word) const
    {
        const auto *model = qobject_cast<const ResultModel *>(ui(w).ListView->model());
        const int column = model->columns().word();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, column).data().toString() == word)
                return ui(w).ListView->visualRect(model->index(row, column));
        return {};
    }
    // The player's way: a click on the word, then Ctrl+D in the list.
    void selectAndCtrlD(const QString &word)
    {
        ui(w).PageControl2->setCurrentIndex(0); // back to the lists after a lookup
        const QRect at = rowRect(word);
        QVERIFY(at.isValid());
        QTest::mouseClick(ui(w).ListView->viewport(), Qt::LeftButton, {}, at.center());
        // Ctrl+D works on the current word, so the click must have set it before the key is sent.
        QCOMPARE(w->currentWord(), word);
        QTest::keyClick(ui(w).ListView, Qt::Key_D, Qt::ControlModifier);
    }
    // The other way: a right click on the word and the popup's item.
    void rightClickAndChoose(const QString &word)
    {
        ui(w).PageControl2->setCurrentIndex(0);
        const QRect at = rowRect(word);
        QVERIFY(at.isValid());
        // The event is built by hand and sent straight to the viewport, with the same point in
        // local and in global coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at.center(), ui(w).ListView->viewport()->mapToGlobal(at.center()));
        QApplication::sendEvent(ui(w).ListView->viewport(), &event);
        // The popup has to be on screen before its item can be clicked, as the click is aimed at
        // the item's place in the menu.
        QTRY_VERIFY(ui(w).PopupMenu1->isVisible());
        QCOMPARE(w->currentWord(), word);
        QTest::mouseClick(ui(w).PopupMenu1, Qt::LeftButton, {}, ui(w).PopupMenu1->actionGeometry(ui(w).Definitiondumot2).center());
    }
    QString status() const { return ui(w).StatusBar1->text(); }
    QString memo() const { return ui(w).memo_def->toPlainText(); }
    // Looked up by object name: if no child has it, the result is null.
    lettrino::PageFetcher *webView() const { return w->findChild<lettrino::PageFetcher *>("WebBrowser1"); }

private slots:
    void initTestCase()
    {
        installQuietOffscreen();
        // Keeps a proxy set on the machine from coming between the window and the local servers.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        web.page(QByteArray(kFrenchPath) + "TEST/2007", kFrenchPage);
        web.page("/browse/ZEST", kEnglishPage, "text/html; charset=utf-8");
        // The English dictionary leaves TEST unanswered, while ZEST has a page; the tests of
        // waiting lookups build on this difference.
        web.silent("/browse/TEST");
    }

    // Runs before each test and each of its data rows, so no row sees the settings, address files
    // or window of another.
    void init()
    {
        fx = std::make_unique<WindowFixture>();
        // All three sets get the same two words, so a search finds the same results whichever list
        // the settings choose.
        for (const char *set : {"ODS", "SOW", "TWL"})
            QVERIFY(fx->writeWordList(set, 4, "TEST\r\nZEST\r\n"));
    }
    // Called after a failed row too, so its window does not live on into the next one.
    void cleanup() { fx.reset(); }

    void popupOrderAndShortcut()
    {
        start(kFrenchOds);
        const QList<QAction *> items = ui(w).PopupMenu1->actions();
        // The three commands on the word, then the four searches from it.
        QCOMPARE(items.size(), 8);
        // Actions count separators too, so the eight entries are three commands, one separator and
        // four searches, at indexes 4 to 7.
        QCOMPARE(items[0]->objectName(), QString("Copierlemot2"));
        QCOMPARE(items[1], ui(w).Definitiondumot2);
        // The mnemonic marker is taken out first, so the comparison concerns the words alone.
        QCOMPARE(lettrino::withoutMnemonic(items[1]->text()), QString("Définition du mot"));
        QCOMPARE(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        QCOMPARE(items[2]->objectName(), QString("Copiertouslesmots2"));
        QVERIFY(items[3]->isSeparator());
        QCOMPARE(items[4]->objectName(), QString("Anagrammesdumot1"));
        QCOMPARE(items[7]->objectName(), QString("Rallongesdumot1"));
        QVERIFY(w->noLookupYet());
        // Start-up created the start language's address file, holding the
        // built-in address; the other language's file is left alone.
        QCOMPARE(readFile("Definitions/dico_fr.ini"), w->onlineDictionaryAddress().toUtf8() + "\r\n");
        // The start language is French here, so no English file may appear.
        QVERIFY(!QFile::exists(path("Definitions/dico_en.ini")));
    }

    void webDefinition_data()
    {
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("byPopup");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("started");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("text");
        // The status texts are compared whole, with their leading space and, in the finished one,
        // the two spaces before the quoted word.
        QTest::newRow("French, Ctrl+D") << true << false << "TEST" << " Recherche de \"TEST\" en cours..."
                                        << " Recherche de  \"TEST\" terminée." << "TEST n.m. Essai décisif.";
        QTest::newRow("English, popup") << false << true << "ZEST" << " Searching definition for \"ZEST\" ..."
                                        << " Search for  \"ZEST\" complete." << "zest keen enjoyment — relish";
    }
    void webDefinition()
    {
        QFETCH(bool, french);
        QFETCH(bool, byPopup);
        QFETCH(QString, word);
        QFETCH(QString, started);
        QFETCH(QString, done);
        QFETCH(QString, text);
        // The file must exist before the window starts, or start-up would create it with the
        // built-in address.
        writeAddress(french, french ? frenchWebAddress() : englishWebAddress());
        start(french ? kFrenchOds : kEnglishSow);
        search();
        QCOMPARE(ui(w).PageControl2->currentIndex(), 0);
        if (byPopup)
            rightClickAndChoose(word);
        else
            selectAndCtrlD(word);
        // Checked with no wait: the status and the switch to the definition page must come with
        // the command itself, not with the answer.
        QCOMPARE(status(), started);
        QCOMPARE(ui(w).PageControl2->currentIndex(), 1);
        QVERIFY(w->awaitingOnlinePage() && !w->noLookupYet());
        QTRY_COMPARE_WITH_TIMEOUT(status(), done, 10000);
        // Only the beginning is compared, so text may follow the definition.
        QVERIFY2(memo().startsWith(text), qPrintable(memo()));
        // The address is the player's own, but a definition found never says
        // it is wrong.
        QVERIFY(!memo().contains(french ? "L'adresse du dictionnaire en ligne n'est pas correcte."
                                        : "Online dictionary address is not correct."));
        // The answer is in, and the window has gone on to request its local page, the one that
        // shows the text.
        QVERIFY(!w->awaitingOnlinePage() && w->localPageRequested());
        // The French answer must be on disk byte for byte, still in ISO-8859-1, so any conversion
        // on the way would show here.
        if (french)
            QCOMPARE(readFile("Definitions/reponse.html"), kFrenchPage);
        QVERIFY(readFile("Definitions/definition.html").startsWith("<HTML>\r\n<head>\r\n"));
        // The outcome belongs in the status line and the memo; the fixture must have recorded no
        // message.
        QVERIFY(fx->messages.isEmpty());
    }

    void serverDownOrSilent_data()
    {
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("text");
        QTest::newRow("French, server stopped") << true << false << "TEST"
                                                << "Aucune définition du mot \"TEST\" n'a été trouvée.";
        QTest::newRow("English, server stopped") << false << false << "ZEST" << "No definition of \"ZEST\" found";
        QTest::newRow("English, no answer") << false << true << "TEST" << "No definition of \"TEST\" found";
    }
    void serverDownOrSilent()
    {
        QFETCH(bool, french);
        QFETCH(bool, silent);
        QFETCH(QString, word);
        QFETCH(QString, text);
        const QString address = french ? frenchWebAddress() : englishWebAddress();
        // A silent row keeps the live server, whose page for TEST never comes; a stopped row swaps
        // in a port that nobody listens on.
        writeAddress(french, silent ? address : closedPort(address, web.serverPort()));
        start(french ? kFrenchOds : kEnglishSow);
        // The silent row has to run into this limit, so it is cut to one second. For a stopped
        // server it is 15 seconds, longer than the 10 allowed below, so that row passes only if
        // the refused connection itself ends the lookup.
        webView()->setTransferTimeout(silent ? 1000 : 15000);
        search();
        selectAndCtrlD(word);
        // The window goes on answering the player while the lookup waits.
        QTest::keyClicks(ui(w).Edit9, "ZEST");
        QCOMPARE(ui(w).Edit9->text(), QString("ZEST"));
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        // The word check has to work while the lookup is still pending.
        QVERIFY(ui(w).BitBtn1->isEnabled());
        // Only the first line is compared, as a line about the address may follow it.
        QTRY_COMPARE_WITH_TIMEOUT(memo().section('\n', 0, 0).trimmed(), text, 10000);
        // This wording is for a dictionary that gave no answer; one that answers without having
        // the word gets another, checked in dictDefinition.
        QCOMPARE(status(), french ? QString(" Le dictionnaire n'a pas répondu pour \"%1\".").arg(word)
                                  : QString(" The dictionary did not answer for \"%1\".").arg(word));
        QVERIFY(fx->messages.isEmpty());
    }

    // While a lookup waits, the page says so instead of showing the last
    // word's definition; a dictionary that accepts the connection and never
    // answers ends, at the lookup's time limit, in the no-definition text
    // and a status line that says it did not answer.
    void pageShowsTheLookupUntilItEnds_data()
    {
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("viaDict");
        QTest::newRow("French, web") << true << false;
        QTest::newRow("English, web") << false << false;
        QTest::newRow("French, DICT") << true << true;
        QTest::newRow("English, DICT") << false << true;
    }
    void pageShowsTheLookupUntilItEnds()
    {
        QFETCH(bool, french);
        QFETCH(bool, viaDict);
        // The word found first, and the one that gets no answer.
        const QString found = french ? "TEST" : "ZEST";
        const QString silent = french ? "ZEST" : "TEST";
        // Needed for the French web row. The English one uses TEST, silent since initTestCase, and
        // the DICT rows get their silence from dict.hold.
        web.silent(QByteArray(kFrenchPath) + "ZEST/2007");
        FakeDictServer dict;
        dict.entry(found.toUtf8(), "gcide", "the first word's definition");
        if (viaDict)
            writeAddress(french, dict.address("*"));
        else
            writeAddress(french, french ? frenchWebAddress() : englishWebAddress());
        start(french ? kFrenchOds : kEnglishSow);
        // 1.5 seconds, well inside the 10-second waits below, so the lookup's own limit ends it
        // and not the test's.
        TForm1TestAccess::setLookupTimeLimit(*w, 1500);
        search();
        selectAndCtrlD(found);
        QTRY_COMPARE_WITH_TIMEOUT(status(), french ? QString(" Recherche de  \"%1\" terminée.").arg(found)
                                                   : QString(" Search for  \"%1\" complete.").arg(found),
                                  10000);
        // Kept to prove at the end that nothing of the first definition is left on the page.
        const QString first = memo();
        QVERIFY(!first.isEmpty());

        // Set only now, since the first lookup needed its answer. It has no effect on the web
        // rows, whose address does not lead to this server.
        dict.hold = true;
        selectAndCtrlD(silent);
        QCOMPARE(ui(w).PageControl2->currentIndex(), 1);
        // Read straight after the key, so the waiting text must replace the old definition at
        // once.
        QCOMPARE(memo(), french ? QString("Recherche de la définition de %1...").arg(silent)
                                : QString("Looking up %1...").arg(silent));
        QCOMPARE(status(), french ? QString(" Recherche de \"%1\" en cours...").arg(silent)
                                  : QString(" Searching definition for \"%1\" ...").arg(silent));
        // The end of the lookup and the text in the memo are awaited separately, so the text may
        // arrive a little after the flag drops.
        QTRY_VERIFY_WITH_TIMEOUT(!w->awaitingOnlinePage(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(memo().section('\n', 0, 0).trimmed(),
                                  french ? QString("Aucune définition du mot \"%1\" n'a été trouvée.").arg(silent)
                                         : QString("No definition of \"%1\" found").arg(silent),
                                  10000);
        QCOMPARE(status(), french ? QString(" Le dictionnaire n'a pas répondu pour \"%1\".").arg(silent)
                                  : QString(" The dictionary did not answer for \"%1\".").arg(silent));
        QVERIFY(!memo().contains(first));
        QVERIFY(fx->messages.isEmpty());
    }

    void definitionButtonAfterTheWordCheck()
    {
        writeAddress(true, frenchWebAddress());
        start(kFrenchOds);
        ui(w).Edit9->setText("test");
        // The button stays disabled until the word has been checked; typing a word is not enough.
        QVERIFY(!ui(w).BitBtn1->isEnabled());
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        QVERIFY(ui(w).BitBtn1->isEnabled());
        QTest::mouseClick(ui(w).BitBtn1, Qt::LeftButton);
        // The word was typed in lower case, and the lookup must use it in capitals, as the page is
        // registered under TEST.
        QCOMPARE(w->currentWord(), QString("TEST"));
        QCOMPARE(status(), QString(" Recherche de \"TEST\" en cours..."));
        QTRY_COMPARE_WITH_TIMEOUT(status(), QString(" Recherche de  \"TEST\" terminée."), 10000);
        QCOMPARE(ui(w).PageControl2->currentIndex(), 1);
        QVERIFY(memo().startsWith("TEST n.m. Essai décisif."));
    }

    // A correctness bound, not a benchmark: a word of a megabyte froze the
    // definition box for most of a minute.
    void overlongWordIsBrokenAndCapped()
    {
        // Replaces the silence that an earlier test may have left on this path. The million
        // letters contain no space at which a line could be broken.
        web.page(QByteArray(kFrenchPath) + "ZEST/2007", "<small> <FONT COLOR=#000>" + QByteArray(1'000'000, 'z') + "\r\n");
        writeAddress(true, frenchWebAddress());
        start(kFrenchOds);
        search();
        QElapsedTimer clock;
        clock.start();
        selectAndCtrlD("ZEST");
        // The wait is longer than the bound on the next line, so a slow run that still finishes
        // fails there, with its time in the message.
        QTRY_COMPARE_WITH_TIMEOUT(status(), QString(" Recherche de  \"ZEST\" terminée."), 30000);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        const QStringList lines = memo().split('\n');
        // A word without spaces is cut into pieces of 80 characters, and the text ends in a line
        // holding just the ellipsis.
        QCOMPARE(lines.first(), QString(80, 'z'));
        QCOMPARE(lines.last(), QString("…"));
        for (const QString &line : lines)
            QVERIFY(line.size() <= 80);
        // 64 * 1024 = 65,536 characters of text, plus two for the line break and the ellipsis that
        // mark the cut.
        QVERIFY(memo().size() <= 64 * 1024 + 2);
    }

    void firstLookupAfterALayoutSwitch()
    {
        // Start-up applies the saved layout; its switch must not swallow the
        // page of the first lookup.
        writeAddress(false, englishWebAddress());
        start(kEnglishSow);
        // Raised before any lookup, to put the window in the state that a layout switch leaves
        // behind.
        TForm1TestAccess::raiseLayoutSwitched(*w);
        search();
        selectAndCtrlD("ZEST");
        QTRY_COMPARE_WITH_TIMEOUT(status(), QString(" Search for  \"ZEST\" complete."), 10000);
        // A switch after it only clears the flag: the text stays as it is.
        ui(w).memo_def->clear();
        // The memo was emptied by hand just before, so it would fill again if the switch reloaded
        // the page.
        TForm1TestAccess::raiseLayoutSwitched(*w);
        QVERIFY(memo().isEmpty());
        QVERIFY(w->localPageRequested());
    }

    void dictDefinition_data()
    {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QByteArray>("database");
        QTest::addColumn<QString>("firstLines");
        QTest::addColumn<QString>("shownLines"); // the GCIDE's markup cleaned
        QTest::addColumn<QByteArray>("pageBytes"); // as the definition line holds them
        QTest::addColumn<QString>("done");
        // The French page is written in ISO-8859-1: è and ° are single bytes, but œ does not exist
        // there and becomes &#339;. Line breaks turn into <br>, the two leading spaces into
        // &nbsp;, and the angle brackets and the apostrophe into entities.
        QTest::newRow("French, Littré") << true << "TEST" << QByteArray("littre")
                                        << "TEST (tèst), s. m.\n  1° Vase de terre; cœur <d'essai>."
                                        << "TEST (tèst), s. m.\n  1° Vase de terre; cœur <d'essai>."
                                        << QByteArray("<small>TEST (t\xe8st), s. m.<br>&nbsp;&nbsp;1\xb0 Vase de terre; "
                                                      "c&#339;ur &lt;d&#39;essai&gt;.")
                                        << " Recherche de  \"TEST\" terminée.";
        // The pronunciation between backslashes and the bracketed source line must disappear. The
        // English page is in UTF-8, so the dash stays as its three bytes.
        QTest::newRow("English, GCIDE") << false << "ZEST" << QByteArray("*")
                                        << "Zest \\Zest\\, n.\n  1. Keen enjoyment — relish.\n  [1913 Webster]"
                                        << "Zest, n.\n  1. Keen enjoyment — relish."
                                        << QByteArray("<small>Zest, n.<br>&nbsp;&nbsp;1. Keen enjoyment "
                                                      "\xe2\x80\x94 relish.")
                                        << " Search for  \"ZEST\" complete.";
    }
    void dictDefinition()
    {
        QFETCH(bool, french);
        QFETCH(QString, word);
        QFETCH(QByteArray, database);
        QFETCH(QString, firstLines);
        QFETCH(QString, shownLines);
        QFETCH(QByteArray, pageBytes);
        QFETCH(QString, done);
        FakeDictServer dict;
        // In the DICT protocol a text line that begins with a dot is sent with a second one. The
        // extra line checks that exactly one dot is shown.
        dict.entry(word.toUtf8(), french ? "littre" : "gcide", firstLines.toUtf8() + "\n.dotted line");
        writeAddress(french, dict.address(database.constData()));
        start(french ? kFrenchOds : kEnglishSow);
        QVERIFY(w->onlineDictionaryAddress().startsWith("dict://"));
        search();
        selectAndCtrlD(word);
        QCOMPARE(ui(w).PageControl2->currentIndex(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(status(), done, 10000);
        // One request and no more, with the database taken from the address and the word in
        // quotes.
        QCOMPARE(dict.defines, QList<QByteArray>{"DEFINE " + database + " \"" + word.toUtf8() + "\""});
        QCOMPARE(memo().trimmed(), shownLines + "\n.dotted line");
        const QByteArray page = readFile("Definitions/definition.html");
        QVERIFY2(page.contains("<body>\r\n" + pageBytes + "<br>.dotted line\r\n</small>\r\n</body>"), page.constData());
        QVERIFY(!page.contains("not correct") && !page.contains("pas correcte"));
        // Splitting gives one piece more than there are line breaks: after twelve of them comes an
        // empty thirteenth.
        QCOMPARE(page.split('\n').size(), 13); // twelve lines, each ended

        // A word the server does not have, and a server that has stopped.
        ui(w).Edit9->setText("ZEST");
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        // The server knows only the row's own word, so the other one is needed: ZEST in the French
        // row, TEST in the English one.
        if (!french) {
            ui(w).Edit9->setText("TEST");
            QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        }
        const QString other = ui(w).Edit9->text();
        // This button looks up the word last checked in the edit box, so nothing has to be
        // selected in the results.
        QTest::mouseClick(ui(w).BitBtn1, Qt::LeftButton);
        const QString none = french ? QString("Aucune définition du mot \"%1\" n'a été trouvée.").arg(other)
                                    : QString("No definition of \"%1\" found").arg(other);
        QTRY_COMPARE_WITH_TIMEOUT(memo().trimmed(), none, 10000);
        // The server did answer, only without a definition, so the status must not claim that it
        // stayed silent.
        QCOMPARE(status(), french ? QString(" Aucune définition de \"%1\" n'a été trouvée.").arg(other)
                                  : QString(" No definition of \"%1\" found.").arg(other));

        writeAddress(french, closedPort(dict.address(database.constData()), dict.port()));
        // Rewriting the file is not enough: applying the language again makes the window use the
        // new address.
        TForm1TestAccess::applyLanguage(*w, french ? "francais" : "anglais");
        ui(w).memo_def->clear();
        // The text expected next is the same as after the lookup before, so the memo was emptied
        // first; otherwise the wait below could succeed on the old text.
        QVERIFY(ui(w).BitBtn1->isEnabled());
        QTest::mouseClick(ui(w).BitBtn1, Qt::LeftButton);
        // The address line only for an address of the player's own: the
        // Littré one is the set-up's.
        const QString addressLine = french ? "L'adresse du dictionnaire en ligne n'est pas correcte."
                                           : "Online dictionary address is not correct.";
        QTRY_COMPARE_WITH_TIMEOUT(memo().section('\n', 0, 0), none, 10000);
        QCOMPARE(status(), french ? QString(" Le dictionnaire n'a pas répondu pour \"%1\".").arg(other)
                                  : QString(" The dictionary did not answer for \"%1\".").arg(other));
        // So the line must be missing in the French row, whose database is littre, and present in
        // the English one, whose database is *.
        QCOMPARE(memo().contains(addressLine), database != "littre");
        QVERIFY(fx->messages.isEmpty());
    }

    void malformedDictAddress()
    {
        writeAddress(false, "dict://127.0.0.1:1/d:NOTWORD:gcide");
        start(kEnglishSow);
        search();
        selectAndCtrlD("ZEST");
        // An address that cannot be used ends like a server that does not answer; what sets it
        // apart for the player is the extra line in the memo.
        QTRY_COMPARE_WITH_TIMEOUT(status(), QString(" The dictionary did not answer for \"ZEST\"."), 10000);
        QCOMPARE(memo().section('\n', 0, 0).trimmed(), QString("No definition of \"ZEST\" found"));
        QVERIFY(memo().contains("Online dictionary address is not correct."));
    }

    void newestLookupWins()
    {
        // A DICT lookup that waits for its answer, overtaken by a web lookup:
        // the late answer is dropped with its connection.
        FakeDictServer dict;
        dict.entry("TEST", "gcide", "the old word");
        // The server keeps its answer back until release(), so this lookup is sure to be
        // unfinished when the next one starts.
        dict.hold = true;
        writeAddress(false, dict.address("*"));
        start(kEnglishSow);
        search();
        selectAndCtrlD("TEST");
        // Waits until the request has reached the server; otherwise the second lookup might
        // overtake one that was never sent.
        QTRY_COMPARE_WITH_TIMEOUT(dict.defines.size(), 1, 10000);

        writeAddress(false, englishWebAddress());
        TForm1TestAccess::applyLanguage(*w, "anglais");
        selectAndCtrlD("ZEST");
        QTRY_COMPARE_WITH_TIMEOUT(status(), QString(" Search for  \"ZEST\" complete."), 10000);
        // The overtaken lookup must also close its connection, or the answer released next would
        // still find a reader.
        QTRY_COMPARE_WITH_TIMEOUT(dict.open, 0, 10000);
        dict.release();
        QVERIFY(memo().startsWith("zest keen enjoyment"));

        // A web lookup still loading, overtaken by a DICT one: the page fetcher
        // stops at once, so its page can never complete for the new word.
        writeAddress(false, englishWebAddress());
        TForm1TestAccess::applyLanguage(*w, "anglais");
        selectAndCtrlD("TEST"); // the silent page
        // Makes sure the page is still loading, as otherwise there would be nothing to overtake.
        QVERIFY(webView()->isLoading());
        dict.hold = false;
        writeAddress(false, dict.address("*"));
        TForm1TestAccess::applyLanguage(*w, "anglais");
        selectAndCtrlD("TEST");
        // Checked with no wait: starting the DICT lookup must itself stop the page, before any
        // answer comes.
        QVERIFY(!webView()->isLoading());
        QTRY_COMPARE_WITH_TIMEOUT(status(), QString(" Search for  \"TEST\" complete."), 10000);
        QCOMPARE(memo().trimmed(), QString("the old word"));
    }
};

// Supplies main() with the application object. The class is declared in a source file, so the
// output of moc has to be included after it.
QTEST_MAIN(DefinitionTest)
#include "definition_test.moc"
