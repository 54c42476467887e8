// The senior-high list pages: questions read aloud three to a page, sentences heard and repeated
// (advancing by itself), and several sentences of one event read in turn. Pages, rows, cues, study
// rows, the accuracy panel, the hand-over to the course page, and results that come too late.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "heighschoolsrreaing.h"
#include "kivransrreadingswidget.h"
#include "reviewrepetitionitem.h"
#include "reviewreprtitionweight.h"
#include "reviewcellwidgrt.h"
#include "seniorfixtures.h"
#include "studyrowsink.h"

namespace {

QStringList rowTexts(const QList<ReviewCellWidgrt *> &rows)
{
    QStringList out;
    for (ReviewCellWidgrt *r : rows)
        out << r->event().text;
    return out;
}

QString questionText(int i)
{
    return QString::fromLatin1(seniorfixture::kQuestions[i % 6]);
}

QString speech(int i)
{
    return QString("speech %1 0").arg(questionText(i));
}

QString sentence(int i)
{
    return QString::fromLatin1(seniorfixture::kSentences[i % 7]);
}

QString sentenceAudio(int i)
{
    return QString("audio s%1 1000 4000 item").arg(i);
}

QStringList repetitionTexts(const QList<ReViewRepetitionItem *> &rows)
{
    QStringList out;
    for (ReViewRepetitionItem *r : rows)
        out << r->event().text;
    return out;
}

// Hears the sentence, answers with `overall` and lets the cue end; a first failure is answered
// again with `retry`.
void repeatOnce(int overall, int retry = -1)
{
    CourseServiceFakes::mediaEnds("item");
    CourseServiceFakes::speechResult(exercisetest::speechText(overall));
    if (retry >= 0) {
        CourseServiceFakes::cueEnds("chooseAgain");
        CourseServiceFakes::speechResult(exercisetest::speechText(retry));
    }
    CourseServiceFakes::cueEnds("");
}

} // namespace

