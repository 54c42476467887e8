// The study store against real SQLite files that cannot be written: damaged (cut short, garbage,
// emptied), read-only, locked by another program, on a full disk; the fault there before the
// program starts, or coming while a part is played. Whatever it was, once it is gone every
// answer reaches the server exactly once, and the learner was told at most once.
//
// Read-only: the file's mode when the test does not run as root; as root (who may write any
// file) SQLite's own switch, query_only. A full disk: SQLite's own limit, max_page_count at the
// store's size, so that the store cannot grow (each answer here needs a page of its own).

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

#include <memory>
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

// Runs a statement on the program's own connection (the test's way of putting SQLite's limits on it).
void onStoreConnection(const QString &statement)
{
    QSqlQuery query(QSqlDatabase::database());
    query.exec(statement);
}

void fillTheDisk(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA page_count")) && query.next())
        query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(query.value(0).toInt()));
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

private:
    enum Fault { Truncated, Garbage, ZeroBytes, ReadOnly, Locked, DiskFull };
    void applyFault(Fault fault, bool running);
    void clearFault(Fault fault);
    void lock();
    void unlock();
    QString answer(int i) const { return QString::number(1000 + i) + QString(3000, QLatin1Char('a')); }
    void answerOne(int group, int i);
    // Content ids of every row the server received, in order.
    QList<int> received() const;
    QList<int> uploadAll();

    std::unique_ptr<TempDataRoot> m_root;
    TestHttpServer *m_server = nullptr;
    QObject *m_parent = nullptr;
    std::unique_ptr<QProcess> m_locker;
    int m_notices = 0;
};

void tst_StudyStoreFaults::initTestCase()
{
    m_root.reset(new TempDataRoot);
    m_server = new TestHttpServer;
    QVERIFY(m_server->listen());
    m_server->setDefaultResponse(TestHttpResponse::json(R"({"errcode":0})"));
    ZamtoWebHttpApi::setBaseUrl(m_server->baseUrl());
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
    m_notices = 0;
    SqlUtlity::instance()->rearmSaveFailureNotice();
    delete m_parent;
    m_parent = new QObject;
}

void tst_StudyStoreFaults::cleanup()
{
    unlock();
    SqlUtlity::setOpenHook(nullptr);
    QFile::setPermissions(SqlUtlity::instance()->databaseFile(), QFile::ReadOwner | QFile::WriteOwner);
    QTRY_VERIFY(!UploadDataThread::running());
}

void tst_StudyStoreFaults::cleanupTestCase()
{
    unlock();
    delete m_parent;
    delete m_server;
}

void tst_StudyStoreFaults::lock()
{
    m_locker.reset(new QProcess);
    m_locker->start(QStringLiteral(YELT_STORE_LOCKER), {SqlUtlity::instance()->databaseFile()});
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
    case DiskFull:
        SqlUtlity::setOpenHook(&fillTheDisk);
        if (running) {
            QSqlDatabase db = QSqlDatabase::database();
            fillTheDisk(db);
        }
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
        unlock();
        break;
    case DiskFull:
        SqlUtlity::setOpenHook(nullptr);
        onStoreConnection(QStringLiteral("PRAGMA max_page_count = 1073741823"));
        break;
    default:
        // A damaged store is replaced by the program itself.
        break;
    }
}

void tst_StudyStoreFaults::answerOne(int group, int i)
{
    SqlUtlity::instance()->insertStudydata({{"group_id", QString::number(group)},
                                            {"content_id", QString::number(1000 + i)},
                                            {"iscorrect", "1"},
                                            {"scores", "80"},
                                            {"answer", answer(i)}});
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
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!UploadDataThread::running(), 10000); }();
    return received();
}

void tst_StudyStoreFaults::everyAnswerReachesTheServerOnce_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("whilePlaying");
    QTest::addColumn<bool>("damage"); // the store's content is lost with the fault
    const struct { const char *name; Fault fault; bool damage; } faults[] = {
        {"truncated", Truncated, true}, {"garbage", Garbage, true},  {"zero bytes", ZeroBytes, true},
        {"read-only", ReadOnly, false}, {"locked", Locked, false},   {"disk full", DiskFull, false}};
    for (const auto &f : faults) {
        QTest::newRow(qPrintable(QString("%1 before start").arg(f.name))) << int(f.fault) << false << f.damage;
        QTest::newRow(qPrintable(QString("%1 while a part plays").arg(f.name))) << int(f.fault) << true << f.damage;
    }
}

void tst_StudyStoreFaults::everyAnswerReachesTheServerOnce()
{
    QFETCH(int, fault);
    QFETCH(bool, whilePlaying);
    QFETCH(bool, damage);
    const Fault kind = Fault(fault);
    SqlUtlity *store = SqlUtlity::instance();
    const QString file = store->databaseFile();

    if (!whilePlaying)
        applyFault(kind, false);
    store->initDatabase();
    if (!whilePlaying && (kind == Truncated || kind == Garbage)) {
        // Kept beside the fresh store, named with the date, for whoever can recover it.
        const QStringList aside = QFileInfo(file).dir().entryList({QStringLiteral("MyDataBase.db.broken-*")});
        QCOMPARE(aside.size(), 1);
        QVERIFY(aside.first().contains(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    }

    // A part: its group, then the answers; the fault may come in the middle.
    const int group = store->createGroupId();
    QVERIFY(group > 0);
    QList<int> lost;
    for (int i = 0; i < kAnswers; ++i) {
        if (whilePlaying && i == kBeforeFault)
            applyFault(kind, true);
        QElapsedTimer clock;
        clock.start();
        answerOne(group, i);
        // Another program's lock (or anything else) never holds an answer for long: the old
        // store waited five seconds on every one.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        if (whilePlaying && damage && i < kBeforeFault)
            lost << 1000 + i; // in the store the damage destroyed
    }
    // What the finish page shows counts every answer, written or kept.
    QCOMPARE(store->selectGroupCorrectCount(group), kAnswers);
    QCOMPARE(store->selectGroupCorrectScores(group), 80 * kAnswers);
    QVERIFY(store->hasGroup(group));
    // The part's end starts an upload while the fault may still be there: nothing may go twice.
    uploadAll();

    const bool kept = !damage;
    if (kept) {
        QCOMPARE(m_notices, 1);
        QVERIFY(store->pendingCount() > 0);
        QVERIFY(QFileInfo::exists(store->journalFile()));
    }
    clearFault(kind);
    QTRY_COMPARE_WITH_TIMEOUT(store->pendingCount(), 0, 10000);
    QVERIFY(!QFileInfo::exists(store->journalFile()));
    QVERIFY(m_notices <= 1);

    QList<int> expected;
    for (int i = 0; i < kAnswers; ++i)
        expected << 1000 + i;
    QList<int> got = uploadAll();
    // Answers in the destroyed store come back only as far as it could still be read.
    for (int id : lost) {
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
    QTRY_COMPARE_WITH_TIMEOUT(store->pendingCount(), 0, 10000);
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

QTEST_GUILESS_MAIN(tst_StudyStoreFaults)
#include "tst_studystorefaults.moc"
