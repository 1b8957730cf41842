#pragma once

#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>

// A secondary window opens centred over the main window the first time it is
// shown, and stays where the user puts it after that.
inline void centreOverOnce(QWidget& window, const QWidget& main, bool& placed)
{
    if (placed)
        return;
    placed = true;
    const QRect outer = window.frameGeometry();
    window.move(main.frameGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}

// A dialog that opens in the middle of the screen it is on, each time. Its
// frame is known only once it has been shown; until then the client area is
// centred.
inline void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect outer = window.frameGeometry();
    window.move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}
