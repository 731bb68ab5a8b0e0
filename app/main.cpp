// Program entry: the application title, the main window and the event loop.
#include "Lettrino_main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lettrino"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lettrino 5"));
    TForm1 form;
    form.show();
    return app.exec();
}
