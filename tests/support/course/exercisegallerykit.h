#pragma once
// What the galleries of every exercise family share: parts opened on the real course page, one row
// per page state, school type and window size, and the layout check and picture of each page.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "courseservicefakes.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "layoutcheck.h"
#include "playerpages.h"
#include "playerservices.h"
#include "resizecase.h"
#include "toolkitinit.h"
#include "videoplaymanager.h"
#include "zamtocoursemainwidget.h"
#include "zamtomainwindow.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

namespace exercisegallery {

// The program's pictures, the fakes of the services, the real course page and quiet player hooks;
// returns the lesson folder, made the router's.
inline QString prepare(const TempDataRoot &root)
{
    initToolkit();
    CourseServiceFakes::install();
    exercisetest::quietPlayer();
    PlayerServices::instance().mediaPlayOrPause = [] {};
    registerPlayerPages();
    const QString dir = exercisetest::lessonDir(root);
    QDir().mkpath(dir);
    ZoRouterManager::instance()->setCourseResourceFilePath(dir);
    return dir;
}

inline ZamtoCourseMainWidget *coursePage()
{
    return static_cast<ZamtoCourseMainWidget *>(ZoRouterManager::instance()->coursePage()->widget());
}

// Writes part file number n into the lesson folder, with the events and the keys of `part` over
// the defaults, and opens it on the course page; returns the page of its first event.
inline ZamtoCourseWidgetBase *openPart(const QString &dir, int n, const QJsonArray &events, QJsonObject part = {})
{
    const QJsonObject defaults{{"part_id", n},
                               {"lesson_id", 7},
                               {"part_type", "listening"},
                               {"part_script_type", "normal"},
                               {"display_article", 1},
                               {"systems", QJsonArray()}};
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        if (!part.contains(it.key()))
            part.insert(it.key(), it.value());
    part.insert("events", events);
    QFile f(dir + QString("/json%1").arg(n));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QJsonDocument(part).toJson());
    f.close();
    ZoRouterManager *router = ZoRouterManager::instance();
    router->setPartCount(1);
    router->analysisPartJson(n, 1, 0, QString());
    return coursePage()->currentWidget();
}

// The lesson player's video widget, drawn as a 16:9 frame with its edges marked (the fake player
// shows nothing), so that a gallery picture shows how much of the frame a page shows.
inline QWidget *videoWidget(const QString &dir)
{
    QWidget *video = VideoPlayManager::instance()->backend()->videoWidget();
    const QString file = dir + QStringLiteral("/gallery_video_frame");
    if (!QFile::exists(file)) {
        QImage image(1280, 720, QImage::Format_RGB32);
        image.fill(QColor("#28323c"));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor("#f6d365"), 16));
        p.drawRect(image.rect().adjusted(8, 8, -8, -8));
        p.setPen(QPen(QColor("#5a6b7c"), 6));
        p.drawLine(0, 0, 1280, 720);
        p.drawLine(0, 720, 1280, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#9fd3f0"));
        p.drawEllipse(QPointF(640, 360), 150, 150);
        p.end();
        image.save(file, "PNG");
    }
    video->setAttribute(Qt::WA_StyledBackground, true);
    video->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(file));
    return video;
}

// Where a page shows its video, the whole 16:9 frame must show: the widget keeps that shape
// (within 3%) and lies inside each of its ancestors up to the window. One line per fault.
inline QStringList videoPlaceProblems(QWidget *video)
{
    if (!video || !video->isVisible())
        return {QStringLiteral("no video shows")};
    QStringList problems;
    const double ratio = double(video->width()) / qMax(1, video->height());
    if (qAbs(ratio / (16.0 / 9.0) - 1.0) > 0.03)
        problems << QStringLiteral("the video is %1x%2, not 16:9").arg(video->width()).arg(video->height());
    for (QWidget *place = video->parentWidget(); place; place = place->parentWidget()) {
        const QRect inPlace(video->mapTo(place, QPoint(0, 0)), video->size());
        if (!place->rect().contains(inPlace))
            problems << QStringLiteral("the video at %1,%2 %3x%4 reaches outside %5 \"%6\" (%7x%8)")
                            .arg(inPlace.x())
                            .arg(inPlace.y())
                            .arg(inPlace.width())
                            .arg(inPlace.height())
                            .arg(QLatin1String(place->metaObject()->className()), place->objectName())
                            .arg(place->width())
                            .arg(place->height());
        if (place->isWindow())
            break;
    }
    return problems;
}

// The school type whose rows also take the resize case: one per page state is enough, as the
// other school types give a page other pictures and colours, not another way of laying itself out.
inline int &resizeSchool()
{
    static int school = -1;
    return school;
}

// One row per page state ("page/state"), school type and window size.
inline void addPageRows(const QStringList &states, const QList<int> &schools)
{
    resizeSchool() = schools.value(0, -1);
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("school");
    QTest::addColumn<QSize>("size");
    for (const QSize &size : LayoutCheck::standardSizes())
        for (int school : schools)
            for (const QString &s : states) {
                const QString tag = QString("%1 %2 type%3 %4").arg(s.section('/', 0, 0), s.section('/', 1))
                                        .arg(school)
                                        .arg(LayoutCheck::sizeTag(size));
                QTest::newRow(qPrintable(tag)) << s.section('/', 0, 0) << s.section('/', 1) << school << size;
            }
}

inline void useSchoolAndSize(int school, const QSize &size)
{
    ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(school));
    ZoRouterManager::instance()->saveCurrentClassType(UNIT_ZAMTOSCHOOL_TYPE(school));
    LayoutCheck::setMainWindowSize(size);
}

// The page fits the window, with the course page's bars around it, also after the window changed
// its size (the rows of the first school type); its picture goes to the gallery as
// "<family>_<page>_<state>_...". On a busy machine the checks take longer than the pause after
// which a page moves on by itself (a summary, a game that has ended): a state that leaves such a
// move pending holds it, or the page could be gone while it is looked at.
inline void checkAndSave(const QString &family, ZamtoCourseWidgetBase *page, const QString &name, const QString &state,
                         int school, const QSize &size)
{
    const QPointer<ZamtoCourseWidgetBase> w = page;
    QVERIFY(w);
    const QTimer *next = exercisetest::playNextTimer(w);
    QVERIFY2(!next || !next->isActive(), "the page moves on by itself while it is looked at");
    LayoutCheck::settle(ZamtoMainWindow::instance());
    QVERIFY2(w && coursePage()->isAncestorOf(w), "the page left the course page while it settled");
    YELT_VERIFY_LAYOUT(coursePage());
    const QString picture =
        QString("%1_%2_%3_type%4").arg(family, QString(name).replace(' ', '_'), QString(state).replace(' ', '_')).arg(school);
    const QString file =
        Gallery::save(picture + QLatin1Char('_') + LayoutCheck::sizeTag(size), ZamtoMainWindow::instance());
    QVERIFY(!file.isEmpty());
    const QStringList resizeFaults =
        school == resizeSchool() ? LayoutCheck::resizeCase(coursePage(), picture) : QStringList();
    QVERIFY2(w, "the page went while the window changed its size");
    w->stopPlayMedia(false);
    YELT_VERIFY_RESIZE_FAULTS(resizeFaults);
}

} // namespace exercisegallery
