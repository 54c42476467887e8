/*
 * Exercises VideoPlayManager's segment playback on FakeMediaBackend. The fake is installed for the
 * whole test case and advanced by hand in milliseconds, so positions and end times are
 * deterministic. init builds a fresh manager for each test, opens the media gate and sets a 20 s
 * default duration. It also requires a 100 ms report interval and records every
 * signal_playOverThenNext together with the fake's position at that moment. cleanup destroys the
 * spy before the manager it watches and reopens the gate. The tests cover segment ends, the
 * "pause" tag, invalid and out-of-range requests, the closed gate, replays, errors and stop and
 * resume.
 */
#include "fakemediabackend.h"
#include "runstate.h"
#include "videoplaymanager.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The lesson video player's segment machine on a fake player with a manual clock.
class TestVideoPlayManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaBackend::install(); }
    void cleanupTestCase() { FakeMediaBackend::uninstall(); }
    void init();
    void cleanup();

    void segmentEndsAfterItsEnd_data();
    void segmentEndsAfterItsEnd();
    void pauseTagHoldsTheFirstFrame();
    void invalidRequestEndsAtOnce();
    void startBeyondTheFileEndsAtTheFileEnd();
    void closedGateStartsAndReportsNothing();
    void replaysEndWhereTheFirstPlayEnded();
    void errorEndsTheSegment();
    void stopMutes();

private:
    std::unique_ptr<VideoPlayManager> m_mgr;
    FakeMediaBackend *m_fake = nullptr;
    std::unique_ptr<QSignalSpy> m_ends;
    // The fake's position at each end signal, in the same order as m_ends.
    QList<qint64> m_endPositions;
};

void TestVideoPlayManager::init()
{
    RunState::setStopMediaFlag(false);
    m_mgr = std::make_unique<VideoPlayManager>();
    m_fake = qobject_cast<FakeMediaBackend *>(m_mgr->backend());
    QVERIFY(m_fake);
    m_fake->setDefaultDuration(20000);
    // The 100 ms interval is why segmentEndsAfterItsEnd accepts a 100 ms wide window of end
    // positions.
    QCOMPARE(m_fake->notifyInterval(), 100);
    m_ends = std::make_unique<QSignalSpy>(m_mgr.get(), &VideoPlayManager::signal_playOverThenNext);
    m_endPositions.clear();
    // Connected after the spy, it samples the position at the instant the end is emitted.
    connect(m_mgr.get(), &VideoPlayManager::signal_playOverThenNext, this,
            [this] { m_endPositions.append(m_fake->position()); });
}

void TestVideoPlayManager::cleanup()
{
    m_ends.reset();
    m_mgr.reset();
    RunState::setStopMediaFlag(false);
}

void TestVideoPlayManager::segmentEndsAfterItsEnd_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("endsAtOrPast");

    // 500 ms added to the end, tested 300 ms early.
    QTest::newRow("middle of the file") << 5000 << 9000 << 20000 << 9200;
    // Short segments play like any other.
    QTest::newRow("short segment") << 5000 << 5900 << 20000 << 6100;
    // 9900 + 500 overshoots the 10000 ms file, so the end falls at the file end and is tested from
    // 10000 - 300 = 9700.
    QTest::newRow("near the file end") << 7000 << 9900 << 10000 << 9700;
}

void TestVideoPlayManager::segmentEndsAfterItsEnd()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, duration);
    QFETCH(int, endsAtOrPast);
    m_fake->setFileDuration("film.mp4", duration);
    QSignalSpy starts(m_mgr.get(), &VideoPlayManager::signal_playStart);

    QWidget *w = m_mgr->startPlayMidea("film.mp4", start, end, "scene");
    QVERIFY(w != nullptr);
    QCOMPARE(w, m_fake->videoWidget());
    // The segment starts muted and is unmuted only once the first report has arrived, the start
    // signal has fired and the seek to start has been made.
    QVERIFY(m_fake->isMuted());
    m_fake->advance(1);
    QCOMPARE(starts.count(), 1);
    QCOMPARE(m_fake->seeks(), QList<qint64>{start});
    QVERIFY(!m_fake->isMuted());

    // This loop is bounded at 20000 ms of fake time, so a segment that never ends fails the count
    // instead of hanging.
    for (int i = 0; i < 20000 && m_ends->isEmpty(); ++i)
        m_fake->advance(1);
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("scene"));
    const qint64 at = m_endPositions.at(0);
    // The end must fall within one report interval: the middle row accepts 9200 to 9299.
    QVERIFY2(at >= endsAtOrPast && at < endsAtOrPast + 100, qPrintable(QString::number(at)));
    QCOMPARE(m_fake->state(), MediaBackend::PausedState);
    QVERIFY(!m_mgr->isPlaying());
}

