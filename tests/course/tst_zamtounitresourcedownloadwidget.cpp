/*
 * Exercises ZamtoUnitResourceDownLoadWidget against a local TestHttpServer. initTestCase points
 * ZamtoWebHttpApi at the server and makes a one-entry zip the reply to any path without its own
 * route, so every /pkg/ URL serves a valid package. Each test installs lesson-list replies with
 * setUnit and starts a run over some unit ids. It then checks the package paths the server
 * recorded and the message-box texts MessageBoxAnswerer captured. Lesson ids differ from test to
 * test, so no test finds a package that another one fetched.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "coursetestkit.h"
#include "heldstartreports.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "zamtomainwindow.h"
#include "zamtounitresourcedownloadwidget.h"
#include "zamtowebhttpapi.h"
#include "zipfixture.h"
#include "zoroutermanager.h"

namespace {
// The texts the dialog's message boxes are matched against verbatim: kDone when a run finishes,
// kRetry after a failed list or package fetch, and kClose when the close button is pressed during
// a run.
const char *const kDone = "该课程资源已下载完成。";
const char *const kRetry = "资源下载错误,是否重新下载?";
const char *const kClose = "正在下载课程资源，是否关闭?";
}

class tst_ZamtoUnitResourceDownLoadWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Serves the lesson lists and packages; its request log is what packageRequests reads.
    TestHttpServer m_server;
    // The zip bytes built in initTestCase, reused wherever a route needs a delayed or restored
    // package reply.
    QByteArray m_package;

    // Builds one lesson entry of a list reply. Its zip_url names /pkg/<id>.zip on this server,
    // which no route claims, so the default zip answers it. With withPackage false the entry has
    // no zip_url at all: lesson(301, "lesson", false) gives
    // {"id":301,"type":"lesson","update_time":"t1"}.
    QJsonObject lesson(int id, const QString &type = "lesson", bool withPackage = true)
    {
        QJsonObject o{{"id", id}, {"type", type}, {"update_time", "t1"}};
        if (withPackage)
            o.insert("zip_url", m_server.url(QString("/pkg/%1.zip").arg(id)));
        return o;
    }
    // Routes the unit's lesson-list path to a success reply carrying both lists. delayMs holds the
    // reply back; closedRunStaysStopped uses it to close while a list is still on its way, then
    // calls this again without a delay.
    void setUnit(int unitId, const QJsonArray &letsStart, const QJsonArray &moveOn, int delayMs = 0)
    {
        const QJsonObject reply{{"errcode", 0},
                                {"errdesc", ""},
                                {"data", QJsonObject{{"LETS_START_LIST", letsStart}, {"MOVE_ON_LIST", moveOn}}}};
        TestHttpResponse response = TestHttpResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
        response.delayMs = delayMs;
        m_server.setRoute(QString("/components/lessons/kivrangetVokLessonList/%1/").arg(unitId).toUtf8(), response);
    }
    // Lists the package fetches in the order the server received them. List requests are left out,
    // so tests compare only which zips were downloaded.
    QStringList packageRequests() const
    {
        QStringList paths;
        for (const RecordedRequest &r : m_server.requests())
            if (r.path.startsWith("/pkg/"))
                paths << QString::fromUtf8(r.path);
        return paths;
    }
    // Unit records with only the id set, the one field these tests give the dialog.
    static QVector<kivrangetUnitInfo> units(const QList<int> &ids)
    {
        QVector<kivrangetUnitInfo> result;
        for (int id : ids) {
            kivrangetUnitInfo u;
            u.id = id;
            result << u;
        }
        return result;
    }

private slots:
    // The server must be listening before its base URL is handed to the API. The zip holds a
    // single json1.txt containing "{}" and is read back as bytes for the default reply.
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        ZamtoWebHttpApi::setBaseUrl(m_server.baseUrl());
        const QString zip = m_root.filePath("lesson.zip");
        QVERIFY(ZipFixture().add(QByteArray("json1.txt"), QByteArray("{}")).write(zip));
        m_package = testsupport::readFile(zip);
        m_server.setDefaultResponse(TestHttpResponse::file(m_package));
    }
    // Clears only the request log; routes set by earlier tests are not reset here.
    void init() { m_server.clearRequests(); }

    void runFetchesBothListsInOrder()
    {
        // Unit 1 has two lets-start lessons and a digital_portfolio lesson in its move-on list.
        // The expected fetches below leave 103 out, so a lesson of that type is not downloaded
        // although it has a zip_url.
        setUnit(1, {lesson(101), lesson(102)}, {lesson(103, "digital_portfolio")});
        setUnit(2, {lesson(201)}, {lesson(202)});
        // The last package takes a while, so that its status line can be read.
        TestHttpResponse last = TestHttpResponse::file(m_package);
        // 300 ms keeps the last download going long enough for the wait below to read the status
        // line. Unit 2's two lessons, one from each list, make it lesson:2.
        last.delayMs = 300;
        m_server.setRoute("/pkg/202.zip", last);
        MessageBoxAnswerer answerer;
        ZamtoUnitResourceDownLoadWidget dialog(nullptr);
        dialog.startDownload(units({1, 2}));
        dialog.show();
        auto *status = dialog.findChild<QLabel *>("content");
        QVERIFY(coursetest::waitFor([&] { return status->text() == QString("正在下载 unit:2 lesson:2"); }));
        // The finishing message box marks the end of the run; the fetch list and its order are
        // checked only after it.
        QVERIFY(coursetest::waitFor([&] { return !answerer.boxes().isEmpty(); }));
        QCOMPARE(packageRequests(), (QStringList{"/pkg/101.zip", "/pkg/102.zip", "/pkg/201.zip", "/pkg/202.zip"}));
        QCOMPARE(answerer.texts(), QStringList{QString::fromUtf8(kDone)});
        QVERIFY(!dialog.isVisible());
        // The status line ends with the run: nothing is being downloaded any more.
        QCOMPARE(status->text(), QString());
        m_server.setDefaultResponse(TestHttpResponse::file(m_package));

        // A second run finds every package present and fetches nothing.
        m_server.clearRequests();
        answerer.clear();
        // Same units and same update_time, with every package already fetched: the run ends with
        // kDone and makes no /pkg/ request.
        dialog.startDownload(units({1, 2}));
        QVERIFY(coursetest::waitFor([&] { return !answerer.boxes().isEmpty(); }));
        QVERIFY(packageRequests().isEmpty());
        QCOMPARE(answerer.texts(), QStringList{QString::fromUtf8(kDone)});
    }

    // The dialog stands over the main window, wherever that is, and fits inside it; it is not
    // centred on the screen.
    void dialogStandsOverTheMainWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("960x600") << QSize(960, 600);
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("1920x1200") << QSize(1920, 1200);
    }
    void dialogStandsOverTheMainWindow()
    {
        QFETCH(QSize, window);
        setUnit(7, {}, {});
        ZamtoMainWindow *main = ZamtoMainWindow::instance();
        main->resize(window);
        // The window is moved off the screen origin, so a dialog centred on the screen rather than
        // on this window would fail the centre check.
        main->move(260, 140);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        MessageBoxAnswerer answerer;
        ZamtoUnitResourceDownLoadWidget dialog(nullptr);
        dialog.startDownload(units({7}));
        dialog.show();
        const QRect area = main->frameGeometry();
        QVERIFY2(area.contains(dialog.frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4").arg(dialog.x()).arg(dialog.y()).arg(dialog.width()).arg(dialog.height())));
        // The two centres may differ by at most two pixels in x plus y together, which leaves room
        // for halving odd sizes.
        QVERIFY((dialog.frameGeometry().center() - area.center()).manhattanLength() <= 2);
        // Its design size, scaled like the pages.
        QCOMPARE(dialog.width(), qMin(BaseWidget::getScaleValue(815), window.width()));
        // Waits for the finishing box so this run ends before the next row starts.
        QVERIFY(coursetest::waitFor([&] { return !answerer.boxes().isEmpty(); }));
        main->hide();
    }

    // A run over packages already present, whose start reports come after their success: the
    // status line still ends with the run, instead of naming a download that is long over.
    void lateStartReportsLeaveTheEndedRunAlone()
    {
        // The first run fetches both packages, so the second run below finds them present.
        setUnit(15, {lesson(1501), lesson(1502)}, {});
        MessageBoxAnswerer answerer;
        ZamtoUnitResourceDownLoadWidget dialog(nullptr);
        dialog.startDownload(units({15}));
        QVERIFY(coursetest::waitFor([&] { return !answerer.boxes().isEmpty(); }));
        answerer.clear();
        HeldStartReports held([] { return 60; });
        dialog.startDownload(units({15}));
        dialog.show();
        QVERIFY(coursetest::waitFor([&] { return !answerer.boxes().isEmpty(); }));
        // Every start report has come, after the run's end.
        QVERIFY(coursetest::waitFor([&] { return held.held() > 0 && held.delivered() == held.held(); }));
        // Lets any queued label update from the late reports run before the label is read.
        QCoreApplication::processEvents();
        QCOMPARE(dialog.findChild<QLabel *>("content")->text(), QString());
    }

    void lessonWithoutPackageIsSkipped()
    {
        // 301 has no zip_url. The run passes over it, fetches 302 alone and still finishes with
        // kDone.
        setUnit(3, {lesson(301, "lesson", false), lesson(302)}, {});
        MessageBoxAnswerer answerer;
        ZamtoUnitResourceDownLoadWidget dialog(nullptr);
        dialog.startDownload(units({3}));
        QVERIFY(coursetest::waitFor([&] { return !answerer.boxes().isEmpty(); }));
        QCOMPARE(packageRequests(), QStringList{"/pkg/302.zip"});
        QCOMPARE(answerer.texts(), QStringList{QString::fromUtf8(kDone)});
    }

    void failedListAsksToRetry()
    {
        // The list request fails with status 500, so no package is fetched and the retry box
        // appears.
        m_server.setRoute("/components/lessons/kivrangetVokLessonList/4/", TestHttpResponse::withStatus(500));
        MessageBoxAnswerer answerer;
        // Cancel declines the retry and the dialog then hides. QTRY_VERIFY allows the hide to come
        // after the box returns.
        answerer.enqueue(MessageBoxAnswerer::Cancel);
        ZamtoUnitResourceDownLoadWidget dialog(nullptr);
        dialog.show();
        dialog.startDownload(units({4}));
        QVERIFY(coursetest::waitFor([&] { return !answerer.boxes().isEmpty(); }));
        QCOMPARE(answerer.texts(), QStringList{QString::fromUtf8(kRetry)});
        QTRY_VERIFY(!dialog.isVisible());
    }

    void failedPackageRetriesFromTheFirstUnit()
    {
        setUnit(5, {lesson(501)}, {});
        setUnit(6, {lesson(601)}, {});
        // The queued 404 answers the first request for 601; the later request falls back to the
        // default zip.
        m_server.enqueue("/pkg/601.zip", TestHttpResponse::withStatus(404));
        MessageBoxAnswerer answerer;
        // Trace: 501 is fetched and 601 gets 404. kRetry is answered with Confirm, and the run
        // restarts at unit 5. It finds 501 present, fetches 601 again and ends with kDone.
        answerer.enqueue(MessageBoxAnswerer::Confirm); // retry
        ZamtoUnitResourceDownLoadWidget dialog(nullptr);
        dialog.startDownload(units({5, 6}));
        QVERIFY(coursetest::waitFor([&] { return answerer.boxes().size() == 2; }));
        QCOMPARE(answerer.texts(), (QStringList{QString::fromUtf8(kRetry), QString::fromUtf8(kDone)}));
        // 501 is present by then and not fetched again.
        QCOMPARE(packageRequests(), (QStringList{"/pkg/501.zip", "/pkg/601.zip", "/pkg/601.zip"}));
    }

    // Closing must end the run wherever it stands, also while a lesson list is on its way. So
    // must the end of the session: the dialog, modal over the program, would block the log-in
    // window.
    void closedRunStaysStopped_data()
    {
        QTest::addColumn<bool>("logout");
        QTest::addColumn<int>("unit");
        QTest::newRow("close button") << false << 7;
        QTest::newRow("forced log-out") << true << 8;
    }
    void closedRunStaysStopped()
    {
        QFETCH(bool, logout);
        QFETCH(int, unit);
        // Unit 7 gives lesson 701 and unit 8 gives 801, so the two rows share no package.
        const int lessonId = unit * 100 + 1;
        // The 300 ms delay keeps the list in flight when the close or log-out below happens.
        setUnit(unit, {lesson(lessonId)}, {}, 300);
        MessageBoxAnswerer answerer;
        // Confirm answers the kClose question that the close button raises; the log-out row raises
        // no box.
        answerer.enqueue(MessageBoxAnswerer::Confirm);
        ZamtoUnitResourceDownLoadWidget dialog(nullptr);
        dialog.show();
        dialog.startDownload(units({unit}));
        if (logout)
            emit ZoRouterManager::instance()->signal_logout();
        else
            QTest::mouseClick(dialog.findChild<QPushButton *>("pushButtonClose"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // 800 ms outlasts the 300 ms list delay. The list does arrive, and the stopped run must
        // not act on it.
        QTest::qWait(800);
        QVERIFY(packageRequests().isEmpty());
        QCOMPARE(answerer.texts(), logout ? QStringList() : QStringList{QString::fromUtf8(kClose)});
        QVERIFY(!dialog.isVisible());

        // A new run afterwards goes through.
        const int boxes = answerer.boxes().size();
        setUnit(unit, {lesson(lessonId)}, {});
        dialog.startDownload(units({unit}));
        // One more box, the finishing one, shows that the new run ended.
        QVERIFY(coursetest::waitFor([&] { return answerer.boxes().size() == boxes + 1; }));
        QCOMPARE(packageRequests(), QStringList{QString("/pkg/%1.zip").arg(lessonId)});
    }

    void progressBelowTenLeavesTheBar()
    {
        ZamtoUnitResourceDownLoadWidget dialog(nullptr);
        auto *bar = dialog.findChild<QProgressBar *>("progressBar");
        const auto report = [&](double percent) {
            // The slot is called by name through the meta-object, so it must keep this name and
            // its (double, qlonglong, qlonglong) signature.
            QVERIFY(QMetaObject::invokeMethod(&dialog, "slot_downloadProgress_download", Q_ARG(double, percent),
                                              Q_ARG(qlonglong, 0), Q_ARG(qlonglong, 0)));
        };
        report(7.5);
        // minimum() - 1 is the value QProgressBar holds before any value is set, so the 7.5 report
        // changed nothing.
        QCOMPARE(bar->value(), bar->minimum() - 1); // still empty
        report(42.9);
        // 42.9 becomes 42: the percent is cut, not rounded.
        QCOMPARE(bar->value(), 42);
        report(7.5);
        // A later report below ten does not pull the bar back from 42.
        QCOMPARE(bar->value(), 42);
    }
};

QTEST_MAIN(tst_ZamtoUnitResourceDownLoadWidget)
#include "tst_zamtounitresourcedownloadwidget.moc"
