// A player's session in one window: a seeded random sequence of what a
// player does (criteria typed and clicked, searches, other tabs, sorting,
// skins, layouts, languages, word checks, a stop during a search), with the
// window checked against the engine after every search.
//
// LETTRINO_SESSION_STEPS sets the length of the session (a short one by
// default), LETTRINO_SESSION_SEED replays a failing one.
#include "Lettrino_main.h"
#include "criteria_rules.h"
#include "fields.h"
#include "quiet_offscreen.h"
#include "recording_host.h"
#include "result_order.h"
#include "results_rules.h"
#include "search_run.h"
#include "ui_texts.h"
#include "widgets.h"
#include "window_fixture.h"
#include "word_check.h"
#include "word_pattern.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace lettrino;

namespace {

// Keeps the capitals A to Z and drops everything else: "A R1" gives "AR". Lower-case letters are
// dropped, not raised, so the field's text has to be in capitals already when it is read.
QString letters(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'A' && c <= u'Z')
            out += c;
    return out;
}

// An empty or unreadable field gives the fallback. A number that does parse is returned as it is,
// zero and negatives included, with no range check.
int number(const QString &text, int fallback)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : fallback;
}

// Two buttons settle three answers: when neither is checked the mode is Anywhere, which also
// covers the pattern button of the sequence group.
PositionMode modeOf(const RadioBox *fromStart, const RadioBox *fromEnd)
{
    return fromStart->isChecked() ? PositionMode::FromStart
           : fromEnd->isChecked() ? PositionMode::FromEnd
                                  : PositionMode::Anywhere;
}

} // namespace

