// Draws the client's own pictures: flat shapes in the colours of the three school skins.
// Usage: make_images <images folder> <frames folder>
// Writes every picture under the images folder, the frames of the loading animation under the
// frames folder (assembled into loading.gif by make-images.sh) and images.qrc.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtMath>

#include <functional>

namespace {

const QColor kHigh(0x5a, 0xc8, 0xfc);
const QColor kLetStart(0x6b, 0xaa, 0x3a);
const QColor kMoveOn(0x3e, 0xaf, 0xba);
const QColor kMiddle(0xfe, 0xad, 0x00);
const QColor kPrimary(0xf9, 0x90, 0x33);
const QColor kBrown(0x98, 0x63, 0x33);
const QColor kNavy(0x11, 0x38, 0x86);
const QColor kGrey(0xb0, 0xb4, 0xb8);
const QColor kRed(0xe8, 0x4c, 0x3d);
// The home header under white captions: dark enough for 4.5:1.
const QColor kHeader(0x1f, 0x6f, 0xb2);

QString g_cjkFamily = QStringLiteral("WenQuanYi Micro Hei");

QColor skinOf(const QString &name)
{
    const QString n = name.toLower();
    const QString base = QFileInfo(n).completeBaseName();
    if (n.contains("let_start") || base.startsWith("start"))
        return kLetStart;
    if (n.contains("move_on") || base.startsWith("move"))
        return kMoveOn;
    if (n.contains("heigh") || n.contains("high"))
        return kHigh;
    if (n.contains("middle"))
        return kMiddle;
    if (n.contains("primary"))
        return kPrimary;
    return kHigh;
}

void roundPanel(QPainter &p, const QRectF &r, qreal radius, const QColor &color,
                const QColor &border = QColor())
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, color.lighter(112));
    g.setColorAt(1, color.darker(106));
    p.setBrush(g);
    p.setPen(border.isValid() ? QPen(border, qMax<qreal>(1, r.height() / 40)) : Qt::NoPen);
    p.drawRoundedRect(r, radius, radius);
}

// A simple pictogram inside r, drawn in color.
void glyph(QPainter &p, const QRectF &r, const QString &kind, const QColor &color)
{
    const qreal s = qMin(r.width(), r.height());
    const QPointF c = r.center();
    const QRectF box(c.x() - s / 2, c.y() - s / 2, s, s);
    QPen pen(color, qMax<qreal>(1.5, s / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto at = [&](qreal x, qreal y) { return QPointF(box.left() + x * s, box.top() + y * s); };
    QPainterPath path;
    if (kind == "play") {
        path.moveTo(at(0.32, 0.2));
        path.lineTo(at(0.8, 0.5));
        path.lineTo(at(0.32, 0.8));
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
    } else if (kind == "pause") {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(at(0.25, 0.2), at(0.42, 0.8)), s / 20, s / 20);
        p.drawRoundedRect(QRectF(at(0.58, 0.2), at(0.75, 0.8)), s / 20, s / 20);
    } else if (kind == "next" || kind == "prev") {
        const bool next = kind == "next";
        auto x = [&](qreal v) { return next ? v : 1 - v; };
        path.moveTo(at(x(0.22), 0.22));
        path.lineTo(at(x(0.62), 0.5));
        path.lineTo(at(x(0.22), 0.78));
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
        p.drawRect(QRectF(at(x(0.66), 0.22), at(x(0.78), 0.78)).normalized());
    } else if (kind == "mic") {
        p.drawRoundedRect(QRectF(at(0.38, 0.12), at(0.62, 0.6)), s * 0.12, s * 0.12);
        p.drawArc(QRectF(at(0.26, 0.3), at(0.74, 0.72)), 180 * 16, 180 * 16);
        p.drawLine(at(0.5, 0.72), at(0.5, 0.86));
        p.drawLine(at(0.36, 0.86), at(0.64, 0.86));
    } else if (kind == "repeat") {
        p.drawArc(QRectF(at(0.2, 0.2), at(0.8, 0.8)), 30 * 16, 290 * 16);
        path.moveTo(at(0.86, 0.24));
        path.lineTo(at(0.78, 0.48));
        path.lineTo(at(0.58, 0.34));
        path.closeSubpath();
        p.setBrush(color);
        p.drawPath(path);
    } else if (kind == "speaker") {
        path.moveTo(at(0.16, 0.38));
        path.lineTo(at(0.32, 0.38));
        path.lineTo(at(0.52, 0.2));
        path.lineTo(at(0.52, 0.8));
        path.lineTo(at(0.32, 0.62));
        path.lineTo(at(0.16, 0.62));
        path.closeSubpath();
        p.setBrush(color);
        p.drawPath(path);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(at(0.4, 0.32), at(0.76, 0.68)), -50 * 16, 100 * 16);
        p.drawArc(QRectF(at(0.36, 0.2), at(0.9, 0.8)), -50 * 16, 100 * 16);
    } else if (kind == "arrowRight" || kind == "arrowLeft" || kind == "arrowDown" ||
               kind == "arrowUp") {
        p.save();
        p.translate(c);
        p.rotate(kind == "arrowLeft" ? 180 : kind == "arrowDown" ? 90 : kind == "arrowUp" ? -90 : 0);
        p.translate(-c);
        path.moveTo(at(0.36, 0.2));
        path.lineTo(at(0.66, 0.5));
        path.lineTo(at(0.36, 0.8));
        p.drawPath(path);
        p.restore();
    } else if (kind == "go") {
        p.drawLine(at(0.22, 0.5), at(0.76, 0.5));
        path.moveTo(at(0.5, 0.24));
        path.lineTo(at(0.78, 0.5));
        path.lineTo(at(0.5, 0.76));
        p.drawPath(path);
    } else if (kind == "check") {
        path.moveTo(at(0.2, 0.52));
        path.lineTo(at(0.42, 0.74));
        path.lineTo(at(0.8, 0.28));
        p.drawPath(path);
    } else if (kind == "cross") {
        p.drawLine(at(0.28, 0.28), at(0.72, 0.72));
        p.drawLine(at(0.72, 0.28), at(0.28, 0.72));
    } else if (kind == "minus") {
        p.drawLine(at(0.26, 0.5), at(0.74, 0.5));
    } else if (kind == "square") {
        p.drawRect(QRectF(at(0.28, 0.28), at(0.72, 0.72)));
    } else if (kind == "text") {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(qMax(6, int(s * 0.5)));
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("Aa"));
    } else if (kind == "star") {
        for (int i = 0; i < 10; ++i) {
            const qreal radius = (i % 2 ? 0.2 : 0.46) * s;
            const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
            const QPointF point(c.x() + radius * qCos(angle), c.y() + radius * qSin(angle));
            i ? path.lineTo(point) : path.moveTo(point);
        }
        path.closeSubpath();
        p.setPen(QPen(color.darker(130), qMax<qreal>(1, s / 30)));
        p.setBrush(color);
        p.drawPath(path);
    } else if (kind == "trophy") {
        p.setBrush(color);
        path.moveTo(at(0.26, 0.16));
        path.lineTo(at(0.74, 0.16));
        path.cubicTo(at(0.74, 0.5), at(0.6, 0.6), at(0.5, 0.6));
        path.cubicTo(at(0.4, 0.6), at(0.26, 0.5), at(0.26, 0.16));
        p.drawPath(path);
        p.drawLine(at(0.5, 0.6), at(0.5, 0.76));
        p.drawLine(at(0.34, 0.82), at(0.66, 0.82));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(at(0.1, 0.2), at(0.34, 0.44)), 90 * 16, 180 * 16);
        p.drawArc(QRectF(at(0.66, 0.2), at(0.9, 0.44)), -90 * 16, 180 * 16);
    } else if (kind == "lock") {
        p.drawArc(QRectF(at(0.32, 0.14), at(0.68, 0.56)), 0, 180 * 16);
        p.drawLine(at(0.32, 0.35), at(0.32, 0.46));
        p.drawLine(at(0.68, 0.35), at(0.68, 0.46));
        p.setBrush(color);
        p.drawRoundedRect(QRectF(at(0.24, 0.46), at(0.76, 0.86)), s * 0.06, s * 0.06);
    } else if (kind == "clock") {
        p.drawEllipse(QRectF(at(0.14, 0.14), at(0.86, 0.86)));
        p.drawLine(c, at(0.5, 0.28));
        p.drawLine(c, at(0.66, 0.58));
    } else if (kind == "mail") {
        p.drawRoundedRect(QRectF(at(0.14, 0.26), at(0.86, 0.74)), s * 0.05, s * 0.05);
        path.moveTo(at(0.16, 0.3));
        path.lineTo(at(0.5, 0.54));
        path.lineTo(at(0.84, 0.3));
        p.drawPath(path);
    } else if (kind == "gear") {
        for (int i = 0; i < 8; ++i) {
            const qreal angle = qDegreesToRadians(i * 45.0);
            p.drawLine(QPointF(c.x() + 0.26 * s * qCos(angle), c.y() + 0.26 * s * qSin(angle)),
                       QPointF(c.x() + 0.4 * s * qCos(angle), c.y() + 0.4 * s * qSin(angle)));
        }
        p.drawEllipse(c, 0.24 * s, 0.24 * s);
        p.drawEllipse(c, 0.08 * s, 0.08 * s);
    } else if (kind == "book") {
        path.moveTo(at(0.5, 0.3));
        path.cubicTo(at(0.4, 0.22), at(0.24, 0.22), at(0.14, 0.26));
        path.lineTo(at(0.14, 0.76));
        path.cubicTo(at(0.24, 0.72), at(0.4, 0.72), at(0.5, 0.8));
        path.cubicTo(at(0.6, 0.72), at(0.76, 0.72), at(0.86, 0.76));
        path.lineTo(at(0.86, 0.26));
        path.cubicTo(at(0.76, 0.22), at(0.6, 0.22), at(0.5, 0.3));
        path.lineTo(at(0.5, 0.8));
        p.drawPath(path);
    } else if (kind == "chart") {
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(at(0.18, 0.5), at(0.32, 0.82)));
        p.drawRect(QRectF(at(0.43, 0.3), at(0.57, 0.82)));
        p.drawRect(QRectF(at(0.68, 0.18), at(0.82, 0.82)));
    } else if (kind == "pencil") {
        p.drawLine(at(0.24, 0.76), at(0.72, 0.28));
        p.drawLine(at(0.2, 0.8), at(0.3, 0.78));
        p.drawLine(at(0.64, 0.22), at(0.8, 0.38));
    } else if (kind == "person") {
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(at(0.34, 0.14), at(0.66, 0.46)));
        p.drawChord(QRectF(at(0.16, 0.52), at(0.84, 1.16)), 0, 180 * 16);
    } else if (kind == "trash") {
        p.drawLine(at(0.2, 0.28), at(0.8, 0.28));
        p.drawLine(at(0.4, 0.18), at(0.6, 0.18));
        path.moveTo(at(0.28, 0.28));
        path.lineTo(at(0.33, 0.84));
        path.lineTo(at(0.67, 0.84));
        path.lineTo(at(0.72, 0.28));
        p.drawPath(path);
    } else if (kind == "key") {
        p.drawEllipse(QRectF(at(0.14, 0.34), at(0.44, 0.64)));
        p.drawLine(at(0.44, 0.49), at(0.86, 0.49));
        p.drawLine(at(0.74, 0.49), at(0.74, 0.64));
        p.drawLine(at(0.84, 0.49), at(0.84, 0.6));
    } else if (kind == "power") {
        p.drawArc(QRectF(at(0.2, 0.22), at(0.8, 0.82)), 120 * 16, 300 * 16);
        p.drawLine(at(0.5, 0.14), at(0.5, 0.48));
    } else if (kind == "clipboard") {
        p.drawRoundedRect(QRectF(at(0.22, 0.18), at(0.78, 0.86)), s * 0.05, s * 0.05);
        p.drawLine(at(0.34, 0.42), at(0.66, 0.42));
        p.drawLine(at(0.34, 0.58), at(0.66, 0.58));
        p.drawLine(at(0.34, 0.72), at(0.56, 0.72));
    } else if (kind == "flag") {
        p.drawLine(at(0.26, 0.14), at(0.26, 0.86));
        path.moveTo(at(0.26, 0.18));
        path.lineTo(at(0.78, 0.32));
        path.lineTo(at(0.26, 0.48));
        p.setBrush(color);
        p.drawPath(path);
    } else if (kind == "picture") {
        p.drawRoundedRect(QRectF(at(0.12, 0.2), at(0.88, 0.8)), s * 0.04, s * 0.04);
        path.moveTo(at(0.18, 0.74));
        path.lineTo(at(0.42, 0.44));
        path.lineTo(at(0.58, 0.62));
        path.lineTo(at(0.68, 0.52));
        path.lineTo(at(0.82, 0.74));
        p.drawPath(path);
        p.setBrush(color);
        p.drawEllipse(at(0.7, 0.34), s * 0.05, s * 0.05);
    } else if (kind == "bag") {
        p.drawRoundedRect(QRectF(at(0.18, 0.34), at(0.82, 0.84)), s * 0.06, s * 0.06);
        p.drawArc(QRectF(at(0.34, 0.16), at(0.66, 0.5)), 0, 180 * 16);
    } else if (kind == "dot") {
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 0.2 * s, 0.2 * s);
    }
}

