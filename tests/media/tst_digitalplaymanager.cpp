/*
 * Checks the portfolio recording player on the fake media backend, whose clock moves only when
 * advance is called and whose files last 3000 ms by default. init builds a fresh manager for each
 * test and takes the fake from its backend; cleanup destroys the manager. The tests cover position
 * reports that carry the duration, resuming a paused file without a reload, ignoring seeks while
 * stopped, stopping at the file end and reloading from zero, and reloading when another file is
 * asked for.
 */
#include "digitalplaymanager.h"
#include "fakemediabackend.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The portfolio player on a fake player with a manual clock.
class TestDigitalPlayManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaBackend::install(); }
    void cleanupTestCase() { FakeMediaBackend::uninstall(); }
    void init();
    void cleanup() { m_mgr.reset(); }

    void reportsPositionsWithTheDuration();
    void loadedPausedFileResumes();
    void seekingWhileStoppedDoesNothing();
    void fileEndStopsAndRestartsFromTheBeginning();
    void otherFileReloads();

private:
    std::unique_ptr<DigitalPlayManager> m_mgr;
    FakeMediaBackend *m_fake = nullptr;
};

void TestDigitalPlayManager::init()
{
    m_mgr = std::make_unique<DigitalPlayManager>();
    // The cast fails unless install in initTestCase made the manager build the fake.
    m_fake = qobject_cast<FakeMediaBackend *>(m_mgr->backend());
    QVERIFY(m_fake);
    m_fake->setDefaultDuration(3000);
}

void TestDigitalPlayManager::reportsPositionsWithTheDuration()
{
    QSignalSpy updates(m_mgr.get(), &DigitalPlayManager::signal_updatePosition);
    QVERIFY(m_mgr->startPlayMidea("rec.wav") != nullptr);
    m_fake->advance(1201);
    // At the load, then every 500 ms.
    QCOMPARE(updates.count(), 3);
    QCOMPARE(updates.at(1).at(0).toLongLong(), 500);
    QCOMPARE(updates.at(1).at(1).toLongLong(), 3000);
    QCOMPARE(updates.at(2).at(0).toLongLong(), 1000);
}

void TestDigitalPlayManager::loadedPausedFileResumes()
{
    QSignalSpy states(m_mgr.get(), &DigitalPlayManager::signal_stateChanged);
    m_mgr->startPlayMidea("rec.wav");
    m_fake->advance(800);
    m_mgr->mediaPause();
    QCOMPARE(m_fake->state(), MediaBackend::PausedState);
    const qint64 pos = m_fake->position();

    // The same file while paused resumes in place: no second load, and the position is kept.
    m_mgr->startPlayMidea("rec.wav");
    QCOMPARE(m_fake->state(), MediaBackend::PlayingState);
    QCOMPARE(m_fake->loadCount(), 1);
    QCOMPARE(m_fake->position(), pos);
    // Already playing: left as it is.
    m_mgr->startPlayMidea("rec.wav");
    QCOMPARE(m_fake->loadCount(), 1);
    QCOMPARE(states.last().at(0).value<MediaBackend::State>(), MediaBackend::PlayingState);
}

void TestDigitalPlayManager::seekingWhileStoppedDoesNothing()
{
    // Asked for before any file is loaded, and again after stop. The seek list stays empty until
    // playback is running.
    m_mgr->skipPlayTime(1000);
    m_mgr->startPlayMidea("rec.wav");
    m_fake->advance(100);
    m_mgr->mediaPlayStop();
    m_mgr->skipPlayTime(1000);
    QVERIFY(m_fake->seeks().isEmpty());

    m_mgr->startPlayMidea("rec.wav");
    m_fake->advance(100);
    m_mgr->skipPlayTime(2000);
    QCOMPARE(m_fake->seeks(), QList<qint64>{2000});
}

void TestDigitalPlayManager::fileEndStopsAndRestartsFromTheBeginning()
{
    QSignalSpy updates(m_mgr.get(), &DigitalPlayManager::signal_updatePosition);
    QSignalSpy states(m_mgr.get(), &DigitalPlayManager::signal_stateChanged);
    m_mgr->startPlayMidea("rec.wav");
    // 3500 ms runs past the 3000 ms end.
    m_fake->advance(3500);
    QCOMPARE(m_fake->state(), MediaBackend::StoppedState);
    QCOMPARE(states.last().at(0).value<MediaBackend::State>(), MediaBackend::StoppedState);
    // The slider reaches the end.
    QCOMPARE(updates.last().at(0).toLongLong(), 3000);

    m_mgr->startPlayMidea("rec.wav");
    // After the end, asking for the same file loads it again from 0.
    QCOMPARE(m_fake->loadCount(), 2);
    QCOMPARE(m_fake->position(), 0);
}

void TestDigitalPlayManager::otherFileReloads()
{
    m_mgr->startPlayMidea("one.wav");
    m_fake->advance(100);
    // A different file always loads, even while another is playing.
    m_mgr->startPlayMidea("two.wav");
    QCOMPARE(m_fake->loadCount(), 2);
    QCOMPARE(m_fake->file(), QString("two.wav"));
}

QTEST_MAIN(TestDigitalPlayManager)
#include "tst_digitalplaymanager.moc"
