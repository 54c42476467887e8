// A score that the engine delivers late must not answer the next sentence. Each primary speaking
// page runs on the real speech service with the fake microphone and an engine that keeps its
// results back: sentence A is loaded and left as the bottom bar's next button leaves it, sentence
// B is loaded, and only then does A's score arrive. B must still wait for its own answer (no row,
// no cue, no further speech), and B's own score must still count.

#include <QtTest>
#include <cmath>
#include <functional>

#include "courseservicefakes.h"
#include "exerciseservices.h"
#include "exercisetestkit.h"
#include "mediadialogs.h"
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
#include "wavfile.h"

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

QString writeTone(const QString &path)
{
    QAudioFormat f;
    f.setSampleRate(16000);
    f.setChannelCount(1);
    f.setSampleSize(16);
    f.setCodec("audio/pcm");
    f.setByteOrder(QAudioFormat::LittleEndian);
    f.setSampleType(QAudioFormat::SignedInt);
    QByteArray pcm(16000 * 2, '\0');
    auto *s = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < 16000; ++i)
        s[i] = qint16(6000 * std::sin(2 * M_PI * 330 * i / 16000.0));
    WavFileWriter w;
    w.open(path, f);
    w.append(pcm);
    w.close();
    return path;
}

} // namespace

class TstPrimaryLateSpeech : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QTemporaryDir m_tmp;
    QStringList m_speech;

    SpeechRecognitionManage *speech() { return SpeechRecognitionManage::instance(); }

    int engineAnswers()
    {
        const int n = scriptedengine::deliverHeld();
        scriptedengine::waitIdle();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return n;
    }

    QStringList actions(const StudyRowSink &sink, int requestsFrom, int speechFrom)
    {
        QStringList out = exercisetest::rows(sink.groupId());
        out += exercisetest::cues(exercisetest::since(requestsFrom));
        for (const QString &s : m_speech.mid(speechFrom))
            out << "speech " + s;
        return out;
    }

private slots:
    void initTestCase()
    {
        qputenv("YELT_FAKE_MIC_SPEED", "20");
        qputenv("YELT_FAKE_MIC_WAV", writeTone(m_tmp.filePath("mic.wav")).toUtf8());
        mediadialogs::setMessageBoxHook([](const QString &, const QString &, const QString &, const QString &, bool) {
            return 0;
        });
        mediadialogs::setToastHook([](const QString &, int) {});
        CourseServiceFakes::install();
        const auto real = ExerciseServices::defaults().startSpeech;
        ExerciseServices::instance().startSpeech = [this, real](const QString &text, int mode) {
            m_speech << text;
            return real(text, mode);
        };
        speech()->setEngineApi(scriptedengine::api());
        speech()->setTimerIntervals(20, 25000, 5000);
    }
    void init()
    {
        exercisetest::openPart(m_root, {});
        scriptedengine::Script script;
        script.resultMessage = kRightResult;
        script.holdResults = true;
        scriptedengine::reset(script);
        speech()->engineInit();
        CourseServiceFakes::clearRequests();
        m_speech.clear();
    }
    void cleanup()
    {
        speech()->recordStop(QStringLiteral("end"));
        scriptedengine::reset();
        QCoreApplication::processEvents();
    }
    void cleanupTestCase() { qunsetenv("YELT_FAKE_MIC_WAV"); }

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
        QCOMPARE(m_speech.size(), 1);
        QCOMPARE(speech()->recordState(), RECORD_RECORDING);

        speech()->recordStop(QStringLiteral("end"));
        w->stopPlayMedia(false);
        router->setStopMediaFlag(false);
        const int requestsAtB = CourseServiceFakes::requests().size();
        w->loadData(exercisetest::event(spokenAtOnce(e, 6002)), 1);
        QCOMPARE(m_speech.size(), 2);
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
