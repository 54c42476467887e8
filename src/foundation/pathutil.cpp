/*
 * Maps each kind of stored data to a path under one data root: the platform's first
 * application-config location, or the executable's folder when there is none. Every folder getter
 * goes through dirUnderRoot, which joins the path and creates the folder. The file getters append
 * a fixed name to such a folder.
 */
#include "pathutil.h"

#include "jsonutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

QString PathUtil::getDataRootPath()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::AppConfigLocation);
    // The first location is the one the platform prefers; an empty list falls back to the folder
    // of the executable.
    return locations.isEmpty() ? getAppDirPath() : locations.first();
}

QString PathUtil::getAppDirPath()
{
    return QCoreApplication::applicationDirPath();
}

QString PathUtil::joinPath(const QString &dir, const QString &name)
{
    // A relative name is resolved against dir; an absolute name is returned as it stands and dir
    // is ignored.
    return QFileInfo(QDir(dir), name).absoluteFilePath();
}

void PathUtil::makePath(const QString &path)
{
    // QDir() resolves a relative path against the working directory, as QFileInfo::exists does;
    // QDir::root() would make it under the file-system root.
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
}

QString PathUtil::dirUnderRoot(const QString &relative)
{
    const QString path = joinPath(getDataRootPath(), relative);
    makePath(path);
    return path;
}

QString PathUtil::getCourseDownloadPath() { return dirUnderRoot(QStringLiteral("download/course")); }
QString PathUtil::getDatabasePath() { return dirUnderRoot(QStringLiteral("databasePath")); }
QString PathUtil::getImageDownloadPath() { return dirUnderRoot(QStringLiteral("download/image")); }
QString PathUtil::getInstallerDownloadPath() { return dirUnderRoot(QStringLiteral("download/installer")); }
QString PathUtil::getLogPath() { return dirUnderRoot(QStringLiteral("log")); }
QString PathUtil::getRecordPath() { return dirUnderRoot(QStringLiteral("record")); }

QString PathUtil::getConfigPath() { return dirUnderRoot(QStringLiteral("config")) + QStringLiteral("/config.ini"); }

QString PathUtil::getProxyConfigPath()
{
    return dirUnderRoot(QStringLiteral("config")) + QStringLiteral("/proxyConfig.ini");
}

QString PathUtil::getRecordFilePath() { return getRecordPath() + QStringLiteral("/record.wav"); }

QString PathUtil::downloadFileName(const QString &name)
{
    const QString hash = getMd5String(name);
    const QString suffix = QFileInfo(QUrl(name).fileName()).suffix();
    return hash + (suffix.isEmpty() ? QStringLiteral(".ppub") : QLatin1Char('.') + suffix);
}

QString PathUtil::getImageFilePath(const QString &url)
{
    return joinPath(getImageDownloadPath(), downloadFileName(url));
}
