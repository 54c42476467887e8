#pragma once
#include <QString>
#include <functional>

class QWidget;

// What an exercise page asks of the media and speech services. The program keeps the defaults,
// which call the services; tests put recorders here. The services' reports reach the pages
// through the services' own signals either way.
struct ExerciseServices
{
    std::function<void(const QString &file, int startMs, int endMs, const QString &invoker)> playAudio;
    // The video widget to place, or null when nothing is shown.
    std::function<QWidget *(const QString &file, int startMs, int endMs, const QString &invoker)> playVideo;
    std::function<void(int num, const QString &flag)> playCue;
    // False when no session started (media gate, pause, no microphone, empty text).
    std::function<bool(const QString &text, int mode)> startSpeech;
    std::function<void()> startRecording;
    std::function<void()> playRecording;

    static ExerciseServices &instance();
    static ExerciseServices defaults();
    static void reset();
};
