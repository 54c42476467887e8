/*
 * Runs a fill-in read aloud. loadData shuffles the word tiles, shows the sentence with its blank
 * and plays the introduction; after that, slot_showSR asks the engine to score the event's answer.
 * slot_finishedSR colours the sentence by the verdict and passes it to answer() with the
 * two-strike retry. The retry's cue comes back to slot_playSystemFinished: "playNext" ends the
 * event, while "playAgain" restores the sentence and plays the model reading, or starts the second
 * reading at once.
 */
#include "mreadandspeakfillinsrwidget.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "answerrules.h"
#include "juniorlog.h"
#include "readandclickparts.h"

MReadAndSpeakFillInSrWidget::MReadAndSpeakFillInSrWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void MReadAndSpeakFillInSrWidget::setupUi()
{
    const ReadAndClickParts::SentenceForm form =
        ReadAndClickParts::buildSentenceForm(this, QStringLiteral("MReadAndSpeakFillInSrWidget"), QSize(725, 538));
    horizontalLayout = form.horizontalLayout;
    verticalLayout = form.verticalLayout;
    label = form.label;
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    verticalLayout->addLayout(gridLayout);
}

PageNeeds MReadAndSpeakFillInSrWidget::pageNeeds(const QString &)
{
    return PageNeeds()
        .needs(PageNeeds::Text, Refusal::Failure::Unasked,
               QStringLiteral("the sentence shown with its blank, which the learner reads"))
        .needsSentenceSaid(PageNeeds::Answer)
        .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 0, Refusal::Failure::Stands,
               QStringLiteral("a tile shows its word"));
}

void MReadAndSpeakFillInSrWidget::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    // A new event begins at the first strike.
    m_retry.reset();
    takeIntroduction();
    m_currentEventInfo.items = randomSortDataList(m_currentEventInfo.items);
    slot_showItems();
    // Only the first introduction item is played; its end starts the reading.
    m_invokerStr.clear();
    if (!playIntroductionAsOwnMedia())
        slot_showSR();
}

void MReadAndSpeakFillInSrWidget::slot_showItems()
{
    ReadAndClickParts::fillGrid(this, gridLayout, m_currentEventInfo.items, m_selectedItems);
    // Setting the text again also clears the colouring of an earlier reading before a retry.
    label->setText(m_currentEventInfo.text);
}

void MReadAndSpeakFillInSrWidget::slot_operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    // m_invokerStr is emptied before the model plays, as loadData does before the introduction.
    m_invokerStr.clear();
    operaterMedia(_mediaType, _mediaFile, _timeRange);
}

void MReadAndSpeakFillInSrWidget::operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    qCDebug(lcJunior) << "MReadAndSpeakFillInSrWidget timeRange:" << _timeRange;
    JuniorPage::operaterMedia(_mediaType, _mediaFile, _timeRange);
}

void MReadAndSpeakFillInSrWidget::slot_playerFinished()
{
    slot_showSR();
}

void MReadAndSpeakFillInSrWidget::slot_showSR()
{
    // The item id is taken at each reading, and the spoken target is the answer with its
    // whitespace collapsed.
    m_contentId = ReadAndClickParts::answerItemId(m_currentEventInfo);
    startSpeech(m_currentEventInfo.answer.simplified(), 0);
}

void MReadAndSpeakFillInSrWidget::slot_finishedSR(QString jsonStr)
{
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(jsonStr);
    // An unscored reading leaves the sentence uncoloured but still goes to answer() with its
    // verdict.
    if (verdict.scored) {
        qCDebug(lcJunior) << "details size :" << verdict.info.result.details.size();
        label->setText(AnswerRules::colourSentence(m_currentEventInfo.answer.simplified(), verdict.right));
    }
    answer(m_retry, verdict.right, QString::number(m_contentId), m_currentEventInfo.scores);
}

void MReadAndSpeakFillInSrWidget::slot_playSystemFinished(QString _str)
{
    // Cue strings other than these two are ignored.
    if (_str == QLatin1String("playNext")) {
        emit signal_playNext();
    } else if (_str == QLatin1String("playAgain")) {
        slot_showItems();
        // The model reading, then the second try; without one to play the second try starts at once.
        const kivranDataListItem &model = m_currentEventInfo.selectEvents.No;
        if (model.media_type != QLatin1String("audio"))
            slot_showSR();
        else
            slot_operaterMedia(model.media_type, model.media_filename, model.timeRange);
    }
}

void MReadAndSpeakFillInSrWidget::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    setWidgetFont(label, 13);
    // The label's height is capped at 120 scaled by getScaleValue.
    label->setMaximumHeight(getScaleValue(120));
}
