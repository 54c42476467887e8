// The launch manager: start-up, the switch between the log-in window and the main window, the
// update offer, the forced return to the log-in window, and how the program ends (in child
// processes: this binary started again with "--child <scenario>").

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "coursetestkit.h"
#include "downlodewidget.h"
#include "entitynetworkreplyholder.h"
#include "leftoverremoval.h"
#include "mesgboxwidhget.h"
#include "pathutil.h"
#include "promptmessagewidget.h"
#include "qsingleapplication.h"
#include "singletonmgrbase.h"
#include "sqlutlity.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "toolkitinit.h"
#include "uploaddatathread.h"
#include "userinfomgr.h"
#include "zamtoclassitem.h"
#include "zamtologinwidget.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtoppgradewidget.h"
#include "zamtowebhttpapi.h"
#include "zipfixture.h"
#include "zolanuchmanager.h"
#include "zoroutermanager.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

namespace {
const QByteArray kLookupPath = "/components/commons/getCommonDomain";
const QByteArray kLoginPath = "/app/components/users/kivranloginDes/";
const QByteArray kUpdatePath = "/app/components/commons/kivrangetOssInfo2/";
const QByteArray kCourseListPath = "/app/components/courses/kivrangetCourseInfoList/";
const QByteArray kSaveDataPath = "/app/components/contents/kivransaveData/";
const QByteArray kPartListPath = "/app/components/lessonparts/kivrangetLessonpartList/5/";
const QString kOfferTitle = QStringLiteral("升级提醒");
const QString kOfferText = QStringLiteral("新版本更新,请安装体验！");

QByteArray envelope(const QJsonObject &data, int errcode = 0, const QString &errdesc = QString())
{
    return QJsonDocument(QJsonObject{{"errcode", errcode}, {"errdesc", errdesc}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

QByteArray updateReply(const QString &version, const QString &url = QString())
{
    return envelope(QJsonObject{{"app_version", version}, {"updesp", "new"}, {"app_update_url", url}});
}

void serve(TestHttpServer &server)
{
    server.setDefaultResponse(TestHttpResponse::json(R"({"errcode":0})"));
    server.setRoute(kLookupPath, TestHttpResponse::json(envelope(QJsonObject{{"VOK", server.url("app/")}})));
    server.setRoute(kLoginPath, TestHttpResponse::json(envelope(
                                    QJsonObject{{"id", 42}, {"username", "ann"}, {"access_token", "tok-1"}})));
    server.setRoute(kUpdatePath, TestHttpResponse::json(updateReply("1.1.3")));
}

template <typename T>
T *childOf(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

void clickLogIn(ZamtoLoginWidget *login)
{
    childOf<QLineEdit>(login, "lineEditAccount")->setText("ann");
    childOf<QLineEdit>(login, "lineEditPassword")->setText("pw");
    QTest::mouseClick(childOf<QPushButton>(login, "pushButtonLogin"), Qt::LeftButton);
}

ZamtoPpgradeWidget *upgradeWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *upgrade = qobject_cast<ZamtoPpgradeWidget *>(w); upgrade && upgrade->isVisible())
            return upgrade;
    return nullptr;
}

// A whole run of the program in this process, as its main routine does it, for the scenarios
// that end the program.
int runChild(int argc, char **argv)
{
    const QByteArray scenario = argv[2];
    // An unpack is ended by SIGTERM, which the program's own application object turns into a
    // normal exit.
    QScopedPointer<QApplication> app(scenario == "unpack" ? new QSingleApplication(argc, argv)
                                                          : new QApplication(argc, argv));
    initToolkit();
    MessageBoxAnswerer answerer; // confirms every box
    ZoLanuchManager manager;
    ZamtoLoginWidget *login = manager.loginWidget();
    const auto closeLogIn = [login] { QTest::mouseClick(childOf<QPushButton>(login, "pushButtonClose"), Qt::LeftButton); };
    if (scenario == "close") {
        QTimer::singleShot(0, login, closeLogIn);
    } else if (scenario == "close-when-tidy") {
        // Closed once nothing an ended run left is there any more (after a minute regardless, for
        // the test to say what stayed).
        const QString course = PathUtil::getCourseDownloadPath();
        auto *poll = new QTimer(login);
        const auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        QObject::connect(poll, &QTimer::timeout, login, [=] {
            const QStringList left = QDir(course).entryList({"*.yelt{*}"}, QDir::AllEntries | QDir::Hidden);
            if (left.isEmpty() || clock->elapsed() > 60000) {
                poll->stop();
                closeLogIn();
            }
        });
        poll->start(20);
    } else if (scenario == "logout-close") {
        QObject::connect(login, &ZamtoLoginWidget::signal_loginSuccess, login, [=] {
            QTimer::singleShot(0, login, [=] {
                emit ZoRouterManager::instance()->signal_logout();
                if (login->isVisible() && ZamtoMainWindow::instance()->isHidden())
                    closeLogIn();
            });
        });
        QTimer::singleShot(0, login, [login] { clickLogIn(login); });
    } else if (scenario == "upgrade") {
        QTimer::singleShot(0, login, [login] { clickLogIn(login); });
    } else if (scenario == "unpack") {
        // A lesson package as a lesson card asks for it; the test ends the run while it unpacks.
        const QString url = QString::fromLocal8Bit(argv[3]);
        QTimer::singleShot(0, login, [url] {
            downlodeWidget::instance()->downlodeFile(url, 57, QStringLiteral("ZamtoLessonItem"), QStringLiteral("t"), 57);
        });
    }
    return app->exec();
}

// Starts this binary as the program in a home of its own.
void startChild(QProcess &child, const QTemporaryDir &home, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
    // The single-instance socket lives there: another run of this test elsewhere is no copy of it.
    QDir().mkpath(home.filePath("tmp"));
    env.insert("TMPDIR", home.filePath("tmp"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + arguments);
}
}

// Runs `seen` when `widget` receives its first paint event, before the widget handles it.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *widget, std::function<void()> seen) : m_seen(std::move(seen)) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            m_seen();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_seen;
};

class tst_ZoLanuchManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startUpShowsTheLogInWindowOnly();
    void pagesFollowTheFirstPaint();
    void leftoversGoBesideTheWindow();
    void logInBeforeThePaint();
    void logInSwitchesToTheMainWindowAndChecksForUpdates();
    void updateOffer_data();
    void updateOffer();
    void offerReturnsAfterEveryLogIn();
    void logInAgainWhileTheOfferIsOpen();
    void acceptedOffer_data();
    void acceptedOffer();
    void activateWindow();
    void logOutKeepsOnlyAPasswordAskedFor_data();
    void logOutKeepsOnlyAPasswordAskedFor();
    void homePageTakesClicksOnceItShows();
    void sessionEndedReturnsToLogIn_data();
    void sessionEndedReturnsToLogIn();
    void programEnds_data();
    void programEnds();
    void endedUnpackIsRemovedAtTheNextStart_data();
    void endedUnpackIsRemovedAtTheNextStart();
    void learnerToldOnceWhenRecordsCannotBeSaved();

private:
    void logIn();
    // Waits until the update reply has been handled by the launch manager.
    bool waitForUpdateHandled();
    int requestsTo(const QByteArray &path) const;

    TempDataRoot m_root;
    TestHttpServer m_server;
    ZoLanuchManager *m_manager = nullptr;
    MessageBoxAnswerer *m_answerer = nullptr;
    int m_updatesHandled = 0;
};

void tst_ZoLanuchManager::initTestCase()
{
    initToolkit();
    QVERIFY(m_server.listen());
    qputenv("YELT_LOOKUP_URL", m_server.url(QString::fromLatin1(kLookupPath.mid(1))).toUtf8());
}

void tst_ZoLanuchManager::init()
{
    m_server.clearRequests();
    serve(m_server);
    ZamtoWebHttpApi::setBaseUrl(m_server.baseUrl());
    // Each run starts as on a computer where nobody has logged in yet.
    BaseWidget::setRememberValue(yelt::kRememberLoginKey, QString());
    m_answerer = new MessageBoxAnswerer;
    m_manager = new ZoLanuchManager;
    m_updatesHandled = 0;
    // Runs right after the launch manager's log-in slot, before its update check can answer.
    connect(m_manager->loginWidget(), &ZamtoLoginWidget::signal_loginSuccess, this, [this] {
        for (auto *holder : m_manager->findChildren<EntityNetworkReplyHolder *>()) {
            if (holder->property("hooked").toBool())
                continue;
            holder->setProperty("hooked", true);
            // Connected after the launch manager: it counts once the manager has handled the reply.
            connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this, [this] { ++m_updatesHandled; });
        }
    });
}

