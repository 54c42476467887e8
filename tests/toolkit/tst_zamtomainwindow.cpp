/*
 * Tests the ZamtoMainWindow singleton: its starting state, the page map keyed by PAGE_ constants,
 * the loading overlay with its give-up timer and toast, the resize signal, the loading animation,
 * and when a page scrolls. All slots share one window, so cleanup hides the overlay, restores the
 * 30000 ms timeout and deletes toasts after every slot. Pages added by one slot stay registered
 * for the slots that follow. EventProbe records when the overlay is hidden, and the timer test
 * compares that moment with its deadline.
 */
#include "promptmessagewidget.h"
#include "toolkitinit.h"
#include "zamtomainwindow.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

namespace {
// Every toast now parented to the window. cleanup deletes them and the give-up test counts them.
QList<promptMessageWidget *> toasts()
{
    return ZamtoMainWindow::instance()->findChildren<promptMessageWidget *>();
}
}

namespace {
// Calls back when the watched widget receives an event of the given type.
class EventProbe : public QObject
{
public:
    // The probe installs itself as the event filter of the watched object, and calls back for
    // every matching event.
    EventProbe(QObject *watched, QEvent::Type type, std::function<void()> seen) : m_type(type), m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        // Returning false lets the event through, so the probe only observes.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};
} // namespace

class TestZamtoMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void singletonStartsHidden();
    void showingAPageNeverAddedKeepsCurrent();
    void replacingMasteryTestShowsNewPage();
    void deletedPageIsNotShownThroughItsOldKey();
    void secondShowLoadingRestartsGiveUp();
    void giveUpShowsToast();
    void hideLoadingWhenIdle();
    void resizeAnnounced();
    void loadingAnimationPlays();
    void pageFitsWithoutScrolling_data();
    void pageFitsWithoutScrolling();
};

void TestZamtoMainWindow::initTestCase()
{
    initToolkit();
}

void TestZamtoMainWindow::cleanup()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    window->hideLoading();
    window->setLoadingTimeout(30000);
    // Deleting toasts here keeps the give-up test's count at exactly one.
    qDeleteAll(toasts());
}

void TestZamtoMainWindow::singletonStartsHidden()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    QCOMPARE(ZamtoMainWindow::instance(), window);
    QVERIFY(!window->isVisible());
    // The default size is 960x600, and later slots assume this geometry.
    QCOMPARE(window->size(), QSize(960, 600));
    QCOMPARE(window->loadingTimeout(), 30000);
    QVERIFY(window->loadingOverlay()->isHidden());
    QCOMPARE(window->loadingOverlay()->objectName(), QStringLiteral("loadingBackWidget"));
}

void TestZamtoMainWindow::showingAPageNeverAddedKeepsCurrent()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    auto *home = new QLabel(QStringLiteral("home"));
    window->addWidget(PAGE_MAIN, home);
    window->showWidgetPage(PAGE_MAIN);
    QCOMPARE(window->currentPage(), home);
    // PAGE_MASTERY_TEST has not been added yet when this slot runs, so showing it must leave the
    // home page current.
    window->showWidgetPage(PAGE_MASTERY_TEST);
    QCOMPARE(window->currentPage(), home);
}

void TestZamtoMainWindow::replacingMasteryTestShowsNewPage()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    auto *first = new QLabel(QStringLiteral("test 1"));
    window->addWidget(PAGE_MASTERY_TEST, first);
    window->showWidgetPage(PAGE_MASTERY_TEST);
    QCOMPARE(window->currentPage(), first);

    auto *second = new QLabel(QStringLiteral("test 2"));
    // The old page is removed from the window before another is added under the same key. The test
    // then deletes it itself.
    window->removeWidget(first);
    window->addWidget(PAGE_MASTERY_TEST, second);
    window->showWidgetPage(PAGE_MASTERY_TEST);
    QCOMPARE(window->currentPage(), second);
    delete first;
}

void TestZamtoMainWindow::deletedPageIsNotShownThroughItsOldKey()
{
    // A page deleted by its owner leaves its key behind; a new page that happens to get the
    // same address must not be shown through that key.
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    auto *home = new QLabel(QStringLiteral("home"));
    window->addWidget(PAGE_MAIN, home);
    auto *grade = new QLabel(QStringLiteral("lesson grid"));
    window->addWidget(PAGE_GRADE, grade);
    // The page is deleted without removeWidget, so the next allocation may reuse its address.
    delete grade;
    auto *task = new QLabel(QStringLiteral("homework"));
    window->addWidget(PAGE_TASK_COURSE, task);
    window->showWidgetPage(PAGE_MAIN);
    // The key of the deleted page must leave the current page as it is.
    window->showWidgetPage(PAGE_GRADE);
    QCOMPARE(window->currentPage(), home);
    window->showWidgetPage(PAGE_TASK_COURSE);
    QCOMPARE(window->currentPage(), task);
}

