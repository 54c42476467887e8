/*
 * Records the microphone into a WAV file and plays that file back, as a singleton. The constructor
 * fixes a 16 kHz mono 16-bit format, sets up the limit and no-data timers and the per-user file
 * name, then creates the playback backend. recordStart checks for a device, creates the
 * AudioCapture on first use, and starts its stream and the WAV writer. Each readyRead goes through
 * readCaptured into the writer and the level DataSource, whose volume values are forwarded as
 * signVolumeValue. recordStop drains the stream, closes everything, and emits signal_recordStop
 * unless the reason is "end" or the stop flag is set. Playback reports its progress per mille of
 * the duration.
 */
#include "recordmanager.h"

#include "audiocapture.h"
#include "datasource.h"
#include "mediadialogs.h"
#include "medialog.h"
#include "pathutil.h"
#include "runstate.h"
#include "singletonmgrbase.h"
#include "userinfomgr.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

namespace {

void showBox(const QString &text)
{
    mediadialogs::showMessageBox(QStringLiteral("提示"), text, QStringLiteral("确定"), QString(), false);
}

} // namespace

RecordManager *RecordManager::instance()
{
    return singletonInstance<RecordManager>();
}

RecordManager::RecordManager() : QObject(nullptr)
{
    qRegisterMetaType<RECORD_TYPE>("RECORD_TYPE");
    m_limitTimer = new QTimer(this);
    // This is only the initial interval; recordStart sets it again from the current record time,
    // so the default of 60 s gives 60000 ms.
    m_limitTimer->setInterval(m_recordTime * 1000);
    connect(m_limitTimer, &QTimer::timeout, this, &RecordManager::slot_recordTimeOut);
    m_silenceTimer = new QTimer(this);
    m_silenceTimer->setInterval(5000);
    // Any non-empty block of data stops it, so the box appears only when 5 s pass without data
    // after recordStart.
    m_silenceTimer->setSingleShot(true);
    connect(m_silenceTimer, &QTimer::timeout, this, [] {
        showBox(QStringLiteral("错误码: 错误信息:麦克风没有数据录入，请检查设备~"));
    });

    m_levelFormat.setSampleRate(16000);
    m_levelFormat.setChannelCount(1);
    m_levelFormat.setSampleSize(16);
    m_levelFormat.setCodec(QStringLiteral("audio/pcm"));
    m_levelFormat.setByteOrder(QAudioFormat::LittleEndian);
    // Signed, as the file is written from the same blocks; the level reads a low byte, which
    // is the same in signed and unsigned samples.
    m_levelFormat.setSampleType(QAudioFormat::SignedInt);

    // The account record names the per-user file at every log-in.
    userInfoMgr *account = userInfoMgr::instance();
    connect(account, &userInfoMgr::signal_recordFileChanged, this, &RecordManager::setRecordFile);
    // An id of 0 names no file, and the first recordStart then falls back to
    // PathUtil::getRecordFilePath().
    if (account->getUserInfo().id != 0)
        setRecordFile(PathUtil::getRecordPath()
                      + QStringLiteral("/record_%1.wav").arg(account->getUserInfo().id));
    init();
}

void RecordManager::init()
{
    m_player = MediaBackend::create(this);
    m_player->setNotifyInterval(100);
    connect(m_player, &MediaBackend::durationChanged, this, &RecordManager::slot_durationChanged);
    connect(m_player, &MediaBackend::positionChanged, this, &RecordManager::slot_positionChanged);
    connect(m_player, &MediaBackend::stateChanged, this, &RecordManager::slot_stateChanged);
    // The backend holds at the end of the file; for the recorder that ends the playback.
    connect(m_player, &MediaBackend::endReached, m_player, &MediaBackend::stop);
    connect(m_player, &MediaBackend::error, this,
            [](const QString &message) { qCWarning(lcMedia) << "record playback error:" << message; });
}

void RecordManager::setTimerIntervals(int limitMs, int silenceMs)
{
    m_limitOverrideMs = limitMs;
    m_silenceTimer->setInterval(silenceMs);
}

