/*
 * Builds the sentences, captions and dialog texts shown at run time, in French or English, from
 * the values a caller hands in. Each wording stands beside its translation and pick() chooses
 * between the two by the language passed on the call, so no current language is kept here. Some
 * functions feed others: ownSetProblem() supplies the reason inside statusOwnSetIgnored(), and
 * listSourceText() describes a list for both the status line and the credits. importErrorText()
 * and importReportText() work the other way round: they recognise the English output of the import
 * tool by its exact wording and reword it, passing on what they do not recognise.
 */
#include "ui_texts.h"

#include "dictionary.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace lettrino::texts {

// Both texts are arguments, so both are fully built before the language is looked at; whatever
// goes into the unused one must be valid too. The comparison is exact, with no fallback from one
// language to the other.
QString pick(std::string_view language, const QString &french, const QString &english)
{
    if (language == kFrancais)
        return french;
    if (language == kAnglais)
        return english;
    // Null, not one of the two texts, so that a caller can tell an unsupported language from a
    // real wording with isNull().
    return QString();
}

// The leading blank belongs to the text, as in the other status lines below; keep it when
// rewording.
QString statusSearching(std::string_view l)
{
    return pick(l, QStringLiteral(" Recherche en cours..."), QStringLiteral(" Search in progress..."));
}

QString statusDone(std::string_view l)
{
    return pick(l, QStringLiteral(" Recherche terminée."), QStringLiteral(" Search complete."));
}

QString statusEnterLetters(std::string_view l)
{
    return pick(l, QStringLiteral(" Saisissez des lettres à placer."),
                QStringLiteral(" Enter the letters you get on the rack."));
}

QString statusStopped(std::string_view l)
{
    return pick(l, QStringLiteral(" Recherche interrompue : liste de mots illisible."),
                QStringLiteral(" Search stopped: unreadable word list."));
}

// The name is filled in on both sides before pick() chooses, since each language has its own
// marker.
QString statusSkinUnreadable(std::string_view l, const QString &name)
{
    return pick(l, QStringLiteral(" Impossible de lire le thème \"%1\".").arg(name),
                QStringLiteral(" The skin \"%1\" could not be read.").arg(name));
}

QString statusSettingsNotSaved(std::string_view l)
{
    return pick(l,
                QStringLiteral(" Les réglages n'ont pas pu être enregistrés à la dernière fermeture : "
                               "les précédents ont été gardés."),
                QStringLiteral(" The settings could not be saved when Lettrino last closed: "
                               "the previous ones were kept."));
}

// Gives only the reason, as a clause without capital or full stop, because statusOwnSetIgnored()
// sets it in the middle of a sentence. A list name is put in as it stands: a missing "ods.txt"
// reads "ods.txt manque" or "ods.txt is missing".
QString ownSetProblem(std::string_view l, const OwnSet &set)
{
    switch (set.problem) {
    case OwnSetProblem::ListMissing:
        return pick(l, QStringLiteral("%1 manque").arg(set.list), QStringLiteral("%1 is missing").arg(set.list));
    case OwnSetProblem::ListUnreadable:
        return pick(l, QStringLiteral("%1 est illisible").arg(set.list), QStringLiteral("%1 cannot be read").arg(set.list));
    case OwnSetProblem::ListTooLarge:
        return pick(l, QStringLiteral("%1 dépasse 16 Mo").arg(set.list),
                    QStringLiteral("%1 is larger than 16 MB").arg(set.list));
    // The only reason that does not name the list: the fault lies in its lines, not in one file
    // that can be pointed at.
    case OwnSetProblem::NoWord:
        return pick(l, QStringLiteral("aucune ligne n'y est un mot de A à Z"),
                    QStringLiteral("not one line is a word of A to Z"));
    // No problem means no reason, so the result is null. Leaving the switch without a default lets
    // the compiler warn when a new problem has no text.
    case OwnSetProblem::None:
        break;
    }
    return QString();
}

// Meant for a set whose problem is not None; otherwise the sentence would have nothing after its
// colon.
QString statusOwnSetIgnored(std::string_view l, const OwnSet &set)
{
    const QString code = QString::fromStdString(set.code);
    // The three values go in through one arg() call, which replaces the markers in a single pass:
    // a folder name that happens to hold "%3" is shown as it is and not filled with the reason.
    // ownSetProblem() gets the same language on both sides, so the sentence that is kept always
    // has its reason in its own language.
    return pick(l,
                QStringLiteral(" Votre liste %1 (%2) est laissée de côté : %3. La liste fournie répond.")
                    .arg(code, set.folder, ownSetProblem(l, set)),
                QStringLiteral(" Your %1 list (%2) is left aside: %3. The shipped list answers.")
                    .arg(code, set.folder, ownSetProblem(l, set)));
}

