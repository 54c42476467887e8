// The junior-middle unit test of the sample course, driven like a pupil in one process against the
// demo server: the test is taken as often as it takes to ask every question it can draw (the draw
// is fixed through the player's seed), each question answered rightly with the answer the lesson's
// own table gives (a word clicked, a sentence said through the fake microphone), and every answer
// must come back from the server as a right row. A sentence whose blank stands against its full
// stop ("Yes, I _.") used to take no word at all, and its question ran out unanswered.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

#include "demoroad.h"
#include "masterytestmainwidget.h"
#include "masterytestselection.h"
#include "playerservices.h"
#include "zoroutermanager.h"

namespace {

const QString kCourse = QStringLiteral("初中英语 七年级上册");
const QString kLevel = QStringLiteral("七年级上册");
const QString kUnit = QStringLiteral("Unit 1");
const QString kFirstLesson = QStringLiteral("Section A");
const QString kTest = QStringLiteral("Unit test");
// The test's content in the sample course's tables (the catalogue gives it to the lesson above).
const QString kTestContent = QStringLiteral("middle-test");
const int kUploadPatienceMs = 30000;

// "content_id iscorrect" of each answer row, sorted (the summary row names no content).
QStringList verdictsOf(const QJsonArray &rows)
{
    QStringList out;
    for (const QJsonValue &row : rows) {
        const int content = row.toObject().value("content_id").toVariant().toInt();
        if (content != 0)
            out << QString("%1 %2").arg(content).arg(row.toObject().value("iscorrect").toVariant().toInt());
    }
    out.sort();
    return out;
}

// The test's part as the sample course's table holds it; empty with `why` set when it cannot be read.
QJsonObject testPart(QString *why)
{
    const QString file = qEnvironmentVariable("YELT_TEST_SOURCE_DIR")
                         + QStringLiteral("/tools/demo-server/course/parts/junior-middle.json");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = "cannot read " + file;
        return {};
    }
    const QJsonObject content =
        QJsonDocument::fromJson(f.readAll()).object().value("contents").toObject().value(kTestContent).toObject();
    const QJsonObject part = content.value("parts").toArray().first().toObject().value("file").toObject();
    if (part.value("events").toArray().isEmpty())
        *why = "no events of " + kTestContent + " in " + file;
    return part;
}

// The content ids of the questions the test draws with this seed.
QSet<int> drawnWith(unsigned seed, const kivrangetClassInfo &part)
{
    PlayerServices::instance().seed = [seed] { return seed; };
    QSet<int> ids;
    for (const kivranevents &e : drawMasteryTestSelection(part, playerRandom))
        ids << e.content_id;
    return ids;
}

} // namespace

class tst_e2e_juniortest : public QObject
{
    Q_OBJECT
    DemoRoad m_road;
    DemoServerHost *m_server = nullptr; // the road's
    Pupil *m_pupil = nullptr;           // the road's
    kivrangetClassInfo m_part;
    // Each question's right answer from the table, by content id: the words to click in order,
    // or a sentence to say.
    QMap<int, QList<Pupil::Answer>> m_answers;
    // The content its row names: the word that completes a question answered by clicks, the
    // question itself for a spoken one.
    QMap<int, int> m_rowContent;
    QList<unsigned> m_seeds;
    QSet<int> m_asked;

