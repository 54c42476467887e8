// Pages that hand over at once, opened the way the program opens them: the course page (and the
// mastery test) build a page for the first event of a part, and a page with nothing to play or to
// ask moves the part on during that very first load. The next event must be shown, whatever
// moment the page chose to hand over.

#include <QtTest>

#include "courseservicefakes.h"
#include "exercisegallerykit.h"
#include "masterytestmainwidget.h"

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

} // namespace

class TstHandover : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    ZamtoCourseMainWidget *page() { return exercisegallery::coursePage(); }

private slots:
    void initTestCase() { m_dir = exercisegallery::prepare(m_root); }
    void init() { CourseServiceFakes::clearRequests(); }
    void cleanup()
    {
        if (page()->currentWidget())
            page()->currentWidget()->stopPlayMedia(true);
    }

    // The first event of a part asks nothing of the learner and plays nothing that ends: the
    // page built for it hands over inside its first load.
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
        QTest::newRow("sentence formation without words")
            << QJsonObject{{"type", "read_and_click_sentence_formation"}, {"items", QJsonArray()}}
            << "MReadAndClickSentenceFormationWidget";
        QTest::newRow("reading aloud with a picture as its media")
            << QJsonObject{{"type", "middle_sr_reading"}, {"text", "Look at the kite."}, {"answer", "Look at the kite."},
                           {"media_type", "image"}, {"media_filename", "kite.png"}}
            << "PrimaryReadingSRWidget";
    }
    void firstEventHandsOverAtOnce()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QString, cls);
        ZamtoCourseWidgetBase *first = exercisegallery::openPart(m_dir, ++m_part, {event, nextEvent()});
        QCOMPARE(classOf(first), cls);
        QTRY_COMPARE(page()->currentOperateNum(), 1);
        QCOMPARE(classOf(page()->currentWidget()), QString("ZoListeningWidget"));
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
