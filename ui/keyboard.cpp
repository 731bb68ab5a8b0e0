// Reaching the menus and the results' commands from the keyboard: access
// letters, F10, the results' tabs and orders.
#include "Lettrino_main.h"

#include "results_panel.h"
#include "mnemonics.h"
#include "results_rules.h"
#include "widgets.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTableView>

namespace {

// Marks the captions of one menu (or of the menu bar), then of its submenus.
void markMenu(const QList<QAction *> &actions)
{
    QList<QAction *> items;
    QStringList captions;
    for (QAction *a : actions) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        items << a;
        captions << a->text();
    }
    const QStringList marked = lettrino::withMnemonics(captions);
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setText(marked[i]);
        if (QMenu *sub = items[i]->menu()) {
            sub->setTitle(marked[i]);
            markMenu(sub->actions());
        }
    }
}

} // namespace

void TForm1::buildKeyboardAccess()
{
    // F10 opens the first menu, where the arrows lead on to the others.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(QStringLiteral("menuBarKey"));
    connect(menuKey, &QShortcut::activated, this, [this] {
        if (bsSkinMainMenuBar1->isEnabled() && bsSkinMainMenuBar1->isVisible()) {
            bsSkinMainMenuBar1->setFocus(Qt::ShortcutFocusReason);
            bsSkinMainMenuBar1->setActiveAction(Options2->menuAction());
        }
    });

    // Window keys: no control takes them for itself (the skin chooser
    // would change the skin on Ctrl+Page Down).
    const auto windowKey = [this](QKeyCombination key, const char *name, auto handler) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setObjectName(QString::fromLatin1(name));
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    windowKey(Qt::CTRL | Qt::Key_PageDown, "nextResultTabKey", [this] { stepResultTab(1); });
    windowKey(Qt::CTRL | Qt::Key_PageUp, "previousResultTabKey", [this] { stepResultTab(-1); });
    // The results' orders, as a click on the word or the score header: a
    // second Ctrl+2 turns the scores round.
    windowKey(Qt::CTRL | Qt::Key_1, "sortByWordKey",
              [this] { m_results->ListViewColumnClick(m_results->shownColumns().word()); });
    windowKey(Qt::CTRL | Qt::Key_2, "sortByScoreKey",
              [this] { m_results->ListViewColumnClick(m_results->shownColumns().score()); });
}

void TForm1::stepResultTab(int step)
{
    if (m_results->tabCount() == 0)
        return;
    // Where a page that may not change now hides the results (during a
    // search), the key does nothing.
    if (Onglets1->isChecked() && PageControl3->currentWidget() != TabSheet8) {
        if (!PageControl3->fixedTabBar()->changeAllowed())
            return;
        show_compact_page(PageControl3->indexOf(TabSheet8));
    }
    if (!m_results->stepResultTab(step))
        return;
    // The control that had the focus may have gone with its page.
    const QWidget *focused = focusWidget();
    if (!focused || !focused->isVisible())
        m_results->focusList();
}

void TForm1::markMnemonics()
{
    markMenu(bsSkinMainMenuBar1->actions());
    markMenu(m_results->listMenu()->actions());
}
