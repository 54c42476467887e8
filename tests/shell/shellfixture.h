#pragma once
// Replies, pictures and set-up shared by the home-page tests.
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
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
    T r;
    fromJson(QString::fromUtf8(QJsonDocument(o).toJson()), r);
    return r;
}

inline QByteArray envelope(const QJsonValue &data, int errcode = 0)
{
    const QJsonObject o{{"errcode", errcode}, {"errdesc", errcode ? "failed" : ""}, {"data", data}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

inline QJsonObject course(int id, const QString &type, const QString &name, const QString &partId = QString(),
                          const QString &levelId = QString(), const QString &unitId = QString())
{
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
    return QJsonObject{{"id", id}, {"name", name}, {"accuracy", "0.5"}, {"completion_rate", "0.4"}};
}

inline QJsonObject unit(int id, const QString &name, bool locked = false, int stars = 2)
{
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
    return QJsonObject{{"LETS_START_LIST", letsStart}, {"MOVE_ON_LIST", moveOn}};
}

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

// What main does before the first page: pictures, the style-sheet setter, the server address.
inline void prepareProgram(const TestHttpServer &server)
{
    initToolkit();
    NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
    ZamtoWebHttpApi::setBaseUrl(server.baseUrl());
}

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
    userInfoMgr::instance()->setUserInfo(user);
}

} // namespace shelltest
