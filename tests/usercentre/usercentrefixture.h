#pragma once
// Replies of the task list and the portfolio as the server words them, and pictures drawn for
// the portfolio rows.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace ucfixture {

inline QJsonObject task(int id, int status = 0, const QJsonObject &extra = {})
{
    QJsonObject t{{"id", id},
                  {"course_id", 3},
                  {"unit_id", 12},
                  {"course_type", "middle_school_new"},
                  {"title", QString("Unit %1 homework").arg(id)},
                  {"lesson_category", ""},
                  {"name", QString("Lesson %1").arg(id)},
                  {"start_time", "2026-03-02"},
                  {"end_time", "2026-03-08"},
                  {"zip_url", ""},
                  {"lesson_id", 700 + id},
                  {"lesson_update_time", "2026-03-01 08:00:00"},
                  {"status", status},
                  {"parts", QJsonArray{QJsonObject{{"id", 1}, {"tag_name", "Listen"}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

// Tasks first..last (ids), all open unless a status is given.
inline QJsonArray tasks(int first, int last, int status = 0)
{
    QJsonArray a;
    for (int id = first; id <= last; ++id)
        a.append(task(id, status));
    return a;
}

inline QString envelope(const QJsonValue &data)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"errcode", 0}, {"errdesc", ""}, {"data", data}}).toJson(QJsonDocument::Compact));
}

inline QJsonObject part(const QString &id, const QString &name)
{
    return QJsonObject{{"id", id}, {"name", name}};
}

inline QJsonObject record(const QString &type, const QString &name, const QString &fileurl,
                          const QString &picture = QString())
{
    return QJsonObject{{"type", type},
                       {"name", name},
                       {"start_time", "2026-03-05 10:21"},
                       {"fileurl", fileurl},
                       {"digital_portfolio_picture_url", picture},
                       {"part_id", 4},
                       {"duration", 12}};
}

inline QString portfolioReply(const QJsonArray &parts, const QJsonArray &records)
{
    return envelope(QJsonObject{{"parts", parts}, {"records", records}});
}

// n speech records with recordings rec<first>.wav ... .
inline QJsonArray speechRecords(int first, int n)
{
    QJsonArray a;
    for (int i = first; i < first + n; ++i)
        a.append(record("speech", QString("Reading %1").arg(i), QString("rec%1.wav").arg(i)));
    return a;
}

// A picture with a few shapes and a word, so a person can tell it is drawn where it belongs.
inline QString drawPicture(const QString &dir, const QString &name, const QSize &size, const QColor &color,
                           const QString &word)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(130), 3));
    p.setBrush(color.lighter(160));
    p.drawRoundedRect(QRectF(6, 6, size.width() - 12, size.height() - 12), 12, 12);
    p.setPen(color.darker(160));
    QFont f = p.font();
    f.setPixelSize(size.height() / 5);
    p.setFont(f);
    p.drawText(QRectF(0, 0, size.width(), size.height()), Qt::AlignCenter, word);
    p.end();
    const QString path = QDir(dir).filePath(name);
    image.save(path);
    return path;
}

// A piece of written work as a pupil hands it in: lined paper with a title and lines of writing,
// drawn for a place of design size `place` at twice that size.
inline QString drawWrittenWork(const QString &dir, const QString &name, const QSize &place, const QString &title)
{
    const QSize size = place * 2;
    const double w = size.width();
    const double h = size.height();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor("#fffdf5"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double line = h / 9;
    p.setPen(QPen(QColor("#b3d4f5"), 2));
    for (int i = 2; i < 9; ++i)
        p.drawLine(QPointF(0, i * line), QPointF(w, i * line));
    p.setPen(QPen(QColor("#f28b82"), 2));
    p.drawLine(QPointF(w * 0.1, 0), QPointF(w * 0.1, h));
    QFont f = p.font();
    f.setPixelSize(int(line * 0.75));
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor("#1a4f9c"));
    p.drawText(QRectF(w * 0.14, 0, w * 0.8, line * 2 - 4), Qt::AlignLeft | Qt::AlignBottom, title);
    // Handwriting: wavy strokes of varied length, one per ruled line.
    p.setPen(QPen(QColor("#1a4f9c"), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 3; i < 8; ++i) {
        const double end = w * (0.55 + 0.08 * ((i * 3) % 5));
        QPainterPath stroke;
        stroke.moveTo(w * 0.14, i * line - line * 0.3);
        for (double x = w * 0.14; x < end; x += line * 0.5)
            stroke.quadTo(x + line * 0.12, i * line - line * 0.6, x + line * 0.25, i * line - line * 0.3);
        p.drawPath(stroke);
    }
    p.setPen(QPen(QColor("#c8c8c8"), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    p.end();
    const QString path = QDir(dir).filePath(name);
    image.save(path);
    return path;
}

// A unit banner for a strip of design size `place` (drawn at twice that size): bunting along the
// top, a house on a round badge at the left and the caption beside it.
inline QString drawBanner(const QString &dir, const QString &name, const QSize &place, const QColor &color,
                          const QString &caption)
{
    const QSize size = place * 2;
    const double w = size.width();
    const double h = size.height();
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, w, 0);
    band.setColorAt(0, color);
    band.setColorAt(1, color.lighter(150));
    p.fillRect(QRectF(0, 0, w, h), band);
    const double badge = h * 0.8;
    const QRectF disc(h * 0.3, (h - badge) / 2, badge, badge);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(disc);
    const QRectF house = disc.adjusted(badge * 0.22, badge * 0.2, -badge * 0.22, -badge * 0.24);
    p.setBrush(QColor("#e8604c"));
    p.drawPolygon(QPolygonF({QPointF(house.left(), house.center().y()), QPointF(house.center().x(), house.top()),
                             QPointF(house.right(), house.center().y())}));
    p.drawRect(QRectF(house.left() + house.width() * 0.15, house.center().y(), house.width() * 0.7, house.height() / 2));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(int(h * 0.45));
    p.setFont(f);
    p.setPen(QColor("#3d2c00"));
    const double textLeft = disc.right() + h * 0.3;
    p.drawText(QRectF(textLeft, 0, w - textLeft, h), Qt::AlignLeft | Qt::AlignVCenter, caption);
    // Bunting hangs along the rest of the strip, clear of the caption.
    const QColor flags[] = {QColor("#e53935"), QColor("#43a047"), QColor("#1e88e5"), QColor("#fdd835")};
    const double flag = h * 0.4;
    p.setPen(Qt::NoPen);
    int n = 0;
    for (double x = textLeft + QFontMetrics(f).horizontalAdvance(caption) + h; x + flag < w; x += flag * 1.3, ++n) {
        p.setBrush(flags[n % 4]);
        p.drawPolygon(QPolygonF({QPointF(x, 0), QPointF(x + flag, 0), QPointF(x + flag / 2, flag * 0.9)}));
    }
    p.end();
    const QString path = QDir(dir).filePath(name);
    image.save(path);
    return path;
}

} // namespace ucfixture
