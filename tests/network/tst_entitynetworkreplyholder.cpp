/*
 * Tests EntityNetworkReplyHolder, which wraps a request made through HttpMgr::get and turns its
 * reply into a series of signals. A local TestHttpServer serves a fixed body or status. call()
 * connects every signal to a lambda that appends a short text entry to m_log, and each test
 * compares the whole log, so both which reports arrive and their order are checked. The cases
 * cover how the errcode decides success or failure, refusal of oversized replies and of data of
 * the wrong shape, the static session-ended handler, network failures and time-outs, and a
 * receiver deleted part way through the reports.
 */
#include <QtTest>

#include "entitynetworkreplyholder.h"
#include "httpmgr.h"
#include "networkreplyholder.h"
#include "tempdataroot.h"
#include "testhttpserver.h"

// Each slot builds its holder through call() and checks m_log; the _data slots feed their rows one
// at a time.
class tst_EntityNetworkReplyHolder : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test slot, so each test gets its own server, receiver and empty log.
    void init();
    void cleanup();
    void envelopeDecides_data();
    void envelopeDecides();
    void listsLongerThanAnyCourseAreRefused_data();
    void listsLongerThanAnyCourseAreRefused();
    void dataOfAnotherKindIsRefused_data();
    void dataOfAnotherKindIsRefused();
    void sessionEndedRunsHandlerAfterReports();
    void networkFailureIsNegatedAndFailed();
    void timeoutReportsOnlyFailure();
    void withoutInnerHolderNothingHappens();
    void receiverDeletedWhileReporting_data();
    void receiverDeletedWhileReporting();

private:
    EntityNetworkReplyHolder *call(int timeoutMs = 5000);
    // Signal reports in arrival order, such as "start", "raw:<body>", "success:<body>", "finish";
    // tests compare it entry by entry.
    QStringList m_log;
    TempDataRoot m_root;
    TestHttpServer *m_server = nullptr;
    // Parent of each holder; withoutInnerHolderNothingHappens shows the holder is destroyed along
    // with it.
    QObject *m_receiver = nullptr;
};

void tst_EntityNetworkReplyHolder::init()
{
    m_server = new TestHttpServer;
    QVERIFY(m_server->listen());
    m_receiver = new QObject;
    m_log.clear();
    // The handler is set through a static call, so it would carry over into the next test unless
    // it is cleared here.
    EntityNetworkReplyHolder::setSessionEndedHandler(nullptr);
}

void tst_EntityNetworkReplyHolder::cleanup()
{
    // The receiver goes before the server. It may already be nullptr when a test deleted it, and
    // deleting nullptr does nothing.
    delete m_receiver;
    delete m_server;
}

EntityNetworkReplyHolder *tst_EntityNetworkReplyHolder::call(int timeoutMs)
{
    // The third argument is the jar flag seen in tst_HttpMgr::firstPostSharesItsCookies; timeoutMs
    // becomes the request's own time-out.
    auto *e = new EntityNetworkReplyHolder(m_receiver, HttpMgr::instance()->get(m_server->url("c/"), {}, true, timeoutMs));
    connect(e, &EntityNetworkReplyHolder::signal_onStart, this, [this] { m_log << "start"; });
    connect(e, &EntityNetworkReplyHolder::signal_onFinish, this, [this] { m_log << "finish"; });
    connect(e, &EntityNetworkReplyHolder::signal_onRawSuccess, this, [this](const QString &b) { m_log << "raw:" + b; });
    connect(e, &EntityNetworkReplyHolder::signal_onSuccess, this, [this](const QString &b) { m_log << "success:" + b; });
    // A failure is logged as "failure:<errcode>:<errdesc>", for example "failure:7:x".
    connect(e, &EntityNetworkReplyHolder::signal_onFailure, this, [this](const BaseEntity &b) {
        m_log << QString("failure:%1:%2").arg(b.errcode).arg(b.errdesc);
    });
    connect(e, &EntityNetworkReplyHolder::signal_onError, this, [this](const QString &b) { m_log << "error:" + b; });
    connect(e, &EntityNetworkReplyHolder::signal_onAbort, this, [this] { m_log << "abort"; });
    connect(e, &EntityNetworkReplyHolder::signalNetworkError, this, [this] { m_log << "networkError"; });
    return e;
}

