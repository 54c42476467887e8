#pragma once
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>

class QFileInfo;
class QThread;

// Removes what ended runs left of their downloads and unpacks: temporary files, and the
// half-written trees of unpacks cut short, tens of thousands of files each, whose removal held
// the start for seconds before the log-in window showed. What goes is named on the calling
// thread, before anything of this run downloads or unpacks (whatever this run writes later has
// names of its own, so the removal never meets a lesson being opened), and removed on a thread of
// the removal's own.
class LeftoverRemoval : public QObject
{
    Q_OBJECT
public:
    explicit LeftoverRemoval(QObject *parent = nullptr);
    // Stops at the file in hand and waits for that; the rest keeps its name for the next start.
    ~LeftoverRemoval() override;

    // What ended runs left: partial downloads in every download folder, unfinished unpacks in the
    // course folder. For the start of the program, when nothing of this run is written yet.
    static QStringList find();

    // Removes the given files and trees (never following a link). Once per removal: a second
    // start is refused (false).
    bool start(const QStringList &paths);
    // The program is ending: the removal stops at the file in hand. Does not wait.
    void requestStop();
    // requestStop, and waits until the removing thread has ended.
    void stop();

    // For tests: runs on the removing thread before each file or link is removed.
    using Hook = std::function<void(const QString &path)>;
    static void setBeforeRemovalHook(const Hook &hook);

signals:
    // Once the removal has ended, whether it removed everything or was stopped: how many of the
    // given paths went whole.
    void signal_finished(int removed);

private:
    void run(const QStringList &paths, const Hook &hook);
    // False when something of path stays (a file that cannot be removed, or a stop).
    bool removePath(const QFileInfo &info, const Hook &hook);

    QThread *m_thread = nullptr;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_removed{0};
};
