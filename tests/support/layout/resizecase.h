#pragma once
#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdio>

#include "layoutcheck.h"

class QWidget;

// A page must look after the window changed its size as it looks when opened at that size: a page
// that sized its cards, fonts or overlays once, when it was shown or filled, keeps the old window's
// sizes. The resize case holds a page resized to each standard size against the same page opened
// there.
namespace LayoutCheck {

// The check's own names (layoutcheck.cpp): a widget's path that stays the same from one open of a
// page to the next, and the test function and row being run, the window size aside.
QString widgetPath(const QWidget *widget, const QWidget *root);
QString pageOfRun();

// Where a widget stands in its parent, the pixel size of its text and whether its text is cut short
// with "…".
struct Place
{
    QRect geometry;
    int fontPx = 0;
    bool cut = false;
};
// The root and every widget the check walks under it, by its stable path.
using Snapshot = QHash<QString, Place>;
Snapshot snapshot(QWidget *root);

// One line per widget that stands, reads or is cut otherwise in `resized` than in `fresh`:
// "[resize] path: what differs"; empty when both show the same. Widgets of one class and name
// under one parent (the cards of a grid) are held against each other as a set, since a page that
// shuffles its options shows the same cards in the same places in another order.
QStringList differences(const Snapshot &fresh, const Snapshot &resized);

// Marks a widget whose children differ from one open of the page to the next (words a row sorts
// in the order the page shuffled them): after a resize it is held to its place, its children only
// to the check.
void variesPerOpen(QWidget *widget, const QString &reason);

// For each fresh open of a page at a standard size (a gallery row), after its check and picture:
// resizes the window to each other standard size with this page open and names the faults of
// problems() there, then holds what the page shows against the fresh open at that size (the row
// of that size: the same test function, row tag and picture name, the size aside; a resize to a
// size whose row comes later is held against it in that row). Each line starts with the two sizes
// ("1920x1200 -> 960x600: "). Leaves the window at the size it found. A step that finds a fault at
// once writes a picture of the page to the gallery, "<picture>_from_<size>_resized_<size>" (none
// for an empty name). At the last standard size, names a size the page was never opened at, with
// the command that runs the page's rows of every size together (a row run alone meets this).
QStringList resizeCase(QWidget *root, const QString &picture = QString());

} // namespace LayoutCheck

// Fails the current test with the faults of a resize case. Each line is also printed whole, since a
// test's message is cut at a length, and to the error stream, which the test's limit on warnings
// does not silence.
#define YELT_VERIFY_RESIZE_FAULTS(faults)                                                                              \
    do {                                                                                                               \
        const QStringList resizeProblems_ = (faults);                                                                  \
        if (!LayoutCheck::survey(resizeProblems_)) {                                                                   \
            for (const QString &line_ : resizeProblems_)                                                               \
                fprintf(stderr, "resize fault in %s(%s): %s\n", QTest::currentTestFunction(),                          \
                        QTest::currentDataTag() ? QTest::currentDataTag() : "", qPrintable(line_));                    \
            QVERIFY2(resizeProblems_.isEmpty(), qPrintable(QStringLiteral("%1 faults after resizes, the first: %2")    \
                                                               .arg(resizeProblems_.size())                            \
                                                               .arg(resizeProblems_.value(0))));                       \
        }                                                                                                              \
    } while (false)

// Runs the resize case of `root` and fails the current test with its faults.
#define YELT_VERIFY_RESIZES(root, picture) YELT_VERIFY_RESIZE_FAULTS(LayoutCheck::resizeCase((root), (picture)))
