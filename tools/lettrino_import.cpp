// lettrino-import: turns word lists into the 14 lists of one set.
#include "dictionary.h"
#include "printable_text.h"
#include "program_folders.h"
#include "word_import.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using namespace lettrino;

namespace {

// Messages quote outside text (a path, a line of a source): no control
// character of it reaches the terminal.
int fail(const QString &message)
{
    QTextStream(stderr) << "lettrino-import: " << cli::printableLine(message) << '\n';
    return 2;
}

// "ODS, SOW or TWL": every set, as the help and the messages name them.
QString setNames()
{
    QStringList codes;
    for (const WordListSet &set : kWordListSets)
        codes << QString::fromLatin1(set.code.data(), qsizetype(set.code.size()));
    const QString last = codes.takeLast();
    return codes.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

struct Options {
    // Our own --help: Qt's would add --help-all and Qt's own options.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Print this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Print the version and exit.")};
    QCommandLineOption rulesVersion{QStringLiteral("rules-version"),
                                    QStringLiteral("Print the version of the import's rules (the second line of a set's "
                                                   ".source stamp) and exit.")};
    QCommandLineOption set{QStringLiteral("set"), setNames() + QLatin1Char('.'), QStringLiteral("SET")};
    QCommandLineOption dir{QStringLiteral("dir"),
                           QStringLiteral("The installation (or the directory that will hold Dicos/). A player's set "
                                          "never replaces a shipped one: it goes to DIR/MesListes/Dicos/<SET>/ when DIR "
                                          "holds shipped sets. Default: beside the installation's own Dicos/ "
                                          "(MesListes/), or ~/.local/share/lettrino in an installed package."),
                           QStringLiteral("DIR")};
    QCommandLineOption shipped{QStringLiteral("shipped"),
                               QStringLiteral("Write the set the installation ships, DIR/Dicos/<SET>/ (for the set-up; "
                                              "needs --dir and --source-name).")};
    QCommandLineOption force{QStringLiteral("force"),
                             QStringLiteral("Replace the set even when the import leaves fewer than half its words.")};
    QCommandLineOption hunspell{QStringLiteral("hunspell"),
                                QStringLiteral("The sources are a Hunspell affix file and its dictionary (AFF DIC): "
                                               "every form they accept, less proper nouns, symbols and abbreviations.")};
    QCommandLineOption twlGraph{QStringLiteral("twl-graph"),
                                QStringLiteral("The sources are word graphs of the scrabble-dict package (data.txt).")};
    QCommandLineOption listForms{QStringLiteral("list-forms"),
                                 QStringLiteral("With --hunspell: print the forms that give a word, before "
                                                "any folding, one a line, and write no set.")};
    QCommandLineOption progress{QStringLiteral("progress"),
                                QStringLiteral("Print a line \"progress N of 16\" at each step: the sources read, "
                                               "each of the 14 lists written aside, the set swapped in.")};
    QCommandLineOption stats{QStringLiteral("stats"),
                             QStringLiteral("Print the word counts of an installed set (DIR SET) and write nothing.")};
    QCommandLineOption sourceName{QStringLiteral("source-name"),
                                  QStringLiteral("What the set's .source stamp records (default: imported)."),
                                  QStringLiteral("NAME"), import::kHandImportStamp};
};

// The steps --progress counts: the sources read, the 14 lists, the swap.
constexpr int kProgressSteps = 1 + (kMaxWordLength - kMinWordLength + 1) + 1;

bool validSet(const QString &set) { return isDictionaryCode(set.toStdString()); }

QString unknownSet(const QString &set)
{
    return QStringLiteral("unknown set \"%1\" (%2)").arg(set, setNames());
}

// --stats DIR SET
int printStats(const QStringList &arguments)
{
    if (arguments.size() != 2)
        return fail(QStringLiteral("--stats takes DIR and SET"));
    if (!validSet(arguments[1]))
        return fail(unknownSet(arguments[1]));
    import::ImportError error;
    const auto counts = import::countSet(arguments[0], arguments[1], error);
    if (!counts)
        return fail(error.message);
    QTextStream(stdout) << import::countReport(arguments[1], *counts);
    return 0;
}

// --hunspell --list-forms AFF DIC: what Hunspell itself must accept
int printHunspellForms(const QStringList &sources)
{
    import::ImportError error;
    std::vector<std::string> forms;
    if (!import::collectHunspellWords(sources[0], sources[1], error, &forms))
        return fail(error.message);
    QTextStream out(stdout);
    for (const std::string &form : forms)
        out << QString::fromStdString(form) << '\n';
    return 0;
}

// Unless --force: why the set stays as it is when the import would leave
// fewer than half the words of the set in force (the one in `dir`, else the
// shipped one it stands in for); empty when the import may go ahead.
QString shrinkRefusal(const QString &dir, const QString &shippedDir, const QString &set,
                      const import::WordsByLength &words)
{
    std::size_t total = 0;
    for (const auto &[length, list] : words)
        total += list.size();
    auto before = import::countSetWords(dir, set);
    if (!before && !shippedDir.isEmpty())
        before = import::countSetWords(shippedDir, set);
    if (!before || !import::shrinksTooMuch(*before, total))
        return QString();
    return QStringLiteral("the import would shrink %1 from %2 to %3 words, more than half; "
                          "give --force to replace the set all the same")
        .arg(set, QString::number(*before), QString::number(total));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lettrino-import"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Turns word lists (plain text, one word a line, or a JSON array of strings; UTF-8)\n"
        "into the 14 lists of one set under DIR/Dicos/<SET>/, and prints what it wrote."));
    const Options options;
    parser.addOptions({options.help, options.version, options.rulesVersion, options.set, options.dir, options.shipped, options.force, options.hunspell, options.twlGraph,
                       options.listForms, options.progress, options.stats, options.sourceName});
    parser.addPositionalArgument(QStringLiteral("SOURCE"),
                                 QStringLiteral("Word list files, at most 64 MB each; - reads standard input "
                                                "(with --stats: DIR SET)."),
                                 QStringLiteral("SOURCE..."));
    if (!parser.parse(app.arguments()))
        return fail(parser.errorText());
    if (parser.isSet(options.help)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(options.version)) {
        QTextStream(stdout) << "lettrino-import (Lettrino) " << LETTRINO_VERSION << '\n';
        return 0;
    }
    if (parser.isSet(options.rulesVersion)) {
        QTextStream(stdout) << import::kImportRulesVersion << '\n';
        return 0;
    }
    const QStringList sources = parser.positionalArguments();
    if (parser.isSet(options.stats))
        return printStats(sources);
    if (parser.isSet(options.hunspell) && parser.isSet(options.twlGraph))
        return fail(QStringLiteral("--hunspell and --twl-graph exclude each other"));
    if (parser.isSet(options.hunspell) && sources.size() != 2)
        return fail(QStringLiteral("--hunspell takes an affix file and a dictionary (AFF DIC)"));
    if (parser.isSet(options.listForms)) {
        if (!parser.isSet(options.hunspell))
            return fail(QStringLiteral("--list-forms goes with --hunspell"));
        return printHunspellForms(sources);
    }
    if (!parser.isSet(options.set))
        return fail(QStringLiteral("--set is required"));
    const QString set = parser.value(options.set);
    if (!validSet(set))
        return fail(unknownSet(set));
    // A player's set never replaces a shipped one: it goes to the player's
    // own folder, where the window and the finder look first; only the
    // set-up writes the shipped sets.
    const bool shipped = parser.isSet(options.shipped);
    QString dir = parser.value(options.dir);
    QString shippedDir; // the installation whose set the player's stands in for
    if (shipped) {
        if (dir.isEmpty())
            return fail(QStringLiteral("--shipped goes with --dir"));
    } else if (!dir.isEmpty()) {
        shippedDir = dir;
        dir = playerImportFolder(dir);
    } else {
        const ProgramFolders folders = programFolders(QCoreApplication::applicationDirPath());
        dir = folders.ownLists;
        shippedDir = folders.data;
    }
    if (dir.isEmpty())
        return fail(QStringLiteral("--dir is required"));
    if (sources.isEmpty())
        return fail(QStringLiteral("no source given"));
    const QString source = parser.value(options.sourceName).trimmed();
    if (source.isEmpty() || source.contains(QLatin1Char('\n')))
        return fail(QStringLiteral("--source-name must be one non-empty line"));
    // The set-up moves a set stamped as a hand import out of the shipped
    // place: a shipped set must name what it was made from.
    if (shipped && source == import::kHandImportStamp)
        return fail(QStringLiteral("--shipped needs --source-name, the package the set is made from"));
    QStringList fileNames;
    for (const QString &path : sources)
        fileNames << (path == QLatin1String("-") ? QStringLiteral("standard input") : QFileInfo(path).fileName());
    ListStamp stamp;
    stamp.source = source;
    stamp.fileName = fileNames.join(QStringLiteral(", "));
    stamp.date = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);

    import::ImportError error;
    // A Hunspell source knows the lemma of each form: the set keeps a table.
    LemmaMap lemmas;
    const bool hunspell = parser.isSet(options.hunspell);
    const auto words = hunspell                         ? import::collectHunspellWords(sources[0], sources[1], error,
                                                                                       nullptr, &lemmas)
                       : parser.isSet(options.twlGraph) ? import::collectGraphWords(sources, error)
                                                        : import::collectWords(sources, error);
    if (!words)
        return fail(error.message);
    if (!parser.isSet(options.force)) {
        if (const QString refusal = shrinkRefusal(dir, shippedDir, set, *words); !refusal.isEmpty())
            return fail(refusal);
    }
    // Read by the window's import dialog as the import goes: each line is
    // flushed, standard output being a pipe there.
    const bool progress = parser.isSet(options.progress);
    const auto step = [progress](int n) {
        if (!progress)
            return;
        QTextStream(stdout) << "progress " << n << " of " << kProgressSteps << '\n';
        std::fflush(stdout);
    };
    step(1);
    if (!import::writeSet(dir, set, *words, stamp, error, hunspell ? &lemmas : nullptr,
                          [&step](int length) { step(length - kMinWordLength + 2); }))
        return fail(error.message);
    step(kProgressSteps);

    QTextStream(stdout) << import::countReport(set, import::countsOf(*words));
    return 0;
}
