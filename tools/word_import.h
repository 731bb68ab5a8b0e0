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

// The entries of one source: a JSON array of strings, or plain UTF-8 text
// with one entry a line.
std::optional<QStringList> parseSource(const QByteArray &bytes, const QString &name,
                                       ImportError &error);

// Reads every source and keeps the Scrabble forms, grouped by length.
std::optional<WordsByLength> collectWords(const QStringList &sources, ImportError &error);

// Writes the 14 lists of `set` under dir/Dicos/<set>/, CR LF line ends,
// replacing any existing set in one step: the new lists are written aside
// and swapped in, so an interrupted import leaves the old set whole.
bool writeSet(const QString &dir, const QString &set, const WordsByLength &words,
              ImportError &error);

} // namespace lettrino::import
