#pragma once
#include <QString>
#include <QStringList>

#include "recordtype.h"

// The five media and speech services as an exercise widget sees them: the real singletons on
// silent players, and their reports raised by hand so a test needs no sound, microphone or engine.
class CourseServiceFakes
{
public:
    // Call before the first use of a service: its player is then the fake one with a manual clock.
    // What exercise pages ask of the services is recorded from then on (see requests()).
    static void install();

    // The requests of exercise pages since the last clear, one line each: "audio <file> <start>
    // <end> <invoker>", "video ..." alike, "cue <num> <flag>", "speech <text> <mode>", "record",
    // "replay"; files by their name in the lesson folder. Lesson media and cues go on to the
    // services (on the fake player); speech, recording and playback stop here.
    static QStringList requests();
    static void clearRequests();

    static void mediaStarts();
    static void mediaEnds(const QString &invoker);
    static void videoStarts();
    static void cueStarts();
    static void cueEnds(const QString &hint);
    static void recordingStarts();
    static void recordingStops();
    static void playbackStarts();
    static void playbackStops();
    static void speechStarts();
    // Each start of speech through the fake opens a session numbered as the speech service numbers
    // them; a result goes to the session opened last (0 when the last start was refused).
    static void speechResult(const QString &json);
    static int speechSession();
    static void speechResultFor(int session, const QString &json);
    // Late delivery, as an engine that answers after the learner has moved on: the result of the
    // session now open is kept back and given, with that session, by deliverHeldSpeech(), e.g.
    // after the page was stopped or after its next loadData. Returns how many were given.
    static void holdSpeechResult(const QString &json);
    static int deliverHeldSpeech();
    static void engineError(const QString &text);
    static void speechRecordState(RECORD_TYPE state);
    static void speechLevel(const QString &json);
    static void recorderState(RECORD_TYPE state, int seconds);
    static void recorderVolume(int level);
};
