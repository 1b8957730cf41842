#pragma once

#include "platform/panel_dialogs.h"

#include <QColor>
#include <cstdint>

class QGroupBox;
class QPalette;

// A panel colour is kept as the settings file stores it: 0x00BBGGRR for a
// mixed colour, or 0x80000000 plus the index of one of the window system's
// standard colours. The button face (index 15) is the panels' default.
constexpr int32_t ButtonFaceColour = int32_t(0x8000000F);
constexpr int DefaultPanelFontSize = 8;

// The colour a stored number stands for; system colours come from the palette
// role closest to the Windows colour of that index.
QColor colourFromNumber(int32_t number, const QPalette& systemPalette);
int32_t numberFromColour(const QColor& colour);

// The panel's stored colour number (the button face until one is set). It is
// kept on the panel as given, so a system colour is written back as read.
int32_t panelColour(const QGroupBox* panel);
// Sets the panel's background: the group box, its title and its texts (the
// labels are transparent and show it).
void setPanelColour(QGroupBox* panel, int32_t number);

// The panel's font for the font chooser, and the chosen font given to the
// panel's title and texts. The scale texts (property "scaleText") keep their
// own font and text colour; bars and the trend picture (property
// "keepsOwnLook") keep their whole palette and font, whatever the panel's
// colour and font.
PanelFont panelFont(const QGroupBox* panel);
void setPanelFont(QGroupBox* panel, const PanelFont& font);
// In points; a panel font set in pixels counts 96 dots per inch.
int panelFontSize(const QGroupBox* panel);
void setPanelFontSize(QGroupBox* panel, int points);
