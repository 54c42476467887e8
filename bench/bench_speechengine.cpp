// Time from aiengine_stop to the result for a 3-second utterance (median and p95 of 40), for the
// acoustic scorer against the loudness scorer measured in the same run, the resident memory an
// engine adds at creation and after scoring, and how long creation takes against one scoring
// (the model is loaded once per engine). Pinned to one core. Needs espeak-ng and sox.
#include "aiengine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sched.h>
#include <vector>

namespace {

// One run's handoff from the engine's callback thread to the waiting bench thread; `done` and `at`
// are written under `mutex`, so the waiter reads a finished time stamp.
struct Waiter {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::chrono::steady_clock::time_point at;
};

int onMessage(const void *usrdata, const char *, int, const void *, int size)
{
    // Messages of 100 bytes or fewer are not taken as the result and leave the wait going; only a
    // longer message records the time and wakes the waiter.
    if (size <= 100)
        return 0;
    auto *w = static_cast<Waiter *>(const_cast<void *>(usrdata));
    std::lock_guard<std::mutex> lock(w->mutex);
    w->at = std::chrono::steady_clock::now();
    w->done = true;
    w->cv.notify_all();
    return 0;
}

// Resident set size in kB, read from the VmRSS line, or -1 if the file can't be read or has no
// such line.
long residentKb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // For "VmRSS:   123456 kB", mid(6) drops the six-character label, trimming leaves "123456
        // kB", and the first space-separated token gives 123456.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

const char *kConfig = "{\"appKey\":\"73abf440b3f92b09\",\"secretKey\":\"a4aef60e21f0f970243fdd8e2f37411d\","
                      "\"cloud\":{\"server\":\" wss://127.0.0.1:443\"},\"prof\":{\"enable\":0}}";
const char *kSentence = "my brother plays football every saturday afternoon with his friends";

// A scoring request for kSentence, with audio declared as 16 kHz, one channel, 2-byte samples,
// matching the raw file sox makes in main.
QByteArray param()
{
    return QByteArray("{\"soundIntensityEnable\":1,\"audio\":{\"sampleRate\":16000,\"channel\":1,"
                      "\"sampleBytes\":2},\"request\":{\"coreType\":\"en.sent.score\",\"refText\":\"")
        + kSentence + "\",\"rank\":100}}";
}

// Milliseconds from stop to result over `runs` evaluations, sorted.
std::vector<double> stopToResult(aiengine *engine, const QByteArray &pcm, int runs)
{
    std::vector<double> ms;
    const QByteArray p = param();
    for (int i = 0; i < runs; ++i) {
        // A fresh Waiter each run, so `done` starts false and a result from an earlier run can't
        // end this wait.
        Waiter w;
        char id[64] = {0};
        if (aiengine_start(engine, p.constData(), id, onMessage, &w) != 0)
            return {};
        // Pieces of 3200 bytes are 100 ms of 16 kHz 16-bit audio; the 96000-byte utterance goes in
        // as 30 pieces, and min() shortens a final partial piece.
        for (int off = 0; off < pcm.size(); off += 3200)
            aiengine_feed(engine, pcm.constData() + off, std::min(3200, int(pcm.size()) - off));
        // The clock starts after the last feed, so the figure covers only the engine's work after
        // stop.
        const auto stopAt = std::chrono::steady_clock::now();
        aiengine_stop(engine);
        std::unique_lock<std::mutex> lock(w.mutex);
        // The predicate covers a result that arrives before the wait begins.
        w.cv.wait(lock, [&] { return w.done; });
        ms.push_back(std::chrono::duration<double, std::milli>(w.at - stopAt).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Pins the process to the core it is running on now.
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);

    QTemporaryDir dir;
    const QString wav = dir.filePath("s.wav"), raw = dir.filePath("s.raw");
    // sox pads 3 s of silence and then trims to the first 3 s, so the utterance is exactly 3 s
    // (96000 bytes) whatever length espeak-ng speaks.
    if (QProcess::execute("espeak-ng", {"-v", "en-us", "-s", "175", "-w", wav, kSentence}) != 0
        || QProcess::execute("sox", {wav, "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer",
                                     "-t", "raw", raw, "pad", "0", "3", "trim", "0", "3"}) != 0) {
        fprintf(stderr, "espeak-ng and sox are needed\n");
        return 1;
    }
    QFile f(raw);
    f.open(QIODevice::ReadOnly);
    const QByteArray pcm = f.readAll();
    const int runs = 40;

    // These two readings bracket only the acoustic engine's creation.
    const long before = residentKb();
    const auto created = std::chrono::steady_clock::now();
    aiengine *acoustic = aiengine_new(kConfig);
    const double createMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created).count();
    const long after = residentKb();
    // Set only after the acoustic engine exists, so only the second engine is created with it.
    qputenv("YELT_SPEECH_MODEL_DIR", "none");
    aiengine *loudness = aiengine_new(kConfig);
    if (!acoustic || !loudness)
        return 1;

    // Discarded run; the printed count of runs + 1 scorings includes it.
    stopToResult(acoustic, pcm, 1);   // warm caches
    const std::vector<double> a = stopToResult(acoustic, pcm, runs);
    const std::vector<double> l = stopToResult(loudness, pcm, runs);
    const long scored = residentKb();
    if (a.empty() || l.empty())
        return 1;
    // In the sorted 40 values, the median is index 20 and p95 is index 40 * 95 / 100 = 38.
    const double median = a[a.size() / 2], p95 = a[a.size() * 95 / 100], lm = l[l.size() / 2];
    printf("utterance: %.2f s of 16 kHz speech, %d runs, one core\n", pcm.size() / 32000.0, runs);
    printf("stop -> result, acoustic scorer: median %.1f ms (goal <= 200 ms: %s), p95 %.1f ms (goal <= 400 ms: %s)\n",
           median, median <= 200 ? "met" : "NOT MET", p95, p95 <= 400 ? "met" : "NOT MET");
    printf("stop -> result, loudness scorer: median %.2f ms (reference); acoustic / loudness %.0fx\n", lm,
           median / std::max(lm, 1e-3));
    printf("creating the acoustic engine (loads the model): %.0f ms, %.1fx one scoring; later scorings do not load it\n",
           createMs, createMs / std::max(median, 1e-3));
    // The goal is judged on the larger of the two readings.
    const double addedMb = (std::max(after, scored) - before) / 1024.0;
    printf("resident memory added by the acoustic engine: %.1f MB at creation, %.1f MB after %d scorings "
           "(goal <= 150 MB: %s; process %.1f MB)\n",
           (after - before) / 1024.0, (scored - before) / 1024.0, runs + 1, addedMb <= 150 ? "met" : "NOT MET",
           scored / 1024.0);
    aiengine_delete(acoustic);
    aiengine_delete(loudness);
    return 0;
}
