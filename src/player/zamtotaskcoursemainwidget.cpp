#include "zamtotaskcoursemainwidget.h"

#include <QDebug>

#include "bottomcontrolwidget.h"
#include "playerlog.h"
#include "playerservices.h"
#include "topcontrolwidget.h"
#include "zamtocoursewidgetbase.h"
#include "zoroutermanager.h"

ZamtoTaskCourseMainWidget::ZamtoTaskCourseMainWidget(QWidget *parent)
    : ZamtoCoursePageCore(QStringLiteral("ZamtoTaskCourseMainWidget"), parent)
{
    setWindowTitle("Form");
    m_rows = taskExerciseRows();
    m_taskMessageBox = new ZamtoTaskMessageBox(this);
    m_taskMessageBox->move(0, 0);
    m_taskMessageBox->hide();
    connect(m_topWidget, &TopControlWidget::signal_back, this, &ZamtoTaskCourseMainWidget::slot_backTaskCourseMain);
    // The bar's back button reports itself as part number -1, the course page's way back. Here it
    // is the pupil's way out of the homework at any point of an activity (a reading being scored
    // included); the numbered part buttons stay without effect on this page.
    connect(m_topWidget, &TopControlWidget::signal_courseNum, this, [this](int num) {
        if (num < 0)
            slot_backTaskCourseMain();
    });
    connect(m_topWidget, &TopControlWidget::signal_curFinish, this,
            &ZamtoTaskCourseMainWidget::slot_currentCourseFinish);
    connect(m_taskMessageBox, &ZamtoTaskMessageBox::signal_taskStart, this, &ZamtoTaskCourseMainWidget::slot_taskStart);
    connect(m_taskMessageBox, &ZamtoTaskMessageBox::siganl_taskGoOn, this, &ZamtoTaskCourseMainWidget::slot_taskGoOn);
    connect(m_taskMessageBox, &ZamtoTaskMessageBox::siganl_taskBack, this, &ZamtoTaskCourseMainWidget::slot_taskBack);
}

void ZamtoTaskCourseMainWidget::updateWidgetType(UNIT_ZAMTOSCHOOL_TYPE type)
{
    m_bottomWidget->updateWidget(type);
    m_topWidget->updateWidget(type);
    qCDebug(lcPlayer) << "updateWidgetType.updateWidgetType:" << type;
    if (type == 3)
        setStyleSheet("QWidget#ZamtoTaskCourseMainWidget{background-color: #e6dec6;}");
    else
        setStyleSheet("QWidget#ZamtoTaskCourseMainWidget{background-color: rgb(255, 255, 255);}");
}

void ZamtoTaskCourseMainWidget::hideBottomWidget()
{
    m_widgetBottom->hide();
}

void ZamtoTaskCourseMainWidget::initMainCourseData(const QVector<kivranevents> &list)
{
    m_recordSaved = false;
    preparePart(list, false);
    if (m_kivrangetClassInfo.part_type == QLatin1String("summary")) {
        startSummaryOrFirst();
        return;
    }
    ZoRouterManager *router = ZoRouterManager::instance();
    if (router->isTaskMode()) {
        router->setTaskMode(false);
        showTaskMessageBox(TASK_MESSAGE_START,
                           QStringLiteral("本次作业共包含%1个活动任务，点击开始完成作业").arg(router->getPartCount()));
        return;
    }
    PlayerServices::instance().toast(QStringLiteral("开始计时"), 3, startNoticePlace());
    m_topWidget->startStudyTime();
    selectUIWithDatasourceAndCurrentStep(m_crrentOperateNum);
}

void ZamtoTaskCourseMainWidget::slot_taskStart()
{
    PlayerServices::instance().toast(QStringLiteral("开始计时"), 3, startNoticePlace());
    m_topWidget->startStudyTime();
    selectUIWithDatasourceAndCurrentStep(m_crrentOperateNum);
}

void ZamtoTaskCourseMainWidget::slot_taskGoOn()
{
    emit signal_taskPartGoOn();
}

void ZamtoTaskCourseMainWidget::slot_taskBack()
{
    leave();
}

void ZamtoTaskCourseMainWidget::saveRecordOnce()
{
    if (m_recordSaved)
        return;
    m_recordSaved = true;
    saveStudyRecord();
}

void ZamtoTaskCourseMainWidget::leave()
{
    m_partEnded = true;
    cancelPendingMove();
    // Freed before the router hears of it: a widget kept behind the hidden page would still
    // wake its idle question over the task list.
    freeCurrentWidget();
    emit signal_currentCourseFinish();
}

void ZamtoTaskCourseMainWidget::slot_currentCourseFinish()
{
    qCDebug(lcPlayer) << "ZamtoTaskCourseMainWidget slot_currentCourseFinish...";
    // A second end request (finish button and the widget's own signal) must not count the
    // activity twice; one that comes while the start box is up has no activity to end.
    if (m_partEnded || !m_taskMessageBox->isHidden())
        return;
    m_partEnded = true;
    cancelPendingMove();
    ZoRouterManager *router = ZoRouterManager::instance();
    const int i = router->getCurrentPartIndex() + 1;
    router->setCurrentPartIndex(i);
    qCDebug(lcPlayer) << "_totalIndex:" << i << router->getPartCount();
    stopCurrentWidget(true);
    saveRecordOnce();
    if (i < router->getPartCount()) {
        m_taskMessageBox->setType(TASK_MESSAGE_GOON, QStringLiteral("已完成当前活动任务，点击继续开始完成作业"));
    } else {
        freeCurrentWidget();
        m_taskMessageBox->setType(TASK_MESSAGE_ALLDONE, QStringLiteral("已完成全部任务，点击完成返回任务列表"));
    }
    m_taskMessageBox->updateSize();
    m_taskMessageBox->show();
    m_taskMessageBox->raise();
}

void ZamtoTaskCourseMainWidget::slot_backPartList()
{
    if (fromStaleWidget())
        return;
    // The widget is stopped where it stands: a move it asked for in the same turn is dropped.
    cancelPendingMove();
    stopCurrentWidget(true);
    saveRecordOnce();
}

void ZamtoTaskCourseMainWidget::slot_relearn()
{
    ZoRouterManager::instance()->setCurrentPartIndex(0);
    slot_backPartList();
}

void ZamtoTaskCourseMainWidget::showTaskMessageBox(TaskMessageBoxType type, QString text)
{
    m_taskMessageBox->setType(type, text);
    m_taskMessageBox->updateSize();
    m_taskMessageBox->show();
    m_taskMessageBox->raise();
}

void ZamtoTaskCourseMainWidget::slot_backTaskCourseMain()
{
    slot_backPartList();
    leave();
}
