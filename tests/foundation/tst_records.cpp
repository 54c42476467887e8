/*
 * Feeds JSON text to fromJson for the app's record types and checks, field by field, where each
 * value lands. The checks cover which keys are read, which JSON types each field accepts and what
 * stays default. One fixture file fills every part record, and short inline replies cover log-in,
 * course lists, speech scoring, input level and the cue table. Many cases pin a conversion between
 * JSON types, such as a number read into a text field, text read into a number, or a fraction
 * refused by an int field. A change to the converters therefore shows up here.
 */
#include "kivrangetclassinfo.h"
#include "logindetailsinfoentity.h"
#include "speechrecognitioninfo.h"
#include "systemmediainfo.h"
#include "tempdataroot.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

QString partFixture()
{
    // The fixture is read relative to the source tree, so the test runs from any build folder;
    // partFileEveryRecord checks that the text is not empty before parsing it.
    const QByteArray data =
        testsupport::readFile(testsupport::sourceDir() + "/tests/foundation/data/part_every_record.json");
    return QString::fromUtf8(data);
}

// Turning the vector into a QStringList lets each check compare against a brace list and print
// both sides readably on failure.
QStringList texts(const QVector<QString> &list)
{
    return QStringList(list.toList());
}

} // namespace

class TstRecords : public QObject
{
    Q_OBJECT

private slots:
    void partFileEveryRecord();
    void partFileNotJsonKeepsRecord();
    void loginReply();
    void courseListRecords();
    void speechResult_data();
    void speechResult();
    void inputLevel_data();
    void inputLevel();
    void cueTable();
};

