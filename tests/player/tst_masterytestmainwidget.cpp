/*
 * Tests the mastery-test page and its question draw with QtTest. Data-driven slots set the
 * player's random seed, build parts with the helpers below and check several things: which events
 * each part script draws, how the count-down and total clocks advance, how answers add to the
 * score, and what leaving, ending the session or finishing writes into the study store and
 * uploads. Before each test, init() creates fresh QuietServices and sets an account with click
 * time 30 and mt time 600; cleanup drops those services. Most tests start a page through startTest
 * and then drive its current question through recording(...), making it emit next, finish or a
 * scored answer.
 */
#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

#include "answerrules.h"
#include "coursetestkit.h"
#include "masterytestmainwidget.h"
#include "masterytestselection.h"
#include "playerfixture.h"
#include "qroundprogressbar.h"
#include "testhttpserver.h"
#include "uploaddatathread.h"
#include "userinfomgr.h"
#include "zamtoscorewidget.h"
#include "zamtowebhttpapi.h"

namespace {

// Every place a draw may take, in order.
QVector<int> placesDrawn(const PartSteps::Draws &draws)
{
    // Gathers the event indices of every list and every pool, then sorts them and removes
    // duplicates, so each index appears once in ascending order. For example, lists {2, 0} and {0}
    // with pool events {1} give {0, 1, 2}. Callers read the result as positions in the part's
    // events.
    QVector<int> all;
    for (const QVector<int> &list : draws.lists)
        all += list;
    for (const PartSteps::Draws::Pool &pool : draws.pools)
        all += pool.events;
    // std::unique only drops neighbouring duplicates, so the sort must come first.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// Builds a part of the given script type with one event per entry in types. The events get content
// ids 1, 2, 3… and 10 points each, so a test can name drawn events by id and expect 10 for a
// correct answer that brings no score of its own.
kivrangetClassInfo partOf(const QString &script, const QStringList &types)
{
    kivrangetClassInfo p;
    p.part_script_type = script;
    for (int i = 0; i < types.size(); ++i) {
        // Something to show: an event of nothing of its own is passed over by some pages.
        kivranevents e = ev(types.at(i), QStringLiteral("question %1").arg(i + 1));
        // Ids count from 1, matching the "1", "2", "3" strings the mt_1 and mt_2 tests put in
        // selectItems.
        e.content_id = i + 1;
        e.scores = 10;
        p.events << e;
    }
    return p;
}

// Keeps the order of the events, so a comparison of the result checks both which events were drawn
// and the order they were drawn in.
QList<int> ids(const QVector<kivranevents> &events)
{
    QList<int> out;
    for (const kivranevents &e : events)
        out << e.content_id;
    return out;
}

// The four quotas are set in the order vocabulary, reading, fill-in, formation; faultyPartData
// passes its quota column in the same order.
void setQuotas(kivrangetClassInfo &p, int voc, int reading, int fill, int formation)
{
    p.key_rand.vocabulary_quiz_sentence.num_questions = voc;
    p.key_rand.reading_sr.num_questions = reading;
    p.key_rand.read_and_click_fill_in.num_questions = fill;
    p.key_rand.read_and_speak_sentence_formation_sr.num_questions = formation;
}

// Reads the user, changes only the two times and writes the user back. click_time drives the
// count-down in countDown, and mt_time drives the total clock in totalTimeClock.
void setAccount(int clickTime, int mtTime)
{
    loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
    user.click_time = clickTime;
    user.mt_time = mtTime;
    userInfoMgr::instance()->setUserInfo(user);
}

} // namespace

// Each test builds its own parts and pages. The only state carried between slots is the data root,
// the message-box answerer and the exercise registry, which is cleared at the very end.
class TstMasteryTestMainWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Recreated in init and dropped in cleanup, so the counters the tests read (uploads, asked,
    // exits, answer) start fresh for every test.
    std::unique_ptr<QuietServices> m_services;
    MessageBoxAnswerer m_boxes;

    // A page with its test started on the given part.
    std::unique_ptr<MasteryTestMainWidget> startTest(const kivrangetClassInfo &part)
    {
        // The order matters: home page first, then the course data, then the start slot, as a user
        // would reach the first question.
        std::unique_ptr<MasteryTestMainWidget> page(new MasteryTestMainWidget);
        page->showHomePage();
        page->initMTCourseData(part);
        page->slot_currentCourseStart();
        return page;
    }

private slots:
    // Registers the exercise classes once, before any slot runs, so every page can create its
    // question widgets from class keys.
    void initTestCase() { registerStandIns(); }
    void init()
    {
        m_services.reset(new QuietServices);
        // Default account for every test; countDown and totalTimeClock replace it with their own
        // times.
        setAccount(30, 600);
    }
    void cleanup() { m_services.reset(); }
    // Empties the registry filled by initTestCase once all slots have run.
    void cleanupTestCase() { ExerciseClassRegistry::instance().clear(); }

    void selections_data()
    {
        // Four seeds, so the draw expectations hold for several random numbers rather than one.
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 777u, 40000u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void selections()
    {
        QFETCH(unsigned, seed);
        // With the seed set, the draws below see the same number r, which is why each expectation
        // can be worked out from r and why a repeated draw gives the same result.
        fixSeed(seed);
        const int r = playerRandom();

        kivrangetClassInfo mt1 = partOf("mt_1", {"text", "text", "text"});
        mt1.selectItems = {{"3", "1"}, {"2"}};
        // An mt_1 part picks one of its lists by the parity of r. An even r (say 4) asks ids 3
        // then 1, in the list's own order; an odd r asks only 2.
        const QList<int> expected = r % 2 == 0 ? QList<int>{3, 1} : QList<int>{2};
        QCOMPARE(ids(drawMasteryTestSelection(mt1, playerRandom)), expected);

        QStringList twelve;
        for (int i = 0; i < 12; ++i)
            twelve << "text";
        kivrangetClassInfo mt3 = partOf("mt_3", twelve);
        // Asks 5 of the twelve events.
        mt3.content_totalcount = 5;
        const QList<int> drawn = ids(drawMasteryTestSelection(mt3, playerRandom));
        QCOMPARE(drawn.size(), 5);
        QCOMPARE(QSet<int>(drawn.begin(), drawn.end()).size(), 5);
        // The first drawn event sits at r % 12 among the twelve, so r = 25 would start at id 2.
        QCOMPARE(drawn.first(), r % 12 + 1);
        // A second draw under the same seed gives the very same five ids in the same order.
        QCOMPARE(ids(drawMasteryTestSelection(mt3, playerRandom)), drawn);

        // Nine events of mixed types. The plain "text" and "fill_in" events belong to no quota
        // type, so the draw never takes them.
        kivrangetClassInfo middle =
            partOf("mt_middle", {"text", "read_and_click_fill_in", "vocabulary_quiz_sentence", "reading_sr",
                                 "vocabulary_quiz_sentence", "read_and_speak_sentence_formation_sr",
                                 "vocabulary_quiz_sentence", "reading_sr", "fill_in"});
        // Two vocabulary questions and one each of reading, fill-in and formation, five in all.
        setQuotas(middle, 2, 1, 1, 1);
        const QVector<kivranevents> sel = drawMasteryTestSelection(middle, playerRandom);
        QStringList types;
        for (const kivranevents &e : sel)
            types << e.type;
        // The result follows the quota order vocabulary, reading, fill-in, formation, not the
        // order of the events in the part.
        QCOMPARE(types, (QStringList{"vocabulary_quiz_sentence", "vocabulary_quiz_sentence", "reading_sr",
                                     "read_and_click_fill_in", "read_and_speak_sentence_formation_sr"}));
        const QList<int> picked = ids(sel);
        // Five distinct ids: the same event is never asked twice, even though the part has three
        // vocabulary events.
        QCOMPARE(QSet<int>(picked.begin(), picked.end()).size(), 5);
    }

    // Part data that breaks the draw's assumptions gives a defined selection at once. The part
    // check's account of the draw (masteryTestDraws) names every event a draw may ask, and
    // refuses the part where a draw can ask nothing.
    void faultyPartData_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QVector<QVector<QString>>>("items");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("quotas");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QList<int>>("drawable"); // content ids
        QTest::addColumn<bool>("refused");
        const QStringList three{"text", "text", "text"};
        const QList<int> all{1, 2, 3};
        // An mt_1 part with no lists has nothing to pick from, so it draws none and is refused.
        QTest::newRow("mt_1 without lists") << "mt_1" << three << QVector<QVector<QString>>{} << 0 << QList<int>{} << 0
                                            << QList<int>{} << true;
        // Of the six strings, "0", "x", "-1" and "5" (beyond three events) are dropped, leaving
        // events 2 and 3.
        QTest::newRow("mt_2 bad numbers skipped")
            << "mt_2" << three << QVector<QVector<QString>>{{"0", "5", "x", "2", "-1", "3"}} << 0 << QList<int>{} << 2
            << QList<int>{2, 3} << false;
        QTest::newRow("mt_1 without events")
            << "mt_1" << QStringList{} << QVector<QVector<QString>>{{"1"}} << 0 << QList<int>{} << 0 << QList<int>{}
            << true;
        // The draw takes one list or the other: one of them asks nothing, and the test would stand.
        QTest::newRow("mt_1 a list that names no event")
            << "mt_1" << three << QVector<QVector<QString>>{{"9"}, {"9"}, {"2"}} << 0 << QList<int>{} << 1
            << QList<int>{2} << true;
        // Asking 8 of three events yields all three rather than an endless search for more.
        QTest::newRow("mt_3 asks more than there are") << "mt_3" << three << QVector<QVector<QString>>{} << 8
                                                       << QList<int>{} << 3 << all << false;
        QTest::newRow("mt_3 asks none") << "mt_3" << three << QVector<QVector<QString>>{} << 0 << QList<int>{} << 0
                                        << QList<int>{} << true;
        QTest::newRow("mt_4 without events") << "mt_4" << QStringList{} << QVector<QVector<QString>>{} << 4
                                             << QList<int>{} << 0 << QList<int>{} << true;
        // The quotas want 3 vocabulary and 2 reading questions, but only ids 2 and 4 match. "text"
        // and "fill_in" fall under no quota, so two questions are drawn and the part is still
        // accepted.
        QTest::newRow("mt_middle too few of a type")
            << "mt_middle" << QStringList{"text", "vocabulary_quiz_sentence", "fill_in", "reading_sr"}
            << QVector<QVector<QString>>{} << 0 << QList<int>{3, 2, 1, 1} << 2 << QList<int>{2, 4} << false;
        // Reading has a quota of 0, so only the vocabulary event, id 1, can be drawn.
        QTest::newRow("mt_middle a type of no quota")
            << "mt_middle" << QStringList{"vocabulary_quiz_sentence", "reading_sr"} << QVector<QVector<QString>>{} << 0
            << QList<int>{1, 0, 1, 1} << 1 << QList<int>{1} << false;
        // Quotas are set, but no event has one of the four quota types, so nothing can be drawn.
        QTest::newRow("mt_middle only other types")
            << "mt_middle" << three << QVector<QVector<QString>>{} << 0 << QList<int>{1, 1, 1, 1} << 0 << QList<int>{}
            << true;
        QTest::newRow("mt_middle without events")
            << "mt_middle" << QStringList{} << QVector<QVector<QString>>{} << 0 << QList<int>{2, 1, 1, 1} << 0
            << QList<int>{} << true;
        // A script of no known kind draws nothing whatever its total, and is refused.
        QTest::newRow("unknown script") << "mt_9" << three << QVector<QVector<QString>>{} << 3 << QList<int>{} << 0
                                        << QList<int>{} << true;
    }

    void faultyPartData()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, types);
        QFETCH(QVector<QVector<QString>>, items);
        QFETCH(int, total);
        QFETCH(QList<int>, quotas);
        QFETCH(int, expected);
        kivrangetClassInfo p = partOf(script, types);
        p.selectItems = items;
        p.content_totalcount = total;
        // Only the mt_middle rows give quotas; other scripts leave the part's quotas as partOf
        // built them.
        if (!quotas.isEmpty())
            setQuotas(p, quotas[0], quotas[1], quotas[2], quotas[3]);
        // Every draw sees the same number, as within one second of the clock.
        fixSeed(5);
        // At once: a draw that retried until it found something it cannot find would ask for
        // numbers without end; counted, not timed, so a busy machine cannot fail it.
        int draws = 0;
        // Counts every random number the draw asks for, while returning the same numbers as
        // playerRandom.
        const QVector<kivranevents> sel = drawMasteryTestSelection(p, [&draws] {
            ++draws;
            return playerRandom();
        });
        // Eight numbers is the bound the counting comment above speaks of; the failure message
        // prints the count.
        QVERIFY2(draws <= 8, qPrintable(QString::number(draws)));
        QCOMPARE(sel.size(), expected);

