// Settings at start and close, the language menu, the first-run panel and
// the interface texts, driven offscreen through the real window.
#include "Lettrino_main.h"
#include "fields.h"
#include "form_access.h"
#include "text_catalogue.h"
#include "message_box.h"
#include "mnemonics.h"
#include "quiet_offscreen.h"
#include "ui_texts.h"
#include "widgets.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// A complete settings file with its six lines in order and CRLF line ends. Written before start(),
// it keeps the first-run panel away and opens the window in English on TWL. The start must leave
// these bytes as they are, since validEnglishFileOpensInEnglish compares the file with them
// afterwards.
const QByteArray kEnglishTwl =
    "Apparence:Standard\r\nLeft:10\r\nTop:20\r\nSkin:Clouds\r\nLangue:anglais\r\nDicoref:TWL\r\n";
} // namespace

// Qt Test calls init() and cleanup() around each test slot and data row, so no test sees the
// settings, word lists or window of another. The window is not opened in init(): a test first
// writes the settings it wants, or none for a first run, and then calls start().
class LanguageTest : public QObject {
    Q_OBJECT

private:
    // Takes the access letter's mark out of a menu caption, so that a test of the wording does not
    // depend on which letter the menu gives it.
    static QString shown(const QString &caption) { return lettrino::withoutMnemonic(caption); }
    // The fixture holds the window and its files. w is a plain pointer to that window, good until
    // the fixture or its window is reset; a test that resets the window must call start() again
    // before using w.
    std::unique_ptr<WindowFixture> fx;
    TForm1 *w = nullptr;

    QString iniPath() const { return fx->filePath("Lettrino.ini"); }
    QByteArray ini() const { return fx->settings(); }
    // The helpers with a QVERIFY return void because the macro leaves its function with a plain
    // return when the check fails.
    void writeIni(const QByteArray &bytes) { QVERIFY(fx->writeSettings(bytes)); }
    void start()
    {
        w = fx->start();
        QVERIFY(w);
    }
    // The controls that must be disabled while the first-run panel shows and enabled again after
    // its OK button. Both tests walk this one list, so a control added to the lock needs adding
    // here only.
    QList<QWidget *> lockedByFirstRun() const
    {
        return {ui(w).GroupBox1, ui(w).GroupBox2, ui(w).GroupBox3, ui(w).GroupBox4, ui(w).GroupBox5,
                ui(w).GroupBox6, ui(w).GroupBox7, ui(w).Button2, ui(w).bsSkinMainMenuBar1};
    }
    // Gives each set a short list of four-letter words. ZEST is in all three and KIWI is missing
    // from ODS, so the same word is accepted under TWL and refused under ODS: that shows which set
    // a check really used.
    void writeLists()
    {
        for (const char *set : {"ODS", "SOW", "TWL"})
            QVERIFY(fx->writeWordList(set, 4, QByteArray(set) == "ODS" ? "ZEST\r\n" : "KIWI\r\nZEST\r\n"));
    }

private slots:
    // Runs once, when QTEST_MAIN has already made the application and before the first init().
    void initTestCase()
    {
        installQuietOffscreen();
    }
    void init()
    {
        // The lists are put in place before a test can open the window.
        fx = std::make_unique<WindowFixture>();
        writeLists();
    }
    void cleanup() { fx.reset(); }

    void firstRunWritesDefaultsAndShowsThePanel()
    {
        // No settings were written, so this start counts as a first run.
        start();
        QVERIFY(w->firstRun());
        // The file is compared in two parts because the position between them depends on where the
        // window was placed.
        QVERIFY(ini().startsWith("Apparence:Standard\r\nLeft:"));
        QVERIFY(ini().endsWith("\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n"));
        QVERIFY(ui(w).Panel_langue->isVisible());
        for (QWidget *locked : lockedByFirstRun())
            QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
        QVERIFY(ui(w).RadioBox1->isChecked());
        QCOMPARE(ui(w).bsSkinGroupBox1->title(), QString(" Langue et dictionnaire - Language and dictionary"));
        // The menu already marks the default choice, French, although the user has not confirmed
        // it yet.
        QVERIFY(ui(w).Francais1->isChecked() && !ui(w).English1->isChecked() && !ui(w).English2->isChecked());
    }

