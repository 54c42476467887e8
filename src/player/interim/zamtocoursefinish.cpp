/*
 * Finish page; playSystem only clears RunState's stop-media flag.
 */
#include "zamtocoursefinish.h"

#include "runstate.h"

ZamtoCourseFinish::ZamtoCourseFinish(QWidget *parent) : ZamtoCourseWidgetBase(parent) {}

void ZamtoCourseFinish::playSystem()
{
    RunState::setStopMediaFlag(false);
}
