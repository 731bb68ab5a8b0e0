/*
 * Hands the bytes to writeWholeFile and keeps only the reason of a failure.
 */
#include "results_file.h"

#include "whole_file.h"

namespace lettrino {

std::optional<QString> writeResultsFile(const QString &path, std::string_view bytes)
{
    const auto failure = writeWholeFile(path, bytes);
    return failure ? std::optional<QString>(failure->reason) : std::nullopt;
}

} // namespace lettrino
