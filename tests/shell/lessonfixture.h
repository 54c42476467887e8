#pragma once
// Lessons, part lists, part files and packages for the lesson-grid tests, and the stand-in
// exercise page that plays a part without media.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>

#include "brokenpartfiles.h"
#include "courseservicefakes.h"
#include "exercisefactory.h"
#include "layoutcheck.h"
#include "lessonpackage.h"
#include "playerpages.h"
#include "playerservices.h"
#include "shellfixture.h"
#include "tempdataroot.h"
#include "zamtocoursewidgetbase.h"
#include "zipfixture.h"
#include "zlibutility.h"
#include "zoroutermanager.h"

namespace lessontest {

inline QJsonObject lesson(int id, const QString &name, const QString &zipUrl = QString(),
                          const QString &type = QStringLiteral("lesson"), bool locked = false)
{
    return QJsonObject{{"id", id},
                       {"name", name},
                       {"description", "Talk about your school day."},
                       {"update_time", "2026-03-01 10:00:00"},
                       {"accuracy", 0.875},
                       {"completion_rate", 0.5},
                       {"lessonLock", locked},
                       {"type", type},
                       {"picture_url", ""},
                       {"zip_url", zipUrl},
                       {"unit_id", 88}};
}

inline QJsonObject part(int id, const QString &name, const QString &tag = QString())
{
    return QJsonObject{{"id", id}, {"name", name}, {"tag_name", tag}, {"accuracy", 0.5}, {"completion_rate", 0.25}};
}

inline QString partListPath(int lessonId)
{
    return QStringLiteral("/components/lessonparts/kivrangetLessonpartList/%1/").arg(lessonId);
}

// A part file with one event that the stand-in page plays.
inline QByteArray partFile(int partId, int lessonId)
{
    QJsonObject event{{"type", "text"}, {"text", QStringLiteral("Part %1").arg(partId)}, {"content_id", partId * 10}};
    // A test's part as well: it draws its one event.
    QJsonObject file{{"part_id", partId},
                     {"lesson_id", lessonId},
                     {"part_type", "plain"},
                     {"part_script_type", "mt_3"},
                     {"content_totalcount", 1},
                     {"events", QJsonArray{event}}};
    return QJsonDocument(file).toJson();
}

// A lesson package as the server sends it: a part file per part (".txt" on the name) and a
// media file with its four-character suffix.
inline QByteArray package(const TempDataRoot &root, int lessonId, const QList<int> &partIds)
{
    ZipFixture zip;
    for (int id : partIds)
        zip.add(QStringLiteral("json%1.txt").arg(id), partFile(id, lessonId));
    zip.add(QByteArray("media/clip.mp3abcd"), QByteArray("not really audio"));
    const QString path = root.filePath(QStringLiteral("package%1.zip").arg(lessonId));
    if (!zip.write(path))
        return QByteArray();
    return testsupport::readFile(path);
}

// Where the package dialog unpacks a lesson.
inline QString lessonFolder(int lessonId)
{
    return ZlibUtility::packageFolder(LessonPackage::packagePath(LessonPackage::downloadName(QString(), lessonId)));
}

// Plays no media: records which part it was given and ends when the test says so.
class PartStandIn : public ZamtoCourseWidgetBase
{
public:
    PartStandIn() : ZamtoCourseWidgetBase(nullptr) { current() = this; }
    void loadData(const kivranevents event, const int step) override
    {
        Q_UNUSED(event)
        Q_UNUSED(step)
        played().append(ZoRouterManager::instance()->getClassInfo().part_id);
    }
    void endPart() { emit signal_currentCourseFinish(); }
    void leave() { emit signal_backPartList(); }

    static QList<int> &played()
    {
        static QList<int> list;
        return list;
    }
    static QPointer<PartStandIn> &current()
    {
        static QPointer<PartStandIn> widget;
        return widget;
    }
};

// The player pages as the program registers them, the stand-in for the event type of the part
// files ("text", the listening page's class), and no engine, upload or long waits.
inline void preparePlayer()
{
    registerPlayerPages();
    // It stands in for the listening page, with what that page needs of its events.
    ExerciseClassRegistry &registry = ExerciseClassRegistry::instance();
    registry.add(
        QStringLiteral("ZoListeningWidget"), [] { return new PartStandIn; }, {},
        registry.needsOf(QStringLiteral("ZoListeningWidget")));
    PlayerServices &services = PlayerServices::instance();
    services.engineInit = [] {};
    services.startUpload = [](QObject *) {};
    services.masteryLeaveDelayMs = 10;
}

// What every lesson test does first: silent media services, the server, the program's set-up, a
// pupil logged in, the player pages and the main window at its small size.
inline bool startLessonTests(TestHttpServer &server)
{
    CourseServiceFakes::install();
    if (!server.listen())
        return false;
    shelltest::prepareProgram(server);
    shelltest::logIn();
    preparePlayer();
    LayoutCheck::setMainWindowSize(QSize(960, 600));
    return true;
}

// An unpacked lesson folder as the package dialog leaves it: part files without ".txt".
inline QString writeLessonFolder(const TempDataRoot &root, int lessonId, const QList<int> &partIds)
{
    const QString folder = root.filePath(QStringLiteral("lesson%1").arg(lessonId));
    QDir().mkpath(folder);
    for (int id : partIds)
        testsupport::writeFile(folder + QStringLiteral("/json%1").arg(id), partFile(id, lessonId));
    return folder;
}

// What a part menu says when a part's file is gone or holds no part the player can show.
inline QString partNotShownText()
{
    return QStringLiteral("课程内容正在准备中，请稍后再试!~");
}

// Stands in for the file of part `partId` of the lesson folder: absent for an empty text.
inline void placePartFile(const QString &folder, int partId, const QByteArray &text)
{
    const QString path = folder + QStringLiteral("/json%1").arg(partId);
    QFile::remove(path);
    if (!text.isEmpty())
        testsupport::writeFile(path, text);
}

inline QVector<kivrangetPartInfo> parts(const QList<int> &ids, const QString &tag = QString())
{
    QVector<kivrangetPartInfo> list;
    for (int id : ids) {
        kivrangetPartInfo p;
        p.id = id;
        p.name = QStringLiteral("Part %1").arg(id);
        p.tag_name = tag;
        list << p;
    }
    return list;
}

} // namespace lessontest
