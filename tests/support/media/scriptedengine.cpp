#include "scriptedengine.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <cstring>
#include <memory>
#include <thread>

// Only its address is used: eNew returns the one instance in State, so every handle compares
// equal.
struct aiengine
{
    int dummy = 0;
};

namespace scriptedengine {
namespace {

struct State
{
    QMutex mutex;
    Script script;
    aiengine handle;
    aiengine_callback callback = nullptr;
    const void *usrdata = nullptr;
    QByteArray config, params, fed;
    int news = 0, starts = 0, feeds = 0, stops = 0, deletes = 0, nulls = 0;
    QByteArray token;
    bool ended = false;   // the request ended by itself; its result is on its way
    // Held results with their callback, user data and token.
    struct Held
    {
        aiengine_callback cb;
        const void *usr;
        QByteArray token;
        QByteArray message;
    };
    QList<Held> held;
    // Joined at the start of every call so deliveries never overlap.
    std::thread worker;
};

State &st()
{
    static State s;
    return s;
}

// Exactly size bytes, so reading past them is a fault a sanitizer sees.
void deliver(aiengine_callback cb, const void *usr, const QByteArray &token, const QByteArray &msg)
{
    std::unique_ptr<char[]> buf(new char[size_t(msg.size())]);
    memcpy(buf.get(), msg.constData(), size_t(msg.size()));
    cb(usr, token.constData(), 1, buf.get(), msg.size());
}

void join()
{
    if (st().worker.joinable())
        st().worker.join();
}

aiengine *eNew(const char *cfg)
{
    QMutexLocker lock(&st().mutex);
    ++st().news;
    st().config = cfg ? QByteArray(cfg) : QByteArray();
    // failNew yields a null handle, yet the call is still counted and its config kept.
    return st().script.failNew ? nullptr : &st().handle;
}

int eDelete(aiengine *e)
{
    join();
    QMutexLocker lock(&st().mutex);
    if (!e)
        ++st().nulls;
    ++st().deletes;
    return 0;
}

int eStart(aiengine *e, const char *param, char id[64], aiengine_callback cb, const void *usr)
{
    join();
    QMutexLocker lock(&st().mutex);
    if (!e)
        ++st().nulls;
    ++st().starts;
    st().params = param ? QByteArray(param) : QByteArray();
    // A null handle counts in nulls and fails like failStart, after the params are recorded.
    if (st().script.failStart || !e)
        return -1;
    st().callback = cb;
    st().usrdata = usr;
    st().ended = false;
    // Numbered by start count: the second start gets "scripted-token-2", short enough that the
    // copy into id ends with a terminator.
    st().token = "scripted-token-" + QByteArray::number(st().starts);
    strncpy(id, st().token.constData(), 63);
    return 0;
}

// Callers hold the mutex here, so this takes no lock; the worker delivers after the caller
// returns.
void sendResult(aiengine_callback cb, const void *usr, const QByteArray &token, const QByteArray &result)
{
    if (st().script.holdResults)
        st().held.append({cb, usr, token, result});
    else
        st().worker = std::thread([cb, usr, token, result] { deliver(cb, usr, token, result); });
}

int eFeed(aiengine *e, const void *data, int size)
{
    join();
    QByteArray level;
    QByteArray token;
    aiengine_callback cb;
    const void *usr;
    int n = 0;
    {
        QMutexLocker lock(&st().mutex);
        if (!e)
            ++st().nulls;
        // n is zero-based: failFeedAt 2 fails the third feed, which still counts.
        n = st().feeds++;
        if (!e || n == st().script.failFeedAt)
            return -1;
        st().fed.append(static_cast<const char *>(data), size);
        // After the request ended, data is recorded but nothing more is delivered.
        if (st().ended)
            return 0;
        level = st().script.levelMessage;
        cb = st().callback;
        usr = st().usrdata;
        token = st().token;
    }
    // Delivered outside the lock so the callback can call the getters without blocking on the
    // mutex.
    if (!level.isEmpty() && cb)
        deliver(cb, usr, token, level);
    QMutexLocker lock(&st().mutex);
    if (n == st().script.endAtFeed) {
        st().ended = true;
        if (!st().script.resultMessage.isEmpty() && cb)
            sendResult(cb, usr, token, st().script.resultMessage);
    }
    return 0;
}

int eStop(aiengine *e)
{
    join();
    QMutexLocker lock(&st().mutex);
    if (!e)
        ++st().nulls;
    ++st().stops;
    if (!e)
        return -1;
    // The result already went out at the ending feed, so stop only clears the flag.
    if (st().ended) {
        st().ended = false;
        return 0;
    }
    const QByteArray result = st().script.resultMessage;
    aiengine_callback cb = st().callback;
    const void *usr = st().usrdata;
    const QByteArray token = st().token;
    if (result.isEmpty() || !cb)
        return 0;
    sendResult(cb, usr, token, result);
    return 0;
}

} // namespace

// Joining first lets a delivery in flight finish with the old callback before the state clears.
void reset(const Script &script)
{
    join();
    QMutexLocker lock(&st().mutex);
    st().script = script;
    st().callback = nullptr;
    st().usrdata = nullptr;
    st().config.clear();
    st().params.clear();
    st().fed.clear();
    st().token.clear();
    st().held.clear();
    st().news = st().starts = st().feeds = st().stops = st().deletes = st().nulls = 0;
}

AiEngineApi api()
{
    return {eNew, eDelete, eStart, eFeed, eStop};
}

void waitIdle() { join(); }

// Swaps the queue out under the lock, then one worker delivers the held results in order; the
// return value is how many were queued.
int deliverHeld()
{
    join();
    QList<State::Held> held;
    {
        QMutexLocker lock(&st().mutex);
        held.swap(st().held);
    }
    if (!held.isEmpty()) {
        QMutexLocker lock(&st().mutex);
        st().worker = std::thread([held] {
            for (const State::Held &h : held)
                deliver(h.cb, h.usr, h.token, h.message);
        });
    }
    return held.size();
}

// Each getter copies its field under the mutex.
#define SCRIPTED_GETTER(type, name, field)   \
    type name()                              \
    {                                        \
        QMutexLocker lock(&st().mutex);      \
        return st().field;                   \
    }
SCRIPTED_GETTER(QByteArray, config, config)
SCRIPTED_GETTER(QByteArray, lastParams, params)
SCRIPTED_GETTER(QByteArray, fed, fed)
SCRIPTED_GETTER(int, newCount, news)
SCRIPTED_GETTER(int, startCount, starts)
SCRIPTED_GETTER(int, feedCount, feeds)
SCRIPTED_GETTER(int, stopCount, stops)
SCRIPTED_GETTER(int, deleteCount, deletes)
SCRIPTED_GETTER(int, nullHandleCalls, nulls)
SCRIPTED_GETTER(int, heldCount, held.size())
SCRIPTED_GETTER(QByteArray, lastToken, token)
#undef SCRIPTED_GETTER

} // namespace scriptedengine
