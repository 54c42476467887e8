#include "zamtocoursepagecore.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "bottomcontrolwidget.h"
#include "exercisepage.h"
#include "headcontrolwidget.h"
#include "partsteps.h"
#include "playerlog.h"
#include "playerservices.h"
#include "sqlutlity.h"
#include "topcontrolwidget.h"
#include "zamtocoursewidgetbase.h"
#include "zamtomainwindow.h"
#include "zoroutermanager.h"

ZamtoCoursePageCore::ZamtoCoursePageCore(const QString &objectName, QWidget *parent) : BaseWidget(parent)
{
    setupUi(objectName);
    initControlWidgets();
    m_moveTimer = new QTimer(this);
    m_moveTimer->setSingleShot(true);
    m_moveTimer->setInterval(0);
    connect(m_moveTimer, &QTimer::timeout, this, &ZamtoCoursePageCore::doPlayNext);
    moveToScreenCenter();
}

void ZamtoCoursePageCore::setupUi(const QString &objectName)
{
    setObjectName(objectName);
    resize(960, 600);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *base = new QWidget(this);
    base->setObjectName("ZamtoCourseMainWidgetBase");
    base->setStyleSheet("QWidget#ZamtoCourseMainWidgetBase\n{\nborder:1px solid #999999;\n}");
    outer->addWidget(base);
    auto *column = new QVBoxLayout(base);
    column->setSpacing(5);
    column->setContentsMargins(0, 1, 0, 1);

    m_widgetHead = new QWidget(base);
    m_widgetHead->setObjectName("widgetHead");
    m_widgetHead->setFixedHeight(70);
    m_verticalLayoutHead = new QVBoxLayout(m_widgetHead);
    m_verticalLayoutHead->setObjectName("verticalLayout_head");
    m_verticalLayoutHead->setContentsMargins(0, 0, 0, 0);
    // The title bar and the top bar's minimum fill the head exactly.
    m_verticalLayoutHead->setSpacing(0);

    m_widgetOperate = new QWidget(base);
    m_widgetOperate->setObjectName("widgetOperate");
    m_widgetOperate->setMinimumHeight(111);
    m_horizontalLayout = new QHBoxLayout(m_widgetOperate);
    m_horizontalLayout->setObjectName("horizontalLayout");
    m_horizontalLayout->setContentsMargins(0, 0, 0, 0);

    m_widgetBottom = new QWidget(base);
    m_widgetBottom->setObjectName("widgetBottom");
    m_widgetBottom->setFixedHeight(70);
    m_horizontalLayoutBottom = new QHBoxLayout(m_widgetBottom);
    m_horizontalLayoutBottom->setObjectName("horizontalLayout_bottom");
    m_horizontalLayoutBottom->setContentsMargins(0, 0, 0, 0);

    column->addWidget(m_widgetHead, 2);
    column->addWidget(m_widgetOperate, 15);
    column->addWidget(m_widgetBottom, 2);
}

void ZamtoCoursePageCore::initControlWidgets()
{
    m_headWidget = new HeadControlWidget(this);
    m_topWidget = new TopControlWidget(this);
    m_bottomWidget = new BottomControlWidget(this);
    m_hiddenButton = new QPushButton(this);
    m_hiddenButton->hide();
    m_verticalLayoutHead->addWidget(m_headWidget);
    m_verticalLayoutHead->addWidget(m_topWidget);
    m_horizontalLayoutBottom->addWidget(m_bottomWidget);
    m_horizontalLayoutBottom->addWidget(m_hiddenButton);

    connect(m_bottomWidget, &BottomControlWidget::signal_playNext, this, &ZamtoCoursePageCore::slot_playNext);
    connect(m_bottomWidget, &BottomControlWidget::signal_display_readingSrfinishButton, this,
            &ZamtoCoursePageCore::slot_readingSr_readingSrfinishButton);
    connect(m_bottomWidget, &BottomControlWidget::signal_playPrev, this, &ZamtoCoursePageCore::slot_playPrev);
    connect(m_bottomWidget, &BottomControlWidget::signal_palyPause, this, &ZamtoCoursePageCore::slot_palyPause);
    connect(m_bottomWidget, &BottomControlWidget::signal_playRepeat, this, &ZamtoCoursePageCore::slot_playRepeat);
    connect(m_headWidget, &HeadControlWidget::signal_widgetClose, this, &ZamtoCoursePageCore::slot_closeWidget);
    connect(m_headWidget, &HeadControlWidget::signal_widgetMax, this, &ZamtoCoursePageCore::slot_maxWidget);
    connect(m_headWidget, &HeadControlWidget::signal_widgetMin, this,
            [] { ZamtoMainWindow::instance()->slot_utilMinWidget(); });
}

