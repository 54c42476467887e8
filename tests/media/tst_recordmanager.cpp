/*
 * Tests RecordManager, the level meter in DataSource and playback of the recording, using a fake
 * microphone that reads the WAV named by YELT_FAKE_MIC_WAV and FakeMediaBackend as the player. At
 * start-up user 42 is logged in, so the record file is record_42.wav, and message boxes are
 * collected in m_boxes with an answer of 1. init clears the boxes, opens the stop-media gate, sets
 * timer intervals of 0 and 5000, a 60 s record time and a one-second tone as the microphone.
 * cleanup stops recording and playback with the silent reason "end".
 */
#include <QtTest>

#include <QAudioDeviceInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "audiocapture.h"
#include "datasource.h"
#include "fakemediabackend.h"
#include "mediadialogs.h"
#include "pathutil.h"
#include "recordmanager.h"
#include "runstate.h"
#include "tempdataroot.h"
#include "userinfomgr.h"
#include "wavfile.h"

namespace {

// 16 kHz mono signed 16-bit little-endian PCM, the format the recorder's file is checked against.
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

// ms milliseconds of a 300 Hz sine at amplitude 6000 in that format: 16 samples per ms at 2 bytes
// each, so tone(1000) is 32000 bytes.
QByteArray tone(int ms)
{
    QByteArray out(16 * ms * 2, '\0');
    auto *s = reinterpret_cast<qint16 *>(out.data());
    for (int i = 0; i < 16 * ms; ++i)
        s[i] = qint16(6000 * std::sin(2 * M_PI * 300 * i / 16000.0));
    return out;
}

// One collected message box: its title, text and ok-button text, and the last flag passed to the
// hook.
struct Box
{
    QString title, text, ok;
    bool two;
};

} // namespace

class TestRecordManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void levelOfByte_data();
    void levelOfByte();
    void levelOffsetStaysInsideEveryBlock();

    void accountNamesTheRecordFile();
    void recordingWritesAPlayableWav();
    void stopReason_data();
    void stopReason();
    void limitStopsTheRecording();
    void noDataShowsMessageAndKeepsRecording();
    void earlyStopShowsNoNoDataMessage();
    void noMicrophoneStartsNothing();
    void inputErrorStartsNothing();

    void playbackReportsProgressAndEnd();
    void silentStopDoesNotSilenceTheNextPlayback();
    void zeroDurationReportsComplete();
    void gateSilencesPlaybackEnd();

private:
    void useFakeMic(const QByteArray &pcm);
    RecordManager *rec() { return RecordManager::instance(); }
    FakeMediaBackend *player() { return FakeMediaBackend::last(); }

    TempDataRoot m_root;
    QTemporaryDir m_tmp;
    QList<Box> m_boxes;
};

void TestRecordManager::initTestCase()
{
    qputenv("YELT_FAKE_MIC_SPEED", "20");
    FakeMediaBackend::install();
    mediadialogs::setMessageBoxHook([this](const QString &title, const QString &text,
                                           const QString &ok, const QString &, bool two) {
        m_boxes.append({title, text, ok, two});
        // Answers 1 to every box, so no dialog waits for a click.
        return 1;
    });
    loginDetailsInfoEntity user;
    user.id = 42;
    userInfoMgr::instance()->setUserInfo(user);
    QVERIFY(rec());
    QVERIFY(player());
}

void TestRecordManager::init()
{
    m_boxes.clear();
    RunState::setStopMediaFlag(false);
    // The tests show the first interval as the time after which recording stops by itself (150 in
    // limitStopsTheRecording) and the second as the delay of the no-data check (100 in the no-data
    // tests); 5000 keeps that check out of the way.
    rec()->setTimerIntervals(0, 5000);
    rec()->setRecordTime(60);
    useFakeMic(tone(1000));
}

void TestRecordManager::cleanup()
{
    rec()->recordStop(QStringLiteral("end"));
    rec()->playRecordStop(QStringLiteral("end"));
    RunState::setStopMediaFlag(false);
    qunsetenv("YELT_FAKE_MIC_WAV");
}

void TestRecordManager::useFakeMic(const QByteArray &pcm)
{
    // The counter gives each fake microphone file a new name, mic0.wav, mic1.wav and so on, so a
    // file in use is never rewritten.
    static int n = 0;
    const QString path = m_tmp.filePath(QStringLiteral("mic%1.wav").arg(n++));
    WavFileWriter w;
    QVERIFY(w.open(path, pcm16k()));
    w.append(pcm);
    w.close();
    // Named only after the file is complete and closed.
    qputenv("YELT_FAKE_MIC_WAV", path.toUtf8());
}

