// The frame of every family's exercise pages: a page hears only the reports of what it asked for,
// for the event it shows, and only while it is on screen; the introduction goes to the first page
// of a part; an answer's row and cue in the order of the page's lesson rule, a row that waits for
// its cue's end only while the page awaits that end; a question settled once, in a lesson and in
// the mastery test; the letters and the accuracy summary.

#include <QBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>
#include <type_traits>
#include <utility>

#include "answerrules.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "exercisepage.h"
#include "exerciseservices.h"
#include "exercisetestkit.h"
#include "studyrowsink.h"
#include "videoplaymanager.h"

namespace {
// The part's spoken instructions, as a part file holds them.
QJsonArray introduction()
{
    // The two items share one file and differ only in their time ranges. The requests expected at
    // the end of introductionGoesToTheFirstPageOfThePart show each range read in milliseconds:
    // "0:04:500-0:06:800" becomes 4500 to 6800.
    return {QJsonObject{{"type", "system"}, {"text", "Listen to the passage and answer the questions."},
                        {"media_type", "audio"}, {"media_filename", "u3_intro.mp3"}, {"timeRange", "0:00:000-0:04:200"}},
            QJsonObject{{"type", "system"}, {"text", "You will hear it only once."}, {"media_type", "audio"},
                        {"media_filename", "u3_intro.mp3"}, {"timeRange", "0:04:500-0:06:800"}}};
}
} // namespace

// Stands in for a real exercise page. It passes each media step to the frame's helpers and writes
// every report that reaches it into log, so a test can tell which reports arrived and how often.
// Its using declarations lift protected members of ExercisePage to public so the tests can call
// them.
class ProbePage : public ExercisePage
{
    Q_OBJECT
public:
    // Building the overlay gives summaryText and summaryShown the result label and widget they
    // read; without it both would read members that were never made.
    ProbePage() { buildResultOverlay(); }
    // Each load begins a new event, and the tests load again to show that what was awaited for the
    // earlier event is dropped.
    void loadData(const kivranevents e, const int step) override { beginEvent(e, step); }
    // An empty type is reported as ended at once. "audio" plays the given segment. Any other type
    // is logged and then left alone, so no end follows.
    void operaterMedia(QString type, QString file, QString range) override
    {
        // With an empty type and invoker this writes "media" followed by two spaces, the exact
        // entry stepWithoutMediaEndsAtOnce compares.
        log << QStringLiteral("media %1 %2").arg(type, m_invokerStr);
        if (type.isEmpty())
            reportMediaEnd();
        else if (type == QLatin1String("audio"))
            playAudio(file, range);
    }
    // Each of these four overrides records only the flag, invoker or result handed to it. The log
    // therefore shows both which request was answered and with what.
    void slot_playOverThenNext(QString invoker) override { log << "end " + invoker; }
    void slot_playSystemFinish(QString flag) override { log << "cue end " + flag; }
    void slot_recordFinish(QString json) override { log << "speech " + json; }
    void slot_childEventItemFinish() override { log << "step end"; }

    // Any word not listed, including the empty string, asks for nothing; the "nobody asked for"
    // rows rely on that to send a report that must be ignored.
    void request(const QString &what)
    {
        if (what == "audio") {
            // The invoker is set before playing so that the segment's end is matched to "item"; an
            // end reported for "select" reaches nothing.
            m_invokerStr = "item";
            playAudio("q.mp3", "0:01:000-0:05:000");
        } else if (what == "cue") {
            // The cue is asked for under the flag "chooseAgain". Only an end carrying that flag
            // reaches slot_playSystemFinish; the bottom bar's "hint" cue end does not.
            playSystemMedia(19, "chooseAgain");
        } else if (what == "speech") {
            startSpeech("I like apples.", 0);
        } else if (what == "record" || what == "replay") {
            // Recording and replay run as a child step whose type is the request word, with every
            // other field left default. Their stop report is what ends the step and logs "step
            // end".
            kivranchildEventsItem step;
            step.type = what;
            runChildStep(step, QString(), 0);
        }
    }
    // A start with no text, used to show that such a start is answered inside the call itself.
    void startEmptySpeech() { startSpeech(QString(), 0); }
    using ExercisePage::answer;
    using ExercisePage::answerCueLater;
    using ExercisePage::AnswerRow;
    using ExercisePage::awaitLearnerRecordings;
    using ExercisePage::endEvent;
    using ExercisePage::forgetReports;
    using ExercisePage::keepSummaryOf;
    using ExercisePage::introductionSize;
    using ExercisePage::openAnswers;
    using ExercisePage::playIntroductionItem;
    using ExercisePage::playNextIntroductionItem;
    using ExercisePage::RowOrder;
    using ExercisePage::settleRight;
    using ExercisePage::settleWrongInTest;
    using ExercisePage::takeAnswer;
    using ExercisePage::takeIntroduction;
    // Reads the label made by buildResultOverlay.
    QString summaryText() const { return label_result->text(); }
    // isVisibleTo(this) answers whether the widget would show within the page, so the check holds
    // even though the page is never put on screen in summary.
    bool summaryShown() const { return widget_result->isVisibleTo(this); }
    QStringList log;
};

