// Program entry: the application title, the main window, the help window and
// the About box, and the event loop.
#include "Lettrino_about.h"
#include "Lettrino_mail.h"
#include "Lettrino_main.h"
#include "app_icon.h"

#include <QAction>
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

    TForm1 form;
    // Start-up has already told the user why (installation, write rights);
    // a script sees it in the exit status.
    if (form.startupFailed())
        return EXIT_FAILURE;

    const LanguageSource language = [&form] { return form.uiLanguage(); };
    TForm2 help(language);
    TForm4 about(&form, language);
    QObject::connect(form.UtilisationdeLettrino1, &QAction::triggered, &help, &TForm2::utilisationClick);
    QObject::connect(form.AproposdeLettrino2, &QAction::triggered, &about, &TForm4::AproposdeLettrino1Click);

    form.show();
    return app.exec();
}
