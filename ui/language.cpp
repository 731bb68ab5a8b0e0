// Applying the interface language to the whole window.
#include "Lettrino_main.h"

#include "text_catalogue.h"
#include "ui_texts.h"
#include "widgets.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>

using namespace lettrino;

namespace {

// Writes a caption into whatever kind of control carries it.
void setCaption(QObject *control, const QString &text)
{
    if (auto *g = qobject_cast<QGroupBox *>(control)) {
        g->setTitle(text);
    } else if (auto *l = qobject_cast<QLabel *>(control)) {
        l->setText(text);
        l->adjustSize(); // labels size themselves to their text
    } else if (auto *b = qobject_cast<QAbstractButton *>(control)) {
        b->setText(text);
    } else if (auto *m = qobject_cast<QMenu *>(control)) {
        m->setTitle(text);
    } else if (auto *a = qobject_cast<QAction *>(control)) {
        a->setText(text);
    } else if (auto *page = qobject_cast<QWidget *>(control)) {
        // A tab page: its caption is the tab's text.
        for (QWidget *p = page->parentWidget(); p; p = p->parentWidget()) {
            if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
                const int index = tabs->indexOf(page);
                if (index >= 0)
                    tabs->setTabText(index, text);
                break;
            }
        }
    }
}

void setHint(QObject *control, const QString &text)
{
    if (auto *w = qobject_cast<QWidget *>(control))
        w->setToolTip(text);
    else if (auto *a = qobject_cast<QAction *>(control))
        a->setToolTip(text);
}

} // namespace

void TForm1::change_langue()
{
    if (UiLanguage != "francais" && UiLanguage != "anglais")
        return;
    for (const CatalogueEntry &entry : textCatalogue()) {
        const QString name = QString::fromLatin1(entry.control);
        QObject *control = findChild<QObject *>(name);
        if (!control)
            continue; // a control that this build of the window does not have yet
        const QString text = catalogueText(entry, UiLanguage);
        if (entry.property == TextProperty::Caption)
            setCaption(control, text);
        else
            setHint(control, text);
    }
    Label6->clear();
    for (int row = 0; row < 5; ++row)
        StringGrid1->item(row, 0)->setText(summaryLabel(UiLanguage, row));
    StringGrid1->item(4, 1)->setText(texts::summaryLongest(UiLanguage));
    Edit3Change();
}
