#include "layoutcheck.h"

#include "knownfaults.h"
#include "zamtomainwindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {
// Rounding of scaled sizes may put an edge one pixel off.
constexpr int kTolerance = 1;
// Two items may share an edge or a shadow; a larger common area hides one of them.
constexpr int kOverlapPx = 4;
// Pixels both items draw before they are taken as drawn over each other (not a touching rim).
constexpr int kOverlapInk = 25;
// What a push button puts between its icon and its text.
constexpr int kIconSpacing = 4;
// The share of a button's text area (in percent) its picture may mark before the text is taken
// as drawn over the picture's drawing.
constexpr int kMarkPercent = 2;
const char kOverlay[] = "layoutCheckOverlay";
const char kExempt[] = "layoutCheckExempt";
const char kFixedSize[] = "layoutCheckFixedSize";
const char kBlank[] = "layoutCheckBlank";

QString describe(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return QStringLiteral("%1#%2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

QString path(const QWidget *w, const QWidget *root)
{
    QStringList parts;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        parts.prepend(describe(p));
        if (p == root)
            break;
    }
    return parts.join(QStringLiteral(" > "));
}

QString rectText(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool isScrolledContent(const QWidget *w)
{
    // The content of a scroll area may be larger than its viewport: that is what scrolling is for.
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return false;
    const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
    return area && area->viewport() == parent;
}

bool isPlainText(const QLabel *label)
{
    return !label->text().isEmpty() && label->pixmap(Qt::ReturnByValue).isNull() && !label->movie();
}

void checkLabel(const QLabel *label, const QWidget *root, QStringList &out)
{
    if (!isPlainText(label))
        return;
    const QRect r = label->rect();
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(r.width());
        if (needed > r.height() + kTolerance)
            out << QStringLiteral("[text] %1: text \"%2\" needs %3 px of height at width %4, has %5")
                       .arg(path(label, root), label->text().left(60))
                       .arg(needed)
                       .arg(r.width())
                       .arg(r.height());
        // A word wider than the line is broken inside: "libr-ary" reads as two words. Only words
        // of spaced scripts; Chinese may break between any two characters.
        if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText)
            return;
        const QFontMetrics fm(label->font());
        const int line = label->contentsRect().width() - 2 * label->margin();
        static const QRegularExpression space(QStringLiteral("\\s+"));
        for (const QString &word : label->text().split(space, Qt::SkipEmptyParts)) {
            bool spaced = true;
            for (const QChar c : word)
                spaced = spaced && c.unicode() < 0x2E80;
            if (spaced && fm.horizontalAdvance(word) > line + kTolerance) {
                out << QStringLiteral("[text] %1: the word \"%2\" needs %3 px, the line has %4: it is broken inside")
                           .arg(path(label, root), word.left(40))
                           .arg(fm.horizontalAdvance(word))
                           .arg(line);
                break;
            }
        }
        return;
    }
    const QSize hint = label->sizeHint();
    if (hint.width() > r.width() + kTolerance || hint.height() > r.height() + kTolerance)
        out << QStringLiteral("[text] %1: text \"%2\" needs %3x%4, has %5x%6")
                   .arg(path(label, root), label->text().left(60))
                   .arg(hint.width())
                   .arg(hint.height())
                   .arg(r.width())
                   .arg(r.height());
}

