/*
 * A speaking question. The event's picture sits on the left and its options form a column on the
 * right, shuffled and each shown with a microphone icon. The correct option's text becomes the
 * sentence the learner is to say, through an "sr" child step. slot_recordFinish judges the
 * recognition result, colours the right option by its score and records the answer with m_retry.
 * When the system cue ends, "again" restores the option and starts the speech step again; any
 * other cue plays the Yes media and moves on.
 */
#include "mvocabularyquizsentencesrwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "answerrules.h"
#include "juniorlog.h"
#include "selectitemwidget.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

MVocabularyQuizSentenceSrWidget::MVocabularyQuizSentenceSrWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void MVocabularyQuizSentenceSrWidget::setupUi()
{
    setObjectName(QStringLiteral("MVocabularyQuizSentenceSrWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(960, 540);
    verticalLayout2 = new QVBoxLayout(this);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout2"));
    verticalLayout2->setSpacing(0);
    verticalLayout2->setContentsMargins(0, 0, 0, 0);
    // The vertical stretches 165:210:165 add up to the design height of 540, and resizeEvent uses
    // the same 210/540 share for the picture.
    verticalLayout2->addItem(new QSpacerItem(20, 160, QSizePolicy::Minimum, QSizePolicy::Expanding));
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMinimumHeight(111);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelPic = new QLabel(widget);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setStyleSheet(QStringLiteral("border-image: url(:/images/defaultCourse.png);"));
    horizontalLayout->addWidget(labelPic);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(20);
    horizontalLayout->addLayout(verticalLayout);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Stretches 37:373:510:37 give the picture and the option column their design proportions
    // across the row.
    horizontalLayout->setStretch(0, 37);
    horizontalLayout->setStretch(1, 373);
    horizontalLayout->setStretch(2, 510);
    horizontalLayout->setStretch(3, 37);
    verticalLayout2->addWidget(widget);
    verticalLayout2->addItem(new QSpacerItem(20, 159, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout2->setStretch(0, 165);
    verticalLayout2->setStretch(1, 210);
    verticalLayout2->setStretch(2, 165);
}

void MVocabularyQuizSentenceSrWidget::setPicture(const QString &name)
{
    labelPic->setStyleSheet(
        QStringLiteral("border-image: url(%1);")
            .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(name))));
}

PageNeeds MVocabularyQuizSentenceSrWidget::pageNeeds(const QString &)
{
    return PageNeeds().leavesIntroduction().items(
        PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
        QStringLiteral(
            "without options the page shows only its picture and waits; the right option is the sentence to say"));
}

void MVocabularyQuizSentenceSrWidget::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    // Each event starts with fresh retry state for answer().
    m_retry.reset();
    qCInfo(lcJunior) << "m_operateDataInfo.media_type:" << event.media_type;
    // The picture is shown early for audio or image events, or when the event has a picture, so it
    // is on screen even when there are no options.
    if (event.media_type == QLatin1String("audio") || event.media_type == QLatin1String("image")
        || !event.picture.isEmpty())
        setPicture(event.picture);
    if (event.items.isEmpty()) {
        // Nothing to read: the last event's options must not stay on screen for this one.
        clearItems();
        return;
    }
    setPicture(event.picture);
    showItems();
    qCInfo(lcJunior) << "MVocabularyQuizSentenceSrWidget initDataInfo size:" << event.items.size() << event.num;
}

void MVocabularyQuizSentenceSrWidget::clearItems()
{
    clearLayout(verticalLayout);
    // Resets the right-option state, so that rightContentId and updateItemTextWithSRResult fall
    // back to the event when no option is correct.
    m_rightText.clear();
    m_rightItemWidget = nullptr;
    m_rightItem = kivranDataListItem();
}

void MVocabularyQuizSentenceSrWidget::showItems()
{
    m_invokerStr = QStringLiteral("item");
    clearItems();
    // The shuffled order is written back into m_operateDataInfo.items, so anything that reads the
    // items afterwards sees this order.
    m_operateDataInfo.items = randomSortDataList(m_operateDataInfo.items);
    for (const kivranDataListItem &item : m_operateDataInfo.items) {
        auto *tile = new SelectItemWidget(this);
        tile->setItemInfoWithPicture(QStringLiteral(":/images/microphoneOn.png"), item, false);
        verticalLayout->addWidget(tile);
        // If more than one option is marked correct, the last one in shuffled order becomes the
        // sentence to say.
        if (item.isCorrect) {
            m_rightText = item.text;
            m_rightItemWidget = tile;
            m_rightItem = item;
        }
    }
    // Answers are opened before the speech step starts, so takeAnswer in slot_recordFinish can
    // accept the first result.
    openAnswers();
    kivranchildEventsItem sr;
    sr.type = QStringLiteral("sr");
    operaterchildEvents(sr);
}

void MVocabularyQuizSentenceSrWidget::operaterchildEvents(const kivranchildEventsItem step)
{
    qCInfo(lcJunior) << "operaterchildEvents...";
    if (step.type == QLatin1String("sr"))
        runChildStep(step, m_rightText.isEmpty() ? m_operateDataInfo.content : m_rightText, 0);
}

QString MVocabularyQuizSentenceSrWidget::rightContentId() const
{
    // Without a right option the row names the event itself.
    return QString::number(m_rightItemWidget ? m_rightItem.id : m_operateDataInfo.content_id);
}

void MVocabularyQuizSentenceSrWidget::updateItemTextWithSRResult()
{
    if (m_rightItemWidget)
        m_rightItemWidget->setContentText(AnswerRules::colourWord(m_rightText, m_srResultInfo.result.overall));
}

void MVocabularyQuizSentenceSrWidget::slot_recordFinish(QString _jsonStr)
{
    // A result that arrives while no answer can be taken is dropped.
    if (!takeAnswer())
        return;
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(_jsonStr);
    // Only a scored verdict replaces the stored result and recolours; an unscored one is still
    // answered with its right flag.
    if (verdict.scored) {
        m_srResultInfo = verdict.info;
        updateItemTextWithSRResult();
    }
    answer(m_retry, verdict.right, rightContentId(), m_operateDataInfo.scores);
}

void MVocabularyQuizSentenceSrWidget::slot_playSystemFinish(QString _str)
{
    // Puts back the plain text before reopening, so the previous attempt's colouring does not
    // carry into the retry.
    if (_str == QLatin1String("again")) {
        if (m_rightItemWidget)
            m_rightItemWidget->setContentText(m_rightText);
        openAnswers();
        kivranchildEventsItem sr;
        sr.type = QStringLiteral("sr");
        operaterchildEvents(sr);
        return;
    }
    // Plays the Yes media only when it has a file; otherwise the page moves on after 100 ms.
    if (!m_operateDataInfo.selectEvents.Yes.media_filename.isEmpty())
        operaterSelect();
    else
        delayPlayNext(100);
}

void MVocabularyQuizSentenceSrWidget::operaterSelect()
{
    qCInfo(lcJunior) << "operaterSelect...";
    m_invokerStr = QStringLiteral("select");
    const kivranDataListItem &yes = m_operateDataInfo.selectEvents.Yes;
    operaterMedia(yes.media_type, yes.media_filename, yes.timeRange);
}

void MVocabularyQuizSentenceSrWidget::mediaShown(StepMedia what, const QString &file)
{
    // During a sound step the event's own picture is shown; a picture step shows its own file
    // instead.
    if (what == StepMedia::Sound)
        setPicture(m_operateDataInfo.picture);
    else if (what == StepMedia::Picture)
        setPicture(file);
}

void MVocabularyQuizSentenceSrWidget::slot_playOverThenNext(QString _invoker)
{
    // After item media ends, the child events start again from the first one.
    if (_invoker == QLatin1String("item")) {
        if (!m_operateDataInfo.childEvents.isEmpty()) {
            m_childEventNum = 0;
            operaterchildEvents(m_operateDataInfo.childEvents.first());
        }
    } else if (_invoker == QLatin1String("select")) {
        delayPlayNext(100);
    }
}

void MVocabularyQuizSentenceSrWidget::resizeEvent(QResizeEvent *event)
{
    // The picture keeps its shape in the strip (a 4:3 drawing, not stretched to the column).
    const int h = height() * 210 / 540;
    // Example: a 540-pixel page gives h = 210 and a 280 by 210 picture; a 720-pixel page gives 373
    // by 280.
    labelPic->setFixedSize(h * 4 / 3, h);
    JuniorPage::resizeEvent(event);
}
