/*
 * Tests SpeechRecognitionManage, the singleton that builds the engine's request and configuration
 * JSON, turns engine callback messages into level, result and error signals, and runs one
 * recording at a time from a microphone into the engine. Before each test, init() installs a
 * scripted engine API, resets the run flags and serves a WAV file as the microphone through an
 * environment variable. The message box and toast hooks record what would be shown, and the boxes
 * take their answers from a queue. RunState's media-stop and pause flags are checked both when a
 * start is asked and when a report is delivered. Session numbers keep a late result from an
 * abandoned or replaced evaluation from being passed on.
 */
#include <QtTest>

#include <QAudioDeviceInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <thread>

#include "audiocapture.h"
#include "pathutil.h"
#include "runstate.h"
#include "scriptedengine.h"
#include "speechrecognitionmanage.h"
#include "mediadialogs.h"
#include "tempdataroot.h"
#include "wavfile.h"

namespace {

// One captured message box: its title, text and two button labels, with two set when the hook was
// asked for both buttons.
struct Box
{
    QString title, text, ok, cancel;
    bool two = false;
};

// The microphone format the tests write and compare against: 16 kHz, mono, signed 16-bit
// little-endian PCM, which is 32000 bytes per second.
QAudioFormat pcm16k()
{
    QAudioFormat f;
    f.setSampleRate(16000);
    f.setChannelCount(1);
    f.setSampleSize(16);
    f.setCodec("audio/pcm");
    f.setByteOrder(QAudioFormat::LittleEndian);
    f.setSampleType(QAudioFormat::SignedInt);
    return f;
}

// A 440 Hz sine at amplitude 8000 in the pcm16k() format; 16 samples per millisecond, so tone(500)
// gives 8000 samples, or 16000 bytes.
QByteArray tone(int ms)
{
    QByteArray out;
    const int n = 16 * ms;
    // Two bytes per sample, written in place through the qint16 pointer below.
    out.resize(n * 2);
    auto *s = reinterpret_cast<qint16 *>(out.data());
    for (int i = 0; i < n; ++i)
        s[i] = qint16(8000 * std::sin(2 * M_PI * 440 * i / 16000.0));
    return out;
}

// Writes the PCM into a WAV file at the given path and returns that path, so the call can be used
// directly as the value put in the environment.
QString writeWav(const QString &path, const QByteArray &pcm)
{
    WavFileWriter w;
    w.open(path, pcm16k());
    w.append(pcm);
    w.close();
    return path;
}

// A complete result message with an overall score and three per-word details keyed "char"; the
// tests expect the manager to rename that key to "word" before passing the result on.
const QByteArray kResult =
    R"({"tokenId":"t1","refText":"I like apples","result":{"overall":88,"details":[{"char":"I","score":90},{"char":"like","score":85},{"char":"apples","score":89}]}})";

} // namespace

class TestSpeechRecognitionManage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startRequestText_data();
    void startRequestText();
    void engineConfigText();
    void engineSecretNeverReachesTheConsole();

    void engineMessage_data();
    void engineMessage();
    void messageIsReadToItsSizeOnly();
    void workerReportGatedBeforeDelivery_data();
    void workerReportGatedBeforeDelivery();

    void refusedWhileGated_data();
    void refusedWhileGated();
    void emptyTextFinishesAtOnce();
    void noMicrophoneShowsError();
    void noStreamShowsError();
    void failedEngineCreationReportsInsteadOfNullHandle();
    void preparedEngineIsMadeOffTheGuiThread();
    void startWaitsForTheEngineBeingMade();
    void failedPreparationReportsAndIsTriedAgain();
    void lateHandOverLeavesTheNextPreparationAlone();
    void retryRunsAfterTheFailedStartReturned();
    void failedRequestStopsTheRecording();
    void recordingFeedsTheWholeFileAndPassesTheResult();
    void failedFeedStopsTheRecording();
    void stopFeedsWhatTheMicrophoneDelivered();
    void silenceWatchdogReportsOnceAndKeepsRecording();
    void audioInTimeShowsNoWatchdog();
    void limitStopsTheRecording();
    void newStartEndsTheRunningRecording();
    void answerEnds_data();
    void answerEnds();
    void sessionReports_data();
    void sessionReports();
    void emptyTextIsASessionOfItsOwn();

private:
    void useFakeMic(const QByteArray &pcm);
    SpeechRecognitionManage *svc() { return SpeechRecognitionManage::instance(); }

    // Test-only data root, held for the whole test case.
    TempDataRoot m_root;
    // Holds the microphone WAV files that useFakeMic() writes; it is removed when the test object
    // is destroyed.
    QTemporaryDir m_tmp;
    // Every box the hook was asked to show since init(), in order.
    QList<Box> m_boxes;
    QList<int> m_answers; // what the next boxes answer; 0 when empty
    // Text of every toast since init(), in order.
    QStringList m_toasts;
};

void TestSpeechRecognitionManage::initTestCase()
{
    // Set once before any test, so that every fake microphone the service creates reads it.
    qputenv("YELT_FAKE_MIC_SPEED", "20");
    // The hook returns the next queued answer; tests that need a "retry" queue 1 in m_answers
    // first.
    mediadialogs::setMessageBoxHook([this](const QString &title, const QString &text,
                                           const QString &ok, const QString &cancel, bool two) {
        m_boxes.append({title, text, ok, cancel, two});
        return m_answers.isEmpty() ? 0 : m_answers.takeFirst();
    });
    mediadialogs::setToastHook([this](const QString &text, int) { m_toasts.append(text); });
}

