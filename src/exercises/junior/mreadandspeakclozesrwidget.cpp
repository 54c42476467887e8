/*
 * Runs a cloze read aloud and scores it by speech. The event's text and answer are split on '|'
 * into sentences with blanks and the full sentences to say, paired by index. loadData shuffles the
 * option tiles and plays the introduction. showSR then asks for each sentence in turn,
 * slot_finishedSR re-asks unscored readings, and addResult collects results until there is one per
 * answer; then caculateFinialScore colours each blank and writes the score. m_answerEventInfo
 * keeps the items in their loaded order, so item i gives the word of blank i, while the tiles
 * shown are shuffled.
 */
#include "mreadandspeakclozesrwidget.h"

#include <algorithm>
#include <cmath>

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "answerrules.h"
#include "juniorlog.h"

namespace {
// How long the page waits before moving on, both after the submit button and after the final score
// in a mastery test.
const int kMoveDelayMs = 3000;

// A reading passes when its overall score reaches the pass mark.
bool passed(const SpeechRecognitionInfo &result)
{
    return result.result.overall >= AnswerRules::kPassMark;
}
} // namespace

MReadAndSpeakClozeSrWidget::MReadAndSpeakClozeSrWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void MReadAndSpeakClozeSrWidget::setupUi()
{
    setObjectName(QStringLiteral("MReadAndSpeakClozeSrWidget"));
    resize(960, 540);
    setWindowTitle(QStringLiteral("Form"));
    // The result card is built first, so widgets made afterwards sit above it;
    // on_pushButton_clicked raises it before it shows.
    m_card = ReadAndClickParts::buildResultCard(this, 3, 6, 30);

    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 960, 540);
    horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    backgroundView = new QWidget(widget);
    backgroundView->setObjectName(QStringLiteral("backgroundView"));
    verticalLayout = new QVBoxLayout(backgroundView);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(9, 0, 20, 0);
    label = new QLabel(backgroundView);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumHeight(130);
    QFont font = label->font();
    font.setPointSize(14);
    label->setFont(font);
    label->setWordWrap(true);
    label->setMargin(10);
    label->setTextFormat(Qt::RichText);
    verticalLayout->addWidget(label);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(3);
    verticalLayout->addLayout(gridLayout);
    m_bar = ReadAndClickParts::buildSubmitBar(backgroundView, QString());
    verticalLayout->addWidget(m_bar.widget_4);
    // The label, the tile grid and the submit bar share the height in the ratio 170:270:54.
    verticalLayout->setStretch(0, 170);
    verticalLayout->setStretch(1, 270);
    verticalLayout->setStretch(2, 54);
    horizontalLayout_2->addWidget(backgroundView);
    connect(m_bar.pushButton, &QPushButton::clicked, this, &MReadAndSpeakClozeSrWidget::on_pushButton_clicked);
}

PageNeeds MReadAndSpeakClozeSrWidget::pageNeeds(const QString &)
{
    return PageNeeds()
        // Of no sentence there is no blank to read. With no answer either, nothing is asked: the
        // empty sentence counts as failed at once (showSR), and the event is written wrong.
        .decides([](const kivranevents &event, const EventPlace &) {
            if (!event.text.trimmed().isEmpty())
                return PageNeeds::Decision::shows();
            return event.answer.trimmed().isEmpty()
                       ? PageNeeds::Decision::refused(Refusal::Failure::JudgedWrong,
                                                      QStringLiteral("it has no sentences with blanks to read, nor an "
                                                                     "answer: nothing is asked, and the page writes "
                                                                     "the event wrong at once"))
                       : PageNeeds::Decision::refused(Refusal::Failure::Unasked,
                                                      QStringLiteral("it has no sentences with blanks to read: the "
                                                                     "learner is asked to say them, never shown"));
        })
        .needs(PageNeeds::Answer, Refusal::Failure::JudgedWrong,
               QStringLiteral("the sentences said are scored against it: an empty one is asked for again without end"))
        .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 0, Refusal::Failure::Stands,
               QStringLiteral("a tile shows its word"));
}

void MReadAndSpeakClozeSrWidget::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    // The submit button is offered only outside a mastery test; there the page moves on by itself
    // after the final score.
    m_bar.pushButton->setVisible(m_isMasteryTest == 0);
    m_card.widget_result->hide();
    m_submitted = false;
    takeIntroduction();
    // Splitting an empty answer gives one empty entry rather than an empty list, and showSR counts
    // that entry as failed without asking.
    m_answerList = event.answer.split(QLatin1Char('|'));
    m_sentenceList = event.text.split(QLatin1Char('|'));
    m_srResultList.clear();
    m_srIndex = 0;
    m_reasks = 0;
    updateContent();
    // This copy is made before the shuffle below, so it keeps the loaded item order that matches
    // the blanks.
    m_answerEventInfo = event;
    m_currentEventInfo.items = randomSortDataList(m_currentEventInfo.items);
    showItems();
    // Only the first introduction item plays; its end starts the reading.
    m_invokerStr.clear();
    if (!playIntroductionAsOwnMedia())
        showSR();
}

void MReadAndSpeakClozeSrWidget::showItems()
{
    ReadAndClickParts::fillGrid(this, gridLayout, m_currentEventInfo.items, m_selectedItems);
}

