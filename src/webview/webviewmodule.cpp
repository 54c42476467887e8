/*
 * Implements WebViewModule with Qt WebEngine. Every view shares one in-memory profile, and each
 * gets a GuardedPage that exposes its web channel only while a caller's predicate accepts the page
 * address. publish creates or reuses the view's channel, registers the object, then hands channel
 * and predicate to the page. The page rechecks at each main-frame navigation request and at each
 * address change. yelt_webview_module returns the one static instance.
 */
#include "webviewmodule.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// A page that gives its web channel only to the documents of the addresses it is told to trust.
// The channel is taken away when the main frame starts towards any other address, before that
// document exists, and given back when it returns.
class GuardedPage : public QWebEnginePage
{
public:
    GuardedPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
    {
        // A second check after the address really changes, besides the one at the navigation
        // request.
        connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) { guard(url); });
    }

    void setGuardedChannel(QWebChannel *channel, std::function<bool(const QUrl &)> allowed)
    {
        m_channel = channel;
        m_allowed = std::move(allowed);
        // Checks the current address at once, so a page already loaded gets or loses the channel
        // without waiting for a navigation.
        guard(url());
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // Subframe navigations never change the channel; only the main frame decides.
        if (isMainFrame)
            guard(url);
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    void guard(const QUrl &url)
    {
        // Before any publish, or once the channel object is destroyed and the QPointer is null,
        // the page's channel is left as it is.
        if (!m_channel)
            return;
        // Without a predicate no address is allowed.
        QWebChannel *wanted = m_allowed && m_allowed(url) ? m_channel.data() : nullptr;
        // The channel is only set when it differs, so repeated checks of one address change
        // nothing.
        if (webChannel() != wanted)
            setWebChannel(wanted);
    }

    QPointer<QWebChannel> m_channel;
    std::function<bool(const QUrl &)> m_allowed;
};

class WebViews : public WebViewModule
{
public:
    QWidget *newView(QWidget *parent, const QString &objectName) override
    {
        auto *view = new QWebEngineView(parent);
        view->setObjectName(objectName);
        // The page is parented to the view and goes with it.
        view->setPage(new GuardedPage(profile(), view));
        return view;
    }

    void load(QWidget *view, const QUrl &url) override
    {
        if (auto *web = qobject_cast<QWebEngineView *>(view))
            web->load(url);
    }

    void publish(QWidget *view, const QString &name, QObject *object,
                 std::function<bool(const QUrl &)> allowed) override
    {
        auto *web = qobject_cast<QWebEngineView *>(view);
        auto *page = web ? dynamic_cast<GuardedPage *>(web->page()) : nullptr;
        if (!page)
            return;
        // Searching direct children reuses the channel of an earlier publish, so several objects
        // share one channel, and each later predicate replaces the earlier one.
        auto *channel = web->findChild<QWebChannel *>(QString(), Qt::FindDirectChildrenOnly);
        if (!channel)
            channel = new QWebChannel(web);
        channel->registerObject(name, object);
        page->setGuardedChannel(channel, std::move(allowed));
    }

    QUrl url(QWidget *view) override
    {
        auto *web = qobject_cast<QWebEngineView *>(view);
        return web ? web->url() : QUrl();
    }

private:
    QWebEngineProfile *profile()
    {
        // Built on the first newView and parented to the application object, so it outlives every
        // view.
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
    // A function-local static is built once, at the first call, and C++ makes that initialisation
    // thread-safe.
    static WebViews views;
    return &views;
}
