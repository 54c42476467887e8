/*
 * Sends the program's HTTP requests through one QNetworkAccessManager owned by the HttpMgr
 * singleton: GET with an encoded query, form POST, multipart upload and file download. GET and
 * POST get the common headers and the user's token and go through sendWithRetry, which builds a
 * new manager and sends once more when the first reply reports an unknown network error right
 * away. The cookie jar of the manager that made the first POST is kept and moved onto later
 * managers for calls that ask for it, so session cookies outlive a reset. Each reply is wrapped in
 * a NetWorkReplyHolder or NetWorkDownloadReplyHolder for the caller.
 */
#include "httpmgr.h"

#include "logmgr.h"
#include "networkdownloadreplyholder.h"
#include "networklog.h"
#include "networkreplyholder.h"
#include "stringutility.h"
#include "userinfomgr.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <cstring>

namespace {
// Set by setNetworkAccessManagerFactory; while it is empty, newManager builds a plain
// QNetworkAccessManager.
HttpMgr::ManagerFactory &factory()
{
    static HttpMgr::ManagerFactory f;
    return f;
}

QNetworkAccessManager *newManager(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return new QNetworkAccessManager(parent);
}

// The body of a form POST. The network layer sends a request again by itself when its connection
// drops before the reply begins; for a POST the server may well have stored the first one (a study-
// data group twice). This body cannot be rewound, so the layer reports the drop instead
// (ContentReSendError) and one send of ours is one request on the wire.
class OneShotBody : public QIODevice
{
public:
    // Opened read-only at once, since the network layer reads an upload device that is already
    // open.
    explicit OneShotBody(const QByteArray &data) : m_data(data) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 size() const override { return m_data.size(); }
    // The unread part of m_data plus whatever QIODevice still holds in its own buffer: a 100-byte
    // body with 40 bytes read reports 60 plus that buffer.
    qint64 bytesAvailable() const override { return m_data.size() - m_pos + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_pos >= m_data.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        // Hands out at most what is left of m_data; at the end n is 0, which tells the reader the
        // body is over.
        const qint64 n = qMin(max, qint64(m_data.size()) - m_pos);
        memcpy(out, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    // The body is read-only, so every write is refused with -1.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_data;
    qint64 m_pos = 0;
};

QNetworkReply *postOnce(QNetworkAccessManager *manager, QNetworkRequest request, const QByteArray &data)
{
    // Streamed as it is, so nothing keeps a copy that could be sent again.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // The size is given up front, as a sequential body that is not buffered cannot be measured by
    // reading it first.
    request.setHeader(QNetworkRequest::ContentLengthHeader, data.size());
    auto *body = new OneShotBody(data);
    QNetworkReply *reply = manager->post(request, body);
    // The body lives as the reply's child and goes with it; with no reply nothing holds it, so it
    // is deleted here.
    if (reply)
        body->setParent(reply);
    else
        delete body;
    return reply;
}

// Percent-encodes everything but the unreserved characters, so "&", "=", "+" and "%" in a
// value can never be read as form syntax.
QByteArray encode(const QString &text)
{
    // With no exception list, only letters, digits and "-._~" stay as they are: "a b&c" becomes
    // "a%20b%26c".
    return QUrl::toPercentEncoding(text);
}
}

HttpMgr *HttpMgr::instance()
{
    // Built once through create(), so the content-type table is filled before any caller gets the
    // instance.
    return CallOnceSingleton<HttpMgr>::instance(&HttpMgr::create);
}

HttpMgr *HttpMgr::create()
{
    auto *mgr = new HttpMgr();
    mgr->init();
    return mgr;
}

void HttpMgr::initInstance()
{
    // Only brings the singleton into being, for a caller that wants it made early.
    instance();
}

void HttpMgr::setNetworkAccessManagerFactory(ManagerFactory f)
{
    // Applies to managers made after this call, including the one a reset builds; the current
    // manager is kept.
    factory() = std::move(f);
}

HttpMgr::HttpMgr()
{
    m_manager = newManager(this);
}

void HttpMgr::init()
{
    // Lower-case file suffixes mapped to the Content-Type of an upload's file part, looked up by
    // guessFileContentType.
    m_contentTypes.insert(QStringLiteral("jpg"), QStringLiteral("image/jpeg"));
    m_contentTypes.insert(QStringLiteral("jpeg"), QStringLiteral("image/jpeg"));
    m_contentTypes.insert(QStringLiteral("png"), QStringLiteral("image/png"));
    m_contentTypes.insert(QStringLiteral("gif"), QStringLiteral("image/gif"));
    m_contentTypes.insert(QStringLiteral("zip"), QStringLiteral("application/zip"));
    m_contentTypes.insert(QStringLiteral("txt"), QStringLiteral("text/plain"));
}

void HttpMgr::resetNetworkAccessManager()
{
    // The old manager stays a child of this object; the new one gets the kept cookie jar only when
    // shareCookieJar runs.
    m_manager = newManager(this);
}

void HttpMgr::setCommonHeaders(QNetworkRequest &request)
{
    // The host MAC address identifies the device, both in x-uuid and at the end of User-Agent.
    const QString deviceId = StringUtility::getHostMacAddress();
    request.setRawHeader("x-c", "4");
    request.setRawHeader("x-v", "1");
    request.setRawHeader("x-vs", "1.0");
    request.setRawHeader("x-sn", "5e0d7a93c1f84b26e9a0d3c7b18f4e62");
    request.setRawHeader("x-uuid", deviceId.toLatin1());
    request.setRawHeader("User-Agent",
                         (QStringLiteral("Quenbar windows_%1;(PC);IDFA").arg(QStringLiteral("1.1.3")) + deviceId).toUtf8());
    // x-ssotoken is sent only once a token exists, so calls made before log-in go without it.
    const QString token = userInfoMgr::instance()->getToken();
    if (!token.isEmpty())
        request.setRawHeader("x-ssotoken", token.toUtf8());
}

void HttpMgr::shareCookieJar(bool useCookieJar)
{
    // Does nothing before the first POST has kept a jar, for a call that does not ask for it, or
    // when the manager already has that jar.
    if (useCookieJar && m_cookieJar && m_manager->cookieJar() != m_cookieJar)
        m_manager->setCookieJar(m_cookieJar);
}

QNetworkReply *HttpMgr::sendWithRetry(bool useCookieJar, const std::function<QNetworkReply *()> &send)
{
    // send runs at most twice. The error is read right after sending, so only a failure the reply
    // reports at once leads to the resend; a later one reaches the holder.
    QNetworkReply *reply = send();
    if (reply && reply->error() == QNetworkReply::UnknownNetworkError) {
        // The first reply is dropped, a new manager takes the kept cookie jar, and send runs again
        // on it, since the callers' lambdas read m_manager each time they are called.
        reply->deleteLater();
        resetNetworkAccessManager();
        shareCookieJar(useCookieJar);
        reply = send();
        if (reply)
            qCDebug(lcNetwork, "network error on first send, resent on a new manager, error now:%d", int(reply->error()));
    }
    // A null reply is logged here; get and post then return null to their callers.
    if (!reply)
        qCCritical(lcNetwork, "reply is null");
    return reply;
}

QString HttpMgr::formBody(const QList<QPair<QString, QString>> &fields)
{
    // Fields keep their order: {("a","1"),("b","x&y")} gives "a=1&b=x%26y", and an empty list
    // gives an empty string. The bytes are all ASCII, so fromLatin1 changes nothing.
    QByteArray body;
    for (const auto &f : fields) {
        if (!body.isEmpty())
            body += '&';
        body += encode(f.first) + '=' + encode(f.second);
    }
    return QString::fromLatin1(body);
}

NetWorkReplyHolder *HttpMgr::get(const QString &url, const QMap<QString, QString> &params, bool useCookieJar,
                                 int timeoutMs)
{
    qCInfo(lcNetwork, "get url:%s, params:%s", qUtf8Printable(url), qUtf8Printable(StringUtility::mapToString(params)));
    QUrl qurl(url);
    // Params come from a QMap, so the query lists them sorted by key; a query already in the url
    // is replaced when params is not empty.
    if (!params.isEmpty()) {
        QByteArray query;
        for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
            if (!query.isEmpty())
                query += '&';
            query += encode(it.key()) + '=' + encode(it.value());
        }
        // StrictMode takes the already encoded text as it is, with no second encoding.
        qurl.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    QNetworkRequest request(qurl);
    setCommonHeaders(request);
    shareCookieJar(useCookieJar);
    // The lambda captures request by reference, so a resend carries the same url and headers.
    QNetworkReply *reply = sendWithRetry(useCookieJar, [&] { return m_manager->get(request); });
    if (!reply)
        return nullptr;
    return new NetWorkReplyHolder(reply, url, timeoutMs);
}

NetWorkReplyHolder *HttpMgr::post(const QString &url, const QString &body, bool useCookieJar, int timeoutMs)
{
    qCInfo(lcNetwork, "post url:%s, params:%s", qUtf8Printable(url), qUtf8Printable(LogMgr::excerpt(body)));
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    setCommonHeaders(request);
    shareCookieJar(useCookieJar);
    // The body goes out as UTF-8; text made by formBody is ASCII, so its bytes are unchanged.
    const QByteArray data = body.toUtf8();
    // Each call of the lambda makes a new OneShotBody from data, so a resend on a new manager
    // starts again from the first byte.
    QNetworkReply *reply = sendWithRetry(useCookieJar, [&] { return postOnce(m_manager, request, data); });
    if (!reply)
        return nullptr;
    // The first POST with a reply is the log-in; its session cookies serve the calls after it.
    if (!m_cookieJar)
        m_cookieJar = m_manager->cookieJar();
    return new NetWorkReplyHolder(reply, url, timeoutMs);
}

NetWorkReplyHolder *HttpMgr::upload(const QString &url, const QString &fileControlName, const QString &filePath,
                                    const QMap<QString, QString> &params)
{
    qCInfo(lcNetwork, "upload url:%s, fileControlName:%s, filePath:%s", qUtf8Printable(url),
           qUtf8Printable(fileControlName), qUtf8Printable(filePath));
    // Once posted, multiPart becomes the reply's child, so it and the file under it live as long
    // as the reply.
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);

    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, guessFileContentType(filePath));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data;name=\"%1\";filename=\"%2\"")
                               .arg(QStringLiteral("file"), QFileInfo(filePath).fileName()));
    auto *file = new QFile(filePath, multiPart);
    if (!file->open(QIODevice::ReadOnly))
        qCCritical(lcNetwork, "open file failed");
    filePart.setBodyDevice(file);
    multiPart->append(filePart);

    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(it.key()));
        // Field values are sent in the local 8-bit encoding.
        part.setBody(it.value().toLocal8Bit());
        multiPart->append(part);
    }

    // An upload goes without the common headers, the cookie jar and the resend of sendWithRetry.
    QNetworkRequest request{QUrl(url)};
    QNetworkReply *reply = m_manager->post(request, multiPart);
    if (!reply) {
        qCCritical(lcNetwork, "reply is null");
        delete multiPart;
        return nullptr;
    }
    multiPart->setParent(reply);
    return new NetWorkReplyHolder(reply, url, -1);
}

