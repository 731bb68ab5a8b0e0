#pragma once

#include <QString>

namespace lettrino {

// The directory of the running executable, with a trailing separator.
// programFolders (program_folders.h) tells from it where the program reads
// and writes its files.
QString AppDirectory();

} // namespace lettrino
