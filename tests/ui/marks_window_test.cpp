// The marks of the words another list lacks, in the window: the menu's
// choice, the column before the score, its tips, its width in each layout,
// its place in a saved file and in Options.ini; the marks checked against
// the set difference of the lists the test writes.
#include "Lettrino_main.h"
#include "file_dialog.h"
#include "quiet_offscreen.h"
#include "results_panel.h"
#include "start_up.h"
#include "results_rules.h"
#include "test_files.h"
#include "widgets.h"
#include "word_check.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using namespace lettrino;

namespace {

QByteArray settingsIn(const char *layout)
{
    return QByteArray("Apparence:") + layout + "\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n";
}

// Each set's lists, by length. The rack TESAN makes, in ODS: ES TE, SET TES, EATS
// NEST SEAT SENT, ANTES ETNAS; SOWPODS and TWL each lack some of them, and
// not the same ones.
const std::map<std::string, std::map<int, QByteArray>> kLists = {
    {"ODS",
     {{2, "ES\r\nTE\r\n"},
      {3, "SET\r\nTES\r\n"},
      {4, "EATS\r\nNEST\r\nSEAT\r\nSENT\r\nTEST\r\n"},
      {5, "ANTES\r\nETNAS\r\n"}}},
    {"SOW", {{2, "ES\r\n"}, {3, "SET\r\n"}, {4, "EATS\r\nNEST\r\nSENT\r\n"}, {5, "ANTES\r\n"}}},
    {"TWL", {{2, "TE\r\n"}, {3, "TES\r\n"}, {4, "SEAT\r\nTEST\r\n"}, {5, ""}}},
};

// The words of a set's lists, the brute-force side of the marks.
QSet<QString> wordsOf(const std::string &set)
{
    QSet<QString> words;
    for (const auto &[length, text] : kLists.at(set))
        for (const QByteArray &line : text.split('\n'))
            if (!line.trimmed().isEmpty())
                words.insert(QString::fromLatin1(line.trimmed()));
    return words;
}

} // namespace

class MarksWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> fx;
    TForm1 *w = nullptr;
    QString nextSavePath;

    void open(const QByteArray &settings = settingsIn("Standard"))
    {
        fx = std::make_unique<WindowFixture>();
        for (const auto &[set, lists] : kLists)
            for (int n = 2; n <= 15; ++n) {
                const auto it = lists.find(n);
                QVERIFY(fx->writeWordList(set.c_str(), n, it == lists.end() ? QByteArray() : it->second));
            }
        w = fx->open(settings);
        QVERIFY(w);
    }
    void search(const QString &rack)
    {
        ui(w).Edit2->setText(rack);
        ui(w).RadioButton3->click(); // every length
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QVERIFY(w->isSearchIdle());
        QVERIFY(ui(w).PageControl1->count() > 0);
    }
    // Every row of every tab marked as the set difference has it: "#"
    // exactly for the words `set` lacks, with its tip. Counts the marks.
    void checkMarks(const std::string &set, const QString &tip, int &marked, int &unmarked)
    {
        const QSet<QString> other = wordsOf(set);
        for (int i = 0; i < ui(w).PageControl1->count(); ++i) {
            ui(w).PageControl1->setCurrentIndex(i);
            const ResultModel *model = w->resultModel(i);
            const ResultColumns c = model->columns();
            QVERIFY(c.marks);
            QCOMPARE(c.mark(), c.score() - 1);
            for (int row = 0; row < model->rowCount(); ++row) {
                const QString word = model->word(row);
                const bool absent = !other.contains(word);
                const QModelIndex cell = model->index(row, c.mark());
                QCOMPARE(model->data(cell, Qt::DisplayRole).toString(), absent ? QString("#") : QString());
                QCOMPARE(model->data(cell, Qt::ToolTipRole).toString(), absent ? tip : QString());
                QCOMPARE(model->data(cell, Qt::AccessibleTextRole).toString(), absent ? tip : QString());
                ++(absent ? marked : unmarked);
            }
        }
    }
    QHeaderView *header() const { return ui(w).ListView->horizontalHeader(); }
    void clickHeader(int column)
    {
        const QPoint at(header()->sectionViewportPosition(column) + header()->sectionSize(column) / 2,
                        header()->height() / 2);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase()
    {
        installQuietOffscreen();
        setSaveFileNameHook([this](const QString &, const QString &, const QString &) { return nextSavePath; });
    }
    void cleanup() { fx.reset(); }

    // Each choice re-marks the results shown at once, against the list it
    // names; "none" takes the column away, and the list's order stays.
    void theMarksAreTheSetDifference()
    {
        open();
        search("TESAN");
        QVERIFY(!w->resultModel(0)->columns().marks);
        QVERIFY(ui(w).Marquesaucune1->isChecked());
        // No list of the player's: the shipped list is the one in force.
        QVERIFY(!ui(w).Marqueslistefournie1->isEnabled());
        struct Choice {
            QAction *item;
            std::string set;
            QString tip;
        };
        const Choice choices[] = {{ui(w).MarquesTWL1, "TWL", "absent de TWL"},
                                  {ui(w).MarquesSOWPODS1, "SOW", "absent de SOWPODS"},
                                  {ui(w).MarquesODS1, "ODS", "absent de ODS"},
                                  {ui(w).MarquesTWL1, "TWL", "absent de TWL"}};
        for (const Choice &choice : choices) {
            choice.item->trigger();
            QVERIFY(choice.item->isChecked());
            int marked = 0, unmarked = 0;
            checkMarks(choice.set, choice.tip, marked, unmarked);
            QVERIFY2(unmarked > 0, choice.set.c_str());
            if (choice.set != "ODS")
                QVERIFY2(marked > 0, choice.set.c_str());
            else
                QCOMPARE(marked, 0); // the list searched lacks none of its words
        }
        // The tips follow the language.
        ui(w).English1->trigger();
        search("TESAN");
        int marked = 0, unmarked = 0;
        checkMarks("TWL", QStringLiteral("not in TWL"), marked, unmarked);
        QVERIFY(marked > 0);

        ui(w).Marquesaucune1->trigger();
        for (int i = 0; i < ui(w).PageControl1->count(); ++i) {
            QVERIFY(!w->resultModel(i)->columns().marks);
            QCOMPARE(w->resultModel(i)->columnCount(), ResultColumns{}.count());
        }
    }

    // With the player's own ODS in force, the shipped list marks what the
    // player's edition added to it, and only that.
    void theShippedListMarksWhatTheOwnListAdded()
    {
        fx = std::make_unique<WindowFixture>();
        for (const auto &[set, lists] : kLists)
            for (int n = 2; n <= 15; ++n) {
                const auto it = lists.find(n);
                QVERIFY(fx->writeWordList(set.c_str(), n, it == lists.end() ? QByteArray() : it->second));
            }
        QVERIFY(QDir().mkpath(fx->filePath("MesListes/Dicos/ODS")));
        for (int n = 2; n <= 15; ++n) {
            const auto it = kLists.at("ODS").find(n);
            QByteArray text = it == kLists.at("ODS").end() ? QByteArray() : it->second;
            if (n == 4)
                text = "ANTS\r\n" + text;
            QVERIFY(writeFile(fx->filePath(QStringLiteral("MesListes/Dicos/ODS/dico%1.txt").arg(n)), text));
        }
        // The program's start finds the player's lists.
        QVERIFY(fx->writeSettings(settingsIn("Standard")));
        QVERIFY(completeInstallation(fx->path()));
        const std::unique_ptr<TForm1> form = startMainWindow(fx->path() + u'/');
        w = form.get();
        QVERIFY(w);
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(QString::fromStdString(w->wordLists().path("ODS", 4).string()),
                 fx->filePath("MesListes/Dicos/ODS/dico4.txt"));
        QVERIFY(ui(w).Marqueslistefournie1->isEnabled());
        search("TESAN");
        ui(w).Marqueslistefournie1->trigger();
        QStringList marked;
        for (int i = 0; i < ui(w).PageControl1->count(); ++i) {
            const ResultModel *model = w->resultModel(i);
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex cell = model->index(row, model->columns().mark());
                if (model->data(cell, Qt::DisplayRole).toString() == "#") {
                    marked << model->word(row);
                    QCOMPARE(model->data(cell, Qt::ToolTipRole).toString(), QString("absent de la liste fournie"));
                }
            }
        }
        QCOMPARE(marked, QStringList{"ANTS"});
    }

    // On the real lists (LETTRINO_DIST_DIR naming an assembled dist/): a
    // SOWPODS search marked against TWL, each mark the TWL list's verdict on
    // its word, asked word by word.
    void theMarksOfARealSearch()
    {
        const QString dist = qEnvironmentVariable("LETTRINO_DIST_DIR");
        if (dist.isEmpty())
            QSKIP("LETTRINO_DIST_DIR names the dist/ whose lists a real search reads");
        QTemporaryDir place;
        for (const char *data : {"Dicos", "Skins", "Aide"})
            QVERIFY(QFile::link(dist + u'/' + QLatin1String(data), place.filePath(QLatin1String(data))));
        QVERIFY(writeFile(place.filePath("Lettrino.ini"),
                          "Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:anglais\r\nDicoref:SOW\r\n"));
        TForm1 window(place.path() + u'/');
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ui(window).MarquesTWL1->trigger();
        ui(window).Edit2->setText("AEIRST");
        ui(window).UpDown_jok->setPosition(1);
        ui(window).RadioButton3->click();
        QTest::mouseClick(ui(window).Button2, Qt::LeftButton);
        QVERIFY(window.isSearchIdle());
        int marked = 0, unmarked = 0;
        for (int i = 0; i < ui(window).PageControl1->count(); ++i) {
            const ResultModel *model = window.resultModel(i);
            QVERIFY(model->columns().marks);
            for (int row = 0; row < model->rowCount(); ++row) {
                const std::string word = model->word(row).toStdString();
                const bool absent = !checkWord(window.wordLists(), "TWL", word);
                QVERIFY2(model->absent(row) == absent, word.c_str());
                ++(absent ? marked : unmarked);
            }
        }
        QVERIFY2(marked > 0 && unmarked > 0, qPrintable(QStringLiteral("%1 marked, %2 not, %3 tabs, set %4").arg(marked).arg(unmarked).arg(ui(window).PageControl1->count()).arg(QString::fromStdString(window.wordLists().path("SOW", 2).string()))));
    }

    // The marks' header puts the words the list lacks first, alphabetically,
    // then the others; a change of list moves the rows at once, and marks
    // turned off give the list's order back.
    void theMarksHeaderSortsByMark()
    {
        open();
        search("TESAN");
        ui(w).MarquesTWL1->trigger();
        ui(w).PageControl1->setCurrentIndex(0);
        const ResultModel *model = w->resultModel(0);
        clickHeader(model->columns().score());
        QVERIFY(model->order() == ResultOrder::ScoreDescending);
        struct Step {
            QAction *item;
            std::string set;
        };
        for (const Step &step : {Step{ui(w).MarquesTWL1, "TWL"}, Step{ui(w).MarquesSOWPODS1, "SOW"}}) {
            step.item->trigger();
            if (model->order() != ResultOrder::Marks)
                clickHeader(model->columns().mark());
            QVERIFY(model->order() == ResultOrder::Marks);
            for (int i = 0; i < ui(w).PageControl1->count(); ++i) {
                const ResultModel *tab = w->resultModel(i);
                const QSet<QString> other = wordsOf(step.set);
                QStringList absent, present, shown;
                for (int row = 0; row < tab->rowCount(); ++row) {
                    shown << tab->word(row);
                    (other.contains(tab->word(row)) ? present : absent) << tab->word(row);
                }
                absent.sort();
                present.sort();
                QCOMPARE(shown, absent + present);
            }
            QCOMPARE(header()->sortIndicatorSection(), model->columns().mark());
        }
        ui(w).Marquesaucune1->trigger();
        QVERIFY(model->order() == ResultOrder::List);
    }

    // The choice is kept in Options.ini and in force at the next start.
    void theChoiceOutlivesARestart()
    {
        open();
        ui(w).MarquesSOWPODS1->trigger();
        fx->close();
        QVERIFY(readFile(fx->filePath("Options.ini")).contains("Marques:SOW\r\n"));
        w = fx->start();
        QVERIFY(w);
        QVERIFY(ui(w).MarquesSOWPODS1->isChecked() && !ui(w).Marquesaucune1->isChecked());
        search("TESAN");
        int marked = 0, unmarked = 0;
        checkMarks("SOW", QStringLiteral("absent de SOWPODS"), marked, unmarked);
        QVERIFY(marked > 0);

        ui(w).Marquesaucune1->trigger();
        fx->close();
        QVERIFY(!readFile(fx->filePath("Options.ini")).contains("Marques"));
        w = fx->start();
        QVERIFY(ui(w).Marquesaucune1->isChecked());
        search("TESAN");
        QVERIFY(!w->resultModel(0)->columns().marks);
    }

    // A saved file has the absent field after the others, "#" for the
    // words the list lacks; without marks, no such field.
    void theSavedFileHasTheMarks()
    {
        open();
        ui(w).Afficherlesrallonges1->trigger();
        ui(w).MarquesTWL1->trigger();
        search("TESAN");
        nextSavePath = fx->filePath("marks.csv");
        ui(w).Enregistrerlesresultats1->trigger();
        const QList<QByteArray> lines = readFile(nextSavePath).split('\n');
        QCOMPARE(lines.first(), QByteArray("length,word,score,front,back,absent"));
        const QSet<QString> twl = wordsOf("TWL");
        int rows = 0;
        for (const QByteArray &line : lines.mid(1)) {
            if (line.isEmpty())
                continue;
            const QList<QByteArray> fields = line.split(',');
            QCOMPARE(fields.size(), 6);
            QCOMPARE(fields[5], QByteArray(twl.contains(QString::fromLatin1(fields[1])) ? "" : "#"));
            ++rows;
        }
        QCOMPARE(rows, 10);

        ui(w).Marquesaucune1->trigger();
        QFile::remove(nextSavePath);
        ui(w).Enregistrerlesresultats1->trigger();
        QVERIFY(readFile(nextSavePath).startsWith("length,word,score,front,back\n"));
    }

    // The marks' column takes its room from the words', so that the list
    // keeps its width in every layout, the Compacte results page's 428 px
    // included; the mark and its header show whole.
    void theColumnFitsTheList_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("hooks");
        for (const char *layout : {"Standard", "Compacte", "Verticale"})
            for (bool hooks : {false, true})
                QTest::addRow("%s%s", layout, hooks ? ", hooks" : "") << layout << hooks;
    }
    void theColumnFitsTheList()
    {
        QFETCH(QString, layout);
        QFETCH(bool, hooks);
        open(settingsIn(layout.toLatin1().constData()));
        if (hooks)
            ui(w).Afficherlesrallonges1->trigger();
        ui(w).MarquesTWL1->trigger();
        search("TESAN");
        if (layout == "Compacte")
            QCOMPARE(w->frameGeometry().width(), 428);
        for (int tab = 0; tab < ui(w).PageControl1->count(); ++tab) {
            ui(w).PageControl1->setCurrentIndex(tab);
            QTableView *list = ui(w).ListView;
            const ResultColumns c = w->resultModel(tab)->columns();
            QVERIFY(c.marks && c.hooks == hooks);
            int total = 0;
            for (int column = 0; column < c.count(); ++column) {
                QVERIFY2(list->columnWidth(column) > 0, qPrintable(QString::number(column)));
                total += list->columnWidth(column);
            }
            QVERIFY2(total <= list->viewport()->width(),
                     qPrintable(QStringLiteral("%1 px of columns in %2").arg(total).arg(list->viewport()->width())));
            const int mark = list->columnWidth(c.mark());
            QVERIFY(mark >= list->fontMetrics().horizontalAdvance(QLatin1Char('#')));
            QVERIFY(mark >= header()->fontMetrics().horizontalAdvance(QLatin1Char('#')));
            QVERIFY(mark < list->columnWidth(c.word()));
            QVERIFY(list->columnWidth(c.word()) >= list->fontMetrics().horizontalAdvance(QStringLiteral("ETNAS")));
        }
    }
};

QTEST_MAIN(MarksWindowTest)
#include "marks_window_test.moc"
