/*
 * Arms a one-shot timer for a running reply and reports a time-out only if the reply is still
 * running when the timer fires.
 */
#include "networkreplytimeout.h"

#include <QDebug>
#include <QNetworkReply>
#include <QTimer>

#include "networklog.h"

// The timer belongs to this object, which is a child of the reply, so a reply that is deleted
// early never fires it.
NetworkReplyTimeout::NetworkReplyTimeout(QNetworkReply *reply, const int msec) : QObject(reply)
{
    qCInfo(lcNetwork, "timeout:init msec:%d", msec);
    if (reply && reply->isRunning()) {
        qCInfo(lcNetwork, "timeout:start timer");
        QTimer::singleShot(msec, this, &NetworkReplyTimeout::onTimeout);
    }
}

void NetworkReplyTimeout::onTimeout()
{
    qCInfo(lcNetwork, "timeout:onTimeout");
    auto *reply = qobject_cast<QNetworkReply *>(parent());
    if (reply && reply->isRunning()) {
        qCInfo(lcNetwork, "timeout:reply is running, really timeout");
        emit timeout();
    }
}
