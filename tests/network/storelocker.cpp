// Another program holding the study store: opens the SQLite file given as its argument, takes
// an exclusive lock (no one else can read or write it; with a second argument "write", the lock
// of a writer: others may still read), says "locked" on its output and keeps the lock until a
// line or the end comes on its input.

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    if (!db.open())
        return 3;
    {
        QSqlQuery lock(db);
        const bool writer = argc > 2 && QByteArray(argv[2]) == "write";
        if (!lock.exec(writer ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN EXCLUSIVE"))) {
            std::fprintf(stderr, "cannot lock: %s\n", qPrintable(lock.lastError().text()));
            return 4;
        }
        std::puts("locked");
        std::fflush(stdout);
        char line[64];
        if (!std::fgets(line, sizeof line, stdin)) {
            // the end of the input releases it as well
        }
        lock.exec(QStringLiteral("ROLLBACK"));
    }
    db.close();
    return 0;
}
