// lettrino-import: turns word lists into the 14 lists of one set.
#include "dictionary.h"
#include "word_import.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace lettrino;

namespace {
int fail(const QString &message)
{
    QTextStream(stderr) << "lettrino-import: " << message << '\n';
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lettrino-import"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Turns word lists (plain text, one word a line, or a JSON array of strings; UTF-8)\n"
        "into the 14 lists of one set under DIR/Dicos/<SET>/."));
    parser.addHelpOption();
    const QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("ODS, SOW or TWL."),
                                       QStringLiteral("SET"));
    const QCommandLineOption dirOption(QStringLiteral("dir"),
                                       QStringLiteral("The directory that holds (or will hold) Dicos/."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption forceOption(
        QStringLiteral("force"), QStringLiteral("Replace the set even when the import leaves fewer than half its words."));
    parser.addOption(setOption);
    parser.addOption(dirOption);
    parser.addOption(forceOption);
    parser.addPositionalArgument(QStringLiteral("SOURCE"),
                                 QStringLiteral("Word list files (at most 64 MB each); - reads standard input."),
                                 QStringLiteral("SOURCE..."));
    if (!parser.parse(app.arguments()))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    const QString set = parser.value(setOption);
    if (!isDictionaryCode(set.toStdString()))
        return fail(QStringLiteral("unknown set \"%1\" (ODS, SOW or TWL)").arg(set));
    if (!parser.isSet(dirOption) || parser.value(dirOption).isEmpty())
        return fail(QStringLiteral("--dir is required"));
    const QStringList sources = parser.positionalArguments();
    if (sources.isEmpty())
        return fail(QStringLiteral("no source given"));

    import::ImportError error;
    const auto words = import::collectWords(sources, error);
    if (!words)
        return fail(error.message);
    std::size_t total = 0;
    for (const auto &[length, list] : *words)
        total += list.size();
    const QString dir = parser.value(dirOption);
    if (const auto before = import::countSetWords(dir, set);
        before && import::shrinksTooMuch(*before, total) && !parser.isSet(forceOption))
        return fail(QStringLiteral("the import would shrink %1 from %2 to %3 words, more than half; "
                                   "give --force to replace the set all the same")
                        .arg(set, QString::number(*before), QString::number(total)));
    if (!import::writeSet(dir, set, *words, error))
        return fail(error.message);

    QTextStream out(stdout);
    for (const auto &[length, list] : *words)
        out << set << " length " << length << ": " << list.size() << " words\n";
    out << set << " total: " << total << " words\n";
    return 0;
}
