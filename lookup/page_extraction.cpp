/*
 * Finds a definition in a web page's bytes, or takes a plain-text one, and wraps it into a small
 * HTML page. For a web page, PageLineReader cuts the bytes into lines, PageExtractor picks the
 * definition out of them, and definitionLine strips its anchors and filters its tags. Words and
 * plain text are escaped instead. A French page is encoded and declared as ISO-8859-1 and an
 * English one as UTF-8, so a line and the page around it must be built with the same PageLanguage.
 */
#include "page_extraction.h"

#include "base_forms.h"
#include "dictionary.h"

#include <initializer_list>

namespace lettrino {

namespace {

constexpr qsizetype len(const char *marker)
{
    return qsizetype(std::char_traits<char>::length(marker));
}

// Appends text[i] to `out` as page text, and moves i past a surrogate pair.
void appendEscaped(QString &out, QStringView text, qsizetype &i, bool latin1Only)
{
    const QChar c = text[i];
    switch (c.unicode()) {
    case u'&': out += QLatin1String("&amp;"); return;
    case u'<': out += QLatin1String("&lt;"); return;
    case u'>': out += QLatin1String("&gt;"); return;
    case u'"': out += QLatin1String("&quot;"); return;
    case u'\'': out += QLatin1String("&#39;"); return;
    default:
        break;
    }
    // A Latin-1 page cannot carry the character itself.
    if (!latin1Only || c.unicode() <= 0xFF) {
        out += c;
        return;
    }
    // An œ (U+0153) is written as the numeric reference 339. A surrogate pair is joined into one
    // code point, and i stops on its low half so that the caller's own increment steps past it; a
    // lone surrogate is replaced by U+FFFD.
    char32_t code = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        code = QChar::surrogateToUcs4(c, text[++i]);
    else if (c.isSurrogate())
        code = QChar::ReplacementCharacter;
    out += QStringLiteral("&#%1;").arg(static_cast<uint>(code));
}

QString escapeHtml(QStringView text, bool latin1Only)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        appendEscaped(out, text, i, latin1Only);
    return out;
}

} // namespace

bool pageLanguageOf(std::string_view uiLanguage, PageLanguage &out)
{
    if (uiLanguage == kFrancais) {
        out = PageLanguage::French;
        return true;
    }
    if (uiLanguage == kAnglais) {
        out = PageLanguage::English;
        return true;
    }
    return false;
}

// English lines start marker, A, B, end marker give the restructured A followed directly by B:
// both marker lines are dropped whole, along with any text that shares them. French takes a single
// line and keeps it whole.
void PageExtractor::addLine(QByteArrayView line)
{
    switch (m_stage) {
    case Stage::Searching:
        if (m_language == PageLanguage::French) {
            if (line.contains(QByteArrayView(markers::French))) {
                m_definition = line.toByteArray();
                m_found = true;
                m_stage = Stage::Done;
            }
        } else if (line.contains(QByteArrayView(markers::EnglishStart))) {
            m_stage = Stage::FirstLine;
        }
        return;
    case Stage::FirstLine:
        // The end marker is only looked for after this line.
        m_definition = restructureEnglishFirstLine(line);
        // Set already here, so a page that breaks off before the end marker still yields what was
        // collected.
        m_found = true;
        m_stage = Stage::Collecting;
        return;
    case Stage::Collecting:
        if (line.contains(QByteArrayView(markers::EnglishEnd)))
            m_stage = Stage::Done;
        else
            m_definition += line;
        return;
    case Stage::Done:
        return;
    }
}

// With the image and both later markers present, HEAD image caption SPAN text TABLE rest becomes
// HEAD, two line breaks, SPAN text, one line break, TABLE rest.
QByteArray restructureEnglishFirstLine(QByteArrayView line)
{
    const qsizetype image = line.indexOf(QByteArrayView(markers::Image));
    if (image <= 0)
        return line.toByteArray();
    // Only markers after the image count: one standing before it would make
    // the kept part overlap the head and repeat text.
    const qsizetype span = line.indexOf(QByteArrayView(markers::Span), image + len(markers::Image));
    if (span < 0) {
        // Nothing tells where the image's caption ends: drop the image tag
        // alone and keep everything else.
        const qsizetype close = line.indexOf('>', image);
        QByteArray out = line.first(image).toByteArray();
        if (close >= 0)
            out += line.sliced(close + 1);
        return out;
    }
    QByteArray out = line.first(image).toByteArray();
    out += "<br><br>";
    const qsizetype table = line.indexOf(QByteArrayView(markers::Table), span + len(markers::Span));
    if (table < 0) {
        out += line.sliced(span);
        return out;
    }
    out += line.sliced(span, table - span);
    out += "<br>";
    out += line.sliced(table);
    return out;
}