class TstSeniorLists : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    void load(HeighSchoolSrReaing &page, const QJsonArray &events, int step)
    {
        page.loadData(exercisetest::event(events.at(qMin(step, events.size() - 1)).toObject()), step);
    }

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        exercisetest::openPart(m_root, {{"part_type", "questions"}});
        CourseServiceFakes::clearRequests();
    }

    // Three questions to a page, the current one lit and recorded at once; forward onto a new
    // page, and back onto the previous one with its last row current.
    void questionPages()
    {
        const QJsonArray events = seniorfixture::questions(6);
        HeighSchoolSrReaing page;
        page.setKivranEvents(exercisetest::events(events));
        load(page, events, 0);
        QCOMPARE(rowTexts(page.rows()), (QStringList{questionText(0), questionText(1), questionText(2)}));
        QVERIFY(page.rows().at(0)->isEnabled());
        QVERIFY(!page.rows().at(1)->isEnabled());
        QCOMPARE(CourseServiceFakes::requests(), QStringList{speech(0)});
        const QList<ReviewCellWidgrt *> firstPage = page.rows();
        load(page, events, 1);
        QCOMPARE(page.rows(), firstPage);
        QVERIFY(page.rows().at(1)->isEnabled());
        load(page, events, 2);
        load(page, events, 3);
        QCOMPARE(rowTexts(exercisetest::tiles(&page).isEmpty() ? page.rows() : page.rows()),
                 (QStringList{questionText(3), questionText(4), questionText(5)}));
        QVERIFY(page.rows().at(0)->isEnabled());
        QCOMPARE(CourseServiceFakes::requests().last(), speech(3));
        // Back from the first row of a page to the last row of the one before.
        load(page, events, 2);
        QCOMPARE(rowTexts(page.rows()), (QStringList{questionText(0), questionText(1), questionText(2)}));
        QVERIFY(page.rows().at(2)->isEnabled());
        QVERIFY(!page.rows().at(0)->isEnabled());
        // Back within the page: the row left behind is idle again with its own question.
        load(page, events, 1);
        QVERIFY(!page.rows().at(2)->isEnabled());
        QVERIFY(page.rows().at(2)->band()->styleSheet().contains("#fbfdfe"));
        QVERIFY(page.rows().at(2)->textLabel()->text().contains(questionText(2)));
        QVERIFY(page.rows().at(1)->isEnabled());
    }

    // A list of four: the second page holds one row, and an index past the end reads nothing.
    void shortLastPage()
    {
        const QJsonArray events = seniorfixture::questions(4);
        HeighSchoolSrReaing page;
        page.setKivranEvents(exercisetest::events(events));
        load(page, events, 3);
        QCOMPARE(rowTexts(page.rows()), QStringList{questionText(3)});
        CourseServiceFakes::clearRequests();
        load(page, events, 4);
        QVERIFY(CourseServiceFakes::requests().isEmpty());
        QCOMPARE(rowTexts(page.rows()), QStringList{questionText(3)});
    }

    // The mastery test gives the list after the first event: the event is shown once it is here.
    void listAfterFirstEvent()
    {
        const QJsonArray events = seniorfixture::questions(5);
        HeighSchoolSrReaing page;
        load(page, events, 4);
        QVERIFY(CourseServiceFakes::requests().isEmpty());
        page.setKivranEvents(exercisetest::events(events));
        QCOMPARE(rowTexts(page.rows()), (QStringList{questionText(3), questionText(4)}));
        QVERIFY(page.rows().at(1)->isEnabled());
        QCOMPARE(CourseServiceFakes::requests(), QStringList{speech(4)});
    }

    // Answers of one question: cues, rows and the hand-over; the last question ends with the
    // accuracy panel of the group's right rows and the next event 3000 ms later.
    void questionAnswers_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("results"); // "-": no score
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<int>("handOverMs");
        QTest::newRow("right") << 0 << QStringList{"80"} << QStringList{"1 3100 10"} << QStringList{"cue 18"} << 1000;
        QTest::newRow("wrong, right") << 1 << QStringList{"40", "60"} << QStringList{"1 3101 10"}
                                      << QStringList{"cue 19 chooseAgain", "cue 18"} << 1000;
        QTest::newRow("wrong twice") << 1 << QStringList{"40", "59"} << QStringList{"0 3101 0"}
                                     << QStringList{"cue 19 chooseAgain", "cue 20"} << 1000;
        QTest::newRow("no score twice: no row") << 1 << QStringList{"-", "-"} << QStringList{}
                                                << QStringList{"cue 19 chooseAgain", "cue 20"} << 1000;
        QTest::newRow("last question: panel") << 2 << QStringList{"90"} << QStringList{"1 3102 10"}
                                              << QStringList{"cue 18"} << 3000;
    }
    void questionAnswers()
    {
        QFETCH(int, step);
        QFETCH(QStringList, results);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cues);
        QFETCH(int, handOverMs);
        StudyRowSink sink;
        const QJsonArray events = seniorfixture::questions(3);
        HeighSchoolSrReaing page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.setKivranEvents(exercisetest::events(events));
        load(page, events, step);
        for (const QString &r : results) {
            QCOMPARE(CourseServiceFakes::requests().last(), speech(step));
            CourseServiceFakes::speechResult(r == "-" ? QString() : exercisetest::speechText(r.toInt()));
            if (CourseServiceFakes::requests().last() == "cue 19 chooseAgain")
                CourseServiceFakes::cueEnds("chooseAgain");
        }
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        CourseServiceFakes::cueEnds("");
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), handOverMs);
        QWidget *panel = page.findChild<QWidget *>("widget_result");
        QCOMPARE(panel->isVisibleTo(&page), handOverMs == 3000);
        if (handOverMs == 3000)
            QCOMPARE(page.findChild<QLabel *>("label_result")->text(), QString::fromUtf8("正确率为 1/3"));
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);
    }

    // The reply follows the verdict; the course page moves on 1000 ms after it ends.
    void replyByVerdict()
    {
        StudyRowSink sink;
        const QJsonArray events = seniorfixture::questions(3, true);
        HeighSchoolSrReaing page;
        page.setKivranEvents(exercisetest::events(events));
        load(page, events, 0);
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        CourseServiceFakes::cueEnds("chooseAgain");
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        CourseServiceFakes::cueEnds("");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("audio no 8000 10000 select"));
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        CourseServiceFakes::mediaEnds("select");
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
    }

    // A click on the current row plays the question and ends the recording: what was said so far
    // is judged when its score comes (here a first failure); the end of the question records
    // again. A second click speaks, but while the score of a stopped recording is still to come,
    // that score decides.
    void rowClicks()
    {
        StudyRowSink sink;
        const QJsonArray events = seniorfixture::questions(3);
        HeighSchoolSrReaing page;
        page.setKivranEvents(exercisetest::events(events));
        load(page, events, 0);
        const int firstSession = CourseServiceFakes::speechSession();
        ReviewCellWidgrt *row = page.rows().at(0);
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(CourseServiceFakes::requests().last(), QString("audio q0 1000 4000 item"));
        CourseServiceFakes::speechResultFor(firstSession, exercisetest::speechText(40));
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 19 chooseAgain"));
        CourseServiceFakes::cueEnds("chooseAgain");
        QCOMPARE(CourseServiceFakes::requests().filter("speech ").size(), 1);
        CourseServiceFakes::mediaEnds("item");
        QCOMPARE(CourseServiceFakes::requests().last(), speech(0));
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(CourseServiceFakes::requests().last(), QString("audio q0 1000 4000 item"));
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(CourseServiceFakes::requests().filter("speech ").size(), 2);
        QVERIFY(row->textLabel()->text().contains(questionText(0)));
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 3100 10"});
    }

    // A result, a cue end or a hand-over that belongs to a question the learner has left changes
    // nothing on the next one.
    void lateReports()
    {
        StudyRowSink sink;
        const QJsonArray events = seniorfixture::questions(3);
        HeighSchoolSrReaing page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.setKivranEvents(exercisetest::events(events));
        load(page, events, 0);
        CourseServiceFakes::holdSpeechResult(exercisetest::speechText(90));
        load(page, events, 1);
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        load(page, events, 2);
        CourseServiceFakes::cueEnds("");
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        CourseServiceFakes::cueEnds("");
        page.stopPlayMedia(false);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 0);
    }

    // The sentence plays at once under the prompt; the recording follows its end, and the sentence
    // shows coloured only once scored. A first failure records again without replaying.
    void repetitionAttempts()
    {
        StudyRowSink sink;
        const QJsonArray events = seniorfixture::repetitions(3);
        ReviewReprtitionWeight page;
        page.setKivranEvents(exercisetest::events(events));
        page.loadData(exercisetest::event(events.at(0).toObject()), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{sentenceAudio(0)});
        ReViewRepetitionItem *row = page.rows().at(0);
        QVERIFY(row->textLabel()->text().contains(QString::fromUtf8("请重复听到的内容")));
        QVERIFY(!row->textLabel()->text().contains(sentence(0)));
        CourseServiceFakes::mediaEnds("item");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech %1 0").arg(sentence(0)));
        CourseServiceFakes::speechResult(exercisetest::speechText(40));
        QVERIFY(row->textLabel()->text().contains("#C50A0A"));
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 19 chooseAgain"));
        CourseServiceFakes::cueEnds("chooseAgain");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech %1 0").arg(sentence(0)));
        QVERIFY(row->textLabel()->text().contains(QString::fromUtf8("请重复听到的内容")));
        CourseServiceFakes::speechResult(exercisetest::speechText(50));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 3200 0"});
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 20"));
        // The count starts again on the next sentence: one failure there asks again.
        CourseServiceFakes::cueEnds("");
        QCOMPARE(CourseServiceFakes::requests().last(), sentenceAudio(1));
        CourseServiceFakes::mediaEnds("item");
        CourseServiceFakes::speechResult(exercisetest::speechText(40));
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 19 chooseAgain"));
    }

    // Without replies the page goes on by itself, naming each sentence it moves to, builds the
    // page of events 3 and 4, and after the last one asks for the next event 1000 ms later,
    // without the panel.
    void repetitionAdvancesByItself()
    {
        StudyRowSink sink;
        const QJsonArray events = seniorfixture::repetitions(5);
        ReviewReprtitionWeight page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        QSignalSpy skip(&page, &ZamtoCourseWidgetBase::signal_type_finish);
        QSignalSpy shown(&page, &ZamtoCourseWidgetBase::signal_stepShown);
        page.setKivranEvents(exercisetest::events(events));
        page.loadData(exercisetest::event(events.at(0).toObject()), 0);
        for (int i = 0; i < 3; ++i)
            repeatOnce(80);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.last().first().toInt(), 3);
        QCOMPARE(repetitionTexts(page.rows()), (QStringList{sentence(3), sentence(4)}));
        QCOMPARE(CourseServiceFakes::requests().last(), sentenceAudio(3));
        repeatOnce(80);
        repeatOnce(30, 30);
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 5);
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(!page.findChild<QWidget *>("widget_result")->isVisibleTo(&page));
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);
        QCOMPARE(skip.count(), 0);
        QCOMPARE(shown.last().first().toInt(), 4);
    }

    // The course page's own last event: with a reply the panel follows its end and the next event
    // 3000 ms later; without one the next event comes after 1000 ms, without the panel.
    void repetitionLastEvent_data()
    {
        QTest::addColumn<bool>("replies");
        QTest::addColumn<int>("handOverMs");
        QTest::newRow("reply") << true << 3000;
        QTest::newRow("no reply") << false << 1000;
    }
    void repetitionLastEvent()
    {
        QFETCH(bool, replies);
        QFETCH(int, handOverMs);
        StudyRowSink sink;
        const QJsonArray events = seniorfixture::repetitions(3, replies);
        ReviewReprtitionWeight page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.setKivranEvents(exercisetest::events(events));
        page.loadData(exercisetest::event(events.at(2).toObject()), 2);
        repeatOnce(90);
        if (replies) {
            QCOMPARE(CourseServiceFakes::requests().last(), QString("audio yes 5000 7000 select"));
            CourseServiceFakes::mediaEnds("select");
        }
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), handOverMs);
        QCOMPARE(page.findChild<QWidget *>("widget_result")->isVisibleTo(&page), replies);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
    }

    // Back from a later page to an event before it: the page starts at a multiple of three, never
    // before the first event; a sentence without audio is recorded at once.
    void repetitionPageStart()
    {
        QJsonArray events = seniorfixture::repetitions(6);
        QJsonObject silent = events.at(1).toObject();
        silent.insert("media_type", "image");
        events.replace(1, silent);
        ReviewReprtitionWeight page;
        page.setKivranEvents(exercisetest::events(events));
        page.loadData(exercisetest::event(events.at(3).toObject()), 3);
        CourseServiceFakes::clearRequests();
        page.loadData(exercisetest::event(events.at(1).toObject()), 1);
        QCOMPARE(repetitionTexts(page.rows()), (QStringList{sentence(0), sentence(1), sentence(2)}));
        QVERIFY(page.rows().at(1)->isEnabled());
        QCOMPARE(CourseServiceFakes::requests(), QStringList{QString("speech %1 0").arg(sentence(1))});
    }

    // Each sentence of the event is read in turn and writes its own row; the next event follows
    // 1000 ms after the last cue.
    void readingsInTurn()
    {
        StudyRowSink sink;
        KivranSRReadingsWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(seniorfixture::readings(3)), 0);
        QCOMPARE(page.rows().size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(CourseServiceFakes::requests().last(), QString("speech %1 0").arg(sentence(i)));
            QVERIFY(page.rows().at(i)->isEnabled());
            CourseServiceFakes::speechResult(exercisetest::speechText(75));
            QVERIFY(!page.rows().at(i)->isEnabled());
            CourseServiceFakes::cueEnds("");
        }
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 3300 4", "1 3300 4", "1 3300 4"}));
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), (QStringList{"cue 18", "cue 18", "cue 18"}));
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
    }

    // The reply after the last sentence follows the last verdict; results without a score settle
    // a sentence without a row.
    void readingsReplyAndUnscored()
    {
        StudyRowSink sink;
        KivranSRReadingsWidget page;
        page.loadData(exercisetest::event(seniorfixture::readings(3, true)), 0);
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        CourseServiceFakes::cueEnds("");
        CourseServiceFakes::speechResult(QString());
        CourseServiceFakes::cueEnds("chooseAgain");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech %1 0").arg(sentence(1)));
        CourseServiceFakes::speechResult(QString());
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 20"));
        CourseServiceFakes::cueEnds("");
        CourseServiceFakes::speechResult(exercisetest::speechText(20));
        CourseServiceFakes::cueEnds("chooseAgain");
        CourseServiceFakes::speechResult(exercisetest::speechText(20));
        CourseServiceFakes::cueEnds("");
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 3300 4", "0 3300 0"}));
        QCOMPARE(CourseServiceFakes::requests().last(), QString("audio no 8000 10000 select"));
        CourseServiceFakes::mediaEnds("select");
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
    }
};

QTEST_MAIN(TstSeniorLists)
#include "tst_seniorlists.moc"
