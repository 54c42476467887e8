#include "zamtousernotificationsitem.h"

#include "designplacement.h"
#include "usercentreforms.h"

#include <QLabel>
#include <QMouseEvent>

using usercentreform::namedLabel;

namespace {
// The row is narrower than its design when the list shows its scroll bar: a text that does
// not fit ends in "…" (the detail view shows it whole).
void placeElided(QLabel *label, const QRect &design, const QString &text)
{
    label->setText(text);
    placeScaled(label, design);
    const int room = label->width() - 4;
    if (label->sizeHint().width() > label->width())
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, room));
}
} // namespace

zamtoUserNotificationsItem::zamtoUserNotificationsItem(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    // The row lies over its list item: a pointer move it does not track stops here and never
    // reaches the list, which marks the item under the pointer. Tracked, the move is passed on.
    setMouseTracking(true);
}

void zamtoUserNotificationsItem::setupUi()
{
    setObjectName(QStringLiteral("zamtoUserNotificationsItem"));
    resize(330, 65);
    m_ui.labeltitle = namedLabel(this, "labeltitle", 16, QStringLiteral("color:#000000;background:transparent;"));
    m_ui.labeltime = namedLabel(this, "labeltime", 12, QStringLiteral("color:#999999;background:transparent;"));
    m_ui.labelbody = namedLabel(this, "labelbody", 13, QStringLiteral("color:#666666;\nbackground:transparent"));
    // The texts cover most of the row: a pointer resting on them must reach the row (and through
    // it the list) as anywhere else on it, or the row would not turn grey under it.
    for (QLabel *label : {m_ui.labeltitle, m_ui.labeltime, m_ui.labelbody})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void zamtoUserNotificationsItem::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_title = QStringLiteral("课程解锁通知");
    m_time = QStringLiteral("TextLabel");
    m_body = QStringLiteral("通知详情");
    placeLabels();
}

void zamtoUserNotificationsItem::setData(kivrangetNotificationDataInfo info)
{
    m_info = info;
    m_body = info.body;
    m_title = notificationTitle(info);
    m_time = info.created_time;
    placeLabels();
}

void zamtoUserNotificationsItem::placeLabels()
{
    placeElided(m_ui.labeltitle, QRect(20, 10, 140, 16), m_title);
    placeElided(m_ui.labeltime, QRect(170, 10, 150, 16), m_time);
    placeElided(m_ui.labelbody, QRect(20, 40, 240, 15), m_body);
}

void zamtoUserNotificationsItem::mouseReleaseEvent(QMouseEvent *event)
{
    emit signal_clickNotifications(m_info);
    BaseWidget::mouseReleaseEvent(event);
}

void zamtoUserNotificationsItem::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    getScaleFactor();
    setWidgetFont(m_ui.labelbody, 13);
    setWidgetFont(m_ui.labeltitle, 16);
    setWidgetFont(m_ui.labeltime, 12);
    placeLabels();
}
