// The pages that read a passage aloud sentence by sentence: the reading-aloud page with its
// finish bar, the recap repetition page with its child steps, and the recap reading page. The
// passage as shown before and after a result, the rows and cues, the retry (also on a page kept
// for the next sentence), the mastery test, and the reading page on the real course page.

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "bottomcontrolwidget.h"
#include "brokenpartfiles.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "exercisefactory.h"
#include "juniorfixtures.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "masterytestmainwidget.h"
#include "mreadandclickfillinwidget.h"
#include "mreadingsrwidget.h"
#include "mrecappassagereadingsrwidget.h"
#include "mrecappassagerepetitionsrwidget.h"
#include "partfilecheck.h"
#include "passagetestkit.h"
#include "playerpages.h"
#include "playerservices.h"
#include "studyrowsink.h"
#include "topcontrolwidget.h"
#include "videoplaymanager.h"
#include "zamtocoursemainwidget.h"

using namespace passagetest;

namespace {

const QString kFirstSentence = "Last Saturday morning Mike got up early because his grandparents were coming to visit "
                               "his family for the whole weekend.";

QString grey(const char *colour, const QJsonValue &event)
{
    return QString("<font color=\"%1\">%2</font>").arg(colour, event.toObject().value("text").toString());
}

bool finishBarShown(QWidget *page)
{
    return page->findChild<QWidget *>("widget")->isVisibleTo(page);
}

// Ends what the reading page asked for last: its segment, recording, playback or cue.
void answer(const QString &result)
{
    const QString last = CourseServiceFakes::requests().value(CourseServiceFakes::requests().size() - 1);
    if (last.startsWith("audio "))
        CourseServiceFakes::mediaEnds(last.section(' ', 4));
    else if (last == "record")
        CourseServiceFakes::recordingStops();
    else if (last == "replay")
        CourseServiceFakes::playbackStops();
    else if (last.startsWith("speech "))
        CourseServiceFakes::speechResult(result);
    else if (last.startsWith("cue "))
        CourseServiceFakes::cueEnds(last.section(' ', 2));
}

} // namespace

