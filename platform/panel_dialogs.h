#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// A value panel's font as the font chooser handles it: face, size, style and
// colour.
struct PanelFont {
    QFont font;
    QColor colour;
};

// The colour and font choosers of the panels' context menu. Each holds its
// last choice between uses, as the platform's standard dialogs do. Real:
// QColorDialog and QFontDialog; tests choose without a person.
class PanelDialogs {
public:
    PanelDialogs();  // black; 8-point "MS Sans Serif" in the window-text colour
    virtual ~PanelDialogs() = default;

    QColor colour;   // what the colour chooser holds
    PanelFont font;  // what the font chooser holds

    // Opens the chooser on what it holds. On OK it holds the choice and the
    // result is true; on Cancel it keeps what it held.
    bool executeColour(QWidget* parent);
    bool executeFont(QWidget* parent);

protected:
    virtual bool pickColour(QColor& colour, QWidget* parent) = 0;
    virtual bool pickFont(PanelFont& font, QWidget* parent) = 0;
};

class QtPanelDialogs : public PanelDialogs {
protected:
    bool pickColour(QColor& colour, QWidget* parent) override;
    // Qt's font dialog offers underline and strike-out but no font colour;
    // the colour passes through unchanged.
    bool pickFont(PanelFont& font, QWidget* parent) override;
};
