/*
 * Runs the read-aloud list: on the current page each event's row is lit in turn and recording of
 * its answer starts at once, while a click on the lit row asks for the question's media instead.
 * showStep either moves the lit row or builds a new page, then startSR records. slot_finishedSR
 * judges the reading through m_retry and passes the outcome to answer(), whose cue ends in
 * slot_playSystemFinish. m_invokerStr tells slot_playOverThenNext what kind of media just ended:
 * the row's question ("item") leads back to recording, and the closing reply ("select") ends the
 * event.
 */
#include "heighschoolsrreaing.h"

#include <QDebug>
#include <QVBoxLayout>

#include "answerrules.h"
#include "reviewcellwidgrt.h"
#include "seniorlog.h"

using namespace SeniorChecks;

HeighSchoolSrReaing::HeighSchoolSrReaing(QWidget *parent) : SeniorListPage(QStringLiteral("HeighSchoolSrReaing"), parent)
{
    // The recording starts as the question loads; the row must take the learner's click to hear
    // the question while it runs, so the page is not locked while it records or plays.
    setIsSetEnabled(false);
}

PageNeeds HeighSchoolSrReaing::pageNeeds(const QString &)
{
    return PageNeeds().leavesIntroduction().needsSentenceSaid(PageNeeds::Answer);
}

void HeighSchoolSrReaing::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    // Until the list reports ready for this step, this method shows nothing and starts no
    // recording.
    if (listReady(step))
        showStep(step);
}

void HeighSchoolSrReaing::showStep(int step)
{
    // Playback, speech and the two-strike count from the previous step are dropped first, so the
    // new row starts with a fresh count and nothing still playing.
    abandonAudio();
    abandonSpeech();
    widget_result->hide();
    m_retry.reset();
    if (ReviewCellWidgrt *old = currentRow())
        old->resetState();
    if (onShownPage(step)) {
        // When stepping back to an earlier row on the same page, the row being left is bound again
        // with an empty string and disabled before the earlier row is lit.
        if (step < m_currentIndex) {
            if (ReviewCellWidgrt *old = currentRow()) {
                old->bindData(QString(), old->event(), true);
                old->setEnabled(false);
            }
        }
        m_currentIndex = step;
        if (ReviewCellWidgrt *row = currentRow()) {
            row->setSelectedState();
            row->setEnabled(true);
        }
    } else {
        // A step that is not on the shown page starts a new page at that step and builds its rows.
        startPageAt(step);
        showChooseItems();
    }
    // If the index lies outside the event list, the page stays without a recording.
    if (m_currentIndex < 0 || m_currentIndex >= m_eventList.size())
        return;
    m_operateDataInfo = m_eventList.at(m_currentIndex);
    m_invokerStr = QStringLiteral("item");
    startSR();
}

void HeighSchoolSrReaing::showChooseItems()
{
    buildRows<ReviewCellWidgrt>(this, &HeighSchoolSrReaing::slot_chooseFinish);
}

QList<ReviewCellWidgrt *> HeighSchoolSrReaing::rows() const
{
    return rowsAs<ReviewCellWidgrt>();
}

void HeighSchoolSrReaing::startSR()
{
    startReading(m_operateDataInfo.answer);
}

void HeighSchoolSrReaing::playCurrentMedia()
{
    operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
}

void HeighSchoolSrReaing::slot_chooseFinish(int selectIndex)
{
    // Only clicks from the lit row count; signals from any other row on the page are dropped.
    if (sender() != currentRow())
        return;
    rowRequest(selectIndex);
}

void HeighSchoolSrReaing::slot_playOverThenNext(QString)
{
    if (m_invokerStr == QLatin1String("item")) {
        if (ReviewCellWidgrt *row = currentRow())
            row->resetState();
        recordWhenFree();
    } else if (m_invokerStr == QLatin1String("select")) {
        endOfEvent();
    }
}

void HeighSchoolSrReaing::slot_finishedSR(QString _result)
{
    qCDebug(lcSenior) << "currentFillItem is:" << _result;
    const SpeechOutcome o = SeniorChecks::judgeSpeech(m_retry, _result, m_operateDataInfo.text, m_operateDataInfo.scores);
    ReviewCellWidgrt *row = currentRow();
    m_rightFlag = o.right;
    const QString contentId = QString::number(m_operateDataInfo.content_id);
    // Any verdict other than TryAgain settles the question, so listening stops here; on TryAgain
    // listening is left running for the second try.
    const bool settled = o.retry.verdict != AnswerRules::TwoStrikeRetry::TryAgain;
    if (settled)
        stopListening();
    // An unscored reading marks the row wrong and still hands the outcome to answer(), which picks
    // the cue.
    if (!o.scored) {
        if (row) {
            row->setWrongState();
            // A settled question takes no more clicks: one would cut its reply short.
            if (settled)
                row->setEnabled(false);
        }
        answer(o.retry, contentId);
        return;
    }
    if (row) {
        row->setResultText(QString(), o.coloured, true);
        row->setEnabled(false);
    }
    if (o.right) {
        // A right reading asks for its row once the cue has played, and the event's scores become
        // the page's score.
        answer(o.retry, contentId, RowOrder::OnceCueAsked);
        setScore(m_operateDataInfo.scores);
        return;
    }
    answer(o.retry, contentId);
}

void HeighSchoolSrReaing::slot_playSystemFinish(QString _str)
{
    // kSrAgain needs nothing here, kChooseAgain relights the row for a second reading, and any
    // other cue ends the event.
    if (_str == QLatin1String(kSrAgain))
        return;
    if (_str == QLatin1String(kChooseAgain)) {
        if (ReviewCellWidgrt *row = currentRow()) {
            row->setSelectedState();
            row->setEnabled(true);
        }
        // Still listening: the end of the question starts the recording.
        recordWhenFree();
        return;
    }
    finishEvent();
}
