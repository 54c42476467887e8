// A score that the engine delivers late must not answer the next sentence. Each primary speaking
// page runs on the real speech service with the fake microphone and an engine that keeps its
// results back: sentence A is loaded and left as the bottom bar's next button leaves it, sentence
// B is loaded, and only then does A's score arrive. B must still wait for its own answer (no row,
// no cue, no further speech), and B's own score must still count.

#include <QtTest>
#include <functional>

#include "courseservicefakes.h"
#include "exerciseservices.h"
#include "exercisetestkit.h"
#include "latespeechrig.h"
#include "primarydialoguereadingsr.h"
#include "primaryfixtures.h"
#include "primaryreadingsrwidget.h"
#include "primaryvocabularyquizsentence.h"
#include "questionandanswersr.h"
#include "rolelistenandrepeatsr.h"
#include "scriptedengine.h"
#include "sentencebysentencewidget.h"
#include "speechrecognitionmanage.h"
#include "studyrowsink.h"

namespace {

const QByteArray kRightResult =
    R"({"tokenId":"late","result":{"overall":92,"conf":92,"rec":"cat","details":[]}})"
    "                                                                                ";

// The event without media: its spoken step starts as it loads.
QJsonObject spokenAtOnce(QJsonObject e, int contentId)
{
    for (const char *k : {"media_type", "media_filename", "timeRange"})
        e.remove(QLatin1String(k));
    e.insert("childEvents", primaryfixture::steps({"sr"}));
    e.insert("content_id", contentId);
    return e;
}
} // namespace

class TstPrimaryLateSpeech : public QObject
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
        m_rig.setUpTest(kRightResult);
    }
    void cleanup() { m_rig.tearDownTest(); }
    void cleanupTestCase() { m_rig.tearDownCase(); }

    void lateScoreOfTheLeftSentence_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("sentence") << "sentence";
        QTest::newRow("role line") << "role";
        QTest::newRow("question") << "question";
        QTest::newRow("read aloud") << "read aloud";
        QTest::newRow("dialogue") << "dialogue";
        QTest::newRow("picture quiz") << "quiz";
    }
    void lateScoreOfTheLeftSentence()
    {
        QFETCH(QString, page);
        std::unique_ptr<ZamtoCourseWidgetBase> w;
        QJsonObject e;
        if (page == "sentence") {
            w.reset(new SentenceBySentenceWidget);
            e = primaryfixture::sentence();
        } else if (page == "role") {
            w.reset(new RoleListenAndRepeatSr);
            e = primaryfixture::roleLine();
        } else if (page == "question") {
            w.reset(new QuestionAndAnswerSr);
            e = primaryfixture::question();
        } else if (page == "read aloud") {
            w.reset(new PrimaryReadingSRWidget);
            e = primaryfixture::sentence();
            e.insert("type", "primary_sr_reading");
            e.insert("answer", e.value("text"));
        } else if (page == "quiz") {
            w.reset(new PrimaryVocabularyQuizSentence);
            e = primaryfixture::sentence();
            e.insert("type", "primary_vocabulary_quiz_sentence");
            e.insert("items", QJsonArray{QJsonObject{{"isCorrect", true}, {"text", "I like apples."}, {"id", 77}}});
        } else {
            auto *d = new PrimaryDialogueReadingSr;
            w.reset(d);
            e = primaryfixture::sentence();
            e.insert("type", "primary_dialogue_reading_sr");
            e.insert("answer", e.value("text"));
            d->setChildEvents(exercisetest::events({spokenAtOnce(e, 6001), spokenAtOnce(e, 6002)}));
        }
        StudyRowSink sink;
        ZoRouterManager *router = ZoRouterManager::instance();
        w->loadData(exercisetest::event(spokenAtOnce(e, 6001)), 0);
        QCOMPARE(m_rig.speechTexts().size(), 1);
        QCOMPARE(speech()->recordState(), RECORD_RECORDING);

        speech()->recordStop(QStringLiteral("end"));
        w->stopPlayMedia(false);
        router->setStopMediaFlag(false);
        const int requestsAtB = CourseServiceFakes::requests().size();
        w->loadData(exercisetest::event(spokenAtOnce(e, 6002)), 1);
        QCOMPARE(m_rig.speechTexts().size(), 2);
        QCOMPARE(speech()->recordState(), RECORD_RECORDING);

        QCOMPARE(engineAnswers(), 1);
        QCOMPARE(actions(sink, requestsAtB, 2), QStringList());

        speech()->recordStop(QString());
        QCOMPARE(engineAnswers(), 1);
        // The dialogue writes its row when the praise ends.
        if (page == "dialogue")
            CourseServiceFakes::cueEnds("playNext");
        // The quiz files its row under the right option's id.
        const QString row = page == "question" ? "1 6002 8" : page == "quiz" ? "1 77 10" : "1 6002 10";
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
        w->stopPlayMedia(true);
    }
};

QTEST_MAIN(TstPrimaryLateSpeech)
#include "tst_primarylatespeech.moc"