void tst_ZoLanuchManager::cleanup()
{
    delete m_manager;
    m_manager = nullptr;
    delete m_answerer;
    if (ZamtoPpgradeWidget *upgrade = upgradeWindow())
        delete upgrade;
    ZamtoMainWindow::instance()->hide();
    QVERIFY(coursetest::waitFor([] { return !UploadDataThread::running(); }));
}

int tst_ZoLanuchManager::requestsTo(const QByteArray &path) const
{
    int count = 0;
    for (const RecordedRequest &r : m_server.requests())
        count += r.path == path;
    return count;
}

void tst_ZoLanuchManager::logIn()
{
    const int updates = requestsTo(kUpdatePath);
    QSignalSpy success(m_manager->loginWidget(), SIGNAL(signal_loginSuccess()));
    clickLogIn(m_manager->loginWidget());
    QVERIFY(coursetest::waitFor([&] { return !success.isEmpty(); }, 30000));
    QVERIFY(coursetest::waitFor([&] { return requestsTo(kUpdatePath) > updates; }));
}

bool tst_ZoLanuchManager::waitForUpdateHandled()
{
    const bool handled = coursetest::waitFor([&] { return m_updatesHandled > 0; }, 30000);
    --m_updatesHandled;
    return handled;
}

void tst_ZoLanuchManager::startUpShowsTheLogInWindowOnly()
{
    QVERIFY(m_manager->loginWidget()->isVisible());
    QVERIFY(ZamtoMainWindow::instance()->isHidden());
    QVERIFY(coursetest::waitFor([this] { return m_manager->mainWidget() != nullptr; }));
    QCOMPARE(m_manager->mainWidget()->parentWidget() != nullptr, true);
    QVERIFY(ZamtoMainWindow::instance()->isHidden());
    QCOMPARE(m_server.requestCount(), 0);
}

