// Cold start of the program up to its painted log-in window, against an empty Qt Widgets window
// started the same way in the same run. Both are new processes on the same display (or offscreen
// when there is none); each round starts both, alternating which goes first. Each round also
// starts the program after a run that was ended in the middle of unpacking a package of 60,000
// entries, whose half-written folder (made by the bench in its own home) the start removes: up to
// the painted window, and up to the folder gone.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// What an unpack cut short by the end of a run leaves: its temporary tree beside the lesson's
// folder, named by the folder, a mark and a uuid, here with `entries` media files
// of a real package, 512 bytes each (a real package's files are larger; their blocks are what
// takes the time to free). Topped up to that many.
QString makeHalfWrittenFolder(const QString &root, int entries)
{
    const QString tree = root
                         + "/.config/yelt/download/course/da5657093b7ca7c896f16be28ca7e793"
                           ".yelt{6f1c2a34-8d2e-4b7a-9c1d-0e5f3a2b1c4d}";
    const QString media = tree + "/media";
    if (!QDir().mkpath(media))
        return QString();
    const QByteArray bytes(512, 'm');
    for (int i = 0; i < entries; ++i) {
        QFile file(QString("%1/f%2.mp3abcd").arg(media).arg(i, 5, 10, QChar('0')));
        if (!file.exists() && (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()))
            return QString();
    }
    return tree;
}

struct Start
{
    qint64 painted = -1; // ms from the start to the painted log-in window
    qint64 gone = -1;    // ms from the start until `gone` no longer exists
};

// The program started once; with `gone`, it runs until that path is removed.
Start runProgram(const QString &program, QProcessEnvironment env, const QString &root, int round, const QString &gone)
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
    Start result;
    result.painted = painted < 0 ? -1 : painted - started;
    if (!gone.isEmpty()) {
        while (QFileInfo::exists(gone) && clock.elapsed() < kPatienceMs && p.state() != QProcess::NotRunning)
            QThread::msleep(20);
        if (!QFileInfo::exists(gone))
            result.gone = QDateTime::currentMSecsSinceEpoch() - started;
    }
    p.terminate();
    if (!p.waitForFinished(kPatienceMs))
        p.kill();
    p.waitForFinished(kPatienceMs);
    return result;
}

// Milliseconds from the start of the program to its painted log-in window; -1 on failure.
qint64 runProgram(const QString &program, const QProcessEnvironment &env, const QString &root, int round)
{
    return runProgram(program, env, root, round, QString()).painted;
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
    const int halfWrittenEntries = 60000;
    QList<qint64> ours, empty, sharedGl, afterUnpack, afterUnpackGone;
    for (int r = 1; r <= rounds; ++r) {
        const bool programFirst = r % 2;
        if (programFirst)
            ours << runProgram(program, env, dir.path(), r);
        empty << runReference(reference, env);
        sharedGl << runReference(reference, env, {QStringLiteral("--share-gl")});
        if (!programFirst)
            ours << runProgram(program, env, dir.path(), r);
        const QString tree = makeHalfWrittenFolder(dir.path(), halfWrittenEntries);
        if (tree.isEmpty()) {
            std::printf("the half-written folder cannot be made\n");
            return 1;
        }
        const Start start = runProgram(program, env, dir.path(), r, tree);
        afterUnpack << start.painted;
        afterUnpackGone << start.gone;
        if (ours.last() < 0 || empty.last() < 0 || sharedGl.last() < 0 || start.painted < 0 || start.gone < 0) {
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
    // The folder goes beside the window: the start waits for none of it.
    const qint64 d = median(afterUnpack);
    std::printf("after an unpack of %d entries was cut short: log-in window painted after %lld ms (median; goal "
                "< 500 ms) %s, %+lld ms on the plain start; the half-written folder gone after %lld ms\n",
                halfWrittenEntries, d, d < 500 ? "OK" : "OVER", d - a, median(afterUnpackGone));
    return 0;
}
