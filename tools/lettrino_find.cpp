// lettrino-find: the word finder for scripts and benchmarks.
#include "absent_words.h"
#include "base_forms.h"
#include "dict_client.h"
#include "find_options.h"
#include "find_summary.h"
#include "lemma_table.h"
#include "list_stamp.h"
#include "online_dictionary.h"
#include "printable_text.h"
#include "program_folders.h"
#include "result_export.h"
#include "search_run.h"
#include "ui_texts.h"
#include "whole_file.h"
#include "word_check.h"
#include "word_list.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <optional>
#include <utility>

#include <signal.h>

using namespace lettrino;

namespace {

// Messages quote outside text (an argument, an address file, a path, a
// line of standard input): whatever it holds, no control character reaches
// the terminal.
int fail(const QString &message)
{
    QTextStream(stderr) << "lettrino-find: " << cli::printableLine(message) << '\n';
    return 2;
}

const char *reasonName(RunEndReason reason)
{
    return reason == RunEndReason::Done ? "Done" : "BoundReached";
}

// The signal that interrupted the search (SIGINT, SIGTERM), or 0.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void stopOnSignal(int signal)
{
    g_stopSignal = signal;
}

// While it lives, SIGINT and SIGTERM stop the search rather than the
// program, which then says so.
class StopOnSignals {
public:
    StopOnSignals()
    {
        struct sigaction action {};
        action.sa_handler = stopOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_oldInt);
        sigaction(SIGTERM, &action, &m_oldTerm);
    }
    ~StopOnSignals()
    {
        sigaction(SIGINT, &m_oldInt, nullptr);
        sigaction(SIGTERM, &m_oldTerm, nullptr);
    }
    StopOnSignals(const StopOnSignals &) = delete;
    StopOnSignals &operator=(const StopOnSignals &) = delete;

private:
    struct sigaction m_oldInt {}, m_oldTerm {};
};

// Collects the run's reports; nothing is printed until the run has ended, so
// a list that fails half-way, or a stopped run, leaves stdout empty.
class CollectingHost : public SearchHost {
public:
    CollectingHost(DictionaryCode code, UiLanguage language)
        : m_code(std::move(code)), m_language(std::move(language))
    {
    }
    DictionaryCode dictionaryCode() const override { return m_code; }
    const UiLanguage &uiLanguage() const override { return m_language; }
    void pumpEvents() override
    {
        if (g_stopSignal != 0 && run)
            run->requestStop();
    }
    void wordAccepted(const WordAcceptedReport &r) override
    {
        words.push_back({std::string(r.word), r.score, r.scoreBlanksZero, r.length, r.blanks, r.hooks, r.support});
    }
    void runEnded(const RunEndedReport &r) override { end = r; }

    struct Word {
        std::string word;
        int score, scoreBlanksZero, length;
        std::uint64_t blanks;
        Hooks hooks;
        char support;
        bool absent = false; // from the list marked against, once the run has ended
    };
    std::vector<Word> words;
    RunEndedReport end;
    SearchRun *run = nullptr; // stopped on a signal

private:
    DictionaryCode m_code;
    UiLanguage m_language;
};

// The words of each length, in the run's order of lengths, each group in
// `order`: the same groups the window shows on its tabs.
std::vector<ExportGroup> groupsInOrder(const std::vector<CollectingHost::Word> &words, ResultOrder order,
                                       bool blanksZero)
{
    const auto scoreOf = [blanksZero](const CollectingHost::Word &w) { return blanksZero ? w.scoreBlanksZero : w.score; };
    std::vector<ExportGroup> groups;
    std::vector<std::uint32_t> rows;
    for (std::size_t first = 0; first < words.size();) {
        std::size_t end = first;
        while (end < words.size() && words[end].length == words[first].length)
            ++end;
        rows.clear();
        for (std::size_t i = first; i < end; ++i)
            rows.push_back(static_cast<std::uint32_t>(i - first));
        sortRows(order, rows, [&](std::uint32_t r) {
            const auto &w = words[first + r];
            return RowKey{w.word, scoreOf(w), r};
        });
        ExportGroup group{words[first].length, {}};
        for (std::uint32_t r : rows) {
            const CollectingHost::Word &w = words[first + r];
            group.rows.push_back({w.word, scoreOf(w), w.hooks, w.blanks, w.support, w.absent});
        }
        groups.push_back(std::move(group));
        first = end;
    }
    return groups;
}

