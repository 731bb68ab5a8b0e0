#pragma once

#include <QString>

namespace lettrino {

// A DICT server's definition as a player reads it. Lines the server wrapped
// at its own width are joined into paragraphs, so that the definition box
// wraps them at its own (a line counts as wrapped when it is long and the
// next one goes on at an indentation no shallower, rather than starting a
// sense, a quotation or a note); a word cut at its hyphen is joined whole.
// Then the markup of the GCIDE is cleaned: its sources' tags ([1913
// Webster], [PJC]...) left out, its pronunciations (\Quix*ot"ic\) left out
// and their phonetic spelling written with real letters, its letter codes
// ([i^], [=a], [ae]...) written as the letters they stand for, and its
// cross-references ({quixotism}) as plain words. Text without such markup,
// and lines that were never wrapped (the Littré's), stay as they are.
QString readableDefinition(const QString &text);

} // namespace lettrino
