// The homework task list: where cards land, how pages are asked for, and how a task is started.
#include <QFile>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "coursepagehooks.h"
#include "coursetestkit.h"
#include "downlodewidget.h"
#include "layoutcheck.h"
#include "promptmessagewidget.h"
#include "replywatch.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "usercentrefixture.h"
#include "zamtomainwindow.h"
#include "zamtotasklistitem.h"
#include "zamtotasklistwidget.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

namespace {
// The homework page as the router sees it; notes what it was told and in which state the
// router was when it was asked to start.
class StandInTaskPage : public QWidget, public ZoCoursePageHandle
{
    Q_OBJECT
public:
    // Returns itself so the router places this object as the homework page's widget.
    QWidget *widget() override { return this; }
    void setCourseNum(int, int, const QString &) override {}
    // Records the data manager's and router's state at the moment the router starts the task, so
    // startingATask can tell that they were set before the start and not after it.
    void initMainCourseData(const QVector<kivranevents> &events) override
    {
        startedWith = events;
        taskIdAtStart = ZoDataManager::instance()->getTaskId();
        schoolTypeAtStart = ZoDataManager::instance()->getSchoolType();
        routerTypeAtStart = ZoRouterManager::instance()->getCurrentClassType();
        // Asked with an empty name; startingATask compares the answer with the task's folder.
        folderAtStart = ZoRouterManager::instance()->getResourceFilePath(QString());
    }
    // Every setSchoolType call is kept in order; startingATask checks only the last one.
    void setSchoolType(int type) override { schoolTypes << type; }
    void setBottomStripVisible(bool) override {}
    void setBottomControlEnabled(bool) override {}

    QVector<kivranevents> startedWith;
    // -1 means initMainCourseData was never called.
    int taskIdAtStart = -1;
    int schoolTypeAtStart = -1;
    int routerTypeAtStart = -1;
    QString folderAtStart;
    QList<int> schoolTypes;
signals:
    void signal_currentCourseFinish();
    void signal_taskPartGoOn();
};

// Answers the task list from a numbered list of tasks, page by page, and notes the offsets asked.
struct TaskServer
{
    TestHttpServer http;
    // Number of tasks the server has; a page is cut off at this count.
    int total = 0;
    // Delay applied only to the pages built from total, not to the one-shot answers.
    int delayMs = 0;
    // One-shot answers for the page at an offset.
    QMap<int, TestHttpResponse> once;

    TaskServer()
    {
        http.listen();
        // The request path ends in .../<size>/<offset>, so size is the second-to-last segment;
        // with total 45, ".../20/40" is answered with tasks 41 to 45, a short page of five.
        http.setHandler([this](const RecordedRequest &r) {
            const QList<QByteArray> parts = r.path.split('/');
            const int size = parts.value(parts.size() - 2).toInt();
            const int offset = parts.last().toInt();
            // A one-shot answer wins over the built page and is removed, so the next request at
            // the same offset gets a normal page.
            if (once.contains(offset))
                return once.take(offset);
            TestHttpResponse reply = TestHttpResponse::json(
                ucfixture::envelope(ucfixture::tasks(offset + 1, qMin(total, offset + size))).toUtf8());
            reply.delayMs = delayMs;
            return reply;
        });
    }
    // Offsets of task-list requests only, read from the last path segment, in the order the
    // requests arrived.
    QList<int> offsets() const
    {
        QList<int> list;
        for (const RecordedRequest &r : http.requests())
            if (r.path.contains("kivrangetTaskList"))
                list << r.path.split('/').last().toInt();
        return list;
    }
};

// Gives the card's cell as (column, row), or (-1, -1) when the card is not in the grid; both span
// outputs go to one variable because only the position is used.
QPoint cellOf(ZamtoTaskListWidget *list, QWidget *card)
{
    int row = -1;
    int column = -1;
    int span = 0;
    const int index = list->grid()->indexOf(card);
    if (index < 0)
        return QPoint(-1, -1);
    list->grid()->getItemPosition(index, &row, &column, &span, &span);
    return QPoint(column, row);
}
} // namespace

class TstZamtoTaskListWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Recreated in init, so each slot starts with fresh one-shot answers, total, delay and
    // recorded requests.
    std::unique_ptr<TaskServer> m_server;
    // Owned here so cleanup can delete the list before the server its requests go to.
    std::unique_ptr<ZamtoTaskListWidget> m_list;
    // Set by the page factory each time the router creates the homework page; the router's page is
    // not owned here.
    StandInTaskPage *m_taskPage = nullptr;

    // Replaces any earlier list, gives it a fixed size and settles its layout so the scroll bar's
    // range reflects the cards.
    ZamtoTaskListWidget *shownList()
    {
        m_list.reset(new ZamtoTaskListWidget);
        m_list->resize(960, 480);
        m_list->show();
        LayoutCheck::settle(m_list.get());
        return m_list.get();
    }
    bool waitForCards(int n)
    {
        // Both the card list and the grid must hold n, so a card added to only one of them does
        // not pass.
        return coursetest::waitFor([&] { return m_list->cards().size() == n && m_list->grid()->count() == n; });
    }
    // Settling first lets newly added cards extend the scroll range before the bar is moved.
    void scrollToBottom()
    {
        LayoutCheck::settle(m_list.get());
        QScrollBar *bar = m_list->scrollArea()->verticalScrollBar();
        // On failure QVERIFY returns only from this helper; the calling slot goes on but is
        // already marked failed.
        QVERIFY(bar->maximum() > 2);
        // Moving a little away from the end and then back makes the bar change value even when it
        // already sits at its maximum.
        bar->setValue(bar->maximum() - 5);
        bar->setValue(bar->maximum());
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<zamtoTaskInfo>();
        // At a 960 by 600 main window the cards are expected to measure 200 by 205.
        LayoutCheck::setMainWindowSize(QSize(960, 600));
        ZoPageFactories f;
        // The router builds the homework page through this factory, and the slot keeps the page to
        // inspect what it was told.
        f.taskCoursePage = [this] { return m_taskPage = new StandInTaskPage; };
        ZoRouterManager::setPageFactories(f);
    }
    void init()
    {
        m_server.reset(new TaskServer);
        ZamtoWebHttpApi::setBaseUrl(m_server->http.baseUrl());
        // Scale 1 restores the normal time-outs after a slot that shortened them.
        ZamtoWebHttpApi::setTimeoutScale(1);
    }
    void cleanup()
    {
        // The list goes first, then the server, then pending deferred deletions are run so cards
        // removed in this slot are gone before the next one.
        m_list.reset();
        m_server.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void gridPlacement_data()
    {
        // firstPage tasks are loaded, then secondPage more (0 for none); card is the index checked
        // and cell its expected (column, row).
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<int>("secondPage");
        QTest::addColumn<int>("card");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("first") << 3 << 0 << 0 << QPoint(0, 0);
        // Four cards fill a row: index 3 is at column 3 of row 0.
        QTest::newRow("fourth ends the row") << 4 << 0 << 3 << QPoint(3, 0);
        QTest::newRow("fifth starts the next row") << 5 << 0 << 4 << QPoint(0, 1);
        // Index 20 with four per row lands in row 20 / 4 = 5, column 0.
        QTest::newRow("21st, first of the second page") << 20 << 3 << 20 << QPoint(0, 5);
        // The second page keeps counting from the first page's cards: index 19 is row 4, column 3,
        // though it arrived in the second page.
        QTest::newRow("second page goes on after the first") << 18 << 3 << 19 << QPoint(3, 4);
    }
    void gridPlacement()
    {
        QFETCH(int, firstPage);
        QFETCH(int, secondPage);
        QFETCH(int, card);
        QFETCH(QPoint, cell);
        ZamtoTaskListWidget list;
        // The reply text is handed straight to the slot, with no server involved.
        list.slot_onGetKivranTaskListSuccess(ucfixture::envelope(ucfixture::tasks(1, firstPage)));
        if (secondPage)
            list.slot_onGetKivranTaskListSuccess(
                ucfixture::envelope(ucfixture::tasks(firstPage + 1, firstPage + secondPage)));
        QCOMPARE(list.cards().size(), firstPage + secondPage);
        ZamtoTaskListItem *placed = list.cards().at(card);
        // Cards keep arrival order, so card i holds task id i + 1.
        QCOMPARE(placed->taskInfo().id, card + 1);
        QCOMPARE(cellOf(&list, placed), cell);
        QCOMPARE(placed->size(), QSize(200, 205));
    }

    // A reload starts the grid again at the top left, while the old cards still wait for their
    // deletion; those are out of the grid, out of the list, and hidden.
    void reloadStartsAtTheTopLeft()
    {
        m_server->total = 6;
        ZamtoTaskListWidget *list = shownList();
        list->refreshTaskList();
        QVERIFY(waitForCards(6));
        // QPointer lets the old cards read as null once deleted instead of dangling.
        QList<QPointer<ZamtoTaskListItem>> old;
        for (ZamtoTaskListItem *card : list->cards())
            old << card;
        m_server->total = 2;
        // The reload empties the card list and grid at once, before any reply arrives.
        list->refreshTaskList();
        QVERIFY(list->cards().isEmpty());
        QCOMPARE(list->grid()->count(), 0);
        // The old card still exists, its deletion being deferred, but it is hidden.
        QVERIFY(old.first() && old.first()->isHidden());
        QVERIFY(waitForCards(2));
        QCOMPARE(cellOf(list, list->cards().first()), QPoint(0, 0));
        QCOMPARE(cellOf(list, list->cards().last()), QPoint(1, 0));
        // Both loads start at offset 0.
        QCOMPARE(m_server->offsets(), (QList<int>{0, 0}));
        // Running the deferred deletions must remove every old card.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto &card : old)
            QVERIFY(!card);
    }

    void repliesThatAddNothing_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("logsParseError");
        // Only the non-JSON reply logs a critical message starting with "parse json error:", so
        // ignoreMessage is set for that row alone.
        QTest::newRow("not JSON") << "<html>busy</html>" << true;
        QTest::newRow("empty list") << ucfixture::envelope(QJsonArray()) << false;
        QTest::newRow("no data") << R"({"errcode":0,"errdesc":""})" << false;
        QTest::newRow("data not a list") << R"({"errcode":0,"data":{"id":3}})" << false;
    }
    void repliesThatAddNothing()
    {
        QFETCH(QString, reply);
        QFETCH(bool, logsParseError);
        ZamtoTaskListWidget list;
        // Three cards are loaded first, so "adds nothing" is checked against a grid that is not
        // empty.
        list.slot_onGetKivranTaskListSuccess(ucfixture::envelope(ucfixture::tasks(1, 3)));
        if (logsParseError)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^parse json error:"));
        list.slot_onGetKivranTaskListSuccess(reply);
        QCOMPARE(list.cards().size(), 3);
        QCOMPARE(list.grid()->count(), 3);
    }

    // Scrolling to the end asks for the next page once, however often the bar moves while the
    // reply is on its way; a short page was the last.
    void pagesOneAtATime()
    {
        m_server->total = 45;
        // The delay keeps the second page on its way while the bar is moved to the end a second
        // time.
        m_server->delayMs = 100;
        ZamtoTaskListWidget *list = shownList();
        list->refreshTaskList();
        // The first page holds 20 tasks, which is the page size.
        QVERIFY(waitForCards(20));
        scrollToBottom();
        // This second scroll comes while the reply to the first is still pending and must not ask
        // again.
        scrollToBottom();
        QVERIFY(waitForCards(40));
        // offset() gives the offset of the last page loaded: 20 once the second page is in.
        QCOMPARE(list->offset(), 20);
        QCOMPARE(cellOf(list, list->cards().at(20)), QPoint(0, 5));
        scrollToBottom();
        // The third page is short, 45 - 40 = 5 tasks, which marks the end of the list.
        QVERIFY(waitForCards(45));
        QCOMPARE(list->offset(), 40);
        scrollToBottom();
        // The wait is longer than the server delay, so a request wrongly made after the short page
        // would be recorded.
        QTest::qWait(200);
        QCOMPARE(m_server->offsets(), (QList<int>{0, 20, 40}));

        // A reload may page again.
        list->refreshTaskList();
        QVERIFY(waitForCards(20));
        scrollToBottom();
        QVERIFY(waitForCards(40));
        QCOMPARE(m_server->offsets(), (QList<int>{0, 20, 40, 0, 20}));
    }

    // A page that does not come is asked for again at the next scroll, at the same offset.
    void failedPageIsAskedAgain_data()
    {
        // Each row makes the page at offset 20 fail once in a different way: HTTP 500, a non-zero
        // errcode, no answer until the time-out, an HTML page, or data that is not a list.
        QTest::addColumn<QString>("failure");
        QTest::newRow("server error") << "status";
        QTest::newRow("error code") << "errcode";
        QTest::newRow("time-out") << "hang";
        QTest::newRow("HTML page") << "html";
        QTest::newRow("data not a list") << "shape";
    }
    void failedPageIsAskedAgain()
    {
        QFETCH(QString, failure);
        m_server->total = 30;
        ZamtoTaskListWidget *list = shownList();
        list->refreshTaskList();
        QVERIFY(waitForCards(20));
        coursetest::closeToasts();
        ToastRecorder toasts;
        // The failure is served once at offset 20, so the retry gets the normal page of tasks 21
        // to 30.
        if (failure == "status")
            m_server->once.insert(20, TestHttpResponse::withStatus(500));
        else if (failure == "errcode")
            m_server->once.insert(20, TestHttpResponse::json(R"({"errcode":3,"errdesc":"busy"})"));
        else if (failure == "html")
            m_server->once.insert(20, TestHttpResponse::file("<html><body>Log in to the hotspot</body></html>", "text/html"));
        else if (failure == "shape")
            m_server->once.insert(20, TestHttpResponse::json(R"({"errcode":0,"data":{"id":21}})"));
        else {
            m_server->once.insert(20, TestHttpResponse::hang());
            // A shortened time-out makes the hanging request give up quickly.
            ZamtoWebHttpApi::setTimeoutScale(0.01);
        }
        scrollToBottom();
        // Two requests: the first page and the failing one at offset 20.
        QVERIFY(m_server->http.waitForRequests(2));
        // Told, or the grid would seem to end there.
        QTRY_COMPARE(toasts.texts(), QStringList{promptMessageWidget::loadFailureText()});
        // Gives a wrongly accepted reply time to add cards before the count is checked.
        QTest::qWait(100);
        QCOMPARE(list->cards().size(), 20);
        // The offset stays at the last page loaded, 0, so the next scroll asks at 20 again.
        QCOMPARE(list->offset(), 0);
        ZamtoWebHttpApi::setTimeoutScale(1);
        scrollToBottom();
        QVERIFY(waitForCards(30));
        QCOMPARE(list->offset(), 20);
        // The retry uses the same offset 20 as the failed request.
        QCOMPARE(m_server->offsets(), (QList<int>{0, 20, 20}));
    }

    // A page asked for before a reload must not land in the new grid.
    void pageOfAnEarlierLoadIsDropped()
    {
        m_server->total = 30;
        ZamtoTaskListWidget *list = shownList();
        list->refreshTaskList();
        QVERIFY(waitForCards(20));
        // A held reply is kept by the server until releaseHeld, so the page at 20 can be made to
        // arrive after the reload's page.
        m_server->once.insert(
            20, TestHttpResponse::held(TestHttpResponse::json(ucfixture::envelope(ucfixture::tasks(21, 30)).toUtf8())));
        // late watches the request this scroll starts, so the slot can later wait until the list
        // has read its reply.
        const coursetest::ReplyWatch late(list, [&] { scrollToBottom(); });
        QVERIFY(late.asked());
        // Waits until the server is actually holding the request for offset 20.
        QVERIFY(coursetest::waitFor([&] { return m_server->http.heldCount() == 1; }));
        // The reload's page 0 is answered and read before the held reply is let go.
        QVERIFY(coursetest::answered(list, [&] { list->refreshTaskList(); }));
        QCOMPARE(list->cards().size(), 20);
        // The earlier load's page comes after the reload's, and is read.
        m_server->http.releaseHeld();
        // The earlier load's page is read yet adds nothing: still 20 cards, the last with id 20,
        // and offset 0.
        QVERIFY(late.waitUntilRead());
        QCOMPARE(list->cards().size(), 20);
        QCOMPARE(list->cards().last()->taskInfo().id, 20);
        QCOMPARE(list->offset(), 0);
    }

    void cardsFollowTheWindowSize()
    {
        ZamtoTaskListWidget list;
        // 25 cards over two pages, so cards from both pages have to follow the size change.
        list.slot_onGetKivranTaskListSuccess(ucfixture::envelope(ucfixture::tasks(1, 20)));
        list.slot_onGetKivranTaskListSuccess(ucfixture::envelope(ucfixture::tasks(21, 25)));
        // A main window twice as large doubles each card: 200 by 205 becomes 400 by 410.
        LayoutCheck::setMainWindowSize(QSize(1920, 1200));
        for (ZamtoTaskListItem *card : list.cards())
            QCOMPARE(card->size(), QSize(400, 410));
        // Restored so later slots see the 960 by 600 main window again.
        LayoutCheck::setMainWindowSize(QSize(960, 600));
        for (ZamtoTaskListItem *card : list.cards())
            QCOMPARE(card->size(), QSize(200, 205));
    }

    // Removed cards are never reached again: not by the sizing (before and after their deferred
    // deletion; AddressSanitizer watches this) and not by a late download report.
    void removedCardsAreNeverTouched()
    {
        m_server->total = 8;
        ZamtoTaskListWidget *list = shownList();
        list->refreshTaskList();
        QVERIFY(waitForCards(8));
        // The delay keeps the reload's reply away while size and download signals reach a list
        // whose old cards have been removed.
        m_server->delayMs = 200;
        // Task id is set to 0, so a removed card acting on the report below would show as a
        // changed task id.
        ZoDataManager::instance()->setTaskId(0);
        list->refreshTaskList();
        emit ZamtoMainWindow::instance()->signalUISizeChange();
        // Old card 3 matches this report's id and tag, yet it has been removed and must not act on
        // it.
        emit downlodeWidget::instance()->signal_downloadZipFileSuccess("/somewhere/task3", 3, "ZamtoTaskListWidget");
        QCOMPARE(ZoDataManager::instance()->getTaskId(), 0);
        // The old cards are deleted here; the size change after it must reach only live cards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        emit ZamtoMainWindow::instance()->signalUISizeChange();
        list->resize(900, 470);
        LayoutCheck::settle(list);
        QVERIFY(waitForCards(8));
        emit ZamtoMainWindow::instance()->signalUISizeChange();
        // The cards of the new load are sized at 200 by 205 for the 960 by 600 main window.
        QCOMPARE(list->cards().first()->size(), QSize(200, 205));
    }

    void homeworkEndReloads()
    {
        m_server->total = 5;
        ZamtoTaskListWidget *list = shownList();
        // Three cards are loaded directly while the server has five.
        list->slot_onGetKivranTaskListSuccess(ucfixture::envelope(ucfixture::tasks(1, 3)));
        // The router's finish signal makes the list reload: the grid empties at once, then all
        // five cards come from a single request at offset 0.
        emit ZoRouterManager::instance()->signal_currentTaskCourseFinish();
        QCOMPARE(list->grid()->count(), 0);
        QVERIFY(waitForCards(5));
        QCOMPARE(m_server->offsets(), QList<int>{0});
    }

    // The school type, the task id and the folder are in place before the router opens the
    // first activity.
    void startingATask_data()
    {
        // courseType and category go into the task record; schoolType is the value expected in the
        // data manager, the router and the page.
        QTest::addColumn<QString>("courseType");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("schoolType");
        // middle_school_new gives 5 whatever the category.
        QTest::newRow("new junior-middle, whatever the category") << "middle_school_new" << "MOVE_ON" << 5;
        QTest::newRow("senior high") << "high_school" << "" << 0;
        // An empty course type is handled like primary: MOVE_ON gives 2, LETS_START 1 and no
        // category 3.
        QTest::newRow("primary, MOVE_ON") << "" << "MOVE_ON" << 2;
        QTest::newRow("primary, LETS_START") << "primary" << "LETS_START" << 1;
        QTest::newRow("primary, no category") << "" << "" << 3;
    }
    void startingATask()
    {
        QFETCH(QString, courseType);
        QFETCH(QString, category);
        QFETCH(int, schoolType);
        // Each row gets its own folder named after the row's tag, with spaces turned into
        // underscores.
        const QString folder = m_root.filePath(QString("task_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
        QDir().mkpath(folder);
        QFile part(folder + "/json8");
        QVERIFY(part.open(QIODevice::WriteOnly));
        // Writes json8 holding one event, matching the single part with id 8 listed in the task
        // record.
        part.write(R"({"part_id":8,"events":[{"type":"text","text":"first activity"}]})");
        part.close();

        zamtoTaskInfo task;
        fromJson(QJsonValue(ucfixture::task(57, 0,
                                            QJsonObject{{"course_type", courseType},
                                                        {"lesson_category", category},
                                                        {"parts", QJsonArray{QJsonObject{{"id", 8}}}}})),
                 task);
        ZamtoTaskListWidget list;
        // Called directly with the folder, with no card or download in between.
        list.slotClickedTaskItem(task, folder);
        // The router must have created the page through the factory.
        QVERIFY(m_taskPage);
        QCOMPARE(m_taskPage->startedWith.size(), 1);
        QCOMPARE(m_taskPage->startedWith.first().text, QString("first activity"));
        QCOMPARE(m_taskPage->taskIdAtStart, 57);
        // The data manager and the router both hold the row's school type already when the page is
        // started.
        QCOMPARE(m_taskPage->schoolTypeAtStart, schoolType);
        QCOMPARE(m_taskPage->routerTypeAtStart, schoolType);
        QCOMPARE(m_taskPage->folderAtStart, folder);
        QCOMPARE(m_taskPage->schoolTypes.last(), schoolType);
        // The router is left in task mode.
        QVERIFY(ZoRouterManager::instance()->isTaskMode());
    }
};

QTEST_MAIN(TstZamtoTaskListWidget)
#include "tst_zamtotasklistwidget.moc"