// The lists are read from an absolute folder: their paths name them whole.
QString absoluteListName(const WordListError &e)
{
    return QString::fromStdString(e.path().string());
}

// The installation the finder reads: its data folder (absolute, with its
// trailing '/'), the word lists in use, and the user's own folder of address
// files (empty: none).
struct Installation {
    QString data;
    WordListSource lists;
    QString userFolder;
};

const char *outcomeName(DictOutcome outcome)
{
    switch (outcome) {
    case DictOutcome::Found:
        return "found";
    case DictOutcome::NotFound:
        return "none";
    case DictOutcome::NoDatabase:
        return "no-database";
    case DictOutcome::Refused:
        return "refused";
    case DictOutcome::Unreachable:
        break;
    }
    return "unreachable";
}

// The address the window would use for the language ("fr" or "en"): the
// first line of its address file, read as the window reads it; the one in
// the user's folder when there is one (a shared installation's user has
// their own), else the installation's.
QString addressInUse(const QString &language, const Installation &installation, QString &error)
{
    const std::string_view code = language == QLatin1String("fr") ? kFrancais : kAnglais;
    const QString &userFolder = installation.userFolder;
    const bool own = !userFolder.isEmpty() && QFileInfo::exists(addressFilePath(userFolder, code));
    const AddressFileRead file = readAddressFile(code, own ? userFolder : installation.data);
    if (!file.read)
        error = QStringLiteral("cannot read %1: %2").arg(file.path, file.reason);
    return file.line;
}

