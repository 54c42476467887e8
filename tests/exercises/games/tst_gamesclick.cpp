// The click games on the game frame: short events passed over, the prompt chain, the two-strike
// judge with its cues and rows, the fourth place of a three-item event, picks after a decision,
// the hand-overs and the finish panel of the task school bag.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "fittedpicture.h"
#include "gamesfixtures.h"
#include "primarycolortotrash.h"
#include "primarygamefinish.h"
#include "primaryselectschoolbag.h"
#include "primarytaskschoolbag.h"
#include "primarytaskwritingcase.h"
#include "studyrowsink.h"
#include "widgetlabel.h"
#include "zoroutermanager.h"

using gamesfixture::game;

namespace {

PrimaryGamePage *make(const QString &type)
{
    if (type == "primary_select_school_bag")
        return new PrimarySelectSchoolBag;
    if (type == "primary_task_school_bag")
        return new PrimaryTaskSchoolBag;
    if (type == "primary_task_writing_case")
        return new PrimaryTaskWritingCase;
    return new PrimaryColorToTrash;
}

QList<widgetLabel *> tilesOf(QWidget *page)
{
    if (auto *p = qobject_cast<PrimarySelectSchoolBag *>(page))
        return p->tiles();
    if (auto *p = qobject_cast<PrimaryTaskSchoolBag *>(page))
        return p->tiles();
    if (auto *p = qobject_cast<PrimaryTaskWritingCase *>(page))
        return p->tiles();
    return static_cast<PrimaryColorToTrash *>(page)->tiles();
}

void press(QWidget *tile)
{
    QVERIFY(tile);
    QTest::mousePress(tile, Qt::LeftButton);
    QTest::mouseRelease(tile, Qt::LeftButton);
}

// Presses the tiles in turn; after each press the cue it asked for ends.
void pressAll(QWidget *page, const QList<int> &picks)
{
    for (int i : picks) {
        const QStringList before = exercisetest::cues(CourseServiceFakes::requests());
        press(tilesOf(page).at(i));
        const QStringList after = exercisetest::cues(CourseServiceFakes::requests());
        if (after.size() > before.size())
            CourseServiceFakes::cueEnds(after.last().section(' ', 2));
    }
}

const QStringList kClickTypes = {"primary_select_school_bag", "primary_task_school_bag", "primary_task_writing_case",
                                 "primary_color_to_trash"};

} // namespace

