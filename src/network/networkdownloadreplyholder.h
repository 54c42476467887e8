#pragma once
#include <QEvent>
#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

// Streams one download into a temporary file of its own and gives it its final name when the
// reply ends; a file already on disk is reported without a request. A download that receives no
// byte for the stall time-out fails with QNetworkReply::TimeoutError (negated, as every failure); a
// slow one that keeps receiving is never cut.
class NetWorkDownloadReplyHolder : public QObject
{
    Q_OBJECT
public:
    enum {
        EVENT_TYPE_ON_START = QEvent::User + 1,
        EVENT_TYPE_ON_ALREADY_EXISTS = QEvent::User + 2,
        EVENT_TYPE_ON_ABORT = QEvent::User + 3
    };

    NetWorkDownloadReplyHolder(QObject *receiver, const QString &name, const QString &dirPath, bool useFinalName,
                               QNetworkReply *reply);
    ~NetWorkDownloadReplyHolder() override;

    void abort();
    QString filePath() const { return m_filePath; }

    static QString getDownloadFileName(const QString &name);
    static QString getDownloadFilePath(const QString &name, const QString &dirPath);
    static bool isFileAlreadyDownloaded(const QString &name, const QString &dirPath);
    static QString createTempFilePath(const QString &finalPath);

    static const int kStallTimeoutMs = 30000;
    // Tests shorten it.
    static void setStallTimeoutMs(int ms);
    static int stallTimeoutMs();

signals:
    void signal_onStart();
    void signal_onFinish();
    void signal_onSuccess(QString filePath);
    void signal_onFailure(int errorCode);
    void signal_downloadProgress(double percent, qlonglong bytesReceived, qlonglong bytesTotal);
    void signal_abort();

protected:
    void customEvent(QEvent *event) override;

private slots:
    void slot_readyRead();
    void slot_finished();
    void slot_error(QNetworkReply::NetworkError code);
    void slot_downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void slot_stalled();

private:
    void initDownloadFile();
    // Writes what has arrived; false when this write failed (the first to fail).
    bool writeReceived();
    // The reply has ended, or ends here: the file takes its final name, or the download fails.
    void finish();
    void mvTempFileFinal();
    void onFinished();
    void discardTempFile();

    QString m_name;
    QString m_dirPath;
    QPointer<QNetworkReply> m_reply;
    bool m_errorHandled = false;
    QFile m_file;
    QString m_filePath;
    // Set while m_filePath is the temporary file of a download kept under its final name.
    QString m_finalPath;
    bool m_shouldAbort = false;
    bool m_onStartSent = false;
    bool m_useFinalName = true;
    bool m_writeFailed = false;
    // Restarted by every byte that arrives.
    QTimer m_stallTimer;
};
