// The learned-course browser: course, level, unit, lesson and part grids with their breadcrumb,
// the way back, the tiles' rates, and replies that must change nothing.
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "coursetestkit.h"
#include "promptmessagewidget.h"
#include "replywatch.h"
#include "shellfixture.h"
#include "zamtolearneditem.h"
#include "zamtolearnedmenu.h"
#include "zamtomainwindow.h"

using namespace shelltest;

// Registers TestHttpResponse with the meta-type system so it can serve as a QTest data column in
// badReplyChangesNothing_data and be read back with QFETCH.
Q_DECLARE_METATYPE(TestHttpResponse)

namespace {
// The course that every walk starts from: initTestCase serves its level list, and unitsPath builds
// each unit route from it.
const int kCourse = 31;
const QString kCourseName = QStringLiteral("初中英语");

// Only the level id is needed here; for example, unitsPath(11) is the request expected after
// clicking the first level tile, whose id is 11.
QString unitsPath(int level) { return unitPath(kCourse, level); }
// The expected paths are compared with QCOMPARE against the recorded request paths, so this text
// must match the page's request exactly, trailing slash included.
QString lessonsPath(int unit) { return QStringLiteral("/components/lessons/kivrangetLessonList/%1/").arg(unit); }
QString partsPath(int lesson) { return QStringLiteral("/components/lessonparts/kivrangetLessonpartList/%1/").arg(lesson); }

// Builds a list item with numeric rates; with the defaults, a tile shows 50% accuracy and 25%
// completion.
QJsonObject entry(int id, const QString &name, double accuracy = 0.5, double completion = 0.25)
{
    return QJsonObject{{"id", id}, {"name", name}, {"accuracy", accuracy}, {"completion_rate", completion}};
}
} // namespace