namespace {
// {"errcode":0,"data":<list>} with n small items; `nested` puts the list one object deeper.
QByteArray listReply(int n, bool nested = false)
{
    QByteArray items;
    // An item such as {"id":12,"name":"c"} takes about 20 bytes plus a comma, so one allocation is
    // enough for the whole list.
    items.reserve(n * 24);
    for (int i = 0; i < n; ++i)
        items += (i ? ",{\"id\":" : "{\"id\":") + QByteArray::number(i) + ",\"name\":\"c\"}";
    const QByteArray list = "[" + items + "]";
    // For n = 2 and nested false this gives
    // {"errcode":0,"data":[{"id":0,"name":"c"},{"id":1,"name":"c"}]}; with nested true the list
    // sits under data.LETS_START_LIST.
    return R"({"errcode":0,"data":)" + (nested ? "{\"LETS_START_LIST\":" + list + "}" : list) + "}";
}

// Many lists, each short, that together hold more items than any real reply.
QByteArray manyListsReply(int lists, int each)
{
    QByteArray data;
    for (int l = 0; l < lists; ++l)
        data += (l ? "," : "") + listReply(each).mid(20, listReply(each).size() - 21);
    // With 11 lists of 1999 items each list stays under the 2001 that is refused, but together
    // they hold 21989 items.
    return R"({"errcode":0,"data":[)" + data + "]}";
}
} // namespace

void tst_EntityNetworkReplyHolder::envelopeDecides_data()
{
    QTest::addColumn<QByteArray>("body");
    // The expected text is "<errcode>:<errdesc>", as logged by call().
    QTest::addColumn<QString>("failure"); // empty: success
    QTest::newRow("ok") << QByteArray(R"({"errcode":0,"data":[1]})") << QString();
    QTest::newRow("ok as text") << QByteArray(R"({"errcode":"0"})") << QString();
    // Only the number 0 and the text "0" are a success; anything else that reads as 0 is not.
    const QString notACode = QString("%1:failed").arg(BaseEntity::errcodeAbsent);
    QTest::newRow("errcode null") << QByteArray(R"({"errcode":null,"data":[1]})") << notACode;
    QTest::newRow("errcode abc") << QByteArray(R"({"errcode":"abc"})") << notACode;
    QTest::newRow("errcode false") << QByteArray(R"({"errcode":false})") << notACode;
    QTest::newRow("errcode empty text") << QByteArray(R"({"errcode":""})") << notACode;
    QTest::newRow("errcode 00") << QByteArray(R"({"errcode":"00"})") << notACode;
    QTest::newRow("errcode list") << QByteArray(R"({"errcode":[0]})") << notACode;
    QTest::newRow("errcode 0.5") << QByteArray(R"({"errcode":0.5})") << notACode;
    QTest::newRow("errcode abc with errdesc") << QByteArray(R"({"errcode":"abc","errdesc":"x"})")
                                              << QString("%1:x").arg(BaseEntity::errcodeAbsent);
    // With a repeated key, the later value is the one read.
    QTest::newRow("last errcode counts") << QByteArray(R"({"errcode":0,"errcode":null})") << notACode;
    // A number equal to 0 is a success even when written as 0.0, unlike the text "00".
    QTest::newRow("errcode 0.0") << QByteArray(R"({"errcode":0.0})") << QString();
    QTest::newRow("loose JSON, ok") << QByteArray("{\"errcode\" : 0 , \"data\":[1E2]}") << QString();
    // 2000 items still pass; listsLongerThanAnyCourseAreRefused refuses 2001.
    QTest::newRow("list of 2000 passes") << listReply(2000) << QString();
    QTest::newRow("code as text") << QByteArray(R"({"errcode":"7","errdesc":"坏了"})") << QString::fromUtf8("7:坏了");
    QTest::newRow("code") << QByteArray(R"({"errcode":12,"errdesc":"x"})") << QString("12:x");
    // A proxy's or captive portal's page is no success.
    QTest::newRow("html page") << QByteArray("<html><body>Log in to the hotspot</body></html>")
                               << QString("%1:failed").arg(BaseEntity::errcodeAbsent);
    QTest::newRow("no errcode") << QByteArray(R"({"data":{}})") << QString("%1:failed").arg(BaseEntity::errcodeAbsent);
    QTest::newRow("array") << QByteArray("[1,2]") << QString("%1:failed").arg(BaseEntity::errcodeAbsent);
    QTest::newRow("empty body") << QByteArray() << QString("%1:failed").arg(BaseEntity::errcodeAbsent);
}

