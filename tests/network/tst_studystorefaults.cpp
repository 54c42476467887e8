// The study store against real SQLite files that cannot be written: damaged (cut short, garbage,
// emptied), read-only, locked by another program (which may let others read, or not), on a full
// disk; the fault there before the program starts (with answers of an earlier run waiting for the
// log-in's upload), coming while a part is played, or coming while the server takes a group.
// Whatever it was, once it is gone every answer reaches the server exactly once, without a
// restart and without another upload being started, and the learner was told at most once.
//
// Read-only: the file's mode when the test does not run as root; as root (who may write any
// file) SQLite's own switch, query_only. A full disk: no file of the process may grow (its file
// size limit at 0), as a full disk answers every write that needs a new block: SQLite can make
// no rollback journal, so it can neither add nor delete anything.

#include <QtTest>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

#include "entitynetworkreplyholder.h"
#include "logindetailsinfoentity.h"
#include "sqlutlity.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "uploaddatathread.h"
#include "userinfomgr.h"
#include "zamtowebhttpapi.h"

namespace {
const int kUser = 7;
const int kAnswers = 5;
// The fault comes after this many answers when it comes while the part is played.
const int kBeforeFault = 2;
// Answers of an earlier run, waiting in the store for the log-in's upload.
const int kEarlier = 2;
const int kEarlierId = 900;

// Runs a statement on the program's own connection (the test's way of putting SQLite's limits on it).
void onStoreConnection(const QString &statement)
{
    QSqlQuery query(QSqlDatabase::database());
    query.exec(statement);
}

// The disk is full, or has room again.
void setDiskFull(bool full)
{
    static rlimit saved;
    static bool isFull = false;
    if (full == isFull)
        return;
    if (full) {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    } else {
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    isFull = full;
}

void makeReadOnly(QSqlDatabase &db)
{
    QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only = 1"));
}
} // namespace

class tst_StudyStoreFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void everyAnswerReachesTheServerOnce_data();
    void everyAnswerReachesTheServerOnce();
    void keptAnswersOutliveTheProgram();
    void sentGroupIsNotSentAgain_data();
    void sentGroupIsNotSentAgain();
    void partInPlayWaitsForItsEnd();

private:
    // Locked: another program holds the store and lets no one read it; WriteLocked: another
    // program writes to it, and others may still read.
    enum Fault { Truncated, Garbage, ZeroBytes, ReadOnly, Locked, WriteLocked, DiskFull };
    enum When { BeforeStart, WhilePlaying, WhileServerTakes };
    void applyFault(Fault fault, bool running);
    void clearFault(Fault fault);
    void lock(bool othersMayRead = false);
    void unlock();
    QString answer(int i) const { return QString::number(1000 + i) + QString(3000, QLatin1Char('a')); }
    void answerOne(int group, int i, int firstId = 1000);
    // An earlier run's part: its answers wait in the store, the program is over.
    void earlierRunLeftAnswers();
    // The fault comes while the server takes the first group it is sent.
    void faultWhenTheServerTakes(Fault fault);
    // Content ids of every row the server received, in order.
    QList<int> received() const;
    QList<int> uploadAll();

    std::unique_ptr<TempDataRoot> m_root;
    TestHttpServer *m_server = nullptr;
    QObject *m_parent = nullptr;
    std::unique_ptr<QProcess> m_locker;
    int m_notices = 0;
    bool m_faultOnTake = false;
    Fault m_takeFault = Truncated;
};

