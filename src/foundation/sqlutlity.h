#pragma once
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>
#include <QVariantList>

#include <functional>

#include "singletonmgrbase.h"

class QSqlError;
class QSqlQuery;

// The program's one database: study-data groups and rows waiting for upload, the last seen
// update time of each lesson package, and a name-to-JSON cache of server replies. Every
// operation reopens the database when it finds it closed and reports failure by its neutral
// result (-1, 0 or empty) and a log line.
//
// Study data is never dropped. A group or row the store does not take (a broken, locked,
// read-only or full store) is kept in memory and in a journal file beside the store, and written
// in order, all at once, as soon as the store takes it again (retried by a timer; the GUI thread
// never waits on a lock longer than a short busy time-out). Callers keep the group id they were
// given; a group made while the store was away gets its real id when it is written. A store
// that fails its integrity check (at start, or when a write finds it damaged) is moved aside
// under a dated name and a fresh one takes its place.
//
// A group the server took is deleted at once; when the store cannot delete it then, its rows are
// remembered as sent (in memory and in the journal), no upload reads them again, and they are
// deleted as soon as the store takes writes. Uploads ask takesWrites() before they send.
class SqlUtlity : public QObject
{
    Q_OBJECT
public:
    static SqlUtlity *instance();
    explicit SqlUtlity(QObject *parent = nullptr);
    ~SqlUtlity() override;

    // Start: opens the store (replacing a broken one), creates the tables and writes what the
    // journal of an earlier run still holds. Forgets whatever this object kept in memory.
    void initDatabase();

    static QString getTimestamp();

    int createGroupId();
    // Writes one row of the group named by "group_id" (nothing without that key). The task id
    // and the pending speech text of the course context are added; the speech text is then
    // consumed so that it goes into this row only.
    void insertStudydata(QMap<QString, QString> row);

    int selectCourseCount(const QString &name);
    QString selectCourseData(const QString &name);
    // A reply larger than kMaxCachedChars is not kept (and an older one under the name is dropped).
    void updateCourseData(const QString &name, const QString &data);
    // Called at each log-in: when the list cache was filled for another account, it is emptied,
    // so no list of one account is shown to the next.
    void takeListCacheFor(int userId);

    int selectGroupCorrectCount(int groupId);
    int selectGroupCorrectScores(int groupId);
    QList<int> selectGroupId(int flag);
    // The groups of one account only.
    QList<int> selectGroupId(int flag, int userId);
    // The group's rows as an indented JSON array, or empty text when it has none. Rows the
    // server has already (remembered as sent) are left out.
    QString selectStudydata(int groupId);
    void updataGroupId(int groupId);
    // The groups made since the start for one account, by the id the store has for them (or the
    // one it will give them, while it is away).
    QList<int> groupsMadeThisRun(int userId) const;
    bool madeThisRun(int groupId) const;
    // The id the store has for a group whose maker knows it by the id it got while the store was away.
    int storeGroupId(int groupId) const { return realGroupId(groupId); }
    // False once the group was uploaded (removed, or remembered as sent), or never existed.
    bool hasGroup(int groupId);
    // The row number of the group's newest row, 0 when it has none. Read together with
    // selectStudydata, it marks what an upload sent: rows written later get higher numbers.
    qint64 selectStudydataLastRow(int groupId);
    // Deletes the group's rows up to lastRow and, once it has no rows left, the group itself, so
    // that rows written while the group was being sent wait for the next upload. Called when the
    // server took them: what the store cannot delete now is remembered as sent (false).
    bool deleteStudydataUpTo(int groupId, qint64 lastRow);

    // 1 when the lesson is new or its update time changed (the stored time follows), 0 when
    // unchanged, -1 on a database error.
    int selectLesson(int lessonId, const QString &updateTime);

    // Groups and rows kept until the store takes them.
    int pendingCount() const { return m_pending.size(); }
    // Groups with rows the server has that wait for their delete.
    int sentAwaitingDelete() const { return m_sent.size(); }
    // Writes what is kept now (and deletes what was remembered as sent); true when nothing is
    // kept any more.
    bool flushPending();
    // True when the store can write now, and so could delete a group the server takes: what is
    // kept is written first, then a trial write (rolled back) must go through. When false,
    // signal_storeWritable follows once the store takes writes again.
    bool takesWrites();
    // The learner is told once that records cannot be saved right now; a log-in tells again.
    void rearmSaveFailureNotice() { m_noticeDue = true; }

