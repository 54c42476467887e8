#include "networkdownloadreplyholder.h"

#include "filewrite.h"
#include "networklog.h"
#include "pathutil.h"
#include "singletonmgrbase.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#define THIS_ID quintptr(this)

namespace {
constexpr qint64 kReadBufferBytes = 1024 * 1024;
int g_stallTimeoutMs = NetWorkDownloadReplyHolder::kStallTimeoutMs;
}

void NetWorkDownloadReplyHolder::setStallTimeoutMs(int ms)
{
    g_stallTimeoutMs = ms;
}

int NetWorkDownloadReplyHolder::stallTimeoutMs()
{
    return g_stallTimeoutMs;
}

NetWorkDownloadReplyHolder::NetWorkDownloadReplyHolder(QObject *receiver, const QString &name,
                                                       const QString &dirPath, bool useFinalName,
                                                       QNetworkReply *reply)
    : QObject(receiver), m_name(name), m_dirPath(dirPath), m_reply(reply), m_useFinalName(useFinalName),
      m_stallTimer(this)
{
    qCInfo(lcNetwork, "this:%llx, ctor url:%s, dirPath:%s", qulonglong(THIS_ID), qUtf8Printable(name),
           qUtf8Printable(dirPath));
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(EVENT_TYPE_ON_START)));
    if (reply) {
        // Unbounded, a fast server piles the whole file into the reply before the GUI thread
        // reads it, and then copies and writes it in one go; 1 MB at a time keeps each read short.
        reply->setReadBufferSize(kReadBufferBytes);
        connect(reply, &QNetworkReply::readyRead, this, &NetWorkDownloadReplyHolder::slot_readyRead);
        connect(reply, &QNetworkReply::finished, this, &NetWorkDownloadReplyHolder::slot_finished);
        connect(reply, &QNetworkReply::errorOccurred, this, &NetWorkDownloadReplyHolder::slot_error);
        connect(reply, &QNetworkReply::downloadProgress, this, &NetWorkDownloadReplyHolder::slot_downloadProgress);
        // A server that keeps the connection open and sends nothing would hold the download,
        // and the dialog over the window, for good.
        m_stallTimer.setSingleShot(true);
        connect(&m_stallTimer, &QTimer::timeout, this, &NetWorkDownloadReplyHolder::slot_stalled);
        m_stallTimer.start(g_stallTimeoutMs);
    }
    initDownloadFile();
}

NetWorkDownloadReplyHolder::~NetWorkDownloadReplyHolder()
{
    qCInfo(lcNetwork, "this:%llx,network reply:NetWorkDownloadReplyHolder dies", qulonglong(THIS_ID));
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        // The holder may die inside one of the reply's own signals.
        m_reply->deleteLater();
    }
    // A download cut short leaves no partial file behind.
    discardTempFile();
}

QString NetWorkDownloadReplyHolder::getDownloadFileName(const QString &name)
{
    return PathUtil::downloadFileName(name);
}

QString NetWorkDownloadReplyHolder::getDownloadFilePath(const QString &name, const QString &dirPath)
{
    return QDir(dirPath).filePath(getDownloadFileName(name));
}

bool NetWorkDownloadReplyHolder::isFileAlreadyDownloaded(const QString &name, const QString &dirPath)
{
    return QFileInfo::exists(getDownloadFilePath(name, dirPath));
}

QString NetWorkDownloadReplyHolder::createTempFilePath(const QString &finalPath)
{
    return finalPath + yelt::kDownloadingSuffix + QUuid::createUuid().toString();
}

void NetWorkDownloadReplyHolder::initDownloadFile()
{
    if (m_useFinalName) {
        m_filePath = getDownloadFilePath(m_name, m_dirPath);
        if (QFileInfo::exists(m_filePath)) {
            qCInfo(lcNetwork, "this:%llx,file already exists", qulonglong(THIS_ID));
            QCoreApplication::postEvent(this, new QEvent(QEvent::Type(EVENT_TYPE_ON_ALREADY_EXISTS)));
            return;
        }
        m_finalPath = m_filePath;
        m_filePath = createTempFilePath(m_filePath);
    } else {
        m_filePath = m_dirPath;
    }
    if (!m_reply)
        return;
    m_file.setFileName(m_filePath);
    // Unbuffered: a write the store does not take fails at once, with the system's reason.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        qCCritical(lcNetwork, "this:%llx,open download file failed:%s", qulonglong(THIS_ID),
                   qUtf8Printable(m_file.errorString()));
}

void NetWorkDownloadReplyHolder::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case EVENT_TYPE_ON_START:
        if (m_shouldAbort) {
            qCInfo(lcNetwork, "this:%llx,shouldAbort is true, no need to emit signal", qulonglong(THIS_ID));
        } else if (!m_onStartSent) {
            m_onStartSent = true;
            emit signal_onStart();
        }
        break;
    case EVENT_TYPE_ON_ALREADY_EXISTS:
        qCInfo(lcNetwork, "this:%llx,recv EVENT_TYPE_ON_ALREADY_EXISTS", qulonglong(THIS_ID));
        m_file.close();
        if (!m_shouldAbort) {
            emit signal_onSuccess(m_filePath);
            emit signal_onFinish();
        }
        break;
    case EVENT_TYPE_ON_ABORT:
        emit signal_abort();
        break;
    default:
        break;
    }
}

