// Every page of the home-page road at both window sizes and for every school type: nothing cut,
// and a picture for a person to look at.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "layoutcheck.h"
#include "resizecase.h"
#include "shellfixture.h"
#include "sqlutlity.h"
#include "zamtochooselevelwidget.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtoschoolunitwidget.h"
#include "zoroutermanager.h"

using namespace shelltest;

// All rows share one data root, one test server and one home widget, all built in initTestCase.
// Slots run in the order they are declared, so courseListFailed, which breaks the course route,
// runs last.
class tst_GalleryHome : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    // The home widget is created in initTestCase and added to the main window. It is deleted only
    // in cleanupTestCase, since it is reused for every row.
    ZamtoMainWidget *m_home = nullptr;

    // This adds one row per standard window size, named by its size tag.
    void addSizes()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }
    // This adds one row for every standard size and every school type from firstType up to
    // UNIT_MIDDLE_SCHOOL_NEW inclusive, stepping the enum as an int. Rows are named like "<size
    // tag> type 2".
    void addSizesAndTypes(int firstType)
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("type");
        for (const QSize &size : LayoutCheck::standardSizes())
            for (int type = firstType; type <= UNIT_MIDDLE_SCHOOL_NEW; ++type)
                QTest::newRow(qPrintable(QStringLiteral("%1 type %2").arg(LayoutCheck::sizeTag(size)).arg(type)))
                    << size << type;
    }
    // Titles and scenes are parallel lists of seven, read at i - 1 for the seven units that
    // showUnitPage builds.
    static const QStringList &unitTitles()
    {
        static const QStringList titles = {"My School", "My Bag", "Colours", "Shopping", "The Zoo", "My Family", "Hello!"};
        return titles;
    }
    static const QVector<Scene> &unitScenes()
    {
        static const QVector<Scene> scenes = {Scene::School, Scene::Bag,    Scene::Colours, Scene::Shop,
                                              Scene::Zoo,    Scene::Family, Scene::Hello};
        return scenes;
    }
    // The design size of the place a unit card gives its picture: a square on the primary and the
    // junior cards. The senior card shows no picture; its fixture is drawn like the junior one.
    static QSize unitPicturePlace(UNIT_ZAMTOSCHOOL_TYPE type)
    {
        // The three primary types give a 144 square and every other type a 202 one; the cover is
        // drawn at twice that.
        switch (type) {
        case UNIT_PRIMARY_LETS_START:
        case UNIT_PRIMARY_MOVE_ON:
        case UNIT_PRIMARY_SCHOOL:
            return QSize(144, 144);
        default:
            return QSize(202, 202);
        }
    }
    // Fills the unit page as the home page does for a course of this school type.
    ZamtoSchoolUnitWidget *showUnitPage(int type)
    {
        ZamtoSchoolUnitWidget *page = m_home->unitWidget();
        const auto t = static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type);
        // The class type is saved and continue-learning is switched off before the page is filled.
        ZoRouterManager::instance()->saveCurrentClassType(t);
        ZoRouterManager::instance()->setContinueLearning(false);
        kivrangetCourseInfo course;
        course.name = QStringLiteral("高中英语必修一");
        kivrangetLevelInfo_t levels;
        for (int i = 1; i <= 5; ++i) {
            kivrangetLevelInfo level;
            level.id = i;
            level.name = QStringLiteral("七年级上册%1").arg(i);
            levels << level;
        }
        QVector<kivrangetUnitInfo> units;
        // The unit values grow with i: i = 3 gives accuracy 0.6, completion 0.45, a score of 70
        // and 3 stars. Stars cycle through i % 4, so unit 4 has none, and units 6 and 7 are
        // locked.
        for (int i = 1; i <= 7; ++i) {
            kivrangetUnitInfo unit;
            unit.id = i;
            unit.name = QStringLiteral("Unit %1").arg(i);
            unit.title = unitTitles().at(i - 1);
            unit.description = QStringLiteral("Talk about your school day.");
            unit.accuracy = 0.2 * i;
            unit.completion_rate = 0.15 * i;
            unit.scores = 55 + 5 * i;
            unit.stars = i % 4;
            unit.unitLock = i > 5;
            // The file name holds both unit and type, so each type gets a cover drawn for its own
            // place size, with a hue of 30 × i.
            unit.picture_url = drawCover(m_root, QStringLiteral("unit%1_type%2").arg(i).arg(type), unitPicturePlace(t),
                                         unitScenes().at(i - 1), QColor::fromHsv(30 * i, 90, 235), unit.name);
            units << unit;
        }
        page->updateWidgetBack(t);
        page->upZamtoChooseLevelInfoList(levels, course);
        page->updateControlBg(t);
        page->upSchoolUnitWidget(units, t);
        page->show();
        // The unit page is shown in the main window, then settled so its layout is final before
        // anything is measured or saved.
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_UNIT);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        return page;
    }

