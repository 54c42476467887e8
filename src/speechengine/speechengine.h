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
// caller's stop or, earlier, where the learner falls silent after speaking.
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
    };

    void run();
    QByteArray resultJson(const Job &job, const Outcome &outcome) const;

    std::unique_ptr<Scorer> m_scorer;
    QString m_applicationId;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::unique_ptr<Job> m_active;    // started, not finished yet
    // The last request finished by itself: feeds are ignored and a stop changes nothing until
    // the next start.
    bool m_endedBySilence = false;
    bool m_haveOddByte = false;
    char m_oddByte = 0;
    bool m_dropLogged = false;
    std::deque<Job> m_queue;
    bool m_quit = false;
    std::thread m_worker;
};

} // namespace speechengine

#endif
