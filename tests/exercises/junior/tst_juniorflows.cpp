// The ways through an event of each junior page beyond the answers themselves: the part's
// introduction, the question's own steps, the summary, test mode, videos, several right options,
// the passage, reuse for the next event and leaving in the middle of an event.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisefactory.h"
#include "juniorfixtures.h"
#include "answerrules.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "videoplaymanager.h"
#include "masterytestmainwidget.h"
#include "mreviewmultiplechoicesspeakwidget.h"
#include "mvocabularyquizsentencesrwidget.h"
#include "mvocabularyquizsentencewidget.h"
#include "studyrowsink.h"
#include "zamtocomprehensionwidget.h"
#include "zodatamanager.h"
#include "zolisteningwidget.h"

namespace {

// Returns a copy of o with key set to value; o is taken by value, so the caller's fixture stays as
// it was. The tests use it to swap an event's type or items without rebuilding the fixture.
QJsonObject with(QJsonObject o, const QString &key, const QJsonValue &value)
{
    o.insert(key, value);
    return o;
}

// Builds the comprehension fixture with one key changed on its first question only, and relies on
// the fixture having a first question.
QJsonObject questionWith(const QString &key, const QJsonValue &value)
{
    QJsonObject e = juniorfixture::comprehension();
    QJsonArray list = e.value("multipleChoicesList").toArray();
    QJsonObject q = list.at(0).toObject();
    q.insert(key, value);
    // Qt JSON containers hand out copies, so the edited question is written back into the list,
    // and the list back into the event; skipping either step would leave the event unchanged.
    list.replace(0, q);
    e.insert("multipleChoicesList", list);
    return e;
}

} // namespace

