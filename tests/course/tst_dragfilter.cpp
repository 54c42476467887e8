// Dragging a label in the games and match pages: a left press inside the label takes it, each
// move keeps the grabbed point under the pointer, the release hands it to the drop judgement
// with the place it was taken from; where a dropped card goes. And the form, square pictures and
// colours of the listen-and-match pages.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QtTest>

#include "dragfilter.h"
#include "listenandmatchform.h"
#include "mylabel.h"

namespace {

void moveTo(QWidget *w, const QPoint &local)
{
    QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TstDragFilter : public QObject
{
    Q_OBJECT

private slots:
    // "press": where and how the drag starts; then two moves of the pointer and the release.
    void drag_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QPoint>("end");     // the label's place after the moves
        QTest::addColumn<bool>("dropped");
        QTest::newRow("left press inside") << "left" << QPoint(100 + 30 + 10, 50 + 20) << true;
        QTest::newRow("right press") << "right" << QPoint(100, 50) << false;
        QTest::newRow("while inactive") << "inactive" << QPoint(100, 50) << false;
        QTest::newRow("no press") << "none" << QPoint(100, 50) << false;
    }
    void drag()
    {
        QFETCH(QString, press);
        QFETCH(QPoint, end);
        QFETCH(bool, dropped);
        QWidget page;
        page.resize(600, 400);
        auto *label = new QLabel("apple", &page);
        label->setGeometry(100, 50, 80, 60);
        auto *other = new QLabel("pear", &page);
        other->setGeometry(300, 50, 80, 60);
        QList<QPair<QLabel *, QPoint>> drops;
        DragFilter filter(&page, [&drops](QLabel *l, const QPoint &from) { drops.append({l, from}); });
        filter.watch(label);
        filter.watch(label);
        filter.watch(other);
        page.show();

        if (press == "inactive")
            filter.setActive(false);
        if (press != "none")
            QTest::mousePress(label, press == "right" ? Qt::RightButton : Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(filter.isDragging(), dropped);
        // The grabbed point (10, 10) follows the pointer: 30 right and 20 down, then 10 right.
        moveTo(label, QPoint(40, 30));
        moveTo(label, QPoint(20, 10));
        // A move over another watched label drags nothing there.
        moveTo(other, QPoint(5, 5));
        QCOMPARE(other->pos(), QPoint(300, 50));
        QCOMPARE(label->pos(), end);
        QTest::mouseRelease(label, press == "right" ? Qt::RightButton : Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(drops.size(), dropped ? 1 : 0);
        if (dropped) {
            QCOMPARE(drops.at(0).first, label);
            QCOMPARE(drops.at(0).second, QPoint(100, 50));
        }
        QVERIFY(!filter.isDragging());
        // A release without a drag hands nothing over.
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(drops.size(), dropped ? 1 : 0);
    }

    // A drop judgement that puts the label back ends the drag; the next press starts a new one.
    void wrongDropGoesBack()
    {
        QWidget page;
        page.resize(600, 400);
        auto *label = new QLabel("apple", &page);
        label->setGeometry(100, 50, 80, 60);
        DragFilter filter(&page, [](QLabel *l, const QPoint &from) { l->move(from); });
        filter.watch(label);
        page.show();
        for (int round = 0; round < 2; ++round) {
            QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
            moveTo(label, QPoint(65, 45));
            QCOMPARE(label->pos(), QPoint(160, 90));
            QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(label->pos(), QPoint(100, 50));
        }
        filter.unwatch(label);
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!filter.isDragging());
    }

    // Three places 100 wide and 20 apart: 0-99 and 120-219, 60 high, and 240-339, 40 high; the
    // middle one filled in some rows (an empty rectangle). The card is 80 x 40 at (left, top).
    void dropPlace_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("middleOpen");
        QTest::addColumn<int>("place");
        QTest::newRow("on the first") << 10 << 0 << true << 0;
        QTest::newRow("over two, more over the second") << 80 << 0 << true << 1;
        QTest::newRow("over two, more over the filled second") << 80 << 0 << false << 0;
        QTest::newRow("over the filled second only") << 130 << 0 << false << -1;
        // 30 x 40 over each, the card's centre as far from both centres.
        QTest::newRow("exactly between two: none") << 70 << 0 << true << -1;
        // 30 x 40 over each, the low third place's centre nearer the card's.
        QTest::newRow("over two alike: the nearer centre") << 190 << 0 << true << 2;
        QTest::newRow("below them all") << 10 << 60 << true << -1;
        QTest::newRow("touching one by a pixel") << 10 << 59 << true << 0;
    }
    void dropPlace()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(bool, middleOpen);
        QFETCH(int, place);
        const QVector<QRect> places{QRect(0, 0, 100, 60), middleOpen ? QRect(120, 0, 100, 60) : QRect(),
                                    QRect(240, 0, 100, 40)};
        QCOMPARE(::dropPlace(QRect(left, top, 80, 40), places), place);
    }

