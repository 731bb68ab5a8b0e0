#pragma once

// Small controls that the window needs and Qt lacks as such.

#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QToolButton;

// Two arrows that step a position within a range. Setting a position outside
// the range is ignored; setting one inside it always reports `changed`, even
// when it is the same. The arrows repeat while held and do not wrap.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, int position, QWidget *parent = nullptr);

    int position() const { return m_position; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setPosition(int position);
    // The field beside the arrows: its Up and Down keys step the position,
    // as the arrows do, and a screen reader knows it as a spin box.
    void setBuddy(QWidget *buddy);
    QWidget *buddy() const { return m_buddy; }
    // The arrows of `field`, if it has any.
    static UpDown *of(const QObject *field);
    // What a screen reader calls each arrow.
    void setArrowNames(const QString &up, const QString &down);

signals:
    void changed(int position);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_minimum, m_maximum, m_position;
    QPointer<QWidget> m_buddy;
    QToolButton *m_up;
    QToolButton *m_down;
};

// Lets screen readers know a RadioBox as the radio button it is (and the
// other controls of installAccessibleRoles' file as what they are). Once
// per program, before the first window is shown.
void installAccessibleRoles();

// A label whose text comes and goes: the status panels, the word check's
// verdict. Its texts begin with a blank for the eye; a screen reader reads
// them trimmed, and nothing while the label is empty.
class ReadoutLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// A radio box that its group box keeps exclusive by hand, so that a group may
// have no checked box at all. A click on a checked box does nothing. As in a
// dialog, the arrow keys move the check with the focus through the group,
// and Tab stops only at the checked box (the first one when none is).
class RadioBox : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioBox(const QString &text, QWidget *parent = nullptr);

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<RadioBox *> group() const;
    void updateTabStops() const;
};

// A tab bar whose tabs all have one width chosen by the window, and that
// refuses a change of tab by the user while `canChange` says no.
class FixedTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit FixedTabBar(QWidget *parent = nullptr);
    void setTabWidth(int width);
    int tabWidth() const { return m_tabWidth; }
    std::function<bool()> canChange;
    bool changeAllowed() const { return !canChange || canChange(); }

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_tabWidth = 0;
};

// A tab widget with a FixedTabBar. Ctrl+Tab and Ctrl+Shift+Tab go through
// its pages and on to the page control around it, so that nested page
// controls cycle as one (pageAfterCtrlTab); Ctrl+PageDown and Ctrl+PageUp
// go round its own pages.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    FixedTabBar *fixedTabBar() const { return m_bar; }
    // Where the pages lie, under the tabs; each page fills it.
    QWidget *pageArea() const { return m_pageArea; }

signals:
    void resized();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void keepFocusOnPage();
    FixedTabBar *m_bar;
    QWidget *m_pageArea;
};
