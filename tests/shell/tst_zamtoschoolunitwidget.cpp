// The unit page: the grid per school type, the level header and chooser, what a unit click opens
// (lesson lists from the cache or the server), the technicians' download and the window buttons.
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextLayout>
#include <QtTest>

#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "entitynetworkreplyholder.h"
#include "fakemediabackend.h"
#include "headcontrolwidget.h"
#include "layoutcheck.h"
#include "lessonfixture.h"
#include "lockcheck.h"
#include "mywidget.h"
#include "playsystemmedia.h"
#include "promptmessagewidget.h"
#include "replywatch.h"
#include "runstate.h"
#include "shellfixture.h"
#include "sqlutlity.h"
#include "stringutility.h"
#include "zamtochooselevelwidget.h"
#include "zamtolessonguidewidget.h"
#include "zamtolessonitembase.h"
#include "zamtomainwindow.h"
#include "zamtoschoolgradewidget.h"
#include "zamtoschoolunititembase.h"
#include "zamtoschoolunitwidget.h"
#include "zamtoselectlessonsubmenuwidget.h"
#include "zamtounitresourcedownloadwidget.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

using namespace shelltest;

// Tests of the unit page, working through singletons shared by every case: the router's class type
// and continue-learning record, the main window's page stack and loading overlay, the SqlUtlity
// course cache and the system media player. init resets the record and the overlay, and most cases
// take the page off the main window and restore its 960 x 600 size before they end.
class tst_ZamtoSchoolUnitWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Local HTTP server answering the lesson-list, package and part routes each case sets; cases
    // read its request count and its count of held replies.
    TestHttpServer m_server;

    // Unit i gets id 10 + i and the name "Unit i+1"; units from index lockedFrom on are locked,
    // and the default 1000 locks none, so units(3, 1) gives 10 open, 11 and 12 locked.
    static QVector<kivrangetUnitInfo> units(int count, int lockedFrom = 1000)
    {
        QVector<kivrangetUnitInfo> list;
        for (int i = 0; i < count; ++i) {
            kivrangetUnitInfo unit;
            unit.id = 10 + i;
            unit.name = QString("Unit %1").arg(i + 1);
            unit.unitLock = i >= lockedFrom;
            list << unit;
        }
        return list;
    }
    // Three levels, ids 70 to 72, named "Grade 7" to "Grade 9"; the level header shows the first,
    // and choosing index 2 reports 72 and "Grade 9".
    static kivrangetLevelInfo_t levels()
    {
        kivrangetLevelInfo_t list;
        for (int i = 0; i < 3; ++i) {
            kivrangetLevelInfo level;
            level.id = 70 + i;
            level.name = QString("Grade %1").arg(i + 7);
            list << level;
        }
        return list;
    }
    // Opens a course of this type on the page as the home page does.
    static void open(ZamtoSchoolUnitWidget &page, UNIT_ZAMTOSCHOOL_TYPE type, const QVector<kivrangetUnitInfo> &list)
    {
        // The class type goes into the router before the page is called, and the calls then follow
        // in this order: background, level list with the course, control background, units.
        ZoRouterManager::instance()->saveCurrentClassType(type);
        kivrangetCourseInfo course;
        course.name = "Senior English";
        page.updateWidgetBack(type);
        page.upZamtoChooseLevelInfoList(levels(), course);
        page.updateControlBg(type);
        page.upSchoolUnitWidget(list, type);
    }
    // A lesson list with one lesson; its id tells cached lists (500, 810) from server lists (600,
    // 820) in the cases below.
    static QByteArray lessonReply(int firstLesson)
    {
        return envelope(lessons({QJsonObject{{"id", firstLesson}, {"name", "Lesson A"}}}));
    }
    // The arrow beside the header is drawn by this label's style sheet, so its image tells whether
    // the chooser is open.
    static QString arrow(ZamtoSchoolUnitWidget &page) { return page.findChild<QLabel *>("label_up_row")->styleSheet(); }
    // The lesson of the lesson grid's first card; 0 while the grid shows none.
    static int firstLesson(ZamtoSchoolUnitWidget &page)
    {
        // The grade widget is the lesson grid that a unit click fills.
        const QList<ZamtoLessonItemBase *> cards = page.gradeWidget()->lessonItems();
        return cards.isEmpty() ? 0 : cards.first()->lessonInfo().id;
    }

