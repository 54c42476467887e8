#pragma once
#include <QAudio>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>

class QAudioInput;
class QTimer;

// Microphone input for the speech service and the recorder: the default audio input device,
// or, when YELT_FAKE_MIC_WAV names a WAV file (16 kHz, mono, 16-bit), that file delivered in
// 100 ms blocks at the pace of a real microphone (YELT_FAKE_MIC_SPEED > 1 delivers faster).
// The fake stands in for the device everywhere, so tests and demos run the real code path.
class AudioCapture : public QObject
{
    Q_OBJECT
public:
    AudioCapture(const QAudioFormat &wanted, QObject *parent = nullptr);

    static bool isFake();
    // True when the system lists at least one input device (always with the fake).
    static bool anyInputDevice();

    QAudioFormat format() const { return m_format; }
    QAudioDeviceInfo deviceInfo() const { return m_deviceInfo; }
    // A device that can be opened: not null and named (always with the fake).
    bool deviceUsable() const;
    // Takes the default input device again when none was there before (a microphone plugged
    // in after start-up).
    void refreshDevice();
    QString deviceName() const;
    QAudioInput *audioInput() const { return m_input; }

    // Starts capturing; the returned device becomes readable as audio arrives. Null on failure.
    QIODevice *start();
    void stop();
    QAudio::Error error() const;

private:
    QAudioFormat m_format;
    QAudioDeviceInfo m_deviceInfo;
    QAudioInput *m_input = nullptr;
    QPointer<QIODevice> m_fake;
    bool m_fakeFailed = false;
};

// The WAV file behind YELT_FAKE_MIC_WAV as a sequential device: each tick of its clock makes
// one more block readable; nothing more arrives after the end of the file.
class FakeMicDevice : public QIODevice
{
    Q_OBJECT
public:
    FakeMicDevice(const QByteArray &pcm, int blockBytes, int tickMs, QObject *parent = nullptr);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;
    void close() override;
    // Starts the clock; the first block is due one tick later, as from a real device.
    void startFeeding();

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    void tick();
    QByteArray m_pcm;
    int m_blockBytes;
    qint64 m_released = 0;
    qint64 m_read = 0;
    QTimer *m_timer;
};
