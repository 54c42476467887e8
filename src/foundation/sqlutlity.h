#pragma once
#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include "singletonmgrbase.h"

// The program's one database: study-data groups and rows waiting for upload, the last seen
// update time of each lesson package, and a name-to-JSON cache of server replies. Every
// operation reopens the database when it finds it closed and reports failure by its neutral
// result (-1, 0 or empty) and a debug line.
class SqlUtlity : public QObject
{
    Q_OBJECT
public:
    static SqlUtlity *instance();
    explicit SqlUtlity(QObject *parent = nullptr);
    ~SqlUtlity() override;

    void initDatabase();

    static QString getTimestamp();

    int createGroupId();
    // Writes one row of the group named by "group_id" (nothing without that key). The task id
    // and the pending speech text of the course context are added; the speech text is then
    // consumed so that it goes into this row only.
    void insertStudydata(QMap<QString, QString> row);

    int selectCourseCount(const QString &name);
    QString selectCourseData(const QString &name);
    void updateCourseData(const QString &name, const QString &data);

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

private:
    bool ensureOpen();

    QSqlDatabase m_db;
};
