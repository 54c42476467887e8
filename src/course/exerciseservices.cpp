/*
 * Builds the table of service calls an exercise page makes, each default forwarding to one shared
 * manager, and keeps one such table for the whole program. instance() fills it from defaults() on
 * its first call; reset() writes a fresh defaults() over it, so any callable replaced in the table
 * goes back to its default.
 */
#include "exerciseservices.h"

#include "mediaplaymanager.h"
#include "playsystemmedia.h"
#include "recordmanager.h"
#include "speechrecognitionmanage.h"
#include "videoplaymanager.h"

ExerciseServices ExerciseServices::defaults()
{
    ExerciseServices s;
    s.playAudio = [](const QString &file, int startMs, int endMs, const QString &invoker) {
        MediaPlayManager::instance()->startPlayMidea(file, startMs, endMs, invoker);
    };
    s.playVideo = [](const QString &file, int startMs, int endMs, const QString &invoker) {
        return VideoPlayManager::instance()->startPlayMidea(file, startMs, endMs, invoker);
    };
    s.playCue = [](int num, const QString &flag) { PlaySystemMedia::instance()->playSystenMidea(num, flag); };
    s.startSpeech = [](const QString &text, int mode) {
        SpeechRecognitionManage *speech = SpeechRecognitionManage::instance();
        // 0 when the start fails; otherwise the session the manager reports as current once the
        // start has returned.
        return speech->speechRecognitionStart(text, mode) ? speech->currentSession() : 0;
    };
    s.startRecording = [] { RecordManager::instance()->recordStart(); };
    s.playRecording = [] { RecordManager::instance()->playRecordStart(); };
    return s;
}

ExerciseServices &ExerciseServices::instance()
{
    static ExerciseServices services = defaults();
    return services;
}

void ExerciseServices::reset()
{
    instance() = defaults();
}