void checkButton(const QAbstractButton *button, const QWidget *root, QStringList &out)
{
    const QString text = button->text();
    if (text.isEmpty())
        return;
    QSize needed;
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
        needed = button->sizeHint();
    } else {
        // Push buttons often carry fixed sizes and pictures; only the text itself must fit. A
        // single line is drawn centred, so its ink, not the font's full line height, must fit
        // (a part number in a small square button is whole).
        const QFontMetrics fm(button->font());
        QString plain = text;
        plain.remove(QLatin1Char('&'));
        int width = 0;
        for (const QString &line : plain.split(QLatin1Char('\n')))
            width = qMax(width, fm.horizontalAdvance(line));
        const int lines = plain.count(QLatin1Char('\n')) + 1;
        needed = QSize(width, lines == 1 ? fm.tightBoundingRect(plain).height() : fm.height() * lines);
        // An icon beside the text takes its own room in the same row.
        if (!button->icon().isNull()) {
            auto *tool = qobject_cast<const QToolButton *>(button);
            if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                return;
            if (!tool || tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                needed.rwidth() += button->iconSize().width() + kIconSpacing;
        }
    }
    const QRect r = button->contentsRect();
    if (needed.width() > r.width() + kTolerance || needed.height() > r.height() + kTolerance)
        out << QStringLiteral("[text] %1: text \"%2\" needs %3x%4, has %5x%6")
                   .arg(path(button, root), text.left(60))
                   .arg(needed.width())
                   .arg(needed.height())
                   .arg(r.width())
                   .arg(r.height());
}

// A push button's picture (its border-image or background) as its style draws it, with `text`
// over it or none; without its icon, which stands beside the text, not under it.
QImage drawnButton(const QPushButton *button, const QString &text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    else if (!button->isFlat())
        option.state |= QStyle::State_Raised;
    if (button->isChecked())
        option.state |= QStyle::State_On;
    option.text = text;
    QImage image(button->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(button->font());
    button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
    return image;
}

int colourDistance(QRgb a, QRgb b)
{
    return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
}

// Where a button's text is drawn over its picture, the picture under it must be a plain field (one
// colour, or a gentle gradient): a drawing of the picture there (an arrow, a rim, its edge) shows
// through the letters, and a person reads neither.
void checkTextOverPicture(const QPushButton *button, const QWidget *root, QStringList &out)
{
    if (button->text().isEmpty() || button->size().isEmpty())
        return;
    const QImage picture = drawnButton(button, QString());
    const QImage withText = drawnButton(button, button->text());
    // The text's box: where the text changes the picture clearly (its letters, not their soft rims).
    constexpr int kInk = 96;
    QRect text;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (colourDistance(picture.pixel(x, y), withText.pixel(x, y)) >= kInk)
                text |= QRect(x, y, 1, 1);
    // An icon stands beside the text and moves it over by half its room.
    if (!button->icon().isNull())
        text.translate((button->iconSize().width() + kIconSpacing) / 2, 0);
    text &= picture.rect();
    if (text.isEmpty())
        return;
    // The field is the colour most of the picture under the text has (near colours taken as one).
    constexpr QRgb kNear = 0xf0f0f0f0;
    QHash<QRgb, int> counts;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            ++counts[picture.pixel(x, y) & kNear];
    QRgb field = 0;
    int most = -1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > most) {
            most = it.value();
            field = it.key();
        }
    }
    constexpr int kMark = 72;
    int marks = 0;
    QRect drawing;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            if (colourDistance(picture.pixel(x, y) & kNear, field) >= kMark) {
                ++marks;
                drawing |= QRect(x, y, 1, 1);
            }
        }
    }
    // A few pixels are the rim of a rounded field meeting a corner of the text's box.
    if (marks * 100 < text.width() * text.height() * kMarkPercent)
        return;
    out << QStringLiteral("[text] %1: text \"%2\" at %3 lies over a drawing of the button's own picture at %4 "
                          "(%5 px unlike the field under the text): place the text beside it")
               .arg(path(button, root), button->text().left(60), rectText(text), rectText(drawing))
               .arg(marks);
}

// What a person operates or reads; a panel that is only a background may be cut by a scroll area.
bool isControl(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSlider *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QProgressBar *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return true;
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull() || label->movie();
    return false;
}

// A scroll area that fills its window is the window's frame, not a list: what it hides lies past
// the window's edge, and a scroll bar there only hints at it.
bool isWindowFrame(const QAbstractScrollArea *area)
{
    const QWidget *parent = area->parentWidget();
    return parent && parent->isWindow() && area->geometry().contains(parent->rect().adjusted(2, 2, -2, -2));
}

