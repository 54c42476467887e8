// Prints the raw goodness of pronunciation of one recording against reference texts:
//   gopmeasure <16 kHz mono 16-bit raw file> <reference text>...
// One line per spoken word: "reference#<TAB>word<TAB>frames<TAB>gop<TAB>hidden", and per
// reference "reference#<TAB>#utterance<TAB>frames<TAB>gop<TAB>0" over every frame, pauses
// included, or "reference#<TAB>#failed<TAB>0<TAB>nan<TAB>0" when the words could not be aligned.
#include "referencetext.h"
#include "sphinxscorer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace speechengine;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray raw = f.readAll();
    std::vector<int16_t> pcm(size_t(raw.size() / 2));
    memcpy(pcm.data(), raw.constData(), pcm.size() * 2);
    QString error;
    auto scorer = SphinxScorer::load(SphinxScorer::defaultModelDir(), &error);
    if (!scorer) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QTextStream out(stdout);
    for (int r = 2; r < argc; ++r) {
        QStringList spoken;
        for (const RefWord &w : ReferenceText::words(QString::fromLocal8Bit(argv[r])))
            spoken << w.spoken;
        double utterance = 0;
        const auto words = scorer->align(spoken, pcm, &utterance);
        if (words.empty()) {
            out << r - 1 << "\t#failed\t0\tnan\t0\n";
            continue;
        }
        out << r - 1 << "\t#utterance\t" << pcm.size() / 160 << '\t' << QString::number(utterance, 'f', 3)
            << "\t0\n";
        for (const auto &w : words)
            out << r - 1 << '\t' << w.word << '\t' << w.frames << '\t' << QString::number(w.gop, 'f', 3) << '\t'
                << w.hidden << '\n';
    }
    return 0;
}
