#pragma once

// Keyboard access letters (the underlined letter of a menu title or item).

#include <QString>
#include <QStringList>

namespace lettrino {

// The captions of one menu (or of the menu bar), each with an access letter
// marked by '&', no two alike: the first letter of a word where it can, any
// other letter of the caption otherwise. A caption left without a free
// letter keeps none. Marks already in a caption are dropped first, so that a
// menu marked again in another language gets fresh letters.
QStringList withMnemonics(const QStringList &captions);

// The caption as shown: single '&' marks removed, "&&" read as '&'.
QString withoutMnemonic(const QString &caption);

} // namespace lettrino
