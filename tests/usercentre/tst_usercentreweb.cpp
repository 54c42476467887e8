// The user centre's web views: none is made (and the web engine not started) before a page that
// shows one is opened, and a program run as root shows its pages although the web engine's
// sandbox refuses root.

#include "usercentretestkit.h"

#include "testhttpserver.h"
#include "zamtocommunicationwidget.h"
#include "zamtostudydatamainwidget.h"
#include "zamtouserteacherclasswidget.h"

#include <QWebEngineView>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace usercentretest;

namespace {
int webViewsMade()
{
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        count += qobject_cast<QWebEngineView *>(w) != nullptr;
    return count;
}
} // namespace

class tst_UsercentreWeb : public QObject
{
    Q_OBJECT
    TestHttpServer m_server;

private slots:
    void initTestCase()
    {
        // As a person starts the program: without the switch that CTest gives every test.
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        initPages();
        QVERIFY(m_server.listen());
        QVERIFY(!webChannelScript().isEmpty());
        m_server.setRoute("/qwebchannel.js", TestHttpResponse::file(webChannelScript(), "application/javascript"));
        m_server.setDefaultResponse(TestHttpResponse::file(demoPage(QStringLiteral("page")), "text/html; charset=utf-8"));
    }

    // The pages the home page builds at start hold web views; building them starts nothing.
    void noWebViewBeforeAPageShowsOne()
    {
        setAccount(QStringLiteral("student"));
        QWidget home;
        home.resize(960, 600);
        auto *studyData = new zamtoStudyDataMainWidget(&home);
        auto *classes = new zamtoUserTeacherClassWidget(&home);
        auto *messages = new zamtoCommunicationwidget(&home);
        studyData->hide();
        classes->hide();
        messages->hide();
        home.show();
        QCoreApplication::processEvents();
        QCOMPARE(webViewsMade(), 0);

        // The study figures are opened: their first page shows, and only its view is made.
        studyData->show();
        QTRY_COMPARE(webViewsMade(), 1);
        QVERIFY(studyData->findChild<QWebEngineView *>("webViewData"));
        QVERIFY(studyData->findChild<QWebEngineView *>("webViewData")->isVisible());
    }

    // Run as root without the switch, the first page shown still loads (the web engine would end
    // the program otherwise), and the switch a person sets stands.
    void pagesShowWhenRunAsRoot()
    {
#ifdef Q_OS_UNIX
        if (geteuid() != 0)
            QSKIP("only root meets the sandbox's refusal");
#else
        QSKIP("no root here");
#endif
        setAccount(QStringLiteral("student"));
        // The page's bridge is for the account's own addresses, absolute as the server gives them.
        rebaseAccount(m_server.baseUrl());
        zamtoStudyDataMainWidget page;
        page.resize(960, 600);
        page.show();
        page.loadStudyData(m_server.url(QStringLiteral("/pupil/participation")));
        auto *view = page.findChild<QWebEngineView *>("webViewData");
        QVERIFY(view);
        QVERIFY(waitForPage(view, QStringLiteral("/pupil/participation")));
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("ready"), 30000);
        QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
    }
};

QTEST_MAIN(tst_UsercentreWeb)
#include "tst_usercentreweb.moc"
