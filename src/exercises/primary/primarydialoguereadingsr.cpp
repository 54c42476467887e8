#include "primarydialoguereadingsr.h"

#include <algorithm>

#include <QDebug>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "primarydialoguereadingsritem.h"
#include "primarylog.h"
#include "zoroutermanager.h"

using AnswerRules::TwoStrikeRetry;

const TwoStrikeRetry::Rule PrimaryDialogueReadingSr::kRetryRule = {
    {18, QStringLiteral("playNext")}, {19, QStringLiteral("repeat")}, {20, QStringLiteral("repeat")}, true, true};

PrimaryDialogueReadingSr::PrimaryDialogueReadingSr(QWidget *parent) : ExercisePage(parent)
{
    setupUi();
}

void PrimaryDialogueReadingSr::setupUi()
{
    setObjectName(QStringLiteral("PrimaryDialogueReadingSr"));
    resize(653, 398);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(QRect(0, 0, 629, 374));
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_Item = new QVBoxLayout();
    verticalLayout_Item->setObjectName(QStringLiteral("verticalLayout_Item"));
    verticalLayout_2->addLayout(verticalLayout_Item);
    // The bubbles keep their own height; the room left over stays below the last one.
    verticalLayout_2->addStretch(1);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);
    connect(scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { applyScroll(); });
}

void PrimaryDialogueReadingSr::setChildEvents(const QVector<kivranevents> &events)
{
    m_dialogueEvents = events;
    groupDialogueTurns();
    createDialogueItems();
}

void PrimaryDialogueReadingSr::groupDialogueTurns()
{
    m_dialogueTurns.clear();
    m_sentenceTurn.clear();
    for (int i = 0; i < m_dialogueEvents.size(); ++i) {
        const kivranevents &e = m_dialogueEvents.at(i);
        if (i == 0 || e.name != m_dialogueEvents.at(i - 1).name)
            m_dialogueTurns.append(QList<kivranevents>());
        m_dialogueTurns.last().append(e);
        m_sentenceTurn.append(m_dialogueTurns.size() - 1);
    }
}

void PrimaryDialogueReadingSr::createDialogueItems()
{
    for (PrimaryDialogueReadingSrItem *item : qAsConst(m_itemList))
        delete item;
    m_itemList.clear();
    clearLayout(verticalLayout_Item);
    for (int i = 0; i < m_dialogueTurns.size(); ++i) {
        const QList<kivranevents> &turn = m_dialogueTurns.at(i);
        QString text;
        for (int j = 0; j < turn.size(); ++j)
            text += AnswerRules::dialogueSentence(turn.at(j).answer, i == 0 && j == 0);
        auto *item = new PrimaryDialogueReadingSrItem(this);
        item->setData(text, turn.first().avatar, i % 2 == 0 ? QStringLiteral("left") : QStringLiteral("right"));
        verticalLayout_Item->addWidget(item);
        m_itemList.append(item);
    }
}

void PrimaryDialogueReadingSr::resizeEvent(QResizeEvent *event)
{
    ExercisePage::resizeEvent(event);
    getScaleFactor();
    // The bubbles follow the window; the current one is brought up again once the range changed.
    for (PrimaryDialogueReadingSrItem *item : qAsConst(m_itemList))
        item->fitScale();
}

PrimaryDialogueReadingSrItem *PrimaryDialogueReadingSr::bubbleOf(int sentence) const
{
    if (sentence < 0 || sentence >= m_sentenceTurn.size())
        return nullptr;
    return m_itemList.value(m_sentenceTurn.at(sentence), nullptr);
}

void PrimaryDialogueReadingSr::scrollTo(PrimaryDialogueReadingSrItem *bubble)
{
    m_scrollBubble = bubble;
    applyScroll();
}

void PrimaryDialogueReadingSr::applyScroll()
{
    if (!m_scrollBubble)
        return;
    // The bubbles' places and the scroll range are known only once the content has been laid
    // out, which may come after the load: the range's change brings the bubble up again.
    scrollAreaWidgetContents->layout()->activate();
    scrollArea->verticalScrollBar()->setValue(m_scrollBubble->mapTo(scrollAreaWidgetContents, QPoint(0, 0)).y());
}

QString PrimaryDialogueReadingSr::blackSpan() const
{
    return AnswerRules::dialogueSentence(m_answerText, true);
}

