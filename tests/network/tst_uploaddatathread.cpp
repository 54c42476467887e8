/*
 * Tests UploadDataThread against a local TestHttpServer whose handler reads each request's group
 * id from the first row of the JSON array in the first form field, then answers per group from
 * m_answers. Each case fills the store with groups of study rows and starts a run. It then checks
 * which groups were posted, in what order and under which token, and which groups remain stored.
 * The run object deletes itself when done, so most cases wait on a QPointer becoming null. The
 * cases cover each kind of reply, timeouts, offline mode, overlapping starts, rows written mid-run
 * and account switches.
 */
#include <QtTest>

#include "entitynetworkreplyholder.h"
#include "logindetailsinfoentity.h"
#include "sqlutlity.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "uploaddatathread.h"
#include "userinfomgr.h"
#include "zamtowebhttpapi.h"

class tst_UploadDataThread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void sendsGroupsOneAfterAnother_data();
    void sendsGroupsOneAfterAnother();
    void timeoutStopsRun();
    void offlineOrEmptySendsNothing_data();
    void offlineOrEmptySendsNothing();
    void overlappingStartsNeverPostAGroupTwice();
    void rowWrittenWhileItsGroupIsSentStays();
    void onlyTheLoggedInAccountsGroups_data();
    void onlyTheLoggedInAccountsGroups();

private:
    // Changes only the id and token of the shared user info and keeps the other fields, so later
    // requests carry this account's token.
    static void logIn(int id, const QString &token);
    // Access token of each posted request, in order.
    QStringList postedTokens();
    // Creates a group and gives it `rows` rows, with content ids from 100 up. The answer text
    // holds & = + % so that form encoding is exercised; with zero rows the group exists but has
    // nothing to post.
    int addGroup(int rows);
    // Group ids still in the store, compared as whole ordered lists, so leftover groups from other
    // cases would break them.
    QList<int> storedGroups() { return SqlUtlity::instance()->selectGroupId(0); }
    // Group ids of the posted bodies, in order.
    QList<int> postedGroups();

    TempDataRoot m_root;
    TestHttpServer *m_server = nullptr;
    QObject *m_parent = nullptr;
    // "hang" and "500" are special bodies that make the handler stall or return status 500; a
    // group with no entry gets {"errcode":0}.
    QHash<int, QByteArray> m_answers; // group id -> reply body
    // Called before the reply is chosen, so a case can change the store while the upload is still
    // waiting for this reply.
    std::function<void(int)> m_onRequest; // group id of the request just received
    // Delay of JSON replies only; larger values keep a request in flight long enough for a case to
    // act meanwhile.
    int m_delayMs = 20;
};

void tst_UploadDataThread::initTestCase()
{
    m_server = new TestHttpServer;
    QVERIFY(m_server->listen());
    ZamtoWebHttpApi::setBaseUrl(m_server->baseUrl());
    // The session-ended handler is replaced by one that does nothing, so the errcode 999999 row
    // only tests whether the group is kept.
    EntityNetworkReplyHolder::setSessionEndedHandler([](const BaseEntity &) {});
    m_server->setHandler([this](const RecordedRequest &r) {
        const auto fields = TestHttpServer::decodeForm(r.body);
        // Uses fields.value(0) and rows.first(), so this relies on every posted body having a
        // first field with at least one row.
        const QJsonArray rows = QJsonDocument::fromJson(fields.value(0).second.toUtf8()).array();
        const int group = rows.first().toObject().value("group_id").toVariant().toInt();
        if (m_onRequest)
            m_onRequest(group);
        if (m_answers.value(group) == "hang")
            return TestHttpResponse::hang();
        if (m_answers.value(group) == "500")
            return TestHttpResponse::withStatus(500);
        // A JSON reply whose body comes from m_answers, or the errcode 0 default, delayed by
        // m_delayMs.
        TestHttpResponse resp = TestHttpResponse::json(m_answers.value(group, R"({"errcode":0})"));
        resp.delayMs = m_delayMs;
        return resp;
    });
}

