#include "zolanuchmanager.h"

#include "entitynetworkreplyholder.h"
#include "leftoverremoval.h"
#include "logindetailsinfoentity.h"
#include "logmgr.h"
#include "mesgboxwidhget.h"
#include "pathutil.h"
#include "picturewarmup.h"
#include "shelllog.h"
#include "sqlutlity.h"
#include "stringutility.h"
#include "zamtologinwidget.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtoppgradewidget.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>

void installSessionEndedHandler()
{
    EntityNetworkReplyHolder::setSessionEndedHandler([](const BaseEntity &envelope) {
        MesgBoxWidhget::showMessageBox(nullptr, QStringLiteral("提示"), envelope.errdesc, QStringLiteral("确定"),
                                       QString(), false, 0);
        emit ZoRouterManager::instance()->signal_logout();
    });
}

const QString kStudyDataNotSavedText =
    QStringLiteral("学习记录暂时无法保存，程序会先保留，稍后自动补存。");

void watchStudyStore()
{
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    QObject::connect(SqlUtlity::instance(), &SqlUtlity::signal_studyDataNotSaved, SqlUtlity::instance(),
                     [] {
                         MesgBoxWidhget::showMessageBox(nullptr, QStringLiteral("提示"), kStudyDataNotSavedText,
                                                        QStringLiteral("确定"), QString(), false, 0);
                     },
                     Qt::QueuedConnection);
}

QStringList ZoLanuchManager::pageBackgrounds()
{
    // The unit page and the part menus, the message centre, the settings, the home page's
    // header, the course cards.
    return {QStringLiteral(":/images/middle_bg.png"), QStringLiteral(":/images/communicationBack.png"),
            QStringLiteral(":/images/usersetting.png"), QStringLiteral(":/images/widgetTopBg.png"),
            QStringLiteral(":/images/course_item_bg.png")};
}

ZoLanuchManager::ZoLanuchManager(QObject *parent)
    : QObject(parent), m_exitTimer(this)
{
    m_exitTimer.setObjectName(QStringLiteral("exitTimer"));
    m_exitTimer.setSingleShot(true);
    m_exitTimer.setInterval(1000);
    connect(&m_exitTimer, &QTimer::timeout, this, &ZoLanuchManager::slot_applicationExit);
    installSessionEndedHandler();
    startUp();
}

ZoLanuchManager::~ZoLanuchManager()
{
    // Both windows live as long as the run, which ends with this object.
    delete m_mainWidget;
    if (m_loginWidget)
        m_loginWidget->removeEventFilter(this);
    delete m_loginWidget;
}

ZamtoLoginWidget *ZoLanuchManager::loginWidget() const
{
    return m_loginWidget;
}

ZamtoMainWidget *ZoLanuchManager::mainWidget() const
{
    return m_mainWidget;
}

void ZoLanuchManager::startUp()
{
    LogMgr::instance()->init();
    // A run ended in the middle of a download or an unpack leaves its partial file or folder
    // behind, a folder of tens of thousands of files after a cut-short unpack: removing it here
    // held the log-in window back for seconds. It goes beside the window; named now, while
    // nothing of this run is downloading or unpacking. The exit stops the removal where it is.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { m_leftovers.requestStop(); });
    m_leftovers.start(LeftoverRemoval::find());

    m_loginWidget = new ZamtoLoginWidget(nullptr);
    m_loginWidget->installEventFilter(this);
    connect(m_loginWidget, &ZamtoLoginWidget::signal_loginSuccess, this, &ZoLanuchManager::slot_loginSuccess);
    m_loginWidget->show();
    ZamtoMainWindow::instance()->hide();
}

bool ZoLanuchManager::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the filter also hears the window's own destruction, when reading the
    // pointer would already be a wrong cast.
    if (event->type() == QEvent::Paint && watched == m_loginWidget) {
        // The moment the program is usable; start-up time is measured up to this line.
        m_loginWidget->removeEventFilter(this);
        qCInfo(lcShell, "log-in window painted");
        // Building every page takes a while: the user sees the log-in window meanwhile. The
        // pictures the pages stretch over themselves come first, each in a turn of its own, so
        // that the window keeps taking keys and clicks while the pages are made.
        PictureWarmUp::warm(pageBackgrounds(), this, [this] { buildPages(); });
    }
    return QObject::eventFilter(watched, event);
}

