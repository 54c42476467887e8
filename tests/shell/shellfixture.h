/*
 * Helpers for the home-page tests. They build the server's course, level, unit and lesson replies
 * as JSON, wrap them in an errcode/errdesc/data envelope, and give the request paths those replies
 * are routed on. record() reads an object through the same fromJson path the pages use.
 * drawPicture and drawCover paint PNG files into a temporary data root for cards whose picture_url
 * is a local path. prepareProgram repeats main's set-up against the test server's address, and
 * logIn installs the user that pages read from the shared user manager.
 */
#pragma once
// Replies, pictures and set-up shared by the home-page tests.
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QSize>
#include <QString>

#include "logindetailsinfoentity.h"
#include "networkimagereplyholder.h"
#include "stylesheetutil.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "toolkitinit.h"
#include "userinfomgr.h"
#include "zamtowebhttpapi.h"

namespace shelltest {

// A record read from a JSON object the way the pages read the server's replies.
template <typename T>
T record(const QJsonObject &o)
{
    // T must be default-constructible and have a fromJson overload that takes the reply text and
    // fills a T.
    T r;
    // The object is written back to JSON text because fromJson reads a string, as it does with a
    // server reply.
    fromJson(QString::fromUtf8(QJsonDocument(o).toJson()), r);
    return r;
}

inline QByteArray envelope(const QJsonValue &data, int errcode = 0)
{
    // errdesc is "failed" for any non-zero errcode and empty for 0, so a caller sets only the
    // code.
    const QJsonObject o{{"errcode", errcode}, {"errdesc", errcode ? "failed" : ""}, {"data", data}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

inline QJsonObject course(int id, const QString &type, const QString &name, const QString &partId = QString(),
                          const QString &levelId = QString(), const QString &unitId = QString())
{
    // partId, levelId and unitId land in last_study_record as strings and default to empty. The
    // other numbers are fixed, so every course card shows the same rates.
    return QJsonObject{{"id", id},
                       {"name", name},
                       {"type", type},
                       {"accuracy", 0.755},
                       {"completion_rate", 0.29},
                       {"suitable_object", "七年级学生"},
                       {"nature_course", "同步课程"},
                       {"learning_goals", "听说读写全面提高"},
                       {"picture_url", ""},
                       {"last_study_record",
                        QJsonObject{{"name", "Unit 2 Lesson 1"},
                                    {"part_id", partId},
                                    {"level_id", levelId},
                                    {"unit_id", unitId},
                                    {"lesson_id", "301"}}}};
}

inline QJsonObject level(int id, const QString &name)
{
    // accuracy and completion_rate are given here as strings, while course() and unit() give
    // numbers.
    return QJsonObject{{"id", id}, {"name", name}, {"accuracy", "0.5"}, {"completion_rate", "0.4"}};
}

inline QJsonObject unit(int id, const QString &name, bool locked = false, int stars = 2)
{
    // `locked` becomes unitLock and `stars` defaults to 2; the title and description are the same
    // for every unit.
    return QJsonObject{{"id", id},
                       {"name", name},
                       {"title", "My School"},
                       {"description", "Talk about your school day."},
                       {"accuracy", 0.85},
                       {"completion_rate", 0.6},
                       {"scores", 72},
                       {"unitLock", locked},
                       {"picture_url", ""},
                       {"stars", stars}};
}

inline QJsonObject lessons(const QJsonArray &letsStart, const QJsonArray &moveOn = QJsonArray())
{
    // The two lists sit under LETS_START_LIST and MOVE_ON_LIST; the second defaults to empty.
    return QJsonObject{{"LETS_START_LIST", letsStart}, {"MOVE_ON_LIST", moveOn}};
}

// These are the paths the tests register with setRoute; each ends in a slash after its ids.
inline QString coursePath() { return QStringLiteral("/components/courses/kivrangetCourseInfoList/"); }
inline QString levelPath(int course) { return QStringLiteral("/components/courses/kivrangetLevelList/%1/").arg(course); }
inline QString unitPath(int course, int level)
{
    return QStringLiteral("/components/units/kivrangetUnitList/%1/%2/").arg(course).arg(level);
}
inline QString lessonPath(int unit) { return QStringLiteral("/components/lessons/kivrangetVokLessonList/%1/").arg(unit); }

// A drawn picture on disk, for cards whose picture is a local file.
inline QString drawPicture(const TempDataRoot &root, const QString &name, const QColor &color, const QString &text)
{
    // A flat 400 x 300 fill with the text centred in white at 48 pixels; the path returned is the
    // saved PNG's.
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(48);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    const QString path = root.filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path;
}

// What a lesson picture shows: the gallery is looked at by people, and a figure that matches the
// card's title tells at a glance that the right picture reached the right card.
enum class Scene { School, Bag, Colours, Shop, Zoo, Family, Hello, Portfolio, Book };

// One figure drawn into the 100 x 100 box the painter has been moved and scaled to.
inline void drawSceneFigure(QPainter &p, Scene scene)
{
    // One outline pen serves every figure; each shape sets its own brush just before it is drawn.
    const QPen outline(QColor("#3d3d3d"), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    // The head's diameter is 28% of the height, and the body runs from under the head to top plus
    // height. For height 70: head 19.6, body 27.44 wide and 50.4 tall.
    auto person = [&p](double x, double top, double height, const QColor &shirt) {
        const double head = height * 0.28;
        p.setBrush(QColor("#f6c9a0"));
        p.drawEllipse(QRectF(x - head / 2, top, head, head));
        p.setBrush(shirt);
        p.drawRoundedRect(QRectF(x - head * 0.7, top + head, head * 1.4, height - head), head * 0.35, head * 0.35);
    };
    switch (scene) {
    case Scene::School:
        p.setBrush(QColor("#e8604c"));
        p.drawRect(QRectF(15, 42, 70, 50));
        p.setBrush(QColor("#b5413a"));
        p.drawPolygon(QPolygonF({QPointF(8, 44), QPointF(50, 16), QPointF(92, 44)}));
        p.drawLine(QPointF(50, 16), QPointF(50, 2));
        p.setBrush(QColor("#ffd54f"));
        p.drawPolygon(QPolygonF({QPointF(50, 2), QPointF(66, 6), QPointF(50, 11)}));
        p.setBrush(QColor("#fff9c4"));
        p.drawRect(QRectF(22, 54, 14, 12));
        p.drawRect(QRectF(64, 54, 14, 12));
        p.setBrush(QColor("#6d4c41"));
        p.drawRect(QRectF(42, 66, 16, 26));
        break;
    case Scene::Bag:
        p.setBrush(Qt::NoBrush);
        // Qt's arc angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half
        // ellipse: the bag's handle.
        p.drawArc(QRectF(34, 12, 32, 30), 0, 180 * 16);
        p.setBrush(QColor("#3f7fd9"));
        p.drawRoundedRect(QRectF(18, 26, 64, 68), 12, 12);
        p.setBrush(QColor("#2c5ea8"));
        // This has the same top as the body but half its height, so it paints a darker flap over
        // the upper part.
        p.drawRoundedRect(QRectF(18, 26, 64, 32), 12, 12);
        p.setBrush(QColor("#ffd54f"));
        p.drawRoundedRect(QRectF(44, 52, 12, 10), 2, 2);
        p.setBrush(QColor("#5b9cf0"));
        p.drawRoundedRect(QRectF(30, 68, 40, 18), 5, 5);
        break;
    case Scene::Colours: {
        p.setBrush(QColor("#f5deb3"));
        p.drawEllipse(QRectF(8, 18, 84, 64));
        p.setBrush(QColor("#fffaf0"));
        p.drawEllipse(QRectF(58, 56, 14, 12));
        const QColor paints[] = {QColor("#e53935"), QColor("#fdd835"), QColor("#43a047"), QColor("#1e88e5"),
                                 QColor("#8e24aa")};
        const QPointF spots[] = {QPointF(24, 40), QPointF(40, 28), QPointF(60, 28), QPointF(76, 40), QPointF(28, 60)};
        // The loop runs over both five-entry arrays, pairing each paint with its spot.
        for (int i = 0; i < 5; ++i) {
            p.setBrush(paints[i]);
            p.drawEllipse(spots[i], 7, 7);
        }
        break;
    }
    case Scene::Shop:
        p.setBrush(QColor("#fff3e0"));
        p.drawRect(QRectF(14, 40, 72, 52));
        // Six stripes of 13.33 start at x 10 and reach about 90, wider than the shop's 14 to 86,
        // so the awning overhangs. Even stripes are red and odd ones white.
        for (int i = 0; i < 6; ++i) {
            p.setBrush(i % 2 ? QColor("#ffffff") : QColor("#e53935"));
            p.drawRect(QRectF(10 + i * 13.33, 24, 13.33, 18));
        }
        p.setBrush(QColor("#90caf9"));
        p.drawRect(QRectF(22, 52, 30, 24));
        p.setBrush(QColor("#8d6e63"));
        p.drawRect(QRectF(60, 56, 18, 36));
        p.setBrush(QColor("#ff7043"));
        p.drawEllipse(QPointF(30, 70), 5, 5);
        p.setBrush(QColor("#66bb6a"));
        p.drawEllipse(QPointF(43, 70), 5, 5);
        break;
    case Scene::Zoo:
        p.setBrush(QColor("#e67e22"));
        p.drawEllipse(QPointF(50, 52), 40, 40);
        p.setBrush(QColor("#f9c74f"));
        p.drawEllipse(QPointF(50, 55), 27, 26);
        p.setBrush(QColor("#3d3d3d"));
        p.drawEllipse(QPointF(40, 48), 3.5, 4);
        p.drawEllipse(QPointF(60, 48), 3.5, 4);
        p.setBrush(QColor("#8d5524"));
        p.drawPolygon(QPolygonF({QPointF(44, 60), QPointF(56, 60), QPointF(50, 67)}));
        p.setBrush(Qt::NoBrush);
        // This starts at 200 degrees and sweeps 140, ending at 340: a curve across the bottom of
        // the ellipse, under the nose.
        p.drawArc(QRectF(42, 62, 16, 12), 200 * 16, 140 * 16);
        break;
    case Scene::Family:
        // Two tall figures on the sides and a shorter one lower in the middle, inside the same 100
        // x 100 box.
        person(24, 22, 70, QColor("#42a5f5"));
        person(76, 26, 66, QColor("#ec407a"));
        person(50, 52, 40, QColor("#ffca28"));
        break;
    case Scene::Hello:
        person(44, 24, 70, QColor("#26a69a"));
        // A raised arm ending in a hand, and an empty speech bubble above it.
        p.drawLine(QPointF(54, 50), QPointF(72, 30));
        p.setBrush(QColor("#f6c9a0"));
        p.drawEllipse(QPointF(74, 27), 5, 5);
        p.setBrush(QColor("#ffffff"));
        p.drawRoundedRect(QRectF(62, 4, 34, 16), 6, 6);
        break;
    case Scene::Portfolio:
        p.setBrush(QColor("#f6b93b"));
        // The tab is drawn first, then the sheet, then the folder's front, so the front hides the
        // tab's lower part and most of the sheet.
        p.drawRoundedRect(QRectF(10, 22, 34, 14), 4, 4);
        p.setBrush(QColor("#ffffff"));
        p.drawRect(QRectF(22, 16, 56, 50));
        p.drawLine(QPointF(30, 28), QPointF(70, 28));
        p.drawLine(QPointF(30, 38), QPointF(64, 38));
        p.setBrush(QColor("#fbc531"));
        p.drawRoundedRect(QRectF(10, 30, 80, 62), 6, 6);
        p.setBrush(QColor("#e84118"));
        p.drawEllipse(QPointF(50, 61), 9, 9);
        break;
    case Scene::Book:
        p.setBrush(QColor("#ffffff"));
        // Two pages meet at the spine, x 50; the lines on each page slope towards it.
        p.drawPolygon(QPolygonF({QPointF(50, 30), QPointF(8, 20), QPointF(8, 82), QPointF(50, 92)}));
        p.drawPolygon(QPolygonF({QPointF(50, 30), QPointF(92, 20), QPointF(92, 82), QPointF(50, 92)}));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(16, 36 + i * 11), QPointF(42, 42 + i * 11));
            p.drawLine(QPointF(58, 42 + i * 11), QPointF(84, 36 + i * 11));
        }
        break;
    }
}

// A lesson picture on disk, drawn for a place of design size `place` and written at twice that size
// as the server sends them: sky, a hill, the scene's figure in the middle and the caption on a
// ribbon along the bottom. Each place gets its own file, since the check compares shapes.
inline QString drawCover(const TempDataRoot &root, const QString &name, const QSize &place, Scene scene,
                         const QColor &sky, const QString &caption)
{
    // Files are written at twice the place's size. A 144 x 144 place gives a 288 x 288 image.
    const QSize size = place * 2;
    const double w = size.width();
    const double h = size.height();
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient air(0, 0, 0, h);
    air.setColorAt(0, sky.lighter(135));
    air.setColorAt(1, sky);
    p.fillRect(QRectF(0, 0, w, h), air);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 140));
    // The sun's radius is 12% of the shorter side, and its centre sits 1.6 radii in from the top
    // and the right edges.
    const double sun = qMin(w, h) * 0.12;
    p.drawEllipse(QPointF(w - sun * 1.6, sun * 1.6), sun, sun);
    QPainterPath hill;
    hill.moveTo(0, h * 0.74);
    hill.cubicTo(w * 0.3, h * 0.6, w * 0.65, h * 0.88, w, h * 0.7);
    hill.lineTo(w, h);
    hill.lineTo(0, h);
    hill.closeSubpath();
    p.fillPath(hill, QColor("#8cc63f"));

