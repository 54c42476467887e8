#include "speechend.h"

#include "loudnessscorer.h"

#include <algorithm>
#include <cmath>

namespace speechengine {

namespace {
using Frame = LoudnessScorer;
// Speech starts, and goes on after a pause, with this many speech-like frames in a row: a click
// or a breath is not the learner speaking again.
constexpr int kOnsetFrames = 3;
// Silence that ends a reading, in frames of 10 ms. Measured on readings made word by word: the
// first and last sounds of a word are quiet, so a pause of 0.8 s between words shows as 0.8-1.55 s
// without speech, one of 1.2 s as 1.2-1.95 s. Hence the longer waits below.
constexpr int kEndSilence = 100;
// Silence that ends a reading whose speech so far is less than kMostSaid of what the reference
// takes to say: a slow reader pausing after the first words. Also the longest silence needed at
// all: a learner who said something else, shorter, waits this long for the score.
constexpr int kLongSilence = 200;
constexpr double kMostSaid = 0.5;
// After a pause between words of P frames, a silence ends the reading only when longer than
// P * kPauseFactor + kPauseMargin: a reader who paused once pauses alike again. The hiss of an s
// or t next to a pause is not speech, so the same pause measures up to about half a second
// longer between such words; in the calibration readings a pause was longest at 21 frames over
// P * kPauseFactor, counting the frames that take speech to resume.
constexpr double kPauseFactor = 1.25;
constexpr int kPauseMargin = 30;
// Silence after the last speech that belongs to the answer, in frames: word endings quieter than
// the test of speech (a final s or t) and the scorer's own margin around the speech fit in it.
// The audio scored ends here; the score is worked out from this point of a silence on.
constexpr int kScoredSilence = 30;
static_assert(kScoredSilence < kEndSilence, "the score is worked out before the end is certain");
// Speech starts as the scorer's test has it and goes on while this far above the background
// floor. Measured: with the start test alone, 24 of 1200 readings in noise (5 and 10 dB
// under the speech) ended before the speech did; with this, none.
constexpr double kHoldAboveFloorDb = 6;
constexpr double kFloorLowDb = -200;
constexpr double kFloorStepDb = 0.5;
} // namespace

SpeechEnd::SpeechEnd(double expectedSeconds) : m_expected(expectedSeconds) {}

double SpeechEnd::expectedSeconds(const Evaluation &eval)
{
    if (eval.mode == Evaluation::Recognise) {
        double shortest = 0;
        for (const QString &alt : eval.alternatives) {
            const double s = LoudnessScorer::expectedSeconds(ReferenceText::spokenWords(alt));
            if (s > 0 && (shortest == 0 || s < shortest))
                shortest = s;
        }
        return shortest;
    }
    QStringList spoken;
    for (const RefWord &w : eval.words)
        spoken << w.spoken;
    return LoudnessScorer::expectedSeconds(spoken);
}

bool SpeechEnd::update(const std::vector<int16_t> &pcm)
{
    while (!ended() && size_t(m_frames) * Frame::kHop + Frame::kFrameLen <= pcm.size())
        take(pcm.data() + size_t(m_frames) * Frame::kHop);
    return ended();
}

size_t SpeechEnd::endSample() const
{
    return ended() ? size_t(m_endFrame) * Frame::kHop + Frame::kFrameLen : 0;
}

size_t SpeechEnd::scoredSamples() const
{
    if (m_lastSpeech < 0 || m_frames - 1 - m_lastSpeech < kScoredSilence)
        return 0;
    return size_t(m_lastSpeech + kScoredSilence) * Frame::kHop + Frame::kFrameLen;
}

double SpeechEnd::floorDb() const
{
    // The quieter tenth, as the scorer takes it over a whole recording.
    const int k = m_frames / 10;
    int seen = 0;
    for (size_t b = 0; b < m_histogram.size(); ++b) {
        seen += m_histogram[b];
        if (seen > k)
            return kFloorLowDb + kFloorStepDb * double(b);
    }
    return 0;
}

int SpeechEnd::silenceNeeded() const
{
    const double said = m_speechFrames * double(Frame::kHop) / 16000.0;
    if (m_expected > 0 && said < kMostSaid * m_expected)
        return kLongSilence;
    const int afterPauses = int(std::lround(m_longestPause * kPauseFactor)) + kPauseMargin;
    return std::clamp(afterPauses, kEndSilence, std::max(kEndSilence, kLongSilence));
}

void SpeechEnd::take(const int16_t *samples)
{
    const Frame::FrameLevel level = Frame::frameLevel(samples);
    const double db = std::clamp(level.db, kFloorLowDb, 0.0);
    ++m_histogram[size_t(std::lround((db - kFloorLowDb) / kFloorStepDb))];
    const int frame = m_frames++;
    const double floor = floorDb();
    m_run = Frame::isActive(level, floor) ? m_run + 1 : 0;
    // Once speech has begun, quieter sound goes on being speech: in a noisy room much of a
    // sentence is not far above the background, and a reading must not end in its middle.
    m_hold = Frame::isActive(level, floor - (Frame::kAboveFloorDb - kHoldAboveFloorDb)) ? m_hold + 1 : 0;
    if (m_lastSpeech < 0) {
        if (m_run == kOnsetFrames) {
            m_speechFrames += kOnsetFrames;
            m_lastSpeech = frame;
        }
    } else if (m_hold == kOnsetFrames) {
        m_longestPause = std::max(m_longestPause, frame - kOnsetFrames - m_lastSpeech);
        m_speechFrames += kOnsetFrames;
        m_lastSpeech = frame;
    } else if (m_hold > kOnsetFrames) {
        ++m_speechFrames;
        m_lastSpeech = frame;
    }
    if (m_lastSpeech >= 0 && frame - m_lastSpeech >= silenceNeeded())
        m_endFrame = frame;
}

} // namespace speechengine
