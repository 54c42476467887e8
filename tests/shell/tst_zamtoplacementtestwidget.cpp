// The placement test page: the lesson pick, the start, the package download, the parts taken one
// after another on the real mastery-test page, and the way back to the home page.
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "brokenpartfiles.h"
#include "coursetestkit.h"
#include "downlodewidget.h"
#include "entitynetworkreplyholder.h"
#include "exercisefactory.h"
#include "masterytesthomepage.h"
#include "masterytestmainwidget.h"
#include "playerpages.h"
#include "playerservices.h"
#include "replywatch.h"
#include "shellfixture.h"
#include "sqlutlity.h"
#include "zamtolessonguidewidget.h"
#include "zamtomainwindow.h"
#include "zamtoplacementtestwidget.h"
#include "zipfixture.h"
#include "zoroutermanager.h"

using namespace shelltest;

namespace {
const char *const kTag = "zamtoPlaceMentTest";

// A question of the test: notes the part and the question it was given, then answers at once
// (the page connects its signals only after loading it).
class QuestionStandIn : public ZamtoCourseWidgetBase
{
public:
    QuestionStandIn() : ZamtoCourseWidgetBase(nullptr) {}
    void loadData(const kivranevents event, const int step) override
    {
        Q_UNUSED(step)
        asked() << QStringLiteral("%1:%2").arg(ZoRouterManager::instance()->getClassInfo().part_id).arg(event.text);
        QTimer::singleShot(0, this, [this] { emit signal_playNext(); });
    }
    static QStringList &asked()
    {
        static QStringList list;
        return list;
    }
};

QByteArray partFile(int partId)
{
    QJsonArray events;
    for (int i = 1; i <= 2; ++i)
        events.append(QJsonObject{{"type", "text"}, {"text", QStringLiteral("q%1").arg(i)}, {"scores", 5}});
    const QJsonObject part{{"part_id", partId},       {"lesson_id", 500},  {"part_script_type", "mt_3"},
                           {"content_totalcount", 2}, {"events", events}};
    return QJsonDocument(part).toJson();
}

QJsonObject part(int id)
{
    return QJsonObject{{"id", id}, {"name", QStringLiteral("Part %1").arg(id)}, {"accuracy", 0}, {"completion_rate", 0}};
}

QString partListPath(int lesson)
{
    return QStringLiteral("/components/lessonparts/kivrangetLessonpartList/%1/").arg(lesson);
}

const QString kLessonsPath = QStringLiteral("/components/lessons/kivrangetPtLessons/");
} // namespace

