// One homework task along its whole road with the real pages: the task list, the card's package
// download, the router, the homework page with its prompts, the study rows in the store, and
// the reload when the homework ends; then an ordinary lesson, whose rows carry no task.
#include <QJsonArray>
#include <QPushButton>
#include <QtTest>

#include "coursetestkit.h"
#include "exercisefactory.h"
#include "fakemediabackend.h"
#include "layoutcheck.h"
#include "playerpages.h"
#include "playerservices.h"
#include "sqlutlity.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "usercentrefixture.h"
#include "zamtocoursewidgetbase.h"
#include "zamtomainwindow.h"
#include "zamtotaskcoursemainwidget.h"
#include "zamtotasklistitem.h"
#include "zamtotasklistwidget.h"
#include "zamtowebhttpapi.h"
#include "zipfixture.h"
#include "zoroutermanager.h"

namespace {
// An exercise that answers its event at once: one study row, then it waits to be moved on.
class AnsweringExercise : public ZamtoCourseWidgetBase
{
public:
    // Registers each new exercise in current(), so the test can reach whichever one the player
    // built; until start is pressed none exists, as the check after the start prompt shows.
    AnsweringExercise() : ZamtoCourseWidgetBase(nullptr) { current() = this; }
    // Writes one study row per event under the router's current group id, with the event's content
    // id and a correct answer, and ignores step; it then records that group id so taskIdsOf can
    // read the rows back later.
    void loadData(const kivranevents event, const int step) override
    {
        Q_UNUSED(step)
        QMap<QString, QString> row;
        row.insert("group_id", QString::number(ZoRouterManager::instance()->getGroupId()));
        row.insert("content_id", QString::number(event.content_id));
        row.insert("iscorrect", "1");
        SqlUtlity::instance()->insertStudydata(row);
        groups() << ZoRouterManager::instance()->getGroupId();
    }
    // Emitting signal_playNext hands control back to the homework page, which answers by showing
    // its prompt box again.
    void next() { emit signal_playNext(); }

    // Function-local statics keep the value across instances; QPointer turns null when the
    // exercise it points to is deleted.
    static QPointer<AnsweringExercise> &current()
    {
        static QPointer<AnsweringExercise> widget;
        return widget;
    }
    static QList<int> &groups()
    {
        static QList<int> list;
        return list;
    }
};

// Builds one part file whose single text event has content id 100 + partId, e.g. part 2 gives
// content 102; lesson_id 731 matches the lesson_id in the task.
QByteArray partFile(int partId)
{
    const QJsonObject event{{"type", "text"}, {"text", QString("activity %1").arg(partId)}, {"content_id", 100 + partId}};
    return QJsonDocument(QJsonObject{{"part_id", partId}, {"lesson_id", 731}, {"part_type", "plain"},
                                     {"events", QJsonArray{event}}})
        .toJson();
}

// For each group, parses its study rows as a JSON array and collects their task_id, with -1 for a
// row lacking one; the set drops duplicates, so {31} means every row carried 31.
QSet<int> taskIdsOf(const QList<int> &groups)
{
    QSet<int> ids;
    for (int group : groups) {
        const QJsonArray rows = QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(group).toUtf8()).array();
        for (const QJsonValue &row : rows)
            ids << row.toObject().value("task_id").toInt(-1);
    }
    return ids;
}
} // namespace

class TstHomeworkRoad : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    QStringList m_toasts;

    // Counts recorded requests to the task-list path; the test expects 1 before the back button
    // and 2 after it.
    int taskListRequests() const
    {
        int n = 0;
        for (const RecordedRequest &r : m_server.requests())
            n += r.path.contains("kivrangetTaskList") ? 1 : 0;
        return n;
    }