// Names `w` when an enclosing scroll area's viewport, or the window's edge, hides part of it: in
// the window's own frame always; in any other scroll area where it cannot be scrolled to, because
// that direction has no scroll bar shown.
void checkHidden(const QWidget *w, const QWidget *root, QStringList &out)
{
    const QRect own = w->rect();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p) {
            const QRect inView(w->mapTo(p, QPoint(0, 0)), own.size());
            const QRect view = p->rect().adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
            if (!view.contains(inView)) {
                // Hidden here; a list that scrolls to it is fine, and what it hides is not also
                // past an outer edge.
                const bool frame = isWindowFrame(area);
                const bool cutAcross = inView.left() < view.left() || inView.right() > view.right();
                const bool cutAlong = inView.top() < view.top() || inView.bottom() > view.bottom();
                const bool unreachable = (cutAcross && !area->horizontalScrollBar()->isVisible())
                    || (cutAlong && !area->verticalScrollBar()->isVisible());
                if (frame)
                    out << QStringLiteral("[hidden] %1: hidden past the window's edge: it lies at %2 of a window "
                                          "that shows %3 (the page must fit the window without scrolling)")
                               .arg(path(w, root), rectText(inView), rectText(p->rect()));
                else if (unreachable)
                    out << QStringLiteral("[hidden] %1: hidden by the view of %2: it lies at %3, the view shows %4 "
                                          "and has no scroll bar that way")
                               .arg(path(w, root), describe(area), rectText(inView), rectText(p->rect()));
                return;
            }
        }
        if (p->isWindow()) {
            const QRect inWindow(w->mapTo(p, QPoint(0, 0)), own.size());
            if (!p->rect().adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(inWindow))
                out << QStringLiteral("[hidden] %1: hidden past the window's edge: it lies at %2 of a window of %3")
                           .arg(path(w, root), rectText(inWindow), rectText(p->rect()));
            return;
        }
    }
}

// Qt's own composite controls place their parts over each other on purpose (a view and its bars,
// a spin box and its editor); their insides are no items of the page.
bool isComposite(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabWidget *>(w)
        || qobject_cast<const QStackedWidget *>(w);
}

bool isOverlay(const QWidget *w)
{
    return w->property(kOverlay).isValid();
}

// Which pixels of `region` (in `w`'s coordinates) the widget and its children draw on, without
// what lies behind it.
QImage inkOf(QWidget *w, const QRect &region)
{
    QImage image(region.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(region), QWidget::DrawChildren);
    return image;
}

// A panel behind a smaller item is its background: a frame or picture that holds the item whole
// and is not itself text or a control.
bool isBackdrop(const QWidget *lower, const QWidget *upper)
{
    if (!lower->geometry().contains(upper->geometry()))
        return false;
    if (qobject_cast<const QAbstractButton *>(lower))
        return false;
    if (auto *label = qobject_cast<const QLabel *>(lower))
        return label->text().isEmpty();
    return !isControl(lower);
}

// Two visible siblings that draw over each other: one hides part of the other (cards piled on
// each other, a badge over a title). An item declared an overlay may lie over its siblings.
void checkOverlaps(QWidget *parent, const QWidget *root, QStringList &out)
{
    if (isComposite(parent))
        return;
    QList<QWidget *> items;
    for (QObject *o : parent->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisibleTo(root) || child->isHidden()
            || child->geometry().isEmpty() || child->property(kExempt).isValid()
            || child->testAttribute(Qt::WA_DontShowOnScreen))
            continue;
        items << child;
    }
    // Children are painted in their order: a later one lies on top.
    for (int i = 0; i < items.size(); ++i) {
        for (int j = i + 1; j < items.size(); ++j) {
            QWidget *lower = items.at(i);
            QWidget *upper = items.at(j);
            if (isOverlay(lower) || isOverlay(upper))
                continue;
            const QRect common = lower->geometry() & upper->geometry();
            if (common.width() <= kOverlapPx || common.height() <= kOverlapPx)
                continue;
            if (isBackdrop(lower, upper))
                continue;
            const QImage a = inkOf(lower, common.translated(-lower->pos()));
            const QImage b = inkOf(upper, common.translated(-upper->pos()));
            int both = 0;
            for (int y = 0; y < a.height(); ++y) {
                const QRgb *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
                const QRgb *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
                for (int x = 0; x < a.width(); ++x)
                    both += (qAlpha(ra[x]) > 0 && qAlpha(rb[x]) > 0) ? 1 : 0;
            }
            if (both < kOverlapInk)
                continue;
            out << QStringLiteral("[overlap] %1: lies over its sibling %2 at %3, both drawn on %4 px there "
                                  "(declare an overlay if it is meant to)")
                       .arg(path(upper, root), describe(lower), rectText(common))
                       .arg(both);
        }
    }
}

