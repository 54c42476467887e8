#include "uploaddatathread.h"

#include "entitynetworkreplyholder.h"
#include "networklog.h"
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
    groupIds.clear();
    index = 0;
    takeNewGroups();
    // A store that cannot write may hold more than it shows: groups kept in memory and the journal,
    // or all of them behind another program's lock. The run waits for it.
    const bool writable = SqlUtlity::instance()->takesWrites();
    if (!groupIds.isEmpty() || !writable) {
        g_running = this;
        if (writable)
            uploadNext();
        else
            waitForStore();
    }
    qCDebug(lcNetwork, "UploadDataThread finish...");
}

void UploadDataThread::uploadNext()
{
    // The next request would go out under another account's token.
    if (currentUserId() != m_userId) {
        finishRun();
        return;
    }
    // A store that cannot write could not delete a group the server took either, and the group
    // would go a second time: the groups wait until it writes again.
    if (!SqlUtlity::instance()->takesWrites()) {
        waitForStore();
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

// Only the groups stored or made when a start comes: a start follows the end of a part, so they
// are complete, while a group created later may belong to a part still being played. Groups this
// run has met already (sent, refused, or in flight with rows written since) wait for the next run.
void UploadDataThread::takeNewGroups()
{
    if (userInfoMgr::instance()->isOffline())
        return;
    SqlUtlity *store = SqlUtlity::instance();
    // The groups made while the store was away are not in it yet.
    for (int id : store->selectGroupId(0, m_userId) + store->groupsMadeThisRun(m_userId))
        addGroup(id);
}

// After a wait for the store: what it could not show before, the groups of earlier runs. The
// groups this run made are taken only at a start.
void UploadDataThread::takeEarlierGroups()
{
    SqlUtlity *store = SqlUtlity::instance();
    for (int id : store->selectGroupId(0, m_userId)) {
        if (!store->madeThisRun(id))
            addGroup(id);
    }
}

void UploadDataThread::addGroup(int id)
{
    // A group made while the store was away has a second id once it is written.
    SqlUtlity *store = SqlUtlity::instance();
    const int storeId = store->storeGroupId(id);
    for (int known : qAsConst(groupIds)) {
        if (store->storeGroupId(known) == storeId)
            return;
    }
    groupIds.append(id);
}

void UploadDataThread::waitForStore()
{
    qCWarning(lcNetwork, "UploadDataThread: the store cannot write now; the groups wait until it can");
    holder = nullptr; // nothing is on its way meanwhile
    m_waitingForStore = true;
    connect(SqlUtlity::instance(), &SqlUtlity::signal_storeWritable, this, &UploadDataThread::resumeAfterStore,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void UploadDataThread::resumeAfterStore()
{
    disconnect(SqlUtlity::instance(), &SqlUtlity::signal_storeWritable, this, &UploadDataThread::resumeAfterStore);
    // A second report may have been queued before the first one came.
    if (!m_waitingForStore)
        return;
    m_waitingForStore = false;
    // Another account logged in meanwhile; its own run sends its groups.
    if (g_running != this) {
        finishRun();
        return;
    }
    takeEarlierGroups();
    uploadNext();
}

void UploadDataThread::finishRun()
{
    if (g_running == this)
        g_running = nullptr;
    deleteLater();
}

void UploadDataThread::onTimedOut()
{
    qCWarning(lcNetwork, "UploadDataThread: request timed out, groups stay for the next run");
    if (g_running == this)
        g_running = nullptr;
}

void UploadDataThread::slot_onUploadSuccess(QString response)
{
    // Rows written while the request was on its way stay for the next run.
    SqlUtlity::instance()->deleteStudydataUpTo(groupIds.at(index), m_lastRow);
    ++index;
    uploadNext();
    qCDebug(lcNetwork) << "slot_onUploadSuccess:" << response;
}

void UploadDataThread::slot_onUploadFailure(QString response)
{
    ++index;
    uploadNext();
    qCDebug(lcNetwork) << "slot_onUploadFailure:" << response;
}
