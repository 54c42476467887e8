/*
 * Counts the requests the loading overlay stands for in one process-wide set. waitFor adds a reply
 * and shows the overlay; whichever of the reply's reports comes first removes it, and the overlay
 * hides once the set is empty.
 */
#include "loadingwaits.h"

#include "entitynetworkreplyholder.h"
#include "zamtomainwindow.h"

#include <QSet>

namespace {
QSet<const QObject *> &outstanding()
{
    static QSet<const QObject *> set;
    return set;
}

void ended(const QObject *reply)
{
    // A reply not in the set (already ended, or never waited for) changes nothing, so late or
    // repeated reports cannot hide the overlay while other requests are still out.
    if (!outstanding().remove(reply))
        return;
    if (outstanding().isEmpty())
        ZamtoMainWindow::instance()->hideLoading();
}
} // namespace

namespace LoadingWaits {

void waitFor(EntityNetworkReplyHolder *reply)
{
    if (!reply)
        return;
    outstanding().insert(reply);
    const QObject *key = reply;
    // Whichever report comes first ends the wait; the others find it ended.
    QObject::connect(reply, &EntityNetworkReplyHolder::signal_onSuccess, [key] { ended(key); });
    QObject::connect(reply, &EntityNetworkReplyHolder::signal_onFailure, [key] { ended(key); });
    QObject::connect(reply, &EntityNetworkReplyHolder::signal_onAbort, [key] { ended(key); });
    QObject::connect(reply, &QObject::destroyed, [key] { ended(key); });
    ZamtoMainWindow::instance()->showLoading(QString());
}

void stopWaitingFor(EntityNetworkReplyHolder *reply)
{
    ended(reply);
}

int pending()
{
    return outstanding().size();
}

} // namespace LoadingWaits
