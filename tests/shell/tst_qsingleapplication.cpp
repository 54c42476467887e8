// One copy of the program at a time, checked with real processes: this test binary, started
// under a file name of its own with "--probe", stands in for the program.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include "qsingleapplication.h"
#include "tempdataroot.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
// A loaded machine may take long to start a process; nothing here waits that long unless it fails.
const int kPatienceMs = 60000;

// What the program's main routine does first, reporting on standard output; ends when its
// standard input closes. "--grace <seconds>" sets the time a termination request waits for the
// event loop; the line "busy" on its input keeps the event loop from ever running again.
int runProbe(int argc, char **argv)
{
    // Reads arguments from index 2, after the program name and "--probe", and only where a value
    // follows. For example, "--probe --grace 1" sets one second, which must happen before the
    // application is built.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--grace") == 0)
            QSingleApplication::setTerminationGraceSeconds(unsigned(std::atoi(argv[i + 1])));
    QSingleApplication app(argc, argv);
    // A copy that finds the name taken ends with 0 and prints nothing on standard output.
    // runSecond relies on that silence.
    if (app.isRunning())
        return 0;
    const auto say = [](const char *line) {
        std::fputs(line, stdout);
        std::fflush(stdout);
    };
    // The run reports on its own local server; the tests wait for the exact line "listening".
    auto *server = app.findChild<QLocalServer *>();
    say(server && server->isListening() ? "listening\n" : "not listening\n");
    // Each activation request prints one "activate" line.
    QObject::connect(&app, &QSingleApplication::signal_activateWindow, [&] { say("activate\n"); });
    // A read of 0 bytes means standard input was closed, and the event loop ends. Reading "busy"
    // instead traps the thread in an endless loop.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (size <= 0) {
            app.quit();
        } else if (QByteArray(buffer, int(size)).contains("busy")) {
            say("busy\n");
            // volatile stops the compiler from dropping the empty loop.
            volatile bool busy = true;
            while (busy) {
            }
        }
    });
    // After the loop ends, the server is closed and only then is "ended" printed.
    // closedServerFreesTheName expects the socket file to be gone by exit.
    const int code = app.exec();
    app.closeLocalServer();
    say("ended\n");
    return code;
}

// The socket file the tests look for: the name inside the system temporary folder.
QString socketFile(const QString &name)
{
    return QDir(QDir::tempPath()).filePath(name);
}
}

// Runs copies of this same binary as the program. startFirst keeps a long-lived copy, runSecond
// runs a short one to its end, waitForLine reads their output, and cleanup kills whatever is still
// running after each test.
class tst_QSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void secondStartEndsAndRaisesFirst();
    void knockWithoutDataActivates();
    void staleSocketFileDoesNotBlock();
    void namesDecide_data();
    void namesDecide();
    void closedServerFreesTheName();
    void terminationEndsTheRun_data();
    void terminationEndsTheRun();
    void terminationEndsABusyRun();
    void programStartsOnce();

private:
    // A hard link of `program` named `fileName` in a folder of its own; the program then takes
    // that name for its socket.
    QString copyOf(const QString &program, const QString &fileName);
    // Builds a name from the process id and the counter, for example "yeltprobe_4321_3". It is
    // recorded for cleanupTestCase, and any leftover server under that name is removed first.
    QString uniqueName();
    QProcess *startFirst(const QString &path, const QStringList &arguments = {});
    bool waitForLine(QProcess *process, const QByteArray &line);
    int runSecond(const QString &path, QByteArray *errorOutput);
    QProcessEnvironment environment() const;

    TempDataRoot m_root;
    QScopedPointer<QTemporaryDir> m_dir;
    QStringList m_names;
    // Owned here; cleanup kills and deletes them after each test.
    QList<QProcess *> m_processes;
    // Shared by names and folders, so each number is used only once.
    int m_counter = 0;
};

void tst_QSingleApplication::initTestCase()
{
    // Hard links need the same file system as the test binary.
    m_dir.reset(new QTemporaryDir(QCoreApplication::applicationDirPath() + "/probe-XXXXXX"));
    QVERIFY(m_dir->isValid());
}

void tst_QSingleApplication::cleanup()
{
    // Kills processes still running and waits for them, so no copy keeps a name into the next
    // test.
    for (QProcess *process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(kPatienceMs);
        }
        delete process;
    }
    m_processes.clear();
}

void tst_QSingleApplication::cleanupTestCase()
{
    for (const QString &name : m_names)
        QLocalServer::removeServer(name);
}

