#include "speechrecognitionmanage.h"

#include "audiocapture.h"
#include "logmgr.h"
#include "mediadialogs.h"
#include "medialog.h"
#include "pathutil.h"
#include "runstate.h"
#include "singletonmgrbase.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <functional>
#include <utility>

namespace {

const char kAppKey[] = "7309c4e1a25b68d0";
const char kSecretKey[] = "a4f09d2c71e85b36c0d9e2f7184ab63e";
const char kProvision[] =
    "Zm9vYmFyTWFkZVVwUHJvdmlzaW9uVmFsdWVGb3JTcGVjT25seUFCQ0RFRkdISUpLTE1OT1BRUlNUVVZXWFlaYWJjZGVm"
    "Z2hpamtsbW5vcHFyc3R1dnd4eXowMTIzNDU2Nzg5KystLz0hQCMkQWxwaA==";
const char kCloudServer[] = " wss://eval.yelt-client.invalid:443";
const char kUserId[] = "Haqm_ynb_xqqoh";

const QString kNoMic = QStringLiteral("未检测到麦克风，请插入麦克风");
const QString kNoStream = QStringLiteral("未检测到麦克风，请插入麦克风，或给予权限");
const QString kRequestFailed = QStringLiteral("语音识别引擎发起请求失败");
const QString kNoAudio = QStringLiteral("麦克风没有数据录入，请检查设备~");

// A JSON object whose keys keep the order they were added in, repeats included; the values
// are written by Qt's JSON classes, so texts are always escaped.
class OrderedJson
{
public:
    OrderedJson &add(const QString &key, const QJsonValue &value)
    {
        m_items.append({key, valueText(value)});
        return *this;
    }
    OrderedJson &add(const QString &key, const OrderedJson &object)
    {
        m_items.append({key, object.text()});
        return *this;
    }
    QByteArray text() const
    {
        QByteArray out = "{";
        for (int i = 0; i < m_items.size(); ++i) {
            if (i)
                out += ',';
            out += valueText(m_items[i].first) + ':' + m_items[i].second;
        }
        return out + '}';
    }

private:
    static QByteArray valueText(const QJsonValue &v)
    {
        const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return a.mid(1, a.size() - 2);
    }
    QVector<QPair<QString, QByteArray>> m_items;
};

} // namespace

AiEngineApi AiEngineApi::module()
{
    static const AiEngineApi api = [] {
        AiEngineApi calls{};
        QStringList dirs{QCoreApplication::applicationDirPath()};
#ifdef YELT_SPEECHENGINE_BUILD_DIR
        dirs << QStringLiteral(YELT_SPEECHENGINE_BUILD_DIR);
#endif
        for (const QString &dir : dirs) {
            QLibrary library(QDir(dir).filePath(QStringLiteral("yelt-speechengine")));
            if (!library.load())
                continue;
            calls.create = reinterpret_cast<decltype(calls.create)>(library.resolve("aiengine_new"));
            calls.destroy = reinterpret_cast<decltype(calls.destroy)>(library.resolve("aiengine_delete"));
            calls.start = reinterpret_cast<decltype(calls.start)>(library.resolve("aiengine_start"));
            calls.feed = reinterpret_cast<decltype(calls.feed)>(library.resolve("aiengine_feed"));
            calls.stop = reinterpret_cast<decltype(calls.stop)>(library.resolve("aiengine_stop"));
            if (calls.create && calls.destroy && calls.start && calls.feed && calls.stop)
                return calls;
            calls = AiEngineApi{};
        }
        qCWarning(lcMedia, "the speech engine module cannot be opened: speech is not scored");
        return calls;
    }();
    return api;
}

SpeechRecognitionManage *SpeechRecognitionManage::instance()
{
    return singletonInstance<SpeechRecognitionManage>();
}

SpeechRecognitionManage::SpeechRecognitionManage()
    : QObject(nullptr), m_api(AiEngineApi::module())
{
    qRegisterMetaType<RECORD_TYPE>("RECORD_TYPE");
    m_format.setSampleRate(16000);
    m_format.setChannelCount(1);
    m_format.setSampleSize(16);
    m_format.setCodec(QStringLiteral("audio/pcm"));
    m_format.setByteOrder(QAudioFormat::LittleEndian);
    m_format.setSampleType(QAudioFormat::SignedInt);
    m_capture = new AudioCapture(m_format, this);
    m_format = m_capture->format();

    m_readTimer = new QTimer(this);
    m_readTimer->setInterval(100);
    connect(m_readTimer, &QTimer::timeout, this, &SpeechRecognitionManage::slot_readAudioDevice);
    m_limitTimer = new QTimer(this);
    m_limitTimer->setInterval(25000);
    connect(m_limitTimer, &QTimer::timeout, this, &SpeechRecognitionManage::slot_recordTimeOut);
    m_silenceTimer = new QTimer(this);
    m_silenceTimer->setInterval(5000);
    m_silenceTimer->setSingleShot(true);
    connect(m_silenceTimer, &QTimer::timeout, this, [this] { showErrorMessage(kNoAudio, 999999); });

    m_recordFile.setFileName(PathUtil::getAppDirPath() + QStringLiteral("/hello.wav"));
    qCInfo(lcMedia) << "m_recordFile file" << m_recordFile.fileName();
}