// Turns the error and its place into a sentence for the user. The pattern must be the same string
// the problem was found in, as problem.at is used as an index into it.
QString patternProblemText(std::string_view l, const PatternProblem &problem, const QString &pattern)
{
    // Counted from 0 in the problem and from 1 for the reader. For "C#T" with at = 1, the message
    // speaks of character 2 and shows "#".
    const QString at = QString::number(problem.at + 1);
    // mid() gives an empty string when the index is past the end, so this line is harmless for the
    // errors that do not use the character, an empty pattern among them.
    const QString character = pattern.mid(static_cast<qsizetype>(problem.at), 1);
    switch (problem.error) {
    case PatternError::Empty:
        return pick(l, QStringLiteral("Le motif est vide."), QStringLiteral("The pattern is empty."));
    case PatternError::BadCharacter:
        return pick(l,
                    QStringLiteral("Le motif ne peut pas contenir « %1 » (caractère %2) : lettres, ? ou . pour "
                                   "une case, * pour plusieurs, [ABC] ou [^ABC] seulement.")
                        .arg(character, at),
                    QStringLiteral("The pattern cannot hold \"%1\" (character %2): letters, ? or . for a square, "
                                   "* for several, [ABC] or [^ABC] only.")
                        .arg(character, at));
    // For this error and the next, the position is that of the bracket group, so the sentence
    // names the place and not the character found there.
    case PatternError::UnclosedClass:
        return pick(l, QStringLiteral("Le crochet « [ » du caractère %1 n'est pas fermé.").arg(at),
                    QStringLiteral("The \"[\" at character %1 is not closed.").arg(at));
    case PatternError::EmptyClass:
        return pick(l, QStringLiteral("Les crochets du caractère %1 ne laissent aucune lettre.").arg(at),
                    QStringLiteral("The brackets at character %1 leave no letter.").arg(at));
    // The 15 is written into the text; it has to follow the limit the pattern parser applies if
    // that ever changes.
    case PatternError::TooManySquares:
        return pick(l, QStringLiteral("Le motif a plus de 15 cases (sans compter *)."),
                    QStringLiteral("The pattern has more than 15 squares (not counting *)."));
    }
    // Reached only by a value outside the cases above; it also keeps the function from ending
    // without a return.
    return QString();
}

QString patternProblemTitle(std::string_view l)
{
    return pick(l, QStringLiteral("Motif du mot refusé"), QStringLiteral("Word pattern refused"));
}

QString countsAtStart(std::string_view l)
{
    return pick(l, QStringLiteral(" Nombre de mots trouvés: 0"), QStringLiteral(" Words found: 0"));
}

// Each arg() in the chain fills the lowest marker still there, so the calls must stay in the order
// total, best, score. With 3, "LETTRE" and 12 the English line is " Words found: 3 - Best: LETTRE
// - Score: 12".
QString countsLine(std::string_view l, int total, const QString &best, int score)
{
    return pick(l,
                QStringLiteral(" Mots trouvés: %1 - Meilleur: %2 - Score: %3").arg(total).arg(best).arg(score),
                QStringLiteral(" Words found: %1 - Best: %2 - Score: %3").arg(total).arg(best).arg(score));
}

// The same three values as countsLine() in fewer characters, with the score in brackets after the
// best word: " Words: 3 - Best: LETTRE (12)".
QString countsLineBrief(std::string_view l, int total, const QString &best, int score)
{
    return pick(l, QStringLiteral(" Mots: %1 - Meilleur: %2 (%3)").arg(total).arg(best).arg(score),
                QStringLiteral(" Words: %1 - Best: %2 (%3)").arg(total).arg(best).arg(score));
}

QString searchButtonStart(std::string_view l)
{
    return pick(l, QStringLiteral("Lancer la recherche"), QStringLiteral("Start Search"));
}

QString searchButtonStartHint(std::string_view l)
{
    // Worded unlike the catalogue's English hint on purpose: this is the text
    // that returning to idle writes.
    return pick(l, QStringLiteral("Cliquer pour lancer la recherche de mots"),
                QStringLiteral("Click to start word search"));
}

QString searchButtonStop(std::string_view l)
{
    return pick(l, QStringLiteral("Arrêter la recherche"), QStringLiteral("Stop Search"));
}

QString searchButtonStopHint(std::string_view l)
{
    return pick(l, QStringLiteral("Cliquer pour arrêter la recherche de mots"),
                QStringLiteral("Click to stop the word search"));
}

QString listHint(std::string_view l)
{
    return pick(l, QStringLiteral("Bouton droit sur un mot pour le copier ou pour obtenir sa définition"),
                QStringLiteral("Right click on a word to copy it or to get its definition"));
}

QString wordColumnCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Mot"), QStringLiteral("Word"));
}

// The row count comes first and the word length second, in both languages. 12 rows of 7 letters
// give "12 mot(s) de 7 lettres" and "12 7-letters word(s)"; swapping the arg() calls would still
// read as a caption, but a false one.
QString countColumnCaption(std::string_view l, int rows, int length)
{
    return pick(l, QStringLiteral("%1 mot(s) de %2 lettres").arg(rows).arg(length),
                QStringLiteral("%1 %2-letters word(s)").arg(rows).arg(length));
}

// Lists the letters with commas and picks singular or plural from their number: one letter E gives
// "Blank: E", two give "Blanks: E, S".
QString blanksTip(std::string_view l, const QStringList &letters)
{
    const QString list = letters.join(QStringLiteral(", "));
    // An empty list also takes the singular below and leaves nothing after the colon, so callers
    // should ask only when there is a letter to show.
    if (letters.size() > 1)
        return pick(l, QStringLiteral("Jokers : %1").arg(list), QStringLiteral("Blanks: %1").arg(list));
    return pick(l, QStringLiteral("Joker : %1").arg(list), QStringLiteral("Blank: %1").arg(list));
}

