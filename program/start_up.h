#pragma once

// What program entry decides before it builds the main window: the settings
// it starts with, and whether the installation and the program's directory
// let it run at all. A failed check is told to the user here, so that the
// window is never built for nothing and its construction never shows a box.

#include "settings_file.h"

#include <QString>

#include <memory>
#include <optional>

class TForm1;

namespace lettrino {

// Finds the installation from `appDirectory`, the executable's folder
// (program_folders.h), and the player's own word lists; reads the
// settings where the installation keeps them (a first run writes the
// defaults), then checks the installation and the right to write the
// settings' folder. On a failure it shows the message of the settings'
// language and gives nothing.
std::optional<LoadedSettings> checkBeforeStart(const QString &appDirectory);

// The start of the program: the checks, then the main window built on the
// settings they read, not shown yet. Null when a check failed: the program
// then ends, and as no window was built no settings are written either.
std::unique_ptr<TForm1> startMainWindow(const QString &appDirectory);

} // namespace lettrino
