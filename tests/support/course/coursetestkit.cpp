/*
 * Helpers for course UI tests. ToastRecorder keeps the label texts of each promptMessageWidget as
 * it is shown. toastTexts() and closeToasts() scan the widgets that exist now. waitFor() turns the
 * event loop until a condition holds. MessageBoxAnswerer checks the top-level widgets every 5 ms,
 * records each new visible MesgBoxWidhget and answers it from its queue.
 */
#include "coursetestkit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include "mesgboxwidhget.h"

ToastRecorder::ToastRecorder()
{
    // An application-wide filter sees the Show event of every object, so a QCoreApplication must
    // exist both when the recorder is built and when it is destroyed.
    QCoreApplication::instance()->installEventFilter(this);
}

ToastRecorder::~ToastRecorder()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ToastRecorder::eventFilter(QObject *watched, QEvent *event)
{
    // inherits() goes by the meta-object, so subclasses match too; every label's text is kept, in
    // findChildren order.
    if (event->type() == QEvent::Show && watched->inherits("promptMessageWidget")) {
        for (QLabel *label : watched->findChildren<QLabel *>())
            m_texts << label->text();
    }
    // Never consumes the event.
    return QObject::eventFilter(watched, event);
}

namespace coursetest {
QStringList toastTexts()
{
    QStringList texts;
    for (QWidget *w : QApplication::allWidgets())
        if (w->inherits("promptMessageWidget"))
            for (QLabel *l : w->findChildren<QLabel *>())
                texts << l->text();
    return texts;
}

void closeToasts()
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->inherits("promptMessageWidget"))
            w->deleteLater();
    // Runs the deferred deletes now, so the toasts are gone when this returns and not at the next
    // turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // A condition that already holds returns at once; time is checked only between rounds, so the
    // wait can run a round past the limit.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}
}

MessageBoxAnswerer::MessageBoxAnswerer(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::poll);
    m_timer.start();
}

QStringList MessageBoxAnswerer::texts() const
{
    QStringList result;
    for (const auto &box : m_boxes)
        result << box.second;
    return result;
}

void MessageBoxAnswerer::poll()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<MesgBoxWidhget *>(w);
        // m_seen keeps a box that is still visible, for example after Leave, from being answered
        // again on a later tick.
        if (!box || !box->isVisible() || m_seen.contains(box))
            continue;
        m_seen.append(box);
        // Forgetting the box when it is destroyed lets a new box at the same address be handled.
        connect(box, &QObject::destroyed, this, [this, box] { m_seen.removeAll(box); });
        auto *title = box->findChild<QLabel *>("labelTitle");
        auto *text = box->findChild<QLabel *>("labelText");
        m_boxes.append({title ? title->text() : QString(), text ? text->text() : QString()});
        const Answer answer = m_answers.isEmpty() ? Confirm : m_answers.takeFirst();
        switch (answer) {
        case Confirm:
            box->ok_clicked();
            break;
        case Cancel:
            box->cancle_clicked();
            break;
        case Close:
            box->closeBox();
            break;
        // The box stays open: it is recorded but not answered.
        case Leave:
            break;
        }
    }
}
