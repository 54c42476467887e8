/*
 * Records every request, then picks its answer in a fixed order: a set handler first, then the
 * next queued one-shot answer for the path, then the path's fixed route, then the default envelope
 * with errcode 0. requestReceived carries the request's index in the recorded list.
 */
#include "testhttpserver.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

TestHttpServer::TestHttpServer(QObject *parent) : LocalHttpServer(parent)
{
    m_default = TestHttpResponse::json(R"({"errcode":0,"errdesc":"","data":{}})");
}

void TestHttpServer::setRoute(const QByteArray &path, const TestHttpResponse &response)
{
    m_routes.insert(path, response);
}

void TestHttpServer::enqueue(const QByteArray &path, const TestHttpResponse &response)
{
    m_queues[path].append(response);
}

void TestHttpServer::setDefaultResponse(const TestHttpResponse &response)
{
    m_default = response;
}

void TestHttpServer::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

// Runs short 10 ms event loops so the server's sockets keep being served while waiting, and
// returns false if fewer than n requests arrived in time.
bool TestHttpServer::waitForRequests(int n, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_requests.size() < n && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return m_requests.size() >= n;
}

TestHttpResponse TestHttpServer::answer(const RecordedRequest &request)
{
    m_requests.append(request);
    TestHttpResponse response = m_default;
    auto q = m_queues.find(request.path);
    auto r = m_routes.find(request.path);
    // A queue is only drained when no handler is set, so a handler leaves enqueued answers
    // untouched.
    if (m_handler)
        response = m_handler(request);
    else if (q != m_queues.end() && !q->isEmpty())
        response = q->takeFirst();
    else if (r != m_routes.end())
        response = *r;
    emit requestReceived(m_requests.size() - 1);
    return response;
}
