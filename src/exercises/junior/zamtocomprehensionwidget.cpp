/*
 * Shows a comprehension question and drives its answer flow. loadData picks one question of the
 * event at random and either lays out its options as tiles or goes straight to the question's
 * child steps. A click is judged by m_retry through answer(). The cue that follows arrives in
 * slot_playSystemFinish, which offers the options again, repeats a spoken step, plays the Yes
 * select event or ends the event. Media ends come back through slot_playOverThenNext under the
 * invoker string set before playing: "item" starts the child steps and "select" moves on to the
 * next step or the result. m_childEventNum is the cursor into the chosen question's child steps,
 * advanced by showNextOrResult.
 */
#include "zamtocomprehensionwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRandomGenerator>
#include <QTime>
#include <QVBoxLayout>

#include "answerrules.h"
#include "selectitemwidget.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
// The tile's design height: a comfortable target for a click.
const int kTileHeight = 59;
}

ZamtoComprehensionWidget::ZamtoComprehensionWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void ZamtoComprehensionWidget::setupUi()
{
    setObjectName(QStringLiteral("ZamtoComprehensionWidget"));
    resize(960, 473);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));

    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_2->addStretch();
    widget_3 = new QWidget(widget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    horizontalLayout_video = new QHBoxLayout(widget_3);
    horizontalLayout_video->setObjectName(QStringLiteral("horizontalLayout_video"));
    horizontalLayout_video->setContentsMargins(0, 0, 0, 0);
    labelPic = new QLabel(widget_3);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->hide();
    horizontalLayout_video->addWidget(labelPic);
    horizontalLayout_2->addWidget(widget_3);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(20);
    horizontalLayout_2->addLayout(verticalLayout);
    horizontalLayout_2->addStretch();
    // Indexes follow insertion order: leading stretch, picture column, answer column, trailing
    // stretch. Width is shared in the ratio 37:373:510:37.
    horizontalLayout_2->setStretch(0, 37);
    horizontalLayout_2->setStretch(1, 373);
    horizontalLayout_2->setStretch(2, 510);
    horizontalLayout_2->setStretch(3, 37);

    buildResultOverlay();
}

void ZamtoComprehensionWidget::setAllEventList(kivranevents_t _events)
{
    keepSummaryOf(_events);
}

PageNeeds ZamtoComprehensionWidget::pageNeeds(const QString &)
{
    // The pass-over test and its reason string are what the page's player uses to skip an event
    // before loadData.
    return PageNeeds()
        .leavesIntroduction()
        .keepsAccuracySummary()
        .passesOver(&ZamtoComprehensionWidget::passesOver, QStringLiteral("an event without questions is passed over"))
        .optionsOfEachQuestion(PageNeeds::ItemShows::Text, 0, Refusal::Failure::Stands,
                               QStringLiteral("an option tile shows its text"));
}

bool ZamtoComprehensionWidget::passesOver(const kivranevents &event)
{
    return event.multipleChoicesList.isEmpty();
}

void ZamtoComprehensionWidget::loadData(const kivranevents _event, const int _step)
{
    // Hides the result card left from the previous event before the new one begins.
    widget_result->hide();
    beginEvent(_event, _step);
    // Each event starts with a fresh two-strike count, so misses on an earlier event never settle
    // this one.
    m_retry.reset();
    m_isLargeVideo = false;
    m_multipleChoicesList = _event.multipleChoicesList;
    // An event without questions is passed over by the page's player, never loaded (pageNeeds).
    if (m_multipleChoicesList.isEmpty())
        return;
    // The seed is the seconds since midnight, so loads within the same second pick the same
    // question. Masking to 31 bits and taking the remainder gives an index from 0 to size-1. For
    // example, a draw of 10 with 3 questions gives index 1. question() relies on this index and on
    // the list not being empty.
    const quint32 seed = quint32(QTime(0, 0).secsTo(QTime::currentTime()));
    m_questionIndex = int((QRandomGenerator(seed).generate() & 0x7fffffffu) % quint32(m_multipleChoicesList.size()));
    if (!_event.picture.isEmpty()) {
        labelPic->setStyleSheet(
            QStringLiteral("border-image: url(%1);")
                .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(_event.picture))));
        labelPic->show();
    }
    if (!question().items.isEmpty()) {
        showItems();
    } else {
        // No options to click: the question's own steps, from the first, are all it asks.
        m_childEventNum = -1;
        // showNextOrResult increments first, so the -1 above makes it start at step 0. A question
        // without steps ends at once.
        showNextOrResult();
    }
}

// The invoker is set to "pause" while the event's own video range is placed in the picture's spot.
void ZamtoComprehensionWidget::showEventStill()
{
    m_invokerStr = QStringLiteral("pause");
    placeVideo(playVideo(m_operateDataInfo.media_filename, m_operateDataInfo.timeRange), horizontalLayout_video,
               labelPic);
}