// A picture of a given size painted by a function.
struct Picture
{
    QString path;  // below :/images/ (or :/new/icon/images/ for the second prefix)
    QSize size;
    std::function<void(QPainter &, const QRectF &)> paint;
    bool secondPrefix = false;
};

void roundButton(QPainter &p, const QRectF &r, const QColor &color, const QString &kind, bool hover)
{
    const QColor fill = hover ? color.lighter(118) : color;
    const qreal s = qMin(r.width(), r.height());
    const QRectF disc(r.center().x() - s / 2 + 1, r.center().y() - s / 2 + 1, s - 2, s - 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(disc.translated(0, 1));
    QLinearGradient g(disc.topLeft(), disc.bottomLeft());
    g.setColorAt(0, fill.lighter(115));
    g.setColorAt(1, fill.darker(108));
    p.setBrush(g);
    p.drawEllipse(disc);
    glyph(p, disc.adjusted(s * 0.2, s * 0.2, -s * 0.2, -s * 0.2), kind, Qt::white);
}

void pillButton(QPainter &p, const QRectF &r, const QColor &color, const QString &kind, bool hover)
{
    const QColor fill = hover ? color.lighter(118) : color;
    const QRectF body = r.adjusted(1, 1, -1, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(body.translated(0, 1), body.height() / 2, body.height() / 2);
    roundPanel(p, body, body.height() / 2, fill);
    if (!kind.isEmpty())
        glyph(p, body.adjusted(body.height() * 0.2, body.height() * 0.2, -body.height() * 0.2,
                               -body.height() * 0.2),
              kind, Qt::white);
}

void background(QPainter &p, const QRectF &r, const QColor &color, bool dots = true)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, color.lighter(165));
    g.setColorAt(1, color.lighter(125));
    p.fillRect(r, g);
    if (!dots)
        return;
    // Soft circles give the large backgrounds some depth without competing with the content.
    p.setPen(Qt::NoPen);
    QColor bubble = Qt::white;
    bubble.setAlpha(60);
    p.setBrush(bubble);
    const qreal s = qMin(r.width(), r.height());
    p.drawEllipse(QPointF(r.left() + r.width() * 0.12, r.top() + r.height() * 0.85), s * 0.35,
                  s * 0.35);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.9, r.top() + r.height() * 0.12), s * 0.28,
                  s * 0.28);
}

// A white card with a band of the accent colour over the given share of its height.
void card(QPainter &p, const QRectF &r, const QColor &accent, qreal band = 0.18, qreal radius = 10)
{
    const QRectF body = r.adjusted(2, 2, -2, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawRoundedRect(body.translated(0, 2), radius, radius);
    p.setBrush(Qt::white);
    p.setPen(QPen(accent.lighter(130), 2));
    p.drawRoundedRect(body, radius, radius);
    if (band <= 0)
        return;
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    p.setClipPath(shape);
    p.fillRect(QRectF(body.left(), body.top(), body.width(), body.height() * band), accent);
    p.setClipping(false);
}

// A locked card of design size `design`: a faint veil over the whole card, so that its name and
// description stay readable, a darker one over its picture (`picture`, in design units) and a
// round lock badge in the picture's middle; a wide strip of a picture, whose middle holds its
// title, takes the badge in its top right corner. A card without a picture (an empty `picture`)
// takes the badge in its top right corner, beside its name.
void lockedCard(QPainter &p, const QRectF &r, const QSizeF &design, const QRectF &picture)
{
    const qreal k = r.width() / design.width();
    const qreal radius = qMin(r.width(), r.height()) * 0.05;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30, 36));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
    QRectF disc;
    if (picture.isEmpty()) {
        const qreal s = 36 * k;
        disc = QRectF(r.right() - 10 * k - s, r.top() + 8 * k, s, s);
    } else {
        const QRectF pic(picture.left() * k, picture.top() * k, picture.width() * k, picture.height() * k);
        const qreal picRadius = qMin(pic.width(), pic.height()) * 0.04;
        p.setBrush(QColor(30, 30, 30, 84));
        p.drawRoundedRect(pic, picRadius, picRadius);
        if (pic.width() > pic.height() * 2) {
            const qreal s = 44 * k;
            disc = QRectF(pic.right() - 12 * k - s, pic.top() + 12 * k, s, s);
        } else {
            const qreal s = qMin(pic.width(), pic.height()) * 0.36;
            disc = QRectF(pic.center().x() - s / 2, pic.center().y() - s / 2, s, s);
        }
    }
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(disc);
    const qreal s = disc.width();
    glyph(p, disc.adjusted(s * 0.2, s * 0.18, -s * 0.2, -s * 0.22), "lock", QColor(0x44, 0x4c, 0x56));
}

// A veil over the whole card with a round lock badge in its middle.
void lockOverlay(QPainter &p, const QRectF &r)
{
    const qreal radius = qMin(r.width(), r.height()) * 0.05;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30, 120));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
    const qreal s = qMin(r.width(), r.height()) * 0.34;
    const QRectF disc(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(disc);
    glyph(p, disc.adjusted(s * 0.2, s * 0.18, -s * 0.2, -s * 0.22), "lock", QColor(0x44, 0x4c, 0x56));
}

