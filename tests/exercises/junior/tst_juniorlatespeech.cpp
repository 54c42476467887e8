// A spoken answer scored late must not answer the next question. Every junior page that starts
// speech as an event loads runs on the real speech service with the fake microphone and an engine
// that keeps its results back: sentence A is loaded and left as the bottom bar's next button
// leaves it, sentence B is loaded, and only then does A's score arrive. B must still wait for its
// own answer (no row, no cue, no further speech), and B's own score must still count.

#include <QtTest>
#include <functional>

#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "exerciseservices.h"
#include "juniorfixtures.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "latespeechrig.h"
#include "mreadandspeakclozesrwidget.h"
#include "mreadandspeakfillinsrwidget.h"
#include "mreadandspeaksentenceformationsrwidget.h"
#include "mreadingsrwidget.h"
#include "mrecappassagereadingsrwidget.h"
#include "mrecappassagerepetitionsrwidget.h"
#include "mreviewmultiplechoicesspeakwidget.h"
#include "mvocabularyquizsentencesrwidget.h"
#include "mvocabularyreadingsrwidget.h"
#include "scriptedengine.h"
#include "speechrecognitionmanage.h"
#include "studyrowsink.h"
#include "vocabularyphotofixtures.h"
#include "zamtocomprehensionwidget.h"

