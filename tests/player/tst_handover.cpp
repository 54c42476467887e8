// Pages that hand over at once, opened the way the program opens them: the course page (and the
// mastery test) build a page for the first event of a part, and a page with nothing to play or to
// ask moves the part on during that very first load. The next event must be shown, whatever
// moment the page chose to hand over.

#include <QPushButton>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "masterytestmainwidget.h"
#include "mreadandclickitemwidget.h"

namespace {

// What follows the event under test: a plain listening event.
QJsonObject nextEvent()
{
    return QJsonObject{{"type", "text"}, {"text", "And now listen."}};
}

// An event of the type with n items, each with a picture and its own request.
QJsonObject withItems(const QString &type, int n)
{
    QJsonArray items;
    for (int i = 0; i < n; ++i)
        items << QJsonObject{{"id", 900 + i}, {"isCorrect", i == 0}, {"text", QString("word %1").arg(i)},
                             {"picture", QString("g_item%1.png").arg(i)}, {"media_type", "audio"},
                             {"media_filename", "g_req.mp3"}, {"timeRange", "0:01:000-0:01:500"}};
    return QJsonObject{{"type", type}, {"items", items}, {"scores", 5}};
}

QString classOf(QObject *o)
{
    return o ? QString::fromLatin1(o->metaObject()->className()) : QString();
}

// A step or feedback segment of each media type: whether the page plays it (and waits for its
// end), or counts it as heard at once.
void addMediaRows(bool pageShowsVideo)
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("plays");
    QTest::newRow("audio") << "audio" << "m.mp3" << true;
    QTest::newRow("video") << "video" << "m.mp4" << pageShowsVideo;
    QTest::newRow("image") << "image" << "m.png" << false;
    QTest::newRow("no type") << "" << "m.mp3" << false;
    QTest::newRow("unknown type") << "flash" << "m.swf" << false;
}

QJsonObject media(const QString &type, const QString &file)
{
    return QJsonObject{{"media_type", type}, {"media_filename", file}, {"timeRange", "00:00:000-00:02:000"}};
}

