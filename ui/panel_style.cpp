#include "ui/panel_style.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPalette>
#include <QVariant>

#include <algorithm>

namespace {

const char* const kColourProperty = "panelColour";
const char* const kScaleTextProperty = "scaleText";
const char* const kOwnLookProperty = "keepsOwnLook";

// Windows' standard colour indices (COLOR_SCROLLBAR = 0 ...) and the palette
// roles that play their part in Qt.
QPalette::ColorRole roleForSystemColour(int index)
{
    switch (index) {
    case 1:   // desktop
    case 4:   // menu
    case 10:  // active border
    case 11:  // inactive border
    case 30:  // menu bar
        return QPalette::Window;
    case 5:  // window
        return QPalette::Base;
    case 6:   // window frame
    case 21:  // 3D dark shadow
        return QPalette::Shadow;
    case 7:  // menu text
    case 8:  // window text
        return QPalette::WindowText;
    case 2:   // active caption
    case 3:   // inactive caption
    case 13:  // highlight
    case 27:  // gradient active caption
    case 28:  // gradient inactive caption
    case 29:  // menu highlight
        return QPalette::Highlight;
    case 9:   // caption text
    case 14:  // highlight text
    case 19:  // inactive caption text
        return QPalette::HighlightedText;
    case 12:  // application workspace
        return QPalette::Mid;
    case 16:  // button shadow
        return QPalette::Dark;
    case 17:  // grey text
        return QPalette::PlaceholderText;
    case 18:  // button text
        return QPalette::ButtonText;
    case 20:  // button highlight
        return QPalette::Light;
    case 22:  // 3D light
        return QPalette::Midlight;
    case 23:  // tooltip text
        return QPalette::ToolTipText;
    case 24:  // tooltip background
        return QPalette::ToolTipBase;
    case 26:  // hot-tracked item
        return QPalette::Link;
    default:  // 15 button face, 0 scroll bar and anything unknown
        return QPalette::Button;
    }
}

// Makes every attribute of the widget's font and its text colour its own, so
// the panel's font and colour no longer pass down to it.
void pinOwnFontAndTextColour(QWidget* w)
{
    QFont f = w->font();
    f.setResolveMask(QFont::AllPropertiesResolved);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::WindowText));
    w->setPalette(p);
}

// Makes every colour of the widget's palette and its font its own: a bar
// draws its frame and groove from the window colour, which a panel colour
// would otherwise tint.
void pinWholeLook(QWidget* w)
{
    QPalette p = w->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            p.setBrush(g, r, p.brush(g, r));
        }
    }
    w->setPalette(p);
    QFont f = w->font();
    f.setResolveMask(QFont::AllPropertiesResolved);
    w->setFont(f);
}

bool keepsOwnLook(const QWidget* w) { return w->property(kOwnLookProperty).toBool(); }

// Before a panel's colour or font changes: what passes it by keeps what it
// shows now.
void pinScaleTextsAndBars(QGroupBox* panel)
{
    const auto children = panel->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (w->property(kScaleTextProperty).toBool())
            pinOwnFontAndTextColour(w);
        else if (keepsOwnLook(w))
            pinWholeLook(w);
    }
}

}  // namespace

QColor colourFromNumber(int32_t number, const QPalette& systemPalette)
{
    const auto n = static_cast<uint32_t>(number);
    if (n & 0x80000000u)
        return systemPalette.color(QPalette::Active, roleForSystemColour(int(n & 0xFFu)));
    return QColor(int(n & 0xFFu), int((n >> 8) & 0xFFu), int((n >> 16) & 0xFFu));
}

int32_t numberFromColour(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return int32_t(uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16));
}

int32_t panelColour(const QGroupBox* panel)
{
    const QVariant v = panel->property(kColourProperty);
    return v.isValid() ? v.value<int32_t>() : ButtonFaceColour;
}

void setPanelColour(QGroupBox* panel, int32_t number)
{
    pinScaleTextsAndBars(panel);
    panel->setProperty(kColourProperty, QVariant::fromValue(number));
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colourFromNumber(number, QGuiApplication::palette()));
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

// The panels are laid out in pixels, as on the screen of 96 dots per inch the
// program was made for; a panel whose font is set in pixels keeps it so, with
// a point size turned into pixels the same way (8 points are 11 pixels).
static int pointsToPixels(double points) { return qRound(points * 96.0 / 72.0); }
static int pixelsToPoints(int pixels) { return qRound(pixels * 72.0 / 96.0); }

PanelFont panelFont(const QGroupBox* panel)
{
    QFont f = panel->font();
    if (f.pixelSize() > 0)
        f.setPointSize(std::max(1, pixelsToPoints(f.pixelSize())));
    return PanelFont{f, panel->palette().color(QPalette::WindowText)};
}

void setPanelFont(QGroupBox* panel, const PanelFont& font)
{
    pinScaleTextsAndBars(panel);
    // A face the window gave a field of its own (narrow time stamps) yields
    // to the face the user chose for the panel.
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!w->property(kScaleTextProperty).toBool() && !keepsOwnLook(w))
            w->setFont(QFont());
    }
    QFont f = font.font;
    if (panel->font().pixelSize() > 0 && f.pointSizeF() > 0)
        f.setPixelSize(std::max(1, pointsToPixels(f.pointSizeF())));
    panel->setFont(f);
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, font.colour);
    p.setColor(QPalette::Text, font.colour);
    panel->setPalette(p);
}

int panelFontSize(const QGroupBox* panel)
{
    const QFont& f = panel->font();
    const int size = f.pixelSize() > 0 ? pixelsToPoints(f.pixelSize()) : qRound(f.pointSizeF());
    return size > 0 ? size : DefaultPanelFontSize;
}

void setPanelFontSize(QGroupBox* panel, int points)
{
    pinScaleTextsAndBars(panel);
    QFont f = panel->font();
    if (f.pixelSize() > 0)
        f.setPixelSize(pointsToPixels(points));
    else
        f.setPointSize(points);
    panel->setFont(f);
}