void TestZamtoMainWindow::secondShowLoadingRestartsGiveUp()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // With a 300 ms timeout and a second showLoading about 200 ms later, a restarted timer hides
    // the overlay near 500 ms, while the first call's deadline would fall near 300 ms.
    window->setLoadingTimeout(300);
    QElapsedTimer clock;
    clock.start();
    window->showLoading(QString());
    QVERIFY(!window->loadingOverlay()->isHidden());
    // The overlay covers the whole 960x600 window.
    QCOMPARE(window->loadingOverlay()->geometry(), QRect(0, 0, 960, 600));
    QTest::qWait(200);
    const qint64 second = clock.elapsed();
    window->showLoading(QString());
    // The overlay stays past the first call's deadline and goes at the second one's (a coarse
    // timer may fire 5% early, and it drops the part of a millisecond of its deadline as well:
    // 284 ms was seen); a busy machine can only make it go later.
    qint64 hiddenAt = -1;
    // HideToParent arrives when the overlay is hidden. Only the first time is kept.
    EventProbe probe(window->loadingOverlay(), QEvent::HideToParent, [&] {
        if (hiddenAt < 0)
            hiddenAt = clock.elapsed();
    });
    QTRY_VERIFY_WITH_TIMEOUT(window->loadingOverlay()->isHidden(), 30000);
    // If second is 200, hiddenAt must be at least 484.
    QVERIFY2(hiddenAt >= second + 284, qPrintable(QStringLiteral("%1 %2").arg(second).arg(hiddenAt)));
    QVERIFY(!window->isLoading());
}

void TestZamtoMainWindow::giveUpShowsToast()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // After 50 ms with no hideLoading, the window gives up: it hides the overlay and shows exactly
    // one toast with the message below.
    window->setLoadingTimeout(50);
    window->showLoading(QString());
    QTRY_COMPARE(toasts().size(), 1);
    QCOMPARE(toasts().first()->messageText(),
             QStringLiteral("数据加载缓慢,请检查网络连接状态,然后重新尝试！"));
    QVERIFY(window->loadingOverlay()->isHidden());
}

void TestZamtoMainWindow::hideLoadingWhenIdle()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // hideLoading with nothing showing must leave the window idle, just as it does right after
    // showLoading.
    window->hideLoading();
    QVERIFY(window->loadingOverlay()->isHidden());
    QVERIFY(!window->isLoading());
    window->showLoading(QString());
    window->hideLoading();
    QVERIFY(window->loadingOverlay()->isHidden());
    QVERIFY(!window->isLoading());
}

void TestZamtoMainWindow::resizeAnnounced()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    window->show();
    // The window is shown and exposed first, so the resizes really happen and each one emits
    // signalUISizeChange once.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSignalSpy spy(window, &ZamtoMainWindow::signalUISizeChange);
    window->resize(1200, 750);
    QTRY_COMPARE(spy.count(), 1);
    window->resize(960, 600);
    QTRY_COMPARE(spy.count(), 2);
    window->hide();
}

void TestZamtoMainWindow::loadingAnimationPlays()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    window->show();
    window->showLoading(QString());
    auto *label = window->loadingOverlay()->findChild<QLabel *>();
    QVERIFY(label);
    // QTRY_VERIFY waits, since the first frame of the animation may appear only after events are
    // processed.
    QTRY_VERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(label->size(), QSize(128, 128));
    // The 128x128 label sits at the centre of the overlay, which covers the window.
    QCOMPARE(label->geometry().center(), QRect(0, 0, 960, 600).center());
    window->hideLoading();
    window->hide();
}

QTEST_MAIN(TestZamtoMainWindow)
#include "tst_zamtomainwindow.moc"

// A page of wrapped lines fits the window however much room the lines would like; only a page
// whose minimum height is taller than the window scrolls.
void TestZamtoMainWindow::pageFitsWithoutScrolling_data()
{
    QTest::addColumn<int>("minimumHeight");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("wrapped lines, small minimum") << 0 << false;
    // A minimum height of 900 is more than the window's 600, so that page must scroll.
    QTest::newRow("minimum taller than the window") << 900 << true;
}

void TestZamtoMainWindow::pageFitsWithoutScrolling()
{
    QFETCH(int, minimumHeight);
    QFETCH(bool, scrolls);
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    window->resize(960, 600);
    auto *page = new QWidget;
    page->setMinimumHeight(minimumHeight);
    auto *layout = new QVBoxLayout(page);
    // Twelve word-wrapped labels, each four copies of a sentence, would like more height than the
    // window has.
    for (int i = 0; i < 12; ++i) {
        auto *line = new QLabel(QString("A line that wraps when the page is narrow, number %1. ").arg(i).repeated(4));
        line->setWordWrap(true);
        layout->addWidget(line);
    }
    auto *foot = new QLabel(QStringLiteral("foot"));
    layout->addWidget(foot);
    window->addWidget(PAGE_COURSE, page);
    window->showWidgetPage(PAGE_COURSE);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Several rounds of layout requests and events, so the nested layouts of the page and the
    // scroll area settle before measuring.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // The window's scroll area named "scrollArea" holds the shown page.
    auto *area = window->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    QCOMPARE(area->verticalScrollBar()->isVisible(), scrolls);
    if (!scrolls)
        QVERIFY(foot->mapTo(window, QPoint(0, foot->height())).y() <= window->height());
    // The page is removed and deleted, so later slots don't find it under PAGE_COURSE.
    window->removeWidget(page);
    delete page;
    window->hide();
}
