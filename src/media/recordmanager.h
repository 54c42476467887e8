#pragma once
#include <QAudioFormat>
#include <QObject>
#include <QPointer>
#include <QString>

#include "mediabackend.h"
#include "recordtype.h"
#include "singletonmgrbase.h"
#include "wavfile.h"

class AudioCapture;
class DataSource;
class QIODevice;
class QTimer;

// Records the learner without scoring: the microphone into the record file, playback of that
// file with progress reports, and an input level while recording.
class RecordManager : public QObject
{
    Q_OBJECT
public:
    static RecordManager *instance();

    void recordStart();
    void recordStop(QString reason);
    void playRecordStart();
    void playRecordStop(QString reason);
    bool isPlaying();
    void setRecordFile(const QString file);
    QString getRecordFile();
    void setRecordTime(int seconds);

    RECORD_TYPE recordState() const { return m_recordState; }
    // Test seam: a limit in ms instead of the record time (0 restores it), a shorter no-data wait.
    void setTimerIntervals(int limitMs, int silenceMs);

signals:
    void signal_updataRecordState(RECORD_TYPE _type, int);
    void signal_recordStop();
    void signal_playRecordStop();
    void signal_recordStart();
    void signal_playRecordStart();
    void signal_progressNum(int _num, int _totle);
    void signVolumeValue(int);

private slots:
    void slot_stateChanged(MediaBackend::State state);
    void slot_recordTimeOut();
    void slot_durationChanged(qlonglong duration);
    void slot_positionChanged(qlonglong position);
    void slot_audioDurationChanged(qlonglong duration);

private:
    RecordManager();
    friend RecordManager *singletonInstance<RecordManager>();
    void init();
    bool initAudioRecorder();
    void readCaptured();
    void closeLevelDevice();

    MediaBackend *m_player = nullptr;
    RECORD_TYPE m_recordState = RECORD_IDLE;
    QTimer *m_limitTimer = nullptr;
    QTimer *m_silenceTimer = nullptr;
    int m_recordTime = 60;
    int m_limitOverrideMs = 0;
    QString m_recordStopReason;
    QString m_playStopReason;
    QString m_recordFile;
    QString m_requestedFile;
    int m_playDuration = 0;
    QAudioFormat m_levelFormat;
    AudioCapture *m_capture = nullptr;
    QPointer<DataSource> m_levelDevice;
    QPointer<QIODevice> m_stream;
    WavFileWriter m_writer;
};
