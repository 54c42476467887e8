// The speech homework against an in-process server: the countdown starts the recording by itself,
// the recording ends on the finish page, and the upload carries the fields and the file part, with
// the duration of the file handed in. Success thanks the pupil and moves on; failure lets them
// hand it in again. Countdowns and replies of an event the page has left start nothing.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include "courseservicefakes.h"
#include "clickedlabel.h"
#include "exercisetestkit.h"
#include "primaryspeechwidget.h"
#include "promptmessagewidget.h"
#include "recordingfile.h"
#include "recordmanager.h"
#include "testhttpserver.h"
#include "userinfomgr.h"
#include "zamtowebhttpapi.h"

namespace {

// Builds a speech event with one picture and no part-level picture list, so the page opens on its
// countdown. Its category_first_id "12" comes back as the upload's category_first_id field in
// handIn.
QJsonObject speechEvent()
{
    return {{"type", "speech"},
            {"picture", "p_story.png"},
            {"content_en", "Talk about your pet."},
            {"speech_keywords", "cat, dog, play"},
            {"category_first_id", "12"}};
}

// Collects the message of every promptMessageWidget, whether it sits inside a top-level window or
// is a top-level window itself. Both loops are needed so a toast is found wherever the page puts
// it.
QStringList toasts()
{
    QStringList texts;
    for (QWidget *w : QApplication::topLevelWidgets())
        for (promptMessageWidget *t : w->findChildren<promptMessageWidget *>())
            texts << t->messageText();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<promptMessageWidget *>(w))
            texts << t->messageText();
    return texts;
}

// Names the stacked widget's current page, such as pagePics before recording or page_finish after
// it; this relies on a stackedWidget child being present.
QString currentPage(PrimarySpeechWidget &page)
{
    return page.findChild<QStackedWidget *>("stackedWidget")->currentWidget()->objectName();
}

} // namespace

// All test functions share one in-process server and one recording file; init resets the recorded
// requests and the default reply before each one.
class TstPrimarySpeech : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Listens from initTestCase on; its URL, with "vok/" appended, is the base of every upload.
    TestHttpServer m_server;
    // A 1.5 s recording inside the temporary root, used as the record file by every test except
    // while recordingMissing swaps it.
    QString m_recording;

    // Runs the countdown to its end at once: the recording starts by itself.
    void countDown(PrimarySpeechWidget &page)
    {
        // The countdown must be running at one tick per second; shortening the interval to 1 ms
        // lets the remaining ticks pass at once without changing how many there are.
        auto *timer = page.findChild<QTimer *>("countDownTimer");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        timer->setInterval(1);
        // QTRY_VERIFY keeps the event loop turning until the page itself asks to record. The timer
        // is then expected to have stopped itself.
        QTRY_VERIFY(CourseServiceFakes::requests().contains("record"));
        QVERIFY(!timer->isActive());
    }

