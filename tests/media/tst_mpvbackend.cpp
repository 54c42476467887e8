#include "mpvbackend.h"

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

private:
    QTemporaryDir m_dir;
    QString m_tone;
};

void TestMpvBackend::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tone = m_dir.filePath("tone10.mp3");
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
    backend.setNotifyInterval(100);
    QSignalSpy ends(&backend, &MediaBackend::endReached);
    QSignalSpy durations(&backend, &MediaBackend::durationChanged);

    backend.setEndPosition(4500);
    backend.play(m_tone);
    QTRY_VERIFY_WITH_TIMEOUT(!durations.isEmpty() && backend.duration() > 9000, 5000);
    QElapsedTimer clock;
    clock.start();
    backend.seek(2000);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 8000);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(backend.state(), MediaBackend::PausedState);
    QVERIFY2(backend.position() >= 4450 && backend.position() <= 4600,
             qPrintable(QString::number(backend.position())));
    QVERIFY2(elapsed >= 2400, qPrintable(QString::number(elapsed)));

    // Same file again: a new end and a seek play the next segment without a reload.
    backend.setEndPosition(6000);
    backend.seek(5000);
    backend.pause(false);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 2, 5000);
    QVERIFY2(backend.position() >= 5950, qPrintable(QString::number(backend.position())));
}

void TestMpvBackend::endIsClampedToTheDuration()
{
    MpvBackend backend(MpvBackend::Output::Null, nullptr);
    QSignalSpy ends(&backend, &MediaBackend::endReached);
    backend.setEndPosition(60000);
    backend.play(m_tone);
    QTRY_VERIFY_WITH_TIMEOUT(backend.duration() > 9000, 5000);
    backend.seek(9000);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 5000);
    QVERIFY(backend.position() >= 9900);
}

void TestMpvBackend::missingFileReportsAnError()
{
    MpvBackend backend(MpvBackend::Output::Null, nullptr);
    QSignalSpy errors(&backend, &MediaBackend::error);
    backend.play(m_dir.filePath("nothing.mp3"));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 5000);
    QCOMPARE(backend.state(), MediaBackend::StoppedState);
}

QTEST_MAIN(TestMpvBackend)
#include "tst_mpvbackend.moc"