class TstJuniorReading : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    // The reading page as the course page builds it for the event at `step`.
    void loadReading(MReadingSrWidget &page, const QJsonArray &events, int step)
    {
        page.setKivranEvents(exercisetest::events(events), step);
        page.loadData(exercisetest::event(events.at(step).toObject()), step);
    }

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        exercisetest::openPart(m_root, {});
        setSchool(4);
        CourseServiceFakes::clearRequests();
    }

    // The event's audio, its "sr" step, the cue and the row; one retry after a failure.
    void readingAnswers_data()
    {
        QTest::addColumn<QStringList>("results"); // "-": no score
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cues");
        QTest::newRow("72") << QStringList{"72"} << QStringList{"1 8801 10"} << QStringList{"cue 27 playNext"};
        QTest::newRow("55, then 72") << QStringList{"55", "72"} << QStringList{"1 8801 10"}
                                     << QStringList{"cue 26 repeat", "cue 27 playNext"};
        QTest::newRow("55, then 40") << QStringList{"55", "40"} << QStringList{"0 8801 0"}
                                     << QStringList{"cue 26 repeat", "cue 26 playNext"};
        QTest::newRow("no score: the page waits") << QStringList{"-"} << QStringList{} << QStringList{};
    }
    void readingAnswers()
    {
        QFETCH(QStringList, results);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cues);
        StudyRowSink sink;
        MReadingSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        loadReading(page, juniorfixture::reading(), 1);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u5_reading 0 7500 event"});
        QVERIFY(page.findChild<QLabel *>("labelPic")->isVisibleTo(&page));
        CourseServiceFakes::mediaEnds("event");
        for (const QString &r : results) {
            QCOMPARE(CourseServiceFakes::requests().last(), "speech " + kFirstSentence + " 0");
            CourseServiceFakes::speechResult(r == "-" ? QString() : exercisetest::speechText(r.toInt()));
            if (CourseServiceFakes::requests().last() == "cue 26 repeat")
                CourseServiceFakes::cueEnds("repeat");
        }
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(page.getCorrectFlag(), rows.value(0).startsWith('1'));
        CourseServiceFakes::cueEnds("playNext");
        QCOMPARE(next.count(), rows.isEmpty() ? 0 : 1);
    }

    // The passage after a result: sentences before in light grey, the read one word by word,
    // the rest in dark grey; the title (the first event) is no part of it.
    void readingResultPassage_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("current");
        QTest::newRow("a score per word")
            << speechWithWords(62, {70, 50, 90, 30})
            << "<font color=\"#17B6FE\">Tom </font><font color=\"#C50A0A\">likes </font><font color=\"#17B6FE\">red </font>"
               "<font color=\"#C50A0A\">apples. </font>";
        QTest::newRow("scores for other words: the overall score")
            << speechWithWords(62, {70, 50, 90}) << "<font color=\"#17B6FE\">Tom likes red apples.</font>";
        QTest::newRow("no word scores, failed") << exercisetest::speechText(40)
                                                << "<font color=\"#C50A0A\">Tom likes red apples.</font>";
    }
    void readingResultPassage()
    {
        QFETCH(QString, result);
        QFETCH(QString, current);
        QJsonArray events = juniorfixture::reading();
        QJsonObject read = events.at(2).toObject();
        read.insert("answer", "Tom likes red apples.");
        events.replace(2, read);
        events.append(QJsonObject{{"type", "text"}, {"text", "Mike's grandparents stay until Monday.\n"}});
        MReadingSrWidget page;
        loadReading(page, events, 2);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(result);
        QCOMPARE(labelText(&page, "contentLabel"),
                 grey("#c6c8c9", events.at(1)) + current + grey("#666666", events.at(3)) + grey("#666666", events.at(4))
                     + grey("#666666", events.at(5)).replace("\n", "< br />"));
    }

    // After the last reading the new junior-middle course waits at the finish bar; every other
    // course moves on. The bar also shows at once when the event is the last reading.
    void readingFinishBar_data()
    {
        QTest::addColumn<int>("school");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("barAtLoad");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<bool>("afterAnother"); // the readings come after an event of another type
        QTest::newRow("type 4, last reading") << 4 << 4 << true << false << false;
        QTest::newRow("type 5, last reading") << 5 << 4 << true << true << false;
        QTest::newRow("type 5, not the last") << 5 << 3 << false << false << false;
        QTest::newRow("type 5, last reading after another event") << 5 << 5 << true << true << true;
        QTest::newRow("type 5, not the last after another event") << 5 << 4 << false << false << true;
    }
    void readingFinishBar()
    {
        QFETCH(int, school);
        QFETCH(int, step);
        QFETCH(bool, barAtLoad);
        QFETCH(bool, waits);
        QFETCH(bool, afterAnother);
        setSchool(school);
        MReadingSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        QSignalSpy finish(&page, &ZamtoCourseWidgetBase::signal_type_finish);
        QJsonArray events = juniorfixture::reading();
        if (afterAnother)
            events.prepend(QJsonObject{{"type", "text"}, {"text", "Listen to the story."}});
        loadReading(page, events, step);
        QCOMPARE(finishBarShown(&page), barAtLoad);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(80));
        CourseServiceFakes::cueEnds("playNext");
        QCOMPARE(next.count(), waits ? 0 : 1);
        QCOMPARE(finishBarShown(&page), barAtLoad);
        if (waits)
            QVERIFY(!labelText(&page, "contentLabel").contains("#fead00"));
        page.showOrHideFinishWidget();
        QCOMPARE(finishBarShown(&page), !barAtLoad);
        page.showOrHideFinishWidget();
        QCOMPARE(finishBarShown(&page), barAtLoad);
        if (barAtLoad) {
            QTest::mouseClick(page.findChild<QPushButton *>("pushButton_finish"), Qt::LeftButton);
            QCOMPARE(finish.count(), 1);
            QCOMPARE(finish.first().first().toString(), QString("reading_sr"));
        }
    }

    // A line with no sound of its own and no step (a title, as most come) goes on as a line does
    // after its last step, once the page is up with it: on to the next line, or, after the last
    // reading of a new junior-middle course, to the finish bar over the passage read. Only a
    // passage none of whose lines has a sound or a step waits on its finish bar at once.
    void readingLineWithNothingToRun_data()
    {
        QTest::addColumn<int>("school");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("othersRun");    // the other lines keep their sound and their step
        QTest::addColumn<bool>("introduction"); // the part's introduction is left for the page
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("bar"); // the finish bar is up once the line has started
        QTest::newRow("a title before lines that read") << 4 << 0 << true << false << true << false;
        QTest::newRow("a title before lines that read, new junior-middle course")
            << 5 << 0 << true << false << true << false;
        QTest::newRow("a title after the part's introduction") << 4 << 0 << true << true << true << false;
        QTest::newRow("the last line") << 4 << 4 << true << false << true << true;
        QTest::newRow("the last line, new junior-middle course") << 5 << 4 << true << false << false << true;
        QTest::newRow("a title of a passage where no line has a sound or a step")
            << 4 << 0 << false << false << false << true;
        QTest::newRow("a title of such a passage, after the part's introduction")
            << 4 << 0 << false << true << false << true;
    }
    void readingLineWithNothingToRun()
    {
        QFETCH(int, school);
        QFETCH(int, step);
        QFETCH(bool, othersRun);
        QFETCH(bool, introduction);
        QFETCH(bool, goesOn);
        QFETCH(bool, bar);
        exercisetest::openPart(m_root, {{"systems", introduction ? juniorfixture::introduction() : QJsonArray()}});
        setSchool(school);
        CourseServiceFakes::clearRequests();
        QJsonArray events = juniorfixture::reading();
        for (int i = 0; i < events.size(); ++i) {
            if (i != step && othersRun)
                continue;
            QJsonObject line = events.at(i).toObject();
            for (const char *key : {"media_type", "media_filename", "timeRange", "childEvents"})
                line.remove(key);
            events.replace(i, line);
        }
        // The part check judges the line by the same start: one that goes on asks nothing, one on the
        // finish bar is shown (whatever the course's school, which the check does not know).
        const QVector<kivranevents> list = exercisetest::events(events);
        EventPlace place;
        place.index = step;
        place.count = list.size();
        place.list = &list;
        place.introductionLeft = introduction;
        const PageNeeds::Verdict judged =
            MReadingSrWidget::pageNeeds(QStringLiteral("reading_sr")).judge(list.at(step), QStringLiteral("events"), place);
        QVERIFY2(judged.problem.isEmpty(), qPrintable(judged.problem.reason));
        QCOMPARE(int(judged.way), int(othersRun ? PageNeeds::Way::PlaysAndGoesOn : PageNeeds::Way::Shows));
        MReadingSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        loadReading(page, events, step);
        QCOMPARE(next.count(), 0);
        QStringList heard;
        if (introduction) {
            heard = QStringList{"audio u3_intro 0 4200 system", "audio u3_intro 4500 6800 system"};
            CourseServiceFakes::mediaEnds("system");
            CourseServiceFakes::mediaEnds("system");
        }
        if (goesOn) {
            QTRY_COMPARE(next.count(), 1);
        } else {
            QCoreApplication::processEvents();
            QVERIFY(!page.laterPending());
            QCOMPARE(next.count(), 0);
        }
        QCOMPARE(finishBarShown(&page), bar);
        // Nothing of the line itself is played or asked for.
        QCOMPARE(CourseServiceFakes::requests(), heard);
        // Waiting after the last reading, the whole passage shows as read.
        if (othersRun && !goesOn)
            QVERIFY(!labelText(&page, "contentLabel").contains("#fead00"));
    }

    // The title above the passage: shown when the second event is a title, in the colour of
    // the place the reading has reached.
    void readingTitle_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("colour");
        QTest::newRow("first event") << 0 << "#fead00";
        QTest::newRow("later event") << 2 << "#c6c8c9";
    }
    void readingTitle()
    {
        QFETCH(int, step);
        QFETCH(QString, colour);
        QJsonArray events = juniorfixture::reading();
        QJsonObject second = events.at(1).toObject();
        second.insert("is_title", 1);
        events.replace(1, second);
        MReadingSrWidget page;
        loadReading(page, events, step);
        QCOMPARE(labelText(&page, "title_label"),
                 QString("<font color=\"%1\"  style=\"font-size:20px;\">A Busy Saturday</font>").arg(colour));
        QVERIFY(page.findChild<QLabel *>("title_label")->isVisibleTo(&page));
    }

    // The introduction plays first (title and passage not yet highlighted), then the event. A
    // first item without its time range is passed over; the next one plays.
    void readingIntroduction_data()
    {
        QTest::addColumn<bool>("firstTimed");
        QTest::newRow("every item timed") << true;
        QTest::newRow("first item without its time range") << false;
    }
    void readingIntroduction()
    {
        QFETCH(bool, firstTimed);
        QJsonArray intro = juniorfixture::introduction();
        if (!firstTimed)
            intro[0] = with(intro.at(0).toObject(), "timeRange", "");
        exercisetest::openPart(m_root, {{"systems", intro}});
        CourseServiceFakes::clearRequests();
        MReadingSrWidget page;
        loadReading(page, juniorfixture::reading(), 1);
        QVERIFY(!labelText(&page, "contentLabel").contains("#fead00"));
        if (firstTimed)
            CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        QVERIFY(labelText(&page, "contentLabel").contains("#fead00"));
        page.loadData(exercisetest::event(juniorfixture::reading().at(2).toObject()), 2);
        QStringList expected{"audio u3_intro 0 4200 system", "audio u3_intro 4500 6800 system",
                             "audio u5_reading 0 7500 event", "audio u5_reading 8000 13000 event"};
        if (!firstTimed)
            expected.removeFirst();
        QCOMPARE(CourseServiceFakes::requests(), expected);
    }

    // The child steps run in order: the end of a recording or of its playback goes on with the
    // next step, a "repeat" plays the sentence again, an "end" step stops.
    void readingChildSteps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("requests");
        const QString said = "speech " + kFirstSentence + " 0";
        QTest::newRow("record, sr, replay") << QStringList{"record", "sr", "replay"}
                                            << QStringList{"audio u5_reading 0 7500 event", "record", said,
                                                           "cue 27 playNext"};
        QTest::newRow("repeat, replay, sr")
            << QStringList{"repeat", "replay", "sr"}
            << QStringList{"audio u5_reading 0 7500 event", "audio u5_reading 0 7500 event", "replay", said,
                           "cue 27 playNext"};
        QTest::newRow("end stops") << QStringList{"end", "sr"} << QStringList{"audio u5_reading 0 7500 event"};
    }
    void readingChildSteps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, requests);
        QJsonArray children;
        for (const QString &s : steps)
            children.append(QJsonObject{{"type", s}});
        QJsonArray events = juniorfixture::reading();
        events.replace(1, with(events.at(1).toObject(), "childEvents", children));
        MReadingSrWidget page;
        loadReading(page, events, 1);
        for (int i = 0; i < 6; ++i)
            answer(exercisetest::speechText(90));
        QCOMPARE(CourseServiceFakes::requests().mid(0, requests.size()), requests);
        QCOMPARE(CourseServiceFakes::requests().size(), requests.size());
    }

    // In the mastery test one reading settles it, with the test's score and no cue.
    void readingTest_data()
    {
        QTest::addColumn<int>("overall");
        QTest::addColumn<QString>("row");
        QTest::newRow("72") << 72 << "1 8802 15";
        QTest::newRow("55") << 55 << "0 8802 0";
    }
    void readingTest()
    {
        QFETCH(int, overall);
        QFETCH(QString, row);
        StudyRowSink sink;
        MReadingSrWidget page;
        page.m_isMasteryTest = 1;
        page.m_masteryTestScore = 15;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        QJsonArray readings = juniorfixture::reading();
        readings.removeFirst();
        loadReading(page, readings, 1);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(overall));
        QCOMPARE(next.count(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
        QCOMPARE(page.getScore(), row.section(' ', 2).toInt());
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
    }

    // The recap repetition page runs the event's child steps after its audio and moves on
    // 400 ms after the settled answer.
    void repetitionAnswers_data()
    {
        QTest::addColumn<QStringList>("results"); // "-": no score
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("cues");
        QTest::newRow("80") << QStringList{"80"} << "1 8901 10" << QStringList{"cue 27 yes"};
        QTest::newRow("50, then 80") << QStringList{"50", "80"} << "1 8901 10"
                                     << QStringList{"cue 26 again", "cue 27 yes"};
        QTest::newRow("50 twice") << QStringList{"50", "50"} << "0 8901 0" << QStringList{"cue 26 again", "cue 26 yes"};
        QTest::newRow("no score twice") << QStringList{"-", "-"} << "0 8901 0"
                                        << QStringList{"cue 26 again", "cue 26 yes"};
    }
    void repetitionAnswers()
    {
        QFETCH(QStringList, results);
        QFETCH(QString, row);
        QFETCH(QStringList, cues);
        StudyRowSink sink;
        MRecapPassageRepetitionSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(juniorfixture::recapRepetition()), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::recordingStops();
        CourseServiceFakes::playbackStops();
        const QString said = "speech The Great Wall is more than two thousand years old. 0";
        QCOMPARE(CourseServiceFakes::requests(), (QStringList{"audio u5_recap 2000 5500 event", "record", "replay", said}));
        for (const QString &r : results) {
            CourseServiceFakes::speechResult(r == "-" ? QString() : exercisetest::speechText(r.toInt()));
            if (CourseServiceFakes::requests().last() == "cue 26 again") {
                CourseServiceFakes::cueEnds("again");
                QCOMPARE(CourseServiceFakes::requests().last(), said);
            }
        }
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        CourseServiceFakes::cueEnds("yes");
        QTimer *timer = exercisetest::playNextTimer(&page);
        QCOMPARE(timer->interval(), 400);
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);
    }

    // A page kept for the next sentence gives it both tries again.
    void repetitionReusedKeepsTheRetry()
    {
        StudyRowSink sink;
        MRecapPassageRepetitionSrWidget page;
        const QJsonObject e = with(juniorfixture::recapRepetition(), "childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
        page.loadData(exercisetest::event(e), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        page.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        CourseServiceFakes::clearRequests();
        page.loadData(exercisetest::event(with(e, "content_id", 8902)), 1);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 again"});
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 8901 0"});
    }

    // Steps without media, a video held still while the introduction plays, and leaving during
    // the wait before the next event.
    void repetitionMedia_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<bool>("introduction");
        QTest::addColumn<QStringList>("requests");
        QJsonObject video = juniorfixture::recapRepetition();
        video.insert("media_type", "video");
        video.insert("media_filename", "u5_wall.mp4");
        video.insert("childEvents", QJsonArray());
        QTest::newRow("no child steps") << with(juniorfixture::recapRepetition(), "childEvents", QJsonArray()) << false
                                        << QStringList{"audio u5_recap 2000 5500 event"};
        QTest::newRow("no media, a repeat step")
            << with(with(juniorfixture::recapRepetition(), "media_type", ""), "childEvents",
                    QJsonArray{QJsonObject{{"type", "repeat"}}})
            << false << QStringList{};
        QTest::newRow("a video after the introduction")
            << video << true
            << QStringList{"video u5_wall 2000 5500 pause", "audio u3_intro 0 4200 system", "audio u3_intro 4500 6800 system",
                           "video u5_wall 2000 5500 event"};
    }
    void repetitionMedia()
    {
        QFETCH(QJsonObject, event);
        QFETCH(bool, introduction);
        QFETCH(QStringList, requests);
        exercisetest::openPart(m_root, {{"systems", introduction ? juniorfixture::introduction() : QJsonArray()}});
        CourseServiceFakes::clearRequests();
        MRecapPassageRepetitionSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(event), 0);
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        if (event.value("media_type") == "video")
            emit VideoPlayManager::instance()->signal_playOverThenNext("event");
        else
            CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests(), requests);
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer->isActive());
        // The course page leaves in the same turn: nothing more comes from this event.
        page.stopPlayMedia(false);
        // The pending step is gone, not merely late on a busy machine.
        QVERIFY(!timer->isActive());
        QTest::qWait(450);
        QCOMPARE(next.count(), 0);
    }

    // A media type the page cannot play counts as heard: the part goes on instead of standing still.
    void repetitionUnplayableMedia()
    {
        exercisetest::openPart(m_root, {{"systems", QJsonArray()}});
        CourseServiceFakes::clearRequests();
        MRecapPassageRepetitionSrWidget page;
        page.loadData(exercisetest::event(with(with(juniorfixture::recapRepetition(), "media_type", "image"), "childEvents",
                                               QJsonArray())),
                      0);
        QCoreApplication::processEvents();
        QCOMPARE(CourseServiceFakes::requests(), QStringList{});
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
        page.stopPlayMedia(false);
    }

    // The recap passage: the current sentence black, the others light grey; after a result the
    // others dark grey and the sentence word by word.
    void recapReadingPassage()
    {
        const QJsonArray events = juniorfixture::recapReading();
        MRecapPassageReadingSrWidget page;
        page.setAllEventList(exercisetest::events(events));
        page.loadData(exercisetest::event(events.at(2).toObject()), 2);
        QCOMPARE(CourseServiceFakes::requests(),
                 QStringList{"speech After school they often swim or play volleyball on the beach. 0"});
        QString before;
        for (int i = 0; i < events.size(); ++i)
            before += grey(i == 2 ? "#000000" : "#999999", events.at(i));
        QCOMPARE(labelText(&page, "contentLabel"), before);
        CourseServiceFakes::speechResult(speechWithWords(75, {90, 90, 90, 40, 90, 90, 90, 90, 90, 90, 90, 90}));
        QString after;
        const QStringList words = events.at(2).toObject().value("text").toString().split(' ');
        QCOMPARE(words.size(), 12);
        for (int i = 0; i < events.size(); ++i) {
            if (i != 2) {
                after += grey("#666666", events.at(i));
                continue;
            }
            for (int w = 0; w < words.size(); ++w)
                after += QString("<font color=\"%1\">%2 </font>").arg(w == 3 ? "#C50A0A" : "#17B6FE", words.at(w));
        }
        QCOMPARE(labelText(&page, "contentLabel"), after);
    }

    void recapReadingAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("results"); // "-": no score
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cues");
        const QString a = "Every morning she walks to school with her brother.";
        QTest::newRow("60") << a << QStringList{"60"} << QStringList{"1 9002 10"} << QStringList{"cue 18 playNext"};
        QTest::newRow("59, then 60") << a << QStringList{"59", "60"} << QStringList{"1 9002 10"}
                                     << QStringList{"cue 19 repeat", "cue 18 playNext"};
        QTest::newRow("59 twice") << a << QStringList{"59", "59"} << QStringList{"0 9002 0"}
                                  << QStringList{"cue 19 repeat", "cue 20 playNext"};
        QTest::newRow("an empty answer") << "" << QStringList{} << QStringList{"0 9002 0"}
                                         << QStringList{"cue 19 repeat", "cue 20 playNext"};
    }
    void recapReadingAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, results);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cues);
        StudyRowSink sink;
        QJsonArray events = juniorfixture::recapReading();
        events.replace(1, with(events.at(1).toObject(), "answer", answer));
        MRecapPassageReadingSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.setAllEventList(exercisetest::events(events));
        page.loadData(exercisetest::event(events.at(1).toObject()), 1);
        for (const QString &r : results) {
            CourseServiceFakes::speechResult(r == "-" ? QString() : exercisetest::speechText(r.toInt()));
            if (CourseServiceFakes::requests().last() == "cue 19 repeat")
                CourseServiceFakes::cueEnds("repeat");
        }
        if (answer.isEmpty())
            CourseServiceFakes::cueEnds("repeat");
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        CourseServiceFakes::cueEnds("playNext");
        QCOMPARE(next.count(), 1);
    }

    // Only the first sentence of a part hears the introduction; the reading starts after it.
    void recapReadingIntroduction()
    {
        exercisetest::openPart(m_root, {{"systems", juniorfixture::introduction()}});
        CourseServiceFakes::clearRequests();
        const QJsonArray events = juniorfixture::recapReading();
        MRecapPassageReadingSrWidget page;
        page.setAllEventList(exercisetest::events(events));
        page.loadData(exercisetest::event(events.at(0).toObject()), 0);
        CourseServiceFakes::mediaEnds("");
        page.loadData(exercisetest::event(events.at(1).toObject()), 1);
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio u3_intro 0 4200", "speech Jenny lives in a small town near the sea. 0",
                              "speech Every morning she walks to school with her brother. 0"}));
    }

    // The mastery test builds the reading, fill-in and spoken formation pages in test mode: the
    // first answer settles each question with the test's score, without a cue.
    void masteryTest()
    {
        exercisetest::prepareMasteryTest();
        kivrangetClassInfo part;
        part.part_script_type = "mt_middle";
        part.key_rand.reading_sr.num_questions = 1;
        part.key_rand.reading_sr.score = 20;
        part.key_rand.read_and_click_fill_in.num_questions = 1;
        part.key_rand.read_and_click_fill_in.score = 15;
        part.key_rand.read_and_speak_sentence_formation_sr.num_questions = 1;
        part.key_rand.read_and_speak_sentence_formation_sr.score = 25;
        part.events << exercisetest::event(juniorfixture::reading().at(2).toObject())
                    << exercisetest::event(juniorfixture::fillIn()) << exercisetest::event(juniorfixture::speakFormationSr());
        MasteryTestMainWidget test;
        test.showHomePage();
        test.initMTCourseData(part);
        test.slot_currentCourseStart();
        const int group = ZoRouterManager::instance()->getGroupId();
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            ZamtoCourseWidgetBase *w = test.currentWidget();
            QVERIFY(w);
            seen << QString::fromLatin1(w->metaObject()->className());
            if (qobject_cast<MReadingSrWidget *>(w)) {
                CourseServiceFakes::mediaEnds("event");
                CourseServiceFakes::speechResult(exercisetest::speechText(90));
            } else if (qobject_cast<MreadAndClickFillInWidget *>(w)) {
                QTest::mouseClick(chip(w, "went"), Qt::LeftButton);
                QTest::mouseClick(chip(w, "had"), Qt::LeftButton);
            } else {
                CourseServiceFakes::speechResult(exercisetest::speechText(40));
            }
            QTRY_VERIFY(test.currentWidget() != w || i == 2);
        }
        seen.sort();
        QCOMPARE(seen, (QStringList{"MReadAndSpeakSentenceFormationSrWidget", "MReadingSrWidget",
                                    "MreadAndClickFillInWidget"}));
        QCOMPARE(test.runningScore(), 35);
        QStringList rows = exercisetest::rows(group);
        rows.sort();
        QCOMPARE(rows, (QStringList{"0 8401 0", "1 81012 15", "1 8802 20"}));
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
        ExerciseClassRegistry::instance().clear();
    }

    // On the course page (last, as the page it opens stays with the router): the top bar's
    // trophies are hidden, the bottom bar's pause button shows and hides the finish bar, and
    // "完成" skips the rest of the reading.
    void readingOnTheCoursePage()
    {
        exercisetest::quietPlayer();
        PlayerServices::instance().mediaPlayOrPause = [] {};
        registerPlayerPages();
        QJsonArray events = juniorfixture::reading();
        events.append(juniorfixture::recapRepetition());
        const QJsonObject part{{"part_id", 61}, {"lesson_id", 7}, {"part_type", "reading"},
                               {"part_script_type", "reading"}, {"display_article", 0}, {"events", events}};
        QVERIFY(testsupport::writeFile(exercisetest::lessonDir(m_root) + "/json61", QJsonDocument(part).toJson()));
        ZoRouterManager *router = ZoRouterManager::instance();
        router->setPartCount(1);
        router->analysisPartJson(61, 1, 0, QString());
        auto *course = static_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget());
        course->selectUIWithDatasourceAndCurrentStep(2);
        auto *page = qobject_cast<MReadingSrWidget *>(course->currentWidget());
        QVERIFY(page);
        QVERIFY(course->topControlWidget()->findChild<QWidget *>("widget_trophy")->isHidden());
        QVERIFY(labelText(page, "contentLabel").contains("#fead00\">He helped"));
        const bool shown = finishBarShown(page);
        course->bottomControlWidget()->findChild<QPushButton *>("pushButtonPause")->click();
        QCOMPARE(finishBarShown(page), !shown);
        router->setPauseFlag(false);
        if (!finishBarShown(page))
            page->showOrHideFinishWidget();
        QTest::mouseClick(page->findChild<QPushButton *>("pushButton_finish"), Qt::LeftButton);
        QTRY_COMPARE(course->currentOperateNum(), 5);
        QVERIFY(qobject_cast<MRecapPassageRepetitionSrWidget *>(course->currentWidget()));
        course->currentWidget()->stopPlayMedia(false);
    }

    // The recap reading page lays the texts of every event of its part out in one label, about a
    // hundred thousand characters a second: a part of forty sentences of 16,000 characters (each
    // under the bound of one text) is refused on the course page, with the notice and the reason
    // in the log, before any page is built; one whose texts reach the bound of a whole part opens
    // with its whole passage.
    void passageOfAWholePart_data()
    {
        QTest::addColumn<int>("total"); // characters of all the part's texts
        QTest::addColumn<bool>("opens");
        QVERIFY(40 * 16000 > PartFileCheck::kMaxPartTextChars);
        QTest::newRow("forty sentences of 16,000 characters") << 40 * 16000 << false;
        QTest::newRow("forty sentences at the bound of a part") << PartFileCheck::kMaxPartTextChars << true;
    }
    void passageOfAWholePart()
    {
        QFETCH(int, total);
        QFETCH(bool, opens);
        exercisetest::quietPlayer();
        PlayerServices::instance().mediaPlayOrPause = [] {};
        registerPlayerPages();
        // Each sentence is read aloud as it stands: its answer is its text, which the part's
        // texts then count twice (the other texts, its type names, once).
        const QJsonObject head{{"part_type", "recap"}, {"part_script_type", "recap"}, {"display_article", 0}};
        const auto withAnswers = [](QJsonObject part, int padding) {
            QJsonArray events = part.value("events").toArray();
            for (int i = 0; i < events.size(); ++i) {
                QJsonObject e = events.at(i).toObject();
                e.insert("answer", e.value("text").toString() + QString(i == 0 ? padding : 0, ' '));
                events.replace(i, e);
            }
            part.insert("events", events);
            return part;
        };
        const QJsonObject probe = brokenparts::withSentences(head, "recap_passage_reading_sr", 40, total / 2);
        const int others = 2 * brokenparts::textChars(probe) - brokenparts::textChars(withAnswers(probe, 0));
        const QJsonObject part =
            withAnswers(brokenparts::withSentences(head, "recap_passage_reading_sr", 40, (total + others) / 2),
                        (total + others) % 2);
        QCOMPARE(brokenparts::textChars(part), total);
        QVERIFY(testsupport::writeFile(exercisetest::lessonDir(m_root) + "/json62", QJsonDocument(part).toJson()));
        ZoRouterManager *router = ZoRouterManager::instance();
        auto *course = static_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget());
        course->leavePart();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!opens)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QString("its texts hold %1 characters in all").arg(total)));
        ToastRecorder toasts;
        router->setPartCount(1);
        router->analysisPartJson(62, 1, 0, QString());
        QCOMPARE(toasts.texts().contains(QString::fromUtf8("课程内容正在准备中，请稍后再试!~")), !opens);
        if (!opens) {
            QVERIFY(!course->currentWidget());
            for (QWidget *w : QApplication::allWidgets())
                QVERIFY2(!w->inherits("MRecapPassageReadingSrWidget"), "a passage page was built for the part");
            return;
        }
        auto *page = qobject_cast<MRecapPassageReadingSrWidget *>(course->currentWidget());
        QVERIFY(page);
        const QString passage = labelText(page, "contentLabel");
        for (const QJsonValue &e : part.value("events").toArray())
            QVERIFY(passage.contains(e.toObject().value("text").toString()));
        page->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstJuniorReading)
#include "tst_juniorreading.moc"
