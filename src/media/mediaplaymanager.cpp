/*
 * Plays one segment of a file per request and reports its end with signal_playOverThenNext,
 * carrying the request's invoker tag. m_segmentState drives this: 0 is idle, 1 waits for the first
 * position report of a known duration, 2 plays the segment after seeking to its start, and 3 means
 * the file end was reached. Segments of at most one second are not played at all; a backend timer
 * waits their length instead. The backend is asked to halt slightly past the requested end, and
 * each position report decides whether the segment is over.
 */
#include "mediaplaymanager.h"

#include "medialog.h"
#include "runstate.h"
#include "singletonmgrbase.h"

#include <QDebug>
#include <QWidget>

namespace {
// kEndExtension is added to the requested end. The segment counts as over kEndMargin before that
// extended end, or before the file end. kFileEndMargin before the file end moves a running segment
// to state 3.
constexpr int kEndExtension = 100;
constexpr int kEndMargin = 200;
constexpr int kFileEndMargin = 510;
constexpr int kShortSegment = 1000;
} // namespace

MediaPlayManager *MediaPlayManager::instance()
{
    return singletonInstance<MediaPlayManager>();
}

MediaPlayManager::MediaPlayManager(QObject *parent) : QObject(parent)
{
    init();
}

MediaPlayManager::~MediaPlayManager()
{
    mediaPlayStop();
}

void MediaPlayManager::init()
{
    m_player = MediaBackend::create(this);
    m_player->setNotifyInterval(500);
    m_shortTimer = m_player->createTimer(this);
    m_shortTimer->setSingleShot(true);
    connect(m_shortTimer, &MediaTimer::timeout, this, &MediaPlayManager::slot_rePlay);

    connect(m_player, &MediaBackend::durationChanged, this, &MediaPlayManager::slot_durationChanged);
    connect(m_player, &MediaBackend::positionChanged, this, &MediaPlayManager::slot_positionChanged);
    connect(m_player, &MediaBackend::stateChanged, this, &MediaPlayManager::slot_stateChanged);
    connect(m_player, &MediaBackend::error, this, &MediaPlayManager::slot_onError);
}

QWidget *MediaPlayManager::startPlayMidea(QString file, int startMs, int endMs, QString invoker)
{
    // While media is stopped globally, the request returns null and emits nothing, so no next step
    // follows.
    if (RunState::stopMediaFlag())
        return nullptr;
    m_invokerStr = invoker;
    // A pending short segment belongs to an older request.
    m_shortTimer->stop();

    // An empty file or a reversed range is reported as over at once.
    if (file.isEmpty() || startMs > endMs) {
        qCInfo(lcMedia) << "singleShot:1" << endMs - startMs;
        emit signal_playOverThenNext(invoker);
        return nullptr;
    }
    const int length = endMs - startMs;
    qCInfo(lcMedia) << "singleShot22:" << length;
    // For example, 2000 to 2800 ms gives a length of 800: the timer waits 800 ms and slot_rePlay
    // reports m_shortInvoker as over. Equal bounds give a 0 ms wait.
    if (length <= kShortSegment) {
        qCInfo(lcMedia) << "singleShot:" << length;
        m_shortInvoker = invoker;
        m_shortTimer->start(length);
        return nullptr;
    }

    // This must be set before mediaResume, which does nothing in state 0.
    m_segmentState = 1;
    m_segmentInvoker = invoker;
    // For example, a request for 2000 to 5000 ms halts the backend at 5100 ms. The segment then
    // ends at the first report at or after 4900 ms.
    m_player->setEndPosition(qint64(endMs) + kEndExtension);
    if (file == m_currentFile)
        mediaResume();
    else
        m_player->play(file);

    m_currentFile = file;
    m_start = startMs;
    m_requestedEnd = endMs;
    m_end = endMs + kEndExtension;
    // The player starts at the file beginning until the first report seeks to m_start, so that
    // lead-in stays silent; slot_positionChanged unmutes.
    if (m_start > 1)
        m_player->setMuted(true);
    return m_player->videoWidget();
}

void MediaPlayManager::rePlayMidea()
{
    qCInfo(lcMedia) << "rePlayMidea ...:" << m_currentFile << m_start << m_requestedEnd;
    // The requested end is passed, not m_end, so the extension is added only once.
    if (!m_currentFile.isEmpty())
        startPlayMidea(m_currentFile, m_start, m_requestedEnd, m_segmentInvoker);
}

void MediaPlayManager::mediaPause()
{
    if (m_player->state() == MediaBackend::PlayingState) {
        m_player->pause(true);
        emit signal_playPause();
    }
}

