// Feeds arbitrary pages to both extractions, StripAnchorTags, the page's
// text and the definition box, and checks what must hold whatever the page.
#include "html_text.h"
#include "page_extraction.h"

#include "fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace lettrino;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray page(reinterpret_cast<const char *>(data), qsizetype(size));

    const QByteArray stripped = StripAnchorTags(page);
    check(stripped.size() <= page.size());
    if (!page.contains(markers::AnchorClose))
        check(stripped == page);

    // Lines never hold a CR, so a CR inside a marker does not hide it.
    const QByteArray withoutCr = QByteArray(page).replace('\r', "");
    const Extraction french = extractDefinition(PageLanguage::French, page);
    check(french.found == withoutCr.contains(markers::French));
    if (french.found)
        check(french.definition.contains(markers::French) && withoutCr.contains(french.definition));

    const Extraction english = extractDefinition(PageLanguage::English, page);
    if (!withoutCr.contains(markers::EnglishStart))
        check(!english.found && english.definition.isEmpty());
    // Only the image restructuring adds bytes: at most six, and only on the
    // first line.
    check(english.definition.size() <= page.size() + 6);

    const QByteArray restructured = restructureEnglishFirstLine(page);
    check(restructured.size() <= page.size() + 6);

    for (const PageLanguage language : {PageLanguage::French, PageLanguage::English}) {
        const Extraction e = language == PageLanguage::French ? french : english;
        const QByteArray line = definitionLine(language, e, QString::fromUtf8(page.left(64)));
        const QByteArray html = definitionPage(language, line, false);
        check(html.startsWith("<HTML>\r\n") && html.endsWith("</HTML>\r\n"));
        // The word is escaped: the no-definition text brings no markup of
        // its own.
        if (!e.found)
            check(line.count('<') == 8);
    }
    // Whatever the page, reading it is bounded by its size, and nothing in
    // a definition survives containment to hide the page's next line.
    const QString html = QString::fromUtf8(page);
    const QString text = htmlPlainText(html);
    check(text.size() <= html.size());
    const QByteArray contained = containedDefinitionLine(page);
    const QString next = QStringLiteral("<small>NEXT LINE</small>");
    check(htmlPlainText(QString::fromLatin1(contained) + QStringLiteral("\r\n") + next).contains(QStringLiteral("NEXT LINE")));

    const QString box = definitionBoxText(text);
    check(box.size() <= kDefinitionBoxMaxChars + 2);
    qsizetype run = 0;
    for (const QChar c : box) {
        run = c.isSpace() && c != QChar::Nbsp && c != u'\u2007' && c != u'\u202f' ? 0 : run + !c.isLowSurrogate();
        check(run <= kLongestUnbrokenRun);
    }
    return 0;
}