void MReadAndSpeakClozeSrWidget::updateContent()
{
    label->setText(ReadAndClickParts::sentencesWithCurrent(m_sentenceList, m_srIndex));
}

void MReadAndSpeakClozeSrWidget::slot_playerFinished()
{
    showSR();
}

void MReadAndSpeakClozeSrWidget::slot_playSystemFinished(QString _str)
{
    Q_UNUSED(_str)
    showSR();
}

void MReadAndSpeakClozeSrWidget::showSR()
{
    // A sentence with nothing to say cannot be scored: it counts as failed without asking.
    while (m_srIndex < m_answerList.size() && m_answerList.at(m_srIndex).simplified().isEmpty())
        addResult(SpeechRecognitionInfo());
    // Past the last answer every result is in, and addResult has already written the final score,
    // so nothing more is asked.
    if (m_srIndex >= m_answerList.size())
        return;
    updateContent();
    // The current sentence is highlighted first, then the engine is asked to score that sentence's
    // answer with its whitespace collapsed.
    startSpeech(m_answerList.at(m_srIndex).simplified(), 0);
}

void MReadAndSpeakClozeSrWidget::slot_finishedSR(QString jsonStr)
{
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(jsonStr);
    // An unscored reading is asked again up to kMaxReasks times, so a sentence gets at most three
    // readings; a scored reading is kept at once, whether it passed or not.
    if (!verdict.scored && m_reasks < kMaxReasks) {
        ++m_reasks;
        showSR();
        return;
    }
    // A sentence still unscored after the re-asks counts as failed.
    addResult(verdict.info);
    showSR();
}

void MReadAndSpeakClozeSrWidget::addResult(const SpeechRecognitionInfo &result)
{
    m_srResultList << result;
    ++m_srIndex;
    // Each sentence gets its own re-asks.
    m_reasks = 0;
    // The final score runs once there are as many results as answers, whether the last one came
    // from showSR's skipping or from slot_finishedSR.
    if (m_srResultList.size() == m_answerList.size())
        caculateFinialScore();
}

double MReadAndSpeakClozeSrWidget::passShare() const
{
    const int count = int(std::count_if(m_srResultList.begin(), m_srResultList.end(), passed));
    // The denominator is the larger of the option count and the sentence count. For example, 2
    // passed of 2 sentences with 3 options gives 2/3; with neither options nor sentences the share
    // is 0.
    const int of = qMax(m_answerEventInfo.items.size(), m_answerList.size());
    return of == 0 ? 0.0 : double(count) / of;
}

void MReadAndSpeakClozeSrWidget::caculateFinialScore()
{
    QString text;
    // An event with no results is not marked all passed.
    bool allPassed = !m_srResultList.isEmpty();
    for (int i = 0; i < m_srResultList.size(); ++i) {
        const bool right = passed(m_srResultList.at(i));
        allPassed = allPassed && right;
        // value() gives an empty string when there are fewer sentences than results, so a missing
        // sentence adds nothing.
        QString sentence = m_sentenceList.value(i);
        const int blank = sentence.indexOf(QLatin1Char('_'));
        // A sentence without its word keeps its blank.
        if (blank >= 0 && i < m_answerEventInfo.items.size())
            sentence.replace(blank, 1, AnswerRules::colourSentence(m_answerEventInfo.items.at(i).text, right));
        // Sentences are joined with no separator, so any spacing between them must already be in
        // the text.
        text += sentence;
    }
    label->setText(text);
    // For example, scores 10 with 2 of 3 sentences passed gives a share of 0.667, and lround makes
    // it 7 points in the study row.
    const double share = passShare();
    qCDebug(lcJunior) << share << "%";
    // The event's points in the share of sentences passed.
    AnswerRules::writeStudyRow(allPassed, QString::number(m_answerEventInfo.content_id),
                               int(std::lround(m_answerEventInfo.scores * share)));
    // In a mastery test the page moves on by itself after the delay.
    if (m_isMasteryTest != 0)
        delayPlayNext(kMoveDelayMs);
}

void MReadAndSpeakClozeSrWidget::on_pushButton_clicked()
{
    // m_submitted allows one submission per event; loadData clears it.
    if (m_submitted)
        return;
    m_submitted = true;
    // The share counts only the results gathered so far, so submitting before the last reading
    // shows a smaller share.
    m_card.label_result->setText(AnswerRules::accuracyShareText(passShare()));
    ReadAndClickParts::fitResultCard(m_card, size());
    // The share's ring stands in the middle of the grey veil over the whole page, the sentences
    // and the options under it: the page moves on a moment later.
    m_card.widget_result->show();
    m_card.widget_result->raise();
    delayPlayNext(kMoveDelayMs);
}

void MReadAndSpeakClozeSrWidget::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    setWidgetFont(m_card.label_result, 13);
    setWidgetFont(m_bar.pushButton, 13);
    setWidgetFont(label, 14);
    label->setMinimumHeight(getScaleValue(130));
    ReadAndClickParts::fitSubmitBar(m_bar);
    // Pinning the container to the page size keeps it filling the page at every size.
    widget->setMinimumSize(size());
    widget->setMaximumSize(size());
    ReadAndClickParts::fitResultCard(m_card, size());
}
