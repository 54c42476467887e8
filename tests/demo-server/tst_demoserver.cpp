/*
 * Tests a DemoServer end to end through the client's own network layer, and also through plain
 * HTTP requests. initTestCase starts one shared server from the sample course folder named by
 * YELT_SAMPLE_COURSE. Before each test, init points the client API at that server and logs in as
 * the demo account. The helper run turns one asynchronous call into a Reply by spinning the event
 * loop until the success or failure signal arrives, and dataOf parses that reply's text. Client
 * state is global (the userInfoMgr token, the ZamtoWebHttpApi base URL and the YELT_LOOKUP_URL
 * variable), so any test that logs in elsewhere changes what later calls use. The switches test
 * and the process tests start their own servers or programs and share only the state folder.
 */
#include <QtTest>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <functional>

#include "demoserver.h"
#include "desutil.h"
#include "entitynetworkreplyholder.h"
#include "httpmgr.h"
#include "kivrangetclassinfo.h"
#include "lessonpackage.h"
#include "logindetailsinfoentity.h"
#include "networkdownloadreplyholder.h"
#include "stringutility.h"
#include "tempdataroot.h"
#include "userinfomgr.h"
#include "zamtowebhttpapi.h"

namespace {

using Call = std::function<EntityNetworkReplyHolder *(QObject *)>;
}
// Registers Call with the meta-type system so it can be a QTest column type and be read back with
// QFETCH; the macro has to sit outside any namespace.
Q_DECLARE_METATYPE(Call)

namespace {

// Outcome of one call: done is set by either signal, ok only on success, code only on failure (so
// it stays 0 after a success), and text holds the body only on success.
struct Reply
{
    bool done = false;
    bool ok = false;
    int code = 0;
    QString text;
};

// Runs one server call through the network layer and waits for its outcome.
Reply run(const Call &call, int timeoutMs = 10000)
{
    // Handed to the call as its QObject argument and destroyed when run returns.
    QObject receiver;
    Reply r;
    // The lambdas below capture r by reference, so they only count while run is still waiting;
    // qWaitFor processes events until one of them sets done or the timeout passes.
    EntityNetworkReplyHolder *holder = call(&receiver);
    QObject::connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, [&](const QString &text) {
        r.done = r.ok = true;
        r.text = text;
    });
    // A failure keeps just the errcode; ok stays false and text stays empty.
    QObject::connect(holder, &EntityNetworkReplyHolder::signal_onFailure, [&](const BaseEntity &e) {
        r.done = true;
        r.code = e.errcode;
    });
    (void)QTest::qWaitFor([&] { return r.done; }, timeoutMs);
    // After a timeout done is still false, which is why callers check done before ok or code.
    return r;
}

// Parses the whole body as HttpEntity<T> and returns its data member; the result of fromJson is
// not checked, so a body that does not parse gives whatever data the entity already held.
template <typename T>
T dataOf(const Reply &r)
{
    HttpEntity<T> entity;
    fromJson(r.text, entity);
    return entity.data;
}

// Every "media/..." name in a part file, the way the router resolves it: less its last four characters.
void mediaNames(const QJsonValue &v, QStringList *out)
{
    // For example "media/a1.mp3" (12 characters) becomes "media/a1" (8 characters); strings
    // without the prefix are skipped.
    if (v.isString() && v.toString().startsWith(QLatin1String("media/")))
        out->append(v.toString().left(v.toString().size() - 4));
    // A value that is not an array loops over an empty array, so only arrays recurse here.
    for (const QJsonValue &child : v.isArray() ? v.toArray() : QJsonArray())
        mediaNames(child, out);
    // toObject on a non-object gives an empty object, so strings and numbers end the walk.
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        mediaNames(it.value(), out);
}

// Collects the value of every "timeRange" key at any depth and still descends into it; a
// non-string value is added as an empty string, which then fails the parse check in the test.
void timeRanges(const QJsonValue &v, QStringList *out)
{
    for (const QJsonValue &child : v.isArray() ? v.toArray() : QJsonArray())
        timeRanges(child, out);
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() == QLatin1String("timeRange"))
            out->append(it.value().toString());
        timeRanges(it.value(), out);
    }
}

// Read on every call; an unset variable gives an empty path, which initTestCase reports.
QString sampleCourse()
{
    return qEnvironmentVariable("YELT_SAMPLE_COURSE");
}

} // namespace

