/*
 * Tests the download holders against a local test HTTP server and, where a response must stop
 * partway or stall, against raw QTcpServers built in the test. init gives every test a fresh data
 * root, a listening server and a receiver object that parents the holders. cleanup deletes them
 * and puts back the image setter and the stall time-out, which are global. A Recorder turns a
 * holder's signals into an ordered list of names, so each test compares a whole sequence such as
 * start, success:path, finish. Tests also read the download folders: a temporary file while bytes
 * arrive, then only the md5-named final file, and an empty folder after failures, aborts or
 * deletion.
 */
#include <QtTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "downloadutil.h"
#include "httpmgr.h"
#include "networkdownloadreplyholder.h"
#include "networkimagereplyholder.h"
#include "pathutil.h"
#include "tempdataroot.h"
#include "testhttpserver.h"

// Hashes the local 8-bit form of the whole name, query included, as lowercase hex; every expected
// file name is this hash plus a suffix, e.g. md5("57quenbar") + ".ppub".
static QString md5(const QString &s)
{
    return QString::fromLatin1(QCryptographicHash::hash(s.toLocal8Bit(), QCryptographicHash::Md5).toHex());
}

// Records a download holder's reports as names, in order.
struct Recorder
{
    // Report names in the order the holder emitted them; a failure carries its code, as
    // "failure:-203", and a success carries the final path.
    QStringList log;
    // Every progress percent in order; tests check that it rises, ends at 100.0, or stays empty
    // when no body byte came.
    QList<double> percents;
    // The connections have no context object: each lambda writes into this Recorder through the
    // captured pointer.
    void attach(NetWorkDownloadReplyHolder *h)
    {
        QObject::connect(h, &NetWorkDownloadReplyHolder::signal_onStart, [this] { log << "start"; });
        QObject::connect(h, &NetWorkDownloadReplyHolder::signal_onFinish, [this] { log << "finish"; });
        QObject::connect(h, &NetWorkDownloadReplyHolder::signal_onSuccess, [this](const QString &p) { log << "success:" + p; });
        QObject::connect(h, &NetWorkDownloadReplyHolder::signal_onFailure, [this](int c) { log << QString("failure:%1").arg(c); });
        QObject::connect(h, &NetWorkDownloadReplyHolder::signal_abort, [this] { log << "abort"; });
        QObject::connect(h, &NetWorkDownloadReplyHolder::signal_downloadProgress,
                         [this](double p, qlonglong, qlonglong) { percents << p; });
    }
    // The reports without progress.
    QStringList reports() const { return log; }
};

// Each slot runs between init and cleanup, so a test sees no files, no counted requests and no
// holders left over from an earlier one.
class tst_Downloads : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fileNames_data();
    void fileNames();
    void downloadsThroughTemporaryFile();
    void fastLargeDownloadArrivesWhole();
    void presentFileIsNotFetchedAgain();
    void failuresLeaveNothing_data();
    void failuresLeaveNothing();
    void unwritableFolderGivesMinus999();
    void failedWriteNamesTheReason_data();
    void failedWriteNamesTheReason();
    void stalledDownloadFails_data();
    void stalledDownloadFails();
    void tricklingDownloadCompletes();
    void abortReportsOnlyAbort();
    void abortOfPresentFileReportsNothing();
    void destroyedHolderRemovesPartialFile();
    void twoDownloadsOfOneAddress();
    void emptyFileHasNoProgress();
    void installerIsFetchedAfresh();
    void imageShownInWidget();
    void receiverDeletedOnReport_data();
    void receiverDeletedOnReport();
    void folderNamedLikeTheTemporaryFile_data();
    void folderNamedLikeTheTemporaryFile();

private:
    // Hidden files count as well and folders do not; sorting by name lets a listing be compared
    // with a literal QStringList.
    QStringList listing(const QString &dir) const
    {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Replaced in each init; its folders hold the course, image and installer download paths the
    // tests list.
    QScopedPointer<TempDataRoot> m_root;
    TestHttpServer *m_server = nullptr;
    // Parent of the holders the download calls create; receiverDeletedOnReport deletes it early
    // and sets it to null, which makes cleanup's delete do nothing.
    QObject *m_receiver = nullptr;
    // 20000 bytes cycling through a to z, so a lost or moved byte changes the content a test
    // compares.
    QByteArray m_payload;
};

