#include "fakemediabackend.h"

#include <QWidget>

class FakeMediaTimer : public MediaTimer
{
public:
    FakeMediaTimer(FakeMediaBackend *clock, QObject *parent) : MediaTimer(parent), m_clock(clock) {}
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }
    void start(int ms) override
    {
        m_interval = ms;
        m_active = true;
        // The deadline is on the backend's fake clock, so start(100) at now 50 fires at the step
        // that reaches 150.
        m_deadline = m_clock ? m_clock->now() + ms : 0;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }

    // step() calls this after the player's own events each millisecond; a repeating timer rearms
    // from now with at least 1 ms, so an interval of 0 fires once per step instead of endlessly.
    void check(qint64 now)
    {
        if (!m_active || now < m_deadline)
            return;
        if (m_singleShot)
            m_active = false;
        else
            m_deadline = now + qMax(1, m_interval);
        emit timeout();
    }

private:
    QPointer<FakeMediaBackend> m_clock;
    bool m_singleShot = false;
    bool m_active = false;
    int m_interval = 0;
    qint64 m_deadline = 0;
};

namespace {
// Entries are guarded pointers, so a destroyed backend turns null and created() skips it.
QList<QPointer<FakeMediaBackend>> &registry()
{
    static QList<QPointer<FakeMediaBackend>> list;
    return list;
}
} // namespace

FakeMediaBackend::FakeMediaBackend(QObject *parent) : MediaBackend(parent)
{
    registry().append(this);
}

FakeMediaBackend::~FakeMediaBackend()
{
    // videoWidget() makes the widget without a parent, so this backend owns it; if it was already
    // deleted the guarded pointer is null and delete does nothing.
    delete m_widget.data();
}

void FakeMediaBackend::install()
{
    MediaBackend::setFactory([](QObject *parent) { return new FakeMediaBackend(parent); });
}

void FakeMediaBackend::uninstall()
{
    MediaBackend::setFactory({});
}

QList<FakeMediaBackend *> FakeMediaBackend::created()
{
    QList<FakeMediaBackend *> out;
    for (const auto &p : registry())
        if (p)
            out.append(p.data());
    return out;
}

FakeMediaBackend *FakeMediaBackend::last()
{
    const auto all = created();
    return all.isEmpty() ? nullptr : all.last();
}

MediaTimer *FakeMediaBackend::createTimer(QObject *parent)
{
    auto *t = new FakeMediaTimer(this, parent);
    m_timers.append(t);
    return t;
}

QWidget *FakeMediaBackend::videoWidget()
{
    if (!m_widget)
        m_widget = new QWidget;
    return m_widget.data();
}

// The state turns Playing before the file loads; with a load delay of 0 the load lands on the very
// next step.
void FakeMediaBackend::play(const QString &file)
{
    m_file = file;
    ++m_loadCount;
    m_loaded = false;
    m_loadPending = true;
    m_reportPending = false;
    m_ended = false;
    m_loadAt = m_now + m_loadDelay;
    m_position = 0;
    setState(PlayingState);
}

void FakeMediaBackend::seek(qint64 ms)
{
    if (m_state == StoppedState)
        return;
    m_seeks.append(ms);
    m_position = qMax<qint64>(0, ms);
    m_ended = false;
}

void FakeMediaBackend::pause(bool paused)
{
    if (m_state == StoppedState)
        return;
    // Only a loaded file resumed from pause gets the extra report; resuming before the load
    // finishes gets none.
    if (!paused && m_state == PausedState && m_loaded) {
        // Like the real player: a resumed file reports its position at once, on the next tick.
        m_reportPending = true;
    }
    setState(paused ? PausedState : PlayingState);
}

void FakeMediaBackend::stop()
{
    m_loaded = false;
    m_loadPending = false;
    m_reportPending = false;
    setState(StoppedState);
}

void FakeMediaBackend::reportDuration(qint64 ms)
{
    emit durationChanged(ms);
}

void FakeMediaBackend::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

// An end position counts only when set and before the duration: duration 5000 with end 3000 gives
// 3000, and end -1 gives 5000.
qint64 FakeMediaBackend::effectiveEnd() const
{
    qint64 end = m_duration;
    if (m_end >= 0 && m_end < end)
        end = m_end;
    return end;
}

void FakeMediaBackend::advance(qint64 ms)
{
    for (qint64 i = 0; i < ms; ++i)
        step();
}

void FakeMediaBackend::step()
{
    ++m_now;
    // These branches exclude each other, so the step that loads or sends a pending report does not
    // move the position; an unknown file takes the default of -1 and fails here.
    if (m_loadPending && m_state != StoppedState && m_now >= m_loadAt) {
        m_loadPending = false;
        const qint64 d = m_durations.value(m_file, m_defaultDuration);
        if (d < 0) {
            m_state = StoppedState;
            emit stateChanged(StoppedState);
            emit error(QStringLiteral("cannot open ") + m_file);
        } else {
            m_loaded = true;
            m_duration = d;
            emit durationChanged(d);
            m_nextReport = m_now + notifyInterval();
            if (m_state == PlayingState)
                emit positionChanged(m_position);
        }
    } else if (m_loaded && m_state == PlayingState && m_reportPending) {
        m_reportPending = false;
        m_nextReport = m_now + notifyInterval();
        emit positionChanged(m_position);
    } else if (m_loaded && m_state == PlayingState) {
        ++m_position;
        // m_ended keeps the end from firing twice; play(), seek() and setEndPosition() clear it.
        if (!m_ended && m_position >= effectiveEnd()) {
            m_position = effectiveEnd();
            m_ended = true;
            setState(PausedState);
            emit positionChanged(m_position);
            emit endReached();
        } else if (m_now >= m_nextReport) {
            m_nextReport = m_now + notifyInterval();
            emit positionChanged(m_position);
        }
    }
    // Iterating a copy means a timer created from a timeout handler is first checked on the next
    // step.
    const auto timers = m_timers;
    for (const auto &t : timers)
        if (t)
            t->check(m_now);
}
