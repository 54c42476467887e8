/*
 * Reads bytes from loopback TCP connections into a buffer per socket and cuts them into requests
 * once the headers and their Content-Length body are complete. Each request goes to the virtual
 * answer(), and serve() and send() then write what it returns: at once, after a timer, in timed
 * pieces, cut short, parked until releaseHeld(), or not at all. m_buffers and m_ids, keyed by
 * socket, track live connections; an entry leaves them on disconnect, refusal or closeAll().
 * Static helpers decode form text and multipart bodies for subclasses.
 */
#include "localhttpserver.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

// The whole query is decoded again on each call; an absent name and an empty value both give an
// empty string.
QString HttpRequest::queryValue(const QString &name) const
{
    for (const auto &pair : LocalHttpServer::decodeForm(query))
        if (pair.first == name)
            return pair.second;
    return QString();
}

// Output follows the request's header order, not the order of names; a header whose name appears
// twice in names is appended twice.
HeaderList HttpRequest::headersNamed(const QList<QByteArray> &names) const
{
    HeaderList out;
    for (const auto &h : headers)
        for (const QByteArray &n : names)
            if (h.first.compare(n, Qt::CaseInsensitive) == 0)
                out.append(h);
    return out;
}

HttpResponse HttpResponse::json(const QByteArray &body, int status)
{
    HttpResponse r;
    r.status = status;
    r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    r.body = body;
    return r;
}

HttpResponse HttpResponse::file(const QByteArray &data, const QByteArray &contentType)
{
    HttpResponse r;
    r.headers = {{"Content-Type", contentType}};
    r.body = data;
    return r;
}

// serve() returns without writing anything, so the connection stays open until the client or
// closeAll() drops it.
HttpResponse HttpResponse::hang()
{
    HttpResponse r;
    r.action = Hang;
    return r;
}

// Status, headers, body and timing are kept; serve() turns the action back into Respond when it
// parks the answer.
HttpResponse HttpResponse::held(HttpResponse response)
{
    response.action = Held;
    return response;
}

HttpResponse HttpResponse::close()
{
    HttpResponse r;
    r.action = Close;
    return r;
}

HttpResponse HttpResponse::withStatus(int code, const QByteArray &body)
{
    HttpResponse r;
    r.status = code;
    r.headers = {{"Content-Type", "text/html"}};
    r.body = body;
    return r;
}

// Codes not listed get the phrase "Status", so refuse(socket, 413) writes "HTTP/1.1 413 Status".
static QByteArray reasonFor(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    closeAll();
}

bool LocalHttpServer::listen(quint16 port, const QHostAddress &address)
{
    return m_server.listen(address, port);
}

quint16 LocalHttpServer::port() const
{
    return m_server.serverPort();
}

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

QString LocalHttpServer::url(const QString &pathAndQuery) const
{
    QString p = pathAndQuery;
    if (p.startsWith('/'))
        p.remove(0, 1);
    return baseUrl() + p;
}

void LocalHttpServer::closeAll()
{
    // Clearing both maps makes onReadyRead ignore any late data from sockets that are still being
    // deleted; held answers stay queued, and their guarded pointers go null once the sockets are
    // gone.
    const auto sockets = m_buffers.keys();
    for (QTcpSocket *s : sockets) {
        s->abort();
        s->deleteLater();
    }
    m_buffers.clear();
    m_ids.clear();
}

