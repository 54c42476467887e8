/*
 * Checks the cue file system.mp3, which sits beside the test binary, against the cue table that
 * PlaySystemMedia exposes. It checks that the file's duration covers the latest range end, that
 * every range holds sound with quiet edges, and that playing a cue on the real player emits one
 * start and one finish carrying its tag. Ranges are "start-end" strings whose sides ms() converts
 * to milliseconds. initTestCase must find the file, or every test fails.
 */
#include "mediaplaymanager.h"
#include "mpvbackend.h"
#include "playsystemmedia.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <cmath>

// The cue file beside the program against the compiled cue table, on the real player.
class TestSystemMp3 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fileCoversEveryRange();
    void everyRangeHoldsSound();
    void cueEndsOnTheRealPlayer();

private:
    static int ms(const QString &side);
    QString m_file;
};

// Reads "m:s" or "m:s:ms": "1:02:300" gives 60000 + 2000 + 300 = 62300, and "0:05" gives 5000.
int TestSystemMp3::ms(const QString &side)
{
    const QStringList p = side.split(':');
    return p[0].toInt() * 60000 + p[1].toInt() * 1000 + (p.size() > 2 ? p[2].toInt() : 0);
}

void TestSystemMp3::initTestCase()
{
    qputenv("YELT_MPV_NULL_OUTPUT", "1");
    m_file = QCoreApplication::applicationDirPath() + "/system.mp3";
    QVERIFY2(QFileInfo::exists(m_file), qPrintable(m_file));
}

void TestSystemMp3::fileCoversEveryRange()
{
    PlaySystemMedia cues;
    // The cue table and this test must name the same file.
    QCOMPARE(cues.cueFile(), m_file);
    int last = 0;
    for (int n = 1; n <= cues.cueCount(); ++n)
        for (const QString &r : cues.cueRanges(n))
            last = qMax(last, ms(r.section('-', 1)));

    MpvBackend backend(MpvBackend::Output::Null, nullptr);
    QSignalSpy durations(&backend, &MediaBackend::durationChanged);
    backend.play(m_file);
    // The duration is 0 until the player has read the file, so this polls for up to 30 s.
    QTRY_VERIFY_WITH_TIMEOUT(backend.duration() > 0, 30000);
    // The player runs up to 100 ms past a range end.
    QVERIFY2(backend.duration() >= last + 100, qPrintable(QString::number(backend.duration())));
    backend.stop();
}

void TestSystemMp3::everyRangeHoldsSound()
{
    // Decodes to 8 kHz mono signed 16-bit little-endian on stdout, which is 8 samples per
    // millisecond.
    constexpr int rate = 8000;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-i", m_file, "-f", "s16le", "-ac", "1", "-ar",
                            QString::number(rate), "-"});
    // waitForStarted fails when ffmpeg cannot be launched, and the test is then skipped rather
    // than failed.
    if (!ffmpeg.waitForStarted())
        QSKIP("ffmpeg is not available");
    QVERIFY(ffmpeg.waitForFinished(60000));
    const QByteArray pcm = ffmpeg.readAllStandardOutput();
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    const int count = pcm.size() / 2;
    auto rms = [&](int fromMs, int toMs) {
        // Millisecond bounds become sample indices clamped to the decoded length; 1500 ms becomes
        // 12000. An empty window yields 0.
        const int a = qBound(0, fromMs * rate / 1000, count);
        const int b = qBound(0, toMs * rate / 1000, count);
        double sum = 0;
        for (int i = a; i < b; ++i)
            sum += double(qFromLittleEndian(samples[i])) * qFromLittleEndian(samples[i]);
        return b > a ? std::sqrt(sum / (b - a)) : 0.0;
    };

    PlaySystemMedia cues;
    for (int n = 1; n <= cues.cueCount(); ++n) {
        if (n == 3) // no words of its own; it overlaps cues 1 and 4
            continue;
        for (const QString &r : cues.cueRanges(n)) {
            const int start = ms(r.section('-', 0, 0));
            const int end = ms(r.section('-', 1));
            // The whole range must be loud, with an RMS above 300, while its first 60 ms and last
            // 100 ms stay below 50.
            QVERIFY2(rms(start, end) > 300, qPrintable(QString("cue %1 %2").arg(n).arg(r)));
            // Nothing sounds right at the edges, where a neighbouring cue may run over.
            QVERIFY2(rms(start, start + 60) < 50, qPrintable(QString("cue %1 %2").arg(n).arg(r)));
            QVERIFY2(rms(end - 100, end) < 50, qPrintable(QString("cue %1 %2").arg(n).arg(r)));
        }
    }
}

void TestSystemMp3::cueEndsOnTheRealPlayer()
{
    PlaySystemMedia cues;
    QSignalSpy finished(&cues, &PlaySystemMedia::signal_playSystemFinish);
    QSignalSpy started(&cues, &PlaySystemMedia::signal_playSystemStart);
    QElapsedTimer clock;
    clock.start();
    // The tag passed here is expected back as the finish signal's first argument.
    cues.playSystenMidea(13, "praise");
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    QCOMPARE(finished.at(0).at(0).toString(), QString("praise"));
    QCOMPARE(started.count(), 1);
    // The shortest variant of cue 13 lasts 1452 ms.
    QVERIFY2(clock.elapsed() >= 1300, qPrintable(QString::number(clock.elapsed())));

    // The next cue plays from the same loaded file.
    cues.playSystenMidea(27, "right");
    // A second finish shows that the cue object stays usable after its first cue ended.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 30000);
    QCOMPARE(finished.at(1).at(0).toString(), QString("right"));
}

QTEST_MAIN(TestSystemMp3)
#include "tst_systemmp3.moc"
