// Study-data throughput: rows written one by one through the store (each its own commit, as the
// exercise widgets write them) and read back as the upload's group JSON, against plain prepared
// inserts of the same rows in one transaction, measured in the same run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

#include "pathutil.h"
#include "sqlutlity.h"
#include "tempdataroot.h"

namespace {
QMap<QString, QString> makeRow(int group, int i)
{
    return {{"group_id", QString::number(group)},
            {"content_id", QString::number(1000 + i)},
            {"part_id", "7"},
            {"lesson_id", "3"},
            {"timestamp", QString::number(1700000000 + i)},
            {"iscorrect", QString::number(i % 2)},
            {"answer", QString("answer %1").arg(i)},
            {"scores", QString::number(i % 101)},
            {"repeat_count", "1"},
            {"abc_count", "0"},
            {"mic_count", "2"},
            {"head_count", "0"},
            {"time", "12"}};
}

double perSecond(int rows, qint64 ns)
{
    return ns > 0 ? rows * 1e9 / double(ns) : 0.0;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The row count comes from the first argument and defaults to 10000. A non-numeric argument
    // gives 0, so no rows are written and the run passes only if 0 rows are read back.
    const int rows = argc > 1 ? QString(argv[1]).toInt() : 10000;
    TempDataRoot root;
    qSetMessagePattern("%{if-critical}%{message}%{endif}");
    // The handler discards every Qt message, so no log output from the store lands among the
    // report lines below.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    SqlUtlity store;
    // One group id tags both the store's rows and the reference rows, so both paths write the same
    // data.
    const int group = store.createGroupId();
    QElapsedTimer timer;
    timer.start();
    // The timer spans the whole loop of separate insertStudydata calls, one call per row.
    for (int i = 0; i < rows; ++i)
        store.insertStudydata(makeRow(group, i));
    const qint64 storeInsertNs = timer.nsecsElapsed();

    timer.restart();
    // Only the query and the building of the JSON text are timed; parsing it happens after the
    // timer is read.
    const QString json = store.selectStudydata(group);
    const qint64 selectNs = timer.nsecsElapsed();
    // readBack counts the elements of the top-level array. Text that is not a JSON array counts as
    // 0, and the exit code becomes 1.
    const int readBack = QJsonDocument::fromJson(json.toUtf8()).array().size();

    // Reference: the same rows through one prepared statement inside one transaction.
    qint64 referenceNs = 0;
    {
        // A named connection leaves Qt's default connection untouched.
        QSqlDatabase ref = QSqlDatabase::addDatabase("QSQLITE", "reference");
        ref.setDatabaseName(PathUtil::getDatabasePath() + "/reference.db");
        ref.open();
        QSqlQuery q(ref);
        // The table is created before the timer restarts. Its 15 columns match the 15
        // placeholders.
        q.exec("create table studydata(group_id int,content_id int,part_id int,lesson_id int,"
               "timestamp varchar(50),iscorrect int,answer varchar(100),scores int,repeat_count int,"
               "abc_count int,mic_count int,head_count int,time int,task_id int,speech_text text)");
        timer.restart();
        ref.transaction();
        q.prepare("INSERT INTO studydata VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        static const char *const order[] = {"group_id", "content_id", "part_id", "lesson_id",
                                            "timestamp", "iscorrect", "answer", "scores",
                                            "repeat_count", "abc_count", "mic_count", "head_count", "time"};
        for (int i = 0; i < rows; ++i) {
            const QMap<QString, QString> row = makeRow(group, i);
            // Columns 4 and 6 (timestamp and answer) are bound as strings, and the rest as ints.
            // For example, "12" for time binds as 12, while "answer 5" stays text.
            for (int c = 0; c < 13; ++c)
                q.bindValue(c, c == 4 || c == 6 ? QVariant(row.value(order[c])) : QVariant(row.value(order[c]).toInt()));
            // makeRow has no task_id or speech_text, so they get 0 and an empty string.
            q.bindValue(13, 0);
            q.bindValue(14, QString(""));
            q.exec();
        }
        ref.commit();
        referenceNs = timer.nsecsElapsed();
        // The query is released before close and removeDatabase, because Qt warns about a
        // connection whose queries are still active.
        q = QSqlQuery();
        ref.close();
    }
    QSqlDatabase::removeDatabase("reference");

    QTextStream out(stdout);
    out << "rows: " << rows << ", read back: " << readBack << "\n";
    out << "insertStudydata: " << qRound64(perSecond(rows, storeInsertNs)) << " rows/s ("
        << storeInsertNs / 1000000 << " ms)\n";
    out << "selectStudydata: " << qRound64(perSecond(rows, selectNs)) << " rows/s (" << selectNs / 1000000
        << " ms, " << json.size() << " characters)\n";
    out << "reference one-transaction insert: " << qRound64(perSecond(rows, referenceNs)) << " rows/s ("
        << referenceNs / 1000000 << " ms)\n";
    // referenceNs / storeInsertNs equals the store's rows/s over the reference's rows/s. For
    // example, 2000 ms for the store and 50 ms for the reference gives 0.0250. qMax keeps the
    // divisor at least 1.
    out << "ratio insertStudydata / reference (rows per second): "
        << QString::number(double(referenceNs) / double(qMax<qint64>(storeInsertNs, 1)), 'f', 4) << "\n";
    return readBack == rows ? 0 : 1;
}
