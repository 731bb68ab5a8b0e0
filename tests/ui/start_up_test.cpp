// The program's start over temporary installations, as program entry runs
// it: what it refuses and in which language it says so, what it leaves
// behind, the address file, and the help menu as program entry wires it.
#include "about_box.h"
#include "lettrino_version.h"
#include "mnemonics.h"
#include "help_window.h"
#include "Lettrino_main.h"
#include "program_windows.h"
#include "termination.h"
#include "fields.h"
#include "install_fixture.h"
#include "full_disk.h"
#include "message_box.h"
#include "quiet_offscreen.h"
#include "start_up.h"
#include "window_fixture.h"
#include "word_list.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray kFrenchOds =
    "Apparence:Standard\r\nLeft:10\r\nTop:20\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n";
const QByteArray kEnglishTwl =
    "Apparence:Standard\r\nLeft:10\r\nTop:20\r\nSkin:Clouds\r\nLangue:anglais\r\nDicoref:TWL\r\n";
const QByteArray kEnglishSowOtherSkin =
    "Apparence:Standard\r\nLeft:10\r\nTop:20\r\nSkin:Tropic\r\nLangue:anglais\r\nDicoref:SOW\r\n";

const QString kInstallFr = "Installation incorrecte|Lettrino n'est pas correctement installé.\r\n"
                           "Veuillez le réinstaller.";
const QString kInstallEn = "Incorrect installation|Lettrino is not correctly installed.\r\nPlease re-install it.";
const QString kWriteFr = "Droits insuffisants|Vous n'avez pas les droits suffisants pour écrire des fichiers dans "
                         "le répertoire de Lettrino.\r\n\r\nLe programme a besoin d'écrire des fichiers dans ce "
                         "répertoire pour fonctionner correctement.";
const QString kWriteEn = "Unsufficient rights|You don't have enough rigths to write files in Lettrino directory."
                         "\r\n\r\nLettrino needs to write some files in its own directory to work correctly.";

// What `action` writes on the process's standard error.
QByteArray standardErrorOf(const std::function<void()> &action)
{
    QTemporaryFile capture;
    if (!capture.open())
        return "<cannot capture>";
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}

// A user whose folders lie under `home` (the XDG variables), for as long
// as it lives, as a shared installation's user has them.
class UserHomeAt {
public:
    explicit UserHomeAt(const QTemporaryDir &home)
    {
        for (int i = 0; i < 3; ++i) {
            m_saved[i] = qgetenv(kVariables[i]);
            qputenv(kVariables[i], QFile::encodeName(home.filePath(QLatin1String(kFolders[i]))));
        }
    }
    ~UserHomeAt()
    {
        for (int i = 0; i < 3; ++i)
            m_saved[i].isNull() ? qunsetenv(kVariables[i]) : qputenv(kVariables[i], m_saved[i]);
    }
    UserHomeAt(const UserHomeAt &) = delete;
    UserHomeAt &operator=(const UserHomeAt &) = delete;

private:
    static constexpr const char *kVariables[] = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"};
    static constexpr const char *kFolders[] = {"config", "cache", "data"};
    QByteArray m_saved[3];
};

// The program started from `folder`. One whose own folder holds no
// installation reads the one of the folder it was started from (a build
// tree started from a data folder: program_folders.h).
class StartedFrom {
public:
    explicit StartedFrom(const QString &folder) : m_previous(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~StartedFrom() { QDir::setCurrent(m_previous); }
    StartedFrom(const StartedFrom &) = delete;
    StartedFrom &operator=(const StartedFrom &) = delete;

private:
    QString m_previous;
};

} // namespace

using lettrino::startMainWindow;

class StartUpTest : public QObject {
    Q_OBJECT

    // The installation of each test: a folder of its own, with its message
    // boxes recorded in fx->messages.
    std::unique_ptr<WindowFixture> fx;

    QString path(const QString &name) const { return fx->filePath(name); }
    QString programDir() const { return fx->path() + '/'; }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

private slots:
    void initTestCase() { installQuietOffscreen(); }
    void init()
    {
        fx = std::make_unique<WindowFixture>();
        QVERIFY(completeInstallation(fx->path()));
        QVERIFY(writeInstallationFile(path("Aide/Lettrino_Aide.htm"), "<html><body><p>Aide de Lettrino</p></body></html>"));
        QVERIFY(writeInstallationFile(path("Aide/Lettrino_Help.htm"), "<html><body><p>Lettrino help</p></body></html>"));
    }
    void cleanup() { fx.reset(); }

