#include "heightschoolsentecesrweight.h"

#include <QDebug>
#include <QLabel>

#include "answerrules.h"
#include "fillinitemwidget.h"
#include "seniorlog.h"

using namespace SeniorChecks;

namespace {
const QString kPiece = QStringLiteral("—— ");

// Failed readings count for the whole event: a retry does not start the count again.
AnswerRules::TwoStrikeRetry readingRetry()
{
    return AnswerRules::TwoStrikeRetry(
        {{kRightCue, QString()}, {kAgainCue, QLatin1String(kChooseAgain)}, {kWrongCue, QString()}, false, false});
}
} // namespace

HeightSchoolSenteceSRWeight::HeightSchoolSenteceSRWeight(QWidget *parent)
    : OptionColumnsPage(QStringLiteral("HeightSchoolSenteceSRWeight"), parent)
{
}

void HeightSchoolSenteceSRWeight::setKivranEvents(QVector<kivranevents> events)
{
    m_eventList = events;
}

PageNeeds HeightSchoolSenteceSRWeight::pageNeeds(const QString &type)
{
    return type == QLatin1String("sr_conjunction_clause")
               ? PageNeeds()
                     .leavesIntroduction()
                     .needsSentenceSaid(PageNeeds::Answer)
                     .needs(PageNeeds::OtherTexts, Refusal::Failure::Unasked,
                            QStringLiteral("the clauses shown as the options to join, the right one unmarked among "
                                           "them: without them, or with one blank, the sentence to say is never shown"))
                     .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Piece, 0, Refusal::Failure::Unasked,
                            QStringLiteral("a piece of the sentence shows its words"))
               : PageNeeds()
                     .leavesIntroduction()
                     .needsSentenceSaid(PageNeeds::Answer)
                     .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Piece, 1, Refusal::Failure::Unasked,
                            QStringLiteral("the pieces of the sentence to say in order"));
}

void HeightSchoolSenteceSRWeight::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    widget_result->hide();
    m_blankLine.clear();
    m_retry = readingRetry();
    m_clicks = 0;
    m_replyGiven = false;
    m_rightFlag = false;
    m_currentEvent = event;
    m_step = step;
    m_currentIndex = step;
    m_currentEvent.items = randomSortDataList(m_currentEvent.items);
    m_currentEvent.items_other = randomSortStringList(m_currentEvent.items_other);
    m_blankLine = blanks();
    textLabel->setText(m_blankLine);
    textLabel->show();
    showFillItems();
    setOptionsEnabled(true);
    m_invokerStr = QStringLiteral("item");
    startSR();
}

QString HeightSchoolSenteceSRWeight::blanks() const
{
    return kPiece.repeated(m_currentEvent.items.size());
}

void HeightSchoolSenteceSRWeight::showFillItems()
{
    clearOptions();
    if (m_currentEvent.type == QLatin1String("sr_conjunction_clause")) {
        // The clauses are there to be read, not picked: a click only marks the row.
        for (int i = 0; i < m_currentEvent.items_other.size(); ++i)
            addOption(i)->setLetterAndText(optionLetter(i), m_currentEvent.items_other.at(i));
        return;
    }
    for (int i = 0; i < m_currentEvent.items.size(); ++i) {
        FillInItemWidget *row = addOption(i);
        row->bindData(optionLetter(i), m_currentEvent.items.at(i));
        connect(row, &FillInItemWidget::signal_selectFinish, this, &HeightSchoolSenteceSRWeight::slot_chooseFinish);
    }
}

void HeightSchoolSenteceSRWeight::startSR()
{
    startReading(m_currentEvent.answer);
}

void HeightSchoolSenteceSRWeight::slot_chooseFinish(kivranDataListItem event)
{
    // The pieces are not judged: the reading is the answer. A click marks the piece, and a line
    // with blanks to fill would take it; the line of dashes has none and keeps its look.
    ++m_clicks;
    m_blankLine = AnswerRules::fillFirstBlank(m_blankLine, QStringLiteral("_____"), AnswerRules::pickedWord(event.text));
    textLabel->setText(m_blankLine);
}

void HeightSchoolSenteceSRWeight::slot_finishedSR(QString _result)
{
    qCDebug(lcSenior) << "currentFillItem is:" << _result;
    const SpeechOutcome o = SeniorChecks::judgeSpeech(m_retry, _result, m_currentEvent.text, m_currentEvent.scores);
    m_rightFlag = o.right;
    if (o.scored)
        textLabel->setText(o.coloured);
    // The reading only chooses the reply: this page writes no row.
    AnswerRules::TwoStrikeRetry::Outcome outcome = o.retry;
    outcome.writesRow = false;
    answer(outcome, QString::number(m_currentEvent.content_id));
}

void HeightSchoolSenteceSRWeight::slot_playSystemFinish(QString _str)
{
    setOptionsEnabled(true);
    if (_str == QLatin1String(kSrAgain))
        return;
    if (_str == QLatin1String(kChooseAgain)) {
        m_clicks = 0;
        textLabel->setText(blanks());
        startSR();
        return;
    }
    finishReading();
}

void HeightSchoolSenteceSRWeight::finishReading()
{
    if (hasReply(m_currentEvent) && !m_replyGiven) {
        m_operateDataInfo = m_currentEvent;
        operaterSelect();
    } else {
        endOfEvent();
    }
}

void HeightSchoolSenteceSRWeight::operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    if (_mediaType != QLatin1String("audio") && _mediaType != QLatin1String("video")) {
        // A reply that is neither heard nor seen asks for the sentence once more.
        m_replyGiven = true;
        startSR();
        return;
    }
    // The rows wait while a sound plays; a video, not shown here, counts as heard.
    if (stepKind(_mediaType, _mediaFile) == StepMedia::Sound)
        setOptionsEnabled(false);
    ExercisePage::operaterMedia(_mediaType, _mediaFile, _timeRange);
}

void HeightSchoolSenteceSRWeight::slot_playOverThenNext(QString _invoker)
{
    if (_invoker == QLatin1String("item"))
        startSpeech(m_currentEvent.text, 0);
    else if (_invoker == QLatin1String("select"))
        endOfEvent();
}