NetWorkDownloadReplyHolder *HttpMgr::download(QObject *receiver, const QString &url, const QString &dirPath,
                                              QString fileName, bool skipIfExists)
{
    // With no file name given, the url itself is handed to the holder as the name, along with
    // dirPath.
    if (fileName.isEmpty())
        fileName = url;
    qCInfo(lcNetwork, "download urlString:%s, path:%s", qUtf8Printable(url), qUtf8Printable(dirPath));
    // When the file is already there, a holder with a null reply is returned and no request is
    // sent.
    if (skipIfExists && NetWorkDownloadReplyHolder::isFileAlreadyDownloaded(fileName, dirPath)) {
        qCInfo(lcNetwork, "isFileAlreadyDownloaded true");
        return new NetWorkDownloadReplyHolder(receiver, fileName, dirPath, skipIfExists, nullptr);
    }
    qCInfo(lcNetwork, "download filepath:%s", qUtf8Printable(fileName));
    // A download goes without the common headers and the cookie jar.
    QNetworkReply *reply = m_manager->get(QNetworkRequest(QUrl(url)));
    if (!reply) {
        qCCritical(lcNetwork, "reply is null");
        return nullptr;
    }
    return new NetWorkDownloadReplyHolder(receiver, fileName, dirPath, skipIfExists, reply);
}

