/*
 * Declares the settings tab; its four actions are wired in the constructor to private slots, its
 * two sub-pages are children it owns, and signal_logout is the only signal it sends out.
 */
#pragma once
#include "basewidget.h"
#include "usercentreforms.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class zamtoDeviceTestWidget;
class zamtoUserResetPassword;

// The settings tab: version, and four actions: clear the cache, test the device, change the
// password, log out.
class userSettingWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit userSettingWidget(QWidget *parent = nullptr);

signals:
    // Sent only after the user confirms logging out in the message box.
    void signal_logout();

private slots:
    void on_pushButtonlogout_clicked();
    void on_pushButtonResetPassword_clicked();
    void on_resetPassWordBack();
    void on_pushButtonclear_clicked();
    void on_pushButtonDeviceTest_clicked();
    void on_DeviceTestBack();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void setIconStyles();
    void applyScale();
    void finishClearing(bool removed);

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widget_orgin = nullptr;
        QLabel *version = nullptr;
        QWidget *widget = nullptr;
        usercentreform::IconAction clear;
        usercentreform::IconAction deviceTest;
        usercentreform::IconAction resetPassword;
        usercentreform::IconAction logout;
    } m_ui;

    zamtoUserResetPassword *m_resetPassword = nullptr;
    zamtoDeviceTestWidget *m_deviceTest = nullptr;
    // Set from the confirmed start of a cache clean-up until its result comes back; a clear click
    // while it is set is ignored.
    bool m_clearing = false;
};
