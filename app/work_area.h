#pragma once

// Where a window goes so that the whole of it lies in the work area of its
// screen (the desktop less its task bars and panels, on every side).

#include <QPoint>
#include <QRect>

namespace lettrino {

// The outer top-left corner that brings the window `outer` (frame included)
// inside `area`, moving it as little as possible. A window larger than the
// area keeps its top-left corner on the area's, so that its caption and
// system menu stay within reach.
QPoint cornerOnWorkArea(const QRect &outer, const QRect &area);

} // namespace lettrino