void TstRecords::partFileEveryRecord()
{
    const QString text = partFixture();
    QVERIFY(!text.isEmpty());
    kivrangetClassInfo info;
    // fromJson reports success as a bool and fills the record passed by reference.
    QVERIFY(fromJson(text, info));

    // The part.
    QCOMPARE(info.unit_id, 3);
    QCOMPARE(info.lesson_id, 17);
    QCOMPARE(info.part_id, 205);
    QCOMPARE(info.media_filename, QStringLiteral("media/part205.mp3"));
    QCOMPARE(info.background_file_url, QStringLiteral("bg_park.png"));
    QCOMPARE(info.content_totalcount, 4);
    QCOMPARE(info.content_perpage, 2);
    QCOMPARE(info.content_perPageCount, 3);
    QCOMPARE(info.eng, 1);
    QCOMPARE(info.totalTime, QStringLiteral("3:26"));
    QCOMPARE(info.part_type, QStringLiteral("questions"));
    QCOMPARE(info.have_questions, false); // the number 1 is no flag
    QCOMPARE(info.display_article, 0);    // a flag is no number
    QCOMPARE(info.part_script_type, QStringLiteral("mt_1"));
    QCOMPARE(info.selectItems.size(), 3);
    QCOMPARE(texts(info.selectItems.at(0)), (QStringList{"3", "1"}));
    QCOMPARE(texts(info.selectItems.at(1)), (QStringList{"2", "4"}));
    // An empty inner list is kept as an element, so selectItems still holds three entries.
    QVERIFY(info.selectItems.at(2).isEmpty());
    QCOMPARE(texts(info.keywords), (QStringList{"apple", "3", "0"}));

    QCOMPARE(info.eventLists.size(), 2);
    QCOMPARE(info.eventLists.at(0).events.size(), 2);
    QCOMPARE(info.eventLists.at(0).events.at(1).type, QStringLiteral("summary_read"));
    QVERIFY(info.eventLists.at(1).events.isEmpty());

    QCOMPARE(info.CategoryFirsts.size(), 1);
    const kivranCategoryItem &category = info.CategoryFirsts.at(0);
    QCOMPARE(category.num, 2);
    QCOMPARE(category.id, QStringLiteral("5")); // a text here
    QCOMPARE(category.text, QStringLiteral("Fruit"));
    QCOMPARE(category.media_type, QStringLiteral("audio"));
    QVERIFY(info.CategorySeconds.isEmpty());

    QCOMPARE(info.key_rand.vocabulary_quiz_sentence.num_questions, 2);
    QCOMPARE(info.key_rand.vocabulary_quiz_sentence.score, 5);
    QCOMPARE(info.key_rand.vocabulary_quiz_sentence.title, QStringLiteral("Vocabulary"));
    QCOMPARE(info.key_rand.reading_sr.num_questions, 1);
    QCOMPARE(info.key_rand.read_and_click_fill_in.num_questions, 0);
    QCOMPARE(info.key_rand.read_and_speak_sentence_formation_sr.score, 7);

    // Only the first entry of systems, results and dataList is checked; their type or key field
    // shows which fixture entry landed where.
    QCOMPARE(info.dataMenu.size(), 1);
    QCOMPARE(info.systems.at(0).system_key, QStringLiteral("sr_reading"));
    QCOMPARE(info.results.at(0).type, QStringLiteral("result"));
    QCOMPARE(info.dataList.at(0).type, QStringLiteral("second_list"));

    // The full event.
    QCOMPARE(info.events.size(), 2);
    // The first event carries every key the record knows, and the second carries almost none, so
    // together they show both filled and default values.
    const kivranevents &e = info.events.at(0);
    QCOMPARE(e.num, 1);
    QCOMPARE(e.type, QStringLiteral("sr_reading"));
    QCOMPARE(e.content, QStringLiteral("Tom likes fruit."));
    QCOMPARE(e.timeRange, QStringLiteral("00:01:500-00:03:200"));
    QCOMPARE(e.media_type, QStringLiteral("video"));
    QCOMPARE(e.cloze_answer, QStringLiteral("like"));
    QCOMPARE(texts(e.pictures), (QStringList{"a.png", "b.png"}));
    QCOMPARE(e.name, QStringLiteral("Tom"));
    QCOMPARE(e.role, QStringLiteral("boy"));
    QCOMPARE(e.category_first_id, QStringLiteral("4")); // a text in the event
    QCOMPARE(e.category_second_id, QStringLiteral("s2"));
    QCOMPARE(e.category_first_id_new, QStringLiteral("n1"));
    QCOMPARE(e.html_text, QStringLiteral("<b>I</b> like apples."));
    QCOMPARE(e.role_pictures.left_head_portrait, QStringLiteral("left.png"));
    QCOMPARE(e.role_pictures.right_head_portrait, QStringLiteral("right.png"));
    QCOMPARE(e.displayKewords, true); // the file's own spelling wins over the correct one
    QCOMPARE(e.content_zh, QStringLiteral("我喜欢苹果。"));
    QCOMPARE(e.speech_keywords, QStringLiteral("like apples"));
    QCOMPARE(e.is_title, 1);
    QCOMPARE(e.content_id, 12); // a number in the event, read from the text 12
    QCOMPARE(e.scores, 5);
    QCOMPARE(e.is_new, 1);
    // An empty string inside an array is kept as an element, not dropped, so the list keeps both
    // entries.
    QCOMPARE(texts(e.items_other), (QStringList{"other", ""}));

    QCOMPARE(e.items.size(), 2);
    QCOMPARE(e.items.at(0).isCorrect, false); // 1 is not JSON true
    QCOMPARE(e.items.at(0).picture_origin, QStringLiteral("pear_big.png"));
    QCOMPARE(e.items.at(0).timeRange, QStringLiteral("00:04-00:05"));
    QCOMPARE(e.items.at(0).item, QStringLiteral("p"));
    QCOMPARE(e.items.at(0).id, 6);
    QCOMPARE(e.items.at(0).category_first_id, 9); // a number in the item
    QCOMPARE(e.items.at(1).isCorrect, true);
    QCOMPARE(e.items.at(1).id, 7);
    QCOMPARE(e.items.at(1).category_first_id, 4);
    QCOMPARE(e.answers.size(), 1);
    QCOMPARE(e.answers.at(0).isCorrect, true);

    QCOMPARE(e.clickEvents.click_1.type, QStringLiteral("record"));
    QCOMPARE(e.clickEvents.click_2.score, QStringLiteral("88")); // a text in a step
    QCOMPARE(e.clickEvents.click_2.timeRange, QStringLiteral("00:06-00:07"));
    // The childEvents here are the step records also used in clickEvents, with score read as text.
    QCOMPARE(e.childEvents.size(), 2);
    QCOMPARE(e.childEvents.at(0).score, QStringLiteral("90"));
    QCOMPARE(e.childEvents.at(0).media_filename, QStringLiteral("e1.mp3"));
    QCOMPARE(e.childEvents.at(1).type, QStringLiteral("replay"));

    QCOMPARE(e.multipleChoicesList.size(), 2);
    const kivranMultipleChoicesItem &q1 = e.multipleChoicesList.at(0);
    QCOMPARE(q1.num, 1);
    QCOMPARE(q1.content_id, QStringLiteral("12")); // a text in a question
    QCOMPARE(q1.scores, 3);
    QCOMPARE(q1.timeRange, QStringLiteral("00:08-00:09"));
    QVERIFY(q1.text.text.isEmpty()); // a plain text leaves the question item default
    QCOMPARE(q1.items.size(), 2);
    QCOMPARE(q1.items.at(0).isCorrect, true);
    QCOMPARE(q1.selectEvents.Yes.text, QStringLiteral("yes"));
    QCOMPARE(q1.selectEvents.Yes.isCorrect, true);
    QCOMPARE(q1.selectEvents.No.text, QStringLiteral("no"));
    QCOMPARE(q1.childEvents.at(0).type, QStringLiteral("repeat"));
    const kivranMultipleChoicesItem &q2 = e.multipleChoicesList.at(1);
    // Where the question text is an object rather than a plain string, it fills the nested item,
    // isCorrect included.
    QCOMPARE(q2.text.text, QStringLiteral("Q2"));
    QCOMPARE(q2.text.isCorrect, true);
    QCOMPARE(q2.content_id, QStringLiteral("0")); // a fraction is no whole int

    QCOMPARE(e.selectEvents.Yes.text, QStringLiteral("right"));
    QCOMPARE(e.selectEvents.No.isCorrect, false);
    QCOMPARE(e.mt_text.text, QStringLiteral("Read it."));
    QCOMPARE(e.mt_text.timeRange, QStringLiteral("00:10-00:12"));

    // The bare event: every absent key stays default.
    const kivranevents &bare = info.events.at(1);
    QCOMPARE(bare.type, QStringLiteral("listen"));
    QVERIFY(bare.childEvents.isEmpty());
    QVERIFY(bare.items.isEmpty());
    QCOMPARE(bare.content_id, 0);
    QCOMPARE(bare.displayKewords, false);
    // Nested records stay default as well, not only top-level fields.
    QVERIFY(bare.selectEvents.Yes.text.isEmpty());
}

