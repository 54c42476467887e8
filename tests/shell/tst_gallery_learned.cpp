// The learned-course browser at every depth, the learned detail list and the placement test page,
// inside the home page at both window sizes: nothing cut, and a picture for a person to look at.
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "layoutcheck.h"
#include "resizecase.h"
#include "shellfixture.h"
#include "zamtoclassitem.h"
#include "zamtolearneddetaillist.h"
#include "zamtolearneditem.h"
#include "zamtolearnedmenu.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtoplacementtestwidget.h"

#include <QGridLayout>

using namespace shelltest;

namespace {
// Course id used in several places: the course card, the level route, the unit route and the first
// course of learningDay. The browser and the detail list therefore all point at the same course.
const int kCourse = 4;
// The day the detail list asks for. The learning-time route in initTestCase is built from this
// same string, so asking for any other day would find no route.
const QString kDate = QStringLiteral("2026-03-05");

// Builds one row of a rated list, with accuracy and completion as numbers. Units, lessons and
// parts use it; the levels in initTestCase send both rates as strings instead.
QJsonObject rated(int id, const QString &name, double accuracy, double completion)
{
    return QJsonObject{{"id", id}, {"name", name}, {"accuracy", accuracy}, {"completion_rate", completion}};
}

// Learning-time answer for one day: two courses, each going from units to lessons to parts. There
// are eight parts in all: 3 + 2 under unit 31, 1 under unit 32, and 2 under the second course.
QJsonArray learningDay()
{
    // A leaf entry, the only level that carries seconds; for example, Listening has 600.
    auto part = [](int id, const char *name, int seconds) {
        return QJsonObject{{"id", id}, {"name", QString::fromUtf8(name)}, {"LearningTime", seconds}};
    };
    // A lesson holds its parts and has a LearningTime of 0 itself.
    auto lesson = [](int id, const char *name, QJsonArray parts) {
        return QJsonObject{{"id", id}, {"name", QString::fromUtf8(name)}, {"LearningTime", 0}, {"parts", parts}};
    };
    const QJsonArray unit1{lesson(301, "Section A 1a-2d", {part(901, "Listen and repeat", 185), part(902, "Role play", 242),
                                                          part(903, "Read and answer", 96)}),
                           lesson(302, "Section B 1a-1e", {part(904, "Vocabulary quiz", 59), part(905, "Listening", 600)})};
    const QJsonArray unit2{lesson(311, "Section A Grammar Focus", {part(911, "Fill in the blanks", 318)})};
    // This course has the id kCourse, the same as the course the home list offers.
    const QJsonObject junior{
        {"id", kCourse},
        {"name", "初中英语 七年级上册"},
        {"units", QJsonArray{QJsonObject{{"id", 31}, {"name", "Unit 1 My name's Gina."}, {"lessons", unit1}},
                             QJsonObject{{"id", 32}, {"name", "Unit 2 This is my sister."}, {"lessons", unit2}}}}};
    // Id 2 is not served by the course route, which holds only kCourse, yet the day's answer still
    // lists it.
    const QJsonObject primary{
        {"id", 2},
        {"name", "小学英语 三年级上册"},
        {"units", QJsonArray{QJsonObject{
                      {"id", 41},
                      {"name", "Unit 1 Hello!"},
                      {"lessons", QJsonArray{lesson(401, "Let's talk", {part(941, "Let's chant", 133),
                                                                         part(942, "Let's play", 75)})}}}}}};
    return QJsonArray{junior, primary};
}
} // namespace

