/*
 * Holds the session's account, token, offline flag and head-picture path in one singleton, and
 * removes directory trees without following links.
 */
#include "userinfomgr.h"

#include "foundationlog.h"
#include "logmgr.h"
#include "pathutil.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

userInfoMgr *userInfoMgr::instance()
{
    return singletonInstance<userInfoMgr>();
}

loginDetailsInfoEntity userInfoMgr::getUserInfo() const
{
    return user;
}

void userInfoMgr::setUserInfo(const loginDetailsInfoEntity &info)
{
    user = info;
    // With user id 42 the path is "<record path>/record_42.wav". It is announced on every call,
    // even when the id is unchanged.
    emit signal_recordFileChanged(PathUtil::getRecordPath() + QStringLiteral("/record_%1.wav").arg(user.id));
}

QString userInfoMgr::getToken() const
{
    qCInfo(lcFoundation) << "getToken m_token:" << m_token;
    return m_token;
}

void userInfoMgr::setToken(const QString &token)
{
    // Known from here on: no later log line shows it, whatever its shape.
    LogMgr::addSecret(token);
    m_token = token;
    qCInfo(lcFoundation) << "setToken m_token:" << m_token;
}

bool userInfoMgr::isOffline() const { return m_offline; }

void userInfoMgr::setOffline(bool offline) { m_offline = offline; }

QString userInfoMgr::getHeadPicPath() const { return m_headPicPath; }

void userInfoMgr::setHeadPicPath(const QString &path) { m_headPicPath = path; }

void userInfoMgr::init()
{
    // Resets only the offline flag and the head picture. The account and token stay.
    m_offline = false;
    m_headPicPath.clear();
}

bool userInfoMgr::deleteDirectory(const QString &givenPath)
{
    // "link/" or "link/." names the link's target, not the link; without the cleaning the target's
    // contents would go.
    const QString path = QDir::cleanPath(givenPath);
    const QFileInfo top(path);
    if (top.isSymLink())
        return QFile::remove(path);
    // A missing path counts as removed. A plain file is left in place and reported as failure.
    if (!top.exists())
        return true;
    if (!top.isDir())
        return false;

    QDir dir(path);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name | QDir::DirsFirst);
    // Hidden and system entries are listed too, so the final rmdir can find the directory empty.
    // The first entry that cannot be removed stops the walk and leaves the rest.
    for (const QFileInfo &entry : entries) {
        const bool ok = (entry.isDir() && !entry.isSymLink())
            ? deleteDirectory(entry.absoluteFilePath())
            : QFile::remove(entry.absoluteFilePath());
        if (!ok)
            return false;
    }
    return QDir().rmdir(path);
}
