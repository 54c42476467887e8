/*
 * Runs one exercise event at a time. beginEvent resets the step and drops whatever the previous
 * event was waiting for. Audio, video, cues, speech and recording are then started through
 * ExerciseServices and the player managers. Each start sets a bit in m_awaited and records a tag:
 * invoker, cue flag or speech session. The constructor's handlers act on a finished report only if
 * its bit is still set and its tag matches, and take() clears the bit, so stale, repeated or
 * foreign reports do nothing. Answers are judged with AnswerRules::TwoStrikeRetry. Their study
 * rows are written before, after or at the end of the feedback cue. An accuracy overlay may close
 * the last event.
 */
#include "exercisepage.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPalette>
#include <utility>

#include "answerrules.h"
#include "courselog.h"
#include "exerciseservices.h"
#include "mediaplaymanager.h"
#include "playsystemmedia.h"
#include "recordmanager.h"
#include "speechrecognitionmanage.h"
#include "stringutility.h"
#include "videoplaymanager.h"
#include "zoroutermanager.h"

ExercisePage::ExercisePage(QWidget *parent) : ZamtoCourseWidgetBase(parent)
{
    // Shared by the audio and video managers. The invoker must equal the one recorded when this
    // page started playing, so an end from another play is ignored.
    const auto mediaEnd = [this](const QString &invoker) {
        if (invoker == m_awaitedInvoker && take(MediaEnd))
            slot_playOverThenNext(invoker);
    };
    connect(MediaPlayManager::instance(), &MediaPlayManager::signal_playOverThenNext, this, mediaEnd);
    connect(VideoPlayManager::instance(), &VideoPlayManager::signal_playOverThenNext, this, mediaEnd);
    connect(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemFinish, this, [this](const QString &flag) {
        // Only the flag of the cue last requested counts. A replaced cue's late end finds a
        // different flag.
        if (flag == m_awaitedFlag && take(CueEnd)) {
            // The answer's row first: the page's step at the cue's end may already move on.
            if (const std::optional<AnswerRow> row = std::exchange(m_rowAtCueEnd, std::nullopt))
                AnswerRules::writeStudyRow(row->right, row->contentId, row->scores);
            slot_playSystemFinish(flag);
        }
    });
    connect(SpeechRecognitionManage::instance(), &SpeechRecognitionManage::signal_sessionFinish, this,
            [this](int session, const QString &json) {
                // Only the session this page started for this event; while the start is still
                // running, the one it is opening (an empty text is answered inside the start).
                const bool own = m_speechSession == kSpeechStarting ? session > 0 : session == m_speechSession;
                // The session is reset once taken, so a second report for it fails the session
                // test as well.
                if (own && take(SpeechResult)) {
                    m_speechSession = 0;
                    slot_recordFinish(json);
                }
            });
    // Recordings started outside runChildStep are awaited only while m_learnerRecordings is set.
    // Otherwise their stop reports are ignored.
    connect(RecordManager::instance(), &RecordManager::signal_recordStart, this, [this] {
        if (m_learnerRecordings)
            m_awaited |= RecordingEnd;
    });
    connect(RecordManager::instance(), &RecordManager::signal_playRecordStart, this, [this] {
        if (m_learnerRecordings)
            m_awaited |= PlaybackEnd;
    });
    // A stop finishes the child step only if a recording was awaited. take() makes a repeated stop
    // do nothing.
    connect(RecordManager::instance(), &RecordManager::signal_recordStop, this, [this] {
        if (take(RecordingEnd))
            slot_childEventItemFinish();
    });
    connect(RecordManager::instance(), &RecordManager::signal_playRecordStop, this, [this] {
        if (take(PlaybackEnd))
            slot_childEventItemFinish();
    });
}

QString ExercisePage::optionLetter(int n)
{
    return AnswerRules::optionLetter(n);
}

int ExercisePage::countSummaryQuestions(const QVector<kivranevents> &events)
{
    return countSummaryQuestions(events, ZoRouterManager::instance()->getClassInfo().part_type);
}

