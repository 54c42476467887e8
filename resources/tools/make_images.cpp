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
void card(QPainter &p, const QRectF &r, const QColor &accent, qreal band = 0.18)
{
    const QRectF body = r.adjusted(2, 2, -2, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawRoundedRect(body.translated(0, 2), 10, 10);
    p.setBrush(Qt::white);
    p.setPen(QPen(accent.lighter(130), 1.5));
    p.drawRoundedRect(body, 10, 10);
    QPainterPath shape;
    shape.addRoundedRect(body, 10, 10);
    p.setClipPath(shape);
    p.fillRect(QRectF(body.left(), body.top(), body.width(), body.height() * band), accent);
}

void lockOverlay(QPainter &p, const QRectF &r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40, 120));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 10, 10);
    const qreal s = qMin(r.width(), r.height()) * 0.36;
    glyph(p, QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s), "lock", Qt::white);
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

    // Window frame and message box.
    add("logo.png", 64, 64, [](QPainter &p, const QRectF &r) {
        roundPanel(p, r.adjusted(2, 2, -2, -2), 14, kHigh);
        textBadge(p, r.adjusted(0, 4, 0, 0), QStringLiteral("英"), Qt::white);
    });
    add("mainLogo.png", 200, 46, [](QPainter &p, const QRectF &r) {
        roundPanel(p, QRectF(r.left() + 2, r.top() + 3, 40, 40), 9, kHigh);
        textBadge(p, QRectF(r.left() + 2, r.top() + 4, 40, 40), QStringLiteral("英"), Qt::white);
        textBadge(p, QRectF(r.left() + 48, r.top(), r.width() - 50, r.height()),
                  QStringLiteral("英语教学"), Qt::white);
    });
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
        add(QStringLiteral("msg_ok%1.png").arg(i), 120, 40, [shade](QPainter &p, const QRectF &r) {
            const QRectF body = r.adjusted(1, 1, -1, -2);
            p.setBrush(QColor(255, 255, 255).darker(shade > 100 ? 100 : 100 + (100 - shade)));
            p.setPen(QPen(kRed.lighter(shade), 2));
            p.drawRoundedRect(body, body.height() / 2, body.height() / 2);
        });
        add(QStringLiteral("msg_cancle%1.png").arg(i), 120, 40, [shade](QPainter &p, const QRectF &r) {
            pillButton(p, r, kMiddle.lighter(shade), QString(), false);
        });
    }
    add("widget_clos_1.png", 24, 24, [](QPainter &p, const QRectF &r) {
        glyph(p, r, "cross", QColor(0x99, 0x99, 0x99));
    });
    add("widget_clos_2.png", 24, 24, [](QPainter &p, const QRectF &r) {
        glyph(p, r, "cross", kRed);
    });
    for (const char *kind : {"min", "max", "close"}) {
        const QString k = QString::fromLatin1(kind);
        const QString g = k == "min" ? "minus" : k == "max" ? "square" : "cross";
        add("btn_" + k + ".png", 28, 28, [g](QPainter &p, const QRectF &r) {
            glyph(p, r, g, QColor(0x66, 0x66, 0x66));
        });
        add("btn_" + k + "On.png", 28, 28, [g, k](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(k == "close" ? kRed : QColor(0, 0, 0, 40));
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
            glyph(p, r, g, k == "close" ? Qt::white : QColor(0x33, 0x33, 0x33));
        });
        add("btn_" + k + "_blue.png", 28, 28, [g](QPainter &p, const QRectF &r) {
            glyph(p, r, g, kHigh.darker(120));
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
        add(t.name, 250, 215, [accent, k](QPainter &p, const QRectF &r) {
            const QRectF body = r.adjusted(2, 2, -2, -3);
            const qreal band = r.height() * 0.15;
            card(p, r, accent, (band - 2) / body.height());
            p.setClipping(false);
            const qreal g = band * 0.6;
            glyph(p, QRectF(r.left() + 14, r.top() + 2 + (band - 2 - g) / 2, g, g), "clipboard", Qt::white);
            const qreal s = band * 0.72;
            const QRectF badge(body.right() - s - 10, r.top() + 2 + (band - 2 - s) / 2, s, s);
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
    list.append(Picture{"loading.gif", QSize(128, 128), nullptr, false});

    return list;
}

// The lesson grid's header pills ("VokImage/"): the page writes "返回" or a track name across
// them, so they carry no arrow of their own to collide with the text.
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
    } else if (path == "game/high_back_bg.png") {
        // Senior high: the unit page shows it bare, the lesson grid writes "返回" across its
        // middle in grey, so a light pill with a small arrow at its left end serves both.
        add(70, 38, [](QPainter &p, const QRectF &r) {
            const QRectF body = r.adjusted(1, 1, -1, -2);
            roundPanel(p, body, body.height() / 2, Qt::white, kHigh.lighter(120));
            const qreal s = body.height() * 0.42;
            glyph(p, QRectF(body.left() + body.height() * 0.18, body.center().y() - s / 2, s, s), "arrowLeft", kHigh);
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
            add(400, 243, [](QPainter &p, const QRectF &r) {
                background(p, r, kHigh, false);
                const qreal s = r.height() * 0.5;
                glyph(p, QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s),
                      "picture", Qt::white);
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
