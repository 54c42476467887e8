#include "zlibutility.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <atomic>

#include <minizip/unzip.h>
#include <zlib.h>

#include "filewrite.h"
#include "networklog.h"

namespace {
qint64 g_maxTotalBytes = qint64(4) * 1024 * 1024 * 1024;
qint64 g_maxEntries = 100000;
// Read by the worker threads that unpack.
std::atomic<bool> g_abandoned{false};

constexpr int kChunk = 256 * 1024;

// Debian's minizip reports the size of every zip64 entry as this marker, not its real size.
constexpr quint64 kZip64SizeMarker = 0xffffffffu;
// Against zip bombs: an entry that has written more than kRatioFloor may not exceed kMaxRatio
// times its compressed size (lesson media hardly compress, text a few times; a bomb a
// thousand times), and the whole package may not write more than kPackageFloor plus
// kPackageFactor times the package file's own size, whatever its directory claims.
constexpr qint64 kRatioFloor = qint64(8) * 1024 * 1024;
constexpr qint64 kMaxRatio = 100;
constexpr qint64 kPackageFloor = qint64(64) * 1024 * 1024;
constexpr qint64 kPackageFactor = 20;

// Why an entry name may not be written: empty when it is safe.
QString unsafeNameReason(const QByteArray &raw, const unz_file_info64 &info)
{
    if (raw.isEmpty())
        return QStringLiteral("empty name");
    if (raw.contains('\0'))
        return QStringLiteral("NUL in name");
    if (raw.contains('\\'))
        return QStringLiteral("backslash in name");
    if (raw.startsWith('/'))
        return QStringLiteral("absolute name");
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QString name = QString::fromUtf8(raw);
    if (drive.match(name).hasMatch())
        return QStringLiteral("drive prefix");
    const QStringList parts = name.split('/');
    if (parts.contains(QStringLiteral("..")))
        return QStringLiteral("\"..\" in name");
    const quint32 mode = quint32(info.external_fa >> 16) & 0170000u;
    if (mode == 0120000u)
        return QStringLiteral("symbolic link");
    if (info.flag & 1u)
        return QStringLiteral("enciphered entry");
    return QString();
}

// The temporary folder of an unpack, and a replaced folder on its way out, are the package
// folder's path with this mark and a uuid: no finished package folder is named so.
const QString kTemporaryMark = QStringLiteral(".yelt");

QString temporaryName(const QString &folder)
{
    return folder + kTemporaryMark + QUuid::createUuid().toString();
}

bool isTemporaryName(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^.+\\.yelt\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    return pattern.match(name).hasMatch();
}

// What an unpack stopped by its caller or by the exit reports instead of an error.
const QString kStopped = QStringLiteral("stopped");

bool removeTree(const QString &path)
{
    QDir dir(path);
    return !dir.exists() || dir.removeRecursively();
}

// A folder already in place (a repair package) is replaced as a whole.
QString moveIntoPlace(const QString &temp, const QString &folder)
{
    QString old;
    if (QFileInfo::exists(folder)) {
        old = temporaryName(folder);
        if (!QDir().rename(folder, old))
            return QStringLiteral("cannot move the old folder aside");
    }
    if (!QDir().rename(temp, folder)) {
        if (!old.isEmpty())
            QDir().rename(old, folder);
        return QStringLiteral("cannot rename the unpacked folder");
    }
    if (!old.isEmpty())
        removeTree(old);
    return QString();
}
}

void ZlibUtility::setLimits(qint64 maxTotalBytes, qint64 maxEntries)
{
    g_maxTotalBytes = maxTotalBytes;
    g_maxEntries = maxEntries;
}

qint64 ZlibUtility::maxTotalBytes()
{
    return g_maxTotalBytes;
}

qint64 ZlibUtility::maxEntries()
{
    return g_maxEntries;
}

void ZlibUtility::setAbandoned(bool abandoned)
{
    g_abandoned = abandoned;
}

bool ZlibUtility::abandoned()
{
    return g_abandoned;
}

QStringList ZlibUtility::unfinishedUnpacks(const QString &dir)
{
    QStringList found;
    const QFileInfoList folders = QDir(dir).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : folders) {
        if (isTemporaryName(folder.fileName()) && !folder.isSymLink())
            found.append(folder.absoluteFilePath());
    }
    return found;
}

