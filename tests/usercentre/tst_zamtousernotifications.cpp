// The notification page: titles, the detail view, rows greyed under the pointer (in the message
// centre too, the pointer on their texts), and paging through the list one request at a
// time.

#include "usercentretestkit.h"

#include "coursetestkit.h"
#include "promptmessagewidget.h"
#include "replywatch.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "zamtocommunicationwidget.h"
#include "zamtousernotifications.h"
#include "zamtousernotificationsitem.h"
#include "zamtowebhttpapi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

using namespace usercentretest;

// Lets TestHttpResponse be a QFETCH column in firstPageThatDoesNotComeSaysSo.
Q_DECLARE_METATYPE(TestHttpResponse)

namespace {
// Builds a notification-list reply holding count notifications with ids first to first + count -
// 1; odd ids get type unchain and even ids system, so page(40, 5) holds ids 40 to 44.
QByteArray page(int first, int count, int errcode = 0)
{
    QJsonArray notifications;
    for (int i = first; i < first + count; ++i)
        notifications.append(QJsonObject{{"id", i},
                                         {"object_id", 100 + i},
                                         {"object_type", "unit"},
                                         {"created_time", "2024-05-06 08:30"},
                                         {"body", QStringLiteral("通知 %1").arg(i)},
                                         {"type", i % 2 ? "unchain" : "system"}});
    // A non-zero errcode also sets errdesc to "busy"; data always carries a notifications array,
    // which may be empty.
    return QJsonDocument(QJsonObject{{"errcode", errcode},
                                     {"errdesc", errcode ? "busy" : ""},
                                     {"data", QJsonObject{{"notifications", notifications}}}})
        .toJson(QJsonDocument::Compact);
}

// The detail view's labels (the rows have labels of the same names).
QLabel *detail(QWidget *w, const char *name)
{
    // The search is limited to widget_3 because each row has labels with the same names, which a
    // search of the whole page could find first.
    return w->findChild<QWidget *>("widget_3")->findChild<QLabel *>(name);
}
} // namespace

class tst_zamtoUserNotifications : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // One server serves the whole test case, with a handler set once in initTestCase.
    TestHttpServer m_server;
    QList<TestHttpResponse> m_answers; // one per request, in order; empty: a full page

    // The offsets the server was asked for, in order.
    QList<int> offsets() const
    {
        // Offsets of notification requests, in the order the requests came in.
        QList<int> result;
        for (const RecordedRequest &r : m_server.requests()) {
            const QList<QByteArray> parts = r.path.split('/');
            // /components/notifications/kivrangetnotificationList/<size>/<offset>/
            if (parts.size() >= 6 && parts.at(4) == "20")
                result << parts.at(5).toInt();
        }
        return result;
    }

    static QListWidget *list(QWidget *w) { return w->findChild<QListWidget *>("listWidget"); }
    static void scrollToEnd(QWidget *w)
    {
        // Jumping to the top and then to the maximum makes the bar change value even when it
        // already sits at the end.
        QScrollBar *bar = list(w)->verticalScrollBar();
        bar->setValue(0);
        bar->setValue(bar->maximum());
    }