void LocalHttpServer::onNewConnection()
{
    // One newConnection signal can stand for several pending sockets, so all of them are drained;
    // ids start at 1 and keep rising for the server's lifetime.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        m_ids.insert(socket, ++m_connectionCount);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_ids.remove(socket);
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket *socket)
{
    // Sockets dropped by refuse() or closeAll() can still signal; their bytes are discarded.
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buf = m_buffers[socket];
    buf += socket->readAll();
    // One read can hold several pipelined requests, so parsing repeats until the headers or body
    // are incomplete.
    for (;;) {
        const int headerEnd = buf.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Lines are split on '\n' and then trimmed, which strips the '\r' of each CRLF.
        const QList<QByteArray> lines = buf.left(headerEnd).split('\n');
        HttpRequest req;
        // For "GET /a?b=1 HTTP/1.1" this gives method GET, target /a?b=1, path /a and query b=1.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        req.method = requestLine.value(0);
        req.target = requestLine.value(1);
        const int q = req.target.indexOf('?');
        req.path = q < 0 ? req.target : req.target.left(q);
        req.query = q < 0 ? QByteArray() : req.target.mid(q + 1);
        // Without a Content-Length header the body is empty; if the header repeats, the last value
        // wins.
        qint64 length = 0;
        bool chunked = false;
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            req.headers.append({name, value});
            if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
            else if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0)
                chunked = true;
        }
        // Bodies are read by their announced length only; anything else would be misread as
        // the next request.
        if (chunked || length < 0) {
            refuse(socket, 411);
            return;
        }
        if (length > kMaxBodyBytes) {
            refuse(socket, 413);
            return;
        }
        // Waits for more bytes; with headers ending at index 100 and length 50, 154 bytes must be
        // buffered.
        if (buf.size() < headerEnd + 4 + length)
            return;
        // The int casts cannot overflow because length is at most kMaxBodyBytes here.
        req.body = buf.mid(headerEnd + 4, int(length));
        buf.remove(0, headerEnd + 4 + int(length));
        req.connectionId = m_ids.value(socket);
        serve(socket, req);
        // answer() may have led to closeAll() or a refusal that removed this socket, which also
        // invalidates the buf reference, so parsing stops.
        if (!m_buffers.contains(socket))
            return;
    }
}

HttpResponse LocalHttpServer::answer(const HttpRequest &request)
{
    Q_UNUSED(request)
    return HttpResponse::withStatus(404, "Not Found");
}

void LocalHttpServer::serve(QTcpSocket *socket, const HttpRequest &request)
{
    // The guard lets delayed or held sends skip a socket that was deleted in the meantime.
    HttpResponse response = answer(request);
    QPointer<QTcpSocket> guard(socket);
    if (response.action == HttpResponse::Hang)
        return;
    if (response.action == HttpResponse::Held) {
        response.action = HttpResponse::Respond;
        // Stored with Respond so a later send() writes it normally; the path has no query, which
        // is what heldCount(path) and releaseHeld(path) match.
        m_held.append({guard, response, request.path});
        return;
    }
    if (response.delayMs > 0)
        QTimer::singleShot(response.delayMs, this, [this, guard, response] { send(guard, response); });
    else
        send(guard, response);
}

int LocalHttpServer::heldCount(const QByteArray &path) const
{
    // Entries whose connection has closed still count.
    return int(std::count_if(m_held.begin(), m_held.end(), [&](const HeldAnswer &h) { return h.path == path; }));
}

void LocalHttpServer::releaseHeld()
{
    // m_held is emptied before anything is sent, so heldCount() is 0 afterwards.
    sendHeld(std::exchange(m_held, {}));
}

void LocalHttpServer::releaseHeld(const QByteArray &path)
{
    // Matching entries keep their oldest-first order, and the others stay queued in theirs.
    QList<HeldAnswer> due;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->path == path) {
            due.append(*it);
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    sendHeld(due);
}

void LocalHttpServer::sendHeld(const QList<HeldAnswer> &answers)
{
    for (const HeldAnswer &entry : answers) {
        const QPointer<QTcpSocket> socket = entry.socket;
        const HttpResponse response = entry.response;
        if (response.delayMs > 0)
            QTimer::singleShot(response.delayMs, this, [this, socket, response] { send(socket, response); });
        else
            send(socket, response);
    }
}

void LocalHttpServer::refuse(QTcpSocket *socket, int status)
{
    qWarning("http: refused a request (%d) from connection %d", status, m_ids.value(socket));
    // closeAfterBytes 0 sends the status line and headers, then aborts; removing the buffer first
    // makes any remaining bytes on this socket be ignored.
    HttpResponse r = HttpResponse::withStatus(status);
    r.closeAfterBytes = 0;
    m_buffers.remove(socket);
    send(socket, r);
}

