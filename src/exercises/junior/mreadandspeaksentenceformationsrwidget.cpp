/*
 * Runs sentence forming read aloud. The words of the sentence are shown shuffled as tiles over a
 * row of blanks: in a column for the new middle-school class type and in a grid otherwise. After
 * the introduction, slot_showSR asks the engine to score the answer; slot_finishedSR colours the
 * words by their scores and judges the reading with a two-strike retry whose cues follow the class
 * type. The cue's end goes to slot_playSystemFinished, which may play the model sentence.
 * m_introPlaying tells an introduction's end from the model's, and continueAfterModel either reads
 * again after a first miss or moves on.
 */
#include "mreadandspeaksentenceformationsrwidget.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "answerrules.h"
#include "juniorlog.h"
#include "readandclickparts.h"
#include "zoroutermanager.h"

namespace {
// The class type picks both the tile layout in showItems and the cue set in cues().
bool newJuniorMiddle()
{
    return ZoRouterManager::instance()->getCurrentClassType() == UNIT_MIDDLE_SCHOOL_NEW;
}
} // namespace

MReadAndSpeakSentenceFormationSrWidget::MReadAndSpeakSentenceFormationSrWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void MReadAndSpeakSentenceFormationSrWidget::setupUi()
{
    const ReadAndClickParts::SentenceForm form = ReadAndClickParts::buildSentenceForm(
        this, QStringLiteral("MReadAndSpeakSentenceFormationSrWidget"), QSize(625, 419));
    horizontalLayout = form.horizontalLayout;
    verticalLayout = form.verticalLayout;
    label = form.label;
    QFont font = label->font();
    font.setPointSize(16);
    label->setFont(font);
    widget_vertical = new QWidget(this);
    widget_vertical->setObjectName(QStringLiteral("widget_vertical"));
    verticalLayout_items = new QVBoxLayout(widget_vertical);
    verticalLayout_items->setObjectName(QStringLiteral("verticalLayout_items"));
    verticalLayout_items->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(widget_vertical);
    widget_grid = new QWidget(this);
    widget_grid->setObjectName(QStringLiteral("widget_grid"));
    gridLayout = new QGridLayout(widget_grid);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(widget_grid);
}

const JuniorPage::Cues &MReadAndSpeakSentenceFormationSrWidget::cues() const
{
    return newJuniorMiddle() ? kSecondCues : kFirstCues;
}

PageNeeds MReadAndSpeakSentenceFormationSrWidget::pageNeeds(const QString &)
{
    return PageNeeds()
        .needsSentenceSaid(PageNeeds::Answer)
        .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Piece, 1, Refusal::Failure::Unasked,
               QStringLiteral(
                   "the words of the sentence to form: without them the learner is asked for a sentence never shown"));
}

void MReadAndSpeakSentenceFormationSrWidget::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    m_retry.reset();
    m_lastVerdict = AnswerRules::TwoStrikeRetry::Right;
    takeIntroduction();
    // m_introPlaying stays false while the introduction is taken and the tiles are built. It is
    // set just before playback, so the next player end is read as the introduction's.
    m_introPlaying = false;
    m_currentEventInfo.items = randomSortDataList(m_currentEventInfo.items);
    showItems();
    // Only the first introduction item plays; its end starts the reading.
    m_introPlaying = true;
    m_invokerStr.clear();
    if (!playIntroductionAsOwnMedia()) {
        // When nothing plays, the flag is dropped and the reading starts at once.
        m_introPlaying = false;
        slot_showSR();
    }
}

void MReadAndSpeakSentenceFormationSrWidget::showItems()
{
    const kivranDataListItem_t &items = m_currentEventInfo.items;
    if (newJuniorMiddle()) {
        widget_grid->hide();
        widget_vertical->show();
        ReadAndClickParts::fillColumn(this, verticalLayout_items, items, m_selectedItems);
    } else {
        widget_vertical->hide();
        widget_grid->show();
        ReadAndClickParts::fillGrid(this, gridLayout, items, m_selectedItems);
    }
    // The blank row is built from the placed items, the item count and the last character of the
    // event's text.
    label->setText(ReadAndClickParts::blankRow(m_selectedItems, items.size(),
                                               ReadAndClickParts::lastCharacter(m_currentEventInfo.text)));
}

void MReadAndSpeakSentenceFormationSrWidget::slot_showSR()
{
    m_contentId = ReadAndClickParts::answerItemId(m_currentEventInfo);
    startSpeech(m_currentEventInfo.answer.simplified(), 0);
}

