/*
 * Tests how ZamtoWebHttpApi builds requests by sending them to a local TestHttpServer and decoding
 * what arrives. Environment variables set once give the default base and lookup addresses. A table
 * of ApiCase rows pairs each API call with its expected method, decoded path, query, form body and
 * timeout. requestsReachServer replays every row and also checks the fixed headers. Other cases
 * cover the multipart speech upload, the domain lookup and the switch to the address it returns,
 * timeout failure, and secrets kept out of the log file and recent lines.
 */
#include <QtTest>

#include <functional>

#include "entitynetworkreplyholder.h"
#include "httpmgr.h"
#include "logindetailsinfoentity.h"
#include "logmgr.h"
#include "pathutil.h"
#include "networkreplyholder.h"
#include "stringutility.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "userinfomgr.h"
#include "zamtowebhttpapi.h"

using Pairs = QList<QPair<QString, QString>>;

namespace {
// Values that break a form or a path unless they are encoded.
const QString kNasty = QString::fromUtf8("a&b=c+d%25 e/f?中文");
// Token with & = + % and non-ASCII characters, so a query or header that is not encoded correctly
// would fail to match.
const QString kToken = QString::fromUtf8("tok&en=+%中");

// One table row: which call to make and what the server must receive for it.
struct ApiCase
{
    const char *name;
    // Makes the request with the given receiver as the holder's parent.
    std::function<EntityNetworkReplyHolder *(QObject *)> call;
    QByteArray method;
    QStringList pathSegments; // decoded, after the base address
    // When true the query must be exactly the common list built in requestsReachServer and `query`
    // is ignored.
    bool commonQuery;         // the five common parameters
    Pairs query;              // when not the common ones
    Pairs body;
    // Expected holder timeout at scale 1.0, which init restores.
    int timeoutMs;
};
}

class tst_ZamtoWebHttpApi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void defaultBaseFromEnvironment();
    void requestsReachServer_data();
    void requestsReachServer();
    void uploadSendsTenParts();
    void lookupThenCallsGoToVok();
    void shortenedTimeoutFails();
    void secretsStayOutOfTheLog();

private:
    QList<ApiCase> cases();
    TempDataRoot m_root;
    TestHttpServer *m_server = nullptr;
    QString m_mac;
};

void tst_ZamtoWebHttpApi::initTestCase()
{
    m_server = new TestHttpServer;
    QVERIFY(m_server->listen());
    // Set before any ZamtoWebHttpApi call in this process, so the default base and lookup
    // addresses come from these variables.
    qputenv("YELT_SERVER_URL", m_server->url("default/").toUtf8());
    qputenv("YELT_LOOKUP_URL", m_server->url("components/commons/getCommonDomain").toUtf8());
    // The host MAC address serves as the expected uuid and x-uuid, and appears in the User-Agent.
    m_mac = StringUtility::getHostMacAddress();
}

void tst_ZamtoWebHttpApi::init()
{
    m_server->clearRequests();
    m_server->setDefaultResponse(TestHttpResponse::json(R"({"errcode":0})"));
    // Every case starts with the awkward token, so token encoding is checked in every request.
    userInfoMgr::instance()->setToken(kToken);
    ZamtoWebHttpApi::setTimeoutScale(1.0);
}

void tst_ZamtoWebHttpApi::cleanupTestCase()
{
    delete m_server;
}

void tst_ZamtoWebHttpApi::defaultBaseFromEnvironment()
{
    // Runs first, because QtTest runs slots in declaration order, before any case calls
    // setBaseUrl.
    QCOMPARE(ZamtoWebHttpApi::baseUrl(), m_server->url("default/"));
    QObject receiver;
    ZamtoWebHttpApi::getKivrangetPtLessons(&receiver);
    QVERIFY(m_server->waitForRequests(1));
    QCOMPARE(m_server->requests().first().path, QByteArray("/default/components/lessons/kivrangetPtLessons/"));
}

