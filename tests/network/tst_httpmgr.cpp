/*
 * Tests HttpMgr, the shared sender of GET, POST and upload requests, against a local
 * TestHttpServer. initTestCase installs a factory so that every network access manager HttpMgr
 * builds is a TestManager, which counts requests and can refuse them at once with a RefusedReply.
 * m_refuseNext and m_refuseAll are read when a manager is built, so they must be set before
 * resetNetworkAccessManager or before a send that builds a new manager. record() turns a holder's
 * signals into a heap list of names that lives as long as the holder. The tests check headers and
 * their order, query encoding, a single resend on a new manager, cookie sharing, multipart
 * uploads, content types, report order, no resend after a dropped connection, and time-outs.
 */
#include <QElapsedTimer>
#include <QtTest>

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>

#include "httpmgr.h"
#include "networkreplyholder.h"
#include "stringutility.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "userinfomgr.h"

// A reply the network layer refuses at once with its catch-all error.
class RefusedReply : public QNetworkReply
{
public:
    // Marks itself finished with an error while being built, but emits errorOccurred and finished
    // through a queued call so that listeners connected after createRequest returns still receive
    // them.
    RefusedReply(QObject *parent, const QNetworkRequest &request, QNetworkAccessManager::Operation op)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        open(QIODevice::ReadOnly);
        setError(UnknownNetworkError, QStringLiteral("refused at once"));
        setFinished(true);
        QMetaObject::invokeMethod(this, [this] {
            emit errorOccurred(UnknownNetworkError);
            emit finished();
        }, Qt::QueuedConnection);
    }
    // Nothing to cancel and nothing to read: reads always return -1.
    void abort() override {}
    qint64 readData(char *, qint64) override { return -1; }
};

// Refuses every request while `refuse` is set; counts what it was asked.
class TestManager : public QNetworkAccessManager
{
public:
    // Whether it refuses is fixed when the factory builds it.
    TestManager(QObject *parent, bool refuse) : QNetworkAccessManager(parent), refuse(refuse) {}
    bool refuse;
    // Counts every request it was asked for, refused or not.
    int requests = 0;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        ++requests;
        if (refuse)
            return new RefusedReply(this, request, op);
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

// Records the reports of a reply holder as names, in order.
static QStringList *record(NetWorkReplyHolder *h)
{
    // The list is deleted when the holder is destroyed, so it must not be used after that. The
    // connections have no context object, so they last as long as the holder does.
    auto *log = new QStringList;
    QObject::connect(h, &QObject::destroyed, [log] { delete log; });
    QObject::connect(h, &NetWorkReplyHolder::signal_onStart, [log] { log->append("start"); });
    QObject::connect(h, &NetWorkReplyHolder::signal_onFinish, [log] { log->append("finish"); });
    QObject::connect(h, &NetWorkReplyHolder::signal_onAbort, [log] { log->append("abort"); });
    QObject::connect(h, &NetWorkReplyHolder::signal_onSuccess, [log](const QString &b) { log->append("success:" + b); });
    // Unlike EntityNetworkReplyHolder, this failure signal carries only the code.
    QObject::connect(h, &NetWorkReplyHolder::signal_onFailure, [log](int c) { log->append("failure:" + QString::number(c)); });
    QObject::connect(h, &NetWorkReplyHolder::signal_onError, [log](const QString &b) { log->append("error:" + b); });
    QObject::connect(h, &NetWorkReplyHolder::signalNetworkError, [log] { log->append("networkError"); });
    return log;
}

class tst_HttpMgr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // First: the first POST of the process is the one whose jar is remembered.
    void firstPostSharesItsCookies();
    void fixedHeadersInOrder_data();
    void fixedHeadersInOrder();
    void getQueryReplacesAddressQuery();
    void refusedAtOnceIsSentOnceMoreOnNewManager_data();
    void refusedAtOnceIsSentOnceMoreOnNewManager();
    void uploadParts();
    void contentTypes_data();
    void contentTypes();
    void replyOrders_data();
    void replyOrders();
    void droppedConnectionSendsOnePost_data();
    void droppedConnectionSendsOnePost();
    void timeoutAbortsWithFailure4();
    void timeoutAfterFinishDoesNothing();
    void uploadWithoutTimeoutNeverReports();

private:
    TempDataRoot m_root;
    TestHttpServer *m_server = nullptr;
    // Every manager the factory builds, in order; QPointer turns deleted ones into null.
    QList<QPointer<TestManager>> m_managers;
    // Makes only the next manager refuse; the factory clears it after use.
    bool m_refuseNext = false;
    bool m_refuseAll = false;
    // Expected in the x-uuid and User-Agent headers.
    QString m_mac;
};

