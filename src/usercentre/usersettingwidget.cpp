/*
 * The settings tab of the user centre: a background panel with the version line and a centred box
 * of four icon actions, built in code by setupUi and captioned by retranslateUi. Changing the
 * password and testing the device swap the panel for a sub-page in the same column, and each
 * sub-page's back signal swaps it back. Clearing the cache asks first, then removes three download
 * folders on a worker thread and reports on the GUI thread, with m_clearing keeping a second run
 * from starting meanwhile. Logging out only emits signal_logout after confirmation.
 */
#include "usersettingwidget.h"

#include "mesgboxwidhget.h"
#include "pathutil.h"
#include "promptmessagewidget.h"
#include "stringutility.h"
#include "userinfomgr.h"
#include "zamtodevicetestwidget.h"
#include "zamtouserresetpassword.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QPointer>
#include <QThread>

using namespace usercentreform;

namespace {
// Removes every folder, then checks that none is left. A folder that could not be removed whole
// (a file held open, no rights) fails the clean-up. The check looks without creating anything.
bool removeCacheFolders(const QStringList &folders)
{
    // Starts true, so an empty list counts as removed.
    bool removed = true;
    for (const QString &folder : folders)
        removed = userInfoMgr::deleteDirectory(folder) && removed;
    // deleteDirectory's own answer is not taken alone: a folder it reported removed but that still
    // exists fails the whole clean-up.
    for (const QString &folder : folders) {
        if (QFileInfo::exists(folder))
            return false;
    }
    return removed;
}

QString iconStyle(const QString &name)
{
    // Both %1 get the same name: "icon_clear" gives icon_clear.png normally and
    // icon_clear_hover.png under the pointer.
    return QStringLiteral("QPushButton{border-image: url(:/images/%1.png);}"
                          "QPushButton:hover{border-image: url(:/images/%1_hover.png);}")
        .arg(name);
}
} // namespace

userSettingWidget::userSettingWidget(QWidget *parent) : BaseWidget(parent)
{
    // Built, then captioned, then sized; applyScale reads m_ui, so it must come after setupUi.
    setupUi();
    retranslateUi();
    applyScale();

    // The password page sits in the column from the start, hidden; the device test page is only
    // put in the column when it is opened.
    m_resetPassword = new zamtoUserResetPassword(this);
    m_ui.verticalLayout->addWidget(m_resetPassword);
    m_resetPassword->hide();
    m_deviceTest = new zamtoDeviceTestWidget(this);
    m_deviceTest->hide();
    connect(m_resetPassword, &zamtoUserResetPassword::signal_onClickBack, this,
            &userSettingWidget::on_resetPassWordBack);
    connect(m_deviceTest, &zamtoDeviceTestWidget::signal_onClickBack, this, &userSettingWidget::on_DeviceTestBack);
    setIconStyles();
    m_ui.version->setText(QStringLiteral("version:%1").arg(QLatin1String(StringUtility::appVersion)));

    connect(m_ui.clear.button, &QPushButton::clicked, this, &userSettingWidget::on_pushButtonclear_clicked);
    connect(m_ui.deviceTest.button, &QPushButton::clicked, this, &userSettingWidget::on_pushButtonDeviceTest_clicked);
    connect(m_ui.resetPassword.button, &QPushButton::clicked, this,
            &userSettingWidget::on_pushButtonResetPassword_clicked);
    connect(m_ui.logout.button, &QPushButton::clicked, this, &userSettingWidget::on_pushButtonlogout_clicked);
}

