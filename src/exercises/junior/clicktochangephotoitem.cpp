/*
 * Builds a fixed 180-pixel picture tile that reports itself when pressed. setItemInfo keeps the
 * item and index that every later press hands on through signal_selectItem.
 */
#include "clicktochangephotoitem.h"

#include <QLabel>
#include <QVBoxLayout>

#include "zoroutermanager.h"

ClickToChangePhotoItem::ClickToChangePhotoItem(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClickToChangePhotoItem"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(180, 180);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    // The rounded corners belong to the background widget that holds the picture label.
    widgetBack->setStyleSheet(QStringLiteral("border-radius:5px;"));
    verticalLayout_2 = new QVBoxLayout(widgetBack);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    labelPic = new QLabel(widgetBack);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    verticalLayout_2->addWidget(labelPic);
    verticalLayout->addWidget(widgetBack);
}

void ClickToChangePhotoItem::setItemInfo(kivranDataListItem item, int index)
{
    m_itemInfo = item;
    m_index = index;
    // An item without a picture leaves the label's earlier picture in place.
    if (!item.picture.isEmpty())
        labelPic->setStyleSheet(QStringLiteral("border-image: url(%1);")
                                    .arg(ZoRouterManager::instance()->getResourceFilePath(item.picture)));
}

void ClickToChangePhotoItem::mousePressEvent(QMouseEvent *event)
{
    // Before any setItemInfo a press reports a default item with index 0; where the press lands
    // plays no part.
    Q_UNUSED(event)
    emit signal_selectItem(m_itemInfo, m_index);
}
