#pragma once

#include <QString>
#include <QStringView>

namespace lettrino {

// A text spelt the way the word lists write words: ligatures spelt out
// (Œ -> OE, Æ -> AE), accents and other marks dropped (É -> E, Ç -> C), then
// upper case; a byte-order mark (U+FEFF) is dropped. Nothing else changes: what is still not A-Z afterwards (a
// digit, a hyphen, a Greek letter) is for the caller to drop or refuse.
QString foldLetters(QStringView text);

} // namespace lettrino
