/*
 * Keeps the learner's study data and the cached course lists in one SQLite file, and ensures a
 * write the store refuses is not lost. insertStudydata and createGroupId write straight to the
 * store when nothing waits; otherwise, or on failure, keep queues the operation in m_pending,
 * appends it as a JSON line to a journal file beside the database and arms a single-shot retry
 * timer. flushPending replays that queue, and the deletes remembered in m_sent, in one
 * transaction, leaving a bookkeeping note per op so a run that crashes before the journal is
 * removed does not write it twice. Groups made while the store refuses get provisional ids, which
 * m_groupMap later maps to the store's ids; readers resolve ids through realGroupId. A store that
 * fails its integrity check or reports corruption is renamed aside, salvaged into a fresh file and
 * kept for recovery.
 */
#include "sqlutlity.h"

#include "foundationlog.h"
#include "pathutil.h"
#include "userinfomgr.h"
#include "zodatamanager.h"

#include <QDateTime>

#include <algorithm>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>

namespace {
// Column order of studydata; the insert binds and the group JSON reads each by name.
const char *const kColumns[] = {"group_id", "content_id", "part_id", "lesson_id", "timestamp",
                                "iscorrect", "answer", "scores", "repeat_count", "abc_count",
                                "mic_count", "head_count", "time", "task_id", "speech_text"};
// Fifteen names, in the order the table's columns end up in: the create statement makes the first
// thirteen and the two alters append task_id and speech_text, which is why insertStatement's
// unnamed VALUES list matches. A journal row with any other count of values is dropped.
const int kColumnCount = int(sizeof kColumns / sizeof *kColumns);
// Positions of iscorrect and scores within kColumns, for reading a row's values list by index;
// they must follow any reordering of the array.
const int kIsCorrect = 5;
const int kScores = 7;

// Bookkeeping name whose value is the id of the account the cached course lists belong to.
const char *const kListCacheOwner = "listCacheOwner";
// Prefix of the bookkeeping notes: the full name is this plus an op's token, and the value is the
// group id that op wrote.
const char *const kJournalNote = "journal:";

// Milliseconds between retries of kept writes; setRetryIntervalMs changes it for timers started
// from then on.
int g_retryIntervalMs = 2000;

SqlUtlity::OpenHook &openHook()
{
    // Made on first call, so a hook set before the singleton exists is in place when its
    // constructor opens the store.
    static SqlUtlity::OpenHook hook;
    return hook;
}

// A null text would be bound as NULL, which no "=" ever matches; rows and cache keys keep empty
// texts instead.
QString nonNull(const QString &text)
{
    // QString() is null, while QStringLiteral("") is empty but not null, so only the first is
    // swapped.
    return text.isNull() ? QStringLiteral("") : text;
}

bool isTextColumn(const QString &column)
{
    // The three columns kept as text; every other column is converted with toInt when a row is
    // built or read back from the journal.
    return column == QLatin1String("timestamp") || column == QLatin1String("answer")
        || column == QLatin1String("speech_text");
}

bool isListCacheKey(const QString &name)
{
    // Names of cached course lists begin with this prefix; takeListCacheFor deletes them with the
    // same prefix in a LIKE pattern.
    return name.startsWith(QLatin1String("kivranget"));
}

// The first value of the statement's first row (0 when it has none or it is NULL, as the SUM of
// no rows); false when the statement fails.
bool firstInt(const QString &statement, const char *failed, int &out)
{
    // Built without a database, so it runs on the default connection, the one m_db holds.
    QSqlQuery query;
    out = 0;
    // out is reset first, so a failed statement also leaves 0 behind.
    if (!query.exec(statement)) {
        qCDebug(lcFoundation) << failed << query.lastError();
        return false;
    }
    if (query.next())
        out = query.value(0).toInt();
    return true;
}

void runLogged(const QString &statement, const char *ok, const char *failed, bool quiet)
{
    QSqlQuery query;
    // quiet silences both messages, so createTables can rerun inside a flush without logging a
    // failed alter each time.
    if (query.exec(statement)) {
        if (!quiet)
            qCDebug(lcFoundation) << ok;
    } else if (!quiet) {
        qCDebug(lcFoundation) << failed << query.lastError();
    }
}

// withRowNumber: the row's number too, bound as ":yelt_row".
QString insertStatement(bool withRowNumber = false)
{
    // Builds the placeholder list ":group_id,:content_id,...,:speech_text"; without a row number
    // the statement names no columns and relies on the table's column order matching kColumns.
    QString names;
    for (const char *column : kColumns)
        names += (names.isEmpty() ? QStringLiteral(":") : QStringLiteral(",:")) + QLatin1String(column);
    if (!withRowNumber)
        return QStringLiteral("INSERT INTO studydata VALUES(%1)").arg(names);
    // For salvage the columns are named explicitly, led by rowid, so each copied row keeps its old
    // row number.
    QString columns;
    for (const char *column : kColumns)
        columns += QLatin1Char(',') + QLatin1String(column);
    return QStringLiteral("INSERT INTO studydata (rowid%1) VALUES(:yelt_row,%2)").arg(columns, names);
}

QJsonObject opToJson(const char *kind, const QString &token, int groupId, int userId, const QVariantList &values,
                     qint64 lastRow)
{
    // One journal line; values appear only for rows and row only for sent deletes, and loadJournal
    // reads a missing one as empty or 0.
    QJsonObject object;
    object.insert(QStringLiteral("kind"), QLatin1String(kind));
    object.insert(QStringLiteral("token"), token);
    object.insert(QStringLiteral("group"), groupId);
    object.insert(QStringLiteral("user"), userId);
    if (!values.isEmpty())
        object.insert(QStringLiteral("values"), QJsonArray::fromVariantList(values));
    if (lastRow > 0)
        object.insert(QStringLiteral("row"), lastRow);
    return object;
}
}

SqlUtlity *SqlUtlity::instance()
{
    return singletonInstance<SqlUtlity>();
}

// The retry timer is single-shot and owned by this object; initDatabase in the constructor means
// the first instance() call opens the store and replays any journal.
SqlUtlity::SqlUtlity(QObject *parent) : QObject(parent), m_retryTimer(this)
{
    m_retryTimer.setObjectName(QStringLiteral("storeRetryTimer"));
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { flushPending(); });
    initDatabase();
}

