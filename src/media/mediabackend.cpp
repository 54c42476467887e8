/*
 * Chooses the player implementation: an installed factory wins, otherwise an MpvBackend is made.
 * It also supplies the default QTimer-based MediaTimer. The base class stores the notify interval
 * and tells subclasses of real changes through notifyIntervalChanged.
 */
#include "mediabackend.h"

#include "mpvbackend.h"

#include <QTimer>

namespace {

// Passes every call to a QTimer and relays its timeout as MediaTimer::timeout.
class QtMediaTimer : public MediaTimer
{
public:
    explicit QtMediaTimer(QObject *parent) : MediaTimer(parent)
    {
        connect(&m_timer, &QTimer::timeout, this, &MediaTimer::timeout);
    }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

MediaBackend::Factory &factorySlot()
{
    // This is a function-local static, built on first use, so create and setFactory share one slot
    // whatever the order of static initialisation.
    static MediaBackend::Factory factory;
    return factory;
}

} // namespace

MediaBackend *MediaBackend::create(QObject *parent)
{
    if (factorySlot())
        return factorySlot()(parent);
    return new MpvBackend(parent);
}

void MediaBackend::setFactory(Factory factory)
{
    factorySlot() = std::move(factory);
}

MediaBackend::MediaBackend(QObject *parent) : QObject(parent)
{
    // Registering State lets stateChanged travel over queued connections.
    qRegisterMetaType<MediaBackend::State>("MediaBackend::State");
}

MediaBackend::~MediaBackend() = default;

MediaTimer *MediaBackend::createTimer(QObject *parent)
{
    return new QtMediaTimer(parent);
}

void MediaBackend::setNotifyInterval(int ms)
{
    // Non-positive and unchanged values are ignored, so notifyIntervalChanged fires only on a real
    // change.
    if (ms <= 0 || ms == m_notifyInterval)
        return;
    m_notifyInterval = ms;
    notifyIntervalChanged();
}
