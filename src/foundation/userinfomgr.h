#pragma once
#include <QString>

#include "logindetailsinfoentity.h"
#include "singletonmgrbase.h"

// The logged-in session: account, access token, offline flag and head-picture file.
class userInfoMgr : public SingletonMgrBase
{
    Q_OBJECT
public:
    static userInfoMgr *instance();

    loginDetailsInfoEntity getUserInfo() const;
    // Also announces the account's recording file through signal_recordFileChanged.
    void setUserInfo(const loginDetailsInfoEntity &user);

    QString getToken() const;
    void setToken(const QString &token);
    bool isOffline() const;
    void setOffline(bool offline);
    QString getHeadPicPath() const;
    void setHeadPicPath(const QString &path);

    // Removes the tree at path; true when nothing is left of it. Symbolic links are removed
    // as links, never followed, so nothing outside the tree is touched.
    static bool deleteDirectory(const QString &path);

    void init() override;

signals:
    // The recorder's per-user file ("record_<id>.wav" in the record directory), announced each
    // time an account is stored; the recorder listens to it.
    void signal_recordFileChanged(const QString &path);

private:
    friend userInfoMgr *singletonInstance<userInfoMgr>();
    userInfoMgr() = default;

    loginDetailsInfoEntity user;
    QString m_token;
    QString m_headPicPath;
    bool m_offline = false;
};