    // A place takes a drop only where it shows: what its parents cut off and a hidden place
    // take none.
    void dropArea()
    {
        QWidget page;
        page.resize(400, 300);
        auto *view = new QScrollArea(&page);
        view->setGeometry(50, 50, 200, 100);
        auto *list = new QWidget;
        list->resize(180, 400);
        auto *inView = new QLabel(list);
        inView->setGeometry(0, 10, 180, 40);
        auto *cut = new QLabel(list);
        cut->setGeometry(0, 80, 180, 40);
        auto *scrolledAway = new QLabel(list);
        scrolledAway->setGeometry(0, 300, 180, 40);
        view->setWidget(list);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QRect viewport(view->viewport()->mapTo(&page, QPoint(0, 0)), view->viewport()->size());
        QCOMPARE(::dropArea(inView, &page), QRect(inView->mapTo(&page, QPoint(0, 0)), inView->size()));
        QCOMPARE(::dropArea(cut, &page), QRect(cut->mapTo(&page, QPoint(0, 0)), cut->size()) & viewport);
        QVERIFY(::dropArea(cut, &page).height() < 40);
        QVERIFY(::dropArea(scrolledAway, &page).isEmpty());
        inView->hide();
        QVERIFY(::dropArea(inView, &page).isEmpty());
    }

