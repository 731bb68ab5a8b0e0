/*
 * Implements arrow steppers, radio boxes and a tab widget whose bar can refuse the user's changes.
 * Arrow clicks and the Up and Down keys of the field beside them both end in one range-checked
 * setter, which alone reports a change. A radio box that is toggled works out afresh which boxes
 * of its group Tab stops at. The page control installs its own bar and asks it for leave before
 * acting on Ctrl keys, while the bar asks the same question for its own mouse, wheel and key
 * events. Nested page controls pass Ctrl+Tab outwards by leaving the key event unaccepted.
 */
#include "widgets.h"

#include "layout_rules.h"
#include "ui_texts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStackedWidget>

#include <algorithm>
#include <QToolButton>

// `position` is taken as given: it is not checked against the range, and no `changed` is sent for
// it.
UpDown::UpDown(int minimum, int maximum, int position, QWidget *parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum), m_position(position),
      m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        // A click on an arrow leaves the keyboard focus where it was, for instance in the field
        // being stepped.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { setPosition(m_position + 1); });
    connect(m_down, &QToolButton::clicked, this, [this] { setPosition(m_position - 1); });
}

void UpDown::setPosition(int position)
{
    // With a range of 0 to 5 and the position at 5, the up arrow asks for 6 and nothing happens,
    // not even a signal.
    if (position < m_minimum || position > m_maximum)
        return;
    // Stored before the signal goes out, so that a slot reading position() gets the new value.
    m_position = position;
    emit changed(position);
}

void UpDown::setBuddy(QWidget *buddy)
{
    // `buddy` must not be null. The pointer kept here clears itself when the field is destroyed.
    m_buddy = buddy;
    buddy->installEventFilter(this);
}

UpDown *UpDown::of(const QObject *field)
{
    const QObject *parent = field ? field->parent() : nullptr;
    if (!parent)
        return nullptr;
    // Only siblings are searched, so the arrows must have the same direct parent as their field to
    // be found.
    for (UpDown *arrows : parent->findChildren<UpDown *>(Qt::FindDirectChildrenOnly))
        if (arrows->buddy() == field)
            return arrows;
    return nullptr;
}

void UpDown::setArrowNames(const QString &up, const QString &down)
{
    m_up->setAccessibleName(up);
    m_down->setAccessibleName(down);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Arrow keys may carry the keypad modifier; with Shift, Ctrl or Alt they go on to the
        // field as usual.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                setPosition(m_position + 1);
                // The field never sees the key, even at the end of the range where the position
                // stays put.
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                setPosition(m_position - 1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent *)
{
    // The down arrow takes the odd pixel: a height of 21 gives 10 above and 11 below.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

RadioBox::RadioBox(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    // Qt's own exclusiveness would not let a group be cleared of its last check.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::toggled, this, &RadioBox::updateTabStops);
}

void RadioBox::nextCheckState()
{
    // Qt would toggle a checked box off here. Only this box is checked; clearing the others is
    // left to whoever handles the change.
    if (!isChecked())
        setChecked(true);
}

QList<RadioBox *> RadioBox::group() const
{
    if (!parentWidget())
        return {const_cast<RadioBox *>(this)};
    return parentWidget()->findChildren<RadioBox *>(Qt::FindDirectChildrenOnly);
}

void RadioBox::updateTabStops() const
{
    const QList<RadioBox *> boxes = group();
    const bool anyChecked = std::any_of(boxes.begin(), boxes.end(), [](RadioBox *b) { return b->isChecked(); });
    for (RadioBox *b : boxes) {
        // If a new box is checked before the old one is cleared, both are stops for a moment; the
        // old box's own toggle then runs this again.
        const bool stop = b->isChecked() || (!anyChecked && b == boxes.first());
        b->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void RadioBox::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        QRadioButton::keyPressEvent(event);
        return;
    }
    QList<RadioBox *> boxes = group();
    // This box stays in the list whatever its state, so its index is always found and the list is
    // never empty.
    boxes.removeIf([this](RadioBox *b) { return b != this && (!b->isVisible() || !b->isEnabled()); });
    const int here = static_cast<int>(boxes.indexOf(this));
    const int count = static_cast<int>(boxes.size());
    // Adding the count keeps the remainder from going negative: in a group of three, Up on the
    // first box gives (0 - 1 + 3) % 3 = 2, the last.
    RadioBox *next = boxes.at((here + step + count) % count);
    next->setFocus(Qt::TabFocusReason);
    next->nextCheckState(); // checking runs the box's click handler
    event->accept();
}

FixedTabBar::FixedTabBar(QWidget *parent) : QTabBar(parent)
{
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideRight);
}

void FixedTabBar::setTabWidth(int width)
{
    if (width == m_tabWidth)
        return;
    m_tabWidth = width;
    setIconSize(iconSize()); // makes the bar lay its tabs out again
}

QSize FixedTabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    // A width of 0, the initial value, leaves Qt's own width for each tab; the height is always
    // Qt's.
    if (m_tabWidth > 0)
        size.setWidth(m_tabWidth);
    return size;
}