        QFETCH(QList<int>, drawable);
        QFETCH(bool, refused);
        // Works out the part's draws without drawing: the places any draw may take, and a problem
        // when the part is refused.
        const PartSteps::Draws draw = masteryTestDraws(p);
        // A non-empty problem is exactly a refusal.
        QCOMPARE(!draw.problem.isEmpty(), refused);
        QList<int> named;
        // Turns the account's event positions into content ids, so they can be compared with the
        // row's drawable column.
        for (int i : placesDrawn(draw))
            named << p.events.at(i).content_id;
        QCOMPARE(named, drawable);
        // Whatever a draw takes, the account named; and where it refuses a part of which some
        // events may be asked, some draw asks nothing.
        bool askedNothing = false;
        // Six seeds give six draws. Each must take only ids the account named, and at least one
        // must come out empty exactly when the part is refused.
        for (int seed = 0; seed < 6; ++seed) {
            fixSeed(seed);
            const QVector<kivranevents> drawn = drawMasteryTestSelection(p, [] { return playerRandom(); });
            askedNothing = askedNothing || drawn.isEmpty();
            for (int id : ids(drawn))
                QVERIFY2(drawable.contains(id), qPrintable(QString::number(id)));
        }
        // For the accepted rows none of the six draws is empty; for the refused rows at least one
        // is.
        QCOMPARE(askedNothing, refused);
        // A test that draws nothing stands on its clock with no question: that is the failure the
        // refusal names.
        if (refused)
            QCOMPARE(draw.problem.failure, Refusal::Failure::Stands);
    }

    void countDown_data()
    {
        // Seconds given to the account's click_time before the page starts.
        QTest::addColumn<int>("clickTime");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("textRange");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("ticks");
        // 180 ms × 200 ticks = 36000 ms, the time named by the row.
        QTest::newRow("36000 ms") << 30 << "00:01-00:05" << "00:10-00:12" << 180 << 200;
        // With no time at all, a single tick of 1 ms is enough to move on.
        QTest::newRow("no time at all") << 0 << "" << "" << 1 << 1;
        // Here the interval is 1 ms, and 150 ticks make the 150 ms the row names.
        QTest::newRow("150 ms") << 0 << "00:00:000-00:00:100" << "00:00:000-00:00:050" << 1 << 150;
    }

    void countDown()
    {
        QFETCH(int, clickTime);
        QFETCH(QString, range);
        QFETCH(QString, textRange);
        QFETCH(int, interval);
        QFETCH(int, ticks);
        setAccount(clickTime, 600);
        // Two events with a total of 2, so the mt_3 draw asks both, and the bar reads "2/2" once
        // the count-down moves on.
        kivrangetClassInfo p = partOf("mt_3", {"MTmultipleChoice", "MTmultipleChoice"});
        p.content_totalcount = 2;
        for (kivranevents &e : p.events) {
            e.timeRange = range;
            e.mt_text.timeRange = textRange;
        }
        auto page = startTest(p);
        QCOMPARE(page->countDownInterval(), interval);
        // One tick short of the row's count leaves the first question in place; the last tick
        // moves to the second.
        for (int i = 1; i < ticks; ++i)
            page->slot_setCountDownValue();
        QCOMPARE(page->questionIndex(), 0);
        page->slot_setCountDownValue();
        QCOMPARE(page->questionIndex(), 1);
        QCOMPARE(page->pageText(), QString("2/2"));
    }

    // The bottom bar reads question before total, and the count-down ring stands on the bar's own
    // colour, not on a light square.
    void bottomBar()
    {
        kivrangetClassInfo p = partOf("mt_1", {"text", "fill_in", "text"});
        p.selectItems = {{"1", "2", "3"}};
        auto page = startTest(p);
        QCOMPARE(page->pageText(), QString("1/3"));
        // Each next from the current question moves the bar on by one.
        recording(page->currentWidget())->emitNext();
        QCOMPARE(page->pageText(), QString("2/3"));
        recording(page->currentWidget())->emitNext();
        QCOMPARE(page->pageText(), QString("3/3"));

        // The window is sized and exposed so the grab below renders the real layout and colours.
        page->resize(960, 600);
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto *ring = page->findChild<QRoundProgressBar *>("widgetCountDown");
        QVERIFY(ring && ring->isVisible());
        const QImage shot = page->grab().toImage();
        const QPoint corner = ring->mapTo(page.get(), QPoint(0, 0));
        // A point 4 px left of the ring, at half its height, lies on the bar. The ring's top-left
        // corner, outside its round shape, must show that same colour.
        const QColor bar = shot.pixelColor(corner + QPoint(-4, ring->height() / 2));
        const QColor square = shot.pixelColor(corner);
        QVERIFY2(square == bar, qPrintable(QString("the ring's corner is %1 on a bar of %2")
                                               .arg(square.name(), bar.name())));
    }

    void scoring_data()
    {
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("added");
        // An event from partOf is worth 10, so a correct answer with no score adds those 10.
        QTest::newRow("correct without score adds the event's") << true << 0 << 10;
        // A score is added even when the answer is not marked correct.
        QTest::newRow("score 15 adds 15") << false << 15 << 15;
        QTest::newRow("correct with score adds the score") << true << 15 << 15;
        QTest::newRow("wrong adds nothing") << false << 0 << 0;
    }

    void scoring()
    {
        QFETCH(bool, correct);
        QFETCH(int, score);
        QFETCH(int, added);
        kivrangetClassInfo p = partOf("mt_1", {"text", "fill_in"});
        p.selectItems = {{"1", "2"}};
        auto page = startTest(p);
        // The widget reports one answer; the page adds it to the running score and moves to the
        // second question.
        recording(page->currentWidget())->finishWith(correct, score);
        QCOMPARE(page->runningScore(), added);
        QCOMPARE(page->questionIndex(), 1);
    }

    // A widget that reports twice, or the countdown running out after it, moves the test once.
    void oneMovePerQuestion()
    {
        kivrangetClassInfo p = partOf("mt_1", {"text", "fill_in", "text"});
        p.selectItems = {{"1", "2", "3"}};
        auto page = startTest(p);
        // QPointer lets the test keep using the first widget after the page has moved past it, and
        // tells if that widget has gone.
        QPointer<ZamtoCourseWidgetBase> first = page->currentWidget();
        recording(first)->emitNext();
        // A second report from the same question is ignored: the test stays on question 1.
        recording(first)->emitNext();
        QCOMPARE(page->questionIndex(), 1);
        // The spy starts after the first move, so it counts only finishes from here on.
        QSignalSpy partDone(page.get(), SIGNAL(signal_MTCourseFinish()));
        recording(page->currentWidget())->emitNext();
        QPointer<ZamtoCourseWidgetBase> last = page->currentWidget();
        // Answering the third and last question finishes the part once.
        recording(last)->emitNext();
        QCOMPARE(partDone.count(), 1);
        // A further report from the last question and a count-down tick after the finish add no
        // second finish.
        recording(last)->emitNext();
        page->slot_setCountDownValue();
        QCOMPARE(partDone.count(), 1);
        // After the part finishes, the index is back at 0.
        QCOMPARE(page->questionIndex(), 0);
    }

    void questionWidgetsAndQuiz()
    {
        fixSeed(3);
        kivrangetClassInfo p =
            partOf("mt_middle", {"vocabulary_quiz_sentence", "vocabulary_quiz_sentence", "reading_sr", "reading_sr"});
        // Two vocabulary and two reading questions, with 4 and 6 points per question.
        setQuotas(p, 2, 2, 0, 0);
        p.key_rand.vocabulary_quiz_sentence.score = 4;
        p.key_rand.reading_sr.score = 6;
        auto page = startTest(p);
        RecordingExercise *w = recording(page->currentWidget());
        // Vocabulary questions come first, with the vocabulary score of 4 given to the widget
        // before it loads.
        QCOMPARE(w->classKey, QString("MVocabularyQuizSentenceWidget"));
        QCOMPARE(w->quizAtLoad, 1);
        QCOMPARE(w->quizScoreAtLoad, 4);
        QCOMPARE(page->pageText(), QString("1/4"));
        w->emitNext();
        // After two nexts the third question, the first reading one, is current.
        recording(page->currentWidget())->emitNext();
        w = recording(page->currentWidget());
        QCOMPARE(w->classKey, QString("MReadingSrWidget"));
        // A reading widget gets the event list and the step before loadData; loadData(0) asks the
        // first of the two reading events.
        QCOMPARE(w->calls, (QStringList{"setKivranEvents+step", "loadData(0)"}));
        // Both reading events are handed over together.
        QCOMPARE(w->lastList.size(), 2);
        QCOMPARE(w->quizScoreAtLoad, 6);
        w->emitNext();
        // The next reading question is a new current widget with the same list, loaded at index 1,
        // and it is question 4 of 4.
        QCOMPARE(recording(page->currentWidget())->calls, (QStringList{"setKivranEvents+step", "loadData(1)"}));
        QCOMPARE(page->pageText(), QString("4/4"));
    }

    // A started test left before its end (a question no test page asks, first or as a later
    // part's first, or a question that asks to leave) leaves once, its clocks stop, and the
    // answers given so far get the test's summary row and go to the server now, not after the
    // next log-in. A finish that follows adds nothing.
    void testLeftEarlyKeepsItsAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answers");
        QTest::newRow("first question without a page") << "first" << 0;
        QTest::newRow("later part's first question without a page") << "later part" << 2;
        QTest::newRow("question asks to leave") << "widget" << 1;
    }

    void testLeftEarlyKeepsItsAnswers()
    {
        QFETCH(QString, how);
        QFETCH(int, answers);
        // For the "first" row the first event is "speech", a question no test page asks, so the
        // test leaves at once.
        kivrangetClassInfo first = partOf("mt_1", {how == "first" ? "speech" : "text", "fill_in"});
        first.selectItems = {{"1", "2"}};
        first.part_id = 31;
        std::unique_ptr<MasteryTestMainWidget> page(new MasteryTestMainWidget);
        page->showHomePage();
        page->initMTCourseData(first);
        QSignalSpy left(page.get(), SIGNAL(signal_currentCourseFinish()));
        QSignalSpy partDone(page.get(), SIGNAL(signal_MTCourseFinish()));
        page->slot_currentCourseStart();
        // The group is read after the start, since starting the test sets the group its rows go
        // into.
        const int group = ZoRouterManager::instance()->getGroupId();
        for (int i = 0; i < answers; ++i) {
            // Each answer writes a study row into the group before the widget reports it correct.
            AnswerRules::writeStudyRow(true, QString::number(i + 1), 10);
            recording(page->currentWidget())->finishWith(true, 0);
        }
        int part = 31;
        if (how == "later part") {
            // Two answers finish the first mt_1 part before the later part is loaded.
            QCOMPARE(partDone.count(), 1);
            kivrangetClassInfo later = partOf("mt_1", {"speech", "text"});
            later.selectItems = {{"1", "2"}};
            // The later part starts with "speech", and its id 32 is what the summary row must
            // carry.
            later.part_id = part = 32;
            page->initMTCourseData(later);
        } else if (how == "widget") {
            // The question itself asks to leave the test.
            recording(page->currentWidget())->emitFinish();
        }

        QCOMPARE(left.count(), 1);
        // No question stays current once the test has left.
        QVERIFY(!page->currentWidget());
        // Only direct child timers are checked, which is where the page's test clocks are looked
        // for.
        for (QTimer *t : page->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(!t->isActive(), "a clock of the test runs on");
        QJsonArray rows = groupRows(group);
        // The answers written so far plus one summary row.
        QCOMPARE(rows.size(), answers + 1);
        QCOMPARE(rows.last().toObject().value("part_id").toVariant().toInt(), part);
        // The rows go to the server at once: one upload.
        QCOMPARE(m_services->uploads, 1);
        // Leaving early shows no score.
        QVERIFY(page->scoreWidget()->isHidden());

        // Finishing after an early leave writes no second summary and starts no second upload.
        page->finishTest();
        QCOMPARE(groupRows(group).size(), answers + 1);
        QCOMPARE(m_services->uploads, 1);
        QVERIFY(page->scoreWidget()->isHidden());
    }

    // A question widget that asks to leave the test leaves it once, and goes with the page: kept
    // behind the hidden page it would still wake its idle question.
    void widgetLeavesOnce()
    {
        kivrangetClassInfo p = partOf("mt_1", {"text", "fill_in"});
        p.selectItems = {{"1", "2"}};
        auto page = startTest(p);
        QSignalSpy left(page.get(), SIGNAL(signal_currentCourseFinish()));
        QPointer<ZamtoCourseWidgetBase> w = page->currentWidget();
        recording(w)->emitFinish();
        recording(w)->emitFinish();
        recording(w)->emitNext();
        QCOMPARE(left.count(), 1);
        QCOMPARE(page->questionIndex(), 0);
        // -1 is the interval the page reports once the test has left and its count-down has
        // stopped.
        QCOMPARE(page->countDownInterval(), -1);
        // QTRY polls while events run, since the widget may go only after the event loop has run.
        QTRY_VERIFY(w.isNull());
    }

    // The session ended mid-test: no clock runs on behind the log-in window, and nothing the old
    // question reports asks the next one or ends the part.
    void sessionEndStopsTest()
    {
        kivrangetClassInfo p = partOf("mt_1", {"text", "fill_in"});
        p.selectItems = {{"1", "2"}};
        auto page = startTest(p);
        QSignalSpy left(page.get(), SIGNAL(signal_currentCourseFinish()));
        QSignalSpy partDone(page.get(), SIGNAL(signal_MTCourseFinish()));
        QPointer<ZamtoCourseWidgetBase> w = page->currentWidget();
        // The session ends: leaveTest stops the test without the usual leave signal.
        page->leaveTest();
        QVERIFY(!page->currentWidget());
        for (QTimer *t : page->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(!t->isActive());
        // If the old widget still exists, its next must not move the test.
        if (w)
            recording(w)->emitNext();
        page->slot_setCountDownValue();
        QCOMPARE(page->questionIndex(), 0);
        // Ending the session emits neither the leave nor the part's finish.
        QCOMPARE(left.count(), 0);
        QCOMPARE(partDone.count(), 0);
        QTRY_VERIFY(w.isNull());
    }

    // The session ended while the score was on show: the page's leave, due later, would make a
    // page of the old account current behind the log-in window.
    void sessionEndDuringScoreCancelsLeave()
    {
        kivrangetClassInfo p = partOf("mt_1", {"text"});
        p.selectItems = {{"1"}};
        auto page = startTest(p);
        QSignalSpy left(page.get(), SIGNAL(signal_currentCourseFinish()));
        // Finishing shows the score, and the page's leave is due a short time later.
        page->finishTest();
        QVERIFY(!page->scoreWidget()->isHidden());
        // Ending the session while the score is shown must cancel that pending leave.
        page->leaveTest();
        for (QTimer *t : page->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(!t->isActive(), "a clock of the test runs on");
        // The leave would have come 10 ms after the score (the fixture's delay).
        QTest::qWait(100);
        QCOMPARE(left.count(), 0);
    }

    // A later part with nothing to ask counts as done instead of showing a question it has not.
    void emptyLaterPartIsDone()
    {
        kivrangetClassInfo p = partOf("mt_1", {"text"});
        p.selectItems = {{"1"}};
        auto page = startTest(p);
        QSignalSpy partDone(page.get(), SIGNAL(signal_MTCourseFinish()));
        // No selectItems, so the mt_1 draw has nothing to ask.
        kivrangetClassInfo empty = partOf("mt_1", {"text"});
        page->initMTCourseData(empty);
        // Polled, since the finish need not come synchronously with initMTCourseData.
        QTRY_COMPARE(partDone.count(), 1);
    }

    void finishReadsScoreFromStore_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("colour");
        // Going by these two rows, 60 or more is shown in blue and 59 in grey.
        QTest::newRow("60 is blue") << 60 << "rgb(76, 187, 251)";
        QTest::newRow("59 is grey") << 59 << "rgb(153, 153, 153)";
    }

    void finishReadsScoreFromStore()
    {
        QFETCH(int, score);
        QFETCH(QString, colour);
        kivrangetClassInfo p = partOf("mt_1", {"text"});
        p.selectItems = {{"1"}};
        p.part_id = 31;
        p.lesson_id = 41;
        auto page = startTest(p);
        ZoRouterManager *router = ZoRouterManager::instance();
        const int group = router->getGroupId();
        // Two correct rows whose scores add up to the test's score, and one wrong row whose 50
        // points must not count. For score 60 the correct rows hold 51 and 9, and the label shows
        // 60.
        for (const auto &row : QList<QPair<int, int>>{{1, score - 9}, {1, 9}, {0, 50}}) {
            SqlUtlity::instance()->insertStudydata({{"group_id", QString::number(group)},
                                                    {"iscorrect", QString::number(row.first)},
                                                    {"scores", QString::number(row.second)}});
        }
        // The microphone count of 3 must reach the summary row and then be reset to 0.
        router->updateMicCount(3);
        // The running score says otherwise; the store decides.
        recording(page->currentWidget())->finishWith(true, 100);
        QSignalSpy left(page.get(), SIGNAL(signal_currentCourseFinish()));
        page->finishTest();
        QLabel *label = page->scoreWidget()->findChild<QLabel *>("scoreLabel");
        QCOMPARE(label->text(), QString("您的得分%1分").arg(score));
        QVERIFY(label->styleSheet().contains(colour));
        QVERIFY(!page->scoreWidget()->isHidden());
        const QJsonArray rows = groupRows(group);
        // Three inserted rows plus the summary row.
        QCOMPARE(rows.size(), 4);
        const QJsonObject summary = rows.last().toObject();
        QCOMPARE(summary.value("part_id").toVariant().toInt(), 31);
        QCOMPARE(summary.value("lesson_id").toVariant().toInt(), 41);
        QCOMPARE(summary.value("mic_count").toVariant().toInt(), 3);
        QCOMPARE(router->getMicCount(), 0);
        QCOMPARE(m_services->uploads, 1);
        // The page leaves on its own after showing the score, so the test waits for the signal.
        QTRY_COMPARE(left.count(), 1);
        QVERIFY(!page->currentWidget());
    }

    void totalTimeClock()
    {
        // One second of total time; the click time stays 30.
        setAccount(30, 1);
        kivrangetClassInfo p = partOf("mt_1", {"text"});
        p.selectItems = {{"1"}};
        auto page = startTest(p);
        // The total clock starts from mt_time, shown as minutes and seconds.
        QCOMPARE(page->totalTimeText(), QString("00:01"));
        page->slot_totleDownTime();
        QCOMPARE(page->totalTimeText(), QString("00:00"));
        page->slot_totleDownTime();
        // One tick after reaching 00:00 the text is empty, yet the question on screen stays.
        QCOMPARE(page->totalTimeText(), QString());
        QVERIFY(page->currentWidget());
    }

    void homePageLeavesOrStarts()
    {
        MasteryTestMainWidget page;
        page.showHomePage();
        QVERIFY(page.homePage());
        QSignalSpy left(&page, SIGNAL(signal_currentCourseFinish()));
        // Exit on the home page leaves the test at once.
        page.homePage()->on_pushButtonExit_clicked();
        QCOMPARE(left.count(), 1);
        page.showHomePage();
        // mt_9 is no known script, so starting draws nothing.
        page.initMTCourseData(partOf("mt_9", {"text"}));
        page.homePage()->on_pushButtonStart_clicked();
        // Start still creates a study group, even though there is no question to show.
        QVERIFY(ZoRouterManager::instance()->getGroupId() > 0);
        QVERIFY(!page.currentWidget());
    }

    // The rules say that the test's question types come one after the other: under that line
    // they name them as the unit test's part file does, in the order they are asked. A type
    // the test asks nothing of, or names with no title, is not listed; a test of another kind
    // names no types and its rules stand as they are.
    void homePageNamesTheQuestionTypes_data()
    {
        QTest::addColumn<QJsonObject>("part");
        QTest::addColumn<QStringList>("listed");
        // One key_rand entry for a question type: its question count, a score of 10, a title and a
        // text.
        const auto type = [](int questions, const QString &title) {
            return QJsonObject{{"num_questions", questions}, {"score", 10}, {"title", title}, {"text", "Do it."}};
        };
        const QJsonArray events = eventsJson({"read_and_speak_sentence_formation_sr", "read_and_click_fill_in",
                                              "reading_sr", "vocabulary_quiz_sentence"});
        QJsonObject unitTest{{"part_script_type", "mt_middle"},
                             {"events", events},
                             {"key_rand", QJsonObject{{"vocabulary_quiz_sentence", type(1, "Words")},
                                                      {"reading_sr", type(1, " Reading ")},
                                                      {"read_and_click_fill_in", type(1, "Fill in")},
                                                      {"read_and_speak_sentence_formation_sr", type(1, "Speaking")}}}};
        // Listed in the order vocabulary, reading, fill-in, speaking, which is not the order of
        // the events. " Reading " is trimmed to "Reading".
        QTest::newRow("a unit test") << unitTest << QStringList{"1. Words", "2. Reading", "3. Fill in", "4. Speaking"};
        QJsonObject keys = unitTest.value("key_rand").toObject();
        // Reading asks no questions and fill-in has an empty title, so both drop out and the list
        // is numbered again from 1.
        keys.insert("reading_sr", type(0, "Reading"));
        keys.insert("read_and_click_fill_in", type(1, ""));
        QJsonObject fewer = unitTest;
        fewer.insert("key_rand", keys);
        QTest::newRow("a type without questions, one without a title") << fewer << QStringList{"1. Words", "2. Speaking"};
        // The reading quota stays, but no reading event is left to ask, so reading is not listed.
        QJsonObject noReading = unitTest;
        noReading.insert("events", eventsJson({"read_and_speak_sentence_formation_sr", "read_and_click_fill_in",
                                               "vocabulary_quiz_sentence"}));
        QTest::newRow("a type with no event to ask") << noReading << QStringList{"1. Words", "2. Fill in", "3. Speaking"};
        // An mt_3 part names no types, so only the fixed lines of the rules remain.
        QJsonObject drawn = unitTest;
        drawn.insert("part_script_type", "mt_3");
        drawn.insert("content_totalcount", 2);
        QTest::newRow("a test of another kind") << drawn << QStringList{};
    }
    void homePageNamesTheQuestionTypes()
    {
        QFETCH(QJsonObject, part);
        QFETCH(QStringList, listed);
        // Writes the part as part file 61 under the test's data root, marked as a test.
        PartFiles files(m_root);
        part.insert("part_type", "test");
        files.write(61, part);
        // The router builds its mastery-test page through this factory.
        usePages(nullptr, nullptr, [] { return new MasteryTestMainWidget(nullptr); });
        ZoRouterManager *router = ZoRouterManager::instance();
        router->setLessonType("test");
        router->joinMThomePage();
        auto *page = qobject_cast<MasteryTestMainWidget *>(router->masteryTestPage()->widget());
        QVERIFY(page && page->homePage());
        // Loading part 61 fills the home page's rules; the router's class info must then hold that
        // part.
        router->analysisPartJson(61, 1, 1, "Unit test");
        QCOMPARE(router->getClassInfo().part_id, 61);
        QStringList rules;
        // Finds the rules label by its fixed first line, then splits it into lines.
        for (QLabel *l : page->homePage()->findChildren<QLabel *>())
            if (l->text().startsWith(QString::fromUtf8("以下四种题型顺序出现")))
                rules = l->text().split('\n');
        // The expected rules are the fixed header, then the listed types, then two fixed closing
        // lines.
        const QStringList expected =
            QStringList{QString::fromUtf8("以下四种题型顺序出现")} + listed
            + QStringList{QString::fromUtf8("每个题型做之前出示题型说明"), QString::fromUtf8("总分100分")};
        QCOMPARE(rules, expected);
        // The lesson type and page factories go back to their defaults so later tests build pages
        // as usual.
        router->setLessonType(QString());
        ZoRouterManager::setPageFactories(ZoPageFactories{});
    }

    // The summary row goes only into the group of a test taken on this page, once, and only
    // while the upload has not taken that group; a test never taken shows no badge.
    void finishWritesOnlyIntoItsOwnGroup_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("summaryRows");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<int>("answers");
        QTest::newRow("left from the home page") << "home" << 0 << false << 0;
        QTest::newRow("group already uploaded") << "uploaded" << 0 << true << 0;
        QTest::newRow("finished twice") << "twice" << 1 << true << 0;
        // A row joining the group the upload is sending would reach the server later, as a
        // second copy of the group.
        QTest::newRow("group on its way to the server") << "sending" << 0 << true << 1;
    }

    void finishWritesOnlyIntoItsOwnGroup()
    {
        QFETCH(QString, how);
        QFETCH(int, summaryRows);
        QFETCH(bool, badge);
        QFETCH(int, answers);
        ZoRouterManager *router = ZoRouterManager::instance();
        // A local server that the upload thread is sent to in the "sending" row.
        TestHttpServer server;
        // A group left behind by an earlier part, still waiting for its upload.
        const int earlier = SqlUtlity::instance()->createGroupId();
        router->setGroupId(earlier);

        kivrangetClassInfo p = partOf("mt_1", {"text"});
        p.selectItems = {{"1"}};
        std::unique_ptr<MasteryTestMainWidget> page(new MasteryTestMainWidget);
        page->showHomePage();
        page->initMTCourseData(p);
        int group = earlier;
        if (how == "home") {
            // Leaving from the home page never starts the test, so no group of its own exists and
            // no score is shown.
            page->homePage()->on_pushButtonExit_clicked();
        } else {
            // Starting creates this test's own group, which must differ from the earlier one.
            page->homePage()->on_pushButtonStart_clicked();
            group = router->getGroupId();
            QVERIFY(group != earlier);
            if (how == "uploaded")
                SqlUtlity::instance()->updataGroupId(group);
            if (how == "sending") {
                // Only this test's group is waiting, with one answer, so it is the one on its way.
                for (int old : SqlUtlity::instance()->selectGroupId(0))
                    if (old != group)
                        SqlUtlity::instance()->updataGroupId(old);
                AnswerRules::writeStudyRow(true, "1", 10);
                QVERIFY(server.listen());
                // The save request hangs, so the upload stays in flight while the page finishes.
                server.setRoute("/components/contents/kivransaveData/", TestHttpResponse::hang());
                ZamtoWebHttpApi::setBaseUrl(server.baseUrl());
                userInfoMgr::instance()->setToken(QStringLiteral("tok"));
                UploadDataThread::start(this);
                // The upload has sent its request, so the group is now on its way when finishTest
                // runs.
                QVERIFY(server.waitForRequests(1));
            }
        }
        page->finishTest();
        // A second finish must add no second summary row.
        if (how == "twice")
            page->finishTest();

        // Only the answer rows and any one summary row, counted per row of the data.
        QCOMPARE(groupRows(group).size(), summaryRows + answers);
        // The earlier group never receives a row from this page.
        QCOMPARE(groupRows(earlier).size(), 0);
        QCOMPARE(!page->scoreWidget()->isHidden(), badge);
        // Deletes the upload thread if one is running, so it does not outlive the test's server.
        delete UploadDataThread::running();
    }

    void exitQuestion()
    {
        MasteryTestMainWidget page;
        // The services answer the exit question with 1.
        m_services->answer = 1;
        page.on_pushButton_close_clicked();
        // The page asks exactly one question, with this text.
        QCOMPARE(m_services->asked, QStringList{"您确定要退出吗?"});
        // One exit is recorded, with code 0.
        QCOMPARE(m_services->exits, QList<int>{0});
    }
};

// Builds the application QtTest needs and runs every private slot, with init and cleanup around
// each one.
QTEST_MAIN(TstMasteryTestMainWidget)
#include "tst_masterytestmainwidget.moc"
