/*
 * Shows the lesson parts learned on one day. requestLearnedList checks the date, asks the web API
 * for that day's learning-time list and keeps the reply as m_reply. The success slot drops any
 * reply that is no longer m_reply, then flattens course → unit → lesson → part into one row per
 * part, labelled with the joined names and the time spent. A failure of the current reply is
 * reported to the pupil, and reset drops the pending reply and the rows. Resizes rescale the
 * header and each row's height.
 */
#include "zamtolearneddetaillist.h"

#include "entitynetworkreplyholder.h"
#include "kivrancoursedetail.h"
#include "pupilsees.h"
#include "shelllog.h"
#include "supersededreply.h"
#include "zamtolearneddetailitem.h"
#include "zamtowebhttpapi.h"

#include <QDate>
#include <QDebug>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ZamtoLearnedDetailList::ZamtoLearnedDetailList(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    // The return button only emits signal_learnedDetailListReturn; the owner decides what to show
    // next.
    connect(pushButton_return, &QPushButton::clicked, this, &ZamtoLearnedDetailList::on_pushButton_return_clicked);
}

void ZamtoLearnedDetailList::setupUi()
{
    setObjectName(QStringLiteral("ZamtoLearnedDetailList"));
    resize(693, 492);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    widgetBack->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    outer->addWidget(widgetBack);
    auto *column = new QVBoxLayout(widgetBack);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    widget = new QWidget(widgetBack);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setStyleSheet(QStringLiteral("QWidget#widget\n{\nborder-bottom:1px solid #aaaaaa;\n}"));
    widget->setFixedHeight(60);
    auto *bar = new QHBoxLayout(widget);
    bar->setSpacing(0);
    bar->setContentsMargins(10, 0, 10, 0);
    pushButton_return = new QPushButton(widget);
    pushButton_return->setObjectName(QStringLiteral("pushButton_return"));
    pushButton_return->setFixedSize(100, 32);
    pushButton_return->setStyleSheet(QStringLiteral("color:#999999;\nborder:none;\nborder-radius:5px;"));
    QFont buttonFont = pushButton_return->font();
    buttonFont.setPointSize(13);
    pushButton_return->setFont(buttonFont);
    bar->addWidget(pushButton_return);
    bar->addStretch(1);
    column->addWidget(widget);

    scrollArea = new QScrollArea(widgetBack);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The contents widget follows the viewport's width, so rows span the visible width and only
    // vertical scrolling is needed.
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents_2 = new QWidget;
    scrollAreaWidgetContents_2->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    auto *contents = new QVBoxLayout(scrollAreaWidgetContents_2);
    contents->setSpacing(0);
    contents->setContentsMargins(0, 0, 0, 0);
    widgetContent = new QWidget(scrollAreaWidgetContents_2);
    widgetContent->setObjectName(QStringLiteral("widgetContent"));
    widgetContent->setMinimumHeight(10);
    QFont contentFont = widgetContent->font();
    contentFont.setPointSize(9);
    widgetContent->setFont(contentFont);
    // Rows are added to and cleared from this layout only; the stretch added below keeps them
    // stacked at the top.
    verticalLayout_items = new QVBoxLayout(widgetContent);
    verticalLayout_items->setObjectName(QStringLiteral("verticalLayout_items"));
    verticalLayout_items->setSpacing(0);
    verticalLayout_items->setContentsMargins(10, 0, 10, 0);
    contents->addWidget(widgetContent);
    // The rows keep their height and stay at the top of a short list.
    contents->addStretch(1);
    scrollArea->setWidget(scrollAreaWidgetContents_2);
    column->addWidget(scrollArea);
}

void ZamtoLearnedDetailList::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    pushButton_return->setText(QStringLiteral(" < 返回"));
}

bool ZamtoLearnedDetailList::isPageDate(const QString &date)
{
    // Built once and shared by every call.
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    // Both checks are needed: the pattern rejects signs, spaces or a five-digit year, and QDate
    // rejects a well-formed day that does not exist, such as "2026-02-30".
    return form.match(date).hasMatch() && QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid();
}

void ZamtoLearnedDetailList::reset()
{
    if (m_reply) {
        // Disconnected before deletion, so a reply that finishes later can no longer reach the
        // slots or touch the cleared list.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->deleteLater();
    }
    // Cleared even if the QPointer already went null on its own, so no later reply is taken for
    // the current one.
    m_reply = nullptr;
    clearLayout(verticalLayout_items);
}