void tst_Downloads::init()
{
    m_root.reset(); // the old root restores the environment before the new one saves it
    m_root.reset(new TempDataRoot);
    m_server = new TestHttpServer;
    QVERIFY(m_server->listen());
    m_receiver = new QObject;
    m_payload.clear();
    // With chunks of 4000 bytes this makes five pieces, with chunks of 1000 twenty.
    for (int i = 0; i < 20000; ++i)
        m_payload += char('a' + i % 26);
}

void tst_Downloads::cleanup()
{
    delete m_receiver;
    delete m_server;
    // Global settings: without this reset a test's image setter or short stall time-out would
    // carry into the next test.
    NetworkImageReplyHolder::setImageSetter(nullptr);
    NetWorkDownloadReplyHolder::setStallTimeoutMs(NetWorkDownloadReplyHolder::kStallTimeoutMs);
}

void tst_Downloads::fileNames_data()
{
    // Each row pairs a name with the suffix the file name must get: the extension of the last path
    // segment, with any query dropped, and ".ppub" when that segment has no dot.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("package") << "57quenbar" << ".ppub";
    QTest::newRow("png") << "http://h/img/cover.png" << ".png";
    QTest::newRow("query ignored") << "http://h/img/cover.jpg?size=2" << ".jpg";
    QTest::newRow("no dot") << "http://h/files/package" << ".ppub";
    QTest::newRow("dot in folder only") << "http://h/v1.2/package" << ".ppub";
    QTest::newRow("zip") << "http://h/a/lesson.zip" << ".zip";
}

void tst_Downloads::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QCOMPARE(NetWorkDownloadReplyHolder::getDownloadFileName(name), md5(name) + suffix);
    QCOMPARE(NetWorkDownloadReplyHolder::getDownloadFilePath(name, "/d/course"), "/d/course/" + md5(name) + suffix);
    const QString temp = NetWorkDownloadReplyHolder::createTempFilePath("/d/x.ppub");
    // A temporary path is the final path followed by ".yelt{", a 36-character UUID and "}".
    QVERIFY(QRegularExpression("^/d/x\\.ppub\\.yelt\\{[0-9a-f-]{36}\\}$").match(temp).hasMatch());
    // Two calls give different paths, so two downloads to one final file never share a temporary
    // file.
    QVERIFY(temp != NetWorkDownloadReplyHolder::createTempFilePath("/d/x.ppub"));
}

void tst_Downloads::downloadsThroughTemporaryFile()
{
    TestHttpResponse slow = TestHttpResponse::file(m_payload);
    // Five pieces 30 ms apart leave time to look at the folder while bytes are still coming.
    slow.chunkSize = 4000;
    slow.chunkIntervalMs = 30;
    m_server->setRoute("/pkg/57", slow);
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, m_server->url("pkg/57"), "57quenbar");
    QVERIFY(h);
    // The holder belongs to the receiver, so deleting the receiver deletes any holder still
    // running.
    QCOMPARE(h->parent(), m_receiver);
    Recorder rec;
    rec.attach(h);
    const QString dir = PathUtil::getCourseDownloadPath();
    const QString finalPath = dir + "/" + md5("57quenbar") + ".ppub";

    // While bytes arrive only the temporary file exists.
    QTRY_VERIFY(!rec.percents.isEmpty());
    // Once the first progress report has come, the folder holds one entry, the temporary file, and
    // no final file yet.
    const QStringList during = listing(dir);
    QCOMPARE(during.size(), 1);
    QVERIFY2(QRegularExpression("^" + md5("57quenbar") + "\\.ppub\\.yelt\\{[0-9a-f-]{36}\\}$").match(during.first()).hasMatch(),
             qPrintable(during.first()));

    QTRY_VERIFY(rec.log.contains("finish"));
    // Progress is kept apart, so the reports are exactly start, success with the final path, and
    // finish.
    QCOMPARE(rec.reports(), QStringList({"start", "success:" + finalPath, "finish"}));
    QCOMPARE(listing(dir), QStringList({md5("57quenbar") + ".ppub"}));
    QCOMPARE(testsupport::readFile(finalPath), m_payload);
    QVERIFY(rec.percents.size() >= 2);
    QCOMPARE(rec.percents.last(), 100.0);
    // Percents never go down across the report list.
    QVERIFY(std::is_sorted(rec.percents.begin(), rec.percents.end()));
}