    void okOnThePanelAppliesTheChoice()
    {
        start();
        // Text entered before the choice is made, to see that applying a language leaves the
        // criteria alone.
        ui(w).Edit9->setText("ZEST");
        // A radio button reacts to clicks on its mark and text, not on its whole width. The click
        // therefore goes 8 pixels from the left edge at mid height, since the centre of a wide
        // button could miss.
        QTest::mouseClick(ui(w).RadioBox3, Qt::LeftButton, {}, QPoint(8, ui(w).RadioBox3->height() / 2));
        QVERIFY(ui(w).RadioBox3->isChecked());
        QTest::mouseClick(ui(w).Button_langue, Qt::LeftButton);
        QVERIFY(!ui(w).Panel_langue->isVisible());
        for (QWidget *locked : lockedByFirstRun())
            QVERIFY2(locked->isEnabled(), qPrintable(locked->objectName()));
        // The third choice sets two things at once, the interface language and the word list:
        // RadioBox3 stands for anglais with TWL, while RadioBox2 stands for SOW.
        QCOMPARE(w->uiLanguage(), std::string("anglais"));
        QCOMPARE(w->dictionaryCode(), std::string("TWL"));
        QVERIFY(ui(w).English2->isChecked() && !ui(w).Francais1->isChecked());
        QCOMPARE(ui(w).Button2->text(), QString("Start Search"));
        QCOMPARE(ui(w).Edit9->text(), QString("ZEST")); // the criteria stay
        QVERIFY(ini().contains("Langue:francais")); // written at the close only
        w->close();
        // The same file that still said francais before the close now ends with the choice.
        QVERIFY(ini().endsWith("Langue:anglais\r\nDicoref:TWL\r\n"));
    }

    // The first run from the keyboard alone: the choice has the focus, the
    // arrows move it (never the skin chooser), Enter confirms.
    void firstRunByKeyboard()
    {
        start();
        // Focus arrives through the event loop, so this waits for it rather than testing it at
        // once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui(w).RadioBox1));
        // Kept for comparison: an arrow key that reached the combo box instead of the choices
        // would change this index.
        const int skin = ui(w).Combo_skin->currentIndex();
        // Each key goes to whatever has the focus at that moment, as for a real user. Two steps
        // down lead from the first choice to the third, and the focus must move along with the
        // mark.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(ui(w).RadioBox3->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui(w).RadioBox3));
        QCOMPARE(ui(w).Combo_skin->currentIndex(), skin);
        // One step back up, so that Enter confirms the middle choice. The SOW code checked below
        // could then come neither from the default ODS nor from the last choice, TWL.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(ui(w).RadioBox2->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!ui(w).Panel_langue->isVisible());
        QCOMPARE(w->dictionaryCode(), std::string("SOW"));
        QCOMPARE(ui(w).Combo_skin->currentIndex(), skin);
        // With the panel gone the skin chooser can be reached with Tab, but a click does not give
        // it the focus.
        QCOMPARE(ui(w).Combo_skin->focusPolicy(), Qt::TabFocus);
    }

    // The first start has already written the defaults, so closing without an answer still leaves
    // a valid file. The second start reads it, asks nothing and stays in French.
    void closingWithThePanelShowingKeepsTheDefaults()
    {
        start();
        w->close();
        // Destroys the first window while keeping the fixture's files. From here w points to
        // nothing usable until start() sets it again.
        fx->window.reset();
        start();
        QVERIFY(!w->firstRun());
        QVERIFY(!ui(w).Panel_langue->isVisible());
        QCOMPARE(w->uiLanguage(), std::string("francais"));
    }

    void validEnglishFileOpensInEnglish()
    {
        writeIni(kEnglishTwl);
        start();
        QVERIFY(!w->firstRun());
        QVERIFY(!ui(w).Panel_langue->isVisible());
        QVERIFY(ui(w).English2->isChecked() && !ui(w).English1->isChecked() && !ui(w).Francais1->isChecked());
        // Three kinds of text are sampled: a group title, a cell of the summary grid and the
        // address of the online dictionary, which also depends on the language.
        QCOMPARE(ui(w).GroupBox6->title(), QString(" Check a word in Scrabble dictionary "));
        QCOMPARE(ui(w).StringGrid1->item(0, 0)->text(), QString("   Letters on the rack:"));
        QCOMPARE(w->onlineDictionaryAddress().endsWith("/browse/"), true);
        // Opening the window must not rewrite a valid file, not even with equal values in another
        // form.
        QCOMPARE(ini(), kEnglishTwl);
        // Left and Top give the corner of the window with its frame, hence frameGeometry() and not
        // geometry().
        QCOMPARE(w->frameGeometry().topLeft(), QPoint(10, 20));
    }

