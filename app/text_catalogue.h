#pragma once

// The captions, hints and menu texts of the main window in French and
// English, applied as a whole when the language is set.

#include <QString>

#include <span>
#include <string_view>

namespace lettrino {

enum class TextProperty {
    Caption, // group title, label, button, radio box, tab or menu text
    Hint,    // tooltip
};

struct CatalogueEntry {
    const char *control; // objectName
    TextProperty property;
    const char *french;  // UTF-8
    const char *english; // UTF-8
};

// In the order they are applied.
std::span<const CatalogueEntry> textCatalogue();

// Labels of the criteria summary (column 0 of StringGrid1), rows 0 to 4.
// With `pattern` (the sequence group holds a word pattern), row 3 names it.
QString summaryLabel(std::string_view language, int row, bool pattern = false);

// The text of an entry in a language; null for any other language.
QString catalogueText(const CatalogueEntry &entry, std::string_view language);
// The text of a control's caption or hint; null for a row the catalogue
// does not have or any other language.
QString catalogueText(std::string_view control, TextProperty property, std::string_view language);

// A caption as a screen reader names its control: without the blanks and
// the colon that only serve the eye.
QString accessibleCaption(const QString &caption);

} // namespace lettrino
