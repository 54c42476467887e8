/*
 * Plays whole recordings through the backend that MediaBackend::create returns, and hands back
 * that backend's picture widget. startPlayMidea either reloads a new file or resumes the current
 * one. The backend's duration, position and state signals pass through slots that log them or
 * forward them. The latest duration is kept so that each position report goes out paired with it
 * for the slider. When a recording ends, the player is stopped, so a later start plays it from the
 * beginning.
 */
#include "digitalplaymanager.h"

#include <QDebug>
#include <QWidget>

#include "medialog.h"

DigitalPlayManager::DigitalPlayManager(QObject *parent) : QObject(parent)
{
    init();
}

DigitalPlayManager::~DigitalPlayManager()
{
    // This runs while m_player, a child of this object, still exists, because QObject deletes
    // children only after the destructor body.
    mediaPlayStop();
}

void DigitalPlayManager::init()
{
    m_player = MediaBackend::create(this);
    // A position report every 500 ms while playing paces the slider.
    m_player->setNotifyInterval(500);
    connect(m_player, &MediaBackend::durationChanged, this, &DigitalPlayManager::slot_durationChanged);
    connect(m_player, &MediaBackend::positionChanged, this, &DigitalPlayManager::slot_positionChanged);
    connect(m_player, &MediaBackend::stateChanged, this, &DigitalPlayManager::slot_stateChanged);
    connect(m_player, &MediaBackend::error, this, &DigitalPlayManager::slot_onError);
    // A whole recording has been heard: stop, so the page shows it stopped and a new start
    // plays it from the beginning instead of resuming at its end.
    connect(m_player, &MediaBackend::endReached, this, [this] { m_player->stop(); });
}

// For the current file, a stopped player reloads and plays from the start, a paused one resumes,
// and a playing one is left alone. Any other file gets loaded from its beginning. The returned
// widget is created on first use and owned by the backend.
QWidget *DigitalPlayManager::startPlayMidea(const QString file)
{
    qCInfo(lcMedia) << "startPlayVideo _videoFile:" << file;
    if (file == m_currentFile) {
        if (m_player->state() == MediaBackend::StoppedState)
            m_player->play(file);
        else if (m_player->state() == MediaBackend::PausedState)
            m_player->pause(false);
    } else {
        // A negative end position lets the new file play to its end instead of stopping at a
        // position set earlier.
        m_player->setEndPosition(-1);
        m_player->play(file);
    }
    m_currentFile = file;
    return m_player->videoWidget();
}

void DigitalPlayManager::mediaPause()
{
    // Only a playing recording is paused; a paused or stopped one is left untouched.
    if (m_player->state() == MediaBackend::PlayingState)
        m_player->pause(true);
}

void DigitalPlayManager::skipPlayTime(const int ms)
{
    qCInfo(lcMedia) << "DigitalPlayManager _skipTime:" << ms;
    // Seeks are dropped while stopped, since there is no loaded position to move.
    if (m_player->state() != MediaBackend::StoppedState) {
        m_player->seek(ms);
        qCInfo(lcMedia) << "DigitalPlayManager _skipTime:" << ms;
    }
}

void DigitalPlayManager::mediaPlayStop()
{
    if (m_player->state() != MediaBackend::StoppedState)
        m_player->stop();
    qCInfo(lcMedia) << "DigitalPlayManager mediaPlayStop...";
}

void DigitalPlayManager::slot_durationChanged(qlonglong duration)
{
    m_duration = duration;
    qCInfo(lcMedia) << "slot_durationChanged duration:" << duration;
}

void DigitalPlayManager::slot_positionChanged(qlonglong position)
{
    // The duration is 0 until the first durationChanged, so early reports carry 0 as the length.
    emit signal_updatePosition(position, m_duration);
}

void DigitalPlayManager::slot_stateChanged(MediaBackend::State state)
{
    emit signal_stateChanged(state);
    qCInfo(lcMedia) << "slot_stateChanged state:" << state;
}

void DigitalPlayManager::slot_onError(const QString &e)
{
    // Errors are only logged; no signal reaches the page.
    qCInfo(lcMedia) << "slot_onError error:" << e;
}
