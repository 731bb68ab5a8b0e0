/*
 * Holds the interface's fixed texts in French and English and hands them out in the language asked
 * for. The control texts lie in one constant table, which callers can walk through textCatalogue
 * or search by control name and property with catalogueText; the labels of the search summary lie
 * in two arrays indexed by row. Both paths convert the UTF-8 literals to QString and leave the
 * choice of language to texts::pick. accessibleCaption works on a finished caption and is
 * independent of the tables. Nothing here changes at run time, so no call has to come before
 * another.
 */
#include "text_catalogue.h"

#include "ui_texts.h"

#include <array>

namespace lettrino {

namespace {
// A row is found by its control and property together, so a control may have two rows: "Button3"
// has a caption, "Effacer", and a hint. The search stops at the first match, so a second row with
// the same pair would never be returned by it. Controls that show the same words still need a row
// each, as "RadioButton4" and "RadioButton6" do for "N'importe où"; a change of wording has to be
// made in both. French comes before English in each row, and the compiler cannot notice the two
// being swapped. The spaces around the group box captions are part of the text.
const CatalogueEntry kEntries[] = {
    {"GroupBox3", TextProperty::Caption, " Pioche ", " Rack "},
    {"GroupBox1", TextProperty::Caption, " 1ère lettre imposée ", " 1st existing letter "},
    {"GroupBox2", TextProperty::Caption, " 2ème lettre imposée ", " 2nd existing letter "},
    {"GroupBox4", TextProperty::Caption, " Séquence de lettres imposée ", " Existing sequence of letters "},
    {"GroupBox5", TextProperty::Caption, " Longueur des mots ", " Size of words "},
    {"GroupBox6", TextProperty::Caption, " Vérifier la présence d'un mot dans le dictionnaire ODS ", " Check a word in Scrabble dictionary "},
    {"GroupBox7", TextProperty::Caption, " Résultats de la recherche ", " Search results "},
    {"Lbl_lettres", TextProperty::Caption, "Lettres à placer:", "Letters on rack:"},
    {"Lbl_jok", TextProperty::Caption, "Jokers:", "Blanks:"},
    {"Lbl_let1", TextProperty::Caption, "Lettre:", "Letter:"},
    {"Lbl_pos1", TextProperty::Caption, "Position:", "Position:"},
    {"Lbl_let2", TextProperty::Caption, "Lettre:", "Letter:"},
    {"Lbl_pos2", TextProperty::Caption, "Position:", "Position:"},
    {"Lbl_seq", TextProperty::Caption, "Séquence:", "Sequence:"},
    {"Lbl_posseq", TextProperty::Caption, "Position:", "Position:"},
    {"Lbl_long", TextProperty::Caption, "Nombre de lettres:", "Number of letters:"},
    {"Lbl_verif", TextProperty::Caption, " Mot à vérifier:", " Word to check:"},
    {"Lbl_rep", TextProperty::Caption, "Résultat:", "Result:"},
    {"Lbl_theme", TextProperty::Caption, "Thème:", "Skin:"},
    {"RadioButton4", TextProperty::Caption, "N'importe où", "Anywhere"},
    {"RadioButton1", TextProperty::Caption, "Du début", "From start"},
    {"RadioButton5", TextProperty::Caption, "De la fin", "From end"},
    {"RadioButton6", TextProperty::Caption, "N'importe où", "Anywhere"},
    {"RadioButton10", TextProperty::Caption, "Du début", "From start"},
    {"RadioButton7", TextProperty::Caption, "De la fin", "From end"},
    {"RadioButton8", TextProperty::Caption, "N'importe où dans les mots", "Anywhere in words"},
    {"RadioButton9", TextProperty::Caption, "Du début des mots", "From the start of words"},
    {"RadioButton11", TextProperty::Caption, "De la fin des mots", "From the end of words"},
    {"RadioButton12", TextProperty::Caption, "Motif du mot", "Word pattern"},
    {"RadioButton2", TextProperty::Caption, "Mots les plus longs", "Longest words only"},
    {"RadioButton3", TextProperty::Caption, "Tous les mots", "All words"},
    {"RadioButton13", TextProperty::Caption, "Scrabbles et appuis", "Bingos and support letters"},
    {"Button3", TextProperty::Caption, "Effacer", "Erase"},
    {"Button6", TextProperty::Caption, "Effacer", "Erase"},
    {"Button7", TextProperty::Caption, "Effacer", "Erase"},
    {"Button8", TextProperty::Caption, "Effacer", "Erase"},
    {"Button2", TextProperty::Caption, "Lancer la recherche", "Start Search"},
    {"Button1", TextProperty::Caption, "Vérifier", "Check"},
    {"Button5", TextProperty::Caption, "Effacer", "Erase"},
    {"BitBtn1", TextProperty::Caption, "Définition du mot", "Word definition"},
    {"Edit2", TextProperty::Hint, "Saisir les lettres à placer sans les jokers", "Enter letters you get on the rack except blank tiles"},
    {"Edit3", TextProperty::Hint, "Cliquer sur les flèches pour afficher le nombre de jokers à placer", "Click on arrows to display the number of blank tiles on the rack"},
    {"Button3", TextProperty::Hint, "Cliquer pour effacer les lettres à placer et les jokers", "Click to erase letters and blank tiles on the rack"},
    {"Button6", TextProperty::Hint, "Cliquer pour effacer la première lettre imposée", "Click to erase the first existing letter"},
    {"Edit4", TextProperty::Hint, "Saisir une lettre imposée sur le plateau", "Enter an existing letter on the board"},
    {"Edit5", TextProperty::Hint, "Cliquer sur les flèches pour afficher la position de la lettre dans les mots", "Click on arrows to display the letter position in the word"},
    {"RadioButton4", TextProperty::Hint, "Cocher si la lettre peut se trouver n'importe où dans les mots", "Check if the letter can be anywhere in words"},
    {"RadioButton1", TextProperty::Hint, "Cocher pour définir la position de la lettre depuis le début des mots", "Check to define the letter position from the start of words"},
    {"RadioButton5", TextProperty::Hint, "Cocher pour définir la position de la lettre depuis la fin des mots", "Check to define the letter position from the end of words"},
    {"Button7", TextProperty::Hint, "Cliquer pour effacer la deuxième lettre imposée", "Click to erase the second existing letter"},
    {"Edit6", TextProperty::Hint, "Saisir une lettre imposée sur le plateau", "Enter an existing letter on the board"},
    {"Edit7", TextProperty::Hint, "Cliquer sur les flèches pour afficher la position de la lettre dans les mots", "Click on arrows to display the letter position in words"},
    {"RadioButton6", TextProperty::Hint, "Cocher si la lettre peut se trouver n'importe où dans les mots", "Check if the letter can be anywhere in words"},
    {"RadioButton10", TextProperty::Hint, "Cocher pour définir la position de la lettre depuis le début des mots", "Check to define the letter position from the start of words"},
    {"RadioButton7", TextProperty::Hint, "Cocher pour définir la position de la lettre depuis la fin des mots", "Check to define the letter position from the end of words"},
    {"Edit8", TextProperty::Hint, "Saisir une séquence de lettres imposée sur le plateau", "Enter a sequence of existing letters on the board"},
    {"Edit10", TextProperty::Hint, "Cliquer sur les flèches pour afficher la position de la séquence dans les mots", "Click on arrows to display the sequence position in words"},
    {"Button8", TextProperty::Hint, "Cliquer pour effacer la séquence de lettres imposée", "Click to erase the sequence of existing letters"},
    {"RadioButton8", TextProperty::Hint, "Cocher si la séquence peut se trouver n'importe où dans les mots", "Check if the sequence can be anywhere in the word"},
    {"RadioButton9", TextProperty::Hint, "Cocher pour définir la position de la séquence depuis le début des mots", "Check to define the sequence position from the start of the word"},
    {"RadioButton11", TextProperty::Hint, "Cocher pour définir la position de la séquence depuis la fin des mots", "Check to define the sequence position from the end of the word"},
    {"RadioButton12", TextProperty::Hint, "Cocher pour saisir le motif du mot entier, tel qu'il se lit sur le plateau (C?A??E, ??A*S)", "Check to enter the pattern of the whole word, as the board reads it (C?A??E, ??A*S)"},
    {"Edit1", TextProperty::Hint, "Cliquer sur les flèches pour afficher la longueur des mots à trouver", "Click on arrows to display the word size to search for"},
    {"RadioButton2", TextProperty::Hint, "Cocher pour trouver les mots les plus longs", "Check to search longest words only"},
    {"RadioButton3", TextProperty::Hint, "Cocher pour trouver tous les mots possibles", "Check to search all possible words"},
    {"RadioButton13", TextProperty::Hint, "Cocher pour trouver les scrabbles de la pioche, puis les mots d'une lettre de plus qu'elle fait avec une lettre du plateau, groupés par cette lettre d'appui", "Check to search the bingos of the rack, then the words one letter longer that it makes with a letter on the board, grouped by that support letter"},
    {"Button2", TextProperty::Hint, "Cliquer pour lancer la recherche de mots", "Click to start the word search"},
    {"Edit9", TextProperty::Hint, "Saisir un mot pour vérifier sa validité", "Enter a word to check in the dictionary"},
    {"Button1", TextProperty::Hint, "Cliquer pour vérifier la validité du mot saisi", "Click to check the word in the dictionary"},
    {"Button5", TextProperty::Hint, "Cliquer pour effacer le mot à vérifier", "Click to erase the word to check"},
    {"BitBtn1", TextProperty::Hint, "Cliquer pour obtenir la définition du mot saisi", "Click to get the word definition"},
    {"TabSheet2", TextProperty::Caption, "Mots trouvés", "Words found"},
    {"TabSheet3", TextProperty::Caption, "Définition des mots", "Words definition"},
    {"TabSheet1", TextProperty::Caption, "Pioche", "Rack"},
    {"TabSheet4", TextProperty::Caption, "Lettres", "Letters"},
    {"TabSheet5", TextProperty::Caption, "Séquence", "Sequence"},
    {"TabSheet6", TextProperty::Caption, "Longueur", "Size"},
    {"TabSheet7", TextProperty::Caption, "Vérifier", "Check"},
    {"TabSheet8", TextProperty::Caption, "Résultats", "Results"},
    {"Aide1", TextProperty::Caption, "Aide", "Help"},
    {"UtilisationdeLettrino1", TextProperty::Caption, "Utilisation de Lettrino", "Lettrino help"},
    {"AproposdeLettrino2", TextProperty::Caption, "A propos de Lettrino", "About Lettrino"},
    {"Options2", TextProperty::Caption, "Options", "Options"},
    {"Langue1", TextProperty::Caption, "Langue et Dictionnaire", "Language and Dictionary"},
    {"ApparencedeLettrino1", TextProperty::Caption, "Apparence de Lettrino", "Lettrino appearance"},
    {"Standard1", TextProperty::Caption, "Standard", "Standard"},
    {"Onglets1", TextProperty::Caption, "Compacte", "Compact"},
    {"Verticale1", TextProperty::Caption, "Verticale", "Vertical"},
    {"Fentretoujoursaudessus1", TextProperty::Caption, "Fenêtre toujours au dessus", "Keep Lettrino window in front"},
    {"Copierlemot2", TextProperty::Caption, "Copier le mot", "Copy the word"},
    {"Definitiondumot2", TextProperty::Caption, "Définition du mot", "Word definition"},
    {"Copiertouslesmots2", TextProperty::Caption, "Copier tous les mots", "Copy all words"},
    {"Anagrammesdumot1", TextProperty::Caption, "Anagrammes du mot", "Anagrams of the word"},
    {"Lettresdappuidumot1", TextProperty::Caption, "Lettres d'appui du mot", "Support letters of the word"},
    {"Benjaminsdumot1", TextProperty::Caption, "Benjamins du mot", "Benjamins of the word"},
    {"Rallongesdumot1", TextProperty::Caption, "Rallonges du mot", "Extensions of the word"},
    {"Enregistrerlesresultats1", TextProperty::Caption, "Enregistrer les résultats...", "Save results..."},
    {"Importerunelistedemots1", TextProperty::Caption, "Importer une liste de mots…", "Import a word list…"},
    {"Revenirlalistefournie1", TextProperty::Caption, "Revenir à la liste fournie", "Back to the shipped list"},
    {"Jokersazeropoint1", TextProperty::Caption, "Jokers à zéro point", "Blanks score zero"},
    {"Afficherlesrallonges1", TextProperty::Caption, "Afficher les rallonges", "Show hooks"},
    {"Marquerlesmotsabsentsde1", TextProperty::Caption, "Marquer les mots absents de", "Mark words missing from"},
    {"Marquesaucune1", TextProperty::Caption, "Aucune", "None"},
    {"MarquesODS1", TextProperty::Caption, "ODS", "ODS"},
    {"MarquesSOWPODS1", TextProperty::Caption, "SOWPODS", "SOWPODS"},
    {"MarquesTWL1", TextProperty::Caption, "TWL", "TWL"},
    {"Marqueslistefournie1", TextProperty::Caption, "la liste fournie", "the shipped list"},
    {"Quitter1", TextProperty::Caption, "Quitter", "Quit"},
};

// The index is the summary row, 0 to 4, so the order here is the order that summaryLabel's callers
// rely on. The leading spaces belong to the labels and are returned with them.
const std::array<const char *, 5> kSummaryFrench = {
    "   Lettres à placer:", "   1ère Lettre imposée:", "   2ème Lettre imposée:",
    "   Séquence de lettres imposée:", "   Longueur des mots:"};
// Must follow the French array row for row, since one index reads both: row 2 is the second
// existing letter in each. A label left out would still compile, but the last pointer would be
// null.
const std::array<const char *, 5> kSummaryEnglish = {
    "   Letters on the rack:", "   1st existing Letter:", "   2nd existing Letter:",
    "   Sequence of existing letters:", "   Size of words:"};
} // namespace

// The span refers to the table itself and copies nothing. The table has static storage, so the
// view and the entries in it stay valid for the whole run.
std::span<const CatalogueEntry> textCatalogue()
{
    // The span takes its length from the array's type, so a row added to the table is included
    // with no count to update.
    return kEntries;
}

// Gives the label of one summary row. The pattern flag matters for row 3 alone: there it replaces
// "Sequence of existing letters" with "Word pattern", since the same row then describes the
// pattern. Row 4 gives "Size of words" whether the flag is set or not.
QString summaryLabel(std::string_view language, int row, bool pattern)
{
    // The arrays are indexed without a bounds check below, so this test has to come first. The 5
    // is their size and must change with it. Rows -1 and 5 both give a null string.
    if (row < 0 || row >= 5)
        return QString();
    // This stands before the general case because the arrays hold only the sequence wording for
    // row 3. The labels carry the same three leading spaces as the array's, so the row keeps its
    // indent when the wording changes.
    if (pattern && row == 3)
        return texts::pick(language, QStringLiteral("   Motif du mot:"), QStringLiteral("   Word pattern:"));
    // The literals hold accented letters in UTF-8, as in "Séquence"; read as Latin-1, each of
    // these would turn into two characters.
    return texts::pick(language, QString::fromUtf8(kSummaryFrench[row]),
                       QString::fromUtf8(kSummaryEnglish[row]));
}

// For callers that already hold an entry, such as those walking textCatalogue; the search by name
// below ends here as well, so both give the same text for the same entry. Both languages are
// converted before one is picked, and the result is a string of its own, independent of the table.
QString catalogueText(const CatalogueEntry &entry, std::string_view language)
{
    return texts::pick(language, QString::fromUtf8(entry.french), QString::fromUtf8(entry.english));
}

// Searches the table from the top for the row with this control and this property. "Button2" with
// Caption gives "Lancer la recherche" or "Start Search"; with Hint it gives the longer sentence
// about starting the word search. The time taken grows with the table, as there is no index.
QString catalogueText(std::string_view control, TextProperty property, std::string_view language)
{
    // Both parts must match: the control's name alone would return the caption of "Button3" to a
    // caller asking for its hint, as the caption stands first. Names are compared by content and
    // case for case, so "button3" finds nothing.
    for (const CatalogueEntry &entry : kEntries)
        if (entry.property == property && control == entry.control)
            return catalogueText(entry, language);
    // A control may have one property and not the other: "Edit2" has a hint but no caption, so
    // asking for its caption ends here. A misspelt name gives the same null string, so a caller
    // cannot tell the two cases apart.
    return QString();
}

// Reduces a visible caption to its bare words by removing the outer spaces and one final colon. "
// Mot à vérifier:" becomes "Mot à vérifier", and " Pioche " becomes "Pioche". A caption that is
// empty, or only spaces or a colon, gives an empty string.
QString accessibleCaption(const QString &caption)
{
    // The trim comes first so that a colon followed by spaces is the last character when it is
    // tested.
    QString name = caption.trimmed();
    // Only one colon is removed, and only at the end; a colon inside the caption stays.
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    // Trimmed again for a space that stood before the colon, as French typography has it: "Lettre
    // :" is "Lettre " after the chop and "Lettre" here.
    return name.trimmed();
}

} // namespace lettrino
