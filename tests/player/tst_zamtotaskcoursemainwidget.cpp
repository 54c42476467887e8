#include <QPushButton>
#include <QtTest>

#include "brokenpartfiles.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "latespeechrig.h"
#include "playerfixture.h"
#include "playerpages.h"
#include "speechrecognitionmanage.h"
#include "topcontrolwidget.h"
#include "zamtomainwindow.h"
#include "zamtotaskcoursemainwidget.h"
#include "zamtotaskpartinfo.h"

class TstZamtoTaskCourseMainWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Created once in initTestCase and shared by all cases; each openHomework overwrites
    // json1..jsonN, so a case sees only the files it wrote itself.
    std::unique_ptr<PartFiles> m_files;
    // Rebuilt in init for every test, so the upload and toast counts checked by a case start from
    // zero.
    std::unique_ptr<QuietServices> m_services;
    // A QPointer nulls itself when the page is destroyed elsewhere, so the deletes in openHomework
    // and cleanup then act on a null pointer, which is a no-op.
    QPointer<ZamtoTaskCourseMainWidget> m_page;
    LateSpeechRig m_speech;

    // A homework of the given activities (part ids 1..n), opened as the task list does; the
    // activities of `damaged` (by index) have that file instead.
    ZamtoTaskCourseMainWidget *openHomework(const QList<QJsonObject> &parts, const QMap<int, QByteArray> &damaged = {})
    {
        // Drops the previous case's page before building the new one, so only one player reacts to
        // the router.
        delete m_page;
        m_page = new ZamtoTaskCourseMainWidget;
        usePages(nullptr, m_page);
        QVector<zamtoTaskPartInfo> list;
        for (int i = 0; i < parts.size(); ++i) {
            QJsonObject part = parts.at(i);
            // Parts default to "plain"; a caller can pass another type, as the summary case passes
            // "summary".
            if (!part.contains("part_type"))
                part.insert("part_type", "plain");
            // Part ids are 1-based: list index 0 becomes json1 and part id 1.
            m_files->write(i + 1, part);
            // Runs after the good file has been written, so the damaged bytes replace it; swapping
            // the two steps would leave the part intact.
            if (damaged.contains(i))
                testsupport::writeFile(m_files->dir + QString("/json%1").arg(i + 1), damaged.value(i));
            zamtoTaskPartInfo info;
            info.id = i + 1;
            info.tag_name = QString("activity %1").arg(i + 1);
            list << info;
        }
        // Each info's id matches its file number, so part i+1 in the router reads json(i+1).
        ZoRouterManager::instance()->setTaskPartList(list);
        return m_page;
    }

    static QJsonObject activity(const QStringList &types) { return QJsonObject{{"events", eventsJson(types)}}; }

    // The top bar's back button, as the pupil presses it.
    static void clickBack(ZamtoTaskCourseMainWidget *page)
    {
        // Looks up the back button by its object name; findChild returns the first child with that
        // name.
        QTest::mouseClick(page->topControlWidget()->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
    }

    static bool finishButtonShown(ZamtoTaskCourseMainWidget *page)
    {
        // isHidden reads the button's own hidden flag, so the answer holds even though the page
        // itself is never shown on screen.
        return !page->topControlWidget()->findChild<QWidget *>("pushButton_finish")->isHidden();
    }

private slots:
    void initTestCase()
    {
        m_files.reset(new PartFiles(m_root));
        registerStandIns();
        // Media and cues on the fakes, speech on the real service with an engine that answers late.
        m_speech.setUpCase();
    }
    void init()
    {
        m_services.reset(new QuietServices);
        // A case that leaves the router paused would otherwise stall the next case's activities.
        ZoRouterManager::instance()->setPauseFlag(false);
    }
    void cleanup()
    {
        // The page is deleted before the services it used during the test are released.
        delete m_page;
        m_services.reset();
    }
    void cleanupTestCase()
    {
        m_speech.tearDownCase();
        // Empties the exercise class registry filled by registerStandIns in initTestCase.
        ExerciseClassRegistry::instance().clear();
    }

    void messageBoxTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<int>("before");
        QTest::newRow("start") << 0 << "back start" << -1;
        QTest::newRow("go on") << 1 << "back goon" << -1;
        QTest::newRow("all done") << 2 << "back" << -1;
        QTest::newRow("other") << 7 << "" << -1;
        // These two rows set a start box first, so they check that a later type hides the start
        // button an earlier one showed.
        QTest::newRow("all done after start") << 2 << "back" << 0;
        QTest::newRow("other after start") << 7 << "" << 0;
    }

    void messageBoxTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, buttons);
        QFETCH(int, before);
        // Parent for the box; the visibility checks read hidden flags only, so the host never
        // needs to be shown.
        QWidget host;
        ZamtoTaskMessageBox box(&host);
        if (before >= 0)
            box.setType(TaskMessageBoxType(before), "earlier");
        box.setType(TaskMessageBoxType(type), "words");
        // Checking in the order back, start, goon fixes the word order the expected string must
        // use.
        QStringList shown;
        if (!box.backButton()->isHidden())
            shown << "back";
        if (!box.startButton()->isHidden())
            shown << "start";
        if (!box.goOnButton()->isHidden())
            shown << "goon";
        QCOMPARE(shown.join(' '), buttons);
        QCOMPARE(box.text(), QString("words"));
    }

    void fourActivities()
    {
        // Four one-event activities, so a single emitNext ends each one.
        ZamtoTaskCourseMainWidget *page =
            openHomework({activity({"text"}), activity({"fill_in"}), activity({"sr_readings"}), activity({"text"})});
        ZamtoTaskMessageBox *box = page->taskMessageBox();
        QVERIFY(!box->isHidden());
        QCOMPARE(box->text(), QString("本次作业共包含4个活动任务，点击开始完成作业"));
        QVERIFY(!box->startButton()->isHidden());
        QVERIFY(box->goOnButton()->isHidden());
        // No exercise widget exists until the start button is pressed.
        QVERIFY(!page->currentWidget());
        QVERIFY(m_services->toasts.isEmpty());

        QTest::mouseClick(box->startButton(), Qt::LeftButton);
        QVERIFY(box->isHidden());
        // Pressing start gives exactly one toast.
        QCOMPARE(m_services->toasts, QStringList{"开始计时/3"});

        QStringList texts;
        ZoRouterManager *router = ZoRouterManager::instance();
        QSignalSpy homeworkDone(router, SIGNAL(signal_currentTaskCourseFinish()));
        for (int i = 0; i < 4; ++i) {
            // QTRY polls, because the activity's widget may only appear after a turn of the event
            // loop.
            QTRY_VERIFY(recording(page->currentWidget()));
            // Read before the activity ends, since every activity runs under its own group id,
            // which must then hold exactly one row.
            const int group = router->getGroupId();
            recording(page->currentWidget())->emitNext();
            QTRY_VERIFY(!box->isHidden());
            texts << box->text();
            QCOMPARE(groupRows(group).size(), 1);
            if (i < 3) {
                QVERIFY(!box->goOnButton()->isHidden());
                QTest::mouseClick(box->goOnButton(), Qt::LeftButton);
                // Start gave one toast and each go-on adds one, so after the go-on of activity i
                // there are i+2; for i=0 that is 2.
                QCOMPARE(m_services->toasts.size(), i + 2);
            }
        }
        QCOMPARE(texts,
                 (QStringList{"已完成当前活动任务，点击继续开始完成作业", "已完成当前活动任务，点击继续开始完成作业",
                              "已完成当前活动任务，点击继续开始完成作业", "已完成全部任务，点击完成返回任务列表"}));
        // After the last activity the box keeps only its back button and no widget remains.
        QVERIFY(box->goOnButton()->isHidden() && box->startButton()->isHidden());
        QVERIFY(!page->currentWidget());
        QCOMPARE(m_services->uploads, 4);
        QTest::mouseClick(box->backButton(), Qt::LeftButton);
        // Only the box's back button after the last activity emits the router's homework-finish
        // signal, once.
        QCOMPARE(homeworkDone.count(), 1);
    }

    // An activity whose part cannot be shown, in every way a damaged package has given one: the
    // pupil is told and the homework goes on with the next activity, or ends as after its last
    // one, each activity played getting its record; never a page left standing under no box.
    void damagedActivityIsPassedOver_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason"); // of the log line
        QTest::addColumn<int>("activities");
        QTest::addColumn<int>("damaged");        // its index
        QTest::addColumn<QStringList>("played"); // the texts of the activities' events, in order
        // Each broken-file variant is tried as the middle of three activities and as the last of
        // two.
        for (const brokenparts::Variant &v : brokenparts::variants()) {
            QTest::newRow(qPrintable("second of three, " + v.name))
                << v.file << v.reason << 3 << 1 << QStringList{"activity 1", "activity 3"};
            QTest::newRow(qPrintable("last of two, " + v.name))
                << v.file << v.reason << 2 << 1 << QStringList{"activity 1"};
        }
        // Only the first variant is also tried as the first activity and as the last two of three
        // (index -2).
        const brokenparts::Variant first = brokenparts::variants().first();
        QTest::newRow(qPrintable("first of two, " + first.name))
            << first.file << first.reason << 2 << 0 << QStringList{"activity 2"};
        QTest::newRow(qPrintable("two of three, " + first.name))
            << first.file << first.reason << 3 << -2 << QStringList{"activity 1"};
    }
    void damagedActivityIsPassedOver()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        QFETCH(int, activities);
        QFETCH(int, damaged);
        QFETCH(QStringList, played);
        const QString notShown = QStringLiteral("课程内容正在准备中，请稍后再试!~");
        QWidget taskList;
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        // Registered as the main page so the return to the task list can be checked; it lives on
        // the stack, so it is removed at the end.
        window->addWidget(PAGE_MAIN, &taskList);
        QList<QJsonObject> parts;
        for (int i = 0; i < activities; ++i)
            parts << QJsonObject{{"events", QJsonArray{eventJson("text", {{"text", QString("activity %1").arg(i + 1)}})}}};
        // A negative index: the activities from that many before the end on.
        QMap<int, QByteArray> files;
        // Turns the index into a range: damaged -2 with 3 activities covers indices 1 and 2;
        // damaged 1 covers index 1 alone.
        for (int i = damaged < 0 ? activities + damaged : damaged; i < (damaged < 0 ? activities : damaged + 1); ++i) {
            files.insert(i, file);
            // One expected warning matching the reason is registered per damaged file.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
        }
        ZoRouterManager *router = ZoRouterManager::instance();
        QSignalSpy homeworkDone(router, SIGNAL(signal_currentTaskCourseFinish()));
        // Made before the homework opens, so a toast raised while opening (damaged first activity)
        // is caught; resetting it later gives a fresh record.
        std::unique_ptr<ToastRecorder> toasts(new ToastRecorder);
        ZamtoTaskCourseMainWidget *page = openHomework(parts, files);
        ZamtoTaskMessageBox *box = page->taskMessageBox();
        QVERIFY(!box->isHidden());
        QCOMPARE(box->text(), QString("本次作业共包含%1个活动任务，点击开始完成作业").arg(activities));
        // The not-shown toast comes at opening only when the first activity is the damaged one.
        QCOMPARE(toasts->texts().contains(notShown), damaged == 0);
        QTest::mouseClick(box->startButton(), Qt::LeftButton);

        QStringList shown;
        QList<int> groups;
        for (int i = 0; i < played.size(); ++i) {
            QTRY_VERIFY(recording(page->currentWidget()));
            // Each activity's single event carries the text "activity N", which shows which parts
            // were played and in what order.
            shown << recording(page->currentWidget())->lastEvent.text;
            groups << router->getGroupId();
            recording(page->currentWidget())->emitNext();
            QTRY_VERIFY(!box->isHidden());
            if (i + 1 < played.size()) {
                QCOMPARE(box->text(), QString("已完成当前活动任务，点击继续开始完成作业"));
                QTest::mouseClick(box->goOnButton(), Qt::LeftButton);
            }
        }
        QCOMPARE(shown, played);
        for (int group : groups)
            QCOMPARE(groupRows(group).size(), 1);
        QCOMPARE(m_services->uploads, played.size());
        // True for index -2 and for the last index; with 3 activities and damaged 1, activity 3
        // still plays, so this is false.
        const bool damagedAtTheEnd = damaged < 0 || damaged == activities - 1;
        if (damagedAtTheEnd) {
            // The last activity played has no last one after it to say so: the go-on box, then the
            // homework ends when there is nothing left to go on with.
            QCOMPARE(box->text(), QString("已完成当前活动任务，点击继续开始完成作业"));
            toasts.reset(new ToastRecorder);
            // Going on with nothing playable left raises the not-shown toast, ends the homework
            // and returns to the task list.
            QTest::mouseClick(box->goOnButton(), Qt::LeftButton);
            QVERIFY(toasts->texts().contains(notShown));
            QCOMPARE(homeworkDone.count(), 1);
            QVERIFY(!page->currentWidget());
            QCOMPARE(window->currentPage(), &taskList);
        } else {
            QVERIFY(toasts->texts().contains(notShown));
            QCOMPARE(box->text(), QString("已完成全部任务，点击完成返回任务列表"));
            QVERIFY(!page->currentWidget());
            QTest::mouseClick(box->backButton(), Qt::LeftButton);
            QCOMPARE(homeworkDone.count(), 1);
        }
        // A damaged activity gets no upload, so the count still equals the number of activities
        // played.
        QCOMPARE(m_services->uploads, played.size());
        window->removeWidget(&taskList);
    }

    void backFromStartBoxWritesNothing()
    {
        ZamtoTaskCourseMainWidget *page = openHomework({activity({"text"}), activity({"text"})});
        // Read before leaving, so the check below can show that the group got no row.
        const int group = ZoRouterManager::instance()->getGroupId();
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        QTest::mouseClick(page->taskMessageBox()->backButton(), Qt::LeftButton);
        QCOMPARE(left.count(), 1);
        QCOMPARE(groupRows(group).size(), 0);
        QCOMPARE(m_services->uploads, 0);
    }

    // The word grids show the finish button; an event of another page before them does not. A grid
    // shows the words of the part's dataList and ends the part after the last: it comes last.
    void finishButtonOnlyForTwoTypes_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("grid");
        QTest::newRow("look and listen after a text") << "text" << "vocabulary_look_listen";
        QTest::newRow("word repetition after a fill-in") << "fill_in" << "word_repetition_sr";
    }
    void finishButtonOnlyForTwoTypes()
    {
        QFETCH(QString, before);
        QFETCH(QString, grid);
        QJsonObject part = activity({before, grid});
        // The grid reads its words from dataList; it is the part's last event because it ends the
        // part after its last word.
        part.insert("dataList", eventsJson({grid}));
        ZamtoTaskCourseMainWidget *page = openHomework({part});
        QTest::mouseClick(page->taskMessageBox()->startButton(), Qt::LeftButton);
        QList<bool> shown;
        for (int i = 0; i < 2; ++i) {
            // Waits until the player has reached event i before reading the finish button's
            // visibility.
            QTRY_COMPARE(page->currentOperateNum(), i);
            shown << finishButtonShown(page);
            if (i < 1)
                recording(page->currentWidget())->emitNext();
        }
        // Hidden on the event of another page and shown on the grid.
        QCOMPARE(shown, (QList<bool>{false, true}));
    }

    // The top bar's finish ends the activity like its last event, once.
    void finishButtonEndsActivityOnce()
    {
        // A grid of words, which the course pages play from the part's dataList.
        const QJsonObject words{{"events", QJsonArray()},
                                {"dataList", eventsJson({"vocabulary_look_listen", "vocabulary_look_listen"})}};
        ZamtoTaskCourseMainWidget *page = openHomework({words, activity({"text"})});
        QTest::mouseClick(page->taskMessageBox()->startButton(), Qt::LeftButton);
        const int group = ZoRouterManager::instance()->getGroupId();
        // Finish is pressed on the top bar and the widget then reports its own finish; the checks
        // below show that only one ending took effect.
        QTest::mouseClick(page->topControlWidget()->findChild<QPushButton *>("pushButton_finish"), Qt::LeftButton);
        recording(page->currentWidget())->emitFinish();
        QCOMPARE(page->taskMessageBox()->text(), QString("已完成当前活动任务，点击继续开始完成作业"));
        // The router has moved on to index 1, and the first activity has one row, not two.
        QCOMPARE(ZoRouterManager::instance()->getCurrentPartIndex(), 1);
        QCOMPARE(groupRows(group).size(), 1);
    }

    void widgetBackStaysOnPage()
    {
        ZamtoTaskCourseMainWidget *page = openHomework({activity({"text", "fill_in"})});
        QTest::mouseClick(page->taskMessageBox()->startButton(), Qt::LeftButton);
        const int group = ZoRouterManager::instance()->getGroupId();
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        // A widget's own back writes the activity's record but neither leaves the page nor removes
        // the widget.
        recording(page->currentWidget())->emitBack();
        QCOMPARE(left.count(), 0);
        QCOMPARE(groupRows(group).size(), 1);
        QVERIFY(page->currentWidget());
    }

    // However an activity is left, and whatever its old widget reports after that, the activity
    // gets one study record; leaving for the task list takes the widget away with the page.
    void oneRecordPerActivity_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("leaves");
        // "leaves" is how many times the page emits its leave signal; every row expects one record
        // and one upload.
        QTest::newRow("widget back, then top bar back") << QStringList{"widgetBack", "topBack"} << 1;
        QTest::newRow("widget back twice") << QStringList{"widgetBack", "widgetBack"} << 0;
        QTest::newRow("end, then idle back under the box") << QStringList{"end", "widgetBack"} << 0;
        QTest::newRow("end, then box back") << QStringList{"end", "boxBack"} << 1;
    }

    void oneRecordPerActivity()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, leaves);
        ZamtoTaskCourseMainWidget *page = openHomework({activity({"text", "fill_in"}), activity({"text"})});
        QTest::mouseClick(page->taskMessageBox()->startButton(), Qt::LeftButton);
        const int group = ZoRouterManager::instance()->getGroupId();
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        // QPointer nulls when the widget is destroyed, so the "&& w" guards skip steps on a widget
        // that is already gone.
        QPointer<ZamtoCourseWidgetBase> w = page->currentWidget();
        for (const QString &step : steps) {
            if (step == "widgetBack" && w)
                recording(w)->emitBack();
            else if (step == "topBack")
                clickBack(page);
            else if (step == "end" && w)
                recording(w)->emitFinish();
            else if (step == "boxBack")
                QTest::mouseClick(page->taskMessageBox()->backButton(), Qt::LeftButton);
        }
        QCOMPARE(left.count(), leaves);
        QCOMPARE(groupRows(group).size(), 1);
        QCOMPARE(m_services->uploads, 1);
        if (leaves)
            QTRY_VERIFY(w.isNull());
    }

    // A move asked for in the turn that ends the activity or leaves the page never runs.
    void pendingMoveDiesWithTheActivity_data()
    {
        QTest::addColumn<QString>("exit");
        QTest::addColumn<bool>("lastActivity");
        QTest::addColumn<QString>("boxText"); // empty: no box
        QTest::newRow("widget back") << "back" << false << "";
        QTest::newRow("top bar back button") << "topBack" << false << "";
        QTest::newRow("end of activity") << "finish" << false << "已完成当前活动任务，点击继续开始完成作业";
        QTest::newRow("end of the last activity") << "finish" << true << "已完成全部任务，点击完成返回任务列表";
    }

    void pendingMoveDiesWithTheActivity()
    {
        QFETCH(QString, exit);
        QFETCH(bool, lastActivity);
        QFETCH(QString, boxText);
        QList<QJsonObject> parts{activity({"text", "fill_in", "text"})};
        // With no second activity, finishing the only one brings up the all-done box instead of
        // go-on.
        if (!lastActivity)
            parts << activity({"text"});
        ZamtoTaskCourseMainWidget *page = openHomework(parts);
        QTest::mouseClick(page->taskMessageBox()->startButton(), Qt::LeftButton);
        QPointer<ZamtoCourseWidgetBase> first = page->currentWidget();
        // Counts the exercise widgets built so far; an unchanged count later shows the queued move
        // built nothing.
        const int built = RecordingExercise::serial();
        // Asks for the next event, then leaves or ends the activity in the same turn.
        recording(first)->emitNext();
        if (exit == "back")
            recording(first)->emitBack();
        else if (exit == "topBack")
            clickBack(page);
        else
            recording(first)->emitFinish();
        // Lets the queued move run, if it were going to.
        QTest::qWait(20);

        QCOMPARE(RecordingExercise::serial(), built);
        QCOMPARE(page->currentOperateNum(), 0);
        // Every exit sets the router's stop-media flag.
        QVERIFY(ZoRouterManager::instance()->getStopMediaFlag());
        QCOMPARE(page->taskMessageBox()->isHidden(), boxText.isEmpty());
        if (!boxText.isEmpty())
            QCOMPARE(page->taskMessageBox()->text(), boxText);
        // Only the widget's own way back leaves it (stopped) on screen.
        if (exit == "back")
            QCOMPARE(page->currentWidget(), first.data());
        else if (exit == "topBack" || lastActivity)
            QVERIFY(first.isNull());
    }

    // The top bar's back button leaves a homework from its reading aloud, while a reading is
    // being scored and while the sentence still plays: the recording stops, the activity gets
    // its record and its upload, the pupil is back at the task list, and the score of the
    // reading left, when it comes, is nobody's answer.
    void backButtonLeavesTheReadingAloud_data()
    {
        QTest::addColumn<bool>("scoring");
        QTest::newRow("a reading being scored") << true;
        QTest::newRow("the sentence playing") << false;
    }

    void backButtonLeavesTheReadingAloud()
    {
        QFETCH(bool, scoring);
        // This case runs real exercise classes, so the reading-aloud widget is the real one.
        ExerciseClassRegistry::instance().clear();
        registerExerciseClasses();
        struct Restore
        {
            LateSpeechRig &speech;
            ~Restore()
            {
                speech.tearDownTest();
                registerStandIns();
            }
        } restore{m_speech};
        ZoRouterManager *router = ZoRouterManager::instance();
        router->saveCurrentClassType(UNIT_MIDDLE_SCHOOL);
        const QJsonObject sentence{{"type", "reading_sr"},
                                   {"content_id", 8801},
                                   {"scores", 10},
                                   {"text", "Tom likes red apples."},
                                   {"media_type", "audio"},
                                   {"media_filename", "reading.mp3abcd"},
                                   {"timeRange", "00:00-00:03"},
                                   {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}};
        QJsonObject next = sentence;
        next.insert("content_id", 8802);
        next.insert("text", "Mike likes green pears.");
        ZamtoTaskCourseMainWidget *page = openHomework(
            {QJsonObject{{"display_article", 0}, {"systems", QJsonArray()}, {"events", QJsonArray{sentence, next}}},
             activity({"text"})});
        // The canned answer the late engine returns for a reading.
        m_speech.setUpTest(R"({"tokenId":"left","result":{"overall":92,"rec":"","details":[]}})"
                           "                                                                          ");
        QTest::mouseClick(page->taskMessageBox()->startButton(), Qt::LeftButton);
        const int group = router->getGroupId();
        QPointer<ZamtoCourseWidgetBase> reading = page->currentWidget();
        QVERIFY(reading && reading->inherits("MReadingSrWidget"));
        // The timeRange 00:00-00:03 shows up as 0 to 3000 ms in the one media request.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio reading.mp3 0 3000 event"});
        if (scoring) {
            // Ending the sentence's media starts the recording, so back is then pressed while a
            // reading waits for its score.
            CourseServiceFakes::mediaEnds("event");
            QCOMPARE(m_speech.speechTexts(), QStringList{"Tom likes red apples."});
            QCOMPARE(m_speech.speech()->recordState(), RECORD_RECORDING);
        }
        QSignalSpy homeworkDone(router, SIGNAL(signal_currentTaskCourseFinish()));
        // Taken at back, so any request made after leaving can be picked out.
        const int requestsAtBack = CourseServiceFakes::requests().size();

        clickBack(page);
        QCOMPARE(homeworkDone.count(), 1);
        QCOMPARE(m_speech.speech()->recordState(), RECORD_IDLE);
        QVERIFY(router->getStopMediaFlag());
        const QJsonArray rows = groupRows(group);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toObject().value("part_id").toVariant().toInt(), 1);
        // The one row is for part 1 and carries content_id 0.
        QCOMPARE(rows.first().toObject().value("content_id").toVariant().toInt(), 0);
        QCOMPARE(m_services->uploads, 1);

        // The score of the reading left comes late: no row, no cue, no second reading.
        QCOMPARE(m_speech.engineAnswers(), scoring ? 1 : 0);
        // A late media end on the event, too, must make no row, request or new reading.
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(groupRows(group).size(), 1);
        QCOMPARE(CourseServiceFakes::requests().mid(requestsAtBack), QStringList());
        QCOMPARE(m_speech.speechTexts().size(), scoring ? 1 : 0);
        QCOMPARE(homeworkDone.count(), 1);
        QTRY_VERIFY(reading.isNull());
    }

    // A finish request that reaches the page while the start box is up does not stall the
    // activity that the start button then begins.
    void finishRequestUnderStartBox()
    {
        ZamtoTaskCourseMainWidget *page = openHomework({activity({"text", "fill_in"}), activity({"text"})});
        // Emitted straight from the top bar while the start box is still up; the box's text stays
        // the start text.
        emit page->topControlWidget()->signal_curFinish();
        QCOMPARE(page->taskMessageBox()->text(), QString("本次作业共包含2个活动任务，点击开始完成作业"));
        QTest::mouseClick(page->taskMessageBox()->startButton(), Qt::LeftButton);
        recording(page->currentWidget())->emitNext();
        // The activity still moves to its second event after start.
        QTRY_COMPARE(page->currentOperateNum(), 1);
    }

    void summaryActivityPlaysAtOnce()
    {
        QJsonArray lists;
        lists.append(QJsonObject{{"events", eventsJson({"text"})}});
        lists.append(QJsonObject{{"events", eventsJson({"fill_in"})}});
        // A summary part plays its eventLists in order and sets its plain events empty.
        ZamtoTaskCourseMainWidget *page =
            openHomework({QJsonObject{{"part_type", "summary"}, {"eventLists", lists}, {"events", QJsonArray{}}}});
        // A summary shows no start box and no toast; its first widget is up at once.
        QVERIFY(page->taskMessageBox()->isHidden());
        QVERIFY(m_services->toasts.isEmpty());
        const int group = ZoRouterManager::instance()->getGroupId();
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        QVERIFY(recording(page->currentWidget()));
        recording(page->currentWidget())->emitNext();
        // The second list's fill_in event is played by the class key heighSchoolFill_in.
        QTRY_COMPARE(recording(page->currentWidget())->classKey, QString("heighSchoolFill_in"));
        recording(page->currentWidget())->emitNext();
        QTRY_COMPARE(left.count(), 1);
        // After the last list the page emits its leave signal once, and the group gets no rows.
        QCOMPARE(groupRows(group).size(), 0);
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order; the
// .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstZamtoTaskCourseMainWidget)
#include "tst_zamtotaskcoursemainwidget.moc"
