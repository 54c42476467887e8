#include <QtTest>

#include <unistd.h>

#include "logmgr.h"
#include "pathutil.h"
#include "tempdataroot.h"

class TstLogMgr : public QObject
{
    Q_OBJECT
private:
    TempDataRoot m_root;

    static QString dayFile(const QDate &day)
    {
        return PathUtil::getLogPath() + "/yelt_" + day.toString("yyyy-MM-dd") + ".log";
    }

private slots:
    void initTestCase()
    {
        qunsetenv("QT_MESSAGE_PATTERN");
        QVERIFY(m_root.isValid());
    }

    void debugLineReachesTheDaysFileInThePattern()
    {
        const QString path = dayFile(QDate::currentDate());
        testsupport::writeFile(path, "earlier line\n");
        LogMgr::instance()->init();
        QCOMPARE(LogMgr::instance()->logFileName(), QFileInfo(path).fileName());
        QVERIFY(LogMgr::instance()->isLogFileOpen());

        qDebug() << "hello from the test";
        const int line = __LINE__ - 1;

        // Read without closing: each line must already be on disk.
        const QList<QByteArray> lines = testsupport::readFile(path).split('\n');
        QCOMPARE(lines.first(), QByteArray("earlier line"));
        QByteArray found;
        for (const QByteArray &l : lines)
            if (l.contains("hello from the test"))
                found = l;
        QVERIFY2(!found.isEmpty(), testsupport::readFile(path).constData());
        const QString id = QString::number(::gettid());
        const QRegularExpression re(QString(
            "^\\[\\d{8} \\d{1,2}:\\d{2}:\\d{2}\\.\\d{3} - debug - .*debugLineReachesTheDaysFileInThePattern.*:%1 - %2  - hello from the test$")
                                        .arg(line).arg(id));
        QVERIFY2(re.match(QString::fromUtf8(found)).hasMatch(), found.constData());
        QVERIFY(!found.endsWith(']'));
    }

    void everyLevelIsWrittenAndReachesTheSink()
    {
        QSignalSpy spy(LogMgr::instance(), &LogMgr::signal_logLine);
        qInfo("info-line");
        qWarning("warning-line");
        qCritical("critical-line");
        QCOMPARE(spy.count(), 3);
        QVERIFY(spy.at(0).at(0).toString().contains(" - info - "));
        QVERIFY(spy.at(1).at(0).toString().contains(" - warning - "));
        QVERIFY(spy.at(2).at(0).toString().contains(" - critical - "));
        QVERIFY(LogMgr::instance()->recentLines().last().endsWith("critical-line"));
        const QByteArray text = testsupport::readFile(dayFile(QDate::currentDate()));
        QVERIFY(text.contains(" - critical - ") && text.contains("critical-line\n"));
    }

    void sinkThatLogsDoesNotRecurse()
    {
        int calls = 0;
        auto c = connect(LogMgr::instance(), &LogMgr::signal_logLine, [&](const QString &) {
            ++calls;
            qDebug("logged from the sink");
        });
        qDebug("outer");
        disconnect(c);
        QCOMPARE(calls, 1);
    }

    void linesFromAnotherThreadAreWritten()
    {
        QThread *t = QThread::create([] { qDebug("from a worker"); });
        t->start();
        QVERIFY(t->wait(5000));
        delete t;
        QVERIFY(testsupport::readFile(dayFile(QDate::currentDate())).contains("from a worker\n"));
    }

    void sameDayAppendsNextDayStartsNewFile()
    {
        const QDate next = QDate::currentDate().addDays(1);
        LogMgr::instance()->createLogFile(QDate::currentDate());
        qDebug("after reopen");
        const QByteArray today = testsupport::readFile(dayFile(QDate::currentDate()));
        QVERIFY(today.startsWith("earlier line\n"));
        QVERIFY(today.contains("hello from the test") && today.contains("after reopen"));

        LogMgr::instance()->createLogFile(next);
        QCOMPARE(testsupport::readFile(dayFile(next)), QByteArray());
        qDebug("on the next day");
        QVERIFY(testsupport::readFile(dayFile(next)).contains("on the next day"));
        QVERIFY(!testsupport::readFile(dayFile(QDate::currentDate())).contains("on the next day"));
    }

    void showLogWidgetAsksTheWindow()
    {
        QSignalSpy spy(LogMgr::instance(), &LogMgr::signal_showLogWidget);
        LogMgr::instance()->showLogWidget();
        QCOMPARE(spy.count(), 1);
    }

    // Qt warns while the log file is being opened (here: no file name); that warning comes back
    // through the handler on the same thread and must not wait for the file lock it holds.
    void warningWhileOpeningDoesNotHang()
    {
        QThread *t = QThread::create([] { LogMgr::instance()->openLogFile(QString()); });
        t->start();
        if (!t->wait(5000)) {
            qInstallMessageHandler(nullptr); // the stuck thread holds the lock for good
            QFAIL("opening the log file deadlocked on Qt's own warning");
        }
        delete t;
        QVERIFY(!LogMgr::instance()->isLogFileOpen());
        qDebug("after the warning");
        QVERIFY(LogMgr::instance()->recentLines().last().endsWith("after the warning"));
    }

    void unopenableFileKeepsRunning()
    {
        LogMgr::instance()->closeLogFile();
        QVERIFY(!LogMgr::instance()->openLogFile(m_root.filePath("no/such/dir/x.log")));
        qDebug("still fine");
        QVERIFY(LogMgr::instance()->recentLines().last().endsWith("still fine"));
        LogMgr::instance()->closeLogFile();
    }
};

QTEST_GUILESS_MAIN(TstLogMgr)
#include "tst_logmgr.moc"
