#pragma once

#include <QString>

namespace lettrino::cli {

// Outside text (a server's answer, a file's line, standard input) as it may
// reach a terminal: no escape sequence, NUL or other control character, so
// that it can neither move the cursor, retitle the window nor clear the
// screen. `printable` keeps the line breaks and tabs of a text;
// `printableLine`, for a text quoted in a one-line message, keeps none.
QString printable(QString text);
QString printableLine(QString text);

} // namespace lettrino::cli
