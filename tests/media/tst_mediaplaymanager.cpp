/*
 * Tests the lesson audio player's segment handling on the fake backend, with a manual clock, a
 * 20000 ms default duration and a 500 ms report interval. Each test gets a new manager, with the
 * global stop-media flag (the gate) opened before and after. A spy plus a connected lambda records
 * each end signal's tag and the fake's position at that moment. The cases cover where a segment
 * stops relative to its end, short segments that are timed rather than played, requests that
 * cannot play but still end, the gate silencing requests, reuse of a loaded file, replays, a zero
 * duration, errors, competing tags, and pause and resume.
 */
#include "fakemediabackend.h"
#include "mediaplaymanager.h"
#include "runstate.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The lesson audio player's segment machine, driven by a fake player with a manual clock.
class TestMediaPlayManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaBackend::install(); }
    void cleanupTestCase() { FakeMediaBackend::uninstall(); }
    void init();
    void cleanup();

    void segmentEndsNearItsEnd_data();
    void segmentEndsNearItsEnd();
    void shortSegmentEndsAfterItsLengthWithoutPlaying();
    void invalidRequestEndsAtOnce_data();
    void invalidRequestEndsAtOnce();
    void startBeyondTheFileEndsAtTheFileEnd();
    void closedGateStartsAndReportsNothing();
    void closingGateStopsAPlayingSegmentSilently();
    void loadedFileIsNotReloaded();
    void replaysEndWhereTheFirstPlayEnded();
    void zeroDurationRequestsTheSegmentAgain();
    void errorEndsTheSegment();
    void shortSegmentReportsItsOwnTag();
    void shortSegmentIsCancelledByStop();
    void playingSegmentKeepsItsTagWhenAShortOneArrives();
    void pauseAndResume();

private:
    // Records the player's position at every end signal.
    void watchEnds();

    std::unique_ptr<MediaPlayManager> m_mgr;
    FakeMediaBackend *m_fake = nullptr;
    std::unique_ptr<QSignalSpy> m_ends;
    QList<qint64> m_endPositions;
};

void TestMediaPlayManager::init()
{
    // The flag is process-wide, so it is reset before the manager exists and again in cleanup; one
    // test closing the gate would otherwise silence the next.
    RunState::setStopMediaFlag(false);
    m_mgr = std::make_unique<MediaPlayManager>();
    m_fake = qobject_cast<FakeMediaBackend *>(m_mgr->backend());
    QVERIFY(m_fake);
    m_fake->setDefaultDuration(20000);
    // The position windows below assume reports every 500 ms.
    QCOMPARE(m_fake->notifyInterval(), 500);
    m_ends = std::make_unique<QSignalSpy>(m_mgr.get(), &MediaPlayManager::signal_playOverThenNext);
    m_endPositions.clear();
    watchEnds();
}

void TestMediaPlayManager::cleanup()
{
    m_ends.reset();
    m_mgr.reset();
    RunState::setStopMediaFlag(false);
}

void TestMediaPlayManager::watchEnds()
{
    // Reads the position at the moment of the signal. The connection goes away with the manager,
    // which each test rebuilds.
    connect(m_mgr.get(), &MediaPlayManager::signal_playOverThenNext, this,
            [this] { m_endPositions.append(m_fake->position()); });
}

void TestMediaPlayManager::segmentEndsNearItsEnd_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("duration");
    // The lowest accepted end position. The accepted window is one report interval wide, starting
    // there.
    QTest::addColumn<int>("endsAtOrPast");

    // 100 ms added to the end, tested 200 ms early.
    QTest::newRow("middle of the file") << 5000 << 9000 << 20000 << 8900;
    // Within 510 ms of the file end the segment is over.
    QTest::newRow("near the file end") << 7000 << 9900 << 10000 << 9490;
    QTest::newRow("from the file start") << 0 << 3000 << 20000 << 2900;
    // The player halts at the extended end before the next report comes.
    QTest::newRow("end between two reports") << 5000 << 9250 << 20000 << 9150;
}

