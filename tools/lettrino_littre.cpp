// lettrino-littre: turns the StarDict Littré into dictfmt input (see
// littre_convert.h). The set-up pipes its output into dictfmt -c5.
#include "littre_convert.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace lettrino;

namespace {

// main returns this result directly, so a failure to read, parse, convert or write exits with 2,
// the same status as wrong usage.
int fail(const QString &message)
{
    QTextStream(stderr) << "lettrino-littre: " << message << '\n';
    return 2;
}

const char kUsage[] = "usage: lettrino-littre FILE.idx FILE.dict SEPARATOR [OUTPUT]\n"
                      "  FILE.dict is the uncompressed data (dictunzip -c FILE.dict.dz)\n"
                      "  --help, --version: print this help, or the version, and exit\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && (args[0] == QLatin1String("--version") || args[0] == QLatin1String("-v"))) {
        QTextStream(stdout) << "lettrino-littre (Lettrino) " << LETTRINO_VERSION << '\n';
        return 0;
    }
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    // A leading dash in the first argument is taken for an unknown option, so a file whose name
    // begins with one must be given as ./-name. --help followed by more arguments ends here too.
    if (args.size() < 3 || args.size() > 4 || args[0].startsWith(QLatin1Char('-'))) {
        QTextStream(stderr) << kUsage;
        return 2;
    }
    QFile idxFile(args[0]), dictFile(args[1]);
    if (!idxFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(args[0], idxFile.errorString()));
    if (!dictFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(args[1], dictFile.errorString()));
    const auto entries = littre::parseStarDictIndex(idxFile.readAll());
    if (!entries)
        return fail(QStringLiteral("%1 is not a StarDict index").arg(args[0]));
    QString error;
    const auto text = littre::dictfmtInput(*entries, dictFile.readAll(), args[2], error);
    if (!text)
        return fail(error);

    // Opened once the conversion has succeeded: WriteOnly truncates, and a bad index or data file
    // must leave an existing OUTPUT untouched. Without a fourth argument the same QFile wraps
    // stdout.
    QFile out;
    const bool opened = args.size() == 4 ? (out.setFileName(args[3]), out.open(QIODevice::WriteOnly))
                                         : out.open(stdout, QIODevice::WriteOnly);
    // A short write counts as a failure, and the flush brings out errors of buffered data, such as
    // a full disk, while they can still change the exit status.
    if (!opened || out.write(*text) != text->size() || !out.flush())
        return fail(QStringLiteral("cannot write the output: %1").arg(out.errorString()));
    return 0;
}
