/*
 * Plays one segment of a video file per request and tells the page when it is over. startPlayMidea
 * records the segment's bounds and tag, then starts or resumes the backend; position reports then
 * drive a small state. State 1 waits until the duration is past the start, seeks there, unmutes
 * and emits signal_playStart. State 2 plays until the position nears the extended end or the
 * file's end, then pauses and emits signal_playOverThenNext with the tag.
 * RunState::stopMediaFlag() stops playback at the next report, and a zero duration or a backend
 * error restarts or ends the segment.
 */
#include "videoplaymanager.h"

#include "medialog.h"
#include "runstate.h"
#include "singletonmgrbase.h"

#include <QDebug>
#include <QWidget>

namespace {
// With kEndMargin this decides where a segment ends: m_end is endMs + 500 and the end test fires
// at m_end - 300, so a request ending at 4000 ends once the position reaches 4200.
constexpr int kEndExtension = 500;
constexpr int kEndMargin = 300;
// A segment requested with this tag is paused at the first report after its seek, so it shows its
// opening frame.
const QString kPauseInvoker = QStringLiteral("pause");
} // namespace

VideoPlayManager *VideoPlayManager::instance()
{
    return singletonInstance<VideoPlayManager>();
}

VideoPlayManager::VideoPlayManager(QObject *parent) : QObject(parent)
{
    init();
}

VideoPlayManager::~VideoPlayManager()
{
    mediaPlayStop();
}

void VideoPlayManager::init()
{
    m_player = MediaBackend::create(this);
    m_player->setNotifyInterval(100);
    connect(m_player, &MediaBackend::durationChanged, this, &VideoPlayManager::slot_durationChanged);
    connect(m_player, &MediaBackend::positionChanged, this, &VideoPlayManager::slot_positionChanged);
    connect(m_player, &MediaBackend::stateChanged, this, &VideoPlayManager::slot_stateChanged);
    connect(m_player, &MediaBackend::error, this, &VideoPlayManager::slot_onError);
}

// Returns null with no signal while the stop flag is set. An empty file or a start after the end
// is reported as finished at once, so the page moves on. Otherwise it returns the backend's video
// widget.
QWidget *VideoPlayManager::startPlayMidea(QString file, int startMs, int endMs, QString invoker)
{
    qCInfo(lcMedia) << "startPlayVideo _videoFile:" << file << startMs << endMs << m_invokerStr;
    if (RunState::stopMediaFlag())
        return nullptr;
    m_invokerStr = invoker;
    if (file.isEmpty() || startMs > endMs) {
        emit signal_playOverThenNext(invoker);
        return nullptr;
    }

    // State 1 makes the next position report seek to startMs. The backend's end position also gets
    // the extension, so playback stops near the same point.
    m_segmentState = 1;
    m_segmentInvoker = invoker;
    m_player->setEndPosition(qint64(endMs) + kEndExtension);
    // The same file is not reloaded; the seek made in state 1 still moves it to the new start.
    if (file == m_currentFile)
        mediaResume();
    else
        m_player->play(file);

    m_currentFile = file;
    m_start = startMs;
    m_requestedEnd = endMs;
    m_end = endMs + kEndExtension;
    // Muted so the frames before the seek stay silent; slot_positionChanged unmutes once it has
    // sought.
    if (m_start > 1)
        m_player->setMuted(true);
    return m_player->videoWidget();
}

// Replays from the requested bounds, so the end extension is added once again rather than stacked
// on m_end.
void VideoPlayManager::rePlayMidea()
{
    qCInfo(lcMedia) << "rePlayMidea ...:" << m_currentFile << m_start << m_requestedEnd;
    if (!m_currentFile.isEmpty())
        startPlayMidea(m_currentFile, m_start, m_requestedEnd, m_segmentInvoker);
}

// A stopped player reloads the current file; a paused one continues; a playing one is left alone.
void VideoPlayManager::mediaResume()
{
    if (m_player->state() == MediaBackend::StoppedState) {
        if (!m_currentFile.isEmpty())
            m_player->play(m_currentFile);
    } else if (m_player->state() == MediaBackend::PausedState) {
        m_player->pause(false);
    }
}

void VideoPlayManager::mediaPlayStop()
{
    // Clearing the state first keeps later position reports from seeking or signalling an end.
    m_segmentState = 0;
    if (m_player->state() != MediaBackend::StoppedState)
        m_player->stop();
    m_player->setMuted(true);
    qCInfo(lcMedia) << "VideoPlayManager mediaPlayStop...";
}

void VideoPlayManager::skipPlayTime(const int ms)
{
    // A stopped player has nothing to seek in, so the request is dropped.
    if (m_player->state() == MediaBackend::StoppedState)
        return;
    m_player->seek(ms);
    qCInfo(lcMedia) << "VideoPlayManager _skipTime:" << ms;
}

bool VideoPlayManager::isPlaying() const
{
    return m_player->state() == MediaBackend::PlayingState;
}

void VideoPlayManager::mediaPause()
{
    if (m_player->state() == MediaBackend::PlayingState)
        m_player->pause(true);
}

void VideoPlayManager::slot_positionChanged(qlonglong position)
{
    if (RunState::stopMediaFlag()) {
        m_segmentState = 0;
        mediaPlayStop();
        return;
    }
    if (m_segmentState == 0)
        return;
    // The seek waits until the duration is known and past the start. If the duration is known but
    // not past the start, the segment ends with the file. Example: duration 3000 and start 5000
    // never reach state 2, and the segment ends once the position reaches 2700.
    if (m_segmentState == 1) {
        if (m_duration > m_start) {
            m_segmentState = 2;
            if (m_start >= 0)
                skipPlayTime(m_start);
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
    // A "pause" segment never reaches the end test below, so it reports no end from here.
    if (m_segmentState == 2 && m_segmentInvoker == kPauseInvoker) {
        if (m_player->state() == MediaBackend::PlayingState)
            m_player->pause(true);
        return;
    }
    // Either the file is about to end, or a running segment has reached its extended end minus the
    // margin.
    const bool over = position >= m_duration - kEndMargin
                      || (m_segmentState == 2 && position >= m_end - kEndMargin);
    if (!over)
        return;
    qCInfo(lcMedia) << "slot_positionChanged position m_invokerStr:" << m_segmentState << m_duration << position
                    << m_start << m_end << m_segmentInvoker;
    // State 0 first, so the end is signalled once, even if more reports arrive before the pause
    // takes effect.
    m_segmentState = 0;
    if (m_player->state() == MediaBackend::PlayingState)
        m_player->pause(true);
    emit signal_playOverThenNext(m_segmentInvoker);
}

void VideoPlayManager::slot_durationChanged(qlonglong duration)
{
    m_duration = duration;
    // A zero duration while a segment is pending or playing restarts that segment from its
    // requested bounds.
    if (duration == 0 && !RunState::stopMediaFlag()
        && (m_segmentState == 1 || m_segmentState == 2))
        rePlayMidea();
    qCInfo(lcMedia) << "slot_durationChanged duration:" << duration;
}

void VideoPlayManager::slot_stateChanged(MediaBackend::State state)
{
    qCInfo(lcMedia) << "slot_stateChanged state:" << state;
}

void VideoPlayManager::slot_onError(const QString &e)
{
    qCInfo(lcMedia) << "slot_onError error:" << e;
    // A missing or broken file would otherwise leave the page waiting for an end that never
    // comes; as with the audio player, the segment ends here, once.
    if (RunState::stopMediaFlag() || m_segmentState == 0)
        return;
    m_segmentState = 0;
    emit signal_playOverThenNext(m_segmentInvoker);
}
