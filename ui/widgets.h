#pragma once

// Small controls that the window needs and Qt lacks as such.

#include <QAbstractTableModel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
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
    void setPosition(int position);
    // The field beside the arrows: its Up and Down keys step the position,
    // as the arrows do.
    void setBuddy(QWidget *buddy);

signals:
    void changed(int position);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_minimum, m_maximum, m_position;
    QToolButton *m_up;
    QToolButton *m_down;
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

// A tab widget with a FixedTabBar.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    FixedTabBar *fixedTabBar() const { return m_bar; }

signals:
    void resized();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    FixedTabBar *m_bar;
};

// The rows of one result list: hidden column 0, the word, its score. Rows
// are added in batches so that a long search does not lay out the view for
// every word, and kept in one buffer rather than a string each.
class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Queued until flush().
    void append(std::string_view word, int score);
    void setWordCaption(const QString &caption);
    void flush();

    bool hasPending() const { return m_shown < m_entries.size(); }
    // Rows including those not yet flushed.
    int totalRows() const { return static_cast<int>(m_entries.size()); }
    QString word(int row) const;

    // Where the list stood when this group was last shown.
    void setViewState(int selectedRow, int scrollPosition)
    {
        m_selectedRow = selectedRow;
        m_scrollPosition = scrollPosition;
    }
    int selectedRow() const { return m_selectedRow; }
    int scrollPosition() const { return m_scrollPosition; }

private:
    struct Entry {
        std::uint32_t offset;
        std::uint16_t length;
        std::uint16_t score;
    };
    std::string m_text;
    std::vector<Entry> m_entries;
    std::size_t m_shown = 0;
    int m_selectedRow = -1;
    int m_scrollPosition = 0;
    QString m_wordCaption;
    bool m_captionDirty = false;
};
