/*
 * A plain tile: the shared form gets a flat white bar that turns light grey on hover, with square
 * corners. Storing and scaling are left to the base.
 */
#include "zamtochooselevelmiddleitem.h"

ZamtoChooseLevelMiddleItem::ZamtoChooseLevelMiddleItem(QWidget *parent) : ZamtoChooseLevelBase(parent)
{
    setupTile(QStringLiteral("ZamtoChooseLevelMiddleItem"),
              QStringLiteral("QWidget#widget\n{\nbackground-color: rgb(255, 255, 255);\n}\n\n"
                             "QWidget:hover\n{\nbackground-color: rgb(245, 245, 245);\n}"));
}

void ZamtoChooseLevelMiddleItem::setData(kivrangetLevelInfo level, int index)
{
    storeLevel(level, index);
}

void ZamtoChooseLevelMiddleItem::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    scaleTile();
}
