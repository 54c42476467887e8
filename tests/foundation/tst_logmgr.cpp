/*
 * Tests a singleton logger that takes over Qt's message output, writes each line to a per-day file
 * under the log path, emits it on signal_logLine and keeps it in recentLines. Slots run in the
 * order they are declared and share the singleton and its open file, so later tests read lines
 * written by earlier ones. The tests also cover masking secrets by field name and by registered
 * value, cutting long lines, a size limit on the day file and pruning of the log folder. Because
 * they depend on each other, reordering the slots changes what they check.
 */
#include <QtTest>

#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "logmgr.h"
#include "pathutil.h"
#include "tempdataroot.h"

class TstLogMgr : public QObject
{
    Q_OBJECT
private:
    // Kept for the whole run so every path the tests build stays under one temporary root;
    // initTestCase checks that it is valid before any test runs.
    TempDataRoot m_root;

    // Builds the file name the tests expect for a day: the log path, the fixed prefix, the date as
    // zero-padded year-month-day, and ".log".
    static QString dayFile(const QDate &day)
    {
        return PathUtil::getLogPath() + "/yelt_" + day.toString("yyyy-MM-dd") + ".log";
    }

private slots:
    void initTestCase()
    {
        // Cleared so that a pattern set in the environment cannot change the line shape the
        // regular expression below matches.
        qunsetenv("QT_MESSAGE_PATTERN");
        QVERIFY(m_root.isValid());
    }

    void debugLineReachesTheDaysFileInThePattern()
    {
        const QString path = dayFile(QDate::currentDate());
        // Seeds today's file with a line, so the test can show that init appends to an existing
        // file instead of truncating it.
        testsupport::writeFile(path, "earlier line\n");
        LogMgr::instance()->init();
        // logFileName is expected to return the bare file name, not the full path.
        QCOMPARE(LogMgr::instance()->logFileName(), QFileInfo(path).fileName());
        QVERIFY(LogMgr::instance()->isLogFileOpen());

        qDebug() << "hello from the test";
        // Subtracting one gives the line of the qDebug call, which the written line must carry.
        const int line = __LINE__ - 1;

        // Read without closing: each line must already be on disk.
        const QList<QByteArray> lines = testsupport::readFile(path).split('\n');
        // The seeded line still being first shows the file was opened for appending.
        QCOMPARE(lines.first(), QByteArray("earlier line"));
        QByteArray found;
        for (const QByteArray &l : lines)
            if (l.contains("hello from the test"))
                found = l;
        // On failure, the whole file is printed to help diagnose the problem.
        QVERIFY2(!found.isEmpty(), testsupport::readFile(path).constData());
        // The written line carries the kernel thread id of the logging thread; qDebug ran on this
        // thread, so that is this thread's id.
        const QString id = QString::number(::gettid());
        // Expected shape: '[' then eight digits, the time with milliseconds, the level, the
        // function name, ':' and the call's line, the thread id, and two spaces before the
        // message.
        const QRegularExpression re(QString(
            "^\\[\\d{8} \\d{1,2}:\\d{2}:\\d{2}\\.\\d{3} - debug - .*debugLineReachesTheDaysFileInThePattern.*:%1 - %2  - hello from the test$")
                                        .arg(line).arg(id));
        QVERIFY2(re.match(QString::fromUtf8(found)).hasMatch(), found.constData());
        // The opening '[' has no closing bracket at the end of the line.
        QVERIFY(!found.endsWith(']'));
    }

