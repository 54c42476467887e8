// The lesson menu: the part menu after a part, by the router's part index and count, its size
// following the main window, and what it relays to the lesson grid.
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "layoutcheck.h"
#include "lessonfixture.h"
#include "shellfixture.h"
#include "zamtomainwindow.h"
#include "zamtoselectlessonmenuwidget.h"

using namespace shelltest;
using namespace lessontest;

// Tests for the lesson menu widget; each test builds its own menu on the stack, so no menu carries
// over, but the router singleton's counters do and are set again where a test reads them.
class tst_ZamtoSelectLessonMenuWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Started by startLessonTests in initTestCase and kept for the whole run, since the lesson
    // tests need its answers.
    TestHttpServer m_server;
    // Registered as PAGE_GRADE so that a press on the way back has a page to land on;
    // relaysToTheGrid compares the main window's current page with it.
    QWidget m_gradePage;

    static ZoRouterManager *router() { return ZoRouterManager::instance(); }
    // The parts match the folder written in initTestCase (lesson 8, parts 81 to 83), so a click on
    // a label finds a file; showPartMenu and the slot take a QList.
    static QList<kivrangetPartInfo> threeParts() { return parts({81, 82, 83}).toList(); }

private slots:
    void initTestCase()
    {
        QVERIFY(startLessonTests(m_server));
        ZamtoMainWindow::instance()->addWidget(PAGE_GRADE, &m_gradePage);
        // The router's resource path must point at the written folder before any part is opened,
        // or a part click has no file to load.
        router()->setCourseResourceFilePath(writeLessonFolder(m_root, 8, {81, 82, 83}));
    }

    void showPartMenu_data()
    {
        // The current part index the router holds when the menu is filled; the count is always 3.
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("shown");
        // Part index of the one label expected to be highlighted.
        QTest::addColumn<int>("highlighted"); // -1: none
        QTest::newRow("next part") << 1 << true << 1;
        // Index 3 equals the count: the menu still shows, but the labels only have indices 0 to 2,
        // so none is highlighted.
        QTest::newRow("3 of 3") << 3 << true << -1;
        // An index past the count hides both the menu and its part menu, and no label is built.
        QTest::newRow("4 of 3") << 4 << false << -1;
    }
    void showPartMenu()
    {
        QFETCH(int, current);
        QFETCH(bool, shown);
        QFETCH(int, highlighted);
        ZamtoSelectLessonMenuWidget menu(nullptr);
        menu.show(); // its own window is hidden when nothing is offered, else left as it is
        // Both counters are set before showPartMenu, which reads them to decide whether to show
        // anything and which label to highlight.
        router()->setCurrentPartIndex(current);
        router()->setPartCount(3);
        // The offset (40, 30) is there to show that only the size is used: the part menu is placed
        // at (0, 0) with 900x560.
        const QRect rect(40, 30, 900, 560);
        menu.showPartMenu(threeParts(), rect);
        ZamtoSelectLessonSubMenuWidget *sub = menu.subMenu();
        QCOMPARE(sub->isVisible(), shown);
        QCOMPARE(menu.isVisible(), shown);
        if (!shown) {
            QVERIFY(sub->partLabels().isEmpty());
            return;
        }
        QCOMPARE(sub->geometry(), QRect(QPoint(0, 0), rect.size()));
        // showPartMenu sets this flag; the slot path in selectByName leaves it false, and the sub
        // menu's back test shows what it changes.
        QVERIFY(sub->showFlag());
        QCOMPARE(sub->partLabels().size(), 3);
        // With highlighted -1 no part index matches, so every label must be plain.
        for (ClickedLabel *label : sub->partLabels())
            QCOMPARE(ZamtoSelectLessonSubMenuWidget::isHighlighted(label), label->getPartIndex() == highlighted);

        // The menu follows the main window's size.
        LayoutCheck::setMainWindowSize(QSize(1920, 1200));
        QCOMPARE(sub->size(), QSize(1920, 1200));
        LayoutCheck::setMainWindowSize(QSize(960, 600));
        QCOMPARE(sub->size(), QSize(960, 600));
    }

    // Both ways out of the part menu reach the lesson grid as one signal_currentCourseFinish(false).
    void relaysToTheGrid_data()
    {
        QTest::addColumn<bool>("back");
        QTest::newRow("back") << true;
        QTest::newRow("part") << false;
    }
    void relaysToTheGrid()
    {
        QFETCH(bool, back);
        ZamtoSelectLessonMenuWidget menu(nullptr);
        router()->setCurrentPartIndex(1);
        router()->setPartCount(3);
        // Starting from false lets the back case show that it set the flag, while the part case
        // leaves it false.
        router()->setRefreshFlag(false);
        menu.showPartMenu(threeParts(), ZamtoMainWindow::instance()->geometry());
        QSignalSpy finish(&menu, &ZamtoSelectLessonMenuWidget::signal_currentCourseFinish);
        // Cleared so that only the part this click opens is recorded.
        PartStandIn::played().clear();
        if (back)
            QTest::mouseClick(menu.subMenu()->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        else
            QTest::mouseClick(menu.subMenu()->partLabels().at(1), Qt::LeftButton);
        // Each path must emit exactly once, and with false, whichever of the two it is.
        QCOMPARE(finish.size(), 1);
        QCOMPARE(finish.at(0).at(0).toBool(), false);
        QVERIFY(!menu.subMenu()->isVisible());
        // Only the back button sets the refresh flag; opening a part leaves it false.
        QCOMPARE(router()->getRefreshFlag(), back);
        if (back) {
            QCOMPARE(ZamtoMainWindow::instance()->currentPage(), &m_gradePage);
        } else {
            // Label 1 holds part 82; QTRY waits because the part plays after the click has
            // returned.
            QTRY_COMPARE(PartStandIn::played(), QList<int>{82});
            // The playing part is left so the next test starts with none open.
            PartStandIn::current()->leave();
        }
    }

    // Reachable only by name; fills and shows the part menu over the main window's rectangle.
    void selectByName()
    {
        ZamtoSelectLessonMenuWidget menu(nullptr);
        router()->setCurrentPartIndex(2);
        // Called through the meta-object by its name; invokeMethod returns false if no slot of
        // that name takes this argument type.
        QVERIFY(QMetaObject::invokeMethod(&menu, "slot_didSelectItemWithPartInfoList",
                                          Q_ARG(QList<kivrangetPartInfo>, threeParts())));
        QVERIFY(menu.subMenu()->isVisible());
        // Unlike showPartMenu, this path takes the router's main widget rectangle as the geometry
        // unchanged.
        QCOMPARE(menu.subMenu()->geometry(), router()->getMainWidgetRect());
        // The current part index 2 set above picks label 2.
        QVERIFY(ZamtoSelectLessonSubMenuWidget::isHighlighted(menu.subMenu()->partLabels().at(2)));
        QVERIFY(!menu.subMenu()->showFlag());
    }

    void ownWindowHidesOnBack()
    {
        ZamtoSelectLessonMenuWidget menu(nullptr);
        menu.show();
        // The menu's own back button, not the part menu's, is what hides the menu's window.
        QTest::mouseClick(menu.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QVERIFY(!menu.isVisible());
    }
};

QTEST_MAIN(tst_ZamtoSelectLessonMenuWidget)
#include "tst_zamtoselectlessonmenuwidget.moc"
