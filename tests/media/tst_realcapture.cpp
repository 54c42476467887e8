/*
 * Exercises the real capture path end to end. A private PulseAudio server is started in a
 * temporary directory with a null sink named micfeed whose monitor is the default source, so
 * whatever paplay plays into micfeed is what the program records. One test speaks a sentence made
 * by espeak-ng and resampled by sox to 16 kHz mono 16-bit, and expects SpeechRecognitionManage to
 * score it at 60 or more. The other plays a one-second tone and reads the WAV that RecordManager
 * wrote. Message boxes are collected in m_boxes, and both tests require that none appeared.
 */
#include <QtTest>

#include <QAudioDeviceInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "fakemediabackend.h"
#include "mediadialogs.h"
#include "recordmanager.h"
#include "speechrecognitionmanage.h"
#include "tempdataroot.h"
#include "wavfile.h"

namespace {

// A sound server of our own whose default source hears whatever is played into the sink
// "micfeed", so audio reaches the program through the real capture path.
class PrivatePulse
{
public:
    // Stops the server whenever the object goes away, including when start failed halfway.
    ~PrivatePulse() { stop(); }

    bool start(const QString &dir, QString *why)
    {
        const QString pulse = QStandardPaths::findExecutable("pulseaudio");
        const QString timeout = QStandardPaths::findExecutable("timeout");
        if (pulse.isEmpty() || timeout.isEmpty()) {
            *why = "pulseaudio is not installed";
            return false;
        }
        // The socket path inside dir is both what server() hands out and what start waits to see.
        m_socket = dir + "/native";
        QFile script(dir + "/micfeed.pa");
        if (!script.open(QIODevice::WriteOnly))
            return false;
        // Three commands: accept clients on the socket without authentication, add a 16 kHz mono
        // null sink named micfeed, and make its monitor the default source.
        script.write(QString("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                             "load-module module-null-sink sink_name=micfeed rate=16000 channels=1\n"
                             "set-default-source micfeed.monitor\n").arg(m_socket).toUtf8());
        script.close();
        // HOME and the XDG directories point at dir, so the server's runtime and configuration
        // files stay inside the test directory.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir);
        env.insert("XDG_RUNTIME_DIR", dir);
        env.insert("XDG_CONFIG_HOME", dir);
        m_proc.setProcessEnvironment(env);
        m_proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The outer time limit ends the server even when this test dies without cleaning up.
        m_proc.start(timeout, {"300", pulse, "-n", "-F", script.fileName(), "--daemonize=no",
                               "--exit-idle-time=-1", "--disable-shm=yes", "--log-level=error"});
        if (!m_proc.waitForStarted(5000)) {
            *why = "pulseaudio did not start";
            return false;
        }
        // Waits up to 30 s for the socket; a server that exits early ends the wait at once, and
        // the second existence check tells the two cases apart.
        if (!QTest::qWaitFor([this] { return QFile::exists(m_socket) || m_proc.state() == QProcess::NotRunning; }, 30000)
            || !QFile::exists(m_socket)) {
            *why = "pulseaudio did not open its socket";
            stop();
            return false;
        }
        return true;
    }

    QString server() const { return "unix:" + m_socket; }

    void stop()
    {
        // Returns at once when nothing runs, so both the destructor and cleanupTestCase can call
        // it.
        if (m_proc.state() == QProcess::NotRunning)
            return;
        // Asks the process to end first, and kills it only if it has not finished after 5 s.
        m_proc.terminate();
        if (!m_proc.waitForFinished(5000)) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }

private:
    QProcess m_proc;
    QString m_socket;
};

} // namespace

class TestRealCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void speechIsScoredFromTheMicrophone();
    void recorderWritesWhatTheMicrophoneHears();

private:
    bool play(const QString &wav);

    TempDataRoot m_root;
    QTemporaryDir m_tmp;
    PrivatePulse m_pulse;
    QStringList m_boxes;
};

void TestRealCapture::initTestCase()
{
    for (const char *tool : {"paplay", "espeak-ng", "sox"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QString("%1 is not installed").arg(tool)));
    }
    // The fake microphone file that other tests use must be absent here, so capture goes through
    // the real device.
    qunsetenv("YELT_FAKE_MIC_WAV");
    QString why;
    if (!m_pulse.start(m_tmp.path(), &why))
        QSKIP(qPrintable(why));
    // Must be in place before the first audio device query of this process.
    qputenv("PULSE_SERVER", m_pulse.server().toUtf8());
    // Confirms that the default input really is the null sink's monitor before any test depends on
    // it.
    if (QAudioDeviceInfo::defaultInputDevice().deviceName() != "micfeed.monitor")
        QSKIP("the audio plugin does not see the private sound server");
    FakeMediaBackend::install();
    // Records each message box's text and answers 0, so no dialog blocks the run.
    mediadialogs::setMessageBoxHook([this](const QString &, const QString &text, const QString &,
                                           const QString &, bool) {
        m_boxes << text;
        return 0;
    });
    mediadialogs::setToastHook([](const QString &, int) {});
}

