#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "lessonpackage.h"
#include "tempdataroot.h"
#include "zipfixture.h"
#include "zlibutility.h"

// Lists every file and folder below root, relative, sorted.
static QStringList tree(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(root).relativeFilePath(it.next()));
    out.sort();
    return out;
}

// Makes the first entry (stored) claim more bytes than it holds, in its local header and in the
// central directory alike: its data then ends early, as a damaged deflate stream can.
static bool claimLongerFirstEntry(const QString &path)
{
    QByteArray bytes = testsupport::readFile(path);
    const int central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    if (!bytes.startsWith(QByteArray("PK\x03\x04", 4)) || central < 0)
        return false;
    auto grow = [&bytes](int at) {
        quint32 size = 0;
        for (int i = 0; i < 4; ++i)
            size |= quint32(quint8(bytes[at + i])) << (8 * i);
        size += 100;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((size >> (8 * i)) & 0xff);
    };
    grow(22);
    grow(central + 24);
    return testsupport::writeFile(path, bytes);
}

class tst_ZlibUtility : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void unpacksAndStripsSuffixes();
    void packageFolderDropsEveryPpub();
    void rejectsHostileEntries_data();
    void rejectsHostileEntries();
    void damagedPackageLeavesNoFolder_data();
    void damagedPackageLeavesNoFolder();
    void capsEntriesAndSize();
    void longNamesAndDirectoryEntries();
    void emptyPackageFails();
    void replacesExistingFolderOnlyOnSuccess();
    void zip64PackageUnpacks();
    void expansionIsBounded_data();
    void expansionIsBounded();
    void fullStoreFailsAndKeepsOldFolder_data();
    void fullStoreFailsAndKeepsOldFolder();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString path(const QString &rel) const { return m_dir->filePath(rel); }
};

void tst_ZlibUtility::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    ZlibUtility::setLimits(qint64(1) << 32, 100000);
}

void tst_ZlibUtility::unpacksAndStripsSuffixes()
{
    const QString pkg = path("course/0123456789abcdef0123456789abcdef.ppub");
    QDir().mkpath(path("course"));
    ZipFixture zip;
    zip.add(QByteArray("json12.txt"), "{\"part\":12}")
            .addDirectory("media/")
            .add(QByteArray("media/clip.mp3abcd"), QByteArray(5000, 'a'))
            .add(QByteArray("media/abc"), "short")
            .add(QByteArray("media/.hiddenabcd"), "hidden")
            .add(QByteArray("media/sub/deep.mp3abcd"), "deep")
            .add(QByteArray("cover.png"), "png", true)
            .add(QByteArray("notes.txt.bak"), "notes")
            .add(QString::fromUtf8("media/图片.pngabcd"), "chinese");
    QVERIFY(zip.write(pkg));

    QStringList files;
    QVERIFY(LessonPackage::unpack(pkg, &files));
    const QString folder = path("course/0123456789abcdef0123456789abcdef");
    QCOMPARE(tree(folder), QStringList({"cover.png", "json12", "media", "media/.hiddenabcd", "media/abc",
                                        "media/clip.mp3", "media/sub", "media/sub/deep.mp3abcd",
                                        QString::fromUtf8("media/图片.png"), "notes.txt"}));
    QCOMPARE(testsupport::readFile(folder + "/media/clip.mp3"), QByteArray(5000, 'a'));
    QCOMPARE(testsupport::readFile(folder + "/json12"), QByteArray("{\"part\":12}"));
    QCOMPARE(files.size(), 9);
    QCOMPARE(files.first(), folder + "/json12.txt");
    // The package itself stays: it is what makes a later request skip the download.
    QCOMPARE(tree(path("course")).filter(".yelt"), QStringList());
    QVERIFY(QFileInfo::exists(pkg));
}

void tst_ZlibUtility::packageFolderDropsEveryPpub()
{
    QCOMPARE(ZlibUtility::packageFolder("/d/x.ppub/abc.ppub"), QString("/d/x/abc"));
    QCOMPARE(ZlibUtility::packageFolder("/d/abc.ppub"), QString("/d/abc"));
    // A package without ".ppub" has no folder of its own: nothing is unpacked over it.
    const QString pkg = path("plain.zip");
    QVERIFY(ZipFixture().add(QByteArray("a"), "a").write(pkg));
    QStringList files;
    QVERIFY(!ZlibUtility::uncompressedFile(pkg, files));
    QVERIFY(QFileInfo(pkg).isFile());
}

