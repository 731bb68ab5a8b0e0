#include "online_dictionary.h"

#include "ui_texts.h"

namespace lettrino {

QString builtInDictionaryAddress(std::string_view language)
{
    return texts::pick(language,
                       QStringLiteral("http://www.mediadico.com/traduction/dictionnaire.asp/definition//2007"),
                       QStringLiteral("http://dictionary.reference.com/browse/"));
}

} // namespace lettrino