bool RecordManager::initAudioRecorder()
{
    if (m_capture)
        m_capture->refreshDevice();
    // With a capture in place, its own device check decides. Before one exists, a fake capture or
    // a non-null default input counts. The ternary binds weaker than ||, so the whole isFake() ||
    // ... expression is the else branch.
    const bool haveDevice = AudioCapture::anyInputDevice()
                            && (m_capture ? m_capture->deviceUsable()
                                          : AudioCapture::isFake()
                                                || !QAudioDeviceInfo::defaultInputDevice().isNull());
    if (!haveDevice) {
        showBox(QStringLiteral("未检测到麦克风，请插入麦克风"));
        return false;
    }
    // Created once. The record file is fixed here from the requested name or the default path, and
    // later setRecordFile calls change m_recordFile directly.
    if (!m_capture) {
        if (m_requestedFile.isEmpty())
            m_recordFile = PathUtil::getRecordFilePath();
        else
            m_recordFile = m_requestedFile;
        m_capture = new AudioCapture(m_levelFormat, this);
        // The capture's actual format replaces the requested one.
        m_levelFormat = m_capture->format();
    }
    return true;
}

void RecordManager::recordStart()
{
    PathUtil::getRecordPath();
    if (!initAudioRecorder())
        return;

    // A level device left from an earlier start is closed first.
    closeLevelDevice();
    auto *level = new DataSource(this);
    level->open(QIODevice::WriteOnly);
    connect(level, &DataSource::volumnValue, this, &RecordManager::signVolumeValue);
    m_levelDevice = level;
    m_stream = m_capture->start();
    // A null stream or an error unwinds the capture and the level device and leaves the state
    // idle.
    if (!m_stream || m_capture->error() != QAudio::NoError) {
        m_capture->stop();
        m_stream = nullptr;
        closeLevelDevice();
        showBox(QStringLiteral("未检测到麦克风，请插入麦克风，或给予权限"));
        return;
    }
    connect(m_stream.data(), &QIODevice::readyRead, this, &RecordManager::readCaptured);

    qCInfo(lcMedia) << "------enable";
    // Creates the file's directory. A path without a slash, or whose only slash is its first
    // character, gets no directory created.
    const int slash = m_recordFile.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        PathUtil::makePath(m_recordFile.left(slash));
    // A failed open is only logged; the level meter and the timers still run as a recording.
    if (!m_writer.open(m_recordFile, m_capture->format()))
        qCWarning(lcMedia) << "cannot write the recording" << m_recordFile;

    m_recordState = RECORD_RECORDING;
    emit signal_updataRecordState(RECORD_RECORDING, m_recordTime);
    qCInfo(lcMedia) << "recordStart:" << m_recordTime;
    // An override from setTimerIntervals wins; otherwise the record time in seconds is used, 60
    // giving 60000 ms.
    m_limitTimer->start(m_limitOverrideMs > 0 ? m_limitOverrideMs : m_recordTime * 1000);
    m_silenceTimer->start();
    emit signal_recordStart();
}

void RecordManager::readCaptured()
{
    // m_stream is a QPointer and is null once recordStop has run.
    if (!m_stream)
        return;
    const QByteArray data = m_stream->readAll();
    if (data.isEmpty())
        return;
    m_writer.append(data);
    if (m_levelDevice)
        m_levelDevice->write(data);
    const QAudioFormat f = m_capture->format();
    // Every non-empty block reaches this call, which stops the no-data timer. The byte count is
    // capped at INT_MAX because durationForBytes takes a 32-bit count.
    slot_audioDurationChanged(f.durationForBytes(qint32(qMin<qint64>(m_writer.dataBytes(), INT_MAX))) / 1000);
}

void RecordManager::slot_audioDurationChanged(qlonglong duration)
{
    Q_UNUSED(duration)
    m_silenceTimer->stop();
}

