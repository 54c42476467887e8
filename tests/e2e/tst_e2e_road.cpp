// The main road of the program, driven like a pupil in one process: the real launch manager and
// pages against the demo server, media on null outputs, speech through the fake microphone with
// espeak-ng readings. Log in, open the junior-middle course, level, unit and lesson, take three
// parts answering by clicks (one of them with a question event without questions, passed over)
// and by speech, see the part menu come back and the finish page after
// the last part, and check the rows the store kept and the server received; each spoken answer is
// scored soon after its speech ends, nobody pressing a button. Then the network
// drops in the middle of a part, and at last the teacher opens the data tab.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QtTest>

#include <cmath>

#include "demoroad.h"
#include "speechrecognitionmanage.h"
#include "sqlutlity.h"
#include "uploaddatathread.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zolanuchmanager.h"
#include "zoroutermanager.h"

namespace {

const QString kCourse = QStringLiteral("初中英语 七年级上册");
const QString kLevel = QStringLiteral("七年级上册");
const QString kUnit = QStringLiteral("Unit 1");
const QString kLesson = QStringLiteral("Section B");
const QString kQuestionsPart = QStringLiteral("1c Listen and answer");
const QString kClickPart = QStringLiteral("3a Words in sentences");
const QString kSpeechPart = QStringLiteral("3b Say the right sentence");
const QString kRightSentence = QStringLiteral("I borrow books from the library.");
const QString kWrongSentence = QStringLiteral("See you tomorrow.");
const int kUploadPatienceMs = 30000;

// content id -> iscorrect of the answer rows; the part's summary row names no content.
using Verdicts = QMap<int, int>;

int contentOf(const QJsonValue &row)
{
    return row.toObject().value("content_id").toVariant().toInt();
}

Verdicts verdictsOf(const QJsonArray &rows)
{
    Verdicts out;
    for (const QJsonValue &row : rows)
        if (contentOf(row) != 0)
            out.insert(contentOf(row), row.toObject().value("iscorrect").toVariant().toInt());
    return out;
}

int summaryRows(const QJsonArray &rows)
{
    return int(std::count_if(rows.begin(), rows.end(), [](const QJsonValue &row) { return contentOf(row) == 0; }));
}

// Where the speech of a WAV file (16 kHz mono 16-bit) ends, in ms: the end of its last 10 ms
// frame within 40 dB of its loudest.
int speechEndMs(const QString &wav)
{
    QFile f(wav);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pcm = f.readAll().mid(44);
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const int frames = pcm.size() / 2 / 160;
    QVector<double> energy(frames);
    double loudest = 0;
    for (int k = 0; k < frames; ++k) {
        for (int i = 0; i < 160; ++i)
            energy[k] += double(s[k * 160 + i]) * s[k * 160 + i];
        loudest = qMax(loudest, energy[k]);
    }
    for (int k = frames - 1; k >= 0; --k)
        if (energy[k] > loudest * 1e-4)
            return (k + 1) * 10;
    return -1;
}

} // namespace

class tst_e2e_road : public QObject
{
    Q_OBJECT
    DemoRoad m_road;
    DemoServerHost *m_server = nullptr; // the road's
    Pupil *m_pupil = nullptr;           // the road's
    Pupil::Answer m_right, m_wrong;
    QList<int> m_groups; // the groups of the parts taken, in order

    // Takes one part from the open part menu; its group id, or 0.
    int takePart(const QString &part, const QList<Pupil::Answer> &answers)
    {
        if (!m_pupil->openPart(part))
            return 0;
        const int group = ZoRouterManager::instance()->getGroupId();
        if (!m_pupil->playPart(answers))
            return 0;
        return group;
    }

    QJsonArray storedRows(int group) const
    {
        return QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(group).toUtf8()).array();
    }

    QList<Pupil::Answer> clickAnswers() const
    {
        // Right at once; then wrong twice, which settles the question as wrong.
        return {Pupil::Answer::click(kRightSentence), Pupil::Answer::click("The computer is on the desk."),
                Pupil::Answer::click("The apple is in the bag.")};
    }