void TestRecordManager::levelOfByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("level");
    // The level is the byte's distance from 128, so 200 gives 72 and 100 gives 28, except byte 0,
    // which reads as 0.
    QTest::newRow("128") << 128 << 0;
    QTest::newRow("255") << 255 << 127;
    QTest::newRow("1") << 1 << 127;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("100") << 100 << 28;
    QTest::newRow("200") << 200 << 72;
}

void TestRecordManager::levelOfByte()
{
    QFETCH(int, byte);
    QFETCH(int, level);
    // Resets the sampling offset that otherwise moves on with each block, so the single byte
    // written here is the one read.
    DataSource::resetStep();
    DataSource src;
    src.open(QIODevice::WriteOnly);
    QSignalSpy spy(&src, &DataSource::volumnValue);
    const char b = char(byte);
    QCOMPARE(src.write(&b, 1), qint64(1));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), level);
}

void TestRecordManager::levelOffsetStaysInsideEveryBlock()
{
    DataSource::resetStep();
    DataSource src;
    src.open(QIODevice::WriteOnly);
    QSignalSpy spy(&src, &DataSource::volumnValue);
    // Every byte inside a block reads as level 0; a read past it would land on heap bytes
    // that a sanitizer reports (each block is its own allocation of exactly its length).
    int writes = 0;
    for (int len = 1; len <= 130; ++len) {
        for (int k = 0; k < 8; ++k) {
            std::unique_ptr<char[]> block(new char[size_t(len)]);
            memset(block.get(), 128, size_t(len));
            QCOMPARE(src.write(block.get(), len), qint64(len));
            ++writes;
        }
    }
    // One level per write, however short the block.
    QCOMPARE(spy.size(), writes);
    for (const auto &args : spy)
        QCOMPARE(args.at(0).toInt(), 0);

    // The sampled byte moves on by 20 per block and wraps before leaving the block.
    DataSource::resetStep();
    spy.clear();
    // Markers 129 to 133 sit at offsets 0, 20, 40, 60 and 80; the sixth block would be read at
    // offset 100, past its end, so the offset wraps to 0 and the levels restart at 1.
    QByteArray block(100, char(128));
    for (int k = 0; k < 5; ++k)
        block[k * 20] = char(128 + k + 1);
    for (int k = 0; k < 7; ++k)
        src.write(block);
    QList<int> levels;
    for (const auto &args : spy)
        levels << args.at(0).toInt();
    QCOMPARE(levels, (QList<int>{1, 2, 3, 4, 5, 1, 2}));
}

void TestRecordManager::accountNamesTheRecordFile()
{
    // The file name follows the logged-in user's id.
    QCOMPARE(rec()->getRecordFile(), PathUtil::getRecordPath() + "/record_42.wav");
    loginDetailsInfoEntity other;
    other.id = 7;
    userInfoMgr::instance()->setUserInfo(other);
    QCOMPARE(rec()->getRecordFile(), PathUtil::getRecordPath() + "/record_7.wav");
    // Puts user 42 back for the tests that follow.
    loginDetailsInfoEntity back;
    back.id = 42;
    userInfoMgr::instance()->setUserInfo(back);
}

