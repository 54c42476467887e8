// The level chooser: tiles by school type, their places, what a click reports, and the veil.
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "shellfixture.h"
#include "zamtochooselevelmiddleitem.h"
#include "zamtochooselevelprimaryitem.h"
#include "zamtochooselevelwidget.h"
#include "zamtomainwindow.h"
#include "zoroutermanager.h"

class tst_ZamtoChooseLevelWidget : public QObject
{
    Q_OBJECT

    static kivrangetLevelInfo_t levels(int count, int firstId = 100)
    {
        // Ids count up from firstId and names from "Level 1": levels(3) gives ids 100, 101 and
        // 102, which is why a click on index 2 reports id 102.
        kivrangetLevelInfo_t list;
        for (int i = 0; i < count; ++i) {
            kivrangetLevelInfo level;
            level.id = firstId + i;
            level.name = QString("Level %1").arg(i + 1);
            list << level;
        }
        return list;
    }
    static QList<ZamtoChooseLevelBase *> tiles(ZamtoChooseLevelWidget &chooser)
    {
        QList<ZamtoChooseLevelBase *> result;
        // Keeps only layout items whose widget casts to a tile; items without a widget give null
        // and are skipped, and the result follows the layout's order.
        auto *grid = chooser.findChild<QGridLayout *>("widgetLevelLayout");
        for (int i = 0; i < grid->count(); ++i)
            if (auto *tile = qobject_cast<ZamtoChooseLevelBase *>(grid->itemAt(i)->widget()))
                result << tile;
        return result;
    }

private slots:
    void initTestCase()
    {
        initToolkit();
        // The registration lets QSignalSpy hold the list argument of
        // signal_clickZamtoChooseLevelItem and value<>() read it back.
        qRegisterMetaType<kivrangetLevelInfo_t>("kivrangetLevelInfo_t");
    }

