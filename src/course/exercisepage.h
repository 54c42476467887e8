#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "answerrules.h"
#include "zamtocoursewidgetbase.h"

class QBoxLayout;
class QLabel;

// The frame an exercise page of any family runs on; derive a page from it instead of from
// ZamtoCourseWidgetBase. The media players, the cue player, the recorder and the speech service
// are shared by every page alive, and they report late: a segment end, a cue end or a score may
// arrive after the learner has moved on, or be another page's. So a page never connects those
// services itself. It asks through the helpers below (playAudio, playVideo, playSystemMedia,
// startSpeech, runChildStep), which note what is awaited (the invoker of the segment, the hint of
// the cue, the number of the speech session), and overrides the four virtual slots of the base
// (slot_playOverThenNext(QString), slot_playSystemFinish, slot_recordFinish,
// slot_childEventItemFinish), which see only the reports it asked for, once each, for the event
// it shows. beginEvent() at the top of loadData and closing the page forget everything awaited,
// and the base's delayPlayNext/delayPartFinish are the only way to move on later, its later() the
// only way to take a step of the event later: a pending move or step dies with the next event, a
// stop or the page.
class ExercisePage : public ZamtoCourseWidgetBase
{
    Q_OBJECT
public:
    explicit ExercisePage(QWidget *parent = nullptr);

    // "A" to "F" for the first six options shown, then no letter.
    static QString optionLetter(int n);
    // The accuracy summary's question total: in a "listening" or "dialog" part, its "sr_reading"
    // and "multipleChoices" events; in any other part none, and no summary is shown.
    static int countSummaryQuestions(const QVector<kivranevents> &events);
    static int countSummaryQuestions(const QVector<kivranevents> &events, const QString &partType);
    // Whether a page that keeps a summary of `events` events and `questions` questions shows it
    // with the event at `step`: the last of them, with a question to count.
    static bool showsSummaryAt(int step, int events, int questions);

    // The index of the last event of `type` in `events`; -1 where none is.
    static int lastOfType(const QVector<kivranevents> &events, const QString &type);
    // Whether the course pages play the part as a quiz: they set the quiz flag (m_isMasteryTest)
    // on the cloze pages they give its events.
    static bool isQuizPart(const kivrangetClassInfo &part);

    // Passed over, the last event of a list whose summary the page keeps still shows the summary.
    void passOverEvent(const kivranevents &event, int step, bool showSummary) override;
    // What the page keeps for its accuracy summary (keepSummaryOf): the events of its list and
    // the questions counted of them; 0 for none.
    int keptSummaryEvents() const { return m_summaryEvents; }
    int keptSummaryQuestions() const { return m_summaryQuestions; }

    using ZamtoCourseWidgetBase::slot_playOverThenNext;

public slots:
    void playSystemMedia(int _index, QString _flag);
    virtual void slot_playOverThenNext(QString _invoker) { Q_UNUSED(_invoker) }

protected:
    // Starts an event: keeps it and its index, resets the per-event counters and forgets what
    // was awaited for the event before.
    void beginEvent(const kivranevents &event, int step);

