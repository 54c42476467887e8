// The drag-and-drop sorting games: the give-up rule, the end of an event, drops once it is
// decided, spare places and the blinking. Which bin a dropped item goes to is tst_gamesdrops'
// table.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "fittedpicture.h"
#include "gamesfixtures.h"
#include "mylabel.h"
#include "primaryclassificationgame.h"
#include "studyrowsink.h"

namespace {

// The bins of the part's menu; the event's picture names the target.
QJsonArray menu()
{
    QJsonArray out;
    for (int i = 0; i < 4; ++i)
        out << QJsonObject{{"picture", QString("g_bin%1.png").arg(i)}};
    return out;
}

// n items, those of `flagged` right, the target bin `target`.
QJsonObject sortEvent(const QString &type, int n, const QList<int> &flagged, int target)
{
    QJsonObject e = gamesfixture::game(type, n);
    QJsonArray items = e.value("items").toArray();
    for (int i = 0; i < n; ++i) {
        QJsonObject item = items.at(i).toObject();
        item.insert("isCorrect", flagged.contains(i));
        items[i] = item;
    }
    e.insert("items", items);
    e.insert("picture", QString("g_bin%1.png").arg(target));
    return e;
}

// Drags the label so that its top-left corner lands at `to` (in its parent), by mouse events.
void dragTo(QLabel *label, const QPoint &to)
{
    const QPoint grab(2, 2);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, grab);
    QMouseEvent move(QEvent::MouseMove, grab + (to - label->pos()), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, label->mapFromParent(to) + grab);
}

// The label of the item whose picture is g_item<i>.
MyLabel *itemLabel(PrimaryClassificationGame *page, int i)
{
    for (MyLabel *l : page->itemLabels())
        if (!l->isHidden() && FittedPicture::fileOn(l).contains(QString("g_item%1").arg(i)))
            return l;
    return nullptr;
}

} // namespace

