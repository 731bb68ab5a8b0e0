#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lettrino::import {

// What an import failed on; `message` is one line for the user.
struct ImportError {
    QString message;
};

// The words of one set, by length (2..15), each list sorted and unique.
using WordsByLength = std::map<int, std::vector<std::string>>;

// One entry as French Scrabble writes it: ligatures spelt out, accents
// stripped, upper case. Empty when the entry holds anything else than
// letters A-Z after that, or is not 2 to 15 letters long.
std::string scrabbleForm(const QString &entry);

// Where `bytes` stop being UTF-8 text: the offset of the first NUL byte or
// of the first byte of an invalid sequence; nothing when all is text.
std::optional<qsizetype> firstBadTextByte(const QByteArray &bytes);

// The entries of one source: a JSON array of strings, or plain UTF-8 text
// with one entry a line (a leading byte-order mark is skipped). A source with
// a NUL byte or invalid UTF-8 is refused.
std::optional<QStringList> parseSource(const QByteArray &bytes, const QString &name,
                                       ImportError &error);

// Reads every source (regular files of at most 64 MB; "-" is standard input,
// capped alike) and keeps the Scrabble forms, grouped by length.
std::optional<WordsByLength> collectWords(const QStringList &sources, ImportError &error);

// The Scrabble forms of a set of words, grouped by length (every length
// present, even empty).
WordsByLength groupByLength(const std::set<std::string> &words);

// Abbreviations that a French dictionary spells in lower case and without
// any mark (so no filter on its entries catches them), upper-cased.
const std::set<std::string> &frenchAbbreviations();

// The forms a Hunspell dictionary accepts, filtered for Scrabble: entries
// that are capitalised (proper nouns), marked KEEPCASE or NOSUGGEST (unit
// symbols, ordinals, Roman numerals, currency codes) or one character long
// are left out with all their forms, and so are forms that hold anything
// but letters. UTF-8, before any folding. Both files are read like word
// lists and must be UTF-8 text. A pair that gives more than kMaxSourceForms
// forms is refused as soon as it does.
std::optional<std::vector<std::string>> hunspellForms(const QString &affPath, const QString &dicPath,
                                                      ImportError &error);

// The Scrabble forms of a Hunspell dictionary's filtered forms, less the
// French abbreviations. `keptForms`, when given, receives the forms (before
// folding) that gave a word.
std::optional<WordsByLength> collectHunspellWords(const QString &affPath, const QString &dicPath,
                                                  ImportError &error,
                                                  std::vector<std::string> *keptForms = nullptr);

// The words of scrabble-dict word graphs (assets/data.txt), read like word
// lists and refused unless UTF-8 text.
std::optional<WordsByLength> collectGraphWords(const QStringList &sources, ImportError &error);

// The number of words in the lists of `set` under dir/Dicos/<set>/, or
// nothing when the set has no readable list.
std::optional<std::size_t> countSetWords(const QString &dir, const QString &set);

// An import that would leave fewer than half the words of the set it
// replaces is more likely a wrong source than a new edition.
bool shrinksTooMuch(std::size_t oldCount, std::size_t newCount);

// What the import writes into a set's `.source` stamp unless told otherwise:
// the set-up replaces only sets whose stamp names a package it pins.
inline const QString kHandImportStamp = QStringLiteral("imported");

// Writes the 14 lists of `set` under dir/Dicos/<set>/, CR LF line ends, and
// its `.source` stamp, replacing any existing set in one step: the new lists
// are written aside and swapped in, so an interrupted import leaves the old
// set whole.
bool writeSet(const QString &dir, const QString &set, const WordsByLength &words, const QString &stamp,
              ImportError &error);

// The word counts of an installed set by length, read from its lists.
std::optional<std::map<int, std::size_t>> countSet(const QString &dir, const QString &set,
                                                   ImportError &error);

// "<SET> length <n>: <count> words" for each length, then the total.
QString countReport(const QString &set, const std::map<int, std::size_t> &counts);
std::map<int, std::size_t> countsOf(const WordsByLength &words);

} // namespace lettrino::import
