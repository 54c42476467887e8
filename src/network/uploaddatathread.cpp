#include "uploaddatathread.h"

#include "entitynetworkreplyholder.h"
#include "sqlutlity.h"
#include "userinfomgr.h"
#include "zamtowebhttpapi.h"

#include <QDebug>

namespace {
QPointer<UploadDataThread> g_running;
}

int UploadDataThread::currentUserId()
{
    return userInfoMgr::instance()->getUserInfo().id;
}

UploadDataThread *UploadDataThread::start(QObject *parent)
{
    if (g_running && g_running->m_userId != currentUserId()) {
        // Another account logged in: the old run ends with the reply it awaits, a new one
        // starts for the new account.
        g_running = nullptr;
    }
    if (g_running) {
        // Two runs side by side could post one group twice.
        g_running->takeNewGroups();
        return g_running;
    }
    auto *upload = new UploadDataThread(parent);
    upload->run();
    return upload;
}

UploadDataThread *UploadDataThread::running()
{
    return g_running;
}

int UploadDataThread::sendingGroup()
{
    const UploadDataThread *run = g_running;
    if (!run || !run->holder || run->index >= run->groupIds.size())
        return 0;
    return run->groupIds.at(run->index);
}

UploadDataThread::UploadDataThread(QObject *parent) : QObject(parent) {}

UploadDataThread::~UploadDataThread() = default;

void UploadDataThread::run()
{
    if (userInfoMgr::instance()->isOffline())
        return;
    m_userId = currentUserId();
    groupIds = SqlUtlity::instance()->selectGroupId(0, m_userId);
    index = 0;
    if (!groupIds.isEmpty()) {
        g_running = this;
        uploadNext();
    }
    qDebug("UploadDataThread finish...");
}

void UploadDataThread::uploadNext()
{
    // The next request would go out under another account's token.
    if (currentUserId() != m_userId) {
        finishRun();
        return;
    }
    // While the store keeps rows it cannot write, it could not delete a group the server took
    // either, and the group would go a second time: the groups wait until it writes again.
    if (SqlUtlity::instance()->pendingCount() > 0) {
        qWarning("UploadDataThread: the store cannot write now; groups wait for the next run");
        finishRun();
        return;
    }
    while (index < groupIds.size()) {
        const QString json = SqlUtlity::instance()->selectStudydata(groupIds.at(index));
        if (json.isEmpty()) {
            ++index;
            continue;
        }
        m_lastRow = SqlUtlity::instance()->selectStudydataLastRow(groupIds.at(index));
        holder = ZamtoWebHttpApi::postKivransaveData(this, json);
        connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this, &UploadDataThread::slot_onUploadSuccess);
        connect(holder, &EntityNetworkReplyHolder::signal_onError, this, &UploadDataThread::slot_onUploadFailure);
        // A time-out reports neither success nor error; its abort ends the run.
        connect(holder, &EntityNetworkReplyHolder::signal_onAbort, this, &UploadDataThread::onTimedOut);
        return;
    }
    finishRun();
}

// Only the groups stored when a start comes: a start follows the end of a part, so they are
// complete, while a group created later may belong to a part still being played. Groups this run
// has met already (sent, refused, or in flight with rows written since) wait for the next run.
void UploadDataThread::takeNewGroups()
{
    if (userInfoMgr::instance()->isOffline())
        return;
    for (int id : SqlUtlity::instance()->selectGroupId(0, m_userId)) {
        if (!groupIds.contains(id))
            groupIds.append(id);
    }
}

void UploadDataThread::finishRun()
{
    if (g_running == this)
        g_running = nullptr;
    deleteLater();
}

void UploadDataThread::onTimedOut()
{
    qWarning("UploadDataThread: request timed out, groups stay for the next run");
    if (g_running == this)
        g_running = nullptr;
}

void UploadDataThread::slot_onUploadSuccess(QString response)
{
    // Rows written while the request was on its way stay for the next run.
    SqlUtlity::instance()->deleteStudydataUpTo(groupIds.at(index), m_lastRow);
    ++index;
    uploadNext();
    qDebug() << "slot_onUploadSuccess:" << response;
}

void UploadDataThread::slot_onUploadFailure(QString response)
{
    ++index;
    uploadNext();
    qDebug() << "slot_onUploadFailure:" << response;
}