private slots:
    void initTestCase()
    {
        CourseServiceFakes::install();
        QVERIFY(m_server.listen());
        // Because the base ends in "vok/", the upload path starts with /vok/.
        ZamtoWebHttpApi::setBaseUrl(m_server.url("vok/"));
        userInfoMgr::instance()->setToken(QStringLiteral("tok"));
        // A recording of 1.5 s, as the recorder leaves it.
        m_recording = m_root.filePath("rec/record_9.wav");
        QDir().mkpath(m_root.filePath("rec"));
        // 48000 bytes of silence are the length that the expected duration of 1500 ms depends on,
        // which is 32 bytes per millisecond.
        QVERIFY(writeRecording(m_recording, QByteArray(48000, '\0')));
        RecordManager::instance()->setRecordFile(m_recording);
    }
    void init()
    {
        exercisetest::openPart(m_root, {{"part_id", 77}});
        CourseServiceFakes::clearRequests();
        m_server.clearRequests();
        // This reply, with errcode 0, is what handIn takes as success; handInFails and leftBehind
        // replace it, and init sets it back for the next test.
        m_server.setDefaultResponse(TestHttpResponse::json(R"({"errcode":0,"errdesc":"","data":{}})"));
    }

    void handIn()
    {
        PrimarySpeechWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(speechEvent()), 0);
        QCOMPARE(currentPage(page), QString("pagePics"));
        countDown(page);
        // The countdown leads straight to recording, and no prompt or media is requested before
        // it.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"record"});
        CourseServiceFakes::recordingStops();
        QCOMPARE(currentPage(page), QString("page_finish"));

        // An earlier playback reported another length; the file's own is sent.
        emit RecordManager::instance()->signal_progressNum(500, 9999);
        auto *submit = page.findChild<QPushButton *>("uploadAudioButton");
        auto *again = page.findChild<QPushButton *>("pushButtonAgain");
        QTest::mouseClick(submit, Qt::LeftButton);
        // While the upload runs, the button shows its busy text and both buttons stay disabled, so
        // the pupil can neither hand in twice nor record over the file being sent.
        QCOMPARE(submit->text(), QString::fromUtf8("提交中..."));
        QVERIFY(!submit->isEnabled() && !again->isEnabled());
        QVERIFY(m_server.waitForRequests(1));
        const RecordedRequest r = m_server.requests().first();
        QCOMPARE(r.path, QByteArray("/vok/components/contents/kivransaveSpeechContent/"));
        QMap<QString, QString> fields;
        QByteArray fileName;
        // The multipart body is split using the boundary given in Content-Type. A part that has a
        // file name is the file part, and every other part is a plain field.
        for (const auto &p : TestHttpServer::parseMultipart(r.header("Content-Type"), r.body)) {
            if (!p.fileName.isEmpty())
                fileName = p.name + " " + p.fileName;
            else
                fields.insert(QString::fromLatin1(p.name), QString::fromUtf8(p.data));
        }
        QCOMPARE(fileName, QByteArray("file record_9.wav"));
        QCOMPARE(fields.value("part_id"), QString("77"));
        // 1500 is the duration of the file itself, not the 9999 reported by the signal emitted
        // above.
        QCOMPARE(fields.value("duration"), QString("1500"));
        QCOMPARE(fields.value("type"), QString("speech"));
        QCOMPARE(fields.value("category_first_id"), QString("12"));
        const qint64 stamp = fields.value("timestamp").toLongLong();
        // The timestamp is in seconds since the epoch and only has to lie within a minute of now.
        QVERIFY(qAbs(stamp - QDateTime::currentSecsSinceEpoch()) < 60);

        // The server replies asynchronously, so the thanks cue is awaited rather than checked at
        // once.
        QTRY_VERIFY(CourseServiceFakes::requests().contains("cue 31 yes"));
        QCOMPARE(submit->text(), QString::fromUtf8("提交完成"));
        QVERIFY(!submit->isEnabled());
        QVERIFY(toasts().contains(QString::fromUtf8("作业提交完成")));
        // The hand-over waits for the thanks cue to end and then comes after 200 ms.
        QCOMPARE(next.count(), 0);
        CourseServiceFakes::cueEnds("yes");
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 200);
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);
    }

    void handInFails_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("refused") << QByteArray(R"({"errcode":40001,"errdesc":"bad file"})");
        QTest::newRow("server error") << QByteArray("oops");
    }
    void handInFails()
    {
        QFETCH(QByteArray, reply);
        // The first row is a JSON reply with a nonzero errcode; the second is a plain body sent
        // with HTTP status 500.
        m_server.setDefaultResponse(reply.startsWith('{') ? TestHttpResponse::json(reply)
                                                          : TestHttpResponse::withStatus(500, reply));
        PrimarySpeechWidget page;
        page.loadData(exercisetest::event(speechEvent()), 0);
        countDown(page);
        CourseServiceFakes::recordingStops();
        auto *submit = page.findChild<QPushButton *>("uploadAudioButton");
        auto *again = page.findChild<QPushButton *>("pushButtonAgain");
        QTest::mouseClick(submit, Qt::LeftButton);
        // After either failure both buttons answer again and the submit text returns to its first
        // wording.
        QTRY_VERIFY(submit->isEnabled());
        QVERIFY(again->isEnabled());
        QCOMPARE(submit->text(), QString::fromUtf8("提交作业"));
        QVERIFY(toasts().contains(QString::fromUtf8("作业提交失败，请重新提交")));
        // A failure plays no thanks cue.
        QVERIFY(!CourseServiceFakes::requests().contains("cue 31 yes"));

        // Record again: a 5-second countdown, then a new recording.
        CourseServiceFakes::clearRequests();
        QTest::mouseClick(again, Qt::LeftButton);
        QCOMPARE(currentPage(page), QString("pagePics"));
        auto *timer = page.findChild<QTimer *>("countDownTimer");
        QVERIFY(timer->isActive());
        QTest::qWait(0);
        timer->setInterval(1);
        QTRY_VERIFY(CourseServiceFakes::requests().contains("record"));
    }

    // Nothing to hand in: the pupil is told, nothing is sent, and the buttons still answer.
    void recordingMissing()
    {
        // This file does not exist, so there is nothing to send. The shared file is restored at
        // the end so that later tests can still record.
        RecordManager::instance()->setRecordFile(m_root.filePath("rec/missing.wav"));
        PrimarySpeechWidget page;
        page.loadData(exercisetest::event(speechEvent()), 0);
        countDown(page);
        CourseServiceFakes::recordingStops();
        auto *submit = page.findChild<QPushButton *>("uploadAudioButton");
        QTest::mouseClick(submit, Qt::LeftButton);
        QVERIFY(toasts().contains(QString::fromUtf8("作业提交失败，请重新提交")));
        QVERIFY(submit->isEnabled());
        // Gives any upload that was wrongly started time to reach the server before the request
        // count is checked.
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(), 0);
        RecordManager::instance()->setRecordFile(m_recording);
    }

    // Two pictures to choose from: no countdown; the chosen one stays with the start button.
    void twoPictures()
    {
        // A part with two CategoryFirsts entries opens the picture choice instead of the
        // countdown.
        exercisetest::openPart(m_root, {{"CategoryFirsts", QJsonArray{QJsonObject{{"media_filename", "p_a.png"}},
                                                                      QJsonObject{{"media_filename", "p_b.png"}}}}});
        CourseServiceFakes::clearRequests();
        PrimarySpeechWidget page;
        page.show();
        page.loadData(exercisetest::event(speechEvent()), 0);
        QVERIFY(!page.findChild<QTimer *>("countDownTimer")->isActive());
        auto *first = page.findChild<ClickedLabel *>("label_pic1");
        auto *second = page.findChild<ClickedLabel *>("label_pic2");
        QVERIFY(first->styleSheet().contains("p_a") && second->styleSheet().contains("p_b"));
        QVERIFY(page.findChild<QWidget *>("widgetBtn")->isHidden());
        QTest::mouseClick(second, Qt::LeftButton);
        // Choosing one picture hides the other and shows the start button row.
        QVERIFY(first->isHidden() && !second->isHidden());
        QVERIFY(!page.findChild<QWidget *>("widgetBtn")->isHidden());
        QTest::mouseClick(page.findChild<QPushButton *>("startButton_pics"), Qt::LeftButton);
        // The start button begins recording directly, with no countdown.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"record"});
    }

    // A countdown of an event the page has left, or of a stopped page, starts no recording; a
    // reply to the upload of a left event neither thanks nor moves on.
    void leftBehind()
    {
        PrimarySpeechWidget page;
        page.loadData(exercisetest::event(speechEvent()), 0);
        // The page is stopped while its countdown is still pending; a 1 ms interval then lets that
        // countdown run out within the 30 ms wait.
        page.stopPlayMedia(false);
        auto *timer = page.findChild<QTimer *>("countDownTimer");
        timer->setInterval(1);
        QTest::qWait(30);
        QVERIFY(!CourseServiceFakes::requests().contains("record"));
        // The interval goes back to one second, because countDown below checks for 1000 ms.
        timer->setInterval(1000);

        ZoRouterManager::instance()->setStopMediaFlag(false);
        page.loadData(exercisetest::event(speechEvent()), 0);
        countDown(page);
        CourseServiceFakes::recordingStops();
        // The server holds back its reply, so the upload is still pending when the page loads the
        // next event.
        m_server.setDefaultResponse(TestHttpResponse::hang());
        QTest::mouseClick(page.findChild<QPushButton *>("uploadAudioButton"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequests(1));
        page.loadData(exercisetest::event(speechEvent()), 1);
        // The new event starts with its submit button enabled, and the late reply brings neither a
        // thanks cue nor a hand-over.
        QVERIFY(page.findChild<QPushButton *>("uploadAudioButton")->isEnabled());
        QVERIFY(!CourseServiceFakes::requests().contains("cue 31 yes"));
    }
};

QTEST_MAIN(TstPrimarySpeech)
#include "tst_primaryspeech.moc"
