// The senior-high questions of the unit mastery test: the multiple choices answered one after
// another, and the spoken questions decided by their first scored attempt; each answer final and
// written once, the points of the right ones added to the test's score.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "highschoolmtmultiplechoiceswidget.h"
#include "highschoolmtsrmultiplechoicewidget.h"
#include "masterytestmainwidget.h"
#include "mreadandclickitemwidget.h"
#include "playerservices.h"
#include "seniorfixtures.h"
#include "studyrowsink.h"
#include "exercisefactory.h"

namespace {

QList<MReadAndClickItemWidget *> optionRows(QWidget *page)
{
    // Rows added to a shown page show in the next turn of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<MReadAndClickItemWidget *> out;
    for (MReadAndClickItemWidget *row : page->findChildren<MReadAndClickItemWidget *>())
        if (row->isVisibleTo(page) || !page->isVisible())
            out << row;
    return out;
}

void clickOption(QWidget *page, int option)
{
    const QList<MReadAndClickItemWidget *> rows = optionRows(page);
    QVERIFY(option < rows.size());
    QTest::mouseClick(rows.at(option), Qt::LeftButton);
}

} // namespace

class TstSeniorMastery : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // Five questions, two answered right at 10 points: five rows and a score of 20; the event's
    // audio comes first, the questions follow one another without audio.
    void fiveQuestions()
    {
        StudyRowSink sink;
        HighSchoolMTmultipleChoicesWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(seniorfixture::mtChoices(5, 10)), 0);
        QVERIFY(page.questionLabel()->isHidden());
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio mt 1000 9000"});
        CourseServiceFakes::mediaEnds("");
        const QList<int> picks{1, 0, 1, 2, 0};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(page.questionLabel()->text(), QString("Question %1: which is right?").arg(i + 1));
            clickOption(&page, picks.at(i));
            QTRY_VERIFY(page.choiceIndex() == i + 1);
        }
        QCOMPARE(next.count(), 1);
        QCOMPARE(page.getScore(), 20);
        QCOMPARE(exercisetest::rows(sink.groupId()),
                 (QStringList{"1 101 10", "0 200 0", "1 301 10", "0 402 0", "0 500 0"}));
        QCOMPARE(CourseServiceFakes::requests().size(), 1);
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
    }

    // A question is answered once: a second click before the next question, or a click after the
    // last one, writes nothing and adds no points.
    void answeredOnce()
    {
        StudyRowSink sink;
        HighSchoolMTmultipleChoicesWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(seniorfixture::mtChoices(2, 10)), 0);
        CourseServiceFakes::mediaEnds("");
        clickOption(&page, 1);
        clickOption(&page, 1);
        QTRY_COMPARE(page.choiceIndex(), 1);
        QCOMPARE(page.questionLabel()->text(), QString("Question 2: which is right?"));
        clickOption(&page, 1);
        QTRY_COMPARE(next.count(), 1);
        clickOption(&page, 1);
        QTest::qWait(150);
        QCOMPARE(next.count(), 1);
        QCOMPARE(page.getScore(), 20);
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 101 10", "1 201 10"}));
    }

    // One question with its own wording and audio: it shows while its audio plays.
    void oneQuestion()
    {
        StudyRowSink sink;
        HighSchoolMTmultipleChoicesWidget page;
        page.loadData(exercisetest::event(seniorfixture::mtChoice(15)), 0);
        CourseServiceFakes::mediaEnds("");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("audio mt1q 6000 8000"));
        QCOMPARE(page.questionLabel()->text(), QString("Where does the speaker want to go?"));
        QCOMPARE(optionRows(&page).size(), 4);
        clickOption(&page, 2);
        QCOMPARE(page.getScore(), 15);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 902 15"});
    }

    // Inside the mastery test the page's points reach the test's score.
    void inTheMasteryTest()
    {
        exercisetest::prepareMasteryTest();
        kivrangetClassInfo part;
        part.part_script_type = "mt_1";
        part.selectItems << QVector<QString>{"1", "2"};
        part.events << exercisetest::event(seniorfixture::mtChoices(2, 10)) << exercisetest::event(seniorfixture::mtChoice(15));
        MasteryTestMainWidget test;
        test.showHomePage();
        test.initMTCourseData(part);
        test.slot_currentCourseStart();
        QCOMPARE(test.selection().size(), 2);
        const int group = ZoRouterManager::instance()->getGroupId();
        ZamtoCourseWidgetBase *first = test.currentWidget();
        QVERIFY(qobject_cast<HighSchoolMTmultipleChoicesWidget *>(first));
        CourseServiceFakes::mediaEnds("");
        clickOption(first, 1);
        QTRY_VERIFY(qobject_cast<HighSchoolMTmultipleChoicesWidget *>(first)->choiceIndex() == 1);
        clickOption(first, 0);
        QTRY_VERIFY(test.currentWidget() != first);
        ZamtoCourseWidgetBase *second = test.currentWidget();
        QVERIFY(second);
        CourseServiceFakes::mediaEnds("");
        clickOption(second, 2);
        QTRY_COMPARE(test.runningScore(), 25);
        QStringList rows = exercisetest::rows(group);
        rows.sort();
        QCOMPARE(rows, (QStringList{"0 200 0", "1 101 10", "1 902 15"}));
        ExerciseClassRegistry::instance().clear();
    }

    // A sentence repeated: the first scored attempt decides, with the question's own content id;
    // an unscored one records again; the next question follows 1000 ms later.
    void spokenRepetition_data()
    {
        QTest::addColumn<int>("overall");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("score");
        QTest::newRow("75") << 75 << "1 3601 5" << 5;
        QTest::newRow("59") << 59 << "0 3601 0" << 0;
    }
    void spokenRepetition()
    {
        QFETCH(int, overall);
        QFETCH(QString, row);
        QFETCH(int, score);
        StudyRowSink sink;
        HighSchoolMTSRMultipleChoiceWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(seniorfixture::mtRepetition(5)), 3);
        QVERIFY(page.promptLabel()->isHidden());
        CourseServiceFakes::mediaEnds("");
        QCOMPARE(page.promptLabel()->text(), QString::fromUtf8("请重复说出刚才听到的话"));
        const QString speech = "speech I often read in the library. 0";
        QCOMPARE(CourseServiceFakes::requests().last(), speech);
        CourseServiceFakes::speechResult(QString());
        QCOMPARE(CourseServiceFakes::requests().count(speech), 2);
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        CourseServiceFakes::speechResult(exercisetest::speechText(overall));
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
        QCOMPARE(page.getScore(), score);
        QTRY_COMPARE(next.count(), 1);
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
    }

    // The right option is said: the options show under the question, the question is heard
    // before the recording, and the row names the right option.
    void spokenChoice()
    {
        StudyRowSink sink;
        HighSchoolMTSRMultipleChoiceWidget page;
        page.loadData(exercisetest::event(seniorfixture::mtSpokenChoice(8)), 0);
        CourseServiceFakes::mediaEnds("");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("audio talkq 7000 9000"));
        QCOMPARE(page.promptLabel()->text(), QString("How does Tom get to school?"));
        QCOMPARE(page.findChildren<MReadAndClickItemWidget *>().size(), 3);
        CourseServiceFakes::mediaEnds("");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech On foot. 0"));
        CourseServiceFakes::speechResult(exercisetest::speechText(80));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 3701 8"});
        QCOMPARE(page.getScore(), 8);
    }
};

QTEST_MAIN(TstSeniorMastery)
#include "tst_seniormastery.moc"
