#include "lookup_session.h"

#include "base_forms.h"
#include "html_text.h"
#include "online_dictionary.h"
#include "ui_texts.h"
#include "whole_file.h"

#include <QElapsedTimer>
#include <QThread>

namespace lettrino {

PageEventAction decidePageEvent(bool languageKnown, bool layoutSwitched, bool noLookupYet,
                                bool awaitingOnlinePage, bool localPageRequested)
{
    if (!languageKnown)
        return PageEventAction::Nothing;
    if (layoutSwitched)
        return PageEventAction::ClearLayoutSwitched;
    if (noLookupYet)
        return PageEventAction::Nothing;
    if (awaitingOnlinePage)
        return localPageRequested ? PageEventAction::Nothing : PageEventAction::ExtractOnlinePage;
    return PageEventAction::ShowDefinitionPage;
}

LookupSession::LookupSession(LookupHost &host, PageFetcher &view, const QString &appDirectory)
    : m_host(host), m_view(view), m_directory(appDirectory + QStringLiteral("Definitions/"))
{
    // The client only ever reports its newest lookup, and a web lookup
    // cancels it: an answer that arrives is the current word's.
    QObject::connect(&m_dict, &DictClient::finished, &m_dict, [this](const DictResult &result) { dictAnswered(result); });
    m_limitTimer.setSingleShot(true);
    QObject::connect(&m_limitTimer, &QTimer::timeout, &m_limitTimer, [this] { timeUp(); });
}

QString LookupSession::snapshotPath() const
{
    return m_directory + QStringLiteral("reponse.html");
}

QString LookupSession::definitionPagePath() const
{
    return m_directory + QStringLiteral("definition.html");
}

void LookupSession::start(const QString &word, const QString &dictionaryAddress)
{
    m_host.processPendingEvents();
    const std::string_view language = m_host.lookupLanguage();
    PageLanguage pageLanguage;
    if (!pageLanguageOf(language, pageLanguage))
        return;
    m_host.showLookupStatus(texts::statusLookupStarted(language, word));
    // The page says it too, rather than go on showing the last word's
    // definition until this one's comes.
    m_host.setDefinitionText(texts::definitionLookingUp(language, word));
    ++m_serial;
    m_word = word;
    m_address = dictionaryAddress;
    m_forms = lookupForms(language, word, m_host.lemmasOf(word));
    m_formsAsked = 0;
    m_viaDict = looksLikeDictAddress(dictionaryAddress);
    m_server = m_viaDict ? parseDictAddress(dictionaryAddress) : std::nullopt;
    m_addressShipped = addressIsShipped(language, dictionaryAddress);
    m_unwritten.clear();
    m_deadline.setRemainingTime(m_timeLimitMs);
    m_limitTimer.start(m_timeLimitMs);
    m_host.showDefinitionPage();
    LocalPageRequested = false;
    NoLookupYet = false;
    AwaitingOnlinePage = true;
    ask(language);
}

QString LookupSession::currentForm() const
{
    return m_formsAsked == 0 ? m_word : m_forms.at(m_formsAsked - 1);
}

void LookupSession::ask(std::string_view language)
{
    if (!m_viaDict) {
        m_dict.cancel();
        m_view.navigate(lookupAddress(language, m_address, currentForm()));
        return;
    }
    // What the page fetcher is still loading belongs to an older lookup.
    m_view.stop();
    if (m_server) {
        m_dict.define(*m_server, currentForm());
        return;
    }
    // Nothing to ask: the answer comes from the event loop all the same, as
    // every lookup's does.
    m_dict.cancel();
    const quint64 serial = m_serial;
    QMetaObject::invokeMethod(
        &m_dict,
        [this, serial, word = m_word] {
            if (serial == m_serial)
                dictAnswered(DictResult{DictOutcome::Unreachable, word, {}, QStringLiteral("malformed address")});
        },
        Qt::QueuedConnection);
}

bool LookupSession::askNextForm(std::string_view language)
{
    if (m_formsAsked >= m_forms.size() || m_deadline.hasExpired())
        return false;
    ++m_formsAsked;
    ask(language);
    return true;
}

QByteArray LookupSession::withFoundForm(PageLanguage pageLanguage, const QByteArray &line) const
{
    return m_formsAsked == 0 ? line : foundFormHeader(pageLanguage, m_word, currentForm()) + line;
}

void LookupSession::pageCompleted()
{
    const std::string_view language = m_host.lookupLanguage();
    PageLanguage unused;
    const bool known = pageLanguageOf(language, unused);
    // The flag is only looked at (and so cleared) when the language selects
    // a branch at all.
    const bool layoutSwitched = known && m_host.takeLayoutSwitched();
    switch (decidePageEvent(known, layoutSwitched, NoLookupYet, AwaitingOnlinePage, LocalPageRequested)) {
    case PageEventAction::Nothing:
    case PageEventAction::ClearLayoutSwitched:
        return;
    case PageEventAction::ExtractOnlinePage:
        // A DICT lookup has no online page: a completion now is an older
        // document's.
        if (!m_viaDict)
            extractOnlinePage(language);
        return;
    case PageEventAction::ShowDefinitionPage:
        showDefinition(language);
        return;
    }
}

void LookupSession::extractOnlinePage(std::string_view language)
{
    const quint64 serial = m_serial;
    if (m_extractingSerial == serial)
        return; // this lookup's page is being read further up the stack
    m_extractingSerial = serial;
    const auto overtaken = [this, serial] { return m_serial != serial; };

    PageLanguage pageLanguage;
    pageLanguageOf(language, pageLanguage);
    m_host.processPendingEvents();
    if (overtaken())
        return;

    PageExtractor extractor(pageLanguage);
    const QString snapshot = snapshotPath();
    // Only a snapshot written just now is read: a file left by an earlier
    // lookup would pass its definition off as this word's.
    bool saved = m_host.saveSnapshot(snapshot) == PageFetcher::SaveResult::Saved;
    if (overtaken())
        return;
    bool outOfTime = false;
    if (saved) {
        // The snapshot is a page we received, and no larger than one.
        const FileRead read = readWholeFile(snapshot, PageFetcher::MaxBodyBytes, OverCap::KeepHead);
        saved = read.ok();
        // Events run every few milliseconds rather than after every line: a
        // page of millions of empty lines would otherwise take a minute.
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        PageLineReader lines(read.bytes);
        for (QByteArrayView line; !extractor.complete() && lines.next(line);) {
            extractor.addLine(line);
            if (m_deadline.hasExpired()) {
                outOfTime = true;
                break;
            }
            if (sinceEvents.elapsed() >= m_eventIntervalMs) {
                m_host.processPendingEvents();
                if (overtaken())
                    return;
                sinceEvents.restart();
            }
        }
    }
    if (!saved)
        m_unwritten = snapshot;
    const bool unreachable = m_view.failure() == PageFetcher::Failure::Unreachable;
    if (saved && !outOfTime && !extractor.found() && !unreachable) {
        m_extractingSerial = 0; // the next form's page is read as this one was
        if (askNextForm(language))
            return;
    }
    QThread::msleep(20);

    // A page read only in part may hold half a definition.
    const Extraction extraction =
        outOfTime ? Extraction{} : Extraction{extractor.found(), extractor.definition()};
    const QByteArray line = definitionLine(pageLanguage, extraction, m_word);
    const bool failed = !extraction.found && unreachable;
    const texts::LookupEnd end = extraction.found    ? texts::LookupEnd::Found
                                 : failed || outOfTime ? texts::LookupEnd::NoAnswer
                                                       : texts::LookupEnd::NoDefinition;
    writeDefinitionPage(language, pageLanguage, extraction.found ? withFoundForm(pageLanguage, line) : line, end,
                        failed);
}

void LookupSession::dictAnswered(const DictResult &result)
{
    if (!m_viaDict || !AwaitingOnlinePage || LocalPageRequested)
        return;
    // Like an online page, the answer is shown in the language in force when
    // it arrives.
    const std::string_view language = m_host.lookupLanguage();
    PageLanguage pageLanguage;
    if (!pageLanguageOf(language, pageLanguage))
        return;
    const bool failed = dictLookupFailed(result);
    if (result.outcome == DictOutcome::NotFound && !failed && askNextForm(language))
        return;
    const bool found = result.outcome == DictOutcome::Found;
    const QByteArray line = found
        ? withFoundForm(pageLanguage, plainTextDefinitionLine(pageLanguage, definitionText(result.definitions)))
        : noDefinitionLine(pageLanguage, m_word);
    const texts::LookupEnd end = found    ? texts::LookupEnd::Found
                                 : failed ? texts::LookupEnd::NoAnswer
                                          : texts::LookupEnd::NoDefinition;
    writeDefinitionPage(language, pageLanguage, line, end, failed);
}

void LookupSession::writeDefinitionPage(std::string_view language, PageLanguage pageLanguage,
                                        const QByteArray &line, texts::LookupEnd end, bool dictionaryFailed)
{
    m_limitTimer.stop();
    m_end = end;
    const QByteArray page = definitionPage(pageLanguage, line, dictionaryFailed && !m_addressShipped);
    // A page cut short by a full disk would show as a definition: the old
    // page stays, and the status line tells.
    const bool written = !writeWholeFile(definitionPagePath(), page);
    AwaitingOnlinePage = false;
    LocalPageRequested = true;
    if (!written) {
        // The old page would show another word's definition: say so instead.
        m_unwritten = definitionPagePath();
        m_host.setDefinitionText(QString());
        m_host.showLookupStatus(texts::statusLookupNotSaved(language, m_word, m_unwritten));
        return;
    }
    m_view.navigate(definitionPagePath());
}

void LookupSession::showDefinition(std::string_view language)
{
    if (m_unwritten == definitionPagePath()) {
        m_host.showLookupStatus(texts::statusLookupNotSaved(language, m_word, m_unwritten));
        return;
    }
    m_host.setDefinitionText(definitionBoxText(m_view.bodyText()));
    if (!m_unwritten.isEmpty())
        m_host.showLookupStatus(texts::statusLookupNotSaved(language, m_word, m_unwritten));
    else if (!m_word.isEmpty())
        m_host.showLookupStatus(texts::statusLookupEnded(language, m_word, m_end));
    else
        m_host.showLookupStatus(QString());
}

void LookupSession::timeUp()
{
    // An extraction under way watches the clock itself.
    if (!AwaitingOnlinePage || LocalPageRequested || m_extractingSerial == m_serial)
        return;
    const std::string_view language = m_host.lookupLanguage();
    PageLanguage pageLanguage;
    if (!pageLanguageOf(language, pageLanguage))
        return;
    m_view.stop();
    m_dict.cancel();
    // A dictionary that does not answer in time is one that cannot be reached.
    writeDefinitionPage(language, pageLanguage, noDefinitionLine(pageLanguage, m_word), texts::LookupEnd::NoAnswer,
                        true);
}

} // namespace lettrino
