#include "layoutcheck.h"

#include "zamtomainwindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

namespace {
// Rounding of scaled sizes may put an edge one pixel off.
constexpr int kTolerance = 1;
const char kExempt[] = "layoutCheckExempt";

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
            out << QStringLiteral("%1: text \"%2\" needs %3 px of height at width %4, has %5")
                       .arg(path(label, root), label->text().left(60))
                       .arg(needed)
                       .arg(r.width())
                       .arg(r.height());
        return;
    }
    const QSize hint = label->sizeHint();
    if (hint.width() > r.width() + kTolerance || hint.height() > r.height() + kTolerance)
        out << QStringLiteral("%1: text \"%2\" needs %3x%4, has %5x%6")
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
    }
    const QRect r = button->contentsRect();
    if (needed.width() > r.width() + kTolerance || needed.height() > r.height() + kTolerance)
        out << QStringLiteral("%1: text \"%2\" needs %3x%4, has %5x%6")
                   .arg(path(button, root), text.left(60))
                   .arg(needed.width())
                   .arg(needed.height())
                   .arg(r.width())
                   .arg(r.height());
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
                    out << QStringLiteral("%1: hidden past the window's edge: it lies at %2 of a window "
                                          "that shows %3 (the page must fit the window without scrolling)")
                               .arg(path(w, root), rectText(inView), rectText(p->rect()));
                else if (unreachable)
                    out << QStringLiteral("%1: hidden by the view of %2: it lies at %3, the view shows %4 "
                                          "and has no scroll bar that way")
                               .arg(path(w, root), describe(area), rectText(inView), rectText(p->rect()));
                return;
            }
        }
        if (p->isWindow()) {
            const QRect inWindow(w->mapTo(p, QPoint(0, 0)), own.size());
            if (!p->rect().adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(inWindow))
                out << QStringLiteral("%1: hidden past the window's edge: it lies at %2 of a window of %3")
                           .arg(path(w, root), rectText(inWindow), rectText(p->rect()));
            return;
        }
    }
}

void walk(const QWidget *w, const QWidget *root, QStringList &out)
{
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
                out << QStringLiteral("%1: geometry %2 lies outside its parent %3")
                           .arg(path(child, root), rectText(g), rectText(w->rect()));
        }
        if (!g.isEmpty() && isControl(child))
            checkHidden(child, root, out);
        if (!g.isEmpty()) {
            if (auto *label = qobject_cast<QLabel *>(child))
                checkLabel(label, root, out);
            else if (auto *button = qobject_cast<QAbstractButton *>(child))
                checkButton(button, root, out);
        }
        walk(child, root, out);
    }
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

void settle(QWidget *widget)
{
    if (widget->isWindow() && !widget->isVisible())
        widget->show();
    for (int i = 0; i < 3; ++i) {
        // Widgets a page has let go of (replaced buttons, a closed page) leave with the next
        // turn of the event loop and are no part of what is seen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

QStringList problems(QWidget *root)
{
    QStringList out;
    if (!root)
        return {QStringLiteral("no widget to check")};
    walk(root, root, out);
    out << pictureProblems(root);
    return out;
}

bool survey(const QStringList &found)
{
    const QString file = qEnvironmentVariable("YELT_LAYOUT_SURVEY");
    if (file.isEmpty())
        return false;
    QFile out(file);
    if (!found.isEmpty() && out.open(QIODevice::Append | QIODevice::Text)) {
        const QString test = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('(')
            + QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char(')');
        for (const QString &line : found)
            out.write((test + QStringLiteral(": ") + line + QLatin1Char('\n')).toUtf8());
    }
    return true;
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
    const QString file = QDir(directory()).filePath(name + QStringLiteral(".png"));
    return image.save(file) ? file : QString();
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
