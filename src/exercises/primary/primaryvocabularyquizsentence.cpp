/*
 * A sentence-card quiz. loadData shuffles the event's options into fixed-size cards and remembers
 * the correct option's id and text. It then plays the introduction, then the event's media. When
 * that media ends, the child steps run one at a time: speech recognition of the right sentence,
 * record, replay, or a repeat sound, and each step's end advances m_childIndex. A card pick or a
 * recognition result is judged by the two-strike retry rule. The cue it plays returns in
 * slot_playSystemFinish, which reopens answering, resumes a step held back during the cue, retries
 * recognition, or moves on. m_decided, m_cuePlaying and m_stepsWaiting keep the step chain and the
 * answer cues from running at once.
 */
#include "primaryvocabularyquizsentence.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

#include "primarylog.h"
#include "primaryvocabularyquizsentenceitem.h"

using AnswerRules::TwoStrikeRetry;

namespace {
// Box and card sizes before scaling; resizeEvent and fitCards pass them through setWidgetSize and
// getScaleSize on each resize.
constexpr int kBoxWidth = 700;
constexpr int kBoxHeight = 350;
constexpr int kCardWidth = 300;
constexpr int kCardHeight = 210;
} // namespace

const TwoStrikeRetry::Rule PrimaryVocabularyQuizSentence::kRetryRule = {
    {27, QStringLiteral("yes")}, {26, QStringLiteral("again")}, {26, QStringLiteral("yes")}, true, true};

PrimaryVocabularyQuizSentence::PrimaryVocabularyQuizSentence(QWidget *parent) : ExercisePage(parent)
{
    setupUi();
}