SqlUtlity::~SqlUtlity()
{
    // The name is taken and m_db emptied first, so no handle refers to the connection when it is
    // removed.
    const QString name = m_db.connectionName();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void SqlUtlity::setRetryIntervalMs(int ms)
{
    g_retryIntervalMs = ms;
}

void SqlUtlity::setOpenHook(OpenHook hook)
{
    // The hook runs after every successful open, in openConnection and in ensureOpen alike.
    openHook() = std::move(hook);
}

QString SqlUtlity::databaseFile() const
{
    return PathUtil::getDatabasePath() + QStringLiteral("/MyDataBase.db");
}

QString SqlUtlity::journalFile() const
{
    // Both files sit in the database folder; the journal lives on disk, so kept writes survive a
    // restart.
    return PathUtil::getDatabasePath() + QStringLiteral("/MyDataBase.pending");
}

// Resets every in-memory record of kept work, then opens, checks and prepares the store before the
// journal refills the queue; a broken store must be replaced before tables are made and kept ops
// replayed into it.
void SqlUtlity::initDatabase()
{
    m_pending.clear();
    m_sent.clear();
    m_writesAwaited = false;
    m_writeFailed = false;
    m_groupMap.clear();
    m_runGroups.clear();
    m_tally.clear();
    m_nextProvisional = kProvisionalGroupBase;
    m_retryTimer.stop();

    openConnection();
    // An Unknown result, where the check itself failed without a broken-store code, keeps the
    // store as it is.
    if (m_db.isOpen() && checkIntegrity() == Health::Broken)
        replaceBrokenStore(QStringLiteral("fails its integrity check"));
    createTables(false);

    // Rows an earlier run could not write come first, in their order.
    loadJournal();
    if (!m_pending.isEmpty() || !m_sent.isEmpty())
        flushPending();
}

void SqlUtlity::openConnection()
{
    if (m_db.isOpen())
        m_db.close();
    // The default connection is reused when it exists, so after replaceBrokenStore it points at
    // the fresh file and every QSqlQuery built without a database follows it.
    m_db = QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection))
        ? QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    m_db.setDatabaseName(databaseFile());
    // Another program's lock must not hold the window: a write that meets it is kept and
    // retried later instead.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (m_db.open()) {
        qCDebug(lcFoundation) << "Succeed to connect database.";
        if (openHook())
            openHook()(m_db);
    } else {
        qCDebug(lcFoundation) << "Error: Failed to connect database." << m_db.lastError();
    }
}

bool SqlUtlity::ensureOpen()
{
    // A connection closed by flushPending after a read-only error is reopened here with the same
    // file and options.
    if (m_db.isOpen())
        return true;
    if (!m_db.open()) {
        qCDebug(lcFoundation) << "Error: Failed to connect database." << m_db.lastError();
        return false;
    }
    if (openHook())
        openHook()(m_db);
    return true;
}

// Each statement tolerates an existing table or column, so this runs at start, after a store is
// replaced and inside every flush; quiet keeps the repeated runs out of the log.
void SqlUtlity::createTables(bool quiet)
{
    runLogged(QStringLiteral("create table if not exists classInfo(name text, data text)"),
              "Table created!", "Error: Fail to create table.", quiet);
    runLogged(QStringLiteral("create table if not exists groups(id INTEGER primary key AUTOINCREMENT, "
                             "flag int DEFAULT 0,user_id int)"),
              "groups Table created!", "Error: Fail to create table groups.", quiet);
    runLogged(QStringLiteral("create table if not exists studydata(group_id int,content_id int,part_id int,"
                             "lesson_id int,timestamp varchar(50),iscorrect int,answer varchar(100),"
                             "scores int,repeat_count int,abc_count int,mic_count int,head_count int,"
                             "time int)"),
              "studydata Table created!", "Error: Fail to create table studydata.", quiet);
    runLogged(QStringLiteral("create table if not exists lessons(id INTEGER primary key,"
                             "update_time varchar(100) )"),
              "lessons Table created!", "Error: Fail to create table lessons.", quiet);
    // Bring a database of an older release up to the current columns; fails harmlessly when
    // they are already there.
    runLogged(QStringLiteral("alter table studydata add COLUMN task_id int"),
              "alter studydata Table task_id created!", "Error: Fail to alter table studydata task_id.", quiet);
    runLogged(QStringLiteral("alter table studydata add COLUMN speech_text text"),
              "alter studydata Table speech_text created!",
              "Error: Fail to alter table studydata speech_text .", quiet);
    // The store's own notes: whose lists the cache holds, and which kept rows are written.
    runLogged(QStringLiteral("create table if not exists bookkeeping(name text primary key, value int)"),
              "bookkeeping Table created!", "Error: Fail to create table bookkeeping.", quiet);
}

bool SqlUtlity::isBrokenStoreError(const QSqlError &error)
{
    // SQLITE_CORRUPT and SQLITE_NOTADB: the file is damaged or is no database at all. A lock, a
    // read-only file or a full disk are not: they pass, and the store is kept.
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("11") || code == QLatin1String("26");
}

SqlUtlity::Health SqlUtlity::checkIntegrity()
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return isBrokenStoreError(query.lastError()) ? Health::Broken : Health::Unknown;
    QStringList problems;
    while (query.next()) {
        const QString line = query.value(0).toString();
        if (line != QLatin1String("ok"))
            problems << line;
    }
    // A failure while stepping through the rows is judged like a failure to run the check.
    if (query.lastError().isValid())
        return isBrokenStoreError(query.lastError()) ? Health::Broken : Health::Unknown;
    if (!problems.isEmpty())
        qCWarning(lcFoundation) << "study store integrity check:" << problems.mid(0, 5);
    // Health::Unknown comes only from a failure whose code is not one of the broken-store codes.
    return problems.isEmpty() ? Health::Ok : Health::Broken;
}