QList<ApiCase> tst_ZamtoWebHttpApi::cases()
{
    const Pairs none;
    const QStringList c = {"components"};
    // An empty last segment means a trailing slash; "tasks" has none. kNasty, "%1" and non-ASCII
    // path parts must arrive percent-encoded. GET calls wait 15000 ms, the log-in 30000 ms and the
    // other POSTs 20000 ms; the log-in sends no query at all.
    return {
        {"oss", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetOssInfo2(r); }, "GET",
         c + QStringList{"commons", "kivrangetOssInfo2", ""}, true, none, none, 15000},
        {"notifications", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetnotificationList(r, 20, 40); }, "GET",
         c + QStringList{"notifications", "kivrangetnotificationList", "20", "40", ""}, true, none, none, 15000},
        {"teacher class", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetTeacherClass(r); }, "GET",
         c + QStringList{"groups", "kivrangetTeacherClass", ""}, true, none, none, 15000},
        {"courses", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetCourseInfoList(r); }, "GET",
         c + QStringList{"courses", "kivrangetCourseInfoList", ""}, true, none, none, 15000},
        {"portfolio",
         [](QObject *r) { return ZamtoWebHttpApi::getKivrangetDigitalPortfolioList(r, kNasty, "2", "%1", QString::fromUtf8("四")); },
         "GET", c + QStringList{"units", "kivrangetDigitalPortfolioList", kNasty, "2", "%1", QString::fromUtf8("四"), ""},
         true, none, none, 15000},
        {"learning time", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetCourseLearningTimeList(r, kNasty); }, "GET",
         c + QStringList{"courses", "kivrangetCourseLearningTimeList", kNasty, ""}, true, none, none, 15000},
        {"parts", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetLessonpartList(r, 57); }, "GET",
         c + QStringList{"lessonparts", "kivrangetLessonpartList", "57", ""}, true, none, none, 15000},
        {"tasks", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetTaskList(r, 10, 0); }, "GET",
         c + QStringList{"tasks", "kivrangetTaskList", "10", "0"}, true, none, none, 15000},
        {"vok lessons", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetVokLessonList(r, 8); }, "GET",
         c + QStringList{"lessons", "kivrangetVokLessonList", "8", ""}, true, none, none, 15000},
        {"lessons", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetLessonList(r, 9); }, "GET",
         c + QStringList{"lessons", "kivrangetLessonList", "9", ""}, true, none, none, 15000},
        {"units", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetUnitList(r, 3, 5); }, "GET",
         c + QStringList{"units", "kivrangetUnitList", "3", "5", ""}, true, none, none, 15000},
        {"levels", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetLevelList(r, 3); }, "GET",
         c + QStringList{"courses", "kivrangetLevelList", "3", ""}, true, none, none, 15000},
        {"placement lessons", [](QObject *r) { return ZamtoWebHttpApi::getKivrangetPtLessons(r); }, "GET",
         c + QStringList{"lessons", "kivrangetPtLessons", ""}, true, none, none, 15000},
        {"log-in", [](QObject *r) { return ZamtoWebHttpApi::postKivranloginDes(r, kNasty, "p+w/=="); }, "POST",
         c + QStringList{"users", "kivranloginDes", ""}, false, none,
         Pairs{{"username", kNasty}, {"password", "p+w/=="}, {"version", "1.1.3"}, {"device_platform", "pc"},
               {"uuid", m_mac}, {"school_key", "school"}},
         30000},
        {"study data",
         [](QObject *r) { return ZamtoWebHttpApi::postKivransaveData(r, QString::fromUtf8("[\n    {\"answer\": \"a&b=c+d%\", \"text\": \"你好\"}\n]")); },
         "POST", c + QStringList{"contents", "kivransaveData", ""}, false, Pairs{{"access_token", kToken}},
         Pairs{{"data", QString::fromUtf8("[\n    {\"answer\": \"a&b=c+d%\", \"text\": \"你好\"}\n]")},
               {"device_platform", "pc"}, {"app_version", "1.1.3"}, {"uuid", m_mac}, {"school_key", "school"}},
         20000},
        {"password change", [](QObject *r) { return ZamtoWebHttpApi::postKivranmodifyPassword(r, "old&1", "new=%2+"); },
         "POST", c + QStringList{"users", "kivranmodifyPassword", ""}, false, Pairs{{"access_token", kToken}},
         Pairs{{"oldpassword", "old&1"}, {"password", "new=%2+"}, {"device_platform", "pc"}, {"app_version", "1.1.3"},
               {"uuid", m_mac}, {"school_key", "school"}},
         20000},
    };
}

