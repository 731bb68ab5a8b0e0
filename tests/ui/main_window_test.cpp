// The main window driven through its real widgets, offscreen.
#include "Lettrino_main.h"
#include "lettrino_version.h"
#include "mnemonics.h"
#include "fields.h"
#include "form_access.h"
#include "message_box.h"
#include "quiet_offscreen.h"
#include "results_rules.h"
#include "skin_file.h"
#include "text_catalogue.h"
#include "ui_texts.h"
#include "widgets.h"
#include "word_pattern.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QComboBox>
#include <QMenuBar>
#include <QStatusBar>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include <sys/stat.h>

// Drives the main window as a user would, with clicks and key presses sent to its own controls,
// then reads back texts, geometry, focus and result models. Before a test or data row, init()
// makes a fresh folder of word lists and settings and opens a window on it; cleanup() drops both.
// A search runs inside the button click that starts it and handles events as it goes, so a test
// checks results right after search(), and a zero-delay timer set beforehand acts in the middle of
// a long run.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Holds the folder of lists, skins and settings and collects in messages what the window
    // reports in message boxes. Rebuilt by init(), so files a test deletes or damages do not reach
    // the next one.
    std::unique_ptr<WindowFixture> fx;
    // Not deleted by this class. It points to the window last returned by the fixture's open() or
    // start(); a test that needs other settings or skins assigns it again, so a control pointer
    // taken before that belongs to the earlier window.
    TForm1 *w = nullptr;

    // Looks a control up by its object name, for tests whose data rows name the field. findChild()
    // also checks the type, so a control of another class under that name counts as not found.
    template <typename T>
    T *get(const char *name) const
    {
        T *widget = w->findChild<T *>(QString::fromLatin1(name));
        // Stops the whole test program, so callers can use the result without a null check.
        if (!widget)
            qFatal("no control named %s", name);
        return widget;
    }
    QLineEdit *edit(const char *name) const { return get<QLineEdit>(name); }
    // Text of the search summary grid, row first. Column 0 holds the labels and column 1 the
    // values; rows 0 to 4 are the rack, the first letter, the second letter, the sequence or
    // pattern, and the word length.
    QString cell(int row, int column) const { return ui(w).StringGrid1->item(row, column)->text(); }
    QString status1() const { return ui(w).StatusBar1->text(); }
    QString status2() const { return ui(w).StatusBar2->text(); }
    // The result tabs from left to right. Captions are word lengths, so comparing the list checks
    // at once which lengths gave words and in what order they stand.
    QStringList tabCaptions() const
    {
        QStringList tabs;
        for (int i = 0; i < ui(w).PageControl1->count(); ++i)
            tabs << ui(w).PageControl1->tabText(i);
        return tabs;
    }
    // QVERIFY leaves only the function it stands in: if the write fails, the test is marked as
    // failed but the caller goes on to its next line.
    void writeList(const QString &set, int n, const QByteArray &bytes)
    {
        QVERIFY(writeWordList(fx->path(), set, n, bytes));
    }
    // Must run before the window opens, because start-up refuses a folder without word lists. The
    // few words are chosen so that counts, best word and scores can be worked out by hand.
    void writeFixture()
    {
        // Gives the 3 sets an empty list for lengths 2 to 15, 42 files in all, so a search over
        // any length finds its file and an unreadable list appears only where a test makes one.
        for (const char *set : {"ODS", "SOW", "TWL"})
            for (int n = 2; n <= 15; ++n)
                writeList(set, n, "");
        writeList("ODS", 2, "AS\r\nTE\r\n");
        // The order counts: results keep it, so TES is row 0 and SET row 1. TES and SET share
        // their letters, while TAS needs an A and so needs a joker with the rack TES.
        writeList("ODS", 3, "TES\r\nSET\r\nTAS\r\n");
        writeList("ODS", 4, "TEST\r\nZEST\r\n");
        // KIWI is in SOW alone, which lets the word check show that it reads the chosen
        // dictionary: accepted in SOW, refused in ODS and TWL.
        writeList("SOW", 4, "KIWI\r\n");
    }
    // Sends real key presses, so the field's own filter runs. The text goes in at the cursor and
    // nothing is cleared first: "z" and then "est" leave ZEST.
    void typeInto(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    // Sets rack and jokers directly and clicks the search button; length mode, letters and pattern
    // stay as the test left them. The click returns once the run has ended, stopped or been
    // refused, so the caller can check at once. While a search is running the same button stops
    // it, so timers inside a run click it themselves.
    void search(const QString &rack, int jokers)
    {
        ui(w).Edit2->setText(rack);
        ui(w).UpDown_jok->setPosition(jokers);
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
    }

    // First row below a control, in its parent's coordinates. QRect::bottom() gives the last row
    // inside: a control at y 6 with height 20 ends at 25, and this returns 26, so a 6 px gap reads
    // as bottom + 6.
    int bottom(const QWidget *x) const { return x->geometry().bottom() + 1; }
    // The Standard layout: the criteria column 6 px apart with the search
    // button between length and word check, the results level with the
    // column's top and bottom, 6 px above the status bar.
    void checkStandardArrangement()
    {
        // The page strip and the summary grid belong to the Compacte layout and must be hidden
        // here.
        QVERIFY(!ui(w).PageControl3->isVisible());
        QVERIFY(!ui(w).StringGrid1->isVisible());
        QCOMPARE(ui(w).GroupBox3->x(), 6);
        // The menu bar's height is part of the group's y because the panel that holds the criteria
        // covers the whole client area, menu bar included.
        QCOMPARE(ui(w).GroupBox3->y(), ui(w).bsSkinMainMenuBar1->height() + 6);
        QCOMPARE(ui(w).GroupBox1->y(), bottom(ui(w).GroupBox3) + 6);
        // The two letter groups stand side by side with equal top and height, so the column can be
        // followed down from GroupBox1 alone.
        QCOMPARE(ui(w).GroupBox2->y(), ui(w).GroupBox1->y());
        QCOMPARE(ui(w).GroupBox2->height(), ui(w).GroupBox1->height());
        QCOMPARE(ui(w).GroupBox4->y(), bottom(ui(w).GroupBox1) + 6);
        QCOMPARE(ui(w).GroupBox5->y(), bottom(ui(w).GroupBox4) + 6);
        QCOMPARE(ui(w).Button2->y(), bottom(ui(w).GroupBox5) + 6);
        QCOMPARE(ui(w).GroupBox6->y(), bottom(ui(w).Button2) + 6);
        QCOMPARE(ui(w).GroupBox7->y(), ui(w).GroupBox3->y());
        // The results group is held at both ends: its top is level with the rack group and its
        // bottom with the word check, whatever heights the skin's fonts give the groups between
        // them.
        QCOMPARE(bottom(ui(w).GroupBox7), bottom(ui(w).GroupBox6));
        // The window's height less the status bar's is the row where the status bar starts; the
        // column must end 6 px above it.
        QCOMPARE(w->height() - ui(w).StatusBar->height(), bottom(ui(w).GroupBox6) + 6);
        // The width is fully accounted for: the criteria column, a 6 px gap, the results and the
        // left margin counted twice, once for the right side.
        QCOMPARE(w->width(), ui(w).GroupBox3->width() + 6 + ui(w).GroupBox7->width() + 2 * ui(w).GroupBox3->x());
        // Inside a group: the button 10 px under the caption, the group 10 px under the button.
        QCOMPARE(bottom(ui(w).GroupBox3), ui(w).GroupBox3->y() + bottom(ui(w).Button3) + 10);
        // The skin chooser ends where the results group ends.
        QCOMPARE(ui(w).Combo_skin->x() + ui(w).Combo_skin->width(), ui(w).GroupBox7->x() + ui(w).GroupBox7->width());
        QCOMPARE(ui(w).Lbl_theme->x() + ui(w).Lbl_theme->width(), ui(w).Combo_skin->x());
    }

private slots:
    // Qt Test runs this once, before the first init(), so it is in force when the first window is
    // made.
    void initTestCase()
    {
        installQuietOffscreen();
    }
    // Runs before each test function and again before each data row, so a row never sees what an
    // earlier row typed or searched.
    void init()
    {
        fx = std::make_unique<WindowFixture>();
        // The lists must be on disk before open(), which starts the window on this folder.
        writeFixture();
        // One "name:value" setting per line, each ended by CR LF. Tests count on these values:
        // Standard layout, French texts and the ODS dictionary.
        w = fx->open("Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n");
        // A failure here makes Qt Test skip the test function, so tests can use w without checking
        // it.
        QVERIFY(w);
    }
    // Runs after a failed test too. From here until the next init() w points to nothing usable.
    void cleanup() { fx.reset(); }

    // Pins the state the other tests start from, such as 0 jokers, the Longest length mode and the
    // first rule checked in the position groups.
    void startsInItsDesignState()
    {
        QCOMPARE(w->windowTitle(), QString(" Lettrino ") + QLatin1String(kLettrinoVersion));
        QVERIFY(ui(w).Standard1->isChecked());
        checkStandardArrangement();
        QCOMPARE(ui(w).Edit3->text(), QString("0"));
        QVERIFY(ui(w).RadioButton4->isChecked() && ui(w).RadioButton6->isChecked() && ui(w).RadioButton8->isChecked());
        QVERIFY(ui(w).RadioButton2->isChecked());
        // The position field, its label and its arrows matter only for a rule that counts from the
        // start or the end, so they stay hidden under the first rule.
        QVERIFY(!ui(w).Edit5->isVisible() && !ui(w).Lbl_pos1->isVisible() && !ui(w).UpDown_let1->isVisible());
        // Enabled only by an accepted word check; see wordCheck().
        QVERIFY(!ui(w).BitBtn1->isEnabled());
        QCOMPARE(ui(w).Button2->text(), QString("Lancer la recherche"));
        QCOMPARE(ui(w).GroupBox6->title(), QString(" Vérifier la présence d'un mot dans le dictionnaire ODS "));
        QCOMPARE(cell(0, 0), QString("   Lettres à placer:"));
        QCOMPARE(cell(4, 1), QString("   Mots les plus longs"));
        QCOMPARE(ui(w).PageControl1->count(), 0);
        // Letters already on the board are red; the skin chooses the shade.
        const QColor onBoard = ui(w).Edit4->palette().color(QPalette::Text);
        // Bounds instead of one exact colour, since the skin picks the shade: strong red, with
        // little green and blue.
        QVERIFY2(onBoard.red() >= 160 && onBoard.green() < 80 && onBoard.blue() < 80, qPrintable(onBoard.name()));
        QCOMPARE(ui(w).Edit2->palette().color(QPalette::Text), QColor(Qt::black));
    }

    // A row gives the text already in the field, the keys typed before it and the outcome. The
    // accepted range starts at 1 for positions and at 2 for the word length, and ends at 15 for
    // both.
    void numberFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");   // typed at the start of the field
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("position");    // of the paired up-down, -1: unchanged
        // A word has at least 2 letters, so a lone 1 is refused in the length field, although the
        // next row shows 1 accepted in front of a 2, where it makes 12.
        QTest::newRow("1 into empty length stays empty") << "Edit1" << "" << "1" << "" << -1;
        QTest::newRow("1 before 2 gives 12") << "Edit1" << "2" << "1" << "12" << 12;
        // 9 typed before 2 would make 92, above 15, so the field goes back to 2 and the arrows
        // stay at 2.
        QTest::newRow("above 15 puts back the previous text") << "Edit5" << "2" << "9" << "2" << 2;
        QTest::newRow("lone 0 refused") << "Edit7" << "" << "0" << "" << -1;
        // The field would read 07; it keeps the plain 7.
        QTest::newRow("0 before 7 leaves 7") << "Edit10" << "7" << "0" << "7" << 7;
        QTest::newRow("letters dropped") << "Edit5" << "" << "a.4" << "4" << 4;
    }
    // Checks the field and its paired arrows together, since either can change the value and both
    // must agree after typing.
    void numberFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, position);
        // These rules show the position fields, which are hidden under the first rule of their
        // group and could not take the focus.
        ui(w).RadioButton1->click();
        ui(w).RadioButton10->click();
        ui(w).RadioButton9->click();
        QLineEdit *e = edit(field.toLatin1());
        // Names the arrows that go with the field; whatever is not matched by name falls to the
        // sequence's, which here means Edit10.
        UpDown *pair = field == "Edit1" ? ui(w).UpDown_long : field == "Edit5" ? ui(w).UpDown_let1
                                                         : field == "Edit7" ? ui(w).UpDown_let2
                                                                            : ui(w).UpDown_seq;
        // Read before the starting text is set, so a row with -1 compares against the value the
        // arrows had at the very beginning.
        const int positionBefore = pair->position();
        e->setText(before);
        e->setFocus();
        // setText() leaves the cursor at the end; the rows expect their keys in front of the text,
        // as in 1 before 2 giving 12.
        e->setCursorPosition(0);
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), after);
        QCOMPARE(pair->position(), position < 0 ? positionBefore : position);
    }

    // Emptying a number field is allowed while it has the focus; the lowest valid number comes
    // back once the focus goes elsewhere, 1 for a position and 2 for the word length.
    void emptyNumberFieldGetsItsDefaultOnLeaving()
    {
        ui(w).RadioButton1->click();
        ui(w).UpDown_let1->setPosition(5);
        ui(w).Edit5->setFocus();
        ui(w).Edit5->clear();
        ui(w).Edit2->setFocus();
        QCOMPARE(ui(w).Edit5->text(), QString("1"));
        // The default fills the text only: the field shows 1 while the arrows keep the 5 they were
        // set to.
        QCOMPARE(ui(w).UpDown_let1->position(), 5);
        ui(w).Edit1->setFocus();
        ui(w).Edit1->clear();
        ui(w).Edit2->setFocus();
        QCOMPARE(ui(w).Edit1->text(), QString("2"));
    }

    // The exact length has no radio button of its own. It is in force when neither Longest
    // (RadioButton2) nor All (RadioButton3) is checked, and is chosen by clicking in the length
    // field or by changing the number with its arrows.
    void lengthFieldAndArrowsSelectExact()
    {
        // Focus moved by the program (pages changing) chooses nothing.
        ui(w).Edit1->setFocus(Qt::OtherFocusReason);
        // Still Longest: the field has the focus, but a reason such as OtherFocusReason is not the
        // user's doing.
        QVERIFY(ui(w).RadioButton2->isChecked());
        ui(w).Edit2->setFocus();
        // A real click, unlike the setFocus() above, is a choice, so both radio buttons lose their
        // check.
        QTest::mouseClick(ui(w).Edit1, Qt::LeftButton);
        QVERIFY(!ui(w).RadioButton2->isChecked() && !ui(w).RadioButton3->isChecked());
        QCOMPARE(cell(4, 1), QString("   Mots de 2 lettres"));
        QCOMPARE(w->readQuery().lengthMode, lettrino::LengthMode::Exact);
        ui(w).RadioButton3->click();
        QCOMPARE(cell(4, 1), QString("   Tous les mots"));
        // Choosing All keeps the number, so a return to an exact length takes it up again.
        QCOMPARE(ui(w).Edit1->text(), QString("2"));
        // The down arrow at 2 changes nothing, not even the mode.
        QTest::mouseClick(ui(w).UpDown_long->findChild<QToolButton *>("down"), Qt::LeftButton);
        QVERIFY(ui(w).RadioButton3->isChecked());
        // Going from 2 to 3 is a real change and so leaves All for the exact length, unlike the
        // refused step down just before.
        QTest::mouseClick(ui(w).UpDown_long->findChild<QToolButton *>("up"), Qt::LeftButton);
        QCOMPARE(ui(w).Edit1->text(), QString("3"));
        QVERIFY(!ui(w).RadioButton2->isChecked() && !ui(w).RadioButton3->isChecked());
        QCOMPARE(cell(4, 1), QString("   Mots de 3 lettres"));
        QCOMPARE(w->readQuery().length, 3);
    }

    // The boxes act as one group: checking one clears the others, and a click on the checked one
    // must not leave the group without a rule.
    void radioBoxesShowPositionsAndIgnoreClicksOnTheCheckedOne()
    {
        QTest::mouseClick(ui(w).RadioButton5, Qt::LeftButton);
        QVERIFY(ui(w).RadioButton5->isChecked() && !ui(w).RadioButton4->isChecked());
        QVERIFY(ui(w).Edit5->isVisible() && ui(w).Lbl_pos1->isVisible() && ui(w).UpDown_let1->isVisible());
        // A plain check box would be cleared by this second click.
        QTest::mouseClick(ui(w).RadioButton5, Qt::LeftButton);
        QVERIFY(ui(w).RadioButton5->isChecked());
        QTest::mouseClick(ui(w).RadioButton4, Qt::LeftButton);
        QVERIFY(!ui(w).Edit5->isVisible());
    }

    // Rack and letter fields keep letters only, in upper case and without accents; one accepted
    // character can give two letters.
    void letterFilterAndEnter()
    {
        typeInto(ui(w).Edit2, "a1.b c");
        // Accented letters and ligatures are typed as the word lists spell them.
        QTest::sendKeyEvent(QTest::KeyAction::Click, ui(w).Edit2, Qt::Key_unknown, QString("é"), Qt::NoModifier);
        // Both characters are sent as raw events carrying their text. é gives E and œ gives OE, so
        // ABC becomes ABCEOE.
        QTest::sendKeyEvent(QTest::KeyAction::Click, ui(w).Edit2, Qt::Key_unknown, QString("œ"), Qt::NoModifier);
        QCOMPARE(ui(w).Edit2->text(), QString("ABCEOE"));
        QTest::keyClick(ui(w).Edit2, Qt::Key_Return);
        // Enter in the rack only moves the focus to the search button; a second Enter, on the
        // button, would start the search.
        QVERIFY(ui(w).Button2->hasFocus());
        QCOMPARE(ui(w).PageControl1->count(), 0); // Enter never searches
        QCOMPARE(ui(w).Edit2->text(), QString("ABCEOE"));
        typeInto(ui(w).Edit4, "xy");
        // The field holds one letter, so the y is dropped and does not replace the X.
        QCOMPARE(ui(w).Edit4->text(), QString("X"));
    }

    // The order matters in every way of pasting: characters are turned into plain letters, the
    // rest is dropped, and only then is the length limit applied.
    void pasteIsFoldedFilteredThenCut()
    {
        QApplication::clipboard()->setText("ab1.cdéfghijklmnopqrstu");
        ui(w).Edit2->setFocus();
        QTest::keyClick(ui(w).Edit2, Qt::Key_V, Qt::ControlModifier);
        // The 21 letters are cut to the rack's 15, A to O. Cutting the raw text first would count
        // the 1 and the dot and stop at M, with 13 letters.
        QCOMPARE(ui(w).Edit2->text(), QString("ABCDEFGHIJKLMNO"));
        ui(w).Edit4->setFocus();
        QTest::keyClick(ui(w).Edit4, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ui(w).Edit4->text(), QString("A"));
        // A ligature in a one-letter field gives its first letter.
        QApplication::clipboard()->setText("œuf");
        ui(w).Edit6->setFocus();
        QTest::keyClick(ui(w).Edit6, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ui(w).Edit6->text(), QString("O"));
        // "apportée" is checked as APPORTEE, not as APPORTE nor refused as APPORTÉE.
        QApplication::clipboard()->setText(" apportée\n");
        ui(w).Edit9->setFocus();
        // Shift+Insert pastes as Ctrl+V does. The space before the word and the line break after
        // it, common in copied text, are dropped as well.
        QTest::keyClick(ui(w).Edit9, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(ui(w).Edit9->text(), QString("APPORTEE"));
        // The context menu's Paste takes the letters before the length cut.
        QApplication::clipboard()->setText("1a");
        ui(w).Edit4->clear();
        // Sent as the keyboard's menu key would send it. The menu opens without blocking, so the
        // test can take it up as the active popup on the next lines.
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2), ui(w).Edit4->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(ui(w).Edit4, &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The entry is found by Qt's own translated text. Only the start is compared, because the
        // shortcut may follow the label in the same text.
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                action->trigger();
        // An open popup would go on catching the input meant for the window.
        menu->close();
        // Cutting "1a" to one character first would leave the 1, which is no letter, and so an
        // empty field.
        QCOMPARE(ui(w).Edit4->text(), QString("A"));
        // Text set or dropped in by other ways is held to the same letters.
        ui(w).Edit8->setText("Ça-va");
        QCOMPARE(ui(w).Edit8->text(), QString("CAVA"));
    }

    // The Erase button of a group empties its text, checks its first rule again and puts its
    // number back to the start, field and arrows alike.
    void clearButtonsInTheirOrder()
    {
        ui(w).Edit4->setText("E");
        ui(w).RadioButton5->click();
        ui(w).UpDown_let1->setPosition(7);
        // Moving the arrows writes the number into the field, so both stand at 7 before the erase.
        QCOMPARE(ui(w).Edit5->text(), QString("7"));
        QTest::mouseClick(ui(w).Button6, Qt::LeftButton);
        QVERIFY(ui(w).Edit4->text().isEmpty());
        QVERIFY(ui(w).RadioButton4->isChecked() && !ui(w).RadioButton5->isChecked());
        QVERIFY(!ui(w).Edit5->isVisible());
        // Field and arrows both return to 1, so the old 7 does not come back when the position
        // rule is chosen again.
        QCOMPARE(ui(w).Edit5->text(), QString("1"));
        QCOMPARE(ui(w).UpDown_let1->position(), 1);
        QVERIFY(ui(w).Edit4->hasFocus());
        // The summary follows the erase: a group without a letter has an empty row.
        QCOMPARE(cell(1, 1), QString());

        ui(w).Edit2->setText("AB");
        ui(w).UpDown_jok->setPosition(2);
        QTest::mouseClick(ui(w).Button3, Qt::LeftButton);
        QVERIFY(ui(w).Edit2->text().isEmpty());
        QCOMPARE(ui(w).Edit3->text(), QString("0"));
        // The joker count starts at 0, not 1, and its arrows go back with the field.
        QCOMPARE(ui(w).UpDown_jok->position(), 0);

        ui(w).Edit8->setText("ER");
        ui(w).RadioButton11->click();
        QTest::mouseClick(ui(w).Button8, Qt::LeftButton);
        QVERIFY(ui(w).Edit8->text().isEmpty() && ui(w).RadioButton8->isChecked());
        QCOMPARE(ui(w).Edit10->text(), QString("1"));
    }

    // The summary is built from words in the chosen language, so labels, joker names and position
    // phrases are compared whole, with their three leading spaces.
    void summaryRowsInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("jokersOnly");
        QTest::addColumn<QString>("withRack");
        QTest::addColumn<QString>("letterFromEnd");
        QTest::addColumn<QString>("rackLabel");
        QTest::newRow("francais") << "francais" << "   2 Jokers" << "   AB - 2 Jokers"
                                  << "   E - Position: 3 de la fin" << "   Lettres à placer:";
        QTest::newRow("anglais") << "anglais" << "   2 Blank tiles" << "   AB - 2 Blank tiles"
                                 << "   E - Position: 3 from the end" << "   Letters on the rack:";
    }
    // Changes the language of an open window, then fills the criteria and reads the rows as they
    // are updated.
    void summaryRowsInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QString, jokersOnly);
        QFETCH(QString, withRack);
        QFETCH(QString, letterFromEnd);
        QFETCH(QString, rackLabel);
        TForm1TestAccess::applyLanguage(*w, language.toStdString());
        QCOMPARE(cell(0, 0), rackLabel);
        QTest::mouseClick(ui(w).UpDown_jok->findChild<QToolButton *>("up"), Qt::LeftButton);
        QTest::mouseClick(ui(w).UpDown_jok->findChild<QToolButton *>("up"), Qt::LeftButton);
        QTest::mouseClick(ui(w).UpDown_jok->findChild<QToolButton *>("up"), Qt::LeftButton); // no wrap
        // Three clicks from 0 give 1, 2 and 2 again: the count stops at its maximum and does not
        // start over at 0.
        QCOMPARE(ui(w).Edit3->text(), QString("2"));
        // With an empty rack the row names the jokers alone; once letters are typed they come
        // first, followed by a dash.
        QCOMPARE(cell(0, 1), jokersOnly);
        typeInto(ui(w).Edit2, "ab");
        QCOMPARE(cell(0, 1), withRack);
        typeInto(ui(w).Edit6, "e");
        QTest::mouseClick(ui(w).RadioButton7, Qt::LeftButton);
        // Set after the rule that counts from the end is chosen, so the row must follow the arrows
        // too and not only the radio button.
        ui(w).UpDown_let2->setPosition(3);
        QCOMPARE(cell(2, 1), letterFromEnd);
    }

    // The sequence group's fourth rule: Edit8 takes a word pattern, the
    // letter groups are greyed out and ignored, and every text is kept for
    // when its rule is checked again.
    void patternRuleKeepsEachTextAndGreysTheLetters()
    {
        // Texts typed before the rule changes. The test looks for them again later, to show that
        // switching rules hides them without losing them.
        typeInto(ui(w).Edit4, "e");
        typeInto(ui(w).Edit6, "s");
        typeInto(ui(w).Edit8, "er");
        ui(w).RadioButton9->click();
        ui(w).UpDown_seq->setPosition(3);
        // Clicks 4 px from the box's left edge, halfway down, and not at its centre.
        QTest::mouseClick(ui(w).RadioButton12, Qt::LeftButton, {}, QPoint(4, ui(w).RadioButton12->height() / 2));
        QVERIFY(ui(w).RadioButton12->isChecked() && !ui(w).RadioButton9->isChecked() && !ui(w).RadioButton8->isChecked());
        // A pattern describes the whole word, so it has no position to enter.
        QVERIFY(!ui(w).Edit10->isVisible() && !ui(w).UpDown_seq->isVisible() && !ui(w).Lbl_posseq->isVisible());
        QVERIFY(!ui(w).GroupBox1->isEnabled() && !ui(w).GroupBox2->isEnabled());
        // Edit8 serves two rules and each has its own text: ER is put away and the pattern's text,
        // still empty, is shown.
        QCOMPARE(ui(w).Edit8->text(), QString()); // no pattern yet
        QCOMPARE(ui(w).Lbl_seq->text(), QString("Motif:"));
        QCOMPARE(ui(w).Edit8->accessibleName(), QString("Motif"));
        QCOMPARE(ui(w).Edit8->toolTip(), lettrino::texts::patternHint("francais"));
        // The pattern's signs pass, folded and upper-cased as letters are.
        typeInto(ui(w).Edit8, "c?a 1*[^b].");
        QTest::sendKeyEvent(QTest::KeyAction::Click, ui(w).Edit8, Qt::Key_unknown, QString("é"), Qt::NoModifier);
        // The space and the 1 are dropped, the signs ? * [ ^ ] and the dot pass, and the é sent
        // last becomes E.
        QCOMPARE(ui(w).Edit8->text(), QString("C?A*[^B].E"));
        QCOMPARE(cell(3, 0), QString("   Motif du mot:"));
        QCOMPARE(cell(3, 1), QString("   C?A*[^B].E"));
        // The letter fields still hold E and S, but their summary rows are empty because the
        // pattern rule ignores them.
        QCOMPARE(cell(1, 1), QString());
        QCOMPARE(cell(2, 1), QString());
        const lettrino::SearchQuery pattern = w->readQuery();
        QCOMPARE(QString::fromStdString(pattern.pattern), QString("C?A*[^B].E"));
        // The query must agree with the summary: letters that are ignored on screen must not
        // narrow the search.
        QVERIFY(pattern.letter1.empty() && pattern.letter2.empty() && pattern.sequence.empty());
        // 64 characters at most, pasted or typed.
        QApplication::clipboard()->setText(QString(70, QLatin1Char('?')));
        // With the whole text selected the paste replaces it; otherwise it would be added to the
        // pattern already there.
        ui(w).Edit8->selectAll();
        QTest::keyClick(ui(w).Edit8, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ui(w).Edit8->text(), QString(64, QLatin1Char('?')));
        // A text set by the program is changed to upper case as well. It is also the pattern
        // expected back when the rule returns.
        ui(w).Edit8->setText("c?a??e");
        QCOMPARE(ui(w).Edit8->text(), QString("C?A??E"));
        // Back to a position rule: the sequence, its place and the letters return.
        ui(w).RadioButton9->click();
        QCOMPARE(ui(w).Edit8->text(), QString("ER"));
        // The length limit changes with the rule: a sequence is at most as long as the longest
        // word, 15, while a pattern may take 64 characters because brackets need several signs for
        // one square.
        QCOMPARE(ui(w).Edit8->maxLength(), 15);
        QVERIFY(ui(w).Edit10->isVisible() && ui(w).GroupBox1->isEnabled() && ui(w).GroupBox2->isEnabled());
        QCOMPARE(ui(w).Edit4->text(), QString("E"));
        QCOMPARE(ui(w).Lbl_seq->text(), QString("Séquence:"));
        QCOMPARE(ui(w).Edit8->accessibleName(), QString("Séquence"));
        QCOMPARE(cell(3, 0), QString("   Séquence de lettres imposée:"));
        QCOMPARE(cell(3, 1), QString("   ER - Position: 3 du début"));
        QCOMPARE(cell(1, 1), QString("   E - Position: n'importe où"));
        QCOMPARE(cell(2, 1), QString("   S - Position: n'importe où"));
        const lettrino::SearchQuery sequence = w->readQuery();
        QVERIFY(sequence.pattern.empty());
        QCOMPARE(QString::fromStdString(sequence.sequence), QString("ER"));
        // The position chosen before the pattern rule came in is still 3.
        QCOMPARE(sequence.sequencePosition, 3);
        // The cursor stands after ER, so the s is added at the end, while ? and * are refused now
        // that Edit8 holds a sequence again.
        typeInto(ui(w).Edit8, "?*s");
        QCOMPARE(ui(w).Edit8->text(), QString("ERS")); // a sequence takes letters only
        // And the pattern once more, as it was left.
        ui(w).RadioButton12->click();
        QCOMPARE(ui(w).Edit8->text(), QString("C?A??E"));
        QCOMPARE(ui(w).Edit8->maxLength(), 64);
        // Arrows move the check through the four rules.
        w->activateWindow();
        ui(w).RadioButton12->setFocus();
        // RadioButton12 is the last of the four rules, so Down goes round to RadioButton8, and Up
        // from there comes back.
        QTest::keyClick(ui(w).RadioButton12, Qt::Key_Down); // round to the first
        QVERIFY(ui(w).RadioButton8->isChecked());
        QCOMPARE(ui(w).Edit8->text(), QString("ERS"));
        QTest::keyClick(ui(w).RadioButton8, Qt::Key_Up);
        QVERIFY(ui(w).RadioButton12->isChecked());
        QCOMPARE(QApplication::focusWidget(), ui(w).RadioButton12);
        // The checked box is the one that takes Tab, and this follows the check as the arrows move
        // it.
        QCOMPARE(ui(w).RadioButton12->focusPolicy(), Qt::StrongFocus);
        // Tab stops at the checked rule only, then goes on past the hidden
        // position to the group's Erase.
        ui(w).Edit8->setFocus();
        QTest::keyClick(ui(w).Edit8, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui(w).RadioButton12);
        // Under the pattern rule the position field is hidden, so the next stop is the Erase
        // button.
        QTest::keyClick(ui(w).RadioButton12, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui(w).Button8);
        QCOMPARE(ui(w).RadioButton12->accessibleName(), QString("Motif du mot"));
        // The group's Erase empties both texts and returns to its first rule.
        QTest::mouseClick(ui(w).Button8, Qt::LeftButton);
        QVERIFY(ui(w).RadioButton8->isChecked());
        QCOMPARE(ui(w).Edit8->text(), QString());
        // Brings the pattern rule back to show that its stored text was erased too, not just the
        // sequence that was in view.
        ui(w).RadioButton12->click();
        QCOMPARE(ui(w).Edit8->text(), QString());
    }

    // A search with the pattern rule ends with the letter groups still
    // greyed out; they come back with the rule.
    void letterGroupsStayGreyedAfterAPatternSearch()
    {
        typeInto(ui(w).Edit4, "z"); // ignored: no word here holds a Z but ZEST
        ui(w).RadioButton12->click();
        // T, any letter, S: of the 3-letter words TES and TAS fit and SET does not.
        typeInto(ui(w).Edit8, "t?s");
        search("", 0); // no rack: any letters
        // An empty rack without a joker is refused under the other rules; with a pattern it is
        // accepted and sets no limit on the letters.
        QCOMPARE(tabCaptions(), QStringList{"3"});
        QCOMPARE(w->resultModel(0)->word(0), QString("TES"));
        QCOMPARE(w->resultModel(0)->totalRows(), 2); // TES, TAS
        QCOMPARE(status2(), QString(" Mots trouvés: 2 - Meilleur: TES - Score: 3"));
        QVERIFY(w->isSearchIdle());
        // The groups that do not depend on the rule are enabled again at the end of the run.
        QVERIFY(ui(w).GroupBox3->isEnabled() && ui(w).GroupBox4->isEnabled());
        QVERIFY(!ui(w).GroupBox1->isEnabled() && !ui(w).GroupBox2->isEnabled());
        // With a rack, the squares take its letters and blanks.
        ui(w).Edit8->setText("*ST");
        ui(w).RadioButton3->click();
        // The pattern brings S and T, the rack T and E, and the joker one letter more, so words of
        // up to 5 letters are possible. Only the 4-letter list holds words ending in ST.
        search("TE", 1);
        QCOMPARE(tabCaptions(), (QStringList{"4"})); // from 5 (S, T, the rack and the blank) down to 2
        QCOMPARE(w->resultModel(0)->word(0), QString("TEST"));
        QCOMPARE(w->resultModel(0)->word(1), QString("ZEST")); // its Z a blank
        QCOMPARE(w->resultModel(0)->blanks(1), std::uint64_t{1});
        QVERIFY(!ui(w).GroupBox1->isEnabled());
        // The first-run panel greys out everything, and leaves the letter
        // groups greyed out as the rule wants.
        TForm1TestAccess::setFirstRunLock(*w, true);
        QVERIFY(!ui(w).GroupBox1->isEnabled() && !ui(w).GroupBox4->isEnabled() && !ui(w).Button2->isEnabled());
        // Lifting the lock must put back the state the rule asks for, not simply enable
        // everything.
        TForm1TestAccess::setFirstRunLock(*w, false);
        QVERIFY(ui(w).GroupBox3->isEnabled() && ui(w).GroupBox4->isEnabled() && ui(w).Button2->isEnabled());
        QVERIFY(!ui(w).GroupBox1->isEnabled() && !ui(w).GroupBox2->isEnabled());
        ui(w).RadioButton8->click();
        QVERIFY(ui(w).GroupBox1->isEnabled() && ui(w).GroupBox2->isEnabled());
        // The Z typed at the start was ignored during the searches, yet it is still in its field.
        QCOMPARE(ui(w).Edit4->text(), QString("Z"));
    }

    void patternRowInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("fieldLabel");
        QTest::newRow("francais") << "francais" << "   Motif du mot:" << "Motif:";
        QTest::newRow("anglais") << "anglais" << "   Word pattern:" << "Pattern:";
    }
    // Checks that each text belonging to the pattern rule follows a change of language, and that
    // the sequence rule finds its own texts again afterwards.
    void patternRowInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QString, label);
        QFETCH(QString, fieldLabel);
        // The rule checked in the other language first: a change of language
        // keeps the pattern's texts.
        TForm1TestAccess::applyLanguage(*w, language == "francais" ? "anglais" : "francais");
        ui(w).RadioButton12->click();
        typeInto(ui(w).Edit8, "??a*s");
        // Applied with the rule already checked, so the label and hint must be replaced by the
        // pattern's texts, not by those of the sequence.
        TForm1TestAccess::applyLanguage(*w, language.toStdString());
        QCOMPARE(cell(3, 0), label);
        QCOMPARE(cell(3, 1), QString("   ??A*S"));
        QCOMPARE(ui(w).Lbl_seq->text(), fieldLabel);
        QCOMPARE(ui(w).Edit8->toolTip(), lettrino::texts::patternHint(language.toStdString()));
        QCOMPARE(ui(w).RadioButton12->text(), language == "francais" ? QString("Motif du mot") : QString("Word pattern"));
        QCOMPARE(cell(4, 0), language == "francais" ? QString("   Longueur des mots:") : QString("   Size of words:"));
        ui(w).RadioButton11->click();
        // Once the sequence rule is back, label and hint are compared with the program's own text
        // tables, so a new wording there needs no change here.
        QCOMPARE(cell(3, 0), lettrino::summaryLabel(language.toStdString(), 3));
        QCOMPARE(ui(w).Edit8->toolTip(), lettrino::catalogueText("Edit8", lettrino::TextProperty::Hint, language.toStdString()));
    }

    // A pattern that cannot be read is refused before any search, with the
    // reason; the last results stay and the pattern takes the focus.
    void refusedPatternRunsNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("error");
        QTest::newRow("empty") << "" << int(lettrino::PatternError::Empty);
        QTest::newRow("stray bracket") << "a]b" << int(lettrino::PatternError::BadCharacter);
        QTest::newRow("unclosed") << "t[ae" << int(lettrino::PatternError::UnclosedClass);
        QTest::newRow("empty brackets") << "t[]s" << int(lettrino::PatternError::EmptyClass);
        QTest::newRow("16 squares") << "????????????????" << int(lettrino::PatternError::TooManySquares);
    }
    // The refusal must come before anything of the last search is cleared, so a good search is run
    // first and its tabs and counts are compared afterwards.
    void refusedPatternRunsNothing()
    {
        QFETCH(QString, typed);
        QFETCH(int, error);
        search("TES", 0);
        QCOMPARE(tabCaptions(), QStringList{"3"});
        const QString counts = status2();
        ui(w).RadioButton12->click();
        typeInto(ui(w).Edit8, typed);
        // An empty rack is allowed with a pattern, so the message that follows can come only from
        // the pattern itself.
        ui(w).Edit2->clear();
        // Puts the focus elsewhere; otherwise its return to the pattern field would prove nothing.
        ui(w).Edit9->setFocus();
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        lettrino::PatternProblem problem;
        // Reads the field's text with the same parser to get the expected problem. The empty row
        // shows that an empty text is an error of its own and not a pattern that matches
        // everything.
        QVERIFY(!lettrino::WordPattern::parse(ui(w).Edit8->text().toStdString(), &problem));
        QCOMPARE(int(problem.error), error);
        // A message is recorded as title, bar, text. Comparing the whole list also shows that
        // exactly one box appeared.
        QCOMPARE(fx->messages, QStringList{lettrino::texts::patternProblemTitle("francais") + "|" +
                                           lettrino::texts::patternProblemText("francais", problem, ui(w).Edit8->text())});
        QVERIFY(w->isSearchIdle());
        QCOMPARE(tabCaptions(), QStringList{"3"});
        QCOMPARE(status2(), counts);
        QVERIFY(ui(w).Edit8->hasFocus());
        // In the Compacte layout the refusal brings the pattern's page.
        ui(w).Onglets1->trigger();
        // The page in view is the rack's, page 0, so the refusal has to change to page 2 before
        // the field can take the focus.
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QCOMPARE(fx->messages.size(), 2);
        QCOMPARE(ui(w).PageControl3->currentIndex(), 2);
        QVERIFY(ui(w).Edit8->hasFocus());
    }

    // Follows one rack through Longest and All. In Longest mode the run ends at the first length
    // that gives words; in All mode it goes on down to 2 letters, with one tab for each length
    // that has words.
    void searchAllFillsOneTabPerLength()
    {
        search("TES", 1);
        QCOMPARE(tabCaptions(), QStringList{"4"});
        QCOMPARE(status1(), QString(" Recherche terminée."));
        // The joker stands for the second T of TEST or the Z of ZEST. The score shown is the
        // word's full value, 10 + 1 + 1 + 1 = 13, although the rack has no Z.
        QCOMPARE(status2(), QString(" Mots trouvés: 2 - Meilleur: ZEST - Score: 13")); // Longest by default
        ui(w).RadioButton3->click();
        search("TES", 1);
        QCOMPARE(tabCaptions(), (QStringList{"4", "3", "2"}));
        QCOMPARE(ui(w).PageControl1->currentIndex(), 0); // an All run ends on its first tab
        // The second tab, 3 letters. With a joker all three words fit, TAS taking it for its A.
        ResultModel *three = w->resultModel(1);
        QCOMPARE(three->rowCount(), 3);
        // The column numbers come from the model, so the checks below do not depend on where the
        // columns stand.
        const ResultColumns columns = three->columns();
        QCOMPARE(three->columnCount(), 2); // the word first, then its score
        QCOMPARE(three->data(three->index(0, columns.word()), Qt::DisplayRole).toString(), QString("TES"));
        QCOMPARE(three->data(three->index(2, columns.score()), Qt::DisplayRole).toString(), QString("3"));
        QCOMPARE(three->headerData(columns.word(), Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("3 mot(s) de 3 lettres"));
        QCOMPARE(three->headerData(columns.score(), Qt::Horizontal, Qt::DisplayRole).toString(), QString("Score"));
        // A single list serves all the tabs: changing tab gives it another model, as the next
        // lines check.
        QCOMPARE(ui(w).ListView->model(), w->resultModel(0));
        ui(w).PageControl1->setCurrentIndex(1);
        QCOMPARE(ui(w).ListView->model(), three);
        QVERIFY(ui(w).ListView->isVisible());
        // Word and score fill the list, beside the scroll bar and the frame.
        QCOMPARE(ui(w).ListView->columnWidth(columns.word()), ui(w).ListView->width() - 70);
        QCOMPARE(ui(w).ListView->columnWidth(columns.score()), 50);
        QCOMPARE(ui(w).ListView->toolTip(), QString("Bouton droit sur un mot pour le copier ou pour obtenir sa définition"));
        // The counts cover the whole run and not the tab in view: 2 words of 4 letters, 3 of 3 and
        // 2 of 2 make 7.
        QCOMPARE(status2(), QString(" Mots trouvés: 7 - Meilleur: ZEST - Score: 13"));
        const int W = ui(w).PageControl1->width();
        QCOMPARE(ui(w).PageControl1->fixedTabBar()->tabWidth(), tabWidthAfterWord(W, 3)); // BoundReached keeps the running width
        QVERIFY(w->isSearchIdle());
        QVERIFY(ui(w).GroupBox1->isEnabled() && ui(w).GroupBox6->isEnabled());
        QCOMPARE(ui(w).Button2->text(), QString("Lancer la recherche"));
    }

    // A Longest run and an All run finish with different tab widths, and a later resize uses a
    // third rule. The expected widths come from the program's own functions.
    void longestRunEndsOnItsTabWithTheDoneWidth()
    {
        TForm1TestAccess::applyLanguage(*w, "anglais");
        // Without a joker ZEST is the only word: TEST would need a second T.
        search("TESZ", 0);
        QCOMPARE(tabCaptions(), QStringList{"4"});
        QCOMPARE(status1(), QString(" Search complete."));
        QCOMPARE(status2(), QString(" Words found: 1 - Best: ZEST - Score: 13"));
        const int W = ui(w).PageControl1->width();
        QCOMPARE(ui(w).PageControl1->fixedTabBar()->tabWidth(), tabWidthAtDone(W, 1));
        // Compares the tab as laid out, not just the width the bar was told to use.
        QCOMPARE(ui(w).PageControl1->tabBar()->tabRect(0).width(), tabWidthAtDone(W, 1));
        QCOMPARE(w->resultModel(0)->headerData(ResultColumns{}.word(), Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("1 4-letters word(s)"));
        // 20 px wider is enough to show that the width is worked out again without a new search.
        ui(w).PageControl1->resize(W + 20, ui(w).PageControl1->height());
        QCOMPARE(ui(w).PageControl1->fixedTabBar()->tabWidth(), tabWidthOnResize(W + 20, 1));
        QCOMPARE(ui(w).PageControl1->tabBar()->tabRect(0).width(), tabWidthOnResize(W + 20, 1));
    }

    // A search that finds nothing and a search that cannot start are told apart: the first clears
    // the tabs and reports its end, the second leaves the earlier results alone.
    void nothingFoundAndEmptyRack()
    {
        search("QQ", 0);
        QCOMPARE(ui(w).PageControl1->count(), 0);
        QCOMPARE(status1(), QString(" Recherche terminée."));
        // Two spaces follow "Meilleur:" because the best word between them is empty.
        QCOMPARE(status2(), QString(" Mots trouvés: 0 - Meilleur:  - Score: 0"));
        search("TES", 0);
        QCOMPARE(ui(w).PageControl1->count(), 1);
        // Moves the focus away from the rack, so that its return after the refused search can be
        // seen.
        ui(w).Edit9->setFocus();
        search("", 0);
        QCOMPARE(status1(), QString(" Saisissez des lettres à placer."));
        QCOMPARE(ui(w).PageControl1->count(), 1); // earlier results stay
        QVERIFY(ui(w).Edit2->hasFocus());
        search("", 1);
        QCOMPARE(status1(), QString(" Recherche terminée.")); // one joker is enough to search
    }

    // The criteria are greyed out only once a run lets the window show
    // itself: a quick run never toggles them (which would repaint every
    // control twice), a long one shows them disabled at its pumps and
    // enabled again at its end.
    void criteriaGreyedOnlyWhileARunShowsItself()
    {
        // Counts how often the watched group is enabled or disabled. The filter returns false, so
        // the group still receives its events and behaves as usual.
        struct EnabledChanges : QObject {
            int count = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                count += event->type() == QEvent::EnabledChange;
                return false;
            }
        } changes;
        ui(w).GroupBox3->installEventFilter(&changes);
        search("TESZ", 0);
        QCOMPARE(status1(), QString(" Recherche terminée."));
        // A few small lists are read before the window needs to handle events, so nothing was
        // greyed out.
        QCOMPARE(changes.count, 0);

        // 1.5 million lines of 10 bytes, about 15 MB, make the run long enough to handle events on
        // the way. The only match stands at the end, so the whole list is read.
        QByteArray big = QByteArray("EEEEEEEE\r\n").repeated(1500000);
        big += "ZZZZZZZZ\r\n";
        writeList("ODS", 8, big);
        bool disabledAtPump = false;
        // The timer cannot fire before the search handles events, so this runs in the middle of
        // the run. It can use the local variables by reference because search() returns before
        // they go out of scope.
        QTimer::singleShot(0, w, [&] { disabledAtPump = !ui(w).GroupBox3->isEnabled() && !ui(w).GroupBox1->isEnabled(); });
        search("ZZZZZZZZ", 0);
        QVERIFY(disabledAtPump);
        QVERIFY(ui(w).GroupBox1->isEnabled() && ui(w).GroupBox3->isEnabled() && ui(w).GroupBox6->isEnabled());
        // Exactly two changes, greyed out once and enabled once, however many times the run
        // handles events.
        QCOMPARE(changes.count, 2);
        // The counter is a local object, so it is taken off the group before it goes out of scope.
        ui(w).GroupBox3->removeEventFilter(&changes);
    }

    void secondClickStopsTheRun()
    {
        // One match, a long list, and a second match at its very end: a run
        // that really stops never reaches it.
        QByteArray big = "ZZZZZZZZ\r\n";
        big += QByteArray("EEEEEEEE\r\n").repeated(1500000);
        big += "ZZZZZZZZ\r\n";
        writeList("ODS", 8, big);
        bool sawRunningState = false;
        // Runs inside the search, at its first pass through the event loop. It notes the state
        // first and clicks second, since the click ends that state.
        QTimer::singleShot(0, w, [&] {
            sawRunningState = !w->isSearchIdle() && !ui(w).GroupBox3->isEnabled() &&
                              ui(w).Button2->text() == "Arrêter la recherche" &&
                              !ui(w).PageControl2->fixedTabBar()->canChange();
            QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
            // The caption changes back within the click itself, before the stopped run has
            // returned to its caller.
            QCOMPARE(ui(w).Button2->text(), QString("Lancer la recherche"));
        });
        search("ZZZZZZZZ", 0);
        // Shows that the timer really fired during the run; otherwise the counts below would be
        // those of a full search.
        QVERIFY(sawRunningState);
        // One word and not two, so the list was not read to its end. Eight Z at 10 points each
        // make 80.
        QCOMPARE(status2(), QString(" Mots trouvés: 1 - Meilleur: ZZZZZZZZ - Score: 80"));
        QCOMPARE(tabCaptions(), QStringList{"8"});
        QVERIFY(w->isSearchIdle());
        QVERIFY(ui(w).PageControl2->fixedTabBar()->canChange());
    }

    // Goes through the mouse on purpose: setting the page index from the program would not show
    // whether the window refuses the change during a search.
    void clickCompactTab(int index)
    {
        QTabBar *bar = ui(w).PageControl3->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // The first row of the status bar in window coordinates, the lower limit in all the layouts.
    int statusTop() const { return w->height() - ui(w).StatusBar->height(); }

    // The groups are moved into the pages of a strip, and the window takes the size the page
    // needs: fixed for the pages checked here, except the results page, whose height the user can
    // change.
    void compactLayoutShowsOneGroupAtATime()
    {
        w->move(40, 30);
        ui(w).Onglets1->trigger();
        QVERIFY(ui(w).Onglets1->isChecked() && !ui(w).Standard1->isChecked());
        QVERIFY(ui(w).PageControl3->isVisible());
        QCOMPARE(ui(w).PageControl3->currentIndex(), 0);
        // The group is the same widget as in the Standard layout with another parent, so its
        // contents and state come along.
        QCOMPARE(ui(w).GroupBox3->parentWidget(), ui(w).PageControl3->widget(0));
        QCOMPARE(ui(w).GroupBox7->parentWidget(), ui(w).PageControl3->widget(5));
        // Page 0: the strip sized to its group, the search button and the summary under it.
        QVERIFY(ui(w).Button2->isVisible() && ui(w).StringGrid1->isVisible());
        QCOMPARE(ui(w).Button2->y(), bottom(ui(w).PageControl3) + 6);
        QCOMPARE(ui(w).StringGrid1->y(), bottom(ui(w).Button2) + 8);
        QCOMPARE(statusTop(), bottom(ui(w).StringGrid1) + 6);
        // The button is centred under the strip, whatever the width of either.
        QCOMPARE(ui(w).Button2->x(), ui(w).PageControl3->x() + (ui(w).PageControl3->width() - ui(w).Button2->width()) / 2);
        QCOMPARE(w->maximumSize(), w->minimumSize()); // fixed size
        // Page 4: the word check alone.
        clickCompactTab(4);
        QCOMPARE(ui(w).PageControl3->currentIndex(), 4);
        // Searching has no use on the word check's page, so the strip goes right down to the
        // status bar's margin.
        QVERIFY(!ui(w).Button2->isVisible() && !ui(w).StringGrid1->isVisible());
        QCOMPARE(statusTop(), bottom(ui(w).PageControl3) + 6);
        // Page 5: 428 wide, never under 400 high, its height remembered.
        clickCompactTab(5);
        QCOMPARE(w->frameGeometry().width(), 428);
        // The height the results page has before the user changes it, window frame included.
        QCOMPARE(w->frameGeometry().height(), 530);
        QVERIFY(ui(w).Button2->isVisible() && ui(w).StringGrid1->isVisible());
        QCOMPARE(statusTop(), bottom(ui(w).StringGrid1) + 6);
        // Both dimensions are out of bounds: the width goes back to 428 and the height is raised
        // to 400.
        w->resize(600, 300);
        QCOMPARE(w->frameGeometry().width(), 428);
        QCOMPARE(w->frameGeometry().height(), 400);
        // resize() takes the inside size while the checks use the framed one, so the frame's share
        // is taken off: with a 30 px frame, 620 outside is 590 inside.
        w->resize(w->width(), 620 - (w->frameGeometry().height() - w->height()));
        QCOMPARE(w->frameGeometry().height(), 620);
        QCOMPARE(statusTop(), bottom(ui(w).StringGrid1) + 6);
        QCOMPARE(ui(w).StringGrid1->y(), bottom(ui(w).Button2) + 8);
        clickCompactTab(1);
        QVERIFY(w->maximumSize() == w->minimumSize());
        // Page 1 had its own fixed size; coming back to the results must bring the 620 again, not
        // the starting 530.
        clickCompactTab(5);
        QCOMPARE(w->frameGeometry().height(), 620);
        // Re-choosing the layout in force changes nothing.
        w->move(50, 60);
        const QRect before = w->frameGeometry();
        ui(w).Onglets1->trigger();
        QVERIFY(ui(w).Onglets1->isChecked());
        QCOMPARE(w->frameGeometry(), before);
        QCOMPARE(ui(w).PageControl3->currentIndex(), 5);
        // Back to Standard: the groups return to the window, the criteria
        // in their panel over the whole client area.
        ui(w).Standard1->trigger();
        QCOMPARE(ui(w).GroupBox3->parentWidget()->objectName(), QString("criteria"));
        QCOMPARE(ui(w).GroupBox3->parentWidget()->parentWidget(), w->centralWidget());
        QCOMPARE(ui(w).GroupBox3->parentWidget()->geometry(), w->centralWidget()->rect());
        QCOMPARE(ui(w).GroupBox7->parentWidget(), w->centralWidget());
        // The full check once more: nothing of the Compacte sizes may remain after the groups
        // return.
        checkStandardArrangement();
        QCOMPARE(w->maximumSize(), w->minimumSize());
    }

    // The same layout as the menu gives, but read from the settings, so the groups must be in
    // their pages and the sizes worked out before the user does anything.
    void savedLayoutAppliedAtStart()
    {
        w = fx->open("Apparence:Compacte\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n");
        QVERIFY(w);
        QVERIFY(ui(w).Onglets1->isChecked() && !ui(w).Standard1->isChecked());
        QVERIFY(ui(w).PageControl3->isVisible());
        QCOMPARE(ui(w).PageControl3->currentIndex(), 0);
        QCOMPARE(statusTop(), bottom(ui(w).StringGrid1) + 6);
        // The first page whole: its group ends 10 px above the strip's bottom.
        QCOMPARE(ui(w).GroupBox3->mapTo(ui(w).PageControl3, QPoint(0, 0)).y() + ui(w).GroupBox3->height() + 10,
                 ui(w).PageControl3->height());
    }

    // In the Compacte layout one group is in view, so the program turns to the page that matters:
    // the results when a search runs, the rack when letters are wanted.
    void searchAndEmptyRackBringTheirCompactPage()
    {
        ui(w).Onglets1->trigger();
        search("TES", 1);
        QCOMPARE(ui(w).PageControl3->currentIndex(), 5);
        QCOMPARE(tabCaptions(), (QStringList{"4"}));
        search("", 0);
        QCOMPARE(ui(w).PageControl3->currentIndex(), 0);
    }

    // Turning pages during a run would replace the results being filled, so the strip ignores
    // clicks until the run is over.
    void compactTabsRefusedDuringASearch()
    {
        writeList("ODS", 8, "ZZZZZZZZ\r\n" + QByteArray("EEEEEEEE\r\n").repeated(1500000));
        ui(w).Onglets1->trigger();
        int pageDuringRun = -1;
        QTimer::singleShot(0, w, [&] {
            clickCompactTab(2);
            pageDuringRun = ui(w).PageControl3->currentIndex();
            // Ends the run, which would otherwise read the whole long list.
            QTest::mouseClick(ui(w).Button2, Qt::LeftButton); // stop
        });
        search("ZZZZZZZZ", 0);
        // 5 is the results page the search itself turned to; the click on tab 2 had no effect.
        QCOMPARE(pageDuringRun, 5);
        // The same click works now, which shows that the refusal ended with the run.
        clickCompactTab(2);
        QCOMPARE(ui(w).PageControl3->currentIndex(), 2);
    }

    void verticalLayoutFillsTheWorkAreaHeight()
    {
        ui(w).Verticale1->trigger();
        QVERIFY(ui(w).Verticale1->isChecked() && !ui(w).Standard1->isChecked());
        const QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(w->frameGeometry().height(), screen->availableGeometry().height());
        // QRect::right() is the last column inside, hence the + 1: the window's right edge touches
        // the screen's.
        QCOMPARE(w->frameGeometry().right() + 1, screen->geometry().width());
        QCOMPARE(w->frameGeometry().top(), screen->availableGeometry().top());
        QCOMPARE(ui(w).GroupBox7->x(), ui(w).GroupBox6->x());
        QCOMPARE(ui(w).GroupBox7->width(), ui(w).GroupBox6->width());
        // Here the results go under the word check, in the same column, and take the height left
        // down to the status bar.
        QCOMPARE(ui(w).GroupBox7->y(), bottom(ui(w).GroupBox6) + 6);
        QCOMPARE(bottom(ui(w).GroupBox7) + 6, statusTop());
        QCOMPARE(w->width(), ui(w).GroupBox3->width() + 2 * ui(w).GroupBox3->x());
    }

    // Closing the window writes the settings file, which is then read back from the folder.
    void closeStoresTheLayoutAndTheSkinShown()
    {
        ui(w).Onglets1->trigger();
        w->close();
        const QByteArray written = fx->settings();
        QVERIFY2(written.startsWith("Apparence:Compacte\r\n"), written.constData());
        // The line breaks on both sides make sure that the whole line matches and not just the
        // beginning of a longer name.
        QVERIFY2(written.contains("\r\nSkin:Clouds\r\n"), written.constData());
    }

    // Asks the style where the caption ends, since that depends on the skin's font and style
    // sheet. The option is filled by hand because QGroupBox keeps its own function for it
    // protected; without the title the style would have no text to measure.
    static int captionBottom(QGroupBox *box)
    {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box).bottom() + 1;
    }

    void skinChangeReflowsTheWindow()
    {
        // Two skins that differ in their caption font only.
        auto skin = [](int captionPixels) {
            return R"({"version": 1, "fonts": {"caption": {"family": "DejaVu Sans", "pixelSize": )" +
                   QByteArray::number(captionPixels) +
                   R"(}, "control": {"family": "DejaVu Sans", "pixelSize": 11}}, "palette": {"Window": "#ffffff", "Button": "#eeeeee"}, )"
                   R"("styleSheet": "QGroupBox { border: 1px solid gray; margin-top: 0px; }"})";
        };
        for (const auto &[name, pixels] : {std::pair{"Big", 26}, std::pair{"Small", 9}})
            QVERIFY(writeFile(fx->filePath(QStringLiteral("Skins/%1.skn").arg(QLatin1String(name))), skin(pixels)));
        // Started after the files are written, so the chooser lists them around the fixture's own:
        // Big, Clouds, Small. Up from Clouds gives Big, and two steps down from there give Small.
        w = fx->start();
        QVERIFY(w);
        QCOMPARE(ui(w).Combo_skin->count(), 3);
        QCOMPARE(ui(w).Combo_skin->currentText(), QString("Clouds"));
        ui(w).Edit9->setText("TEST");
        // Gives a coloured label before the skin changes, since applying a new palette could wipe
        // its colour out.
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton); // a green verdict
        ui(w).Combo_skin->setFocus();
        QTest::keyClick(ui(w).Combo_skin, Qt::Key_Up); // the player picks Big
        QCOMPARE(ui(w).Label6->palette().color(QPalette::WindowText), QColor(0, 128, 0)); // the verdict keeps its colour
        QCOMPARE(ui(w).Combo_skin->currentText(), QString("Big"));
        checkStandardArrangement();
        // A 26 px caption pushes the contents down; the button must keep its 10 px below it.
        QCOMPARE(ui(w).Button3->y(), captionBottom(ui(w).GroupBox3) + 10);
        const int bigRack = ui(w).GroupBox3->height();
        const int bigWindow = w->height();
        // The first step lands on Clouds, which cannot be read, and the second on Small, so a skin
        // that fails on the way must not block the next one.
        QTest::keyClick(ui(w).Combo_skin, Qt::Key_Down);
        QTest::keyClick(ui(w).Combo_skin, Qt::Key_Down);
        QCOMPARE(ui(w).Combo_skin->currentText(), QString("Small"));
        checkStandardArrangement();
        QCOMPARE(ui(w).Button3->y(), captionBottom(ui(w).GroupBox3) + 10);
        // The two heights are compared with each other and not with fixed numbers, which would
        // depend on the fonts installed.
        QVERIFY2(ui(w).GroupBox3->height() < bigRack, qPrintable(QString::number(ui(w).GroupBox3->height())));
        QVERIFY(w->height() < bigWindow);
        // The fixture's Clouds is empty: the window keeps the skin it wears
        // and says which skin could not be read.
        const int smallRack = ui(w).GroupBox3->height();
        QTest::keyClick(ui(w).Combo_skin, Qt::Key_Up);
        QCOMPARE(status1(), QString(" Impossible de lire le thème \"Clouds\"."));
        QCOMPARE(ui(w).GroupBox3->height(), smallRack);
        // The status bar is enough for this; a message box would interrupt a walk through the list
        // with the arrow keys.
        QVERIFY(fx->messages.isEmpty());
    }

    // Four skins in three layouts give 12 rows, each named after its pair so that a failure tells
    // where to look.
    void sequenceGroupWholeInEveryLayoutAndSkin_data()
    {
        QTest::addColumn<QByteArray>("skin");
        QTest::addColumn<QByteArray>("layout");
        for (const char *skin : {"Clouds", "Midnight", "Parchment", "Contrast"})
            for (const char *layout : {"Standard", "Compacte", "Verticale"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(skin), QLatin1String(layout))))
                    << QByteArray(skin) << QByteArray(layout);
    }
    // The sequence group's four rules stand one under the other inside it,
    // whichever controls its rule shows, and the group's height follows them
    // down the column (Standard, Verticale) or on its page (Compacte): nothing
    // is clipped, in either language.
    void sequenceGroupWholeInEveryLayoutAndSkin()
    {
        QFETCH(QByteArray, skin);
        QFETCH(QByteArray, layout);
        QDir(fx->path()).mkpath("Skins");
        for (const char *name : {"Clouds", "Midnight", "Parchment", "Contrast"}) {
            const QString target = fx->filePath(QStringLiteral("Skins/%1.skn").arg(QLatin1String(name)));
            // QFile::copy() does not replace an existing file, and the fixture already has an
            // empty Clouds.
            QFile::remove(target);
            QVERIFY(QFile::copy(QStringLiteral(LETTRINO_SKIN_DIR "/%1.skn").arg(QLatin1String(name)), target));
        }
        // Opened again now that the skins are in place, with the row's layout and skin in its
        // settings.
        w = fx->open(WindowFixture::settingsText(layout.constData(), 0, 0, skin.constData()));
        QVERIFY(w);
        QCOMPARE(ui(w).Combo_skin->currentText(), QString::fromLatin1(skin));
        // Only the page in view has its final geometry, and the sequence group is on page 2.
        if (layout == "Compacte")
            clickCompactTab(2);
        QGroupBox *group = ui(w).GroupBox4;
        for (const char *language : {"francais", "anglais"}) {
            TForm1TestAccess::applyLanguage(*w, language);
            // These two rules differ in what they show: RadioButton11 uses the position field and
            // RadioButton12 hides it. The group must fit both, in both languages.
            for (RadioBox *rule : {ui(w).RadioButton11, ui(w).RadioButton12}) {
                rule->click();
                // Says in which language, under which rule and at what group height a check
                // failed, as the loops share one data row.
                const QString where = QStringLiteral("%1, %2, %3").arg(QLatin1String(language), rule->objectName(),
                                                                       QString::number(group->height()));
                // Direct children only: deeper controls, such as the arrows' buttons, are placed
                // in their own parent's coordinates.
                for (QWidget *c : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    if (!c->isVisibleTo(group))
                        continue;
                    // Inside means below the caption, within the group's width and at least 10 px
                    // above its bottom edge.
                    QVERIFY2(c->y() >= captionBottom(group) && c->x() >= 0 && c->x() + c->width() <= group->width() &&
                                 bottom(c) + 10 <= group->height(),
                             qPrintable(c->objectName() + QStringLiteral(" outside its group: ") + where));
                }
                QVERIFY2(ui(w).RadioButton12->y() >= bottom(ui(w).RadioButton11), qPrintable(where));
                // The last rule sets the group's height, so adding a control below RadioButton12
                // would break this.
                QCOMPARE(bottom(group), group->y() + bottom(ui(w).RadioButton12) + 10);
                // The size the caption needs in the current font; a smaller box would cut its
                // text.
                const QSize needs = ui(w).RadioButton12->sizeHint();
                QVERIFY2(needs.width() <= ui(w).RadioButton12->width() && needs.height() <= ui(w).RadioButton12->height(),
                         qPrintable(where));
                if (layout == "Standard") {
                    checkStandardArrangement();
                } else if (layout == "Verticale") {
                    QCOMPARE(ui(w).GroupBox5->y(), bottom(group) + 6);
                    QCOMPARE(bottom(ui(w).GroupBox7) + 6, statusTop());
                    // The results get what the column leaves, so a taller sequence group must not
                    // squeeze them to nothing.
                    QVERIFY2(ui(w).GroupBox7->height() > 100, qPrintable(where));
                } else {
                    // The sequence page whole, the search button and the summary under it.
                    QCOMPARE(ui(w).PageControl3->currentIndex(), 2);
                    QCOMPARE(group->mapTo(ui(w).PageControl3, QPoint(0, 0)).y() + group->height() + 10,
                             ui(w).PageControl3->height());
                    QCOMPARE(ui(w).Button2->y(), bottom(ui(w).PageControl3) + 6);
                    QCOMPARE(statusTop(), bottom(ui(w).StringGrid1) + 6);
                    // All five summary rows must be in view without scrolling.
                    QVERIFY(ui(w).StringGrid1->height() >= 5 * ui(w).StringGrid1->rowHeight(0));
                }
            }
        }
    }

    // The second start comes while the first run is still on the call stack, so it has to be kept
    // until that run has returned.
    void startAskedForInsideAStoppedRunWaitsForIt()
    {
        // Stop and start clicks handled in one pump of a running search: the
        // stopped run must not report its counts over the new search's rows.
        writeList("ODS", 8, "ZZZZZZZZ\r\n" + QByteArray("EEEEEEEE\r\n").repeated(1500000));
        // All three steps happen in one timer call, so the stopped run gets no chance to finish
        // between them.
        QTimer::singleShot(0, w, [&] {
            QTest::mouseClick(ui(w).Button2, Qt::LeftButton); // stop
            ui(w).Edit2->setText("TES");
            QTest::mouseClick(ui(w).Button2, Qt::LeftButton); // start again
            QVERIFY(w->runInProgress()); // the stopped run has not returned yet
        });
        // Returns once both searches are over, the stopped one and the one asked for inside it.
        search("ZZZZZZZZ", 0);
        QVERIFY(!w->runInProgress());
        QCOMPARE(tabCaptions(), QStringList{"3"});
        QCOMPARE(status1(), QString(" Recherche terminée."));
        // These are the counts of the rack TES, which gives TES and SET; the ZZZZZZZZ already
        // found by the first run must not show.
        QCOMPARE(status2(), QString(" Mots trouvés: 2 - Meilleur: TES - Score: 3"));
        QCOMPARE(w->resultModel(0)->totalRows(), 2);
        QVERIFY(w->isSearchIdle());
    }

    // A whole session without the mouse: fill the rack, choose the length, search, walk the
    // results, copy a word and change tab.
    void keyboardOnlyWalk()
    {
        QWidget *focus = nullptr;
        // Presses Tab on whichever control has the focus until the wanted one is reached. The
        // limit of 60 turns a broken tab order into a failed check instead of an endless loop.
        auto tabUntil = [&](QWidget *target, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            return QApplication::focusWidget() == target;
        };
        w->activateWindow();
        ui(w).Edit2->setFocus();
        QTest::keyClicks(ui(w).Edit2, "tes");
        QTest::keyClick(ui(w).Edit2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui(w).Edit3);
        // The arrow keys step the joker count from inside its field, and the paired arrows follow.
        QTest::keyClick(ui(w).Edit3, Qt::Key_Up);
        QCOMPARE(ui(w).Edit3->text(), QString("1"));
        QCOMPARE(ui(w).UpDown_jok->position(), 1);
        QVERIFY(tabUntil(ui(w).RadioButton2)); // through the length field: Exact for now
        QVERIFY(!ui(w).RadioButton2->isChecked() && !ui(w).RadioButton3->isChecked());
        // No box is checked at this point, yet an arrow key moves from the focused box to the next
        // and checks it.
        QTest::keyClick(ui(w).RadioButton2, Qt::Key_Right);
        QVERIFY(ui(w).RadioButton3->isChecked());
        QCOMPARE(QApplication::focusWidget(), ui(w).RadioButton3);
        QCOMPARE(cell(4, 1), QString("   Tous les mots"));
        // From RadioButton3 the way round to the rack does not cross the length field again, so
        // All stays checked.
        QVERIFY(tabUntil(ui(w).Edit2)); // on round the window back to the rack
        QVERIFY(ui(w).RadioButton3->isChecked());
        QTest::keyClick(ui(w).Edit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ui(w).Button2);
        QCOMPARE(ui(w).PageControl1->count(), 0); // Enter in the rack never searches
        QTest::keyClick(ui(w).Button2, Qt::Key_Return);
        QCOMPARE(tabCaptions(), (QStringList{"4", "3", "2"}));
        QVERIFY(tabUntil(ui(w).ListView));
        focus = QApplication::focusWidget();
        // Home and Down put the list on row 1 whatever row it had before.
        QTest::keyClick(focus, Qt::Key_Home);
        QTest::keyClick(focus, Qt::Key_Down);
        QCOMPARE(w->currentWord(), w->resultModel(ui(w).PageControl1->currentIndex())->word(1));
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), w->currentWord());
        const int tab = ui(w).PageControl1->currentIndex();
        QTest::keyClick(focus, Qt::Key_PageDown, Qt::ControlModifier);
        // With three tabs the index goes round at the end, which the remainder by 3 allows for.
        QCOMPARE(ui(w).PageControl1->currentIndex(), (tab + 1) % 3);
        // Ctrl+Tab changes tab as Ctrl+PageDown does, even with the focus in the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(ui(w).PageControl1->currentIndex(), (tab + 2) % 3);
    }

    // The rows cover keys that a letter or digit filter could swallow by mistake, such as Tab and
    // Delete, and text that arrives without any key press.
    void keysThatTypeNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");        // 0: an input method commits `commit`
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("focusAfter");
        const int none = Qt::NoModifier;
        QTest::newRow("Tab leaves the rack") << "Edit2" << "AB" << int(Qt::Key_Tab) << none << "" << "AB" << "Edit3";
        QTest::newRow("Shift+Tab leaves a letter") << "Edit4" << "" << int(Qt::Key_Tab) << int(Qt::ShiftModifier)
                                                   << "" << "" << "Button3";
        QTest::newRow("Tab leaves the length") << "Edit1" << "7" << int(Qt::Key_Tab) << none << "" << "7"
                                               << "RadioButton2";
        QTest::newRow("Tab leaves the word to check") << "Edit9" << "" << int(Qt::Key_Tab) << none << "" << ""
                                                      << "Button1";
        // Alt with a key is meant for menus and shortcuts, so the filter must not take it for
        // typing.
        QTest::newRow("Alt+letter types nothing") << "Edit2" << "AB" << int(Qt::Key_Q) << int(Qt::AltModifier)
                                                  << "" << "AB" << "Edit2";
        QTest::newRow("Alt+digit types nothing") << "Edit1" << "7" << int(Qt::Key_1) << int(Qt::AltModifier)
                                                 << "" << "7" << "Edit1";
        QTest::newRow("Backspace in a letter field") << "Edit2" << "AB" << int(Qt::Key_Backspace) << none << ""
                                                     << "A" << "Edit2";
        QTest::newRow("Delete in a letter field") << "Edit2" << "AB" << int(Qt::Key_Delete) << none << ""
                                                  << "AB" << "Edit2"; // at the end: nothing after the cursor
        QTest::newRow("Delete in a number field") << "Edit10" << "12" << int(Qt::Key_Delete) << none << ""
                                                  << "12" << "Edit10";
        QTest::newRow("composed accent folded into letters") << "Edit2" << "AB" << 0 << none << "é" << "ABE"
                                                              << "Edit2";
        QTest::newRow("composed ligature in a one-letter field") << "Edit4" << "" << 0 << none << "œ" << "O"
                                                                 << "Edit4";
        QTest::newRow("composed x1 into letters") << "Edit8" << "" << 0 << none << "x1" << "X" << "Edit8";
        QTest::newRow("composed accent dropped from a number") << "Edit10" << "3" << 0 << none << "é" << "3"
                                                                << "Edit10";
        QTest::newRow("composed x1 into a number") << "Edit10" << "" << 0 << none << "x1" << "1" << "Edit10";
        // The 9 is committed after the one already there and would make 99, above 15, so the field
        // keeps its 9.
        QTest::newRow("composed digit out of range") << "Edit10" << "9" << 0 << none << "9" << "9" << "Edit10";
    }
    // The focus is checked along with the text, because a Tab that is swallowed would leave the
    // text right and the user stuck.
    void keysThatTypeNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, commit);
        QFETCH(QString, after);
        QFETCH(QString, focusAfter);
        ui(w).RadioButton9->click(); // shows the sequence's position field
        QLineEdit *e = edit(field.toLatin1());
        w->activateWindow();
        e->setFocus();
        e->setText(before);
        // Puts the cursor at the end without selecting anything, so Backspace takes one letter and
        // not the whole text.
        e->end(false);
        if (key) {
            QTest::keyClick(e, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        } else {
            // Text from an input method comes in its own event and passes by the key filter, so
            // the field must check it separately.
            QInputMethodEvent composed;
            composed.setCommitString(commit);
            QApplication::sendEvent(e, &composed);
        }
        QCOMPARE(e->text(), after);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    }

    // Enter, the keypad's Enter and Space all work on the focused button. The outcome is read from
    // what the button does, a field emptied or a verdict shown.
    void enterPressesTheFocusedButton()
    {
        w->activateWindow();
        ui(w).Edit2->setText("ABC");
        ui(w).Button3->setFocus();
        QTest::keyClick(ui(w).Button3, Qt::Key_Return);
        QCOMPARE(ui(w).Edit2->text(), QString());
        ui(w).Edit9->setText("KIWI");
        ui(w).Button5->setFocus();
        QTest::keyClick(ui(w).Button5, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(ui(w).Edit9->text(), QString());
        ui(w).Edit8->setText("ZE");
        ui(w).Button8->setFocus();
        QTest::keyClick(ui(w).Button8, Qt::Key_Space);
        QCOMPARE(ui(w).Edit8->text(), QString());
        ui(w).Edit9->setText("TEST");
        ui(w).Button1->setFocus();
        QTest::keyClick(ui(w).Button1, Qt::Key_Return);
        QCOMPARE(ui(w).Label6->text(), QString("Le mot TEST est accepté."));
    }

    // Arrow keys move the focus and the check together, in the order RadioButton4, RadioButton1,
    // RadioButton5, and go round at the end.
    void arrowsMoveTheCheckThroughARadioGroup()
    {
        w->activateWindow();
        ui(w).RadioButton4->setFocus();
        QTest::keyClick(ui(w).RadioButton4, Qt::Key_Down);
        QVERIFY(ui(w).RadioButton1->isChecked() && !ui(w).RadioButton4->isChecked());
        QCOMPARE(QApplication::focusWidget(), ui(w).RadioButton1);
        QVERIFY(ui(w).Edit5->isVisible()); // the box's handler ran
        QTest::keyClick(ui(w).RadioButton1, Qt::Key_Down);
        QVERIFY(ui(w).RadioButton5->isChecked());
        QTest::keyClick(ui(w).RadioButton5, Qt::Key_Down); // round to the first
        QVERIFY(ui(w).RadioButton4->isChecked());
        QVERIFY(!ui(w).Edit5->isVisible());
        // Tab stops at the checked box of a group only.
        QCOMPARE(ui(w).RadioButton4->focusPolicy(), Qt::StrongFocus);
        // An unchecked box still takes a mouse click but is passed over by Tab.
        QCOMPARE(ui(w).RadioButton1->focusPolicy(), Qt::ClickFocus);
    }

    // Losing the focus to another program or to a popup is not leaving the field: the user comes
    // back to it and must find it as it was.
    void emptyNumberDefaultsOnlyWhenLeftForAnotherControl()
    {
        ui(w).RadioButton1->click();
        w->activateWindow();
        ui(w).Edit5->setFocus();
        ui(w).Edit5->clear();
        // The events are made by hand, so that the reason for losing the focus is certain and
        // needs no second window.
        QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(ui(w).Edit5, &deactivated);
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(ui(w).Edit5, &popup);
        QCOMPARE(ui(w).Edit5->text(), QString());
        QTest::keyClick(ui(w).Edit5, Qt::Key_Tab);
        // Tab is a real move to another control, so the default comes now.
        QCOMPARE(ui(w).Edit5->text(), QString("1"));
    }

    // Closing must not pull the window away from under a search: the run stops first, reports what
    // it has, and the window ends up hidden.
    void closingDuringARunEndsItFirst()
    {
        writeList("ODS", 8, "ZZZZZZZZ\r\n" + QByteArray("EEEEEEEE\r\n").repeated(1500000) + "ZZZZZZZZ\r\n");
        QTimer::singleShot(0, w, [&] { w->close(); });
        search("ZZZZZZZZ", 0);
        QVERIFY(!w->isVisible());
        // The second match at the end of the list is not counted, so the run was cut short and did
        // not finish behind the closed window.
        QCOMPARE(status2(), QString(" Mots trouvés: 1 - Meilleur: ZZZZZZZZ - Score: 80"));
        QVERIFY(!w->runInProgress());
    }

    // A list that cannot be read ends the search with one message, and the window must be ready
    // for the next search.
    void unreadableListReturnsToIdle()
    {
        QFile::remove(fx->filePath("Dicos/ODS/dico3.txt"));
        ui(w).RadioButton3->click();
        // Longest words first: the 4-letter list is read before the run meets the deleted one for
        // 3 letters.
        search("TES", 1);
        QCOMPARE(fx->messages.size(), 1);
        QVERIFY2(fx->messages[0].contains(fx->filePath("Dicos/ODS/dico3.txt")), qPrintable(fx->messages[0]));
        QVERIFY(w->isSearchIdle());
        QVERIFY(ui(w).GroupBox3->isEnabled());
        QCOMPARE(ui(w).Button2->text(), QString("Lancer la recherche"));
        QCOMPARE(tabCaptions(), QStringList{"4"}); // words found before the failure stay
        writeList("ODS", 3, "TES\r\n");
        // The same search with the file back shows that no trace of the failure is kept.
        search("TES", 1);
        QCOMPARE(tabCaptions(), (QStringList{"4", "3", "2"}));
        // Still the one message from the first try.
        QCOMPARE(fx->messages.size(), 1);

        // The word check meets the same failure and keeps its verdict.
        QFile::remove(fx->filePath("Dicos/ODS/dico3.txt"));
        ui(w).Edit9->setText("tes");
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        QCOMPARE(fx->messages.size(), 2);
        // Without the list the word can be neither accepted nor refused, so no verdict is shown.
        QVERIFY(ui(w).Label6->text().isEmpty());
    }

    void pipeAsListIsReportedUnreadable()
    {
        // Nothing ever writes to the pipe: a search that opened it the
        // ordinary way would wait for ever, stop button or not.
        QFile::remove(fx->filePath("Dicos/ODS/dico3.txt"));
        // A named pipe passes for an existing file, but opening it to read waits until someone
        // opens it to write.
        QVERIFY(::mkfifo(QFile::encodeName(fx->filePath("Dicos/ODS/dico3.txt")).constData(), 0600) == 0);
        ui(w).RadioButton3->click();
        search("TES", 1);
        QCOMPARE(fx->messages.size(), 1);
        // The message names the file and the reason, and it comes at once instead of after a wait.
        QVERIFY2(fx->messages[0].contains("dico3.txt") && fx->messages[0].contains("not a regular file"),
                 qPrintable(fx->messages[0]));
        QVERIFY(w->isSearchIdle());
        QCOMPARE(ui(w).Button2->text(), QString("Lancer la recherche"));
        // The pipe goes first, since opening it to write a list could wait just as reading does.
        QFile::remove(fx->filePath("Dicos/ODS/dico3.txt"));
        writeList("ODS", 3, "TES\r\n");
    }

    void noListFolderAtAll()
    {
        // Gone after start-up, which refuses to run without it.
        TForm1 fresh(fx->path());
        QDir(fx->filePath("Dicos")).removeRecursively();
        // This window is made by the test and not by the fixture, so it has to be shown and waited
        // for here. Its messages still arrive in the fixture's list.
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        ui(fresh).Edit2->setText("ABC");
        QTest::mouseClick(ui(fresh).Button2, Qt::LeftButton);
        QCOMPARE(fx->messages.size(), 1);
        // Three letters and no joker make 3 the longest possible length, so the 3-letter list is
        // the first one asked for.
        QVERIFY(fx->messages[0].contains("Dicos/ODS/dico3.txt"));
        QVERIFY(fresh.isSearchIdle());
    }

    // KIWI is tried in all three sets: only SOW accepts it, so a check that ignored the chosen
    // dictionary would fail a row.
    void wordCheck_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted fr") << "francais" << "ODS" << "zest" << "Le mot ZEST est accepté." << true;
        QTest::newRow("refused fr") << "francais" << "ODS" << "kiwi" << "Le mot KIWI est refusé." << false;
        QTest::newRow("accepted en") << "anglais" << "SOW" << "kiwi" << "The word KIWI is accepted." << true;
        QTest::newRow("refused en") << "anglais" << "TWL" << "kiwi" << "The word KIWI is refused." << false;
    }
    void wordCheck()
    {
        QFETCH(QString, language);
        QFETCH(QString, set);
        QFETCH(QString, word);
        QFETCH(QString, verdict);
        QFETCH(bool, accepted);
        TForm1TestAccess::applyLanguage(*w, language.toStdString());
        TForm1TestAccess::setDictionaryCode(*w, set.toStdString());
        typeInto(ui(w).Edit9, word);
        // Takes the focus off the word, so that its return after a refusal, and its absence after
        // an acceptance, can be told apart.
        ui(w).Edit2->setFocus();
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        QCOMPARE(ui(w).Label6->text(), verdict);
        // Green or red (0, 128, 0 or 255, 0, 0, or a shade of it where that
        // would not read on the skin's background).
        const QColor colour = ui(w).Label6->palette().color(QPalette::WindowText);
        // The hue stays the same when a colour is made lighter or darker for the skin: 120 is
        // green and 0 is red.
        QCOMPARE(colour.hslHue(), accepted ? 120 : 0);
        QVERIFY(lettrino::contrastRatio(colour, ui(w).Label6->palette().color(ui(w).Label6->backgroundRole())) >=
                lettrino::kReadableContrast);
        // The two outcomes differ in more than the text: acceptance enables BitBtn1, refusal sends
        // the focus back to the word.
        QCOMPARE(ui(w).BitBtn1->isEnabled(), accepted);
        QCOMPARE(ui(w).Edit9->hasFocus(), !accepted);
        if (accepted) {
            // The verdict was for ZEST or KIWI; with an s added the word has not been checked, so
            // BitBtn1 goes back to disabled.
            QTest::keyClicks(ui(w).Edit9, "s");
            QVERIFY(!ui(w).BitBtn1->isEnabled());
        }
    }

    void wordCheckByEnterAndClear()
    {
        typeInto(ui(w).Edit9, "z");
        QTest::keyClick(ui(w).Edit9, Qt::Key_Return);
        QVERIFY(ui(w).Label6->text().isEmpty()); // one letter: nothing happens
        // Added after the z still in the field, which makes ZEST.
        typeInto(ui(w).Edit9, "est");
        QTest::keyClick(ui(w).Edit9, Qt::Key_Return);
        QCOMPARE(ui(w).Label6->text(), QString("Le mot ZEST est accepté."));
        QTest::mouseClick(ui(w).Button5, Qt::LeftButton);
        QVERIFY(ui(w).Edit9->text().isEmpty() && ui(w).Label6->text().isEmpty());
        QVERIFY(!ui(w).BitBtn1->isEnabled());
        QVERIFY(ui(w).Edit9->hasFocus());
    }

    // The word to copy is the last one the user picked, in whichever tab, and not the row that
    // happens to be selected in the tab on show.
    void copyPutsTheCurrentWordOnTheClipboard()
    {
        // Something to be replaced: copying without a current word empties the clipboard.
        QApplication::clipboard()->setText("something");
        ui(w).Copierlemot2->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString()); // no row selected yet
        ui(w).RadioButton3->click();
        search("TES", 1);
        ui(w).PageControl1->setCurrentIndex(1);
        QTableView *three = ui(w).ListView;
        // The view takes its mouse events on the viewport, and visualRect() is given in the
        // viewport's coordinates, so both must go together.
        QTest::mouseClick(three->viewport(), Qt::LeftButton, {}, three->visualRect(three->model()->index(1, ResultColumns{}.word())).center());
        QCOMPARE(w->currentWord(), QString("SET"));
        // The menu text may carry an underlined access key, which is taken out before comparing.
        QCOMPARE(lettrino::withoutMnemonic(ui(w).Copierlemot2->text()), QString("Copier le mot"));
        QCOMPARE(ui(w).Copierlemot2->shortcut(), QKeySequence("Ctrl+C"));
        ui(w).Copierlemot2->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("SET"));
        // Each tab keeps its selection; showing a tab again changes no word.
        QTest::mouseClick(ui(w).PageControl1->tabBar(), Qt::LeftButton, {}, ui(w).PageControl1->tabBar()->tabRect(0).center());
        // The same list widget, but the click above put the 4-letter model in it, so row 0 is now
        // TEST.
        QTest::mouseClick(three->viewport(), Qt::LeftButton, {}, three->visualRect(three->model()->index(0, ResultColumns{}.word())).center());
        QCOMPARE(w->currentWord(), QString("TEST"));
        QTest::mouseClick(ui(w).PageControl1->tabBar(), Qt::LeftButton, {}, ui(w).PageControl1->tabBar()->tabRect(1).center());
        // The 3-letter tab shows its row 1, SET, still selected, while the current word remains
        // the one clicked last.
        QCOMPARE(w->currentWord(), QString("TEST"));
        QCOMPARE(three->selectionModel()->selectedRows().value(0).row(), 1);
        three->clearSelection();
        QCOMPARE(w->currentWord(), QString("SET")); // deselecting gives the word of that row
    }
};

// Makes the application object and runs the private slots as tests. The moc include after it is
// needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
