#pragma once

// The windows besides the main one: the help window and the About box,
// hidden until the main window's Help menu asks for them.
//
// Who destroys what, whichever goes first:
// - The About box is a child of the main window (it is modal over it and
//   centres on it), so the main window deletes it: it is made on the heap
//   and only referred to here. A box held by value would be deleted twice
//   were the main window destroyed first.
// - The help window is a top-level window of its own, owned here. It asks
//   the main window for the language only when the help command shows it,
//   which the main window's own menu does: it never asks a main window that
//   is gone.
// Program entry declares these after the main window, so they go first and
// the main window last, the About box with it.

#include "about_box.h"
#include "help_window.h"

class TForm1;

struct ProgramWindows {
    explicit ProgramWindows(TForm1 &form);
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    TForm2 help;
    TForm4 &about;
};