// Example: 5 events with 2 questions show the summary only at step 4. With no questions, never.
bool ExercisePage::showsSummaryAt(int step, int events, int questions)
{
    return questions > 0 && step == events - 1;
}

// Only listening and dialog parts count. Every other part type yields 0, so endEvent never shows a
// summary for it.
int ExercisePage::countSummaryQuestions(const QVector<kivranevents> &events, const QString &partType)
{
    if (partType != QLatin1String("listening") && partType != QLatin1String("dialog"))
        return 0;
    int total = 0;
    for (const kivranevents &e : events) {
        // A question event without questions is passed over: it asks nothing to be counted right.
        if (e.type == QLatin1String("multipleChoices") && e.multipleChoicesList.isEmpty())
            continue;
        // Events are counted, not choices. For sr_reading, multipleChoices with two entries,
        // multipleChoices with none, and a video, the total is 2.
        if (e.type == QLatin1String("sr_reading") || e.type == QLatin1String("multipleChoices"))
            ++total;
    }
    return total;
}

// forgetAwaited makes late end reports of the previous event unmatched. The two cancels keep
// anything scheduled for that event from running in this one.
void ExercisePage::beginEvent(const kivranevents &event, int step)
{
    m_operateDataInfo = event;
    m_currentStep = step;
    m_systemEventNum = 0;
    m_childEventNum = 0;
    m_answerOpen = false;
    forgetAwaited();
    cancelPlayNext();
    cancelLater();
}

// A report is acted on at most once: the bit is cleared the first time it is taken.
bool ExercisePage::take(Awaited what)
{
    if (!(m_awaited & what))
        return false;
    m_awaited &= ~what;
    return true;
}

// Raising m_speechStarts makes a startSpeech still inside its call give up on writing its session
// (see its check).
void ExercisePage::forgetAwaited()
{
    m_awaited = None;
    m_awaitedInvoker.clear();
    m_awaitedFlag.clear();
    m_rowAtCueEnd.reset();
    m_speechSession = 0;
    ++m_speechStarts;
}

// The bit and invoker are set before playback is asked for, so an end reported within the call is
// still taken.
void ExercisePage::playAudio(const QString &file, const QString &timeRange)
{
    int start = 0;
    int end = 0;
    StringUtility::stringToTime(timeRange, start, end);
    m_awaited |= MediaEnd;
    m_awaitedInvoker = m_invokerStr;
    ExerciseServices::instance().playAudio(ZoRouterManager::instance()->getResourceFilePath(file), start, end,
                                           m_invokerStr);
}

QWidget *ExercisePage::playVideo(const QString &file, const QString &timeRange)
{
    int start = 0;
    int end = 0;
    StringUtility::stringToTime(timeRange, start, end);
    // An invoker of "pause" starts the video without awaiting its end.
    if (m_invokerStr != QLatin1String("pause")) {
        m_awaited |= MediaEnd;
        m_awaitedInvoker = m_invokerStr;
    }
    return ExerciseServices::instance().playVideo(ZoRouterManager::instance()->getResourceFilePath(file), start, end,
                                                  m_invokerStr);
}

void ExercisePage::placeVideo(QWidget *video, QBoxLayout *layout, QWidget *picture)
{
    if (!video)
        return;
    m_videoWidget = video;
    if (picture)
        picture->hide();
    // A video widget already in the layout is only shown again, not added twice.
    if (layout->indexOf(video) < 0)
        layout->addWidget(video);
    video->show();
    updateVideoWidget();
}

ExercisePage::StepMedia ExercisePage::stepKind(const QString &type, const QString &file)
{
    return stepKindOf(type, file, videoPlace().layout != nullptr);
}

// Empty type or file gives None; audio gives Sound; video gives Video only with a video place,
// else Other; image gives Picture; any other type gives Other.
ExercisePage::StepMedia ExercisePage::stepKindOf(const QString &type, const QString &file, bool videoPlace)
{
    if (type.isEmpty() || file.isEmpty())
        return StepMedia::None;
    if (type == QLatin1String("audio"))
        return StepMedia::Sound;
    if (type == QLatin1String("video"))
        return videoPlace ? StepMedia::Video : StepMedia::Other;
    if (type == QLatin1String("image"))
        return StepMedia::Picture;
    return StepMedia::Other;
}

