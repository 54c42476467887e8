#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "coursetestkit.h"
#include "downlodewidget.h"
#include "leftoverremoval.h"
#include "lessonpackage.h"
#include "networkdownloadreplyholder.h"
#include "pathutil.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "zipfixture.h"
#include "zlibutility.h"
#include "zoroutermanager.h"

#include <QSemaphore>
#include <QTimer>
#include <QThreadPool>
#include <atomic>

class tst_DownlodeWidget : public QObject
{
    Q_OBJECT
    // The stall time-out for the cases that prove it: their server is held silent on purpose, so
    // a short one decides nothing on a slow machine. Every other download keeps the program's own.
    static const int kStallMs = 800;
    // A download given up well within this was given up by the short time-out, not the default.
    static const int kGivenUpWithinMs = NetWorkDownloadReplyHolder::kStallTimeoutMs / 2;
    TempDataRoot m_root;
    TestHttpServer m_server;
    QByteArray m_package;
    // 20,000 entries: unpacking them all takes seconds.
    QByteArray m_manyEntries;
    static const int kManyEntries = 20000;

    static QString packageFolder(int lessonId)
    {
        return PathUtil::getCourseDownloadPath() + "/" +
               QCryptographicHash::hash(QByteArray::number(lessonId) + "quenbar", QCryptographicHash::Md5).toHex();
    }
    // Runs one request to its end; the spy holds the announcement, if any.
    void request(int lessonId, const QString &updateTime, const QByteArray &path, QSignalSpy &spy)
    {
        downlodeWidget::instance()->downlodeFile(m_server.url(path), lessonId, "ZamtoLessonItem", updateTime,
                                                 lessonId);
        QVERIFY(coursetest::waitFor([&] { return spy.count() > 0 || !coursetest::toastTexts().isEmpty(); }));
        QVERIFY(!downlodeWidget::instance()->isVisible());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        const QString zip = m_root.filePath("lesson.zip");
        QVERIFY(ZipFixture().add(QByteArray("json1.txt"), QByteArray(R"({"events":[]})")).add(QByteArray("media/a1.mp3.dat"), QByteArray("ID3")).write(zip));
        m_package = testsupport::readFile(zip);
        m_server.setRoute("/pkg/57.zip", TestHttpResponse::file(m_package));
        const QString corrupt = m_root.filePath("corrupt.zip");
        QVERIFY(ZipFixture().add(QByteArray("json1.txt"), QByteArray(4000, 'x')).writeCorrupt(corrupt));
        m_server.setRoute("/pkg/58.zip", TestHttpResponse::file(testsupport::readFile(corrupt)));
        m_server.setRoute("/pkg/59.zip", TestHttpResponse::withStatus(404));
        m_server.setRoute("/pkg/63.zip", TestHttpResponse::hang());
        const QString many = m_root.filePath("many.zip");
        QVERIFY(ZipFixture::writeManyEntries(many, kManyEntries));
        m_manyEntries = testsupport::readFile(many);
    }
    void init() { coursetest::closeToasts(); }
    void cleanup()
    {
        downlodeWidget::setUnpacker([](const QString &path, const std::function<bool()> &cancelled) {
            return LessonPackage::unpack(path, nullptr, cancelled);
        });
        ZoRouterManager::instance()->setStopMediaFlag(false);
        NetWorkDownloadReplyHolder::setStallTimeoutMs(NetWorkDownloadReplyHolder::kStallTimeoutMs);
        m_server.releaseHeld();
        ZlibUtility::setAbandoned(false);
    }

