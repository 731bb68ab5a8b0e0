#pragma once

// Every bilingual text that the window shows outside the text catalogue:
// status lines, verdicts, captions built from counts, summary rows and
// messages. Each function takes the interface language and returns a null
// QString for a language that is neither "francais" nor "anglais": such a
// language selects no text, and callers then leave the control as it is.

#include "list_stamp.h"
#include "program_folders.h"
#include "search_query.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace lettrino::texts {

QString pick(std::string_view language, const QString &french, const QString &english);

// Status bar, search button.
QString statusSearching(std::string_view language);        // " Recherche en cours..."
QString statusDone(std::string_view language);             // " Recherche terminée."
QString statusEnterLetters(std::string_view language);     // " Saisissez des lettres à placer."
QString statusStopped(std::string_view language);          // after an unreadable list
// The skin `name` could not be loaded; the window keeps the skin it wears.
QString statusSkinUnreadable(std::string_view language, const QString &name);
// The last close could not write the settings file (a full disk).
QString statusSettingsNotSaved(std::string_view language);
// A set of the player's own that cannot be read is left aside for this run:
// why, then the status line that names its folder.
QString ownSetProblem(std::string_view language, const OwnSet &set);
QString statusOwnSetIgnored(std::string_view language, const OwnSet &set);
// Why a pattern of the board is refused; `pattern` is the text given.
QString patternProblemText(std::string_view language, const PatternProblem &problem, const QString &pattern);
QString patternProblemTitle(std::string_view language); // the message box's title
QString countsAtStart(std::string_view language);          // " Nombre de mots trouvés: 0"
QString countsLine(std::string_view language, int total, const QString &best, int score);
// The same counts, shorter, for a status bar too narrow for countsLine
// (" Mots: 24 - Meilleur: FLUXIEZ (118)").
QString countsLineBrief(std::string_view language, int total, const QString &best, int score);
QString searchButtonStart(std::string_view language);
QString searchButtonStartHint(std::string_view language);
QString searchButtonStop(std::string_view language);
QString searchButtonStopHint(std::string_view language);

// Results view.
QString listHint(std::string_view language);
QString wordColumnCaption(std::string_view language);      // "Mot" / "Word"
QString countColumnCaption(std::string_view language, int rows, int length);
// The word cell's tooltip: the letters the blanks stand for, in the word's
// order ("Joker : X", "Jokers : X, K"; "Blank: X", "Blanks: X, K").
QString blanksTip(std::string_view language, const QStringList &letters);
QString frontHooksCaption(std::string_view language); // "Avant" / "Front"
QString backHooksCaption(std::string_view language);  // "Après" / "Back"
// The hook columns' headers, short so that the word column keeps room for
// its count caption; the captions above are their tooltips and what a
// screen reader says.
QString frontHooksHeader(std::string_view language); // "Av." / "Fr."
QString backHooksHeader(std::string_view language);  // "Ap." / "Bk."
// A hook cell's tooltip: every hook, as the cell may be too narrow.
QString hooksTip(std::string_view language, bool front, const QStringList &letters);
// The support letters' column on a support search's tab of supported words:
// its header, the header's tooltip (what a screen reader says of it), a
// cell's tooltip and text for a screen reader ("Lettre d'appui : E"), and
// the word column's caption with the count of distinct support letters.
QString supportHeader(std::string_view language);  // "Appui" / "Support"
QString supportCaption(std::string_view language); // "Lettre d'appui" / "Support letter"
QString supportTip(std::string_view language, const QString &letter);
// The mark of a word that `listName` ("TWL", or the shipped list's name
// from shippedListName) lacks.
QString absentTip(std::string_view language, const QString &listName);
QString shippedListName(std::string_view language);
QString supportCountCaption(std::string_view language, int rows, int letters); // "N mot(s), K appuis"

// Saving the results: the file dialog, and the message when the file
// cannot be written; `reason` is the system's.
QString saveDialogTitle(std::string_view language);
QString saveDialogFilters(std::string_view language); // ";;"-separated, CSV first
QString saveDefaultName(std::string_view language);
QString saveErrorTitle(std::string_view language);
QString saveErrorText(std::string_view language, const QString &path, const QString &reason);
// Status bar after a save, and when there is nothing to save.
QString statusResultsSaved(std::string_view language, const QString &path);
// "Back to the shipped list": the yes/no box that asks, and what a removal
// that failed says. `folder` is the player's set's folder.
QString backToShippedTitle(std::string_view language);
QString backToShippedQuestion(std::string_view language, const QString &code, const QString &folder);
QString backToShippedFailed(std::string_view language, const QString &folder);
QString statusNothingToSave(std::string_view language);