void SqlUtlity::replaceBrokenStore(const QString &why)
{
    const QString file = databaseFile();
    // The aside name is the database file plus ".broken-" and the local time to the second; while
    // that name is taken, "-2", "-3" and so on are appended.
    const QString dated = file + QStringLiteral(".broken-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = dated;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = dated + QStringLiteral("-%1").arg(n);
    // Closed before the rename; when the rename fails, the same file is reopened and kept in use.
    m_db.close();
    if (!QFile::rename(file, aside)) {
        qCWarning(lcFoundation) << "the study store" << file << why << "but cannot be moved aside; it stays in use";
        ensureOpen();
        return;
    }
    // Its rollback journal belongs to it, and would spoil the fresh store.
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        if (QFileInfo::exists(file + QLatin1String(suffix)))
            QFile::rename(file + QLatin1String(suffix), aside + QLatin1String(suffix));
    }
    qCWarning(lcFoundation) << "the study store" << file << why << "- kept as" << aside
                            << "for recovery; a fresh store replaces it";
    // The default connection now opens a new empty file at the old path.
    openConnection();
    createTables(true);

    // What of the old store can still be read comes over: waiting groups and rows, and the notes
    // of kept rows already written.
    const QString salvage = QStringLiteral("yelt-salvage");
    int groups = 0;
    int rows = 0;
    {
        // A second, named connection reads the old file; the block ends its QSqlDatabase before
        // removeDatabase, so no handle remains.
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), salvage);
        old.setDatabaseName(aside);
        old.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (old.open()) {
            // All copies go into the fresh store in one transaction, committed once at the end
            // however many inserts failed.
            QSqlQuery begin(m_db);
            begin.exec(QStringLiteral("BEGIN"));
            QSqlQuery read(old);
            if (read.exec(QStringLiteral("SELECT id, user_id FROM groups"))) {
                while (read.next()) {
                    QSqlQuery write(m_db);
                    // Ids are kept and flag starts at 0 for every salvaged group; INSERT OR IGNORE
                    // skips an id already present.
                    write.prepare(QStringLiteral("INSERT OR IGNORE INTO groups (id, flag, user_id) VALUES (?, 0, ?)"));
                    write.addBindValue(read.value(0));
                    write.addBindValue(read.value(1));
                    groups += write.exec() ? 1 : 0;
                }
            }
            // Rows keep their numbers: a group the server has is remembered by its last row.
            if (read.exec(QStringLiteral("SELECT rowid AS yelt_row, * FROM studydata ORDER BY rowid"))) {
                QSqlQuery write(m_db);
                write.prepare(insertStatement(true));
                while (read.next()) {
                    const QSqlRecord record = read.record();
                    // The old rowid is bound as :yelt_row; NULL text columns become empty text, as
                    // nonNull does for new rows.
                    write.bindValue(QStringLiteral(":yelt_row"), record.value(QStringLiteral("yelt_row")));
                    for (const char *column : kColumns) {
                        const QString name = QLatin1String(column);
                        const QVariant value = record.value(name);
                        write.bindValue(QLatin1Char(':') + name,
                                        value.isNull() && isTextColumn(name) ? QVariant(QStringLiteral("")) : value);
                    }
                    rows += write.exec() ? 1 : 0;
                }
            }
            // Notes of ops already written come too, so a journal replayed later into the fresh
            // store does not write them twice.
            if (read.exec(QStringLiteral("SELECT name, value FROM bookkeeping WHERE name LIKE 'journal:%'"))) {
                while (read.next()) {
                    QSqlQuery write(m_db);
                    write.prepare(QStringLiteral("INSERT OR IGNORE INTO bookkeeping (name, value) VALUES (?, ?)"));
                    write.addBindValue(read.value(0));
                    write.addBindValue(read.value(1));
                    write.exec();
                }
            }
            QSqlQuery(m_db).exec(QStringLiteral("COMMIT"));
            old.close();
        }
    }
    QSqlDatabase::removeDatabase(salvage);
    // Group ids go on past anything the old store may have given out (a server tells groups apart
    // by their id): seconds since 2020 outrun any count of groups made since then.
    const qint64 floor = QDateTime::fromString(QStringLiteral("2020-01-01T00:00:00Z"), Qt::ISODate).secsTo(QDateTime::currentDateTimeUtc());
    QSqlQuery seed(m_db);
    seed.exec(QStringLiteral("INSERT INTO groups (id, flag, user_id) VALUES (%1, 0, -1)").arg(qMax<qint64>(floor, 1)));
    seed.exec(QStringLiteral("DELETE FROM groups WHERE user_id = -1"));
    qCWarning(lcFoundation) << "from the old store:" << groups << "groups and" << rows << "rows could be read";
}

QString SqlUtlity::getTimestamp()
{
    // Whole seconds since the epoch, as decimal text; milliseconds are truncated.
    return QString::number(QDateTime::currentMSecsSinceEpoch() / 1000);
}

int SqlUtlity::realGroupId(int groupId) const
{
    // Ids never remapped, real ones included, come back unchanged.
    return m_groupMap.value(groupId, groupId);
}

QList<int> SqlUtlity::groupsMadeThisRun(int userId) const
{
    // Keys may be provisional ids; each is reported under the id the store has given it, if any.
    QList<int> ids;
    for (auto it = m_runGroups.constBegin(); it != m_runGroups.constEnd(); ++it) {
        if (it.value() == userId)
            ids << realGroupId(it.key());
    }
    // Real ids first, in the order the store gave them, then those it has not given yet.
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool SqlUtlity::madeThisRun(int groupId) const
{
    // True for the id itself or for a provisional id that now maps to it.
    if (m_runGroups.contains(groupId))
        return true;
    for (auto it = m_groupMap.constBegin(); it != m_groupMap.constEnd(); ++it) {
        if (it.value() == groupId && m_runGroups.contains(it.key()))
            return true;
    }
    return false;
}

int SqlUtlity::createGroupId()
{
    const int user = userInfoMgr::instance()->getUserInfo().id;
    QSqlError error;
    // Behind kept study data a new group waits too, so that everything is written in order.
    if (keptWritten() && ensureOpen()) {
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("INSERT INTO groups (flag, user_id) VALUES (0, %1)").arg(user))) {
            const int id = query.lastInsertId().toInt();
            qCDebug(lcFoundation) << "INSERT _groupId:" << id;
            m_runGroups.insert(id, user);
            return id;
        }
        error = query.lastError();
        qCDebug(lcFoundation) << "INSERT error:" << error;
    } else if (!m_db.isOpen()) {
        error = m_db.lastError();
    }
    PendingOp op;
    op.kind = PendingOp::Group;
    // Provisional ids count up from kProvisionalGroupBase, or from above the highest in the
    // journal, and go to the caller at once; rows may use them before the store has given a real
    // id.
    op.groupId = m_nextProvisional++;
    op.userId = user;
    m_runGroups.insert(op.groupId, user);
    const int id = op.groupId;
    keep(op, error);
    return id;
}

void SqlUtlity::bindRow(QSqlQuery &query, int groupId, const QVariantList &values)
{
    // Column 0 is always the given group id, not values[0]; a short values list binds invalid
    // QVariants, that is NULL, for the missing columns.
    for (int i = 0; i < kColumnCount; ++i)
        query.bindValue(QLatin1Char(':') + QLatin1String(kColumns[i]), i == 0 ? QVariant(groupId) : values.value(i));
}

