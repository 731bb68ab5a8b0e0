/*
 * Builds the program's icon and the About box logo from images in the Qt resources, with a plate
 * painted behind the logo for dark backgrounds.
 */
#include "app_icon.h"

#include <QPainter>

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

bool isDarkBackground(const QColor &background)
{
    return background.lightness() < 128;
}

QPixmap aboutLogo(const QColor &background)
{
    QPixmap logo = aboutLogo();
    // A null logo has no size to build a plate on.
    if (!isDarkBackground(background) || logo.isNull())
        return logo;
    QPixmap plated(logo.size());
    // A new pixmap's pixels are undefined until filled.
    plated.fill(Qt::transparent);
    QPainter painter(&plated);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x8b, 0x65, 0x28), 1));
    painter.setBrush(QColor(0xfd, 0xf8, 0xea));
    // Around the tile and the name, which take the middle of the picture.
    painter.drawRoundedRect(QRectF(72.5, 0.5, 262, logo.height() - 1), 8, 8);
    // Drawn last, or the plate would cover the logo.
    painter.drawPixmap(0, 0, logo);
    return plated;
}

} // namespace lettrino