namespace {

const QByteArray kRightResult =
    R"({"tokenId":"late","result":{"overall":92,"rec":"","details":[]}})"
    "                                                                                ";

QJsonObject without(QJsonObject o, std::initializer_list<const char *> keys)
{
    for (const char *k : keys)
        o.remove(QLatin1String(k));
    return o;
}

QJsonObject withId(QJsonObject o, int contentId)
{
    o.insert("content_id", contentId);
    return o;
}

const std::initializer_list<const char *> kMedia = {"media_type", "media_filename", "timeRange"};

// One page kind: its two events, how the course page builds and feeds it, and what the page
// waits for before it speaks, when that is not the load itself.
struct PageCase
{
    QJsonArray events; // A then B, or the part's list with A and B at steps first and first + 1
    int first = 0;
    bool newPagePerEvent = false; // the course page builds a new page for every event of the kind
    std::function<ZamtoCourseWidgetBase *(const QVector<kivranevents> &)> make;
    QString mediaEndBeforeSpeech; // the invoker of the segment that ends before the speech starts
};

QMap<QString, PageCase> cases()
{
    QMap<QString, PageCase> c;
    {
        // A passage read aloud: sentences without audio start their "sr" step at once.
        QJsonArray events = juniorfixture::reading();
        for (int i : {1, 2}) {
            QJsonObject e = without(events.at(i).toObject(), kMedia);
            e.insert("childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
            events.replace(i, e);
        }
        PageCase p;
        p.events = events;
        p.first = 1;
        p.make = [](const QVector<kivranevents> &list) {
            auto *w = new MReadingSrWidget;
            w->setKivranEvents(list, 1);
            return w;
        };
        c.insert("reading aloud", p);
    }
    {
        const QJsonObject a = juniorfixture::quizSentenceSr();
        PageCase p;
        p.events = {a, withId(a, 7101)};
        p.make = [](const QVector<kivranevents> &) { return new MVocabularyQuizSentenceSrWidget; };
        c.insert("sentence quiz", p);
    }
    {
        const QJsonObject a = juniorfixture::speakCloze();
        PageCase p;
        p.events = {a, withId(a, 8702)};
        p.make = [](const QVector<kivranevents> &) { return new MReadAndSpeakClozeSrWidget; };
        c.insert("spoken cloze", p);
    }
    {
        const QJsonObject a = without(juniorfixture::review(), kMedia);
        PageCase p;
        p.events = {a, withId(a, 6202)};
        p.newPagePerEvent = true;
        p.make = [](const QVector<kivranevents> &list) {
            auto *w = new MReviewMultipleChoicesSpeakWidget;
            w->setEventType(QStringLiteral("review_multipleChoices_speak"));
            w->setKivranEvents(list, 0);
            return w;
        };
        c.insert("review speaking", p);
    }
    {
        const QJsonObject a = juniorfixture::speakFillIn();
        PageCase p;
        p.events = {a, withId(a, 8202)};
        p.make = [](const QVector<kivranevents> &) { return new MReadAndSpeakFillInSrWidget; };
        c.insert("spoken fill-in", p);
    }
    {
        const QJsonObject a = juniorfixture::speakFormationSr();
        PageCase p;
        p.events = {a, withId(a, 8402)};
        p.make = [](const QVector<kivranevents> &) { return new MReadAndSpeakSentenceFormationSrWidget; };
        c.insert("spoken sentence formation", p);
    }
    {
        PageCase p;
        p.events = juniorfixture::recapReading();
        p.make = [](const QVector<kivranevents> &list) {
            auto *w = new MRecapPassageReadingSrWidget;
            w->setAllEventList(list);
            return w;
        };
        c.insert("recap reading", p);
    }
    {
        QJsonObject a = without(juniorfixture::recapRepetition(), kMedia);
        a.insert("childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
        PageCase p;
        p.events = {a, withId(a, 8902)};
        p.make = [](const QVector<kivranevents> &) { return new MRecapPassageRepetitionSrWidget; };
        c.insert("recap repetition", p);
    }
    {
        // The word is heard first; its end starts the speech.
        const QJsonObject a = vocabularyfixture::reading();
        PageCase p;
        p.events = {a, withId(vocabularyfixture::with(a, "text", "atlas"), 8202)};
        p.mediaEndBeforeSpeech = QStringLiteral("");
        p.make = [](const QVector<kivranevents> &list) {
            auto *w = new MVocabularyReadingSrWidget;
            w->setAllEventList(list);
            return w;
        };
        c.insert("vocabulary reading", p);
    }
    {
        // A question without options: its spoken step is all it asks.
        QJsonObject a = juniorfixture::comprehension();
        QJsonArray questions = a.value("multipleChoicesList").toArray();
        QJsonObject q = without(questions.at(0).toObject(), kMedia);
        q.remove("items");
        q.insert("childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
        a.insert("multipleChoicesList", QJsonArray{q});
        a = without(a, {"picture"});
        PageCase p;
        p.events = {a, withId(a, 5102)};
        p.newPagePerEvent = true;
        p.make = [](const QVector<kivranevents> &list) {
            auto *w = new ZamtoComprehensionWidget;
            w->setAllEventList(list);
            return w;
        };
        c.insert("comprehension speech step", p);
    }
    return c;
}
} // namespace

class TstJuniorLateSpeech : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    LateSpeechRig m_rig;

    SpeechRecognitionManage *speech() { return LateSpeechRig::speech(); }
    int engineAnswers() { return m_rig.engineAnswers(); }
    QStringList actions(const StudyRowSink &sink, int requestsFrom, int speechFrom)
    {
        return m_rig.actions(sink, requestsFrom, speechFrom);
    }

private slots:
    void initTestCase() { m_rig.setUpCase(); }
    void init()
    {
        exercisetest::openPart(m_root, {});
        ZoRouterManager::instance()->saveCurrentClassType(UNIT_MIDDLE_SCHOOL);
        m_rig.setUpTest(kRightResult);
    }
    void cleanup() { m_rig.tearDownTest(); }
    void cleanupTestCase() { m_rig.tearDownCase(); }

    void lateScoreOfTheLeftSentence_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString &name : cases().keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    void lateScoreOfTheLeftSentence()
    {
        QFETCH(QString, page);
        const PageCase c = cases().value(page);
        const QVector<kivranevents> list = exercisetest::events(c.events);
        const kivranevents a = list.at(c.first);
        const kivranevents b = list.at(c.first + 1);
        StudyRowSink sink;
        ZoRouterManager *router = ZoRouterManager::instance();

        QScopedPointer<ZamtoCourseWidgetBase> w(c.make(list));
        w->loadData(a, c.first);
        if (!c.mediaEndBeforeSpeech.isNull())
            CourseServiceFakes::mediaEnds(c.mediaEndBeforeSpeech);
        QCOMPARE(m_rig.speechTexts().size(), 1);
        QCOMPARE(speech()->recordState(), RECORD_RECORDING);

        // On, as the bottom bar's next button and the course page leave an event.
        speech()->recordStop(QStringLiteral("end"));
        w->stopPlayMedia(false);
        router->setStopMediaFlag(false);
        if (c.newPagePerEvent) {
            w->close();
            w.reset(c.make(list));
        }
        const int requestsAtB = CourseServiceFakes::requests().size();
        w->loadData(b, c.first + 1);
        if (!c.mediaEndBeforeSpeech.isNull())
            CourseServiceFakes::mediaEnds(c.mediaEndBeforeSpeech);
        QCOMPARE(m_rig.speechTexts().size(), 2);
        QCOMPARE(speech()->recordState(), RECORD_RECORDING);

        QCOMPARE(engineAnswers(), 1);
        QCOMPARE(actions(sink, requestsAtB, 2), QStringList());

        // B's own answer still counts.
        speech()->recordStop(QString());
        QCOMPARE(engineAnswers(), 1);
        QVERIFY2(!actions(sink, requestsAtB, 2).isEmpty(), "the page did not take its own score");
        w->stopPlayMedia(true);
    }

    // The learner finished A (its result is on the way) and then left it: still nobody's answer.
    void finishedThenLeftSentence()
    {
        const PageCase c = cases().value("sentence quiz");
        const QVector<kivranevents> list = exercisetest::events(c.events);
        StudyRowSink sink;
        QScopedPointer<ZamtoCourseWidgetBase> w(c.make(list));
        w->loadData(list.at(0), 0);
        speech()->recordStop(QString());
        w->stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        const int requestsAtB = CourseServiceFakes::requests().size();
        w->loadData(list.at(1), 1);
        QCOMPARE(engineAnswers(), 1);
        QCOMPARE(actions(sink, requestsAtB, 2), QStringList());
        w->stopPlayMedia(true);
    }
};

QTEST_MAIN(TstJuniorLateSpeech)
#include "tst_juniorlatespeech.moc"