// One temporary data root and one server serve the whole run, while init and cleanup give each
// test a fresh page; any route a test replaces is set back at its end, because routes outlive the
// test function.
class tst_ZamtoLearnedmenu : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    // Reset in cleanup, so each test's page is destroyed before the next init builds a new one.
    QScopedPointer<ZamtoLearnedmenu> m_page;

    // tileAt, names and the tile snapshots in badReplyChangesNothing all read through this first
    // QGridLayout found under the page.
    QGridLayout *grid() const { return m_page->findChild<QGridLayout *>(); }
    QString crumb() const { return m_page->findChild<QLabel *>("labelText")->text(); }
    ZamtoLearnedItem *tileAt(int row, int column) const
    {
        // itemAtPosition gives null for an empty cell, which is how the tests see that an entry
        // without an id leaves its cell empty.
        QLayoutItem *item = grid()->itemAtPosition(row, column);
        return item ? qobject_cast<ZamtoLearnedItem *>(item->widget()) : nullptr;
    }
    static QString nameOf(ZamtoLearnedItem *tile) { return tile->findChild<QLabel *>("label_name")->text(); }
    // Walks the items in layout order, not cell order, so empty cells leave no gap: the unit grid
    // gives {"Unit 1", "Unit 3"} although Unit 3 sits in column 2.
    QStringList names() const
    {
        QStringList result;
        for (int i = 0; i < grid()->count(); ++i)
            result << nameOf(qobject_cast<ZamtoLearnedItem *>(grid()->itemAt(i)->widget()));
        return result;
    }
    // Every call in this file leaves delayMs at 0.
    void serve(const QString &path, const QByteArray &body, int delayMs = 0)
    {
        TestHttpResponse r = TestHttpResponse::json(body);
        r.delayMs = delayMs;
        m_server.setRoute(path.toUtf8(), r);
    }
    // Request paths in arrival order since init cleared them; the tests read last() to get the
    // newest request.
    QStringList paths() const
    {
        QStringList result;
        for (const RecordedRequest &r : m_server.requests())
            result << QString::fromUtf8(r.path);
        return result;
    }
    // Runs the action and waits until the page has read the answer to the request it makes.
    bool answered(const std::function<void()> &action) { return coursetest::answered(m_page.data(), action); }
    void click(ZamtoLearnedItem *tile) { QTest::mouseClick(tile, Qt::LeftButton); }
    // Down to the given depth through the first tile of each grid. Each step waits for the page to
    // reach its depth: on a slow machine the reply is handled well after the request arrives.
    bool walkTo(int depth)
    {
        const auto reaches = [&](int d) { return QTest::qWaitFor([&] { return m_page->depth() == d; }, 30000); };
        // Depth 1 comes from init; every deeper level comes from the first tile, so with
        // initTestCase's data the walk goes level 11, unit 101, lesson 201, and then the parts
        // grid. walkTo(1) skips the loop.
        if (!answered([&] { m_page->init(kCourse, kCourseName); }) || !reaches(1))
            return false;
        for (int d = 2; d <= depth; ++d) {
            if (!answered([&] { click(tileAt(0, 0)); }) || !reaches(d))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        // The server must be listening before prepareProgram is handed it.
        QVERIFY(m_server.listen());
        prepareProgram(m_server);
        logIn();
        // Any route that is not served answers an empty list, for example the units of every level
        // other than 11.
        m_server.setDefaultResponse(TestHttpResponse::json(envelope(QJsonArray())));
        // Seven levels, ids 11 to 17, with their rates sent as texts: "0.75" shows as 75%, "1" as
        // 100%, and level 2's "n/a" completion as 0% (see levelRatesAreTexts).
        QJsonArray levels;
        for (int i = 1; i <= 7; ++i)
            levels << QJsonObject{{"id", 10 + i}, {"name", QStringLiteral("七年级%1").arg(i)}, {"accuracy", "0.75"},
                                  {"completion_rate", i == 2 ? "n/a" : "1"}};
        serve(levelPath(kCourse), envelope(levels));
        // The unit without an id leaves its cell empty.
        serve(unitsPath(11), envelope(QJsonArray{entry(101, "Unit 1"), entry(0, "Revision"), entry(103, "Unit 3")}));
        // The lesson with id -1 leaves its cell empty in the same way the unit with id 0 does.
        serve(lessonsPath(101),
              envelope(QJsonArray{entry(201, "Section A"), entry(-1, "Test"), entry(203, "Section B")}));
        serve(partsPath(201), envelope(QJsonArray{entry(301, "1a Listen"), entry(302, "1b Speak")}));
        // rowFitsTheWindow resizes this shared window and then sets it back to this same 960x600.
        ZamtoMainWindow::instance()->resize(960, 600);
        ZamtoMainWindow::instance()->show();
    }
    void init()
    {
        m_page.reset(new ZamtoLearnedmenu);
        m_page->resize(958, 478);
        m_page->show();
        // Cleared after the page is built and shown, so paths() holds only what the test itself
        // asks for.
        m_server.clearRequests();
    }
    void cleanup() { m_page.reset(); }

    void walkDownAndBack()
    {
        // Must stay at 0 while the back button climbs from depth 4 to 1, and fire exactly once on
        // the back click made at depth 1.
        QSignalSpy left(m_page.data(), &ZamtoLearnedmenu::signal_learnedmenuReturn);
        QVERIFY(answered([&] { m_page->init(kCourse, kCourseName); }));
        QCOMPARE(m_page->depth(), 1);
        QCOMPARE(crumb(), kCourseName);
        // Seven levels: three to a row.
        const QList<QPair<int, int>> cells = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}};
        for (int n = 0; n < cells.size(); ++n) {
            ZamtoLearnedItem *tile = tileAt(cells.at(n).first, cells.at(n).second);
            QVERIFY(tile);
            QCOMPARE(nameOf(tile), QStringLiteral("七年级%1").arg(n + 1));
        }
        QCOMPARE(grid()->count(), 7);

        // One move: the tile to click (going down only), the path expected last, and the depth,
        // breadcrumb and tile names the page must then show.
        struct Step
        {
            int row, column;
            QString path;
            int depth;
            QString crumb;
            QStringList names;
        };
        const QList<Step> down = {
            {0, 0, unitsPath(11), 2, "初中英语 > 七年级1", {"Unit 1", "Unit 3"}},
            {0, 0, lessonsPath(101), 3, "初中英语 > 七年级1 > Unit 1", {"Section A", "Section B"}},
            {0, 0, partsPath(201), 4, "初中英语 > 七年级1 > Unit 1 > Section A", {"1a Listen", "1b Speak"}},
        };
        for (const Step &step : down) {
            QVERIFY(answered([&] { click(tileAt(step.row, step.column)); }));
            QCOMPARE(paths().last(), step.path);
            QCOMPARE(m_page->depth(), step.depth);
            QCOMPARE(crumb(), step.crumb);
            QCOMPARE(names(), step.names);
            // The parts list has no entry without an id, so the empty-cell check applies only
            // above depth 4.
            if (step.depth < 4) {
                // The unit or lesson without an id keeps its cell: the next one stays third.
                QVERIFY(!tileAt(0, 1));
                QVERIFY(tileAt(0, 2));
            }
        }

        // A part tile leads nowhere.
        const int before = m_server.requestCount();
        // asked() being false means the click made no request; the 100 ms wait gives a late
        // request time to be recorded before the counts are compared.
        QVERIFY(!coursetest::ReplyWatch(m_page.data(), [&] { click(tileAt(0, 0)); }).asked());
        QTest::qWait(100);
        QCOMPARE(m_server.requestCount(), before);

        // Going back asks again for the parent's list, for example lessonsPath(101) when leaving
        // the parts grid; the names column is not compared on the way up.
        const QList<Step> up = {
            {0, 0, lessonsPath(101), 3, "初中英语 > 七年级1 > Unit 1", {"Section A", "Section B"}},
            {0, 0, unitsPath(11), 2, "初中英语 > 七年级1", {"Unit 1", "Unit 3"}},
            {0, 0, levelPath(kCourse), 1, "初中英语", {}},
        };
        auto *back = m_page->findChild<QPushButton *>("pushButton_return");
        for (const Step &step : up) {
            QVERIFY(answered([&] { QTest::mouseClick(back, Qt::LeftButton); }));
            QCOMPARE(paths().last(), step.path);
            QCOMPARE(m_page->depth(), step.depth);
            QCOMPARE(crumb(), step.crumb);
        }
        QCOMPARE(left.count(), 0);
        // At depth 1 the back button leaves the menu through signal_learnedmenuReturn; the last
        // recorded path is still the level list.
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(left.count(), 1);
        QCOMPARE(paths().last(), levelPath(kCourse));
    }

    // The grid and the breadcrumb stay; a reply that is not the list asked for says so, since
    // the click would otherwise seem to do nothing.
    void badReplyChangesNothing_data()
    {
        // depth is where walkTo stops before the click, path is the route whose reply is replaced,
        // and notice says whether the load-failure toast is expected.
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("path");
        QTest::addColumn<TestHttpResponse>("reply");
        QTest::addColumn<bool>("notice");
        struct Reply
        {
            const char *name;
            TestHttpResponse response;
            bool notice;
        };
        // Of the six replies, only the empty list is expected to pass without a toast.
        const QList<Reply> replies = {
            {"empty list", TestHttpResponse::json(envelope(QJsonArray())), false},
            {"error code", TestHttpResponse::json(envelope(QJsonArray{entry(1, "x")}, 50001)), true},
            {"not JSON", TestHttpResponse::json("<html>502</html>"), true},
            {"data not a list", TestHttpResponse::json(R"({"errcode":0,"data":{"id":1,"name":"x"}})"), true},
            {"server error", TestHttpResponse::withStatus(500), true},
            {"dropped", TestHttpResponse::close(), true},
        };
        // Each reply is tried twice: at depth 1 the click on the first level asks for
        // unitsPath(11), and at depth 3 the click on the first lesson asks for partsPath(201).
        for (const Reply &r : replies) {
            QTest::addRow("units, %s", r.name) << 1 << unitsPath(11) << r.response << r.notice;
            QTest::addRow("parts, %s", r.name) << 3 << partsPath(201) << r.response << r.notice;
        }
    }
    void badReplyChangesNothing()
    {
        QFETCH(int, depth);
        QFETCH(QString, path);
        QFETCH(TestHttpResponse, reply);
        QFETCH(bool, notice);
        // The walk itself uses initTestCase's routes; only the click made afterwards meets the
        // replaced route.
        QVERIFY(walkTo(depth));
        // Toasts left over from the walk are closed first, so texts() holds only what this click
        // brings.
        coursetest::closeToasts();
        ToastRecorder toasts;
        const QString crumbBefore = crumb();
        // Keeping the widget pointers lets the later comparison show that the tiles were not
        // rebuilt, not merely that they look the same.
        QList<ZamtoLearnedItem *> tiles;
        for (int i = 0; i < grid()->count(); ++i)
            tiles << qobject_cast<ZamtoLearnedItem *>(grid()->itemAt(i)->widget());
        m_server.setRoute(path.toUtf8(), reply);
        QVERIFY(answered([&] { click(tileAt(0, 0)); }));
        const QStringList notices = notice ? QStringList{promptMessageWidget::loadFailureText()} : QStringList();
        if (notice)
            QTRY_COMPARE(toasts.texts(), notices);
        // After waiting for the expected toast, a further 100 ms and an exact comparison show that
        // no second toast came, and that the empty list brought none at all.
        QTest::qWait(100);
        QCOMPARE(toasts.texts(), notices);
        QCOMPARE(paths().last(), path);
        QCOMPARE(m_page->depth(), depth);
        QCOMPARE(crumb(), crumbBefore);
        for (int i = 0; i < tiles.size(); ++i)
            QCOMPARE(qobject_cast<ZamtoLearnedItem *>(grid()->itemAt(i)->widget()), tiles.at(i));
        // The way back still starts from where the page stands.
        auto *back = m_page->findChild<QPushButton *>("pushButton_return");
        QSignalSpy left(m_page.data(), &ZamtoLearnedmenu::signal_learnedmenuReturn);
        QTest::mouseClick(back, Qt::LeftButton);
        // At depth 1 back leaves the menu; at depth 3 it climbs one level and emits nothing.
        QCOMPARE(left.count(), depth == 1 ? 1 : 0);
        // Puts back the routes this test may have replaced, since the server and its routes
        // outlive the test function.
        serve(unitsPath(11), envelope(QJsonArray{entry(101, "Unit 1"), entry(0, "Revision"), entry(103, "Unit 3")}));
        serve(partsPath(201), envelope(QJsonArray{entry(301, "1a Listen"), entry(302, "1b Speak")}));
    }

    // Two clicks close together: only the answer to the later one may fill the page, whatever
    // the order the answers come in.
    void onlyTheLatestAnswerCounts()
    {
        // The unit grid shows Unit 1 at (0, 0) and Unit 3 at (0, 2), the id-less unit's cell
        // staying empty between them.
        QVERIFY(walkTo(2));
        // The server holds this answer until releaseHeld, so the first click's reply arrives after
        // the second click's.
        m_server.setRoute(lessonsPath(101).toUtf8(), TestHttpResponse::held(TestHttpResponse::json(
                                                         envelope(QJsonArray{entry(201, "Section A")}))));
        serve(lessonsPath(103), envelope(QJsonArray{entry(211, "Section C")}));
        // ReplyWatch is built around the click; asked() confirms that the request went out, and
        // waitUntilRead later waits until the page has read its reply.
        const coursetest::ReplyWatch earlier(m_page.data(), [&] { click(tileAt(0, 0)); });
        QVERIFY(earlier.asked());
        QVERIFY(answered([&] { click(tileAt(0, 2)); }));
        QCOMPARE(m_page->depth(), 3);
        QCOMPARE(crumb(), QStringLiteral("初中英语 > 七年级1 > Unit 3"));
        QCOMPARE(names(), QStringList{"Section C"});
        // The earlier click's answer comes last, and is read.
        QVERIFY(coursetest::waitFor([&] { return m_server.heldCount() == 1; }));
        m_server.releaseHeld();
        QVERIFY(earlier.waitUntilRead());
        QCOMPARE(m_page->depth(), 3);
        QCOMPARE(names(), QStringList{"Section C"});
        QCOMPARE(crumb(), QStringLiteral("初中英语 > 七年级1 > Unit 3"));
        // Puts back the full lesson list of unit 101 that initTestCase served.
        serve(lessonsPath(101),
              envelope(QJsonArray{entry(201, "Section A"), entry(-1, "Test"), entry(203, "Section B")}));
    }

    void tileShowsRates_data()
    {
        // rate is passed as the accuracy; text is the expected label and bar the expected progress
        // value. The bar takes the whole part and is capped: 0.1234567 gives 12, and 1.5 gives 100
        // while its label still reads 150%.
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bar");
        QTest::newRow("half") << 0.5 << "50%" << 50;
        QTest::newRow("six digits") << 0.1234567 << "12.3457%" << 12;
        QTest::newRow("whole") << 1.0 << "100%" << 100;
        QTest::newRow("nothing") << 0.0 << "0%" << 0;
        QTest::newRow("above the top") << 1.5 << "150%" << 100;
    }
    void tileShowsRates()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QFETCH(int, bar);
        ZamtoLearnedItem tile;
        QSignalSpy clicked(&tile, &ZamtoLearnedItem::signal_click);
        // Completion is 1 - min(rate, 1), which stays within 0 to 1 even for 1.5; id 42 and the
        // name must come back as the click signal's two arguments.
        tile.setData(42, rate, 1.0 - qMin(rate, 1.0), QStringLiteral("Passage"));
        QCOMPARE(tile.findChild<QLabel *>("label_accuracy")->text(), text);
        QCOMPARE(tile.findChild<QProgressBar *>("progressAccuracy")->value(), bar);
        tile.show();
        QTest::mouseClick(&tile, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().at(0).toInt(), 42);
        QCOMPARE(clicked.first().at(1).toString(), QStringLiteral("Passage"));
    }

    // Through the page: levels send their rates as texts, lessons and parts as numbers; every
    // grid writes them with up to six significant digits.
    void gridsShowTheRatesAsSent()
    {
        // Course 32 has no route from initTestCase, so all four of its lists are served here;
        // expected texts include 0.755 as 75.5% and 0.9999 as 99.99%.
        const int course = 32;
        serve(levelPath(course),
              envelope(QJsonArray{QJsonObject{
                  {"id", 41}, {"name", "八年级"}, {"accuracy", "0.755"}, {"completion_rate", "0.1234567"}}}));
        serve(unitPath(course, 41), envelope(QJsonArray{entry(501, "Unit 5", 0.29, 1.0)}));
        serve(lessonsPath(501), envelope(QJsonArray{entry(601, "Section A", 0.333333, 0.9999)}));
        serve(partsPath(601), envelope(QJsonArray{entry(701, "2a Read", 0.875, 0.5)}));
        // Gives an empty list when there is no tile at (0, 0), so the comparison fails instead of
        // dereferencing null.
        const auto rates = [this] {
            ZamtoLearnedItem *tile = tileAt(0, 0);
            return tile ? QStringList{tile->findChild<QLabel *>("label_accuracy")->text(),
                                      tile->findChild<QLabel *>("label_completion")->text()}
                        : QStringList();
        };
        // init and the clicks are made directly, and QTRY waits for each depth instead of using
        // answered.
        m_page->init(course, QStringLiteral("初中英语"));
        QTRY_COMPARE(m_page->depth(), 1);
        QCOMPARE(rates(), (QStringList{"75.5%", "12.3457%"}));
        click(tileAt(0, 0));
        QTRY_COMPARE(m_page->depth(), 2);
        QCOMPARE(rates(), (QStringList{"29%", "100%"}));
        click(tileAt(0, 0));
        QTRY_COMPARE(m_page->depth(), 3);
        QCOMPARE(rates(), (QStringList{"33.3333%", "99.99%"}));
        click(tileAt(0, 0));
        QTRY_COMPARE(m_page->depth(), 4);
        QCOMPARE(rates(), (QStringList{"87.5%", "50%"}));
    }

    void levelRatesAreTexts()
    {
        // The first level's accuracy "0.75" gives 75% and a bar of 75; the second level's
        // completion "n/a" gives 0% and a bar of 0.
        QVERIFY(walkTo(1));
        ZamtoLearnedItem *first = tileAt(0, 0);
        QCOMPARE(first->findChild<QLabel *>("label_accuracy")->text(), QStringLiteral("75%"));
        QCOMPARE(first->findChild<QProgressBar *>("progressAccuracy")->value(), 75);
        QCOMPARE(first->findChild<QLabel *>("label_completion")->text(), QStringLiteral("100%"));
        ZamtoLearnedItem *second = tileAt(0, 1);
        QCOMPARE(second->findChild<QLabel *>("label_completion")->text(), QStringLiteral("0%"));
        QCOMPARE(second->findChild<QProgressBar *>("progressCompletion")->value(), 0);
    }

    // Three tiles side by side stay inside what the scroll area shows, beside its scroll bar.
    void rowFitsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("960x600") << QSize(960, 600);
        QTest::newRow("1920x1200") << QSize(1920, 1200);
    }
    void rowFitsTheWindow()
    {
        QFETCH(QSize, window);
        ZamtoMainWindow::instance()->resize(window);
        // The page takes the window's width minus 2 and four fifths of its height; for 960x600
        // that is 958x480.
        m_page->resize(window.width() - 2, window.height() - window.height() / 5);
        QVERIFY(walkTo(1));
        auto *area = m_page->findChild<QScrollArea *>("scrollArea");
        // The scroll bar shows once the deferred layout has run, which a loaded machine may delay.
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        // All three rows can be scrolled to.
        QVERIFY(area->widget()->height() >= 3 * tileAt(2, 0)->height());
        ZamtoLearnedItem *last = tileAt(0, 2);
        // The top-left corner of the row's third tile, mapped into viewport coordinates, gives its
        // right edge, which must lie left of the viewport's width and so clear of the scroll bar.
        const QRect inViewport(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
        QVERIFY2(inViewport.right() < area->viewport()->width(),
                 qPrintable(QStringLiteral("%1 beyond %2").arg(inViewport.right()).arg(area->viewport()->width())));
        // Each tile is at least 31% of the window width: at 960 that is 297 px under integer
        // division.
        QVERIFY(last->width() >= window.width() * 31 / 100);
        // Sets the shared main window back to the size that initTestCase gave it.
        ZamtoMainWindow::instance()->resize(960, 600);
    }
};

// Builds the application and runs every private slot, once per data row for the data-driven ones;
// the .moc include is needed because this Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(tst_ZamtoLearnedmenu)
#include "tst_zamtolearnedmenu.moc"
