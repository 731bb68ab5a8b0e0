#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Turns the StarDict edition of the Littré (Pango markup, headwords in upper
// case with accents and feminine endings) into the input of dictfmt, so that
// a DICT server can serve it as plain text under the words Lettrino finds.
namespace lettrino::littre {

// Plain text of one entry: tags dropped, quotations between « and », empty
// author or source fields left out with their comma, entities decoded,
// trailing blanks and repeated blank lines removed. A line that would start
// with "." is indented by one blank, as dictd sends lines unstuffed.
QString markupToText(const QString &markup);

// The headword as a reader sees it: without the homonym number (".1",
// ".2.2") or a trailing comma.
QString displayHeadword(const QString &headword);

// Every form under which an entry is indexed: the headword itself, the
// masculine and the feminine forms spelt out ("APPORTÉ, ÉE" gives APPORTÉ
// and APPORTÉE), and each of those without accents (APPORTE, APPORTEE).
// A parenthesised part ("ABSENTER (S')") is left out of the forms.
QStringList headwordForms(const QString &headword);

struct StarDictEntry {
    QString headword;
    quint32 offset = 0;
    quint32 size = 0;
};

// Reads a StarDict .idx file (32-bit offsets). Nothing when it is malformed.
std::optional<QList<StarDictEntry>> parseStarDictIndex(const QByteArray &idx);

// The dictfmt -c5 input for the whole dictionary: one record per distinct
// definition text, its search keys joined by `separator`, the display
// headword as the first line of its text. Headwords that share a text (the
// edition indexes many entries twice, with and without accents) share one
// record. `error` names the first entry whose text lies outside `dict`.
std::optional<QByteArray> dictfmtInput(const QList<StarDictEntry> &entries, const QByteArray &dict,
                                       const QString &separator, QString &error);

} // namespace lettrino::littre
