// Window geometry on a real desktop: run by on_desktop.sh under Xvfb with a
// window manager that draws frames and keeps a task bar's 40 pixels free at
// the bottom (and, in a second run, a panel's 30 pixels at the top). Outer sizes and positions are the frame's, as the player sees
// them.
#include "about_box.h"
#include "Lettrino_main.h"
#include "help_window.h"
#include "widgets.h"
#include "window_fixture.h"
#include "window_frame.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

class GeometryTest : public QObject {
    Q_OBJECT

private:
    QRect workArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    QRect screen() const { return QGuiApplication::primaryScreen()->geometry(); }

    // Once the window manager has framed a window, its frame stops changing.
    static bool framed(QWidget *w)
    {
        return w->windowHandle() && !w->windowHandle()->frameMargins().isNull();
    }
    // The frame as the window manager has it now. (QWidget::frameGeometry()
    // keeps the frame it first saw, which may be none.)
    static QRect outer(const QWidget *w) { return w->windowHandle()->frameGeometry(); }

    static void settle(QWidget *w)
    {
        QTRY_VERIFY_WITH_TIMEOUT(framed(w), 5000);
        QTest::qWait(150);
    }

    QString placing(const char *when, const QRect &r) const
    {
        const QRect area = workArea();
        return QStringLiteral("%1: window %2,%3 %4x%5 outside the work area %6,%7 %8x%9")
            .arg(QLatin1String(when))
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .arg(area.x())
            .arg(area.y())
            .arg(area.width())
            .arg(area.height());
    }

    static QByteArray settingsLine(const QByteArray &settings, const char *key)
    {
        for (const QByteArray &line : settings.split('\n'))
            if (line.startsWith(key))
                return line.trimmed();
        return QByteArray();
    }

private slots:
    void initTestCase()
    {
        // The task bar's margin: the work area ends 40 px above the screen's
        // bottom; and on a desktop with a panel at the top, it starts below it.
        const int topPanel = qEnvironmentVariableIntValue("DESKTOP_TOP_PANEL");
        QTRY_COMPARE_WITH_TIMEOUT(workArea().height(), screen().height() - 40 - topPanel, 5000);
        QCOMPARE(workArea().top(), topPanel);
    }

