#include "courseservicefakes.h"

#include "fakemediabackend.h"
#include "mediaplaymanager.h"
#include "playsystemmedia.h"
#include "recordmanager.h"
#include "speechrecognitionmanage.h"
#include "videoplaymanager.h"

void CourseServiceFakes::install()
{
    FakeMediaBackend::install();
}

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
    emit SpeechRecognitionManage::instance()->signal_recordFinish(json);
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
