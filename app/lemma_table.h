#pragma once

// The French set's table of lemmas: for each word of the lists that is an
// inflected form, the words it is a form of (ESSAIME: ESSAIMER; SUIS: ETRE
// and SUIVRE), so that a definition is looked up under its verb rather than
// under whatever a stripped suffix leaves. The import writes it beside the
// lists, in the same swap; a set without it (a player's own list) has none.
//
// The file holds one line per form, sorted, LF-ended: the form, then each
// lemma as the count of letters it shares with the start of the form and the
// letters that follow ("ESSAIME 7R", "SUIS 0ETRE 3VRE"). Words are A to Z.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace lettrino {

class WordListSource;

inline constexpr const char *kLemmaTableName = "lemmes.txt";

// Largest table read: the French expansion's is about 6 MB.
inline constexpr qint64 kLemmaTableCap = 32 * 1024 * 1024;

using LemmaMap = std::map<std::string, std::set<std::string>>;

// The table's text for `lemmas` (forms that are their own lemma left out).
QByteArray lemmaTableText(const LemmaMap &lemmas);

// The lemmas of `word` (upper case) in `table`, in the table's order;
// nothing when the word has no line.
QStringList lemmasIn(QByteArrayView table, const QString &word);

// The lemmas of `word` in the table of the set whose lists lie in
// `setFolder` (with its trailing '/'); nothing without a readable table.
QStringList lemmasOf(const QString &setFolder, const QString &word);

// The same in the table of the set `code` where `lists` reads its lists
// (the player's own set, or the installation's).
QStringList lemmasOfSet(const WordListSource &lists, std::string_view code, const QString &word);

} // namespace lettrino