bool ExercisePage::mediaStepPlays(const kivranevents &event, bool videoPlace)
{
    const StepMedia kind = stepKindOf(event.media_type, event.media_filename, videoPlace);
    // Only Sound and Video end through a player report; the other kinds end through reportMediaEnd
    // when awaited.
    return kind == StepMedia::Sound || kind == StepMedia::Video;
}

void ExercisePage::operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    const StepMedia kind = stepKind(_mediaType, _mediaFile);
    switch (kind) {
    case StepMedia::Sound:
        playAudio(_mediaFile, _timeRange);
        mediaShown(kind, _mediaFile);
        return;
    case StepMedia::Video: {
        const VideoPlace place = videoPlace();
        QWidget *video = playVideo(_mediaFile, _timeRange);
        // Without a video widget nothing is placed and mediaShown is not called.
        if (!video)
            return;
        placeVideo(video, place.layout, place.picture);
        if (place.frame)
            place.frame->setStyleSheet(QString());
        mediaShown(kind, _mediaFile);
        return;
    }
    case StepMedia::Picture:
    case StepMedia::Other:
        mediaShown(kind, _mediaFile);
        break;
    case StepMedia::None:
        break;
    }
    // Nothing that ends by itself: heard at once, unless the page does not wait for it.
    if (waitsFor(_mediaType))
        reportMediaEnd();
}

// Emitting the manager's own signal sends this end through the same mediaEnd handler as a real
// player end, tag check included.
void ExercisePage::reportMediaEnd()
{
    m_awaited |= MediaEnd;
    m_awaitedInvoker = m_invokerStr;
    emit MediaPlayManager::instance()->signal_playOverThenNext(m_invokerStr);
}

void ExercisePage::playSystemMedia(int _index, QString _flag)
{
    requestCue(_index, _flag, std::nullopt);
}

void ExercisePage::requestCue(int index, const QString &flag, std::optional<AnswerRow> rowAtEnd)
{
    m_awaited |= CueEnd;
    m_awaitedFlag = flag;
    // A new cue takes the place of one still playing, whose end will not come: the row that
    // waited for that end is not written. The row is in place before the cue is asked for, since
    // a cue that cannot play ends within the request.
    m_rowAtCueEnd = std::move(rowAtEnd);
    ExerciseServices::instance().playCue(index, flag);
}

AnswerRules::TwoStrikeRetry::Verdict ExercisePage::answer(AnswerRules::TwoStrikeRetry &retry, bool right,
                                                          const QString &contentId, int scores,
                                                          const AnswerRules::TwoStrikeRetry::Rule *rule)
{
    // With a rule given, the retry judges by it; without one, by its default judgement.
    return answer(rule ? retry.judge(right, scores, *rule) : retry.judge(right, scores), contentId);
}

AnswerRules::TwoStrikeRetry::Verdict ExercisePage::answer(const AnswerRules::TwoStrikeRetry::Outcome &outcome,
                                                          const QString &contentId, RowOrder order)
{
    // The row counts as right only for a Right verdict, and its scores come from
    // outcome.rowScores.
    return answer(outcome, {outcome.verdict == AnswerRules::TwoStrikeRetry::Right, contentId, outcome.rowScores}, order);
}

AnswerRules::TwoStrikeRetry::Verdict ExercisePage::answerCueLater(const AnswerRules::TwoStrikeRetry::Outcome &outcome,
                                                                  const QString &contentId, int cueDelayMs)
{
    // The row is written at once; the cue waits cueDelayMs through later(), which beginEvent and
    // forgetReports cancel.
    if (outcome.writesRow)
        AnswerRules::writeStudyRow(outcome.verdict == AnswerRules::TwoStrikeRetry::Right, contentId, outcome.rowScores);
    const AnswerRules::TwoStrikeRetry::Cue cue = outcome.cue;
    later(cueDelayMs, [this, cue] { playSystemMedia(cue.number, cue.hint); });
    return outcome.verdict;
}

