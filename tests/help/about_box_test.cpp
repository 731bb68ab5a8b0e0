// The About box: texts per language, the layout around its group box, the
// status line that follows the pointer, links and centring.
// Pointer moves go through the window system, as a real pointer does;
// otherwise a move with no button pressed only sets the cursor position.
#define QTEST_QPA_MOUSE_HANDLING

#include "about_box.h"
#include "lettrino_version.h"
#include "url_sink.h"

#include "about_info.h"
#include "app_icon.h"

#include "quiet_offscreen.h"
#include "ui_texts.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string>

namespace {

QString address(const char *a)
{
    return QString::fromLatin1(a);
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

    std::string m_language = "francais";
    QWidget *m_main = nullptr;
    UrlSink m_sink;

private slots:
    void initTestCase()
    {
        installQuietOffscreen();
        m_main = new QWidget;
        m_main->setGeometry(100, 80, 745, 560);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_sink, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_sink, "open");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        delete m_main;
    }

    void init()
    {
        m_language = "francais";
        m_sink.opened.clear();
    }

    void textsOfTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts"); // caption, download, contact, site, close
        QTest::newRow("French") << QStringLiteral("francais")
                                << QStringList{QStringLiteral(" A propos de Lettrino "),
                                               QStringLiteral("Télécharger Lettrino"),
                                               QStringLiteral("Contacter l'auteur"),
                                               QStringLiteral("Visiter le site de Lettrino"), QStringLiteral("Fermer")};
        QTest::newRow("English") << QStringLiteral("anglais")
                                 << QStringList{QStringLiteral(" About Lettrino "), QStringLiteral("Download Lettrino"),
                                                QStringLiteral("Contact the author"),
                                                QStringLiteral("Visit Lettrino site"), QStringLiteral("Close")};
    }

    void textsOfTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        TForm4 box(m_main, [this] { return m_language; });
        // Texts are read at each showing, not when the box is made.
        m_language = language.toStdString();
        box.show();
        QCOMPARE(box.windowTitle(), texts[0]);
        QCOMPARE(box.LinkLabel1->text(), texts[1]);
        QCOMPARE(box.LinkLabel2->text(), texts[2]);
        QCOMPARE(box.LinkLabel3->text(), texts[3]);
        QCOMPARE(box.Button1->text(), texts[4]);
        QCOMPARE(box.GroupBox1->title(), QStringLiteral("Lettrino ") + QLatin1String(kLettrinoVersion));
        QVERIFY(box.Label1->text().contains(QString::fromUtf8(lettrino::about::kDeveloperName)));
        QVERIFY(!box.Image1->pixmap().isNull());
        QCOMPARE(box.Image1->size(), QSize(400, 57));
        box.close();

        // The next showing follows a change of language.
        m_language = m_language == "francais" ? "anglais" : "francais";
        box.show();
        QVERIFY(box.windowTitle() != texts[0]);
        QVERIFY(box.Button1->text() != texts[4]);
    }

    // The credits name the lists in force as they are at each showing: a
    // set of the player's takes the place of the shipped list's credit.
    void creditsNameTheListsInForce()
    {
        std::vector<lettrino::ListInForce> lists{{"ODS", false, std::nullopt},
                                                 {"SOW", false, std::nullopt},
                                                 {"TWL", false, std::nullopt}};
        TForm4 box(m_main, [this] { return m_language; }, [&lists] { return lists; });
        m_language = "anglais";
        box.show();
        QCOMPARE(box.Label2->text(), lettrino::texts::aboutListsCredit("anglais"));
        box.close();

        lists[2] = {"TWL", true, lettrino::parseListStamp("imported\nrules 2\nfile my-twl.txt\ndate 2026-12-18\n")};
        box.show();
        QVERIFY2(box.Label2->text().contains(QStringLiteral("SOWPODS, TWL: imported from my-twl.txt, 2026-12-18")),
                 qPrintable(box.Label2->text()));
        QVERIFY(!box.Label2->text().contains(QStringLiteral("TWL06")));
        box.close();
        m_language = "francais";
        box.show();
        QVERIFY2(box.Label2->text().contains(QString::fromUtf8("TWL\u00a0: liste importée de my-twl.txt")),
                 qPrintable(box.Label2->text()));
        box.close();
    }

    void layoutAroundTheGroupBox()
    {
        TForm4 box(m_main, [this] { return m_language; });
        for (int showing = 0; showing < 2; ++showing) {
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            const QRect group = box.GroupBox1->geometry();
            QCOMPARE(group.size(), QSize(402, 243));
            QCOMPARE(box.Button1->size(), QSize(75, 25));
            QCOMPARE(box.Button1->y(), group.y() + group.height() + 6);
            // Equal margins beside the group box.
            QCOMPARE(box.width() - (group.x() + group.width()), group.x());
            // 6 pixels between the button and the status bar, which closes the box.
            QCOMPARE(box.StatusBar->y() - (box.Button1->y() + box.Button1->height()), 6);
            QCOMPARE(box.StatusBar->y() + box.StatusBar->height(), box.height());
            QCOMPARE(box.StatusBar->width(), box.width());
            // Fixed size.
            QCOMPARE(box.minimumSize(), box.maximumSize());
            box.close();
        }
        for (QLabel *label : {box.Label1, static_cast<QLabel *>(box.LinkLabel1), static_cast<QLabel *>(box.LinkLabel2),
                              static_cast<QLabel *>(box.LinkLabel3)})
            QCOMPARE(label->width(), 385);
    }

    void statusLineFollowsThePointer()
    {
        TForm4 box(m_main, [this] { return m_language; });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPoint inside(20, 10);

        QTest::mouseMove(box.LinkLabel1, inside);
        QTRY_COMPARE(box.StatusPanel1->text(), address(lettrino::about::kDownloadAddress));
        QVERIFY(box.LinkLabel1->isHot());
        QCOMPARE(box.LinkLabel1->palette().color(box.LinkLabel1->foregroundRole()),
                 QApplication::palette().color(QPalette::Link));
        QCOMPARE(box.LinkLabel1->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(box.LinkLabel1->font().underline());

        QTest::mouseMove(box.LinkLabel2, inside);
        QTRY_COMPARE(box.StatusPanel1->text(), address(lettrino::about::kContactAddress));
        QTRY_VERIFY(!box.LinkLabel1->isHot());

        QTest::mouseMove(box.LinkLabel3, inside);
        QTRY_COMPARE(box.StatusPanel1->text(), address(lettrino::about::kSiteAddress));

        // Over the button the last address stays...
        QTest::mouseMove(box.Button1, QPoint(5, 5));
        QTRY_VERIFY(!box.LinkLabel3->isHot());
        QCOMPARE(box.StatusPanel1->text(), address(lettrino::about::kSiteAddress));
        // ...until the pointer crosses the group box outside the links,
        // the logo included.
        QTest::mouseMove(box.GroupBox1, box.Image1->geometry().center());
        QTRY_VERIFY(box.StatusPanel1->text().isEmpty());
    }

    // The hover colour is the palette's link colour, which a skin sets to one
    // readable on its background; a box closed under the pointer shows its
    // links plain when it opens again.
    void hoverColourFromThePaletteAndNotKeptAcrossShowings()
    {
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Window, QColor(0x1e, 0x22, 0x29));
        dark.setColor(QPalette::Link, QColor(0x6f, 0xa3, 0xff));
        QApplication::setPalette(dark);
        {
            TForm4 box(m_main, [this] { return m_language; });
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QTest::mouseMove(box.LinkLabel3, QPoint(20, 10));
            QTRY_VERIFY(box.LinkLabel3->isHot());
            QCOMPARE(box.LinkLabel3->palette().color(box.LinkLabel3->foregroundRole()), QColor(0x6f, 0xa3, 0xff));
            box.close();
            box.show();
            QVERIFY(!box.LinkLabel3->isHot());
            QVERIFY(box.LinkLabel3->palette().color(box.LinkLabel3->foregroundRole()) != QColor(0x6f, 0xa3, 0xff));
        }
        QApplication::setPalette(before);
    }

    // On a dark background the logo's dark wordmark stands on a light plate.
    void logoReadableOnDarkBackgrounds_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("plated");
        QTest::newRow("light") << QColor(0xf2, 0xf4, 0xf8) << false;
        QTest::newRow("parchment") << QColor(0xe8, 0xdc, 0xc0) << false;
        QTest::newRow("midnight") << QColor(0x1e, 0x22, 0x29) << true;
        QTest::newRow("black") << QColor(Qt::black) << true;
    }

    void logoReadableOnDarkBackgrounds()
    {
        QFETCH(QColor, background);
        QFETCH(bool, plated);
        QCOMPARE(lettrino::isDarkBackground(background), plated);
        const QImage logo = lettrino::aboutLogo(background).toImage();
        QCOMPARE(logo.size(), QSize(400, 57));
        // Beside the tile, left of the name: empty on a light box, the plate
        // on a dark one.
        const QColor beside = logo.pixelColor(78, 28);
        if (plated)
            QVERIFY2(beside.alpha() == 255 && beside.lightness() > 200, qPrintable(beside.name(QColor::HexArgb)));
        else
            QCOMPARE(beside.alpha(), 0);
    }

    void linksOpenTheirTargets()
    {
        TForm4 box(m_main, [this] { return m_language; });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(box.LinkLabel2, Qt::LeftButton);
        QTest::mouseClick(box.LinkLabel1, Qt::LeftButton);
        QTest::mouseClick(box.LinkLabel3, Qt::LeftButton);
        const QList<QUrl> expected = {QUrl(address(lettrino::about::kContactAddress)),
                                      QUrl(address(lettrino::about::kDownloadAddress)),
                                      QUrl(address(lettrino::about::kSiteAddress))};
        QCOMPARE(m_sink.opened, expected);
        QVERIFY(m_sink.opened[1].path().endsWith(QStringLiteral("/telechargement/Lettrino.zip")));
        QCOMPARE(m_sink.opened[0].scheme(), QStringLiteral("mailto"));
    }

    // Tab reaches the links, top to bottom, then the button; Enter or Space
    // opens the link with the focus, which says where it leads as the
    // pointer would. The box opens with the focus on its button, so that
    // Enter closes it as before. A screen reader hears links, named.
    void linksReachedAndOpenedFromTheKeyboard()
    {
        TForm4 box(m_main, [this] { return m_language; });
        box.show();
        QApplication::setActiveWindow(&box);
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(QApplication::focusWidget(), box.Button1);
        struct Step {
            LinkLabel *link;
            Qt::Key key;
            const char *address;
        };
        const Step steps[] = {{box.LinkLabel2, Qt::Key_Return, lettrino::about::kContactAddress},
                              {box.LinkLabel1, Qt::Key_Space, lettrino::about::kDownloadAddress},
                              {box.LinkLabel3, Qt::Key_Enter, lettrino::about::kSiteAddress}};
        QList<QUrl> opened;
        for (const Step &step : steps) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), step.link);
            QVERIFY(step.link->isHot());
            QCOMPARE(box.StatusPanel1->text(), address(step.address));
            QAccessibleInterface *named = QAccessible::queryAccessibleInterface(step.link);
            QVERIFY(named);
            QCOMPARE(named->role(), QAccessible::Link);
            QCOMPARE(named->text(QAccessible::Name), step.link->text());
            QVERIFY(named->state().focusable);
            QTest::keyClick(step.link, step.key);
            opened << QUrl(address(step.address));
            QCOMPARE(m_sink.opened, opened);
            QVERIFY(box.isVisible());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box.Button1);
        QVERIFY(!box.LinkLabel3->isHot());
        QTest::keyClick(box.Button1, Qt::Key_Return);
        QVERIFY(!box.isVisible());
        QCOMPARE(m_sink.opened, opened);
    }

    // Shows the box modally; the box is answered from inside its own loop.
    void centredOnTheMainWindowWithItsSizeBeforeTheLayout()
    {
        TForm4 box(m_main, [this] { return m_language; });
        // The platform's frames: the box takes the kind the main window has.
        const QRect main = m_main->windowHandle()->frameGeometry();
        const QMargins frame = m_main->windowHandle()->frameMargins();
        for (int showing = 0; showing < 2; ++showing) {
            const QSize before = box.size().grownBy(frame);
            QRect seen;
            bool modal = false;
            QTimer::singleShot(0, &box, [&] {
                seen = box.windowHandle()->frameGeometry();
                modal = QApplication::activeModalWidget() == &box;
                QTest::mouseClick(box.Button1, Qt::LeftButton);
            });
            box.AproposdeLettrino1Click();
            QVERIFY(modal);
            QVERIFY(!box.isVisible());
            QCOMPARE(seen.topLeft(), QPoint(main.left() + (main.width() - before.width()) / 2,
                                            main.top() + (main.height() - before.height()) / 2));
            if (showing == 0)
                QCOMPARE(before.shrunkBy(frame), QSize(426, 318)); // the design size
        }
    }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
