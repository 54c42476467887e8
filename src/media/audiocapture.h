#pragma once
#include <QAudio>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QIODevice>
#include <QObject>
#include <QPointer>

class QAudioInput;
class QTimer;

// Microphone input for the speech service and the recorder: the default audio input device,
// or, when YELT_FAKE_MIC_WAV names a WAV file (16 kHz, mono, 16-bit), that file delivered in
// 100 ms blocks at the pace of a real microphone (YELT_FAKE_MIC_SPEED > 1 delivers faster),
// followed by a quiet noise floor for as long as it is recording, as from a real one.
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
// one more block readable. After the end of the file the blocks hold the noise floor of a quiet
// room (about -67 dBFS, deterministic), which is never taken for speech. An empty file stands for
// a microphone that delivers nothing at all.
class FakeMicDevice : public QIODevice
{
    Q_OBJECT
public:
    FakeMicDevice(const QByteArray &pcm, int blockBytes, int tickMs, QObject *parent = nullptr);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    void close() override;
    // Starts the clock; the first block is due one tick later, as from a real device. Blocks are
    // due by that clock: after a stall (a busy machine), every block due meanwhile comes at once.
    void startFeeding();
    // Every byte of the file has been read; what follows is the noise floor.
    bool fileDelivered() const { return m_read >= m_pcm.size(); }
    qint64 fileBytes() const { return m_pcm.size(); }

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    void tick();
    void appendFloor(QByteArray *block, int bytes);
    QByteArray m_pcm;
    int m_blockBytes;
    qint64 m_released = 0;   // of the file
    qint64 m_read = 0;       // of the whole stream
    QByteArray m_pending;    // released, not read yet
    qint64 m_blocks = 0;     // released, floor included
    QElapsedTimer m_clock;
    quint32 m_noise = 0x2545F491u;
    double m_lowPass = 0;
    QTimer *m_timer;
};
