/*
 * Scans an HTML page once from left to right for its visible text and, separately, fits a text to
 * what the definition box can lay out. At each position the scanner tells an entity, a comment, a
 * tag or a plain character apart and passes it to a writer, which holds back blanks and block
 * breaks until a visible character needs them. No tree is built: a head flag and a count of open
 * pre elements are the scanner's only context. A search for a closing mark moves the position over
 * what it scanned or ends the scan, so nothing is searched twice.
 */
#include "html_text.h"

// The entity table of Qt's own HTML reader, so that entities read as they
// always did.
#include <private/qtexthtmlparser_p.h>

#include <initializer_list>

namespace lettrino {

namespace {

// Narrower than QChar::isSpace, which also accepts the non-breaking space: that one must not fold
// with its neighbours.
bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Compares whole names, so "th" does not match "thead"; case is ignored because HTML names may be
// written either way.
bool oneOf(QStringView name, std::initializer_list<const char16_t *> names)
{
    for (const char16_t *n : names)
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Elements that start a line of their own and end it.
bool isBlock(QStringView name)
{
    if (name.size() == 2 && (name[0] == u'h' || name[0] == u'H') && name[1] >= u'1' && name[1] <= u'6')
        return true;
    return oneOf(name, {u"p", u"div", u"li", u"ul", u"ol", u"dl", u"dt", u"dd", u"table", u"tr", u"td", u"th",
                        u"thead", u"tbody", u"tfoot", u"caption", u"blockquote", u"center", u"address", u"hr",
                        u"pre", u"body", u"html", u"form", u"fieldset", u"section", u"article", u"aside",
                        u"header", u"footer", u"nav", u"main", u"figure", u"figcaption", u"details", u"menu",
                        u"dir"});
}

// Elements whose content is never text: read up to their end tag unseen.
bool isRawHidden(QStringView name)
{
    return oneOf(name, {u"script", u"style", u"title", u"template"});
}

// What may stand in a head; anything else starts the body.
bool belongsInHead(QStringView name)
{
    return oneOf(name, {u"head", u"title", u"style", u"script", u"meta", u"link", u"base", u"template",
                        u"noscript"});
}

// Collects the output and decides late about white space. For "a </p> <p>b" the blank after "a" is
// dropped at the block edge, the one between the tags falls at a line start, and the two edges
// merge, giving "a\nb".
class TextWriter {
public:
    // A character that shows as it is.
    void character(QChar c)
    {
        if (m_pendingBlock) {
            endBlock();
        } else if (m_pendingSpace && !m_lineStart) {
            m_out += u' ';
        }
        m_pendingSpace = false;
        m_lineStart = false;
        m_out += c;
    }
    void characters(QStringView text)
    {
        for (QChar c : text)
            character(c);
    }
    // Blanks between words fold into one, and none starts or ends a line.
    void blank()
    {
        if (!m_lineStart)
            m_pendingSpace = true;
    }
    void lineBreak()
    {
        // The held-back block break comes first and the explicit one is added to it: "a</p><br>b"
        // gives "a\n\nb".
        if (m_pendingBlock)
            endBlock();
        m_out += u'\n';
        m_lineStart = true;
        m_pendingSpace = false;
    }
    // Block edges: one line break however many meet; after a table, Qt
    // leaves an empty line as well.
    void blockEdge(bool emptyLine = false)
    {
        m_pendingBlock = true;
        // Once asked for, the empty line survives later edges, so "</table></div>" still leaves
        // one.
        m_pendingEmptyLine = m_pendingEmptyLine || emptyLine;
        m_lineStart = true;
        m_pendingSpace = false;
    }
    QString take()
    {
        // Done only now, after folding: converted earlier, a run of non-breaking spaces would have
        // shrunk to a single blank.
        for (QChar &c : m_out) {
            if (c == QChar::Nbsp)
                c = u' ';
            else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = u'\n';
        }
        m_out.remove(QChar::ObjectReplacementCharacter);
        return std::move(m_out);
    }

private:
    void endBlock()
    {
        // Edges before the first text write nothing. Those after the last text stay pending, since
        // take() does not flush them, so they add no line at the end.
        if (!m_out.isEmpty())
            m_out += m_pendingEmptyLine ? QStringView(u"\n\n") : QStringView(u"\n");
        m_pendingBlock = false;
        m_pendingEmptyLine = false;
    }

    QString m_out;
    bool m_lineStart = true;
    bool m_pendingSpace = false;
    bool m_pendingBlock = false;
    bool m_pendingEmptyLine = false;
};

} // namespace

QString htmlPlainText(QStringView html)
{
    TextWriter out;
    const qsizetype n = html.size();
    bool inHead = false;
    int preDepth = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = html[i];
        if (c == u'&') {
            // As Qt reads them: up to nine characters ended by ';'.
            qsizetype end = i + 1;
            while (end < n && end <= i + 9 && html[end] != u';' && !isHtmlSpace(html[end]))
                ++end;
            // For "&amp;" at 0, end is 4, the name passed on is "amp" and reading resumes at 5.
            // The bound on end keeps the look-ahead short when a text is full of bare ampersands.
            if (end < n && end <= i + 9 && html[end] == u';' && end > i + 1) {
                const QString decoded = QTextHtmlParser::parseEntity(html.sliced(i + 1, end - i - 1));
                if (!decoded.isNull()) {
                    if (!inHead)
                        out.characters(decoded);
                    i = end + 1;
                    continue;
                }
            }
            // Not a known entity: the ampersand is shown and what follows it is read as ordinary
            // text.
            if (!inHead)
                out.character(c);
            ++i;
            continue;
        }
        if (c != u'<' || i + 1 >= n) {
            if (!inHead) {
                // Inside pre, line feeds break lines and carriage returns are dropped, so CR LF
                // counts once; other blanks are kept unfolded.
                if (preDepth > 0 && c == u'\n')
                    out.lineBreak();
                else if (preDepth > 0 && c == u'\r')
                    ;
                else if (preDepth == 0 && isHtmlSpace(c))
                    out.blank();
                else
                    out.character(c);
            }
            ++i;
            continue;
        }

        const QChar next = html[i + 1];
        if (next == u'!' || next == u'?') {
            // A comment may contain '>', so it ends only at "-->"; other declarations end at the
            // first '>'.
            const bool comment = html.sliced(i).startsWith(u"<!--");
            const qsizetype end = comment ? html.indexOf(u"-->", i + 4) : html.indexOf(u'>', i + 2);
            // An unclosed comment hides the rest, as in a browser.
            i = end < 0 ? n : end + (comment ? 3 : 1);
            continue;
        }
        const bool closing = next == u'/';
        const qsizetype nameStart = i + (closing ? 2 : 1);
        if (nameStart >= n || !isAsciiLetter(html[nameStart])) {
            if (!inHead)
                out.character(c); // a lone '<' is text
            ++i;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && isAsciiLetterOrDigit(html[nameEnd]))
            ++nameEnd;
        const QStringView name = html.sliced(nameStart, nameEnd - nameStart);
        const qsizetype tagEnd = html.indexOf(u'>', nameEnd);
        if (tagEnd < 0)
            break; // a tag that never ends takes the rest with it
        i = tagEnd + 1;

        if (closing) {
            if (name.compare(u"head", Qt::CaseInsensitive) == 0) {
                inHead = false;
            } else if (name.compare(u"pre", Qt::CaseInsensitive) == 0) {
                // A stray end tag must not take the count below zero, or the next pre would be
                // read as folded text.
                preDepth = qMax(0, preDepth - 1);
                out.blockEdge();
            } else if (!inHead && isBlock(name)) {
                out.blockEdge(name.compare(u"table", Qt::CaseInsensitive) == 0);
            }
            continue;
        }
        // Tested before the head, so this content is skipped wherever it stands. Jumping to the
        // end tag keeps any '<' in a script from being read as markup.
        if (isRawHidden(name)) {
            // Its end tag is then read as any other.
            const QString endTag = QStringLiteral("</") + name.toString();
            const qsizetype end = html.indexOf(endTag, i, Qt::CaseInsensitive);
            i = end < 0 ? n : end;
            continue;
        }
        if (name.compare(u"head", Qt::CaseInsensitive) == 0) {
            inHead = true;
            continue;
        }
        // Covers a head that is never closed: the first element that cannot belong there, such as
        // p, makes text visible again.
        if (inHead && !belongsInHead(name))
            inHead = false;
        if (inHead)
            continue;
        if (name.compare(u"br", Qt::CaseInsensitive) == 0) {
            out.lineBreak();
        } else if (name.compare(u"pre", Qt::CaseInsensitive) == 0) {
            ++preDepth;
            out.blockEdge();
        } else if (isBlock(name)) {
            out.blockEdge();
        }
    }
    return out.take();
}

QString definitionBoxText(QStringView text)
{
    QString out;
    out.reserve(qMin(text.size(), kDefinitionBoxMaxChars) + kDefinitionBoxMaxChars / kLongestUnbrokenRun + 2);
    qsizetype run = 0;
    for (const QChar c : text) {
        // Tested before adding a character, so a text that exactly fills the limit is returned
        // without the ellipsis. Inserted line breaks count towards the limit too.
        if (out.size() >= kDefinitionBoxMaxChars) {
            // The character about to be dropped may be the second half of a surrogate pair; its
            // first half must not stay behind alone.
            if (out.back().isHighSurrogate())
                out.chop(1);
            out += QStringLiteral("\n…");
            return out;
        }
        // Non-breaking blanks give the layout no place to break a line.
        const bool breakable = c.isSpace() && c != QChar::Nbsp && c != u'\u2007' && c != u'\u202f';
        if (breakable) {
            run = 0;
        } else if (!c.isLowSurrogate()) {
            // The break goes in front of the 81st character, so a run of exactly 80 stays whole
            // and one of 161 gets two breaks. Low surrogates are not counted, so a pair counts as
            // one and is never split.
            if (run == kLongestUnbrokenRun) {
                out += u'\n';
                run = 0;
            }
            ++run;
        }
        out += c;
    }
    return out;
}

} // namespace lettrino
