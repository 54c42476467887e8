#include "sqlutlity.h"

#include "pathutil.h"
#include "userinfomgr.h"
#include "zodatamanager.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {
const char *const kIntKeys[] = {"group_id", "content_id", "part_id", "lesson_id", "iscorrect",
                                "scores", "repeat_count", "abc_count", "mic_count", "head_count",
                                "time"};
const char *const kTextKeys[] = {"timestamp", "answer"};

// Column order of studydata; the group JSON reads each by name.
const char *const kColumns[] = {"group_id", "content_id", "part_id", "lesson_id", "timestamp",
                                "iscorrect", "answer", "scores", "repeat_count", "abc_count",
                                "mic_count", "head_count", "time", "task_id", "speech_text"};

// A null text would be bound as NULL, which no "=" ever matches; rows and cache keys keep empty
// texts instead.
QString nonNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

bool isTextColumn(const QString &column)
{
    return column == QLatin1String("timestamp") || column == QLatin1String("answer")
        || column == QLatin1String("speech_text");
}

// The first value of the statement's first row; 0 when it fails, has no row or is NULL (the SUM
// of no rows).
int firstInt(const QString &statement, const char *failed)
{
    QSqlQuery query;
    if (!query.exec(statement)) {
        qDebug() << failed << query.lastError();
        return 0;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

void runLogged(const QString &statement, const char *ok, const char *failed)
{
    QSqlQuery query;
    if (query.exec(statement))
        qDebug() << ok;
    else
        qDebug() << failed << query.lastError();
}
}

SqlUtlity *SqlUtlity::instance()
{
    return singletonInstance<SqlUtlity>();
}

SqlUtlity::SqlUtlity(QObject *parent) : QObject(parent)
{
    initDatabase();
}

SqlUtlity::~SqlUtlity()
{
    const QString name = m_db.connectionName();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void SqlUtlity::initDatabase()
{
    m_db = QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection))
        ? QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    m_db.setDatabaseName(PathUtil::getDatabasePath() + QStringLiteral("/MyDataBase.db"));
    if (m_db.open())
        qDebug() << "Succeed to connect database.";
    else
        qDebug() << "Error: Failed to connect database." << m_db.lastError();

    runLogged(QStringLiteral("create table if not exists classInfo(name text, data text)"),
              "Table created!", "Error: Fail to create table.");
    runLogged(QStringLiteral("create table if not exists groups(id INTEGER primary key AUTOINCREMENT, "
                             "flag int DEFAULT 0,user_id int)"),
              "groups Table created!", "Error: Fail to create table groups.");
    runLogged(QStringLiteral("create table if not exists studydata(group_id int,content_id int,part_id int,"
                             "lesson_id int,timestamp varchar(50),iscorrect int,answer varchar(100),"
                             "scores int,repeat_count int,abc_count int,mic_count int,head_count int,"
                             "time int)"),
              "studydata Table created!", "Error: Fail to create table studydata.");
    runLogged(QStringLiteral("create table if not exists lessons(id INTEGER primary key,"
                             "update_time varchar(100) )"),
              "lessons Table created!", "Error: Fail to create table lessons.");
    // Bring a database of an older release up to the current columns; fails harmlessly when
    // they are already there.
    runLogged(QStringLiteral("alter table studydata add COLUMN task_id int"),
              "alter studydata Table task_id created!", "Error: Fail to alter table studydata task_id.");
    runLogged(QStringLiteral("alter table studydata add COLUMN speech_text text"),
              "alter studydata Table speech_text created!",
              "Error: Fail to alter table studydata speech_text .");
}

bool SqlUtlity::ensureOpen()
{
    if (m_db.isOpen())
        return true;
    if (!m_db.open()) {
        qDebug() << "Error: Failed to connect database." << m_db.lastError();
        return false;
    }
    return true;
}

QString SqlUtlity::getTimestamp()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch() / 1000);
}

