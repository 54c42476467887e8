#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Unpacks lesson packages (plain zip, no password) into the folder beside them.
class ZlibUtility
{
public:
    // Runs on the unpacked tree before it takes its final place; false fails the unpack.
    using Finisher = std::function<bool(const QString &folder)>;
    // Asked between entries and between the chunks of an entry: true stops the unpack there.
    using Cancelled = std::function<bool()>;

    // Unpacks the package into its package folder and appends the output paths to the list.
    // The tree is built in a temporary folder beside the target and renamed into place only
    // when every entry was written; on failure or cancel nothing is left behind and the result
    // is false.
    static bool uncompressedFile(QString zipPath, QStringList &files, const Finisher &finish = Finisher(),
                                 const Cancelled &cancelled = Cancelled());

    // The program is ending: every unpack under way stops at its next chunk, and its temporary
    // folder stays for the next start to remove, since removing thousands of files would hold
    // the exit. False again lets unpacks run (tests).
    static void setAbandoned(bool abandoned);
    static bool abandoned();

    // The temporary folders that unpacks ended by a crash, a power cut or the exit left in dir;
    // finished package folders and anything not named like ours are not among them
    // (LeftoverRemoval removes them).
    static QStringList unfinishedUnpacks(const QString &dir);

    // The package path with every ".ppub" removed.
    static QString packageFolder(const QString &packagePath);

    // Caps against packages that expand without bound (bytes really written, entries); a
    // package is also refused once it writes far more than its own size or an entry far more
    // than its compressed size.
    static void setLimits(qint64 maxTotalBytes, qint64 maxEntries);
    static qint64 maxTotalBytes();
    static qint64 maxEntries();
};