void TestSpeechRecognitionManage::init()
{
    m_boxes.clear();
    m_answers.clear();
    m_toasts.clear();
    // Both gates open: a start with either flag set is refused, and so is a report delivered while
    // one is set (refusedWhileGated, engineMessage).
    RunState::setPauseFlag(false);
    RunState::setStopMediaFlag(false);
    // Resetting with no script gives an engine that creates, starts and feeds without failing and
    // whose counters begin again at zero.
    scriptedengine::reset();
    svc()->setEngineApi(scriptedengine::api());
    // The tests below vary the second interval to end a recording early (limitStopsTheRecording)
    // and the third to bring the no-data box on sooner
    // (silenceWatchdogReportsOnceAndKeepsRecording); 60000 for the first lets
    // stopFeedsWhatTheMicrophoneDelivered reach its stop before any read.
    svc()->setTimerIntervals(20, 25000, 5000);
    // Half a second of tone is the default microphone; tests that need other audio call
    // useFakeMic() again.
    useFakeMic(tone(500));
}

void TestSpeechRecognitionManage::cleanup()
{
    // "end" is the abandoning stop, so a recording or pending result left by the test cannot reach
    // the next one.
    svc()->recordStop(QStringLiteral("end"));
    // Waits for the engine's thread to finish its work, then lets the queued reports it posted be
    // handled here, where they find no session to pass them to.
    scriptedengine::waitIdle();
    QCoreApplication::processEvents();
    // Tests that point the variable at a missing file, or unset it, must not leave that for the
    // next test.
    qunsetenv("YELT_FAKE_MIC_WAV");
}

void TestSpeechRecognitionManage::useFakeMic(const QByteArray &pcm)
{
    // A running counter gives every call its own file (mic0.wav, mic1.wav, ...), so a file a
    // running microphone still has open is never overwritten.
    static int n = 0;
    qputenv("YELT_FAKE_MIC_WAV",
             writeWav(m_tmp.filePath(QStringLiteral("mic%1.wav").arg(n++)), pcm).toUtf8());
}

void TestSpeechRecognitionManage::startRequestText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("refText");
    QTest::addColumn<QString>("coreType");
    QTest::newRow("plain") << "I like apples" << 0 << "I like apples" << "en.sent.score";
    // Mode 1 asks for recognition among alternatives separated by "|"; every other mode, 7
    // included, asks for sentence scoring.
    QTest::newRow("alternatives") << "cat|dog" << 1 << "cat|dog" << "en.sent.rec";
    QTest::newRow("other mode scores") << "cat" << 7 << "cat" << "en.sent.score";
    // Double quotes are dropped and surrounding blanks trimmed.
    QTest::newRow("quotes and blanks") << "  He said \"hi\" \n" << 0 << "He said hi" << "en.sent.score";
    QTest::newRow("backslashes") << "a\\b\\\" c\\" << 0 << "a\\b\\ c\\" << "en.sent.score";
    // Tab and \x01 are kept, so the builder must escape them for the JSON to parse.
    QTest::newRow("control characters") << "a\tb\x01z" << 0 << "a\tb\x01z" << "en.sent.score";
    // The two characters outside Latin-1 each become one "?", while é survives.
    QTest::newRow("latin-1 kept, others become ?") << QString::fromUtf8("café 苹果 ok") << 0
                                                   << QString::fromUtf8("café ?? ok") << "en.sent.score";
}

void TestSpeechRecognitionManage::startRequestText()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QString, refText);
    QFETCH(QString, coreType);
    const QByteArray json = SpeechRecognitionManage::startRequestText(text, mode);
    QJsonParseError err;
    // Parsing proves the escaping; the fields are then checked one by one.
    const QJsonObject o = QJsonDocument::fromJson(json, &err).object();
    QCOMPARE(err.error, QJsonParseError::NoError);
    const QJsonObject req = o.value("request").toObject();
    QCOMPARE(req.value("refText").toString(), refText);
    QCOMPARE(req.value("coreType").toString(), coreType);
    QCOMPARE(req.value("attachAudioUrl").toInt(), 1);
    QCOMPARE(req.value("rank").toInt(), 100);
    QCOMPARE(o.value("coreProvideType").toString(), QStringLiteral("cloud"));
    QCOMPARE(o.value("app").toObject().value("userId").toString(), QStringLiteral("Haqm_ynb_xqqoh"));
    const QJsonObject audio = o.value("audio").toObject();
    QCOMPARE(audio.value("audioType").toString(), QStringLiteral("wav"));
    QCOMPARE(audio.value("sampleRate").toInt(), 16000);
    QCOMPARE(audio.value("channel").toInt(), 1);
    QCOMPARE(audio.value("sampleBytes").toInt(), 2);
    // The engine reads the keys in this order, the first one twice.
    QVERIFY(json.startsWith(R"({"soundIntensityEnable":1,"coreProvideType":"cloud","soundIntensityEnable":1,"app":)"));
    QVERIFY(json.indexOf("\"audio\"") < json.indexOf("\"request\""));
}

void TestSpeechRecognitionManage::engineConfigText()
{
    // The quote and backslash in the directory name must be escaped, so that the parsed log path
    // equals the directory plus "/log.txt".
    const QString dir = QStringLiteral("/opt/we\"ird\\dir");
    const QByteArray json = SpeechRecognitionManage::engineConfigText(dir);
    QJsonParseError err;
    const QJsonObject o = QJsonDocument::fromJson(json, &err).object();
    QCOMPARE(err.error, QJsonParseError::NoError);
    QCOMPARE(o.value("appKey").toString(), QStringLiteral("73abf440b3f92b09"));
    QCOMPARE(o.value("secretKey").toString().size(), 32);
    QCOMPARE(o.value("provision").toString().size(), 152);
    // 152 base64 characters are 38 groups of four, at most 114 bytes; a decoded size of 112 means
    // two padding characters at the end.
    QCOMPARE(QByteArray::fromBase64(o.value("provision").toString().toLatin1()).size(), 112);
    const QJsonObject cloud = o.value("cloud").toObject();
    QVERIFY(cloud.value("server").toString().startsWith(" wss://"));
    QVERIFY(cloud.value("server").toString().endsWith(":443"));
    QCOMPARE(cloud.value("connectTimeout").toInt(), 5);
    QCOMPARE(cloud.value("serverTimeout").toInt(), 10);
    QCOMPARE(o.value("prof").toObject().value("output").toString(), dir + "/log.txt");
    QCOMPARE(o.value("prof").toObject().value("enable").toInt(), 1);
    // As with the request, order is checked on the bytes because the parsed object loses it.
    QVERIFY(json.startsWith("{\"appKey\":"));
    QVERIFY(json.indexOf("\"secretKey\"") < json.indexOf("\"provision\""));
    QVERIFY(json.indexOf("\"cloud\"") < json.indexOf("\"prof\""));
}

