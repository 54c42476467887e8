/*
 * Plays numbered spoken cues out of one audio file, system.mp3 in the application directory, using
 * a cue table read from a JSON resource in which each event lists one or more time ranges. A
 * request picks a range and starts or resumes the backend muted. The first positive position
 * report then seeks to the range start and unmutes, so m_seekType moves 0 → 1 → 2 → 0 along that
 * path. Once the position passes the range end, playback is pushed to the file end and
 * signal_playSystemFinish returns the hint. A single-shot 4 s guard is stopped by every position
 * report, and it emits the finish for a request that never reaches one. Cues counted silent emit
 * no finish.
 */
#include "playsystemmedia.h"

#include "medialog.h"
#include "pathutil.h"
#include "runstate.h"
#include "singletonmgrbase.h"
#include "stringutility.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTime>

static void initMediaResources()
{
    Q_INIT_RESOURCE(media);
}

namespace {

const char *const kTablePath = ":/resource/json.txt";
constexpr int kGuardMs = 4000;
// Added to the cue end twice: once for the backend's end position and once for m_end, so the cue
// runs 100 ms past its table end.
constexpr int kEndExtension = 100;
// The finish fires this far before the extended end. With m_end 15100, the cue ends at the first
// position of 14990 or more.
constexpr int kEndMargin = 110;

} // namespace

PlaySystemMedia *PlaySystemMedia::instance()
{
    return singletonInstance<PlaySystemMedia>();
}

PlaySystemMedia::PlaySystemMedia(QObject *parent) : QObject(parent)
{
    initMediaResources();
    m_player = MediaBackend::create(this);
    m_player->setNotifyInterval(100);
    m_mediaFile = PathUtil::getAppDirPath() + QStringLiteral("/system.mp3");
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
    qCInfo(lcMedia) << "analysisPartJson:" << kTablePath;
    QFile file(QString::fromLatin1(kTablePath));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.readAll();
    // On a parse failure the table is reset to empty, so cueCount is 0 and every non-silent
    // request finishes at once.
    if (!fromJson(QString::fromUtf8(text), m_systemMediaInfo)) {
        QJsonParseError err{};
        // Parsed a second time only to get an error code for the log line.
        QJsonDocument::fromJson(text, &err);
        qCCritical(lcMedia, "parse json error:%d, json:%s", int(err.error), text.constData());
        m_systemMediaInfo = systemMediaInfo();
        return;
    }
    const auto &events = m_systemMediaInfo.events;
    if (!events.isEmpty() && !events.first().timeRange.isEmpty())
        qCInfo(lcMedia) << "analysisSystemMediaJson:" << events.first().timeRange.first();
}

QStringList PlaySystemMedia::cueRanges(int num) const
{
    // Cue numbers are 1-based; an out-of-range number gives an empty list.
    if (num < 1 || num > cueCount())
        return {};
    return QStringList(m_systemMediaInfo.events.at(num - 1).timeRange.toList());
}

bool PlaySystemMedia::isSilent() const
{
    // A request counts as silent when its hint is exactly "hint" or its number is 8 or 30. m_num
    // is set even for a request that the stop flag rejects.
    return m_lastHint == QLatin1String("hint") || m_num == 8 || m_num == 30;
}

