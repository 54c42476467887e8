#include "yeltslider.h"

#include <QDebug>
#include <QMouseEvent>

#include "toolkitlog.h"

YeltSlider::YeltSlider(QWidget *parent)
    : QSlider(parent)
{
}

YeltSlider::YeltSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
}

void YeltSlider::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
    qCDebug(lcToolkit) << "YeltSlider mousePressEvent~";
}

void YeltSlider::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    if (width() > 0) {
        const double fraction = double(event->pos().x()) / width();
        const int value = int(minimum() + (maximum() - minimum()) * fraction);
        setValue(value);
        // Report the position the slider holds: a release past either end must not seek
        // outside the range.
        emit signal_yeltSliderClicked(this->value());
    }
    qCDebug(lcToolkit) << "YeltSlider mouseReleaseEvent~";
}