void tst_HttpMgr::initTestCase()
{
    HttpMgr::setNetworkAccessManagerFactory([this](QObject *parent) {
        // Reads both flags at build time, then clears the one-shot flag.
        auto *m = new TestManager(parent, m_refuseNext || m_refuseAll);
        m_refuseNext = false;
        m_managers.append(m);
        return m;
    });
    m_mac = StringUtility::getHostMacAddress();
}

void tst_HttpMgr::init()
{
    m_server = new TestHttpServer;
    QVERIFY(m_server->listen());
    m_refuseNext = false;
    m_refuseAll = false;
    // A fresh manager built with both flags clear, and no token left over from another test.
    HttpMgr::instance()->resetNetworkAccessManager();
    userInfoMgr::instance()->setToken(QString());
}

void tst_HttpMgr::cleanup()
{
    // Managers are not deleted here; they belong to the parent the factory was given.
    delete m_server;
}

void tst_HttpMgr::fixedHeadersInOrder_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("token");
    QTest::newRow("get before log-in") << false << QString();
    QTest::newRow("get with token") << false << QString("tok-1");
    QTest::newRow("post before log-in") << true << QString();
    QTest::newRow("post with token") << true << QString("tok-2");
}

void tst_HttpMgr::fixedHeadersInOrder()
{
    QFETCH(bool, post);
    QFETCH(QString, token);
    userInfoMgr::instance()->setToken(token);
    QScopedPointer<NetWorkReplyHolder> h(post ? HttpMgr::instance()->post(m_server->url("p"), "a=1", false, 0)
                                              : HttpMgr::instance()->get(m_server->url("g"), {}, true, 0));
    QVERIFY(h);
    QVERIFY(m_server->waitForRequests(1));
    const RecordedRequest r = m_server->requests().first();
    HeaderList expected;
    // Only POST carries Content-Type, and it comes first in the expected list.
    if (post)
        expected << qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    expected << qMakePair(QByteArray("x-c"), QByteArray("4")) << qMakePair(QByteArray("x-v"), QByteArray("1"))
             << qMakePair(QByteArray("x-vs"), QByteArray("1.0"))
             << qMakePair(QByteArray("x-sn"), QByteArray("5e0d7a93c1f84b26e9a0d3c7b18f4e62"))
             << qMakePair(QByteArray("x-uuid"), m_mac.toLatin1())
             << qMakePair(QByteArray("User-Agent"), ("Quenbar windows_1.1.3;(PC);IDFA" + m_mac).toUtf8());
    // x-ssotoken is sent only while a token is set.
    if (!token.isEmpty())
        expected << qMakePair(QByteArray("x-ssotoken"), token.toUtf8());
    // headersNamed selects these names, and since lists are compared the order of the headers
    // counts as well.
    QCOMPARE(r.headersNamed({"content-type", "x-c", "x-v", "x-vs", "x-sn", "x-uuid", "user-agent", "x-ssotoken"}),
             expected);
    QCOMPARE(r.method, QByteArray(post ? "POST" : "GET"));
    if (post)
        QCOMPARE(r.body, QByteArray("a=1"));
}

void tst_HttpMgr::getQueryReplacesAddressQuery()
{
    // Values hold &, =, +, a percent sign and non-ASCII text, which must all come back unchanged
    // after decoding.
    QMap<QString, QString> params{{"b", "x&y=z"}, {"a", "1+1 %41"}, {"c", QString::fromUtf8("中文")}};
    QScopedPointer<NetWorkReplyHolder> h1(HttpMgr::instance()->get(m_server->url("g/?access_token=old"), params, true, 0));
    QScopedPointer<NetWorkReplyHolder> h2(HttpMgr::instance()->get(m_server->url("g/?keep=1"), {}, true, 0));
    QVERIFY(m_server->waitForRequests(2));
    const auto reqs = m_server->requests();
    // The two requests may arrive in either order; the one whose query starts with "a=" came from
    // h1.
    const RecordedRequest &withParams = reqs.at(0).path == "/g/" && reqs.at(0).query.startsWith("a=") ? reqs.at(0) : reqs.at(1);
    const RecordedRequest &without = &withParams == &reqs.at(0) ? reqs.at(1) : reqs.at(0);
    // The parameters come out in QMap key order and replace access_token=old entirely.
    QCOMPARE(TestHttpServer::decodeForm(withParams.query),
             (QList<QPair<QString, QString>>{{"a", "1+1 %41"}, {"b", "x&y=z"}, {"c", QString::fromUtf8("中文")}}));
    // Without parameters the address's own query is sent as it is.
    QCOMPARE(without.query, QByteArray("keep=1"));
}

