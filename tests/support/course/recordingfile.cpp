/*
 * Saves raw PCM samples as a WAV file in 16 kHz mono signed 16-bit little-endian format.
 */
#include "recordingfile.h"

#include <QAudioFormat>

#include "wavfile.h"

bool writeRecording(const QString &path, const QByteArray &pcm)
{
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setCodec("audio/pcm");
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    WavFileWriter writer;
    // A failed open or append returns false before close, so the writer is left to its destructor.
    if (!writer.open(path, format) || !writer.append(pcm))
        return false;
    writer.close();
    return true;
}
