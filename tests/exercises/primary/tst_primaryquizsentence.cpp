// The picture quiz: picks and readings sharing one retry, the cues and hints, the one row of a
// question under the right option's id, the replay step, and answers that come too late.

#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "primaryfixtures.h"
#include "primaryvocabularyquizsentence.h"
#include "primaryvocabularyquizsentenceitem.h"
#include "studyrowsink.h"

namespace {

QJsonObject option(const QString &word, bool right, int id)
{
    return {{"isCorrect", right}, {"text", word}, {"picture", "p_" + word + ".png"}, {"media_type", "image"}, {"id", id}};
}

QJsonObject quiz(const QStringList &steps = {}, const QJsonArray &items = {option("apple", true, 11),
                                                                           option("pear", false, 12)})
{
    return {{"type", "primary_vocabulary_quiz_sentence"},
            {"media_type", "audio"},
            {"media_filename", "p_quiz.mp3"},
            {"timeRange", "0:00:000-0:02:000"},
            {"content_id", 9101},
            {"scores", 3},
            {"items", items},
            {"clickEvents", QJsonObject{{"click_1", QJsonObject{{"media_type", "audio"},
                                                                 {"media_filename", "p_click.mp3"},
                                                                 {"timeRange", "0:02:000-0:03:000"}}}}},
            {"childEvents", primaryfixture::steps(steps)}};
}

QList<PrimaryVocabularyQuizSentenceItem *> cards(QWidget *page)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page->findChildren<PrimaryVocabularyQuizSentenceItem *>();
}

PrimaryVocabularyQuizSentenceItem *card(QWidget *page, bool right)
{
    for (PrimaryVocabularyQuizSentenceItem *c : cards(page))
        if (c->isCorrect() == right)
            return c;
    return nullptr;
}

bool markShown(PrimaryVocabularyQuizSentenceItem *c)
{
    return c->findChild<QWidget *>("m_labelFlag")->isVisibleTo(c);
}

QString lastRequest()
{
    return CourseServiceFakes::requests().value(CourseServiceFakes::requests().size() - 1);
}

} // namespace

