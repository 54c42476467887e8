/*
 * Wraps one QNetworkReply and turns its signals into one ordered set of reports for the caller: a
 * start, then either a success and finish, or a finish, failure and error, with abort and download
 * progress on the side. The body is gathered chunk by chunk and completed on finish or on error.
 * The start is posted from the constructor and sent at most once, whichever path reaches it first.
 * m_shouldAbort is set by setShouldAbort, a time-out or the destructor, and silences the later
 * success and progress reports. m_errorHandled stops finished from also reporting a success after
 * an error.
 */
#include "networkreplyholder.h"

#include "httpmgr.h"
#include "logmgr.h"
#include "networklog.h"
#include "networkreplytimeout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkRequest>

NetWorkReplyHolder::NetWorkReplyHolder(QNetworkReply *reply, const QString &url, int timeoutMs)
    : m_reply(reply), m_url(url), m_timeoutMs(timeoutMs)
{
    // Posted, not emitted: a caller can connect to signal_onStart only after this constructor
    // returns, so the start reaches it through the event loop, even for a null reply.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(EVENT_TYPE_ON_START)));
    if (!reply)
        return;
    connect(reply, &QNetworkReply::readyRead, this, &NetWorkReplyHolder::slot_readyRead);
    connect(reply, &QNetworkReply::finished, this, &NetWorkReplyHolder::slot_finished);
    connect(reply, &QNetworkReply::errorOccurred, this, &NetWorkReplyHolder::slot_error);
    connect(reply, &QNetworkReply::downloadProgress, this, &NetWorkReplyHolder::slot_downloadProgress);
    connect(reply, &QNetworkReply::sslErrors, this, &NetWorkReplyHolder::slot_sslErrors);
    // Only a positive time-out arms a watcher; the watcher is a child of the reply and dies with
    // it.
    if (timeoutMs > 0) {
        qCInfo(lcNetwork, "timeout:init timeoutMilliseconds:%d", timeoutMs);
        auto *timeout = new NetworkReplyTimeout(reply, timeoutMs);
        connect(timeout, &NetworkReplyTimeout::timeout, this, &NetWorkReplyHolder::slot_reply_timeout);
    }
}

NetWorkReplyHolder::~NetWorkReplyHolder()
{
    qCInfo(lcNetwork, "network reply:NetWorkReplyHolder dies");
    qCInfo(lcNetwork, "abort:setShouldAbort:%d", 1);
    m_shouldAbort = true;
    if (m_reply) {
        // No report may leave a holder that is being destroyed.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        qCInfo(lcNetwork, "network reply:QNetworkReply dies");
        // The holder may die inside one of the reply's own signals.
        m_reply->deleteLater();
    }
}

// Passing false only clears the flag. Passing true aborts the reply, and any error report the
// abort brings then finds the flag set and sends only signalNetworkError.
void NetWorkReplyHolder::setShouldAbort(bool shouldAbort)
{
    qCInfo(lcNetwork, "abort:setShouldAbort:%d", shouldAbort ? 1 : 0);
    m_shouldAbort = shouldAbort;
    if (!shouldAbort)
        return;
    if (m_reply) {
        m_reply->abort();
        m_reply->close();
    }
    // Posted, so signal_onAbort follows whatever the caller emits next, e.g. slot_reply_timeout's
    // failure report.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(EVENT_TYPE_ON_ABORT)));
}

void NetWorkReplyHolder::emitOnStartSignal()
{
    qCInfo(lcNetwork, "emitOnStartSignal");
    m_onStartSent = true;
    emit signal_onStart();
}

// Other event types are ignored. A holder aborted before its posted start arrives never reports a
// start.
void NetWorkReplyHolder::customEvent(QEvent *event)
{
    if (int(event->type()) == EVENT_TYPE_ON_START) {
        qCInfo(lcNetwork, "recv EVENT_TYPE_ON_START");
        if (m_shouldAbort) {
            qCWarning(lcNetwork, "abort");
            return;
        }
        if (!m_onStartSent)
            emitOnStartSignal();
    } else if (int(event->type()) == EVENT_TYPE_ON_ABORT) {
        qCInfo(lcNetwork, "recv EVENT_TYPE_ON_ABORT");
        emit signal_onAbort();
    }
}

void NetWorkReplyHolder::slot_readyRead()
{
    // Chunks gather in m_body as they arrive; finish and error read what is left, so m_body ends
    // up holding the whole body.
    if (m_reply)
        m_body += m_reply->readAll();
}