    void packageIsUnpackedAndAnnounced()
    {
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        request(57, "2026-01-01", "/pkg/57.zip", spy);
        const QString folder = packageFolder(57);
        QCOMPARE(folder, PathUtil::getCourseDownloadPath() + "/da5657093b7ca7c896f16be28ca7e793");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), (QVariantList{folder, 57, "ZamtoLessonItem"}));
        QVERIFY(QFile::exists(folder + ".ppub"));
        QVERIFY(QFile::exists(folder + "/json1"));
        QVERIFY(QFile::exists(folder + "/media/a1.mp3"));
        QCOMPARE(m_server.requestCount(), 1);
    }

    void unchangedUpdateTimeFetchesNothing()
    {
        m_server.clearRequests();
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        request(57, "2026-01-01", "/pkg/57.zip", spy);
        QCOMPARE(m_server.requestCount(), 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toString(), packageFolder(57));
    }

    void changedUpdateTimeFetchesAnew()
    {
        m_server.clearRequests();
        // A file of the old content must not survive the update.
        QVERIFY(testsupport::writeFile(packageFolder(57) + "/old", "x"));
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        request(57, "2026-02-01", "/pkg/57.zip", spy);
        QCOMPARE(m_server.requestCount(), 1);
        QCOMPARE(spy.count(), 1);
        QVERIFY(QFile::exists(packageFolder(57) + "/json1"));
        QVERIFY(!QFile::exists(packageFolder(57) + "/old"));
    }

    void changedUpdateTimeWithoutPackageReplacesTheOldFolder()
    {
        m_server.clearRequests();
        QVERIFY(QFile::remove(packageFolder(57) + ".ppub"));
        QVERIFY(testsupport::writeFile(packageFolder(57) + "/old", "x"));
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        request(57, "2026-03-01", "/pkg/57.zip", spy);
        QCOMPARE(m_server.requestCount(), 1);
        QCOMPARE(spy.count(), 1);
        QVERIFY(QFile::exists(packageFolder(57) + "/json1"));
        QVERIFY(!QFile::exists(packageFolder(57) + "/old"));
    }

    // Only the latest request may announce: an older one finishing later must not hand its
    // folder to the newer lesson.
    void newerRequestSupersedesTheOlder()
    {
        m_server.setRoute("/pkg/62.zip", TestHttpResponse::file(m_package));
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        // 57 is present with this update time and reports at once.
        downlodeWidget::instance()->downlodeFile(m_server.url("/pkg/57.zip"), 57, "ZamtoLessonItem", "2026-03-01", 57);
        downlodeWidget::instance()->downlodeFile(m_server.url("/pkg/62.zip"), 62, "ZamtoTaskListWidget", "t", 62);
        QVERIFY(coursetest::waitFor([&] { return spy.count() > 0; }));
        QTest::qWait(100);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), (QVariantList{packageFolder(62), 62, "ZamtoTaskListWidget"}));
        QVERIFY(QFile::exists(packageFolder(62) + "/json1"));
    }

    void failedPackagesAreNotAnnounced_data()
    {
        QTest::addColumn<int>("lessonId");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("corrupt package") << 58 << QByteArray("/pkg/58.zip");
        QTest::newRow("http error") << 59 << QByteArray("/pkg/59.zip");
        // The connection stays open and no byte comes: the dialog must not sit over the window.
        QTest::newRow("server never answers") << 63 << QByteArray("/pkg/63.zip");
    }
    void failedPackagesAreNotAnnounced()
    {
        QFETCH(int, lessonId);
        QFETCH(QByteArray, path);
        NetWorkDownloadReplyHolder::setStallTimeoutMs(kStallMs);
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        QElapsedTimer clock;
        clock.start();
        request(lessonId, "t", path, spy);
        QVERIFY2(clock.elapsed() < kGivenUpWithinMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(coursetest::toastTexts(), QStringList{QString::fromUtf8("资源下载失败，请重试...")});
        QVERIFY(!QFileInfo::exists(packageFolder(lessonId)));
        // Nothing is left that a retry would take for a good package.
        QVERIFY(!QFileInfo::exists(packageFolder(lessonId) + ".ppub"));
    }

    // Slow but moving: every piece comes well within the stall time-out (a tenth of it, room for
    // a busy machine), the whole takes longer.
    void tricklingPackageIsAnnounced()
    {
        const int stallMs = 2500;
        const int pieces = 16;
        NetWorkDownloadReplyHolder::setStallTimeoutMs(stallMs);
        TestHttpResponse slow = TestHttpResponse::file(m_package);
        slow.chunkSize = qMax(1, m_package.size() / pieces);
        slow.chunkIntervalMs = stallMs / 10;
        m_server.setRoute("/pkg/64.zip", slow);
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        QElapsedTimer clock;
        clock.start();
        downlodeWidget::instance()->downlodeFile(m_server.url("/pkg/64.zip"), 64, "ZamtoLessonItem", "t", 64);
        QVERIFY(coursetest::waitFor([&] { return spy.count() > 0 || !coursetest::toastTexts().isEmpty(); }, 60000));
        QVERIFY(clock.elapsed() > stallMs);
        QVERIFY(coursetest::toastTexts().isEmpty());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), (QVariantList{packageFolder(64), 64, "ZamtoLessonItem"}));
        QVERIFY(QFile::exists(packageFolder(64) + "/json1"));
    }

    // The unpack runs off the GUI thread and may report after the download has ended: the
    // pupil logged out, asked for another lesson or cancelled. Its package is then nobody's
    // answer: nothing is announced, no failure shown, no folder put in place.
    void lateUnpackIsDropped_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("log-out") << "log-out";
        QTest::newRow("another lesson asked for") << "newer";
        QTest::newRow("cancel") << "cancel";
    }
    void lateUnpackIsDropped()
    {
        QFETCH(QString, meanwhile);
        // The first unpack waits until the test lets it go; later ones run at once.
        auto entered = std::make_shared<QSemaphore>();
        auto gate = std::make_shared<QSemaphore>();
        auto calls = std::make_shared<std::atomic<int>>(0);
        downlodeWidget::setUnpacker([=](const QString &path, const std::function<bool()> &cancelled) {
            const bool first = (*calls)++ == 0;
            if (first) {
                entered->release();
                gate->acquire();
            }
            return LessonPackage::unpack(path, nullptr, cancelled);
        });
        m_server.setRoute("/pkg/70.zip", TestHttpResponse::file(m_package));
        m_server.setRoute("/pkg/71.zip", TestHttpResponse::file(m_package));
        MessageBoxAnswerer answerer;
        answerer.enqueue(MessageBoxAnswerer::Confirm);
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        downlodeWidget::instance()->downlodeFile(m_server.url("/pkg/70.zip"), 70, "ZamtoLessonItem", "t", 70);
        QVERIFY(coursetest::waitFor([&] { return entered->available() > 0; }));
        // Unpacking: the dialog stays over the window, and the window goes on meanwhile.
        QVERIFY(downlodeWidget::instance()->isVisible());
        QTest::qWait(20);
        QCOMPARE(spy.count(), 0);

        if (meanwhile == "log-out") {
            emit ZoRouterManager::instance()->signal_logout();
            QVERIFY(!downlodeWidget::instance()->isVisible());
        } else if (meanwhile == "newer") {
            downlodeWidget::instance()->downlodeFile(m_server.url("/pkg/71.zip"), 71, "ZamtoTaskListWidget", "t", 71);
            QVERIFY(coursetest::waitFor([&] { return spy.count() > 0; }));
        } else {
            QTest::mouseClick(downlodeWidget::instance()->findChild<QPushButton *>("pushButtonClose"), Qt::LeftButton);
            QVERIFY(!downlodeWidget::instance()->isVisible());
        }
        gate->release();
        // Once the worker is done, its report waits in the GUI thread's queue.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QCoreApplication::processEvents();

        if (meanwhile == "newer") {
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.first(), (QVariantList{packageFolder(71), 71, "ZamtoTaskListWidget"}));
        } else {
            QCOMPARE(spy.count(), 0);
        }
        QVERIFY(coursetest::toastTexts().isEmpty());
        QVERIFY(!QFileInfo::exists(packageFolder(70)));
        // The package itself is whole: the next request unpacks it without fetching it again.
        QVERIFY(QFileInfo::exists(packageFolder(70) + ".ppub"));
        QVERIFY(!downlodeWidget::instance()->isVisible());
    }

    // An unpack under way ends at the entry in hand when its download ends: the pupil cancels,
    // logs out or the program ends (SIGTERM, the window closed), which waits for the unpacking
    // thread. Nothing is announced and the package stays whole; the half-written tree goes at
    // once, or, when the program ends, at the next start.
    void unpackUnderWayEnds_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("lessonId");
        QTest::newRow("cancel") << "cancel" << 81;
        QTest::newRow("log-out") << "log-out" << 82;
        QTest::newRow("program ends") << "quit" << 83;
    }
    void unpackUnderWayEnds()
    {
        QFETCH(QString, ending);
        QFETCH(int, lessonId);
        const QByteArray path = "/pkg/" + QByteArray::number(lessonId) + ".zip";
        m_server.setRoute(path, TestHttpResponse::file(m_manyEntries));
        // A few hundred entries in, the unpack holds until the test has ended its download; then
        // it goes on as the program's does.
        auto midway = std::make_shared<QSemaphore>();
        auto gate = std::make_shared<QSemaphore>();
        auto looks = std::make_shared<std::atomic<int>>(0);
        auto looksAfterEnd = std::make_shared<std::atomic<int>>(0);
        downlodeWidget::setUnpacker([=](const QString &package, const std::function<bool()> &cancelled) {
            return LessonPackage::unpack(package, nullptr, [=] {
                if (++*looks == 600) {
                    midway->release();
                    gate->acquire();
                }
                const bool ended = cancelled();
                if (ended)
                    ++*looksAfterEnd;
                return ended;
            });
        });
        MessageBoxAnswerer answerer;
        answerer.enqueue(MessageBoxAnswerer::Confirm);
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        downlodeWidget::instance()->downlodeFile(m_server.url(path), lessonId, "ZamtoLessonItem", "t", lessonId);
        QVERIFY(coursetest::waitFor([&] { return midway->available() > 0; }, 60000));
        QVERIFY(downlodeWidget::instance()->isVisible());

        if (ending == "cancel") {
            QTest::mouseClick(downlodeWidget::instance()->findChild<QPushButton *>("pushButtonClose"), Qt::LeftButton);
        } else if (ending == "log-out") {
            emit ZoRouterManager::instance()->signal_logout();
        } else {
            // As the program ends: its event loop returns, then it waits for the thread pool.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            QCoreApplication::exec();
        }
        gate->release();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
        QCoreApplication::processEvents();

        // The first look after the end stopped it, a few hundred entries of 20,000 in.
        QCOMPARE(looksAfterEnd->load(), 1);
        QVERIFY(!downlodeWidget::instance()->isVisible());
        QCOMPARE(spy.count(), 0);
        QVERIFY(coursetest::toastTexts().isEmpty());
        QVERIFY(!QFileInfo::exists(packageFolder(lessonId)));
        QVERIFY(QFileInfo::exists(packageFolder(lessonId) + ".ppub"));
        const QString course = PathUtil::getCourseDownloadPath();
        const QStringList left = QDir(course).entryList({"*.yelt{*}"}, QDir::Dirs | QDir::Hidden);
        if (ending != "quit") {
            QCOMPARE(left, QStringList());
            return;
        }
        // Removing thousands of files would hold the exit: the next start removes the tree.
        QCOMPARE(left.size(), 1);
        const int written = QDir(course + "/" + left.first() + "/media").entryList(QDir::Files).size();
        QVERIFY2(written > 0 && written < kManyEntries / 2, qPrintable(QString::number(written)));
        LeftoverRemoval nextStart;
        QSignalSpy removed(&nextStart, &LeftoverRemoval::signal_finished);
        QVERIFY(nextStart.start(LeftoverRemoval::find()));
        QVERIFY(removed.wait(60000));
        QCOMPARE(removed.first().first().toInt(), 1);
        QVERIFY(!QFileInfo::exists(course + "/" + left.first()));
    }

    void emptyAddressDoesNothing()
    {
        m_server.clearRequests();
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        downlodeWidget::instance()->downlodeFile(QString(), 60, "ZamtoLessonItem", "t", 60);
        QTest::qWait(50);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!downlodeWidget::instance()->isVisible());
        QCOMPARE(m_server.requestCount(), 0);
    }

    void cancelAsksFirst()
    {
        // Held until the questions are answered: a download that ends first asks nothing.
        m_server.setRoute("/pkg/61.zip", TestHttpResponse::held(TestHttpResponse::file(QByteArray(64 * 1024, 'z'))));
        MessageBoxAnswerer answerer;
        answerer.enqueue(MessageBoxAnswerer::Cancel);
        answerer.enqueue(MessageBoxAnswerer::Confirm);
        QSignalSpy spy(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess);
        downlodeWidget::instance()->downlodeFile(m_server.url("/pkg/61.zip"), 61, "ZamtoLessonItem", "t", 61);
        QVERIFY(coursetest::waitFor([] { return downlodeWidget::instance()->isVisible(); }));
        auto *close = downlodeWidget::instance()->findChild<QPushButton *>("pushButtonClose");
        QTest::mouseClick(close, Qt::LeftButton); // declined
        QVERIFY(downlodeWidget::instance()->isVisible());
        QTest::mouseClick(close, Qt::LeftButton); // confirmed
        QVERIFY(!downlodeWidget::instance()->isVisible());
        QCOMPARE(answerer.texts(), (QStringList{QString::fromUtf8("下载未完成,确定要取消下载吗？"),
                                                QString::fromUtf8("下载未完成,确定要取消下载吗？")}));
        // The cancelled download's answer comes after all and must change nothing.
        m_server.releaseHeld();
        QTest::qWait(300);
        QCOMPARE(spy.count(), 0);
        QVERIFY(coursetest::toastTexts().isEmpty());
        QVERIFY(!QFileInfo::exists(packageFolder(61) + ".ppub"));
    }

    void progressNeverBelowTen_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("shown");
        QTest::newRow("4.7") << 4.7 << 10;
        QTest::newRow("63.9") << 63.9 << 63;
    }
    void progressNeverBelowTen()
    {
        QFETCH(double, percent);
        QFETCH(int, shown);
        QVERIFY(QMetaObject::invokeMethod(downlodeWidget::instance(), "slot_downloadProgress_download",
                                          Q_ARG(double, percent), Q_ARG(qlonglong, 0), Q_ARG(qlonglong, 0)));
        QCOMPARE(downlodeWidget::instance()->findChild<QProgressBar *>("progressBar")->value(), shown);
    }
};

QTEST_MAIN(tst_DownlodeWidget)
#include "tst_downlodewidget.moc"
