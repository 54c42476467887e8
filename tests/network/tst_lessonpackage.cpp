#include <QtTest>

#include "downloadutil.h"
#include "leftoverremoval.h"
#include "lessonpackage.h"
#include "pathutil.h"
#include "sqlutlity.h"
#include "tempdataroot.h"
#include "zipfixture.h"
#include "zlibutility.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <atomic>

static QString md5(const QString &s)
{
    return QString::fromLatin1(QCryptographicHash::hash(s.toLocal8Bit(), QCryptographicHash::Md5).toHex());
}

class tst_LessonPackage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void namesAndPaths();
    void staleCheck_data();
    void staleCheck();
    void renameKeepsCollisions();
    void damagedPackageIsDropped();
    void cancelledUnpackWritesNothing();
    void cancelStopsAtTheEntryInHand();
    void leftoversOfAnEndedRunGo();
    void removalCutShortIsFinishedNextStart();
    void lessonOpensWhileLeftoversGo();

private:
    // Removes what is left as a start does, to the end: how many leftovers went, -1 when the removal
    // did not end.
    static int removeLeftovers()
    {
        LeftoverRemoval removal;
        QSignalSpy finished(&removal, &LeftoverRemoval::signal_finished);
        // Nothing to remove reports at once.
        if (!removal.start(LeftoverRemoval::find()) || (finished.isEmpty() && !finished.wait(60000)))
            return -1;
        return finished.first().first().toInt();
    }

    TempDataRoot m_root;
};

// A case that fails half-way leaves what it made, and the next one would find it among the
// leftovers of its own: every case ends with the download folders empty. They are emptied by plain
// means rather than by the removal under test, so that a fault of that removal fails only the case
// that shows it; a link goes itself, never what it points to.
void tst_LessonPackage::cleanup()
{
    LeftoverRemoval::setBeforeRemovalHook(nullptr);
    for (const QString &folder : {PathUtil::getCourseDownloadPath(), PathUtil::getImageDownloadPath(),
                                  PathUtil::getInstallerDownloadPath(), m_root.filePath("outside")}) {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            if (entry.isDir() && !entry.isSymLink())
                QVERIFY2(QDir(entry.filePath()).removeRecursively(), qPrintable(entry.filePath()));
            else
                QVERIFY2(QFile::remove(entry.filePath()), qPrintable(entry.filePath()));
        }
    }
}

void tst_LessonPackage::namesAndPaths()
{
    QCOMPARE(LessonPackage::downloadName("http://h/p.zip", 57), QString("57quenbar"));
    QCOMPARE(LessonPackage::downloadName("http://h/p.zip", 0), QString("http://h/p.zip"));
    QCOMPARE(LessonPackage::packagePath("57quenbar"),
             PathUtil::getCourseDownloadPath() + "/" + md5("57quenbar") + ".ppub");
}

void tst_LessonPackage::staleCheck_data()
{
    QTest::addColumn<bool>("knownTime");   // the store already holds this update time
    QTest::addColumn<bool>("hasPackage");
    QTest::addColumn<bool>("hasFolder");
    QTest::addColumn<bool>("stale");
    QTest::newRow("unchanged") << true << true << true << false;
    QTest::newRow("changed") << false << true << true << true;
    QTest::newRow("changed, package only") << false << true << false << true;
    // The folder of a lesson whose package is gone must not outlive a new update time.
    QTest::newRow("changed, folder only") << false << false << true << true;
    QTest::newRow("changed, nothing there") << false << false << false << true;
}

void tst_LessonPackage::staleCheck()
{
    QFETCH(bool, knownTime);
    QFETCH(bool, hasPackage);
    QFETCH(bool, hasFolder);
    QFETCH(bool, stale);
    static int lesson = 100;
    ++lesson;
    const QString name = LessonPackage::downloadName("http://h/x", lesson);
    const QString package = LessonPackage::packagePath(name);
    const QString folder = package.chopped(5);
    SqlUtlity::instance()->selectLesson(lesson, "2024-01-01 10:00:00");
    if (hasPackage)
        QVERIFY(testsupport::writeFile(package, "zip"));
    if (hasFolder)
        QVERIFY(testsupport::writeFile(folder + "/media/a.mp3", "mp3"));

    const QString time = knownTime ? "2024-01-01 10:00:00" : "2024-02-02 10:00:00";
    QCOMPARE(LessonPackage::removeStalePackage(lesson, time, name), stale);
    QCOMPARE(QFileInfo::exists(package), hasPackage && !stale);
    QCOMPARE(QFileInfo::exists(folder), hasFolder && !stale);
    // The new time is recorded: asking again finds nothing stale.
    QVERIFY(!LessonPackage::removeStalePackage(lesson, time, name));
}