private slots:
    void initTestCase()
    {
        // The course service fakes are installed before the server and the program are prepared,
        // and the player is prepared after logging in.
        CourseServiceFakes::install();
        QVERIFY(m_server.listen());
        prepareProgram(m_server);
        logIn();
        lessontest::preparePlayer();
        // 960 x 600 is the base size that the cases resizing the window return to.
        ZamtoMainWindow::instance()->resize(960, 600);
    }
    void init()
    {
        // Each case starts with no recorded requests, continue learning off with an empty record,
        // and no loading overlay, since several cases check the request count and isLoading.
        m_server.clearRequests();
        ZoRouterManager::instance()->setContinueLearning(false);
        ZoRouterManager::instance()->setContinueLearningInfo(kivranLastStudyRecord());
        ZamtoMainWindow::instance()->hideLoading();
    }

    void gridPerSchoolType_data()
    {
        QTest::addColumn<int>("type");
        // Cards per grid row: 3 for senior and primary, 4 for middle.
        QTest::addColumn<int>("perRow");
        QTest::addColumn<QString>("background");
        QTest::newRow("senior high") << 0 << 3 << "high_bg.png";
        QTest::newRow("primary 1") << 1 << 3 << "primary_bg.png";
        QTest::newRow("primary 2") << 2 << 3 << "primary_bg.png";
        QTest::newRow("primary 3") << 3 << 3 << "primary_bg.png";
        QTest::newRow("junior middle") << 4 << 4 << "middle_bg.png";
        QTest::newRow("new junior middle") << 5 << 4 << "middle_bg.png";
    }
    void gridPerSchoolType()
    {
        QFETCH(int, type);
        QFETCH(int, perRow);
        QFETCH(QString, background);
        ZamtoSchoolUnitWidget page;
        open(page, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type), units(9));
        QCOMPARE(page.getCurrentRowNum(type), perRow);
        auto *grid = page.findChild<QGridLayout *>("unitItemLayout");
        QCOMPARE(page.unitItems().size(), 9);
        for (int i = 0; i < 9; ++i) {
            int row, column, rs, cs;
            grid->getItemPosition(grid->indexOf(page.unitItems().at(i)), &row, &column, &rs, &cs);
            // Unit i sits at row i / perRow, column i % perRow: with 4 per row the fifth unit is
            // at row 1, column 0 and the ninth at row 2, column 0.
            QCOMPARE(QPoint(row, column), QPoint(i / perRow, i % perRow));
        }
        // The page background follows the type: high, primary or middle.
        QVERIFY(page.findChild<QWidget *>("widgetBack")->styleSheet().contains(background));
        const bool senior = type == UNIT_HIGH_SCHOOL;
        // The senior header names the course; the others name the first level.
        QCOMPARE(page.findChild<QLabel *>("label_name")->text(), senior ? QString("Senior English") : QString("Grade 7"));
        // Only the senior page hides the chooser arrow.
        QCOMPARE(page.findChild<QLabel *>("label_up_row")->isHidden(), senior);

        // An empty list empties the grid and keeps the list shown before for the download.
        page.upSchoolUnitWidget({}, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type));
        QVERIFY(page.unitItems().isEmpty());
    }

    // A name too long for one line of the header breaks at its spaces, never inside a word:
    // "高中英语" over "必修第一册", at every window size.
    void headerBreaksNamesOnlyAtSpaces_data()
    {
        // Two senior rows at the smallest and largest window, one middle row with a level name.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("senior course 960") << QSize(960, 600) << 0 << QString::fromUtf8("高中英语 必修第一册");
        QTest::newRow("senior course 1920") << QSize(1920, 1200) << 0 << QString::fromUtf8("高中英语 必修第一册");
        QTest::newRow("level 960") << QSize(960, 600) << 4 << QString::fromUtf8("七年级 上册 第一学期");
    }
    // A word wider than the header's line still breaks, rather than being cut at the header's edge.
    void headerBreaksAWordTooLongForALine()
    {
        ZamtoSchoolUnitWidget page;
        ZoRouterManager::instance()->saveCurrentClassType(UNIT_HIGH_SCHOOL);
        kivrangetCourseInfo course;
        // A course name with no space in it.
        course.name = QString::fromUtf8("普通高中教科书英语必修第一册");
        page.upZamtoChooseLevelInfoList(levels(), course);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *label = page.findChild<QLabel *>("label_name");
        // The label's text wrapped in its contents rectangle; a width beyond that rectangle would
        // run past the header's edge.
        const QRect needed = label->fontMetrics().boundingRect(label->contentsRect(), Qt::TextWordWrap | Qt::AlignCenter,
                                                               label->text());
        QVERIFY2(needed.width() <= label->contentsRect().width(), qPrintable(QString::number(needed.width())));
    }
    void headerBreaksNamesOnlyAtSpaces()
    {
        QFETCH(QSize, window);
        QFETCH(int, type);
        QFETCH(QString, name);
        // The main window takes the size first, and QTRY_COMPARE waits until the resize has landed
        // before the page is built.
        ZamtoMainWindow::instance()->resize(window);
        QTRY_COMPARE(ZamtoMainWindow::instance()->size(), window);
        ZamtoSchoolUnitWidget page;
        page.resize(window);
        ZoRouterManager::instance()->saveCurrentClassType(static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type));
        kivrangetCourseInfo course;
        course.name = name;
        kivrangetLevelInfo_t list = levels();
        // The course and the first level both get the name, so the senior header (course) and the
        // middle header (level) show it alike.
        list.first().name = name;
        page.upZamtoChooseLevelInfoList(list, course);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *label = page.findChild<QLabel *>("label_name");
        // Lays out the label's text at the label's width with word wrap and collects the text of
        // each line.
        QTextLayout layout(label->text(), label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            // U+2060 word joiners in the label's text are removed and each line trimmed, so the
            // lines compare with the name's own words.
            lines << label->text().mid(line.textStart(), line.textLength()).remove(QChar(0x2060)).trimmed();
        }
        layout.endLayout();
        const QStringList words = name.split(' ');
        QVERIFY2(lines.size() > 1, qPrintable(lines.join('/'))); // the case is a name that takes lines
        // The lines joined and stripped of spaces give back the whole name: nothing was dropped or
        // added.
        QCOMPARE(lines.join(QString()).remove(' '), QString(name).remove(' '));
        for (const QString &shown : lines)
            for (const QString &part : shown.split(' '))
                QVERIFY2(words.contains(part), qPrintable(lines.join('/')));
        // Back to the base size for the later cases.
        ZamtoMainWindow::instance()->resize(960, 600);
    }

    void headerOpensAndClosesTheChooser_data()
    {
        // Senior has no chooser, so both images are empty and the arrow is not checked; primary 1
        // shows the same arrow open or closed.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("open");   // arrow while closed
        QTest::addColumn<QString>("closed"); // arrow while the chooser shows; empty: no chooser
        QTest::newRow("senior high") << 0 << "" << "";
        QTest::newRow("primary 1 keeps its arrow") << 1 << "primary_btnOpen.png" << "primary_btnOpen.png";
        QTest::newRow("primary 3") << 3 << "primary_btnOpen.png" << "primary_btnOff.png";
        QTest::newRow("junior middle") << 4 << "middle_lbtnOpen.png" << "middle_lbtnOff.png";
        QTest::newRow("new junior middle") << 5 << "middle_lbtnOpen.png" << "middle_lbtnOff.png";
    }
    void headerOpensAndClosesTheChooser()
    {
        QFETCH(int, type);
        QFETCH(QString, open);
        QFETCH(QString, closed);
        ZamtoSchoolUnitWidget page;
        // The page is placed in the main window and shown there, since the chooser takes the main
        // window's size.
        ZamtoMainWindow::instance()->addWidget(PAGE_UNIT, &page);
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_UNIT);
        ZamtoMainWindow::instance()->show();
        tst_ZamtoSchoolUnitWidget::open(page, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type), units(2));
        if (!open.isEmpty())
            QVERIFY(arrow(page).contains(open));
        QTest::mouseClick(page.findChild<QWidget *>("widgetChoose"), Qt::LeftButton);
        QCOMPARE(page.chooseLevelWidget()->isVisible(), !closed.isEmpty());
        if (closed.isEmpty()) {
            // The local page is taken off the main window before it is destroyed.
            ZamtoMainWindow::instance()->removeWidget(&page);
            return;
        }
        QVERIFY(arrow(page).contains(closed));
        // The open chooser covers the main window exactly.
        QCOMPARE(page.chooseLevelWidget()->size(), ZamtoMainWindow::instance()->size());
        // Choosing the third level: the header names it and the page asks for that level's units.
        QSignalSpy level(&page, &ZamtoSchoolUnitWidget::signal_clickZamtoChooseLevelItem);
        // Index 2 of levels() is id 72, "Grade 9"; the hide signal is emitted as the chooser
        // itself would after a choice.
        page.chooseLevelWidget()->slot_clickZamtoChooseLevelItem(2);
        emit page.chooseLevelWidget()->signal_chooseLevelWidgetHide();
        QCOMPARE(level.size(), 1);
        QCOMPARE(level.at(0).at(0).toInt(), 72);
        QCOMPARE(page.findChild<QLabel *>("label_name")->text(), QString("Grade 9"));
        QVERIFY(!page.chooseLevelWidget()->isVisible());
        // Closing the chooser brings back the closed-state arrow.
        QVERIFY(arrow(page).contains(open));
        ZamtoMainWindow::instance()->removeWidget(&page);
    }

    // A locked unit's lock lies over the whole card, above its picture, texts and figures, with
    // its picture drawn for the card: the badge and the darker veil where the card shows the
    // unit's picture, and the unit's name still readable through the faint veil elsewhere.
    void lockCoversTheLockedCard_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("type");
        // Per window size: the lock panel's name, the child showing the unit picture (none for
        // senior), the square the lock's picture darkens in design units, and the card's design
        // width.
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("picture");    // where the card shows the unit's picture
        QTest::addColumn<QRect>("drawnPicture"); // where the lock's picture darkens it (design units)
        QTest::addColumn<int>("designWidth");
        for (const QSize &window : {QSize(960, 600), QSize(1920, 1200)}) {
            const QString size = QStringLiteral(" %1x%2").arg(window.width()).arg(window.height());
            QTest::newRow(qPrintable("senior high" + size)) << window << 0 << "widget_2" << "" << QRect() << 295;
            QTest::newRow(qPrintable("primary" + size))
                << window << 2 << "widget" << "widgetBg" << QRect(12, 12, 144, 144) << 284;
            QTest::newRow(qPrintable("junior middle" + size))
                << window << 4 << "widget" << "labelPic" << QRect(0, 0, 202, 202) << 202;
        }
    }
    void lockCoversTheLockedCard()
    {
        QFETCH(QSize, window);
        QFETCH(int, type);
        QFETCH(QString, lock);
        QFETCH(QString, picture);
        QFETCH(QRect, drawnPicture);
        QFETCH(int, designWidth);
        LayoutCheck::setMainWindowSize(window);
        ZamtoSchoolUnitWidget page;
        ZamtoMainWindow::instance()->addWidget(PAGE_UNIT, &page);
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_UNIT);
        // Card 1 is the first locked one; its title, description and two stars give the lock texts
        // and figures to cover.
        QVector<kivrangetUnitInfo> list = units(3, 1);
        list[1].title = QStringLiteral("Travelling Around");
        list[1].description = QStringLiteral("Plan a trip and ask the way.");
        list[1].stars = 2;
        open(page, static_cast<UNIT_ZAMTOSCHOOL_TYPE>(type), list);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        ZamtoSchoolUnitItemBase *card = page.unitItems().at(1);
        auto *panel = card->findChild<QWidget *>(lock);
        QVERIFY(panel && panel->isVisible());
        // The panel, mapped into the card, must equal the card's rectangle.
        QCOMPARE(QRect(panel->mapTo(card, QPoint(0, 0)), panel->size()), card->rect());
        // shownAboveLock names whatever the card draws above the panel; nothing may be.
        QVERIFY2(shownAboveLock(card, panel).isEmpty(), qPrintable(shownAboveLock(card, panel).join(", ")));
        if (!picture.isEmpty()) {
            // Scales the design square by the card's width over its design width: a primary card
            // 568 wide gives 2, so the darkened square is 24,24 288 x 288.
            const double f = double(card->width()) / designWidth;
            const QRect drawn(qRound(drawnPicture.x() * f), qRound(drawnPicture.y() * f),
                              qRound(drawnPicture.width() * f), qRound(drawnPicture.height() * f));
            auto *shown = card->findChild<QWidget *>(picture);
            const QRect place(shown->mapTo(card, QPoint(0, 0)), shown->size());
            const QPoint off = place.topLeft() - drawn.topLeft();
            // Two pixels of slack on the top-left offset (both directions summed) and on the
            // width; heights are not compared.
            QVERIFY2(off.manhattanLength() <= 2 && qAbs(place.width() - drawn.width()) <= 2,
                     qPrintable(QStringLiteral("picture at %1,%2 %3x%4, the lock darkens %5,%6 %7x%8")
                                    .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                                    .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        }
        const QStringList covered = textsUnderLock(card, panel);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join('\n')));
        ZamtoMainWindow::instance()->removeWidget(&page);
        // Restores the base window size.
        LayoutCheck::setMainWindowSize(QSize(960, 600));
    }

    // The senior-high card grows with the page, but its texts keep the form's points (name 18,
    // title 13, description 12, figures 24) and the percent sign its 12 pixels at every window
    // size, as every card of the grid shows them.
    void seniorCardTextsKeepTheirPoints_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("960x600") << QSize(960, 600);
        QTest::newRow("1920x1200") << QSize(1920, 1200);
    }
    void seniorCardTextsKeepTheirPoints()
    {
        QFETCH(QSize, window);
        LayoutCheck::setMainWindowSize(window);
        ZamtoSchoolUnitWidget page;
        ZamtoMainWindow::instance()->addWidget(PAGE_UNIT, &page);
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_UNIT);
        QVector<kivrangetUnitInfo> list = units(4);
        for (kivrangetUnitInfo &unit : list) {
            unit.title = QStringLiteral("Travelling Around");
            unit.description = QStringLiteral("Plan a trip and ask the way.");
            unit.accuracy = 0.5;
            unit.completion_rate = 0.75;
            unit.scores = 80;
        }
        open(page, UNIT_HIGH_SCHOOL, list);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QCOMPARE(page.unitItems().size(), 4);
        const int cardWidth = page.unitItems().first()->width();
        // At least 90% of the design width 295 scaled to the window, in integer steps: 265 at 960
        // and 531 at 1920.
        QVERIFY2(cardWidth >= 295 * window.width() / 960 * 9 / 10,
                 qPrintable(QString("the card is %1 wide in a window %2 wide").arg(cardWidth).arg(window.width())));
        // Point sizes, not pixel sizes, so they stay the same at every window size.
        const QList<QPair<const char *, int>> points = {{"label_name", 18},     {"label_title", 13},
                                                        {"label_text", 12},     {"label_completion", 24},
                                                        {"label_accuracy", 24}, {"label_MT", 24}};
        for (ZamtoSchoolUnitItemBase *card : page.unitItems()) {
            for (const auto &text : points)
                QCOMPARE(card->findChild<QLabel *>(text.first)->font().pointSize(), text.second);
            // Accuracy 0.5 shows as "50" and a 12-pixel grey percent sign; the string is compared
            // with its exact spacing.
            QCOMPARE(card->findChild<QLabel *>("label_accuracy")->text(),
                     QString("50<font  style=font-size:12px;color:#999999;>%</font>"));
        }
        ZamtoMainWindow::instance()->removeWidget(&page);
        LayoutCheck::setMainWindowSize(QSize(960, 600));
    }

    void lockedUnitOnlyPlaysCue29()
    {
        // The stop-media flag is cleared so the system cue may play.
        RunState::setStopMediaFlag(false);
        auto *fake = qobject_cast<FakeMediaBackend *>(PlaySystemMedia::instance()->backend());
        QVERIFY(fake);
        // Duration of the cue file in the fake backend.
        fake->setFileDuration(PlaySystemMedia::instance()->cueFile(), 250200);
        QSignalSpy started(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemStart);
        ZamtoSchoolUnitWidget page;
        open(page, UNIT_MIDDLE_SCHOOL, units(3, 1));
        page.show();
        // Card 1 is locked in units(3, 1).
        QTest::mouseClick(page.unitItems().at(1), Qt::LeftButton);
        // advance moves the fake player's clock on by 300.
        fake->advance(300);
        QCOMPARE(started.size(), 1);
        QStringList starts;
        // Each range of cue 29 is parsed to its start; the player's last seek must be one of these
        // starts, so the cue played is 29.
        for (const QString &range : PlaySystemMedia::instance()->cueRanges(29)) {
            int start = 0, end = 0;
            StringUtility::stringToTime(range, start, end);
            starts << QString::number(start);
        }
        QVERIFY2(starts.contains(QString::number(fake->seeks().last())), qPrintable(starts.join(",")));
        // After a short wait: no request, no overlay and an empty grid, so a locked unit opens
        // nothing.
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(), 0);
        QVERIFY(!ZamtoMainWindow::instance()->isLoading());
        QCOMPARE(firstLesson(page), 0);
        // Moves the fake player's clock 5000 further before the case ends.
        fake->advance(5000);
    }

    void lessonListCacheRule_data()
    {
        QTest::addColumn<bool>("continuing");
        QTest::addColumn<bool>("cached");
        QTest::newRow("cached, browsing: cache first") << false << true;
        QTest::newRow("cached, continuing: server only") << true << true;
        QTest::newRow("nothing cached") << false << false;
    }
    void lessonListCacheRule()
    {
        QFETCH(bool, continuing);
        QFETCH(bool, cached);
        // Each row works on its own unit and cache key: 11 when continuing, 10 when cached, 12
        // when not; the uncached key holds an empty string.
        const int unitId = continuing ? 11 : (cached ? 10 : 12);
        SqlUtlity::instance()->updateCourseData(QString("kivrangetLessonList_%1").arg(unitId),
                                                cached ? QString::fromUtf8(lessonReply(500)) : QString());
        TestHttpResponse server = TestHttpResponse::json(lessonReply(600));
        // The server answer comes 150 ms late, so the grid can be checked before it arrives.
        server.delayMs = 150;
        m_server.setRoute(lessonPath(unitId).toUtf8(), server);

        ZamtoSchoolUnitWidget page;
        page.show();
        QVERIFY(page.gradeWidget());
        // Continue learning and its record are set before open, since the page opens the record's
        // unit during open without a click.
        ZoRouterManager::instance()->setContinueLearning(continuing);
        kivranLastStudyRecord record;
        record.unit_id = QString::number(unitId);
        ZoRouterManager::instance()->setContinueLearningInfo(record);
        // Continuing opens the record's unit by itself; browsing opens it by a click.
        open(page, UNIT_MIDDLE_SCHOOL, units(3));
        if (!continuing)
            QTest::mouseClick(page.unitItems().at(unitId - 10), Qt::LeftButton);

        // The grid names unit id - 9: id 11 gives "Unit 2".
        QCOMPARE(page.gradeWidget()->unitName(), QString("Unit %1").arg(unitId - 9));
        // Cached lessons are shown only when browsing; continuing waits for the server even with a
        // cache.
        const bool cacheShown = cached && !continuing;
        QCOMPARE(firstLesson(page), cacheShown ? 500 : 0);
        if (cacheShown)
            QCOMPARE(page.gradeWidget()->lessonLists().LETS_START_LIST.first().id, 500);
        // The overlay stands while the server answer is pending, also when the cache already
        // filled the grid.
        QVERIFY(ZamtoMainWindow::instance()->isLoading());
        QTRY_COMPARE(firstLesson(page), 600);
        QCOMPARE(page.gradeWidget()->lessonLists().LETS_START_LIST.first().id, 600);
        QCOMPARE(page.gradeWidget()->lessonType(), LESSON_MIDDLE_SCHOOL);
        QVERIFY(!ZamtoMainWindow::instance()->isLoading());
        // The server's reply is cached byte for byte under the unit's key.
        QCOMPARE(SqlUtlity::instance()->selectCourseData(QString("kivrangetLessonList_%1").arg(unitId)),
                 QString::fromUtf8(lessonReply(600)));
    }

    // A unit clicked whose lessons do not come (a proxy's page, data of another shape, a
    // refusal): the grid would stay empty without a word. Cached lessons shown meanwhile stand.
    void lessonListThatDoesNotComeSaysSo_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("notice");
        // An HTML page instead of JSON; with cached lessons shown, no notice is expected.
        const QByteArray html = "<html><body>Please log in to the network</body></html>";
        QTest::newRow("HTML page") << false << html << true;
        QTest::newRow("data not a record") << false << QByteArray(R"({"errcode":0,"data":"none"})") << true;
        QTest::newRow("error code") << false << QByteArray(R"({"errcode":3,"errdesc":"busy"})") << true;
        QTest::newRow("HTML page, cached lessons shown") << true << html << false;
    }
    void lessonListThatDoesNotComeSaysSo()
    {
        QFETCH(bool, cached);
        QFETCH(QByteArray, body);
        QFETCH(bool, notice);
        // Unit 13 is card 3 of units(4).
        SqlUtlity::instance()->updateCourseData("kivrangetLessonList_13",
                                                cached ? QString::fromUtf8(lessonReply(500)) : QString());
        m_server.setRoute(lessonPath(13).toUtf8(), TestHttpResponse::json(body));
        ZamtoSchoolUnitWidget page;
        page.show();
        open(page, UNIT_MIDDLE_SCHOOL, units(4));
        // Toasts left from earlier steps are closed before recording starts, so only toasts of
        // this click count.
        coursetest::closeToasts();
        ToastRecorder toasts;
        QTest::mouseClick(page.unitItems().at(3), Qt::LeftButton);
        QVERIFY(m_server.waitForRequests(1));
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
        const QStringList notices = notice ? QStringList{promptMessageWidget::loadFailureText()} : QStringList();
        // The notice is waited for, then after 100 ms more the list must still be the same, so a
        // second or a late toast fails the row.
        if (notice)
            QTRY_COMPARE(toasts.texts(), notices);
        QTest::qWait(100);
        QCOMPARE(toasts.texts(), notices);
        QCOMPARE(firstLesson(page), cached ? 500 : 0);
        // What the server sent instead of lessons is not kept as the unit's lessons.
        QCOMPARE(SqlUtlity::instance()->selectCourseData("kivrangetLessonList_13"),
                 cached ? QString::fromUtf8(lessonReply(500)) : QString());
    }

    void continuingWithAnUnknownUnitOpensNothing()
    {
        ZoRouterManager::instance()->setContinueLearning(true);
        kivranLastStudyRecord record;
        // 99 is no id of the listed units (10 to 12).
        record.unit_id = "99";
        ZoRouterManager::instance()->setContinueLearningInfo(record);
        ZamtoSchoolUnitWidget page;
        open(page, UNIT_PRIMARY_MOVE_ON, units(3));
        QTest::qWait(50);
        // No lesson list asked for and no overlay.
        QCOMPARE(m_server.requestCount(), 0);
        QVERIFY(!ZamtoMainWindow::instance()->isLoading());
    }

    // A unit's lessons that arrive after another unit was opened belong to the first unit: they
    // are cached under its key and not shown under the other unit's name.
    void lessonsOfAnEarlierUnitAreOnlyCached()
    {
        // Unit 10's list comes 300 ms late, unit 11's at once; both caches start empty.
        TestHttpResponse slow = TestHttpResponse::json(lessonReply(710));
        slow.delayMs = 300;
        m_server.setRoute(lessonPath(10).toUtf8(), slow);
        m_server.setRoute(lessonPath(11).toUtf8(), TestHttpResponse::json(lessonReply(720)));
        SqlUtlity::instance()->updateCourseData("kivrangetLessonList_10", QString());
        SqlUtlity::instance()->updateCourseData("kivrangetLessonList_11", QString());
        ZamtoSchoolUnitWidget page;
        open(page, UNIT_PRIMARY_SCHOOL, units(2));
        page.show();
        QTest::mouseClick(page.unitItems().at(0), Qt::LeftButton);
        QTest::mouseClick(page.unitItems().at(1), Qt::LeftButton);
        // Unit 11's lessons are shown although unit 10 was clicked first.
        QTRY_COMPARE(firstLesson(page), 720);
        // A guarded pointer to the shown card; it must still be the first card after the late list
        // comes, so the grid was not rebuilt.
        QPointer<ZamtoLessonItemBase> card = page.gradeWidget()->lessonItems().first();
        // The first unit's late answer has come once it is cached.
        QTRY_COMPARE_WITH_TIMEOUT(SqlUtlity::instance()->selectCourseData("kivrangetLessonList_10"),
                                  QString::fromUtf8(lessonReply(710)), 30000);
        QCOMPARE(page.gradeWidget()->lessonItems().first(), card.data()); // not rebuilt
        QCOMPARE(page.gradeWidget()->lessonLists().LETS_START_LIST.first().id, 720);
        // The grid keeps the type of the primary page that opened it.
        QCOMPARE(page.gradeWidget()->lessonType(), LESSON_PRIMARY_SCHOOL);
    }

    // The learner moves on before the server's lesson list arrives: back from the lesson grid that
    // the cache opened, or into a part of one of its lessons; back from the unit page while it
    // waited, or to another level of it. The late list is cached and does not bring the grid back
    // under the learner, nor swap the cached lessons of a grid the learner left.
    void lateLessonsOfAPageLeftAreOnlyCached_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QString>("move"); // "back", "level", "part"
        QTest::newRow("back from the cached lesson grid") << true << "back";
        QTest::newRow("a part of a cached lesson opened") << true << "part";
        QTest::newRow("back from the unit page") << false << "back";
        QTest::newRow("another level chosen on the unit page") << false << "level";
    }
    void lateLessonsOfAPageLeftAreOnlyCached()
    {
        QFETCH(bool, cached);
        QFETCH(QString, move);
        // Lesson 810 with its package on the local server; only the cached rows hold it in the
        // cache.
        const QJsonObject lessonA = lessontest::lesson(810, "Lesson A", m_server.url("packages/810"));
        SqlUtlity::instance()->updateCourseData("kivrangetLessonList_10",
                                                cached ? QString::fromUtf8(envelope(lessons({lessonA}))) : QString());
        // held keeps the reply back until releaseHeld, so the learner's move happens while the
        // list is pending.
        m_server.setRoute(lessonPath(10).toUtf8(), TestHttpResponse::held(TestHttpResponse::json(lessonReply(820))));
        m_server.setRoute("/packages/810", TestHttpResponse::file(lessontest::package(m_root, 810, {8101})));
        m_server.setRoute(lessontest::partListPath(810).toUtf8(),
                          TestHttpResponse::json(envelope(QJsonArray{lessontest::part(8101, "Part 8101")})));
        // The part list cache is emptied so opening the part asks the server.
        SqlUtlity::instance()->updateCourseData("kivrangetLessonpartList_810", QString());
        ZamtoSchoolUnitWidget page;
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        window->show();
        window->addWidget(PAGE_UNIT, &page);
        window->showWidgetPage(PAGE_UNIT);
        open(page, UNIT_MIDDLE_SCHOOL, units(2));
        QTest::mouseClick(page.unitItems().at(0), Qt::LeftButton);
        // heldCount 1: the unit's request has arrived and waits.
        QTRY_COMPARE(m_server.heldCount(), 1);
        QWidget *expected = &page;
        if (cached) {
            // With a cache, the grid opens at once.
            QCOMPARE(window->currentPage(), page.gradeWidget());
            if (move == "back") {
                QTest::mouseClick(page.gradeWidget()->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
            } else {
                QTest::mouseClick(page.gradeWidget()->lessonItems().first(), Qt::LeftButton);
                ZamtoSelectLessonSubMenuWidget *menu = page.gradeWidget()->lessonGuide()->subMenu();
                QTRY_VERIFY(menu && menu->isVisible());
                QTest::mouseClick(menu->partLabels().first(), Qt::LeftButton);
                expected = ZoRouterManager::instance()->coursePage()->widget();
                QTRY_COMPARE(lessontest::PartStandIn::played(), QList<int>{8101});
            }
        } else if (move == "back") {
            // Without a cache the learner is still on the unit page; its own back button or the
            // choice of level index 1 moves on.
            QTest::mouseClick(page.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        } else {
            page.chooseLevelWidget()->slot_clickZamtoChooseLevelItem(1);
        }
        // Checked before the release, then again after it.
        QCOMPARE(window->currentPage(), expected);
        m_server.releaseHeld();
        // The late list is cached under unit 10.
        QTRY_COMPARE(SqlUtlity::instance()->selectCourseData("kivrangetLessonList_10"),
                     QString::fromUtf8(lessonReply(820)));
        QTRY_VERIFY(!window->isLoading());
        QCOMPARE(window->currentPage(), expected);
        QVERIFY(expected->isVisible());
        // The grid keeps the cached lesson 810, or stays empty.
        QCOMPARE(firstLesson(page), cached ? 810 : 0);
        // Leaves a part still open, so later cases start without it.
        if (lessontest::PartStandIn::current())
            lessontest::PartStandIn::current()->leave();
        window->removeWidget(&page);
    }

    // A primary unit's two books come from the cache and the pupil turns to LET'S MOVE ON; then
    // the server's list of the unit comes (held until then). The pupil stays in the book they
    // turned to, with its fresh lessons, skin and school type, while it still has lessons. A unit
    // opened afresh (another, or the same one again) starts at the first book.
    void freshLessonsKeepTheBookTurnedTo_data()
    {
        QTest::addColumn<QString>("move"); // "turn", "none", "turn, other unit", "turn, same unit"
        QTest::addColumn<bool>("moveOn");  // the fresh list still has LET'S MOVE ON lessons
        QTest::addColumn<int>("track");    // shown at the end: 0 LET'S START, 1 LET'S MOVE ON
        QTest::addColumn<int>("shown");    // the first lesson shown at the end
        QTest::newRow("turned, both books fresh") << "turn" << true << 1 << 1021;
        QTest::newRow("turned, LET'S MOVE ON gone from the fresh list") << "turn" << false << 0 << 1011;
        QTest::newRow("not turned") << "none" << true << 0 << 1011;
        QTest::newRow("turned, then another unit opened") << "turn, other unit" << true << 0 << 1111;
        QTest::newRow("turned, then the unit opened again") << "turn, same unit" << true << 0 << 1011;
    }
    void freshLessonsKeepTheBookTurnedTo()
    {
        QFETCH(QString, move);
        QFETCH(bool, moveOn);
        QFETCH(int, track);
        QFETCH(int, shown);
        // A unit's two books; the cached lessons' ids end in 0, the server's in 1.
        const auto books = [](int unit, int fresh, bool withMoveOn) {
            const QJsonObject letsStart{{"id", unit * 100 + 10 + fresh}};
            const QJsonArray moveOn =
                withMoveOn ? QJsonArray{QJsonObject{{"id", unit * 100 + 20 + fresh}}} : QJsonArray();
            return envelope(lessons({letsStart}, moveOn));
        };
        // Both units are cached with both books; their server lists are held and lack LET'S MOVE
        // ON when moveOn is false.
        for (int unit : {10, 11}) {
            SqlUtlity::instance()->updateCourseData(QString("kivrangetLessonList_%1").arg(unit),
                                                    QString::fromUtf8(books(unit, 0, true)));
            m_server.setRoute(lessonPath(unit).toUtf8(),
                              TestHttpResponse::held(TestHttpResponse::json(books(unit, 1, moveOn))));
        }
        ZamtoSchoolUnitWidget page;
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        window->show();
        window->addWidget(PAGE_UNIT, &page);
        window->showWidgetPage(PAGE_UNIT);
        open(page, UNIT_PRIMARY_SCHOOL, units(2));
        ZamtoSchoolGradeWidget *grade = page.gradeWidget();
        // The widget that turns to the other book.
        auto *bookSwitch = grade->findChild<MyWidget *>("chooseCouseTypeWidget");
        QTest::mouseClick(page.unitItems().at(0), Qt::LeftButton);
        QCOMPARE(window->currentPage(), grade);
        // The cache opens the first book: 1010.
        QCOMPARE(firstLesson(page), 1010);
        if (move.startsWith("turn")) {
            QTest::mouseClick(bookSwitch, Qt::LeftButton);
            // Track 1 is LET'S MOVE ON, whose cached first lesson is 1020.
            QCOMPARE(grade->currentTrack(), 1);
            QCOMPARE(firstLesson(page), 1020);
        }
        if (move.contains("unit")) {
            // Back to the unit page and a click on unit 11 ("other") or on unit 10 again.
            QTest::mouseClick(grade->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
            QTest::mouseClick(page.unitItems().at(move.contains("other") ? 1 : 0), Qt::LeftButton);
            QCOMPARE(window->currentPage(), grade);
        }
        // Two held requests when a unit was opened twice, one otherwise.
        QTRY_COMPARE(m_server.heldCount(), move.contains("unit") ? 2 : 1);
        // Watches the page's own reply holders, taken before the release, so the checks below run
        // only once the fresh replies have been read.
        const coursetest::ReplyWatch fresh(
            page.findChildren<EntityNetworkReplyHolder *>(QString(), Qt::FindDirectChildrenOnly));
        m_server.releaseHeld();
        QVERIFY(fresh.waitUntilRead());

        QCOMPARE(window->currentPage(), grade);
        QCOMPARE(grade->currentTrack(), track);
        // Turned with both books fresh ends on track 1 at 1021; LET'S MOVE ON gone falls back to
        // track 0 at 1011; another unit opened starts at its 1111.
        QCOMPARE(firstLesson(page), shown);
        // The book switch shows only when the fresh list has LET'S MOVE ON lessons.
        QCOMPARE(bookSwitch->isVisible(), moveOn);
        // The title names the other book: LET'S START while LET'S MOVE ON is shown.
        QCOMPARE(grade->findChild<QLabel *>("labelTitleText")->text(),
                 track == 1 ? QString("LET'S START") : QString("LET'S MOVE ON"));
        // The data manager's school type and the router's class type follow the track: 2 on track
        // 1, 1 on track 0.
        QCOMPARE(int(ZoDataManager::instance()->getSchoolType()), track == 1 ? 2 : 1);
        QCOMPARE(int(ZoRouterManager::instance()->getCurrentClassType()), track == 1 ? 2 : 1);
        const QString back = grade->findChild<QPushButton *>("pushButton")->styleSheet();
        QVERIFY2(back.contains(track == 1 ? "moveBtnBack.png" : "startBackBtn.png"), qPrintable(back));
        window->removeWidget(&page);
    }

    void lessonListErrorOnlyHidesTheOverlay()
    {
        // Error code 5 with no data for unit 13, which has nothing cached.
        m_server.setRoute(lessonPath(13).toUtf8(), TestHttpResponse::json(envelope(QJsonValue(), 5)));
        SqlUtlity::instance()->updateCourseData("kivrangetLessonList_13", QString());
        ZamtoSchoolUnitWidget page;
        QVector<kivrangetUnitInfo> list = units(4);
        open(page, UNIT_HIGH_SCHOOL, list);
        page.show();
        QTest::mouseClick(page.unitItems().at(3), Qt::LeftButton);
        // The overlay shows on the click and goes when the error comes; nothing else changes: the
        // grid stays empty with the senior lesson type.
        QVERIFY(ZamtoMainWindow::instance()->isLoading());
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
        QCOMPARE(firstLesson(page), 0);
        QCOMPARE(page.gradeWidget()->lessonType(), LESSON_HIGH_SCHOOL);
    }

    void downloadOnlyForTechnicians_data()
    {
        // 1 is a technician, 0 a pupil, 2 any other value; only 1 shows the download button.
        QTest::addColumn<int>("technician");
        QTest::newRow("technician") << 1;
        QTest::newRow("pupil") << 0;
        QTest::newRow("other value") << 2;
    }
    void downloadOnlyForTechnicians()
    {
        QFETCH(int, technician);
        // Logs in with the row's technician value; the plain logIn at the end restores the usual
        // user.
        logIn("teacher", 0, technician);
        ZamtoSchoolUnitWidget page;
        page.show();
        // Hidden before a course is opened, whoever is logged in.
        QVERIFY(!page.findChild<QPushButton *>("pushButton_download")->isVisible());
        open(page, UNIT_MIDDLE_SCHOOL, units(2));
        QCOMPARE(page.findChild<QPushButton *>("pushButton_download")->isVisible(), technician == 1);
        logIn();
    }

    // The technicians' download dialog stands inside the main window, also when the window took
    // another size after the page was built.
    void downloadDialogStaysInsideTheWindow_data()
    {
        QTest::addColumn<QSize>("built");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("960 then 960") << QSize(960, 600) << QSize(960, 600);
        QTest::newRow("960 then 1920") << QSize(960, 600) << QSize(1920, 1200);
        QTest::newRow("1920 then 960") << QSize(1920, 1200) << QSize(960, 600);
        QTest::newRow("1280 then 1920") << QSize(1280, 800) << QSize(1920, 1200);
    }
    void downloadDialogStaysInsideTheWindow()
    {
        QFETCH(QSize, built);
        QFETCH(QSize, shown);
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        window->show();
        // The window takes the "built" size before the page exists and the "shown" size after the
        // course is opened.
        window->resize(built);
        QTRY_COMPARE(window->size(), built);
        logIn("teacher", 0, 1);
        ZamtoSchoolUnitWidget page;
        window->addWidget(PAGE_UNIT, &page);
        window->showWidgetPage(PAGE_UNIT);
        open(page, UNIT_MIDDLE_SCHOOL, units(2));
        window->resize(shown);
        QTRY_COMPARE(window->size(), shown);
        QTest::mouseClick(page.findChild<QPushButton *>("pushButton_download"), Qt::LeftButton);
        ZamtoUnitResourceDownLoadWidget *dialog = nullptr;
        // Finds the visible download dialog among the top-level widgets.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ZamtoUnitResourceDownLoadWidget *>(w))
                dialog = d->isVisible() ? d : dialog;
        QVERIFY(dialog);
        // Taken before logout closes the dialog.
        const QRect inside = dialog->frameGeometry();
        // The run ends here: the list on its way must not start packages behind the closed dialog.
        emit ZoRouterManager::instance()->signal_logout();
        QVERIFY(!dialog->isVisible());
        // The dialog's frame must lie inside the window's frame.
        QVERIFY2(window->frameGeometry().contains(inside),
                 qPrintable(QStringLiteral("dialog %1,%2 %3x%4 in window %5x%6")
                                .arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height())
                                .arg(window->width()).arg(window->height())));
        window->resize(960, 600);
        logIn();
    }

    void backAndLessonGridBack()
    {
        ZamtoSchoolUnitWidget page;
        ZamtoMainWindow::instance()->addWidget(PAGE_UNIT, &page);
        open(page, UNIT_MIDDLE_SCHOOL_NEW, units(2));
        QSignalSpy back(&page, &ZamtoSchoolUnitWidget::signal_clickeBack);
        // The page's own back button.
        QTest::mouseClick(page.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QCOMPARE(back.size(), 1);

        // Back from the lesson grid: the level header again, and page 1.
        page.findChild<QLabel *>("label_up_row")->hide();
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_GRADE);
        emit page.gradeWidget()->signal_clickeBack();
        // Back from the grid shows the unit page again with its arrow and the first level's name.
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), &page);
        QVERIFY(!page.findChild<QLabel *>("label_up_row")->isHidden());
        QCOMPARE(page.findChild<QLabel *>("label_name")->text(), QString("Grade 7"));
        QSignalSpy mainHide(&page, &ZamtoSchoolUnitWidget::signal_mainHide);
        // The grid's mainHide is passed on by the page once.
        emit page.gradeWidget()->signal_mainHide();
        QCOMPARE(mainHide.size(), 1);
        ZamtoMainWindow::instance()->removeWidget(&page);
    }

    void closeAsksAndExitsWithZero_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("exitCode"); // 7: the program went on
        // Cancel or close leaves the program running, so the local loop ends with 7 from the
        // case's own timer.
        QTest::newRow("cancelled") << int(MessageBoxAnswerer::Cancel) << 7;
        QTest::newRow("closed") << int(MessageBoxAnswerer::Close) << 7;
        // Last: once the program is asked to exit, no later event loop of this process runs.
        QTest::newRow("confirmed") << int(MessageBoxAnswerer::Confirm) << 0;
    }
    void closeAsksAndExitsWithZero()
    {
        QFETCH(int, answer);
        QFETCH(int, exitCode);
        ZamtoSchoolUnitWidget page;
        MessageBoxAnswerer answerer;
        answerer.enqueue(static_cast<MessageBoxAnswerer::Answer>(answer));
        QEventLoop loop;
        // Runs once the loop is running: the head control asks to close, the answerer gives the
        // queued answer, and 100 ms later the loop exits with 7 unless confirming already ended it
        // with 0.
        QTimer::singleShot(0, &page, [&] {
            emit page.findChild<HeadControlWidget *>()->signal_widgetClose();
            QTimer::singleShot(100, &loop, [&] { loop.exit(7); });
        });
        QCOMPARE(loop.exec(), exitCode);
        // One box was asked, with exactly this text.
        QCOMPARE(answerer.texts(), QStringList{"您确定要退出吗?"});
    }
};

// QTEST_MAIN builds the application and runs the private slots and their data rows in order, which
// the confirmed row's place as last depends on.
QTEST_MAIN(tst_ZamtoSchoolUnitWidget)
#include "tst_zamtoschoolunitwidget.moc"
