// The task sort: the strip's order, picking and unpicking, the judged order with its row and
// panel, an event without items, and the media after a submission.

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "gamesfixtures.h"
#include "mvocabularyreadsritemwidget.h"
#include "primarygamefinish.h"
#include "primarytasksort.h"
#include "studyrowsink.h"
#include "tasksortitem.h"
#include "zoroutermanager.h"

namespace {

// Every test loads its page from this event with n items; pick() and names() expect item i's
// picture to be g_item<i>.png.
QJsonObject sortEvent(int n)
{
    return gamesfixture::game("primary_task_sort", n);
}

// Picks the strip's tile that shows item i (by its picture).
void pick(PrimaryTaskSort *page, int i)
{
    const QString picture = QString("g_item%1.png").arg(i);
    // indexOf gives -1 when no strip tile shows the picture, and the check below then fails with
    // the picture's name; QVERIFY2 returns only from this helper.
    const int at = page->stripPictures().indexOf(picture);
    QVERIFY2(at >= 0, qPrintable(picture));
    // The tile is pressed at the picture's index, so stripTiles() and stripPictures() must list
    // the strip in the same order.
    QTest::mousePress(page->stripTiles().at(at), Qt::LeftButton);
    // Widgets the page handed to deleteLater are removed here, so the next look at the page's
    // children no longer finds them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList names(const QStringList &pictures)
{
    QStringList out;
    // The seventh character is the item number: "g_item2.png" gives "2". This holds for
    // single-digit items only.
    for (const QString &p : pictures)
        out << p.mid(6, 1);
    return out;
}

void submit(PrimaryTaskSort *page)
{
    // The page's own submit button is found by its object name and clicked.
    page->findChild<QPushButton *>("pushButtonUpdata")->click();
}

} // namespace

class TstGamesTaskSort : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    // The fakes are installed once for the whole run; init() only clears what they recorded.
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        // Each test opens an empty part again and starts with no recorded media requests.
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }
    // A submission sets the stop-media flag (see playAgainPlaysTheRequestAgain), so it is reset
    // here before the next test starts.
    void cleanup() { ZoRouterManager::instance()->setStopMediaFlag(false); }

    void stripMovesOneInnerPicture_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("allowed");
        // An allowed strip keeps item 0 first and moves one inner item to the end. With four
        // items, 1 or 2 can go last. Two items, or one, have no inner item and keep their order.
        QTest::newRow("two") << 2 << QStringList{"0 1"};
        QTest::newRow("three") << 3 << QStringList{"0 2 1"};
        QTest::newRow("four") << 4 << QStringList{"0 2 3 1", "0 1 3 2"};
        QTest::newRow("one") << 1 << QStringList{"0"};
    }
    void stripMovesOneInnerPicture()
    {
        QFETCH(int, items);
        QFETCH(QStringList, allowed);
        // Four items have two allowed strips, so one load can differ from the next; twelve loads
        // make a wrong order more likely to show.
        for (int round = 0; round < 12; ++round) {
            PrimaryTaskSort page;
            page.loadData(exercisetest::event(sortEvent(items)), 0);
            // On failure, the message gives the order the strip actually had.
            QVERIFY2(allowed.contains(names(page.stripPictures()).join(' ')),
                     qPrintable(names(page.stripPictures()).join(' ')));
            QCOMPARE(page.stripTiles().size(), items);
        }
    }

    // The row names the last picture of the strip (0, 2, 1) that was picked: item 1.
    void submittedOrder_data()
    {
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("success");
        QTest::newRow("in order") << QList<int>{0, 1, 2} << QStringList{"1 901 5"} << true;
        QTest::newRow("out of order") << QList<int>{0, 2, 1} << QStringList{"0 901 0"} << false;
        // Both rows without a full pick write no row, but the panel still appears and reports
        // failure.
        QTest::newRow("nothing picked") << QList<int>{} << QStringList{} << false;
        QTest::newRow("too few") << QList<int>{0, 1} << QStringList{} << false;
        // A second click takes the picture out again; the order closes up.
        QTest::newRow("picked, unpicked, in order") << QList<int>{0, 2, 2, 1, 2} << QStringList{"1 901 5"} << true;
    }
    void submittedOrder()
    {
        QFETCH(QList<int>, picks);
        QFETCH(QStringList, rows);
        QFETCH(bool, success);
        // The sink supplies the group id, and the rows the submission writes are read back from
        // that group.
        StudyRowSink sink;
        PrimaryTaskSort page;
        // The spy is attached before loading, so it counts every signal_playNext the page sends.
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(sortEvent(3)), 0);
        // Picking an item that is already picked takes it out. For 0, 2, 2, 1, 2 this leaves 0,
        // then adds 1 and 2, so the order is 0 1 2.
        for (int i : picks)
            pick(&page, i);
        submit(&page);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        // A QPointer is used, so the check can tell whether the panel still exists.
        QPointer<PrimaryGameFinish> panel = page.finishPanel();
        QVERIFY(panel);
        QCOMPARE(panel->isSuccess(), success);
        // One judgement per showing of the event.
        submit(&page);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        panel->findChild<QPushButton *>("pushButtonBack")->click();
        // Over both submissions and the back click, the part moves on exactly once.
        QCOMPARE(next.count(), 1);
    }

    void pickedTilesAreNumberedAndMasked()
    {
        PrimaryTaskSort page;
        page.loadData(exercisetest::event(sortEvent(6)), 0);
        for (int i : {4, 1, 0, 5, 3})
            pick(&page, i);
        pick(&page, 1);
        QCOMPARE(names(page.pickedPictures()), (QStringList{"4", "0", "5", "3"}));
        // The unpicked tile is deleted only after the event loop runs, so it is flushed before the
        // TaskSortItems are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList numbers;
        for (TaskSortItem *t : page.findChildren<TaskSortItem *>())
            numbers << t->number();
        // findChildren does not return the items in picked order, so the numbers are sorted before
        // they are compared.
        numbers.sort();
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4"}));
    }

    // The submission stops the media; the panel's choice lets them play again, so "再来一次"
    // replays the request and "再听一次" works afterwards. The picked order stays.
    void playAgainPlaysTheRequestAgain()
    {
        // The part carries a spoken prompt, so loading plays the intro and then the ask.
        exercisetest::openPart(m_root, {{"systems", QJsonArray{gamesfixture::prompt(1)}}});
        CourseServiceFakes::clearRequests();
        PrimaryTaskSort page;
        page.loadData(exercisetest::event(sortEvent(3)), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio g_intro 1000 1900"});
        CourseServiceFakes::mediaEnds(QString());
        QCOMPARE(exercisetest::since(1), QStringList{"audio g_ask 0 800"});
        // Once the ask has ended, nothing more is requested until the user acts.
        CourseServiceFakes::mediaEnds(QString());
        QCOMPARE(exercisetest::since(2), QStringList{});
        pick(&page, 2);
        submit(&page);
        // Submitting raises the stop-media flag.
        QVERIFY(ZoRouterManager::instance()->getStopMediaFlag());
        CourseServiceFakes::clearRequests();
        // The panel's again button lowers the flag and requests the ask once more, without
        // clearing the picks.
        page.finishPanel()->findChild<QPushButton *>("pushButtonAgain")->click();
        QVERIFY(!ZoRouterManager::instance()->getStopMediaFlag());
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio g_ask 0 800"});
        QCOMPARE(names(page.pickedPictures()), QStringList{"2"});
        CourseServiceFakes::mediaEnds(QString());
        // Once the replayed ask has ended, the page's pushButtonAgin asks again.
        page.findChild<QPushButton *>("pushButtonAgin")->click();
        QCOMPARE(exercisetest::since(1), QStringList{"audio g_ask 0 800"});
    }

    // A panel still open when the page goes (the part is left) goes with it.
    void leavingClosesThePanel()
    {
        // The page is made on the heap so the test can delete it while its panel is still open.
        auto *page = new PrimaryTaskSort;
        QSignalSpy next(page, &ZamtoCourseWidgetBase::signal_playNext);
        page->loadData(exercisetest::event(sortEvent(3)), 0);
        // Submitting with nothing picked still opens a panel, as the "nothing picked" row of
        // submittedOrder shows.
        submit(page);
        QPointer<PrimaryGameFinish> panel = page->finishPanel();
        QVERIFY(panel);
        page->close();
        delete page;
        // Any deleteLater on the panel takes effect only here, and the QPointer then reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
    }
};

QTEST_MAIN(TstGamesTaskSort)
#include "tst_gamestasksort.moc"
