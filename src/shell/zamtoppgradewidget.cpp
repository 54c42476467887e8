/*
 * Shows a modal, frameless window over the main window that downloads a newer installer with a
 * progress bar and then runs it. upgrade starts a download through DownloadUtil and wires its
 * signals here. Progress moves the bar, and success marks the file executable and starts it
 * detached. A failed download or a failed start leads to askRetry, which can call upgrade again
 * with the kept UpdataInfo. The window deletes itself on close, so each path that runs on after a
 * modal question checks a QPointer to itself first.
 */
#include "zamtoppgradewidget.h"

#include "downloadutil.h"
#include "mesgboxwidhget.h"
#include "networkdownloadreplyholder.h"
#include "shelllog.h"
#include "zoroutermanager.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// The title of every question this window asks.
const QString kTitle = QStringLiteral("升级提醒");

// An OK/Cancel box with no parent; only the OK answer returns true, so any other result means no.
bool askQuestion(const QString &text)
{
    return MesgBoxWidhget::showMessageBox(nullptr, kTitle, text, QStringLiteral("确定"), QStringLiteral("取消"),
                                          true, 0)
        == MESSAGEBOX_OK;
}

// A downloaded file is not executable; an installer must be.
void makeExecutable(const QString &path)
{
    QFile file(path);
    // Adds the owner and user execute bits to the existing permissions rather than replacing them.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}
}

ZamtoPpgradeWidget::ZamtoPpgradeWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setupUi();
    // Tool plus frameless gives an undecorated window; application modality blocks input to the
    // other windows until it closes.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    // Lets the area outside widgetBack's rounded 6px border stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    // close() therefore also destroys the window.
    setAttribute(Qt::WA_DeleteOnClose);
    scaleWidgetSize(this, false);
    scaleWidgetSize(m_ui.pushButtonClose, true);
    scaleWidgetSize(m_ui.label, true);
    // Placed on the main window's rectangle so it covers it.
    setGeometry(ZoRouterManager::instance()->getMainWidgetRect());
}

