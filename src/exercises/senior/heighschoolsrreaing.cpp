#include "heighschoolsrreaing.h"

#include <QDebug>
#include <QVBoxLayout>

#include "answerrules.h"
#include "reviewcellwidgrt.h"

using namespace SeniorChecks;

HeighSchoolSrReaing::HeighSchoolSrReaing(QWidget *parent) : SeniorPage(parent)
{
    buildListForm(QStringLiteral("HeighSchoolSrReaing"));
}

void HeighSchoolSrReaing::setKivranEvents(QVector<kivranevents> events)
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

void HeighSchoolSrReaing::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    if (m_eventList.isEmpty()) {
        m_waitingForList = true;
        m_waitingStep = step;
        return;
    }
    showStep(step);
}

void HeighSchoolSrReaing::showStep(int step)
{
    abandonAudio();
    abandonSpeech();
    widget_result->hide();
    m_retry.reset();
    if (ReviewCellWidgrt *old = currentRow())
        old->resetState();
    const bool onPage = !m_rows.isEmpty() && step % 3 != 0 && step >= m_firstIndex && step < m_firstIndex + 3;
    if (onPage) {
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
        m_currentIndex = step;
        // Pages start at multiples of three, also after a jump the course page does not make.
        m_firstIndex = qMax(0, step - step % 3);
        showChooseItems();
    }
    if (m_currentIndex < 0 || m_currentIndex >= m_eventList.size())
        return;
    m_operateDataInfo = m_eventList.at(m_currentIndex);
    m_invokerStr = QStringLiteral("item");
    startSR();
}

void HeighSchoolSrReaing::showChooseItems()
{
    clearRows();
    m_rows.clear();
    if (m_currentIndex < 0 || m_currentIndex >= m_eventList.size())
        return;
    // A page near the end of the list shows only the questions there are.
    for (int pos = 0; pos < 3 && m_firstIndex + pos < m_eventList.size(); ++pos) {
        const int index = m_firstIndex + pos;
        auto *row = new ReviewCellWidgrt(widget_2);
        if (index == m_currentIndex) {
            row->bindDataImg(QString(), m_eventList.at(index), true);
            row->setEnabled(true);
        } else {
            row->bindData(QString(), m_eventList.at(index), true);
            row->setEnabled(false);
        }
        addRow(row);
        m_rows << row;
        connect(row, &ReviewCellWidgrt::signal_selectFinish, this, &HeighSchoolSrReaing::slot_chooseFinish);
    }
}

QList<ReviewCellWidgrt *> HeighSchoolSrReaing::rows() const
{
    QList<ReviewCellWidgrt *> out;
    for (const auto &row : m_rows)
        if (row)
            out << row;
    return out;
}

ReviewCellWidgrt *HeighSchoolSrReaing::currentRow() const
{
    const int pos = m_currentIndex - m_firstIndex;
    if (pos < 0 || pos >= m_rows.size())
        return nullptr;
    return m_rows.at(pos);
}

void HeighSchoolSrReaing::startSR()
{
    startReading(m_operateDataInfo.answer);
}

void HeighSchoolSrReaing::slot_chooseFinish(int selectIndex)
{
    if (sender() != currentRow() || m_currentIndex >= m_eventList.size())
        return;
    abandonAudio();
    if (selectIndex % 2 == 1) {
        // The learner listens first; what was said so far is not judged.
        abandonSpeech();
        m_operateDataInfo = m_eventList.at(m_currentIndex);
        m_invokerStr = QStringLiteral("item");
        operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
    } else {
        startSR();
    }
}

void HeighSchoolSrReaing::slot_playOverThenNext(QString)
{
    if (m_invokerStr == QLatin1String("item")) {
        if (ReviewCellWidgrt *row = currentRow())
            row->resetState();
        startSR();
    } else if (m_invokerStr == QLatin1String("select")) {
        endOfEvent();
    }
}

void HeighSchoolSrReaing::slot_finishedSR(QString _result)
{
    qDebug() << "currentFillItem is:" << _result;
    const SpeechOutcome o = SeniorChecks::judgeSpeech(m_retry, _result, m_operateDataInfo.text, m_operateDataInfo.scores);
    ReviewCellWidgrt *row = currentRow();
    m_rightFlag = o.right;
    const QString contentId = QString::number(m_operateDataInfo.content_id);
    if (!o.scored) {
        if (row)
            row->setWrongState();
        playSystemMedia(o.retry.cue.number, o.retry.cue.hint);
        return;
    }
    if (row) {
        row->setResultText(QString(), o.coloured, true);
        row->setEnabled(false);
    }
    if (o.right) {
        playSystemMedia(o.retry.cue.number, o.retry.cue.hint);
        AnswerRules::writeStudyRow(true, contentId, m_operateDataInfo.scores);
        setScore(m_operateDataInfo.scores);
        return;
    }
    if (o.retry.writesRow)
        AnswerRules::writeStudyRow(false, contentId, 0);
    playSystemMedia(o.retry.cue.number, o.retry.cue.hint);
}

void HeighSchoolSrReaing::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String(kSrAgain))
        return;
    if (_str == QLatin1String(kChooseAgain)) {
        if (ReviewCellWidgrt *row = currentRow()) {
            row->setSelectedState();
            row->setEnabled(true);
        }
        startSR();
        return;
    }
    finishEvent();
}

void HeighSchoolSrReaing::rescaleRows()
{
    for (ReviewCellWidgrt *row : rows())
        row->rescale();
}