AnswerRules::TwoStrikeRetry::Verdict ExercisePage::answer(const AnswerRules::TwoStrikeRetry::Outcome &outcome,
                                                          const AnswerRow &row, RowOrder order)
{
    const AnswerRules::TwoStrikeRetry::Cue cue = outcome.cue;
    // An outcome that writes no row only plays its cue.
    if (!outcome.writesRow) {
        playSystemMedia(cue.number, cue.hint);
        return outcome.verdict;
    }
    // BeforeCue writes and then asks for the cue. OnceCueAsked asks first, so a cue that ends
    // within the request is handled before the row is written. OnceCueEnded hands the row to the
    // cue-end handler; it is dropped if another cue or forgetAwaited comes first.
    switch (order) {
    case RowOrder::BeforeCue:
        AnswerRules::writeStudyRow(row.right, row.contentId, row.scores);
        playSystemMedia(cue.number, cue.hint);
        break;
    case RowOrder::OnceCueAsked:
        playSystemMedia(cue.number, cue.hint);
        AnswerRules::writeStudyRow(row.right, row.contentId, row.scores);
        break;
    case RowOrder::OnceCueEnded:
        requestCue(cue.number, cue.hint, row);
        break;
    }
    return outcome.verdict;
}

// In a mastery test the page moves on at once with no cue. Otherwise rightCue plays with the flag
// playNext.
void ExercisePage::settleRight(const QString &contentId, int scores, int rightCue)
{
    setCorrectFlag(true);
    AnswerRules::writeStudyRow(true, contentId, scores);
    setScore(scores);
    if (m_isMasteryTest != 0)
        emit signal_playNext();
    else
        playSystemMedia(rightCue, QStringLiteral("playNext"));
}

// Returns false outside a mastery test, leaving the wrong answer to the caller. In a test it
// records score 0 and moves on.
bool ExercisePage::settleWrongInTest(const QString &contentId)
{
    if (m_isMasteryTest == 0)
        return false;
    setCorrectFlag(false);
    AnswerRules::writeStudyRow(false, contentId, 0);
    setScore(0);
    emit signal_playNext();
    return true;
}

bool ExercisePage::startSpeech(const QString &text, int mode)
{
    // kSpeechStarting is set before the call, so a finish report arriving inside the call is
    // accepted for any positive session.
    m_awaited |= SpeechResult;
    m_speechSession = kSpeechStarting;
    // A token for this start. A report handled during the call may reset or restart speech, which
    // changes m_speechStarts; this call then leaves the newer state alone.
    const int start = ++m_speechStarts;
    const int session = ExerciseServices::instance().startSpeech(text, mode);
    // The answer to an empty text may already have moved the page on, even to a start of its own.
    if (start != m_speechStarts)
        return session != 0;
    // A session of 0 means the start was refused.
    if (session == 0) {
        // A refused start reports nothing (an empty text has already been answered by now).
        m_awaited &= ~SpeechResult;
        m_speechSession = 0;
        return false;
    }
    m_speechSession = session;
    return true;
}

// Stopping with "end" closes the session without a result. The bit and session are cleared, and
// the counter voids any start still running.
void ExercisePage::abandonSpeech()
{
    m_awaited &= ~SpeechResult;
    m_speechSession = 0;
    ++m_speechStarts;
    SpeechRecognitionManage::instance()->recordStop(QStringLiteral("end"));
}

void ExercisePage::finishSpeech()
{
    // Any reason but "end" keeps the session open for the result of what was recorded.
    SpeechRecognitionManage::instance()->recordStop(QStringLiteral("stop"));
}

// Stops the audio player and no longer waits for its end, so a late end report is not taken.
void ExercisePage::abandonAudio()
{
    m_awaited &= ~MediaEnd;
    m_awaitedInvoker.clear();
    MediaPlayManager::instance()->mediaPlayStop();
}

// Clears everything beginEvent clears but keeps the current event and step.
void ExercisePage::forgetReports()
{
    forgetAwaited();
    m_answerOpen = false;
    cancelPlayNext();
    cancelLater();
}

