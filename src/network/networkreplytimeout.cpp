#include "networkreplytimeout.h"

#include <QDebug>
#include <QNetworkReply>
#include <QTimer>

NetworkReplyTimeout::NetworkReplyTimeout(QNetworkReply *reply, const int msec) : QObject(reply)
{
    qInfo("timeout:init msec:%d", msec);
    if (reply && reply->isRunning()) {
        qInfo("timeout:start timer");
        QTimer::singleShot(msec, this, &NetworkReplyTimeout::onTimeout);
    }
}

void NetworkReplyTimeout::onTimeout()
{
    qInfo("timeout:onTimeout");
    auto *reply = qobject_cast<QNetworkReply *>(parent());
    if (reply && reply->isRunning()) {
        qInfo("timeout:reply is running, really timeout");
        emit timeout();
    }
}