int SqlUtlity::createGroupId()
{
    ensureOpen();
    QSqlQuery query;
    const QString sql = QStringLiteral("INSERT INTO groups (flag, user_id) VALUES (0, %1)")
                            .arg(userInfoMgr::instance()->getUserInfo().id);
    if (!query.exec(sql)) {
        qDebug() << "INSERT error:" << query.lastError();
        return -1;
    }
    const int id = query.lastInsertId().toInt();
    qDebug() << "INSERT _groupId:" << id;
    return id;
}

void SqlUtlity::insertStudydata(QMap<QString, QString> row)
{
    if (!row.contains(QStringLiteral("group_id")))
        return;
    ensureOpen();
    ZoDataManager *context = ZoDataManager::instance();

    QSqlQuery query;
    query.prepare(QStringLiteral(
        "INSERT INTO studydata VALUES(:group_id,:content_id,:part_id,:lesson_id,:timestamp,:iscorrect,"
        ":answer,:scores,:repeat_count,:abc_count,:mic_count,:head_count,:time,:task_id,:speech_text)"));
    for (const char *key : kIntKeys)
        query.bindValue(QLatin1Char(':') + QLatin1String(key), row.value(QLatin1String(key)).toInt());
    for (const char *key : kTextKeys)
        query.bindValue(QLatin1Char(':') + QLatin1String(key), nonNull(row.value(QLatin1String(key))));
    query.bindValue(QStringLiteral(":task_id"), context->getTaskId());
    query.bindValue(QStringLiteral(":speech_text"), nonNull(context->getSpeechText()));
    if (query.exec()) {
        qDebug() << "inserted insertStudydata!";
        context->setSpeechText(QString());
    } else {
        qDebug() << "insertStudydata error:" << query.lastError() << query.lastQuery();
    }
}

int SqlUtlity::selectCourseCount(const QString &name)
{
    ensureOpen();
    QSqlQuery query;
    query.prepare(QStringLiteral("select count(*) from classInfo where name = :name"));
    query.bindValue(QStringLiteral(":name"), nonNull(name));
    if (!query.exec()) {
        qDebug() << "selectData error:" << query.lastError();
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
        qDebug() << "selectData error:" << query.lastError();
        return QString();
    }
    if (!query.next()) {
        qDebug() << "selectCourseData _name:" << name;
        return QString();
    }
    return query.value(0).toString();
}

void SqlUtlity::updateCourseData(const QString &name, const QString &data)
{
    ensureOpen();
    QSqlQuery query;
    if (selectCourseCount(name) > 0) {
        query.prepare(QStringLiteral("update classInfo set data =:data where name =:name"));
        query.bindValue(QStringLiteral(":data"), data);
        query.bindValue(QStringLiteral(":name"), nonNull(name));
        if (query.exec())
            qDebug() << "updated classInfo!";
        else
            qDebug() << "update classInfo error:" << query.lastError();
    } else {
        query.prepare(QStringLiteral("INSERT INTO classInfo VALUES(?,?)"));
        query.addBindValue(nonNull(name));
        query.addBindValue(data);
        if (query.exec())
            qDebug() << "inserted classInfo!";
        else
            qDebug() << "insert classInfo error:" << query.lastError();
    }
    qDebug() << "updateCourseData...";
}

int SqlUtlity::selectGroupCorrectCount(int groupId)
{
    ensureOpen();
    return firstInt(QStringLiteral("select count(*) from studydata where iscorrect = 1 and group_id = %1")
                        .arg(groupId),
                    "selectGroupCorrectCount error:");
}

int SqlUtlity::selectGroupCorrectScores(int groupId)
{
    ensureOpen();
    return firstInt(QStringLiteral("select SUM(scores) from studydata where iscorrect = 1 and group_id = %1")
                        .arg(groupId),
                    "selectGroupCorrectScores error:");
}