// sr waits for a speech result, record for the recording's stop, and replay for the playback's
// stop. repeat plays the event's media again with invoker "end". Any other type starts nothing and
// awaits nothing.
void ExercisePage::runChildStep(const kivranchildEventsItem &step, const QString &srText, int srMode)
{
    if (step.type == QLatin1String("sr")) {
        startSpeech(srText, srMode);
    } else if (step.type == QLatin1String("record")) {
        m_awaited |= RecordingEnd;
        ExerciseServices::instance().startRecording();
    } else if (step.type == QLatin1String("replay")) {
        m_awaited |= PlaybackEnd;
        ExerciseServices::instance().playRecording();
    } else if (step.type == QLatin1String("repeat")) {
        m_invokerStr = QStringLiteral("end");
        operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
    }
}

// Takes the introduction items from the router and restarts at the first.
void ExercisePage::takeIntroduction()
{
    m_systemEventList = ZoRouterManager::instance()->takeSystemsData();
    m_systemEventNum = 0;
}

bool ExercisePage::playIntroductionItem()
{
    // An index past either end plays nothing and returns false. Items play with invoker "system",
    // so their ends carry that tag.
    if (m_systemEventNum < 0 || m_systemEventNum >= m_systemEventList.size())
        return false;
    const kivranevents item = m_systemEventList.at(m_systemEventNum);
    m_invokerStr = QStringLiteral("system");
    operaterMedia(item.media_type, item.media_filename, item.timeRange);
    return true;
}

// Plays the first item under the page's current invoker instead of "system" and leaves
// m_systemEventNum unchanged.
bool ExercisePage::playIntroductionAsOwnMedia()
{
    if (m_systemEventList.isEmpty())
        return false;
    const kivranevents item = m_systemEventList.first();
    operaterMedia(item.media_type, item.media_filename, item.timeRange);
    return true;
}

bool ExercisePage::playNextIntroductionItem()
{
    ++m_systemEventNum;
    return playIntroductionItem();
}

// After the last introduction item, the event's own media plays with an empty invoker.
void ExercisePage::continueIntroduction()
{
    if (playNextIntroductionItem())
        return;
    m_invokerStr.clear();
    operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
}

// Returns true once per opened answer, so a second submission of the same answer is refused.
bool ExercisePage::takeAnswer()
{
    if (!m_answerOpen)
        return false;
    m_answerOpen = false;
    return true;
}

