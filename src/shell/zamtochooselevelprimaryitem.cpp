/*
 * A rounded tile: the bar's corner radius is half the tile's height, so both ends form
 * semicircles. The constructor uses 30, half the unscaled height of 60.
 */
#include "zamtochooselevelprimaryitem.h"

ZamtoChooseLevelPrimaryItem::ZamtoChooseLevelPrimaryItem(QWidget *parent) : ZamtoChooseLevelBase(parent)
{
    setupTile(QStringLiteral("ZamtoChooseLevelPrimaryItem"), roundedStyle(30));
}

QString ZamtoChooseLevelPrimaryItem::roundedStyle(int radius)
{
    return QStringLiteral("QWidget#widget\n{\nbackground-color: rgb(255, 255, 255);\nborder-radius: %1px;\n}\n\n"
                          "QWidget:hover\n{\nborder-radius: %1px;\nbackground-color: rgb(245, 245, 245);\n}")
        .arg(radius);
}

void ZamtoChooseLevelPrimaryItem::setData(kivrangetLevelInfo level, int index)
{
    storeLevel(level, index);
}

void ZamtoChooseLevelPrimaryItem::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    scaleTile();
    // Recomputed after scaleTile has set the height: a height of 90 gives a radius of 45.
    widget->setStyleSheet(roundedStyle(height() / 2));
}
