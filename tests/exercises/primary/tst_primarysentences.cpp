// The primary speaking frame as the sentence page runs it: the judge (trophies, cues, rows, one
// retry per sentence), the order of prompts, media and child steps, the hold frame of a video,
// the hand-over, and results or ends that arrive for an event the page has left.

#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "primaryfixtures.h"
#include "primarytestkit.h"
#include "sentencebysentencewidget.h"
#include "studyrowsink.h"
#include "topcontrolwidget.h"

using primarytest::litTrophies;

namespace {

QString overall(const QJsonValue &value)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"result", QJsonObject{{"overall", value}, {"details", QJsonArray()}}}})
            .toJson(QJsonDocument::Compact));
}

} // namespace

class TstPrimarySentences : public QObject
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

    // One attempt judged as the family sees it: the trophies it lights, the cue, and the row,
    // which carries the event's scores and never the spoken one.
    void judge_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("trophies");
        QTest::addColumn<QString>("cue");
        QTest::addColumn<QStringList>("rows");
        const QStringList right{"1 5101 10"};
        QTest::newRow("59") << overall(59) << 0 << "cue 26 again" << QStringList{};
        QTest::newRow("60") << overall(60) << 1 << "cue 27 yes" << right;
        QTest::newRow("70") << overall(70) << 1 << "cue 27 yes" << right;
        QTest::newRow("71") << overall(71) << 2 << "cue 27 yes" << right;
        QTest::newRow("79") << overall(79) << 2 << "cue 27 yes" << right;
        QTest::newRow("80") << overall(80) << 3 << "cue 27 yes" << right;
        QTest::newRow("100") << overall(100) << 3 << "cue 27 yes" << right;
        QTest::newRow("score as text") << overall("85") << 3 << "cue 27 yes" << right;
        QTest::newRow("no overall") << QString(R"({"errId":60010,"error":"no speech"})") << 0 << "cue 26 again"
                                    << QStringList{};
        QTest::newRow("empty result") << QString() << 0 << "cue 26 again" << QStringList{};
    }
    void judge()
    {
        QFETCH(QString, result);
        QFETCH(int, trophies);
        QFETCH(QString, cue);
        QFETCH(QStringList, rows);
        StudyRowSink sink;
        TopControlWidget bar;
        SentenceBySentenceWidget page;
        page.setTopControlWidget(&bar);
        QCOMPARE(litTrophies(bar), -1);
        page.loadData(exercisetest::event(primaryfixture::sentence({"sr"})), 0);
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech I like apples. 0"));
        CourseServiceFakes::speechResult(result);
        QCOMPARE(litTrophies(bar), trophies);
        QCOMPARE(CourseServiceFakes::requests().last(), cue);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(page.getCorrectFlag(), !rows.isEmpty());
    }

    // A failure asks again; a second failure in a row writes one wrong row and moves on; the next
    // sentence starts with its own retry, also after a sentence that ended wrong.
    void retry()
    {
        StudyRowSink sink;
        TopControlWidget bar;
        SentenceBySentenceWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.setTopControlWidget(&bar);
        page.loadData(exercisetest::event(primaryfixture::sentence({"sr"})), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(40));
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::cueEnds("again");
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech I like apples. 0"});
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 26 yes"));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 5101 0"});
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(next.count(), 0);
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 400);
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);

        // The next sentence's first failure is a retry, not a second wrong row.
        page.setTopControlWidget(&bar);
        page.loadData(exercisetest::event(primaryfixture::sentence({"sr"}, 5102)), 1);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(20));
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 26 again"));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 5101 0"});
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(exercisetest::speechText(75));
        QCOMPARE(litTrophies(bar), 2);
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"0 5101 0", "1 5102 10"}));
    }

    // The order of requests of one event: prompts (first event of the part only), media with the
    // picture, then the child steps; a pass ends the event even with steps left.
    void steps()
    {
        exercisetest::openPart(m_root, {{"systems", primaryfixture::prompts()}});
        CourseServiceFakes::clearRequests();
        StudyRowSink sink;
        SentenceBySentenceWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(primaryfixture::sentence({"record", "replay", "sr", "record"})), 0);
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        auto *picture = page.findChild<QLabel *>("labelPic");
        QVERIFY(picture->styleSheet().contains("p_apple"));
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::recordingStops();
        CourseServiceFakes::playbackStops();
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio p_intro1 0 3000 system", "audio p_intro2 3000 5500 system",
                              "audio p_sentence 1000 4000 event", "record", "replay", "speech I like apples. 0",
                              "cue 27 yes"}));
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);

        // The second event of the part starts with its own media, and a "repeat" step plays it
        // again before the next step.
        CourseServiceFakes::clearRequests();
        page.loadData(exercisetest::event(primaryfixture::sentence({"repeat", "sr"}, 5102)), 1);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio p_sentence 1000 4000 event", "audio p_sentence 1000 4000 event",
                              "speech I like apples. 0"}));
    }

    // While the prompts play a video event shows its first frame; then its range plays.
    void videoHold()
    {
        exercisetest::openPart(m_root, {{"systems", primaryfixture::prompts()}});
        CourseServiceFakes::clearRequests();
        SentenceBySentenceWidget page;
        page.loadData(exercisetest::event(primaryfixture::videoSentence()), 0);
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"video p_clip 1000 4000 pause", "audio p_intro1 0 3000 system"}));
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("video p_clip 1000 4000 event"));
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech I like apples. 0"));
    }

    // Events without steps, or with media this page cannot show, go on by themselves.
    void noSteps_data()
    {
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QStringList>("ends");
        QTest::newRow("audio") << "audio" << QStringList{"event"};
        QTest::newRow("no media") << "" << QStringList{};
        QTest::newRow("unknown media") << "flash" << QStringList{};
    }
    void noSteps()
    {
        QFETCH(QString, mediaType);
        QFETCH(QStringList, ends);
        SentenceBySentenceWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        QJsonObject e = primaryfixture::sentence({});
        e.insert("media_type", mediaType);
        page.loadData(exercisetest::event(e), 0);
        for (const QString &invoker : ends)
            CourseServiceFakes::mediaEnds(invoker);
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 400);
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);
    }

    // A score, a cue end or a segment end of a sentence the page has left does nothing to the
    // next one; the pending hand-over of the left sentence dies with it.
    void lateReports()
    {
        StudyRowSink sink;
        SentenceBySentenceWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(primaryfixture::sentence({"sr"})), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::holdSpeechResult(exercisetest::speechText(95));
        page.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        page.loadData(exercisetest::event(primaryfixture::sentence({"sr"}, 5102)), 1);
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        CourseServiceFakes::cueEnds("yes");
        CourseServiceFakes::cueEnds("again");
        QVERIFY(!exercisetest::playNextTimer(&page) || !exercisetest::playNextTimer(&page)->isActive());
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(exercisetest::speechText(65));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 5102 10"});

        // Left while the right cue plays: its end and the hand-over are gone.
        page.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        page.loadData(exercisetest::event(primaryfixture::sentence({"sr"}, 5103)), 2);
        CourseServiceFakes::cueEnds("yes");
        QVERIFY(!exercisetest::playNextTimer(&page) || !exercisetest::playNextTimer(&page)->isActive());
        QCOMPARE(next.count(), 0);
    }
};

QTEST_MAIN(TstPrimarySentences)
#include "tst_primarysentences.moc"