QJsonObject withMedia(QJsonObject e, const QString &type, const QString &file)
{
    const QJsonObject m = media(type, file);
    for (auto it = m.begin(); it != m.end(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

// The segment the page asked for, as the fakes record it ("audio m 0 2000 event").
QString request(const QString &type, const QString &invoker)
{
    return QStringLiteral("%1 m 0 2000 %2").arg(type, invoker).trimmed();
}

// Requests of lesson media among the recorded ones.
QStringList segments()
{
    QStringList out;
    for (const QString &r : CourseServiceFakes::requests())
        if (r.startsWith("audio ") || r.startsWith("video "))
            out << r;
    return out;
}

} // namespace

class TstHandover : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    ZamtoCourseMainWidget *page() { return exercisegallery::coursePage(); }

    // A school-bag game with three things, its request "g_ask" at 0 to 800 ms.
    static QJsonObject bagGame()
    {
        QJsonArray items;
        for (int i = 0; i < 3; ++i)
            items << QJsonObject{{"id", 900 + i}, {"isCorrect", i == 1}, {"picture", QString("g_item%1.png").arg(i)},
                                 {"media_type", "audio"}, {"media_filename", "g_req.mp3"}, {"timeRange", "0:01:000-0:01:500"}};
        return QJsonObject{{"type", "primary_select_school_bag"}, {"items", items}, {"scores", 5},
                           {"media_type", "audio"}, {"media_filename", "g_ask.mp3"}, {"timeRange", "0:00:000-0:00:800"}};
    }

private slots:
    void initTestCase() { m_dir = exercisegallery::prepare(m_root); }
    void init() { CourseServiceFakes::clearRequests(); }
    void cleanup()
    {
        if (page()->currentWidget())
            page()->currentWidget()->stopPlayMedia(true);
    }

    // The first event of a part asks nothing of the learner and plays nothing that ends: its
    // page's needs say it passes it over, so no page is built for it, and the part, opened by the
    // router as any part, goes on with the next event.
    void firstEventHandsOverAtOnce_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QString>("cls");
        QTest::newRow("task sort without items")
            << QJsonObject{{"type", "primary_task_sort"}, {"items", QJsonArray()}, {"media_type", "audio"},
                           {"media_filename", "order.mp3"}, {"timeRange", "00:00:000-00:03:000"}}
            << "PrimaryTaskSort";
        QTest::newRow("reading aloud without media or steps")
            << QJsonObject{{"type", "primary_sr_reading"}, {"text", "Look at the kite."}, {"answer", "Look at the kite."}}
            << "PrimaryReadingSRWidget";
        QTest::newRow("reading aloud with a picture only")
            << QJsonObject{{"type", "primary_sr_reading"}, {"text", "Look at the kite."}, {"answer", "Look at the kite."},
                           {"picture", "kite.png"}}
            << "PrimaryReadingSRWidget";
        QTest::newRow("school bag with two things") << withItems("primary_select_school_bag", 2) << "PrimarySelectSchoolBag";
        QTest::newRow("listen and match with two pairs") << withItems("primary_listen_and_match", 2)
                                                         << "PrimaryListenAndMatch";
        QJsonObject newMatch = withItems("primary_listen_and_match", 2);
        newMatch.insert("is_new", 1);
        QTest::newRow("new listen and match with two pairs") << newMatch << "NewListenAndMatch";
        QTest::newRow("comprehension without questions")
            << QJsonObject{{"type", "multipleChoices"}, {"multipleChoicesList", QJsonArray()}} << "ZamtoComprehensionWidget";
        QTest::newRow("vocabulary listening without items")
            << QJsonObject{{"type", "vocabulary_listening"}, {"items", QJsonArray()}} << "MVocabularyListeningWidget";
        QTest::newRow("reading aloud with a picture as its media")
            << QJsonObject{{"type", "middle_sr_reading"}, {"text", "Look at the kite."}, {"answer", "Look at the kite."},
                           {"media_type", "image"}, {"media_filename", "kite.png"}}
            << "PrimaryReadingSRWidget";
    }
    void firstEventHandsOverAtOnce()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QString, cls);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto pagesOfClass = [&cls] {
            int n = 0;
            for (QWidget *w : QApplication::allWidgets())
                n += classOf(w) == cls ? 1 : 0;
            return n;
        };
        const int before = pagesOfClass();
        // Not a listening part: a comprehension page is built for its summary there.
        exercisegallery::openPart(m_dir, ++m_part, {event, nextEvent()}, {{"part_type", "normal"}});
        QCOMPARE(pagesOfClass(), before);
        QTRY_COMPARE(page()->currentOperateNum(), 1);
        QCOMPARE(classOf(page()->currentWidget()), QString("ZoListeningWidget"));
    }

    // The recap sorting answered right ends on its "Yes" feedback; a video there is nothing the
    // page can show, so it counts as heard and the part goes on.
    void recapFeedbackVideoCountsAsHeard()
    {
        const QJsonObject recap{
            {"type", "middle_new_sort"},
            {"content_id", 7101},
            {"scores", 10},
            {"items", QJsonArray{QJsonObject{{"text", "Tom got up at seven."}}}},
            {"selectEvents", QJsonObject{{"Yes", QJsonObject{{"media_type", "video"}, {"media_filename", "well_done.mp4"},
                                                             {"timeRange", "00:00:000-00:02:000"}}}}}};
        ZamtoCourseWidgetBase *w = exercisegallery::openPart(m_dir, ++m_part, {recap, nextEvent()});
        QCOMPARE(classOf(w), QString("NewRecap"));
        auto *finish = w->findChild<QPushButton *>("pushButton_finish");
        QVERIFY(finish);
        QTest::mouseClick(finish, Qt::LeftButton);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 27 yes"});
        CourseServiceFakes::cueEnds("yes");
        exercisetest::fireNow(exercisetest::playNextTimer(w));
        QTRY_COMPARE(page()->currentOperateNum(), 1);
        QCOMPARE(classOf(page()->currentWidget()), QString("ZoListeningWidget"));
    }

    // The event's own media of a reading aloud without steps: what it plays is heard to its end,
    // anything else counts as heard, and the next event follows.
    void stepOfAReading_data() { addMediaRows(true); }
    void stepOfAReading()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(bool, plays);
        const QJsonObject reading = withMedia(
            QJsonObject{{"type", "primary_sr_reading"}, {"text", "Look at the kite."}, {"answer", "Look at the kite."}},
            type, file);
        exercisegallery::openPart(m_dir, ++m_part, {reading, nextEvent()});
        if (plays) {
            QCOMPARE(segments(), QStringList{request(type, "event")});
            QCoreApplication::processEvents();
            QCOMPARE(page()->currentOperateNum(), 0);
            CourseServiceFakes::mediaEnds("event");
        } else {
            QCOMPARE(segments(), QStringList());
        }
        QTRY_COMPARE(page()->currentOperateNum(), 1);
    }

    // The feedback after a right spoken answer of the junior sentence quiz.
    void feedbackOfAJuniorQuiz_data() { addMediaRows(false); }
    void feedbackOfAJuniorQuiz()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(bool, plays);
        const QJsonObject quiz{{"type", "vocabulary_quiz_sentence_sr"},
                               {"content_id", 8101},
                               {"scores", 5},
                               {"items", QJsonArray{QJsonObject{{"text", "I like tea."}, {"isCorrect", true}, {"id", 81}}}},
                               {"selectEvents", QJsonObject{{"Yes", media(type, file)}}}};
        ZamtoCourseWidgetBase *w = exercisegallery::openPart(m_dir, ++m_part, {quiz, nextEvent()});
        QCOMPARE(classOf(w), QString("MVocabularyQuizSentenceSrWidget"));
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        CourseServiceFakes::cueEnds(QString());
        if (plays) {
            QCOMPARE(segments(), QStringList{request(type, "select")});
            QVERIFY(!exercisetest::playNextTimer(w)->isActive());
            CourseServiceFakes::mediaEnds("select");
        } else {
            QCOMPARE(segments(), QStringList());
        }
        exercisetest::fireNow(exercisetest::playNextTimer(w));
        QTRY_COMPARE(page()->currentOperateNum(), 1);
    }

    // The feedback after a right order of the new middle-school recap sorting.
    void feedbackOfARecap_data() { addMediaRows(false); }
    void feedbackOfARecap()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(bool, plays);
        const QJsonObject recap{{"type", "middle_new_sort"},
                                {"content_id", 7101},
                                {"scores", 10},
                                {"items", QJsonArray{QJsonObject{{"text", "Tom got up at seven."}}}},
                                {"selectEvents", QJsonObject{{"Yes", media(type, file)}}}};
        ZamtoCourseWidgetBase *w = exercisegallery::openPart(m_dir, ++m_part, {recap, nextEvent()});
        QTest::mouseClick(w->findChild<QPushButton *>("pushButton_finish"), Qt::LeftButton);
        CourseServiceFakes::cueEnds("yes");
        if (plays) {
            QCOMPARE(segments(), QStringList{request(type, "select")});
            QVERIFY(!exercisetest::playNextTimer(w)->isActive());
            CourseServiceFakes::mediaEnds("select");
        } else {
            QCOMPARE(segments(), QStringList());
        }
        exercisetest::fireNow(exercisetest::playNextTimer(w));
        QTRY_COMPARE(page()->currentOperateNum(), 1);
    }

    // A prompt of the part before a game's request: the request follows the prompt's end, or at
    // once when the prompt is nothing the page can play.
    void promptOfAGame_data() { addMediaRows(false); }
    void promptOfAGame()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(bool, plays);
        exercisegallery::openPart(m_dir, ++m_part, {bagGame()}, {{"systems", QJsonArray{media(type, file)}}});
        const QString ask = "audio g_ask 0 800";
        if (plays) {
            QCOMPARE(segments(), QStringList{request(type, "system")});
            CourseServiceFakes::mediaEnds("system");
        }
        QCOMPARE(segments().value(plays ? 1 : 0), ask);
    }

    // The task sort does not wait for a prompt it cannot play: the pupil orders and submits
    // whenever she likes, and asks for the sequence with "再听一次".
    void promptOfATaskSort_data() { addMediaRows(false); }
    void promptOfATaskSort()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(bool, plays);
        QJsonObject sort = bagGame();
        sort.insert("type", "primary_task_sort");
        exercisegallery::openPart(m_dir, ++m_part, {sort}, {{"systems", QJsonArray{media(type, file)}}});
        if (plays) {
            QCOMPARE(segments(), QStringList{request(type, QString())});
            CourseServiceFakes::mediaEnds(QString());
            QCOMPARE(segments().value(1), QString("audio g_ask 0 800"));
        } else {
            QCOMPARE(segments(), QStringList());
        }
    }

    // The media of a mastery-test multiple choice: the question is shown once it has been heard.
    void mediaOfAMasteryChoice_data() { addMediaRows(false); }
    void mediaOfAMasteryChoice()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(bool, plays);
        exercisetest::prepareMasteryTest();
        kivrangetClassInfo part;
        part.part_script_type = "mt_1";
        part.selectItems << QVector<QString>{"1"};
        QJsonArray options;
        for (int o = 0; o < 3; ++o)
            options.append(QJsonObject{{"text", QString("Answer %1").arg(QChar('A' + o))}, {"isCorrect", o == 1}, {"id", 900 + o}});
        part.events << exercisetest::event(withMedia(QJsonObject{{"type", "MTmultipleChoice"}, {"scores", 5},
                                                                 {"mt_text", QJsonObject{{"text", "Which one?"}}},
                                                                 {"items", options}},
                                                     type, file));
        MasteryTestMainWidget test;
        test.showHomePage();
        test.initMTCourseData(part);
        test.slot_currentCourseStart();
        ZamtoCourseWidgetBase *w = test.currentWidget();
        QVERIFY(w);
        if (plays) {
            QCOMPARE(segments(), QStringList{request(type, QString())});
            QCOMPARE(w->findChildren<MReadAndClickItemWidget *>().size(), 0);
            CourseServiceFakes::mediaEnds(QString());
        } else {
            QCOMPARE(segments(), QStringList());
        }
        QCOMPARE(w->findChildren<MReadAndClickItemWidget *>().size(), 3);
        test.leaveTest();
        ExerciseClassRegistry::instance().clear();
        registerExerciseClasses();
    }

    // The mastery test builds each question new: a multiple-choice event without questions whose
    // media the page does not play is done at once, and the next question is asked.
    void masteryQuestionWithoutQuestionsHandsOver()
    {
        exercisetest::prepareMasteryTest();
        kivrangetClassInfo part;
        part.part_script_type = "mt_1";
        part.selectItems << QVector<QString>{"1", "2"};
        QJsonArray options;
        for (int o = 0; o < 3; ++o)
            options.append(QJsonObject{{"text", QString("Answer %1").arg(QChar('A' + o))}, {"isCorrect", o == 1}, {"id", 900 + o}});
        part.events << exercisetest::event(QJsonObject{{"type", "MTmultipleChoices"}, {"media_type", "video"},
                                                       {"media_filename", "clip.mp4"}, {"timeRange", "00:01:000-00:04:000"},
                                                       {"multipleChoicesList", QJsonArray()}})
                    << exercisetest::event(QJsonObject{{"type", "MTmultipleChoice"}, {"scores", 5},
                                                       {"mt_text", QJsonObject{{"text", "Which one?"}}}, {"items", options}});
        MasteryTestMainWidget test;
        test.showHomePage();
        test.initMTCourseData(part);
        test.slot_currentCourseStart();
        QTRY_COMPARE(test.questionIndex(), 1);
        QVERIFY(test.currentWidget());
        QCOMPARE(test.currentWidget()->parentWidget() != nullptr, true);
        QCOMPARE(test.pageText(), QString("2/2"));
        test.leaveTest();
        ExerciseClassRegistry::instance().clear();
        registerExerciseClasses();
    }
};

QTEST_MAIN(TstHandover)
#include "tst_handover.moc"
