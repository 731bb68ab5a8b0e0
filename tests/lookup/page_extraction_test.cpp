/*
 * Checks, byte for byte, how a dictionary page is cut down to its definition, cleaned and wrapped
 * in a small HTML page. The path runs from splitting the page into lines, through finding the
 * definition by its markers and stripping anchors and risky markup, to building the final page.
 * Table-driven suites share one row type holding input and expected bytes, while the plain tests
 * cover whole pages, random texts and running time. Page bytes stay undecoded throughout, because
 * French output is Latin-1 and English output is UTF-8.
 */
#include "page_extraction.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cstdint>
#include <iterator>

#include <string>

using namespace lettrino;

namespace {

// The size is passed explicitly, so the length comes from the string and not from a search for a
// terminating zero. Bytes above 0x7f pass through without any decoding.
QByteArray bytes(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

std::string str(const QByteArray &b)
{
    return b.toStdString();
}

// One row of a table-driven suite. PrintTo has to stay in the same namespace as this type, since
// the test library finds it by argument-dependent lookup.
struct Case {
    const char *name;
    std::string input;
    std::string expected;
};

// Failures name the row rather than dump its bytes.
void PrintTo(const Case &row, std::ostream *os)
{
    *os << row.name;
}

// The result becomes part of the test's name, so a row's name may hold only letters, digits and
// underscores and must be unique within its suite.
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

} // namespace

class StripAnchorTagsTest : public testing::TestWithParam<Case> {};

TEST_P(StripAnchorTagsTest, KeepsTheInnerText)
{
    EXPECT_EQ(str(StripAnchorTags(bytes(GetParam().input))), GetParam().expected);
}

// Matching is case-sensitive and pairs a closing tag with the first opening one since the previous
// closing tag. That is why a nested opening tag survives as text. Latin-1 literals are split after
// the escape, as in "d\xe9" "f", because the f would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripAnchorTagsTest,
    testing::Values(
        Case{"NoAnchor", "plain <b>text</b>", "plain <b>text</b>"},
        Case{"Empty", "", ""},
        Case{"OneAnchor", "<A HREF=\"/w/mot\">mot</A>", "mot"},
        Case{"TwoAnchorsAndTextAround", "a <A HREF=x>b</A> c <A HREF=y>d</A> e", "a b c d e"},
        Case{"LowerCaseUntouched", "<a href=x>b</a> and <A href=y>c</a>", "<a href=x>b</a> and <A href=y>c</a>"},
        Case{"LowerAndUpper", "<a href=x>b</a> <A HREF=y>c</A>", "<a href=x>b</a> c"},
        Case{"TagsInsideStay", "<A HREF=x><b>bold</b></A>!", "<b>bold</b>!"},
        Case{"ClosingWithoutOpening", "text</A> more <A HREF=x>link</A>.", "text</A> more link."},
        Case{"OpeningAfterClosing", "x</A><A HREF=y>z</A>", "x</A>z"},
        Case{"OpeningWithoutClosing", "a <A HREF=x>b", "a <A HREF=x>b"},
        Case{"OpeningTagNeverEnds", "a <A HREF</A>b", "a b"},
        Case{"NestedOpeningKeptAsText", "<A HREF=x>one<A HREF=y>two</A>", "one<A HREF=y>two"},
        Case{"Latin1BytesKept", "d\xe9" "f <A HREF=x>\xe9t\xe9</A>", "d\xe9" "f \xe9t\xe9"}),
    caseName);

namespace {

// The loop exactly as the extraction describes it: each closing tag searches
// again for an opening one from where the text now starts.
QByteArray literalStripAnchorTags(QByteArrayView text)
{
    QByteArray result;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype end = text.indexOf(markers::AnchorClose, pos);
        if (end < 0)
            break;
        // Searching from pos every time is what makes this version slow: with no opening tag
        // ahead, each closing tag scans to the end of the text. It serves as the reference for
        // short inputs only.
        const qsizetype start = text.indexOf(markers::AnchorOpen, pos);
        // A closing tag with no opening one before it is ordinary text, so it is copied along with
        // everything since pos. In "x</A><A HREF=y>z</A>" the first round has end 1 and start 5,
        // and copies "x</A>".
        if (start < 0 || start > end) {
            result += text.sliced(pos, end + 4 - pos);
        } else {
            result += text.sliced(pos, start - pos);
            const qsizetype tagEnd = text.indexOf('>', start);
            // The bracket must lie before the closing tag. In "a <A HREF</A>b" the closing tag
            // starts at 9 and the first '>' is its own, at 12, so nothing between the tags is kept
            // and the result is "a b".
            if (tagEnd >= 0 && tagEnd < end)
                result += text.sliced(tagEnd + 1, end - tagEnd - 1);
        }
        pos = end + 4;
    }
    // Whatever follows the last closing tag is copied as it stands, so an opening tag that is
    // never closed remains in the text.
    return result + text.sliced(pos).toByteArray();
}

} // namespace