// A failed parse must leave a record filled by an earlier parse untouched, so the caller still
// holds the last good data.
void TstRecords::partFileNotJsonKeepsRecord()
{
    kivrangetClassInfo info;
    QVERIFY(fromJson(partFixture(), info));

    // Cutting the fixture at 200 characters leaves unbalanced braces, so the text is not valid
    // JSON.
    const QString broken = partFixture().left(200);
    // The parser logs a critical message with the error offset and the full input. ignoreMessage
    // silences it, and the test fails if no message matches. escape makes the cut fixture match
    // literally, and the anchors allow nothing more in the message.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^parse json error:\\d+, json:")
                                            + QRegularExpression::escape(broken) + "$"));
    QVERIFY(!fromJson(broken, info));
    // Values from the first parse survive, down to the nested question list and the key_rand
    // group.
    QCOMPARE(info.part_id, 205);
    QCOMPARE(info.events.size(), 2);
    QCOMPARE(info.events.at(0).multipleChoicesList.size(), 2);
    QCOMPARE(info.key_rand.vocabulary_quiz_sentence.num_questions, 2);
}

void TstRecords::loginReply()
{
    // HttpEntity wraps the envelope (errcode, errdesc), and its data member holds the typed
    // record.
    HttpEntity<loginDetailsInfoEntity> reply;
    QVERIFY(fromJson(QStringLiteral(
                         "{\"errcode\":0,\"errdesc\":\"\",\"data\":{"
                         "\"id\":\"42\",\"username\":\"pupil01\",\"access_token\":\"tok\","
                         "\"class_id\":301,\"user_type\":\"student\",\"click_time\":\"20\","
                         "\"my_work_list_url\":\"http://h/w\",\"followed_count\":12,"
                         "\"create_time\":1.5e9,\"sound_count\":3,\"gender\":true}}"),
                     reply));
    const loginDetailsInfoEntity &user = reply.data;
    // id arrives as the text "42" and reads as 42, while class_id arrives as 301 and reads as
    // "301": each field converts toward its own declared type.
    QCOMPARE(user.id, 42);
    QCOMPARE(user.username, QStringLiteral("pupil01"));
    QCOMPARE(user.access_token, QStringLiteral("tok"));
    QCOMPARE(user.class_id, QStringLiteral("301"));
    QCOMPARE(user.user_type, QStringLiteral("student"));
    QCOMPARE(user.click_time, 20);
    QCOMPARE(user.my_work_list_url, QStringLiteral("http://h/w"));
    QCOMPARE(user.followed_count, QStringLiteral("12"));
    // 1.5e9 is a whole value written as a double, so an int field accepts it, unlike the 85.5 that
    // speechResult refuses.
    QCOMPARE(user.create_time, 1500000000);
    QCOMPARE(user.sound_count, 3);
    // The JSON true leaves the int at 0, so a bool is not taken as a number.
    QCOMPARE(user.gender, 0);
    QCOMPARE(user.is_task, 0); // absent from the reply

    HttpEntity<ServerData> lookup;
    QVERIFY(fromJson(QStringLiteral("{\"errcode\":0,\"data\":{\"QUENBAR\":\"http://q\",\"VOK\":\"\"}}"),
                     lookup));
    QCOMPARE(lookup.data.QUENBAR, QStringLiteral("http://q"));
    // A key present with an empty string reads as empty text.
    QVERIFY(lookup.data.VOK.isEmpty());

    HttpEntity<UpdataInfo> update;
    QVERIFY(fromJson(QStringLiteral("{\"data\":{\"app_version\":\"1.1.4\",\"app_update_url\":\"http://u/s.exe\","
                                    "\"timestamp\":1700000000}}"),
                     update));
    QCOMPARE(update.data.app_version, QStringLiteral("1.1.4"));
    QCOMPARE(update.data.app_update_url, QStringLiteral("http://u/s.exe"));
    // A whole number read into a text field is written plainly, with no exponent or decimals.
    QCOMPARE(update.data.timestamp, QStringLiteral("1700000000"));
}

