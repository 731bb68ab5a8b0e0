// The result lists sorted by a click on their header, copied whole and saved
// to a file, driven offscreen through the real window.
#include "Lettrino_main.h"
#include "mnemonics.h"
#include "fields.h"
#include "file_dialog.h"
#include "message_box.h"
#include "quiet_offscreen.h"
#include "results_rules.h"
#include "ui_texts.h"
#include "widgets.h"
#include "window_fixture.h"

#include "full_disk.h"
#include "tool_runner.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QScopeGuard>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

using lettrino::ResultOrder;

namespace {
// The columns of a list without and with the hooks.
constexpr ResultColumns kPlain{false};
constexpr ResultColumns kHooks{true};

const QByteArray kFrenchOds =
    "Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n";

// The all-words search for TES and one joker over the fixture, one tab per
// length, in each order.
const QByteArray kCsvListOrder = "length,word,score\n4,TEST,4\n4,ZEST,13\n3,TES,3\n3,SET,3\n3,TAS,3\n2,AS,2\n2,TE,2\n";
const QByteArray kCsvHighestFirst =
    "length,word,score\n4,ZEST,13\n4,TEST,4\n3,SET,3\n3,TAS,3\n3,TES,3\n2,AS,2\n2,TE,2\n";
const QByteArray kTextLowestFirst = "TEST 4\nZEST 13\nSET 3\nTAS 3\nTES 3\nAS 2\nTE 2\n";
} // namespace

class ResultsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> fx;
    TForm1 *w = nullptr;
    QStringList dialogs;    // title|suggested file name|filters, for each dialog asked
    QString nextSavePath;   // what the file dialog answers

    QAction *action(const char *name) const
    {
        auto *a = w->findChild<QAction *>(QString::fromLatin1(name));
        if (!a)
            qFatal("no action named %s", name);
        return a;
    }
    QHeaderView *header() const { return ui(w).ListView->horizontalHeader(); }
    void clickHeader(int column)
    {
        const QPoint at(header()->sectionViewportPosition(column) + header()->sectionSize(column) / 2,
                        header()->height() / 2);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList shownWords(int tab) const
    {
        QStringList words;
        const ResultModel *model = w->resultModel(tab);
        for (int row = 0; row < model->rowCount(); ++row)
            words << model->data(model->index(row, model->columns().word()), Qt::DisplayRole).toString();
        return words;
    }
    void writeList(const QString &set, int n, const QByteArray &bytes)
    {
        QVERIFY(writeWordList(fx->path(), set, n, bytes));
    }
    void writeFixture()
    {
        // The same words in every set: their scores are the same in both
        // languages.
        for (const char *set : {"ODS", "SOW", "TWL"}) {
            for (int n = 5; n <= 15; ++n)
                writeList(set, n, "");
            writeList(set, 2, "AS\r\nTE\r\n");
            writeList(set, 3, "TES\r\nSET\r\nTAS\r\n"); // not alphabetical: ties show the difference
            writeList(set, 4, "TEST\r\nZEST\r\n");
        }
    }
    void searchAll(const QString &rack, int jokers)
    {
        ui(w).RadioButton3->click();
        ui(w).Edit2->setText(rack);
        ui(w).UpDown_jok->setPosition(jokers);
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
    }
    void save(const QString &path)
    {
        nextSavePath = path;
        action("Enregistrerlesresultats1")->trigger();
    }

    // Lists with hooks at every length, not in word order; the search for
    // TESA and a joker finds words of 5 down to 2 letters.
    const std::map<int, QStringList> kHookLists = {
        {2, {"TE", "AS", "ES", "TA"}},
        {3, {"TES", "SET", "TAS", "EST", "ATE", "TEA", "ETA"}},
        {4, {"TEST", "ZEST", "TEAS", "SEAT", "EATS", "ETAS", "SATE", "TATE"}},
        {5, {"TESTS", "ZESTE", "SEATS", "TEATS", "ETATS"}},
        {6, {"ZESTES", "STEATS"}},
    };
    void writeHookLists()
    {
        for (const auto &[n, words] : kHookLists)
            writeList("ODS", n, (words.join("\r\n") + "\r\n").toLatin1());
    }
    // "front/word/back" as the brute force over kHookLists has it.
    QString expectedHooks(const QString &word) const
    {
        const auto longer = kHookLists.find(int(word.size()) + 1);
        QString front, back;
        for (char c = 'A'; c <= 'Z'; ++c) {
            if (longer == kHookLists.end())
                break;
            if (longer->second.contains(QLatin1Char(c) + word))
                front += QLatin1Char(c);
            if (longer->second.contains(word + QLatin1Char(c)))
                back += QLatin1Char(c);
        }
        return front + "/" + word + "/" + back;
    }
    // "front/word/back" of each row, as the list shown reads its cells.
    QStringList hookCellsShown() const
    {
        const QAbstractItemModel *m = ui(w).ListView->model();
        QStringList out;
        for (int row = 0; m && row < m->rowCount(); ++row)
            out << m->index(row, kHooks.front()).data().toString() + "/" + m->index(row, kHooks.word()).data().toString() +
                       "/" + m->index(row, kHooks.back()).data().toString();
        return out;
    }
    // Shows each tab in turn with a click on it, and checks the hooks its
    // list paints against the brute force; a tab not shown yet has not
    // had them found.
    void checkHooksOfEveryTabAsShown()
    {
        QTabBar *bar = ui(w).PageControl1->tabBar();
        for (int tab = 0; tab < ui(w).PageControl1->count(); ++tab) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            QCOMPARE(ui(w).PageControl1->currentIndex(), tab);
            QCOMPARE(ui(w).ListView->model(), w->resultModel(tab));
            for (int later = tab + 1; later < ui(w).PageControl1->count(); ++later)
                QVERIFY2(w->resultModel(later)->rowsWithoutHooks() > 0, "found before the tab is shown");
            ui(w).ListView->viewport()->repaint();
            QCOMPARE(w->resultModel(tab)->rowsWithoutHooks(), 0);
            const QStringList shown = hookCellsShown();
            QVERIFY(!shown.isEmpty());
            for (const QString &row : shown)
                QCOMPARE(row, expectedHooks(row.section('/', 1, 1)));
        }
    }

