// The rules every exercise family applies to an answer: the study row, the speech judge and the
// colours of a judged text.

#include <QtTest>

#include "answerrules.h"
#include "sqlutlity.h"
#include "studyrowsink.h"
#include "tempdataroot.h"
#include "zoroutermanager.h"

class TstAnswerRules : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void initTestCase()
    {
        // The row names the running part; a part file gives the router one.
        const QString dir = m_root.filePath("lesson");
        QDir().mkpath(dir);
        QFile f(dir + "/json4");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"part_id": 31, "lesson_id": 7, "part_type": "listening", "events": [{"type": "text"}]})");
        f.close();
        ZoRouterManager::setPageFactories(ZoPageFactories{});
        ZoRouterManager::instance()->setCourseResourceFilePath(dir);
        ZoRouterManager::instance()->analysisPartJson(4, 1, 0, QString());
    }

    void studyRowHasTheSevenKeysAsText()
    {
        StudyRowSink sink;
        const QString before = SqlUtlity::getTimestamp();
        const QMap<QString, QString> row = AnswerRules::studyRow(false, "51012", 0);
        QCOMPARE(row.keys(), (QStringList{"content_id", "group_id", "iscorrect", "lesson_id", "part_id", "scores",
                                          "timestamp"}));
        QCOMPARE(row.value("group_id"), QString::number(sink.groupId()));
        QCOMPARE(row.value("part_id"), QString("31"));
        QCOMPARE(row.value("lesson_id"), QString("7"));
        QCOMPARE(row.value("iscorrect"), QString("0"));
        QCOMPARE(row.value("content_id"), QString("51012"));
        QCOMPARE(row.value("scores"), QString("0"));
        QVERIFY(row.value("timestamp") >= before);

        AnswerRules::writeStudyRow(true, "51011", 10);
        const QJsonArray rows = sink.rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toObject().value("iscorrect").toInt(), 1);
        QCOMPARE(rows.at(0).toObject().value("content_id").toInt(), 51011);
        QCOMPARE(rows.at(0).toObject().value("scores").toInt(), 10);
    }

    void speechJudge_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("scored");
        QTest::addColumn<bool>("right");
        QTest::newRow("60 is right") << R"({"result":{"overall":60}})" << true << true;
        QTest::newRow("59 is wrong") << R"({"result":{"overall":59}})" << true << false;
        QTest::newRow("score as text") << R"({"result":{"overall":"75"}})" << true << true;
        QTest::newRow("empty result") << "" << false << false;
        QTest::newRow("engine message") << R"({"errId":60010,"error":"no audio"})" << false << false;
        QTest::newRow("Overall is not overall") << R"({"result":{"Overall":90}})" << false << false;
        QTest::newRow("overall but no JSON") << "overall 90" << true << false;
    }
    void speechJudge()
    {
        QFETCH(QString, json);
        QFETCH(bool, scored);
        QFETCH(bool, right);
        const AnswerRules::SpeechVerdict v = AnswerRules::judgeSpeech(json);
        QCOMPARE(v.scored, scored);
        QCOMPARE(v.right, right);
    }

    void colours()
    {
        SpeechRecognitionResult result;
        fromJson(QStringLiteral(R"({"overall":70,"details":[{"word":"I","score":95},{"word":"like","score":59},)"
                                R"({"word":"apples","score":60}]})"),
                 result);
        QCOMPARE(AnswerRules::colourWords(result),
                 QString(R"(<font color="#17B6FE">I </font><font color="#C50A0A">like </font>)"
                         R"(<font color="#17B6FE">apples </font>)"));
        QCOMPARE(AnswerRules::colourWord("A blue scarf", 60), QString(R"(<font color="#17B6FE">A blue scarf </font>)"));
        QCOMPARE(AnswerRules::colourSentence("I like apples.", false),
                 QString(R"(<font color="#C50A0A">I like apples.</font>)"));
        QCOMPARE(AnswerRules::colourSentence("I like apples.", true),
                 QString(R"(<font color="#17B6FE">I like apples.</font>)"));
        // A word that looks like a placeholder stays as it is.
        QCOMPARE(AnswerRules::colourWord("%1", 10), QString(R"(<font color="#C50A0A">%1 </font>)"));
    }
};

QTEST_MAIN(TstAnswerRules)
#include "tst_answerrules.moc"
