/*
 * Words the outcome of a search as one line, in French for kFrancais and in English otherwise. A
 * stopped or failed search returns before the total and best word are read.
 */
#include "find_summary.h"

#include "dictionary.h"

namespace lettrino::cli {

QString searchSummaryLine(std::string_view language, const SearchSummary &s)
{
    const bool french = language == kFrancais;
    switch (s.outcome) {
    case SearchOutcome::Stopped:
        return french ? QStringLiteral("recherche interrompue, aucun mot affiché")
                      : QStringLiteral("search stopped, no word printed");
    case SearchOutcome::Failed:
        return french ? QStringLiteral("échec de la recherche, aucun mot affiché")
                      : QStringLiteral("search failed, no word printed");
    case SearchOutcome::Ended:
        break;
    }
    // Answered apart, as there is no best word to name.
    if (s.total == 0)
        return french ? QStringLiteral("aucun mot") : QStringLiteral("no word");
    const QString count = french ? (s.total == 1 ? QStringLiteral("1 mot") : QStringLiteral("%1 mots").arg(s.total))
                                 : (s.total == 1 ? QStringLiteral("1 word") : QStringLiteral("%1 words").arg(s.total));
    // The first call fills %1 to %3, which leaves %4 for the score.
    return QStringLiteral("%1, %2 %3 (%4)")
        .arg(count, french ? QStringLiteral("meilleur") : QStringLiteral("best"), s.bestWord)
        .arg(s.bestScore);
}

} // namespace lettrino::cli
