// The picture half of the layout check: a style sheet's border-image stretches its picture over
// the whole widget, so a picture drawn for another shape or size shows squeezed, spread or blurred.

#include "layoutcheck.h"

#include <QApplication>
#include <QHash>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QWidget>

namespace {

const char kExempt[] = "layoutCheckExempt";
const char kPictureExempt[] = "layoutCheckPictureExempt";
// How far a picture's aspect ratio may differ from its place's before a person sees it distorted.
constexpr double kAspectTolerance = 0.10;
// Scaled sizes are truncated to whole pixels.
constexpr int kPixelTolerance = 2;

QStringList &ownPictureRoots()
{
    static QStringList roots{QStringLiteral(":/")};
    return roots;
}

struct Rule
{
    QString selector; // empty: declarations without a selector
    QString body;
};

QString withoutComments(QString sheet)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return sheet.remove(comment);
}

QList<Rule> parseSheet(const QString &text)
{
    const QString sheet = withoutComments(text);
    if (!sheet.contains(QLatin1Char('{')))
        return {Rule{QString(), sheet}};
    QList<Rule> rules;
    int at = 0;
    while (true) {
        const int open = sheet.indexOf(QLatin1Char('{'), at);
        if (open < 0)
            break;
        const int close = sheet.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        rules << Rule{sheet.mid(at, open - at).trimmed(), sheet.mid(open + 1, close - open - 1)};
        at = close + 1;
    }
    return rules;
}

// One compound selector ("QWidget#name:hover", ".QLabel", "*") against the widget itself; a
// sub-control ("QScrollBar::handle") is a part of the widget, not its whole rectangle.
bool compoundMatches(QString compound, const QWidget *w)
{
    if (compound.contains(QLatin1String("::")))
        return false;
    static const QRegularExpression attribute(QStringLiteral("\\[[^\\]]*\\]"));
    compound.remove(attribute);
    compound = compound.section(QLatin1Char(':'), 0, 0);
    const QString type = compound.section(QLatin1Char('#'), 0, 0);
    const QString id = compound.contains(QLatin1Char('#')) ? compound.section(QLatin1Char('#'), 1) : QString();
    if (!id.isEmpty() && id != w->objectName())
        return false;
    if (type.isEmpty() || type == QLatin1String("*"))
        return true;
    if (type.startsWith(QLatin1Char('.')))
        return type.mid(1) == QLatin1String(w->metaObject()->className());
    return w->inherits(type.toLatin1().constData());
}

bool selectorMatches(const QString &selector, const QWidget *w)
{
    static const QRegularExpression combinator(QStringLiteral("[\\s>]+"));
    for (const QString &one : selector.split(QLatin1Char(','))) {
        const QStringList compounds = one.trimmed().split(combinator, Qt::SkipEmptyParts);
        if (!compounds.isEmpty() && compoundMatches(compounds.last(), w))
            return true;
    }
    return false;
}

struct Stretched
{
    QString file;
    bool sliced = false; // drawn as nine pieces: only the middle stretches
};

QList<Stretched> borderImagesOf(const QString &body)
{
    static const QRegularExpression decl(
        QStringLiteral("border-image\\s*:\\s*url\\(\\s*[\"']?([^\"')]+?)[\"']?\\s*\\)([^;]*)"));
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QList<Stretched> out;
    auto it = decl.globalMatch(body);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool sliced = false;
        auto n = number.globalMatch(m.captured(2));
        while (n.hasNext()) {
            if (n.next().captured().toInt() != 0)
                sliced = true;
        }
        out << Stretched{m.captured(1).trimmed(), sliced};
    }
    return out;
}

// Every border-image a style sheet can give the widget, in any state. The nearest sheet that
// declares one for it wins, as in Qt: its own, then its ancestors' (declarations without a
// selector there reach every descendant), then the application's.
QList<Stretched> stretchedPictures(const QWidget *w)
{
    static const QRegularExpression declared(QStringLiteral("border-image\\s*:"));
    QList<Stretched> found;
    bool decided = false;
    auto take = [&](const QString &sheet) {
        if (decided || !sheet.contains(QLatin1String("border-image")))
            return;
        for (const Rule &rule : parseSheet(sheet)) {
            if ((rule.selector.isEmpty() || selectorMatches(rule.selector, w)) && rule.body.contains(declared)) {
                found << borderImagesOf(rule.body);
                decided = true;
            }
        }
    };
    for (const QWidget *p = w; p; p = p->parentWidget())
        take(p->styleSheet());
    take(qApp->styleSheet());
    QList<Stretched> unique;
    for (const Stretched &s : found) {
        bool seen = false;
        for (const Stretched &u : unique)
            seen = seen || u.file == s.file;
        if (!seen)
            unique << s;
    }
    return unique;
}

