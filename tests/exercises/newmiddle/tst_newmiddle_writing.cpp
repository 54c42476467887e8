// The writing upload against the demo server in this process: the chosen picture arrives as the
// upload's file part with the upload's fields; a cancelled choice sends nothing; a refused upload
// and a reply to an event already left are handled as a pupil would expect.

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "coursetestkit.h"
#include "demoserverhost.h"
#include "desutil.h"
#include "entitynetworkreplyholder.h"
#include "exercisetestkit.h"
#include "localhttpserver.h"
#include "newmiddleschoolwriting.h"
#include "readingsritem.h"
#include "userinfomgr.h"
#include "zamtowebhttpapi.h"

namespace {

// Path fragment that singles out the upload among everything the demo server logs; uploads()
// filters on it and replyOfAnEventLeft waits for it.
const char kCall[] = "kivransaveSpeechContent";

// The task picture "task.png" is written into the lesson directory by init() before each test, so
// the page can load it.
QJsonObject writing(const QString &text = "Write about your school.")
{
    return QJsonObject{{"type", "middle_school_new_writing"}, {"text", text}, {"picture", "task.png"}};
}

// An is_title of 1 marks the passage's title, which passageButton expects to find in the reading
// item's title label.
QJsonObject reading(const QString &text, int isTitle = 0)
{
    return QJsonObject{{"type", "reading_sr"}, {"text", text}, {"is_title", isTitle}};
}

} // namespace

class TstNewMiddleWriting : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Holds the demo server's state for the whole run; initTestCase stops at once if the directory
    // could not be made.
    QTemporaryDir m_state;
    DemoServerHost *m_host = nullptr;
    // The picture handed back by the chooser; its file name has a space, and the upload must keep
    // that name unchanged in the file part.
    QString m_photo;
    // Each call of the replaced file chooser adds its caption and filter here, joined by " | ".
    QStringList m_asked;
    // What the chooser returns: init() resets it to m_photo, an empty string plays a cancelled
    // choice, and a path that does not exist plays a file gone before sending.
    QString m_answer;

    // The server's log spans every test of the run, so the tests compare counts taken before and
    // after a click rather than absolute numbers.
    QList<HttpRequest> uploads() const
    {
        QList<HttpRequest> out;
        for (const HttpRequest &r : m_host->requests())
            if (r.path.contains(kCall))
                out << r;
        return out;
    }

    void click(NewMiddleSchoolWriting &page, const char *name)
    {
        QTest::mouseClick(page.findChild<QPushButton *>(name), Qt::LeftButton);
    }

