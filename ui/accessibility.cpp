// What a screen reader is told about the window's controls beyond their
// captions: the names of controls without a caption of their own, the radio
// role of the radio boxes, the spin-box role of the number fields, the
// skin chooser's label and the readouts' texts.
#include "Lettrino_main.h"

#include "pressable_accessible.h"

#include "criteria_panel.h"
#include "results_panel.h"

#include "ui_texts.h"
#include "widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>

using namespace lettrino;

namespace {

// A RadioBox is not auto-exclusive (its group may have no checked box), and
// Qt then reports it as a check box. It is a radio button all the same.
class RadioBoxAccessible : public PressableAccessible {
public:
    explicit RadioBoxAccessible(RadioBox *box)
        : PressableAccessible(box, QAccessible::RadioButton, [box] { return box->text(); }, [box] { box->click(); })
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = PressableAccessible::state();
        s.checkable = true;
        s.checked = static_cast<const RadioBox *>(widget())->isChecked();
        return s;
    }
};

// A number field with arrows beside it is a spin box: a screen reader says
// its number as a value within the arrows' range, and the value can be set
// as the arrows set it. Its text reads as the field's.
class NumberFieldAccessible : public QAccessibleWidget,
                              public QAccessibleValueInterface,
                              public QAccessibleTextInterface {
public:
    explicit NumberFieldAccessible(QLineEdit *field) : QAccessibleWidget(field, QAccessible::SpinBox)
    {
        // The value changes with the text, typed or set by the arrows.
        QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString &text) {
            bool ok = false;
            const int value = text.toInt(&ok);
            if (!ok)
                return;
            QAccessibleValueChangeEvent event(field, value);
            QAccessible::updateAccessibility(&event);
        });
    }

    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }
    UpDown *arrows() const { return UpDown::of(field()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field()->isReadOnly();
        s.readOnly = field()->isReadOnly();
        return s;
    }

    // QAccessibleValueInterface.
    QVariant currentValue() const override
    {
        bool ok = false;
        const int value = field()->text().toInt(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    void setCurrentValue(const QVariant &value) override
    {
        if (UpDown *a = arrows())
            a->setPosition(value.toInt());
    }
    QVariant maximumValue() const override { return arrows() ? QVariant(arrows()->maximum()) : QVariant(); }
    QVariant minimumValue() const override { return arrows() ? QVariant(arrows()->minimum()) : QVariant(); }
    QVariant minimumStepSize() const override { return 1; }

    // QAccessibleTextInterface: the field's few digits.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }
};

// A drop-down list goes by the label beside it; its choice is its value.
// (Qt's own reports the choice as the name on this platform, leaving the
// label to a relation that not every screen reader follows.)
class ChooserAccessible : public QAccessibleWidget {
public:
    explicit ChooserAccessible(QComboBox *chooser) : QAccessibleWidget(chooser, QAccessible::ComboBox) {}

    QComboBox *chooser() const { return static_cast<QComboBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return chooser()->currentText();
        if (t == QAccessible::Name && !chooser()->accessibleName().isEmpty())
            return chooser()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    // The list that drops down, as Qt's own interface has it.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(chooser()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == chooser()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            chooser()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A readout is read as it shows, without the blanks that only serve the
// eye, and is silent while empty (Qt would then name it after the group
// around it).
class ReadoutAccessible : public QAccessibleWidget {
public:
    // A panel of the status bar keeps the role Qt gives it, which screen
    // readers look for to read the status line.
    explicit ReadoutAccessible(QLabel *label)
        : QAccessibleWidget(label, qobject_cast<QStatusBar *>(label->parentWidget()) ? QAccessible::StatusBar
                                                                                      : QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? static_cast<QLabel *>(widget())->text().trimmed() : name;
    }
};

QAccessibleInterface *controlRoleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("RadioBox"))
        if (auto *box = qobject_cast<RadioBox *>(object))
            return new RadioBoxAccessible(box);
    // By its class alone: Qt asks for a field's interface (and keeps it) as
    // soon as the field is made, before its arrows are.
    if (className == QLatin1String("NumberEdit"))
        if (auto *field = qobject_cast<QLineEdit *>(object))
            return new NumberFieldAccessible(field);
    if (className == QLatin1String("ReadoutLabel"))
        if (auto *label = qobject_cast<QLabel *>(object))
            return new ReadoutAccessible(label);
    if (className == QLatin1String("QComboBox"))
        if (auto *chooser = qobject_cast<QComboBox *>(object); chooser && !chooser->isEditable())
            return new ChooserAccessible(chooser);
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
        QAccessible::installFactory(controlRoleFactory);
        return true;
    }();
    (void)installed;
}

void TForm1::nameControlsForScreenReaders(std::string_view language)
{
    // The window's caption begins with a blank that only serves the eye.
    setAccessibleName(windowTitle().trimmed());
    m_criteria->nameForScreenReaders(language);
    m_results->nameForScreenReaders(language);
    if (PageControl3)
        PageControl3->setAccessibleName(texts::compactPagesName(language));
    if (Combo_skin) {
        Lbl_theme->setBuddy(Combo_skin);
        Combo_skin->setAccessibleName(Lbl_theme->accessibleName());
    }
    Panel_langue->setAccessibleName(texts::firstRunPanelName());
    bsSkinGroupBox1->setAccessibleName(texts::firstRunPanelName());
    Image1->setAccessibleName(texts::bannerName());
}
