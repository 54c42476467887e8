// Rates of the speech engine on an evaluation set made by bench/speecheval/make-set.py, each
// against its goal: determinism across orders, room tone, right readings clean and in noise,
// replaced words, single words, recognition among alternatives, half readings, rejections.
//   bench_speecheval <set dir> [--jobs N] [--once] [--dump results.tsv]
// Runs the set twice (the second time shuffled, on other engines) unless --once.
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
    double ms = 0;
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
    QJsonObject o{{"soundIntensityEnable", 0},
                  {"audio", QJsonObject{{"sampleRate", 16000}, {"channel", 1}, {"sampleBytes", 2}}},
                  {"request", request}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

struct Waiter {
    std::mutex mutex;
    std::condition_variable cv;
    QByteArray result;
};

int onMessage(const void *usrdata, const char *, int, const void *message, int size)
{
    if (size <= 100)
        return 0;
    auto *w = static_cast<Waiter *>(const_cast<void *>(usrdata));
    std::lock_guard<std::mutex> lock(w->mutex);
    w->result = QByteArray(static_cast<const char *>(message), size);
    w->cv.notify_all();
    return 0;
}

Result evaluate(aiengine *engine, const Item &it)
{
    Waiter w;
    char id[64] = {0};
    Result r;
    const QByteArray p = startParam(it);
    if (aiengine_start(engine, p.constData(), id, onMessage, &w) != 0)
        return r;
    for (int off = 0; off < it.pcm.size(); off += 3200)
        aiengine_feed(engine, it.pcm.constData() + off, std::min(3200, int(it.pcm.size()) - off));
    const auto t0 = std::chrono::steady_clock::now();
    aiengine_stop(engine);
    std::unique_lock<std::mutex> lock(w.mutex);
    w.cv.wait(lock, [&] { return !w.result.isEmpty(); });
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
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
std::vector<Result> runAll(const std::vector<Item> &items, const std::vector<size_t> &order, int jobs)
{
    std::vector<Result> results(items.size());
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) {
        threads.emplace_back([&, j] {
            aiengine *engine = aiengine_new("{\"prof\":{\"enable\":0}}");
            for (size_t k = size_t(j); k < order.size(); k += size_t(jobs))
                results[order[k]] = evaluate(engine, items[order[k]]);
            aiengine_delete(engine);
        });
    }
    for (std::thread &t : threads)
        t.join();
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
    const std::vector<Result> res = runAll(items, order, jobs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    printf("%zu items from %s, %d engines, %.0f s\n", items.size(), qPrintable(dir), jobs, seconds);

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

    std::vector<double> ms;
    for (const Result &r : res)
        ms.push_back(r.ms);
    std::sort(ms.begin(), ms.end());
    printf("\nstop -> result with %d engines side by side: median %.0f ms, p95 %.0f ms "
           "(one-core figures: bench_speechengine)\n", jobs, ms[ms.size() / 2], ms[ms.size() * 95 / 100]);

    if (!dump.isEmpty()) {
        QFile f(dump);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QTextStream out(&f);
            out.setCodec("UTF-8");
            out << "id\tkind\tcond\tgroup\tref\tsaid\tinfo\tresult\n";
            for (size_t i = 0; i < items.size(); ++i) {
                const Item &it = items[i];
                out << it.id << '\t' << it.kind << '\t' << it.cond << '\t' << it.group << '\t' << it.ref << '\t'
                    << it.said << '\t' << it.info << '\t' << QString::fromUtf8(res[i].json) << '\n';
            }
        }
    }
    return 0;
}
