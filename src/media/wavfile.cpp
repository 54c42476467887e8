/*
 * Writes and reads uncompressed PCM WAV files. WavFileWriter writes a 44-byte header at open with
 * a zero data size, counts the bytes that append writes, and close seeks back to rewrite the
 * header with the final sizes. The destructor closes the file, so a writer dropped partway still
 * leaves correct sizes. readWavPcm loads a whole file and walks its RIFF chunks for the format and
 * the samples.
 */
#include "wavfile.h"

#include <QtEndian>

namespace {

void putLe32(char *p, quint32 v) { qToLittleEndian<quint32>(v, p); }
void putLe16(char *p, quint16 v) { qToLittleEndian<quint16>(v, p); }

} // namespace

WavFileWriter::~WavFileWriter()
{
    close();
}

bool WavFileWriter::open(const QString &path, const QAudioFormat &format)
{
    // Any file still open is finalised first. The counter restarts at zero, so the first header
    // carries zero sizes until close().
    close();
    m_format = format;
    m_dataBytes = 0;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    writeHeader();
    return true;
}

bool WavFileWriter::append(const QByteArray &pcm)
{
    // The counter grows by what was actually written. The result is false on a partial write and
    // when no file is open.
    if (!m_file.isOpen())
        return false;
    const qint64 n = m_file.write(pcm);
    if (n > 0)
        m_dataBytes += n;
    return n == pcm.size();
}

void WavFileWriter::close()
{
    if (!m_file.isOpen())
        return;
    // The final header overwrites the first 44 bytes in place; the samples after them are
    // untouched.
    m_file.seek(0);
    writeHeader();
    m_file.close();
}

void WavFileWriter::writeHeader()
{
    // Defaults keep the header computable for an empty format. Example: 16 kHz mono 16-bit gives
    // blockAlign 2 and a byte rate of 32000.
    const int channels = qMax(1, m_format.channelCount());
    const int rate = qMax(1, m_format.sampleRate());
    const int bits = m_format.sampleSize() > 0 ? m_format.sampleSize() : 16;
    const int blockAlign = channels * bits / 8;
    // A RIFF size field holds 32 bits; longer recordings keep the capped value.
    const quint32 data = quint32(qMin<qint64>(m_dataBytes, 0xFFFFFFFFLL - 36));
    // The RIFF size counts everything after its own field: 36 header bytes plus the data. The fmt
    // chunk is 16 bytes with format tag 1 (PCM).
    char h[44];
    memcpy(h, "RIFF", 4);
    putLe32(h + 4, 36 + data);
    memcpy(h + 8, "WAVEfmt ", 8);
    putLe32(h + 16, 16);
    putLe16(h + 20, 1);
    putLe16(h + 22, quint16(channels));
    putLe32(h + 24, quint32(rate));
    putLe32(h + 28, quint32(rate * blockAlign));
    putLe16(h + 32, quint16(blockAlign));
    putLe16(h + 34, quint16(bits));
    memcpy(h + 36, "data", 4);
    putLe32(h + 40, data);
    m_file.write(h, sizeof h);
}

// Reads the whole file into memory and sets the error only when it returns false. It needs "RIFF"
// at offset 0 and "WAVE" at offset 8.
bool readWavPcm(const QString &path, QByteArray *pcm, QAudioFormat *format, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    const QByteArray all = f.readAll();
    if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE") {
        *error = QStringLiteral("%1 is not a WAV file").arg(path);
        return false;
    }
    bool haveFmt = false;
    qint64 pos = 12;
    // Each chunk is a 4-byte id and a little-endian length, padded to an even size. Example: a
    // chunk at 12 of length 17 puts the next at 12 + 8 + 17 + 1 = 38. Chunks other than fmt and
    // data are skipped.
    while (pos + 8 <= all.size()) {
        const QByteArray id = all.mid(int(pos), 4);
        const quint32 len = qFromLittleEndian<quint32>(all.constData() + pos + 4);
        const qint64 body = pos + 8;
        const qint64 avail = all.size() - body;
        if (id == "fmt ") {
            // The fields read below sit at offsets 2 (channels), 4 (rate) and 14 (bits), so 16
            // bytes must be present.
            if (len < 16 || avail < 16) {
                *error = QStringLiteral("%1: short fmt chunk").arg(path);
                return false;
            }
            const char *p = all.constData() + body;
            const quint16 tag = qFromLittleEndian<quint16>(p);
            // WAVE_FORMAT_EXTENSIBLE (0xFFFE) is what sox writes for some layouts; it is PCM here.
            if (tag != 1 && tag != 0xFFFE) {
                *error = QStringLiteral("%1: not PCM").arg(path);
                return false;
            }
            format->setCodec(QStringLiteral("audio/pcm"));
            format->setChannelCount(qFromLittleEndian<quint16>(p + 2));
            format->setSampleRate(int(qFromLittleEndian<quint32>(p + 4)));
            format->setSampleSize(qFromLittleEndian<quint16>(p + 14));
            format->setByteOrder(QAudioFormat::LittleEndian);
            // 8-bit WAV samples are unsigned and wider ones signed.
            format->setSampleType(format->sampleSize() == 8 ? QAudioFormat::UnSignedInt
                                                            : QAudioFormat::SignedInt);
            haveFmt = true;
        } else if (id == "data") {
            // The first data chunk ends the walk, so the format must already be known.
            if (!haveFmt) {
                *error = QStringLiteral("%1: data before fmt").arg(path);
                return false;
            }
            // A writer that never fixed up its sizes leaves 0 or a too large value: take what is there.
            const qint64 n = (len == 0 || len > avail) ? avail : qint64(len);
            *pcm = all.mid(int(body), int(n));
            return true;
        }
        pos = body + len + (len & 1);
    }
    *error = QStringLiteral("%1: no data chunk").arg(path);
    return false;
}