    void everyLevelIsWrittenAndReachesTheSink()
    {
        QSignalSpy spy(LogMgr::instance(), &LogMgr::signal_logLine);
        qInfo("info-line");
        qWarning("warning-line");
        qCritical("critical-line");
        // Each message causes exactly one emission, in the order the messages were sent.
        QCOMPARE(spy.count(), 3);
        QVERIFY(spy.at(0).at(0).toString().contains(" - info - "));
        QVERIFY(spy.at(1).at(0).toString().contains(" - warning - "));
        QVERIFY(spy.at(2).at(0).toString().contains(" - critical - "));
        QVERIFY(LogMgr::instance()->recentLines().last().endsWith("critical-line"));
        const QByteArray text = testsupport::readFile(dayFile(QDate::currentDate()));
        // In the file, the message is followed directly by a newline.
        QVERIFY(text.contains(" - critical - ") && text.contains("critical-line\n"));
    }

    void sinkThatLogsDoesNotRecurse()
    {
        int calls = 0;
        // The handler logs while a line is being delivered. calls must stay at 1, so a message
        // raised inside the sink must not be emitted again. The connection is dropped before the
        // assert because the lambda captures calls by reference.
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
        // A five-second wait keeps a hung worker from blocking the run.
        QVERIFY(t->wait(5000));
        delete t;
        QVERIFY(testsupport::readFile(dayFile(QDate::currentDate())).contains("from a worker\n"));
    }

    void sameDayAppendsNextDayStartsNewFile()
    {
        const QDate next = QDate::currentDate().addDays(1);
        // Reopening the same day must keep the earlier content and append after it.
        LogMgr::instance()->createLogFile(QDate::currentDate());
        qDebug("after reopen");
        const QByteArray today = testsupport::readFile(dayFile(QDate::currentDate()));
        QVERIFY(today.startsWith("earlier line\n"));
        QVERIFY(today.contains("hello from the test") && today.contains("after reopen"));

        LogMgr::instance()->createLogFile(next);
        // The file for a new day is created and empty; lines written afterwards go only to it.
        QCOMPARE(testsupport::readFile(dayFile(next)), QByteArray());
        qDebug("on the next day");
        QVERIFY(testsupport::readFile(dayFile(next)).contains("on the next day"));
        QVERIFY(!testsupport::readFile(dayFile(QDate::currentDate())).contains("on the next day"));
    }

    void showLogWidgetAsksTheWindow()
    {
        QSignalSpy spy(LogMgr::instance(), &LogMgr::signal_showLogWidget);
        // The test expects showLogWidget only to emit the signal the window listens to.
        LogMgr::instance()->showLogWidget();
        QCOMPARE(spy.count(), 1);
    }

    // Qt warns while the log file is being opened (here: no file name); that warning comes back
    // through the handler on the same thread and must not wait for the file lock it holds.
    void warningWhileOpeningDoesNotHang()
    {
        // Run on a worker so a deadlock stalls only that thread, and the main thread can report it
        // through the timeout.
        QThread *t = QThread::create([] { LogMgr::instance()->openLogFile(QString()); });
        t->start();
        if (!t->wait(5000)) {
            // The handler is removed so later output does not go into the handler that the stuck
            // thread blocks.
            qInstallMessageHandler(nullptr); // the stuck thread holds the lock for good
            QFAIL("opening the log file deadlocked on Qt's own warning");
        }
        delete t;
        // A failed open leaves no file open, yet lines still reach recentLines.
        QVERIFY(!LogMgr::instance()->isLogFileOpen());
        qDebug("after the warning");
        QVERIFY(LogMgr::instance()->recentLines().last().endsWith("after the warning"));
    }

    void unopenableFileKeepsRunning()
    {
        LogMgr::instance()->closeLogFile();
        // A path whose folders do not exist cannot be opened; openLogFile returns false and
        // logging goes on without a file.
        QVERIFY(!LogMgr::instance()->openLogFile(m_root.filePath("no/such/dir/x.log")));
        qDebug("still fine");
        QVERIFY(LogMgr::instance()->recentLines().last().endsWith("still fine"));
        // Closed again so the following tests start with no open file; each one calls init or
        // createLogFile itself.
        LogMgr::instance()->closeLogFile();
    }

