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

    // Frames of 25 ms every 10 ms, the decoder's own frames.
    static constexpr int kFrameLen = 400;
    static constexpr int kHop = 160;
    struct FrameLevel {
        double db = -200;   // mean power, dBFS
        double zcr = 0;     // zero crossings per sample
    };
    static FrameLevel frameLevel(const int16_t *frame);
    // Speech-like: loud enough, this far above the background floor (dB) and not noise-like.
    static constexpr double kAboveFloorDb = 12;
    static bool isActive(const FrameLevel &level, double floorDb);
    // Per 10 ms frame: whether it holds speech-like sound, the floor being the recording's quieter
    // frames. `snr`: dB between the loud and the quiet frames.
    static std::vector<bool> activeFrames(const std::vector<int16_t> &pcm, double *snr = nullptr);
    static double expectedSeconds(const QStringList &spoken);
    // 0..100: how well a spoken duration fits an expected one.
    static double lengthFit(double spoken, double expected);
};

} // namespace speechengine

#endif
