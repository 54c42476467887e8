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
    // The picture covers the round place in its own shape: an upright portrait keeps its head (the
    // top) and loses its lower edge, a wide one its sides, and neither is squeezed.
    const QRect place(-1, -1, side + 2, side + 2);
    QRect drawn(QPoint(0, 0), picture.size().scaled(place.size(), Qt::KeepAspectRatioByExpanding));
    drawn.moveCenter(place.center());
    if (drawn.height() > place.height())
        drawn.moveTop(place.top());
    painter.drawPixmap(drawn, picture);
}
