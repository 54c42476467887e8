// Feed an animal: the word it listens for after its own request, the pass mark, the retry, the
// flight of the food to the fed animal, the three- and four-animal boards, and what a new event
// of the same game starts from.

#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "gamesfixtures.h"
#include "primaryfeedananimal.h"
#include "studyrowsink.h"
#include "zoroutermanager.h"

namespace {

const QStringList kAnimals = {"cat", "dog", "bird", "pig", "cow"};

// n animals, `flagged` the one to feed (-1: none), words padded as part files have them.
QJsonObject feedEvent(int n, int flagged)
{
    QJsonObject e = gamesfixture::game("primary_feed_an_animal", n, flagged);
    QJsonArray items = e.value("items").toArray();
    for (int i = 0; i < n; ++i) {
        QJsonObject item = items.at(i).toObject();
        item.insert("text", kAnimals.at(i));
        items[i] = item;
    }
    e.insert("items", items);
    e.insert("picture", "g_food.png");
    return e;
}

} // namespace

class TstGamesFeed : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    // At the board's design size the stage draws at factor 1: places are the design's.
    static void atDesignSize(PrimaryFeedAnAnimal *page)
    {
        page->resize(960, 600);
        page->show();
        QTest::qWait(0);
    }

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // The prompts, then the event's own audio, then the flagged animal's word in sentence mode.
    void listensAfterItsOwnRequest()
    {
        exercisetest::openPart(m_root, {{"systems", QJsonArray{gamesfixture::prompt(1)}}});
        CourseServiceFakes::clearRequests();
        PrimaryFeedAnAnimal page;
        page.loadData(exercisetest::event(feedEvent(3, 1)), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio g_intro 1000 1900 system"});
        CourseServiceFakes::mediaEnds("system");
        QCOMPARE(exercisetest::since(1), QStringList{"audio g_ask 0 800 event"});
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(exercisetest::since(2), QStringList{"speech dog 0"});
    }

    // 60 feeds and 59 does not; one retry, then a wrong row; a right row carries the event's
    // scores whatever the spoken score.
    void attempts_data()
    {
        QTest::addColumn<QList<int>>("overall"); // -1: a result without a score
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("fed");
        QTest::newRow("60") << QList<int>{60} << QStringList{"cue 27 yes"} << QStringList{"1 901 5"} << true;
        QTest::newRow("59, then 95") << QList<int>{59, 95} << QStringList{"cue 26 again", "cue 27 yes"}
                                     << QStringList{"1 901 5"} << true;
        QTest::newRow("59 twice") << QList<int>{59, 59} << QStringList{"cue 26 again", "cue 26 yes"}
                                  << QStringList{"0 901 0"} << false;
        QTest::newRow("engine error, then 30") << QList<int>{-1, 30} << QStringList{"cue 26 again", "cue 26 yes"}
                                               << QStringList{"0 901 0"} << false;
    }
    void attempts()
    {
        QFETCH(QList<int>, overall);
        QFETCH(QStringList, cues);
        QFETCH(QStringList, rows);
        QFETCH(bool, fed);
        StudyRowSink sink;
        PrimaryFeedAnAnimal page;
        atDesignSize(&page);
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(feedEvent(4, 1)), 0);
        CourseServiceFakes::mediaEnds("event");
        for (int o : overall) {
            CourseServiceFakes::speechResult(o < 0 ? QString(R"({"errId":60001})") : exercisetest::speechText(o));
            CourseServiceFakes::cueEnds(exercisetest::cues(CourseServiceFakes::requests()).last().section(' ', 2));
        }
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(CourseServiceFakes::requests().filter("speech dog 0").size(), overall.size());
        QCOMPARE(page.feedAnimation() != nullptr, fed);
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 2000);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
    }

    // The food flies for a second from its place to 15 pixels below the fed animal, centred
    // under it, 56 x 33.
    void foodFliesToTheAnimal()
    {
        PrimaryFeedAnAnimal page;
        atDesignSize(&page);
        page.loadData(exercisetest::event(feedEvent(4, 2)), 0);
        const QRect start = page.food()->geometry();
        QCOMPARE(start, QRect(396, 410, 168, 100));
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(80));
        QPropertyAnimation *a = page.feedAnimation();
        QVERIFY(a);
        QCOMPARE(a->state(), QAbstractAnimation::Running);
        QCOMPARE(a->duration(), 1000);
        QCOMPARE(a->startValue().toRect(), start);
        // The third of four animals stands at (490, 65, 152, 150).
        QCOMPARE(page.target(), page.animalLabels().at(2));
        QCOMPARE(a->endValue().toRect(), QRect(490 + 76 - 28, 65 + 150 + 15, 56, 33));
        a->setCurrentTime(a->duration());
        QCOMPARE(page.food()->geometry(), QRect(538, 230, 56, 33));

        // The next event of the same game shows the food in its place again.
        CourseServiceFakes::cueEnds("yes");
        page.loadData(exercisetest::event(feedEvent(3, 0)), 1);
        QCOMPARE(a->state(), QAbstractAnimation::Stopped);
        QCOMPARE(page.food()->geometry(), start);
    }

    // Three animals stand at x 124, 396, 660; four at 104, 296, 490, 680, alternating between
    // y 65 and 100; five show four. A reused game follows the count of each event.
    void boards()
    {
        PrimaryFeedAnAnimal page;
        atDesignSize(&page);
        const QList<QPair<int, QList<QPoint>>> cases = {
            {3, {{124, 65}, {396, 100}, {660, 65}}},
            {4, {{104, 65}, {296, 100}, {490, 65}, {680, 100}}},
            {3, {{124, 65}, {396, 100}, {660, 65}}},
            {5, {{104, 65}, {296, 100}, {490, 65}, {680, 100}}},
        };
        int step = 0;
        for (const auto &c : cases) {
            page.loadData(exercisetest::event(feedEvent(c.first, 0)), step++);
            const QList<QLabel *> animals = page.animalLabels();
            for (int i = 0; i < 4; ++i) {
                const bool shown = i < c.second.size();
                QCOMPARE(animals.at(i)->isVisible(), shown);
                if (!shown)
                    continue;
                QCOMPARE(animals.at(i)->geometry(), QRect(c.second.at(i), QSize(152, 150)));
                QVERIFY(animals.at(i)->styleSheet().contains(QString("g_item%1").arg(i)));
            }
        }
    }

    // A flagged fifth animal is not shown: its word and content are asked for, nothing flies.
    // An event without a flagged animal asks for no word: each attempt fails at once and the
    // row names no content, whatever the last event asked for.
    void wordAndContentOfThisEventOnly()
    {
        StudyRowSink sink;
        PrimaryFeedAnAnimal page;
        atDesignSize(&page);
        page.loadData(exercisetest::event(feedEvent(5, 4)), 0);
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech cow 0"));
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        QVERIFY(!page.target());
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 904 5"});
        CourseServiceFakes::cueEnds("yes");

        page.loadData(exercisetest::event(feedEvent(3, -1)), 1);
        QCOMPARE(page.word(), QString());
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::cueEnds("again");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).mid(1),
                 (QStringList{"cue 26 again", "cue 26 yes"}));
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 904 5", "0 0 0"}));
    }

    // A result of the event left behind is not judged in the next one, and its first failure
    // does not count there.
    void lateResultOfALeftEvent()
    {
        StudyRowSink sink;
        PrimaryFeedAnAnimal page;
        page.loadData(exercisetest::event(feedEvent(3, 0)), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(10));
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::holdSpeechResult(exercisetest::speechText(90));
        page.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        page.loadData(exercisetest::event(feedEvent(3, 2)), 1);
        CourseServiceFakes::deliverHeldSpeech();
        QVERIFY(!page.feedAnimation());
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(10));
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 again"});
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
    }

    // Leaving the part stops the flight and the hand-over.
    void leavingStopsTheFlight()
    {
        PrimaryFeedAnAnimal page;
        atDesignSize(&page);
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(feedEvent(3, 0)), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(80));
        CourseServiceFakes::cueEnds("yes");
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
        page.close();
        QCOMPARE(page.feedAnimation()->state(), QAbstractAnimation::Stopped);
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        QTest::qWait(5);
        QCOMPARE(next.count(), 0);
    }
};

QTEST_MAIN(TstGamesFeed)
#include "tst_gamesfeed.moc"