// Builds one home page in initTestCase and shares it across every test. Each test sets a window
// size, shows the page, drives it to one state and then calls check.
class tst_GalleryLearned : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Serves every route set in initTestCase; the home page makes all its requests here.
    TestHttpServer m_server;
    // Added to the main window as PAGE_MAIN and deleted in cleanupTestCase.
    ZamtoMainWidget *m_home = nullptr;

    ZamtoLearnedmenu *browser() const { return m_home->findChild<ZamtoLearnedmenu *>(); }
    // Waits until the browser shows the depth (the answers come from the test server).
    bool reaches(int depth) { return QTest::qWaitFor([&] { return browser()->depth() == depth; }); }
    // Item 0 of the browser's first grid layout. The depth loop clicks this tile to go one level
    // deeper.
    ZamtoLearnedItem *firstTile() const
    {
        return qobject_cast<ZamtoLearnedItem *>(browser()->findChild<QGridLayout *>()->itemAt(0)->widget());
    }
    // Takes the path a user would: Study button, wait for the class list to fill, then the details
    // button on its only card. It ends with the browser open at depth 1.
    void openBrowser()
    {
        m_home->findChild<QPushButton *>("pushButtonStudy")->click();
        // One card, because the course route answers with exactly one course.
        QVERIFY(QTest::qWaitFor([&] { return m_home->findChild<QListWidget *>("listWidget")->count() == 1; }));
        auto *list = m_home->findChild<QListWidget *>("listWidget");
        auto *card = qobject_cast<ZamtoClassItem *>(list->itemWidget(list->item(0)));
        card->findChild<QPushButton *>("pushButton_details")->click();
        QVERIFY(browser()->isVisible());
        QVERIFY(reaches(1));
    }
    // Settles the main window so layouts are final, checks the home page, saves a picture and then
    // runs the resize checks under the same name.
    void check(const QString &name)
    {
        LayoutCheck::settle(ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(m_home);
        // For example, "learned_levels" plus "_" plus the size tag; an empty returned path fails
        // the test.
        QVERIFY(!Gallery::save(name + QLatin1Char('_') + LayoutCheck::sizeTag(ZamtoMainWindow::instance()->size()),
                               ZamtoMainWindow::instance())
                     .isEmpty());
        YELT_VERIFY_RESIZES(m_home, name);
    }

private slots:
    void initTestCase()
    {
        // Starts listening first, because the routes and m_server.url below belong to the running
        // server.
        QVERIFY(m_server.listen());
        prepareProgram(m_server);
        logIn(QStringLiteral("student"), 1, 0);
        QJsonObject c = course(kCourse, "middle_school", "初中英语 七年级上册", "12");
        // Draws the cover under the temporary data root and sends its location as picture_url.
        c.insert("picture_url", drawPicture(m_root, "cover", QColor::fromHsv(200, 150, 190), "初中英语"));
        m_server.setRoute(coursePath().toUtf8(), TestHttpResponse::json(envelope(QJsonArray{c})));

        // Five levels with ids 41 to 45. Accuracy is sent as a string: 0.92, 0.72, 0.52, 0.32,
        // 0.12. Completion is 1, 0.65 and 0.3 for the first three and "0" for the last two.
        QJsonArray levels;
        const QStringList levelNames = {"七年级上册", "七年级下册", "八年级上册", "八年级下册", "九年级全册"};
        for (int i = 0; i < levelNames.size(); ++i)
            levels << QJsonObject{{"id", 41 + i},
                                  {"name", levelNames.at(i)},
                                  {"accuracy", QString::number(0.92 - 0.2 * i)},
                                  {"completion_rate", i < 3 ? QString::number(1.0 - 0.35 * i) : QStringLiteral("0")}};
        // Level 41 is the first tile at depth 1, and the unit route below belongs to it.
        m_server.setRoute(levelPath(kCourse).toUtf8(), TestHttpResponse::json(envelope(levels)));
        QJsonArray units;
        const QStringList unitNames = {"Starter Unit 1 Good morning!", "Starter Unit 2 What's this in English?",
                                       "Unit 1 My name's Gina.", "Unit 2 This is my sister.", "Unit 3 Is this your pencil?",
                                       "Unit 4 Where's my schoolbag?", "Unit 5 Do you have a soccer ball?"};
        // Seven units with ids 31 to 37. Accuracy falls from 0.95 to 0.29. For completion, i = 5
        // gives 0.15, and i = 6 gives -0.02, which qMax clamps to 0.
        for (int i = 0; i < unitNames.size(); ++i)
            units << rated(31 + i, unitNames.at(i), 0.95 - 0.11 * i, qMax(0.0, 1.0 - 0.17 * i));
        m_server.setRoute(unitPath(kCourse, 41).toUtf8(), TestHttpResponse::json(envelope(units)));
        // Mixes full, long, partial and untouched rates. The value 0.6666667 tests a long number,
        // and 0, 0 marks a lesson never opened.
        const QJsonArray lessons{rated(301, "Section A 1a-2d", 0.9, 1), rated(302, "Section A Grammar Focus-3c", 0.785, 1),
                                 rated(303, "Section B 1a-1e", 0.6666667, 0.5), rated(304, "Section B 2a-3b", 0, 0),
                                 rated(305, "Self Check", 0, 0)};
        // Lessons of unit 31, the first unit tile at depth 2.
        m_server.setRoute("/components/lessons/kivrangetLessonList/31/", TestHttpResponse::json(envelope(lessons)));
        const QJsonArray parts{rated(901, "Listen and repeat", 0.93, 1), rated(902, "Role play", 0.81, 1),
                               rated(903, "Read and answer", 0.745, 0.6), rated(904, "Vocabulary quiz", 0, 0)};
        // Parts of lesson 301, the first lesson tile; they fill depth 4.
        m_server.setRoute("/components/lessonparts/kivrangetLessonpartList/301/",
                          TestHttpResponse::json(envelope(parts)));
        m_server.setRoute(QStringLiteral("/components/courses/kivrangetCourseLearningTimeList/%1/").arg(kDate).toUtf8(),
                          TestHttpResponse::json(envelope(learningDay())));
        // One test lesson whose package address is on this server. The placement test waits for
        // its Start button to become enabled.
        const QJsonArray ptLessons{QJsonObject{{"id", 333},
                                               {"name", "Placement Test A"},
                                               {"type", "test"},
                                               {"zip_url", m_server.url("packages/333")},
                                               {"update_time", "2026-03-01"}}};
        m_server.setRoute("/components/lessons/kivrangetPtLessons/", TestHttpResponse::json(envelope(ptLessons)));

        // Sets a 60 s loading limit; the QTRY at the end of initTestCase waits for loading to
        // finish.
        ZamtoMainWindow::instance()->setLoadingTimeout(60000);
        m_home = new ZamtoMainWidget(nullptr);
        ZamtoMainWindow::instance()->addWidget(PAGE_MAIN, m_home);
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
        // Starts the home page loading as after a log-in; it fetches the course list from the
        // routes above.
        m_home->slot_loginSuccess();
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
    }
    void cleanupTestCase() { delete m_home; }

    // One row per standard window size, named by its size tag. The other _data functions reuse it.
    void browserAtEveryDepth_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }
    void browserAtEveryDepth()
    {
        QFETCH(QSize, size);
        // The size is set before the page is shown.
        LayoutCheck::setMainWindowSize(size);
        m_home->show();
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
        openBrowser();
        check(QStringLiteral("learned_levels"));
        // Each click on the first tile goes one level down: level 41 to its units, unit 31 to its
        // lessons, then lesson 301 to its parts.
        for (int depth = 2; depth <= 4; ++depth) {
            QTest::mouseClick(firstTile(), Qt::LeftButton);
            QVERIFY(reaches(depth));
            check(QStringLiteral("learned_depth%1").arg(depth));
        }
    }

    void detailList_data() { browserAtEveryDepth_data(); }
    void detailList()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        m_home->show();
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
        // Opens the data side of the home page.
        m_home->findChild<QPushButton *>("pushButtonData")->click();
        // What the home page does with the web page's message for a day.
        auto *list = m_home->findChild<ZamtoLearnedDetailList *>();
        // Hides every direct child of tabData except the detail list, so only the list shows in
        // the picture.
        for (QWidget *page : m_home->findChild<QWidget *>("tabData")->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            page->setVisible(page == list);
        // Counts requests from here, so the wait below covers only the request for kDate.
        const int before = m_server.requestCount();
        list->requestLearnedList(kDate);
        QVERIFY(m_server.waitForRequests(before + 1));
        // Eight is the number of parts in learningDay; the list is expected to hold one widgetBack
        // more than that.
        QTRY_COMPARE(list->findChildren<QWidget *>("widgetBack").size(), 8 + 1);
        check(QStringLiteral("learned_detail_list"));
    }

    void placementTest_data() { browserAtEveryDepth_data(); }
    void placementTest()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        m_home->show();
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
        m_home->findChild<QTabWidget *>("tabWidget")->setCurrentIndex(4);
        auto *page = m_home->findChild<zamtoPlaceMentTestWidget *>();
        // Asks for the placement lessons directly. The Start button is expected to turn on once
        // the route's answer arrives.
        page->requestPtLessons();
        auto *start = page->findChild<QPushButton *>("pushButtonStart");
        QTRY_VERIFY(start->isEnabled());
        check(QStringLiteral("placement_test"));
    }
};

QTEST_MAIN(tst_GalleryLearned)
#include "tst_gallery_learned.moc"
