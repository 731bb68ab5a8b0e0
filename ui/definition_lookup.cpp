// The definition lookup in the window: the popup item and the word check's
// button start a lookup; the hidden page fetcher's completions, or the DICT
// server's answer, drive the rest through the lookup session.
#include "Lettrino_main.h"

#include "results_panel.h"

#include "dictionary.h"
#include "lemma_table.h"
#include "lookup_session.h"
#include "message_box.h"
#include "online_dictionary.h"
#include "ui_texts.h"
#include "page_fetcher.h"
#include "fields.h"
#include "widgets.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>
#include <utility>

using namespace lettrino;

// What the lookup needs of the window, and the parts of the definition page
// that only the lookup uses.
struct TForm1::DefinitionLookup : QObject, LookupHost {
    explicit DefinitionLookup(TForm1 &window) : QObject(&window), form(window) {}

    TForm1 &form;
    PageFetcher *WebBrowser1 = nullptr;
    std::unique_ptr<LookupSession> session;

    // Saves the source of the view's current document into `fileName`;
    // tells the player when the save itself fails.
    PageFetcher::SaveResult SaveHTMLSourceToFile(const QString &fileName, PageFetcher &view)
    {
        const PageFetcher::SaveResult result = view.saveSource(fileName);
        if (result == PageFetcher::SaveResult::WriteFailed)
            showMessage(&form, QStringLiteral("Error"), texts::pageSaveErrorText(form.UiLanguage));
        return result;
    }

    // LookupHost.
    std::string_view lookupLanguage() const override { return form.UiLanguage; }
    void processPendingEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    void showLookupStatus(const QString &text) override { form.setStatus1(text); }
    void showDefinitionPage() override
    {
        form.show_compact_page(5);
        form.m_results->showDefinitionPage();
    }
    void setDefinitionText(const QString &text) override { form.m_results->setDefinitionText(text); }
    bool takeLayoutSwitched() override { return std::exchange(form.layoutSwitched, false); }
    PageFetcher::SaveResult saveSnapshot(const QString &path) override { return SaveHTMLSourceToFile(path, *WebBrowser1); }
    // French words are looked up under their verb (or noun) by the French
    // set's table; the English lists have none.
    QStringList lemmasOf(const QString &word) const override
    {
        return lookupLanguage() == kFrancais ? lemmasOfSet(form.wordLists(), kOds, word) : QStringList();
    }
};

void TForm1::buildDefinitionLookup()
{
    m_definitions = new DefinitionLookup(*this);
    // Never seen: it only fetches pages and turns them into text.
    auto *view = new PageFetcher(m_definitions);
    view->setObjectName(QStringLiteral("WebBrowser1"));
    m_definitions->WebBrowser1 = view;
    connect(view, &PageFetcher::documentComplete, this, &TForm1::WebBrowser1DocumentComplete);
    m_definitions->session = std::make_unique<LookupSession>(*m_definitions, *view, Folders.pages);
}

void TForm1::prepareDefinitionLookup()
{
    m_definitions->session->NoLookupYet = true;
}

void TForm1::Definitiondumot1Click()
{
    m_definitions->session->start(m_results->currentWord(), OnlineDictionaryAddress);
}

void TForm1::BitBtn1Click(const QString &word)
{
    m_results->setCurrentWord(word);
    Definitiondumot1Click();
}

void TForm1::WebBrowser1DocumentComplete()
{
    m_definitions->session->pageCompleted();
}

void TForm1::raiseLayoutSwitched()
{
    // The page fetcher answers a switch with one completion, at once, and that
    // is the one the flag swallows: never a page that arrives later.
    if (layoutSwitched)
        return;
    layoutSwitched = true;
    if (m_definitions)
        m_definitions->WebBrowser1->repeatCompletion();
}

void TForm1::setLookupTimeLimit(int milliseconds)
{
    m_definitions->session->setTimeLimit(milliseconds);
}

bool TForm1::noLookupYet() const { return m_definitions->session->NoLookupYet; }
bool TForm1::awaitingOnlinePage() const { return m_definitions->session->AwaitingOnlinePage; }
bool TForm1::localPageRequested() const { return m_definitions->session->LocalPageRequested; }
