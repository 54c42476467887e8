#pragma once
#include <QObject>
#include <QPair>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace coursetest {
// Texts of the toasts now open.
QStringList toastTexts();
// Deletes every open toast.
void closeToasts();
// Runs the event loop until the condition holds or the time is up. The default limit is a guard
// against a test that would hang, with room for a machine several times slower than a developer's
// (two busy cores, the sanitized build): a passing wait ends when the condition holds.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 30000);
}

// Keeps the text of every toast shown while it lives: a toast closes itself after its seconds,
// which on a busy machine may pass before a test looks.
class ToastRecorder : public QObject
{
public:
    ToastRecorder();
    ~ToastRecorder() override;
    QStringList texts() const { return m_texts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_texts;
};

// Answers the modal message boxes as they open (they block in their own event loop) and keeps
// their title and text. Answers are taken from the queue; when it is empty, boxes are confirmed.
class MessageBoxAnswerer : public QObject
{
    Q_OBJECT
public:
    enum Answer { Confirm, Cancel, Close, Leave };
    explicit MessageBoxAnswerer(QObject *parent = nullptr);

    void enqueue(Answer answer) { m_answers.append(answer); }
    QList<QPair<QString, QString>> boxes() const { return m_boxes; }
    QStringList texts() const;
    void clear() { m_boxes.clear(); }

private:
    void poll();

    QTimer m_timer;
    QList<Answer> m_answers;
    QList<QPair<QString, QString>> m_boxes;
    QList<QObject *> m_seen;
};