void ZamtoCoursePageCore::setCourseNum(int total, int current, const QString &title)
{
    m_topWidget->setCourseNum(total, current, title);
}

void ZamtoCoursePageCore::leavePart()
{
    // The rows written so far stay in their group for the upload after the next log-in.
    m_partEnded = true;
    cancelPendingMove();
    stopCurrentWidget(true);
    freeCurrentWidget();
    m_topWidget->stopStudyTime();
}

void ZamtoCoursePageCore::setBottomStripVisible(bool visible)
{
    m_widgetBottom->setVisible(visible);
}

void ZamtoCoursePageCore::setBottomControlEnabled(bool enabled)
{
    m_bottomWidget->setEnabled(enabled);
}

QWidget *ZamtoCoursePageCore::startNoticePlace()
{
    // The page has just been brought up: its bars take their places for this window size first.
    if (QLayout *l = layout())
        l->activate();
    return m_topWidget->studyClock();
}

void ZamtoCoursePageCore::preparePart(const QVector<kivranevents> &list, bool withToastAndClock)
{
    ZoRouterManager *router = ZoRouterManager::instance();
    PlayerServices &services = PlayerServices::instance();
    m_bottomWidget->updateWidget(router->getCurrentClassType());
    if (withToastAndClock)
        services.toast(QStringLiteral("开始计时"), 3, startNoticePlace());
    services.engineInit();
    if (withToastAndClock)
        m_topWidget->startStudyTime();
    m_groupId = SqlUtlity::instance()->createGroupId();
    router->setGroupId(m_groupId);
    freeCurrentWidget();
    router->setStartTime(SqlUtlity::getTimestamp());
    router->setStopMediaFlag(false);
    m_currentOperateData = list;
    m_crrentOperateNum = 0;
    m_summaryIndex = 0;
    cancelPendingMove();
    m_partEnded = false;
    m_kivrangetClassInfo = router->getClassInfo();
    m_topWidget->setShowOrHideEngButton(m_kivrangetClassInfo.eng);
    m_topWidget->hideTrophys();

    // A homework task asks one of its events, a page of questions some of them: drawn by chance.
    const QVector<kivranevents> drawn =
        PartSteps::drawnList(m_kivrangetClassInfo, m_currentOperateData, [] { return playerRandom(); });
    if (PartSteps::drawsOneEvent(m_kivrangetClassInfo) && !drawn.isEmpty()) {
        // The task's introduction: the items meant for the drawn event's type, or all of them.
        const QVector<kivranevents> systems = router->takeSystemsData();
        QVector<kivranevents> matching;
        for (const kivranevents &e : systems) {
            if (e.system_key == drawn.first().type)
                matching << e;
        }
        router->setSystemsData(matching.isEmpty() ? systems : matching);
    }
    m_currentOperateData = drawn;
}

void ZamtoCoursePageCore::startSummaryOrFirst()
{
    if (m_kivrangetClassInfo.part_type == QLatin1String("summary")) {
        if (m_summaryIndex < m_kivrangetClassInfo.eventLists.size()) {
            m_currentOperateData = m_kivrangetClassInfo.eventLists.at(m_summaryIndex).events;
            m_crrentOperateNum = 0;
            selectUIWithDatasourceAndCurrentStep(0);
        } else {
            emit signal_currentCourseFinish();
        }
        return;
    }
    selectUIWithDatasourceAndCurrentStep(m_crrentOperateNum);
}

void ZamtoCoursePageCore::nextOperate(const int _operateNum)
{
    qCDebug(lcPlayer) << " m_currentOperateData size:" << m_currentOperateData.size();
    qCDebug(lcPlayer) << " m_currentOperateData _operateNum:" << _operateNum;
    if (m_currentWidget)
        m_currentWidget->stopPlayMedia(false);
    const PartSteps::Next next =
        PartSteps::next(m_kivrangetClassInfo, m_currentOperateData, _operateNum, m_summaryIndex);
    switch (next.kind) {
    case PartSteps::Next::Event:
        selectUIWithDatasourceAndCurrentStep(next.step);
        break;
    case PartSteps::Next::Group:
        m_summaryIndex = next.group;
        nextSummaryGroup(m_summaryIndex);
        break;
    case PartSteps::Next::PartEnds:
        slot_currentCourseFinish();
        break;
    }
}

