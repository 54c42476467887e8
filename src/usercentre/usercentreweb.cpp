#include "usercentreweb.h"

#include "usercentrelog.h"
#include "userinfomgr.h"
#include "webviewmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The web engine refuses to start its sandbox for root and takes the program down with it. Run
// as root (a school's kiosk account, a test machine), the views go without the sandbox, as
// scripts/run.sh has them; a choice made in the environment stands.
void allowWebEngineAsRoot()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qCInfo(lcUserCentre, "running as root: the web pages run without the web engine's sandbox");
    }
#endif
}

WebViewModule *webViews()
{
    static WebViewModule *module = []() -> WebViewModule * {
        allowWebEngineAsRoot();
        // Beside the program; a program run from its build folder finds it where it was built.
        for (const QString &dir : {QCoreApplication::applicationDirPath(), QStringLiteral(YELT_WEBVIEW_BUILD_DIR)}) {
            QLibrary library(QDir(dir).filePath(QStringLiteral(YELT_WEBVIEW_MODULE_NAME)));
            if (!library.load())
                continue;
            if (auto entry = reinterpret_cast<WebViewModuleEntry>(library.resolve(YELT_WEBVIEW_MODULE_ENTRY)))
                return entry();
        }
        qCWarning(lcUserCentre, "the web view module cannot be loaded: the web pages of the user centre stay empty");
        return nullptr;
    }();
    return module;
}

// The place of a web view. Starting the web engine takes long and a process of its own, so the
// view itself is made only when its place first shows or a page is first loaded into it: no
// page built at start starts the engine before one that shows a web page is opened.
class WebViewPlace : public QWidget
{
public:
    WebViewPlace(QWidget *parent, const QString &viewName) : QWidget(parent), m_viewName(viewName)
    {
        setObjectName(viewName + QStringLiteral("Place"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    QWidget *view()
    {
        if (m_view)
            return m_view;
        WebViewModule *module = webViews();
        if (module) {
            m_view = module->newView(this, m_viewName);
        } else {
            m_view = new QWidget(this);
            m_view->setObjectName(m_viewName);
        }
        layout()->addWidget(m_view);
        m_view->show();
        for (const Publication &p : qAsConst(m_publications)) {
            if (module && p.object)
                module->publish(m_view, p.name, p.object, &isAccountPage);
        }
        m_publications.clear();
        return m_view;
    }

    QWidget *existingView() const { return m_view; }

    void publish(const QString &name, QObject *object)
    {
        if (m_view) {
            if (WebViewModule *module = webViews())
                module->publish(m_view, name, object, &isAccountPage);
            return;
        }
        m_publications.append({name, object});
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        view();
        QWidget::showEvent(event);
    }

private:
    struct Publication
    {
        QString name;
        QPointer<QObject> object;
    };
    QString m_viewName;
    QPointer<QWidget> m_view;
    QList<Publication> m_publications;
};

} // namespace

QWidget *newUsercentreWebView(QWidget *parent, const QString &objectName)
{
    return new WebViewPlace(parent, objectName);
}

void loadWebPage(QWidget *view, const QUrl &url)
{
    auto *place = dynamic_cast<WebViewPlace *>(view);
    QWidget *target = place ? place->view() : view;
    if (WebViewModule *module = webViews())
        module->load(target, url);
}

void publishToWebPage(QWidget *view, const QString &name, QObject *object)
{
    if (auto *place = dynamic_cast<WebViewPlace *>(view)) {
        place->publish(name, object);
        return;
    }
    if (WebViewModule *module = webViews())
        module->publish(view, name, object, &isAccountPage);
}

QUrl webPageUrl(QWidget *view)
{
    // A place whose view is not made yet shows no page.
    if (auto *place = dynamic_cast<WebViewPlace *>(view))
        view = place->existingView();
    if (!view)
        return QUrl();
    WebViewModule *module = webViews();
    return module ? module->url(view) : QUrl();
}

void blankWebPage(QWidget *view)
{
    if (auto *place = dynamic_cast<WebViewPlace *>(view))
        view = place->existingView();
    if (!view)
        return;
    if (WebViewModule *module = webViews())
        module->load(view, QUrl(QStringLiteral("about:blank")));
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
