// Options ▸ Import a word list, driven as a player does: the dialog runs the
// real lettrino-import on a throw-away installation.
#include "Lettrino_main.h"
#include "file_dialog.h"
#include "import_dialog.h"
#include "quiet_offscreen.h"
#include "result_model.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTest>

#include <memory>

namespace {

// Five words of four letters. The tests below count on them: VEST is in this list alone, ZEST only
// in imported ones, and 5 is the "from" in the refusals of a list that shrinks.
const QByteArray kShippedFour = "BEST\nREST\nTEST\nVEST\nWEST\n";

QByteArray frenchOds() { return WindowFixture::settingsText("Standard", 0, 0, "Clouds", "francais", "ODS"); }
QByteArray englishTwl() { return WindowFixture::settingsText("Standard", 0, 0, "Clouds", "anglais", "TWL"); }

} // namespace

// Each test gets a fresh installation from init(), and open() must come first in those that use
// the window, since it sets `w`. The usual path is open(), openDialog(), importFrom(), then checks
// on the dialog's result text, the files on disk and the list the window now reads. The two lists
// of a set are kept apart: shipped under Dicos, the player's own under MesListes/Dicos. The last
// test builds a dialog by itself, without fixture window, to control through a callback whether it
// may start.
class ImportDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> fx;
    // Borrowed from `fx`, which hands it out in open(); cleanup() clears it once the fixture is
    // gone, so no test starts with the window of the one before.
    TForm1 *w = nullptr;

    QString path(const QString &name) const { return fx->filePath(name); }
    void open(const QByteArray &settings)
    {
        // All three sets get the same list before the window opens, so a test may choose any
        // language and set and still start from five words.
        for (const char *set : {"ODS", "SOW", "TWL"})
            QVERIFY(fx->writeWordList(set, 4, kShippedFour));
        w = fx->open(settings);
        QVERIFY(w);
        // Must be set before openDialog(): tests that need another program call the same setter
        // again between the two.
        w->setImportProgram(QStringLiteral(LETTRINO_IMPORT_EXE));
    }
    // Options ▸ Import a word list.
    ImportDialog *openDialog()
    {
        // Gives null when the menu item is missing or disabled, so the caller's QVERIFY reports
        // it. The dialog is looked up as a child of the window once trigger() has returned, which
        // it does while the dialog is still open.
        QAction *item = ui(w).Importerunelistedemots1;
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        return w->findChild<ImportDialog *>("ImportDialog");
    }
    // Finds a control by type and object name together; a control renamed in the dialog has to be
    // renamed in these calls too.
    template <class T> static T *control(ImportDialog *dialog, const char *name)
    {
        return dialog->findChild<T *>(QLatin1String(name));
    }
    // Chooses `source` through the browse button, then starts and waits for
    // the end of the import.
    static void importFrom(ImportDialog *dialog, const QString &source)
    {
        // The hook answers in place of the file chooser, whatever title, folder or filter is asked
        // for. It holds its own copy of the path and is taken away right after the click, so a
        // later browse does not get this answer.
        setOpenFileNameHook([source](const QString &, const QString &, const QString &) { return source; });
        QTest::mouseClick(control<QPushButton>(dialog, "ImportBrowse"), Qt::LeftButton);
        setOpenFileNameHook(nullptr);
        QCOMPARE(control<QLineEdit>(dialog, "ImportFile")->text(), source);
        QTest::mouseClick(control<QPushButton>(dialog, "ImportStart"), Qt::LeftButton);
        // The wait keeps handling events, through which the dialog learns that the tool has ended.
        // An import refused at once passes without waiting.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isRunning(), 20000);
    }
    QString resultText(ImportDialog *dialog) { return control<QLabel>(dialog, "ImportResult")->text(); }
    QStringList shownWords()
    {
        QStringList words;
        // Without a result model the cast gives null, the loop does not run and the list is empty,
        // which a test sees as "no word shown".
        const auto *model = qobject_cast<const ResultModel *>(ui(w).ListView->model());
        for (int row = 0; model && row < model->rowCount(); ++row)
            words << model->index(row, model->columns().word()).data().toString();
        return words;
    }
    // All words from TES and a joker.
    void search()
    {
        ui(w).RadioButton3->click();
        // T, E, S and one joker make every word of the shipped list (BEST with the joker as B) and
        // ZEST too, so what is shown depends only on the list that was read.
        ui(w).Edit2->setText("TES");
        ui(w).UpDown_jok->setPosition(1);
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QTRY_VERIFY(w->isSearchIdle() && !w->runInProgress());
    }
    QString ownList(const char *set, int length) const
    {
        // For ("TWL", 4) this is MesListes/Dicos/TWL/dico4.txt in the test's installation; the
        // shipped counterpart is Dicos/TWL/dico4.txt.
        return path(QStringLiteral("MesListes/Dicos/%1/dico%2.txt").arg(QLatin1String(set)).arg(length));
    }

