#include "webviewmodule.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

class WebViews : public WebViewModule
{
public:
    QWidget *newView(QWidget *parent, const QString &objectName) override
    {
        auto *view = new QWebEngineView(parent);
        view->setObjectName(objectName);
        view->setPage(new QWebEnginePage(profile(), view));
        return view;
    }

    void load(QWidget *view, const QUrl &url) override
    {
        if (auto *web = qobject_cast<QWebEngineView *>(view))
            web->load(url);
    }

    void publish(QWidget *view, const QString &name, QObject *object) override
    {
        auto *web = qobject_cast<QWebEngineView *>(view);
        if (!web)
            return;
        QWebChannel *channel = web->page()->webChannel();
        if (!channel) {
            channel = new QWebChannel(web);
            web->page()->setWebChannel(channel);
        }
        channel->registerObject(name, object);
    }

private:
    QWebEngineProfile *profile()
    {
        if (!m_profile) {
            // A profile without a storage name keeps everything in memory.
            m_profile = new QWebEngineProfile(QCoreApplication::instance());
            m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
            m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        }
        return m_profile;
    }

    QPointer<QWebEngineProfile> m_profile;
};

} // namespace

extern "C" Q_DECL_EXPORT WebViewModule *yelt_webview_module()
{
    static WebViews views;
    return &views;
}
