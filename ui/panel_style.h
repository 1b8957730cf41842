#pragma once

#include "config/settings_file.h"
#include "platform/panel_dialogs.h"

#include <QColor>
#include <cstdint>

class QGroupBox;
class QPalette;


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