void tst_LessonPackage::renameKeepsCollisions()
{
    const QString f = m_root.filePath("pkg");
    for (const char *n : {"media/x", "media/xabcd", "media/song.mp3wxyz", "json1.txt", "json1", "json2.txt",
                          "readme.md"})
        QVERIFY(testsupport::writeFile(f + "/" + n, n));
    LessonPackage::renameDataFile(f);
    // A rename onto an existing name leaves both files as they were.
    QCOMPARE(QDir(f + "/media").entryList(QDir::Files, QDir::Name), QStringList({"song.mp3", "x", "xabcd"}));
    QCOMPARE(testsupport::readFile(f + "/media/x"), QByteArray("media/x"));
    QCOMPARE(QDir(f).entryList(QDir::Files, QDir::Name), QStringList({"json1", "json1.txt", "json2", "readme.md"}));
}

void tst_LessonPackage::damagedPackageIsDropped()
{
    // A portal page saved as the package: the next request must fetch it again.
    const QString package = LessonPackage::packagePath("77quenbar");
    QVERIFY(testsupport::writeFile(package, "<html>hotspot log-in</html>"));
    QVERIFY(!LessonPackage::unpack(package));
    QVERIFY(!QFileInfo::exists(package));
    QVERIFY(!QFileInfo::exists(package.chopped(5)));

    const QString good = LessonPackage::packagePath("78quenbar");
    QVERIFY(ZipFixture().add(QByteArray("json1.txt"), "{}").add(QByteArray("media/a.mp3abcd"), "mp3").write(good));
    QStringList files;
    QVERIFY(LessonPackage::unpack(good, &files));
    QVERIFY(QFileInfo::exists(good));
    QCOMPARE(testsupport::readFile(good.chopped(5) + "/media/a.mp3"), QByteArray("mp3"));
}

// An unpack whose download has ended meanwhile (a newer one, a cancel, a log-out) stops before its
// folder takes its place; the package is whole and stays for the next request.
void tst_LessonPackage::cancelledUnpackWritesNothing()
{
    const QString package = LessonPackage::packagePath("79quenbar");
    QVERIFY(ZipFixture().add(QByteArray("json1.txt"), "{}").add(QByteArray("media/a.mp3abcd"), "mp3").write(package));
    QVERIFY(!LessonPackage::unpack(package, nullptr, [] { return true; }));
    QVERIFY(QFileInfo::exists(package));
    const QString folder = package.chopped(5);
    QVERIFY(!QFileInfo::exists(folder));
    // Not even the temporary tree is left beside it.
    const QStringList left = QDir(PathUtil::getCourseDownloadPath()).entryList({md5("79quenbar") + "*"},
                                                                             QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, QStringList{md5("79quenbar") + ".ppub"});

    QVERIFY(LessonPackage::unpack(package, nullptr, [] { return false; }));
    QCOMPARE(testsupport::readFile(folder + "/media/a.mp3"), QByteArray("mp3"));
}

// The temporary tree of the unpack under way in the course folder, or empty.
static QString unpackUnderWay()
{
    const QString course = PathUtil::getCourseDownloadPath();
    const QStringList temps = QDir(course).entryList({"*.yelt{*}"}, QDir::Dirs | QDir::Hidden);
    return temps.isEmpty() ? QString() : course + "/" + temps.first();
}

static int mediaFilesIn(const QString &tree)
{
    return tree.isEmpty() ? 0 : QDir(tree + "/media").entryList(QDir::Files).size();
}

// A cancel does not wait for the rest of the package: an unpack of 20,000 entries cancelled a
// few hundred entries in stops at the entry in hand, and leaves neither its folder nor its
// temporary tree; the package stays, whole.
void tst_LessonPackage::cancelStopsAtTheEntryInHand()
{
    const int entries = 20000;
    const QString package = LessonPackage::packagePath("80quenbar");
    QVERIFY(ZipFixture::writeManyEntries(package, entries));
    std::atomic<bool> cancel{false};
    std::atomic<int> looksAfterCancel{0};
    std::atomic<int> writtenAtStop{-1};
    std::atomic<bool> unpacked{true};
    QScopedPointer<QThread> worker(QThread::create([&] {
        unpacked = LessonPackage::unpack(package, nullptr, [&] {
            if (!cancel)
                return false;
            if (looksAfterCancel++ == 0)
                writtenAtStop = mediaFilesIn(unpackUnderWay());
            return true;
        });
    }));
    worker->start();
    QVERIFY(QTest::qWaitFor([] { return mediaFilesIn(unpackUnderWay()) >= 200; }, 120000));
    cancel = true;
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    QVERIFY(worker->wait(120000));
    // Generous: the work done is what shows the stop (two slow cores under the sanitizers).
    QVERIFY2(sinceCancel.elapsed() < 10000, qPrintable(QString::number(sinceCancel.elapsed())));
    QVERIFY(!unpacked);
    // The first look after the cancel ended it.
    QCOMPARE(looksAfterCancel.load(), 1);
    QVERIFY2(writtenAtStop >= 200 && writtenAtStop < entries / 2, qPrintable(QString::number(writtenAtStop)));
    QCOMPARE(unpackUnderWay(), QString());
    QVERIFY(!QFileInfo::exists(package.chopped(5)));
    QVERIFY(QFileInfo::exists(package));
    QVERIFY(QFile::remove(package));
}