PageNeeds PrimaryDialogueReadingSr::pageNeeds(const QString &)
{
    // A line of nothing of its own, no answer to show in its bubble and no steps plays nothing and
    // goes on (playNextSentence); a line said is scored against its answer.
    return PageNeeds()
        .passesOverUnlessIntroduction(
            [](const kivranevents &e) { return PageNeeds::endsWithNothingShown(e) && e.answer.trimmed().isEmpty(); },
            QStringLiteral("a line with nothing of its own, no answer and no steps"))
        .needsSentenceSaidWhenSpoken(PageNeeds::Answer)
        // The dialogue shows the answers of its lines in their bubbles, and of a line nothing else
        // but its sound: its text and picture never show.
        .needsShownBeforeRecording(
            [](const kivranevents &e, const EventPlace &place) {
                const auto inBubble = [](const kivranevents &line) { return !line.answer.trimmed().isEmpty(); };
                return inBubble(e) || mediaStepPlays(e, false)
                       || (place.list && std::any_of(place.list->begin(), place.list->end(), inBubble));
            },
            [](const kivranevents &e) { return !e.answer.trimmed().isEmpty() || mediaStepPlays(e, false); });
}

void PrimaryDialogueReadingSr::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    // The dialogue stays scrollable while anything plays.
    m_isSetEnabled = false;
    m_childIndex = 0;
    m_childEvents = event.childEvents;
    m_currentStep = step;
    m_answerText = event.answer;
    m_resultHtml.clear();
    m_retry.reset();
    m_scrollBubble = nullptr;
    if (step > 0) {
        if (PrimaryDialogueReadingSrItem *bubble = bubbleOf(step)) {
            bubble->replaceText(AnswerRules::dialogueSentence(m_answerText, false), blackSpan());
            scrollTo(bubble);
        }
    }
    takeIntroduction();
    if (playIntroductionItem())
        return;
    playEventMedia();
}

void PrimaryDialogueReadingSr::playEventMedia()
{
    m_invokerStr = QStringLiteral("event");
    operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
}

void PrimaryDialogueReadingSr::slot_playOverThenNext(QString _invoker)
{
    if (_invoker == QLatin1String("system")) {
        if (playNextIntroductionItem())
            return;
        playEventMedia();
        return;
    }
    playNextSentence();
}

void PrimaryDialogueReadingSr::slot_childEventItemFinish()
{
    playNextSentence();
}

void PrimaryDialogueReadingSr::playNextSentence()
{
    if (m_childIndex < m_childEvents.size())
        operaterchildEvents(m_childEvents.at(m_childIndex));
    else
        delayPlayNext(kLastStepDelayMs);
}

void PrimaryDialogueReadingSr::operaterchildEvents(const kivranchildEventsItem &child)
{
    qCDebug(lcPrimary) << "operaterchildEvents...";
    ++m_childIndex;
    if (child.type == QLatin1String("sr"))
        startSR();
    else if (child.type == QLatin1String("repeat"))
        playEventMedia();
    else if (child.type == QLatin1String("record") || child.type == QLatin1String("replay"))
        runChildStep(child, QString(), 0);
    else
        // A step this page does not know is passed over, so the dialogue does not stall on it.
        playNextSentence();
}

void PrimaryDialogueReadingSr::startSR()
{
    openAnswers();
    startSpeech(m_answerText.simplified(), 0);
}

void PrimaryDialogueReadingSr::slot_recordFinish(QString _jsonStr)
{
    if (!takeAnswer())
        return;
    qCDebug(lcPrimary) << "currentFillItem is:" << _jsonStr;
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(_jsonStr);
    if (verdict.scored) {
        // The engine scored the text as it was sent, blanks simplified: colour those words, so
        // that a doubled blank in the part file does not shift every colour after it.
        m_resultHtml = AnswerRules::colourWordsByPosition(m_answerText.simplified(), verdict.info.result);
        if (PrimaryDialogueReadingSrItem *bubble = bubbleOf(m_currentStep))
            bubble->replaceText(blackSpan(), m_resultHtml);
    }
    // The reading's row, when it decides the sentence, comes once its cue has ended.
    m_lastVerdict = answer(m_retry.judge(verdict.right, m_operateDataInfo.scores),
                           QString::number(m_operateDataInfo.content_id), RowOrder::OnceCueEnded);
}

void PrimaryDialogueReadingSr::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String("playNext")) {
        setCorrectFlag(true);
        continueAfterCue();
    } else if (_str == QLatin1String("repeat")) {
        if (m_lastVerdict == TwoStrikeRetry::TryAgain) {
            if (ZoRouterManager::instance()->getStopMediaFlag())
                return;
            if (!m_resultHtml.isEmpty()) {
                if (PrimaryDialogueReadingSrItem *bubble = bubbleOf(m_currentStep))
                    bubble->replaceText(m_resultHtml, blackSpan());
            }
            startSR();
            return;
        }
        setCorrectFlag(false);
        continueAfterCue();
    }
}

void PrimaryDialogueReadingSr::continueAfterCue()
{
    // A cue cut short because the pupil left the sentence still decides it (its row is written
    // at the cue's end), but the steps of a sentence the page has left do not run.
    if (!ZoRouterManager::instance()->getStopMediaFlag())
        playNextSentence();
}