void userSettingWidget::setupUi()
{
    setObjectName(QStringLiteral("userSettingWidget"));
    // 960 by 600 is the form's design size; the 184 and 183 spacers above and below the actions
    // row take the spare height and keep the row in the middle.
    resize(960, 600);
    setStyleSheet(QStringLiteral("color:#ffffff;"));
    m_ui.verticalLayout = plainColumn(this, "verticalLayout");

    m_ui.widget_orgin = namedWidget(this, "widget_orgin");
    m_ui.widget_orgin->setStyleSheet(QStringLiteral("QWidget#widget_orgin{border-image: url(:/images/usersetting.png);}"));
    QVBoxLayout *panel = plainColumn(m_ui.widget_orgin);
    m_ui.version = namedLabel(m_ui.widget_orgin, "version");
    m_ui.version->setMinimumHeight(35);
    m_ui.version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ui.version->setContentsMargins(0, 0, 10, 0);
    // Read by the layout check: the version line keeps the form's font and height at every size.
    m_ui.version->setProperty("layoutCheckFixedSize", QStringLiteral("the version line is not scaled"));
    panel->addWidget(m_ui.version);
    panel->addItem(new QSpacerItem(20, 184, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.widget = namedWidget(m_ui.widget_orgin, "widget");
    // applyScale sets this box again from the same 811 by 181 on every resize.
    m_ui.widget->setFixedSize(811, 181);
    QHBoxLayout *actions = plainRow(m_ui.widget);
    m_ui.clear = iconAction(m_ui.widget, nullptr, "pushButtonclear", "label");
    m_ui.deviceTest = iconAction(m_ui.widget, nullptr, "pushButtonDeviceTest", "label_2");
    m_ui.resetPassword = iconAction(m_ui.widget, nullptr, "pushButtonResetPassword", "label_3");
    m_ui.logout = iconAction(m_ui.widget, nullptr, "pushButtonlogout", "label_4");
    for (const IconAction &action : {m_ui.clear, m_ui.deviceTest, m_ui.resetPassword, m_ui.logout})
        actions->addWidget(action.column);
    row->addWidget(m_ui.widget);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    panel->addLayout(row);
    panel->addItem(new QSpacerItem(20, 183, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_ui.verticalLayout->addWidget(m_ui.widget_orgin);
}

void userSettingWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_ui.clear.caption->setText(QStringLiteral("清除缓存"));
    m_ui.deviceTest.caption->setText(QStringLiteral("测试设备"));
    m_ui.resetPassword.caption->setText(QStringLiteral("修改密码"));
    m_ui.logout.caption->setText(QStringLiteral("退出登录"));
}

void userSettingWidget::setIconStyles()
{
    m_ui.clear.button->setStyleSheet(iconStyle(QStringLiteral("icon_clear")));
    m_ui.deviceTest.button->setStyleSheet(iconStyle(QStringLiteral("icon_testdevice")));
    m_ui.resetPassword.button->setStyleSheet(iconStyle(QStringLiteral("icon_resetpassword")));
    m_ui.logout.button->setStyleSheet(iconStyle(QStringLiteral("icon_logout")));
}

void userSettingWidget::on_pushButtonclear_clicked()
{
    // A clean-up is already running: the click does nothing and no question is asked.
    if (m_clearing)
        return;
    if (MesgBoxWidhget::showMessageBox(this, QStringLiteral("提示"), QStringLiteral("您确定要清除所有缓存吗?"),
                                       QStringLiteral("确定"), QStringLiteral("取消"), true, 0)
        != MESSAGEBOX_OK)
        return;
    // Named now, on this thread: the path helpers create what is missing, which the check after
    // the removal must not do.
    const QStringList folders = {PathUtil::getCourseDownloadPath(), PathUtil::getRecordPath(),
                                 PathUtil::getImageDownloadPath()};
    // Lesson packages can run to gigabytes: the window stays responsive while they go.
    m_clearing = true;
    // The worker may finish after the widget is gone; the guarded pointer is checked on the GUI
    // thread, so a late result is dropped instead of reaching a destroyed widget.
    const QPointer<userSettingWidget> self(this);
    QThread *worker = QThread::create([folders, self] {
        const bool removed = removeCacheFolders(folders);
        // Queued to the application object, the result is handled on the GUI thread, where the
        // prompt and m_clearing may be touched.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, removed] {
                if (self)
                    self->finishClearing(removed);
            },
            Qt::QueuedConnection);
    });
    // The thread deletes itself once its function returns; nothing else holds it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void userSettingWidget::finishClearing(bool removed)
{
    // Cleared before the prompt, so the next click can start a new run whatever the result was.
    m_clearing = false;
    promptMessageWidget::showPromptMessage(removed ? QStringLiteral("课件缓存清除成功!~")
                                                   : QStringLiteral("课件缓存清除失败!可能被其它程序占用"),
                                           this, 2);
}

void userSettingWidget::on_pushButtonlogout_clicked()
{
    // Only the OK answer logs out; any other answer leaves the tab as it is.
    if (MesgBoxWidhget::showMessageBox(this, QStringLiteral("提示"), QStringLiteral("您确定要退出吗?"),
                                       QStringLiteral("确定"), QStringLiteral("取消"), true, 0)
        == MESSAGEBOX_OK)
        emit signal_logout();
}

void userSettingWidget::on_pushButtonDeviceTest_clicked()
{
    m_ui.widget_orgin->hide();
    // Put back in the column on every visit, since going back takes it out again.
    m_ui.verticalLayout->addWidget(m_deviceTest);
    m_deviceTest->show();
}

void userSettingWidget::on_DeviceTestBack()
{
    m_ui.widget_orgin->show();
    m_ui.verticalLayout->removeWidget(m_deviceTest);
}

void userSettingWidget::on_pushButtonResetPassword_clicked()
{
    m_ui.widget_orgin->hide();
    // Already in the column from the constructor or a previous visit, it is found and not added a
    // second time.
    if (m_ui.verticalLayout->indexOf(m_resetPassword) < 0)
        m_ui.verticalLayout->addWidget(m_resetPassword);
    // The form is reset on every opening, before it shows.
    m_resetPassword->resetForm();
    m_resetPassword->show();
}

void userSettingWidget::on_resetPassWordBack()
{
    // The password page leaves the column here; the next opening puts it back.
    m_ui.widget_orgin->show();
    m_ui.verticalLayout->removeWidget(m_resetPassword);
}

void userSettingWidget::applyScale()
{
    // The scale factor is fetched before any size is set, on every call, so the sizes below are
    // redone each time.
    getScaleFactor();
    for (const IconAction &action : {m_ui.clear, m_ui.deviceTest, m_ui.resetPassword, m_ui.logout})
        action.scale();
    setWidgetSize(811, 181, m_ui.widget, true);
}

void userSettingWidget::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, then the sizes are redone for the new size.
    BaseWidget::resizeEvent(event);
    applyScale();
}
