#ifndef LOUDNESSSCORER_H
#define LOUDNESSSCORER_H

#include "scorer.h"

namespace speechengine {

// Scores by how long the learner spoke compared with how long the reference takes to say.
// It cannot tell words apart; it is the fallback when no acoustic model is installed.
class LoudnessScorer : public Scorer
{
public:
    QString name() const override { return QStringLiteral("loudness"); }
    Outcome evaluate(const Evaluation &eval, const std::vector<int16_t> &pcm) override;

    // Per 10 ms frame: whether it holds speech-like sound (loud enough above the floor and not
    // noise-like). `snr`: dB between the loud and the quiet frames.
    static std::vector<bool> activeFrames(const std::vector<int16_t> &pcm, double *snr = nullptr);
    static double expectedSeconds(const QStringList &spoken);
    // 0..100: how well a spoken duration fits an expected one.
    static double lengthFit(double spoken, double expected);
};

} // namespace speechengine

#endif
