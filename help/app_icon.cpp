#include "app_icon.h"

namespace lettrino {

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/lettrino/icons/lettrino-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap aboutLogo()
{
    return QPixmap(QStringLiteral(":/lettrino/icons/lettrino-banner.png"));
}

} // namespace lettrino