// Exit codes: 0 found, 1 no definition, 2 unreachable, refused, no such
// database or bad set-up.
int define(const cli::FindRequest &request, const Installation &installation)
{
    QString error;
    const QString address = request.address.isEmpty() ? addressInUse(request.defineLanguage, installation, error)
                                                       : request.address;
    if (address.isEmpty())
        return fail(error.isEmpty() ? QStringLiteral("the address file is empty") : error);
    const auto dict = parseDictAddress(address);
    if (!dict)
        return fail(looksLikeDictAddress(address)
                        ? QStringLiteral("malformed DICT address \"%1\"").arg(address)
                        : QStringLiteral("the address in use is not a DICT address: %1").arg(address));

    // As the window does: a word without a definition is asked again under
    // each of its base forms in turn.
    const bool french = request.defineLanguage == QLatin1String("fr");
    const QStringList forms = QStringList{*request.defineWord} +
        lookupForms(french ? kFrancais : kAnglais, *request.defineWord,
                    french ? lemmasOfSet(installation.lists, kOds, *request.defineWord) : QStringList());
    qsizetype asked = 0;
    DictClient client;
    DictResult result;
    // One time limit for the whole lookup, every form included.
    const QDeadlineTimer deadline(DictClient::kDefaultAnswerTimeoutMs);
    const auto ask = [&](const QString &form) {
        const int left = static_cast<int>(qMax<qint64>(1, deadline.remainingTime()));
        client.setTimeouts(qMin(DictClient::kDefaultConnectTimeoutMs, left), left);
        client.define(*dict, form);
    };
    QObject::connect(&client, &DictClient::finished, [&](const DictResult &r) {
        result = r;
        if (r.outcome == DictOutcome::NotFound && !dictLookupFailed(r) && asked + 1 < forms.size() &&
            !deadline.hasExpired()) {
            ask(forms.at(++asked));
            return;
        }
        QCoreApplication::exit(0);
    });
    ask(forms.front());
    QCoreApplication::exec();
    const bool otherForm = result.outcome == DictOutcome::Found && asked > 0;

    QTextStream out(stdout);
    if (request.json) {
        QJsonArray definitions;
        for (const DictDefinition &d : std::as_const(result.definitions))
            definitions.append(QJsonObject{{QStringLiteral("word"), cli::printable(d.word)},
                                           {QStringLiteral("database"), cli::printable(d.database)},
                                           {QStringLiteral("description"), cli::printable(d.description)},
                                           {QStringLiteral("text"), cli::printable(d.text)}});
        QJsonObject o{{QStringLiteral("word"), *request.defineWord},
                      {QStringLiteral("form"), otherForm ? forms.at(asked) : *request.defineWord},
                      {QStringLiteral("language"), request.defineLanguage},
                      {QStringLiteral("address"), address},
                      {QStringLiteral("status"), QString::fromLatin1(outcomeName(result.outcome))},
                      {QStringLiteral("definitions"), definitions}};
        if (!result.error.isEmpty())
            o.insert(QStringLiteral("error"), cli::printable(result.error));
        out << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
    } else if (result.outcome == DictOutcome::Found) {
        if (otherForm)
            out << cli::printableLine(foundFormLine(*request.defineWord, forms.at(asked))) << '\n';
        out << cli::printable(definitionText(result.definitions)) << '\n';
    }
    switch (result.outcome) {
    case DictOutcome::Found:
        return 0;
    case DictOutcome::NotFound:
        if (!request.json)
            fail(QStringLiteral("no definition of \"%1\"").arg(*request.defineWord));
        return 1;
    case DictOutcome::NoDatabase:
    case DictOutcome::Refused:
    case DictOutcome::Unreachable:
        break;
    }
    if (!request.json)
        fail(address + QStringLiteral(": ") + result.error);
    return 2;
}

// The words of --check, those of standard input in place of "-".
std::optional<WordBatch> wordsToCheck(const QStringList &given, QString &error)
{
    WordBatch words;
    bool stdinRead = false;
    for (const QString &word : given) {
        if (word != QLatin1String("-")) {
            words.append(word.toStdString());
            continue;
        }
        if (std::exchange(stdinRead, true))
            continue; // standard input ends with its first reading
        // Whole, within the cap of a word source: a stream without end
        // (/dev/zero) is refused once it has given that much.
        const FileRead input = readStandardInput(kWordSourceCap);
        if (!input.ok()) {
            error = QStringLiteral("standard input: %1").arg(input.reason);
            return std::nullopt;
        }
        if (!cli::readWordsToCheck(input.bytes, words, error))
            return std::nullopt;
    }
    return words;
}

// The set a search reads (the player's, else the shipped one) as its stamp
// names it; its word count from the stamp, counted only for a stamp without.
QJsonObject listObject(const QString &set, const WordListSource &lists)
{
    const std::filesystem::path first = lists.path(set.toStdString(), kMinWordLength);
    const QString folder = QFile::decodeName(first.parent_path().string().c_str()) + QLatin1Char('/');
    const std::optional<ListStamp> stamp = readListStamp(folder);
    QJsonObject o{{QStringLiteral("set"), set},
                  {QStringLiteral("source"), stamp ? QJsonValue(stamp->source) : QJsonValue()}};
    if (stamp && !stamp->fileName.isEmpty())
        o.insert(QStringLiteral("file"), stamp->fileName);
    if (stamp && !stamp->date.isEmpty())
        o.insert(QStringLiteral("date"), stamp->date);
    const std::optional<std::size_t> words = setWordCount(folder, stamp);
    o.insert(QStringLiteral("words"), words ? QJsonValue(static_cast<qint64>(*words)) : QJsonValue());
    return o;
}

