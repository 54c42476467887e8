/*
 * Plays one sentence of a recap passage and then walks the learner through the event's child
 * steps. loadData plays any introduction first, holding a video's first picture behind it, and
 * then the event's own audio or video. Each play is tagged with the invoker string set just before
 * it, and slot_playOverThenNext branches on that string to choose what follows. After the event
 * media, slot_childEventItemFinish runs the child steps one by one and moves to the next event
 * after a short delay once they run out. A spoken step is judged in slot_recordFinish, and the
 * retry cue decides whether it runs again.
 */
#include "mrecappassagerepetitionsrwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "answerrules.h"
#include "clickedlabel.h"
#include "juniorlog.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
// This is the pause in milliseconds before each move to the next event.
const int kMoveDelayMs = 400;
}

MRecapPassageRepetitionSrWidget::MRecapPassageRepetitionSrWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
    // The counter starts at -1 so that the first increment in slot_childEventItemFinish lands on
    // child step 0.
    m_childEventNum = -1;
}

void MRecapPassageRepetitionSrWidget::setupUi()
{
    setObjectName(QStringLiteral("MRecapPassageRepetitionSrWidget"));
    resize(960, 424);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    widgetPic = new QWidget(this);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    widgetPic->setStyleSheet(QString());
    horizontalLayout_video = new QHBoxLayout(widgetPic);
    horizontalLayout_video->setObjectName(QStringLiteral("horizontalLayout_video"));
    horizontalLayout_video->setSpacing(30);
    horizontalLayout_video->setContentsMargins(0, 0, 0, 0);
    labelPic = new ClickedLabel(widgetPic);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    // The label stays transparent until mediaShown sets the event picture as its border image.
    labelPic->setStyleSheet(QStringLiteral("background:transparent; "));
    horizontalLayout_video->addWidget(labelPic);
    verticalLayout_2->addWidget(widgetPic);
    horizontalLayout->addLayout(verticalLayout_2);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Stretches of 101, 760 and 101 give the centre picture column 760 of every 962 parts of the
    // row, with the two spacers sharing the rest evenly.
    horizontalLayout->setStretch(0, 101);
    horizontalLayout->setStretch(1, 760);
    horizontalLayout->setStretch(2, 101);
    verticalLayout->addLayout(horizontalLayout);
}

PageNeeds MRecapPassageRepetitionSrWidget::pageNeeds(const QString &)
{
    // Its text never shows, and its picture only beside its sound (mediaShown).
    return PageNeeds::listenAndRepeat([](const kivranevents &e) { return mediaStepPlays(e, true); });
}

void MRecapPassageRepetitionSrWidget::loadData(const kivranevents event, const int step)
{
    // A new sentence starts with both tries, also on a page kept from the last sentence.
    beginEvent(event, step);
    m_retry.reset();
    takeIntroduction();
    // The counter restarts and this event's own list is taken, so steps from the previous sentence
    // do not carry over on a reused page.
    m_childEventNum = -1;
    m_childEventList = event.childEvents;
    // With no introduction, the event media plays straight away, and its end, tagged "event",
    // begins the child steps.
    if (!hasIntroduction()) {
        m_invokerStr = QStringLiteral("event");
        playEventMedia();
        return;
    }
    if (event.media_type == QLatin1String("video")) {
        // The clip's first picture stands while the introduction plays.
        m_invokerStr = QStringLiteral("pause");
        playEventMedia();
    }
    // This is set after the video call that used "pause", a string slot_playOverThenNext has no
    // branch for, so the introduction's end arrives as "system".
    m_invokerStr = QStringLiteral("system");
    playIntroductionItem();
}

void MRecapPassageRepetitionSrWidget::playEventMedia()
{
    operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
}

ExercisePage::VideoPlace MRecapPassageRepetitionSrWidget::videoPlace()
{
    return {horizontalLayout_video, labelPic, widgetPic};
}

void MRecapPassageRepetitionSrWidget::mediaShown(StepMedia what, const QString &)
{
    // Only a sound with a picture changes the view; any other media, or a sound without a picture,
    // leaves this place as it is.
    if (what == StepMedia::Sound && !m_operateDataInfo.picture.isEmpty()) {
        labelPic->setStyleSheet(QStringLiteral("border-image: url(%1);")
                                    .arg(StyleSheetUtil::urlArgument(
                                        ZoRouterManager::instance()->getResourceFilePath(m_operateDataInfo.picture))));
        labelPic->show();
        widgetPic->setStyleSheet(QString());
    }
}

void MRecapPassageRepetitionSrWidget::slot_playOverThenNext(QString _invoker)
{
    if (_invoker == QLatin1String("system")) {
        // Introduction items play in turn. Once playNextIntroductionItem reports none left, the
        // event media plays, tagged "event".
        if (playNextIntroductionItem())
            return;
        m_invokerStr = QStringLiteral("event");
        playEventMedia();
    } else if (_invoker == QLatin1String("event")) {
        // The end of the event media advances the child steps, and a repeat step's replay ends the
        // same way.
        slot_childEventItemFinish();
    } else if (_invoker == QLatin1String("end")) {
        delayPlayNext(kMoveDelayMs);
    } else if (_invoker == QLatin1String("repeat")) {
        // Other invokers, such as "pause", fall through every branch and do nothing.
        m_invokerStr = QStringLiteral("event");
        playEventMedia();
    }
}

void MRecapPassageRepetitionSrWidget::slot_childEventItemFinish()
{
    ++m_childEventNum;
    // Example: with three child steps, the index goes 0, 1 and 2 on successive calls, and the
    // fourth call sees 3 and moves on after kMoveDelayMs.
    if (m_childEventNum >= m_childEventList.size()) {
        delayPlayNext(kMoveDelayMs);
        return;
    }
    operaterchildEvents(m_childEventList.at(m_childEventNum));
}

void MRecapPassageRepetitionSrWidget::operaterchildEvents(const kivranchildEventsItem item)
{
    qCDebug(lcJunior) << "operaterchildEvents...";
    if (item.type == QLatin1String("repeat")) {
        // Heard again with the event's invoker, so its end starts the next step.
        playEventMedia();
        return;
    }
    // Every other step type goes to the shared runner, with the event text as the target sentence
    // and 0 as its last argument.
    runChildStep(item, m_operateDataInfo.text, 0);
}

void MRecapPassageRepetitionSrWidget::slot_recordFinish(QString _jsonStr)
{
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(_jsonStr);
    // The answer is scored against the event's content id. The header's rule answers with "yes" or
    // "again", and slot_playSystemFinish receives it.
    answer(m_retry, verdict.right, QString::number(m_operateDataInfo.content_id), m_operateDataInfo.scores);
}

void MRecapPassageRepetitionSrWidget::slot_playSystemFinish(QString _str)
{
    // "again" reruns only a speaking step, built here with just its type set and without moving
    // m_childEventNum. Every other cue, "yes" included, leaves for the next event.
    if (_str == QLatin1String("again")) {
        kivranchildEventsItem sr;
        sr.type = QStringLiteral("sr");
        operaterchildEvents(sr);
        return;
    }
    delayPlayNext(kMoveDelayMs);
}