// The import dialog: its title, captions, what it says while the import
// runs or after it, and an error of lettrino-import worded in the window's
// language. `toolLine` is the tool's message (its "lettrino-import: "
// prefix taken off or not); a message of a kind not recognised is shown as
// the tool wrote it.
QString importTitle(std::string_view language);
QString importSetCaption(std::string_view language);
QString importFileCaption(std::string_view language);
QString importBrowseCaption(std::string_view language);
QString importForceCaption(std::string_view language);
QString importStartCaption(std::string_view language);
QString importCancelCaption(std::string_view language);
QString importCloseCaption(std::string_view language);
QString importFileFilters(std::string_view language); // ";;"-separated
QString importRunning(std::string_view language);
QString importCancelled(std::string_view language);
QString importSearchRunning(std::string_view language);
QString importNoSource(std::string_view language);
QString importNotStarted(std::string_view language, const QString &program);
QString importErrorText(std::string_view language, const QString &toolLine);
// The words per length the tool printed ("ODS length 2: 5 words" lines),
// in the window's language; lines it does not know stay as they are.
QString importReportText(std::string_view language, const QString &toolOutput);

// Screen reader names of the arrows beside a number field. `field` is
// 0 jokers, 1 first letter's position, 2 second letter's position,
// 3 sequence position, 4 number of letters.
QString arrowName(std::string_view language, int field, bool up);
// The results list, the definition text and the first-run panel.
QString definitionTextName(std::string_view language);
QString compactPagesName(std::string_view language); // the Compacte layout's tab strip
QString summaryName(std::string_view language);      // the criteria summary grid
QString firstRunPanelName();
QString bannerName();

// Word check.
QString verdict(std::string_view language, const QString &word, bool accepted);

// Criteria summary, value column. `jokers` is the text of the jokers field.
QString summaryRack(std::string_view language, const QString &rack, const QString &jokers);
QString summaryLetter(std::string_view language, const QString &letter, PositionMode mode,
                      const QString &n);
QString summaryLongest(std::string_view language);
QString summaryAll(std::string_view language);
QString summarySupport(std::string_view language); // "   Scrabbles et appuis"
QString summaryExact(std::string_view language, const QString &n);
// Row 3 while the sequence group holds a pattern: "   " + pattern, empty
// for an empty pattern.
QString summaryPattern(std::string_view language, const QString &pattern);

// The sequence field while it holds a pattern: its label and its hint.
QString patternLabel(std::string_view language); // "Motif:" / "Pattern:"
QString patternHint(std::string_view language);

// Message box for a word list that cannot be read; `path` names the file.
QString listErrorTitle(std::string_view language);
QString listErrorText(std::string_view language, const QString &path, const QString &reason);

// Start-up messages: an incomplete installation, no right to write.
QString installErrorTitle(std::string_view language);
QString installErrorText(std::string_view language);
QString writeErrorTitle(std::string_view language);
QString writeErrorText(std::string_view language);

// Help window.
QString helpCaption(std::string_view language);           // "Utilisation de Lettrino"
QString helpStartPage(std::string_view language);         // "Aide/Lettrino_Aide.htm"

// About box. `developer` is the name of the credit line.
QString aboutCaption(std::string_view language);          // " A propos de Lettrino "
QString aboutDownload(std::string_view language);
QString aboutContact(std::string_view language);
QString aboutSite(std::string_view language);
QString aboutClose(std::string_view language);
QString aboutCredit(std::string_view language, const QString &developer);
// What the word lists and dictionaries shipped are and their licences: one
// line each, shown below the credit line.
QString aboutListsCredit(std::string_view language);
// The same, naming the lists in force: a set of the player's takes the
// place of the shipped list's credit ("TWL: imported from my-twl.txt, 2026-12-18").
QString aboutListsCredit(std::string_view language, const std::vector<ListInForce> &lists);
// What a list in force was made from, as its stamp says: "liste ouverte
// (Hunspell 7.0)", "imported from my-twl.txt, 2026-12-18".
QString listSourceText(std::string_view language, const ListInForce &list);
// The left status panel's name of the list in force, at start and after
// each change of set (" Dictionnaire ODS : liste ouverte (Hunspell 7.0)",
// " TWL dictionary: imported from my-twl.txt, 2026-12-18").
QString statusListInForce(std::string_view language, const ListInForce &list);
// Definition lookup, status bar. The completion text has two blanks before
// its opening quote, the in-progress text one.
QString statusLookupStarted(std::string_view language, const QString &word);
QString statusLookupDone(std::string_view language, const QString &word);
// How a lookup ended, and the status line that says so: the completion
// text for a definition found, else that none was found, or that the
// dictionary did not answer (unreachable, refused, or out of time).
enum class LookupEnd { Found, NoDefinition, NoAnswer };
QString statusLookupEnded(std::string_view language, const QString &word, LookupEnd end);
// What the definition page shows while the lookup of `word` runs.
QString definitionLookingUp(std::string_view language, const QString &word);
// The page or the definition could not be written under `path`.
QString statusLookupNotSaved(std::string_view language, const QString &word, const QString &path);
// Plain system box, captioned "Error", when a page source cannot be saved.
QString pageSaveErrorText(std::string_view language);

} // namespace lettrino::texts
