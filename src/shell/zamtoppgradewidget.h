/*
 * Declares the upgrade window. setupUi builds its widgets into the m_ui struct, and they are owned
 * by their Qt parents. Beyond them, the class keeps only the live download and the update record.
 */
#pragma once
#include "basewidget.h"
#include "logindetailsinfoentity.h"

#include <QPointer>

class NetWorkDownloadReplyHolder;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// Downloads the installer of a newer version with its progress, starts it and tells the owner
// to end the program.
class ZamtoPpgradeWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoPpgradeWidget(QWidget *parent = nullptr);

    void upgrade(const UpdataInfo &info);

signals:
    void signal_UpdateAppSuccess();

private slots:
    void on_pushButtonClose_clicked();
    void slot_onStart_download();
    void slot_onFinish_download();
    void slot_onSuccess_download(QString filePath);
    void slot_onFailure_download(int errorCode);
    void slot_downloadProgress_download(double percent, qlonglong bytesReceived, qlonglong bytesTotal);

private:
    void setupUi();
    void retranslateUi();
    void askRetry();

    // Plain pointers into the widget tree; they are null until setupUi has run.
    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widgetBack = nullptr;
        QVBoxLayout *verticalLayoutBack = nullptr;
        QWidget *widget = nullptr;
        QVBoxLayout *verticalLayoutTop = nullptr;
        QHBoxLayout *horizontalLayoutClose = nullptr;
        QPushButton *pushButtonClose = nullptr;
        QWidget *widgetSlider = nullptr;
        QVBoxLayout *verticalLayoutSlider = nullptr;
        QProgressBar *progressBar = nullptr;
        QLabel *label = nullptr;
    } m_ui;
    // Tracks the current download and becomes null when it is destroyed, so checks on it stay
    // valid after deleteLater.
    QPointer<NetWorkDownloadReplyHolder> m_reply;
    // The last record given to upgrade with a non-empty URL, reused for retries.
    UpdataInfo m_updataInfo;
};