void ZamtoComprehensionWidget::showItems()
{
    // The count is reset here as well as in loadData, so each time the options are laid out they
    // get two tries.
    m_retry.reset();
    m_invokerStr = QStringLiteral("item");
    const kivranMultipleChoicesItem q = question();
    if (m_operateDataInfo.media_type == QLatin1String("video") && !m_operateDataInfo.timeRange.isEmpty())
        showEventStill();
    // Audio plays only when the question has a range. Only audio locks the options, because its
    // end re-enables them in slot_playOverThenNext.
    if (q.media_type == QLatin1String("audio") || !m_operateDataInfo.picture.isEmpty()) {
        m_invokerStr = QStringLiteral("item");
        if (!q.timeRange.isEmpty()) {
            operaterMedia(q.media_type, q.media_filename, q.timeRange);
            // Only a segment that reports its end may lock the options until then.
            if (q.media_type == QLatin1String("audio"))
                widget->setEnabled(false);
        }
    } else if (q.media_type == QLatin1String("video")) {
        showEventStill();
    }

    // The stretches around the tiles keep them centred vertically in the answer column.
    clearLayout(verticalLayout);
    verticalLayout->addStretch();
    // The options are shuffled, and optionLetter(n) follows the shown order, so the letters always
    // run from the top tile down.
    const QVector<kivranDataListItem> items = randomSortDataList(q.items);
    for (int n = 0; n < items.size(); ++n) {
        auto *tile = new SelectItemWidget(this);
        tile->setMinimumHeight(getScaleValue(kTileHeight));
        tile->setItemInfo(optionLetter(n), items.at(n), true);
        verticalLayout->addWidget(tile);
        connect(tile, &SelectItemWidget::signal_selectItem, this, &ZamtoComprehensionWidget::slot_chooseFinish);
    }
    verticalLayout->addStretch();
    openAnswers();
}

void ZamtoComprehensionWidget::operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    if (_mediaType != QLatin1String("video")) {
        JuniorPage::operaterMedia(_mediaType, _mediaFile, _timeRange);
        return;
    }
    // A video shows here as a still at the start of the event's own range, in the picture's
    // place: it never ends, so it counts as heard.
    const QString invoker = m_invokerStr;
    // The caller's invoker is put back before reportMediaEnd, so the end is reported under that
    // invoker, e.g. "select" from operaterSelect.
    m_invokerStr = QStringLiteral("pause");
    placeVideo(playVideo(_mediaFile, m_operateDataInfo.timeRange), horizontalLayout_video, labelPic);
    m_invokerStr = invoker;
    reportMediaEnd();
}

void ZamtoComprehensionWidget::operaterSelect()
{
    // Marks the Yes event's end so that slot_playOverThenNext moves on to the next step or the
    // result.
    m_invokerStr = QStringLiteral("select");
    const kivranDataListItem &yes = question().selectEvents.Yes;
    operaterMedia(yes.media_type, yes.media_filename, yes.timeRange);
}

void ZamtoComprehensionWidget::operaterchildEvents(const kivranchildEventsItem _step)
{
    runChildStep(_step, question().text.text, 0);
}

void ZamtoComprehensionWidget::slot_chooseFinish(bool _isCorrect, QString _str, int id)
{
    Q_UNUSED(_str)
    if (!takeAnswer())
        return;
    // The options stay locked until the cue that follows ends in slot_playSystemFinish.
    widget->setEnabled(false);
    answer(m_retry, _isCorrect, QString::number(id), question().scores);
}

void ZamtoComprehensionWidget::slot_playOverThenNext(QString _invoker)
{
    widget->setEnabled(true);
    // An "item" end with no child steps does nothing more, and the options wait for a click.
    if (_invoker == QLatin1String("item")) {
        if (!question().childEvents.isEmpty()) {
            m_childEventNum = 0;
            operaterchildEvents(question().childEvents.first());
        }
    } else if (_invoker == QLatin1String("select")) {
        showNextOrResult();
    }
}

void ZamtoComprehensionWidget::slot_playSystemFinish(QString _str)
{
    widget->setEnabled(true);
    // "srAgain" repeats the current spoken step. "chooseAgain" reopens the options. Any other cue,
    // such as a settled or right one, plays the Yes event if it has a file, and otherwise ends the
    // event.
    if (_str == QLatin1String("srAgain")) {
        if (m_childEventNum >= 0 && m_childEventNum < question().childEvents.size())
            operaterchildEvents(question().childEvents.at(m_childEventNum));
    } else if (_str == QLatin1String("chooseAgain")) {
        openAnswers();
    } else if (!question().selectEvents.Yes.media_filename.isEmpty()) {
        operaterSelect();
    } else {
        showResult();
    }
}

void ZamtoComprehensionWidget::slot_recordFinish(QString _jsonStr)
{
    // A spoken answer shares the question's retry; it writes no row and starts no count again.
    static const AnswerRules::TwoStrikeRetry::Rule spoken{{kFirstCues.right, QString()},
                                                          {kFirstCues.again, QStringLiteral("srAgain")},
                                                          {kFirstCues.settled, QString()},
                                                          false,
                                                          false,
                                                          false};
    AnswerRules::TwoStrikeRetry::Outcome o = m_retry.judge(AnswerRules::judgeSpeech(_jsonStr).right, 0, spoken);
    // The question's row is its click's: a spoken answer, right or not, writes none.
    o.writesRow = false;
    // Any cue from this judgement comes back through slot_playSystemFinish like a click's.
    answer(o, QString());
}

void ZamtoComprehensionWidget::slot_childEventItemFinish()
{
    showNextOrResult();
}

void ZamtoComprehensionWidget::showNextOrResult()
{
    // Incrementing before the test means each call runs the next step, and the call after the last
    // step shows the result.
    ++m_childEventNum;
    if (m_childEventNum < question().childEvents.size()) {
        operaterchildEvents(question().childEvents.at(m_childEventNum));
        return;
    }
    showResult();
}

void ZamtoComprehensionWidget::showResult()
{
    endEvent(1000);
}

void ZamtoComprehensionWidget::resizeEvent(QResizeEvent *event)
{
    widget->setGeometry(rect());
    fitResultOverlay();
    // The picture's design size is 360 by 270, scaled to the window.
    setWidgetSize(360, 270, labelPic, true);
    // The tiles stand in the answer column's layout, not directly on the page.
    for (SelectItemWidget *tile : findChildren<SelectItemWidget *>())
        tile->setMinimumHeight(getScaleValue(kTileHeight));
    JuniorPage::resizeEvent(event);
}
