// The help window: where it opens, which page and caption it shows, and what
// a second help command leaves alone.
#include "help_window.h"
#include "url_sink.h"

#include "word_score.h"

#include "quiet_offscreen.h"
#include "test_files.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>

#include <string>

namespace {

// The centre of the first piece of text that links to `href`, in the view's
// viewport coordinates.
QPoint linkPosition(QTextBrowser *view, const QString &href)
{
    // Walks every fragment of every block in document order, so when several links share `href`
    // the first one wins. The comparison is with the href as the page writes it, such as
    // "Lettrino_Aide_scores.htm", not with a resolved file address.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(view->document());
                // One character into the fragment, so the caret rectangle lies between the link's
                // first and second letters. At the fragment's own start it would sit on the edge
                // of the link, where a click could miss it.
                cursor.setPosition(fragment.position() + 1);
                return view->cursorRect(cursor).center();
            }
        }
    }
    // No such link. Callers check that x is not negative before they click.
    return QPoint(-1, -1);
}

// The offscreen platform cannot raise a window; saying so at each help
// command hides the messages that matter.
void quietRaise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only the raise() message is dropped; everything else goes on to quietOffscreen, which this
    // handler stands in front of.
    if (!message.contains(QLatin1String("does not support raise()")))
        quietOffscreen(type, context, message);
}

} // namespace

