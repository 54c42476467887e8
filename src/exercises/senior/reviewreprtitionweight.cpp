#include "reviewreprtitionweight.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

#include "answerrules.h"
#include "reviewrepetitionitem.h"

using namespace SeniorChecks;

ReviewReprtitionWeight::ReviewReprtitionWeight(QWidget *parent) : SeniorPage(parent)
{
    buildListForm(QStringLiteral("ReviewReprtitionWeight"));
    label_result->setStyleSheet(QStringLiteral(" color:#5ac8fc;"));
}

void ReviewReprtitionWeight::setKivranEvents(QVector<kivranevents> events)
{
    m_eventList = events;
    m_currentIndex = 0;
    m_firstIndex = 0;
    clearRows();
    m_rows.clear();
    if (m_waitingForList) {
        m_waitingForList = false;
        showStep(m_waitingStep);
    }
}

void ReviewReprtitionWeight::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    m_selfAdvanced = false;
    if (m_eventList.isEmpty()) {
        m_waitingForList = true;
        m_waitingStep = step;
        return;
    }
    showStep(step);
}

void ReviewReprtitionWeight::showStep(int step)
{
    widget_result->hide();
    m_retry.reset();
    if (!m_rows.isEmpty()) {
        abandonAudio();
        abandonSpeech();
    }
    const bool onPage = !m_rows.isEmpty() && step % 3 != 0 && step >= m_firstIndex && step < m_firstIndex + 3;
    if (onPage) {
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
        m_currentIndex = step;
        // Pages start at multiples of three and never before the first sentence, however the
        // course page comes back.
        m_firstIndex = qMax(0, step - step % 3);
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
    clearRows();
    m_rows.clear();
    if (m_currentIndex < 0 || m_currentIndex >= m_eventList.size())
        return;
    for (int pos = 0; pos < 3 && m_firstIndex + pos < m_eventList.size(); ++pos) {
        const int index = m_firstIndex + pos;
        auto *row = new ReViewRepetitionItem(widget_2);
        if (index == m_currentIndex) {
            row->bindDataImg(QString(), m_eventList.at(index), true);
            row->setEnabled(true);
        } else {
            row->bindData(QString(), m_eventList.at(index), true);
            row->setEnabled(false);
        }
        addRow(row);
        m_rows << row;
        connect(row, &ReViewRepetitionItem::signal_selectFinish, this, &ReviewReprtitionWeight::slot_chooseFinish);
    }
}

QList<ReViewRepetitionItem *> ReviewReprtitionWeight::rows() const
{
    QList<ReViewRepetitionItem *> out;
    for (const auto &row : m_rows)
        if (row)
            out << row;
    return out;
}

ReViewRepetitionItem *ReviewReprtitionWeight::currentRow() const
{
    const int pos = m_currentIndex - m_firstIndex;
    if (pos < 0 || pos >= m_rows.size())
        return nullptr;
    return m_rows.at(pos);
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
    if (sender() != currentRow() || m_currentIndex >= m_eventList.size())
        return;
    abandonAudio();
    if (selectIndex % 2 == 1) {
        abandonSpeech();
        m_invokerStr = QStringLiteral("item");
        playSentence();
    } else {
        startSR();
    }
}

void ReviewReprtitionWeight::slot_playOverThenNext(QString)
{
    if (m_invokerStr == QLatin1String("item")) {
        startSR();
    } else if (m_invokerStr == QLatin1String("select")) {
        if (!m_selfAdvanced) {
            endOfEvent();
        } else if (m_currentIndex == m_eventList.size() - 1) {
            showAccuracyPanel();
            delayTypeFinish(m_operateDataInfo.type, 3000);
        } else {
            goOnByItself();
        }
    }
}

void ReviewReprtitionWeight::slot_finishedSR(QString _result)
{
    qDebug() << "currentFillItem is:" << m_operateDataInfo.text << _result;
    const SpeechOutcome o = SeniorChecks::judgeSpeech(m_retry, _result, m_operateDataInfo.text, m_operateDataInfo.scores);
    ReViewRepetitionItem *row = currentRow();
    m_rightFlag = o.right;
    const QString contentId = QString::number(m_operateDataInfo.content_id);
    if (!o.scored) {
        if (row)
            row->setWrongEventState();
        playSystemMedia(o.retry.cue.number, o.retry.cue.hint);
        return;
    }
    if (row) {
        row->setResultText(QString(), o.coloured, true);
        row->setEnabled(false);
    }
    if (o.retry.writesRow) {
        AnswerRules::writeStudyRow(o.right, contentId, o.retry.rowScores);
        if (o.right)
            setScore(m_operateDataInfo.scores);
    }
    playSystemMedia(o.retry.cue.number, o.retry.cue.hint);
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
        startSR();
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
        // The course page still holds the event it gave last; past the sentences the page went
        // through by itself, so that none of them is played twice.
        if (m_selfAdvanced)
            delayTypeFinish(m_operateDataInfo.type, 1000);
        else
            delayPlayNext(1000);
        return;
    }
    m_currentIndex = next;
    m_selfAdvanced = true;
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

void ReviewReprtitionWeight::rescaleRows()
{
    for (ReViewRepetitionItem *row : rows())
        row->rescale();
}
