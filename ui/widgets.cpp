#include "widgets.h"

#include <QKeyEvent>

#include <algorithm>
#include <QToolButton>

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
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { setPosition(m_position + 1); });
    connect(m_down, &QToolButton::clicked, this, [this] { setPosition(m_position - 1); });
}

void UpDown::setPosition(int position)
{
    if (position < m_minimum || position > m_maximum)
        return;
    m_position = position;
    emit changed(position);
}

void UpDown::setBuddy(QWidget *buddy)
{
    buddy->installEventFilter(this);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                setPosition(m_position + 1);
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
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

RadioBox::RadioBox(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    setAutoExclusive(false);
    connect(this, &QAbstractButton::toggled, this, &RadioBox::updateTabStops);
}

void RadioBox::nextCheckState()
{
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
    boxes.removeIf([this](RadioBox *b) { return b != this && (!b->isVisible() || !b->isEnabled()); });
    const int here = static_cast<int>(boxes.indexOf(this));
    const int count = static_cast<int>(boxes.size());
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
    if (m_tabWidth > 0)
        size.setWidth(m_tabWidth);
    return size;
}

QSize FixedTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void FixedTabBar::mousePressEvent(QMouseEvent *event)
{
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

PageControl::PageControl(QWidget *parent) : QTabWidget(parent), m_bar(new FixedTabBar(this))
{
    setTabBar(m_bar);
}

void PageControl::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab and Ctrl+PageUp/Down switch pages from the keyboard.
    if ((event->modifiers() & Qt::ControlModifier) && !m_bar->changeAllowed()) {
        event->accept();
        return;
    }
    const bool pageKey = event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp;
    if (pageKey && (event->modifiers() & Qt::ControlModifier) && count() > 1) {
        const int step = event->key() == Qt::Key_PageDown ? 1 : -1;
        setCurrentIndex((currentIndex() + step + count()) % count());
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

void PageControl::resizeEvent(QResizeEvent *event)
{
    QTabWidget::resizeEvent(event);
    emit resized();
}

ResultModel::ResultModel(QObject *parent) : QAbstractTableModel(parent) {}

int ResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown);
}

int ResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_shown))
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 1:
        return word(index.row());
    case 2:
        return QString::number(m_entries[index.row()].score);
    default:
        return QString();
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 1:
        return m_wordCaption;
    case 2:
        return QStringLiteral("Score");
    default:
        return QString();
    }
}

Qt::ItemFlags ResultModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ResultModel::append(std::string_view word, int score)
{
    m_entries.push_back({static_cast<std::uint32_t>(m_text.size()), static_cast<std::uint16_t>(word.size()),
                         static_cast<std::uint16_t>(score)});
    m_text.append(word);
}

void ResultModel::setWordCaption(const QString &caption)
{
    if (caption == m_wordCaption)
        return;
    m_wordCaption = caption;
    m_captionDirty = true;
}

void ResultModel::flush()
{
    if (hasPending()) {
        beginInsertRows(QModelIndex(), static_cast<int>(m_shown), static_cast<int>(m_entries.size()) - 1);
        m_shown = m_entries.size();
        endInsertRows();
    }
    if (m_captionDirty) {
        m_captionDirty = false;
        emit headerDataChanged(Qt::Horizontal, 1, 1);
    }
}

QString ResultModel::word(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return QString();
    const Entry &e = m_entries[row];
    return QString::fromLatin1(m_text.data() + e.offset, e.length);
}
