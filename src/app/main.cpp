#include "logmgr.h"
#include "networkimagereplyholder.h"
#include "playerpages.h"
#include "stylesheetutil.h"
#include "toolkitinit.h"
#include "usercentreregistration.h"
#include "zamtomainwindow.h"

#include <QApplication>
#include <QFont>

#include <clocale>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // The video output and the web pages share one window.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // libmpv refuses to start under a locale with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");

    LogMgr::instance()->init();
    initToolkit();
    QApplication::setFont(QFont(QStringLiteral("微软雅黑")));
    // Downloaded pictures land in style sheets, which only the toolkit knows how to edit.
    NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
    // The router opens the pages that play a part; they live in a layer above it.
    registerPlayerPages();
    // The home page embeds the user-centre pages, which live in a layer above it.
    registerUserCentrePages();

    ZamtoMainWindow::instance()->show();
    return app.exec();
}