// Pairs a closing tag with the first opening tag not yet passed: x, opening tag, y, closing tag, z
// gives xyz. Both searches are case-sensitive. An opening tag that is never closed stays in the
// text.
QByteArray StripAnchorTags(QByteArrayView text)
{
    const QByteArrayView open(markers::AnchorOpen);
    const QByteArrayView close(markers::AnchorClose);
    QByteArray result;
    result.reserve(text.size());
    qsizetype pos = 0;
    // The next opening tag at or after pos, looked for again only once pos
    // has passed it: a page of closing tags alone would otherwise search to
    // its end once per tag.
    qsizetype start = text.indexOf(open);
    for (;;) {
        const qsizetype end = text.indexOf(close, pos);
        if (end < 0)
            break;
        if (start >= 0 && start < pos)
            start = text.indexOf(open, pos);
        if (start < 0 || start > end) {
            // A closing tag with no opening one before it: keep it as text so
            // that nothing is lost, and go on after it.
            result += text.sliced(pos, end + close.size() - pos);
            pos = end + close.size();
            continue;
        }
        result += text.sliced(pos, start - pos);
        // Never past the closing tag's own '>'.
        const qsizetype tagEnd = text.indexOf('>', start);
        // An opening tag without a '>' of its own is dropped together with what follows it, up to
        // and including the closing tag.
        if (tagEnd >= 0 && tagEnd < end)
            result += text.sliced(tagEnd + 1, end - tagEnd - 1);
        pos = end + close.size();
    }
    result += text.sliced(pos);
    return result;
}

namespace {

bool isTagNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool oneOf(QByteArrayView name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (name == QByteArrayView(n))
            return true;
    return false;
}

} // namespace

QByteArray containedDefinitionLine(QByteArrayView line)
{
    // Lower-cased once, byte for byte, so that positions in it are positions
    // in the line.
    const QByteArray lower = line.toByteArray().toLower();
    QByteArray out;
    out.reserve(line.size());
    qsizetype pos = 0;
    // Tags are recognised in `lower` but copied from `line`, which keeps attribute values in their
    // own case. Each pass that goes on moves pos forward, so the loop ends.
    while (pos < line.size()) {
        const qsizetype lt = lower.indexOf('<', pos);
        if (lt < 0)
            break;
        out += line.sliced(pos, lt - pos);
        // Comments are handled before the search for '>' because a '>' inside a comment does not
        // end it.
        if (QByteArrayView(lower).sliced(lt).startsWith("<!--")) {
            const qsizetype end = lower.indexOf("-->", lt + 4);
            if (end < 0)
                return out;
            pos = end + 3;
            continue;
        }
        const qsizetype gt = lower.indexOf('>', lt);
        if (gt < 0) {
            // No '<' from here on can open a tag.
            out += line.sliced(lt).toByteArray().replace("<", "&lt;");
            return out;
        }
        const char next = lt + 1 < lower.size() ? lower[lt + 1] : '\0';
        if (next == '!' || next == '?') {
            // A declaration or an instruction: markup that shows nothing.
            pos = gt + 1;
            continue;
        }
        const bool closing = next == '/';
        const qsizetype nameStart = lt + (closing ? 2 : 1);
        if (nameStart >= lower.size() || lower[nameStart] < 'a' || lower[nameStart] > 'z') {
            // Not a tag: said as text, so that no reader takes it for one.
            out += "&lt;";
            // Steps over the '<' alone, so that a real tag later in the line is still examined: in
            // "a < b" followed by a bold tag, the bold tag survives.
            pos = lt + 1;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < gt && isTagNameByte(lower[nameEnd]))
            ++nameEnd;
        const QByteArrayView name = QByteArrayView(lower).sliced(nameStart, nameEnd - nameStart);
        pos = gt + 1;
        // The local page has its own head and body, so these tags are dropped, opening and closing
        // alike, while the text between them stays.
        if (oneOf(name, {"link", "meta", "base", "head", "html", "body", "frameset", "frame", "plaintext"}))
            continue;
        // Here the content goes with the tags. The end tag is searched for without its '>', so
        // that blanks before the '>' do not hide it. When it is missing, the rest of the line is
        // dropped, since a browser would take that rest, and the page's own ending after it, as
        // content of the element.
        if (!closing && oneOf(name, {"script", "style", "title", "textarea", "xmp", "iframe", "noscript",
                                     "noembed", "noframes", "template"})) {
            const QByteArray endTag = "</" + name.toByteArray();
            const qsizetype end = lower.indexOf(endTag, pos);
            const qsizetype endGt = end < 0 ? -1 : lower.indexOf('>', end);
            if (endGt < 0)
                return out;
            pos = endGt + 1;
            continue;
        }
        out += line.sliced(lt, gt + 1 - lt);
    }
    out += line.sliced(pos);
    return out;
}

