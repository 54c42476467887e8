/*
 * Tests the userInfoMgr singleton: its session fields, the record-file signal sent when user info
 * is set, and the static deleteDirectory. The tests expect deleteDirectory to remove a tree
 * without following symbolic links and to stop at the first removal that fails. The slots share
 * the one instance and run in declaration order, so the early checks for an empty token and a zero
 * id rely on running before any slot sets them. Files are written under m_root, and the record
 * path is also expected to sit beneath it.
 */
#include <QtTest>

#include <unistd.h>

#include "pathutil.h"
#include "tempdataroot.h"
#include "userinfomgr.h"

class TstUserInfoMgr : public QObject
{
    Q_OBJECT
private:
    // Temporary data folder for the whole test object. Every tree below is built inside it.
    TempDataRoot m_root;

private slots:
    void sessionFields()
    {
        userInfoMgr *m = userInfoMgr::instance();
        QCOMPARE(userInfoMgr::instance(), m);
        QVERIFY(!m->parent());
        QCOMPARE(m->getToken(), QString());
        m->setToken("tok");
        QCOMPARE(m->getToken(), QString("tok"));
        m->setOffline(true);
        m->setHeadPicPath("/x/head.png");
        // init() clears the offline flag and the head picture path but keeps the token set before
        // it.
        m->init();
        QVERIFY(!m->isOffline());
        QCOMPARE(m->getHeadPicPath(), QString());
        QCOMPARE(m->getToken(), QString("tok"));
    }

    void setUserInfoAnnouncesTheRecordFile()
    {
        userInfoMgr *m = userInfoMgr::instance();
        QCOMPARE(m->getUserInfo().id, 0);
        QCOMPARE(m->getUserInfo().username, QString());
        QSignalSpy spy(m, &userInfoMgr::signal_recordFileChanged);
        loginDetailsInfoEntity user;
        user.id = 42;
        user.username = "pupil";
        m->setUserInfo(user);
        QCOMPARE(spy.count(), 1);
        // The signal carries the record file path built from the user id, here record_42.wav in
        // the record folder.
        QCOMPARE(spy.at(0).at(0).toString(), PathUtil::getRecordPath() + "/record_42.wav");
        QVERIFY(spy.at(0).at(0).toString().startsWith(m_root.path()));
        QCOMPARE(m->getUserInfo().id, 42);
        QCOMPARE(m->getUserInfo().username, QString("pupil"));
    }

    void deleteMissingPathIsTrue()
    {
        // A path that doesn't exist counts as already deleted.
        QVERIFY(userInfoMgr::deleteDirectory(m_root.filePath("missing")));
    }

    void deleteNestedTreeWithHiddenFiles()
    {
        const QString top = m_root.filePath("tree");
        QVERIFY(testsupport::writeFile(top + "/a.txt", "a"));
        QVERIFY(testsupport::writeFile(top + "/.hidden", "h"));
        QVERIFY(testsupport::writeFile(top + "/sub/.deep/b.bin", "b"));
        QVERIFY(testsupport::writeFile(top + "/sub/c", "c"));
        QVERIFY(userInfoMgr::deleteDirectory(top));
        QVERIFY(!QFileInfo::exists(top));
    }

    void symbolicLinksAreNotFollowed()
    {
        const QString outside = m_root.filePath("outside");
        QVERIFY(testsupport::writeFile(outside + "/precious.txt", "keep"));
        QVERIFY(testsupport::writeFile(outside + "/inner/also.txt", "keep"));
        const QString top = m_root.filePath("linked");
        QVERIFY(testsupport::writeFile(top + "/own.txt", "x"));
        QVERIFY(QFile::link(outside, top + "/dirlink"));
        QVERIFY(QFile::link(outside + "/precious.txt", top + "/filelink"));
        // A dangling link must also be removed without an error.
        QVERIFY(QFile::link(m_root.filePath("nowhere"), top + "/dangling"));

        QVERIFY(userInfoMgr::deleteDirectory(top));
        QVERIFY(!QFileInfo(top).exists() && !QFileInfo(top).isSymLink());
        QCOMPARE(testsupport::readFile(outside + "/precious.txt"), QByteArray("keep"));
        QCOMPARE(testsupport::readFile(outside + "/inner/also.txt"), QByteArray("keep"));

        // A link handed in directly goes, its target stays, however the path is written.
        const QString link = m_root.filePath("toplink");
        // Each pass recreates the link, and QFile::link would fail if the previous pass had left
        // it in place.
        for (const char *spelling : {"", "/", "/.", "//"}) {
            QVERIFY(QFile::link(outside, link));
            QVERIFY2(userInfoMgr::deleteDirectory(link + spelling), spelling);
            QVERIFY2(!QFileInfo(link).isSymLink(), spelling);
            QVERIFY2(QFileInfo::exists(outside + "/precious.txt"), spelling);
            QVERIFY2(QFileInfo::exists(outside + "/inner/also.txt"), spelling);
        }
    }

    void failureStopsAndKeepsTheRest()
    {
        const QString top = m_root.filePath("locked");
        const QString stuck = top + "/a_dir/f";
        QVERIFY(testsupport::writeFile(stuck, "f"));
        // a_dir sorts before z_file, so a surviving z_file shows that deletion stopped at the
        // first failure rather than carrying on.
        QVERIFY(testsupport::writeFile(top + "/z_file", "z"));
        // Make removing a_dir/f fail: a read-only folder stops a normal user; root, who may delete
        // anything there, is stopped by the file's immutable flag.
        const bool root = geteuid() == 0;
        const QString dir = top + "/a_dir";
        auto lock = [&](bool on) {
            if (root)
                return QProcess::execute("chattr", {on ? "+i" : "-i", stuck}) == 0;
            return QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                  | (on ? QFileDevice::Permissions() : QFileDevice::WriteOwner));
        };
        if (!lock(true))
            QSKIP("no way to make a removal fail here");
        const bool removed = userInfoMgr::deleteDirectory(top);
        // The lock is undone before any check can return, so a failed check never leaves a locked
        // tree behind.
        QVERIFY(lock(false));
        QVERIFY(!removed);
        QVERIFY(QFileInfo::exists(stuck));
        QVERIFY(QFileInfo::exists(top + "/z_file"));
    }
};

QTEST_GUILESS_MAIN(TstUserInfoMgr)
#include "tst_userinfomgr.moc"