void TstRecords::courseListRecords()
{
    HttpEntity<QVector<kivrangetCourseInfo>> courses;
    // The first course has last_study_record set to null, and the second has it filled with one
    // part.
    QVERIFY(fromJson(QStringLiteral(
                         "{\"errcode\":0,\"data\":["
                         "{\"id\":1,\"accuracy\":87.5,\"completion_rate\":\"40\",\"type\":\"high_school\","
                         "\"unitCount\":8,\"last_study_record\":null},"
                         "{\"id\":2,\"last_study_record\":{\"unit_id\":7,\"lesson_id\":\"9\","
                         "\"lesson_update_time\":\"2024-01-01\",\"parts\":[{\"id\":11,\"lesson_id\":9,"
                         "\"accuracy\":\"66.5\",\"partLock\":true,\"event_count\":\"12\"}]}}]}"),
                     courses));
    QCOMPARE(courses.data.size(), 2);
    const kivrangetCourseInfo &c1 = courses.data.at(0);
    QCOMPARE(c1.accuracy, 87.5);
    // The text "40" reads into the double completion_rate.
    QCOMPARE(c1.completion_rate, 40.0);
    QCOMPARE(c1.unitCount, QStringLiteral("8"));
    // A null nested record leaves every field default, as if the key were absent.
    QVERIFY(c1.last_study_record.unit_id.isEmpty());
    QVERIFY(c1.last_study_record.parts.isEmpty());
    const kivranLastStudyRecord &last = courses.data.at(1).last_study_record;
    QCOMPARE(last.unit_id, QStringLiteral("7"));
    QCOMPARE(last.lesson_id, QStringLiteral("9"));
    QCOMPARE(last.parts.size(), 1);
    QCOMPARE(last.parts.at(0).id, 11);
    // Inside a part, the text "66.5" becomes a double and the text "12" an int, while true stays a
    // bool.
    QCOMPARE(last.parts.at(0).accuracy, 66.5);
    QCOMPARE(last.parts.at(0).partLock, true);
    QCOMPARE(last.parts.at(0).event_count, 12);

    // The same number is a text 0 in a level but 87.5 in a unit.
    HttpEntity<QVector<kivrangetLevelInfo>> levels;
    QVERIFY(fromJson(QStringLiteral("{\"data\":[{\"id\":4,\"accuracy\":87.5,\"completion_rate\":90}]}"), levels));
    // A level's accuracy is a text field, yet the fraction 87.5 gives "0", while the whole number
    // 90 gives "90".
    QCOMPARE(levels.data.at(0).accuracy, QStringLiteral("0"));
    QCOMPARE(levels.data.at(0).completion_rate, QStringLiteral("90"));
    HttpEntity<QVector<kivrangetUnitInfo>> units;
    QVERIFY(fromJson(QStringLiteral("{\"data\":[{\"id\":5,\"accuracy\":87.5,\"unitLock\":1,\"testLock\":true,"
                                    "\"stars\":\"3\"}]}"),
                     units));
    QCOMPARE(units.data.at(0).accuracy, 87.5);
    // unitLock 1 reads as false: a bool field takes only JSON true or false.
    QCOMPARE(units.data.at(0).unitLock, false);
    QCOMPARE(units.data.at(0).testLock, true);
    // The text "3" reads into the int stars.
    QCOMPARE(units.data.at(0).stars, 3);

    HttpEntity<kivrangetVokLessonInfoList> vok;
    QVERIFY(fromJson(QStringLiteral("{\"data\":{\"LETS_START_LIST\":[{\"id\":21,\"type\":\"test\","
                                    "\"update_time\":1700000000,\"zip_url\":\"http://z/21.zip\",\"unit_id\":\"5\"}],"
                                    "\"MOVE_ON_LIST\":null}}"),
                     vok));
    QCOMPARE(vok.data.LETS_START_LIST.size(), 1);
    const kivrangetLessonInfo &lesson = vok.data.LETS_START_LIST.at(0);
    QCOMPARE(lesson.type, QStringLiteral("test"));
    QCOMPARE(lesson.update_time, QStringLiteral("1700000000"));
    QCOMPARE(lesson.zip_url, QStringLiteral("http://z/21.zip"));
    // update_time converts from number to text, and unit_id from text to int.
    QCOMPARE(lesson.unit_id, 5);
    // A null list ends up empty.
    QVERIFY(vok.data.MOVE_ON_LIST.isEmpty());

    HttpEntity<QVector<kivrangetPartInfo>> parts;
    QVERIFY(fromJson(QStringLiteral("{\"data\":[{\"id\":31,\"tag_name\":\"New\",\"background_url\":\"b.png\"}]}"),
                     parts));
    QCOMPARE(parts.data.at(0).id, 31);
    QCOMPARE(parts.data.at(0).tag_name, QStringLiteral("New"));
    QCOMPARE(parts.data.at(0).background_url, QStringLiteral("b.png"));
}

