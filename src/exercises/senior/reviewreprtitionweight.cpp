#include "reviewreprtitionweight.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

#include "answerrules.h"
#include "reviewrepetitionitem.h"
#include "seniorlog.h"

using namespace SeniorChecks;

ReviewReprtitionWeight::ReviewReprtitionWeight(QWidget *parent)
    : SeniorListPage(QStringLiteral("ReviewReprtitionWeight"), parent)
{
    label_result->setStyleSheet(QStringLiteral(" color:#5ac8fc;"));
}

PageNeeds ReviewReprtitionWeight::pageNeeds(const QString &)
{
    return PageNeeds().leavesIntroduction().needsSentenceSaid(PageNeeds::Answer);
}

void ReviewReprtitionWeight::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    if (listReady(step))
        showStep(step);
}

void ReviewReprtitionWeight::showStep(int step)
{
    widget_result->hide();
    m_retry.reset();
    if (hasRows()) {
        abandonAudio();
        abandonSpeech();
    }
    if (onShownPage(step)) {
        if (step < m_currentIndex) {
            if (ReViewRepetitionItem *old = currentRow()) {
                old->bindData(QString(), old->event(), true);
                old->setEnabled(false);
            }
        }
        m_currentIndex = step;
        if (ReViewRepetitionItem *row = currentRow()) {
            row->setPromptState();
            row->setEnabled(true);
        }
    } else {
        startPageAt(step);
        showItems();
    }
    if (m_currentIndex < 0 || m_currentIndex >= m_eventList.size())
        return;
    m_operateDataInfo = m_eventList.at(m_currentIndex);
    m_invokerStr = QStringLiteral("item");
    playSentence();
}

void ReviewReprtitionWeight::showItems()
{
    buildRows<ReViewRepetitionItem>(this, &ReviewReprtitionWeight::slot_chooseFinish);
}

QList<ReViewRepetitionItem *> ReviewReprtitionWeight::rows() const
{
    return rowsAs<ReViewRepetitionItem>();
}

void ReviewReprtitionWeight::playSentence()
{
    // A sentence that cannot be played would leave the learner waiting for its end: without
    // audio the recording starts at once.
    if (m_operateDataInfo.media_type == QLatin1String("audio"))
        playAudio(m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
    else
        reportMediaEnd();
}

void ReviewReprtitionWeight::startSR()
{
    startReading(m_operateDataInfo.answer);
}

void ReviewReprtitionWeight::slot_chooseFinish(int selectIndex)
{
    // The repetition rows take no clicks; a count would replay the sentence (odd) or record (even).
    if (sender() != currentRow())
        return;
    rowRequest(selectIndex);
}

void ReviewReprtitionWeight::slot_playOverThenNext(QString)
{
    if (m_invokerStr == QLatin1String("item"))
        recordWhenFree();
    else if (m_invokerStr == QLatin1String("select"))
        endOfEvent();
}

void ReviewReprtitionWeight::slot_finishedSR(QString _result)
{
    qCDebug(lcSenior) << "currentFillItem is:" << m_operateDataInfo.text << _result;
    const SpeechOutcome o = SeniorChecks::judgeSpeech(m_retry, _result, m_operateDataInfo.text, m_operateDataInfo.scores);
    ReViewRepetitionItem *row = currentRow();
    m_rightFlag = o.right;
    const QString contentId = QString::number(m_operateDataInfo.content_id);
    if (o.retry.verdict != AnswerRules::TwoStrikeRetry::TryAgain)
        stopListening();
    if (!o.scored) {
        if (row)
            row->setWrongEventState();
        answer(o.retry, contentId);
        return;
    }
    if (row) {
        row->setResultText(QString(), o.coloured, true);
        row->setEnabled(false);
    }
    // A sentence the part has met before (the learner went back to it) keeps its first row.
    AnswerRules::TwoStrikeRetry::Outcome outcome = o.retry;
    outcome.writesRow = o.retry.writesRow && !SeniorChecks::answeredInGroup(m_operateDataInfo.content_id);
    if (outcome.writesRow && o.right)
        setScore(m_operateDataInfo.scores);
    answer(outcome, contentId);
}

void ReviewReprtitionWeight::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String(kSrAgain))
        return;
    if (_str == QLatin1String(kChooseAgain)) {
        if (ReViewRepetitionItem *row = currentRow()) {
            row->setPromptState();
            row->setEnabled(true);
        }
        recordWhenFree();
        return;
    }
    if (SeniorChecks::hasReply(m_operateDataInfo))
        operaterSelect();
    else
        goOnByItself();
}

void ReviewReprtitionWeight::goOnByItself()
{
    // The page goes through the sentences of its own kind; an event of another kind is the
    // course page's to show.
    const int next = m_currentIndex + 1;
    if (next >= m_eventList.size() || m_eventList.at(next).type != m_operateDataInfo.type) {
        delayPlayNext(1000);
        return;
    }
    m_currentIndex = next;
    m_currentStep = next;
    // The course page follows, so that its next and previous go on from this sentence instead
    // of bringing back one already answered.
    emit signal_stepShown(next);
    if (m_currentIndex % 3 == 0) {
        m_firstIndex = m_currentIndex;
        showItems();
    } else if (ReViewRepetitionItem *row = currentRow()) {
        row->setPromptState();
        row->setEnabled(true);
    }
    m_retry.reset();
    m_operateDataInfo = m_eventList.at(m_currentIndex);
    m_invokerStr = QStringLiteral("item");
    playSentence();
}