TEST(StripAnchorTags, AgreesWithTheLiteralLoopOnRandomTexts)
{
    // Some pieces are fragments that form a tag only when they land side by side, such as "</A"
    // followed by ">". This reaches broken and overlapping tags that a hand-written table would
    // miss.
    const char *pieces[] = {"<A HREF", "<A HREF=x>", "</A>", "</A", ">", "<", "a", " ", "<a href=y>", "</a>"};
    // The seed is fixed, so every run produces the same texts and a reported round can be
    // reproduced. Unsigned overflow wraps, which the generator relies on.
    std::uint32_t seed = 22;
    for (int round = 0; round < 3000; ++round) {
        QByteArray text;
        seed = seed * 1664525u + 1013904223u;
        // The top four bits give 0 to 15 pieces, so the empty text can occur too.
        const int count = int(seed >> 28);
        for (int i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The upper bits pick the piece, because the lowest bits of such a generator repeat
            // after very short cycles.
            text += pieces[(seed >> 16) % std::size(pieces)];
        }
        ASSERT_EQ(StripAnchorTags(text), literalStripAnchorTags(text)) << "seed 22, round " << round << ": " << text.constData();
    }
}

// Correctness bounds, not benchmarks: these pages froze the window for
// seconds while each closing tag searched the rest of the page.
TEST(StripAnchorTags, HostilePagesTakeLinearTime)
{
    // The last page has an opening tag that every closing tag would find, but only at the far end.
    // A search restarted from each of the 200,000 closing tags would read about 400,000 bytes on
    // average, some 80 billion in all.
    const struct {
        const char *name;
        QByteArray text;
    } pages[] = {
        {"closing tags alone", QByteArray("</A>").repeated(200'000)},
        {"100,000 anchors", QByteArray("<A HREF=\"/w\">w</A> ").repeated(100'000)},
        {"opening tags alone, then one closing", QByteArray("<A HREF").repeated(100'000) + "</A>"},
        {"closing tags, one opening at the end", QByteArray("</A>").repeated(200'000) + "<A HREF=x>y</A>"},
    };
    for (const auto &page : pages) {
        QElapsedTimer clock;
        clock.start();
        const QByteArray stripped = StripAnchorTags(page.text);
        EXPECT_LT(clock.elapsed(), 2000) << page.name;
        // Stripping only removes bytes, so the result can never be longer than the page.
        EXPECT_LE(stripped.size(), page.text.size()) << page.name;
    }
}

class ContainedDefinitionLineTest : public testing::TestWithParam<Case> {};

// Nothing in a definition may hide the lines the page puts after it.
TEST_P(ContainedDefinitionLineTest, HidesNothingAfterIt)
{
    EXPECT_EQ(str(containedDefinitionLine(bytes(GetParam().input))), GetParam().expected);
}

// Two kinds of removal are told apart. Script, style, title and textarea go together with their
// content, while for head, body, html, link and meta only the tag goes and the text around it
// stays. A '<' that starts no complete tag becomes &lt;, so it cannot swallow what the page puts
// after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainedDefinitionLineTest,
    testing::Values(
        Case{"OrdinaryMarkupKept", "<small> <FONT COLOR=#000><b>MOT</b></FONT> n.m. <br><a href=x>y</a> 1 < 2 > 0",
             "<small> <FONT COLOR=#000><b>MOT</b></FONT> n.m. <br><a href=x>y</a> 1 &lt; 2 > 0"},
        // It would take the start of the page's next line with it.
        Case{"LastAngleBracketWrittenAsText", "1 < 2", "1 &lt; 2"},
        Case{"LinkAndMetaLeftOut", "a <link rel=stylesheet href=\"x.css\"> b <META charset=x>c", "a  b c"},
        Case{"HeadAndBodyTagsLeftOut", "<head>a</head><BODY onload=x>b</body></html>", "ab"},
        Case{"ScriptAndStyleLeftOut", "a<script>x()</script>b<STYLE type=x>p{}</Style >c", "abc"},
        Case{"UnclosedScriptTakesTheRestOfTheLine", "a<script>never closed <b>bold</b>", "a"},
        Case{"CommentLeftOut", "a<!-- note -->b<!---->c", "abc"},
        Case{"UnclosedComment", "a<!-- never closed", "a"},
        Case{"TagNeverEnded", "a <b>b</b> <A HREF=\"x", "a <b>b</b> &lt;A HREF=\"x"},
        Case{"TitleAndTextareaLeftOut", "<title>t</title>a<textarea>b</textarea>c", "ac"},
        Case{"DeclarationLeftOut", "a<!DOCTYPE html>b<?xml x?>c", "abc"},
        // Read as a tag, it would hide the comment that follows.
        Case{"AngleBracketThatOpensNoTag", "a <\xaf<!-- b --> c </ d>", "a &lt;\xaf c &lt;/ d>"},
        Case{"Empty", "", ""}),
    caseName);

class FrenchExtractionTest : public testing::TestWithParam<Case> {};

// The expectation "-" means that no definition is found.
TEST_P(FrenchExtractionTest, TakesTheFirstMarkerLine)
{
    const Extraction e = extractDefinition(PageLanguage::French, bytes(GetParam().input));
    if (GetParam().expected == "-") {
        EXPECT_FALSE(e.found);
        EXPECT_TRUE(e.definition.isEmpty());
    } else {
        EXPECT_TRUE(e.found);
        EXPECT_EQ(str(e.definition), GetParam().expected);
    }
}

// The marker is matched with its exact case, and the whole line holding it is returned, including
// text in front of it such as "<td>". Later marker lines are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrenchExtractionTest,
    testing::Values(
        Case{"WholeLineUnchanged", "<html>\r\n<td><small> <FONT COLOR=#000>Mot <A HREF=a>x</A></font>\r\n</html>\r\n",
             "<td><small> <FONT COLOR=#000>Mot <A HREF=a>x</A></font>"},
        Case{"FirstOfTwo", "<small> <FONT COLOR=1>one\n<small> <FONT COLOR=2>two\n", "<small> <FONT COLOR=1>one"},
        Case{"LastLineWithoutLineEnd", "x\n<small> <FONT COLOR=1>end", "<small> <FONT COLOR=1>end"},
        Case{"CarriageReturnsInsideDropped", "<small> <FONT COLOR=1>a\rb\r\n", "<small> <FONT COLOR=1>ab"},
        Case{"CaseMatters", "<SMALL> <FONT COLOR=1>x\n<small> <font color=1>y\n", "-"},
        Case{"NoMarker", "<html><body>nothing</body></html>", "-"},
        Case{"Empty", "", "-"}),
    caseName);

class EnglishExtractionTest : public testing::TestWithParam<Case> {};

TEST_P(EnglishExtractionTest, CutsBetweenTheMarkers)
{
    const Extraction e = extractDefinition(PageLanguage::English, bytes(GetParam().input));
    if (GetParam().expected == "-") {
        EXPECT_FALSE(e.found);
    } else {
        EXPECT_TRUE(e.found);
        EXPECT_EQ(str(e.definition), GetParam().expected);
    }
}

// These are macros because neighbouring string literals are joined at compile time, which lets the
// rows below splice them into their text.
#define START "<!-- google_ad_section_start(name=def) -->"
#define END "<!-- google_ad_section_end(name=def) -->"
#define IMG "<img src=\"http://x/i.png\">"
#define SPAN "<span class=\"pg\">"
#define TABLE "<table class=\"luna-Ent\">"

// Content starts on the line after the start marker, and the end marker counts only from the
// second content line on. So with "L END", "next" and "END" as the lines, the first END is kept as
// text. An image with text before it is cut up to the next span, which gets two breaks in front,
// and a table after that span gets one. Without a span, only the image tag is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnglishExtractionTest,
    testing::Values(
        Case{"LinesJoinedUntilEnd", "head\r\n<div>" START "</div>\r\nfirst\r\nsecond\r\n" END "\r\nafter\r\n",
             "firstsecond"},
        Case{"EndMarkerLineLeftOut", START "\nL\nmore " END " tail\nafter\n", "L"},
        Case{"EndMarkerNotLookedForInFirstLine", START "\nL " END "\nnext\n" END "\n", "L " END "next"},
        Case{"NoEndMarkerReadsToTheEnd", START "\na\nb", "ab"},
        Case{"StartMarkerLineNotUsed", "x " START " y\nL\n" END "\n", "L"},
        Case{"SecondStartMarkerIsContent", START "\nL\n" START "\n" END "\n", "L" START},
        Case{"StartMarkerOnLastLine", "a\n" START "\n", "-"},
        Case{"NoStartMarker", "a\nb\n" END "\n", "-"},
        Case{"ImageSpanTable", START "\nhead" IMG "caption" SPAN "pg" TABLE "rest\n" END "\n",
             "head<br><br>" SPAN "pg<br>" TABLE "rest"},
        Case{"ImageAtPositionOneStaysWhole", START "\n" IMG "x" SPAN "y" TABLE "z\n" END "\n",
             IMG "x" SPAN "y" TABLE "z"},
        Case{"NoImageStaysWhole", START "\nhead" SPAN "y" TABLE "z\n" END "\n", "head" SPAN "y" TABLE "z"},
        Case{"ImageWithoutSpanDropsTheImageTag", START "\nhead" IMG "caption" TABLE "z\n" END "\n",
             "headcaption" TABLE "z"},
        Case{"ImageTagNeverClosedDropsTheRest", START "\nhead<img src=\"http://x\n" END "\n", "head"},
        Case{"SpanBeforeImageIgnored", START "\n" SPAN "a" IMG "b" SPAN "c" TABLE "d\n" END "\n",
             SPAN "a<br><br>" SPAN "c<br>" TABLE "d"},
        Case{"ImageSpanWithoutTable", START "\nhead" IMG "caption" SPAN "kept\n" END "\n",
             "head<br><br>" SPAN "kept"},
        Case{"TableBeforeSpan", START "\nhead" IMG TABLE "t" SPAN "kept\n" END "\n", "head<br><br>" SPAN "kept"}),
    caseName);

TEST(PageLines, SplitAtLineFeedsWithoutCarriageReturns)
{
    // An empty line in the middle is kept as an entry, but a line feed at the very end does not
    // start another one.
    EXPECT_EQ(pageLines("a\r\nb\n\nc"), (QList<QByteArray>{"a", "b", "", "c"}));
    EXPECT_EQ(pageLines("a\n"), (QList<QByteArray>{"a"}));
    EXPECT_TRUE(pageLines("").isEmpty());
}

TEST(NoDefinitionLine, FrenchIsLatin1AndEscaped)
{
    EXPECT_EQ(str(noDefinitionLine(PageLanguage::French, QStringLiteral("ÉTÉ"))),
              "<small><b><font color=\"#911409\">Aucune d\xe9" "finition du mot \"\xc9T\xc9\" n'a \xe9t\xe9 trouv\xe9"
              "e.</font></b></small><br><br>");
    // Omega has no Latin-1 byte, so it is written as the numeric reference for its code point,
    // 937. The word comes from outside the page and must not be able to add markup.
    const QByteArray hostile = noDefinitionLine(PageLanguage::French, QStringLiteral("<script>\"&'Ω"));
    EXPECT_TRUE(hostile.contains("\"&lt;script&gt;&quot;&amp;&#39;&#937;\""));
}

TEST(NoDefinitionLine, EnglishIsUtf8AndEscaped)
{
    EXPECT_EQ(str(noDefinitionLine(PageLanguage::English, QStringLiteral("WORD"))),
              "<small><b><font color=\"#911409\">No definition of \"WORD\" found</font></b></small><br><br>");
    // UTF-8 can hold every character, so here only the markup characters are escaped and omega
    // stays as its two bytes.
    EXPECT_TRUE(noDefinitionLine(PageLanguage::English, QStringLiteral("<ÉΩ>")).contains("&lt;\xc3\x89\xce\xa9&gt;"));
}

TEST(DefinitionPage, TwelveLinesEndedByCrLf)
{
    const QByteArray line = "<small> <FONT COLOR=1>d\xe9" "f";
    // The definition opens a small element that it does not close; the fixed line after it does
    // that.
    EXPECT_EQ(str(definitionPage(PageLanguage::French, line, false)),
              "<HTML>\r\n<head>\r\n<style type=\"text/css\">\r\n"
              "SMALL {FONT-SIZE: 11px;COLOR: black;FONT-FAMILY: Verdana;TEXT-DECORATION: none}\r\n"
              "</style>\r\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
              "</head>\r\n<body>\r\n<small> <FONT COLOR=1>d\xe9" "f\r\n</small>\r\n</body>\r\n</HTML>\r\n");
    const QByteArray english = definitionPage(PageLanguage::English, "x", false);
    EXPECT_TRUE(english.contains("\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"));
    EXPECT_EQ(english.count("\r\n"), 12);
    // Equal counts of line feeds and of CR LF pairs prove that no line feed stands without its
    // carriage return.
    EXPECT_EQ(english.count('\n'), 12);
}

TEST(DefinitionPage, AddressLineFollowsTheDefinitionWhenTheDictionaryFailed)
{
    // The message sits between the definition and the closing small tag, as a line of its own.
    EXPECT_TRUE(definitionPage(PageLanguage::English, "def", true)
                    .contains("\r\ndef\r\n<small><b><font color=\"#911409\">Online dictionary address is not correct."
                              "</font></b></small><br>\r\n</small>\r\n"));
    EXPECT_TRUE(definitionPage(PageLanguage::French, "def", true)
                    .contains("\r\ndef\r\n<small><b><font color=\"#911409\">L'adresse du dictionnaire en ligne "
                              "n'est pas correcte.</font></b></small><br>\r\n"));
}

TEST(DefinitionLine, StrippedDefinitionOrNoDefinitionText)
{
    EXPECT_EQ(str(definitionLine(PageLanguage::French, {true, "<A HREF=x>mot</A> nom"}, QStringLiteral("MOT"))),
              "mot nom");
    // Both cleaning steps show here: the anchor tags go but their text stays, and the link tag
    // goes entirely. The spaces on either side of it remain, hence the two in the result.
    EXPECT_EQ(str(definitionLine(PageLanguage::English, {true, "<A HREF=x>word</A> <link href=y> n."},
                                 QStringLiteral("WORD"))),
              "word  n.");
    EXPECT_EQ(definitionLine(PageLanguage::English, {false, {}}, QStringLiteral("W")),
              noDefinitionLine(PageLanguage::English, QStringLiteral("W")));
}

TEST(PageLanguageOf, OnlyTheTwoLanguages)
{
    // Left unset on purpose of the check order: it is read only after a call that returned true,
    // and after the failing call just the return value is examined.
    PageLanguage l;
    EXPECT_TRUE(pageLanguageOf("francais", l));
    EXPECT_EQ(l, PageLanguage::French);
    EXPECT_TRUE(pageLanguageOf("anglais", l));
    EXPECT_EQ(l, PageLanguage::English);
    EXPECT_FALSE(pageLanguageOf("deutsch", l));
}

TEST(PlainTextDefinitionLine, EscapedIndentedAndOneLine)
{
    // The same text is encoded by language: the oe ligature, code point 339, becomes a reference
    // in French but stays as bytes in English. At the start of a line a space turns into one
    // &nbsp; and a tab into four, while spaces inside a line are left alone. The small tag stays
    // open, as in the French page lines.
    const struct {
        PageLanguage language;
        const char *text; // UTF-8
        QByteArray line;
    } cases[] = {
        {PageLanguage::French, "A <b> & \"c\"", "<small>A &lt;b&gt; &amp; &quot;c&quot;"},
        {PageLanguage::French, "c\xc5\x93ur \xc3\xa9t\xc3\xa9", "<small>c&#339;ur \xe9t\xe9"},
        {PageLanguage::English, "c\xc5\x93ur \xc3\xa9t\xc3\xa9", "<small>c\xc5\x93ur \xc3\xa9t\xc3\xa9"},
        {PageLanguage::English, "one\r\n  two\n\tthree a  b\n", "<small>one<br>&nbsp;&nbsp;two<br>"
                                                                 "&nbsp;&nbsp;&nbsp;&nbsp;three a  b<br>"},
        {PageLanguage::English, "", "<small>"},
    };
    for (const auto &c : cases) {
        const QByteArray line = plainTextDefinitionLine(c.language, QString::fromUtf8(c.text));
        EXPECT_EQ(line, c.line) << c.text;
        // A line end inside the result would split the definition over several lines of the page,
        // so line ends in the text must come out as break tags.
        EXPECT_FALSE(line.contains('\n') || line.contains('\r'));
    }
}
