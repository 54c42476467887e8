/*
 * Checks the PathUtil getters against a throwaway data root that TempDataRoot holds for the
 * lifetime of the test object. The directory getters run from one data table through a function
 * pointer. Each must create its folder on the first call and keep the folder's contents on later
 * calls. The file getters must return a path whose parent folder exists while the file itself does
 * not. Further cases pin image file naming, where makePath resolves a relative path, and how
 * joinPath normalises.
 */
#include <QtTest>

#include "pathutil.h"
#include "tempdataroot.h"

using DirFn = QString (*)();
// Registering the function-pointer type lets QTest keep getters in a data column and hand them
// back through QFETCH.
Q_DECLARE_METATYPE(DirFn)

class TstPathUtil : public QObject
{
    Q_OBJECT
private:
    TempDataRoot m_root;

    QString root() const { return PathUtil::getDataRootPath(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Every later case relies on this, so no test reads or writes a real user folder.
        QVERIFY(root().startsWith(m_root.path()));
    }

    void directories_data()
    {
        QTest::addColumn<DirFn>("fn");
        QTest::addColumn<QString>("relative");
        QTest::newRow("course") << DirFn(&PathUtil::getCourseDownloadPath) << "download/course";
        QTest::newRow("database") << DirFn(&PathUtil::getDatabasePath) << "databasePath";
        QTest::newRow("image") << DirFn(&PathUtil::getImageDownloadPath) << "download/image";
        QTest::newRow("installer") << DirFn(&PathUtil::getInstallerDownloadPath) << "download/installer";
        QTest::newRow("log") << DirFn(&PathUtil::getLogPath) << "log";
        QTest::newRow("record") << DirFn(&PathUtil::getRecordPath) << "record";
    }
    void directories()
    {
        QFETCH(DirFn, fn);
        QFETCH(QString, relative);
        const QString expected = QDir(root()).absoluteFilePath(relative);
        // Starting from a missing folder makes the first call create it, instead of finding one
        // left by an earlier row or run.
        QDir(expected).removeRecursively();
        QVERIFY(!QFileInfo::exists(expected));
        QCOMPARE(fn(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        // Second call finds it; a file placed inside survives.
        QVERIFY(testsupport::writeFile(expected + "/keep", "x"));
        QCOMPARE(fn(), expected);
        QVERIFY(QFile::exists(expected + "/keep"));
    }

    void files_data()
    {
        QTest::addColumn<DirFn>("fn");
        QTest::addColumn<QString>("relative");
        QTest::newRow("config") << DirFn(&PathUtil::getConfigPath) << "config/config.ini";
        QTest::newRow("proxy") << DirFn(&PathUtil::getProxyConfigPath) << "config/proxyConfig.ini";
        QTest::newRow("record file") << DirFn(&PathUtil::getRecordFilePath) << "record/record.wav";
    }
    void files()
    {
        QFETCH(DirFn, fn);
        QFETCH(QString, relative);
        const QString path = fn();
        // The expected path is a plain concatenation with one "/", so the getter may add no
        // trailing or doubled separator.
        QCOMPARE(path, root() + "/" + relative);
        QVERIFY(QFileInfo(QFileInfo(path).absolutePath()).isDir());
        // The parent folder must be ready for a later write, but the getter must not create the
        // file itself.
        QVERIFY(!QFileInfo::exists(path));
    }

    void imageFileName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("suffix");
        // The query holds a decoy ".jpg", and ".png" is expected, so the suffix is taken from the
        // URL path, not the query.
        QTest::newRow("png") << "http://h/a/b/pic.png?x=1.jpg" << ".png";
        QTest::newRow("no suffix") << "http://h/a/b/pic" << ".ppub";
        QTest::newRow("encoded") << "http://h/a/%E5%9B%BE.jpeg" << ".jpeg";
    }
    void imageFileName()
    {
        QFETCH(QString, url);
        QFETCH(QString, suffix);
        // The hash covers the whole URL text, query included, so each distinct URL maps to its own
        // file name.
        const QString hash = QCryptographicHash::hash(url.toLocal8Bit(), QCryptographicHash::Md5).toHex();
        QCOMPARE(PathUtil::getImageFilePath(url), PathUtil::getImageDownloadPath() + "/" + hash + suffix);
    }

    // A relative path is made where its existence is tested: under the working directory.
    void makePathCreatesWhereItLooks()
    {
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_root.path()));
        PathUtil::makePath("yelt-made/here");
        const bool underWorkingDir = QFileInfo(m_root.filePath("yelt-made/here")).isDir();
        // The old working directory is restored before the check, because a failing QVERIFY leaves
        // the slot at once.
        QDir::setCurrent(cwd);
        QVERIFY(underWorkingDir);

        const QString absolute = m_root.filePath("abs/x/y");
        PathUtil::makePath(absolute);
        QVERIFY(QFileInfo(absolute).isDir());
    }

    void joinPathCleans()
    {
        // "../" drops b and "./" drops out, so "/a/b" joined with "../c/./d" gives "/a/c/d".
        QCOMPARE(PathUtil::joinPath("/a/b", "../c/./d"), QString("/a/c/d"));
        QCOMPARE(PathUtil::joinPath("/a/b", "/abs"), QString("/abs"));
    }
};

QTEST_GUILESS_MAIN(TstPathUtil)
#include "tst_pathutil.moc"