void tst_HttpMgr::refusedAtOnceIsSentOnceMoreOnNewManager_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<bool>("refuseAgain");
    QTest::newRow("get") << false << false;
    QTest::newRow("post") << true << false;
    QTest::newRow("get refused twice") << false << true;
    QTest::newRow("post refused twice") << true << true;
}

void tst_HttpMgr::refusedAtOnceIsSentOnceMoreOnNewManager()
{
    QFETCH(bool, post);
    QFETCH(bool, refuseAgain);
    // The manager built by the reset refuses; refuseAgain then decides whether the manager built
    // for the resend refuses too.
    m_refuseAll = true;
    HttpMgr::instance()->resetNetworkAccessManager();
    m_refuseAll = refuseAgain;
    QPointer<TestManager> first = m_managers.last();
    const int managersBefore = m_managers.size();

    QScopedPointer<NetWorkReplyHolder> h(post ? HttpMgr::instance()->post(m_server->url("r"), "x=1", false, 0)
                                              : HttpMgr::instance()->get(m_server->url("r"), {}, false, 0));
    QVERIFY(h);
    // Exactly one new manager is built by the resend, and each manager was asked once.
    QCOMPARE(m_managers.size(), managersBefore + 1);
    QPointer<TestManager> second = m_managers.last();
    QVERIFY(first != second);
    QCOMPARE(first->requests, 1);
    QCOMPARE(second->requests, 1);
    // After the resend, both the holder's reply and HttpMgr's current manager are the new one.
    QCOMPARE(h->reply()->manager(), second.data());
    QCOMPARE(HttpMgr::instance()->networkAccessManager(), second.data());
    QStringList *log = record(h.data());
    if (refuseAgain) {
        // -99 is the negated QNetworkReply::UnknownNetworkError, and nothing reached the server.
        QTRY_COMPARE(*log, QStringList({"start", "finish", "failure:-99", "error:"}));
        QCOMPARE(m_server->requestCount(), 0);
    } else {
        // Start, a success and finish: three entries from the one request that got through.
        QTRY_COMPARE(log->size(), 3);
        QCOMPARE(m_server->requestCount(), 1);
    }
    // The refused first reply never reaches the listener; start comes once.
    QTest::qWait(20);
    QCOMPARE(log->count("start"), 1);
    QCOMPARE(m_server->requestCount(), refuseAgain ? 0 : 1);
}

void tst_HttpMgr::firstPostSharesItsCookies()
{
    TestHttpResponse login = TestHttpResponse::json(R"({"errcode":0})");
    // The login answer sets PHPSESSID, which phpSessionId() then reads back.
    login.headers << qMakePair(QByteArray("Set-Cookie"), QByteArray("PHPSESSID=sess42; Path=/"));
    m_server->setRoute("/login/", login);
    QScopedPointer<NetWorkReplyHolder> p(HttpMgr::instance()->post(m_server->url("login/"), "u=1", false, 0));
    QSignalSpy done(p.data(), &NetWorkReplyHolder::signal_onFinish);
    QVERIFY(done.wait());
    QCOMPARE(HttpMgr::instance()->phpSessionId(), QString("sess42"));

    // A later GET on a fresh manager still carries the session cookie.
    HttpMgr::instance()->resetNetworkAccessManager();
    QScopedPointer<NetWorkReplyHolder> g(HttpMgr::instance()->get(m_server->url("list/"), {{"k", "v"}}, true, 0));
    QVERIFY(m_server->waitForRequests(2));
    // The cookie is on the second request even though it was sent by a manager built after the
    // login.
    QCOMPARE(m_server->requests().at(1).header("Cookie"), QByteArray("PHPSESSID=sess42"));
    // Without the jar flag the fresh manager sends none.
    HttpMgr::instance()->resetNetworkAccessManager();
    QScopedPointer<NetWorkReplyHolder> g2(HttpMgr::instance()->get(m_server->url("list/"), {}, false, 0));
    QVERIFY(m_server->waitForRequests(3));
    QCOMPARE(m_server->requests().at(2).header("Cookie"), QByteArray());
}