QString frontHooksCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Avant"), QStringLiteral("Front"));
}

QString backHooksCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Après"), QStringLiteral("Back"));
}

// The short form of frontHooksCaption(), for a column header; the tip spells the word out. Both
// must be changed together to stay in step.
QString frontHooksHeader(std::string_view l)
{
    return pick(l, QStringLiteral("Av."), QStringLiteral("Fr."));
}

QString backHooksHeader(std::string_view l)
{
    return pick(l, QStringLiteral("Ap."), QStringLiteral("Bk."));
}

// Reuses the full captions, so the tip and the caption cannot drift apart. Front letters S and T
// give "Avant : S, T" in French and "Front: S, T" in English.
QString hooksTip(std::string_view l, bool front, const QStringList &letters)
{
    const QString list = letters.join(QStringLiteral(", "));
    const QString caption = front ? frontHooksCaption(l) : backHooksCaption(l);
    // The caption is already in the right language; only the blank before the colon, which French
    // wants and English does not, makes two formats necessary.
    return pick(l, QStringLiteral("%1 : %2").arg(caption, list), QStringLiteral("%1: %2").arg(caption, list));
}

QString supportHeader(std::string_view l)
{
    return pick(l, QStringLiteral("Appui"), QStringLiteral("Support"));
}

QString supportCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Lettre d'appui"), QStringLiteral("Support letter"));
}

QString supportTip(std::string_view l, const QString &letter)
{
    return pick(l, QStringLiteral("Lettre d'appui : %1").arg(letter), QStringLiteral("Support letter: %1").arg(letter));
}

QString absentTip(std::string_view l, const QString &listName)
{
    return pick(l, QStringLiteral("absent de %1").arg(listName), QStringLiteral("not in %1").arg(listName));
}

// Carries its article and no capital, so it fits inside a sentence, as the list name in
// absentTip() does: "absent de la liste fournie". The name in listSourceText() has no article and
// is not interchangeable with it.
QString shippedListName(std::string_view l)
{
    return pick(l, QStringLiteral("la liste fournie"), QStringLiteral("the shipped list"));
}

// The first number counts words and the second counts letters; the arg() calls fill the markers in
// that order.
QString supportCountCaption(std::string_view l, int rows, int letters)
{
    return pick(l, QStringLiteral("%1 mot(s), %2 appuis").arg(rows).arg(letters),
                QStringLiteral("%1 word(s), %2 support letters").arg(rows).arg(letters));
}

QString saveDialogTitle(std::string_view l)
{
    return pick(l, QStringLiteral("Enregistrer les résultats"), QStringLiteral("Save results"));
}

// Qt reads this string: ";;" separates the filters and the brackets hold the wildcards. Only the
// words before the brackets may be translated.
QString saveDialogFilters(std::string_view l)
{
    return pick(l, QStringLiteral("Fichiers CSV (*.csv);;Fichiers texte (*.txt)"),
                QStringLiteral("CSV files (*.csv);;Text files (*.txt)"));
}

// The extension agrees with the first filter of saveDialogFilters(); the French name is written
// without its accent.
QString saveDefaultName(std::string_view l)
{
    return pick(l, QStringLiteral("resultats.csv"), QStringLiteral("results.csv"));
}

QString saveErrorTitle(std::string_view l)
{
    return pick(l, QStringLiteral("Enregistrement impossible"), QStringLiteral("Cannot save the results"));
}

// Path and reason go in through one two-argument arg() call, so a "%2" within the path is not
// taken for the marker of the reason.
QString saveErrorText(std::string_view l, const QString &path, const QString &reason)
{
    return pick(l,
                QStringLiteral("Lettrino ne peut pas enregistrer les résultats dans le fichier :\r\n%1\r\n(%2)")
                    .arg(path, reason),
                QStringLiteral("Lettrino cannot save the results to the file:\r\n%1\r\n(%2)").arg(path, reason));
}

// The word is shown as given; the caller decides its case and whether it is accepted.
QString verdict(std::string_view l, const QString &word, bool accepted)
{
    return accepted ? pick(l, QStringLiteral("Le mot %1 est accepté.").arg(word),
                           QStringLiteral("The word %1 is accepted.").arg(word))
                    : pick(l, QStringLiteral("Le mot %1 est refusé.").arg(word),
                           QStringLiteral("The word %1 is refused.").arg(word));
}

// The number of jokers arrives as text and is compared as text: only "1" and "2" add the joker
// part. A rack "AEINRS" with "1" gives "   AEINRS - 1 Joker" or "   AEINRS - 1 Blank tile".
QString summaryRack(std::string_view l, const QString &rack, const QString &jokers)
{
    // The three blanks indent the value in its summary row; the other summary texts write the same
    // indent.
    const QString lead = QStringLiteral("   ");
    // With no letters on the rack the " - " must go as well, hence a separate wording: "   1
    // Joker".
    if (jokers == QLatin1String("1"))
        return rack.isEmpty() ? pick(l, lead + QStringLiteral("1 Joker"), lead + QStringLiteral("1 Blank tile"))
                              : pick(l, lead + rack + QStringLiteral(" - 1 Joker"), lead + rack + QStringLiteral(" - 1 Blank tile"));
    if (jokers == QLatin1String("2"))
        return rack.isEmpty() ? pick(l, lead + QStringLiteral("2 Jokers"), lead + QStringLiteral("2 Blank tiles"))
                              : pick(l, lead + rack + QStringLiteral(" - 2 Jokers"), lead + rack + QStringLiteral(" - 2 Blank tiles"));
    // Anything but "1" or "2" shows the letters alone. There is nothing to translate, yet the text
    // goes through pick() so that an unsupported language gives null here too.
    return pick(l, lead + rack, lead + rack);
}

