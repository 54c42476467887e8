// Rates of the speech engine on an evaluation set made by bench/speecheval/make-set.py, each
// against its goal: determinism across orders, room tone, right readings clean and in noise,
// replaced words, single words, recognition among alternatives, half readings, rejections; and
// how the engine ends a reading by itself: the time from the end of the speech to the result,
// and readings with pauses between the words cut before their last word.
//   bench_speecheval <set dir> [--jobs N] [--live-jobs N] [--unpaced] [--once] [--dump results.tsv]
// Runs the set twice (the second time shuffled, on other engines, every item fed at once) unless
// --once. In the first run the readings that end by falling silent are fed in real time, as a
// microphone delivers them, on --live-jobs engines of their own (8 unless told), after the rest:
// the engine may work during the silence it waits out. --unpaced feeds them at once too and adds
// the engine's time after the feed that ended the reading to the audio fed up to then.
#include "aiengine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

struct Item {
    QString id, file, kind, cond, group, ref, said, info;
    int mode = 0;
    QByteArray pcm;
};

struct Result {
    int overall = -1, conf = -1;
    QString rec;
    std::vector<int> words;
    QByteArray json;
    double ms = 0;                // stop -> result; -1 when the engine ended the reading itself
    double endedAt = -1;          // seconds of audio fed when the engine ended the reading itself
    double endToResultMs = 0;     // from the feed that ended it to the result
    double latency = -1;          // seconds from the end of the speech to the result ("end" items)
};

QByteArray readPcm(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray all = f.readAll();
    // RIFF chunks after the 12-byte header; the samples are in "data".
    for (int at = 12; at + 8 <= all.size();) {
        const QByteArray id = all.mid(at, 4);
        const quint32 len = quint32(uchar(all[at + 4])) | quint32(uchar(all[at + 5])) << 8
            | quint32(uchar(all[at + 6])) << 16 | quint32(uchar(all[at + 7])) << 24;
        if (id == "data")
            return all.mid(at + 8, int(len));
        at += 8 + int(len + (len & 1));
    }
    return QByteArray();
}