void textBadge(QPainter &p, const QRectF &r, const QString &text, const QColor &color)
{
    QFont f(g_cjkFamily);
    f.setBold(true);
    f.setPixelSize(qMax(6, int(r.height() * 0.5)));
    p.setFont(f);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

QString kindFor(const QString &name)
{
    const QString n = name.toLower();
    struct Rule { const char *key; const char *kind; };
    static const Rule rules[] = {
        {"pause", "pause"},     {"play", "play"},         {"next", "next"},
        {"prev", "prev"},       {"record", "mic"},        {"microphone", "mic"},
        {"testdevice", "mic"},  {"devicetest", "mic"},    {"repeat", "repeat"},
        {"circulation", "repeat"}, {"listen", "speaker"}, {"_go", "arrowRight"},
        {"select", "check"},    {"choose", "check"},      {"finish", "check"},
        {"text", "text"},       {"message", "mail"},      {"setting", "gear"},
        {"study", "book"},      {"data", "chart"},        {"exercise", "pencil"},
        {"work", "clipboard"},  {"logout", "power"},      {"clear", "trash"},
        {"resetpassword", "key"}, {"pt", "flag"},         {"task", "clipboard"},
        {"time", "clock"},      {"head", "person"},       {"user", "person"},
        {"back", "arrowLeft"},  {"openControl", "arrowUp"},
    };
    for (const Rule &rule : rules) {
        if (n.contains(QString::fromLatin1(rule.key).toLower()))
            return QString::fromLatin1(rule.kind);
    }
    return QStringLiteral("dot");
}

bool isHover(const QString &base)
{
    return base.endsWith("_h") || base.endsWith("_hover") || base.endsWith("On") ||
           base.endsWith("_native");
}

QList<Picture> catalogue()
{
    QList<Picture> list;
    auto add = [&list](const QString &path, int w, int h,
                       std::function<void(QPainter &, const QRectF &)> paint, bool second = false) {
        list.append(Picture{path, QSize(w, h), std::move(paint), second});
    };

    // Pictures drawn for their place: design size w x h, drawn at twice it so that they stay sharp
    // at 1920x1200; border-image stretches each over exactly that place.
    auto placed = [&list](const QString &path, int w, int h,
                          std::function<void(QPainter &, const QRectF &)> paint) {
        list.append(Picture{path, QSize(2 * w, 2 * h), std::move(paint), false});
    };

    // The primary games. Their scenes fill the game's whole page, whatever its shape: sky over
    // grass in horizontal bands, every row one colour, so that no shape distorts them.
    struct Scene { const char *path; QColor sky; QColor ground; };
    for (const Scene &sc : {Scene{"game/game_bag_bg.png", QColor(0xcf, 0xec, 0xfb), QColor(0xf3, 0xd9, 0xa4)},
                            Scene{"game/gameBagBg.png", QColor(0xfd, 0xee, 0xd5), QColor(0xe2, 0xb8, 0x82)},
                            Scene{"game/trashBg.png", QColor(0xd8, 0xef, 0xfb), QColor(0xa8, 0xd8, 0x8c)},
                            Scene{"game/gameAnimalbg.png", QColor(0xd8, 0xef, 0xfb), QColor(0x9c, 0xd0, 0x7a)},
                            Scene{"game/gameShopBg.png", QColor(0xfb, 0xe9, 0xf0), QColor(0xe8, 0xc9, 0xa0)}}) {
        const QColor sky = sc.sky, ground = sc.ground;
        placed(sc.path, 480, 300, [sky, ground](QPainter &p, const QRectF &r) {
            const qreal horizon = r.height() * 0.68;
            QLinearGradient g(r.topLeft(), QPointF(r.left(), horizon));
            g.setColorAt(0, sky);
            g.setColorAt(1, sky.lighter(108));
            p.fillRect(QRectF(r.left(), r.top(), r.width(), horizon), g);
            p.fillRect(QRectF(r.left(), horizon, r.width(), r.height() * 0.02), ground.darker(112));
            QLinearGradient f(QPointF(r.left(), horizon), r.bottomLeft());
            f.setColorAt(0, ground);
            f.setColorAt(1, ground.darker(108));
            p.fillRect(QRectF(r.left(), horizon + r.height() * 0.02, r.width(), r.bottom() - horizon), f);
        });
    }
    // The task school bag's scene (540 x 540 in the game, about 520 x 520 at 960x600): a shelf
    // by the wall where the things lie.
    placed("game/bagBg.png", 400, 400, [](QPainter &p, const QRectF &r) {
        roundPanel(p, r.adjusted(4, 4, -4, -4), r.width() * 0.05, QColor(0xff, 0xf8, 0xec), QColor(0xd9, 0xb4, 0x86));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc8, 0x9a, 0x64));
        for (const qreal y : {0.34, 0.62, 0.9})
            p.drawRoundedRect(QRectF(r.left() + r.width() * 0.06, r.top() + r.height() * y, r.width() * 0.88,
                                     r.height() * 0.03), 4, 4);
    });
    // The can of the colour game (160 x 200).
    placed("game/trash.png", 160, 200, [](QPainter &p, const QRectF &r) {
        glyph(p, r.adjusted(r.width() * 0.04, r.height() * 0.03, -r.width() * 0.04, -r.height() * 0.03), "trash",
              QColor(0x4a, 0x7a, 0x3a));
    });
    // The finish panel covers the main window (16 : 10): the result in the upper part, the two
    // buttons stand on the lower band.
    for (const bool success : {true, false}) {
        placed(success ? "game/gameSuccess.png" : "game/gameOver.png", 480, 300, [success](QPainter &p, const QRectF &r) {
            p.fillRect(r, success ? QColor(0x6b, 0xaa, 0x3a) : QColor(0x8a, 0x8f, 0x96));
            const qreal s = r.height() * 0.42;
            const QRectF disc(r.center().x() - s / 2, r.height() * 0.14, s, s);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 60));
            p.drawEllipse(disc.adjusted(-s * 0.12, -s * 0.12, s * 0.12, s * 0.12));
            glyph(p, disc.adjusted(s * 0.12, s * 0.12, -s * 0.12, -s * 0.12), success ? "trophy" : "repeat", Qt::white);
        });
    }

    // The log-in window (306 x 426): a white card whose upper part carries a soft band of the
    // house blue behind the logo; the logo's label is 102 x 64, the log-in arrow 16 x 16 at the
    // right end of the password field.
    placed("zamto_login_bg.png", 306, 426, [](QPainter &p, const QRectF &r) {
        p.fillRect(r, Qt::white);
        const QRectF band(r.left(), r.top(), r.width(), r.height() * 0.36);
        QLinearGradient g(band.topLeft(), band.bottomLeft());
        g.setColorAt(0, kHigh.lighter(135));
        g.setColorAt(1, Qt::white);
        p.fillRect(band, g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawEllipse(QPointF(r.width() * 0.9, r.height() * 0.04), r.width() * 0.22, r.width() * 0.22);
        p.drawEllipse(QPointF(r.width() * 0.06, r.height() * 0.2), r.width() * 0.14, r.width() * 0.14);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xd7, 0xe3, 0xec), 2));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    });
    placed("logo.png", 102, 64, [](QPainter &p, const QRectF &r) {
        // A square badge in the middle: the same picture is the window's icon.
        const qreal s = r.height();
        const QRectF badge(r.center().x() - s / 2, r.top(), s, s);
        roundPanel(p, badge.adjusted(4, 4, -4, -4), s * 0.22, kHigh.darker(112));
        textBadge(p, badge.adjusted(0, s * 0.06, 0, 0), QStringLiteral("英"), Qt::white);
    });
    for (const bool ready : {true, false}) {
        placed(ready ? "btn_login.png" : "btn_unLogin.png", 16, 16, [ready](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(ready ? QColor(0x17, 0x8e, 0xd0) : QColor(0xc2, 0xc8, 0xce));
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
            QPen pen(Qt::white, r.width() * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pen);
            const qreal w = r.width();
            p.drawLine(QPointF(w * 0.27, w * 0.5), QPointF(w * 0.72, w * 0.5));
            QPainterPath head;
            head.moveTo(w * 0.5, w * 0.28);
            head.lineTo(w * 0.73, w * 0.5);
            head.lineTo(w * 0.5, w * 0.72);
            p.drawPath(head);
        });
    }

    // The home page's header (958 x 120 inside the page's 1-pixel border): a deep blue under
    // white captions, with the logo (200 x 46), the entries' 34 x 34 icons, the chosen entry's
    // 72 x 120 highlight, the learner's 80 x 80 picture frame and the 14 x 14 window buttons.
    placed("widgetTopBg.png", 958, 120, [](QPainter &p, const QRectF &r) {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, kHeader.lighter(112));
        g.setColorAt(1, kHeader.darker(112));
        p.fillRect(r, g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 18));
        p.drawEllipse(QPointF(r.width() * 0.08, r.height() * 1.1), r.height() * 0.9, r.height() * 0.9);
        p.drawEllipse(QPointF(r.width() * 0.62, -r.height() * 0.3), r.height() * 0.8, r.height() * 0.8);
    });
    placed("mainLogo.png", 200, 46, [](QPainter &p, const QRectF &r) {
        const qreal s = r.height() * 0.86;
        const QRectF badge(r.left() + 4, r.center().y() - s / 2, s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(badge, s * 0.22, s * 0.22);
        textBadge(p, badge.adjusted(0, s * 0.06, 0, 0), QStringLiteral("英"), kHeader);
        QFont f(g_cjkFamily);
        f.setBold(true);
        f.setPixelSize(int(r.height() * 0.46));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(badge.right() + s * 0.3, r.top(), r.width(), r.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("英语教学"));
    });
    placed("btn_selectedBg.png", 72, 120, [](QPainter &p, const QRectF &r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 46));
        p.drawRect(r);
        p.setBrush(Qt::white);
        const qreal h = r.height() * 0.04;
        p.drawRoundedRect(QRectF(r.left() + r.width() * 0.2, r.bottom() - h, r.width() * 0.6, h), h / 2, h / 2);
    });
    struct Entry { const char *path; const char *kind; };
    for (const Entry &e : {Entry{"btn_ study.png", "book"}, Entry{"btn_ data.png", "chart"},
                           Entry{"btn_message.png", "mail"}, Entry{"btn_setting.png", "gear"},
                           Entry{"btn_pt.png", "flag"}, Entry{"taskPic.png", "clipboard"}}) {
        const QString k = QString::fromLatin1(e.kind);
        placed(e.path, 34, 34, [k](QPainter &p, const QRectF &r) {
            glyph(p, r.adjusted(2, 2, -2, -2), k, Qt::white);
        });
    }
    placed("headBg.png", 80, 80, [](QPainter &p, const QRectF &r) {
        // The picture label covers the middle; without a picture a figure stands in for it.
        const QRectF ring = r.adjusted(3, 3, -3, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawEllipse(ring.translated(0, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(ring);
        const QRectF inner = ring.adjusted(r.width() * 0.07, r.width() * 0.07, -r.width() * 0.07, -r.width() * 0.07);
        p.setBrush(kHigh.lighter(160));
        p.drawEllipse(inner);
        QPainterPath clip;
        clip.addEllipse(inner);
        p.setClipPath(clip);
        glyph(p, inner.adjusted(inner.width() * 0.12, inner.width() * 0.16, -inner.width() * 0.12, inner.width() * 0.12),
              "person", kHeader.lighter(140));
    });
    for (const char *kind : {"min", "max", "close"}) {
        const QString k = QString::fromLatin1(kind);
        const QString g = k == "min" ? "minus" : k == "max" ? "square" : "cross";
        // Over the blue header and as the hover state of the light windows' close button; 14 x 14
        // there and 30 x 30 on the unit download dialog: 30 pixels serve both.
        placed("btn_" + k + "_blue.png", 15, 15, [g](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
            glyph(p, r.adjusted(3, 3, -3, -3), g, Qt::white);
        });
    }

    // Course cards, unit cards, lesson cards and their lock overlays, each the size of the card
    // it covers.
    placed("course_item_bg.png", 950, 300, [](QPainter &p, const QRectF &r) {
        card(p, r, kHigh, 0, r.height() * 0.04);
    });
    placed("unit_primary.png", 284, 168, [](QPainter &p, const QRectF &r) {
        // The primary unit card: a warm paper card; the unit picture and the name lie on it.
        const QRectF body = r.adjusted(3, 3, -3, -5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 30));
        p.drawRoundedRect(body.translated(0, 3), body.height() * 0.08, body.height() * 0.08);
        p.setBrush(QColor(0xff, 0xf8, 0xec));
        p.setPen(QPen(kPrimary, 3));
        p.drawRoundedRect(body, body.height() * 0.08, body.height() * 0.08);
    });
    // Each lock knows where its card shows its picture (design units; none on the senior-high
    // unit card), so that its badge lies on the picture and not on the card's texts.
    struct Lock { const char *path; int w; int h; QRectF picture; };
    for (const Lock &l : {Lock{"unit_high_lock.png", 295, 216, QRectF()},
                          Lock{"unit_middle_lock.png", 202, 283, QRectF(0, 0, 202, 202)},
                          Lock{"unit_primary_lock.png", 284, 168, QRectF(12, 12, 144, 144)},
                          Lock{"lesson_high_lock.png", 434, 251, QRectF(0, 0, 434, 162)},
                          Lock{"lesson_middle_lock.png", 250, 372, QRectF(1, 1, 238, 230)},
                          Lock{"primary_lesson_bg_lock.png", 250, 434, QRectF(10, 10, 230, 260)}}) {
        const QSizeF design(l.w, l.h);
        const QRectF picture = l.picture;
        placed(l.path, l.w, l.h, [design, picture](QPainter &p, const QRectF &r) { lockedCard(p, r, design, picture); });
    }
    struct LessonPanel { const char *path; QColor color; int h; };
    for (const LessonPanel &l : {LessonPanel{"primary_lesson_bg.png", kPrimary, 434},
                                 LessonPanel{"VOKImage/startUnitBack.png", kLetStart, 434},
                                 LessonPanel{"VOKImage/moveUnitItemBack.png", kMoveOn, 434},
                                 LessonPanel{"VOKImage/unit_ bg.png", kMiddle, 372}}) {
        const QColor color = l.color;
        placed(l.path, 250, l.h, [color](QPainter &p, const QRectF &r) { card(p, r, color, 0, r.width() * 0.06); });
    }
    placed("VOKImage/vocabulary_learningbg.png", 300, 300, [](QPainter &p, const QRectF &r) {
        card(p, r, kMiddle, 0.0, r.width() * 0.05);
    });
    for (const char *on : {"middle_lbtnOpen.png", "middle_lbtnOff.png", "primary_btnOpen.png", "primary_btnOff.png"}) {
        const QString name = QString::fromLatin1(on);
        // The level header's small arrow, 12 x 7: down while the chooser is closed, up while open.
        const QColor color = name.startsWith("middle") ? QColor(0x7f, 0x4e, 0x4a) : QColor(0x7f, 0x4e, 0x4a);
        const bool open = name.contains("Open");
        placed(name, 12, 7, [color, open](QPainter &p, const QRectF &r) {
            QPen pen(color, r.height() * 0.24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pen);
            QPainterPath path;
            const qreal m = r.height() * 0.2;
            const qreal top = r.top() + m, bottom = r.bottom() - m;
            path.moveTo(r.left() + m * 1.5, open ? top : bottom);
            path.lineTo(r.center().x(), open ? bottom : top);
            path.lineTo(r.right() - m * 1.5, open ? top : bottom);
            p.drawPath(path);
        });
    }
    struct Header { const char *path; QColor color; };
    for (const Header &h : {Header{"middle_level_button_bg.png", kMiddle}, Header{"primary_level_bg.png", kPrimary}}) {
        const QColor color = h.color;
        placed(h.path, 180, 68, [color](QPainter &p, const QRectF &r) {
            const QRectF body = r.adjusted(2, 2, -2, -4);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 30));
            p.drawRoundedRect(body.translated(0, 2), body.height() * 0.3, body.height() * 0.3);
            p.setBrush(Qt::white);
            p.setPen(QPen(color, 3));
            p.drawRoundedRect(body, body.height() * 0.3, body.height() * 0.3);
        });
    }
    // The back buttons of the unit page (78 x 68) and the part menus (70 x 70), no text: drawn at
    // 70 x 64, within a tenth of both shapes.
    struct Back { const char *path; QColor color; };
    for (const Back &b : {Back{"game/middle_back_bg.png", kMiddle}, Back{"game/primary_back_bg.png", kPrimary},
                          Back{"game/high_back_bg.png", kHigh}}) {
        const QColor color = b.color;
        placed(b.path, 70, 64, [color](QPainter &p, const QRectF &r) {
            const qreal s = r.height() * 0.82;
            const QRectF disc(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
            roundButton(p, disc, color.darker(112), "arrowLeft", false);
        });
    }
    // The course bar's small back button (35 x 16) and its text button (22 x 18).
    for (const char *path : {"game/backBg.png", "game/primary_Backbg.png"}) {
        const QColor color = QString::fromLatin1(path).contains("primary") ? kBrown : kHigh.darker(110);
        placed(path, 35, 16, [color](QPainter &p, const QRectF &r) { pillButton(p, r, color, "arrowLeft", false); });
    }
    for (const char *path : {"btn_text.png", "game/M_text.png"}) {
        placed(path, 22, 18, [](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(kHigh.darker(125));
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() * 0.2, r.height() * 0.2);
            glyph(p, r.adjusted(2, 2, -2, -2), "text", Qt::white);
        });
    }
    placed("game/timePic.png", 16, 16, [](QPainter &p, const QRectF &r) { glyph(p, r, "clock", kNavy); });
    // The numbered part buttons of the course bar (18 x 18): filled when chosen, ringed otherwise.
    struct Number { const char *on; const char *off; QColor color; };
    for (const Number &n : {Number{"VOKImage/middle_chooseOn.png", "VOKImage/middle_chooseOff.png", kMiddle},
                            Number{"VOKImage/primary_let_start_chooseOn.png", "VOKImage/primary_let_start_chooseOff.png", kLetStart},
                            Number{"VOKImage/primary_move_on_chooseOn.png", "VOKImage/primary_move_on_chooseOff.png", kMoveOn},
                            Number{"topControl/heigh_chooseOn.png", "topControl/heigh_chooseOff.png", kHigh}}) {
        const QColor color = n.color;
        placed(n.on, 18, 18, [color](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(color.darker(118));
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
        });
        placed(n.off, 18, 18, [color](QPainter &p, const QRectF &r) {
            p.setPen(QPen(color.darker(118), 2.5));
            p.setBrush(Qt::white);
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
        });
    }
    // The bottom bar: round 30 x 30 buttons, the 70 x 45 record pill, per school skin.
    struct Skin { const char *prefix; QColor color; };
    for (const Skin &k : {Skin{"VOKImage/middle_", kMiddle}, Skin{"VOKImage/primary_let_start_", kLetStart},
                          Skin{"VOKImage/primary_move_on_", kMoveOn}}) {
        const QColor color = k.color.darker(112);
        const QString prefix = QString::fromLatin1(k.prefix);
        for (const bool hover : {false, true}) {
            placed(prefix + (hover ? "listen_hover.png" : "listen.png"), 30, 30, [color, hover](QPainter &p, const QRectF &r) {
                roundButton(p, r, color, "speaker", hover);
            });
            placed(prefix + (hover ? "record_hover.png" : "record.png"), 70, 45, [color, hover](QPainter &p, const QRectF &r) {
                pillButton(p, r, color, "mic", hover);
            });
        }
    }
    for (const bool hover : {false, true}) {
        const QString h = hover ? "_h" : "";
        const QColor color = kHigh.darker(112);
        placed("tabControl/heigh_listen" + h + ".png", 30, 30, [color, hover](QPainter &p, const QRectF &r) {
            roundButton(p, r, color, "speaker", hover);
        });
        placed("tabControl/heigh_pause" + h + ".png", 30, 30, [color, hover](QPainter &p, const QRectF &r) {
            roundButton(p, r, color, "pause", hover);
        });
        placed("tabControl/heigh_record" + h + ".png", 70, 45, [color, hover](QPainter &p, const QRectF &r) {
            pillButton(p, r, color, "mic", hover);
        });
    }
    // The primary-school skin of the bottom bar (school type 3) and the speech homework's replay
    // button, 50 x 31 beside its progress bar.
    for (const bool hover : {false, true}) {
        const QString h = hover ? "_h" : "";
        const QColor color = kPrimary.darker(112);
        placed("tabControl/btn_primary_listen" + h + ".png", 30, 30, [color, hover](QPainter &p, const QRectF &r) {
            roundButton(p, r, color, "speaker", hover);
        });
        placed("tabControl/primary_record" + h + ".png", 70, 45, [color, hover](QPainter &p, const QRectF &r) {
            pillButton(p, r, color, "mic", hover);
        });
    }
    placed("game/m_listen.png", 50, 31, [](QPainter &p, const QRectF &r) {
        pillButton(p, r, kPrimary.darker(112), "speaker", false);
    });
    for (const char *kind : {"Pause", "Play"}) {
        const QString k = QString::fromLatin1(kind);
        list.append(Picture{"game/mini" + k + "2.png", QSize(46, 46), [k](QPainter &p, const QRectF &r) {
                                roundButton(p, r, kHigh.darker(112), k.toLower(), false);
                            }, true});
    }
    // Marks over a chosen option (109 x 95, a quarter in from the option's top left corner, over
    // the middle where its text lies): a badge in the mark's bottom right corner, below the text,
    // so that the option stays readable.
    for (const bool right : {true, false}) {
        placed(right ? "game/right.png" : "game/error.png", 109, 95, [right](QPainter &p, const QRectF &r) {
            const qreal s = r.height() * 0.36;
            const QRectF disc(r.right() - s - 2, r.bottom() - s - 2, s, s);
            p.setPen(QPen(Qt::white, s * 0.08));
            p.setBrush(right ? kLetStart.darker(115) : kRed);
            p.drawEllipse(disc);
            glyph(p, disc.adjusted(s * 0.18, s * 0.18, -s * 0.18, -s * 0.18), right ? "check" : "cross", Qt::white);
        });
    }
    // The microphone of the senior-high sentence rows and of the spoken quiz's options, both
    // 20 x 20 places.
    placed("microphoneOn.png", 20, 20, [](QPainter &p, const QRectF &r) {
        glyph(p, r.adjusted(-r.width() * 0.1, -r.height() * 0.1, r.width() * 0.1, r.height() * 0.1), "mic",
              kHigh.darker(120));
    });
    // The senior-high list rows: the question row's play/stop icon (20 x 20) and the sentence
    // row's microphone, off while it records or after a wrong answer (20 x 20, as the "on" one).
    for (const bool stop : {false, true}) {
        placed(stop ? "reviewStop.png" : "reviewPlay.png", 20, 20, [stop](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(stop ? kRed : kHigh.darker(110));
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
            glyph(p, r.adjusted(r.width() * 0.28, r.width() * 0.28, -r.width() * 0.28, -r.width() * 0.28),
                  stop ? "square" : "play", Qt::white);
        });
    }
    placed("microphoneOff.png", 20, 20, [](QPainter &p, const QRectF &r) {
        glyph(p, r.adjusted(-r.width() * 0.1, -r.height() * 0.1, r.width() * 0.1, r.height() * 0.1), "mic",
              QColor("#9aa5ad"));
        p.setPen(QPen(kRed, r.width() / 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + r.width() * 0.14, r.top() + r.height() * 0.14),
                   QPointF(r.right() - r.width() * 0.14, r.bottom() - r.height() * 0.14));
    });
    // The senior-high lesson grid's back button: a light pill with its arrow at the left end, and
    // room beside the arrow for the "返回" the page writes there (it pads the text past the arrow).
    // The unit page's round senior-high back button has no text and a shape of its own.
    placed("VokImage/highBtnBack.png", 70, 38, [](QPainter &p, const QRectF &r) {
        const QRectF body = r.adjusted(1, 1, -1, -2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 30));
        p.drawRoundedRect(body.translated(0, 1), body.height() / 2, body.height() / 2);
        roundPanel(p, body, body.height() / 2, Qt::white, kHigh.lighter(120));
        const qreal s = body.height() * 0.42;
        glyph(p, QRectF(body.left() + body.height() * 0.22, body.center().y() - s / 2, s, s), "arrowLeft", kHigh);
    });
    placed("VokImage/middle_go.png", 160, 38, [](QPainter &p, const QRectF &r) { pillButton(p, r, kMiddle.darker(112), QString(), false); });
    placed("VokImage/primary_let_start_go.png", 160, 38, [](QPainter &p, const QRectF &r) { pillButton(p, r, kLetStart.darker(112), QString(), false); });
    placed("VokImage/primary_move_on_go.png", 160, 38, [](QPainter &p, const QRectF &r) { pillButton(p, r, kMoveOn.darker(112), QString(), false); });
    // The user centre.
    placed("passwordresetsuccess.png", 26, 26, [](QPainter &p, const QRectF &r) {
        p.setPen(Qt::NoPen);
        p.setBrush(kLetStart.darker(110));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        glyph(p, r.adjusted(r.width() * 0.2, r.width() * 0.2, -r.width() * 0.2, -r.width() * 0.2), "check", Qt::white);
    });
    placed("userhead.png", 30, 30, [](QPainter &p, const QRectF &r) {
        p.setPen(Qt::NoPen);
        p.setBrush(kHigh.lighter(150));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        QPainterPath clip;
        clip.addEllipse(r.adjusted(1, 1, -1, -1));
        p.setClipPath(clip);
        glyph(p, r.adjusted(r.width() * 0.15, r.width() * 0.2, -r.width() * 0.15, r.width() * 0.1), "person", Qt::white);
    });
    placed("data_select_bg.png", 80, 64, [](QPainter &p, const QRectF &r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe6, 0xf6, 0xff));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), r.height() * 0.1, r.height() * 0.1);
        p.setBrush(QColor(0x00, 0x8c, 0xd6));
        const qreal h = r.height() * 0.06;
        p.drawRoundedRect(QRectF(r.left() + r.width() * 0.2, r.bottom() - h - 2, r.width() * 0.6, h), h / 2, h / 2);
    });
    placed("teacher_bg.png", 950, 196, [](QPainter &p, const QRectF &r) { card(p, r, kHigh, 0, r.height() * 0.08); });
    for (const char *path : {"communicationBack.png", "usersetting.png"}) {
        // The settings and message panels carry white captions: a deep blue.
        placed(path, 958, 478, [](QPainter &p, const QRectF &r) {
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, kHeader.lighter(108));
            g.setColorAt(1, kHeader.darker(125));
            p.fillRect(r, g);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 22));
            const qreal s = r.height();
            p.drawEllipse(QPointF(r.left() + r.width() * 0.1, r.bottom() - s * 0.1), s * 0.4, s * 0.4);
            p.drawEllipse(QPointF(r.right() - r.width() * 0.08, r.top() + s * 0.12), s * 0.3, s * 0.3);
        });
    }

    // Backgrounds that fill places of several shapes (the unit page, the part menus, the lesson
    // guide's cover, the user centre's bands): bands of one colour a row, which stretch to any
    // shape without a visible change.
    struct Page { const char *path; QColor color; };
    for (const Page &pg : {Page{"middle_bg.png", kMiddle}, Page{"primary_bg.png", kPrimary}, Page{"high_bg.png", kHigh}}) {
        const QColor color = pg.color;
        placed(pg.path, 958, 598, [color](QPainter &p, const QRectF &r) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, color.lighter(150));
            g.setColorAt(0.55, color.lighter(170));
            g.setColorAt(1, color.lighter(135));
            p.fillRect(r, g);
            // A soft horizon low on the page.
            p.fillRect(QRectF(r.left(), r.top() + r.height() * 0.82, r.width(), r.height() * 0.18),
                       QColor(255, 255, 255, 50));
        });
    }
    placed("rectangle.png", 958, 60, [](QPainter &p, const QRectF &r) {
        p.fillRect(r, Qt::white);
        p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2), QColor(0xd7, 0xe3, 0xec));
    });
    placed("high_level_bg.png", 180, 68, [](QPainter &p, const QRectF &r) {
        p.fillRect(r, Qt::white);
        p.fillRect(QRectF(r.left(), r.bottom() - 4, r.width(), 4), kHigh);
    });
    // The score badge: 161 x 156 on the summaries, 120 x 120 on the finish page; drawn at 240 x 232
    // pixels, sharp at both. A ring in the house colours; the score is written inside it.
    for (const bool pass : {true, false}) {
        list.append(Picture{pass ? "total_score_background.png" : "score_under60_background.png", QSize(240, 232),
               [pass](QPainter &p, const QRectF &r) {
                   const QColor ring = pass ? kLetStart : kPrimary;
                   const qreal s = qMin(r.width(), r.height()) * 0.9;
                   const QRectF disc(r.center().x() - s / 2, r.center().y() - s / 2 + r.height() * 0.03, s, s);
                   p.setPen(Qt::NoPen);
                   p.setBrush(QColor(0, 0, 0, 30));
                   p.drawEllipse(disc.translated(0, 3));
                   p.setBrush(Qt::white);
                   p.drawEllipse(disc);
                   p.setBrush(Qt::NoBrush);
                   p.setPen(QPen(ring, s * 0.08));
                   p.drawEllipse(disc.adjusted(s * 0.06, s * 0.06, -s * 0.06, -s * 0.06));
                   const qreal st = s * 0.26;
                   glyph(p, QRectF(r.center().x() - st / 2, disc.top() - st * 0.35, st, st), "star",
                         pass ? QColor(0xff, 0xc8, 0x1e) : kGrey);
               }, false});
    }
    // The close cross of the message box (14 x 14) and of the package dialog (30 x 30): 30 pixels
    // serve both sharply.
    for (const bool hover : {false, true}) {
        placed(hover ? "widget_clos_2.png" : "widget_clos_1.png", 15, 15, [hover](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(hover ? kRed : QColor(255, 255, 255, 230));
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
            glyph(p, r.adjusted(r.width() * 0.22, r.width() * 0.22, -r.width() * 0.22, -r.width() * 0.22), "cross",
                  hover ? Qt::white : QColor(0x55, 0x5d, 0x66));
        });
    }

    // Window frame and message box.
    add("msgBox_bk.png", 360, 280, [](QPainter &p, const QRectF &r) {
        const QRectF body = r.adjusted(12, 20, -12, -12);
        p.setPen(Qt::NoPen);
        for (int i = 6; i > 0; --i) {
            p.setBrush(QColor(0, 0, 0, 8));
            p.drawRoundedRect(body.adjusted(-i, -i + 2, i, i + 2), 16 + i, 16 + i);
        }
        p.setBrush(Qt::white);
        p.drawRoundedRect(body, 16, 16);
        QPainterPath shape;
        shape.addRoundedRect(body, 16, 16);
        p.setClipPath(shape);
        QLinearGradient g(body.topLeft(), QPointF(body.left(), body.top() + 58));
        g.setColorAt(0, kHigh.lighter(160));
        g.setColorAt(1, kHigh.lighter(140));
        p.fillRect(QRectF(body.left(), body.top(), body.width(), 58), g);
    });
    for (int i = 1; i <= 3; ++i) {
        const int shade = i == 1 ? 100 : i == 2 ? 112 : 90;
        placed(QStringLiteral("msg_ok%1.png").arg(i), 72, 28, [shade](QPainter &p, const QRectF &r) {
            const QRectF body = r.adjusted(1, 1, -1, -2);
            p.setBrush(QColor(255, 255, 255).darker(shade > 100 ? 100 : 100 + (100 - shade)));
            p.setPen(QPen(kRed.lighter(shade), 2));
            p.drawRoundedRect(body, body.height() / 2, body.height() / 2);
        });
        // The cancel skin fills the 72 x 28 cancel button and the 108 x 33 single button: a flat face
        // of one colour a row stretches to both; dark enough for its white text.
        placed(QStringLiteral("msg_cancle%1.png").arg(i), 72, 28, [shade](QPainter &p, const QRectF &r) {
            const QColor face = QColor(0xa8, 0x64, 0x00).darker(shade);
            p.fillRect(r, face);
            p.fillRect(QRectF(r.left(), r.bottom() - r.height() * 0.1, r.width(), r.height() * 0.1), face.darker(125));
        });
    }
    // Window buttons are 14 x 14 (25 x 25 and 30 x 30 for some close buttons): 30 pixels serve all.
    for (const char *kind : {"min", "max", "close"}) {
        const QString k = QString::fromLatin1(kind);
        const QString g = k == "min" ? "minus" : k == "max" ? "square" : "cross";
        add("btn_" + k + ".png", 30, 30, [g](QPainter &p, const QRectF &r) {
            glyph(p, r, g, QColor(0x66, 0x66, 0x66));
        });
        add("btn_" + k + "On.png", 30, 30, [g, k](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(k == "close" ? kRed : QColor(0, 0, 0, 40));
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
            glyph(p, r, g, k == "close" ? Qt::white : QColor(0x33, 0x33, 0x33));
        });
    }
    // Homework: the task cards carry their status in the band colour and the badge at the
    // band's right end, leaving the body below the band to the texts; the prompt's buttons are
    // plain pills under white text.
    struct TaskCard { const char *name; QColor accent; const char *kind; };
    for (const TaskCard &t : {TaskCard{"taskPartUnfinished.png", kHigh, "clock"},
                              TaskCard{"taskPartFinish.png", kLetStart, "check"},
                              TaskCard{"taskPartClose.png", kGrey, "cross"}}) {
        const QColor accent = t.accent;
        const QString k = QString::fromLatin1(t.kind);
        add(t.name, 400, 410, [accent, k](QPainter &p, const QRectF &r) {
            const QRectF body = r.adjusted(2, 2, -2, -3);
            const qreal band = r.height() * 0.15;
            card(p, r, accent, (band - 2) / body.height(), 16);
            p.setClipping(false);
            const qreal g = band * 0.6;
            glyph(p, QRectF(r.left() + 24, r.top() + 2 + (band - 2 - g) / 2, g, g), "clipboard", Qt::white);
            const qreal s = band * 0.72;
            const QRectF badge(body.right() - s - 18, r.top() + 2 + (band - 2 - s) / 2, s, s);
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(accent.darker(112));
            p.drawEllipse(badge);
            glyph(p, badge.adjusted(s * 0.2, s * 0.2, -s * 0.2, -s * 0.2), k, Qt::white);
        });
    }
    add("taskStart.png", 320, 60, [](QPainter &p, const QRectF &r) {
        pillButton(p, r, QColor(0x17, 0xb6, 0xfe), QString(), false);
    });
    add("taskBack.png", 320, 60, [](QPainter &p, const QRectF &r) {
        pillButton(p, r, QColor(0x9a, 0xa9, 0xb5), QString(), false);
    });
    // The word card of the new middle-school sorting and matching pages (150 x 46): a light card in
    // the school's colour, on which the word is written in black. Both spellings of the folder
    // name the one file.
    for (const auto &card : {qMakePair(QStringLiteral("VOKImage/middle_select.png"), kMiddle),
                             qMakePair(QStringLiteral("VokImage/middle_select.png"), kMiddle),
                             qMakePair(QStringLiteral("VOKImage/primary_let_start_select.png"), kLetStart),
                             qMakePair(QStringLiteral("VOKImage/primary_move_on_select.png"), kMoveOn)}) {
        const QColor color = card.second;
        placed(card.first, 150, 46, [color](QPainter &p, const QRectF &r) {
            const QRectF body = r.adjusted(3, 3, -3, -5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 35));
            p.drawRoundedRect(body.translated(0, 2), 14, 14);
            p.setBrush(color.lighter(185));
            p.setPen(QPen(color, 4));
            p.drawRoundedRect(body, 14, 14);
        });
    }
    // The speech bubble under the scene of the spoken interaction (350 x 135; the page keeps its
    // shape): white, its tail pointing up at the speaker on the left (A) or on the right.
    for (const bool left : {true, false}) {
        list.append(Picture{left ? "pic_left.png" : "pic_right.png", QSize(700, 270),
                            [left](QPainter &p, const QRectF &r) {
                                const qreal tail = r.height() * 0.16;
                                const QRectF body = r.adjusted(4, tail, -4, -6);
                                QPainterPath path;
                                path.addRoundedRect(body, 28, 28);
                                const qreal x = left ? body.left() + body.width() * 0.16 : body.right() - body.width() * 0.16;
                                QPainterPath point;
                                point.moveTo(x - tail * 0.8, body.top() + 2);
                                point.lineTo(x + (left ? -tail * 0.3 : tail * 0.3), r.top() + 2);
                                point.lineTo(x + tail * 0.8, body.top() + 2);
                                point.closeSubpath();
                                path = path.united(point);
                                p.setPen(Qt::NoPen);
                                p.setBrush(QColor(0, 0, 0, 30));
                                p.drawPath(path.translated(0, 3));
                                p.setBrush(Qt::white);
                                p.setPen(QPen(kMiddle.lighter(120), 4));
                                p.drawPath(path);
                            },
                            true});
    }
    list.append(Picture{"loading.gif", QSize(128, 128), nullptr, false});

    return list;
}