bool SqlUtlity::insertRow(int groupId, const QVariantList &values, QSqlError *error)
{
    QSqlQuery query(m_db);
    query.prepare(insertStatement());
    bindRow(query, groupId, values);
    if (query.exec())
        return true;
    *error = query.lastError();
    qCDebug(lcFoundation) << "insertStudydata error:" << *error << query.lastQuery();
    return false;
}

void SqlUtlity::insertStudydata(QMap<QString, QString> row)
{
    // A row without group_id is dropped before anything else, so the pending speech text stays for
    // the next row.
    if (!row.contains(QStringLiteral("group_id")))
        return;
    ZoDataManager *context = ZoDataManager::instance();
    QVariantList values;
    // Values follow kColumns; task_id and speech_text come from ZoDataManager rather than the map,
    // missing text becomes "" and missing numbers 0.
    for (const char *name : kColumns) {
        const QString column = QLatin1String(name);
        if (column == QLatin1String("task_id"))
            values << context->getTaskId();
        else if (column == QLatin1String("speech_text"))
            values << nonNull(context->getSpeechText());
        else if (isTextColumn(column))
            values << nonNull(row.value(column));
        else
            values << row.value(column).toInt();
    }
    // The row is taken, written now or later: its speech text is not for the next one.
    context->setSpeechText(QString());
    const int group = values.at(0).toInt();
    // m_tally counts correct rows and their scores per group id as the caller gave it, in memory
    // and whatever the store later does; the select functions use it as a floor.
    if (values.at(kIsCorrect).toInt() == 1) {
        QPair<int, int> &tally = m_tally[group];
        ++tally.first;
        tally.second += values.at(kScores).toInt();
    }

    QSqlError error;
    if (keptWritten() && ensureOpen()) {
        // A provisional group the store has since given an id is written under that id.
        if (insertRow(realGroupId(group), values, &error)) {
            qCDebug(lcFoundation) << "inserted insertStudydata!";
            return;
        }
    } else if (!m_db.isOpen()) {
        error = m_db.lastError();
    }
    PendingOp op;
    op.kind = PendingOp::Row;
    op.groupId = group;
    // The account at the time the row is kept; a replay that must recreate its group gives the
    // group this account.
    op.userId = userInfoMgr::instance()->getUserInfo().id;
    op.values = values;
    keep(op, error);
}

// True only when nothing waits to be written; remembered deletes alone are run through
// flushPending first, and only its success lets new data in.
bool SqlUtlity::keptWritten()
{
    // Rows remembered as sent are deleted before anything new is written: their row numbers then
    // name only them, even in a store that had to be replaced.
    return m_pending.isEmpty() && (m_sent.isEmpty() || flushPending());
}

void SqlUtlity::keep(PendingOp op, const QSqlError &error)
{
    // A fresh token per op names its journal line and, once written, its bookkeeping note.
    op.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_pending << op;
    // Marks the store as failing, so the next successful flush emits signal_storeWritable.
    m_writeFailed = true;
    appendToJournal(op);
    qCWarning(lcFoundation) << "study data kept until the store takes it:"
                            << (op.kind == PendingOp::Group ? "group" : "row") << op.groupId << "," << m_pending.size()
                            << "waiting;" << error.text();
    // signal_studyDataNotSaved fires only while m_noticeDue is set, and this clears it.
    if (m_noticeDue) {
        m_noticeDue = false;
        emit signal_studyDataNotSaved();
    }
    const QString code = error.nativeErrorCode();
    // A lock is worth a wait; anything else is tried again at once (a damaged store is replaced
    // then, an emptied one gets its tables back).
    const bool locked = code == QLatin1String("5") || code == QLatin1String("6");
    // An at-once flush only for the first op kept, and only with a real error that is not a lock;
    // a corruption error met again by the replay then gets the store replaced by flushPending.
    if (m_pending.size() == 1 && !locked && error.isValid())
        flushPending();
    // Whatever still waits is retried by the single-shot timer; a timer already running keeps its
    // time.
    if (!m_pending.isEmpty() && !m_retryTimer.isActive())
        m_retryTimer.start(g_retryIntervalMs);
}

void SqlUtlity::appendToJournal(const PendingOp &op)
{
    QFile journal(journalFile());
    // Every kind other than Group and Row is written as "sent".
    const char *kind = op.kind == PendingOp::Group ? "group" : op.kind == PendingOp::Row ? "row" : "sent";
    const QByteArray line =
        QJsonDocument(opToJson(kind, op.token, op.groupId, op.userId, op.values, op.lastRow)).toJson(QJsonDocument::Compact)
        + '\n';
    // Append mode creates the file when it is missing; a failed open, short write or flush only
    // warns, and the op stays queued in memory.
    if (!journal.open(QIODevice::WriteOnly | QIODevice::Append) || journal.write(line) != line.size() || !journal.flush())
        qCWarning(lcFoundation) << "study data kept in memory only: the journal" << journalFile()
                                << "cannot be written:" << journal.errorString();
}

void SqlUtlity::loadJournal()
{
    QFile journal(journalFile());
    // No journal, or one that cannot be opened, leaves the queue empty.
    if (!journal.exists() || !journal.open(QIODevice::ReadOnly))
        return;
    int lines = 0;
    while (!journal.atEnd()) {
        const QByteArray line = journal.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // A line cut short by a crash is no row.
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        // Invalid JSON gives an empty object, so its token is empty and the line is skipped.
        const QString token = object.value(QStringLiteral("token")).toString();
        if (token.isEmpty())
            continue;
        PendingOp op;
        const QString kind = object.value(QStringLiteral("kind")).toString();
        // Any kind other than group or sent is read as a row, which must then carry exactly
        // kColumnCount values.
        op.kind = kind == QLatin1String("group") ? PendingOp::Group
            : kind == QLatin1String("sent")      ? PendingOp::Sent
                                                 : PendingOp::Row;
        op.token = token;
        op.groupId = object.value(QStringLiteral("group")).toInt();
        op.userId = object.value(QStringLiteral("user")).toInt();
        if (op.kind == PendingOp::Sent) {
            // JSON numbers are read as double; for a group noted more than once the highest row
            // wins, as in rememberSent.
            const qint64 lastRow = qint64(object.value(QStringLiteral("row")).toDouble());
            if (lastRow > 0)
                m_sent[op.groupId] = qMax(m_sent.value(op.groupId), lastRow);
            ++lines;
            continue;
        }
        if (op.kind == PendingOp::Row) {
            const QJsonArray values = object.value(QStringLiteral("values")).toArray();
            if (values.size() != kColumnCount)
                continue;
            for (int i = 0; i < kColumnCount; ++i) {
                if (isTextColumn(QLatin1String(kColumns[i])))
                    op.values << values.at(i).toString();
                else
                    op.values << values.at(i).toInt();
            }
        }
        // Provisional ids restart above any journaled id at or past the current next one, so a new
        // id never collides with a kept one.
        if (op.groupId >= m_nextProvisional)
            m_nextProvisional = op.groupId + 1;
        // Groups and rows are queued in file order, which keeps a group ahead of its rows.
        m_pending << op;
        ++lines;
    }
    if (lines > 0)
        qCWarning(lcFoundation)
            << lines << "groups and rows an earlier run could not write or delete are written or deleted now";
}