void TestRecordManager::recordingWritesAPlayableWav()
{
    const QByteArray pcm = tone(1000);
    useFakeMic(pcm);
    // Removes any earlier file, so the read below sees only this recording.
    QFile::remove(rec()->getRecordFile());
    QSignalSpy state(rec(), &RecordManager::signal_updataRecordState);
    QSignalSpy started(rec(), &RecordManager::signal_recordStart);
    QSignalSpy stopped(rec(), &RecordManager::signal_recordStop);
    QSignalSpy levels(rec(), &RecordManager::signVolumeValue);

    rec()->recordStart();
    QCOMPARE(started.size(), 1);
    QCOMPARE(state.size(), 1);
    QCOMPARE(state.at(0).at(0).value<RECORD_TYPE>(), RECORD_RECORDING);
    // The second argument carries the 60 s record time from init.
    QCOMPARE(state.at(0).at(1).toInt(), 60);
    // One level per block read: a block each tick, several after a stall.
    QTRY_VERIFY_WITH_TIMEOUT(levels.size() >= 10, 30000);
    auto *mic = rec()->findChild<FakeMicDevice *>();
    QVERIFY(mic);
    // Waits until the fake microphone has delivered the whole file, so its samples are all in the
    // recording.
    QTRY_VERIFY(mic->fileDelivered());
    rec()->recordStop(QString());
    QCOMPARE(state.size(), 2);
    QCOMPARE(state.at(1).at(0).value<RECORD_TYPE>(), RECORD_IDLE);
    QCOMPARE(stopped.size(), 1);

    QByteArray written;
    QAudioFormat fmt;
    QString why;
    QVERIFY2(readWavPcm(rec()->getRecordFile(), &written, &fmt, &why), qPrintable(why));
    QCOMPARE(fmt.sampleRate(), 16000);
    QCOMPARE(fmt.channelCount(), 1);
    QCOMPARE(fmt.sampleSize(), 16);
    // The file, then whatever of the microphone's quiet floor came before the stop.
    QCOMPARE(written.left(pcm.size()), pcm);
    // Samples after the tone must stay under 200 in magnitude.
    const auto *floor = reinterpret_cast<const qint16 *>(written.constData() + pcm.size());
    for (int i = 0; i < (written.size() - pcm.size()) / 2; ++i)
        QVERIFY(qAbs(floor[i]) < 200);

    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    if (ffprobe.isEmpty())
        QSKIP("no ffprobe to check the file with another reader");
    QProcess p;
    p.start(ffprobe, {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0",
                      rec()->getRecordFile()});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    // Another reader finds every sample that was written.
    QCOMPARE(QString(p.readAllStandardOutput()).trimmed().toDouble(), written.size() / 32000.0);
}

void TestRecordManager::stopReason_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("gate");
    QTest::addColumn<int>("stops");
    // An empty reason emits the stop signal; the reason "end" and a closed gate both keep it
    // silent, while the state signal fires in every case.
    QTest::newRow("empty reason") << QString() << false << 1;
    QTest::newRow("end is silent") << "end" << false << 0;
    QTest::newRow("media gate closed") << QString() << true << 0;
}

void TestRecordManager::stopReason()
{
    QFETCH(QString, reason);
    QFETCH(bool, gate);
    QFETCH(int, stops);
    QSignalSpy stopped(rec(), &RecordManager::signal_recordStop);
    QSignalSpy state(rec(), &RecordManager::signal_updataRecordState);
    rec()->recordStart();
    RunState::setStopMediaFlag(gate);
    rec()->recordStop(reason);
    QCOMPARE(stopped.size(), stops);
    // Two state changes: recording on start, idle on stop.
    QCOMPARE(state.size(), 2);
    // A second stop finds nothing running.
    rec()->recordStop(QString());
    QCOMPARE(stopped.size(), stops);
    QCOMPARE(state.size(), 2);
}

void TestRecordManager::limitStopsTheRecording()
{
    // With a 150 ms limit the recording ends by itself and returns to idle.
    rec()->setTimerIntervals(150, 5000);
    QSignalSpy stopped(rec(), &RecordManager::signal_recordStop);
    rec()->recordStart();
    QTRY_COMPARE(stopped.size(), 1);
    QCOMPARE(rec()->recordState(), RECORD_IDLE);
}

void TestRecordManager::noDataShowsMessageAndKeepsRecording()
{
    // An empty microphone file: after 100 ms one box appears and the recording keeps going.
    useFakeMic(QByteArray());
    rec()->setTimerIntervals(0, 100);
    rec()->recordStart();
    QTRY_COMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("提示"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("错误码: 错误信息:麦克风没有数据录入，请检查设备~"));
    QCOMPARE(m_boxes[0].ok, QStringLiteral("确定"));
    QVERIFY(!m_boxes[0].two);
    QCOMPARE(rec()->recordState(), RECORD_RECORDING);
}

void TestRecordManager::earlyStopShowsNoNoDataMessage()
{
    useFakeMic(QByteArray());
    rec()->setTimerIntervals(0, 100);
    rec()->recordStart();
    // Stopping before the 100 ms check fires; the 250 ms wait shows that it never fires later.
    rec()->recordStop(QString());
    QTest::qWait(250);
    QVERIFY(m_boxes.isEmpty());
}

