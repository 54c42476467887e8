// The real program as a process on a display, against the demo server, with a remembered
// automatic log-in: it logs in and asks for the course list by itself, and a termination request
// ends it cleanly.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include "demoserverhost.h"
#include "tempdataroot.h"
#include "testhttpserver.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const int kPatienceMs = 60000;

// Where the program keeps its remembered log-in: the platform's settings store of the
// organisation "yeltApplication", under a name made from the program's folder (no separator
// before "yeltRemember").
QString rememberStore(const QString &configHome, const QString &program)
{
    QString name = QFileInfo(program).absolutePath() + QStringLiteral("yeltRemember");
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'))
        .replace(QLatin1Char(':'), QLatin1Char('_'));
    return configHome + QStringLiteral("/yeltApplication/") + name + QStringLiteral(".conf");
}
} // namespace

class tst_e2e_smoke : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void rememberedLogInThenTermination();
    void hugeCourseListIsRefusedAndTerminationHonoured();

private:
    // The environment of a run of the program with its own settings and temporary folder.
    QProcessEnvironment programEnvironment(const QString &tmp, const QString &serverUrl, const QString &lookupUrl);
    void rememberDemoLogIn(const QString &program);
};

QProcessEnvironment tst_e2e_smoke::programEnvironment(const QString &tmp, const QString &serverUrl,
                                                      const QString &lookupUrl)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("YELT_SERVER_URL"), serverUrl);
    env.insert(QStringLiteral("YELT_LOOKUP_URL"), lookupUrl);
    env.insert(QStringLiteral("YELT_MPV_NULL_OUTPUT"), QStringLiteral("1"));
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    QDir().mkpath(tmp);
    env.insert(QStringLiteral("TMPDIR"), tmp);
    return env;
}

void tst_e2e_smoke::rememberDemoLogIn(const QString &program)
{
    QSettings store(rememberStore(m_root.filePath(".config"), program), QSettings::IniFormat);
    store.setValue(QStringLiteral("zamtoLogin/info"),
                   QStringLiteral(R"({"username":"demo","password":"demo","shouldRememberPassword":1,)"
                                  R"("shouldAutoLogin":1,"shouldProxy":0})"));
    store.sync();
}

