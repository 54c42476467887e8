// A "listen" request while the learner answers, on the real speech service with the fake
// microphone and an engine that keeps its results back: the recording stops, the question or
// sentence plays, and the engine's score for what was said, which arrives only then, is judged
// as the attempt it belongs to.

#include <QtTest>

#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "heighschoolsrreaing.h"
#include "latespeechrig.h"
#include "reviewcellwidgrt.h"
#include "reviewrepetitionitem.h"
#include "reviewreprtitionweight.h"
#include "seniorfixtures.h"
#include "speechrecognitionmanage.h"

namespace {

// The result the engine keeps back in each test, handed to the rig in init(); its overall of 88 is
// the score the stopped recording is judged by.
const QByteArray kRightResult =
    R"({"tokenId":"late","result":{"overall":88,"rec":"","details":[]}})"
    "                                                                                ";

} // namespace

class TstSeniorLateSpeech : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    LateSpeechRig m_rig;
    // Incremented before each openPart call, so the first data row opens part 1 and the next opens
    // part 2, and no two rows share a part.
    int m_part = 0;

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        m_rig.setUpCase();
    }
    void init() { m_rig.setUpTest(kRightResult); }
    void cleanup()
    {
        // Stops whatever the opened page still plays before the rig is torn down, so media from
        // one data row cannot run into the next.
        if (ZamtoCourseWidgetBase *w = exercisegallery::coursePage()->currentWidget())
            w->stopPlayMedia(true);
        m_rig.tearDownTest();
    }
    void cleanupTestCase() { m_rig.tearDownCase(); }

    void listenEndsTheRecordingAndItIsJudged_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("audio");
        // Each row names the page, the study row expected once the late score is judged, and the
        // audio request the listen action must make.
        QTest::newRow("questions") << "questions" << "1 3100 10" << "audio q0 1000 4000 item";
        QTest::newRow("repetition") << "repetition" << "1 3200 5" << "audio s0 1000 4000 item";
    }
    void listenEndsTheRecordingAndItIsJudged()
    {
        QFETCH(QString, page);
        QFETCH(QString, row);
        QFETCH(QString, audio);
        SpeechRecognitionManage *speech = LateSpeechRig::speech();
        const bool questions = page == "questions";
        ZamtoCourseWidgetBase *w = exercisegallery::openPart(
            m_dir, ++m_part, questions ? seniorfixture::questions(3) : seniorfixture::repetitions(3),
            {{"part_type", questions ? "questions" : "review"}});
        QVERIFY(w);
        const int group = ZoRouterManager::instance()->getGroupId();
        // On the repetition page the sentence plays first and the recording starts only when its
        // audio ends, so that end is reported before the state is checked.
        if (!questions)
            CourseServiceFakes::mediaEnds("item");
        QCOMPARE(speech->recordState(), RECORD_RECORDING);
        if (questions)
            QTest::mouseClick(qobject_cast<HeighSchoolSrReaing *>(w)->rows().at(0), Qt::LeftButton);
        else
            emit qobject_cast<ReviewReprtitionWeight *>(w)->rows().at(0)->signal_selectFinish(1);
        QCOMPARE(speech->recordState(), RECORD_IDLE);
        QCOMPARE(CourseServiceFakes::requests().last(), audio);
        // Just after the recording stops, nothing has been written yet, because the engine still
        // holds its result.
        QVERIFY(exercisetest::rows(group).isEmpty());
        // engineAnswers is the only call between the empty check above and the row check below,
        // and it must count exactly one answer from the engine.
        QCOMPARE(m_rig.engineAnswers(), 1);
        QCOMPARE(exercisetest::rows(group), QStringList{row});
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 18"));
        // A single recognised text reaches the rig, so the late score was judged as one attempt
        // and not twice.
        QCOMPARE(m_rig.speechTexts().size(), 1);
    }
};

QTEST_MAIN(TstSeniorLateSpeech)
#include "tst_seniorlatespeech.moc"
