#include "measuredscrollarea.h"

#include <QEvent>
#include <QScrollBar>

MeasuredScrollArea::MeasuredScrollArea(QWidget *parent) : QScrollArea(parent) {}

QSize MeasuredScrollArea::sizeHint() const
{
    // QScrollArea's own measure, taken anew each time.
    const int frame = 2 * frameWidth();
    QSize size(frame, frame);
    const int line = fontMetrics().height();
    if (QWidget *content = widget())
        size += widgetResizable() ? content->sizeHint() : content->size();
    else
        size += QSize(12 * line, 8 * line);
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rheight() += horizontalScrollBar()->sizeHint().height();
    return size.boundedTo(QSize(36 * line, 24 * line));
}

bool MeasuredScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // The contents laid themselves out anew (new rows): the page's layout asks again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

bool MeasuredScrollArea::viewportEvent(QEvent *event)
{
    // Contents without a layout of their own (a passage's label with a new font) ask the view.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::viewportEvent(event);
}