private slots:
    void initTestCase()
    {
        installQuietOffscreen();
        setSaveFileNameHook([this](const QString &title, const QString &suggested, const QString &filters) {
            dialogs << title + "|" + QFileInfo(suggested).fileName() + "|" + filters;
            return nextSavePath;
        });
    }
    void init()
    {
        fx = std::make_unique<WindowFixture>();
        writeFixture();
        dialogs.clear();
        w = fx->open(kFrenchOds);
        QVERIFY(w);
    }
    void cleanup() { fx.reset(); }

    void headerClicksChooseTheOrder_data()
    {
        QTest::addColumn<QList<int>>("clicks"); // columns clicked, in turn
        QTest::addColumn<QStringList>("threes"); // the tab of three-letter words
        QTest::addColumn<QStringList>("fours");
        QTest::addColumn<int>("indicatorColumn");
        QTest::addColumn<int>("indicatorOrder");
        QTest::newRow("no click: list order") << QList<int>{} << QStringList{"TES", "SET", "TAS"}
                                              << QStringList{"TEST", "ZEST"} << kPlain.word()
                                              << int(Qt::AscendingOrder);
        const int score = kPlain.score();
        QTest::newRow("score: highest first, ties alphabetical")
            << QList<int>{score} << QStringList{"SET", "TAS", "TES"} << QStringList{"ZEST", "TEST"} << score
            << int(Qt::DescendingOrder);
        QTest::newRow("score twice: lowest first, ties alphabetical")
            << QList<int>{score, score} << QStringList{"SET", "TAS", "TES"} << QStringList{"TEST", "ZEST"} << score
            << int(Qt::AscendingOrder);
        QTest::newRow("score thrice: highest first again")
            << QList<int>{score, score, score} << QStringList{"SET", "TAS", "TES"} << QStringList{"ZEST", "TEST"}
            << score << int(Qt::DescendingOrder);
        QTest::newRow("word: back to list order")
            << QList<int>{score, score, kPlain.word()} << QStringList{"TES", "SET", "TAS"}
            << QStringList{"TEST", "ZEST"} << kPlain.word() << int(Qt::AscendingOrder);
    }
    void headerClicksChooseTheOrder()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, threes);
        QFETCH(QStringList, fours);
        QFETCH(int, indicatorColumn);
        QFETCH(int, indicatorOrder);
        searchAll("TES", 1);
        QCOMPARE(ui(w).PageControl1->currentIndex(), 0);
        for (int column : clicks)
            clickHeader(column); // on the tab of four-letter words
        QCOMPARE(shownWords(0), fours);
        QCOMPARE(shownWords(1), threes); // every tab, not only the one clicked
        QCOMPARE(shownWords(2), (QStringList{"AS", "TE"}));
        QVERIFY(header()->isSortIndicatorShown());
        QCOMPARE(header()->sortIndicatorSection(), indicatorColumn);
        QCOMPARE(int(header()->sortIndicatorOrder()), indicatorOrder);
        // The scores follow their words.
        const ResultModel *three = w->resultModel(1);
        for (int row = 0; row < three->rowCount(); ++row)
            QCOMPARE(three->data(three->index(row, kPlain.score()), Qt::DisplayRole).toString(), QString("3"));
        QCOMPARE(w->resultModel(0)
                     ->data(w->resultModel(0)->index(fours.indexOf("ZEST"), kPlain.score()), Qt::DisplayRole)
                     .toString(),
                 QString("13"));

        // The next search keeps the order, and so does the header.
        searchAll("TES", 1);
        QCOMPARE(shownWords(0), fours);
        QCOMPARE(shownWords(1), threes);
        ui(w).PageControl1->setCurrentIndex(1);
        QCOMPARE(header()->sortIndicatorSection(), indicatorColumn);
        QCOMPARE(int(header()->sortIndicatorOrder()), indicatorOrder);
    }

    void selectionAndCurrentWordFollowTheirRow()
    {
        searchAll("TES", 1);
        ui(w).PageControl1->setCurrentIndex(1);
        QTableView *list = ui(w).ListView;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, kPlain.word())).center());
        QCOMPARE(w->currentWord(), QString("TES"));
        clickHeader(kPlain.score());
        QCOMPARE(list->selectionModel()->selectedRows(kPlain.word()).value(0).data().toString(), QString("TES"));
        QCOMPARE(w->currentWord(), QString("TES"));
        // A tab that is not shown keeps its selected word through a change of order.
        ui(w).PageControl1->setCurrentIndex(0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, kPlain.word())).center());
        QCOMPARE(w->currentWord(), QString("TEST"));
        ui(w).PageControl1->setCurrentIndex(1);
        clickHeader(kPlain.word());
        ui(w).PageControl1->setCurrentIndex(0);
        QCOMPARE(list->selectionModel()->selectedRows(kPlain.word()).value(0).data().toString(), QString("TEST"));
        QCOMPARE(w->currentWord(), QString("TEST"));
    }

    void theListCoversThePageShown()
    {
        QVERIFY(!ui(w).ListView->isVisible()); // no tab yet
        searchAll("TES", 1);
        QWidget *area = ui(w).PageControl1->fixedTabBar()->parentWidget()->findChild<QWidget *>(
            QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly);
        QVERIFY(area);
        const auto check = [&] {
            QWidget *page = ui(w).PageControl1->currentWidget();
            QVERIFY(ui(w).ListView->isVisible());
            QCOMPARE(ui(w).ListView->parentWidget(), area);
            QCOMPARE(ui(w).ListView->geometry(), page->geometry());
            // Nothing lies over the list: a click in it reaches it.
            QWidget *hit = area->childAt(page->geometry().center());
            QVERIFY(hit == ui(w).ListView || ui(w).ListView->isAncestorOf(hit));
            QCOMPARE(ui(w).ListView->model(), w->resultModel(ui(w).PageControl1->currentIndex()));
        };
        for (const int tab : {0, 2, 1}) {
            ui(w).PageControl1->setCurrentIndex(tab);
            check();
        }
        ui(w).PageControl1->resize(ui(w).PageControl1->width() + 30, ui(w).PageControl1->height() + 40);
        check();
        // A search with no word leaves no list shown.
        searchAll("QQ", 0);
        QCOMPARE(ui(w).PageControl1->count(), 0);
        QVERIFY(!ui(w).ListView->isVisible());
    }

    void rowsOfARunningSearchLandInTheirPlace()
    {
        // Three batches of eight-letter words (rack AEIRST and two jokers),
        // far apart in the list, so that the click falls while the run is
        // reading and later batches arrive after it. The list is in word
        // order up to KK, which comes after ZZ. Scores are French. The list
        // stays under the 16 MB a list may hold.
        const QByteArray filler = QByteArray("EEEEEEEE\r\n").repeated(750000);
        writeList("ODS", 8,
                  "AEIRSTAA\r\nAEIRSTEE\r\nAEIRSTZZ\r\n" + filler + "AEIRSTKK\r\nAEIRSTBB\r\n" + filler +
                      "AEIRSTDD\r\nAEIRSTQQ\r\n");
        int rowsAtClick = -1;
        QStringList shownAtClick;
        bool saveOfferedDuringRun = true;
        QTimer::singleShot(0, w, [&] {
            rowsAtClick = w->resultModel(0) ? w->resultModel(0)->rowCount() : -1;
            clickHeader(kPlain.score());
            shownAtClick = shownWords(0);
            saveOfferedDuringRun = action("Enregistrerlesresultats1")->isEnabled();
        });
        ui(w).RadioButton2->click();
        ui(w).Edit2->setText("AEIRST");
        ui(w).UpDown_jok->setPosition(2);
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QVERIFY2(rowsAtClick >= 3 && rowsAtClick < 7, qPrintable(QString::number(rowsAtClick)));
        QVERIFY(!saveOfferedDuringRun);
        // KK arrives after ZZ with the same score and goes before it.
        const QStringList final = {"AEIRSTKK", "AEIRSTZZ", "AEIRSTQQ", "AEIRSTBB", "AEIRSTDD", "AEIRSTAA", "AEIRSTEE"};
        QCOMPARE(shownWords(0), final);
        // What the click sorted was already in that order.
        QStringList expectedAtClick = final;
        expectedAtClick.removeIf([&](const QString &word) { return !shownAtClick.contains(word); });
        QCOMPARE(shownAtClick.size(), rowsAtClick);
        QCOMPARE(shownAtClick, expectedAtClick);
        QVERIFY(action("Enregistrerlesresultats1")->isEnabled());
    }

    // Whenever the window shows itself during a run, it shows the newest
    // tab at the running width, with the list over it; the run ends on its
    // tabs and their captions.
    void aRunningSearchShowsItsNewestTabWhenItShowsItself()
    {
        // Lengths are read from the longest down: the pumps fall while the
        // four- and the three-letter lists are read, after their words. The
        // lists stay under the 16 MB a list may hold.
        writeList("ODS", 4, "TEST\r\nZEST\r\n" + QByteArray("EEEE\r\n").repeated(2500000));
        writeList("ODS", 3, "TES\r\nSET\r\nTAS\r\n" + QByteArray("EEE\r\n").repeated(3000000));
        struct Seen {
            int tabs, current, width, expectedWidth;
            bool listOverCurrent, tabsShown;
        };
        std::vector<Seen> seen;
        QTimer probe;
        connect(&probe, &QTimer::timeout, w, [&] {
            if (!w->runInProgress())
                return;
            const int tabs = ui(w).PageControl1->count();
            const int current = ui(w).PageControl1->currentIndex();
            seen.push_back({tabs, current, ui(w).PageControl1->fixedTabBar()->tabWidth(),
                            tabWidthAfterWord(ui(w).PageControl1->width(), tabs),
                            ui(w).ListView->isVisible() && ui(w).ListView->model() == w->resultModel(current),
                            ui(w).PageControl1->isVisible()});
        });
        probe.start(0);
        searchAll("TES", 1);
        probe.stop();
        std::set<int> tabCounts;
        for (const Seen &s : seen) {
            QVERIFY(s.tabsShown);
            if (s.tabs == 0)
                continue; // nothing found yet
            tabCounts.insert(s.tabs);
            QCOMPARE(s.current, s.tabs - 1);
            QCOMPARE(s.width, s.expectedWidth);
            QVERIFY(s.listOverCurrent);
        }
        QVERIFY2(tabCounts.count(1) && tabCounts.count(2), "the run did not show itself on the way");
        QStringList captions;
        for (int i = 0; i < ui(w).PageControl1->count(); ++i)
            captions << ui(w).PageControl1->tabText(i);
        QCOMPARE(captions, (QStringList{"4", "3", "2"}));
        QCOMPARE(ui(w).ListView->model(), w->resultModel(ui(w).PageControl1->currentIndex()));
        QCOMPARE(shownWords(0), (QStringList{"TEST", "ZEST"}));
        QCOMPARE(shownWords(2), (QStringList{"AS", "TE"}));
    }

    void theTabsShowAgainHoweverTheRunEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("longest length found") << "done" << QStringList{"4"};
        QTest::newRow("shortest length read") << "bound" << QStringList{"4", "3", "2"};
        QTest::newRow("stopped") << "stopped" << QStringList{"4", "3"};
        QTest::newRow("unreadable list") << "error" << QStringList{"4"};
    }
    void theTabsShowAgainHoweverTheRunEnds()
    {
        QFETCH(QString, end);
        QFETCH(QStringList, captions);
        searchAll("TES", 1); // a list to clear
        const QRect place = ui(w).PageControl1->geometry();
        if (end == "done") {
            ui(w).RadioButton2->click();
        } else {
            ui(w).RadioButton3->click();
        }
        if (end == "stopped") {
            writeList("ODS", 3, "TES\r\n" + QByteArray("EEE\r\n").repeated(3000000));
            QTimer::singleShot(0, w, [&] { QTest::mouseClick(ui(w).Button2, Qt::LeftButton); });
        }
        if (end == "error")
            QVERIFY(QFile::remove(fx->filePath("Dicos/ODS/dico3.txt")));
        ui(w).Edit2->setText("TES");
        ui(w).UpDown_jok->setPosition(1);
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QVERIFY(w->isSearchIdle());
        QCOMPARE(fx->messages.size(), end == "error" ? 1 : 0);
        QStringList shown;
        for (int i = 0; i < ui(w).PageControl1->count(); ++i)
            shown << ui(w).PageControl1->tabText(i);
        QCOMPARE(shown, captions);
        QVERIFY(ui(w).PageControl1->isVisible());
        QCOMPARE(ui(w).PageControl1->geometry(), place);
        const int current = ui(w).PageControl1->currentIndex();
        QVERIFY(ui(w).PageControl1->tabBar()->tabRect(current).isValid());
        QVERIFY(ui(w).ListView->isVisible());
        QCOMPARE(ui(w).ListView->geometry(), ui(w).PageControl1->currentWidget()->geometry());
        QCOMPARE(ui(w).ListView->model(), w->resultModel(current));
    }

    void aSecondSearchAfterLookingAtAnotherTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("rack");
        QTest::addColumn<int>("jokers");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("firstWord"); // of the tab shown after the search
        const QStringList all{"4", "3", "2"};
        QTest::newRow("first tab, same lengths") << 0 << "TES" << 1 << all << "TEST";
        QTest::newRow("middle tab, same lengths") << 1 << "TES" << 1 << all << "TEST";
        QTest::newRow("last tab, same lengths") << 2 << "TES" << 1 << all << "TEST";
        QTest::newRow("middle tab, fewer lengths") << 1 << "AST" << 0 << QStringList{"3", "2"} << "TAS";
        QTest::newRow("last tab, other words") << 2 << "ZEST" << 0 << all << "ZEST";
        QTest::newRow("last tab, one length") << 2 << "SA" << 0 << QStringList{"2"} << "AS";
    }

    // The list leaves the rows of the last search cleanly: the word picked
    // before stays the current word through the search, and the new rows
    // select as the first ones did.
    void aSecondSearchAfterLookingAtAnotherTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, rack);
        QFETCH(int, jokers);
        QFETCH(QStringList, captions);
        QFETCH(QString, firstWord);
        searchAll("TES", 1);
        QTableView *list = ui(w).ListView;
        ui(w).PageControl1->setCurrentIndex(tab);
        const auto clickRow = [&](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(row, kPlain.word())).center());
        };
        clickRow(1);
        const QString picked = w->currentWord();
        QCOMPARE(picked, shownWords(tab).at(1));
        searchAll(rack, jokers);
        QCOMPARE(w->currentWord(), picked);
        QStringList shownCaptions;
        for (int i = 0; i < ui(w).PageControl1->count(); ++i)
            shownCaptions << ui(w).PageControl1->tabText(i);
        QCOMPARE(shownCaptions, captions);
        QVERIFY(list->isVisible());
        QCOMPARE(list->model(), w->resultModel(ui(w).PageControl1->currentIndex()));
        QVERIFY(list->selectionModel()->selectedRows().isEmpty());
        // Every tab of the new search binds and selects.
        for (int i = 0; i < ui(w).PageControl1->count(); ++i) {
            ui(w).PageControl1->setCurrentIndex(i);
            QCOMPARE(list->model(), w->resultModel(i));
            clickRow(0);
            QCOMPARE(w->currentWord(), shownWords(i).at(0));
        }
        ui(w).PageControl1->setCurrentIndex(0);
        QCOMPARE(w->currentWord(), shownWords(ui(w).PageControl1->count() - 1).at(0));
        QCOMPARE(shownWords(0).at(0), firstWord);
    }

    void copyAllWordsOfTheCurrentTab()
    {
        QAction *copyAll = action("Copiertouslesmots2");
        QVERIFY(ui(w).PopupMenu1->actions().contains(copyAll));
        QCOMPARE(copyAll->shortcut(), QKeySequence("Ctrl+Shift+C"));
        QApplication::clipboard()->setText("something");
        copyAll->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString()); // no results yet
        searchAll("TES", 1);
        ui(w).PageControl1->setCurrentIndex(1);
        copyAll->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("TES\nSET\nTAS\n"));
        clickHeader(kPlain.score());
        clickHeader(kPlain.score());
        ui(w).PageControl1->setCurrentIndex(0);
        copyAll->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("TEST\nZEST\n"));
        // "Copier le mot" still copies the one word.
        QTableView *list = ui(w).ListView;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, kPlain.word())).center());
        action("Copierlemot2")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("ZEST"));
        // The shortcut works from the list without opening the menu.
        QApplication::setActiveWindow(w);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("TEST\nZEST\n"));
    }

    void saveIsOfferedOnlyWithResultsAndNoRun()
    {
        QAction *saveItem = action("Enregistrerlesresultats1");
        QVERIFY(ui(w).Options2->actions().contains(saveItem));
        QCOMPARE(saveItem->shortcut(), QKeySequence("Ctrl+S"));
        QVERIFY(!saveItem->isEnabled());
        searchAll("QQ", 0); // nothing found
        QVERIFY(!saveItem->isEnabled());
        searchAll("TES", 1);
        QVERIFY(saveItem->isEnabled());
        // An empty rack only says so: the results stay, and so does the item.
        searchAll("", 0);
        QVERIFY(saveItem->isEnabled());
        searchAll("QQ", 0);
        QVERIFY(!saveItem->isEnabled());
    }

    void savedBytes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("csv in list order") << "out.csv" << QList<int>{} << kCsvListOrder;
        const int score = kPlain.score();
        QTest::newRow("csv highest first") << "out.csv" << QList<int>{score} << kCsvHighestFirst;
        QTest::newRow("no suffix is csv") << "out" << QList<int>{score} << kCsvHighestFirst;
        QTest::newRow("text lowest first") << "out.txt" << QList<int>{score, score} << kTextLowestFirst;
        QTest::newRow("text in any case") << "OUT.TXT" << QList<int>{score, score} << kTextLowestFirst;
    }
    void savedBytes()
    {
        QFETCH(QString, file);
        QFETCH(QList<int>, clicks);
        QFETCH(QByteArray, bytes);
        searchAll("TES", 1);
        for (int column : clicks)
            clickHeader(column);
        const QString path = fx->filePath(file);
        QVERIFY(writeFile(path, "an older file, longer than what replaces it, to show it is not kept in part"));
        save(path);
        QCOMPARE(readFile(path), bytes);
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(dialogs, QStringList{"Enregistrer les résultats|resultats.csv|Fichiers CSV (*.csv);;Fichiers texte (*.txt)"});
        QFile::remove(path);
    }

    void ctrlSSavesAndCancelWritesNothing()
    {
        searchAll("TES", 1);
        nextSavePath = fx->filePath("keyed.csv");
        QApplication::setActiveWindow(w);
        ui(w).Edit2->setFocus();
        QTest::keyClick(ui(w).Edit2, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readFile(nextSavePath), kCsvListOrder);
        nextSavePath.clear(); // the dialog cancelled
        action("Enregistrerlesresultats1")->trigger();
        QCOMPARE(dialogs.size(), 2);
        QCOMPARE(fx->messages, QStringList());
    }

    // The status bar says where the results went, or that there were none.
    void saveFeedbackInTheStatusBar_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("nothing");
        QTest::addColumn<QString>("saved");
        QTest::newRow("francais") << "Francais1" << QString::fromUtf8(" Aucun résultat à enregistrer\u00a0: lancez d'abord une recherche.")
                                  << QString::fromUtf8(" Résultats enregistrés dans %1");
        QTest::newRow("anglais") << "English1" << QString(" No results to save: run a search first.")
                                 << QString(" Results saved to %1");
    }
    void saveFeedbackInTheStatusBar()
    {
        QFETCH(QString, item);
        QFETCH(QString, nothing);
        QFETCH(QString, saved);
        action(item == "Francais1" ? "English1" : "Francais1")->trigger();
        action(item.toLatin1())->trigger();
        QApplication::setActiveWindow(w);
        ui(w).Edit2->setFocus();
        QTest::keyClick(ui(w).Edit2, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ui(w).StatusBar1->text(), nothing);
        QCOMPARE(dialogs, QStringList()); // no dialog for nothing
        searchAll("QQ", 0); // a search that finds nothing has nothing to save either
        QTest::keyClick(ui(w).Edit2, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ui(w).StatusBar1->text(), nothing);

        searchAll("TES", 1);
        const QString path = fx->filePath("fed.csv");
        nextSavePath = path;
        QTest::keyClick(ui(w).Edit2, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readFile(path), kCsvListOrder);
        QCOMPARE(ui(w).StatusBar1->text(), saved.arg(QDir::toNativeSeparators(path)));
        // A cancelled dialog leaves the status bar as it was.
        nextSavePath.clear();
        ui(w).StatusBar1->setText("before");
        action("Enregistrerlesresultats1")->trigger();
        QCOMPARE(ui(w).StatusBar1->text(), QString("before"));
        QFile::remove(path);
    }

    // Shift+F10 opens the results' menu on the current row, as the Menu key
    // does on keyboards that have one.
    void shiftF10OpensTheResultsMenu()
    {
        searchAll("TES", 1);
        ui(w).PageControl1->setCurrentIndex(0); // TEST, ZEST
        QTableView *list = ui(w).ListView;
        QApplication::setActiveWindow(w);
        list->setFocus();
        list->setCurrentIndex(list->model()->index(1, kPlain.word()));
        bool opened = false;
        QTimer::singleShot(0, w, [&] {
            opened = ui(w).PopupMenu1->isVisible();
            ui(w).PopupMenu1->close();
        });
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(opened);
        QCOMPARE(w->currentWord(), QString("ZEST")); // the row the menu acts on
    }

    void aFileThatCannotBeWrittenSaysWhy_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<bool>("parentIsAFile"); // else: an old file whose name leaves no room for a copy
        QTest::newRow("folder is a file, fr") << "Francais1" << "Enregistrement impossible"
                                              << "Lettrino ne peut pas enregistrer les résultats dans le fichier :\r\n"
                                              << true;
        QTest::newRow("old file kept, en") << "English1" << "Cannot save the results"
                                           << "Lettrino cannot save the results to the file:\r\n" << false;
    }
    void aFileThatCannotBeWrittenSaysWhy()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, lead);
        QFETCH(bool, parentIsAFile);
        if (language != "Francais1")
            action(language.toLatin1())->trigger();
        searchAll("TES", 1);
        QString path;
        const QByteArray old = "the old results\n";
        if (parentIsAFile) {
            QVERIFY(writeFile(fx->filePath("plain"), "a file, not a folder"));
            path = fx->filePath("plain/results.csv");
        } else {
            // The copy written beside it before the swap needs a longer name
            // than the system allows.
            path = fx->filePath(QString(250, QChar('r')) + ".csv");
            QVERIFY(writeFile(path, old));
        }
        save(path);
        QCOMPARE(fx->messages.size(), 1);
        const QStringList parts = fx->messages[0].split('|');
        QCOMPARE(parts[0], title);
        QVERIFY2(parts[1].startsWith(lead + path + "\r\n("), qPrintable(parts[1]));
        QVERIFY2(parts[1].endsWith(")") && parts[1].size() > lead.size() + path.size() + 5, qPrintable(parts[1]));
        if (!parentIsAFile) {
            QCOMPARE(readFile(path), old);
            QCOMPARE(QDir(fx->path()).entryList({"rrrr*"}, QDir::Files), QStringList{QFileInfo(path).fileName()});
        }
    }

    void aFullDiskSaysWhyAndKeepsTheOldFile()
    {
        FullDisk disk(fx->filePath("full"));
        if (!disk.skipReason().isEmpty())
            QSKIP(qPrintable(disk.skipReason()));
        searchAll("TES", 1);
        const QString path = disk.filePath("results.csv");
        QVERIFY(writeFile(path, "the old results\n"));
        QVERIFY(disk.fill());
        save(path);
        QCOMPARE(fx->messages.size(), 1);
        QVERIFY2(fx->messages[0].startsWith("Enregistrement impossible|Lettrino ne peut pas enregistrer les résultats "
                                            "dans le fichier :\r\n" + path + "\r\n("),
                 qPrintable(fx->messages[0]));
        QCOMPARE(readFile(path), QByteArray("the old results\n"));
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({".filler", "results.csv"}));
    }

    void newTextsInBothLanguages_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("copyAll");
        QTest::addColumn<QString>("saveItem");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("anglais") << "English2" << "Copy all words" << "Save results..."
                                 << "Save results|results.csv|CSV files (*.csv);;Text files (*.txt)";
        QTest::newRow("francais") << "Francais1" << "Copier tous les mots" << "Enregistrer les résultats..."
                                  << "Enregistrer les résultats|resultats.csv|Fichiers CSV (*.csv);;Fichiers texte (*.txt)";
    }
    void newTextsInBothLanguages()
    {
        QFETCH(QString, item);
        QFETCH(QString, copyAll);
        QFETCH(QString, saveItem);
        QFETCH(QString, dialog);
        // From the other language first, so that the switch is seen.
        action(item == "Francais1" ? "English1" : "Francais1")->trigger();
        action(item.toLatin1())->trigger();
        QCOMPARE(lettrino::withoutMnemonic(action("Copiertouslesmots2")->text()), copyAll);
        QCOMPARE(lettrino::withoutMnemonic(action("Enregistrerlesresultats1")->text()), saveItem);
        searchAll("TES", 1);
        nextSavePath.clear();
        action("Enregistrerlesresultats1")->trigger();
        QCOMPARE(dialogs, QStringList{dialog});
    }

    void windowCsvEqualsTheFinders_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("options"); // the finder's, turned on in the window too
        QTest::addColumn<bool>("hooksAfterSearch"); // else before
        QTest::newRow("alpha") << QList<int>{} << "alpha" << QStringList{} << false;
        QTest::newRow("score") << QList<int>{kPlain.score()} << "score" << QStringList{} << false;
        QTest::newRow("hooks, blanks at zero, by score")
            << QList<int>{kHooks.score()} << "score" << QStringList{"--hooks", "--blanks-zero"} << false;
        QTest::newRow("hooks") << QList<int>{} << "alpha" << QStringList{"--hooks"} << false;
        QTest::newRow("hooks shown after the search, no tab seen")
            << QList<int>{} << "alpha" << QStringList{"--hooks"} << true;
    }
    void windowCsvEqualsTheFinders()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, sort);
        QFETCH(QStringList, options);
        QFETCH(bool, hooksAfterSearch);
        writeList("ODS", 5, "TESTS\r\nZESTE\r\nSETTE\r\nASTES\r\n");
        writeList("ODS", 6, "ZESTES\r\nTESTES\r\n");
        if (options.contains("--hooks") && !hooksAfterSearch)
            action("Afficherlesrallonges1")->trigger();
        if (options.contains("--blanks-zero"))
            action("Jokersazeropoint1")->trigger();
        searchAll("TES", 2);
        if (options.contains("--hooks") && hooksAfterSearch)
            action("Afficherlesrallonges1")->trigger();
        QCOMPARE(ui(w).PageControl1->count(), 4); // 5 to 2: AS and TE take one rack letter and two blanks
        for (int column : clicks)
            clickHeader(column);
        const QString path = fx->filePath("window.csv");
        save(path);
        const ToolResult finder = runTool(QStringLiteral(LETTRINO_FIND_EXE),
                                          QStringList{"--dir", fx->path(), "--rack", "TES", "--jokers", "2", "--mode",
                                                      "all", "--csv", "--sort", sort} + options);
        QCOMPARE(finder.exitCode, 0);
        QCOMPARE(readFile(path), finder.out);
        QVERIFY(finder.out.startsWith(options.contains("--hooks") ? "length,word,score,front,back\n5,"
                                                                  : "length,word,score\n5,"));
    }

    void windowPatternResultsEqualTheFinders_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("rack");
        QTest::addColumn<int>("jokers");
        QTest::addColumn<QStringList>("options"); // the finder's, turned on in the window too
        QTest::addColumn<QByteArray>("start");     // the first word, so that each row finds some
        QTest::newRow("the board's C _ A _ _ E with a rack and a blank")
            << "c?a??e" << "AEINRST" << 1 << QStringList{} << QByteArray("length,word,score\n6,CHAINE,");
        QTest::newRow("no rack: any letters, every length of the star")
            << "??a*s" << "" << 0 << QStringList{} << QByteArray("length,word,score\n6,TRAITS,");
        QTest::newRow("a class, no rack") << "t[ae]s" << "" << 0 << QStringList{} << QByteArray("length,word,score\n3,TES,");
        QTest::newRow("an excluded letter, blanks at zero and hooks")
            << "[^z]est" << "T" << 2 << QStringList{"--hooks", "--blanks-zero"}
            << QByteArray("length,word,score,front,back\n4,TEST,");
        QTest::newRow("a star with the rack's letters, by score")
            << "*s" << "TAE" << 1 << QStringList{"--sort", "score"} << QByteArray("length,word,score\n");
    }
    // A pattern search in the window gives what lettrino-find --pattern
    // prints for it, byte for byte, through the saved results.
    void windowPatternResultsEqualTheFinders()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, rack);
        QFETCH(int, jokers);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, start);
        writeList("ODS", 5, "CHATS\r\nTASSE\r\nPLATS\r\nCRASE\r\nETATS\r\n");
        writeList("ODS", 6, "CHAINE\r\nCRASSE\r\nCLAQUE\r\nCHARTE\r\nTRAITS\r\n");
        if (options.contains("--hooks"))
            action("Afficherlesrallonges1")->trigger();
        if (options.contains("--blanks-zero"))
            action("Jokersazeropoint1")->trigger();
        ui(w).RadioButton12->click();
        ui(w).Edit8->setText(pattern);
        searchAll(rack, jokers);
        QVERIFY(fx->messages.isEmpty());
        if (options.contains("score"))
            clickHeader(kPlain.score());
        const QString path = fx->filePath("window.csv");
        save(path);
        QStringList arguments{"--dir", fx->path(), "--pattern", pattern, "--jokers", QString::number(jokers),
                              "--mode", "all", "--csv"};
        if (!rack.isEmpty())
            arguments << "--rack" << rack;
        const ToolResult finder = runTool(QStringLiteral(LETTRINO_FIND_EXE), arguments + options);
        QCOMPARE(finder.exitCode, 0);
        QCOMPARE(readFile(path), finder.out);
        QVERIFY2(finder.out.startsWith(start) && finder.out.count('\n') > 1, finder.out.constData());
    }

    // TEST's second T and ZEST's Z are blanks; AS takes a T in front (TAS),
    // TE an S behind (TES), TES a T behind (TEST).
    void blanksAndHooksShownAndKept()
    {
        searchAll("TES", 1);
        ResultModel *fours = w->resultModel(0);
        QCOMPARE(fours->columnCount(), kPlain.count());
        const auto blanksOf = [](const ResultModel *m, int row) {
            return m->data(m->index(row, m->columns().word()), ResultModel::kBlankPlacesRole).value<QList<int>>();
        };
        const auto tipOf = [](const ResultModel *m, int row) {
            return m->data(m->index(row, m->columns().word()), Qt::ToolTipRole).toString();
        };
        QCOMPARE(shownWords(0), (QStringList{"TEST", "ZEST"})); // the plain words
        QCOMPARE(blanksOf(fours, 0), QList<int>{4});
        QCOMPARE(blanksOf(fours, 1), QList<int>{1});
        QCOMPARE(tipOf(fours, 1), QString("Joker : Z"));
        // TES needs no blank
        QCOMPARE(tipOf(w->resultModel(1), 0), QString());
        QCOMPARE(ui(w).StatusBar2->text(), lettrino::texts::countsLine("francais", 7, "ZEST", 13));

        // Blanks at zero: the scores, their order and the best word follow.
        action("Jokersazeropoint1")->trigger();
        QCOMPARE(fours->score(0), 3);
        QCOMPARE(fours->score(1), 3);
        QCOMPARE(ui(w).StatusBar2->text(), lettrino::texts::countsLine("francais", 7, "TEST", 3));
        clickHeader(kPlain.score());
        // AS scores 1 with its A a blank
        QCOMPARE(shownWords(2), (QStringList{"TE", "AS"}));

        // Hooks, found afterwards for the rows already there.
        action("Afficherlesrallonges1")->trigger();
        QCOMPARE(fours->columnCount(), kHooks.count());
        const auto hooksOf = [](const ResultModel *m) {
            QStringList out;
            for (int row = 0; row < m->rowCount(); ++row)
                out << m->data(m->index(row, kHooks.front()), Qt::DisplayRole).toString() + "/" +
                           m->data(m->index(row, kHooks.word()), Qt::DisplayRole).toString() + "/" +
                           m->data(m->index(row, kHooks.back()), Qt::DisplayRole).toString();
            return out;
        };
        // Short headers, so that the word column keeps room for its count;
        // the whole name as their tooltip and for a screen reader.
        const auto caption = [&](int column, int role) {
            return w->resultModel(1)->headerData(column, Qt::Horizontal, role).toString();
        };
        QCOMPARE(caption(kHooks.front(), Qt::DisplayRole), QString("Av."));
        QCOMPARE(caption(kHooks.back(), Qt::DisplayRole), QString("Ap."));
        QCOMPARE(caption(kHooks.front(), Qt::ToolTipRole), QString("Avant"));
        QCOMPARE(caption(kHooks.back(), Qt::AccessibleTextRole), QString("Après"));
        QCOMPARE(hooksOf(w->resultModel(1)), (QStringList{"/SET/", "/TES/T", "/TAS/"})); // by score still
        QCOMPARE(hooksOf(w->resultModel(2)), (QStringList{"/TE/S", "T/AS/"}));
        QCOMPARE(w->resultModel(2)->data(w->resultModel(2)->index(1, kHooks.front()), Qt::ToolTipRole).toString(),
                 QString("Avant : T"));
        // the score column moved
        QCOMPARE(header()->sortIndicatorSection(), kHooks.score());
        QVERIFY(ui(w).ListView->columnWidth(kHooks.word()) > 0 && ui(w).ListView->columnWidth(kHooks.front()) > 0);
        const int width = ui(w).ListView->columnWidth(kHooks.front()) + ui(w).ListView->columnWidth(kHooks.word()) +
                          ui(w).ListView->columnWidth(kHooks.back());
        QVERIFY2(width >= ui(w).ListView->width() - 80, "the hooks share the words' width");
        clickHeader(kHooks.back());
        // by back hooks, empty first
        QCOMPARE(shownWords(1), (QStringList{"SET", "TAS", "TES"}));
        QCOMPARE(hooksOf(w->resultModel(2)), (QStringList{"T/AS/", "/TE/S"}));

        // A search with hooks shown finds them as it goes, the same ones.
        clickHeader(kHooks.word());
        searchAll("TES", 1);
        QCOMPARE(hooksOf(w->resultModel(2)), (QStringList{"T/AS/", "/TE/S"}));
        QCOMPARE(hooksOf(w->resultModel(1)), (QStringList{"/TES/T", "/SET/", "/TAS/"}));

        // Hidden again: three columns, the hook order gone with them.
        clickHeader(kHooks.front());
        action("Afficherlesrallonges1")->trigger();
        QCOMPARE(w->resultModel(1)->columnCount(), kPlain.count());
        QCOMPARE(header()->sortIndicatorSection(), kPlain.word());
        QCOMPARE(shownWords(1), (QStringList{"TES", "SET", "TAS"}));

        // Kept beside the settings, which keep their six lines.
        action("Afficherlesrallonges1")->trigger();
        w->close();
        QCOMPARE(readFile(fx->filePath("Options.ini")), QByteArray("JokersZero:1\r\nRallonges:1\r\n"));
        QCOMPARE(readFile(fx->filePath("Lettrino.ini")).count("\r\n"), 6);
        w = fx->start(false);
        QVERIFY(w);
        QVERIFY(action("Jokersazeropoint1")->isChecked());
        QVERIFY(action("Afficherlesrallonges1")->isChecked());
    }

    // With the hooks shown before or after the search, each tab's list has
    // its rows' hooks right when shown, whatever the tabs seen before, and
    // so do the hook orders, in every tab.
    void hooksOfEveryTabWhenShownAndSorted_data()
    {
        QTest::addColumn<bool>("shownBeforeSearch");
        QTest::newRow("hooks shown, then a search") << true;
        QTest::newRow("a search, then hooks shown") << false;
    }
    void hooksOfEveryTabWhenShownAndSorted()
    {
        QFETCH(bool, shownBeforeSearch);
        writeHookLists();
        if (shownBeforeSearch)
            action("Afficherlesrallonges1")->trigger();
        searchAll("TESA", 1);
        QCOMPARE(ui(w).PageControl1->count(), 4);
        if (!shownBeforeSearch)
            action("Afficherlesrallonges1")->trigger();
        QCOMPARE(w->resultModel(0)->columnCount(), kHooks.count());
        checkHooksOfEveryTabAsShown();

        // A hook order needs every tab's hooks: the tabs not shown since the
        // next search have them too, in their order.
        searchAll("TESA", 1);
        QVERIFY(w->resultModel(3)->rowsWithoutHooks() > 0);
        for (const int column : {kHooks.front(), kHooks.back()}) {
            clickHeader(column);
            for (int tab = ui(w).PageControl1->count() - 1; tab >= 0; --tab) {
                ui(w).PageControl1->setCurrentIndex(tab);
                const QStringList shown = hookCellsShown();
                QStringList sorted = shown;
                std::stable_sort(sorted.begin(), sorted.end(), [&](const QString &a, const QString &b) {
                    const int part = column == kHooks.front() ? 0 : 2;
                    const QString ha = a.section('/', part, part), hb = b.section('/', part, part);
                    return ha != hb ? ha < hb : a.section('/', 1, 1) < b.section('/', 1, 1);
                });
                QCOMPARE(shown, sorted);
                for (const QString &row : shown)
                    QCOMPARE(row, expectedHooks(row.section('/', 1, 1)));
            }
        }
        // A search in a hook order places its rows as they come, hooks and all.
        searchAll("TESA", 1);
        for (int tab = 0; tab < ui(w).PageControl1->count(); ++tab) {
            QCOMPARE(w->resultModel(tab)->rowsWithoutHooks(), 0);
            ui(w).PageControl1->setCurrentIndex(tab);
            for (const QString &row : hookCellsShown())
                QCOMPARE(row, expectedHooks(row.section('/', 1, 1)));
        }
        QVERIFY(fx->messages.isEmpty());
    }

    // A tab painted while its run still adds rows has its hooks found for
    // the rows then shown, and for the later ones afterwards, from the list
    // one letter longer read once: gone from the disk in between, it is
    // not missed.
    void hooksOfATabPaintedDuringItsRunFromOneRead()
    {
        // As in rowsOfARunningSearchLandInTheirPlace: batches far apart, so
        // that the run pumps between them.
        const QByteArray filler = QByteArray("EEEEEEEE\r\n").repeated(750000);
        writeList("ODS", 8,
                  "AEIRSTAA\r\nAEIRSTEE\r\nAEIRSTZZ\r\n" + filler + "AEIRSTKK\r\nAEIRSTBB\r\n" + filler +
                      "AEIRSTDD\r\nAEIRSTQQ\r\n");
        writeList("ODS", 9, "AEIRSTAAS\r\nSAEIRSTKK\r\nAEIRSTQQS\r\nZAEIRSTDD\r\n");
        action("Afficherlesrallonges1")->trigger();
        int rowsAtPaint = -1;
        QTimer::singleShot(0, w, [&] {
            ResultModel *model = w->resultModel(0);
            rowsAtPaint = model ? model->rowCount() : -1;
            ui(w).ListView->viewport()->repaint();
            if (model && model->rowCount() > 0)
                QCOMPARE(model->index(0, kHooks.back()).data().toString(), QString("S"));
            QVERIFY(QFile::remove(fx->filePath("Dicos/ODS/dico9.txt")));
        });
        ui(w).RadioButton2->click();
        ui(w).Edit2->setText("AEIRST");
        ui(w).UpDown_jok->setPosition(2);
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QVERIFY2(rowsAtPaint >= 3 && rowsAtPaint < 7, qPrintable(QString::number(rowsAtPaint)));
        QCOMPARE(hookCellsShown(), (QStringList{"/AEIRSTAA/S", "/AEIRSTEE/", "/AEIRSTZZ/", "S/AEIRSTKK/", "/AEIRSTBB/",
                                                "Z/AEIRSTDD/", "/AEIRSTQQ/S"}));
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char(10))));
    }

    // A list asks for its hooks once, and only about the rows that lack
    // them, whatever asks: a hook cell, a tooltip, hooks(), a hook order,
    // the rows for saving. The rows for copying ask nothing.
    void aListAsksForItsHooksOnceWhenFirstNeeded()
    {
        ResultModel model;
        model.setLanguage("francais");
        QList<QStringList> asked;
        model.setHookSource(false, [&](std::span<const std::string_view> words) {
            QStringList batch;
            std::vector<lettrino::Hooks> hooks;
            for (const std::string_view word : words) {
                batch << QString::fromLatin1(word.data(), qsizetype(word.size()));
                hooks.push_back({lettrino::letterBit(word.front()), lettrino::letterBit(word.back())});
            }
            asked << batch;
            return hooks;
        });
        model.setHooksShown(true);
        model.append("BA", 4);
        model.append("AS", 2);
        model.flush();
        QCOMPARE(model.rowsWithoutHooks(), 2);
        QCOMPARE(lettrino::wordLines(model.shownRows(false)), std::string("BA\nAS\n"));
        QVERIFY(asked.isEmpty());
        QCOMPARE(model.index(1, kHooks.front()).data().toString(), QString("A"));
        QCOMPARE(asked, (QList<QStringList>{{"BA", "AS"}}));
        QCOMPARE(model.index(0, kHooks.back()).data().toString(), QString("A"));
        QCOMPARE(model.index(0, kHooks.back()).data(Qt::ToolTipRole).toString(), QString("Après : A"));
        model.append("ZU", 11);
        model.flush();
        QCOMPARE(model.rowsWithoutHooks(), 1);
        model.setOrder(ResultOrder::BackHooks);
        QCOMPARE(asked, (QList<QStringList>{{"BA", "AS"}, {"ZU"}}));
        QCOMPARE(model.word(0), QString("BA"));
        QCOMPARE(model.word(1), QString("AS"));
        QCOMPARE(model.word(2), QString("ZU"));
        model.append("QI", 11);
        model.flush(); // in a hook order, a newcomer needs its hooks to take its place
        QCOMPARE(asked.size(), 3);
        QCOMPARE(model.word(1), QString("QI"));
        const std::vector<lettrino::ExportRow> rows = model.shownRows();
        QCOMPARE(rows.size(), std::size_t(4));
        QCOMPARE(rows[1].hooks, (lettrino::Hooks{lettrino::letterBit('Q'), lettrino::letterBit('I')}));
        QCOMPARE(model.hooks(3), (lettrino::Hooks{lettrino::letterBit('Z'), lettrino::letterBit('U')}));
        QCOMPARE(asked.size(), 3);
    }

    // The letters a blank stands for are drawn in the skin's highlight
    // colour; the others are not.
    void blankLettersDrawnInTheHighlightColour()
    {
        searchAll("TES", 1);
        ui(w).PageControl1->setCurrentIndex(0);
        QTableView *list = ui(w).ListView;
        list->clearSelection();
        const QColor highlight = list->palette().color(QPalette::Highlight);
        const auto hasHighlight = [&](int row) {
            const QImage image = list->viewport()->grab(list->visualRect(list->model()->index(row, kPlain.word()))).toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == highlight)
                        return true;
            return false;
        };
        QVERIFY(hasHighlight(0));
        ui(w).PageControl1->setCurrentIndex(1); // TES, SET, TAS: TAS has a blank A
        list->clearSelection();
        QVERIFY(!hasHighlight(0));
        QVERIFY(hasHighlight(2));
    }

    // The hook columns are as wide as their longest hooks, which a tab of
    // two-letter words has many of, in every layout: the Compacte results
    // page too. The words keep what they need.
    void hookColumnsHoldTheirHooks_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("Standard") << "Standard1";
        QTest::newRow("Compacte") << "Onglets1";
        QTest::newRow("Verticale") << "Verticale1";
    }
    void hookColumnsHoldTheirHooks()
    {
        QFETCH(QString, layout);
        writeList("ODS", 2, "AS\r\nES\r\n");
        writeList("ODS", 3,
                  "BAS\r\nCAS\r\nDAS\r\nFAS\r\nGAS\r\nHAS\r\nLAS\r\nMAS\r\nNAS\r\nPAS\r\nRAS\r\nTAS\r\nVAS\r\n"
                  "DES\r\nLES\r\nMES\r\nSES\r\nTES\r\nESA\r\nESE\r\nESS\r\nEST\r\n");
        if (layout != "Standard1")
            w->findChild<QAction *>(layout)->trigger();
        action("Afficherlesrallonges1")->trigger();
        searchAll("AES", 0);
        QCOMPARE(ui(w).PageControl1->count(), 2);
        QCOMPARE(ui(w).PageControl1->tabText(1), QString("2"));
        ui(w).PageControl1->setCurrentIndex(1);
        QTableView *list = ui(w).ListView;
        QVERIFY(list->isVisible());
        QCOMPARE(hookCellsShown(), (QStringList{"BCDFGHLMNPRTV/AS/", "DLMST/ES/AEST"}));
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.widget = list;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            for (const int column : {kHooks.front(), kHooks.word(), kHooks.back()}) {
                const QModelIndex cell = list->model()->index(row, column);
                const int needs = list->itemDelegate()->sizeHint(option, cell).width();
                QVERIFY2(needs <= list->columnWidth(column),
                         qPrintable(QString("\"%1\" needs %2 px, its column is %3 px")
                                        .arg(cell.data().toString())
                                        .arg(needs)
                                        .arg(list->columnWidth(column))));
            }
        // The columns share the list's width as before.
        QCOMPARE(list->columnWidth(kHooks.front()) + list->columnWidth(kHooks.word()) + list->columnWidth(kHooks.back()),
                 list->width() - kWordColumnMargin);
    }

    // Every letter a blank stands for is coloured and underlined, side by
    // side with another or not: the highlight runs from the first blank's
    // left edge to the last one's right edge, in one stretch when they
    // touch and in one per blank when a letter of the rack parts them.
    void everyBlankLetterDrawn_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<int>>("blanks");
        QTest::addColumn<QString>("highlighted"); // the letters the highlight spans
        QTest::addColumn<int>("stretches");
        QTest::newRow("two at the start") << "ZYES" << QList<int>{1, 2} << "ZY" << 1;
        QTest::newRow("two in the middle") << "EZYS" << QList<int>{2, 3} << "ZY" << 1;
        QTest::newRow("two at the end") << "ESZY" << QList<int>{3, 4} << "ZY" << 1;
        QTest::newRow("two apart") << "ZEYS" << QList<int>{1, 3} << "ZEY" << 2;
    }
    void everyBlankLetterDrawn()
    {
        QFETCH(QString, word);
        QFETCH(QList<int>, blanks);
        QFETCH(QString, highlighted);
        QFETCH(int, stretches);
        writeList("ODS", 4, word.toLatin1() + "\r\n");
        searchAll("ES", 2);
        QCOMPARE(ui(w).PageControl1->tabText(0), QString("4"));
        ui(w).PageControl1->setCurrentIndex(0);
        QTableView *list = ui(w).ListView;
        list->clearSelection();
        const QModelIndex cell = list->model()->index(0, kPlain.word());
        QCOMPARE(cell.data().toString(), word);
        QCOMPARE(cell.data(ResultModel::kBlankPlacesRole).value<QList<int>>(), blanks);
        const QColor highlight = list->palette().color(QPalette::Highlight);
        const QImage image = list->viewport()->grab(list->visualRect(cell)).toImage();
        // Columns of the cell with a pixel of the highlight colour.
        QList<int> columns;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) == highlight) {
                    columns << x;
                    break;
                }
        QVERIFY(!columns.isEmpty());
        int found = 1;
        for (int i = 1; i < columns.size(); ++i)
            if (columns[i] > columns[i - 1] + 1)
                ++found;
        QCOMPARE(found, stretches);
        const qreal ratio = image.devicePixelRatio();
        const int spread = qRound((columns.constLast() - columns.constFirst() + 1) / ratio);
        const int expected = list->fontMetrics().horizontalAdvance(highlighted);
        QVERIFY2(qAbs(spread - expected) <= 3,
                 qPrintable(QString("highlight %1 px wide, %2 is %3 px").arg(spread).arg(highlighted).arg(expected)));
    }

    // The words with blanks look the same whether laid out for this paint
    // or kept from an earlier one, selected or not.
    void blankWordsPaintAlikeEveryTime_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selected");
        QTest::newRow("TEST, second T a blank") << 0 << 0 << false;
        QTest::newRow("ZEST, Z a blank, selected") << 0 << 1 << true;
        QTest::newRow("TAS, A a blank") << 1 << 2 << false;
        QTest::newRow("TAS, A a blank, selected") << 1 << 2 << true;
    }
    void blankWordsPaintAlikeEveryTime()
    {
        QFETCH(int, tab);
        QFETCH(int, row);
        QFETCH(bool, selected);
        searchAll("TES", 1);
        ui(w).PageControl1->setCurrentIndex(tab);
        QTableView *list = ui(w).ListView;
        const QModelIndex cell = list->model()->index(row, kPlain.word());
        QVERIFY(cell.data(ResultModel::kBlankPlacesRole).value<QList<int>>().size() == 1);
        if (selected)
            list->selectRow(row);
        else
            list->clearSelection();
        const auto grab = [&] { return list->viewport()->grab(list->visualRect(cell)).toImage(); };
        const QImage first = grab();
        const QImage again = grab();
        // Another font and back: the word is laid out anew.
        const QFont font = list->font();
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 3 : 16);
        list->setFont(larger);
        const QImage inLarger = grab();
        list->setFont(font);
        const QImage anew = grab();
        QCOMPARE(again, first);
        QVERIFY(inLarger != first);
        QCOMPARE(anew, first);
    }

    // Not a check: with LETTRINO_SCREENSHOT_DIR set (and LETTRINO_DIST_DIR
    // naming an assembled dist/), saves the pictures of the two options in
    // two skins that docs/screenshots shows.
    void screenshotsOfTheOptions()
    {
        const QString out = qEnvironmentVariable("LETTRINO_SCREENSHOT_DIR");
        const QString dist = qEnvironmentVariable("LETTRINO_DIST_DIR");
        if (out.isEmpty() || dist.isEmpty())
            QSKIP("LETTRINO_SCREENSHOT_DIR and LETTRINO_DIST_DIR make the screenshots");
        fx->window.reset();
        w = nullptr;
        for (const char *skin : {"Clouds", "Midnight"}) {
            // The dist/'s data linked beside the settings: an installation
            // of its own for the window.
            QTemporaryDir settings;
            for (const char *data : {"Dicos", "Skins", "Aide"})
                QVERIFY(QFile::link(dist + u'/' + QLatin1String(data), settings.filePath(QLatin1String(data))));
            writeFile(settings.filePath("Lettrino.ini"),
                      QByteArray("Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:") + skin +
                          "\r\nLangue:francais\r\nDicoref:ODS\r\n");
            writeFile(settings.filePath("Options.ini"), "JokersZero:1\r\nRallonges:1\r\n");
            TForm1 window(settings.path());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            ui(window).Edit2->setText("AEIRST");
            ui(window).UpDown_jok->setPosition(1);
            QTest::mouseClick(ui(window).Button2, Qt::LeftButton);
            ui(window).ListView->selectRow(2);
            QApplication::processEvents();
            const QString name = QStringLiteral("%1/jokers-rallonges-%2.png").arg(out, QString::fromLatin1(skin).toLower());
            QVERIFY(window.grab().save(name));
        }
    }
};

QTEST_MAIN(ResultsTest)
#include "results_test.moc"
