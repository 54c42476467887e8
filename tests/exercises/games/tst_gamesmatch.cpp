// Listen and match: the fields of the event's pictures, the words that may be dropped on them, the
// centre test of a drop (borders count), the requests one after the other under the two-strike
// rule, and the end: the bottom bar back and the next event a second later.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "gamesfixtures.h"
#include "mylabel.h"
#include "primarylistenandmatch.h"
#include "studyrowsink.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

namespace {

const QStringList kWords = {"apple", "pear", "plum", "fig", "lime"};

// n items with the words above (padded with blanks, as part files have them), ids 900 + i.
QJsonObject matchEvent(int n)
{
    QJsonObject e = gamesfixture::game("primary_listen_and_match", n);
    QJsonArray items = e.value("items").toArray();
    for (int i = 0; i < n; ++i) {
        QJsonObject item = items.at(i).toObject();
        item.insert("text", QString(" %1 ").arg(kWords.at(i)));
        items[i] = item;
    }
    e.insert("items", items);
    return e;
}

MyLabel *word(PrimaryListenAndMatch *page, const QString &text)
{
    for (MyLabel *l : page->wordLabels())
        if (l->text() == text)
            return l;
    return nullptr;
}

// Drags the label by mouse events so that its centre lands at `centre` (in its parent).
void dropCentreAt(QLabel *label, const QPoint &centre)
{
    QVERIFY(label);
    const QPoint grab(label->width() / 2, label->height() / 2);
    const QPoint to = centre - grab;
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, grab);
    QMouseEvent move(QEvent::MouseMove, grab + (to - label->pos()), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, label->mapFromParent(centre));
}

QPoint fieldCentre(PrimaryListenAndMatch *page, int field)
{
    return page->answerLabels().at(field)->geometry().center();
}

} // namespace

