/*
 * Runs external programs in parallel and handles 16-bit mono PCM WAV audio: reading, writing,
 * padding with silence and formatting time spans. runAll gives each command to a thread pool,
 * keeps only the first failure under a mutex, and returns once all have ended. readWav, writeWav,
 * appendSilence and durationMs share the Pcm struct, whose samples hold raw little-endian 16-bit
 * frames at two bytes each.
 */
#include "media.h"

#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QThreadPool>
#include <QtEndian>

namespace media {

// Succeeds only if every command started within 10 s and exited normally with code 0 within 120 s;
// commands run in no set order.
bool runAll(const QList<Command> &commands, int parallel, QString *error)
{
    QThreadPool pool;
    pool.setMaxThreadCount(qMax(1, parallel));
    QMutex lock;
    QString firstError;
    for (const Command &c : commands) {
        // The command is copied because the loop variable changes, while lock and firstError are
        // captured by reference, which holds only because waitForDone runs before they leave
        // scope.
        pool.start(QRunnable::create([&, c] {
            QProcess process;
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(c.program, c.arguments);
            QString failure;
            if (!process.waitForStarted(10000))
                failure = QStringLiteral("%1 did not start (is it installed?)").arg(c.program);
            else if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
                     || process.exitCode() != 0)
                failure = QStringLiteral("%1 %2 failed: %3")
                                  .arg(c.program, c.arguments.join(' '), QString::fromLocal8Bit(process.readAll()));
            if (!failure.isEmpty()) {
                QMutexLocker guard(&lock);
                if (firstError.isEmpty())
                    firstError = failure;
            }
        }));
    }
    pool.waitForDone();
    if (error)
        *error = firstError;
    return firstError.isEmpty();
}

int Pcm::durationMs() const
{
    // Two bytes per mono sample, so 44100 bytes at 22050 Hz give 22050 * 1000 / 22050 = 1000 ms;
    // qint64 keeps the product from overflowing.
    return sampleRate > 0 ? int(qint64(samples.size() / 2) * 1000 / sampleRate) : 0;
}

bool readWav(const QString &path, Pcm *pcm, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QByteArray data = file.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") {
        *error = QStringLiteral("%1 is not a WAV file").arg(path);
        return false;
    }
    // A "fmt " chunk must come before "data", or channels stays 0 and the file is rejected.
    int pos = 12;
    int channels = 0;
    int bits = 0;
    while (pos + 8 <= data.size()) {
        const QByteArray id = data.mid(pos, 4);
        // espeak-ng writes to a pipe-friendly header whose data size may be 0 or too large.
        qint64 size = qFromLittleEndian<quint32>(data.constData() + pos + 4);
        const int body = pos + 8;
        if (id == "fmt " && body + 16 <= data.size()) {
            channels = qFromLittleEndian<quint16>(data.constData() + body + 2);
            pcm->sampleRate = int(qFromLittleEndian<quint32>(data.constData() + body + 4));
            bits = qFromLittleEndian<quint16>(data.constData() + body + 14);
        } else if (id == "data") {
            // A zero or too-large header size falls back to the rest of the file.
            if (size <= 0 || body + size > data.size())
                size = data.size() - body;
            // Masking drops an odd trailing byte so only whole samples remain.
            pcm->samples = data.mid(body, int(size & ~qint64(1)));
            if (channels != 1 || bits != 16 || pcm->sampleRate <= 0) {
                *error = QStringLiteral("%1 is not 16-bit mono PCM").arg(path);
                return false;
            }
            return true;
        }
        // RIFF pads odd-sized chunks with one byte.
        pos = body + int(size) + int(size & 1);
    }
    *error = QStringLiteral("%1 holds no audio").arg(path);
    return false;
}

bool writeWav(const QString &path, const Pcm &pcm)
{
    QByteArray head;
    auto put32 = [&head](quint32 v) {
        for (int i = 0; i < 4; ++i)
            head.append(char((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&head](quint16 v) {
        head.append(char(v & 0xff));
        head.append(char(v >> 8));
    };
    head.append("RIFF");
    // 36 covers "WAVE", the 24-byte fmt chunk and the 8-byte data header.
    put32(quint32(36 + pcm.samples.size()));
    head.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(quint32(pcm.sampleRate));
    // Byte rate is two bytes per sample; block align is 2.
    put32(quint32(pcm.sampleRate * 2));
    put16(2);
    put16(16);
    head.append("data");
    put32(quint32(pcm.samples.size()));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size()
            && file.write(pcm.samples) == pcm.samples.size();
}

void appendSilence(Pcm &pcm, int ms)
{
    // For example 250 ms at 22050 Hz gives 5512 samples, so 11024 zero bytes.
    pcm.samples.append(QByteArray(int(qint64(pcm.sampleRate) * ms / 1000) * 2, '\0'));
}

QString timeRange(int startMs, int endMs)
{
    auto side = [](int ms) {
        // For example 61234 ms gives "01:01:234".
        return QString::asprintf("%02d:%02d:%03d", ms / 60000, ms / 1000 % 60, ms % 1000);
    };
    return side(startMs) + '-' + side(endMs);
}

} // namespace media