    // One media step with the page's current invoker; the frame decides what ends. A sound plays
    // and its end is awaited; a video plays in the page's video place and its end is awaited.
    // Whatever the page cannot play (nothing, a picture, a video on a page without a video place,
    // a type nobody knows, a type without a file) counts as heard: its end is reported at once,
    // unless the page declared that it does not wait for that type (waitsFor), and then nothing
    // follows by itself. Pages keep only how they show what plays (videoPlace, mediaShown).
    virtual void operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange);
    // Plays a segment of a lesson file and awaits its end with the current invoker.
    void playAudio(const QString &file, const QString &timeRange);
    // Plays a video segment, or shows its first frame for the invoker "pause" (no end comes);
    // returns the video widget, or null.
    QWidget *playVideo(const QString &file, const QString &timeRange);
    // Puts the video in place of the picture and makes it the widget the base sizes.
    void placeVideo(QWidget *video, QBoxLayout *layout, QWidget *picture);
    // A step without media ends at once, reported through the player like a segment end.
    void reportMediaEnd();

    // What a media step came to.
    enum class StepMedia { None, Sound, Video, Picture, Other };
    // Where the page shows a video: the layout it goes into, the picture whose place it takes and
    // the frame whose background (a lesson picture round it) it clears. Without a layout the page
    // shows no video, and a video step counts as heard.
    struct VideoPlace
    {
        QBoxLayout *layout = nullptr;
        QWidget *picture = nullptr;
        QWidget *frame = nullptr;
    };
    virtual VideoPlace videoPlace() { return {}; }
    // What the page shows once a step has been taken: its picture beside a sound, its frame
    // round a placed video, the picture of a picture step (`file`); Other for a type it cannot
    // play (a video without a place among them).
    virtual void mediaShown(StepMedia what, const QString &file)
    {
        Q_UNUSED(what)
        Q_UNUSED(file)
    }
    // Whether an unplayable step of the type (empty for none) counts as heard; a page that does
    // not wait for such media (the learner goes on by other means) says no.
    virtual bool waitsFor(const QString &mediaType) const
    {
        Q_UNUSED(mediaType)
        return true;
    }
    // What a step of the type and file is to the page, before it is taken (a page that holds its
    // controls while a sound plays asks it).
    StepMedia stepKind(const QString &type, const QString &file);
    // The same for a page with or without a place for a video, by which a page's needs tell what
    // its media step shows before the page is made.
    static StepMedia stepKindOf(const QString &type, const QString &file, bool videoPlace);
    // Whether an event's own media step shows or plays something on a page that shows the event's
    // picture only beside its sound: the sound, or a video where the page has a place for one.
    static bool mediaStepPlays(const kivranevents &event, bool videoPlace);

    // Starts a speech session for the text and awaits its result; false when none started (an
    // empty text has been answered, as a wrong attempt, by the time this returns).
    bool startSpeech(const QString &text, int mode);
    // The learner turned away from a running attempt (to listen again, say): the recording ends
    // and its result, whenever it comes, is no longer this page's.
    void abandonSpeech();
    // The learner ends a running attempt (to listen again, say): the recording stops, and its
    // result is still this page's, judged like any other attempt whenever it comes.
    void finishSpeech();
    // What the page still waits for, for steps that must not start before it has come.
    bool awaitsSpeechResult() const { return m_awaited & SpeechResult; }
    bool awaitsMediaEnd() const { return m_awaited & MediaEnd; }
    bool awaitsCueEnd() const { return m_awaited & CueEnd; }
    // Stops the lesson audio; its end is no longer awaited.
    void abandonAudio();
    // The learner turned to something else within the event (another word of a list, say):
    // nothing awaited for what was showing acts any more, and a pending move or step is
    // cancelled. The event itself and its counters stay.
    void forgetReports();
    // For steps that run on the learner's own recordings (the bottom bar's speak and listen
    // buttons) instead of ones the page starts: while on, a recording or a playback of the
    // recording that starts is awaited as if the page had started it, and its end comes to
    // slot_childEventItemFinish once. Only one that started while on and since the last
    // beginEvent or forgetReports: the end of one begun before is not this page's.
    void awaitLearnerRecordings(bool on) { m_learnerRecordings = on; }
    // "sr" (with the page's reference text and mode), "record", "replay", and "repeat" (the
    // event's own media again, invoker "end"); any other step does nothing.
    void runChildStep(const kivranchildEventsItem &step, const QString &srText, int srMode);

    // The part's introduction: only the first page of a part that takes it gets the items. The
    // frame keeps the items and which of them plays; a page reads and plays them only through the
    // calls below, so that no page can lose its place in them (one that forgot to move on would
    // play its first item again and again).
    void takeIntroduction();
    bool hasIntroduction() const { return !m_systemEventList.isEmpty(); }
    int introductionSize() const { return m_systemEventList.size(); }
    // The item playing (or played last).
    int introductionIndex() const { return m_systemEventNum; }
    // Item `index` as the page took it; an empty one where there is none.
    kivranevents introductionItem(int index) const { return m_systemEventList.value(index); }
    // Plays the item playing with the invoker "system"; false when every item has been played.
    bool playIntroductionItem();
    // After an introduction item has ended: moves on to the next item and plays it; false when
    // every item has been played.
    bool playNextIntroductionItem();
    // After an introduction item has ended: the next one, else the event's own media with an
    // empty invoker.
    void continueIntroduction();
    // For a page that plays only the first item, as its own media before its own steps: the item
    // plays with the page's invoker and its end comes like that of any media of the page (an item
    // the frame cannot play counts as heard at once). False, and nothing plays, without an
    // introduction.
    bool playIntroductionAsOwnMedia();

    // One answer settles a question once: a click or a spoken answer is taken only while the
    // page waits for one, so a late click or a second result cannot write a second row.
    void openAnswers() { m_answerOpen = true; }
    bool takeAnswer();
    // Answers one judged attempt by the two-strike rule: the row where the attempt settles the
    // question (right: with `scores`; settled wrong: 0, when the rule writes one), then the cue of
    // the verdict. A page that judges attempts with a TwoStrikeRetry answers each one through
    // here or through the calls below; it writes neither the row nor the cue by hand.
    // `rule`, when given, in place of the retry's own (an answer given another way).
    AnswerRules::TwoStrikeRetry::Verdict answer(AnswerRules::TwoStrikeRetry &retry, bool right,
                                                const QString &contentId, int scores,
                                                const AnswerRules::TwoStrikeRetry::Rule *rule = nullptr);
    // Where a lesson rule puts the row of an answer: before its cue; right after the cue has been
    // asked for (a cue that ends at once has been heard by then); or once the cue has ended. A
    // row waiting for its cue's end belongs to that cue of that event: it is written just before
    // the page hears of the end, and never when the end does not come to the page (another cue
    // asked for meanwhile, the next event, forgetReports, the page closed).
    enum class RowOrder { BeforeCue, OnceCueAsked, OnceCueEnded };
    // The same for an attempt the page judged itself (to show the outcome first, or to amend it: a
    // hint of its own, no row where the page's rule writes none): the row when the outcome writes
    // one, in `order`, and the cue.
    AnswerRules::TwoStrikeRetry::Verdict answer(const AnswerRules::TwoStrikeRetry::Outcome &outcome,
                                                const QString &contentId, RowOrder order = RowOrder::BeforeCue);
    // The study row of an answer.
    struct AnswerRow
    {
        bool right = false;
        QString contentId;
        int scores = 0;
    };
    // The same with a row the page makes itself, written where the outcome writes one: one row
    // for an event of several questions once its last is decided, or a row that keeps the
    // question's scores for a wrong answer.
    AnswerRules::TwoStrikeRetry::Verdict answer(const AnswerRules::TwoStrikeRetry::Outcome &outcome,
                                                const AnswerRow &row, RowOrder order);
    // An attempt the page judged itself, for a rule whose cue follows the answer after a pause:
    // the row, when the outcome writes one, at once, and the cue `cueDelayMs` later as a step of
    // the event (it dies with the event). There is no order to give: a row that waited for a cue
    // taken later would be lost whenever the pupil moved on first.
    AnswerRules::TwoStrikeRetry::Verdict answerCueLater(const AnswerRules::TwoStrikeRetry::Outcome &outcome,
                                                        const QString &contentId, int cueDelayMs);
    // A right answer settles the question with `scores`: the flag, the row and the page's score.
    // The mastery test moves on at once; otherwise the right cue ends the event ("playNext").
    void settleRight(const QString &contentId, int scores, int rightCue);
    // The mastery test takes one attempt a question: a wrong one settles it with the flag, the row
    // and the page's score at 0, no cue, and the next question at once (the test counts what the
    // page holds when it moves on). True when it did so; outside the test it does nothing, and the
    // page answers the attempt by its retry rule.
    bool settleWrongInTest(const QString &contentId);

    // The result overlay of the pages that show the accuracy summary, over the whole page.
    QWidget *buildResultOverlay();
    void fitResultOverlay();
    // The list the page was given (setAllEventList), kept for the accuracy summary: its size and
    // its questions (countSummaryQuestions). A page that keeps one says so in its needs
    // (PageNeeds::keepsAccuracySummary), so that the part check knows where it shows.
    void keepSummaryOf(const QVector<kivranevents> &events);
    // Ends the event: on the last event of the kept list with a question total, the summary
    // "正确率为 right/total" and the next event 3000 ms later; otherwise the next event after
    // pauseMs.
    void endEvent(int pauseMs);
    // The summary of the kept list, and the next event 3000 ms later.
    void showAccuracySummary();

    void closeEvent(QCloseEvent *event) override;

    kivranevents m_operateDataInfo;
    QString m_invokerStr;
    int m_childEventNum = 0;

    QWidget *widget_result = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_result = nullptr;
    QLabel *label = nullptr;

private:
    // Asks for a cue; `rowAtEnd`, when given, is written when its end comes to the page.
    void requestCue(int index, const QString &flag, std::optional<AnswerRow> rowAtEnd);

    QVector<kivranevents> m_systemEventList;
    int m_systemEventNum = 0;
    int m_summaryEvents = 0;
    int m_summaryQuestions = 0;

    enum Awaited { None = 0, MediaEnd = 1, CueEnd = 2, SpeechResult = 4, RecordingEnd = 8, PlaybackEnd = 16 };
    bool take(Awaited what);
    void forgetAwaited();

    int m_awaited = None;
    QString m_awaitedInvoker;
    QString m_awaitedFlag;
    // The row of the answer whose cue is awaited, for a rule that writes it once the cue has ended.
    std::optional<AnswerRow> m_rowAtCueEnd;
    // The speech session whose result the page awaits; kSpeechStarting while its start runs.
    static constexpr int kSpeechStarting = -1;
    int m_speechSession = 0;
    // Counts the starts, so that a start knows whether a nested one has taken over.
    int m_speechStarts = 0;
    bool m_answerOpen = false;
    bool m_learnerRecordings = false;
};
