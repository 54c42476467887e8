#pragma once
#include <QAtomicInt>
#include <QAtomicPointer>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QThread>

// Base of the managers that need a start-up hook besides their constructor.
class SingletonMgrBase : public QObject
{
    Q_OBJECT
public:
    explicit SingletonMgrBase(QObject *parent = nullptr) : QObject(parent) {}
    virtual void init() {}
};

// Process-wide values every layer reads.
namespace yelt {
// Settings key of the remembered log-in.
extern const QString kRememberLoginKey;
// Base address of the server calls until the log-in replaces it.
extern const QString kDefaultBaseUrl;
// Suffix of a file while its download is in progress.
extern const QString kDownloadingSuffix;
}

// States of a callOnce flag.
enum CallOnceState { CallOnceRequest = 0, CallOnceInProgress = 1, CallOnceFinished = 2 };

// Runs func exactly once for the given flag, even when several threads arrive together; the
// losers wait until the winner has finished, so all of them see its effects.
template <typename Function>
inline void callOnce(Function func, QBasicAtomicInt &flag)
{
    // A read-modify-write that changes nothing: a full barrier without racing other callers.
    const int state = flag.fetchAndAddOrdered(0);
    if (state == CallOnceFinished)
        return;
    if (state == CallOnceRequest && flag.testAndSetOrdered(CallOnceRequest, CallOnceInProgress)) {
        func();
        flag.fetchAndStoreOrdered(CallOnceFinished);
        return;
    }
    while (!flag.testAndSetOrdered(CallOnceFinished, CallOnceFinished))
        QThread::yieldCurrentThread();
}

// The getter of a manager that lives until the process ends: created on first use, with no
// parent, under a recursive lock per class. T's constructor must accept no arguments
// (make singletonInstance<T> a friend when it is private).
template <typename T>
inline T *singletonInstance()
{
    static QAtomicPointer<T> s_instance;
    static QRecursiveMutex s_mutex;
    T *p = s_instance.loadAcquire();
    if (p)
        return p;
    QMutexLocker lock(&s_mutex);
    p = s_instance.loadAcquire();
    if (!p) {
        p = new T();
        s_instance.storeRelease(p);
    }
    return p;
}

// A manager created once through its creator on first use and deleted at process exit.
// Usage: `CallOnceSingleton<HttpMgr>::instance(&HttpMgr::create)`.
template <typename T>
class CallOnceSingleton
{
public:
    using Creator = T *(*)();
    static T *instance(Creator create)
    {
        s_creator = create;
        callOnce(initInstance, s_flag);
        return s_instance.loadAcquire();
    }

private:
    struct Guard {
        ~Guard()
        {
            delete s_instance.fetchAndStoreOrdered(nullptr);
            s_creator = nullptr;
        }
    };
    static void initInstance()
    {
        static Guard guard;
        s_instance.storeRelease(s_creator ? s_creator() : nullptr);
    }
    static inline Creator s_creator = nullptr;
    static inline QBasicAtomicInt s_flag = Q_BASIC_ATOMIC_INITIALIZER(CallOnceRequest);
    static inline QBasicAtomicPointer<T> s_instance = Q_BASIC_ATOMIC_INITIALIZER(nullptr);
};