// A start removes what a run ended in the middle (SIGTERM, a crash, a power cut) left: the temporary
// files of its downloads, in every download folder, and the temporary trees of its unpacks and the
// folders on their way out, named by the package folder, a mark and a uuid. Finished packages,
// pictures, lessons and look-alike names stay, and no link is followed out of the data folders.
void tst_LessonPackage::leftoversOfAnEndedRunGo()
{
    const QString course = PathUtil::getCourseDownloadPath();
    const QString image = PathUtil::getImageDownloadPath();
    const QString installer = PathUtil::getInstallerDownloadPath();
    const QString lesson = md5("81quenbar");
    const QString uuid = QStringLiteral("{6f1c2a34-8d2e-4b7a-9c1d-0e5f3a2b1c4d}");
    const QString other = QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}");
    const QStringList goneFiles{course + "/" + lesson + ".ppub.yelt" + uuid,
                                image + "/" + md5("a.png") + ".png.yelt" + uuid, installer + "/setup.exe.yelt" + uuid};
    const QStringList goneTrees{course + "/" + lesson + ".yelt" + uuid, course + "/" + lesson + ".yelt" + other};
    for (const QString &file : goneFiles)
        QVERIFY(testsupport::writeFile(file, "PK"));
    for (const QString &tree : goneTrees)
        QVERIFY(testsupport::writeFile(tree + "/media/f00001.mp3abcd", "half"));
    const QStringList keptFolders{course + "/" + lesson, course + "/my.yelt-files", course + "/x.yelt{not-a-uuid}",
                                  course + "/" + lesson + ".yelt" + uuid.toUpper(),
                                  // Named like a picture's partial download, but a folder: only the
                                  // course folder holds unpacks.
                                  image + "/" + md5("c.png") + ".png.yelt" + uuid};
    for (const QString &folder : keptFolders)
        QVERIFY(testsupport::writeFile(folder + "/json1", "{}"));
    const QStringList keptFiles{course + "/" + lesson + ".ppub", course + "/notes.yelt", course + "/plain.yelt{",
                                image + "/b.png"};
    for (const QString &file : keptFiles)
        QVERIFY(testsupport::writeFile(file, "PK"));
    // Never followed out of the data folders: a link named like an unpack stays, a link inside a
    // half-written tree and one named like a partial download go without what they point to.
    const QString outside = m_root.filePath("outside");
    QVERIFY(testsupport::writeFile(outside + "/precious", "x"));
    const QString linkedUnpack = course + "/" + md5("82quenbar") + ".yelt" + uuid;
    QVERIFY(QFile::link(outside, linkedUnpack));
    QVERIFY(QFile::link(outside, goneTrees.first() + "/media/outside"));
    const QString linkedDownload = course + "/" + md5("83quenbar") + ".ppub.yelt" + uuid;
    QVERIFY(QFile::link(outside + "/precious", linkedDownload));

    const int removed = removeLeftovers();
    QCOMPARE(testsupport::readFile(outside + "/precious"), QByteArray("x"));
    for (const QString &path : goneFiles + goneTrees)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    QVERIFY(!QFileInfo(linkedDownload).isSymLink());
    for (const QString &path : keptFolders + keptFiles)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QCOMPARE(removed, goneFiles.size() + goneTrees.size() + 1);
    QCOMPARE(LeftoverRemoval::find(), QStringList());
    QVERIFY(QFile::remove(linkedUnpack));
}

