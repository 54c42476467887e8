// The part menu: its two fillings (which label is highlighted, which router counters are set),
// the continue-learning part, a part click with and without its file, the way back, the look.
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "layoutcheck.h"
#include "lessonfixture.h"
#include "shellfixture.h"
#include "zamtocoursemainwidget.h"
#include "zamtomainwindow.h"
#include "zamtoselectlessonsubmenuwidget.h"

using namespace shelltest;
using namespace lessontest;

// Tests for the part menu; init resets the router's resource path, lesson type and continuation,
// and shows the grade page, so each test sees its own changes to the page.
class tst_ZamtoSelectLessonSubMenuWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    // The lesson folder written once in initTestCase; menuFillingOpensThePart also places broken
    // part files in it.
    QString m_folder;
    // The page a back press must return to, registered as PAGE_GRADE.
    QWidget m_gradePage;

    static ZoRouterManager *router() { return ZoRouterManager::instance(); }
    // Collects the part indices of the highlighted labels in label order, so a test can compare
    // the whole set, for example {0} or {} for none.
    static QList<int> highlighted(const ZamtoSelectLessonSubMenuWidget &menu)
    {
        QList<int> list;
        for (ClickedLabel *label : menu.partLabels())
            if (ZamtoSelectLessonSubMenuWidget::isHighlighted(label))
                list << label->getPartIndex();
        return list;
    }
    // Builds a last-study record that carries only the part id, then sets the continue flag;
    // continuePart uses both halves independently.
    static void setContinue(bool on, const QString &partId)
    {
        kivranLastStudyRecord record;
        record.part_id = partId;
        router()->setContinueLearningInfo(record);
        router()->setContinueLearning(on);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startLessonTests(m_server));
        ZamtoMainWindow::instance()->addWidget(PAGE_GRADE, &m_gradePage);
        m_folder = writeLessonFolder(m_root, 5, {51, 52, 53});
    }
    void init()
    {
        router()->setCourseResourceFilePath(m_folder);
        router()->setLessonType(QStringLiteral("lesson"));
        setContinue(false, QString());
        // Starting on the grade page lets the fillings show that they switch the main window to
        // the course page.
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_GRADE);
    }

    void loadDataStartsTheLesson()
    {
        ZamtoSelectLessonSubMenuWidget menu(ZamtoMainWindow::instance());
        // Stale values (2 and 9) so the test can see loadData overwrite them with 0 and the list
        // size 3.
        router()->setCurrentPartIndex(2);
        router()->setPartCount(9);
        menu.loadData(parts({51, 52, 53}));
        QCOMPARE(router()->getCurrentPartIndex(), 0);
        QCOMPARE(router()->getPartCount(), 3);
        // loadData itself opens the course page on the main window.
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), router()->coursePage()->widget());
        QCOMPARE(menu.partLabels().size(), 3);
        for (int i = 0; i < 3; ++i) {
            ClickedLabel *label = menu.partLabels().at(i);
            // Labels are numbered by part id, for example "Part 51" for the first, not by
            // position.
            QCOMPARE(label->text(), QStringLiteral("Part %1").arg(51 + i));
            QCOMPARE(label->getPartId(), 51 + i);
            QCOMPARE(label->getPartCount(), 3);
            QCOMPARE(label->getPartIndex(), i);
        }
        // The first part, whatever part is current.
        QCOMPARE(highlighted(menu), QList<int>{0});

        // An empty list changes nothing: the page, the counters and the labels stay.
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_GRADE);
        router()->setCurrentPartIndex(1);
        router()->setPartCount(5);
        // The label pointers are kept so that the comparison below shows the labels are not even
        // rebuilt.
        QVector<ClickedLabel *> before = menu.partLabels();
        menu.loadData({});
        QCOMPARE(menu.partLabels(), before);
        QCOMPARE(router()->getCurrentPartIndex(), 1);
        QCOMPARE(router()->getPartCount(), 5);
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), &m_gradePage);
    }

    void loadCurrentPartListHighlightsTheCurrentPart_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("highlighted");
        // The highlighted label follows the router's current index, unlike loadData, which always
        // highlights the first.
        QTest::newRow("first") << 0 << QList<int>{0};
        QTest::newRow("next") << 1 << QList<int>{1};
        QTest::newRow("last") << 2 << QList<int>{2};
        // Index 3 with three labels matches no label, so nothing is highlighted.
        QTest::newRow("past the list") << 3 << QList<int>{};
    }
    void loadCurrentPartListHighlightsTheCurrentPart()
    {
        QFETCH(int, current);
        QFETCH(QList<int>, highlighted);
        ZamtoSelectLessonSubMenuWidget menu(ZamtoMainWindow::instance());
        router()->setCurrentPartIndex(current);
        // 7 is not the list size, so an unchanged 7 afterwards shows this filling never writes the
        // count.
        router()->setPartCount(7);
        menu.loadCurrentPartList(parts({51, 52, 53}).toList());
        QCOMPARE(tst_ZamtoSelectLessonSubMenuWidget::highlighted(menu), highlighted);
        // No counter is touched by this filling.
        QCOMPARE(router()->getCurrentPartIndex(), current);
        QCOMPARE(router()->getPartCount(), 7);
        // The page still switches to the course page, as it does with loadData.
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), router()->coursePage()->widget());
    }

    void continuePart_data()
    {
        QTest::addColumn<bool>("continuing");
        QTest::addColumn<QString>("partId");
        QTest::addColumn<int>("opened"); // index of the label opened, -1 none
        // Part 52 appears twice in the list below (indices 1 and 2); the later one, index 2, is
        // opened.
        QTest::newRow("continuing, part in the lesson") << true << "52" << 2;
        // An id the list lacks opens nothing, yet the continue flag is still cleared.
        QTest::newRow("continuing, part not in the lesson") << true << "77" << -1;
        // With the flag off nothing opens even though part 52 is in the list.
        QTest::newRow("not continuing") << false << "52" << -1;
    }
    // The later of two labels of the remembered part is the one opened, once; a remembered part
    // the lesson does not have ends the continuation all the same.
    void continuePart()
    {
        QFETCH(bool, continuing);
        QFETCH(QString, partId);
        QFETCH(int, opened);
        ZamtoSelectLessonSubMenuWidget menu(ZamtoMainWindow::instance());
        setContinue(continuing, partId);
        // Parts 51, 52, 52, 53: the duplicate 52 is what makes the later of two labels matter.
        menu.loadData(parts({51, 52, 52, 53}));
        // The continue label is picked from the remembered id alone: the not-continuing row with
        // "52" still expects label 2.
        QCOMPARE(menu.continueLabel() ? menu.continueLabel()->getPartIndex() : -1, partId == "52" ? 2 : -1);
        QSignalSpy clicked(&menu, &ZamtoSelectLessonSubMenuWidget::signal_clickPartItem);
        menu.openContinuePart();
        // The second call must emit nothing, so a part is opened at most once per filling.
        menu.openContinuePart();
        QCOMPARE(clicked.size(), opened >= 0 ? 1 : 0);
        if (opened >= 0)
            QCOMPARE(clicked.at(0).at(0).value<ClickedLabel *>()->getPartIndex(), opened);
        // The continuation ends in every row, whether a part was opened or not.
        QVERIFY(!router()->isContinueLearning());
    }

    // A label of the guide's filling only reports; the guide opens the part. The menu hides.
    void guideFillingReportsTheClick()
    {
        ZamtoSelectLessonSubMenuWidget menu(ZamtoMainWindow::instance());
        menu.loadData(parts({51, 52, 53}));
        // Shown first so that hiding on the click can be seen.
        menu.show();
        QSignalSpy clicked(&menu, &ZamtoSelectLessonSubMenuWidget::signal_clickPartItem);
        QSignalSpy finish(&menu, &ZamtoSelectLessonSubMenuWidget::signal_currentCourseFinish);
        QTest::mouseClick(menu.partLabels().at(1), Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.at(0).at(0).value<ClickedLabel *>(), menu.partLabels().at(1));
        // The guide's filling does not report a finished lesson; only the menu filling below does.
        QCOMPARE(finish.size(), 0);
        QVERIFY(!menu.isVisible());
    }

    void menuFillingOpensThePart_data()
    {
        QTest::addColumn<int>("partId");
        // Part file bytes placed over the folder's own before the test; empty keeps the folder as
        // written.
        QTest::addColumn<QByteArray>("file"); // empty: as the lesson folder has it
        QTest::addColumn<bool>("opens");
        QTest::newRow("file present") << 52 << QByteArray() << true;
        // Part 59 was never written into the folder, so its file is absent.
        QTest::newRow("file missing") << 59 << QByteArray() << false;
        // Part 58 gets a file holding a JSON text cut off mid-object.
        QTest::newRow("file not JSON") << 58 << QByteArray("{\"events\": [{\"type\"") << false;
        // Each broken variant is placed as part 58 and must fail the same way.
        for (const brokenparts::Variant &v : brokenparts::variants())
            QTest::newRow(qPrintable(v.name)) << 58 << v.file << false;
    }
    // A part that cannot be shown leaves the menu where it is, says so and logs why; another part
    // of the menu opens after it.
    void menuFillingOpensThePart()
    {
        QFETCH(int, partId);
        QFETCH(QByteArray, file);
        QFETCH(bool, opens);
        if (!file.isEmpty())
            placePartFile(m_folder, partId, file);
        // Earlier toasts are closed so the toast check below sees only this click's.
        coursetest::closeToasts();
        if (!opens)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString("part %1 cannot be opened").arg(partId)));
        ZamtoSelectLessonSubMenuWidget menu(ZamtoMainWindow::instance());
        router()->setCurrentPartIndex(0);
        router()->setPartCount(3);
        // Set true so that a part that opens shows itself by turning it false.
        router()->setRefreshFlag(true);
        // The part under test sits in the middle, at label 1, between two parts that open.
        menu.loadCurrentPartList(parts({51, partId, 53}).toList());
        menu.show();
        PartStandIn::played().clear();
        QSignalSpy finish(&menu, &ZamtoSelectLessonSubMenuWidget::signal_currentCourseFinish);
        QTest::mouseClick(menu.partLabels().at(1), Qt::LeftButton);
        // The menu hides only when the part opens; a failure leaves it showing for another choice.
        QCOMPARE(menu.isVisible(), !opens);
        QCOMPARE(finish.size(), opens ? 1 : 0);
        QCOMPARE(router()->getRefreshFlag(), !opens);
        QCOMPARE(coursetest::toastTexts().contains(partNotShownText()), !opens);
        if (!opens) {
            // A failed open leaves the current index where it was.
            QCOMPARE(router()->getCurrentPartIndex(), 0);
            QTest::mouseClick(menu.partLabels().at(2), Qt::LeftButton);
            QVERIFY(!menu.isVisible());
            // The click on label 2 moves the index to 2 and plays part 53.
            QCOMPARE(router()->getCurrentPartIndex(), 2);
            QTRY_COMPARE(PartStandIn::played(), QList<int>{53});
            PartStandIn::current()->leave();
            return;
        }
        QCOMPARE(finish.at(0).at(0).toBool(), false);
        QCOMPARE(router()->getCurrentPartIndex(), 1);
        // The opened part is also recorded in the router's class info.
        QCOMPARE(router()->getClassInfo().part_id, partId);
        QTRY_COMPARE(PartStandIn::played(), QList<int>{partId});
        PartStandIn::current()->leave();
    }

    void back_data()
    {
        QTest::addColumn<bool>("showFlag");
        // As showPartMenu leaves the flag after a part has been played.
        QTest::newRow("after a part") << true;
        // As the flag stands when the lesson has just been opened.
        QTest::newRow("when the lesson opened") << false;
    }
    void back()
    {
        QFETCH(bool, showFlag);
        ZamtoSelectLessonSubMenuWidget menu(ZamtoMainWindow::instance());
        menu.loadCurrentPartList(parts({51, 52}).toList());
        menu.setShowFlag(showFlag);
        menu.show();
        // Cleared so that a true afterwards can only come from the press.
        router()->setRefreshFlag(false);
        QSignalSpy finish(&menu, &ZamtoSelectLessonSubMenuWidget::signal_currentCourseFinish);
        QTest::mouseClick(menu.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        // Back always returns to the grade page, whatever the flag.
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), &m_gradePage);
        QVERIFY(!menu.isVisible());
        // Only a menu shown after a part sets the refresh flag and reports the lesson as finished.
        QCOMPARE(router()->getRefreshFlag(), showFlag);
        QCOMPARE(finish.size(), showFlag ? 1 : 0);
        // A second press only goes back.
        router()->setRefreshFlag(false);
        menu.show();
        QTest::mouseClick(menu.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        // The second press emits nothing more even in the row that emitted once, and leaves the
        // refresh flag false.
        QCOMPARE(finish.size(), showFlag ? 1 : 0);
        QVERIFY(!router()->getRefreshFlag());
        QVERIFY(!menu.isVisible());
    }

    void look_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("radius");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("height");
        // Values scale with the window: at 960x600 radius 10, font 18 and height 58; 1920x1200
        // doubles them to 20, 36 and 116.
        QTest::newRow("960x600") << QSize(960, 600) << "border-radius:10px" << "font-size:18px" << 58;
        QTest::newRow("1920x1200") << QSize(1920, 1200) << "border-radius:20px" << "font-size:36px" << 116;
        // 1440x900 is one and a half times 960x600: 15, 27 and 87 (58 times 1.5 rounded down).
        QTest::newRow("1440x900") << QSize(1440, 900) << "border-radius:15px" << "font-size:27px" << 87;
    }
    void look()
    {
        QFETCH(QSize, window);
        QFETCH(QString, radius);
        QFETCH(QString, font);
        QFETCH(int, height);
        LayoutCheck::setMainWindowSize(window);
        // Index 0 makes label 0 the highlighted one checked below.
        router()->setCurrentPartIndex(0);
        ZamtoSelectLessonSubMenuWidget menu(ZamtoMainWindow::instance());
        menu.loadCurrentPartList(parts({51, 52}).toList());
        menu.show();
        for (ClickedLabel *label : menu.partLabels()) {
            QVERIFY(label->styleSheet().contains(radius));
            QVERIFY(label->styleSheet().contains(font));
            QCOMPARE(label->maximumHeight(), height);
        }
        // The highlighted label carries this colour, and the others a hover rule instead.
        QVERIFY(menu.partLabels().at(0)->styleSheet().contains("#fead00"));
        QVERIFY(menu.partLabels().at(1)->styleSheet().contains("hover"));
        // A window that changes size gives the labels its new height.
        LayoutCheck::setMainWindowSize(QSize(960, 600));
        // The menu is resized to the window's new size; the label heights are read after that
        // resize, 58 again at 960x600.
        menu.resize(ZamtoMainWindow::instance()->size());
        QCOMPARE(menu.partLabels().at(0)->maximumHeight(), 58);
    }

    // A lesson with many parts scrolls inside the menu instead of running past the window.
    void manyPartsScroll()
    {
        ZamtoSelectLessonSubMenuWidget menu(ZamtoMainWindow::instance());
        QList<int> ids;
        // Twelve parts, ids 60 to 71; they are never opened, so they need no files.
        for (int i = 0; i < 12; ++i)
            ids << 60 + i;
        menu.loadCurrentPartList(parts(ids).toList());
        menu.resize(ZamtoMainWindow::instance()->size());
        menu.show();
        // Layouts are settled before measuring, or the sizes read below would not yet be final.
        LayoutCheck::settle(ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(&menu);
        for (ClickedLabel *label : menu.partLabels())
            QCOMPARE(label->height(), 58);
        auto *area = menu.findChild<QScrollArea *>("scrollArea");
        // A positive maximum means the labels overflow the area, and the area itself still ends
        // inside the menu.
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        QVERIFY(area->geometry().bottom() <= menu.height());
    }
};

QTEST_MAIN(tst_ZamtoSelectLessonSubMenuWidget)
#include "tst_zamtoselectlessonsubmenuwidget.moc"