void tst_EntityNetworkReplyHolder::envelopeDecides()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);
    m_server->setDefaultResponse(TestHttpResponse::json(body));
    call();
    const QString text = QString::fromUtf8(body);
    // A success is start, raw, success, finish; a server failure puts failure and then error with
    // the whole body between raw and finish.
    QStringList expected{"start", "raw:" + text};
    if (failure.isEmpty())
        expected << "success:" + text;
    else
        expected << "failure:" + failure << "error:" + text;
    expected << "finish";
    QTRY_COMPARE(m_log, expected);
}

void tst_EntityNetworkReplyHolder::listsLongerThanAnyCourseAreRefused_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("100,000 courses") << listReply(100000);
    QTest::newRow("2001 items") << listReply(2001);
    QTest::newRow("a long list one level down") << listReply(5000, true);
    QTest::newRow("short lists, too many in all") << manyListsReply(11, 1999);
    // The body starts as valid JSON and ends with a data field, and it stays a few characters
    // beyond kMaxReplyChars, so only its size can get it refused.
    QByteArray huge(EntityNetworkReplyHolder::kMaxReplyChars + 10, ' ');
    huge.replace(0, 13, R"({"errcode":0,)");
    huge.replace(huge.size() - 11, 11, R"("data":1 })");
    QTest::newRow("larger than any reply") << huge;
}

// Refused as a bad reply: the page takes its failure road, and the body reaches no page (one
// that logs or parses its error text would spend its time on it).
void tst_EntityNetworkReplyHolder::listsLongerThanAnyCourseAreRefused()
{
    QFETCH(QByteArray, body);
    m_server->setDefaultResponse(TestHttpResponse::json(body));
    // The largest reply takes seconds to send and read under the sanitizers on a busy machine; the
    // request's own time-out is not what is tested here.
    call(60000);
    QTRY_VERIFY_WITH_TIMEOUT(m_log.contains("finish"), 60000);
    // Five entries: start, raw, the refusal, an empty error text and finish.
    QCOMPARE(m_log.size(), 5);
    QCOMPARE(m_log.at(0), QString("start"));
    // Only the prefix of raw is checked because the body can be very large.
    QVERIFY(m_log.at(1).startsWith("raw:"));
    QCOMPARE(m_log.mid(2), QStringList({QString("failure:%1:bad reply").arg(EntityNetworkReplyHolder::kReplyRefused),
                                        "error:", "finish"}));
}

