// What a screen reader finds in the windows, read through the desktop's
// accessibility bus (AT-SPI) as Orca would read it: run by on_desktop.sh
// inside a D-Bus session of its own, with Qt's accessibility always on. The
// walk itself is atspi_walk.py; this program shows each window and lets it
// answer the walker's questions while it runs.
#include "about_box.h"
#include "Lettrino_main.h"
#include "help_window.h"
#include "event_loop_wait.h"
#include "fields.h"
#include "widgets.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class AtSpiTest : public QObject {
    Q_OBJECT

    // Runs the walker over this process and reports what it found.
    static void walk(const QStringList &arguments)
    {
        QProcess walker;
        walker.setProgram(QStringLiteral(LETTRINO_PYTHON));
        walker.setArguments(QStringList{QStringLiteral(LETTRINO_ATSPI_WALK),
                                        QString::number(QCoreApplication::applicationPid())} +
                            arguments);
        walker.setProcessChannelMode(QProcess::MergedChannels);
        walker.start();
        QVERIFY(walker.waitForStarted());
        // The window answers the walker's questions from this event loop,
        // each as it comes.
        QVERIFY(runEventsUntil([&] { return walker.state() == QProcess::NotRunning; }, 120000));
        const QString report = QString::fromUtf8(walker.readAll());
        QVERIFY2(walker.exitStatus() == QProcess::NormalExit && walker.exitCode() == 0, qPrintable(report));
    }

    static QStringList radioNames(const TForm1 *w)
    {
        QStringList names;
        for (const RadioBox *box : w->findChildren<RadioBox *>())
            if (box->isVisibleTo(w))
                names << box->text().trimmed();
        return names;
    }

private slots:
    void mainWindow_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("francais, Standard") << WindowFixture::settingsText("Standard", 0, 0, "Clouds", "francais", "ODS");
        QTest::newRow("anglais, Verticale") << WindowFixture::settingsText("Verticale", 0, 0, "Clouds", "anglais", "TWL");
        QTest::newRow("anglais, Compacte") << WindowFixture::settingsText("Compacte", 0, 0, "Clouds", "anglais", "SOW");
    }
    void mainWindow()
    {
        QFETCH(QByteArray, settings);
        WindowFixture fixture;
        TForm1 *w = fixture.open(settings);
        QVERIFY(w);
        for (const char *set : {"ODS", "SOW", "TWL"})
            QVERIFY(writeWordList(fixture.path(), QString::fromLatin1(set), 4, "TEST\r\nZEST\r\n"));
        // Results on show, and the position fields that a rule reveals.
        ui(w).RadioButton1->click();
        ui(w).RadioButton9->click();
        ui(w).RadioButton3->click();
        ui(w).Edit2->setText(QStringLiteral("TES"));
        ui(w).UpDown_jok->setPosition(1);
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QTRY_VERIFY(w->isSearchIdle() && !w->runInProgress());
        // A result row reads its word first, then its score.
        QCOMPARE(w->resultModel(ui(w).PageControl1->currentIndex())->word(0), QStringLiteral("TEST"));
        const QString scoreOfTest = QString::number(w->resultModel(ui(w).PageControl1->currentIndex())->score(0));
        // The number fields shown are spin boxes; the skin chooser goes by
        // its label.
        QStringList named;
        for (const QLineEdit *field : std::initializer_list<const QLineEdit *>{ui(w).Edit3, ui(w).Edit5, ui(w).Edit10, ui(w).Edit1})
            if (field->isVisibleTo(w))
                named << QStringLiteral("--spin") << field->accessibleName();
        named << QStringLiteral("--combo") << ui(w).Lbl_theme->accessibleName();
        walk(QStringList{QStringLiteral("--table"), ui(w).ListView->accessibleName(),
                         QStringLiteral("TEST,") + scoreOfTest} +
             named + radioNames(w));
    }

    void firstRunPanel()
    {
        WindowFixture fixture;
        TForm1 *w = fixture.open(QByteArray("not settings"));
        QVERIFY(w);
        QVERIFY(w->firstRun());
        walk({});
    }

    void helpWindowAndAboutBox()
    {
        WindowFixture fixture;
        TForm1 *w = fixture.open();
        QVERIFY(w);
        QVERIFY(QDir().mkpath(fixture.filePath(QStringLiteral("Aide"))));
        QVERIFY(writeInstallationFile(fixture.filePath(QStringLiteral("Aide/Lettrino_Aide.htm")),
                                      "<html lang=\"fr\"><body><p><a href=\"#a\">Lien</a></p></body></html>"));
        TForm2 help(QString(), [] { return std::string("francais"); });
        help.utilisationClick();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        TForm4 about(w, [] { return std::string("anglais"); });
        about.show(); // modeless here, so that this loop answers the walker
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        walk({});
    }
};

QTEST_MAIN(AtSpiTest)
#include "atspi_test.moc"
