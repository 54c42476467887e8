#include "networkimagereplyholder.h"
#include "playerpages.h"
#include "qsingleapplication.h"
#include "stylesheetutil.h"
#include "toolkitinit.h"
#include "usercentreregistration.h"
#include "zolanuchmanager.h"

#include <QApplication>
#include <QFont>

#include <clocale>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // The video output and the web pages share one window.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSingleApplication app(argc, argv);
    // The running copy has been told to come to the front.
    if (app.isRunning())
        return 0;
    // libmpv refuses to start under a locale with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");

    initToolkit();
    // Downloaded pictures land in style sheets, which only the toolkit knows how to edit.
    NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
    // The router opens the pages that play a part; they live in a layer above it.
    registerPlayerPages();
    // The home page embeds the user-centre pages, which live in a layer above it.
    registerUserCentrePages();

    ZoLanuchManager manager;
    QObject::connect(&app, &QSingleApplication::signal_activateWindow, &manager, &ZoLanuchManager::slot_activateWindow);
    QApplication::setFont(QFont(QStringLiteral("微软雅黑")));
    const int code = app.exec();
    app.closeLocalServer();
    return code;
}