void TstRecords::speechResult_data()
{
    // Each row gives the input, the expected overall score, the word and score of each details
    // entry in order, and the recognized text in rec.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("overall");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QString>("rec");

    // The second score is the text "70" and still reads as the int 70; rec is taken as written, in
    // lower case.
    QTest::newRow("renamed words")
        << "{\"refText\":\"I like\",\"result\":{\"overall\":85,\"conf\":1,\"rec\":\"i like\","
           "\"details\":[{\"word\":\"I\",\"score\":90},{\"word\":\"like\",\"score\":\"70\"}]}}"
        << 85 << QStringList{"I", "like"} << QList<int>{90, 70} << "i like";
    // A details entry keyed "char" instead of "word" still yields one entry, with an empty word
    // but its score read.
    QTest::newRow("engine key char is not read")
        << "{\"result\":{\"overall\":60,\"details\":[{\"char\":\"I\",\"score\":55}]}}" << 60
        << QStringList{""} << QList<int>{55} << "";
    // The text "85" converts to the int 85.
    QTest::newRow("overall as text") << "{\"result\":{\"overall\":\"85\"}}" << 85 << QStringList{}
                                     << QList<int>{} << "";
    // 85.5 is not a whole int, so overall stays 0 rather than being rounded or cut to 85.
    QTest::newRow("overall with fraction") << "{\"result\":{\"overall\":85.5}}" << 0 << QStringList{}
                                           << QList<int>{} << "";
    // null details gives an empty list, not one default entry.
    QTest::newRow("details null") << "{\"result\":{\"overall\":10,\"details\":null}}" << 10
                                  << QStringList{} << QList<int>{} << "";
    // A string in place of the result object leaves the whole result default: overall 0, no
    // details, empty rec.
    QTest::newRow("result not an object") << "{\"result\":\"error\"}" << 0 << QStringList{}
                                          << QList<int>{} << "";
}

