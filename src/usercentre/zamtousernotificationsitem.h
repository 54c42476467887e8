#pragma once
#include "basewidget.h"
#include "kivrangetnotificationinfo.h"

class QLabel;

// One row of the notification list: kind, time and the start of the text.
class zamtoUserNotificationsItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit zamtoUserNotificationsItem(QWidget *parent = nullptr);

    void setData(kivrangetNotificationDataInfo info);

signals:
    void signal_clickNotifications(kivrangetNotificationDataInfo info);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void placeLabels();

    struct Form {
        QLabel *labeltitle = nullptr;
        QLabel *labeltime = nullptr;
        QLabel *labelbody = nullptr;
    } m_ui;

    kivrangetNotificationDataInfo m_info;
    // Whole texts; the labels may show them shortened.
    QString m_title;
    QString m_time;
    QString m_body;
};
