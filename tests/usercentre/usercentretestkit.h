#pragma once
// What the user-centre page tests share: the account, pages served like the server's, and a
// host that embeds a page the way the home page's tab area does.

#include "layoutcheck.h"
#include "logindetailsinfoentity.h"
#include "networkimagereplyholder.h"
#include "stylesheetutil.h"
#include "toolkitinit.h"
#include "userinfomgr.h"
#include "zamtomainwindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <memory>
#include <QtTest>

namespace usercentretest {

// Web pages share the window's GL context; Qt must know before the application exists.
struct ShareContexts
{
    ShareContexts() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }
};
inline ShareContexts shareContexts;

// What every page test needs once: pictures, fonts, and downloaded pictures landing in style sheets.
inline void initPages()
{
    initToolkit();
    NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
}

inline void setAccount(const QString &userType, const QString &token = QStringLiteral("tok123"))
{
    loginDetailsInfoEntity user;
    user.id = 7;
    user.user_type = userType;
    user.access_token = token;
    user.class_id = QStringLiteral("31");
    user.my_participation_degree_url = QStringLiteral("/pupil/participation");
    user.my_mt_list_url = QStringLiteral("/pupil/scores");
    user.my_ranking_list_url = QStringLiteral("/pupil/ranking");
    user.my_work_list_url = QStringLiteral("/pupil/work");
    userInfoMgr::instance()->setUserInfo(user);
    userInfoMgr::instance()->setToken(token);
}

// Makes every address of the account absolute on `base` (the test server).
inline void rebaseAccount(const QString &base)
{
    loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
    for (QString *url : {&user.my_participation_degree_url, &user.my_mt_list_url, &user.my_ranking_list_url,
                         &user.my_work_list_url}) {
        if (url->startsWith(QLatin1Char('/')))
            *url = base + url->mid(1);
    }
    userInfoMgr::instance()->setUserInfo(user);
}

// The web channel's client script, which the server's pages bring along.
inline QByteArray webChannelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small page like the server's; `script` runs once the web channel is up (or at once when the
// page has none).
inline QByteArray demoPage(const QString &title, const QString &script = QString())
{
    const QString channel = QStringLiteral(
        "<script src=\"/qwebchannel.js\"></script><script>"
        "window.onload = function() {"
        "  if (typeof qt === 'undefined') { document.title = 'no channel'; return; }"
        "  new QWebChannel(qt.webChannelTransport, function(channel) {"
        "    window.bridge = channel.objects.webBridge; document.title = 'ready'; %1 });"
        "};</script>")
                                .arg(script);
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>loading</title>%1</head>"
                          "<body style=\"font-family:sans-serif;margin:24px;background:#f4f9fc;color:#333\">"
                          "<h2 style=\"color:#00b5ff\">%2</h2>"
                          "<p>这是本周的学习数据 · This week's study figures.</p>"
                          "<div style=\"display:flex;gap:12px\">"
                          "<div style=\"background:#5ac8fc;height:120px;width:60px\"></div>"
                          "<div style=\"background:#5ac8fc;height:80px;width:60px\"></div>"
                          "<div style=\"background:#5ac8fc;height:150px;width:60px\"></div></div>"
                          "</body></html>")
        .arg(channel, title)
        .toUtf8();
}

// Runs the event loop until the condition holds. Unlike QTest::qWaitFor it never sleeps between
// turns, which would slow a web page's many round trips through the event loop to a crawl.
template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Waits until the view has finished loading a page whose address contains `part`. Loads finish
// on a later turn of the event loop, so calling this right after a load catches it.
inline bool waitForPage(QWebEngineView *view, const QString &part, int timeoutMs = 15000)
{
    if (!view->property("loadTracked").toBool()) {
        view->setProperty("loadTracked", true);
        QObject::connect(view, &QWebEngineView::loadFinished, view,
                         [view] { view->setProperty("lastLoaded", view->url().toString()); });
    }
    return waitUntil([view, part] { return view->property("lastLoaded").toString().contains(part); }, timeoutMs);
}

// Waits until the view shows a blank page. A blank page that replaces a load still on its way
// may come without a load of its own finishing (the engine reports the cancelled load instead), so
// this asks the view itself: its address, and the text its page shows.
inline bool waitForBlank(QWebEngineView *view, int timeoutMs = 15000)
{
    auto text = std::make_shared<QString>(QStringLiteral("(not asked)"));
    return waitUntil(
        [view, text] {
            if (view->url() != QUrl(QStringLiteral("about:blank")))
                return false;
            view->page()->toPlainText([text](const QString &shown) { *text = shown; });
            return text->isEmpty();
        },
        timeoutMs);
}

// Embeds a page below a stand-in for the home page's top bar (120 of 600 design pixels) in the
// main window's first page, as the home page's tabs do.
class HomeTabHost : public QWidget
{
public:
    explicit HomeTabHost(QWidget *page)
    {
        setObjectName(QStringLiteral("homeTabHost"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);
        m_top = new QWidget(this);
        m_top->setObjectName(QStringLiteral("homeTopBar"));
        m_top->setAttribute(Qt::WA_StyledBackground);
        m_top->setStyleSheet(QStringLiteral("background-color:#5ac8fc;"));
        layout->addWidget(m_top, 120);
        layout->addWidget(page, 480);
        m_page = page;
        ZamtoMainWindow::instance()->addWidget(PAGE_MAIN, this);
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
    }
    ~HomeTabHost() override { ZamtoMainWindow::instance()->removeWidget(this); }

    QWidget *page() const { return m_page; }

private:
    QWidget *m_top = nullptr;
    QPointer<QWidget> m_page;
};

} // namespace usercentretest
