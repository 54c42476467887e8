#include "looklistenrecord.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const int kMoveDelayMs = 2000;
}

LookListenRecord::LookListenRecord(QWidget *parent) : PrimarySpeakingPage(kMoveDelayMs, parent)
{
    setupUi();
}

void LookListenRecord::setupUi()
{
    setObjectName(QStringLiteral("LookListenRecord"));
    resize(728, 385);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    widgetVideo = new QWidget(this);
    widgetVideo->setObjectName(QStringLiteral("widgetVideo"));
    widgetVideo->setAttribute(Qt::WA_StyledBackground, true);
    widgetVideo->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    verticalLayout_Video = new QVBoxLayout(widgetVideo);
    verticalLayout_Video->setObjectName(QStringLiteral("verticalLayout_Video"));
    verticalLayout_Video->setSpacing(0);
    verticalLayout_Video->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(widgetVideo);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->setStretch(0, 1);
    verticalLayout->setStretch(1, 8);
    verticalLayout->setStretch(2, 2);
    horizontalLayout->addLayout(verticalLayout);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 2);
    horizontalLayout->setStretch(2, 1);
    verticalLayout_2->addLayout(horizontalLayout);
}

PageNeeds LookListenRecord::pageNeeds(const QString &)
{
    // With no steps there is nothing to record: an event with nothing of its own then goes on. The
    // page shows nothing but its clip (videoPlace): its text and picture never show, and steps that
    // record come after the clip, or at once without one.
    return PageNeeds().passesOverNothingShown().needsShownBeforeRecording().decides([](const kivranevents &event,
                                                                                       const EventPlace &place) {
        // A step "sr" has her say its own text, unscored (operaterchildEvents).
        if (std::any_of(event.childEvents.begin(), event.childEvents.end(), [](const kivranchildEventsItem &step) {
                return step.type == QLatin1String("sr") && step.text.trimmed().isEmpty();
            }))
            return PageNeeds::Decision::refused(
                Refusal::Failure::Unasked,
                QStringLiteral("a step \"sr\" has her say its own text, and it has none: the learner is asked to "
                               "say a sentence never given"));
        const bool records =
            std::any_of(event.childEvents.begin(), event.childEvents.end(), [](const kivranchildEventsItem &step) {
                return step.type == QLatin1String("record") || step.type == QLatin1String("sr");
            });
        // An event of nothing of its own is the demand's above.
        if (!records || PageNeeds::playsSegment(event) || place.introductionLeft || !PageNeeds::hasOwnContent(event))
            return PageNeeds::Decision::shows();
        return PageNeeds::Decision::refused(
            Refusal::Failure::Blank,
            QStringLiteral("it has no clip that plays, and the page shows nothing else of it: the learner "
                           "records with nothing shown or heard"));
    });
}

void LookListenRecord::loadData(const kivranevents event, const int step)
{
    // No hold frame here: the clip appears when its turn comes.
    startEvent(event, step, false);
}

ExercisePage::VideoPlace LookListenRecord::videoPlace()
{
    return {verticalLayout_Video, nullptr, nullptr};
}

void LookListenRecord::operaterchildEvents(const kivranchildEventsItem &item)
{
    if (item.type == QLatin1String("sr")) {
        // The step's own text; the result is not scored.
        startSpeech(item.text, 0);
        return;
    }
    PrimarySpeakingPage::operaterchildEvents(item);
}

void LookListenRecord::slot_playSystemFinish(QString _str)
{
    Q_UNUSED(_str)
}

void LookListenRecord::slot_recordFinish(QString _jsonStr)
{
    Q_UNUSED(_jsonStr)
    // Spoken without a score: the pupil goes on to the next step instead of waiting on a page
    // that has nothing more to do.
    nextChildStep();
}