// A local server sends megabytes faster than they are read: the reply holds only a little at a
// time, and every byte still reaches the file, in order.
void tst_Downloads::fastLargeDownloadArrivesWhole()
{
    QByteArray big;
    big.reserve(9 * 1024 * 1024);
    // About 9 MiB of rising numbers, each followed by a comma; a dropped or reordered stretch
    // breaks the equality below.
    for (int i = 0; big.size() < 9 * 1024 * 1024; ++i)
        big += QByteArray::number(i) + ',';
    m_server->setRoute("/pkg/58", TestHttpResponse::file(big));
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, m_server->url("pkg/58"), "58quenbar");
    Recorder rec;
    rec.attach(h);
    const QString finalPath = PathUtil::getCourseDownloadPath() + "/" + md5("58quenbar") + ".ppub";
    // A long limit, for a transfer of megabytes on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(rec.log.contains("finish"), 30000);
    QCOMPARE(rec.reports(), QStringList({"start", "success:" + finalPath, "finish"}));
    QVERIFY(testsupport::readFile(finalPath) == big);
}

void tst_Downloads::presentFileIsNotFetchedAgain()
{
    const QString dir = PathUtil::getCourseDownloadPath();
    // A final file already present under the expected name, with content that differs from any
    // payload.
    QVERIFY(testsupport::writeFile(dir + "/" + md5("57quenbar") + ".ppub", "old"));
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, m_server->url("pkg/57"), "57quenbar");
    Recorder rec;
    rec.attach(h);
    // The reports come through the event loop, hence QTRY; success names the file already present.
    QTRY_COMPARE(rec.reports(), QStringList({"start", "success:" + dir + "/" + md5("57quenbar") + ".ppub", "finish"}));
    // Leaves room for a request that would come late; none must reach the server.
    QTest::qWait(30);
    QCOMPARE(m_server->requestCount(), 0);
    // The old file stays as it was and no temporary file is made.
    QCOMPARE(listing(dir).size(), 1);
}

void tst_Downloads::failuresLeaveNothing_data()
{
    // kind picks the server's answer: 0 a 404, 1 a body cut short, 2 a closed connection, 3 a
    // redirect; code is the failure the holder must report.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::newRow("404") << 0 << -203;
    QTest::newRow("cut off") << 1 << -2;
    QTest::newRow("connection closed") << 2 << -2;
    // A portal's or a moved file's redirect page is not the file.
    QTest::newRow("redirect") << 3 << -999;
}

void tst_Downloads::failuresLeaveNothing()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    // The 404 answer stays for kind 0.
    TestHttpResponse r = TestHttpResponse::withStatus(404, "missing");
    if (kind == 1) {
        r = TestHttpResponse::file(m_payload);
        // The connection closes after 5000 of the 20000 bytes.
        r.closeAfterBytes = 5000;
    } else if (kind == 2) {
        r = TestHttpResponse::close();
    } else if (kind == 3) {
        r = TestHttpResponse::withStatus(302, "<html>moved</html>");
        // A redirect pointing at another path on the same server; it must fail with -999, not be
        // followed as the file.
        r.headers.append({"Location", m_server->url("portal").toUtf8()});
    }
    m_server->setDefaultResponse(r);
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, m_server->url("pkg/9"), "9quenbar");
    Recorder rec;
    rec.attach(h);
    QTRY_VERIFY(rec.log.contains("finish"));
    QCOMPARE(rec.reports(), QStringList({"start", QString("failure:%1").arg(code), "finish"}));
    // Neither a temporary nor a final file is left.
    QCOMPARE(listing(PathUtil::getCourseDownloadPath()), QStringList());
}