void tst_e2e_smoke::rememberedLogInThenTermination()
{
    const QString program = qEnvironmentVariable("YELT_PROGRAM");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable("no program at " + program));
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs a display (run under xvfb-run)");

    DemoServerHost server(m_root.filePath("server-state"));
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));

    const QString configHome = m_root.filePath(".config");
    {
        QSettings store(rememberStore(configHome, program), QSettings::IniFormat);
        store.setValue(QStringLiteral("zamtoLogin/info"),
                       QStringLiteral(R"({"username":"demo","password":"demo","shouldRememberPassword":1,)"
                                      R"("shouldAutoLogin":1,"shouldProxy":0})"));
        store.sync();
        QCOMPARE(store.status(), QSettings::NoError);
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("YELT_SERVER_URL"), server.baseUrl());
    env.insert(QStringLiteral("YELT_LOOKUP_URL"), server.lookupUrl());
    env.insert(QStringLiteral("YELT_MPV_NULL_OUTPUT"), QStringLiteral("1"));
    // Started directly, as a person does, not through scripts/run.sh: run as root, the program
    // must see to the web engine's sandbox itself.
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    // In a sanitized build the leak check at exit stops the web engine's many threads, and now and
    // then its tracer crashes there ("LeakSanitizer has encountered a fatal error"): memory errors
    // are still caught; leaks are checked by the in-process tests.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    // The one-copy guard's socket lives in the temporary folder: a private one keeps other runs apart.
    const QString tmp = m_root.filePath("tmp");
    QVERIFY(QDir().mkpath(tmp));
    env.insert(QStringLiteral("TMPDIR"), tmp);

    QProcess yelt;
    yelt.setProcessEnvironment(env);
    yelt.setProcessChannelMode(QProcess::SeparateChannels);
    yelt.start(program, QStringList());
    QVERIFY2(yelt.waitForStarted(kPatienceMs), qPrintable(yelt.errorString()));

    QVERIFY2(server.waitForCall(QStringLiteral("kivranloginDes"), 1, kPatienceMs), "no log-in reached the server");
    QVERIFY2(server.waitForCall(QStringLiteral("kivrangetCourseInfoList"), 1, kPatienceMs),
             "the course list was not asked for");
    QCOMPARE(server.count(QStringLiteral("kivranloginDes")), 1);
    // The home page is up: let it fetch its pictures before the end is asked for.
    QTest::qWait(500);
    QCOMPARE(yelt.state(), QProcess::Running);

    yelt.terminate();
    const bool ended = yelt.waitForFinished(kPatienceMs);
    const QByteArray errors = yelt.readAllStandardError();
    if (!ended) {
        yelt.kill();
        yelt.waitForFinished(kPatienceMs);
    }
    QVERIFY2(ended, "the program did not end on SIGTERM");
    QVERIFY2(yelt.exitStatus() == QProcess::NormalExit, errors.right(4000).constData());
    if (yelt.exitCode() != 0) {
        // The reason is in the messages, not in the last lines the pages print.
        QByteArray reasons;
        for (const QByteArray &line : errors.split('\n'))
            if (line.contains("rror") || line.contains("Sanitizer") || line.contains("warning") || line.contains("#"))
                reasons += line + '\n';
        QFAIL(qPrintable(QString("exit code %1\n%2").arg(yelt.exitCode()).arg(QString::fromUtf8(reasons.right(6000)))));
    }
    for (const char *sign : {"Segmentation", "Aborted", "ASSERT", "QThread: Destroyed", "double free"})
        QVERIFY2(!errors.contains(sign), errors.right(4000).constData());
    QVERIFY2(!QFileInfo::exists(tmp + QStringLiteral("/") + QFileInfo(program).fileName()),
             "the one-copy socket was left behind");

    // The log tells the same story: logged in, then asked to end.
    const QDir logs(configHome + QStringLiteral("/yelt/log"));
    const QStringList files = logs.entryList({QStringLiteral("yelt_*.log")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    const QByteArray log = testsupport::readFile(logs.filePath(files.last()));
    QVERIFY(log.contains("termination requested"));
    QVERIFY2(!log.contains("\"password\":\"demo\""), "the remembered password reached the log");
}

// A server that answers the course list with 100,000 courses: the program refuses the list as a
// bad reply at once (it froze for minutes building cards before) and a termination request still
// ends it. Both times are printed; their goal (a second each) is a speed goal, not checked here.
void tst_e2e_smoke::hugeCourseListIsRefusedAndTerminationHonoured()
{
    const QString program = qEnvironmentVariable("YELT_PROGRAM");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable("no program at " + program));
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs a display (run under xvfb-run)");

    TestHttpServer server;
    QVERIFY(server.listen());
    QJsonArray courses;
    for (int i = 0; i < 100000; ++i)
        courses.append(QJsonObject{{"id", i + 1}, {"name", QStringLiteral("课程 %1").arg(i)}, {"course_type", "middle_school"}});
    const QByteArray list = QJsonDocument(QJsonObject{{"errcode", 0}, {"data", courses}}).toJson(QJsonDocument::Compact);
    QElapsedTimer sinceList;
    server.setHandler([&](const RecordedRequest &r) {
        if (r.path.endsWith("getCommonDomain"))
            return TestHttpResponse::json(QJsonDocument(QJsonObject{{"errcode", 0},
                {"data", QJsonObject{{"VOK", server.baseUrl()}}}}).toJson());
        if (r.path.contains("kivranloginDes"))
            return TestHttpResponse::json(R"({"errcode":0,"data":{"id":5,"username":"demo","access_token":"tok-e2e",)"
                                          R"("user_type":"student"}})");
        if (r.path.contains("kivrangetCourseInfoList")) {
            sinceList.start();
            return TestHttpResponse::json(list);
        }
        return TestHttpResponse::json(R"({"errcode":0,"data":[]})");
    });
    rememberDemoLogIn(program);
    const QString tmp = m_root.filePath("tmp2");
    QProcess yelt;
    yelt.setProcessEnvironment(programEnvironment(tmp, server.baseUrl(), server.url("components/commons/getCommonDomain")));
    yelt.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    yelt.setStandardOutputFile(QProcess::nullDevice());
    yelt.start(program, QStringList());
    QVERIFY2(yelt.waitForStarted(kPatienceMs), qPrintable(yelt.errorString()));

    // The log says when the list was refused; the program writes each line at once.
    const QDir logs(m_root.filePath(".config/yelt/log"));
    const auto logText = [&] {
        const QStringList files = logs.entryList({QStringLiteral("yelt_*.log")}, QDir::Files, QDir::Name);
        return files.isEmpty() ? QByteArray() : testsupport::readFile(logs.filePath(files.last()));
    };
    QVERIFY2(QTest::qWaitFor([&] { return sinceList.isValid(); }, kPatienceMs), "the course list was not asked for");
    const bool refused = QTest::qWaitFor([&] { return logText().contains("reply refused"); }, 30000);
    const qint64 refusedAfter = sinceList.elapsed();
    if (!refused)
        yelt.kill();
    QVERIFY2(refused, "a course list of 100,000 items was not refused");
    QVERIFY(!logText().contains("tok-e2e"));

    QElapsedTimer sinceTerm;
    sinceTerm.start();
    yelt.terminate();
    const bool ended = yelt.waitForFinished(20000);
    const qint64 endedAfter = sinceTerm.elapsed();
    if (!ended) {
        yelt.kill();
        yelt.waitForFinished(kPatienceMs);
    }
    QVERIFY2(ended, "the program did not end on SIGTERM");
    qInfo("100,000 courses refused %lld ms after the list was answered; ended %lld ms after SIGTERM (goal: 1000 ms each)",
          refusedAfter, endedAfter);
    QCOMPARE(yelt.exitStatus(), QProcess::NormalExit);
}

QTEST_GUILESS_MAIN(tst_e2e_smoke)
#include "tst_e2e_smoke.moc"
