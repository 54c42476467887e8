/*
 * Shows a data item's picture on a tile and reports each press with the item, its index and the
 * tile itself. showResultMark swaps in the item's answer picture and disables the tile.
 */
#include "clicktocorrectphotoitem.h"

#include <QLabel>
#include <QVBoxLayout>

#include "stylesheetutil.h"
#include "zoroutermanager.h"

ClickToCorrectPhotoItem::ClickToCorrectPhotoItem(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClickToCorrectPhotoItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(174, 167);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    labelPic = new QLabel(this);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    verticalLayout->addWidget(labelPic);
}

void ClickToCorrectPhotoItem::showPicture(const QString &name)
{
    labelPic->setStyleSheet(
        QStringLiteral("border-image: url(%1);")
            .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(name))));
}

void ClickToCorrectPhotoItem::setItemInfo(kivranDataListItem item, int index)
{
    m_itemInfo = item;
    m_index = index;
    if (!item.picture.isEmpty())
        showPicture(item.picture);
    // Re-enabled here so that a tile marked for an earlier item takes presses again.
    setEnabled(true);
}

void ClickToCorrectPhotoItem::showResultMark()
{
    // Without an answer picture the tile keeps its picture and stays enabled.
    if (m_itemInfo.picture_origin.isEmpty())
        return;
    showPicture(m_itemInfo.picture_origin);
    // Qt sends no mouse presses to a disabled widget, so mousePressEvent stops reporting.
    setEnabled(false);
}

void ClickToCorrectPhotoItem::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    emit signal_selectItem(m_itemInfo, m_index, this);
}