void tst_EntityNetworkReplyHolder::dataOfAnotherKindIsRefused_data()
{
    using Shape = EntityNetworkReplyHolder::DataShape;
    // The shape travels through the table as an int and is cast back to DataShape in the test.
    QTest::addColumn<int>("shape");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("refused");
    const int list = int(Shape::List);
    const int record = int(Shape::Record);
    QTest::newRow("list") << list << QByteArray(R"({"errcode":0,"data":[{"id":1}]})") << false;
    QTest::newRow("empty list") << list << QByteArray(R"({"errcode":0,"data":[]})") << false;
    // Servers answer so for an empty list.
    QTest::newRow("list absent") << list << QByteArray(R"({"errcode":0})") << false;
    QTest::newRow("list null") << list << QByteArray(R"({"errcode":0,"data":null})") << false;
    // An empty record is accepted as an empty list, while a record with fields is refused.
    QTest::newRow("empty record for a list") << list << QByteArray(R"({"errcode":0,"data":{}})") << false;
    QTest::newRow("record for a list") << list << QByteArray(R"({"errcode":0,"data":{"id":1}})") << true;
    QTest::newRow("text for a list") << list << QByteArray(R"({"errcode":0,"data":"<html>busy</html>"})") << true;
    QTest::newRow("number for a list") << list << QByteArray(R"({"errcode":0,"data":0})") << true;
    QTest::newRow("last data counts") << list << QByteArray(R"({"errcode":0,"data":[],"data":"x"})") << true;
    // Read through the document road (the direct reader leaves such numbers to it).
    QTest::newRow("loose JSON, text for a list") << list << QByteArray(R"({"errcode" : 0 , "n":[1E2], "data":"x"})")
                                                 << true;
    QTest::newRow("record") << record << QByteArray(R"({"errcode":0,"data":{"notifications":[]}})") << false;
    // An empty record written as an empty list.
    QTest::newRow("list for a record") << record << QByteArray(R"({"errcode":0,"data":[]})") << false;
    QTest::newRow("true for a record") << record << QByteArray(R"({"errcode":0,"data":true})") << true;
    QTest::newRow("text, any") << int(Shape::Any) << QByteArray(R"({"errcode":0,"data":"x"})") << false;
}

// A reply whose data is not what the call answers with takes the road of a refused reply: the
// page says its list could not be loaded instead of showing an empty one.
void tst_EntityNetworkReplyHolder::dataOfAnotherKindIsRefused()
{
    QFETCH(int, shape);
    QFETCH(QByteArray, body);
    QFETCH(bool, refused);
    m_server->setDefaultResponse(TestHttpResponse::json(body));
    // The expectation is set in the same turn of the event loop as the send, before QTRY_COMPARE
    // lets any reply be read.
    call()->setExpectedData(EntityNetworkReplyHolder::DataShape(shape));
    const QString text = QString::fromUtf8(body);
    QStringList expected{"start", "raw:" + text};
    if (refused)
        expected << QString("failure:%1:bad reply").arg(EntityNetworkReplyHolder::kReplyRefused) << "error:";
    else
        expected << "success:" + text;
    expected << "finish";
    QTRY_COMPARE(m_log, expected);
}

void tst_EntityNetworkReplyHolder::sessionEndedRunsHandlerAfterReports()
{
    QList<BaseEntity> seen;
    EntityNetworkReplyHolder::setSessionEndedHandler([&](const BaseEntity &e) {
        seen << e;
        m_log << "handler";
    });
    m_server->setDefaultResponse(TestHttpResponse::json(R"({"errcode":999999,"errdesc":"请重新登录"})"));
    call();
    // Six entries: start, raw, failure, error, handler, finish. The handler runs after both
    // failure reports and before finish.
    QTRY_COMPARE(m_log.size(), 6);
    QCOMPARE(m_log.mid(2, 3), QStringList({QString::fromUtf8("failure:999999:请重新登录"),
                                           QString::fromUtf8("error:{\"errcode\":999999,\"errdesc\":\"请重新登录\"}"),
                                           "handler"}));
    QCOMPARE(m_log.last(), QString("finish"));
    // The handler runs once and receives the parsed errdesc.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().errdesc, QString::fromUtf8("请重新登录"));
}

void tst_EntityNetworkReplyHolder::networkFailureIsNegatedAndFailed()
{
    m_server->setDefaultResponse(TestHttpResponse::withStatus(500, "oops"));
    call();
    // A transport failure reports finish before failure and sends no raw. -401 is the negated
    // QNetworkReply::InternalServerError, which Qt uses for HTTP 500, and the error text is the
    // response body.
    QTRY_COMPARE(m_log, QStringList({"start", "finish", "failure:-401:failed", "error:oops"}));
}

