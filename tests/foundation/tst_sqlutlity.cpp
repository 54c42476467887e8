/*
 * Drives SqlUtlity against a SQLite file kept in a fresh TempDataRoot for each test. init also
 * resets ZoDataManager's task id and speech text and logs in user 77. Each test builds its store
 * through reopenStore, which can also act as a program restart partway through a test. Helper
 * queries read the default connection directly, apart from the store's own reads. The cases cover
 * schema creation and upgrade, the classInfo cache with its size bound and owning account, study
 * rows and groups, a golden JSON text, and reopening a closed connection.
 */
#include <QtTest>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

#include "pathutil.h"
#include "sqlutlity.h"
#include "tempdataroot.h"
#include "userinfomgr.h"
#include "zodatamanager.h"

using Row = QMap<QString, QString>;

class TstSqlUtlity : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so that init and cleanup can make and drop both for each test; cleanup
    // releases the store before the root that holds its database file.
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<SqlUtlity> m_store;

    static QString dbFile() { return PathUtil::getDatabasePath() + "/MyDataBase.db"; }

    static QStringList columns(const QString &table)
    {
        QStringList names;
        QSqlQuery q(QSqlDatabase::database());
        q.exec(QString("PRAGMA table_info(%1)").arg(table));
        while (q.next())
            names << q.value(1).toString();
        return names;
    }

    static int scalar(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database());
        // -999 marks a failed query or an empty result, a value none of the counts or ids checked
        // here reach.
        if (!q.exec(sql) || !q.next())
            return -999;
        return q.value(0).toInt();
    }

    void reopenStore()
    {
        // Destroying the old store before building the new one means only one store uses the file
        // at a time, as after a restart.
        m_store.reset();
        m_store.reset(new SqlUtlity);
    }

    // A database as an older release left it: studydata without task_id and speech_text.
    static void writeOldDatabase(const QString &file)
    {
        {
            // The named connection "old" stays apart from the default connection that the helpers
            // query. The inner block ends db and the query before removeDatabase drops the
            // connection.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("create table classInfo(name text, data text)"));
            QVERIFY(q.exec("create table groups(id INTEGER primary key AUTOINCREMENT, flag int DEFAULT 0,user_id int)"));
            // The 13 older columns in the upgraded order, without task_id and speech_text.
            QVERIFY(q.exec("create table studydata(group_id int,content_id int,part_id int,lesson_id int,"
                           "timestamp varchar(50),iscorrect int,answer varchar(100),scores int,repeat_count int,"
                           "abc_count int,mic_count int,head_count int,time int)"));
            QVERIFY(q.exec("create table lessons(id INTEGER primary key,update_time varchar(100) )"));
            QVERIFY(q.exec("INSERT INTO groups (flag, user_id) VALUES (0, 5)"));
            // Two rows in group 1, each with one value per old column.
            QVERIFY(q.exec("INSERT INTO studydata VALUES(1,11,2,3,'1600000000',1,'old answer',80,0,0,1,0,12)"));
            QVERIFY(q.exec("INSERT INTO studydata VALUES(1,12,2,3,'1600000001',0,'',0,1,0,0,0,4)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("old");
    }

    static const QStringList &allColumns()
    {
        // The full upgraded layout: the 13 old columns, then task_id and speech_text.
        static const QStringList c = {"group_id", "content_id", "part_id", "lesson_id", "timestamp",
                                      "iscorrect", "answer", "scores", "repeat_count", "abc_count",
                                      "mic_count", "head_count", "time", "task_id", "speech_text"};
        return c;
    }

private slots:
    void init()
    {
        m_root.reset(new TempDataRoot);
        // Rows take their task id and speech text from ZoDataManager, as the later cases show, so
        // both start clean each test.
        ZoDataManager::instance()->setTaskId(0);
        ZoDataManager::instance()->setSpeechText(QString());
        loginDetailsInfoEntity user;
        user.id = 77;
        // User 77 is the user_id that new groups carry, as groupsLifecycle checks.
        userInfoMgr::instance()->setUserInfo(user);
    }
    void cleanup()
    {
        m_store.reset();
        m_root.reset();
    }

    void freshFileGetsTablesAndColumns()
    {
        reopenStore();
        QVERIFY(QFileInfo::exists(dbFile()));
        QVERIFY(dbFile().startsWith(m_root->path()));
        QStringList tables = QSqlDatabase::database().tables();
        // SQLite makes sqlite_sequence itself for AUTOINCREMENT tables, so it is left out of the
        // expected list.
        tables.removeAll("sqlite_sequence");
        tables.sort();
        QCOMPARE(tables, (QStringList{"bookkeeping", "classInfo", "groups", "lessons", "studydata"}));
        QCOMPARE(columns("studydata"), allColumns());
        QCOMPARE(columns("classInfo"), (QStringList{"name", "data"}));
        QCOMPARE(columns("groups"), (QStringList{"id", "flag", "user_id"}));
        QCOMPARE(columns("lessons"), (QStringList{"id", "update_time"}));
    }

    void restartKeepsDataAndColumns()
    {
        reopenStore();
        const int g = m_store->createGroupId();
        m_store->insertStudydata({{"group_id", QString::number(g)}, {"content_id", "5"}});
        m_store->updateCourseData("k", "v");
        reopenStore();
        QCOMPARE(columns("studydata"), allColumns());
        QCOMPARE(m_store->selectGroupId(0), QList<int>{g});
        QCOMPARE(m_store->selectCourseData("k"), QString("v"));
        // The JSON is matched as text, which shows content_id is written as a number followed by a
        // comma.
        QVERIFY(m_store->selectStudydata(g).contains("\"content_id\": 5,"));
    }

    void olderDatabaseIsUpgraded()
    {
        writeOldDatabase(dbFile());
        reopenStore();
        QCOMPARE(columns("studydata"), allColumns());
        const QJsonArray rows = QJsonDocument::fromJson(m_store->selectStudydata(1).toUtf8()).array();
        QCOMPARE(rows.size(), 2);
        const QJsonObject first = rows.at(0).toObject();
        // QJsonObject lists keys sorted, so the expected list is sorted too.
        QCOMPARE(first.keys(), [] { QStringList k = allColumns(); k.sort(); return k; }());
        // Rows that predate the upgrade hold empty text in the new columns, not null.
        QCOMPARE(first.value("task_id"), QJsonValue(""));
        QCOMPARE(first.value("speech_text"), QJsonValue(""));
        QCOMPARE(first.value("answer"), QJsonValue("old answer"));
        QCOMPARE(first.value("timestamp"), QJsonValue("1600000000"));
        // scores comes back as a JSON number and timestamp as text, following the types of the old
        // columns.
        QCOMPARE(first.value("scores"), QJsonValue(80));
        QCOMPARE(rows.at(1).toObject().value("content_id"), QJsonValue(12));

        // New rows go in after the upgrade with all 15 values.
        ZoDataManager::instance()->setTaskId(9);
        m_store->insertStudydata({{"group_id", "1"}});
        const QJsonArray after = QJsonDocument::fromJson(m_store->selectStudydata(1).toUtf8()).array();
        QCOMPARE(after.size(), 3);
        QCOMPARE(after.at(2).toObject().value("task_id"), QJsonValue(9));
        // The group id sequence carries on from the old file's one group, so the next id is 2.
        QCOMPARE(m_store->createGroupId(), 2);
    }

    void selectLessonFreshness()
    {
        reopenStore();
        struct Step { int id; const char *time; int expected; };
        const Step steps[] = {
            {8, "2024-01-01 10:00:00", 1},  // first seen counts as changed
            {8, "2024-01-01 10:00:00", 0},
            {8, "2024-02-01 09:00:00", 1},
            {8, "2024-02-01 09:00:00", 0},  // the stored time followed
            {8, "2024-02-01 09:00:00 ", 1}, // exact text comparison
            {9, "2024-02-01 09:00:00", 1},  // lessons are independent
            {8, "2024-02-01 09:00:00 ", 0},
        };
        for (const Step &s : steps)
            QCOMPARE(m_store->selectLesson(s.id, s.time), s.expected);
        // Seven calls on two ids leave two rows: a repeated id updates its row instead of adding
        // one.
        QCOMPARE(scalar("select count(*) from lessons"), 2);
    }

    void courseCache_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << "kivrangetCourseInfoList";
        QTest::newRow("quote") << "a\"b'c";
        QTest::newRow("column name") << "name";
        QTest::newRow("chinese") << "学生";
        // A log-in reply without "username" leaves the key null; it must still be one row, found again.
        QTest::newRow("null") << QString();
    }
    void courseCache()
    {
        QFETCH(QString, key);
        reopenStore();
        QCOMPARE(m_store->selectCourseCount(key), 0);
        QCOMPARE(m_store->selectCourseData(key), QString());
        m_store->updateCourseData(key, "{\"first\":1}");
        // The second write replaces the first rather than adding a row under the same key.
        m_store->updateCourseData(key, "{\"second\":2}");
        m_store->updateCourseData("other", "x");
        QCOMPARE(m_store->selectCourseCount(key), 1);
        QCOMPARE(m_store->selectCourseData(key), QString("{\"second\":2}"));
        // One row for the key plus one for "other".
        QCOMPARE(scalar("select count(*) from classInfo"), 2);
    }

    // A reply above the bound is not cached, and an older one under its key does not stand in.
    void largeRepliesAreNotCached()
    {
        reopenStore();
        m_store->updateCourseData("kivrangetCourseInfoList", "{\"small\":1}");
        // One character over the bound.
        const QString large(SqlUtlity::kMaxCachedChars + 1, QLatin1Char('x'));
        m_store->updateCourseData("kivrangetCourseInfoList", large);
        // The oversized write also removes the small value stored before it.
        QCOMPARE(m_store->selectCourseData("kivrangetCourseInfoList"), QString());
        QCOMPARE(m_store->selectCourseCount("kivrangetCourseInfoList"), 0);
        const QString atTheBound(SqlUtlity::kMaxCachedChars, QLatin1Char('y'));
        m_store->updateCourseData("kivrangetCourseInfoList", atTheBound);
        // A value of exactly kMaxCachedChars characters is still stored in full.
        QCOMPARE(m_store->selectCourseData("kivrangetCourseInfoList").size(), SqlUtlity::kMaxCachedChars);
    }

    // The list cache serves one account: a log-in of another empties it, the same one keeps it.
    void listCacheBelongsToOneAccount()
    {
        reopenStore();
        // The first claim names account 5 as the cache owner.
        m_store->takeListCacheFor(5);
        const QStringList lists = {"kivrangetCourseInfoList", "kivrangetLevelList_3", "kivrangetUnitList_3_4",
                                   "kivrangetLessonList_9", "kivrangetLessonpartList_12"};
        for (const QString &key : lists)
            m_store->updateCourseData(key, "of account 5");
        // The log-in reply is keyed by user name, not by a list key, and survives a change of
        // account.
        m_store->updateCourseData("pupil5", "log-in reply");
        m_store->takeListCacheFor(5);
        reopenStore(); // also across runs of the program
        m_store->takeListCacheFor(5);
        for (const QString &key : lists)
            QCOMPARE(m_store->selectCourseData(key), QString("of account 5"));
        // A different account clears every list key.
        m_store->takeListCacheFor(6);
        for (const QString &key : lists)
            QCOMPARE(m_store->selectCourseData(key), QString());
        QCOMPARE(m_store->selectCourseData("pupil5"), QString("log-in reply"));
        // Account 6 now owns the lists, so a claim by 5 after a restart clears them again, which
        // shows the owner is kept in the file.
        m_store->updateCourseData("kivrangetCourseInfoList", "of account 6");
        reopenStore();
        m_store->takeListCacheFor(5);
        QCOMPARE(m_store->selectCourseData("kivrangetCourseInfoList"), QString());
    }

    void rowWithoutGroupIdWritesNothing()
    {
        reopenStore();
        ZoDataManager::instance()->setSpeechText("pending");
        m_store->insertStudydata({{"content_id", "1"}, {"scores", "100"}});
        // Without group_id nothing is written, and the waiting speech text is not used up.
        QCOMPARE(scalar("select count(*) from studydata"), 0);
        QCOMPARE(ZoDataManager::instance()->getSpeechText(), QString("pending"));
    }

    void speechTextGoesIntoOneRowOnly()
    {
        reopenStore();
        const int g = m_store->createGroupId();
        const QString gid = QString::number(g);
        ZoDataManager::instance()->setSpeechText("I like apples");
        m_store->insertStudydata({{"group_id", gid}, {"content_id", "1"}});
        m_store->insertStudydata({{"group_id", gid}, {"content_id", "2"}});
        // The first insert takes the speech text and clears it, so the second row gets none.
        QCOMPARE(ZoDataManager::instance()->getSpeechText(), QString());

        // Reading a group for upload must not wipe a text still waiting for its row.
        ZoDataManager::instance()->setSpeechText("second answer");
        // Reading a group must leave the waiting text in ZoDataManager for the next insert.
        QVERIFY(!m_store->selectStudydata(g).isEmpty());
        QCOMPARE(ZoDataManager::instance()->getSpeechText(), QString("second answer"));
        m_store->insertStudydata({{"group_id", gid}, {"content_id", "3"}});

        const QJsonArray rows = QJsonDocument::fromJson(m_store->selectStudydata(g).toUtf8()).array();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).toObject().value("speech_text"), QJsonValue("I like apples"));
        QCOMPARE(rows.at(1).toObject().value("speech_text"), QJsonValue(""));
        QCOMPARE(rows.at(2).toObject().value("speech_text"), QJsonValue("second answer"));
    }

    void groupJsonMatchesGoldenText()
    {
        reopenStore();
        const int g = m_store->createGroupId();
        QCOMPARE(g, 1);
        ZoDataManager::instance()->setTaskId(12);
        ZoDataManager::instance()->setSpeechText("I like apples");
        // The unknown column is dropped; the quotes and non-ASCII text in answer test how the JSON
        // output escapes them.
        m_store->insertStudydata({{"group_id", "1"}, {"content_id", "101"}, {"part_id", "7"},
                                  {"lesson_id", "3"}, {"timestamp", "1700000000"}, {"iscorrect", "1"},
                                  {"answer", "apple \"red\" 苹果"}, {"scores", "90"}, {"repeat_count", "1"},
                                  {"abc_count", "2"}, {"mic_count", "3"}, {"head_count", "4"},
                                  {"time", "35"}, {"unknown", "ignored"}});
        m_store->insertStudydata({{"group_id", "1"}});
        // "x12" and "-5" make the golden text fix how a non-numeric or negative value lands in an
        // int column.
        m_store->insertStudydata({{"group_id", "1"}, {"content_id", "x12"}, {"scores", "-5"}});
        const QByteArray golden = testsupport::readFile(testsupport::sourceDir()
                                                        + "/tests/foundation/data/studydata_group.json");
        const QByteArray actual = m_store->selectStudydata(g).toUtf8();
        // Setting YELT_WRITE_GOLDEN to a path writes the current output there for regenerating the
        // fixture; the comparison still runs against the stored file.
        if (!qEnvironmentVariableIsEmpty("YELT_WRITE_GOLDEN"))
            testsupport::writeFile(qEnvironmentVariable("YELT_WRITE_GOLDEN"), actual);
        QVERIFY(!golden.isEmpty());
        QCOMPARE(actual, golden);
    }

    void groupsLifecycle()
    {
        reopenStore();
        QCOMPARE(m_store->selectGroupId(0), QList<int>());
        QCOMPARE(m_store->selectStudydata(1), QString());
        const QList<int> ids = {m_store->createGroupId(), m_store->createGroupId(), m_store->createGroupId()};
        QCOMPARE(ids, (QList<int>{1, 2, 3}));
        QCOMPARE(m_store->selectGroupId(0), ids);
        QCOMPARE(m_store->selectGroupId(1), QList<int>());
        QCOMPARE(scalar("select count(*) from groups where user_id = 77 and flag = 0"), 3);

        const struct { const char *correct; const char *scores; } rows[] = {
            {"1", "80"}, {"1", "70"}, {"0", "100"}, {"1", "abc"}};
        for (const auto &r : rows)
            m_store->insertStudydata({{"group_id", "2"}, {"iscorrect", r.correct}, {"scores", r.scores}});
        m_store->insertStudydata({{"group_id", "3"}, {"iscorrect", "0"}, {"scores", "50"}});
        QCOMPARE(m_store->selectGroupCorrectCount(2), 3);
        QCOMPARE(m_store->selectGroupCorrectScores(2), 150);
        QCOMPARE(m_store->selectGroupCorrectCount(3), 0);
        QCOMPARE(m_store->selectGroupCorrectScores(3), 0);
        // An unknown group sums to 0.
        QCOMPARE(m_store->selectGroupCorrectScores(99), 0);

        // Group 2 leaves the flag-0 list, and its study rows are deleted.
        m_store->updataGroupId(2);
        m_store->updataGroupId(42); // unknown: nothing happens
        QCOMPARE(m_store->selectGroupId(0), (QList<int>{1, 3}));
        QCOMPARE(m_store->selectStudydata(2), QString());
        QCOMPARE(scalar("select count(*) from studydata"), 1);
        // Ids are never reused, so a late upload cannot delete a newer group.
        QCOMPARE(m_store->createGroupId(), 4);
    }

    void deleteUpToKeepsLaterRows()
    {
        reopenStore();
        const int a = m_store->createGroupId();
        const int b = m_store->createGroupId();
        // A group with no rows reports 0.
        QCOMPARE(m_store->selectStudydataLastRow(a), qint64(0));
        m_store->insertStudydata({{"group_id", QString::number(a)}, {"content_id", "1"}});
        m_store->insertStudydata({{"group_id", QString::number(b)}, {"content_id", "2"}});
        m_store->insertStudydata({{"group_id", QString::number(a)}, {"content_id", "3"}});
        // a's last row was written after b's row, so its marker is larger.
        const qint64 sent = m_store->selectStudydataLastRow(a);
        QVERIFY(sent > m_store->selectStudydataLastRow(b));
        // Written while the group was on its way to the server.
        m_store->insertStudydata({{"group_id", QString::number(a)}, {"content_id", "4"}});

        // Rows of a up to sent are deleted. The row written later stays, so group a stays listed.
        m_store->deleteStudydataUpTo(a, sent);
        QCOMPARE(m_store->selectGroupId(0), (QList<int>{a, b}));
        QCOMPARE(scalar(QString("select content_id from studydata where group_id = %1").arg(a)), 4);
        QCOMPARE(scalar(QString("select count(*) from studydata where group_id = %1").arg(a)), 1);
        QCOMPARE(scalar(QString("select count(*) from studydata where group_id = %1").arg(b)), 1);

        // Once its last row is gone, group a leaves the list.
        m_store->deleteStudydataUpTo(a, m_store->selectStudydataLastRow(a));
        QCOMPARE(m_store->selectGroupId(0), (QList<int>{b}));
        QCOMPARE(scalar("select count(*) from studydata"), 1);
        m_store->deleteStudydataUpTo(42, 1000); // unknown: nothing happens
        QCOMPARE(scalar("select count(*) from studydata"), 1);
    }

    void closedDatabaseIsReopened()
    {
        reopenStore();
        m_store->updateCourseData("k", "v");
        // Passing false fetches the connection without opening it; the store must notice the
        // closed connection on its next query.
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        QCOMPARE(m_store->selectCourseData("k"), QString("v"));
    }

    void timestampIsUnixSeconds()
    {
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const qint64 stamp = SqlUtlity::getTimestamp().toLongLong();
        // Two seconds of slack allow for the clock ticking between the two readings.
        QVERIFY(stamp >= before && stamp <= before + 2);
    }
};

QTEST_GUILESS_MAIN(TstSqlUtlity)
#include "tst_sqlutlity.moc"
