#pragma once
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// Finds controls a person would see cut: a visible child reaching outside its visible parent, or a
// label (or a button) whose text needs more room than it has. Pages are checked at the sizes the
// main window really takes, because every size comes from its scale factor.
namespace LayoutCheck {

// The sizes every page is checked at.
QList<QSize> standardSizes();
// Those and 1280x800 between them, for the pages of the course player and the shared popups.
QList<QSize> standardAndMiddleSizes();
QString sizeTag(const QSize &size);

// Resizes and shows the main window (which sets the scale factor and tells the pages) and lets
// the event loop settle.
void setMainWindowSize(const QSize &size);

// Shows `widget` (a page of the main window, or a top-level window) and runs the event loop
// until its layouts have settled.
void settle(QWidget *widget);

// One line per fault, naming the widget; empty when nothing is cut. Widgets carrying the dynamic
// property "layoutCheckExempt" (a text giving the reason) are not checked, nor are their children.
QStringList problems(QWidget *root);

// Marks a widget whose size is prescribed too small for its text; the reason is printed once.
void exempt(QWidget *widget, const QString &reason);

} // namespace LayoutCheck

// Writes pictures of pages for a person to look at: `<build>/gallery/<name>_<w>x<h>.png` (or
// under $YELT_GALLERY_DIR).
namespace Gallery {
QString directory();
// Saves the widget as it is drawn; returns the file written (empty on failure).
QString save(const QString &name, QWidget *widget);
// Saves `popup` (a box or toast, a top-level window) drawn centred over a picture of `window`.
QString saveOver(const QString &name, QWidget *window, QWidget *popup);
} // namespace Gallery

// Fails the current test with every fault found in `root`.
#define YELT_VERIFY_LAYOUT(root)                                                                  \
    do {                                                                                          \
        const QStringList layoutProblems_ = LayoutCheck::problems(root);                          \
        QVERIFY2(layoutProblems_.isEmpty(), qPrintable(layoutProblems_.join(QLatin1Char('\n')))); \
    } while (false)
