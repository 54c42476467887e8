// The message centre: what it offers, and a fresh sub-page for every visit.

#include "usercentretestkit.h"

#include "tempdataroot.h"
#include "testhttpserver.h"
#include "zamtocommunicationwidget.h"
#include "zamtousernotifications.h"
#include "zamtouserworkwidget.h"
#include "zamtowebhttpapi.h"

#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QWebEngineView>

using namespace usercentretest;

class tst_zamtoCommunicationwidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;

    // Paths of the recorded notification-list requests in the order the server got them; other
    // requests, such as page loads, are left out.
    QList<QByteArray> notificationPaths() const
    {
        QList<QByteArray> paths;
        for (const RecordedRequest &r : m_server.requests())
            if (r.path.contains("kivrangetnotificationList"))
                paths << r.path;
        return paths;
    }
    static QPushButton *button(QWidget *w, const char *name) { return w->findChild<QPushButton *>(name); }

private slots:
    void initTestCase()
    {
        initPages();
        // The server must listen before its base address is handed to the web API.
        QVERIFY(m_server.listen());
        ZamtoWebHttpApi::setBaseUrl(m_server.baseUrl());
        setAccount(QStringLiteral("student"));
        // One handler for the whole test case: each notification-list request gets 20 system
        // notifications with ids 0 to 19, whatever the offset; every other request gets the
        // homework demo page.
        m_server.setHandler([](const RecordedRequest &request) {
            if (!request.path.contains("kivrangetnotificationList"))
                return TestHttpResponse::file(demoPage(QStringLiteral("homework")), "text/html");
            QByteArray list = "[";
            for (int i = 0; i < 20; ++i)
                list += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + R"(,"body":"n","type":"system"})";
            return TestHttpResponse::json(R"({"errcode":0,"errdesc":"","data":{"notifications":)" + list + "]}}");
        });
    }
    // Each test counts only its own requests.
    void init() { m_server.clearRequests(); }

    void onlyTheMessagesAreOffered()
    {
        zamtoCommunicationwidget centre;
        centre.resize(960, 480);
        centre.show();
        QVERIFY(!centre.findChild<QWidget *>("workWidget")->isVisible());
        QVERIFY(centre.findChild<QWidget *>("messageWidget")->isVisible());
        QCOMPARE(centre.findChild<QLabel *>("labelmessage")->text(), QStringLiteral("系统消息"));
        QCOMPARE(centre.findChild<QLabel *>("labelwork")->text(), QStringLiteral("查看作业"));
        QVERIFY(!centre.findChild<QWidget *>("widgetLayout")->isVisible());
        // Showing the centre alone asks nothing of the server.
        QCOMPARE(m_server.requestCount(), 0);
    }

    // Each visit starts from the first page; the page of the last visit is gone.
    void everyVisitStartsAfresh()
    {
        zamtoCommunicationwidget centre;
        centre.resize(960, 480);
        centre.show();
        // Tracks the previous visit's page; it turns null once that page is deleted.
        QPointer<zamtoUserNotifications> earlier;
        for (int visit = 0; visit < 2; ++visit) {
            QTest::mouseClick(button(&centre, "pushButtonmessage"), Qt::LeftButton);
            QVERIFY(!centre.findChild<QWidget *>("widgetorgin")->isVisible());
            QVERIFY(centre.findChild<QWidget *>("widgetLayout")->isVisible());
            // On the first visit earlier is still null; on the second, waits for the previous page
            // to be deleted before counting pages.
            QTRY_VERIFY(!earlier);
            const QList<zamtoUserNotifications *> pages = centre.findChildren<zamtoUserNotifications *>();
            QCOMPARE(pages.size(), 1);
            zamtoUserNotifications *notes = pages.first();
            QVERIFY(notes->isVisible());
            auto *rows = notes->findChild<QListWidget *>("listWidget");
            QTRY_COMPARE(rows->count(), 20);
            // Scrolling to the bottom asks for the next 20, so the list grows to 40.
            rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
            QTRY_COMPARE(rows->count(), 40);
            QTest::mouseClick(button(notes, "pushButtonBack"), Qt::LeftButton);
            QVERIFY(centre.findChild<QWidget *>("widgetorgin")->isVisible());
            QVERIFY(!centre.findChild<QWidget *>("widgetLayout")->isVisible());
            earlier = notes;
        }
        // The last visit's page is deleted too after going back.
        QTRY_VERIFY(!earlier);
        const QByteArray first = "/components/notifications/kivrangetnotificationList/20/0/";
        const QByteArray second = "/components/notifications/kivrangetnotificationList/20/20/";
        // Offsets 0 then 20 on each visit: the second visit starts again from offset 0, not 40.
        QCOMPARE(notificationPaths(), QList<QByteArray>({first, second, first, second}));
    }

    // Opening again while a page shows (no back in between) still leaves one page.
    void openingTwiceKeepsOnePage()
    {
        zamtoCommunicationwidget centre;
        centre.show();
        // The private slot is called by name twice with no back in between.
        QMetaObject::invokeMethod(&centre, "on_pushButtonmessage_clicked");
        QMetaObject::invokeMethod(&centre, "on_pushButtonmessage_clicked");
        // Runs pending deleteLater calls so a replaced page is gone before counting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(centre.findChildren<zamtoUserNotifications *>().size(), 1);
    }

    void homeworkPageAddress_data()
    {
        QTest::addColumn<QString>("workUrl");
        QTest::addColumn<QString>("loaded");
        // The access token is appended as a query to the account's homework address.
        QTest::newRow("with its address") << "/pupil/work" << "/pupil/work?access_token=tok123";
        // Only the token: no address the view can open, so it shows a blank page.
        QTest::newRow("account without one") << "" << "about:blank";
    }
    void homeworkPageAddress()
    {
        QFETCH(QString, workUrl);
        QFETCH(QString, loaded);
        // Resets the account each row before its homework address is changed.
        setAccount(QStringLiteral("student"));
        loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
        // An empty workUrl clears the address; otherwise it points at the test server.
        user.my_work_list_url = workUrl.isEmpty() ? QString() : m_server.url(workUrl);
        userInfoMgr::instance()->setUserInfo(user);

        zamtoCommunicationwidget centre;
        centre.resize(960, 480);
        centre.show();
        QMetaObject::invokeMethod(&centre, "on_pushButtonwork_clicked");
        auto *work = centre.findChild<zamtoUserWorkwidget *>();
        QVERIFY(work && work->isVisible());
        auto *view = work->findChild<QWebEngineView *>();
        if (workUrl.isEmpty()) {
            QTRY_COMPARE(view->url().toString(), loaded);
        } else {
            QVERIFY(waitForPage(view, workUrl));
            QStringList pages;
            for (const RecordedRequest &r : m_server.requests())
                if (r.path == workUrl.toUtf8())
                    pages << QString::fromUtf8(r.target);
            QCOMPARE(pages, QStringList(loaded));
        }
        bool hiddenFirst = false;
        // Records whether the work page was already hidden when its back signal fired.
        connect(work, &zamtoUserWorkwidget::signal_onClickBack, this, [&] { hiddenFirst = work->isHidden(); });
        QTest::mouseClick(button(work, "pushButtonBack"), Qt::LeftButton);
        QVERIFY(hiddenFirst);
        QVERIFY(centre.findChild<QWidget *>("widgetorgin")->isVisible());
        // The work page is deleted some time after going back, so the count is waited for.
        QTRY_COMPARE(centre.findChildren<zamtoUserWorkwidget *>().size(), 0);
    }
};

QTEST_MAIN(tst_zamtoCommunicationwidget)
#include "tst_zamtocommunicationwidget.moc"