void ZamtoCoursePageCore::nextSummaryGroup(int index)
{
    if (m_kivrangetClassInfo.part_type != QLatin1String("summary"))
        return;
    if (index < m_kivrangetClassInfo.eventLists.size()) {
        m_currentOperateData = m_kivrangetClassInfo.eventLists.at(index).events;
        m_crrentOperateNum = 0;
        // A group is a list of its own: its pages are built for it and given it, but for a first
        // event that keeps the page up (PartSteps::keepsPageIntoGroup).
        PartSteps::Stand up;
        up.pageUpHoldsList = m_pageUpHoldsList;
        if (m_currentWidget && PartSteps::keepsPageIntoGroup(m_kivrangetClassInfo, player(), m_currentOperateData, up))
            m_built = PartSteps::Stand::Built();
        else
            freeCurrentWidget();
        selectUIWithDatasourceAndCurrentStep(0);
    } else {
        // The part is left: the last group's widget must not end it again later.
        m_partEnded = true;
        cancelPendingMove();
        freeCurrentWidget();
        emit signal_currentCourseFinish();
    }
}

void ZamtoCoursePageCore::freeCurrentWidget()
{
    // A page held for an event passed over goes with the page before it.
    m_built = PartSteps::Stand::Built();
    if (!m_currentWidget)
        return;
    ZamtoCourseWidgetBase *w = m_currentWidget;
    m_currentWidget = nullptr;
    m_currentClass.clear();
    w->stopIdleTimer();
    m_horizontalLayout->removeWidget(w);
    w->close();
    w->deleteLater();
}

void ZamtoCoursePageCore::stopCurrentWidget(bool stop)
{
    if (!m_currentWidget)
        return;
    m_currentWidget->stopPlayMedia(stop);
    m_currentWidget->stopIdleTimer();
}

void ZamtoCoursePageCore::addToOperateArea(QWidget *w)
{
    if (m_horizontalLayout->indexOf(w) < 0)
        m_horizontalLayout->addWidget(w);
    w->show();
}

bool ZamtoCoursePageCore::runSteps(const QVector<ExerciseStep> &steps, const kivranevents &event, int step)
{
    const ExerciseClassRegistry &registry = ExerciseClassRegistry::instance();
    ExerciseArgs args;
    args.events = &m_currentOperateData;
    args.step = step;
    args.event = &event;
    args.displayArticle = m_kivrangetClassInfo.display_article;
    args.topBar = m_topWidget;
    // A page may hand over inside its load or a setter (nothing to ask, nothing to play): the
    // part may then be on another event, or left, by the time the call returns.
    const QPointer<ZamtoCourseWidgetBase> w = m_currentWidget;
    const int selection = m_selection;
    const auto stillShowing = [&] { return m_currentWidget == w && m_selection == selection; };
    for (const ExerciseStep &s : steps) {
        if (!s.onlyForType.isEmpty() && s.onlyForType != event.type)
            continue;
        switch (s.op) {
        case ExerciseOp::LoadData:
            if (w)
                w->loadData(event, step);
            break;
        case ExerciseOp::QuizFlagIfQuiz:
            if (m_currentWidget && ExercisePage::isQuizPart(m_kivrangetClassInfo))
                m_currentWidget->m_isMasteryTest = 1;
            break;
        case ExerciseOp::HideStrip:
            m_widgetBottom->hide();
            break;
        case ExerciseOp::ShowPage:
            show();
            break;
        case ExerciseOp::RecordButtonsOff:
            m_bottomWidget->setRecordButtonEnabled(false);
            break;
        case ExerciseOp::BottomInvisible:
            m_bottomWidget->setBottomVisible(false);
            break;
        case ExerciseOp::HideBottomBar:
            m_bottomWidget->hide();
            break;
        case ExerciseOp::HidePrevNext:
            m_bottomWidget->hidePrevNextButton(true);
            break;
        case ExerciseOp::HideEngButton:
            m_topWidget->setShowOrHideEngButton(0);
            break;
        case ExerciseOp::HideMidWidget:
            m_bottomWidget->hideMidWidget(true);
            break;
        case ExerciseOp::FinishButtonOn:
            m_topWidget->setFinishButtonVisible(true);
            break;
        default:
            registry.call(m_currentWidget, s.op, args);
            break;
        }
        if (!stillShowing())
            return false;
    }
    return true;
}

