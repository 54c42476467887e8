#pragma once
#include "basewidget.h"
#include "usercentreforms.h"

#include <QPointer>

class QVBoxLayout;
class zamtoUserNotifications;
class zamtoUserWorkwidget;

// The message tab: a panel with the system messages (and a homework column that stays hidden);
// each opening builds its sub-page anew in place of the panel.
class zamtoCommunicationwidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit zamtoCommunicationwidget(QWidget *parent = nullptr);

private slots:
    void on_pushButtonwork_clicked();
    void on_pushButtonmessage_clicked();
    void on_MessageBack();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void applyScale();
    void dropSubPages();
    void showSubPage(QWidget *page);

    struct Form {
        QVBoxLayout *verticalLayout_2 = nullptr;
        QWidget *widgetorgin = nullptr;
        QWidget *widget = nullptr;
        usercentreform::IconAction workWidget;
        usercentreform::IconAction messageWidget;
        QWidget *widgetLayout = nullptr;
        QVBoxLayout *verticalLayout = nullptr;
    } m_ui;

    QPointer<zamtoUserNotifications> m_notifications;
    QPointer<zamtoUserWorkwidget> m_work;
};
