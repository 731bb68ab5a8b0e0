#pragma once

#include <QMargins>
#include <QSize>
#include <QWidget>
#include <QWindow>

// The frame that the window system draws around a top-level window. Before
// the window exists on screen there is none yet: QWidget::frameGeometry()
// would then be one pixel short of the window's own size.
inline QMargins windowFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The size of a top-level window with its frame.
inline QSize outerSize(const QWidget *window)
{
    return window->size().grownBy(windowFrame(window));
}