SpeechRecognitionManage::~SpeechRecognitionManage()
{
    if (m_preparing.valid())
        m_engine = m_preparing.get();
    if (m_engine)
        m_api.destroy(m_engine);
}

void SpeechRecognitionManage::setEngineApi(const AiEngineApi &api)
{
    recordStop(QStringLiteral("end"));
    if (m_preparing.valid())
        m_engine = m_preparing.get();
    if (m_engine)
        m_api.destroy(m_engine);
    m_engine = nullptr;
    m_engineReady = false;
    m_api = api;
}

void SpeechRecognitionManage::setTimerIntervals(int readMs, int limitMs, int silenceMs)
{
    m_readTimer->setInterval(readMs);
    m_limitTimer->setInterval(limitMs);
    m_silenceTimer->setInterval(silenceMs);
}

QByteArray SpeechRecognitionManage::engineConfigText(const QString &appDir)
{
    OrderedJson cloud;
    cloud.add("server", QString::fromLatin1(kCloudServer)).add("connectTimeout", 5).add("serverTimeout", 10);
    OrderedJson prof;
    prof.add("enable", 1).add("output", appDir + QStringLiteral("/log.txt"));
    OrderedJson cfg;
    cfg.add("appKey", QString::fromLatin1(kAppKey))
        .add("secretKey", QString::fromLatin1(kSecretKey))
        .add("provision", QString::fromLatin1(kProvision))
        .add("cloud", cloud)
        .add("prof", prof);
    return cfg.text();
}

QString SpeechRecognitionManage::cleanRefText(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('"'));
    for (QChar &c : t) {
        if (c.unicode() > 0xFF)
            c = QLatin1Char('?');
    }
    return t;
}

QByteArray SpeechRecognitionManage::startRequestText(const QString &text, int mode)
{
    OrderedJson app;
    app.add("userId", QString::fromLatin1(kUserId));
    OrderedJson audio;
    audio.add("audioType", QStringLiteral("wav")).add("sampleRate", 16000).add("channel", 1).add("sampleBytes", 2);
    OrderedJson request;
    request.add("coreType", mode == 1 ? QStringLiteral("en.sent.rec") : QStringLiteral("en.sent.score"))
        .add("refText", cleanRefText(text))
        .add("attachAudioUrl", 1)
        .add("rank", 100);
    OrderedJson params;
    params.add("soundIntensityEnable", 1)
        .add("coreProvideType", QStringLiteral("cloud"))
        .add("soundIntensityEnable", 1)
        .add("app", app)
        .add("audio", audio)
        .add("request", request);
    return params.text();
}

void SpeechRecognitionManage::engineInit()
{
    if (m_engineReady)
        return;
    if (m_preparing.valid()) {
        takePreparedEngine();
        return;
    }
    const QByteArray cfg = engineConfigText(PathUtil::getAppDirPath());
    adoptEngine(m_api.create ? m_api.create(cfg.constData()) : nullptr, cfg);
}

void SpeechRecognitionManage::prepareEngine()
{
    if (m_engineReady || m_preparing.valid())
        return;
    if (!m_api.create) {
        engineInit();
        return;
    }
    m_preparingCfg = engineConfigText(PathUtil::getAppDirPath());
    const auto create = m_api.create;
    const QByteArray cfg = m_preparingCfg;
    const int ticket = ++m_preparation;
    QPointer<SpeechRecognitionManage> self(this);
    m_preparing = std::async(std::launch::async, [create, cfg, self, ticket] {
        aiengine *engine = create(cfg.constData());
        // Handed over on the GUI thread, unless someone has waited for it meanwhile: a
        // preparation taken early may have been followed by another, which this must not wait for.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, ticket] {
            if (self && self->m_preparation == ticket)
                self->takePreparedEngine();
        }, Qt::QueuedConnection);
        return engine;
    });
}

void SpeechRecognitionManage::takePreparedEngine()
{
    if (!m_preparing.valid())
        return;
    adoptEngine(m_preparing.get(), m_preparingCfg);
}

