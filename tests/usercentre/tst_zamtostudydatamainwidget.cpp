// The study-data page: which address each view loads for a pupil and a teacher, the tab looks,
// and the participation page's messages through "webBridge".

#include "usercentretestkit.h"

#include "testhttpserver.h"
#include "zamtostudydatamainwidget.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

using namespace usercentretest;

class tst_zamtoStudyDataMainWidget : public QObject
{
    Q_OBJECT
    TestHttpServer m_server;

    // The path and query the server saw for the last request of a page (not of its script).
    QString lastPageRequest() const
    {
        // Walks back from the newest request, skipping the channel script and the favicon that a
        // page load also fetches; empty if no page was requested.
        const QList<RecordedRequest> requests = m_server.requests();
        for (int i = requests.size() - 1; i >= 0; --i) {
            if (requests.at(i).path != "/qwebchannel.js" && requests.at(i).path != "/favicon.ico")
                return QString::fromUtf8(requests.at(i).target);
        }
        return QString();
    }

    // A class with id 905 whose three addresses lie on the test server; the teacher rows expect
    // these paths.
    kivrangetClassDataInfo schoolClass() const
    {
        kivrangetClassDataInfo info;
        info.id = 905;
        info.name = QStringLiteral("class-905");
        info.class_participation_degree_url = m_server.url(QStringLiteral("/class/participation"));
        info.my_ranking_list_url = m_server.url(QStringLiteral("/class/members"));
        info.my_unchain_list_url = m_server.url(QStringLiteral("/class/unlocks"));
        return info;
    }

    static QPushButton *button(QWidget *page, const char *name) { return page->findChild<QPushButton *>(name); }
    // Views are found by object name; a view not made yet gives null.
    static QWebEngineView *view(QWidget *page, const char *name) { return page->findChild<QWebEngineView *>(name); }

private slots:
    void initTestCase()
    {
        initPages();
        QVERIFY(m_server.listen());
        // The served pages need the web channel script; without it no bridge test could pass.
        QVERIFY(!webChannelScript().isEmpty());
        // Every served page loads the channel script from this route.
        m_server.setRoute("/qwebchannel.js", TestHttpResponse::file(webChannelScript(), "application/javascript"));
        // Any path without its own route gets the plain demo page, so every address a view loads
        // answers.
        m_server.setDefaultResponse(TestHttpResponse::file(demoPage(QStringLiteral("page")), "text/html; charset=utf-8"));
    }
    // Each test reads only its own requests through lastPageRequest.
    void init() { m_server.clearRequests(); }

    void addresses_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("viewName");
        QTest::addColumn<QString>("expected");

