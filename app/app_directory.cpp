/*
 * Computes the executable's directory once; the first call needs a live QCoreApplication object.
 */
#include "app_directory.h"

#include <QCoreApplication>
#include <QDir>

namespace lettrino {

QString AppDirectory()
{
    static const QString directory = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    return directory;
}

} // namespace lettrino
