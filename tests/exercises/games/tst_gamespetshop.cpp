// The pet shop: the names it listens for, a pet placed by a confident name, the retry of a
// failed turn, the buttons of the choice, and results that come for an event already left.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "fittedpicture.h"
#include "gamesfixtures.h"
#include "primarypetshop.h"
#include "studyrowsink.h"
#include "zoroutermanager.h"

namespace {

// Pets cat (right), fish, dog (right), bird; the request at second 0.
QJsonObject shop()
{
    QJsonObject e = gamesfixture::game("primary_pet_shop", 4);
    QJsonArray items = e.value("items").toArray();
    const QStringList words = {" cat", "fish", "dog ", "bird"};
    for (int i = 0; i < 4; ++i) {
        QJsonObject item = items.at(i).toObject();
        item.insert("text", words.at(i));
        item.insert("isCorrect", i == 0 || i == 2);
        items[i] = item;
    }
    e.insert("items", items);
    e.insert("picture", "g_shop.png");
    return e;
}

QString recognised(const QString &word, int conf)
{
    return QString(R"({"result":{"rec":"%1","conf":%2}})").arg(word).arg(conf);
}

} // namespace

class TstGamesPetShop : public QObject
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

    void listensForTheRightNamesAfterTheRequest()
    {
        PrimaryPetShop page;
        page.loadData(exercisetest::event(shop()), 0);
        QCOMPARE(page.keywords(), QString("|cat|dog"));
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio g_ask 0 800 event"});
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(exercisetest::since(1), QStringList{"speech |cat|dog 1"});
    }

    // One turn: confidence 60 passes and places the pet, 59 asks again; the second failure in a
    // row ends the turn with a wrong row. Every row names the last right item.
    void turns_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("placed"); // the pet placed, or -1
        QTest::newRow("cat at 60") << QStringList{recognised("cat", 60)} << QStringList{"cue 27 yes"}
                                   << QStringList{"1 902 5"} << 0;
        QTest::newRow("dog at 59, then at 80")
            << QStringList{recognised("dog", 59), recognised("dog", 80)} << QStringList{"cue 26 again", "cue 27 yes"}
            << QStringList{"1 902 5"} << 2;
        QTest::newRow("twice too unsure") << QStringList{recognised("dog", 59), recognised("cat", 10)}
                                          << QStringList{"cue 26 again", "cue 26 yes"} << QStringList{"0 902 0"} << -1;
        QTest::newRow("no recognition at all")
            << QStringList{R"({"result":{"overall":80}})", QString()} << QStringList{"cue 26 again", "cue 26 yes"}
            << QStringList{"0 902 0"} << -1;
        // A confident name of no right pet places nothing, yet the turn counts as right.
        QTest::newRow("fish at 90") << QStringList{recognised("fish", 90)} << QStringList{"cue 27 yes"}
                                    << QStringList{"1 902 5"} << -1;
    }
    void turns()
    {
        QFETCH(QStringList, results);
        QFETCH(QStringList, cues);
        QFETCH(QStringList, rows);
        QFETCH(int, placed);
        StudyRowSink sink;
        PrimaryPetShop page;
        page.loadData(exercisetest::event(shop()), 0);
        CourseServiceFakes::mediaEnds("event");
        for (const QString &r : results) {
            CourseServiceFakes::speechResult(r);
            const QString cue = exercisetest::cues(CourseServiceFakes::requests()).last();
            QVERIFY(page.againButton()->isHidden());
            CourseServiceFakes::cueEnds(cue.section(' ', 2));
        }
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(CourseServiceFakes::requests().filter("speech").size(), results.size());
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(page.layers().at(i)->styleSheet().contains(QString("g_in%1").arg(i)), i == placed);
            QCOMPARE(FittedPicture::fileOn(page.petLabels().at(i)).isEmpty(), i == placed);
        }
        QVERIFY(!page.againButton()->isHidden());
        QVERIFY(!page.noneButton()->isHidden());
    }

    // Naming a placed pet again moves nothing more; "没有了" moves on once, 2000 ms later.
    void anotherTurnThenNone()
    {
        StudyRowSink sink;
        PrimaryPetShop page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(shop()), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(recognised("cat", 70));
        CourseServiceFakes::cueEnds("yes");
        page.againButton()->click();
        QVERIFY(page.againButton()->isHidden());
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(recognised("cat", 70));
        CourseServiceFakes::cueEnds("yes");
        QVERIFY(page.layers().at(0)->styleSheet().contains("g_in0"));
        QVERIFY(page.layers().at(2)->styleSheet().isEmpty());
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 902 5", "1 902 5"}));
        page.noneButton()->click();
        page.noneButton()->click();
        page.againButton()->click();
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 2000);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
    }

    // A failed turn left open does not make the next event's first failure final; a result of
    // the event left behind is not taken by the next one.
    void nextEventStartsAfresh()
    {
        StudyRowSink sink;
        PrimaryPetShop page;
        page.loadData(exercisetest::event(shop()), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(recognised("dog", 20));
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::holdSpeechResult(recognised("dog", 90));
        page.stopPlayMedia(false);
        // The course page lets the media play again when it shows the next event.
        ZoRouterManager::instance()->setStopMediaFlag(false);
        page.loadData(exercisetest::event(shop()), 1);
        CourseServiceFakes::deliverHeldSpeech();
        QVERIFY(page.layers().at(2)->styleSheet().isEmpty());
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(recognised("dog", 20));
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 again"});
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        QVERIFY(page.againButton()->isHidden());
    }
};

QTEST_MAIN(TstGamesPetShop)
#include "tst_gamespetshop.moc"
