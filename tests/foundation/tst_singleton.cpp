/*
 * Checks the once-only helpers behind the app's singletons: callOnce with a shared atomic flag,
 * singletonInstance, CallOnceSingleton with a factory, and ZoDataManager::instance. Two threads
 * race the helpers, and counters in the anonymous namespace record how many calls or constructions
 * took place.
 */
#include <QtTest>

#include <atomic>

#include "singletonmgrbase.h"
#include "zodatamanager.h"

namespace {
// Counts Counted constructions across the whole run; the 20 ms sleep in the constructor widens the
// window in which a second thread could build a second object.
std::atomic<int> g_created{0};
struct Counted {
    Counted() { ++g_created; QThread::msleep(20); }
};
struct Created {
    // Raised by each constructor and lowered by each destructor, so it gives the number of live
    // objects.
    static std::atomic<int> alive;
    Created() { ++alive; }
    ~Created() { --alive; }
    static Created *create() { return new Created; }
};
std::atomic<int> Created::alive{0};
}

class TstSingleton : public QObject
{
    Q_OBJECT
private slots:
    void callOnceRunsOnceUnderTwoThreads()
    {
        // Repeated: a lost race shows only now and then.
        for (int round = 0; round < 20; ++round) {
            // A fresh flag each round, starting at CallOnceRequest, so each round is a new first
            // call.
            QBasicAtomicInt flag = Q_BASIC_ATOMIC_INITIALIZER(CallOnceRequest);
            std::atomic<int> calls{0};
            std::atomic<int> sawFinished{0};
            std::atomic<int> ready{0};
            auto body = [&] {
                ++calls;
                // Keep the winner busy so the loser really has to wait.
                QThread::msleep(5);
            };
            auto run = [&] {
                ++ready;
                // Each thread spins until both have raised ready, so they reach callOnce close
                // together.
                while (ready.load() < 2) {
                }
                callOnce(body, flag);
                // Once callOnce returns, the flag must read CallOnceFinished in both threads, the
                // one that waited included.
                if (flag.loadAcquire() == CallOnceFinished)
                    ++sawFinished;
            };
            QThread *a = QThread::create(run);
            QThread *b = QThread::create(run);
            a->start();
            b->start();
            QVERIFY(a->wait(5000));
            QVERIFY(b->wait(5000));
            delete a;
            delete b;
            QCOMPARE(calls.load(), 1);
            QCOMPARE(sawFinished.load(), 2);
            QCOMPARE(flag.loadAcquire(), int(CallOnceFinished));
        }
    }

    void callOnceWithFinishedFlagDoesNothing()
    {
        // With the flag already finished, callOnce must skip the body.
        QBasicAtomicInt flag = Q_BASIC_ATOMIC_INITIALIZER(CallOnceFinished);
        int calls = 0;
        callOnce([&] { ++calls; }, flag);
        QCOMPARE(calls, 0);
    }

    void instanceReturnsOneObjectAcrossThreads()
    {
        Counted *seen[2] = {nullptr, nullptr};
        QThread *a = QThread::create([&] { seen[0] = singletonInstance<Counted>(); });
        QThread *b = QThread::create([&] { seen[1] = singletonInstance<Counted>(); });
        a->start();
        b->start();
        QVERIFY(a->wait(5000));
        QVERIFY(b->wait(5000));
        delete a;
        delete b;
        QVERIFY(seen[0]);
        QCOMPARE(seen[0], seen[1]);
        QCOMPARE(singletonInstance<Counted>(), seen[0]);
        // One construction shows both threads received the same object.
        QCOMPARE(g_created.load(), 1);
    }

    void managerInstanceHasNoParent()
    {
        ZoDataManager *m = ZoDataManager::instance();
        QCOMPARE(ZoDataManager::instance(), m);
        // Without a parent, no QObject owner deletes the manager.
        QVERIFY(!m->parent());
    }

    void callOnceSingletonCreatesOnce()
    {
        Created *first = CallOnceSingleton<Created>::instance(&Created::create);
        QVERIFY(first);
        QCOMPARE(CallOnceSingleton<Created>::instance(&Created::create), first);
        // One live object after two calls: the second call neither built a new object nor
        // destroyed the first.
        QCOMPARE(Created::alive.load(), 1);
    }
};

QTEST_GUILESS_MAIN(TstSingleton)
#include "tst_singleton.moc"
