#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class EntityNetworkReplyHolder;

namespace coursetest {
// The server calls that an action made for a page (the reply holders it left among the page's
// direct children), watched until the page has read their answers. That the server saw a request
// says nothing of when its answer is read: on a slow machine that comes well after, after the
// test's next click for instance. A holder reports an answer in one go, so when the watch has
// heard of it the page's own slots have run as well.
class ReplyWatch : public QObject
{
public:
    // Runs the action and takes the holders it made.
    ReplyWatch(QObject *page, const std::function<void()> &action);
    // Holders made before, whose answers are still to come (held by the test server, say).
    explicit ReplyWatch(const QList<EntityNetworkReplyHolder *> &holders);

    // The calls the action made, oldest first.
    QList<EntityNetworkReplyHolder *> holders() const;
    bool asked() const { return !m_holders.isEmpty(); }
    // Whether the call's answer (success, failure or abort) has been read, or its holder went
    // without one: either way nothing more comes of it.
    bool isRead(int index) const;
    // Runs the event loop until every call made is read; false when there was none or the time
    // is up.
    bool waitUntilRead(int timeoutMs = 30000) const;

private:
    void watch(EntityNetworkReplyHolder *holder);

    struct Watched
    {
        QPointer<EntityNetworkReplyHolder> holder;
        bool read = false;
    };
    QList<Watched> m_holders;
};

// Runs the action and waits until the page has read the answer to every call it made.
bool answered(QObject *page, const std::function<void()> &action, int timeoutMs = 30000);
} // namespace coursetest
