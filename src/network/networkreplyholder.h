#pragma once
#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>

// Turns one server-call reply into start, success, failure, error, finish and abort reports.
class NetWorkReplyHolder : public QObject
{
    Q_OBJECT
public:
    enum { EVENT_TYPE_ON_START = QEvent::User + 1, EVENT_TYPE_ON_ABORT = QEvent::User + 2 };

    // timeoutMs 0 or less: no time-out.
    NetWorkReplyHolder(QNetworkReply *reply, const QString &url, int timeoutMs);
    ~NetWorkReplyHolder() override;

    void setShouldAbort(bool shouldAbort);
    // Off for a reply that carries a secret by its nature (the log-in's access token, which is
    // not known yet when the reply is logged): its log lines then give only its size.
    void setBodyLogged(bool logged) { m_bodyLogged = logged; }
    void emitOnStartSignal();
    void savePhpSessionId();

    QNetworkReply *reply() const { return m_reply; }
    QString url() const { return m_url; }
    int timeoutMs() const { return m_timeoutMs; }

signals:
    void signal_onStart();
    void signal_onFinish();
    void signal_onAbort();
    void signal_onSuccess(QString response);
    void signal_onFailure(int errorCode);
    void signal_downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void signal_onError(QString response);
    void signalNetworkError();

protected:
    void customEvent(QEvent *event) override;

private slots:
    void slot_readyRead();
    void slot_finished();
    void slot_error(QNetworkReply::NetworkError code);
    void slot_downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void slot_reply_timeout();
    void slot_sslErrors(QList<QSslError> errors);

private:
    QPointer<QNetworkReply> m_reply;
    QString m_url;
    QByteArray m_body;
    bool m_errorHandled = false;
    bool m_shouldAbort = false;
    bool m_onStartSent = false;
    int m_timeoutMs = 0;
    bool m_bodyLogged = true;
};
