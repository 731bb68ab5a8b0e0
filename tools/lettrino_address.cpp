// lettrino-address: the online dictionary's address the program uses for a
// language, for scripts (the set-up decides from it whether an address file
// is still the program's own), so that nothing else reads the address file.
#include "dictionary.h"
#include "online_dictionary.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace lettrino;

// Reads one language code and a few options, then prints a single address line on standard output.
// Every exit goes through a return value: 0 when something was printed as asked, 2 with a message
// on standard error when the command line is wrong. Help and version are answered before the
// language is checked, so both work without one.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lettrino-address"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints the online dictionary address the program uses for a language: the one of\n"
        "DIR/Definitions/dico_fr.ini or dico_en.ini when it holds an http, https or dict address,\n"
        "the built-in one otherwise."));
    // Our own --help: Qt's would add --help-all and Qt's own options.
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and exit.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and exit.")};
    parser.addOptions({help, version});
    const QCommandLineOption dir{QStringLiteral("dir"),
                                 QStringLiteral("The program's directory (default: the current one)."),
                                 QStringLiteral("DIR")};
    const QCommandLineOption builtIn{QStringLiteral("built-in"),
                                     QStringLiteral("Print the built-in address, whatever the file holds.")};
    parser.addOptions({dir, builtIn});
    parser.addPositionalArgument(QStringLiteral("LANGUAGE"), QStringLiteral("fr or en."));
    const auto fail = [](const QString &message) {
        QTextStream(stderr) << "lettrino-address: " << message << '\n';
        return 2;
    };
    // parse() only reports a bad option, where process() would print its own message and end the
    // program with its own exit code; this way the error goes through fail and gives 2.
    if (!parser.parse(app.arguments()))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        QTextStream(stdout) << "lettrino-address (Lettrino) " << LETTRINO_VERSION << '\n';
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    // The count is tested first, so arguments[0] is read only when it exists. The match is exact:
    // "FR" is refused.
    if (arguments.size() != 1 || (arguments[0] != QLatin1String("fr") && arguments[0] != QLatin1String("en")))
        return fail(QStringLiteral("give one language, fr or en"));
    const std::string_view language = arguments[0] == QLatin1String("fr") ? kFrancais : kAnglais;
    const QString directory = parser.isSet(dir) ? parser.value(dir) : QDir::currentPath();
    // With --built-in the second branch is not evaluated, so --dir then has no effect. Otherwise
    // the folder is passed with a slash added: "/opt/game" goes in as "/opt/game/".
    QTextStream(stdout) << (parser.isSet(builtIn) ? builtInDictionaryAddress(language)
                                                   : dictionaryAddress(language, directory + QLatin1Char('/')))
                        << '\n';
    return 0;
}