// The test keeps its own account of what the window should show (sort order, word set, marks, last
// query) and updates it beside each simulated action. checkAgainstEngine() then runs the engine on
// that account and compares the result with the window row by row, so a step that changes the
// window must change the matching field before the check.
class SessionTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> fx;
    // The lists of the test's installation, read by the engine alone.
    lettrino::WordListSource installedLists() const
    {
        // A new source on each call, separate from the one the window uses, so that the expected
        // answers don't pass through the window's own w->wordLists().
        return lettrino::WordListSource(QFile::encodeName(fx->path()).toStdString());
    }
    TForm1 *w = nullptr;
    QRandomGenerator rng;
    QStringList trail; // what the session did, printed on failure
    // The order the rows should be in. It outlives a search, and goes back to List when the column
    // it sorts by is hidden.
    ResultOrder order = ResultOrder::List;
    // The set chosen in the language menu; it also names the list that stopDuringSearch()
    // overwrites.
    QString code = QStringLiteral("ODS");
    std::string marks; // the set whose missing words are marked; empty: none
    int searches = 0;
    // How many of fx->messages are already accounted for; one more than this after a step means a
    // new message.
    int messagesSeen = 0;
    // False until a first search has been checked, and again after a stopped one. While it is
    // false the rows and the counts are not compared with the engine.
    bool searched = false;
    // The criteria of the last search that ran. They are kept because the panel can be edited
    // afterwards while the old results stay on show.
    SearchQuery lastQuery;
    std::string lastCode, lastLanguage;
    RunEndedReport lastEnd; // of the last search checked

    // Gives 0 to n - 1, so n must be above zero. The session's choices all come from this one
    // generator: adding, removing or reordering a draw changes what a given seed replays.
    int pick(int n) { return static_cast<int>(rng.bounded(n)); }
    void note(const QString &step) { trail << step; }
    // The last 25 steps. With 30 steps noted the text starts at index 5; with fewer than 25, max()
    // keeps the start at 0.
    QString trailText() const { return trail.mid(std::max(0, int(trail.size()) - 25)).join(QLatin1String(" / ")); }

    // Lists of random words over a small alphabet, so that racks find
    // words of many lengths; the same words in every set, each set with a
    // few of its own.
    void writeLists()
    {
        // A fixed seed, independent of the session's, so that a second call writes the same files
        // again. stopDuringSearch() relies on this to undo its change.
        QRandomGenerator words(7);
        const QByteArray alphabet = "AEIRSTNLOUKZ";
        for (const char *set : {"ODS", "SOW", "TWL"}) {
            for (int n = 2; n <= 15; ++n) {
                // The set drops duplicates and sorts, so each file lists distinct words in byte
                // order.
                std::set<QByteArray> list;
                // The count must stay below the number of words that can be formed, or the loop
                // below never ends. Two letters give 12 x 8 = 96 words, hence 60 and not 400;
                // three letters give 12 x 8 x 8 = 768, enough for 400.
                const int count = n == 2 ? 60 : n <= 9 ? 400 : 40;
                while (int(list.size()) < count) {
                    QByteArray word;
                    // The first letter and every third one after it come from all twelve letters,
                    // the others from the first eight, AEIRSTNL. O, U, K and Z are therefore
                    // rarer, and more of the words can be made from a small rack.
                    for (int i = 0; i < n; ++i)
                        word += alphabet[int(words.bounded(i % 3 == 0 ? 12 : 8))];
                    list.insert(word);
                }
                QByteArray bytes;
                for (const QByteArray &word : list)
                    bytes += word + "\r\n";
                // A failed QVERIFY returns from this helper only. The caller goes on, and the
                // session loop notices the failure through currentTestFailed().
                QVERIFY(writeWordList(fx->path(), QLatin1String(set), n, bytes));
            }
        }
    }

    void copySkins()
    {
        QDir(fx->path()).mkpath(QStringLiteral("Skins"));
        for (const char *name : {"Clouds", "Midnight", "Parchment", "Contrast"}) {
            const QString target = fx->filePath(QStringLiteral("Skins/%1.skn").arg(QLatin1String(name)));
            // QFile::copy() refuses to overwrite, so a skin already in place has to go first.
            QFile::remove(target);
            QVERIFY(QFile::copy(QStringLiteral(LETTRINO_SKIN_DIR "/%1.skn").arg(QLatin1String(name)), target));
        }
    }

    // The criteria as the panel shows them, read by the test itself.
    SearchQuery shownQuery() const
    {
        SearchQuery q;
        q.rack = letters(ui(w).Edit2->text()).toStdString();
        q.jokers = ui(w).UpDown_jok->position();
        q.letter1 = letters(ui(w).Edit4->text()).toStdString();
        q.letter1Mode = modeOf(ui(w).RadioButton1, ui(w).RadioButton5);
        // An empty position field counts as 1, the first place, and an empty length field further
        // down as 2, the shortest length writeLists() produces.
        q.letter1Position = number(ui(w).Edit5->text(), 1);
        q.letter2 = letters(ui(w).Edit6->text()).toStdString();
        q.letter2Mode = modeOf(ui(w).RadioButton10, ui(w).RadioButton7);
        q.letter2Position = number(ui(w).Edit7->text(), 1);
        q.sequence = letters(ui(w).Edit8->text()).toStdString();
        q.sequenceMode = modeOf(ui(w).RadioButton9, ui(w).RadioButton11);
        q.sequencePosition = number(ui(w).Edit10->text(), 1);
        q.length = number(ui(w).Edit1->text(), 2);
        // Exact is what remains when none of the three buttons is checked.
        q.lengthMode = ui(w).RadioButton2->isChecked()    ? LengthMode::Longest
                       : ui(w).RadioButton3->isChecked()  ? LengthMode::All
                       : ui(w).RadioButton13->isChecked() ? LengthMode::Support
                                                          : LengthMode::Exact;
        // The support rule is tested before the pattern rule and returns at once, so when both
        // buttons are checked the pattern stays empty.
        if (ui(w).RadioButton13->isChecked()) {
            // The bingos and support letters of the rack alone.
            q.letter1.clear();
            q.letter2.clear();
            q.sequence.clear();
            return q;
        }
        if (ui(w).RadioButton12->isChecked()) {
            // The pattern states the board alone.
            q.pattern = ui(w).Edit8->text().toStdString();
            q.letter1.clear();
            q.letter2.clear();
            q.sequence.clear();
        }
        return q;
    }

    // A pattern as a player types it: lower-case letters, squares, stars
    // and brackets, now and then a piece that makes it unreadable.
    QString randomPattern()
    {
        static const char *const pieces[] = {"a", "e", "i", "r", "s", "t", "n", "?", "?", ".", "*", "[ae]", "[^s]"};
        static const char *const faults[] = {"]", "[", "[]", "^"};
        QString text;
        // One to six pieces. A bracketed group is a single piece, so without a fault every bracket
        // is closed.
        const int n = 1 + pick(6);
        for (int i = 0; i < n; ++i)
            text += QLatin1String(pieces[pick(int(std::size(pieces)))]);
        // One pattern in ten gets a stray sign at any place, the very end included. The result can
        // still be readable: "^" put just after the bracket of "[ae]" gives "[^ae]", of the same
        // form as "[^s]". The check therefore asks WordPattern::parse() and doesn't count on a
        // refusal.
        if (pick(10) == 0)
            text.insert(pick(int(text.size()) + 1), QLatin1String(faults[pick(int(std::size(faults)))]));
        return text;
    }

    // The results shown are the answer to the last search that ran, in
    // the order chosen since; the status line is checked right after a
    // search only.
    void checkAgainstEngine(bool afterSearch)
    {
        // The letter groups count for nothing, and are greyed out, while
        // the pattern rule or the support rule is checked, and the sequence
        // group while the support rule is, a search over or not.
        const bool supportRule = ui(w).RadioButton13->isChecked();
        // These three comparisons come before every early return, so they hold at each call, even
        // before a first search.
        QCOMPARE(ui(w).GroupBox1->isEnabled(), !ui(w).RadioButton12->isChecked() && !supportRule);
        QCOMPARE(ui(w).GroupBox2->isEnabled(), !ui(w).RadioButton12->isChecked() && !supportRule);
        QCOMPARE(ui(w).GroupBox4->isEnabled(), !supportRule);
        if (afterSearch) {
            const SearchQuery query = shownQuery();
            // The support rule wins over a pattern button left checked, as in shownQuery(): no
            // pattern is parsed then, and the rack decides whether the search ran.
            const bool patternRule = ui(w).RadioButton12->isChecked() && !supportRule;
            if (patternRule) {
                PatternProblem problem;
                if (!WordPattern::parse(query.pattern, &problem)) {
                    // Refused with its reason, and nothing ran: the old
                    // results stay, as checked below.
                    QCOMPARE(int(fx->messages.size()), messagesSeen + 1);
                    // The fixture records a message as its title and text joined by a bar. The
                    // text is built from the field as shown, together with the problem parse()
                    // reported.
                    QCOMPARE(fx->messages.back(),
                             texts::patternProblemTitle(w->uiLanguage()) + u'|' +
                                 texts::patternProblemText(w->uiLanguage(), problem, ui(w).Edit8->text()));
                    messagesSeen = int(fx->messages.size());
                    // From here the call behaves as a check without a search: lastQuery is left
                    // alone, and the rows must still be those of the search before.
                    afterSearch = false;
                }
            } else if (query.rack.empty() && query.jokers == 0) {
                // Reached only without the pattern rule. A readable pattern with an empty rack and
                // no jokers goes on to the comparison below as a search that ran.
                return; // the empty-rack message: the old results stay
            }
            QCOMPARE(int(fx->messages.size()), messagesSeen); // no other message
        }
        // Asked a second time because a refused pattern has cleared the flag. Only a search that
        // ran may replace the remembered query, set and language.
        if (afterSearch) {
            const SearchQuery query = shownQuery();
            lastQuery = query;
            lastCode = code.toStdString();
            lastLanguage = w->uiLanguage();
            searched = true;
        }
        if (!searched)
            return;
        const SearchQuery &query = lastQuery;
        RecordingHost host;
        // The set and the language are those of the search, not the current ones: the player may
        // have changed language since, and the rows on show still come from the old set.
        host.code = lastCode;
        host.language = lastLanguage;
        // The hooks and the zero-point jokers are read as they stand now, unlike the query,
        // because their menu items change the rows on show without a new search.
        const bool hooks = ui(w).Afficherlesrallonges1->isChecked();
        const bool zero = ui(w).Jokersazeropoint1->isChecked();
        SearchRun run(installedLists(), query, host, RunOptions{hooks});
        run.execute();
        // Exactly one end report is expected; checkCounts() later reads its totals through
        // lastEnd.
        QCOMPARE(host.ends.size(), std::size_t(1));
        // The engine's words by length, the lengths in the order visited.
        std::vector<int> lengths;
        // The groups point into host.words, so that vector must not grow or be replaced while they
        // are in use. The map sorts by length, which is why the order visited is kept apart in
        // lengths.
        std::map<int, std::vector<const Accepted *>> groups;
        for (const Accepted &word : host.words) {
            // Only the first word of a length carries newGroup. Groups visited as 7 then 5 give
            // the tabs "7" and "5", in that order.
            if (word.newGroup)
                lengths.push_back(word.length);
            groups[word.length].push_back(&word);
        }
        QStringList expectedTabs;
        for (int length : lengths)
            expectedTabs << QString::number(length);
        QStringList tabs;
        for (int i = 0; i < ui(w).PageControl1->count(); ++i)
            tabs << ui(w).PageControl1->tabText(i);
        QVERIFY2(tabs == expectedTabs, qPrintable(tabs.join(QLatin1Char(44)) + QLatin1String(" != ") + expectedTabs.join(QLatin1Char(44))));
        for (int i = 0; i < tabs.size(); ++i) {
            const std::vector<const Accepted *> &rows = groups[lengths[i]];
            // Row numbers in the engine's order, which sortRows() rearranges. If positions ends as
            // {2, 0, 1}, the window's first row must be the engine's third word.
            std::vector<std::uint32_t> positions(rows.size());
            for (std::uint32_t p = 0; p < positions.size(); ++p)
                positions[p] = p;
            // One function serves both the sort key and the comparison below, so the two can't
            // disagree about which score counts.
            const auto scoreOf = [zero](const Accepted &a) { return zero ? a.scoreBlanksZero : a.score; };
            sortRows(order, positions,
                     [&](std::uint32_t p) {
                         // With no marks chosen the lookup is skipped and no word counts as
                         // absent.
                         const bool absent =
                             !marks.empty() && !checkWord(installedLists(), marks, rows[p]->word);
                         return RowKey{rows[p]->word, scoreOf(*rows[p]), p, rows[p]->hooks, absent};
                     });
            const ResultModel *model = w->resultModel(i);
            // Tab i must have a model of its own, whether or not it is the tab in front; the rows
            // of every tab are compared, not only the visible ones.
            QVERIFY(model);
            QCOMPARE(model->rowCount(), int(rows.size()));
            for (int r = 0; r < model->rowCount(); ++r) {
                const Accepted &expected = *rows[positions[r]];
                QCOMPARE(model->word(r), QString::fromStdString(expected.word));
                QCOMPARE(model->score(r), scoreOf(expected));
                QCOMPARE(model->blanks(r), expected.blanks);
                QCOMPARE(model->support(r), expected.support);
                // Hooks are compared only when they are shown; without the option neither side is
                // asked for them.
                if (hooks)
                    QVERIFY(model->hooks(r) == expected.hooks);
                // Each mark is the other list's verdict on the word, asked
                // word by word.
                QCOMPARE(model->columns().marks, !marks.empty());
                if (!marks.empty())
                    QVERIFY2(model->absent(r) == !checkWord(installedLists(), marks, expected.word),
                             expected.word.c_str());
            }
        }
        // What follows concerns the search just run. After a sort, a toggle or a refused pattern,
        // lastEnd keeps the report of the earlier search.
        if (!afterSearch)
            return;
        lastEnd = host.ends.front();
        checkCounts();
        QVERIFY(w->isSearchIdle());
        QCOMPARE(ui(w).Button2->text(), texts::searchButtonStart(w->uiLanguage()));
    }

    // The counts of the last search in the language in force, in full or
    // brief where the window is too narrow for them, and never cut.
    void checkCounts()
    {
        // The setting changes the best word as well as its score, since a word made with jokers
        // may lose first place when they count for nothing. Both values must come from the same
        // side of the report.
        const bool zero = ui(w).Jokersazeropoint1->isChecked();
        const QString best = QString::fromStdString(zero ? lastEnd.bestWordBlanksZero : lastEnd.bestWord);
        const int score = zero ? lastEnd.bestScoreBlanksZero : lastEnd.bestScore;
        // Either wording passes, as the choice depends on the width of the window. The width test
        // below then makes sure that the one chosen fits.
        const QStringList counts{texts::countsLine(w->uiLanguage(), lastEnd.totalCount, best, score),
                                 texts::countsLineBrief(w->uiLanguage(), lastEnd.totalCount, best, score)};
        const QString shown = ui(w).StatusBar2->text();
        QVERIFY2(counts.contains(shown), qPrintable(shown + QLatin1String(" / ") + counts.join(QLatin1String(" / "))));
        QVERIFY2(ui(w).StatusBar2->sizeHint().width() <= ui(w).StatusBar2->width(),
                 qPrintable(QStringLiteral("\"%1\" in %2 px").arg(shown).arg(ui(w).StatusBar2->width())));
    }

    // After a change of language or layout, what the window shows speaks
    // the language in force: the summary states the criteria shown, the
    // lists' captions count their rows, the counts are those of the last
    // search.
    void checkShownTexts()
    {
        const std::string language = w->uiLanguage();
        // The fall-through case is the exact length, the only one whose text includes the number
        // typed.
        const auto lengthValue = [&] {
            if (ui(w).RadioButton2->isChecked())
                return texts::summaryLongest(language);
            if (ui(w).RadioButton3->isChecked())
                return texts::summaryAll(language);
            if (ui(w).RadioButton13->isChecked())
                return texts::summarySupport(language);
            return texts::summaryExact(language, ui(w).Edit1->text());
        };
        // With the pattern rule, the two letters' rows are empty and the
        // sequence's row holds the pattern; with the support rule, the
        // three rows are empty.
        const bool support = ui(w).RadioButton13->isChecked();
        // True under the support rule too, as both rules empty the two letter rows. The last rule
        // row then tells them apart: the pattern's text for one, nothing for the other.
        const bool pattern = ui(w).RadioButton12->isChecked() || support;
        const QStringList summary{
            texts::summaryRack(language, ui(w).Edit2->text(), ui(w).Edit3->text()),
            texts::summaryLetter(language, pattern ? QString() : ui(w).Edit4->text(),
                                 modeOf(ui(w).RadioButton1, ui(w).RadioButton5), ui(w).Edit5->text()),
            texts::summaryLetter(language, pattern ? QString() : ui(w).Edit6->text(),
                                 modeOf(ui(w).RadioButton10, ui(w).RadioButton7), ui(w).Edit7->text()),
            pattern ? texts::summaryPattern(language, support ? QString() : ui(w).Edit8->text())
                    : texts::summaryLetter(language, ui(w).Edit8->text(), modeOf(ui(w).RadioButton9, ui(w).RadioButton11),
                                           ui(w).Edit10->text()),
            lengthValue(),
        };
        // The order of the summary list above must follow the grid's rows; column 1 holds the
        // values.
        for (int row = 0; row < 5; ++row)
            QCOMPARE(ui(w).StringGrid1->item(row, 1)->text(), summary[row]);
        // The captions are checked against the window's own models, not against the engine, so
        // this works after a stopped search as well.
        for (int tab = 0; tab < ui(w).PageControl1->count(); ++tab) {
            const ResultModel *model = w->resultModel(tab);
            // A set, because the caption counts different support letters: rows with A, A and E
            // make three rows but two letters.
            QSet<char> letters;
            for (int r = 0; r < model->rowCount(); ++r)
                letters.insert(model->support(r));
            QCOMPARE(model->headerData(model->columns().word(), Qt::Horizontal, Qt::DisplayRole).toString(),
                     model->columns().support
                         ? texts::supportCountCaption(language, model->rowCount(), int(letters.size()))
                         : texts::countColumnCaption(language, model->rowCount(),
                                                     ui(w).PageControl1->tabText(tab).toInt()));
        }
        if (searched)
            checkCounts();
    }

    // Types through key events, as a player would, so that whatever the field does with its input
    // takes part. The old text is emptied first, and zero letters is a possible draw: the field
    // then stays empty.
    void typeLetters(LetterEdit *e, int most)
    {
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        const char *alphabet = "aeirstnlouk";
        const int n = pick(most + 1);
        QString text;
        // The bound 11 is the length of the alphabet above; the two must change together.
        for (int i = 0; i < n; ++i)
            text += QLatin1Char(alphabet[pick(11)]);
        QTest::keyClicks(e, text);
    }
    // The click lands near the left edge, where the button itself is, because the middle of a wide
    // box can lie beyond its label.
    void clickRadio(RadioBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }
    void typeNumber(QLineEdit *e, int most)
    {
        // A hidden field is left alone: a player could not type there.
        if (!e->isVisible())
            return;
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, QString::number(1 + pick(most)));
    }
    void stepUpDown(UpDown *u)
    {
        // Up or down is drawn before the visibility is known, so a hidden button costs the same
        // single draw as a visible one.
        auto *button = u->findChild<QToolButton *>(pick(2) ? QStringLiteral("up") : QStringLiteral("down"));
        if (button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
    }
    void trigger(QAction *item)
    {
        if (item->isEnabled())
            item->trigger();
    }

    void search()
    {
        // The click returns once the run is over, events being handled inside it, so the results
        // can be read on the next line. stopDuringSearch() depends on the same behaviour.
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        ++searches;
        checkAgainstEngine(true);
    }

    // A stop asked for while the search runs: the window is idle at once,
    // and whatever it shows is part of the engine's answer.
    void stopDuringSearch()
    {
        // A long list of words no rack here can make keeps the run busy
        // long enough to pump.
        QByteArray big;
        // Seven bytes a line, five letters plus CR and LF, make 10.5 million bytes; reserving them
        // avoids repeated growth.
        big.reserve(1'500'000 * 7);
        for (int i = 0; i < 1'500'000; ++i)
            big += "ZZZZZ\r\n";
        QVERIFY(writeWordList(fx->path(), code, 5, big));
        // The support rule greys out the sequence group, so it has to be left before RadioButton8
        // can be clicked.
        if (ui(w).RadioButton13->isChecked())
            ui(w).RadioButton3->click(); // the sequence group back, and more than one list
        ui(w).RadioButton8->click(); // a sequence, not a pattern
        // Leftover letters or a sequence would narrow the search, so all four fields are emptied
        // before the rack is typed.
        for (QLineEdit *e : {static_cast<QLineEdit *>(ui(w).Edit2), static_cast<QLineEdit *>(ui(w).Edit4),
                             static_cast<QLineEdit *>(ui(w).Edit6), static_cast<QLineEdit *>(ui(w).Edit8)}) {
            e->setFocus(Qt::TabFocusReason);
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
        }
        // No Z in this rack and, further down, no jokers: ZZZZZ can never be made. The length 5
        // leads the search to the file just written.
        QTest::keyClicks(ui(w).Edit2, QStringLiteral("aeirs"));
        ui(w).Edit1->setFocus(Qt::TabFocusReason);
        ui(w).Edit1->selectAll();
        QTest::keyClick(ui(w).Edit1, Qt::Key_Backspace);
        QTest::keyClicks(ui(w).Edit1, QStringLiteral("5"));
        ui(w).UpDown_jok->setPosition(0);
        bool clicked = false;
        // A zero timer fires only when events are handled, and the first chance is inside the
        // search started below. Its click on the same button is then the stop.
        QTimer::singleShot(0, w, [&] {
            clicked = true;
            QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
            // Checked inside the nested click, before the outer one has returned: the window must
            // be idle as soon as the stop is asked for. A failure here leaves only the lambda, but
            // is still recorded.
            QVERIFY(w->isSearchIdle());
        });
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        // Without this, a run that never handled events would go through to its end and the rest
        // would pass with no stop tested.
        QVERIFY(clicked);
        QVERIFY(w->isSearchIdle());
        QVERIFY(!w->runInProgress());
        QCOMPARE(ui(w).Button2->text(), texts::searchButtonStart(w->uiLanguage()));
        writeLists(); // the long list goes again
        // The next search that runs sets it again; until then a sort or a toggle has no complete
        // answer to be compared with.
        searched = false; // a stopped run shows part of an answer
    }

    // One of the results menu's searches on a word of the list shown: the
    // criteria it sets, then its results, as any search's.
    void searchOnAWord()
    {
        auto *list = w->findChild<QTableView *>(QStringLiteral("ListView"));
        // Before a first search, on a page that hides the list or with no rows, there is no word
        // to choose and the step does nothing.
        if (!list || !list->isVisible() || !list->model() || list->model()->rowCount() == 0)
            return;
        list->selectRow(pick(list->model()->rowCount()));
        const QString word = w->currentWord();
        // This array and the next go together by index: kinds[i] is the search that items[i] must
        // start.
        const WordSearch kinds[] = {WordSearch::Anagrams, WordSearch::SupportLetters, WordSearch::Benjamins,
                                    WordSearch::Extensions};
        QAction *items[] = {ui(w).Anagrammesdumot1, ui(w).Lettresdappuidumot1, ui(w).Benjaminsdumot1,
                            ui(w).Rallongesdumot1};
        const int i = pick(4);
        // Some searches can't be made on some words; the step is then dropped before it is noted.
        if (!wordSearchPossible(kinds[i], word))
            return;
        note(QStringLiteral("%1 %2").arg(items[i]->objectName(), word));
        items[i]->trigger();
        // The item has already set the fields and searched. The expected criteria are worked out
        // apart from the window and compared with what it now shows.
        const WordSearchCriteria c = wordSearchCriteria(kinds[i], word);
        QCOMPARE(ui(w).Edit2->text(), c.rack);
        QCOMPARE(ui(w).UpDown_jok->position(), 0);
        QVERIFY(ui(w).Edit4->text().isEmpty() && ui(w).Edit6->text().isEmpty());
        QCOMPARE(ui(w).RadioButton12->isChecked(), !c.pattern.isEmpty());
        QCOMPARE(ui(w).Edit8->text(), c.pattern);
        // Compared as integers so that a failure can print the two values.
        QCOMPARE(int(shownQuery().lengthMode), int(c.lengthMode));
        ++searches;
        checkAgainstEngine(true);
    }

public:
    SessionTest() : rng(0) {}

private slots:
    // Installed before the window is created in playerSession().
    void initTestCase() { installQuietOffscreen(); }

    void playerSession()
    {
        const quint32 seed = qEnvironmentVariableIsSet("LETTRINO_SESSION_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("LETTRINO_SESSION_SEED"))
                                 : QRandomGenerator::global()->generate();
        const int steps = qEnvironmentVariableIsSet("LETTRINO_SESSION_STEPS")
                              ? qEnvironmentVariableIntValue("LETTRINO_SESSION_STEPS")
                              : 300;
        rng.seed(seed);
        // Said first, so that even a crash leaves the seed behind.
        qInfo("session seed %u, %d steps (LETTRINO_SESSION_SEED and LETTRINO_SESSION_STEPS replay it)", seed, steps);
        fx = std::make_unique<WindowFixture>();
        // Lists and skins must be in place before fx->open(), so that the window finds them as it
        // starts.
        writeLists();
        copySkins();
        w = fx->open();
        QVERIFY(w);
        // A guard, because a failed QVERIFY or QCOMPARE returns from the middle of the function;
        // the seed and the last steps are printed on that way out too.
        const auto replay = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                qWarning("session seed %u; last steps: %s", seed, qPrintable(trailText()));
        });

        for (int step = 0; step < steps; ++step) {
            // Several labels on one case are its weight: a search has 3 chances in 22 and the rack
            // 2, most other steps 1. A new case needs the bound raised with it.
            switch (pick(22)) {
            case 0:
            case 1:
                note(QStringLiteral("rack"));
                typeLetters(ui(w).Edit2, 8);
                break;
            case 2:
                note(QStringLiteral("jokers"));
                stepUpDown(ui(w).UpDown_jok);
                break;
            case 3: {
                note(QStringLiteral("letter"));
                const bool first = pick(2);
                typeLetters(first ? ui(w).Edit4 : ui(w).Edit6, 1);
                // The first three buttons belong to Edit4, the last three to Edit6. For the second
                // letter a draw of 2 gives index 3 + 2 = 5, RadioButton7.
                RadioBox *modes[] = {ui(w).RadioButton4, ui(w).RadioButton1, ui(w).RadioButton5,
                                     ui(w).RadioButton6, ui(w).RadioButton10, ui(w).RadioButton7};
                clickRadio(modes[(first ? 0 : 3) + pick(3)]);
                typeNumber(first ? static_cast<QLineEdit *>(ui(w).Edit5) : ui(w).Edit7, 8);
                break;
            }
            case 4:
                if (!ui(w).GroupBox4->isEnabled())
                    break; // greyed out by the support rule: a player's clicks do nothing
                if (pick(3) == 0) {
                    // The pattern rule: its own text, the sequence's kept.
                    const bool fromSequence = !ui(w).RadioButton12->isChecked();
                    const QString sequence = ui(w).Edit8->text();
                    clickRadio(ui(w).RadioButton12);
                    if (!ui(w).RadioButton12->isChecked())
                        break; // out of the mouse's reach on this page
                    const QString pattern = randomPattern();
                    note(QStringLiteral("pattern %1").arg(pattern));
                    ui(w).Edit8->setFocus(Qt::TabFocusReason);
                    ui(w).Edit8->selectAll();
                    QTest::keyClick(ui(w).Edit8, Qt::Key_Backspace);
                    QTest::keyClicks(ui(w).Edit8, pattern);
                    // The field raises letters to capitals and must let every other sign through,
                    // faulty ones included.
                    QCOMPARE(ui(w).Edit8->text(), pattern.toUpper());
                    if (fromSequence) {
                        // To the sequence and back: each rule must bring back its own text in the
                        // shared field.
                        ui(w).RadioButton8->click();
                        QCOMPARE(ui(w).Edit8->text(), sequence);
                        ui(w).RadioButton12->click();
                        QCOMPARE(ui(w).Edit8->text(), pattern.toUpper());
                    }
                    break;
                }
                note(QStringLiteral("sequence"));
                {
                    RadioBox *modes[] = {ui(w).RadioButton8, ui(w).RadioButton9, ui(w).RadioButton11};
                    // The mode comes before the letters, because leaving the pattern rule changes
                    // the field's text and would undo what had been typed.
                    clickRadio(modes[pick(3)]);
                }
                typeLetters(ui(w).Edit8, 3);
                typeNumber(ui(w).Edit10, 6);
                break;
            case 5:
                note(QStringLiteral("length mode"));
                // A third of the time the length itself is typed, otherwise one of the three rules
                // is clicked.
                if (pick(3) == 0) {
                    typeNumber(ui(w).Edit1, 9);
                } else {
                    RadioBox *rules[] = {ui(w).RadioButton2, ui(w).RadioButton3, ui(w).RadioButton13};
                    clickRadio(rules[pick(3)]);
                }
                break;
            case 6:
            case 7:
            case 8:
                note(QStringLiteral("search"));
                search();
                break;
            case 9:
            case 10: {
                const int tabs = ui(w).PageControl1->count();
                // With a single tab there is nowhere to go, so the step is neither noted nor done.
                if (tabs > 1) {
                    const int tab = pick(tabs);
                    note(QStringLiteral("tab %1").arg(tab));
                    QTabBar *bar = ui(w).PageControl1->tabBar();
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
                }
                break;
            }
            case 11: {
                const int tabs = ui(w).PageControl1->count();
                if (tabs == 0)
                    break;
                if (pick(2)) {
                    note(QStringLiteral("ctrl+tab"));
                    QTest::keyClick(ui(w).PageControl1, Qt::Key_Tab, Qt::ControlModifier);
                    break;
                }
                // From wherever the focus is, the next results tab, shown.
                note(QStringLiteral("ctrl+page down"));
                const int before = ui(w).PageControl1->currentIndex();
                const QString skin = ui(w).Combo_skin->currentText();
                // Key events go to the focus widget, and there is none unless the window is
                // active; the window itself takes the key as a last resort.
                QApplication::setActiveWindow(w);
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : w, Qt::Key_PageDown, Qt::ControlModifier);
                // The last tab leads back to the first: with three tabs, index 2 gives (2 + 1) % 3
                // = 0.
                QCOMPARE(ui(w).PageControl1->currentIndex(), (before + 1) % tabs);
                QVERIFY(ui(w).ListView->isVisible());
                // Page Down would move the skin box if it had the focus, so the skin must be the
                // same after the shortcut.
                QCOMPARE(ui(w).Combo_skin->currentText(), skin);
                break;
            }
            case 12: {
                auto *list = w->findChild<QTableView *>(QStringLiteral("ListView"));
                const auto *shown = list ? qobject_cast<const ResultModel *>(list->model()) : nullptr;
                // Without a list or model the columns are worked out from the hooks setting alone,
                // so that a column can still be drawn.
                const ResultColumns columns =
                    shown ? shown->columns() : ResultColumns{ui(w).Afficherlesrallonges1->isChecked()};
                if (pick(3) == 0) {
                    // Ctrl+1 (words) or Ctrl+2 (scores), from wherever the
                    // focus is, as a click on that header.
                    const bool scores = pick(2);
                    note(QStringLiteral("sort key %1").arg(scores ? 2 : 1));
                    QApplication::setActiveWindow(w);
                    QWidget *focus = QApplication::focusWidget();
                    QTest::keyClick(focus ? focus : w, scores ? Qt::Key_2 : Qt::Key_1, Qt::ControlModifier);
                    // The shortcut counts even when the list is hidden, whereas the header click
                    // below changes the expected order only when the list is visible.
                    order = orderAfterHeaderClick(order, scores ? columns.score() : columns.word(), columns);
                    checkAgainstEngine(false);
                    break;
                }
                const int column = pick(columns.count());
                note(QStringLiteral("sort %1").arg(column));
                if (list && list->isVisible()) {
                    QHeaderView *header = list->horizontalHeader();
                    // The mouse is sent to the header's viewport, which receives it in a scrolling
                    // view; the position allows for any sideways scroll.
                    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
                    order = orderAfterHeaderClick(order, column, columns);
                    checkAgainstEngine(false);
                }
                break;
            }
            case 18:
                note(QStringLiteral("blanks at zero"));
                // No search follows: the rows already on show must take the new scores, and a new
                // order if they are sorted by score.
                ui(w).Jokersazeropoint1->trigger();
                checkAgainstEngine(false);
                break;
            case 19:
                note(QStringLiteral("hooks"));
                ui(w).Afficherlesrallonges1->trigger();
                if (!ui(w).Afficherlesrallonges1->isChecked() &&
                    (order == ResultOrder::FrontHooks || order == ResultOrder::BackHooks))
                    order = ResultOrder::List; // the order goes with its column
                checkAgainstEngine(false);
                break;
            case 13:
                note(QStringLiteral("skin"));
                ui(w).Combo_skin->setFocus();
                // The arrow changes the skin from the keyboard. Nothing is checked here; later
                // steps run under the new skin.
                QTest::keyClick(ui(w).Combo_skin, pick(2) ? Qt::Key_Down : Qt::Key_Up);
                break;
            case 14: {
                QAction *layouts[] = {ui(w).Standard1, ui(w).Onglets1, ui(w).Verticale1};
                QAction *layout = layouts[pick(3)];
                note(layout->objectName());
                trigger(layout);
                checkShownTexts();
                break;
            }
            case 15: {
                QAction *items[] = {ui(w).Francais1, ui(w).English1, ui(w).English2};
                const int i = pick(3);
                note(items[i]->objectName());
                // The language already in force is skipped, so code changes only together with the
                // window. The rows stay those of lastCode until the next search.
                if (items[i]->isEnabled() && !items[i]->isChecked()) {
                    items[i]->trigger();
                    code = QLatin1String(i == 0 ? "ODS" : i == 1 ? "SOW" : "TWL");
                    // Every change of set names the list that now answers.
                    QCOMPARE(ui(w).StatusBar1->text(),
                             texts::statusListInForce(w->uiLanguage(),
                                                      lettrino::listInForce(w->wordLists(), code.toStdString())));
                }
                checkShownTexts();
                break;
            }
            case 16: {
                note(QStringLiteral("check"));
                typeLetters(ui(w).Edit9, 9);
                const QString word = ui(w).Edit9->text();
                // Cleared first, so that a verdict left by an earlier check can't pass for this
                // one.
                ui(w).Label6->clear();
                QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
                // The field may hold none or one letter, as typeLetters() draws 0 to 9; no verdict
                // is expected below two.
                if (word.size() >= 2) {
                    const bool accepted = checkWord(installedLists(), code.toStdString(), word.toStdString());
                    QCOMPARE(ui(w).Label6->text(), texts::verdict(w->uiLanguage(), word, accepted));
                }
                break;
            }
            case 17:
                // One draw in four on top of one case in 22 makes one stop in 88 steps, about
                // three in a default session, as each writes a very long list.
                if (pick(4) == 0) {
                    note(QStringLiteral("stop"));
                    stopDuringSearch();
                }
                break;
            case 20:
                searchOnAWord();
                break;
            case 21: {
                // Items and sets go together by index; the empty name stands for no marks.
                QAction *items[] = {ui(w).Marquesaucune1, ui(w).MarquesODS1, ui(w).MarquesSOWPODS1, ui(w).MarquesTWL1};
                const char *sets[] = {"", "ODS", "SOW", "TWL"};
                const int i = pick(4);
                note(items[i]->objectName());
                items[i]->trigger();
                marks = sets[i];
                // The order is corrected before the check, as sorting by a column that has gone
                // would give an order the window no longer shows.
                if (marks.empty() && order == ResultOrder::Marks)
                    order = ResultOrder::List; // the order goes with its column
                checkAgainstEngine(false);
                break;
            }
            }
            // A failed check inside a helper returns from that helper alone; stopping here keeps
            // later steps from burying the one that failed.
            if (QTest::currentTestFailed())
                return;
        }
        // Every session ends with a search, checked like the others.
        search();
        QVERIFY(searches > 0);
        fx->close();
        // The settings are read after the window has closed, so that what it saves on closing is
        // in them.
        QVERIFY(fx->settings().startsWith("Apparence:"));
    }
};

// Provides main() and the application object. The moc file is included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(SessionTest)
#include "session_test.moc"