        // For a pupil the participation address is loaded as the account gives it, without a
        // token.
        QTest::newRow("pupil participation, no token added") << "student" << "tok123" << "pushButton_data"
                                                             << "webViewData" << "/pupil/participation";
        QTest::newRow("pupil scores") << "student" << "tok123" << "pushButton_score" << "webViewScore"
                                      << "/pupil/scores?access_token=tok123";
        QTest::newRow("pupil ranking with own class") << "student" << "tok123" << "pushButton_unchain"
                                                      << "webViewUnchain" << "/pupil/ranking/31?access_token=tok123";
        QTest::newRow("teacher participation") << "teacher" << "tok123" << "pushButton_data" << "webViewData"
                                               << "/class/participation?access_token=tok123";
        QTest::newRow("teacher members") << "teacher" << "tok123" << "pushButton_score" << "webViewScore"
                                         << "/class/members?access_token=tok123";
        // The class's unlock page, but the account's own class id, not the chosen class's.
        QTest::newRow("teacher unlocks") << "teacher" << "tok123" << "pushButton_unchain" << "webViewUnchain"
                                         << "/class/unlocks/31?access_token=tok123";
        // Only the exact lowercase type counts as a pupil.
        QTest::newRow("any other user type is a teacher") << "Student" << "tok123" << "pushButton_data"
                                                          << "webViewData" << "/class/participation?access_token=tok123";
        // An empty token still adds the query key, with no value.
        QTest::newRow("teacher without token") << "teacher" << "" << "pushButton_data" << "webViewData"
                                               << "/class/participation?access_token=";
        QTest::newRow("pupil scores without token") << "student" << "" << "pushButton_score" << "webViewScore"
                                                    << "/pupil/scores?access_token=";
    }
    void addresses()
    {
        QFETCH(QString, userType);
        QFETCH(QString, token);
        QFETCH(QString, buttonName);
        QFETCH(QString, viewName);
        QFETCH(QString, expected);
        // Each row sets its own type and token; rebaseAccount is given the server's base so the
        // account's paths are served by m_server.
        setAccount(userType, token);
        rebaseAccount(m_server.baseUrl());

        zamtoStudyDataMainWidget page;
        page.resize(960, 600);
        page.show();
        // Teacher pages take their addresses from this class.
        page.setClassDataInfo(schoolClass());

        // The score button is hidden for a pupil; its slot still runs for the address rule.
        QMetaObject::invokeMethod(button(&page, qPrintable(buttonName)), "click");
        // click is invoked as a slot rather than with the mouse, so the hidden score button still
        // runs its handler.
        QWebEngineView *target = view(&page, qPrintable(viewName));
        // Waits for the path alone, e.g. /pupil/scores from /pupil/scores?access_token=tok123; the
        // query is checked next.
        QVERIFY(waitForPage(target, expected.section(QLatin1Char('?'), 0, 0)));
        // What the server received, query included.
        QCOMPARE(lastPageRequest(), expected);
        // The view's address is the server's base, which ends in a slash, plus the expected target
        // without its leading slash.
        QCOMPARE(target->url().toString(), m_server.baseUrl() + expected.mid(1));
    }

    void buttonsFollowTheUserType_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("backShown");
        QTest::addColumn<QString>("scoreText");
        QTest::addColumn<bool>("scoreShown");
        QTest::addColumn<QString>("unchainText");
        // A pupil has no back button and no score button; the second and third buttons change
        // caption by type.
        QTest::newRow("pupil") << "student" << false << "成绩" << false << "排行";
        QTest::newRow("teacher") << "teacher" << true << "成员" << true << "解锁";
    }
    void buttonsFollowTheUserType()
    {
        QFETCH(QString, userType);
        QFETCH(bool, backShown);
        QFETCH(QString, scoreText);
        QFETCH(bool, scoreShown);
        QFETCH(QString, unchainText);
        setAccount(userType);
        zamtoStudyDataMainWidget page;
        page.show();
        // An empty address still applies the buttons for the account's type.
        page.loadStudyData(QString());
        QCOMPARE(button(&page, "pushButton_Back")->isVisible(), backShown);
        QCOMPARE(button(&page, "pushButton_Back")->text(), QStringLiteral("< 返回"));
        QCOMPARE(button(&page, "pushButton_data")->text(), QStringLiteral("参与度"));
        QCOMPARE(button(&page, "pushButton_score")->text(), scoreText);
        QCOMPARE(button(&page, "pushButton_score")->isVisible(), scoreShown);
        QCOMPARE(button(&page, "pushButton_unchain")->text(), unchainText);
    }

    void loadStudyDataReturnsToTheFirstTab()
    {
        setAccount(QStringLiteral("teacher"));
        zamtoStudyDataMainWidget page;
        page.show();
        page.setClassDataInfo(schoolClass());
        auto *tabs = page.findChild<QTabWidget *>("tabWidget");
        // The tab bar is hidden; the three buttons stand in for the tabs.
        QVERIFY(tabs->tabBar()->isHidden());
        QTest::mouseClick(button(&page, "pushButton_unchain"), Qt::LeftButton);
        // The third button selects tab 2; its style takes the selected colour and the data button
        // the grey.
        QCOMPARE(tabs->currentIndex(), 2);
        QVERIFY(button(&page, "pushButton_unchain")->styleSheet().contains("#00b5ff"));
        QVERIFY(button(&page, "pushButton_data")->styleSheet().contains("#999999"));
        // Loading study data switches back to tab 0 and gives the data button its background
        // image.
        page.loadStudyData(schoolClass().class_participation_degree_url);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(button(&page, "pushButton_data")->styleSheet().contains("data_select_bg.png"));
        QVERIFY(button(&page, "pushButton_unchain")->styleSheet().contains("#999999"));
        // 7 matches none of the three buttons, so none keeps the selected colour.
        page.setTabStyle(7);
        for (const char *name : {"pushButton_data", "pushButton_score", "pushButton_unchain"})
            QVERIFY(!button(&page, name)->styleSheet().contains("#00b5ff"));
    }

    void emptyPupilAddressKeepsTheView()
    {
        setAccount(QStringLiteral("student"));
        zamtoStudyDataMainWidget page;
        page.show();
        page.loadStudyData(m_server.url(QStringLiteral("/pupil/participation")));
        QWebEngineView *data = view(&page, "webViewData");
        QVERIFY(waitForPage(data, QStringLiteral("participation")));
        page.loadStudyData(QString());
        // An empty pupil address changes nothing, so a fixed wait stands in for waiting on an
        // event.
        QTest::qWait(100);
        QVERIFY(data->url().toString().endsWith("/pupil/participation"));
        // A blanked view stays blank until the next load.
        page.loadUrl();
        QVERIFY(waitForPage(data, QStringLiteral("about:blank")));
        // Empty addresses for the other two views.
        page.loadScoreUrl(QString());
        page.loadUnchainUrl(QString());
        // Never shown nor loaded, the score view may not even exist yet.
        QWebEngineView *scores = view(&page, "webViewScore");
        QVERIFY(!scores || scores->url().isEmpty());
    }

    void viewsRunOffTheRecord()
    {
        zamtoStudyDataMainWidget page;
        page.show();
        // Loading these makes the score and unchain views exist, so all three can be checked.
        page.loadScoreUrl(m_server.url(QStringLiteral("/scores")));
        page.loadUnchainUrl(m_server.url(QStringLiteral("/ranking")));
        for (const char *name : {"webViewData", "webViewScore", "webViewUnchain"}) {
            QVERIFY2(view(&page, name), name);
            // An off-the-record profile keeps cookies and storage in memory only, so nothing of
            // the account is written to disk.
            QVERIFY(view(&page, name)->page()->profile()->isOffTheRecord());
        }
    }

    void participationPageTalksThroughTheBridge()
    {
        setAccount(QStringLiteral("student"));
        rebaseAccount(m_server.baseUrl());
        // The page's script sends one JSON message through the bridge once it loads.
        m_server.setRoute("/pupil/participation",
                          TestHttpResponse::file(demoPage(QStringLiteral("participation"),
                                                          QStringLiteral("bridge.slot_recvMessageFromHtml("
                                                                         "JSON.stringify({date: '2024-05-06'}));")),
                                                 "text/html; charset=utf-8"));
        zamtoStudyDataMainWidget page;
        page.show();
        QSignalSpy messages(&page, &zamtoStudyDataMainWidget::signal_recvMessageFromHtml);
        page.loadStudyData(m_server.url(QStringLiteral("/pupil/participation")));
        // Web engine start-up can be slow, hence the long timeout.
        QVERIFY(messages.wait(30000));
        QCOMPARE(messages.size(), 1);
        // What the home page reads out of it.
        const QJsonObject message = QJsonDocument::fromJson(messages.first().first().toString().toUtf8()).object();
        QCOMPARE(message.value("date").toString(), QStringLiteral("2024-05-06"));
        // Routes live on the shared server, so this one is reset for later tests.
        m_server.setRoute("/pupil/participation", TestHttpResponse::file(demoPage("p"), "text/html"));
    }

    // The bridge makes the program send requests with the account's token: only the pages of the
    // addresses the account names get it, however a page of another origin came into the view.
    void bridgeOnlyForTheAccountsOwnOrigin_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("heard");
        QTest::newRow("the account's own page") << "own" << true;
        QTest::newRow("another origin loaded") << "loaded" << false;
        QTest::newRow("own page goes to another origin") << "navigated" << false;
        QTest::newRow("own address redirects to another origin") << "redirected" << false;
        QTest::newRow("back from another origin") << "back" << true;
    }
    void bridgeOnlyForTheAccountsOwnOrigin()
    {
        QFETCH(QString, road);
        QFETCH(bool, heard);
        // A second server on another port, so its pages are of another origin than m_server's.
        TestHttpServer foreign;
        QVERIFY(foreign.listen());
        // Script a page runs to send one message through the bridge.
        const QString send = QStringLiteral("bridge.slot_recvMessageFromHtml(JSON.stringify({date: '2024-05-06'}));");
        foreign.setRoute("/qwebchannel.js", TestHttpResponse::file(webChannelScript(), "application/javascript"));
        foreign.setRoute("/evil", TestHttpResponse::file(demoPage(QStringLiteral("evil"), send), "text/html"));
        m_server.setRoute("/pupil/quiet", TestHttpResponse::file(demoPage(QStringLiteral("quiet")), "text/html"));
        m_server.setRoute("/pupil/talks", TestHttpResponse::file(demoPage(QStringLiteral("talks"), send), "text/html"));
        // This page sends the view to the foreign page by script.
        m_server.setRoute("/pupil/leaves",
                          TestHttpResponse::file(demoPage(QStringLiteral("leaves"),
                                                          QStringLiteral("location.href = '%1';").arg(foreign.url("evil"))),
                                                 "text/html"));
        // This address answers with a redirect to the foreign page.
        TestHttpResponse redirect = TestHttpResponse::withStatus(302);
        redirect.headers << qMakePair(QByteArray("Location"), foreign.url("evil").toUtf8());
        m_server.setRoute("/pupil/moved", redirect);
        setAccount(QStringLiteral("student"));
        rebaseAccount(m_server.baseUrl());

        zamtoStudyDataMainWidget page;
        page.show();
        QWebEngineView *data = view(&page, "webViewData");
        QSignalSpy messages(&page, &zamtoStudyDataMainWidget::signal_recvMessageFromHtml);
        if (road == "own") {
            page.loadStudyData(m_server.url("pupil/talks"));
        } else if (road == "loaded") {
            page.loadStudyData(foreign.url("evil"));
        } else if (road == "navigated") {
            page.loadStudyData(m_server.url("pupil/leaves"));
        } else if (road == "redirected") {
            page.loadStudyData(m_server.url("pupil/moved"));
        } else {
            // The foreign page loads first and must get no channel; the account's own page then
            // loads in the same view and must be heard.
            page.loadStudyData(foreign.url("evil"));
            QVERIFY(waitForPage(data, QStringLiteral("/evil")));
            // The title checked for a page left without the bridge.
            QTRY_COMPARE_WITH_TIMEOUT(data->title(), QStringLiteral("no channel"), 30000);
            page.loadStudyData(m_server.url("pupil/talks"));
        }
        if (heard) {
            // The message from the account's page arrives exactly once.
            QVERIFY(messages.wait(30000));
            QCOMPARE(messages.size(), 1);
            return;
        }
        // In every unheard road the view ends on the foreign page, which must load, get no
        // channel, and after a further 300 ms still have sent nothing.
        QVERIFY(waitForPage(data, QStringLiteral("/evil")));
        QTRY_COMPARE_WITH_TIMEOUT(data->title(), QStringLiteral("no channel"), 30000);
        QTest::qWait(300);
        QCOMPARE(messages.size(), 0);
    }

    void onlyTheParticipationPageHasTheBridge()
    {
        setAccount(QStringLiteral("student"));
        m_server.setRoute("/pupil/scores",
                          TestHttpResponse::file(demoPage(QStringLiteral("scores"),
                                                          QStringLiteral("bridge.slot_recvMessageFromHtml('x');")),
                                                 "text/html; charset=utf-8"));
        rebaseAccount(m_server.baseUrl());
        zamtoStudyDataMainWidget page;
        page.show();
        QSignalSpy messages(&page, &zamtoStudyDataMainWidget::signal_recvMessageFromHtml);
        // The score page's script tries the bridge too.
        QMetaObject::invokeMethod(button(&page, "pushButton_score"), "click");
        QWebEngineView *scores = view(&page, "webViewScore");
        QVERIFY(waitForPage(scores, QStringLiteral("/pupil/scores")));
        // The scores page gets no channel and sends nothing.
        QTRY_COMPARE_WITH_TIMEOUT(scores->title(), QStringLiteral("no channel"), 30000);
        QCOMPARE(messages.size(), 0);
        // Route reset so later tests get a page without the send.
        m_server.setRoute("/pupil/scores", TestHttpResponse::file(demoPage("s"), "text/html"));
    }

    // At log-out nothing of the account stays in any view, and the first tab shows.
    void clearPagesBlanksEveryView()
    {
        setAccount(QStringLiteral("teacher"));
        rebaseAccount(m_server.baseUrl());
        zamtoStudyDataMainWidget page;
        page.show();
        page.setClassDataInfo(schoolClass());
        page.loadStudyData(schoolClass().class_participation_degree_url);
        // Both the data and the score views show account pages before clearing.
        QMetaObject::invokeMethod(button(&page, "pushButton_score"), "click");
        QVERIFY(waitForPage(view(&page, "webViewScore"), QStringLiteral("/class/members")));
        page.clearPages();
        // The first tab is current again.
        QCOMPARE(page.findChild<QTabWidget *>("tabWidget")->currentIndex(), 0);
        for (const char *name : {"webViewData", "webViewScore"})
            QVERIFY2(waitForBlank(view(&page, name)), name);
        // A view that never showed a page is not made for blanking it.
        QVERIFY(!view(&page, "webViewUnchain"));
        // The class is forgotten too: the data button of a teacher has no class page to load.
        m_server.clearRequests();
        QMetaObject::invokeMethod(button(&page, "pushButton_data"), "click");
        QTest::qWait(300);
        // No page request at all follows the click.
        QCOMPARE(lastPageRequest(), QString());
    }

    void backOnlySignals()
    {
        setAccount(QStringLiteral("teacher"));
        zamtoStudyDataMainWidget page;
        page.show();
        // A teacher page with a loaded view, so the back button shows.
        page.loadStudyData(m_server.url(QStringLiteral("/class/participation")));
        QSignalSpy back(&page, &zamtoStudyDataMainWidget::signal_onClickBack);
        QTest::mouseClick(button(&page, "pushButton_Back"), Qt::LeftButton);
        // One signal and nothing more: the page does not hide itself.
        QCOMPARE(back.size(), 1);
        QVERIFY(page.isVisible());
    }
};

QTEST_MAIN(tst_zamtoStudyDataMainWidget)
#include "tst_zamtostudydatamainwidget.moc"
