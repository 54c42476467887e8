#ifndef SPHINXSCORER_H
#define SPHINXSCORER_H

#include "scorer.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace speechengine {

// Goodness of pronunciation with pocketsphinx: each word of a forced alignment of the reference
// is compared with what an unconstrained phone loop makes of the same frames.
class SphinxScorer : public Scorer
{
public:
    ~SphinxScorer() override;
    // Null (with `error`) when the model cannot be loaded.
    static std::unique_ptr<SphinxScorer> load(const QString &modelDir, QString *error);
    static QString defaultModelDir();

    QString name() const override { return QStringLiteral("pocketsphinx"); }
    Outcome evaluate(const Evaluation &eval, const std::vector<int16_t> &pcm) override;

    struct WordGop {
        QString word;
        int frames = 0;
        double gop = 0;       // per-frame log-likelihood ratio, 0 is as good as the phone loop
        int hidden = 0;       // frames of speech-like sound in the pauses next to the word
    };
    // Raw goodness of each spoken word; empty when the words cannot be aligned at all.
    std::vector<WordGop> align(const QStringList &spoken, const std::vector<int16_t> &pcm,
                               double *utterance = nullptr);
    static int scoreFromGop(double gop);
    // Dictionary form of a word, adding a generated pronunciation when the dictionary lacks it.
    QString dictionaryWord(const QString &word);

private:
    struct Decoder;
    SphinxScorer();
    bool phoneLoop(const std::vector<int16_t> &pcm, std::vector<double> *perFrame);
    std::vector<WordGop> alignWithLoop(const QStringList &spoken, const std::vector<int16_t> &pcm,
                                       const std::vector<double> &loop, double *utterance);
    // Overall 0..100 of one word sequence, with each word's score and length in frames.
    int scoreSpoken(const QStringList &spoken, const std::vector<int16_t> &pcm, const std::vector<double> &loop,
                    std::vector<int> *wordScores, std::vector<int> *wordFrames);
    struct Segment {
        QString word;   // dictionary entry, variant included
        bool pause = false;
        int start = 0, end = 0;
        double ascr = 0;
    };
    bool forcedAlignment(const QStringList &dictWords, const std::vector<int16_t> &pcm,
                         std::vector<Segment> *segments);
    QString lookup(const QString &word) const;
    void addVariants(const QString &word);

    std::unique_ptr<Decoder> m_d;
    QSet<QString> m_varied;
    QHash<QString, QString> m_generated;
};

} // namespace speechengine

#endif
