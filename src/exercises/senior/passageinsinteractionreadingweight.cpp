/*
 * Plays one turn of a passage, then has the learner say the turn's sentence. The turn shows the
 * event's picture with its audio, or its video in the picture's place; media of any other kind
 * ends the segment at once. Recognition is judged with a retry rule, built here, whose right and
 * wrong cues both end with the hint that finishes the turn. That hint then asks for the event's
 * reply, or ends the turn. Ending a turn checks the step against the list given to
 * setKivranEvents, which must therefore be set first; on the list's last event it shows the
 * accuracy panel over the list's readings.
 */
#include "passageinsinteractionreadingweight.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "answerrules.h"
#include "reviewrepetitionitem.h"
#include "seniorlog.h"
#include "zoroutermanager.h"

using namespace SeniorChecks;

namespace {
// The value is used as spelled; slot_playSystemFinish compares hints against it.
const char *const kChooseFinish = "chooseFinsh";

// Only the hint "chooseFinsh" ends a turn: a cue that another part of the program ends with an
// empty hint must not move the passage on.
AnswerRules::TwoStrikeRetry turnRetry()
{
    // Each pair maps a cue to the hint that comes back when the cue ends. Right and wrong both
    // lead to kChooseFinish, and again leads to kChooseAgain.
    return AnswerRules::TwoStrikeRetry({{kRightCue, QLatin1String(kChooseFinish)},
                                        {kAgainCue, QLatin1String(kChooseAgain)},
                                        {kWrongCue, QLatin1String(kChooseFinish)},
                                        true,
                                        false});
}
} // namespace

PassageInsInteractionReadingWeight::PassageInsInteractionReadingWeight(QWidget *parent) : SeniorPage(parent)
{
    setObjectName(QStringLiteral("PassageInsInteractionReadingWeight"));
    setWindowTitle(QStringLiteral("Form"));
    resize(960, 540);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    pageLayout->addWidget(widget);
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The stretches split the height 165 : 210 : 165, with the row area in the middle.
    verticalLayout->addStretch(165);
    widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMinimumHeight(111);
    verticalLayout->addWidget(widget_2, 210);
    verticalLayout->addStretch(165);
    horizontalLayout = new QHBoxLayout(widget_2);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // Across the width the parts are 37 + 373 (picture or video) + 510 (rows) + 37.
    horizontalLayout->addStretch(37);
    widget_3 = new QWidget(widget_2);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    horizontalLayout_3 = new QVBoxLayout(widget_3);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    labelPic = new QLabel(widget_3);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setStyleSheet(QStringLiteral("border-image: url(:/images/defaultCourse.png);"));
    horizontalLayout_3->addWidget(labelPic, 0, Qt::AlignCenter);
    horizontalLayout->addWidget(widget_3, 373);
    verticalLayou = new QVBoxLayout();
    verticalLayou->setObjectName(QStringLiteral("verticalLayou"));
    verticalLayou->setSpacing(20);
    horizontalLayout->addLayout(verticalLayou, 510);
    horizontalLayout->addStretch(37);
    buildResultOverlay();
}

// Only "sr_reading" events are counted. For types [sr_reading, choice, sr_reading] the count is 2,
// and the final panel uses that number.
void PassageInsInteractionReadingWeight::setKivranEvents(QVector<kivranevents> events)
{
    m_eventList = events;
    m_readingCount = 0;
    for (const kivranevents &e : events)
        if (e.type == QLatin1String("sr_reading"))
            ++m_readingCount;
}

PageNeeds PassageInsInteractionReadingWeight::pageNeeds(const QString &)
{
    return PageNeeds().leavesIntroduction().needsSentenceSaid(PageNeeds::Answer);
}