// A page that leaves every media step to the frame and only shows what was taken.
class FramePage : public ExercisePage
{
    Q_OBJECT
public:
    // showsVideo decides whether videoPlace offers a layout. waits is returned for every file
    // asked about by waitsFor.
    FramePage(bool showsVideo, bool waits) : m_showsVideo(showsVideo), m_waits(waits)
    {
        // Parented to the page, so the page owns the layout. It is the only thing videoPlace can
        // hand to the frame.
        m_videoLayout = new QVBoxLayout(this);
    }
    void loadData(const kivranevents e, const int step) override { beginEvent(e, step); }
    // Runs one media step the way the frame would. It uses the invoker "item" and a fixed
    // two-second range, so a played step is requested as "<kind> <name> 0 2000 item".
    void step(const QString &type, const QString &file)
    {
        m_invokerStr = QStringLiteral("item");
        operaterMedia(type, file, QStringLiteral("00:00:000-00:02:000"));
    }
    void slot_playOverThenNext(QString invoker) override { log << "end " + invoker; }
    QStringList log;

protected:
    // An empty VideoPlace means the page has no video slot. The "video on a page without one" row
    // shows that a video is then shown as "other" and counted as heard at once.
    VideoPlace videoPlace() override { return m_showsVideo ? VideoPlace{m_videoLayout, nullptr, nullptr} : VideoPlace{}; }
    // Writes the kind and file that the frame reports as shown, so a row can tell a played sound
    // apart from a picture or an unknown type.
    void mediaShown(StepMedia what, const QString &file) override
    {
        // The table is indexed by the enumerator's integer value, so its order has to follow
        // StepMedia's enumerators: none, sound, video, picture, other.
        static const char *const names[] = {"none", "sound", "video", "picture", "other"};
        log << QStringLiteral("shown %1 %2").arg(QLatin1String(names[int(what)]), file);
    }
    // The same answer for every file. When it is false, a step that plays nothing gets no end
    // report, as the "page does not wait" rows expect.
    bool waitsFor(const QString &) const override { return m_waits; }

private:
    QVBoxLayout *m_videoLayout = nullptr;
    bool m_showsVideo;
    bool m_waits;
};

// Whether a page can answer with these arguments.
template <typename Void, typename... Args>
struct Answers : std::false_type
{};
// This partial specialisation is chosen only when answer(Args...) is a valid call on a ProbePage.
// When the call is ill-formed, void_t fails to substitute and the primary false_type stays in
// force.
template <typename... Args>
struct Answers<std::void_t<decltype(std::declval<ProbePage &>().answer(std::declval<Args>()...))>, Args...>
    : std::true_type
{};
using Outcome = AnswerRules::TwoStrikeRetry::Outcome;
// The plain form is accepted: an outcome, a question id and a row order.
static_assert(Answers<void, const Outcome &, QString, ProbePage::RowOrder>::value);
// A cue taken later goes only with a row written at once (answerCueLater): an order that puts the
// row after such a cue cannot be asked for, so no caller can believe it got one.
static_assert(!Answers<void, const Outcome &, QString, ProbePage::RowOrder, int>::value);

// m_root is the temporary data root that exercisetest::openPart writes each part into. Tests that
// open a special part reopen an empty one before they return.
class TstExercisePage : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    // Turns a word of the test data into an event from the faked services. An unknown or empty
    // word sends nothing. "video item end" is emitted straight from the video player's signal, to
    // show that an end coming that way counts as well.
    static void report(const QString &what)
    {
        if (what == "item end")
            CourseServiceFakes::mediaEnds("item");
        else if (what == "select end")
            CourseServiceFakes::mediaEnds("select");
        else if (what == "video item end")
            emit VideoPlayManager::instance()->signal_playOverThenNext("item");
        else if (what == "chooseAgain cue end")
            CourseServiceFakes::cueEnds("chooseAgain");
        else if (what == "hint cue end")
            CourseServiceFakes::cueEnds("hint");
        else if (what == "speech result")
            CourseServiceFakes::speechResult("{}");
        else if (what == "recording stop")
            CourseServiceFakes::recordingStops();
        else if (what == "playback stop")
            CourseServiceFakes::playbackStops();
    }