// What the last run left when it ended in the middle (a download's partial file, an unpack's
// half-written tree of thousands of files) goes beside the log-in window, not before it: the
// window is painted while the removal waits at its first file, and then it all goes. Finished
// packages and lessons stay.
void tst_ZoLanuchManager::leftoversGoBesideTheWindow()
{
    delete m_manager;
    m_manager = nullptr;
    const QString folder = PathUtil::getCourseDownloadPath();
    const QString partial = folder + QStringLiteral("/0123456789abcdef.ppub.yelt{8d2e6f1c-2a34-4b7a-9c1d-0e5f3a2b1c4d}");
    const QString tree = folder + QStringLiteral("/0123456789abcdef.yelt{1c2a348d-2e6f-4b7a-9c1d-0e5f3a2b1c4d}");
    const QString finished = folder + QStringLiteral("/fedcba9876543210.ppub");
    const QString lesson = folder + QStringLiteral("/fedcba9876543210/json1");
    QVERIFY(testsupport::writeFile(partial, QByteArray(4096, 'p')));
    for (int i = 0; i < 100; ++i)
        QVERIFY(testsupport::writeFile(tree + QStringLiteral("/media/f%1.mp3abcd").arg(i), "half"));
    QVERIFY(testsupport::writeFile(finished, QByteArray("PK")));
    QVERIFY(testsupport::writeFile(lesson, QByteArray("{}")));

    QSemaphore held, goes;
    std::atomic<int> removals{0};
    LeftoverRemoval::setBeforeRemovalHook([&](const QString &) {
        if (removals++ == 0) {
            held.release();
            goes.tryAcquire(1, 60000);
        }
    });
    const auto release = qScopeGuard([&] {
        LeftoverRemoval::setBeforeRemovalHook(nullptr);
        goes.release();
    });
    m_manager = new ZoLanuchManager;
    bool leftAtPaint = false;
    PaintWatch watch(m_manager->loginWidget(),
                     [&] { leftAtPaint = QFileInfo::exists(partial) && QFileInfo::exists(tree); });
    QVERIFY(m_manager->loginWidget()->isVisible());
    QVERIFY(coursetest::waitFor([&] { return watch.painted; }));
    QVERIFY(leftAtPaint);
    QVERIFY(held.tryAcquire(1, 60000));
    goes.release();
    QVERIFY(coursetest::waitFor([&] { return !QFileInfo::exists(partial) && !QFileInfo::exists(tree); }, 30000));
    QVERIFY(QFileInfo::exists(finished));
    QVERIFY(QFileInfo::exists(lesson));
}

