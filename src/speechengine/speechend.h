#ifndef SPEECHEND_H
#define SPEECHEND_H

#include "scorer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace speechengine {

// Finds, frame by frame in what an evaluation is fed, where the learner has finished: speech
// followed by a silence longer than a pause between words. Silence before the first word is no
// end, however long. Frames are the scorer's own (25 ms every 10 ms) with its test of speech-like
// sound, against the quieter tenth of the frames so far as the background floor; once speech has
// begun, a lower margin over the floor keeps it going.
//
// How long a silence has to be depends on the reading so far: a learner who has said much less
// than the reference takes, or who has already paused long between words, is given longer.
//
// What is scored ends a little after the last speech, long before the end is certain: so the
// score can be worked out while the silence is still being waited out, and is the same whenever
// that waiting ends.
class SpeechEnd
{
public:
    // `expectedSeconds`: how long the reference takes to say; 0 when unknown.
    explicit SpeechEnd(double expectedSeconds = 0);

    // The expected length of the shortest of what the learner may say.
    static double expectedSeconds(const Evaluation &eval);

    // Takes the frames of `pcm` (all the audio so far, of which earlier calls saw a prefix) not
    // seen yet. True once the end has been found.
    bool update(const std::vector<int16_t> &pcm);
    bool ended() const { return m_endFrame >= 0; }
    // The audio up to the frame that ended the speech, in samples; 0 before the end.
    size_t endSample() const;
    // Once the learner has been silent a little while after speaking: the audio to score if the
    // silence goes on to the end, in samples (the speech so far and a little of the silence after
    // it). 0 while speaking, before any speech, and in a silence too short to tell.
    size_t scoredSamples() const;

    // The silence that ends the speech at this point of the reading, in frames.
    int silenceNeeded() const;

    // The measures behind the decision, for the benchmark's report.
    int speechFrames() const { return m_speechFrames; }
    int longestPause() const { return m_longestPause; }

private:
    void take(const int16_t *frame);
    double floorDb() const;

    double m_expected = 0;
    int m_frames = 0;                 // frames taken
    std::array<int, 401> m_histogram{};  // frame levels in half-dB steps from -200 dBFS
    int m_run = 0;                    // speech-like frames in a row up to the last one
    int m_hold = 0;                   // frames in a row loud enough to go on being speech
    int m_lastSpeech = -1;            // last frame of a run long enough to be speech
    int m_speechFrames = 0;           // frames in such runs
    int m_longestPause = 0;           // frames between two such runs, the longest so far
    int m_endFrame = -1;
};

} // namespace speechengine

#endif
