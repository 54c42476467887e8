#pragma once
#include <QRect>

class QWidget;

// Where a frameless tool window (message box, toast) is centred: over the main window when it
// is shown, else over the active window (the log-in window before log-in), else the screen.
QRect popupAnchorArea();
void centrePopup(QWidget *popup);
