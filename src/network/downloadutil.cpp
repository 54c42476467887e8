/*
 * Starts downloads through the shared HttpMgr, each kind of file into its own folder given by
 * PathUtil, and lists the partial downloads left in those folders. Images and zip files pass
 * skipIfExists as true, so a file already on disk is not fetched again; an installer is deleted
 * first, so it always is. The image call that takes a widget either shows the picture at once and
 * returns null, or wraps the download in a NetworkImageReplyHolder that carries the display
 * options.
 */
#include "downloadutil.h"

#include "httpmgr.h"
#include "networkdownloadreplyholder.h"
#include "networkimagereplyholder.h"
#include "networklog.h"
#include "pathutil.h"
#include "singletonmgrbase.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

NetWorkDownloadReplyHolder *DownloadUtil::downloadImage(QObject *receiver, const QString &url)
{
    qCInfo(lcNetwork, "downloadImage url:%s", qUtf8Printable(url));
    // An empty file name is passed, which download() replaces with the url itself, so the url
    // decides the saved file in the image folder.
    return HttpMgr::instance()->download(receiver, url, PathUtil::getImageDownloadPath(), QString(), true);
}

NetworkImageReplyHolder *DownloadUtil::downloadImage(QObject *receiver, const QString &url, QObject *widget,
                                                     const QString &styleSheetSectionName, bool background,
                                                     const QString &failureImagePath, const QString &startImagePath)
{
    qCInfo(lcNetwork, "NetworkImageReplyHolder downloadImage url:%s", qUtf8Printable(url));
    NetworkImageOptions options;
    options.widget = widget;
    options.styleSheetSectionName = styleSheetSectionName;
    options.background = background;
    options.failureImagePath = failureImagePath;
    options.startImagePath = startImagePath;

    const QString dir = PathUtil::getImageDownloadPath();
    // The path a download of this url would be saved under; if that file exists, it is shown
    // straight from disk and no request is made.
    const QString local = NetWorkDownloadReplyHolder::getDownloadFilePath(url, dir);
    if (QFileInfo::exists(local)) {
        qCInfo(lcNetwork, "download file path:%s", qUtf8Printable(local));
        NetworkImageReplyHolder::showImage(options, local);
        return nullptr;
    }
    if (url.toLower().startsWith(QLatin1String("http"))) {
        NetWorkDownloadReplyHolder *holder = HttpMgr::instance()->download(receiver, url, dir, QString(), true);
        return new NetworkImageReplyHolder(receiver, holder, options);
    }
    qCInfo(lcNetwork, "it's a local file");
    NetworkImageReplyHolder::showImage(options, url);
    return nullptr;
}

NetWorkDownloadReplyHolder *DownloadUtil::downloadInstaller(QObject *receiver, const QString &url)
{
    qCInfo(lcNetwork, "downloadInstaller url:%s", qUtf8Printable(url));
    const QString dir = PathUtil::getInstallerDownloadPath();
    const QString path = NetWorkDownloadReplyHolder::getDownloadFilePath(url, dir);
    // Removing the old file makes download()'s skipIfExists test find nothing, so a fresh copy is
    // always requested.
    if (QFileInfo::exists(path))
        QFile::remove(path);
    return HttpMgr::instance()->download(receiver, url, dir, QString(), true);
}

NetWorkDownloadReplyHolder *DownloadUtil::downloadZipFile(QObject *receiver, const QString &url, const QString &fileName)
{
    // fileName names the saved file; an empty one falls back to the url, as download() does.
    return HttpMgr::instance()->download(receiver, url, PathUtil::getCourseDownloadPath(), fileName, true);
}

QStringList DownloadUtil::partialDownloads()
{
    // A download is written to "<final name>" + suffix + "{uuid}" and renamed when complete.
    const QStringList partial{QStringLiteral("*") + yelt::kDownloadingSuffix + QStringLiteral("{*}")};
    QStringList found;
    for (const QString &dir : {PathUtil::getCourseDownloadPath(), PathUtil::getImageDownloadPath(),
                               PathUtil::getInstallerDownloadPath()}) {
        // A folder that does not exist yields an empty list here; QDir::Hidden also matches
        // partial files that are hidden.
        for (const QFileInfo &file : QDir(dir).entryInfoList(partial, QDir::Files | QDir::Hidden))
            found.append(file.absoluteFilePath());
    }
    return found;
}
