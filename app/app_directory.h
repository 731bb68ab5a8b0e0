#pragma once

#include <QString>

namespace lettrino {

// The directory of the running executable, with a trailing separator. Files
// the program writes (settings, generated pages) live there; files it only
// reads are resolved against the current directory.
QString AppDirectory();

} // namespace lettrino