void TstRecords::speechResult()
{
    QFETCH(QString, text);
    QFETCH(int, overall);
    QFETCH(QStringList, words);
    QFETCH(QList<int>, scores);
    QFETCH(QString, rec);

    SpeechRecognitionInfo info;
    QVERIFY(fromJson(text, info));
    QCOMPARE(info.result.overall, overall);
    QStringList gotWords;
    QList<int> gotScores;
    // Gathering words and scores into two lists lets one QCOMPARE per column show the whole
    // sequence on failure.
    for (const SpeechRecognitionWord &w : qAsConst(info.result.details)) {
        gotWords << w.word;
        gotScores << w.score;
    }
    QCOMPARE(gotWords, words);
    QCOMPARE(gotScores, scores);
    QCOMPARE(info.result.rec, rec);
}

void TstRecords::inputLevel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("level");
    QTest::newRow("number") << "{\"sound_intensity\": 12.5}" << 12.5;
    QTest::newRow("text") << "{\"sound_intensity\": \"12.5\"}" << 12.5;
    // Text that is not a number gives 0.0, the same as an absent key.
    QTest::newRow("bad text") << "{\"sound_intensity\": \"loud\"}" << 0.0;
    // Only the key sound_intensity is read, so "volume" is ignored.
    QTest::newRow("absent") << "{\"volume\": 3}" << 0.0;
}

void TstRecords::inputLevel()
{
    QFETCH(QString, text);
    QFETCH(double, level);
    soundIntensity s;
    QVERIFY(fromJson(text, s));
    QCOMPARE(s.sound_intensity, level);
}

void TstRecords::cueTable()
{
    systemMediaInfo table;
    // num comes as the text "1", the number 2, or not at all; timeRange is an array of strings
    // with one or more entries.
    QVERIFY(fromJson(QStringLiteral(
                         "{\"media_filename\":\"media/system.mp3\",\"part_type\":\"system\",\"events\":["
                         "{\"num\":\"1\",\"type\":\"text\",\"text\":[\"Hi\",\"Hi\"],"
                         "\"timeRange\":[\"00:09:155-00:11:895\",\"00:11:895-00:15:181\"]},"
                         "{\"num\":2,\"timeRange\":[\"00:11-00:14\"]},"
                         "{\"type\":\"a phrase\"}]}"),
                     table));
    QCOMPARE(table.events.size(), 3);
    // The text "1" converts to the int 1, as a number would.
    QCOMPARE(table.events.at(0).num, 1);
    QCOMPARE(texts(table.events.at(0).timeRange),
             (QStringList{"00:09:155-00:11:895", "00:11:895-00:15:181"}));
    QCOMPARE(table.events.at(1).num, 2);
    QCOMPARE(texts(table.events.at(1).timeRange), QStringList{"00:11-00:14"});
    // An event with neither key keeps num at 0 and timeRange empty, yet it still counts toward the
    // three events.
    QCOMPARE(table.events.at(2).num, 0);
    QVERIFY(table.events.at(2).timeRange.isEmpty());
}

QTEST_GUILESS_MAIN(TstRecords)
#include "tst_records.moc"
