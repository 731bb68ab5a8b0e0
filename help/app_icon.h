#pragma once

#include <QIcon>
#include <QPixmap>

namespace lettrino {

// The program's icon in every size it is drawn in (16 to 256 pixels).
QIcon applicationIcon();

// The logo across the top of the About box, 400 by 57 pixels.
QPixmap aboutLogo();

} // namespace lettrino