private slots:
    // Every exercise class name builds an AnsweringExercise, so any part the package names yields
    // the fake, and the player services become no-ops apart from toast, which records its text.
    void initTestCase()
    {
        FakeMediaBackend::install();
        LayoutCheck::setMainWindowSize(QSize(960, 600));
        registerPlayerPages();
        for (const QString &name : exerciseClassNames())
            ExerciseClassRegistry::instance().add(name, [] { return new AnsweringExercise; });
        PlayerServices &services = PlayerServices::instance();
        services.engineInit = [] {};
        services.mediaPlayOrPause = [] {};
        services.startUpload = [](QObject *) {};
        services.recordStop = [] {};
        services.toast = [this](const QString &text, int, QWidget *) { m_toasts << text; };

        QVERIFY(m_server.listen());
        ZamtoWebHttpApi::setBaseUrl(m_server.baseUrl());
        const QString zip = m_root.filePath("task.zip");
        // The package holds json1.txt and json2.txt, one for each of the task's two parts with ids
        // 1 and 2.
        QVERIFY(ZipFixture().add(QByteArray("json1.txt"), partFile(1)).add(QByteArray("json2.txt"), partFile(2)).write(zip));
        m_server.setRoute("/pkg/task31.zip", TestHttpResponse::file(testsupport::readFile(zip)));
        // Task 31's zip_url points at this server's package route, so clicking the card downloads
        // the fixture package.
        const QJsonObject task = ucfixture::task(
            31, 0,
            QJsonObject{{"zip_url", m_server.url("/pkg/task31.zip")},
                        {"lesson_id", 731},
                        {"parts", QJsonArray{QJsonObject{{"id", 1}, {"tag_name", "Listen"}},
                                             QJsonObject{{"id", 2}, {"tag_name", "Read"}}}}});
        m_server.setRoute("/components/tasks/kivrangetTaskList/20/0",
                          TestHttpResponse::json(ucfixture::envelope(QJsonArray{task}).toUtf8()));
    }
    void cleanupTestCase()
    {
        ExerciseClassRegistry::instance().clear();
        PlayerServices::reset();
        FakeMediaBackend::uninstall();
    }

    void homeworkThenLesson()
    {
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        auto *list = new ZamtoTaskListWidget;
        window->addWidget(PAGE_MAIN, list);
        window->showWidgetPage(PAGE_MAIN);
        list->refreshTaskList();
        QVERIFY(coursetest::waitFor([&] { return list->cards().size() == 1; }));
        LayoutCheck::settle(list);

        // The card fetches the package; the homework page opens with its start prompt.
        QTest::mouseClick(list->cards().first(), Qt::LeftButton);
        QVERIFY(coursetest::waitFor([&] { return window->currentPage()
                                                 && window->currentPage()->inherits("ZamtoTaskCourseMainWidget"); }));
        auto *page = qobject_cast<ZamtoTaskCourseMainWidget *>(window->currentPage());
        ZamtoTaskMessageBox *box = page->taskMessageBox();
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QString("本次作业共包含2个活动任务，点击开始完成作业"));
        QVERIFY(!AnsweringExercise::current());
        // The homework run is expected to have left the data manager's school type at
        // UNIT_MIDDLE_SCHOOL_NEW by the time the start prompt shows.
        QCOMPARE(ZoDataManager::instance()->getSchoolType(), UNIT_MIDDLE_SCHOOL_NEW);

        // Two activities, each answered and closed by its prompt.
        box->startButton()->click();
        QVERIFY(coursetest::waitFor([] { return AnsweringExercise::current(); }));
        // Starting the homework gives exactly one toast; no other toast may appear before the
        // first activity loads.
        QCOMPARE(m_toasts, QStringList{"开始计时"});
        AnsweringExercise::current()->next();
        QVERIFY(coursetest::waitFor([&] { return box->isVisible(); }));
        QCOMPARE(box->text(), QString("已完成当前活动任务，点击继续开始完成作业"));
        box->goOnButton()->click();
        // Waits on the group count rather than current(), since current() may still point at the
        // first exercise while the second is built.
        QVERIFY(coursetest::waitFor([] { return AnsweringExercise::groups().size() == 2; }));
        AnsweringExercise::current()->next();
        QVERIFY(coursetest::waitFor([&] { return box->isVisible(); }));
        QCOMPARE(box->text(), QString("已完成全部任务，点击完成返回任务列表"));
        // Still one request: the list is fetched again only after the final prompt's back button.
        QCOMPARE(taskListRequests(), 1);
        box->backButton()->click();

        // Back on the task list, which asks for its tasks again.
        QCOMPARE(window->currentPage(), list);
        QVERIFY(coursetest::waitFor([&] { return taskListRequests() == 2 && list->cards().size() == 1; }));
        // Copied before groups() is cleared, because groups() returns the shared list by
        // reference.
        const QList<int> homeworkGroups = AnsweringExercise::groups();
        QCOMPARE(taskIdsOf(homeworkGroups), QSet<int>{31});

        // An ordinary lesson afterwards: its rows belong to no task.
        AnsweringExercise::groups().clear();
        ZoRouterManager::instance()->setLessonType("lesson");
        // With the lesson type set to lesson, the router loads part 1 again outside the homework,
        // and its exercise writes a fresh row.
        ZoRouterManager::instance()->analysisPartJson(1, 1, 0, "Listen");
        QVERIFY(coursetest::waitFor([] { return AnsweringExercise::groups().size() == 1; }));
        QVERIFY(!homeworkGroups.contains(AnsweringExercise::groups().first()));
        // The lesson's rows carry task_id 0 rather than lacking the field, which would read as -1.
        QCOMPARE(taskIdsOf(AnsweringExercise::groups()), QSet<int>{0});
    }
};

QTEST_MAIN(TstHomeworkRoad)
#include "tst_homeworkroad.moc"