void SpeechRecognitionManage::adoptEngine(aiengine *engine, const QByteArray &cfg)
{
    m_engine = engine;
    m_engineReady = m_engine != nullptr;
    if (!m_engineReady)
        mediadialogs::showToast(QStringLiteral("语音识别不可用,请检查网络状态!~"), 5);
    // Masked here as well: before the log manager is set up (tests, tools) a line goes to the console as it is.
    qCInfo(lcMedia).noquote() << "engineInit:" << LogMgr::maskSecrets(QString::fromUtf8(cfg))
                              << static_cast<void *>(m_engine);
}

bool SpeechRecognitionManage::checkAudioDevice()
{
    // Without a sound server the system still lists pseudo devices, but the default input
    // is null: that is no microphone as well.
    m_capture->refreshDevice();
    return AudioCapture::anyInputDevice() && m_capture->deviceUsable();
}

bool SpeechRecognitionManage::speechRecognitionStart(const QString text, int mode)
{
    m_lastText = text;
    m_lastMode = mode;
    // Whatever comes of this start, the session before it is over.
    endSession();
    if (!m_engineReady)
        engineInit();
    if (RunState::stopMediaFlag() || RunState::pauseFlag())
        return false;
    if (!checkAudioDevice()) {
        showErrorMessage(kNoMic, 999997);
        return false;
    }
    if (text.isEmpty()) {
        // Answered at once, as a session of its own that ends with this answer.
        const int session = openSession();
        endSession();
        emit signal_recordFinish(QString());
        emit signal_sessionFinish(session, QString());
        return false;
    }
    if (!m_engineReady) {
        // Never hand the engine a null handle.
        showErrorMessage(kRequestFailed, 999998);
        return false;
    }
    if (m_recordState == RECORD_RECORDING)
        recordStop(QStringLiteral("end"));

    m_inputStream = m_capture->start();
    if (!m_inputStream || m_capture->error() != QAudio::NoError) {
        releaseInput();
        showErrorMessage(kNoStream, 999998);
        return false;
    }
    if (!engineStart(cleanRefText(text), mode))
        return false;
    qCInfo(lcMedia) << "audio:" << m_capture->deviceName();
    m_readTimer->start();
    m_limitTimer->start();
    m_silenceTimer->start();
    emit signal_recordStart();
    updataRecordState(RECORD_RECORDING);
    return true;
}

