/*
 * Watches the network reply holders that an action leaves among a page's direct children until
 * each has reported an answer or been destroyed. The constructor compares the holders before and
 * after the action, and watch connects each new holder's four outcome signals to a flag.
 * waitUntilRead polls those flags through waitFor, and answered combines the two steps.
 */
#include "replywatch.h"

#include "coursetestkit.h"
#include "entitynetworkreplyholder.h"

namespace coursetest {
ReplyWatch::ReplyWatch(QObject *page, const std::function<void()> &action)
{
    // Only direct children count, so a holder made below a child widget of the page is not
    // watched.
    const auto current = [page] {
        return page->findChildren<EntityNetworkReplyHolder *>(QString(), Qt::FindDirectChildrenOnly);
    };
    // The holders alive now stay alive until the event loop runs, so none of the new ones can
    // take the address of an old one.
    const QList<EntityNetworkReplyHolder *> before = current();
    action();
    for (EntityNetworkReplyHolder *holder : current()) {
        if (!before.contains(holder))
            watch(holder);
    }
}

ReplyWatch::ReplyWatch(const QList<EntityNetworkReplyHolder *> &holders)
{
    for (EntityNetworkReplyHolder *holder : holders)
        watch(holder);
}

void ReplyWatch::watch(EntityNetworkReplyHolder *holder)
{
    const int index = m_holders.size();
    m_holders.append({holder, false});
    // The slot captures an index rather than a reference into m_holders, because later appends may
    // move the list's elements. The index stays valid.
    const auto read = [this, index] { m_holders[index].read = true; };
    // With this as the context object, the connections end when the watch is destroyed, so a late
    // signal cannot write into a dead watch.
    connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this, read);
    connect(holder, &EntityNetworkReplyHolder::signal_onFailure, this, read);
    connect(holder, &EntityNetworkReplyHolder::signal_onError, this, read);
    connect(holder, &EntityNetworkReplyHolder::signal_onAbort, this, read);
}

QList<EntityNetworkReplyHolder *> ReplyWatch::holders() const
{
    QList<EntityNetworkReplyHolder *> result;
    for (const Watched &w : m_holders)
        result << w.holder.data();
    return result;
}

bool ReplyWatch::isRead(int index) const
{
    const Watched &w = m_holders.at(index);
    // A holder destroyed without signalling counts as read, so waitUntilRead does not wait for the
    // full timeout on it.
    return w.read || !w.holder;
}

bool ReplyWatch::waitUntilRead(int timeoutMs) const
{
    // An action that made no call yields false, so a test can tell that nothing was asked from the
    // case where the time ran out.
    if (m_holders.isEmpty())
        return false;
    return waitFor(
        [this] {
            for (int i = 0; i < m_holders.size(); ++i)
                if (!isRead(i))
                    return false;
            return true;
        },
        timeoutMs);
}

bool answered(QObject *page, const std::function<void()> &action, int timeoutMs)
{
    // Constructing the watch runs the action.
    const ReplyWatch watch(page, action);
    return watch.waitUntilRead(timeoutMs);
}
} // namespace coursetest
