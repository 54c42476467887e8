#pragma once
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// Finds controls a person would see cut: a visible child reaching outside its visible parent, a control
// hidden by a scroll area or the window's edge, a picture stretched out of shape, or a
// label (or a button) whose text needs more room than it has. Pages are checked at the sizes the
// main window really takes, because every size comes from its scale factor.
namespace LayoutCheck {

// The sizes every page is checked at: 960x600, 1280x800 and 1920x1200.
QList<QSize> standardSizes();
// The same sizes (kept for the tests that name the middle one).
QList<QSize> standardAndMiddleSizes();
QString sizeTag(const QSize &size);

// Resizes and shows the main window (which sets the scale factor and tells the pages) and lets
// the event loop settle.
void setMainWindowSize(const QSize &size);

// Shows `widget` (a page of the main window, or a top-level window) and runs the event loop
// until its layouts have settled.
void settle(QWidget *widget);

// One line per fault, "[rule] path: what is wrong", naming the widget; empty when nothing is cut.
// Widgets carrying the dynamic property "layoutCheckExempt" (a text giving the reason) are not
// checked, nor are their children. The rules:
// - outside: a visible child reaches outside its visible parent;
// - hidden: a control is hidden by a scroll area's view where that area cannot scroll (no scroll
//   bar that way), or lies past the window's edge (also below a scroll area that fills the window:
//   a page fits its window without scrolling);
// - text: a label's or button's text needs more room than it has (an icon beside it included), or
//   a word-wrapped label breaks a word of a spaced script inside because the word is wider than it,
//   or a push button's text lies over a drawing of its own picture (an arrow, the picture's edge)
//   where it should stand on a plain field;
// - overlap: two visible siblings both draw on the same area beyond a few pixels, unless one is
//   declared an overlay (overlay(), the dynamic property "layoutCheckOverlay") or the lower one is
//   a panel (no text, no control) holding the upper one whole;
// - covered: another visible widget lies over the centre of a control a person clicks (buttons,
//   inputs, and widgets of ours with a click signal), so the click goes to it;
// - font: the same widget of the same page (test function and row, the window size aside) keeps
//   its text size at 1920x1200 as at 960x600 while its box, or its parent's, grew half as large
//   again; the check keeps what it saw at one size for the other, whichever comes first. A widget
//   whose size or font the lessons fix in pixels (fixedSize(), the dynamic property
//   "layoutCheckFixedSize"), and everything inside it, is not held to this rule;
// - picture: the faults of pictureProblems();
// - unseen: the window does not show `root`: it or a widget holding it is hidden (a stack's other
//   page), a later sibling covers all of it, it lies outside its window, or the window is not shown
//   and exposed. A check of a page not on screen would pass whatever the page holds;
// - blank: the window shows one flat colour where `root` lies, so nothing of it is drawn (a page
//   with content draws more than one colour); a page meant to be one colour says so with blank().
// Faults listed in knownfaults.h are passed (printed once); every other fails.
QStringList problems(QWidget *root);

// Every picture a style sheet stretches over a widget (border-image, in any state) must suit its
// place: aspect ratio within 10% of the widget's, shown at no less than half and no more than
// twice its own pixel size (our pictures are drawn at twice the design size, so the design
// size, 960x600, shows them at half and 1920x1200 at their own size).
// The size rule holds for the program's own pictures (the resources, ":/"); lesson pictures come
// at whatever resolution the server keeps, and only their shape is checked. A test that draws
// pictures of its own for the check names their folder here.
QStringList pictureProblems(QWidget *root);
void addOwnPictures(const QString &prefix);
// Where the same prescribed picture fills two places of different shapes, it is drawn for one;
// the other widget is named here with the reason (its children are still checked).
void exemptPicture(QWidget *widget, const QString &reason);

// Marks a widget whose size or font is prescribed in pixels and so stays the same at every window
// size (its other rules still hold: it must fit, not overlap, not be cut). A page that carries the
// mark itself sets the dynamic property "layoutCheckFixedSize" (a text giving the reason).
void fixedSize(QWidget *widget, const QString &reason);

// Marks a page that is meant to show one flat colour (nothing drawn on it on purpose).
void blank(QWidget *widget, const QString &reason);

// Marks a widget whose size is prescribed too small for its text; the reason is printed once.
void exempt(QWidget *widget, const QString &reason);

// Marks a widget laid over its siblings on purpose (a badge, a mark, a result ring, a panel over
// the page): it may overlap them and cover their centres. A page that must carry the mark itself
// sets the dynamic property "layoutCheckOverlay" (a text giving the reason).
void overlay(QWidget *widget, const QString &reason);

} // namespace LayoutCheck

// Writes pictures of pages for a person to look at: `<build>/gallery/<name>_<w>x<h>.png` (or
// under $YELT_GALLERY_DIR; $YELT_GALLERY_FORMAT=jpg writes JPEG instead, as the sanitized build does).
namespace Gallery {
QString directory();
// Saves the widget as it is drawn; returns the file written (empty on failure).
QString save(const QString &name, QWidget *widget);
// Saves `popup` (a box or toast, a top-level window) drawn centred over a picture of `window`.
QString saveOver(const QString &name, QWidget *window, QWidget *popup);
} // namespace Gallery

namespace LayoutCheck {
// With YELT_LAYOUT_SURVEY=<file> in the environment problems() appends every fault it finds, the
// known ones too, to that file ("program/function(row): [rule] path: ..."), and this returns true
// so that the test goes on: one run lists the faults of every page (for a review, never for CI).
bool survey(const QStringList &problems);
} // namespace LayoutCheck

// Fails the current test with every fault found in `root`.
#define YELT_VERIFY_LAYOUT(root)                                                                  \
    do {                                                                                          \
        const QStringList layoutProblems_ = LayoutCheck::problems(root);                          \
        if (!LayoutCheck::survey(layoutProblems_))                                                \
            QVERIFY2(layoutProblems_.isEmpty(), qPrintable(layoutProblems_.join(QLatin1Char('\n')))); \
    } while (false)
