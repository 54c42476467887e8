// One task card: its look and answer per status, the package download of an open task, and
// which download reports it acts on.
#include <QCryptographicHash>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "coursetestkit.h"
#include "downlodewidget.h"
#include "pathutil.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "usercentrefixture.h"
#include "zamtotasklistitem.h"
#include "zipfixture.h"

// Tests for ZamtoTaskListItem. Each slot builds its own cards, while the temporary data root and
// the local HTTP server that serves the task package are shared by every slot.
class TstZamtoTaskListItem : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Serves the one package route set in initTestCase; init clears its recorded requests so each
    // slot counts only the requests it caused.
    TestHttpServer m_server;

    // Turns a fixture JSON object into a zamtoTaskInfo through fromJson, giving loadTaskData the
    // record type it takes.
    static zamtoTaskInfo taskRecord(const QJsonObject &json)
    {
        zamtoTaskInfo task;
        fromJson(QJsonValue(json), task);
        return task;
    }
    // Reads the style sheet of the card's background child, where the status picture is named;
    // findChild gives null if the form has no child called widgetTaskItemBack.
    static QString look(ZamtoTaskListItem &card)
    {
        return card.findChild<QWidget *>("widgetTaskItemBack")->styleSheet();
    }

private slots:
    void initTestCase()
    {
        // Registration lets QSignalSpy store zamtoTaskInfo signal arguments and lets
        // value<zamtoTaskInfo>() read them back.
        qRegisterMetaType<zamtoTaskInfo>();
        // The server must be listening before m_server.url() builds the package address in
        // openTaskFetchesItsPackage.
        QVERIFY(m_server.listen());
        const QString zip = m_root.filePath("task.zip");
        // The package holds a single entry, json8.txt, with an empty events list; the open-task
        // test later looks for json8 in the unpacked folder.
        QVERIFY(ZipFixture().add(QByteArray("json8.txt"), QByteArray(R"({"events":[]})")).write(zip));
        // The whole zip is served as one response at the path that the open task's zip_url names.
        m_server.setRoute("/pkg/task31.zip", TestHttpResponse::file(testsupport::readFile(zip)));
    }
    void init()
    {
        // Closing toasts left by an earlier slot makes toastTexts show only what this slot causes.
        coursetest::closeToasts();
        m_server.clearRequests();
    }

    void showsTheTask()
    {
        ZamtoTaskListItem card;
        // Before loadTaskData every label still shows the form's placeholder text, so the texts
        // checked below must come from the record.
        for (QLabel *label : card.findChildren<QLabel *>())
            QCOMPARE(label->text(), QString("TextLabel"));
        card.loadTaskData(taskRecord(ucfixture::task(
            4, 1, {{"title", "Unit 4"}, {"name", "Story"}, {"start_time", "3.2"}, {"end_time", "3.9"}})));
        QCOMPARE(card.findChild<QLabel *>("labelTitle")->text(), QString("Unit 4"));
        QCOMPARE(card.findChild<QLabel *>("labelName")->text(), QString("Story"));
        // The time label joins start and end with a hyphen: "3.2" and "3.9" give "3.2-3.9".
        QCOMPARE(card.findChild<QLabel *>("labelTime")->text(), QString("3.2-3.9"));
    }

    // Only a left click answers; an open task without a package address starts nothing.
    void statusLookAndAnswer_data()
    {
        // status is the task's status code, picture a file name expected in the background style
        // sheet, and toast the text expected after a left click, where empty means no toast.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("toast");
        QTest::newRow("open") << 0 << "taskPartUnfinished.png" << "";
        QTest::newRow("finished") << 1 << "taskPartFinish.png" << "任务已完成！";
        QTest::newRow("closed") << 2 << "taskPartClose.png" << "任务已关闭！";
        QTest::newRow("not yet started") << 3 << "taskPartUnfinished.png" << "任务还未开始！";
        QTest::newRow("ended") << 4 << "taskPartClose.png" << "任务已经结束！";
        // A status outside 0 to 4 gets the closed picture and no toast.
        QTest::newRow("unknown") << 5 << "taskPartClose.png" << "";
    }
    void statusLookAndAnswer()
    {
        QFETCH(int, status);
        QFETCH(QString, picture);
        QFETCH(QString, toast);
        ZamtoTaskListItem card;
        card.loadTaskData(taskRecord(ucfixture::task(9, status)));
        // Only the picture's file name has to appear in the style sheet; on failure the whole
        // style sheet is printed.
        QVERIFY2(look(card).contains(picture), qPrintable(look(card)));
        // The card is shown so that the mouse clicks below are delivered to it.
        card.show();
        // The right click is checked on its own first, so a toast it raised cannot be mistaken for
        // one from the left click.
        QTest::mouseClick(&card, Qt::RightButton);
        QVERIFY(coursetest::toastTexts().isEmpty());
        QTest::mouseClick(&card, Qt::LeftButton);
        // Expects either exactly one toast with the row's text or none at all.
        QCOMPARE(coursetest::toastTexts(), toast.isEmpty() ? QStringList() : QStringList{toast});
        // downlodeWidget::instance() is the shared download dialog; for none of these statuses may
        // a click bring it up.
        QVERIFY(!downlodeWidget::instance()->isVisible());
    }

    // The package is fetched through the shared dialog under the lesson's name, and the card
    // reports its task with the unpacked folder.
    void openTaskFetchesItsPackage()
    {
        ZamtoTaskListItem card;
        card.loadTaskData(
            taskRecord(ucfixture::task(31, 0, {{"zip_url", m_server.url("/pkg/task31.zip")}, {"lesson_id", 731}})));
        card.show();
        // The spy is attached before any click so the report that follows the download is counted.
        QSignalSpy started(&card, &ZamtoTaskListItem::signalClickedTaskItem);
        QTest::mouseClick(&card, Qt::RightButton);
        // The short wait gives a download wrongly started by the right click time to reach the
        // server before the request count is checked.
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(), 0);

        QTest::mouseClick(&card, Qt::LeftButton);
        // waitFor polls until the card reports, since the download and unpacking happen between
        // the click and the signal.
        QVERIFY(coursetest::waitFor([&] { return started.count() > 0; }));
        // The card asks for exactly the path in its zip_url.
        QCOMPARE(m_server.requests().first().path, QByteArray("/pkg/task31.zip"));
        // Expected folder: the course download path plus the MD5 hex of the lesson id followed by
        // a fixed suffix, so lesson 731 hashes "731quenbar".
        const QString folder =
            PathUtil::getCourseDownloadPath() + "/"
            + QCryptographicHash::hash("731quenbar", QCryptographicHash::Md5).toHex();
        // The first signal argument is the card's own task record.
        QCOMPARE(started.first().at(0).value<zamtoTaskInfo>().id, 31);
        // The second signal argument is the folder the package was unpacked into.
        QCOMPARE(started.first().at(1).toString(), folder);
        // The package's json8.txt entry is expected under the name json8 in the unpacked folder.
        QVERIFY(QFile::exists(folder + "/json8"));
        // After the report the shared dialog is not visible.
        QVERIFY(!downlodeWidget::instance()->isVisible());
    }

    // Every card hears every finished download; only the card of that task, and only for the
    // task list's tag, goes on.
    void downloadReportsAreFiltered_data()
    {
        // path and id are the arguments of the download report, type its tag, reporter the task id
        // of the card expected to signal (0 for none), and folder that card's second signal
        // argument.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("reporter"); // task id of the card that reports, or 0
        QTest::addColumn<QString>("folder");
        // The card whose id and tag both match reports, with the path unchanged as the folder.
        QTest::newRow("ours") << "/d/lesson" << 31 << "ZamtoTaskListWidget" << 31 << "/d/lesson";
        QTest::newRow("the other card's") << "/d/lesson" << 32 << "ZamtoTaskListWidget" << 32 << "/d/lesson";
        // The same id under a lesson card's tag makes neither card react.
        QTest::newRow("a lesson card's, same id") << "/d/lesson" << 31 << "ZamtoLessonItem" << 0 << "";
        // The tag is compared letter case and all, so the lower-case form is ignored.
        QTest::newRow("tag in other letter case") << "/d/lesson" << 31 << "zamtotasklistwidget" << 0 << "";
        QTest::newRow("no card's id") << "/d/lesson" << 33 << "ZamtoTaskListWidget" << 0 << "";
        // Every ".zip" in the path is removed, not only a final one: "/d/a.zip/b.zip" becomes
        // "/d/a/b".
        QTest::newRow(".zip anywhere is dropped") << "/d/a.zip/b.zip" << 32 << "ZamtoTaskListWidget" << 32 << "/d/a/b";
    }
    void downloadReportsAreFiltered()
    {
        QFETCH(QString, path);
        QFETCH(int, id);
        QFETCH(QString, type);
        QFETCH(int, reporter);
        QFETCH(QString, folder);
        // Two cards live at once, so each row also proves that the card whose id does not match
        // stays silent.
        ZamtoTaskListItem first;
        ZamtoTaskListItem second;
        first.loadTaskData(taskRecord(ucfixture::task(31)));
        second.loadTaskData(taskRecord(ucfixture::task(32)));
        QSignalSpy fromFirst(&first, &ZamtoTaskListItem::signalClickedTaskItem);
        QSignalSpy fromSecond(&second, &ZamtoTaskListItem::signalClickedTaskItem);
        // Emitted straight on the shared dialog with no download behind it; the counts are read
        // right after with no event processing, so the cards must react during the emit.
        emit downlodeWidget::instance()->signal_downloadZipFileSuccess(path, id, type);
        QCOMPARE(fromFirst.count(), reporter == 31 ? 1 : 0);
        QCOMPARE(fromSecond.count(), reporter == 32 ? 1 : 0);
        // With reporter 0 the chosen spy is never read, because the branch below is skipped.
        QSignalSpy &spy = reporter == 31 ? fromFirst : fromSecond;
        if (reporter) {
            QCOMPARE(spy.first().at(0).value<zamtoTaskInfo>().id, reporter);
            QCOMPARE(spy.first().at(1).toString(), folder);
        }
    }
};

// QTEST_MAIN creates the application object that widgets need before running the private slots in
// order.
QTEST_MAIN(TstZamtoTaskListItem)
#include "tst_zamtotasklistitem.moc"