void tst_ZamtoWebHttpApi::requestsReachServer_data()
{
    QTest::addColumn<int>("index");
    const auto all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << i;
}

void tst_ZamtoWebHttpApi::requestsReachServer()
{
    QFETCH(int, index);
    // cases() is rebuilt on each call, so it reads m_mac as set in initTestCase.
    const ApiCase tc = cases().at(index);
    // A base with a "vok/" path, so the decoded path must start with "" and "vok".
    ZamtoWebHttpApi::setBaseUrl(m_server->url("vok/"));
    QObject receiver;
    EntityNetworkReplyHolder *h = tc.call(&receiver);
    QCOMPARE(h->parent(), &receiver);
    QVERIFY(h->holder());
    QCOMPARE(h->holder()->timeoutMs(), tc.timeoutMs);
    QSignalSpy ok(h, &EntityNetworkReplyHolder::signal_onSuccess);
    QVERIFY(ok.wait());
    QCOMPARE(m_server->requestCount(), 1);
    const RecordedRequest r = m_server->requests().first();

    QCOMPARE(r.method, tc.method);
    QStringList segments;
    // The path is split at raw slashes before decoding, so the encoded "/" inside kNasty must stay
    // within one segment.
    for (const QByteArray &s : r.path.split('/'))
        segments << QString::fromUtf8(QByteArray::fromPercentEncoding(s));
    QCOMPARE(segments, QStringList({"", "vok"}) + tc.pathSegments);

    const Pairs common{{"access_token", kToken}, {"app_version", "1.1.3"}, {"device_platform", "pc"},
                       {"school_key", "school"}, {"uuid", m_mac}};
    // decodeForm keeps order, so the common parameters must arrive in this alphabetical order.
    QCOMPARE(TestHttpServer::decodeForm(r.query), tc.commonQuery ? common : tc.query);
    QCOMPARE(TestHttpServer::decodeForm(r.body), tc.body);
    // A "+" never goes out bare, where a server would read it as a space.
    QVERIFY(!r.body.contains('+'));
    QVERIFY(!r.query.contains('+'));

    HeaderList headers;
    // GET requests must carry no Content-Type header, so it is expected only for POST.
    if (tc.method == "POST")
        headers << qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    headers << qMakePair(QByteArray("x-c"), QByteArray("4")) << qMakePair(QByteArray("x-v"), QByteArray("1"))
            << qMakePair(QByteArray("x-vs"), QByteArray("1.0"))
            << qMakePair(QByteArray("x-sn"), QByteArray("5e0d7a93c1f84b26e9a0d3c7b18f4e62"))
            << qMakePair(QByteArray("x-uuid"), m_mac.toLatin1())
            << qMakePair(QByteArray("User-Agent"), ("Quenbar windows_1.1.3;(PC);IDFA" + m_mac).toUtf8())
            << qMakePair(QByteArray("x-ssotoken"), kToken.toUtf8());
    QCOMPARE(r.headersNamed({"content-type", "x-c", "x-v", "x-vs", "x-sn", "x-uuid", "user-agent", "x-ssotoken"}),
             headers);
}