struct PictureInfo
{
    QSize size;
    // Every row, or every column, of one colour (a band or a plain gradient): stretching it
    // changes nothing a person sees, so it may fill a place of any shape.
    bool stretchesFreely = false;
};

bool sameColour(QRgb a, QRgb b)
{
    constexpr int tolerance = 3;
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAbs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

bool uniformLines(const QImage &image, bool rows)
{
    const int lines = rows ? image.height() : image.width();
    const int length = rows ? image.width() : image.height();
    for (int i = 0; i < lines; ++i) {
        const QRgb first = rows ? image.pixel(0, i) : image.pixel(i, 0);
        for (int j = 1; j < length; ++j) {
            if (!sameColour(first, rows ? image.pixel(j, i) : image.pixel(i, j)))
                return false;
        }
    }
    return true;
}

PictureInfo pictureInfo(const QString &file)
{
    static QHash<QString, PictureInfo> cache;
    auto it = cache.constFind(file);
    if (it != cache.constEnd())
        return *it;
    QString path = file;
    if (path.startsWith(QLatin1String("file://")))
        path = path.mid(7);
    PictureInfo info;
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (!image.isNull()) {
        info.size = image.size();
        info.stretchesFreely = uniformLines(image, true) || uniformLines(image, false);
    }
    cache.insert(file, info);
    return info;
}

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

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

void checkPictures(const QWidget *w, const QWidget *root, QStringList &out)
{
    const QSize place = w->size();
    if (place.isEmpty())
        return;
    for (const Stretched &s : stretchedPictures(w)) {
        const PictureInfo info = pictureInfo(s.file);
        const QSize own = info.size;
        if (own.isEmpty()) {
            // A test without the program's pictures (their resource file) cannot see them; with
            // them, a wrong name is named.
            if (s.file.startsWith(QLatin1String(":/")) && !QFileInfo::exists(QStringLiteral(":/images/logo.png")))
                continue;
            out << QStringLiteral("%1: border-image %2 cannot be read").arg(path(w, root), s.file);
            continue;
        }
        // Nine pieces stretch only their middle; bands of one colour a row look the same at any size.
        if (s.sliced || info.stretchesFreely)
            continue;
        bool ours = false;
        for (const QString &prefix : ownPictureRoots())
            ours = ours || s.file.startsWith(prefix);
        const double ownAspect = double(own.width()) / own.height();
        const double placeAspect = double(place.width()) / place.height();
        const double off = qMax(ownAspect / placeAspect, placeAspect / ownAspect) - 1.0;
        if (off > kAspectTolerance)
            out << QStringLiteral("%1: border-image %2 is %3 (aspect %4) but fills %5 (aspect %6), "
                                  "distorted by %7%: draw the picture for this place")
                       .arg(path(w, root), s.file, sizeText(own))
                       .arg(ownAspect, 0, 'f', 2)
                       .arg(sizeText(place))
                       .arg(placeAspect, 0, 'f', 2)
                       .arg(qRound(off * 100));
        // Lesson pictures (the server's, the sample course's, a test's) must have their place's
        // shape too, but come at whatever resolution the server keeps; only the program's own
        // pictures are drawn at a known scale.
        if (!ours)
            continue;
        if (place.width() * 2 + kPixelTolerance < own.width() || place.height() * 2 + kPixelTolerance < own.height())
            out << QStringLiteral("%1: border-image %2 is %3 but is shown at %4, less than half its size: "
                                  "draw it smaller, for this place")
                       .arg(path(w, root), s.file, sizeText(own), sizeText(place));
        else if (place.width() > own.width() * 2 + kPixelTolerance || place.height() > own.height() * 2 + kPixelTolerance)
            out << QStringLiteral("%1: border-image %2 is %3 but is shown at %4, more than twice its size "
                                  "(blurred): draw it larger, for this place")
                       .arg(path(w, root), s.file, sizeText(own), sizeText(place));
    }
}

void walk(const QWidget *w, const QWidget *root, QStringList &out)
{
    if (w->property(kExempt).isValid())
        return;
    if (!w->property(kPictureExempt).isValid())
        checkPictures(w, root, out);
    for (QObject *o : w->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisibleTo(root) || child->isHidden())
            continue;
        walk(child, root, out);
    }
}

} // namespace

namespace LayoutCheck {

void exemptPicture(QWidget *widget, const QString &reason)
{
    if (!widget)
        return;
    if (!widget->property(kPictureExempt).isValid())
        qInfo("picture check skips %s: %s", qPrintable(describe(widget)), qPrintable(reason));
    widget->setProperty(kPictureExempt, reason);
}

void addOwnPictures(const QString &prefix)
{
    if (!ownPictureRoots().contains(prefix))
        ownPictureRoots() << prefix;
}

QStringList pictureProblems(QWidget *root)
{
    QStringList out;
    if (root)
        walk(root, root, out);
    return out;
}

} // namespace LayoutCheck
