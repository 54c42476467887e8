/*
 * Base of the course pages: it starts a five-minute idle timer on construction, and stopPlayMedia
 * ignores its argument and sets RunState's stop-media flag.
 */
#include "zamtocoursewidgetbase.h"

#include <QTimer>

#include "runstate.h"

ZamtoCourseWidgetBase::ZamtoCourseWidgetBase(QWidget *parent)
    : BaseWidget(parent), m_idleTimer(new QTimer(this))
{
    m_idleTimer->setInterval(300000);
    m_idleTimer->start();
}

void ZamtoCourseWidgetBase::stopPlayMedia(bool)
{
    RunState::setStopMediaFlag(true);
}

void ZamtoCourseWidgetBase::stopIdleTimer()
{
    m_idleTimer->stop();
}
