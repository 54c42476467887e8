#pragma once
#include <QObject>

// A paged list keeps one request that counts: a newer request (a reload, a new filter) makes the
// older one's reply stale. Called from a reply's handler with the reporting holder: ends that
// holder's life and tells whether its reply is the one that counts. A direct call, without a
// holder, counts.
inline bool takeLatestReply(QObject *holder, const QObject *current)
{
    if (!holder)
        return true;
    holder->deleteLater();
    return holder == current;
}