namespace {
// Lines collected by keepConsoleLine while it is the installed message handler.
QStringList g_console;
void keepConsoleLine(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_console << text;
}
} // namespace

// Here no log manager masks the lines (as in the tools and before the program set its log up), so
// the engine's own line must not carry its secret key in any shape.
void TestSpeechRecognitionManage::engineSecretNeverReachesTheConsole()
{
    // The secret is read from the configuration itself rather than written into the test, so the
    // check follows whatever key the configuration holds.
    const QString secret = QJsonDocument::fromJson(SpeechRecognitionManage::engineConfigText(QString()))
                               .object()
                               .value("secretKey")
                               .toString();
    QVERIFY(!secret.isEmpty());
    g_console.clear();
    // The handler is installed only around engineInit() and the previous one restored at once, so
    // later lines go to the usual output.
    const QtMessageHandler before = qInstallMessageHandler(&keepConsoleLine);
    svc()->engineInit();
    qInstallMessageHandler(before);
    QVERIFY(svc()->isEngineReady());
    // Requiring the engineInit line proves the handler saw the log, so the next check cannot pass
    // on an empty capture.
    QVERIFY2(g_console.join('\n').contains(QStringLiteral("engineInit:")), qPrintable(g_console.join('\n')));
    QVERIFY2(!g_console.join('\n').contains(secret), qPrintable(g_console.join('\n')));
}

void TestSpeechRecognitionManage::engineMessage_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("error");

    // Messages are padded with spaces to an exact length, because length alone decides between a
    // level and a result: 100 bytes is a level, 101 is a result.
    QByteArray level100 = R"({"sound_intensity":42.5})";
    level100.append(QByteArray(100 - level100.size(), ' '));
    QByteArray result101 = R"({"result":{"overall":70}})";
    result101.append(QByteArray(101 - result101.size(), ' '));
    QTest::newRow("100 bytes is a level") << level100 << 1 << QString(level100) << "" << "";
    QTest::newRow("101 bytes is a result") << result101 << 1 << "" << QString(result101) << "";
    // The same 101 bytes with type 2 emit nothing at all.
    QTest::newRow("other type is dropped") << result101 << 2 << "" << "" << "";
    QTest::newRow("char becomes word") << kResult << 1 << ""
                                       << QString(kResult).replace("\"char\":", "\"word\":") << "";
    // An error is reported as "errId:error"; errId must be a JSON number.
    QByteArray err = R"({"errId":41030,"error":"auth failed","tokenId":"0123456789abcdef0123456789abcdef"})";
    // Errors are as long as results: only levels are short.
    err.append(QByteArray(110 - err.size(), ' '));
    QTest::newRow("error") << err << 1 << "" << "" << "41030:auth failed";
    QByteArray errText = R"({"errId":"41030","error":"auth failed","tokenId":"0123456789abcdef0123456789abcdef"})";
    errText.append(QByteArray(110 - errText.size(), ' '));
    // With errId as a string, QJsonValue::toInt() gives 0, hence "0:auth failed".
    QTest::newRow("error id as text is 0") << errText << 1 << "" << "" << "0:auth failed";
    // 120 bytes that do not parse are still long enough to count as a result and are passed on
    // unchanged.
    QByteArray notJson = QByteArray(120, 'x');
    QTest::newRow("not JSON is a result") << notJson << 1 << "" << QString(notJson) << "";
}

void TestSpeechRecognitionManage::engineMessage()
{
    QFETCH(QByteArray, message);
    QFETCH(int, type);
    QFETCH(QString, level);
    QFETCH(QString, result);
    QFETCH(QString, error);
    QSignalSpy levels(svc(), &SpeechRecognitionManage::signal_recordSoundIntensity);
    QSignalSpy results(svc(), &SpeechRecognitionManage::signal_recordFinish);
    QSignalSpy errors(svc(), &SpeechRecognitionManage::signalEngineErrorInfo);
    // Calls the engine's callback directly on this thread, so the signals fire before the call
    // returns and the spies can be read at once.
    _callback(nullptr, "id", type, message.constData(), message.size());
    QCOMPARE(levels.size(), level.isEmpty() ? 0 : 1);
    QCOMPARE(results.size(), result.isEmpty() ? 0 : 1);
    QCOMPARE(errors.size(), error.isEmpty() ? 0 : 1);
    if (!level.isEmpty())
        QCOMPARE(levels.at(0).at(0).toString(), level);
    if (!result.isEmpty())
        QCOMPARE(results.at(0).at(0).toString(), result);
    if (!error.isEmpty())
        QCOMPARE(errors.at(0).at(0).toString(), error);

    // Nothing is passed on while the gate is closed or the lesson paused.
    for (int flag = 0; flag < 2; ++flag) {
        (flag ? RunState::setPauseFlag : RunState::setStopMediaFlag)(true);
        _callback(nullptr, "id", type, message.constData(), message.size());
        (flag ? RunState::setPauseFlag : RunState::setStopMediaFlag)(false);
    }
    // The total still matches what the first, ungated call produced.
    QCOMPARE(levels.size() + results.size() + errors.size(), int(!level.isEmpty()) + int(!result.isEmpty()) + int(!error.isEmpty()));
}

