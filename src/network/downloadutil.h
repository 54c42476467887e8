#pragma once
#include <QString>
#include <QStringList>

class QObject;
class NetWorkDownloadReplyHolder;
class NetworkImageReplyHolder;

// One function per kind of downloaded file, each into its own directory under the data root.
class DownloadUtil
{
public:
    static NetWorkDownloadReplyHolder *downloadImage(QObject *receiver, const QString &url);
    // Null when the picture could be shown at once (already on disk, or a local file). The widget
    // that shows it is passed as an object: this layer does not use the widget library.
    static NetworkImageReplyHolder *downloadImage(QObject *receiver, const QString &url, QObject *widget,
                                                  const QString &styleSheetSectionName, bool background,
                                                  const QString &failureImagePath, const QString &startImagePath);
    // Always fetched afresh: an installer on disk is deleted first.
    static NetWorkDownloadReplyHolder *downloadInstaller(QObject *receiver, const QString &url);
    static NetWorkDownloadReplyHolder *downloadZipFile(QObject *receiver, const QString &url, const QString &fileName);
    // The temporary files of downloads that a previous run left unfinished (it was ended in the
    // middle), in every download folder; for the start of the program, when no download of this
    // run is going (LeftoverRemoval removes them).
    static QStringList partialDownloads();
};
