#pragma once
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

#include "singletonmgrbase.h"

class QNetworkAccessManager;
class QNetworkCookieJar;
class QNetworkReply;
class QNetworkRequest;
class NetWorkReplyHolder;
class NetWorkDownloadReplyHolder;

// The one gateway to the network: fixed headers, shared session cookies, the single resend on a
// fresh manager for the catch-all error, multipart uploads and plain file downloads.
class HttpMgr : public SingletonMgrBase
{
    Q_OBJECT
public:
    // Makes the network access managers; tests put in managers that fail on purpose.
    using ManagerFactory = std::function<QNetworkAccessManager *(QObject *parent)>;

    static HttpMgr *instance();
    static HttpMgr *create();
    static void initInstance();
    static void setNetworkAccessManagerFactory(ManagerFactory factory);

    void init() override;

    NetWorkReplyHolder *get(const QString &url, const QMap<QString, QString> &params, bool useCookieJar,
                            int timeoutMs);
    NetWorkReplyHolder *post(const QString &url, const QString &body, bool useCookieJar, int timeoutMs);
    NetWorkReplyHolder *upload(const QString &url, const QString &fileControlName, const QString &filePath,
                               const QMap<QString, QString> &params);
    NetWorkDownloadReplyHolder *download(QObject *receiver, const QString &url, const QString &dirPath,
                                         QString fileName, bool skipIfExists);

    QString guessFileContentType(const QString &filePath);
    void SavePhpSessionId(const QVariant &cookies);
    void setPhpSessionId(const QString &id);
    QString phpSessionId() const { return m_phpSessionId; }

    QNetworkAccessManager *networkAccessManager() const { return m_manager; }
    void resetNetworkAccessManager();
    void setCommonHeaders(QNetworkRequest &request);

    // Form text from name/value pairs, every name and value percent-encoded.
    static QString formBody(const QList<QPair<QString, QString>> &fields);

private:
    HttpMgr();
    void shareCookieJar(bool useCookieJar);
    // Sends once more on a fresh manager when the first send fails at once with error 99.
    QNetworkReply *sendWithRetry(bool useCookieJar, const std::function<QNetworkReply *()> &send);

    QNetworkAccessManager *m_manager = nullptr;
    QMap<QString, QString> m_contentTypes;
    QString m_phpSessionId;
    QPointer<QNetworkCookieJar> m_cookieJar;
};
