// A dialogue read sentence by sentence: the bubbles by speaker turn, the grey, black and scored
// sentences, the cues 18/19/20 with the row written when the cue ends, the one retry, and
// results or cues of a sentence the page has left.

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "primarydialoguereadingsr.h"
#include "primarydialoguereadingsritem.h"
#include "primaryfixtures.h"
#include "studyrowsink.h"

namespace {

const QString kGrey = "<font color=\"#999999\">%1 </font>";
const QString kBlack = "<font color=\"#000000\">%1 </font>";
const QString kBlue = "<font color=\"#17B6FE\">%1 </font>";
const QString kRed = "<font color=\"#C50A0A\">%1 </font>";

QJsonObject line(const QString &speaker, const QString &answer, int contentId, const QStringList &steps = {"sr"})
{
    return {{"type", "primary_dialogue_reading_sr"},
            {"name", speaker},
            {"avatar", speaker == "Tom" ? "p_left.png" : "p_right.png"},
            {"answer", answer},
            {"media_type", "audio"},
            {"media_filename", "p_dialogue.mp3"},
            {"timeRange", "0:01:000-0:03:000"},
            {"content_id", contentId},
            {"scores", 4},
            {"childEvents", primaryfixture::steps(steps)}};
}

// Tom, Tom, Amy, Tom: three turns.
QJsonArray dialogue()
{
    return {line("Tom", "Hello, Amy!", 8101), line("Tom", "How are you?", 8102), line("Amy", "Fine, thanks.", 8103),
            line("Tom", "Let's go.", 8104)};
}

QString result(int overall, const QList<int> &scores)
{
    QJsonArray details;
    for (int s : scores)
        details.append(QJsonObject{{"word", "w"}, {"score", s}});
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"result", QJsonObject{{"overall", overall}, {"details", details}}}})
            .toJson(QJsonDocument::Compact));
}

QList<PrimaryDialogueReadingSrItem *> bubbles(QWidget *page)
{
    return page->findChildren<PrimaryDialogueReadingSrItem *>();
}

QString bubbleText(QWidget *page, int n)
{
    return bubbles(page).value(n)->textLabel()->text();
}

} // namespace