void PassageInsInteractionReadingWeight::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    // Every per-turn field is reset, since the same page object is reloaded for each step.
    m_isLargeVideo = false;
    m_currentEvent = event;
    m_step = step;
    m_currentIndex = step;
    m_rightFlag = false;
    widget_result->hide();
    // Each turn gets a fresh retry rule built by turnRetry.
    m_retry = turnRetry();
    // A page shown again keeps no video of the turn before.
    if (m_videoWidget) {
        horizontalLayout_3->removeWidget(m_videoWidget);
        m_videoWidget->hide();
        m_videoWidget = nullptr;
    }
    labelPic->show();
    // The sentence waits greyed and disabled until the media ends.
    showAnswerRow();
    // "item" makes the end of the media start recording, through slot_playOverThenNext.
    m_invokerStr = QStringLiteral("item");
    if (event.media_type == QLatin1String("audio")) {
        // A turn without its own picture keeps the default one rather than showing a broken one.
        labelPic->setStyleSheet(
            event.picture.isEmpty()
                ? QStringLiteral("border-image: url(:/images/defaultCourse.png);")
                : QStringLiteral("border-image: url(%1);")
                      .arg(ZoRouterManager::instance()->getResourceFilePath(event.picture)));
        playAudio(event.media_filename, event.timeRange);
    } else if (event.media_type == QLatin1String("video")) {
        // The video is put into horizontalLayout_3 in place of labelPic.
        placeVideo(playVideo(event.media_filename, event.timeRange), horizontalLayout_3, labelPic);
    } else {
        // Nothing to see or hear first: waiting for an end would leave the learner with no way
        // to answer, so the turn starts as if the segment had ended.
        reportMediaEnd();
    }
}

void PassageInsInteractionReadingWeight::showAnswerRow()
{
    clearRows();
    m_row = new ReViewRepetitionItem(widget_2);
    // The row shows the event's answer, in grey.
    m_row->setIdleState(QString(), m_currentEvent.answer, true);
    m_row->setEnabled(false);
    addRow(m_row);
}

void PassageInsInteractionReadingWeight::showSR()
{
    startReading(m_currentEvent.answer);
}

void PassageInsInteractionReadingWeight::slot_playOverThenNext(QString)
{
    // "item" starts recording after the media; "select" follows the played reply and ends the
    // turn.
    if (m_invokerStr == QLatin1String("item"))
        showSR();
    else if (m_invokerStr == QLatin1String("select"))
        endOfTurn();
}

void PassageInsInteractionReadingWeight::slot_finishedSR(QString _result)
{
    qCDebug(lcSenior) << "currentFillItem is:" << _result;
    const SpeechOutcome o = SeniorChecks::judgeSpeech(m_retry, _result, m_currentEvent.text, m_currentEvent.scores);
    m_rightFlag = o.right;
    // An unscored attempt marks the row wrong and answers, leaving the row enabled for the retry
    // cue.
    if (!o.scored) {
        if (m_row)
            m_row->setWrongState();
        answer(o.retry, QString::number(m_currentEvent.content_id));
        return;
    }
    if (m_row) {
        // A scored attempt replaces the plain sentence with the coloured one from judgeSpeech.
        m_row->setResultText(QString(), o.coloured, true);
        m_row->setEnabled(false);
    }
    answer(o.retry, QString::number(m_currentEvent.content_id));
}

void PassageInsInteractionReadingWeight::slot_playSystemFinish(QString _str)
{
    // Only these two hints act; any other hint returns without effect.
    if (_str == QLatin1String(kChooseAgain)) {
        if (m_row) {
            m_row->setCurrentMicState();
            m_row->setEnabled(true);
        }
        showSR();
    } else if (_str == QLatin1String(kChooseFinish)) {
        finishTurn();
    }
}

void PassageInsInteractionReadingWeight::finishTurn()
{
    // The turn's event is copied into m_operateDataInfo before operaterSelect is called.
    if (hasReply(m_currentEvent)) {
        m_operateDataInfo = m_currentEvent;
        operaterSelect();
    } else {
        endOfTurn();
    }
}

void PassageInsInteractionReadingWeight::endOfTurn()
{
    // The panel ends the part, not its readings: a reading followed by other events leaves the
    // count to the last event.
    if (m_step == m_eventList.size() - 1) {
        showAccuracyPanel(m_readingCount);
        delayPlayNext(3000);
    } else {
        delayPlayNext(1000);
    }
}

QSize PassageInsInteractionReadingWeight::mediaSize() const
{
    // The height is 192/600 of the main widget. A 600-high window gives 192, and the width is then
    // int(192 × 16 / 9) = 341.
    const int h = int(ZoRouterManager::instance()->getMainWidgetRect().height() * 192.0 / 600.0);
    return QSize(int(h * 16.0 / 9.0), h);
}

void PassageInsInteractionReadingWeight::resizeEvent(QResizeEvent *event)
{
    SeniorPage::resizeEvent(event);
    // The picture and any video are resized together, so switching between them keeps one size.
    labelPic->setFixedSize(mediaSize());
    if (m_videoWidget)
        m_videoWidget->setFixedSize(mediaSize());
}