void tst_Downloads::unwritableFolderGivesMinus999()
{
    m_server->setDefaultResponse(TestHttpResponse::file(m_payload));
    const QString dir = m_root->filePath("no/such/folder");
    // The last argument is true, as in the tests that name the final file; the folder does not
    // exist and the download must not create it.
    NetWorkDownloadReplyHolder *h = HttpMgr::instance()->download(m_receiver, m_server->url("pkg/8"), dir, "8quenbar", true);
    Recorder rec;
    rec.attach(h);
    QTRY_VERIFY(rec.log.contains("finish"));
    QCOMPARE(rec.reports(), QStringList({"start", "failure:-999", "finish"}));
    QVERIFY(!QFileInfo::exists(dir));
}

// A download whose file the store stops taking (a full disk) fails, keeps nothing of the file, and
// its log line says why in the system's words, not "Unknown error". It fails on the bytes it has:
// the reply ends at the first write that fails rather than receive the rest of the file for
// nothing, so the server here sends three quarters of the file and waits for the connection to
// close. A cap on file size stands in for a full disk under the temporary file; /dev/full is a full
// disk for a file the caller names.
void tst_Downloads::failedWriteNamesTheReason_data()
{
    QTest::addColumn<bool>("finalName");
    QTest::addColumn<int>("error");
    QTest::newRow("cap on file size") << true << int(EFBIG);
    QTest::newRow("full device") << false << int(ENOSPC);
}

void tst_Downloads::failedWriteNamesTheReason()
{
    QFETCH(bool, finalName);
    QFETCH(int, error);
    const QString dir = PathUtil::getCourseDownloadPath();
    QVERIFY(QDir().mkpath(dir));
    // Only the failed write may end the reply, not the time-out of a download that stands still:
    // the write fails within milliseconds of the first bytes, and a reply it did not end fails by
    // the time-out instead, with another report, in seconds rather than after the test's time.
    NetWorkDownloadReplyHolder::setStallTimeoutMs(10000);
    // Outlives the server, whose sockets may report their end as they go.
    bool closed = false;
    // Promises the full Content-Length but sends three quarters of it (15000 of 20000 bytes) and
    // keeps the connection open, so only the failed write can end the reply.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        // Set when the client drops the connection, showing the holder closed it after the
        // failure.
        connect(socket, &QTcpSocket::disconnected, this, [&closed] { closed = true; });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                          + QByteArray::number(m_payload.size()) + "\r\n\r\n" + m_payload.left(m_payload.size() * 3 / 4));
        });
    });

    // Lowers the soft file-size limit and ignores SIGXFSZ, so a write past the cap fails with
    // EFBIG instead of killing the test process; the destructor restores the limit and the handler
    // only if set succeeded.
    struct FileSizeCap
    {
        rlimit before{};
        void (*oldHandler)(int) = SIG_DFL;
        bool capped = false;
        bool set(rlim_t bytes)
        {
            if (getrlimit(RLIMIT_FSIZE, &before) != 0)
                return false;
            rlimit limit = before;
            limit.rlim_cur = bytes;
            oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            capped = setrlimit(RLIMIT_FSIZE, &limit) == 0;
            return capped;
        }
        ~FileSizeCap()
        {
            if (capped) {
                setrlimit(RLIMIT_FSIZE, &before);
                std::signal(SIGXFSZ, oldHandler);
            }
        }
    } cap;
    if (error == EFBIG)
        QVERIFY(cap.set(m_payload.size() / 3));

    // The critical log line must contain the strerror text of the expected error, EFBIG or ENOSPC.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression("writing the download failed: "
                                            + QRegularExpression::escape(QString::fromLocal8Bit(strerror(error)))));
    NetWorkDownloadReplyHolder *h =
        HttpMgr::instance()->download(m_receiver, QStringLiteral("http://127.0.0.1:%1/pkg/9").arg(server.serverPort()),
                                      finalName ? dir : QStringLiteral("/dev/full"), "9quenbar", finalName);
    QVERIFY(h);
    Recorder rec;
    rec.attach(h);
    QTRY_VERIFY_WITH_TIMEOUT(rec.log.contains("finish"), 30000);
    // Waits for the connection to close, which shows the reply ended at the failure rather than
    // waiting for more bytes.
    QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
    // One failure: the reply's own report of its end does not follow as a second.
    QCOMPARE(rec.reports(), QStringList({"start", "failure:-999", "finish"}));
    // The temporary file under the cap is gone too.
    QCOMPARE(listing(dir), QStringList());
}

