// The matching pages: match and listen (the right row's cell after a second failure, the end of
// the part 200 ms after the last word, no drag after it), and listen and match (the places shown
// for three, four or more pairs, the item numbers as content ids, the release counter that
// retires a word, the end once every shown word is placed or retired). Where a dropped card goes
// is tst_newmiddle_drops' table.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "mylabel.h"
#include "newlistenandmatch.h"
#include "newmachandlisten.h"
#include "newmiddlekit.h"
#include "studyrowsink.h"
#include "zodatamanager.h"

using namespace newmiddletest;

namespace {

QJsonObject listenAndMatch(int items)
{
    QJsonArray list;
    const QStringList words{"apple", "banana", "cherry", "grape", "lemon"};
    for (int i = 0; i < items; ++i)
        list.append(QJsonObject{{"id", 70 + i}, {"text", words.at(i)}, {"picture", words.at(i) + ".png"}});
    return QJsonObject{{"type", "primary_listen_and_match"}, {"is_new", 1}, {"scores", 4}, {"items", list}};
}

MyLabel *word(QWidget *page, const QString &text)
{
    for (MyLabel *l : page->findChildren<MyLabel *>())
        if (l->objectName().startsWith("labelSelect_") && l->text() == text)
            return l;
    return nullptr;
}

QLabel *slot(QWidget *page, int n)
{
    return page->findChild<QLabel *>(QString("labelAnswer_%1").arg(n));
}

QJsonObject matchWord(const QString &text, const QString &row, int contentId)
{
    return QJsonObject{{"type", "match_and_listen"}, {"text", text}, {"category_second_id", row}, {"content_id", contentId},
                       {"scores", 3}};
}

MyLabel *target(QWidget *page, const QString &row)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (MyLabel *t : page->findChildren<MyLabel *>("target"))
        if (t->getValue() == row)
            return t;
    return nullptr;
}

} // namespace