void ZamtoPpgradeWidget::setupUi()
{
    setObjectName(QStringLiteral("ZamtoPpgradeWidget"));
    resize(642, 420);
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.widgetBack = new QWidget(this);
    m_ui.widgetBack->setObjectName(QStringLiteral("widgetBack"));
    m_ui.widgetBack->setStyleSheet(QStringLiteral(
        "QWidget#widgetBack{border-radius:6px;border:1px solid #cccccc;background-color:#ffffff;}"));
    m_ui.verticalLayout->addWidget(m_ui.widgetBack);
    m_ui.verticalLayoutBack = new QVBoxLayout(m_ui.widgetBack);
    m_ui.verticalLayoutBack->setSpacing(0);
    m_ui.verticalLayoutBack->setContentsMargins(1, 1, 1, 1);

    m_ui.widget = new QWidget(m_ui.widgetBack);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.widget->setStyleSheet(QStringLiteral("border-image: url(:/images/high_bg.png);"));
    m_ui.verticalLayoutTop = new QVBoxLayout(m_ui.widget);
    m_ui.verticalLayoutTop->setSpacing(0);
    m_ui.verticalLayoutTop->setContentsMargins(0, 0, 0, 0);
    m_ui.horizontalLayoutClose = new QHBoxLayout;
    m_ui.horizontalLayoutClose->setSpacing(0);
    m_ui.horizontalLayoutClose->setContentsMargins(0, 0, 0, 0);
    m_ui.horizontalLayoutClose->addStretch();
    m_ui.pushButtonClose = new QPushButton(m_ui.widget);
    // connectSlotsByName at the end of setupUi finds on_pushButtonClose_clicked by this object
    // name, so renaming either leaves the close button dead.
    m_ui.pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_ui.pushButtonClose->resize(25, 25);
    m_ui.pushButtonClose->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/images/btn_close.png);border:none;}"
        "QPushButton:hover,QPushButton:pressed{border-image:url(:/images/btn_closeOn.png);border:none;}"));
    m_ui.horizontalLayoutClose->addWidget(m_ui.pushButtonClose);
    m_ui.verticalLayoutTop->addLayout(m_ui.horizontalLayoutClose);
    // The spacer height goes through getScaleValue, so it is scaled once, at build time.
    m_ui.verticalLayoutTop->addSpacerItem(
        new QSpacerItem(20, getScaleValue(294), QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Stretch 5 here against 2 for widgetSlider splits the spare height 5:2 between the picture
    // and the progress area.
    m_ui.verticalLayoutBack->addWidget(m_ui.widget, 5);

    m_ui.widgetSlider = new QWidget(m_ui.widgetBack);
    m_ui.widgetSlider->setObjectName(QStringLiteral("widgetSlider"));
    m_ui.widgetSlider->setStyleSheet(QStringLiteral("background-color: rgb(233, 233, 233);"));
    m_ui.verticalLayoutSlider = new QVBoxLayout(m_ui.widgetSlider);
    m_ui.verticalLayoutSlider->setSpacing(0);
    m_ui.verticalLayoutSlider->setContentsMargins(0, 0, 0, 0);
    m_ui.verticalLayoutSlider->addSpacerItem(
        new QSpacerItem(20, getScaleValue(13), QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_ui.progressBar = new QProgressBar(m_ui.widgetSlider);
    m_ui.progressBar->setObjectName(QStringLiteral("progressBar"));
    setWidgetFont(m_ui.progressBar, 9);
    // The designed text colour, rgb(151,328,98), is no colour: Qt warns and draws the default, as here.
    m_ui.progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar{background-color: rgb(255, 255, 255);border-radius:6px;text-align:center;}"));
    m_ui.progressBar->setAlignment(Qt::AlignCenter);
    // The range of 0 to 100 matches the percent the progress slot receives.
    m_ui.progressBar->setRange(0, 100);
    m_ui.progressBar->setValue(0);
    m_ui.verticalLayoutSlider->addWidget(m_ui.progressBar);
    m_ui.label = new QLabel(m_ui.widgetSlider);
    m_ui.label->setObjectName(QStringLiteral("label"));
    m_ui.label->resize(638, 30);
    setWidgetFont(m_ui.label, 12);
    m_ui.label->setAlignment(Qt::AlignCenter);
    m_ui.verticalLayoutSlider->addWidget(m_ui.label, 0, Qt::AlignHCenter);
    m_ui.verticalLayoutSlider->addSpacerItem(
        new QSpacerItem(20, getScaleValue(13), QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_ui.verticalLayoutBack->addWidget(m_ui.widgetSlider, 2);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void ZamtoPpgradeWidget::retranslateUi()
{
    m_ui.label->setText(QStringLiteral("正在下载..."));
}

void ZamtoPpgradeWidget::upgrade(const UpdataInfo &info)
{
    qCInfo(lcShell, "upgrade");
    // Without a URL nothing happens, and m_updataInfo keeps the earlier record.
    if (info.app_update_url.isEmpty())
        return;
    // Kept so askRetry can start the same download again.
    m_updataInfo = info;
    if (m_reply) {
        // A retry: the failed download has nothing more to say.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->deleteLater();
    }
    // m_reply is a QPointer, so it turns null by itself if the reply object is destroyed.
    m_reply = DownloadUtil::downloadInstaller(this, m_updataInfo.app_update_url);
    connect(m_reply, &NetWorkDownloadReplyHolder::signal_onStart, this, &ZamtoPpgradeWidget::slot_onStart_download);
    connect(m_reply, &NetWorkDownloadReplyHolder::signal_onFinish, this, &ZamtoPpgradeWidget::slot_onFinish_download);
    connect(m_reply, &NetWorkDownloadReplyHolder::signal_onSuccess, this, &ZamtoPpgradeWidget::slot_onSuccess_download);
    connect(m_reply, &NetWorkDownloadReplyHolder::signal_onFailure, this, &ZamtoPpgradeWidget::slot_onFailure_download);
    connect(m_reply, &NetWorkDownloadReplyHolder::signal_downloadProgress, this,
            &ZamtoPpgradeWidget::slot_downloadProgress_download);
}

void ZamtoPpgradeWidget::on_pushButtonClose_clicked()
{
    QPointer<ZamtoPpgradeWidget> self(this);
    const bool confirmed = askQuestion(QStringLiteral("升级未完成,确定要取消升级吗？"));
    // The download may have ended, and this window closed, while the question was open.
    if (!self || !confirmed)
        return;
    // Aborts only a download that is still alive; the QPointer is null once the reply is gone.
    if (m_reply)
        m_reply->abort();
    close();
}

void ZamtoPpgradeWidget::slot_onStart_download()
{
}

void ZamtoPpgradeWidget::slot_onFinish_download()
{
}

void ZamtoPpgradeWidget::slot_onSuccess_download(QString filePath)
{
    qCInfo(lcShell, "slot_onSuccess_download");
    qCWarning(lcShell, "start installer process filePath:%s", qPrintable(filePath));
    // Set before starting, because a file without execute permission cannot be started as a
    // program.
    makeExecutable(filePath);
    // startDetached runs the installer as a separate process that outlives this one; false means
    // it never started.
    if (!QProcess::startDetached(filePath, QStringList())) {
        qCWarning(lcShell, "the installer did not start: %s", qPrintable(filePath));
        askRetry();
        return;
    }
    qCWarning(lcShell, "exit the program because of the upgrade");
    // Emitted before close so the owner learns of the success while the window still exists.
    emit signal_UpdateAppSuccess();
    close();
}

void ZamtoPpgradeWidget::slot_onFailure_download(int errorCode)
{
    qCWarning(lcShell, "installer download failed, code:%d", errorCode);
    askRetry();
}

void ZamtoPpgradeWidget::slot_downloadProgress_download(double percent, qlonglong bytesReceived, qlonglong bytesTotal)
{
    Q_UNUSED(bytesReceived)
    Q_UNUSED(bytesTotal)
    m_ui.progressBar->setValue(int(percent));
}

void ZamtoPpgradeWidget::askRetry()
{
    QPointer<ZamtoPpgradeWidget> self(this);
    const bool again = askQuestion(QStringLiteral("升级失败,是否重新升级?"));
    // Goes on only if the window survived the question and the answer was OK; upgrade returns
    // early if the kept URL is empty.
    if (self && again)
        upgrade(m_updataInfo);
}