private slots:
    void initTestCase()
    {
        // The server must be listening before prepareProgram reads its base URL.
        QVERIFY(m_server.listen());
        prepareProgram(m_server);
        // This logs in a student with tasks who is also a technician.
        logIn(QStringLiteral("student"), 1, 1);
        QJsonArray courses;
        const QStringList types = {"high_school", "middle_school", "middle_school_new", "primary"};
        const QStringList names = {"高中英语", "初中英语", "新版初中英语", "小学英语"};
        for (int i = 0; i < types.size(); ++i) {
            // Odd indexes, the middle-school and primary courses, get part id "12" in their last
            // study record; the others leave it empty.
            QJsonObject c = course(i + 1, types.at(i), names.at(i), i % 2 ? "12" : "");
            // The course card's 400 x 300 picture place.
            c.insert("picture_url", drawCover(m_root, QStringLiteral("course%1").arg(i), QSize(400, 300), Scene::Book,
                                              QColor::fromHsv(50 * i + 180, 90, 230), names.at(i)));
            courses << c;
        }
        m_server.setRoute(coursePath().toUtf8(), TestHttpResponse::json(envelope(courses)));
        // A 60-second loading timeout keeps the first fetch from timing out on a slow run.
        ZamtoMainWindow::instance()->setLoadingTimeout(60000);
        m_home = new ZamtoMainWidget(nullptr);
        ZamtoMainWindow::instance()->addWidget(PAGE_MAIN, m_home);
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
        // The login slot starts the course-list fetch. The test waits for that one request and
        // then for the loading state to end.
        m_home->slot_loginSuccess();
        QVERIFY(m_server.waitForRequests(1));
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
    }
    void cleanupTestCase() { delete m_home; }

    void homeTabs_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("tab");
        // Tabs 0 to 5 give six rows per window size.
        for (const QSize &size : LayoutCheck::standardSizes())
            for (int tab = 0; tab < 6; ++tab)
                QTest::newRow(qPrintable(QStringLiteral("%1 tab %2").arg(LayoutCheck::sizeTag(size)).arg(tab)))
                    << size << tab;
    }
    void homeTabs()
    {
        QFETCH(QSize, size);
        QFETCH(int, tab);
        LayoutCheck::setMainWindowSize(size);
        m_home->show();
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
        m_home->findChild<QTabWidget *>("tabWidget")->setCurrentIndex(tab);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        // The four entries are the four courses served in initTestCase.
        QCOMPARE(m_home->findChild<QListWidget *>("listWidget")->count(), 4);
        YELT_VERIFY_LAYOUT(m_home);
        Gallery::save(QStringLiteral("home_tab%1_%2").arg(tab).arg(LayoutCheck::sizeTag(size)), ZamtoMainWindow::instance());
        YELT_VERIFY_RESIZES(m_home, QStringLiteral("home_tab%1").arg(tab));
    }

    void unitPage_data() { addSizesAndTypes(UNIT_HIGH_SCHOOL); }
    void unitPage()
    {
        QFETCH(QSize, size);
        QFETCH(int, type);
        LayoutCheck::setMainWindowSize(size);
        ZamtoSchoolUnitWidget *page = showUnitPage(type);
        YELT_VERIFY_LAYOUT(page);
        Gallery::save(QStringLiteral("unit_page_type%1_%2").arg(type).arg(LayoutCheck::sizeTag(size)), ZamtoMainWindow::instance());
        YELT_VERIFY_RESIZES(page, QStringLiteral("unit_page_type%1").arg(type));
    }

    void levelChooser_data() { addSizesAndTypes(UNIT_HIGH_SCHOOL); }
    void levelChooser()
    {
        QFETCH(QSize, size);
        QFETCH(int, type);
        LayoutCheck::setMainWindowSize(size);
        ZamtoSchoolUnitWidget *page = showUnitPage(type);
        QWidget *header = page->findChild<QWidget *>("widgetChoose");
        QTest::mouseClick(header, Qt::LeftButton);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        ZamtoChooseLevelWidget *chooser = page->chooseLevelWidget();
        // For the high-school type, clicking the header leaves the chooser hidden; every other
        // type shows it.
        QCOMPARE(chooser->isVisible(), type != UNIT_HIGH_SCHOOL);
        YELT_VERIFY_LAYOUT(page);
        if (chooser->isVisible())
            Gallery::save(QStringLiteral("level_chooser_type%1_%2").arg(type).arg(LayoutCheck::sizeTag(size)), ZamtoMainWindow::instance());
        // The resize case gets a picture name only when the chooser shows, matching the save
        // above.
        const QStringList resizeFaults = LayoutCheck::resizeCase(
            page, chooser->isVisible() ? QStringLiteral("level_chooser_type%1").arg(type) : QString());
        // The chooser is hidden before the faults are checked, so the next row starts without it.
        chooser->hide();
        YELT_VERIFY_RESIZE_FAULTS(resizeFaults);
    }

    // The course list could not be fetched and nothing is cached: the notice with the way to ask again.
    void courseListFailed_data() { addSizes(); }
    void courseListFailed()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        // An empty cached course list means the home page has nothing to fall back on.
        SqlUtlity::instance()->updateCourseData(QStringLiteral("kivrangetCourseInfoList"), QString());
        // A non-zero errcode with null data makes the fetch fail. Because this test runs last, the
        // route is never restored.
        m_server.setRoute(coursePath().toUtf8(), TestHttpResponse::json(envelope(QJsonValue(), 5)));
        m_home->show();
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
        // The study button asks for the course list again, which meets the failing route.
        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonStudy"), Qt::LeftButton);
        QWidget *notice = m_home->findChild<QWidget *>("widgetListFailure");
        // The notice and the end of loading are each awaited, since the failed reply arrives
        // asynchronously.
        QTRY_VERIFY(notice->isVisible());
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
        LayoutCheck::settle(ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(m_home);
        Gallery::save(QStringLiteral("home_course_list_failed_%1").arg(LayoutCheck::sizeTag(size)),
                      ZamtoMainWindow::instance());
        YELT_VERIFY_RESIZES(m_home, QStringLiteral("home_course_list_failed"));
    }
};

QTEST_MAIN(tst_GalleryHome)
#include "tst_gallery_home.moc"
