/*
 * Removes leftovers of ended runs on one thread of its own: start copies the test hook and runs
 * run there, which hands each path to removePath, a depth-first removal counting only paths gone
 * whole. The shared atomic stop flag is checked between entries, and the count is reported once
 * the thread's finished signal reaches this object's thread.
 */
#include "leftoverremoval.h"

#include "downloadutil.h"
#include "networklog.h"
#include "pathutil.h"
#include "zlibutility.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

namespace {
// Shared by every instance; start copies it under the mutex so the removing thread never reads the
// shared hook.
QMutex s_hookMutex;
LeftoverRemoval::Hook s_hook;
} // namespace

LeftoverRemoval::LeftoverRemoval(QObject *parent) : QObject(parent) {}

LeftoverRemoval::~LeftoverRemoval()
{
    stop();
}

QStringList LeftoverRemoval::find()
{
    return DownloadUtil::partialDownloads() + ZlibUtility::unfinishedUnpacks(PathUtil::getCourseDownloadPath());
}

void LeftoverRemoval::setBeforeRemovalHook(const Hook &hook)
{
    QMutexLocker lock(&s_hookMutex);
    s_hook = hook;
}

bool LeftoverRemoval::start(const QStringList &paths)
{
    // m_thread is never cleared, so a finished removal refuses a second start too.
    if (m_thread)
        return false;
    if (paths.isEmpty()) {
        // With nothing to remove, the report comes at once, from within start.
        emit signal_finished(0);
        return true;
    }
    qCInfo(lcNetwork, "removing %d leftovers of an ended run", int(paths.size()));
    Hook hook;
    {
        QMutexLocker lock(&s_hookMutex);
        hook = s_hook;
    }
    m_thread = QThread::create([this, paths, hook] { run(paths, hook); });
    m_thread->setObjectName(QStringLiteral("leftoverRemoval"));
    m_thread->setParent(this);
    // Queued to this object's thread: the report comes once the removing thread is over.
    connect(m_thread, &QThread::finished, this, [this] { emit signal_finished(m_removed); });
    m_thread->start();
    return true;
}

void LeftoverRemoval::requestStop()
{
    m_stop = true;
}

void LeftoverRemoval::stop()
{
    requestStop();
    if (m_thread)
        m_thread->wait();
}

void LeftoverRemoval::run(const QStringList &paths, const Hook &hook)
{
    for (const QString &path : paths) {
        if (m_stop)
            break;
        const QString name = QFileInfo(path).fileName();
        if (removePath(QFileInfo(path), hook)) {
            ++m_removed;
            qCInfo(lcNetwork, "removed the leftover %s", qUtf8Printable(name));
        } else if (!m_stop) {
            qCWarning(lcNetwork, "the leftover %s cannot be removed", qUtf8Printable(name));
        }
    }
    if (m_stop)
        qCInfo(lcNetwork, "removing leftovers stopped; the next start goes on");
}

bool LeftoverRemoval::removePath(const QFileInfo &info, const Hook &hook)
{
    if (info.isDir() && !info.isSymLink()) {
        bool whole = true;
        // Entries are removed as the listing goes (their kinds come with it): a tree of tens of
        // thousands of files is never listed whole first.
        QDirIterator entries(info.filePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            if (m_stop)
                return false;
            // A failed entry does not stop its siblings; putting the call first keeps it made once
            // whole is false.
            whole = removePath(entries.fileInfo(), hook) && whole;
        }
        // The folder goes only when everything under it went and no stop came; a link to a folder
        // falls through to QFile::remove and is never followed.
        return whole && !m_stop && QDir().rmdir(info.filePath());
    }
    if (m_stop)
        return false;
    if (hook)
        hook(info.filePath());
    return QFile::remove(info.filePath());
}