QString HttpMgr::guessFileContentType(const QString &filePath)
{
    qCInfo(lcNetwork, "guessFileContentType filePath:%s", qUtf8Printable(filePath));
    const QString fileName = QFileInfo(filePath).fileName();
    // The text after the last dot, trimmed and lower-cased for the lookup: "Photo.JPG" gives "jpg"
    // and so "image/jpeg". No dot, an empty suffix or an unknown one each give
    // application/octet-stream.
    const int dot = fileName.lastIndexOf('.');
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1).trimmed();
    if (suffix.isEmpty()) {
        qCCritical(lcNetwork, "no suffix");
        return QStringLiteral("application/octet-stream");
    }
    const auto it = m_contentTypes.constFind(suffix.toLower());
    if (it == m_contentTypes.constEnd()) {
        qCCritical(lcNetwork, "can't find content type with suffix:%s", qUtf8Printable(suffix));
        return QStringLiteral("application/octet-stream");
    }
    return it.value();
}

void HttpMgr::SavePhpSessionId(const QVariant &cookies)
{
    // cookies is expected to hold a QList<QNetworkCookie>; a variant of another type yields an
    // empty list and nothing is stored.
    const QList<QNetworkCookie> list = cookies.value<QList<QNetworkCookie>>();
    for (const QNetworkCookie &cookie : list) {
        // A session cookie is as good as a password: its value stays out of the log.
        qCInfo(lcNetwork, "phpsessionid:name:%s, value:%s", cookie.name().constData(),
               cookie.value().isEmpty() ? "" : "***");
        // Compared in upper case, so "phpsessid" also matches; with several such cookies the last
        // one is stored.
        if (QString::fromLatin1(cookie.name()).toUpper() == QLatin1String("PHPSESSID"))
            setPhpSessionId(QString::fromLatin1(cookie.value()));
    }
}

void HttpMgr::setPhpSessionId(const QString &id)
{
    LogMgr::addSecret(id);
    qCInfo(lcNetwork, "phpsessionid:setPhpSessionId:%s", id.isEmpty() ? "" : "***");
    m_phpSessionId = id;
}