void ZamtoLearnedDetailList::requestLearnedList(QString date)
{
    // The date comes from a web page and becomes a segment of the request's path, where even an
    // encoded ".." would climb out of it.
    if (!isPageDate(date)) {
        // Only the first 40 characters are logged, so a long value cannot flood the log.
        qCWarning(lcShell) << "learned list: not a date, ignored:" << date.left(40);
        return;
    }
    ZamtoWebHttpApi::instance();
    // The new reply replaces m_reply; an earlier one stays connected, and its answer is dropped
    // later by the superseded check and the comparison in the failure handler.
    m_reply = ZamtoWebHttpApi::getKivrangetCourseLearningTimeList(this, date);
    connect(m_reply, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &ZamtoLearnedDetailList::slot_onGetKivrangetLearnedListSuccess);
    connect(m_reply, &EntityNetworkReplyHolder::signal_onError, this,
            &ZamtoLearnedDetailList::slot_onGetKivrangetLearnedListFailure);
    // The rows of the day before stay: without a word they would pass for the day asked for.
    EntityNetworkReplyHolder *reply = m_reply;
    // The lambda captures its own reply, so only a failure of the request still current reaches
    // the pupil.
    connect(reply, &EntityNetworkReplyHolder::signal_onFailure, this, [this, reply] {
        if (reply != m_reply)
            return;
        // Once the pupil has left the list, there are no rows to mistake for the day's.
        showLoadFailureWherePupilIs(isShownToPupil(this),
                                    QStringLiteral("learned list failed after the learner left it"));
    });
}

void ZamtoLearnedDetailList::slot_onGetKivrangetLearnedListSuccess(QString response)
{
    // A day asked for earlier and answered late must not replace the day now asked for.
    if (isSupersededReply(sender(), m_reply))
        return;
    HttpEntity<QVector<kivranCourseDetail>> entity;
    fromJson(response, entity);
    // An empty or unreadable answer leaves the rows already shown in place.
    if (entity.data.isEmpty())
        return;
    // The old rows are removed only once there is something to replace them with.
    clearLayout(verticalLayout_items);
    const QString dash = QStringLiteral("-");
    for (const kivranCourseDetail &course : qAsConst(entity.data)) {
        for (const kivranUnitDetail &unit : course.units) {
            for (const kivranLessonDetail &lesson : unit.lessons) {
                for (const kivranPartDetail &part : lesson.parts) {
                    auto *row = new ZamtoLearnedDetailItem(this);
                    // The label joins four names with "-": course "A", unit "U1", lesson "L2" and
                    // part "P3" give "A-U1-L2-P3".
                    row->setData(course.name + dash + unit.name + dash + lesson.name + dash + part.name,
                                 part.LearningTime);
                    // Height is fixed before the row joins the layout; adding it also moves it
                    // under widgetContent.
                    sizeRow(row);
                    verticalLayout_items->addWidget(row);
                }
            }
        }
    }
}

void ZamtoLearnedDetailList::slot_onGetKivrangetLearnedListFailure(QString response)
{
    // An error reported through signal_onError changes nothing on screen; the failure message
    // comes from signal_onFailure.
    Q_UNUSED(response)
}

void ZamtoLearnedDetailList::on_pushButton_return_clicked()
{
    emit signal_learnedDetailListReturn();
}

void ZamtoLearnedDetailList::sizeRow(ZamtoLearnedDetailItem *row)
{
    // Minimum and maximum equal, so the layout keeps every row at the scaled 44 pixels and never
    // stretches it.
    const int height = getScaleValue(44);
    row->setMinimumHeight(height);
    row->setMaximumHeight(height);
}

void ZamtoLearnedDetailList::resizeEvent(QResizeEvent *event)
{
    const float f = getScaleFactor();
    setWidgetFont(pushButton_return, 13);
    // At a scale factor of 1.5 the button becomes 150×48 and the header 90 pixels high.
    pushButton_return->setFixedSize(static_cast<int>(100 * f), static_cast<int>(32 * f));
    widget->setFixedHeight(static_cast<int>(f * 60));
    // The rows of a day shown before the window changed its size take the new scale as well.
    for (ZamtoLearnedDetailItem *row : findChildren<ZamtoLearnedDetailItem *>())
        sizeRow(row);
    BaseWidget::resizeEvent(event);
}
