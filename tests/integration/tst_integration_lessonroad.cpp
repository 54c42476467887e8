#include <QtTest>

#include <QElapsedTimer>
#include <QProcess>

#include <clocale>

#include "coursetestkit.h"
#include "downlodewidget.h"
#include "exercisefactory.h"
#include "lessonpackage.h"
#include "mediaplaymanager.h"
#include "playerpages.h"
#include "sqlutlity.h"
#include "stringutility.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "uploaddatathread.h"
#include "userinfomgr.h"
#include "zamtocoursefinish.h"
#include "zamtocoursemainwidget.h"
#include "zamtomainwindow.h"
#include "zipfixture.h"
#include "zlibutility.h"
#include "zoroutermanager.h"

namespace {
// The upload endpoint. It is both the route the server answers and the path that uploadedRows
// matches recorded POSTs against.
const char *const kUploadPath = "/components/contents/kivransaveData/";
// Used in the part file's name "json12.txt", in the part JSON, and as the part_id expected in the
// third uploaded row.
const int kPartId = 12;

// What a listening widget does with one event: play its media segment on the real lesson
// player, write the answer row when the player reports the end, and move on.
class MediaStandIn : public ZamtoCourseWidgetBase
{
    Q_OBJECT
public:
    struct Played
    {
        QString path;
        bool fileThere = false;
        // Stays -1 until the player reports this segment's end, so a segment that never ends fails
        // the 900 ms check.
        qint64 elapsedMs = -1;
    };

    MediaStandIn() : ZamtoCourseWidgetBase(nullptr)
    {
        connect(MediaPlayManager::instance(), &MediaPlayManager::signal_playOverThenNext, this,
                &MediaStandIn::onPlayOver);
    }

    void loadData(const kivranevents event, const int step) override
    {
        Q_UNUSED(step)
        m_event = event;
        int start = 0;
        int end = 0;
        StringUtility::stringToTime(event.timeRange, start, end);
        Played p;
        // The router resolves the stored name against the course folder the test set. The test
        // then requires this path to be folder + "/media/clip.mp3".
        p.path = ZoRouterManager::instance()->getResourceFilePath(event.media_filename);
        p.fileThere = QFile::exists(p.path);
        // Appended before playing, so the last entry is always the one onPlayOver times.
        played().append(p);
        // The tag is unique per event, for example "standin:101", so ends meant for other requests
        // are ignored.
        m_invoker = QStringLiteral("standin:%1").arg(event.content_id);
        m_clock.start();
        MediaPlayManager::instance()->startPlayMidea(p.path, start, end, m_invoker);
    }

    static QList<Played> &played()
    {
        static QList<Played> list;
        return list;
    }

private:
    void onPlayOver(QString invoker)
    {
        if (invoker != m_invoker)
            return;
        // Cleared first, so a second end carrying the same tag no longer matches and cannot write
        // a second row.
        m_invoker.clear();
        played().last().elapsedMs = m_clock.elapsed();
        QMap<QString, QString> row;
        // The row joins the group the router opened for this part, which is the group whose upload
        // the test looks for.
        row.insert("group_id", QString::number(ZoRouterManager::instance()->getGroupId()));
        row.insert("content_id", QString::number(m_event.content_id));
        row.insert("iscorrect", "1");
        row.insert("scores", "90");
        SqlUtlity::instance()->insertStudydata(row);
        // Tells the course page to move to the next event. After the second event this leads to
        // the finish page.
        emit signal_playNext();
    }

    kivranevents m_event;
    QString m_invoker;
    QElapsedTimer m_clock;
};

// Builds a part of two text events, content ids 101 and 102, that share one clip. Their segments
// are 0 to 1.2 s and 1.2 to 2.4 s of the 3 s tone.
QByteArray partFile()
{
    QJsonArray events;
    for (int i = 0; i < 2; ++i) {
        QJsonObject e;
        e.insert("type", "text");
        e.insert("text", QStringLiteral("Line %1").arg(i + 1));
        e.insert("content_id", 101 + i);
        e.insert("media_type", "audio");
        // Must match the name of the zip entry that holds the clip.
        e.insert("media_filename", "media/clip.mp3abcd");
        // Longer than a second, or the player times the segment instead of playing it.
        e.insert("timeRange", i == 0 ? "00:00:000-00:01:200" : "00:01:200-00:02:400");
        events.append(e);
    }
    QJsonObject part;
    part.insert("part_id", kPartId);
    part.insert("lesson_id", 0);
    part.insert("part_type", "plain");
    part.insert("events", events);
    return QJsonDocument(part).toJson();
}

// Group ids still held in the local store, used as the upload queue: a new group must be absent
// before the part starts.
QList<int> queuedGroups()
{
    return SqlUtlity::instance()->selectGroupId(0);
}
} // namespace