void tst_UploadDataThread::init()
{
    // Each leftover group is passed to updataGroupId so the exact storedGroups comparisons start
    // from what the case itself adds.
    for (int id : storedGroups())
        SqlUtlity::instance()->updataGroupId(id);
    m_server->clearRequests();
    m_answers.clear();
    m_onRequest = nullptr;
    m_delayMs = 20;
    userInfoMgr::instance()->setOffline(false);
    // 2 s: short, yet never reached by a loaded machine's slow reply.
    ZamtoWebHttpApi::setTimeoutScale(0.1);
    // Deleting the old parent also deletes any run object a case left idle under it, through Qt's
    // parent ownership.
    delete m_parent;
    m_parent = new QObject;
}

void tst_UploadDataThread::cleanupTestCase()
{
    delete m_parent;
    delete m_server;
}

int tst_UploadDataThread::addGroup(int rows)
{
    const int id = SqlUtlity::instance()->createGroupId();
    for (int i = 0; i < rows; ++i)
        SqlUtlity::instance()->insertStudydata({{"group_id", QString::number(id)},
                                                {"content_id", QString::number(100 + i)},
                                                {"answer", "a&b=c+d%"}});
    return id;
}

QList<int> tst_UploadDataThread::postedGroups()
{
    QList<int> out;
    for (const RecordedRequest &r : m_server->requests()) {
        const auto fields = TestHttpServer::decodeForm(r.body);
        const QJsonArray rows = QJsonDocument::fromJson(fields.value(0).second.toUtf8()).array();
        out << rows.first().toObject().value("group_id").toVariant().toInt();
    }
    return out;
}

void tst_UploadDataThread::sendsGroupsOneAfterAnother_data()
{
    QTest::addColumn<QByteArray>("firstAnswer");
    // true when the first group must still be stored after its reply, i.e. the reply did not count
    // as accepted.
    QTest::addColumn<bool>("firstKept");
    QTest::newRow("accepted") << QByteArray(R"({"errcode":0})") << false;
    QTest::newRow("refused") << QByteArray(R"({"errcode":5,"errdesc":"bad"})") << true;
    QTest::newRow("session ended") << QByteArray(R"({"errcode":999999,"errdesc":"again"})") << true;
    QTest::newRow("network error") << QByteArray("500") << true;
    QTest::newRow("not json") << QByteArray("<html>portal</html>") << true;
    // A server that received nothing may still answer with something that reads as 0.
    QTest::newRow("errcode null") << QByteArray(R"({"errcode":null})") << true;
    QTest::newRow("errcode abc") << QByteArray(R"({"errcode":"abc"})") << true;
    QTest::newRow("errcode false") << QByteArray(R"({"errcode":false})") << true;
    QTest::newRow("no errcode") << QByteArray(R"({"data":{}})") << true;
    // Only a numeric 0 or the text "0" counts as accepted; null, "abc", false or a missing errcode
    // keep the group.
    QTest::newRow("errcode 0 as text") << QByteArray(R"({"errcode":"0"})") << false;
}

void tst_UploadDataThread::sendsGroupsOneAfterAnother()
{
    QFETCH(QByteArray, firstAnswer);
    QFETCH(bool, firstKept);
    const int first = addGroup(2);
    // The empty middle group is never posted and stays stored. Expected posts are {first, third},
    // and the store keeps {empty}, or {first, empty} when the first reply is refused.
    const int empty = addGroup(0);
    const int third = addGroup(1);
    m_answers[first] = firstAnswer;
    QPointer<UploadDataThread> upload = UploadDataThread::start(m_parent);
    QCOMPARE(upload->parent(), m_parent);
    // A run that reached its end deletes itself; refused or failed groups do not stop it from
    // sending the third.
    QTRY_VERIFY(!upload);
    QCOMPARE(postedGroups(), QList<int>({first, third}));
    QList<int> expected{empty};
    if (firstKept)
        expected.prepend(first);
    QCOMPARE(storedGroups(), expected);
    // Form values came through intact.
    const auto fields = TestHttpServer::decodeForm(m_server->requests().first().body);
    // The raw answer text appears, quoted, inside the decoded JSON, so & = + % survived form
    // encoding and decoding.
    QVERIFY(fields.first().second.contains("\"a&b=c+d%\""));
}