class TstPrimaryDialogueReading : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    void open(PrimaryDialogueReadingSr &page, const QJsonArray &events, int step = 0)
    {
        page.setChildEvents(exercisetest::events(events));
        page.loadData(exercisetest::event(events.at(step).toObject()), step);
    }

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // One bubble per turn, the sides alternating by bubble; the first sentence black, the rest grey.
    void turns()
    {
        PrimaryDialogueReadingSr page;
        open(page, dialogue());
        const auto items = bubbles(&page);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0)->side(), QString("left"));
        QCOMPARE(items.at(1)->side(), QString("right"));
        QCOMPARE(items.at(2)->side(), QString("left"));
        QCOMPARE(bubbleText(&page, 0), kBlack.arg("Hello, Amy!") + kGrey.arg("How are you?"));
        QCOMPARE(bubbleText(&page, 1), kGrey.arg("Fine, thanks."));
        QCOMPARE(bubbleText(&page, 2), kGrey.arg("Let's go."));
        QVERIFY(!page.findChild<QWidget *>("widgetRight", Qt::FindDirectChildrenOnly));
        QVERIFY(items.at(1)->findChild<QWidget *>("widgetRight")->isVisibleTo(items.at(1)));
        QVERIFY(!items.at(1)->findChild<QWidget *>("widgetLeft")->isVisibleTo(items.at(1)));
    }

    // A pass: the words take their colours at once, cue 18, and the row only when the cue ends.
    // Failures: cue 19 and the sentence black again for the retry, then cue 20 and the wrong row;
    // the coloured words stay. The later sentence turns black when it is loaded.
    void readings()
    {
        StudyRowSink sink;
        PrimaryDialogueReadingSr page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        const QJsonArray events = dialogue();
        open(page, events);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio p_dialogue 1000 3000 event"});
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech Hello, Amy! 0"));
        CourseServiceFakes::speechResult(result(80, {90, 50}));
        QCOMPARE(bubbleText(&page, 0), kBlue.arg("Hello,") + kRed.arg("Amy!") + kGrey.arg("How are you?"));
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 18 playNext"));
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        CourseServiceFakes::cueEnds("playNext");
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 8101 4"});
        QVERIFY(page.getCorrectFlag());
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);

        page.loadData(exercisetest::event(events.at(1).toObject()), 1);
        QCOMPARE(bubbleText(&page, 0), kBlue.arg("Hello,") + kRed.arg("Amy!") + kBlack.arg("How are you?"));
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(result(40, {90, 20, 20}));
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 19 repeat"));
        const QString scored = kBlue.arg("How") + kRed.arg("are") + kRed.arg("you?");
        QVERIFY(bubbleText(&page, 0).endsWith(scored));
        CourseServiceFakes::cueEnds("repeat");
        QVERIFY(bubbleText(&page, 0).endsWith(kBlack.arg("How are you?")));
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech How are you? 0"));
        CourseServiceFakes::speechResult(result(30, {20, 20, 90}));
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 20 repeat"));
        CourseServiceFakes::cueEnds("repeat");
        QVERIFY(bubbleText(&page, 0).endsWith(kRed.arg("How") + kRed.arg("are") + kBlue.arg("you?")));
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 8101 4", "0 8102 0"}));
        QVERIFY(!page.getCorrectFlag());
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());

        // The next sentence is in the right bubble and gets its own retry.
        page.loadData(exercisetest::event(events.at(2).toObject()), 2);
        QCOMPARE(bubbleText(&page, 1), kBlack.arg("Fine, thanks."));
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(result(20, {20, 20}));
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 19 repeat"));
    }

    // What the engine may send besides a score: no colours, a failure like a low score.
    void unscoredReading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("empty") << QString();
        QTest::newRow("engine message") << QString(R"({"errId":60010,"error":"no voice"})");
    }
    void unscoredReading()
    {
        QFETCH(QString, json);
        PrimaryDialogueReadingSr page;
        open(page, dialogue());
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(json);
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 19 repeat"));
        QCOMPARE(bubbleText(&page, 0), kBlack.arg("Hello, Amy!") + kGrey.arg("How are you?"));
        CourseServiceFakes::cueEnds("repeat");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech Hello, Amy! 0"));
    }

    // The engine scores the words it was sent, blanks simplified; a doubled blank in the part
    // file must not shift the colours of the words after it.
    void doubledBlank()
    {
        PrimaryDialogueReadingSr page;
        open(page, {line("Tom", "Hello,  Amy!", 8101)});
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech Hello, Amy! 0"));
        CourseServiceFakes::speechResult(result(50, {30, 90}));
        QCOMPARE(bubbleText(&page, 0), kRed.arg("Hello,") + kBlue.arg("Amy!"));
    }

    // A sentence without its own sound, or with a kind of media the page cannot play, goes to
    // its steps at once; a step the page does not know is passed over.
    void withoutSound_data()
    {
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("file");
        QTest::newRow("no media") << "" << "";
        QTest::newRow("a picture") << "image" << "p_left.png";
    }
    void withoutSound()
    {
        QFETCH(QString, mediaType);
        QFETCH(QString, file);
        PrimaryDialogueReadingSr page;
        QJsonObject e = line("Tom", "Hello, Amy!", 8101, {"wave", "sr"});
        e.insert("media_type", mediaType);
        e.insert("media_filename", file);
        open(page, {e});
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech Hello, Amy! 0"});
    }

    // A reading of a sentence the page has left, or its cue ending after a stop, writes nothing
    // and colours nothing.
    void leftBehind()
    {
        StudyRowSink sink;
        PrimaryDialogueReadingSr page;
        const QJsonArray events = dialogue();
        open(page, events);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::holdSpeechResult(result(90, {90, 90}));
        page.loadData(exercisetest::event(events.at(1).toObject()), 1);
        CourseServiceFakes::deliverHeldSpeech();
        QCOMPARE(bubbleText(&page, 0), kBlack.arg("Hello, Amy!") + kBlack.arg("How are you?"));
        QVERIFY(!exercisetest::cues(CourseServiceFakes::requests()).contains("cue 18 playNext"));

        ZoRouterManager::instance()->setStopMediaFlag(false);
    }

    // The pupil leaves while the praise plays: the reading was decided, so its row is kept, but
    // the left sentence's next step does not start.
    void leftDuringTheCue()
    {
        StudyRowSink sink;
        PrimaryDialogueReadingSr page;
        open(page, {line("Tom", "Hello, Amy!", 8101, {"sr", "record"})});
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(result(90, {90, 90}));
        page.stopPlayMedia(false);
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::cueEnds("playNext");
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 8101 4"});
        QVERIFY(!CourseServiceFakes::requests().contains("record"));
        ZoRouterManager::instance()->setStopMediaFlag(false);
    }

    // Loading a later sentence brings its bubble to the top of the view.
    void scrollsToTheSentence()
    {
        QJsonArray events;
        for (int i = 0; i < 12; ++i)
            events.append(line(i % 2 ? "Amy" : "Tom", QString("Sentence number %1.").arg(i), 8200 + i));
        PrimaryDialogueReadingSr page;
        page.resize(800, 400);
        page.show();
        open(page, events);
        page.loadData(exercisetest::event(events.at(9).toObject()), 9);
        // The content is laid out after the load; the bubble comes up once it is.
        QScrollBar *bar = page.findChild<QScrollArea *>("scrollArea")->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), qMin(bubbles(&page).at(9)->y(), bar->maximum()));
        QVERIFY(bar->value() > 0);
    }
};

QTEST_MAIN(TstPrimaryDialogueReading)
#include "tst_primarydialoguereading.moc"