QByteArray startParam(const Item &it)
{
    QJsonObject request{{"coreType", it.mode == 1 ? "en.sent.rec" : "en.sent.score"},
                        {"refText", it.ref},
                        {"rank", 100}};
    QJsonObject o{{"soundIntensityEnable", 1},
                  {"audio", QJsonObject{{"sampleRate", 16000}, {"channel", 1}, {"sampleBytes", 2}}},
                  {"request", request}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

struct Waiter {
    std::mutex mutex;
    std::condition_variable cv;
    QByteArray result;
    std::chrono::steady_clock::time_point at;
    int levels = 0;
};

int onMessage(const void *usrdata, const char *, int, const void *message, int size)
{
    auto *w = static_cast<Waiter *>(const_cast<void *>(usrdata));
    std::lock_guard<std::mutex> lock(w->mutex);
    if (size <= 100) {
        ++w->levels;
        return 0;
    }
    w->result = QByteArray(static_cast<const char *>(message), size);
    w->at = std::chrono::steady_clock::now();
    w->cv.notify_all();
    return 0;
}

// Every recording is fed in pieces; readings that the engine should end by itself go on, after
// the recording, with its last half second (room tone) over and over for up to kMoreSeconds, as a
// microphone goes on delivering. A feed that brings no level is one after the end. Positions are
// in audio time: a microphone delivers a piece only once it has been said, so the result of a
// reading that ended with the piece that ends at t seconds arrives t seconds after the start of
// the recording plus the time the engine takes after that feed.
constexpr double kMoreSeconds = 10;
constexpr int kLoopBytes = 16000;

Result evaluate(aiengine *engine, const Item &it, bool paced)
{
    Waiter w;
    char id[64] = {0};
    Result r;
    const QByteArray p = startParam(it);
    if (aiengine_start(engine, p.constData(), id, onMessage, &w) != 0)
        return r;
    const bool live = it.kind == "end" || it.kind == "pause";
    // Pauses are judged to the frame; the end of a reading to the service's 100 ms reads.
    const int piece = it.kind == "pause" ? 320 : 3200;
    QByteArray audio = it.pcm;
    if (live) {
        const QByteArray loop = it.pcm.right(std::min(kLoopBytes, int(it.pcm.size())) & ~1);
        while (!loop.isEmpty() && audio.size() < it.pcm.size() + int(kMoreSeconds * 32000))
            audio += loop;
    }
    int fed = 0, feeds = 0;
    std::chrono::steady_clock::time_point endFeed;
    // Paced: the recording starts now, and each piece is fed once it has been said.
    const auto start = std::chrono::steady_clock::now();
    const auto said = [&](int bytes) {
        return start + std::chrono::microseconds(qint64(bytes) * 1000000 / 32000);
    };
    while (fed < audio.size()) {
        const int n = std::min(piece, int(audio.size()) - fed);
        if (paced)
            std::this_thread::sleep_until(said(fed + n));
        aiengine_feed(engine, audio.constData() + fed, n);
        fed += n;
        ++feeds;
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.levels < feeds) {
            // The previous feed ended the reading.
            r.endedAt = double(fed - n) / 32000.0;
            break;
        }
        endFeed = std::chrono::steady_clock::now();
    }
    const auto t0 = std::chrono::steady_clock::now();
    aiengine_stop(engine);
    std::unique_lock<std::mutex> lock(w.mutex);
    w.cv.wait(lock, [&] { return !w.result.isEmpty(); });
    if (r.endedAt >= 0) {
        r.ms = -1;
        r.endToResultMs = std::chrono::duration<double, std::milli>(w.at - endFeed).count();
        const double speechEnd = it.info.toDouble();
        if (paced)
            r.latency = std::chrono::duration<double>(w.at - said(int(speechEnd * 32000))).count();
        else
            r.latency = r.endedAt - speechEnd + r.endToResultMs / 1000.0;
    } else {
        r.ms = std::chrono::duration<double, std::milli>(w.at - t0).count();
    }
    const QJsonObject res = QJsonDocument::fromJson(w.result).object().value("result").toObject();
    r.overall = res.value("overall").toInt(-1);
    r.conf = res.value("conf").toInt(-1);
    r.rec = res.value("rec").toString();
    for (const QJsonValue &d : res.value("details").toArray())
        r.words.push_back(d.toObject().value("score").toInt(-1));
    // What a page reads; times and ids differ by design.
    r.json = QJsonDocument(QJsonObject{{"overall", r.overall}, {"conf", r.conf}, {"rec", r.rec},
                                       {"details", res.value("details")}})
                 .toJson(QJsonDocument::Compact);
    return r;
}

// Scores `order` with `jobs` engines, item k going to engine k % jobs.
void runSome(const std::vector<Item> &items, const std::vector<size_t> &order, int jobs, bool paced,
             std::vector<Result> *results)
{
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) {
        threads.emplace_back([&, j] {
            aiengine *engine = aiengine_new("{\"prof\":{\"enable\":0}}");
            for (size_t k = size_t(j); k < order.size(); k += size_t(jobs))
                (*results)[order[k]] = evaluate(engine, items[order[k]], paced);
            aiengine_delete(engine);
        });
    }
    for (std::thread &t : threads)
        t.join();
}

// `liveJobs` > 0: the readings that end by falling silent afterwards, fed in real time.
std::vector<Result> runAll(const std::vector<Item> &items, const std::vector<size_t> &order, int jobs,
                           int liveJobs = 0)
{
    std::vector<Result> results(items.size());
    std::vector<size_t> now, live;
    for (size_t i : order)
        (liveJobs > 0 && items[i].kind == "end" ? live : now).push_back(i);
    runSome(items, now, jobs, false, &results);
    if (!live.empty())
        runSome(items, live, liveJobs, true, &results);
    return results;
}

struct Rate {
    int hits = 0, total = 0;
    void add(bool hit)
    {
        hits += hit ? 1 : 0;
        ++total;
    }
    double pct() const { return total ? 100.0 * hits / total : 0; }
};

