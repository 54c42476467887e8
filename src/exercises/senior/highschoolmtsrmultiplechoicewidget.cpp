/*
 * Runs the mastery test's spoken question. After the event's sound and any spoken wording, it
 * shows either a fixed repeat instruction (sr_repetition) or the question with its options, then
 * records the learner against a reference sentence. For sr_repetition the reference and the id
 * written to the study row come from the event's answer; otherwise they come from the right
 * option. slot_finishSR judges each recording: an unscored one starts recording again. The first
 * scored one is taken through takeAnswer, writes one row, adds the event's scores on a right
 * answer and emits signal_playNext after kNextMs.
 */
#include "highschoolmtsrmultiplechoicewidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "answerrules.h"
#include "mreadandclickitemwidget.h"
#include "seniorlog.h"
#include "zoroutermanager.h"

HighSchoolMTSRMultipleChoiceWidget::HighSchoolMTSRMultipleChoiceWidget(QWidget *parent) : ExercisePage(parent)
{
    setObjectName(QStringLiteral("HighSchoolMTSRMultipleChoiceWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(600, 442);
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(20, 20, 20, 20);
    auto *verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    verticalLayout_2->addWidget(label);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(20, 20, 20, 20);
    verticalLayout_2->addLayout(verticalLayout, 1);
    horizontalLayout->addLayout(verticalLayout_2);
}

PageNeeds HighSchoolMTSRMultipleChoiceWidget::pageNeeds(const QString &type)
{
    return type == QLatin1String("sr_repetition")
               ? PageNeeds().leavesIntroduction().needs(
                   PageNeeds::Answer, Refusal::Failure::Stands,
                   QStringLiteral(
                       "the sentence said is scored against it: an empty one is asked for again without end"))
               : PageNeeds()
                     .leavesIntroduction()
                     .needsQuestionOfOptions(
                         PageNeeds::MtTextOrSound,
                         QStringLiteral("the question its options answer, shown or said, or a sound of its own "
                                        "they answer: without any the options answer nothing asked"))
                     .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
                            QStringLiteral("the options, the right one of which is the sentence to say"));
}

void HighSchoolMTSRMultipleChoiceWidget::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    m_currentEvent = event;
    m_step = step;
    m_isMtTextPlayed = false;
    label->hide();
    // The score restarts at 0 for each event, so it holds at most this event's scores.
    setScore(0);
    operaterMedia(event.media_type, event.media_filename, event.timeRange);
}

void HighSchoolMTSRMultipleChoiceWidget::slot_playOverThenNext(QString)
{
    slot_playerFinished();
}

void HighSchoolMTSRMultipleChoiceWidget::slot_playerFinished()
{
    // When the event has a spoken wording, the prompt goes up and the wording plays, returning
    // before any recording. The end of that media brings this slot back with the flag set, which
    // shows the prompt again and starts recognition.
    if (!m_currentEvent.mt_text.media_filename.isEmpty() && !m_isMtTextPlayed) {
        m_isMtTextPlayed = true;
        qCDebug(lcSenior) << "播放题目";
        showRepetitionPrompt();
        // The learner answers once the question has been heard: a recording under the
        // question's own audio would be judged on it.
        operaterMedia(m_currentEvent.mt_text.media_type, m_currentEvent.mt_text.media_filename,
                      m_currentEvent.mt_text.timeRange);
        return;
    }
    showRepetitionPrompt();
    startSpeechRecognition();
}

void HighSchoolMTSRMultipleChoiceWidget::showRepetitionPrompt()
{
    label->show();
    clearLayout(verticalLayout);
    // The repeat type shows its instruction alone, with no rows.
    if (m_currentEvent.type == QLatin1String("sr_repetition")) {
        label->setText(QString::fromUtf8("请重复说出刚才听到的话"));
        return;
    }
    label->setText(m_currentEvent.mt_text.text);
    // The option rows are only displayed: no click is connected to them, so the spoken reading is
    // the only answer.
    for (const kivranDataListItem &item : m_currentEvent.items) {
        auto *row = new MReadAndClickItemWidget(this);
        row->setItemInfo(item);
        verticalLayout->addWidget(row);
    }
}

void HighSchoolMTSRMultipleChoiceWidget::startSpeechRecognition()
{
    QString reference;
    // sr_repetition uses the event's own answer and content id; other types take both from the
    // first option marked correct.
    if (m_currentEvent.type == QLatin1String("sr_repetition")) {
        // The row names the question, as every other row does.
        m_contentId = m_currentEvent.content_id;
        reference = m_currentEvent.answer;
    } else {
        // If no option is marked correct, m_contentId keeps its earlier value and the reference
        // stays empty, so the empty check below skips recording.
        for (const kivranDataListItem &item : m_currentEvent.items) {
            if (item.isCorrect) {
                m_contentId = item.id;
                reference = item.answer;
                break;
            }
        }
    }
    // simplified() trims and collapses whitespace, so a reference made only of spaces counts as
    // empty.
    reference = reference.simplified();
    // Without a reference there is nothing to score; an empty text would be answered at once,
    // again and again.
    if (reference.isEmpty())
        return;
    // Answers are opened again on each start, including each restart after an unscored reading.
    openAnswers();
    startSpeech(reference, 0);
}

void HighSchoolMTSRMultipleChoiceWidget::slot_finishSR(QString jsonStr)
{
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(jsonStr);
    // An unscored result starts recording again with the same reference; nothing here counts or
    // limits these restarts.
    if (!verdict.scored) {
        startSpeechRecognition();
        return;
    }
    // Once an answer has been taken, any later result is dropped, so only the first scored reading
    // writes a row.
    if (!takeAnswer())
        return;
    const QString contentId = QString::number(m_contentId);
    // A right reading writes the row with the event's scores and adds them to the page score; a
    // wrong one writes 0 and leaves the score unchanged.
    if (verdict.right) {
        AnswerRules::writeStudyRow(true, contentId, m_currentEvent.scores);
        setScore(getScore() + m_currentEvent.scores);
    } else {
        AnswerRules::writeStudyRow(false, contentId, 0);
    }
    // The next question follows a second after the answer, unless the page is left first.
    later(kNextMs, [this] { slot_showNextChoice(); });
}

void HighSchoolMTSRMultipleChoiceWidget::slot_showNextChoice()
{
    // This page has one question per event, so the next question is always the next event.
    emit signal_playNext();
}

void HighSchoolMTSRMultipleChoiceWidget::resizeEvent(QResizeEvent *event)
{
    ExercisePage::resizeEvent(event);
    setWidgetFont(label, 16);
    // The label's font and its height limit of 80 scaled units are applied again at the new size.
    label->setMaximumHeight(getScaleValue(80));
}