void PrimaryVocabularyQuizSentence::setupUi()
{
    setObjectName(QStringLiteral("PrimaryVocabularyQuizSentence"));
    resize(960, 600);
    setStyleSheet(QStringLiteral("QWidget#PrimaryVocabularyQuizSentence\n{\nbackground-color: #ffffff;\n}\n"));
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addItem(new QSpacerItem(20, 63, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widgetBg = new QWidget(this);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setFixedSize(kBoxWidth, kBoxHeight);
    horizontalLayout_bg = new QHBoxLayout(widgetBg);
    horizontalLayout_bg->setObjectName(QStringLiteral("horizontalLayout_bg"));
    horizontalLayout_bg->setSpacing(80);
    horizontalLayout_bg->setContentsMargins(20, 30, 20, 20);
    horizontalLayout->addWidget(widgetBg);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 2);
    horizontalLayout->setStretch(2, 1);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 63, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->setStretch(0, 1);
    verticalLayout->setStretch(1, 3);
    verticalLayout->setStretch(2, 1);
}

PageNeeds PrimaryVocabularyQuizSentence::pageNeeds(const QString &)
{
    return PageNeeds()
        // With no card to pick, a step that has the learner say the card asks for a sentence never
        // given; steps that only record, replay or repeat run after the event's sound, and the page
        // goes on after the last (slot_childEventItemFinish); without steps it waits with nothing to
        // answer.
        .decides([](const kivranevents &event, const EventPlace &place) {
            if (!event.items.isEmpty())
                return PageNeeds::Decision::shows();
            if (PageNeeds::asksToSpeak(event))
                return PageNeeds::Decision::refused(Refusal::Failure::Unasked,
                                                    QStringLiteral("it has no card to pick, and the right card is "
                                                                   "the sentence to say: the learner is asked to say "
                                                                   "a sentence never given"));
            const auto runs = [](const kivranchildEventsItem &step) {
                return step.type == QLatin1String("record") || step.type == QLatin1String("replay")
                       || step.type == QLatin1String("repeat");
            };
            // all_of is true for an empty list, so the emptiness check is what refuses an event
            // with no steps at all.
            const bool stepsGoOn =
                !event.childEvents.isEmpty() && std::all_of(event.childEvents.begin(), event.childEvents.end(), runs);
            if (!stepsGoOn)
                return PageNeeds::Decision::refused(Refusal::Failure::Stands,
                                                    QStringLiteral("it has no card to pick: the page has nothing the "
                                                                   "learner can answer, and stands"));
            const bool records =
                std::any_of(event.childEvents.begin(), event.childEvents.end(),
                            [](const kivranchildEventsItem &step) { return step.type == QLatin1String("record"); });
            if (!records)
                return PageNeeds::Decision::goes(PageNeeds::Way::PlaysAndGoesOn,
                                                 QStringLiteral("it has no card to pick and no step that records: the "
                                                                "page plays it and goes on"));
            if (!PageNeeds::hasOwnContent(event) && !place.introductionLeft)
                return PageNeeds::Decision::refused(Refusal::Failure::Blank,
                                                    QStringLiteral("it has no card to pick and nothing of its own: "
                                                                   "the learner records with nothing shown or said"));
            // She records what she heard, and hears it back.
            return PageNeeds::Decision::shows();
        })
        // How few cards it can do with is the decision's above.
        .items(PageNeeds::ItemShows::TextOrPicture, PageNeeds::ItemRole::Option, 0, Refusal::Failure::Stands,
               QStringLiteral("the cards to pick: without them nothing can be picked, and the right card is the "
                              "sentence to say"));
}

void PrimaryVocabularyQuizSentence::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    // The last question's end disabled the page; a question of its own is answerable again.
    setEnabled(true);
    // Clears the retry count and the step state of the last question, so its strikes, decision or
    // held-back step carry nothing over.
    m_retry.reset();
    m_decided = false;
    m_cuePlaying = false;
    m_stepsWaiting = false;
    m_childIndex = 0;
    m_answerText.clear();
    // A question without a right option must not file its rows under the last question's.
    m_answerId = 0;
    m_childEvents = event.childEvents;
    clearLayout(horizontalLayout_bg);
    m_itemList.clear();
    // Options are shuffled, so j is the card's shuffled position, not the position in the event.
    m_operateDataInfo.items = randomSortDataList(event.items);
    for (int j = 0; j < m_operateDataInfo.items.size(); ++j) {
        const kivranDataListItem &option = m_operateDataInfo.items.at(j);
        auto *card = new PrimaryVocabularyQuizSentenceItem(this);
        card->bindData(option, j);
        if (option.isCorrect) {
            // If more than one option is marked correct, the last one in shuffled order supplies
            // the id and the sentence to say.
            m_answerId = option.id;
            m_answerText = option.text;
        }
        connect(card, &PrimaryVocabularyQuizSentenceItem::signal_searchItem, this,
                &PrimaryVocabularyQuizSentence::slot_searchItem);
        connect(this, &PrimaryVocabularyQuizSentence::signal_resetChoose, card,
                &PrimaryVocabularyQuizSentenceItem::slot_resetChoose);
        horizontalLayout_bg->addWidget(card);
        m_itemList.append(card);
        qCDebug(lcPrimary) << "loadData i:" << j;
    }
    // Sizes the new cards at once rather than at the next resize.
    fitCards();
    openAnswers();
    takeIntroduction();
    if (playIntroductionItem())
        return;
    // With no introduction, the event's own media plays now; otherwise it plays after the last
    // introduction item.
    playEventMedia();
}

void PrimaryVocabularyQuizSentence::playEventMedia()
{
    m_invokerStr = QStringLiteral("event");
    operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
}

void PrimaryVocabularyQuizSentence::slot_playOverThenNext(QString _invoker)
{
    qCDebug(lcPrimary) << "slot_playOverThenNext m_systemEventNum:" << introductionIndex() << introductionSize();
    // "system" is an introduction sound and "end" is the repeat step's sound, which moves to the
    // next event. Any other end is the event media, which runs the current step unless the answer
    // is decided or a cue is still playing, in which case the step is held back.
    if (_invoker == QLatin1String("system")) {
        if (!playNextIntroductionItem())
            playEventMedia();
    } else if (_invoker == QLatin1String("end")) {
        delayPlayNext(kNextDelayMs);
    } else if (m_childIndex < m_childEvents.size() && !m_decided) {
        if (m_cuePlaying)
            m_stepsWaiting = true;
        else
            operaterchildEvents(m_childEvents.at(m_childIndex));
    }
}

