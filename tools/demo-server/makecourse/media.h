#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace media {

// One external command: program and arguments.
struct Command
{
    QString program;
    QStringList arguments;
};

// Runs the commands, up to `parallel` at a time. False, with the first failure described in
// *error, when any of them cannot start or ends with a non-zero code.
bool runAll(const QList<Command> &commands, int parallel, QString *error);

// 16-bit PCM of a mono WAV file as espeak-ng writes it.
struct Pcm
{
    int sampleRate = 0;
    QByteArray samples;
    int durationMs() const;
};

bool readWav(const QString &path, Pcm *pcm, QString *error);
bool writeWav(const QString &path, const Pcm &pcm);
// Appends ms of silence.
void appendSilence(Pcm &pcm, int ms);

// "mm:ss:mmm-mm:ss:mmm", the range form of the part files.
QString timeRange(int startMs, int endMs);

} // namespace media
