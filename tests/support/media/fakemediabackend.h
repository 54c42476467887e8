#pragma once

#include "mediabackend.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>

class FakeMediaTimer;

// A player without sound whose clock only moves when the test calls advance(). Position reports
// come every notify interval from the moment a file has loaded, plus one right at the load and
// one at every end, as the real player gives them.
class FakeMediaBackend : public MediaBackend
{
    Q_OBJECT
public:
    explicit FakeMediaBackend(QObject *parent = nullptr);
    ~FakeMediaBackend() override;

    // Makes MediaBackend::create hand out fakes; created() lists them, newest last.
    static void install();
    static void uninstall();
    static QList<FakeMediaBackend *> created();
    static FakeMediaBackend *last();

    // Durations of known files; a file without one fails to load with an error.
    void setFileDuration(const QString &file, qint64 ms) { m_durations.insert(file, ms); }
    void setDefaultDuration(qint64 ms) { m_defaultDuration = ms; }
    // How long after play() the file counts as loaded.
    void setLoadDelay(int ms) { m_loadDelay = ms; }

    // Moves the clock on by ms, one millisecond at a time.
    void advance(qint64 ms);
    qint64 now() const { return m_now; }

    // Lets a test send reports a real player may send on its own; the file itself is unchanged.
    void reportDuration(qint64 ms);
    void reportError(const QString &message) { emit error(message); }

    int loadCount() const { return m_loadCount; }
    QList<qint64> seeks() const { return m_seeks; }
    qint64 endPosition() const { return m_end; }
    bool isLoaded() const { return m_loaded; }

    void play(const QString &file) override;
    void seek(qint64 ms) override;
    void pause(bool paused) override;
    void stop() override;
    void setMuted(bool muted) override { m_muted = muted; }
    bool isMuted() const override { return m_muted; }
    void setEndPosition(qint64 ms) override { m_end = ms < 0 ? -1 : ms; m_ended = false; }

    State state() const override { return m_state; }
    qint64 position() const override { return m_position; }
    qint64 duration() const override { return m_duration; }
    QString file() const override { return m_file; }

    QWidget *videoWidget() override;

    MediaTimer *createTimer(QObject *parent) override;

private:
    friend class FakeMediaTimer;
    void step();
    void setState(State state);
    qint64 effectiveEnd() const;

    QHash<QString, qint64> m_durations;
    qint64 m_defaultDuration = -1;
    int m_loadDelay = 0;
    qint64 m_now = 0;
    QString m_file;
    State m_state = StoppedState;
    bool m_muted = false;
    bool m_loaded = false;
    bool m_loadPending = false;
    bool m_ended = false;
    bool m_reportPending = false;
    qint64 m_loadAt = 0;
    qint64 m_nextReport = 0;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    qint64 m_end = -1;
    int m_loadCount = 0;
    QList<qint64> m_seeks;
    QList<QPointer<FakeMediaTimer>> m_timers;
    QPointer<QWidget> m_widget;
};
