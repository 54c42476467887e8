#pragma once
#include <QAudioFormat>
#include <QByteArray>
#include <QFile>
#include <QHash>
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
//
// Every evaluation is a session with a number of its own (counting from 1), because the engine
// answers after the recording has stopped, often after the learner has moved on. Only the
// current session reports: a new start ends the one before it, and so does an abandoning stop
// (reason "end": leaving an event or a part, a pause, the bar's next and back); the result of an
// ended session is dropped when it comes, never passed on. A plain stop (empty reason: the
// learner is done, the time limit) keeps the session open for its result; the result, or an
// engine error, then ends it. A page keeps the number that currentSession() gave right after its
// start and takes a signal_sessionFinish only when it carries that number.
//
// The engine ends an answer by itself when the learner falls silent after speaking; its result
// then comes while the recording runs, and stops it as the learner's own stop would. The 25 s
// limit stays for a learner who keeps talking or never speaks.
class SpeechRecognitionManage : public QObject
{
    Q_OBJECT
public:
    static SpeechRecognitionManage *instance();
    ~SpeechRecognitionManage() override;

    bool speechRecognitionStart(const QString text, int mode);
    void recordStop(QString reason);
    // The session whose result is still to come: the one the last start opened, until its result
    // or error arrives, an abandoning stop or a new start; 0 when there is none.
    int currentSession() const { return m_session; }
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
    // The same result with the session it belongs to; emitted right after signal_recordFinish.
    // The session is 0 for a result the engine gave under a token that no start of this
    // service received.
    void signal_sessionFinish(int session, QString _jsonStr);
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
    // Opens a new session, ending the current one.
    int openSession();
    void endSession();
    // A result or error of the current session: stops its recording if that still runs.
    void endAnsweredSession();
    // What a message with this token may report: the session it belongs to (0: unknown), or -1
    // when that session has ended. Called on this object's thread.
    int sessionOfToken(const QByteArray &token) const;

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
    int m_lastSession = 0;
    int m_session = 0;
    // The engine's request token of each recent session; a token outside this table is unknown.
    QHash<QByteArray, int> m_tokenSessions;
    QByteArray m_sessionToken;
};

// The engine's callback; reaches the service through its instance.
int _callback(const void *usrdata, const char *id, int type, const void *message, int size);
