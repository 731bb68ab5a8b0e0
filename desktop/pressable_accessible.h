#pragma once

// What a screen reader finds on a control that a press works, whose role Qt
// cannot tell from its class (a radio box its group keeps exclusive by hand,
// a link drawn as a label): the role it stands for, its accessible name or,
// without one, its text without the blanks that only serve the eye, and a
// press action.

#include <QAccessibleWidget>

#include <functional>

class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget *control, QAccessible::Role role, std::function<QString()> caption,
                        std::function<void()> press)
        : QAccessibleWidget(control, role), m_caption(std::move(caption)), m_press(std::move(press))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? m_caption().trimmed() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            m_press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    std::function<QString()> m_caption;
    std::function<void()> m_press;
};
