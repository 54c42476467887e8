/*
 * The message tab: a background panel with two icon actions, the homework one hidden, and an empty
 * column shown in the panel's place while a sub-page is open. Each click drops any sub-page left
 * from before, builds a fresh one, puts it in the column and starts its load; the sub-page's back
 * signal shows the panel again and drops the page. The two sub-pages are held by guarded pointers,
 * so a page already deleted reads as null.
 */
#include "zamtocommunicationwidget.h"

#include "usercentrelog.h"
#include "usercentreweb.h"
#include "userinfomgr.h"
#include "zamtousernotifications.h"
#include "zamtouserworkwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace usercentreform;

zamtoCommunicationwidget::zamtoCommunicationwidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    applyScale();
    // The column starts hidden, so only the panel shows until a sub-page is opened.
    m_ui.widgetLayout->hide();
    m_ui.workWidget.button->setStyleSheet(
        QStringLiteral("QPushButton{border-image: url(:/images/icon_work.png);}"
                       "QPushButton:hover{border-image: url(:/images/icon_work_native.png);}"));
    m_ui.messageWidget.button->setStyleSheet(
        QStringLiteral("QPushButton{border-image: url(:/images/icon_message.png);}"
                       "QPushButton:hover{border-image: url(:/images/icon_message_native.png);}"));
    // Only the column is hidden: the homework button's click is still connected to its slot below.
    m_ui.workWidget.column->hide();
    connect(m_ui.workWidget.button, &QPushButton::clicked, this, &zamtoCommunicationwidget::on_pushButtonwork_clicked);
    connect(m_ui.messageWidget.button, &QPushButton::clicked, this,
            &zamtoCommunicationwidget::on_pushButtonmessage_clicked);
}

void zamtoCommunicationwidget::setupUi()
{
    setObjectName(QStringLiteral("zamtoCommunicationwidget"));
    resize(960, 600);
    QFont font;
    font.setPointSize(20);
    setFont(font);
    m_ui.verticalLayout_2 = plainColumn(this, "verticalLayout_2");

    m_ui.widgetorgin = namedWidget(this, "widgetorgin");
    m_ui.widgetorgin->setStyleSheet(
        QStringLiteral("QWidget#widgetorgin{border-image: url(:/images/communicationBack.png);}"));
    QVBoxLayout *panel = plainColumn(m_ui.widgetorgin);
    panel->addItem(new QSpacerItem(20, 189, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.widget = namedWidget(m_ui.widgetorgin, "widget");
    m_ui.widget->setFixedSize(391, 171);
    QHBoxLayout *columns = plainRow(m_ui.widget);
    m_ui.workWidget = iconAction(m_ui.widget, "workWidget", "pushButtonwork", "labelwork");
    m_ui.messageWidget = iconAction(m_ui.widget, "messageWidget", "pushButtonmessage", "labelmessage");
    for (const IconAction &action : {m_ui.workWidget, m_ui.messageWidget}) {
        action.caption->setStyleSheet(QStringLiteral("color:#ffffff;"));
        columns->addWidget(action.column);
    }
    row->addWidget(m_ui.widget);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    panel->addLayout(row);
    panel->addItem(new QSpacerItem(20, 188, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_ui.verticalLayout_2->addWidget(m_ui.widgetorgin);

    m_ui.widgetLayout = namedWidget(this, "widgetLayout");
    m_ui.verticalLayout = plainColumn(m_ui.widgetLayout, "verticalLayout");
    m_ui.verticalLayout_2->addWidget(m_ui.widgetLayout);
}

void zamtoCommunicationwidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_ui.workWidget.caption->setText(QStringLiteral("查看作业"));
    m_ui.messageWidget.caption->setText(QStringLiteral("系统消息"));
}

void zamtoCommunicationwidget::dropSubPages()
{
    // A visit's page does not outlive the visit: its pending request goes with it.
    for (QWidget *page : {static_cast<QWidget *>(m_notifications.data()), static_cast<QWidget *>(m_work.data())}) {
        if (!page)
            continue;
        m_ui.verticalLayout->removeWidget(page);
        page->hide();
        // Cut off from this widget first, so a page on its way out sends no further back signal
        // here.
        page->disconnect(this);
        // deleteLater, not delete: this runs inside on_MessageBack, which a page's own signal
        // calls, and that page must outlive its signal.
        page->deleteLater();
    }
    // Cleared by hand, since the guarded pointers only go null once the deferred deletion has run.
    m_notifications = nullptr;
    m_work = nullptr;
}

void zamtoCommunicationwidget::showSubPage(QWidget *page)
{
    // The page goes in the column inside widgetLayout, which then takes the panel's place.
    m_ui.verticalLayout->addWidget(page);
    m_ui.widgetorgin->hide();
    m_ui.widgetLayout->show();
}

void zamtoCommunicationwidget::on_pushButtonmessage_clicked()
{
    dropSubPages();
    m_notifications = new zamtoUserNotifications(this);
    showSubPage(m_notifications);
    m_notifications->requestNotifications();
    m_notifications->show();
    // Messages and homework both come back through on_MessageBack.
    connect(m_notifications, &zamtoUserNotifications::signal_onClickBack, this,
            &zamtoCommunicationwidget::on_MessageBack);
}

void zamtoCommunicationwidget::on_pushButtonwork_clicked()
{
    dropSubPages();
    m_work = new zamtoUserWorkwidget(this);
    showSubPage(m_work);
    // The token is appended to the account's homework address: address A and token T give
    // "A?access_token=T".
    m_work->loadUrl(withAccessToken(userInfoMgr::instance()->getUserInfo().my_work_list_url));
    m_work->show();
    connect(m_work, &zamtoUserWorkwidget::signal_onClickBack, this, &zamtoCommunicationwidget::on_MessageBack);
}

void zamtoCommunicationwidget::on_MessageBack()
{
    qCInfo(lcUserCentre) << "on_MessageBack click:";
    // The panel comes back before the pages are dropped, so the tab is never left empty.
    m_ui.widgetorgin->show();
    m_ui.widgetLayout->hide();
    dropSubPages();
}

void zamtoCommunicationwidget::applyScale()
{
    getScaleFactor();
    m_ui.workWidget.scale();
    m_ui.messageWidget.scale();
    // 391 by 171 is the actions box's size from setupUi, set again here on every call.
    setWidgetSize(391, 171, m_ui.widget, true);
}

void zamtoCommunicationwidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    applyScale();
}
