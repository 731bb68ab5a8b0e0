/*
 * Paints the banner afresh on each call, a gradient band with the title and tag line over it, in
 * the application palette's colours at that moment.
 */
#include "banner.h"

#include <QApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

QPixmap bannerPixmap(const QSize &size)
{
    QPixmap pixmap(size);
    const QPalette palette = QApplication::palette();
    QPainter painter(&pixmap);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0, palette.color(QPalette::Highlight));
    band.setColorAt(1, palette.color(QPalette::Highlight).lighter(160));
    // A new pixmap starts uninitialised, so the band has to cover all of it.
    painter.fillRect(pixmap.rect(), band);
    QFont title(QStringLiteral("Liberation Serif"));
    // The title scales with the banner: 60 pixels high gives 60 * 11 / 20 = 33.
    title.setPixelSize(size.height() * 11 / 20);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(palette.color(QPalette::HighlightedText));
    painter.drawText(pixmap.rect().adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Lettrino"));
    QFont tag = QApplication::font();
    tag.setPixelSize(12);
    painter.setFont(tag);
    // Negative offsets move the right and bottom edges inward, as margins.
    painter.drawText(pixmap.rect().adjusted(0, 0, -14, -8), Qt::AlignBottom | Qt::AlignRight,
                     QStringLiteral("Scrabble word finder"));
    return pixmap;
}
