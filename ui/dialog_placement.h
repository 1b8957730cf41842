#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QScreen>

// The settings dialogs and the folder chooser open centred on the desktop
// each time they are shown, wherever the user left them before.
inline void centreOnDesktop(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect outer = window.frameGeometry();
    window.move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}
