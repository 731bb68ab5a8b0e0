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

// The number of words in the lists of `set` under dir/Dicos/<set>/, or
// nothing when the set has no readable list.
std::optional<std::size_t> countSetWords(const QString &dir, const QString &set);

// An import that would leave fewer than half the words of the set it
// replaces is more likely a wrong source than a new edition.
bool shrinksTooMuch(std::size_t oldCount, std::size_t newCount);

// Writes the 14 lists of `set` under dir/Dicos/<set>/, CR LF line ends,
// replacing any existing set in one step: the new lists are written aside
// and swapped in, so an interrupted import leaves the old set whole.
bool writeSet(const QString &dir, const QString &set, const WordsByLength &words,
              ImportError &error);

} // namespace lettrino::import
