#include "aiengine.h"
#include "speechend.h"
#include "speechengine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>

using speechengine::SpeechEnd;

namespace {

constexpr int kRate = 16000;

// Audio made of pieces: "v" a voiced sound (a vowel-like buzz with a slow swell, loud and low in
// zero crossings), "s" a steady soft one (about 8 dB over a noisy room), "f" a hiss like the s at
// the end or start of a word (loud, but full of zero crossings), "q" the room alone, "z" digital
// silence; each with seconds. The room is quiet, or noisy when `noisy`.
struct Piece {
    char kind;
    double seconds;
};

std::vector<int16_t> make(const QList<Piece> &pieces, QList<double> *voiceStarts = nullptr, bool noisy = false)
{
    std::vector<int16_t> out;
    uint32_t state = 7;
    double low = 0;
    for (const Piece &p : pieces) {
        const int n = int(p.seconds * kRate);
        if (p.kind != 'q' && p.kind != 'z' && voiceStarts)
            *voiceStarts << double(out.size()) / kRate;
        for (int i = 0; i < n; ++i) {
            state = state * 1664525u + 1013904223u;
            const double white = double(state >> 8) / double(1u << 23) - 1.0;
            low = 0.9 * low + 0.1 * white;
            double x = low * (noisy ? 1500 : 110);
            const double t = double(i) / kRate;
            const double buzz = std::sin(2 * M_PI * 140 * t) + 0.5 * std::sin(2 * M_PI * 280 * t);
            if (p.kind == 'v') {
                x += 6000 * std::sqrt(std::sin(M_PI * i / n)) * buzz;
            } else if (p.kind == 's') {
                x += 630 * buzz;
            } else if (p.kind == 'f') {
                x += 3000 * white;
            } else if (p.kind == 'z') {
                x = 0;
            }
            out.push_back(int16_t(std::lround(std::clamp(x, -32768.0, 32767.0))));
        }
    }
    return out;
}

double seconds(size_t samples)
{
    return double(samples) / kRate;
}

// Stands in for the acoustic scorer: its score is a checksum of exactly the audio it was given, and
// it keeps a log of what it was asked. While held, it answers only once released.
class LoggingScorer : public speechengine::Scorer
{
public:
    struct Log {
        std::mutex mutex;
        std::condition_variable cv;
        std::vector<size_t> asked;   // samples of each evaluation, in order
        bool held = false;
    };
    explicit LoggingScorer(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    QString name() const override { return QStringLiteral("logging"); }
    speechengine::Outcome evaluate(const speechengine::Evaluation &eval, const std::vector<int16_t> &pcm) override
    {
        std::unique_lock<std::mutex> lock(m_log->mutex);
        m_log->asked.push_back(pcm.size());
        m_log->cv.notify_all();
        m_log->cv.wait(lock, [this] { return !m_log->held; });
        speechengine::Outcome out;
        out.overall = checksum(pcm);
        for (const speechengine::RefWord &w : eval.words)
            out.details.push_back({w.text, out.overall});
        return out;
    }
    static int checksum(const std::vector<int16_t> &pcm)
    {
        uint32_t h = 2166136261u;
        for (int16_t x : pcm)
            h = (h ^ uint16_t(x)) * 16777619u;
        return int(h % 101);
    }

private:
    std::shared_ptr<Log> m_log;
};

// What the engine delivers to its caller.
struct Delivered {
    std::mutex mutex;
    std::condition_variable cv;
    int levels = 0;
    QList<QByteArray> results;
};

int deliver(const void *usrdata, const char *, int, const void *message, int size)
{
    auto *d = static_cast<Delivered *>(const_cast<void *>(usrdata));
    std::lock_guard<std::mutex> lock(d->mutex);
    if (size <= 100)
        ++d->levels;
    else
        d->results << QByteArray(static_cast<const char *>(message), size);
    d->cv.notify_all();
    return 0;
}

// Waits for something another thread does; the bound only keeps a fault from hanging the run.
template <typename Pred>
bool waitFor(std::mutex &mutex, std::condition_variable &cv, Pred pred)
{
    std::unique_lock<std::mutex> lock(mutex);
    return cv.wait_for(lock, std::chrono::seconds(30), pred);
}

} // namespace

Q_DECLARE_METATYPE(Piece)

class TestSpeechEnd : public QObject
{
    Q_OBJECT

private slots:
    void findsTheEnd_data();
    void findsTheEnd();
    void sameEndInAnyPieces();
    void expectedLengthOfTheReference();
    void scoresWhileWaitingOutTheSilence_data();
    void scoresWhileWaitingOutTheSilence();
    void stopInTheSilenceGivesOneResult_data();
    void stopInTheSilenceGivesOneResult();
};

void TestSpeechEnd::findsTheEnd_data()
{
    QTest::addColumn<QList<Piece>>("pieces");
    QTest::addColumn<double>("expected");   // seconds the reference takes
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("noisy");

    QTest::newRow("a sentence, then the room") << QList<Piece>{{'q', 0.5}, {'v', 1.6}, {'q', 4}} << 1.5 << true << false;
    QTest::newRow("a word in digital silence") << QList<Piece>{{'z', 2}, {'v', 0.4}, {'z', 4}} << 0.3 << true << false;
    QTest::newRow("the room only") << QList<Piece>{{'q', 20}} << 1.5 << false << false;
    QTest::newRow("digital silence only") << QList<Piece>{{'z', 20}} << 1.5 << false << false;
    QTest::newRow("a long wait before the answer") << QList<Piece>{{'q', 8}, {'v', 1.5}, {'q', 4}} << 1.5 << true << false;
    QTest::newRow("still speaking at the end") << QList<Piece>{{'q', 1}, {'v', 6}} << 1.5 << false << false;
    QTest::newRow("words with pauses of 0.8 s")
        << QList<Piece>{{'q', 0.5}, {'v', 0.35}, {'q', 0.8}, {'v', 0.35}, {'q', 0.8}, {'v', 0.35}, {'q', 0.8},
                        {'v', 0.35}, {'q', 4}}
        << 1.5 << true << false;
    QTest::newRow("words with pauses of 1.2 s")
        << QList<Piece>{{'q', 0.5}, {'v', 0.35}, {'q', 1.2}, {'v', 0.35}, {'q', 1.2}, {'v', 0.35}, {'q', 1.2},
                        {'v', 0.35}, {'q', 5}}
        << 1.5 << true << false;
    // The hiss ending one word and starting the next is not speech: the pause between them seems
    // longer than the pauses before it.
    QTest::newRow("words with pauses of 0.8 s, one of them between hisses")
        << QList<Piece>{{'q', 0.5}, {'v', 0.35}, {'q', 0.8}, {'v', 0.35}, {'q', 0.8}, {'v', 0.35}, {'f', 0.2},
                        {'q', 0.8}, {'f', 0.2}, {'v', 0.35}, {'q', 5}}
        << 1.5 << true << false;
    QTest::newRow("a first word long for its sentence, then a pause of 1.2 s")
        << QList<Piece>{{'q', 0.5}, {'v', 0.6}, {'q', 1.2}, {'v', 0.3}, {'q', 5}} << 1.5 << true << false;
    QTest::newRow("a slow start of a long sentence")
        << QList<Piece>{{'q', 0.5}, {'v', 0.4}, {'q', 1.6}, {'v', 0.4}, {'q', 1.6}, {'v', 2.2}, {'q', 5}} << 3.0
        << true << false;
    // Much of a sentence said in a noisy room is not far above the room.
    QTest::newRow("a noisy room, soft stretches in the sentence")
        << QList<Piece>{{'q', 1}, {'v', 0.3}, {'s', 1.4}, {'v', 0.3}, {'s', 1.4}, {'v', 0.3}, {'q', 4}} << 0.5 << true
        << true;
}

void TestSpeechEnd::findsTheEnd()
{
    QFETCH(QList<Piece>, pieces);
    QFETCH(double, expected);
    QFETCH(bool, ends);
    QFETCH(bool, noisy);
    QList<double> starts;
    const std::vector<int16_t> pcm = make(pieces, &starts, noisy);
    SpeechEnd end(expected);
    QCOMPARE(end.update(pcm), ends);
    QCOMPARE(end.ended(), ends);
    if (!ends) {
        QCOMPARE(end.endSample(), size_t(0));
        return;
    }
    // Never before the last word has begun, and within a little over two seconds of its end.
    double lastEnd = 0;
    double at = 0;
    for (const Piece &p : pieces) {
        at += p.seconds;
        if (p.kind != 'q' && p.kind != 'z')
            lastEnd = at;
    }
    const double endAt = seconds(end.endSample());
    QVERIFY2(endAt > lastEnd, qPrintable(QString("ended at %1 s, the last word ends at %2 s").arg(endAt).arg(lastEnd)));
    QVERIFY2(endAt < lastEnd + 2.6, qPrintable(QString("ended at %1 s, the speech at %2 s").arg(endAt).arg(lastEnd)));
    QVERIFY(end.endSample() <= pcm.size());
    // What is scored holds all of the speech and little of the silence after it.
    const double scored = seconds(end.scoredSamples());
    QVERIFY2(scored > lastEnd && scored < lastEnd + 0.45,
             qPrintable(QString("scored up to %1 s, the speech ends at %2 s").arg(scored).arg(lastEnd)));
    QVERIFY(end.scoredSamples() < end.endSample());
}

// The engine is fed in whatever pieces the microphone delivers; the end must not depend on them.
void TestSpeechEnd::sameEndInAnyPieces()
{
    const std::vector<int16_t> pcm = make({{'q', 0.5}, {'v', 0.5}, {'q', 0.9}, {'v', 0.5}, {'q', 4}});
    SpeechEnd whole(1.0);
    QVERIFY(whole.update(pcm));
    for (size_t piece : {size_t(1), size_t(160), size_t(401), size_t(3200)}) {
        SpeechEnd end(1.0);
        std::vector<int16_t> sofar;
        for (size_t at = 0; at < pcm.size() && !end.ended(); at += piece) {
            sofar.insert(sofar.end(), pcm.begin() + long(at), pcm.begin() + long(std::min(pcm.size(), at + piece)));
            end.update(sofar);
        }
        QCOMPARE(end.endSample(), whole.endSample());
        QCOMPARE(end.scoredSamples(), whole.scoredSamples());
    }
}

void TestSpeechEnd::expectedLengthOfTheReference()
{
    speechengine::Evaluation score;
    score.words = {{"Good", {"good"}}, {"morning!", {"morning"}}, {"21", {"twenty", "one"}}};
    speechengine::Evaluation none;
    speechengine::Evaluation choice;
    choice.mode = speechengine::Evaluation::Recognise;
    choice.alternatives = QStringList{"elephant", "cat", "a big dog"};
    QVERIFY(SpeechEnd::expectedSeconds(score) > 0);
    QCOMPARE(SpeechEnd::expectedSeconds(none), 0.0);
    // A choice waits as for the shortest thing the learner may say.
    speechengine::Evaluation cat = choice;
    cat.alternatives = QStringList{"cat"};
    QCOMPARE(SpeechEnd::expectedSeconds(choice), SpeechEnd::expectedSeconds(cat));
    QVERIFY(SpeechEnd::expectedSeconds(score) > SpeechEnd::expectedSeconds(cat));
}

// While the engine waits out the silence that ends an answer, its worker already scores the
// speech before it; the result is then the score of just that audio, however far the worker got.
// Everything is counted on the fed audio: pieces of 100 ms, and where a piece must wait for the
// worker, the test waits for the scorer to be asked.
void TestSpeechEnd::scoresWhileWaitingOutTheSilence_data()
{
    QTest::addColumn<QList<Piece>>("pieces");
    QTest::addColumn<int>("piece");        // bytes per feed; 0: all at once
    QTest::addColumn<bool>("late");        // the scorer answers only after the engine has ended
    QTest::addColumn<bool>("stop");        // the caller stops after the last piece
    QTest::addColumn<int>("askedAhead");   // evaluations before the end was certain
    QTest::addColumn<int>("asked");        // evaluations in all

    const QList<Piece> sentence{{'q', 0.5}, {'v', 1.6}, {'q', 3}};
    QTest::newRow("a sentence, then the room") << sentence << 3200 << false << false << 1 << 1;
    QTest::newRow("the scorer still busy when the silence is long enough") << sentence << 3200 << true << false << 1 << 1;
    QTest::newRow("all fed at once: nothing to score ahead") << sentence << 0 << false << false << 0 << 1;
    // The first pause is long enough to start scoring, the speech after it makes that useless.
    QTest::newRow("a pause, then more words")
        << QList<Piece>{{'q', 0.5}, {'v', 0.6}, {'q', 0.6}, {'v', 0.9}, {'q', 3}} << 3200 << false << false << 2 << 2;
    // A stop scores all that was fed, as it always does, also after scoring ahead has begun.
    QTest::newRow("the caller stops in the silence")
        << QList<Piece>{{'q', 0.5}, {'v', 1.6}, {'q', 0.6}} << 3200 << false << true << 1 << 2;
    QTest::newRow("the caller stops in the silence, the scorer still busy")
        << QList<Piece>{{'q', 0.5}, {'v', 1.6}, {'q', 0.6}} << 3200 << true << true << 1 << 2;
    QTest::newRow("the caller stops right after the speech")
        << QList<Piece>{{'q', 0.5}, {'v', 1.6}, {'q', 0.1}} << 3200 << false << true << 0 << 1;
}

void TestSpeechEnd::scoresWhileWaitingOutTheSilence()
{
    QFETCH(QList<Piece>, pieces);
    QFETCH(int, piece);
    QFETCH(bool, late);
    QFETCH(bool, stop);
    QFETCH(int, askedAhead);
    QFETCH(int, asked);
    const std::vector<int16_t> pcm = make(pieces);
    const QByteArray bytes(reinterpret_cast<const char *>(pcm.data()), int(pcm.size() * 2));
    auto log = std::make_shared<LoggingScorer::Log>();
    log->held = late;
    const auto release = [log] {
        std::lock_guard<std::mutex> lock(log->mutex);
        log->held = false;
        log->cv.notify_all();
    };
    speechengine::SpeechEngine engine(std::make_unique<LoggingScorer>(log), QStringLiteral("test"));
    // Before the engine goes, also when a check fails: its worker may be held in the scorer.
    struct Guard {
        std::function<void()> f;
        ~Guard() { f(); }
    } guard{release};
    Delivered d;
    char id[64] = {0};
    const QByteArray param = R"({"soundIntensityEnable":1,"audio":{"sampleRate":16000,"channel":1,"sampleBytes":2},)"
                             R"("request":{"coreType":"en.sent.score","refText":"we can read it","rank":100}})";
    QCOMPARE(engine.start(param, id, deliver, &d), 0);

    // The same rule on the same audio tells where the scoring may start and what it covers.
    SpeechEnd rule(1.0);
    std::vector<size_t> aheadAt;   // the scored audio of each silence long enough to score
    std::vector<int16_t> fed;
    int feeds = 0;
    bool ended = false;
    for (int at = 0; at < bytes.size() && !ended; at += piece ? piece : bytes.size()) {
        const int n = piece ? std::min(piece, int(bytes.size()) - at) : int(bytes.size());
        QCOMPARE(engine.feed(bytes.constData() + at, n), 0);
        ++feeds;
        fed.insert(fed.end(), pcm.begin() + at / 2, pcm.begin() + (at + n) / 2);
        ended = rule.update(fed);
        {
            std::lock_guard<std::mutex> lock(d.mutex);
            QCOMPARE(d.levels, feeds);
            QVERIFY(d.results.isEmpty() || ended);
        }
        if (!ended && rule.scoredSamples() && (aheadAt.empty() || aheadAt.back() != rule.scoredSamples())) {
            aheadAt.push_back(rule.scoredSamples());
            // The worker scores it while the silence goes on: without waiting for any more audio.
            QVERIFY(waitFor(log->mutex, log->cv, [&] { return log->asked.size() == aheadAt.size(); }));
            QCOMPARE(log->asked.back(), aheadAt.back());
        }
    }
    QCOMPARE(int(aheadAt.size()), askedAhead);
    QCOMPARE(ended, !stop);
    if (stop)
        QCOMPARE(engine.stop(), 0);
    release();
    QVERIFY(waitFor(d.mutex, d.cv, [&] { return !d.results.isEmpty(); }));
    if (!stop)
        QCOMPARE(engine.stop(), 0);   // after an end by silence: changes nothing

    // An answer ended by its silence is scored up to a little after its speech, once.
    const size_t upTo = stop ? fed.size() : rule.scoredSamples();
    const std::vector<int16_t> scored(pcm.begin(), pcm.begin() + long(upTo));
    std::lock_guard<std::mutex> lock(log->mutex);
    QCOMPARE(log->asked.back(), scored.size());
    QCOMPARE(int(log->asked.size()), asked);
    std::lock_guard<std::mutex> dlock(d.mutex);
    QCOMPARE(d.results.size(), 1);
    const QJsonObject result = QJsonDocument::fromJson(d.results.first()).object().value("result").toObject();
    QCOMPARE(result.value("overall").toInt(-1), LoggingScorer::checksum(scored));
    QCOMPARE(result.value("details").toArray().size(), 4);
}

// The learner presses stop at some moment of the silence after the last word: before the engine
// scores ahead, while it does, after that score is ready and after the silence has ended the
// answer. Each attempt yields exactly one result: the stop's score of all that was fed, unless
// the silence had already ended the answer, whose score then stands.
void TestSpeechEnd::stopInTheSilenceGivesOneResult_data()
{
    QTest::addColumn<double>("silence");   // seconds of the room after the speech, then the stop
    QTest::addColumn<bool>("late");        // the scorer answers only after the stop
    for (const double silence : {0.1, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2, 1.6, 2.5}) {
        for (const bool late : {false, true}) {
            const QByteArray name = QByteArray::number(silence) + " s" + (late ? ", scorer late" : "");
            QTest::newRow(name.constData()) << silence << late;
        }
    }
}

void TestSpeechEnd::stopInTheSilenceGivesOneResult()
{
    QFETCH(double, silence);
    QFETCH(bool, late);
    const std::vector<int16_t> pcm = make({{'q', 0.5}, {'v', 1.6}, {'q', silence}});
    const QByteArray bytes(reinterpret_cast<const char *>(pcm.data()), int(pcm.size() * 2));
    auto log = std::make_shared<LoggingScorer::Log>();
    log->held = late;
    const auto release = [log] {
        std::lock_guard<std::mutex> lock(log->mutex);
        log->held = false;
        log->cv.notify_all();
    };
    speechengine::SpeechEngine engine(std::make_unique<LoggingScorer>(log), QStringLiteral("test"));
    struct Guard {
        std::function<void()> f;
        ~Guard() { f(); }
    } guard{release};
    struct Results {
        std::mutex mutex;
        std::condition_variable cv;
        QList<QPair<QByteArray, QByteArray>> all;   // token, result
    } results;
    const aiengine_callback collect = [](const void *usrdata, const char *id, int, const void *message, int size) {
        auto *r = static_cast<Results *>(const_cast<void *>(usrdata));
        if (size <= 100)
            return 0;
        std::lock_guard<std::mutex> lock(r->mutex);
        r->all << qMakePair(QByteArray(id), QByteArray(static_cast<const char *>(message), size));
        r->cv.notify_all();
        return 0;
    };
    const QByteArray param = R"({"soundIntensityEnable":1,"audio":{"sampleRate":16000,"channel":1,"sampleBytes":2},)"
                             R"("request":{"coreType":"en.sent.score","refText":"we can read it","rank":100}})";
    char id[64] = {0};
    QCOMPARE(engine.start(param, id, collect, &results), 0);
    const QByteArray token(id);
    SpeechEnd rule(1.0);
    std::vector<int16_t> fed;
    bool ended = false;
    for (int at = 0; at < bytes.size() && !ended; at += 3200) {
        const int n = std::min(3200, int(bytes.size()) - at);
        QCOMPARE(engine.feed(bytes.constData() + at, n), 0);
        fed.insert(fed.end(), pcm.begin() + at / 2, pcm.begin() + (at + n) / 2);
        ended = rule.update(fed);
        // Let the worker take up what it was given to score ahead, as it would while the
        // learner is silent.
        if (!ended && rule.scoredSamples())
            QVERIFY(waitFor(log->mutex, log->cv, [&] { return !log->asked.empty(); }));
    }
    // The learner's stop, whether or not the silence has already ended the answer.
    QCOMPARE(engine.stop(), 0);
    release();
    // A second request behind it: the worker delivers in order, so once its result has come,
    // everything the first one will ever deliver has come too.
    char nextId[64] = {0};
    QCOMPARE(engine.start(param, nextId, collect, &results), 0);
    QCOMPARE(engine.stop(), 0);
    const QByteArray nextToken(nextId);
    QVERIFY(waitFor(results.mutex, results.cv, [&] {
        return std::any_of(results.all.begin(), results.all.end(), [&](const auto &r) { return r.first == nextToken; });
    }));

    std::lock_guard<std::mutex> lock(results.mutex);
    QList<QByteArray> own;
    for (const auto &r : results.all)
        if (r.first == token)
            own << r.second;
    QCOMPARE(own.size(), 1);
    const size_t upTo = ended ? rule.scoredSamples() : fed.size();
    const std::vector<int16_t> scored(pcm.begin(), pcm.begin() + long(upTo));
    const QJsonObject result = QJsonDocument::fromJson(own.first()).object().value("result").toObject();
    QCOMPARE(result.value("overall").toInt(-1), LoggingScorer::checksum(scored));
}

QTEST_GUILESS_MAIN(TestSpeechEnd)
#include "tst_speechend.moc"
