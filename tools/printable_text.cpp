/*
 * Strips characters of Unicode category Cc, U+0000 to U+001F and U+007F to U+009F; one variant
 * spares newline and tab.
 */
#include "printable_text.h"

namespace lettrino::cli {

QString printable(QString text)
{
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n' && c != u'\t'; });
    return text;
}

QString printableLine(QString text)
{
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

} // namespace lettrino::cli
