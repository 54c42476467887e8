#pragma once
#include <QObject>

class QNetworkReply;

// Aborts nothing itself: tells its holder when a reply is still running after msec.
// Lives as a child of the reply it watches.
class NetworkReplyTimeout : public QObject
{
    Q_OBJECT
public:
    NetworkReplyTimeout(QNetworkReply *reply, const int msec);

signals:
    void timeout();

private slots:
    void onTimeout();
};
