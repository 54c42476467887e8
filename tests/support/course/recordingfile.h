#pragma once
#include <QByteArray>
#include <QString>

// Writes `pcm` as a WAV file in the recorder's own format (16 kHz, mono, 16-bit), as a recording
// or a fake microphone would leave it. False where the file cannot be written.
bool writeRecording(const QString &path, const QByteArray &pcm);
