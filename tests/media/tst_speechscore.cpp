/*
 * Drives the speech service end to end on synthesized audio. speak() renders words with espeak-ng
 * and resamples them with sox to 16 kHz mono 16-bit, and silence() writes zeros in the same
 * format. evaluate() points YELT_FAKE_MIC_WAV at a file, starts recognition, waits for the fake
 * microphone to deliver it and for a finish or error signal, checks that the engine received every
 * byte, and returns the parsed JSON. initTestCase must run first: it skips without the tools,
 * speeds the microphone up, captures message boxes and readies the engine. cleanup stops any
 * recording and clears shared state between tests.
 */
#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "audiocapture.h"
#include "mediadialogs.h"
#include "pathutil.h"
#include "runstate.h"
#include "speechrecognitionmanage.h"
#include "tempdataroot.h"
#include "wavfile.h"

// Spoken answers go from a WAV file through the microphone stand-in, the speech service and
// the real engine, as they would from a microphone.
class TestSpeechScore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void scores_data();
    void scores();
    void recognisesOneOfTheAlternatives();
    void answerEndsWithoutAStop_data();
    void answerEndsWithoutAStop();

private:
    QString speak(const QString &name, const QString &words);
    QString silence(const QString &name, int ms);
    QJsonObject evaluate(const QString &wav, const QString &text, int mode);

    TempDataRoot m_root;
    QTemporaryDir m_tmp;
    // Text of every message box the service raised during a test; each test requires it to stay
    // empty.
    QStringList m_boxes;
};

void TestSpeechScore::initTestCase()
{
    if (QStandardPaths::findExecutable("espeak-ng").isEmpty() || QStandardPaths::findExecutable("sox").isEmpty())
        QSKIP("espeak-ng and sox are needed to speak the answers");
    // Ten times real speed, which the deliverMs arithmetic in evaluate and the 2000 ms limit in
    // answerEndsWithoutAStop both assume.
    qputenv("YELT_FAKE_MIC_SPEED", "10");
    // Boxes are recorded and answered with 0 instead of shown, so no test blocks on a dialog.
    mediadialogs::setMessageBoxHook([this](const QString &, const QString &text, const QString &,
                                           const QString &, bool) {
        m_boxes << text;
        return 0;
    });
    mediadialogs::setToastHook([](const QString &, int) {});
    SpeechRecognitionManage::instance()->engineInit();
    QVERIFY(SpeechRecognitionManage::instance()->isEngineReady());
}

void TestSpeechScore::cleanup()
{
    // Stopping here keeps a test that failed mid-recording from leaving the shared singleton busy
    // for the next one.
    SpeechRecognitionManage::instance()->recordStop(QStringLiteral("end"));
    qunsetenv("YELT_FAKE_MIC_WAV");
    m_boxes.clear();
}

QString TestSpeechScore::speak(const QString &name, const QString &words)
{
    const QString raw = m_tmp.filePath(name + "-raw.wav");
    const QString out = m_tmp.filePath(name + ".wav");
    if (QProcess::execute("espeak-ng", {"-w", raw, words}) != 0)
        return QString();
    // Converts to the format silence() writes, which is also the 32 bytes per millisecond that
    // evaluate divides by.
    if (QProcess::execute("sox", {raw, "-r", "16000", "-c", "1", "-b", "16", out}) != 0)
        return QString();
    return out;
}

QString TestSpeechScore::silence(const QString &name, int ms)
{
    QAudioFormat f;
    f.setSampleRate(16000);
    f.setChannelCount(1);
    f.setSampleSize(16);
    f.setCodec("audio/pcm");
    f.setByteOrder(QAudioFormat::LittleEndian);
    f.setSampleType(QAudioFormat::SignedInt);
    const QString path = m_tmp.filePath(name + ".wav");
    WavFileWriter w;
    w.open(path, f);
    // 16000 samples per second at 2 bytes each gives 32 bytes per millisecond, so 2000 ms is 64000
    // zero bytes.
    w.append(QByteArray(32 * ms, '\0'));
    w.close();
    return path;
}

QJsonObject TestSpeechScore::evaluate(const QString &wav, const QString &text, int mode)
{
    QByteArray pcm;
    QAudioFormat fmt;
    QString why;
    // The PCM is kept to size the wait below and to compare with the engine's copy later.
    if (!readWavPcm(wav, &pcm, &fmt, &why)) {
        qWarning() << why;
        return {};
    }
    qputenv("YELT_FAKE_MIC_WAV", wav.toUtf8());
    SpeechRecognitionManage *svc = SpeechRecognitionManage::instance();
    // Stopped once the service has read the whole file: a busy machine delivers it late, and a
    // limit timed for an idle one would cut the answer short.
    const int deliverMs = int(pcm.size() / 32 / 10);
    svc->setTimerIntervals(20, 120000, 5000);
    // Spies are attached before the start so that a signal emitted during the start is not lost.
    QSignalSpy finished(svc, &SpeechRecognitionManage::signal_recordFinish);
    QSignalSpy errors(svc, &SpeechRecognitionManage::signalEngineErrorInfo);
    if (!svc->speechRecognitionStart(text, mode))
        return {};
    // QPointer lets the wait end early if the microphone is destroyed. Example: 2 s of silence is
    // 64000 bytes, so deliverMs is 200 and the limit is 200 × 20 + 30000 = 34000 ms.
    QPointer<FakeMicDevice> mic = svc->findChild<FakeMicDevice *>();
    if (!mic || !QTest::qWaitFor([mic] { return !mic || mic->fileDelivered(); }, deliverMs * 20 + 30000)) {
        qWarning() << "the microphone stand-in did not deliver the file";
        return {};
    }
    // The stop is explicit only after delivery, so the whole file has been fed before the answer
    // closes.
    svc->recordStop(QString());
    if (!QTest::qWaitFor([&] { return finished.size() + errors.size() > 0; }, 30000))
        return {};
    // Everything the file held reached the engine.
    QFile copy(PathUtil::getAppDirPath() + "/hello.wav");
    // startsWith tolerates trailing data in the engine's copy but requires every input byte, in
    // order, at its start.
    if (!copy.open(QIODevice::ReadOnly) || !copy.readAll().startsWith(pcm)) {
        qWarning() << "the engine did not get the whole file";
        return {};
    }
    // An error wins over a finish and is wrapped under "error", so callers can tell it from a
    // score.
    if (!errors.isEmpty())
        return QJsonObject{{"error", errors.first().first().toString()}};
    return QJsonDocument::fromJson(finished.first().first().toString().toUtf8()).object();
}