// Describes one required letter and where it must stand. The position n is used for FromStart and
// FromEnd and ignored for Anywhere: letter E with n "3" from the end reads "   E - Position: 3 de
// la fin".
QString summaryLetter(std::string_view l, const QString &letter, PositionMode mode, const QString &n)
{
    // Tested before the mode, so a row without a letter never shows a position on its own.
    if (letter.isEmpty())
        return pick(l, QStringLiteral(""), QStringLiteral(""));
    // "Position" is spelled alike in both languages, which lets the two versions share this
    // beginning.
    const QString lead = QStringLiteral("   ") + letter + QStringLiteral(" - Position: ");
    switch (mode) {
    case PositionMode::Anywhere:
        return pick(l, lead + QStringLiteral("n'importe où"), lead + QStringLiteral("anywhere"));
    case PositionMode::FromStart:
        return pick(l, lead + n + QStringLiteral(" du début"), lead + n + QStringLiteral(" from the start"));
    case PositionMode::FromEnd:
        return pick(l, lead + n + QStringLiteral(" de la fin"), lead + n + QStringLiteral(" from the end"));
    }
    return QString();
}

QString summaryLongest(std::string_view l)
{
    return pick(l, QStringLiteral("   Mots les plus longs"), QStringLiteral("   Longest words only"));
}

QString summaryAll(std::string_view l)
{
    return pick(l, QStringLiteral("   Tous les mots"), QStringLiteral("   All words"));
}

QString summarySupport(std::string_view l)
{
    return pick(l, QStringLiteral("   Scrabbles et appuis"), QStringLiteral("   Bingos and support letters"));
}

// The length is text taken as it stands, without a check that it is a number: "7" gives "   Mots
// de 7 lettres".
QString summaryExact(std::string_view l, const QString &n)
{
    return pick(l, QStringLiteral("   Mots de %1 lettres").arg(n), QStringLiteral("   %1-letters words").arg(n));
}

// The pattern reads the same in both languages, so pick() gets one value twice; it serves only to
// give null for an unsupported language.
QString summaryPattern(std::string_view l, const QString &pattern)
{
    const QString value = pattern.isEmpty() ? QStringLiteral("") : QStringLiteral("   ") + pattern;
    return pick(l, value, value);
}

QString patternLabel(std::string_view l)
{
    return pick(l, QStringLiteral("Motif:"), QStringLiteral("Pattern:"));
}

// Explains the same signs that the BadCharacter message of patternProblemText() lists. A change to
// the pattern syntax has to reach both texts, in both languages.
QString patternHint(std::string_view l)
{
    return pick(l,
                QStringLiteral("Saisir le motif du mot tel qu'il se lit sur le plateau, le mot entier :\n"
                               "une lettre est déjà posée ; ? ou . est une case à remplir ;\n"
                               "* est une suite de cases à remplir (ou aucune) ;\n"
                               "[ABC] est une case à remplir avec l'une de ces lettres, [^ABC] avec une autre.\n"
                               "Exemples : C?A??E, ??A*S, T[AIO]P"),
                QStringLiteral("Enter the word pattern as the board reads it, the whole word:\n"
                               "a letter is already placed; ? or . is one square to fill;\n"
                               "* is a run of squares to fill (or none);\n"
                               "[ABC] is one square to fill with one of these letters, [^ABC] with another.\n"
                               "Examples: C?A??E, ??A*S, T[AIO]P"));
}

QString listErrorTitle(std::string_view l)
{
    return pick(l, QStringLiteral("Liste de mots illisible"), QStringLiteral("Unreadable word list"));
}

// Like saveErrorText(), shows the path on a line of its own and the reason in brackets below it;
// both are put in unchanged.
QString listErrorText(std::string_view l, const QString &path, const QString &reason)
{
    return pick(l,
                QStringLiteral("Lettrino ne peut pas lire la liste de mots :\r\n%1\r\n(%2)\r\n\r\n"
                               "Veuillez réinstaller Lettrino.").arg(path, reason),
                QStringLiteral("Lettrino cannot read the word list:\r\n%1\r\n(%2)\r\n\r\n"
                               "Please re-install it.").arg(path, reason));
}

QString installErrorTitle(std::string_view l)
{
    return pick(l, QStringLiteral("Installation incorrecte"), QStringLiteral("Incorrect installation"));
}

QString installErrorText(std::string_view l)
{
    return pick(l, QStringLiteral("Lettrino n'est pas correctement installé.\r\nVeuillez le réinstaller."),
                QStringLiteral("Lettrino is not correctly installed.\r\nPlease re-install it."));
}

QString writeErrorTitle(std::string_view l)
{
    return pick(l, QStringLiteral("Droits insuffisants"), QStringLiteral("Unsufficient rights"));
}

