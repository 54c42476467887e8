// The lesson cards: the factory, the click (locked, portfolio, package), the filter on the shared
// package dialog's announcements, and what a card shows and how it sizes itself.
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "downlodewidget.h"
#include "lessonfixture.h"
#include "lockcheck.h"
#include "playsystemmedia.h"
#include "shellfixture.h"
#include "zamtolessonitembase.h"
#include "zamtomainwindow.h"
#include "zodatamanager.h"

using namespace shelltest;
using namespace lessontest;

// Test class for the lesson cards. One temporary data root and one in-process HTTP server serve
// the whole run. Each test builds its own cards and frees them through QScopedPointer. State
// carried between rows lives in shared singletons: the router, the data manager, the main window
// and the download widget. init and the tests put these back.
class tst_ZamtoLessonItem : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Answers the package downloads. init clears its recorded requests, so packageRequests counts
    // only the requests of the current row.
    TestHttpServer m_server;

    // Turns a lesson JSON object from the fixture into the kivrangetLessonInfo record the card
    // takes.
    static kivrangetLessonInfo info(const QJsonObject &o) { return record<kivrangetLessonInfo>(o); }
    // Builds a card of the given kind through the factory and hands it the lesson; the caller owns
    // it. Callers pass only kinds 0 to 2, the kinds for which factory_data expects a card.
    static ZamtoLessonItemBase *card(int kind, const QJsonObject &o)
    {
        ZamtoLessonItemBase *c = ZamtoLessonItemBase::createLessonItem(nullptr, kind);
        c->setLessonInfo(info(o));
        return c;
    }
    // Looks up a named child of the card, as a QLabel unless another type is given; findChild
    // gives null when no child of that name and type exists.
    template <typename T = QLabel>
    static T *part(QWidget *c, const char *name)
    {
        return c->findChild<T *>(QLatin1String(name));
    }
    // The scale factor follows the window only once the window has really taken the size.
    static void windowSize(const QSize &size)
    {
        // Resizing is not immediate, so QTRY_COMPARE keeps processing events until the window
        // reports the new size, or its timeout runs out.
        ZamtoMainWindow::instance()->resize(size);
        QTRY_COMPARE(ZamtoMainWindow::instance()->size(), size);
    }
    // Counts recorded requests whose path starts with /packages/; each match adds the bool's value
    // of 1.
    int packageRequests() const
    {
        int n = 0;
        for (const RecordedRequest &r : m_server.requests())
            n += r.path.startsWith("/packages/");
        return n;
    }

