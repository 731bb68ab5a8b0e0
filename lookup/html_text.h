#pragma once

// The text a reader sees in an HTML page, and the text the definition box can
// take. Both run in time linear in their input: Qt's rich-text engine spends
// minutes on deeply nested or unclosed markup, and a text box lays a long
// unbroken word out in time that grows with the square of its length.

#include <QString>
#include <QStringView>

namespace lettrino {

// Plain text of an HTML page, lines where the page breaks them, as Qt's rich
// text engine would give it for ordinary pages: blanks folded, a line per
// paragraph, block, table cell or <br>, entities decoded, non-breaking spaces
// as plain blanks; the head, scripts, style sheets and comments show nothing.
// Markup is never nested on a stack, so no depth can slow it down.
QString htmlPlainText(QStringView html);

// What the definition box receives.
inline constexpr qsizetype kDefinitionBoxMaxChars = 64 * 1024;
inline constexpr qsizetype kLongestUnbrokenRun = 80;

// `text` with a line break put after every kLongestUnbrokenRun characters of
// a run without any blank, and cut after kDefinitionBoxMaxChars characters
// with a last line "…". A definition is read by a person: that is plenty.
QString definitionBoxText(QStringView text);

} // namespace lettrino
