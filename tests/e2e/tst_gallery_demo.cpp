// The pages that show the demo server's own content: every part of the sample course as the course
// page opens it, the package download dialog and the teacher's unit download fetching real
// packages, and the log window. Each at both window sizes, with the layout check, written to the
// gallery for a person to look at.

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QTextBrowser>
#include <QtTest>

#include "courseservicefakes.h"
#include "demoserverhost.h"
#include "desutil.h"
#include "downlodewidget.h"
#include "entitynetworkreplyholder.h"
#include "layoutcheck.h"
#include "lessonpackage.h"
#include "logindetailsinfoentity.h"
#include "logmgr.h"
#include "mesgboxwidhget.h"
#include "mvocabularyreadsritemwidget.h"
#include "networkimagereplyholder.h"
#include "playerpages.h"
#include "playerservices.h"
#include "showlogwidget.h"
#include "stylesheetutil.h"
#include "tempdataroot.h"
#include "underdevelopmentwidget.h"
#include "toolkitinit.h"
#include "userinfomgr.h"
#include "zamtocoursemainwidget.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtounitresourcedownloadwidget.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

namespace {

const int kPatienceMs = 30000;

struct DemoPart
{
    QString lesson;   // package file name without suffix
    QString file;     // part file in the unpacked folder
    QString name;
    int schoolType = 0;
};

// Confirms every message box from inside the box's own event loop; once armed with a name, the
// next box is pictured and checked first.
class BoxCatcher : public QObject
{
public:
    BoxCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxCatcher::poll);
        m_timer.start(20);
    }
    void arm(const QString &name)
    {
        m_name = name;
        seen = false;
        problems.clear();
    }
    bool seen = false;
    QStringList problems;

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<MesgBoxWidhget *>(w);
            if (!box || !box->isVisible())
                continue;
            if (!m_name.isEmpty()) {
                LayoutCheck::settle(box);
                Gallery::saveOver(m_name, ZamtoMainWindow::instance(), box);
                problems = LayoutCheck::problems(box);
                seen = true;
                m_name.clear();
            }
            box->ok_clicked();
            return;
        }
    }

    QString m_name;
    QTimer m_timer;
};

QString fileTag(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return text.toLower();
}

} // namespace

class tst_gallery_demo : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    std::unique_ptr<DemoServerHost> m_server;
    QJsonObject m_catalogue;
    QMap<QString, QString> m_folders; // package -> unpacked folder
    BoxCatcher m_boxes;

    void addSizes()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }

    // The course's school type by the package of one of its lessons.
    int schoolTypeOfPackage(const QString &lessonId) const
    {
        for (const QJsonValue &c : m_catalogue.value("courses").toArray())
            for (const QJsonValue &l : c.toObject().value("levels").toArray())
                for (const QJsonValue &u : l.toObject().value("units").toArray())
                    for (const QJsonValue &n : u.toObject().value("lessons").toArray())
                        if (QString::number(n.toObject().value("id").toInt()) == lessonId)
                            return ZamtoMainWidget::courseTypeToSchoolType(c.toObject().value("type").toString());
        return UNIT_HIGH_SCHOOL;
    }

    bool logIn(const QString &name)
    {
        QObject receiver;
        bool done = false;
        EntityNetworkReplyHolder *holder =
            ZamtoWebHttpApi::postKivranloginDes(&receiver, name, encryptPassword(name.toLatin1().constData()));
        connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this, [&](const QString &text) {
            HttpEntity<loginDetailsInfoEntity> entity;
            fromJson(text, entity);
            userInfoMgr::instance()->setUserInfo(entity.data);
            userInfoMgr::instance()->setToken(entity.data.access_token);
            done = true;
        });
        return QTest::qWaitFor([&] { return done; }, kPatienceMs);
    }

    // Every answer of the restarted server waits this long; files then arrive in pieces.
    bool restartServer(int slowMs)
    {
        m_server->stop();
        m_server->setSlowMs(slowMs);
        return m_server->start();
    }

    QString packageUrl(const QString &lessonId) const
    {
        return m_server->baseUrl() + QStringLiteral("files/packages/%1.zip").arg(lessonId);
    }