    // With no caption there is no ribbon and the figure may use the full height. Otherwise the
    // ribbon is the lesser of 20% of the height and 16% of the width. At 288 x 288 that is
    // min(57.6, 46.08) = 46.08; at 800 x 600 it is min(120, 128) = 120.
    const double ribbon = caption.isEmpty() ? 0 : qMin(h * 0.2, w * 0.16);
    // The figure is 72% of the smaller of the width and the height above the ribbon. At 288 x 288
    // with a ribbon: 0.72 × min(288, 241.92) ≈ 174.2.
    const double side = qMin(w, h - ribbon) * 0.72;
    p.save();
    // This centres the figure's square in the area above the ribbon and scales the 100-unit box to
    // `side`. save/restore keeps that transform off the ribbon drawn next.
    p.translate((w - side) / 2, (h - ribbon - side) / 2);
    p.scale(side / 100, side / 100);
    drawSceneFigure(p, scene);
    p.restore();

    if (ribbon > 0) {
        const QRectF band(0, h - ribbon, w, ribbon);
        // Alpha 225 leaves the hill and sky faintly visible through the white band.
        p.fillRect(band, QColor(255, 255, 255, 225));
        QFont font = p.font();
        font.setBold(true);
        // The font is half the ribbon's height, with a floor of 8 pixels; a 46.08 ribbon gives 23.
        font.setPixelSize(qMax(8, int(ribbon * 0.5)));
        p.setFont(font);
        p.setPen(QColor("#333333"));
        // Captions wider than 90% of the image are cut with an ellipsis, so the text never runs
        // past the band's sides.
        p.drawText(band, Qt::AlignCenter, QFontMetrics(font).elidedText(caption, Qt::ElideRight, int(w * 0.9)));
    }
    p.end();
    const QString path = root.filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path;
}

// What main does before the first page: pictures, the style-sheet setter, the server address.
inline void prepareProgram(const TestHttpServer &server)
{
    initToolkit();
    // Pictures fetched over the network are applied through ImageUtil's background setter, as the
    // program's own start does.
    NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
    // This points every API request at the local test server; it has to run before a page makes
    // its first request.
    ZamtoWebHttpApi::setBaseUrl(server.baseUrl());
}

// By default this is a student with tasks, not a technician, and without an avatar.
inline void logIn(const QString &userType = QStringLiteral("student"), int isTask = 1, int technician = 0,
                  const QString &avatar = QString())
{
    loginDetailsInfoEntity user;
    user.id = 7;
    user.username = QStringLiteral("pupil");
    user.user_type = userType;
    user.is_task = isTask;
    user.is_technicians = technician;
    user.avatar_url = avatar;
    user.my_participation_degree_url = QStringLiteral("http://127.0.0.1:1/participation");
    // Pages read the logged-in user from this shared manager, so it must be set before the home
    // page handles a login.
    userInfoMgr::instance()->setUserInfo(user);
}

} // namespace shelltest
