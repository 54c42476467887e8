/*
 * Drives the real MpvBackend with null outputs against a ten-second 440 Hz tone that ffmpeg writes
 * into a temporary directory at start-up. The tests check that a segment halts at its end, that an
 * end past the file is clamped, that a missing file reports an error, and that a seek to the file
 * end reports the end. Two further tests go through MediaPlayManager and VideoPlayManager, built
 * after YELT_MPV_NULL_OUTPUT is set, and expect each segment to end once with its tag. The player
 * works asynchronously, so each check waits on signals with a 30 s timeout, and every test relies
 * on the m_tone that initTestCase made.
 */
#include "mediaplaymanager.h"
#include "mpvbackend.h"
#include "runstate.h"
#include "videoplaymanager.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The real player with null outputs on a file made at test time.
class TestMpvBackend : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void segmentStopsAtItsEnd();
    void endIsClampedToTheDuration();
    void missingFileReportsAnError();
    void seekToTheFileEndReportsTheEnd();
    void audioPlayerSegmentsOnTheRealPlayer();
    void videoPlayerEndsABrokenSegment_data();
    void videoPlayerEndsABrokenSegment();

private:
    // Holds the generated media for the whole run; QTemporaryDir deletes the tone and the clips
    // with it when the test object goes.
    QTemporaryDir m_dir;
    QString m_tone;
};

void TestMpvBackend::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tone = m_dir.filePath("tone10.mp3");
    // Only exit code 0 means the tone was written; any other result, including ffmpeg not being
    // found, skips the whole case because every test plays m_tone.
    const int rc = QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                                "sine=frequency=440:duration=10", "-c:a",
                                                "libmp3lame", "-b:a", "64k", m_tone});
    if (rc != 0)
        QSKIP("ffmpeg cannot make the test file");
}

void TestMpvBackend::segmentStopsAtItsEnd()
{
    MpvBackend backend(MpvBackend::Output::Null, nullptr);
    QVERIFY(backend.isValid());
    // Asks for position reports every 100 ms, which sets the grain at which the end can be seen.
    backend.setNotifyInterval(100);
    QSignalSpy ends(&backend, &MediaBackend::endReached);
    QSignalSpy durations(&backend, &MediaBackend::durationChanged);

    backend.setEndPosition(4500);
    backend.play(m_tone);
    // The seek waits until the duration is known, so the file has been loaded before the segment
    // starts.
    QTRY_VERIFY_WITH_TIMEOUT(!durations.isEmpty() && backend.duration() > 9000, 30000);
    QElapsedTimer clock;
    clock.start();
    backend.seek(2000);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 30000);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(backend.state(), MediaBackend::PausedState);
    // Halts at the end, not before it: the whole segment has sounded.
    QVERIFY2(backend.position() >= 4490 && backend.position() <= 4600,
             qPrintable(QString::number(backend.position())));
    // A seek to 2000 and an end at 4500 leave 2500 ms to sound; 2450 allows 50 ms of timer slack,
    // so an end that fires early fails here.
    QVERIFY2(elapsed >= 2450, qPrintable(QString::number(elapsed)));

    // Same file again: a new end and a seek play the next segment without a reload.
    backend.setEndPosition(6000);
    // The backend is paused after the first end, so the seek to the next segment is followed by an
    // explicit unpause.
    backend.seek(5000);
    backend.pause(false);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 2, 30000);
    QVERIFY2(backend.position() >= 5950, qPrintable(QString::number(backend.position())));
}

void TestMpvBackend::endIsClampedToTheDuration()
{
    MpvBackend backend(MpvBackend::Output::Null, nullptr);
    QSignalSpy ends(&backend, &MediaBackend::endReached);
    // An end of 60000 lies far past the 10 s file; the end is still expected to be reported, at
    // the real end, position 9900 or more.
    backend.setEndPosition(60000);
    backend.play(m_tone);
    QTRY_VERIFY_WITH_TIMEOUT(backend.duration() > 9000, 30000);
    backend.seek(9000);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 30000);
    QVERIFY(backend.position() >= 9900);
}

void TestMpvBackend::missingFileReportsAnError()
{
    MpvBackend backend(MpvBackend::Output::Null, nullptr);
    QSignalSpy errors(&backend, &MediaBackend::error);
    backend.play(m_dir.filePath("nothing.mp3"));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 30000);
    // A failed load must leave the backend stopped, not paused.
    QCOMPARE(backend.state(), MediaBackend::StoppedState);
}