void TestSpeechRecognitionManage::messageIsReadToItsSizeOnly()
{
    QSignalSpy levels(svc(), &SpeechRecognitionManage::signal_recordSoundIntensity);
    QSignalSpy results(svc(), &SpeechRecognitionManage::signal_recordFinish);
    // The bytes after the message belong to somebody else and hold no zero.
    const QByteArray level = R"({"sound_intensity":3})";
    // Every byte after the message is non-zero, so a read that ran past the given size would pick
    // up the garbage.
    const QByteArray buffer = level + "GARBAGE-GARBAGE";
    _callback(nullptr, "id", 1, buffer.constData(), level.size());
    QCOMPARE(levels.size(), 1);
    QCOMPARE(levels.at(0).at(0).toString(), QString(level));

    // Extra closing braces after the result would still end in invalid JSON if they were read, so
    // parsing proves the size was kept.
    const QByteArray resultBuf = kResult + "}}trailing";
    _callback(nullptr, "id", 1, resultBuf.constData(), kResult.size());
    QCOMPARE(results.size(), 1);
    QVERIFY(QJsonDocument::fromJson(results.at(0).at(0).toString().toUtf8()).isObject());

    // A terminating zero counted in the size is not part of the text.
    const QByteArray withNul = kResult + QByteArray(1, '\0');
    _callback(nullptr, "id", 1, withNul.constData(), withNul.size());
    QCOMPARE(results.size(), 2);
    QVERIFY(QJsonDocument::fromJson(results.at(1).at(0).toString().toUtf8()).isObject());
}

void TestSpeechRecognitionManage::workerReportGatedBeforeDelivery_data()
{
    QTest::addColumn<bool>("stopMedia");
    QTest::addColumn<bool>("pause");
    QTest::newRow("media gate") << true << false;
    QTest::newRow("pause") << false << true;
}

// A report from the engine's thread waits for this thread's event loop; when the page has left
// the event or paused in the meantime, it belongs to nobody any more.
void TestSpeechRecognitionManage::workerReportGatedBeforeDelivery()
{
    QFETCH(bool, stopMedia);
    QFETCH(bool, pause);
    QSignalSpy levels(svc(), &SpeechRecognitionManage::signal_recordSoundIntensity);
    QSignalSpy results(svc(), &SpeechRecognitionManage::signal_recordFinish);
    QSignalSpy errors(svc(), &SpeechRecognitionManage::signalEngineErrorInfo);
    QByteArray err = R"({"errId":41030,"error":"auth failed"})";
    err.append(QByteArray(110 - err.size(), ' '));
    const QByteArray level = R"({"sound_intensity":3})";
    // Sends a result, an error and a level from a plain std::thread and joins it, so all three are
    // queued for this thread when it returns but none is delivered yet.
    auto fromWorker = [&] {
        std::thread worker([&] {
            for (const QByteArray &m : {kResult, err, level})
                _callback(nullptr, "id", 1, m.constData(), m.size());
        });
        worker.join();
    };

    fromWorker();
    // A gate set before the event loop runs: the queued reports meet it on delivery and are
    // dropped.
    RunState::setStopMediaFlag(stopMedia);
    RunState::setPauseFlag(pause);
    QCoreApplication::processEvents();
    QCOMPARE(results.size() + errors.size() + levels.size(), 0);

    // Opening the gates and running the loop again still shows nothing, so the reports were
    // discarded rather than held back.
    RunState::setStopMediaFlag(false);
    RunState::setPauseFlag(false);
    QCoreApplication::processEvents();
    QCOMPARE(results.size() + errors.size() + levels.size(), 0);
    // A second round with both gates open delivers exactly one of each.
    fromWorker();
    QCoreApplication::processEvents();
    QCOMPARE(results.size(), 1);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(levels.size(), 1);
}

void TestSpeechRecognitionManage::refusedWhileGated_data()
{
    QTest::addColumn<bool>("stopMedia");
    QTest::addColumn<bool>("pause");
    QTest::newRow("media gate") << true << false;
    QTest::newRow("pause") << false << true;
}

void TestSpeechRecognitionManage::refusedWhileGated()
{
    QFETCH(bool, stopMedia);
    QFETCH(bool, pause);
    RunState::setStopMediaFlag(stopMedia);
    RunState::setPauseFlag(pause);
    QSignalSpy started(svc(), &SpeechRecognitionManage::signal_recordStart);
    QSignalSpy finished(svc(), &SpeechRecognitionManage::signal_recordFinish);
    // Both a real text and an empty one are refused while gated, with no box shown and no engine
    // start.
    QVERIFY(!svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    QVERIFY(!svc()->speechRecognitionStart(QString(), 0));
    QCOMPARE(started.size(), 0);
    QCOMPARE(finished.size(), 0);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(scriptedengine::startCount(), 0);
}

void TestSpeechRecognitionManage::emptyTextFinishesAtOnce()
{
    QSignalSpy finished(svc(), &SpeechRecognitionManage::signal_recordFinish);
    // A recording is running first, so the check below can show the empty text leaves it alone.
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("first"), 0));
    // An empty text returns false yet emits signal_recordFinish with an empty string before
    // returning.
    QVERIFY(!svc()->speechRecognitionStart(QString(), 0));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QString());
    // The running recording goes on.
    QCOMPARE(svc()->recordState(), RECORD_RECORDING);
    QCOMPARE(scriptedengine::stopCount(), 0);
}

void TestSpeechRecognitionManage::noMicrophoneShowsError()
{
    // Without the variable the service looks for a real input device, so the test can only run on
    // a machine that has none.
    qunsetenv("YELT_FAKE_MIC_WAV");
    if (!QAudioDeviceInfo::defaultInputDevice().isNull())
        QSKIP("this machine has a microphone");
    QSignalSpy started(svc(), &SpeechRecognitionManage::signal_recordStart);
    QVERIFY(!svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("提示"));
    // Error code 999997 is reported in a two-button box; the ok button's label is the retry.
    QCOMPARE(m_boxes[0].text, QStringLiteral("错误码:999997 错误信息:未检测到麦克风，请插入麦克风"));
    QCOMPARE(m_boxes[0].ok, QStringLiteral("重试"));
    QCOMPARE(m_boxes[0].cancel, QStringLiteral("取消"));
    QVERIFY(m_boxes[0].two);
    QCOMPARE(started.size(), 0);
    QCOMPARE(scriptedengine::startCount(), 0);
}

