// Feeds arbitrary command lines to the finder's option parser, and checks
// what it accepts: values in range, and the same request again once written
// back as a command line.
#include "find_options.h"
#include "word_import.h"

#include "dictionary.h"
#include "letter_fold.h"
#include "word_check.h"
#include "word_pattern.h"
#include "fuzz_check.h"

#include <cstdint>

using namespace lettrino;
using namespace lettrino::cli;

namespace {

QString text(const std::string &value) { return QString::fromStdString(value); }

bool onlyAtoZ(const std::string &letters, std::size_t maxSize)
{
    if (letters.size() > maxSize)
        return false;
    for (const char c : letters)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

QString modeName(PositionMode mode)
{
    switch (mode) {
    case PositionMode::Anywhere:
        return QStringLiteral("anywhere");
    case PositionMode::FromStart:
        return QStringLiteral("start");
    case PositionMode::FromEnd:
        return QStringLiteral("end");
    }
    return QString();
}

QString lengthModeName(LengthMode mode)
{
    switch (mode) {
    case LengthMode::Longest:
        return QStringLiteral("longest");
    case LengthMode::All:
        return QStringLiteral("all");
    case LengthMode::Exact:
        return QStringLiteral("exact");
    case LengthMode::Support:
        return QStringLiteral("support");
    }
    return QString();
}

// A search or a check, as a command line that says everything.
QStringList written(const FindRequest &r)
{
    QStringList args{QStringLiteral("lettrino-find"), QStringLiteral("--set"), r.set, QStringLiteral("--lang"),
                     r.language, QStringLiteral("--sort"),
                     r.order == ResultOrder::ScoreDescending ? QStringLiteral("score") : QStringLiteral("alpha")};
    if (!r.dir.isEmpty())
        args << QStringLiteral("--dir") << r.dir;
    if (r.json)
        args << QStringLiteral("--json");
    if (r.csv)
        args << QStringLiteral("--csv");
    if (r.blanksZero)
        args << QStringLiteral("--blanks-zero");
    if (r.hooks)
        args << QStringLiteral("--hooks");
    if (r.checkWords) {
        for (const QString &word : *r.checkWords)
            args << QStringLiteral("--check") << word;
        return args;
    }
    const SearchQuery &q = r.query;
    args << QStringLiteral("--rack") << text(q.rack) << QStringLiteral("--jokers") << QString::number(q.jokers);
    // A support search takes no letter of the fields, which go unwritten
    // with it; their modes and positions stand all the same.
    const bool support = q.lengthMode == LengthMode::Support;
    const auto field = [&](const char *name, const std::string &letters, PositionMode mode, int position) {
        const QString option = QStringLiteral("--") + QLatin1String(name);
        if (!support)
            args << option << text(letters);
        args << option + QStringLiteral("-mode") << modeName(mode) << option + QStringLiteral("-pos")
             << QString::number(position);
    };
    // A pattern stands for the three fields, which go unwritten with it.
    if (!q.pattern.empty()) {
        args << QStringLiteral("--pattern") << text(q.pattern);
    } else {
        field("letter1", q.letter1, q.letter1Mode, q.letter1Position);
        field("letter2", q.letter2, q.letter2Mode, q.letter2Position);
        field("sequence", q.sequence, q.sequenceMode, q.sequencePosition);
    }
    args << QStringLiteral("--mode") << lengthModeName(q.lengthMode) << QStringLiteral("--length")
         << QString::number(q.length);
    return args;
}

bool sameQuery(const SearchQuery &a, const SearchQuery &b)
{
    return a.rack == b.rack && a.jokers == b.jokers && a.letter1 == b.letter1 && a.letter1Mode == b.letter1Mode &&
           a.letter1Position == b.letter1Position && a.letter2 == b.letter2 && a.letter2Mode == b.letter2Mode &&
           a.letter2Position == b.letter2Position && a.sequence == b.sequence && a.sequenceMode == b.sequenceMode &&
           a.sequencePosition == b.sequencePosition && a.length == b.length && a.lengthMode == b.lengthMode &&
           a.pattern == b.pattern;
}

bool sameRequest(const FindRequest &a, const FindRequest &b)
{
    return a.dir == b.dir && a.set == b.set && a.language == b.language && a.json == b.json && a.csv == b.csv &&
           a.order == b.order && a.blanksZero == b.blanksZero && a.hooks == b.hooks && a.help == b.help &&
           a.version == b.version && a.checkWords == b.checkWords && a.defineWord == b.defineWord &&
           a.defineLanguage == b.defineLanguage && a.address == b.address &&
           (a.checkWords || sameQuery(a.query, b.query));
}

void checkRequest(const FindRequest &r)
{
    if (r.help || r.version)
        return;
    check(isDictionaryCode(r.set.toStdString()));
    if (r.defineWord) {
        check(r.defineLanguage == QLatin1String("fr") || r.defineLanguage == QLatin1String("en"));
        check(!r.checkWords);
        return;
    }
    check(isUiLanguage(r.language.toStdString()));
    check(!(r.json && r.csv));
    check(r.address.isEmpty());
    if (r.checkWords) {
        for (const QString &word : *r.checkWords)
            check(word == QLatin1String("-") ||
                  (word.size() >= kMinWordLength && onlyAtoZ(word.toStdString(), kMaxWordLength)));
    } else {
        const SearchQuery &q = r.query;
        check(onlyAtoZ(q.rack, kMaxWordLength) && onlyAtoZ(q.letter1, 1) && onlyAtoZ(q.letter2, 1) &&
              onlyAtoZ(q.sequence, kMaxWordLength));
        // A pattern needs no rack: its squares then take any letters.
        check(q.jokers >= 0 && q.jokers <= 2 && (!q.rack.empty() || q.jokers > 0 || !q.pattern.empty()));
        check(q.pattern.empty() || (WordPattern::parse(q.pattern) && q.letter1.empty() && q.letter2.empty() &&
                                    q.sequence.empty()));
        check(q.lengthMode != LengthMode::Support ||
              (q.pattern.empty() && q.letter1.empty() && q.letter2.empty() && q.sequence.empty()));
        for (const int position : {q.letter1Position, q.letter2Position, q.sequencePosition})
            check(position >= 1 && position <= kMaxWordLength);
        check(q.length >= kMinWordLength && q.length <= kMaxWordLength);
    }
    // Written back as a command line, it is the same request.
    QString error;
    const auto again = parseFindArguments(written(r), error);
    check(again && sameRequest(*again, r));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The arguments, parted by NUL bytes (which no argument can hold).
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList arguments{QStringLiteral("lettrino-find")};
    if (!input.isEmpty())
        for (const QByteArray &argument : input.split('\0'))
            arguments << QString::fromUtf8(argument);

    QString error;
    const auto request = parseFindArguments(arguments, error);
    if (request)
        checkRequest(*request);
    else
        check(!error.isEmpty());

    // The same bytes as standard input for --check -: refused with a reason,
    // or words of 2 to 15 letters A-Z, no more than there are lines.
    WordBatch batch;
    QString why;
    if (readWordsToCheck(input, batch, why)) {
        check(batch.size() <= static_cast<std::size_t>(input.count('\n') + 1));
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const std::string word(batch.at(i));
            check(word.size() >= kMinWordLength && onlyAtoZ(word, kMaxWordLength));
        }
    } else {
        check(!why.isEmpty());
    }

    // A word to check is folded as the import folds an entry, but for the
    // blanks around it, which the import trims (even those the fold bares,
    // behind a mark it drops) and the finder refuses.
    for (const QString &argument : arguments) {
        const QString folded = foldLetters(argument);
        if (argument != argument.trimmed() || folded != folded.trimmed())
            continue;
        QString why;
        const auto word = wordToCheck(argument, why);
        const std::string form = import::scrabbleForm(argument);
        check(word ? word->toStdString() == form : form.empty() && !why.isEmpty());
        if (word)
            check(wordToCheck(*word, why) == word);
    }
    return 0;
}
