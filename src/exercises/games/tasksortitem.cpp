/*
 * Builds a framed square picture tile with a small number badge laid over its top-left corner, and
 * fills it from a data item. setPicture recolours the badge for the school type, shows the item's
 * picture and numbers it from one, while setSide resizes the whole tile and its badge.
 */
#include "tasksortitem.h"

#include <QLabel>
#include <QVBoxLayout>

#include "stylesheetutil.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

TaskSortItem::TaskSortItem(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("TaskSortItem"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(160, 160);
    setStyleSheet(QStringLiteral("QWidget#TaskSortItem\n{\nborder:1px solid #986333;\n}"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout->addWidget(widget);
    // The picture fills the tile inside its frame; the number lies over its corner.
    auto *pictureLayout = new QVBoxLayout(widget);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    bgView = new QLabel(widget);
    bgView->setObjectName(QStringLiteral("bgView"));
    pictureLayout->addWidget(bgView);
    bgView->setStyleSheet(QStringLiteral("border-color: rgb(128, 64, 2);"));
    // Starts as "1" until setPicture numbers it; number() reads this text back.
    label = new QLabel(QStringLiteral("1"), widget);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 0, 20, 20);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background-color: #986333;color: rgb(255, 255, 255);"));
    // Raised so the badge stays on top of the picture label added to the same widget.
    label->raise();
}

void TaskSortItem::setPicture(kivranDataListItem item, int index)
{
    updateStyle();
    bgView->setStyleSheet(QStringLiteral("border-image: url(%1);")
                              .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(item.picture))));
    // The index counts from zero and the shown number from one, so index 2 shows "3".
    label->setText(QString::number(index + 1));
}

void TaskSortItem::updateStyle()
{
    const int type = int(ZoDataManager::instance()->getSchoolType());
    // A school type of 1 or 2 picks its own colour; any other value, 0 included, gives the third.
    const char *colour = type == 1 ? "#4b8e1f" : type == 2 ? "#44afb9" : "#143a84";
    label->setStyleSheet(QStringLiteral("background-color: %1;color: rgb(255, 255, 255);").arg(QLatin1String(colour)));
}

void TaskSortItem::setSide(int side)
{
    setFixedSize(side, side);
    const int mark = getScaleValue(24);
    label->setGeometry(0, 0, mark, mark);
    setWidgetFont(label, 11);
}

QString TaskSortItem::number() const
{
    return label->text();
}

void TaskSortItem::resizeEvent(QResizeEvent *event)
{
    // The game gives the tile its side; only the common scale factor follows the window here.
    BaseWidget::resizeEvent(event);
}
