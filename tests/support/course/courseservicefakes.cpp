/*
 * Fills the ExerciseServices hooks with fakes that log each request as one text line and stand in
 * for the device and engine reports by raising the real singletons' signals by hand. Lesson audio,
 * video and cues are logged and then passed on to their managers, which play on the fake backend.
 * Speech, recording and playback are only logged. Speech starts share one static session record:
 * it numbers accepted starts, marks the one now open, and holds results that are delivered later.
 * The log keeps growing until clearRequests() empties it.
 */
#include "courseservicefakes.h"

#include <QFileInfo>
#include <QList>
#include <QPair>
#include <utility>

#include "exerciseservices.h"
#include "fakemediabackend.h"
#include "mediaplaymanager.h"
#include "playsystemmedia.h"
#include "recordmanager.h"
#include "speechrecognitionmanage.h"
#include "videoplaymanager.h"
#include "zoroutermanager.h"

namespace {
// A function-local static, so the log exists on first use whatever the order of static
// initialisation; it lasts the whole test run.
QStringList &log()
{
    static QStringList lines;
    return lines;
}

struct SpeechSessions
{
    // Number of the last session opened; it only grows, so numbers never repeat within a run.
    int last = 0;
    // Session open now; 0 after a refused start or an empty text that was answered at once.
    int current = 0;
    // Results kept back, each with the session that was open when it was held.
    QList<QPair<int, QString>> held;
};

SpeechSessions &sessions()
{
    static SpeechSessions s;
    return s;
}

// Emits both the plain and the session-tagged result, so listeners of either signal see the same
// delivery; session 0 is emitted too.
void deliver(int session, const QString &json)
{
    SpeechRecognitionManage *speech = SpeechRecognitionManage::instance();
    emit speech->signal_recordFinish(json);
    emit speech->signal_sessionFinish(session, json);
}

// E.g. ("audio", "/x/a.mp3", 0, 1500, "") gives "audio a.mp3 0 1500", because trimmed() drops the
// space left by an empty invoker.
QString segment(const char *kind, const QString &file, int startMs, int endMs, const QString &invoker)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QLatin1String(kind), QFileInfo(file).fileName())
        .arg(startMs)
        .arg(endMs)
        .arg(invoker)
        .trimmed();
}
} // namespace

void CourseServiceFakes::install()
{
    // Comes first, so the managers the hooks reach play on the fake backend.
    FakeMediaBackend::install();
    ExerciseServices &s = ExerciseServices::instance();
    s.playAudio = [](const QString &file, int startMs, int endMs, const QString &invoker) {
        log() << segment("audio", file, startMs, endMs, invoker);
        MediaPlayManager::instance()->startPlayMidea(file, startMs, endMs, invoker);
    };
    s.playVideo = [](const QString &file, int startMs, int endMs, const QString &invoker) {
        log() << segment("video", file, startMs, endMs, invoker);
        return VideoPlayManager::instance()->startPlayMidea(file, startMs, endMs, invoker);
    };
    s.playCue = [](int num, const QString &flag) {
        log() << QStringLiteral("cue %1 %2").arg(num).arg(flag).trimmed();
        PlaySystemMedia::instance()->playSystenMidea(num, flag);
    };
    // As the speech service: nothing while the gate is closed or the pause is on, and an empty
    // text is answered at once with an empty result.
    s.startSpeech = [](const QString &text, int mode) {
        log() << QStringLiteral("speech %1 %2").arg(text).arg(mode);
        ZoRouterManager *router = ZoRouterManager::instance();
        // Reset before the gate check, so a refused start points speechResult() at 0 and not at
        // the previous session.
        sessions().current = 0;
        if (router->getStopMediaFlag() || router->getPauseFlag())
            return 0;
        // Only accepted starts take a number. With last at 3, an empty text takes session 4,
        // delivers an empty result at once, returns 0 and leaves current at 0.
        const int session = ++sessions().last;
        if (text.isEmpty()) {
            deliver(session, QString());
            return 0;
        }
        sessions().current = session;
        return session;
    };
    // Only logged; the matching reports come from recordingStarts() and the functions after it.
    s.startRecording = [] { log() << QStringLiteral("record"); };
    s.playRecording = [] { log() << QStringLiteral("replay"); };
}

QStringList CourseServiceFakes::requests()
{
    return log();
}

void CourseServiceFakes::clearRequests()
{
    log().clear();
}

// These raise manager signals directly, as the real players would, and keep no state of their own.
void CourseServiceFakes::mediaStarts() { emit MediaPlayManager::instance()->signal_playStart(); }
void CourseServiceFakes::mediaEnds(const QString &invoker)
{
    emit MediaPlayManager::instance()->signal_playOverThenNext(invoker);
}
void CourseServiceFakes::videoStarts() { emit VideoPlayManager::instance()->signal_playStart(); }
void CourseServiceFakes::cueStarts() { emit PlaySystemMedia::instance()->signal_playSystemStart(); }
void CourseServiceFakes::cueEnds(const QString &hint) { emit PlaySystemMedia::instance()->signal_playSystemFinish(hint); }
void CourseServiceFakes::recordingStarts() { emit RecordManager::instance()->signal_recordStart(); }
void CourseServiceFakes::recordingStops() { emit RecordManager::instance()->signal_recordStop(); }
void CourseServiceFakes::playbackStarts() { emit RecordManager::instance()->signal_playRecordStart(); }
void CourseServiceFakes::playbackStops() { emit RecordManager::instance()->signal_playRecordStop(); }
void CourseServiceFakes::speechStarts() { emit SpeechRecognitionManage::instance()->signal_recordStart(); }
void CourseServiceFakes::speechResult(const QString &json)
{
    // Goes to current, which is 0 after a refused start or an empty text.
    deliver(sessions().current, json);
}
int CourseServiceFakes::speechSession() { return sessions().current; }
void CourseServiceFakes::speechResultFor(int session, const QString &json) { deliver(session, json); }
void CourseServiceFakes::holdSpeechResult(const QString &json)
{
    // Stores current now, so a later start does not redirect this result.
    sessions().held.append({sessions().current, json});
}
int CourseServiceFakes::deliverHeldSpeech()
{
    // Empties the queue before delivering, so a result held by a handler during delivery waits for
    // the next call.
    const QList<QPair<int, QString>> held = std::exchange(sessions().held, {});
    for (const auto &h : held)
        deliver(h.first, h.second);
    return held.size();
}
void CourseServiceFakes::engineError(const QString &text)
{
    emit SpeechRecognitionManage::instance()->signalEngineErrorInfo(text);
}
void CourseServiceFakes::speechRecordState(RECORD_TYPE state)
{
    emit SpeechRecognitionManage::instance()->signal_updataRecordState(state);
}
void CourseServiceFakes::speechLevel(const QString &json)
{
    emit SpeechRecognitionManage::instance()->signal_recordSoundIntensity(json);
}
void CourseServiceFakes::recorderState(RECORD_TYPE state, int seconds)
{
    emit RecordManager::instance()->signal_updataRecordState(state, seconds);
}
void CourseServiceFakes::recorderVolume(int level) { emit RecordManager::instance()->signVolumeValue(level); }
