/*
 * Scores speech by loudness and timing alone, without recognising sounds. A frame counts as active
 * when it is loud and above the recording's own noise floor, and does not change sign too often.
 * The active time, at 16000 samples a second, is compared with the time the reference words should
 * take at 0.22 s per syllable, and that fit is the overall score. Each word is scored by how much
 * of its share of the spoken span is active. In recognition mode the alternative whose expected
 * length fits best is reported.
 */
#include "loudnessscorer.h"

#include <algorithm>
#include <cmath>

namespace speechengine {

namespace {
constexpr double kSecondsPerSyllable = 0.22;
} // namespace

LoudnessScorer::FrameLevel LoudnessScorer::frameLevel(const int16_t *frame)
{
    double sum = 0;
    int crossings = 0;
    for (int i = 0; i < kFrameLen; ++i) {
        const double x = frame[i];
        sum += x * x;
        if (i && ((frame[i] >= 0) != (frame[i - 1] >= 0)))
            ++crossings;
    }
    // This is the mean square relative to full scale, so db is in dBFS. A constant 3277 gives ms
    // of about 0.01, which is -20 dB; digital silence gives -200.
    const double ms = sum / kFrameLen / (32768.0 * 32768.0);
    FrameLevel f;
    f.db = ms > 0 ? 10.0 * std::log10(ms) : -200.0;
    f.zcr = double(crossings) / kFrameLen;
    return f;
}

bool LoudnessScorer::isActive(const FrameLevel &level, double floorDb)
{
    // The zero-crossing test leaves out frames that change sign in 30% or more of their steps.
    return level.db > -50.0 && level.db > floorDb + kAboveFloorDb && level.zcr < 0.3;
}

std::vector<bool> LoudnessScorer::activeFrames(const std::vector<int16_t> &pcm, double *snr)
{
    if (snr)
        *snr = 0;
    std::vector<FrameLevel> levels;
    std::vector<double> db;
    // Frames are kFrameLen samples long and start every kHop samples. A shorter tail is dropped,
    // and input shorter than one frame yields no frames at all.
    for (size_t start = 0; start + kFrameLen <= pcm.size(); start += kHop) {
        levels.push_back(frameLevel(pcm.data() + start));
        db.push_back(levels.back().db);
    }
    std::vector<bool> active(db.size(), false);
    if (db.empty())
        return active;
    std::vector<double> sorted = db;
    // The floor is the 10th-percentile frame level. With 50 frames, k is 5, the sixth quietest
    // frame.
    const size_t k = sorted.size() / 10;
    std::nth_element(sorted.begin(), sorted.begin() + k, sorted.end());
    const double floor = sorted[k];
    if (snr) {
        // The SNR is the 95th-percentile level minus the floor. The floor is raised to at least
        // -90 dB so that digital silence at -200 cannot inflate it.
        const size_t top = sorted.size() * 95 / 100;
        std::nth_element(sorted.begin(), sorted.begin() + top, sorted.end());
        *snr = std::max(0.0, sorted[top] - std::max(floor, -90.0));
    }
    for (size_t i = 0; i < db.size(); ++i)
        active[i] = isActive(levels[i], floor);
    return active;
}

double LoudnessScorer::expectedSeconds(const QStringList &spoken)
{
    int syl = 0;
    for (const QString &w : spoken)
        syl += ReferenceText::syllables(w);
    return syl * kSecondsPerSyllable;
}

// Full marks when the spoken time is 0.6 to 1.7 times the expected time. Below that the score
// rises from 0 at 0.1, and above it the score falls to 0 at 3.5. For example, 0.88 s against 2.2 s
// (10 syllables) gives r = 0.4, f = 0.6 and a score of 60.
double LoudnessScorer::lengthFit(double spoken, double expected)
{
    if (expected <= 0 || spoken <= 0)
        return 0;
    const double r = spoken / expected;
    double f;
    if (r < 0.6)
        f = (r - 0.1) / 0.5;
    else if (r <= 1.7)
        f = 1.0;
    else
        f = (3.5 - r) / 1.8;
    return 100.0 * std::clamp(f, 0.0, 1.0);
}

Outcome LoudnessScorer::evaluate(const Evaluation &eval, const std::vector<int16_t> &pcm)
{
    Outcome out;
    const std::vector<bool> active = activeFrames(pcm);
    const int activeCount = int(std::count(active.begin(), active.end(), true));
    const double spokenSec = activeCount * kHop / 16000.0;

    if (eval.mode == Evaluation::Recognise) {
        // Fits are never negative, so the first alternative is always taken and ties keep the
        // earlier one. With no alternatives, conf clamps to 0.
        double best = -1;
        for (const QString &alt : eval.alternatives) {
            const double fit = lengthFit(spokenSec, expectedSeconds(ReferenceText::spokenWords(alt)));
            if (fit > best) {
                best = fit;
                out.rec = alt;
            }
        }
        // No active frame means a spoken time of 0, so the fit is 0 and no alternative is
        // reported.
        if (activeCount == 0)
            out.rec.clear();
        out.conf = int(std::lround(std::max(0.0, best)));
        out.overall = out.conf;
        return out;
    }

    QStringList allSpoken;
    for (const RefWord &w : eval.words)
        allSpoken << w.spoken;
    const double fit = lengthFit(spokenSec, expectedSeconds(allSpoken));
    out.overall = int(std::lround(fit));
    out.conf = out.overall;

    // Share the span between the first and the last active frame out among the words by their
    // expected length; a word is heard as well as its share of the span is active.
    int first = -1, last = -1;
    for (int i = 0; i < int(active.size()); ++i) {
        if (active[i]) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    const double total = expectedSeconds(allSpoken);
    double pos = 0;
    QStringList heard;
    for (const RefWord &w : eval.words) {
        WordScore ws{w.text, out.overall};
        if (!w.spoken.isEmpty() && total > 0 && first >= 0) {
            const double len = expectedSeconds(w.spoken);
            const int span = last - first + 1;
            // Each word gets a window [a, b) of frames, placed in proportion to the expected
            // length before it and at least one frame wide. With 100 frames from frame 10, a total
            // of 2.2 s and a word of 0.66 s at 0.44 s, a is 30 and b is 60.
            const int a = first + int(pos / total * span);
            const int b = std::max(a + 1, first + int((pos + len) / total * span));
            int on = 0;
            for (int i = a; i < b && i < int(active.size()); ++i)
                on += active[i] ? 1 : 0;
            // A window that is 60% active already counts in full.
            const double share = std::min(1.0, double(on) / (b - a) / 0.6);
            ws.score = int(std::lround(fit * share));
            pos += len;
        } else if (first < 0) {
            ws.score = 0;
        }
        // Words that score 60 or more form rec, in reference order.
        if (ws.score >= 60)
            heard << w.spoken;
        out.details.push_back(ws);
    }
    out.rec = heard.join(' ');
    return out;
}

} // namespace speechengine