void TestMediaPlayManager::segmentEndsNearItsEnd()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, duration);
    QFETCH(int, endsAtOrPast);
    m_fake->setFileDuration("lesson.mp3", duration);
    QSignalSpy starts(m_mgr.get(), &MediaPlayManager::signal_playStart);
    QSignalSpy pauses(m_mgr.get(), &MediaPlayManager::signal_playPause);

    QVERIFY(m_mgr->startPlayMidea("lesson.mp3", start, end, "sentence1") != nullptr);
    // Muted while seeking whenever the segment does not start at the file start, and unmuted once
    // the first tick starts it.
    QCOMPARE(m_fake->isMuted(), start > 1);
    QCOMPARE(m_mgr->getInvokerStr(), QString("sentence1"));

    m_fake->advance(1);
    // The seek happens on the first tick after the load, not during startPlayMidea.
    QCOMPARE(m_fake->seeks(), QList<qint64>{start});
    QCOMPARE(starts.count(), 1);
    QVERIFY(!m_fake->isMuted());

    // One-millisecond steps, capped at 20000, so the end position is seen to the millisecond.
    for (int i = 0; i < 20000 && m_ends->isEmpty(); ++i)
        m_fake->advance(1);
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("sentence1"));
    const qint64 at = m_endPositions.at(0);
    QVERIFY2(at >= endsAtOrPast && at < endsAtOrPast + m_fake->notifyInterval(),
             qPrintable(QString::number(at)));
    // A segment end pauses the player, with a single pause signal and no second end later.
    QCOMPARE(m_fake->state(), MediaBackend::PausedState);
    QCOMPARE(pauses.count(), 1);

    m_fake->advance(3000);
    QCOMPARE(m_ends->count(), 1);
}

void TestMediaPlayManager::shortSegmentEndsAfterItsLengthWithoutPlaying()
{
    // A 900 ms segment returns nullptr and loads nothing. Its end comes after exactly 900 ms: not
    // at 899, but at 900.
    QCOMPARE(m_mgr->startPlayMidea("lesson.mp3", 5000, 5900, "short"), nullptr);
    m_fake->advance(899);
    QCOMPARE(m_ends->count(), 0);
    m_fake->advance(1);
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("short"));
    QCOMPARE(m_fake->loadCount(), 0);
    m_fake->advance(2000);
    QCOMPARE(m_ends->count(), 1);

    // A range of 0 to 0 ends on the next tick.
    QCOMPARE(m_mgr->startPlayMidea("lesson.mp3", 0, 0, "none"), nullptr);
    m_fake->advance(1);
    QCOMPARE(m_ends->count(), 2);
}

void TestMediaPlayManager::invalidRequestEndsAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("empty file") << QString() << 0 << 3000;
    QTest::newRow("start after end") << QString("lesson.mp3") << 4000 << 3000;
}

// Timings made for a longer file: the segment cannot start, but the lesson must go on.
void TestMediaPlayManager::startBeyondTheFileEndsAtTheFileEnd()
{
    m_fake->setFileDuration("short.mp4", 10000);
    QSignalSpy starts(m_mgr.get(), &MediaPlayManager::signal_playStart);
    // Start 12000 lies past the 10000 ms file. No seek or start signal happens, yet the segment
    // still ends exactly once.
    QVERIFY(m_mgr->startPlayMidea("short.mp4", 12000, 15000, "sentence9") != nullptr);
    for (int i = 0; i < 20000 && m_ends->isEmpty(); ++i)
        m_fake->advance(1);
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("sentence9"));
    QCOMPARE(starts.count(), 0);
    QVERIFY(m_fake->seeks().isEmpty());
    m_fake->advance(3000);
    QCOMPARE(m_ends->count(), 1);
}

void TestMediaPlayManager::invalidRequestEndsAtOnce()
{
    QFETCH(QString, file);
    QFETCH(int, start);
    QFETCH(int, end);
    // Both cases return nullptr and emit the end synchronously, before any time passes.
    QCOMPARE(m_mgr->startPlayMidea(file, start, end, "bad"), nullptr);
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("bad"));
    QCOMPARE(m_fake->loadCount(), 0);
}

