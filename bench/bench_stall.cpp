// The longest stalls of the GUI thread while the end-to-end road runs: a pupil logs in, opens
// the junior-middle lesson and takes two parts (clicks, then speech), against the demo server,
// with media on null outputs. A 1 ms timer on the GUI thread measures every gap; the gaps of an
// idle event loop measured first in the same run show what the busy machine adds by itself.
// A 50 MB package through the package dialog, which reads it from the network on the GUI thread
// and unpacks it on a worker, is measured separately.
//
// The servers answer on threads of their own, as a real server would in a process of its own:
// what the GUI thread then works in a gap is the client's own work, and the servers' processor
// time in the same gap is shown beside it. YELT_BENCH_SERVER=gui puts them back on the GUI
// thread (their work then counts in the stalls, as in the tests' arrangement).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <pthread.h>

#include "benchpackage.h"
#include "demoserver.h"
#include "downlodewidget.h"
#include "pupil.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "zoroutermanager.h"

namespace {

const qint64 kGoalMs = 100;
// What the client itself may work in one stall of the log-in or of the package.
const double kClientGoalMs = 150;

double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Milliseconds of processor time the calling thread has used.
double threadCpuMs()
{
    return cpuMs(CLOCK_THREAD_CPUTIME_ID);
}

using ServerFactory = std::function<LocalHttpServer *(QString *error)>;

// A server made and run on a thread of its own, or on the calling thread.
class BenchServer : public QThread
{
public:
    BenchServer(ServerFactory make, bool ownThread) : m_make(std::move(make)), m_ownThread(ownThread) {}
    ~BenchServer() override
    {
        if (m_ownThread) {
            quit();
            wait();
        }
    }

    bool begin(QString *error)
    {
        if (!m_ownThread) {
            m_here.reset(m_make(error));
            m_port = m_here ? m_here->port() : 0;
            return m_port != 0;
        }
        start();
        m_ready.acquire();
        *error = m_error;
        return m_port != 0;
    }
    bool ownThread() const { return m_ownThread; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }
    // Processor time of the server's own thread (0 when it shares the calling thread).
    double cpuMs() const { return m_ownThread ? ::cpuMs(m_clock) : 0; }

protected:
    void run() override
    {
        pthread_getcpuclockid(pthread_self(), &m_clock);
        std::unique_ptr<LocalHttpServer> server(m_make(&m_error));
        m_port = server ? server->port() : 0;
        m_ready.release();
        if (server)
            exec();
    }

private:
    ServerFactory m_make;
    bool m_ownThread;
    std::unique_ptr<LocalHttpServer> m_here;
    QSemaphore m_ready;
    QString m_error;
    quint16 m_port = 0;
    clockid_t m_clock{};
};

// Gaps between the ticks of a 1 ms timer on the GUI thread, each charged to the step under way,
// with the processor time the thread spent in it (a gap the thread did not spend working was the
// busy machine's, or a wait on a file or a lock) and the servers' processor time meanwhile.
class StallMonitor : public QObject
{
public:
    struct Stall
    {
        QString step;
        qint64 ms = 0;
        double cpuMs = 0;
        double serverMs = 0;
    };

    explicit StallMonitor(std::function<double()> serverCpu) : m_serverCpu(std::move(serverCpu))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, &StallMonitor::tick);
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_lastCpu = threadCpuMs();
        m_lastServer = m_serverCpu();
        m_timer.start();
    }
    void setStep(const QString &step)
    {
        tick();
        m_step = step;
    }
    // The longest gap among these steps (all when empty).
    Stall longest(const QStringList &steps = {}) const
    {
        Stall out;
        for (auto it = m_longest.begin(); it != m_longest.end(); ++it)
            if ((steps.isEmpty() || steps.contains(it.key())) && it.value().ms > out.ms)
                out = it.value();
        return out;
    }
    // The gap in which the GUI thread worked longest among these steps.
    Stall busiest(const QStringList &steps) const
    {
        Stall out;
        for (const Stall &s : m_stalls)
            if (steps.contains(s.step) && s.cpuMs > out.cpuMs)
                out = s;
        return out;
    }
    QMap<QString, Stall> perStep() const { return m_longest; }
    QList<Stall> over(qint64 ms) const
    {
        QList<Stall> out;
        for (const Stall &s : m_stalls)
            if (s.ms > ms)
                out << s;
        return out;
    }
    void reset()
    {
        m_longest.clear();
        m_stalls.clear();
        m_last = m_clock.elapsed();
        m_lastCpu = threadCpuMs();
        m_lastServer = m_serverCpu();
    }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        const double cpu = threadCpuMs();
        const double server = m_serverCpu();
        const Stall gap{m_step, now - m_last - 1, cpu - m_lastCpu, server - m_lastServer};
        m_last = now;
        m_lastCpu = cpu;
        m_lastServer = server;
        if (gap.ms <= 0)
            return;
        if (gap.ms > m_longest.value(m_step).ms)
            m_longest[m_step] = gap;
        if (gap.ms > 20)
            m_stalls << gap;
    }

    std::function<double()> m_serverCpu;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_lastCpu = 0;
    double m_lastServer = 0;
    QString m_step = QStringLiteral("idle");
    QMap<QString, Stall> m_longest;
    QList<Stall> m_stalls;
};

