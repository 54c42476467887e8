#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Builds zip packages at test time with minizip, including hostile ones: any entry name
// ("../evil", "/abs", "a\\b"), symbolic links, directory entries with or without the
// directory bit, and damaged files.
class ZipFixture
{
public:
    struct Entry
    {
        QByteArray name; // stored exactly as given
        QByteArray data;
        bool stored = false; // no compression
        bool directoryBit = false;
        bool symlink = false;
    };

    ZipFixture &add(const QByteArray &name, const QByteArray &data, bool stored = false);
    ZipFixture &add(const QString &name, const QByteArray &data, bool stored = false)
    {
        return add(name.toUtf8(), data, stored);
    }
    // A directory entry; `withBit` sets the DOS directory attribute 0x10.
    ZipFixture &addDirectory(const QByteArray &name, bool withBit = true);
    ZipFixture &addSymlink(const QByteArray &name, const QByteArray &target);
    ZipFixture &addEntry(const Entry &entry);

    QList<Entry> entries() const { return m_entries; }
    bool write(const QString &path) const;

    // Writes the package, then cuts `dropBytes` from its end (the central directory goes first).
    bool writeTruncated(const QString &path, qint64 dropBytes) const;
    // Writes the package, then flips one byte inside the data of the first entry, so the
    // directory is intact but reading the entry fails its check.
    bool writeCorrupt(const QString &path) const;

    // A lesson package of one part file and `mediaFiles` small stored media files: one whose
    // unpack takes seconds for the number of its entries, not for its size.
    static bool writeManyEntries(const QString &path, int mediaFiles, int bytesEach = 256);

private:
    QList<Entry> m_entries;
};