void TestMediaPlayManager::closedGateStartsAndReportsNothing()
{
    RunState::setStopMediaFlag(true);
    // With the gate closed, normal, empty and short requests alike load nothing, never end, and
    // leave the tag empty.
    QCOMPARE(m_mgr->startPlayMidea("lesson.mp3", 5000, 9000, "gated"), nullptr);
    QCOMPARE(m_mgr->startPlayMidea(QString(), 0, 0, "gated"), nullptr);
    QCOMPARE(m_mgr->startPlayMidea("lesson.mp3", 0, 500, "gated"), nullptr);
    m_fake->advance(10000);
    QCOMPARE(m_ends->count(), 0);
    QCOMPARE(m_fake->loadCount(), 0);
    QVERIFY(m_mgr->getInvokerStr().isEmpty());

    // A short segment asked for before the gate closed stays silent too.
    RunState::setStopMediaFlag(false);
    m_mgr->startPlayMidea("lesson.mp3", 0, 500, "early");
    // Closing the gate cancels the short segment's pending end.
    RunState::setStopMediaFlag(true);
    m_fake->advance(1000);
    QCOMPARE(m_ends->count(), 0);
}

void TestMediaPlayManager::closingGateStopsAPlayingSegmentSilently()
{
    m_mgr->startPlayMidea("lesson.mp3", 5000, 9000, "s");
    m_fake->advance(1000);
    // Closing the gate mid-play stops the player within one report, and no end is ever sent.
    RunState::setStopMediaFlag(true);
    m_fake->advance(500);
    QCOMPARE(m_fake->state(), MediaBackend::StoppedState);
    m_fake->advance(10000);
    QCOMPARE(m_ends->count(), 0);
}

void TestMediaPlayManager::loadedFileIsNotReloaded()
{
    m_mgr->startPlayMidea("lesson.mp3", 2000, 4000, "a");
    m_fake->advance(3000);
    QCOMPARE(m_ends->count(), 1);
    m_mgr->startPlayMidea("lesson.mp3", 6000, 8000, "b");
    m_fake->advance(3000);
    QCOMPARE(m_ends->count(), 2);
    QCOMPARE(m_ends->at(1).at(0).toString(), QString("b"));
    QCOMPARE(m_fake->loadCount(), 1);
    // The loaded file is reused: one load and one seek per segment.
    QCOMPARE(m_fake->seeks(), (QList<qint64>{2000, 6000}));

    m_mgr->startPlayMidea("other.mp3", 2000, 4000, "c");
    QCOMPARE(m_fake->loadCount(), 2);
}

void TestMediaPlayManager::replaysEndWhereTheFirstPlayEnded()
{
    // Reports fall on 5500, 6000, ... so an end that drifts by 100 ms changes where it stops.
    m_mgr->startPlayMidea("lesson.mp3", 5000, 9100, "again");
    m_fake->advance(5000);
    // 9100 plus the 100 ms gives 9200. The test requires 9200 after each replay too, so repeated
    // replays do not push the end further.
    QCOMPARE(m_fake->endPosition(), qint64(9200));
    m_mgr->rePlayMidea();
    m_fake->advance(5000);
    QCOMPARE(m_fake->endPosition(), qint64(9200));
    m_mgr->rePlayMidea();
    m_fake->advance(5000);
    QCOMPARE(m_fake->endPosition(), qint64(9200));

    QCOMPARE(m_ends->count(), 3);
    for (const auto &args : *m_ends)
        QCOMPARE(args.at(0).toString(), QString("again"));
    QCOMPARE(m_endPositions.at(1), m_endPositions.at(0));
    QCOMPARE(m_endPositions.at(2), m_endPositions.at(0));
}