QSize FixedTabBar::minimumTabSizeHint(int index) const
{
    // With the minimum equal to the hint, tabs that do not fit are scrolled rather than squeezed.
    return tabSizeHint(index);
}

void FixedTabBar::mousePressEvent(QMouseEvent *event)
{
    // A refused event is still accepted, here and in the two handlers below, so that it does not
    // travel on to the parent. Calls to setCurrentIndex() from code are not held back.
    if (changeAllowed())
        QTabBar::mousePressEvent(event);
    else
        event->accept();
}

void FixedTabBar::wheelEvent(QWheelEvent *event)
{
    if (changeAllowed())
        QTabBar::wheelEvent(event);
    else
        event->accept();
}

void FixedTabBar::keyPressEvent(QKeyEvent *event)
{
    if (changeAllowed())
        QTabBar::keyPressEvent(event);
    else
        event->accept();
}

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent), m_bar(new FixedTabBar(this)),
      m_pageArea(findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
{
    // Qt wants the bar replaced before the first page is added.
    setTabBar(m_bar);
}

// The page control around `control` that Ctrl+Tab may move on to: shown,
// with pages to change to, and willing to change now.
static PageControl *outerPageControl(const QWidget *control)
{
    // The nearest page control around decides: if it cannot take the key, none further out is
    // tried.
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget())
        if (auto *outer = qobject_cast<PageControl *>(w))
            return outer->isVisible() && outer->count() > 1 && outer->fixedTabBar()->changeAllowed() ? outer
                                                                                                      : nullptr;
    return nullptr;
}

void PageControl::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab and Ctrl+PageUp/Down switch pages from the keyboard.
    if ((event->modifiers() & Qt::ControlModifier) && !m_bar->changeAllowed()) {
        // While changes are refused, any key with Ctrl that arrives here stops here, so an outer
        // page control does not switch instead.
        event->accept();
        return;
    }
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tabKey && (event->modifiers() & Qt::ControlModifier)) {
        // Shift+Tab usually arrives as Backtab, but Tab with Shift held counts as backwards too.
        const int step = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
        const std::optional<int> page = pageAfterCtrlTab(currentIndex(), count(), step, outerPageControl(this));
        if (!page) {
            event->ignore(); // on to the page control around this one
            return;
        }
        // The page controls on the page entered start from their end nearest
        // to where the key came from.
        if (QWidget *entered = widget(*page))
            for (PageControl *inner : entered->findChildren<PageControl *>())
                inner->setCurrentIndex(pageOnCtrlTabEntry(inner->count(), step));
        setCurrentIndex(*page);
        keepFocusOnPage();
        event->accept();
        return;
    }
    const bool pageKey = event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp;
    if (pageKey && (event->modifiers() & Qt::ControlModifier) && count() > 1) {
        const int step = event->key() == Qt::Key_PageDown ? 1 : -1;
        // Wraps at both ends: on the first of three pages, PageUp gives (0 - 1 + 3) % 3 = 2. The
        // count test above also rules out a division by zero.
        setCurrentIndex((currentIndex() + step + count()) % count());
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

void PageControl::keepFocusOnPage()
{
    // The focus left with the page it was on; the next Ctrl+Tab must reach
    // this page control again, from the page now shown or from what lies
    // over it (the results' list), which the hidden pages' controls are not.
    QWidget *area = m_pageArea ? m_pageArea : currentWidget();
    const QWidget *focus = QApplication::focusWidget();
    if (!area || (focus && focus->isVisible() && area->isAncestorOf(focus)))
        return;
    // A page's contents first, so that the key reaches the innermost page
    // control there; the tab strips of the page controls on it last.
    QWidget *strip = nullptr;
    // The focus chain is a ring, so the walk ends on coming back to the area itself.
    for (QWidget *w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (!area->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!qobject_cast<QTabBar *>(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        if (!strip)
            strip = w;
    }
    if (!strip && m_bar->focusPolicy() != Qt::NoFocus)
        strip = m_bar;
    if (strip)
        strip->setFocus(Qt::TabFocusReason);
}

void PageControl::resizeEvent(QResizeEvent *event)
{
    // Qt lays out the bar and the pages first, so that slots of `resized` find the new geometry.
    QTabWidget::resizeEvent(event);
    emit resized();
}

// The meta-object code of this file's classes, compiled with it rather than
// on its own.
#include "moc_widgets.cpp"
