#pragma once

#include <QString>

#include <string_view>

namespace lettrino {

// The built-in address of the online dictionary of a language; the word goes
// between the two slashes after "definition" (French) or at the end
// (English). Null for any other language.
QString builtInDictionaryAddress(std::string_view language);

} // namespace lettrino
