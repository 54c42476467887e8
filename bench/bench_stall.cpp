// The longest stalls of the GUI thread while the end-to-end road runs: a pupil logs in, opens
// the junior-middle lesson and takes two parts (clicks, then speech), against the demo server,
// with media on null outputs. A 1 ms timer on the GUI thread measures every gap; the gaps of an
// idle event loop measured first in the same run show what the busy machine adds by itself.
// The unpacking of a 50 MB package, done on the GUI thread by the package dialog, is measured
// separately.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "benchpackage.h"
#include "demoserverhost.h"
#include "downlodewidget.h"
#include "pupil.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "zoroutermanager.h"

namespace {

const qint64 kGoalMs = 100;

// Milliseconds of processor time the calling thread has used.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Gaps between the ticks of a 1 ms timer on the GUI thread, each charged to the step under way,
// with the processor time the thread spent in it: a gap the thread did not spend working was
// the busy machine's (or a wait on a file or a lock).
class StallMonitor : public QObject
{
public:
    struct Stall
    {
        QString step;
        qint64 ms = 0;
        double cpuMs = 0;
    };

    StallMonitor()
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
        m_timer.start();
    }
    void setStep(const QString &step)
    {
        tick();
        m_step = step;
    }
    qint64 longest(const QStringList &steps = {}) const
    {
        qint64 out = 0;
        for (auto it = m_longest.begin(); it != m_longest.end(); ++it)
            if (steps.isEmpty() || steps.contains(it.key()))
                out = std::max(out, it.value());
        return out;
    }
    QMap<QString, qint64> perStep() const { return m_longest; }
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
    }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        const double cpu = threadCpuMs();
        const qint64 gap = now - m_last - 1;
        const double gapCpu = cpu - m_lastCpu;
        m_last = now;
        m_lastCpu = cpu;
        if (gap <= 0)
            return;
        m_longest[m_step] = std::max(m_longest.value(m_step), gap);
        if (gap > 20)
            m_stalls << Stall{m_step, gap, gapCpu};
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_lastCpu = 0;
    QString m_step = QStringLiteral("idle");
    QMap<QString, qint64> m_longest;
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

    // The sample course, made once and kept in the build folder as the tests do.
    if (QProcess::execute(QStringLiteral(YELT_MAKE_SAMPLE_COURSE),
                          {QStringLiteral(YELT_MAKE_COURSE_TOOL), QStringLiteral(YELT_SAMPLE_COURSE_DIR)})
        != 0)
        return failed("the sample course could not be made");
    qputenv("YELT_SAMPLE_COURSE", YELT_SAMPLE_COURSE_DIR);
    DemoServerHost server(root.filePath("server-state"));
    QString error;
    if (!server.start(&error))
        return failed(error);
    qputenv("YELT_SERVER_URL", server.baseUrl().toUtf8());
    qputenv("YELT_LOOKUP_URL", server.lookupUrl().toUtf8());
    int rightMs = 0, wrongMs = 0;
    const QString right = root.filePath("right.wav"), wrong = root.filePath("wrong.wav");
    if (!speak("I borrow books from the library.", right, &rightMs) || !speak("See you tomorrow.", wrong, &wrongMs))
        return failed("espeak-ng and sox make the spoken answers");
    qputenv("YELT_FAKE_MIC_WAV", QFile::encodeName(right));

    StallMonitor monitor;
    monitor.start();
    // The idle event loop: what the machine itself adds.
    QTest::qWait(10000);
    const qint64 idle = monitor.longest();
    monitor.reset();

    monitor.setStep("prepare the program");
    Pupil::prepareProgram();
    Pupil pupil;
    pupil.setPatience(60000);
    pupil.setStepListener([&](const QString &step) { monitor.setStep(step); });
    pupil.start();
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
    const QMap<QString, qint64> steps = monitor.perStep();
    for (auto it = steps.begin(); it != steps.end(); ++it)
        if (it.key() == QLatin1String("play") || it.key().startsWith(QLatin1String("click "))
            || it.key() == QLatin1String("finish recording") || it.key().startsWith(QLatin1String("open 3")))
            partSteps << it.key();
    std::printf("longest GUI-thread stall, idle event loop: %lld ms\n", idle);
    std::printf("longest stall per step of the road:\n");
    for (auto it = steps.begin(); it != steps.end(); ++it)
        std::printf("  %6lld ms  %s\n", it.value(), qPrintable(it.key()));
    const qint64 inParts = monitor.longest(partSteps);
    std::printf("longest stall while a part runs: %lld ms (goal <= %lld ms; idle loop %lld ms)\n", inParts, kGoalMs, idle);
    for (const StallMonitor::Stall &s : monitor.over(kGoalMs))
        std::printf("  over %lld ms: %lld ms (%.0f ms of it working) in \"%s\"\n", kGoalMs, s.ms, s.cpuMs,
                    qPrintable(s.step));

    // A 50 MB package through the package dialog, which unpacks it on the GUI thread.
    const QString package = root.filePath("big.zip");
    if (!writeFiftyMegabytePackage(package))
        return failed("cannot write the 50 MB package");
    TestHttpServer files50;
    if (!files50.listen())
        return failed("no port for the package");
    files50.setRoute("/big.zip", TestHttpResponse::file(testsupport::readFile(package), "application/zip"));
    QSignalSpy unpacked(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
    monitor.setStep("download 50 MB");
    // The dialog unpacks in the slot of the download's last report; that slot is the stall.
    QObject::connect(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess, &monitor,
                     [&] { monitor.setStep("after unpack"); });
    QElapsedTimer unpackClock;
    unpackClock.start();
    downlodeWidget::instance()->downlodeFile(files50.url("big.zip"), 990001, "bench", "2026-01-01", 990001);
    if (!unpacked.wait(120000))
        return failed("the 50 MB package did not arrive");
    QTest::qWait(100);
    std::printf("longest stall around the 50 MB package (download and unpack on the GUI thread): %lld ms, "
                "whole download and unpack %lld ms\n",
                monitor.longest({"download 50 MB"}), unpackClock.elapsed());
    return 0;
}
