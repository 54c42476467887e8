#pragma once
#include <QHash>
#include <QList>

#include "localhttpserver.h"

#include <functional>

using RecordedRequest = HttpRequest;
using TestHttpResponse = HttpResponse;

// In-process HTTP/1.1 server on 127.0.0.1. Answers from per-path fixtures (a queue of one-shot
// answers first, then a fixed answer, then the default), records every request.
class TestHttpServer : public LocalHttpServer
{
    Q_OBJECT
public:
    using Handler = std::function<TestHttpResponse(const RecordedRequest &)>;

    explicit TestHttpServer(QObject *parent = nullptr);

    // Path without query, e.g. "/components/x/".
    void setRoute(const QByteArray &path, const TestHttpResponse &response);
    void enqueue(const QByteArray &path, const TestHttpResponse &response);
    void setDefaultResponse(const TestHttpResponse &response);
    // Takes precedence over everything else when set.
    void setHandler(Handler handler);

    QList<RecordedRequest> requests() const { return m_requests; }
    int requestCount() const { return m_requests.size(); }
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until at least n requests arrived or the time is up (the default is a
    // guard with room for a slow machine, as coursetest::waitFor's).
    bool waitForRequests(int n, int timeoutMs = 30000);

signals:
    void requestReceived(int index);

protected:
    TestHttpResponse answer(const RecordedRequest &request) override;

private:
    QHash<QByteArray, TestHttpResponse> m_routes;
    QHash<QByteArray, QList<TestHttpResponse>> m_queues;
    TestHttpResponse m_default;
    Handler m_handler;
    QList<RecordedRequest> m_requests;
};
