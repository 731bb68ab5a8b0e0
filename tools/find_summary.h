#pragma once

#include <QString>

#include <string_view>

namespace lettrino::cli {

// How a search of lettrino-find ended.
enum class SearchOutcome {
    Ended,   // the run went through: its words are printed
    Stopped, // interrupted (SIGINT, SIGTERM): nothing is printed
    Failed,  // a list could not be read: nothing is printed
};

struct SearchSummary {
    SearchOutcome outcome = SearchOutcome::Ended;
    int total = 0;
    QString bestWord;
    int bestScore = 0;
};

// The line that lettrino-find writes on standard error after a search, as a
// player reads it, in the language of the scores ("francais" or "anglais"):
// "343 words, best ANESTRI (7)", "1 mot, meilleur QI (11)", "no word", or
// that the search was stopped or failed.
QString searchSummaryLine(std::string_view language, const SearchSummary &summary);

} // namespace lettrino::cli
