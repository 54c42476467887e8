// The settings page: the cache clean-up and its answer, log-out, and the two sub-pages.

#include "usercentretestkit.h"

#include "coursetestkit.h"
#include "pathutil.h"
#include "promptmessagewidget.h"
#include "tempdataroot.h"
#include "usersettingwidget.h"
#include "zamtodevicetestwidget.h"
#include "zamtouserresetpassword.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace usercentretest;

namespace {
// Text of the toast after a clean-up that removed every cache folder; the confirmed rows of
// clearingTheCache and the sizing test expect it.
const QString kCleared = QStringLiteral("课件缓存清除成功!~");
// Text of the toast when at least one folder could not be removed; both locked rows of
// clearingTheCache expect it.
const QString kNotCleared = QStringLiteral("课件缓存清除失败!可能被其它程序占用");

// Keeps a file or folder from being removed, the way another program holding it would: the
// immutable flag (which binds root too), or for other users a folder without write rights.
class RemovalLock
{
public:
    // The immutable flag is tried first. Only if that fails, the process is not root (root ignores
    // permission bits) and the path is a folder, is the folder made read-only, so removing its
    // entries fails. A plain file that cannot be made immutable leaves the lock unheld.
    explicit RemovalLock(const QString &path) : m_path(path)
    {
        if (setImmutable(true)) {
            m_kind = Immutable;
        } else if (geteuid() != 0 && QFileInfo(path).isDir() && chmod(qPrintable(path), 0555) == 0) {
            m_kind = ReadOnly;
        }
    }
    // Undoes only what the constructor managed, so cleanup can remove the folders again; it runs
    // after the test function has destroyed the lock.
    ~RemovalLock()
    {
        if (m_kind == Immutable)
            setImmutable(false);
        else if (m_kind == ReadOnly)
            chmod(qPrintable(m_path), 0755);
    }
    // False when neither way worked; the caller then skips the row, as the removal would succeed
    // and the row's expectation could not hold.
    bool held() const { return m_kind != None; }

private:
    enum Kind { None, Immutable, ReadOnly };
    // Reads the inode flags, sets or clears only the immutable bit and writes them back, keeping
    // every other flag. Returns false if the path cannot be opened or either ioctl fails, since
    // setting the flag needs privileges the process may lack.
    bool setImmutable(bool on)
    {
        const int fd = open(qPrintable(m_path), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        // The descriptor is closed whether the ioctls succeeded or not.
        close(fd);
        return ok;
    }
    QString m_path;
    Kind m_kind = None;
};

// The three folders the clean-up is expected to remove, in the order the tests list them;
// clearingTheCache compares its present and left lists in this order.
QStringList cacheFolders()
{
    const QString base = PathUtil::getDataRootPath();
    return {QDir(base).filePath("download/course"), QDir(base).filePath("record"),
            QDir(base).filePath("download/image")};
}
} // namespace

class tst_userSettingWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    // Looks a button up by object name; null if the page has none.
    static QPushButton *button(QWidget *page, const char *name) { return page->findChild<QPushButton *>(name); }

    // Puts files in all three cache folders, including a nested course folder with its own media
    // subfolder, so the removal has to be recursive.
    void fillCache()
    {
        QVERIFY(testsupport::writeFile(PathUtil::getCourseDownloadPath() + "/12quenbar.ppub", "zip"));
        QVERIFY(QDir().mkpath(PathUtil::getCourseDownloadPath() + "/12quenbar/media"));
        QVERIFY(testsupport::writeFile(PathUtil::getCourseDownloadPath() + "/12quenbar/media/a.mp3", "mp3"));
        QVERIFY(testsupport::writeFile(PathUtil::getRecordPath() + "/record_7.wav", "wav"));
        QVERIFY(testsupport::writeFile(PathUtil::getImageDownloadPath() + "/ab12.png", "png"));
    }

private slots:
    // The temporary data root must be valid, since every cache path the tests use lies under it.
    void initTestCase()
    {
        initPages();
        QVERIFY(m_root.isValid());
    }
    // Runs after each row: restores the window size the sizing test changes, closes toasts so the
    // next row's toastTexts starts empty, and removes the cache folders so no row sees another's
    // files.
    void cleanup()
    {
        LayoutCheck::setMainWindowSize(QSize(960, 600));
        coursetest::closeToasts();
        for (const QString &folder : cacheFolders())
            QDir(folder).removeRecursively();
    }