void TestMediaPlayManager::zeroDurationRequestsTheSegmentAgain()
{
    m_mgr->startPlayMidea("lesson.mp3", 5000, 9000, "zero");
    m_fake->advance(1200);
    // The duration drops to 0 mid-play. No new seek happens until a duration past the start
    // arrives; then it seeks to 5000 again and ends once at 8900 or later.
    m_fake->reportDuration(0);
    // The segment waits for a duration beyond its start, then plays from its start again.
    m_fake->advance(2000);
    QCOMPARE(m_fake->seeks(), QList<qint64>{5000});
    m_fake->reportDuration(20000);
    m_fake->advance(6000);
    QCOMPARE(m_fake->seeks(), (QList<qint64>{5000, 5000}));
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("zero"));
    QVERIFY(m_endPositions.at(0) >= 8900);

    // Idle: nothing happens.
    m_fake->reportDuration(0);
    m_fake->advance(2000);
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_fake->seeks().size(), 2);
}

void TestMediaPlayManager::errorEndsTheSegment()
{
    // A negative default duration makes the fake report an error on the first tick, and the
    // segment ends with its tag.
    m_fake->setDefaultDuration(-1);
    m_mgr->startPlayMidea("missing.mp3", 5000, 9000, "broken");
    m_fake->advance(1);
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("broken"));
}

void TestMediaPlayManager::shortSegmentReportsItsOwnTag()
{
    m_mgr->startPlayMidea("lesson.mp3", 0, 800, "first");
    m_fake->advance(300);
    // A newer request replaces the pending one.
    m_mgr->startPlayMidea("lesson.mp3", 0, 800, "second");
    m_fake->advance(2000);
    QCOMPARE(m_ends->count(), 1);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("second"));

    m_mgr->startPlayMidea("lesson.mp3", 0, 800, "third");
    m_fake->advance(300);
    // A long request also replaces a pending short one, so only "long" ends.
    m_mgr->startPlayMidea("lesson.mp3", 2000, 5000, "long");
    m_fake->advance(6000);
    QCOMPARE(m_ends->count(), 2);
    QCOMPARE(m_ends->at(1).at(0).toString(), QString("long"));
}

void TestMediaPlayManager::shortSegmentIsCancelledByStop()
{
    m_mgr->startPlayMidea("lesson.mp3", 0, 800, "stopped");
    m_fake->advance(300);
    // Stop cancels a pending short segment's end.
    m_mgr->mediaPlayStop();
    m_fake->advance(2000);
    QCOMPARE(m_ends->count(), 0);
}

void TestMediaPlayManager::playingSegmentKeepsItsTagWhenAShortOneArrives()
{
    m_mgr->startPlayMidea("lesson.mp3", 5000, 9000, "long");
    m_fake->advance(1000);
    // The tag switches to "short", yet both end, short first, and the playing segment keeps its
    // own tag "long".
    m_mgr->startPlayMidea("lesson.mp3", 0, 300, "short");
    QCOMPARE(m_mgr->getInvokerStr(), QString("short"));
    m_fake->advance(6000);
    QCOMPARE(m_ends->count(), 2);
    QCOMPARE(m_ends->at(0).at(0).toString(), QString("short"));
    QCOMPARE(m_ends->at(1).at(0).toString(), QString("long"));
}

void TestMediaPlayManager::pauseAndResume()
{
    QSignalSpy pauses(m_mgr.get(), &MediaPlayManager::signal_playPause);
    m_mgr->startPlayMidea("lesson.mp3", 5000, 9000, "p");
    m_fake->advance(1000);
    QVERIFY(m_mgr->isPlaying());
    m_mgr->mediaPause();
    QCOMPARE(pauses.count(), 1);
    QVERIFY(!m_mgr->isPlaying());
    const qint64 pos = m_fake->position();
    m_fake->advance(5000);
    // While paused the clock moves but the position stays, and no end fires.
    QCOMPARE(m_fake->position(), pos);
    QCOMPARE(m_ends->count(), 0);

    // Toggling from paused resumes, and the segment then runs to its end.
    m_mgr->mediaPlayOrPause();
    QVERIFY(m_mgr->isPlaying());
    m_fake->advance(5000);
    QCOMPARE(m_ends->count(), 1);

    // Nothing to resume once the segment is over.
    m_mgr->mediaResume();
    QCOMPARE(m_fake->state(), MediaBackend::PausedState);
}

QTEST_MAIN(TestMediaPlayManager)
#include "tst_mediaplaymanager.moc"
