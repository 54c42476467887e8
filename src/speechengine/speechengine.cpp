#include "speechengine.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "speechenginelog.h"

namespace speechengine {

namespace {
// More than the service's own 25-second limit; keeps a runaway caller from eating memory.
constexpr size_t kMaxSamples = 16000 * 60;
constexpr int kMinSamples = 16000 / 20;

QByteArray newId()
{
    return QUuid::createUuid().toString(QUuid::Id128).toLatin1();
}
} // namespace

SpeechEngine::SpeechEngine(std::unique_ptr<Scorer> scorer, const QString &applicationId)
    : m_scorer(std::move(scorer)), m_applicationId(applicationId)
{
    m_worker = std::thread([this] { run(); });
}

SpeechEngine::~SpeechEngine()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        if (m_active)
            m_active->dropped = true;
        m_active.reset();
    }
    m_wake.notify_all();
    m_worker.join();
}

int SpeechEngine::start(const QByteArray &param, char id[64], aiengine_callback callback,
                        const void *usrdata)
{
    EngineRequest request;
    QString error;
    if (!EngineRequest::parse(param, &request, &error)) {
        qCWarning(lcSpeechEngine).noquote() << "speechengine: start refused:" << error;
        return -1;
    }
    auto job = std::make_shared<Job>();
    job->request = request;
    job->tokenId = newId();
    job->recordId = newId();
    job->callback = callback;
    job->usrdata = usrdata;
    job->end = SpeechEnd(SpeechEnd::expectedSeconds(request.eval));
    if (id) {
        std::memset(id, 0, 64);
        std::memcpy(id, job->tokenId.constData(), size_t(qMin(job->tokenId.size(), 63)));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_active) {
        qCInfo(lcSpeechEngine).noquote() << "speechengine: request" << m_active->tokenId << "dropped by a new start";
        m_active->dropped = true;
    }
    m_active = std::move(job);
    m_endedBySilence = false;
    m_haveOddByte = false;
    m_dropLogged = false;
    return 0;
}

int SpeechEngine::feed(const void *data, int size)
{
    if (size < 0 || (size > 0 && !data))
        return -1;
    aiengine_callback callback = nullptr;
    const void *usrdata = nullptr;
    QByteArray tokenId;
    QByteArray level;
    std::shared_ptr<Job> finished;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_active)
            return m_endedBySilence ? 0 : -1;
        const char *bytes = static_cast<const char *>(data);
        std::vector<int16_t> chunk;
        chunk.reserve(size_t(size) / 2 + 1);
        int i = 0;
        if (m_haveOddByte && size > 0) {
            chunk.push_back(int16_t(uint16_t(uchar(m_oddByte)) | uint16_t(uchar(bytes[0])) << 8));
            m_haveOddByte = false;
            i = 1;
        }
        for (; i + 1 < size; i += 2)
            chunk.push_back(int16_t(uint16_t(uchar(bytes[i])) | uint16_t(uchar(bytes[i + 1])) << 8));
        if (i < size) {
            m_oddByte = bytes[i];
            m_haveOddByte = true;
        }
        std::vector<int16_t> &pcm = m_active->pcm;
        const size_t room = kMaxSamples - std::min(kMaxSamples, pcm.size());
        if (chunk.size() > room && !m_dropLogged) {
            qCWarning(lcSpeechEngine) << "speechengine: more than" << kMaxSamples / 16000 << "s of audio, rest ignored";
            m_dropLogged = true;
        }
        pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + long(std::min(room, chunk.size())));
        if (m_active->request.soundIntensity && !chunk.empty()) {
            level = levelMessage(soundIntensity(chunk.data(), chunk.size()));
            callback = m_active->callback;
            usrdata = m_active->usrdata;
            tokenId = m_active->tokenId;
        }
        Job &job = *m_active;
        if (job.end.update(pcm)) {
            // What came after the speech is the next sounds of the room, not the answer.
            pcm.resize(std::min(pcm.size(), job.end.scoredSamples()));
            job.finished = true;
            finished = std::move(m_active);
            m_endedBySilence = true;
            m_haveOddByte = false;
        } else if (const size_t ahead = job.end.scoredSamples(); ahead && ahead != job.aheadSamples) {
            // If the silence goes on, this is what will be scored: the worker starts on it now.
            // Speech resuming makes it useless; a newer one replaces it.
            job.aheadSamples = ahead;
            job.aheadDone = false;
            m_queue.push_back(Work{m_active, ahead, std::vector<int16_t>(pcm.begin(), pcm.begin() + long(ahead))});
            wake = true;
        }
    }
    if (wake)
        m_wake.notify_all();
    // Outside the lock: a receiver may call back into the engine.
    if (callback)
        callback(usrdata, tokenId.constData(), 1, level.constData(), level.size());
    // Queued after its last level, so that the result is the last message of the request.
    if (finished) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(Work{std::move(finished), 0, {}});
        }
        m_wake.notify_all();
    }
    return 0;
}