void tst_StudyStoreFaults::initTestCase()
{
    m_root.reset(new TempDataRoot);
    m_server = new TestHttpServer;
    QVERIFY(m_server->listen());
    m_server->setDefaultResponse(TestHttpResponse::json(R"({"errcode":0})"));
    m_server->setHandler([this](const RecordedRequest &) {
        if (m_faultOnTake) {
            m_faultOnTake = false;
            applyFault(m_takeFault, true);
        }
        return TestHttpResponse::json(R"({"errcode":0})");
    });
    ZamtoWebHttpApi::setBaseUrl(m_server->baseUrl());
    // Writing past a full disk's limit is an error for the program, not a signal that ends it.
    std::signal(SIGXFSZ, SIG_IGN);
    EntityNetworkReplyHolder::setSessionEndedHandler([](const BaseEntity &) {});
    SqlUtlity::setRetryIntervalMs(30);
    loginDetailsInfoEntity user;
    user.id = kUser;
    userInfoMgr::instance()->setUserInfo(user);
    userInfoMgr::instance()->setToken(QStringLiteral("tok"));
    QVERIFY(SqlUtlity::instance()->databaseFile().startsWith(m_root->path()));
    connect(SqlUtlity::instance(), &SqlUtlity::signal_studyDataNotSaved, this, [this] { ++m_notices; });
}

void tst_StudyStoreFaults::init()
{
    // A store as an earlier run of the program left it.
    SqlUtlity::setOpenHook(nullptr);
    // The old root first: it puts back the folders it found when it was made.
    m_root.reset();
    m_root.reset(new TempDataRoot);
    SqlUtlity::instance()->initDatabase();
    QVERIFY(SqlUtlity::instance()->databaseFile().startsWith(m_root->path()));
    SqlUtlity::instance()->updateCourseData(QStringLiteral("kivrangetCourseInfoList"), QString(5000, QLatin1Char('c')));
    QSqlDatabase::database().close();
    m_server->clearRequests();
    m_faultOnTake = false;
    m_notices = 0;
    SqlUtlity::instance()->rearmSaveFailureNotice();
    delete m_parent;
    m_parent = new QObject;
}

void tst_StudyStoreFaults::cleanup()
{
    unlock();
    setDiskFull(false);
    SqlUtlity::setOpenHook(nullptr);
    QFile::setPermissions(SqlUtlity::instance()->databaseFile(), QFile::ReadOwner | QFile::WriteOwner);
    QTRY_VERIFY(!UploadDataThread::running());
}

void tst_StudyStoreFaults::cleanupTestCase()
{
    unlock();
    setDiskFull(false);
    delete m_parent;
    delete m_server;
}

void tst_StudyStoreFaults::lock(bool othersMayRead)
{
    m_locker.reset(new QProcess);
    QStringList arguments{SqlUtlity::instance()->databaseFile()};
    if (othersMayRead)
        arguments << QStringLiteral("write");
    m_locker->start(QStringLiteral(YELT_STORE_LOCKER), arguments);
    QVERIFY(m_locker->waitForStarted());
    QVERIFY(m_locker->waitForReadyRead(10000));
    QCOMPARE(m_locker->readLine().trimmed(), QByteArray("locked"));
}

void tst_StudyStoreFaults::unlock()
{
    if (!m_locker)
        return;
    m_locker->write("release\n");
    m_locker->closeWriteChannel();
    m_locker->waitForFinished(10000);
    m_locker.reset();
}