void TestSpeechRecognitionManage::noStreamShowsError()
{
    // A path to a file that does not exist: the microphone cannot be opened.
    qputenv("YELT_FAKE_MIC_WAV", m_tmp.filePath("missing.wav").toUtf8());
    QSignalSpy state(svc(), &SpeechRecognitionManage::signal_updataRecordState);
    // This failure shows box 999998, changes no state and does not start the engine.
    QVERIFY(!svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QStringLiteral("错误码:999998 错误信息:未检测到麦克风，请插入麦克风，或给予权限"));
    QCOMPARE(state.size(), 0);
    QCOMPARE(scriptedengine::startCount(), 0);
}

void TestSpeechRecognitionManage::failedEngineCreationReportsInsteadOfNullHandle()
{
    scriptedengine::Script s;
    // failNew makes the engine's creation return no handle.
    s.failNew = true;
    scriptedengine::reset(s);
    QSignalSpy started(svc(), &SpeechRecognitionManage::signal_recordStart);
    QVERIFY(!svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    // A failed creation gives both a toast and a box, and no engine function is ever called with
    // the null handle.
    QCOMPARE(m_toasts, QStringList{QStringLiteral("语音识别不可用,请检查网络状态!~")});
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QStringLiteral("错误码:999998 错误信息:语音识别引擎发起请求失败"));
    QCOMPARE(scriptedengine::nullHandleCalls(), 0);
    QCOMPARE(scriptedengine::startCount(), 0);
    QCOMPARE(started.size(), 0);
    QVERIFY(!svc()->isEngineReady());

    // The next start tries the creation again.
    scriptedengine::reset();
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    QCOMPARE(scriptedengine::newCount(), 1);
    QVERIFY(svc()->isEngineReady());
}

namespace {
// The scripted engine's creation, noting the thread it runs on.
std::atomic<bool> g_madeOnGuiThread{false};
AiEngineApi threadNotingApi()
{
    // The lambda below must convert to a plain function pointer, so it captures nothing; the
    // scripted create it wraps is kept in this static instead.
    static aiengine *(*scriptedNew)(const char *) = nullptr;
    AiEngineApi api = scriptedengine::api();
    scriptedNew = api.create;
    api.create = [](const char *cfg) {
        g_madeOnGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        return scriptedNew(cfg);
    };
    return api;
}
} // namespace

void TestSpeechRecognitionManage::preparedEngineIsMadeOffTheGuiThread()
{
    svc()->setEngineApi(threadNotingApi());
    // Preset to true, so that the check below fails if create never ran.
    g_madeOnGuiThread = true;
    svc()->prepareEngine();
    // prepareEngine() returns before the engine exists; QTRY_VERIFY keeps the event loop running
    // until it is ready.
    QTRY_VERIFY(svc()->isEngineReady());
    QVERIFY(!g_madeOnGuiThread);
    // Once the engine is ready, neither a second preparation nor engineInit() creates another one.
    svc()->prepareEngine();
    svc()->engineInit();
    QCOMPARE(scriptedengine::newCount(), 1);
    QVERIFY(m_toasts.isEmpty());
}

void TestSpeechRecognitionManage::startWaitsForTheEngineBeingMade()
{
    svc()->prepareEngine();
    // Asked at once: the start takes the engine being made rather than making a second one.
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    QVERIFY(svc()->isEngineReady());
    QCOMPARE(scriptedengine::newCount(), 1);
    QCOMPARE(scriptedengine::startCount(), 1);
    // Gives any stray creation time to show itself in newCount.
    QTest::qWait(20);
    QCOMPARE(scriptedengine::newCount(), 1);
}

void TestSpeechRecognitionManage::failedPreparationReportsAndIsTriedAgain()
{
    scriptedengine::Script s;
    s.failNew = true;
    scriptedengine::reset(s);
    svc()->prepareEngine();
    // The failed preparation is reported as a toast from the event loop, without a box.
    QTRY_COMPARE(m_toasts, QStringList{QStringLiteral("语音识别不可用,请检查网络状态!~")});
    QVERIFY(!svc()->isEngineReady());
    scriptedengine::reset();
    // Once the failure is taken, a start tries the creation again itself.
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    QCOMPARE(scriptedengine::newCount(), 1);
}

namespace {
// The scripted engine's creation, held until the test opens the gate (at most ten seconds; a
// creation that got tired of waiting says so, as only a GUI thread that waited for it lets it).
std::atomic<bool> g_createGate{false};
// Set by the held creation if it gave up waiting after ten seconds.
std::atomic<bool> g_createWaitedOut{false};
AiEngineApi gatedApi()
{
    static aiengine *(*scriptedNew)(const char *) = nullptr;
    AiEngineApi api = scriptedengine::api();
    scriptedNew = api.create;
    api.create = [](const char *cfg) {
        QElapsedTimer held;
        held.start();
        // Polls every 5 ms until the test opens the gate or ten seconds pass.
        while (!g_createGate && held.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!g_createGate)
            g_createWaitedOut = true;
        return scriptedNew(cfg);
    };
    return api;
}
} // namespace

// A failed preparation taken at once by engineInit(), then another one begun: the first one's
// hand-over, still queued, must not make the GUI thread wait for the second.
void TestSpeechRecognitionManage::lateHandOverLeavesTheNextPreparationAlone()
{
    scriptedengine::Script s;
    s.failNew = true;
    scriptedengine::reset(s);
    // engineInit() right after prepareEngine() takes the failed result at once, while that
    // preparation's own hand-over is still queued.
    svc()->prepareEngine();
    svc()->engineInit();
    QVERIFY(!svc()->isEngineReady());

    scriptedengine::reset();
    g_createGate = false;
    g_createWaitedOut = false;
    svc()->setEngineApi(gatedApi());
    // The second preparation's creation is held by the gate.
    svc()->prepareEngine();
    // Delivers the first preparation's late hand-over. If that made this thread wait for the held
    // creation, processEvents would block until the creation gave up and set g_createWaitedOut.
    QCoreApplication::processEvents();
    QVERIFY(!g_createWaitedOut);
    QVERIFY(!svc()->isEngineReady());
    // Opening the gate lets the second creation finish: one engine, made by that preparation.
    g_createGate = true;
    QTRY_VERIFY(svc()->isEngineReady());
    QCOMPARE(scriptedengine::newCount(), 1);
}

