#pragma once
// For tests that link the network layer: holds back the start report of every download, as a busy
// event loop does when the reply's own reports, which come from the network thread, are read
// first. Each report is posted again after the time `delayMs` gives.

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>

#include "networkdownloadreplyholder.h"

class HeldStartReports : public QObject
{
public:
    explicit HeldStartReports(std::function<int()> delayMs) : m_delayMs(std::move(delayMs))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~HeldStartReports() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Reports held back so far, and those of them read by their holder (or whose holder went):
    // a check of what a late report must not change waits until the two are equal.
    int held() const { return m_held; }
    int delivered() const { return m_delivered; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (int(event->type()) != NetWorkDownloadReplyHolder::EVENT_TYPE_ON_START
            || !qobject_cast<NetWorkDownloadReplyHolder *>(watched))
            return false;
        if (m_released.remove(watched)) {
            // Counted before the holder reads it; the test looks only once this call is over.
            ++m_delivered;
            return false;
        }
        ++m_held;
        QPointer<QObject> holder(watched);
        QTimer::singleShot(m_delayMs(), this, [this, holder] {
            if (!holder) {
                ++m_delivered;
                return;
            }
            m_released.insert(holder.data());
            QCoreApplication::postEvent(holder.data(),
                                        new QEvent(QEvent::Type(NetWorkDownloadReplyHolder::EVENT_TYPE_ON_START)));
        });
        return true;
    }

private:
    std::function<int()> m_delayMs;
    QSet<QObject *> m_released;
    int m_held = 0;
    int m_delivered = 0;
};
