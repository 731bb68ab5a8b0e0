// What the keyboard and a screen reader reach in the main window: the Quit
// item and the menu keys, and a name and the right role for every control,
// as Qt's accessibility layer reports them (the AT-SPI test reads the same
// through the desktop's bus).
#include "Lettrino_main.h"
#include "lettrino_version.h"
#include "window_controls.h"
#include "fields.h"
#include "results_rules.h"
#include "install_fixture.h"
#include "message_box.h"
#include "quiet_offscreen.h"
#include "widgets.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
const QByteArray kSettings[] = {
    "Apparence:Standard\r\nLeft:10\r\nTop:20\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n",
    "Apparence:Standard\r\nLeft:10\r\nTop:20\r\nSkin:Clouds\r\nLangue:anglais\r\nDicoref:TWL\r\n",
};

QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}
} // namespace

class KeyboardAccessTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> w;

    void start(const QByteArray &settings)
    {
        QFile f(m_dir->filePath("Lettrino.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(settings);
        f.close();
        w = std::make_unique<TForm1>(m_dir->path());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QApplication::setActiveWindow(w.get());
    }
    void search(const char *rack)
    {
        ui(w).RadioButton3->click();
        ui(w).Edit2->setText(QString::fromLatin1(rack));
        ui(w).UpDown_jok->setPosition(1);
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        installQuietOffscreen();
        setMessageHook([](const QString &, const QString &) {});
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(completeInstallation(m_dir->path()));
        for (const char *set : {"ODS", "SOW", "TWL"})
            QVERIFY(writeWordList(m_dir->path(), QString::fromLatin1(set), 4, "TEST\r\nZEST\r\n"));
    }
    void cleanup()
    {
        w.reset();
        m_dir.reset();
    }

    void quitIsTheLastOptionAndCtrlQCloses()
    {
        start(kSettings[0]);
        const QList<QAction *> options = ui(w).Options2->actions();
        QCOMPARE(options.last(), ui(w).Quitter1);
        QVERIFY(options[options.size() - 2]->isSeparator());
        QCOMPARE(ui(w).Quitter1->shortcut(), QKeySequence("Ctrl+Q"));
        QFile::remove(m_dir->filePath("Lettrino.ini"));
        ui(w).Edit2->setFocus();
        QTest::keyClick(ui(w).Edit2, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!w->isVisible());
        // Closed as the close button closes it: the settings are written.
        QVERIFY(QFile::exists(m_dir->filePath("Lettrino.ini")));
    }

    void f10OpensTheFirstMenu()
    {
        start(kSettings[1]);
        ui(w).Edit2->setFocus();
        QMenu *opened = nullptr;
        QTimer::singleShot(0, w.get(), [&] {
            opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (opened)
                opened->close();
        });
        QTest::keyClick(ui(w).Edit2, Qt::Key_F10);
        QTRY_COMPARE(opened, ui(w).Options2);
    }

    // In the Compacte layout Ctrl+Tab from the Séquence page brings the focus
    // to "Nombre de lettres" on the Longueur page; the key's release lands
    // there. It typed nothing: the length mode stays as the summary says.
    void ctrlTabOntoTheLengthPageChangesNoMode()
    {
        start("Apparence:Compacte\r\nLeft:10\r\nTop:20\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n");
        ui(w).PageControl3->setCurrentIndex(2);
        ui(w).Edit8->setFocus(Qt::TabFocusReason);
        QTest::keyPress(ui(w).Edit8, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(ui(w).PageControl3->currentIndex(), 3);
        QWidget *landed = QApplication::focusWidget();
        QVERIFY(landed);
        QTest::keyRelease(landed, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(landed, Qt::Key_Control);
        QVERIFY(ui(w).RadioButton2->isChecked());
        QCOMPARE(w->readQuery().lengthMode, lettrino::LengthMode::Longest);
        // Typed, a number still chooses the exact length.
        ui(w).Edit1->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(ui(w).Edit1, Qt::Key_End);
        QTest::keyClick(ui(w).Edit1, Qt::Key_Backspace);
        QTest::keyClick(ui(w).Edit1, Qt::Key_7);
        QCOMPARE(w->readQuery().lengthMode, lettrino::LengthMode::Exact);
    }

    // In the Compacte layout Ctrl+Tab goes on from the results' tabs to the
    // definitions page, then round to the first page, and on again to the
    // results; Ctrl+Shift+Tab the same way back. Where it stands: strip
    // page / results page / results tab.
    void ctrlTabGoesRoundEveryCompactePage()
    {
        QVERIFY(writeWordList(m_dir->path(), QStringLiteral("ODS"), 3, "SET\r\nTES\r\n"));
        start("Apparence:Compacte\r\nLeft:10\r\nTop:20\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n");
        search("TES");
        QTRY_VERIFY(w->isSearchIdle() && !w->runInProgress());
        QCOMPARE(ui(w).PageControl1->count(), 2);
        ui(w).PageControl3->setCurrentIndex(5);
        ui(w).PageControl2->setCurrentIndex(0);
        ui(w).PageControl1->setCurrentIndex(0);
        ui(w).ListView->setFocus(Qt::TabFocusReason);
        const auto where = [&] {
            return QStringLiteral("%1/%2/%3")
                .arg(ui(w).PageControl3->currentIndex())
                .arg(ui(w).PageControl2->currentIndex())
                .arg(ui(w).PageControl1->currentIndex());
        };
        const auto press = [&](Qt::KeyboardModifiers modifiers, int times) {
            QStringList seen;
            for (int i = 0; i < times; ++i) {
                QWidget *focus = QApplication::focusWidget();
                if (!focus)
                    return seen << QStringLiteral("no focus");
                QTest::keyClick(focus, Qt::Key_Tab, modifiers);
                seen << where();
            }
            return seen;
        };
        QCOMPARE(press(Qt::ControlModifier, 8),
                 QStringList({"5/0/1", "5/1/1", "0/1/1", "1/1/1", "2/1/1", "3/1/1", "4/1/1", "5/0/0"}));
        QCOMPARE(press(Qt::ControlModifier | Qt::ShiftModifier, 8),
                 QStringList({"4/0/0", "3/0/0", "2/0/0", "1/0/0", "0/0/0", "5/1/1", "5/0/1", "5/0/0"}));
        // From the search button, outside the pages, as after a search.
        ui(w).Button2->setFocus(Qt::TabFocusReason);
        QCOMPARE(press(Qt::ControlModifier, 2), QStringList({"0/0/0", "1/0/0"}));
        QVERIFY(ui(w).PageControl3->isAncestorOf(QApplication::focusWidget()));
    }

    // Ctrl+1 puts the results in the lists' order, Ctrl+2 by score, highest
    // first, and a second Ctrl+2 lowest first, as clicks on the headers do;
    // from whatever control has the focus, with or without the hooks.
    void ctrlDigitsSortTheResults_data()
    {
        QTest::addColumn<bool>("hooks");
        QTest::newRow("words and scores") << false;
        QTest::newRow("hooks shown") << true;
    }
    void ctrlDigitsSortTheResults()
    {
        QFETCH(bool, hooks);
        QVERIFY(writeWordList(m_dir->path(), QStringLiteral("ODS"), 4, "SETT\r\nTEST\r\nZEST\r\n"));
        start(kSettings[0]);
        if (hooks)
            ui(w).Afficherlesrallonges1->trigger();
        search("TES");
        QTRY_VERIFY(w->isSearchIdle() && !w->runInProgress());
        const ResultColumns columns{hooks};
        QHeaderView *header = ui(w).ListView->horizontalHeader();
        const auto shown = [&] {
            const ResultModel *model = w->resultModel(ui(w).PageControl1->currentIndex());
            QStringList words;
            for (int row = 0; row < model->rowCount(); ++row)
                words << model->word(row);
            return words.join(u' ') + QStringLiteral(" / %1%2")
                                          .arg(header->sortIndicatorSection())
                                          .arg(header->sortIndicatorOrder() == Qt::AscendingOrder ? '+' : '-');
        };
        const QString word = QString::number(columns.word());
        const QString score = QString::number(columns.score());
        QCOMPARE(shown(), "SETT TEST ZEST / " + word + '+');
        struct Step {
            QWidget *focus;
            Qt::Key key;
            QString expected;
        };
        const Step steps[] = {
            {ui(w).Edit2, Qt::Key_2, "ZEST SETT TEST / " + score + '-'},
            {ui(w).ListView, Qt::Key_2, "SETT TEST ZEST / " + score + '+'},
            {ui(w).Combo_skin, Qt::Key_2, "ZEST SETT TEST / " + score + '-'},
            {ui(w).Edit1, Qt::Key_1, "SETT TEST ZEST / " + word + '+'},
            {ui(w).ListView, Qt::Key_1, "SETT TEST ZEST / " + word + '+'},
        };
        for (const Step &step : steps) {
            step.focus->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(step.focus, step.key, Qt::ControlModifier);
            QCOMPARE(shown(), step.expected);
        }
        // The keys typed nothing where they were pressed.
        QCOMPARE(ui(w).Edit2->text(), QString("TES"));
        QCOMPARE(ui(w).Combo_skin->currentText(), QString("Clouds"));
    }

    // Ctrl+Page Down and Ctrl+Page Up go through the results' tabs from
    // anywhere in the window: the skin chooser keeps its skin, the
    // definition page and (in Compacte) a criteria page give way to the
    // results.
    void resultTabKeysFromAnywhere_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<QString>("focus");
        QTest::newRow("skin chooser") << QByteArray("Standard") << "Combo_skin";
        QTest::newRow("rack") << QByteArray("Standard") << "Edit2";
        QTest::newRow("definition page") << QByteArray("Standard") << "memo_def";
        QTest::newRow("Compacte, rack page") << QByteArray("Compacte") << "Edit2";
        QTest::newRow("Compacte, skin chooser") << QByteArray("Compacte") << "Combo_skin";
        QTest::newRow("Compacte, word check page") << QByteArray("Compacte") << "Edit9";
    }
    void resultTabKeysFromAnywhere()
    {
        QFETCH(QByteArray, layout);
        QFETCH(QString, focus);
        QVERIFY(writeWordList(m_dir->path(), QStringLiteral("ODS"), 3, "SET\r\nTES\r\n"));
        start("Apparence:" + layout + "\r\nLeft:10\r\nTop:20\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n");
        search("TES");
        QTRY_VERIFY(w->isSearchIdle() && !w->runInProgress());
        QCOMPARE(ui(w).PageControl1->count(), 2);
        ui(w).PageControl1->setCurrentIndex(0);
        const bool compact = layout == "Compacte";
        if (focus == "memo_def")
            ui(w).PageControl2->setCurrentIndex(1);
        if (compact)
            ui(w).PageControl3->setCurrentIndex(focus == "Edit9" ? 4 : 0);
        QWidget *control = w->findChild<QWidget *>(focus);
        QVERIFY(control && control->isVisible());
        control->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);

        QTest::keyClick(control, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(ui(w).PageControl1->currentIndex(), 1);
        QCOMPARE(ui(w).PageControl2->currentIndex(), 0);
        if (compact)
            QCOMPARE(ui(w).PageControl3->currentIndex(), 5);
        QVERIFY(ui(w).ListView->isVisible());
        QCOMPARE(ui(w).Combo_skin->currentText(), QString("Clouds"));
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now && now->isVisible());
        QTest::keyClick(now, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(ui(w).PageControl1->currentIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(ui(w).PageControl1->currentIndex(), 1);
        QCOMPARE(ui(w).Combo_skin->currentText(), QString("Clouds"));
    }

    // Every control the Tab key or a click can focus has a name, without
    // the blanks the captions carry; radio boxes say they are radio
    // buttons; the arrows beside the number fields say what they change.
    void everyControlNamedWithItsRole_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("francais") << 0;
        QTest::newRow("anglais") << 1;
    }
    void everyControlNamedWithItsRole()
    {
        QFETCH(int, language);
        start(kSettings[language]);
        search("TES");
        QStringList unnamed;
        for (QWidget *widget : w->findChildren<QWidget *>()) {
            if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(w.get()))
                continue;
            const QString name = accessibleName(widget);
            if (name.isEmpty() || name != name.trimmed())
                unnamed << widget->objectName() + QLatin1Char('(') + QLatin1String(widget->metaObject()->className()) +
                               QLatin1String(")=\"") + name + QLatin1Char('"');
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
        QCOMPARE(accessibleName(w.get()), QString("Lettrino ") + QLatin1String(kLettrinoVersion));
        for (RadioBox *box : w->findChildren<RadioBox *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->state().checked, box->isChecked());
        }
        const QStringList arrows = [this] {
            QStringList names;
            for (QToolButton *b : ui(w).UpDown_jok->findChildren<QToolButton *>())
                names << accessibleName(b);
            return names;
        }();
        QCOMPARE(arrows, language == 0 ? QStringList({"Augmenter les jokers", "Diminuer les jokers"})
                                       : QStringList({"Increase blanks", "Decrease blanks"}));
        // The number fields say their number, the jokers' field included.
        for (QLineEdit *field : std::initializer_list<QLineEdit *>{ui(w).Edit3, ui(w).Edit1})
            QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Value), field->text());
        QCOMPARE(accessibleName(ui(w).ListView), language == 0 ? QString("Résultats de la recherche")
                                                            : QString("Search results"));
    }

    // Every name a screen reader can meet in the window, shown or not, is
    // without blanks around it: the status panels' texts too, which begin
    // with one for the eye.
    void everyAccessibleNameTrimmed_data() { everyControlNamedWithItsRole_data(); }
    void everyAccessibleNameTrimmed()
    {
        QFETCH(int, language);
        start(kSettings[language]);
        ui(w).Afficherlesrallonges1->trigger();
        search("TES");
        QTRY_VERIFY(w->isSearchIdle() && !w->runInProgress());
        QVERIFY(ui(w).StatusBar1->text().startsWith(u' '));
        QStringList blanks;
        int visited = 0;
        const std::function<void(QAccessibleInterface *, const QString &)> visit = [&](QAccessibleInterface *iface,
                                                                                       const QString &path) {
            if (!iface || ++visited > 5000)
                return;
            const QString name = iface->text(QAccessible::Name);
            const QString here = path + u'/' + (iface->object() ? iface->object()->objectName() : QString()) + u'[' +
                                 name + u']';
            if (name != name.trimmed())
                blanks << here;
            for (int i = 0; i < std::min(iface->childCount(), 200); ++i)
                visit(iface->child(i), here);
        };
        visit(QAccessible::queryAccessibleInterface(w.get()), QString());
        QVERIFY2(blanks.isEmpty(), qPrintable(blanks.join(QLatin1String("\n"))));
        QCOMPARE(accessibleName(ui(w).StatusBar1), ui(w).StatusBar1->text().trimmed());
        QCOMPARE(accessibleName(ui(w).StatusBar2), ui(w).StatusBar2->text().trimmed());
        QCOMPARE(QAccessible::queryAccessibleInterface(ui(w).StatusBar1)->role(), QAccessible::StatusBar);
        // The word check's verdict is read as it shows, and nothing before.
        QCOMPARE(accessibleName(ui(w).Label6), QString());
        ui(w).Edit9->setText(QStringLiteral("TEST"));
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        QVERIFY(!ui(w).Label6->text().isEmpty());
        QCOMPARE(accessibleName(ui(w).Label6), ui(w).Label6->text().trimmed());
    }

    // The number fields are spin boxes with a value in their arrows' range,
    // which a screen reader can also set; the arrows sit in a frame named
    // after the field, not after the group around it.
    void numberFieldsAreSpinBoxes_data() { everyControlNamedWithItsRole_data(); }
    void numberFieldsAreSpinBoxes()
    {
        QFETCH(int, language);
        start(kSettings[language]);
        const std::pair<QLineEdit *, UpDown *> fields[] = {
            {ui(w).Edit3, ui(w).UpDown_jok}, {ui(w).Edit5, ui(w).UpDown_let1},  {ui(w).Edit7, ui(w).UpDown_let2},
            {ui(w).Edit10, ui(w).UpDown_seq}, {ui(w).Edit1, ui(w).UpDown_long},
        };
        for (const auto &[field, arrows] : fields) {
            const QByteArray where = field->objectName().toLatin1();
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(iface && iface->role() == QAccessible::SpinBox, where.constData());
            QAccessibleValueInterface *value = iface->valueInterface();
            QVERIFY2(value, where.constData());
            QCOMPARE(value->currentValue().toInt(), field->text().toInt());
            QCOMPARE(value->minimumValue().toInt(), arrows->minimum());
            QCOMPARE(value->maximumValue().toInt(), arrows->maximum());
            QCOMPARE(iface->text(QAccessible::Value), field->text());
            QVERIFY2(iface->textInterface(), where.constData());
            QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()), field->text());
            const QString name = iface->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty() && name == name.trimmed(), where.constData());
            // The arrows' frame goes by the field's name.
            QCOMPARE(accessibleName(arrows), name);
            for (QToolButton *b : arrows->findChildren<QToolButton *>())
                QCOMPARE(QAccessible::queryAccessibleInterface(b)->parent()->text(QAccessible::Name), name);
        }
        // Set by a screen reader, the value moves the arrows and the field.
        QAccessible::queryAccessibleInterface(ui(w).Edit3)->valueInterface()->setCurrentValue(2);
        QCOMPARE(ui(w).UpDown_jok->position(), 2);
        QCOMPARE(ui(w).Edit3->text(), QString("2"));
        QAccessible::queryAccessibleInterface(ui(w).Edit1)->valueInterface()->setCurrentValue(7);
        QCOMPARE(ui(w).Edit1->text(), QString("7"));
        QCOMPARE(QAccessible::queryAccessibleInterface(ui(w).Edit1)->valueInterface()->currentValue().toInt(), 7);
    }

    // The skin chooser goes by its label; the skin chosen is its value.
    void skinChooserNamedByItsLabel_data() { everyControlNamedWithItsRole_data(); }
    void skinChooserNamedByItsLabel()
    {
        QFETCH(int, language);
        start(kSettings[language]);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(ui(w).Combo_skin);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        QCOMPARE(iface->text(QAccessible::Name), language == 0 ? QString("Thème") : QString("Skin"));
        QCOMPARE(iface->text(QAccessible::Value), QString("Clouds"));
        QCOMPARE(iface->childCount(), 1); // the list that drops down
        QVERIFY(iface->actionInterface() && iface->actionInterface()->actionNames().contains(
                                                QAccessibleActionInterface::showMenuAction()));
    }

    // With the hooks shown, the keys move the current cell from word to
    // word, never onto a hook cell (often empty), so a screen reader reads
    // the word.
    void currentCellIsTheWordWithHooks()
    {
        QVERIFY(writeWordList(m_dir->path(), QStringLiteral("ODS"), 4, "SETT\r\nTEST\r\nZEST\r\n"));
        start(kSettings[0]);
        ui(w).Afficherlesrallonges1->trigger();
        search("TES");
        QTRY_VERIFY(w->isSearchIdle() && !w->runInProgress());
        const ResultModel *model = w->resultModel(ui(w).PageControl1->currentIndex());
        QVERIFY(model && model->columns().hooks);
        const int word = model->columns().word();
        ui(w).ListView->setFocus(Qt::TabFocusReason);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(ui(w).ListView);
        QVERIFY(list && list->tableInterface());
        const auto focusedCell = [&] {
            QAccessibleInterface *cell = list->focusChild();
            return cell ? cell->text(QAccessible::Name) : QStringLiteral("no cell");
        };
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Home, Qt::Key_End}) {
            QTest::keyClick(ui(w).ListView, key);
            const QModelIndex current = ui(w).ListView->currentIndex();
            QVERIFY(current.isValid());
            QCOMPARE(current.column(), word);
            QCOMPARE(focusedCell(), model->word(current.row()));
        }
        // A click on a hook cell chooses its word all the same.
        const QRect hook = ui(w).ListView->visualRect(model->index(1, model->columns().front()));
        QTest::mouseClick(ui(w).ListView->viewport(), Qt::LeftButton, {}, hook.center());
        QCOMPARE(ui(w).ListView->currentIndex().column(), word);
        QCOMPARE(w->currentWord(), model->word(1));
    }

    // A screen reader reads a result row from its first cell: the word,
    // then its score, with no empty cell before them.
    void resultRowsReadWordFirst()
    {
        start(kSettings[0]);
        search("TES");
        ui(w).PageControl1->setCurrentIndex(0);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(ui(w).ListView);
        QVERIFY(list && list->tableInterface());
        QAccessibleTableInterface *table = list->tableInterface();
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QString("TEST"));
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QString("4"));
        ui(w).ListView->selectRow(1);
        QStringList selected;
        for (QAccessibleInterface *cell : table->selectedCells())
            selected << cell->text(QAccessible::Name);
        QCOMPARE(selected, QStringList({"ZEST", "13"}));
        QCOMPARE(w->currentWord(), QString("ZEST"));
    }
};

QTEST_MAIN(KeyboardAccessTest)
#include "keyboard_access_test.moc"