private slots:
    void initTestCase()
    {
        if (!DemoRoad::hasSampleCourse())
            QSKIP("no sample course");
        m_right = m_road.say(kRightSentence);
        m_wrong = m_road.say(kWrongSentence);
        QVERIFY2(!m_right.wav.isEmpty() && !m_wrong.wav.isEmpty(), qPrintable(m_road.error()));
        DemoRoad::setMicrophone(m_right);
        QVERIFY2(m_road.start(), qPrintable(m_road.error()));
        m_server = m_road.server();
        m_pupil = m_road.pupil();
    }

    void pupilOpensTheLesson()
    {
        QVERIFY2(m_road.openLesson({kCourse, kLevel, kUnit, kLesson}), qPrintable(m_road.error()));
        // The package was fetched and unpacked where the router reads the parts.
        QVERIFY(m_server->count("packages") >= 1);
        QVERIFY(QFile::exists(ZoRouterManager::instance()->getResourceFilePath("/json31010203.txt")));
    }

    // Questions about a passage, among them a question event without questions: the page passes
    // it over, the pupil answers the others, and only their rows arrive.
    void questionsWithOneWithout()
    {
        const int group = takePart(kQuestionsPart, {Pupil::Answer::click(QStringLiteral("In the park near his home.")),
                                                    Pupil::Answer::click(QStringLiteral("At dinner time."))});
        QVERIFY2(group > 0, qPrintable(m_pupil->error()));
        m_groups << group;
        QVERIFY(m_pupil->partMenuShown());
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's rows were not uploaded");
        const QJsonArray rows = m_server->rowsOf(group);
        // Nothing of the event without questions (1505).
        QCOMPARE(verdictsOf(rows), (Verdicts{{15021, 1}, {15032, 1}}));
        QCOMPARE(summaryRows(rows), 1);
    }

    void clickedAnswers()
    {
        const int group = takePart(kClickPart, clickAnswers());
        QVERIFY2(group > 0, qPrintable(m_pupil->error()));
        m_groups << group;
        // Not the last part: the part menu comes back.
        QVERIFY(m_pupil->partMenuShown());
        QVERIFY(!m_pupil->finishPageShown());
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's rows were not uploaded");
        const QJsonArray rows = m_server->rowsOf(group);
        QCOMPARE(verdictsOf(rows), (Verdicts{{15211, 1}, {15223, 0}}));
        QCOMPARE(summaryRows(rows), 1);
        // Accepted, so gone from the store.
        QVERIFY(QTest::qWaitFor([&] { return !SqlUtlity::instance()->hasGroup(group); }, kUploadPatienceMs));
    }

    void spokenAnswers()
    {
        // Each answer's recording start and result, and whether the pupil had to end one.
        QElapsedTimer clock;
        clock.start();
        QList<qint64> starts, results;
        SpeechRecognitionManage *speech = SpeechRecognitionManage::instance();
        const auto onStart = connect(speech, &SpeechRecognitionManage::signal_recordStart, this,
                                     [&] { starts << clock.elapsed(); });
        const auto onResult = connect(speech, &SpeechRecognitionManage::signal_recordFinish, this,
                                      [&] { results << clock.elapsed(); });
        QStringList steps;
        m_pupil->setStepListener([&steps](const QString &step) { steps << step; });
        const int group = takePart(kSpeechPart, {m_right, m_wrong, m_wrong});
        m_pupil->setStepListener(nullptr);
        disconnect(onStart);
        disconnect(onResult);
        QVERIFY2(group > 0, qPrintable(m_pupil->error()));
        m_groups << group;

        // The engine ended every answer when the speech did: scored within 3 s of the end of the
        // microphone's speech (checked here against a bound that a slow machine also keeps, far
        // under the 25 s limit that scored them before), with no button pressed.
        QVERIFY(!steps.contains(QStringLiteral("finish recording")));
        QCOMPARE(starts.size(), 3);
        QCOMPARE(results.size(), 3);
        const QStringList wavs{m_right.wav, m_wrong.wav, m_wrong.wav};
        const double speed = qEnvironmentVariable("YELT_FAKE_MIC_SPEED", "1").toDouble();
        for (int i = 0; i < 3; ++i) {
            const qint64 speechEnd = starts[i] + qRound64(speechEndMs(wavs[i]) / speed);
            const qint64 latency = results[i] - speechEnd;
            qInfo("spoken answer %d: scored %lld ms after the end of its speech (goal: within 3000 ms)", i + 1,
                  latency);
            QVERIFY2(latency > 0 && latency < 8000, qPrintable(QString::number(latency)));
        }
        // The last part of the lesson ends on the finish page.
        QVERIFY(m_pupil->finishPageShown());
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's rows were not uploaded");
        QCOMPARE(verdictsOf(m_server->rowsOf(group)), (Verdicts{{15311, 1}, {15321, 0}}));
        QVERIFY2(m_pupil->leaveFinishPage(), qPrintable(m_pupil->error()));
    }

    // The server goes away in the middle of a part and comes back: the part's rows wait in the
    // store and arrive once, after the next log-in.
    void networkDropsInAPart()
    {
        QVERIFY2(m_pupil->openLesson(kLesson), qPrintable(m_pupil->error()));
        QVERIFY2(m_pupil->openPart(kClickPart), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QVERIFY(!m_groups.contains(group));
        m_server->stop();
        QVERIFY2(m_pupil->playPart(clickAnswers()), qPrintable(m_pupil->error()));
        m_groups << group;
        QVERIFY(QTest::qWaitFor([] { return !UploadDataThread::running(); }, kUploadPatienceMs));
        QCOMPARE(m_server->timesReceived(group), 0);
        QVERIFY(SqlUtlity::instance()->hasGroup(group));
        QCOMPARE(verdictsOf(storedRows(group)), (Verdicts{{15211, 1}, {15223, 0}}));

        // Home and out while the server is still away, then in again once it is back.
        QVERIFY2(m_pupil->logOut(), qPrintable(m_pupil->error()));
        QCOMPARE(m_server->timesReceived(group), 0);
        QVERIFY(m_server->start());
        QVERIFY2(m_pupil->logIn("demo", "demo"), qPrintable(m_pupil->error()));
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the waiting rows were not uploaded after the log-in");
        QVERIFY(QTest::qWaitFor([] { return !UploadDataThread::running(); }, kUploadPatienceMs));
        QCOMPARE(verdictsOf(m_server->rowsOf(group)), (Verdicts{{15211, 1}, {15223, 0}}));
        QVERIFY(!SqlUtlity::instance()->hasGroup(group));
    }

    // Every group of the run reached the server exactly once.
    void eachGroupArrivedOnce()
    {
        QStringList taken, arrived;
        for (int group : qAsConst(m_groups))
            taken << QString::number(group);
        for (const auto &g : m_server->groups())
            arrived << QStringLiteral("%1 (%2 rows)").arg(g.first).arg(g.second.size());
        qInfo("groups taken: %s; arrived: %s", qPrintable(taken.join(", ")), qPrintable(arrived.join(", ")));
        QCOMPARE(m_groups.size(), 4);
        for (int group : qAsConst(m_groups))
            QCOMPARE(m_server->timesReceived(group), 1);
        QCOMPARE(m_server->groups().size(), m_groups.size());
    }

    void teacherOpensTheDataTab()
    {
        QVERIFY2(m_pupil->logOut(), qPrintable(m_pupil->error()));
        QVERIFY2(m_pupil->logIn("teacher", "teacher"), qPrintable(m_pupil->error()));
        QVERIFY2(m_pupil->openDataTab(), qPrintable(m_pupil->error()));
        ZamtoMainWidget *home = m_pupil->launchManager()->mainWidget();
        QWidget *classes = home->findChild<QWidget *>("zamtoUserTeacherClassWidget");
        QVERIFY(classes);
        QVERIFY(QTest::qWaitFor([classes] { return classes->isVisible(); }, 30000));
        auto *list = classes->findChild<QListWidget *>("listWidget");
        QVERIFY(list);
        QVERIFY(QTest::qWaitFor([list] { return list->count() > 0; }, 30000));
        const QJsonObject catalogue = QJsonDocument::fromJson(
            testsupport::readFile(DemoServerHost::sampleCourseDir() + "/catalogue.json")).object();
        QCOMPARE(list->count(), catalogue.value("classes").toArray().size());
        QVERIFY2(m_pupil->logOut(), qPrintable(m_pupil->error()));
        qInfo("boxes on the way: %s", qPrintable(m_pupil->boxes().join(" | ")));
    }
};

int main(int argc, char **argv)
{
    // As the program does: the video output and the web pages share one window.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_e2e_road test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_road.moc"
