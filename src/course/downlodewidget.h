#pragma once
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "basewidget.h"

class QProgressBar;
class QPushButton;
class NetWorkDownloadReplyHolder;
namespace PackageDialogParts {
template <typename Dialog>
void connectDownloadReports(NetWorkDownloadReplyHolder *holder, Dialog *dialog);
}

// The one dialog through which a lesson package is fetched and unpacked before a lesson opens.
class downlodeWidget : public BaseWidget
{
    Q_OBJECT
public:
    static downlodeWidget *instance();

    void downlodeFile(const QString url, const int fileId, const QString type, const QString updateTime,
                      int number);
    // Drops the stored package and its folder when the store calls the lesson new or changed.
    void removeStalePackage(int lessonId, const QString &updateTime, const QString &downloadName);

    // What unpacks a package on the worker thread: LessonPackage::unpack with the cancel check.
    // Tests put in one that answers late.
    using Unpacker = std::function<bool(const QString &packagePath, const std::function<bool()> &cancelled)>;
    static void setUnpacker(Unpacker unpacker);

signals:
    void signal_downloadZipFileSuccess(QString filePath, int _fileId, QString type);

private:
    friend void PackageDialogParts::connectDownloadReports<>(NetWorkDownloadReplyHolder *, downlodeWidget *);

private slots:
    void slot_onStart_download();
    void slot_onFinish_download();
    void slot_onSuccess_download(QString filePath);
    void slot_onFailure_download(int errorCode);
    void slot_downloadProgress_download(double percent, qlonglong, qlonglong);
    void on_pushButtonClose_clicked();
    void renameDataFile(QString filePath);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit downlodeWidget(QWidget *parent = nullptr);
    void setupUi();
    void updateProgressStyle();
    // Ends the download under way, its unpack included: nothing of it is announced any more.
    void endDownload();
    void unpackInBackground(const QString &packagePath, const QString &folder);
    void finishUnpack(int download, const QString &packagePath, const QString &folder, bool unpacked);
    void announce(const QString &folder);

    QWidget *widgetBack = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QProgressBar *progressBar = nullptr;
    QPointer<NetWorkDownloadReplyHolder> m_holder;
    // From the request of a download to its end (success, failure or cancel): only meanwhile may
    // the dialog show.
    bool m_downloadRunning = false;
    // Counts the downloads: an unpack reports only while its own is still the latest.
    int m_download = 0;
    // Set when the download whose package is being unpacked ends: the unpack then puts nothing
    // in place.
    std::shared_ptr<std::atomic<bool>> m_unpackCancelled;
    int m_fileId = 0;
    QString m_type;
};
