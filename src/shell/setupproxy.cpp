/*
 * Keeps the proxy server's address, port, user name and password as text in an INI file, and
 * offers a small frameless dialog to edit them. ProxySettings reads and writes the file at the
 * path PathUtil gives. SetUpProxy builds its form in code, fills it from the file when built, and
 * writes the fields back on save. Its buttons reach their slots only through connectSlotsByName
 * and the object names set here.
 */
#include "setupproxy.h"

#include "logmgr.h"
#include "pathutil.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
// Keys in the INI file; the port goes under "proxyPost". Changing a key leaves values already
// written under the old one unread.
const QString kIp = QStringLiteral("proxyIp");
const QString kPort = QStringLiteral("proxyPost");
const QString kName = QStringLiteral("proxyName");
const QString kPassword = QStringLiteral("proxyPassword");

const char kEditStyle[] = "border:1px solid #d7d7d7;\ncolor:#666666;\nborder-radius:5px;";
const char kButtonStyle[] =
    "QPushButton{color:#ffffff;background-color:#14acee;border-radius:8px;}"
    "QPushButton:hover,QPushButton:pressed{background-color:#128fd5;}";
}

bool ProxySettings::read(ProxySettings &out)
{
    // Reset first, so a missing file leaves every value empty.
    out = ProxySettings();
    const QString path = PathUtil::getProxyConfigPath();
    if (!QFile::exists(path))
        return false;
    // A key absent from the file reads as an empty string.
    const QSettings settings(path, QSettings::IniFormat);
    out.ip = settings.value(kIp).toString();
    out.port = settings.value(kPort).toString();
    out.name = settings.value(kName).toString();
    out.password = settings.value(kPassword).toString();
    LogMgr::addSecret(out.password);
    return true;
}

void ProxySettings::write() const
{
    // Creates the file if it is absent; sync writes it out now rather than when the QSettings
    // object is destroyed.
    QSettings settings(PathUtil::getProxyConfigPath(), QSettings::IniFormat);
    settings.setValue(kIp, ip);
    settings.setValue(kPort, port);
    settings.setValue(kName, name);
    settings.setValue(kPassword, password);
    settings.sync();
}

SetUpProxy::SetUpProxy(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    // A frameless tool window outside the window manager, so the dialog carries its own title row
    // with a close button.
    setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    // Each way out (cancel, save, close button) calls close(), which with this attribute deletes
    // the dialog; opening it again needs a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must follow setupUi, since it writes into the line edits built there.
    loadSettings();
}

// Builds one caption-and-field row in the back panel and appends it to its layout, so rows appear
// below the title row in call order. The new label is stored through `label` into the caller's
// field.
QLineEdit *SetUpProxy::addRow(QLabel *&label, const char *labelName, const char *editName)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(m_ui.widgetBack);
    label->setObjectName(QLatin1String(labelName));
    label->setMinimumWidth(60);
    label->setAlignment(Qt::AlignCenter);
    auto *edit = new QLineEdit(m_ui.widgetBack);
    edit->setObjectName(QLatin1String(editName));
    edit->setMinimumHeight(30);
    edit->setStyleSheet(QLatin1String(kEditStyle));
    row->addWidget(label);
    row->addWidget(edit);
    m_ui.verticalLayoutBack->addLayout(row);
    return edit;
}