bool SpeechRecognitionManage::engineStart(const QString refText, int mode)
{
    if (!m_recordFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qCWarning(lcMedia) << "cannot write" << m_recordFile.fileName();
    const QByteArray params = startRequestText(refText, mode);
    qCInfo(lcMedia) << " params: " << params;
    char id[64] = {};
    if (m_api.start(m_engine, params.constData(), id, _callback, nullptr) == -1) {
        // Nothing may keep recording for a request the engine refused.
        m_api.stop(m_engine);
        releaseInput();
        m_recordFile.close();
        showErrorMessage(kRequestFailed, 999998);
        return false;
    }
    const QByteArray token(id, int(qstrnlen(id, sizeof id)));
    qCInfo(lcMedia) << " tokenId: " << QString::fromLatin1(token);
    const int session = openSession();
    m_sessionToken = token;
    if (!token.isEmpty())
        m_tokenSessions.insert(token, session);
    return true;
}

int SpeechRecognitionManage::openSession()
{
    endSession();
    m_session = ++m_lastSession;
    return m_session;
}

void SpeechRecognitionManage::endSession()
{
    m_session = 0;
    m_sessionToken.clear();
}

void SpeechRecognitionManage::endAnsweredSession()
{
    // The engine ended the answer by itself (the learner fell silent): the recording stops as at
    // the learner's own stop, before the limit. Its stop of the engine brings no second result.
    if (m_recordState == RECORD_RECORDING)
        recordStop(QStringLiteral("answered"));
    endSession();
}

int SpeechRecognitionManage::sessionOfToken(const QByteArray &token) const
{
    const auto it = m_tokenSessions.constFind(token);
    if (it == m_tokenSessions.constEnd()) {
        // An engine that named no token at the start: what it sends belongs to the running session.
        if (m_session != 0 && m_sessionToken.isEmpty())
            return m_session;
        return 0;
    }
    return *it == m_session ? *it : -1;
}

void SpeechRecognitionManage::releaseInput()
{
    m_capture->stop();
    m_inputStream = nullptr;
}

void SpeechRecognitionManage::slot_readAudioDevice()
{
    if (!feedAvailable()) {
        // The engine has dropped the request: feeding on would only feed a dead request.
        m_inputStream = nullptr;
        recordStop(QString());
    }
}

bool SpeechRecognitionManage::feedAvailable()
{
    if (!m_inputStream || !m_inputStream->isReadable())
        return true;
    const QByteArray data = m_inputStream->readAll();
    if (data.isEmpty())
        return true;
    m_silenceTimer->stop();
    if (m_api.feed(m_engine, data.constData(), data.size()) == -1) {
        qCWarning(lcMedia) << "aiengine_feed error";
        return false;
    }
    if (m_recordFile.isOpen())
        m_recordFile.write(data);
    return true;
}

void SpeechRecognitionManage::slot_recordTimeOut()
{
    recordStop(QString());
}

void SpeechRecognitionManage::recordStop(QString reason)
{
    // An abandoned answer is nobody's answer any more, also when its recording has already
    // stopped and only the result is still to come.
    if (reason == QLatin1String("end"))
        endSession();
    if (m_recordState != RECORD_RECORDING)
        return;
    // What the microphone delivered since the last read is the end of the answer.
    feedAvailable();
    m_recordFile.close();
    m_silenceTimer->stop();
    releaseInput();
    m_readTimer->stop();
    m_limitTimer->stop();
    if (m_api.stop(m_engine) == -1)
        qCWarning(lcMedia) << "aiengine_stop error";
    updataRecordState(RECORD_IDLE);
    qCInfo(lcMedia) << "speech recording ended" << reason;
}

void SpeechRecognitionManage::updataRecordState(RECORD_TYPE _type)
{
    m_recordState = _type;
    emit signal_updataRecordState(_type);
}

void SpeechRecognitionManage::showErrorMessage(QString text, int code)
{
    const QString msg = QStringLiteral("错误码:") + QString::number(code)
                        + QStringLiteral(" 错误信息:") + text;
    const int answer = mediadialogs::showMessageBox(QStringLiteral("提示"), msg,
                                                    QStringLiteral("重试"), QStringLiteral("取消"), true);
    if (answer == 1) {
        // Retry only after the failed start has unwound, never from inside it.
        QTimer::singleShot(0, this, [this] { speechRecognitionStart(m_lastText, m_lastMode); });
    }
}

void SpeechRecognitionManage::handleEngineMessage(const void *usrdata, const char *id, int type,
                                                  const void *message, int size)
{
    if (RunState::stopMediaFlag() || RunState::pauseFlag() || type != 1)
        return;
    QByteArray raw;
    if (message && size > 0) {
        raw = QByteArray(static_cast<const char *>(message), size);
        // A terminating zero counted in the size is not part of the text.
        const int nul = raw.indexOf('\0');
        if (nul >= 0)
            raw.truncate(nul);
    }
    const QString text = QString::fromUtf8(raw);
    const QByteArray token = id ? QByteArray(id, int(qstrnlen(id, 64))) : QByteArray();
    std::function<void(int)> report;
    if (size <= 100) {
        report = [this, text](int) { emit signal_recordSoundIntensity(text); };
    } else {
        QString rewritten = text;
        rewritten.replace(QStringLiteral("\"char\":"), QStringLiteral("\"word\":"));
        const QJsonObject obj = QJsonDocument::fromJson(rewritten.toUtf8()).object();
        if (obj.contains(QStringLiteral("errId"))) {
            const QJsonValue errId = obj.value(QStringLiteral("errId"));
            const int code = errId.isDouble() ? int(errId.toDouble()) : 0;
            const QString info = QString::number(code) + QLatin1Char(':')
                                 + obj.value(QStringLiteral("error")).toString();
            report = [this, info](int session) {
                if (session != 0)
                    endAnsweredSession();
                emit signalEngineErrorInfo(info);
            };
        } else {
            report = [this, rewritten](int session) {
                if (session != 0)
                    endAnsweredSession();
                emit signal_recordFinish(rewritten);
                emit signal_sessionFinish(session, rewritten);
            };
        }
    }
    // Which session a report belongs to is decided when it is passed on: by then the learner
    // may have moved on, and a report of an ended session is dropped.
    const auto pass = [this, token, report] {
        const int session = sessionOfToken(token);
        if (session < 0) {
            qCInfo(lcMedia) << "a report of an ended speech session is dropped";
            return;
        }
        report(session);
    };
    // Results come from the engine's worker thread; receivers are widgets, so every report is
    // emitted on the service's own thread, whatever kind of connection they made. The page may
    // have left the event or paused while the report waited for that thread.
    if (QThread::currentThread() == thread()) {
        pass();
    } else {
        QMetaObject::invokeMethod(this, [pass] {
            if (!RunState::stopMediaFlag() && !RunState::pauseFlag())
                pass();
        }, Qt::QueuedConnection);
    }
    if (size <= 100)
        return;
    qCInfo(lcMedia) << "aiengine_callback:" << usrdata << (id ? id : "") << type << text << size;
}

int _callback(const void *usrdata, const char *id, int type, const void *message, int size)
{
    SpeechRecognitionManage::instance()->handleEngineMessage(usrdata, id, type, message, size);
    return 0;
}
