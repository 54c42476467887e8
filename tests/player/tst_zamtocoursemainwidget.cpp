#include <QtTest>

#include "bottomcontrolwidget.h"
#include "playerfixture.h"
#include "playerservices.h"
#include "testhttpserver.h"
#include "topcontrolwidget.h"
#include "uploaddatathread.h"
#include "userinfomgr.h"
#include "zamtocoursefinish.h"
#include "zamtocoursemainwidget.h"
#include "zamtowebhttpapi.h"

class TstZamtoCourseMainWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Built once in initTestCase and shared by every test through start().
    std::unique_ptr<PartFiles> m_files;
    std::unique_ptr<QuietServices> m_services;
    // A QPointer nulls itself if the page is destroyed elsewhere, so start and cleanup can always
    // delete it; deleting a null pointer does nothing.
    QPointer<ZamtoCourseMainWidget> m_page;

    ZamtoCourseMainWidget *start(const QJsonArray &events, QJsonObject part = {}, int partIndex = 0, int partCount = 2)
    {
        // The previous page is deleted first, so each test has exactly one course page.
        delete m_page;
        m_page = new ZamtoCourseMainWidget;
        usePages(m_page);
        // Every part here names its kind and script, as real part files do.
        for (const char *key : {"part_type", "part_script_type"})
            if (!part.contains(key))
                part.insert(key, "plain");
        if (!part.contains("display_article"))
            part.insert("display_article", 0);
        part.insert("events", events);
        // The file id 9 is the part_id later expected in the summary row.
        m_files->write(9, part);
        ZoRouterManager *router = ZoRouterManager::instance();
        router->setPartCount(partCount);
        router->analysisPartJson(9, partCount, partIndex, QString());
        return m_page;
    }

    // What a real widget does at the end of its event: a row into the group, then next.
    static void answer(ZamtoCourseWidgetBase *w, int contentId)
    {
        // The row takes its group id from the router's current group, so it joins the part's own
        // group; it is marked correct with 5 scores before the widget asks for the next event.
        QMap<QString, QString> row;
        row.insert("group_id", QString::number(ZoRouterManager::instance()->getGroupId()));
        row.insert("content_id", QString::number(contentId));
        row.insert("iscorrect", "1");
        row.insert("scores", "5");
        SqlUtlity::instance()->insertStudydata(row);
        recording(w)->emitNext();
    }

    // Lists each event's type in the order given.
    static QStringList types(const QVector<kivranevents> &events)
    {
        QStringList out;
        for (const kivranevents &e : events)
            out << e.type;
        return out;
    }

