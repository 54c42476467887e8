/*
 * Lesson-package steps over ZlibUtility and the lesson store: unpack runs the unpack with
 * renameDataFile as its last step and deletes a package that failed without a cancel, while
 * removeStalePackage deletes a package and its folder once the store calls the lesson stale.
 */
#include "lessonpackage.h"

#include "networklog.h"
#include "zlibutility.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QDir::Filters kListed = QDir::Files | QDir::Readable | QDir::NoDotAndDotDot;

void chopSuffix(QDir &dir, const QString &name)
{
    // Shorter names are left alone: "a.mp4" becomes "a", but ".mp4" would become empty.
    if (name.size() <= 4)
        return;
    dir.rename(name, name.left(name.size() - 4));
}
}

namespace LessonPackage {

void renameDataFile(const QString &folder)
{
    QDir media(folder + QStringLiteral("/media"));
    if (media.exists()) {
        for (const QString &name : media.entryList(kListed, QDir::Name))
            chopSuffix(media, name);
    }
    QDir top(folder);
    for (const QString &name : top.entryList(kListed, QDir::Name)) {
        qCDebug(lcNetwork) << "renameDataFile:" << name;
        // Any name holding ".txt" anywhere loses its last four characters: "part1.txt" becomes
        // "part1".
        if (name.contains(QStringLiteral(".txt")))
            chopSuffix(top, name);
    }
}

bool unpack(const QString &packagePath, QStringList *files, const std::function<bool()> &cancelled)
{
    QStringList local;
    bool cancelSeen = false;
    // cancelSeen keeps the last answer from cancelled inside the unpack, so a cancel seen there
    // still counts after it returns.
    const bool ok = ZlibUtility::uncompressedFile(
        packagePath, files ? *files : local,
        [](const QString &folder) {
            renameDataFile(folder);
            return true;
        },
        [&] { return cancelSeen = cancelled && cancelled(); });
    // A cancelled unpack is nobody's any more: the path may by now hold the package of a newer
    // request for the same lesson. Its package is whole, too.
    const bool stopped = cancelSeen || ZlibUtility::abandoned() || (cancelled && cancelled());
    // Deleted only after a failure with no cancel, and only when the folder path differs from the
    // package path.
    if (!ok && !stopped && ZlibUtility::packageFolder(packagePath) != packagePath)
        QFile::remove(packagePath);
    return ok;
}

QString downloadName(const QString &address, int number)
{
    // Number 7 gives "7quenbar"; number 0 falls back to the address.
    return number != 0 ? QString::number(number) + QStringLiteral("quenbar") : address;
}

} // namespace LessonPackage

#include "networkdownloadreplyholder.h"
#include "pathutil.h"
#include "sqlutlity.h"
#include "userinfomgr.h"

namespace LessonPackage {

QString packagePath(const QString &downloadName)
{
    return NetWorkDownloadReplyHolder::getDownloadFilePath(downloadName, PathUtil::getCourseDownloadPath());
}

bool removeStalePackage(int lessonId, const QString &updateTime, const QString &downloadName)
{
    // Zero or below from the store means not stale: nothing is touched.
    if (SqlUtlity::instance()->selectLesson(lessonId, updateTime) <= 0)
        return false;
    const QString package = packagePath(downloadName);
    if (QFileInfo::exists(package))
        QFile::remove(package);
    // The folder goes too when the package is already gone, or the stale lesson would stay.
    const QString folder = ZlibUtility::packageFolder(package);
    if (folder != package && QFileInfo::exists(folder))
        userInfoMgr::deleteDirectory(folder);
    return true;
}

} // namespace LessonPackage