// Tests of the window itself run against a small help folder written into a temporary directory,
// with a TForm2 built anew in each. The installedPages and valuesPage tests instead load the real
// help pages from LETTRINO_HELP_SOURCE_DIR into a plain QTextBrowser, without the window.
class HelpWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_install;
    // The lambda given to each TForm2 reads this member when it is called, so a test can change
    // the language under a window that already exists.
    std::string m_language = "francais";
    // Receives the http addresses the window sends out. init() does not clear it: the one test
    // that clicks an outside link compares the whole list, so a second such test would have to
    // clear it first.
    UrlSink m_sink;

    // The address expected of a page in the temporary folder. TForm2 is given the folder above
    // "Aide", with its trailing slash.
    QUrl page(const char *name) const
    {
        return QUrl::fromLocalFile(m_install.path() + QStringLiteral("/Aide/") + QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        installQuietOffscreen();
        // Qt keeps a single message handler and this call replaces the one in force, so it comes
        // after installQuietOffscreen() and quietRaise passes messages on by itself.
        qInstallMessageHandler(quietRaise);
        QVERIFY(QDir(m_install.path()).mkpath(QStringLiteral("Aide")));
        // The French start page carries one relative link and one http link, the two cases
        // followsLocalLinksAndSendsOthersOut clicks on. The file names must be those the window
        // opens for each language.
        QVERIFY(writeFile(m_install.filePath(QStringLiteral("Aide/Lettrino_Aide.htm")),
                          "<html><body><h1>Aide</h1><p><a href=\"Lettrino_Aide_scores.htm\">Scores</a> "
                          "<a href=\"http://lettrino.example.org/\">Site</a></p></body></html>"));
        QVERIFY(writeFile(m_install.filePath(QStringLiteral("Aide/Lettrino_Aide_scores.htm")),
                          "<html><body><h1>Valeur des lettres</h1></body></html>"));
        QVERIFY(writeFile(m_install.filePath(QStringLiteral("Aide/Lettrino_Help.htm")),
                          "<html><body><h1>Help</h1></body></html>"));
        // From here QDesktopServices::openUrl hands http addresses to the sink's "open" slot, so
        // no real browser starts during the tests.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_sink, "open");
    }

    void cleanupTestCase()
    {
        // The handler is registered for the whole process and points at m_sink, so it is withdrawn
        // while the sink still exists.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    // Runs before each test and each data row; without it a test that ends in "anglais" or
    // "klingon" would set the language of the next one.
    void init() { m_language = "francais"; }

    void opensCentredWithThePageOfTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        QTest::newRow("French") << QStringLiteral("francais") << QStringLiteral("Utilisation de Lettrino")
                                << QStringLiteral("Lettrino_Aide.htm");
        QTest::newRow("English") << QStringLiteral("anglais") << QStringLiteral("How to use Lettrino")
                                 << QStringLiteral("Lettrino_Help.htm");
    }

    void opensCentredWithThePageOfTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QFETCH(QString, file);
        m_language = language.toStdString();
        TForm2 form(m_install.path() + u'/', [this] { return m_language; });
        // Making the form shows nothing; the help command does.
        QVERIFY(!form.isVisible());
        form.utilisationClick();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // The 800 by 600 includes the window frame, and centring uses the full screen size. On a
        // 1920 by 1080 screen the corner belongs at (560, 240).
        QCOMPARE(form.frameGeometry().size(), QSize(800, 600));
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QCOMPARE(form.frameGeometry().topLeft(), QPoint((screen.width() - 800) / 2, (screen.height() - 600) / 2));
        QCOMPARE(form.windowTitle(), caption);
        QCOMPARE(form.WebBrowser1->source(), page(file.toLatin1().constData()));
        QCOMPARE(form.WebBrowser1->geometry(), form.rect());
        QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form.maximumWidth() > 800 && form.minimumWidth() < 800);
    }

    void helpCommandWhileOpenKeepsPageAndCaption()
    {
        TForm2 form(m_install.path() + u'/', [this] { return m_language; });
        form.utilisationClick();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Moves the window off its opening place and size, so that the checks below prove the
        // second command restores both, while the French page and caption stay although the
        // language is now English.
        form.resize(300, 200);
        form.move(5, 5);
        m_language = "anglais";
        form.utilisationClick();

        QCOMPARE(form.windowTitle(), QStringLiteral("Utilisation de Lettrino"));
        QCOMPARE(form.WebBrowser1->source(), page("Lettrino_Aide.htm"));
        QCOMPARE(form.frameGeometry().size(), QSize(800, 600));
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QCOMPARE(form.frameGeometry().topLeft(), QPoint((screen.width() - 800) / 2, (screen.height() - 600) / 2));
    }

    void closedThenReopenedTakesTheNewLanguage()
    {
        TForm2 form(m_install.path() + u'/', [this] { return m_language; });
        form.utilisationClick();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.close());
        QVERIFY(!form.isVisible()); // hidden, not destroyed
        // Unlike a command given while the window is open, one given after closing reads the
        // language again.
        m_language = "anglais";
        form.utilisationClick();
        QCOMPARE(form.windowTitle(), QStringLiteral("How to use Lettrino"));
        QCOMPARE(form.WebBrowser1->source(), page("Lettrino_Help.htm"));
    }

    void escapeOrCtrlWCloses_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }

    void escapeOrCtrlWCloses()
    {
        QFETCH(QKeySequence, key);
        TForm2 form(m_install.path() + u'/', [this] { return m_language; });
        form.utilisationClick();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        // The key is sent to the browser, which fills the window and would normally hold the
        // focus, so the test also shows that the browser does not keep the key from closing the
        // form.
        form.WebBrowser1->setFocus();
        QTest::keySequence(form.WebBrowser1, key);
        QTRY_VERIFY(!form.isVisible());
        // Closed as its close button closes it: the help command opens it again.
        form.utilisationClick();
        QVERIFY(form.isVisible());
    }

    void followsLocalLinksAndSendsOthersOut()
    {
        TForm2 form(m_install.path() + u'/', [this] { return m_language; });
        form.utilisationClick();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTextBrowser *view = form.findChild<QTextBrowser *>(QStringLiteral("WebBrowser1"));
        QVERIFY(view);

        // The outside link is clicked first because it must leave the page in place; following the
        // local link replaces the document, and this link with it.
        const QPoint outside = linkPosition(view, QStringLiteral("http://lettrino.example.org/"));
        QVERIFY(outside.x() >= 0);
        // Clicks go to the viewport, the widget that receives the mouse in a scroll area and whose
        // coordinates linkPosition returns.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, outside);
        QCOMPARE(m_sink.opened, QList<QUrl>{QUrl(QStringLiteral("http://lettrino.example.org/"))});
        QCOMPARE(view->source(), page("Lettrino_Aide.htm"));

        const QPoint local = linkPosition(view, QStringLiteral("Lettrino_Aide_scores.htm"));
        QVERIFY(local.x() >= 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, local);
        QCOMPARE(view->source(), page("Lettrino_Aide_scores.htm"));
        QVERIFY(view->toPlainText().contains(QStringLiteral("Valeur des lettres")));
    }

    void unknownLanguageChangesNothing()
    {
        // A language without a help page: the command must set neither caption nor source.
        m_language = "klingon";
        TForm2 form(m_install.path() + u'/', [this] { return m_language; });
        form.utilisationClick();
        QVERIFY(form.windowTitle().isEmpty());
        QVERIFY(form.WebBrowser1->source().isEmpty());
    }

    // The pages that the program installs: both languages, every link to a
    // page or picture of the help leads somewhere, and every anchor exists.
    void installedPagesHoldTogether_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("sample"); // proves the accents were read as such
        QTest::newRow("French") << QStringLiteral("Lettrino_Aide.htm") << QStringLiteral("Lettres à placer");
        QTest::newRow("English") << QStringLiteral("Lettrino_Help.htm") << QStringLiteral("Letters on rack");
    }

    void installedPagesHoldTogether()
    {
        QFETCH(QString, start);
        QFETCH(QString, sample);
        const QDir help(QStringLiteral(LETTRINO_HELP_SOURCE_DIR));
        QTextBrowser view;
        view.setSource(QUrl::fromLocalFile(help.filePath(start)));
        QVERIFY(view.toPlainText().contains(sample));

        // Work list of the crawl. It grows while the loop walks it, hence the index instead of
        // iterators, which append could invalidate. A page is added only if absent, so pages that
        // link to each other do not keep the loop going.
        QStringList pages{start};
        for (int i = 0; i < pages.size(); ++i) {
            view.setSource(QUrl::fromLocalFile(help.filePath(pages[i])));
            QVERIFY2(!view.toPlainText().isEmpty(), qPrintable(pages[i]));
            for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextCharFormat format = it.fragment().charFormat();
                    if (format.isImageFormat()) {
                        const QString image = format.toImageFormat().name();
                        QVERIFY2(QFileInfo::exists(help.filePath(image)), qPrintable(image));
                    }
                    const QUrl link(format.anchorHref());
                    // Text outside links has an empty href, and an address with a scheme, such as
                    // http or mailto, leads out of the help; neither is checked.
                    if (link.isEmpty() || !link.scheme().isEmpty())
                        continue;
                    // A link such as "#top" has no path and points into the page being read.
                    const QString file = link.path().isEmpty() ? pages[i] : link.path();
                    QVERIFY2(QFileInfo::exists(help.filePath(file)), qPrintable(file));
                    if (!pages.contains(file))
                        pages.append(file);
                    if (link.hasFragment()) {
                        QFile f(help.filePath(file));
                        QVERIFY(f.open(QIODevice::ReadOnly));
                        const QString html = QString::fromUtf8(f.readAll());
                        // Looks in the file's raw text for name="..." with double quotes, so an
                        // anchor written as an id does not count.
                        QVERIFY2(html.contains(QStringLiteral("name=\"%1\"").arg(link.fragment())),
                                 qPrintable(file + QLatin1Char('#') + link.fragment()));
                    }
                }
            }
        }
        // A start page without links to other pages would pass the loop having proved almost
        // nothing.
        QVERIFY(pages.size() > 1);
    }

    // What a screen reader needs of a page, and French punctuation: a
    // no-break space before a colon or semicolon, never a line break there.
    void installedPagesSayTheirLanguage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("language");
        QTest::newRow("French help") << QStringLiteral("Lettrino_Aide.htm") << QStringLiteral("fr");
        QTest::newRow("French values") << QStringLiteral("Lettrino_Aide_valeurs.htm") << QStringLiteral("fr");
        QTest::newRow("English help") << QStringLiteral("Lettrino_Help.htm") << QStringLiteral("en");
        QTest::newRow("English values") << QStringLiteral("Lettrino_Help_values.htm") << QStringLiteral("en");
    }

    void installedPagesSayTheirLanguage()
    {
        QFETCH(QString, page);
        QFETCH(QString, language);
        QFile f(QDir(QStringLiteral(LETTRINO_HELP_SOURCE_DIR)).filePath(page));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        // The tag must read exactly so: a further attribute on the html element would fail the
        // test.
        QVERIFY(html.contains(QStringLiteral("<html lang=\"%1\">").arg(language)));
        static const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"));
        // At least one character between the quotes, so an empty alt fails as a missing one does.
        static const QRegularExpression alt(QStringLiteral("\\balt=\"[^\"]+\""));
        for (auto it = image.globalMatch(html); it.hasNext();) {
            const QString tag = it.next().captured();
            QVERIFY2(alt.match(tag).hasMatch(), qPrintable(tag));
        }
        QTextBrowser view;
        view.setSource(QUrl::fromLocalFile(f.fileName()));
        // toPlainText() would turn no-break spaces into ordinary ones, and each correct colon
        // would then look breakable.
        const QString text = view.document()->toRawText(); // keeps the no-break spaces
        if (language == QLatin1String("fr")) {
            static const QRegularExpression breakable(QStringLiteral("[ \\n][:;]"));
            const QRegularExpressionMatch bad = breakable.match(text);
            // Shows up to 30 characters before the match, 40 in all. A match at 100 prints from
            // 70; one at 12 would give -18, so the start is held at 0.
            QVERIFY2(!bad.hasMatch(), qPrintable(text.mid(std::max<qsizetype>(0, bad.capturedStart() - 30), 40)));
        }
    }

    // The letter values page says what the scores really are.
    void valuesPageMatchesTheScores_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("French") << QStringLiteral("Lettrino_Aide_valeurs.htm");
        QTest::newRow("English") << QStringLiteral("Lettrino_Help_values.htm");
    }

    void valuesPageMatchesTheScores()
    {
        QFETCH(QString, page);
        QTextBrowser view;
        view.setSource(QUrl::fromLocalFile(QDir(QStringLiteral(LETTRINO_HELP_SOURCE_DIR)).filePath(page)));
        QTextTable *table = nullptr;
        // Takes the first table of the page: currentTable() is null for a block outside any table,
        // and the loop stops at the first that is not.
        for (QTextBlock block = view.document()->begin(); block.isValid() && !table; block = block.next())
            table = QTextCursor(block).currentTable();
        QVERIFY(table);
        auto cell = [&](int row, int column) { return table->cellAt(row, column).firstCursorPosition().block().text(); };
        int letters = 0;
        // Row 0 holds the headings. Each later row carries two letters side by side, in columns 0
        // and 3, each followed by its French and then its English value, so 26 letters take 13
        // rows.
        for (int row = 1; row < table->rows(); ++row) {
            for (int column : {0, 3}) {
                const QString letter = cell(row, column);
                // Must come before at(0), which needs a character to read; an empty cell fails
                // here.
                QCOMPARE(letter.size(), 1);
                const char c = letter.at(0).toLatin1();
                // The view covers the single char c, which has no terminator, hence the explicit
                // length of 1. toInt() gives 0 for a cell that holds no number.
                QCOMPARE(cell(row, column + 1).toInt(), lettrino::wordScore(std::string_view(&c, 1), "francais"));
                QCOMPARE(cell(row, column + 2).toInt(), lettrino::wordScore(std::string_view(&c, 1), "anglais"));
                ++letters;
            }
        }
        // The loop checks only the rows it finds; the count catches a table that lacks some.
        QCOMPARE(letters, 26);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
