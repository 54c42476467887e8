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

} // namespace ucfixture