// Leftovers go beside the window at start, and the exit stops their removal at the file in hand
// (here: the stop comes while the tenth file is removed). What is left keeps its name, so the next
// start finds it and finishes; finished lessons stay.
void tst_LessonPackage::removalCutShortIsFinishedNextStart()
{
    const QString course = PathUtil::getCourseDownloadPath();
    const QString uuid = QStringLiteral("{3b2a1c0d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}");
    const QString tree = course + "/" + md5("83quenbar") + ".yelt" + uuid;
    const int files = 50;
    for (int i = 0; i < files; ++i)
        QVERIFY(testsupport::writeFile(tree + QString("/media/f%1.mp3abcd").arg(i), "half"));
    const QString partial = course + "/" + md5("84quenbar") + ".ppub.yelt" + uuid;
    QVERIFY(testsupport::writeFile(partial, "PK"));
    const QString lesson = course + "/" + md5("85quenbar") + "/json1";
    QVERIFY(testsupport::writeFile(lesson, "{}"));
    // The partial download first, then the tree.
    QCOMPARE(LeftoverRemoval::find(), QStringList({partial, tree}));

    {
        LeftoverRemoval removal;
        int seen = 0; // on the removing thread only
        LeftoverRemoval::setBeforeRemovalHook([&](const QString &) {
            if (++seen == 10)
                removal.requestStop();
        });
        QSignalSpy finished(&removal, &LeftoverRemoval::signal_finished);
        QVERIFY(removal.start(LeftoverRemoval::find()));
        LeftoverRemoval::setBeforeRemovalHook(nullptr);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.first().first().toInt(), 1);
    }
    QVERIFY(!QFileInfo::exists(partial));
    QCOMPARE(QDir(tree + "/media").entryList(QDir::Files).size(), files - 9);

    LeftoverRemoval next;
    QSignalSpy finished(&next, &LeftoverRemoval::signal_finished);
    QVERIFY(next.start(LeftoverRemoval::find()));
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toInt(), 1);
    QVERIFY(!QFileInfo::exists(tree));
    QCOMPARE(LeftoverRemoval::find(), QStringList());
    QCOMPARE(testsupport::readFile(lesson), QByteArray("{}"));
}

// A lesson opened at once, while what the last run left of the same lesson's unpack goes: its
// unpack builds a tree of its own beside the one going, and the lesson opens whole. Here the
// removal waits at its first file until the unpack is half-way, and the unpack waits there until
// the removal has ended.
void tst_LessonPackage::lessonOpensWhileLeftoversGo()
{
    const QString course = PathUtil::getCourseDownloadPath();
    const QString tree = course + "/" + md5("86quenbar") + ".yelt{5c4b3a29-1807-4f6e-9d5c-4b3a29180706}";
    for (int i = 0; i < 200; ++i)
        QVERIFY(testsupport::writeFile(tree + QString("/media/f%1.mp3abcd").arg(i, 5, 10, QChar('0')), "half"));
    const int entries = 300;
    const QString package = LessonPackage::packagePath("86quenbar");
    QVERIFY(ZipFixture::writeManyEntries(package, entries));

    QSemaphore removalHeld, removalGoes, unpackHeld, unpackGoes;
    std::atomic<int> hooked{0};
    LeftoverRemoval::setBeforeRemovalHook([&](const QString &) {
        if (hooked++ == 0) {
            removalHeld.release();
            removalGoes.tryAcquire(1, 60000);
        }
    });
    LeftoverRemoval removal;
    QSignalSpy finished(&removal, &LeftoverRemoval::signal_finished);
    QVERIFY(removal.start(LeftoverRemoval::find()));
    LeftoverRemoval::setBeforeRemovalHook(nullptr);
    QVERIFY(removalHeld.tryAcquire(1, 60000));

    std::atomic<int> looks{0};
    std::atomic<bool> unpacked{false};
    QScopedPointer<QThread> worker(QThread::create([&] {
        unpacked = LessonPackage::unpack(package, nullptr, [&] {
            if (++looks == entries / 2) {
                unpackHeld.release();
                unpackGoes.tryAcquire(1, 60000);
            }
            return false;
        });
    }));
    worker->start();
    // A failed check must not leave either thread waiting.
    const auto release = qScopeGuard([&] {
        removalGoes.release();
        unpackGoes.release();
        worker->wait();
    });
    QVERIFY(unpackHeld.tryAcquire(1, 60000));
    removalGoes.release();
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toInt(), 1);
    QVERIFY(!QFileInfo::exists(tree));
    unpackGoes.release();
    QVERIFY(worker->wait(60000));

    QVERIFY(unpacked);
    QCOMPARE(QDir(package.chopped(5) + "/media").entryList(QDir::Files).size(), entries);
    QCOMPARE(LeftoverRemoval::find(), QStringList());
}

QTEST_GUILESS_MAIN(tst_LessonPackage)
#include "tst_lessonpackage.moc"
