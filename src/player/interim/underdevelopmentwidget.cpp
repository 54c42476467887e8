/*
 * Placeholder page: whatever it loads, it reports itself finished 20 ms later through
 * signal_currentCourseFinish.
 */
#include "underdevelopmentwidget.h"

#include <QTimer>

UnderDevelopmentWidget::UnderDevelopmentWidget(QWidget *parent) : ZamtoCourseWidgetBase(parent) {}

void UnderDevelopmentWidget::loadData(const kivranevents, const int)
{
    QTimer::singleShot(20, this, [this] { emit signal_currentCourseFinish(); });
}
