/*
 * Declares a MediaBackend that holds an mpv_handle, with its outputs chosen at construction by the
 * Output value; isValid reports whether that handle exists. The inline getters return state,
 * duration, file and mute from cached fields. Position, the video widget and the controls are
 * defined out of line, together with the private slots handleEvents and reportPosition.
 */
#pragma once

#include "mediabackend.h"

#include <QPointer>

struct mpv_handle;
class QTimer;
class MpvVideoWidget;

// libmpv under the media services. Null outputs (no sound card, no display) when constructed so
// or when YELT_MPV_NULL_OUTPUT=1 is set.
class MpvBackend : public MediaBackend
{
    Q_OBJECT
public:
    // NullAudio: picture as usual, sound dropped (machines without a sound device).
    enum class Output { Default, Null, NullAudio };

    explicit MpvBackend(QObject *parent = nullptr);
    MpvBackend(Output output, QObject *parent);
    ~MpvBackend() override;

    void play(const QString &file) override;
    void seek(qint64 ms) override;
    void pause(bool paused) override;
    void stop() override;
    void setMuted(bool muted) override;
    bool isMuted() const override { return m_muted; }
    void setEndPosition(qint64 ms) override;

    State state() const override { return m_state; }
    qint64 position() const override;
    qint64 duration() const override { return m_duration; }
    QString file() const override { return m_file; }

    QWidget *videoWidget() override;

    bool isValid() const { return m_mpv != nullptr; }

protected:
    void notifyIntervalChanged() override;

private slots:
    void handleEvents();
    void reportPosition();

private:
    void setState(State state);
    void applyEnd();
    void handlePropertyChange(const char *name, int format, void *data);

    mpv_handle *m_mpv = nullptr;
    bool m_nullOutput = false;
    QTimer *m_reportTimer = nullptr;
    QPointer<QWidget> m_videoWidget;
    QString m_file;
    State m_state = StoppedState;
    bool m_loaded = false;
    bool m_muted = false;
    bool m_seeking = false;
    qint64 m_seekTarget = 0;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    // Starts at -1, the same value RecordManager passes before each playback; PlaySystemMedia
    // passes a cue end plus 100.
    qint64 m_end = -1;
};