// The statements of one flush, prepared once for all the kept groups and rows.
struct SqlUtlity::KeptWriter
{
    // Prepared once per flush and reused for every op; all run inside writeKept's transaction on
    // the given connection.
    explicit KeptWriter(const QSqlDatabase &db)
        : done(db), newGroup(db), restoreGroup(db), row(db), note(db), dropRows(db), dropGroup(db)
    {
        dropRows.prepare(QStringLiteral("DELETE FROM studydata WHERE group_id = ? AND rowid <= ?"));
        dropGroup.prepare(QStringLiteral("DELETE FROM groups WHERE id = ? AND NOT EXISTS "
                                         "(SELECT 1 FROM studydata WHERE group_id = ?)"));
        done.prepare(QStringLiteral("SELECT value FROM bookkeeping WHERE name = ?"));
        newGroup.prepare(QStringLiteral("INSERT INTO groups (flag, user_id) VALUES (0, ?)"));
        restoreGroup.prepare(QStringLiteral("INSERT OR IGNORE INTO groups (id, flag, user_id) VALUES (?, 0, ?)"));
        row.prepare(insertStatement());
        note.prepare(QStringLiteral("INSERT INTO bookkeeping (name, value) VALUES (?, ?)"));
    }
    // Keeps the failing statement's error for writeKept and returns false, so callers can return
    // its result directly.
    bool fail(const QSqlQuery &query)
    {
        error = query.lastError();
        return false;
    }

    QSqlQuery done;
    QSqlQuery newGroup;
    QSqlQuery restoreGroup;
    QSqlQuery row;
    QSqlQuery note;
    QSqlQuery dropRows;
    QSqlQuery dropGroup;
    QSqlError error;
    QList<int> droppedGroups;
    // Group id as the caller knows it -> the id the store gave it in this flush.
    QHash<int, int> newIds;
};

bool SqlUtlity::flushPending()
{
    // kept means remembered work waits; m_writesAwaited means takesWrites asked only whether the
    // store can be written.
    const bool kept = !m_pending.isEmpty() || !m_sent.isEmpty();
    if (!kept && !m_writesAwaited) {
        m_retryTimer.stop();
        return true;
    }
    bool reopen = false;
    // A second attempt happens only after the first found a broken store and replaced it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureOpen())
            break;
        QSqlError error;
        QHash<int, int> newIds;
        // With work kept it is replayed; otherwise tryWrite probes whether a write would succeed.
        if (kept ? writeKept(&error, &newIds) : tryWrite(&error)) {
            if (kept)
                finishFlush(newIds);
            m_writesAwaited = false;
            m_retryTimer.stop();
            if (m_writeFailed) {
                m_writeFailed = false;
                emit signal_storeWritable();
            }
            return true;
        }
        // Undoes whatever the failed attempt began; without an open transaction it simply fails.
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        if (kept)
            qCWarning(lcFoundation) << "study data still kept:" << m_pending.size() << "waiting," << m_sent.size()
                                    << "sent groups waiting for their delete;" << error.text();
        else
            qCWarning(lcFoundation) << "the study store takes no writes now:" << error.text();
        if (attempt == 0 && isBrokenStoreError(error)) {
            replaceBrokenStore(QStringLiteral("is damaged (%1)").arg(error.text()));
            continue;
        }
        // A file that was read-only when it was opened stays so for this connection: the next try
        // opens it again, and finds it writable once it is.
        reopen = error.nativeErrorCode() == QLatin1String("8");
        break;
    }
    // Every failure path ends here: the store is marked failing and the timer retries.
    m_writeFailed = true;
    if (reopen)
        m_db.close();
    m_retryTimer.start(g_retryIntervalMs);
    return false;
}

// Answers whether the store takes writes now, by flushing kept work or, with none, by a probe
// write.
bool SqlUtlity::takesWrites()
{
    // Should it fail, the retry timer tries again until the store takes writes, and says so.
    m_writesAwaited = true;
    return flushPending();
}

bool SqlUtlity::tryWrite(QSqlError *error)
{
    // A lock held by another program fails the begin; a read-only file, a folder where no
    // rollback journal can be made or a full disk fail the write, as they would fail a delete.
    QSqlQuery query(m_db);
    // BEGIN IMMEDIATE takes the write lock; setting user_version to its own value is a real write
    // that changes nothing, and the ROLLBACK below discards it either way.
    bool ok = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (ok) {
        QSqlQuery version(m_db);
        const int current = version.exec(QStringLiteral("PRAGMA user_version")) && version.next() ? version.value(0).toInt() : 0;
        // The read is finished before the write on the same connection.
        version.finish();
        ok = query.exec(QStringLiteral("PRAGMA user_version = %1").arg(current));
    }
    if (!ok)
        *error = query.lastError();
    QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    return ok;
}

bool SqlUtlity::writeKept(QSqlError *error, QHash<int, int> *newIds)
{
    QSqlQuery tx(m_db);
    // A lock held by another program fails this at once (after the short busy time-out).
    if (!tx.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        *error = tx.lastError();
        return false;
    }
    createTables(true); // an emptied store gets its tables back
    bool ok = true;
    QList<int> dropped;
    {
        // The writer's statements live in this block, so they are released before COMMIT.
        KeptWriter writer(m_db);
        // The server's rows go first: kept rows written now get row numbers above them.
        ok = deleteSent(writer);
        for (const PendingOp &op : qAsConst(m_pending)) {
            if (!ok || !replayOp(op, writer)) {
                ok = false;
                break;
            }
        }
        *error = writer.error;
        *newIds = writer.newIds;
        dropped = writer.droppedGroups;
    }
    // A COMMIT that fails counts as a failure, and flushPending then rolls back.
    if (ok && !tx.exec(QStringLiteral("COMMIT"))) {
        ok = false;
        *error = tx.lastError();
    }
    // Groups emptied by remembered deletes leave m_runGroups only once the commit holds.
    if (ok) {
        for (int group : qAsConst(dropped))
            forgetRunGroup(group);
    }
    return ok;
}

