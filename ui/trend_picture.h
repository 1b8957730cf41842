#pragma once

#include <QImage>
#include <QPixmap>

// The barometer panel's trend picture.
namespace TrendPicture {

// A picture drawn transparent: every pixel of the bottom-left pixel's colour
// lets the panel show through, as bitmaps with a plain background expect.
QImage withTransparentBackground(const QImage& picture);
QPixmap transparentPixmap(const QImage& picture);

// Shown before the first trend is known: a 24 x 24 black arrow pointing up
// and to the right on a transparent background.
QPixmap initialArrow();

}  // namespace TrendPicture
