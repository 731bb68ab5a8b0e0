#pragma once

// The windows besides the main one: the help window and the About box,
// hidden until the main window's Help menu asks for them.

#include "Lettrino_about.h"
#include "Lettrino_mail.h"

class TForm1;

struct ProgramWindows {
    explicit ProgramWindows(TForm1 &form);
    TForm2 help;
    TForm4 about;
};