class TstPrimaryQuizSentence : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // Every way a question is decided, as the pupil's answers in order: "right"/"wrong" picks,
    // "pass"/"fail"/"none" readings (none: no score at all). The cue of each answer, and the one
    // row the question writes.
    void answers_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("right pick") << QStringList{} << QStringList{"right"} << QStringList{"cue 27 yes"}
                                    << QStringList{"1 11 3"};
        QTest::newRow("wrong, then right") << QStringList{} << QStringList{"wrong", "right"}
                                           << QStringList{"cue 26 again", "cue 27 yes"} << QStringList{"1 11 3"};
        QTest::newRow("wrong twice") << QStringList{} << QStringList{"wrong", "wrong"}
                                     << QStringList{"cue 26 again", "cue 26 yes"} << QStringList{"0 11 0"};
        QTest::newRow("reading passes") << QStringList{"sr"} << QStringList{"pass"} << QStringList{"cue 27 yes"}
                                        << QStringList{"1 11 3"};
        QTest::newRow("reading fails twice") << QStringList{"sr"} << QStringList{"fail", "none"}
                                             << QStringList{"cue 26 again_sr", "cue 26 yes"} << QStringList{"0 11 0"};
        QTest::newRow("wrong pick, then a failed reading") << QStringList{"sr"} << QStringList{"wrong", "fail"}
                                                           << QStringList{"cue 26 again", "cue 26 yes"}
                                                           << QStringList{"0 11 0"};
        QTest::newRow("failed reading, then right pick") << QStringList{"sr"} << QStringList{"none", "right"}
                                                         << QStringList{"cue 26 again_sr", "cue 27 yes"}
                                                         << QStringList{"1 11 3"};
    }
    void answers()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, cues);
        QFETCH(QStringList, rows);
        StudyRowSink sink;
        PrimaryVocabularyQuizSentence page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(quiz(steps)), 0);
        QCOMPARE(cards(&page).size(), 2);
        bool mediaEnded = false;
        QStringList heard;
        for (int i = 0; i < answers.size(); ++i) {
            const QString a = answers.at(i);
            if (a == "right" || a == "wrong") {
                auto *c = card(&page, a == "right");
                QTest::mouseClick(c, Qt::LeftButton);
                QVERIFY(markShown(c));
            } else {
                if (!mediaEnded) {
                    CourseServiceFakes::mediaEnds("event");
                    mediaEnded = true;
                }
                QCOMPARE(lastRequest(), QString("speech apple 0"));
                CourseServiceFakes::speechResult(a == "none" ? QString() : exercisetest::speechText(a == "pass" ? 85 : 30));
            }
            heard << lastRequest();
            const QString hint = lastRequest().section(' ', 2);
            if (i + 1 < answers.size()) {
                CourseServiceFakes::cueEnds(hint);
                if (hint == "again")
                    for (auto *c : cards(&page))
                        QVERIFY(!markShown(c));
                if (hint == "again_sr")
                    QCOMPARE(lastRequest(), QString("speech apple 0"));
                if (answers.at(i + 1) == "fail" && !mediaEnded) {
                    CourseServiceFakes::mediaEnds("event");
                    mediaEnded = true;
                }
            }
        }
        QCOMPARE(heard, cues);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);

        // The question is over: a late pick changes nothing; the cue's end disables the page and
        // the next question follows 500 ms later.
        QTest::mouseClick(card(&page, true), Qt::LeftButton);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        CourseServiceFakes::cueEnds("yes");
        QVERIFY(!page.isEnabled());
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 500);
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);

        // The next question can be answered again.
        page.loadData(exercisetest::event(quiz()), 1);
        QVERIFY(page.isEnabled());
    }

    // A pick made while the sentence still plays: the sentence's end must not start the reading
    // of a decided question (its recording cue would cut off the "yes" cue, and the quiz would
    // stand still), and after a wrong pick the reading waits for the end of the retry cue.
    void pickWhileTheSentencePlays_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("right pick") << true << QStringList{"1 11 3"};
        QTest::newRow("wrong pick, then a failed reading") << false << QStringList{"0 11 0"};
    }
    void pickWhileTheSentencePlays()
    {
        QFETCH(bool, right);
        QFETCH(QStringList, rows);
        StudyRowSink sink;
        PrimaryVocabularyQuizSentence page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(quiz({"sr"})), 0);
        QTest::mouseClick(card(&page, right), Qt::LeftButton);
        CourseServiceFakes::mediaEnds("event");
        QVERIFY(!CourseServiceFakes::requests().contains("speech apple 0"));
        if (!right) {
            CourseServiceFakes::cueEnds("again");
            QCOMPARE(lastRequest(), QString("speech apple 0"));
            CourseServiceFakes::speechResult(exercisetest::speechText(30));
            QCOMPARE(lastRequest(), QString("cue 26 yes"));
        }
        CourseServiceFakes::cueEnds("yes");
        if (right)
            QVERIFY(!CourseServiceFakes::requests().contains("speech apple 0"));
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer && timer->isActive());
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);
    }

    // The same pick made while a recording step runs: its end must not start the reading of a
    // decided question, and after a wrong pick the reading waits for the retry cue's end.
    void pickWhileARecordingRuns_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("right pick") << true;
        QTest::newRow("wrong pick") << false;
    }
    void pickWhileARecordingRuns()
    {
        QFETCH(bool, right);
        StudyRowSink sink;
        PrimaryVocabularyQuizSentence page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(quiz({"record", "sr"})), 0);
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(lastRequest(), QString("record"));
        QTest::mouseClick(card(&page, right), Qt::LeftButton);
        CourseServiceFakes::recordingStops();
        QVERIFY(!CourseServiceFakes::requests().contains("speech apple 0"));
        if (right) {
            CourseServiceFakes::cueEnds("yes");
            QVERIFY(!CourseServiceFakes::requests().contains("speech apple 0"));
            QTimer *timer = exercisetest::playNextTimer(&page);
            QVERIFY(timer && timer->isActive());
            exercisetest::fireNow(timer);
            QCOMPARE(next.count(), 1);
        } else {
            CourseServiceFakes::cueEnds("again");
            QCOMPARE(lastRequest(), QString("speech apple 0"));
        }
    }

    // Rows belong to their own question: one without a right option does not take the id of
    // the question before it.
    void noRightOption()
    {
        StudyRowSink sink;
        PrimaryVocabularyQuizSentence page;
        page.loadData(exercisetest::event(quiz()), 0);
        QTest::mouseClick(card(&page, true), Qt::LeftButton);
        page.loadData(exercisetest::event(quiz({}, {option("pear", false, 12), option("plum", false, 13)})), 1);
        const auto shown = cards(&page);
        QCOMPARE(shown.size(), 2);
        QTest::mouseClick(shown.at(0), Qt::LeftButton);
        CourseServiceFakes::cueEnds("again");
        QTest::mouseClick(shown.at(1), Qt::LeftButton);
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 11 3", "0 0 0"}));
    }

    // The replay step plays the question's click sound and ends the question; a click sound the
    // page cannot play ends it as well instead of leaving it waiting. Steps after a recording run
    // in turn; after the last, the next question.
    void steps_data()
    {
        QTest::addColumn<QString>("clickType");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("audio") << "audio" << QStringList{"audio p_quiz 0 2000 event", "audio p_click 2000 3000 end"};
        QTest::newRow("picture") << "image" << QStringList{"audio p_quiz 0 2000 event"};
    }
    void steps()
    {
        QFETCH(QString, clickType);
        QFETCH(QStringList, expected);
        PrimaryVocabularyQuizSentence page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        QJsonObject e = quiz({"repeat"});
        QJsonObject click = e.value("clickEvents").toObject().value("click_1").toObject();
        click.insert("media_type", clickType);
        e.insert("clickEvents", QJsonObject{{"click_1", click}});
        page.loadData(exercisetest::event(e), 0);
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests(), expected);
        if (clickType == "audio")
            CourseServiceFakes::mediaEnds("end");
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 500);

        page.loadData(exercisetest::event(quiz({"record", "replay"})), 1);
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"record"});
        CourseServiceFakes::recordingStops();
        QCOMPARE(lastRequest(), QString("replay"));
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
    }

    // A reading scored after the page has moved to the next question writes nothing there.
    void lateReading()
    {
        StudyRowSink sink;
        PrimaryVocabularyQuizSentence page;
        page.loadData(exercisetest::event(quiz({"sr"})), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::holdSpeechResult(exercisetest::speechText(90));
        page.loadData(exercisetest::event(quiz()), 1);
        CourseServiceFakes::deliverHeldSpeech();
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
    }
};

QTEST_MAIN(TstPrimaryQuizSentence)
#include "tst_primaryquizsentence.moc"