void TestRealCapture::cleanupTestCase()
{
    // Stops with the reason "end", which the record manager tests show emits no stop signal.
    SpeechRecognitionManage::instance()->recordStop("end");
    RecordManager::instance()->recordStop("end");
    m_pulse.stop();
}

bool TestRealCapture::play(const QString &wav)
{
    // Blocks until paplay has played the whole file into micfeed; true only on exit code 0.
    return QProcess::execute("paplay", {"--device=micfeed", wav}) == 0;
}

void TestRealCapture::speechIsScoredFromTheMicrophone()
{
    const QString raw = m_tmp.filePath("apples-raw.wav");
    const QString wav = m_tmp.filePath("apples.wav");
    QCOMPARE(QProcess::execute("espeak-ng", {"-w", raw, "I like apples"}), 0);
    QCOMPARE(QProcess::execute("sox", {raw, "-r", "16000", "-c", "1", "-b", "16", wav}), 0);

    SpeechRecognitionManage *svc = SpeechRecognitionManage::instance();
    QSignalSpy finished(svc, &SpeechRecognitionManage::signal_recordFinish);
    QVERIFY(svc->speechRecognitionStart("I like apples", 0));
    // 300 ms lets capture start before the speech is played; the 400 ms after it lets the tail be
    // captured before the stop.
    QTest::qWait(300);
    QVERIFY(play(wav));
    QTest::qWait(400);
    svc->recordStop(QString());
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    // The score is read from result.overall in the JSON text of the finish signal's first
    // argument; a missing key reads as 0 and fails.
    const int overall = QJsonDocument::fromJson(finished.first().first().toString().toUtf8())
                            .object().value("result").toObject().value("overall").toInt();
    qInfo() << "overall" << overall;
    QVERIFY(overall >= 60);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
}

void TestRealCapture::recorderWritesWhatTheMicrophoneHears()
{
    const QString tone = m_tmp.filePath("tone.wav");
    // One second of a 440 Hz sine at half of full scale.
    QCOMPARE(QProcess::execute("sox", {"-n", "-r", "16000", "-c", "1", "-b", "16", tone,
                                       "synth", "1", "sine", "440", "vol", "0.5"}), 0);
    RecordManager *rec = RecordManager::instance();
    rec->setRecordFile(m_tmp.filePath("record_9.wav"));
    QSignalSpy stopped(rec, &RecordManager::signal_recordStop);
    QSignalSpy levels(rec, &RecordManager::signVolumeValue);
    rec->recordStart();
    QCOMPARE(rec->recordState(), RECORD_RECORDING);
    QVERIFY(play(tone));
    // A loaded machine delivers captured blocks late; stop only once the whole tone can be in.
    QTRY_VERIFY_WITH_TIMEOUT(levels.size() >= 13, 30000);
    QTest::qWait(300);
    rec->recordStop(QString());
    QCOMPARE(stopped.size(), 1);

    QByteArray pcm;
    QAudioFormat fmt;
    QString why;
    QVERIFY2(readWavPcm(rec->getRecordFile(), &pcm, &fmt, &why), qPrintable(why));
    QCOMPARE(fmt.sampleRate(), 16000);
    QCOMPARE(fmt.channelCount(), 1);
    // At least the second of tone, and loud where the tone is.
    QVERIFY2(pcm.size() >= 32000, qPrintable(QString::number(pcm.size())));
    // Counts samples above 8000 in magnitude. A half-scale sine peaks near 16384 and passes 8000
    // for about two thirds of its samples, around 10800 of the 16000 in one second, so more than
    // 4000 leaves room for loss.
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const int n = pcm.size() / 2;
    int loud = 0;
    for (int i = 0; i < n; ++i)
        loud += std::abs(int(s[i])) > 8000;
    QVERIFY2(loud > 4000, qPrintable(QString::number(loud)));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
}

QTEST_MAIN(TestRealCapture)
#include "tst_realcapture.moc"
