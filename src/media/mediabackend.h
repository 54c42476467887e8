#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// A timer whose clock belongs to the backend, so a fake backend can drive the services' own
// waits (short segments, cue guard) with the same manual clock as its position reports.
class MediaTimer : public QObject
{
    Q_OBJECT
public:
    explicit MediaTimer(QObject *parent = nullptr) : QObject(parent) {}
    virtual void setSingleShot(bool singleShot) = 0;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

signals:
    void timeout();
};

// The player under the lesson, cue and portfolio services. One file at a time; positions and
// durations in milliseconds.
class MediaBackend : public QObject
{
    Q_OBJECT
public:
    // Same values as the player state the services were written against.
    enum State { StoppedState = 0, PlayingState = 1, PausedState = 2 };
    Q_ENUM(State)

    using Factory = std::function<MediaBackend *(QObject *parent)>;

    // The one place services get their player from; tests install a fake here.
    static MediaBackend *create(QObject *parent = nullptr);
    // An empty factory restores the real player.
    static void setFactory(Factory factory);

    explicit MediaBackend(QObject *parent = nullptr);
    ~MediaBackend() override;

    // Loads the file and plays it from its beginning (also when it is the loaded file).
    virtual void play(const QString &file) = 0;
    // Exact seek; reports after it carry positions from the target on.
    virtual void seek(qint64 ms) = 0;
    virtual void pause(bool paused) = 0;
    virtual void stop() = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool isMuted() const = 0;
    // Playback halts (paused, endReached) at this position; below 0 plays to the file end.
    // Clamped to the duration.
    virtual void setEndPosition(qint64 ms) = 0;

    virtual State state() const = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual QString file() const = 0;

    // The picture of the loaded file; created on first use and owned by the backend.
    virtual QWidget *videoWidget() = 0;

    virtual MediaTimer *createTimer(QObject *parent);

    // positionChanged comes this often while playing, and once at every end.
    void setNotifyInterval(int ms);
    int notifyInterval() const { return m_notifyInterval; }

signals:
    void positionChanged(qint64 position);
    void durationChanged(qint64 duration);
    void stateChanged(MediaBackend::State state);
    void error(const QString &message);
    // The end position or the end of the file was reached; the player stays paused there.
    void endReached();

protected:
    virtual void notifyIntervalChanged() {}

private:
    int m_notifyInterval = 500;
};
