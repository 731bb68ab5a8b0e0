#include "qt_translations.h"

#include "dictionary.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString qtTranslationName(std::string_view language)
{
    // qtbase holds the dialogs and message boxes; the "qt_" files only
    // gather the modules' files and are missing from some packagings.
    if (language == lettrino::kFrancais)
        return QStringLiteral("qtbase_fr");
    return QString();
}

bool useQtTranslations(std::string_view language)
{
    static QTranslator *installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const QString name = qtTranslationName(language);
    if (name.isEmpty())
        return language == lettrino::kAnglais;
    auto *translator = new QTranslator;
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
