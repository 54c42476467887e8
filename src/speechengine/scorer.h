#ifndef SCORER_H
#define SCORER_H

#include "referencetext.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace speechengine {

struct Evaluation {
    enum Mode { Score, Recognise };
    Mode mode = Score;
    QString refText;
    std::vector<RefWord> words;   // Score
    QStringList alternatives;     // Recognise
};

struct WordScore {
    QString text;
    int score = 0;
};

struct Outcome {
    int errId = 0;                // non-zero: the evaluation failed with `error`
    QString error;
    int overall = 0;
    std::vector<WordScore> details;
    QString rec;
    int conf = 0;
};

// The one place that turns audio into scores; the engine picks one implementation at creation.
class Scorer
{
public:
    virtual ~Scorer() = default;
    virtual QString name() const = 0;
    // pcm: 16 kHz mono. Must be deterministic for the same input.
    virtual Outcome evaluate(const Evaluation &eval, const std::vector<int16_t> &pcm) = 0;

    // The best scorer available here; `why` says which one and, for a fallback, why.
    static std::unique_ptr<Scorer> create(QString *why);
};

} // namespace speechengine

#endif