bool SqlUtlity::deleteSent(KeptWriter &writer)
{
    // For each remembered group: delete its rows up to the row the server has, then the group
    // itself if no row is left.
    for (auto it = m_sent.constBegin(); it != m_sent.constEnd(); ++it) {
        writer.dropRows.addBindValue(it.key());
        writer.dropRows.addBindValue(it.value());
        if (!writer.dropRows.exec())
            return writer.fail(writer.dropRows);
        writer.dropGroup.addBindValue(it.key());
        // The id fills both placeholders of the group delete.
        writer.dropGroup.addBindValue(it.key());
        if (!writer.dropGroup.exec())
            return writer.fail(writer.dropGroup);
        if (writer.dropGroup.numRowsAffected() > 0)
            writer.droppedGroups << it.key();
    }
    return true;
}

bool SqlUtlity::replayOp(const PendingOp &op, KeptWriter &writer)
{
    // Written already by a run that ended before it could drop its journal.
    writer.done.addBindValue(QLatin1String(kJournalNote) + op.token);
    if (!writer.done.exec())
        return writer.fail(writer.done);
    const bool done = writer.done.next();
    // The note's value is the id that op wrote; for a group it becomes the mapping for later rows.
    const int doneId = done ? writer.done.value(0).toInt() : 0;
    // Releases the result before the statement runs for the next op.
    writer.done.finish();
    if (done) {
        if (op.kind == PendingOp::Group)
            writer.newIds.insert(op.groupId, doneId);
        return true;
    }
    int written = 0;
    if (op.kind == PendingOp::Group) {
        if (!writeNewGroup(op, writer, &written))
            return false;
    } else {
        if (!groupForRow(op, writer, &written))
            return false;
        // The row goes under the group id groupForRow resolved, not the one it was kept with.
        bindRow(writer.row, written, op.values);
        if (!writer.row.exec()) {
            qCDebug(lcFoundation) << "insertStudydata error:" << writer.row.lastError() << writer.row.lastQuery();
            return writer.fail(writer.row);
        }
    }
    // The note is written in the same transaction as the op, so either both stand or neither does.
    writer.note.addBindValue(QLatin1String(kJournalNote) + op.token);
    writer.note.addBindValue(written);
    if (!writer.note.exec())
        return writer.fail(writer.note);
    return true;
}

bool SqlUtlity::writeNewGroup(const PendingOp &op, KeptWriter &writer, int *id)
{
    writer.newGroup.addBindValue(op.userId);
    if (!writer.newGroup.exec())
        return writer.fail(writer.newGroup);
    *id = writer.newGroup.lastInsertId().toInt();
    // Later ops of the same flush that name this provisional id find the new one here.
    writer.newIds.insert(op.groupId, *id);
    return true;
}

// Resolves the row's group in order: an id given earlier in this flush, a mapping from an earlier
// flush, or the id itself.
bool SqlUtlity::groupForRow(const PendingOp &op, KeptWriter &writer, int *id)
{
    *id = writer.newIds.value(op.groupId, realGroupId(op.groupId));
    // Its group was kept in memory only, by a run that is over.
    if (*id >= kProvisionalGroupBase)
        return writeNewGroup(op, writer, id);
    // A group lost with a damaged or emptied store comes back, so its rows are sent.
    writer.restoreGroup.addBindValue(*id);
    writer.restoreGroup.addBindValue(op.userId);
    // INSERT OR IGNORE: a group still in the store is left as it is.
    if (!writer.restoreGroup.exec())
        return writer.fail(writer.restoreGroup);
    return true;
}

void SqlUtlity::finishFlush(const QHash<int, int> &newIds)
{
    // Mappings are recorded only now, after the commit, so a failed flush leaves none behind.
    for (auto it = newIds.constBegin(); it != newIds.constEnd(); ++it)
        m_groupMap.insert(it.key(), it.value());
    // E.g. three rows and one group replayed plus two remembered deletes give written 4 and
    // deleted 2.
    const int written = m_pending.size();
    const int deleted = m_sent.size();
    m_pending.clear();
    m_sent.clear();
    m_retryTimer.stop();
    // The notes matter only while the journal exists; a crash in between finds them.
    if (!QFileInfo::exists(journalFile()) || QFile::remove(journalFile()))
        QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM bookkeeping WHERE name LIKE 'journal:%'"));
    qCInfo(lcFoundation) << written << "kept groups and rows of study data are written now," << deleted
                         << "groups the server has are deleted";
    // Only written data announces itself; deletes alone emit nothing.
    if (written > 0)
        emit signal_studyDataSaved();
}

