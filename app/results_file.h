#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace lettrino {

// Writes `bytes` to `path` all at once: the old file, if any, stays whole
// until the new one is complete. On failure returns the system's reason.
std::optional<QString> writeResultsFile(const QString &path, std::string_view bytes);

} // namespace lettrino
