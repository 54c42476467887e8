/*
 * Shares the step machine the primary speaking pages use. startEvent resets the event's state and
 * plays the introduction items or the event's media. The invoker decides what a media end means:
 * "system" goes to the next prompt, "event" to the next child step, "end" to the hand-over, and
 * "pause" to nothing. Child steps run through nextChildStep and the virtual operaterchildEvents. A
 * recording is read into an Attempt, which sets the trophies and the correct flag and goes to
 * m_retry for the cue. slot_playSystemFinish either re-asks ("again") or hands over after
 * m_moveDelayMs.
 */
#include "primaryspeakingpage.h"

#include <QDebug>
#include <QImageReader>

#include "primarylog.h"
#include "topcontrolwidget.h"
#include "zoroutermanager.h"

// The strings this rule carries come back to slot_playSystemFinish. There, "again" runs a new "sr"
// step, and anything else moves on.
const AnswerRules::TwoStrikeRetry::Rule PrimarySpeakingPage::kRetryRule = {
    {27, QStringLiteral("yes")}, {26, QStringLiteral("again")}, {26, QStringLiteral("yes")}, true, false};

PrimarySpeakingPage::PrimarySpeakingPage(int moveDelayMs, QWidget *parent)
    : ExercisePage(parent), m_moveDelayMs(moveDelayMs)
{
}

QString PrimarySpeakingPage::captionBarStyle(int schoolType)
{
    return schoolType == 1 || schoolType == 2 ? QStringLiteral("background-color: #6d6d6d;")
                                              : QStringLiteral("background-color: #143a84;");
}

void PrimarySpeakingPage::setTopControlWidget(TopControlWidget *topControlWidget)
{
    m_topControlWidget = topControlWidget;
    if (m_topControlWidget)
        m_topControlWidget->hideTrophys();
}

void PrimarySpeakingPage::startEvent(const kivranevents &event, int step, bool holdVideo)
{
    beginEvent(event, step);
    // One retry per sentence: a wrong ending of the last sentence does not cost this one its try.
    m_retry.reset();
    // Starts at -1 so that the first nextChildStep lands on index 0.
    m_childIndex = -1;
    m_childEvents = event.childEvents;
    setCorrectFlag(false);
    takeIntroduction();
    // With no introduction, the media plays under the "event" invoker, and its end runs the first
    // child step.
    if (!hasIntroduction()) {
        m_invokerStr = QStringLiteral("event");
        playEventMedia();
        return;
    }
    if (holdVideo && event.media_type == QLatin1String("video")) {
        // The "pause" invoker has no branch in slot_playOverThenNext, so the held video's end
        // moves nothing while the prompts play.
        m_invokerStr = QStringLiteral("pause");
        playEventMedia();
    }
    playIntroductionItem();
}

void PrimarySpeakingPage::playEventMedia()
{
    operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
}

void PrimarySpeakingPage::nextChildStep()
{
    ++m_childIndex;
    // An event with no child steps hands over as soon as its media first ends.
    if (m_childIndex >= m_childEvents.size()) {
        moveOn();
        return;
    }
    operaterchildEvents(m_childEvents.at(m_childIndex));
}

void PrimarySpeakingPage::operaterchildEvents(const kivranchildEventsItem &item)
{
    qCDebug(lcPrimary) << "operaterchildEvents..." << item.type;
    if (item.type == QLatin1String("repeat")) {
        repeatStep();
        return;
    }
    if (item.type == QLatin1String("sr")) {
        startSpeech(speechText(), speechMode());
        return;
    }
    runChildStep(item, QString(), 0);
}

void PrimarySpeakingPage::repeatStep()
{
    // The "end" invoker makes this media's end hand over, and any later child steps are skipped.
    m_invokerStr = QStringLiteral("end");
    playEventMedia();
}

void PrimarySpeakingPage::slot_playOverThenNext(QString _invoker)
{
    if (_invoker == QLatin1String("system")) {
        if (playNextIntroductionItem())
            return;
        m_invokerStr = QStringLiteral("event");
        playEventMedia();
    } else if (_invoker == QLatin1String("event")) {
        nextChildStep();
    } else if (_invoker == QLatin1String("end")) {
        moveOn();
    }
}

void PrimarySpeakingPage::slot_childEventItemFinish()
{
    nextChildStep();
}

void PrimarySpeakingPage::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String("again")) {
        // Builds a one-off "sr" item so the engine is asked again without moving m_childIndex.
        kivranchildEventsItem sr;
        sr.type = QStringLiteral("sr");
        operaterchildEvents(sr);
        return;
    }
    moveOn();
}

PrimarySpeakingPage::Attempt PrimarySpeakingPage::readAttempt(const QString &json) const
{
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(json);
    return {verdict.scored, verdict.right, verdict.info.result.overall};
}

void PrimarySpeakingPage::slot_recordFinish(QString _jsonStr)
{
    judge(readAttempt(_jsonStr));
}

void PrimarySpeakingPage::judge(const Attempt &attempt)
{
    const bool right = attempt.right;
    // A wrong attempt that was scored sets the trophies to 0. An unscored wrong attempt changes
    // them only when m_unscoredClearsTrophies is set.
    if (m_topControlWidget && (right || attempt.scored || m_unscoredClearsTrophies))
        m_topControlWidget->setTrophyNum(right ? AnswerRules::trophies(attempt.score) : 0);
    const AnswerRules::TwoStrikeRetry::Outcome o = m_retry.judge(right, m_operateDataInfo.scores);
    // Only a right attempt sets the flag; startEvent is what clears it.
    if (right)
        setCorrectFlag(true);
    answer(o, QString::number(m_operateDataInfo.content_id));
}

QSize PrimarySpeakingPage::fitPicture(const QString &path, const QSize &box)
{
    // Only the image header is read. An unreadable or empty size falls back to the box. For
    // example, an 800 × 600 image in a 400 × 400 box gives 400 × 300.
    const QSize own = QImageReader(path).size();
    if (!own.isValid() || own.isEmpty())
        return box;
    return own.scaled(box, Qt::KeepAspectRatio);
}