class TstGamesMatch : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    PrimaryListenAndMatch *make(int n)
    {
        auto *page = new PrimaryListenAndMatch;
        page->resize(960, 520);
        page->show();
        page->loadData(exercisetest::event(matchEvent(n)), 0);
        QTest::qWait(0);
        return page;
    }

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        ZoDataManager::instance()->setSchoolType(UNIT_PRIMARY_SCHOOL);
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // Three items hide the fourth column; more than four show the first four pictures and only
    // their words, and only those are asked for. The words lie in the order 3, 1, 4, 2.
    void columns_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("shown");
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("four") << 4 << 4;
        QTest::newRow("five") << 5 << 4;
    }
    void columns()
    {
        QFETCH(int, items);
        QFETCH(int, shown);
        QScopedPointer<PrimaryListenAndMatch> page(make(items));
        QStringList texts;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(page->pictureLabels().at(i)->isVisible(), i < shown);
            QCOMPARE(page->answerLabels().at(i)->isVisible(), i < shown);
            QCOMPARE(page->wordLabels().at(i)->isVisible(), i < shown);
            if (i < shown) {
                QVERIFY(page->pictureLabels().at(i)->styleSheet().contains(QString("g_item%1").arg(i)));
                texts << page->wordLabels().at(i)->text();
            }
        }
        texts.sort();
        QStringList expected = kWords.mid(0, shown);
        expected.sort();
        QCOMPARE(texts, expected);
        // The words lie left to right as labels 3, 1, 4, 2.
        if (shown == 4) {
            const QList<MyLabel *> w = page->wordLabels();
            QVERIFY(w.at(2)->x() < w.at(0)->x());
            QVERIFY(w.at(0)->x() < w.at(3)->x());
            QVERIFY(w.at(3)->x() < w.at(1)->x());
        }
        // The first request is the first picture's; no field beyond those shown takes a drop.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio g_req 1000 1500"});
        if (shown == 3) {
            MyLabel *apple = word(page.data(), "apple");
            const QPoint home = apple->pos();
            dropCentreAt(apple, fieldCentre(page.data(), 3));
            QCOMPARE(apple->pos(), home);
            QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList());
        }
    }

    // A drop counts on the field its centre lies on, borders included; a centre beside every
    // field puts the word back and counts nothing.
    void centreTest_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<bool>("hit");
        QTest::newRow("left border") << "left" << true;
        QTest::newRow("right border") << "right" << true;
        QTest::newRow("top border") << "top" << true;
        QTest::newRow("bottom border") << "bottom" << true;
        QTest::newRow("one pixel left") << "left-1" << false;
        QTest::newRow("one pixel below") << "bottom+1" << false;
    }
    void centreTest()
    {
        QFETCH(QString, edge);
        QFETCH(bool, hit);
        StudyRowSink sink;
        QScopedPointer<PrimaryListenAndMatch> page(make(4));
        const QRect f = page->answerLabels().at(0)->geometry();
        const QPoint mid = f.center();
        const QMap<QString, QPoint> at = {{"left", {f.x(), mid.y()}},
                                          {"right", {f.x() + f.width(), mid.y()}},
                                          {"top", {mid.x(), f.y()}},
                                          {"bottom", {mid.x(), f.y() + f.height()}},
                                          {"left-1", {f.x() - 1, mid.y()}},
                                          {"bottom+1", {mid.x(), f.y() + f.height() + 1}}};
        MyLabel *apple = word(page.data(), "apple");
        const QPoint home = apple->pos();
        dropCentreAt(apple, at.value(edge));
        QCOMPARE(page->fieldUnder(apple) >= 0 || !hit, true);
        if (hit) {
            QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 27 yes"});
            QCOMPARE(page->answerLabels().at(0)->text(), QString("apple"));
            QCOMPARE(apple->text(), QString());
            QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 900 5"});
        } else {
            QCOMPARE(apple->pos(), home);
            QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
            QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        }
    }

    // Each request in turn, by the two-strike rule; the right word on another picture's field
    // is wrong. After the last request the bottom bar comes back and the next event follows
    // 1000 ms later, once.
    void requestsInTurn()
    {
        StudyRowSink sink;
        QScopedPointer<PrimaryListenAndMatch> page(make(3));
        QSignalSpy next(page.data(), &ZamtoCourseWidgetBase::signal_playNext);
        QSignalSpy bottom(page.data(), &ZamtoCourseWidgetBase::signal_hideButtomWidget);
        // Request 0 (apple): right at once.
        dropCentreAt(word(page.data(), "apple"), fieldCentre(page.data(), 0));
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(page->request(), 1);
        QCOMPARE(CourseServiceFakes::requests().last(), QString("audio g_req 2000 2500"));
        // Request 1 (pear): pear on plum's field, then plum on pear's: given up with plum's id.
        MyLabel *pear = word(page.data(), "pear");
        const QPoint pearHome = pear->pos();
        dropCentreAt(pear, fieldCentre(page.data(), 2));
        QCOMPARE(pear->pos(), pearHome);
        // While the cue plays, a drop is not judged.
        dropCentreAt(pear, fieldCentre(page.data(), 1));
        QCOMPARE(pear->pos(), pearHome);
        CourseServiceFakes::cueEnds("no");
        dropCentreAt(word(page.data(), "plum"), fieldCentre(page.data(), 1));
        QCOMPARE(page->answerLabels().at(1)->text(), QString());
        CourseServiceFakes::cueEnds("yes");
        // Request 2 (plum): wrong, then right; the count of request 1 does not carry over.
        QCOMPARE(page->request(), 2);
        dropCentreAt(word(page.data(), "pear"), fieldCentre(page.data(), 2));
        CourseServiceFakes::cueEnds("no");
        dropCentreAt(word(page.data(), "plum"), fieldCentre(page.data(), 2));
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()),
                 (QStringList{"cue 27 yes", "cue 26 no", "cue 26 yes", "cue 26 no", "cue 27 yes"}));
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 900 5", "0 902 0", "1 902 5"}));
        QCOMPARE(bottom.count(), 0);
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(bottom.count(), 1);
        QCOMPARE(bottom.at(0).at(0).toBool(), false);
        QCOMPARE(exercisetest::playNextTimer(page.data())->interval(), 1000);
        QCOMPARE(next.count(), 0);
        // Decided: a drop now is not judged, the word goes back.
        MyLabel *pearAgain = word(page.data(), "pear");
        const QPoint home = pearAgain->pos();
        dropCentreAt(pearAgain, fieldCentre(page.data(), 1));
        QCOMPARE(pearAgain->pos(), home);
        exercisetest::fireNow(exercisetest::playNextTimer(page.data()));
        QCOMPARE(next.count(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 3);
    }

    // A placed word is emptied and stays where it fell; it is out of the game, so pressing there
    // cannot count a wrong answer to the next request.
    void placedWordIsOutOfTheGame()
    {
        StudyRowSink sink;
        QScopedPointer<PrimaryListenAndMatch> page(make(3));
        MyLabel *apple = word(page.data(), "apple");
        dropCentreAt(apple, fieldCentre(page.data(), 0));
        const QPoint placed = apple->pos();
        CourseServiceFakes::cueEnds("yes");
        dropCentreAt(apple, fieldCentre(page.data(), 1));
        QCOMPARE(apple->pos(), placed);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 27 yes"});
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 1);
    }

    // Leaving the part cancels the pending hand-over.
    void leavingCancelsTheHandOver()
    {
        QScopedPointer<PrimaryListenAndMatch> page(make(3));
        QSignalSpy next(page.data(), &ZamtoCourseWidgetBase::signal_playNext);
        for (const QString &w : QStringList{"apple", "pear", "plum"}) {
            dropCentreAt(word(page.data(), w), fieldCentre(page.data(), kWords.indexOf(w)));
            CourseServiceFakes::cueEnds("yes");
        }
        QVERIFY(exercisetest::playNextTimer(page.data())->isActive());
        page->close();
        QVERIFY(!exercisetest::playNextTimer(page.data())->isActive());
        QTest::qWait(5);
        QCOMPARE(next.count(), 0);
    }

    // The fields and words take the colours of the school type at every load.
    void coloursFollowTheSchoolType()
    {
        ZoDataManager::instance()->setSchoolType(UNIT_PRIMARY_MOVE_ON);
        QScopedPointer<PrimaryListenAndMatch> page(make(4));
        QCOMPARE(page->answerLabels().at(3)->styleSheet(), QString("background-color:#8ccdd0;color:#333333;"));
        QCOMPARE(page->wordLabels().at(3)->styleSheet(), QString("background-color:#3eafba;color:#ffffff;"));
    }
};

QTEST_MAIN(TstGamesMatch)
#include "tst_gamesmatch.moc"
