// The answers of the junior choice pages: for right, first wrong and second wrong answers, by
// click or by speech, the study rows they write, the cues they play and how the event ends; and
// that nothing answers a question twice.

#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "juniorfixtures.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "mreviewmultiplechoicesspeakwidget.h"
#include "mvocabularyquizsentencesrwidget.h"
#include "mvocabularyquizsentencewidget.h"
#include "studyrowsink.h"
#include "zamtocomprehensionwidget.h"

namespace {

// Ties a page's event to the texts of the tiles a test clicks; speech pages leave the wrong texts
// empty and the spoken quiz leaves all three empty.
struct Fixture
{
    QJsonObject event;
    QString right;      // texts of the options to click
    QString wrong;
    QString wrong2;
};

// Maps a page name from the data rows to its fixture; any name not matched before the last return,
// such as "spoken quiz", falls through to the spoken sentence quiz.
Fixture fixture(const QString &page)
{
    if (page == "comprehension")
        return {juniorfixture::comprehension(), "In the park near his home.", "At the sports centre in town.",
                "In the school playground."};
    // The two review fixtures differ only in that this one replaces "childEvents" with an empty
    // array; "review speech" keeps the fixture's own.
    if (page == "review") {
        QJsonObject e = juniorfixture::review();
        e.insert("childEvents", QJsonArray());
        return {e, "A blue scarf", "A birthday cake", "Some flowers from the market"};
    }
    if (page == "review speech")
        return {juniorfixture::review(), "A blue scarf", "", ""};
    if (page == "quiz")
        return {juniorfixture::quizSentence(), "I borrow books from the library every Friday.",
                "I borrow books from the hospital every Friday.", "I borrow books from the bakery every Friday."};
    // With f.right empty here, speech answers for this page build their text from an empty string.
    return {juniorfixture::quizSentenceSr(), "", "", ""};
}

// The page as the course page builds it for the event.
ZamtoCourseWidgetBase *makePage(const QString &page, const kivranevents &event)
{
    // Comprehension and review pages get the event before loadData, as the course page hands it
    // over; the two quiz pages are built bare and see the event only through loadData.
    if (page == "comprehension") {
        auto *w = new ZamtoComprehensionWidget;
        w->setAllEventList({event});
        return w;
    }
    // startsWith covers both "review" and "review speech", so click and speech share one widget
    // class.
    if (page.startsWith("review")) {
        auto *w = new MReviewMultipleChoicesSpeakWidget;
        w->setEventType(event.type);
        w->setKivranEvents({event}, 0);
        return w;
    }
    if (page == "quiz")
        return new MVocabularyQuizSentenceWidget;
    return new MVocabularyQuizSentenceSrWidget;
}

// Ends what the page waits for last: its cue, or its question's or explanation's segment.
void endLastRequest()
{
    // Requests are space-separated words: a cue ends by its third word, so "cue 19 chooseAgain"
    // ends "chooseAgain" and "cue 18" ends an empty tag, since value() returns an empty string
    // past the end; audio ends by its fifth word.
    const QStringList requests = CourseServiceFakes::requests();
    if (requests.isEmpty())
        return;
    const QString last = requests.last();
    const QStringList parts = last.split(' ');
    if (last.startsWith("cue "))
        CourseServiceFakes::cueEnds(parts.value(2));
    else if (last.startsWith("audio "))
        CourseServiceFakes::mediaEnds(parts.value(4));
}

} // namespace