// A control a person clicks: Qt's inputs and any widget that announces a click.
bool takesClicks(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSlider *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    const QMetaObject *meta = w->metaObject();
    // Qt's own classes say what they are above; a class of ours that signals a click takes clicks.
    for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name().toLower().contains("click"))
            return true;
    }
    return false;
}

// A part of one of Qt's composite controls (a scroll bar, a spin box's editor), not the content
// a scroll area shows.
bool insideComposite(const QWidget *w)
{
    for (const QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
        auto *area = qobject_cast<const QAbstractScrollArea *>(p);
        if (area && area->viewport() != child)
            return true;
    }
    return false;
}

// Names a control whose centre another visible widget covers: a click there reaches the cover.
// Only what is on screen can be clicked: a page the window does not show now is left alone.
void checkCovered(QWidget *w, const QWidget *root, QStringList &out)
{
    if (!w->isVisible() || !takesClicks(w) || w->testAttribute(Qt::WA_TransparentForMouseEvents)
        || insideComposite(w))
        return;
    QWidget *window = w->window();
    // A centre clipped away by a parent or a view is named by the other rules.
    QPoint at = w->rect().center();
    for (const QWidget *p = w; p != window; p = p->parentWidget()) {
        at = p->mapToParent(at);
        if (!p->parentWidget()->rect().contains(at))
            return;
    }
    QWidget *hit = window->childAt(at);
    if (!hit || hit == w || w->isAncestorOf(hit) || hit->isAncestorOf(w))
        return;
    // The cover is the branch that holds `hit` beside `w`; a declared overlay or an exempt one may lie there.
    for (QWidget *p = hit; p && !p->isAncestorOf(w); p = p->parentWidget()) {
        if (isOverlay(p) || p->property(kExempt).isValid())
            return;
    }
    out << QStringLiteral("[covered] %1: its centre is covered by %2, which takes the click")
               .arg(path(w, root), path(hit, window));
}

// The run a check belongs to: the test function and its row without the window size, so that the
// same page at 960x600 and at 1920x1200 share it.
QString pageId()
{
    const QString app = QCoreApplication::applicationName();
    const char *function = QTest::currentTestFunction();
    const char *tag = QTest::currentDataTag();
    return QStringLiteral("%1/%2(%3)").arg(app, QString::fromLatin1(function ? function : ""),
                                            QString::fromLocal8Bit(tag ? tag : ""));
}

QString pageKey()
{
    static const QRegularExpression size(QStringLiteral("\\d+x\\d+"));
    return pageId().replace(size, QStringLiteral("*"));
}

// The size the pages are scaled by: the main window's, or the checked window's where there is none.
QSize runWindowSize(const QWidget *root)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("ZamtoMainWindow") && top->isVisible())
            return top->size();
    }
    return root->window()->size();
}

// A size or font the lessons prescribe in pixels stays at every window size; the page says so itself.
bool fixedByDesign(const QWidget *w, const QWidget *root)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->property(kFixedSize).isValid())
            return true;
        if (p == root)
            break;
    }
    return false;
}

// Unnamed widgets are told apart by their place among their parent's children, and widgets that share
// a class and a name (the cards of a grid, the tiles of a row) by their order among those siblings, so
// that every card of a grid is held to the rule, not only a lone one.
int sameNamedOrder(const QWidget *w)
{
    int order = 0;
    int count = 0;
    for (const QObject *o : w->parentWidget()->children()) {
        if (!o->isWidgetType() || o->metaObject() != w->metaObject() || o->objectName() != w->objectName())
            continue;
        if (o == w)
            order = count;
        ++count;
    }
    return count > 1 ? order : -1;
}