private slots:
    // Installed once for all tests. The empty part means no introduction, part type or other
    // settings unless a test opens its own.
    void initTestCase()
    {
        CourseServiceFakes::install();
        exercisetest::openPart(m_root, {});
    }
    // Recorded requests are cleared before each test so that whatAStepComesTo compares only its
    // own. The media gate is reopened because the "gate" row of aStepTakenLaterDiesWithItsEvent
    // closes it.
    void init()
    {
        CourseServiceFakes::clearRequests();
        ZoRouterManager::instance()->setStopMediaFlag(false);
    }

    void reportsReachOnlyTheirRequest_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("heard");
        QTest::newRow("own segment") << "audio" << "item end" << "end item";
        QTest::newRow("own segment from the video player") << "audio" << "video item end" << "end item";
        QTest::newRow("another invoker") << "audio" << "select end" << "";
        QTest::newRow("segment nobody asked for") << "" << "item end" << "";
        QTest::newRow("own cue") << "cue" << "chooseAgain cue end" << "cue end chooseAgain";
        QTest::newRow("the bar's hint cue") << "cue" << "hint cue end" << "";
        QTest::newRow("cue nobody asked for") << "" << "chooseAgain cue end" << "";
        QTest::newRow("own speech") << "speech" << "speech result" << "speech {}";
        QTest::newRow("speech nobody asked for") << "" << "speech result" << "";
        QTest::newRow("own recording") << "record" << "recording stop" << "step end";
        // A playback stop does not answer a recording step; only the matching stop ends it.
        QTest::newRow("playback while recording") << "record" << "playback stop" << "";
        QTest::newRow("own playback") << "replay" << "playback stop" << "step end";
    }
    // One request, then one report. The log must hold exactly the expected line, or nothing at all
    // when heard is empty.
    void reportsReachOnlyTheirRequest()
    {
        QFETCH(QString, request);
        QFETCH(QString, answer);
        QFETCH(QString, heard);
        ProbePage page;
        page.loadData(kivranevents(), 0);
        page.request(request);
        report(answer);
        QCOMPARE(page.log, heard.isEmpty() ? QStringList() : QStringList{heard});
        // Each request is answered once.
        report(answer);
        // The second identical report must not add a second entry.
        QCOMPARE(page.log.size(), heard.isEmpty() ? 0 : 1);
    }

    void leavingOrANewEventForgetsWhatWasAwaited_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("next event on the same page") << "load";
        QTest::newRow("page closed") << "close";
        QTest::newRow("learner turned to another item") << "turn";
    }
    // All four kinds of report are awaited at once and a play-next timer is running. Each of the
    // three ways of leaving must drop all of them and stop the timer.
    void leavingOrANewEventForgetsWhatWasAwaited()
    {
        QFETCH(QString, how);
        ProbePage page;
        page.loadData(kivranevents(), 0);
        for (const char *r : {"audio", "cue", "speech", "record"})
            page.request(r);
        // Starting the delayed next event here lets the test also show that leaving stops a
        // signal_playNext that is still pending.
        page.delayPlayNext(1000);
        // The spy is made after the delay was asked for, so any count it reports comes from the
        // timer firing.
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        if (how == "load")
            page.loadData(kivranevents(), 1);
        else if (how == "turn")
            page.forgetReports();
        else
            page.close();
        // These reports answer the four requests made above. Each must now be ignored.
        for (const char *r : {"item end", "chooseAgain cue end", "speech result", "recording stop"})
            report(r);
        QVERIFY(page.log.isEmpty());
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        QCOMPARE(next.count(), 0);
    }

    // A step of the event taken later (a cue after a pause, the next question of a list) runs
    // only while its event is still the one shown; a second one asked for meanwhile replaces it.
    void aStepTakenLaterDiesWithItsEvent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("nothing happens meanwhile") << "" << QStringList{"first"};
        QTest::newRow("next event on the same page") << "load" << QStringList();
        QTest::newRow("learner turned to another item") << "turn" << QStringList();
        QTest::newRow("media stopped") << "stop" << QStringList();
        QTest::newRow("media gate closed") << "gate" << QStringList();
        QTest::newRow("page closed") << "close" << QStringList();
        QTest::newRow("another step asked for") << "again" << QStringList{"second"};
    }
    // A 5000 ms step is queued, one thing happens meanwhile, and then the timer is fired at once.
    // Only the steps named in ran may have run.
    void aStepTakenLaterDiesWithItsEvent()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, ran);
        ProbePage page;
        page.loadData(kivranevents(), 0);
        QStringList steps;
        page.later(5000, [&steps] { steps << "first"; });
        if (how == "load")
            page.loadData(kivranevents(), 1);
        else if (how == "turn")
            page.forgetReports();
        else if (how == "stop")
            page.stopPlayMedia(true);
        else if (how == "gate")
            ZoRouterManager::instance()->setStopMediaFlag(true);
        else if (how == "close")
            page.close();
        else if (how == "again")
            page.later(5000, [&steps] { steps << "second"; });
        // fireNow runs the timer's timeout without waiting the 5000 ms.
        exercisetest::fireNow(exercisetest::laterTimer(&page));
        QCOMPARE(steps, ran);
        // Nothing is left queued, whether the step ran or was dropped.
        QVERIFY(!page.laterPending());
    }

    // Steps on the learner's own recordings (the bottom bar starts them, not the page): only one
    // that started while the page awaits them, and since its event began, ends a step, once.
    void learnerRecordings_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("stepEnds");
        // The second stop has no start of its own, so it ends nothing more; this is how the "once"
        // is checked.
        QTest::newRow("recording") << QStringList{"on", "record start", "record stop", "record stop"} << 1;
        QTest::newRow("playback") << QStringList{"on", "play start", "play stop", "play stop"} << 1;
        QTest::newRow("not awaited") << QStringList{"record start", "record stop", "play start", "play stop"} << 0;
        QTest::newRow("begun before the page asked") << QStringList{"record start", "on", "record stop"} << 0;
        QTest::newRow("begun for the last event") << QStringList{"on", "record start", "load", "record stop"} << 0;
        // The await survives the turn, but the recording begun before it does not count; only the
        // recording started afterwards ends the step.
        QTest::newRow("begun before the learner turned away")
            << QStringList{"on", "record start", "turn", "record stop", "record start", "record stop"} << 1;
        QTest::newRow("stop without a start") << QStringList{"on", "record stop", "play stop"} << 0;
        QTest::newRow("asked no more") << QStringList{"on", "off", "record start", "record stop"} << 0;
    }
    // Runs the script in order. Each word is either a page call or a faked start or stop from the
    // bottom bar, and the test then counts how many steps were ended.
    void learnerRecordings()
    {
        QFETCH(QStringList, script);
        QFETCH(int, stepEnds);
        ProbePage page;
        page.loadData(kivranevents(), 0);
        for (const QString &s : script) {
            if (s == "on" || s == "off")
                page.awaitLearnerRecordings(s == "on");
            else if (s == "record start")
                CourseServiceFakes::recordingStarts();
            else if (s == "record stop")
                CourseServiceFakes::recordingStops();
            else if (s == "play start")
                CourseServiceFakes::playbackStarts();
            else if (s == "play stop")
                CourseServiceFakes::playbackStops();
            else if (s == "load")
                page.loadData(kivranevents(), 1);
            else if (s == "turn")
                page.forgetReports();
        }
        // Counts only "step end" entries; any other log line is ignored.
        QCOMPARE(page.log.count("step end"), stepEnds);
    }

    // A result that comes late, after the page has moved on, answers nothing; the page still takes
    // the result of the session it started last.
    void lateSpeechResultIsNoAnswer_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("after the next event's load") << "load";
        QTest::newRow("after a new start for the same event") << "restart";
    }
    // A result from the first start is held back, a second start is made, and then the held result
    // is delivered. It must answer nothing; only the result that follows is taken.
    void lateSpeechResultIsNoAnswer()
    {
        QFETCH(QString, how);
        ProbePage page;
        page.loadData(kivranevents(), 0);
        page.request("speech");
        // Holds back the next speech result so it can be delivered after the page has moved on.
        CourseServiceFakes::holdSpeechResult("{\"late\":1}");
        if (how == "load")
            page.loadData(kivranevents(), 1);
        page.request("speech");
        // deliverHeldSpeech returns how many held results it sent, here the single one held above.
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        QVERIFY(page.log.isEmpty());
        CourseServiceFakes::speechResult("{}");
        QCOMPARE(page.log, QStringList{"speech {}"});
    }

    // An empty text is answered inside the start; that answer belongs to the start.
    void emptyTextIsAnsweredAtOnce()
    {
        // The empty start is answered at once with an empty result, hence "speech " with a
        // trailing space. A later real result finds nothing awaited.
        ProbePage page;
        page.loadData(kivranevents(), 0);
        page.startEmptySpeech();
        QCOMPARE(page.log, QStringList{"speech "});
        CourseServiceFakes::speechResult("{}");
        QCOMPARE(page.log.size(), 1);
    }

    void stepWithoutMediaEndsAtOnce()
    {
        ProbePage page;
        page.loadData(kivranevents(), 0);
        page.takeIntroduction();
        page.operaterMedia(QString(), QString(), QString());
        // Both the type and the invoker are empty. The end is reported straight away, under the
        // empty invoker.
        QCOMPARE(page.log, (QStringList{"media  ", "end "}));
    }

    // What a step comes to is the frame's: a sound or a placed video plays and is awaited;
    // anything else counts as heard at once, unless the page does not wait for it.
    void whatAStepComesTo_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("showsVideo");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("log");
        const QStringList none;
        QTest::newRow("sound") << "audio" << "s.mp3" << false << true << QStringList{"audio s 0 2000 item"}
                               << QStringList{"shown sound s.mp3"};
        QTest::newRow("sound without a file") << "audio" << "" << false << true << none << QStringList{"end item"};
        QTest::newRow("video in its place") << "video" << "v.mp4" << true << true << QStringList{"video v 0 2000 item"}
                                            << QStringList{"shown video v.mp4"};
        QTest::newRow("video on a page without one") << "video" << "v.mp4" << false << true << none
                                                     << QStringList{"shown other v.mp4", "end item"};
        QTest::newRow("picture") << "image" << "p.png" << false << true << none
                                 << QStringList{"shown picture p.png", "end item"};
        QTest::newRow("no type") << "" << "" << false << true << none << QStringList{"end item"};
        QTest::newRow("unknown type") << "flash" << "f.swf" << false << true << none
                                      << QStringList{"shown other f.swf", "end item"};
        QTest::newRow("picture, page does not wait") << "image" << "p.png" << false << false << none
                                                     << QStringList{"shown picture p.png"};
        QTest::newRow("no type, page does not wait") << "" << "" << false << false << none << none;
        QTest::newRow("sound, page does not wait") << "audio" << "s.mp3" << false << false
                                                   << QStringList{"audio s 0 2000 item"} << QStringList{"shown sound s.mp3"};
    }
    // Each row pairs what reached the faked services with what the page logged. When something was
    // played, its end must then come back as "end item".
    void whatAStepComesTo()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(bool, showsVideo);
        QFETCH(bool, waits);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, log);
        FramePage page(showsVideo, waits);
        page.loadData(kivranevents(), 0);
        page.step(type, file);
        // Requests name the kind, the file name without its extension, the range in milliseconds
        // and the invoker.
        QCOMPARE(CourseServiceFakes::requests(), requests);
        QCOMPARE(page.log, log);
        // What plays is heard to its end.
        if (!requests.isEmpty()) {
            // Sent only when something was actually asked to play; a step that played nothing has
            // no end to report.
            CourseServiceFakes::mediaEnds("item");
            QCOMPARE(page.log, log + QStringList{"end item"});
        }
        // The video output is the player's and outlives the page.
        page.close();
    }

    // A speech start made while paused is refused and leaves nothing awaited. The flag is cleared
    // before the result is sent, so the ignored result shows the refusal, not the pause itself.
    void refusedSpeechLeavesNothingAwaited()
    {
        ProbePage page;
        page.loadData(kivranevents(), 0);
        ZoRouterManager::instance()->setPauseFlag(true);
        page.request("speech");
        ZoRouterManager::instance()->setPauseFlag(false);
        CourseServiceFakes::speechResult("{}");
        QVERIFY(page.log.isEmpty());
    }

    // Two pages of the same part: the first takes both introduction items and the second finds
    // none left. Each playNext call moves to the following item and returns false after the last.
    void introductionGoesToTheFirstPageOfThePart()
    {
        exercisetest::openPart(m_root, {{"systems", introduction()}});
        ProbePage first;
        ProbePage second;
        first.takeIntroduction();
        second.takeIntroduction();
        QCOMPARE(first.introductionSize(), 2);
        QCOMPARE(second.introductionSize(), 0);
        // With nothing taken there is nothing to play, and the call reports that.
        QVERIFY(!second.playIntroductionItem());

        QVERIFY(first.playIntroductionItem());
        QVERIFY(first.playNextIntroductionItem());
        QVERIFY(!first.playNextIntroductionItem());
        // Both items go out under the invoker "system", in the part's order.
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio u3_intro 0 4200 system", "audio u3_intro 4500 6800 system"}));
        // Puts the empty part back so later tests see no introduction.
        exercisetest::openPart(m_root, {});
    }

    // takeAnswer succeeds once after each openAnswers. A new event closes answers that were opened
    // but never taken.
    void oneAnswerPerOpening()
    {
        ProbePage page;
        page.loadData(kivranevents(), 0);
        QVERIFY(!page.takeAnswer());
        page.openAnswers();
        QVERIFY(page.takeAnswer());
        QVERIFY(!page.takeAnswer());
        page.openAnswers();
        page.loadData(kivranevents(), 1);
        QVERIFY(!page.takeAnswer());
    }

    // A judged attempt writes its row (when the outcome settles the question) before its cue or,
    // where the page's lesson rule says so, once the cue is asked for; a cue that waits comes as a
    // step of the event, after the row, and dies with the event.
    void answerPutsTheRowWhereTheRuleSays_data()
    {
        QTest::addColumn<QString>("attempts"); // r: right, w: wrong, each answered in turn
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("done");
        const QStringList rightFirst{"row 1 80 q7", "cue 18"};
        QTest::newRow("judged by the frame") << "r" << "judge" << rightFirst;
        QTest::newRow("right, row before the cue") << "r" << "before" << rightFirst;
        QTest::newRow("right, row after the cue") << "r" << "after" << QStringList{"cue 18", "row 1 80 q7"};
        QTest::newRow("try again writes no row") << "w" << "before" << QStringList{"cue 19 chooseAgain"};
        QTest::newRow("settled wrong, row after the cue")
            << "ww" << "after" << QStringList{"cue 19 chooseAgain", "cue 20", "row 0 0 q7"};
        QTest::newRow("settled wrong, judged by the frame")
            << "ww" << "judge" << QStringList{"cue 19 chooseAgain", "row 0 0 q7", "cue 20"};
        QTest::newRow("an outcome that writes no row") << "r" << "no row" << QStringList{"cue 18"};
        QTest::newRow("cue that waits") << "r" << "delay" << QStringList{"row 1 80 q7", "cue 18"};
        QTest::newRow("cue that waits, next event first") << "r" << "delay, load" << QStringList{"row 1 80 q7"};
    }
    // Rows and cues are merged into one log in the order they happen. Because logRows is called
    // inside playCue, a row written before a cue appears ahead of it, and one written after
    // appears behind it.
    void answerPutsTheRowWhereTheRuleSays()
    {
        QFETCH(QString, attempts);
        QFETCH(QString, how);
        QFETCH(QStringList, done);
        StudyRowSink sink;
        QStringList log;
        int logged = 0;
        const auto logRows = [&] {
            const QJsonArray rows = sink.rows();
            for (; logged < rows.size(); ++logged) {
                const QJsonObject row = rows.at(logged).toObject();
                log << QStringLiteral("row %1 %2 q%3")
                           .arg(row.value("iscorrect").toVariant().toString(), row.value("scores").toVariant().toString(),
                                row.value("content_id").toVariant().toString());
            }
        };
        ExerciseServices &services = ExerciseServices::instance();
        // The guard restores the real playCue even when a QCOMPARE leaves the test early, so the
        // stub never reaches other tests.
        const auto restore = qScopeGuard([&services, playCue = services.playCue] { services.playCue = playCue; });
        services.playCue = [&](int num, const QString &flag) {
            logRows();
            // trimmed drops the trailing space when the flag is empty, giving "cue 18".
            log << QStringLiteral("cue %1 %2").arg(num).arg(flag).trimmed();
        };
        // The cues of the rule are given in this order: for a right answer (18), a first wrong one
        // (19, "chooseAgain") and a second wrong one (20), matching the expected logs.
        AnswerRules::TwoStrikeRetry retry({{18, QString()}, {19, "chooseAgain"}, {20, QString()}});
        ProbePage page;
        page.loadData(kivranevents(), 0);
        for (const QChar attempt : attempts) {
            const bool right = attempt == QLatin1Char('r');
            if (how == "judge") {
                // The frame judges with the rule itself. Its rows follow BeforeCue: for "ww" the
                // row "0 0" comes before cue 20, with the score 0 even though 80 was passed.
                page.answer(retry, right, "7", 80);
                continue;
            }
            AnswerRules::TwoStrikeRetry::Outcome outcome = retry.judge(right, 80);
            if (how == "no row")
                outcome.writesRow = false;
            if (how.startsWith("delay"))
                page.answerCueLater(outcome, "7", 300);
            else
                page.answer(outcome, "7",
                            how == "after" ? ProbePage::RowOrder::OnceCueAsked : ProbePage::RowOrder::BeforeCue);
        }
        logRows();
        if (how.startsWith("delay")) {
            // Before the delayed cue runs, only the first expected entry, the row, may be present.
            QCOMPARE(log, done.mid(0, 1));
            if (how.endsWith("load"))
                page.loadData(kivranevents(), 1);
            // For the "delay, load" row the event has already changed, so firing the timer must
            // add nothing.
            exercisetest::fireNow(exercisetest::laterTimer(&page));
        }
        QCOMPARE(log, done);
    }

    // A question is settled once: a right answer with its scores, in a lesson by the right cue, in
    // the mastery test at once; a wrong one in the test at once, with 0 and no cue, since the test
    // takes one attempt (in a lesson the retry rule answers it). The test counts what the page
    // holds when it moves on, so the flag and the score are the settled ones by then. What comes
    // after (the same result again, the right cue's end once the next event shows) does nothing.
    void aQuestionIsSettledOnce_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("test");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("done");
        const QStringList rightInALesson{"row 1 7 80", "cue 18 playNext", "flag 1 score 80"};
        const QStringList wrongInTheTest{"row 0 7 0", "next after 1 rows, flag 0 score 0", "flag 0 score 0"};
        QTest::newRow("right in a lesson") << true << false << "" << rightInALesson;
        QTest::newRow("right in a lesson, its cue ends")
            << true << false << "cue end"
            << QStringList{"row 1 7 80", "cue 18 playNext", "cue end playNext", "flag 1 score 80"};
        QTest::newRow("right in a lesson, its cue ends after the next event")
            << true << false << "next event, cue end" << rightInALesson;
        QTest::newRow("right in the test")
            << true << true << "" << QStringList{"row 1 7 80", "next after 1 rows, flag 1 score 80", "flag 1 score 80"};
        QTest::newRow("wrong in the test") << false << true << "" << wrongInTheTest;
        QTest::newRow("wrong in the test, the result again") << false << true << "result again" << wrongInTheTest;
        QTest::newRow("wrong in a lesson")
            << false << false << "" << QStringList{"left to the retry rule", "flag 1 score 50"};
    }
    // A speech result makes the page settle the question. The merged rows and cues, plus the log,
    // must match done.
    void aQuestionIsSettledOnce()
    {
        QFETCH(bool, right);
        QFETCH(bool, test);
        QFETCH(QString, after);
        QFETCH(QStringList, done);
        // Settles the question where the result arrives: a right answer with id 7, score 80 and
        // cue 18. A wrong one is settled by settleWrongInTest, whose false return means a lesson,
        // where the retry rule decides.
        class SettlingPage : public ProbePage
        {
        public:
            bool right = false;
            void slot_recordFinish(QString) override
            {
                if (right)
                    settleRight("7", 80, 18);
                else if (!settleWrongInTest("7"))
                    log << "left to the retry rule";
            }
        };
        StudyRowSink sink;
        exercisetest::RowsAmongCues rowsAndCues;
        SettlingPage page;
        page.right = right;
        // The mastery test is chosen through this int member, 1 for the test and 0 for a lesson.
        page.m_isMasteryTest = test ? 1 : 0;
        page.loadData(kivranevents(), 0);
        // What an earlier attempt may have left.
        page.setCorrectFlag(true);
        page.setScore(50);
        // Notes the row count, flag and score at the moment the next event is asked for, which in
        // the test is right after the row.
        connect(&page, &ZamtoCourseWidgetBase::signal_playNext, &page, [&page, &sink] {
            page.log << QStringLiteral("next after %1 rows, flag %2 score %3")
                            .arg(exercisetest::rows(sink.groupId()).size())
                            .arg(int(page.getCorrectFlag()))
                            .arg(page.getScore());
        });
        page.request("speech");
        CourseServiceFakes::speechResult("{}");
        // The repeated result must neither write a second row nor ask for the next event again.
        if (after == "result again") {
            CourseServiceFakes::speechResult("{}");
        } else if (after.endsWith("cue end")) {
            if (after.startsWith("next event"))
                page.loadData(kivranevents(), 1);
            // The right cue's flag is "playNext". After a new event loads, its end no longer
            // reaches the page.
            CourseServiceFakes::cueEnds("playNext");
        }
        // The final flag and score close the log, so each row checks where they ended up.
        page.log << QStringLiteral("flag %1 score %2").arg(int(page.getCorrectFlag())).arg(page.getScore());
        // The merged rows and cues list each row as correctness, question id and score, then the
        // page's own log follows.
        QCOMPARE(rowsAndCues.lines() + page.log, done);
    }

    // A row that waits for its cue's end is written when that end comes to the page, just before
    // the page hears of it; a cue whose end no longer comes to the page (the next event, the
    // learner turned away, the page closed, another cue asked for) leaves its row unwritten.
    void rowOnceTheCueHasEnded_data()
    {
        QTest::addColumn<QString>("attempts");  // r: right, w: wrong, each answered and its cue ended in turn
        QTest::addColumn<QString>("meanwhile"); // before the last cue's end
        QTest::addColumn<QStringList>("done");
        QTest::addColumn<QStringList>("rows");
        const QStringList right{"cue 18 next", "0 rows before the end", "end next after 1 rows"};
        const QStringList unheard{"cue 18 next", "0 rows before the end"};
        QTest::newRow("right") << "r" << "" << right << QStringList{"1 7 80"};
        QTest::newRow("try again writes none")
            << "w" << "" << QStringList{"cue 19 again", "0 rows before the end", "end again after 0 rows"}
            << QStringList{};
        QTest::newRow("settled wrong") << "ww" << ""
                                       << QStringList{"cue 19 again", "0 rows before the end", "end again after 0 rows",
                                                      "cue 20 next", "0 rows before the end", "end next after 1 rows"}
                                       << QStringList{"0 7 0"};
        QTest::newRow("the page's own row") << "r" << "own row" << right << QStringList{"0 9 5"};
        QTest::newRow("end reported twice") << "r" << "twice" << right << QStringList{"1 7 80"};
        QTest::newRow("cue that ends within its request")
            << "r" << "at once" << QStringList{"cue 18 next", "end next after 1 rows"} << QStringList{"1 7 80"};
        QTest::newRow("media stopped, the cue still ends") << "r" << "stop" << right << QStringList{"1 7 80"};
        QTest::newRow("next event first") << "r" << "load" << unheard << QStringList{};
        QTest::newRow("learner turned away first") << "r" << "turn" << unheard << QStringList{};
        QTest::newRow("page closed first") << "r" << "close" << unheard << QStringList{};
        QTest::newRow("another cue asked for first")
            << "r" << "cue"
            << QStringList{"cue 18 next", "cue 19 chooseAgain", "0 rows before the end", "end chooseAgain after 0 rows"}
            << QStringList{};
    }
    // Every cue's end is preceded by a count showing no row yet; the row must exist by the time
    // the page hears that end, unless something cut the wait short.
    void rowOnceTheCueHasEnded()
    {
        QFETCH(QString, attempts);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, done);
        QFETCH(QStringList, rows);
        // Notes how many rows the group held when the page heard of a cue's end.
        class CountingPage : public ProbePage
        {
        public:
            int groupId = 0;
            void slot_playSystemFinish(QString flag) override
            {
                log << QStringLiteral("end %1 after %2 rows").arg(flag).arg(exercisetest::rows(groupId).size());
            }
        };
        StudyRowSink sink;
        CountingPage page;
        page.groupId = sink.groupId();
        ExerciseServices &services = ExerciseServices::instance();
        const auto restore = qScopeGuard([&services, playCue = services.playCue] { services.playCue = playCue; });
        // In the "at once" row the cue ends inside its own request, so the row must be written
        // before playCue returns.
        services.playCue = [&](int num, const QString &flag) {
            page.log << QStringLiteral("cue %1 %2").arg(num).arg(flag);
            if (meanwhile == "at once")
                CourseServiceFakes::cueEnds(flag);
        };
        // Each cue of the rule carries the flag that its end report uses: "next" after a right
        // answer or a second wrong one, "again" after a first wrong one.
        AnswerRules::TwoStrikeRetry retry({{18, "next"}, {19, "again"}, {20, "next"}});
        page.loadData(kivranevents(), 0);
        for (int i = 0; i < attempts.size(); ++i) {
            const AnswerRules::TwoStrikeRetry::Outcome o = retry.judge(attempts.at(i) == QLatin1Char('r'), 80);
            if (meanwhile == "own row")
                page.answer(o, ProbePage::AnswerRow{false, "9", 5}, ProbePage::RowOrder::OnceCueEnded);
            else
                page.answer(o, "7", ProbePage::RowOrder::OnceCueEnded);
            if (meanwhile == "at once")
                continue;
            // The interruption comes only before the last cue's end. For "ww" the first cue ends
            // normally, so only the settling row is at stake.
            if (i == attempts.size() - 1) {
                if (meanwhile == "load")
                    page.loadData(kivranevents(), 1);
                else if (meanwhile == "turn")
                    page.forgetReports();
                else if (meanwhile == "close")
                    page.close();
                else if (meanwhile == "stop")
                    page.stopPlayMedia(false);
                else if (meanwhile == "cue")
                    page.request("cue");
            }
            page.log << QStringLiteral("%1 rows before the end").arg(exercisetest::rows(sink.groupId()).size());
            // Ends the cue under its own flag, which is the outcome's cue hint.
            CourseServiceFakes::cueEnds(o.cue.hint);
            if (meanwhile == "twice")
                CourseServiceFakes::cueEnds(o.cue.hint);
            if (meanwhile == "cue")
                CourseServiceFakes::cueEnds("chooseAgain");
        }
        QCOMPARE(page.log, done);
        // Each row of the group is listed as correctness, question id and score.
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
    }

    // Letters run A to F for 0 to 5. Any other index, negative or past the sixth, gives an empty
    // string.
    void optionLetters_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("letter");
        QTest::newRow("first") << 0 << "A";
        QTest::newRow("sixth") << 5 << "F";
        QTest::newRow("seventh") << 6 << "";
        QTest::newRow("before the first") << -1 << "";
    }
    void optionLetters()
    {
        QFETCH(int, n);
        QFETCH(QString, letter);
        QCOMPARE(ExercisePage::optionLetter(n), letter);
    }

    void summary_data()
    {
        QTest::addColumn<QString>("partType");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("delay");
        // Four events, three of them questions; two right rows in the group, one of another page.
        QTest::newRow("last of a listening part") << "listening" << 3 << QString::fromUtf8("正确率为 2/3") << 3000;
        QTest::newRow("last of a dialog part") << "dialog" << 3 << QString::fromUtf8("正确率为 2/3") << 3000;
        QTest::newRow("earlier event") << "listening" << 2 << "" << 1000;
        QTest::newRow("last of another part") << "reading" << 3 << "" << 1000;
    }
    void summary()
    {
        QFETCH(QString, partType);
        QFETCH(int, step);
        QFETCH(QString, shown);
        QFETCH(int, delay);
        // The part type decides whether a summary is shown at all; "reading" shows none even for
        // its last event.
        exercisetest::openPart(m_root, {{"part_type", partType}});
        // A multiple-choice event with one item in its list. Together with sr_reading, it makes
        // three of the four events questions.
        const QJsonObject asked{{"type", "multipleChoices"}, {"multipleChoicesList", QJsonArray{QJsonObject()}}};
        const QVector<kivranevents> events = exercisetest::events(
            {QJsonObject{{"type", "text"}}, asked, QJsonObject{{"type", "sr_reading"}}, asked});
        StudyRowSink sink;
        // Written to the sink's group before the page exists, and judged by the page from there.
        AnswerRules::writeStudyRow(true, "1", 10);
        AnswerRules::writeStudyRow(false, "2", 0);
        AnswerRules::writeStudyRow(true, "3", 10);

        ProbePage page;
        page.loadData(kivranevents(), step);
        page.keepSummaryOf(events);
        // The summary is shown here, when the event ends, and the next event is queued behind it.
        page.endEvent(1000);
        QCOMPARE(page.summaryShown(), !shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(page.summaryText(), shown);
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), delay);
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        // However long the wait, firing the timer asks for the next event exactly once.
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
        // Puts the empty part back for the tests that follow.
        exercisetest::openPart(m_root, {});
    }
};

// QTEST_MAIN makes the application object the widgets need and runs each private slot with its
// data rows.
QTEST_MAIN(TstExercisePage)
#include "tst_exercisepage.moc"