// A server that keeps the connection open and sends nothing more: the download fails once no
// byte came for the stall time-out, and leaves nothing behind.
void tst_Downloads::stalledDownloadFails_data()
{
    // kind 0 uses a response that never answers, 1 pieces spaced a minute apart, 2 the raw server
    // below that sends a quarter of the body and then stays silent.
    QTest::addColumn<int>("kind");
    QTest::newRow("never answers") << 0;
    QTest::newRow("stops after the headers") << 1;
    QTest::newRow("stops midway") << 2;
}

void tst_Downloads::stalledDownloadFails()
{
    QFETCH(int, kind);
    // Where bytes come on a timer of the test's server before the silence, the time-out leaves
    // them ten times their delay, room for a busy machine.
    const int midwayMs = 300;
    // 3000 ms when bytes come after a 300 ms delay, 600 ms otherwise.
    const int stallMs = kind == 2 ? 10 * midwayMs : 600;
    NetWorkDownloadReplyHolder::setStallTimeoutMs(stallMs);
    TestHttpResponse r = TestHttpResponse::hang();
    if (kind == 1) {
        r = TestHttpResponse::file(m_payload);
        r.chunkSize = 1000;
        // The next piece would come only after 60 s, far past the 600 ms time-out.
        r.chunkIntervalMs = 60000;
    }
    m_server->setDefaultResponse(r);
    QString url = m_server->url("pkg/7");
    // Headers and a quarter of the file, then silence.
    QTcpServer midway;
    // Used only for kind 2; it listens in every row but receives no connection in the others.
    QVERIFY(midway.listen(QHostAddress::LocalHost));
    connect(&midway, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *socket = midway.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                          + QByteArray::number(m_payload.size()) + "\r\n\r\n");
            // Later than the network layer's first progress report may come.
            QTimer::singleShot(midwayMs, socket, [this, socket] { socket->write(m_payload.left(m_payload.size() / 4)); });
        });
    });
    if (kind == 2)
        url = QStringLiteral("http://127.0.0.1:%1/pkg/7").arg(midway.serverPort());
    QElapsedTimer clock;
    clock.start();
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, url, "7quenbar");
    Recorder rec;
    rec.attach(h);
    qint64 lastByte = 0;
    // Records the time of the last progress report, so the silence is measured from the last byte,
    // not from the start.
    QObject::connect(h, &NetWorkDownloadReplyHolder::signal_downloadProgress, [&] { lastByte = clock.elapsed(); });
    QTRY_VERIFY_WITH_TIMEOUT(rec.log.contains("finish"), stallMs + 30000);
    const qint64 quiet = clock.elapsed() - lastByte;
    // The failure code is the negated QNetworkReply::TimeoutError.
    QCOMPARE(rec.reports(), QStringList({"start", QString("failure:%1").arg(-int(QNetworkReply::TimeoutError)), "finish"}));
    // A coarse timer may fire up to 5% early.
    QVERIFY2(quiet >= stallMs * 95 / 100 - 50, qPrintable(QString::number(quiet)));
    // Only the midway server delivers body bytes before the silence.
    QCOMPARE(rec.percents.isEmpty(), kind != 2);
    QCOMPARE(listing(PathUtil::getCourseDownloadPath()), QStringList());
    // Nothing more comes of it.
    QTest::qWait(100);
    // Still only start, failure and finish: the time-out reports once.
    QCOMPARE(rec.log.size(), 3);
}