// The lesson grid's header pills ("VokImage/"): the page writes "返回" or a track name across
// them, so they carry no arrow of their own to collide with the text (the senior-high back pill,
// drawn above, has its arrow at its left end, where the page keeps the text clear of it).
bool carriesText(const QString &path)
{
    return path.startsWith(QLatin1String("VokImage/"));
}

// Every picture of the path list that the hand-made entries above do not cover, drawn by the
// kind its name suggests.
void addByName(QList<Picture> &list, const QString &path, bool second = false)
{
    for (const Picture &pic : list) {
        if (pic.path == path && pic.secondPrefix == second)
            return;
    }
    const QString base = QFileInfo(path).completeBaseName();
    const QString lower = base.toLower();
    const QColor skin = skinOf(path);
    const bool hover = isHover(base);
    const QString kind = kindFor(base);
    auto add = [&](int w, int h, std::function<void(QPainter &, const QRectF &)> paint) {
        list.append(Picture{path, QSize(w, h), std::move(paint), second});
    };

    if (lower.contains("lock")) {
        add(200, 150, [](QPainter &p, const QRectF &r) { lockOverlay(p, r); });
    } else if (lower.endsWith("staron") || lower.endsWith("staroff")) {
        const bool on = lower.endsWith("staron");
        add(40, 40, [on, skin](QPainter &p, const QRectF &r) {
            glyph(p, r, "star", on ? QColor(0xff, 0xc8, 0x1e) : kGrey.lighter(120));
            Q_UNUSED(skin)
        });
    } else if (lower.startsWith("trophy")) {
        const bool on = lower.endsWith("on");
        add(48, 36, [on](QPainter &p, const QRectF &r) {
            glyph(p, r, "trophy", on ? QColor(0xff, 0xb4, 0x00) : kGrey);
        });
    } else if (path == "game/middle_back_bg.png" || path == "game/primary_back_bg.png") {
        // The unit page's and the part menus' back buttons carry no text: an arrow says it.
        add(70, 70, [skin](QPainter &p, const QRectF &r) { roundButton(p, r, skin, "arrowLeft", false); });
    } else if (lower == "right" && path.startsWith("game/")) {
        add(64, 64, [](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(kLetStart);
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
            glyph(p, r.adjusted(10, 10, -10, -10), "check", Qt::white);
        });
    } else if (lower == "error") {
        add(64, 64, [](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
            glyph(p, r.adjusted(10, 10, -10, -10), "cross", Qt::white);
        });
    } else if (lower == "left" || lower == "right") {
        // The arrows of the word strips' scroll bars: they sit unscaled in 20-pixel buttons.
        const QString arrow = lower == "left" ? "arrowLeft" : "arrowRight";
        add(12, 12, [arrow](QPainter &p, const QRectF &r) { glyph(p, r.adjusted(-1, 0, 1, 0), arrow, kGrey.darker(115)); });
    } else if (lower == "pic_left" || lower == "pic_right") {
        const QString arrow = lower.endsWith("left") ? "arrowLeft" : "arrowRight";
        add(48, 48, [arrow](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 70));
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
            glyph(p, r.adjusted(8, 8, -8, -8), arrow, Qt::white);
        });
    } else if (path.startsWith("a/")) {
        const QString number = base;
        add(48, 48, [number](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(kMiddle);
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
            textBadge(p, r, number, Qt::white);
        });
    } else if (lower.contains("head") && !lower.contains("headbg")) {
        add(96, 96, [skin](QPainter &p, const QRectF &r) {
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(skin.lighter(140));
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
            glyph(p, r.adjusted(12, 12, -12, -12), "person", Qt::white);
        });
    } else if (lower == "usersetting" || lower == "communicationback") {
        // The settings and message panels carry white captions: a deep blue, not a light one.
        add(480, 300, [](QPainter &p, const QRectF &r) {
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, kHigh.darker(110));
            g.setColorAt(1, kHigh.darker(150));
            p.fillRect(r, g);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 30));
            const qreal s = qMin(r.width(), r.height());
            p.drawEllipse(QPointF(r.left() + r.width() * 0.1, r.bottom() - s * 0.1), s * 0.4, s * 0.4);
            p.drawEllipse(QPointF(r.right() - r.width() * 0.08, r.top() + s * 0.12), s * 0.3, s * 0.3);
        });
    } else if (lower.startsWith("icon_")) {
        // The user-centre actions sit on those blue panels: white glyphs on a light disc.
        const QString k = kind;
        add(96, 96, [k, hover](QPainter &p, const QRectF &r) {
            p.setPen(QPen(QColor(255, 255, 255, hover ? 255 : 170), 3));
            p.setBrush(QColor(255, 255, 255, hover ? 90 : 45));
            p.drawEllipse(r.adjusted(3, 3, -3, -3));
            glyph(p, r.adjusted(24, 24, -24, -24), k, Qt::white);
        });
    } else if (lower == "devicetest" ||
               lower == "passwordresetsuccess" || lower == "taskpic" || lower == "timepic" ||
               lower == "m_recordimg" || lower.startsWith("microphone") || lower == "m_text") {
        const QColor color = hover ? kHigh : QColor(0x88, 0x88, 0x88);
        const bool big = lower == "passwordresetsuccess" || lower == "taskpic" ||
                         lower == "devicetest";
        const QString k = lower == "passwordresetsuccess" ? "check" : kind;
        add(big ? 128 : 48, big ? 128 : 48, [k, color, big](QPainter &p, const QRectF &r) {
            if (big) {
                p.setPen(Qt::NoPen);
                p.setBrush(kHigh.lighter(150));
                p.drawEllipse(r.adjusted(4, 4, -4, -4));
                glyph(p, r.adjusted(26, 26, -26, -26), k, kHigh.darker(110));
            } else {
                glyph(p, r.adjusted(4, 4, -4, -4), k, color);
            }
        });
    } else if (lower.contains("bg") || lower.contains("back") || lower.contains("background") ||
               lower == "rectangle" || lower == "gameover" || lower == "gamesuccess" ||
               lower == "defaultcourse" || lower == "trash" || lower == "interactionback") {
        if (lower == "btn_selectedbg" || lower == "data_select_bg") {
            add(120, 40, [skin](QPainter &p, const QRectF &r) {
                roundPanel(p, r.adjusted(1, 1, -1, -1), 6, QColor(255, 255, 255, 70));
                Q_UNUSED(skin)
            });
        } else if (lower.contains("btn") || lower.contains("backbg") && lower.size() < 12) {
            const QString k = carriesText(path) ? QString() : QStringLiteral("arrowLeft");
            add(70, 38, [skin, k](QPainter &p, const QRectF &r) { pillButton(p, r, skin, k, false); });
        } else if (lower.contains("course_item") || lower.contains("lesson") ||
                   lower.contains("unit") || lower.contains("level") ||
                   lower.contains("avatar") || lower.contains("item")) {
            add(220, 160, [skin](QPainter &p, const QRectF &r) { card(p, r, skin); });
        } else if (lower.contains("score") || lower.contains("total_score")) {
            add(161, 156, [skin](QPainter &p, const QRectF &r) {
                p.setPen(Qt::NoPen);
                p.setBrush(skin.lighter(150));
                p.drawEllipse(r.adjusted(8, 6, -8, -10));
                p.setBrush(Qt::white);
                p.drawEllipse(r.adjusted(22, 20, -22, -24));
                glyph(p, QRectF(r.center().x() - 20, r.top() + 2, 40, 30), "star",
                      QColor(0xff, 0xc8, 0x1e));
            });
        } else if (lower == "trash") {
            add(160, 200, [](QPainter &p, const QRectF &r) {
                glyph(p, r.adjusted(4, 4, -4, -4), "trash", QColor(0x4a, 0x7a, 0x3a));
            });
        } else if (lower == "gameover" || lower == "gamesuccess") {
            const bool success = lower == "gamesuccess";
            add(480, 300, [success](QPainter &p, const QRectF &r) {
                background(p, r, success ? kLetStart : kGrey);
                const qreal s = r.height() * 0.5;
                glyph(p, QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s),
                      success ? "trophy" : "repeat", Qt::white);
            });
        } else if (lower == "defaultcourse") {
            // The lesson picture of pages that show no picture of their own (and of a course
            // before its cover arrives): an English lesson, an open book and a speech bubble, not
            // the sign of a missing picture.
            add(400, 243, [](QPainter &p, const QRectF &r) {
                background(p, r, kHigh, true);
                const qreal u = r.height() / 243.0;
                auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * u + (r.width() - 400 * u) / 2, r.top() + y * u); };
                // The book: two white pages on a navy cover.
                p.setPen(Qt::NoPen);
                p.setBrush(kNavy);
                QPainterPath cover;
                cover.moveTo(at(200, 112));
                cover.cubicTo(at(170, 96), at(118, 94), at(84, 104));
                cover.lineTo(at(84, 214));
                cover.cubicTo(at(120, 204), at(170, 206), at(200, 222));
                cover.cubicTo(at(230, 206), at(280, 204), at(316, 214));
                cover.lineTo(at(316, 104));
                cover.cubicTo(at(282, 94), at(230, 96), at(200, 112));
                p.drawPath(cover);
                p.setBrush(Qt::white);
                p.setPen(QPen(kNavy.lighter(140), 2 * u));
                for (int side : {-1, 1}) {
                    QPainterPath page;
                    page.moveTo(at(200, 108));
                    page.cubicTo(at(200 + side * 28, 92), at(200 + side * 78, 90), at(200 + side * 108, 98));
                    page.lineTo(at(200 + side * 108, 204));
                    page.cubicTo(at(200 + side * 78, 196), at(200 + side * 28, 198), at(200, 214));
                    page.closeSubpath();
                    p.drawPath(page);
                    p.setPen(QPen(kHigh.lighter(120), 3 * u, Qt::SolidLine, Qt::RoundCap));
                    for (int line = 0; line < 4; ++line) {
                        const qreal y = 124 + line * 20;
                        p.drawLine(at(200 + side * 20, y + 2), at(200 + side * 90, y - 4));
                    }
                    p.setPen(QPen(kNavy.lighter(140), 2 * u));
                }
                // The speech bubble above the book.
                p.setPen(Qt::NoPen);
                p.setBrush(kMiddle);
                const QRectF bubble(at(236, 20), at(342, 80));
                p.drawRoundedRect(bubble, 18 * u, 18 * u);
                QPainterPath tail;
                tail.moveTo(at(256, 76));
                tail.lineTo(at(244, 98));
                tail.lineTo(at(276, 78));
                tail.closeSubpath();
                p.drawPath(tail);
                QFont f(g_cjkFamily);
                f.setBold(true);
                f.setPixelSize(int(30 * u));
                p.setFont(f);
                p.setPen(Qt::white);
                p.drawText(bubble, Qt::AlignCenter, QStringLiteral("ABC"));
                // Two small stars.
                glyph(p, QRectF(at(70, 30), at(104, 64)), "star", QColor(0xff, 0xc8, 0x1e));
                glyph(p, QRectF(at(120, 56), at(142, 78)), "star", Qt::white);
            });
        } else if (lower == "rectangle" || lower == "rectangleback" ||
                   lower == "communicationback" || lower == "interactionback" ||
                   lower == "widgettopbg" || lower == "headbg") {
            add(480, 120, [skin, lower](QPainter &p, const QRectF &r) {
                if (lower == "widgettopbg" || lower == "headbg") {
                    QLinearGradient g(r.topLeft(), r.topRight());
                    g.setColorAt(0, kHigh);
                    g.setColorAt(1, kHigh.darker(125));
                    p.fillRect(r, g);
                } else {
                    roundPanel(p, r.adjusted(1, 1, -1, -1), 8, Qt::white, skin.lighter(130));
                }
            });
        } else {
            add(480, 300, [skin](QPainter &p, const QRectF &r) { background(p, r, skin); });
        }
    } else if (lower.startsWith("btn_ ") || lower == "btn_login" || lower == "btn_unlogin") {
        const QColor color = lower == "btn_unlogin" ? kGrey : skin;
        const QString k = lower.startsWith("btn_ ") ? kindFor(lower.mid(5)) : QString();
        add(lower.startsWith("btn_ ") ? 70 : 280, lower.startsWith("btn_ ") ? 45 : 44,
            [color, k](QPainter &p, const QRectF &r) { pillButton(p, r, color, k, false); });
    } else if (lower.contains("choose") || lower.contains("unit_btn") ||
               lower.contains("title") || lower.contains("middle_btn_back") ||
               lower.contains("_go") || lower.contains("select")) {
        const bool on = lower.contains("chooseon") || lower.contains("select") ||
                        !lower.contains("choose");
        const QString k = carriesText(path)        ? QString()
                          : lower.contains("back") ? "arrowLeft"
                          : lower.contains("_go")  ? "arrowRight"
                                                   : QString();
        add(120, 38, [skin, on, k](QPainter &p, const QRectF &r) {
            if (on) {
                pillButton(p, r, skin, k, false);
            } else {
                const QRectF body = r.adjusted(1, 1, -1, -2);
                p.setBrush(Qt::white);
                p.setPen(QPen(skin, 2));
                p.drawRoundedRect(body, body.height() / 2, body.height() / 2);
            }
        });
    } else if (lower.contains("lbtn") || lower.contains("btnopen") || lower.contains("btnoff")) {
        const bool open = lower.contains("open");
        add(24, 24, [skin, open](QPainter &p, const QRectF &r) {
            glyph(p, r, open ? "arrowDown" : "arrowUp", skin.darker(110));
        });
    } else if (lower == "unit_primary" || lower == "read_finished" ||
               lower.startsWith("taskpart") || lower == "taskitemfinish" ||
               lower == "taskfinish" || lower == "taskstart" || lower == "taskpressed") {
        const QString k = lower.contains("unfinished") ? "dot"
                          : lower.contains("close")    ? "cross"
                          : lower.contains("start")    ? "play"
                                                       : "check";
        add(64, 64, [skin, k, lower](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(lower.contains("unfinished") ? kGrey : lower == "taskpressed"
                                                                  ? kMiddle.darker(110)
                                                                  : kMiddle);
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
            glyph(p, r.adjusted(14, 14, -14, -14), k, Qt::white);
            Q_UNUSED(skin)
        });
    } else {
        // Round skin buttons: play, pause, record, repeat, listen, next, previous.
        const bool wide = lower.contains("next") || lower.contains("prev");
        add(wide ? 100 : 64, wide ? 62 : 64, [skin, kind, hover, wide](QPainter &p, const QRectF &r) {
            if (wide)
                pillButton(p, r, skin, kind, hover);
            else
                roundButton(p, r, skin, kind, hover);
        });
    }
}

