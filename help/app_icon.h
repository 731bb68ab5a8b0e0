#pragma once

#include <QIcon>
#include <QPixmap>

namespace lettrino {

// The program's icon in every size it is drawn in (16 to 256 pixels).
QIcon applicationIcon();

// The logo across the top of the About box, 400 by 57 pixels.
QPixmap aboutLogo();
// The logo for a box of that background: on a dark one, its dark wordmark
// lies on a light plate.
QPixmap aboutLogo(const QColor &background);
// Whether dark text would be hard to read on that colour.
bool isDarkBackground(const QColor &background);

} // namespace lettrino