// One verdict line (or JSON object) per word; exit 1 when any is refused.
int check(const cli::FindRequest &request, const WordListSource &lists)
{
    QString error;
    const auto words = wordsToCheck(*request.checkWords, error);
    if (!words)
        return fail(error);
    // Every verdict is known before the first is printed, so that a list
    // that cannot be read leaves standard output empty.
    std::vector<bool> verdicts;
    try {
        verdicts = checkWords(lists, request.set.toStdString(), *words);
    } catch (const WordListError &e) {
        return fail(QStringLiteral("cannot read word list %1: %2")
                        .arg(absoluteListName(e), QString::fromStdString(e.reason())));
    }
    QTextStream out(stdout);
    bool anyRefused = false;
    for (std::size_t i = 0; i < words->size(); ++i) {
        const bool accepted = verdicts[i];
        anyRefused = anyRefused || !accepted;
        const std::string_view word = words->at(i);
        const QString text = QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
        if (request.json) {
            const QJsonObject o{{QStringLiteral("set"), request.set},
                                {QStringLiteral("word"), text},
                                {QStringLiteral("accepted"), accepted}};
            out << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
        } else {
            out << text << (accepted ? " accepted" : " refused") << '\n';
        }
    }
    return anyRefused ? 1 : 0;
}