void ZamtoCoursePageCore::selectUIWithDatasourceAndCurrentStep(int step)
{
    ZoRouterManager *router = ZoRouterManager::instance();
    PartSteps::Stand stand;
    stand.list = &m_currentOperateData;
    stand.step = step;
    stand.pageUp = m_currentWidget ? m_currentClass : QString();
    stand.pageUpHoldsList = m_currentWidget && m_pageUpHoldsList;
    // What the page up keeps for its summary, as it keeps it.
    if (auto *page = qobject_cast<ExercisePage *>(m_currentWidget.data())) {
        stand.summaryEvents = page->keptSummaryEvents();
        stand.summaryQuestions = page->keptSummaryQuestions();
    }
    stand.built = m_built;
    stand.introductionLeft = !router->getClassInfo().systems.isEmpty();
    const PartSteps::Placing placed = PartSteps::placeEvent(m_kivrangetClassInfo, player(), stand, m_rows);
    if (placed.kind == PartSteps::Placing::PastTheEnd) {
        emit signal_currentCourseFinish();
        return;
    }
    ++m_selection;
    router->setStopMediaFlag(false);
    m_bottomWidget->updateWidget(router->getCurrentClassType());
    m_crrentOperateNum = step;
    const kivranevents event = m_currentOperateData.at(step);
    m_widgetBottom->show();
    m_bottomWidget->setBottomVisible(true);
    m_bottomWidget->show();
    if (isTaskPage())
        m_topWidget->setFinishButtonVisible(false);
    m_topWidget->setEventText(event.text.trimmed());
    m_bottomWidget->setRecordButtonEnabled(true);
    m_bottomWidget->hidePrevNextButton(false);

    if (placed.kind == PartSteps::Placing::PassageRun) {
        cancelPendingMove();
        m_crrentOperateNum = placed.next;
        nextOperate(placed.next);
        return;
    }
    const ExerciseRow &row = *placed.row;
    const int selection = m_selection;
    // Told once the event is where it goes, unless the page went on meanwhile.
    const auto tellPlaced = [this, selection, step] {
        if (m_selection == selection && PlayerServices::instance().eventPlaced)
            PlayerServices::instance().eventPlaced(step);
    };
    if (!runSteps(row.first, event, step))
        return;
    // A type that keeps the page before it, with no page up or built (the part's first event):
    // nothing shows, and the pupil goes on with the bottom bar (the part check refuses such a part).
    if (placed.kind == PartSteps::Placing::NoPageUp) {
        tellPlaced();
        return;
    }
    // The page's needs say what it does with the event; one it passes over it is never given.
    const PageNeeds::Verdict verdict = PartSteps::verdict(placed, QStringLiteral("events[%1]").arg(step));
    const bool passesOver = verdict.problem.isEmpty() && verdict.way == PageNeeds::Way::PassesOver;
    if (passesOver)
        qCDebug(lcPlayer) << "event" << step << "of type" << event.type << "is passed over:" << verdict.reason;
    // Whether the page shows its summary on an event it passes over: the page is told so, and a page
    // built for such an event is put up only then.
    const bool showSummary = passesOver && PartSteps::summaryOnPassOver(stand, placed);
    PartSteps::Stand updated = stand;
    PartSteps::updateStand(updated, placed, verdict, showSummary);
    if (placed.kind == PartSteps::Placing::KeptPage) {
        // A page kept for an event it passes over stays up for the events after it.
        if (passesOver) {
            m_currentWidget->passOverEvent(event, step, showSummary);
            tellPlaced();
            return;
        }
        if (row.noWidget) {
            finishSelection(row, event, step, false);
            tellPlaced();
            return;
        }
        runSteps(row.onKept.isEmpty() ? QVector<ExerciseStep>{{ExerciseOp::LoadData, QString()}} : row.onKept, event,
                 step);
        tellPlaced();
        return;
    }
    if (placed.kind == PartSteps::Placing::BuiltPage) {
        // The page the event before it was passed over on is built now, as it was for that event,
        // and takes this one; passed over here too, it stays unbuilt for the next.
        if (passesOver && !showSummary) {
            requestNext();
            tellPlaced();
            return;
        }
        m_pageUpHoldsList = updated.pageUpHoldsList;
        if (!buildHeldPage(placed.page))
            return;
        m_built = updated.built;
    } else {
        freeCurrentWidget();
        m_built = updated.built;
        m_pageUpHoldsList = updated.pageUpHoldsList;
        // A page is built for an event it passes over only where it shows the part's summary on
        // it: given its setters, another would start what it is never to show (a passage laid
        // out, the part's introduction taken). It is built when a type that keeps it comes.
        if (passesOver && !showSummary) {
            requestNext();
            tellPlaced();
            return;
        }
        if (!buildPage(placed.page, row, event, step))
            return;
    }
    if (passesOver) {
        // Built or kept for the summary it shows on the event, the page is put up with it.
        const QPointer<ZamtoCourseWidgetBase> w = m_currentWidget;
        m_currentWidget->passOverEvent(event, step, true);
        if (m_currentWidget != w || m_selection != selection)
            return;
        putUpCurrentWidget();
        tellPlaced();
        return;
    }
    finishSelection(row, event, step, true);
    tellPlaced();
}

