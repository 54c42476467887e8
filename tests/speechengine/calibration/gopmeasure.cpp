// Prints the raw goodness measures of the scorer for every item of an evaluation set made by
// bench/speecheval/make-set.py, for fit.py:
//   gopmeasure <set dir> [jobs]
// One line per word: id, kind, cond, group, info, alternative (mode 1), word index, word,
// aligned, frames, phones, gop, ascr, hidden, of the utterance snr, fit and frames, then the
// goodness of the word's weakest phone (0 where the scorer does not measure it). An item whose
// words cannot be aligned at all prints one line with the word "#failed".
#include "referencetext.h"
#include "sphinxscorer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <mutex>
#include <set>
#include <thread>

using namespace speechengine;

namespace {
std::vector<int16_t> readWav(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    const int at = all.indexOf("data");
    if (at < 0)
        return {};
    std::vector<int16_t> pcm(size_t(all.size() - at - 8) / 2);
    memcpy(pcm.data(), all.constData() + at + 8, pcm.size() * 2);
    return pcm;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int jobs = argc > 2 ? atoi(argv[2]) : 3;
    QFile list(dir + "/items.tsv");
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return 2;
    QList<QStringList> items;
    QTextStream in(&list);
    in.setCodec("UTF-8");
    in.readLine();
    while (!in.atEnd())
        items << in.readLine().split('\t');
    std::mutex outMutex;
    std::set<QString> done;
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    out << "id\tkind\tcond\tgroup\tinfo\talt\tindex\tword\taligned\tframes\tphones\tgop\tascr\thidden\tsnr\tfit"
           "\tuttframes\tworst\n";
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) {
        threads.emplace_back([&, j] {
            QString error;
            auto scorer = SphinxScorer::load(SphinxScorer::defaultModelDir(), &error);
            if (!scorer)
                return;
            for (int i = j; i < items.size(); i += jobs) {
                const QStringList &c = items[i];
                const std::vector<int16_t> pcm = readWav(dir + "/" + c[1]);
                QStringList refs = c[5] == "1" ? ReferenceText::alternatives(c[6]) : QStringList{c[6]};
                // Mode 1 items come in every order of the list; the measures do not depend on it.
                if (c[5] == "1") {
                    std::lock_guard<std::mutex> lock(outMutex);
                    if (!done.insert(c[4] + '\t' + c[7]).second)
                        continue;
                }
                QString text;
                QTextStream line(&text);
                for (const QString &ref : refs) {
                    QStringList spoken;
                    for (const RefWord &w : ReferenceText::words(ref))
                        spoken << w.spoken;
                    const bool scoring = c[5] != "1";
                    const auto u = scorer->measure(spoken, pcm, scoring);
                    const QString head = QStringList{c[0], c[2], c[3], c[4], c[8], scoring ? "-" : ref}.join('\t');
                    const QString tail = QStringList{QString::number(u.snr, 'f', 1), QString::number(u.fit, 'f', 4),
                                                     QString::number(u.frames)}.join('\t');
                    if (u.words.empty())
                        line << head << "\t0\t#failed\t0\t0\t0\t0\t0\t0\t" << tail << "\t0\n";
                    for (size_t k = 0; k < u.words.size(); ++k) {
                        const auto &w = u.words[k];
                        line << head << '\t' << k << '\t' << w.word << '\t' << int(w.aligned) << '\t' << w.frames
                             << '\t' << w.phones << '\t' << QString::number(w.gop, 'f', 4) << '\t'
                             << QString::number(w.ascr, 'f', 4) << '\t' << w.hidden << '\t' << tail << '\t'
                             << QString::number(w.worst, 'f', 4) << '\n';
                    }
                }
                std::lock_guard<std::mutex> lock(outMutex);
                out << text;
                out.flush();
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    return 0;
}