QString stablePath(const QWidget *w, const QWidget *root)
{
    QStringList parts;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        QString part = describe(p);
        if (p->objectName().isEmpty() && p->parentWidget())
            part += QStringLiteral("[%1]").arg(p->parentWidget()->children().indexOf(const_cast<QWidget *>(p)));
        else if (p != root && p->parentWidget() && sameNamedOrder(p) >= 0)
            part += QStringLiteral("[%1]").arg(sameNamedOrder(p));
        parts.prepend(part);
        if (p == root)
            break;
    }
    return parts.join(QStringLiteral(" > "));
}

struct FontRecord
{
    int fontPx = 0;
    QSize box;
    QSize parentBox;
};

enum class Run { Design, Large, Other };

Run runOf(const QSize &window)
{
    const double scale = qMin(window.width() / 960.0, window.height() / 600.0);
    if (qAbs(scale - 1.0) < 0.05)
        return Run::Design;
    if (qAbs(scale - 2.0) < 0.05)
        return Run::Large;
    return Run::Other;
}

// Per page key and widget, what the design size showed and what the large one did.
QHash<QString, FontRecord> &fontRecords(Run run)
{
    static QHash<QString, FontRecord> design;
    static QHash<QString, FontRecord> large;
    return run == Run::Design ? design : large;
}

bool grew(const QSize &from, const QSize &to)
{
    constexpr double kGrown = 1.5;
    return to.width() >= from.width() * kGrown && to.height() >= from.height() * kGrown;
}

// Text that keeps its design-size font at 1920x1200 while its box (or the box holding it) doubled
// reads as small print in a large card.
void checkFontGrowth(const QList<QWidget *> &texts, const QWidget *root, QStringList &out)
{
    const Run run = runOf(runWindowSize(root));
    if (run == Run::Other)
        return;
    const QString page = pageKey();
    QHash<QString, FontRecord> seen;
    for (QWidget *w : texts) {
        if (fixedByDesign(w, root))
            continue;
        const QWidget *parent = w->parentWidget();
        seen.insert(stablePath(w, root), FontRecord{QFontInfo(w->font()).pixelSize(), w->size(),
                                                    parent && w != root ? parent->size() : w->size()});
    }
    QHash<QString, FontRecord> &mine = fontRecords(run);
    const QHash<QString, FontRecord> &other = fontRecords(run == Run::Design ? Run::Large : Run::Design);
    for (auto it = seen.constBegin(); it != seen.constEnd(); ++it) {
        mine.insert(page + QLatin1Char('|') + it.key(), it.value());
        const auto there = other.constFind(page + QLatin1Char('|') + it.key());
        if (there == other.constEnd())
            continue;
        const FontRecord &small = run == Run::Design ? it.value() : *there;
        const FontRecord &large = run == Run::Design ? *there : it.value();
        if (small.fontPx <= 0 || !(grew(small.box, large.box) || grew(small.parentBox, large.parentBox)))
            continue;
        constexpr double kFontGrown = 1.25;
        if (large.fontPx >= small.fontPx * kFontGrown)
            continue;
        out << QStringLiteral("[font] %1: its font is %2 px at 1920x1200 and %3 px at 960x600, while its box "
                              "grew from %4x%5 to %6x%7 (in %8x%9 to %10x%11)")
                   .arg(it.key())
                   .arg(large.fontPx)
                   .arg(small.fontPx)
                   .arg(small.box.width())
                   .arg(small.box.height())
                   .arg(large.box.width())
                   .arg(large.box.height())
                   .arg(small.parentBox.width())
                   .arg(small.parentBox.height())
                   .arg(large.parentBox.width())
                   .arg(large.parentBox.height());
    }
}