// A slow download whose bytes keep coming is never cut, however long it takes in all.
void tst_Downloads::tricklingDownloadCompletes()
{
    // Each piece within an eighth of the time-out (room for a busy machine), all of them past twice it.
    const int stallMs = 1600;
    // 200 ms pieces are an eighth of 1600 ms, and twenty of them take about 4 s, more than twice
    // the time-out.
    NetWorkDownloadReplyHolder::setStallTimeoutMs(stallMs);
    TestHttpResponse slow = TestHttpResponse::file(m_payload);
    slow.chunkSize = 1000;
    slow.chunkIntervalMs = 200; // twenty pieces: four seconds in all
    m_server->setDefaultResponse(slow);
    QElapsedTimer clock;
    clock.start();
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, m_server->url("pkg/8"), "8quenbar");
    Recorder rec;
    rec.attach(h);
    QTRY_VERIFY_WITH_TIMEOUT(rec.log.contains("finish"), 60000);
    const QString finalPath = PathUtil::getCourseDownloadPath() + "/" + md5("8quenbar") + ".ppub";
    QCOMPARE(rec.reports(), QStringList({"start", "success:" + finalPath, "finish"}));
    // Proves the download ran past twice the time-out and still succeeded.
    QVERIFY(clock.elapsed() > 2 * stallMs);
    QCOMPARE(testsupport::readFile(finalPath), m_payload);
}

void tst_Downloads::abortReportsOnlyAbort()
{
    TestHttpResponse slow = TestHttpResponse::file(m_payload);
    slow.chunkSize = 1000;
    slow.chunkIntervalMs = 30;
    m_server->setDefaultResponse(slow);
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, m_server->url("pkg/3"), "3quenbar");
    Recorder rec;
    rec.attach(h);
    QTRY_VERIFY(!rec.percents.isEmpty());
    const int progressBefore = rec.percents.size();
    // Aborts once bytes are flowing, with the temporary file in the folder.
    h->abort();
    // Abort replaces both failure and finish in the reports.
    QTRY_COMPARE(rec.reports(), QStringList({"start", "abort"}));
    QTest::qWait(80);
    QCOMPARE(rec.reports(), QStringList({"start", "abort"}));
    // No progress after the abort, and the temporary file is removed.
    QCOMPARE(rec.percents.size(), progressBefore);
    QCOMPARE(listing(PathUtil::getCourseDownloadPath()), QStringList());
}

void tst_Downloads::abortOfPresentFileReportsNothing()
{
    const QString dir = PathUtil::getCourseDownloadPath();
    QVERIFY(testsupport::writeFile(dir + "/" + md5("4quenbar") + ".ppub", "x"));
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, m_server->url("pkg/4"), "4quenbar");
    Recorder rec;
    rec.attach(h);
    // Called before the event loop runs, while the present-file success is still pending.
    h->abort();
    QTest::qWait(30);
    // Not even start: the abort cancels the pending reports and keeps the file.
    QCOMPARE(rec.reports(), QStringList());
    QVERIFY(QFileInfo::exists(dir + "/" + md5("4quenbar") + ".ppub"));
}

void tst_Downloads::destroyedHolderRemovesPartialFile()
{
    TestHttpResponse slow = TestHttpResponse::file(m_payload);
    slow.chunkSize = 1000;
    slow.chunkIntervalMs = 30;
    m_server->setDefaultResponse(slow);
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, m_server->url("pkg/5"), "5quenbar");
    Recorder rec;
    rec.attach(h);
    QTRY_VERIFY(!rec.percents.isEmpty());
    QCOMPARE(listing(PathUtil::getCourseDownloadPath()).size(), 1);
    // Deleted in the middle of the transfer.
    delete h;
    // The temporary file is gone as soon as delete returns, with no event loop turn between.
    QCOMPARE(listing(PathUtil::getCourseDownloadPath()), QStringList());
}