QString tst_QSingleApplication::uniqueName()
{
    const QString name = QStringLiteral("yeltprobe_%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_counter);
    m_names << name;
    QLocalServer::removeServer(name);
    return name;
}

QString tst_QSingleApplication::copyOf(const QString &program, const QString &fileName)
{
    // Each copy gets a numbered folder of its own, which lets namesDecide place the same file name
    // in two folders.
    const QString folder = m_dir->filePath(QString::number(++m_counter));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(fileName);
    // Falls back to copying the file when the hard link cannot be made.
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::copy(program, path);
    return path;
}

QProcessEnvironment tst_QSingleApplication::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Runs child copies on the offscreen platform so they need no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Gathers all output so far and looks for a whole line that matches exactly, so "not listening"
// does not count as "listening". Gives false once the process has ended or 60 s have passed.
bool tst_QSingleApplication::waitForLine(QProcess *process, const QByteArray &line)
{
    QElapsedTimer clock;
    clock.start();
    QByteArray seen;
    while (clock.elapsed() < kPatienceMs) {
        seen += process->readAllStandardOutput();
        if (seen.split('\n').contains(line))
            return true;
        if (process->state() == QProcess::NotRunning)
            return false;
        // Polls in steps of 100 ms so the state and time checks stay current.
        process->waitForReadyRead(100);
    }
    return false;
}

QProcess *tst_QSingleApplication::startFirst(const QString &path, const QStringList &arguments)
{
    auto *process = new QProcess;
    m_processes << process;
    process->setProcessEnvironment(environment());
    process->start(path, QStringList{QStringLiteral("--probe")} + arguments);
    return process;
}

// Returns the exit code only for a normal exit with empty standard output. It returns -1 if the
// copy did not end in time, and -2 if it crashed or printed anything, for example "listening".
int tst_QSingleApplication::runSecond(const QString &path, QByteArray *errorOutput)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(path, {QStringLiteral("--probe")});
    // A second copy that took the name would wait for its input; closing it ends such a copy.
    process.closeWriteChannel();
    if (!process.waitForFinished(kPatienceMs))
        return -1;
    if (errorOutput)
        *errorOutput = process.readAllStandardError();
    const QByteArray out = process.readAllStandardOutput();
    if (!out.isEmpty())
        qInfo("second copy said: %s", out.constData());
    // A copy that printed "listening" had taken the name itself.
    return process.exitStatus() == QProcess::NormalExit && out.isEmpty() ? process.exitCode() : -2;
}

void tst_QSingleApplication::secondStartEndsAndRaisesFirst()
{
    const QString name = uniqueName();
    const QString path = copyOf(QCoreApplication::applicationFilePath(), name);
    QProcess *first = startFirst(path);
    QVERIFY(waitForLine(first, "listening"));

    QByteArray errorOutput;
    // The second copy ends with 0, and its error output ends with the name and " already
    // running.".
    QCOMPARE(runSecond(path, &errorOutput), 0);
    QVERIFY2(errorOutput.endsWith(name.toLocal8Bit() + " already running.\n"), errorOutput.constData());
    QVERIFY(waitForLine(first, "activate"));
    QCOMPARE(first->state(), QProcess::Running);

    // Every later start knocks again.
    QCOMPARE(runSecond(path, nullptr), 0);
    QVERIFY(waitForLine(first, "activate"));
}

void tst_QSingleApplication::knockWithoutDataActivates()
{
    const QString name = uniqueName();
    QProcess *first = startFirst(copyOf(QCoreApplication::applicationFilePath(), name));
    QVERIFY(waitForLine(first, "listening"));
    {
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(kPatienceMs));
    }
    QVERIFY(waitForLine(first, "activate"));
}

void tst_QSingleApplication::staleSocketFileDoesNotBlock()
{
    const QString name = uniqueName();
    const QString path = copyOf(QCoreApplication::applicationFilePath(), name);
    QProcess *killed = startFirst(path);
    QVERIFY(waitForLine(killed, "listening"));
    // A killed process cannot remove its socket file; the next start must listen all the same.
    killed->kill();
    QVERIFY(killed->waitForFinished(kPatienceMs));
    QVERIFY2(QFileInfo::exists(socketFile(name)), "a killed copy leaves its socket file");

    QProcess *first = startFirst(path);
    QVERIFY(waitForLine(first, "listening"));
    QCOMPARE(runSecond(path, nullptr), 0);
    QVERIFY(waitForLine(first, "activate"));
}

void tst_QSingleApplication::namesDecide_data()
{
    QTest::addColumn<bool>("sameName");
    QTest::addColumn<bool>("seesFirst");
    QTest::newRow("same file name in another folder") << true << true;
    QTest::newRow("another file name") << false << false;
}

