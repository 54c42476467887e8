/*
 * Checks that once registerPlayerPages has run, the router's course, mastery test and task course
 * pages are the player's real widget classes. The single test opens a one-event plain part and
 * expects the main window to show the course page with one start toast. It then opens the mastery
 * home page and sets a one-activity task list, expecting the task page's message to name one
 * activity.
 */
#include <QtTest>

#include "coursetestkit.h"
#include "masterytestmainwidget.h"
#include "playerfixture.h"
#include "playerpages.h"
#include "zamtocoursemainwidget.h"
#include "zamtomainwindow.h"
#include "zamtotaskcoursemainwidget.h"
#include "zamtotaskpartinfo.h"

// The router builds the player's pages through the registration made at start.
class TstPlayerPages : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    MessageBoxAnswerer m_boxes;

private slots:
    void routerBuildsThePages()
    {
        QuietServices services;
        PartFiles files(m_root);
        // Part 1 holds a single text event.
        files.write(1, QJsonObject{{"part_type", "plain"}, {"events", eventsJson({"text"})}});
        registerPlayerPages();
        ZoRouterManager *router = ZoRouterManager::instance();

        QVERIFY(qobject_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget()));
        router->setPartCount(1);
        router->analysisPartJson(1, 1, 0, QString());
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), router->coursePage()->widget());
        QCOMPARE(services.toasts, QStringList{"开始计时/3"});

        router->joinMThomePage();
        auto *mt = qobject_cast<MasteryTestMainWidget *>(router->masteryTestPage()->widget());
        QVERIFY(mt && mt->homePage());

        zamtoTaskPartInfo activity;
        activity.id = 1;
        // A task list with one activity whose id is 1.
        router->setTaskPartList({activity});
        auto *task = qobject_cast<ZamtoTaskCourseMainWidget *>(router->taskCoursePage()->widget());
        QVERIFY(task);
        QCOMPARE(task->taskMessageBox()->text(), QString("本次作业共包含1个活动任务，点击开始完成作业"));
    }
};

QTEST_MAIN(TstPlayerPages)
#include "tst_playerpages.moc"