void tst_StudyStoreFaults::applyFault(Fault fault, bool running)
{
    const QString file = SqlUtlity::instance()->databaseFile();
    switch (fault) {
    case Truncated: {
        QFile f(file);
        QVERIFY(f.resize(f.size() / 2));
        break;
    }
    case Garbage: {
        QFile f(file);
        const qint64 size = f.size();
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray noise(int(size), '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + 13) % 251);
        f.write(noise);
        break;
    }
    case ZeroBytes: {
        QFile f(file);
        QVERIFY(f.resize(0));
        break;
    }
    case ReadOnly:
        if (running || ::geteuid() == 0) {
            SqlUtlity::setOpenHook(&makeReadOnly);
            if (running)
                onStoreConnection(QStringLiteral("PRAGMA query_only = 1"));
        } else {
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        break;
    case Locked:
        lock();
        break;
    case WriteLocked:
        lock(true);
        break;
    case DiskFull:
        setDiskFull(true);
        break;
    }
}

void tst_StudyStoreFaults::clearFault(Fault fault)
{
    switch (fault) {
    case ReadOnly:
        SqlUtlity::setOpenHook(nullptr);
        QVERIFY(QFile::setPermissions(SqlUtlity::instance()->databaseFile(), QFile::ReadOwner | QFile::WriteOwner));
        break;
    case Locked:
    case WriteLocked:
        unlock();
        break;
    case DiskFull:
        setDiskFull(false);
        break;
    default:
        // A damaged store is replaced by the program itself.
        break;
    }
}

void tst_StudyStoreFaults::answerOne(int group, int i, int firstId)
{
    SqlUtlity::instance()->insertStudydata({{"group_id", QString::number(group)},
                                            {"content_id", QString::number(firstId + i)},
                                            {"iscorrect", "1"},
                                            {"scores", "80"},
                                            {"answer", answer(i)}});
}

void tst_StudyStoreFaults::earlierRunLeftAnswers()
{
    const int group = SqlUtlity::instance()->createGroupId();
    for (int i = 0; i < kEarlier; ++i)
        answerOne(group, i, kEarlierId);
    QSqlDatabase::database().close();
}

void tst_StudyStoreFaults::faultWhenTheServerTakes(Fault fault)
{
    m_takeFault = fault;
    m_faultOnTake = true;
}

QList<int> tst_StudyStoreFaults::received() const
{
    QList<int> ids;
    for (const RecordedRequest &r : m_server->requests()) {
        const QJsonArray rows =
            QJsonDocument::fromJson(TestHttpServer::decodeForm(r.body).value(0).second.toUtf8()).array();
        for (const QJsonValue &row : rows)
            ids << row.toObject().value(QStringLiteral("content_id")).toInt();
    }
    return ids;
}

QList<int> tst_StudyStoreFaults::uploadAll()
{
    QPointer<UploadDataThread> upload = UploadDataThread::start(m_parent);
    if (upload)
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!UploadDataThread::running(), 30000); }();
    return received();
}

void tst_StudyStoreFaults::everyAnswerReachesTheServerOnce_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("when");
    QTest::addColumn<bool>("damage"); // the store's content is lost with the fault
    const struct { const char *name; Fault fault; bool damage; } faults[] = {
        {"truncated", Truncated, true}, {"garbage", Garbage, true},   {"zero bytes", ZeroBytes, true},
        {"read-only", ReadOnly, false}, {"locked", Locked, false},    {"locked by a writer", WriteLocked, false},
        {"disk full", DiskFull, false}};
    const struct { const char *name; When when; } whens[] = {
        {"before start", BeforeStart}, {"while a part plays", WhilePlaying}, {"while the server takes a group", WhileServerTakes}};
    for (const auto &f : faults) {
        for (const auto &w : whens)
            QTest::newRow(qPrintable(QString("%1 %2").arg(f.name, w.name))) << int(f.fault) << int(w.when) << f.damage;
    }
}

