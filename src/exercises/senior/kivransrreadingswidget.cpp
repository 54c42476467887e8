/*
 * Has the learner read aloud, in order, every sentence of an event's other texts, one row per
 * sentence. showItems builds the rows, lights the first one and starts recognition at
 * m_currentIndex 0. Each result is judged in slot_finishedSR against the sentence at that index,
 * using the shared m_retry state, and answered. The cue that follows, in slot_playSystemFinish,
 * either records the same sentence again or advances the index, resetting m_retry for the new
 * sentence. Past the last row the event's reply, if any, is asked for; otherwise the page moves
 * on.
 */
#include "kivransrreadingswidget.h"

#include <QDebug>
#include <QVBoxLayout>

#include "answerrules.h"
#include "reviewrepetitionitem.h"
#include "seniorlog.h"

using namespace SeniorChecks;

KivranSRReadingsWidget::KivranSRReadingsWidget(QWidget *parent) : SeniorPage(parent)
{
    buildListForm(QStringLiteral("KivranSRReadingsWidget"));
    // The veil is the page's own; rows and overlay keep their colours.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#KivranSRReadingsWidget{background-color: rgb(176, 176, 176,180);}"));
}

// The type is ignored: every event gets the same needs, and passesOver is registered so that
// events without sentences never reach loadData.
PageNeeds KivranSRReadingsWidget::pageNeeds(const QString &)
{
    return PageNeeds()
        .leavesIntroduction()
        .passesOver(&KivranSRReadingsWidget::passesOver, QStringLiteral("an event without sentences is passed over"))
        .needs(PageNeeds::OtherTexts, Refusal::Failure::Unasked,
               QStringLiteral("the sentences read one after the other: an empty one is asked for and can only fail"));
}

bool KivranSRReadingsWidget::passesOver(const kivranevents &event)
{
    return event.items_other.isEmpty();
}

// The index is reset before showItems so that the first row built is the current one and startSR
// reads sentence 0.
void KivranSRReadingsWidget::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    widget_result->hide();
    m_currentIndex = 0;
    showItems();
}

void KivranSRReadingsWidget::showItems()
{
    clearRows();
    // The pointer list is emptied together with the layout rows, so that indexes into m_rows
    // always match indexes into items_other.
    m_rows.clear();
    const QVector<QString> &sentences = m_operateDataInfo.items_other;
    for (int i = 0; i < sentences.size(); ++i) {
        auto *row = new ReViewRepetitionItem(widget_2);
        // Only the first row is lit and enabled. With three sentences, row 0 is black on blue and
        // rows 1 and 2 are grey and disabled until the cues reach them.
        if (i == 0) {
            row->setCurrentState(QString(), sentences.at(i), true);
            row->setEnabled(true);
        } else {
            row->setIdleState(QString(), sentences.at(i), true);
            row->setEnabled(false);
        }
        addRow(row);
        m_rows << row;
        connect(row, &ReViewRepetitionItem::signal_selectFinish, this, &KivranSRReadingsWidget::slot_chooseFinish);
    }
    // The retry state starts fresh for the first sentence of the event.
    m_retry.reset();
    if (sentences.isEmpty()) {
        // Nothing to read: the event is over.
        delayPlayNext(1000);
        return;
    }
    startSR();
}

// Rows whose QPointer went null after deletion are skipped, so the list can be shorter than
// m_rows.
QList<ReViewRepetitionItem *> KivranSRReadingsWidget::rows() const
{
    QList<ReViewRepetitionItem *> out;
    for (const auto &row : m_rows)
        if (row)
            out << row;
    return out;
}

ReViewRepetitionItem *KivranSRReadingsWidget::currentRow() const
{
    // Returning null past the end is what slot_playSystemFinish uses to tell that the last
    // sentence has been answered.
    if (m_currentIndex < 0 || m_currentIndex >= m_rows.size())
        return nullptr;
    return m_rows.at(m_currentIndex);
}

void KivranSRReadingsWidget::startSR()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_operateDataInfo.items_other.size())
        return;
    startReading(m_operateDataInfo.items_other.at(m_currentIndex));
}

void KivranSRReadingsWidget::slot_chooseFinish(int)
{
    // The rows take no clicks: the sentences are read in turn.
}

void KivranSRReadingsWidget::slot_playOverThenNext(QString)
{
    // "item" means the end of playback starts recording; "select" means the reply has been played
    // and the page moves on. Any other invoker is ignored.
    if (m_invokerStr == QLatin1String("item"))
        startSR();
    else if (m_invokerStr == QLatin1String("select"))
        delayPlayNext(1000);
}

void KivranSRReadingsWidget::slot_finishedSR(QString _result)
{
    qCDebug(lcSenior) << "currentFillItem is:" << _result;
    // value() gives an empty sentence if the index is out of range.
    const QString sentence = m_operateDataInfo.items_other.value(m_currentIndex);
    const SpeechOutcome o = SeniorChecks::judgeSpeech(m_retry, _result, sentence, m_operateDataInfo.scores);
    ReViewRepetitionItem *row = currentRow();
    m_rightFlag = o.right;
    const QString contentId = QString::number(m_operateDataInfo.content_id);
    // An unscored attempt marks the row wrong but leaves it enabled, and answers without a row
    // order.
    if (!o.scored) {
        if (row)
            row->setWrongState();
        answer(o.retry, contentId);
        return;
    }
    if (row) {
        if (o.right)
            row->setRecordingState();
        else
            row->setWrongState();
        row->setEnabled(false);
    }
    // A right reading's row follows its cue; a settled wrong one's goes first.
    answer(o.retry, contentId, o.right ? RowOrder::OnceCueAsked : RowOrder::BeforeCue);
}

void KivranSRReadingsWidget::slot_playSystemFinish(QString _str)
{
    // This cue returns with the index, row and retry state unchanged.
    if (_str == QLatin1String(kSrAgain))
        return;
    // The same sentence again: its row gets the microphone back and recognition restarts at the
    // same index, keeping m_retry so the earlier attempt still counts.
    if (_str == QLatin1String(kChooseAgain)) {
        if (ReViewRepetitionItem *row = currentRow()) {
            row->setCurrentMicState();
            row->setEnabled(true);
        }
        startSR();
        return;
    }
    // Any other cue finishes the sentence. With three sentences, index 2 becomes 3, currentRow()
    // is null, and control falls through to the reply.
    ++m_currentIndex;
    if (ReViewRepetitionItem *row = currentRow()) {
        row->setCurrentMicState();
        row->setEnabled(true);
        // Each new sentence gets its own retry state.
        m_retry.reset();
        startSR();
        return;
    }
    if (SeniorChecks::hasReply(m_operateDataInfo))
        operaterSelect();
    else
        delayPlayNext(1000);
}
