#pragma once
#include <QObject>
#include <QWidget>

#include "entitynetworkreplyholder.h"

// True when the answer comes from a request that a newer one has replaced (the slot's sender is
// a reply holder other than the latest); a slot called directly has no such sender.
inline bool isSupersededReply(const QObject *sender, const QObject *latest)
{
    return qobject_cast<const EntityNetworkReplyHolder *>(sender) && sender != latest;
}

// A reply that would bring up a page, or swap the list of one, may do so only while the pupil
// still sees the page that asked for it or the page that it fills. Once the pupil has gone
// elsewhere (another page, tab or sub-page, a lesson, log-out), a reply for the page left behind
// only refreshes the cache, and the window stays where the pupil went. A window that is merely
// minimised still shows its page.
inline bool isShownToPupil(const QWidget *page)
{
    return page && page->isVisible();
}