void tst_UploadDataThread::timeoutStopsRun()
{
    const int first = addGroup(1);
    const int second = addGroup(1);
    m_answers[first] = "hang";
    // Scale 0.01 shortens the request timeout well below the test's waits, so the hang times out
    // quickly.
    ZamtoWebHttpApi::setTimeoutScale(0.01);
    QPointer<UploadDataThread> upload = UploadDataThread::start(m_parent);
    QVERIFY(m_server->waitForRequests(1));
    QTRY_VERIFY(!UploadDataThread::running());
    // The extra wait shows no late request for the second group appears after the run stopped.
    QTest::qWait(100);
    QCOMPARE(m_server->requestCount(), 1);
    QCOMPARE(storedGroups(), QList<int>({first, second}));
    // Unlike a completed run, a run stopped by a timeout stays alive under its parent.
    QVERIFY(upload); // idle, with its parent

    // The next run sends them.
    m_server->closeAll();
    m_answers.clear();
    ZamtoWebHttpApi::setTimeoutScale(0.1);
    QPointer<UploadDataThread> next = UploadDataThread::start(m_parent);
    QVERIFY(next != upload);
    QTRY_VERIFY(!next);
    QCOMPARE(postedGroups(), QList<int>({first, first, second}));
    QCOMPARE(storedGroups(), QList<int>());
}

void tst_UploadDataThread::offlineOrEmptySendsNothing_data()
{
    QTest::addColumn<bool>("offline");
    QTest::newRow("offline") << true;
    QTest::newRow("empty store") << false;
}

void tst_UploadDataThread::offlineOrEmptySendsNothing()
{
    QFETCH(bool, offline);
    userInfoMgr::instance()->setOffline(offline);
    // Only the offline row adds a group, so it shows that stored data is held back; the other row
    // has nothing to send.
    if (offline)
        addGroup(1);
    const QList<int> before = storedGroups();
    QPointer<UploadDataThread> upload = UploadDataThread::start(m_parent);
    QTest::qWait(50);
    QCOMPARE(m_server->requestCount(), 0);
    QCOMPARE(storedGroups(), before);
    // A run that sent nothing is not deleted, yet running() reports false.
    QVERIFY(upload);
    QVERIFY(!UploadDataThread::running());
}

void tst_UploadDataThread::overlappingStartsNeverPostAGroupTwice()
{
    const int a = addGroup(1);
    const int b = addGroup(1);
    QObject otherParent;
    m_delayMs = 300; // the second start surely comes while the first reply is awaited
    UploadDataThread *first = UploadDataThread::start(m_parent);
    // A part ends while the first request is in flight: its row lands in a new group.
    QVERIFY(m_server->waitForRequests(1));
    const int c = addGroup(1);
    // A start while a run is in progress returns that same run, whatever parent is passed, and the
    // run still picks up group c.
    UploadDataThread *second = UploadDataThread::start(&otherParent);
    QCOMPARE(second, first);
    // The next part begins before the run is through: its group is still being filled.
    const int d = addGroup(1);
    QPointer<UploadDataThread> guard(first);
    QTRY_VERIFY(!guard);
    // Group d, created after the second start, is not posted and stays stored for a later run.
    QCOMPARE(postedGroups(), QList<int>({a, b, c}));
    QCOMPARE(storedGroups(), QList<int>({d}));
}