    void versionIsShown()
    {
        userSettingWidget page;
        QCOMPARE(page.findChild<QLabel *>("version")->text(), QStringLiteral("version:1.1.3"));
        // Captions of the four rows in the order of the labels label to label_4; i walks the
        // captions alongside the names.
        const QStringList captions = {"清除缓存", "测试设备", "修改密码", "退出登录"};
        int i = 0;
        for (const char *name : {"label", "label_2", "label_3", "label_4"})
            QCOMPARE(page.findChild<QLabel *>(name)->text(), captions.at(i++));
    }

    // The version line and the clean-up's answer keep the sizes the lessons give them while the
    // page grows with the window: the version in the page's own font, 35 pixels high at least,
    // the answer in 13 points in a box that grows.
    void fixedTextsAtEverySize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("toastBox");
        // The answer's box doubles with the window: 280x60 at 960x600, 560x120 at 1920x1200.
        QTest::newRow("960x600") << QSize(960, 600) << QSize(280, 60);
        QTest::newRow("1920x1200") << QSize(1920, 1200) << QSize(560, 120);
    }
    void fixedTextsAtEverySize()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, toastBox);
        LayoutCheck::setMainWindowSize(window);
        // Made on the heap and handed to HomeTabHost, so it is laid out inside the main window at
        // the size just set.
        auto *page = new userSettingWidget;
        HomeTabHost host(page);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        auto *version = page->findChild<QLabel *>("version");
        QCOMPARE(version->font().pointSizeF(), page->font().pointSizeF());
        QCOMPARE(version->minimumHeight(), 35);

        // One confirm answer is queued so the clean-up runs and shows its toast.
        MessageBoxAnswerer answerer;
        answerer.enqueue(MessageBoxAnswerer::Confirm);
        QTest::mouseClick(button(page, "pushButtonclear"), Qt::LeftButton);
        QTRY_COMPARE(coursetest::toastTexts(), QStringList(kCleared));
        // The newest toast under the main window; cleanup closed any earlier ones.
        auto *toast = ZamtoMainWindow::instance()->findChildren<promptMessageWidget *>().last();
        QCOMPARE(toast->size(), toastBox);
        QCOMPARE(toast->findChild<QLabel *>("label")->font().pointSize(), 13);
    }

    void clearingTheCache_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("withFiles");
        QTest::addColumn<QString>("locked"); // below the data root; empty: nothing held
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("left"); // folders still there afterwards
        // Declined: no toast, and all three filled folders stay.
        QTest::newRow("declined") << false << true << "" << "" << QStringList({"download/course", "record", "download/image"});
        QTest::newRow("confirmed") << true << true << "" << kCleared << QStringList();
        // With nothing cached the clean-up still reports success.
        QTest::newRow("confirmed, nothing cached") << true << false << "" << kCleared << QStringList();
        // Every folder is still tried; the held one stays and the answer says so.
        QTest::newRow("a file held open") << true << true << "download/course/12quenbar/media/a.mp3" << kNotCleared
                                          << QStringList({"download/course"});
        // download is held, so course and image inside it cannot be removed but are emptied;
        // record, outside it, goes.
        QTest::newRow("emptied, but the folder itself held") << true << true << "download" << kNotCleared
                                                             << QStringList({"download/course", "download/image"});
    }
    void clearingTheCache()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, withFiles);
        QFETCH(QString, locked);
        QFETCH(QString, toast);
        QFETCH(QStringList, left);
        if (withFiles)
            fillCache();
        // Return values unused; called after the files are written and before any lock is taken.
        PathUtil::getCourseDownloadPath();
        PathUtil::getRecordPath();
        PathUtil::getImageDownloadPath();
        QScopedPointer<RemovalLock> lock;
        if (!locked.isEmpty()) {
            // locked is relative to the data root, e.g. download names the data root's download
            // folder.
            lock.reset(new RemovalLock(QDir(PathUtil::getDataRootPath()).filePath(locked)));
            if (!lock->held())
                QSKIP("this machine cannot hold a file against removal (no immutable flag, running as root)");
        }

        userSettingWidget page;
        page.show();
        MessageBoxAnswerer answerer;
        answerer.enqueue(confirm ? MessageBoxAnswerer::Confirm : MessageBoxAnswerer::Cancel);
        QTest::mouseClick(button(&page, "pushButtonclear"), Qt::LeftButton);
        // Exactly one question is asked, with this title and text, whatever the answer.
        QCOMPARE(answerer.boxes().size(), 1);
        QCOMPARE(answerer.boxes().first(), qMakePair(QStringLiteral("提示"), QStringLiteral("您确定要清除所有缓存吗?")));
        if (toast.isEmpty()) {
            // An absent toast cannot be waited for, so the test waits a fixed 100 ms and then
            // checks that none appeared.
            QTest::qWait(100);
            QVERIFY(coursetest::toastTexts().isEmpty());
        } else {
            QTRY_COMPARE(coursetest::toastTexts(), QStringList(toast));
        }
        const QString base = PathUtil::getDataRootPath();
        QStringList present;
        for (const char *folder : {"download/course", "record", "download/image"}) {
            if (QFileInfo::exists(QDir(base).filePath(folder)))
                present << folder;
        }
        // In particular the check after the removal must not have made them again.
        QCOMPARE(present, left);
        // With download held, the course folder stays but must be empty, hidden entries included:
        // the clean-up empties what it cannot remove.
        if (locked == QLatin1String("download"))
            QVERIFY(QDir(QDir(base).filePath("download/course")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    void leavingWhileClearingIsSafe()
    {
        fillCache();
        // Made on the heap so it can be deleted right after the clean-up starts.
        auto *page = new userSettingWidget;
        page->show();
        MessageBoxAnswerer answerer;
        // No answer is queued here.
        QTest::mouseClick(button(page, "pushButtonclear"), Qt::LeftButton);
        delete page;
        // Gives the clean-up time after the page is gone: no toast may appear, yet the record
        // folder must be gone, so the removal goes on without the page.
        QTest::qWait(200);
        QVERIFY(coursetest::toastTexts().isEmpty());
        QVERIFY(!QFileInfo::exists(QDir(PathUtil::getDataRootPath()).filePath("record")));
    }

    void logOut_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    void logOut()
    {
        QFETCH(bool, confirm);
        userSettingWidget page;
        page.show();
        QSignalSpy logout(&page, &userSettingWidget::signal_logout);
        MessageBoxAnswerer answerer;
        answerer.enqueue(confirm ? MessageBoxAnswerer::Confirm : MessageBoxAnswerer::Cancel);
        QTest::mouseClick(button(&page, "pushButtonlogout"), Qt::LeftButton);
        // One prompt with this text, asked whatever the answer.
        QCOMPARE(answerer.texts(), QStringList("您确定要退出吗?"));
        // The signal comes only on confirm.
        QCOMPARE(logout.size(), confirm ? 1 : 0);
    }

    void deviceTestComesAndGoes()
    {
        userSettingWidget page;
        page.resize(960, 480);
        page.show();
        auto *panel = page.findChild<QWidget *>("widget_orgin");
        auto *device = page.findChild<zamtoDeviceTestWidget *>();
        auto *layout = page.findChild<QVBoxLayout *>("verticalLayout");
        // The device page exists from the start but is hidden.
        QVERIFY(device && !device->isVisible());
        QTest::mouseClick(button(&page, "pushButtonDeviceTest"), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(device->isVisible());
        // Opening puts the device page into the page's layout in place of the hidden panel.
        QVERIFY(layout->indexOf(device) >= 0);
        QTest::mouseClick(device->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QVERIFY(!device->isVisible());
        // Its back button hides it and takes it out of the layout again.
        QCOMPARE(layout->indexOf(device), -1);
    }

    void passwordFormOpensClearedEachTime()
    {
        userSettingWidget page;
        page.resize(960, 480);
        page.show();
        auto *panel = page.findChild<QWidget *>("widget_orgin");
        auto *form = page.findChild<zamtoUserResetPassword *>();
        auto *layout = page.findChild<QVBoxLayout *>("verticalLayout");
        QVERIFY(!form->isVisible());
        // Two visits: on the second the fields must be empty although text was typed into them on
        // the first.
        for (int visit = 0; visit < 2; ++visit) {
            QTest::mouseClick(button(&page, "pushButtonResetPassword"), Qt::LeftButton);
            QVERIFY(!panel->isVisible());
            QVERIFY(form->isVisible());
            QVERIFY(layout->indexOf(form) >= 0);
            for (QLineEdit *field : form->findChildren<QLineEdit *>())
                QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
            QVERIFY(form->findChild<QLabel *>("passwordFormat")->isVisible());
            QVERIFY(!form->findChild<QWidget *>("passwordSuccessWidget")->isVisible());
            for (QLineEdit *field : form->findChildren<QLineEdit *>())
                field->setText(QStringLiteral("typed123"));
            QTest::mouseClick(form->findChild<QPushButton *>("pushButtonResetPasswordCancel"), Qt::LeftButton);
            QVERIFY(panel->isVisible());
            QVERIFY(!form->isVisible());
            QCOMPARE(layout->indexOf(form), -1);
        }
    }
};

QTEST_MAIN(tst_userSettingWidget)
#include "tst_usersettingwidget.moc"