// The log-in window is painted before the pages are built, so the program shows itself early.
void tst_ZoLanuchManager::pagesFollowTheFirstPaint()
{
    delete m_manager;
    m_manager = new ZoLanuchManager;
    bool pagesAtPaint = true;
    PaintWatch watch(m_manager->loginWidget(), [&] { pagesAtPaint = m_manager->mainWidget() != nullptr; });
    QVERIFY(coursetest::waitFor([&] { return watch.painted; }));
    QVERIFY(!pagesAtPaint);
    QVERIFY(coursetest::waitFor([this] { return m_manager->mainWidget() != nullptr; }));
}

// A log-in before the first paint builds the pages at once, and only once.
void tst_ZoLanuchManager::logInBeforeThePaint()
{
    delete m_manager;
    m_manager = new ZoLanuchManager;
    QVERIFY(!m_manager->mainWidget());
    m_manager->slot_loginSuccess();
    QPointer<ZamtoMainWidget> home = m_manager->mainWidget();
    QVERIFY(home);
    QCOMPARE(ZamtoMainWindow::instance()->currentPage(), static_cast<QWidget *>(home));
    QVERIFY(ZamtoMainWindow::instance()->isVisible());
    QTest::qWait(50);
    QCOMPARE(m_manager->mainWidget(), home.data());
    QCOMPARE(ZamtoMainWindow::instance()->findChildren<ZamtoMainWidget *>().size(), 1);
}

void tst_ZoLanuchManager::logInSwitchesToTheMainWindowAndChecksForUpdates()
{
    logIn();
    QVERIFY(waitForUpdateHandled());
    QVERIFY(m_manager->loginWidget()->isHidden());
    QVERIFY(ZamtoMainWindow::instance()->isVisible());
    QCOMPARE(ZamtoMainWindow::instance()->currentPage(), static_cast<QWidget *>(m_manager->mainWidget()));
    QVERIFY(m_answerer->boxes().isEmpty());

    // The check carries the new session; the home page asks for its courses only after it.
    QList<QByteArray> paths;
    for (const RecordedRequest &r : m_server.requests())
        paths << r.path;
    const int update = paths.indexOf(kUpdatePath);
    QVERIFY(m_server.requests().at(update).query.contains("access_token=tok-1"));
    QVERIFY(paths.indexOf(kCourseListPath) < 0 || paths.indexOf(kCourseListPath) > update);
}

void tst_ZoLanuchManager::updateOffer_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("offered");
    QTest::newRow("1.1.3") << "1.1.3" << false;
    QTest::newRow("1.1.4") << "1.1.4" << true;
    QTest::newRow("1.2.0") << "1.2.0" << true;
    QTest::newRow("2.0.0") << "2.0.0" << true;
    QTest::newRow("1.1.10") << "1.1.10" << true;
    QTest::newRow("1.1") << "1.1" << false;
    QTest::newRow("1.0.9") << "1.0.9" << false;
    QTest::newRow("none") << "" << false;
}

void tst_ZoLanuchManager::updateOffer()
{
    QFETCH(QString, version);
    QFETCH(bool, offered);
    m_server.setRoute(kUpdatePath, TestHttpResponse::json(updateReply(version, m_server.url("setup/x.sh"))));
    m_answerer->enqueue(MessageBoxAnswerer::Close);
    logIn();
    QVERIFY(waitForUpdateHandled());
    if (offered)
        QCOMPARE(m_answerer->boxes(), (QList<QPair<QString, QString>>{{kOfferTitle, kOfferText}}));
    else
        QVERIFY(m_answerer->boxes().isEmpty());
    // Declined or not offered: the client stays as it is.
    QVERIFY(!upgradeWindow());
    QVERIFY(ZamtoMainWindow::instance()->isVisible());
    QVERIFY(!QFile::exists(PathUtil::getConfigPath()));
}

