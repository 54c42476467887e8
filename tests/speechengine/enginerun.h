// Drives the engine through its five calls the way the speech service does and collects what
// the callback delivers.
#ifndef ENGINERUN_H
#define ENGINERUN_H

#include "aiengine.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <QTemporaryDir>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct EngineMessages {
    std::mutex mutex;
    std::condition_variable cv;
    QList<QByteArray> levels;
    QList<QByteArray> results;
    QList<std::thread::id> resultThreads;
    QList<bool> zeroTerminated;
};

inline int collectMessage(const void *usrdata, const char *, int type, const void *message, int size)
{
    auto *m = static_cast<EngineMessages *>(const_cast<void *>(usrdata));
    if (type != 1)
        return 0;
    const QByteArray text(static_cast<const char *>(message), size);
    std::lock_guard<std::mutex> lock(m->mutex);
    m->zeroTerminated << (static_cast<const char *>(message)[size] == '\0');
    if (size <= 100) {
        m->levels << text;
    } else {
        m->results << text;
        m->resultThreads << std::this_thread::get_id();
    }
    m->cv.notify_all();
    return 0;
}

inline QByteArray startParam(const QString &refText, int mode)
{
    // Built the way the service builds it: the reference text goes in unescaped.
    QByteArray p = "{\"soundIntensityEnable\":1,\"coreProvideType\":\"cloud\",\"soundIntensityEnable\":1,"
                   "\"app\":{\"userId\":\"Haqm_ynb_xqqoh\"},\"audio\":{\"audioType\":\"wav\","
                   "\"sampleRate\":16000,\"channel\":1,\"sampleBytes\":2},\"request\":{\"coreType\":\"";
    p += mode == 1 ? "en.sent.rec" : "en.sent.score";
    p += "\",\"refText\":\"";
    p += refText.toLatin1();
    p += "\",\"attachAudioUrl\":1,\"rank\":100}}";
    return p;
}

inline const char *engineConfig()
{
    return "{\"appKey\":\"7309c4e1a25b68d0\",\"secretKey\":\"a4f09d2c71e85b36c0d9e2f7184ab63e\","
           "\"provision\":\"Zm9v\",\"cloud\":{\"server\":\" wss://127.0.0.1:443\",\"connectTimeout\":5,"
           "\"serverTimeout\":10},\"prof\":{\"enable\":1,\"output\":\"/tmp/log.txt\"}}";
}

// Feeds pcm in 100 ms pieces, stops, and waits for the one result, which may have come before
// the stop when the speaker fell silent. Empty on time-out.
inline QByteArray evaluateOnce(aiengine *engine, const QByteArray &param, const QByteArray &pcm,
                               EngineMessages *messages = nullptr)
{
    // A result that arrives after the wait gave up must still find its receiver: on a time-out
    // the local one is left alive rather than turning a slow test into a crash.
    auto local = std::make_unique<EngineMessages>();
    EngineMessages *m = messages ? messages : local.get();
    char id[64] = {0};
    // Counted before the start: an evaluation may end by itself while it is fed.
    const int before = [&] { std::lock_guard<std::mutex> l(m->mutex); return m->results.size(); }();
    if (aiengine_start(engine, param.constData(), id, collectMessage, m) != 0)
        return QByteArray();
    for (int off = 0; off < pcm.size(); off += 3200) {
        if (aiengine_feed(engine, pcm.constData() + off, qMin(3200, pcm.size() - off)) != 0)
            return QByteArray();
    }
    if (aiengine_stop(engine) != 0)
        return QByteArray();
    std::unique_lock<std::mutex> lock(m->mutex);
    if (!m->cv.wait_for(lock, std::chrono::seconds(30), [&] { return m->results.size() > before; })) {
        local.release();
        return QByteArray();
    }
    return m->results.last();
}

inline QJsonObject resultOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object().value("result").toObject();
}

// Audio made at test time: espeak-ng speech and sox noise, 16 kHz mono 16-bit raw.
class AudioMaker
{
public:
    static bool available()
    {
        return !QStandardPaths::findExecutable("espeak-ng").isEmpty()
            && !QStandardPaths::findExecutable("sox").isEmpty();
    }

    QByteArray speech(const QString &text, const QString &voice = "en-us", int speed = 175)
    {
        const QString wav = m_dir.filePath(QString("s%1.wav").arg(m_count++));
        if (QProcess::execute("espeak-ng", {"-v", voice, "-s", QString::number(speed), "-w", wav, text}) != 0)
            return QByteArray();
        return toRaw({wav});
    }

    // sox synth arguments after the length, e.g. {"whitenoise", "vol", "0.3"}.
    QByteArray synth(double seconds, const QStringList &what)
    {
        const QString raw = m_dir.filePath(QString("n%1.raw").arg(m_count++));
        QStringList args{"-R", "-n", "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer", "-t", "raw",
                         raw, "synth", QString::number(seconds)};
        args += what;
        if (QProcess::execute("sox", args) != 0)
            return QByteArray();
        return readAll(raw);
    }

private:
    QByteArray toRaw(const QStringList &inputs)
    {
        const QString raw = m_dir.filePath(QString("r%1.raw").arg(m_count++));
        // No dither: the same words must make the same samples in every run.
        QStringList args{"-D"};
        args += inputs;
        args << "-r" << "16000" << "-c" << "1" << "-b" << "16" << "-e" << "signed-integer" << "-t" << "raw" << raw;
        if (QProcess::execute("sox", args) != 0)
            return QByteArray();
        return readAll(raw);
    }
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

#endif
