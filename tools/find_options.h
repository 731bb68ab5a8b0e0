#pragma once

#include "dictionary.h"
#include "result_order.h"
#include "search_query.h"
#include "word_check.h"

#include <QByteArrayView>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>

namespace lettrino::cli {

// What lettrino-find was asked to do, after checking every argument.
struct FindRequest {
    QString dir;           // holds Dicos/; empty: the installation the window would use
    QString set = QLatin1String(kWordListSets.front().code.data(),
                                static_cast<qsizetype>(kWordListSets.front().code.size()));
    QString language;      // defaults to the set's language
    bool json = false;
    bool csv = false;      // the results as the window saves them
    // Order of the words within each length: the window's, highest score
    // first for "score".
    ResultOrder order = ResultOrder::List;
    bool blanksZero = false; // scores with the blanks' letters at 0
    bool hooks = false;      // each word's front and back hooks
    QString markAbsentFrom;  // a set whose lists mark the words they lack; empty: none
    bool help = false;
    bool version = false;
    // --check: the words, folded and upper-cased: those attached to the
    // option (--check=QI) first, then the arguments that are not options, in
    // their order; "-" stands for the words of standard input, one a line.
    std::optional<QStringList> checkWords;
    std::optional<QString> defineWord; // --define: the word, as given
    QString defineLanguage;            // --define: "fr" or "en"
    QString address;                   // --address: a DICT address to use instead of the address file
    SearchQuery query;
};

// Parses the command line (argv[0] first). On bad input returns nothing and
// sets `error` to one line for the user.
std::optional<FindRequest> parseFindArguments(const QStringList &arguments, QString &error,
                                              QString *helpText = nullptr);

// A word to check as the finder takes it: accents and ligatures folded (é
// gives E, œ gives OE), upper case. Nothing, with `error` set, when anything
// else outside A-Z is left or the word is not 2 to 15 letters long.
std::optional<QString> wordToCheck(const QString &text, QString &error);

// A line of --check's standard input holds one word of at most 15 letters:
// a line longer than this is refused rather than read.
inline constexpr qsizetype kCheckLineCap = 1024;

// Appends to `words` the words of `input`, the bytes of --check's standard
// input (capped by its reader): one a line, each trimmed and taken as
// wordToCheck takes it, blank lines skipped. On a line over kCheckLineCap
// bytes or without a word, returns false with `error` naming the line,
// counted from 1.
bool readWordsToCheck(QByteArrayView input, WordBatch &words, QString &error);

} // namespace lettrino::cli