bool PageLineReader::next(QByteArrayView &line)
{
    // After a last line without LF, m_pos is one past the size, hence the >=. A source that ends
    // in LF gives no extra empty line.
    if (m_pos >= m_source.size())
        return false;
    qsizetype lf = m_source.indexOf('\n', m_pos);
    if (lf < 0)
        lf = m_source.size();
    line = m_source.sliced(m_pos, lf - m_pos);
    m_pos = lf + 1;
    if (line.contains('\r')) {
        m_withoutCr = line.toByteArray();
        m_withoutCr.replace("\r", "");
        line = m_withoutCr;
    }
    return true;
}

QList<QByteArray> pageLines(QByteArrayView source)
{
    QList<QByteArray> lines;
    PageLineReader reader(source);
    for (QByteArrayView line; reader.next(line);)
        lines.append(line.toByteArray());
    return lines;
}

Extraction extractDefinition(PageLanguage language, QByteArrayView source)
{
    PageExtractor extractor(language);
    PageLineReader reader(source);
    for (QByteArrayView line; !extractor.complete() && reader.next(line);)
        extractor.addLine(line);
    return {extractor.found(), extractor.definition()};
}

// toLatin1 cannot represent characters above U+00FF; escapeHtml has already written them as
// numeric references, so nothing of the word is lost.
QByteArray noDefinitionLine(PageLanguage language, const QString &word)
{
    if (language == PageLanguage::French)
        return (QStringLiteral("<small><b><font color=\"#911409\">Aucune définition du mot \"")
                + escapeHtml(word, true) + QStringLiteral("\" n'a été trouvée.</font></b></small><br><br>"))
            .toLatin1();
    return (QStringLiteral("<small><b><font color=\"#911409\">No definition of \"") + escapeHtml(word, false)
            + QStringLiteral("\" found</font></b></small><br><br>"))
        .toUtf8();
}

QByteArray plainTextDefinitionLine(PageLanguage language, const QString &text)
{
    const bool french = language == PageLanguage::French;
    // This element is not closed here: definitionPage writes the closing tag after the line.
    QString line = QStringLiteral("<small>");
    line.reserve(text.size() + 16);
    // Two spaces, "to hold" and CR LF give two non-breaking spaces, the words and one line break.
    // Blanks after the first other character of a line are passed through as they are.
    bool lineStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            line += QLatin1String("<br>");
            lineStart = true;
            continue;
        }
        if (lineStart) {
            // Rich text folds blanks together; the indentation of senses and
            // quotations is what makes a dictionary entry readable.
            if (c == u' ') {
                line += QLatin1String("&nbsp;");
                continue;
            }
            if (c == u'\t') {
                line += QLatin1String("&nbsp;&nbsp;&nbsp;&nbsp;");
                continue;
            }
            lineStart = false;
        }
        appendEscaped(line, text, i, french);
    }
    return french ? line.toLatin1() : line.toUtf8();
}

QByteArray addressNotCorrectLine(PageLanguage language)
{
    return language == PageLanguage::French
        ? QByteArray("<small><b><font color=\"#911409\">L'adresse du dictionnaire en ligne n'est pas correcte."
                     "</font></b></small><br>")
        : QByteArray("<small><b><font color=\"#911409\">Online dictionary address is not correct."
                     "</font></b></small><br>");
}

// An arrow (U+2192) has no Latin-1 byte, so a French page gets it as the numeric reference 8594.
QByteArray foundFormHeader(PageLanguage language, const QString &asked, const QString &found)
{
    const bool french = language == PageLanguage::French;
    const QString line = escapeHtml(foundFormLine(asked, found), french) + QStringLiteral("<br>");
    return french ? line.toLatin1() : line.toUtf8();
}

// The bytes of `definitionLine` are inserted without conversion, so they must already be in the
// charset that the meta line declares for this language.
QByteArray definitionPage(PageLanguage language, const QByteArray &definitionLine, bool addressNotCorrect)
{
    QByteArray page;
    const auto line = [&page](QByteArrayView text) {
        page += text;
        page += "\r\n";
    };
    line("<HTML>");
    line("<head>");
    line("<style type=\"text/css\">");
    line("SMALL {FONT-SIZE: 11px;COLOR: black;FONT-FAMILY: Verdana;TEXT-DECORATION: none}");
    line("</style>");
    line(language == PageLanguage::French
             ? "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
             : "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    line("</head>");
    line("<body>");
    line(definitionLine);
    if (addressNotCorrect)
        line(addressNotCorrectLine(language));
    // Closes the element that plainTextDefinitionLine opens; after a line that has closed its own,
    // browsers ignore the extra tag.
    line("</small>");
    line("</body>");
    line("</HTML>");
    return page;
}

QByteArray definitionLine(PageLanguage language, const Extraction &extraction, const QString &word)
{
    // Anchors go first: removing one joins the text on its two sides and may form a new tag, which
    // the filter must still see.
    return extraction.found ? containedDefinitionLine(StripAnchorTags(extraction.definition))
                            : noDefinitionLine(language, word);
}

} // namespace lettrino