void NetWorkDownloadReplyHolder::slot_readyRead()
{
    if (!writeReceived()) {
        // Nothing more of the file can be kept: receiving the rest would hold the connection,
        // and the dialog over the window, for nothing. The reply ends here, and the download fails
        // as it would have at its end. Its own cancellation report must not come as a second
        // failure; the reply stays ours until the holder dies.
        m_stallTimer.stop();
        m_errorHandled = true;
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        finish();
    }
}

bool NetWorkDownloadReplyHolder::writeReceived()
{
    if (!m_reply)
        return true;
    const QByteArray data = m_reply->readAll();
    if (!data.isEmpty() && m_stallTimer.isActive())
        m_stallTimer.start(g_stallTimeoutMs);
    if (!m_file.isOpen() || m_writeFailed)
        return true;
    QString reason;
    if (!FileWrite::writeAll(m_file, data.constData(), data.size(), &reason)) {
        m_writeFailed = true;
        // A full disk, said as such: a support log must not blame the network or the server.
        qCCritical(lcNetwork, "this:%llx,writing the download failed: %s", qulonglong(THIS_ID), qUtf8Printable(reason));
        return false;
    }
    return true;
}

void NetWorkDownloadReplyHolder::slot_downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    if (bytesReceived > 0 && m_stallTimer.isActive())
        m_stallTimer.start(g_stallTimeoutMs);
    if (bytesTotal <= 0) {
        qCWarning(lcNetwork, "this:%llx,bytesTotal is -1", qulonglong(THIS_ID));
        return;
    }
    if (m_shouldAbort)
        return;
    emit signal_downloadProgress(double(bytesReceived) / double(bytesTotal) * 100.0, bytesReceived, bytesTotal);
}

void NetWorkDownloadReplyHolder::discardTempFile()
{
    if (m_file.isOpen())
        m_file.close();
    // Only a file of our own making: the folder or a name the caller chose may hold ".yelt".
    if (!m_finalPath.isEmpty() && QFileInfo::exists(m_filePath))
        QFile::remove(m_filePath);
}

void NetWorkDownloadReplyHolder::mvTempFileFinal()
{
    if (m_finalPath.isEmpty()) {
        qCCritical(lcNetwork, "error");
        return;
    }
    // A write that fails here is judged below with the rest.
    writeReceived();
    m_file.close();
    const QString finalPath = m_finalPath;
    m_finalPath.clear();
    const QVariant status = m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    if (m_writeFailed) {
        // A file missing some of its bytes must never take the final name (why was logged).
        QFile::remove(m_filePath);
    } else if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        // A redirect ends without a network error, but its page is not the file; kept under the
        // final name it would never be fetched again.
        qCCritical(lcNetwork, "this:%llx,http status %d, not the file", qulonglong(THIS_ID), status.toInt());
        QFile::remove(m_filePath);
    } else if (!QFile::rename(m_filePath, finalPath)) {
        // Another download of the same file finished first; its file stands.
        QFile::remove(m_filePath);
    }
    m_filePath = finalPath;
}

void NetWorkDownloadReplyHolder::slot_finished()
{
    m_stallTimer.stop();
    if (m_errorHandled) {
        qCInfo(lcNetwork, "this:%llx,already handled in error", qulonglong(THIS_ID));
        return;
    }
    finish();
}

void NetWorkDownloadReplyHolder::finish()
{
    mvTempFileFinal();
    // A listener may end the receiver, and this holder with it.
    QPointer<NetWorkDownloadReplyHolder> self(this);
    // A file the caller named stays where it is, but one that missed bytes is no success.
    const bool missedBytes = m_writeFailed && !m_useFinalName;
    if (QFileInfo::exists(m_filePath) && !missedBytes) {
        if (!m_shouldAbort)
            emit signal_onSuccess(m_filePath);
    } else {
        qCCritical(lcNetwork, "this:%llx,mvTempFileFinal failed", qulonglong(THIS_ID));
        if (!m_shouldAbort)
            emit signal_onFailure(-999);
    }
    if (self)
        onFinished();
}

void NetWorkDownloadReplyHolder::onFinished()
{
    m_file.close();
    if (!m_shouldAbort)
        emit signal_onFinish();
}

void NetWorkDownloadReplyHolder::slot_error(QNetworkReply::NetworkError code)
{
    qCCritical(lcNetwork, "this:%llx,slot_error, code:%d", qulonglong(THIS_ID), int(code));
    m_stallTimer.stop();
    m_errorHandled = true;
    discardTempFile();
    if (m_shouldAbort)
        return;
    QPointer<NetWorkDownloadReplyHolder> self(this);
    if (!m_onStartSent) {
        m_onStartSent = true;
        emit signal_onStart();
    }
    if (self)
        emit signal_onFailure(-int(code));
    if (self)
        onFinished();
}

void NetWorkDownloadReplyHolder::abort()
{
    qCInfo(lcNetwork, "this:%llx,abort", qulonglong(THIS_ID));
    m_stallTimer.stop();
    m_shouldAbort = true;
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    reply->abort();
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    m_reply = nullptr;
    discardTempFile();
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(EVENT_TYPE_ON_ABORT)));
}

void NetWorkDownloadReplyHolder::slot_stalled()
{
    if (!m_reply || m_errorHandled || m_shouldAbort)
        return;
    qCCritical(lcNetwork, "this:%llx,no byte for %d ms, the download is given up", qulonglong(THIS_ID), g_stallTimeoutMs);
    // Its own cancellation report must not come as a second failure; the reply stays ours until
    // the holder dies.
    disconnect(m_reply, nullptr, this, nullptr);
    m_reply->abort();
    slot_error(QNetworkReply::TimeoutError);
}
