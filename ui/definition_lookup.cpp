// The definition lookup in the window: the popup item and the word check's
// button start a lookup; the hidden web view's completions, or the DICT
// server's answer, drive the rest through the lookup session.
#include "Lettrino_main.h"

#include "dictionary.h"
#include "lemma_table.h"
#include "lookup_session.h"
#include "message_box.h"
#include "online_dictionary.h"
#include "ui_texts.h"
#include "web_view.h"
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
    WebView *WebBrowser1 = nullptr;
    std::unique_ptr<LookupSession> session;

    // Saves the source of the view's current document into `fileName`;
    // tells the player when the save itself fails.
    WebView::SaveResult SaveHTMLSourceToFile(const QString &fileName, WebView &view)
    {
        const WebView::SaveResult result = view.saveSource(fileName);
        if (result == WebView::SaveResult::WriteFailed)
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
        form.PageControl2->setCurrentIndex(1);
    }
    void setDefinitionText(const QString &text) override { form.memo_def->setPlainText(text); }
    bool takeLayoutSwitched() override { return std::exchange(form.layoutSwitched, false); }
    WebView::SaveResult saveSnapshot(const QString &path) override { return SaveHTMLSourceToFile(path, *WebBrowser1); }
    // French words are looked up under their verb (or noun) by the French
    // set's table; the English lists have none.
    QStringList lemmasOf(const QString &word) const override
    {
        return lookupLanguage() == kFrancais ? lemmasOfSet(form.wordLists(), kOds, word) : QStringList();
    }
};

void TForm1::buildDefinitionPage()
{
    memo_def = new QPlainTextEdit(TabSheet3);
    memo_def->setObjectName(QStringLiteral("memo_def"));
    memo_def->setReadOnly(true);
    memo_def->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_def->verticalScrollBar()->setObjectName(QStringLiteral("ScrollBar_def"));
    auto *fill = new QVBoxLayout(TabSheet3);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(memo_def);

    m_definitions = new DefinitionLookup(*this);
    // Never seen: it only fetches pages and turns them into text.
    auto *view = new WebView(TabSheet3);
    view->setObjectName(QStringLiteral("WebBrowser1"));
    m_definitions->WebBrowser1 = view;
    connect(view, &WebView::documentComplete, this, &TForm1::WebBrowser1DocumentComplete);
    m_definitions->session = std::make_unique<LookupSession>(*m_definitions, *view, Folders.pages);

    // Between the two copy commands, as the design orders the popup.
    Definitiondumot2 = new QAction(PopupMenu1);
    Definitiondumot2->setObjectName(QStringLiteral("Definitiondumot2"));
    Definitiondumot2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Definitiondumot2->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    PopupMenu1->insertAction(Copiertouslesmots2, Definitiondumot2);
    PageControl1->addAction(Definitiondumot2); // Ctrl+D works without opening the menu
    connect(Definitiondumot2, &QAction::triggered, this, &TForm1::Definitiondumot1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
}

void TForm1::prepareDefinitionLookup()
{
    m_definitions->session->NoLookupYet = true;
}

void TForm1::Definitiondumot1Click()
{
    m_definitions->session->start(CurrentWord, OnlineDictionaryAddress);
}

void TForm1::BitBtn1Click()
{
    CurrentWord = Edit9->text();
    Definitiondumot1Click();
}

void TForm1::WebBrowser1DocumentComplete()
{
    m_definitions->session->pageCompleted();
}

void TForm1::raiseLayoutSwitched()
{
    // The web view answers a switch with one completion, at once, and that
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
