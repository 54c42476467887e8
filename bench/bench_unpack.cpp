// Unpacking a lesson package: our unpacker against the system's unzip, measured in the same run.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "benchpackage.h"
#include "zlibutility.h"

// Returns the nanoseconds that run took, or -1 if run reports failure; callers test for a negative
// value.
static qint64 timeIt(const std::function<bool()> &run)
{
    QElapsedTimer t;
    t.start();
    if (!run())
        return -1;
    return t.nsecsElapsed();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The reference timings need unzip on the PATH.
    if (QStandardPaths::findExecutable("unzip").isEmpty()) {
        std::printf("unzip not found\n");
        return 1;
    }

    // 200 files, 50 MB: media-like noise and part-file text, as a lesson package holds.
    const int files = 200;
    const QString package = dir.filePath("package.ppub");
    // Writes 200 entries of 50 MiB / 200 bytes each from a fixed seed, so every run unpacks the
    // same package.
    if (!writeFiftyMegabytePackage(package, files))
        return 1;

    const int rounds = 5;
    QList<qint64> ours, theirs;
    for (int r = 0; r < rounds; ++r) {
        // Both output trees are cleared each round, so every round starts from the same empty
        // state.
        QDir(dir.filePath("package")).removeRecursively();
        QDir(dir.filePath("unzip")).removeRecursively();
        ours << timeIt([&] {
            QStringList out;
            // A round counts as a success only if the unpacker reports exactly `files` output
            // paths.
            return ZlibUtility::uncompressedFile(package, out) && out.size() == files;
        });
        theirs << timeIt([&] {
            // -q is quiet, -o overwrites without asking and -d sets the destination. execute
            // returns unzip's exit code, and 0 means success.
            return QProcess::execute("unzip", {"-q", "-o", package, "-d", dir.filePath("unzip")}) == 0;
        });
        if (ours.last() < 0 || theirs.last() < 0) {
            std::printf("unpack failed\n");
            return 1;
        }
    }
    // After sorting five times, index rounds / 2 = 2 holds the median.
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    const double a = ours.at(rounds / 2) / 1e6;
    const double b = theirs.at(rounds / 2) / 1e6;
    std::printf("unpack 50 MB / %d files, median of %d: ours %.1f ms, unzip %.1f ms, ratio %.2f (goal <= 1.30)\n",
                files, rounds, a, b, a / b);

    // A zip bomb: our unpacker must refuse it long before it would have written it all.
    const QString bomb = dir.filePath("bomb.ppub");
    // The single entry holds 256 << 20 = 268,435,456 zero bytes.
    if (!ZipFixture().add(QByteArray("media/bomb.mp3abcd"), QByteArray(256 << 20, '\0')).write(bomb))
        return 1;
    const qint64 refused = timeIt([&] {
        QStringList out;
        // Here a refusal counts as success: timeIt returns -1 only if the unpacker accepts the
        // bomb.
        return !ZlibUtility::uncompressedFile(bomb, out);
    });
    QDir(dir.filePath("unzip")).removeRecursively();
    const qint64 expanded = timeIt([&] {
        return QProcess::execute("unzip", {"-q", "-o", bomb, "-d", dir.filePath("unzip")}) == 0;
    });
    if (refused < 0 || expanded < 0) {
        std::printf("bomb not refused, or unzip failed\n");
        return 1;
    }
    // The ratio compares the time to refuse with unzip's time to write the whole entry; the goal
    // is at most 0.10.
    std::printf("bomb of 256 MiB in %lld KB: refused in %.1f ms, unzip expands it in %.1f ms, ratio %.3f "
                "(goal <= 0.10)\n",
                QFileInfo(bomb).size() / 1024, refused / 1e6, expanded / 1e6, double(refused) / expanded);

    // A cancel in a package of many small entries: from the cancel to the end of the unpack (its
    // half-written tree removed) against the whole unpack.
    const int entries = 20000;
    const QString many = dir.filePath("many.ppub");
    if (!ZipFixture::writeManyEntries(many, entries))
        return 1;
    // This full unpack sets the delay before the cancel.
    const qint64 whole = timeIt([&] {
        QStringList out;
        return ZlibUtility::uncompressedFile(many, out);
    });
    // The fully unpacked tree is removed, so the cancelled unpack starts empty.
    QDir(dir.filePath("many")).removeRecursively();
    std::atomic<bool> cancel{false};
    QElapsedTimer sinceCancel;
    bool stopped = false;
    QScopedPointer<QThread> worker(QThread::create([&] {
        QStringList out;
        // stopped is written by the worker and read only after wait() has returned.
        stopped = !ZlibUtility::uncompressedFile(many, out, ZlibUtility::Finisher(), [&] { return cancel.load(); });
    }));
    worker->start();
    // A tenth of the way in.
    QThread::msleep(std::max<qint64>(1, whole / 10000000));
    // Starting the timer just before setting the flag makes the span run from the cancel to the
    // worker's end.
    sinceCancel.start();
    cancel = true;
    worker->wait();
    const qint64 stopping = sinceCancel.nsecsElapsed();
    // If stopped is false, the unpack finished normally before the cancel was seen.
    if (whole < 0 || !stopped) {
        std::printf("the package of many entries did not unpack, or its cancel was not seen\n");
        return 1;
    }
    std::printf("%d entries: unpacked in %.1f ms; cancelled a tenth in, ended %.1f ms after the cancel, ratio %.3f "
                "(goal <= 0.05)\n",
                entries, whole / 1e6, stopping / 1e6, double(stopping) / whole);
    return 0;
}
