// The grouped part menu: tabs per group in order of first appearance, a tab click, a part click
// with and without its file, the backdrop, and the box's width per tab.
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "clickedlabel.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "layoutcheck.h"
#include "lessonfixture.h"
#include "shellfixture.h"
#include "zamtomainwindow.h"
#include "zamtoselectvoklessonmenuitem.h"

using namespace shelltest;
using namespace lessontest;

// Tests for the grouped part menu; loadFourParts builds the groups the way the lesson grid does
// and is the usual way a test fills the popup.
class tst_ZamtoSelectVokLessonMenuItem : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;

    static ZoRouterManager *router() { return ZoRouterManager::instance(); }
    // Parts A, A, B, A as the lesson grid groups them.
    static void loadFourParts(ZamtoSelectVokLessonMenuItem &menu, int missingPart = 0)
    {
        QMap<QString, QList<kivrangetPartInfo>> groups;
        QList<QString> keys;
        const QList<QPair<int, QString>> list = {{91, "A"}, {92, "A"}, {93, "B"}, {missingPart ? missingPart : 94, "A"}};
        for (const auto &p : list) {
            if (!groups.contains(p.second))
                keys << p.second;
            // parts() gives one part per id in the named group; only the first is taken because
            // the list has one id.
            groups[p.second] << parts({p.first}, p.second).first();
        }
        // The popup covers the main widget's rectangle before it is filled, as the backdrop tests
        // need.
        menu.setGeometry(router()->getMainWidgetRect());
        menu.loadData(groups, keys);
    }
    static QStringList selectedTabs(const ZamtoSelectVokLessonMenuItem &menu)
    {
        QStringList list;
        for (QPushButton *b : menu.tabButtons())
            if (ZamtoSelectVokLessonMenuItem::isSelectedTab(b))
                list << b->text();
        return list;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startLessonTests(m_server));
        router()->setCourseResourceFilePath(writeLessonFolder(m_root, 9, {91, 92, 93, 94}));
    }

    void groupsAndTabs()
    {
        ZamtoSelectVokLessonMenuItem menu;
        // A stale index 5; filling resets it to 0 and the count to the first group's size.
        router()->setCurrentPartIndex(5);
        loadFourParts(menu);
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.tabButtons().size(), 2);
        QCOMPARE(menu.tabButtons().at(0)->text(), QString("A"));
        QCOMPARE(menu.tabButtons().at(1)->text(), QString("B"));
        QCOMPARE(selectedTabs(menu), QStringList{"A"});
        // The selected tab is white and the other grey.
        QVERIFY(menu.tabButtons().at(0)->styleSheet().contains("#ffffff"));
        QVERIFY(menu.tabButtons().at(1)->styleSheet().contains("#b8b8b8"));
        // Group A holds 91, 92 and 94, so three labels indexed 0 to 2 within the group, with 94 at
        // label 2.
        QCOMPARE(menu.partLabels().size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(menu.partLabels().at(i)->getPartCount(), 3);
            QCOMPARE(menu.partLabels().at(i)->getPartIndex(), i);
        }
        QCOMPARE(menu.partLabels().at(2)->getPartId(), 94);
        QCOMPARE(router()->getCurrentPartIndex(), 0);
        QCOMPARE(router()->getPartCount(), 3);

        // A tab click rebuilds the labels for that group alone and resets the counters to 0 and
        // its size, 1.
        QTest::mouseClick(menu.tabButtons().at(1), Qt::LeftButton);
        QCOMPARE(selectedTabs(menu), QStringList{"B"});
        QCOMPARE(menu.partLabels().size(), 1);
        QCOMPARE(menu.partLabels().first()->text(), QString("Part 93"));
        QCOMPARE(menu.getPartList().size(), 1);
        QCOMPARE(router()->getCurrentPartIndex(), 0);
        QCOMPARE(router()->getPartCount(), 1);
        QVERIFY(menu.isVisible());
    }

    void emptyKeysChangeNothing()
    {
        ZamtoSelectVokLessonMenuItem menu;
        // Empty keys before any filling leave the popup hidden.
        menu.loadData({}, {});
        QVERIFY(!menu.isVisible());
        loadFourParts(menu);
        menu.hide();
        // After a filling, empty keys keep the tabs and the part list of group A (3 parts) as they
        // were.
        menu.loadData({}, {});
        QVERIFY(!menu.isVisible());
        QCOMPARE(menu.tabButtons().size(), 2);
        QCOMPARE(menu.getPartList().size(), 3);
    }

    void partClick_data()
    {
        QTest::addColumn<int>("partId");
        QTest::addColumn<QByteArray>("file"); // empty: as the lesson folder has it
        QTest::addColumn<bool>("opens");
        QTest::newRow("file present") << 92 << QByteArray() << true;
        // Part 99 has no file in lesson 9.
        QTest::newRow("file missing") << 99 << QByteArray() << false;
        // Part 98 gets a file that is not JSON.
        QTest::newRow("file not JSON") << 98 << QByteArray("<html>not found</html>") << false;
        for (const brokenparts::Variant &v : brokenparts::variants())
            QTest::newRow(qPrintable(v.name)) << 98 << v.file << false;
    }
    // A part that cannot be shown leaves the popup where it is, says so and logs why; another
    // part of the popup opens after it.
    void partClick()
    {
        QFETCH(int, partId);
        QFETCH(QByteArray, file);
        QFETCH(bool, opens);
        if (!file.isEmpty())
            placePartFile(m_root.filePath("lesson9"), partId, file);
        coursetest::closeToasts();
        if (!opens)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString("part %1 cannot be opened").arg(partId)));
        ZamtoSelectVokLessonMenuItem menu;
        // A failing part takes the fourth place in group A, so it is label 2; part 92 at label 1
        // is the one that opens.
        loadFourParts(menu, opens ? 0 : partId);
        // Set true so an opened part shows by turning it false.
        router()->setRefreshFlag(true);
        QSignalSpy finish(&menu, &ZamtoSelectVokLessonMenuItem::signal_currentCourseFinish);
        PartStandIn::played().clear();
        ClickedLabel *label = menu.partLabels().at(opens ? 1 : 2);
        QCOMPARE(label->getPartId(), partId);
        QTest::mouseClick(label, Qt::LeftButton);
        // A click in the box never reaches the backdrop: the popup stays unless the part opens.
        QCOMPARE(menu.isVisible(), !opens);
        QCOMPARE(finish.size(), opens ? 1 : 0);
        QCOMPARE(router()->getRefreshFlag(), !opens);
        QCOMPARE(coursetest::toastTexts().contains(partNotShownText()), !opens);
        if (!opens) {
            // Label 1 is part 92, which opens after the failure and emits the first finish.
            QTest::mouseClick(menu.partLabels().at(1), Qt::LeftButton);
            QVERIFY(!menu.isVisible());
            QCOMPARE(finish.size(), 1);
            QTRY_COMPARE(PartStandIn::played(), QList<int>{92});
            PartStandIn::current()->leave();
            return;
        }
        QCOMPARE(finish.at(0).at(0).toBool(), false);
        QCOMPARE(router()->getCurrentPartIndex(), 1);
        QCOMPARE(router()->getClassInfo().part_id, 92);
        QTRY_COMPARE(PartStandIn::played(), QList<int>{92});
        PartStandIn::current()->leave();
    }

    void backdropCloses()
    {
        ZamtoSelectVokLessonMenuItem menu;
        loadFourParts(menu);
        // A click on the box itself must not close the popup.
        QTest::mouseClick(menu.findChild<QWidget *>("widget_items"), Qt::LeftButton);
        QVERIFY(menu.isVisible());
        // A click at (5, 5) on the backdrop, outside the box, closes it.
        QTest::mouseClick(menu.findChild<QWidget *>("widgetBackGround"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!menu.isVisible());
    }

    void boxWidthPerTab_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tabHeight");
        // At 960x600 the box and its one tab are 248 wide and the tab row 57 high; 1920x1200
        // doubles both, 496 and 114.
        QTest::newRow("960x600") << QSize(960, 600) << 248 << 57;
        QTest::newRow("1920x1200") << QSize(1920, 1200) << 496 << 114;
    }
    void boxWidthPerTab()
    {
        QFETCH(QSize, window);
        QFETCH(int, width);
        QFETCH(int, tabHeight);
        LayoutCheck::setMainWindowSize(window);
        ZamtoSelectVokLessonMenuItem menu;
        QMap<QString, QList<kivrangetPartInfo>> groups;
        groups["Listen"] = parts({91, 92}, "Listen").toList();
        menu.setGeometry(router()->getMainWidgetRect());
        // One group gives one tab, so the tab's width equals the box's width.
        menu.loadData(groups, {"Listen"});
        LayoutCheck::settle(&menu);
        QCOMPARE(menu.tabButtons().size(), 1);
        QCOMPARE(menu.findChild<QWidget *>("widget_content")->width(), width);
        QCOMPARE(menu.tabButtons().first()->width(), width);
        QCOMPARE(menu.findChild<QWidget *>("widget_tabs")->height(), tabHeight);
        YELT_VERIFY_LAYOUT(&menu);
        // The window is put back to 960x600 for the tests that follow.
        LayoutCheck::setMainWindowSize(QSize(960, 600));
    }
};

QTEST_MAIN(tst_ZamtoSelectVokLessonMenuItem)
#include "tst_zamtoselectvoklessonmenuitem.moc"