void SetUpProxy::setupUi()
{
    setObjectName(QStringLiteral("SetUpProxy"));
    resize(353, 365);
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.widgetBack = new QWidget(this);
    m_ui.widgetBack->setObjectName(QStringLiteral("widgetBack"));
    m_ui.verticalLayout->addWidget(m_ui.widgetBack);

    m_ui.verticalLayoutBack = new QVBoxLayout(m_ui.widgetBack);
    m_ui.verticalLayoutBack->setSpacing(20);
    m_ui.verticalLayoutBack->setContentsMargins(20, 12, 20, 20);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    m_ui.pushButtonClose_2 = new QPushButton(m_ui.widgetBack);
    m_ui.pushButtonClose_2->setObjectName(QStringLiteral("pushButtonClose_2"));
    // Same 14×14 size as the close button on the right, so the title between them, given stretch
    // 1, stays centred.
    m_ui.pushButtonClose_2->setFixedSize(14, 14);
    m_ui.pushButtonClose_2->setStyleSheet(QStringLiteral("border-radius: 0px;"));
    m_ui.pushButtonClose_2->setFocusPolicy(Qt::NoFocus);
    m_ui.label_6 = new QLabel(m_ui.widgetBack);
    m_ui.label_6->setObjectName(QStringLiteral("label_6"));
    m_ui.label_6->setAlignment(Qt::AlignCenter);
    m_ui.pushButtonClose = new QPushButton(m_ui.widgetBack);
    m_ui.pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_ui.pushButtonClose->setFixedSize(14, 14);
    m_ui.pushButtonClose->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/images/btn_close.png);border:none;}"
        "QPushButton:hover,QPushButton:pressed{border-image:url(:/images/btn_close_blue.png);}"));
    titleRow->addWidget(m_ui.pushButtonClose_2);
    titleRow->addWidget(m_ui.label_6, 1);
    titleRow->addWidget(m_ui.pushButtonClose);
    m_ui.verticalLayoutBack->addLayout(titleRow);

    // The order of these calls is the order on screen; the port field's object name is
    // lineEdit_post.
    m_ui.lineEdit_ip = addRow(m_ui.label, "label", "lineEdit_ip");
    m_ui.lineEdit_post = addRow(m_ui.label_2, "label_2", "lineEdit_post");
    m_ui.lineEdit_name = addRow(m_ui.label_3, "label_3", "lineEdit_name");
    m_ui.lineEdit_password = addRow(m_ui.label_4, "label_4", "lineEdit_password");

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(20);
    m_ui.pushButton_cancel = new QPushButton(m_ui.widgetBack);
    m_ui.pushButton_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    m_ui.pushButton_cancel->setMinimumSize(60, 30);
    m_ui.pushButton_cancel->setMaximumSize(120, 30);
    m_ui.pushButton_cancel->setStyleSheet(QLatin1String(kButtonStyle));
    m_ui.pushButton_save = new QPushButton(m_ui.widgetBack);
    m_ui.pushButton_save->setObjectName(QStringLiteral("pushButton_save"));
    m_ui.pushButton_save->setFixedSize(120, 30);
    m_ui.pushButton_save->setStyleSheet(QLatin1String(kButtonStyle));
    buttonRow->addStretch();
    buttonRow->addWidget(m_ui.pushButton_cancel);
    buttonRow->addWidget(m_ui.pushButton_save);
    buttonRow->addStretch();
    m_ui.verticalLayoutBack->addLayout(buttonRow);

    retranslateUi();
    // Must come after every button exists and is named. It connects on_pushButton_cancel_clicked
    // and the other slots by object name, so renaming a button silently drops its slot.
    QMetaObject::connectSlotsByName(this);
}

void SetUpProxy::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_ui.label_6->setText(QStringLiteral("设置代理服务器"));
    m_ui.label->setText(QStringLiteral("IP"));
    m_ui.label_2->setText(QStringLiteral("端口"));
    m_ui.label_3->setText(QStringLiteral("用户名"));
    m_ui.label_4->setText(QStringLiteral("密码"));
    m_ui.pushButton_cancel->setText(QStringLiteral("取消"));
    m_ui.pushButton_save->setText(QStringLiteral("保存"));
}

void SetUpProxy::loadSettings()
{
    ProxySettings settings;
    // Without a settings file the fields keep whatever they hold.
    if (!ProxySettings::read(settings))
        return;
    m_ui.lineEdit_ip->setText(settings.ip);
    m_ui.lineEdit_post->setText(settings.port);
    m_ui.lineEdit_name->setText(settings.name);
    m_ui.lineEdit_password->setText(settings.password);
}

void SetUpProxy::on_pushButton_cancel_clicked()
{
    close();
}

void SetUpProxy::on_pushButton_save_clicked()
{
    ProxySettings settings;
    // The values are stored as typed, empty ones included; then the dialog closes and is deleted.
    settings.ip = m_ui.lineEdit_ip->text();
    settings.port = m_ui.lineEdit_post->text();
    settings.name = m_ui.lineEdit_name->text();
    settings.password = m_ui.lineEdit_password->text();
    settings.write();
    close();
}

void SetUpProxy::on_pushButtonClose_clicked()
{
    close();
}