private slots:
    void initTestCase()
    {
        initPages();
        QVERIFY(m_server.listen());
        ZamtoWebHttpApi::setBaseUrl(m_server.baseUrl());
        setAccount(QStringLiteral("student"));
        // Queued answers are used first, one per request; otherwise a full page of 20 at the
        // requested offset is sent.
        m_server.setHandler([this](const RecordedRequest &request) {
            if (!m_answers.isEmpty())
                return m_answers.takeFirst();
            // split gives an empty first segment, so segment 5 of the path is the offset.
            const int offset = request.path.split('/').value(5).toInt();
            return TestHttpResponse::json(page(offset, 20));
        });
    }
    void init()
    {
        m_server.clearRequests();
        // Answers queued but never used by an earlier slot are dropped here.
        m_answers.clear();
        ZamtoWebHttpApi::setTimeoutScale(1.0);
    }

    // Runs first: the automatic detail belongs to the first notification since the program started.
    void firstNotificationOpensOncePerProcess()
    {
        // Depends on running first, since the automatic detail appears only for the first
        // notification page the process loads.
        zamtoUserNotifications first;
        first.show();
        QVERIFY(detail(&first, "labeltitle")->text().isEmpty());
        first.requestNotifications();
        QTRY_COMPARE(list(&first)->count(), 20);
        // Notification 0 has an even id, so its title is the system one.
        QCOMPARE(detail(&first, "labeltitle")->text(), QStringLiteral("系统通知"));
        QCOMPARE(detail(&first, "labelBody")->text(), QStringLiteral("通知 0"));

        zamtoUserNotifications second;
        second.show();
        second.requestNotifications();
        QTRY_COMPARE(list(&second)->count(), 20);
        // A second page in the same process opens no detail by itself.
        QVERIFY(detail(&second, "labeltitle")->text().isEmpty());
        QVERIFY(detail(&second, "labelBody")->text().isEmpty());
    }

    void titles_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        // Only the exact type "unchain" gets the unlock title; another letter case, a trailing
        // blank or an empty type falls back to the system title.
        QTest::newRow("unlock") << "unchain" << "课程解锁通知";
        QTest::newRow("system") << "system" << "系统通知";
        QTest::newRow("empty") << "" << "系统通知";
        QTest::newRow("other case") << "Unchain" << "系统通知";
        QTest::newRow("trailing blank") << "unchain " << "系统通知";
    }
    void titles()
    {
        QFETCH(QString, type);
        QFETCH(QString, title);
        kivrangetNotificationDataInfo info;
        info.type = type;
        info.body = QStringLiteral("第三单元已解锁");
        info.created_time = QStringLiteral("2024-05-06 08:30");
        // A single row is filled directly, without the list or the server.
        zamtoUserNotificationsItem row;
        row.setData(info);
        QCOMPARE(row.findChild<QLabel *>("labeltitle")->text(), title);
        QCOMPARE(row.findChild<QLabel *>("labeltime")->text(), info.created_time);
        QCOMPARE(row.findChild<QLabel *>("labelbody")->text(), info.body);
    }

    void paging()
    {
        zamtoUserNotifications notes;
        notes.resize(960, 400);
        notes.show();
        notes.requestNotifications();
        QTRY_COMPARE(list(&notes)->count(), 20);
        QCOMPARE(offsets(), QList<int>({0}));

        // A page on its way: returning to the end again asks for nothing more.
        TestHttpResponse slow = TestHttpResponse::json(page(20, 20));
        // The delay keeps the page at 20 pending during both scrolls and the explicit request that
        // follow.
        slow.delayMs = 300;
        m_answers << slow;
        scrollToEnd(&notes);
        scrollToEnd(&notes);
        // A request made while a page is pending also asks nothing more.
        notes.requestNotifications();
        QTRY_COMPARE(list(&notes)->count(), 40);
        QCOMPARE(offsets(), QList<int>({0, 20}));

        // A failed page is asked for again, not skipped.
        m_answers << TestHttpResponse::json(page(0, 0, 5001)) << TestHttpResponse::withStatus(500);
        // Each failure is read before the next scroll, which would otherwise find the page on its way.
        QVERIFY(coursetest::answered(&notes, [&] { scrollToEnd(&notes); }));
        QCOMPARE(offsets().size(), 3);
        QVERIFY(coursetest::answered(&notes, [&] { scrollToEnd(&notes); }));
        QCOMPARE(offsets().size(), 4);
        // Neither failure added rows.
        QCOMPARE(list(&notes)->count(), 40);

        // So is one given up at its time-out.
        ZamtoWebHttpApi::setTimeoutScale(0.01);
        // The request at offset 40 gets no answer and ends at the shortened time-out.
        m_answers << TestHttpResponse::hang();
        QVERIFY(coursetest::answered(&notes, [&] { scrollToEnd(&notes); }));
        QCOMPARE(offsets().size(), 5);
        ZamtoWebHttpApi::setTimeoutScale(1.0);
        // The retry at offset 40 gets a short page of five, ids 40 to 44.
        m_answers << TestHttpResponse::json(page(40, 5));
        scrollToEnd(&notes);
        QTRY_COMPARE(list(&notes)->count(), 45);
        // Offset 40 was asked four times: errcode, server error, time-out, then the page that
        // came.
        QCOMPARE(offsets(), QList<int>({0, 20, 40, 40, 40, 40}));

        // A short page was the last one.
        scrollToEnd(&notes);
        QTest::qWait(100);
        QCOMPARE(offsets().size(), 6);
        // Item 44 must exist, so the 45 counted rows are real items.
        QCOMPARE(list(&notes)->item(44) ? list(&notes)->count() : 0, 45);
        // Drops open connections so nothing from this slot reaches the next.
        m_server.closeAll();
    }

    // A first page that does not come (a proxy's page, data of another shape, a refusal, no
    // answer in time): an empty list would pass for having no messages. Opening the messages
    // again asks again.
    void firstPageThatDoesNotComeSaysSo_data()
    {
        QTest::addColumn<TestHttpResponse>("response");
        QTest::addColumn<bool>("notice");
        // Each row is the one answer to the first request; notice says whether the load-failure
        // toast must appear.
        QTest::newRow("HTML page") << TestHttpResponse::file("<html><body>Please log in</body></html>", "text/html")
                                   << true;
        QTest::newRow("data not a record") << TestHttpResponse::json(R"({"errcode":0,"data":"none"})") << true;
        QTest::newRow("error code") << TestHttpResponse::json(page(0, 0, 5001)) << true;
        QTest::newRow("server error") << TestHttpResponse::withStatus(500) << true;
        QTest::newRow("time-out") << TestHttpResponse::hang() << true;
        QTest::newRow("no messages") << TestHttpResponse::json(page(0, 0)) << false;
    }
    void firstPageThatDoesNotComeSaysSo()
    {
        QFETCH(TestHttpResponse, response);
        QFETCH(bool, notice);
        // A short time-out for the answer that never comes; the others come well within the usual one.
        if (response.action == TestHttpResponse::Hang)
            ZamtoWebHttpApi::setTimeoutScale(0.01);
        coursetest::closeToasts();
        ToastRecorder toasts;
        m_answers << response;
        zamtoUserNotifications notes;
        notes.show();
        // answered waits until the reply to this request has been read.
        QVERIFY(coursetest::answered(&notes, [&] { notes.requestNotifications(); }));
        QCOMPARE(offsets().size(), 1);
        const QStringList notices = notice ? QStringList{promptMessageWidget::loadFailureText()} : QStringList();
        if (notice)
            QTRY_COMPARE(toasts.texts(), notices);
        // The wait lets a second, unwanted toast appear before the texts are checked again.
        QTest::qWait(300);
        QCOMPARE(toasts.texts(), notices);
        // No row is shown in any case.
        QCOMPARE(list(&notes)->count(), 0);
        m_server.closeAll();
        ZamtoWebHttpApi::setTimeoutScale(1.0);
        // An empty page is not a failure, so there is nothing to ask again.
        if (!notice)
            return;
        // A new page asks again and gets a full page from the default handler.
        zamtoUserNotifications again;
        again.show();
        again.requestNotifications();
        QTRY_COMPARE(list(&again)->count(), 20);
    }

    void emptyFirstPageEndsTheList()
    {
        m_answers << TestHttpResponse::json(page(0, 0));
        zamtoUserNotifications notes;
        notes.show();
        QVERIFY(coursetest::answered(&notes, [&] { notes.requestNotifications(); }));
        QCOMPARE(offsets().size(), 1);
        QCOMPARE(list(&notes)->count(), 0);
        // Invoking the scroll slot directly, as a scroll would, must not ask again after an empty
        // first page.
        QMetaObject::invokeMethod(&notes, "slot_valueChanged", Q_ARG(int, 0));
        QTest::qWait(100);
        QCOMPARE(offsets(), QList<int>({0}));
    }

    void rowsOpenAndMark()
    {
        zamtoUserNotifications notes;
        notes.resize(960, 400);
        notes.show();
        notes.requestNotifications();
        QTRY_COMPARE(list(&notes)->count(), 20);
        QListWidget *rows = list(&notes);
        // Row 3 has an odd id, so its detail shows the unlock title.
        QWidget *third = rows->itemWidget(rows->item(3));
        QTest::mouseClick(third, Qt::LeftButton);
        QCOMPARE(detail(&notes, "labeltitle")->text(), QStringLiteral("课程解锁通知"));
        QCOMPARE(detail(&notes, "labelBody")->text(), QStringLiteral("通知 3"));

        // The pointer over a row greys it for good.
        QVERIFY(rows->hasMouseTracking());
        QCOMPARE(rows->item(2)->background().style(), Qt::NoBrush);
        // entered is emitted through the meta-object as if the pointer entered row 2.
        QMetaObject::invokeMethod(rows, "entered", Q_ARG(QModelIndex, rows->model()->index(2, 0)));
        QCOMPARE(rows->item(2)->background().color(), QColor(229, 229, 229));
        QMetaObject::invokeMethod(rows, "entered", Q_ARG(QModelIndex, rows->model()->index(5, 0)));
        // Row 2 stays grey after the pointer enters row 5.
        QCOMPARE(rows->item(2)->background().color(), QColor(229, 229, 229));
    }

    // With the real pointer: moving over a row greys it, on screen, and it stays grey when the
    // pointer moves on to another row.
    void rowsTurnGreyUnderThePointer()
    {
        zamtoUserNotifications notes;
        notes.resize(960, 400);
        notes.show();
        // The window must be exposed for grab to render and for window-system mouse moves to be
        // delivered.
        QVERIFY(QTest::qWaitForWindowExposed(&notes));
        notes.requestNotifications();
        QTRY_COMPARE(list(&notes)->count(), 20);
        QListWidget *rows = list(&notes);
        // A spot of each row that no label covers, in the list's viewport.
        auto spot = [rows](int row) {
            QWidget *w = rows->itemWidget(rows->item(row));
            return w->mapTo(rows->viewport(), QPoint(w->width() - 6, w->height() / 2));
        };
        // Renders the viewport and reads the pixel colour at a point.
        auto shade = [rows](const QPoint &at) { return rows->viewport()->grab().toImage().pixelColor(at); };
        // Through the window system, as the pointer moves: the event goes to the widget under it.
        auto moveTo = [](QWidget *w, const QPoint &at) {
            QWindow *window = w->window()->windowHandle();
            QTest::mouseMove(window, window->mapFromGlobal(w->mapToGlobal(at)));
        };
        const QColor grey(229, 229, 229);
        QCOMPARE(shade(spot(2)), QColor(Qt::white));
        // A move to a point near the page's corner first, so the move to the row is a real change
        // of position.
        moveTo(&notes, QPoint(notes.width() - 10, notes.height() - 10));
        moveTo(rows->viewport(), spot(2));
        QTRY_COMPARE(shade(spot(2)), grey);
        QCOMPARE(shade(spot(3)), QColor(Qt::white));
        moveTo(rows->viewport(), spot(3));
        QTRY_COMPARE(shade(spot(3)), grey);
        moveTo(&notes, QPoint(notes.width() - 10, notes.height() - 10));
        QTest::qWait(50);
        QCOMPARE(shade(spot(2)), grey);
        QCOMPARE(shade(spot(3)), grey);
        // Row 1 was never under the pointer and stays white.
        QCOMPARE(shade(spot(1)), QColor(Qt::white));
    }

    // In the message centre, as the learner opens it: the pointer resting on a row, on its
    // texts or beside them, greys the row.
    void rowsTurnGreyInTheMessageCentre_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("on the title") << "labeltitle";
        QTest::newRow("on the text") << "labelbody";
        QTest::newRow("beside the texts") << "";
    }
    void rowsTurnGreyInTheMessageCentre()
    {
        QFETCH(QString, where);
        zamtoCommunicationwidget centre;
        centre.resize(960, 540);
        centre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&centre));
        // Opens the message section as its button's click slot would.
        QMetaObject::invokeMethod(&centre, "on_pushButtonmessage_clicked");
        auto *notes = centre.findChild<zamtoUserNotifications *>();
        QVERIFY(notes);
        QTRY_COMPARE(list(notes)->count(), 20);
        QListWidget *rows = list(notes);
        QTest::qWait(50);
        QWidget *row = rows->itemWidget(rows->item(2));
        // The pointer rests on the named label, or on the row itself near its right edge when
        // where is empty.
        QWidget *target = where.isEmpty() ? row : row->findChild<QLabel *>(where);
        const QPoint at = where.isEmpty() ? QPoint(row->width() - 6, row->height() / 2) : target->rect().center();
        QWindow *window = centre.windowHandle();
        QTest::mouseMove(window, window->mapFromGlobal(centre.mapToGlobal(QPoint(centre.width() - 5, centre.height() - 5))));
        QTest::mouseMove(window, window->mapFromGlobal(target->mapToGlobal(at)));
        // The colour is read at the row's bare spot wherever the pointer rests.
        const QPoint spot = row->mapTo(rows->viewport(), QPoint(row->width() - 6, row->height() / 2));
        QTRY_COMPARE(rows->viewport()->grab().toImage().pixelColor(spot), QColor(229, 229, 229));
    }

    void backHidesThenSignals()
    {
        zamtoUserNotifications notes;
        notes.show();
        bool hiddenFirst = false;
        QSignalSpy back(&notes, &zamtoUserNotifications::signal_onClickBack);
        // The lambda runs during the emit and notes whether the page was already hidden.
        connect(&notes, &zamtoUserNotifications::signal_onClickBack, this, [&] { hiddenFirst = notes.isHidden(); });
        QTest::mouseClick(notes.findChild<QPushButton *>("pushButtonBack"), Qt::LeftButton);
        QCOMPARE(back.size(), 1);
        QVERIFY(hiddenFirst);
        // Going back sends no request to the server.
        QCOMPARE(m_server.requestCount(), 0);
    }

    void backButtonMovesByWholeSteps_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("position");
        // The window sizes are 1, 1.5 and 2 times 960 by 600; at 1.5 the button stays at (10, 10)
        // instead of moving by the fractional factor.
        QTest::newRow("factor 1") << QSize(960, 600) << QPoint(10, 10);
        QTest::newRow("factor 1.5") << QSize(1440, 900) << QPoint(10, 10);
        QTest::newRow("factor 2") << QSize(1920, 1200) << QPoint(20, 20);
    }
    void backButtonMovesByWholeSteps()
    {
        QFETCH(QSize, window);
        QFETCH(QPoint, position);
        LayoutCheck::setMainWindowSize(window);
        zamtoUserNotifications notes;
        // The page is given the window's width and four fifths of its height.
        notes.resize(window.width(), window.height() * 4 / 5);
        notes.show();
        LayoutCheck::settle(&notes);
        QCOMPARE(notes.findChild<QPushButton *>("pushButtonBack")->pos(), position);
        // Restored so later slots see the 960 by 600 main window again.
        LayoutCheck::setMainWindowSize(QSize(960, 600));
    }
};

QTEST_MAIN(tst_zamtoUserNotifications)
#include "tst_zamtousernotifications.moc"