void tst_ZamtoWebHttpApi::uploadSendsTenParts()
{
    ZamtoWebHttpApi::setBaseUrl(m_server->url("vok/"));
    const QString file = m_root.filePath("rec/record_7.wav");
    QVERIFY(testsupport::writeFile(file, "WAVDATA"));
    QObject receiver;
    EntityNetworkReplyHolder *h = ZamtoWebHttpApi::uploadKivransaveSpeechContent(
            &receiver, file, "ignored", 12, "1700000000", 9, 3, QString::fromUtf8("speech"));
    // -1 means the upload has no timeout.
    QCOMPARE(h->holder()->timeoutMs(), -1);
    QSignalSpy ok(h, &EntityNetworkReplyHolder::signal_onSuccess);
    QVERIFY(ok.wait());
    const RecordedRequest r = m_server->requests().first();
    QCOMPARE(r.path, QByteArray("/vok/components/contents/kivransaveSpeechContent/"));
    QCOMPARE(TestHttpServer::decodeForm(r.query), (Pairs{{"access_token", kToken}}));
    const auto parts = TestHttpServer::parseMultipart(r.header("Content-Type"), r.body);
    QStringList names;
    QStringList values;
    for (const auto &p : parts) {
        names << QString::fromLatin1(p.name);
        values << QString::fromUtf8(p.data);
    }
    // The file part comes first and the fields follow in alphabetical order. The arguments map as
    // part_id 12, timestamp 1700000000, duration 9, category_first_id 3 and type "speech", while
    // "ignored" shows up in no part.
    QCOMPARE(names, QStringList({"file", "app_version", "category_first_id", "device_platform", "duration", "part_id",
                                 "school_key", "timestamp", "type", "uuid"}));
    QCOMPARE(values, QStringList({"WAVDATA", "1.1.3", "3", "pc", "9", "12", "school", "1700000000", "speech", m_mac}));
    // The part's file name is the base name of the local path, without its directory.
    QCOMPARE(parts[0].fileName, QByteArray("record_7.wav"));
}

void tst_ZamtoWebHttpApi::lookupThenCallsGoToVok()
{
    // With an empty token the lookup must send an empty x-ssotoken and, later, an empty
    // access_token value.
    userInfoMgr::instance()->setToken(QString());
    // The server hands out its address without the closing "/".
    const QByteArray vok = m_server->url("server2").toUtf8();
    m_server->setRoute("/components/commons/getCommonDomain",
                       TestHttpResponse::json(R"({"errcode":0,"data":{"VOK":")" + vok + R"(","QUENBAR":"x"}})"));
    QObject receiver;
    EntityNetworkReplyHolder *h = ZamtoWebHttpApi::getCommonDomain(&receiver);
    // The lookup waits 5000 ms. It goes to the address from YELT_LOOKUP_URL and not to the base
    // address.
    QCOMPARE(h->holder()->timeoutMs(), 5000);
    QSignalSpy ok(h, &EntityNetworkReplyHolder::signal_onSuccess);
    QVERIFY(ok.wait());
    const RecordedRequest lookup = m_server->requests().first();
    QCOMPARE(lookup.target, QByteArray("/components/commons/getCommonDomain"));
    QCOMPARE(lookup.header("x-c"), QByteArray("4"));
    QCOMPARE(lookup.header("x-ssotoken"), QByteArray());

    // What the log-in window does with the reply.
    HttpEntity<ServerData> reply;
    // The success signal's first argument is the reply body text, parsed the same way the log-in
    // window would parse it.
    QVERIFY(fromJson(ok.first().first().toString(), reply));
    ZamtoWebHttpApi::setBaseUrl(reply.data.VOK);
    EntityNetworkReplyHolder *unitList = ZamtoWebHttpApi::getKivrangetUnitList(&receiver, 3, 5);
    QSignalSpy unitListDone(unitList, &EntityNetworkReplyHolder::signal_onFinish);
    QVERIFY(m_server->waitForRequests(2));
    const RecordedRequest units = m_server->requests().at(1);
    // The returned address has no closing "/", yet the path gets one separator before
    // "components".
    QCOMPARE(units.path, QByteArray("/server2/components/units/kivrangetUnitList/3/5/"));
    // The query is compared as raw bytes, so this pins both the order and the encoding of the MAC
    // address.
    QCOMPARE(units.query, QByteArray("access_token=&app_version=1.1.3&device_platform=pc&school_key=school&uuid=")
                                  + QUrl::toPercentEncoding(m_mac));
    // Answered before the next case: a reply cut off with its receiver closes its connection while
    // the next case's request may already be queued on it, and a busy machine then fails that one.
    QVERIFY(!unitListDone.isEmpty() || unitListDone.wait(30000));
}