void tst_ZoLanuchManager::offerReturnsAfterEveryLogIn()
{
    m_server.setRoute(kUpdatePath, TestHttpResponse::json(updateReply("1.2.0")));
    m_answerer->enqueue(MessageBoxAnswerer::Close);
    m_answerer->enqueue(MessageBoxAnswerer::Close);
    logIn();
    QVERIFY(waitForUpdateHandled());
    emit ZoRouterManager::instance()->signal_logout();
    QVERIFY(m_manager->loginWidget()->isVisible());
    QVERIFY(ZamtoMainWindow::instance()->isHidden());
    // The fields keep what they held.
    QCOMPARE(childOf<QLineEdit>(m_manager->loginWidget(), "lineEditAccount")->text(), QStringLiteral("ann"));
    logIn();
    QVERIFY(waitForUpdateHandled());
    QCOMPARE(m_answerer->boxes().size(), 2);
    QCOMPARE(requestsTo(kUpdatePath), 2);
}

// The offer waits in its own event loop; a log-in meanwhile must not free the reply that is
// still showing it, nor stack a second offer.
void tst_ZoLanuchManager::logInAgainWhileTheOfferIsOpen()
{
    m_server.setRoute(kUpdatePath, TestHttpResponse::json(updateReply("1.2.0")));
    delete m_answerer;
    m_answerer = nullptr;
    int boxes = 0;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<MesgBoxWidhget *>(w);
            if (!box || !box->isVisible())
                continue;
            if (box->property("seen").toBool())
                continue;
            box->setProperty("seen", true);
            if (++boxes > 1) {
                box->closeBox();
                continue;
            }
            emit ZoRouterManager::instance()->signal_logout();
            emit m_manager->loginWidget()->signal_loginSuccess();
            // Long enough for a second check to be answered meanwhile.
            QTimer::singleShot(100, box, &MesgBoxWidhget::closeBox);
        }
    });
    driver.start(5);
    logIn();
    QVERIFY(waitForUpdateHandled());
    QTest::qWait(100);
    QCOMPARE(boxes, 1);
    QCOMPARE(requestsTo(kUpdatePath), 1);
    QVERIFY(ZamtoMainWindow::instance()->isVisible());
}

void tst_ZoLanuchManager::acceptedOffer_data()
{
    QTest::addColumn<QByteArray>("installer"); // empty: the reply names none
    QTest::newRow("no installer address") << QByteArray();
    QTest::newRow("installer that does not start") << QByteArray("#!/nonexistent/interpreter\n");
}

void tst_ZoLanuchManager::acceptedOffer()
{
    QFETCH(QByteArray, installer);
    const QString url = installer.isEmpty() ? QString() : m_server.url("setup/broken.sh");
    m_server.setRoute("/setup/broken.sh", TestHttpResponse::file(installer));
    m_server.setRoute(kUpdatePath, TestHttpResponse::json(updateReply("1.2.0", url)));
    m_answerer->enqueue(MessageBoxAnswerer::Confirm);
    m_answerer->enqueue(MessageBoxAnswerer::Cancel);
    logIn();
    QVERIFY(waitForUpdateHandled());
    QCOMPARE(QSettings(PathUtil::getConfigPath(), QSettings::IniFormat).value("systemDevice").toInt(), 1);
    QVERIFY(upgradeWindow());
    if (installer.isEmpty()) {
        QTest::qWait(50);
        QCOMPARE(requestsTo("/setup/broken.sh"), 0);
    } else {
        QVERIFY(coursetest::waitFor([&] { return m_answerer->boxes().size() == 2; }));
        QCOMPARE(m_answerer->texts().last(), QStringLiteral("升级失败,是否重新升级?"));
    }
    // Nothing ends the program.
    QVERIFY(!m_manager->findChild<QTimer *>("exitTimer")->isActive());
    QVERIFY(upgradeWindow());
}

void tst_ZoLanuchManager::activateWindow()
{
    ZamtoLoginWidget *login = m_manager->loginWidget();
    m_manager->slot_activateWindow();
    QVERIFY(login->isVisible());
    QVERIFY(ZamtoMainWindow::instance()->isHidden());

    logIn();
    ZamtoMainWindow::instance()->hide();
    m_manager->slot_activateWindow();
    QVERIFY(ZamtoMainWindow::instance()->isVisible());
    QVERIFY(login->isHidden());
}

