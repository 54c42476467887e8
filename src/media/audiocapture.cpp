/*
 * Opens the default microphone, or a WAV file standing in for it, and hands callers a QIODevice of
 * PCM. The environment is read on each call, so YELT_FAKE_MIC_WAV switches every method at once.
 * For the fake, start() checks the file's format and wraps it in a FakeMicDevice that releases 100
 * ms blocks on a timer until read.
 */
#include "audiocapture.h"

#include "medialog.h"
#include "wavfile.h"

#include <QAudioInput>
#include <QDebug>
#include <QTimer>
#include <QtGlobal>

#include <cmath>

namespace {

QString fakeWavPath() { return qEnvironmentVariable("YELT_FAKE_MIC_WAV"); }

double fakeSpeed()
{
    bool ok = false;
    const double s = qEnvironmentVariable("YELT_FAKE_MIC_SPEED").toDouble(&ok);
    // A missing, unreadable, zero or negative speed falls back to 1.0.
    return ok && s > 0 ? s : 1.0;
}

} // namespace

AudioCapture::AudioCapture(const QAudioFormat &wanted, QObject *parent)
    : QObject(parent), m_format(wanted), m_deviceInfo(QAudioDeviceInfo::defaultInputDevice())
{
    // The fake keeps the wanted format, and the file must match it.
    if (!isFake() && !m_deviceInfo.isNull() && !m_deviceInfo.isFormatSupported(m_format)) {
        qCWarning(lcMedia) << "default format not supported try to use nearest";
        m_format = m_deviceInfo.nearestFormat(m_format);
    }
    m_input = new QAudioInput(m_deviceInfo, m_format, this);
}

bool AudioCapture::isFake()
{
    return !fakeWavPath().isEmpty();
}

bool AudioCapture::anyInputDevice()
{
    return isFake() || !QAudioDeviceInfo::availableDevices(QAudio::AudioInput).isEmpty();
}

bool AudioCapture::deviceUsable() const
{
    return isFake() || (!m_deviceInfo.isNull() && !m_deviceInfo.deviceName().isEmpty());
}

void AudioCapture::refreshDevice()
{
    // Acts only when no device was found before. A device already held is kept, even if the
    // default has changed.
    if (isFake() || !m_deviceInfo.isNull())
        return;
    const QAudioDeviceInfo now = QAudioDeviceInfo::defaultInputDevice();
    if (now.isNull())
        return;
    m_input->stop();
    delete m_input;
    m_deviceInfo = now;
    if (!m_deviceInfo.isFormatSupported(m_format)) {
        qCWarning(lcMedia) << "default format not supported try to use nearest";
        m_format = m_deviceInfo.nearestFormat(m_format);
    }
    m_input = new QAudioInput(m_deviceInfo, m_format, this);
}

QString AudioCapture::deviceName() const
{
    return isFake() ? QStringLiteral("fake:%1").arg(fakeWavPath()) : m_deviceInfo.deviceName();
}

QIODevice *AudioCapture::start()
{
    stop();
    if (!isFake())
        return m_input->start();

    m_fakeFailed = false;
    QByteArray pcm;
    QAudioFormat fmt;
    QString why;
    if (!readWavPcm(fakeWavPath(), &pcm, &fmt, &why)) {
        qCWarning(lcMedia) << "fake microphone:" << why;
        m_fakeFailed = true;
        return nullptr;
    }
    if (fmt.sampleRate() != m_format.sampleRate() || fmt.channelCount() != m_format.channelCount()
        || fmt.sampleSize() != m_format.sampleSize()) {
        qCWarning(lcMedia) << "fake microphone: wanted" << m_format << "but the file holds" << fmt;
        m_fakeFailed = true;
        return nullptr;
    }
    // 100000 µs is 100 ms, which is 3200 bytes at 16 kHz mono 16-bit. The tick is 100 ms divided
    // by the speed, at least 1 ms, so speed 2 gives 50 ms.
    const int block = m_format.bytesForDuration(100000);
    auto *dev = new FakeMicDevice(pcm, block, qMax(1, int(100 / fakeSpeed())), this);
    dev->open(QIODevice::ReadOnly);
    dev->startFeeding();
    m_fake = dev;
    return dev;
}

void AudioCapture::stop()
{
    if (m_fake) {
        m_fake->close();
        // Deletion waits for the event loop, so a slot still running on this device's readyRead
        // keeps a live object.
        m_fake->deleteLater();
        m_fake = nullptr;
    }
    m_input->stop();
}

QAudio::Error AudioCapture::error() const
{
    if (isFake())
        return m_fakeFailed ? QAudio::OpenError : QAudio::NoError;
    return m_input->error();
}

FakeMicDevice::FakeMicDevice(const QByteArray &pcm, int blockBytes, int tickMs, QObject *parent)
    : QIODevice(parent), m_pcm(pcm), m_blockBytes(qMax(1, blockBytes)), m_timer(new QTimer(this))
{
    m_timer->setInterval(tickMs);
    connect(m_timer, &QTimer::timeout, this, &FakeMicDevice::tick);
}

void FakeMicDevice::startFeeding()
{
    m_clock.start();
    m_timer->start();
}

void FakeMicDevice::tick()
{
    if (m_pcm.isEmpty())
        return;
    // A device goes on recording while the program is held up and hands over all it heard at the
    // next read: a timer that fired late must not slow the speech down, or a score that comes a
    // second after the speech would come many seconds after it on a busy machine.
    const qint64 due = qMax<qint64>(m_blocks + 1, m_clock.elapsed() / qMax(1, m_timer->interval()));
    while (m_blocks < due) {
        // Past the end, mid returns fewer bytes or none, so the file's tail is padded and later
        // blocks are all floor.
        QByteArray block = m_pcm.mid(int(m_released), m_blockBytes);
        m_released += block.size();
        if (block.size() < m_blockBytes)
            appendFloor(&block, m_blockBytes - block.size());
        m_pending += block;
        ++m_blocks;
    }
    emit readyRead();
}

void FakeMicDevice::appendFloor(QByteArray *block, int bytes)
{
    // Low-passed white noise: the rumble and hiss of a quiet room picked up by a cheap microphone.
    constexpr double kSmooth = 0.9;
    constexpr double kAmplitude = 110;
    for (int i = 0; i < bytes; i += 2) {
        m_noise = m_noise * 1664525u + 1013904223u;
        // 24 state bits scaled by 2^23 give white noise in [-1, 1). The filter keeps a tenth of
        // each new value, so samples stay within ±110.
        const double white = double(m_noise >> 8) / double(1u << 23) - 1.0;
        m_lowPass = kSmooth * m_lowPass + (1 - kSmooth) * white;
        const qint16 sample = qint16(std::lround(m_lowPass * kAmplitude));
        block->append(char(sample & 0xff));
        block->append(char((sample >> 8) & 0xff));
    }
}

qint64 FakeMicDevice::bytesAvailable() const
{
    // Adds whatever QIODevice itself buffered to the released blocks not yet read.
    return m_pending.size() + QIODevice::bytesAvailable();
}

void FakeMicDevice::close()
{
    m_timer->stop();
    QIODevice::close();
}

qint64 FakeMicDevice::readData(char *data, qint64 maxlen)
{
    const qint64 n = qMin<qint64>(maxlen, m_pending.size());
    if (n <= 0)
        return 0;
    memcpy(data, m_pending.constData(), size_t(n));
    m_pending.remove(0, int(n));
    // Counts floor bytes too. fileDelivered compares this count with the file size.
    m_read += n;
    return n;
}