void walk(QWidget *w, const QWidget *root, QStringList &out, QList<QWidget *> &texts)
{
    checkOverlaps(w, root, out);
    for (QObject *o : w->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisibleTo(root) || child->isHidden())
            continue;
        if (child->property(kExempt).isValid())
            continue;
        const QRect g = child->geometry();
        if (!g.isEmpty() && !isScrolledContent(child)) {
            const QRect inside = w->rect().adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
            if (!inside.contains(g))
                out << QStringLiteral("[outside] %1: geometry %2 lies outside its parent %3")
                           .arg(path(child, root), rectText(g), rectText(w->rect()));
        }
        if (!g.isEmpty() && isControl(child))
            checkHidden(child, root, out);
        if (!g.isEmpty() && !isComposite(w))
            checkCovered(child, root, out);
        if (!g.isEmpty()) {
            if (auto *label = qobject_cast<QLabel *>(child)) {
                checkLabel(label, root, out);
                if (isPlainText(label) && !Qt::mightBeRichText(label->text()))
                    texts << label;
            } else if (auto *button = qobject_cast<QAbstractButton *>(child)) {
                checkButton(button, root, out);
                if (auto *push = qobject_cast<QPushButton *>(button))
                    checkTextOverPicture(push, root, out);
                if (!button->text().isEmpty())
                    texts << button;
            }
        }
        walk(child, root, out, texts);
    }
}

// The part of `root` its window shows, in the window's coordinates: clipped by every parent and
// less what later siblings (a page laid over it, the stack's other page) cover. Empty, with `why`
// saying so, when a person sees nothing of it: a check of a page that is not on screen passes
// whatever the page's insides are, and the picture beside it shows another page or none.
QRegion shownRegion(const QWidget *root, QString *why)
{
    const QWidget *window = root->window();
    if (!window->isVisible()) {
        *why = QStringLiteral("its window %1 is not shown").arg(describe(window));
        return {};
    }
    if (!window->windowHandle() || !window->windowHandle()->isExposed()) {
        *why =
            QStringLiteral("its window %1 is shown but not exposed (not yet drawn, or minimised)").arg(describe(window));
        return {};
    }
    for (const QWidget *p = root; p != window; p = p->parentWidget()) {
        if (p->isHidden()) {
            *why =
                p == root ? QStringLiteral("it is hidden") : QStringLiteral("%1 holding it is hidden").arg(describe(p));
            return {};
        }
    }
    QRegion shown(QRect(root->mapTo(window, QPoint(0, 0)), root->size()));
    const QWidget *cover = nullptr;
    for (const QWidget *w = root; w != window; w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        shown &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
        const QObjectList &siblings = parent->children();
        for (int i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i < siblings.size(); ++i) {
            auto *sibling = qobject_cast<const QWidget *>(siblings.at(i));
            if (!sibling || sibling->isWindow() || sibling->isHidden())
                continue;
            const QRegion before = shown;
            shown -= QRect(sibling->mapTo(window, QPoint(0, 0)), sibling->size());
            if (shown != before)
                cover = sibling;
        }
    }
    if (shown.isEmpty())
        *why =
            cover ? QStringLiteral("it lies behind %1, which covers all of it").arg(path(cover, window))
                  : QStringLiteral("it lies outside its window's visible area, at %1 of a window of %2")
                        .arg(rectText(QRect(root->mapTo(window, QPoint(0, 0)), root->size())), rectText(window->rect()));
    return shown;
}

// Names a root the window does not show; returns the part of the window it shows.
QRect checkShown(const QWidget *root, QStringList &out)
{
    QString why;
    const QRegion shown = shownRegion(root, &why);
    if (shown.isEmpty())
        out << QStringLiteral("[unseen] %1: not on screen: %2").arg(describe(root), why);
    return shown.boundingRect();
}

bool blankByDesign(const QWidget *root)
{
    for (const QWidget *p = root; p; p = p->parentWidget()) {
        if (p->property(kBlank).isValid())
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// A page with content draws more than one colour; a window that shows one flat colour where the
// page lies shows nothing of it (a page that left, a page not painted yet).
void checkBlank(const QWidget *root, const QRect &shown, QStringList &out)
{
    if (shown.isEmpty() || blankByDesign(root))
        return;
    const QImage image = root->window()->grab(shown).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != first)
                return;
        }
    }
    out << QStringLiteral("[blank] %1: the window shows one flat colour, %2, where it lies at %3: nothing of it "
                          "is drawn (a page meant to be one colour says so with LayoutCheck::blank())")
               .arg(describe(root), QColor(first).name(), rectText(shown));
}

