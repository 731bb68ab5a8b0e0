// Program entry: the application title, the start-up checks, the main
// window, the help window and the About box, and the event loop.
#include "Lettrino_main.h"
#include "app_directory.h"
#include "app_icon.h"
#include "program_windows.h"
#include "start_up.h"
#include "termination.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The application's title. Not a display name: the window system would
    // append it to every caption, and the main window's must read
    // " Lettrino 5.1" alone.
    QApplication::setApplicationName(QStringLiteral("Lettrino 5"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lettrino"));
    QApplication::setWindowIcon(lettrino::applicationIcon());

    // SIGTERM answers a message box of the start-up checks too.
    closeWindowsOnTermination();
    // Start-up has already told the user why (installation, write rights);
    // a script sees it in the exit status.
    const std::unique_ptr<TForm1> form = lettrino::startMainWindow(lettrino::AppDirectory());
    if (!form)
        return EXIT_FAILURE;

    // Declared after the main window, so destroyed before it: see
    // program_windows.h.
    ProgramWindows windows(*form);

    form->show();
    return app.exec();
}