void RecordManager::closeLevelDevice()
{
    if (m_levelDevice) {
        m_levelDevice->close();
        // m_levelDevice is also set to null at once, so a later start sees no device.
        m_levelDevice->deleteLater();
        m_levelDevice = nullptr;
    }
}

void RecordManager::recordStop(QString reason)
{
    // The reason is stored even when nothing is recording, and it is only cleared when
    // signal_recordStop is emitted.
    m_recordStopReason = reason;
    if (m_recordState != RECORD_RECORDING)
        return;
    // What the device has already delivered belongs to the recording.
    readCaptured();
    // Dropped before the capture stops, so a late readyRead finds no stream and returns.
    m_stream = nullptr;
    m_capture->stop();
    m_writer.close();
    closeLevelDevice();
    m_limitTimer->stop();
    m_silenceTimer->stop();
    m_recordState = RECORD_IDLE;
    emit signal_updataRecordState(RECORD_IDLE, m_recordTime);
    // An "end" reason or the global stop flag keeps the stop silent.
    if (!RunState::stopMediaFlag() && m_recordStopReason != QLatin1String("end")) {
        m_recordStopReason.clear();
        emit signal_recordStop();
    }
}

void RecordManager::slot_recordTimeOut()
{
    // The limit ends the recording with an empty reason, so signal_recordStop is emitted.
    recordStop(QString());
}

void RecordManager::playRecordStart()
{
    qCInfo(lcMedia) << "playRecordStart m_recordFile:" << m_recordFile;
    // A silent stop belongs to the playback it stopped, not to this one.
    m_playStopReason.clear();
    m_playDuration = 0;
    // -1, the MpvBackend's initial end value, is passed before every playback.
    m_player->setEndPosition(-1);
    m_player->play(m_recordFile);
    emit signal_playRecordStart();
}

void RecordManager::playRecordStop(QString reason)
{
    // A stopped player stores no reason, so a later stop is not silenced by this call.
    if (m_player->state() == MediaBackend::StoppedState)
        return;
    m_playStopReason = reason;
    m_player->stop();
}

bool RecordManager::isPlaying()
{
    return m_player->state() == MediaBackend::PlayingState;
}

void RecordManager::slot_stateChanged(MediaBackend::State state)
{
    if (state != MediaBackend::StoppedState)
        return;
    // Only the reason "end" silences the stop; the reason is cleared on every stopped state.
    const bool silent = m_playStopReason == QLatin1String("end");
    m_playStopReason.clear();
    if (!RunState::stopMediaFlag() && !silent)
        emit signal_playRecordStop();
}

void RecordManager::slot_durationChanged(qlonglong duration)
{
    m_playDuration = int(duration);
    // A zero duration reports the playback as complete, at 1000 per mille.
    if (duration == 0)
        emit signal_progressNum(1000, 0);
    qCInfo(lcMedia) << "slot_durationChanged duration:" << duration;
}

void RecordManager::slot_positionChanged(qlonglong position)
{
    if (m_playDuration <= 0) {
        // Nothing to divide by: report the playback as complete.
        emit signal_progressNum(1000, 0);
        return;
    }
    // Per mille: position 1500 of 6000 gives 250, and qBound keeps positions past the duration at
    // 1000.
    const int num = int(double(position) * 1000.0 / double(m_playDuration));
    emit signal_progressNum(qBound(0, num, 1000), m_playDuration);
}

void RecordManager::setRecordFile(const QString file)
{
    // m_requestedFile is read only when the capture is first created; m_recordFile is the file
    // that recording and playback use.
    m_requestedFile = file;
    m_recordFile = file;
    qCInfo(lcMedia) << "m_recordFile---" << file;
}

QString RecordManager::getRecordFile()
{
    return m_recordFile;
}

void RecordManager::setRecordTime(int seconds)
{
    // Takes effect at the next recordStart; a limit that is already running keeps its interval.
    m_recordTime = seconds;
    qCInfo(lcMedia) << "setRecordTime:" << seconds;
}
