/*
 * Gives the help window and the About box functions that ask the main window when called, and
 * connects its signals to their slots.
 */
#include "program_windows.h"

#include "Lettrino_main.h"

#include <QAction>

ProgramWindows::ProgramWindows(TForm1 &form)
    : help(form.folders().data, [&form] { return form.uiLanguage(); }),
      about(*new TForm4(
          &form, [&form] { return form.uiLanguage(); }, [&form] { return form.listsInForce(); }))
{
    QObject::connect(&form, &TForm1::helpAsked, &help, &TForm2::utilisationClick);
    QObject::connect(&form, &TForm1::aboutAsked, &about, &TForm4::AproposdeLettrino1Click);
}
