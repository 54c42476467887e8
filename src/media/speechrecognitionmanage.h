#pragma once
#include <QAudioFormat>
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

#include "aiengine.h"
#include "recordtype.h"
#include "singletonmgrbase.h"

#include <future>

class AudioCapture;
class QIODevice;
class QTimer;

// The five engine calls. The program opens the engine module; tests put a scripted one here.
struct AiEngineApi
{
    struct aiengine *(*create)(const char *cfg);
    int (*destroy)(struct aiengine *engine);
    int (*start)(struct aiengine *engine, const char *param, char id[64],
                 aiengine_callback callback, const void *usrdata);
    int (*feed)(struct aiengine *engine, const void *data, int size);
    int (*stop)(struct aiengine *engine);

    // The calls of the engine module beside the program (or in the build folder); all null
    // when it cannot be opened, which the service reports as an engine that cannot start.
    static AiEngineApi module();
};

// Scores a learner's spoken answer: records the microphone, streams it to the evaluation
// engine every 100 ms and passes on the engine's levels, result and errors.
class SpeechRecognitionManage : public QObject
{
    Q_OBJECT
public:
    static SpeechRecognitionManage *instance();
    ~SpeechRecognitionManage() override;

    bool speechRecognitionStart(const QString text, int mode);
    void recordStop(QString reason);
    // Makes the engine now, or takes the one prepareEngine() is making, waiting for it.
    void engineInit();
    // Starts making the engine on a worker thread: loading its model takes a while, and the GUI
    // thread goes on meanwhile. The engine is ready once made (the failure toast shows otherwise);
    // engineInit() and a start before then wait for it.
    void prepareEngine();

    // The texts handed to the engine.
    static QByteArray engineConfigText(const QString &appDir);
    static QByteArray startRequestText(const QString &text, int mode);
    // Trimmed, without double quotes, limited to Latin-1 (other characters become "?").
    static QString cleanRefText(const QString &text);

    // What the engine's callback does for one message; public for the callback and tests.
    void handleEngineMessage(const void *usrdata, const char *id, int type, const void *message,
                             int size);

    RECORD_TYPE recordState() const { return m_recordState; }
    bool isEngineReady() const { return m_engineReady; }

    // Test seams: another engine (drops the current handle), and shorter timers.
    void setEngineApi(const AiEngineApi &api);
    void setTimerIntervals(int readMs, int limitMs, int silenceMs);

signals:
    void signal_recordFinish(QString _jsonStr);
    void signal_recordStart();
    void signal_recordSoundIntensity(QString _jsonStr);
    void signal_updataRecordState(RECORD_TYPE _type);
    void signalEngineErrorInfo(QString str);

public slots:
    void updataRecordState(RECORD_TYPE _type);

private slots:
    void slot_readAudioDevice();
    void slot_recordTimeOut();

private:
    SpeechRecognitionManage();
    friend SpeechRecognitionManage *singletonInstance<SpeechRecognitionManage>();
    bool engineStart(const QString refText, int mode);
    bool checkAudioDevice();
    void showErrorMessage(QString text, int code);
    void releaseInput();
    // False when the engine refused the audio.
    bool feedAvailable();
    // Takes the engine made on the worker thread, waiting for it if need be.
    void takePreparedEngine();
    void adoptEngine(struct aiengine *engine, const QByteArray &cfg);

    RECORD_TYPE m_recordState = RECORD_IDLE;
    QAudioFormat m_format;
    AudioCapture *m_capture = nullptr;
    QIODevice *m_inputStream = nullptr;
    QTimer *m_readTimer = nullptr;
    QTimer *m_limitTimer = nullptr;
    QTimer *m_silenceTimer = nullptr;
    struct aiengine *m_engine = nullptr;
    QFile m_recordFile;
    QString m_lastText;
    int m_lastMode = 0;
    bool m_engineReady = false;
    std::future<struct aiengine *> m_preparing;
    QByteArray m_preparingCfg;
    // Counts the preparations, so that a hand-over arriving late knows whether it is still current.
    int m_preparation = 0;
    AiEngineApi m_api;
};

// The engine's callback; reaches the service through its instance.
int _callback(const void *usrdata, const char *id, int type, const void *message, int size);