QString writeErrorText(std::string_view l)
{
    // "rigths" is the program's own wording and stays as it is.
    return pick(l,
                QStringLiteral("Vous n'avez pas les droits suffisants pour écrire des fichiers dans le "
                               "répertoire de Lettrino.\r\n\r\nLe programme a besoin d'écrire des fichiers "
                               "dans ce répertoire pour fonctionner correctement."),
                QStringLiteral("You don't have enough rigths to write files in Lettrino directory.\r\n\r\n"
                               "Lettrino needs to write some files in its own directory to work correctly."));
}

QString helpCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Utilisation de Lettrino"), QStringLiteral("How to use Lettrino"));
}

// A path, not a caption: the folder is "Aide" in both languages and only the page differs. It is
// relative, so the caller has to resolve it against the right directory.
QString helpStartPage(std::string_view l)
{
    return pick(l, QStringLiteral("Aide/Lettrino_Aide.htm"), QStringLiteral("Aide/Lettrino_Help.htm"));
}

QString aboutCaption(std::string_view l)
{
    return pick(l, QStringLiteral(" A propos de Lettrino "), QStringLiteral(" About Lettrino "));
}

QString aboutDownload(std::string_view l)
{
    return pick(l, QStringLiteral("Télécharger Lettrino"), QStringLiteral("Download Lettrino"));
}

QString aboutContact(std::string_view l)
{
    return pick(l, QStringLiteral("Contacter l'auteur"), QStringLiteral("Contact the author"));
}

QString aboutSite(std::string_view l)
{
    return pick(l, QStringLiteral("Visiter le site de Lettrino"), QStringLiteral("Visit Lettrino site"));
}

QString aboutClose(std::string_view l)
{
    return pick(l, QStringLiteral("Fermer"), QStringLiteral("Close"));
}

// The name comes from the caller, so it is not written into either wording.
QString aboutCredit(std::string_view l, const QString &developer)
{
    return pick(l, QStringLiteral("Conçu et programmé par %1").arg(developer),
                QStringLiteral("Designed and written by %1").arg(developer));
}

QString aboutListsCredit(std::string_view l)
{
    return pick(l,
                QStringLiteral("Listes de mots\u00a0: Dicollecte (MPL 2.0), SOWPODS, TWL06 — "
                               "définitions\u00a0: GCIDE (GPL), WordNet, Littré (XMLittré)"),
                QStringLiteral("Word lists: Dicollecte (MPL 2.0), SOWPODS, TWL06 — "
                               "definitions: GCIDE (GPL), WordNet, Littré (XMLittré)"));
}

// Says where the list in force comes from. A stamp decides first, whether it marks a hand import
// or a package; only a list without one is told apart by its own flag.
QString listSourceText(std::string_view l, const ListInForce &list)
{
    const std::optional<ListStamp> &stamp = list.stamp;
    // A hand import names its file and date as far as the stamp has them. With the file "mots.txt"
    // and no date the result is "liste importée de mots.txt" or "imported from mots.txt"; with
    // neither, just "liste importée" or "imported".
    if (stamp && stamp->handImport()) {
        QString french = QStringLiteral("liste importée");
        QString english = QStringLiteral("imported");
        if (!stamp->fileName.isEmpty()) {
            french += QStringLiteral(" de ") + stamp->fileName;
            english += QStringLiteral(" from ") + stamp->fileName;
        }
        if (!stamp->date.isEmpty()) {
            french += QStringLiteral(", ") + stamp->date;
            english += QStringLiteral(", ") + stamp->date;
        }
        return pick(l, french, english);
    }
    // Stamped but not imported by hand: the stamp's source is a package, shown by its display
    // name.
    if (stamp) {
        const QString package = packageDisplayName(stamp->source);
        return pick(l, QStringLiteral("liste ouverte (%1)").arg(package), QStringLiteral("open list (%1)").arg(package));
    }
    // No stamp at all: the own flag is all that is left to tell the user's list from the shipped
    // one.
    return list.own ? pick(l, QStringLiteral("votre liste"), QStringLiteral("your list"))
                    : pick(l, QStringLiteral("liste fournie"), QStringLiteral("shipped list"));
}

// The source text is made in the same language first and then set after the colon, so the line
// joins two texts of one language.
QString statusListInForce(std::string_view l, const ListInForce &list)
{
    const QString code = QString::fromStdString(list.code);
    const QString source = listSourceText(l, list);
    return pick(l, QStringLiteral(" Dictionnaire %1 : %2").arg(code, source),
                QStringLiteral(" %1 dictionary: %2").arg(code, source));
}