void tst_ZlibUtility::rejectsHostileEntries_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("symlink");
    const QByteArray abs = "/tmp/yelt-zip-abs-" + QByteArray::number(QCoreApplication::applicationPid());
    QTest::newRow("parent") << QByteArray("../evil") << false;
    QTest::newRow("parent deep") << QByteArray("media/../../evil") << false;
    QTest::newRow("absolute") << abs << false;
    QTest::newRow("backslash") << QByteArray("..\\evil") << false;
    QTest::newRow("backslash inside") << QByteArray("media\\clip.mp3abcd") << false;
    QTest::newRow("drive") << QByteArray("C:/evil") << false;
    QTest::newRow("drive relative") << QByteArray("c:evil") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("symlink") << QByteArray("media/link") << true;
}

void tst_ZlibUtility::rejectsHostileEntries()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, symlink);
    const QString pkg = path("course/pkg.ppub");
    QDir().mkpath(path("course"));
    ZipFixture zip;
    zip.add(QByteArray("json1.txt"), "ok");
    if (symlink)
        zip.addSymlink(name, "/etc/passwd");
    else
        zip.add(name, "evil");
    zip.add(QByteArray("media/after.mp3abcd"), "after");
    QVERIFY(zip.write(pkg));

    QStringList files;
    QVERIFY(!LessonPackage::unpack(pkg, &files));
    QVERIFY(files.isEmpty());
    // Nothing written in or above the course folder (the rejected package itself is dropped),
    // nothing at the absolute name.
    QCOMPARE(tree(m_dir->path()), QStringList({"course"}));
    if (name.startsWith('/'))
        QVERIFY(!QFileInfo::exists(QString::fromUtf8(name)));
}

void tst_ZlibUtility::damagedPackageLeavesNoFolder_data()
{
    QTest::addColumn<int>("damage"); // 0 truncated, 1 corrupt data, 2 not a zip, 3 missing, 4 short entry
    QTest::newRow("truncated") << 0;
    QTest::newRow("corrupt data") << 1;
    QTest::newRow("not a zip") << 2;
    QTest::newRow("missing") << 3;
    QTest::newRow("entry ends before its size") << 4;
}

void tst_ZlibUtility::damagedPackageLeavesNoFolder()
{
    QFETCH(int, damage);
    const QString pkg = path("pkg.ppub");
    ZipFixture zip;
    QByteArray big;
    for (int i = 0; i < 20000; ++i)
        big += QByteArray::number(i * 7919 % 1000) + ' ';
    zip.add(QByteArray("media/a.mp3abcd"), big, damage == 1 || damage == 4).add(QByteArray("json1.txt"), "part");
    switch (damage) {
    case 0: QVERIFY(zip.writeTruncated(pkg, 200)); break;
    case 1: QVERIFY(zip.writeCorrupt(pkg)); break;
    case 2: QVERIFY(testsupport::writeFile(pkg, "<html>captive portal</html>")); break;
    case 4: QVERIFY(zip.write(pkg)); QVERIFY(claimLongerFirstEntry(pkg)); break;
    default: break;
    }
    QStringList files;
    QVERIFY(!ZlibUtility::uncompressedFile(pkg, files));
    QVERIFY(files.isEmpty());
    QStringList expected;
    if (damage != 3)
        expected << "pkg.ppub";
    QCOMPARE(tree(m_dir->path()), expected);
}

void tst_ZlibUtility::capsEntriesAndSize()
{
    const QString pkg = path("pkg.ppub");
    QVERIFY(ZipFixture().add(QByteArray("a"), QByteArray(3000, 'a')).add(QByteArray("b"), "b").write(pkg));
    QStringList files;
    ZlibUtility::setLimits(100000, 1);
    QVERIFY(!ZlibUtility::uncompressedFile(pkg, files));
    ZlibUtility::setLimits(2000, 10);
    QVERIFY(!ZlibUtility::uncompressedFile(pkg, files));
    QCOMPARE(tree(m_dir->path()), QStringList({"pkg.ppub"}));
    ZlibUtility::setLimits(3001, 2);
    QVERIFY(ZlibUtility::uncompressedFile(pkg, files));
}

