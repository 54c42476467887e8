// Reading aloud under a picture: the caption coloured word by word (or as one when the engine's
// words do not match), the cue a short pause after the result, one retry, the steps that follow a
// pass, the hand-over, and results or cues of an event the page has left.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "primaryfixtures.h"
#include "primaryreadingsrwidget.h"
#include "studyrowsink.h"
#include "zodatamanager.h"

namespace {

QJsonObject reading(const QStringList &steps = {"sr"}, int contentId = 7101)
{
    return {{"type", "primary_sr_reading"},
            {"text", "I like apples."},
            {"answer", "I  like apples. "},
            {"picture", "p_apple.png"},
            {"media_type", "audio"},
            {"media_filename", "p_read.mp3"},
            {"timeRange", "0:00:000-0:02:000"},
            {"content_id", contentId},
            {"scores", 5},
            {"childEvents", primaryfixture::steps(steps)}};
}

QString result(int overall, const QList<int> &scores)
{
    QJsonArray details;
    const QStringList words{"I", "like", "apples.", "too"};
    for (int i = 0; i < scores.size(); ++i)
        details.append(QJsonObject{{"word", words.value(i)}, {"score", scores.at(i)}});
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"tokenId", "t"},
                                                       {"result", QJsonObject{{"overall", overall}, {"details", details}}}})
                                 .toJson(QJsonDocument::Compact));
}

// The cue waits as the page's one deferred step.
QTimer *cueTimer(QObject *page)
{
    return exercisetest::laterTimer(page);
}

// The cue's pause passes at once.
void cueNow(QObject *page)
{
    QTimer *t = cueTimer(page);
    QVERIFY(t && t->isActive());
    QCOMPARE(t->interval(), 300);
    exercisetest::fireNow(t);
}

QString caption(QWidget *page)
{
    return page->findChild<QLabel *>("label_text")->text();
}

} // namespace