// The next pupil at a shared computer finds the form as a new start would fill it: the account
// offered for replacing, and a password only where it was to be kept (the one kept now, after a
// change while logged in).
void tst_ZoLanuchManager::logOutKeepsOnlyAPasswordAskedFor_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("changedTo"); // empty: no change while logged in
    QTest::addColumn<QString>("shown");
    QTest::newRow("not kept") << false << QString() << QString();
    QTest::newRow("kept") << true << QString() << QStringLiteral("pw");
    QTest::newRow("kept, changed while logged in") << true << QStringLiteral("pw2") << QStringLiteral("pw2");
}

void tst_ZoLanuchManager::logOutKeepsOnlyAPasswordAskedFor()
{
    QFETCH(bool, remember);
    QFETCH(QString, changedTo);
    QFETCH(QString, shown);
    ZamtoLoginWidget *login = m_manager->loginWidget();
    childOf<QCheckBox>(login, "checkBoxRemember")->setChecked(remember);
    logIn();
    QVERIFY(login->isHidden());
    if (!changedTo.isEmpty()) {
        // As the user centre's password change leaves the remembered log-in.
        QJsonObject record = QJsonDocument::fromJson(
                                 BaseWidget::getRememberValue(yelt::kRememberLoginKey).toString().toUtf8())
                                 .object();
        QCOMPARE(record.value("password").toString(), QStringLiteral("pw"));
        record.insert("password", changedTo);
        BaseWidget::setRememberValue(yelt::kRememberLoginKey,
                                     QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
    }
    emit ZoRouterManager::instance()->signal_logout();
    QVERIFY(login->isVisible());
    auto *account = childOf<QLineEdit>(login, "lineEditAccount");
    QCOMPARE(account->text(), QStringLiteral("ann"));
    QCOMPARE(childOf<QLineEdit>(login, "lineEditPassword")->text(), shown);
    QCOMPARE(childOf<QCheckBox>(login, "checkBoxRemember")->isChecked(), remember);

    // What the next pupil types replaces the name shown.
    QCOMPARE(login->focusWidget(), static_cast<QWidget *>(account));
    QTest::keyClicks(login->focusWidget(), "bob");
    QCOMPARE(account->text(), QStringLiteral("bob"));
}

// The home page takes a click on its first course as soon as it shows: the log-in's notice is
// gone, and no notice left over it takes the click.
void tst_ZoLanuchManager::homePageTakesClicksOnceItShows()
{
    const QJsonObject course{{"id", 31},          {"name", "初中英语"}, {"type", "1"}, {"accuracy", 0.5},
                             {"completion_rate", 0.3}, {"picture_url", ""}};
    m_server.setRoute(kCourseListPath,
                      TestHttpResponse::json(QJsonDocument(QJsonObject{{"errcode", 0}, {"data", QJsonArray{course}}})
                                                 .toJson(QJsonDocument::Compact)));
    logIn();
    QPushButton *enter = nullptr;
    QVERIFY(coursetest::waitFor([&] {
        const auto cards = m_manager->mainWidget()->findChildren<ZamtoClassItem *>();
        enter = cards.isEmpty() ? nullptr : cards.first()->findChild<QPushButton *>("pushButton_enterCourse");
        return enter && enter->isVisible();
    }));
    // Any notice shown now lies where the log-in's notice lay, over the middle of the window.
    promptMessageWidget::showPromptMessage(QStringLiteral("数据加载缓慢"), nullptr, 2);
    QVERIFY(!coursetest::toastTexts().contains(QStringLiteral("正在登录中,请稍等~")));
    QVERIFY(ZamtoMainWindow::instance()->isEnabled() && enter->isEnabled());
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == ZamtoMainWindow::instance() || !window->isVisible() || !window->windowHandle())
            continue;
        const bool takesClicks = !(window->windowHandle()->flags() & Qt::WindowTransparentForInput);
        QVERIFY2(!takesClicks || !window->inherits("promptMessageWidget"), qPrintable(window->objectName()));
    }
}