void NetWorkReplyHolder::slot_finished()
{
    // Qt sends finished after errorOccurred for a failed reply, and the error path has already
    // reported it.
    if (m_errorHandled) {
        qCInfo(lcNetwork, "already handled in error");
        return;
    }
    if (m_shouldAbort) {
        qCWarning(lcNetwork, "abort");
        return;
    }
    if (m_reply)
        m_body += m_reply->readAll();
    savePhpSessionId();
    const QString response = QString::fromUtf8(m_body);
    // A reply may run to megabytes: its start and its size are enough for the log.
    qCInfo(lcNetwork, "signal_onSuccess, url:%s, size:%d, response:%s", qUtf8Printable(m_url), int(m_body.size()),
           m_bodyLogged ? qUtf8Printable(LogMgr::excerpt(response)) : "(not logged)");
    // A listener may end the holder's owner while it handles the success (the session-ended box
    // runs its own event loop).
    QPointer<NetWorkReplyHolder> self(this);
    // The start precedes the success even when the posted start event is still queued; that event
    // later finds m_onStartSent set and sends nothing.
    if (!m_onStartSent)
        emitOnStartSignal();
    if (!self)
        return;
    emit signal_onSuccess(response);
    if (!self)
        return;
    qCInfo(lcNetwork, "signal_onFinish");
    emit signal_onFinish();
}

void NetWorkReplyHolder::slot_error(QNetworkReply::NetworkError code)
{
    // A form POST may not go out twice (see HttpMgr::post): the network layer then reports the
    // connection that dropped before the reply as this. The caller hears what happened.
    if (code == QNetworkReply::ContentReSendError)
        code = QNetworkReply::RemoteHostClosedError;
    qCCritical(lcNetwork, "NetWorkReplyHolder slot_error, code:%d", int(code));
    m_errorHandled = true;
    // While aborting, the failure is reported only as signalNetworkError, with no start, finish,
    // failure or error report.
    if (m_shouldAbort) {
        qCWarning(lcNetwork, "abort");
        qCCritical(lcNetwork, "NetWorkReplyHolder abort");
        emit signalNetworkError();
        return;
    }
    if (m_reply)
        m_body += m_reply->readAll();
    QPointer<NetWorkReplyHolder> self(this);
    if (!m_onStartSent)
        emitOnStartSignal();
    if (!self)
        return;
    qCInfo(lcNetwork, "signal_onFinish");
    // Unlike the success path, finish comes here before the failure and error reports.
    emit signal_onFinish();
    if (!self)
        return;
    qCInfo(lcNetwork, "signal_onFailure");
    // The code is negated, e.g. RemoteHostClosedError (2) arrives as -2.
    emit signal_onFailure(-int(code));
    if (!self)
        return;
    const QString response = QString::fromUtf8(m_body);
    qCInfo(lcNetwork, "signal_onError:size:%d, %s", int(m_body.size()),
           m_bodyLogged ? qUtf8Printable(LogMgr::excerpt(response)) : "(not logged)");
    emit signal_onError(response);
}

void NetWorkReplyHolder::slot_downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    // A total of -1 means Qt does not know the size; those steps are not passed on.
    if (bytesTotal == -1)
        return;
    if (m_shouldAbort) {
        qCWarning(lcNetwork, "abort");
        return;
    }
    emit signal_downloadProgress(bytesReceived, bytesTotal);
}

void NetWorkReplyHolder::slot_reply_timeout()
{
    qCCritical(lcNetwork, "timeout:slot_reply_timeout, abort, emit failure");
    // The abort comes first, so the reply's own cancel report sends only signalNetworkError;
    // failure 4 is positive, unlike the negated codes from slot_error.
    setShouldAbort(true);
    emit signal_onFailure(4);
}

void NetWorkReplyHolder::slot_sslErrors(QList<QSslError> errors)
{
    // Only logs: with the errors not ignored, Qt fails the reply and the error path reports it.
    QStringList texts;
    for (const QSslError &e : errors)
        texts << e.errorString();
    qCWarning(lcNetwork) << "slot_sslErrors errors:" << texts;
}

void NetWorkReplyHolder::savePhpSessionId()
{
    // Hands HttpMgr the cookie header the request sent and the Set-Cookie header the reply
    // brought; either is an empty QVariant when it is absent.
    qCInfo(lcNetwork, "phpsessionid:savePhpSessionId");
    if (!m_reply) {
        qCCritical(lcNetwork, "phpsessionid:empty reply");
        return;
    }
    qCInfo(lcNetwork, "phpsessionid:save request sessionid");
    HttpMgr::instance()->SavePhpSessionId(m_reply->request().header(QNetworkRequest::CookieHeader));
    qCInfo(lcNetwork, "phpsessionid:save response sessionid");
    HttpMgr::instance()->SavePhpSessionId(m_reply->header(QNetworkRequest::SetCookieHeader));
}