namespace {
QList<int> groupIds(QSqlQuery &query)
{
    QList<int> ids;
    if (!query.exec()) {
        qDebug() << "select error:" << query.lastError();
        return ids;
    }
    while (query.next()) {
        const int id = query.value(0).toInt();
        qDebug() << "select _groupId:" << id;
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
    if (!query.exec(QStringLiteral("select * from studydata where group_id = %1").arg(groupId))) {
        qDebug() << "select error:" << query.lastError();
        return QString();
    }
    QJsonArray rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QJsonObject object;
        for (const char *name : kColumns) {
            const QString column = QLatin1String(name);
            const QVariant value = record.value(column);
            if (value.isNull())
                object.insert(column, QStringLiteral(""));
            else if (isTextColumn(column))
                object.insert(column, value.toString());
            else
                object.insert(column, value.toLongLong());
        }
        rows.append(object);
    }
    if (rows.isEmpty())
        return QString();
    const QString text = QString::fromUtf8(QJsonDocument(rows).toJson());
    qDebug() << "selectStudydata _dataArray:" << text;
    return text;
}

void SqlUtlity::updataGroupId(int groupId)
{
    ensureOpen();
    QSqlQuery query;
    if (!query.exec(QStringLiteral("DELETE FROM groups WHERE id = %1").arg(groupId))) {
        qDebug() << "updataGroupId error:" << query.lastError();
        return;
    }
    if (query.exec(QStringLiteral("DELETE FROM studydata WHERE group_id = %1").arg(groupId)))
        qDebug() << "Deleted!";
    else
        qDebug() << "updataGroupId error:" << query.lastError();
}

bool SqlUtlity::hasGroup(int groupId)
{
    ensureOpen();
    QSqlQuery query;
    query.prepare(QStringLiteral("select 1 from groups where id = ?"));
    query.addBindValue(groupId);
    return query.exec() && query.next();
}

qint64 SqlUtlity::selectStudydataLastRow(int groupId)
{
    ensureOpen();
    QSqlQuery query;
    if (!query.exec(QStringLiteral("select max(rowid) from studydata where group_id = %1").arg(groupId))) {
        qDebug() << "selectStudydataLastRow error:" << query.lastError();
        return 0;
    }
    return query.next() ? query.value(0).toLongLong() : 0;
}

void SqlUtlity::deleteStudydataUpTo(int groupId, qint64 lastRow)
{
    ensureOpen();
    QSqlQuery query;
    if (!query.exec(QStringLiteral("DELETE FROM studydata WHERE group_id = %1 AND rowid <= %2").arg(groupId).arg(lastRow))) {
        qDebug() << "deleteStudydataUpTo error:" << query.lastError();
        return;
    }
    if (!query.exec(QStringLiteral("DELETE FROM groups WHERE id = %1 AND NOT EXISTS "
                                   "(SELECT 1 FROM studydata WHERE group_id = %1)")
                        .arg(groupId)))
        qDebug() << "deleteStudydataUpTo error:" << query.lastError();
    else
        qDebug() << "Deleted!";
}

int SqlUtlity::selectLesson(int lessonId, const QString &updateTime)
{
    ensureOpen();
    QSqlQuery query;
    query.prepare(QStringLiteral("select update_time from lessons where id = :id"));
    query.bindValue(QStringLiteral(":id"), lessonId);
    if (!query.exec()) {
        qDebug() << "selectData error:" << query.lastError();
        return -1;
    }
    if (!query.next()) {
        QSqlQuery insert;
        insert.prepare(QStringLiteral("INSERT INTO lessons VALUES(?,?)"));
        insert.addBindValue(lessonId);
        insert.addBindValue(updateTime);
        if (!insert.exec()) {
            qDebug() << "selectData error:" << insert.lastError();
            return -1;
        }
        qDebug() << "insert lessoninf0!";
        return 1;
    }
    if (query.value(0).toString() == updateTime)
        return 0;
    QSqlQuery update;
    update.prepare(QStringLiteral("update lessons set update_time =:update_time where id =:id"));
    update.bindValue(QStringLiteral(":update_time"), updateTime);
    update.bindValue(QStringLiteral(":id"), lessonId);
    if (update.exec())
        qDebug() << "updated lessoninf!";
    else
        qDebug() << "selectData error:" << update.lastError();
    return 1;
}
