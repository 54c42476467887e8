/*
 * Chooses the anchor rectangle in order: the shown main window, the active window, the primary
 * screen, and finally the main window's frame. centrePopup moves a popup's centre onto that
 * rectangle.
 */
#include "popupplacement.h"

#include "zamtomainwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

QRect popupAnchorArea()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    if (window->isVisible() && !window->isMinimized())
        return window->frameGeometry();
    if (QWidget *active = QApplication::activeWindow())
        return active->frameGeometry();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    // Reached only when there is no primary screen, so the main window's frame serves even while
    // it is hidden.
    return window->frameGeometry();
}

void centrePopup(QWidget *popup)
{
    const QRect area = popupAnchorArea();
    // With the area centred at (960, 540), a 360 by 280 popup gets its top-left corner at (780,
    // 400).
    popup->move(area.center() - QPoint(popup->width() / 2, popup->height() / 2));
}