void LocalHttpServer::send(QPointer<QTcpSocket> socket, const HttpResponse &response)
{
    // A null pointer means the connection was deleted before a delayed or held answer was due.
    if (!socket)
        return;
    if (response.action == HttpResponse::Close) {
        socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
            + (response.reason.isEmpty() ? reasonFor(response.status) : response.reason) + "\r\n";
    bool hasLength = false;
    for (const auto &h : response.headers) {
        head += h.first + ": " + h.second + "\r\n";
        if (h.first.compare("content-length", Qt::CaseInsensitive) == 0)
            hasLength = true;
    }
    // The length is taken from the full body even when it is cut later, so the client is told more
    // than it receives.
    if (!hasLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: keep-alive\r\n\r\n";

    QByteArray body = response.body;
    // With a 1000-byte body and closeAfterBytes 300, the client is told 1000 bytes, gets 300, and
    // the connection is aborted.
    const bool cut = response.closeAfterBytes >= 0;
    if (cut)
        body = body.left(response.closeAfterBytes);
    if (response.chunkSize <= 0) {
        socket->write(head + body);
        socket->flush();
        if (cut) {
            // Up to one second is allowed for the bytes to leave before abort() throws away
            // anything unsent.
            socket->waitForBytesWritten(1000);
            socket->abort();
        }
        return;
    }
    socket->write(head);
    // Pieces go out on a timer so the client sees real progress.
    auto offset = std::make_shared<int>(0);
    auto timer = new QTimer(this);
    timer->setInterval(qMax(0, response.chunkIntervalMs));
    // For a 10-byte body and chunkSize 4 the ticks write 4, 4 and 2 bytes, and the offset of 12
    // stops the timer; an empty body stops it on the first tick.
    connect(timer, &QTimer::timeout, this, [socket, body, offset, timer, cut, size = response.chunkSize] {
        // If the connection is gone, the timer schedules its own deletion.
        if (!socket) {
            timer->deleteLater();
            return;
        }
        socket->write(body.mid(*offset, size));
        socket->flush();
        *offset += size;
        if (*offset >= body.size()) {
            timer->stop();
            timer->deleteLater();
            if (cut) {
                socket->waitForBytesWritten(1000);
                socket->abort();
            }
        }
    });
    timer->start();
}

QList<QPair<QString, QString>> LocalHttpServer::decodeForm(const QByteArray &form)
{
    QList<QPair<QString, QString>> out;
    if (form.isEmpty())
        return out;
    for (const QByteArray &pair : form.split('&')) {
        const int eq = pair.indexOf('=');
        QByteArray k = eq < 0 ? pair : pair.left(eq);
        QByteArray v = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // '+' is replaced before percent-decoding, so "%2B" stays a literal plus; "a=1&b=%26"
        // gives (a,1),(b,&), and a piece without '=' gets an empty value.
        k.replace('+', ' ');
        v.replace('+', ' ');
        out.append({QString::fromUtf8(QByteArray::fromPercentEncoding(k)),
                    QString::fromUtf8(QByteArray::fromPercentEncoding(v))});
    }
    return out;
}

static QByteArray dispositionParam(const QByteArray &disposition, const QByteArray &key)
{
    const QByteArray needle = key + "=\"";
    int at = 0;
    // For 'form-data; name="f"; filename="x.wav"', key name yields f and key filename yields
    // x.wav; a missing key yields an empty array.
    while ((at = disposition.indexOf(needle, at)) >= 0) {
        // "name" must not match the tail of "filename"
        if (at == 0 || disposition.at(at - 1) == ';' || disposition.at(at - 1) == ' ') {
            const int start = at + needle.size();
            const int end = disposition.indexOf('"', start);
            return disposition.mid(start, end - start);
        }
        at += needle.size();
    }
    return QByteArray();
}

QList<LocalHttpServer::Part> LocalHttpServer::parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    QList<Part> parts;
    const int b = contentType.indexOf("boundary=");
    if (b < 0)
        return parts;
    // A quoted boundary is unwrapped; an unquoted one runs to the end of the header value.
    QByteArray boundary = contentType.mid(b + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    // A preamble before the first delimiter is skipped; a body without a delimiter gives no parts.
    int pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // "--" right after a delimiter marks the closing one.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const int headerEnd = body.indexOf("\r\n\r\n", pos);
        // The CRLF before the next delimiter belongs to the delimiter, not to the part's data; if
        // no blank line or next delimiter is found, parsing stops and returns the parts found so
        // far.
        const int next = body.indexOf("\r\n" + delimiter, headerEnd);
        if (headerEnd < 0 || next < 0)
            break;
        Part part;
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            const int colon = l.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = l.left(colon).trimmed();
            const QByteArray value = l.mid(colon + 1).trimmed();
            part.headers.append({name, value});
            if (name.compare("content-disposition", Qt::CaseInsensitive) == 0)
                part.contentDisposition = value;
            else if (name.compare("content-type", Qt::CaseInsensitive) == 0)
                part.contentType = value;
        }
        part.name = dispositionParam(part.contentDisposition, "name");
        part.fileName = dispositionParam(part.contentDisposition, "filename");
        part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts.append(part);
        // next + 2 points at the next delimiter itself, which the loop then steps over.
        pos = next + 2;
    }
    return parts;
}