bool ZamtoCoursePageCore::buildHeldPage(const QString &page)
{
    const int heldStep = m_built.step;
    const kivranevents heldEvent = m_currentOperateData.value(heldStep);
    return buildPage(page, findExerciseRow(m_rows, heldEvent.type), heldEvent, heldStep);
}

bool ZamtoCoursePageCore::buildPage(const QString &page, const ExerciseRow &row, const kivranevents &event, int step)
{
    m_currentWidget = ExerciseClassRegistry::instance().create(page);
    m_currentClass = page;
    // Connected before anything is asked of it, its first load included.
    connectWidget(m_currentWidget);
    return runSteps(row.onNew, event, step);
}

void ZamtoCoursePageCore::putUpCurrentWidget()
{
    if (keepsEnabledWhilePlaying(m_currentWidget))
        m_currentWidget->setIsSetEnabled(false);
    else if (isTaskPage())
        m_currentWidget->setIsSetEnabled(true);
    if (!isTaskPage())
        raise();
    show();
    addToOperateArea(m_currentWidget);
}

void ZamtoCoursePageCore::finishSelection(const ExerciseRow &row, const kivranevents &event, int step, bool built)
{
    if (!m_currentWidget || !runSteps({{ExerciseOp::LoadData, QString()}}, event, step))
        return;
    // A page built for its event that went on inside its load has nothing of it to show: the
    // next event follows at once, and the page is not put up in between, blank. It goes, so that
    // the next event builds its page anew rather than keep one that was never put up. A page
    // that was up stays up.
    if (built && m_moveTimer->isActive()) {
        freeCurrentWidget();
        return;
    }
    putUpCurrentWidget();
    if (!row.noWidget) {
        if (!runSteps(row.tail, event, step))
            return;
    } else {
        // A widget kept by a type without a class of its own still gets its class's tail.
        const ExerciseClassRegistry &registry = ExerciseClassRegistry::instance();
        for (const ExerciseRow &r : m_rows) {
            if (!r.tail.isEmpty() && registry.classIsA(m_currentClass, r.className)) {
                if (!runSteps(r.tail, event, step))
                    return;
                break;
            }
        }
    }
    slot_widgetResize();
}

void ZamtoCoursePageCore::connectWidget(ZamtoCourseWidgetBase *w)
{
    connect(w, &ZamtoCourseWidgetBase::signal_playNext, this, &ZamtoCoursePageCore::slot_playNext);
    connect(w, &ZamtoCourseWidgetBase::signal_type_finish, this, &ZamtoCoursePageCore::slot_type_finish);
    connect(w, &ZamtoCourseWidgetBase::signal_hideButtomWidget, this, &ZamtoCoursePageCore::slot_hideButtomWidget);
    connect(w, &ZamtoCourseWidgetBase::signal_currentCourseFinish, this, &ZamtoCoursePageCore::onWidgetFinish);
    connect(w, &ZamtoCourseWidgetBase::signal_backPartList, this, &ZamtoCoursePageCore::slot_backPartList);
    connect(w, &ZamtoCourseWidgetBase::signal_stepShown, this, &ZamtoCoursePageCore::followWidgetStep);
}

void ZamtoCoursePageCore::followWidgetStep(int step)
{
    if (m_partEnded || fromStaleWidget() || step < 0 || step >= m_currentOperateData.size())
        return;
    // The widget has moved on by itself: next and previous count from the event it shows, and a
    // move asked for the event it left is already made.
    cancelPendingMove();
    m_crrentOperateNum = step;
    m_topWidget->setEventText(m_currentOperateData.at(step).text.trimmed());
    if (PlayerServices::instance().eventPlaced)
        PlayerServices::instance().eventPlaced(step);
}

