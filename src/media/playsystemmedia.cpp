#include "playsystemmedia.h"

#include "runstate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRandomGenerator>
#include <QTime>

static void initMediaResources()
{
    Q_INIT_RESOURCE(media);
}

namespace {

const char *const kTablePath = ":/resource/json.txt";
constexpr int kGuardMs = 4000;
constexpr int kEndExtension = 100;
constexpr int kEndMargin = 110;

// "mm:ss:mmm" or "mm:ss" into milliseconds; false on any other shape.
bool sideToMs(const QString &side, int &ms)
{
    const QStringList p = side.split(':');
    if (p.size() == 3)
        ms = p[0].toInt() * 60000 + p[1].toInt() * 1000 + p[2].toInt();
    else if (p.size() == 2)
        ms = p[0].toInt() * 60000 + p[1].toInt() * 1000;
    else
        return false;
    return true;
}

bool rangeToMs(const QString &range, int &start, int &end)
{
    const QStringList sides = range.split('-');
    return sides.size() == 2 && sideToMs(sides[0], start) && sideToMs(sides[1], end);
}

// A number or a decimal text, as the record readers take integers.
int jsonInt(const QJsonValue &v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        return (d == int(d)) ? int(d) : 0;
    }
    bool ok = false;
    const int n = v.toString().toInt(&ok, 10);
    return ok ? n : 0;
}

} // namespace

PlaySystemMedia *PlaySystemMedia::instance()
{
    static QRecursiveMutex mutex;
    static PlaySystemMedia *self = nullptr;
    QMutexLocker lock(&mutex);
    if (!self)
        self = new PlaySystemMedia;
    return self;
}

PlaySystemMedia::PlaySystemMedia(QObject *parent) : QObject(parent)
{
    initMediaResources();
    m_player = MediaBackend::create(this);
    m_player->setNotifyInterval(100);
    m_mediaFile = QCoreApplication::applicationDirPath() + QStringLiteral("/system.mp3");
    connect(m_player, &MediaBackend::durationChanged, this, &PlaySystemMedia::slot_durationChanged);
    connect(m_player, &MediaBackend::positionChanged, this, &PlaySystemMedia::slot_positionChanged);
    connect(m_player, &MediaBackend::stateChanged, this, &PlaySystemMedia::slot_stateChanged);

    analysisSystemMediaJson();

    m_guard = m_player->createTimer(this);
    // One guard per request: a cue that never plays is reported once, not every 4 s.
    m_guard->setSingleShot(true);
    connect(m_guard, &MediaTimer::timeout, this, &PlaySystemMedia::slot_rePlay);
}

PlaySystemMedia::~PlaySystemMedia() = default;

void PlaySystemMedia::analysisSystemMediaJson()
{
    qInfo() << "analysisPartJson:" << kTablePath;
    QFile file(QString::fromLatin1(kTablePath));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.readAll();
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        qCritical("parse json error:%d, json:%s", int(err.error), text.constData());
        return;
    }
    const QJsonValue events = doc.object().value(QStringLiteral("events"));
    if (!events.isArray())
        return;
    m_cues.clear();
    for (const QJsonValue &ev : events.toArray()) {
        const QJsonObject o = ev.toObject();
        Cue cue;
        cue.num = jsonInt(o.value(QStringLiteral("num")));
        for (const QJsonValue &r : o.value(QStringLiteral("timeRange")).toArray())
            cue.timeRange.append(r.toString());
        m_cues.append(cue);
    }
    if (!m_cues.isEmpty() && !m_cues.first().timeRange.isEmpty())
        qInfo() << "analysisSystemMediaJson:" << m_cues.first().timeRange.first();
}

QStringList PlaySystemMedia::cueRanges(int num) const
{
    if (num < 1 || num > m_cues.size())
        return {};
    return m_cues.at(num - 1).timeRange;
}

bool PlaySystemMedia::isSilent() const
{
    return m_lastHint == QLatin1String("hint") || m_num == 8 || m_num == 30;
}

void PlaySystemMedia::playSystenMidea(const int num, QString hint)
{
    m_num = num;
    if (RunState::stopMediaFlag())
        return;
    m_lastHint = hint;
    // Numbers below 1 would index before the table.
    if (num > m_cues.size() || num < 1 || m_cues.at(num - 1).timeRange.isEmpty()) {
        if (!isSilent())
            emit signal_playSystemFinish(hint);
        return;
    }
    m_finishHint = hint;
    m_cueIndex = num - 1;
    m_start = 0;
    m_end = 0;

    const int secondsSinceMidnight = QTime(0, 0).secsTo(QTime::currentTime());
    QRandomGenerator random{quint32(secondsSinceMidnight)};
    const QStringList &ranges = m_cues.at(m_cueIndex).timeRange;
    const int variant = int(random.generate() % quint32(ranges.size()));
    rangeToMs(ranges.at(variant), m_start, m_end);

    m_player->setEndPosition(qint64(m_end) + kEndExtension);
    if (m_player->state() == MediaBackend::StoppedState)
        m_player->play(m_mediaFile);
    else if (m_player->state() == MediaBackend::PausedState)
        m_player->pause(false);

    if (m_end >= m_start) {
        m_seekType = 1;
        m_player->setMuted(true);
    }
    m_end += kEndExtension;
    m_guard->start(kGuardMs);
    qInfo() << "playSystenMidea:" << m_mediaFile;
}

void PlaySystemMedia::slot_positionChanged(qlonglong position)
{
    if (RunState::stopMediaFlag()) {
        m_seekType = 0;
        m_guard->stop();
        skipPlayTime(int(m_duration));
        return;
    }
    m_guard->stop();
    if (position > 0 && m_seekType == 1 && m_duration > m_start) {
        m_seekType = 2;
        skipPlayTime(m_start);
        emit signal_playSystemStart();
        // The player halts at the end of every cue; the new one has to run.
        if (m_player->state() == MediaBackend::PausedState)
            m_player->pause(false);
        return;
    }
    if (m_seekType == 2 && position >= m_end - kEndMargin) {
        m_seekType = 0;
        skipPlayTime(int(m_duration));
        if (!isSilent())
            emit signal_playSystemFinish(m_finishHint);
        qInfo() << "1PlaySystemMedia m_seekType position:" << position << m_start << m_end;
    }
}

void PlaySystemMedia::slot_durationChanged(qlonglong duration)
{
    m_duration = duration;
    if (duration == 0 && m_seekType == 2) {
        m_guard->stop();
        slot_rePlay();
    }
    qInfo() << "slot_durationChanged duration:" << duration;
}

void PlaySystemMedia::slot_stateChanged(MediaBackend::State)
{
}

void PlaySystemMedia::slot_rePlay()
{
    qInfo() << "slot_rePlay...";
    if (RunState::stopMediaFlag() || isSilent())
        return;
    emit signal_playSystemFinish(m_finishHint);
}

void PlaySystemMedia::skipToMediaEnd()
{
    if (m_player->state() == MediaBackend::PlayingState && m_duration > 1) {
        m_seekType = 0;
        m_guard->stop();
        skipPlayTime(int(m_duration));
    }
}

void PlaySystemMedia::mediaPlayStop()
{
    m_seekType = 0;
    m_guard->stop();
    if (m_player->state() != MediaBackend::StoppedState)
        m_player->stop();
}

void PlaySystemMedia::skipPlayTime(const int ms)
{
    m_player->seek(ms);
    m_player->setMuted(false);
    qInfo() << "MediaPlayManager _skipTime:" << ms;
}
