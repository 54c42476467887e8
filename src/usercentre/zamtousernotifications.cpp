/*
 * Shows the user's notifications as a list on the left and the chosen one's title and body on the
 * right, loaded page by page from the server. requestNotifications sends one request at a time for
 * m_pageSize rows from m_offset. The success slot adds a row widget for each notification, moves
 * the offset and notes a short page as the last. Scrolling the list to its end asks for the next
 * page, hovering an item greys it, and a row's click signal fills the right pane. The back button
 * hides the widget and emits signal_onClickBack.
 */
#include "zamtousernotifications.h"

#include "entitynetworkreplyholder.h"
#include "promptmessagewidget.h"
#include "usercentreforms.h"
#include "usercentrelog.h"
#include "zamtousernotificationsitem.h"
#include "zamtowebhttpapi.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace usercentreform;

namespace {
// Notifications shown since the program started; only the very first opens by itself.
int g_notificationsShown = 0;

// Builds the list's style sheet with the item height in pixels. Items also keep a 10 px bottom
// margin, so with height 64 the rows stand 10 px apart.
QString listStyle(int itemHeight)
{
    return QStringLiteral("QListWidget\n{\n\tbackground-color: rgb(255, 255, 255);\n}\nQListWidget::item\n{\n\theight: "
                          "%1px;\n    margin-top:0px;\n    margin-bottom:10px;\n\tbackground-color: rgb(255, 255, "
                          "255);\n}\nQListWidget::item:hover\n{\n \tbackground-color: "
                          "#e5e5e5;\n}\nQListWidget::item:selected\n{\n    \tbackground-color: #e5e5e5;\n}\n")
        .arg(itemHeight);
}
} // namespace

zamtoUserNotifications::zamtoUserNotifications(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    getScaleFactor();
    scaleWidgetSize(m_ui.pushButtonBack, true);
    m_ui.listWidget->clear();
    connect(m_ui.listWidget->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &zamtoUserNotifications::slot_valueChanged);
    // entered fires when the pointer comes over an item, which mouse tracking allows, so
    // slot_itemClicked runs on hover rather than on a press.
    connect(m_ui.listWidget, &QListWidget::entered, this, &zamtoUserNotifications::slot_itemClicked);
    connect(m_ui.pushButtonBack, &QPushButton::clicked, this, &zamtoUserNotifications::on_pushButtonBack_clicked);
}

