#pragma once

#include <string_view>

namespace lettrino {

// Is `word` a line of the list of set `code` and length |word|? Reads the list
// in file order and stops at the first equal line. A word shorter than 2 or
// longer than 15 is never in a list (no file is read). Throws WordListError
// when the list cannot be opened or read.
bool checkWord(std::string_view code, std::string_view word);

} // namespace lettrino
