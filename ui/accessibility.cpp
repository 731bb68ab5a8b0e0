// What a screen reader is told about the window's controls beyond their
// captions: the names of controls without a caption of their own, and the
// radio role of the radio boxes.
#include "Lettrino_main.h"

#include "ui_texts.h"
#include "widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>

using namespace lettrino;

namespace {

// A RadioBox is not auto-exclusive (its group may have no checked box), and
// Qt then reports it as a check box. It is a radio button all the same.
class RadioBoxAccessible : public QAccessibleWidget {
public:
    explicit RadioBoxAccessible(RadioBox *box) : QAccessibleWidget(box, QAccessible::RadioButton) {}

    RadioBox *box() const { return static_cast<RadioBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = box()->accessibleName();
            return name.isEmpty() ? box()->text().trimmed() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = box()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            box()->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *radioBoxFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("RadioBox"))
        if (auto *box = qobject_cast<RadioBox *>(object))
            return new RadioBoxAccessible(box);
    // Qt names a stacked widget's pages as its only children; the results'
    // list lies over the page shown in the page area of its page control,
    // and would be out of a screen reader's reach.
    if (className == QLatin1String("QStackedWidget"))
        if (auto *area = qobject_cast<QWidget *>(object))
            if (auto *control = qobject_cast<PageControl *>(area->parentWidget()); control && control->pageArea() == area)
                return new QAccessibleWidget(area, QAccessible::LayeredPane);
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(radioBoxFactory);
        return true;
    }();
    (void)installed;
}

void TForm1::nameControlsForScreenReaders(std::string_view language)
{
    // The window's caption begins with a blank that only serves the eye.
    setAccessibleName(windowTitle().trimmed());
    const std::pair<UpDown *, int> arrows[] = {
        {UpDown_jok, 0}, {UpDown_let1, 1}, {UpDown_let2, 2}, {UpDown_seq, 3}, {UpDown_long, 4},
    };
    for (const auto &[updown, field] : arrows)
        updown->setArrowNames(texts::arrowName(language, field, true), texts::arrowName(language, field, false));
    ListView->setAccessibleName(GroupBox7->accessibleName());
    // Tab controls would otherwise go by the caption of the group around them,
    // blanks included.
    PageControl2->setAccessibleName(GroupBox7->accessibleName());
    PageControl1->setAccessibleName(TabSheet2->accessibleName());
    if (PageControl3)
        PageControl3->setAccessibleName(texts::compactPagesName(language));
    if (memo_def)
        memo_def->setAccessibleName(texts::definitionTextName(language));
    if (Combo_skin) {
        Lbl_theme->setBuddy(Combo_skin);
        Combo_skin->setAccessibleName(Lbl_theme->accessibleName());
    }
    StringGrid1->setAccessibleName(texts::summaryName(language));
    Panel_langue->setAccessibleName(texts::firstRunPanelName());
    bsSkinGroupBox1->setAccessibleName(texts::firstRunPanelName());
    Image1->setAccessibleName(texts::bannerName());
}