class TstPrimaryReadingSr : public QObject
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

    // The caption after a reading: word colours when the engine scored every word, one colour by
    // the overall otherwise; the row at once, the cue 300 ms later.
    void judge_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("cue");
        const QString blue = "<font color=\"#17B6FE\">%1 </font>";
        const QString red = "<font color=\"#C50A0A\">%1 </font>";
        QTest::newRow("every word") << result(75, {90, 40, 80}) << blue.arg("I") + red.arg("like") + blue.arg("apples.")
                                    << QStringList{"1 7101 5"} << "cue 27 playNext";
        QTest::newRow("words missing, passed") << result(70, {90, 40})
                                               << "<font color=\"#17B6FE\">I like apples.</font>"
                                               << QStringList{"1 7101 5"} << "cue 27 playNext";
        QTest::newRow("too many words, failed") << result(30, {90, 40, 20, 10})
                                                << "<font color=\"#C50A0A\">I like apples.</font>" << QStringList{}
                                                << "cue 26 repeat";
        QTest::newRow("engine message") << QString(R"({"errId":60010})")
                                        << "<font color=\"#C50A0A\">I like apples.</font>" << QStringList{}
                                        << "cue 26 repeat";
        QTest::newRow("empty result") << QString() << "<font color=\"#C50A0A\">I like apples.</font>" << QStringList{}
                                      << "cue 26 repeat";
    }
    void judge()
    {
        QFETCH(QString, json);
        QFETCH(QString, caption);
        QFETCH(QStringList, rows);
        QFETCH(QString, cue);
        StudyRowSink sink;
        PrimaryReadingSRWidget page;
        page.loadData(exercisetest::event(reading()), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio p_read 0 2000 event"});
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech I like apples. 0"));
        CourseServiceFakes::speechResult(json);
        QCOMPARE(::caption(&page), caption);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QVERIFY(!CourseServiceFakes::requests().last().startsWith("cue"));
        cueNow(&page);
        QCOMPARE(CourseServiceFakes::requests().last(), cue);
    }

    // A failed reading is read again with the caption reset; the second failure writes the wrong
    // row, clears the flag and goes on with the next step; a pass also goes on with the steps.
    void retryAndSteps()
    {
        StudyRowSink sink;
        PrimaryReadingSRWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(reading({"sr", "record"})), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(result(20, {20, 20, 20}));
        cueNow(&page);
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::cueEnds("repeat");
        QCOMPARE(caption(&page), QString("I like apples."));
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech I like apples. 0"});
        CourseServiceFakes::speechResult(result(10, {10, 10, 10}));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 7101 0"});
        cueNow(&page);
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 26 playNext"));
        CourseServiceFakes::cueEnds("playNext");
        QVERIFY(!page.getCorrectFlag());
        QCOMPARE(CourseServiceFakes::requests().last(), QString("record"));
        CourseServiceFakes::recordingStops();
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);

        // The next reading has its own retry; a pass sets the flag and runs the next step.
        page.loadData(exercisetest::event(reading({"sr", "replay"}, 7102)), 1);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(result(20, {20, 20, 20}));
        cueNow(&page);
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 26 repeat"));
        CourseServiceFakes::cueEnds("repeat");
        CourseServiceFakes::speechResult(result(88, {90, 90, 90}));
        cueNow(&page);
        CourseServiceFakes::cueEnds("playNext");
        QVERIFY(page.getCorrectFlag());
        QCOMPARE(CourseServiceFakes::requests().last(), QString("replay"));
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"0 7101 0", "1 7102 5"}));
    }

    // Without steps the next event follows the media at once; without media the steps start at
    // once; a picture to show goes on as well.
    void noStepsNoMedia_data()
    {
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("first");
        QTest::newRow("no steps") << "audio" << "p_read.mp3" << QStringList{} << "audio p_read 0 2000 event";
        QTest::newRow("no media") << "" << "" << QStringList{"record"} << "record";
        QTest::newRow("picture only") << "image" << "p_apple.png" << QStringList{"record"} << "record";
    }
    void noStepsNoMedia()
    {
        QFETCH(QString, mediaType);
        QFETCH(QString, file);
        QFETCH(QStringList, steps);
        QFETCH(QString, first);
        PrimaryReadingSRWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        QJsonObject e = reading(steps);
        e.insert("media_type", mediaType);
        e.insert("media_filename", file);
        page.loadData(exercisetest::event(e), 0);
        QCOMPARE(CourseServiceFakes::requests().value(0), first);
        if (steps.isEmpty()) {
            QCOMPARE(next.count(), 0);
            CourseServiceFakes::mediaEnds("event");
            QCOMPARE(next.count(), 1);
        }
    }

    // A result or a cue pause of a reading the page has left does nothing to the next one.
    void leftBehind()
    {
        StudyRowSink sink;
        PrimaryReadingSRWidget page;
        page.loadData(exercisetest::event(reading()), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(result(90, {90, 90, 90}));
        QVERIFY(cueTimer(&page)->isActive());
        page.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        page.loadData(exercisetest::event(reading({"sr"}, 7102)), 1);
        QVERIFY(!cueTimer(&page)->isActive());
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::holdSpeechResult(result(90, {90, 90, 90}));
        page.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        page.loadData(exercisetest::event(reading({"sr"}, 7103)), 2);
        CourseServiceFakes::deliverHeldSpeech();
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 7101 5"});
        QVERIFY(!cueTimer(&page)->isActive());
        QVERIFY(!exercisetest::cues(CourseServiceFakes::requests()).contains("cue 27 playNext"));
    }

    // The caption strip by school type; white on translucent black for look-and-listen.
    void captionStyle()
    {
        for (int school : {1, 2, 3, 4}) {
            ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(school));
            PrimaryReadingSRWidget page;
            page.loadData(exercisetest::event(reading({})), 0);
            QCOMPARE(page.findChild<QWidget *>("widget_2")->styleSheet(),
                     school <= 2 ? QString("background-color: #6d6d6d;") : QString("background-color: #143a84;"));
        }
        PrimaryReadingSRWidget page;
        QJsonObject e = reading({});
        e.insert("type", "middle_look_and_listen");
        page.loadData(exercisetest::event(e), 0);
        QVERIFY(page.findChild<QLabel *>("label_text")->styleSheet().contains("rgba(0, 0, 0,0.4)"));
        QVERIFY(page.findChild<QWidget *>("widget_2")->testAttribute(Qt::WA_TranslucentBackground));
    }
};

QTEST_MAIN(TstPrimaryReadingSr)
#include "tst_primaryreadingsr.moc"