    void tilesBySchoolType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("kind"); // empty: no tiles
        // Type 0 gets no tiles at all, types 1 to 3 get primary tiles and types 4 and 5 middle
        // tiles.
        QTest::newRow("senior high") << 0 << "";
        QTest::newRow("primary 1") << 1 << "ZamtoChooseLevelPrimaryItem";
        QTest::newRow("primary 2") << 2 << "ZamtoChooseLevelPrimaryItem";
        QTest::newRow("primary 3") << 3 << "ZamtoChooseLevelPrimaryItem";
        QTest::newRow("junior middle") << 4 << "ZamtoChooseLevelMiddleItem";
        QTest::newRow("new junior middle") << 5 << "ZamtoChooseLevelMiddleItem";
    }
    void tilesBySchoolType()
    {
        QFETCH(int, type);
        QFETCH(QString, kind);
        // Set before the chooser is built and bound, since the tile kind checked below follows
        // this type.
        ZoRouterManager::instance()->saveCurrentClassType(static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type));
        ZamtoChooseLevelWidget chooser;
        chooser.bindZamtoChooseLevelInfoList(levels(5));
        QCOMPARE(chooser.levelInfoList().size(), 5); // stored also without tiles
        const QList<ZamtoChooseLevelBase *> made = tiles(chooser);
        QCOMPARE(made.size(), kind.isEmpty() ? 0 : 5);
        auto *grid = chooser.findChild<QGridLayout *>("widgetLevelLayout");
        for (int i = 0; i < made.size(); ++i) {
            QCOMPARE(QString(made.at(i)->metaObject()->className()), kind);
            QCOMPARE(made.at(i)->index(), i);
            QCOMPARE(made.at(i)->findChild<QLabel *>("label_name")->text(), QString("Level %1").arg(i + 1));
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(made.at(i)), &row, &column, &rowSpan, &columnSpan);
            // Tiles fill two columns row by row: tile 3 sits at row 1, column 1, and tile 4 at row
            // 2, column 0.
            QCOMPARE(QPoint(row, column), QPoint(i / 2, i % 2));
        }
    }

    void emptyListKeepsTheTiles()
    {
        ZoRouterManager::instance()->saveCurrentClassType(UNIT_MIDDLE_SCHOOL);
        ZamtoChooseLevelWidget chooser;
        chooser.bindZamtoChooseLevelInfoList(levels(3));
        // Binding an empty list neither removes the three tiles nor replaces the stored list, so
        // index 2 still maps to id 102.
        chooser.bindZamtoChooseLevelInfoList(kivrangetLevelInfo_t());
        QCOMPARE(tiles(chooser).size(), 3);
        QSignalSpy chosen(&chooser, &ZamtoChooseLevelWidget::signal_clickZamtoChooseLevelItem);
        chooser.slot_clickZamtoChooseLevelItem(2);
        // The first argument of the first emission is the whole list, not just the clicked level.
        QCOMPARE(chosen.at(0).at(0).value<kivrangetLevelInfo_t>().at(2).id, 102);
    }

    void tileClickChoosesThenHides()
    {
        ZoRouterManager::instance()->saveCurrentClassType(UNIT_PRIMARY_MOVE_ON);
        ZamtoChooseLevelWidget chooser;
        chooser.resize(960, 600);
        // Five levels with ids 40 to 44, so the report below reads "chosen 3 of 5": index 3 of a
        // list of five.
        chooser.bindZamtoChooseLevelInfoList(levels(5, 40));
        chooser.show();
        // The click needs the window exposed, so the tiles have their real geometry under the
        // mouse.
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QStringList order;
        connect(&chooser, &ZamtoChooseLevelWidget::signal_clickZamtoChooseLevelItem, this,
                [&](kivrangetLevelInfo_t list, int index) { order << QString("chosen %1 of %2").arg(index).arg(list.size()); });
        connect(&chooser, &ZamtoChooseLevelWidget::signal_chooseLevelWidgetHide, this, [&] { order << "hide"; });
        QTest::mouseClick(tiles(chooser).at(3), Qt::LeftButton);
        // Further entries may follow, so only the first two are compared: the choice must come
        // before the hide.
        QVERIFY(order.size() >= 2);
        QCOMPARE(order.mid(0, 2), (QStringList{"chosen 3 of 5", "hide"}));
        QCOMPARE(chooser.currentIndex(), 3);

        order.clear();
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, QPoint(5, 5)); // on the veil, beside the tiles
        // A click beside the tiles only hides and reports no choice.
        QCOMPARE(order, QStringList{"hide"});
    }

    void indexOutsideTheListChoosesNothing()
    {
        ZoRouterManager::instance()->saveCurrentClassType(UNIT_MIDDLE_SCHOOL);
        ZamtoChooseLevelWidget chooser;
        chooser.bindZamtoChooseLevelInfoList(levels(2));
        QSignalSpy chosen(&chooser, &ZamtoChooseLevelWidget::signal_clickZamtoChooseLevelItem);
        // Index 2 is one past the end of a two-level list and -1 is below its start, so neither
        // emits.
        chooser.slot_clickZamtoChooseLevelItem(2);
        chooser.slot_clickZamtoChooseLevelItem(-1);
        QCOMPARE(chosen.size(), 0);
    }

    // At a scale factor of 1.5 a tile is 90 high and the primary tile's ends have a radius of 45.
    void tilesFollowTheScale()
    {
        // 1440 by 900 is 1.5 times the 960 by 600 size restored at the end, which is the scale
        // factor the comment above relies on.
        ZamtoMainWindow::instance()->resize(1440, 900);
        ZamtoChooseLevelPrimaryItem primary;
        ZamtoChooseLevelMiddleItem middle;
        for (ZamtoChooseLevelBase *tile : {static_cast<ZamtoChooseLevelBase *>(&primary),
                                           static_cast<ZamtoChooseLevelBase *>(&middle)}) {
            tile->resize(400, 60);
            tile->show();
            // The scaled height arrives later, hence QTRY: 90 is 60 times 1.5, and the font size
            // 27 checked next is 18 times 1.5.
            QTRY_COMPARE(tile->height(), 90);
            QCOMPARE(tile->findChild<QLabel *>("label_name")->font().pointSize(), 27);
        }
        QVERIFY2(primary.findChild<QWidget *>("widget")->styleSheet().contains("border-radius: 45px;"),
                 qPrintable(primary.findChild<QWidget *>("widget")->styleSheet()));
        // Restores the size the other test functions expect.
        ZamtoMainWindow::instance()->resize(960, 600);
    }
};

QTEST_MAIN(tst_ZamtoChooseLevelWidget)
#include "tst_zamtochooselevelwidget.moc"