    void menuItems()
    {
        writeIni(kEnglishTwl);
        start();
        ui(w).Edit9->setText("KIWI");
        // Produces a verdict in Label6, which the steps below use to see whether a menu choice
        // emptied it.
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        QCOMPARE(ui(w).Label6->text(), QString("The word KIWI is accepted."));
        // A marker that no language would set. Applying the texts replaces the address, so as long
        // as the marker is there, nothing has been applied.
        TForm1TestAccess::setOnlineDictionaryAddress(*w, "changed");

        // Re-choosing the set in force changes nothing at all.
        ui(w).English2->trigger();
        QVERIFY(ui(w).English2->isChecked());
        QCOMPARE(ui(w).Label6->text(), QString("The word KIWI is accepted."));
        QCOMPARE(w->onlineDictionaryAddress(), QString("changed"));

        // TWL to SOW: texts applied again, verdict emptied, address reset.
        ui(w).English1->trigger();
        QVERIFY(ui(w).English1->isChecked() && !ui(w).English2->isChecked());
        QCOMPARE(w->dictionaryCode(), std::string("SOW"));
        QVERIFY(ui(w).Label6->text().isEmpty());
        QVERIFY(w->onlineDictionaryAddress().endsWith("/browse/"));
        QCOMPARE(ui(w).Edit9->text(), QString("KIWI"));

        // To French and ODS.
        ui(w).Francais1->trigger();
        QCOMPARE(w->uiLanguage(), std::string("francais"));
        QCOMPARE(w->dictionaryCode(), std::string("ODS"));
        QCOMPARE(shown(ui(w).Options2->title()), QString("Options"));
        QCOMPARE(shown(ui(w).Langue1->title()), QString("Langue et Dictionnaire"));
        QCOMPARE(shown(ui(w).Francais1->text()), QString("Francais - ODS5")); // the same in both languages
        QVERIFY(w->onlineDictionaryAddress().contains("/traduction/dictionnaire.asp/definition//2007"));
        // The same word and the same button as at the start, now against the ODS list, with the
        // verdict in French.
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        QCOMPARE(ui(w).Label6->text(), QString("Le mot KIWI est refusé.")); // ODS has no KIWI here
    }

