#include "zamtocommunicationwidget.h"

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

zamtoCommunicationwidget::zamtoCommunicationwidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    applyScale();
    m_ui.widgetLayout->hide();
    m_ui.workWidget.button->setStyleSheet(
        QStringLiteral("QPushButton{border-image: url(:/images/icon_work.png);}"
                       "QPushButton:hover{border-image: url(:/images/icon_work_native.png);}"));
    m_ui.messageWidget.button->setStyleSheet(
        QStringLiteral("QPushButton{border-image: url(:/images/icon_message.png);}"
                       "QPushButton:hover{border-image: url(:/images/icon_message_native.png);}"));
    m_ui.workWidget.widget->hide();
    connect(m_ui.workWidget.button, &QPushButton::clicked, this, &zamtoCommunicationwidget::on_pushButtonwork_clicked);
    connect(m_ui.messageWidget.button, &QPushButton::clicked, this,
            &zamtoCommunicationwidget::on_pushButtonmessage_clicked);
}

zamtoCommunicationwidget::Column zamtoCommunicationwidget::makeColumn(const char *name, const char *buttonName,
                                                                    const char *captionName)
{
    Column column;
    column.widget = new QWidget(m_ui.widget);
    column.widget->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(column.widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    column.button = new QPushButton(column.widget);
    column.button->setObjectName(QLatin1String(buttonName));
    column.button->setFixedSize(80, 80);
    column.button->setCursor(Qt::PointingHandCursor);
    column.caption = new QLabel(column.widget);
    column.caption->setObjectName(QLatin1String(captionName));
    column.caption->setMinimumSize(140, 40);
    column.caption->setStyleSheet(QStringLiteral("color:#ffffff;"));
    column.caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(column.button, 0, Qt::AlignHCenter);
    layout->addWidget(column.caption, 0, Qt::AlignHCenter);
    return column;
}

void zamtoCommunicationwidget::setupUi()
{
    setObjectName(QStringLiteral("zamtoCommunicationwidget"));
    resize(960, 600);
    QFont font;
    font.setPointSize(20);
    setFont(font);
    m_ui.verticalLayout_2 = new QVBoxLayout(this);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setSpacing(0);
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    m_ui.widgetorgin = new QWidget(this);
    m_ui.widgetorgin->setObjectName(QStringLiteral("widgetorgin"));
    m_ui.widgetorgin->setStyleSheet(
        QStringLiteral("QWidget#widgetorgin{border-image: url(:/images/communicationBack.png);}"));
    auto *panel = new QVBoxLayout(m_ui.widgetorgin);
    panel->setSpacing(0);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addItem(new QSpacerItem(20, 189, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.widget = new QWidget(m_ui.widgetorgin);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.widget->setFixedSize(391, 171);
    auto *columns = new QHBoxLayout(m_ui.widget);
    columns->setSpacing(0);
    columns->setContentsMargins(0, 0, 0, 0);
    m_ui.workWidget = makeColumn("workWidget", "pushButtonwork", "labelwork");
    m_ui.messageWidget = makeColumn("messageWidget", "pushButtonmessage", "labelmessage");
    columns->addWidget(m_ui.workWidget.widget);
    columns->addWidget(m_ui.messageWidget.widget);
    row->addWidget(m_ui.widget);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    panel->addLayout(row);
    panel->addItem(new QSpacerItem(20, 188, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_ui.verticalLayout_2->addWidget(m_ui.widgetorgin);

    m_ui.widgetLayout = new QWidget(this);
    m_ui.widgetLayout->setObjectName(QStringLiteral("widgetLayout"));
    m_ui.verticalLayout = new QVBoxLayout(m_ui.widgetLayout);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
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
        page->disconnect(this);
        page->deleteLater();
    }
    m_notifications = nullptr;
    m_work = nullptr;
}

void zamtoCommunicationwidget::showSubPage(QWidget *page)
{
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
    connect(m_notifications, &zamtoUserNotifications::signal_onClickBack, this,
            &zamtoCommunicationwidget::on_MessageBack);
}

void zamtoCommunicationwidget::on_pushButtonwork_clicked()
{
    dropSubPages();
    m_work = new zamtoUserWorkwidget(this);
    showSubPage(m_work);
    m_work->loadUrl(withAccessToken(userInfoMgr::instance()->getUserInfo().my_work_list_url));
    m_work->show();
    connect(m_work, &zamtoUserWorkwidget::signal_onClickBack, this, &zamtoCommunicationwidget::on_MessageBack);
}

void zamtoCommunicationwidget::on_MessageBack()
{
    qInfo() << "on_MessageBack click:";
    m_ui.widgetorgin->show();
    m_ui.widgetLayout->hide();
    dropSubPages();
}

void zamtoCommunicationwidget::applyScale()
{
    getScaleFactor();
    for (const Column &column : {m_ui.workWidget, m_ui.messageWidget}) {
        setWidgetSize(80, 80, column.button, true);
        setWidgetFont(column.caption, 20);
        // The captions grow with their font, or larger windows cut them.
        setWidgetSize(140, 40, column.caption, true);
    }
    setWidgetSize(391, 171, m_ui.widget, true);
}

void zamtoCommunicationwidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    applyScale();
}