// Marks the words the lists of set `code` lack, after the run: the lists
// of the words' lengths read once each.
void markAbsent(std::vector<CollectingHost::Word> &words, const WordListSource &lists, const std::string &code)
{
    std::vector<std::string_view> views;
    views.reserve(words.size());
    for (const CollectingHost::Word &w : words)
        views.push_back(w.word);
    const std::vector<std::uint8_t> absent = absentWords(views, MarkList{code, false, lists});
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i].absent = absent[i] != 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString error, help;
    const auto request = cli::parseFindArguments(app.arguments(), error, &help);
    if (!request)
        return fail(error);
    if (request->help) {
        QTextStream(stdout) << help;
        return 0;
    }
    if (request->version) {
        QTextStream(stdout) << "lettrino-find (Lettrino) " << LETTRINO_VERSION << '\n';
        return 0;
    }
    // The installation given, else the one the window would use, whatever
    // folder the finder was started from. Its folder is named as the system
    // names it, links resolved, in every message.
    const auto canonicalFolder = [](const QString &folder) {
        const QString path = QFileInfo(folder).canonicalFilePath();
        return path.isEmpty() || !QFileInfo(path).isDir() ? QString() : path + QLatin1Char('/');
    };
    Installation installation;
    if (!request->dir.isEmpty()) {
        installation.data = canonicalFolder(request->dir);
        if (installation.data.isEmpty())
            return fail(QStringLiteral("directory not found: %1").arg(request->dir));
        installation.lists = WordListSource(QFile::encodeName(installation.data).toStdString());
    } else {
        ProgramFolders folders = programFolders(QCoreApplication::applicationDirPath());
        installation.data = canonicalFolder(folders.data);
        if (installation.data.isEmpty())
            return fail(QStringLiteral("directory not found: %1").arg(folders.data));
        folders.data = installation.data;
        const OwnWordLists own = useOwnWordLists(folders);
        for (const OwnSet &set : own.ignored)
            if (QString::fromStdString(set.code) == request->set)
                QTextStream(stderr) << "lettrino-find: your " << request->set << " lists (" << cli::printableLine(set.folder)
                                    << ") are left aside: " << texts::ownSetProblem(kAnglais, set)
                                    << "; the installation's answer\n";
        installation.lists = wordListSource(folders, own.used);
        installation.userFolder = folders.writable;
    }

    if (request->defineWord)
        return define(*request, installation);
    if (request->checkWords)
        return check(*request, installation.lists);

    QTextStream out(stdout);
    const std::string set = request->set.toStdString();
    const std::string language = request->language.toStdString();
    const auto summarise = [&language](const cli::SearchSummary &summary) {
        QTextStream(stderr) << cli::printableLine(cli::searchSummaryLine(language, summary)) << '\n';
    };
    CollectingHost host(set, language);
    SearchRun run(installation.lists, request->query, host, RunOptions{request->hooks});
    host.run = &run;
    try {
        const StopOnSignals stopOnSignals;
        run.execute();
        if (!request->markAbsentFrom.isEmpty() && g_stopSignal == 0)
            markAbsent(host.words, installation.lists, request->markAbsentFrom.toStdString());
    } catch (const WordListError &e) {
        fail(QStringLiteral("cannot read word list %1: %2")
                 .arg(absoluteListName(e), QString::fromStdString(e.reason())));
        summarise({cli::SearchOutcome::Failed, 0, {}, 0});
        return 2;
    }
    if (g_stopSignal != 0) {
        summarise({cli::SearchOutcome::Stopped, 0, {}, 0});
        return 128 + g_stopSignal; // as the shell reports a program ended by the signal
    }
    const std::vector<ExportGroup> groups = groupsInOrder(host.words, request->order, request->blanksZero);
    const QString bestWord = QString::fromStdString(request->blanksZero ? host.end.bestWordBlanksZero
                                                                        : host.end.bestWord);
    const int bestScore = request->blanksZero ? host.end.bestScoreBlanksZero : host.end.bestScore;
    const auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
    // The fields beyond the score, in the same order in the three outputs:
    // the hooks, the support letter, then the marks.
    const bool marks = !request->markAbsentFrom.isEmpty();
    const ExportFields fields{.hooks = request->hooks,
                              .support = request->query.lengthMode == LengthMode::Support,
                              .marks = marks};
    if (request->csv) {
        // The very bytes the window saves, untouched by any text codec.
        const std::string csv = resultsCsv(groups, fields);
        return std::fwrite(csv.data(), 1, csv.size(), stdout) == csv.size() ? 0 : 2;
    }
    if (request->json) {
        QJsonArray words;
        for (const ExportGroup &g : groups)
            for (const ExportRow &w : g.rows) {
                QJsonArray blanks;
                for (int i = 0; i < 64; ++i)
                    if (w.blanks & (std::uint64_t{1} << i))
                        blanks.append(i + 1);
                QJsonObject o{{QStringLiteral("word"), text(w.word)},
                              {QStringLiteral("score"), w.score},
                              {QStringLiteral("length"), g.length},
                              {QStringLiteral("blanks"), blanks}};
                // JSON says a mark as true or false.
                ExportFields textFields = fields;
                textFields.marks = false;
                forEachExtraField(textFields, w, [&](std::string_view name, const std::string &value) {
                    o.insert(text(name), text(value));
                });
                if (marks)
                    o.insert(QStringLiteral("absent"), w.absent);
                words.append(o);
            }
        QJsonObject o{{QStringLiteral("set"), request->set},
                      {QStringLiteral("language"), request->language},
                      {QStringLiteral("reason"), QString::fromLatin1(reasonName(host.end.reason))},
                      {QStringLiteral("total"), host.end.totalCount},
                      {QStringLiteral("bestWord"), bestWord},
                      {QStringLiteral("bestScore"), bestScore},
                      {QStringLiteral("list"), listObject(request->set, installation.lists)},
                      {QStringLiteral("words"), words}};
        out << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
    } else {
        for (const ExportGroup &g : groups)
            for (const ExportRow &w : g.rows) {
                out << g.length << '\t' << text(w.word) << '\t' << w.score;
                forEachExtraField(fields, w,
                                  [&](std::string_view, const std::string &value) { out << '\t' << text(value); });
                out << '\n';
            }
        // Standard output carries the words alone, for wc, cut and sort.
        out.flush();
        summarise({cli::SearchOutcome::Ended, host.end.totalCount, bestWord, bestScore});
    }
    return 0;
}