// Each test function runs with the shared server logged in as demo; the teacher account, the
// private servers and the spawned programs are set up only inside the tests that use them.
class tst_DemoServer : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // State folder handed to every server these tests start; programStarts uses its subfolder
    // "program".
    QTemporaryDir m_state;
    // Created in initTestCase with the test object as parent, so it lives for the whole run.
    DemoServer *m_server = nullptr;

    // Built fresh on each call; switches copies it and changes single fields.
    DemoOptions options() const
    {
        DemoOptions o;
        o.courseDir = sampleCourse();
        o.stateDir = m_state.path();
        return o;
    }

    // The log-in road of the client: the lookup names the server, then the account logs in.
    bool logIn(DemoServer &server, const QString &user, const QString &password, Reply *out = nullptr)
    {
        // Points the client's server lookup at this server's lookup address before asking it.
        qputenv("YELT_LOOKUP_URL", server.lookupUrl().toUtf8());
        // Clears any earlier token first, so a failed log-in leaves no token set.
        userInfoMgr::instance()->setToken(QString());
        const Reply lookup = run([](QObject *r) { return ZamtoWebHttpApi::getCommonDomain(r); });
        const ServerData where = dataOf<ServerData>(lookup);
        // When the lookup fails, out is never written, so the caller's Reply keeps done == false.
        if (!lookup.ok || where.VOK.isEmpty())
            return false;
        // Every later call, including the log-in, goes to the VOK address that the lookup
        // returned.
        ZamtoWebHttpApi::setBaseUrl(where.VOK);
        const QString cipher = encryptPassword(password.toLatin1().constData());
        const Reply login = run([&](QObject *r) { return ZamtoWebHttpApi::postKivranloginDes(r, user, cipher); });
        // Written before ok is checked, so callers also see the errcode of a refused log-in.
        if (out)
            *out = login;
        if (!login.ok)
            return false;
        const loginDetailsInfoEntity account = dataOf<loginDetailsInfoEntity>(login);
        // Stores the account and token in the shared user state for all following calls; an ok
        // reply with an empty token still counts as a failed log-in.
        userInfoMgr::instance()->setUserInfo(account);
        userInfoMgr::instance()->setToken(account.access_token);
        return !account.access_token.isEmpty();
    }

    // Returns the saved package path, or an empty string after a failure or 30 seconds with no
    // result.
    QString download(const QString &url, int lessonId)
    {
        QObject receiver;
        QString path;
        bool failed = false;
        // The packages folder must exist before the download writes into it.
        QDir().mkpath(m_root.filePath("packages"));
        auto *holder = HttpMgr::instance()->download(&receiver, url, m_root.filePath("packages"),
                                                     LessonPackage::downloadName(url, lessonId), true);
        connect(holder, &NetWorkDownloadReplyHolder::signal_onSuccess, [&](const QString &p) { path = p; });
        connect(holder, &NetWorkDownloadReplyHolder::signal_onFailure, [&](int) { failed = true; });
        (void)QTest::qWaitFor([&] { return !path.isEmpty() || failed; }, 30000);
        return path;
    }

    // Bypasses the client layer, for files and pages that are fetched directly; status becomes 0
    // when the reply has no HTTP status, for example after a timeout or a failed connection.
    QByteArray rawGet(const QString &url, int *status)
    {
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
        (void)QTest::qWaitFor([&] { return reply->isFinished(); }, 30000);
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The body is read before the reply is deleted, and the reply is deleted while its manager
        // still exists.
        const QByteArray body = reply->readAll();
        delete reply;
        return body;
    }

    // One entry per non-empty line of the server's log of unanswered requests; empty lines are
    // skipped.
    QStringList unanswered() const
    {
        return QString::fromUtf8(testsupport::readFile(m_server->unansweredLog())).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    // Runs once: it fails early with a hint when the sample course is missing, then starts the
    // shared server.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(m_state.isValid());
        QVERIFY2(QFileInfo::exists(sampleCourse() + "/catalogue.json"),
                 qPrintable("no sample course at '" + sampleCourse() + "' (the demo_sample_course test makes it)"));
        m_server = new DemoServer(options(), this);
        QString error;
        QVERIFY2(m_server->load(&error), qPrintable(error));
        QVERIFY(m_server->listen());
        // Clears the client's offline flag before any call is made.
        userInfoMgr::instance()->setOffline(false);
    }

    // Runs before every test function and every data row, restoring the demo session on the shared
    // server after tests that log in as the teacher or into their own server.
    void init()
    {
        ZamtoWebHttpApi::setBaseUrl(m_server->baseUrl());
        QVERIFY(logIn(*m_server, "demo", "demo"));
    }

    void logInChecksTheAccount_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("errcode");
        QTest::addColumn<QString>("userType");
        // Each row lists user, password, the expected errcode (0 means success) and, for successes
        // only, the expected user type.
        QTest::newRow("pupil") << "demo" << "demo" << 0 << "student";
        QTest::newRow("teacher") << "teacher" << "teacher" << 0 << "teacher";
        // Differs from the pupil row only in the case of one letter of the password.
        QTest::newRow("wrong password") << "demo" << "Demo" << int(DemoServer::kBadLogin) << "";
        QTest::newRow("unknown account") << "nobody" << "demo" << int(DemoServer::kBadLogin) << "";
        QTest::newRow("empty") << "" << "" << int(DemoServer::kBadLogin) << "";
    }

    void logInChecksTheAccount()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, errcode);
        QFETCH(QString, userType);
        Reply login;
        // logIn is expected to succeed only on rows with errcode 0; a success leaves code at 0
        // because only the failure handler sets it.
        QCOMPARE(logIn(*m_server, user, password, &login), errcode == 0);
        QVERIFY(login.done);
        QCOMPARE(login.code, errcode);
        if (errcode == 0) {
            const loginDetailsInfoEntity account = dataOf<loginDetailsInfoEntity>(login);
            QCOMPARE(account.username, user);
            QCOMPARE(account.user_type, userType);
            // Links in the account must be absolute URLs on this server.
            QVERIFY(account.avatar_url.startsWith(m_server->baseUrl()));
            QVERIFY(account.my_participation_degree_url.startsWith(m_server->baseUrl()));
        }
    }

    // From the course list down to one unpacked package of each school type.
    void onePackageOfEachSchoolType_data()
    {
        QTest::addColumn<QString>("courseType");
        QTest::addColumn<bool>("moveOn");
        // The two primary rows share a course type and differ only in which lesson track is used.
        QTest::newRow("senior-high") << "high_school" << false;
        QTest::newRow("primary, LET'S START") << "primary_school" << false;
        QTest::newRow("primary, LET'S MOVE ON") << "primary_school" << true;
        QTest::newRow("junior-middle") << "middle_school" << false;
        QTest::newRow("new junior-middle") << "middle_school_new" << false;
    }

    void onePackageOfEachSchoolType()
    {
        QFETCH(QString, courseType);
        QFETCH(bool, moveOn);
        const Reply courses = run([](QObject *r) { return ZamtoWebHttpApi::getKivrangetCourseInfoList(r); });
        QVERIFY(courses.ok);
        kivrangetCourseInfo course;
        // When several courses share a type, the last one wins; the check below relies on id
        // staying 0 when none matched.
        for (const kivrangetCourseInfo &c : dataOf<QVector<kivrangetCourseInfo>>(courses))
            if (c.type == courseType)
                course = c;
        QVERIFY2(course.id != 0, "no course of that type");
        int status = 0;
        // The course picture must actually be served, not just named.
        QVERIFY(!rawGet(course.picture_url, &status).isEmpty());
        QCOMPARE(status, 200);

        const Reply levels = run([&](QObject *r) { return ZamtoWebHttpApi::getKivrangetLevelList(r, course.id); });
        const QVector<kivrangetLevelInfo> levelList = dataOf<QVector<kivrangetLevelInfo>>(levels);
        QVERIFY(!levelList.isEmpty());
        const Reply units = run([&](QObject *r) {
            return ZamtoWebHttpApi::getKivrangetUnitList(r, course.id, levelList.first().id);
        });
        const QVector<kivrangetUnitInfo> unitList = dataOf<QVector<kivrangetUnitInfo>>(units);
        // The first level must have at least one locked unit, and the test then walks into the
        // first unit that is open.
        QVERIFY(std::any_of(unitList.begin(), unitList.end(), [](const kivrangetUnitInfo &u) { return u.unitLock; }));
        const auto open = std::find_if(unitList.begin(), unitList.end(), [](const kivrangetUnitInfo &u) {
            return !u.unitLock;
        });
        QVERIFY(open != unitList.end());

        const Reply lessons = run([&](QObject *r) { return ZamtoWebHttpApi::getKivrangetVokLessonList(r, open->id); });
        const kivrangetVokLessonInfoList tracks = dataOf<kivrangetVokLessonInfoList>(lessons);
        // moveOn chooses MOVE_ON_LIST; otherwise LETS_START_LIST is used.
        const QVector<kivrangetLessonInfo> list = moveOn ? tracks.MOVE_ON_LIST : tracks.LETS_START_LIST;
        // The lesson must have a package URL and must not be locked.
        const auto withPackage = std::find_if(list.begin(), list.end(), [](const kivrangetLessonInfo &l) {
            return !l.zip_url.isEmpty() && !l.lessonLock;
        });
        QVERIFY2(withPackage != list.end(), "no lesson with a package");

        const Reply parts = run([&](QObject *r) {
            return ZamtoWebHttpApi::getKivrangetLessonpartList(r, withPackage->id);
        });
        const QVector<kivrangetPartInfo> partList = dataOf<QVector<kivrangetPartInfo>>(parts);
        QVERIFY(!partList.isEmpty());

        const QString package = download(withPackage->zip_url, withPackage->id);
        QVERIFY2(!package.isEmpty(), "package download failed");
        QStringList files;
        QVERIFY(LessonPackage::unpack(package, &files));
        // The unpacked part files are read from the package path less its ".ppub" ending, so
        // "…/x.ppub" gives the folder "…/x".
        const QString folder = package.left(package.size() - int(strlen(".ppub")));

        for (const kivrangetPartInfo &part : partList) {
            // Each part has a file named after its id, so part 7 is read from folder/json7.
            const QString partPath = folder + QStringLiteral("/json%1").arg(part.id);
            const QByteArray text = testsupport::readFile(partPath);
            QVERIFY2(!text.isEmpty(), qPrintable("no part file " + partPath));
            kivrangetClassInfo info;
            QVERIFY(fromJson(QString::fromUtf8(text), info));
            QCOMPARE(info.part_id, part.id);
            QCOMPARE(info.lesson_id, withPackage->id);
            // A part file has to carry at least one of the three event collections.
            QVERIFY(!info.events.isEmpty() || !info.dataList.isEmpty() || !info.eventLists.isEmpty());
            // event_count must equal the number of events, or the dataList size when events is
            // empty.
            QCOMPARE(part.event_count, info.events.isEmpty() ? info.dataList.size() : info.events.size());

            const QJsonObject raw = QJsonDocument::fromJson(text).object();
            QStringList names;
            mediaNames(raw, &names);
            // Every part file must refer to at least one media file.
            QVERIFY(!names.isEmpty());
            // Each referenced media file has to exist in the folder and must not be empty.
            for (const QString &name : names)
                QVERIFY2(QFileInfo(folder + '/' + name).isFile() && QFileInfo(folder + '/' + name).size() > 0,
                         qPrintable(partPath + " names a missing file " + name));
            QStringList ranges;
            timeRanges(raw, &ranges);
            for (const QString &range : ranges) {
                int start = -1, end = -1;
                // Each time range must parse, with start at 0 or later and end after start.
                QVERIFY2(StringUtility::stringToTime(range, start, end) && start >= 0 && end > start,
                         qPrintable(range));
            }
        }
    }

    // Every call the client makes today gets errcode 0 and nothing lands in the log of
    // unanswered requests.
    void everyCallIsAnswered_data()
    {
        // Each row wraps one client call with fixed arguments that the sample course has to
        // answer.
        QTest::addColumn<Call>("call");
        QTest::newRow("version check") << Call([](QObject *r) { return ZamtoWebHttpApi::getKivrangetOssInfo2(r); });
        QTest::newRow("notifications") << Call([](QObject *r) {
            return ZamtoWebHttpApi::getKivrangetnotificationList(r, 20, 0);
        });
        QTest::newRow("teacher's classes") << Call([](QObject *r) { return ZamtoWebHttpApi::getKivrangetTeacherClass(r); });
        QTest::newRow("courses") << Call([](QObject *r) { return ZamtoWebHttpApi::getKivrangetCourseInfoList(r); });
        QTest::newRow("portfolio") << Call([](QObject *r) {
            return ZamtoWebHttpApi::getKivrangetDigitalPortfolioList(r, "2101", "20", "0", "0");
        });
        QTest::newRow("learning time") << Call([](QObject *r) {
            return ZamtoWebHttpApi::getKivrangetCourseLearningTimeList(r, "2026-03-02");
        });
        QTest::newRow("parts") << Call([](QObject *r) { return ZamtoWebHttpApi::getKivrangetLessonpartList(r, 310101); });
        QTest::newRow("tasks") << Call([](QObject *r) { return ZamtoWebHttpApi::getKivrangetTaskList(r, 20, 0); });
        QTest::newRow("lessons of both tracks") << Call([](QObject *r) {
            return ZamtoWebHttpApi::getKivrangetVokLessonList(r, 2101);
        });
        QTest::newRow("lessons") << Call([](QObject *r) { return ZamtoWebHttpApi::getKivrangetLessonList(r, 3101); });
        QTest::newRow("units") << Call([](QObject *r) { return ZamtoWebHttpApi::getKivrangetUnitList(r, 3, 31); });
        QTest::newRow("levels") << Call([](QObject *r) { return ZamtoWebHttpApi::getKivrangetLevelList(r, 2); });
        QTest::newRow("placement test") << Call([](QObject *r) { return ZamtoWebHttpApi::getKivrangetPtLessons(r); });
        QTest::newRow("password change") << Call([](QObject *r) {
            return ZamtoWebHttpApi::postKivranmodifyPassword(r, "demo", "demo");
        });
        QTest::newRow("study data") << Call([](QObject *r) {
            return ZamtoWebHttpApi::postKivransaveData(r, R"([{"group_id":7,"part_id":31010101,"scores":80}])");
        });
        // Captures this so the sound file is written in the data root when the call runs, just
        // before the upload.
        QTest::newRow("recording") << Call([this](QObject *r) {
            const QString wav = m_root.filePath("answer.wav");
            testsupport::writeFile(wav, QByteArray("RIFF....WAVEfmt ", 16) + QByteArray(64, '\1'));
            return ZamtoWebHttpApi::uploadKivransaveSpeechContent(r, wav, QByteArray(), 21010101, "1772400000", 3,
                                                                  0, "speech");
        });
    }

    void everyCallIsAnswered()
    {
        QFETCH(Call, call);
        // The log is removed first so that only lines from this call are counted.
        QFile::remove(m_server->unansweredLog());
        const Reply r = run(call);
        QVERIFY(r.done);
        QVERIFY2(r.ok, qPrintable(QStringLiteral("errcode %1").arg(r.code)));
        // The log is read a second time only to build the failure message.
        QVERIFY2(unanswered().isEmpty(), qPrintable(unanswered().join('\n')));
        // Checks the raw body too; the default of -1 makes a missing errcode key fail.
        QCOMPARE(QJsonDocument::fromJson(r.text.toUtf8()).object().value("errcode").toInt(-1), 0);
    }

    // The learning-time tree, the portfolio and the teacher's data each hold real content.
    void repliesCarryContent()
    {
        // Walks the first course, then its first unit, lesson and part, and expects a positive
        // LearningTime there.
        const Reply times = run([](QObject *r) {
            return ZamtoWebHttpApi::getKivrangetCourseLearningTimeList(r, "2026-03-02");
        });
        const QJsonArray courses = QJsonDocument::fromJson(times.text.toUtf8()).object().value("data").toArray();
        QVERIFY(!courses.isEmpty());
        const QJsonObject firstLesson =
                courses.first()["units"].toArray().first()["lessons"].toArray().first().toObject();
        QVERIFY(firstLesson.value("parts").toArray().first().toObject().value("LearningTime").toInt() > 0);

        // Asked with 2 and 0, the task list must hold exactly two tasks, and the first task needs
        // parts and a package URL on this server.
        const Reply tasks = run([](QObject *r) { return ZamtoWebHttpApi::getKivrangetTaskList(r, 2, 0); });
        const QJsonArray taskList = QJsonDocument::fromJson(tasks.text.toUtf8()).object().value("data").toArray();
        QCOMPARE(taskList.size(), 2);
        QVERIFY(!taskList.first()["parts"].toArray().isEmpty());
        QVERIFY(taskList.first()["zip_url"].toString().startsWith(m_server->baseUrl()));

        // The notification list asked with 20 and 2 must hold exactly two entries.
        const Reply notices = run([](QObject *r) { return ZamtoWebHttpApi::getKivrangetnotificationList(r, 20, 2); });
        QCOMPARE(QJsonDocument::fromJson(notices.text.toUtf8())["data"]["notifications"].toArray().size(), 2);

        // Switches to the teacher account for the class call; init restores demo before the next
        // test.
        QVERIFY(logIn(*m_server, "teacher", "teacher"));
        const Reply classes = run([](QObject *r) { return ZamtoWebHttpApi::getKivrangetTeacherClass(r); });
        const QJsonArray classList = QJsonDocument::fromJson(classes.text.toUtf8())["data"].toArray();
        QVERIFY(!classList.isEmpty());
        QVERIFY(classList.first()["class_participation_degree_url"].toString().startsWith(m_server->baseUrl()));
    }

    // Each group that arrives is written to the study-data file with its rows; a body that is
    // not a list of rows is refused and logged.
    void studyDataIsRecorded()
    {
        // Both logs are removed so the counts below start from zero.
        QFile::remove(m_server->studyDataLog());
        QFile::remove(m_server->unansweredLog());
        QSignalSpy received(m_server, &DemoServer::studyDataReceived);
        const QString rows = R"([{"group_id":12,"part_id":31010101,"content_id":1101,"iscorrect":1,"scores":90},)"
                             R"({"group_id":12,"part_id":31010101,"content_id":1102,"iscorrect":0,"scores":40}])";
        // Both rows belong to group 12, so exactly one signal and one log line are expected.
        QVERIFY(run([&](QObject *r) { return ZamtoWebHttpApi::postKivransaveData(r, rows); }).ok);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.first().at(0).toInt(), 12);
        // The study-data file holds one JSON record per line, with the group id, the user name and
        // the group's rows in order.
        const QList<QByteArray> lines = testsupport::readFile(m_server->studyDataLog()).trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        const QJsonObject record = QJsonDocument::fromJson(lines.first()).object();
        QCOMPARE(record.value("group_id").toInt(), 12);
        QCOMPARE(record.value("user").toString(), QStringLiteral("demo"));
        QCOMPARE(record.value("rows").toArray().size(), 2);
        QCOMPARE(record.value("rows").toArray().at(1).toObject().value("content_id").toInt(), 1102);

        // A body that is not a JSON list is refused with kBadRequest, emits no signal and adds one
        // unanswered line.
        const Reply bad = run([](QObject *r) { return ZamtoWebHttpApi::postKivransaveData(r, "not rows"); });
        QCOMPARE(bad.code, int(DemoServer::kBadRequest));
        QCOMPARE(received.count(), 1);
        QCOMPARE(unanswered().size(), 1);
    }

    // A recording sent for a part of the portfolio's unit shows up in the portfolio and can be fetched.
    void recordingShowsInThePortfolio()
    {
        const QString wav = m_root.filePath("hello.wav");
        // Writes a 204-byte file ("RIFF" followed by 200 bytes) whose bytes are compared with the
        // fetched copy below.
        QVERIFY(testsupport::writeFile(wav, QByteArray("RIFF") + QByteArray(200, '\2')));
        QVERIFY(run([&](QObject *r) {
                    return ZamtoWebHttpApi::uploadKivransaveSpeechContent(r, wav, QByteArray(), 21010201, "1772400000",
                                                                          2, 0, "speech");
                }).ok);
        const Reply list = run([](QObject *r) {
            return ZamtoWebHttpApi::getKivrangetDigitalPortfolioList(r, "2101", "20", "0", "21010201");
        });
        const QJsonArray records = QJsonDocument::fromJson(list.text.toUtf8())["data"]["records"].toArray();
        QVERIFY(!records.isEmpty());
        // The newest upload is expected to be the last record in the list.
        const QJsonObject mine = records.last().toObject();
        QCOMPARE(mine.value("type").toString(), QStringLiteral("speech"));
        QCOMPARE(mine.value("part_id").toString(), QStringLiteral("21010201"));
        int status = 0;
        // The file URL in the record must serve back exactly the bytes that were uploaded.
        QCOMPARE(rawGet(mine.value("fileurl").toString(), &status), testsupport::readFile(wav));
        QCOMPARE(status, 200);
    }

    // Requests the server cannot answer get 404 and a line in the log; files stay inside their folders.
    void unknownRequestsAreLogged_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("unknown call") << "components/things/kivrangetThings/1/";
        QTest::newRow("unknown path") << "somewhere/else";
        // The encoded dot segments try to leave the packages and uploads folders; these must get
        // 404 like any unknown path.
        QTest::newRow("way up") << "files/packages/%2e%2e/catalogue.json";
        QTest::newRow("state outside uploads") << "files/uploads/..%2fstudydata.jsonl";
        QTest::newRow("unknown page") << "web/nothing";
    }

    void unknownRequestsAreLogged()
    {
        QFETCH(QString, path);
        // Each row must add exactly one log line, so the log is cleared first.
        QFile::remove(m_server->unansweredLog());
        int status = 0;
        rawGet(m_server->baseUrl() + path, &status);
        QCOMPARE(status, 404);
        QCOMPARE(unanswered().size(), 1);
    }

    void switches_data()
    {
        // Each row changes one DemoOptions field on a private server: the newer-version flag, the
        // call count that ends a session, or the answer delay.
        QTest::addColumn<bool>("newer");
        QTest::addColumn<int>("reloginAfter");
        QTest::addColumn<int>("slowMs");
        QTest::newRow("plain") << false << 0 << 0;
        QTest::newRow("newer version") << true << 0 << 0;
        QTest::newRow("re-login after 3 calls") << false << 3 << 0;
        QTest::newRow("slow") << false << 0 << 400;
    }

    void switches()
    {
        QFETCH(bool, newer);
        QFETCH(int, reloginAfter);
        QFETCH(int, slowMs);
        DemoOptions o = options();
        o.newerVersion = newer;
        o.reloginAfter = reloginAfter;
        o.slowMs = slowMs;
        // Shares the state folder with the main server but answers on its own port; logIn
        // redirects the client to it.
        DemoServer server(o);
        QString error;
        QVERIFY(server.load(&error));
        QVERIFY(server.listen());
        QVERIFY(logIn(server, "demo", "demo"));

        int ended = 0;
        // Counts the replies that the client treats as an ended session; the handler is cleared
        // before ended goes out of scope.
        EntityNetworkReplyHolder::setSessionEndedHandler([&](const BaseEntity &) { ++ended; });
        QElapsedTimer clock;
        clock.start();
        const Reply version = run([](QObject *r) { return ZamtoWebHttpApi::getKivrangetOssInfo2(r); });
        // With slowMs set, every answer is delayed, so the call takes at least that long.
        QVERIFY(clock.elapsed() >= slowMs);
        QVERIFY(version.ok);
        const UpdataInfo info = dataOf<UpdataInfo>(version);
        // The reported app version must count as newer only when the switch is on.
        QCOMPARE(StringUtility::hasNewVersion(info.app_version), newer);
        int status = 0;
        // The update URL in the reply must serve a file.
        QVERIFY(!rawGet(info.app_update_url, &status).isEmpty());
        QCOMPARE(status, 200);

        // Calls 2 and 3 of the session; with the switch the third ends it and so does every later one.
        QVERIFY(run([](QObject *r) { return ZamtoWebHttpApi::getKivrangetCourseInfoList(r); }).ok);
        const Reply third = run([](QObject *r) { return ZamtoWebHttpApi::getKivrangetCourseInfoList(r); });
        const Reply fourth = run([](QObject *r) { return ZamtoWebHttpApi::getKivrangetCourseInfoList(r); });
        EntityNetworkReplyHolder::setSessionEndedHandler(nullptr);
        QCOMPARE(third.ok, reloginAfter == 0);
        QCOMPARE(fourth.ok, reloginAfter == 0);
        // With the switch, the third and fourth calls each end the session, giving two calls;
        // without it there are none.
        QCOMPARE(ended, reloginAfter == 0 ? 0 : 2);
        if (reloginAfter > 0) {
            QCOMPARE(third.code, int(DemoServer::kSessionEnded));
            // A fresh log-in starts a new session, so the next call is accepted again.
            QVERIFY(logIn(server, "demo", "demo"));
            QVERIFY(run([](QObject *r) { return ZamtoWebHttpApi::getKivrangetCourseInfoList(r); }).ok);
        }
    }

    // The data page brings the web channel's script and sends {"date": ...} through "webBridge".
    void dataPageUsesTheBridge()
    {
        int status = 0;
        // Fetched raw to check the page text itself, including today's date in ISO form.
        const QString page = QString::fromUtf8(rawGet(m_server->url("web/participation"), &status));
        QCOMPARE(status, 200);
        QVERIFY(page.contains("webBridge"));
        QVERIFY(page.contains("slot_recvMessageFromHtml(JSON.stringify({ date: date }))"));
        QVERIFY(page.contains(QDate::currentDate().toString(Qt::ISODate)));
        // The page loads the web channel script from this server.
        const QByteArray script = rawGet(m_server->url("web/qwebchannel.js"), &status);
        QCOMPARE(status, 200);
        QVERIFY(script.contains("QWebChannel"));
    }

    // The program as run.sh starts it: it tells its port and prints the accounts.
    void programStarts()
    {
        QProcess process;
        const QString portFile = m_root.filePath("port");
        // Starts the built program named by YELT_DEMO_SERVER with the sample course, its own state
        // subfolder and a file in which it reports its port.
        process.start(qEnvironmentVariable("YELT_DEMO_SERVER"),
                      {"--course", sampleCourse(), "--state", m_state.filePath("program"), "--port-file", portFile});
        QVERIFY(process.waitForStarted());
        // Waits for a non-empty file, not just for the file to exist, so a file that is still
        // empty is never read.
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(portFile).size() > 0; }, 30000));
        const int port = testsupport::readFile(portFile).trimmed().toInt();
        QVERIFY(port > 0);
        int status = 0;
        // Any call answered with 200 shows that the program is serving on the port it reported.
        rawGet(QStringLiteral("http://127.0.0.1:%1/components/commons/getCommonDomain").arg(port), &status);
        QCOMPARE(status, 200);
        process.terminate();
        QVERIFY(process.waitForFinished(5000));
        // Standard output is read after the program has finished, so everything it printed is
        // there.
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(out.contains("demo / demo") && out.contains("teacher / teacher"), qPrintable(out));
    }

    // A family's part table that clashes with another or points nowhere stops the build with a reason.
    void generatorRefusesBrokenTables_data()
    {
        // Each row gives a broken parts/b.json and a piece of text the generator must print on
        // standard error.
        QTest::addColumn<QByteArray>("family");
        QTest::addColumn<QString>("reason");
        QTest::newRow("content defined twice")
                << QByteArray(R"({"contents":{"shared":{"parts":[{"name":"b","file":{"events":[{"type":"text"}]}}]}}})")
                << "content shared is defined twice";
        QTest::newRow("lesson in a missing unit")
                << QByteArray(R"({"lessons":[{"course":"c","level":1,"unit":5,"name":"x","content":"shared"}]})")
                << "no unit c/1/5";
        QTest::newRow("lesson of an unknown content")
                << QByteArray(R"({"lessons":[{"course":"c","level":1,"unit":1,"name":"x","content":"nothing"}]})")
                << "unknown content nothing";
        QTest::newRow("question without its question list")
                << QByteArray(R"({"contents":{"quiz":{"parts":[{"name":"listen","file":{"events":[)"
                              R"({"type":"text"},{"type":"multipleChoices","content_id":9,)"
                              R"("items":[{"id":1,"text":"Yes","isCorrect":true}]}]}}]}}})")
                << "part 1 (listen): the multipleChoices event 9 asks no question";
        // For unparsable JSON only the file name is required in the message.
        QTest::newRow("not JSON") << QByteArray("{") << "b.json";
    }

    void generatorRefusesBrokenTables()
    {
        QFETCH(QByteArray, family);
        QFETCH(QString, reason);
        QTemporaryDir tables;
        // The catalogue has course c with one level that holds one unit and no lessons, so unit 1
        // exists and unit 5 does not.
        QVERIFY(testsupport::writeFile(tables.filePath("catalogue.json"), R"({"courses":[{"key":"c","levels":[{"units":[{"lessons":[]}]}]}]})"));
        QVERIFY(testsupport::writeFile(tables.filePath("parts/a.json"),
                                       R"({"contents":{"shared":{"parts":[{"name":"a","file":{"events":[{"type":"text"}]}}]}}})"));
        QVERIFY(testsupport::writeFile(tables.filePath("parts/b.json"), family));
        QProcess generator;
        // Runs the generator named by YELT_MAKE_COURSE with the tables folder, an output folder
        // and "test", and expects exit code 1.
        generator.start(qEnvironmentVariable("YELT_MAKE_COURSE"), {tables.path(), tables.filePath("out"), "test"});
        QVERIFY(generator.waitForFinished(30000));
        QCOMPARE(generator.exitCode(), 1);
        const QString err = QString::fromUtf8(generator.readAllStandardError());
        QVERIFY2(err.contains(reason), qPrintable(err));
    }

    // Clears the shared base URL so the client no longer points at the server started here.
    void cleanupTestCase() { ZamtoWebHttpApi::setBaseUrl(QString()); }
};

QTEST_MAIN(tst_DemoServer)
#include "tst_demoserver.moc"
