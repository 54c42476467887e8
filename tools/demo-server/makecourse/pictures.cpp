#include "pictures.h"

#include <QCryptographicHash>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace pictures {
namespace {

const QColor kHigh(0x5a, 0xc8, 0xfc);
const QColor kLetStart(0x6b, 0xaa, 0x3a);
const QColor kMoveOn(0x3e, 0xaf, 0xba);
const QColor kMiddle(0xfe, 0xad, 0x00);
const QColor kNewMiddle(0xc3, 0x5c, 0xac);
const QColor kPrimary(0xf9, 0x90, 0x33);
const QColor kBrown(0x98, 0x63, 0x33);
const QColor kNavy(0x11, 0x38, 0x86);
const QColor kRed(0xe8, 0x4c, 0x3d);
const QColor kGreen(0x4c, 0xaf, 0x50);
const QColor kSky(0xd8, 0xef, 0xfb);

QColor schoolColour(const QString &school)
{
    if (school.startsWith("high"))
        return kHigh;
    if (school.startsWith("newmiddle"))
        return kNewMiddle;
    if (school.startsWith("middle"))
        return kMiddle;
    if (school.startsWith("start"))
        return kLetStart;
    if (school.startsWith("move"))
        return kMoveOn;
    return kPrimary;
}

QFont font(int pixels, bool bold = true)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(qMax(6, pixels));
    f.setBold(bold);
    return f;
}

