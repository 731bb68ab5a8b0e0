#pragma once

#include "hunspell_expand.h"
#include "lemma_table.h"
#include "list_stamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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
// The same for an entry in UTF-8; plain ASCII is taken without a QString.
std::string scrabbleForm(std::string_view utf8Entry);

// Gathers words by length as a source gives them, dropping duplicates as it
// goes: each length keeps its words as fixed-width records, sorted and
// unique up to a point and merged again whenever the unsorted tail has grown
// as large as the rest, so that a source of the same few words repeated
// costs next to nothing and any source at most a few times its size.
class WordCollector {
public:
    // `word` is a Scrabble form: 2 to 15 letters A-Z.
    void add(std::string_view word);
    bool empty() const;
    // The words of every length (every length present, even empty), sorted
    // and unique; the collector is left empty.
    WordsByLength take();

private:
    struct Bucket {
        std::string records; // the words of one length, back to back
        std::size_t sorted = 0; // bytes at the front that are sorted and unique
    };
    static void compact(Bucket &bucket, std::size_t length);
    std::array<Bucket, 16> m_buckets;
};

// Where `bytes` stop being UTF-8 text: the offset of the first NUL byte or
// of the first byte of an invalid sequence; nothing when all is text.
std::optional<qsizetype> firstBadTextByte(QByteArrayView bytes);

// The entries of one source, each given to `entry` in UTF-8 as it is read:
// a JSON array of strings, or plain UTF-8 text with one entry a line (a
// leading byte-order mark is skipped). A source with a NUL byte, invalid
// UTF-8, malformed JSON or JSON other than an array of strings is refused,
// with entries already given. No entry is kept: the memory a source costs
// is what `entry` keeps.
bool parseSource(QByteArrayView bytes, const QString &name,
                 const std::function<void(std::string_view)> &entry, ImportError &error);

// Reads every source (regular files of at most 64 MB; "-" is standard input,
// capped alike) and keeps the Scrabble forms, grouped by length.
std::optional<WordsByLength> collectWords(const QStringList &sources, ImportError &error);

// Abbreviations that a French dictionary spells in lower case and without
// any mark (so no filter on its entries catches them), upper-cased.
const std::set<std::string> &frenchAbbreviations();

// Words without a vowel (A E I O U Y) that French Scrabble has all the same:
// interjections and VS. Every other vowelless form is an acronym or a symbol.
const std::set<std::string> &frenchVowellessWords();

// Whether a French form folded for Scrabble is kept: not an abbreviation,
// and a vowel in it unless it is one of the vowelless words above.
bool keptFrenchWord(std::string_view word);

// Whether a French dictionary entry gives words, by its root and the
// morphological fields on its line: not when its only part of speech is a
// prefix (po:pfx), nor for the abbreviations kept as nouns or adverbs.
bool keepFrenchEntry(std::string_view root, std::string_view morphology);

// The forms a Hunspell dictionary accepts, with their roots, filtered for
// Scrabble: entries that are capitalised (proper nouns), marked KEEPCASE or
// NOSUGGEST (unit symbols, ordinals, Roman numerals, currency codes), one
// character long or refused by keepFrenchEntry are left out with all their
// forms, and so are forms that hold anything but letters. UTF-8, before any
// folding. Both files are read like word lists and must be UTF-8 text. A
// pair that gives more than kMaxSourceForms forms is refused as soon as it
// does.
std::optional<std::vector<HunspellForm>> hunspellForms(const QString &affPath, const QString &dicPath,
                                                       ImportError &error);

// The Scrabble forms of a Hunspell dictionary's filtered forms that
// keptFrenchWord keeps. `keptForms`, when given, receives the forms (before
// folding) that gave a word; `lemmas` the lemma of each word that is a form
// of another (its entry's root, folded).
std::optional<WordsByLength> collectHunspellWords(const QString &affPath, const QString &dicPath,
                                                  ImportError &error,
                                                  std::vector<std::string> *keptForms = nullptr,
                                                  LemmaMap *lemmas = nullptr);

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
inline const QString kHandImportStamp = QLatin1String(kHandImportSource);

// The version of the rules that turn sources into lists, on the stamp's
// second line ("rules 2"), so that the set-up imports its sets again when
// the rules change.
inline constexpr int kImportRulesVersion = 2;

// The `.source` stamp of a set of `words`: `stamp`'s source, file name and
// date, then the rules' version and the word count the import fills in.
QByteArray stampText(ListStamp stamp, const WordsByLength &words);

// The lock a running import of `set` holds: "Dicos/.import-<SET>.lock".
QString setLockPath(const QString &dir, const QString &set);

// Why a list of `words` could not be searched (it would pass the size the
// search reads a list up to), or nothing.
std::optional<QString> oversizedList(const WordsByLength &words);

// Writes the 14 lists of `set` under dir/Dicos/<set>/, CR LF line ends, and
// its `.source` stamp, replacing any existing set in one step: the new lists
// are written aside and swapped in, so an interrupted import leaves the old
// set whole. Refused, with nothing changed, when a list would be too large
// to search, when the set's place holds a symbolic link or a file, or while
// another import of the set runs. Nothing outside the set's folder and the
// import's own work folders is ever removed.
// With `lemmas`, the set's lemma table is written beside its lists, in the
// same swap; without, the set has none. `listWritten` is told the length
// of each list once it is written aside, before the swap.
bool writeSet(const QString &dir, const QString &set, const WordsByLength &words, const ListStamp &stamp,
              ImportError &error, const LemmaMap *lemmas = nullptr,
              const std::function<void(int length)> &listWritten = {});

// The word counts of an installed set by length, read from its lists.
std::optional<std::map<int, std::size_t>> countSet(const QString &dir, const QString &set,
                                                   ImportError &error);

// "<SET> length <n>: <count> words" for each length, then the total.
QString countReport(const QString &set, const std::map<int, std::size_t> &counts);
std::map<int, std::size_t> countsOf(const WordsByLength &words);

} // namespace lettrino::import
