/*
 * Scales a design rectangle by the current factor and sets it as the widget's geometry. Labels,
 * line edits and buttons may grow to fit their text, and the result is clipped to the parent.
 */
#include "designplacement.h"

#include "basewidget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QtGlobal>

void placeScaled(QWidget *widget, const QRect &design)
{
    if (!widget)
        return;
    const QRect scaled(BaseWidget::getScaleValue(design.x()), BaseWidget::getScaleValue(design.y()),
                       BaseWidget::getScaleValue(design.width()), BaseWidget::getScaleValue(design.height()));
    QSize size = scaled.size();
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->wordWrap())
            size.setHeight(qMax(size.height(), label->heightForWidth(size.width())));
        else if (!label->text().isEmpty())
            size = size.expandedTo(label->sizeHint());
    } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractButton *>(widget)) {
        // For example, a 16 px font line makes the box at least 20 px tall.
        size.setHeight(qMax(size.height(), widget->fontMetrics().height() + 4));
    }
    if (const QWidget *parent = widget->parentWidget()) {
        // Clipping measures from the scaled origin: a widget at x 900 in a 950 px wide parent gets
        // at most 50 px of width.
        size.setWidth(qMin(size.width(), parent->width() - scaled.x()));
        size.setHeight(qMin(size.height(), parent->height() - scaled.y()));
    }
    widget->setGeometry(QRect(scaled.topLeft(), size));
}