void tst_StudyStoreFaults::everyAnswerReachesTheServerOnce()
{
    QFETCH(int, fault);
    QFETCH(int, when);
    QFETCH(bool, damage);
    const Fault kind = Fault(fault);
    SqlUtlity *store = SqlUtlity::instance();
    const QString file = store->databaseFile();

    earlierRunLeftAnswers();
    if (when == BeforeStart)
        applyFault(kind, false);
    if (when == WhileServerTakes)
        faultWhenTheServerTakes(kind);
    store->initDatabase();
    if (when == BeforeStart && (kind == Truncated || kind == Garbage)) {
        // Kept beside the fresh store, named with the date, for whoever can recover it.
        const QStringList aside = QFileInfo(file).dir().entryList({QStringLiteral("MyDataBase.db.broken-*")});
        QCOMPARE(aside.size(), 1);
        QVERIFY(aside.first().contains(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    }
    // The log-in's upload; the earlier run's answers may be on their way while the part begins.
    UploadDataThread::start(m_parent);
    if (when == WhileServerTakes) {
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount() > 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(UploadDataThread::sendingGroup(), 0, 30000);
    }

    // A part: its group, then the answers; the fault may come in the middle.
    const int group = store->createGroupId();
    QVERIFY(group > 0);
    QList<int> mayBeLost;
    if (when == BeforeStart && damage) {
        for (int i = 0; i < kEarlier; ++i)
            mayBeLost << kEarlierId + i; // in the store the damage destroyed
    }
    for (int i = 0; i < kAnswers; ++i) {
        if (when == WhilePlaying && i == kBeforeFault)
            applyFault(kind, true);
        QElapsedTimer clock;
        clock.start();
        answerOne(group, i);
        // Another program's lock (or anything else) never holds an answer for long: the old
        // store waited five seconds on every one. Four is the margin left to a busy machine.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
        if (when == WhilePlaying && damage && i < kBeforeFault)
            mayBeLost << 1000 + i;
    }
    // What the finish page shows counts every answer, written or kept.
    QCOMPARE(store->selectGroupCorrectCount(group), kAnswers);
    QCOMPARE(store->selectGroupCorrectScores(group), 80 * kAnswers);
    QVERIFY(store->hasGroup(group));
    // The part's end starts an upload while the fault may still be there: nothing may go twice.
    UploadDataThread::start(m_parent);
    QTest::qWait(100);

    if (!damage) {
        QCOMPARE(m_notices, 1);
        QVERIFY(store->pendingCount() > 0);
        QVERIFY(QFileInfo::exists(store->journalFile()));
    }
    clearFault(kind);

    // Once the store takes writes again, what waited goes up by itself.
    QList<int> all;
    for (int i = 0; i < kEarlier; ++i)
        all << kEarlierId + i;
    for (int i = 0; i < kAnswers; ++i)
        all << 1000 + i;
    const auto arrived = [&] {
        const QList<int> got = received();
        return std::all_of(all.cbegin(), all.cend(), [&](int id) { return got.contains(id) || mayBeLost.contains(id); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(arrived() && !UploadDataThread::running(), 30000);
    QCOMPARE(store->pendingCount(), 0);
    QCOMPARE(store->sentAwaitingDelete(), 0);
    QVERIFY(!QFileInfo::exists(store->journalFile()));
    QVERIFY(m_notices <= 1);

    QList<int> got = received();
    // Answers in the destroyed store come back only as far as it could still be read.
    QList<int> expected = all;
    for (int id : mayBeLost) {
        if (!got.contains(id))
            expected.removeAll(id);
    }
    std::sort(got.begin(), got.end());
    QCOMPARE(got, expected);
    QCOMPARE(store->selectGroupId(0, kUser), QList<int>());

    // Nothing left to send a second time.
    m_server->clearRequests();
    QCOMPARE(uploadAll(), QList<int>());
}

// The program ends while answers are kept: the next start writes them, once, in their order.
void tst_StudyStoreFaults::keptAnswersOutliveTheProgram()
{
    SqlUtlity *store = SqlUtlity::instance();
    store->initDatabase();
    const int done = store->createGroupId();
    answerOne(done, 0);
    lock();
    const int group = store->createGroupId(); // the store is away: the group waits too
    for (int i = 1; i < 4; ++i)
        answerOne(group, i);
    QCOMPARE(store->pendingCount(), 4);
    QCOMPARE(m_notices, 1);

    // A new run while the lock is still held: the journal's rows wait again, and the new run's
    // own group comes behind them.
    store->initDatabase();
    QCOMPARE(store->pendingCount(), 4);
    const int later = store->createGroupId();
    answerOne(later, 4);
    QCOMPARE(store->pendingCount(), 6);
    unlock();
    QTRY_COMPARE_WITH_TIMEOUT(store->pendingCount(), 0, 30000);
    QVERIFY(!QFileInfo::exists(store->journalFile()));

    // Restarting again finds nothing more to write.
    store->initDatabase();
    QCOMPARE(store->pendingCount(), 0);
    QList<int> got = uploadAll();
    QCOMPARE(got.size(), 5);
    std::sort(got.begin(), got.end());
    QCOMPARE(got, (QList<int>{1000, 1001, 1002, 1003, 1004}));
    // Groups in the order they were made, rows in the order they were answered.
    const QList<int> groups = [&] {
        QList<int> ids;
        for (const RecordedRequest &r : m_server->requests()) {
            const QJsonArray rows =
                QJsonDocument::fromJson(TestHttpServer::decodeForm(r.body).value(0).second.toUtf8()).array();
            ids << rows.first().toObject().value(QStringLiteral("group_id")).toInt();
        }
        return ids;
    }();
    QCOMPARE(groups.size(), 3);
    QVERIFY(groups.at(0) < groups.at(1) && groups.at(1) < groups.at(2));
    QCOMPARE(received(), (QList<int>{1000, 1001, 1002, 1003, 1004}));
}

// A group the server took while the store could not delete it is remembered as sent, also by the
// next start of the program, and never goes a second time.
void tst_StudyStoreFaults::sentGroupIsNotSentAgain_data()
{
    QTest::addColumn<bool>("goneAtRestart");
    QTest::newRow("the fault outlasts the program") << false;
    QTest::newRow("the fault is gone when it starts again") << true;
}

void tst_StudyStoreFaults::sentGroupIsNotSentAgain()
{
    QFETCH(bool, goneAtRestart);
    SqlUtlity *store = SqlUtlity::instance();
    earlierRunLeftAnswers();
    store->initDatabase();
    faultWhenTheServerTakes(WriteLocked);
    UploadDataThread::start(m_parent);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount() > 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(UploadDataThread::sendingGroup(), 0, 30000);
    QCOMPARE(store->sentAwaitingDelete(), 1);
    QVERIFY(QFileInfo::exists(store->journalFile()));

    // The program ends, its upload with it, and starts again.
    delete m_parent;
    m_parent = new QObject;
    if (goneAtRestart)
        unlock();
    store->initDatabase();
    UploadDataThread::start(m_parent);
    if (!goneAtRestart) {
        QTest::qWait(200);
        QCOMPARE(m_server->requestCount(), 1);
        unlock();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!UploadDataThread::running(), 30000);
    QCOMPARE(received(), (QList<int>{kEarlierId, kEarlierId + 1}));
    QCOMPARE(store->selectGroupId(0, kUser), QList<int>());
    QVERIFY(!QFileInfo::exists(store->journalFile()));
    m_server->clearRequests();
    QCOMPARE(uploadAll(), QList<int>());
}

// An upload that waited for the store goes on once it writes again, but not with the group of a
// part still being played: that part's end starts its upload, and its last rows go with it.
void tst_StudyStoreFaults::partInPlayWaitsForItsEnd()
{
    SqlUtlity *store = SqlUtlity::instance();
    earlierRunLeftAnswers();
    applyFault(WriteLocked, false);
    store->initDatabase();
    UploadDataThread::start(m_parent);
    const int ended = store->createGroupId();
    answerOne(ended, 0);
    UploadDataThread::start(m_parent);
    const int playing = store->createGroupId();
    answerOne(playing, 1);
    QCOMPARE(m_server->requestCount(), 0);

    unlock();
    QTRY_VERIFY_WITH_TIMEOUT(!UploadDataThread::running(), 30000);
    QList<int> got = received();
    std::sort(got.begin(), got.end());
    QCOMPARE(got, (QList<int>{kEarlierId, kEarlierId + 1, 1000}));
    QVERIFY(store->hasGroup(playing));

    answerOne(playing, 2);
    m_server->clearRequests();
    QCOMPARE(uploadAll(), (QList<int>{1001, 1002}));
}

QTEST_GUILESS_MAIN(tst_StudyStoreFaults)
#include "tst_studystorefaults.moc"