void tst_EntityNetworkReplyHolder::timeoutReportsOnlyFailure()
{
    m_server->setDefaultResponse(TestHttpResponse::hang());
    call(60);
    QTRY_VERIFY(m_log.contains("abort"));
    // A time-out gives networkError, failure with code 4 (QNetworkReply::TimeoutError, not
    // negated) and abort, and no finish, raw or error.
    QCOMPARE(m_log, QStringList({"start", "networkError", "failure:4:failed", "abort"}));
}

void tst_EntityNetworkReplyHolder::withoutInnerHolderNothingHappens()
{
    // With no inner reply nothing is ever reported, but the holder still belongs to its receiver.
    QPointer<EntityNetworkReplyHolder> e = new EntityNetworkReplyHolder(m_receiver, nullptr);
    QTest::qWait(20);
    QVERIFY(m_log.isEmpty());
    delete m_receiver; // the holder dies with its receiver
    m_receiver = nullptr;
    QVERIFY(!e);
}

void tst_EntityNetworkReplyHolder::receiverDeletedWhileReporting_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("deleteOn");
    QTest::addColumn<QStringList>("expected");
    // Each expected log ends at the report whose slot deleted the receiver; no later report
    // arrives.
    QTest::newRow("good reply, on success") << QByteArray(R"({"errcode":0})") << 200 << "success"
                                            << QStringList({"start", "raw:{\"errcode\":0}", "success:{\"errcode\":0}"});
    QTest::newRow("server error, on failure") << QByteArray(R"({"errcode":7,"errdesc":"x"})") << 200 << "failure"
                                              << QStringList({"start", "raw:{\"errcode\":7,\"errdesc\":\"x\"}", "failure:7:x"});
    QTest::newRow("session ended, in handler") << QByteArray(R"({"errcode":999999})") << 200 << "handler"
                                               << QStringList({"start", "raw:{\"errcode\":999999}", "failure:999999:",
                                                               "error:{\"errcode\":999999}", "handler"});
    // When the receiver dies on finish, the failure that would come next is not reported.
    QTest::newRow("network error, on finish") << QByteArray("oops") << 500 << "finish" << QStringList({"start", "finish"});
    QTest::newRow("network error, on failure") << QByteArray("oops") << 500 << "failure"
                                               << QStringList({"start", "finish", "failure:-401:failed"});
}

// A page may go away in the middle of the reports (a message box's own event loop, a log-out).
void tst_EntityNetworkReplyHolder::receiverDeletedWhileReporting()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, deleteOn);
    QFETCH(QStringList, expected);
    // Deleting the receiver also destroys the holder; this is what guard observes.
    auto killReceiver = [this] {
        delete m_receiver;
        m_receiver = nullptr;
    };
    EntityNetworkReplyHolder::setSessionEndedHandler([&](const BaseEntity &) {
        m_log << "handler";
        killReceiver();
    });
    m_server->setDefaultResponse(TestHttpResponse::json(body, status));
    EntityNetworkReplyHolder *e = call();
    QPointer<EntityNetworkReplyHolder> guard(e);
    // These connections are made after the logging ones in call(), and slots run in connection
    // order, so the entry for the deleting report is logged first.
    if (deleteOn == "success")
        connect(e, &EntityNetworkReplyHolder::signal_onSuccess, this, killReceiver);
    else if (deleteOn == "failure")
        connect(e, &EntityNetworkReplyHolder::signal_onFailure, this, killReceiver);
    else if (deleteOn == "finish")
        connect(e, &EntityNetworkReplyHolder::signal_onFinish, this, killReceiver);
    // Waits until the holder is gone, then lets the loop run a while so that any late report would
    // show in the log.
    QTRY_VERIFY(!guard);
    QTest::qWait(50);
    QCOMPARE(m_log, expected);
}

QTEST_GUILESS_MAIN(tst_EntityNetworkReplyHolder)
#include "tst_entitynetworkreplyholder.moc"