void TestSpeechRecognitionManage::retryRunsAfterTheFailedStartReturned()
{
    scriptedengine::Script s;
    // failStart makes the engine refuse every start request.
    s.failStart = true;
    scriptedengine::reset(s);
    svc()->engineInit();
    // The first box answers 1, which is a retry; the second answers 0, which gives up.
    m_answers = {1, 0}; // retry once, then give up
    QVERIFY(!svc()->speechRecognitionStart(QStringLiteral("cat|dog"), 1));
    // The retry must not run inside the box of the failed start.
    QCOMPARE(m_boxes.size(), 1);
    // Right after the failed start returns, only its own box and one engine start exist; the retry
    // is still queued.
    QCOMPARE(scriptedengine::startCount(), 1);
    QTRY_COMPARE(m_boxes.size(), 2);
    QCOMPARE(scriptedengine::startCount(), 2);
    // The retry sends the same request, with mode 1's coreType and the alternatives text.
    QVERIFY(scriptedengine::lastParams().contains("\"en.sent.rec\""));
    QVERIFY(scriptedengine::lastParams().contains("\"cat|dog\""));
    // After the retry's box answered 0, no third attempt follows.
    QTest::qWait(50);
    QCOMPARE(m_boxes.size(), 2);
}

void TestSpeechRecognitionManage::failedRequestStopsTheRecording()
{
    scriptedengine::Script s;
    s.failStart = true;
    scriptedengine::reset(s);
    QSignalSpy started(svc(), &SpeechRecognitionManage::signal_recordStart);
    QSignalSpy state(svc(), &SpeechRecognitionManage::signal_updataRecordState);
    // A refused request ends the attempt before signal_recordStart or a state change is emitted.
    QVERIFY(!svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QStringLiteral("错误码:999998 错误信息:语音识别引擎发起请求失败"));
    QCOMPARE(started.size(), 0);
    QCOMPARE(state.size(), 0);
    QCOMPARE(svc()->recordState(), RECORD_IDLE);
    // The microphone's read timer would have fed the engine in this time if the recording had been
    // left running.
    QTest::qWait(150);
    QCOMPARE(scriptedengine::feedCount(), 0);
}

void TestSpeechRecognitionManage::recordingFeedsTheWholeFileAndPassesTheResult()
{
    // 700 ms of tone is 22400 bytes, fed through the engine before anything else.
    const QByteArray pcm = tone(700);
    useFakeMic(pcm);
    scriptedengine::Script s;
    s.resultMessage = kResult;
    s.levelMessage = R"({"sound_intensity":30})";
    scriptedengine::reset(s);
    QSignalSpy started(svc(), &SpeechRecognitionManage::signal_recordStart);
    QSignalSpy state(svc(), &SpeechRecognitionManage::signal_updataRecordState);
    QSignalSpy levels(svc(), &SpeechRecognitionManage::signal_recordSoundIntensity);
    QSignalSpy finished(svc(), &SpeechRecognitionManage::signal_recordFinish);
    // Even a receiver that connected without a context runs on the thread of the widgets.
    QThread *receivedOn = nullptr;
    const auto direct = connect(svc(), &SpeechRecognitionManage::signal_recordFinish,
                                [&receivedOn] { receivedOn = QThread::currentThread(); });

    // The quotes and blanks are stripped before the request is built, as startRequestText_data
    // shows.
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral(" \"I like apples\" "), 0));
    QCOMPARE(started.size(), 1);
    QCOMPARE(state.size(), 1);
    QCOMPARE(state.at(0).at(0).value<RECORD_TYPE>(), RECORD_RECORDING);
    const QJsonObject req = QJsonDocument::fromJson(scriptedengine::lastParams()).object().value("request").toObject();
    QCOMPARE(req.value("refText").toString(), QStringLiteral("I like apples"));

    // The file, then the microphone's quiet floor.
    QTRY_VERIFY(scriptedengine::fed().size() > pcm.size());
    QCOMPARE(scriptedengine::fed().left(pcm.size()), pcm);
    QVERIFY(levels.size() >= 1);
    // A plain stop: the state returns to idle and the engine is stopped once, while the result is
    // still to come.
    svc()->recordStop(QString());
    QCOMPARE(state.size(), 2);
    QCOMPARE(state.at(1).at(0).value<RECORD_TYPE>(), RECORD_IDLE);
    QCOMPARE(scriptedengine::stopCount(), 1);

    // The result comes from the engine's thread and is delivered on this one.
    QTRY_COMPARE(finished.size(), 1);
    disconnect(direct);
    QCOMPARE(receivedOn, QThread::currentThread());
    const QString json = finished.at(0).at(0).toString();
    // The "char" keys were renamed on the way, and all three details kept.
    QVERIFY(!json.contains("\"char\":"));
    const QJsonArray details = QJsonDocument::fromJson(json.toUtf8()).object()
                                   .value("result").toObject().value("details").toArray();
    QCOMPARE(details.size(), 3);
    QCOMPARE(details.at(2).toObject().value("word").toString(), QStringLiteral("apples"));

    // The copy beside the program holds exactly the audio that was fed.
    QFile copy(PathUtil::getAppDirPath() + "/hello.wav");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), scriptedengine::fed());
    QVERIFY(m_boxes.isEmpty());
}

