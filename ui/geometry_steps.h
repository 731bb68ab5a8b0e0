#pragma once

// The small steps the re-flow of the window is written in: a control's top,
// left or height, and where it stands against another one.

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>

namespace reflow {

// The bottom edge, in the box's own coordinates, of the caption band that
// the style draws at the top of a group box.
inline int captionBottom(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    // The band's height is the caption font's, whatever the text.
    option.text = box->title().isEmpty() ? QStringLiteral("X") : box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box->alignment();
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return label.isValid() ? label.bottom() + 1 : 0;
}

inline void setTop(QWidget *w, int top) { w->move(w->x(), top); }
inline void setLeft(QWidget *w, int left) { w->move(left, w->y()); }
inline void setHeight(QWidget *w, int height) { w->resize(w->width(), height); }
inline int bottomOf(const QWidget *w) { return w->y() + w->height(); }

// Puts x's top where x is centred on y (truncating, as the design does).
inline void centreOn(QWidget *x, const QWidget *y) { setTop(x, y->y() + (y->height() - x->height()) / 2); }

inline void takeTopOf(QWidget *x, const QWidget *y) { setTop(x, y->y()); }

// A control's height as the style in force draws it.
inline void fitHeight(QWidget *w) { setHeight(w, std::max(w->sizeHint().height(), w->fontMetrics().height())); }

} // namespace reflow