void PlaySystemMedia::playSystenMidea(const int num, QString hint)
{
    m_num = num;
    // Under the stop flag a request returns with no finish signal, so the caller is not answered.
    if (RunState::stopMediaFlag())
        return;
    m_lastHint = hint;
    // Numbers below 1 would index before the table.
    if (num > cueCount() || num < 1 || m_systemMediaInfo.events.at(num - 1).timeRange.isEmpty()) {
        // An unknown number or a cue with no ranges finishes at once, without touching the player.
        if (!isSilent())
            emit signal_playSystemFinish(hint);
        return;
    }
    m_finishHint = hint;
    m_cueIndex = num - 1;
    m_start = 0;
    m_end = 0;

    // The seed is the seconds since midnight, so requests in the same second pick the same
    // variant. The remainder keeps the index in range: with three ranges it is 0, 1 or 2.
    const int secondsSinceMidnight = QTime(0, 0).secsTo(QTime::currentTime());
    QRandomGenerator random{quint32(secondsSinceMidnight)};
    const QVector<QString> &ranges = m_systemMediaInfo.events.at(m_cueIndex).timeRange;
    const int variant = int(random.generate() % quint32(ranges.size()));
    StringUtility::stringToTime(ranges.at(variant), m_start, m_end);

    // The end position is set before play or resume, so it is already in force when the cue
    // sounds.
    m_player->setEndPosition(qint64(m_end) + kEndExtension);
    // A stopped player reloads the file and a paused one resumes; a playing one keeps running and
    // is redirected by the next position report.
    if (m_player->state() == MediaBackend::StoppedState)
        m_player->play(m_mediaFile);
    else if (m_player->state() == MediaBackend::PausedState)
        m_player->pause(false);

    // Muted until the first seek, so the opening of the file never sounds before the range start.
    if (m_end >= m_start) {
        m_seekType = 1;
        m_player->setMuted(true);
    }
    // From here m_end includes the extension, and the end check in slot_positionChanged works on
    // that value.
    m_end += kEndExtension;
    // Restarted on each request; any position report stops it.
    m_guard->start(kGuardMs);
    qCInfo(lcMedia) << "playSystenMidea:" << m_mediaFile;
}

void PlaySystemMedia::slot_positionChanged(qlonglong position)
{
    // Under the stop flag a running cue is abandoned by seeking to the file end, with no finish
    // signal.
    if (RunState::stopMediaFlag()) {
        m_seekType = 0;
        m_guard->stop();
        skipPlayTime(int(m_duration));
        return;
    }
    m_guard->stop();
    // m_duration must exceed m_start, so the seek lands inside the file.
    if (position > 0 && m_seekType == 1 && m_duration > m_start) {
        m_seekType = 2;
        skipPlayTime(m_start);
        emit signal_playSystemStart();
        // The player halts at the end of every cue; the new one has to run.
        if (m_player->state() == MediaBackend::PausedState)
            m_player->pause(false);
        return;
    }
    if (position > 0 && m_seekType == 1 && m_duration > 0 && m_duration <= m_start) {
        // A cue file shorter than the table: nothing of this cue can sound.
        m_seekType = 0;
        skipPlayTime(int(m_duration));
        if (!isSilent())
            emit signal_playSystemFinish(m_finishHint);
        qCInfo(lcMedia) << "cue range past the end of" << m_mediaFile << m_start << m_duration;
        return;
    }
    // Worked example: a range of 12000 to 15000 gives m_end 15100, and the finish fires at the
    // first report at 14990 or later.
    if (m_seekType == 2 && position >= m_end - kEndMargin) {
        m_seekType = 0;
        skipPlayTime(int(m_duration));
        if (!isSilent())
            emit signal_playSystemFinish(m_finishHint);
        qCInfo(lcMedia) << "1PlaySystemMedia m_seekType position:" << position << m_start << m_end;
    }
}

void PlaySystemMedia::slot_durationChanged(qlonglong duration)
{
    m_duration = duration;
    // A duration that drops to 0 while a range plays is treated as a lost cue and answered through
    // slot_rePlay.
    if (duration == 0 && m_seekType == 2) {
        m_guard->stop();
        slot_rePlay();
    }
    qCInfo(lcMedia) << "slot_durationChanged duration:" << duration;
}

void PlaySystemMedia::slot_stateChanged(MediaBackend::State)
{
}

void PlaySystemMedia::slot_rePlay()
{
    qCInfo(lcMedia) << "slot_rePlay...";
    // This is reached from the guard timeout or from a zero duration; it answers the caller unless
    // the stop flag is set or the cue is silent.
    if (RunState::stopMediaFlag() || isSilent())
        return;
    emit signal_playSystemFinish(m_finishHint);
}

void PlaySystemMedia::skipToMediaEnd()
{
    // Acts only while playing with a known duration; otherwise nothing is changed.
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
    // Every seek also unmutes, so both the seek to the range start and the seek to the file end
    // end the muted phase.
    m_player->seek(ms);
    m_player->setMuted(false);
    qCInfo(lcMedia) << "MediaPlayManager _skipTime:" << ms;
}
