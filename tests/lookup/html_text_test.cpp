// The text of a definition page and what the definition box receives: the
// text a reader sees, and bounded work whatever the page holds.
#include "html_text.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>

using namespace lettrino;

namespace {

// The rows are literal pointers, so copying a row into the test's parameter is cheap and nothing
// has to be freed.
struct HtmlTextCase {
    const char *name;
    const char *html; // UTF-8
    const char *text;
};

// Failures name the row rather than dump its bytes.
void PrintTo(const HtmlTextCase &row, std::ostream *os)
{
    *os << row.name;
}

// The row names contain no blanks or punctuation, as the test framework demands of a generated
// name.
std::string htmlCaseName(const testing::TestParamInfo<HtmlTextCase> &info)
{
    return info.param.name;
}

} // namespace

class HtmlPlainTextTest : public testing::TestWithParam<HtmlTextCase> {};

// The whole text is compared, without trimming, so a stray line break at either end of the result
// fails the row too.
TEST_P(HtmlPlainTextTest, ReadsLikeTheRenderedPage)
{
    EXPECT_EQ(htmlPlainText(QString::fromUtf8(GetParam().html)).toStdString(), GetParam().text);
}

// Rows cover two sides of a rule where they can: one break starts a line and two leave an empty
// one, a known entity is decoded and an unknown one stays as typed. An angle bracket counts as a
// tag only when something like a name follows it, so "3 <> 4" survives while "<b c" without an end
// hides the rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlPlainTextTest,
    testing::Values(
        HtmlTextCase{"Paragraph", "<html><body><p>Hello</p></body></html>", "Hello"},
        HtmlTextCase{"BlanksFold", "<p>  one \r\n\t two  </p>", "one two"},
        HtmlTextCase{"ParagraphsAndBreaks", "<p>one</p><p>two<br>three</p>", "one\ntwo\nthree"},
        HtmlTextCase{"TwoBreaksLeaveAnEmptyLine", "a<br><br>b", "a\n\nb"},
        HtmlTextCase{"BlankAfterABreakDropped", "a<br>\r\n b", "a\nb"},
        HtmlTextCase{"InlineTagsKeepTheBlanks", "<b>bold</b> <i>it</i>al<font color=red>ic</font>", "bold italic"},
        HtmlTextCase{"TableCellsOnLinesOfTheirOwn", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>",
                 "a\nb\nc"},
        HtmlTextCase{"HeadScriptStyleCommentHidden",
                 "<html><head><title>T</title><style>p {}</style></head><body><!-- note -->"
                 "<script>document.write('x')</script>a</body></html>",
                 "a"},
        HtmlTextCase{"Entities", "&lt;d&#39;essai&gt; &amp; c&oelig;ur &#x263A; &eacute;t&eacute;",
                 "<d'essai> & cœur ☺ été"},
        HtmlTextCase{"UnknownEntityStaysText", "a &nosuch; b & c", "a &nosuch; b & c"},
        HtmlTextCase{"NonBreakingBlanksKeptAsBlanks", "<small>x<br>&nbsp;&nbsp;1\xc2\xb0 y</small>", "x\n  1\xc2\xb0 y"},
        HtmlTextCase{"PreformattedKeepsItsLines", "<pre>a  b\n  c</pre>d", "a  b\n  c\nd"},
        HtmlTextCase{"LoneAngleBracketIsText", "1 < 2 and 3 <> 4", "1 < 2 and 3 <> 4"},
        HtmlTextCase{"LinkHidesNothing", "<small>def <link rel=stylesheet href=x.css> more</small><br>"
                                     "<small>Online dictionary address is not correct.</small>",
                 "def more\nOnline dictionary address is not correct."},
        HtmlTextCase{"ImagesShowNothing", "a<img src=\"http://x/i.png\" alt=\"pic\">b", "ab"},
        HtmlTextCase{"UnclosedCommentHidesTheRest", "a<!-- b", "a"},
        HtmlTextCase{"TagThatNeverEnds", "a <b c", "a"}),
    htmlCaseName);

