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

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> fx;
    TForm1 *w = nullptr;

    template <typename T>
    T *get(const char *name) const
    {
        T *widget = w->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control named %s", name);
        return widget;
    }
    QLineEdit *edit(const char *name) const { return get<QLineEdit>(name); }
    QString cell(int row, int column) const { return w->StringGrid1->item(row, column)->text(); }
    QString status1() const { return w->StatusBar1->text(); }
    QString status2() const { return w->StatusBar2->text(); }
    QStringList tabCaptions() const
    {
        QStringList tabs;
        for (int i = 0; i < w->PageControl1->count(); ++i)
            tabs << w->PageControl1->tabText(i);
        return tabs;
    }
    void writeList(const QString &set, int n, const QByteArray &bytes)
    {
        QVERIFY(writeWordList(fx->path(), set, n, bytes));
    }
    void writeFixture()
    {
        for (const char *set : {"ODS", "SOW", "TWL"})
            for (int n = 2; n <= 15; ++n)
                writeList(set, n, "");
        writeList("ODS", 2, "AS\r\nTE\r\n");
        writeList("ODS", 3, "TES\r\nSET\r\nTAS\r\n");
        writeList("ODS", 4, "TEST\r\nZEST\r\n");
        writeList("SOW", 4, "KIWI\r\n");
    }
    void typeInto(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    void search(const QString &rack, int jokers)
    {
        w->Edit2->setText(rack);
        w->UpDown_jok->setPosition(jokers);
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    }

    int bottom(const QWidget *x) const { return x->geometry().bottom() + 1; }
    // The Standard layout: the criteria column 6 px apart with the search
    // button between length and word check, the results level with the
    // column's top and bottom, 6 px above the status bar.
    void checkStandardArrangement()
    {
        QVERIFY(!w->PageControl3->isVisible());
        QVERIFY(!w->StringGrid1->isVisible());
        QCOMPARE(w->GroupBox3->x(), 6);
        QCOMPARE(w->GroupBox3->y(), w->bsSkinMainMenuBar1->height() + 6);
        QCOMPARE(w->GroupBox1->y(), bottom(w->GroupBox3) + 6);
        QCOMPARE(w->GroupBox2->y(), w->GroupBox1->y());
        QCOMPARE(w->GroupBox2->height(), w->GroupBox1->height());
        QCOMPARE(w->GroupBox4->y(), bottom(w->GroupBox1) + 6);
        QCOMPARE(w->GroupBox5->y(), bottom(w->GroupBox4) + 6);
        QCOMPARE(w->Button2->y(), bottom(w->GroupBox5) + 6);
        QCOMPARE(w->GroupBox6->y(), bottom(w->Button2) + 6);
        QCOMPARE(w->GroupBox7->y(), w->GroupBox3->y());
        QCOMPARE(bottom(w->GroupBox7), bottom(w->GroupBox6));
        QCOMPARE(w->height() - w->StatusBar->height(), bottom(w->GroupBox6) + 6);
        QCOMPARE(w->width(), w->GroupBox3->width() + 6 + w->GroupBox7->width() + 2 * w->GroupBox3->x());
        // Inside a group: the button 10 px under the caption, the group 10 px under the button.
        QCOMPARE(bottom(w->GroupBox3), w->GroupBox3->y() + bottom(w->Button3) + 10);
        // The skin chooser ends where the results group ends.
        QCOMPARE(w->Combo_skin->x() + w->Combo_skin->width(), w->GroupBox7->x() + w->GroupBox7->width());
        QCOMPARE(w->Lbl_theme->x() + w->Lbl_theme->width(), w->Combo_skin->x());
    }

private slots:
    void initTestCase()
    {
        installQuietOffscreen();
    }
    void init()
    {
        fx = std::make_unique<WindowFixture>();
        writeFixture();
        w = fx->open("Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n");
        QVERIFY(w);
    }
    void cleanup() { fx.reset(); }

    void startsInItsDesignState()
    {
        QCOMPARE(w->windowTitle(), QString(" Lettrino ") + QLatin1String(kLettrinoVersion));
        QVERIFY(w->Standard1->isChecked());
        checkStandardArrangement();
        QCOMPARE(w->Edit3->text(), QString("0"));
        QVERIFY(w->RadioButton4->isChecked() && w->RadioButton6->isChecked() && w->RadioButton8->isChecked());
        QVERIFY(w->RadioButton2->isChecked());
        QVERIFY(!w->Edit5->isVisible() && !w->Lbl_pos1->isVisible() && !w->UpDown_let1->isVisible());
        QVERIFY(!w->BitBtn1->isEnabled());
        QCOMPARE(w->Button2->text(), QString("Lancer la recherche"));
        QCOMPARE(w->GroupBox6->title(), QString(" Vérifier la présence d'un mot dans le dictionnaire ODS "));
        QCOMPARE(cell(0, 0), QString("   Lettres à placer:"));
        QCOMPARE(cell(4, 1), QString("   Mots les plus longs"));
        QCOMPARE(w->PageControl1->count(), 0);
        // Letters already on the board are red; the skin chooses the shade.
        const QColor onBoard = w->Edit4->palette().color(QPalette::Text);
        QVERIFY2(onBoard.red() >= 160 && onBoard.green() < 80 && onBoard.blue() < 80, qPrintable(onBoard.name()));
        QCOMPARE(w->Edit2->palette().color(QPalette::Text), QColor(Qt::black));
    }

    void numberFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");   // typed at the start of the field
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("position");    // of the paired up-down, -1: unchanged
        QTest::newRow("1 into empty length stays empty") << "Edit1" << "" << "1" << "" << -1;
        QTest::newRow("1 before 2 gives 12") << "Edit1" << "2" << "1" << "12" << 12;
        QTest::newRow("above 15 puts back the previous text") << "Edit5" << "2" << "9" << "2" << 2;
        QTest::newRow("lone 0 refused") << "Edit7" << "" << "0" << "" << -1;
        QTest::newRow("0 before 7 leaves 7") << "Edit10" << "7" << "0" << "7" << 7;
        QTest::newRow("letters dropped") << "Edit5" << "" << "a.4" << "4" << 4;
    }
    void numberFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, position);
        w->RadioButton1->click();
        w->RadioButton10->click();
        w->RadioButton9->click();
        QLineEdit *e = edit(field.toLatin1());
        UpDown *pair = field == "Edit1" ? w->UpDown_long : field == "Edit5" ? w->UpDown_let1
                                                         : field == "Edit7" ? w->UpDown_let2
                                                                            : w->UpDown_seq;
        const int positionBefore = pair->position();
        e->setText(before);
        e->setFocus();
        e->setCursorPosition(0);
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), after);
        QCOMPARE(pair->position(), position < 0 ? positionBefore : position);
    }

    void emptyNumberFieldGetsItsDefaultOnLeaving()
    {
        w->RadioButton1->click();
        w->UpDown_let1->setPosition(5);
        w->Edit5->setFocus();
        w->Edit5->clear();
        w->Edit2->setFocus();
        QCOMPARE(w->Edit5->text(), QString("1"));
        QCOMPARE(w->UpDown_let1->position(), 5);
        w->Edit1->setFocus();
        w->Edit1->clear();
        w->Edit2->setFocus();
        QCOMPARE(w->Edit1->text(), QString("2"));
    }

    void lengthFieldAndArrowsSelectExact()
    {
        // Focus moved by the program (pages changing) chooses nothing.
        w->Edit1->setFocus(Qt::OtherFocusReason);
        QVERIFY(w->RadioButton2->isChecked());
        w->Edit2->setFocus();
        QTest::mouseClick(w->Edit1, Qt::LeftButton);
        QVERIFY(!w->RadioButton2->isChecked() && !w->RadioButton3->isChecked());
        QCOMPARE(cell(4, 1), QString("   Mots de 2 lettres"));
        QCOMPARE(w->readQuery().lengthMode, lettrino::LengthMode::Exact);
        w->RadioButton3->click();
        QCOMPARE(cell(4, 1), QString("   Tous les mots"));
        QCOMPARE(w->Edit1->text(), QString("2"));
        // The down arrow at 2 changes nothing, not even the mode.
        QTest::mouseClick(w->UpDown_long->findChild<QToolButton *>("down"), Qt::LeftButton);
        QVERIFY(w->RadioButton3->isChecked());
        QTest::mouseClick(w->UpDown_long->findChild<QToolButton *>("up"), Qt::LeftButton);
        QCOMPARE(w->Edit1->text(), QString("3"));
        QVERIFY(!w->RadioButton2->isChecked() && !w->RadioButton3->isChecked());
        QCOMPARE(cell(4, 1), QString("   Mots de 3 lettres"));
        QCOMPARE(w->readQuery().length, 3);
    }

    void radioBoxesShowPositionsAndIgnoreClicksOnTheCheckedOne()
    {
        QTest::mouseClick(w->RadioButton5, Qt::LeftButton);
        QVERIFY(w->RadioButton5->isChecked() && !w->RadioButton4->isChecked());
        QVERIFY(w->Edit5->isVisible() && w->Lbl_pos1->isVisible() && w->UpDown_let1->isVisible());
        QTest::mouseClick(w->RadioButton5, Qt::LeftButton);
        QVERIFY(w->RadioButton5->isChecked());
        QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
        QVERIFY(!w->Edit5->isVisible());
    }

    void letterFilterAndEnter()
    {
        typeInto(w->Edit2, "a1.b c");
        // Accented letters and ligatures are typed as the word lists spell them.
        QTest::sendKeyEvent(QTest::KeyAction::Click, w->Edit2, Qt::Key_unknown, QString("é"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::KeyAction::Click, w->Edit2, Qt::Key_unknown, QString("œ"), Qt::NoModifier);
        QCOMPARE(w->Edit2->text(), QString("ABCEOE"));
        QTest::keyClick(w->Edit2, Qt::Key_Return);
        QVERIFY(w->Button2->hasFocus());
        QCOMPARE(w->PageControl1->count(), 0); // Enter never searches
        QCOMPARE(w->Edit2->text(), QString("ABCEOE"));
        typeInto(w->Edit4, "xy");
        QCOMPARE(w->Edit4->text(), QString("X"));
    }

    void pasteIsFoldedFilteredThenCut()
    {
        QApplication::clipboard()->setText("ab1.cdéfghijklmnopqrstu");
        w->Edit2->setFocus();
        QTest::keyClick(w->Edit2, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->Edit2->text(), QString("ABCDEFGHIJKLMNO"));
        w->Edit4->setFocus();
        QTest::keyClick(w->Edit4, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->Edit4->text(), QString("A"));
        // A ligature in a one-letter field gives its first letter.
        QApplication::clipboard()->setText("œuf");
        w->Edit6->setFocus();
        QTest::keyClick(w->Edit6, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->Edit6->text(), QString("O"));
        // "apportée" is checked as APPORTEE, not as APPORTE nor refused as APPORTÉE.
        QApplication::clipboard()->setText(" apportée\n");
        w->Edit9->setFocus();
        QTest::keyClick(w->Edit9, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(w->Edit9->text(), QString("APPORTEE"));
        // The context menu's Paste takes the letters before the length cut.
        QApplication::clipboard()->setText("1a");
        w->Edit4->clear();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2), w->Edit4->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w->Edit4, &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                action->trigger();
        menu->close();
        QCOMPARE(w->Edit4->text(), QString("A"));
        // Text set or dropped in by other ways is held to the same letters.
        w->Edit8->setText("Ça-va");
        QCOMPARE(w->Edit8->text(), QString("CAVA"));
    }

    void clearButtonsInTheirOrder()
    {
        w->Edit4->setText("E");
        w->RadioButton5->click();
        w->UpDown_let1->setPosition(7);
        QCOMPARE(w->Edit5->text(), QString("7"));
        QTest::mouseClick(w->Button6, Qt::LeftButton);
        QVERIFY(w->Edit4->text().isEmpty());
        QVERIFY(w->RadioButton4->isChecked() && !w->RadioButton5->isChecked());
        QVERIFY(!w->Edit5->isVisible());
        QCOMPARE(w->Edit5->text(), QString("1"));
        QCOMPARE(w->UpDown_let1->position(), 1);
        QVERIFY(w->Edit4->hasFocus());
        QCOMPARE(cell(1, 1), QString());

        w->Edit2->setText("AB");
        w->UpDown_jok->setPosition(2);
        QTest::mouseClick(w->Button3, Qt::LeftButton);
        QVERIFY(w->Edit2->text().isEmpty());
        QCOMPARE(w->Edit3->text(), QString("0"));
        QCOMPARE(w->UpDown_jok->position(), 0);

        w->Edit8->setText("ER");
        w->RadioButton11->click();
        QTest::mouseClick(w->Button8, Qt::LeftButton);
        QVERIFY(w->Edit8->text().isEmpty() && w->RadioButton8->isChecked());
        QCOMPARE(w->Edit10->text(), QString("1"));
    }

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
    void summaryRowsInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QString, jokersOnly);
        QFETCH(QString, withRack);
        QFETCH(QString, letterFromEnd);
        QFETCH(QString, rackLabel);
        TForm1TestAccess::applyLanguage(*w, language.toStdString());
        QCOMPARE(cell(0, 0), rackLabel);
        QTest::mouseClick(w->UpDown_jok->findChild<QToolButton *>("up"), Qt::LeftButton);
        QTest::mouseClick(w->UpDown_jok->findChild<QToolButton *>("up"), Qt::LeftButton);
        QTest::mouseClick(w->UpDown_jok->findChild<QToolButton *>("up"), Qt::LeftButton); // no wrap
        QCOMPARE(w->Edit3->text(), QString("2"));
        QCOMPARE(cell(0, 1), jokersOnly);
        typeInto(w->Edit2, "ab");
        QCOMPARE(cell(0, 1), withRack);
        typeInto(w->Edit6, "e");
        QTest::mouseClick(w->RadioButton7, Qt::LeftButton);
        w->UpDown_let2->setPosition(3);
        QCOMPARE(cell(2, 1), letterFromEnd);
    }

    // The sequence group's fourth rule: Edit8 takes a word pattern, the
    // letter groups are greyed out and ignored, and every text is kept for
    // when its rule is checked again.
    void patternRuleKeepsEachTextAndGreysTheLetters()
    {
        typeInto(w->Edit4, "e");
        typeInto(w->Edit6, "s");
        typeInto(w->Edit8, "er");
        w->RadioButton9->click();
        w->UpDown_seq->setPosition(3);
        QTest::mouseClick(w->RadioButton12, Qt::LeftButton, {}, QPoint(4, w->RadioButton12->height() / 2));
        QVERIFY(w->RadioButton12->isChecked() && !w->RadioButton9->isChecked() && !w->RadioButton8->isChecked());
        QVERIFY(!w->Edit10->isVisible() && !w->UpDown_seq->isVisible() && !w->Lbl_posseq->isVisible());
        QVERIFY(!w->GroupBox1->isEnabled() && !w->GroupBox2->isEnabled());
        QCOMPARE(w->Edit8->text(), QString()); // no pattern yet
        QCOMPARE(w->Lbl_seq->text(), QString("Motif:"));
        QCOMPARE(w->Edit8->accessibleName(), QString("Motif"));
        QCOMPARE(w->Edit8->toolTip(), lettrino::texts::patternHint("francais"));
        // The pattern's signs pass, folded and upper-cased as letters are.
        typeInto(w->Edit8, "c?a 1*[^b].");
        QTest::sendKeyEvent(QTest::KeyAction::Click, w->Edit8, Qt::Key_unknown, QString("é"), Qt::NoModifier);
        QCOMPARE(w->Edit8->text(), QString("C?A*[^B].E"));
        QCOMPARE(cell(3, 0), QString("   Motif du mot:"));
        QCOMPARE(cell(3, 1), QString("   C?A*[^B].E"));
        QCOMPARE(cell(1, 1), QString());
        QCOMPARE(cell(2, 1), QString());
        const lettrino::SearchQuery pattern = w->readQuery();
        QCOMPARE(QString::fromStdString(pattern.pattern), QString("C?A*[^B].E"));
        QVERIFY(pattern.letter1.empty() && pattern.letter2.empty() && pattern.sequence.empty());
        // 64 characters at most, pasted or typed.
        QApplication::clipboard()->setText(QString(70, QLatin1Char('?')));
        w->Edit8->selectAll();
        QTest::keyClick(w->Edit8, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->Edit8->text(), QString(64, QLatin1Char('?')));
        w->Edit8->setText("c?a??e");
        QCOMPARE(w->Edit8->text(), QString("C?A??E"));
        // Back to a position rule: the sequence, its place and the letters return.
        w->RadioButton9->click();
        QCOMPARE(w->Edit8->text(), QString("ER"));
        QCOMPARE(w->Edit8->maxLength(), 15);
        QVERIFY(w->Edit10->isVisible() && w->GroupBox1->isEnabled() && w->GroupBox2->isEnabled());
        QCOMPARE(w->Edit4->text(), QString("E"));
        QCOMPARE(w->Lbl_seq->text(), QString("Séquence:"));
        QCOMPARE(w->Edit8->accessibleName(), QString("Séquence"));
        QCOMPARE(cell(3, 0), QString("   Séquence de lettres imposée:"));
        QCOMPARE(cell(3, 1), QString("   ER - Position: 3 du début"));
        QCOMPARE(cell(1, 1), QString("   E - Position: n'importe où"));
        QCOMPARE(cell(2, 1), QString("   S - Position: n'importe où"));
        const lettrino::SearchQuery sequence = w->readQuery();
        QVERIFY(sequence.pattern.empty());
        QCOMPARE(QString::fromStdString(sequence.sequence), QString("ER"));
        QCOMPARE(sequence.sequencePosition, 3);
        typeInto(w->Edit8, "?*s");
        QCOMPARE(w->Edit8->text(), QString("ERS")); // a sequence takes letters only
        // And the pattern once more, as it was left.
        w->RadioButton12->click();
        QCOMPARE(w->Edit8->text(), QString("C?A??E"));
        QCOMPARE(w->Edit8->maxLength(), 64);
        // Arrows move the check through the four rules.
        w->activateWindow();
        w->RadioButton12->setFocus();
        QTest::keyClick(w->RadioButton12, Qt::Key_Down); // round to the first
        QVERIFY(w->RadioButton8->isChecked());
        QCOMPARE(w->Edit8->text(), QString("ERS"));
        QTest::keyClick(w->RadioButton8, Qt::Key_Up);
        QVERIFY(w->RadioButton12->isChecked());
        QCOMPARE(QApplication::focusWidget(), w->RadioButton12);
        QCOMPARE(w->RadioButton12->focusPolicy(), Qt::StrongFocus);
        // Tab stops at the checked rule only, then goes on past the hidden
        // position to the group's Erase.
        w->Edit8->setFocus();
        QTest::keyClick(w->Edit8, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->RadioButton12);
        QTest::keyClick(w->RadioButton12, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->Button8);
        QCOMPARE(w->RadioButton12->accessibleName(), QString("Motif du mot"));
        // The group's Erase empties both texts and returns to its first rule.
        QTest::mouseClick(w->Button8, Qt::LeftButton);
        QVERIFY(w->RadioButton8->isChecked());
        QCOMPARE(w->Edit8->text(), QString());
        w->RadioButton12->click();
        QCOMPARE(w->Edit8->text(), QString());
    }

    // A search with the pattern rule ends with the letter groups still
    // greyed out; they come back with the rule.
    void letterGroupsStayGreyedAfterAPatternSearch()
    {
        typeInto(w->Edit4, "z"); // ignored: no word here holds a Z but ZEST
        w->RadioButton12->click();
        typeInto(w->Edit8, "t?s");
        search("", 0); // no rack: any letters
        QCOMPARE(tabCaptions(), QStringList{"3"});
        QCOMPARE(w->resultModel(0)->word(0), QString("TES"));
        QCOMPARE(w->resultModel(0)->totalRows(), 2); // TES, TAS
        QCOMPARE(status2(), QString(" Mots trouvés: 2 - Meilleur: TES - Score: 3"));
        QVERIFY(w->isSearchIdle());
        QVERIFY(w->GroupBox3->isEnabled() && w->GroupBox4->isEnabled());
        QVERIFY(!w->GroupBox1->isEnabled() && !w->GroupBox2->isEnabled());
        // With a rack, the squares take its letters and blanks.
        w->Edit8->setText("*ST");
        w->RadioButton3->click();
        search("TE", 1);
        QCOMPARE(tabCaptions(), (QStringList{"4"})); // from 5 (S, T, the rack and the blank) down to 2
        QCOMPARE(w->resultModel(0)->word(0), QString("TEST"));
        QCOMPARE(w->resultModel(0)->word(1), QString("ZEST")); // its Z a blank
        QCOMPARE(w->resultModel(0)->blanks(1), std::uint64_t{1});
        QVERIFY(!w->GroupBox1->isEnabled());
        // The first-run panel greys out everything, and leaves the letter
        // groups greyed out as the rule wants.
        TForm1TestAccess::setFirstRunLock(*w, true);
        QVERIFY(!w->GroupBox1->isEnabled() && !w->GroupBox4->isEnabled() && !w->Button2->isEnabled());
        TForm1TestAccess::setFirstRunLock(*w, false);
        QVERIFY(w->GroupBox3->isEnabled() && w->GroupBox4->isEnabled() && w->Button2->isEnabled());
        QVERIFY(!w->GroupBox1->isEnabled() && !w->GroupBox2->isEnabled());
        w->RadioButton8->click();
        QVERIFY(w->GroupBox1->isEnabled() && w->GroupBox2->isEnabled());
        QCOMPARE(w->Edit4->text(), QString("Z"));
    }

    void patternRowInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("fieldLabel");
        QTest::newRow("francais") << "francais" << "   Motif du mot:" << "Motif:";
        QTest::newRow("anglais") << "anglais" << "   Word pattern:" << "Pattern:";
    }
    void patternRowInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QString, label);
        QFETCH(QString, fieldLabel);
        // The rule checked in the other language first: a change of language
        // keeps the pattern's texts.
        TForm1TestAccess::applyLanguage(*w, language == "francais" ? "anglais" : "francais");
        w->RadioButton12->click();
        typeInto(w->Edit8, "??a*s");
        TForm1TestAccess::applyLanguage(*w, language.toStdString());
        QCOMPARE(cell(3, 0), label);
        QCOMPARE(cell(3, 1), QString("   ??A*S"));
        QCOMPARE(w->Lbl_seq->text(), fieldLabel);
        QCOMPARE(w->Edit8->toolTip(), lettrino::texts::patternHint(language.toStdString()));
        QCOMPARE(w->RadioButton12->text(), language == "francais" ? QString("Motif du mot") : QString("Word pattern"));
        QCOMPARE(cell(4, 0), language == "francais" ? QString("   Longueur des mots:") : QString("   Size of words:"));
        w->RadioButton11->click();
        QCOMPARE(cell(3, 0), lettrino::summaryLabel(language.toStdString(), 3));
        QCOMPARE(w->Edit8->toolTip(), lettrino::catalogueText("Edit8", lettrino::TextProperty::Hint, language.toStdString()));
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
    void refusedPatternRunsNothing()
    {
        QFETCH(QString, typed);
        QFETCH(int, error);
        search("TES", 0);
        QCOMPARE(tabCaptions(), QStringList{"3"});
        const QString counts = status2();
        w->RadioButton12->click();
        typeInto(w->Edit8, typed);
        w->Edit2->clear();
        w->Edit9->setFocus();
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        lettrino::PatternProblem problem;
        QVERIFY(!lettrino::WordPattern::parse(w->Edit8->text().toStdString(), &problem));
        QCOMPARE(int(problem.error), error);
        QCOMPARE(fx->messages, QStringList{lettrino::texts::patternProblemTitle("francais") + "|" +
                                           lettrino::texts::patternProblemText("francais", problem, w->Edit8->text())});
        QVERIFY(w->isSearchIdle());
        QCOMPARE(tabCaptions(), QStringList{"3"});
        QCOMPARE(status2(), counts);
        QVERIFY(w->Edit8->hasFocus());
        // In the Compacte layout the refusal brings the pattern's page.
        w->Onglets1->trigger();
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        QCOMPARE(fx->messages.size(), 2);
        QCOMPARE(w->PageControl3->currentIndex(), 2);
        QVERIFY(w->Edit8->hasFocus());
    }

    void searchAllFillsOneTabPerLength()
    {
        search("TES", 1);
        QCOMPARE(tabCaptions(), QStringList{"4"});
        QCOMPARE(status1(), QString(" Recherche terminée."));
        QCOMPARE(status2(), QString(" Mots trouvés: 2 - Meilleur: ZEST - Score: 13")); // Longest by default
        w->RadioButton3->click();
        search("TES", 1);
        QCOMPARE(tabCaptions(), (QStringList{"4", "3", "2"}));
        QCOMPARE(w->PageControl1->currentIndex(), 0); // an All run ends on its first tab
        ResultModel *three = w->resultModel(1);
        QCOMPARE(three->rowCount(), 3);
        const ResultColumns columns = three->columns();
        QCOMPARE(three->columnCount(), 2); // the word first, then its score
        QCOMPARE(three->data(three->index(0, columns.word()), Qt::DisplayRole).toString(), QString("TES"));
        QCOMPARE(three->data(three->index(2, columns.score()), Qt::DisplayRole).toString(), QString("3"));
        QCOMPARE(three->headerData(columns.word(), Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("3 mot(s) de 3 lettres"));
        QCOMPARE(three->headerData(columns.score(), Qt::Horizontal, Qt::DisplayRole).toString(), QString("Score"));
        QCOMPARE(w->ListView->model(), w->resultModel(0));
        w->PageControl1->setCurrentIndex(1);
        QCOMPARE(w->ListView->model(), three);
        QVERIFY(w->ListView->isVisible());
        // Word and score fill the list, beside the scroll bar and the frame.
        QCOMPARE(w->ListView->columnWidth(columns.word()), w->ListView->width() - 70);
        QCOMPARE(w->ListView->columnWidth(columns.score()), 50);
        QCOMPARE(w->ListView->toolTip(), QString("Bouton droit sur un mot pour le copier ou pour obtenir sa définition"));
        QCOMPARE(status2(), QString(" Mots trouvés: 7 - Meilleur: ZEST - Score: 13"));
        const int W = w->PageControl1->width();
        QCOMPARE(w->PageControl1->fixedTabBar()->tabWidth(), tabWidthAfterWord(W, 3)); // BoundReached keeps the running width
        QVERIFY(w->isSearchIdle());
        QVERIFY(w->GroupBox1->isEnabled() && w->GroupBox6->isEnabled());
        QCOMPARE(w->Button2->text(), QString("Lancer la recherche"));
    }

    void longestRunEndsOnItsTabWithTheDoneWidth()
    {
        TForm1TestAccess::applyLanguage(*w, "anglais");
        search("TESZ", 0);
        QCOMPARE(tabCaptions(), QStringList{"4"});
        QCOMPARE(status1(), QString(" Search complete."));
        QCOMPARE(status2(), QString(" Words found: 1 - Best: ZEST - Score: 13"));
        const int W = w->PageControl1->width();
        QCOMPARE(w->PageControl1->fixedTabBar()->tabWidth(), tabWidthAtDone(W, 1));
        QCOMPARE(w->PageControl1->tabBar()->tabRect(0).width(), tabWidthAtDone(W, 1));
        QCOMPARE(w->resultModel(0)->headerData(ResultColumns{}.word(), Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("1 4-letters word(s)"));
        w->PageControl1->resize(W + 20, w->PageControl1->height());
        QCOMPARE(w->PageControl1->fixedTabBar()->tabWidth(), tabWidthOnResize(W + 20, 1));
        QCOMPARE(w->PageControl1->tabBar()->tabRect(0).width(), tabWidthOnResize(W + 20, 1));
    }

    void nothingFoundAndEmptyRack()
    {
        search("QQ", 0);
        QCOMPARE(w->PageControl1->count(), 0);
        QCOMPARE(status1(), QString(" Recherche terminée."));
        QCOMPARE(status2(), QString(" Mots trouvés: 0 - Meilleur:  - Score: 0"));
        search("TES", 0);
        QCOMPARE(w->PageControl1->count(), 1);
        w->Edit9->setFocus();
        search("", 0);
        QCOMPARE(status1(), QString(" Saisissez des lettres à placer."));
        QCOMPARE(w->PageControl1->count(), 1); // earlier results stay
        QVERIFY(w->Edit2->hasFocus());
        search("", 1);
        QCOMPARE(status1(), QString(" Recherche terminée.")); // one joker is enough to search
    }

    // The criteria are greyed out only once a run lets the window show
    // itself: a quick run never toggles them (which would repaint every
    // control twice), a long one shows them disabled at its pumps and
    // enabled again at its end.
    void criteriaGreyedOnlyWhileARunShowsItself()
    {
        struct EnabledChanges : QObject {
            int count = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                count += event->type() == QEvent::EnabledChange;
                return false;
            }
        } changes;
        w->GroupBox3->installEventFilter(&changes);
        search("TESZ", 0);
        QCOMPARE(status1(), QString(" Recherche terminée."));
        QCOMPARE(changes.count, 0);

        QByteArray big = QByteArray("EEEEEEEE\r\n").repeated(1500000);
        big += "ZZZZZZZZ\r\n";
        writeList("ODS", 8, big);
        bool disabledAtPump = false;
        QTimer::singleShot(0, w, [&] { disabledAtPump = !w->GroupBox3->isEnabled() && !w->GroupBox1->isEnabled(); });
        search("ZZZZZZZZ", 0);
        QVERIFY(disabledAtPump);
        QVERIFY(w->GroupBox1->isEnabled() && w->GroupBox3->isEnabled() && w->GroupBox6->isEnabled());
        QCOMPARE(changes.count, 2);
        w->GroupBox3->removeEventFilter(&changes);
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
        QTimer::singleShot(0, w, [&] {
            sawRunningState = !w->isSearchIdle() && !w->GroupBox3->isEnabled() &&
                              w->Button2->text() == "Arrêter la recherche" &&
                              !w->PageControl2->fixedTabBar()->canChange();
            QTest::mouseClick(w->Button2, Qt::LeftButton);
            QCOMPARE(w->Button2->text(), QString("Lancer la recherche"));
        });
        search("ZZZZZZZZ", 0);
        QVERIFY(sawRunningState);
        QCOMPARE(status2(), QString(" Mots trouvés: 1 - Meilleur: ZZZZZZZZ - Score: 80"));
        QCOMPARE(tabCaptions(), QStringList{"8"});
        QVERIFY(w->isSearchIdle());
        QVERIFY(w->PageControl2->fixedTabBar()->canChange());
    }

    void clickCompactTab(int index)
    {
        QTabBar *bar = w->PageControl3->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    int statusTop() const { return w->height() - w->StatusBar->height(); }

    void compactLayoutShowsOneGroupAtATime()
    {
        w->move(40, 30);
        w->Onglets1->trigger();
        QVERIFY(w->Onglets1->isChecked() && !w->Standard1->isChecked());
        QVERIFY(w->PageControl3->isVisible());
        QCOMPARE(w->PageControl3->currentIndex(), 0);
        QCOMPARE(w->GroupBox3->parentWidget(), w->PageControl3->widget(0));
        QCOMPARE(w->GroupBox7->parentWidget(), w->PageControl3->widget(5));
        // Page 0: the strip sized to its group, the search button and the summary under it.
        QVERIFY(w->Button2->isVisible() && w->StringGrid1->isVisible());
        QCOMPARE(w->Button2->y(), bottom(w->PageControl3) + 6);
        QCOMPARE(w->StringGrid1->y(), bottom(w->Button2) + 8);
        QCOMPARE(statusTop(), bottom(w->StringGrid1) + 6);
        QCOMPARE(w->Button2->x(), w->PageControl3->x() + (w->PageControl3->width() - w->Button2->width()) / 2);
        QCOMPARE(w->maximumSize(), w->minimumSize()); // fixed size
        // Page 4: the word check alone.
        clickCompactTab(4);
        QCOMPARE(w->PageControl3->currentIndex(), 4);
        QVERIFY(!w->Button2->isVisible() && !w->StringGrid1->isVisible());
        QCOMPARE(statusTop(), bottom(w->PageControl3) + 6);
        // Page 5: 428 wide, never under 400 high, its height remembered.
        clickCompactTab(5);
        QCOMPARE(w->frameGeometry().width(), 428);
        QCOMPARE(w->frameGeometry().height(), 530);
        QVERIFY(w->Button2->isVisible() && w->StringGrid1->isVisible());
        QCOMPARE(statusTop(), bottom(w->StringGrid1) + 6);
        w->resize(600, 300);
        QCOMPARE(w->frameGeometry().width(), 428);
        QCOMPARE(w->frameGeometry().height(), 400);
        w->resize(w->width(), 620 - (w->frameGeometry().height() - w->height()));
        QCOMPARE(w->frameGeometry().height(), 620);
        QCOMPARE(statusTop(), bottom(w->StringGrid1) + 6);
        QCOMPARE(w->StringGrid1->y(), bottom(w->Button2) + 8);
        clickCompactTab(1);
        QVERIFY(w->maximumSize() == w->minimumSize());
        clickCompactTab(5);
        QCOMPARE(w->frameGeometry().height(), 620);
        // Re-choosing the layout in force changes nothing.
        w->move(50, 60);
        const QRect before = w->frameGeometry();
        w->Onglets1->trigger();
        QVERIFY(w->Onglets1->isChecked());
        QCOMPARE(w->frameGeometry(), before);
        QCOMPARE(w->PageControl3->currentIndex(), 5);
        // Back to Standard: the groups return to the window.
        w->Standard1->trigger();
        QCOMPARE(w->GroupBox3->parentWidget(), w->centralWidget());
        QCOMPARE(w->GroupBox7->parentWidget(), w->centralWidget());
        checkStandardArrangement();
        QCOMPARE(w->maximumSize(), w->minimumSize());
    }

    void savedLayoutAppliedAtStart()
    {
        w = fx->open("Apparence:Compacte\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n");
        QVERIFY(w);
        QVERIFY(w->Onglets1->isChecked() && !w->Standard1->isChecked());
        QVERIFY(w->PageControl3->isVisible());
        QCOMPARE(w->PageControl3->currentIndex(), 0);
        QCOMPARE(statusTop(), bottom(w->StringGrid1) + 6);
        // The first page whole: its group ends 10 px above the strip's bottom.
        QCOMPARE(w->GroupBox3->mapTo(w->PageControl3, QPoint(0, 0)).y() + w->GroupBox3->height() + 10,
                 w->PageControl3->height());
    }

    void searchAndEmptyRackBringTheirCompactPage()
    {
        w->Onglets1->trigger();
        search("TES", 1);
        QCOMPARE(w->PageControl3->currentIndex(), 5);
        QCOMPARE(tabCaptions(), (QStringList{"4"}));
        search("", 0);
        QCOMPARE(w->PageControl3->currentIndex(), 0);
    }

    void compactTabsRefusedDuringASearch()
    {
        writeList("ODS", 8, "ZZZZZZZZ\r\n" + QByteArray("EEEEEEEE\r\n").repeated(1500000));
        w->Onglets1->trigger();
        int pageDuringRun = -1;
        QTimer::singleShot(0, w, [&] {
            clickCompactTab(2);
            pageDuringRun = w->PageControl3->currentIndex();
            QTest::mouseClick(w->Button2, Qt::LeftButton); // stop
        });
        search("ZZZZZZZZ", 0);
        QCOMPARE(pageDuringRun, 5);
        clickCompactTab(2);
        QCOMPARE(w->PageControl3->currentIndex(), 2);
    }

    void verticalLayoutFillsTheWorkAreaHeight()
    {
        w->Verticale1->trigger();
        QVERIFY(w->Verticale1->isChecked() && !w->Standard1->isChecked());
        const QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(w->frameGeometry().height(), screen->availableGeometry().height());
        QCOMPARE(w->frameGeometry().right() + 1, screen->geometry().width());
        QCOMPARE(w->frameGeometry().top(), screen->availableGeometry().top());
        QCOMPARE(w->GroupBox7->x(), w->GroupBox6->x());
        QCOMPARE(w->GroupBox7->width(), w->GroupBox6->width());
        QCOMPARE(w->GroupBox7->y(), bottom(w->GroupBox6) + 6);
        QCOMPARE(bottom(w->GroupBox7) + 6, statusTop());
        QCOMPARE(w->width(), w->GroupBox3->width() + 2 * w->GroupBox3->x());
    }

    void closeStoresTheLayoutAndTheSkinShown()
    {
        w->Onglets1->trigger();
        w->close();
        const QByteArray written = fx->settings();
        QVERIFY2(written.startsWith("Apparence:Compacte\r\n"), written.constData());
        QVERIFY2(written.contains("\r\nSkin:Clouds\r\n"), written.constData());
    }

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
        w = fx->start();
        QVERIFY(w);
        QCOMPARE(w->Combo_skin->count(), 3);
        QCOMPARE(w->Combo_skin->currentText(), QString("Clouds"));
        w->Edit9->setText("TEST");
        QTest::mouseClick(w->Button1, Qt::LeftButton); // a green verdict
        w->Combo_skin->setFocus();
        QTest::keyClick(w->Combo_skin, Qt::Key_Up); // the player picks Big
        QCOMPARE(w->Label6->palette().color(QPalette::WindowText), QColor(0, 128, 0)); // the verdict keeps its colour
        QCOMPARE(w->Combo_skin->currentText(), QString("Big"));
        checkStandardArrangement();
        QCOMPARE(w->Button3->y(), captionBottom(w->GroupBox3) + 10);
        const int bigRack = w->GroupBox3->height();
        const int bigWindow = w->height();
        QTest::keyClick(w->Combo_skin, Qt::Key_Down);
        QTest::keyClick(w->Combo_skin, Qt::Key_Down);
        QCOMPARE(w->Combo_skin->currentText(), QString("Small"));
        checkStandardArrangement();
        QCOMPARE(w->Button3->y(), captionBottom(w->GroupBox3) + 10);
        QVERIFY2(w->GroupBox3->height() < bigRack, qPrintable(QString::number(w->GroupBox3->height())));
        QVERIFY(w->height() < bigWindow);
        // The fixture's Clouds is empty: the window keeps the skin it wears
        // and says which skin could not be read.
        const int smallRack = w->GroupBox3->height();
        QTest::keyClick(w->Combo_skin, Qt::Key_Up);
        QCOMPARE(status1(), QString(" Impossible de lire le thème \"Clouds\"."));
        QCOMPARE(w->GroupBox3->height(), smallRack);
        QVERIFY(fx->messages.isEmpty());
    }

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
            QFile::remove(target);
            QVERIFY(QFile::copy(QStringLiteral(LETTRINO_SKIN_DIR "/%1.skn").arg(QLatin1String(name)), target));
        }
        w = fx->open(WindowFixture::settingsText(layout.constData(), 0, 0, skin.constData()));
        QVERIFY(w);
        QCOMPARE(w->Combo_skin->currentText(), QString::fromLatin1(skin));
        if (layout == "Compacte")
            clickCompactTab(2);
        QGroupBox *group = w->GroupBox4;
        for (const char *language : {"francais", "anglais"}) {
            TForm1TestAccess::applyLanguage(*w, language);
            for (RadioBox *rule : {w->RadioButton11, w->RadioButton12}) {
                rule->click();
                const QString where = QStringLiteral("%1, %2, %3").arg(QLatin1String(language), rule->objectName(),
                                                                       QString::number(group->height()));
                for (QWidget *c : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    if (!c->isVisibleTo(group))
                        continue;
                    QVERIFY2(c->y() >= captionBottom(group) && c->x() >= 0 && c->x() + c->width() <= group->width() &&
                                 bottom(c) + 10 <= group->height(),
                             qPrintable(c->objectName() + QStringLiteral(" outside its group: ") + where));
                }
                QVERIFY2(w->RadioButton12->y() >= bottom(w->RadioButton11), qPrintable(where));
                QCOMPARE(bottom(group), group->y() + bottom(w->RadioButton12) + 10);
                const QSize needs = w->RadioButton12->sizeHint();
                QVERIFY2(needs.width() <= w->RadioButton12->width() && needs.height() <= w->RadioButton12->height(),
                         qPrintable(where));
                if (layout == "Standard") {
                    checkStandardArrangement();
                } else if (layout == "Verticale") {
                    QCOMPARE(w->GroupBox5->y(), bottom(group) + 6);
                    QCOMPARE(bottom(w->GroupBox7) + 6, statusTop());
                    QVERIFY2(w->GroupBox7->height() > 100, qPrintable(where));
                } else {
                    // The sequence page whole, the search button and the summary under it.
                    QCOMPARE(w->PageControl3->currentIndex(), 2);
                    QCOMPARE(group->mapTo(w->PageControl3, QPoint(0, 0)).y() + group->height() + 10,
                             w->PageControl3->height());
                    QCOMPARE(w->Button2->y(), bottom(w->PageControl3) + 6);
                    QCOMPARE(statusTop(), bottom(w->StringGrid1) + 6);
                    QVERIFY(w->StringGrid1->height() >= 5 * w->StringGrid1->rowHeight(0));
                }
            }
        }
    }

    void startAskedForInsideAStoppedRunWaitsForIt()
    {
        // Stop and start clicks handled in one pump of a running search: the
        // stopped run must not report its counts over the new search's rows.
        writeList("ODS", 8, "ZZZZZZZZ\r\n" + QByteArray("EEEEEEEE\r\n").repeated(1500000));
        QTimer::singleShot(0, w, [&] {
            QTest::mouseClick(w->Button2, Qt::LeftButton); // stop
            w->Edit2->setText("TES");
            QTest::mouseClick(w->Button2, Qt::LeftButton); // start again
            QVERIFY(w->runInProgress()); // the stopped run has not returned yet
        });
        search("ZZZZZZZZ", 0);
        QVERIFY(!w->runInProgress());
        QCOMPARE(tabCaptions(), QStringList{"3"});
        QCOMPARE(status1(), QString(" Recherche terminée."));
        QCOMPARE(status2(), QString(" Mots trouvés: 2 - Meilleur: TES - Score: 3"));
        QCOMPARE(w->resultModel(0)->totalRows(), 2);
        QVERIFY(w->isSearchIdle());
    }

    void keyboardOnlyWalk()
    {
        QWidget *focus = nullptr;
        auto tabUntil = [&](QWidget *target, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            return QApplication::focusWidget() == target;
        };
        w->activateWindow();
        w->Edit2->setFocus();
        QTest::keyClicks(w->Edit2, "tes");
        QTest::keyClick(w->Edit2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->Edit3);
        QTest::keyClick(w->Edit3, Qt::Key_Up);
        QCOMPARE(w->Edit3->text(), QString("1"));
        QCOMPARE(w->UpDown_jok->position(), 1);
        QVERIFY(tabUntil(w->RadioButton2)); // through the length field: Exact for now
        QVERIFY(!w->RadioButton2->isChecked() && !w->RadioButton3->isChecked());
        QTest::keyClick(w->RadioButton2, Qt::Key_Right);
        QVERIFY(w->RadioButton3->isChecked());
        QCOMPARE(QApplication::focusWidget(), w->RadioButton3);
        QCOMPARE(cell(4, 1), QString("   Tous les mots"));
        QVERIFY(tabUntil(w->Edit2)); // on round the window back to the rack
        QVERIFY(w->RadioButton3->isChecked());
        QTest::keyClick(w->Edit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Button2);
        QCOMPARE(w->PageControl1->count(), 0); // Enter in the rack never searches
        QTest::keyClick(w->Button2, Qt::Key_Return);
        QCOMPARE(tabCaptions(), (QStringList{"4", "3", "2"}));
        QVERIFY(tabUntil(w->ListView));
        focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_Home);
        QTest::keyClick(focus, Qt::Key_Down);
        QCOMPARE(w->currentWord(), w->resultModel(w->PageControl1->currentIndex())->word(1));
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), w->currentWord());
        const int tab = w->PageControl1->currentIndex();
        QTest::keyClick(focus, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w->PageControl1->currentIndex(), (tab + 1) % 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w->PageControl1->currentIndex(), (tab + 2) % 3);
    }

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
        QTest::newRow("composed digit out of range") << "Edit10" << "9" << 0 << none << "9" << "9" << "Edit10";
    }
    void keysThatTypeNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, commit);
        QFETCH(QString, after);
        QFETCH(QString, focusAfter);
        w->RadioButton9->click(); // shows the sequence's position field
        QLineEdit *e = edit(field.toLatin1());
        w->activateWindow();
        e->setFocus();
        e->setText(before);
        e->end(false);
        if (key) {
            QTest::keyClick(e, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        } else {
            QInputMethodEvent composed;
            composed.setCommitString(commit);
            QApplication::sendEvent(e, &composed);
        }
        QCOMPARE(e->text(), after);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    }

    void enterPressesTheFocusedButton()
    {
        w->activateWindow();
        w->Edit2->setText("ABC");
        w->Button3->setFocus();
        QTest::keyClick(w->Button3, Qt::Key_Return);
        QCOMPARE(w->Edit2->text(), QString());
        w->Edit9->setText("KIWI");
        w->Button5->setFocus();
        QTest::keyClick(w->Button5, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w->Edit9->text(), QString());
        w->Edit8->setText("ZE");
        w->Button8->setFocus();
        QTest::keyClick(w->Button8, Qt::Key_Space);
        QCOMPARE(w->Edit8->text(), QString());
        w->Edit9->setText("TEST");
        w->Button1->setFocus();
        QTest::keyClick(w->Button1, Qt::Key_Return);
        QCOMPARE(w->Label6->text(), QString("Le mot TEST est accepté."));
    }

    void arrowsMoveTheCheckThroughARadioGroup()
    {
        w->activateWindow();
        w->RadioButton4->setFocus();
        QTest::keyClick(w->RadioButton4, Qt::Key_Down);
        QVERIFY(w->RadioButton1->isChecked() && !w->RadioButton4->isChecked());
        QCOMPARE(QApplication::focusWidget(), w->RadioButton1);
        QVERIFY(w->Edit5->isVisible()); // the box's handler ran
        QTest::keyClick(w->RadioButton1, Qt::Key_Down);
        QVERIFY(w->RadioButton5->isChecked());
        QTest::keyClick(w->RadioButton5, Qt::Key_Down); // round to the first
        QVERIFY(w->RadioButton4->isChecked());
        QVERIFY(!w->Edit5->isVisible());
        // Tab stops at the checked box of a group only.
        QCOMPARE(w->RadioButton4->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(w->RadioButton1->focusPolicy(), Qt::ClickFocus);
    }

    void emptyNumberDefaultsOnlyWhenLeftForAnotherControl()
    {
        w->RadioButton1->click();
        w->activateWindow();
        w->Edit5->setFocus();
        w->Edit5->clear();
        QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w->Edit5, &deactivated);
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(w->Edit5, &popup);
        QCOMPARE(w->Edit5->text(), QString());
        QTest::keyClick(w->Edit5, Qt::Key_Tab);
        QCOMPARE(w->Edit5->text(), QString("1"));
    }

    void closingDuringARunEndsItFirst()
    {
        writeList("ODS", 8, "ZZZZZZZZ\r\n" + QByteArray("EEEEEEEE\r\n").repeated(1500000) + "ZZZZZZZZ\r\n");
        QTimer::singleShot(0, w, [&] { w->close(); });
        search("ZZZZZZZZ", 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(status2(), QString(" Mots trouvés: 1 - Meilleur: ZZZZZZZZ - Score: 80"));
        QVERIFY(!w->runInProgress());
    }

    void unreadableListReturnsToIdle()
    {
        QFile::remove(fx->filePath("Dicos/ODS/dico3.txt"));
        w->RadioButton3->click();
        search("TES", 1);
        QCOMPARE(fx->messages.size(), 1);
        QVERIFY2(fx->messages[0].contains(fx->filePath("Dicos/ODS/dico3.txt")), qPrintable(fx->messages[0]));
        QVERIFY(w->isSearchIdle());
        QVERIFY(w->GroupBox3->isEnabled());
        QCOMPARE(w->Button2->text(), QString("Lancer la recherche"));
        QCOMPARE(tabCaptions(), QStringList{"4"}); // words found before the failure stay
        writeList("ODS", 3, "TES\r\n");
        search("TES", 1);
        QCOMPARE(tabCaptions(), (QStringList{"4", "3", "2"}));
        QCOMPARE(fx->messages.size(), 1);

        // The word check meets the same failure and keeps its verdict.
        QFile::remove(fx->filePath("Dicos/ODS/dico3.txt"));
        w->Edit9->setText("tes");
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(fx->messages.size(), 2);
        QVERIFY(w->Label6->text().isEmpty());
    }

    void pipeAsListIsReportedUnreadable()
    {
        // Nothing ever writes to the pipe: a search that opened it the
        // ordinary way would wait for ever, stop button or not.
        QFile::remove(fx->filePath("Dicos/ODS/dico3.txt"));
        QVERIFY(::mkfifo(QFile::encodeName(fx->filePath("Dicos/ODS/dico3.txt")).constData(), 0600) == 0);
        w->RadioButton3->click();
        search("TES", 1);
        QCOMPARE(fx->messages.size(), 1);
        QVERIFY2(fx->messages[0].contains("dico3.txt") && fx->messages[0].contains("not a regular file"),
                 qPrintable(fx->messages[0]));
        QVERIFY(w->isSearchIdle());
        QCOMPARE(w->Button2->text(), QString("Lancer la recherche"));
        QFile::remove(fx->filePath("Dicos/ODS/dico3.txt"));
        writeList("ODS", 3, "TES\r\n");
    }

    void noListFolderAtAll()
    {
        // Gone after start-up, which refuses to run without it.
        TForm1 fresh(fx->path());
        QDir(fx->filePath("Dicos")).removeRecursively();
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        fresh.Edit2->setText("ABC");
        QTest::mouseClick(fresh.Button2, Qt::LeftButton);
        QCOMPARE(fx->messages.size(), 1);
        QVERIFY(fx->messages[0].contains("Dicos/ODS/dico3.txt"));
        QVERIFY(fresh.isSearchIdle());
    }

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
        typeInto(w->Edit9, word);
        w->Edit2->setFocus();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(w->Label6->text(), verdict);
        // Green or red (0, 128, 0 or 255, 0, 0, or a shade of it where that
        // would not read on the skin's background).
        const QColor colour = w->Label6->palette().color(QPalette::WindowText);
        QCOMPARE(colour.hslHue(), accepted ? 120 : 0);
        QVERIFY(lettrino::contrastRatio(colour, w->Label6->palette().color(w->Label6->backgroundRole())) >=
                lettrino::kReadableContrast);
        QCOMPARE(w->BitBtn1->isEnabled(), accepted);
        QCOMPARE(w->Edit9->hasFocus(), !accepted);
        if (accepted) {
            QTest::keyClicks(w->Edit9, "s");
            QVERIFY(!w->BitBtn1->isEnabled());
        }
    }

    void wordCheckByEnterAndClear()
    {
        typeInto(w->Edit9, "z");
        QTest::keyClick(w->Edit9, Qt::Key_Return);
        QVERIFY(w->Label6->text().isEmpty()); // one letter: nothing happens
        typeInto(w->Edit9, "est");
        QTest::keyClick(w->Edit9, Qt::Key_Return);
        QCOMPARE(w->Label6->text(), QString("Le mot ZEST est accepté."));
        QTest::mouseClick(w->Button5, Qt::LeftButton);
        QVERIFY(w->Edit9->text().isEmpty() && w->Label6->text().isEmpty());
        QVERIFY(!w->BitBtn1->isEnabled());
        QVERIFY(w->Edit9->hasFocus());
    }

    void copyPutsTheCurrentWordOnTheClipboard()
    {
        QApplication::clipboard()->setText("something");
        w->Copierlemot2->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString()); // no row selected yet
        w->RadioButton3->click();
        search("TES", 1);
        w->PageControl1->setCurrentIndex(1);
        QTableView *three = w->ListView;
        QTest::mouseClick(three->viewport(), Qt::LeftButton, {}, three->visualRect(three->model()->index(1, ResultColumns{}.word())).center());
        QCOMPARE(w->currentWord(), QString("SET"));
        QCOMPARE(lettrino::withoutMnemonic(w->Copierlemot2->text()), QString("Copier le mot"));
        QCOMPARE(w->Copierlemot2->shortcut(), QKeySequence("Ctrl+C"));
        w->Copierlemot2->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("SET"));
        // Each tab keeps its selection; showing a tab again changes no word.
        QTest::mouseClick(w->PageControl1->tabBar(), Qt::LeftButton, {}, w->PageControl1->tabBar()->tabRect(0).center());
        QTest::mouseClick(three->viewport(), Qt::LeftButton, {}, three->visualRect(three->model()->index(0, ResultColumns{}.word())).center());
        QCOMPARE(w->currentWord(), QString("TEST"));
        QTest::mouseClick(w->PageControl1->tabBar(), Qt::LeftButton, {}, w->PageControl1->tabBar()->tabRect(1).center());
        QCOMPARE(w->currentWord(), QString("TEST"));
        QCOMPARE(three->selectionModel()->selectedRows().value(0).row(), 1);
        three->clearSelection();
        QCOMPARE(w->currentWord(), QString("SET")); // deselecting gives the word of that row
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