void TestSpeechRecognitionManage::failedFeedStopsTheRecording()
{
    useFakeMic(tone(1000));
    scriptedengine::Script s;
    // With failFeedAt set to 1 the test expects exactly two feeds, the failing one included.
    s.failFeedAt = 1;
    scriptedengine::reset(s);
    QSignalSpy state(svc(), &SpeechRecognitionManage::signal_updataRecordState);
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    // A failed feed ends the recording by itself: idle, one engine stop.
    QTRY_COMPARE(svc()->recordState(), RECORD_IDLE);
    QCOMPARE(state.size(), 2);
    QCOMPARE(scriptedengine::stopCount(), 1);
    const int feeds = scriptedengine::feedCount();
    QCOMPARE(feeds, 2);
    // No further feeds arrive once the recording has ended.
    QTest::qWait(150);
    QCOMPARE(scriptedengine::feedCount(), feeds);
}

// The end of the answer is in the audio delivered since the last read; the stop must not drop it.
void TestSpeechRecognitionManage::stopFeedsWhatTheMicrophoneDelivered()
{
    const QByteArray pcm = tone(500);
    useFakeMic(pcm);
    // Intervals far longer than the test, so no read happens before the stop and everything
    // buffered must be fed by recordStop() itself.
    svc()->setTimerIntervals(60000, 120000, 60000);
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    // The microphone device is a child of the service while a recording runs.
    auto *mic = svc()->findChild<FakeMicDevice *>();
    QVERIFY(mic);
    // Waits until the fake microphone holds at least the whole file, then takes the exact count.
    QTRY_VERIFY(mic->bytesAvailable() >= qint64(pcm.size()));
    const qint64 delivered = mic->bytesAvailable();
    svc()->recordStop(QString());
    QCOMPARE(scriptedengine::fed().size(), delivered);
    QCOMPARE(scriptedengine::fed().left(pcm.size()), pcm);
    QFile copy(PathUtil::getAppDirPath() + "/hello.wav");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), scriptedengine::fed());
}

void TestSpeechRecognitionManage::silenceWatchdogReportsOnceAndKeepsRecording()
{
    // An empty WAV file: the microphone opens but delivers no bytes.
    useFakeMic(QByteArray()); // a microphone that delivers nothing
    // Watchdog at 150 ms.
    svc()->setTimerIntervals(20, 25000, 150);
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    QTRY_COMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QStringLiteral("错误码:999999 错误信息:麦克风没有数据录入，请检查设备~"));
    // Waiting over two more watchdog periods shows the box comes only once and the recording is
    // not ended by it.
    QTest::qWait(400);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(svc()->recordState(), RECORD_RECORDING);
}

void TestSpeechRecognitionManage::audioInTimeShowsNoWatchdog()
{
    useFakeMic(tone(300));
    // Room for a busy machine to deliver the first block; the check waits past the watchdog.
    svc()->setTimerIntervals(20, 25000, 1000);
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    // 300 ms past the 1000 ms watchdog, with a 300 ms tone that arrives well before it.
    QTest::qWait(1300);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(!scriptedengine::fed().isEmpty());
}

void TestSpeechRecognitionManage::limitStopsTheRecording()
{
    // A 200 ms limit stops the recording with one engine stop and two state changes, recording
    // then idle.
    svc()->setTimerIntervals(20, 200, 5000);
    QSignalSpy state(svc(), &SpeechRecognitionManage::signal_updataRecordState);
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    QTRY_COMPARE(svc()->recordState(), RECORD_IDLE);
    QCOMPARE(state.size(), 2);
    QCOMPARE(scriptedengine::stopCount(), 1);
}

void TestSpeechRecognitionManage::newStartEndsTheRunningRecording()
{
    QSignalSpy state(svc(), &SpeechRecognitionManage::signal_updataRecordState);
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("one"), 0));
    // A second start stops the first recording's engine session before starting its own, and the
    // request now carries "two".
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("two"), 0));
    QCOMPARE(scriptedengine::stopCount(), 1);
    QCOMPARE(scriptedengine::startCount(), 2);
    QCOMPARE(state.size(), 3); // 0, 1, 0
    QCOMPARE(svc()->recordState(), RECORD_RECORDING);
    QVERIFY(scriptedengine::lastParams().contains("\"two\""));
}

// An answer ends one of three ways: the engine ends it when the learner falls silent, the limit
// ends it for a learner who never speaks (or never stops), or the learner's stop. Each way the
// recording stops once, the microphone is closed, the copy holds what was fed, one result comes
// after the recording's end, and a stop after that changes nothing.
void TestSpeechRecognitionManage::answerEnds_data()
{
    // How the answer ends; "engine" rows make the engine end the answer at its second feed.
    QTest::addColumn<QString>("how");
    QTest::newRow("the engine, before the limit") << "engine";
    QTest::newRow("the limit, nothing said") << "limit";
    QTest::newRow("the learner's stop") << "stop";
    // The learner presses stop just after falling silent: the engine has already ended the
    // answer, its result still on the way. One result, the engine's.
    QTest::newRow("the engine, then the learner's stop before its result") << "engine, stop";
}

