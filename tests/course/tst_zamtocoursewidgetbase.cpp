/*
 * Tests ZamtoCourseWidgetBase, the base of the course part widgets, through ProbeWidget, which
 * opens the video members a subclass sets and the idle timer. CourseServiceFakes replaces the
 * course services, and its start and end calls drive the widget through lesson audio, cues,
 * recording, playback and speech. The tests cover how the widget locks itself and the course
 * page's bottom bar, the idle question, the video's size and ownership, and delayed requests for
 * the next event, the part's end, or a skip of a type. initTestCase points the router's page
 * factory at StandInCoursePage, so the router's course page records the bottom bar's state; init
 * resets that state, the toasts and the router's stop-media flag before each test. Static delays
 * and intervals that a test changes are set back at its end.
 */
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "fakemediabackend.h"
#include "mediaplaymanager.h"
#include "tempdataroot.h"
#include "underdevelopmentwidget.h"
#include "zamtocoursefinish.h"
#include "zamtocoursewidgetbase.h"
#include "zamtomainwindow.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

// Records what the router hands the course page.
class StandInCoursePage : public QWidget, public ZoCoursePageHandle
{
    Q_OBJECT
public:
    // Returns the page itself, so the router uses this object as its course page.
    QWidget *widget() override { return this; }
    void setCourseNum(int, int, const QString &) override {}
    void initMainCourseData(const QVector<kivranevents> &) override {}
    void setSchoolType(int) override {}
    void setBottomStripVisible(bool) override {}
    // This is the only override that keeps its input; the test reads bottomEnabled to see whether
    // the bottom bar is locked.
    void setBottomControlEnabled(bool enabled) override { bottomEnabled = enabled; }
    bool bottomEnabled = true;
signals:
    void signal_currentCourseFinish();
};

// Opens the members a subclass sets.
class ProbeWidget : public ZamtoCourseWidgetBase
{
    Q_OBJECT
public:
    using ZamtoCourseWidgetBase::ZamtoCourseWidgetBase;
    // Sets the protected members and then calls updateVideoWidget, which gives the video the fixed
    // size that videoSize checks.
    void setVideo(QWidget *video, bool large)
    {
        m_videoWidget = video;
        m_isLargeVideo = large;
        updateVideoWidget();
    }
    // True while the idle timer counts toward the question about continuing.
    bool idleRunning() const { return m_idleTimer->isActive(); }
};

class tst_ZamtoCourseWidgetBase : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    StandInCoursePage *m_page = nullptr;

    static kivranevents event(const QString &type, const QString &text = QString())
    {
        kivranevents e;
        e.type = type;
        e.text = text;
        return e;
    }
    static QStringList types(const QVector<kivranevents> &events)
    {
        QStringList result;
        for (const kivranevents &e : events)
            result << e.type;
        return result;
    }

