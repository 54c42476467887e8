#pragma once
#include <QString>
#include <QUrl>

#include <functional>

class QObject;
class QWidget;

// The user centre's web views, in a module of their own that the program loads when it makes the
// first one: the web engine brings some fifty libraries, which would otherwise all load before
// the log-in window could show. The program compiles in only this interface.
class WebViewModule
{
public:
    virtual ~WebViewModule() = default;
    // A web view child of `parent`, on one off-the-record profile shared by all views, so no
    // cookie, cache or history of one pupil's session is left on disk for the next.
    virtual QWidget *newView(QWidget *parent, const QString &objectName) = 0;
    virtual void load(QWidget *view, const QUrl &url) = 0;
    // Publishes `object` to the view's scripts under `name`, through a web channel of the view,
    // for the pages whose address `allowed` accepts (asked at every navigation of the main
    // frame, redirects included); any other page loads without the channel.
    virtual void publish(QWidget *view, const QString &name, QObject *object,
                         std::function<bool(const QUrl &)> allowed) = 0;
    // The address of the page the view shows now.
    virtual QUrl url(QWidget *view) = 0;
};

// The module's one exported function.
using WebViewModuleEntry = WebViewModule *(*)();
#define YELT_WEBVIEW_MODULE_ENTRY "yelt_webview_module"
#define YELT_WEBVIEW_MODULE_NAME "yelt-webview"