    // The whole window, frame included, on the work area wherever the saved
    // position put it, through every layout and every compact page.
    void wholeWindowStaysOnTheWorkArea_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("Standard at top 0") << QByteArray("Standard") << 100 << 0;
        QTest::newRow("Standard at the bottom") << QByteArray("Standard") << 100 << 900;
        QTest::newRow("Standard at the right edge") << QByteArray("Standard") << 1200 << 100;
        QTest::newRow("Compacte at top 0") << QByteArray("Compacte") << 100 << 0;
        QTest::newRow("Verticale at top 0") << QByteArray("Verticale") << 0 << 0;
    }
    void wholeWindowStaysOnTheWorkArea()
    {
        QFETCH(QByteArray, layout);
        QFETCH(int, left);
        QFETCH(int, top);
        WindowFixture fx;
        WindowFrame::forgetKnownFrames(); // as a program just started
        TForm1 *w = fx.open(WindowFixture::settingsText(layout.constData(), left, top));
        QVERIFY(w);
        settle(w);
        const auto onWorkArea = [&](const char *when) {
            QTRY_VERIFY2_WITH_TIMEOUT(workArea().contains(outer(w)), qPrintable(placing(when, outer(w))), 3000);
        };
        onWorkArea("at start");
        if (QTest::currentTestFailed())
            return;
        // Restored under the top panel, the window comes just below it.
        if (top < workArea().top())
            QCOMPARE(outer(w).top(), workArea().top());

        QTabBar *strip = ui(w).PageControl3->tabBar();
        ui(w).Onglets1->trigger();
        onWorkArea("Compacte");
        for (int page : {5, 0, 4, 5, 1, 3, 2}) {
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(page).center());
            onWorkArea(qPrintable(QStringLiteral("Compacte page %1").arg(page)));
            if (QTest::currentTestFailed())
                return;
        }
        ui(w).Verticale1->trigger();
        onWorkArea("Verticale");
        QTRY_COMPARE_WITH_TIMEOUT(outer(w).height(), workArea().height(), 3000);
        QCOMPARE(outer(w).top(), workArea().top());
        ui(w).Standard1->trigger();
        onWorkArea("Standard");
        // Moved under the panel by the player, it is kept there until the
        // next change, and saved where the next start shows it whole.
        w->move(w->x(), -20);
        QTest::qWait(150);
        fx.close();
        const QByteArray saved = settingsLine(fx.settings(), "Top:");
        QVERIFY2(saved.mid(4).toInt() >= workArea().top(), saved.constData());
    }

    void sequenceGroupWholeOnTheWorkArea_data()
    {
        QTest::addColumn<QByteArray>("skin");
        for (const char *skin : {"Clouds", "Midnight", "Parchment", "Contrast"})
            QTest::newRow(skin) << QByteArray(skin);
    }
    // The sequence group with its four rules, the pattern rule checked, in
    // every layout of each shipped skin: the whole window on the work area,
    // the group above the status bar (Standard, Verticale, with the results
    // still under it in Verticale) or whole on its page (Compacte).
    void sequenceGroupWholeOnTheWorkArea()
    {
        QFETCH(QByteArray, skin);
        WindowFixture fx;
        QDir(fx.path()).mkpath(QStringLiteral("Skins"));
        const QString target = fx.filePath(QStringLiteral("Skins/%1.skn").arg(QLatin1String(skin)));
        QFile::remove(target);
        QVERIFY(QFile::copy(QStringLiteral(LETTRINO_SKIN_DIR "/%1.skn").arg(QLatin1String(skin)), target));
        WindowFrame::forgetKnownFrames();
        TForm1 *w = fx.open(WindowFixture::settingsText("Standard", 100, 0, skin.constData()));
        QVERIFY(w);
        settle(w);
        QCOMPARE(ui(w).Combo_skin->currentText(), QString::fromLatin1(skin));
        ui(w).RadioButton12->click();
        const auto check = [&](const char *layout) {
            QTRY_VERIFY2_WITH_TIMEOUT(workArea().contains(outer(w)), qPrintable(placing(layout, outer(w))), 3000);
            QWidget *group = ui(w).GroupBox4;
            const QPoint top = group->mapTo(w, QPoint(0, 0));
            const int statusTop = ui(w).StatusBar->mapTo(w, QPoint(0, 0)).y();
            QVERIFY2(group->isVisible() && top.y() + group->height() <= statusTop, layout);
            const QRect rule(ui(w).RadioButton12->mapTo(w, QPoint(0, 0)), ui(w).RadioButton12->size());
            QVERIFY2(w->rect().contains(rule) && rule.bottom() < top.y() + group->height(), layout);
        };
        check("Standard");
        ui(w).Verticale1->trigger();
        check("Verticale");
        QVERIFY(ui(w).GroupBox7->mapTo(w, QPoint(0, ui(w).GroupBox7->height())).y() <=
                ui(w).StatusBar->mapTo(w, QPoint(0, 0)).y());
        ui(w).Onglets1->trigger();
        QTabBar *strip = ui(w).PageControl3->tabBar();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(2).center());
        check("Compacte");
        QVERIFY(ui(w).GroupBox4->mapTo(ui(w).PageControl3, QPoint(0, ui(w).GroupBox4->height())).y() <=
                ui(w).PageControl3->height());
    }

    void lengthGroupWholeOnTheWorkArea_data() { sequenceGroupWholeOnTheWorkArea_data(); }
    // The length group with its third rule on a row of its own, checked, in
    // every layout of each shipped skin: the taller column keeps the whole
    // window on the work area, the group above the status bar (Standard,
    // Verticale) or whole on its page (Compacte).
    void lengthGroupWholeOnTheWorkArea()
    {
        QFETCH(QByteArray, skin);
        WindowFixture fx;
        QDir(fx.path()).mkpath(QStringLiteral("Skins"));
        const QString target = fx.filePath(QStringLiteral("Skins/%1.skn").arg(QLatin1String(skin)));
        QFile::remove(target);
        QVERIFY(QFile::copy(QStringLiteral(LETTRINO_SKIN_DIR "/%1.skn").arg(QLatin1String(skin)), target));
        WindowFrame::forgetKnownFrames();
        TForm1 *w = fx.open(WindowFixture::settingsText("Standard", 100, 0, skin.constData()));
        QVERIFY(w);
        settle(w);
        ui(w).RadioButton13->click();
        const auto check = [&](const char *layout) {
            QTRY_VERIFY2_WITH_TIMEOUT(workArea().contains(outer(w)), qPrintable(placing(layout, outer(w))), 3000);
            QWidget *group = ui(w).GroupBox5;
            const QPoint top = group->mapTo(w, QPoint(0, 0));
            const int statusTop = ui(w).StatusBar->mapTo(w, QPoint(0, 0)).y();
            QVERIFY2(group->isVisible() && top.y() + group->height() <= statusTop, layout);
            const QRect rule(ui(w).RadioButton13->mapTo(w, QPoint(0, 0)), ui(w).RadioButton13->size());
            QVERIFY2(w->rect().contains(rule) && rule.bottom() < top.y() + group->height(), layout);
            QVERIFY2(ui(w).RadioButton13->isChecked(), layout);
        };
        check("Standard");
        ui(w).Verticale1->trigger();
        check("Verticale");
        QVERIFY(ui(w).GroupBox7->mapTo(w, QPoint(0, ui(w).GroupBox7->height())).y() <=
                ui(w).StatusBar->mapTo(w, QPoint(0, 0)).y());
        ui(w).Onglets1->trigger();
        QTabBar *strip = ui(w).PageControl3->tabBar();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(3).center());
        check("Compacte");
        QVERIFY(ui(w).GroupBox5->mapTo(ui(w).PageControl3, QPoint(0, ui(w).GroupBox5->height())).y() <=
                ui(w).PageControl3->height());
    }

    // Opening the results page widens the window: at the screen's right
    // edge it moves left rather than reach past it.
    void compactResultsPageStaysOnTheScreenAtTheRightEdge()
    {
        WindowFixture fx;
        TForm1 *w = fx.open(WindowFixture::settingsText("Compacte", 860, 100));
        QVERIFY(w);
        settle(w);
        QTRY_COMPARE_WITH_TIMEOUT(outer(w).topLeft(), QPoint(860, 100), 3000);
        QVERIFY(workArea().contains(outer(w)));
        QTabBar *strip = ui(w).PageControl3->tabBar();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(5).center());
        QTRY_COMPARE_WITH_TIMEOUT(outer(w).size(), QSize(428, 530), 3000);
        QTRY_VERIFY2_WITH_TIMEOUT(workArea().contains(outer(w)), qPrintable(placing("results", outer(w))), 3000);
        QCOMPARE(outer(w).right(), workArea().right());
        QCOMPARE(outer(w).top(), 100);
    }

    void savedPositionComesBack_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::newRow("Standard") << QByteArray("Standard");
        QTest::newRow("Compacte") << QByteArray("Compacte");
    }
    void savedPositionComesBack()
    {
        QFETCH(QByteArray, layout);
        WindowFixture fx;
        QByteArray settings = WindowFixture::settingsText(layout.constData(), 100, 100);
        for (int cycle = 0; cycle < 4; ++cycle) {
            WindowFrame::forgetKnownFrames(); // each start as a program just started
            TForm1 *w = fx.open(settings);
            QVERIFY(w);
            settle(w);
            QTRY_COMPARE_WITH_TIMEOUT(outer(w).topLeft(), QPoint(100, 100), 3000);
            fx.close();
            settings = fx.settings();
            QCOMPARE(settingsLine(settings, "Left:"), QByteArray("Left:100"));
            QCOMPARE(settingsLine(settings, "Top:"), QByteArray("Top:100"));
        }
    }

    void verticaleFillsTheWorkAreaAtTheRight()
    {
        WindowFixture fx;
        QByteArray settings = WindowFixture::settingsText("Verticale", 100, 100);
        for (int cycle = 0; cycle < 2; ++cycle) {
            WindowFrame::forgetKnownFrames(); // each start as a program just started
            TForm1 *w = fx.open(settings);
            QVERIFY(w);
            settle(w);
            QTRY_COMPARE_WITH_TIMEOUT(outer(w).height(), workArea().height(), 3000);
            QCOMPARE(outer(w).top(), workArea().top());
            QCOMPARE(outer(w).right(), screen().right());
            // The status bar is inside the work area, above the task bar.
            const QPoint statusBottom = ui(w).StatusBar->mapToGlobal(QPoint(0, ui(w).StatusBar->height()));
            QVERIFY2(statusBottom.y() <= workArea().bottom() + 1, qPrintable(QString::number(statusBottom.y())));
            fx.close();
            settings = fx.settings();
        }
        // Chosen at run time, the same.
        TForm1 *w = fx.open(WindowFixture::settingsText("Standard", 100, 100));
        QVERIFY(w);
        settle(w);
        ui(w).Verticale1->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(outer(w).height(), workArea().height(), 3000);
        // And from the compact results page, whose border is another.
        ui(w).Onglets1->trigger();
        QTabBar *strip = ui(w).PageControl3->tabBar();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(5).center());
        QTRY_COMPARE_WITH_TIMEOUT(outer(w).size(), QSize(428, 530), 3000);
        ui(w).Verticale1->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(outer(w).height(), workArea().height(), 3000);
        QCOMPARE(outer(w).right(), screen().right());
        QCOMPARE(outer(w).top(), workArea().top());
    }

    void compactResultsPageIsItsSizeOnEveryVisit()
    {
        WindowFixture fx;
        TForm1 *w = fx.open(WindowFixture::settingsText("Compacte", 100, 100));
        QVERIFY(w);
        settle(w);
        QTabBar *strip = ui(w).PageControl3->tabBar();
        for (int visit = 0; visit < 3; ++visit) {
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(5).center());
            QTRY_COMPARE_WITH_TIMEOUT(outer(w).size(), QSize(428, 530), 3000);
            QTest::qWait(150);
            QCOMPARE(outer(w).size(), QSize(428, 530));
            QCOMPARE(outer(w).topLeft(), QPoint(100, 100));
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(visit % 4).center());
            QTRY_VERIFY_WITH_TIMEOUT(outer(w).height() < 530, 3000);
            QCOMPARE(outer(w).width(), w->outerGeometry().width());
            QCOMPARE(outer(w).topLeft(), QPoint(100, 100));
        }
    }

    void keepInFrontLeavesThePositionAlone()
    {
        WindowFixture fx;
        TForm1 *w = fx.open(WindowFixture::settingsText("Standard", 100, 100));
        QVERIFY(w);
        settle(w);
        ui(w).Fentretoujoursaudessus1->trigger();
        QTest::qWait(150);
        ui(w).Fentretoujoursaudessus1->trigger();
        QTest::qWait(150);
        QCOMPARE(outer(w).topLeft(), QPoint(100, 100));
        fx.close();
        QCOMPARE(settingsLine(fx.settings(), "Left:"), QByteArray("Left:100"));
        QCOMPARE(settingsLine(fx.settings(), "Top:"), QByteArray("Top:100"));
    }

    void helpWindowIsItsSizeTheFirstTime()
    {
        WindowFixture fx;
        TForm2 help(QString(), [] { return std::string("francais"); });
        help.utilisationClick();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QTRY_COMPARE_WITH_TIMEOUT(outer(&help).size(), QSize(800, 600), 3000);
        QTest::qWait(150);
        QCOMPARE(outer(&help).size(), QSize(800, 600));
        QCOMPARE(outer(&help).topLeft(), QPoint((1280 - 800) / 2, (1024 - 600) / 2));
    }

    // The box is centred with the size it has when asked for (the design
    // size the first time), its frame included.
    void aboutBoxIsCentredOnTheWindow()
    {
        WindowFixture fx;
        TForm1 *w = fx.open(WindowFixture::settingsText("Standard", 100, 100));
        QVERIFY(w);
        settle(w);
        TForm4 about(w, [] { return std::string("francais"); });
        for (int showing = 0; showing < 2; ++showing) {
            const QSize before = about.size();
            QRect box;
            QMargins frame;
            QTimer::singleShot(0, &about, [&] {
                QTRY_VERIFY_WITH_TIMEOUT(framed(&about), 5000);
                QTest::qWait(150);
                box = outer(&about);
                frame = about.windowHandle()->frameMargins();
                about.close();
            });
            about.AproposdeLettrino1Click();
            const QRect main = outer(w);
            const QSize outer = before.grownBy(frame);
            QCOMPARE(box.topLeft(), main.topLeft() + QPoint((main.width() - outer.width()) / 2,
                                                            (main.height() - outer.height()) / 2));
        }
    }
};

QTEST_MAIN(GeometryTest)
#include "geometry_test.moc"