class TstJuniorAnswers : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void initTestCase()
    {
        // Installed once for the whole run; init only clears what was recorded.
        CourseServiceFakes::install();
        // The tile's own second passes at once; the pages answer at the click.
        SelectItemWidget::setFinishDelay(0);
    }
    void init()
    {
        // Each test starts from a part with nothing in it and an empty request log, so the cue
        // lists below count from zero.
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // An answer is "right", "wrong" or "wrong2" for a tile, "say N" for a speech score N, or "say
    // nothing" for an empty result; each row string starts with 1 after a right answer and 0 after
    // the second wrong one.
    void rowsAndCues_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<int>("delay"); // -1: the next event at the end of the settling cue

        QTest::newRow("comprehension right") << "comprehension" << QStringList{"right"} << QStringList{"1 51011 10"}
                                             << QStringList{"cue 18"} << 1000;
        QTest::newRow("comprehension wrong then right")
            << "comprehension" << QStringList{"wrong", "right"} << QStringList{"1 51011 10"}
            << QStringList{"cue 19 chooseAgain", "cue 18"} << 1000;
        // The row takes the id of the last tile clicked: 51013 after the second wrong tile, where
        // a right answer writes 51011.
        QTest::newRow("comprehension wrong twice")
            << "comprehension" << QStringList{"wrong", "wrong2"} << QStringList{"0 51013 0"}
            << QStringList{"cue 19 chooseAgain", "cue 20"} << 1000;

        QTest::newRow("review click right") << "review" << QStringList{"right"} << QStringList{"1 6201 10"}
                                            << QStringList{"cue 27 yes"} << 1000;
        QTest::newRow("review click wrong then right")
            << "review" << QStringList{"wrong", "right"} << QStringList{"1 6201 10"}
            << QStringList{"cue 26 chooseAgain", "cue 27 yes"} << 1000;
        // A second wrong click on the review page replays cue 26, now tagged "yes", where
        // comprehension and quiz play cue 20.
        QTest::newRow("review click wrong twice") << "review" << QStringList{"wrong", "wrong2"}
                                                  << QStringList{"0 6201 0"}
                                                  << QStringList{"cue 26 chooseAgain", "cue 26 yes"} << 1000;
        // The speech rows put the pass mark at 60: 60 settles the question, 59 asks again.
        QTest::newRow("review says 60") << "review speech" << QStringList{"say 60"} << QStringList{"1 6201 10"}
                                        << QStringList{"cue 27"} << 1000;
        QTest::newRow("review says 59 then 60") << "review speech" << QStringList{"say 59", "say 60"}
                                                << QStringList{"1 6201 10"} << QStringList{"cue 26 srAgain", "cue 27"}
                                                << 1000;
        QTest::newRow("review unscored twice") << "review speech" << QStringList{"say nothing", "say nothing"}
                                               << QStringList{"0 6201 0"} << QStringList{"cue 26 srAgain", "cue 26"}
                                               << 1000;

        // Delay -1: the quiz moves on when the "playNext" cue ends, so no timer may be running.
        QTest::newRow("quiz right") << "quiz" << QStringList{"right"} << QStringList{"1 70001 5"}
                                    << QStringList{"cue 18 playNext"} << -1;
        QTest::newRow("quiz wrong then right") << "quiz" << QStringList{"wrong", "right"} << QStringList{"1 70001 5"}
                                               << QStringList{"cue 19 playAgain", "cue 18 playNext"} << -1;
        QTest::newRow("quiz two wrong tiles") << "quiz" << QStringList{"wrong", "wrong2"} << QStringList{"0 70003 0"}
                                              << QStringList{"cue 19 playAgain", "cue 20 playNext"} << -1;
        // Clicking the same wrong tile twice still counts as the second wrong answer, and the row
        // keeps that tile's id 70002, against 70003 when wrong2 is the second click.
        QTest::newRow("quiz the same wrong tile twice")
            << "quiz" << QStringList{"wrong", "wrong"} << QStringList{"0 70002 0"}
            << QStringList{"cue 19 playAgain", "cue 20 playNext"} << -1;

        // The spoken quiz waits 100 ms before the next event, the comprehension and review pages
        // 1000 ms.
        QTest::newRow("spoken quiz 60") << "spoken quiz" << QStringList{"say 60"} << QStringList{"1 71001 5"}
                                        << QStringList{"cue 18"} << 100;
        QTest::newRow("spoken quiz 59 then 60") << "spoken quiz" << QStringList{"say 59", "say 60"}
                                                << QStringList{"1 71001 5"} << QStringList{"cue 19 again", "cue 18"}
                                                << 100;
        QTest::newRow("spoken quiz 59 twice") << "spoken quiz" << QStringList{"say 59", "say 59"}
                                              << QStringList{"0 71001 0"} << QStringList{"cue 19 again", "cue 20"}
                                              << 100;
        QTest::newRow("spoken quiz unscored twice") << "spoken quiz" << QStringList{"say nothing", "say nothing"}
                                                    << QStringList{"0 71001 0"}
                                                    << QStringList{"cue 19 again", "cue 20"} << 100;
    }
    void rowsAndCues()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cues);
        QFETCH(int, delay);
        const Fixture f = fixture(page);
        const kivranevents event = exercisetest::event(f.event);
        StudyRowSink sink;
        // The spy is set up before loadData so no emission of signal_playNext during loading is
        // missed.
        std::unique_ptr<ZamtoCourseWidgetBase> w(makePage(page, event));
        QSignalSpy next(w.get(), &ZamtoCourseWidgetBase::signal_playNext);
        w->loadData(event, 0);
        // The question's own audio plays first; then the page waits for the answer.
        endLastRequest();

        for (const QString &answer : answers) {
            if (answer.startsWith("say ")) {
                const QString score = answer.mid(4);
                // "nothing" sends an empty result; otherwise speechText builds a result with that
                // score for the right answer's text.
                CourseServiceFakes::speechResult(score == "nothing" ? QString()
                                                                    : exercisetest::speechText(score.toInt(), f.right));
            } else {
                exercisetest::click(exercisetest::tileWithText(w.get(), answer == "right"   ? f.right
                                                                    : answer == "wrong" ? f.wrong
                                                                                        : f.wrong2));
                // Lets anything the click queued run before the last request is read and ended.
                QCoreApplication::processEvents();
            }
            endLastRequest(); // the cue; a retry then waits for the next answer
        }
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);

        // The explanation, then the next event.
        if (CourseServiceFakes::requests().last().endsWith(" select"))
            endLastRequest();
        QTimer *timer = exercisetest::playNextTimer(w.get());
        // With delay -1 the last endLastRequest ended the "playNext" cue, which already emitted
        // signal_playNext; the count check after the branch covers both cases.
        if (delay < 0) {
            QVERIFY(!timer->isActive());
        } else {
            // A timed page must not have moved on before its timer fires; fireNow stands in for
            // the wait.
            QCOMPARE(next.count(), 0);
            QVERIFY(timer->isActive());
            QCOMPARE(timer->interval(), delay);
            exercisetest::fireNow(timer);
        }
        QCOMPARE(next.count(), 1);

        // A settled question takes no further answer.
        for (SelectItemWidget *tile : exercisetest::tiles(w.get()))
            exercisetest::click(tile);
        CourseServiceFakes::speechResult(exercisetest::speechText(90, f.right));
        CourseServiceFakes::cueEnds(QString());
        CourseServiceFakes::cueEnds("playNext");
        QCoreApplication::processEvents();
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(next.count(), 1);
    }

    // Presses that come while a tile still shows the last click (its second) answer nothing.
    void pressWhileATileShowsItsClick_data()
    {
        // Covers only the two click pages; right selects whether the first click is on the right
        // or the first wrong tile.
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cues");
        QTest::newRow("comprehension, right") << "comprehension" << true << QStringList{"1 51011 10"}
                                              << QStringList{"cue 18"};
        // A wrong first click writes no row; the presses within the second must not turn it into a
        // second wrong answer or play cue 20.
        QTest::newRow("comprehension, wrong") << "comprehension" << false << QStringList{}
                                              << QStringList{"cue 19 chooseAgain"};
        QTest::newRow("quiz, right") << "quiz" << true << QStringList{"1 70001 5"} << QStringList{"cue 18 playNext"};
        QTest::newRow("quiz, wrong") << "quiz" << false << QStringList{} << QStringList{"cue 19 playAgain"};
    }
    void pressWhileATileShowsItsClick()
    {
        QFETCH(QString, page);
        QFETCH(bool, right);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cues);
        // A one-second finish delay keeps the first clicked tile showing its click while the next
        // two presses arrive.
        SelectItemWidget::setFinishDelay(1000);
        const Fixture f = fixture(page);
        const kivranevents event = exercisetest::event(f.event);
        StudyRowSink sink;
        std::unique_ptr<ZamtoCourseWidgetBase> w(makePage(page, event));
        QSignalSpy next(w.get(), &ZamtoCourseWidgetBase::signal_playNext);
        w->loadData(event, 0);
        endLastRequest();
        SelectItemWidget *tile = exercisetest::tileWithText(w.get(), right ? f.right : f.wrong);
        exercisetest::click(tile);
        // Within the second: the same tile, then another one.
        exercisetest::click(tile);
        // The second press inside the delay goes to a different tile, the second wrong one.
        exercisetest::click(exercisetest::tileWithText(w.get(), f.wrong2));
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        // No cue was ended here, so even a right answer has not moved on yet.
        QCOMPARE(next.count(), 0);
        // Restores the zero delay that initTestCase set for the other tests in this run.
        SelectItemWidget::setFinishDelay(0);
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot above as a
// test, in order.
QTEST_MAIN(TstJuniorAnswers)
#include "tst_junioranswers.moc"