class TstLessonRoad : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    // Bytes of the tone made once by ffmpeg and packed into every lesson zip.
    QByteArray m_clip;
    // Answers any message box. The main test ends by requiring that none was shown.
    MessageBoxAnswerer *m_boxes = nullptr;

    // Downloads the package of the lesson through the dialog; the folder it announced, or empty.
    QString download(int lessonId, const QString &address, QSignalSpy &announced)
    {
        // Cleared so the count and the last entry refer only to this call.
        announced.clear();
        // The update-time text depends only on the lesson id's last digit. A second call for the
        // same lesson therefore passes the same time, which lets the package on disk be reused.
        downlodeWidget::instance()->downlodeFile(address, lessonId, QStringLiteral("lesson"),
                                                 QStringLiteral("2026-01-0%1").arg(lessonId % 10), lessonId);
        // The failure toast closes itself after 3 s: stop waiting as soon as it shows.
        const QString failure = QString::fromUtf8("资源下载失败，请重试...");
        // Waits up to 10 s. A timeout, or the failure toast with no announcement, gives an empty
        // string.
        if (!coursetest::waitFor([&] { return announced.count() > 0 || coursetest::toastTexts().contains(failure); },
                                 10000)
            || announced.isEmpty())
            return QString();
        // The signal's first argument is the unpacked folder; its second is the lesson id.
        return announced.last().at(0).toString();
    }

    // Rows of the group as the first upload POST of it carried them.
    QJsonArray uploadedRows(int group) const
    {
        // Requests are scanned in the order they were recorded, so the first POST whose first row
        // carries the group wins.
        for (const RecordedRequest &r : m_server.requests()) {
            if (r.method != "POST" || r.path != kUploadPath)
                continue;
            for (const auto &field : TestHttpServer::decodeForm(r.body)) {
                if (field.first != "data")
                    continue;
                const QJsonArray rows = QJsonDocument::fromJson(field.second.toUtf8()).array();
                // Read through toVariant so that a group_id sent as a number or as a numeric
                // string both compare.
                if (!rows.isEmpty() && rows.first().toObject().value("group_id").toVariant().toInt() == group)
                    return rows;
            }
        }
        return QJsonArray();
    }