private slots:
    void initTestCase()
    {
        CourseServiceFakes::install();
        ZoPageFactories f;
        // The factory stores each page it builds in m_page; calling coursePage now builds it, so
        // m_page is set before init first dereferences it.
        f.coursePage = [this] { return m_page = new StandInCoursePage; };
        ZoRouterManager::setPageFactories(f);
        ZoRouterManager::instance()->coursePage();
    }
    void init()
    {
        coursetest::closeToasts();
        ZoRouterManager::instance()->setStopMediaFlag(false);
        // Set back to true because the system cue tests expect it to turn false and then true
        // again.
        m_page->bottomEnabled = true;
    }

    void operationLocksTheWidget_data()
    {
        using Step = void (*)();
        // Each step goes into the row as a void pointer and is cast back to a function pointer
        // before it is called; capture-free lambdas convert to Step.
        QTest::addColumn<void *>("start");
        QTest::addColumn<void *>("finish");
        QTest::newRow("lesson audio") << (void *)(Step)CourseServiceFakes::mediaStarts
                                      << (void *)(Step)[] { CourseServiceFakes::mediaEnds("x"); };
        QTest::newRow("cue") << (void *)(Step)CourseServiceFakes::cueStarts
                             << (void *)(Step)[] { CourseServiceFakes::cueEnds(QString()); };
        QTest::newRow("recording") << (void *)(Step)CourseServiceFakes::recordingStarts
                                   << (void *)(Step)CourseServiceFakes::recordingStops;
        QTest::newRow("playback") << (void *)(Step)CourseServiceFakes::playbackStarts
                                  << (void *)(Step)CourseServiceFakes::playbackStops;
        QTest::newRow("speech") << (void *)(Step)CourseServiceFakes::speechStarts
                                << (void *)(Step)[] { CourseServiceFakes::speechResult("{}"); };
    }
    void operationLocksTheWidget()
    {
        QFETCH(void *, start);
        QFETCH(void *, finish);
        ProbeWidget locked;
        ProbeWidget reading;
        // With setIsSetEnabled(false) a widget keeps itself enabled while an operation runs, as
        // the check on reading shows.
        reading.setIsSetEnabled(false);
        QVERIFY(locked.idleRunning());

        // Starting any operation disables the locking widget and stops its idle timer; the
        // matching end enables it again and restarts the timer.
        reinterpret_cast<void (*)()>(start)();
        QVERIFY(!locked.isEnabled());
        QVERIFY(reading.isEnabled());
        QVERIFY(!locked.idleRunning());

        reinterpret_cast<void (*)()>(finish)();
        QVERIFY(locked.isEnabled());
        QVERIFY(locked.idleRunning());
    }

    void systemCueListLocksTheBottomBarUntilAfterTheEnd()
    {
        ProbeWidget widget;
        auto *backend = qobject_cast<FakeMediaBackend *>(MediaPlayManager::instance()->backend());
        QVERIFY(backend);
        backend->setDefaultDuration(5000);
        // A cue started with the invoker "system" is the kind that locks the page's bottom bar as
        // well.
        MediaPlayManager::instance()->startPlayMidea("intro.mp3", 0, 1000, "system");
        QCOMPARE(MediaPlayManager::instance()->getInvokerStr(), QString("system"));
        CourseServiceFakes::mediaStarts();
        QVERIFY(!m_page->bottomEnabled);
        QVERIFY(!widget.isEnabled());

        QElapsedTimer sinceEnd;
        sinceEnd.start();
        // At the system cue's end the widget is enabled at once, but the bottom bar only after the
        // delay.
        CourseServiceFakes::mediaEnds("system");
        QVERIFY(widget.isEnabled());
        QVERIFY(!m_page->bottomEnabled);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->bottomEnabled, 30000);
        // Not before the delay (1 s; a coarse timer may fire up to 5% early, and drops the part
        // of a millisecond of its deadline). A busy machine can only make it later.
        QVERIFY2(sinceEnd.elapsed() >= 949, qPrintable(QString::number(sinceEnd.elapsed())));
        MediaPlayManager::instance()->mediaPlayStop();
    }

    // The widget that ends the introductory cues is often replaced at once; the bar must not
    // stay locked because its widget went away before the delay ran out.
    void bottomBarComesBackAfterItsWidgetIsGone()
    {
        // A 100 ms delay keeps the wait short; the usual 1000 ms is restored at the end.
        ZamtoCourseWidgetBase::setBottomEnableDelay(100);
        auto *widget = new ProbeWidget;
        MediaPlayManager::instance()->startPlayMidea("intro.mp3", 0, 1000, "system");
        CourseServiceFakes::mediaStarts();
        QVERIFY(!m_page->bottomEnabled);
        CourseServiceFakes::mediaEnds("system");
        // Deleted after the cue has ended but before the delay has run out; the bar must still be
        // enabled again.
        delete widget;
        QTRY_VERIFY_WITH_TIMEOUT(m_page->bottomEnabled, 30000);
        MediaPlayManager::instance()->mediaPlayStop();
        ZamtoCourseWidgetBase::setBottomEnableDelay(1000);
    }

    void idleQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("leaves");
        // Leaving the box until it times out and closing it both leave the part, with
        // signal_backPartList and the idle timer stopped; confirming keeps the part and lets the
        // question come again.
        QTest::newRow("left unanswered until it closes itself") << int(MessageBoxAnswerer::Leave) << true;
        QTest::newRow("closed") << int(MessageBoxAnswerer::Close) << true;
        QTest::newRow("confirmed") << int(MessageBoxAnswerer::Confirm) << false;
    }
    void idleQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, leaves);
        // A 50 ms idle interval and a one second prompt make the question come quickly and time
        // out within a second.
        ZamtoCourseWidgetBase::setIdleInterval(50);
        ZamtoCourseWidgetBase::setIdlePromptSeconds(1);
        MessageBoxAnswerer answerer;
        answerer.enqueue(MessageBoxAnswerer::Answer(answer));
        ProbeWidget widget;
        QSignalSpy back(&widget, &ZamtoCourseWidgetBase::signal_backPartList);
        QVERIFY(coursetest::waitFor([&] { return !answerer.boxes().isEmpty(); }));
        // The first box's title and question, in that pair order.
        QCOMPARE(answerer.boxes().first(),
                 qMakePair(QString::fromUtf8("提示"), QString::fromUtf8("是否继续学习当前课程？")));
        if (leaves) {
            QTRY_COMPARE_WITH_TIMEOUT(back.count(), 1, 30000);
            QVERIFY(!widget.idleRunning());
        } else {
            // Asked again after another idle interval.
            QVERIFY(coursetest::waitFor([&] { return answerer.boxes().size() == 2; }));
            QCOMPARE(back.count(), 0);
        }
        // Stopped, and the defaults of 300000 ms and 30 s set back, so that later tests are not
        // asked.
        widget.stopIdleTimer();
        ZamtoCourseWidgetBase::setIdleInterval(300000);
        ZamtoCourseWidgetBase::setIdlePromptSeconds(30);
    }

    void widgetDeletedWhileAskingIsSafe()
    {
        ZamtoCourseWidgetBase::setIdleInterval(20);
        ZamtoCourseWidgetBase::setIdlePromptSeconds(1);
        MessageBoxAnswerer answerer;
        answerer.enqueue(MessageBoxAnswerer::Leave);
        QPointer<ProbeWidget> widget = new ProbeWidget;
        // Set back after the widget is built; the wait below shows that this widget's first
        // question still comes.
        ZamtoCourseWidgetBase::setIdleInterval(300000);
        QVERIFY(coursetest::waitFor([&] { return !answerer.boxes().isEmpty(); }));
        // The host leaves the part while the question is open; the box then times out.
        widget->deleteLater();
        QTRY_VERIFY_WITH_TIMEOUT(widget.isNull(), 30000);
        // The box has timed out (a second, or what a busy machine makes of it) and gone.
        const auto boxOpen = [] {
            // Looks among the top-level widgets for a visible one of the message box class.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->inherits("MesgBoxWidhget") && w->isVisible())
                    return true;
            return false;
        };
        QVERIFY(coursetest::waitFor([&] { return !boxOpen(); }));
        // Gives the event loop time after the box has gone, so anything it still does with the
        // deleted widget happens inside this test.
        QTest::qWait(200);
        ZamtoCourseWidgetBase::setIdlePromptSeconds(30);
    }

    void videoSize_data()
    {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QSize>("expected");
        // The expected sizes fit a height of 0.7 or 0.32 of the window's with a 16:9 width rounded
        // down: 600 times 0.7 is 420, and 420 times 16/9 is about 746.7, so 746.
        QTest::newRow("600 large") << 600 << true << QSize(746, 420);
        QTest::newRow("600 small") << 600 << false << QSize(341, 192);
        QTest::newRow("750 large") << 750 << true << QSize(933, 525);
        QTest::newRow("750 small") << 750 << false << QSize(426, 240);
    }
    void videoSize()
    {
        QFETCH(int, windowHeight);
        QFETCH(bool, large);
        QFETCH(QSize, expected);
        ZamtoMainWindow::instance()->setGeometry(0, 0, 1200, windowHeight);
        // The router's main widget rect follows the main window's height, which is the height the
        // video size is worked from.
        QCOMPARE(ZoRouterManager::instance()->getMainWidgetRect().height(), windowHeight);
        ProbeWidget widget;
        QWidget video;
        widget.setVideo(&video, large);
        // Equal minimum and maximum sizes mean the video has a fixed size.
        QCOMPARE(video.minimumSize(), expected);
        QCOMPARE(video.maximumSize(), expected);
    }

    void stopPlayMediaClosesTheGateAndKeepsTheVideo()
    {
        QPointer<QWidget> video = new QWidget;
        {
            ProbeWidget widget;
            video->setParent(&widget);
            widget.setVideo(video, true);
            // Stopping closes the router's media gate and takes the video off the widget, so it
            // outlives the widget and the test deletes it.
            widget.stopPlayMedia(false);
            QVERIFY(ZoRouterManager::instance()->getStopMediaFlag());
            QVERIFY(!video->parent());
        }
        QVERIFY(video); // outlived the widget
        delete video;
    }

    void closedWidgetKeepsTheVideo()
    {
        QPointer<QWidget> video = new QWidget;
        {
            ProbeWidget widget;
            video->setParent(&widget);
            widget.setVideo(video, true);
            // Closing the widget also takes the video off it.
            widget.close();
            QVERIFY(!video->parent());
        }
        QVERIFY(video);
        delete video;
    }

    // A delayed request for the next event, or for the end of the part, belongs to the event it
    // was made for; a widget has one such request at a time, the latest.
    void delayedNext_data()
    {
        // asked is the first request, meanwhile is what happens before that request's 20 ms run
        // out, and nexts and ends are the signals expected after the wait.
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("nexts");
        QTest::addColumn<int>("ends");
        QTest::newRow("nothing") << "next" << "" << 1 << 0;
        QTest::newRow("a second request") << "next" << "next" << 1 << 0;
        QTest::newRow("the host stops the widget") << "next" << "stop" << 0 << 0;
        QTest::newRow("the host closes the widget") << "next" << "close" << 0 << 0;
        QTest::newRow("the host leaves, gate closed") << "next" << "gate" << 0 << 0;
        QTest::newRow("end of the part") << "end" << "" << 0 << 1;
        QTest::newRow("end, then the next event") << "end" << "next" << 1 << 0;
        QTest::newRow("next event, then the end") << "next" << "end" << 0 << 1;
        QTest::newRow("end, the host stops the widget") << "end" << "stop" << 0 << 0;
        QTest::newRow("end, the host closes the widget") << "end" << "close" << 0 << 0;
        QTest::newRow("end, the host leaves, gate closed") << "end" << "gate" << 0 << 0;
        // A skip past the events of a type counts as neither; "skips" below.
        QTest::newRow("skip of a type") << "skip" << "" << 0 << 0;
        QTest::newRow("skip, then the next event") << "skip" << "next" << 1 << 0;
        QTest::newRow("end, then a skip") << "end" << "skip" << 0 << 0;
        QTest::newRow("skip, the host stops the widget") << "skip" << "stop" << 0 << 0;
        QTest::newRow("skip, the host leaves, gate closed") << "skip" << "gate" << 0 << 0;
    }
    void delayedNext()
    {
        QFETCH(QString, asked);
        QFETCH(QString, meanwhile);
        QFETCH(int, nexts);
        QFETCH(int, ends);
        ProbeWidget widget;
        QSignalSpy next(&widget, &ZamtoCourseWidgetBase::signal_playNext);
        QSignalSpy end(&widget, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        QSignalSpy skips(&widget, &ZamtoCourseWidgetBase::signal_type_finish);
        // "next" maps to delayPlayNext, "skip" to delayTypeFinish for match_and_listen, and
        // anything else to delayPartFinish, each with 20 ms.
        const auto request = [&widget](const QString &what) {
            if (what == "next")
                widget.delayPlayNext(20);
            else if (what == "skip")
                widget.delayTypeFinish(QStringLiteral("match_and_listen"), 20);
            else
                widget.delayPartFinish(20);
        };
        request(asked);
        // A later request replaces the earlier one: "end, then the next event" brings one next and
        // no end.
        if (meanwhile == "next" || meanwhile == "end" || meanwhile == "skip")
            request(meanwhile);
        else if (meanwhile == "stop")
            widget.stopPlayMedia(false);
        else if (meanwhile == "close")
            widget.close();
        else if (meanwhile == "gate")
            ZoRouterManager::instance()->setStopMediaFlag(true);
        // Neither at once nor more than once.
        QCOMPARE(next.count() + end.count(), 0);
        // A skip is reported only when it is the latest request and nothing stops the widget:
        // "end, then a skip" reports it, while "skip, the host stops the widget" does not.
        const bool skipWins = (meanwhile == "skip") || (asked == "skip" && meanwhile.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(next.count() >= nexts && end.count() >= ends && skips.count() >= int(skipWins), 30000);
        // Waits four times the 20 ms delay after the expected counts are reached, to catch a late
        // second signal.
        QTest::qWait(80);
        QCOMPARE(next.count(), nexts);
        QCOMPARE(end.count(), ends);
        QCOMPARE(skips.count(), skipWins ? 1 : 0);
        if (skipWins)
            QCOMPARE(skips.first().first().toString(), QString("match_and_listen"));
    }

    void engineErrorAndSpeechText()
    {
        ProbeWidget widget;
        // The engine's error text becomes a toast unchanged, and the speech result is stored in
        // the data manager as it came.
        CourseServiceFakes::engineError("70001:no network");
        QCOMPARE(coursetest::toastTexts(), QStringList{"70001:no network"});
        CourseServiceFakes::speechResult(R"({"overall":80})");
        QCOMPARE(ZoDataManager::instance()->getSpeechText(), QString(R"({"overall":80})"));
    }

    void eventHelpers()
    {
        ProbeWidget widget;
        QVector<kivranevents> events{event("text"), event("reading_sr", "a"), event("text"),
                                     event("reading_sr", "b")};
        // Only the first reading_sr event moves to the front: in this list "a" leads and "b" stays
        // last, and the text events keep their order.
        widget.moveReadingSrToFront(events);
        QCOMPARE(types(events), (QStringList{"reading_sr", "text", "text", "reading_sr"}));
        QCOMPARE(events.first().text, QString("a"));
        QVERIFY(widget.filterEventsByType(events, "absent").isEmpty());
        QCOMPARE(widget.filterEventsByType(events, "reading_sr").size(), 2);

        QVector<QString> words;
        for (int i = 0; i < 20; ++i)
            words << QString::number(i);
        // Sorting both lists and comparing them shows that the shuffle returns the same twenty
        // words, only reordered.
        QVector<QString> shuffled = widget.randomSortStringList(words);
        QCOMPARE(shuffled.size(), words.size());
        std::sort(shuffled.begin(), shuffled.end());
        std::sort(words.begin(), words.end());
        QCOMPARE(shuffled, words);
        // An empty list gives an empty result.
        QVERIFY(widget.randomSortEvents({}).isEmpty());
    }

    void finishPage()
    {
        ZamtoCourseFinish finish;
        QSignalSpy relearn(&finish, &ZamtoCourseWidgetBase::signal_relearn);
        QSignalSpy back(&finish, &ZamtoCourseWidgetBase::signal_backPartList);
        ZoRouterManager::instance()->setStopMediaFlag(true);
        // playSystem opens the media gate, and the end of any cue closes it again.
        finish.playSystem();
        QVERIFY(!ZoRouterManager::instance()->getStopMediaFlag());
        // Whatever cue ends, nothing may sound behind this page afterwards.
        CourseServiceFakes::cueEnds("x");
        QVERIFY(ZoRouterManager::instance()->getStopMediaFlag());
        QTest::mouseClick(finish.findChild<QPushButton *>("pushButton_relearn"), Qt::LeftButton);
        QTest::mouseClick(finish.findChild<QPushButton *>("pushButton_return"), Qt::LeftButton);
        QCOMPARE(relearn.count(), 1);
        QCOMPARE(back.count(), 1);
    }

    void placeholderEndsThePart()
    {
        MessageBoxAnswerer answerer;
        UnderDevelopmentWidget widget;
        QSignalSpy finished(&widget, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        // For an unknown event type the placeholder shows the not-open message and ends the part
        // later, not at once.
        widget.loadData(event("unknown_type"), 0);
        QVERIFY(coursetest::waitFor([&] { return !answerer.boxes().isEmpty(); }));
        QCOMPARE(answerer.texts(),
                 QStringList{QString::fromUtf8("该课程暂未开放学习，请点击退出继续学习其他课程，谢谢！")});
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    }
};

QTEST_MAIN(tst_ZamtoCourseWidgetBase)
#include "tst_zamtocoursewidgetbase.moc"