bool globMatches(const char *pattern, const QString &text)
{
    // Only `*` is special: paths hold brackets and parentheses of their own.
    const QStringList pieces = QString::fromUtf8(pattern).split(QLatin1Char('*'));
    QStringList escaped;
    for (const QString &piece : pieces)
        escaped << QRegularExpression::escape(piece);
    const QRegularExpression re(QRegularExpression::anchoredPattern(escaped.join(QStringLiteral(".*"))));
    return re.match(text).hasMatch();
}

// The allow-list of faults pages have today: a known one is passed and printed once; at the end
// of the program, a line whose page was checked but whose fault never showed is printed as stale.
class KnownFaults
{
public:
    ~KnownFaults()
    {
        for (int i = 0; LayoutCheck::kKnownFaults[i].page; ++i) {
            const LayoutCheck::KnownFault &k = LayoutCheck::kKnownFaults[i];
            if (m_pageSeen.contains(i) && !m_used.contains(i))
                fprintf(stderr, "layout check: the known fault {\"%s\", \"%s\", \"%s\"} no longer occurs: "
                                "delete its line from knownfaults.h\n",
                        k.page, k.widget, k.rule);
        }
    }

    QStringList sift(const QString &page, const QStringList &found)
    {
        writeSurvey(page, found);
        static const QRegularExpression shape(QStringLiteral("^\\[(\\w+)\\] (.*?): "));
        QStringList unknown;
        for (const QString &line : found) {
            const QRegularExpressionMatch m = shape.match(line);
            int known = -1;
            for (int i = 0; m.hasMatch() && LayoutCheck::kKnownFaults[i].page && known < 0; ++i) {
                const LayoutCheck::KnownFault &k = LayoutCheck::kKnownFaults[i];
                if (m.captured(1) == QLatin1String(k.rule) && globMatches(k.page, page)
                    && globMatches(k.widget, m.captured(2)))
                    known = i;
            }
            if (known < 0) {
                unknown << line;
                continue;
            }
            if (!m_used.contains(known))
                qInfo("known layout fault (%s): %s", LayoutCheck::kKnownFaults[known].reason, qPrintable(line));
            m_used.insert(known);
        }
        for (int i = 0; LayoutCheck::kKnownFaults[i].page; ++i) {
            if (globMatches(LayoutCheck::kKnownFaults[i].page, page))
                m_pageSeen.insert(i);
        }
        return unknown;
    }

private:
    static void writeSurvey(const QString &page, const QStringList &found)
    {
        const QString file = qEnvironmentVariable("YELT_LAYOUT_SURVEY");
        if (file.isEmpty() || found.isEmpty())
            return;
        QFile out(file);
        if (!out.open(QIODevice::Append | QIODevice::Text))
            return;
        for (const QString &line : found)
            out.write((page + QStringLiteral(": ") + line + QLatin1Char('\n')).toUtf8());
    }

    QSet<int> m_used;
    QSet<int> m_pageSeen;
};

KnownFaults &knownFaults()
{
    static KnownFaults faults;
    return faults;
}

} // namespace

