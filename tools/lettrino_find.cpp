// lettrino-find: the word finder for scripts and benchmarks.
#include "find_options.h"
#include "search_run.h"
#include "word_check.h"
#include "word_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

using namespace lettrino;

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << "lettrino-find: " << message << '\n';
    return 2;
}

const char *reasonName(RunEndReason reason)
{
    return reason == RunEndReason::Done ? "Done" : "BoundReached";
}

// Collects the run's reports; nothing is printed until the run has ended, so
// a list that fails half-way leaves stdout empty.
class CollectingHost : public SearchHost {
public:
    CollectingHost(DictionaryCode code, UiLanguage language)
        : m_code(std::move(code)), m_language(std::move(language))
    {
    }
    DictionaryCode dictionaryCode() const override { return m_code; }
    const UiLanguage &uiLanguage() const override { return m_language; }
    void pumpEvents() override {}
    void wordAccepted(const WordAcceptedReport &r) override
    {
        words.push_back({std::string(r.word), r.score, r.length});
    }
    void runEnded(const RunEndedReport &r) override { end = r; }

    struct Word {
        std::string word;
        int score, length;
    };
    std::vector<Word> words;
    RunEndedReport end;

private:
    DictionaryCode m_code;
    UiLanguage m_language;
};

QString absoluteListName(const WordListError &e)
{
    return QDir::current().absoluteFilePath(QString::fromStdString(e.path().string()));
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
    if (!request->dir.isEmpty() && !QDir::setCurrent(request->dir))
        return fail(QStringLiteral("directory not found: %1").arg(request->dir));

    QTextStream out(stdout);
    const std::string set = request->set.toStdString();
    if (request->checkWord) {
        const std::string word = request->checkWord->toStdString();
        bool accepted = false;
        try {
            accepted = checkWord(set, word);
        } catch (const WordListError &e) {
            return fail(QStringLiteral("cannot read word list %1: %2")
                            .arg(absoluteListName(e), QString::fromStdString(e.reason())));
        }
        if (request->json) {
            QJsonObject o{{QStringLiteral("set"), request->set}, {QStringLiteral("word"), *request->checkWord}, {QStringLiteral("accepted"), accepted}};
            out << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
        } else {
            out << *request->checkWord << (accepted ? " accepted" : " refused") << '\n';
        }
        return accepted ? 0 : 1;
    }

    CollectingHost host(set, request->language.toStdString());
    SearchRun run(request->query, host);
    try {
        run.execute();
    } catch (const WordListError &e) {
        return fail(QStringLiteral("cannot read word list %1: %2")
                        .arg(absoluteListName(e), QString::fromStdString(e.reason())));
    }
    if (request->json) {
        QJsonArray words;
        for (const auto &w : host.words)
            words.append(QJsonObject{{QStringLiteral("word"), QString::fromStdString(w.word)},
                                     {QStringLiteral("score"), w.score},
                                     {QStringLiteral("length"), w.length}});
        QJsonObject o{{QStringLiteral("set"), request->set},
                      {QStringLiteral("language"), request->language},
                      {QStringLiteral("reason"), QString::fromLatin1(reasonName(host.end.reason))},
                      {QStringLiteral("total"), host.end.totalCount},
                      {QStringLiteral("bestWord"), QString::fromStdString(host.end.bestWord)},
                      {QStringLiteral("bestScore"), host.end.bestScore},
                      {QStringLiteral("words"), words}};
        out << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
    } else {
        for (const auto &w : host.words)
            out << w.length << '\t' << QString::fromStdString(w.word) << '\t' << w.score << '\n';
        out << "total " << host.end.totalCount << "\tbest " << QString::fromStdString(host.end.bestWord)
            << ' ' << host.end.bestScore << "\tend " << reasonName(host.end.reason) << '\n';
    }
    return 0;
}