// Credits the lists really in use: a set still on its shipped list keeps the shipped credit, while
// one replaced by the user's list or a hand import shows its code and source instead.
QString aboutListsCredit(std::string_view l, const std::vector<ListInForce> &lists)
{
    // Needed ahead of the rest because arg() is called on what pick() returns below, and a null
    // string has no marker to fill.
    if (!isUiLanguage(l))
        return QString();
    // The shipped lists' credits, in the order of the table of sets.
    const std::pair<std::string_view, QString> shipped[] = {
        {"ODS", QStringLiteral("Dicollecte (MPL 2.0)")}, {"SOW", QStringLiteral("SOWPODS")}, {"TWL", QStringLiteral("TWL06")}};
    // Filled in the order of the table above, so the order of the lists passed in does not matter
    // and codes outside the table are left out.
    QStringList credits;
    for (const auto &[code, credit] : shipped) {
        // The init-capture copies the code because a structured binding cannot be captured by its
        // plain name in every C++ standard.
        const auto list = std::find_if(lists.begin(), lists.end(), [code = code](const ListInForce &in) { return in.code == code; });
        // The missing case must be tested first, as it keeps the end iterator from being
        // dereferenced. A stamped package that is neither own nor a hand import counts as shipped:
        // if only "SOW" is hand-imported from "w.txt", the English credits read "Dicollecte (MPL
        // 2.0), SOW: imported from w.txt, TWL06".
        if (list == lists.end() || !(list->own || (list->stamp && list->stamp->handImport())))
            credits << credit;
        else
            credits << pick(l, QStringLiteral("%1\u00a0: %2"), QStringLiteral("%1: %2"))
                           .arg(QString::fromStdString(list->code), listSourceText(l, *list));
    }
    return pick(l,
                QStringLiteral("Listes de mots\u00a0: %1 — définitions\u00a0: GCIDE (GPL), WordNet, Littré (XMLittré)"),
                QStringLiteral("Word lists: %1 — definitions: GCIDE (GPL), WordNet, Littré (XMLittré)"))
        .arg(credits.join(QStringLiteral(", ")));
}

QString backToShippedTitle(std::string_view l)
{
    return pick(l, QStringLiteral("Revenir à la liste fournie"), QStringLiteral("Back to the shipped list"));
}

// Names both the set and the folder, as the answer decides whether that folder's list is removed.
QString backToShippedQuestion(std::string_view l, const QString &code, const QString &folder)
{
    return pick(l,
                QStringLiteral("Supprimer votre liste %1 (%2) et revenir à la liste fournie\u00a0?").arg(code, folder),
                QStringLiteral("Remove your %1 list (%2) and go back to the shipped list?").arg(code, folder));
}

QString backToShippedFailed(std::string_view l, const QString &folder)
{
    return pick(l, QStringLiteral("Impossible de supprimer %1 : votre liste reste en service.").arg(folder),
                QStringLiteral("%1 could not be removed: your list stays in force.").arg(folder));
}

QString importTitle(std::string_view l)
{
    return pick(l, QStringLiteral("Importer une liste de mots"), QStringLiteral("Import a word list"));
}

QString importSetCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Dictionnaire\u00a0:"), QStringLiteral("Dictionary:"));
}

QString importFileCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Liste de mots\u00a0:"), QStringLiteral("Word list:"));
}

QString importBrowseCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Parcourir..."), QStringLiteral("Browse..."));
}

// importErrorText() quotes the beginning of this caption when it tells the user to tick the box;
// reword both together.
QString importForceCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Remplacer même si la liste perd plus de la moitié de ses mots"),
                QStringLiteral("Replace even if the list loses more than half its words"));
}

QString importStartCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Importer"), QStringLiteral("Import"));
}

QString importCancelCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Annuler"), QStringLiteral("Cancel"));
}

QString importCloseCaption(std::string_view l)
{
    return pick(l, QStringLiteral("Fermer"), QStringLiteral("Close"));
}

// The first filter joins the three extensions so that every kind of source shows at once; the
// later ones narrow it. As in saveDialogFilters(), the ";;" and the brackets are Qt's syntax.
QString importFileFilters(std::string_view l)
{
    return pick(l,
                QStringLiteral("Listes de mots (*.txt *.json *.aff);;Texte (*.txt);;JSON (*.json);;"
                               "Hunspell (*.aff);;Tous les fichiers (*)"),
                QStringLiteral("Word lists (*.txt *.json *.aff);;Text (*.txt);;JSON (*.json);;"
                               "Hunspell (*.aff);;All files (*)"));
}

QString importRunning(std::string_view l)
{
    return pick(l, QStringLiteral("Import en cours..."), QStringLiteral("Importing..."));
}

QString importCancelled(std::string_view l)
{
    return pick(l, QStringLiteral("Import annulé\u00a0: la liste en service n'a pas changé."),
                QStringLiteral("Import cancelled: the list in force has not changed."));
}

QString importSearchRunning(std::string_view l)
{
    return pick(l, QStringLiteral("Une recherche est en cours\u00a0: importez quand elle sera terminée."),
                QStringLiteral("A search is running: import when it has finished."));
}

QString importNoSource(std::string_view l)
{
    return pick(l, QStringLiteral("Choisissez le fichier de la liste à importer."),
                QStringLiteral("Choose the file of the list to import."));
}

QString importNotStarted(std::string_view l, const QString &program)
{
    return pick(l, QStringLiteral("Impossible de lancer %1.").arg(program),
                QStringLiteral("%1 could not be started.").arg(program));
}

