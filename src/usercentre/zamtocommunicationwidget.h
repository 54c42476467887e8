#pragma once
#include "basewidget.h"

#include <QPointer>

class QLabel;
class QPushButton;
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
    struct Column {
        QWidget *widget = nullptr;
        QPushButton *button = nullptr;
        QLabel *caption = nullptr;
    };

    void setupUi();
    void retranslateUi();
    void applyScale();
    Column makeColumn(const char *name, const char *buttonName, const char *captionName);
    void dropSubPages();
    void showSubPage(QWidget *page);

    struct Form {
        QVBoxLayout *verticalLayout_2 = nullptr;
        QWidget *widgetorgin = nullptr;
        QWidget *widget = nullptr;
        Column workWidget;
        Column messageWidget;
        QWidget *widgetLayout = nullptr;
        QVBoxLayout *verticalLayout = nullptr;
    } m_ui;

    QPointer<zamtoUserNotifications> m_notifications;
    QPointer<zamtoUserWorkwidget> m_work;
};
