#include "work_area.h"

#include <algorithm>

namespace lettrino {

QPoint cornerOnWorkArea(const QRect &outer, const QRect &area)
{
    // QRect's right() and bottom() are the last pixel in: the edges one past.
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    const int left = std::max(area.x(), std::min(outer.x(), right - outer.width()));
    const int top = std::max(area.y(), std::min(outer.y(), bottom - outer.height()));
    return QPoint(left, top);
}

} // namespace lettrino