void tst_ZlibUtility::longNamesAndDirectoryEntries()
{
    const QString pkg = path("pkg.ppub");
    const QByteArray longName = "media/" + QByteArray(240, 'n') + "/" + QByteArray(200, 'f') + ".mp3abcd";
    ZipFixture zip;
    zip.add(longName, "long")
            .addDirectory("nobit/", false) // trailing "/" alone marks a folder
            .addDirectory("withbit/", true)
            .add(QByteArray("./json3.txt"), "dot");
    QVERIFY(zip.write(pkg));
    QStringList files;
    QVERIFY(LessonPackage::unpack(pkg, &files));
    const QString folder = path("pkg");
    QCOMPARE(testsupport::readFile(folder + "/" + QString::fromUtf8(longName)), QByteArray("long"));
    QVERIFY(QFileInfo(folder + "/nobit").isDir());
    QVERIFY(QFileInfo(folder + "/withbit").isDir());
    QCOMPARE(testsupport::readFile(folder + "/json3"), QByteArray("dot"));
}

void tst_ZlibUtility::emptyPackageFails()
{
    const QString pkg = path("pkg.ppub");
    QVERIFY(ZipFixture().write(pkg));
    // This zip reader cannot open an archive without entries; such a package holds no lesson.
    QStringList files;
    QVERIFY(!ZlibUtility::uncompressedFile(pkg, files));
    QVERIFY(files.isEmpty());
    QCOMPARE(tree(m_dir->path()), QStringList({"pkg.ppub"}));
}

void tst_ZlibUtility::replacesExistingFolderOnlyOnSuccess()
{
    const QString pkg = path("pkg.ppub");
    QVERIFY(testsupport::writeFile(path("pkg/old.txt"), "old"));
    QVERIFY(ZipFixture().add(QByteArray("json1.txt"), "x").writeTruncated(pkg, 30));
    QStringList files;
    QVERIFY(!ZlibUtility::uncompressedFile(pkg, files));
    QCOMPARE(tree(path("pkg")), QStringList({"old.txt"}));

    QVERIFY(ZipFixture().add(QByteArray("new.bin"), "new").write(pkg));
    QVERIFY(ZlibUtility::uncompressedFile(pkg, files));
    QCOMPARE(tree(path("pkg")), QStringList({"new.bin"}));
    QCOMPARE(tree(m_dir->path()).filter(".yelt"), QStringList());
}

// A package written by a zip tool in zip64 form: its directory gives the sizes as markers.
void tst_ZlibUtility::zip64PackageUnpacks()
{
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty())
        QSKIP("no zip tool");
    QDir().mkpath(path("src/media"));
    QByteArray media(300000, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(media.data()), media.size() / 4);
    testsupport::writeFile(path("src/media/clip.mp3abcd"), media);
    testsupport::writeFile(path("src/json1.txt"), "{\"part_id\":1}");
    QProcess p;
    p.setWorkingDirectory(path("src"));
    // Stored, so the media bytes stand as they are in the package.
    p.start(zip, {"-q", "-r", "-0", "-fz", path("pkg.ppub"), "."});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    QByteArray damaged = testsupport::readFile(path("pkg.ppub"));

    QStringList files;
    QVERIFY(LessonPackage::unpack(path("pkg.ppub"), &files));
    QCOMPARE(testsupport::readFile(path("pkg/media/clip.mp3")), media);
    QCOMPARE(testsupport::readFile(path("pkg/json1")), QByteArray("{\"part_id\":1}"));

    // Its sizes are markers, so only its checksum tells a damaged entry.
    const int at = damaged.indexOf(media.mid(1000, 64));
    QVERIFY(at > 0);
    damaged[at + 10] = char(damaged.at(at + 10) ^ 0x5a);
    QVERIFY(testsupport::writeFile(path("bad.ppub"), damaged));
    files.clear();
    QVERIFY(!ZlibUtility::uncompressedFile(path("bad.ppub"), files));
    QVERIFY(!QFileInfo::exists(path("bad")));
}