private slots:
    void initTestCase() { installQuietOffscreen(); }
    void init() { fx = std::make_unique<WindowFixture>(); }
    void cleanup()
    {
        // Runs after a failed test as well, so a hook left in place does not reach the next one.
        setOpenFileNameHook(nullptr);
        fx.reset();
        w = nullptr;
    }

    // The set in force is chosen first; the import writes the player's own
    // set, never the shipped one, and the next search reads it.
    void anImportedListAnswersTheNextSearch()
    {
        open(englishTwl());
        search();
        // The starting point: ZEST must be absent now, or finding it after the import would prove
        // nothing.
        QVERIFY2(!shownWords().contains("ZEST"), qPrintable(shownWords().join(',')));
        ImportDialog *dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(control<QComboBox>(dialog, "ImportSet")->currentText(), QString("TWL"));
        QCOMPARE(dialog->windowTitle(), QString("Import a word list"));
        // Lower case and mixed lengths on purpose: "set" gives the one word of 3 letters, the
        // others the three of 4 letters, 4 in all. Going from 5 words to 4 is not less than half,
        // so no tick is needed.
        QVERIFY(writeFile(path("my-twl.txt"), "zest\ntest\nset\nbest\n"));
        // The bar follows the tool's steps: the sources read, the 14 lists,
        // the swap.
        auto *progress = control<QProgressBar>(dialog, "ImportProgress");
        QList<int> steps;
        connect(progress, &QProgressBar::valueChanged, this, [&steps, progress](int value) {
            // 1 step for the sources, 14 for the lists of 2 to 15 letters and 1 for the swap make
            // 16. Values sent while the bar has another range, as when it only shows busy, are
            // left out.
            if (progress->maximum() == 16)
                steps << value;
        });
        importFrom(dialog, path("my-twl.txt"));
        QCOMPARE(resultText(dialog), QString("3 letters: 1 word\n4 letters: 3 words\nTWL imported: 4 words in all"));
        QList<int> expectedSteps;
        for (int n = 1; n <= 16; ++n)
            expectedSteps << n;
        // Every value from 1 to 16 has to come, in order; a bar that jumps to its end fails here.
        QCOMPARE(steps, expectedSteps);
        QCOMPARE(progress->value(), progress->maximum());

        QCOMPARE(readFile(path("Dicos/TWL/dico4.txt")), kShippedFour);
        QVERIFY(QFileInfo(ownList("TWL", 4)).isFile());
        QCOMPARE(QString::fromStdString(w->wordLists().path("TWL", 4).string()), ownList("TWL", 4));
        QVERIFY2(ui(w).StatusBar1->text().startsWith(" TWL dictionary: imported from my-twl.txt"),
                 qPrintable(ui(w).StatusBar1->text()));
        QVERIFY(ui(w).Revenirlalistefournie1->isEnabled());

        QTest::mouseClick(control<QPushButton>(dialog, "ImportClose"), Qt::LeftButton);
        // The dialog must be destroyed, not just hidden, and that may need another turn of the
        // event loop, hence the wait.
        QTRY_VERIFY(!w->findChild<ImportDialog *>());
        search();
        // VEST gone shows that the import replaces the list and does not add to it.
        QVERIFY2(shownWords().contains("ZEST") && !shownWords().contains("VEST"), qPrintable(shownWords().join(',')));

        // Back to the shipped list: the next search reads it again.
        fx->answer = true;
        ui(w).Revenirlalistefournie1->trigger();
        QCOMPARE(ui(w).StatusBar1->text(), QString(" TWL dictionary: shipped list"));
        search();
        QVERIFY2(!shownWords().contains("ZEST") && shownWords().contains("VEST"), qPrintable(shownWords().join(',')));
        QCOMPARE(readFile(path("Dicos/TWL/dico4.txt")), kShippedFour);
    }

    // A Hunspell affix file goes with its dictionary of the same name.
    void aHunspellSourceIsReadWithItsDictionary()
    {
        open(frenchOds());
        ImportDialog *dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(control<QComboBox>(dialog, "ImportSet")->currentText(), QString("ODS"));
        // The rule S strips nothing (0), adds "s" and applies to any ending (.), so zeste/S stands
        // for ZESTE and ZESTES. With TEST that makes the 3 words expected below.
        QVERIFY(writeFile(path("fr.aff"), "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n"));
        QVERIFY(writeFile(path("fr.dic"), "2\nzeste/S\ntest\n"));
        // Only the .aff is chosen; the words can come from nowhere but the fr.dic beside it.
        importFrom(dialog, path("fr.aff"));
        QVERIFY2(resultText(dialog).endsWith("ODS importé\u00a0: 3 mots en tout"), qPrintable(resultText(dialog)));
        QCOMPARE(readFile(ownList("ODS", 6)).trimmed(), QByteArray("ZESTES"));
        QCOMPARE(readFile(path("Dicos/ODS/dico4.txt")), kShippedFour);
    }

    // Cancelled, the import leaves the lists as they were. The stand-in
    // for the tool runs until killed, so that the cancel surely comes first.
    void aCancelledImportChangesNothing()
    {
        open(englishTwl());
        const QString slow = path("slow-import");
        // With exec the sleep takes the shell's place, so killing the process ends the sleep
        // itself and leaves no child behind.
        QVERIFY(writeFile(slow, "#!/bin/sh\nexec sleep 60\n"));
        QVERIFY(QFile::setPermissions(slow, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        w->setImportProgram(slow);
        const QString before = ui(w).StatusBar1->text();
        ImportDialog *dialog = openDialog();
        QVERIFY(dialog);
        control<QLineEdit>(dialog, "ImportFile")->setText(path("whatever.txt"));
        QTest::mouseClick(control<QPushButton>(dialog, "ImportStart"), Qt::LeftButton);
        QVERIFY(dialog->isRunning());
        QCOMPARE(control<QProgressBar>(dialog, "ImportProgress")->maximum(), 0); // busy
        QVERIFY(!control<QPushButton>(dialog, "ImportStart")->isEnabled());
        QTest::mouseClick(control<QPushButton>(dialog, "ImportCancel"), Qt::LeftButton);
        // Checked with no wait: the cancel has to be complete when the click returns.
        QVERIFY(!dialog->isRunning());
        QCOMPARE(resultText(dialog), QString("Import cancelled: the list in force has not changed."));
        QVERIFY(control<QPushButton>(dialog, "ImportStart")->isEnabled());
        QVERIFY(!QFileInfo::exists(path("MesListes/Dicos/TWL")));
        QCOMPARE(ui(w).StatusBar1->text(), before);
        QCOMPARE(QString::fromStdString(w->wordLists().path("TWL", 4).string()), path("Dicos/TWL/dico4.txt"));
    }

    // A cancel that comes after the tool's end (its set swapped in) is no
    // cancel: the import is reported, and the lists read again.
    void aCancelAfterTheEndIsAnImport()
    {
        open(englishTwl());
        QVERIFY(writeFile(path("my-twl.txt"), "zest\ntest\nset\nbest\n"));
        const QString quick = path("quick-import");
        // Passes all arguments on unchanged to the real tool; the quotes keep a path with blanks
        // in one piece.
        QVERIFY(writeFile(quick, QStringLiteral("#!/bin/sh\nexec '%1' \"$@\"\n").arg(LETTRINO_IMPORT_EXE).toUtf8()));
        QVERIFY(QFile::setPermissions(quick, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        w->setImportProgram(quick);
        ImportDialog *dialog = openDialog();
        QVERIFY(dialog);
        control<QLineEdit>(dialog, "ImportFile")->setText(path("my-twl.txt"));
        QTest::mouseClick(control<QPushButton>(dialog, "ImportStart"), Qt::LeftButton);
        QVERIFY(dialog->isRunning());
        // The tool ends while the dialog has not heard of it yet.
        for (int waited = 0; !QFileInfo::exists(ownList("TWL", 4)) && waited < 20000; waited += 10)
            QThread::msleep(10); // no event handled meanwhile
        // The list in place shows that the swap is done, but the process may still be on its way
        // out; this leaves it time to end. Sleeping instead of QTest::qWait matters: handling
        // events would tell the dialog of the end and there would be nothing left to cancel.
        QThread::msleep(300);
        QVERIFY(dialog->isRunning());
        QTest::mouseClick(control<QPushButton>(dialog, "ImportCancel"), Qt::LeftButton);
        QVERIFY(!dialog->isRunning());
        QCOMPARE(resultText(dialog), QString("3 letters: 1 word\n4 letters: 3 words\nTWL imported: 4 words in all"));
        QCOMPARE(QString::fromStdString(w->wordLists().path("TWL", 4).string()), ownList("TWL", 4));
    }

    // Each refusal of the tool, worded in the window's language; the lists
    // stay as they were.
    void anErrorIsWordedInTheWindowsLanguage_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // none: the file is missing
        QTest::addColumn<bool>("locked");        // another import holds the set
        QTest::addColumn<QString>("expected");   // %1: the source's path
        QTest::newRow("missing fr") << frenchOds() << "none.txt" << QByteArray() << false << "%1 n'existe pas.";
        QTest::newRow("missing en") << englishTwl() << "none.txt" << QByteArray() << false << "%1 does not exist.";
        // "123" has no letter and "A" is one letter short of the minimum of 2, so nothing remains
        // to import.
        QTest::newRow("no word fr") << frenchOds() << "digits.txt" << QByteArray("123\nA\n") << false
                                    << "La source ne contient aucun mot de 2 à 15 lettres.";
        QTest::newRow("no word en") << englishTwl() << "digits.json" << QByteArray("[\"1\", \"x\"]") << false
                                    << "The source holds no word of 2 to 15 letters.";
        // 1 word against 5 is under half; forceReplacesASetThatShrinks() runs the same import with
        // the box ticked.
        QTest::newRow("shrink fr")
            << frenchOds() << "one.txt" << QByteArray("ZEST\n") << false
            << "L'import ferait passer ODS de 5 à 1 mots, moins de la moitié\u00a0: cochez «\u00a0Remplacer même "
               "si...\u00a0» pour remplacer la liste quand même.";
        QTest::newRow("shrink en") << englishTwl() << "one.txt" << QByteArray("ZEST\n") << false
                                   << "The import would shrink TWL from 5 to 1 words, less than half: tick "
                                      "\"Replace even if...\" to replace the list all the same.";
        QTest::newRow("too large fr") << frenchOds() << "big.txt" << QByteArray("sparse") << false
                                      << "%1 est trop gros (plus de 64\u00a0Mo).";
        QTest::newRow("too large en") << englishTwl() << "big.txt" << QByteArray("sparse") << false
                                      << "%1 is too large (more than 64 MB).";
        QTest::newRow("folder fr") << frenchOds() << "folder.txt" << QByteArray("folder") << false
                                   << "%1 n'est pas un fichier.";
        QTest::newRow("folder en") << englishTwl() << "folder.txt" << QByteArray("folder") << false
                                   << "%1 is not a file.";
        // Six words against five: the list grows, so the lock is the only reason left to refuse.
        QTest::newRow("running fr") << frenchOds() << "many.txt" << kShippedFour + "ZEST\n" << true
                                    << "Un autre import de ODS est en cours.";
        QTest::newRow("running en") << englishTwl() << "many.txt" << kShippedFour + "ZEST\n" << true
                                    << "Another import of TWL is running.";
    }
    void anErrorIsWordedInTheWindowsLanguage()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, locked);
        QFETCH(QString, expected);
        open(settings);
        const QString before = ui(w).StatusBar1->text();
        const char *set = settings == frenchOds() ? "ODS" : "TWL";
        // "sparse" and "folder" are marks for the kind of source to make, not text to write; empty
        // content makes nothing, which gives the missing file.
        if (content == "sparse") {
            // Past the tool's cap of 64 MB, without writing as much.
            QFile big(path(file));
            // One byte past the cap: 67,108,865 bytes, set by resize() without writing them.
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(64 * 1024 * 1024 + 1));
        } else if (content == "folder") {
            QVERIFY(QDir().mkpath(path(file)));
        } else if (!content.isEmpty()) {
            QVERIFY(writeFile(path(file), content));
        }
        // Declared outside the `if` so that the lock is held until the test ends, through the
        // whole import.
        std::unique_ptr<QLockFile> lock;
        if (locked) {
            // QLockFile does not create folders, and no import has yet made this one.
            QVERIFY(QDir().mkpath(path("MesListes/Dicos")));
            lock = std::make_unique<QLockFile>(path(QStringLiteral("MesListes/Dicos/.import-%1.lock").arg(set)));
            QVERIFY(lock->tryLock(0));
        }
        ImportDialog *dialog = openDialog();
        QVERIFY(dialog);
        importFrom(dialog, path(file));
        // arg() is called only where there is a %1 to fill, since Qt warns about a missing marker
        // otherwise.
        QCOMPARE(resultText(dialog), expected.contains("%1") ? expected.arg(path(file)) : expected);
        QCOMPARE(control<QProgressBar>(dialog, "ImportProgress")->value(), 0);
        QVERIFY(!QFileInfo::exists(ownList(set, 4)));
        QCOMPARE(readFile(path(QStringLiteral("Dicos/%1/dico4.txt").arg(set))), kShippedFour);
        QCOMPARE(ui(w).StatusBar1->text(), before);
    }

    // Ticked, the box stands for --force: the shrinking import goes ahead.
    void forceReplacesASetThatShrinks()
    {
        open(frenchOds());
        QVERIFY(writeFile(path("one.txt"), "ZEST\n"));
        ImportDialog *dialog = openDialog();
        QVERIFY(dialog);
        control<QCheckBox>(dialog, "ImportForce")->setChecked(true);
        importFrom(dialog, path("one.txt"));
        QCOMPARE(resultText(dialog), QString("4 lettres\u00a0: 1 mot\nODS importé\u00a0: 1 mot en tout"));
        QCOMPARE(readFile(ownList("ODS", 4)).trimmed(), QByteArray("ZEST"));
    }

    // In the window: Start pressed while a search runs (a long list keeps
    // it busy) imports nothing.
    void startIsRefusedDuringTheWindowsSearch()
    {
        QByteArray big;
        // Each line is 7 bytes with its line end, so the 10.5 million bytes are set aside once and
        // the array need not grow in the loop.
        big.reserve(1'500'000 * 7);
        for (int i = 0; i < 1'500'000; ++i)
            big += "ZZZZZ\r\n";
        open(englishTwl());
        QVERIFY(fx->writeWordList("TWL", 5, big));
        QVERIFY(writeFile(path("my-twl.txt"), "zest\ntest\n"));
        ui(w).RadioButton3->click();
        // Five letters, none of them Z: the search has 1.5 million words to go through and finds
        // none of them.
        ui(w).Edit2->setText("AEIRS");
        bool pressed = false;
        // Queued before the click that starts the search, it fires while that click is still being
        // handled, because the search handles events as it runs.
        QTimer::singleShot(0, w, [&] {
            QVERIFY(!w->isSearchIdle());
            ImportDialog *dialog = openDialog();
            QVERIFY(dialog);
            control<QLineEdit>(dialog, "ImportFile")->setText(path("my-twl.txt"));
            QTest::mouseClick(control<QPushButton>(dialog, "ImportStart"), Qt::LeftButton);
            pressed = true;
            QVERIFY(!dialog->isRunning());
            QCOMPARE(resultText(dialog), QString("A search is running: import when it has finished."));
            dialog->close();
            QTest::mouseClick(ui(w).Button2, Qt::LeftButton); // stop
        });
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        // A failed check inside the timer leaves only the lambda; this one, right after the click,
        // makes sure the timer came during the search and got as far as Start.
        QVERIFY(pressed);
        QTRY_VERIFY(w->isSearchIdle() && !w->runInProgress());
        QVERIFY(!QFileInfo::exists(path("MesListes/Dicos/TWL")));
    }

    // While a search runs the lists are not changed: Start says so and
    // starts nothing.
    void startIsRefusedWhileASearchRuns()
    {
        bool searching = true;
        ImportDialog::Setup setup;
        setup.language = "anglais";
        setup.set = "SOW";
        setup.program = QStringLiteral(LETTRINO_IMPORT_EXE);
        // Declared before the dialog, so it is destroyed after it and the folder outlives any
        // import.
        QTemporaryDir installation;
        setup.dirArguments = {QStringLiteral("--dir"), installation.path()};
        // Reads the variable by reference at each press of Start, so changing `searching` below is
        // enough to let the same dialog go ahead.
        setup.mayStart = [&searching] { return !searching; };
        ImportDialog dialog(setup, nullptr);
        QCOMPARE(control<QComboBox>(&dialog, "ImportSet")->currentText(), QString("SOWPODS"));
        control<QLineEdit>(&dialog, "ImportFile")->setText(QStringLiteral("/nonexistent/list.txt"));
        QTest::mouseClick(control<QPushButton>(&dialog, "ImportStart"), Qt::LeftButton);
        QVERIFY(!dialog.isRunning());
        QCOMPARE(resultText(&dialog), QString("A search is running: import when it has finished."));
        searching = false;
        QTest::mouseClick(control<QPushButton>(&dialog, "ImportStart"), Qt::LeftButton);
        QTRY_VERIFY(!dialog.isRunning());
        // The missing file was already chosen at the first press, yet only the search was named
        // then. This message shows that the second press got past that check.
        QCOMPARE(resultText(&dialog), QString("/nonexistent/list.txt does not exist."));
    }
};

QTEST_MAIN(ImportDialogTest)
#include "import_dialog_test.moc"
