/*
 * Each mouse release adds one to the click count, then emits signal_clickWidgetItem with this
 * label.
 */
#include "mylabel.h"

MyLabel::MyLabel(QWidget *parent)
    : QLabel(parent)
{
}

void MyLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    ++m_clickCount;
    emit signal_clickWidgetItem(this);
}