    QString databaseFile() const;
    QString journalFile() const;

    // How long a statement waits for another process's lock before it gives up for now.
    static const int kBusyTimeoutMs = 50;
    static const int kMaxCachedChars = 4 * 1024 * 1024;
    // Ids handed out for groups the store did not take yet; real ids never come near them.
    static const int kProvisionalGroupBase = 1 << 30;
    static void setRetryIntervalMs(int ms);
    // Runs on the connection after every open; tests put SQLite's own limits on it there
    // (query_only for a read-only file).
    using OpenHook = std::function<void(QSqlDatabase &)>;
    static void setOpenHook(OpenHook hook);

signals:
    // Study data could not be written and is kept for later (at most once per log-in).
    void signal_studyDataNotSaved();
    // Everything kept has been written.
    void signal_studyDataSaved();
    // The store writes again after a write, a delete or a trial write failed: what was kept is
    // written and what was remembered as sent is deleted.
    void signal_storeWritable();

private:
    struct PendingOp
    {
        enum Kind { Group, Row, Sent };
        Kind kind = Row;
        QString token;
        int groupId = 0; // as the caller knows it
        int userId = 0;  // the group's account
        QVariantList values; // a row's 15 columns, in table order
        qint64 lastRow = 0;  // Sent: the group's rows up to this one are on the server
    };
    enum class Health { Ok, Broken, Unknown };

    bool ensureOpen();
    void openConnection();
    void createTables(bool quiet);
    Health checkIntegrity();
    void replaceBrokenStore(const QString &why);
    static bool isBrokenStoreError(const QSqlError &error);

    struct KeptWriter;
    // One flush: every kept group and row in one transaction, or nothing.
    bool writeKept(QSqlError *error, QHash<int, int> *newIds);
    bool deleteSent(KeptWriter &writer);
    // One write, rolled back: does the store take writes now?
    bool tryWrite(QSqlError *error);
    bool replayOp(const PendingOp &op, KeptWriter &writer);
    // The id the row's group has in the store (written anew when the store lost it).
    bool writeNewGroup(const PendingOp &op, KeptWriter &writer, int *id);
    bool groupForRow(const PendingOp &op, KeptWriter &writer, int *id);
    void finishFlush(const QHash<int, int> &newIds);

    static void bindRow(QSqlQuery &query, int groupId, const QVariantList &values);
    bool insertRow(int groupId, const QVariantList &values, QSqlError *error);
    bool deleteRowsUpTo(int realGroup, qint64 lastRow, QSqlError *error);
    void rememberSent(int realGroup, qint64 lastRow, const QSqlError &error);
    // The group is gone from the store: nothing of this run has it any more.
    void forgetRunGroup(int realGroup);
    // True when nothing waits to be written or deleted, or when it could be written now.
    bool keptWritten();
    void keep(PendingOp op, const QSqlError &error);
    void appendToJournal(const PendingOp &op);
    void loadJournal();
    int realGroupId(int groupId) const;
    int pendingCorrect(int groupId, bool scores) const;

    QSqlDatabase m_db;
    QList<PendingOp> m_pending;
    // Store group id -> its last row the server has; the rows wait for their delete.
    QHash<int, qint64> m_sent;
    // A trial write failed and someone waits for the store (signal_storeWritable).
    bool m_writesAwaited = false;
    // A write failed since the last one that went through.
    bool m_writeFailed = false;
    // Provisional id -> the id the store gave the group.
    QHash<int, int> m_groupMap;
    // Groups made in this run, and the correct answers and their scores per group, for the
    // aggregates while the store cannot be read.
    QHash<int, int> m_runGroups; // -> the group's account
    QHash<int, QPair<int, int>> m_tally;
    int m_nextProvisional = kProvisionalGroupBase;
    bool m_noticeDue = true;
    QTimer m_retryTimer;
};
