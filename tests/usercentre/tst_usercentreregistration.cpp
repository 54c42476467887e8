// The home page built after the user centre registered its pages holds the real pages, and their
// signals reach the home page; a list of a page the pupil has left changes nothing they see.
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "digitalportfoliowidget.h"
#include "entitynetworkreplyholder.h"
#include "replywatch.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "usercentrefixture.h"
#include "usercentrepages.h"
#include "usercentreregistration.h"
#include "usercentretestkit.h"
#include "usersettingwidget.h"
#include "zamtocommunicationwidget.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtostudydatamainwidget.h"
#include "zamtotasklistwidget.h"
#include "zamtousernotifications.h"
#include "zamtouserteacherclasswidget.h"
#include "zamtowebhttpapi.h"

class tst_UserCentreRegistration : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void homePageHoldsTheRealPages()
    {
        ZamtoMainWindow::instance()->resize(960, 600);
        registerUserCentrePages();
        ZamtoMainWidget home;
        // Reset right after the home page is built; the checks below pass only if the home page
        // took its pages from the factories while it was constructed.
        UserCentrePages::reset();

        QVERIFY(home.findChild<zamtoCommunicationwidget *>());
        QVERIFY(home.findChild<zamtoStudyDataMainWidget *>());
        QVERIFY(home.findChild<zamtoUserTeacherClassWidget *>());
        QVERIFY(home.findChild<ZamtoTaskListWidget *>());
        auto *settings = home.findChild<userSettingWidget *>();
        QVERIFY(settings);

        // The settings page's logout must reach the home page exactly once.
        QSignalSpy logout(&home, &ZamtoMainWidget::signal_logout);
        emit settings->signal_logout();
        QCOMPARE(logout.size(), 1);
    }

    void portfolioLessonOpensTheRealPortfolio()
    {
        registerUserCentrePages();
        // The factories are copied before the reset, so the copy still builds a portfolio page
        // afterwards.
        const UserCentrePageFactories pages = UserCentrePages::factories();
        UserCentrePages::reset();
        int returned = 0;
        ZoPortfolioPageHandle *handle =
            pages.portfolioPage(ZamtoMainWindow::instance(), [&] { ++returned; });
        QPointer<DigitalPortfolioWidget> page = qobject_cast<DigitalPortfolioWidget *>(handle->widget());
        QVERIFY(page);
        // The page's return signal must reach the callback given to the factory exactly once.
        emit page->signal_digitalPortfolioReturn();
        QCOMPARE(returned, 1);
        delete page;
    }

    // The server holds a list of a user-centre page until the pupil has left that page for
    // another tab, or gone back from it. When the list comes, the window still shows where the
    // pupil went: the home page with the tab and the sub-page they chose.
    void listsOfAPageLeftChangeNothingShown_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("entry");   // the top bar's entry whose page asks for the list
        QTest::addColumn<QString>("leaveBy"); // what the pupil clicks before the list comes
        QTest::addColumn<int>("tab");         // where they are afterwards
        QTest::addColumn<QString>("shown");   // the widget shown there
        QTest::newRow("homework tasks, then the courses") << "student" << "widgetTaskBack" << "pushButtonStudy" << 0 << "widgetBottom";
        QTest::newRow("teacher's classes, then the messages") << "teacher" << "pushButtonData" << "pushButtonMessage" << 2 << "widgetorgin";
        QTest::newRow("notifications, back from them") << "student" << "pushButtonMessage" << "pushButtonBack" << 2 << "widgetorgin";
    }
    void listsOfAPageLeftChangeNothingShown()
    {
        QFETCH(QString, account);
        QFETCH(QString, entry);
        QFETCH(QString, leaveBy);
        QFETCH(int, tab);
        QFETCH(QString, shown);
        // Each data row gets its own server, and the API's base URL is pointed at it.
        TestHttpServer server;
        QVERIFY(server.listen());
        ZamtoWebHttpApi::setBaseUrl(server.baseUrl());
        usercentretest::initPages();
        usercentretest::setAccount(account);
        loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
        user.is_task = 1;
        userInfoMgr::instance()->setUserInfo(user);
        // Requests without a held route get an empty list at once.
        server.setDefaultResponse(TestHttpResponse::json(ucfixture::envelope(QJsonArray()).toUtf8()));
        // Wraps the route's reply as held, so the server keeps it back until releaseHeld.
        const auto hold = [&server](const char *path, const QJsonValue &data) {
            server.setRoute(path, TestHttpResponse::held(TestHttpResponse::json(ucfixture::envelope(data).toUtf8())));
        };
        hold("/components/tasks/kivrangetTaskList/20/0", ucfixture::tasks(1, 1));
        hold("/components/groups/kivrangetTeacherClass/",
             QJsonArray{QJsonObject{{"id", 3}, {"name", "三班"}, {"student_count", 30}}});
        hold("/components/notifications/kivrangetnotificationList/20/0/",
             QJsonObject{{"notifications", QJsonArray{QJsonObject{{"id", 1}, {"title", "通知"}, {"body", "明天放假"}}}}});

        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        registerUserCentrePages();
        QScopedPointer<ZamtoMainWidget> home(new ZamtoMainWidget);
        UserCentrePages::reset();
        window->addWidget(PAGE_MAIN, home.data());
        window->showWidgetPage(PAGE_MAIN);
        window->resize(960, 600);
        window->show();
        // Fails the row, naming the button, when it is missing or hidden; otherwise clicks it.
        const auto click = [&home](QObject *where, const QString &name) {
            auto *button = where->findChild<QPushButton *>(name);
            QVERIFY2(button && button->isVisible(), qPrintable(name));
            QTest::mouseClick(button, Qt::LeftButton);
        };
        click(home.data(), entry);
        // Notifications are reached through the communication page's own message button after the
        // top bar's entry.
        if (entry == "pushButtonMessage")
            click(home->findChild<zamtoCommunicationwidget *>(), "pushButtonmessage");
        // Exactly one of the three held routes must have been requested by the entry.
        QTRY_COMPARE(server.heldCount(), 1);
        // The page that asked is the one holding the call.
        QList<EntityNetworkReplyHolder *> calls;
        // Only reply holders that are direct children of the three list pages are gathered; the
        // page that asked must hold exactly one.
        for (auto *page : QList<QWidget *>{home->findChild<ZamtoTaskListWidget *>(),
                                           home->findChild<zamtoUserTeacherClassWidget *>(),
                                           home->findChild<zamtoUserNotifications *>()})
            if (page)
                calls += page->findChildren<EntityNetworkReplyHolder *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(calls.size(), 1);
        // Watches the call before the pupil leaves, so the late reply can be awaited.
        const coursetest::ReplyWatch list(calls);
        // The back button lives inside the notifications page; the other ways out are buttons on
        // the home page itself.
        click(leaveBy == "pushButtonBack" ? static_cast<QObject *>(home->findChild<zamtoUserNotifications *>())
                                          : home.data(),
              leaveBy);
        // The list arrives only after the pupil has left the page, and the test waits until it is
        // read.
        server.releaseHeld();
        QVERIFY(list.waitUntilRead());

        // The home page with the chosen tab and sub-page is still shown, and none of the three
        // list pages is visible.
        QCOMPARE(window->currentPage(), home.data());
        QVERIFY(home->isVisible());
        QCOMPARE(home->findChild<QTabWidget *>("tabWidget")->currentIndex(), tab);
        QCOMPARE(home->currentTab(), tab);
        QVERIFY(home->findChild<QWidget *>(shown)->isVisible());
        for (QWidget *page : QList<QWidget *>{home->findChild<ZamtoTaskListWidget *>(),
                                              home->findChild<zamtoUserTeacherClassWidget *>(),
                                              home->findChild<zamtoUserNotifications *>()})
            QVERIFY(!page || !page->isVisible());
        // Removed from the window before the scoped pointer deletes the home page at the end of
        // the row.
        window->removeWidget(home.data());
    }
};

QTEST_MAIN(tst_UserCentreRegistration)
#include "tst_usercentreregistration.moc"