    void secretsAreMasked_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // A masked value runs up to the next '&'. Only what follows the secret name is replaced
        // with ***; the other fields stay as they are.
        QTest::newRow("log-in form") << "post url:http://h/x, params:username=ann&password=Ab%2B9%3D%3D&version=1"
                                     << "post url:http://h/x, params:username=ann&password=***&version=1";
        QTest::newRow("password change form") << "params:oldpassword=o1&password=n2&new_password=n3"
                                              << "params:oldpassword=***&password=***&new_password=***";
        // The encoded %26 inside the token is part of the value. Only a literal '&' ends it.
        QTest::newRow("token in a query") << "url:http://h/a/?access_token=tok%26x&b=1"
                                          << "url:http://h/a/?access_token=***&b=1";
        // An escaped quote does not end the JSON string, and "Password" is matched whatever its
        // case.
        QTest::newRow("reply JSON") << "response:{\"data\":{\"access_token\" : \"t\\\"k\",\"Password\":\"p\",\"id\":7}}"
                                    << "response:{\"data\":{\"access_token\" : \"***\",\"Password\":\"***\",\"id\":7}}";
        // Numbers are masked as well as strings.
        QTest::newRow("number in JSON") << "{\"token\":12345}" << "{\"token\":***}";
        QTest::newRow("debug stream") << "getToken m_token: \"abc\"" << "getToken m_token: \"***\"";
        QTest::newRow("listed parameters")
            << "get url:u, params:key:access_token, value:t&k=1key:uuid, value:9"
            << "get url:u, params:key:access_token, value:***key:uuid, value:9";
        // qDebug prints JSON text with its quotes escaped.
        QTest::newRow("engine set-up JSON")
            << "engineInit: \"{\\\"appKey\\\":\\\"a1\\\",\\\"secretKey\\\":\\\"s3 cr\\\\3t\\\",\\\"cloud\\\":{}}\" 0x0"
            << "engineInit: \"{\\\"appKey\\\":\\\"a1\\\",\\\"secretKey\\\":\\\"***\\\",\\\"cloud\\\":{}}\" 0x0";
        QTest::newRow("single quotes") << "{'pwd': 'x y'}" << "{'pwd': '***'}";
        // Names that only contain a secret word, such as token_type, and ordinary numbers are left
        // alone.
        QTest::newRow("nothing secret") << "timeout:init timeoutMilliseconds:15000, token_type=bearer"
                                        << "timeout:init timeoutMilliseconds:15000, token_type=bearer";
        // A secret name with nothing after it leaves the line unchanged.
        QTest::newRow("name without a value") << "password change failed: " << "password change failed: ";
    }

    void secretsAreMasked()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(LogMgr::maskSecrets(line), expected);
    }

    // Once known, a secret is masked in whatever shape a line shows it.
    void knownSecretsAreMaskedByValue_data()
    {
        QTest::addColumn<QString>("line");
        // Contains '&', a space, a quote and a backslash, so percent-encoding, form '+' encoding,
        // QDebug quoting and JSON escaping each give a different text.
        const QString password = QStringLiteral("Pa&s w\"9\\x");
        const QString token = QStringLiteral("tkn-5a9f0c");
        QString debugged;
        // QDebug adds quotes around the string and escapes the quote and backslash in it.
        QDebug(&debugged) << password;
        QTest::newRow("plain words") << QStringLiteral("session of tkn-5a9f0c started");
        QTest::newRow("token in a JSON list") << QStringLiteral("response:{\"data\":[\"tkn-5a9f0c\"]}");
        QTest::newRow("token under an unusual name") << QStringLiteral("{\"sso\":\"tkn-5a9f0c\"}");
        QTest::newRow("token in a path") << QStringLiteral("get url:http://h/x/tkn-5a9f0c/y");
        QTest::newRow("password percent-encoded")
            << QStringLiteral("params:p=%1&u=1").arg(QString::fromLatin1(QUrl::toPercentEncoding(password)));
        QTest::newRow("password in a form with +")
            << QStringLiteral("p=%1").arg(QString::fromLatin1(QUrl::toPercentEncoding(password)).replace("%20", "+"));
        QTest::newRow("password as qDebug prints it") << QStringLiteral("typed:") + debugged;
        QTest::newRow("password in JSON text")
            << QString::fromUtf8(QJsonDocument(QJsonObject{{"pw", password}}).toJson(QJsonDocument::Compact));
        QTest::newRow("JSON text as qDebug prints it") << [&] {
            QString out;
            QDebug(&out) << QString::fromUtf8(QJsonDocument(QJsonObject{{"pw", password}}).toJson(QJsonDocument::Compact));
            return out;
        }();
        QTest::newRow("twice in a line") << token + QStringLiteral(" and ") + password;
        Q_UNUSED(token)
    }

    void knownSecretsAreMaskedByValue()
    {
        QFETCH(QString, line);
        const QString password = QStringLiteral("Pa&s w\"9\\x");
        // Values are registered statically; after that they are masked wherever they appear,
        // whatever field, if any, they sit in.
        LogMgr::addSecret(QStringLiteral("tkn-5a9f0c"));
        LogMgr::addSecret(password);
        LogMgr::addSecret(QString()); // nothing to hide
        const QString masked = LogMgr::maskSecrets(line);
        QVERIFY2(masked.contains("***"), qPrintable(masked));
        // Checks fragments from both ends of the password, raw and percent-encoded, so a partly
        // masked value still fails the test.
        for (const QString &form : {QStringLiteral("tkn-5a9f0c"), QStringLiteral("Pa&s"), QStringLiteral("9\\x"),
                                    QStringLiteral("Pa%26s"), QStringLiteral("9%5Cx")})
            QVERIFY2(!masked.contains(form), qPrintable(masked));
    }

    // A line is cut at a bound, after masking: a secret cut in two by the bound is not shown in part.
    void longLinesAreCut()
    {
        LogMgr::instance()->init();
        // A token of 44 characters: "tok-" followed by 40 'z'.
        const QString token = QStringLiteral("tok-") + QString(40, QLatin1Char('z'));
        LogMgr::addSecret(token);
        QSignalSpy spy(LogMgr::instance(), &LogMgr::signal_logLine);
        // Starts 10 characters below the bound, so the token spans it, from kMaxLineChars-10 to
        // kMaxLineChars+34. Masking must happen before the cut, or the first 10 characters would
        // leak.
        QString line(LogMgr::kMaxLineChars - 10, QLatin1Char('a'));
        line += token + QString(500000, QLatin1Char('b'));
        qInfo("%s", qUtf8Printable(line));
        QCOMPARE(spy.count(), 1);
        const QString written = spy.first().first().toString();
        // The written line stays near the bound; the prefix and the size notice add fewer than 300
        // characters.
        QVERIFY(written.size() < LogMgr::kMaxLineChars + 300);
        // The cut line states the original length, kMaxLineChars + 500034.
        QVERIFY(written.contains(QString::number(line.size())));
        QVERIFY(!written.contains("tok-zzzz"));
        QVERIFY(!testsupport::readFile(dayFile(QDate::currentDate())).contains("tok-zzzz"));
        // A reply's excerpt names its size.
        QCOMPARE(LogMgr::excerpt("short"), QString("short"));
        // With a limit of 100, the excerpt keeps the first 100 characters and names the full size
        // of 10000.
        const QString excerpt = LogMgr::excerpt(QString(10000, QLatin1Char('r')), 100);
        QVERIFY(excerpt.startsWith(QString(100, QLatin1Char('r'))) && excerpt.contains("10000"));
        QVERIFY(excerpt.size() < 200);
    }

    // At start, day files older than the keeping time go, then the oldest beyond the folder's size;
    // the day's own file and files of other names stay.
    void logFolderStaysBounded()
    {
        // A fixed day, so the ages in the table do not depend on the clock.
        const QDate today(2030, 6, 15);
        const QString dir = PathUtil::getLogPath();
        const qint64 mb = 1024 * 1024;
        struct Day { int daysBack; qint64 size; bool kept; };
        // Files zero to seven days back, 60 MB together, must stay; those eight or more days back
        // must be gone, including the large one.
        const Day days[] = {{0, 5 * mb, true},   {1, 20 * mb, true},  {3, 20 * mb, true},  {7, 15 * mb, true},
                            {8, 10 * mb, false}, {9, 1 * mb, false},  {40, 1, false},     {400, 1, false}};
        for (const Day &d : days) {
            QFile f(dayFile(today.addDays(-d.daysBack)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Resizing makes sparse files whose reported size still counts toward the folder's
            // total.
            QVERIFY(f.resize(d.size)); // sparse: nothing is really written
        }
        testsupport::writeFile(dir + "/notes.txt", "keep me");
        testsupport::writeFile(dir + "/yelt_x.log", "keep me too");
        // Opening the day's file triggers the cleanup.
        LogMgr::instance()->createLogFile(today);
        for (const Day &d : days)
            QVERIFY2(QFileInfo::exists(dayFile(today.addDays(-d.daysBack))) == d.kept, qPrintable(QString::number(d.daysBack)));
        QVERIFY(QFileInfo::exists(dir + "/notes.txt"));
        QVERIFY(QFileInfo::exists(dir + "/yelt_x.log"));
        // Closed and removed so these files do not affect later tests.
        LogMgr::instance()->closeLogFile();
        for (const Day &d : days)
            QFile::remove(dayFile(today.addDays(-d.daysBack)));
    }

    // The day's file stops growing at its limit; the lines still reach the window.
    void fullDayFileStopsGrowing()
    {
        const QDate day(2030, 7, 1);
        {
            QFile f(dayFile(day));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Starts 100 bytes below the limit, so the first of the lines below crosses it.
            QVERIFY(f.resize(LogMgr::kMaxLogFileBytes - 100));
        }
        LogMgr::instance()->createLogFile(day);
        const QString chunk(1000, QLatin1Char('q'));
        for (int i = 0; i < 5; ++i)
            qInfo("line %d %s", i, qUtf8Printable(chunk));
        const qint64 size = QFileInfo(dayFile(day)).size();
        QVERIFY(size > LogMgr::kMaxLogFileBytes);
        // Five lines would add about 5000 bytes. The upper bound lets in the line that crosses the
        // limit but not all five.
        QVERIFY(size < LogMgr::kMaxLogFileBytes + 2500);
        // Lines keep reaching recentLines after the file stops growing.
        QVERIFY(LogMgr::instance()->recentLines().last().contains("line 4"));
        LogMgr::instance()->closeLogFile();
        // A later start of the same day adds nothing to it.
        LogMgr::instance()->createLogFile(day);
        qInfo("after the limit");
        // Opening a full file again writes nothing to it.
        QCOMPARE(QFileInfo(dayFile(day)).size(), size);
        LogMgr::instance()->closeLogFile();
        QFile::remove(dayFile(day));
    }

    // What reaches the file and the log window is masked, whatever the line.
    void maskedBeforeFileAndWindow()
    {
        LogMgr::instance()->init();
        QSignalSpy spy(LogMgr::instance(), &LogMgr::signal_logLine);
        // The password value must reach neither the signal nor the file.
        qInfo("post url:x, params:password=hunter2&u=1");
        QCOMPARE(spy.count(), 1);
        QVERIFY(!spy.first().first().toString().contains("hunter2"));
        QVERIFY(!testsupport::readFile(dayFile(QDate::currentDate())).contains("hunter2"));
    }
};

// Builds a QCoreApplication-based main, so no GUI is needed to run the tests.
QTEST_GUILESS_MAIN(TstLogMgr)
#include "tst_logmgr.moc"