private slots:
    void initTestCase()
    {
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY(m_root.isValid());
        QVERIFY(m_server.listen());
        // Set once the server listens, so the URL holds the real port, and before any download or
        // upload.
        qputenv("YELT_SERVER_URL", m_server.baseUrl().toUtf8());
        userInfoMgr::instance()->setToken(QStringLiteral("road-token"));
        userInfoMgr::instance()->setOffline(false);

        const QString mp3 = m_root.filePath("clip.mp3");
        QProcess ffmpeg;
        // Makes a mono 22050 Hz, 3 s, 440 Hz tone. If ffmpeg is missing or fails, the waits and
        // checks that follow stop the test.
        ffmpeg.start("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=3",
                                "-ac", "1", "-ar", "22050", mp3});
        QVERIFY(ffmpeg.waitForFinished(30000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        m_clip = testsupport::readFile(mp3);
        QVERIFY(!m_clip.isEmpty());

        // As the program does at start, then one family class as a family registers it.
        registerPlayerPages();
        // Every listening event the course page creates now becomes a MediaStandIn.
        ExerciseClassRegistry::instance().add("ZoListeningWidget", [] { return new MediaStandIn; });
        m_boxes = new MessageBoxAnswerer(this);
        ZamtoMainWindow::instance()->show();
    }

    void cleanupTestCase() { ExerciseClassRegistry::instance().clear(); }

    void lessonPlaysAndUploads_data()
    {
        QTest::addColumn<int>("lessonId");
        QTest::addColumn<QByteArray>("uploadReply");
        QTest::addColumn<bool>("groupKept");
        // The finish cue runs over four seconds of real media: heard out once is enough.
        QTest::addColumn<bool>("hearCue");
        // groupKept says whether the reply leaves the group in the store. hearCue is true only in
        // the first row, so the cue is waited out once.
        QTest::newRow("server accepts") << 41 << QByteArray(R"({"errcode":0,"errdesc":"","data":{}})") << false
                                        << true;
        QTest::newRow("server refuses") << 42 << QByteArray(R"({"errcode":20001,"errdesc":"refused"})") << true
                                        << false;
    }

    void lessonPlaysAndUploads()
    {
        QFETCH(int, lessonId);
        QFETCH(QByteArray, uploadReply);
        QFETCH(bool, groupKept);
        QFETCH(bool, hearCue);
        MediaStandIn::played().clear();
        m_server.clearRequests();
        // Set before the lesson starts, so the upload triggered by finishing the part meets this
        // reply.
        m_server.setRoute(kUploadPath, TestHttpResponse::json(uploadReply));

        QByteArray zip;
        {
            const QString zipPath = m_root.filePath(QStringLiteral("lesson%1.zip").arg(lessonId));
            // The zip holds the part file and the clip under its suffixed name. The test later
            // requires the unpacked copy to sit at media/clip.mp3.
            QVERIFY(ZipFixture()
                        .add(QStringLiteral("json%1.txt").arg(kPartId), partFile())
                        .add(QByteArray("media/clip.mp3abcd"), m_clip)
                        .write(zipPath));
            zip = testsupport::readFile(zipPath);
        }
        const QByteArray packagePath = QByteArray("/packages/") + QByteArray::number(lessonId);
        m_server.setRoute(packagePath, TestHttpResponse::file(zip));

        QSignalSpy announced(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        const QString folder = download(lessonId, m_server.url(QString::fromLatin1(packagePath)), announced);
        QVERIFY2(!folder.isEmpty(), "the package was not announced");
        // Exactly one announcement, carrying this lesson's id.
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.last().at(1).toInt(), lessonId);
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFile::exists(folder + "/media/clip.mp3"));

        ZoRouterManager *router = ZoRouterManager::instance();
        // The router needs the folder, class type, lesson type and part count before
        // analysisPartJson builds and shows the page.
        router->setCourseResourceFilePath(folder);
        router->saveCurrentClassType(UNIT_HIGH_SCHOOL);
        router->setLessonType(QStringLiteral("lesson"));
        router->setPartCount(1);
        // Taken before the part starts, so the group checked below is shown to be new.
        const QList<int> before = queuedGroups();
        router->analysisPartJson(kPartId, 1, 0, QStringLiteral("Part A"));

        auto *page = dynamic_cast<ZamtoCourseMainWidget *>(router->coursePage());
        QVERIFY(page);
        QVERIFY(page->isVisible());
        const int group = router->getGroupId();
        QVERIFY(group > 0);
        QVERIFY(!before.contains(group));

        // Both events must end for the page to reach the finish widget. Each takes about 1.2 s of
        // real playback.
        QVERIFY2(coursetest::waitFor([&] { return qobject_cast<ZamtoCourseFinish *>(page->currentWidget()); }, 30000),
                 "the part did not reach the finish page");
        QCOMPARE(MediaStandIn::played().size(), 2);
        for (const MediaStandIn::Played &p : MediaStandIn::played()) {
            QCOMPARE(p.path, folder + "/media/clip.mp3");
            QVERIFY2(p.fileThere, qPrintable(p.path));
            // Played for real, not timed out at once: most of the 1.2 s segment.
            QVERIFY2(p.elapsedMs >= 900, qPrintable(QString::number(p.elapsedMs)));
        }

        QJsonArray rows;
        // The lambda assigns rows as it tests them, so the rows found are kept for the checks that
        // follow.
        QVERIFY2(coursetest::waitFor([&] { return !(rows = uploadedRows(group)).isEmpty(); }, 30000),
                 "the group was not uploaded");
        // Two answer rows in event order, then a row carrying the part_id.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).toObject().value("content_id").toVariant().toInt(), 101);
        QCOMPARE(rows.at(1).toObject().value("content_id").toVariant().toInt(), 102);
        QCOMPARE(rows.at(2).toObject().value("part_id").toVariant().toInt(), kPartId);

        if (groupKept) {
            // The refusal has been read, not merely sent.
            QTRY_VERIFY_WITH_TIMEOUT(!UploadDataThread::running(), 30000);
            QTest::qWait(100);
            QVERIFY(queuedGroups().contains(group));
            QVERIFY(!SqlUtlity::instance()->selectStudydata(group).isEmpty());
        } else {
            // An accepted upload removes both the group id and its study rows.
            QTRY_VERIFY(!queuedGroups().contains(group));
            QVERIFY(SqlUtlity::instance()->selectStudydata(group).isEmpty());
        }

        // The finish page speaks its cue on the real cue player and then closes the media gate;
        // its return button leaves the part through the router.
        auto *finish = qobject_cast<ZamtoCourseFinish *>(page->currentWidget());
        QVERIFY(finish);
        if (hearCue)
            QVERIFY2(coursetest::waitFor([&] { return router->getStopMediaFlag(); }, 30000), "the cue never ended");
        QSignalSpy left(router, &ZoRouterManager::signal_currentCourseFinish);
        // The slot is called directly, and the router must report the part finished exactly once.
        finish->on_pushButton_return_clicked();
        QCOMPARE(left.count(), 1);
        QVERIFY(!page->isVisible());

        if (groupKept) {
            // The next run sends the kept group again; accepted, it leaves the store.
            m_server.setRoute(kUploadPath, TestHttpResponse::json(R"({"errcode":0,"errdesc":""})"));
            // Starts a new upload run against the accepting reply; it must clear the kept group.
            UploadDataThread::start(this);
            QTRY_VERIFY_WITH_TIMEOUT(!queuedGroups().contains(group), 30000);
            QVERIFY(SqlUtlity::instance()->selectStudydata(group).isEmpty());
        }

        // A package already on disk under the same update time is announced again, not fetched.
        auto fetches = [&] {
            int n = 0;
            for (const RecordedRequest &r : m_server.requests())
                n += r.path == packagePath;
            return n;
        };
        QCOMPARE(fetches(), 1);
        // Same lesson, same update time: the same folder is announced again while the fetch count
        // stays at 1.
        QCOMPARE(download(lessonId, m_server.url(QString::fromLatin1(packagePath)), announced), folder);
        QCOMPARE(fetches(), 1);
        QVERIFY(m_boxes->boxes().isEmpty());
    }

    // Two requests close together (a double click on two cards): the later one wins, and the
    // folder announced is always the one of the lesson it is announced for.
    void overlappingRequestsKeepTheirLesson()
    {
        // The folder each lesson is expected to unpack into, taken from the same path helpers the
        // program uses.
        QMap<int, QString> folders;
        for (int lessonId : {44, 45}) {
            const QString zipPath = m_root.filePath(QStringLiteral("lesson%1.zip").arg(lessonId));
            QVERIFY(ZipFixture().add(QStringLiteral("json%1.txt").arg(kPartId), partFile()).write(zipPath));
            const QByteArray path = QByteArray("/packages/") + QByteArray::number(lessonId);
            m_server.setRoute(path, TestHttpResponse::file(testsupport::readFile(zipPath)));
            folders.insert(lessonId, ZlibUtility::packageFolder(
                                         LessonPackage::packagePath(LessonPackage::downloadName(QString(), lessonId))));
        }
        QSignalSpy announced(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        // Both requests go out back to back, with no wait between them.
        for (int lessonId : {44, 45})
            downlodeWidget::instance()->downlodeFile(m_server.url(QStringLiteral("packages/%1").arg(lessonId)),
                                                     lessonId, QStringLiteral("lesson"), QStringLiteral("2026-02-01"),
                                                     lessonId);
        QVERIFY(coursetest::waitFor([&] { return announced.count() >= 1; }, 30000));
        // 200 ms more, so a late announcement for lesson 44 would still be counted.
        QTest::qWait(200);
        QCOMPARE(announced.count(), 1);
        // Only the later request, lesson 45, is announced.
        QCOMPARE(announced.first().at(1).toInt(), 45);
        for (const QList<QVariant> &a : announced)
            QCOMPARE(a.at(0).toString(), folders.value(a.at(1).toInt()));
    }

    void corruptPackageIsNotAnnounced()
    {
        const int lessonId = 43;
        const QString zipPath = m_root.filePath("corrupt.zip");
        QVERIFY(ZipFixture()
                    .add(QStringLiteral("json%1.txt").arg(kPartId), partFile())
                    .add(QByteArray("media/clip.mp3abcd"), m_clip)
                    .writeCorrupt(zipPath));
        m_server.setRoute("/packages/corrupt", TestHttpResponse::file(testsupport::readFile(zipPath)));
        // Toasts from earlier slots are closed, so only a failure toast shown by this download
        // counts.
        coursetest::closeToasts();

        QSignalSpy announced(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        QVERIFY(download(lessonId, m_server.url("packages/corrupt"), announced).isEmpty());
        QCOMPARE(announced.count(), 0);
        QVERIFY(coursetest::toastTexts().contains(QString::fromUtf8("资源下载失败，请重试...")));
        // After the failure the download dialog is hidden.
        QVERIFY(!downlodeWidget::instance()->isVisible());
        // Neither a package that every retry would find present, nor a half-unpacked folder.
        const QString package = LessonPackage::packagePath(LessonPackage::downloadName(QString(), lessonId));
        // Neither the downloaded package nor a partly unpacked folder may remain.
        QVERIFY2(!QFile::exists(package), qPrintable(package));
        QVERIFY(!QFileInfo::exists(ZlibUtility::packageFolder(package)));
    }
};

QTEST_MAIN(TstLessonRoad)
#include "tst_integration_lessonroad.moc"