void tst_HttpMgr::uploadParts()
{
    const QString file = m_root.filePath("x/record.wav");
    // The explicit size keeps the zero byte and the bytes after it.
    QVERIFY(testsupport::writeFile(file, QByteArray("RIFF\0\1\2", 7)));
    QMap<QString, QString> params{{"type", "speech"}, {"app_version", "1.1.3"}};
    QScopedPointer<NetWorkReplyHolder> h(HttpMgr::instance()->upload(m_server->url("up/"), "record", file, params));
    // Uploads have no time-out (-1).
    QCOMPARE(h->timeoutMs(), -1);
    QVERIFY(m_server->waitForRequests(1));
    const RecordedRequest r = m_server->requests().first();
    // Uploads do not get the fixed x-c header that GET and POST send.
    QCOMPARE(r.header("x-c"), QByteArray());
    const auto parts = TestHttpServer::parseMultipart(r.header("Content-Type"), r.body);
    QCOMPARE(parts.size(), 3);
    // The file part comes first, then the parameters in key order (app_version before type); the
    // exact text is compared, spacing included.
    QCOMPARE(parts[0].contentDisposition, QByteArray("form-data;name=\"file\";filename=\"record.wav\""));
    QCOMPARE(parts[0].contentType, QByteArray("application/octet-stream"));
    QCOMPARE(parts[0].data, QByteArray("RIFF\0\1\2", 7));
    QCOMPARE(parts[1].contentDisposition, QByteArray("form-data; name=\"app_version\""));
    QCOMPARE(parts[1].data, QByteArray("1.1.3"));
    QCOMPARE(parts[2].name, QByteArray("type"));
    QCOMPARE(parts[2].data, QByteArray("speech"));

    // A file that cannot be opened still sends the request.
    QScopedPointer<NetWorkReplyHolder> h2(HttpMgr::instance()->upload(m_server->url("up/"), "record",
                                                                      m_root.filePath("missing.png"), {}));
    QVERIFY(m_server->waitForRequests(2));
    const RecordedRequest r2 = m_server->requests().at(1);
    QCOMPARE(r2.method, QByteArray("POST"));
    QVERIFY(r2.header("Content-Type").startsWith("multipart/form-data"));
}

void tst_HttpMgr::contentTypes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");
    // The suffix is matched whatever its case, and unknown suffixes such as wav fall back to
    // application/octet-stream.
    QTest::newRow("upper jpg") << "d/photo.JPG" << "image/jpeg";
    QTest::newRow("jpeg") << "a.jpeg" << "image/jpeg";
    QTest::newRow("png") << "a.png" << "image/png";
    QTest::newRow("gif") << "a.gif" << "image/gif";
    QTest::newRow("zip") << "a.zip" << "application/zip";
    QTest::newRow("txt") << "a.txt" << "text/plain";
    QTest::newRow("wav") << "x/record.wav" << "application/octet-stream";
    QTest::newRow("no dot") << "x/README" << "application/octet-stream";
    // Only the file name's suffix counts, not a dot in a folder name.
    QTest::newRow("dot in folder only") << "x.png/README" << "application/octet-stream";
}

void tst_HttpMgr::contentTypes()
{
    QFETCH(QString, path);
    QFETCH(QString, type);
    QCOMPARE(HttpMgr::instance()->guessFileContentType(path), type);
}

void tst_HttpMgr::replyOrders_data()
{
    QTest::addColumn<int>("kind"); // 0 ok, 1 404, 2 refused, 3 closed
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("success") << 0 << QStringList({"start", "success:{\"errcode\":0,\"errdesc\":\"\",\"data\":{}}", "finish"});
    // Failures report finish before failure. The codes are negated QNetworkReply errors: -203
    // ContentNotFoundError for HTTP 404, -1 ConnectionRefusedError, -2 RemoteHostClosedError; only
    // the 404 carries the body as its error text.
    QTest::newRow("404") << 1 << QStringList({"start", "finish", "failure:-203", "error:gone"});
    QTest::newRow("refused") << 2 << QStringList({"start", "finish", "failure:-1", "error:"});
    QTest::newRow("closed") << 3 << QStringList({"start", "finish", "failure:-2", "error:"});
}

void tst_HttpMgr::replyOrders()
{
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    QString url = m_server->url("x/");
    if (kind == 1)
        m_server->setDefaultResponse(TestHttpResponse::withStatus(404, "gone"));
    if (kind == 2) {
        // Takes a free port and closes it, so nothing listens there and the connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        url = QString("http://127.0.0.1:%1/x/").arg(probe.serverPort());
        probe.close();
    }
    if (kind == 3)
        m_server->setDefaultResponse(TestHttpResponse::close());
    QScopedPointer<NetWorkReplyHolder> h(HttpMgr::instance()->post(url, "a=1", false, 5000));
    QStringList *log = record(h.data());
    QTRY_COMPARE(*log, expected);
    // Waits a little longer in case a late report would still arrive.
    QTest::qWait(30);
    QCOMPARE(*log, expected);
    // One send is one request, whatever became of it.
    QCOMPARE(m_server->requestCount(), kind == 2 ? 0 : 1);
}

