// The senior-high road, driven like a pupil in one process against the demo server: log in, open
// the senior-high course and its speaking lesson, answer the questions of the question-reading
// part aloud through the fake microphone (the first right, the second wrong twice), read a
// sentence put in order (no rows), say the pupil's turns of a passage talk, watch and listen in
// the reading lesson and answer its question by a click, and take the unit's mastery test; check
// the rows the server received: one per answer, with the right verdict, and the test's score as
// the sum of the right answers' points.

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include "demoroad.h"
#include "zoroutermanager.h"

namespace {

const QString kCourse = QStringLiteral("高中英语 必修第一册");
const QString kUnit = QStringLiteral("Unit 1");
const QString kLesson = QStringLiteral("Speaking Practice");
const QString kQuestionPart = QStringLiteral("Questions to answer aloud");
const QString kRightAnswer = QStringLiteral("I go to school by bus every day.");
const QString kWrongAnswer = QStringLiteral("See you tomorrow.");
const int kUploadPatienceMs = 30000;
const QString kOrderPart = QStringLiteral("Put the sentence in order");
const QString kTalkPart = QStringLiteral("Asking the way");
const QString kTest = QStringLiteral("Unit test");
const QString kReadingLesson = QStringLiteral("Reading and Thinking");
const QString kListeningPart = QStringLiteral("Watch and listen");
// What the pupil says later on the road, each recorded once.
const QStringList kSaid{QStringLiteral("Last summer we went camping by the lake."),
                        QStringLiteral("We stayed inside because it was raining."),
                        QStringLiteral("Excuse me, where is the station?"), QStringLiteral("Thank you very much."),
                        QStringLiteral("On foot."), QStringLiteral("I often read in the library."),
                        QStringLiteral("We went camping by the lake.")};

using Verdicts = QMap<int, int>;

Verdicts verdictsOf(const QJsonArray &rows)
{
    Verdicts out;
    for (const QJsonValue &row : rows) {
        const int content = row.toObject().value("content_id").toVariant().toInt();
        if (content != 0)
            out.insert(content, row.toObject().value("iscorrect").toVariant().toInt());
    }
    return out;
}

} // namespace

class tst_e2e_senior : public QObject
{
    Q_OBJECT
    DemoRoad m_road;
    DemoServerHost *m_server = nullptr; // the road's
    Pupil *m_pupil = nullptr;           // the road's
    Pupil::Answer m_right, m_wrong;

    // Recorded once, in initTestCase.
    Pupil::Answer say(const QString &text) { return m_road.say(text); }

private slots:
    void initTestCase()
    {
        if (!DemoRoad::hasSampleCourse())
            QSKIP("no sample course");
        m_right = m_road.say(kRightAnswer);
        m_wrong = m_road.say(kWrongAnswer);
        QVERIFY2(!m_right.wav.isEmpty() && !m_wrong.wav.isEmpty(), qPrintable(m_road.error()));
        for (const QString &text : kSaid)
            QVERIFY2(!say(text).wav.isEmpty(), qPrintable(m_road.error()));
        DemoRoad::setMicrophone(m_right);
        QVERIFY2(m_road.start(), qPrintable(m_road.error()));
        m_server = m_road.server();
        m_pupil = m_road.pupil();
    }

    void pupilOpensTheSpeakingLesson()
    {
        // The course has one level: its units show at once.
        QVERIFY2(m_road.openLesson({kCourse, QString(), kUnit, kLesson}), qPrintable(m_road.error()));
    }

    void questionsAnsweredAloud()
    {
        QVERIFY2(m_pupil->openPart(kQuestionPart), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QVERIFY(group > 0);
        QVERIFY2(m_pupil->playPart({m_right, m_wrong, m_wrong}), qPrintable(m_pupil->error()));
        // Not the lesson's last part: its menu comes back.
        QVERIFY(m_pupil->partMenuShown());
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's rows were not uploaded");
        QCOMPARE(verdictsOf(m_server->rowsOf(group)), (Verdicts{{2301, 1}, {2302, 0}}));
        QCOMPARE(m_server->timesReceived(group), 1);
    }

    // Reading the pieces in order is practice: the readings write no rows.
    void sentenceReadInOrder()
    {
        QVERIFY2(m_pupil->openPart(kOrderPart), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QVERIFY2(m_pupil->playPart({say(kSaid.at(0)), say(kSaid.at(1))}), qPrintable(m_pupil->error()));
        QVERIFY(m_pupil->partMenuShown());
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's summary was not uploaded");
        QCOMPARE(verdictsOf(m_server->rowsOf(group)), Verdicts());
    }

    // The pupil's turns of the talk, each after its picture and audio; the lesson ends here.
    void passageTurnsSaid()
    {
        QVERIFY2(m_pupil->openPart(kTalkPart), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QVERIFY2(m_pupil->playPart({say(kSaid.at(2)), say(kSaid.at(3))}), qPrintable(m_pupil->error()));
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's rows were not uploaded");
        QCOMPARE(verdictsOf(m_server->rowsOf(group)), (Verdicts{{2351, 1}, {2352, 1}}));
        QCOMPARE(m_server->timesReceived(group), 1);
        if (m_pupil->finishPageShown())
            QVERIFY2(m_pupil->leaveFinishPage(), qPrintable(m_pupil->error()));
    }

    // The reading lesson's listening part: a film, a picture with its sentence, then a question
    // on what was heard, shown with its options and answered by a click; the lesson ends here.
    void listeningQuestionAnswered()
    {
        QVERIFY2(m_pupil->openLesson(kReadingLesson), qPrintable(m_pupil->error()));
        QVERIFY2(m_pupil->openPart(kListeningPart), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QVERIFY2(m_pupil->playPart({Pupil::Answer::click(QStringLiteral("On Friday afternoons."))}),
                 qPrintable(m_pupil->error()));
        QVERIFY(m_pupil->finishPageShown());
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's rows were not uploaded");
        QCOMPARE(verdictsOf(m_server->rowsOf(group)), (Verdicts{{22032, 1}}));
        QCOMPARE(m_server->timesReceived(group), 1);
        QVERIFY2(m_pupil->leaveFinishPage(), qPrintable(m_pupil->error()));
    }

    // The unit test: two listening questions (one answered wrong), a spoken choice, a sentence
    // repeated and one read in order; the score is the points of the right answers.
    void masteryTestTaken()
    {
        QVERIFY2(m_pupil->startMasteryTest(kTest), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QVERIFY(group > 0);
        QVERIFY2(m_pupil->playMasteryTest({Pupil::Answer::click("The art club"), Pupil::Answer::click("Every Monday"),
                                           say(kSaid.at(4)), say(kSaid.at(5)), say(kSaid.at(6))}),
                 qPrintable(m_pupil->error()));
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the test's rows were not uploaded");
        const QJsonArray rows = m_server->rowsOf(group);
        QCOMPARE(verdictsOf(rows), (Verdicts{{24011, 1}, {24021, 0}, {24032, 1}, {2404, 1}}));
        QCOMPARE(DemoServerHost::rightPoints(rows), 23);
        QCOMPARE(m_pupil->masteryScore(), 23);
        QCOMPARE(m_server->timesReceived(group), 1);
    }
};

QTEST_MAIN(tst_e2e_senior)
#include "tst_e2e_senior.moc"