void TestSpeechRecognitionManage::answerEnds()
{
    QFETCH(QString, how);
    useFakeMic(tone(300));
    scriptedengine::Script s;
    s.resultMessage = kResult;
    s.levelMessage = R"({"sound_intensity":30})";
    // endAtFeed makes the scripted engine end the answer at feed 2, as it would when the learner
    // falls silent.
    if (how.startsWith("engine"))
        s.endAtFeed = 2;
    // Only this row holds the engine's results back until the test releases them.
    s.holdResults = how == "engine, stop";
    scriptedengine::reset(s);
    // Only the "limit" row gets a 300 ms limit; the others have a minute, so the limit never ends
    // them.
    svc()->setTimerIntervals(20, how == "limit" ? 300 : 60000, 5000);
    QStringList events;
    // Records the order of state changes and results, so the test can check that the result comes
    // after idle.
    const auto onState = connect(svc(), &SpeechRecognitionManage::signal_updataRecordState, this,
                                 [&events](RECORD_TYPE t) { events << (t == RECORD_RECORDING ? "recording" : "idle"); });
    const auto onResult = connect(svc(), &SpeechRecognitionManage::signal_recordFinish, this,
                                  [&events] { events << "result"; });
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
    if (how.endsWith("stop")) {
        // The learner's stop comes after at least three feeds, so in "engine, stop" it follows the
        // engine's end at the second.
        QTRY_VERIFY(scriptedengine::feedCount() >= 3);
        svc()->recordStop(QString());
    }
    if (s.holdResults) {
        // With the result held, the recording has ended but nothing has arrived yet; releasing it
        // gives exactly one.
        QCOMPARE(events, (QStringList{"recording", "idle"}));
        QCOMPARE(scriptedengine::deliverHeld(), 1);
    }
    QTRY_COMPARE(events, (QStringList{"recording", "idle", "result"}));
    QCOMPARE(scriptedengine::stopCount(), 1);
    // A delivered result ends its session, leaving currentSession() at 0.
    QCOMPARE(svc()->currentSession(), 0);
    // The microphone device is removed after the end.
    QTRY_VERIFY(!svc()->findChild<FakeMicDevice *>());
    const int feeds = scriptedengine::feedCount();
    QFile copy(PathUtil::getAppDirPath() + "/hello.wav");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), scriptedengine::fed());

    // Late stops, a plain one and an abandoning one, find nothing to stop.
    svc()->recordStop(QString());
    svc()->recordStop(QStringLiteral("end"));
    QTest::qWait(100);
    QCOMPARE(events, (QStringList{"recording", "idle", "result"}));
    QCOMPARE(scriptedengine::stopCount(), 1);
    QCOMPARE(scriptedengine::feedCount(), feeds);
    disconnect(onState);
    disconnect(onResult);
    QVERIFY(m_boxes.isEmpty());
}

// Each evaluation is a session; what ends it decides whether its result, arriving late from the
// engine, is still passed on. Steps: "start" (a new evaluation), "stop" (the learner is done),
// "leave" (an abandoning stop, as a page or the bar leaves the answer), "deliver" (the engine's
// held results arrive). "expect" lists the sessions (1 for the first start) whose results were
// passed on, in order; the current session is given after the steps.
void TestSpeechRecognitionManage::sessionReports_data()
{
    // steps run in order; expect holds the session numbers, counted from 1 at the first start,
    // whose results were passed on; current is the session left afterwards, 0 for none.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("expect");
    QTest::addColumn<int>("current");
    QTest::newRow("stopped: its result counts") << QStringList{"start", "stop", "deliver"} << QList<int>{1} << 0;
    // The result is still awaited after a plain stop, so the session stays current.
    QTest::newRow("result awaited: still current") << QStringList{"start", "stop"} << QList<int>{} << 1;
    QTest::newRow("left while recording") << QStringList{"start", "leave", "deliver"} << QList<int>{} << 0;
    QTest::newRow("left after the stop, result on its way")
        << QStringList{"start", "stop", "leave", "deliver"} << QList<int>{} << 0;
    QTest::newRow("a new start ends the one before")
        << QStringList{"start", "stop", "start", "deliver", "stop", "deliver"} << QList<int>{2} << 0;
    QTest::newRow("late result after the next start, as the next question loads")
        << QStringList{"start", "leave", "start", "deliver"} << QList<int>{} << 2;
    QTest::newRow("a result ends its session")
        << QStringList{"start", "stop", "deliver", "leave", "deliver"} << QList<int>{1} << 0;
}

void TestSpeechRecognitionManage::sessionReports()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, expect);
    QFETCH(int, current);
    scriptedengine::Script script;
    script.resultMessage = kResult;
    // Results wait for a "deliver" step, so the steps decide what has ended first.
    script.holdResults = true;
    scriptedengine::reset(script);
    QList<int> firstSession;
    QSignalSpy results(svc(), &SpeechRecognitionManage::signal_recordFinish);
    QSignalSpy sessions(svc(), &SpeechRecognitionManage::signal_sessionFinish);
    for (const QString &step : steps) {
        if (step == "start") {
            QVERIFY(svc()->speechRecognitionStart(QStringLiteral("I like apples"), 0));
            // Stores each start's session number; only the first is used, to find where this
            // test's numbers begin.
            firstSession << svc()->currentSession();
        } else if (step == "stop") {
            svc()->recordStop(QString());
        } else if (step == "leave") {
            svc()->recordStop(QStringLiteral("end"));
        } else if (step == "deliver") {
            // Releases the held results, waits for the engine's thread to post them, then handles
            // them here.
            scriptedengine::deliverHeld();
            scriptedengine::waitIdle();
            QCoreApplication::processEvents();
        }
    }
    // Numbers count on from whatever ran before; the table counts from the first start here.
    const int base = firstSession.value(0) - 1;
    QList<int> passed;
    for (const QList<QVariant> &s : sessions)
        passed << s.at(0).toInt() - base;
    QCOMPARE(passed, expect);
    // Each passed-on session also gave exactly one signal_recordFinish.
    QCOMPARE(results.size(), expect.size());
    // 0 stays 0; any other session is mapped with the same base.
    QCOMPARE(svc()->currentSession() == 0 ? 0 : svc()->currentSession() - base, current);
}

void TestSpeechRecognitionManage::emptyTextIsASessionOfItsOwn()
{
    QVERIFY(svc()->speechRecognitionStart(QStringLiteral("one"), 0));
    // The running recording's session, taken before the empty start.
    const int running = svc()->currentSession();
    QSignalSpy sessions(svc(), &SpeechRecognitionManage::signal_sessionFinish);
    QVERIFY(!svc()->speechRecognitionStart(QString(), 0));
    QCOMPARE(sessions.size(), 1);
    // The empty text takes the next number and finishes it at once with an empty text.
    QCOMPARE(sessions.at(0).at(0).toInt(), running + 1);
    QCOMPARE(sessions.at(0).at(1).toString(), QString());
    // An empty text leaves the running recording alone, but not its claim on the next result.
    QCOMPARE(svc()->recordState(), RECORD_RECORDING);
    QCOMPARE(svc()->currentSession(), 0);
}

// Creates the application object main() needs, then runs every private slot above, with its data
// rows, in order.
QTEST_MAIN(TestSpeechRecognitionManage)
#include "tst_speechrecognitionmanage.moc"
