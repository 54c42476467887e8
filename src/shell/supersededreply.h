#pragma once
#include <QObject>

#include "entitynetworkreplyholder.h"

// True when the answer comes from a request that a newer one has replaced (the slot's sender is
// a reply holder other than the latest); a slot called directly has no such sender.
inline bool isSupersededReply(const QObject *sender, const QObject *latest)
{
    return qobject_cast<const EntityNetworkReplyHolder *>(sender) && sender != latest;
}