void TestRecordManager::noMicrophoneStartsNothing()
{
    qunsetenv("YELT_FAKE_MIC_WAV");
    // Only a machine with no default input can show the no-microphone box, so any other machine
    // skips.
    if (!QAudioDeviceInfo::defaultInputDevice().isNull())
        QSKIP("this machine has a microphone");
    QSignalSpy started(rec(), &RecordManager::signal_recordStart);
    QSignalSpy state(rec(), &RecordManager::signal_updataRecordState);
    rec()->recordStart();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QStringLiteral("未检测到麦克风，请插入麦克风"));
    QCOMPARE(started.size(), 0);
    QCOMPARE(state.size(), 0);
}

void TestRecordManager::inputErrorStartsNothing()
{
    // A file that does not exist makes the input fail at start: a box with its own text, no start
    // signal, idle state, and no levels even after 50 ms.
    qputenv("YELT_FAKE_MIC_WAV", m_tmp.filePath("missing.wav").toUtf8());
    QSignalSpy started(rec(), &RecordManager::signal_recordStart);
    QSignalSpy levels(rec(), &RecordManager::signVolumeValue);
    rec()->recordStart();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QStringLiteral("未检测到麦克风，请插入麦克风，或给予权限"));
    QCOMPARE(started.size(), 0);
    QCOMPARE(rec()->recordState(), RECORD_IDLE);
    QTest::qWait(50);
    QCOMPARE(levels.size(), 0);
}

void TestRecordManager::playbackReportsProgressAndEnd()
{
    // The recording plays for 2000 ms on the fake clock, and 2100 ms passes its end.
    player()->setFileDuration(rec()->getRecordFile(), 2000);
    QSignalSpy playStarted(rec(), &RecordManager::signal_playRecordStart);
    QSignalSpy progress(rec(), &RecordManager::signal_progressNum);
    QSignalSpy ended(rec(), &RecordManager::signal_playRecordStop);
    rec()->playRecordStart();
    QCOMPARE(playStarted.size(), 1);
    QVERIFY(rec()->isPlaying());
    player()->advance(2100);
    QCOMPARE(ended.size(), 1);
    QVERIFY(!rec()->isPlaying());
    // Progress never falls, runs from 0 to 1000, and carries the 2000 ms duration as its second
    // argument.
    QVERIFY(progress.size() >= 10);
    int last = -1;
    for (const auto &args : progress) {
        QVERIFY(args.at(0).toInt() >= last);
        last = args.at(0).toInt();
        QCOMPARE(args.at(1).toInt(), 2000);
    }
    QCOMPARE(progress.first().at(0).toInt(), 0);
    QCOMPARE(last, 1000);
}

void TestRecordManager::silentStopDoesNotSilenceTheNextPlayback()
{
    player()->setFileDuration(rec()->getRecordFile(), 1000);
    QSignalSpy ended(rec(), &RecordManager::signal_playRecordStop);
    rec()->playRecordStart();
    player()->advance(300);
    // A silent stop emits no end, and the next playback still reports its own end after 1100 ms.
    rec()->playRecordStop(QStringLiteral("end"));
    QCOMPARE(ended.size(), 0);
    rec()->playRecordStart();
    player()->advance(1100);
    QCOMPARE(ended.size(), 1);
}

void TestRecordManager::zeroDurationReportsComplete()
{
    // With zero duration every progress report reads 1000, complete, with duration 0.
    player()->setFileDuration(rec()->getRecordFile(), 0);
    QSignalSpy progress(rec(), &RecordManager::signal_progressNum);
    rec()->playRecordStart();
    player()->advance(50);
    QVERIFY(!progress.isEmpty());
    for (const auto &args : progress) {
        QCOMPARE(args.at(0).toInt(), 1000);
        QCOMPARE(args.at(1).toInt(), 0);
    }
}

void TestRecordManager::gateSilencesPlaybackEnd()
{
    player()->setFileDuration(rec()->getRecordFile(), 500);
    QSignalSpy ended(rec(), &RecordManager::signal_playRecordStop);
    rec()->playRecordStart();
    // Closing the gate after the start keeps the end at 500 ms from being reported when the clock
    // passes it.
    RunState::setStopMediaFlag(true);
    player()->advance(600);
    QCOMPARE(ended.size(), 0);
}

QTEST_MAIN(TestRecordManager)
#include "tst_recordmanager.moc"
