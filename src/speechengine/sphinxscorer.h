#ifndef SPHINXSCORER_H
#define SPHINXSCORER_H

#include "scorer.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace speechengine {

// Goodness of pronunciation with pocketsphinx: each phone of a forced alignment of the reference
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

    // What the alignment makes of one spoken word. Goodness values are per-frame log-likelihood
    // ratios: 0 is as good as the best free phone sequence.
    struct WordGop {
        QString word;
        bool aligned = false;  // false: the reading stopped before this word
        int frames = 0;
        int phones = 0;        // of the pronunciation the alignment chose
        double gop = 0;        // against the phone loop, the pauses it leaves unexplained included
        double ascr = 0;       // against the best state the search kept at each frame
        int hidden = 0;        // frames of speech in the pauses next to it that the words leave unexplained
        double worst = 0;      // of its weakest phone against the phone loop; 0 when not measured
    };
    struct Utterance {
        std::vector<WordGop> words;  // empty when the words cannot be aligned at all
        double snr = 0;              // dB between the loud and the quiet frames of the recording
        double fit = 0;              // acoustic score of the whole alignment per frame, pauses included
        int frames = 0;
    };
    // The raw measures, for calibration; `truncated` lets the reading stop after any word.
    Utterance measure(const QStringList &spoken, const std::vector<int16_t> &pcm, bool truncated);
    // 0..100 per word from the raw measures, and the overall score.
    static std::vector<int> wordScores(const Utterance &u);
    static int overallScore(const std::vector<int> &scores);
    // Dictionary form of a word, adding a generated pronunciation when the dictionary lacks it.
    QString dictionaryWord(const QString &word);

private:
    struct Decoder;
    struct Frames;
    struct Segment;
    SphinxScorer();
    static void trimQuiet(const std::vector<int16_t> &pcm, Frames *frames);
    bool loadPhoneLoop();
    bool prepare(const std::vector<int16_t> &pcm, Frames *frames);
    Utterance measureWith(const QStringList &spoken, const Frames &frames, bool truncated);
    bool weakestPhones(const std::vector<Segment> &segments, const Frames &frames, std::vector<double> *worst);
    bool forcedAlignment(const QStringList &dictWords, const std::vector<int16_t> &pcm, bool truncated,
                         std::vector<Segment> *segments);
    static bool stoppedBeforeSpeech(const std::vector<Segment> &segments, int words, const Frames &frames);
    QStringList dictionaryWords(const QStringList &spoken);
    QString phoneWord(const QString &phone);
    QString lookup(const QString &word) const;
    void addVariants(const QString &word);

    std::unique_ptr<Decoder> m_d;
    QSet<QString> m_varied;
    QHash<QString, QString> m_generated;
};

} // namespace speechengine

#endif
