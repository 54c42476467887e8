#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as it reached the server, bytes exactly as sent.
struct RecordedRequest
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
};

// What the server does with a request.
struct TestHttpResponse
{
    enum Action { Respond, Hang, Close };
    Action action = Respond;
    int status = 200;
    QByteArray reason; // derived from status when empty
    HeaderList headers;
    QByteArray body;
    int delayMs = 0;          // before anything is sent
    int chunkSize = 0;        // > 0: body goes out in pieces ...
    int chunkIntervalMs = 0;  // ... this far apart
    int closeAfterBytes = -1; // >= 0: announce the full length, send this much of the body, close

    static TestHttpResponse json(const QByteArray &body, int status = 200);
    static TestHttpResponse file(const QByteArray &data, const QByteArray &contentType = "application/octet-stream");
    static TestHttpResponse hang();
    static TestHttpResponse close();
    static TestHttpResponse withStatus(int code, const QByteArray &body = QByteArray());
};

// In-process HTTP/1.1 server on 127.0.0.1. Answers from per-path fixtures (a queue of one-shot
// answers first, then a fixed answer, then the default), records every request.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<TestHttpResponse(const RecordedRequest &)>;

    explicit TestHttpServer(QObject *parent = nullptr);
    ~TestHttpServer() override;

    bool listen();
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>/"
    QString url(const QString &pathAndQuery) const;

    // Path without query, e.g. "/components/x/".
    void setRoute(const QByteArray &path, const TestHttpResponse &response);
    void enqueue(const QByteArray &path, const TestHttpResponse &response);
    void setDefaultResponse(const TestHttpResponse &response);
    // Takes precedence over everything else when set.
    void setHandler(Handler handler);

    QList<RecordedRequest> requests() const { return m_requests; }
    int requestCount() const { return m_requests.size(); }
    void clearRequests() { m_requests.clear(); }
    int connectionCount() const { return m_connectionCount; }
    // Runs the event loop until at least n requests arrived or the time is up.
    bool waitForRequests(int n, int timeoutMs = 5000);
    // Drops every open connection (hanging ones included).
    void closeAll();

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

signals:
    void requestReceived(int index);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void serve(QTcpSocket *socket, const RecordedRequest &request);
    void send(QPointer<QTcpSocket> socket, const TestHttpResponse &response);
    TestHttpResponse responseFor(const RecordedRequest &request);

    QTcpServer m_server;
    QHash<QByteArray, TestHttpResponse> m_routes;
    QHash<QByteArray, QList<TestHttpResponse>> m_queues;
    TestHttpResponse m_default;
    Handler m_handler;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QHash<QTcpSocket *, int> m_ids;
    int m_connectionCount = 0;
};