void background(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void caption(QPainter &p, const QRectF &r, const QString &text, const QColor &colour, int pixels)
{
    p.setPen(colour);
    p.setFont(font(pixels));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// One pictogram inside box (a square); false for a kind it does not know.
bool pictogram(QPainter &p, const QRectF &box, const QString &kind)
{
    const qreal s = box.width();
    auto at = [&](qreal x, qreal y) { return QPointF(box.left() + x * s, box.top() + y * s); };
    auto rect = [&](qreal x1, qreal y1, qreal x2, qreal y2) { return QRectF(at(x1, y1), at(x2, y2)); };
    QPen outline(QColor(0x33, 0x33, 0x33), qMax<qreal>(2, s / 60), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    QPainterPath path;
    if (kind == "apple") {
        p.setBrush(kRed);
        path.moveTo(at(0.5, 0.3));
        path.cubicTo(at(0.2, 0.16), at(0.06, 0.5), at(0.24, 0.76));
        path.cubicTo(at(0.34, 0.92), at(0.44, 0.88), at(0.5, 0.84));
        path.cubicTo(at(0.56, 0.88), at(0.66, 0.92), at(0.76, 0.76));
        path.cubicTo(at(0.94, 0.5), at(0.8, 0.16), at(0.5, 0.3));
        p.drawPath(path);
        p.drawLine(at(0.5, 0.3), at(0.54, 0.12));
        p.setBrush(kGreen);
        p.drawEllipse(rect(0.56, 0.1, 0.74, 0.2));
    } else if (kind == "banana") {
        p.setBrush(QColor(0xff, 0xd9, 0x3b));
        path.moveTo(at(0.16, 0.3));
        path.cubicTo(at(0.2, 0.8), at(0.7, 0.9), at(0.88, 0.56));
        path.cubicTo(at(0.66, 0.72), at(0.34, 0.66), at(0.16, 0.3));
        p.drawPath(path);
    } else if (kind == "book") {
        p.setBrush(kNavy.lighter(160));
        p.drawRoundedRect(rect(0.14, 0.2, 0.5, 0.8), s * 0.02, s * 0.02);
        p.drawRoundedRect(rect(0.5, 0.2, 0.86, 0.8), s * 0.02, s * 0.02);
        for (int i = 0; i < 4; ++i) {
            p.drawLine(at(0.2, 0.32 + i * 0.1), at(0.44, 0.32 + i * 0.1));
            p.drawLine(at(0.56, 0.32 + i * 0.1), at(0.8, 0.32 + i * 0.1));
        }
    } else if (kind == "pencil") {
        p.save();
        p.translate(box.center());
        p.rotate(-35);
        p.translate(-box.center());
        p.setBrush(kMiddle);
        p.drawRect(rect(0.16, 0.44, 0.7, 0.56));
        path.moveTo(at(0.7, 0.44));
        path.lineTo(at(0.86, 0.5));
        path.lineTo(at(0.7, 0.56));
        path.closeSubpath();
        p.setBrush(QColor(0xf5, 0xd0, 0xa9));
        p.drawPath(path);
        p.setBrush(QColor(0xf4, 0x8f, 0xb1));
        p.drawRect(rect(0.1, 0.44, 0.16, 0.56));
        p.restore();
    } else if (kind == "bag") {
        p.setBrush(kHigh);
        p.drawRoundedRect(rect(0.2, 0.3, 0.8, 0.86), s * 0.06, s * 0.06);
        p.setBrush(Qt::NoBrush);
        p.drawArc(rect(0.34, 0.14, 0.66, 0.46), 0, 180 * 16);
        p.setBrush(kHigh.darker(115));
        p.drawRoundedRect(rect(0.3, 0.5, 0.7, 0.72), s * 0.04, s * 0.04);
    } else if (kind == "cat" || kind == "dog") {
        const QColor fur = kind == "cat" ? QColor(0xf0, 0xa0, 0x50) : QColor(0xb0, 0x80, 0x50);
        p.setBrush(fur);
        if (kind == "cat") {
            QPainterPath ears;
            ears.moveTo(at(0.22, 0.36));
            ears.lineTo(at(0.28, 0.12));
            ears.lineTo(at(0.44, 0.26));
            ears.moveTo(at(0.78, 0.36));
            ears.lineTo(at(0.72, 0.12));
            ears.lineTo(at(0.56, 0.26));
            p.drawPath(ears);
        } else {
            p.drawEllipse(rect(0.1, 0.24, 0.3, 0.6));
            p.drawEllipse(rect(0.7, 0.24, 0.9, 0.6));
        }
        p.drawEllipse(rect(0.2, 0.2, 0.8, 0.8));
        p.setBrush(Qt::black);
        p.drawEllipse(rect(0.36, 0.42, 0.42, 0.48));
        p.drawEllipse(rect(0.58, 0.42, 0.64, 0.48));
        p.drawEllipse(rect(0.47, 0.56, 0.53, 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawArc(rect(0.4, 0.54, 0.5, 0.66), 180 * 16, 180 * 16);
        p.drawArc(rect(0.5, 0.54, 0.6, 0.66), 180 * 16, 180 * 16);
    } else if (kind == "fish") {
        p.setBrush(kHigh);
        p.drawEllipse(rect(0.16, 0.3, 0.7, 0.7));
        path.moveTo(at(0.66, 0.5));
        path.lineTo(at(0.88, 0.32));
        path.lineTo(at(0.88, 0.68));
        path.closeSubpath();
        p.drawPath(path);
        p.setBrush(Qt::black);
        p.drawEllipse(rect(0.28, 0.44, 0.33, 0.49));
    } else if (kind == "bird") {
        p.setBrush(kLetStart);
        p.drawEllipse(rect(0.2, 0.3, 0.74, 0.76));
        p.drawEllipse(rect(0.56, 0.2, 0.82, 0.46));
        path.moveTo(at(0.82, 0.3));
        path.lineTo(at(0.94, 0.34));
        path.lineTo(at(0.82, 0.38));
        p.setBrush(kMiddle);
        p.drawPath(path);
        p.setBrush(Qt::black);
        p.drawEllipse(rect(0.68, 0.28, 0.72, 0.32));
    } else if (kind == "sun") {
        p.setBrush(QColor(0xff, 0xc8, 0x2e));
        for (int i = 0; i < 12; ++i) {
            const qreal a = qDegreesToRadians(i * 30.0);
            p.drawLine(QPointF(box.center().x() + 0.3 * s * qCos(a), box.center().y() + 0.3 * s * qSin(a)),
                       QPointF(box.center().x() + 0.44 * s * qCos(a), box.center().y() + 0.44 * s * qSin(a)));
        }
        p.drawEllipse(box.center(), 0.24 * s, 0.24 * s);
    } else if (kind == "tree") {
        p.setBrush(kBrown);
        p.drawRect(rect(0.44, 0.56, 0.56, 0.88));
        p.setBrush(kGreen);
        p.drawEllipse(rect(0.2, 0.12, 0.8, 0.66));
    } else if (kind == "house" || kind == "school" || kind == "library") {
        const QColor wall = kind == "house" ? QColor(0xf6, 0xe3, 0xc2) : QColor(0xfa, 0xf0, 0xe0);
        p.setBrush(wall);
        p.drawRect(rect(0.2, 0.44, 0.8, 0.86));
        path.moveTo(at(0.12, 0.46));
        path.lineTo(at(0.5, 0.14));
        path.lineTo(at(0.88, 0.46));
        path.closeSubpath();
        p.setBrush(kind == "house" ? kRed : kNavy);
        p.drawPath(path);
        p.setBrush(kBrown);
        p.drawRect(rect(0.44, 0.64, 0.56, 0.86));
        p.setBrush(kSky);
        p.drawRect(rect(0.26, 0.52, 0.38, 0.62));
        p.drawRect(rect(0.62, 0.52, 0.74, 0.62));
        if (kind != "house") {
            p.setBrush(kRed);
            p.drawLine(at(0.5, 0.14), at(0.5, 0.04));
            p.drawRect(rect(0.5, 0.04, 0.6, 0.09));
        }
    } else if (kind == "bus") {
        p.setBrush(kMiddle);
        p.drawRoundedRect(rect(0.1, 0.26, 0.9, 0.72), s * 0.06, s * 0.06);
        p.setBrush(kSky);
        for (int i = 0; i < 4; ++i)
            p.drawRect(rect(0.16 + i * 0.18, 0.32, 0.3 + i * 0.18, 0.46));
        p.setBrush(QColor(0x44, 0x44, 0x44));
        p.drawEllipse(rect(0.2, 0.64, 0.34, 0.78));
        p.drawEllipse(rect(0.66, 0.64, 0.8, 0.78));
    } else if (kind == "ball" || kind == "football") {
        p.setBrush(Qt::white);
        p.drawEllipse(rect(0.18, 0.18, 0.82, 0.82));
        p.setBrush(Qt::black);
        QPainterPath pent;
        for (int i = 0; i < 5; ++i) {
            const qreal a = qDegreesToRadians(-90.0 + i * 72.0);
            const QPointF pt(box.center().x() + 0.12 * s * qCos(a), box.center().y() + 0.12 * s * qSin(a));
            i ? pent.lineTo(pt) : pent.moveTo(pt);
        }
        pent.closeSubpath();
        p.drawPath(pent);
    } else if (kind == "cake") {
        p.setBrush(QColor(0xf8, 0xbb, 0xd0));
        p.drawRect(rect(0.2, 0.46, 0.8, 0.82));
        p.setBrush(Qt::white);
        p.drawRect(rect(0.2, 0.4, 0.8, 0.5));
        p.setBrush(kHigh);
        for (int i = 0; i < 3; ++i)
            p.drawRect(rect(0.32 + i * 0.16, 0.22, 0.36 + i * 0.16, 0.4));
    } else if (kind == "milk") {
        p.setBrush(Qt::white);
        path.moveTo(at(0.34, 0.28));
        path.lineTo(at(0.5, 0.14));
        path.lineTo(at(0.66, 0.28));
        path.lineTo(at(0.66, 0.86));
        path.lineTo(at(0.34, 0.86));
        path.closeSubpath();
        p.drawPath(path);
        p.setBrush(kHigh);
        p.drawRect(rect(0.34, 0.46, 0.66, 0.66));
    } else if (kind == "clock") {
        p.setBrush(Qt::white);
        p.drawEllipse(rect(0.16, 0.16, 0.84, 0.84));
        p.drawLine(box.center(), at(0.5, 0.28));
        p.drawLine(box.center(), at(0.66, 0.58));
    } else if (kind == "computer") {
        p.setBrush(QColor(0x55, 0x5f, 0x6b));
        p.drawRoundedRect(rect(0.14, 0.2, 0.86, 0.66), s * 0.03, s * 0.03);
        p.setBrush(kSky);
        p.drawRect(rect(0.2, 0.26, 0.8, 0.6));
        p.setBrush(QColor(0x55, 0x5f, 0x6b));
        p.drawRect(rect(0.44, 0.66, 0.56, 0.76));
        p.drawRect(rect(0.3, 0.76, 0.7, 0.8));
    } else if (kind == "ruler") {
        p.save();
        p.translate(box.center());
        p.rotate(-30);
        p.translate(-box.center());
        p.setBrush(QColor(0xff, 0xe0, 0x82));
        p.drawRect(rect(0.08, 0.4, 0.92, 0.6));
        for (int i = 0; i < 9; ++i)
            p.drawLine(at(0.14 + i * 0.09, 0.4), at(0.14 + i * 0.09, i % 2 ? 0.46 : 0.5));
        p.restore();
    } else if (kind == "crayon") {
        p.save();
        p.translate(box.center());
        p.rotate(-35);
        p.translate(-box.center());
        p.setBrush(kRed);
        p.drawRect(rect(0.14, 0.42, 0.72, 0.58));
        path.moveTo(at(0.72, 0.42));
        path.lineTo(at(0.88, 0.5));
        path.lineTo(at(0.72, 0.58));
        path.closeSubpath();
        p.drawPath(path);
        p.setBrush(Qt::white);
        p.drawRect(rect(0.3, 0.42, 0.56, 0.58));
        p.restore();
    } else if (kind == "eraser") {
        p.save();
        p.translate(box.center());
        p.rotate(-20);
        p.translate(-box.center());
        p.setBrush(QColor(0xf4, 0x8f, 0xb1));
        p.drawRoundedRect(rect(0.16, 0.34, 0.6, 0.66), s * 0.03, s * 0.03);
        p.setBrush(kHigh);
        p.drawRoundedRect(rect(0.6, 0.34, 0.84, 0.66), s * 0.03, s * 0.03);
        p.restore();
    } else if (kind == "person" || kind == "boy" || kind == "girl" || kind == "teacher") {
        const QColor shirt = kind == "girl" ? QColor(0xf4, 0x8f, 0xb1) : kind == "teacher" ? kNavy : kHigh;
        p.setBrush(shirt);
        p.drawChord(rect(0.2, 0.56, 0.8, 1.16), 0, 180 * 16);
        p.setBrush(QColor(0xf5, 0xd0, 0xa9));
        p.drawEllipse(rect(0.32, 0.16, 0.68, 0.54));
        p.setBrush(QColor(0x3a, 0x2a, 0x1a));
        if (kind == "girl") {
            p.drawChord(rect(0.3, 0.12, 0.7, 0.44), 0, 180 * 16);
            p.drawEllipse(rect(0.24, 0.24, 0.34, 0.5));
            p.drawEllipse(rect(0.66, 0.24, 0.76, 0.5));
        } else {
            p.drawChord(rect(0.32, 0.13, 0.68, 0.4), 0, 180 * 16);
        }
        p.setBrush(Qt::black);
        p.drawEllipse(rect(0.41, 0.32, 0.45, 0.36));
        p.drawEllipse(rect(0.55, 0.32, 0.59, 0.36));
    } else {
        return false;
    }
    return true;
}

// Below this size (pixels of the picture, drawn at twice the design size) a caption is a speck.
constexpr int kLegiblePixels = 18;

// The largest size up to `most` at which the text fits one line of `width`; 0 if none does.
int fittingPixels(const QString &text, qreal width, int most)
{
    for (int pixels = most; pixels >= 6; --pixels)
        if (QFontMetricsF(font(pixels)).horizontalAdvance(text) <= width)
            return pixels;
    return 0;
}

QString captionOf(const QString &recipe, const QString &kind)
{
    const int bar = recipe.indexOf('|');
    return bar < 0 ? kind : recipe.mid(bar + 1);
}

// The open school bag and the writing case of the two packing games. The game's page shows the
// bag (or case) at a place of its scene; the page's background is drawn with the bag there, and
// each thing's placed picture is drawn for the whole of that place, the thing at its own spot in
// the bag: laid one over the other, the placed pictures fill the bag.
struct Container
{
    QSize design; // the game's scene, scaled to fit its page and centred in it
    QRectF place; // where the game shows the bag or case, in the scene
    QRectF desk;  // where the things to pick lie, when it is a desk the page shows (else empty)
};

Container container(const QString &which)
{
    if (which == "case")
        return {QSize(900, 540), QRectF(108, 350, 684, 173), QRectF(108, 10, 684, 324)};
    return {QSize(949, 542), QRectF(562, 17, 385, 508), QRectF()};
}

// A place of the game's scene in a picture of the game's whole page.
QRectF onPage(const QSizeF &page, const QSize &design, const QRectF &place)
{
    const qreal f = qMin(page.width() / design.width(), page.height() / design.height());
    const QPointF origin((page.width() - design.width() * f) / 2, (page.height() - design.height() * f) / 2);
    return QRectF(origin + place.topLeft() * f, place.size() * f);
}

// Spot `slot` (0 to 3) of a thing inside the bag or case drawn over `r`: two by two in the bag's
// body, side by side in the case's four compartments.
QRectF thingSpot(const QRectF &r, const QString &which, int slot)
{
    const int i = qBound(0, slot, 3);
    if (which == "case") {
        const qreal w = r.width() * 0.94 / 4;
        return QRectF(r.left() + r.width() * 0.03 + i * w, r.top() + r.height() * 0.16, w, r.height() * 0.7)
            .adjusted(w * 0.06, 0, -w * 0.06, 0);
    }
    const QRectF body =
        QRectF(r.left() + r.width() * 0.08, r.top() + r.height() * 0.28, r.width() * 0.84, r.height() * 0.66);
    return QRectF(body.left() + (i % 2) * body.width() / 2, body.top() + (i / 2) * body.height() / 2, body.width() / 2,
                  body.height() / 2)
        .adjusted(body.width() * 0.03, body.height() * 0.03, -body.width() * 0.03, -body.height() * 0.03);
}

// Spot `slot` (0 to 7) of a pet in the pet shop's scene drawn over `r`: eight places side by side on
// the shop's floor, each a square as high as half the scene, standing on the floor's front edge.
QRectF shopSpot(const QRectF &r, int slot)
{
    const qreal w = r.width() / 8;
    const qreal side = qMin(w * 0.84, r.height() * 0.5);
    return QRectF(r.left() + qBound(0, slot, 7) * w + (w - side) / 2, r.top() + r.height() * 0.92 - side, side, side);
}

void drawContainer(QPainter &p, const QRectF &r, const QString &which)
{
    QPen outline(QColor(0x33, 0x33, 0x33), qMax<qreal>(2, r.width() / 150), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    if (which == "case") {
        // An open pencil case: a long box with four compartments.
        p.setBrush(kNewMiddle.lighter(120));
        p.drawRoundedRect(r.adjusted(r.width() * 0.01, r.height() * 0.04, -r.width() * 0.01, -r.height() * 0.04),
                          r.height() * 0.14, r.height() * 0.14);
        p.setBrush(QColor(0xfb, 0xe9, 0xf0));
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(
                thingSpot(r, which, i).adjusted(-r.width() * 0.008, -r.height() * 0.04, r.width() * 0.008, r.height() * 0.04),
                r.height() * 0.06, r.height() * 0.06);
        return;
    }
    // An open school bag from the front: the handle, the body and the dark opening at its top.
    p.setBrush(Qt::NoBrush);
    QPen handle = outline;
    handle.setWidthF(r.width() * 0.04);
    handle.setColor(kHigh.darker(140));
    p.setPen(handle);
    p.drawArc(QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.02, r.width() * 0.4, r.height() * 0.3), 0,
              180 * 16);
    p.setPen(outline);
    p.setBrush(kHigh);
    p.drawRoundedRect(
        QRectF(r.left() + r.width() * 0.02, r.top() + r.height() * 0.14, r.width() * 0.96, r.height() * 0.85),
        r.width() * 0.08, r.width() * 0.08);
    p.setBrush(kHigh.darker(160));
    p.drawRoundedRect(
        QRectF(r.left() + r.width() * 0.08, r.top() + r.height() * 0.18, r.width() * 0.84, r.height() * 0.07),
        r.height() * 0.03, r.height() * 0.03);
    p.setBrush(kHigh.lighter(130));
    p.drawRoundedRect(
        QRectF(r.left() + r.width() * 0.06, r.top() + r.height() * 0.27, r.width() * 0.88, r.height() * 0.68),
        r.width() * 0.05, r.width() * 0.05);
}

} // namespace

QString fileName(const QString &recipe)
{
    QString out;
    for (const QChar c : recipe.toLower()) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
        else if (!out.endsWith('-'))
            out += '-';
    }
    while (out.endsWith('-'))
        out.chop(1);
    // Captions in other scripts leave little behind; a short hash keeps the names apart.
    const QByteArray hash = QCryptographicHash::hash(recipe.toUtf8(), QCryptographicHash::Md5).toHex().left(6);
    return out.left(40) + '-' + QString::fromLatin1(hash) + QStringLiteral(".png");
}

QImage draw(const QString &recipe)
{
    const QString head = recipe.section('|', 0, 0);
    const QString kind = head.section('@', 0, 0);
    const QString text = captionOf(recipe, kind);
    // "@<w>x<h>": the design size of the place that shows the picture; it is drawn at twice that,
    // as the client's own pictures are, so that it stays sharp on large screens. "@<w>x<h>px": a
    // place that shows the picture as it is, pixel for pixel, at every window size.
    QSize place;
    if (head.contains('@')) {
        QString size = head.section('@', 1);
        const bool pixels = size.endsWith(QLatin1String("px"));
        if (pixels)
            size.chop(2);
        const QStringList wh = size.split('x');
        const int times = pixels ? 1 : 2;
        if (wh.size() == 2 && wh.at(0).toInt() > 0 && wh.at(1).toInt() > 0)
            place = QSize(wh.at(0).toInt() * times, wh.at(1).toInt() * times);
    }
    QImage image;
    auto begin = [&](int w, int h) {
        const QSize size = place.isValid() ? place : QSize(w, h);
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
    };
    // The largest square that fits a box, centred in it.
    auto square = [](const QRectF &box) {
        const qreal side = qMin(box.width(), box.height());
        return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    };

    if (kind == "game-bag" || kind == "game-case") {
        // The page of a packing game (the course page shows it 960 x 523 at 960x600): a room
        // with the open bag, or a table with the open case, where the game shows it.
        const QString which = kind.mid(5);
        begin(960, 523);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = image.rect();
        const qreal floor = r.height() * 0.62;
        background(p, QRectF(r.left(), r.top(), r.width(), floor), QColor(0xfd, 0xf3, 0xe2), QColor(0xf8, 0xe4, 0xc4));
        background(p, QRectF(r.left(), floor, r.width(), r.height() - floor), QColor(0xdc, 0xb0, 0x7c),
                   QColor(0xc8, 0x9a, 0x64));
        const Container c = container(which);
        if (!c.desk.isEmpty()) {
            const QRectF desk = onPage(r.size(), c.design, c.desk);
            p.setPen(QPen(kBrown, qMax<qreal>(2, desk.width() / 150)));
            p.setBrush(QColor(0xe8, 0xc8, 0x96));
            p.drawRoundedRect(desk, desk.height() * 0.05, desk.height() * 0.05);
        }
        drawContainer(p, onPage(r.size(), c.design, c.place), which);
        return image;
    }
    if (kind.startsWith("in-bag-") || kind.startsWith("in-case-")) {
        // "in-<bag|case>-<spot>-<pictogram>": a thing put away, drawn for the whole bag or case
        // and clear but for the thing at its spot.
        const QString which = kind.section('-', 1, 1);
        const Container c = container(which);
        image = QImage(place.isValid() ? place : (c.place.size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF spot = thingSpot(image.rect(), which, kind.section('-', 2, 2).toInt());
        pictogram(p, square(spot), kind.section('-', 3));
        return image;
    }
    if (kind == "pet-shop") {
        // The pet shop's scene: a shop wall with its sign, and a cushion on the floor at each of
        // the eight places where a chosen pet sits.
        begin(960, 259);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = image.rect();
        const qreal floor = r.height() * 0.7;
        background(p, QRectF(r.left(), r.top(), r.width(), floor), QColor(0xfd, 0xf3, 0xe2), QColor(0xf6, 0xe3, 0xc2));
        background(p, QRectF(r.left(), floor, r.width(), r.height() - floor), QColor(0xdc, 0xb0, 0x7c),
                   QColor(0xc8, 0x9a, 0x64));
        const QRectF sign(r.width() * 0.36, r.height() * 0.04, r.width() * 0.28, r.height() * 0.3);
        p.setPen(QPen(kBrown, qMax<qreal>(2, r.height() / 120)));
        p.setBrush(kBrown.lighter(150));
        p.drawRoundedRect(sign, sign.height() * 0.2, sign.height() * 0.2);
        caption(p, sign, text, Qt::white, fittingPixels(text, sign.width() * 0.9, int(sign.height() * 0.6)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe8, 0x84, 0x6c));
        for (int i = 0; i < 8; ++i) {
            const QRectF spot = shopSpot(r, i);
            // Under the feet of a pet drawn in the spot: the pictograms stand on four fifths of it.
            p.drawEllipse(QRectF(spot.left() - spot.width() * 0.05, spot.top() + spot.height() * 0.7,
                                 spot.width() * 1.1, spot.height() * 0.2));
        }
        return image;
    }
    if (kind.startsWith("in-shop-")) {
        // "in-shop-<spot>-<pictogram>": a chosen pet, drawn for the whole scene and clear but
        // for the pet on its cushion.
        begin(960, 259);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        pictogram(p, shopSpot(image.rect(), kind.section('-', 2, 2).toInt()), kind.section('-', 3));
        return image;
    }
    if (kind.startsWith("thing-")) {
        // A thing alone on clear ground, as large as its place allows: it keeps its look when the
        // game shrinks it (the fed food).
        begin(336, 200);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        pictogram(p, square(image.rect()), kind.mid(6));
        return image;
    }
    if (kind.startsWith("chip-")) {
        // A thing and its word on the small places of the games (items to sort, pets, animals):
        // the word takes a third of the height, so that it stays readable where the course page
        // shows the game smaller than its design.
        begin(240, 200);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = image.rect();
        background(p, r, Qt::white, kSky);
        const QRectF band(r.width() * 0.03, r.height() * 0.64, r.width() * 0.94, r.height() * 0.34);
        const QRectF box = square(QRectF(r.width() * 0.05, r.height() * 0.03, r.width() * 0.9, r.height() * 0.62));
        if (!pictogram(p, box, kind.mid(5))) {
            p.setPen(Qt::NoPen);
            p.setBrush(kPrimary);
            p.drawRoundedRect(
                box.adjusted(box.width() * 0.1, box.height() * 0.15, -box.width() * 0.1, -box.height() * 0.15),
                box.height() * 0.1, box.height() * 0.1);
        }
        const QString word = text == kind ? kind.mid(5) : text;
        const int pixels = fittingPixels(word, band.width(), int(band.height() * 0.7));
        if (pixels > 0)
            caption(p, band, word, kNavy, pixels);
        return image;
    }
    if (kind.startsWith("cover-") || kind.startsWith("unit-") || kind.startsWith("lesson-")) {
        // Course, unit and lesson cards: the school's colour, a pictogram and the title.
        const bool cover = kind.startsWith("cover-");
        const QString school = kind.section('-', 1, 1);
        const QString glyph = kind.section('-', 2, 2);
        const QColor c = schoolColour(school);
        begin(cover ? 800 : 480, cover ? 600 : 360);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = image.rect();
        background(p, r, c.lighter(130), c);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60));
        const qreal small = qMin(r.width(), r.height());
        p.drawEllipse(QPointF(r.width() * 0.85, r.height() * 0.15), small * 0.35, small * 0.35);
        p.drawEllipse(QPointF(r.width() * 0.1, r.height() * 0.95), small * 0.3, small * 0.3);
        if (r.width() > r.height() * 1.8) {
            // A strip (the senior-high lesson rows): the disc at the left, the title beside it,
            // so that neither shrinks to a speck in the middle.
            const qreal g = r.height() * 0.7;
            const QRectF glyphBox(r.height() * 0.22, r.height() * 0.15, g, g);
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawEllipse(glyphBox.adjusted(-g * 0.08, -g * 0.08, g * 0.08, g * 0.08));
            if (!pictogram(p, glyphBox.adjusted(g * 0.1, g * 0.1, -g * 0.1, -g * 0.1), glyph.isEmpty() ? "book" : glyph))
                pictogram(p, glyphBox.adjusted(g * 0.1, g * 0.1, -g * 0.1, -g * 0.1), "book");
            const QRectF beside(glyphBox.right() + g * 0.25, r.height() * 0.1, r.width() - glyphBox.right() - g * 0.4,
                                r.height() * 0.8);
            caption(p, beside, text, Qt::white, int(qMin(r.height() * 0.2, beside.width() * 0.09)));
            return image;
        }
        const qreal g = qMin(r.height() * 0.46, r.width() * 0.6);
        const QRectF glyphBox(r.width() / 2 - g / 2, r.height() * 0.08, g, g);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(glyphBox.adjusted(-g * 0.08, -g * 0.08, g * 0.08, g * 0.08));
        if (!pictogram(p, glyphBox.adjusted(g * 0.1, g * 0.1, -g * 0.1, -g * 0.1), glyph.isEmpty() ? "book" : glyph))
            pictogram(p, glyphBox.adjusted(g * 0.1, g * 0.1, -g * 0.1, -g * 0.1), "book");
        const QRectF below(r.width() * 0.05, glyphBox.bottom() + g * 0.1, r.width() * 0.9,
                           r.height() - glyphBox.bottom() - g * 0.12);
        caption(p, below, text, Qt::white, int(qMin(small * (cover ? 0.1 : 0.11), r.width() * 0.08)));
        return image;
    }
    if (kind.startsWith("card-") || kind.startsWith("found-")) {
        // A picture of a grid of choices, upright, and the same picture once it was found.
        const bool found = kind.startsWith("found-");
        begin(280, 350);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = image.rect();
        background(p, r, Qt::white, found ? QColor(0xc8, 0xeb, 0xc0) : kSky);
        const qreal u = r.width() / 280.0;
        const QRectF box = square(QRectF(30 * u, 30 * u, r.width() - 60 * u, r.height() * 0.71 - 30 * u));
        if (!pictogram(p, box, kind.section('-', 1))) {
            p.setPen(Qt::NoPen);
            p.setBrush(kPrimary);
            p.drawRoundedRect(box.adjusted(10 * u, 30 * u, -10 * u, -30 * u), 20 * u, 20 * u);
        }
        caption(p, QRectF(10 * u, r.height() * 0.74, r.width() - 20 * u, r.height() * 0.23), text, kNavy, int(34 * u));
        if (found) {
            const QRectF badge(r.width() - 78 * u, 10 * u, 64 * u, 64 * u);
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawEllipse(badge);
            p.setPen(QPen(Qt::white, 8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath tick;
            tick.moveTo(badge.left() + 16 * u, badge.center().y() + 2 * u);
            tick.lineTo(badge.left() + 28 * u, badge.bottom() - 18 * u);
            tick.lineTo(badge.right() - 14 * u, badge.top() + 18 * u);
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
        return image;
    }
    if (kind.startsWith("backdrop-")) {
        // The background of a page whose middle the exercise covers (a grid of pictures): the
        // scene stands in the side strips and the caption on a ribbon along the top edge, where
        // the page's content leaves them visible.
        begin(1920, 1048);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = image.rect();
        background(p, r, Qt::white, kSky);
        p.fillRect(QRectF(0, r.height() * 0.86, r.width(), r.height() * 0.14), kSky.darker(108));
        const qreal strip = r.width() * 0.13;
        const qreal side = strip * 0.86;
        const QString glyph = kind.mid(9);
        const QRectF left(strip / 2 - side / 2, r.height() * 0.5 - side / 2, side, side);
        const QRectF right(r.width() - strip / 2 - side / 2, r.height() * 0.5 - side / 2, side, side);
        if (!pictogram(p, left, glyph))
            pictogram(p, left, "school");
        pictogram(p, right, "tree");
        pictogram(p, QRectF(right.left(), r.height() * 0.1, side * 0.7, side * 0.7), "sun");
        const QRectF ribbon(r.width() * 0.3, r.height() * 0.005, r.width() * 0.4, r.height() * 0.075);
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawRoundedRect(ribbon, ribbon.height() / 2, ribbon.height() / 2);
        caption(p, ribbon, text, Qt::white, int(ribbon.height() * 0.6));
        return image;
    }
    if (kind.startsWith("tile-")) {
        // One thing in a square, for the pages that show their pictures as squares.
        begin(300, 300);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = image.rect();
        background(p, r, Qt::white, kSky);
        const QRectF box = square(QRectF(r.width() * 0.1, r.height() * 0.07, r.width() * 0.8, r.height() * 0.6));
        if (!pictogram(p, box, kind.mid(5))) {
            p.setPen(Qt::NoPen);
            p.setBrush(kPrimary);
            p.drawRoundedRect(box.adjusted(box.width() * 0.1, box.height() * 0.15, -box.width() * 0.1, -box.height() * 0.15),
                              20, 20);
        }
        caption(p, QRectF(r.width() * 0.03, r.height() * 0.7, r.width() * 0.94, r.height() * 0.27), text, kNavy,
                int(qMin(r.height() * 0.11, r.width() * 0.11)));
        return image;
    }
    if (kind.startsWith("scene-")) {
        // A wide scene for the passage turns, which show it where their small video would play
        // (16:9, twice the size it has in a window of 960 by 600).
        begin(682, 384);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = image.rect();
        background(p, r, Qt::white, kSky);
        p.fillRect(QRectF(0, r.height() * 0.78, r.width(), r.height() * 0.22), QColor(0xc9, 0xa4, 0x6b));
        if (!pictogram(p, QRectF(40, 50, 260, 260), kind.mid(6))) {
            p.setPen(Qt::NoPen);
            p.setBrush(kPrimary);
            p.drawRoundedRect(QRectF(60, 90, 220, 180), 24, 24);
        }
        caption(p, QRectF(320, 60, r.width() - 340, 220), text, kNavy, 40);
        return image;
    }
    if (kind.startsWith("word-")) {
        // A word card of the vocabulary grids (10:7, twice the card's picture), also shown in the
        // grids' panel: the thing above its word.
        begin(360, 252);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = image.rect();
        background(p, r, Qt::white, kSky);
        if (!pictogram(p, QRectF(110, 14, 140, 140), kind.mid(5))) {
            p.setPen(Qt::NoPen);
            p.setBrush(kPrimary);
            p.drawRoundedRect(QRectF(120, 30, 120, 110), 20, 20);
        }
        caption(p, QRectF(10, 166, r.width() - 20, 72), text, kNavy, 36);
        return image;
    }
    if (kind.startsWith("avatar-")) {
        begin(160, 160);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(image.rect(), kSky);
        const QRectF r = image.rect();
        pictogram(p, square(r.adjusted(r.width() * 0.06, r.height() * 0.09, -r.width() * 0.06, 0)), kind.mid(7));
        return image;
    }
    if (kind == "writing") {
        // A pupil's page: ruled lines with handwriting-like strokes and the title.
        begin(600, 800);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal sx = image.width() / 600.0;
        const qreal sy = image.height() / 800.0;
        p.scale(sx, sy);
        p.fillRect(QRectF(0, 0, 600, 800), QColor(0xff, 0xfd, 0xf2));
        caption(p, QRectF(40, 30, 520, 80), text, kNavy, 40);
        p.setPen(QPen(QColor(0x9e, 0xc5, 0xe8), 2));
        for (int y = 150; y < 760; y += 50)
            p.drawLine(40, y, 560, y);
        p.setPen(QPen(kNavy, 3, Qt::SolidLine, Qt::RoundCap));
        uint seed = 7;
        for (int y = 140; y < 700; y += 50) {
            int x = 50;
            while (x < 520) {
                seed = seed * 1103515245u + 12345u;
                const int w = 30 + int((seed >> 16) % 60);
                QPainterPath wave;
                wave.moveTo(x, y);
                for (int i = 0; i < w; i += 6)
                    wave.quadTo(x + i + 3, y - 14 + int((seed >> (i % 16)) % 8), x + i + 6, y);
                p.drawPath(wave);
                x += w + 18;
            }
        }
        return image;
    }

    // A pictogram with its caption, laid out for the place's shape: the caption below it, or beside
    // it in a wide strip. A place too small for a legible caption shows the pictogram alone.
    begin(480, 360);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    background(p, r, Qt::white, kSky);
    const bool strip = r.width() > r.height() * 2.2;
    QRectF box;
    QRectF band;
    if (strip) {
        const qreal side = r.height() * 0.84;
        box = QRectF(r.height() * 0.08, r.height() * 0.08, side, side);
        band = QRectF(box.right() + r.height() * 0.1, 0, r.width() - box.right() - r.height() * 0.2, r.height());
    } else {
        const qreal textBand = r.height() * 0.22;
        box = square(QRectF(r.width() * 0.05, r.height() * 0.05, r.width() * 0.9, r.height() - textBand - r.height() * 0.07));
        band = QRectF(r.width() * 0.03, r.height() - textBand - r.height() * 0.02, r.width() * 0.94, textBand);
    }
    const int pixels = fittingPixels(text, band.width(), int(strip ? band.height() * 0.4 : band.height() * 0.55));
    if (pixels < kLegiblePixels && !strip)
        box = square(r.adjusted(r.width() * 0.05, r.height() * 0.05, -r.width() * 0.05, -r.height() * 0.05));
    if (!pictogram(p, box, kind)) {
        p.setPen(Qt::NoPen);
        p.setBrush(kPrimary);
        const QRectF card = box.adjusted(box.width() * 0.08, box.height() * 0.15, -box.width() * 0.08, -box.height() * 0.15);
        p.drawRoundedRect(card, qMin<qreal>(24, card.height() * 0.2), qMin<qreal>(24, card.height() * 0.2));
        const int inCard = fittingPixels(text, card.width() * 0.9, int(card.height() * 0.3));
        if (inCard >= kLegiblePixels)
            caption(p, card, text, Qt::white, inCard);
    }
    if (pixels >= kLegiblePixels)
        caption(p, band, text, kNavy, pixels);
    return image;
}

} // namespace pictures
