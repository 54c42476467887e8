// The lesson page for every school type, the part menus and the lesson guide at both window
// sizes: nothing cut, and a picture for a person to look at.
#include <QPushButton>
#include <QtTest>

#include "courseservicefakes.h"
#include "layoutcheck.h"
#include "lessonfixture.h"
#include "mywidget.h"
#include "resizecase.h"
#include "shellfixture.h"
#include "zamtolessonguidewidget.h"
#include "zamtomainwindow.h"
#include "zamtoschoolgradewidget.h"
#include "zamtoselectlessonmenuwidget.h"
#include "zamtoselectvoklessonmenuitem.h"
#include "zodatamanager.h"

using namespace shelltest;
using namespace lessontest;

// Builds one grade page in initTestCase and reuses it for every lesson-page row. The menu and
// guide tests each build their own widget on the stack and check it at the row's window size.
class tst_GalleryLessons : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    ZamtoSchoolGradeWidget *m_grid = nullptr;

    // Seven card names, taken by index. value(i) gives an empty string for an index past the end.
    static const QStringList &lessonNames()
    {
        static const QStringList names = {"Hello! I'm Sam", "My School Bag", "Colours Around Us", "Let's Go Shopping",
                                          "At the Zoo", "My Family", "Digital Portfolio"};
        return names;
    }
    // Six lesson scenes followed by the portfolio scene, in card order.
    static const QVector<Scene> &lessonScenes()
    {
        static const QVector<Scene> scenes = {Scene::Hello, Scene::Bag,    Scene::Colours,  Scene::Shop,
                                              Scene::Zoo,   Scene::Family, Scene::Portfolio};
        return scenes;
    }
    // The design size of the picture place on a lesson card: a wide strip on the senior card, an
    // upright panel on the primary card, a near square on the junior card.
    static QSize lessonPicturePlace(LESSON_ZAMTOSCHOOL_TYPE kind)
    {
        switch (kind) {
        case LESSON_HIGH_SCHOOL:
            return QSize(434, 162);
        case LESSON_PRIMARY_SCHOOL:
            return QSize(230, 260);
        // Junior cards and any other kind.
        default:
            return QSize(238, 230);
        }
    }
    // Builds count lessons with ids first to first + count - 1. The last one is a digital
    // portfolio, and the one before it is passed true as lesson()'s last argument.
    QJsonArray demoLessons(int first, int count, LESSON_ZAMTOSCHOOL_TYPE kind) const
    {
        QJsonArray list;
        for (int i = 0; i < count; ++i) {
            const int id = first + i;
            const bool portfolio = i == count - 1;
            QJsonObject l = lesson(id, QStringLiteral("Lesson %1 %2").arg(i + 1).arg(lessonNames().value(i)), QString(),
                                   portfolio ? "digital_portfolio" : "lesson", i == count - 2);
            if (portfolio) {
                l.insert("name", "Digital Portfolio");
                l.insert("description", "Your recordings and writing in this unit.");
            }
            // The third card takes the longest rate a card writes, six significant digits.
            l.insert("accuracy", i == 2 ? 2.0 / 3 : 0.125 * (i + 2));
            // Completion steps from 0.3 upward by 0.1 per card, up to 0.9 on the seventh card.
            l.insert("completion_rate", 0.1 * (i + 3));
            // Cards other than the portfolio take scene i % 6, so a seven-card list uses each of
            // the six lesson scenes once.
            const Scene scene = portfolio ? Scene::Portfolio : lessonScenes().at(i % (lessonScenes().size() - 1));
            // Draws the cover at the card's own picture size, with the hue moving 35 per card from
            // 170.
            l.insert("picture_url", drawCover(m_root, QStringLiteral("lesson%1").arg(id), lessonPicturePlace(kind), scene,
                                              QColor::fromHsv(35 * i + 170, 80, 235), QStringLiteral("Lesson %1").arg(i + 1)));
            list << l;
        }
        return list;
    }
    static void addSizes()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }
    // Five named parts with ids 701 to 705. These are the same ids as the lesson folder written in
    // initTestCase.
    static QVector<kivrangetPartInfo> demoParts()
    {
        const QStringList names = {"Warm-up: Listen and Say", "Let's Talk", "Read and Answer", "Sing a Song",
                                   "Quiz Time"};
        QVector<kivrangetPartInfo> list = parts({701, 702, 703, 704, 705});
        for (int i = 0; i < list.size(); ++i)
            list[i].name = names.at(i);
        return list;
    }

    // As the unit page fills it: senior high, the primary tracks (both lists, MOVE ON only, the
    // switch taken), junior middle.
    void showLessonPage(int type)
    {
        // Sets the school type in both managers before the grid is filled.
        ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(type));
        ZoRouterManager::instance()->saveCurrentClassType(UNIT_ZAMTOSCHOOL_TYPE(type));
        // Every type from UNIT_PRIMARY_LETS_START up to UNIT_PRIMARY_SCHOOL counts as primary.
        const bool primary = type >= UNIT_PRIMARY_LETS_START && type <= UNIT_PRIMARY_SCHOOL;
        const LESSON_ZAMTOSCHOOL_TYPE kind =
            type == UNIT_HIGH_SCHOOL ? LESSON_HIGH_SCHOOL : (primary ? LESSON_PRIMARY_SCHOOL : LESSON_MIDDLE_SCHOOL);
        m_grid->setUnitName(type == UNIT_HIGH_SCHOOL ? "Unit 3 Celebrations" : "Unit 3");
        // Ids come from the type: for type 2, the start cards are 201 to 207 and the MOVE ON cards
        // are 251 to 254. Senior high gets five start cards.
        const QJsonArray start = demoLessons(100 * type + 1, type == UNIT_HIGH_SCHOOL ? 5 : 7, kind);
        const QJsonArray moveOn = demoLessons(100 * type + 51, 4, kind);
        // The MOVE ON track gets an empty start list.
        if (type == UNIT_PRIMARY_MOVE_ON)
            m_grid->updateVokLessonWidget(record<kivrangetVokLessonInfoList>(lessons(QJsonArray(), moveOn)), kind);
        else
            m_grid->updateVokLessonWidget(record<kivrangetVokLessonInfoList>(lessons(start, moveOn)), kind);
        if (type == UNIT_PRIMARY_SCHOOL)
            QTest::mouseClick(m_grid->findChild<MyWidget *>("chooseCouseTypeWidget"), Qt::LeftButton);
        // Settles the main window so the picture and layout checks see the final sizes.
        LayoutCheck::settle(ZamtoMainWindow::instance());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startLessonTests(m_server));
        m_grid = new ZamtoSchoolGradeWidget(ZamtoMainWindow::instance());
        ZamtoMainWindow::instance()->addWidget(PAGE_GRADE, m_grid);
        // Writes a lesson folder for parts 701 to 705, matching demoParts.
        ZoRouterManager::instance()->setCourseResourceFilePath(writeLessonFolder(m_root, 70, {701, 702, 703, 704, 705}));
    }
    void cleanupTestCase() { delete m_grid; }

    // One row per size and school type, named like the size tag followed by " type 3".
    void lessonPage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("type");
        for (const QSize &size : LayoutCheck::standardSizes())
            for (int type = UNIT_HIGH_SCHOOL; type <= UNIT_MIDDLE_SCHOOL_NEW; ++type)
                QTest::newRow(qPrintable(QStringLiteral("%1 type %2").arg(LayoutCheck::sizeTag(size)).arg(type)))
                    << size << type;
    }
    void lessonPage()
    {
        QFETCH(QSize, size);
        QFETCH(int, type);
        LayoutCheck::setMainWindowSize(size);
        showLessonPage(type);
        // Nothing in this test shows the grid, so filling it must have brought it to the front.
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), m_grid);
        YELT_VERIFY_LAYOUT(m_grid);
        Gallery::save(QStringLiteral("lesson_page_type%1_%2").arg(type).arg(LayoutCheck::sizeTag(size)),
                      ZamtoMainWindow::instance());
        YELT_VERIFY_RESIZES(m_grid, QStringLiteral("lesson_page_type%1").arg(type));
    }

    void guidePartMenu_data() { addSizes(); }
    void guidePartMenu()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        // Placed over the main widget's rectangle; loading the parts is expected to show its part
        // menu.
        ZamToLessonGuideWidget guide;
        guide.setGeometry(ZoRouterManager::instance()->getMainWidgetRect());
        guide.loadData(demoParts());
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY(guide.subMenu()->isVisible());
        YELT_VERIFY_LAYOUT(guide.subMenu());
        Gallery::save(QStringLiteral("part_menu_%1").arg(LayoutCheck::sizeTag(size)), ZamtoMainWindow::instance());
        YELT_VERIFY_RESIZES(guide.subMenu(), QStringLiteral("part_menu"));
    }

    void partMenuAfterAPart_data() { addSizes(); }
    void partMenuAfterAPart()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        ZamtoSelectLessonMenuWidget menu(nullptr);
        // The menu as shown after a part: part index 2 of 5.
        ZoRouterManager::instance()->setCurrentPartIndex(2);
        ZoRouterManager::instance()->setPartCount(5);
        menu.showPartMenu(demoParts().toList(), ZoRouterManager::instance()->getMainWidgetRect());
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY(menu.subMenu()->isVisible());
        YELT_VERIFY_LAYOUT(menu.subMenu());
        Gallery::save(QStringLiteral("part_menu_after_part_%1").arg(LayoutCheck::sizeTag(size)),
                      ZamtoMainWindow::instance());
        YELT_VERIFY_RESIZES(menu.subMenu(), QStringLiteral("part_menu_after_part"));
        // The menu is then checked at the whole window size.
        menu.resize(size);
        LayoutCheck::settle(&menu);
        YELT_VERIFY_LAYOUT(&menu);
    }

    void groupedPartMenu_data() { addSizes(); }
    void groupedPartMenu()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        // Fills the lesson page first, so the saved picture has the menu over it.
        showLessonPage(UNIT_PRIMARY_LETS_START);
        QMap<QString, QList<kivrangetPartInfo>> groups;
        const QVector<kivrangetPartInfo> all = demoParts();
        groups["Let's Learn"] = {all.at(0), all.at(1), all.at(2)};
        groups["Let's Play"] = {all.at(3)};
        groups["Let's Check"] = {all.at(4)};
        // A QMap keeps its keys sorted (Check, Learn, Play); the list passed beside it names them
        // in a different order.
        ZamtoSelectVokLessonMenuItem menu;
        menu.setGeometry(ZoRouterManager::instance()->getMainWidgetRect());
        menu.loadData(groups, {"Let's Learn", "Let's Play", "Let's Check"});
        LayoutCheck::settle(&menu);
        YELT_VERIFY_LAYOUT(&menu);
        Gallery::saveOver(QStringLiteral("grouped_part_menu_%1").arg(LayoutCheck::sizeTag(size)),
                          ZamtoMainWindow::instance(), &menu);
    }

    // Its own window is never shown by the program; its form must still hold together.
    void guideWindow_data() { addSizes(); }
    void guideWindow()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        ZamToLessonGuideWidget guide;
        // The window is sized directly, not through the main window.
        guide.resize(size);
        LayoutCheck::settle(&guide);
        YELT_VERIFY_LAYOUT(&guide);
        Gallery::save(QStringLiteral("lesson_guide_window_%1").arg(LayoutCheck::sizeTag(size)), &guide);
    }
};

QTEST_MAIN(tst_GalleryLessons)
#include "tst_gallery_lessons.moc"
