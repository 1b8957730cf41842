/*
 * Builds the fonts of the display, with sizes in pixels rather than points so that text height
 * does not change with the screen's DPI.
 */
#include "ui/display_fonts.h"

#include <QStringList>

namespace DisplayFonts {

namespace {

QFont sans(int pixels)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // Steers Qt to a sans-serif substitute when the named family is not installed.
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    return f;
}

}  // namespace

QFont standard() { return sans(11); }

QFont header()
{
    QFont f = sans(13);
    f.setBold(true);
    return f;
}

QFont narrowFace()
{
    // Only the face: size and style still come from the panel's font.
    QFont f;
    // Qt tries the families in this order, so the second counts only where the first is missing.
    f.setFamilies(QStringList{QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    return f;
}

QFont scale()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(8);
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

}  // namespace DisplayFonts