int SpeechEngine::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_active) {
            // The result of a request that ended by itself is on its way already.
            if (!m_endedBySilence)
                return -1;
            m_endedBySilence = false;
            return 0;
        }
        // All that was fed: in a noisy room what looks like a silence after speech may still
        // hold words, which only a silence long enough to end the answer rules out.
        m_active->finished = true;
        m_queue.push_back(Work{std::move(m_active), 0, {}});
    }
    m_wake.notify_all();
    return 0;
}

void SpeechEngine::run()
{
    for (;;) {
        Work work;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            work = std::move(m_queue.front());
            m_queue.pop_front();
            // Scoring ahead is of no use once a newer part of the same request has replaced it,
            // once the request has finished with other audio, or when it was dropped.
            const Job &job = *work.job;
            if (work.aheadSamples
                && (job.dropped || job.aheadSamples != work.aheadSamples
                    || (job.finished && job.pcm.size() != work.aheadSamples)))
                continue;
        }
        Job &job = *work.job;
        if (work.aheadSamples) {
            Outcome outcome = evaluate(job.request.eval, work.pcm);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (job.aheadSamples == work.aheadSamples) {
                job.ahead = std::move(outcome);
                job.aheadDone = true;
            }
            continue;
        }
        // The same audio scores the same: what was scored ahead stands for the request when it
        // ended on that very sample. Scoring ahead came first in the queue, so it is done by now.
        Outcome outcome;
        bool scored = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (job.aheadDone && job.aheadSamples == job.pcm.size()) {
                outcome = job.ahead;
                scored = true;
            }
        }
        if (!scored)
            outcome = evaluate(job.request.eval, job.pcm);
        const QByteArray json = resultJson(job, outcome);
        if (job.callback)
            job.callback(job.usrdata, job.tokenId.constData(), 1, json.constData(), json.size());
    }
}

Outcome SpeechEngine::evaluate(const Evaluation &eval, const std::vector<int16_t> &pcm)
{
    Outcome outcome;
    if (pcm.size() < size_t(kMinSamples)) {
        outcome.errId = 41001;
        outcome.error = QStringLiteral("no audio data");
    } else if (eval.mode == Evaluation::Score
               && std::none_of(eval.words.begin(), eval.words.end(),
                               [](const RefWord &w) { return !w.spoken.isEmpty(); })) {
        outcome.errId = 41002;
        outcome.error = QStringLiteral("reference text is empty");
    } else if (eval.mode == Evaluation::Recognise && eval.alternatives.isEmpty()) {
        outcome.errId = 41002;
        outcome.error = QStringLiteral("no alternatives to recognise");
    } else {
        outcome = m_scorer->evaluate(eval, pcm);
    }
    return outcome;
}

QByteArray SpeechEngine::resultJson(const Job &job, const Outcome &outcome) const
{
    QJsonObject o;
    o.insert("tokenId", QString::fromLatin1(job.tokenId));
    o.insert("recordId", QString::fromLatin1(job.recordId));
    o.insert("applicationId", m_applicationId);
    o.insert("refText", job.request.eval.refText);
    o.insert("eof", 1);
    if (outcome.errId) {
        o.insert("errId", outcome.errId);
        o.insert("error", outcome.error);
    } else {
        o.insert("audioUrl", QString());
        o.insert("dtLastResponse",
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz")));
        QJsonObject r;
        r.insert("overall", outcome.overall);
        r.insert("conf", outcome.conf);
        r.insert("rec", outcome.rec);
        QJsonArray details;
        for (const WordScore &w : outcome.details)
            details.append(QJsonObject{{"char", w.text}, {"score", w.score}});
        r.insert("details", details);
        r.insert("coreType", job.request.coreType);
        o.insert("result", r);
    }
    return padResult(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

double SpeechEngine::soundIntensity(const int16_t *samples, size_t count)
{
    if (!count)
        return 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    const double ms = sum / count / (32768.0 * 32768.0);
    if (ms <= 0)
        return 0;
    // dBFS shifted so that full scale is 100 and -100 dB and below is 0.
    return std::clamp(100.0 + 10.0 * std::log10(ms), 0.0, 100.0);
}

QByteArray SpeechEngine::levelMessage(double level)
{
    return QByteArray("{\"sound_intensity\":") + QByteArray::number(level, 'f', 1) + "}";
}

QByteArray SpeechEngine::padResult(QByteArray json)
{
    if (json.size() <= 100)
        json.append(QByteArray(101 - json.size(), ' '));
    return json;
}

} // namespace speechengine