void tst_HttpMgr::droppedConnectionSendsOnePost_data()
{
    QTest::addColumn<bool>("reused"); // the connection carried an answered request before
    QTest::newRow("fresh connection") << false;
    QTest::newRow("kept-alive connection") << true;
}

// The server stored the request but the reply was lost: a second copy would be a second group.
void tst_HttpMgr::droppedConnectionSendsOnePost()
{
    QFETCH(bool, reused);
    int answered = 0;
    // With reused set, only the first request is answered and every later one has its connection
    // closed; without it, every request is closed. answered is counted only when reused is set.
    m_server->setHandler([&](const RecordedRequest &) {
        if (reused && answered++ == 0)
            return TestHttpResponse::json(R"({"errcode":0})");
        return TestHttpResponse::close();
    });
    if (reused) {
        // The answered POST leaves a kept-alive connection for the next one.
        QScopedPointer<NetWorkReplyHolder> first(HttpMgr::instance()->post(m_server->url("save/"), "data=1", false, 5000));
        QStringList *log = record(first.data());
        QTRY_COMPARE(log->size(), 3);
    }
    QScopedPointer<NetWorkReplyHolder> h(HttpMgr::instance()->post(m_server->url("save/"), "data=2", false, 5000));
    QStringList *log = record(h.data());
    QTRY_VERIFY(log->contains("error:"));
    // Long enough for a second copy to have been sent.
    QTest::qWait(300);
    QCOMPARE(*log, QStringList({"start", "finish", "failure:-2", "error:"}));
    // One request per send: data=2 arrives once, and never a second time after the drop.
    QCOMPARE(m_server->requestCount(), reused ? 2 : 1);
    QCOMPARE(m_server->requests().last().body, QByteArray("data=2"));
    // The same connectionId shows that the second POST went over the kept-alive connection.
    if (reused)
        QCOMPARE(m_server->requests().first().connectionId, m_server->requests().last().connectionId);
}

void tst_HttpMgr::timeoutAbortsWithFailure4()
{
    m_server->setDefaultResponse(TestHttpResponse::hang());
    // A hanging server and an 80 ms time-out.
    QScopedPointer<NetWorkReplyHolder> h(HttpMgr::instance()->get(m_server->url("slow/"), {}, true, 80));
    QStringList *log = record(h.data());
    QTRY_VERIFY(log->contains("abort"));
    QCOMPARE(*log, QStringList({"start", "networkError", "failure:4", "abort"}));
    QTest::qWait(50);
    // Nothing is reported after abort.
    QCOMPARE(log->size(), 4);
}

void tst_HttpMgr::timeoutAfterFinishDoesNothing()
{
    // Room for a busy machine to answer well within the time-out, which the check then waits past.
    const int timeoutMs = 1500;
    QElapsedTimer clock;
    clock.start();
    QScopedPointer<NetWorkReplyHolder> h(HttpMgr::instance()->get(m_server->url("fast/"), {}, true, timeoutMs));
    QStringList *log = record(h.data());
    QTRY_COMPARE(log->size(), 3);
    QCOMPARE(log->last(), QString("finish"));
    // Past the time-out, then a turn of the event loop for a timer that came due meanwhile.
    while (clock.elapsed() <= timeoutMs + 100)
        QTest::qWait(20);
    // A timer that came due during the last wait gets its turn here before the log is checked.
    QCoreApplication::processEvents();
    QCOMPARE(log->last(), QString("finish"));
    QCOMPARE(log->size(), 3);
}

void tst_HttpMgr::uploadWithoutTimeoutNeverReports()
{
    // With no time-out on uploads, a server that never answers leaves only start in the log.
    m_server->setDefaultResponse(TestHttpResponse::hang());
    const QString file = m_root.filePath("a.png");
    QVERIFY(testsupport::writeFile(file, "png"));
    QScopedPointer<NetWorkReplyHolder> h(HttpMgr::instance()->upload(m_server->url("up/"), "record", file, {}));
    QStringList *log = record(h.data());
    QVERIFY(m_server->waitForRequests(1));
    QTest::qWait(150);
    QCOMPARE(*log, QStringList({"start"}));
}

// Runs the slots with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_HttpMgr)
#include "tst_httpmgr.moc"