QString MReadAndSpeakSentenceFormationSrWidget::colouredSentence(const SpeechRecognitionResult &result) const
{
    const QString text = m_currentEventInfo.text;
    const QStringList parts = text.split(QLatin1Char(' '));
    // When splitting on single spaces gives a different word count from the engine's details, for
    // instance because of a double space, the whole sentence takes one colour by the overall
    // score.
    if (parts.size() != result.details.size())
        return AnswerRules::colourSentence(text, result.overall >= AnswerRules::kPassMark);
    QStringList coloured;
    for (int i = 0; i < parts.size(); ++i) {
        const int score = result.details.at(i).score;
        qCDebug(lcJunior) << "score is :" << score;
        QString part = parts.at(i);
        // Only the first word's first letter is capitalised. For example, "i like it" with three
        // details shows "I", "like" and "it", each in its own colour.
        if (i == 0 && !part.isEmpty())
            part[0] = part.at(0).toUpper();
        coloured << AnswerRules::colourSentence(part, score >= AnswerRules::kPassMark);
    }
    return coloured.join(QLatin1Char(' '));
}

void MReadAndSpeakSentenceFormationSrWidget::slot_finishedSR(QString jsonStr)
{
    const bool testMode = m_isMasteryTest != 0;
    // In a mastery test the event is worth the mastery score instead of its own.
    if (testMode)
        m_currentEventInfo.scores = m_masteryTestScore;
    const QString contentId = QString::number(m_contentId);
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(jsonStr);
    if (verdict.scored) {
        qCDebug(lcJunior) << "details size :" << verdict.info.result.details.size();
        label->setText(colouredSentence(verdict.info.result));
    }
    // The rule is built here from cues(), so it follows the class type at the moment of judging.
    const AnswerRules::TwoStrikeRetry::Outcome o = m_retry.judge(
        verdict.right, m_currentEventInfo.scores, retryRule(cues(), QStringLiteral("playNext"), QStringLiteral("playAgain"),
                                                            QStringLiteral("playNext")));
    m_lastVerdict = o.verdict;
    if (o.verdict == AnswerRules::TwoStrikeRetry::Right) {
        settleRight(contentId, m_currentEventInfo.scores, o.cue.number);
        return;
    }
    // Any reading that is not right scores zero; a settled miss also clears the correct flag.
    setScore(0);
    if (o.verdict == AnswerRules::TwoStrikeRetry::SettledWrong) {
        setCorrectFlag(false);
    } else if (settleWrongInTest(contentId)) {
        // A test question is settled by its first reading, without a cue.
        return;
    }
    // The cue played here comes back to slot_playSystemFinished.
    answer(o, contentId);
}

void MReadAndSpeakSentenceFormationSrWidget::slot_playSystemFinished(QString _str)
{
    if (_str == QLatin1String("playNext")) {
        // After "playNext" the model sentence plays if it is audio. Its end reaches
        // slot_playerFinished, which, with m_introPlaying false, goes to continueAfterModel.
        const kivranDataListItem &model = m_currentEventInfo.selectEvents.No;
        // Without a model sentence to play the event is over.
        if (model.media_type == QLatin1String("audio")) {
            m_invokerStr.clear();
            operaterMedia(model.media_type, model.media_filename, model.timeRange);
        } else {
            continueAfterModel();
        }
    } else if (_str == QLatin1String("playAgain")) {
        // On "playAgain" the tiles and the blank row are rebuilt. continueAfterModel then starts
        // the second reading if the last verdict was TryAgain.
        showItems();
        continueAfterModel();
    }
}

void MReadAndSpeakSentenceFormationSrWidget::slot_playerFinished()
{
    if (m_introPlaying) {
        m_introPlaying = false;
        slot_showSR();
        return;
    }
    continueAfterModel();
}

void MReadAndSpeakSentenceFormationSrWidget::continueAfterModel()
{
    // Only a first miss (TryAgain) is read again; any other verdict resets the retry and moves on.
    if (m_lastVerdict == AnswerRules::TwoStrikeRetry::TryAgain) {
        slot_showSR();
        return;
    }
    m_retry.reset();
    emit signal_playNext();
}

void MReadAndSpeakSentenceFormationSrWidget::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    setWidgetFont(label, 16);
    // The label's height is capped at 120 scaled by getScaleValue.
    label->setMaximumHeight(getScaleValue(120));
}