private slots:
    void initTestCase()
    {
        // Prepares the lesson tests against this server; if that fails, the whole case stops here.
        QVERIFY(startLessonTests(m_server));
    }
    void init()
    {
        // Leaves only this row's requests on record.
        m_server.clearRequests();
        // click turns the placement test on, and announcement may too. Turning it off here starts
        // every row outside a placement test.
        ZoRouterManager::instance()->setPlacementTest(false);
    }

    void factory_data()
    {
        // Kind 3 has an empty class name, which stands for "the factory builds nothing".
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("className");
        QTest::newRow("senior high") << 0 << "ZamtoHighSchoolLesson";
        QTest::newRow("junior middle") << 1 << "ZamtoLessonItem";
        QTest::newRow("primary") << 2 << "ZamtoPrimaryLessonItem";
        QTest::newRow("unknown") << 3 << "";
    }
    // The kind is one value for the class: a later factory call changes what every card reports,
    // even one that builds nothing.
    void factory()
    {
        QFETCH(int, kind);
        QFETCH(QString, className);
        // A kind-1 portfolio card is made before the factory call under test; its click later
        // reports whatever kind the factory saw last.
        QScopedPointer<ZamtoLessonItemBase> first(card(1, lesson(0, "Welcome", QString(), "digital_portfolio")));
        QScopedPointer<ZamtoLessonItemBase> made(ZamtoLessonItemBase::createLessonItem(nullptr, kind));
        // The result is null exactly for the rows that expect no class.
        QCOMPARE(made.isNull(), className.isEmpty());
        if (made)
            QCOMPARE(QString::fromLatin1(made->metaObject()->className()), className);
        QSignalSpy clicked(first.data(), &ZamtoLessonItemBase::signal_clickSchoolLessonItem);
        // A portfolio card emits at once on click (see the click rows), so the spy holds the
        // signal without waiting.
        first->clickLessonItem();
        QCOMPARE(clicked.size(), 1);
        // Argument 1 holds the kind from the latest createLessonItem call, not the card's own. In
        // the row "unknown", kind 3 is reported although nothing was built and the card was made
        // with kind 1.
        QCOMPARE(clicked.at(0).at(1).value<LESSON_ZAMTOSCHOOL_TYPE>(), LESSON_ZAMTOSCHOOL_TYPE(kind));
    }

    void click_data()
    {
        // type is the lesson type and locked is the card's lock. emitsAtOnce means the click
        // signal comes during the click itself. downloads means one package is fetched before the
        // signal.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("emitsAtOnce");
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<int>("id");
        // Locked cards neither emit nor download, whatever their type.
        QTest::newRow("locked lesson") << "lesson" << true << false << false << 301;
        QTest::newRow("locked portfolio") << "digital_portfolio" << true << false << false << 302;
        QTest::newRow("portfolio") << "digital_portfolio" << false << true << false << 303;
        QTest::newRow("lesson") << "lesson" << false << false << true << 304;
        QTest::newRow("mastery test") << "test" << false << false << true << 305;
    }
    void click()
    {
        QFETCH(QString, type);
        QFETCH(bool, locked);
        QFETCH(bool, emitsAtOnce);
        QFETCH(bool, downloads);
        QFETCH(int, id);
        // Serves a package built under the temporary root for this id with entry 1; the download
        // is later expected to leave json1 in the lesson folder.
        m_server.setRoute(QByteArray("/packages/") + QByteArray::number(id),
                          TestHttpResponse::file(package(m_root, id, {1})));
        ZoRouterManager *router = ZoRouterManager::instance();
        // The placement flag and the "before" type mark the router as untouched. A downloading
        // click turns the flag off and sets the card's own type; the other rows must leave both as
        // they are.
        router->setPlacementTest(true);
        router->setLessonType(QStringLiteral("before"));
        // No click, in any row, may start the system sound cue.
        QSignalSpy cue(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemStart);
        QScopedPointer<ZamtoLessonItemBase> c(
            card(1, lesson(id, "Lesson", m_server.url(QStringLiteral("packages/%1").arg(id)), type, locked)));
        QSignalSpy clicked(c.data(), &ZamtoLessonItemBase::signal_clickSchoolLessonItem);
        // The card is shown so that the synthetic mouse click reaches it.
        c->show();
        QTest::mouseClick(c.data(), Qt::LeftButton);
        // Only the portfolio has emitted by the time mouseClick returns.
        QCOMPARE(clicked.size(), emitsAtOnce ? 1 : 0);
        if (emitsAtOnce)
            QCOMPARE(clicked.at(0).at(2).toString(), QString());
        QCOMPARE(router->isPlacementTest(), !downloads);
        QCOMPARE(router->getLessonType(), downloads ? type : QStringLiteral("before"));
        if (downloads) {
            // Waits for the download to finish and the deferred signal to arrive.
            QTRY_COMPARE(clicked.size(), 1);
            // Argument 2 now names the folder the package was unpacked into.
            QCOMPARE(clicked.at(0).at(2).toString(), lessonFolder(id));
            QVERIFY(QFile::exists(lessonFolder(id) + "/json1"));
        } else {
            // Rows without a download still wait 50 ms, so that a late signal or request would
            // show up in the counts below.
            QTest::qWait(50);
        }
        // A downloading click fetches the package exactly once.
        QCOMPARE(packageRequests(), downloads ? 1 : 0);
        QCOMPARE(cue.size(), 0);
    }

    void announcement_data()
    {
        // The card filter passes an announcement on only when three things hold. The id must match
        // the card's lesson, the tag must be exactly "ZamtoLessonItem" (case counts) and no
        // placement test may be running.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("placementTest");
        QTest::addColumn<bool>("taken");
        QTest::newRow("this lesson") << 41 << "ZamtoLessonItem" << false << true;
        QTest::newRow("another lesson") << 42 << "ZamtoLessonItem" << false << false;
        QTest::newRow("placement test's tag") << 41 << "zamtoPlaceMentTest" << false << false;
        QTest::newRow("tag in other case") << 41 << "zamtolessonitem" << false << false;
        QTest::newRow("during a placement test") << 41 << "ZamtoLessonItem" << true << false;
    }
    // Every card hears every finished download; cards of the announced lesson pass it on, all of them.
    void announcement()
    {
        QFETCH(int, id);
        QFETCH(QString, tag);
        QFETCH(bool, placementTest);
        QFETCH(bool, taken);
        // Three kind-2 cards, two of them for lesson 41, so one announcement must reach both cards
        // of that lesson and neither of the others.
        QScopedPointer<ZamtoLessonItemBase> a(card(2, lesson(41, "A")));
        QScopedPointer<ZamtoLessonItemBase> twin(card(2, lesson(41, "A again")));
        QScopedPointer<ZamtoLessonItemBase> other(card(2, lesson(43, "B")));
        QSignalSpy aSpy(a.data(), &ZamtoLessonItemBase::signal_clickSchoolLessonItem);
        QSignalSpy twinSpy(twin.data(), &ZamtoLessonItemBase::signal_clickSchoolLessonItem);
        QSignalSpy otherSpy(other.data(), &ZamtoLessonItemBase::signal_clickSchoolLessonItem);
        // The placement flag is read when the announcement arrives, so it is set before the emit.
        ZoRouterManager::instance()->setPlacementTest(placementTest);
        // Emits straight on the shared download dialog, as a finished download would.
        emit downlodeWidget::instance()->signal_downloadZipFileSuccess("/data/41quenbar.zip", id, tag);
        // The check runs right after the emit, with no wait, so delivery happens within the emit
        // call.
        QCOMPARE(aSpy.size(), taken ? 1 : 0);
        QCOMPARE(twinSpy.size(), taken ? 1 : 0);
        QCOMPARE(otherSpy.size(), 0);
        if (taken) {
            // Each card passes on its own record: the first card sends "A", not its twin's name.
            QCOMPARE(aSpy.at(0).at(0).value<kivrangetLessonInfo>().name, QString("A"));
            // The folder is the announced path without its ".zip": "/data/41quenbar.zip" gives
            // "/data/41quenbar".
            QCOMPARE(aSpy.at(0).at(2).toString(), QString("/data/41quenbar"));
        }
    }

    void rates_data()
    {
        // text is the expected label text, and bar is the expected progress value; an empty text
        // marks a card that shows its description instead of rates.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bar");
        QTest::newRow("junior half") << 1 << 5 << "lesson" << 0.5 << "50%" << 50;
        // The label keeps the decimals and the bar drops them: 0.9999 shows "99.99%" with bar 99;
        // 0.333333 shows "33.3333%" with bar 33.
        QTest::newRow("junior nearly all") << 1 << 5 << "lesson" << 0.9999 << "99.99%" << 99;
        QTest::newRow("junior a third") << 1 << 5 << "lesson" << 0.333333 << "33.3333%" << 33;
        QTest::newRow("junior all") << 1 << 5 << "lesson" << 1.0 << "100%" << 100;
        // Lesson id 0 shows no rates, whatever the rate, on junior and primary cards alike.
        QTest::newRow("junior lesson 0") << 1 << 0 << "lesson" << 0.5 << "" << 0;
        QTest::newRow("junior portfolio") << 1 << 5 << "digital_portfolio" << 0.5 << "" << 0;
        QTest::newRow("primary") << 2 << 5 << "lesson" << 0.875 << "87.5%" << 87;
        QTest::newRow("primary lesson 0") << 2 << 0 << "lesson" << 0.875 << "" << 0;
    }
    // A real lesson shows its rates; lesson 0 and the portfolio show their description instead.
    void rates()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QString, type);
        QFETCH(double, rate);
        QFETCH(QString, text);
        QFETCH(int, bar);
        QJsonObject o = lesson(id, "Lesson 1", QString(), type);
        // The same rate goes into accuracy and completion, so both labels and both bars expect the
        // same values.
        o.insert("accuracy", rate);
        o.insert("completion_rate", rate);
        QScopedPointer<ZamtoLessonItemBase> c(card(kind, o));
        // The card must be shown for isVisible to report the layout's choice.
        c->show();
        const bool rates = !text.isEmpty();
        QCOMPARE(part(c.data(), "label_name")->text(), QString("Lesson 1"));
        QCOMPARE(part(c.data(), "label_description")->isVisible(), !rates);
        // The description text is set even while it is hidden; it comes from the lesson fixture.
        QCOMPARE(part(c.data(), "label_description")->text(), QString("Talk about your school day."));
        QCOMPARE(part<QWidget>(c.data(), "widget")->isVisible(), rates);
        QCOMPARE(part<QWidget>(c.data(), "widget_2")->isVisible(), rates);
        // Cards without rates have nothing more to check.
        if (!rates)
            return;
        QCOMPARE(part(c.data(), "label_accuracy")->text(), text);
        QCOMPARE(part(c.data(), "label_completion")->text(), text);
        QCOMPARE(part<QProgressBar>(c.data(), "progressAccuracy")->value(), bar);
        QCOMPARE(part<QProgressBar>(c.data(), "progressCompletion")->value(), bar);
    }

    void seniorHighShowsDescriptionAndAccuracy()
    {
        // Only texts are checked here, so the card is never shown. Nothing is inserted into the
        // record, so the 87.5% comes from the fixture's lesson.
        QScopedPointer<ZamtoLessonItemBase> c(card(0, lesson(0, "Reading")));
        QCOMPARE(part(c.data(), "label_name")->text(), QString("Reading"));
        QCOMPARE(part(c.data(), "label_text")->text(), QString("Talk about your school day."));
        QCOMPARE(part(c.data(), "label_Num")->text(), QString("87.5%"));
        QCOMPARE(part(c.data(), "label_type")->text(), QString("Accuracy"));
    }

    void lockPicture_data()
    {
        // panel is the name of the lock widget, which differs by kind. picture must appear in its
        // style sheet, and size is its expected geometry after sizing for 1920x1200.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("senior high") << 0 << "widget_lock" << "lesson_high_lock.png" << QSize(868, 502);
        // The card's full rectangle.
        QTest::newRow("junior middle") << 1 << "mWidgetLock" << "lesson_middle_lock.png" << QSize(500, 744);
        QTest::newRow("primary") << 2 << "widget_lock" << "primary_lesson_bg_lock.png" << QSize(500, 868);
    }
    // The lock lies over the card, also once the grid has sized the card for a large window.
    void lockPicture()
    {
        QFETCH(int, kind);
        QFETCH(QString, panel);
        QFETCH(QString, picture);
        QFETCH(QSize, size);
        // The card's scale follows the window, so the window takes the large size before any card
        // is built.
        windowSize(QSize(1920, 1200));
        // The panel must exist on both cards, but shows the lock picture only on the locked one.
        for (bool locked : {false, true}) {
            QScopedPointer<ZamtoLessonItemBase> c(card(kind, lesson(7, "Lesson", QString(), "lesson", locked)));
            c->show();
            // Sizes the card as the grid would for a 1920x1200 page.
            c->updateItemSize(1920, 1200);
            // Processes pending events so that the sizing has reached the lock's geometry and
            // style before they are read.
            QTest::qWait(0);
            QWidget *lock = c->findChild<QWidget *>(panel);
            QVERIFY(lock);
            // An unlocked card may hide the panel or leave the picture out; either makes the left
            // side false.
            QCOMPARE(lock->isVisible() && lock->styleSheet().contains(picture), locked);
            if (locked)
                QCOMPARE(lock->geometry(), QRect(QPoint(0, 0), size));
        }
        // Puts the window back to the 960x600 that the other tests start from.
        windowSize(QSize(960, 600));
    }

    // The lock's badge lies on the lesson's picture: its name, description and rates stay readable.
    void lockLeavesTheTextsReadable_data() { lockPicture_data(); }
    // Reuses the lockPicture rows but reads only the kind and the panel name.
    void lockLeavesTheTextsReadable()
    {
        QFETCH(int, kind);
        QFETCH(QString, panel);
        QScopedPointer<ZamtoLessonItemBase> c(card(kind, lesson(7, "Unit 2 Reading", QString(), "lesson", true)));
        c->show();
        c->updateItemSize(960, 600);
        // Waits until the card is on screen, so that the geometries compared below are the
        // laid-out ones.
        QVERIFY(QTest::qWaitForWindowExposed(c.data()));
        // Lists the texts whose widgets the lock panel covers; the list is printed when the check
        // fails.
        const QStringList covered = textsUnderLock(c.data(), c->findChild<QWidget *>(panel));
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join('\n')));
    }

    void primarySkin_data()
    {
        // schoolType is set on the data manager before the card is built. panel is the back
        // picture and bar is the accuracy bar's colour before sizing. Type 3 takes the MOVE ON
        // picture but the LET'S START colour.
        QTest::addColumn<int>("schoolType");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("bar");
        QTest::newRow("LET'S START") << 1 << "startUnitBack.png" << "#91c458";
        QTest::newRow("MOVE ON") << 2 << "moveUnitItemBack.png" << "#3fadbb";
        QTest::newRow("other primary") << 3 << "moveUnitItemBack.png" << "#91c458";
    }
    // The track's panel picture stays; the bar colours give way to the one look of a sized card.
    void primarySkin()
    {
        QFETCH(int, schoolType);
        QFETCH(QString, panel);
        QFETCH(QString, bar);
        // The card's first look is checked right after construction, so the school type must be in
        // place before card is called.
        ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(schoolType));
        QScopedPointer<ZamtoLessonItemBase> c(card(2, lesson(7, "Lesson")));
        QVERIFY(part<QWidget>(c.data(), "ZamtoLessonItemWidgetBack")->styleSheet().contains(panel));
        QVERIFY(part<QProgressBar>(c.data(), "progressAccuracy")->styleSheet().contains(bar));
        // Sizing keeps the back picture but replaces the bar styles.
        c->updateItemSize(960, 600);
        QVERIFY(part<QWidget>(c.data(), "ZamtoLessonItemWidgetBack")->styleSheet().contains(panel));
        // After sizing, every school type shows the same bar colour and rounded completion bar.
        QVERIFY(part<QProgressBar>(c.data(), "progressAccuracy")->styleSheet().contains("#17b6fe"));
        QVERIFY(part<QProgressBar>(c.data(), "progressCompletion")->styleSheet().contains("border-radius:5px"));
    }

    void sizes_data()
    {
        // window is the main window's size, pageWidth is the width handed to updateItemSize, and
        // size is the fixed size the card takes.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<QSize>("size");
        // Junior cards scale with the window: 250x372 at 960x600 doubles to 500x744 at 1920x1200,
        // with the page width unchanged.
        QTest::newRow("junior, small window") << 1 << QSize(960, 600) << 960 << QSize(250, 372);
        QTest::newRow("junior, large window") << 1 << QSize(1920, 1200) << 960 << QSize(500, 744);
        QTest::newRow("primary, large window") << 2 << QSize(1920, 1200) << 960 << QSize(510, 878);
        // The senior-high card follows the page's width, not the window.
        QTest::newRow("senior high, wide page") << 0 << QSize(960, 600) << 1440 << QSize(651, 376);
    }
    void sizes()
    {
        QFETCH(int, kind);
        QFETCH(QSize, window);
        QFETCH(int, pageWidth);
        QFETCH(QSize, size);
        // The window size is set and awaited before the card is built and sized.
        windowSize(window);
        QScopedPointer<ZamtoLessonItemBase> c(card(kind, lesson(7, "Lesson")));
        // The page's width and a fixed height of 600 are handed to the card, as the grid would.
        c->updateItemSize(pageWidth, 600);
        // Equal minimum and maximum sizes mean the card is fixed at that size.
        QCOMPARE(c->minimumSize(), size);
        QCOMPARE(c->maximumSize(), size);
        // Restores the small window for the tests that follow.
        windowSize(QSize(960, 600));
    }
};

QTEST_MAIN(tst_ZamtoLessonItem)
#include "tst_zamtolessonitem.moc"
