/*
 * Runs the homework grid. requestPage asks the server for one page of tasks at an offset, and the
 * success slot turns each task into a card placed four to a row. Scrolling to within two pixels of
 * the bottom asks for the next page, unless a request is pending or the last page has come.
 * m_holder marks the newest request, so takeReply drops older replies. refreshTaskList, also run
 * when the router reports the current task course finished, empties the grid and starts again from
 * offset 0.
 */
#include "zamtotasklistwidget.h"

#include <QDebug>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "entitynetworkreplyholder.h"
#include "latestreply.h"
#include "promptmessagewidget.h"
#include "usercentrelog.h"
#include "zamtomainwindow.h"
#include "zamtotasklistitem.h"
#include "zamtowebhttpapi.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

ZamtoTaskListWidget::ZamtoTaskListWidget(QWidget *parent) : BaseWidget(parent)
{
    // Registered by name so zamtoTaskInfo can travel by value through queued connections and
    // string-based signal signatures.
    qRegisterMetaType<zamtoTaskInfo>("zamtoTaskInfo");
    setupUi();
    connect(ZoRouterManager::instance(), &ZoRouterManager::signal_currentTaskCourseFinish, this,
            &ZamtoTaskListWidget::refreshTaskList);
    connect(m_ui.scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ZamtoTaskListWidget::slot_scrollValueChanged);
    // A change of the main window's UI size rescales every card, as a resize of this widget does.
    connect(ZamtoMainWindow::instance(), &ZamtoMainWindow::signalUISizeChange, this,
            &ZamtoTaskListWidget::resizeCards);
}

void ZamtoTaskListWidget::setupUi()
{
    setObjectName(QStringLiteral("ZamtoTaskListWidget"));
    resize(710, 534);

    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_ui.scrollArea = new QScrollArea(this);
    m_ui.scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // The contents take the viewport's width, while their height grows with the grid, which moves
    // the vertical scroll bar's maximum as pages arrive.
    m_ui.scrollArea->setWidgetResizable(true);
    m_ui.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui.scrollAreaWidgetContents = new QWidget();
    m_ui.scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_ui.verticalLayout_2 = new QVBoxLayout(m_ui.scrollAreaWidgetContents);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setSpacing(0);
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    m_ui.widgetBack = new QWidget(m_ui.scrollAreaWidgetContents);
    m_ui.widgetBack->setObjectName(QStringLiteral("widgetBack"));
    m_ui.widgetBack->setStyleSheet(QStringLiteral("QWidget#widgetBack\n{\nbackground-color: #f4f9fc;\n}"));
    m_ui.gridLayout = new QGridLayout(m_ui.widgetBack);
    m_ui.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_ui.gridLayout->setHorizontalSpacing(20);
    m_ui.gridLayout->setVerticalSpacing(25);
    m_ui.gridLayout->setContentsMargins(50, 25, 50, 20);
    // Cards fill the grid from the top left, however few there are.
    m_ui.gridLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_ui.verticalLayout_2->addWidget(m_ui.widgetBack);

    m_ui.scrollArea->setWidget(m_ui.scrollAreaWidgetContents);
    m_ui.verticalLayout->addWidget(m_ui.scrollArea);
}

QList<ZamtoTaskListItem *> ZamtoTaskListWidget::cards() const
{
    QList<ZamtoTaskListItem *> list;
    // Cards already deleted read as null through QPointer and are skipped.
    for (const QPointer<ZamtoTaskListItem> &card : m_cardList)
        if (card)
            list << card;
    return list;
}

void ZamtoTaskListWidget::refreshTaskList()
{
    // Reset before the request, so the new first page is placed from row 0, column 0 and scrolling
    // may ask for more again.
    m_gridCount = 0;
    m_offset = 0;
    m_atEnd = false;
    // Cards wait for their deletion hidden and deaf, so a late download report cannot start
    // a task from a card that is no longer shown.
    for (const QPointer<ZamtoTaskListItem> &card : qAsConst(m_cardList)) {
        if (!card)
            continue;
        card->hide();
        disconnect(card, nullptr, this, nullptr);
    }
    clearLayout(m_ui.gridLayout);
    m_cardList.clear();
    // Asks from m_offset, which was just set to 0.
    getKivranTaskList();
}

void ZamtoTaskListWidget::getKivranTaskList()
{
    requestPage(m_offset);
}