private slots:
    void initTestCase()
    {
        if (DemoServerHost::sampleCourseDir().isEmpty())
            QSKIP("no sample course");
        initToolkit();
        NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
        CourseServiceFakes::install();
        PlayerServices &s = PlayerServices::instance();
        s.engineInit = [] {};
        s.startUpload = [](QObject *) {};
        s.mediaPlayOrPause = [] {};
        registerPlayerPages();
        m_catalogue = QJsonDocument::fromJson(
                          testsupport::readFile(DemoServerHost::sampleCourseDir() + QStringLiteral("/catalogue.json")))
                          .object();
        QVERIFY(!m_catalogue.isEmpty());
        m_server.reset(new DemoServerHost(m_root.filePath("server-state")));
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        ZamtoWebHttpApi::setBaseUrl(m_server->baseUrl());
        ZamtoMainWindow::instance()->setLoadingTimeout(600000);
    }

    void demoParts_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("file");
        QDirIterator zips(DemoServerHost::sampleCourseDir() + QStringLiteral("/packages"), {"*.zip"});
        QStringList packages;
        while (zips.hasNext())
            packages << zips.next();
        packages.sort();
        for (const QString &zip : packages) {
            const QString id = QFileInfo(zip).completeBaseName();
            const QString package = m_root.filePath(QStringLiteral("packages/%1.ppub").arg(id));
            if (!m_folders.contains(id)) {
                QDir().mkpath(QFileInfo(package).absolutePath());
                if (!QFile::copy(zip, package) || !LessonPackage::unpack(package))
                    QFAIL(qPrintable("cannot unpack " + zip));
                m_folders.insert(id, package.left(package.size() - 5));
            }
            QStringList files = QDir(m_folders.value(id)).entryList({"json*"}, QDir::Files, QDir::Name);
            for (const QString &file : files) {
                const QJsonObject part =
                    QJsonDocument::fromJson(testsupport::readFile(m_folders.value(id) + '/' + file)).object();
                // Mastery tests open on their own page, which has its own pictures.
                if (part.value("part_script_type").toString().startsWith(QLatin1String("mt")))
                    continue;
                for (const QSize &size : LayoutCheck::standardSizes())
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(id, file, LayoutCheck::sizeTag(size))))
                        << size << id << file;
            }
        }
    }

    // The first page of every part of the sample course, as the course page opens it.
    void demoParts()
    {
        QFETCH(QSize, size);
        QFETCH(QString, package);
        QFETCH(QString, file);
        LayoutCheck::setMainWindowSize(size);
        const QString folder = m_folders.value(package);
        const QJsonObject part = QJsonDocument::fromJson(testsupport::readFile(folder + '/' + file)).object();
        ZoRouterManager *router = ZoRouterManager::instance();
        router->saveCurrentClassType(static_cast<UNIT_ZAMTOSCHOOL_TYPE>(schoolTypeOfPackage(package)));
        router->setCourseResourceFilePath(folder);
        router->setLessonType(QStringLiteral("lesson"));
        // The part strip shows the lesson's parts with this one marked.
        const QStringList parts = QDir(folder).entryList({"json*"}, QDir::Files, QDir::Name);
        router->setPartCount(parts.size());
        CourseServiceFakes::clearRequests();
        const QString name = QStringLiteral("demo_part_%1_%2_%3")
                                 .arg(fileTag(file), fileTag(part.value("part_type").toString()),
                                      LayoutCheck::sizeTag(size));
        // A page without its exercise yet says so in a box.
        m_boxes.arm(name + QStringLiteral("_box"));
        router->analysisPartJson(part.value("part_id").toInt(), parts.size(), parts.indexOf(file), QString());
        auto *page = qobject_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget());
        QVERIFY(page);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY(page->currentWidget());
        QVERIFY(!Gallery::save(name, ZamtoMainWindow::instance()).isEmpty());
        // The word list beside a large word picture shows each word's one picture again in its
        // small squares; the picture is drawn for the large view.
        bool largeView = false;
        for (QLabel *cover : page->findChildren<QLabel *>(QStringLiteral("coverImageView")))
            largeView = largeView || cover->isVisible();
        if (largeView)
            for (MVocabularyReadSRItemWidget *item : page->findChildren<MVocabularyReadSRItemWidget *>())
                LayoutCheck::exemptPicture(item->findChild<QLabel *>(QStringLiteral("imageView")),
                                           QStringLiteral("the word list repeats the large view's picture in a square"));
        YELT_VERIFY_LAYOUT(page);
        if (qobject_cast<UnderDevelopmentWidget *>(page->currentWidget())) {
            QVERIFY(QTest::qWaitFor([&] { return m_boxes.seen; }, kPatienceMs));
            QVERIFY2(m_boxes.problems.isEmpty(), qPrintable(m_boxes.problems.join('\n')));
        }
    }

    // The package dialog while a lesson package arrives in pieces from the slow server.
    void packageDialog_data() { addSizes(); }
    void packageDialog()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        QVERIFY(restartServer(2000));
        router()->saveCurrentClassType(UNIT_MIDDLE_SCHOOL);
        downlodeWidget *dialog = downlodeWidget::instance();
        QSignalSpy done(dialog, &downlodeWidget::signal_downloadZipFileSuccess);
        dialog->downlodeFile(packageUrl("310101"), 310101, QStringLiteral("lesson"),
                             QStringLiteral("2026-01-02 %1").arg(LayoutCheck::sizeTag(size)), 0);
        auto *bar = dialog->findChild<QProgressBar *>();
        QVERIFY(bar);
        QVERIFY(QTest::qWaitFor([&] { return dialog->isVisible() && bar->value() >= 30 && bar->value() < 100; },
                                kPatienceMs));
        LayoutCheck::settle(dialog);
        QVERIFY(!Gallery::saveOver(QStringLiteral("package_dialog_%1").arg(LayoutCheck::sizeTag(size)),
                                   ZamtoMainWindow::instance(), dialog)
                     .isEmpty());
        YELT_VERIFY_LAYOUT(dialog);
        // The bar stands on the dialog's own panel: just above and beside it the dialog is opaque
        // white, not the veiled page in which its grey groove vanished.
        const QImage shot = dialog->grab().toImage();
        const QRect barRect(bar->mapTo(dialog, QPoint(0, 0)), bar->size());
        for (const QPoint &around : {QPoint(barRect.center().x(), barRect.top() - 6),
                                     QPoint(barRect.left() - 8, barRect.center().y()),
                                     QPoint(barRect.right() + 8, barRect.center().y())}) {
            const QColor c = shot.pixelColor(around * shot.devicePixelRatio());
            QVERIFY2(c.alpha() == 255 && c.lightness() > 240,
                     qPrintable(QStringLiteral("around the bar at %1,%2: %3 alpha %4")
                                    .arg(around.x()).arg(around.y()).arg(c.name()).arg(c.alpha())));
        }
        QVERIFY(barRect.width() < dialog->width() * 3 / 4);
        QVERIFY(done.wait(kPatienceMs));
        QVERIFY(restartServer(0));
    }

    // The teacher's download of a whole unit, one lesson package after another.
    void unitDownload_data() { addSizes(); }
    void unitDownload()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        QVERIFY(restartServer(1500));
        QVERIFY(logIn(QStringLiteral("teacher")));
        router()->saveCurrentClassType(UNIT_MIDDLE_SCHOOL);
        // As the unit page opens it: a window of its own over the main window. Owned here, so that a
        // failed check does not leave it downloading over the next pictures.
        std::unique_ptr<ZamtoUnitResourceDownLoadWidget> dialog(new ZamtoUnitResourceDownLoadWidget(nullptr));
        kivrangetUnitInfo unit;
        unit.id = 3101;
        unit.name = QStringLiteral("Unit 1");
        dialog->startDownload({unit});
        dialog->show();
        auto *bar = dialog->findChild<QProgressBar *>();
        QVERIFY(bar);
        QVERIFY(QTest::qWaitFor([&] { return dialog->isVisible() && bar->value() >= 20 && bar->value() < 100; },
                                kPatienceMs));
        LayoutCheck::settle(dialog.get());
        QVERIFY(!Gallery::saveOver(QStringLiteral("unit_download_%1").arg(LayoutCheck::sizeTag(size)),
                                   ZamtoMainWindow::instance(), dialog.get())
                     .isEmpty());
        const QStringList problems = LayoutCheck::problems(dialog.get());
        dialog.reset();
        QVERIFY(restartServer(0));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The log window with the lines of this run.
    void logWindow_data() { addSizes(); }
    void logWindow()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        LogMgr::instance()->init();
        qInfo("gallery: the log window at %s", qPrintable(LayoutCheck::sizeTag(size)));
        ShowLogWidget *window = ShowLogWidget::install();
        LogMgr::instance()->showLogWidget();
        QVERIFY(QTest::qWaitFor([window] { return window->isVisible(); }, kPatienceMs));
        LayoutCheck::settle(window);
        QVERIFY(window->textBrowser()->toPlainText().contains(QStringLiteral("gallery: the log window")));
        QVERIFY(!Gallery::save(QStringLiteral("log_window_%1").arg(LayoutCheck::sizeTag(size)), window).isEmpty());
        YELT_VERIFY_LAYOUT(window);
        window->hide();
    }

private:
    static ZoRouterManager *router() { return ZoRouterManager::instance(); }
};

QTEST_MAIN(tst_gallery_demo)
#include "tst_gallery_demo.moc"
