/*
 * Collects entries in insertion order, and each builder call returns the fixture so calls can be
 * chained. write() deletes any old file, then writes all entries into a new archive with minizip.
 * The damaged variants first call write() and then alter the finished file: writeTruncated cuts
 * bytes from the end, and writeCorrupt flips one data byte of the first entry.
 */
#include "zipfixture.h"

#include <QFile>

#include <minizip/zip.h>
#include <sys/stat.h>

ZipFixture &ZipFixture::add(const QByteArray &name, const QByteArray &data, bool stored)
{
    Entry e;
    e.name = name;
    e.data = data;
    e.stored = stored;
    return addEntry(e);
}

ZipFixture &ZipFixture::addDirectory(const QByteArray &name, bool withBit)
{
    Entry e;
    e.name = name;
    e.directoryBit = withBit;
    e.stored = true;
    return addEntry(e);
}

ZipFixture &ZipFixture::addSymlink(const QByteArray &name, const QByteArray &target)
{
    Entry e;
    e.name = name;
    e.data = target;
    e.symlink = true;
    e.stored = true;
    return addEntry(e);
}

ZipFixture &ZipFixture::addEntry(const Entry &entry)
{
    m_entries.append(entry);
    return *this;
}

bool ZipFixture::write(const QString &path) const
{
    QFile::remove(path);
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    for (const Entry &e : m_entries) {
        zip_fileinfo info{};
        uLong versionMadeBy = 0; // DOS
        if (e.directoryBit)
            info.external_fa = 0x10;
        if (e.symlink) {
            versionMadeBy = 3 << 8; // Unix, so the mode bits count
            // The Unix mode lives in the upper 16 bits of the external attributes; S_IFLNK marks
            // the entry as a link whose data is the target text.
            info.external_fa = uLong(S_IFLNK | 0777) << 16;
        }
        const int method = e.stored ? 0 : Z_DEFLATED;
        const int level = e.stored ? 0 : Z_DEFAULT_COMPRESSION;
        // Negative window bits ask for the raw deflate stream that zip entries hold. The last
        // argument turns on zip64 only for data over 0x7fffffff bytes.
        if (zipOpenNewFileInZip4_64(zf, e.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                                    0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, versionMadeBy, 0,
                                    e.data.size() > 0x7fffffff ? 1 : 0)
            != ZIP_OK) {
            ok = false;
            break;
        }
        // Empty data skips the write, and the entry is still closed after a failed write so the
        // next entry can be opened.
        if (!e.data.isEmpty() && zipWriteInFileInZip(zf, e.data.constData(), unsigned(e.data.size())) != ZIP_OK)
            ok = false;
        if (zipCloseFileInZip(zf) != ZIP_OK)
            ok = false;
    }
    if (zipClose(zf, nullptr) != ZIP_OK)
        ok = false;
    return ok;
}

bool ZipFixture::writeTruncated(const QString &path, qint64 dropBytes) const
{
    if (!write(path))
        return false;
    QFile f(path);
    // Clamped at zero: dropping more bytes than the file holds leaves an empty file rather than
    // failing.
    return f.resize(qMax<qint64>(0, f.size() - dropBytes));
}

bool ZipFixture::writeCorrupt(const QString &path) const
{
    if (m_entries.isEmpty() || m_entries.first().data.isEmpty() || !write(path))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray header = f.read(30);
    if (header.size() < 30)
        return false;
    // A local file header is 30 fixed bytes, with the name length at offset 26 and the extra
    // length at offset 28, both little-endian.
    const int nameLen = quint8(header[26]) | (quint8(header[27]) << 8);
    const int extraLen = quint8(header[28]) | (quint8(header[29]) << 8);
    // First entry's data starts right after its local header.
    const qint64 dataStart = 30 + nameLen + extraLen;
    // The offset into the data is half of min(size, 8). For example, 10 bytes of data gives 4 and
    // 3 bytes gives 1, so the flipped byte sits a few bytes into the first entry's data area.
    const qint64 pos = dataStart + qMax<qint64>(0, qMin<qint64>(m_entries.first().data.size(), 8) / 2);
    f.seek(pos);
    char c = 0;
    f.getChar(&c);
    f.seek(pos);
    // XOR with a nonzero mask always changes the byte that was read back.
    f.putChar(char(c ^ 0x5a));
    return true;
}

bool ZipFixture::writeManyEntries(const QString &path, int mediaFiles, int bytesEach)
{
    ZipFixture zip;
    zip.add(QByteArray("json1.txt"), QByteArray(R"({"events":[]})"));
    const QByteArray data(bytesEach, 'm');
    for (int i = 0; i < mediaFiles; ++i)
        zip.add(QByteArray("media/f") + QByteArray::number(i).rightJustified(5, '0') + ".mp3abcd", data, true);
    return zip.write(path);
}