void loadingFrame(QPainter &p, const QRectF &r, int frame, int frames)
{
    // Opaque dots only: GIF keeps one bit of transparency, so the tail fades by size and colour.
    const QPointF c = r.center();
    const int dots = 12;
    for (int i = 0; i < dots; ++i) {
        const qreal angle = qDegreesToRadians(360.0 * i / dots - 90);
        const int age = (frame - i * frames / dots + frames) % frames;
        const qreal t = 1.0 - qreal(age) / frames;
        const QColor color = kHigh.lighter(100 + int((1 - t) * 60));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(c.x() + 42 * qCos(angle), c.y() + 42 * qSin(angle)), 3 + 6 * t,
                      3 + 6 * t);
    }
}

}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        fprintf(stderr, "usage: make_images <images folder> <frames folder> <path list>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir frames(QString::fromLocal8Bit(argv[2]));
    QFile listFile(QString::fromLocal8Bit(argv[3]));
    if (!listFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return 2;

    QList<Picture> list = catalogue();
    while (!listFile.atEnd()) {
        const QString line = QString::fromUtf8(listFile.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const bool second = line.startsWith("new/icon/images/");
        addByName(list, second ? line.mid(16) : line, second);
    }

    QStringList first;
    QStringList secondList;
    for (const Picture &pic : list) {
        // Folders whose names differ only in case live together on disk.
        const QString stored = (pic.secondPrefix ? QStringLiteral("newicon/") : QString()) +
                               QString(pic.path).replace("VokImage/", "VOKImage/");
        (pic.secondPrefix ? secondList : first)
            << QStringLiteral("    <file alias=\"%1\">%2</file>").arg(pic.path, stored);
        if (!pic.paint)
            continue;
        QImage image(pic.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        pic.paint(p, QRectF(QPointF(0, 0), QSizeF(pic.size)));
        p.end();
        const QString file = out.filePath(stored);
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!image.save(file, "PNG")) {
            fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }

    QDir().mkpath(frames.path());
    const int count = 12;
    for (int f = 0; f < count; ++f) {
        QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        loadingFrame(p, QRectF(0, 0, 128, 128), f, count);
        p.end();
        image.save(frames.filePath(QStringLiteral("frame%1.png").arg(f, 2, 10, QLatin1Char('0'))));
    }

    std::sort(first.begin(), first.end());
    std::sort(secondList.begin(), secondList.end());
    QFile qrc(out.filePath("images.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream s(&qrc);
    s << "<!-- Written by resources/make-images.sh; do not edit. -->\n<RCC>\n"
      << "  <qresource prefix=\"/images\">\n" << first.join('\n') << "\n  </qresource>\n"
      << "  <qresource prefix=\"/new/icon/images\">\n" << secondList.join('\n')
      << "\n  </qresource>\n</RCC>\n";
    return 0;
}
