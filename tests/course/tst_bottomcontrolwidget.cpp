/*
 * Tests the bottom control bar of a course page by building a fresh BottomControlWidget in each
 * case and driving it through mouse clicks, private slots called by name, or state pushed in
 * through CourseServiceFakes. Results are read back from child widgets found by object name, from
 * signal spies, and from the ZoRouterManager singleton. That singleton, the fakes and the
 * speech-level count are process-wide, so state carries from one case to the next. This is why
 * init resets the pause flag and why the guard interval is put back after guardEnds.
 */
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "bottomcontrolwidget.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "recordingfile.h"
#include "recordmanager.h"
#include "scriptedengine.h"
#include "speechrecognitionmanage.h"
#include "tempdataroot.h"
#include "userinfomgr.h"
#include "zoroutermanager.h"

class tst_BottomControlWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    // Finds a child of the bar by object name and type. A missing one stops the whole run through
    // qFatal rather than failing one case, because every caller dereferences the result at once.
    template <typename T = QPushButton>
    static T *child(BottomControlWidget &bar, const char *name)
    {
        T *w = bar.findChild<T *>(name);
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    static int meter(BottomControlWidget &bar) { return child<QProgressBar>(bar, "progressBar")->value(); }
    // Builds the JSON text the speech fakes pass on; for example, level(30.8) gives
    // {"sound_intensity":30.8}.
    static QString level(double value) { return QString(R"({"sound_intensity":%1})").arg(value); }

private slots:
    // The fakes are installed once for the whole run, before any bar is built.
    void initTestCase() { CourseServiceFakes::install(); }
    // The pause flag lives in the singleton, so each case starts unpaused whatever the previous
    // case left behind.
    void init() { ZoRouterManager::instance()->setPauseFlag(false); }

    void prevNextGuard_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("next") << QByteArray("pushButtonNext");
        QTest::newRow("previous") << QByteArray("pushButtonPrev");
    }
    // Two quick clicks on the same button give one signal in all, and both buttons stay disabled:
    // the guard interval started by the first click is still running.
    void prevNextGuard()
    {
        QFETCH(QByteArray, button);
        BottomControlWidget bar;
        bar.show();
        QSignalSpy next(&bar, &BottomControlWidget::signal_playNext);
        QSignalSpy prev(&bar, &BottomControlWidget::signal_playPrev);
        QTest::mouseClick(child(bar, button), Qt::LeftButton);
        QTest::mouseClick(child(bar, button), Qt::LeftButton);
        QCOMPARE(next.count() + prev.count(), 1);
        QVERIFY(!child(bar, "pushButtonNext")->isEnabled());
        QVERIFY(!child(bar, "pushButtonPrev")->isEnabled());
    }

    // With the guard shortened to 50 ms, QTRY_VERIFY polls until Next is enabled again, and the
    // second click then counts.
    void guardEnds()
    {
        BottomControlWidget::setPrevNextGuardInterval(50);
        BottomControlWidget bar;
        bar.show();
        QSignalSpy next(&bar, &BottomControlWidget::signal_playNext);
        QTest::mouseClick(child(bar, "pushButtonNext"), Qt::LeftButton);
        QTRY_VERIFY(child(bar, "pushButtonNext")->isEnabled());
        QTest::mouseClick(child(bar, "pushButtonNext"), Qt::LeftButton);
        QCOMPARE(next.count(), 2);
        // Puts back the 3000 ms guard that prevNextGuard and the other cases see.
        BottomControlWidget::setPrevNextGuardInterval(3000);
    }

    void recordingCountdown()
    {
        BottomControlWidget bar;
        bar.show();
        auto *time = child<QLabel>(bar, "labelTime");
        // State 0 with 60 seconds starts a recording: the record strip shows and the clock reads
        // -01:00.
        CourseServiceFakes::recorderState(RECORD_TYPE(0), 60);
        QCOMPARE(time->text(), QString("-01:00"));
        QVERIFY(child<QWidget>(bar, "widgetRecordBack")->isVisible());
        QVERIFY(!child<QWidget>(bar, "widgetControlBack")->isVisible());
        QVERIFY(child<QWidget>(bar, "widgetRecordTime")->isVisible());
        QVERIFY(QMetaObject::invokeMethod(&bar, "slot_updateRecordTime"));
        QCOMPARE(time->text(), QString("-00:59"));
        // Seventy more ticks after 59 seconds remain would go eleven seconds past zero, yet the
        // clock stays at -00:00, so the countdown stops at zero.
        for (int i = 0; i < 70; ++i)
            QVERIFY(QMetaObject::invokeMethod(&bar, "slot_updateRecordTime"));
        QCOMPARE(time->text(), QString("-00:00"));
        // State 1 ends the recording and brings back the control strip.
        CourseServiceFakes::recorderState(RECORD_TYPE(1), 60);
        QVERIFY(!child<QWidget>(bar, "widgetRecordBack")->isVisible());
        QVERIFY(child<QWidget>(bar, "widgetControlBack")->isVisible());
    }

    void recorderLevel_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("shown");
        // Volumes of 6 and below, and 101, leave the meter at 0; 7 is shown as it is.
        QTest::newRow("room noise") << 6 << 0;
        QTest::newRow("voice") << 7 << 7;
        QTest::newRow("above the range") << 101 << 0;
    }
    void recorderLevel()
    {
        QFETCH(int, volume);
        QFETCH(int, shown);
        BottomControlWidget bar;
        CourseServiceFakes::recorderVolume(volume);
        // The slot reads the volume the fake was just given.
        QVERIFY(QMetaObject::invokeMethod(&bar, "slot_showVolumeLevel"));
        QCOMPARE(meter(bar), shown);
    }

    void everyThirdSpeechLevelMovesTheMeter()
    {
        {
            // first lives in its own block, so it is destroyed before second is built, while the
            // shared count keeps running.
            BottomControlWidget first;
            // Bring the process-wide count to a known point.
            for (int i = 0; i < 3 && meter(first) != 50; ++i)
                CourseServiceFakes::speechLevel(level(50));
            QCOMPARE(meter(first), 50);

            CourseServiceFakes::speechLevel(level(10));
            CourseServiceFakes::speechLevel(level(20));
            QCOMPARE(meter(first), 50);
            // Third level of the cycle: 30.8 moves the meter and is shown truncated to 30.
            CourseServiceFakes::speechLevel(level(30.8));
            QCOMPARE(meter(first), 30);
            CourseServiceFakes::speechLevel(level(40));
        }
        // The count runs on into the next recording's bar.
        BottomControlWidget second;
        // 40 was the first of a new cycle and 41 is the second, so the new bar still shows 0; 42,
        // the third, shows.
        CourseServiceFakes::speechLevel(level(41));
        QCOMPARE(meter(second), 0);
        CourseServiceFakes::speechLevel(level(42));
        QCOMPARE(meter(second), 42);
    }

    void speechRecordingShowsTheStripWithoutClock()
    {
        BottomControlWidget bar;
        bar.show();
        // A speech recording shows the record strip but not the clock.
        CourseServiceFakes::speechRecordState(RECORD_TYPE(0));
        QVERIFY(child<QWidget>(bar, "widgetRecordBack")->isVisible());
        QVERIFY(!child<QWidget>(bar, "widgetRecordTime")->isVisible());
        bar.setBottomVisible(false);
        // Ending the recording does not show the bar again once setBottomVisible(false) has hidden
        // it.
        CourseServiceFakes::speechRecordState(RECORD_TYPE(1));
        QVERIFY(!bar.isVisible()); // stays hidden as the page asked
    }

    void pauseAndResume()
    {
        ZoRouterManager::instance()->saveCurrentClassType(UNIT_PRIMARY_SCHOOL);
        BottomControlWidget bar;
        bar.updateWidget(UNIT_PRIMARY_SCHOOL);
        bar.show();
        QSignalSpy repeat(&bar, &BottomControlWidget::signal_playRepeat);
        QSignalSpy shown(&bar, &BottomControlWidget::signal_display_readingSrfinishButton);
        auto *pause = child(bar, "pushButtonPause");

        // First click pauses: the flag is set, the start-play image shows, and no repeat is asked
        // for.
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(ZoRouterManager::instance()->getPauseFlag());
        QVERIFY(pause->styleSheet().contains("VOKImage/primary_let_start_play.png"));
        QCOMPARE(repeat.count(), 0);

        // Second click resumes: the pause image is back and playRepeat fires once.
        // signal_display_readingSrfinishButton fired on both clicks, hence the count of 2.
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(!ZoRouterManager::instance()->getPauseFlag());
        QVERIFY(pause->styleSheet().contains("heigh_pause.png"));
        QCOMPARE(repeat.count(), 1);
        QCOMPARE(shown.count(), 2);

        // A new event clears a pause.
        QTest::mouseClick(pause, Qt::LeftButton);
        // updateWidget on a paused bar clears the flag and restores the pause image.
        bar.updateWidget(UNIT_PRIMARY_SCHOOL);
        QVERIFY(!ZoRouterManager::instance()->getPauseFlag());
        QVERIFY(pause->styleSheet().contains("heigh_pause.png"));
    }

    // 完成 ends the recording that runs. A "record" step whose end starts the "sr" step at once
    // must leave that spoken answer running: stopped at its start, the engine hears nothing and
    // the page waits for ever.
    void finishLeavesTheNextStepsAnswerRunning()
    {
        QTemporaryDir tmp;
        const QString wav = tmp.filePath("mic.wav");
        QVERIFY(writeRecording(wav, QByteArray(16000 * 2, '\x10')));
        // Points the fake microphone at the WAV just written.
        qputenv("YELT_FAKE_MIC_WAV", wav.toUtf8());
        qputenv("YELT_FAKE_MIC_SPEED", "20");
        loginDetailsInfoEntity user;
        user.id = 7;
        userInfoMgr::instance()->setUserInfo(user);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        // The scripted engine is reset, then plugged into the speech manager so recognition runs
        // without a real engine.
        scriptedengine::reset();
        SpeechRecognitionManage *speech = SpeechRecognitionManage::instance();
        speech->setEngineApi(scriptedengine::api());
        RecordManager *recorder = RecordManager::instance();
        BottomControlWidget bar;
        bar.show();
        // Makes the recorder's stop start recognition at once, the way a "record" step hands over
        // to an "sr" step.
        const auto nextStep = connect(recorder, &RecordManager::signal_recordStop, speech,
                                      [speech] { speech->speechRecognitionStart(QStringLiteral("hello"), 0); });
        recorder->recordStart();
        QCOMPARE(recorder->recordState(), RECORD_RECORDING);

        // First finish: the recorder goes idle while the recognition it set off keeps recording.
        QVERIFY(QMetaObject::invokeMethod(&bar, "on_pushButtonRecordFinish_clicked"));
        QCOMPARE(recorder->recordState(), RECORD_IDLE);
        QCOMPARE(speech->recordState(), RECORD_RECORDING);

        // A second press ends that answer too.
        QVERIFY(QMetaObject::invokeMethod(&bar, "on_pushButtonRecordFinish_clicked"));
        QCOMPARE(speech->recordState(), RECORD_IDLE);
        // Disconnects so later recorder stops start no recognition, then waits for the engine
        // before the temporary WAV is removed.
        disconnect(nextStep);
        scriptedengine::waitIdle();
        qunsetenv("YELT_FAKE_MIC_WAV");
    }

    void againCountsRepeats()
    {
        BottomControlWidget bar;
        bar.show();
        // The count starts at 0 and each Again click adds one, so two clicks give 2.
        ZoRouterManager::instance()->updateRepeatCount(0);
        QTest::mouseClick(child(bar, "pushButtonAgain"), Qt::LeftButton);
        QTest::mouseClick(child(bar, "pushButtonAgain"), Qt::LeftButton);
        QCOMPARE(ZoRouterManager::instance()->getRepeatCount(), 2);
    }

    void skinPerSchoolType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("speak");
        QTest::addColumn<QString>("record");
        // Each row maps a school-type number to its speak icon and record-strip colour.
        QTest::newRow("senior") << 0 << ":/images/tabControl/heigh_record.png" << "#5ac8fc";
        QTest::newRow("lets start") << 1 << ":/images/VOKImage/primary_let_start_record.png" << "#498f11";
        QTest::newRow("move on") << 2 << ":/images/VOKImage/primary_move_on_record.png" << "#3eaeba";
        QTest::newRow("primary") << 3 << ":/images/tabControl/primary_record.png" << "#f99033";
        QTest::newRow("new middle") << 5 << ":/images/VOKImage/middle_record.png" << "#fcac2a";
    }
    void skinPerSchoolType()
    {
        QFETCH(int, type);
        QFETCH(QString, speak);
        QFETCH(QString, record);
        BottomControlWidget bar;
        bar.updateWidget(UNIT_ZAMTOSCHOOL_TYPE(type));
        // The icon must appear in url(...) form in the button's style sheet.
        QVERIFY(child(bar, "pushButtonSpeak")->styleSheet().contains("url(" + speak + ")"));
        QVERIFY(child<QWidget>(bar, "widgetRecord")->styleSheet().contains(record));
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tst_BottomControlWidget)
#include "tst_bottomcontrolwidget.moc"
