/*
 * Turns the command line of a word-finding tool into one checked FindRequest, or into an error
 * text. parseFindArguments registers the options, takes out the words attached to --check and
 * --define, lets Qt parse the rest, then follows one of three paths: define, check or search. The
 * readers on a path fill the same request and error by reference and stop at the first failure.
 * The set has to be read before the language, whose default comes from it. wordToCheck holds one
 * rule for words, shared by the arguments and by readWordsToCheck, which splits raw input into
 * lines.
 */
#include "find_options.h"

#include "dictionary.h"
#include "letter_fold.h"
#include "ui_texts.h"
#include "word_pattern.h"

#include <QCommandLineParser>

#include <cstring>

#include <string_view>
#include <utility>

namespace lettrino::cli {

namespace {

// A view is not NUL-terminated: its size goes along with its data.
QLatin1String latin1(std::string_view text)
{
    // The result still points at the caller's bytes, so they must outlive it; turning it into a
    // QString makes the copy.
    return QLatin1String(text.data(), static_cast<qsizetype>(text.size()));
}

// "ODS, SOW or TWL", from the table of sets.
QString setChoices()
{
    // takeLast needs a non-empty list, so the table must hold at least one set; the " or " reads
    // properly from two sets up. With three codes, the first two are joined by a comma and the
    // last follows "or".
    QStringList codes;
    for (const WordListSet &set : kWordListSets)
        codes.append(latin1(set.code));
    const QString last = codes.takeLast();
    return codes.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// Small letters and accents fail here, so callers fold the text first. Empty text passes: a caller
// that needs letters has to test the length itself.
bool onlyAtoZ(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    return true;
}

// Empty text, "3.5" and a number too large for an int all give nullopt, which callers can tell
// apart from a real 0.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The options, by group, as --help lists them.
void addGeneralOptions(QCommandLineParser &parser)
{
    // Our own --help: Qt's would add --help-all and Qt's own options.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Print this help and exit.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Print the version and exit.")));
    // No default value here: readSet uses isSet to tell an option left out from one given with an
    // empty directory.
    parser.addOption(QCommandLineOption(QStringLiteral("dir"),
                                        QStringLiteral("Directory that holds Dicos/ (default: the installation of this program)."),
                                        QStringLiteral("DIR")));
    // The first entry of the table is the default, so value("set") yields a code even when the
    // option is absent. Reordering the table changes the default.
    parser.addOption(QCommandLineOption(QStringLiteral("set"), QStringLiteral("Word-list set: %1.").arg(setChoices()),
                                        QStringLiteral("SET"), latin1(kWordListSets.front().code)));
    // The default depends on the set chosen, which is not known while the options are registered;
    // the readers test isSet and ask setLanguage otherwise.
    parser.addOption(QCommandLineOption(
        QStringLiteral("lang"), QStringLiteral("Score column: francais or anglais (default: the set's language)."),
        QStringLiteral("LANG")));
}

void addOutputOptions(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(QStringLiteral("json"), QStringLiteral("Print one JSON object.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("csv"),
        QStringLiteral("Print CSV as the window saves it: length,word,score, then front,back (--hooks) and support "
                       "(--mode support), longest first.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("sort"), QStringLiteral("Order within each length: alpha (the lists' order) or score (highest first)."),
        QStringLiteral("ORDER"), QStringLiteral("alpha")));
    parser.addOption(QCommandLineOption(QStringLiteral("blanks-zero"),
                                        QStringLiteral("Score the letters that blanks stand for 0, as on the board.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("hooks"),
        QStringLiteral("Add each word's front and back hooks (letters that make a word before or after it).")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("mark-absent-from"),
        QStringLiteral("Mark the words that the lists of another set lack (%1): # in the last field, "
                       "\"absent\" in JSON.").arg(setChoices()),
        QStringLiteral("SET")));
}

void addSearchOptions(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(QStringLiteral("rack"), QStringLiteral("Letters on the rack."),
                                        QStringLiteral("LETTERS"), QString()));
    parser.addOption(QCommandLineOption(QStringLiteral("jokers"), QStringLiteral("Blank tiles, 0 to 2."),
                                        QStringLiteral("N"), QStringLiteral("0")));
    // Registers nine options, three for each field. readBoardField rebuilds the same names by
    // adding "-mode" and "-pos", so a suffix changed here must change there too. The defaults
    // given here also pass through the readers' checks and have to be valid.
    for (const QString &field : {QStringLiteral("letter1"), QStringLiteral("letter2"), QStringLiteral("sequence")}) {
        parser.addOption(QCommandLineOption(field, QStringLiteral("Letter(s) on the board."), QStringLiteral("X"),
                                            QString()));
        parser.addOption(QCommandLineOption(field + QStringLiteral("-mode"), QStringLiteral("anywhere, start or end."),
                                            QStringLiteral("MODE"), QStringLiteral("anywhere")));
        parser.addOption(QCommandLineOption(field + QStringLiteral("-pos"), QStringLiteral("Position, 1 to 15."),
                                            QStringLiteral("N"), QStringLiteral("1")));
    }
    parser.addOption(QCommandLineOption(
        QStringLiteral("pattern"),
        QStringLiteral("The shape to fill on the board, the whole word: letters already placed, ? or . a square, "
                       "* any run of squares, [ABC] a square of one of those letters, [^ABC] of any other. The "
                       "rack and jokers fill the squares; with no rack, any letters. Not with --letter1, "
                       "--letter2 or --sequence."),
        QStringLiteral("PATTERN"), QString()));
    parser.addOption(QCommandLineOption(
        QStringLiteral("mode"),
        QStringLiteral("longest, all, exact (with --length) or support: the bingos (every tile of the rack and "
                       "the jokers), then the words one letter longer that the tiles make with one letter of the "
                       "board, each with that support letter, grouped by it. Support is not with --letter1, "
                       "--letter2, --sequence or --pattern."),
        QStringLiteral("MODE"), QStringLiteral("longest")));
    // Without a default, isSet shows whether a length was given, which readLengthMode relies on to
    // demand one for exact mode.
    parser.addOption(QCommandLineOption(QStringLiteral("length"),
                                        QStringLiteral("Word length for exact mode, 2 to 15."), QStringLiteral("N")));
}

// --check and --define take no value of their own: their words are the
// arguments that are not options, so that an option written after them
// keeps its meaning (--check --json QI). The attached forms (--check=QI)
// give a word too; parseFindArguments takes them apart first.
void addCheckAndDefineOptions(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(
        QStringLiteral("check"),
        QStringLiteral("Check words instead of searching: the arguments that are not options (WORD..., or "
                       "--check=WORD); - reads words from standard input, one a line. One verdict line each; "
                       "exit 1 when any is refused.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("define"),
        QStringLiteral("Print the definition of a word, the one argument that is not an option (WORD, or "
                       "--define=WORD), from the DICT address in use (Definitions/dico_fr.ini or dico_en.ini). "
                       "Exit 0 found, 1 none, 2 unreachable or no such database.")));
    // This only describes WORD in the help text. The parser collects positional arguments in a
    // search as well, and readSearch refuses them there.
    parser.addPositionalArgument(QStringLiteral("WORD"),
                                 QStringLiteral("With --check, the words to check; with --define, the word."),
                                 QStringLiteral("[WORD...]"));
    parser.addOption(QCommandLineOption(
        QStringLiteral("address"), QStringLiteral("With --define: a dict:// address to ask instead of the address file."),
        QStringLiteral("URL")));
}

// Each reader below takes one group of options into the request; on bad
// input it sets `error` and returns false.

bool readSet(const QCommandLineParser &parser, FindRequest &request, QString &error)
{
    // After this check an empty request.dir means that --dir was not given, since an explicit
    // empty value is refused.
    request.dir = parser.value(QStringLiteral("dir"));
    if (parser.isSet(QStringLiteral("dir")) && request.dir.isEmpty()) {
        error = QStringLiteral("--dir needs a directory");
        return false;
    }
    // Codes are matched in capitals, so "--set ods" is looked up as ODS. The error below quotes
    // the value as typed.
    request.set = parser.value(QStringLiteral("set")).toUpper();
    if (!isDictionaryCode(request.set.toStdString())) {
        // Both texts go into one arg() call, which replaces the markers in a single pass: a "%2"
        // typed by the user stays as it is.
        error = QStringLiteral("unknown set \"%1\" (%2)").arg(parser.value(QStringLiteral("set")), setChoices());
        return false;
    }
    return true;
}

// Needs request.set to hold a known code, so readSet must have succeeded first.
QString setLanguage(const FindRequest &request)
{
    return latin1(languageOfDictionary(request.set.toStdString()));
}

// Takes the short codes as well as the two long language names, and stores the short code in both
// cases. It reads --json itself because the define path does not go through readOutput.
bool readDefine(const QCommandLineParser &parser, FindRequest &request, QString &error)
{
    request.address = parser.value(QStringLiteral("address"));
    request.json = parser.isSet(QStringLiteral("json"));
    const QString lang =
        parser.isSet(QStringLiteral("lang")) ? parser.value(QStringLiteral("lang")) : setLanguage(request);
    if (lang == QLatin1String("fr") || lang == latin1(kFrancais))
        request.defineLanguage = QStringLiteral("fr");
    else if (lang == QLatin1String("en") || lang == latin1(kAnglais))
        request.defineLanguage = QStringLiteral("en");
    else {
        error = QStringLiteral("unknown language \"%1\" (fr or en)").arg(lang);
        return false;
    }
    return true;
}

bool readOutput(const QCommandLineParser &parser, FindRequest &request, QString &error)
{
    // An explicit --lang wins over the set's language. The result is tested either way, so the
    // later code gets a language that isUiLanguage accepts.
    request.language =
        parser.isSet(QStringLiteral("lang")) ? parser.value(QStringLiteral("lang")) : setLanguage(request);
    if (!isUiLanguage(request.language.toStdString())) {
        error = QStringLiteral("unknown language \"%1\" (francais or anglais)").arg(request.language);
        return false;
    }
    request.json = parser.isSet(QStringLiteral("json"));
    request.csv = parser.isSet(QStringLiteral("csv"));
    request.blanksZero = parser.isSet(QStringLiteral("blanks-zero"));
    request.hooks = parser.isSet(QStringLiteral("hooks"));
    if (parser.isSet(QStringLiteral("mark-absent-from"))) {
        const QString other = parser.value(QStringLiteral("mark-absent-from"));
        request.markAbsentFrom = other.toUpper();
        if (!isDictionaryCode(request.markAbsentFrom.toStdString())) {
            error = QStringLiteral("--mark-absent-from: unknown set \"%1\" (%2)").arg(other, setChoices());
            return false;
        }
    }
    // "alpha" assigns nothing: request.order then keeps the value it was constructed with. A new
    // order needs a branch here and a mention in the error text.
    const QString sort = parser.value(QStringLiteral("sort"));
    if (sort == QLatin1String("score"))
        request.order = ResultOrder::ScoreDescending;
    else if (sort != QLatin1String("alpha")) {
        error = QStringLiteral("--sort: unknown order \"%1\" (alpha or score)").arg(sort);
        return false;
    }
    if (request.json && request.csv) {
        error = QStringLiteral("--json and --csv exclude each other");
        return false;
    }
    return true;
}

// Attached words come before positional ones, whatever their order on the command line: "--check
// ZA --check=QI" checks QI, then ZA. Duplicates are kept.
bool readCheck(const QCommandLineParser &parser, const QStringList &attached, FindRequest &request, QString &error)
{
    const QStringList arguments = attached + parser.positionalArguments();
    if (arguments.isEmpty()) {
        error = QStringLiteral("--check needs a word, or - for standard input");
        return false;
    }
    QStringList words;
    for (const QString &given : arguments) {
        // "-" stays in the list as the mark for standard input. It has to be caught before
        // wordToCheck, which would refuse it as a character outside A-Z.
        if (given == QLatin1String("-")) {
            words.append(given);
            continue;
        }
        const auto word = wordToCheck(given, error);
        if (!word) {
            error = QStringLiteral("--check: %1").arg(error);
            return false;
        }
        words.append(*word);
    }
    // Stored only once all the arguments have passed, so a failure leaves request.checkWords
    // untouched.
    request.checkWords = words;
    return true;
}

// Reads a field of letters that may be empty: an option left out gives its empty default, which
// passes and clears `out`. The limit applies to the folded letters, while the character error
// quotes what was typed. On failure `out` keeps its old value.
bool readLetters(const QCommandLineParser &parser, const QString &name, int maxSize, std::string &out,
                 QString &error)
{
    const QString given = parser.value(name);
    const QString letters = foldLetters(given);
    if (!onlyAtoZ(letters)) {
        error = QStringLiteral("--%1: \"%2\" holds characters outside A-Z").arg(name, given);
        return false;
    }
    if (letters.size() > maxSize) {
        error = maxSize == 1 ? QStringLiteral("--%1 takes one letter").arg(name)
                             : QStringLiteral("--%1 takes at most %2 letters").arg(name).arg(maxSize);
        return false;
    }
    out = letters.toStdString();
    return true;
}

// Both bounds are included: with 0 and 2, as for --jokers, "2" passes and "3" is refused. An
// option left out is read through its default, so one without a default must be tested with isSet
// before the call.
bool readNumber(const QCommandLineParser &parser, const QString &name, int low, int high, int &out, QString &error)
{
    const auto value = wholeNumber(parser.value(name));
    if (!value || *value < low || *value > high) {
        error = QStringLiteral("--%1 must be a whole number from %2 to %3").arg(name).arg(low).arg(high);
        return false;
    }
    out = *value;
    return true;
}

bool readPositionMode(const QCommandLineParser &parser, const QString &name, PositionMode &out, QString &error)
{
    const QString value = parser.value(name);
    if (value == QLatin1String("anywhere"))
        out = PositionMode::Anywhere;
    else if (value == QLatin1String("start"))
        out = PositionMode::FromStart;
    else if (value == QLatin1String("end"))
        out = PositionMode::FromEnd;
    else {
        error = QStringLiteral("--%1: unknown mode \"%2\" (anywhere, start or end)").arg(name, value);
        return false;
    }
    return true;
}

// A letter or the sequence on the board, with its position rule.
bool readBoardField(const QCommandLineParser &parser, const QString &name, int maxSize, std::string &letters,
                    PositionMode &mode, int &position, QString &error)
{
    // The && stops at the first failure, so `error` describes the first bad option. Mode and
    // position are checked even when the field has no letters: "--letter1-pos 0" is refused on its
    // own.
    return readLetters(parser, name, maxSize, letters, error) &&
           readPositionMode(parser, name + QStringLiteral("-mode"), mode, error) &&
           readNumber(parser, name + QStringLiteral("-pos"), 1, kMaxWordLength, position, error);
}

bool readLengthMode(const QCommandLineParser &parser, SearchQuery &q, QString &error)
{
    const QString mode = parser.value(QStringLiteral("mode"));
    if (mode == QLatin1String("longest"))
        q.lengthMode = LengthMode::Longest;
    else if (mode == QLatin1String("all"))
        q.lengthMode = LengthMode::All;
    else if (mode == QLatin1String("exact"))
        q.lengthMode = LengthMode::Exact;
    else if (mode == QLatin1String("support"))
        q.lengthMode = LengthMode::Support;
    else {
        error = QStringLiteral("--mode: unknown mode \"%1\" (longest, all, exact or support)").arg(mode);
        return false;
    }
    // An absent --length has no value to convert, and readNumber would report it as a bad number.
    // Hence this early way out, which is a failure only in exact mode. In the other modes a length
    // that is given is still checked and stored.
    if (!parser.isSet(QStringLiteral("length"))) {
        if (q.lengthMode == LengthMode::Exact) {
            error = QStringLiteral("--mode exact needs --length");
            return false;
        }
        return true;
    }
    return readNumber(parser, QStringLiteral("length"), kMinWordLength, kMaxWordLength, q.length, error);
}

// --pattern: folded as the letters are; with a rack or without one, but
// never with the other board rules, which it replaces.
bool readPattern(const QCommandLineParser &parser, SearchQuery &q, QString &error)
{
    // isSet counts an option given with an empty value too, so "--letter1=" also conflicts with
    // --pattern.
    for (const char *other : {"letter1", "letter2", "sequence"})
        if (parser.isSet(QLatin1String(other))) {
            error = QStringLiteral("--pattern and --%1 exclude each other").arg(QLatin1String(other));
            return false;
        }
    // The parse serves only as a test: the query keeps the folded text, not the parsed pattern.
    // `problem` is read only when the parse fails, and the message is asked for in English like
    // the other errors here.
    const QString given = foldLetters(parser.value(QStringLiteral("pattern")));
    PatternProblem problem;
    if (!WordPattern::parse(given.toStdString(), &problem)) {
        error = QStringLiteral("--pattern: ") + texts::patternProblemText(kAnglais, problem, given);
        return false;
    }
    q.pattern = given.toStdString();
    return true;
}

bool readSearch(const QCommandLineParser &parser, SearchQuery &q, QString &error)
{
    // A search takes no bare words. With "--rack AB CD" the value of --rack is AB, and CD is
    // reported here instead of being dropped.
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return false;
    }
    // Runs in this order and ends at the first error. The options that exclude each other are
    // compared afterwards, because that depends on the length mode read last.
    if (!readLetters(parser, QStringLiteral("rack"), kMaxWordLength, q.rack, error) ||
        !readNumber(parser, QStringLiteral("jokers"), 0, 2, q.jokers, error) ||
        !readBoardField(parser, QStringLiteral("letter1"), 1, q.letter1, q.letter1Mode, q.letter1Position, error) ||
        !readBoardField(parser, QStringLiteral("letter2"), 1, q.letter2, q.letter2Mode, q.letter2Position, error) ||
        !readBoardField(parser, QStringLiteral("sequence"), kMaxWordLength, q.sequence, q.sequenceMode,
                        q.sequencePosition, error) ||
        !readLengthMode(parser, q, error))
        return false;
    // The support search states the board itself: one letter, any.
    if (q.lengthMode == LengthMode::Support)
        for (const char *other : {"pattern", "letter1", "letter2", "sequence"})
            if (parser.isSet(QLatin1String(other))) {
                error = QStringLiteral("--mode support and --%1 exclude each other").arg(QLatin1String(other));
                return false;
            }
    // Must come before the empty-rack test: a pattern may be searched with no rack and no joker,
    // where its squares take any letters.
    if (parser.isSet(QStringLiteral("pattern")))
        return readPattern(parser, q, error);
    // Letters on the board do not count as something to place: "--letter1 Q" alone is refused,
    // while "--jokers 1" alone passes. A support search goes through this test as well.
    if (q.rack.empty() && q.jokers == 0) {
        error = QStringLiteral("the rack is empty and there is no joker: nothing to place");
        return false;
    }
    return true;
}

// The words attached to --check and --define (--check=QI), taken out of the
// arguments, which keep the bare option in their place. "--" ends the
// options, as the parser has it.
struct AttachedWords {
    // The program name stays first, as QCommandLineParser::parse expects.
    QStringList arguments;
    QStringList check, define;
};

// The parser would reject "--check=QI", since --check is registered without a value. Splitting it
// beforehand into a bare "--check" and the word QI lets both spellings work.
AttachedWords takeAttachedWords(const QStringList &arguments)
{
    AttachedWords out;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Once set, this stays set, so a "--check=QI" after "--" passes through unchanged as a
        // plain argument. Index 0 is the program name and is not looked at as an option.
        optionsEnded = optionsEnded || (i > 0 && argument == QLatin1String("--"));
        bool taken = false;
        // Each pair ties a prefix to the list that receives its words, by pointer so that the
        // append reaches `out`. No argument can start with both prefixes, so at most one pair
        // takes it.
        for (const auto &[name, words] : {std::pair{QStringLiteral("--check="), &out.check},
                                          std::pair{QStringLiteral("--define="), &out.define}}) {
            if (i > 0 && !optionsEnded && argument.startsWith(name)) {
                // For "--check=QI", chopping the "=" leaves "--check", and mid(8) gives "QI".
                // Keeping the bare option is what makes isSet("check") true later. "--check=" adds
                // an empty word, which wordToCheck then refuses for its length.
                out.arguments.append(name.chopped(1));
                words->append(argument.mid(name.size()));
                taken = true;
            }
        }
        if (!taken)
            out.arguments.append(argument);
    }
    return out;
}

} // namespace

// Returns the folded word, the form to look up, while the errors quote the text as typed. They
// name no source: readCheck puts the option in front, and readWordsToCheck the line number.
std::optional<QString> wordToCheck(const QString &text, QString &error)
{
    const QString word = foldLetters(text);
    if (!onlyAtoZ(word)) {
        error = QStringLiteral("\"%1\" holds characters outside A-Z").arg(text);
        return std::nullopt;
    }
    // This also catches empty text, which the letter test above lets through.
    if (word.size() < kMinWordLength || word.size() > kMaxWordLength) {
        error = QStringLiteral("\"%1\": a word has 2 to 15 letters").arg(text);
        return std::nullopt;
    }
    return word;
}

// Adds the words to `words` as it goes. When a line is refused, the words of the lines before it
// are already in there, so the caller has to look at the return value before using the batch.
bool readWordsToCheck(QByteArrayView input, WordBatch &words, QString &error)
{
    const char *const data = input.data();
    qsizetype start = 0;
    for (int number = 1; start < input.size(); ++number) {
        // The search is bounded by the bytes left, as the view need not end in NUL. The loop
        // condition guarantees at least one.
        const void *newline = std::memchr(data + start, '\n', static_cast<std::size_t>(input.size() - start));
        const qsizetype end = newline ? static_cast<const char *>(newline) - data : input.size();
        QByteArrayView line = input.sliced(start, end - start);
        start = end + 1;
        // Drops the first half of a CRLF line end before the size is measured, so it does not
        // count towards the cap.
        if (line.endsWith('\r'))
            line.chop(1);
        // The cap is in bytes and comes before the decoding, so an overlong line is never
        // converted or quoted in a message. Spaces around the word count here, though they are
        // trimmed below.
        if (line.size() > kCheckLineCap) {
            error = QStringLiteral("standard input, line %1: longer than %2 bytes (a word has 2 to 15 letters)")
                        .arg(number)
                        .arg(kCheckLineCap);
            return false;
        }
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.isEmpty())
            continue;
        const auto word = wordToCheck(text, error);
        if (!word) {
            // The inner error goes in last: a marker typed within the word would otherwise be
            // filled by a later arg().
            error = QStringLiteral("standard input, line %1: %2").arg(number).arg(error);
            return false;
        }
        words.append(word->toStdString());
    }
    return true;
}

// Gives a request or, with `error` set, nullopt. `helpText` may be null. It is filled before
// parsing, so the caller has the help even when the arguments are bad.
std::optional<FindRequest> parseFindArguments(const QStringList &given, QString &error, QString *helpText)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the words that a rack, blanks and letters on the board can form, or checks words."));
    addGeneralOptions(parser);
    addOutputOptions(parser);
    addSearchOptions(parser);
    addCheckAndDefineOptions(parser);
    if (helpText)
        *helpText = parser.helpText();
    const AttachedWords attached = takeAttachedWords(given);
    // parse() only reports a failure, whereas process() would print a message and end the program
    // itself.
    if (!parser.parse(attached.arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    FindRequest request;
    request.help = parser.isSet(QStringLiteral("help"));
    request.version = parser.isSet(QStringLiteral("version"));
    // Returned before the values are read, so "--help --set XYZ" still shows the help. An option
    // unknown to the parser has already failed above.
    if (request.help || request.version)
        return request;
    if (!readSet(parser, request, error))
        return std::nullopt;
    if (parser.isSet(QStringLiteral("define"))) {
        if (parser.isSet(QStringLiteral("check"))) {
            error = QStringLiteral("--check and --define exclude each other");
            return std::nullopt;
        }
        // The attached words come first here too. There must be exactly one word in all:
        // "--define=QI ZA" fails and names ZA.
        const QStringList words = attached.define + parser.positionalArguments();
        if (words.isEmpty()) {
            error = QStringLiteral("--define needs a word");
            return std::nullopt;
        }
        if (words.size() > 1) {
            error = QStringLiteral("unexpected argument \"%1\"").arg(words.at(1));
            return std::nullopt;
        }
        // Kept as typed, neither folded nor held to the length rule of wordToCheck.
        request.defineWord = words.front();
        return readDefine(parser, request, error) ? std::optional(request) : std::nullopt;
    }
    // The define branch has returned by now, so an --address seen here has no --define with it.
    if (parser.isSet(QStringLiteral("address"))) {
        error = QStringLiteral("--address goes with --define");
        return std::nullopt;
    }
    if (!readOutput(parser, request, error))
        return std::nullopt;
    // The check path leaves the search options unread: request.query keeps its defaults, and a bad
    // --jokers value raises no error. The output options were read above for both paths.
    if (parser.isSet(QStringLiteral("check")))
        return readCheck(parser, attached.check, request, error) ? std::optional(request) : std::nullopt;
    return readSearch(parser, request.query, error) ? std::optional(request) : std::nullopt;
}

} // namespace lettrino::cli