void zamtoUserNotifications::setupUi()
{
    setObjectName(QStringLiteral("zamtoUserNotifications"));
    resize(960, 400);
    setStyleSheet(QStringLiteral("background-color:#ffffff;"));
    m_ui.verticalLayout = plainColumn(this, "verticalLayout");

    m_ui.widget = namedWidget(this, "widget");
    m_ui.widget->setFixedHeight(60);
    m_ui.widget->setStyleSheet(QStringLiteral("QWidget#widget{\nborder-image: url(:/images/rectangle.png);\n}"));
    m_ui.pushButtonBack = new QPushButton(m_ui.widget);
    m_ui.pushButtonBack->setObjectName(QStringLiteral("pushButtonBack"));
    // Placed at a fixed spot in the top bar rather than in a layout; resizeEvent moves and resizes
    // it with the scale.
    m_ui.pushButtonBack->setGeometry(10, 10, 70, 36);
    QFont backFont;
    backFont.setPointSize(15);
    m_ui.pushButtonBack->setFont(backFont);
    m_ui.pushButtonBack->setStyleSheet(QStringLiteral("color:#666666;\nborder:none;"));
    m_ui.verticalLayout->addWidget(m_ui.widget);

    m_ui.widget_2 = namedWidget(this, "widget_2");
    m_ui.horizontalLayout = plainRow(m_ui.widget_2, "horizontalLayout");
    m_ui.listWidget = new QListWidget(m_ui.widget_2);
    m_ui.listWidget->setObjectName(QStringLiteral("listWidget"));
    // Hovering marks a row: the list must see the pointer move without a button pressed.
    m_ui.listWidget->setMouseTracking(true);
    m_ui.listWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_ui.listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui.horizontalLayout->addWidget(m_ui.listWidget);

    m_ui.widget_3 = namedWidget(m_ui.widget_2, "widget_3");
    m_ui.widget_3->setStyleSheet(QStringLiteral("color:#cccccc;"));
    m_ui.verticalLayout_2 = plainColumn(m_ui.widget_3, "verticalLayout_2");
    m_ui.verticalLayout_2->setContentsMargins(20, 0, 20, 10);
    m_ui.labeltitle = namedLabel(m_ui.widget_3, "labeltitle", 16, QStringLiteral("color:#000000;"));
    m_ui.labeltitle->setFixedHeight(50);
    m_ui.widget_4 = namedWidget(m_ui.widget_3, "widget_4");
    m_ui.widget_4->setFixedHeight(1);
    m_ui.widget_4->setAttribute(Qt::WA_StyledBackground);
    m_ui.widget_4->setStyleSheet(QStringLiteral("background-color:#e5e5e5;"));
    m_ui.labelBody = namedLabel(m_ui.widget_3, "labelBody", 14, QStringLiteral("color:#000000;"));
    m_ui.labelBody->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    m_ui.labelBody->setWordWrap(true);
    m_ui.verticalLayout_2->addWidget(m_ui.labeltitle);
    m_ui.verticalLayout_2->addWidget(m_ui.widget_4);
    m_ui.verticalLayout_2->addWidget(m_ui.labelBody);
    m_ui.verticalLayout_2->setStretch(0, 1);
    m_ui.verticalLayout_2->setStretch(1, 1);
    m_ui.verticalLayout_2->setStretch(2, 10);
    m_ui.horizontalLayout->addWidget(m_ui.widget_3);
    // The list and the detail pane share the width 330 to 630, about a third for the list.
    m_ui.horizontalLayout->setStretch(0, 330);
    m_ui.horizontalLayout->setStretch(1, 630);
    m_ui.verticalLayout->addWidget(m_ui.widget_2);
    // Rows start at 64 px until resizeEvent scales them.
    applyListStyle(64);
}

void zamtoUserNotifications::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_ui.pushButtonBack->setText(QStringLiteral("< 返回"));
    m_ui.labeltitle->clear();
    m_ui.labelBody->clear();
}

void zamtoUserNotifications::requestNotifications()
{
    // One page at a time: a second scroll to the end while a page is on its way asks for nothing.
    if (m_requestOut || m_lastPageSeen)
        return;
    // Cleared only by the success and failure slots.
    m_requestOut = true;
    // m_replyHolder is replaced by each new request; the connections below tie this holder's
    // outcomes to the slots.
    m_replyHolder = ZamtoWebHttpApi::getKivrangetnotificationList(this, m_pageSize, m_offset);
    connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &zamtoUserNotifications::slot_onGetKivrangetLevelListSuccess);
    connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onError, this,
            &zamtoUserNotifications::slot_onGetKivrangetLevelListFailure);
    // A request given up at its time-out reports neither success nor error.
    connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onAbort, this,
            [this] { slot_onGetKivrangetLevelListFailure(QString()); });
    // Every failure, a time-out included: an empty list would pass for having no messages.
    connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onFailure, this, [this] {
        if (isVisible())
            promptMessageWidget::showLoadFailure();
    });
}

void zamtoUserNotifications::on_pushButton_clicked()
{
    qCInfo(lcUserCentre) << "on_pushButton_clicked:";
}

