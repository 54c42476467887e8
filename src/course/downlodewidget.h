#pragma once
#include <QPointer>
#include <QString>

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

    QWidget *widgetBack = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QProgressBar *progressBar = nullptr;
    QPointer<NetWorkDownloadReplyHolder> m_holder;
    // From the request of a download to its end (success, failure or cancel): only meanwhile may
    // the dialog show.
    bool m_downloadRunning = false;
    int m_fileId = 0;
    QString m_type;
};
