// Definition lookup handlers of the main window: the popup item and the word
// check's button start a lookup; the hidden web view's completions drive the
// rest through the lookup session.
//
// Part of the window's target (it includes the window's header); the lookup
// library does not build it.
#include "Lettrino_main.h"

#include "message_box.h"
#include "online_dictionary.h"
#include "ui_texts.h"
#include "widgets.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace lettrino;

void TForm1::buildDefinitionPage()
{
    memo_def = new QPlainTextEdit(TabSheet3);
    memo_def->setObjectName(QStringLiteral("memo_def"));
    memo_def->setReadOnly(true);
    memo_def->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *fill = new QVBoxLayout(TabSheet3);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(memo_def);

    // Out of sight: the re-flow pass moves it past the window's edge.
    WebBrowser1 = new WebView(TabSheet3);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(0, 0, 1, 1);
    WebBrowser1->hide();
    connect(WebBrowser1, &WebView::documentComplete, this, &TForm1::WebBrowser1DocumentComplete);

    m_lookup = std::make_unique<LookupSession>(*this, *WebBrowser1, AppDirectory);

    Definitiondumot2 = PopupMenu1->addAction(QString());
    Definitiondumot2->setObjectName(QStringLiteral("Definitiondumot2"));
    Definitiondumot2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Definitiondumot2->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    PageControl1->addAction(Definitiondumot2); // Ctrl+D works without opening the menu
    connect(Definitiondumot2, &QAction::triggered, this, &TForm1::Definitiondumot1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
}

void TForm1::Definitiondumot1Click()
{
    m_lookup->start(CurrentWord, OnlineDictionaryAddress);
}

void TForm1::BitBtn1Click()
{
    CurrentWord = Edit9->text();
    Definitiondumot1Click();
}

void TForm1::WebBrowser1DocumentComplete()
{
    m_lookup->pageCompleted();
}

void TForm1::raiseLayoutSwitched()
{
    // The web view answers a switch with one completion, at once, and that
    // is the one the flag swallows: never a page that arrives later.
    if (layoutSwitched)
        return;
    layoutSwitched = true;
    WebBrowser1->repeatCompletion();
}

WebView::SaveResult TForm1::SaveHTMLSourceToFile(const QString &fileName, WebView &view)
{
    const WebView::SaveResult result = view.saveSource(fileName);
    if (result == WebView::SaveResult::WriteFailed)
        showMessage(this, QStringLiteral("Error"), texts::pageSaveErrorText(UiLanguage));
    return result;
}

void TForm1::processPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TForm1::showLookupStatus(const QString &text)
{
    StatusBar1->setText(text);
}

void TForm1::showDefinitionPage()
{
    show_compact_page(5);
    PageControl2->setCurrentIndex(1);
}

void TForm1::setDefinitionText(const QString &text)
{
    memo_def->setPlainText(text);
}

bool TForm1::takeLayoutSwitched()
{
    return std::exchange(layoutSwitched, false);
}

WebView::SaveResult TForm1::saveSnapshot(const QString &path)
{
    return SaveHTMLSourceToFile(path, *WebBrowser1);
}
