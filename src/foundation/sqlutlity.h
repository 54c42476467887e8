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
    // The group's rows as an indented JSON array, or empty text when it has none.
    QString selectStudydata(int groupId);
    void updataGroupId(int groupId);
    // False once the group was uploaded and removed (or never existed).
    bool hasGroup(int groupId);
    // The row number of the group's newest row, 0 when it has none. Read together with
    // selectStudydata, it marks what an upload sent: rows written later get higher numbers.
    qint64 selectStudydataLastRow(int groupId);
    // Deletes the group's rows up to lastRow and, once it has no rows left, the group itself, so
    // that rows written while the group was being sent wait for the next upload.
    void deleteStudydataUpTo(int groupId, qint64 lastRow);

    // 1 when the lesson is new or its update time changed (the stored time follows), 0 when
    // unchanged, -1 on a database error.
    int selectLesson(int lessonId, const QString &updateTime);

    // Groups and rows kept until the store takes them.
    int pendingCount() const { return m_pending.size(); }
    // Writes what is kept now; true when nothing is kept any more.
    bool flushPending();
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
    // (max_page_count for a full disk, query_only for a read-only file).
    using OpenHook = std::function<void(QSqlDatabase &)>;
    static void setOpenHook(OpenHook hook);

signals:
    // Study data could not be written and is kept for later (at most once per log-in).
    void signal_studyDataNotSaved();
    // Everything kept has been written.
    void signal_studyDataSaved();

private:
    struct PendingOp
    {
        enum Kind { Group, Row };
        Kind kind = Row;
        QString token;
        int groupId = 0; // as the caller knows it
        int userId = 0;  // the group's account
        QVariantList values; // a row's 15 columns, in table order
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
    bool replayOp(const PendingOp &op, KeptWriter &writer);
    // The id the row's group has in the store (written anew when the store lost it).
    bool writeNewGroup(const PendingOp &op, KeptWriter &writer, int *id);
    bool groupForRow(const PendingOp &op, KeptWriter &writer, int *id);
    void finishFlush(const QHash<int, int> &newIds);

    static void bindRow(QSqlQuery &query, int groupId, const QVariantList &values);
    bool insertRow(int groupId, const QVariantList &values, QSqlError *error);
    void keep(PendingOp op, const QSqlError &error);
    void appendToJournal(const PendingOp &op);
    void loadJournal();
    int realGroupId(int groupId) const;
    int pendingCorrect(int groupId, bool scores) const;

    QSqlDatabase m_db;
    QList<PendingOp> m_pending;
    // Provisional id -> the id the store gave the group.
    QHash<int, int> m_groupMap;
    // Groups made in this run, and the correct answers and their scores per group, for the
    // aggregates while the store cannot be read.
    QSet<int> m_runGroups;
    QHash<int, QPair<int, int>> m_tally;
    int m_nextProvisional = kProvisionalGroupBase;
    bool m_noticeDue = true;
    QTimer m_retryTimer;
};
