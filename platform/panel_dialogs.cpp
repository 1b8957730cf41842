#include "platform/panel_dialogs.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QPalette>

PanelDialogs::PanelDialogs()
    : colour(Qt::black),
      font{QFont(QStringLiteral("MS Sans Serif"), 8), QGuiApplication::palette().color(QPalette::WindowText)}
{
}

bool PanelDialogs::executeColour(QWidget* parent)
{
    QColor chosen = colour;
    if (!pickColour(chosen, parent))
        return false;
    colour = chosen;
    return true;
}

bool PanelDialogs::executeFont(QWidget* parent)
{
    PanelFont chosen = font;
    if (!pickFont(chosen, parent))
        return false;
    font = chosen;
    return true;
}

bool QtPanelDialogs::pickColour(QColor& colour, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(colour, parent, QStringLiteral("Farbe"));
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}

bool QtPanelDialogs::pickFont(PanelFont& font, QWidget* parent)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font.font, parent, QStringLiteral("Schriftart"));
    if (!ok)
        return false;
    font.font = chosen;
    return true;
}
