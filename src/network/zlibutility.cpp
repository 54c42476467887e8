#include "zlibutility.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <minizip/unzip.h>
#include <zlib.h>

namespace {
qint64 g_maxTotalBytes = qint64(4) * 1024 * 1024 * 1024;
qint64 g_maxEntries = 100000;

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
        old = folder + QStringLiteral(".yelt") + QUuid::createUuid().toString();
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

QString ZlibUtility::packageFolder(const QString &packagePath)
{
    QString folder = packagePath;
    folder.remove(QStringLiteral(".ppub"));
    return folder;
}

bool ZlibUtility::uncompressedFile(QString zipPath, QStringList &files, const Finisher &finish)
{
    const QString folder = packageFolder(zipPath);
    if (folder == zipPath || folder.isEmpty()) {
        qCritical() << "zip can not.. (no package folder for)" << zipPath;
        return false;
    }

    unzFile zf = unzOpen64(QFile::encodeName(zipPath).constData());
    qDebug() << "zFile.." << zipPath;
    qDebug() << "UnpressPath.." << folder;
    unz_global_info64 global{};
    if (!zf || unzGetGlobalInfo64(zf, &global) != UNZ_OK) {
        qDebug() << "UnpressPath .." << folder;
        qCritical() << "zip can not..";
        if (zf)
            unzClose(zf);
        return false;
    }
    qDebug() << "Unpress..";
    if (qint64(global.number_entry) > g_maxEntries) {
        qCritical() << "zip has too many entries:" << global.number_entry;
        unzClose(zf);
        return false;
    }

    const QString temp = folder + QStringLiteral(".yelt") + QUuid::createUuid().toString();
    const QString tempPrefix = QDir::cleanPath(temp) + '/';
    QStringList written;
    QString error;
    if (!QDir().mkpath(temp))
        error = QStringLiteral("cannot create ") + temp;

    QByteArray buffer(kChunk, Qt::Uninitialized);
    // Bytes really written; the sizes an entry claims may be markers or lies.
    qint64 total = 0;
    const qint64 totalCap = qMin(g_maxTotalBytes, kPackageFloor + kPackageFactor * QFileInfo(zipPath).size());
    for (quint64 i = 0; error.isEmpty() && i < global.number_entry; ++i) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            error = QStringLiteral("cannot read entry information");
            break;
        }
        // Sized from the entry itself, so long names are read whole.
        QByteArray raw(int(info.size_filename), '\0');
        if (unzGetCurrentFileInfo64(zf, &info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0) != UNZ_OK) {
            error = QStringLiteral("cannot read entry name");
            break;
        }
        const QString reason = unsafeNameReason(raw, info);
        if (!reason.isEmpty()) {
            error = reason + QStringLiteral(": ") + QString::fromUtf8(raw.replace('\0', "\\0"));
            break;
        }
        const QString name = QString::fromUtf8(raw);
        const QString target = QDir::cleanPath(temp + '/' + name);
        if (target + '/' != tempPrefix && !target.startsWith(tempPrefix)) {
            error = QStringLiteral("entry leaves the folder: ") + name;
            break;
        }
        const bool isDirectory = name.endsWith('/') || (info.external_fa & 0x10u);
        if (isDirectory) {
            if (!QDir().mkpath(target))
                error = QStringLiteral("cannot create folder ") + name;
        } else {
            QFile out(target);
            if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                error = QStringLiteral("cannot create file ") + name;
                break;
            }
            if (unzOpenCurrentFile(zf) != UNZ_OK) {
                error = QStringLiteral("cannot open entry ") + name;
                break;
            }
            const bool sizeKnown = info.uncompressed_size != kZip64SizeMarker;
            const qint64 ratioCap = qMax<qint64>(kRatioFloor, kMaxRatio * qint64(info.compressed_size));
            qint64 entryBytes = 0;
            uLong crc = crc32(0L, Z_NULL, 0);
            int n = 0;
            QString limit;
            while ((n = unzReadCurrentFile(zf, buffer.data(), unsigned(buffer.size()))) > 0) {
                entryBytes += n;
                total += n;
                crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer.constData()), uInt(n));
                // Counted as it comes out, so a bomb is refused after a few megabytes.
                if (total > totalCap)
                    limit = QStringLiteral("package expands beyond the size cap");
                else if (entryBytes > ratioCap)
                    limit = QStringLiteral("entry expands too far beyond its compressed size: ") + name;
                else if (sizeKnown && entryBytes > qint64(info.uncompressed_size))
                    limit = QStringLiteral("entry is larger than it claims: ") + name;
                if (!limit.isEmpty() || out.write(buffer.constData(), n) != n) {
                    n = -1;
                    break;
                }
            }
            const int closed = unzCloseCurrentFile(zf);
            out.close();
            if (!limit.isEmpty()) {
                error = limit;
                break;
            }
            // An entry that ends before its size is damaged too: minizip checks the CRC only of
            // an entry read to its declared end, and so never of a zip64 entry, whose size it
            // reports as a marker. The CRC is checked here for every entry.
            if (n < 0 || closed != UNZ_OK || (sizeKnown && entryBytes != qint64(info.uncompressed_size))
                || crc != info.crc || out.error() != QFileDevice::NoError) {
                error = QStringLiteral("cannot read entry ") + name;
                break;
            }
        }
        written.append(folder + '/' + name);
        if (i + 1 < global.number_entry && unzGoToNextFile(zf) != UNZ_OK) {
            error = QStringLiteral("cannot move to the next entry");
            break;
        }
    }
    unzClose(zf);

    if (error.isEmpty() && finish && !finish(temp))
        error = QStringLiteral("finishing the unpacked files failed");
    if (error.isEmpty())
        error = moveIntoPlace(temp, folder);
    if (!error.isEmpty()) {
        qCritical() << "unpack failed:" << zipPath << error;
        removeTree(temp);
        return false;
    }
    files.append(written);
    return true;
}
