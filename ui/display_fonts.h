#pragma once

#include <QFont>

// Fonts of the main window and its views. The windows were laid out for an
// 11-pixel "MS Sans Serif", which Linux lacks; Liberation Sans (Arial's
// metrics) at the same pixel heights keeps every field inside its panel.
namespace DisplayFonts {

// The default font of the panels and views: 11 pixels.
QFont standard();
// The header clock and date: bold, 13 pixels.
QFont header();
// The stamp fields that stand side by side in the dew point panels: the
// same height in a narrow face, so a full time and date fit each half.
QFont narrowFace();
// The scale texts beside the bars: "Arial", 8 pixels, every style attribute
// fixed so a panel's font never reaches them.
QFont scale();

}  // namespace DisplayFonts