void tst_ZamtoWebHttpApi::shortenedTimeoutFails()
{
    ZamtoWebHttpApi::setBaseUrl(m_server->url("vok/"));
    // 0.005 × 20000 ms gives the 100 ms checked below.
    ZamtoWebHttpApi::setTimeoutScale(0.005);
    m_server->setDefaultResponse(TestHttpResponse::hang());
    QObject receiver;
    EntityNetworkReplyHolder *h = ZamtoWebHttpApi::postKivransaveData(&receiver, "[]");
    QCOMPARE(h->holder()->timeoutMs(), 100);
    QSignalSpy failure(h, &EntityNetworkReplyHolder::signal_onFailure);
    QSignalSpy finish(h, &EntityNetworkReplyHolder::signal_onFinish);
    QSignalSpy abort(h, &EntityNetworkReplyHolder::signal_onAbort);
    // A timeout emits abort and exactly one failure with errcode 4, but no finish.
    QVERIFY(abort.wait());
    QCOMPARE(failure.size(), 1);
    QCOMPARE(failure.first().first().value<BaseEntity>().errcode, 4);
    QCOMPARE(finish.size(), 0);
}


// A log-in, a password change and a GET with a token: the day's log keeps its lines but none
// of the secrets, in whatever form they were written.
void tst_ZamtoWebHttpApi::secretsStayOutOfTheLog()
{
    // The five values and the session cookie are distinct strings, so any of them found in the log
    // can only come from these requests.
    const QString token = QStringLiteral("SeCrEtToKeN42");
    const QString serverToken = QStringLiteral("ServerTok777");
    const QString loginPassword = QStringLiteral("EncPw+/9kQ==");
    const QString oldPassword = QStringLiteral("OldPw-1!&x");
    const QString newPassword = QStringLiteral("NewPw-2!=y");
    // Starts logging so the calls below are written to the day's log file.
    LogMgr::instance()->init();
    userInfoMgr::instance()->setToken(token);
    ZamtoWebHttpApi::setBaseUrl(m_server->url("vok/"));
    const QString session = QStringLiteral("SessIonXyz55");
    TestHttpResponse loginReply =
        TestHttpResponse::json(QString("{\"errcode\":0,\"data\":{\"id\":7,\"access_token\":\"%1\","
                                       "\"password\":\"%2\"}}")
                                   .arg(serverToken, loginPassword)
                                   .toUtf8());
    // The session id arrives only in a cookie, so its value must not be logged when the cookie is.
    loginReply.headers << qMakePair(QByteArray("Set-Cookie"), ("PHPSESSID=" + session + "; path=/").toUtf8());
    m_server->setRoute("/vok/components/users/kivranloginDes/", loginReply);
    QObject receiver;
    const QList<std::function<EntityNetworkReplyHolder *()>> calls{
        [&] { return ZamtoWebHttpApi::postKivranloginDes(&receiver, "pupil", loginPassword); },
        [&] { return ZamtoWebHttpApi::postKivranmodifyPassword(&receiver, oldPassword, newPassword); },
        [&] { return ZamtoWebHttpApi::getKivrangetCourseInfoList(&receiver); },
    };
    // Each call is awaited before the next, so all three are logged before the file is read.
    for (const auto &call : calls) {
        EntityNetworkReplyHolder *h = call();
        QSignalSpy done(h, &EntityNetworkReplyHolder::signal_onSuccess);
        QVERIFY(done.wait());
    }

    QFile file(PathUtil::joinPath(PathUtil::getLogPath(), LogMgr::instance()->logFileName()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    // These lines must be present, proving the requests were logged at all; the cookie line shows
    // its name may be logged but not its value.
    for (const char *line : {"post url:", "get url:", "getToken m_token:", "signal_onSuccess", "phpsessionid:name:PHPSESSID"})
        QVERIFY2(log.contains(line), line);
    for (const QString &secret : {token, serverToken, loginPassword, oldPassword, newPassword, session}) {
        // The percent-encoded form catches secrets logged as part of URLs or form bodies; it
        // differs from the raw form for values with + / = & !.
        for (const QByteArray &form : {secret.toUtf8(), QUrl::toPercentEncoding(secret)})
            QVERIFY2(!log.contains(form), form.constData());
    }
    // The in-memory recent lines are checked as well, separately from the file.
    for (const QString &secret : {token, serverToken, loginPassword, oldPassword, newPassword, session})
        for (const QString &line : LogMgr::instance()->recentLines())
            QVERIFY2(!line.contains(secret), qPrintable(line));
}

QTEST_GUILESS_MAIN(tst_ZamtoWebHttpApi)
#include "tst_zamtowebhttpapi.moc"
