// The rules every exercise family applies to an answer: the study row, the speech judge and the
// colours of a judged text.

#include <QtTest>

#include "answerrules.h"
#include "sqlutlity.h"
#include "stylesheetutil.h"
#include "studyrowsink.h"
#include "tempdataroot.h"
#include "zoroutermanager.h"

// Test order matters: Qt runs the slots in declaration order, so every test before partBackground
// sees part 31 of lesson 7, which initTestCase loads.
class TstAnswerRules : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    // Writes json4 into a temporary lesson folder, points the router there and parses part 4; the
    // test pairs file jsonN with analysisPartJson(N, …). studyRow later reads part_id 31 and
    // lesson_id 7 from it.
    void initTestCase()
    {
        // The row names the running part; a part file gives the router one.
        const QString dir = m_root.filePath("lesson");
        QDir().mkpath(dir);
        QFile f(dir + "/json4");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            R"({"part_id": 31, "lesson_id": 7, "part_type": "listening", "events": [{"type": "text", "text": "Listen."}]})");
        f.close();
        ZoRouterManager::setPageFactories(ZoPageFactories{});
        ZoRouterManager::instance()->setCourseResourceFilePath(dir);
        ZoRouterManager::instance()->analysisPartJson(4, 1, 0, QString());
    }

    // The expected key list is alphabetical because the row is a QMap, whose keys come out sorted.
    // Each value is text, so false gives "0". The timestamp check holds only if getTimestamp's
    // text sorts in time order.
    void studyRowHasTheSevenKeysAsText()
    {
        // The sink exists before writeStudyRow, so it collects the row, and its groupId is the
        // group the row must name.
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

        // One call gives exactly one row; in the sink's JSON, iscorrect, content_id and scores
        // read back as numbers: 1, 51011 and 10.
        AnswerRules::writeStudyRow(true, "51011", 10);
        const QJsonArray rows = sink.rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toObject().value("iscorrect").toInt(), 1);
        QCOMPARE(rows.at(0).toObject().value("content_id").toInt(), 51011);
        QCOMPARE(rows.at(0).toObject().value("scores").toInt(), 10);
    }

    // The score threshold is 60: 60 is right and 59 is wrong. A score given as text still counts.
    // The key is case-sensitive. An engine error or an empty result is unscored.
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
        // Plain text that contains "overall" counts as scored but not right, so scored alone does
        // not mean a score was read.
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

    // Which of several texts was said: the confidence decides, with the recognised text beside it.
    void recognitionJudge_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("scored");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("rec");
        QTest::newRow("60 is right") << R"({"result":{"conf":60,"rec":"a cat","overall":10}})" << true << true << "a cat";
        QTest::newRow("59 is wrong") << R"({"result":{"conf":59,"rec":"a cat","overall":95}})" << true << false
                                     << "a cat";
        QTest::newRow("no recognised text") << R"({"result":{"conf":90,"overall":90}})" << false << false << "";
        QTest::newRow("no confidence") << R"({"result":{"rec":"a cat","overall":90}})" << false << false << "";
        QTest::newRow("empty result") << "" << false << false << "";
        QTest::newRow("engine message") << R"({"errId":60010,"error":"no audio"})" << false << false << "";
    }
    void recognitionJudge()
    {
        QFETCH(QString, json);
        QFETCH(bool, scored);
        QFETCH(bool, right);
        QFETCH(QString, rec);
        const AnswerRules::SpeechVerdict v = AnswerRules::judgeRecognition(json);
        QCOMPARE(v.scored, scored);
        QCOMPARE(v.right, right);
        QCOMPARE(v.info.result.rec, rec);
    }

    // Word scores of 60 and up colour blue (#17B6FE) and 59 colours red (#C50A0A). Each coloured
    // word carries a trailing space inside its font tag, while colourSentence adds none.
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

    // Words coloured by position alone: no whole-sentence fallback, a word past the scores red.
    void colourWordsByPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<QString>("coloured");
        const QString b = R"(<font color="#17B6FE">%1 </font>)", r = R"(<font color="#C50A0A">%1 </font>)";
        QTest::newRow("one score per word") << "I like apples" << QList<int>{95, 59, 60}
                                            << b.arg("I") + r.arg("like") + b.arg("apples");
        QTest::newRow("fewer scores than words") << "I like apples" << QList<int>{95}
                                                 << b.arg("I") + r.arg("like") + r.arg("apples");
        QTest::newRow("more scores than words") << "I like" << QList<int>{95, 95, 95} << b.arg("I") + b.arg("like");
        QTest::newRow("a double blank is an empty word") << "I  like" << QList<int>{95, 95, 95}
                                                         << b.arg("I") + b.arg("") + b.arg("like");
        QTest::newRow("empty text") << "" << QList<int>{} << r.arg("");
    }
    void colourWordsByPosition()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, scores);
        QFETCH(QString, coloured);
        SpeechRecognitionResult result;
        // Every detail word is "x", so the expected words can only come from the text itself.
        for (int sc : scores) {
            SpeechRecognitionWord w;
            w.word = "x";
            w.score = sc;
            result.details.append(w);
        }
        QCOMPARE(AnswerRules::colourWordsByPosition(text, result), coloured);
    }

    // The spans a dialogue page finds its sentences by: the same text gives the same span
    // whatever blanks surround it.
    void dialogueSentence_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("span");
        QTest::newRow("waiting") << "Hello, Tom!" << false << R"(<font color="#999999">Hello, Tom! </font>)";
        QTest::newRow("current") << "Hello, Tom!" << true << R"(<font color="#000000">Hello, Tom! </font>)";
        QTest::newRow("blanks around") << "  Hi.\n" << false << R"(<font color="#999999">Hi. </font>)";
        QTest::newRow("doubled blank") << "Hi,  Sam." << true << R"(<font color="#000000">Hi, Sam. </font>)";
    }
    void dialogueSentence()
    {
        QFETCH(QString, sentence);
        QFETCH(bool, current);
        QFETCH(QString, span);
        QCOMPARE(AnswerRules::dialogueSentence(sentence, current), span);
    }

    // The boundaries are 0–59 for none, 60–70 for one, 71–79 for two and 80 and up for three; each
    // row is named by its score.
    void trophies_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("trophies");
        for (const auto &row : QList<QPair<int, int>>{{0, 0}, {59, 0}, {60, 1}, {70, 1}, {71, 2}, {79, 2}, {80, 3},
                                                       {100, 3}})
            QTest::newRow(qPrintable(QString::number(row.first))) << row.first << row.second;
    }
    void trophies()
    {
        QFETCH(int, score);
        QFETCH(int, trophies);
        QCOMPARE(AnswerRules::trophies(score), trophies);
    }

    // One retry per question: the families differ in their cues and hints, in whether a settled
    // wrong answer writes a row and in whether it starts the count again. Attempts: R right, W
    // wrong; each outcome "verdict cue hint row", the row's scores or "-" for none.
    void twoStrikeRetry_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("attempts");
        QTest::addColumn<QStringList>("outcomes");
        QTest::newRow("speaking: right at once") << "speaking" << "R" << QStringList{"right 27 yes 10"};
        QTest::newRow("speaking: wrong, then right")
            << "speaking" << "WR" << QStringList{"again 26 again -", "right 27 yes 10"};
        QTest::newRow("speaking: count runs on after a settled wrong")
            << "speaking" << "WWW" << QStringList{"again 26 again -", "settled 26 yes 0", "settled 26 yes 0"};
        QTest::newRow("speaking: a right answer restores the retry")
            << "speaking" << "WWRW" << QStringList{"again 26 again -", "settled 26 yes 0", "right 27 yes 10",
                                                   "again 26 again -"};
        QTest::newRow("games: a settled wrong starts again")
            << "games" << "WWW" << QStringList{"again 26 no -", "settled 26 yes 0", "again 26 no -"};
        QTest::newRow("senior: its own cues") << "senior" << "WW" << QStringList{"again 19 chooseAgain -", "settled 20  0"};
        QTest::newRow("no row for a settled wrong")
            << "norow" << "WW" << QStringList{"again 26 no -", "settled 26 yes -"};
        QTest::newRow("reading: one retry per event, a right answer in between")
            << "reading" << "WRW" << QStringList{"again 26 repeat -", "right 27 playNext 10", "settled 26 playNext 0"};
    }
    void twoStrikeRetry()
    {
        QFETCH(QString, family);
        QFETCH(QString, attempts);
        QFETCH(QStringList, outcomes);
        using R = AnswerRules::TwoStrikeRetry;
        // The fields the rows show are the right, try-again and settled cues, then whether a
        // settled wrong writes a row (false for norow gives "-") and whether it starts the count
        // again (true for games). Reading adds a flag under which a right answer leaves the spent
        // retry spent.
        R::Rule rule{{27, "yes"}, {26, "again"}, {26, "yes"}, true, false};
        if (family == "games" || family == "norow")
            rule = {{27, "yes"}, {26, "no"}, {26, "yes"}, family == "games", true};
        else if (family == "senior")
            rule = {{18, ""}, {19, "chooseAgain"}, {20, ""}, true, true};
        else if (family == "reading")
            rule = {{27, "playNext"}, {26, "repeat"}, {26, "playNext"}, true, false, false};
        R retry(rule);
        QStringList seen;
        for (QChar a : attempts) {
            // Each attempt is judged with score 10; the rows show 10 for a right answer and 0 for
            // a settled wrong.
            const R::Outcome o = retry.judge(a == 'R', 10);
            const char *verdict = o.verdict == R::Right ? "right" : o.verdict == R::TryAgain ? "again" : "settled";
            // Senior's settled cue has an empty hint, so its expected text holds two spaces:
            // "settled 20  0".
            seen << QString("%1 %2 %3 %4").arg(verdict).arg(o.cue.number).arg(o.cue.hint)
                        .arg(o.writesRow ? QString::number(o.rowScores) : "-");
        }
        QCOMPARE(seen, outcomes);
    }

    // A pick fills the first piece that is the blank, with the punctuation written against it
    // set aside and kept in its place; the picks take the verdict's colour.
    void blankFilling_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("filled");
        QTest::newRow("junior blank") << "I _ to _ school." << "_" << "I go to _ school. ";
        QTest::newRow("senior blank") << "I _____ to _____ school." << "_____" << "I go to _____ school. ";
        QTest::newRow("a blank before a comma") << "I _____, to _____" << "_____" << "I go, to _____ ";
        QTest::newRow("a blank before a full stop") << "— Yes, I _." << "_" << "— Yes, I go. ";
        QTest::newRow("a blank before a question mark") << "Do you _?" << "_" << "Do you go? ";
        QTest::newRow("a blank in brackets") << "They (_) now." << "_" << "They (go) now. ";
        QTest::newRow("a blank in quotes") << "He said \"_\"." << "_" << "He said \"go\". ";
        QTest::newRow("a blank in curly quotes") << QString::fromUtf8("He said “_”.") << "_"
                                                 << QString::fromUtf8("He said “go”. ");
        QTest::newRow("full-width marks") << QString::fromUtf8("我 （_） 你 _。") << "_"
                                          << QString::fromUtf8("我 （go） 你 _。 ");
        // Marks of other scripts and lessons, not only those of one keyboard.
        for (const char *marks : {"《_》", "【_】", "「_」", "¿_?", "«_»", "‘_’", "_…", "_;"}) {
            const QString around = QString::fromUtf8(marks);
            QTest::addRow("a blank in %s", marks) << "I " + around + " _" << "_"
                                                  << "I " + QString(around).replace('_', "go") + " _ ";
        }
        QTest::newRow("a dash after the blank") << QString::fromUtf8("I _— no, we _.") << "_"
                                                << QString::fromUtf8("I go— no, we _. ");
        QTest::newRow("a price") << QString::fromUtf8("It is $_, or ¥_.") << "_"
                                 << QString::fromUtf8("It is $go, or ¥_. ");
        QTest::newRow("a share") << "About _% of us." << "_" << "About go% of us. ";
        QTest::newRow("marks on both sides") << "Is it (_)?" << "_" << "Is it (go)? ";
        QTest::newRow("only a blank") << "_" << "_" << "go ";
        QTest::newRow("two blanks joined by a mark are no blank") << "_._ _/_" << "_" << "_._ _/_ ";
        QTest::newRow("a blank at the start") << "_, said Tom." << "_" << "go, said Tom. ";
        QTest::newRow("a glued blank before a plain one") << "Please _, and _ now." << "_"
                                                          << "Please go, and _ now. ";
        QTest::newRow("a plain blank before a glued one") << "I _ and you _!" << "_" << "I go and you _! ";
        QTest::newRow("two underscores are no blank") << "I __. We _." << "_" << "I __. We go. ";
        QTest::newRow("an underscore inside a word is no blank") << "a_b (_x) _" << "_" << "a_b (_x) go ";
        QTest::newRow("punctuation alone is no blank") << "? _" << "_" << "? go ";
        QTest::newRow("no blank left") << "I go." << "_" << "I go. ";
        // The double blank survives, unlike dialogueSentence, which collapses runs.
        QTest::newRow("a double blank stays") << "I  _" << "_" << "I  go ";
    }
    void blankFilling()
    {
        QFETCH(QString, text);
        QFETCH(QString, blank);
        QFETCH(QString, filled);
        QCOMPARE(AnswerRules::fillFirstBlank(text, blank, "go"), filled);
        // A blank is left as long as filling changes the text.
        QCOMPARE(AnswerRules::hasBlank(text, blank), filled != text + " ");
        const QString picked = AnswerRules::fillFirstBlank(text, blank, AnswerRules::pickedWord("go"));
        // Rows without a blank stop here, since no pick was placed to recolour.
        if (filled == text + " ")
            return;
        QVERIFY(picked.contains("<span style='color:#fead00'>go</span>"));
        QVERIFY(AnswerRules::recolourPicks(picked, true).contains("<span style='color:#17b6fe'>go</span>"));
        QVERIFY(AnswerRules::recolourPicks(picked, false).contains("<span style='color:#c50a0a'>go</span>"));
        QVERIFY(!AnswerRules::recolourPicks(picked, false).contains("#fead00"));
    }

    // The share is rounded to the nearest percent, so 2/3 gives 67 and 1/3 gives 33; 0 and 1 give
    // 0 and 100.
    void accuracyTexts()
    {
        QCOMPARE(AnswerRules::accuracyText(5, 8), QString::fromUtf8("正确率为 5/8"));
        QCOMPARE(AnswerRules::accuracyShareText(2.0 / 3), QString::fromUtf8("正确率为 67%"));
        QCOMPARE(AnswerRules::accuracyShareText(1.0 / 3), QString::fromUtf8("正确率为 33%"));
        QCOMPARE(AnswerRules::accuracyShareText(1.0), QString::fromUtf8("正确率为 100%"));
        QCOMPARE(AnswerRules::accuracyShareText(0.0), QString::fromUtf8("正确率为 0%"));
    }

    // The part's background on the page's "widgetBg"; nothing when the part names none.
    void partBackground()
    {
        const QString dir = m_root.filePath("lesson");
        QFile f(dir + "/json5");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            R"({"part_id": 32, "lesson_id": 7, "background_file_url": "bg farm.png", "events": [{"type": "text", "text": "Listen."}]})");
        f.close();
        // json5 is parsed as part 5, replacing the part that initTestCase loaded.
        ZoRouterManager::instance()->analysisPartJson(5, 1, 0, QString());
        const QString path = ZoRouterManager::instance()->getResourceFilePath("bg farm.png");
        QCOMPARE(AnswerRules::partBackgroundStyle(),
                 QString("QWidget#widgetBg{border-image: url(%1);}").arg(StyleSheetUtil::urlArgument(path)));
        QCOMPARE(AnswerRules::partBackgroundStyle("QWidget#widgetBg{ border-image: url(%1);}"),
                 QString("QWidget#widgetBg{ border-image: url(%1);}").arg(StyleSheetUtil::urlArgument(path)));
        QFile g(dir + "/json6");
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(
            R"({"part_id": 31, "lesson_id": 7, "background_file_url": "", "events": [{"type": "text", "text": "Listen."}]})");
        g.close();
        ZoRouterManager::instance()->analysisPartJson(6, 1, 0, QString());
        QCOMPARE(AnswerRules::partBackgroundStyle(), QString());
    }
};

// QTEST_MAIN runs initTestCase first, then each test slot in declaration order.
QTEST_MAIN(TstAnswerRules)
#include "tst_answerrules.moc"