bool ZamtoCoursePageCore::fromStaleWidget() const
{
    auto *fromWidget = qobject_cast<ZamtoCourseWidgetBase *>(sender());
    return fromWidget && fromWidget != m_currentWidget;
}

void ZamtoCoursePageCore::onWidgetFinish()
{
    if (fromStaleWidget())
        return;
    slot_currentCourseFinish();
}

void ZamtoCoursePageCore::slot_playNext()
{
    // A widget that is no longer on screen (closed, waiting for deletion) cannot move the page.
    if (fromStaleWidget())
        return;
    requestNext();
}

void ZamtoCoursePageCore::requestNext()
{
    if (ZoRouterManager::instance()->getPauseFlag() || m_partEnded)
        return;
    // Several requests for the same event (a widget that signals twice) make one move.
    if (m_moveTimer->isActive())
        return;
    m_moveTimer->start();
}

void ZamtoCoursePageCore::cancelPendingMove()
{
    m_moveTimer->stop();
}

void ZamtoCoursePageCore::doPlayNext()
{
    // The part may have been left or paused in the turn that asked for the move.
    if (m_partEnded || ZoRouterManager::instance()->getPauseFlag())
        return;
    m_crrentOperateNum += 1;
    nextOperate(m_crrentOperateNum);
    qCDebug(lcPlayer) << " ZamtoCourseMainWidget m_crrentOperateNum:" << m_crrentOperateNum;
}

void ZamtoCoursePageCore::slot_playPrev()
{
    cancelPendingMove();
    m_crrentOperateNum -= 1;
    if (m_crrentOperateNum < 0) {
        m_crrentOperateNum = 0;
        return;
    }
    nextOperate(m_crrentOperateNum);
}

void ZamtoCoursePageCore::slot_playRepeat()
{
    cancelPendingMove();
    nextOperate(m_crrentOperateNum);
}

void ZamtoCoursePageCore::slot_palyPause()
{
    PlayerServices::instance().mediaPlayOrPause();
}

void ZamtoCoursePageCore::slot_readingSr_readingSrfinishButton()
{
    const ExerciseClassRegistry &registry = ExerciseClassRegistry::instance();
    if (registry.isA(m_currentWidget, QStringLiteral("MReadingSrWidget")))
        registry.call(m_currentWidget, ExerciseOp::ShowOrHideFinishWidget, ExerciseArgs());
}

void ZamtoCoursePageCore::slot_type_finish(QString type)
{
    // After the part has been left a late request would start playing on a hidden page.
    if (m_partEnded || fromStaleWidget())
        return;
    skipType(type);
}

void ZamtoCoursePageCore::skipType(const QString &type)
{
    const int after = PartSteps::afterRun(m_currentOperateData, type);
    cancelPendingMove();
    m_crrentOperateNum = after;
    nextOperate(after);
}

void ZamtoCoursePageCore::slot_hideButtomWidget(bool _flag)
{
    m_widgetBottom->setVisible(!_flag);
}

void ZamtoCoursePageCore::slot_closeWidget()
{
    PlayerServices &services = PlayerServices::instance();
    const int answer = services.ask(this, QStringLiteral("提示"), QStringLiteral("您确定要退出吗?"),
                                    QStringLiteral("确定"), QStringLiteral("取消"));
    if (answer == 1)
        services.exitApplication(0);
}

void ZamtoCoursePageCore::slot_maxWidget()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

void ZamtoCoursePageCore::saveStudyRecord()
{
    ZoRouterManager *router = ZoRouterManager::instance();
    const QMap<QString, QString> row = partSummaryRow(router->getClassInfo(), m_topWidget->getStudyTime());
    // The finish page's record comes after the part's own, when the upload may have the group.
    keepPartSummaryRow(row);
    PlayerServices::instance().startUpload(this);
    router->updateRepeatCount(0);
    router->updateAbcCount(0);
    router->updateMicCount(0);
    router->updateHeadCount(0);
    m_topWidget->keepTimeStop();
}

void ZamtoCoursePageCore::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    const int h = int(70 * getScaleFactor());
    m_widgetBottom->setMinimumHeight(h);
    m_widgetBottom->setMaximumHeight(h);
    m_widgetHead->setMinimumHeight(h);
    m_widgetHead->setMaximumHeight(h);
}
