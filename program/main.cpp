// Program entry: the application title, the main window and the event loop.
#include "Lettrino_main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The application's title; a display name would be appended to the
    // window's caption, which must read " Lettrino 5.1" alone.
    QApplication::setApplicationName(QStringLiteral("Lettrino 5"));
    TForm1 form;
    form.show();
    return app.exec();
}
