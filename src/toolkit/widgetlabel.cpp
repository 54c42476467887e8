/*
 * Fills a tile with a label that follows its size and turns mouse presses, double clicks and
 * releases into signals. The press signal carries the two values last given to setData.
 */
#include "widgetlabel.h"

#include <QLabel>

widgetLabel::widgetLabel(QWidget *parent)
    : BaseWidget(parent)
{
    m_label = new QLabel(this);
    QFont font(QStringLiteral("微软雅黑"), 8, 0, false);
    BaseWidget::decreaseFontSize(font, m_label);
}

void widgetLabel::setData(QVariant first, QVariant second)
{
    m_first = first;
    m_second = second;
}

void widgetLabel::mousePressEvent(QMouseEvent *event)
{
    emit signal_searchItem(m_first, m_second);
    BaseWidget::mousePressEvent(event);
}

void widgetLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit signal_doubleClickItem();
    BaseWidget::mouseDoubleClickEvent(event);
}

void widgetLabel::mouseReleaseEvent(QMouseEvent *event)
{
    emit signal_clickWidgetItem();
    BaseWidget::mouseReleaseEvent(event);
}

void widgetLabel::resizeEvent(QResizeEvent *event)
{
    // Repeated on every resize because the label sits in no layout and must cover the whole tile.
    m_label->setGeometry(rect());
    BaseWidget::resizeEvent(event);
}
