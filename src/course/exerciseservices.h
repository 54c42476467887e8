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
    // The speech session that started (see SpeechRecognitionManage), or 0 when none did (media
    // gate, pause, no microphone, empty text). An empty text is answered at once, during the call,
    // with an empty result under a session number of its own.
    std::function<int(const QString &text, int mode)> startSpeech;
    std::function<void()> startRecording;
    std::function<void()> playRecording;

    static ExerciseServices &instance();
    static ExerciseServices defaults();
    static void reset();
};