    void refusesWithoutShowingTheWindow_data()
    {
        QTest::addColumn<QByteArray>("settings"); // empty: no settings file
        QTest::addColumn<QString>("spoiled");     // what is taken from the installation
        QTest::addColumn<QString>("message");

        QTest::newRow("no Aide") << kFrenchOds << "Aide" << kInstallFr;
        QTest::newRow("SOW list missing while French is in use") << kFrenchOds << "Dicos/SOW/dico15.txt" << kInstallFr;
        QTest::newRow("no Clouds.skn while another skin is chosen")
            << kEnglishSowOtherSkin << "Skins/Clouds.skn" << kInstallEn;
        QTest::newRow("no settings, incomplete installation") << QByteArray() << "Definitions" << kInstallFr;
        QTest::newRow("valid English settings, incomplete installation")
            << kEnglishTwl << "Dicos/ODS/dico2.txt" << kInstallEn;
        QTest::newRow("installation first, then write rights") << kEnglishTwl << "Skins+write" << kInstallEn;
        QTest::newRow("no write rights, French") << kFrenchOds << "<write>" << kWriteFr;
        QTest::newRow("no write rights, English") << kEnglishTwl << "<write>" << kWriteEn;
    }

    void refusesWithoutShowingTheWindow()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, spoiled);
        QFETCH(QString, message);
        if (!settings.isEmpty())
            QVERIFY(fx->writeSettings(settings));

        if (spoiled == "<write>" || spoiled == "Skins+write") {
            // A folder of that name: no file of that name can be made, even by root.
            QVERIFY(QDir(fx->path()).mkdir("Lettrino_test.ini"));
        }
        if (spoiled == "Skins+write")
            spoiled = "Skins";
        if (!spoiled.startsWith('<')) {
            const QFileInfo item(path(spoiled));
            QVERIFY(item.isDir() ? QDir(item.filePath()).removeRecursively() : QFile::remove(item.filePath()));
        }

        {
            // Refused before the window is built: it is never shown, and
            // never closed, so the settings are not written.
            const std::unique_ptr<TForm1> form = startMainWindow(programDir());
            QVERIFY(!form);
            QCOMPARE(fx->messages, QStringList{message});
        }
        if (settings.isEmpty())
            QVERIFY(read("Lettrino.ini").endsWith("\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n"));
        else
            QCOMPARE(read("Lettrino.ini"), settings);
        QVERIFY(!QFileInfo::exists(path("Definitions/dico_fr.ini")));
        QVERIFY(!QFileInfo::exists(path("Definitions/dico_en.ini")));
        QVERIFY(!QFileInfo(path("Lettrino_test.ini")).isFile());
    }

    void startsFromAnyFolder_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("word");
        QTest::newRow("French") << kFrenchOds << "Mot";
        QTest::newRow("English") << kEnglishTwl << "Word";
    }

    void startsFromAnyFolder()
    {
        // The installation beside the executable is found from wherever
        // the program was started, and its lists are the ones read.
        QFETCH(QByteArray, settings);
        QFETCH(QString, word);
        QVERIFY(fx->writeSettings(settings));
        QVERIFY(fx->writeWordList(settings.contains("ODS") ? "ODS" : "TWL", word.size(),
                                  word.toUpper().toLatin1() + "\r\n"));
        QTemporaryDir elsewhere;
        const StartedFrom started(elsewhere.path());
        const std::unique_ptr<TForm1> form = startMainWindow(programDir());
        QVERIFY(form);
        QCOMPARE(fx->messages, QStringList());
        QVERIFY(ui(form).Combo_skin->findText("Clouds") >= 0);
        ui(form).Edit9->setText(word);
        QTest::mouseClick(ui(form).Button1, Qt::LeftButton);
        QVERIFY(ui(form).BitBtn1->isEnabled()); // accepted
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    void aSharedInstallationWritesOnlyInTheUsersFolders()
    {
        // A package: the executable in usr/bin, the data in usr/share/lettrino,
        // the user's files where the XDG variables say.
        QTemporaryDir root, home;
        const QString data = root.filePath("usr/share/lettrino");
        QVERIFY(completeInstallation(data));
        QVERIFY(writeInstallationFile(data + "/Definitions/dico_fr.ini", "dict://localhost/d:WORD:littre\r\n"));
        QVERIFY(writeInstallationFile(data + "/Definitions/dico_en.ini", "dict://localhost/d:WORD:wn\r\n"));
        QVERIFY(QDir().mkpath(root.filePath("usr/bin")));
        const auto listing = [&] {
            QStringList all;
            QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                all << it.next();
            all.sort();
            return all;
        };
        const QStringList before = listing();
        {
            const UserHomeAt user(home);
            const std::unique_ptr<TForm1> form = startMainWindow(root.filePath("usr/bin") + '/');
            QVERIFY(form);
            QCOMPARE(fx->messages, QStringList());
            QCOMPARE(form->folders().data, data + '/');
            QCOMPARE(form->onlineDictionaryAddress(), QString("dict://localhost/d:WORD:littre"));
            form->close();
        }
        QCOMPARE(listing(), before);
        QVERIFY(QFileInfo(home.filePath("config/lettrino/Lettrino.ini")).isFile());
        QVERIFY(QFileInfo(home.filePath("config/lettrino/Definitions/dico_en.ini")).isFile());
        QVERIFY(QFileInfo(home.filePath("cache/lettrino/Definitions")).isDir());
    }

    void aPlayersOwnSetsNeverStopTheStart()
    {
        // A package with the player's own TWL (readable) and SOW (a list
        // gone) in their data folder: the installation check looks at the
        // package alone, TWL is read from the player's folder and SOW from
        // the package, and the status line says which folder was left aside.
        QTemporaryDir root, home;
        const QString data = root.filePath("usr/share/lettrino");
        QVERIFY(completeInstallation(data));
        QVERIFY(QDir().mkpath(root.filePath("usr/bin")));
        const QString own = home.filePath("data/lettrino/Dicos/");
        for (int n = 2; n <= 15; ++n) {
            QVERIFY(writeFile(own + QStringLiteral("TWL/dico%1.txt").arg(n), QByteArray(n, 'Q') + "\r\n"));
            if (n != 9)
                QVERIFY(writeFile(own + QStringLiteral("SOW/dico%1.txt").arg(n), QByteArray(n, 'S') + "\r\n"));
        }
        {
            const UserHomeAt user(home);
            const std::unique_ptr<TForm1> form = startMainWindow(root.filePath("usr/bin") + '/');
            QVERIFY(form);
            QCOMPARE(fx->messages, QStringList());
            QCOMPARE(QString::fromStdString(form->wordLists().path("TWL", 5).string()), own + "TWL/dico5.txt");
            QCOMPARE(QString::fromStdString(form->wordLists().path("SOW", 5).string()), data + "/Dicos/SOW/dico5.txt");
            QVERIFY2(ui(form).StatusBar1->text().contains(own + "SOW/"), qPrintable(ui(form).StatusBar1->text()));
            QVERIFY2(ui(form).StatusBar1->text().contains("dico9.txt"), qPrintable(ui(form).StatusBar1->text()));
            form->close();
        }
        QVERIFY(QFileInfo(own + "SOW/dico2.txt").isFile());
    }

    // A set of the player's, in the package's user folder or beside dist/'s
    // Dicos/, answers and is named at start; a change of set names the next.
    void theListInForceIsNamedInBothLayouts()
    {
        struct Case {
            const char *name, *bin, *data, *own, *settings;
        };
        const Case cases[] = {
            {"package", "usr/bin", "usr/share/lettrino", "home:data/lettrino/Dicos/TWL/", "home:config/lettrino/"},
            {"dist", "dist", "dist", "root:dist/MesListes/Dicos/TWL/", "root:dist/"},
        };
        for (const Case &c : cases) {
            QTemporaryDir root, home;
            const auto at = [&](const char *where) {
                const QString text = QString::fromLatin1(where);
                return (text.startsWith("home:") ? home : root).filePath(text.section(':', 1));
            };
            QVERIFY(completeInstallation(root.filePath(c.data)));
            QVERIFY(writeFile(root.filePath(c.data) + "/Dicos/ODS/.source", "hunspell-fr-comprehensive=1:7.0-1\nrules 2\n"));
            const QString own = at(c.own);
            for (int n = 2; n <= 15; ++n)
                QVERIFY(writeFile(own + QStringLiteral("dico%1.txt").arg(n), QByteArray(n, 'Q') + "\r\n"));
            QVERIFY(writeFile(own + ".source", "imported\nrules 2\nfile my-twl.txt\ndate 2026-12-18\nwords 14\n"));
            QVERIFY(writeFile(at(c.settings) + "Lettrino.ini", kEnglishTwl));
            const UserHomeAt user(home);
            const std::unique_ptr<TForm1> form = startMainWindow(root.filePath(c.bin) + '/');
            QVERIFY2(form, c.name);
            QCOMPARE(fx->messages, QStringList());
            QCOMPARE(QString::fromStdString(form->wordLists().path("TWL", 5).string()), own + "dico5.txt");
            QCOMPARE(ui(form).StatusBar1->text(), QString(" TWL dictionary: imported from my-twl.txt, 2026-12-18"));
            ui(form).Francais1->trigger();
            QCOMPARE(ui(form).StatusBar1->text(), QString(" Dictionnaire ODS : liste ouverte (Hunspell 7.0)"));
            ui(form).English2->trigger();
            QCOMPARE(ui(form).StatusBar1->text(), QString(" TWL dictionary: imported from my-twl.txt, 2026-12-18"));

            // Back to the shipped list: asked first; No keeps the player's.
            auto *back = form->findChild<QAction *>("Revenirlalistefournie1");
            QVERIFY(back && back->isEnabled());
            fx->questions.clear();
            fx->answer = false;
            back->trigger();
            QCOMPARE(fx->questions.size(), 1);
            QVERIFY2(fx->questions[0].startsWith("Back to the shipped list|Remove your TWL list ("),
                     qPrintable(fx->questions[0]));
            QVERIFY(QFileInfo(own + "dico5.txt").isFile());
            QCOMPARE(QString::fromStdString(form->wordLists().path("TWL", 5).string()), own + "dico5.txt");
            fx->answer = true;
            back->trigger();
            QVERIFY(!QFileInfo::exists(own));
            QCOMPARE(QString::fromStdString(form->wordLists().path("TWL", 5).string()),
                     root.filePath(c.data) + "/Dicos/TWL/dico5.txt");
            QVERIFY(QFileInfo(root.filePath(c.data) + "/Dicos/TWL/dico5.txt").isFile());
            QCOMPARE(ui(form).StatusBar1->text(), QString(" TWL dictionary: shipped list"));
            QVERIFY(!back->isEnabled());
            QCOMPARE(fx->messages, QStringList());
            form->close();
        }
    }

    void aTerminationSignalClosesTheWindowAndSavesTheSettings()
    {
        QVERIFY(fx->writeSettings(kFrenchOds));
        closeWindowsOnTermination();
        for (const int signal : {SIGTERM, SIGHUP}) {
            TForm1 *form = fx->start();
            QVERIFY(form);
            (signal == SIGTERM ? ui(form).English1 : ui(form).Francais1)->trigger();
            ::raise(signal);
            QTRY_VERIFY(!form->isVisible());
            QVERIFY(read("Lettrino.ini").contains(signal == SIGTERM ? "Langue:anglais" : "Langue:francais"));
        }
    }

    void startsAndWritesTheAddressFileOfItsLanguage()
    {
        QVERIFY(fx->writeSettings(kEnglishTwl));
        QVERIFY(writeInstallationFile(path("Definitions/dico_fr.ini"), "kept as it is"));
        // A write test left from elsewhere is overwritten, then deleted.
        QVERIFY(writeInstallationFile(path("Lettrino_test.ini"), "left over"));
        const std::unique_ptr<TForm1> form = startMainWindow(programDir());
        QVERIFY(form);
        QVERIFY(fx->messages.isEmpty());
        QCOMPARE(read("Definitions/dico_en.ini"), QByteArray("http://dictionary.reference.com/browse/\r\n"));
        QCOMPARE(read("Definitions/dico_fr.ini"), QByteArray("kept as it is"));
        QVERIFY(!QFileInfo::exists(path("Lettrino_test.ini")));
    }

    void anAddressFileThatCannotBeWrittenStopsNothing()
    {
        // The program's own directory is writable but holds a plain file
        // where the folder "Definitions" should be.
        QTemporaryDir app;
        QVERIFY(writeInstallationFile(app.filePath("Lettrino.ini"), kFrenchOds));
        QVERIFY(writeInstallationFile(app.filePath("Definitions"), "not a folder"));
        // The installation is the test's, where the program is started.
        const StartedFrom started(fx->path());
        const std::unique_ptr<TForm1> form = startMainWindow(app.path() + '/');
        QVERIFY(form);
        QVERIFY(fx->messages.isEmpty());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(ui(form).Button2->text(), QString("Lancer la recherche"));
    }

    void settingsOnAFullDiskAreKeptAndTheNextStartSaysSo()
    {
        FullDisk disk(path("app"));
        if (!disk.skipReason().isEmpty())
            QSKIP(qPrintable(disk.skipReason()));
        QVERIFY(writeInstallationFile(disk.filePath("Lettrino.ini"), kEnglishTwl));
        // The installation is the test's, where the program is started.
        const StartedFrom started(fx->path());
        {
            const std::unique_ptr<TForm1> form = startMainWindow(disk.path() + '/');
            QVERIFY(form);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            form->findChild<QAction *>("Francais1")->trigger();
            QVERIFY(disk.fill());
            const QByteArray said = standardErrorOf([&] { form->close(); });
            QVERIFY2(said.startsWith("Lettrino: the settings could not be saved to " +
                                     QFile::encodeName(disk.filePath("Lettrino.ini")) + ": "),
                     said.constData());
            // The display options beside them could not be saved either.
            QCOMPARE(said.count('\n'), 2);
            QVERIFY2(said.contains("\nLettrino: the options could not be saved to " +
                                   QFile::encodeName(disk.filePath("Options.ini")) + ": "),
                     said.constData());
        }
        QCOMPARE(QFile(disk.filePath("Lettrino.ini")).size(), qint64(kEnglishTwl.size()));
        QFile kept(disk.filePath("Lettrino.ini"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), kEnglishTwl);
        disk.empty();
        {
            const std::unique_ptr<TForm1> form = startMainWindow(disk.path() + '/');
            QVERIFY(form);
            QCOMPARE(ui(form).StatusBar1->text(), QString(" The settings could not be saved when Lettrino last closed: "
                                                       "the previous ones were kept."));
            form->close();
        }
        const std::unique_ptr<TForm1> form = startMainWindow(disk.path() + '/');
        QVERIFY(form);
        QVERIFY(!ui(form).StatusBar1->text().contains("settings")); // said once
        QCOMPARE(fx->messages, QStringList());
    }

    void aPipeAsAddressFileStopsNothing()
    {
        // Nothing ever writes to the pipe: read the ordinary way, it would
        // keep the window from ever appearing.
        QVERIFY(fx->writeSettings(kEnglishTwl));
        QVERIFY(::mkfifo(QFile::encodeName(path("Definitions/dico_en.ini")).constData(), 0600) == 0);
        const std::unique_ptr<TForm1> form = startMainWindow(programDir());
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->onlineDictionaryAddress(), QString("http://dictionary.reference.com/browse/"));
    }

    void eitherWindowMayBeDestroyedFirst()
    {
        // Program entry destroys the help window and the About box before
        // the main window; the other order must be as safe, since the About
        // box is the main window's child.
        QVERIFY(fx->writeSettings(kFrenchOds));
        std::unique_ptr<TForm1> form = startMainWindow(programDir());
        QVERIFY(form);
        auto windows = std::make_unique<ProgramWindows>(*form);
        const QPointer<TForm4> about = &windows->about;
        QCOMPARE(about->parent(), form.get());
        form.reset();
        QVERIFY(about.isNull());
        windows.reset();
    }

    void helpMenuAsProgramEntryWiresIt()
    {
        QVERIFY(fx->writeSettings(kFrenchOds));
        TForm1 *form = fx->start(false);
        QVERIFY(form);
        ProgramWindows windows(*form);
        TForm2 &help = windows.help;
        TForm4 &about = windows.about;
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(lettrino::withoutMnemonic(ui(form).Aide1->title()), QString("Aide"));
        QCOMPARE(lettrino::withoutMnemonic(ui(form).UtilisationdeLettrino1->text()), QString("Utilisation de Lettrino"));
        QCOMPARE(lettrino::withoutMnemonic(ui(form).AproposdeLettrino2->text()), QString("A propos de Lettrino"));

        // F1 from a field, not from the menu.
        ui(form).Edit2->setFocus();
        QTest::keyClick(ui(form).Edit2, Qt::Key_F1);
        QTRY_VERIFY(help.isVisible());
        QCOMPARE(help.windowTitle(), QString("Utilisation de Lettrino"));
        QVERIFY(help.WebBrowser1->toPlainText().contains("Aide de Lettrino"));

        // Switch to English, close the help and ask again: the English page.
        help.close();
        QVERIFY(!help.isVisible());
        ui(form).English1->trigger();
        QCOMPARE(form->uiLanguage(), std::string("anglais"));
        QCOMPARE(lettrino::withoutMnemonic(ui(form).UtilisationdeLettrino1->text()), QString("Lettrino help"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(ui(form).Edit2, Qt::Key_F1);
        QTRY_VERIFY(help.isVisible());
        QCOMPARE(help.windowTitle(), QString("How to use Lettrino"));
        QVERIFY(help.WebBrowser1->toPlainText().contains("Lettrino help"));

        // The About command opens the modal box; the box is answered from
        // inside its own loop, so the test never waits on it.
        bool aboutShown = false;
        QTimer::singleShot(0, &about, [&] {
            aboutShown = about.isVisible();
            about.reject();
        });
        ui(form).AproposdeLettrino2->trigger();
        QVERIFY(aboutShown);
        QCOMPARE(about.GroupBox1->title(), QString("Lettrino ") + QLatin1String(kLettrinoVersion));
    }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
