// Reaching the menus and the results' commands from the keyboard: access
// letters, F10, the Quit item.
#include "Lettrino_main.h"

#include "mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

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
}

void TForm1::markMnemonics()
{
    markMenu(bsSkinMainMenuBar1->actions());
    markMenu(PopupMenu1->actions());
}