int SqlUtlity::selectCourseCount(const QString &name)
{
    // Its result is not checked: a closed store makes the query fail and the function return 0.
    ensureOpen();
    QSqlQuery query;
    query.prepare(QStringLiteral("select count(*) from classInfo where name = :name"));
    query.bindValue(QStringLiteral(":name"), nonNull(name));
    if (!query.exec()) {
        qCDebug(lcFoundation) << "selectData error:" << query.lastError();
        return 0;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

QString SqlUtlity::selectCourseData(const QString &name)
{
    ensureOpen();
    QSqlQuery query;
    query.prepare(QStringLiteral("select data from classInfo where name = :name"));
    query.bindValue(QStringLiteral(":name"), nonNull(name));
    if (!query.exec()) {
        qCDebug(lcFoundation) << "selectData error:" << query.lastError();
        return QString();
    }
    if (!query.next()) {
        qCDebug(lcFoundation) << "selectCourseData _name:" << name;
        return QString();
    }
    return query.value(0).toString();
}

void SqlUtlity::updateCourseData(const QString &name, const QString &data)
{
    ensureOpen();
    QSqlQuery query;
    // An over-long reply also deletes any older entry under the same name, so neither is served
    // from the cache.
    if (data.size() > kMaxCachedChars) {
        // No list of a real course comes near this; an older, smaller reply must not stand in
        // for it either.
        qCWarning(lcFoundation) << "reply of" << data.size() << "characters not cached under" << name;
        query.prepare(QStringLiteral("delete from classInfo where name = :name"));
        query.bindValue(QStringLiteral(":name"), nonNull(name));
        query.exec();
        return;
    }
    // The count decides between update and insert; classInfo has no key to replace on.
    if (selectCourseCount(name) > 0) {
        query.prepare(QStringLiteral("update classInfo set data =:data where name =:name"));
        query.bindValue(QStringLiteral(":data"), data);
        query.bindValue(QStringLiteral(":name"), nonNull(name));
        if (query.exec())
            qCDebug(lcFoundation) << "updated classInfo!";
        else
            qCDebug(lcFoundation) << "update classInfo error:" << query.lastError();
    } else {
        query.prepare(QStringLiteral("INSERT INTO classInfo VALUES(?,?)"));
        query.addBindValue(nonNull(name));
        query.addBindValue(data);
        if (query.exec())
            qCDebug(lcFoundation) << "inserted classInfo!";
        else
            qCDebug(lcFoundation) << "insert classInfo error:" << query.lastError();
    }
    qCDebug(lcFoundation) << "updateCourseData...";
}

void SqlUtlity::takeListCacheFor(int userId)
{
    ensureOpen();
    QSqlQuery owner;
    owner.prepare(QStringLiteral("select value from bookkeeping where name = ?"));
    owner.addBindValue(QLatin1String(kListCacheOwner));
    // The cache already belongs to this account, so nothing is deleted; a store with no owner
    // noted has its lists deleted.
    if (owner.exec() && owner.next() && owner.value(0).toInt() == userId)
        return;
    QSqlQuery query;
    if (!query.exec(QStringLiteral("delete from classInfo where name like 'kivranget%'"))) {
        qCWarning(lcFoundation) << "the list cache of the account before cannot be emptied:" << query.lastError();
        return;
    }
    // bookkeeping's name is its primary key, so the owner note is replaced in place.
    query.prepare(QStringLiteral("insert or replace into bookkeeping (name, value) values (?, ?)"));
    query.addBindValue(QLatin1String(kListCacheOwner));
    query.addBindValue(userId);
    if (!query.exec())
        qCWarning(lcFoundation) << "list cache owner not noted:" << query.lastError();
    qCInfo(lcFoundation) << "list cache emptied for account" << userId;
}

// Sums kept rows whose group resolves to the same real id; scores picks their scores over a count
// of 1 each.
int SqlUtlity::pendingCorrect(int groupId, bool scores) const
{
    int sum = 0;
    const int real = realGroupId(groupId);
    for (const PendingOp &op : m_pending) {
        if (op.kind == PendingOp::Row && realGroupId(op.groupId) == real && op.values.at(kIsCorrect).toInt() == 1)
            sum += scores ? op.values.at(kScores).toInt() : 1;
    }
    return sum;
}

int SqlUtlity::selectGroupCorrectCount(int groupId)
{
    // Stored answers plus kept ones, but never less than this run's own tally; e.g. 3 stored, 1
    // kept and a tally of 5 after a store was lost give 5. A provisional group skips the store,
    // and a failed query returns the tally.
    ensureOpen();
    const int real = realGroupId(groupId);
    int stored = 0;
    if (real < kProvisionalGroupBase
        && !firstInt(QStringLiteral("select count(*) from studydata where iscorrect = 1 and group_id = %1").arg(real),
                     "selectGroupCorrectCount error:", stored))
        return m_tally.value(groupId).first;
    // Answers of this run that a damaged store lost still count for the learner.
    return qMax(stored + pendingCorrect(groupId, false), m_tally.value(groupId).first);
}

int SqlUtlity::selectGroupCorrectScores(int groupId)
{
    ensureOpen();
    const int real = realGroupId(groupId);
    int stored = 0;
    // Same rule as selectGroupCorrectCount, applied to the sum of scores.
    if (real < kProvisionalGroupBase
        && !firstInt(QStringLiteral("select SUM(scores) from studydata where iscorrect = 1 and group_id = %1").arg(real),
                     "selectGroupCorrectScores error:", stored))
        return m_tally.value(groupId).second;
    return qMax(stored + pendingCorrect(groupId, true), m_tally.value(groupId).second);
}

namespace {
// An execution failure yields an empty list, the same as no matching group.
QList<int> groupIds(QSqlQuery &query)
{
    QList<int> ids;
    if (!query.exec()) {
        qCDebug(lcFoundation) << "select error:" << query.lastError();
        return ids;
    }
    while (query.next()) {
        const int id = query.value(0).toInt();
        qCDebug(lcFoundation) << "select _groupId:" << id;
        ids.append(id);
    }
    return ids;
}
} // namespace

QList<int> SqlUtlity::selectGroupId(int flag)
{
    ensureOpen();
    QSqlQuery query;
    query.prepare(QStringLiteral("select id from groups where flag = ?"));
    query.addBindValue(flag);
    return groupIds(query);
}

QList<int> SqlUtlity::selectGroupId(int flag, int userId)
{
    ensureOpen();
    QSqlQuery query;
    query.prepare(QStringLiteral("select id from groups where flag = ? and user_id = ?"));
    query.addBindValue(flag);
    query.addBindValue(userId);
    return groupIds(query);
}

QString SqlUtlity::selectStudydata(int groupId)
{
    ensureOpen();
    QSqlQuery query;
    const int real = realGroupId(groupId);
    QString statement = QStringLiteral("select * from studydata where group_id = %1").arg(real);
    // Rows up to the remembered row are already on the server and only wait for their delete; they
    // are left out so they are not sent twice.
    if (m_sent.contains(real))
        statement += QStringLiteral(" and rowid > %1").arg(m_sent.value(real));
    if (!query.exec(statement)) {
        qCDebug(lcFoundation) << "select error:" << query.lastError();
        return QString();
    }
    QJsonArray rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QJsonObject object;
        for (const char *name : kColumns) {
            const QString column = QLatin1String(name);
            const QVariant value = record.value(column);
            // NULL becomes "" in any column; numbers are read as 64-bit integers.
            if (value.isNull())
                object.insert(column, QStringLiteral(""));
            else if (isTextColumn(column))
                object.insert(column, value.toString());
            else
                object.insert(column, value.toLongLong());
        }
        rows.append(object);
    }
    // No rows gives an empty string rather than "[]".
    if (rows.isEmpty())
        return QString();
    const QString text = QString::fromUtf8(QJsonDocument(rows).toJson());
    qCDebug(lcFoundation) << "selectStudydata _dataArray:" << text;
    return text;
}

void SqlUtlity::updataGroupId(int groupId)
{
    ensureOpen();
    const int real = realGroupId(groupId);
    QSqlQuery query;
    // The group is deleted first; if that fails, the rows stay too and nothing is forgotten.
    if (!query.exec(QStringLiteral("DELETE FROM groups WHERE id = %1").arg(real))) {
        qCDebug(lcFoundation) << "updataGroupId error:" << query.lastError();
        return;
    }
    forgetRunGroup(real);
    if (query.exec(QStringLiteral("DELETE FROM studydata WHERE group_id = %1").arg(real)))
        qCDebug(lcFoundation) << "Deleted!";
    else
        qCDebug(lcFoundation) << "updataGroupId error:" << query.lastError();
}

bool SqlUtlity::hasGroup(int groupId)
{
    // Checked in order: a group still waiting to be created exists; one remembered as sent does
    // not; an unmapped provisional id exists if this run made it; otherwise the store is asked.
    for (const PendingOp &op : qAsConst(m_pending)) {
        if (op.kind == PendingOp::Group && op.groupId == groupId)
            return true;
    }
    const int real = realGroupId(groupId);
    if (m_sent.contains(real))
        return false;
    if (real >= kProvisionalGroupBase)
        return m_runGroups.contains(groupId);
    ensureOpen();
    QSqlQuery query;
    query.prepare(QStringLiteral("select 1 from groups where id = ?"));
    query.addBindValue(real);
    // A store that cannot be read now still has what this run made (nothing could upload it).
    if (!query.exec())
        return m_runGroups.contains(groupId);
    return query.next();
}

qint64 SqlUtlity::selectStudydataLastRow(int groupId)
{
    ensureOpen();
    QSqlQuery query;
    // MAX over no rows is NULL, which converts to 0.
    if (!query.exec(QStringLiteral("select max(rowid) from studydata where group_id = %1").arg(realGroupId(groupId)))) {
        qCDebug(lcFoundation) << "selectStudydataLastRow error:" << query.lastError();
        return 0;
    }
    return query.next() ? query.value(0).toLongLong() : 0;
}

// A delete the store refuses is remembered, so the next flush performs it and selectStudydata
// hides those rows meanwhile.
bool SqlUtlity::deleteStudydataUpTo(int groupId, qint64 lastRow)
{
    const int real = realGroupId(groupId);
    QSqlError error;
    if (ensureOpen() && deleteRowsUpTo(real, lastRow, &error)) {
        qCDebug(lcFoundation) << "Deleted!";
        return true;
    }
    // When ensureOpen failed there is no query error; the connection's error is reported instead.
    if (!error.isValid())
        error = m_db.lastError();
    rememberSent(real, lastRow, error);
    return false;
}

bool SqlUtlity::deleteRowsUpTo(int realGroup, qint64 lastRow, QSqlError *error)
{
    QSqlQuery query(m_db);
    // Rows first, then the group only if it has no rows left; numRowsAffected below is that of the
    // group delete.
    if (!query.exec(QStringLiteral("DELETE FROM studydata WHERE group_id = %1 AND rowid <= %2").arg(realGroup).arg(lastRow))
        || !query.exec(QStringLiteral("DELETE FROM groups WHERE id = %1 AND NOT EXISTS "
                                      "(SELECT 1 FROM studydata WHERE group_id = %1)")
                           .arg(realGroup))) {
        *error = query.lastError();
        qCDebug(lcFoundation) << "deleteStudydataUpTo error:" << *error;
        return false;
    }
    if (query.numRowsAffected() > 0)
        forgetRunGroup(realGroup);
    return true;
}

void SqlUtlity::forgetRunGroup(int realGroup)
{
    // Erases every run-group key, provisional or real, that resolves to the given group.
    for (auto it = m_runGroups.begin(); it != m_runGroups.end();) {
        if (realGroupId(it.key()) == realGroup)
            it = m_runGroups.erase(it);
        else
            ++it;
    }
}

void SqlUtlity::rememberSent(int realGroup, qint64 lastRow, const QSqlError &error)
{
    // Sent again, the server would count these answers twice.
    m_sent[realGroup] = qMax(m_sent.value(realGroup), lastRow);
    PendingOp op;
    op.kind = PendingOp::Sent;
    // A sent line in the journal rebuilds m_sent through loadJournal at the next start.
    op.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    op.groupId = realGroup;
    op.lastRow = lastRow;
    appendToJournal(op);
    m_writeFailed = true;
    qCWarning(lcFoundation) << "the server has group" << realGroup << "up to row" << lastRow
                            << "but the store cannot delete it now; it is remembered as sent and deleted later:"
                            << error.text();
    if (!m_retryTimer.isActive())
        m_retryTimer.start(g_retryIntervalMs);
}

// Returns -1 when a query fails, 1 when the lesson is new or its update time changed and the
// stored time is set to the new one, 0 when it matches; an update that fails still returns 1.
int SqlUtlity::selectLesson(int lessonId, const QString &updateTime)
{
    ensureOpen();
    QSqlQuery query;
    query.prepare(QStringLiteral("select update_time from lessons where id = :id"));
    query.bindValue(QStringLiteral(":id"), lessonId);
    if (!query.exec()) {
        qCDebug(lcFoundation) << "selectData error:" << query.lastError();
        return -1;
    }
    if (!query.next()) {
        QSqlQuery insert;
        insert.prepare(QStringLiteral("INSERT INTO lessons VALUES(?,?)"));
        insert.addBindValue(lessonId);
        insert.addBindValue(updateTime);
        if (!insert.exec()) {
            qCDebug(lcFoundation) << "selectData error:" << insert.lastError();
            return -1;
        }
        qCDebug(lcFoundation) << "insert lessoninf0!";
        return 1;
    }
    if (query.value(0).toString() == updateTime)
        return 0;
    QSqlQuery update;
    update.prepare(QStringLiteral("update lessons set update_time =:update_time where id =:id"));
    update.bindValue(QStringLiteral(":update_time"), updateTime);
    update.bindValue(QStringLiteral(":id"), lessonId);
    if (update.exec())
        qCDebug(lcFoundation) << "updated lessoninf!";
    else
        qCDebug(lcFoundation) << "selectData error:" << update.lastError();
    return 1;
}
