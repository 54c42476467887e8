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
};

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

QTEST_GUILESS_MAIN(tst_e2e_smoke)
#include "tst_e2e_smoke.moc"
