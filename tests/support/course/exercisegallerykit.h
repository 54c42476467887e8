#pragma once
// What the galleries of every exercise family share: parts opened on the real course page, one row
// per page state, school type and window size, and the layout check and picture of each page.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "courseservicefakes.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "layoutcheck.h"
#include "playerpages.h"
#include "playerservices.h"
#include "toolkitinit.h"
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

// One row per page state ("page/state"), school type and window size.
inline void addPageRows(const QStringList &states, const QList<int> &schools)
{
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

// The page fits the window, with the course page's bars around it; its picture goes to the
// gallery as "<family>_<page>_<state>_...".
inline void checkAndSave(const QString &family, ZamtoCourseWidgetBase *w, const QString &name, const QString &state,
                         int school, const QSize &size)
{
    LayoutCheck::settle(ZamtoMainWindow::instance());
    QVERIFY(coursePage()->isAncestorOf(w));
    YELT_VERIFY_LAYOUT(coursePage());
    const QString file = Gallery::save(QString("%1_%2_%3_type%4_%5")
                                           .arg(family, QString(name).replace(' ', '_'), QString(state).replace(' ', '_'))
                                           .arg(school)
                                           .arg(LayoutCheck::sizeTag(size)),
                                       ZamtoMainWindow::instance());
    QVERIFY(!file.isEmpty());
    w->stopPlayMedia(false);
}

} // namespace exercisegallery
