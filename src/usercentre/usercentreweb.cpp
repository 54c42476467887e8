#include "usercentreweb.h"

#include "userinfomgr.h"
#include "webviewmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QWidget>

namespace {

WebViewModule *webViews()
{
    static WebViewModule *module = []() -> WebViewModule * {
        // Beside the program; a program run from its build folder finds it where it was built.
        for (const QString &dir : {QCoreApplication::applicationDirPath(), QStringLiteral(YELT_WEBVIEW_BUILD_DIR)}) {
            QLibrary library(QDir(dir).filePath(QStringLiteral(YELT_WEBVIEW_MODULE_NAME)));
            if (!library.load())
                continue;
            if (auto entry = reinterpret_cast<WebViewModuleEntry>(library.resolve(YELT_WEBVIEW_MODULE_ENTRY)))
                return entry();
        }
        qWarning("the web view module cannot be loaded: the web pages of the user centre stay empty");
        return nullptr;
    }();
    return module;
}

} // namespace

QWidget *newUsercentreWebView(QWidget *parent, const QString &objectName)
{
    if (WebViewModule *module = webViews())
        return module->newView(parent, objectName);
    auto *panel = new QWidget(parent);
    panel->setObjectName(objectName);
    return panel;
}

void loadWebPage(QWidget *view, const QUrl &url)
{
    if (WebViewModule *module = webViews())
        module->load(view, url);
}

void publishToWebPage(QWidget *view, const QString &name, QObject *object)
{
    if (WebViewModule *module = webViews())
        module->publish(view, name, object, &isAccountPage);
}

QUrl webPageUrl(QWidget *view)
{
    WebViewModule *module = webViews();
    return module ? module->url(view) : QUrl();
}

bool isAccountPage(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    const loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
    for (const QString &address : {user.my_participation_degree_url, user.my_mt_list_url, user.my_ranking_list_url,
                                   user.my_unchain_list_url, user.my_radar_charts_url, user.my_work_list_url}) {
        const QUrl page(address);
        if (page.isValid() && page.scheme().toLower() == scheme && !page.host().isEmpty()
            && page.host().toLower() == url.host().toLower() && page.port(defaultPort) == url.port(defaultPort))
            return true;
    }
    return false;
}

QString withAccessToken(const QString &url)
{
    return url + QStringLiteral("?access_token=") + userInfoMgr::instance()->getUserInfo().access_token;
}
