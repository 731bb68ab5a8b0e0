#pragma once

#include <QString>

#include <string_view>

// Qt's own texts (the buttons of its dialogs, the file dialog) in the
// interface language. Replaces the translation installed before; English
// needs none. Returns false when the language has no translation on this
// machine: Qt's texts then stay in English.
bool useQtTranslations(std::string_view language);

// Where Qt's translation of a language lies ("qtbase_fr"), without suffix;
// empty for English and any other language.
QString qtTranslationName(std::string_view language);