    // One row for each kind of control and a few close pairs, such as the hints of Edit5 and
    // Edit7, which differ in "word" and "words". An empty caption or hint means that the row does
    // not check it.
    void catalogueSample_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("group fr") << "francais" << "GroupBox4" << " Séquence de lettres imposée " << "";
        QTest::newRow("group en") << "anglais" << "GroupBox4" << " Existing sequence of letters " << "";
        QTest::newRow("label fr") << "francais" << "Lbl_verif" << " Mot à vérifier:" << "";
        QTest::newRow("label en") << "anglais" << "Lbl_jok" << "Blanks:" << "";
        QTest::newRow("position label en") << "anglais" << "Lbl_pos2" << "Position:" << "";
        QTest::newRow("radio fr") << "francais" << "RadioButton9" << "Du début des mots"
                                  << "Cocher pour définir la position de la séquence depuis le début des mots";
        QTest::newRow("radio en") << "anglais" << "RadioButton2" << "Longest words only"
                                  << "Check to search longest words only";
        QTest::newRow("button en") << "anglais" << "BitBtn1" << "Word definition" << "Click to get the word definition";
        QTest::newRow("edit hint en 5") << "anglais" << "Edit5" << "" << "Click on arrows to display the letter position in the word";
        QTest::newRow("edit hint en 7") << "anglais" << "Edit7" << "" << "Click on arrows to display the letter position in words";
        QTest::newRow("tab en") << "anglais" << "TabSheet3" << "Words definition" << "";
        QTest::newRow("menu en") << "anglais" << "Langue1" << "Language and Dictionary" << "";
        QTest::newRow("popup fr") << "francais" << "Copierlemot2" << "Copier le mot" << "";
        QTest::newRow("popup en") << "anglais" << "Copierlemot2" << "Copy the word" << "";
    }
    void catalogueSample()
    {
        QFETCH(QString, language);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        writeIni(kEnglishTwl);
        start();
        // Applies the language directly and not through a menu item, so the dictionary set is not
        // part of this test. The window opens in English: a "francais" row tests a real change, an
        // "anglais" row the same language applied again.
        TForm1TestAccess::applyLanguage(*w, language.toStdString());
        QObject *o = w->findChild<QObject *>(control);
        QVERIFY(o);
        QString shown, tip; // a menu's caption as the eye reads it, its access letter aside
        // Each type keeps its caption in another property, so the object is tried against one type
        // after the other; QAbstractButton covers push buttons and radio buttons. A tab page has
        // no caption of its own: for TabSheet3 it is read from the tab widget, at index 1. The
        // local variable hides the shown() helper, which is why withoutMnemonic() is called by its
        // full name.
        if (auto *g = qobject_cast<QGroupBox *>(o))
            shown = g->title();
        else if (auto *l = qobject_cast<QLabel *>(o))
            shown = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(o))
            shown = b->text(), tip = b->toolTip();
        else if (auto *m = qobject_cast<QMenu *>(o))
            shown = lettrino::withoutMnemonic(m->title());
        else if (auto *a = qobject_cast<QAction *>(o))
            shown = lettrino::withoutMnemonic(a->text());
        else if (auto *e = qobject_cast<QLineEdit *>(o))
            tip = e->toolTip();
        else if (control == "TabSheet3")
            shown = ui(w).PageControl2->tabText(1);
        // Empty expectations are skipped, otherwise a row without a hint would demand that the
        // control has none.
        if (!caption.isEmpty())
            QCOMPARE(shown, caption);
        if (!hint.isEmpty())
            QCOMPARE(tip, hint);
    }

    void everyCatalogueRowFindsItsControl()
    {
        // Rows for controls that the window does not build yet; each later
        // part of the window takes its rows off this list.
        const QStringList notBuiltYet = {};
        writeIni(kEnglishTwl);
        start();
        QStringList missing;
        for (const lettrino::CatalogueEntry &entry : lettrino::textCatalogue()) {
            const QString name = QString::fromLatin1(entry.control);
            // A control may have several rows in the catalogue; its name is reported once.
            if (!w->findChild<QObject *>(name) && !missing.contains(name))
                missing << name;
        }
        // The lists must be equal in both directions: a name that finds no control fails, and so
        // does a name still listed as not built once its control exists.
        QCOMPARE(missing, notBuiltYet);
    }

    void accessibleNamesFollowTheCaptions()
    {
        writeIni(kEnglishTwl);
        start();
        // A function and not a stored list, so that the names are read afresh after the change of
        // language.
        const auto names = [this] {
            return QStringList{ui(w).GroupBox3->accessibleName(), ui(w).Button2->accessibleName(),
                               ui(w).RadioButton9->accessibleName(), ui(w).Edit2->accessibleName(),
                               ui(w).Edit9->accessibleName(), ui(w).Aide1->accessibleName()};
        };
        // The names are the bare words for a screen reader. The caption " Mot à vérifier:" has a
        // leading space and a colon, while the name expected for Edit9 in French is "Mot à
        // vérifier".
        QCOMPARE(names(), (QStringList{"Rack", "Start Search", "From the start of words", "Letters on rack",
                                       "Word to check", "Help"}));
        ui(w).Francais1->trigger();
        QCOMPARE(names(), (QStringList{"Pioche", "Lancer la recherche", "Du début des mots", "Lettres à placer",
                                       "Mot à vérifier", "Aide"}));
    }

    // Every menu, the menu bar and the results' popup give each item its own
    // access letter, in either language.
    void menusHaveDistinctAccessLetters_data()
    {
        // The column holds the object name of the menu item to trigger, not a language code.
        QTest::addColumn<QString>("item");
        QTest::newRow("francais") << "Francais1";
        QTest::newRow("anglais") << "English1";
    }
    void menusHaveDistinctAccessLetters()
    {
        QFETCH(QString, item);
        writeIni(kEnglishTwl);
        start();
        // Both items are a real change from TWL, to ODS or to SOW, so the menu texts are applied
        // again before they are read.
        w->findChild<QAction *>(item)->trigger();
        // Starts with the menu bar and the popup. Submenus are added to this list while it is
        // being walked, so the loop goes by index and reads the size again each time: an iterator
        // would not survive the growth.
        QList<QList<QAction *>> menus{ui(w).bsSkinMainMenuBar1->actions(), ui(w).PopupMenu1->actions()};
        for (qsizetype m = 0; m < menus.size(); ++m) {
            // A new set for each menu, since a letter has to be unique among the items shown
            // together and may return in another menu.
            QSet<QChar> letters;
            for (QAction *a : menus[m]) {
                if (a->isSeparator())
                    continue;
                if (a->menu())
                    menus << a->menu()->actions();
                const QString text = a->text();
                const qsizetype at = text.indexOf(QLatin1Char('&'));
                // The access letter is the character after the ampersand: in "&Options" the mark
                // is at 0 and the letter is O. A caption without a mark, or with one at its very
                // end, fails.
                QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(text));
                // Compared in upper case, because the keyboard does not tell "&o" from "&O" and
                // the two would clash.
                QVERIFY2(!letters.contains(text[at + 1].toUpper()), qPrintable(text));
                letters.insert(text[at + 1].toUpper());
            }
        }
        // Alt+O opens Options in both languages.
        QVERIFY(ui(w).Options2->title().startsWith("&O"));
    }

    // Qt's own texts (dialog buttons, key names) follow the interface
    // language.
    void qtTextsFollowTheLanguage()
    {
        writeIni(kEnglishTwl);
        start();
        // NativeText passes the key names through Qt's translations, while the shortcut itself
        // stays the same.
        const auto keyName = [this] {
            return w->findChild<QAction *>("Copiertouslesmots2")->shortcut().toString(QKeySequence::NativeText);
        };
        QCOMPARE(keyName(), QString("Ctrl+Shift+C"));
        // QPlatformTheme is the context under which Qt looks up the texts of standard dialog
        // buttons.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
        ui(w).Francais1->trigger();
        QCOMPARE(keyName(), QString("Ctrl+Maj+C")); // as the French help page names it
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annuler"));
        // Going back must also take the French translation out of use, not just add to it.
        ui(w).English2->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    }

    // A change of language writes every value of the summary again from
    // the criteria in force, in the new language: the length mode and the
    // position rules included.
    void summaryRowsAfterALanguageChange_data()
    {
        // Each row sets the same letters and changes the length mode. The positions are given in
        // the "all" row and left at "anywhere" in the others.
        QTest::addColumn<QString>("mode"); // longest, all, or an exact length
        QTest::addColumn<QStringList>("english");
        QTest::addColumn<QStringList>("french");
        QTest::newRow("all words, from start and end")
            << "all"
            << QStringList{"   AB - 1 Blank tile", "   E - Position: 2 from the start", "   S - Position: 3 from the end",
                           "   RE - Position: 1 from the start", "   All words"}
            << QStringList{"   AB - 1 Joker", "   E - Position: 2 du début", "   S - Position: 3 de la fin",
                           "   RE - Position: 1 du début", "   Tous les mots"};
        QTest::newRow("longest words, anywhere")
            << "longest"
            << QStringList{"   AB - 1 Blank tile", "   E - Position: anywhere", "   S - Position: anywhere",
                           "   RE - Position: anywhere", "   Longest words only"}
            << QStringList{"   AB - 1 Joker", "   E - Position: n'importe où", "   S - Position: n'importe où",
                           "   RE - Position: n'importe où", "   Mots les plus longs"};
        QTest::newRow("seven letters")
            << "7"
            << QStringList{"   AB - 1 Blank tile", "   E - Position: anywhere", "   S - Position: anywhere",
                           "   RE - Position: anywhere", "   7-letters words"}
            << QStringList{"   AB - 1 Joker", "   E - Position: n'importe où", "   S - Position: n'importe où",
                           "   RE - Position: n'importe où", "   Mots de 7 lettres"};
    }
    void summaryRowsAfterALanguageChange()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, english);
        QFETCH(QStringList, french);
        writeIni(kEnglishTwl);
        start();
        ui(w).Edit2->setText("AB");
        // One blank, which the first summary row shows after the letters as "AB - 1 Blank tile".
        ui(w).UpDown_jok->setPosition(1);
        ui(w).Edit4->setText("E");
        ui(w).Edit6->setText("S");
        ui(w).Edit8->setText("RE");
        // Sets one rule of each kind: position 2 from the start for E and position 3 from the end
        // for S. The sequence RE gets just its button, so its summary shows 1, the position it had
        // before.
        if (mode == "all") {
            ui(w).RadioButton1->click();
            ui(w).UpDown_let1->setPosition(2);
            ui(w).RadioButton7->click();
            ui(w).UpDown_let2->setPosition(3);
            ui(w).RadioButton9->click();
            ui(w).RadioButton3->click();
        } else if (mode == "longest") {
            ui(w).RadioButton2->click();
        } else {
            // Setting the number is enough to choose an exact length. Neither of the other two
            // length modes may be checked afterwards, which the end of the test confirms.
            ui(w).UpDown_long->setPosition(mode.toInt());
        }
        // Column 1 holds the values and column 0 the row headings.
        const auto values = [this] {
            QStringList out;
            for (int row = 0; row < 5; ++row)
                out << ui(w).StringGrid1->item(row, 1)->text();
            return out;
        };
        QCOMPARE(values(), english);
        ui(w).Francais1->trigger();
        QCOMPARE(ui(w).StringGrid1->item(4, 0)->text(), QString("   Longueur des mots:"));
        QCOMPARE(values(), french);
        // English1 and not English2: the set is now SOW, but the summary depends on the language
        // alone and must match the first English texts exactly.
        ui(w).English1->trigger();
        QCOMPARE(values(), english);
        // The criteria themselves stay as they were.
        QCOMPARE(ui(w).RadioButton3->isChecked(), mode == "all");
        QCOMPARE(ui(w).RadioButton2->isChecked(), mode == "longest");
    }

    // What the window shows already follows a change of language: the
    // result lists' captions, the counts and the last status text.
    void shownTextsFollowTheLanguage()
    {
        writeIni(kEnglishTwl);
        start();
        // The caption of a result list is the header of its word column, which the model may place
        // differently, so the column is asked for.
        const auto caption = [this](int tab) {
            const ResultModel *model = w->resultModel(tab);
            return model->headerData(model->columns().word(), Qt::Horizontal, Qt::DisplayRole).toString();
        };
        ui(w).RadioButton3->click();
        // These eight letters hold both KIWI and ZEST, each used once.
        ui(w).Edit2->setText("KIWIZEST");
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QCOMPARE(ui(w).PageControl1->count(), 1);
        QCOMPARE(caption(0), QString("2 4-letters word(s)"));
        QCOMPARE(ui(w).StatusBar1->text(), QString(" Search complete."));
        // ZEST scores 10 + 1 + 1 + 1 = 13 and beats KIWI with 5 + 1 + 4 + 1 = 11.
        QCOMPARE(ui(w).StatusBar2->text(), QString(" Words found: 2 - Best: ZEST - Score: 13"));
        QCOMPARE(ui(w).ListView->model()->headerData(0, Qt::Horizontal).toString(), QString("2 4-letters word(s)"));

        // The change of set names the new list in the left panel (see
        // theListInForceIsNamedAtStartAndAtEachChangeOfSet).
        ui(w).Francais1->trigger();
        // Still two words, although ODS lacks KIWI: the change of set rewords the results on show
        // and does not search again. For the same reason the best word and its score stay as they
        // were.
        QCOMPARE(caption(0), QString("2 mot(s) de 4 lettres"));
        QCOMPARE(ui(w).ListView->model()->headerData(0, Qt::Horizontal).toString(), QString("2 mot(s) de 4 lettres"));
        QCOMPARE(ui(w).StatusBar1->text(), QString(" Dictionnaire ODS : liste fournie"));
        QCOMPARE(ui(w).StatusBar2->text(), QString(" Mots trouvés: 2 - Meilleur: ZEST - Score: 13"));

        // Another status text, and back to English.
        ui(w).Edit2->clear();
        // A search without letters stops with a request for them. The counts of the earlier search
        // stay on show, as the last check of this test finds them again in English.
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QCOMPARE(ui(w).StatusBar1->text(), lettrino::texts::statusEnterLetters("francais"));
        ui(w).English2->trigger();
        QCOMPARE(ui(w).StatusBar1->text(), QString(" TWL dictionary: shipped list"));
        QCOMPARE(caption(0), QString("2 4-letters word(s)"));
        QCOMPARE(ui(w).StatusBar2->text(), QString(" Words found: 2 - Best: ZEST - Score: 13"));
    }

    void theListInForceIsNamedAtStartAndAtEachChangeOfSet()
    {
        QVERIFY(writeFile(fx->filePath("Dicos/TWL/.source"), "scrabble-dict@1.0.2\nrules 2\nwords 178691\n"));
        QVERIFY(writeFile(fx->filePath("Dicos/ODS/.source"), "hunspell-fr-comprehensive=1:7.0-1\nrules 2\n"));
        writeIni(kEnglishTwl);
        start();
        QCOMPARE(ui(w).StatusBar1->text(), QString(" TWL dictionary: open list (scrabble-dict 1.0.2)"));
        // SOWPODS and TWL share a language: only the name tells them apart.
        ui(w).English1->trigger();
        QCOMPARE(ui(w).StatusBar1->text(), QString(" SOW dictionary: shipped list"));
        ui(w).RadioButton3->click();
        ui(w).Edit2->setText("KIWIZEST");
        // Replaces the name of the list in the status bar, so that the next step can tell whether
        // choosing SOW again writes it anew.
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QCOMPARE(ui(w).StatusBar1->text(), QString(" Search complete."));
        // The set in force chosen again is no change of set.
        ui(w).English1->trigger();
        QVERIFY(ui(w).English1->isChecked());
        QCOMPARE(ui(w).StatusBar1->text(), QString(" Search complete."));
        ui(w).Francais1->trigger();
        QCOMPARE(ui(w).StatusBar1->text(), QString(" Dictionnaire ODS : liste ouverte (Hunspell 7.0)"));
        ui(w).English2->trigger();
        QCOMPARE(ui(w).StatusBar1->text(), QString(" TWL dictionary: open list (scrabble-dict 1.0.2)"));
    }

    void unknownLanguageChangesNothing()
    {
        writeIni(kEnglishTwl);
        start();
        ui(w).Edit9->setText("KIWI");
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        // A marker as in menuItems(): a language that is refused halfway, after some texts were
        // set, would show in the button, the verdict or this address.
        TForm1TestAccess::setOnlineDictionaryAddress(*w, "kept");
        TForm1TestAccess::applyLanguage(*w, "deutsch");
        QCOMPARE(ui(w).Button2->text(), QString("Start Search"));
        QCOMPARE(ui(w).Label6->text(), QString("The word KIWI is accepted."));
        QCOMPARE(w->onlineDictionaryAddress(), QString("kept"));
    }

    void closeWritesTheLiveStateClamped()
    {
        writeIni(kEnglishTwl);
        start();
        ui(w).English1->trigger();
        // A position off the left edge of the screen must be written as 0, not as -50. The value
        // of Top is left open.
        w->move(-50, 30);
        w->close();
        const QByteArray written = ini();
        QVERIFY2(written.startsWith("Apparence:Standard\r\nLeft:0\r\nTop:"), written.constData());
        QVERIFY(written.endsWith("\r\nSkin:Clouds\r\nLangue:anglais\r\nDicoref:SOW\r\n"));
        // Six line ends mean six settings: the close replaces the file and adds nothing to it.
        QCOMPARE(written.count("\r\n"), 6);
    }

    void closeDuringASearchWritesTheSettingsAfterTheRun()
    {
        writeIni(kEnglishTwl);
        QFile big(fx->filePath("Dicos/TWL/dico8.txt"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // The searched word comes first, followed by one and a half million lines of ten bytes,
        // about 15 MB. The reading then lasts long enough for the close to arrive while the search
        // is running.
        big.write("ZZZZZZZZ\r\n" + QByteArray("EEEEEEEE\r\n").repeated(1500000));
        big.close();
        start();
        ui(w).English1->trigger(); // SOW, to see that the close wrote the file
        ui(w).English2->trigger();
        // With the file gone, the one read at the end can only have been written by the close.
        QFile::remove(iniPath());
        // A zero timer waits until events are handled, so the close is asked for before the click
        // and takes place inside it, while the search lets events through.
        QTimer::singleShot(0, w, [this] { w->close(); });
        ui(w).Edit2->setText("ZZZZZZZZ");
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        // When the click returns, the search has ended and the window is closed. The file must
        // then hold the last set chosen.
        QVERIFY(!w->isVisible());
        QVERIFY(!w->runInProgress());
        QVERIFY(ini().endsWith("Langue:anglais\r\nDicoref:TWL\r\n"));
    }
};

// Makes the application, then runs the slots. The .moc file has to be included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(LanguageTest)
#include "language_test.moc"
