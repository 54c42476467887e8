#include "usercentreweb.h"

#include "userinfomgr.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

QWebEngineProfile *usercentreWebProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        // A profile without a storage name keeps everything in memory.
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    }
    return profile;
}

QWebEngineView *newUsercentreWebView(QWidget *parent, const QString &objectName)
{
    auto *view = new QWebEngineView(parent);
    view->setObjectName(objectName);
    view->setPage(new QWebEnginePage(usercentreWebProfile(), view));
    return view;
}

QString withAccessToken(const QString &url)
{
    return url + QStringLiteral("?access_token=") + userInfoMgr::instance()->getUserInfo().access_token;
}