void ZoLanuchManager::buildPages()
{
    if (m_mainWidget)
        return;
    // The store is opened (and a broken one replaced) once the log-in window is up.
    watchStudyStore();
    m_mainWidget = new ZamtoMainWidget(nullptr);
    connect(m_mainWidget, &ZamtoMainWidget::signal_logout, this, &ZoLanuchManager::slot_logout);
    ZamtoMainWindow::instance()->addWidget(PAGE_MAIN, m_mainWidget);
}

void ZoLanuchManager::slot_loginSuccess()
{
    // A log-in quicker than the first paint finds no pages yet.
    buildPages();
    if (m_loginWidget)
        m_loginWidget->hide();
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
    ZamtoMainWindow::instance()->show();
    checkUpdateApp();
    // The home page loads its lists once the main window is up.
    m_mainWidget->slot_loginSuccess();
}

void ZoLanuchManager::slot_activateWindow()
{
    if (m_loginWidget && m_loginWidget->isVisible()) {
        m_loginWidget->raise();
        m_loginWidget->activateWindow();
        return;
    }
    buildPages();
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    window->show();
    window->raise();
    window->activateWindow();
}

void ZoLanuchManager::slot_logout()
{
    if (m_loginWidget) {
        // A session refused while the log-in window is in front leaves its attempt as it failed.
        if (m_loginWidget->isHidden())
            m_loginWidget->prepareForNextLogIn();
        m_loginWidget->show();
    }
    ZamtoMainWindow::instance()->hide();
}

void ZoLanuchManager::slot_UpdateAppSuccess()
{
    m_exitTimer.start();
}

void ZoLanuchManager::slot_applicationExit()
{
    QCoreApplication::exit(kUpgradeExitCode);
}

void ZoLanuchManager::slot_checkUpdateAppFailure(BaseEntity baseEntity)
{
    Q_UNUSED(baseEntity)
}

void ZoLanuchManager::slot_checkUpdateAppSuccess(QString response)
{
    HttpEntity<UpdataInfo> entity;
    fromJson(response, entity);
    if (!StringUtility::hasNewVersion(entity.data.app_version))
        return;
    m_offerOpen = true;
    const int answer = MesgBoxWidhget::showMessageBox(nullptr, QStringLiteral("升级提醒"),
                                                      QStringLiteral("新版本更新,请安装体验！"),
                                                      QStringLiteral("立即升级"), QString(), false, 0);
    m_offerOpen = false;
    if (answer != MESSAGEBOX_OK)
        return;
    writeSystemDevice(1);
    auto *upgrade = new ZamtoPpgradeWidget(nullptr);
    connect(upgrade, &ZamtoPpgradeWidget::signal_UpdateAppSuccess, this, &ZoLanuchManager::slot_UpdateAppSuccess);
    upgrade->upgrade(entity.data);
    upgrade->show();
}

void ZoLanuchManager::checkUpdateApp()
{
    if (m_offerOpen)
        return;
    ZamtoWebHttpApi::instance();
    if (m_updateHolder) {
        disconnect(m_updateHolder, nullptr, this, nullptr);
        m_updateHolder->deleteLater();
    }
    m_updateHolder = ZamtoWebHttpApi::getKivrangetOssInfo2(this);
    connect(m_updateHolder, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &ZoLanuchManager::slot_checkUpdateAppSuccess);
    connect(m_updateHolder, &EntityNetworkReplyHolder::signal_onFailure, this,
            &ZoLanuchManager::slot_checkUpdateAppFailure);
}

void ZoLanuchManager::writeSystemDevice(int value)
{
    QSettings settings(PathUtil::getConfigPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("systemDevice"), value);
    settings.sync();
}
