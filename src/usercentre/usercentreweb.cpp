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
        module->publish(view, name, object);
}

QString withAccessToken(const QString &url)
{
    return url + QStringLiteral("?access_token=") + userInfoMgr::instance()->getUserInfo().access_token;
}
