#pragma once
#include <QString>

// Names every directory and file the program keeps under the data root. Directory functions
// create the directory when it is missing, so callers never do.
class PathUtil
{
public:
    static QString getDataRootPath();
    static QString getAppDirPath();
    static QString joinPath(const QString &dir, const QString &name);
    static void makePath(const QString &path);

    static QString getCourseDownloadPath();
    static QString getDatabasePath();
    static QString getImageDownloadPath();
    static QString getInstallerDownloadPath();
    static QString getLogPath();
    static QString getRecordPath();

    static QString getConfigPath();
    static QString getProxyConfigPath();
    static QString getRecordFilePath();
    static QString getImageFilePath(const QString &url);
    // The name every download is kept under: the MD5 of its address plus the suffix of the
    // address's last segment (".ppub" when it has none).
    static QString downloadFileName(const QString &name);

private:
    static QString dirUnderRoot(const QString &relative);
};
