// The lesson guide: the lesson folder, the part menu of an ordinary lesson (a part with and
// without its file, the continue part), the mastery-test run part after part, and what it tells
// its owner when a part ends; a broken part taken from the menu is not shown and not counted as
// studied.
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "clickedlabel.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "layoutcheck.h"
#include "lessonfixture.h"
#include "masterytestmainwidget.h"
#include "shellfixture.h"
#include "sqlutlity.h"
#include "topcontrolwidget.h"
#include "zamtocoursemainwidget.h"
#include "zamtolessonguidewidget.h"
#include "zamtomainwindow.h"
#include "zamtoscorewidget.h"

using namespace shelltest;
using namespace lessontest;

namespace {
const char kMissingContent[] = "课程内容正在准备中，请稍后再试!~";
}

class tst_ZamToLessonGuideWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    QString m_folder;

    static ZoRouterManager *router() { return ZoRouterManager::instance(); }
    static MasteryTestMainWidget *masteryPage()
    {
        ZoMasteryTestPageHandle *page = router()->masteryTestPage();
        return page ? static_cast<MasteryTestMainWidget *>(page->widget()) : nullptr;
    }
    static void partEnds() { emit masteryPage()->signal_MTCourseFinish(); }
    static QStringList toasts() { return coursetest::toastTexts(); }
    // Every study row in the store, of every group not yet sent.
    static int studyRows()
    {
        int rows = 0;
        for (int group : SqlUtlity::instance()->selectGroupId(0))
            rows += QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(group).toUtf8()).array().size();
        return rows;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startLessonTests(m_server));
        m_folder = writeLessonFolder(m_root, 7, {71, 72, 73});
    }
    void init()
    {
        coursetest::closeToasts();
        router()->setContinueLearning(false);
        router()->setLessonType(QStringLiteral("lesson"));
        PartStandIn::played().clear();
    }

    void folderGoesToTheRouter()
    {
        ZamToLessonGuideWidget guide;
        guide.setLessonFolder(m_folder);
        QCOMPARE(guide.lessonFolder(), m_folder);
        QCOMPARE(router()->getResourceFilePath(QString()), m_folder);
        QCOMPARE(router()->getResourceFilePath("/json71.txt"), m_folder + "//json71");
    }

    void emptyListChangesNothing()
    {
        ZamToLessonGuideWidget guide;
        guide.setGeometry(router()->getMainWidgetRect());
        guide.show();
        router()->setCurrentPartIndex(4);
        router()->setPartCount(6);
        guide.loadData({});
        QVERIFY(guide.isVisible());
        QVERIFY(!guide.subMenu()->isVisible());
        QCOMPARE(router()->getCurrentPartIndex(), 4);
        QCOMPARE(router()->getPartCount(), 6);
    }

    void partMenuOpensAPart_data()
    {
        QTest::addColumn<int>("partId");
        QTest::addColumn<QByteArray>("file"); // empty: as the lesson folder has it
        QTest::addColumn<bool>("opens");
        QTest::newRow("file present") << 72 << QByteArray() << true;
        QTest::newRow("file missing") << 79 << QByteArray() << false;
        QTest::newRow("file not JSON") << 78 << QByteArray("\x50\x4b\x03\x04 zip") << false;
        for (const brokenparts::Variant &v : brokenparts::variants())
            QTest::newRow(qPrintable(v.name)) << 78 << v.file << false;
    }
    // A part without its file, or with a file that holds no part the player can show, opens
    // nothing; the menu stays rather than leaving the learner on an empty course page, a toast
    // says why, the log too, and another part of the menu opens after it.
    void partMenuOpensAPart()
    {
        QFETCH(int, partId);
        QFETCH(QByteArray, file);
        QFETCH(bool, opens);
        if (!file.isEmpty())
            placePartFile(m_folder, partId, file);
        coursetest::closeToasts();
        if (!opens)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString("part %1 cannot be opened").arg(partId)));
        ZamToLessonGuideWidget guide;
        guide.setLessonFolder(m_folder);
        guide.setGeometry(router()->getMainWidgetRect());
        QSignalSpy finish(&guide, &ZamToLessonGuideWidget::signal_currentCourseFinish);
        guide.loadData(parts({71, partId, 73}));
        ZamtoSelectLessonSubMenuWidget *menu = guide.subMenu();
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->size(), guide.size());
        QVERIFY(!guide.isVisible());
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), router()->coursePage()->widget());

        QTest::mouseClick(menu->partLabels().at(1), Qt::LeftButton);
        QCOMPARE(menu->isVisible(), !opens);
        QCOMPARE(finish.size(), 0);
        QCOMPARE(toasts().contains(partNotShownText()), !opens);
        if (!opens) {
            QCOMPARE(router()->getCurrentPartIndex(), 0);
            QCOMPARE(ZamtoMainWindow::instance()->currentPage(), router()->coursePage()->widget());
            QVERIFY(PartStandIn::played().isEmpty());
            QTest::mouseClick(menu->partLabels().at(2), Qt::LeftButton);
            QVERIFY(!menu->isVisible());
            QCOMPARE(router()->getCurrentPartIndex(), 2);
            QTRY_COMPARE(PartStandIn::played(), QList<int>{73});
            PartStandIn::current()->leave();
            QCOMPARE(finish.size(), 1);
            return;
        }
        QCOMPARE(router()->getCurrentPartIndex(), 1);
        QCOMPARE(router()->getPartCount(), 3);
        QTRY_COMPARE(PartStandIn::played(), QList<int>{72});
        // The part ends: every guide tells its owner.
        PartStandIn::current()->leave();
        QCOMPARE(finish.size(), 1);
        QCOMPARE(finish.at(0).at(0).toBool(), true);
    }

    // A part whose events lack what their pages show or ask with, or whose options are no records
    // of options, taken from the part menu with the real pages of its family: the pupil is told
    // that it cannot be shown and stays on the menu, no study row says it was studied, and the
    // next part of the menu opens. Such a part opened as a blank page (or empty boxes), and the
    // row written when the pupil went back said it was studied.
    void brokenPartIsNotStudied_data()
    {
        QTest::addColumn<QByteArray>("file");
        for (const brokenparts::Variant &v : brokenparts::variants())
            QTest::newRow(qPrintable(v.name)) << v.file;
    }
    void brokenPartIsNotStudied()
    {
        QFETCH(QByteArray, file);
        placePartFile(m_folder, 78, file);
        const int rowsBefore = studyRows();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("part 78 cannot be opened"));
        ZamToLessonGuideWidget guide;
        guide.setLessonFolder(m_folder);
        guide.setGeometry(router()->getMainWidgetRect());
        guide.loadData(parts({71, 78, 73}));
        ZamtoSelectLessonSubMenuWidget *menu = guide.subMenu();
        QTest::mouseClick(menu->partLabels().at(1), Qt::LeftButton);
        if (!menu->isVisible()) {
            // The part opened: the pupil, before a page with nothing to do, goes back.
            auto *course = static_cast<ZamtoCourseMainWidget *>(router()->coursePage()->widget());
            QTest::mouseClick(course->topControlWidget()->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        }
        QVERIFY(toasts().contains(partNotShownText()));
        QCOMPARE(studyRows(), rowsBefore);
        QVERIFY(menu->isVisible());
        QTest::mouseClick(menu->partLabels().at(2), Qt::LeftButton);
        QTRY_COMPARE(PartStandIn::played(), QList<int>{73});
        PartStandIn::current()->leave();
    }

    void continuePartOpensByItself()
    {
        ZamToLessonGuideWidget guide;
        guide.setLessonFolder(m_folder);
        guide.setGeometry(router()->getMainWidgetRect());
        kivranLastStudyRecord record;
        record.part_id = "73";
        router()->setContinueLearningInfo(record);
        router()->setContinueLearning(true);
        guide.loadData(parts({71, 72, 73}));
        QVERIFY(!router()->isContinueLearning());
        QVERIFY(!guide.subMenu()->isVisible());
        QCOMPARE(router()->getCurrentPartIndex(), 2);
        QTRY_COMPARE(PartStandIn::played(), QList<int>{73});
        PartStandIn::current()->leave();
    }

    // Three parts open one after another on the mastery-test page, each announced with false
    // first; after the third the course and mastery-test pages are hidden.
    void masteryTestRunsItsParts()
    {
        ZamToLessonGuideWidget guide;
        guide.setLessonFolder(m_folder);
        router()->setLessonType(QStringLiteral("test"));
        QSignalSpy finish(&guide, &ZamToLessonGuideWidget::signal_currentCourseFinish);
        guide.loadMTPartList(parts({71, 72, 73}));
        MasteryTestMainWidget *page = masteryPage();
        QVERIFY(page);
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), page);
        // The learner starts the test on its home page: only a test taken gets a score.
        page->slot_currentCourseStart();
        QList<int> opened{router()->getClassInfo().part_id};
        QCOMPARE(finish.size(), 1);
        for (int i = 1; i < 3; ++i) {
            partEnds();
            opened << router()->getClassInfo().part_id;
            QCOMPARE(guide.mtPartIndex(), i);
            QCOMPARE(finish.size(), i + 1);
        }
        QCOMPARE(opened, (QList<int>{71, 72, 73}));
        for (const QList<QVariant> &args : finish)
            QCOMPARE(args.at(0).toBool(), false);
        QVERIFY(!page->scoreWidget()->isVisible());
        partEnds();
        QVERIFY(page->scoreWidget()->isVisible());
        QVERIFY(!router()->coursePage()->widget()->isVisible());
        // The mastery page leaves after its score; the guide reports the end once.
        QTRY_COMPARE(finish.size(), 4);
        QCOMPARE(finish.last().at(0).toBool(), true);
        QCOMPARE(masteryPage(), page);
    }

    // A mastery test without parts opens no page and says so, instead of taking a first part
    // that is not there.
    void masteryTestWithoutParts()
    {
        ZamToLessonGuideWidget guide;
        guide.setLessonFolder(m_folder);
        router()->setLessonType(QStringLiteral("test"));
        router()->joinMThomePage();
        MasteryTestMainWidget *before = masteryPage();
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
        QSignalSpy finish(&guide, &ZamToLessonGuideWidget::signal_currentCourseFinish);
        guide.loadMTPartList({});
        QCOMPARE(masteryPage(), before);
        QCOMPARE(finish.size(), 0);
        QVERIFY(toasts().contains(QString::fromUtf8(kMissingContent)));
    }

    void masteryPartEnds_data()
    {
        QTest::addColumn<bool>("placementTest");
        QTest::addColumn<bool>("ran");
        QTest::newRow("placement test's guide") << true << true;
        QTest::newRow("guide that never ran a test") << false << false;
    }
    // The placement test's guide leaves the run to its owner; a guide that never ran a test
    // only hides the player pages, and a test nobody started shows no score.
    void masteryPartEnds()
    {
        QFETCH(bool, placementTest);
        QFETCH(bool, ran);
        ZamToLessonGuideWidget guide;
        guide.setPlacementTestFlag(placementTest);
        guide.setLessonFolder(m_folder);
        router()->setLessonType(QStringLiteral("test"));
        if (ran)
            guide.loadMTPartList(parts({71, 72}));
        else
            router()->joinMThomePage();
        MasteryTestMainWidget *page = masteryPage();
        if (ran)
            page->slot_currentCourseStart();
        router()->coursePage()->widget()->show();
        const int partBefore = router()->getClassInfo().part_id;
        QSignalSpy finish(&guide, &ZamToLessonGuideWidget::signal_currentCourseFinish);
        partEnds();
        QCOMPARE(router()->getClassInfo().part_id, partBefore);
        QCOMPARE(finish.size(), 0);
        QCOMPARE(guide.mtPartIndex(), placementTest ? 0 : 1);
        QCOMPARE(page->scoreWidget()->isVisible(), ran && !placementTest);
        QCOMPARE(router()->coursePage()->widget()->isVisible(), placementTest);
    }

    void ownWindowFitsItsForm()
    {
        for (const QSize &size : LayoutCheck::standardSizes()) {
            ZamToLessonGuideWidget guide;
            guide.resize(size);
            LayoutCheck::settle(&guide);
            YELT_VERIFY_LAYOUT(&guide);
            // A click anywhere hides it.
            QTest::mouseClick(&guide, Qt::LeftButton);
            QVERIFY(!guide.isVisible());
        }
    }
};

QTEST_MAIN(tst_ZamToLessonGuideWidget)
#include "tst_zamtolessonguidewidget.moc"