void line(const char *what, const Rate &r, double goal, bool atMost = false)
{
    const bool met = r.total && (atMost ? r.pct() <= goal : r.pct() >= goal);
    printf("  %-62s %6.1f%% %5d/%-5d goal %s %.0f%%  %s\n", what, r.pct(), r.hits, r.total, atMost ? "<=" : ">=",
           goal, met ? "met" : "NOT MET");
}

void plain(const char *what, const Rate &r)
{
    printf("  %-62s %6.1f%% %5d/%-5d\n", what, r.pct(), r.hits, r.total);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        fprintf(stderr, "usage: bench_speecheval <set dir> [--jobs N] [--once] [--dump file]\n"
                        "make the set with bench/speecheval/make-set.py heldout <dir>\n");
        return 2;
    }
    const QString dir = args[1];
    const int jobs = args.contains("--jobs") ? args[args.indexOf("--jobs") + 1].toInt() : 3;
    const bool once = args.contains("--once");
    const int liveJobs = args.contains("--unpaced") ? 0
        : args.contains("--live-jobs")               ? args[args.indexOf("--live-jobs") + 1].toInt()
                                                     : 8;
    const QString dump = args.contains("--dump") ? args[args.indexOf("--dump") + 1] : QString();

    QFile list(dir + "/items.tsv");
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fprintf(stderr, "no %s/items.tsv: make the set with bench/speecheval/make-set.py\n", qPrintable(dir));
        return 1;
    }
    std::vector<Item> items;
    QTextStream in(&list);
    in.setCodec("UTF-8");
    in.readLine();
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split('\t');
        if (c.size() < 9)
            continue;
        Item it{c[0], c[1], c[2], c[3], c[4], c[6], c[7], c[8], c[5].toInt(), {}};
        it.pcm = readPcm(dir + "/" + it.file);
        if (it.pcm.isEmpty()) {
            fprintf(stderr, "cannot read %s\n", qPrintable(it.file));
            return 1;
        }
        items.push_back(it);
    }

    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<Result> res = runAll(items, order, jobs, liveJobs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    printf("%zu items from %s, %d engines, %.0f s\n", items.size(), qPrintable(dir), jobs, seconds);
    if (liveJobs > 0)
        printf("readings ending in silence fed in real time on %d engines of their own\n", liveJobs);

    Rate same;
    if (!once) {
        // Another order on other engines: every item follows different ones, noise included.
        std::mt19937 rng(7);
        std::shuffle(order.begin(), order.end(), rng);
        const std::vector<Result> again = runAll(items, order, jobs);
        int flips = 0, worst = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            same.add(again[i].json == res[i].json);
            worst = std::max(worst, std::abs(again[i].overall - res[i].overall));
            flips += (again[i].overall >= 60) != (res[i].overall >= 60) ? 1 : 0;
        }
        printf("determinism: %d results differ (largest change %d points, %d pass/fail flips)\n",
               same.total - same.hits, worst, flips);
    }

    QHash<QString, int> cleanOverall;   // group -> the right reading's overall
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == "right" && items[i].cond == "clean")
            cleanOverall.insert(items[i].group, res[i].overall);
    }
    QMap<QString, Rate> right;
    Rate tone, swapRed, swapOthersRed, swapDrop, wordRight, wordNear, wordOther, wordWrong, altNamed, altNone,
        altOrder, halfRead, halfUnread, other, empty, noisySwapRed, noisySwapOthersRed, noisyOther;
    std::vector<int> toneShift;
    QHash<QString, QSet<QString>> recsPerSaid;
    QMap<QString, Rate> rightByVoice, swapByVoice;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &it = items[i];
        const Result &r = res[i];
        const bool pass = r.overall >= 60;
        const QString voice = it.group.section('/', 1);
        if (it.kind == "right") {
            right[it.cond].add(pass);
            rightByVoice[voice].add(pass);
            if (it.cond == "tone" && cleanOverall.contains(it.group)) {
                const int shift = std::abs(r.overall - cleanOverall.value(it.group));
                toneShift.push_back(shift);
                tone.add(shift <= 5);
            }
        } else if (it.kind == "swap" && it.cond != "clean") {
            const int index = it.info.toInt();
            for (int k = 0; k < int(r.words.size()); ++k)
                (k == index ? noisySwapRed : noisySwapOthersRed).add(r.words[size_t(k)] < 60);
        } else if (it.kind == "swap") {
            const int index = it.info.toInt();
            for (int k = 0; k < int(r.words.size()); ++k) {
                if (k == index)
                    swapRed.add(r.words[size_t(k)] < 60);
                else
                    swapOthersRed.add(r.words[size_t(k)] < 60);
            }
            if (r.words.size() <= size_t(index))
                swapRed.add(false);
            if (cleanOverall.contains(it.group))
                swapDrop.add(r.overall <= cleanOverall.value(it.group) - 15);
            swapByVoice[voice].add(index < int(r.words.size()) && r.words[size_t(index)] < 60);
        } else if (it.kind == "word") {
            if (it.cond == "right") {
                wordRight.add(pass);
            } else {
                (it.cond == "near" ? wordNear : wordOther).add(!pass);
                wordWrong.add(!pass);
            }
        } else if (it.kind == "alt") {
            if (it.cond == "said") {
                altNamed.add(r.rec == it.info && r.conf >= 60);
                recsPerSaid[it.group + "/" + it.said].insert(r.rec);
            } else {
                altNone.add(r.conf < 60);
            }
        } else if (it.kind == "half") {
            const int read = it.info.toInt();
            for (int k = 0; k < int(r.words.size()); ++k)
                (k < read ? halfRead : halfUnread).add(k < read ? r.words[size_t(k)] >= 60 : r.words[size_t(k)] < 60);
        } else if (it.kind == "other") {
            (it.cond == "clean" ? other : noisyOther).add(!pass);
        } else if (it.kind == "empty") {
            empty.add(!pass);
        }
    }
    for (const QSet<QString> &recs : recsPerSaid)
        altOrder.add(recs.size() == 1);

    printf("\nrates against goals:\n");
    if (!once)
        line("determinism: same result in another order", same, 100);
    std::sort(toneShift.begin(), toneShift.end());
    line("room tone 0.5-3 s before and after: overall within 5 points", tone, 100);
    if (!toneShift.empty())
        printf("    (change in points: median %d, p95 %d, largest %d)\n", toneShift[toneShift.size() / 2],
               toneShift[toneShift.size() * 95 / 100], toneShift.back());
    line("right reading passes, clean", right.value("clean"), 97);
    const auto both = [&](const QString &snr) {
        Rate r = right.value("pink" + snr);
        r.hits += right.value("babble" + snr).hits;
        r.total += right.value("babble" + snr).total;
        return r;
    };
    const Rate ten = both("10"), five = both("5");
    line("right reading passes, 10 dB SNR (pink noise and babble)", ten, 95);
    line("    pink noise 10 dB", right.value("pink10"), 95);
    line("    babble 10 dB", right.value("babble10"), 95);
    line("right reading passes, 5 dB SNR (pink noise and babble)", five, 70);
    line("    pink noise 5 dB", right.value("pink5"), 70);
    line("    babble 5 dB", right.value("babble5"), 70);
    line("right reading passes, 0.5-3 s of room tone around it", right.value("tone"), 97);
    line("one content word replaced: that word red", swapRed, 90);
    line("one content word replaced: words read right red", swapOthersRed, 5, true);
    line("one content word replaced: overall >= 15 under the right reading", swapDrop, 90);
    line("single word: the right word passes", wordRight, 95);
    line("single word: a near or other word fails", wordWrong, 85);
    line("    near word fails", wordNear, 85);
    line("    other word fails", wordOther, 85);
    line("alternatives: the spoken one named with conf >= 60", altNamed, 95);
    line("alternatives: same answer in every list order", altOrder, 100);
    line("alternatives: none of them spoken gives conf < 60", altNone, 80);
    line("half reading: words read score >= 60", halfRead, 80);
    line("half reading: words not read are red", halfUnread, 100);
    line("another sentence read fails", other, 99);
    line("silence, room tone, noise, babble, hum fail", empty, 99);
    printf("  wrong readings at 10 dB SNR (no goal of their own):\n");
    line("    one content word replaced: that word red", noisySwapRed, 90);
    line("    one content word replaced: words read right red", noisySwapOthersRed, 5, true);
    line("    another sentence read fails", noisyOther, 99);

    printf("\nby voice: right readings pass (all conditions), replaced word red\n");
    for (auto it = rightByVoice.constBegin(); it != rightByVoice.constEnd(); ++it)
        printf("  %-36s %5.1f%%  %5.1f%%\n", qPrintable(it.key()), it.value().pct(),
               swapByVoice.value(it.key()).pct());

    // Readings ended by the engine itself.
    std::vector<double> latency;
    int endItems = 0, notEnded = 0;
    Rate endPass, cut08, cut12, pass08, pass12;
    int pauseNotEnded = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &it = items[i];
        const Result &r = res[i];
        if (it.kind == "end") {
            ++endItems;
            endPass.add(r.overall >= 60);
            if (r.endedAt < 0) {
                ++notEnded;
                latency.push_back(1e9);
            } else {
                latency.push_back(r.latency);
            }
        } else if (it.kind == "pause") {
            // Ended within the piece in which the last word starts, or before it.
            const bool cut = r.endedAt >= 0 && r.endedAt < it.info.toDouble() + 0.01;
            (it.cond == "p08" ? cut08 : cut12).add(cut);
            (it.cond == "p08" ? pass08 : pass12).add(r.overall >= 60);
            pauseNotEnded += r.endedAt < 0 ? 1 : 0;
        }
    }
    if (endItems) {
        std::sort(latency.begin(), latency.end());
        const double median = latency[latency.size() / 2], p95 = latency[latency.size() * 95 / 100];
        printf("\nreadings that end by falling silent (the engine ends them itself):\n");
        printf("  end of speech -> result, sentences with a second of room tone after them (%d, %s):\n", endItems,
               liveJobs > 0 ? "fed in real time" : "fed at once, audio fed plus the time after the last feed");
        printf("    median %.2f s (goal < 1.5 s: %s), p95 %.2f s (goal < 2.5 s: %s); %d not ended within %.0f s\n",
               median, median < 1.5 ? "met" : "NOT MET", p95, p95 < 2.5 ? "met" : "NOT MET", notEnded, kMoreSeconds);
        line("cut before their last word, pauses of 0.8 s between words", cut08, 0, true);
        line("cut before their last word, pauses of 1.2 s between words", cut12, 2, true);
        if (pauseNotEnded)
            printf("    (%d readings with pauses not ended within %.0f s)\n", pauseNotEnded, kMoreSeconds);
        printf("  scores of these readings (no goal of their own):\n");
        plain("    right reading passes, ended by the engine", endPass);
        plain("    read with pauses of 0.8 s passes", pass08);
        plain("    read with pauses of 1.2 s passes", pass12);
    }

    std::vector<double> ms;
    int endedEarly = 0;
    for (size_t i = 0; i < res.size(); ++i) {
        if (items[i].kind == "end" || items[i].kind == "pause")
            continue;
        if (res[i].ms >= 0)
            ms.push_back(res[i].ms);
        else
            ++endedEarly;
    }
    if (endedEarly)
        printf("\n%d other recordings were ended by the engine before their stop\n", endedEarly);
    if (ms.empty())
        ms.push_back(0);
    std::sort(ms.begin(), ms.end());
    printf("\nstop -> result with %d engines side by side: median %.0f ms, p95 %.0f ms "
           "(one-core figures: bench_speechengine)\n", jobs, ms[ms.size() / 2], ms[ms.size() * 95 / 100]);

    if (!dump.isEmpty()) {
        QFile f(dump);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QTextStream out(&f);
            out.setCodec("UTF-8");
            out << "id\tkind\tcond\tgroup\tref\tsaid\tinfo\tresult\tended\tlatency\n";
            for (size_t i = 0; i < items.size(); ++i) {
                const Item &it = items[i];
                out << it.id << '\t' << it.kind << '\t' << it.cond << '\t' << it.group << '\t' << it.ref << '\t'
                    << it.said << '\t' << it.info << '\t' << QString::fromUtf8(res[i].json) << '\t'
                    << res[i].endedAt << '\t' << res[i].latency << '\n';
            }
        }
    }
    return 0;
}