void tst_ZoLanuchManager::sessionEndedReturnsToLogIn_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("update check") << kUpdatePath;
    QTest::newRow("any later call") << kPartListPath;
    QTest::newRow("the log-in itself") << kLoginPath;
}

void tst_ZoLanuchManager::sessionEndedReturnsToLogIn()
{
    QFETCH(QByteArray, path);
    const QString text = QStringLiteral("您的账号已在其他设备登录");
    m_server.setRoute(path, TestHttpResponse::json(envelope(QJsonObject(), 999999, text)));
    ZamtoLoginWidget *login = m_manager->loginWidget();
    if (path == kLoginPath) {
        clickLogIn(login);
        QVERIFY(coursetest::waitFor([&] { return !m_answerer->boxes().isEmpty(); }));
        QCOMPARE(childOf<QLabel>(login, "errorlabel")->text(), text);
        QVERIFY(coursetest::waitFor([&] { return login->isVisible(); }));
        // A failed attempt keeps what was typed.
        QCOMPARE(childOf<QLineEdit>(login, "lineEditPassword")->text(), QStringLiteral("pw"));
    } else {
        logIn();
        if (path == kPartListPath)
            ZamtoWebHttpApi::getKivrangetLessonpartList(m_manager, 5);
        QVERIFY(coursetest::waitFor([&] { return !m_answerer->boxes().isEmpty(); }));
    }
    QCOMPARE(m_answerer->boxes(), (QList<QPair<QString, QString>>{{QStringLiteral("提示"), text}}));
    QVERIFY(coursetest::waitFor([&] { return login->isVisible(); }));
    QVERIFY(ZamtoMainWindow::instance()->isHidden());
}

void tst_ZoLanuchManager::programEnds_data()
{
    QTest::addColumn<QByteArray>("scenario");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("log-in window closed") << QByteArray("close") << 0;
    QTest::newRow("closed after a log-out") << QByteArray("logout-close") << 0;
    // A process's exit status keeps the low 8 bits of the code the program returns (666).
    QTest::newRow("installer started") << QByteArray("upgrade") << (666 & 0xff);
}

void tst_ZoLanuchManager::programEnds()
{
    QFETCH(QByteArray, scenario);
    QFETCH(int, exitCode);
    QTemporaryDir home;
    const QString marker = home.filePath("installer-ran");
    m_server.setRoute("/setup/ok.sh", TestHttpResponse::file("#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n"));
    if (scenario == "upgrade")
        m_server.setRoute(kUpdatePath, TestHttpResponse::json(updateReply("1.2.0", m_server.url("setup/ok.sh"))));

    QProcess child;
    startChild(child, home, {QString::fromLatin1(scenario)});
    // The server answers from this event loop, so the wait must keep it running.
    QVERIFY(coursetest::waitFor([&] { return child.state() == QProcess::NotRunning; }, 60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);
    if (scenario == "upgrade") {
        QVERIFY(coursetest::waitFor([&] { return QFile::exists(marker); }, 30000));
        const QString config = home.filePath(".config/" + QCoreApplication::applicationName() + "/config/config.ini");
        QCOMPARE(QSettings(config, QSettings::IniFormat).value("systemDevice").toInt(), 1);
    }
}

// A run ended while it unpacks a package of 20,000 entries: SIGTERM ends it at the entry in hand
// (the exit does not wait for the rest), SIGKILL at once. Either leaves a half-written tree, never
// the lesson's folder; the next starts remove the tree, and the package stays whole for the next
// request.
void tst_ZoLanuchManager::endedUnpackIsRemovedAtTheNextStart_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGKILL") << int(SIGKILL);
}

