/*
 * Plays one part of a lesson on the shared course page and handles how the part is left. When a
 * part finishes and the router still has a later part, the widget is stopped, the study record
 * saved, and the page left so the router can go on. After the last part, a finish page is put up
 * whose back and relearn buttons lead out. Back, relearn and a chosen part number each pass
 * through mayLeave before leaving, so a part is left only once.
 */
#include "zamtocoursemainwidget.h"

#include <QDebug>

#include "bottomcontrolwidget.h"
#include "playerlog.h"
#include "topcontrolwidget.h"
#include "zamtocoursefinish.h"
#include "zoroutermanager.h"

ZamtoCourseMainWidget::ZamtoCourseMainWidget(QWidget *parent)
    : ZamtoCoursePageCore(QStringLiteral("ZamtoCourseMainWidget"), parent)
{
    setMinimumSize(900, 600);
    // The factory rows that placeEvent looks up for each event's page are kept here;
    // exerciseRows() lets them be changed later.
    m_rows = courseExerciseRows();
    connect(m_topWidget, &TopControlWidget::signal_back, this, &ZamtoCourseMainWidget::slot_backPartList);
    connect(m_topWidget, &TopControlWidget::signal_courseNum, this, &ZamtoCourseMainWidget::slot_partNumber);
}

void ZamtoCourseMainWidget::initMainCourseData(const QVector<kivranevents> &list)
{
    m_finishPageOpen = false;
    preparePart(list, true);
    startSummaryOrFirst();
}

void ZamtoCourseMainWidget::setSchoolType(int type)
{
    m_bottomWidget->updateWidget(UNIT_ZAMTOSCHOOL_TYPE(type));
    m_topWidget->updateWidget(UNIT_ZAMTOSCHOOL_TYPE(type));
}

void ZamtoCourseMainWidget::slot_currentCourseFinish()
{
    qCDebug(lcPlayer) << "ZamtoCourseMainWidget slot_currentCourseFinish...";
    // A part ends once: a second finish report, such as a widget signalling after the page already
    // moved on, is dropped.
    if (m_partEnded)
        return;
    m_partEnded = true;
    cancelPendingMove();
    ZoRouterManager *router = ZoRouterManager::instance();
    // The index is advanced before the check: with 4 parts and index 2, i is 3 and the page leaves
    // for part 3; at index 3, i is 4 and the finish page follows.
    const int i = router->getCurrentPartIndex() + 1;
    router->setCurrentPartIndex(i);
    if (i < router->getPartCount()) {
        stopCurrentWidget(true);
        saveStudyRecord();
        leave();
        return;
    }
    if (m_currentWidget)
        m_currentWidget->stopPlayMedia(false);
    saveStudyRecord();
    freeCurrentWidget();
    router->setCurrentPartIndex(i + 1);
    // The finish page is held as the current widget, so a later freeCurrentWidget removes and
    // deletes it like any exercise page.
    auto *finish = new ZamtoCourseFinish(nullptr);
    m_currentWidget = finish;
    m_finishPageOpen = true;
    finish->show();
    addToOperateArea(finish);
    finish->slot_widgetResize();
    finish->playSystem();
    m_widgetBottom->hide();
    connect(finish, &ZamtoCourseWidgetBase::signal_backPartList, this, &ZamtoCourseMainWidget::slot_backPartList);
    connect(finish, &ZamtoCourseWidgetBase::signal_relearn, this, &ZamtoCourseMainWidget::slot_relearn);
}

bool ZamtoCourseMainWidget::mayLeave()
{
    // A button on a widget that is no longer current cannot leave the part.
    if (fromStaleWidget())
        return false;
    if (!m_partEnded)
        return true;
    // Once a part is left, only the finish page still leads on, and once.
    if (!m_finishPageOpen)
        return false;
    m_finishPageOpen = false;
    return true;
}

void ZamtoCourseMainWidget::leave()
{
    m_partEnded = true;
    m_finishPageOpen = false;
    cancelPendingMove();
    // Freed before the router hears of it, since it may start the next part at once. A
    // widget kept alive behind the hidden page would still wake its idle question.
    freeCurrentWidget();
    emit signal_currentCourseFinish();
}

void ZamtoCourseMainWidget::slot_backPartList()
{
    if (!mayLeave())
        return;
    stopCurrentWidget(true);
    saveStudyRecord();
    leave();
}

void ZamtoCourseMainWidget::slot_relearn()
{
    if (!mayLeave())
        return;
    // Relearning starts the lesson again from part 0.
    ZoRouterManager::instance()->setCurrentPartIndex(0);
    stopCurrentWidget(true);
    saveStudyRecord();
    leave();
}

void ZamtoCourseMainWidget::slot_partNumber(int n)
{
    if (!mayLeave())
        return;
    ZoRouterManager::instance()->setCurrentPartIndex(n);
    stopCurrentWidget(true);
    saveStudyRecord();
    leave();
}
