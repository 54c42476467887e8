#include "zamtoplacementtestwidget.h"

#include "standinpage.h"

zamtoPlaceMentTestWidget::zamtoPlaceMentTestWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("zamtoPlaceMentTestWidget"));
    StandInPage::build(this, QString(), false);
}
