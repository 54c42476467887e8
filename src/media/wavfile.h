#pragma once
#include <QAudioFormat>
#include <QByteArray>
#include <QFile>
#include <QString>

// Writes 16-bit PCM into a WAV file; the sizes in the header are fixed up by close(), so a
// recording cut short still leaves a playable file.
class WavFileWriter
{
public:
    ~WavFileWriter();
    bool open(const QString &path, const QAudioFormat &format);
    bool append(const QByteArray &pcm);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    qint64 dataBytes() const { return m_dataBytes; }

private:
    void writeHeader();
    QFile m_file;
    QAudioFormat m_format;
    qint64 m_dataBytes = 0;
};

// The PCM data of a WAV file and its format; false with a reason when the file cannot be
// read or is not uncompressed PCM.
bool readWavPcm(const QString &path, QByteArray *pcm, QAudioFormat *format, QString *error);
