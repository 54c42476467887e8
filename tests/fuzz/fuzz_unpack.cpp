// The package unpacker on any bytes: it never writes outside the package's folder, leaves no
// temporary folder, and announces only files inside that folder, which exists exactly when it
// reports success.
#include "fuzzsupport.h"
#include "zlibutility.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {
QTemporaryDir *g_root = nullptr;

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzQuietLog();
    g_root = new QTemporaryDir;
    // Small caps keep each input quick; the rules are the same.
    ZlibUtility::setLimits(qint64(64) << 20, 2000);
    return g_root->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // root/sandbox/pkg.ppub: a name that climbs out of pkg/ lands in sandbox/ or root/.
    const QString sandbox = g_root->filePath(QStringLiteral("sandbox"));
    const QString folder = sandbox + QStringLiteral("/pkg");
    const QString package = folder + QStringLiteral(".ppub");
    QDir().mkpath(sandbox);
    {
        QFile f(package);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QStringList files;
    const bool ok = ZlibUtility::uncompressedFile(package, files);

    FUZZ_CHECK(entries(g_root->path()) == QStringList{QStringLiteral("sandbox")});
    const QStringList expected = ok ? QStringList{QStringLiteral("pkg"), QStringLiteral("pkg.ppub")}
                                    : QStringList{QStringLiteral("pkg.ppub")};
    FUZZ_CHECK(entries(sandbox) == expected);
    if (!ok)
        FUZZ_CHECK(files.isEmpty());
    for (const QString &file : qAsConst(files))
        FUZZ_CHECK(QDir::cleanPath(file).startsWith(folder + QLatin1Char('/')));
    if (ok) {
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            FUZZ_CHECK(!it.fileInfo().isSymLink());
        }
    }
    QDir(folder).removeRecursively();
    return 0;
}