QWidget *ExercisePage::buildResultOverlay()
{
    // Built hidden. showAccuracySummary replaces the placeholder texts and fitResultOverlay
    // rescales the sizes.
    widget_result = new QWidget(this);
    widget_result->setObjectName(QStringLiteral("widget_result"));
    widget_result->setAttribute(Qt::WA_StyledBackground, true);
    widget_result->setStyleSheet(QStringLiteral("QWidget#widget_result{background-color: rgba(176, 176, 176, 180);}"
                                                "QLabel{background-color: transparent;}"));
    // The summary stands on a white panel over the veiled page, so that it reads clearly; the
    // badge shows the share in its middle.
    auto *outer = new QVBoxLayout(widget_result);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch(1);
    auto *panel = new QWidget(widget_result);
    panel->setObjectName(QStringLiteral("widget_scorePanel"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(QStringLiteral("QWidget#widget_scorePanel{background-color: #ffffff; border-radius: 16px;}"));
    outer->addWidget(panel, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(getScaleValue(40), getScaleValue(16), getScaleValue(40), getScaleValue(16));
    column->setSpacing(getScaleValue(6));
    label_5 = new QLabel(panel);
    label_5->setObjectName(QStringLiteral("label_5"));
    // The badge's size and its margins are set again at scale in fitResultOverlay.
    label_5->setFixedSize(161, 156);
    label_5->setAlignment(Qt::AlignCenter);
    QPalette scoreColour = label_5->palette();
    scoreColour.setColor(QPalette::WindowText, QColor(0x2f, 0x6b, 0x1a));
    label_5->setPalette(scoreColour);
    label_5->setStyleSheet(QStringLiteral("border-image: url(:/images/total_score_background.png); "));
    column->addWidget(label_5, 0, Qt::AlignHCenter);
    label_result = new QLabel(QString::fromUtf8("正确率 60%"), panel);
    label_result->setObjectName(QStringLiteral("label_result"));
    label_result->setAlignment(Qt::AlignCenter);
    label_result->setStyleSheet(QStringLiteral("color:#5ac8fc;"));
    column->addWidget(label_result);
    label = new QLabel(QStringLiteral("Thank you for your effort ! "), panel);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    widget_result->hide();
    return widget_result;
}

void ExercisePage::fitResultOverlay()
{
    // Does nothing before buildResultOverlay has run.
    if (!widget_result)
        return;
    widget_result->setGeometry(rect());
    // The panel's margins too: set once, they kept the window size of the page's first event.
    QLayout *column = label_5->parentWidget()->layout();
    column->setContentsMargins(getScaleValue(40), getScaleValue(16), getScaleValue(40), getScaleValue(16));
    column->setSpacing(getScaleValue(6));
    setWidgetSize(161, 156, label_5, true);
    setWidgetFont(label_result, 20);
    setWidgetFont(label, 14);
    QFont badge = label_5->font();
    badge.setBold(true);
    // qMax keeps the pixel size at least 1 when the scale would round it to 0.
    badge.setPixelSize(qMax(1, getScaleValue(34)));
    label_5->setFont(badge);
}

void ExercisePage::keepSummaryOf(const QVector<kivranevents> &events)
{
    // endEvent and showAccuracySummary read these counts. The questions use the router's current
    // part type.
    m_summaryEvents = events.size();
    m_summaryQuestions = countSummaryQuestions(events);
}

int ExercisePage::lastOfType(const QVector<kivranevents> &events, const QString &type)
{
    // The index of the last event of that type, or -1 if there is none.
    for (int i = events.size() - 1; i >= 0; --i)
        if (events.at(i).type == type)
            return i;
    return -1;
}

bool ExercisePage::isQuizPart(const kivrangetClassInfo &part)
{
    return part.part_script_type == QLatin1String("Quiz");
}

void ExercisePage::passOverEvent(const kivranevents &event, int step, bool showSummary)
{
    // Hides a summary still showing from an earlier event.
    if (widget_result)
        widget_result->hide();
    beginEvent(event, step);
    // Its player decided so by what this page keeps (and put the page up for it): deciding here
    // again, the page could leave a page put up for its summary blank on the way on.
    if (showSummary) {
        showAccuracySummary();
        return;
    }
    emit signal_playNext();
}

void ExercisePage::endEvent(int pauseMs)
{
    // The summary needs the last step, some questions and a built overlay; otherwise the page
    // moves on after pauseMs.
    if (showsSummaryAt(m_currentStep, m_summaryEvents, m_summaryQuestions) && widget_result) {
        showAccuracySummary();
        return;
    }
    delayPlayNext(pauseMs);
}

void ExercisePage::showAccuracySummary()
{
    // Without an overlay or questions the page moves on at once instead.
    if (!widget_result || m_summaryQuestions <= 0) {
        qCWarning(lcCourse) << "a page without an accuracy summary was asked for one; it goes on";
        delayPlayNext(0);
        return;
    }
    const int right = AnswerRules::groupRightCount();
    label_result->setText(AnswerRules::accuracyText(right, m_summaryQuestions));
    // Right answers are capped at the question count: 3 of 4 gives 75%, 2 of 3 gives 67%, 5 of 4
    // gives 100%.
    label_5->setText(QString::number(qRound(100.0 * qMin(right, m_summaryQuestions) / m_summaryQuestions))
                     + QLatin1Char('%'));
    widget_result->show();
    widget_result->raise();
    // The summary stays for 3000 ms before the next event.
    delayPlayNext(3000);
}

void ExercisePage::closeEvent(QCloseEvent *event)
{
    // After closing, reports still on their way find nothing awaited and do nothing.
    forgetAwaited();
    m_answerOpen = false;
    ZamtoCourseWidgetBase::closeEvent(event);
}