QString ZlibUtility::packageFolder(const QString &packagePath)
{
    QString folder = packagePath;
    folder.remove(QStringLiteral(".ppub"));
    return folder;
}

namespace {
// One unpacking under way: the open archive, the temporary tree and what has come out so far.
struct Unpack
{
    unzFile zf = nullptr;
    QString folder;     // where the tree goes in the end
    QString temp;       // where it is built
    QString tempPrefix; // temp, cleaned, with a trailing "/"
    QByteArray buffer = QByteArray(kChunk, Qt::Uninitialized);
    // Bytes really written; the sizes an entry claims may be markers or lies.
    qint64 total = 0;
    qint64 totalCap = 0;
    QStringList written;
    const ZlibUtility::Cancelled *cancelled = nullptr;

    // Asked between entries and chunks: a cancel must not wait for the rest of a package of
    // tens of thousands of entries, nor for the rest of a large entry.
    bool stopped() const { return g_abandoned.load() || (cancelled && *cancelled && (*cancelled)()); }
};

// The archive with its global information, or null (logged) when it cannot be read.
unzFile openPackage(const QString &zipPath, const QString &folder, unz_global_info64 *global)
{
    unzFile zf = unzOpen64(QFile::encodeName(zipPath).constData());
    qCDebug(lcNetwork) << "zFile.." << zipPath;
    qCDebug(lcNetwork) << "UnpressPath.." << folder;
    if (!zf || unzGetGlobalInfo64(zf, global) != UNZ_OK) {
        qCDebug(lcNetwork) << "UnpressPath .." << folder;
        qCCritical(lcNetwork) << "zip can not..";
        if (zf)
            unzClose(zf);
        return nullptr;
    }
    qCDebug(lcNetwork) << "Unpress..";
    return zf;
}

// The current entry's information and name, checked; an error text when it may not be written.
QString readEntry(Unpack &run, unz_file_info64 *info, QString *name)
{
    if (unzGetCurrentFileInfo64(run.zf, info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return QStringLiteral("cannot read entry information");
    // Sized from the entry itself, so long names are read whole.
    QByteArray raw(int(info->size_filename), '\0');
    if (unzGetCurrentFileInfo64(run.zf, info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return QStringLiteral("cannot read entry name");
    const QString reason = unsafeNameReason(raw, *info);
    if (!reason.isEmpty())
        return reason + QStringLiteral(": ") + QString::fromUtf8(raw.replace('\0', "\\0"));
    *name = QString::fromUtf8(raw);
    return QString();
}

// Copies the current entry to target, counting every byte against the caps and checking its CRC.
QString extractFile(Unpack &run, const unz_file_info64 &info, const QString &name, const QString &target)
{
    QFile out(target);
    if (!QDir().mkpath(QFileInfo(target).absolutePath())
        || !out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return QStringLiteral("cannot create file ") + name;
    if (unzOpenCurrentFile(run.zf) != UNZ_OK)
        return QStringLiteral("cannot open entry ") + name;
    const bool sizeKnown = info.uncompressed_size != kZip64SizeMarker;
    const qint64 ratioCap = qMax<qint64>(kRatioFloor, kMaxRatio * qint64(info.compressed_size));
    qint64 entryBytes = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    int n = 0;
    QString limit;
    while ((n = unzReadCurrentFile(run.zf, run.buffer.data(), unsigned(run.buffer.size()))) > 0) {
        entryBytes += n;
        run.total += n;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(run.buffer.constData()), uInt(n));
        // Counted as it comes out, so a bomb is refused after a few megabytes.
        if (run.total > run.totalCap)
            limit = QStringLiteral("package expands beyond the size cap");
        else if (entryBytes > ratioCap)
            limit = QStringLiteral("entry expands too far beyond its compressed size: ") + name;
        else if (sizeKnown && entryBytes > qint64(info.uncompressed_size))
            limit = QStringLiteral("entry is larger than it claims: ") + name;
        if (!limit.isEmpty())
            break;
        // A full disk shows here; said as such, so a support log does not blame the package.
        QString reason;
        if (!FileWrite::writeAll(out, run.buffer.constData(), n, &reason)) {
            limit = QStringLiteral("cannot write ") + name + QStringLiteral(": ") + reason;
            break;
        }
        if (run.stopped()) {
            limit = kStopped;
            break;
        }
    }
    const int closed = unzCloseCurrentFile(run.zf);
    out.close();
    if (limit.isEmpty() && out.error() != QFileDevice::NoError)
        limit = QStringLiteral("cannot write ") + name + QStringLiteral(": ") + out.errorString();
    if (!limit.isEmpty())
        return limit;
    // An entry that ends before its size is damaged too: minizip checks the CRC only of an entry
    // read to its declared end, and so never of a zip64 entry, whose size it reports as a marker.
    // The CRC is checked here for every entry.
    if (n < 0 || closed != UNZ_OK || (sizeKnown && entryBytes != qint64(info.uncompressed_size)) || crc != info.crc)
        return QStringLiteral("cannot read entry ") + name;
    return QString();
}

// Writes the current entry into the temporary tree.
QString unpackEntry(Unpack &run)
{
    unz_file_info64 info{};
    QString name;
    QString error = readEntry(run, &info, &name);
    if (!error.isEmpty())
        return error;
    const QString target = QDir::cleanPath(run.temp + '/' + name);
    if (target + '/' != run.tempPrefix && !target.startsWith(run.tempPrefix))
        return QStringLiteral("entry leaves the folder: ") + name;
    const bool isDirectory = name.endsWith('/') || (info.external_fa & 0x10u);
    if (isDirectory) {
        if (!QDir().mkpath(target))
            return QStringLiteral("cannot create folder ") + name;
    } else {
        error = extractFile(run, info, name, target);
        if (!error.isEmpty())
            return error;
    }
    run.written.append(run.folder + '/' + name);
    return QString();
}

QString unpackEntries(Unpack &run, quint64 count)
{
    for (quint64 i = 0; i < count; ++i) {
        if (run.stopped())
            return kStopped;
        const QString error = unpackEntry(run);
        if (!error.isEmpty())
            return error;
        if (i + 1 < count && unzGoToNextFile(run.zf) != UNZ_OK)
            return QStringLiteral("cannot move to the next entry");
    }
    return QString();
}
} // namespace

bool ZlibUtility::uncompressedFile(QString zipPath, QStringList &files, const Finisher &finish,
                                   const Cancelled &cancelled)
{
    Unpack run;
    run.cancelled = &cancelled;
    run.folder = packageFolder(zipPath);
    if (run.folder == zipPath || run.folder.isEmpty()) {
        qCCritical(lcNetwork) << "zip can not.. (no package folder for)" << zipPath;
        return false;
    }
    unz_global_info64 global{};
    run.zf = openPackage(zipPath, run.folder, &global);
    if (!run.zf)
        return false;
    if (qint64(global.number_entry) > g_maxEntries) {
        qCCritical(lcNetwork) << "zip has too many entries:" << global.number_entry;
        unzClose(run.zf);
        return false;
    }

    run.temp = temporaryName(run.folder);
    run.tempPrefix = QDir::cleanPath(run.temp) + '/';
    run.totalCap = qMin(g_maxTotalBytes, kPackageFloor + kPackageFactor * QFileInfo(zipPath).size());
    QString error = QDir().mkpath(run.temp) ? unpackEntries(run, global.number_entry)
                                            : QStringLiteral("cannot create ") + run.temp;
    unzClose(run.zf);

    if (error.isEmpty() && finish && !finish(run.temp))
        error = QStringLiteral("finishing the unpacked files failed");
    if (error.isEmpty() && run.stopped())
        error = kStopped;
    if (error.isEmpty())
        error = moveIntoPlace(run.temp, run.folder);
    if (error == kStopped) {
        qCInfo(lcNetwork, "unpack stopped after %d entries: %s", int(run.written.size()), qUtf8Printable(zipPath));
        if (!g_abandoned)
            removeTree(run.temp);
        return false;
    }
    if (!error.isEmpty()) {
        qCCritical(lcNetwork) << "unpack failed:" << zipPath << error;
        removeTree(run.temp);
        return false;
    }
    files.append(run.written);
    return true;
}
