// Cold start of the program up to its painted log-in window, against an empty Qt Widgets window
// started the same way in the same run. Both are new processes on the same display (or offscreen
// when there is none); each round starts both, alternating which goes first.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {
const int kPatienceMs = 60000;

QProcessEnvironment baseEnvironment(const QString &root, bool offscreen)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", root);
    env.insert("XDG_CONFIG_HOME", root + "/.config");
    env.insert("XDG_CACHE_HOME", root + "/.cache");
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    env.insert("YELT_MPV_NULL_OUTPUT", "1");
    // Nothing to reach: the log-in window only shows.
    env.insert("YELT_SERVER_URL", "http://127.0.0.1:9/");
    env.insert("YELT_LOOKUP_URL", "http://127.0.0.1:9/components/commons/getCommonDomain");
    if (offscreen)
        env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Milliseconds from the start of the reference window to its first paint; -1 on failure.
qint64 runReference(const QString &program, const QProcessEnvironment &env, const QStringList &args = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    p.start(program, args);
    if (!p.waitForFinished(kPatienceMs))
        return -1;
    const QRegularExpressionMatch m = QRegularExpression("painted (\\d+)").match(QString::fromLatin1(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toLongLong() - started : -1;
}

// The time stamp of the line "log-in window painted" in the program's log, in ms since the epoch.
qint64 paintedAt(const QString &logDir)
{
    for (const QString &name : QDir(logDir).entryList({"yelt_*.log"}, QDir::Files)) {
        QFile f(QDir(logDir).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        const QRegularExpressionMatch m =
            QRegularExpression("\\[(\\d{8} \\d{1,2}:\\d\\d:\\d\\d\\.\\d{3}) [^\\n]*log-in window painted").match(text);
        if (m.hasMatch())
            return QDateTime::fromString(m.captured(1), "yyyyMMdd h:mm:ss.zzz").toMSecsSinceEpoch();
    }
    return -1;
}

// Milliseconds from the start of the program to its painted log-in window; -1 on failure.
qint64 runProgram(const QString &program, QProcessEnvironment env, const QString &root, int round)
{
    const QString tmp = root + QString("/tmp%1").arg(round);
    QDir().mkpath(tmp);
    // Its own folder for the one-copy socket, so no other copy of the program is found.
    env.insert("TMPDIR", tmp);
    const QString logDir = root + "/.config/yelt/log";
    QDir(logDir).removeRecursively();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    p.start(program, QStringList());
    QElapsedTimer clock;
    clock.start();
    qint64 painted = -1;
    while (painted < 0 && clock.elapsed() < kPatienceMs && p.state() != QProcess::NotRunning) {
        QThread::msleep(20);
        painted = paintedAt(logDir);
    }
    p.terminate();
    if (!p.waitForFinished(kPatienceMs))
        p.kill();
    p.waitForFinished(kPatienceMs);
    return painted < 0 ? -1 : painted - started;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString program = QStringLiteral(YELT_PROGRAM);
    const QString reference = QStringLiteral(YELT_EMPTY_WINDOW);
    const bool offscreen = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const int rounds = qMax(3, qEnvironmentVariableIntValue("YELT_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("YELT_BENCH_ROUNDS") : 9);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QProcessEnvironment env = baseEnvironment(dir.path(), offscreen);
    std::printf("start-up to the painted window, %d rounds, %s\n", rounds,
                offscreen ? "offscreen (no display; run under xvfb-run -a for a real one)" : "on the display");

    // The first start of each makes the data folders and fills the file cache; not counted.
    if (runProgram(program, env, dir.path(), 0) < 0 || runReference(reference, env) < 0) {
        std::printf("a start failed\n");
        return 1;
    }
    QList<qint64> ours, empty, sharedGl;
    for (int r = 1; r <= rounds; ++r) {
        const bool programFirst = r % 2;
        if (programFirst)
            ours << runProgram(program, env, dir.path(), r);
        empty << runReference(reference, env);
        sharedGl << runReference(reference, env, {QStringLiteral("--share-gl")});
        if (!programFirst)
            ours << runProgram(program, env, dir.path(), r);
        if (ours.last() < 0 || empty.last() < 0 || sharedGl.last() < 0) {
            std::printf("a start failed\n");
            return 1;
        }
    }
    const qint64 a = median(ours);
    const qint64 b = median(empty);
    const qint64 c = median(sharedGl);
    std::printf("log-in window painted after %lld ms (median), empty window after %lld ms: ratio %.2f (goal <= 1.50)\n",
                a, b, double(a) / double(b));
    // The web pages need OpenGL contexts shared from the start, which every such program pays.
    std::printf("empty window with shared OpenGL contexts after %lld ms: ratio %.2f\n", c, double(a) / double(c));
    return 0;
}