void tst_ZoLanuchManager::endedUnpackIsRemovedAtTheNextStart()
{
    QFETCH(int, signal);
    const int entries = 20000;
    QTemporaryDir home;
    const QString zip = home.filePath("lesson.zip");
    QVERIFY(ZipFixture::writeManyEntries(zip, entries, 512));
    m_server.setRoute("/pkg/57.zip", TestHttpResponse::file(testsupport::readFile(zip)));
    const QString course = home.filePath(".config/" + QCoreApplication::applicationName() + "/download/course");
    const QString folder = course + "/da5657093b7ca7c896f16be28ca7e793"; // md5 of "57quenbar"
    const auto underWay = [&] {
        const QStringList trees = QDir(course).entryList({"*.yelt{*}"}, QDir::Dirs | QDir::Hidden);
        return trees.isEmpty() ? QString() : course + "/" + trees.first();
    };
    const auto written = [](const QString &tree) { return QDir(tree + "/media").entryList(QDir::Files).size(); };

    QProcess child;
    startChild(child, home, {"unpack", m_server.url("pkg/57.zip")});
    QString tree;
    // The server answers from this event loop, so the waits must keep it running.
    QVERIFY(coursetest::waitFor([&] { return !(tree = underWay()).isEmpty() && written(tree) >= 200; }, 60000));
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    QVERIFY(::kill(pid_t(child.processId()), signal) == 0);
    QVERIFY(coursetest::waitFor([&] { return child.state() == QProcess::NotRunning; }, 60000));
    if (signal == SIGTERM) {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // Generous for two slow cores under the sanitizers; the work left undone shows the stop.
        QVERIFY2(sinceSignal.elapsed() < 15000, qPrintable(QString::number(sinceSignal.elapsed())));
    } else {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QFileInfo::exists(tree));
    QVERIFY2(written(tree) < entries / 2, qPrintable(QString::number(written(tree))));
    QVERIFY(QFileInfo::exists(folder + ".ppub"));

    // The next start removes the tree beside its window; closed at once, it stops the removal
    // where it is and ends as usual. The start after it finishes the removal.
    QProcess next;
    startChild(next, home, {"close"});
    QVERIFY(coursetest::waitFor([&] { return next.state() == QProcess::NotRunning; }, 60000));
    QCOMPARE(next.exitStatus(), QProcess::NormalExit);
    QCOMPARE(next.exitCode(), 0);
    QVERIFY(QFileInfo::exists(folder + ".ppub"));
    QProcess last;
    startChild(last, home, {"close-when-tidy"});
    QVERIFY(coursetest::waitFor([&] { return last.state() == QProcess::NotRunning; }, 90000));
    QCOMPARE(last.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(tree));
    QCOMPARE(underWay(), QString());
    QVERIFY(QFileInfo::exists(folder + ".ppub"));
}

// A store that takes no rows (here SQLite's own read-only switch): the learner reads it once in
// the program's message box, however many answers follow; after the next log-in once more.
void tst_ZoLanuchManager::learnerToldOnceWhenRecordsCannotBeSaved()
{
    QVERIFY(coursetest::waitFor([this] { return m_manager->mainWidget() != nullptr; }));
    // The server refuses the rows, so they stay in the store to be counted: once the store writes
    // again, the waiting upload sends them, and a quick server would have taken them (and the
    // store deleted them) before the count on a slow machine.
    m_server.setRoute(kSaveDataPath, TestHttpResponse::withStatus(500));
    logIn();
    const auto readOnly = [](QSqlDatabase &db) { QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only = 1")); };
    SqlUtlity::setOpenHook(readOnly);
    QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("PRAGMA query_only = 1"));
    const auto answer = [](int group) {
        SqlUtlity::instance()->insertStudydata({{"group_id", QString::number(group)}, {"content_id", "1"}});
    };
    const int group = SqlUtlity::instance()->createGroupId();
    for (int i = 0; i < 3; ++i)
        answer(group);
    QVERIFY(coursetest::waitFor([&] { return m_answerer->texts().contains(kStudyDataNotSavedText); }));
    QTest::qWait(200);
    QCOMPARE(m_answerer->texts().count(kStudyDataNotSavedText), 1);

    emit ZoRouterManager::instance()->signal_logout();
    logIn();
    answer(group);
    QVERIFY(coursetest::waitFor([&] { return m_answerer->texts().count(kStudyDataNotSavedText) == 2; }));

    SqlUtlity::setOpenHook(nullptr);
    QVERIFY(coursetest::waitFor([] { return SqlUtlity::instance()->pendingCount() == 0; }, 30000));
    QCOMPARE(QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(group).toUtf8()).array().size(), 4);
    QCOMPARE(m_answerer->texts().count(kStudyDataNotSavedText), 2);
}

int main(int argc, char *argv[])
{
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QApplication app(argc, argv);
    tst_ZoLanuchManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zolanuchmanager.moc"
