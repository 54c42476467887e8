/*
 * Base handling of each mouse release runs first, then signal_clickMyWidget is emitted.
 */
#include "mywidget.h"

MyWidget::MyWidget(QWidget *parent)
    : BaseWidget(parent)
{
}

void MyWidget::mouseReleaseEvent(QMouseEvent *event)
{
    BaseWidget::mouseReleaseEvent(event);
    emit signal_clickMyWidget();
}
