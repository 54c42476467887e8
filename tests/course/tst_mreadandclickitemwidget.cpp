// The read-and-click option tile: its letter and its used or free look by setter, and what a
// press reports.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "layoutcheck.h"
#include "mreadandclickitemwidget.h"
#include <QVBoxLayout>

// Lets QTest data columns, QFETCH and QVariant hold a list of items.
Q_DECLARE_METATYPE(QList<kivranDataListItem>)

namespace {
// Builds an item with only text and id set; every other field keeps its default.
kivranDataListItem word(const QString &text, int id)
{
    kivranDataListItem item;
    item.text = text;
    item.id = id;
    return item;
}
} // namespace

class TstMReadAndClickItemWidget : public QObject
{
    Q_OBJECT
private slots:
    // The tile always shows "library" with id 3, so each row varies only the setter, the index and
    // the used list, and gives the exact letter and style sheet expected.
    void looks_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<kivranDataListItem>>("used");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("background");
        const QList<kivranDataListItem> sameTextOtherId{word("library", 9)};
        const QList<kivranDataListItem> same{word("museum", 1), word("library", 3)};
        QTest::newRow("used list, nothing used") << "used" << 4 << QList<kivranDataListItem>{} << ""
                                                 << "background-color: #f3d3a4;color: #000000;";
        // The used-list setter needs text and id to match together, so "library" with id 9 leaves
        // the tile free.
        QTest::newRow("used list, same text other id is free")
            << "used" << 0 << sameTextOtherId << "" << "background-color: #f3d3a4;color: #000000;";
        QTest::newRow("used list, same text and id is used")
            << "used" << 0 << same << "" << "background-color: #ffffff;color: #cccccc;";
        // The index setter counts an item as used on text alone, and index 2 gives letter C.
        QTest::newRow("index, same text is used whatever the id")
            << "index" << 2 << sameTextOtherId << "C" << "background-color: rgba(220, 235, 244, 25);";
        QTest::newRow("index, free") << "index" << 0 << QList<kivranDataListItem>{} << "A"
                                     << "background-color: rgb(220, 235, 244);";
        // The letter is 'A' plus the index with no wrap, so 26 gives the character after Z.
        QTest::newRow("index past Z") << "index" << 26 << QList<kivranDataListItem>{} << "["
                                      << "background-color: rgb(220, 235, 244);";
        QTest::newRow("plain") << "plain" << 0 << QList<kivranDataListItem>{} << ""
                               << "background-color: rgb(220, 235, 244);";
    }
    void looks()
    {
        QFETCH(QString, setter);
        QFETCH(int, index);
        QFETCH(QList<kivranDataListItem>, used);
        QFETCH(QString, letter);
        QFETCH(QString, background);
        MReadAndClickItemWidget tile;
        const kivranDataListItem item = word("library", 3);
        // Any setter name other than "used" or "index" falls through to plain setItemInfo.
        if (setter == "used")
            tile.setItemInfoWithUsedList(index, item, used);
        else if (setter == "index")
            tile.setItemInfoWithIndex(index, item, used);
        else
            tile.setItemInfo(item);
        QCOMPARE(tile.findChild<QLabel *>("label")->text(), letter);
        QCOMPARE(tile.findChild<QLabel *>("label_2")->text(), QString("library"));
        // Exact comparison, so spacing and semicolons in the style sheet matter.
        QCOMPARE(tile.findChild<QWidget *>("backgroundView")->styleSheet(), background);
    }

    // A lettered tile of a two-column grid keeps its letter and text whole at both window sizes.
    void fitsAtBothSizes_data()
    {
        QTest::addColumn<QSize>("size");
        // One row per size returned by LayoutCheck::standardSizes, tagged by its sizeTag.
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }
    void fitsAtBothSizes()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        QWidget grid;
        // The grid gets a cell-sized area of half the width and a quarter of the height; a
        // 1440x900 size gives 720x225.
        grid.resize(size.width() / 2, size.height() / 4);
        auto *column = new QVBoxLayout(&grid);
        // Parented to the grid through the layout, so it is freed along with the grid.
        auto *tile = new MReadAndClickItemWidget;
        tile->setItemInfoWithIndex(1, word("She goes to the library every Saturday morning.", 2), {});
        column->addWidget(tile);
        // Let the layout finish before its geometry is checked.
        LayoutCheck::settle(&grid);
        YELT_VERIFY_LAYOUT(&grid);
    }

    void pressReportsTheItemEvenWhenUsed()
    {
        MReadAndClickItemWidget fresh;
        QSignalSpy before(&fresh, &MReadAndClickItemWidget::signal_selectFinishWithItemInfo);
        // A tile with no item set still reports on a right-button press, carrying an empty item.
        QTest::mouseClick(&fresh, Qt::RightButton);
        QCOMPARE(before.count(), 1);
        QCOMPARE(before.at(0).at(0).value<kivranDataListItem>().text, QString());

        MReadAndClickItemWidget tile;
        tile.setItemInfoWithUsedList(0, word("library", 3), {word("library", 3)});
        QSignalSpy pressed(&tile, &MReadAndClickItemWidget::signal_selectFinishWithItemInfo);
        // Being marked used does not stop a press, and the emitted item carries the id set
        // earlier.
        QTest::mouseClick(&tile, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).value<kivranDataListItem>().id, 3);
    }
};

QTEST_MAIN(TstMReadAndClickItemWidget)
#include "tst_mreadandclickitemwidget.moc"