namespace LayoutCheck {

QList<QSize> standardSizes()
{
    // The design size, a common laptop and a large screen: scaled sizes are truncated, so the
    // middle one finds what rounding squeezes.
    return {QSize(960, 600), QSize(1280, 800), QSize(1920, 1200)};
}

QList<QSize> standardAndMiddleSizes()
{
    return standardSizes();
}

QString sizeTag(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

void setMainWindowSize(const QSize &size)
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("main window was not exposed at %dx%d", size.width(), size.height());
    QCoreApplication::processEvents();
}

namespace {
// Where each widget under the root stands: the widget, its place and whether it shows.
struct Place
{
    const QWidget *widget;
    QRect geometry;
    bool visible;
    bool operator==(const Place &o) const
    {
        return widget == o.widget && geometry == o.geometry && visible == o.visible;
    }
};

QVector<Place> placesUnder(QWidget *root)
{
    QVector<Place> places{{root, root->geometry(), root->isVisible()}};
    for (const QWidget *w : root->findChildren<QWidget *>())
        places.append({w, w->geometry(), w->isVisible()});
    return places;
}

// More turns than any page takes: a page that moves for ever is left to the check.
constexpr int kMaxSettleTurns = 50;
} // namespace

void settle(QWidget *widget)
{
    if (widget->isWindow() && !widget->isVisible())
        widget->show();
    // Three turns of the event loop settle a page; on a busy machine a timer of the page (a step
    // it defers, a clock's tick) can come due in the last of them and leave its relayout or a new
    // widget's layout pending. The turns go on until one leaves every widget where it stood.
    QVector<Place> before;
    for (int turn = 0; turn < kMaxSettleTurns; ++turn) {
        // Widgets a page has let go of (replaced buttons, a closed page) leave with the next
        // turn of the event loop and are no part of what is seen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QVector<Place> after = placesUnder(widget);
        if (turn >= 2 && after == before)
            return;
        before = after;
    }
}

QStringList problems(QWidget *root)
{
    if (!root)
        return {QStringLiteral("no widget to check")};
    QStringList found;
    checkBlank(root, checkShown(root, found), found);
    QList<QWidget *> texts;
    walk(root, root, found, texts);
    checkFontGrowth(texts, root, found);
    for (const QString &line : pictureProblems(root))
        found << QStringLiteral("[picture] ") + line;
    return knownFaults().sift(pageId(), found);
}

bool survey(const QStringList &)
{
    // problems() has written every fault already, the known ones too.
    return !qEnvironmentVariableIsEmpty("YELT_LAYOUT_SURVEY");
}

QString widgetPath(const QWidget *widget, const QWidget *root)
{
    return stablePath(widget, root);
}

QString pageOfRun()
{
    return pageKey();
}

void overlay(QWidget *widget, const QString &reason)
{
    if (!widget)
        return;
    widget->setProperty(kOverlay, reason);
}

void fixedSize(QWidget *widget, const QString &reason)
{
    if (!widget)
        return;
    widget->setProperty(kFixedSize, reason);
}

void blank(QWidget *widget, const QString &reason)
{
    if (!widget)
        return;
    widget->setProperty(kBlank, reason);
}

void exempt(QWidget *widget, const QString &reason)
{
    if (!widget)
        return;
    if (!widget->property(kExempt).isValid())
        qInfo("layout check skips %s: %s", qPrintable(describe(widget)), qPrintable(reason));
    widget->setProperty(kExempt, reason);
}

} // namespace LayoutCheck

namespace Gallery {

QString directory()
{
    const QByteArray env = qgetenv("YELT_GALLERY_DIR");
    const QString dir = env.isEmpty() ? QStringLiteral(YELT_GALLERY_DEFAULT_DIR) : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    return dir;
}

static QString writeImage(const QString &name, const QImage &image)
{
    // The sanitized build draws and checks every picture as the normal one does, but nobody looks
    // at its pictures: there PNG's encoding was a third of a gallery's processor time, and JPEG
    // takes a tenth of PNG's time or less.
    const bool jpeg = qgetenv("YELT_GALLERY_FORMAT") == "jpg";
    const QString file = QDir(directory()).filePath(name + (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png")));
    return image.save(file, jpeg ? "JPG" : "PNG", jpeg ? 85 : -1) ? file : QString();
}

QString save(const QString &name, QWidget *widget)
{
    return writeImage(name, widget->grab().toImage());
}

QString saveOver(const QString &name, QWidget *window, QWidget *popup)
{
    QImage result = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QPixmap shot = popup->grab();
    const QSize logical = shot.size() / shot.devicePixelRatio();
    QPainter p(&result);
    p.drawPixmap(QRect(QPoint((result.width() - logical.width()) / 2,
                              (result.height() - logical.height()) / 2),
                       logical),
                 shot);
    p.end();
    return writeImage(name, result);
}

} // namespace Gallery
