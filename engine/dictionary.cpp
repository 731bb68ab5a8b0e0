/*
 * Matches set codes by exact, case-sensitive text; an unknown code is refused and gives an empty
 * language.
 */
#include "dictionary.h"

namespace lettrino {

bool isDictionaryCode(std::string_view code)
{
    return code == kOds || code == kSow || code == kTwl;
}

std::string_view languageOfDictionary(std::string_view code)
{
    if (code == kOds)
        return kFrancais;
    if (code == kSow || code == kTwl)
        return kAnglais;
    return {};
}

} // namespace lettrino
