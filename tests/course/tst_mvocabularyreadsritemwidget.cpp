// The vocabulary picture tile: its frame by state, its geometry by scale, and its press.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "mvocabularyreadsritemwidget.h"
#include "tempdataroot.h"
#include "zamtomainwindow.h"
#include "zoroutermanager.h"

class TstMVocabularyReadSRItemWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    // All expected image URLs start with this prefix, and the extension is dropped, so "apple.png"
    // becomes url(/lesson/apple).
    void initTestCase() { ZoRouterManager::instance()->setCourseResourceFilePath("/lesson"); }

    void render_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("picture");
        // Only the finished frame is yellow and adds margin:0px to the picture's style.
        QTest::newRow("finished") << true << "QWidget#widget{background-color: #fecd52;}"
                                  << "border-color: #143a84;margin:0px;border-image: url(/lesson/apple);";
        QTest::newRow("not finished") << false << "QWidget#widget{background-color: #ffffff;}"
                                      << "border-color: #143a84;border-image: url(/lesson/apple);";
    }
    void render()
    {
        QFETCH(bool, finished);
        QFETCH(QString, frame);
        QFETCH(QString, picture);
        MVocabularyReadSRItemWidget tile;
        // Shown so that the isHidden checks below reflect explicit hide calls on the children.
        tile.show();
        tile.renderWithImagePathAndFinished("apple.png", finished);
        QCOMPARE(tile.findChild<QWidget *>("widget")->styleSheet(), frame);
        QCOMPARE(tile.findChild<QLabel *>("imageView")->styleSheet(), picture);
        QVERIFY(tile.findChild<QLabel *>("finishTag")->isHidden());
        QVERIFY(tile.findChild<QLabel *>("maskView")->isHidden());

        // An item keeps the frame and shows the mask when asked.
        kivranDataListItem item;
        item.picture = "pear.png";
        item.id = 4;
        // Passing true shows the mask; the frame set by the earlier call stays, and the picture
        // style becomes a bare border-image with no border-color.
        tile.renderWithItemInfo(item, true);
        QCOMPARE(tile.findChild<QWidget *>("widget")->styleSheet(), frame);
        QCOMPARE(tile.findChild<QLabel *>("imageView")->styleSheet(), QString("border-image: url(/lesson/pear)"));
        QVERIFY(!tile.findChild<QLabel *>("maskView")->isHidden());
        QVERIFY(tile.findChild<QLabel *>("finishTag")->isHidden());
        QSignalSpy pressed(&tile, &MVocabularyReadSRItemWidget::signal_selectFinishWithItemInfo);
        QTest::mouseClick(&tile, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).value<kivranDataListItem>().id, 4);
    }

    void geometryFollowsTheScale()
    {
        // The main window singleton's size sets the scale read by updateItemGeometry and stays for
        // the rest of the process. At factor 1.5 each expected value is a whole base value times
        // 1.5, such as 150 from 100 and 159 from 106, and the mask spans the whole tile.
        ZamtoMainWindow::instance()->resize(1440, 900); // factor 1.5
        MVocabularyReadSRItemWidget tile;
        tile.updateItemGeometry();
        QCOMPARE(tile.size(), QSize(159, 159));
        QCOMPARE(tile.findChild<QLabel *>("imageView")->geometry(), QRect(4, 4, 150, 150));
        QCOMPARE(tile.findChild<QLabel *>("maskView")->geometry(), QRect(0, 0, 159, 159));
        QCOMPARE(tile.findChild<QLabel *>("finishTag")->geometry(), QRect(105, 120, 45, 30));
    }
};

QTEST_MAIN(TstMVocabularyReadSRItemWidget)
#include "tst_mvocabularyreadsritemwidget.moc"