// The portfolio slider dragged to the very end: the playback is over, not stuck at the end.
void TestMpvBackend::seekToTheFileEndReportsTheEnd()
{
    MpvBackend backend(MpvBackend::Output::Null, nullptr);
    backend.setNotifyInterval(100);
    QSignalSpy ends(&backend, &MediaBackend::endReached);
    backend.play(m_tone);
    QTRY_VERIFY_WITH_TIMEOUT(backend.duration() > 9000, 30000);
    // Seeking to exactly the duration must still give one end report and a paused state.
    backend.seek(backend.duration());
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 30000);
    QCOMPARE(backend.state(), MediaBackend::PausedState);
}

void TestMpvBackend::audioPlayerSegmentsOnTheRealPlayer()
{
    // Set before the manager is built, so its player gets null outputs; the qobject_cast confirms
    // that the player really is MpvBackend.
    qputenv("YELT_MPV_NULL_OUTPUT", "1");
    // Clears the stop-media flag, which other tests show silences media when set.
    RunState::setStopMediaFlag(false);
    MediaPlayManager player;
    QVERIFY(qobject_cast<MpvBackend *>(player.backend()));
    QSignalSpy ends(&player, &MediaPlayManager::signal_playOverThenNext);
    QSignalSpy starts(&player, &MediaPlayManager::signal_playStart);
    QList<qint64> endPositions;
    QList<qint64> lengths;
    QElapsedTimer clock;
    // The clock restarts at each start, so lengths holds the time from each segment's start to its
    // end.
    connect(&player, &MediaPlayManager::signal_playStart, this, [&] { clock.start(); });
    connect(&player, &MediaPlayManager::signal_playOverThenNext, this, [&] {
        endPositions.append(player.backend()->position());
        lengths.append(clock.elapsed());
    });

    // Plays 2000 to 4500 ms tagged "first"; the tag returns as the first argument of the end
    // signal.
    QVERIFY(player.startPlayMidea(m_tone, 2000, 4500, "first") != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 30000);
    QCOMPARE(ends.at(0).at(0).toString(), QString("first"));
    // Ends at the first report within 200 ms of the end extended by 100 ms, or where the
    // player halts at that extended end.
    QVERIFY2(endPositions.at(0) >= 4400 && endPositions.at(0) <= 4650,
             qPrintable(QString::number(endPositions.at(0))));
    // The 2500 ms segment, less a 200 ms allowance for the report grain, gives the 2300 floor.
    QVERIFY2(lengths.at(0) >= 2300, qPrintable(QString::number(lengths.at(0))));

    // The loaded file: the next segment seeks instead of reloading and still ends in place.
    player.startPlayMidea(m_tone, 6000, 8000, "second");
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 2, 30000);
    QCOMPARE(ends.at(1).at(0).toString(), QString("second"));
    QVERIFY2(endPositions.at(1) >= 7900 && endPositions.at(1) <= 8150,
             qPrintable(QString::number(endPositions.at(1))));
    // One start per segment so far; the replay below is not counted.
    QCOMPARE(starts.count(), 2);

    // A replay ends where the first play ended.
    player.rePlayMidea();
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 3, 30000);
    QVERIFY2(endPositions.at(2) >= 7900 && endPositions.at(2) <= 8150,
             qPrintable(QString::number(endPositions.at(2))));
}

// A lesson video that is missing or cut short still ends its segment, so the page goes on.
void TestMpvBackend::videoPlayerEndsABrokenSegment_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("truncated mp4") << "truncated";
}

void TestMpvBackend::videoPlayerEndsABrokenSegment()
{
    QFETCH(QString, kind);
    // The missing case plays a name that is never created.
    QString file = m_dir.filePath("nothing.mp4");
    if (kind == "truncated") {
        const QString whole = m_dir.filePath("whole.mp4");
        const int rc = QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                                    "testsrc=duration=3:size=160x120:rate=25", "-c:v", "libx264",
                                                    "-pix_fmt", "yuv420p", whole});
        if (rc != 0)
            QSKIP("ffmpeg cannot make the test clip");
        QFile in(whole);
        QVERIFY(in.open(QIODevice::ReadOnly));
        file = m_dir.filePath("truncated.mp4");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Keeps only the first half of the bytes, so the clip breaks off partway through.
        out.write(in.read(in.size() / 2));
    }
    qputenv("YELT_MPV_NULL_OUTPUT", "1");
    RunState::setStopMediaFlag(false);
    VideoPlayManager player;
    QSignalSpy ends(&player, &VideoPlayManager::signal_playOverThenNext);
    player.startPlayMidea(file, 500, 2500, "clip");
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 30000);
    QCOMPARE(ends.at(0).at(0).toString(), QString("clip"));
    // Waits 300 ms more to show that no second end follows the first.
    QTest::qWait(300);
    QCOMPARE(ends.count(), 1);
}

QTEST_MAIN(TestMpvBackend)
#include "tst_mpvbackend.moc"
