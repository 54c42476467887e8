#pragma once

// The two run-state flags of the lesson being played. The router's getters and setters forward
// here, so the media and speech services can read them without linking the course layer. The
// speech engine's callback reads them from the engine's thread, hence atomics.
class RunState
{
public:
    // Media gate: while set, media, cue, recording and speech services refuse to start and drop
    // what they would report.
    static bool stopMediaFlag();
    static void setStopMediaFlag(bool on);
    // Set by the bottom bar's pause button.
    static bool pauseFlag();
    static void setPauseFlag(bool on);
};