// Turns one error line of the import tool into a sentence for the user. The tests run from the
// particular to the general and the first match wins. "lettrino-import: big.txt: cannot be read
// (larger than 16 MB)" becomes "big.txt is too large (more than 16 MB)."
QString importErrorText(std::string_view l, const QString &toolLine)
{
    static const QString prefix = QStringLiteral("lettrino-import: ");
    // The tool's own name is dropped from the front. The line is trimmed as well, because the
    // tests below look at its very end and a trailing line break would defeat endsWith().
    const QString line = toolLine.startsWith(prefix) ? toolLine.mid(prefix.size()).trimmed() : toolLine.trimmed();
    // The file the message names: what comes before its last ": <kind>".
    const auto subject = [&line](const QString &marker) { return line.left(line.lastIndexOf(marker)); };
    // Static, so each expression is compiled once, on first use. They follow the tool's English
    // wording character by character; a change there makes the line fall through to the
    // untranslated return.
    static const QRegularExpression tooLarge(QStringLiteral(": cannot be read \\(larger than ([^)]*)\\)$"));
    static const QRegularExpression unreadable(QStringLiteral(": cannot be read \\(([^)]*)\\)$"));
    // Open at the end, unlike the others, so anything the tool adds after "words" is accepted and
    // dropped.
    static const QRegularExpression shrink(
        QStringLiteral("^the import would shrink (\\w+) from (\\d+) to (\\d+) words"));
    static const QRegularExpression running(QStringLiteral("^another import of (\\w+) is running$"));
    if (line.endsWith(QLatin1String(": no such file")))
        return pick(l, QStringLiteral("%1 n'existe pas.").arg(subject(QStringLiteral(": no such file"))),
                    QStringLiteral("%1 does not exist.").arg(subject(QStringLiteral(": no such file"))));
    // Must stay ahead of the unreadable test, whose expression matches these lines too and would
    // show the bare English reason. Only the French side changes the unit, from " MB" to "Mo" with
    // a non-breaking space.
    if (const auto m = tooLarge.match(line); m.hasMatch())
        return pick(l,
                    QStringLiteral("%1 est trop gros (plus de %2).")
                        .arg(line.left(m.capturedStart()), QString(m.captured(1)).replace(QStringLiteral(" MB"),
                                                                                         QStringLiteral("\u00a0Mo"))),
                    QStringLiteral("%1 is too large (more than %2).").arg(line.left(m.capturedStart()), m.captured(1)));
    // Also a special case of the unreadable form, so it has to come before it.
    if (line.endsWith(QLatin1String(": cannot be read (not a regular file)")))
        return pick(l, QStringLiteral("%1 n'est pas un fichier.").arg(subject(QStringLiteral(": cannot be read"))),
                    QStringLiteral("%1 is not a file.").arg(subject(QStringLiteral(": cannot be read"))));
    // What remains of the "cannot be read" lines. The reason in brackets is repeated as the tool
    // wrote it, in English even within the French sentence.
    if (const auto m = unreadable.match(line); m.hasMatch())
        return pick(l, QStringLiteral("Impossible de lire %1 (%2).").arg(line.left(m.capturedStart()), m.captured(1)),
                    QStringLiteral("%1 cannot be read (%2).").arg(line.left(m.capturedStart()), m.captured(1)));
    if (line.contains(QLatin1String("no word of 2 to 15 letters")))
        return pick(l, QStringLiteral("La source ne contient aucun mot de 2 à 15 lettres."),
                    QStringLiteral("The source holds no word of 2 to 15 letters."));
    if (const auto m = running.match(line); m.hasMatch())
        return pick(l, QStringLiteral("Un autre import de %1 est en cours.").arg(m.captured(1)),
                    QStringLiteral("Another import of %1 is running.").arg(m.captured(1)));
    // The captures are the set, the old count and the new count. "the import would shrink ODS from
    // 1000 to 400 words" becomes "The import would shrink ODS from 1000 to 400 words, less than
    // half", followed by the way to force it.
    if (const auto m = shrink.match(line); m.hasMatch())
        return pick(l,
                    QStringLiteral("L'import ferait passer %1 de %2 à %3 mots, moins de la moitié\u00a0: cochez "
                                   "«\u00a0Remplacer même si...\u00a0» pour remplacer la liste quand même.")
                        .arg(m.captured(1), m.captured(2), m.captured(3)),
                    QStringLiteral("The import would shrink %1 from %2 to %3 words, less than half: tick "
                                   "\"Replace even if...\" to replace the list all the same.")
                        .arg(m.captured(1), m.captured(2), m.captured(3)));
    // An unknown message is shown as the tool wrote it, without its prefix, so that no error is
    // lost; this holds whatever the language.
    return line;
}

