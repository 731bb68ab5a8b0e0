// Reaching the menus and the results' commands from the keyboard: access
// letters, F10, the Quit item, the results' tabs and orders.
#include "Lettrino_main.h"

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
    // Last in the Options menu, as the Quit item of a program's first menu.
    Options2->addSeparator();
    Quitter1 = Options2->addAction(QString());
    Quitter1->setObjectName(QStringLiteral("Quitter1"));
    Quitter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    Quitter1->setShortcutContext(Qt::WindowShortcut);
    connect(Quitter1, &QAction::triggered, this, &TForm1::close);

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
              [this] { ListViewColumnClick(ResultColumns{m_hooksShown}.word()); });
    windowKey(Qt::CTRL | Qt::Key_2, "sortByScoreKey",
              [this] { ListViewColumnClick(ResultColumns{m_hooksShown}.score()); });
}

void TForm1::stepResultTab(int step)
{
    const int count = PageControl1->count();
    if (count == 0)
        return;
    // Where a page that may not change now hides the results (during a
    // search), the key does nothing.
    if (Onglets1->isChecked() && PageControl3->currentWidget() != TabSheet8) {
        if (!PageControl3->fixedTabBar()->changeAllowed())
            return;
        show_compact_page(PageControl3->indexOf(TabSheet8));
    }
    if (PageControl2->currentWidget() != TabSheet2) {
        if (!PageControl2->fixedTabBar()->changeAllowed())
            return;
        PageControl2->setCurrentWidget(TabSheet2);
    }
    if (count > 1 && PageControl1->fixedTabBar()->changeAllowed())
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + count) % count);
    // The control that had the focus may have gone with its page.
    const QWidget *focused = focusWidget();
    if (!focused || !focused->isVisible())
        ListView->setFocus(Qt::ShortcutFocusReason);
}

void TForm1::markMnemonics()
{
    markMenu(bsSkinMainMenuBar1->actions());
    markMenu(PopupMenu1->actions());
}