private slots:
    // Order matters: the server starts first, the API is pointed at its base URL, then the login
    // runs, and only its token makes later uploads carry an access_token. The chooser hook
    // replaces the dialog so no window blocks the run.
    void initTestCase()
    {
        CourseServiceFakes::install();
        QVERIFY(m_state.isValid());
        m_host = new DemoServerHost(m_state.path(), this);
        QString error;
        QVERIFY2(m_host->start(&error), qPrintable(error));
        userInfoMgr::instance()->setOffline(false);
        ZamtoWebHttpApi::setBaseUrl(m_host->baseUrl());
        QString token;
        QObject receiver;
        // The reply is tied to the local receiver; the lambda writes into the local token, which
        // waitFor below polls until it is set.
        EntityNetworkReplyHolder *login =
            ZamtoWebHttpApi::postKivranloginDes(&receiver, "demo", encryptPassword("demo"));
        connect(login, &EntityNetworkReplyHolder::signal_onSuccess, [&](const QString &text) {
            // Reads data.access_token from the login reply; if the path is missing the token stays
            // empty and the wait fails after 30000 ms.
            token = QJsonDocument::fromJson(text.toUtf8())["data"]["access_token"].toString();
        });
        QVERIFY(coursetest::waitFor([&] { return !token.isEmpty(); }, 30000));
        userInfoMgr::instance()->setToken(token);

        m_photo = m_root.filePath("my writing.png");
        // A 40 x 30 picture saved as PNG; its bytes on disk are later compared with the data of
        // the upload's file part.
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QVERIFY(photo.save(m_photo));
        NewMiddleSchoolWriting::setFileChooser([this](QWidget *, const QString &caption, const QString &filter) {
            m_asked << caption + " | " + filter;
            return m_answer;
        });
    }
    void init()
    {
        // This part_id is what uploadReachesTheServer expects to see as the upload's "part_id"
        // field, 21010201.
        exercisetest::openPart(m_root, QJsonObject{{"part_id", 21010201}});
        QImage task(300, 200, QImage::Format_RGB32);
        task.fill(Qt::white);
        QVERIFY(task.save(exercisetest::lessonDir(m_root) + "/task.png"));
        CourseServiceFakes::clearRequests();
        // Toasts left from an earlier test would otherwise show up in toastTexts() and break the
        // exact comparisons.
        coursetest::closeToasts();
        m_asked.clear();
        m_answer = m_photo;
    }

    // The picture arrives as the part "file" with its name and type, beside the upload's fields;
    // the success toast and cue 31 follow, and the page waits for "完成".
    void uploadReachesTheServer()
    {
        NewMiddleSchoolWriting page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(writing()), 0);
        const int before = uploads().size();
        click(page, "pushButton_upload");
        // Exactly one chooser call, with this caption and filter, proves the upload button asks
        // once and asks for images.
        QCOMPARE(m_asked, QStringList{"选择图片 | Image Files(*.jpg *.png *.bmp)"});
        QCOMPARE(coursetest::toastTexts(), QStringList{"正在上传~"});
        // The upload runs asynchronously, so the test waits up to 30 s for the success toast
        // before looking at the cue and the request.
        QVERIFY(coursetest::waitFor([&] { return coursetest::toastTexts().contains("图片上传成功~"); }, 30000));
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 31 yes"});
        // A successful upload does not move on by itself; signal_playNext comes only from the
        // finish button below.
        QCOMPARE(next.count(), 0);

        QCOMPARE(uploads().size(), before + 1);
        const HttpRequest request = uploads().last();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.queryValue("access_token"), userInfoMgr::instance()->getToken());
        QMap<QString, QString> fields;
        LocalHttpServer::Part file;
        // Parts without a file name are the form fields; a part with one is the picture, and if
        // there were several the last would be kept.
        for (const LocalHttpServer::Part &p : LocalHttpServer::parseMultipart(request.header("content-type"), request.body)) {
            if (p.fileName.isEmpty())
                fields.insert(QString::fromUtf8(p.name), QString::fromUtf8(p.data));
            else
                file = p;
        }
        // QMap keys come back sorted, so this checks that exactly these nine fields were sent, no
        // more and no fewer.
        QCOMPARE(fields.keys(), QStringList({"app_version", "category_first_id", "device_platform", "duration", "part_id",
                                             "school_key", "timestamp", "type", "uuid"}));
        QCOMPARE(fields.value("type"), QString("writing"));
        QCOMPARE(fields.value("part_id"), QString("21010201"));
        QCOMPARE(fields.value("duration"), QString("0"));
        QCOMPARE(fields.value("category_first_id"), QString("0"));
        QCOMPARE(fields.value("device_platform"), QString("pc"));
        QCOMPARE(fields.value("app_version"), QString("1.1.3"));
        QCOMPARE(fields.value("school_key"), QString("school"));
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // The timestamp is in seconds since the epoch and must lie within 60 s of the test's own
        // clock.
        QVERIFY(qAbs(fields.value("timestamp").toLongLong() - now) < 60);
        QCOMPARE(file.name, QByteArray("file"));
        QCOMPARE(file.fileName, QByteArray("my writing.png"));
        QCOMPARE(file.contentType, QByteArray("image/png"));
        QFile photo(m_photo);
        QVERIFY(photo.open(QIODevice::ReadOnly));
        QCOMPARE(file.data, photo.readAll());

        click(page, "pushButton_finish");
        QCOMPARE(next.count(), 1);
    }

    // A cancelled choice: the failure toast and no request.
    void cancelSendsNothing()
    {
        NewMiddleSchoolWriting page;
        page.loadData(exercisetest::event(writing()), 0);
        // An empty answer from the chooser is treated as cancelled: the failure toast shows
        // synchronously and no request should follow.
        m_answer.clear();
        const int before = uploads().size();
        click(page, "pushButton_upload");
        QCOMPARE(coursetest::toastTexts(), QStringList{"上传失败，请重新选择图片~"});
        // The short wait gives a wrongly sent request time to reach the server before the count is
        // compared.
        QTest::qWait(50);
        QCOMPARE(uploads().size(), before);
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
    }

    // A picture gone before it was sent reaches the server empty, which refuses it: the failure
    // toast, no thanks.
    void refusedUpload()
    {
        NewMiddleSchoolWriting page;
        page.loadData(exercisetest::event(writing()), 0);
        // This file is never created, yet the request still goes out (before + 1); the server
        // refuses the empty picture.
        m_answer = m_root.filePath("gone.png");
        const int before = uploads().size();
        click(page, "pushButton_upload");
        QVERIFY(coursetest::waitFor(
            [&] { return coursetest::toastTexts().contains("上传失败，请重新选择图片~"); }, 30000));
        QCOMPARE(uploads().size(), before + 1);
        QVERIFY(!coursetest::toastTexts().contains("图片上传成功~"));
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
    }

    // "完成" goes on at once, also while an upload runs; the reply then belongs to the event left
    // and the next writing task hears nothing of it.
    void replyOfAnEventLeft()
    {
        NewMiddleSchoolWriting page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(writing()), 0);
        const int before = uploads().size();
        click(page, "pushButton_upload");
        // Finishing while the upload is still running must advance at once, without waiting for
        // the reply.
        click(page, "pushButton_finish");
        QCOMPARE(next.count(), 1);
        page.loadData(exercisetest::event(writing("Write about your family.")), 1);
        // Waiting until the server has the request, then 200 ms more, lets the reply arrive after
        // the page already shows the next event.
        QVERIFY(m_host->waitForCall(kCall, before + 1));
        QTest::qWait(200);
        QVERIFY(!coursetest::toastTexts().contains("图片上传成功~"));
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
    }

    void passageButton_data()
    {
        QTest::addColumn<int>("displayArticle");
        QTest::addColumn<bool>("button");
        QTest::newRow("no passage") << 0 << false;
        QTest::newRow("passage") << 1 << true;
    }
    // The passage's title is found wherever its event stands in the part.
    void passageButton()
    {
        QFETCH(int, displayArticle);
        QFETCH(bool, button);
        NewMiddleSchoolWriting page;
        const QVector<kivranevents> events =
            exercisetest::events({writing(), reading("My school", 1), reading("It is big.")});
        // The second argument decides whether the passage toggle is shown; the passage itself is
        // loaded either way, as the title check shows.
        page.setKivranEvents(events, displayArticle);
        page.loadData(events.first(), 0);
        page.show();
        auto *toggle = page.findChild<QPushButton *>("pushButtonText");
        QCOMPARE(toggle->isVisible(), button);
        QVERIFY(page.findChild<QWidget *>("schoolWritingWidget")->isVisible());
        QVERIFY(page.findChild<ReadingSrItem *>()->findChild<QLabel *>("title_label")->text().contains("My school"));
        if (!button)
            return;
        // Each click swaps the passage and the writing widget, and the button's text flips between
        // its two labels.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(page.findChild<QWidget *>("widget_readingSr")->isVisible());
        QVERIFY(!page.findChild<QWidget *>("schoolWritingWidget")->isVisible());
        QCOMPARE(toggle->text(), QString("收起原文"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(page.findChild<QWidget *>("schoolWritingWidget")->isVisible());
        QCOMPARE(toggle->text(), QString("查看原文"));
    }

    // Nothing plays without a segment or an introduction; a segment plays with "event".
    void segmentAtLoad()
    {
        NewMiddleSchoolWriting page;
        page.loadData(exercisetest::event(writing()), 0);
        // A writing event without media and without an introduction plays nothing at load.
        QVERIFY(CourseServiceFakes::requests().isEmpty());
        QJsonObject withSound = writing();
        withSound.insert("media_type", "audio");
        withSound.insert("media_filename", "task.mp3");
        withSound.insert("timeRange", "00:00:01-00:00:04");
        page.loadData(exercisetest::event(withSound), 1);
        QCOMPARE(CourseServiceFakes::requests().size(), 1);
        QVERIFY(CourseServiceFakes::requests().first().startsWith("audio task "));
        // Only the file's stem and the trailing " event" tag are checked; the segment's times are
        // not.
        QVERIFY(CourseServiceFakes::requests().first().endsWith(" event"));
    }

    // The unreadable case gives 630 x 349, ten less than the place of 640 x 359 in each direction;
    // the tall picture's 1280 exceeds 359, so it scrolls.
    void pictureSize_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("size");
        // A main window 960 wide gives a place of 640 x 359.
        QTest::newRow("wide") << QSize(320, 180) << QSize(630, 360);
        QTest::newRow("tall: it scrolls") << QSize(100, 200) << QSize(630, 1280);
        QTest::newRow("unreadable: fills the place") << QSize() << QSize(630, 349);
    }
    void pictureSize()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, size);
        // With a 1200 row the width stops at 640, while an 800 row gives 480, three fifths of it;
        // in both the height is one less than nine sixteenths of the width (360 - 1, 270 - 1).
        const QSize area = NewMiddleSchoolWriting::pictureArea(960, 1200);
        QCOMPARE(area, QSize(640, 359));
        // A narrower row keeps two fifths of itself for the task's text.
        QCOMPARE(NewMiddleSchoolWriting::pictureArea(960, 800), QSize(480, 269));
        QCOMPARE(NewMiddleSchoolWriting::pictureSize(area, image), size);
    }
};

QTEST_MAIN(TstNewMiddleWriting)
#include "tst_newmiddle_writing.moc"
