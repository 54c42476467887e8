#include "clickedlabel.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

ClickedLabel::ClickedLabel(QWidget *parent)
    : QLabel(parent)
{
}

ClickedLabel::ClickedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    m_partId = 0;
    setText(text);
}

void ClickedLabel::setPartInfo(int partId, int partCount, int index)
{
    m_partId = partId;
    m_partCount = partCount;
    m_index = index;
}

void ClickedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    emit Clicked(this);
}

void ClickedLabel::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap(Qt::ReturnByValue);
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int side = std::min(width(), height());
    QPainterPath circle;
    circle.addEllipse(0, 0, side, side);
    painter.setClipPath(circle);
    painter.drawPixmap(QRect(-1, -1, width() + 2, height() + 2), picture);
}