class TstNewMiddleMatch : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    void start(NewListenAndMatch &page, int items)
    {
        page.resize(900, 520);
        page.loadData(exercisetest::event(listenAndMatch(items)), 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }

private slots:
    void initTestCase()
    {
        CourseServiceFakes::install();
        ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(5));
    }
    void init()
    {
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // Right, first and second failure on the real page; after the last word the part ends 200 ms
    // later, and the empty card cannot be dragged meanwhile.
    void matchAndListen()
    {
        exercisetest::openPart(m_root, {{"CategorySeconds", categories({"Places", "Subjects"}, 31)}});
        StudyRowSink sink;
        NewMachAndListen page;
        QSignalSpy end(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        page.resize(900, 520);
        const QJsonArray events{matchWord("library", "31", 601), matchWord("maths", "32", 602)};
        page.setKivranEvents(exercisetest::events(events));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QLabel *card = page.findChild<QLabel *>("labelText");
        const QString first = card->text();
        const QString firstRow = first == "library" ? "31" : "32";
        const QString otherRow = first == "library" ? "32" : "31";
        // Onto a cell: the card's top at the cell's top.
        const auto dropOn = [&](const QString &row) {
            MyLabel *t = target(&page, row);
            const QPoint cell = t->mapTo(&page, t->pos());
            dragCopyTo(&page, card, QPoint(cell.x() + t->width() / 2 - card->width() / 2, cell.y()));
        };
        dropOn(otherRow);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 again"});
        QCOMPARE(card->text(), first);
        CourseServiceFakes::cueEnds("again");
        dropOn(otherRow);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList({"cue 26 again", "cue 26 yes"}));
        QCOMPARE(target(&page, firstRow)->text(), first);
        QCOMPARE(target(&page, otherRow)->text(), QString());
        // Settled: the card takes no drag until the next word is shown.
        dropOn(firstRow);
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 1);
        CourseServiceFakes::cueEnds("yes");
        const QString second = card->text();
        QVERIFY(second != first && !second.isEmpty());
        dropOn(otherRow);
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 2);
        QCOMPARE(exercisetest::rows(sink.groupId()).first().left(2), QString("0 "));
        QCOMPARE(exercisetest::rows(sink.groupId()).last().section(' ', 0, 0), QString("1"));
        QCOMPARE(card->text(), QString());
        QTimer *t = exercisetest::playNextTimer(&page);
        QVERIFY(t->isActive());
        QCOMPARE(t->interval(), 200);
        dropOn(firstRow);
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 2);
        exercisetest::fireNow(t);
        QCOMPARE(end.count(), 1);
    }

    // Three pairs hide the fourth place; more than four show the first four, and the game ends
    // once those are done instead of waiting for words that have no place.
    void placesShown_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("shown");
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("four") << 4 << 4;
        QTest::newRow("five") << 5 << 4;
    }
    void placesShown()
    {
        QFETCH(int, items);
        QFETCH(int, shown);
        StudyRowSink sink;
        NewListenAndMatch page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        start(page, items);
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(page.findChild<QLabel *>(QString("labelPic_%1").arg(n))->isVisible(), n <= shown);
            QCOMPARE(slot(&page, n)->isVisible(), n <= shown);
            QCOMPARE(page.findChild<QLabel *>(QString("labelSelect_%1").arg(n))->isVisible(), n <= shown);
        }
        // Every shown word onto the slot under its own picture: item n is picture n.
        const QStringList words{"apple", "banana", "cherry", "grape", "lemon"};
        QStringList expectedRows;
        for (int n = 1; n <= shown; ++n) {
            MyLabel *w = nullptr;
            for (const QString &t : words)
                if (MyLabel *candidate = word(&page, t); candidate && candidate->getData().toInt() == n)
                    w = candidate;
            QVERIFY(w);
            dragLabelTo(w, slot(&page, n)->pos());
            CourseServiceFakes::cueEnds("yes");
            expectedRows << QString("1 %1 4").arg(n);
        }
        QCOMPARE(exercisetest::rows(sink.groupId()), expectedRows);
        QTimer *t = exercisetest::playNextTimer(&page);
        QVERIFY(t->isActive());
        QCOMPARE(t->interval(), 1000);
        exercisetest::fireNow(t);
        QCOMPARE(next.count(), 1);
    }

    // A word released once before (here dropped beside every slot) is retired by its next wrong
    // drop: a row "0" with its own item number, its own audio after the cue, and no more drags.
    void retiredWordCannotBeDraggedAgain()
    {
        StudyRowSink sink;
        QJsonObject e = listenAndMatch(3);
        QJsonArray items = e.value("items").toArray();
        for (int i = 0; i < items.size(); ++i) {
            QJsonObject item = items.at(i).toObject();
            item.insert("media_type", "audio");
            item.insert("media_filename", QString("item%1.mp3").arg(i + 1));
            item.insert("timeRange", "00:01:000-00:03:000");
            items.replace(i, item);
        }
        e.insert("items", items);
        NewListenAndMatch page;
        page.resize(900, 520);
        page.loadData(exercisetest::event(e), 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        MyLabel *w = nullptr;
        for (MyLabel *l : page.findChildren<MyLabel *>())
            if (l->getData().toInt() == 1)
                w = l;
        const QPoint home = w->pos();
        // Beside every slot: back home, nothing said, but the release counts.
        dragLabelTo(w, QPoint(0, 0));
        QCOMPARE(w->pos(), home);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{});
        dragLabelTo(w, slot(&page, 3)->pos());
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 yes"});
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 1 0"});
        QCOMPARE(slot(&page, 1)->text(), QString());
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio item1 1000 3000 next"});
        dragLabelTo(w, slot(&page, 1)->pos());
        QCOMPARE(w->pos(), home);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 1 0"});
    }

    // A first wrong drop only says so.
    void firstWrongDrop()
    {
        StudyRowSink sink;
        NewListenAndMatch page;
        start(page, 3);
        MyLabel *w = nullptr;
        for (MyLabel *l : page.findChildren<MyLabel *>())
            if (l->getData().toInt() == 1)
                w = l;
        const QPoint home = w->pos();
        dragLabelTo(w, slot(&page, 2)->pos());
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 no"});
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{});
        QCOMPARE(w->pos(), home);
    }

};

QTEST_MAIN(TstNewMiddleMatch)
#include "tst_newmiddle_match.moc"