void TestVideoPlayManager::pauseTagHoldsTheFirstFrame()
{
    QVERIFY(m_mgr->startPlayMidea("film.mp4", 5000, 9000, "pause") != nullptr);
    // With the "pause" tag, playback halts within about a report of the seek to 5000 and never
    // ends, even after 30 s more.
    m_fake->advance(101);
    QCOMPARE(m_fake->state(), MediaBackend::PausedState);
    QVERIFY(m_fake->position() < 5200);
    m_fake->advance(30000);
    QCOMPARE(m_ends->count(), 0);
    QCOMPARE(m_fake->seeks(), QList<qint64>{5000});
}

// Timings made for a longer file: the segment cannot start, but the lesson must go on.
void TestVideoPlayManager::startBeyondTheFileEndsAtTheFileEnd()
{
    m_fake->setFileDuration("short.mp4", 10000);
    QSignalSpy starts(m_mgr.get(), &VideoPlayManager::signal_playStart);
    // A widget is still returned, but nothing starts or seeks; the only effect is a single end.
    QVERIFY(m_mgr->startPlayMidea("short.mp4", 12000, 15000, "scene9") != nullptr);
    for (int i = 0; i < 20000 && m_ends->isEmpty(); ++i)
        m_fake->advance(1);
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("scene9"));
    QCOMPARE(starts.count(), 0);
    QVERIFY(m_fake->seeks().isEmpty());
    // More time must not produce a second end.
    m_fake->advance(3000);
    QCOMPARE(m_ends->count(), 1);
}

void TestVideoPlayManager::invalidRequestEndsAtOnce()
{
    // An empty path or an end before the start returns null and ends at once, without advancing
    // the clock or loading anything.
    QCOMPARE(m_mgr->startPlayMidea(QString(), 0, 1000, "empty"), nullptr);
    QCOMPARE(m_mgr->startPlayMidea("film.mp4", 3000, 1000, "reversed"), nullptr);
    QCOMPARE(m_ends->count(), 2);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("empty"));
    QCOMPARE(m_ends->at(1).at(0).toString(), QString("reversed"));
    QCOMPARE(m_fake->loadCount(), 0);
}

void TestVideoPlayManager::closedGateStartsAndReportsNothing()
{
    // With the gate closed, even invalid requests return null silently, unlike in
    // invalidRequestEndsAtOnce.
    RunState::setStopMediaFlag(true);
    QCOMPARE(m_mgr->startPlayMidea("film.mp4", 5000, 9000, "gated"), nullptr);
    QCOMPARE(m_mgr->startPlayMidea(QString(), 0, 0, "gated"), nullptr);
    m_fake->advance(10000);
    QCOMPARE(m_ends->count(), 0);
    QCOMPARE(m_fake->loadCount(), 0);

    // A playing segment stops at the next report once the gate closes, without an end.
    RunState::setStopMediaFlag(false);
    m_mgr->startPlayMidea("film.mp4", 5000, 9000, "s");
    m_fake->advance(500);
    RunState::setStopMediaFlag(true);
    // One report interval after the gate closes, the player is stopped.
    m_fake->advance(100);
    QCOMPARE(m_fake->state(), MediaBackend::StoppedState);
    m_fake->advance(10000);
    QCOMPARE(m_ends->count(), 0);
}

void TestVideoPlayManager::replaysEndWhereTheFirstPlayEnded()
{
    m_mgr->startPlayMidea("film.mp4", 5000, 9000, "again");
    m_fake->advance(5000);
    // Each replay runs after the previous end; all three ends share one position, the fake's end
    // position is 9000 + 500 = 9500, and the file is loaded only once.
    m_mgr->rePlayMidea();
    m_fake->advance(5000);
    m_mgr->rePlayMidea();
    m_fake->advance(5000);
    QCOMPARE(m_ends->count(), 3);
    QCOMPARE(m_fake->endPosition(), qint64(9500));
    QCOMPARE(m_endPositions.at(1), m_endPositions.at(0));
    QCOMPARE(m_endPositions.at(2), m_endPositions.at(0));
    QCOMPARE(m_fake->loadCount(), 1);
}

void TestVideoPlayManager::errorEndsTheSegment()
{
    // With a default duration of -1 for the file, the segment must still end within 2 s with its
    // tag.
    m_fake->setDefaultDuration(-1);
    m_mgr->startPlayMidea("missing.mp4", 5000, 9000, "broken");
    m_fake->advance(2000);
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("broken"));
}

void TestVideoPlayManager::stopMutes()
{
    m_mgr->startPlayMidea("film.mp4", 0, 9000, "s");
    m_fake->advance(300);
    QVERIFY(!m_fake->isMuted());
    // Stopping both mutes and stops the player.
    m_mgr->mediaPlayStop();
    QVERIFY(m_fake->isMuted());
    QCOMPARE(m_fake->state(), MediaBackend::StoppedState);

    // Resuming does not depend on a pending segment.
    m_mgr->mediaResume();
    // The player plays again after the stop.
    QCOMPARE(m_fake->state(), MediaBackend::PlayingState);
}

QTEST_MAIN(TestVideoPlayManager)
#include "tst_videoplaymanager.moc"
