#pragma once
#include "basewidget.h"
#include "kivrangetnotificationinfo.h"

#include <QModelIndex>
#include <QPointer>

class EntityNetworkReplyHolder;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The system messages: the account's notifications twenty at a time on the left, the one last
// clicked in full on the right.
class zamtoUserNotifications : public BaseWidget
{
    Q_OBJECT
public:
    explicit zamtoUserNotifications(QWidget *parent = nullptr);

    // Asks for the next page; nothing while a request is out or after the last page came.
    void requestNotifications();

signals:
    void signal_onClickBack();

private slots:
    void on_pushButton_clicked();
    void slot_onGetKivrangetLevelListSuccess(QString response);
    void slot_onGetKivrangetLevelListFailure(QString response);
    void on_pushButtonBack_clicked();
    void slot_itemClicked(const QModelIndex &index);
    void slot_Notifications(kivrangetNotificationDataInfo info);
    void slot_valueChanged(int value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void applyListStyle(int itemHeight);

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widget = nullptr;
        QPushButton *pushButtonBack = nullptr;
        QWidget *widget_2 = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QListWidget *listWidget = nullptr;
        QWidget *widget_3 = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        QLabel *labeltitle = nullptr;
        QWidget *widget_4 = nullptr;
        QLabel *labelBody = nullptr;
    } m_ui;

    QPointer<EntityNetworkReplyHolder> m_replyHolder;
    int m_offset = 0;
    int m_pageSize = 20;
    bool m_requestOut = false;
    bool m_lastPageSeen = false;
};