// A zip bomb is refused early and leaves nothing; a lesson of many media files and a large
// text still unpacks.
void tst_ZlibUtility::expansionIsBounded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one entry of 64 MiB zeros") << "one" << false;
    QTest::newRow("many entries of 4 MiB zeros") << "many" << false;
    QTest::newRow("lesson of 2500 files and a large text") << "lesson" << true;
}

void tst_ZlibUtility::expansionIsBounded()
{
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    ZipFixture zip;
    if (kind == "one") {
        zip.add(QByteArray("media/bomb.mp3abcd"), QByteArray(64 << 20, '\0'));
    } else if (kind == "many") {
        const QByteArray zeros(4 << 20, '\0');
        for (int i = 0; i < 24; ++i)
            zip.add(QByteArray("media/b") + QByteArray::number(i) + ".mp3abcd", zeros);
    } else {
        // Media hardly compress: stored as they come, 2500 of them. Small, as their number is what
        // counts here and a suite beside other builds may have little disk to spare.
        QRandomGenerator random(11);
        QByteArray media(2 * 1024, Qt::Uninitialized);
        for (int i = 0; i < 2500; ++i) {
            random.fillRange(reinterpret_cast<quint32 *>(media.data()), media.size() / 4);
            zip.add(QByteArray("media/m") + QByteArray::number(i) + ".mp3abcd", media, true);
        }
        // Part text compresses several times over.
        QByteArray text;
        while (text.size() < (12 << 20))
            text += "{\"type\":\"reading_sr\",\"text\":\"Sentence " + QByteArray::number(random.bounded(100000))
                    + " of the lesson.\",\"timeRange\":\"0:0" + QByteArray::number(random.bounded(10)) + "-0:09\"},\n";
        zip.add(QByteArray("json1.txt"), text);
    }
    const QString pkg = path("pkg.ppub");
    QVERIFY(zip.write(pkg));
    QStringList files;
    QCOMPARE(ZlibUtility::uncompressedFile(pkg, files), accepted);
    if (accepted) {
        QCOMPARE(files.size(), 2501);
    } else {
        QVERIFY(files.isEmpty());
        QCOMPARE(tree(m_dir->path()), QStringList({"pkg.ppub"}));
    }
}

// A store that fills up mid-package: the unpack fails, says it could not write and why (the
// system's reason, not "Unknown error": a write the system cuts short comes back from QFile as a
// short count without one), and the lesson already there stays as it was. A cap on file size
// stands in for the full disk; an entry smaller than QFile's buffer goes through that buffer.
void tst_ZlibUtility::fullStoreFailsAndKeepsOldFolder_data()
{
    QTest::addColumn<int>("entryBytes");
    QTest::addColumn<int>("capBytes");
    QTest::newRow("large entry") << 256 * 1024 << 64 * 1024;
    QTest::newRow("entry smaller than a buffer") << 12 * 1024 << 8 * 1024;
}

void tst_ZlibUtility::fullStoreFailsAndKeepsOldFolder()
{
    QFETCH(int, entryBytes);
    QFETCH(int, capBytes);
    const QString pkg = path("pkg.ppub");
    QVERIFY(testsupport::writeFile(path("pkg/old.txt"), "old"));
    QByteArray media(entryBytes, Qt::Uninitialized);
    QRandomGenerator(5).fillRange(reinterpret_cast<quint32 *>(media.data()), media.size() / 4);
    QVERIFY(ZipFixture().add(QByteArray("json1.txt"), "{}").add(QByteArray("media/big.mp3abcd"), media, true).write(pkg));

    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
    rlimit capped = before;
    capped.rlim_cur = rlim_t(capBytes);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &capped) == 0);
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression("unpack failed: .*cannot write media/big.mp3abcd: "
                                            + QRegularExpression::escape(QString::fromLocal8Bit(strerror(EFBIG)))));
    QStringList files;
    const bool ok = ZlibUtility::uncompressedFile(pkg, files);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!ok);
    QVERIFY(files.isEmpty());
    QCOMPARE(tree(m_dir->path()), QStringList({"pkg", "pkg.ppub", "pkg/old.txt"}));
}

QTEST_GUILESS_MAIN(tst_ZlibUtility)
#include "tst_zlibutility.moc"