void TestSpeechScore::scores_data()
{
    QTest::addColumn<bool>("spoken");
    QTest::addColumn<bool>("passes");
    QTest::newRow("the sentence") << true << true;
    QTest::newRow("two seconds of silence") << false << false;
}

void TestSpeechScore::scores()
{
    QFETCH(bool, spoken);
    QFETCH(bool, passes);
    // The silent row is two seconds long, so the answer has audio but no words.
    const QString wav = spoken ? speak("apples", "I like apples") : silence("quiet", 2000);
    QVERIFY(!wav.isEmpty());
    const QJsonObject r = evaluate(wav, QStringLiteral("I like apples"), 0);
    QVERIFY(!r.isEmpty());
    if (r.contains("error")) {
        // An engine may refuse silence outright; it must never pass it.
        QVERIFY2(!passes, qPrintable(r.value("error").toString()));
        return;
    }
    const QJsonObject result = r.value("result").toObject();
    const int overall = result.value("overall").toInt();
    qInfo() << "overall" << overall;
    // A score of 60 or more counts as a pass.
    QCOMPARE(overall >= 60, passes);
    const QJsonArray details = result.value("details").toArray();
    QCOMPARE(details.size(), 3);
    QCOMPARE(details.at(1).toObject().value("word").toString(), QStringLiteral("like"));
    QVERIFY(m_boxes.isEmpty());
}

void TestSpeechScore::recognisesOneOfTheAlternatives()
{
    const QString wav = speak("dog", "dog");
    QVERIFY(!wav.isEmpty());
    // Both answers are evaluated before anything is verified, so the silent run happens even if
    // the spoken one failed.
    const QJsonObject spoken = evaluate(wav, QStringLiteral("cat|dog"), 1);
    const QJsonObject quiet = evaluate(silence("quiet1", 1000), QStringLiteral("cat|dog"), 1);
    QVERIFY(!spoken.isEmpty());
    QVERIFY(!quiet.isEmpty());
    const QJsonObject r = spoken.value("result").toObject();
    // The recognized word must be one of the alternatives separated by "|".
    QVERIFY2(QStringList({"cat", "dog"}).contains(r.value("rec").toString()),
             qPrintable(r.value("rec").toString()));
    // The confidence comes from the audio: speech is surer than silence.
    QVERIFY(r.value("conf").toInt() > quiet.value("result").toObject().value("conf").toInt());
}

void TestSpeechScore::answerEndsWithoutAStop_data()
{
    QTest::addColumn<bool>("spoken");
    QTest::newRow("the sentence: scored when the learner falls silent") << true;
    QTest::newRow("nothing said: unscored at the limit") << false;
}

// Nobody presses a button: the engine ends a spoken answer by itself, the service's limit one
// that never came; either way the recording stops once and one result comes.
void TestSpeechScore::answerEndsWithoutAStop()
{
    QFETCH(bool, spoken);
    const QString wav = spoken ? speak("apples2", "I like apples") : silence("quiet2", 1000);
    QVERIFY(!wav.isEmpty());
    qputenv("YELT_FAKE_MIC_WAV", wav.toUtf8());
    SpeechRecognitionManage *svc = SpeechRecognitionManage::instance();
    // The microphone delivers ten times as fast: 2 s on the clock are 20 s of the room, far
    // longer than any silence that ends a spoken answer.
    svc->setTimerIntervals(20, spoken ? 120000 : 2000, 5000);
    QSignalSpy finished(svc, &SpeechRecognitionManage::signal_recordFinish);
    // Counts state updates to prove that the recording started and stopped only once.
    QSignalSpy state(svc, &SpeechRecognitionManage::signal_updataRecordState);
    QVERIFY(svc->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    QVERIFY(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 60000));
    QCOMPARE(svc->recordState(), RECORD_IDLE);
    // Exactly two updates are expected; a repeated stop or a restart would add more.
    QCOMPARE(state.size(), 2);
    // Waits a little longer so that a late, duplicate finish would still be counted.
    QTest::qWait(200);
    QCOMPARE(finished.size(), 1);
    // A missing score reads as -1, which is below 60, so an unscored silent answer compares equal
    // to false.
    const int overall = QJsonDocument::fromJson(finished.first().first().toString().toUtf8())
                            .object().value("result").toObject().value("overall").toInt(-1);
    qInfo() << "overall" << overall;
    QCOMPARE(overall >= 60, spoken);
    QVERIFY(m_boxes.isEmpty());
}

QTEST_MAIN(TestSpeechScore)
#include "tst_speechscore.moc"
