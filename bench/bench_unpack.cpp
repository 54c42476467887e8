// Unpacking a lesson package: our unpacker against the system's unzip, measured in the same run.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "benchpackage.h"
#include "zlibutility.h"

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
    if (QStandardPaths::findExecutable("unzip").isEmpty()) {
        std::printf("unzip not found\n");
        return 1;
    }

    // 200 files, 50 MB: media-like noise and part-file text, as a lesson package holds.
    const int files = 200;
    const QString package = dir.filePath("package.ppub");
    if (!writeFiftyMegabytePackage(package, files))
        return 1;

    const int rounds = 5;
    QList<qint64> ours, theirs;
    for (int r = 0; r < rounds; ++r) {
        QDir(dir.filePath("package")).removeRecursively();
        QDir(dir.filePath("unzip")).removeRecursively();
        ours << timeIt([&] {
            QStringList out;
            return ZlibUtility::uncompressedFile(package, out) && out.size() == files;
        });
        theirs << timeIt([&] {
            return QProcess::execute("unzip", {"-q", "-o", package, "-d", dir.filePath("unzip")}) == 0;
        });
        if (ours.last() < 0 || theirs.last() < 0) {
            std::printf("unpack failed\n");
            return 1;
        }
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    const double a = ours.at(rounds / 2) / 1e6;
    const double b = theirs.at(rounds / 2) / 1e6;
    std::printf("unpack 50 MB / %d files, median of %d: ours %.1f ms, unzip %.1f ms, ratio %.2f (goal <= 1.30)\n",
                files, rounds, a, b, a / b);
    return 0;
}