void tst_Downloads::twoDownloadsOfOneAddress()
{
    TestHttpResponse slow = TestHttpResponse::file(m_payload);
    slow.chunkSize = 5000;
    slow.chunkIntervalMs = 20;
    m_server->setDefaultResponse(slow);
    const QString url = m_server->url("img/a.png");
    NetWorkDownloadReplyHolder *a = DownloadUtil::downloadImage(m_receiver, url);
    NetWorkDownloadReplyHolder *b = DownloadUtil::downloadImage(m_receiver, url);
    Recorder ra, rb;
    ra.attach(a);
    rb.attach(b);
    const QString dir = PathUtil::getImageDownloadPath();
    // Each holder owns its own temporary file from the start.
    QCOMPARE(listing(dir).size(), 2); // one temporary file each
    QTRY_VERIFY(ra.log.contains("finish") && rb.log.contains("finish"));
    const QString finalPath = dir + "/" + md5(url) + ".png";
    QCOMPARE(ra.reports(), QStringList({"start", "success:" + finalPath, "finish"}));
    QCOMPARE(rb.reports(), QStringList({"start", "success:" + finalPath, "finish"}));
    // Both succeed with the same final path and leave a single file with the full payload.
    QCOMPARE(listing(dir), QStringList({md5(url) + ".png"}));
    QCOMPARE(testsupport::readFile(finalPath), m_payload);
}

void tst_Downloads::emptyFileHasNoProgress()
{
    // An empty body: the download completes without any progress report.
    m_server->setDefaultResponse(TestHttpResponse::file(QByteArray()));
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, m_server->url("pkg/6"), "6quenbar");
    Recorder rec;
    rec.attach(h);
    QTRY_VERIFY(rec.log.contains("finish"));
    QCOMPARE(rec.percents, QList<double>());
    QCOMPARE(rec.log.size(), 3);
}

void tst_Downloads::installerIsFetchedAfresh()
{
    const QString url = m_server->url("setup/yelt-1.2.0.exe");
    const QString path = PathUtil::getInstallerDownloadPath() + "/" + md5(url) + ".exe";
    QVERIFY(testsupport::writeFile(path, "old installer"));
    m_server->setDefaultResponse(TestHttpResponse::file("new installer"));
    // Unlike the package and image downloads, the installer is fetched again even though its final
    // file exists.
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadInstaller(m_receiver, url);
    Recorder rec;
    rec.attach(h);
    QTRY_VERIFY(rec.log.contains("finish"));
    QCOMPARE(m_server->requestCount(), 1);
    // The new body replaces the old file after exactly one request.
    QCOMPARE(testsupport::readFile(path), QByteArray("new installer"));
}

void tst_Downloads::imageShownInWidget()
{
    QStringList shown;
    // Stands in for showing an image on the widget: it records section, file name and background
    // flag as "section|name|bg" and reports success.
    NetworkImageReplyHolder::setImageSetter([&](QObject *, const QString &section, const QString &path, bool bg) {
        shown << QString("%1|%2|%3").arg(section, QFileInfo(path).fileName()).arg(bg);
        return true;
    });
    QWidget widget;
    const QString startImage = m_root->filePath("start.png");
    const QString failImage = m_root->filePath("fail.png");
    QVERIFY(testsupport::writeFile(startImage, "s"));
    QVERIFY(testsupport::writeFile(failImage, "f"));

    m_server->setRoute("/img/cover.png", TestHttpResponse::file("PNG", "image/png"));
    const QString url = m_server->url("img/cover.png");
    // The start image is shown at once and the downloaded file after success; the fail image is
    // held for a failure.
    NetworkImageReplyHolder *h = DownloadUtil::downloadImage(m_receiver, url, &widget, "QLabel#cover", true,
                                                             failImage, startImage);
    QVERIFY(h);
    QSignalSpy ok(h, &NetworkImageReplyHolder::signal_onSuccess);
    QVERIFY(ok.wait());
    QCOMPARE(shown, QStringList({"QLabel#cover|start.png|1", "QLabel#cover|" + md5(url) + ".png|1"}));

    // Present now: shown at once, no holder, no request.
    shown.clear();
    // The image is now present, so no holder is returned and the file is shown directly with bg
    // false.
    QVERIFY(!DownloadUtil::downloadImage(m_receiver, url, &widget, "s", false, failImage, startImage));
    QCOMPARE(shown, QStringList({"s|" + md5(url) + ".png|0"}));
    QCOMPARE(m_server->requestCount(), 1);

    // Not "http" in any case: a local file, shown as it is.
    shown.clear();
    // A resource path is not downloaded: it is shown as given, with no start image.
    QVERIFY(!DownloadUtil::downloadImage(m_receiver, ":/images/local.png", &widget, "s", true, "", ""));
    QCOMPARE(shown, QStringList({"s|local.png|1"}));

    shown.clear();
    m_server->setDefaultResponse(TestHttpResponse::withStatus(404));
    // The scheme written as "HTTP" is still fetched, so the check ignores case.
    h = DownloadUtil::downloadImage(m_receiver, m_server->url("img/missing.png").replace("http", "HTTP"), &widget, "s",
                                    true, failImage, "");
    QVERIFY(h);
    QSignalSpy failed(h, &NetworkImageReplyHolder::signal_onFailure);
    QVERIFY(failed.wait());
    // The start image is empty, so only the fail image appears.
    QCOMPARE(shown, QStringList({"s|fail.png|1"}));
}

