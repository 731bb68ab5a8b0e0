#pragma once

// The definition lookup as the main window runs it: the request, then the
// two phases driven by the page fetcher's completions. The window supplies what
// only it has (its event loop, status bar, pages, text box and the
// layout-switch flag) through LookupHost; the decisions live here.

#include "dict_client.h"
#include "page_extraction.h"
#include "ui_texts.h"
#include "page_fetcher.h"

#include <QDeadlineTimer>
#include <QString>
#include <QTimer>

#include <string_view>

namespace lettrino {

class LookupHost {
public:
    virtual ~LookupHost() = default;
    virtual std::string_view lookupLanguage() const = 0;
    // Lets pending window events run; a new lookup may start inside.
    virtual void processPendingEvents() = 0;
    virtual void showLookupStatus(const QString &text) = 0;
    // Brings the definition page of the results area (and, in the compact
    // layout, the results page) to the front.
    virtual void showDefinitionPage() = 0;
    virtual void setDefinitionText(const QString &text) = 0;
    // The layout-switch flag: returns whether it was set, and clears it.
    virtual bool takeLayoutSwitched() = 0;
    // Saves the page fetcher's current document into `path`, telling the player
    // when the save fails.
    virtual PageFetcher::SaveResult saveSnapshot(const QString &path) = 0;
    // The words `word` is a form of, by the word lists' table: asked before
    // the suffix rules. None by default.
    virtual QStringList lemmasOf(const QString &word) const
    {
        Q_UNUSED(word);
        return {};
    }
};

// What one document-complete event does, by the lookup flags.
enum class PageEventAction { Nothing, ClearLayoutSwitched, ExtractOnlinePage, ShowDefinitionPage };
PageEventAction decidePageEvent(bool languageKnown, bool layoutSwitched, bool noLookupYet,
                                bool awaitingOnlinePage, bool localPageRequested);

class LookupSession {
public:
    // Files go under `appDirectory` + "Definitions/".
    LookupSession(LookupHost &host, PageFetcher &view, const QString &appDirectory);

    // The flags of the lookup; the window sets NoLookupYet at the end of
    // start-up.
    bool NoLookupYet = true;
    bool AwaitingOnlinePage = false;
    bool LocalPageRequested = false;

    // Looks `word` up with the dictionary at `dictionaryAddress`: an online
    // dictionary's web address, or a DICT server's address, which the
    // session's DICT client asks instead of the page fetcher. Either way the
    // answer becomes the definition page that the page fetcher then renders.
    // When the dictionary has no definition of the word, its base forms are
    // asked in turn (see baseForms), within the same time limit; the page
    // of a form found that way opens with "RETAINS → RETAIN". The page tells
    // that the address is not correct only when the dictionary could not be
    // reached or refused the request, and the address is not one the
    // program ships.
    void start(const QString &word, const QString &dictionaryAddress);
    // Handler of every document-complete event of the page fetcher.
    void pageCompleted();

    // The whole lookup, download and reading included, ends within this
    // time: what is not done by then ends in the no-definition text.
    static constexpr int kDefaultTimeLimitMs = 15000;
    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }
    // Reading a page lets the window's events run at most this often; 0
    // lets them run after every line.
    static constexpr int kDefaultEventIntervalMs = 15;
    void setEventInterval(int milliseconds) { m_eventIntervalMs = milliseconds; }

    QString snapshotPath() const;
    QString definitionPagePath() const;
    // The word of the newest lookup.
    const QString &word() const { return m_word; }
    DictClient &dictClient() { return m_dict; }

private:
    void extractOnlinePage(std::string_view language);
    void dictAnswered(const DictResult &result);
    // The form now asked: the word, then its base forms in turn.
    QString currentForm() const;
    // Asks the dictionary for the current form.
    void ask(std::string_view language);
    // Moves on to the next base form while there is one and time is left.
    bool askNextForm(std::string_view language);
    // The definition line of a definition found under the current form.
    QByteArray withFoundForm(PageLanguage pageLanguage, const QByteArray &line) const;
    // Writes the definition page around `line` and sends the page fetcher there;
    // `end` is what the status line says once the page is shown.
    void writeDefinitionPage(std::string_view language, PageLanguage pageLanguage, const QByteArray &line,
                             texts::LookupEnd end, bool dictionaryFailed = false);
    void showDefinition(std::string_view language);
    void timeUp();

    LookupHost &m_host;
    PageFetcher &m_view;
    QString m_directory;
    QString m_word;
    QString m_address;
    // The base forms of the word, and how many of them were asked so far.
    QStringList m_forms;
    qsizetype m_formsAsked = 0;
    std::optional<DictAddress> m_server;
    bool m_addressShipped = true;
    // Counts lookups, so that a phase overtaken by a newer lookup knows it.
    quint64 m_serial = 0;
    quint64 m_extractingSerial = 0;
    // Whether the newest lookup asks a DICT server rather than the web.
    bool m_viaDict = false;
    DictClient m_dict;
    // How the newest lookup ended, once its page is written.
    texts::LookupEnd m_end = texts::LookupEnd::Found;
    // The file that could not be written during the newest lookup, if any.
    QString m_unwritten;
    int m_timeLimitMs = kDefaultTimeLimitMs;
    int m_eventIntervalMs = kDefaultEventIntervalMs;
    QDeadlineTimer m_deadline;
    QTimer m_limitTimer;
};

} // namespace lettrino