void tst_QSingleApplication::namesDecide()
{
    QFETCH(bool, sameName);
    QFETCH(bool, seesFirst);
    const QString name = uniqueName();
    QProcess *first = startFirst(copyOf(QCoreApplication::applicationFilePath(), name));
    QVERIFY(waitForLine(first, "listening"));

    // The same file name in another folder has to find the first copy; a new name must get a
    // server of its own.
    const QString secondPath = copyOf(QCoreApplication::applicationFilePath(), sameName ? name : uniqueName());
    if (seesFirst) {
        QCOMPARE(runSecond(secondPath, nullptr), 0);
        QVERIFY(waitForLine(first, "activate"));
    } else {
        // Started like a first copy, so cleanup ends it.
        QProcess *second = startFirst(secondPath);
        QVERIFY(waitForLine(second, "listening"));
    }
}

void tst_QSingleApplication::closedServerFreesTheName()
{
    const QString name = uniqueName();
    QProcess *first = startFirst(copyOf(QCoreApplication::applicationFilePath(), name));
    QVERIFY(waitForLine(first, "listening"));
    QVERIFY(QFileInfo::exists(socketFile(name)));
    // Closing the input makes the probe's read return 0, which ends its event loop.
    first->closeWriteChannel();
    QVERIFY(first->waitForFinished(kPatienceMs));
    QCOMPARE(first->exitCode(), 0);
    // With the server closed, the socket file is gone.
    QVERIFY(!QFileInfo::exists(socketFile(name)));
}

void tst_QSingleApplication::terminationEndsTheRun_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// Asked to end, the copy leaves its event loop like a normal exit: code 0 and its name freed.
void tst_QSingleApplication::terminationEndsTheRun()
{
    QFETCH(int, signalNumber);
    const QString name = uniqueName();
    QProcess *first = startFirst(copyOf(QCoreApplication::applicationFilePath(), name));
    QVERIFY(waitForLine(first, "listening"));
    // Sends the signal straight to the child's process id.
    QCOMPARE(::kill(pid_t(first->processId()), signalNumber), 0);
    QVERIFY(waitForLine(first, "ended"));
    QVERIFY(first->waitForFinished(kPatienceMs));
    // A normal exit with code 0 shows the signal ended the event loop instead of killing the
    // process.
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(!QFileInfo::exists(socketFile(name)));
}

// A copy whose event loop never runs again (one endless task) cannot take the request up: it
// ends all the same once the grace time is over, as the signal ends a program without a handler.
void tst_QSingleApplication::terminationEndsABusyRun()
{
    const QString name = uniqueName();
    // Sets a grace time of one second for the busy run.
    QProcess *first = startFirst(copyOf(QCoreApplication::applicationFilePath(), name), {"--grace", "1"});
    QVERIFY(waitForLine(first, "listening"));
    first->write("busy\n");
    QVERIFY(waitForLine(first, "busy"));
    QCOMPARE(::kill(pid_t(first->processId()), SIGTERM), 0);
    QVERIFY(first->waitForFinished(kPatienceMs));
    // Ended by the signal once the grace time ran out, so the exit is reported as a crash.
    QCOMPARE(first->exitStatus(), QProcess::CrashExit);
}

// The program itself: a second start ends with 0 while the first goes on.
void tst_QSingleApplication::programStartsOnce()
{
    // The built program, located relative to the folder of this test binary.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("../../src/app/yelt");
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    const QString name = uniqueName();
    const QString path = copyOf(program, name);

    QProcess first;
    first.setProcessEnvironment(environment());
    // The first copy's error output goes to this test's error output.
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(path, QStringList());
    QElapsedTimer clock;
    clock.start();
    // Checks every 50 ms for the socket file to appear, and stops early if the program has ended.
    while (!QFileInfo::exists(socketFile(name)) && first.state() != QProcess::NotRunning
           && clock.elapsed() < kPatienceMs)
        QTest::qWait(50);
    QVERIFY2(QFileInfo::exists(socketFile(name)), "the program did not start listening");

    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(path, QStringList());
    QVERIFY(second.waitForFinished(kPatienceMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // The second start reports the name on its error output, as the probe does.
    QVERIFY(second.readAllStandardError().contains(name.toLocal8Bit() + " already running.\n"));
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(kPatienceMs);
}

// With "--probe" as the first argument, this binary acts as the program and never starts the
// tests.
int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--probe") == 0)
        return runProbe(argc, argv);
    QApplication app(argc, argv);
    tst_QSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qsingleapplication.moc"