void tst_Downloads::receiverDeletedOnReport_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("success") << false;
    QTest::newRow("failure") << true;
}

// A dialog may close for good as soon as its download reports.
void tst_Downloads::receiverDeletedOnReport()
{
    QFETCH(bool, fails);
    m_server->setDefaultResponse(fails ? TestHttpResponse::withStatus(404) : TestHttpResponse::file(m_payload));
    NetWorkDownloadReplyHolder *h = DownloadUtil::downloadZipFile(m_receiver, m_server->url("pkg/4"), "4quenbar");
    // Turns null when the holder is deleted along with its parent receiver.
    QPointer<NetWorkDownloadReplyHolder> guard(h);
    Recorder rec;
    rec.attach(h);
    // Deletes the receiver from inside the holder's own report, as a dialog that closes would.
    auto kill = [this] {
        delete m_receiver;
        m_receiver = nullptr;
    };
    connect(h, &NetWorkDownloadReplyHolder::signal_onSuccess, this, kill);
    connect(h, &NetWorkDownloadReplyHolder::signal_onFailure, this, kill);
    // The holder goes with its receiver.
    QTRY_VERIFY(!guard);
    QTest::qWait(50);
    // Only start and the outcome; no finish follows once the receiver has been deleted.
    QCOMPARE(rec.log.size(), 2);
    QVERIFY(rec.log.last().startsWith(fails ? "failure:" : "success:"));
}

// A download folder whose name holds ".yelt" is no temporary file: the download lands in it,
// under its final name, and stays there.
void tst_Downloads::folderNamedLikeTheTemporaryFile_data()
{
    QTest::addColumn<bool>("finalName");
    QTest::newRow("kept under its final name") << true;
    QTest::newRow("written where the caller says") << false;
}

void tst_Downloads::folderNamedLikeTheTemporaryFile()
{
    QFETCH(bool, finalName);
    m_server->setRoute("/pkg/57", TestHttpResponse::file(m_payload));
    // A folder whose name holds ".yelt".
    const QString dir = m_root->filePath("my.yelt-files");
    QVERIFY(QDir().mkpath(dir));
    // With finalName the file is named by md5 inside the folder; without, the caller's path,
    // setup.bin, is written as given.
    const QString expected = finalName ? dir + "/" + md5("57quenbar") + ".ppub" : dir + "/setup.bin";
    QPointer<NetWorkDownloadReplyHolder> h = HttpMgr::instance()->download(
        m_receiver, m_server->url("pkg/57"), finalName ? dir : expected, "57quenbar", finalName);
    QVERIFY(h);
    Recorder rec;
    rec.attach(h);
    QTRY_VERIFY(rec.log.contains("finish"));
    QCOMPARE(rec.reports(), QStringList({"start", "success:" + expected, "finish"}));
    // Deleting the holder after success must leave the final file, even though its path holds
    // ".yelt".
    delete h;
    QCOMPARE(listing(dir), QStringList({QFileInfo(expected).fileName()}));
    QCOMPARE(testsupport::readFile(expected), m_payload);
    // No file, temporary or final, lands directly in the data root.
    QCOMPARE(listing(m_root->path()), QStringList());
}

QTEST_MAIN(tst_Downloads)
#include "tst_downloads.moc"