void PrimaryVocabularyQuizSentence::operaterchildEvents(const kivranchildEventsItem &child)
{
    qCDebug(lcPrimary) << "operaterchildEvents...";
    if (child.type == QLatin1String("sr")) {
        startSR();
    } else if (child.type == QLatin1String("record") || child.type == QLatin1String("replay")) {
        runChildStep(child, QString(), 0);
    } else if (child.type == QLatin1String("repeat")) {
        // The click sound is tagged "end", so its finish goes to the next event rather than
        // starting another step.
        m_invokerStr = QStringLiteral("end");
        const kivranchildEventsItem &click = m_operateDataInfo.clickEvents.click_1;
        operaterMedia(click.media_type, click.media_filename, click.timeRange);
    }
}

void PrimaryVocabularyQuizSentence::slot_childEventItemFinish()
{
    ++m_childIndex;
    // After the last step the page moves on whether or not the question was decided.
    if (m_childIndex >= m_childEvents.size())
        delayPlayNext(kNextDelayMs);
    else if (m_decided)
        return;
    else if (m_cuePlaying)
        m_stepsWaiting = true;
    else
        operaterchildEvents(m_childEvents.at(m_childIndex));
}

void PrimaryVocabularyQuizSentence::startSR()
{
    // Recognition is scored against the correct option's text, so a question without a correct
    // option asks for an empty sentence.
    startSpeech(m_answerText, 0);
}

void PrimaryVocabularyQuizSentence::slot_searchItem(bool _isCorrect, int _num)
{
    Q_UNUSED(_num)
    if (!takeAnswer())
        return;
    answer(_isCorrect, QStringLiteral("again"));
}

void PrimaryVocabularyQuizSentence::slot_recordFinish(QString _jsonStr)
{
    if (!takeAnswer())
        return;
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(_jsonStr);
    answer(verdict.right, QStringLiteral("again_sr"));
    qCDebug(lcPrimary) << "PrimaryVocabularyQuizSentence failures:" << m_retry.failures();
}

void PrimaryVocabularyQuizSentence::answer(bool right, const QString &retryHint)
{
    // A wrong card gets the "again" hint, which resets the cards, and a failed recognition gets
    // "again_sr", which retries the speech. Any verdict other than TryAgain decides the question
    // and stops further steps. m_cuePlaying holds the step chain until the cue ends.
    TwoStrikeRetry::Outcome outcome = m_retry.judge(right, m_operateDataInfo.scores);
    if (outcome.verdict == TwoStrikeRetry::TryAgain)
        outcome.cue.hint = retryHint;
    m_decided = outcome.verdict != TwoStrikeRetry::TryAgain;
    m_cuePlaying = true;
    ExercisePage::answer(outcome, QString::number(m_answerId));
}

void PrimaryVocabularyQuizSentence::slot_playSystemFinish(QString _str)
{
    qCDebug(lcPrimary) << "PrimaryVocabularyQuizSentence _str:" << _str;
    // Any cue's end frees the step chain, including a cue whose hint reaches none of the branches
    // below.
    m_cuePlaying = false;
    if (_str == QLatin1String("again")) {
        emit signal_resetChoose();
        openAnswers();
        // A step whose turn came while the cue played runs now, once, at the same index.
        if (m_stepsWaiting && m_childIndex < m_childEvents.size()) {
            m_stepsWaiting = false;
            operaterchildEvents(m_childEvents.at(m_childIndex));
        }
    } else if (_str == QLatin1String("again_sr")) {
        openAnswers();
        startSR();
    } else {
        // Any other hint ends the question: the cards are locked and the page moves on after
        // kNextDelayMs.
        setEnabled(false);
        delayPlayNext(kNextDelayMs);
    }
}

void PrimaryVocabularyQuizSentence::fitCards()
{
    const QSize card = getScaleSize(kCardWidth, kCardHeight);
    for (PrimaryVocabularyQuizSentenceItem *item : qAsConst(m_itemList)) {
        // Equal minimum and maximum fix each card's size, whatever the layout's spacing would
        // otherwise give it.
        item->setMinimumSize(card);
        item->setMaximumSize(card);
    }
}

void PrimaryVocabularyQuizSentence::resizeEvent(QResizeEvent *event)
{
    ExercisePage::resizeEvent(event);
    // Scales the box first; the cards inside it are then set to their scaled size.
    setWidgetSize(kBoxWidth, kBoxHeight, widgetBg, true);
    fitCards();
}