void zamtoUserNotifications::slot_onGetKivrangetLevelListSuccess(QString response)
{
    qCInfo(lcUserCentre) << "slot_onGetKivrangetLevelListSuccess response:" << response;
    // Cleared first, so the next scroll to the end may ask again even if this page adds no rows.
    m_requestOut = false;
    HttpEntity<kivrangetNotificationInfo> entity;
    fromJson(response, entity);
    const QVector<kivrangetNotificationDataInfo> &notifications = entity.data.notifications;
    qCInfo(lcUserCentre) << "_kivranNotificationInfo response:" << notifications.size();

    // The offset moves only past what arrived; a short page was the last one.
    m_offset += notifications.size();
    // Example: if m_pageSize is 10 and m_offset is 0, a reply of 10 moves the offset to 10 and
    // leaves loading open. A reply of 4 moves it to 4 and stops every further request.
    if (notifications.size() < m_pageSize)
        m_lastPageSeen = true;

    for (const kivrangetNotificationDataInfo &info : notifications) {
        // An item created with the list as its parent is appended to it; the row widget is then
        // drawn over that item.
        auto *item = new QListWidgetItem(m_ui.listWidget);
        auto *row = new zamtoUserNotificationsItem(m_ui.listWidget);
        row->setData(info);
        m_ui.listWidget->setItemWidget(item, row);
        // The counter runs across all pages, so only the very first notification fills the right
        // pane by itself, and later pages leave the shown one alone.
        if (g_notificationsShown == 0)
            slot_Notifications(info);
        ++g_notificationsShown;
        // The row's own click signal shows its notification in the right pane.
        connect(row, &zamtoUserNotificationsItem::signal_clickNotifications, this,
                &zamtoUserNotifications::slot_Notifications);
    }
}

void zamtoUserNotifications::slot_onGetKivrangetLevelListFailure(QString response)
{
    Q_UNUSED(response)
    // The same page is asked for again at the next scroll to the end.
    m_requestOut = false;
}

void zamtoUserNotifications::on_pushButtonBack_clicked()
{
    qCInfo(lcUserCentre) << "on_pushButtonBack_clicked:";
    // Hidden before the signal is sent, so a receiver finds the widget already gone.
    hide();
    emit signal_onClickBack();
}

void zamtoUserNotifications::slot_itemClicked(const QModelIndex &index)
{
    qCInfo(lcUserCentre) << "slot_itemClicked:" << index.row();
    // The index's row maps straight to the item, since a list widget has one model row per item.
    QListWidgetItem *item = m_ui.listWidget->item(index.row());
    if (!item)
        return;
    // Grey 229, 229, 229 is the same #e5e5e5 that listStyle uses for hover and selection.
    item->setBackground(QColor(229, 229, 229));
    // The list's style sheet paints every item white over its own background, and the row lies
    // on the item: the row shows the grey itself.
    if (QWidget *row = m_ui.listWidget->itemWidget(item)) {
        row->setAttribute(Qt::WA_StyledBackground, true);
        row->setStyleSheet(QStringLiteral("#zamtoUserNotificationsItem{background-color:#e5e5e5;}"));
    }
}

void zamtoUserNotifications::slot_Notifications(kivrangetNotificationDataInfo info)
{
    qCInfo(lcUserCentre) << "on_pushButton_clicked:" << info.body;
    // The title comes through notificationTitle; the body is shown as it arrived.
    m_ui.labeltitle->setText(notificationTitle(info));
    m_ui.labelBody->setText(info.body);
}

void zamtoUserNotifications::slot_valueChanged(int value)
{
    const int maximum = m_ui.listWidget->verticalScrollBar()->maximum();
    qCInfo(lcUserCentre) << "slot_valueChanged:" << value << maximum;
    // Only an exact hit on the maximum asks. requestNotifications itself drops the call while a
    // page is out or after the last page has come.
    if (value == maximum)
        requestNotifications();
}

void zamtoUserNotifications::applyListStyle(int itemHeight)
{
    m_ui.listWidget->setStyleSheet(listStyle(itemHeight));
}

void zamtoUserNotifications::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // The factor scales the fonts, the bar and title heights and the list's row height below.
    const float factor = getScaleFactor();
    setWidgetFont(m_ui.pushButtonBack, 15);
    setWidgetFont(m_ui.labeltitle, 16);
    setWidgetFont(m_ui.labelBody, 14);
    m_ui.widget->setFixedHeight(int(60 * factor));
    m_ui.labeltitle->setFixedHeight(int(50 * factor));
    // Positions use the truncated factor: at 1.5 the button stays at 10, 10, while heights use the
    // full factor, so the bar's 60 becomes 90.
    const int n = int(factor);
    m_ui.pushButtonBack->move(10 * n, 10 * n);
    // Its text grows with the font, so the button grows too.
    setWidgetSize(70, 36, m_ui.pushButtonBack, true);
    // The row height follows the scale, 64 at 1.0 and 96 at 1.5, and the style sheet is rebuilt on
    // each resize.
    applyListStyle(int(64 * factor));
}
