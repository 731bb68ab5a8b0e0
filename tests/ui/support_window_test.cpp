// The bingos and support letters in the window: the length group's third
// rule, the support column of the supported words' tab, and the searches
// the results' menu runs on a word; driven offscreen through the real
// window and checked against the engine and lettrino-find.
#include "Lettrino_main.h"
#include "criteria_rules.h"
#include "file_dialog.h"
#include "fields.h"
#include "quiet_offscreen.h"
#include "recording_host.h"
#include "results_panel.h"
#include "results_rules.h"
#include "search_run.h"
#include "ui_texts.h"
#include "widgets.h"
#include "window_fixture.h"

#include "tool_runner.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QSet>
#include <QTimer>

#include <memory>

using namespace lettrino;

namespace {

const QByteArray kFrenchOds =
    "Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n";

QByteArray settingsIn(const char *layout)
{
    return QByteArray("Apparence:") + layout + "\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n";
}

// TES's bingos are TES and SET; the words it makes with one board letter
// are, by that letter: SEAT EATS (A), NEST SENT (N), TESS (S), TEST (T),
// ZEST (Z). AXES takes two letters more. The other lists hold the
// benjamins (???TES) and the extensions (*TES*) of TES.
const std::map<int, QByteArray> kLists = {
    {2, "ES\r\nTE\r\n"},
    {3, "TES\r\nSET\r\n"},
    {4, "ZEST\r\nTEST\r\nSEAT\r\nEATS\r\nAXES\r\nTESS\r\nNEST\r\nSENT\r\n"},
    {5, "TESTS\r\nRATES\r\nNESTS\r\nZESTE\r\n"},
    {6, "CARTES\r\nPORTES\r\nTESTER\r\nZESTES\r\n"},
};

// A tab's rows as the player reads them: "X WORD score" with a support
// letter, "WORD score" without.
QStringList tabRows(const ResultModel *model)
{
    QStringList rows;
    const ResultColumns c = model->columns();
    for (int row = 0; row < model->rowCount(); ++row) {
        QString text = model->data(model->index(row, c.word()), Qt::DisplayRole).toString() + ' ' +
                       model->data(model->index(row, c.score()), Qt::DisplayRole).toString();
        if (c.support)
            text = model->data(model->index(row, c.supportLetter()), Qt::DisplayRole).toString() + ' ' + text;
        rows << text;
    }
    return rows;
}

} // namespace

class SupportWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> fx;
    TForm1 *w = nullptr;
    QString nextSavePath;

    void writeLists()
    {
        for (const char *set : {"ODS", "SOW", "TWL"})
            for (int n = 2; n <= 15; ++n) {
                const auto it = kLists.find(n);
                QVERIFY(fx->writeWordList(set, n, it == kLists.end() ? QByteArray() : it->second));
            }
    }
    void open(const QByteArray &settings = kFrenchOds)
    {
        fx = std::make_unique<WindowFixture>();
        writeLists();
        w = fx->open(settings);
        QVERIFY(w);
    }
    void searchSupport(const QString &rack, int jokers)
    {
        ui(w).Edit2->setText(rack);
        ui(w).UpDown_jok->setPosition(jokers);
        ui(w).RadioButton13->click();
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QVERIFY(w->isSearchIdle());
    }
    QHeaderView *header() const { return ui(w).ListView->horizontalHeader(); }
    void clickHeader(int column)
    {
        const QPoint at(header()->sectionViewportPosition(column) + header()->sectionSize(column) / 2,
                        header()->height() / 2);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, at);
    }
    // The tabs' rows as the engine reports them for `query`, one entry per
    // length, in the order of the tabs.
    std::vector<QStringList> engineTabs(const SearchQuery &query)
    {
        RecordingHost host;
        SearchRun(w->wordLists(), query, host).execute();
        std::vector<QStringList> tabs;
        for (const Accepted &a : host.words) {
            if (a.newGroup)
                tabs.emplace_back();
            QString row = QString::fromStdString(a.word) + ' ' + QString::number(a.score);
            if (a.support)
                row = QString(QLatin1Char(a.support)) + ' ' + row;
            tabs.back() << row;
        }
        return tabs;
    }
    std::vector<QStringList> windowTabs() const
    {
        std::vector<QStringList> tabs;
        for (int i = 0; i < ui(w).PageControl1->count(); ++i)
            tabs.push_back(tabRows(w->resultModel(i)));
        return tabs;
    }
    QByteArray savedCsv()
    {
        nextSavePath = fx->filePath("window.csv");
        QFile::remove(nextSavePath);
        ui(w).Enregistrerlesresultats1->trigger();
        return readFile(nextSavePath);
    }
    QByteArray finderCsv(const QStringList &arguments)
    {
        const ToolResult finder = runTool(QStringLiteral(LETTRINO_FIND_EXE),
                                          QStringList{"--dir", fx->path(), "--csv"} + arguments);
        if (finder.exitCode != 0)
            qWarning("%s", finder.err.constData());
        return finder.out;
    }
    // Selects `word` on the tab of its length, as a click on it would.
    bool chooseWord(const QString &word)
    {
        for (int i = 0; i < ui(w).PageControl1->count(); ++i) {
            if (ui(w).PageControl1->tabText(i) != QString::number(word.size()))
                continue;
            ui(w).PageControl1->setCurrentIndex(i);
            const ResultModel *model = w->resultModel(i);
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->word(row) == word) {
                    ui(w).ListView->selectRow(row);
                    return w->currentWord() == word;
                }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        installQuietOffscreen();
        setSaveFileNameHook([this](const QString &, const QString &, const QString &) { return nextSavePath; });
    }
    void cleanup() { fx.reset(); }

    // The rule greys out the letters and the sequence, whose texts then
    // count for nothing; a search's end and another rule leave the groups
    // as the rules in force want them.
    void theRuleLeavesTheRackAlone()
    {
        open();
        ui(w).Edit4->setText("Z");
        ui(w).Edit6->setText("A");
        ui(w).Edit8->setText("ST");
        ui(w).RadioButton13->click();
        for (QGroupBox *g : {ui(w).GroupBox1, ui(w).GroupBox2, ui(w).GroupBox4})
            QVERIFY2(!g->isEnabled(), qPrintable(g->objectName()));
        for (QGroupBox *g : {ui(w).GroupBox3, ui(w).GroupBox5, ui(w).GroupBox6})
            QVERIFY2(g->isEnabled(), qPrintable(g->objectName()));
        const SearchQuery q = w->readQuery();
        QCOMPARE(int(q.lengthMode), int(LengthMode::Support));
        QVERIFY(q.letter1.empty() && q.letter2.empty() && q.sequence.empty() && q.pattern.empty());
        QCOMPARE(ui(w).Edit4->text(), QString("Z")); // the fields keep their texts
        QCOMPARE(ui(w).StringGrid1->item(4, 1)->text(), QString("   Scrabbles et appuis"));
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(ui(w).StringGrid1->item(row, 1)->text(), QString());

        searchSupport("TES", 0);
        QCOMPARE(ui(w).PageControl1->count(), 2);
        for (QGroupBox *g : {ui(w).GroupBox1, ui(w).GroupBox2, ui(w).GroupBox4})
            QVERIFY2(!g->isEnabled(), qPrintable(g->objectName()));
        QVERIFY(ui(w).GroupBox3->isEnabled() && ui(w).GroupBox5->isEnabled());

        // Another rule gives the groups and their summary rows back.
        ui(w).RadioButton3->click();
        for (QGroupBox *g : {ui(w).GroupBox1, ui(w).GroupBox2, ui(w).GroupBox4})
            QVERIFY2(g->isEnabled(), qPrintable(g->objectName()));
        QCOMPARE(ui(w).StringGrid1->item(1, 1)->text(), texts::summaryLetter("francais", "Z", PositionMode::Anywhere, "1"));
        QCOMPARE(ui(w).StringGrid1->item(3, 1)->text(), texts::summaryLetter("francais", "ST", PositionMode::Anywhere, "1"));

        // Under the pattern rule, leaving the support rule gives back the
        // sequence group only.
        ui(w).RadioButton12->click();
        ui(w).RadioButton13->click();
        QVERIFY(!ui(w).GroupBox4->isEnabled());
        ui(w).RadioButton2->click();
        QVERIFY(ui(w).GroupBox4->isEnabled());
        QVERIFY(!ui(w).GroupBox1->isEnabled() && !ui(w).GroupBox2->isEnabled());
    }

    // The first-run panel locks every group; leaving it gives back those
    // that the rules in force leave in.
    void theFirstRunPanelLeavesTheRuleItsGroups()
    {
        fx = std::make_unique<WindowFixture>();
        writeLists();
        w = fx->start();
        QVERIFY(w && w->firstRun());
        ui(w).RadioButton13->setChecked(true);
        for (QGroupBox *g : {ui(w).GroupBox1, ui(w).GroupBox3, ui(w).GroupBox4, ui(w).GroupBox5})
            QVERIFY2(!g->isEnabled(), qPrintable(g->objectName()));
        QTest::mouseClick(ui(w).Button_langue, Qt::LeftButton);
        QVERIFY(!ui(w).Panel_langue->isVisible());
        for (QGroupBox *g : {ui(w).GroupBox1, ui(w).GroupBox2, ui(w).GroupBox4})
            QVERIFY2(!g->isEnabled(), qPrintable(g->objectName()));
        for (QGroupBox *g : {ui(w).GroupBox3, ui(w).GroupBox5, ui(w).GroupBox6})
            QVERIFY2(g->isEnabled(), qPrintable(g->objectName()));
    }

    // Focus on the number of letters: the exact length, none of the three
    // rules checked.
    void focusOnTheLengthUnchecksEveryRule()
    {
        open();
        QApplication::setActiveWindow(w);
        ui(w).RadioButton13->click();
        QVERIFY(ui(w).RadioButton13->isChecked());
        ui(w).Edit1->setFocus(Qt::MouseFocusReason);
        QVERIFY(!ui(w).RadioButton2->isChecked() && !ui(w).RadioButton3->isChecked() &&
                !ui(w).RadioButton13->isChecked());
        QCOMPARE(int(w->readQuery().lengthMode), int(LengthMode::Exact));
        QVERIFY(ui(w).GroupBox1->isEnabled() && ui(w).GroupBox4->isEnabled());
        QCOMPARE(ui(w).StringGrid1->item(4, 1)->text(), texts::summaryExact("francais", ui(w).Edit1->text()));
    }

    void theRuleInBothLanguages()
    {
        open();
        ui(w).RadioButton13->click();
        QCOMPARE(ui(w).RadioButton13->text(), QString("Scrabbles et appuis"));
        ui(w).English1->trigger();
        QCOMPARE(ui(w).RadioButton13->text(), QString("Bingos and support letters"));
        QCOMPARE(ui(w).StringGrid1->item(4, 1)->text(), QString("   Bingos and support letters"));
        QVERIFY(ui(w).RadioButton13->isChecked());
    }

    // The bingos on their length's tab, the supported words on the next
    // one by support letter, as the engine reports them.
    void theWindowShowsWhatTheEngineFinds_data()
    {
        QTest::addColumn<QString>("rack");
        QTest::addColumn<int>("jokers");
        QTest::addColumn<bool>("hooks");
        QTest::newRow("TES") << "TES" << 0 << false;
        QTest::newRow("TES with hooks") << "TES" << 0 << true;
        QTest::newRow("TE and a blank: a word under several letters") << "TE" << 1 << false;
        QTest::newRow("SET and a blank, hooks") << "SET" << 1 << true;
        QTest::newRow("no bingo: the supported words' tab alone") << "AXE" << 0 << false;
    }
    void theWindowShowsWhatTheEngineFinds()
    {
        QFETCH(QString, rack);
        QFETCH(int, jokers);
        QFETCH(bool, hooks);
        open();
        if (hooks)
            ui(w).Afficherlesrallonges1->trigger();
        searchSupport(rack, jokers);
        SearchQuery q;
        q.rack = rack.toStdString();
        q.jokers = jokers;
        q.lengthMode = LengthMode::Support;
        const std::vector<QStringList> expected = engineTabs(q);
        QVERIFY(!expected.empty());
        QCOMPARE(windowTabs(), expected);
        const int n = int(rack.size()) + jokers;
        const int last = ui(w).PageControl1->count() - 1;
        QCOMPARE(ui(w).PageControl1->tabText(last), QString::number(n + 1));
        QVERIFY(w->resultModel(last)->columns().support);
        QCOMPARE(w->resultModel(last)->columns().hooks, hooks);
        if (last == 1)
            QVERIFY(!w->resultModel(0)->columns().support); // the bingos have none
    }

    void theCaptionCountsTheSupportLetters()
    {
        open();
        searchSupport("TES", 0);
        QCOMPARE(tabRows(w->resultModel(0)), (QStringList{"TES 3", "SET 3"}));
        QStringList words;
        for (const QString &row : tabRows(w->resultModel(1)))
            words << row.section(' ', 0, 1);
        QCOMPARE(words, (QStringList{"A SEAT", "A EATS", "N NEST", "N SENT", "S TESS", "T TEST", "Z ZEST"}));
        const auto caption = [&](int tab) {
            return w->resultModel(tab)->headerData(w->resultModel(tab)->columns().word(), Qt::Horizontal,
                                                   Qt::DisplayRole).toString();
        };
        QCOMPARE(caption(1), QString("7 mot(s), 5 appuis"));
        QCOMPARE(caption(0), texts::countColumnCaption("francais", 2, 3));
        const ResultModel *supported = w->resultModel(1);
        QCOMPARE(supported->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Appui"));
        QCOMPARE(supported->data(supported->index(0, 0), Qt::ToolTipRole).toString(), QString("Lettre d'appui : A"));
        QCOMPARE(supported->data(supported->index(0, 0), Qt::AccessibleTextRole).toString(),
                 QString("Lettre d'appui : A"));
        ui(w).English1->trigger();
        searchSupport("TES", 0); // the same lists in every set
        QCOMPARE(caption(1), QString("7 word(s), 5 support letters"));
        const ResultModel *english = w->resultModel(1);
        QCOMPARE(english->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Support"));
        QCOMPARE(english->data(english->index(6, 0), Qt::ToolTipRole).toString(), QString("Support letter: Z"));
    }

    // The draw AGNORST over the real French lists, when a dist/ is at hand.
    void theDrawAGNORSTOnTheRealLists()
    {
        const QString dist = qEnvironmentVariable("LETTRINO_DIST_DIR");
        if (dist.isEmpty() || !QFile::exists(dist + "/Dicos/ODS/dico8.txt"))
            QSKIP("LETTRINO_DIST_DIR does not point at an assembled dist/");
        open();
        for (int n : {7, 8, 9})
            QVERIFY(fx->writeWordList("ODS", n, readFile(dist + QStringLiteral("/Dicos/ODS/dico%1.txt").arg(n))));
        searchSupport("AGNORST", 0);
        QCOMPARE(ui(w).PageControl1->count(), 2);
        QCOMPARE(ui(w).PageControl1->tabText(0), QString("7"));
        QStringList bingos, supported;
        for (const QString &row : tabRows(w->resultModel(0)))
            bingos << row.section(' ', 0, 0);
        for (const QString &row : tabRows(w->resultModel(1)))
            supported << row.section(' ', 0, 1);
        QCOMPARE(bingos, QStringList{"ROTANGS"});
        QCOMPARE(supported, (QStringList{"E ESTRAGON", "E GATERONS", "E REGATONS", "E ROGNATES", "I GRANITOS",
                                         "M ANGSTROM", "O RAGOTONS", "O ROGATONS", "T GRATTONS", "U TARGUONS"}));
        QCOMPARE(w->resultModel(1)->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("10 mot(s), 6 appuis"));
        SearchQuery q;
        q.rack = "AGNORST";
        q.lengthMode = LengthMode::Support;
        QCOMPARE(windowTabs(), engineTabs(q));
    }

    // Saving writes the support field after the hooks, as the finder does.
    void theSavedCsvHasTheSupportField_data()
    {
        QTest::addColumn<QStringList>("options"); // the finder's, turned on in the window too
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("plain") << QStringList{} << QByteArray("length,word,score,support\n5,RATES,5,A\n");
        QTest::newRow("hooks, by score") << QStringList{"--hooks", "--sort", "score"}
                                         << QByteArray("length,word,score,front,back,support\n5,ZESTE,14,,S,E\n");
    }
    void theSavedCsvHasTheSupportField()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, head);
        open();
        if (options.contains("--hooks"))
            ui(w).Afficherlesrallonges1->trigger();
        searchSupport("TES", 1);
        if (options.contains("score"))
            clickHeader(w->resultModel(ui(w).PageControl1->currentIndex())->columns().score());
        const QByteArray window = savedCsv();
        QCOMPARE(window, finderCsv(QStringList{"--rack", "TES", "--jokers", "1", "--mode", "support"} + options));
        QVERIFY2(window.startsWith(head), window.constData());
        QVERIFY(window.contains(",Z\n")); // ZESTE, supported by Z
        QVERIFY(window.contains("\n4,ZEST,13,")); // a bingo, with the blank
    }

    // On the supported words' tab the header sorts as on any tab; the
    // support header goes back to the lists' order, by support letter;
    // Ctrl+1 and Ctrl+2 find the word and score columns past it.
    void sortingOnTheSupportTab()
    {
        open();
        ui(w).Afficherlesrallonges1->trigger();
        searchSupport("TES", 0);
        ui(w).PageControl1->setCurrentIndex(1);
        const ResultModel *model = w->resultModel(1);
        const ResultColumns c = model->columns();
        QCOMPARE(c.supportLetter(), 0);
        QCOMPARE(c.front(), 1);
        QCOMPARE(c.word(), 2);
        QCOMPARE(c.back(), 3);
        QCOMPARE(c.score(), 4);
        QCOMPARE(model->columnCount(), 5);
        const QStringList listOrder = tabRows(model);
        clickHeader(c.score());
        QCOMPARE(w->resultModel(1)->data(model->index(0, c.word()), Qt::DisplayRole).toString(), QString("ZEST"));
        QCOMPARE(header()->sortIndicatorSection(), c.score());
        clickHeader(c.supportLetter());
        QCOMPARE(tabRows(model), listOrder);
        QCOMPARE(header()->sortIndicatorSection(), c.word());
        QApplication::setActiveWindow(w);
        ui(w).ListView->setFocus();
        QTest::keyClick(ui(w).ListView, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(header()->sortIndicatorSection(), c.score());
        QTest::keyClick(ui(w).ListView, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(tabRows(model), listOrder);
        clickHeader(c.front());
        QCOMPARE(header()->sortIndicatorSection(), c.front());
        // The hooks are the words' own: ZEST takes an E behind (ZESTE), TEST
        // and NEST an S (TESTS, NESTS).
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString word = model->word(row);
            const QString back = model->data(model->index(row, c.back()), Qt::DisplayRole).toString();
            QCOMPARE(back, word == "ZEST" ? QString("E") : word == "TEST" || word == "NEST" ? QString("S") : QString());
        }
        // Hiding the hooks keeps the support letter first.
        ui(w).Afficherlesrallonges1->trigger();
        QCOMPARE(model->columns().word(), 1);
        QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole).toString().size(), 1);
        // Copying the word copies the word, not its letter.
        ui(w).ListView->selectRow(0);
        ui(w).Copierlemot2->trigger();
        QCOMPARE(QApplication::clipboard()->text(), model->word(0));
    }

    // The support column takes its room from the words', so that the list
    // keeps its width in every layout, the Compacte results page's 428 px
    // included; the support letter and its header show whole.
    void theColumnsFitTheList_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("hooks");
        QTest::addColumn<bool>("english");
        for (const char *layout : {"Standard", "Compacte", "Verticale"})
            for (bool hooks : {false, true}) {
                QTest::addRow("%s%s", layout, hooks ? ", hooks" : "") << layout << hooks << false;
                QTest::addRow("%s%s, English", layout, hooks ? ", hooks" : "") << layout << hooks << true;
            }
    }
    void theColumnsFitTheList()
    {
        QFETCH(QString, layout);
        QFETCH(bool, hooks);
        QFETCH(bool, english);
        open(settingsIn(layout.toLatin1().constData()));
        if (english)
            ui(w).English1->trigger();
        if (hooks)
            ui(w).Afficherlesrallonges1->trigger();
        searchSupport("TES", 1);
        if (layout == "Compacte")
            QCOMPARE(w->frameGeometry().width(), 428);
        const int last = ui(w).PageControl1->count() - 1;
        ui(w).PageControl1->setCurrentIndex(last);
        QTableView *list = ui(w).ListView;
        const ResultColumns c = w->resultModel(last)->columns();
        QVERIFY(c.support);
        int total = 0;
        for (int column = 0; column < c.count(); ++column) {
            QVERIFY2(list->columnWidth(column) > 0, qPrintable(QString::number(column)));
            total += list->columnWidth(column);
        }
        QVERIFY2(total <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1 px of columns in %2").arg(total).arg(list->viewport()->width())));
        const int support = list->columnWidth(c.supportLetter());
        QVERIFY(support >= list->fontMetrics().horizontalAdvance(QLatin1Char('W')));
        QVERIFY(support >= header()->fontMetrics().horizontalAdvance(
                               w->resultModel(last)->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString()));
        QVERIFY(support < list->columnWidth(c.word()));
        // The word column keeps its caption whole, or with the hooks beside
        // it at least its words.
        const QString caption = w->resultModel(last)->headerData(c.word(), Qt::Horizontal, Qt::DisplayRole).toString();
        const int needs = hooks ? list->fontMetrics().horizontalAdvance(QStringLiteral("ZESTE"))
                                : header()->fontMetrics().horizontalAdvance(caption);
        QVERIFY2(list->columnWidth(c.word()) >= needs, qPrintable(caption));
    }

    // Each search on a word replaces the criteria as a player would and
    // shows what the finder prints for them; the extensions leave the word
    // itself out.
    void searchesOnAWord_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("rack");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("finder");
        QTest::newRow("anagrams") << "Anagrammesdumot1" << "TES" << "" << 3 << int(LengthMode::Exact)
                                  << QStringList{"--rack", "TES", "--mode", "exact", "--length", "3"};
        QTest::newRow("support letters") << "Lettresdappuidumot1" << "TES" << "" << 3 << int(LengthMode::Support)
                                         << QStringList{"--rack", "TES", "--mode", "support"};
        QTest::newRow("benjamins") << "Benjaminsdumot1" << "" << "???TES" << 6 << int(LengthMode::Exact)
                                   << QStringList{"--pattern", "???TES", "--mode", "exact", "--length", "6"};
        QTest::newRow("extensions") << "Rallongesdumot1" << "" << "*TES*" << 3 << int(LengthMode::All)
                                    << QStringList{"--pattern", "*TES*", "--mode", "all"};
    }
    void searchesOnAWord()
    {
        QFETCH(QString, action);
        QFETCH(QString, rack);
        QFETCH(QString, pattern);
        QFETCH(int, length);
        QFETCH(int, mode);
        QFETCH(QStringList, finder);
        open();
        ui(w).RadioButton3->click();
        ui(w).Edit2->setText("SET");
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QVERIFY(chooseWord("TES"));
        // Criteria the search replaces: a letter placed, a sequence, jokers,
        // another rack.
        ui(w).Edit4->setText("Z");
        ui(w).RadioButton1->click();
        ui(w).Edit6->setText("A");
        ui(w).Edit8->setText("E");
        ui(w).Edit2->setText("AXE");
        ui(w).UpDown_jok->setPosition(1);

        w->findChild<QAction *>(action)->trigger();
        QVERIFY(w->isSearchIdle());
        QCOMPARE(ui(w).Edit2->text(), rack);
        QCOMPARE(ui(w).Edit3->text(), QString("0"));
        QCOMPARE(ui(w).Edit4->text(), QString());
        QCOMPARE(ui(w).Edit6->text(), QString());
        QVERIFY(ui(w).RadioButton4->isChecked() && ui(w).RadioButton6->isChecked());
        QCOMPARE(ui(w).RadioButton12->isChecked(), !pattern.isEmpty());
        QCOMPARE(ui(w).Edit8->text(), pattern);
        QCOMPARE(ui(w).Edit1->text(), QString::number(length));
        const SearchQuery q = w->readQuery();
        QCOMPARE(int(q.lengthMode), mode);
        QCOMPARE(q.jokers, 0);
        QCOMPARE(QString::fromStdString(q.rack), rack);
        QCOMPARE(QString::fromStdString(q.pattern), pattern);
        QVERIFY(q.letter1.empty() && q.letter2.empty() && q.sequence.empty());
        QCOMPARE(ui(w).StringGrid1->item(0, 1)->text(), texts::summaryRack("francais", rack, "0"));

        const QByteArray expected = finderCsv(finder);
        QCOMPARE(savedCsv(), expected);
        QVERIFY(expected.count('\n') > 2);
        // The word is none of its extensions.
        if (action == "Rallongesdumot1")
            QVERIFY(!expected.contains(",TES,") && expected.contains(",TEST,") && expected.contains(",TESTER,"));
    }

    // The word is none of its extensions: with no other word of its length,
    // its length has no tab; the counts are the others'.
    void theExtensionsLeaveTheWordOut()
    {
        open();
        ui(w).RadioButton3->click();
        ui(w).Edit2->setText("TEST");
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QVERIFY(chooseWord("TEST"));
        ui(w).Rallongesdumot1->trigger();
        QStringList tabs;
        for (int i = 0; i < ui(w).PageControl1->count(); ++i)
            tabs << ui(w).PageControl1->tabText(i) + ':' + tabRows(w->resultModel(i)).join(',');
        QCOMPARE(tabs, (QStringList{"6:TESTER 6", "5:TESTS 5"}));
        QCOMPARE(ui(w).StatusBar2->text(), texts::countsLine("francais", 2, "TESTER", 6));
        QCOMPARE(ui(w).Edit8->text(), QString("*TEST*"));
        QVERIFY(ui(w).RadioButton3->isChecked());
    }

    // The four are reached from the keyboard: Shift+F10 opens the menu and
    // each item's access letter runs it.
    void searchesOnAWordFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("mode");
        QTest::newRow("anagrams") << "Anagrammesdumot1" << int(LengthMode::Exact);
        QTest::newRow("support letters") << "Lettresdappuidumot1" << int(LengthMode::Support);
        QTest::newRow("benjamins") << "Benjaminsdumot1" << int(LengthMode::Exact);
        QTest::newRow("extensions") << "Rallongesdumot1" << int(LengthMode::All);
    }
    void searchesOnAWordFromTheKeyboard()
    {
        QFETCH(QString, action);
        QFETCH(int, mode);
        open();
        ui(w).RadioButton3->click();
        ui(w).Edit2->setText("TES");
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QVERIFY(chooseWord("TES"));
        QAction *item = w->findChild<QAction *>(action);
        const QString caption = item->text();
        const qsizetype mark = caption.indexOf('&');
        QVERIFY2(mark >= 0 && mark + 1 < caption.size(), qPrintable(caption));
        const QChar letter = caption.at(mark + 1).toLower();
        // The access letters of the menu are all different.
        QSet<QChar> letters;
        for (QAction *a : ui(w).PopupMenu1->actions()) {
            const qsizetype at = a->text().indexOf('&');
            if (at < 0)
                continue;
            const QChar c = a->text().at(at + 1).toLower();
            QVERIFY2(!letters.contains(c), qPrintable(a->text()));
            letters.insert(c);
        }
        QApplication::setActiveWindow(w);
        ui(w).ListView->setFocus();
        bool chosen = false;
        QTimer::singleShot(0, w, [&] {
            QMenu *menu = ui(w).PopupMenu1;
            if (!menu->isVisible())
                return;
            QTest::keyClick(menu, letter.toLatin1());
            chosen = true;
        });
        QTest::keyClick(ui(w).ListView, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(chosen);
        QTRY_COMPARE(int(w->readQuery().lengthMode), mode);
        QTRY_VERIFY(w->isSearchIdle() && !w->runInProgress());
        QVERIFY(ui(w).PageControl1->count() > 0);
    }

    // A word too long for its benjamins (12 letters at most) leaves the item
    // greyed out.
    void benjaminsOfALongWordAreNotOffered()
    {
        QCOMPARE(wordSearchPossible(WordSearch::Benjamins, "ABCDEFGHIJKL"), true);
        QCOMPARE(wordSearchPossible(WordSearch::Benjamins, "ABCDEFGHIJKLM"), false);
        QCOMPARE(wordSearchPossible(WordSearch::Extensions, "ABCDEFGHIJKLMNO"), true);
        open();
        bool seen = false;
        qobject_cast<ResultsPanel *>(ui(w).GroupBox7)->setCurrentWord("ABCDEFGHIJKLM");
        QTimer::singleShot(0, w, [&] {
            seen = true;
            QVERIFY(!ui(w).Benjaminsdumot1->isEnabled());
            QVERIFY(ui(w).Anagrammesdumot1->isEnabled());
            ui(w).PopupMenu1->close();
        });
        ui(w).PopupMenu1->popup(QPoint(0, 0));
        QTRY_VERIFY(seen);
    }
};

QTEST_MAIN(SupportWindowTest)
#include "support_window_test.moc"
