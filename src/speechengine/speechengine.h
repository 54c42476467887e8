#ifndef SPEECHENGINE_H
#define SPEECHENGINE_H

#include "aiengine.h"
#include "enginerequest.h"
#include "scorer.h"
#include "speechend.h"

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace speechengine {

// What stands behind the C handle: one scorer loaded at creation and one worker thread that
// scores finished requests in order and delivers their results. A request finishes at the
// caller's stop or, earlier, where the learner falls silent after speaking. While the engine
// waits to be sure of that silence, the worker already scores the speech before it, so that the
// score is ready about when the silence is long enough.
class SpeechEngine
{
public:
    explicit SpeechEngine(std::unique_ptr<Scorer> scorer, const QString &applicationId);
    ~SpeechEngine();

    QString scorerName() const { return m_scorer->name(); }

    int start(const QByteArray &param, char id[64], aiengine_callback callback, const void *usrdata);
    int feed(const void *data, int size);
    int stop();
    bool isWorkerThread() const { return std::this_thread::get_id() == m_worker.get_id(); }

    // Level of a chunk of 16-bit PCM, 0 (silence) to 100 (full scale).
    static double soundIntensity(const int16_t *samples, size_t count);
    static QByteArray levelMessage(double level);
    // Results must be longer than level messages: the receiver tells them apart by size.
    static QByteArray padResult(QByteArray json);

private:
    struct Job {
        EngineRequest request;
        std::vector<int16_t> pcm;
        QByteArray tokenId;
        QByteArray recordId;
        aiengine_callback callback = nullptr;
        const void *usrdata = nullptr;
        SpeechEnd end;
        // Scored ahead of the end: the first `aheadSamples` of `pcm`, while the learner is silent.
        size_t aheadSamples = 0;
        bool aheadDone = false;
        Outcome ahead;
        bool finished = false;   // stopped or ended by silence: `pcm` is what is scored
        bool dropped = false;    // by a new start or the engine going away: nobody waits for it
    };
    // For the worker: the result of a finished request, or (aheadSamples > 0) the score of the
    // first samples of a request still running.
    struct Work {
        std::shared_ptr<Job> job;
        size_t aheadSamples = 0;
        std::vector<int16_t> pcm;
    };

    void run();
    Outcome evaluate(const Evaluation &eval, const std::vector<int16_t> &pcm);
    QByteArray resultJson(const Job &job, const Outcome &outcome) const;

    std::unique_ptr<Scorer> m_scorer;
    QString m_applicationId;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::shared_ptr<Job> m_active;    // started, not finished yet
    // The last request finished by itself: feeds are ignored and a stop changes nothing until
    // the next start.
    bool m_endedBySilence = false;
    bool m_haveOddByte = false;
    char m_oddByte = 0;
    bool m_dropLogged = false;
    std::deque<Work> m_queue;
    bool m_quit = false;
    std::thread m_worker;
};

} // namespace speechengine

#endif
