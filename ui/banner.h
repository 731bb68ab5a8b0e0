#pragma once

#include <QPixmap>
#include <QSize>

// The program's banner: its name on a band in the style's highlight colours.
QPixmap bannerPixmap(const QSize &size);