class tst_ZamtoPlacementTestWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    QScopedPointer<zamtoPlaceMentTestWidget> m_page;
    MessageBoxAnswerer *m_boxes = nullptr;

    QPushButton *start() const { return m_page->findChild<QPushButton *>("pushButtonStart"); }
    QJsonObject lesson(int id, const QString &type = QStringLiteral("test")) const
    {
        return QJsonObject{{"id", id},
                           {"name", QStringLiteral("Placement %1").arg(id)},
                           {"type", type},
                           {"zip_url", m_server.url(QStringLiteral("packages/%1").arg(id))},
                           {"update_time", "2026-03-01"}};
    }
    // The package of the lesson holds a part file for each of `parts`, those of `damaged` with
    // the file given there.
    void servePackage(int lessonId, const QList<int> &parts, const QMap<int, QByteArray> &damaged = {})
    {
        ZipFixture zip;
        for (int id : parts)
            zip.add(QStringLiteral("json%1.txt").arg(id), damaged.value(id, partFile(id)));
        const QString path = m_root.filePath(QStringLiteral("pt%1.zip").arg(lessonId));
        QVERIFY(zip.write(path));
        m_server.setRoute(QStringLiteral("/packages/%1").arg(lessonId).toUtf8(),
                          TestHttpResponse::file(testsupport::readFile(path)));
    }
    void serve(const QString &path, const QByteArray &body, int delayMs = 0)
    {
        TestHttpResponse r = TestHttpResponse::json(body);
        r.delayMs = delayMs;
        m_server.setRoute(path.toUtf8(), r);
    }
    int requestsTo(const QString &path) const
    {
        int n = 0;
        for (const RecordedRequest &r : m_server.requests())
            n += r.path == path.toUtf8();
        return n;
    }
    // Asks for the lessons and waits for the answer to arrive.
    bool listArrives(const QByteArray &body)
    {
        serve(kLessonsPath, body);
        // Done when the page has read the reply, not when the server saw the request: on a slow
        // machine the reply comes well after that.
        return coursetest::answered(m_page.data(), [&] { m_page->requestPtLessons(); });
    }
    MasteryTestMainWidget *masteryPage() const
    {
        auto *handle = ZoRouterManager::instance()->masteryTestPage();
        return handle ? qobject_cast<MasteryTestMainWidget *>(handle->widget()) : nullptr;
    }
    // The rules screen of the mastery-test page that the test opened (the page of an earlier
    // test may still be there until the package has arrived).
    MasteryTestHomePage *rulesOfTheTest(const QSignalSpy &home)
    {
        if (!QTest::qWaitFor([&] { return home.count() > 0; }, 30000) || home.first().at(0).toBool())
            return nullptr;
        return masteryPage() ? masteryPage()->homePage() : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(m_server.listen());
        prepareProgram(m_server);
        logIn();
        loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
        user.click_time = 60; // each question's time limit, far beyond the test's run
        user.mt_time = 600;
        userInfoMgr::instance()->setUserInfo(user);
        registerPlayerPages();
        // It stands in for the listening page, with what that page needs of its events.
        ExerciseClassRegistry &registry = ExerciseClassRegistry::instance();
        registry.add(
            "ZoListeningWidget", [] { return new QuestionStandIn; }, {}, registry.needsOf("ZoListeningWidget"));
        PlayerServices &services = PlayerServices::instance();
        services.engineInit = [] {};
        services.startUpload = [](QObject *) {};
        services.masteryLeaveDelayMs = 10;
        m_boxes = new MessageBoxAnswerer(this);
        ZamtoMainWindow::instance()->resize(960, 600);
        ZamtoMainWindow::instance()->show();
    }
    void cleanupTestCase()
    {
        ExerciseClassRegistry::instance().clear();
        PlayerServices::reset();
    }
    void init()
    {
        zamtoPlaceMentTestWidget::setSeedSource([] { return 7u; });
        ZoRouterManager::instance()->setPlacementTest(false);
        m_page.reset(new zamtoPlaceMentTestWidget);
        // The pupil starts the test from the page they see.
        m_page->show();
        m_server.clearRequests();
        QuestionStandIn::asked().clear();
    }
    void cleanup()
    {
        m_page.reset();
        zamtoPlaceMentTestWidget::setSeedSource(nullptr);
        coursetest::closeToasts();
        downlodeWidget::instance()->hide();
        QTest::qWait(20);
    }

    void startWaitsForALesson_data()
    {
        QTest::addColumn<QByteArray>("firstList");
        QTest::addColumn<QByteArray>("secondList");
        QTest::addColumn<bool>("enabled");
        const QByteArray two = envelope(QJsonArray{lesson(501), lesson(502)});
        const QByteArray none = envelope(QJsonArray());
        QTest::newRow("a list") << two << QByteArray() << true;
        QTest::newRow("an empty list") << none << QByteArray() << false;
        QTest::newRow("an empty list after a list") << two << none << false;
        QTest::newRow("a failed list after a list") << two << envelope(QJsonArray(), 50001) << true;
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << QByteArray() << false;
    }
    void startWaitsForALesson()
    {
        QFETCH(QByteArray, firstList);
        QFETCH(QByteArray, secondList);
        QFETCH(bool, enabled);
        QVERIFY(!start()->isEnabled());
        QVERIFY(listArrives(firstList));
        if (!secondList.isEmpty())
            QVERIFY(listArrives(secondList));
        QCOMPARE(start()->isEnabled(), enabled);
        // Nothing picked, nothing to start: a click goes nowhere.
        QTest::mouseClick(start(), Qt::LeftButton);
        m_page->on_pushButtonStart_clicked();
        QCOMPARE(ZoRouterManager::instance()->isPlacementTest(), enabled);
        if (!enabled)
            QCOMPARE(m_page->pickedLesson().id, 0);
    }

    // One list gives one pick for one seed (one second of the day), and the seconds of a
    // minute reach every lesson.
    void pickFollowsTheSeed()
    {
        const QJsonArray lessons{lesson(501), lesson(502), lesson(503)};
        QSet<int> picked;
        for (quint32 second = 0; second < 60; ++second) {
            zamtoPlaceMentTestWidget::setSeedSource([second] { return second; });
            m_page->slot_onGetKivrangetLessonListSuccess(QString::fromUtf8(envelope(lessons)));
            const int first = m_page->pickedLesson().id;
            m_page->slot_onGetKivrangetLessonListSuccess(QString::fromUtf8(envelope(lessons)));
            QCOMPARE(m_page->pickedLesson().id, first);
            picked << first;
        }
        QCOMPARE(picked, (QSet<int>{501, 502, 503}));
    }

    void startDownloadsThePickedLesson()
    {
        QVERIFY(listArrives(envelope(QJsonArray{lesson(511, "lesson"), lesson(512, "test")})));
        const kivrangetLessonInfo picked = m_page->pickedLesson();
        QVERIFY(picked.id == 511 || picked.id == 512);
        servePackage(picked.id, {601});
        serve(partListPath(picked.id), envelope(QJsonArray{part(601)}));
        // The check box is not consulted.
        m_page->findChild<QCheckBox *>("checkBox")->setChecked(false);
        QSignalSpy announced(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        QSignalSpy home(m_page.data(), &zamtoPlaceMentTestWidget::signal_currentCourseFinish);
        QTest::mouseClick(start(), Qt::LeftButton);

        ZoRouterManager *router = ZoRouterManager::instance();
        QVERIFY(router->isPlacementTest());
        QCOMPARE(router->getLessonType(), picked.type);
        QVERIFY(!start()->isEnabled());
        QVERIFY(announced.wait(30000));
        QCOMPARE(announced.first().at(1).toInt(), picked.id);
        QCOMPARE(announced.first().at(2).toString(), QString::fromLatin1(kTag));
        QCOMPARE(requestsTo(QStringLiteral("/packages/%1").arg(picked.id)), 1);
        QVERIFY(QTest::qWaitFor([&] { return home.count() == 1; }));
        QCOMPARE(home.first().at(0).toBool(), false);
        QCOMPARE(router->getResourceFilePath(QString()), announced.first().at(0).toString());
        QVERIFY(!start()->isEnabled());
        emit masteryPage()->signal_currentCourseFinish(); // leave without taking the test
    }

    void announcementsOfOthersAreIgnored_data()
    {
        QTest::addColumn<bool>("placementMode");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("lessonId");
        QTest::newRow("lesson card") << true << "ZamtoLessonItem" << 521;
        QTest::newRow("homework") << true << "task" << 521;
        QTest::newRow("tag in other case") << true << "ZamtoPlaceMentTest" << 521;
        QTest::newRow("another lesson") << true << kTag << 522;
        QTest::newRow("placement mode cleared") << false << kTag << 521;
        QTest::newRow("the test's own") << true << kTag << 521;
    }
    void announcementsOfOthersAreIgnored()
    {
        QFETCH(bool, placementMode);
        QFETCH(QString, tag);
        QFETCH(int, lessonId);
        m_page->slot_onGetKivrangetLessonListSuccess(QString::fromUtf8(envelope(QJsonArray{lesson(521)})));
        ZoRouterManager::instance()->setPlacementTest(placementMode);
        emit downlodeWidget::instance()->signal_downloadZipFileSuccess(m_root.filePath("pt521"), lessonId, tag);
        const bool own = placementMode && tag == QLatin1String(kTag) && lessonId == 521;
        if (own)
            QVERIFY(coursetest::waitFor([&] { return requestsTo(partListPath(lessonId)) == 1; }));
        else
            QTest::qWait(100);
        QCOMPARE(requestsTo(partListPath(lessonId)), own ? 1 : 0);
    }

    // A list asked for before the start and answered after it must not swap the lesson that
    // is being downloaded.
    void lateListKeepsTheLessonUnderWay()
    {
        QVERIFY(listArrives(envelope(QJsonArray{lesson(531)})));
        m_server.setRoute(kLessonsPath.toUtf8(),
                          TestHttpResponse::held(TestHttpResponse::json(envelope(QJsonArray{lesson(532)}))));
        const coursetest::ReplyWatch late(m_page.data(), [&] { m_page->requestPtLessons(); });
        QVERIFY(coursetest::waitFor([&] { return m_server.heldCount() == 1; }));
        servePackage(531, {601});
        serve(partListPath(531), envelope(QJsonArray()), 0);
        m_page->on_pushButtonStart_clicked();
        // The list comes while the lesson's package is on its way, and is read.
        m_server.releaseHeld();
        QVERIFY(late.waitUntilRead());
        QCOMPARE(m_page->pickedLesson().id, 531);
        QVERIFY(coursetest::waitFor([&] { return requestsTo(partListPath(531)) == 1; }));
    }

    void partsRunInOrder_data()
    {
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<QList<int>>("inPackage");
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<int>("lessonId");
        QTest::addColumn<bool>("gridGuide");
        QTest::newRow("three parts") << QList<int>{603, 601, 602} << QList<int>{601, 602, 603}
                                     << QList<int>{603, 601, 602} << 541 << false;
        QTest::newRow("a part the package lacks") << QList<int>{601, 699, 602} << QList<int>{601, 602}
                                                  << QList<int>{601, 602} << 542 << false;
        QTest::newRow("one part") << QList<int>{601} << QList<int>{601} << QList<int>{601} << 543 << false;
        // The lesson grid keeps a guide of its own, which hears the same part ends.
        QTest::newRow("beside the lesson grid's guide") << QList<int>{601, 602, 603} << QList<int>{601, 602, 603}
                                                        << QList<int>{601, 602, 603} << 544 << true;
    }
    void partsRunInOrder()
    {
        QFETCH(QList<int>, listed);
        QFETCH(QList<int>, inPackage);
        QFETCH(QList<int>, taken);
        QFETCH(int, lessonId);
        QFETCH(bool, gridGuide);
        QScopedPointer<ZamToLessonGuideWidget> otherGuide(gridGuide ? new ZamToLessonGuideWidget(nullptr) : nullptr);
        QVERIFY(listArrives(envelope(QJsonArray{lesson(lessonId)})));
        servePackage(lessonId, inPackage);
        QJsonArray parts;
        for (int id : listed)
            parts.append(part(id));
        serve(partListPath(lessonId), envelope(parts));
        QSignalSpy home(m_page.data(), &zamtoPlaceMentTestWidget::signal_currentCourseFinish);
        m_page->on_pushButtonStart_clicked();
        MasteryTestHomePage *rules = rulesOfTheTest(home);
        QVERIFY(rules);
        rules->findChild<QCheckBox *>()->setChecked(true);
        rules->on_pushButtonStart_clicked();

        QVERIFY2(QTest::qWaitFor([&] { return !home.isEmpty() && home.last().at(0).toBool(); }, 30000),
                 qPrintable(QuestionStandIn::asked().join(' ')));
        QStringList expected;
        for (int id : taken)
            expected << QStringLiteral("%1:q").arg(id) << QStringLiteral("%1:q").arg(id);
        QStringList asked = QuestionStandIn::asked();
        for (QString &a : asked)
            a.chop(1); // the question's number: drawn in random order within a part
        QCOMPARE(asked, expected);
        // Hidden once when the test began, shown once when it ended: never between two parts.
        QCOMPARE(home.count(), 2);
        QCOMPARE(home.first().at(0).toBool(), false);
        QVERIFY(start()->isEnabled());
        // The mastery-test page closed the test with its summary row.
        const QJsonArray rows = QJsonDocument::fromJson(
            SqlUtlity::instance()->selectStudydata(ZoRouterManager::instance()->getGroupId()).toUtf8()).array();
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.last().toObject().value("part_id").toVariant().toInt(), taken.last());
        QVERIFY(!masteryPage()->isVisible());
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    // A part that cannot be shown, in every way a damaged package has given one: the pupil is
    // told, and the test goes on with the next part or, after the last, ends as a test ends, back
    // on the home page; with no part to show no test opens and the start is offered again.
    void damagedPartIsPassedOver_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason"); // of the log line
        QTest::addColumn<QList<int>>("damaged");
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<int>("lessonId");
        int lessonId = 580;
        for (const brokenparts::Variant &v : brokenparts::variants()) {
            if (!v.inTests)
                continue;
            const QByteArray file = brokenparts::asTestPart(v);
            QTest::newRow(qPrintable("second of three, " + v.name))
                << file << v.reason << QList<int>{602} << QList<int>{601, 603} << ++lessonId;
            QTest::newRow(qPrintable("last of two, " + v.name))
                << file << v.reason << QList<int>{602} << QList<int>{601} << ++lessonId;
        }
        const brokenparts::Variant first = brokenparts::variants().first();
        const QByteArray firstFile = brokenparts::asTestPart(first);
        QTest::newRow(qPrintable("first of two, " + first.name))
            << firstFile << first.reason << QList<int>{601} << QList<int>{602} << ++lessonId;
        QTest::newRow(qPrintable("every part, " + first.name))
            << firstFile << first.reason << QList<int>{601, 602} << QList<int>() << ++lessonId;
    }
    void damagedPartIsPassedOver()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        QFETCH(QList<int>, damaged);
        QFETCH(QList<int>, taken);
        QFETCH(int, lessonId);
        QList<int> listed = taken + damaged;
        std::sort(listed.begin(), listed.end());
        QMap<int, QByteArray> files;
        for (int id : damaged) {
            files.insert(id, file);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
        }
        QVERIFY(listArrives(envelope(QJsonArray{lesson(lessonId)})));
        servePackage(lessonId, listed, files);
        QJsonArray parts;
        for (int id : listed)
            parts.append(part(id));
        serve(partListPath(lessonId), envelope(parts));
        QSignalSpy home(m_page.data(), &zamtoPlaceMentTestWidget::signal_currentCourseFinish);
        QWidget *pageBefore = ZamtoMainWindow::instance()->currentPage();
        ToastRecorder toasts;
        m_page->on_pushButtonStart_clicked();

        if (taken.isEmpty()) {
            QVERIFY(QTest::qWaitFor([&] { return start()->isEnabled(); }, 10000));
            QVERIFY(toasts.texts().contains(QString::fromUtf8("课程内容正在准备中，请稍后再试!~")));
            QCOMPARE(home.count(), 0);
            QCOMPARE(ZamtoMainWindow::instance()->currentPage(), pageBefore);
            return;
        }
        MasteryTestHomePage *rules = rulesOfTheTest(home);
        QVERIFY(rules);
        rules->on_pushButtonStart_clicked();
        QVERIFY2(QTest::qWaitFor([&] { return !home.isEmpty() && home.last().at(0).toBool(); }, 10000),
                 qPrintable(QuestionStandIn::asked().join(' ')));
        QVERIFY(toasts.texts().contains(QString::fromUtf8("课程内容正在准备中，请稍后再试!~")));
        QStringList expected;
        for (int id : taken)
            expected << QStringLiteral("%1:q").arg(id) << QStringLiteral("%1:q").arg(id);
        QStringList asked = QuestionStandIn::asked();
        for (QString &a : asked)
            a.chop(1);
        QCOMPARE(asked, expected);
        QCOMPARE(home.count(), 2);
        QVERIFY(start()->isEnabled());
        const QString group = SqlUtlity::instance()->selectStudydata(ZoRouterManager::instance()->getGroupId());
        const QJsonArray rows = QJsonDocument::fromJson(group.toUtf8()).array();
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.last().toObject().value("part_id").toVariant().toInt(), taken.last());
        QVERIFY(!masteryPage()->isVisible());
    }

    void noPartToTake_data()
    {
        QTest::addColumn<QByteArray>("partList");
        QTest::newRow("empty part list") << envelope(QJsonArray());
        QTest::newRow("no listed part in the package") << envelope(QJsonArray{part(699)});
    }
    void noPartToTake()
    {
        QFETCH(QByteArray, partList);
        QVERIFY(listArrives(envelope(QJsonArray{lesson(551)})));
        servePackage(551, {601});
        serve(partListPath(551), partList);
        QSignalSpy home(m_page.data(), &zamtoPlaceMentTestWidget::signal_currentCourseFinish);
        QWidget *pageBefore = ZamtoMainWindow::instance()->currentPage();
        m_page->on_pushButtonStart_clicked();
        QVERIFY(QTest::qWaitFor([&] { return start()->isEnabled(); }, 30000));
        QVERIFY(coursetest::toastTexts().contains(QString::fromUtf8("课程内容正在准备中，请稍后再试!~")));
        QCOMPARE(home.count(), 0);
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), pageBefore);
    }

    void failedPartListKeepsStartDisabled()
    {
        QVERIFY(listArrives(envelope(QJsonArray{lesson(561)})));
        servePackage(561, {601});
        m_server.setRoute(partListPath(561).toUtf8(),
                          TestHttpResponse::held(TestHttpResponse::json(envelope(QJsonArray(), 40004))));
        QSignalSpy home(m_page.data(), &zamtoPlaceMentTestWidget::signal_currentCourseFinish);
        m_page->on_pushButtonStart_clicked();
        QVERIFY(coursetest::waitFor([&] { return m_server.heldCount() == 1; }));
        // The part list's call is the page's newest; its refusal is read before the checks.
        const coursetest::ReplyWatch parts(
            {m_page->findChildren<EntityNetworkReplyHolder *>(QString(), Qt::FindDirectChildrenOnly).last()});
        m_server.releaseHeld();
        QVERIFY(parts.waitUntilRead());
        QVERIFY(!start()->isEnabled());
        QCOMPARE(home.count(), 0);
        // A new list (the page shown again) offers the test again.
        QVERIFY(listArrives(envelope(QJsonArray{lesson(561)})));
        QVERIFY(start()->isEnabled());
    }

    // The pupil goes to another tab while the test's parts are on their way: the test does not
    // begin behind their back, and the start is offered again.
    void partsThatComeAfterThePupilLeftStartNothing()
    {
        QVERIFY(listArrives(envelope(QJsonArray{lesson(591)})));
        servePackage(591, {601});
        m_server.setRoute(partListPath(591).toUtf8(),
                          TestHttpResponse::held(TestHttpResponse::json(envelope(QJsonArray{part(601)}))));
        QSignalSpy home(m_page.data(), &zamtoPlaceMentTestWidget::signal_currentCourseFinish);
        QWidget *pageBefore = ZamtoMainWindow::instance()->currentPage();
        QTest::mouseClick(start(), Qt::LeftButton);
        QVERIFY(coursetest::waitFor([&] { return m_server.heldCount() == 1; }));
        // The home page's tabs hide the page the pupil leaves.
        m_page->hide();
        const coursetest::ReplyWatch parts(
            {m_page->findChildren<EntityNetworkReplyHolder *>(QString(), Qt::FindDirectChildrenOnly).last()});
        m_server.releaseHeld();
        QVERIFY(parts.waitUntilRead());
        QCOMPARE(home.count(), 0);
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), pageBefore);
        QVERIFY(!masteryPage() || !masteryPage()->isVisible());
        QVERIFY(start()->isEnabled());
    }

    // The pupil steps back on the mastery test's first screen: the home page returns.
    void leavingTheRulesEndsTheTest()
    {
        QVERIFY(listArrives(envelope(QJsonArray{lesson(571)})));
        servePackage(571, {601, 602});
        serve(partListPath(571), envelope(QJsonArray{part(601), part(602)}));
        QSignalSpy home(m_page.data(), &zamtoPlaceMentTestWidget::signal_currentCourseFinish);
        m_page->on_pushButtonStart_clicked();
        MasteryTestHomePage *rules = rulesOfTheTest(home);
        QVERIFY(rules);
        rules->on_pushButtonExit_clicked();
        QCOMPARE(home.count(), 2);
        QCOMPARE(home.last().at(0).toBool(), true);
        QVERIFY(start()->isEnabled());
        QVERIFY(QuestionStandIn::asked().isEmpty());
    }
};

QTEST_MAIN(tst_ZamtoPlacementTestWidget)
#include "tst_zamtoplacementtestwidget.moc"