// Each test runs against the temporary data root m_root, which init reopens with an empty part
// before every test function and data row.
class TstJuniorFlows : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    // Runs once for the whole class: the course services are replaced by fakes that log requests
    // as strings, and SelectItemWidget's finish delay is set to zero so a picked tile settles
    // without the tests waiting.
    void initTestCase()
    {
        CourseServiceFakes::install();
        SelectItemWidget::setFinishDelay(0);
    }
    // Each test starts from a part with no settings, an empty request log and a cleared stop-media
    // flag, so nothing from the test before leaks in.
    void init()
    {
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
        ZoRouterManager::instance()->setStopMediaFlag(false);
    }

    // Only the first page of a part that takes the introduction plays it.
    void introductionOncePerPart_data()
    {
        // Each row gives the page kind, its event fixture, and the request the page makes for its
        // own media once the introduction is over.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QString>("own");
        QTest::newRow("listening") << "listening" << juniorfixture::listening() << "audio u3_passage 0 11500";
        QTest::newRow("review") << "review" << juniorfixture::review() << "audio u3_review 2000 6000 item";
        QTest::newRow("sentence quiz") << "quiz" << juniorfixture::quizSentence() << "audio u3_words 3000 6500";
    }
    void introductionOncePerPart()
    {
        QFETCH(QString, page);
        QFETCH(QJsonObject, event);
        QFETCH(QString, own);
        // The part is opened with the introduction under "systems"; the pages only see it through
        // this part setting.
        exercisetest::openPart(m_root, {{"systems", juniorfixture::introduction()}});
        // Builds a fresh page of the row's kind; any page other than "listening" or "review" is
        // the sentence quiz.
        auto make = [&]() -> ZamtoCourseWidgetBase * {
            if (page == "listening")
                return new ZoListeningWidget;
            if (page == "review")
                return new MReviewMultipleChoicesSpeakWidget;
            return new MVocabularyQuizSentenceWidget;
        };
        std::unique_ptr<ZamtoCourseWidgetBase> first(make());
        // Loading at step 0 asks only for the introduction's first segment, tagged with the
        // "system" invoker, and holds back the page's own media.
        first->loadData(exercisetest::event(event), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u3_intro 0 4200 system"});
        // The first "system" end moves the introduction from its 0–4200 segment to 4500–6800, and
        // the second hands over to the page's own media.
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        // The expected list leaves out the first introduction segment checked above and holds the
        // two requests that follow it.
        QCOMPARE(exercisetest::since(1), (QStringList{"audio u3_intro 4500 6800 system", own}));

        // The next page of the part (a new one, or the same one again) starts with its own media.
        std::unique_ptr<ZamtoCourseWidgetBase> second(make());
        // The log is cleared so the comparison below sees only what the next two loads ask for.
        CourseServiceFakes::clearRequests();
        second->loadData(exercisetest::event(event), 1);
        // Order matters: a new page at step 1, then the first page again at step 2. Both must skip
        // the introduction, so it is tied to the part's first page rather than to one page object.
        first->loadData(exercisetest::event(event), 2);
        QCOMPARE(CourseServiceFakes::requests(), (QStringList{own, own}));
    }

    void listeningEvents_data()
    {
        // The end column names the invoker whose media end finishes the event; the empty string is
        // the passage audio's own end, and "none" means the event has nothing to wait for.
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<bool>("introduction");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("end");
        QJsonObject video = juniorfixture::listening();
        video.insert("media_type", "video");
        video.insert("media_filename", "u3_film.mp4");
        // Without media_type the listening event has no media at all.
        QJsonObject silent = juniorfixture::listening();
        silent.remove("media_type");
        QTest::newRow("audio") << juniorfixture::listening() << false << QStringList{"audio u3_passage 0 11500"} << "";
        // The video is first shown paused as a still, the two introduction segments play, and then
        // the same video is requested again to play.
        QTest::newRow("video after the introduction, shown still meanwhile")
            << video << true
            << QStringList{"video u3_film 0 11500 pause", "audio u3_intro 0 4200 system",
                           "audio u3_intro 4500 6800 system", "video u3_film 0 11500"}
            << "";
        QTest::newRow("no media ends at once") << silent << false << QStringList{} << "none";
    }
    void listeningEvents()
    {
        QFETCH(QJsonObject, event);
        QFETCH(bool, introduction);
        QFETCH(QStringList, requests);
        QFETCH(QString, end);
        // Rows without an introduction still set "systems", to an empty array, so the part never
        // carries the setting from an earlier row.
        exercisetest::openPart(m_root, {{"systems", introduction ? juniorfixture::introduction() : QJsonArray()}});
        ZoListeningWidget page;
        page.loadData(exercisetest::event(event), 0);
        // These "system" ends are sent in every row. In the audio row the expected requests show
        // they start nothing when there is no introduction.
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        QCOMPARE(CourseServiceFakes::requests(), requests);
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        // Until the end arrives the next timer must be idle. Video ends come through
        // VideoPlayManager's signal and audio ends through the fakes; the silent row skips this
        // because its timer starts at load.
        if (end != "none") {
            QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
            if (event.value("media_type") == "video")
                emit VideoPlayManager::instance()->signal_playOverThenNext(end);
            else
                CourseServiceFakes::mediaEnds(end);
        }
        // After the end, every row waits 500 ms; firing the timer at once must emit
        // signal_playNext exactly once.
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 500);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
    }

    // The summary counts every right row of the part's group and shows only in listening and
    // dialog parts.
    void summaryOnTheLastEvent_data()
    {
        // An empty shown column means the result overlay must stay hidden.
        QTest::addColumn<QString>("partType");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("shown");
        // The label reads as a correctness rate: 5 right out of 8 questions.
        QTest::newRow("listening part, listening page") << "listening" << "listening" << QString::fromUtf8("正确率为 5/8");
        QTest::newRow("dialog part, comprehension page") << "dialog" << "comprehension"
                                                         << QString::fromUtf8("正确率为 5/8");
        QTest::newRow("reading part") << "reading" << "listening" << "";
        // The "test" page is a comprehension page given no event list, which is why it shows no
        // summary even in a listening part.
        QTest::newRow("mastery test, no event list") << "listening" << "test" << "";
    }
    void summaryOnTheLastEvent()
    {
        QFETCH(QString, partType);
        QFETCH(QString, page);
        QFETCH(QString, shown);
        exercisetest::openPart(m_root, {{"part_type", partType}});
        // Eight questions and five right answers by the end; the comprehension event is the
        // eighth question and its own right answer the fifth.
        const bool listening = page == "listening";
        // A one-question multipleChoices event, alternating with sr_reading events: listening
        // builds 8 leading events and comprehension 7, and the last event is appended after them.
        const QJsonObject asked{{"type", "multipleChoices"}, {"multipleChoicesList", QJsonArray{QJsonObject()}}};
        QJsonArray part;
        for (int i = 0; i < (listening ? 8 : 7); ++i)
            part.append(i % 2 ? QJsonObject{{"type", "sr_reading"}} : asked);
        // In listening the last event is the listening fixture with its type changed to "text".
        const QJsonObject last = listening ? with(juniorfixture::listening(), "type", "text")
                                           : juniorfixture::comprehension();
        part.append(last);
        // The sink is constructed before any row is written below.
        StudyRowSink sink;
        // One wrong row, then 5 right rows for listening or 4 for comprehension. The listening
        // group therefore holds six rows, yet the label reads 5/8, so the eight comes from the
        // questions and not the rows.
        AnswerRules::writeStudyRow(false, "0", 0);
        for (int i = 0; i < (listening ? 5 : 4); ++i)
            AnswerRules::writeStudyRow(true, QString::number(i), 10);

        std::unique_ptr<ZamtoCourseWidgetBase> w;
        if (page == "listening") {
            auto *l = new ZoListeningWidget;
            l->setAllEventList(exercisetest::events(part));
            w.reset(l);
        } else {
            auto *c = new ZamtoComprehensionWidget;
            if (page != "test")
                c->setAllEventList(exercisetest::events(part));
            w.reset(c);
        }
        QSignalSpy next(w.get(), &ZamtoCourseWidgetBase::signal_playNext);
        w->loadData(exercisetest::event(last), part.size() - 1);
        // Listening ends on one media end with an empty invoker. Comprehension needs its item
        // audio to end, the right tile picked (the fifth right row), the cue ended, and then the
        // "select" segment ended.
        if (listening) {
            CourseServiceFakes::mediaEnds("");
        } else {
            CourseServiceFakes::mediaEnds("item");
            exercisetest::click(exercisetest::tileWithText(w.get(), "In the park near his home."));
            CourseServiceFakes::cueEnds(QString());
            CourseServiceFakes::mediaEnds("select");
        }
        QWidget *overlay = w->findChild<QWidget *>("widget_result");
        // The overlay is checked with isVisibleTo because the page itself is never shown.
        QCOMPARE(overlay->isVisibleTo(w.get()), !shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(w->findChild<QLabel *>("label_result")->text(), shown);
        // Without a summary the wait is 500 ms for listening and 1000 ms for comprehension; with
        // one it is 3000 ms. So the dialog row gives 3000, the reading row 500 and the test row
        // 1000.
        const int pause = listening ? 500 : 1000;
        QCOMPARE(exercisetest::playNextTimer(w.get())->interval(), shown.isEmpty() ? pause : 3000);
        exercisetest::fireNow(exercisetest::playNextTimer(w.get()));
        QCOMPARE(next.count(), 1);
    }

    // A question's own steps after its audio: speaking (no row), recording, playback.
    void comprehensionSteps()
    {
        // Three child steps in order: speaking, recording, playback.
        const QJsonArray steps{QJsonObject{{"type", "sr"}}, QJsonObject{{"type", "record"}},
                               QJsonObject{{"type", "replay"}}};
        ZamtoComprehensionWidget page;
        StudyRowSink sink;
        page.loadData(exercisetest::event(questionWith("childEvents", steps)), 0);
        CourseServiceFakes::mediaEnds("item");
        // The speech request carries the question text with a trailing 0.
        const QString say = "speech Where does Tom usually play football after school? 0";
        // A score of 40 is not accepted: cue 19 plays with the "srAgain" invoker, and its end asks
        // for the same speech again. An empty result then plays cue 20 with no invoker and stops
        // asking.
        CourseServiceFakes::speechResult(exercisetest::speechText(40));
        CourseServiceFakes::cueEnds("srAgain");
        CourseServiceFakes::speechResult(QString());
        QCOMPARE(exercisetest::since(1), (QStringList{say, "cue 19 srAgain", say, "cue 20"}));
        // Neither speech attempt writes a study row.
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        // The settled speech ends the question: its explanation, then the next step.
        CourseServiceFakes::cueEnds(QString());
        CourseServiceFakes::mediaEnds("select");
        CourseServiceFakes::recordingStops();
        // Requests 0 to 4 are the item audio, speech, cue 19, speech and cue 20, so the log from
        // index 5 is the select segment 17000–21000, then record, then replay.
        QCOMPARE(exercisetest::since(5), (QStringList{"audio u3_questions 17000 21000 select", "record", "replay"}));
        CourseServiceFakes::playbackStops();
        // Once playback stops, the page moves on after 1000 ms, the same wait as a comprehension
        // page without a summary.
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
    }

    // A question whose media is a video shows a still that never ends: its options stay usable.
    void comprehensionVideoQuestionCanBeAnswered()
    {
        // The question gets media_type video through questionWith, and the event itself also
        // becomes a video. Its timeRange 0:01:000–0:09:000 shows up as 1000–9000 in both paused
        // requests.
        QJsonObject e = questionWith("media_type", "video");
        e.insert("media_type", "video");
        e.insert("media_filename", "u3_film.mp4");
        e.insert("timeRange", "0:01:000-0:09:000");
        ZamtoComprehensionWidget page;
        StudyRowSink sink;
        page.loadData(exercisetest::event(e), 0);
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"video u3_film 1000 9000 pause", "video u3_questions 1000 9000 pause"}));
        exercisetest::click(exercisetest::tileWithText(&page, "In the park near his home."));
        // Picking the right tile writes its row at once, with no media end needed. Going by the
        // rows here, each row reads as right flag, content id and score.
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 51011 10"});
        // The page's media is stopped before it goes out of scope.
        page.stopPlayMedia(false);
    }

    // A question without options runs its own steps from the first.
    void comprehensionWithoutOptions()
    {
        ZamtoComprehensionWidget page;
        // With no items, the only child step left is a recording.
        QJsonObject e = questionWith("items", QJsonArray());
        QJsonArray list = e.value("multipleChoicesList").toArray();
        QJsonObject q = list.at(0).toObject();
        q.insert("childEvents", QJsonArray{QJsonObject{{"type", "record"}}});
        list.replace(0, q);
        e.insert("multipleChoicesList", list);
        page.loadData(exercisetest::event(e), 0);
        // Loading goes straight to the record step, and nothing else is requested before it.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"record"});
        CourseServiceFakes::recordingStops();
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
    }

    // Several right options are spoken as alternatives and marked by what was heard.
    void reviewWithTwoRightOptions_data()
    {
        // said holds one entry per speech attempt, where empty means a low score with no text;
        // marked lists the tiles expected in the blue highlight.
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QString>("row");
        QTest::newRow("heard the scarf") << QStringList{"A blue scarf"} << QStringList{"A blue scarf"} << "1 6201 10";
        QTest::newRow("wrong twice marks both")
            << QStringList{"", ""} << QStringList{"A blue scarf", "Some flowers from the market"} << "0 6201 0";
    }
    void reviewWithTwoRightOptions()
    {
        QFETCH(QStringList, said);
        QFETCH(QStringList, marked);
        QFETCH(QString, row);
        QJsonObject e = juniorfixture::review();
        QJsonArray list = e.value("multipleChoicesList").toArray();
        QJsonObject q = list.at(0).toObject();
        QJsonArray items = q.value("items").toArray();
        // The third option (index 2) is made right as well, and the change is written back through
        // items, question and list.
        QJsonObject flowers = items.at(2).toObject();
        flowers.insert("isCorrect", true);
        items.replace(2, flowers);
        q.insert("items", items);
        list.replace(0, q);
        e.insert("multipleChoicesList", list);

        MReviewMultipleChoicesSpeakWidget page;
        StudyRowSink sink;
        page.loadData(exercisetest::event(e), 0);
        CourseServiceFakes::mediaEnds("item");
        QStringList shown;
        // Every tile text except "A birthday cake", in tile order, joined with '|'; the speech
        // request ends in 1 here.
        for (SelectItemWidget *t : exercisetest::tiles(&page))
            if (t->getContentText() != "A birthday cake")
                shown << t->getContentText();
        QCOMPARE(CourseServiceFakes::requests().last(), "speech " + shown.join('|') + " 1");
        for (const QString &rec : said) {
            // A heard attempt scores 80 with its text and a miss scores 20. Each is followed by
            // the "srAgain" cue ending, which triggers the next try.
            CourseServiceFakes::speechResult(exercisetest::speechText(rec.isEmpty() ? 20 : 80, rec));
            CourseServiceFakes::cueEnds("srAgain");
        }
        for (SelectItemWidget *t : exercisetest::tiles(&page)) {
            // A tile counts as marked when its widgetBack style sheet holds #17B6FE. Hearing "A
            // blue scarf" marks only that tile and writes "1 6201 10"; two misses mark both right
            // tiles and write "0 6201 0".
            const bool blue = t->findChild<QWidget *>("widgetBack")->styleSheet().contains("#17B6FE");
            QCOMPARE(blue, marked.contains(t->getContentText()));
        }
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
    }

    void reviewPassageAndLooks_data()
    {
        // article is passed straight to setKivranEvents; pictureHeight is before scaling.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("article");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("question");
        QTest::addColumn<int>("pictureHeight");
        QTest::newRow("passage offered") << "primary_review_multipleChoices_speak" << 1 << true << true << 243;
        QTest::newRow("passage not offered") << "primary_review_multipleChoices_speak" << 0 << false << true << 243;
        QTest::newRow("speak type: no question line, square picture")
            << "review_multipleChoices_speak" << 1 << true << false << 350;
    }
    void reviewPassageAndLooks()
    {
        QFETCH(QString, type);
        QFETCH(int, article);
        QFETCH(bool, button);
        QFETCH(bool, question);
        QFETCH(int, pictureHeight);
        // The passage is a title row and one sentence, and the review event follows at step 2.
        QJsonArray part{QJsonObject{{"type", "reading_sr"}, {"is_title", 1}, {"text", "Lucy's Birthday Present"}},
                        QJsonObject{{"type", "reading_sr"}, {"text", "Lucy went to the market with her dad."}}};
        const QJsonObject e = with(juniorfixture::review(), "type", type);
        part.append(e);
        MReviewMultipleChoicesSpeakWidget page;
        page.setEventType(type);
        page.setKivranEvents(exercisetest::events(part), article);
        page.loadData(exercisetest::event(e), 2);
        // Resized and shown so that widget heights and isVisible reflect a real layout.
        page.resize(803, 415);
        page.show();
        auto *text = page.findChild<QPushButton *>("pushButtonText");
        QCOMPARE(text->isVisibleTo(&page), button);
        QCOMPARE(page.findChild<QLabel *>("labelText")->isVisibleTo(&page), question);
        // The picture height scales with the factor; at a factor of 1.0 the 243 row expects 243
        // pixels.
        QCOMPARE(page.findChild<QLabel *>("labelPic")->height(),
                 int(pictureHeight * BaseWidget::getScaleFactor()));
        if (!button)
            return;
        // The button toggles between "view original text" and "view question", swapping
        // widget_reading and widget_choose.
        QCOMPARE(text->text(), QString::fromUtf8("查看原文"));
        QTest::mouseClick(text, Qt::LeftButton);
        QCOMPARE(text->text(), QString::fromUtf8("查看题目"));
        QVERIFY(page.findChild<QWidget *>("widget_reading")->isVisible());
        QVERIFY(!page.findChild<QWidget *>("widget_choose")->isVisible());
        QVERIFY(page.findChild<QLabel *>("contentLabel")->text().contains("Lucy went to the market"));
        QTest::mouseClick(text, Qt::LeftButton);
        QVERIFY(page.findChild<QWidget *>("widget_choose")->isVisible());
    }

    // In the mastery test the first pick settles the question at once, without a cue, and the
    // test adds the page's score.
    void masteryTest()
    {
        exercisetest::prepareMasteryTest();

        kivrangetClassInfo part;
        part.part_script_type = "mt_middle";
        // Two sentence-quiz questions worth 8 points each.
        part.key_rand.vocabulary_quiz_sentence.num_questions = 2;
        part.key_rand.vocabulary_quiz_sentence.score = 8;
        part.events << exercisetest::event(juniorfixture::quizSentence()) << exercisetest::event(juniorfixture::quizSentence());
        MasteryTestMainWidget test;
        test.showHomePage();
        test.initMTCourseData(part);
        test.slot_currentCourseStart();
        // The group is read after the course starts, and both rows are checked under it.
        const int group = ZoRouterManager::instance()->getGroupId();

        auto *first = qobject_cast<MVocabularyQuizSentenceWidget *>(test.currentWidget());
        QVERIFY(first);
        CourseServiceFakes::mediaEnds("");
        exercisetest::click(exercisetest::tileWithText(first, "I borrow books from the library every Friday."));
        // A right first pick adds 8 at once and moves to question 1 without any media end.
        QCOMPARE(test.runningScore(), 8);
        QCOMPARE(test.questionIndex(), 1);

        auto *second = qobject_cast<MVocabularyQuizSentenceWidget *>(test.currentWidget());
        QVERIFY(second && second != first);
        CourseServiceFakes::mediaEnds("");
        exercisetest::click(exercisetest::tileWithText(second, "I borrow books from the bakery every Friday."));
        QVERIFY(!second->getCorrectFlag());
        // The wrong pick scores 0 and leaves the running score at 8; the rows show 70001 right
        // with 8 and 70003 wrong with 0.
        QCOMPARE(second->getScore(), 0);
        QCOMPARE(test.runningScore(), 8);
        QCOMPARE(exercisetest::rows(group), (QStringList{"1 70001 8", "0 70003 0"}));
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
        // ExerciseClassRegistry is a shared instance, so it is cleared before later tests run.
        ExerciseClassRegistry::instance().clear();
    }

    // A reused page shows nothing of the event before.
    void reusedQuizPagesForgetTheLastEvent()
    {
        MVocabularyQuizSentenceWidget quiz;
        quiz.loadData(exercisetest::event(juniorfixture::quizSentence()), 0);
        // Reloading with no items must leave no tiles from the first event.
        quiz.loadData(exercisetest::event(with(juniorfixture::quizSentence(), "items", QJsonArray())), 1);
        QVERIFY(exercisetest::tiles(&quiz).isEmpty());

        // The spoken quiz's right option of the last event is gone with its tile.
        MVocabularyQuizSentenceSrWidget spoken;
        StudyRowSink sink;
        spoken.loadData(exercisetest::event(juniorfixture::quizSentenceSr()), 0);
        // The second event has no right option, plus new content and content id 7199.
        QJsonObject noRight = juniorfixture::quizSentenceSr();
        QJsonArray items = noRight.value("items").toArray();
        QJsonObject first = items.at(0).toObject();
        first.insert("isCorrect", false);
        items.replace(0, first);
        noRight.insert("items", items);
        noRight.insert("content", "Where do you borrow books?");
        noRight.insert("content_id", 7199);
        // The log is cleared so only the second event's requests are compared.
        CourseServiceFakes::clearRequests();
        spoken.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        spoken.loadData(exercisetest::event(noRight), 1);
        // Runs the pending deleteLater calls so that the old event's tiles are really gone before
        // the tiles are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech Where do you borrow books? 0"});
        CourseServiceFakes::speechResult(exercisetest::speechText(80));
        // A speech score of 80 gives one right row for 7199 with score 5.
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 7199 5"});
        // No tile text may contain "font".
        for (SelectItemWidget *t : exercisetest::tiles(&spoken))
            QVERIFY(!t->getContentText().contains("font"));
    }

    // Leaving an event in the same turn as a request: what was asked for it comes to nothing.
    void leavingInTheSameTurn_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("report");
        // Only the quiz row reports anything after the reload: a cue ending with the "playNext"
        // invoker that belongs to the event already left.
        QTest::newRow("quiz: the cue ends after the next event came") << "quiz" << "cue playNext";
        QTest::newRow("spoken quiz: the wait after the cue") << "spoken quiz" << "cue";
        QTest::newRow("listening: the wait after the audio") << "listening" << "media";
    }
    void leavingInTheSameTurn()
    {
        QFETCH(QString, page);
        QFETCH(QString, report);
        StudyRowSink sink;
        std::unique_ptr<ZamtoCourseWidgetBase> w;
        QJsonObject e;
        if (page == "quiz") {
            w.reset(new MVocabularyQuizSentenceWidget);
            e = juniorfixture::quizSentence();
        } else if (page == "spoken quiz") {
            w.reset(new MVocabularyQuizSentenceSrWidget);
            e = juniorfixture::quizSentenceSr();
            e.remove("selectEvents");
        } else {
            w.reset(new ZoListeningWidget);
            e = juniorfixture::listening();
        }
        QSignalSpy next(w.get(), &ZamtoCourseWidgetBase::signal_playNext);
        w->loadData(exercisetest::event(e), 0);
        CourseServiceFakes::mediaEnds("");
        if (page == "quiz") {
            // The right pick starts the quiz's own cue, whose end is only reported after the next
            // event has loaded.
            exercisetest::click(exercisetest::tileWithText(w.get(), "I borrow books from the library every Friday."));
        } else if (page == "spoken quiz") {
            CourseServiceFakes::speechResult(exercisetest::speechText(80));
            CourseServiceFakes::cueEnds(QString()); // the wait for the next event begins
        }
        // The host moves on at once: stop, then the next event on the same page.
        w->stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        w->loadData(exercisetest::event(e), 1);
        if (report == "cue playNext")
            CourseServiceFakes::cueEnds("playNext");
        // Lets queued events and timers run for 150 ms before checking that nothing asked for the
        // next event.
        QTest::qWait(150);
        QCOMPARE(next.count(), 0);
    }
};

// QTEST_MAIN supplies main for the class, and the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(TstJuniorFlows)
#include "tst_juniorflows.moc"