// Rewords the tool's report line by line, keeping its order. "ODS length 2: 80 words" becomes "2
// lettres : 80 mots", and "ODS total: 900 words" becomes "ODS importé : 900 mots en tout".
QString importReportText(std::string_view l, const QString &toolOutput)
{
    static const QRegularExpression length(QStringLiteral("^\\w+ length (\\d+): (\\d+) words?$"));
    static const QRegularExpression total(QStringLiteral("^(\\w+) total: (\\d+) words?$"));
    // Compares the number as text to choose the singular. The arg() belongs to the plural branch
    // only, since "1 mot" has no marker to fill.
    const auto words = [l](const QString &n) {
        return n == QLatin1String("1") ? pick(l, QStringLiteral("1 mot"), QStringLiteral("1 word"))
                                       : pick(l, QStringLiteral("%1 mots"), QStringLiteral("%1 words")).arg(n);
    };
    QStringList lines;
    // Empty lines are skipped, so the closing line break of the output adds no blank line to the
    // report.
    for (const QString &line : toolOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (const auto m = length.match(line); m.hasMatch()) {
            // The lengths the list has no word of would only lengthen it.
            if (m.captured(2) != QLatin1String("0"))
                lines << pick(l, QStringLiteral("%1 lettres\u00a0: %2"), QStringLiteral("%1 letters: %2"))
                             .arg(m.captured(1), words(m.captured(2)));
        } else if (const auto t = total.match(line); t.hasMatch()) {
            lines << pick(l, QStringLiteral("%1 importé\u00a0: %2 en tout"), QStringLiteral("%1 imported: %2 in all"))
                         .arg(t.captured(1), words(t.captured(2)));
        } else {
            // Lines of any other form are kept as they are, so warnings or notes from the tool
            // still reach the user.
            lines << line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString statusResultsSaved(std::string_view l, const QString &path)
{
    return pick(l, QStringLiteral(" Résultats enregistrés dans %1").arg(path),
                QStringLiteral(" Results saved to %1").arg(path));
}

QString statusNothingToSave(std::string_view l)
{
    return pick(l, QStringLiteral(" Aucun résultat à enregistrer\u00a0: lancez d'abord une recherche."),
                QStringLiteral(" No results to save: run a search first."));
}

// Names an arrow button by what it does to its field. Field 0 upwards gives "Augmenter les jokers"
// or "Increase blanks"; field 4 downwards gives "Diminuer le nombre de lettres" or "Decrease
// number of letters".
QString arrowName(std::string_view l, int field, bool up)
{
    static const char *const french[] = {"les jokers", "la position de la 1ère lettre",
                                         "la position de la 2ème lettre", "la position de la séquence",
                                         "le nombre de lettres"};
    // Must have as many entries as the French table, in the same order: the range test measures
    // only that one, and both are read with the same index.
    static const char *const english[] = {"blanks", "position of the 1st letter", "position of the 2nd letter",
                                          "position of the sequence", "number of letters"};
    // The index comes from the caller, so it is checked at both ends before either table is read;
    // outside 0 to 4 the name is null.
    if (field < 0 || field >= static_cast<int>(std::size(french)))
        return QString();
    // fromUtf8() is needed because the tables hold plain char strings, with accents in the French
    // ones.
    return pick(l,
                (up ? QStringLiteral("Augmenter ") : QStringLiteral("Diminuer ")) +
                    QString::fromUtf8(french[field]),
                (up ? QStringLiteral("Increase ") : QStringLiteral("Decrease ")) +
                    QString::fromUtf8(english[field]));
}

QString definitionTextName(std::string_view l)
{
    return pick(l, QStringLiteral("Définition"), QStringLiteral("Definition"));
}

QString compactPagesName(std::string_view l)
{
    return pick(l, QStringLiteral("Critères et résultats"), QStringLiteral("Criteria and results"));
}

QString summaryName(std::string_view l)
{
    return pick(l, QStringLiteral("Résumé des critères"), QStringLiteral("Criteria summary"));
}

// Takes no language and gives both at once, as this panel is where the language is chosen.
QString firstRunPanelName()
{
    return QStringLiteral("Langue et dictionnaire - Language and dictionary");
}

// The program's name is the same in both languages, so there is nothing to pick.
QString bannerName()
{
    return QStringLiteral("Lettrino");
}

QString statusLookupStarted(std::string_view l, const QString &word)
{
    return pick(l, QStringLiteral(" Recherche de \"%1\" en cours...").arg(word),
                QStringLiteral(" Searching definition for \"%1\" ...").arg(word));
}

QString statusLookupDone(std::string_view l, const QString &word)
{
    return pick(l, QStringLiteral(" Recherche de  \"%1\" terminée.").arg(word),
                QStringLiteral(" Search for  \"%1\" complete.").arg(word));
}

// Chooses the closing status line by how the lookup ended. Only the two failures have wordings of
// their own, so that "no definition" is not confused with a dictionary that did not answer.
QString statusLookupEnded(std::string_view l, const QString &word, LookupEnd end)
{
    switch (end) {
    // Found leaves the switch for the common line below, which any value outside the cases gets as
    // well.
    case LookupEnd::Found:
        break;
    case LookupEnd::NoDefinition:
        return pick(l, QStringLiteral(" Aucune définition de \"%1\" n'a été trouvée.").arg(word),
                    QStringLiteral(" No definition of \"%1\" found.").arg(word));
    case LookupEnd::NoAnswer:
        return pick(l, QStringLiteral(" Le dictionnaire n'a pas répondu pour \"%1\".").arg(word),
                    QStringLiteral(" The dictionary did not answer for \"%1\".").arg(word));
    }
    return statusLookupDone(l, word);
}

QString definitionLookingUp(std::string_view l, const QString &word)
{
    return pick(l, QStringLiteral("Recherche de la définition de %1...").arg(word),
                QStringLiteral("Looking up %1...").arg(word));
}

// The word and the path go in through one arg() call, so a percent sign in the path cannot disturb
// the text.
QString statusLookupNotSaved(std::string_view l, const QString &word, const QString &path)
{
    return pick(l, QStringLiteral(" Recherche de \"%1\" interrompue : impossible d'écrire %2").arg(word, path),
                QStringLiteral(" Search for \"%1\" stopped: cannot write %2").arg(word, path));
}

QString pageSaveErrorText(std::string_view l)
{
    return pick(l, QStringLiteral("La page internet ne peut être téléchargée"),
                QStringLiteral("Impossible to download internet page"));
}

} // namespace lettrino::texts