void tst_UploadDataThread::rowWrittenWhileItsGroupIsSentStays()
{
    const int a = addGroup(2);
    m_delayMs = 100;
    // Adds a third row to group a while its first request is awaited. The requestCount check
    // limits this to the first request, so the second run's request for a adds nothing.
    m_onRequest = [&](int group) {
        if (group == a && m_server->requestCount() == 1)
            SqlUtlity::instance()->insertStudydata({{"group_id", QString::number(a)}, {"content_id", "900"}});
    };
    QPointer<UploadDataThread> upload = UploadDataThread::start(m_parent);
    QTRY_VERIFY(!upload);
    auto rowsOf = [](const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).array(); };
    QCOMPARE(rowsOf(TestHttpServer::decodeForm(m_server->requests().at(0).body).value(0).second).size(), 2);
    // Only the two rows that were sent are removed; the group stays because it still holds the row
    // written mid-send.
    QCOMPARE(storedGroups(), QList<int>({a}));
    const QJsonArray left = rowsOf(SqlUtlity::instance()->selectStudydata(a));
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().toObject().value("content_id").toInt(), 900);

    // The next run sends that row alone and the group goes.
    upload = UploadDataThread::start(m_parent);
    QTRY_VERIFY(!upload);
    QCOMPARE(m_server->requestCount(), 2);
    QCOMPARE(rowsOf(TestHttpServer::decodeForm(m_server->requests().at(1).body).value(0).second).size(), 1);
    QCOMPARE(storedGroups(), QList<int>());
}

void tst_UploadDataThread::logIn(int id, const QString &token)
{
    loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
    user.id = id;
    userInfoMgr::instance()->setUserInfo(user);
    userInfoMgr::instance()->setToken(token);
}

QStringList tst_UploadDataThread::postedTokens()
{
    QStringList out;
    for (const RecordedRequest &r : m_server->requests()) {
        // The access token travels in the query string, not the form body.
        for (const auto &field : TestHttpServer::decodeForm(r.query))
            if (field.first == QLatin1String("access_token"))
                out << field.second;
    }
    return out;
}

// A shared school computer: pupil A's queued answers wait for A, whoever logs in meanwhile, and
// are never sent under another pupil's token.
void tst_UploadDataThread::onlyTheLoggedInAccountsGroups_data()
{
    QTest::addColumn<bool>("switchDuringRun");
    QTest::newRow("after A's run") << false;
    QTest::newRow("while A's run awaits a reply") << true;
}

void tst_UploadDataThread::onlyTheLoggedInAccountsGroups()
{
    QFETCH(bool, switchDuringRun);
    logIn(11, "tokenA");
    const int a1 = addGroup(1);
    const int a2 = addGroup(1);
    QPointer<UploadDataThread> runA;
    if (switchDuringRun) {
        m_delayMs = 300;
        runA = UploadDataThread::start(m_parent);
        QVERIFY(m_server->waitForRequests(1));
    }
    logIn(22, "tokenB");
    const int b1 = addGroup(1);
    QPointer<UploadDataThread> runB = UploadDataThread::start(m_parent);
    // A log-in as another account means a new run object. Without the switch mid-run runA is still
    // null, so this only checks that runB exists.
    QVERIFY(runB != runA);
    QTRY_VERIFY(!runB && !runA);
    QList<int> expectedPosts{b1};
    QStringList expectedTokens{"tokenB"};
    if (switchDuringRun) {
        // A's request already on its way completes; A's second group waits.
        expectedPosts.prepend(a1);
        expectedTokens.prepend("tokenA");
    }
    QCOMPARE(postedGroups(), expectedPosts);
    QCOMPARE(postedTokens(), expectedTokens);
    // Without a mid-run switch, neither of A's groups is sent while B is logged in.
    const QList<int> waiting = switchDuringRun ? QList<int>{a2} : QList<int>{a1, a2};
    QCOMPARE(storedGroups(), waiting);

    // A's next log-in sends A's groups under A's token.
    m_server->clearRequests();
    logIn(11, "tokenA");
    runA = UploadDataThread::start(m_parent);
    QTRY_VERIFY(!runA);
    QCOMPARE(postedGroups(), waiting);
    // One "tokenA" per waiting group, in the same order as the posts.
    QCOMPARE(postedTokens(), QStringList(QVector<QString>(waiting.size(), "tokenA").toList()));
    QCOMPARE(storedGroups(), QList<int>());
}

QTEST_GUILESS_MAIN(tst_UploadDataThread)
#include "tst_uploaddatathread.moc"
