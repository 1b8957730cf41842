/*
 * Cuts the plain background out of a picture by colour, and draws the start arrow on opaque white
 * so that it can go through the same cut.
 */
#include "ui/trend_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace TrendPicture {

QImage withTransparentBackground(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    // The mask ignores alpha, so only red, green and blue decide a match. A null picture has
    // already returned, since it has no bottom row to read.
    const QRgb key = image.pixel(0, image.height() - 1) & 0x00FFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == key)
                line[x] = 0;
    }
    return image;
}

QPixmap transparentPixmap(const QImage& picture)
{
    return QPixmap::fromImage(withTransparentBackground(picture));
}

QPixmap initialArrow()
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read again.
        QPainter p(&image);
        // Smoothed edges would leave grey pixels that differ from the white key and stay as a
        // fringe.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPointF(3, 20), QPointF(17, 6));
        QPainterPath head;
        head.moveTo(21, 2);
        head.lineTo(21, 13);
        head.lineTo(10, 2);
        head.closeSubpath();
        p.fillPath(head, Qt::black);
    }
    return transparentPixmap(image);
}

}  // namespace TrendPicture
