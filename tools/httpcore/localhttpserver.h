#pragma once
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as it reached the server, bytes exactly as sent.
struct HttpRequest
{
    QByteArray method;
    QByteArray target; // path and query as on the request line
    QByteArray path;   // still percent-encoded
    QByteArray query;  // still percent-encoded, without "?"
    HeaderList headers;
    QByteArray body;
    int connectionId = 0;

    QByteArray header(const QByteArray &name) const; // first match, case-insensitive
    // Headers whose names are in `names`, in the order they were sent.
    HeaderList headersNamed(const QList<QByteArray> &names) const;
    // Decoded value of a query parameter, the first one of that name.
    QString queryValue(const QString &name) const;
};

// What the server does with a request.
struct HttpResponse
{
    // Held: answered as Respond, but only when releaseHeld() lets it go (a test decides when a
    // download or a reply ends, rather than a delay that a slow machine may outrun).
    enum Action { Respond, Hang, Close, Held };
    Action action = Respond;
    int status = 200;
    QByteArray reason; // derived from status when empty
    HeaderList headers;
    QByteArray body;
    int delayMs = 0;          // before anything is sent
    int chunkSize = 0;        // > 0: body goes out in pieces ...
    int chunkIntervalMs = 0;  // ... this far apart
    int closeAfterBytes = -1; // >= 0: announce the full length, send this much of the body, close

    static HttpResponse json(const QByteArray &body, int status = 200);
    static HttpResponse file(const QByteArray &data, const QByteArray &contentType = "application/octet-stream");
    static HttpResponse hang();
    static HttpResponse held(HttpResponse response);
    static HttpResponse close();
    static HttpResponse withStatus(int code, const QByteArray &body = QByteArray());
};

// A small HTTP/1.1 server for loopback use: reads requests with a Content-Length body, hands each
// to answer() and sends what it returns (at once, after a delay, in timed pieces, cut short, or
// not at all). The in-process test server and the demo server are both built on it.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit LocalHttpServer(QObject *parent = nullptr);
    ~LocalHttpServer() override;

    // Port 0 takes a free one.
    bool listen(quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>/"
    QString url(const QString &pathAndQuery) const;

    int connectionCount() const { return m_connectionCount; }
    // Drops every open connection (hanging ones included).
    void closeAll();
    // Answers that wait for releaseHeld(), oldest first; one whose connection closed meanwhile is
    // still counted until it is released.
    int heldCount() const { return m_held.size(); }
    // Those of the requests to one path (without the query).
    int heldCount(const QByteArray &path) const;
    // Sends every held answer, oldest first, each with its delay and pieces as if it came now.
    void releaseHeld();
    // Only those of the requests to one path: a test picks the order in which answers come.
    void releaseHeld(const QByteArray &path);

    // Largest body a request may announce; a larger one is refused with 413.
    static constexpr qint64 kMaxBodyBytes = 256 * 1024 * 1024;

    // Form text ("a=1&b=%26") to ordered, decoded pairs ("+" reads as space).
    static QList<QPair<QString, QString>> decodeForm(const QByteArray &form);

    struct Part
    {
        HeaderList headers;
        QByteArray name;
        QByteArray fileName;
        QByteArray contentDisposition;
        QByteArray contentType;
        QByteArray data;
    };
    // Parts of a multipart/form-data body; the boundary comes from the Content-Type header.
    static QList<Part> parseMultipart(const QByteArray &contentType, const QByteArray &body);

protected:
    // The answer to one request; the default answers 404.
    virtual HttpResponse answer(const HttpRequest &request);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void serve(QTcpSocket *socket, const HttpRequest &request);
    void send(QPointer<QTcpSocket> socket, const HttpResponse &response);
    void refuse(QTcpSocket *socket, int status);

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QHash<QTcpSocket *, int> m_ids;
    struct HeldAnswer
    {
        QPointer<QTcpSocket> socket;
        HttpResponse response;
        QByteArray path;
    };
    void sendHeld(const QList<HeldAnswer> &answers);
    QList<HeldAnswer> m_held;
    int m_connectionCount = 0;
};
