#include "find_options.h"

#include "dictionary.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <string_view>

namespace lettrino::cli {

namespace {

bool onlyLetters(const QString &text)
{
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]*$"));
    return letters.match(text).hasMatch();
}

// A view is not NUL-terminated: its size must go along with its data.
QLatin1String latin1(std::string_view text)
{
    return QLatin1String(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<FindRequest> parseFindArguments(const QStringList &arguments, QString &error,
                                              QString *helpText)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the words that a rack, blanks and letters on the board can form, or checks one word."));
    parser.addHelpOption();
    auto option = [&](const char *name, const char *description, const char *valueName = nullptr,
                      const char *defaultValue = nullptr) {
        QCommandLineOption o(QString::fromLatin1(name), QString::fromLatin1(description));
        if (valueName)
            o.setValueName(QString::fromLatin1(valueName));
        if (defaultValue)
            o.setDefaultValue(QString::fromLatin1(defaultValue));
        parser.addOption(o);
    };
    option("dir", "Directory that holds Dicos/ (default: the current one).", "DIR");
    option("set", "Word-list set: ODS, SOW or TWL.", "SET", "ODS");
    option("lang", "Score column: francais or anglais (default: the set's language).", "LANG");
    option("json", "Print one JSON object.");
    option("csv", "Print CSV as the window saves it: length,word,score, longest first.");
    option("sort", "Order within each length: alpha (the lists' order) or score (highest first).", "ORDER",
           "alpha");
    option("blanks-zero", "Score the letters that blanks stand for 0, as on the board.");
    option("hooks", "Add each word's front and back hooks (letters that make a word before or after it).");
    option("rack", "Letters on the rack.", "LETTERS", "");
    option("jokers", "Blank tiles, 0 to 2.", "N", "0");
    for (const char *field : {"letter1", "letter2", "sequence"}) {
        const QString f = QString::fromLatin1(field);
        parser.addOption(QCommandLineOption(f, QStringLiteral("Letter(s) on the board."),
                                            QStringLiteral("X"), QString()));
        parser.addOption(QCommandLineOption(f + QStringLiteral("-mode"),
                                            QStringLiteral("anywhere, start or end."),
                                            QStringLiteral("MODE"), QStringLiteral("anywhere")));
        parser.addOption(QCommandLineOption(f + QStringLiteral("-pos"),
                                            QStringLiteral("Position, 1 to 15."),
                                            QStringLiteral("N"), QStringLiteral("1")));
    }
    option("mode", "longest, all or exact.", "MODE", "longest");
    option("length", "Word length for exact mode, 2 to 15.", "N", "2");
    option("check", "Check one word instead of searching.", "WORD");
    option("define", "Print the definition of a word from the DICT address in use "
                     "(Definitions/dico_fr.ini or dico_en.ini). Exit 0 found, 1 none, 2 unreachable "
                     "or no such database.",
           "WORD");
    option("address", "With --define: a dict:// address to ask instead of the address file.", "URL");

    if (helpText)
        *helpText = parser.helpText();
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return std::nullopt;
    }
    FindRequest request;
    if (parser.isSet(QStringLiteral("help"))) {
        request.help = true;
        return request;
    }
    auto bad = [&](const QString &message) {
        error = message;
        return std::nullopt;
    };

    request.dir = parser.value(QStringLiteral("dir"));
    if (parser.isSet(QStringLiteral("dir")) && request.dir.isEmpty())
        return bad(QStringLiteral("--dir needs a directory"));
    request.set = parser.value(QStringLiteral("set")).toUpper();
    if (!isDictionaryCode(request.set.toStdString()))
        return bad(QStringLiteral("unknown set \"%1\" (ODS, SOW or TWL)").arg(parser.value(QStringLiteral("set"))));
    if (parser.isSet(QStringLiteral("define"))) {
        request.defineWord = parser.value(QStringLiteral("define"));
        request.address = parser.value(QStringLiteral("address"));
        request.json = parser.isSet(QStringLiteral("json"));
        const QString lang = parser.isSet(QStringLiteral("lang"))
                                 ? parser.value(QStringLiteral("lang"))
                                 : QString::fromLatin1(languageOfDictionary(request.set.toStdString()).data());
        if (lang == QLatin1String("fr") || lang == QLatin1String(kFrancais.data()))
            request.defineLanguage = QStringLiteral("fr");
        else if (lang == QLatin1String("en") || lang == QLatin1String(kAnglais.data()))
            request.defineLanguage = QStringLiteral("en");
        else
            return bad(QStringLiteral("unknown language \"%1\" (fr or en)").arg(lang));
        return request;
    }
    if (parser.isSet(QStringLiteral("address")))
        return bad(QStringLiteral("--address goes with --define"));
    request.language = parser.isSet(QStringLiteral("lang"))
                           ? parser.value(QStringLiteral("lang"))
                           : QString(latin1(languageOfDictionary(request.set.toStdString())));
    if (request.language != latin1(kFrancais) && request.language != latin1(kAnglais))
        return bad(QStringLiteral("unknown language \"%1\" (francais or anglais)").arg(request.language));
    request.json = parser.isSet(QStringLiteral("json"));
    request.csv = parser.isSet(QStringLiteral("csv"));
    request.blanksZero = parser.isSet(QStringLiteral("blanks-zero"));
    request.hooks = parser.isSet(QStringLiteral("hooks"));
    const QString sort = parser.value(QStringLiteral("sort"));
    if (sort == QLatin1String("score"))
        request.order = ResultOrder::ScoreDescending;
    else if (sort != QLatin1String("alpha"))
        return bad(QStringLiteral("--sort: unknown order \"%1\" (alpha or score)").arg(sort));
    if (request.json && request.csv)
        return bad(QStringLiteral("--json and --csv exclude each other"));

    if (parser.isSet(QStringLiteral("check"))) {
        const QString word = parser.value(QStringLiteral("check"));
        if (!onlyLetters(word))
            return bad(QStringLiteral("--check: \"%1\" holds characters outside A-Z").arg(word));
        if (word.size() < kMinWordLength || word.size() > kMaxWordLength)
            return bad(QStringLiteral("--check: a word has 2 to 15 letters"));
        request.checkWord = word.toUpper();
        return request;
    }

    SearchQuery &q = request.query;
    auto letters = [&](const char *name, int maxSize, std::string &out) -> bool {
        const QString value = parser.value(QString::fromLatin1(name));
        if (!onlyLetters(value)) {
            error = QStringLiteral("--%1: \"%2\" holds characters outside A-Z").arg(QLatin1String(name), value);
            return false;
        }
        if (value.size() > maxSize) {
            error = maxSize == 1 ? QStringLiteral("--%1 takes one letter").arg(QLatin1String(name))
                                 : QStringLiteral("--%1 takes at most %2 letters").arg(QLatin1String(name)).arg(maxSize);
            return false;
        }
        out = value.toUpper().toStdString();
        return true;
    };
    auto number = [&](const char *name, int low, int high, int &out) -> bool {
        const auto value = wholeNumber(parser.value(QString::fromLatin1(name)));
        if (!value || *value < low || *value > high) {
            error = QStringLiteral("--%1 must be a whole number from %2 to %3")
                        .arg(QLatin1String(name)).arg(low).arg(high);
            return false;
        }
        out = *value;
        return true;
    };
    auto mode = [&](const char *name, PositionMode &out) -> bool {
        const QString value = parser.value(QString::fromLatin1(name));
        if (value == QLatin1String("anywhere"))
            out = PositionMode::Anywhere;
        else if (value == QLatin1String("start"))
            out = PositionMode::FromStart;
        else if (value == QLatin1String("end"))
            out = PositionMode::FromEnd;
        else {
            error = QStringLiteral("--%1: unknown mode \"%2\" (anywhere, start or end)").arg(QLatin1String(name), value);
            return false;
        }
        return true;
    };
    if (!letters("rack", kMaxWordLength, q.rack) || !number("jokers", 0, 2, q.jokers) ||
        !letters("letter1", 1, q.letter1) || !mode("letter1-mode", q.letter1Mode) ||
        !number("letter1-pos", 1, kMaxWordLength, q.letter1Position) ||
        !letters("letter2", 1, q.letter2) || !mode("letter2-mode", q.letter2Mode) ||
        !number("letter2-pos", 1, kMaxWordLength, q.letter2Position) ||
        !letters("sequence", kMaxWordLength, q.sequence) || !mode("sequence-mode", q.sequenceMode) ||
        !number("sequence-pos", 1, kMaxWordLength, q.sequencePosition) ||
        !number("length", kMinWordLength, kMaxWordLength, q.length))
        return std::nullopt;
    const QString lengthMode = parser.value(QStringLiteral("mode"));
    if (lengthMode == QLatin1String("longest"))
        q.lengthMode = LengthMode::Longest;
    else if (lengthMode == QLatin1String("all"))
        q.lengthMode = LengthMode::All;
    else if (lengthMode == QLatin1String("exact"))
        q.lengthMode = LengthMode::Exact;
    else
        return bad(QStringLiteral("--mode: unknown mode \"%1\" (longest, all or exact)").arg(lengthMode));
    if (q.rack.empty() && q.jokers == 0)
        return bad(QStringLiteral("the rack is empty and there is no joker: nothing to place"));
    return request;
}

} // namespace lettrino::cli