class TstGamesClick : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    void openPart(const QJsonArray &systems = {})
    {
        exercisetest::openPart(m_root, {{"systems", systems}});
        CourseServiceFakes::clearRequests();
    }

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init() { openPart(); }

    // Right on the first or second pick, or given up on the second wrong one, for each game that
    // judges by the two-strike rule. The colour game and the select bag judge by the right flag
    // (item 1 is right), the ordered games by the index of the thing asked for (item 0 first).
    void twoStrikeRule_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QStringList>("rows");
        const QString trash = "primary_color_to_trash";
        QTest::newRow("colour: right") << trash << QList<int>{1} << QStringList{"cue 27 yes"} << QStringList{"1 901 5"};
        QTest::newRow("colour: wrong, right") << trash << QList<int>{2, 1} << QStringList{"cue 26 no", "cue 27 yes"}
                                              << QStringList{"1 901 5"};
        QTest::newRow("colour: wrong, wrong") << trash << QList<int>{0, 3} << QStringList{"cue 26 no", "cue 26 yes"}
                                              << QStringList{"0 903 0"};
        const QString bag = "primary_select_school_bag";
        QTest::newRow("select bag: right, no row") << bag << QList<int>{1} << QStringList{"cue 27 yes"} << QStringList{};
        QTest::newRow("select bag: wrong, wrong, no row")
            << bag << QList<int>{0, 2} << QStringList{"cue 26 no", "cue 26 yes"} << QStringList{};
        const QString writing = "primary_task_writing_case";
        QTest::newRow("writing case: wrong, right on the first thing")
            << writing << QList<int>{2, 0} << QStringList{"cue 26 no", "cue 27 yes"} << QStringList{"1 900 5"};
        QTest::newRow("writing case: given up on the first thing")
            << writing << QList<int>{1, 3} << QStringList{"cue 26 no", "cue 26 yes"} << QStringList{"0 903 0"};
        // A right pick clears the count: the next thing again allows one wrong pick.
        QTest::newRow("writing case: wrong, right, wrong, right")
            << writing << QList<int>{3, 0, 2, 1} << QStringList{"cue 26 no", "cue 27 yes", "cue 26 no", "cue 27 yes"}
            << QStringList{"1 900 5", "1 901 5"};
        QTest::newRow("task bag: given up, then right")
            << "primary_task_school_bag" << QList<int>{2, 2, 1}
            << QStringList{"cue 26 no", "cue 26 yes", "cue 27 yes"} << QStringList{"0 902 0", "1 901 5"};
    }
    void twoStrikeRule()
    {
        QFETCH(QString, type);
        QFETCH(QList<int>, picks);
        QFETCH(QStringList, cues);
        QFETCH(QStringList, rows);
        StudyRowSink sink;
        QScopedPointer<PrimaryGamePage> page(make(type));
        page->loadData(exercisetest::event(game(type, 4, 1)), 0);
        pressAll(page.data(), picks);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
    }

    // Once a question is decided, picks while its cue plays or while the hand-over waits are not
    // judged: no second cue, no second row, one hand-over.
    void picksAfterTheDecisionAreIgnored_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<int>("delay");
        QTest::newRow("colour, right") << "primary_color_to_trash" << QList<int>{1} << 2000;
        QTest::newRow("colour, given up") << "primary_color_to_trash" << QList<int>{0, 2} << 2000;
        QTest::newRow("select bag") << "primary_select_school_bag" << QList<int>{1} << 1000;
        QTest::newRow("writing case") << "primary_task_writing_case" << QList<int>{0, 1, 2} << 1000;
    }
    void picksAfterTheDecisionAreIgnored()
    {
        QFETCH(QString, type);
        QFETCH(QList<int>, picks);
        QFETCH(int, delay);
        StudyRowSink sink;
        QScopedPointer<PrimaryGamePage> page(make(type));
        QSignalSpy next(page.data(), &ZamtoCourseWidgetBase::signal_playNext);
        page->loadData(exercisetest::event(game(type, 3, 1)), 0);
        // The decisive pick, and more presses while its cue plays.
        pressAll(page.data(), picks.mid(0, picks.size() - 1));
        press(tilesOf(page.data()).at(picks.last()));
        const QStringList cuesBefore = exercisetest::cues(CourseServiceFakes::requests());
        const QStringList rowsBefore = exercisetest::rows(sink.groupId());
        press(tilesOf(page.data()).at(0));
        press(tilesOf(page.data()).at(2));
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(exercisetest::playNextTimer(page.data())->interval(), delay);
        // ... and while the hand-over waits.
        press(tilesOf(page.data()).at(0));
        press(tilesOf(page.data()).at(1));
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cuesBefore);
        QCOMPARE(exercisetest::rows(sink.groupId()), rowsBefore);
        QCOMPARE(next.count(), 0);
        exercisetest::fireNow(exercisetest::playNextTimer(page.data()));
        QCOMPARE(next.count(), 1);
    }

    // A wrong pick left open when the pupil moves on does not make the next event's first
    // wrong pick final: the count starts again at every load.
    void failCountStartsAgainAtEachLoad_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString &t : kClickTypes)
            QTest::newRow(qPrintable(t)) << t;
    }
    void failCountStartsAgainAtEachLoad()
    {
        QFETCH(QString, type);
        StudyRowSink sink;
        QScopedPointer<PrimaryGamePage> page(make(type));
        page->loadData(exercisetest::event(game(type, 4, 1)), 0);
        pressAll(page.data(), {2});
        page->stopPlayMedia(false);
        page->loadData(exercisetest::event(game(type, 4, 1)), 1);
        CourseServiceFakes::clearRequests();
        pressAll(page.data(), {2});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 no"});
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
    }

    // An event of three items hides the fourth place and asks only for its three things.
    void threeItemsHideTheFourthPlace_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString &t : kClickTypes)
            QTest::newRow(qPrintable(t)) << t;
    }
    void threeItemsHideTheFourthPlace()
    {
        QFETCH(QString, type);
        StudyRowSink sink;
        QScopedPointer<PrimaryGamePage> page(make(type));
        QSignalSpy next(page.data(), &ZamtoCourseWidgetBase::signal_playNext);
        page->loadData(exercisetest::event(game(type, 4, 1)), 0);
        CourseServiceFakes::clearRequests();
        page->loadData(exercisetest::event(game(type, 3, 1)), 1);
        const QList<widgetLabel *> tiles = tilesOf(page.data());
        for (int i = 0; i < tiles.size(); ++i)
            QCOMPARE(tiles.at(i)->isHidden(), i >= 3);
        if (tiles.size() == 4)
            press(tiles.at(3));
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
        if (type == "primary_task_writing_case" || type == "primary_task_school_bag") {
            pressAll(page.data(), {0, 1, 2});
            QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 900 5", "1 901 5", "1 902 5"}));
            // Three things asked for, no fourth request.
            QCOMPARE(CourseServiceFakes::requests().filter("g_req").size(), 3);
        }
    }

    // The part's prompts play before the request, each after the last ended; only the first
    // game of the part hears them, except the task school bag, which leaves them with the router.
    void promptsThenRequest_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("promptsAgain");
        QTest::newRow("colour") << "primary_color_to_trash" << "audio g_ask 0 800" << false;
        QTest::newRow("select bag") << "primary_select_school_bag" << "audio g_ask 0 800" << false;
        QTest::newRow("writing case") << "primary_task_writing_case" << "audio g_req 1000 1500" << false;
        QTest::newRow("task bag") << "primary_task_school_bag" << "audio g_req 1000 1500" << true;
    }
    void promptsThenRequest()
    {
        QFETCH(QString, type);
        QFETCH(QString, request);
        QFETCH(bool, promptsAgain);
        QJsonObject silent = gamesfixture::prompt(2);
        silent.insert("media_type", "");
        openPart({gamesfixture::prompt(1), silent, gamesfixture::prompt(3)});
        QScopedPointer<PrimaryGamePage> page(make(type));
        page->loadData(exercisetest::event(game(type, 4, 1)), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio g_intro 1000 1900 system"});
        CourseServiceFakes::mediaEnds("system");
        // The prompt without media counts as ended at once.
        QCOMPARE(exercisetest::since(1), QStringList{"audio g_intro 3000 3900 system"});
        CourseServiceFakes::mediaEnds("system");
        QCOMPARE(exercisetest::since(2), QStringList{request});
        CourseServiceFakes::mediaEnds(QString());
        QCOMPARE(exercisetest::since(3), QStringList{});

        CourseServiceFakes::clearRequests();
        page->loadData(exercisetest::event(game(type, 4, 1)), 1);
        QCOMPARE(CourseServiceFakes::requests().first(),
                 promptsAgain ? QString("audio g_intro 1000 1900 system") : request);
    }

    void selectBagShowsTheBarAgainAndMovesOn()
    {
        StudyRowSink sink;
        PrimarySelectSchoolBag page;
        QSignalSpy bottom(&page, &ZamtoCourseWidgetBase::signal_hideButtomWidget);
        page.loadData(exercisetest::event(game("primary_select_school_bag", 3)), 0);
        QCOMPARE(bottom.count(), 1);
        QCOMPARE(bottom.at(0).at(0).toBool(), true);
        // No item is right: two wrong picks close it.
        pressAll(&page, {0, 1});
        QCOMPARE(bottom.count(), 2);
        QCOMPARE(bottom.at(1).at(0).toBool(), false);
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
    }

    void writingCaseFillsTheCaseAndMovesOn()
    {
        StudyRowSink sink;
        PrimaryTaskWritingCase page;
        QSignalSpy bottom(&page, &ZamtoCourseWidgetBase::signal_hideButtomWidget);
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        for (int round = 0; round < 2; ++round) {
            page.loadData(exercisetest::event(game("primary_task_writing_case", 4)), round);
            QCOMPARE(bottom.last().at(0).toBool(), true);
            for (int i = 0; i < 4; ++i) {
                QVERIFY(!page.tiles().at(i)->isHidden());
                QVERIFY(page.layers().at(i)->isHidden());
            }
            // The second thing is given up and stays on the desk.
            pressAll(&page, {0, 3, 3, 2, 3});
            QCOMPARE(page.tiles().at(1)->isHidden(), false);
            QVERIFY(page.layers().at(1)->isHidden());
            for (int i : {0, 2, 3}) {
                QVERIFY(page.tiles().at(i)->isHidden());
                QVERIFY(!page.layers().at(i)->isHidden());
                QVERIFY(FittedPicture::fileOn(page.layers().at(i)).contains(QString("g_in%1").arg(i)));
            }
            QCOMPARE(bottom.last().at(0).toBool(), false);
            QCOMPARE(next.count(), round);
            QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
            exercisetest::fireNow(exercisetest::playNextTimer(&page));
            QCOMPARE(next.count(), round + 1);
        }
        QCOMPARE(exercisetest::rows(sink.groupId()),
                 (QStringList{"1 900 5", "0 903 0", "1 902 5", "1 903 5", "1 900 5", "0 903 0", "1 902 5", "1 903 5"}));
    }

    void colourToTrashPutsTheThingInTheCan()
    {
        PrimaryColorToTrash page;
        page.loadData(exercisetest::event(game("primary_color_to_trash", 4, 2)), 0);
        QVERIFY(page.trash()->styleSheet().contains("trash.png"));
        pressAll(&page, {0});
        QVERIFY(page.trash()->styleSheet().contains("trash.png"));
        pressAll(&page, {2});
        QVERIFY(page.trash()->styleSheet().contains("g_in2"));
        page.loadData(exercisetest::event(game("primary_color_to_trash", 4, 2)), 1);
        QVERIFY(page.trash()->styleSheet().contains("trash.png"));
    }

    // The task school bag ends on the finish panel: success only with every thing right.
    void taskBagFinishPanel_data()
    {
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<bool>("success");
        QTest::newRow("four right") << QList<int>{0, 1, 2, 3} << true;
        QTest::newRow("one given up") << QList<int>{0, 2, 2, 2, 3} << false;
    }
    void taskBagFinishPanel()
    {
        QFETCH(QList<int>, picks);
        QFETCH(bool, success);
        openPart({gamesfixture::prompt(1)});
        auto *page = new PrimaryTaskSchoolBag;
        QSignalSpy next(page, &ZamtoCourseWidgetBase::signal_playNext);
        page->loadData(exercisetest::event(game("primary_task_school_bag", 4)), 0);
        QVERIFY(!page->finishPanel());
        pressAll(page, picks);
        QPointer<PrimaryGameFinish> panel = page->finishPanel();
        QVERIFY(panel);
        QCOMPARE(panel->isSuccess(), success);
        QCOMPARE(page->tiles().at(1)->isHidden(), success);

        // "再来一次": the scene again, the prompts again.
        CourseServiceFakes::clearRequests();
        QTest::mouseClick(panel->findChild<QPushButton *>("pushButtonAgain"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio g_intro 1000 1900 system"});
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!page->tiles().at(i)->isHidden());
            QVERIFY(page->layers().at(i)->isHidden());
        }
        QCOMPARE(next.count(), 0);

        // "返回列表" moves on once, however often it is pressed.
        pressAll(page, {0, 1, 2, 3});
        panel = page->finishPanel();
        QVERIFY(panel && panel->isSuccess());
        QPushButton *back = panel->findChild<QPushButton *>("pushButtonBack");
        back->click();
        back->click();
        QCOMPARE(next.count(), 1);

        // Leaving the part closes an open panel; its buttons then move nothing.
        page->loadData(exercisetest::event(game("primary_task_school_bag", 4)), 1);
        pressAll(page, {0, 1, 2, 3});
        panel = page->finishPanel();
        QVERIFY(panel);
        page->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
        delete page;
        QCOMPARE(next.count(), 1);
    }

    // A panel left open by an event the pupil has moved past (the bar's next) is closed by the
    // next load, and a late press of it would not reach the new event.
    void panelOfAnEventLeftBehind()
    {
        PrimaryTaskSchoolBag page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(game("primary_task_school_bag", 3)), 0);
        pressAll(&page, {0, 1, 2});
        QPointer<PrimaryGameFinish> panel = page.finishPanel();
        QVERIFY(panel);
        page.stopPlayMedia(false);
        page.loadData(exercisetest::event(game("primary_task_school_bag", 3)), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
        QVERIFY(!page.finishPanel());
        QCOMPARE(next.count(), 0);
    }
};

QTEST_MAIN(TstGamesClick)
#include "tst_gamesclick.moc"