bool speak(const QString &text, const QString &wav, int *ms)
{
    const QString raw = wav + QStringLiteral(".raw.wav");
    if (QProcess::execute("espeak-ng", {"-w", raw, text}) != 0
        || QProcess::execute("sox", {raw, "-r", "16000", "-c", "1", "-b", "16", wav}) != 0)
        return false;
    *ms = int((QFileInfo(wav).size() - 44) / 32);
    return true;
}

int failed(const QString &why)
{
    std::printf("failed: %s\n", qPrintable(why));
    return 1;
}

void printStall(const char *indent, const StallMonitor::Stall &s, bool serverApart)
{
    if (serverApart)
        std::printf("%s%6lld ms  client's own work %4.0f ms, server %4.0f ms  %s\n", indent, s.ms, s.cpuMs, s.serverMs,
                    qPrintable(s.step));
    else
        std::printf("%s%6lld ms  working %4.0f ms (the server's included)  %s\n", indent, s.ms, s.cpuMs,
                    qPrintable(s.step));
}

// One line for a stall the goal is about: the longest gap, and the gap in which the client itself
// worked longest.
void printGoal(const char *what, const StallMonitor &monitor, const QStringList &steps, bool serverApart)
{
    const StallMonitor::Stall longest = monitor.longest(steps);
    const StallMonitor::Stall busiest = monitor.busiest(steps);
    if (!serverApart) {
        std::printf("%s: longest stall %lld ms, %.0f ms of it working (the server's work included)\n", what,
                    longest.ms, longest.cpuMs);
        return;
    }
    std::printf("%s: longest stall %lld ms (client's own work %.0f ms, server %.0f ms); most client work in one "
                "stall %.0f ms (goal <= %.0f ms)\n",
                what, longest.ms, longest.cpuMs, longest.serverMs, busiest.cpuMs, kClientGoalMs);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("YELT_MPV_NULL_OUTPUT", "1");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TempDataRoot root;
    const bool serverApart = qEnvironmentVariable("YELT_BENCH_SERVER") != QLatin1String("gui");

    // The sample course, made once and kept in the build folder as the tests do.
    if (QProcess::execute(QStringLiteral(YELT_MAKE_SAMPLE_COURSE),
                          {QStringLiteral(YELT_MAKE_COURSE_TOOL), QStringLiteral(YELT_SAMPLE_COURSE_DIR)})
        != 0)
        return failed("the sample course could not be made");
    qputenv("YELT_SAMPLE_COURSE", YELT_SAMPLE_COURSE_DIR);
    const QString stateDir = root.filePath("server-state");
    BenchServer server(
        [stateDir](QString *error) -> LocalHttpServer * {
            DemoOptions options;
            options.courseDir = QStringLiteral(YELT_SAMPLE_COURSE_DIR);
            options.stateDir = stateDir;
            std::unique_ptr<DemoServer> demo(new DemoServer(options));
            if (!demo->load(error))
                return nullptr;
            if (!demo->listen()) {
                *error = QStringLiteral("the demo server finds no port");
                return nullptr;
            }
            return demo.release();
        },
        serverApart);
    QString error;
    if (!server.begin(&error))
        return failed(error);
    qputenv("YELT_SERVER_URL", server.baseUrl().toUtf8());
    qputenv("YELT_LOOKUP_URL", (server.baseUrl() + QStringLiteral("components/commons/getCommonDomain")).toUtf8());
    int rightMs = 0, wrongMs = 0;
    const QString right = root.filePath("right.wav"), wrong = root.filePath("wrong.wav");
    if (!speak("I borrow books from the library.", right, &rightMs) || !speak("See you tomorrow.", wrong, &wrongMs))
        return failed("espeak-ng and sox make the spoken answers");
    qputenv("YELT_FAKE_MIC_WAV", QFile::encodeName(right));

    // The package's server is made now, so that the monitor can read both servers' clocks.
    const QString package = root.filePath("big.zip");
    if (!writeFiftyMegabytePackage(package))
        return failed("cannot write the 50 MB package");
    const QByteArray packageBytes = testsupport::readFile(package);
    BenchServer files50(
        [packageBytes](QString *error) -> LocalHttpServer * {
            std::unique_ptr<TestHttpServer> files(new TestHttpServer);
            if (!files->listen()) {
                *error = QStringLiteral("no port for the package");
                return nullptr;
            }
            files->setRoute("/big.zip", TestHttpResponse::file(packageBytes, "application/zip"));
            return files.release();
        },
        serverApart);
    if (!files50.begin(&error))
        return failed(error);

    StallMonitor monitor([&] { return server.cpuMs() + files50.cpuMs(); });
    monitor.start();
    // The idle event loop: what the machine itself adds.
    QTest::qWait(10000);
    const qint64 idle = monitor.longest().ms;
    monitor.reset();

    monitor.setStep("prepare the program");
    Pupil::prepareProgram();
    Pupil pupil;
    pupil.setPatience(60000);
    pupil.setStepListener([&](const QString &step) { monitor.setStep(step); });
    pupil.start();
    // A pupil reads the log-in window and types a name and a password, seconds in which the
    // program builds its pages; this pupil would type at once, so it waits for them, and their
    // building counts as the start's, not the log-in's.
    monitor.setStep("start: the log-in window shows, the pages are built");
    if (!QTest::qWaitFor([&] { return pupil.launchManager()->mainWidget() != nullptr; }, 60000))
        return failed("the pages were never built");
    const auto ok = [&](bool done) {
        if (!done)
            std::printf("road failed: %s\n", qPrintable(pupil.error()));
        return done;
    };
    if (!ok(pupil.logIn("demo", "demo")) || !ok(pupil.enterCourse(QStringLiteral("初中英语 七年级上册")))
        || !ok(pupil.chooseLevel(QStringLiteral("七年级上册"))) || !ok(pupil.openUnit("Unit 1"))
        || !ok(pupil.openLesson("Section B")) || !ok(pupil.openPart("3a Words in sentences"))
        || !ok(pupil.playPart({Pupil::Answer::click("I borrow books from the library."),
                               Pupil::Answer::click("The computer is on the desk."),
                               Pupil::Answer::click("The apple is in the bag.")}))
        || !ok(pupil.openPart("3b Say the right sentence"))
        || !ok(pupil.playPart({Pupil::Answer::speak(right, rightMs), Pupil::Answer::speak(wrong, wrongMs),
                               Pupil::Answer::speak(wrong, wrongMs)}))
        || !ok(pupil.leaveFinishPage()))
        return 1;
    monitor.setStep("done");

    // The parts themselves: from the click on a part to the end of its answers.
    QStringList partSteps;
    QStringList logInSteps;
    QStringList startSteps;
    const QMap<QString, StallMonitor::Stall> steps = monitor.perStep();
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        if (it.key() == QLatin1String("play") || it.key().startsWith(QLatin1String("click "))
            || it.key() == QLatin1String("finish recording") || it.key().startsWith(QLatin1String("open 3")))
            partSteps << it.key();
        if (it.key().startsWith(QLatin1String("log in")))
            logInSteps << it.key();
        if (it.key().startsWith(QLatin1String("start")))
            startSteps << it.key();
    }
    std::printf("servers: %s\n", serverApart
                                       ? "each on a thread of its own (a stall's work is the client's own)"
                                       : "on the GUI thread (YELT_BENCH_SERVER=gui: their work is in the stalls)");
    std::printf("longest GUI-thread stall, idle event loop: %lld ms\n", idle);
    std::printf("longest stall per step of the road:\n");
    for (auto it = steps.begin(); it != steps.end(); ++it)
        printStall("  ", it.value(), serverApart);
    const qint64 inParts = monitor.longest(partSteps).ms;
    std::printf("longest stall while a part runs: %lld ms (goal <= %lld ms; idle loop %lld ms)\n", inParts, kGoalMs, idle);
    for (const StallMonitor::Stall &s : monitor.over(kGoalMs))
        printStall("  over 100 ms: ", s, serverApart);
    printGoal("start (log-in window, pages)", monitor, startSteps, serverApart);
    printGoal("log-in", monitor, logInSteps, serverApart);

    // A 50 MB package through the package dialog: read on the GUI thread, unpacked on a worker.
    QSignalSpy unpacked(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
    monitor.setStep("download 50 MB");
    // Until the announcement: the reads of the reply, the hand-over to the unpack and its report.
    QObject::connect(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess, &monitor,
                     [&] { monitor.setStep("after unpack"); });
    QElapsedTimer unpackClock;
    unpackClock.start();
    downlodeWidget::instance()->downlodeFile(files50.baseUrl() + QStringLiteral("big.zip"), 990001, "bench",
                                             "2026-01-01", 990001);
    if (!unpacked.wait(120000))
        return failed("the 50 MB package did not arrive");
    const qint64 whole = unpackClock.elapsed();
    QTest::qWait(100);
    printGoal("50 MB package (download and unpack)", monitor, {"download 50 MB"}, serverApart);
    std::printf("  whole download and unpack %lld ms\n", whole);
    for (const StallMonitor::Stall &s : monitor.over(kGoalMs))
        if (s.step == QLatin1String("download 50 MB"))
            printStall("  over 100 ms: ", s, serverApart);
    return 0;
}