void ZamtoTaskListWidget::requestPage(int offset)
{
    // A newer request makes the older one's reply stale; it is dropped when it comes.
    m_pendingOffset = offset;
    // Blocks further scroll requests until takeReply accepts a reply to this request.
    m_requestPending = true;
    EntityNetworkReplyHolder *holder = ZamtoWebHttpApi::getKivrangetTaskList(this, m_pageSize, offset);
    // From here on, only this holder's replies pass takeReply.
    m_holder = holder;
    connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &ZamtoTaskListWidget::slot_onGetKivranTaskListSuccess);
    connect(holder, &EntityNetworkReplyHolder::signal_onError, this,
            &ZamtoTaskListWidget::slot_onGetKivranTaskListFailure);
    // Every failure (server error, network error, time-out) comes through here, the time-out
    // only through here.
    connect(holder, &EntityNetworkReplyHolder::signal_onFailure, this, &ZamtoTaskListWidget::slot_requestFailed);
}

bool ZamtoTaskListWidget::takeReply()
{
    if (!takeLatestReply(sender(), m_holder))
        return false;
    m_requestPending = false;
    return true;
}

void ZamtoTaskListWidget::slot_requestFailed()
{
    // The offset stays on the last page that arrived, so the next scroll asks again.
    if (takeReply() && isVisible())
        promptMessageWidget::showLoadFailure();
}

void ZamtoTaskListWidget::slot_onGetKivranTaskListSuccess(QString response)
{
    if (!takeReply())
        return;
    // The offset moves only when a page arrives. For example, m_offset 0 with a request at 20
    // becomes 20 here.
    m_offset = m_pendingOffset;
    qCInfo(lcUserCentre) << "slot_onGetKivranTaskListSuccess:" << response;

    HttpEntity<QVector<zamtoTaskInfo>> entity;
    fromJson(response, entity);
    const QVector<zamtoTaskInfo> &tasks = entity.data;
    // With a page size of 20, a reply of 13 tasks sets m_atEnd and stops further scroll requests.
    // A full page of 20 leaves it false even if nothing follows, so one more request is made,
    // which comes back empty.
    m_atEnd = tasks.size() < m_pageSize;
    // The card size scales from a 200 by 205 design size, the same call resizeCards uses.
    const QSize cardSize = getScaleSize(200, 205);
    for (const zamtoTaskInfo &task : tasks) {
        auto *card = new ZamtoTaskListItem(this);
        card->loadTaskData(task);
        card->setFixedSize(cardSize);
        connect(card, &ZamtoTaskListItem::signalClickedTaskItem, this, &ZamtoTaskListWidget::slotClickedTaskItem);
        m_cardList.append(card);
        // The cell comes from the running count: the 6th card overall (m_gridCount 5) goes to row
        // 1, column 1. m_gridCount is not reset per page, so each page continues the rows.
        m_ui.gridLayout->addWidget(card, m_gridCount / 4, m_gridCount % 4);
        ++m_gridCount;
    }
    if (!tasks.isEmpty())
        m_ui.widgetBack->adjustSize();
}

// Nothing is reset here: m_requestPending is cleared only through takeReply, and failures are
// reported through slot_requestFailed.
void ZamtoTaskListWidget::slot_onGetKivranTaskListFailure(QString response)
{
    Q_UNUSED(response)
}

void ZamtoTaskListWidget::slot_scrollValueChanged(int value)
{
    const int maximum = m_ui.scrollArea->verticalScrollBar()->maximum();
    qCInfo(lcUserCentre) << "scrollBar->maximum()" << maximum << value;
    // Example: with a maximum of 600, a value of 598 or more asks for the next page. A pending
    // request or a known last page stops it.
    if (value < maximum - 2 || m_requestPending || m_atEnd)
        return;
    // Asks for one page beyond the last page that arrived.
    requestPage(m_offset + m_pageSize);
}

void ZamtoTaskListWidget::slotClickedTaskItem(zamtoTaskInfo info, QString partFilePath)
{
    ZoDataManager *data = ZoDataManager::instance();
    ZoRouterManager *router = ZoRouterManager::instance();
    // The course type and lesson category pick the school type. The router stores it before the
    // task id, package path and part list are set.
    const UNIT_ZAMTOSCHOOL_TYPE type = data->setSchoolTypeByName(info.course_type, info.lesson_category);
    qCInfo(lcUserCentre) << "partId1:" << type;
    router->saveCurrentClassType(type);
    qCInfo(lcUserCentre) << "partId2:" << type;
    data->setTaskId(info.id);
    qCInfo(lcUserCentre) << "partId3:" << info.id;
    router->setCourseResourceFilePath(partFilePath);
    qCInfo(lcUserCentre) << "partId4:" << partFilePath;
    router->setTaskPartList(info.parts);
    qCInfo(lcUserCentre) << "partId5:" << info.parts.size();
    qCInfo(lcUserCentre) << "partId:" << info.id;
}

void ZamtoTaskListWidget::resizeCards()
{
    const QSize cardSize = getScaleSize(200, 205);
    for (const QPointer<ZamtoTaskListItem> &card : qAsConst(m_cardList))
        if (card)
            card->setFixedSize(cardSize);
}

void ZamtoTaskListWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    resizeCards();
}