// Correctness bounds, not benchmarks: each of these pages froze the window for
// a minute or more in Qt's rich-text engine.
TEST(HtmlPlainText, HostileMarkupTakesLinearTime)
{
    // The sizes are chosen so that work growing with the square of the input would overrun the
    // bound. The last page opens a tag that never ends, so its expected text is empty; a search
    // for '>' restarted at each '<' would scan the page a million times.
    const struct {
        const char *name;
        QString html;
        QString text;
    } pages[] = {
        {"10,000 nested tables", QString("<table><tr><td>").repeated(10'000) + "deep", "deep"},
        {"100,000 nested bold", QString("<b>").repeated(100'000) + "x" + QString("</b>").repeated(100'000), "x"},
        {"nested lists and divisions", QString("<ul><li><div>").repeated(30'000) + "y", "y"},
        {"560 KB never closed", QString("<font color=red><i>").repeated(20'000) + "z", "z"},
        {"100,000 entities", QString("&amp;").repeated(100'000), QString("&").repeated(100'000)},
        {"a million '<' and no '>'", QString("<a").repeated(1'000'000), QString()},
    };
    for (const auto &page : pages) {
        QElapsedTimer clock;
        clock.start();
        // Trimmed, because blocks opened before the text may leave line breaks around it, which is
        // not what this test is about.
        const QString text = htmlPlainText(page.html).trimmed();
        EXPECT_LT(clock.elapsed(), 3000) << page.name;
        EXPECT_EQ(text, page.text) << page.name;
    }
}

TEST(DefinitionBoxText, LongRunsBrokenAndTheTextCapped)
{
    // The limit counts a run without blanks: 80 stay whole and the 81st starts a new line. A
    // no-break blank counts as part of the run, so 50 letters, the blank and 29 more letters make
    // 80, and 21 letters are left over.
    const struct {
        const char *name;
        QString text;
        QString box;
    } cases[] = {
        {"ordinary text unchanged", "TEST n.m.\n  Essai décisif.", "TEST n.m.\n  Essai décisif."},
        {"a run of 80 stays whole", QString(80, 'a') + " b", QString(80, 'a') + " b"},
        {"a run of 81 is broken", QString(81, 'a'), QString(80, 'a') + "\na"},
        {"a run of 200", QString(200, 'b'), QString(80, 'b') + "\n" + QString(80, 'b') + "\n" + QString(40, 'b')},
        {"no-break blanks do not end a run", QString(50, 'c') + QChar::Nbsp + QString(50, 'c'),
         QString(50, 'c') + QChar::Nbsp + QString(29, 'c') + "\n" + QString(21, 'c')},
    };
    for (const auto &c : cases)
        EXPECT_EQ(definitionBoxText(c.text), c.box) << c.name;

    // Surrogate pairs count once and are never split.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    // The input is 81 characters but 162 UTF-16 units, so a count by units would break it after
    // 40.
    const QString broken = definitionBoxText(emoji.repeated(81));
    EXPECT_EQ(broken, emoji.repeated(80) + "\n" + emoji);
}

TEST(DefinitionBoxText, CappedWithAnEllipsisLine)
{
    QElapsedTimer clock;
    clock.start();
    // One run far beyond both limits, so that breaking and capping have to work together in
    // bounded time.
    const QString word = definitionBoxText(QString(8'000'000, 'x'));
    EXPECT_LT(clock.elapsed(), 3000);
    // The two extra units are the line break and the ellipsis added after the cut. The breaks put
    // into the run count towards the cap itself.
    EXPECT_EQ(word.size(), kDefinitionBoxMaxChars + 2);
    EXPECT_TRUE(word.endsWith("\n…"));
    // Holds for the last line too, which is the ellipsis alone.
    for (const QString &line : word.split('\n'))
        EXPECT_LE(line.size(), kLongestUnbrokenRun);

    const QString words = QString("word ").repeated(100'000);
    const QString box = definitionBoxText(words);
    // The words are short, so no break is put in and the text before the cut equals the start of
    // the input unit for unit.
    EXPECT_EQ(box.left(kDefinitionBoxMaxChars), words.left(kDefinitionBoxMaxChars));
    EXPECT_TRUE(box.endsWith("\n…"));

    // The 5,000 units stay within the cap, so neither an ellipsis nor a break is added.
    const QString fits = QString("word ").repeated(1000);
    EXPECT_EQ(definitionBoxText(fits), fits);

    // A cut never leaves half a surrogate pair.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80 ");
    // Each repeat takes three units, the two halves of the pair and a blank. The leading blank
    // moves the high halves to positions 1, 4, 7 and so on, which changes where the cap falls
    // within a repeat.
    const QString cut = definitionBoxText(QString(" ") + emoji.repeated(kDefinitionBoxMaxChars));
    // Dropping the line break and the ellipsis leaves the last unit of the kept text, which may
    // not be the first half of a pair.
    EXPECT_FALSE(cut.chopped(2).back().isHighSurrogate());
}