    void listenAndMatchSide_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("side");
        QTest::newRow("three at 960") << 960 << 3 << 213;
        QTest::newRow("four at 960") << 960 << 4 << 160;
        QTest::newRow("one") << 960 << 1 << 640;
        QTest::newRow("whole numbers at each step") << 1000 << 3 << 222;
        QTest::newRow("none") << 960 << 0 << 0;
    }
    void listenAndMatchSide()
    {
        QFETCH(int, width);
        QFETCH(int, items);
        QFETCH(int, side);
        QCOMPARE(::listenAndMatchSide(width, items), side);
    }

    // The fourth picture is sized only from four items on; without items nothing changes.
    void listenAndMatchPictures_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<int>>("sides");
        QTest::newRow("three") << 3 << QList<int>{213, 213, 213, 50};
        QTest::newRow("four") << 4 << QList<int>{160, 160, 160, 160};
        QTest::newRow("none") << 0 << QList<int>{50, 50, 50, 50};
    }
    void listenAndMatchPictures()
    {
        QFETCH(int, items);
        QFETCH(QList<int>, sides);
        QWidget page;
        QList<QWidget *> pictures;
        for (int i = 0; i < 4; ++i) {
            auto *p = new QLabel(&page);
            p->setFixedSize(50, 50);
            pictures << p;
        }
        fitListenAndMatchPictures(pictures, 960, items);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pictures.at(i)->minimumSize(), QSize(sides.at(i), sides.at(i)));
            QCOMPARE(pictures.at(i)->maximumSize(), QSize(sides.at(i), sides.at(i)));
        }
    }

    void listenAndMatchColours_data()
    {
        QTest::addColumn<int>("schoolType");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("words");
        const QString green = "background-color:#cff1b3;color:#333333;";
        const QString greenWords = "background-color:#498f11;color:#ffffff;";
        const QString white = "background-color:#ffffff;border-bottom:1px solid #666666;color:#000000;";
        const QString whiteWords = "background-color:#ffffff;color:#000000;";
        QTest::newRow("0") << 0 << green << greenWords;
        QTest::newRow("1") << 1 << green << greenWords;
        QTest::newRow("2") << 2 << "background-color:#8ccdd0;color:#333333;" << "background-color:#3eafba;color:#ffffff;";
        QTest::newRow("3") << 3 << green << greenWords;
        QTest::newRow("4") << 4 << white << whiteWords;
        QTest::newRow("5") << 5 << white << whiteWords;
    }
    void listenAndMatchColours()
    {
        QFETCH(int, schoolType);
        QFETCH(QString, answers);
        QFETCH(QString, words);
        const ListenAndMatchColours c = ::listenAndMatchColours(schoolType);
        QCOMPARE(c.answers, answers);
        QCOMPARE(c.words, words);
    }

    // A word is dragged across the fields of every column: it must be drawn above all of them,
    // whichever column it was made in.
    void listenAndMatchWordsAboveFields()
    {
        QWidget panel;
        ListenAndMatchForm form(&panel);
        const QObjectList order = panel.children();
        for (MyLabel *w : form.words())
            for (QLabel *a : form.answers())
                QVERIFY2(order.indexOf(w) > order.indexOf(a), qPrintable(w->objectName() + " under " + a->objectName()));
    }

    // A second event with fewer items after one with four: the words left over are hidden and
    // carry no item, so that a stale word can neither be dragged nor judged; a settled word
    // leaves the drag and shows in its field.
    void listenAndMatchDeal_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("shown");
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("four") << 4 << 4;
        QTest::newRow("six: four places") << 6 << 4;
    }
    void listenAndMatchDeal()
    {
        QFETCH(int, items);
        QFETCH(int, shown);
        QWidget page;
        page.resize(800, 500);
        auto *panel = new QWidget(&page);
        panel->resize(800, 500);
        ListenAndMatchForm form(panel);
        int drops = 0;
        DragFilter drag(&page, [&drops](QLabel *, const QPoint &) { ++drops; });
        auto dealt = [](int n) {
            QVector<kivranDataListItem> v;
            for (int i = 0; i < n; ++i) {
                kivranDataListItem item;
                item.id = i + 1;
                item.text = QString(" word%1 ").arg(i + 1);
                v << item;
            }
            return v;
        };
        form.deal(dealt(4), dealt(4), &drag);
        form.answers().at(3)->setText("word4");
        form.deal(dealt(items), dealt(items), &drag);
        page.show();
        for (int i = 0; i < ListenAndMatchForm::kPlaces; ++i) {
            MyLabel *w = form.words().at(i);
            QCOMPARE(w->isVisible(), i < shown);
            QCOMPARE(form.pictures().at(i)->isVisible(), i < shown);
            QCOMPARE(form.answers().at(i)->text(), QString());
            QCOMPARE(w->getData().isValid(), i < shown);
            if (i < shown)
                QCOMPARE(w->text(), QString("word%1").arg(i + 1));
        }
        MyLabel *first = form.words().first();
        form.placeWordInField(2, first, &drag);
        QCOMPARE(form.answers().at(2)->text(), QString("word1"));
        QCOMPARE(first->text(), QString());
        QTest::mousePress(first, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(drops, 0);
        MyLabel *second = form.words().at(1);
        QTest::mousePress(second, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(second, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(drops, 1);
    }
};

QTEST_MAIN(TstDragFilter)
#include "tst_dragfilter.moc"