    static MasteryTestMainWidget *masteryTest()
    {
        ZoMasteryTestPageHandle *handle = ZoRouterManager::instance()->masteryTestPage();
        return handle ? qobject_cast<MasteryTestMainWidget *>(handle->widget()) : nullptr;
    }

private slots:
    void initTestCase()
    {
        if (!DemoRoad::hasSampleCourse())
            QSKIP("no sample course");
        QString why;
        const QJsonObject part = testPart(&why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        fromJson(part, m_part);
        QCOMPARE(m_part.events.size(), part.value("events").toArray().size());
        for (const QJsonValue &v : part.value("events").toArray()) {
            const QJsonObject event = v.toObject();
            const QString type = event.value("type").toString();
            const int content = event.value("content_id").toInt();
            QList<Pupil::Answer> answer;
            if (type == "vocabulary_quiz_sentence" || type == "read_and_click_fill_in") {
                // The right words, one for each blank in order.
                for (const QJsonValue &item : event.value("items").toArray())
                    if (item.toObject().value("isCorrect").toBool()) {
                        answer << Pupil::Answer::click(item.toObject().value("text").toString());
                        m_rowContent.insert(content, item.toObject().value("id").toInt());
                    }
            } else if (type == "reading_sr" || type == "read_and_speak_sentence_formation_sr") {
                answer << m_road.say(event.value("answer").toString());
                QVERIFY2(!answer.first().wav.isEmpty(), qPrintable(m_road.error()));
                m_rowContent.insert(content, content);
            } else {
                QFAIL(qPrintable("the road cannot answer a question of type " + type));
            }
            QVERIFY2(!answer.isEmpty(), qPrintable(QString("no right answer for %1").arg(content)));
            m_answers.insert(content, answer);
        }

        // Two draws that ask every question between them, when there are such; otherwise one
        // draw after another, each asking something not asked before.
        QMap<unsigned, QSet<int>> draws;
        const QSet<int> all(m_answers.keyBegin(), m_answers.keyEnd());
        for (unsigned seed = 1; seed <= 300; ++seed)
            draws.insert(seed, drawnWith(seed, m_part));
        for (auto a = draws.begin(); a != draws.end() && m_seeds.isEmpty(); ++a)
            for (auto b = std::next(a); b != draws.end(); ++b)
                if ((a.value() | b.value()) == all) {
                    m_seeds = {a.key(), b.key()};
                    break;
                }
        QSet<int> covered;
        for (auto d = draws.begin(); m_seeds.isEmpty() && d != draws.end() && covered != all; ++d)
            if (!(d.value() - covered).isEmpty()) {
                m_seeds << d.key();
                covered |= d.value();
            }
        QVERIFY2(!m_seeds.isEmpty(), "no draw of the test asks anything");

        DemoRoad::setMicrophone(m_answers.first().first());
        QVERIFY2(m_road.start(), qPrintable(m_road.error()));
        m_server = m_road.server();
        m_pupil = m_road.pupil();
    }

    void pupilOpensTheUnit()
    {
        QVERIFY2(m_road.openLesson({kCourse, kLevel, kUnit, kFirstLesson}), qPrintable(m_road.error()));
        QVERIFY2(m_pupil->leavePartMenu(), qPrintable(m_pupil->error()));
    }

    // Each draw: every question answered rightly, each answer a right row on the server.
    void everyQuestionAnsweredRightly_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : qAsConst(m_seeds))
            QTest::addRow("draw %u", seed) << seed;
    }
    void everyQuestionAnsweredRightly()
    {
        QFETCH(unsigned, seed);
        PlayerServices::instance().seed = [seed] { return seed; };
        QVERIFY2(m_pupil->startMasteryTest(kTest), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QVERIFY(group > 0);
        MasteryTestMainWidget *test = masteryTest();
        QVERIFY(test);
        QList<Pupil::Answer> answers;
        QStringList right;
        QStringList asked;
        for (const kivranevents &question : test->selection()) {
            QVERIFY2(m_answers.contains(question.content_id), qPrintable(QString::number(question.content_id)));
            answers += m_answers.value(question.content_id);
            right << QString("%1 1").arg(m_rowContent.value(question.content_id));
            asked << QString("%1 %2").arg(question.content_id).arg(question.text);
            m_asked << question.content_id;
        }
        qInfo("asked: %s", qPrintable(asked.join(" | ")));
        QVERIFY2(m_pupil->playMasteryTest(answers), qPrintable(m_pupil->error()));
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the test's rows were not uploaded");
        const QJsonArray rows = m_server->rowsOf(group);
        right.sort();
        qInfo("rows: %s", qPrintable(verdictsOf(rows).join(" | ")));
        QCOMPARE(verdictsOf(rows), right);
        QCOMPARE(m_pupil->masteryScore(), DemoServerHost::rightPoints(rows));
        QCOMPARE(m_server->timesReceived(group), 1);
    }

    // Between them the draws asked every question of the test.
    void everyQuestionWasAsked()
    {
        QList<int> asked = m_asked.values();
        std::sort(asked.begin(), asked.end());
        QCOMPARE(asked, m_answers.keys());
    }
};

QTEST_MAIN(tst_e2e_juniortest)
#include "tst_e2e_juniortest.moc"