void MediaPlayManager::mediaPlayOrPause()
{
    if (m_player->state() == MediaBackend::StoppedState) {
        if (!m_currentFile.isEmpty())
            m_player->play(m_currentFile);
    } else {
        // A paused player resumes and a playing one pauses.
        m_player->pause(m_player->state() != MediaBackend::PausedState);
    }
}

void MediaPlayManager::mediaResume()
{
    // A finished or stopped segment is not resumed.
    if (m_segmentState == 0)
        return;
    if (m_player->state() == MediaBackend::StoppedState)
        m_player->play(m_currentFile);
    else if (m_player->state() == MediaBackend::PausedState)
        m_player->pause(false);
}

void MediaPlayManager::mediaPlayStop()
{
    // Resetting the state first makes later position reports ignored.
    m_segmentState = 0;
    m_shortTimer->stop();
    if (m_player->state() != MediaBackend::StoppedState)
        m_player->stop();
    qCInfo(lcMedia) << "MediaPlayManager mediaPlayStop...";
}

void MediaPlayManager::skipPlayTime(const int ms)
{
    if (m_player->state() == MediaBackend::StoppedState)
        return;
    m_player->seek(ms);
    qCInfo(lcMedia) << "MediaPlayManager _skipTime:" << ms;
}

bool MediaPlayManager::isPlaying() const
{
    return m_player->state() == MediaBackend::PlayingState;
}

void MediaPlayManager::slot_positionChanged(qlonglong position)
{
    // A global stop ends playback at the next report without reporting the segment as over.
    if (RunState::stopMediaFlag()) {
        m_segmentState = 0;
        mediaPlayStop();
        return;
    }
    if (m_segmentState == 0)
        return;
    if (m_segmentState == 1) {
        // The first report with a duration past the start seeks to the start, unpauses, and
        // unmutes. From then on, reports are checked against the end.
        if (m_duration > m_start) {
            m_segmentState = 2;
            if (m_start >= 0)
                skipPlayTime(m_start);
            // The player halts at every end; the new segment has to run.
            if (m_player->state() == MediaBackend::PausedState)
                m_player->pause(false);
            emit signal_playStart();
            m_player->setMuted(false);
            return;
        }
        // A start the file never reaches: the segment ends with the file.
        if (m_duration <= 0)
            return;
    }
    // For example, with a 4000 ms file, a report at 3490 ms or later marks the file end.
    if (m_segmentState == 2 && position >= m_duration - kFileEndMargin)
        m_segmentState = 3;
    const bool over = position >= m_duration - kEndMargin
                      || (m_segmentState == 2 && position >= m_end - kEndMargin)
                      || m_segmentState == 3;
    if (!over)
        return;
    qCInfo(lcMedia) << "slot_positionChanged position m_invokerStr:" << m_segmentState << m_duration << position
                    << m_start << m_end << m_segmentInvoker;
    endSegment();
}

void MediaPlayManager::endSegment()
{
    // State 0 before the signals means any report arriving after this is ignored.
    m_segmentState = 0;
    // The player may have halted at the extended end before this report: it is paused at the
    // segment end all the same, and the bottom bar learns it the same way.
    const MediaBackend::State state = m_player->state();
    if (state == MediaBackend::PlayingState)
        m_player->pause(true);
    if (state != MediaBackend::StoppedState)
        emit signal_playPause();
    emit signal_playOverThenNext(m_segmentInvoker);
}

void MediaPlayManager::slot_durationChanged(qlonglong duration)
{
    m_duration = duration;
    // A zero duration replays an unfinished request. After the file end, it reports the request as
    // over.
    if (duration == 0 && !RunState::stopMediaFlag()) {
        if (m_segmentState == 1 || m_segmentState == 2)
            rePlayMidea();
        else if (m_segmentState == 3)
            emit signal_playOverThenNext(m_segmentInvoker);
    }
    qCInfo(lcMedia) << "slot_durationChanged duration:" << duration;
}

void MediaPlayManager::slot_stateChanged(MediaBackend::State state)
{
    qCInfo(lcMedia) << "slot_stateChanged state:" << state;
}

void MediaPlayManager::slot_onError(const QString &e)
{
    qCInfo(lcMedia) << "slot_onError error:" << e;
    if (RunState::stopMediaFlag())
        return;
    // An error closes the request as over, so the caller moves on to its next step.
    emit signal_playOverThenNext(m_segmentInvoker);
}

void MediaPlayManager::slot_rePlay()
{
    qCInfo(lcMedia) << "slot_rePlay...";
    if (RunState::stopMediaFlag())
        return;
    // Reports the short segment's own tag, which a later long request does not overwrite.
    emit signal_playOverThenNext(m_shortInvoker);
}