private slots:
    void initTestCase()
    {
        m_files.reset(new PartFiles(m_root));
        registerStandIns();
    }
    void init()
    {
        m_services.reset(new QuietServices);
        ZoRouterManager::instance()->setPauseFlag(false);
    }
    void cleanup()
    {
        delete m_page;
        m_services.reset();
    }
    void cleanupTestCase() { ExerciseClassRegistry::instance().clear(); }

    void partRunsToTheEnd_data()
    {
        QTest::addColumn<int>("partIndex");
        QTest::addColumn<bool>("lastPart");
        // Index 0 of two parts is not the last; index 1 of two is.
        QTest::newRow("not the last part") << 0 << false;
        QTest::newRow("last part") << 1 << true;
    }

    void partRunsToTheEnd()
    {
        QFETCH(int, partIndex);
        QFETCH(bool, lastPart);
        ZamtoCourseMainWidget *page = start(eventsJson({"text", "fill_in", "sr_readings"}), {}, partIndex, 2);
        QCOMPARE(m_services->toasts, QStringList{"开始计时/3"});
        ZoRouterManager *router = ZoRouterManager::instance();
        const int group = router->getGroupId();
        // Opening the part must have started a study group with a positive id.
        QVERIFY(group > 0);
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        QSignalSpy routerLeft(router, SIGNAL(signal_currentCourseFinish()));

        QStringList shown;
        // Waits for each event to be current, records its class and answers with content ids 1, 2
        // and 3.
        for (int i = 0; i < 3; ++i) {
            QTRY_COMPARE(page->currentOperateNum(), i);
            RecordingExercise *w = recording(page->currentWidget());
            QVERIFY(w);
            shown << w->classKey;
            // The repeat count is set just before the last answer, so the summary row carries 2;
            // afterwards the router's count must be back at 0.
            if (i == 2)
                router->updateRepeatCount(2);
            answer(w, i + 1);
        }
        QCOMPARE(shown, (QStringList{"ZoListeningWidget", "heighSchoolFill_in", "KivranSRReadingsWidget"}));
        QTRY_COMPARE(m_services->uploads, 1);

        const QJsonArray rows = groupRows(group);
        // Three answer rows plus one summary row with content_id 0.
        QCOMPARE(rows.size(), 4);
        const QJsonObject summary = rows.last().toObject();
        for (const char *key : {"group_id", "timestamp", "part_id", "lesson_id", "repeat_count", "abc_count",
                                "mic_count", "head_count", "time"})
            QVERIFY2(summary.contains(key), key);
        QCOMPARE(summary.value("part_id").toVariant().toInt(), 9);
        QCOMPARE(summary.value("lesson_id").toVariant().toInt(), 77);
        QCOMPARE(summary.value("repeat_count").toVariant().toInt(), 2);
        QCOMPARE(summary.value("content_id").toVariant().toInt(), 0);
        QCOMPARE(router->getRepeatCount(), 0);

        // The last part stays on a finish page with the bottom strip hidden and sends no leave
        // signal; any other part leaves once, through both the page and the router, to index 1.
        if (lastPart) {
            QCOMPARE(left.count(), 0);
            QVERIFY(qobject_cast<ZamtoCourseFinish *>(page->currentWidget()));
            QVERIFY(page->bottomStrip()->isHidden());
            QCOMPARE(router->getCurrentPartIndex(), 3);
        } else {
            QCOMPARE(left.count(), 1);
            QCOMPARE(routerLeft.count(), 1);
            QCOMPARE(router->getCurrentPartIndex(), 1);
        }
    }

    void finishPageButtons_data()
    {
        QTest::addColumn<bool>("relearn");
        QTest::addColumn<int>("partIndex");
        QTest::addColumn<bool>("uploaded");
        QTest::addColumn<bool>("sending");
        QTest::newRow("relearn") << true << 0 << false << false;
        // Rows share index 3; the relearn row expects index 0.
        QTest::newRow("back to the list") << false << 3 << false << false;
        QTest::newRow("group already uploaded") << false << 3 << true << false;
        QTest::newRow("group on its way to the server") << false << 3 << false << true;
    }

    void finishPageButtons()
    {
        QFETCH(bool, relearn);
        QFETCH(int, partIndex);
        QFETCH(bool, uploaded);
        QFETCH(bool, sending);
        // The part's rows go to a server that has not answered yet when the finish page is left.
        TestHttpServer server;
        if (sending) {
            // Only this part's group is waiting, so it is the one on its way.
            for (int old : SqlUtlity::instance()->selectGroupId(0))
                SqlUtlity::instance()->updataGroupId(old);
            QVERIFY(server.listen());
            // The save route never answers, so the upload stays on its way while the finish page
            // is left.
            server.setRoute("/components/contents/kivransaveData/", TestHttpResponse::hang());
            ZamtoWebHttpApi::setBaseUrl(server.baseUrl());
            userInfoMgr::instance()->setToken(QStringLiteral("tok"));
            // The real upload thread replaces the quiet one, so the request actually reaches the
            // hanging server.
            PlayerServices::instance().startUpload = [](QObject *parent) { UploadDataThread::start(parent); };
        }
        // The second of two parts with one event, so the first next ends the part and opens the
        // finish page.
        ZamtoCourseMainWidget *page = start(eventsJson({"text"}), {}, 1, 2);
        recording(page->currentWidget())->emitNext();
        QTRY_VERIFY(qobject_cast<ZamtoCourseFinish *>(page->currentWidget()));
        const int group = ZoRouterManager::instance()->getGroupId();
        // Marks the group as uploaded after the finish page has appeared.
        if (uploaded)
            SqlUtlity::instance()->updataGroupId(group);
        // Waits until the group's request reaches the server before the page is left.
        if (sending)
            QVERIFY(server.waitForRequests(1));
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        QPointer<ZamtoCourseWidgetBase> finish = page->currentWidget();
        // A double click on the button leaves once.
        for (int i = 0; i < 2 && finish; ++i) {
            if (relearn)
                emit finish->signal_relearn();
            else
                emit finish->signal_backPartList();
        }
        QCOMPARE(left.count(), 1);
        // No row may stay behind in a group the upload has already removed, nor join a group on
        // its way, where it would reach the server later as a second copy of the group.
        QCOMPARE(groupRows(group).size(), uploaded ? 0 : sending ? 1 : 2);
        QCOMPARE(ZoRouterManager::instance()->getCurrentPartIndex(), partIndex);
        // Removes the upload thread started in the sending row.
        delete UploadDataThread::running();
    }

    // A widget that asks twice for the next event moves the page once.
    void doubleNextMovesOnce()
    {
        ZamtoCourseMainWidget *page = start(eventsJson({"text", "fill_in", "sr_readings"}));
        RecordingExercise *w = recording(page->currentWidget());
        // The second next comes before the first move has run.
        w->emitNext();
        w->emitNext();
        QTRY_COMPARE(page->currentOperateNum(), 1);
        // The 20 ms wait gives a late second move time to show up as a count of 2.
        QTest::qWait(20);
        QCOMPARE(page->currentOperateNum(), 1);
        QCOMPARE(recording(page->currentWidget())->classKey, QString("heighSchoolFill_in"));
    }

    void staleWidgetCannotMove()
    {
        ZamtoCourseMainWidget *page = start(eventsJson({"fill_in", "fill_in", "fill_in"}));
        // Three events of one class, so only a pointer comparison shows the widget changed.
        QPointer<ZamtoCourseWidgetBase> old = page->currentWidget();
        recording(old)->emitNext();
        // Runs the move but not the deferred deletion of the replaced widget.
        QCoreApplication::processEvents();
        QCOMPARE(page->currentOperateNum(), 1);
        QVERIFY(old && old != page->currentWidget());
        // The replaced widget still exists here, and its request must be ignored.
        recording(old)->emitNext();
        QTest::qWait(20);
        QCOMPARE(page->currentOperateNum(), 1);
    }

    // A widget that reports the end of the part twice ends it once.
    void doubleFinishEndsOnce()
    {
        // Index 0 of three parts, so ending the part leaves to index 1.
        ZamtoCourseMainWidget *page = start(eventsJson({"text", "fill_in"}), {}, 0, 3);
        const int group = ZoRouterManager::instance()->getGroupId();
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        RecordingExercise *w = recording(page->currentWidget());
        w->emitFinish();
        w->emitFinish();
        // A next after the end must not move the part either.
        w->emitNext();
        QTest::qWait(20);
        QCOMPARE(left.count(), 1);
        QCOMPARE(ZoRouterManager::instance()->getCurrentPartIndex(), 1);
        QCOMPARE(groupRows(group).size(), 1);
        QCOMPARE(m_services->uploads, 1);
    }

    // Once the page has left the part, what its old widget still reports (a late back request
    // from the idle question, a run's end) neither ends the part again nor plays on; and the
    // widget goes, so its idle question cannot come up over the page the learner went to.
    void leftPartIgnoresOldWidget_data()
    {
        QTest::addColumn<QString>("exit");
        QTest::newRow("end of part") << "finish";
        QTest::newRow("widget back") << "back";
        QTest::newRow("top bar back button") << "part";
    }

    void leftPartIgnoresOldWidget()
    {
        QFETCH(QString, exit);
        ZamtoCourseMainWidget *page = start(eventsJson({"reading_sr", "text", "fill_in"}), {}, 0, 3);
        const int group = ZoRouterManager::instance()->getGroupId();
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        QPointer<ZamtoCourseWidgetBase> old = page->currentWidget();
        if (exit == "finish")
            recording(old)->emitFinish();
        else if (exit == "back")
            recording(old)->emitBack();
        else
            emit page->topControlWidget()->signal_courseNum(-1);
        QCOMPARE(left.count(), 1);
        const int built = RecordingExercise::serial();
        QVERIFY(old);
        // Late signals from the widget that was left.
        recording(old)->emitBack();
        emit old->signal_type_finish("reading_sr");
        recording(old)->emitNext();
        QTest::qWait(20);
        QCOMPARE(left.count(), 1);
        QCOMPARE(groupRows(group).size(), 1);
        QCOMPARE(m_services->uploads, 1);
        QCOMPARE(RecordingExercise::serial(), built);
        // The old widget is deleted eventually, so its idle question cannot reach another page.
        QTRY_VERIFY(old.isNull());
    }

    // A move asked for in the turn that leaves the part (or pauses it) never runs: nothing is
    // built on the page that was left, the media gate stays closed, and the finish page of the
    // last part stays.
    void pendingMoveDiesWithThePart_data()
    {
        QTest::addColumn<QString>("exit");
        QTest::addColumn<bool>("lastPart");
        QTest::newRow("widget back") << "back" << false;
        QTest::newRow("top bar back button") << "part" << false;
        QTest::newRow("end of part") << "finish" << false;
        QTest::newRow("end of the last part") << "finish" << true;
        QTest::newRow("pause") << "pause" << false;
    }

    void pendingMoveDiesWithThePart()
    {
        QFETCH(QString, exit);
        QFETCH(bool, lastPart);
        ZamtoCourseMainWidget *page = start(eventsJson({"text", "fill_in", "sr_readings"}), {}, lastPart ? 1 : 0, 2);
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        QPointer<ZamtoCourseWidgetBase> first = page->currentWidget();
        const int built = RecordingExercise::serial();
        // Asks for a move, then exits in the same turn before the move runs.
        recording(first)->emitNext();
        if (exit == "back")
            recording(first)->emitBack();
        else if (exit == "part")
            emit page->topControlWidget()->signal_courseNum(-1);
        else if (exit == "finish")
            recording(first)->emitFinish();
        else
            ZoRouterManager::instance()->setPauseFlag(true);
        QTest::qWait(20);

        QCOMPARE(RecordingExercise::serial(), built);
        // A pause keeps the first widget at event 0 and builds nothing.
        if (exit == "pause") {
            QCOMPARE(page->currentWidget(), first.data());
            QCOMPARE(page->currentOperateNum(), 0);
            return;
        }
        for (QWidget *w : page->findChildren<QWidget *>())
            QVERIFY2(!recording(w), "an exercise was built on the page that was left");
        QVERIFY(first.isNull());
        if (lastPart) {
            QCOMPARE(left.count(), 0);
            QVERIFY(qobject_cast<ZamtoCourseFinish *>(page->currentWidget()));
        } else {
            QCOMPARE(left.count(), 1);
            // A part that was left has no current widget and the media stop flag set.
            QVERIFY(!page->currentWidget());
            QVERIFY(ZoRouterManager::instance()->getStopMediaFlag());
        }
    }

    // The server ended the session mid-part: the part stops where it is, with its rows kept for
    // the next upload; nothing is sent, no end is reported, no next event is built (not even one
    // asked for just before), and no idle question can come up after the next log-in.
    void sessionEndLeavesPart_data()
    {
        QTest::addColumn<bool>("moveAsked");
        QTest::addColumn<bool>("finishPage");
        QTest::newRow("while an event plays") << false << false;
        QTest::newRow("with the next event asked for") << true << false;
        QTest::newRow("on the finish page") << false << true;
    }

    void sessionEndLeavesPart()
    {
        QFETCH(bool, moveAsked);
        QFETCH(bool, finishPage);
        // The finish page row opens the last of two parts and answers all three events.
        ZamtoCourseMainWidget *page = start(eventsJson({"text", "fill_in", "text"}), {}, finishPage ? 1 : 0, 2);
        ZoRouterManager *router = ZoRouterManager::instance();
        const int group = router->getGroupId();
        answer(page->currentWidget(), 1);
        QTRY_COMPARE(page->currentOperateNum(), 1);
        if (finishPage) {
            answer(page->currentWidget(), 2);
            QTRY_COMPARE(page->currentOperateNum(), 2);
            answer(page->currentWidget(), 3);
            QTRY_VERIFY(qobject_cast<ZamtoCourseFinish *>(page->currentWidget()));
        }
        // Counts taken before logout; they must not change afterwards.
        const int uploads = m_services->uploads;
        const int rows = groupRows(group).size();
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        QPointer<ZamtoCourseWidgetBase> old = page->currentWidget();
        if (moveAsked)
            recording(old)->emitNext();
        const int built = RecordingExercise::serial();

        emit router->signal_logout();

        // Logout clears the current widget, sets the media stop flag and resets the study clock to
        // 0 at once.
        QVERIFY(!page->currentWidget());
        QVERIFY(router->getStopMediaFlag());
        QCOMPARE(page->topControlWidget()->getStudyTime(), 0);
        QTest::qWait(20);
        if (old && !finishPage) {
            recording(old)->emitNext();
            recording(old)->emitFinish();
            recording(old)->emitBack();
        }
        QTest::qWait(20);
        QCOMPARE(RecordingExercise::serial(), built);
        QCOMPARE(left.count(), 0);
        QCOMPARE(m_services->uploads, uploads);
        QCOMPARE(groupRows(group).size(), rows);
        QTRY_VERIFY(old.isNull());
    }

    void finishRequestGoesToReadingWidget()
    {
        // The bottom bar's finish request reaches a reading widget but not the text widget that
        // follows it.
        ZamtoCourseMainWidget *page = start(eventsJson({"reading_sr", "text"}));
        emit page->bottomControlWidget()->signal_display_readingSrfinishButton();
        QCOMPARE(recording(page->currentWidget())->calls.last(), QString("showOrHideFinishWidget"));
        page->slot_playNext();
        QTRY_COMPARE(page->currentOperateNum(), 1);
        emit page->bottomControlWidget()->signal_display_readingSrfinishButton();
        QVERIFY(!recording(page->currentWidget())->calls.contains("showOrHideFinishWidget"));
    }

    void pauseAndPrevious()
    {
        ZamtoCourseMainWidget *page = start(eventsJson({"text", "fill_in"}));
        // Going back at the first event stays at event 0.
        page->slot_playPrev();
        QCOMPARE(page->currentOperateNum(), 0);
        ZoRouterManager::instance()->setPauseFlag(true);
        // A paused page ignores next.
        recording(page->currentWidget())->emitNext();
        QTest::qWait(20);
        QCOMPARE(page->currentOperateNum(), 0);
        ZoRouterManager::instance()->setPauseFlag(false);
        page->slot_playNext();
        QTRY_COMPARE(page->currentOperateNum(), 1);
        page->slot_playPrev();
        QCOMPARE(page->currentOperateNum(), 0);
        QCOMPARE(recording(page->currentWidget())->classKey, QString("ZoListeningWidget"));
    }

    void typeFinish_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("index");
        // With the events reading, reading, text, reading, the finish moves past the last reading
        // to index 4; with no reading event it moves on to index 1.
        QTest::newRow("past the last reading") << QStringList{"reading_sr", "reading_sr", "text", "reading_sr"} << 4;
        QTest::newRow("type absent") << QStringList{"text", "fill_in", "text"} << 1;
    }

    void typeFinish()
    {
        QFETCH(QStringList, events);
        QFETCH(int, index);
        ZamtoCourseMainWidget *page = start(eventsJson(events));
        page->slot_type_finish("reading_sr");
        QCOMPARE(page->currentOperateNum(), index);
    }

    void taskPartPlaysOneEvent()
    {
        // Seeds the generator and draws the expected event index the same way the part's draw is
        // expected to.
        fixSeed(4242);
        const int expected = playerRandom() % 5;
        QJsonArray events;
        for (int i = 0; i < 5; ++i)
            events.append(eventJson(QString("type%1").arg(i), {{"content_id", i}}));
        // One introduction matches the chosen type and one does not; only the match is kept.
        const QJsonArray systems{QJsonObject{{"system_key", QString("type%1").arg(expected)}, {"text", "mine"}},
                                 QJsonObject{{"system_key", "other"}, {"text", "other"}}};
        ZamtoCourseMainWidget *page = start(events, {{"part_type", "task"}, {"systems", systems}});
        QCOMPARE(page->currentOperateData().size(), 1);
        QCOMPARE(page->currentOperateData().first().content_id, expected);
        const QVector<kivranevents> kept = ZoRouterManager::instance()->takeSystemsData();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().text, QString("mine"));
    }

    void taskPartKeepsAllIntroductionsWhenNoneMatches()
    {
        fixSeed(7);
        // When no introduction matches, both are kept.
        const QJsonArray systems{QJsonObject{{"system_key", "x"}}, QJsonObject{{"system_key", "y"}}};
        start(eventsJson({"a", "b", "c"}), {{"part_type", "task"}, {"systems", systems}});
        QCOMPARE(ZoRouterManager::instance()->takeSystemsData().size(), 2);
    }

    void questionsPartDraws_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        // Ten events give 6 distinct picks; four events give all 4.
        QTest::newRow("ten events") << 10 << 6;
        QTest::newRow("four events") << 4 << 4;
    }

    void questionsPartDraws()
    {
        QFETCH(int, count);
        QFETCH(int, expected);
        QJsonArray events;
        for (int i = 0; i < count; ++i)
            events.append(eventJson("type_none", {{"content_id", i}}));
        const QJsonObject part{{"part_type", "questions"}, {"content_perpage", 2}, {"content_perPageCount", 3}};
        QList<int> firstRun;
        // Two runs with the same seed must pick the same ids in the same order.
        for (int run = 0; run < 2; ++run) {
            fixSeed(99);
            ZamtoCourseMainWidget *page = start(events, part);
            QList<int> ids;
            for (const kivranevents &e : page->currentOperateData())
                ids << e.content_id;
            QCOMPARE(ids.size(), expected);
            // No id is drawn twice.
            QCOMPARE(QSet<int>(ids.begin(), ids.end()).size(), expected);
            if (run == 0)
                firstRun = ids;
            else
                QCOMPARE(ids, firstRun);
        }
        // Within one second every draw sees the same number: the first pick is that number
        // modulo the pool.
        fixSeed(99);
        QCOMPARE(firstRun.first(), playerRandom() % count);
    }

    void summaryPartPlaysGroupsWithoutRecord()
    {
        // Three event lists, each with one event, and no top-level events.
        QJsonArray lists;
        for (const char *t : {"text", "fill_in", "sr_readings"})
            lists.append(QJsonObject{{"events", QJsonArray{eventJson(t)}}});
        ZamtoCourseMainWidget *page = start(QJsonArray{}, {{"part_type", "summary"}, {"eventLists", lists}});
        const int group = ZoRouterManager::instance()->getGroupId();
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        QStringList shown;
        QPointer<ZamtoCourseWidgetBase> last;
        for (int i = 0; i < 3; ++i) {
            QTRY_VERIFY(recording(page->currentWidget())
                        && !shown.contains(recording(page->currentWidget())->classKey));
            shown << recording(page->currentWidget())->classKey;
            last = page->currentWidget();
            recording(last)->emitNext();
        }
        QTRY_COMPARE(left.count(), 1);
        // The last group's widget, left behind, cannot end the part a second time.
        if (last)
            recording(last)->emitBack();
        QCOMPARE(left.count(), 1);
        QCOMPARE(shown, (QStringList{"ZoListeningWidget", "heighSchoolFill_in", "KivranSRReadingsWidget"}));
        // A summary part stores no rows and triggers no upload.
        QCOMPARE(groupRows(group).size(), 0);
        QCOMPARE(m_services->uploads, 0);
    }

    void emptyPartEndsWithoutRecord()
    {
        ZamtoCourseMainWidget &page = *start(eventsJson({"text"}));
        QSignalSpy left(&page, SIGNAL(signal_currentCourseFinish()));
        // Loading empty data ends the part at once, with no rows and no upload.
        page.initMainCourseData({});
        QCOMPARE(left.count(), 1);
        QCOMPARE(groupRows(ZoRouterManager::instance()->getGroupId()).size(), 0);
        QCOMPARE(m_services->uploads, 0);
    }

    void partButtons_data()
    {
        QTest::addColumn<int>("button");
        // The back button sends -1; the third part button sends 2.
        QTest::newRow("back button") << -1;
        QTest::newRow("part button 3") << 2;
    }

    void partButtons()
    {
        QFETCH(int, button);
        ZamtoCourseMainWidget *page = start(eventsJson({"text", "fill_in"}));
        const int group = ZoRouterManager::instance()->getGroupId();
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        emit page->topControlWidget()->signal_courseNum(button);
        QCOMPARE(left.count(), 1);
        // The router's part index becomes the button's value.
        QCOMPARE(ZoRouterManager::instance()->getCurrentPartIndex(), button);
        QCOMPARE(groupRows(group).size(), 1);
    }

    void exitQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("exits");
        // Answer 1 confirms and exits once with 0; answer 0 cancels with no exit.
        QTest::newRow("confirmed") << 1 << QList<int>{0};
        QTest::newRow("cancelled") << 0 << QList<int>{};
    }

    void exitQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QList<int>, exits);
        ZamtoCourseMainWidget *page = start(eventsJson({"text"}));
        const int group = ZoRouterManager::instance()->getGroupId();
        m_services->answer = answer;
        page->slot_closeWidget();
        QCOMPARE(m_services->asked, QStringList{"您确定要退出吗?"});
        QCOMPARE(m_services->exits, exits);
        // Both answers leave the group with no rows.
        QCOMPARE(groupRows(group).size(), 0);
    }
};

QTEST_MAIN(TstZamtoCourseMainWidget)
#include "tst_zamtocoursemainwidget.moc"