class TstGamesDrag : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    PrimaryClassificationGame *make(const QString &type)
    {
        PrimaryClassificationGame *page = type == "primary_garbage_bin_classification"
                                              ? static_cast<PrimaryClassificationGame *>(new PrimaryGarbageBinClassification)
                                              : new primaryCommonClassification;
        // At its design size the board is drawn at factor 1, so bins lie where the tables say.
        page->resize(type == "primary_garbage_bin_classification" ? QSize(824, 400) : QSize(968, 582));
        page->show();
        QTest::qWait(0);
        return page;
    }

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        exercisetest::openPart(m_root, {{"dataMenu", menu()}});
        CourseServiceFakes::clearRequests();
    }

    // More wrong drops than twice the flagged items still to place give the event up, once.
    void giveUp()
    {
        const QString type = "primary_garbage_bin_classification";
        StudyRowSink sink;
        QScopedPointer<PrimaryClassificationGame> page(make(type));
        QSignalSpy next(page.data(), &ZamtoCourseWidgetBase::signal_playNext);
        page->loadData(exercisetest::event(sortEvent(type, 6, {0, 2, 4}, 1)), 0);
        MyLabel *unflagged = itemLabel(page.data(), 1);
        const QPoint onTarget = page->binLabels().at(1)->pos() + QPoint(5, 5);
        for (int i = 0; i < 6; ++i)
            dragTo(unflagged, onTarget);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList(QVector<QString>(6, "cue 26 no").toList()));
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        dragTo(unflagged, onTarget);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).last(), QString("cue 26 yes"));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 904 0"});
        // Decided: further drops are not judged and the item goes back.
        MyLabel *flagged = itemLabel(page.data(), 0);
        const QPoint home = flagged->pos();
        dragTo(flagged, onTarget);
        QCOMPARE(flagged->pos(), home);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).size(), 7);
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(exercisetest::playNextTimer(page.data())->interval(), 2000);
        exercisetest::fireNow(exercisetest::playNextTimer(page.data()));
        QCOMPARE(next.count(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 1);

        // A fresh event starts its own count: one wrong drop only asks again.
        CourseServiceFakes::clearRequests();
        page->loadData(exercisetest::event(sortEvent(type, 4, {0}, 1)), 1);
        dragTo(itemLabel(page.data(), 1), onTarget);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 no"});
    }

    // All flagged items placed: the event ends after the right cue (2000 ms, or 200 ms on the
    // common board); a placed item cannot be dragged in again.
    void lastItemEndsTheEvent_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("delay");
        QTest::newRow("garbage bin") << "primary_garbage_bin_classification" << 2000;
        QTest::newRow("common") << "primary_common_classification" << 200;
    }
    void lastItemEndsTheEvent()
    {
        QFETCH(QString, type);
        QFETCH(int, delay);
        StudyRowSink sink;
        QScopedPointer<PrimaryClassificationGame> page(make(type));
        QSignalSpy next(page.data(), &ZamtoCourseWidgetBase::signal_playNext);
        page->loadData(exercisetest::event(sortEvent(type, 5, {1, 3}, 3)), 0);
        const QPoint onTarget = page->binLabels().at(3)->pos() + QPoint(3, 3);
        MyLabel *first = itemLabel(page.data(), 1);
        dragTo(first, onTarget);
        CourseServiceFakes::cueEnds("yes");
        QVERIFY(!exercisetest::playNextTimer(page.data())->isActive());
        // The placed item is gone: dragging its place again judges nothing.
        dragTo(first, onTarget + QPoint(1, 1));
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).size(), 1);
        dragTo(itemLabel(page.data(), 3), onTarget);
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(exercisetest::playNextTimer(page.data())->interval(), delay);
        exercisetest::fireNow(exercisetest::playNextTimer(page.data()));
        QCOMPARE(next.count(), 1);
        // The rows name the last flagged item laid out: the list's own on the garbage board, the
        // shuffled list's on the common board.
        const QStringList rows = exercisetest::rows(sink.groupId());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0), rows.at(1));
        if (type == "primary_garbage_bin_classification")
            QCOMPARE(rows.at(0), QString("1 903 5"));
        else
            QVERIFY(rows.at(0) == "1 901 5" || rows.at(0) == "1 903 5");
    }

    // Without flagged items the first drop gives up; the common board names content 1.
    void noFlaggedItems()
    {
        StudyRowSink sink;
        QScopedPointer<PrimaryClassificationGame> page(make("primary_common_classification"));
        page->loadData(exercisetest::event(sortEvent("primary_common_classification", 4, {}, 1)), 0);
        dragTo(itemLabel(page.data(), 2), page->binLabels().at(0)->pos());
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 yes"});
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 1 0"});
    }

    // Places beyond the event's items are hidden and hold nothing to drag.
    void sparePlacesAreHidden_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("places");
        QTest::newRow("garbage bin") << "primary_garbage_bin_classification" << 10;
        QTest::newRow("common") << "primary_common_classification" << 8;
    }
    void sparePlacesAreHidden()
    {
        QFETCH(QString, type);
        QFETCH(int, places);
        QScopedPointer<PrimaryClassificationGame> page(make(type));
        page->loadData(exercisetest::event(sortEvent(type, places + 1, {0}, 0)), 0);
        int shown = 0;
        for (MyLabel *l : page->itemLabels())
            shown += l->isHidden() ? 0 : 1;
        QCOMPARE(shown, places);
        page->loadData(exercisetest::event(sortEvent(type, 3, {0}, 0)), 1);
        QList<MyLabel *> visible;
        for (MyLabel *l : page->itemLabels())
            if (!l->isHidden())
                visible << l;
        QCOMPARE(visible.size(), 3);
    }

    void flaggedItemsBlinkUntilThePartIsLeft()
    {
        QScopedPointer<PrimaryClassificationGame> page(make("primary_garbage_bin_classification"));
        page->loadData(exercisetest::event(sortEvent("primary_garbage_bin_classification", 4, {0, 2}, 0)), 0);
        QVERIFY(page->isBlinking());
        page->close();
        QVERIFY(!page->isBlinking());
        QScopedPointer<PrimaryClassificationGame> common(make("primary_common_classification"));
        common->loadData(exercisetest::event(sortEvent("primary_common_classification", 4, {0, 2}, 0)), 0);
        QVERIFY(!common->isBlinking());
    }
};

QTEST_MAIN(TstGamesDrag)
#include "tst_gamesdrag.moc"
