#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QColorDialog;
class QComboBox;
class QLabel;
class QFontDialog;
class QWidget;

// A value panel's font as the font chooser handles it: face, size, style and
// colour.
struct PanelFont {
    QFont font;
    QColor colour;
};

// The colour and font choosers of the panels' context menu. Each holds its
// last choice between uses, as the platform's standard dialogs do. Real:
// QColorDialog and FontColourDialog; tests choose without a person.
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
    bool pickFont(PanelFont& font, QWidget* parent) override;
};

// The colour chooser as the program opens it: Qt's own dialog, not the
// desktop's, so it speaks the program's language everywhere (German from
// Qt's catalogue, or Qt's own English).
QColorDialog* makeColourChooser(const QColor& start, QWidget* parent);

// The font chooser: Qt's font dialog (face, style, size, underline,
// strike-out) with the font's colour beside it, which Qt's dialog lacks. The
// colour is one of sixteen named ones or any other from the colour chooser.
class FontColourDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontColourDialog(QWidget* parent = nullptr);

    void setChoice(const PanelFont& font);
    PanelFont choice() const;

    QFontDialog* fontPart = nullptr;
    QComboBox* colourBox = nullptr;  // the named colours, a custom one, "Weitere Farben..."

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showColour(const QColor& colour);
    void colourActivated(int index);

    QLabel* colourLabel_ = nullptr;
    QColor colour_;
};
