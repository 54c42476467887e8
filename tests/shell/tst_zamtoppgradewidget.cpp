// The upgrade window: installer download with progress, the start of the installer (a small
// script here), the retry and cancel questions.

#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "coursetestkit.h"
#include "mesgboxwidhget.h"
#include "pathutil.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "toolkitinit.h"
#include "zamtoppgradewidget.h"

namespace {
// The exact retry question, shown after a failed download and after an installer that does not
// start; the tests compare recorded box texts with it, so its wording must match the widget's.
const QString kRetryText = QStringLiteral("升级失败,是否重新升级?");
const QString kCancelText = QStringLiteral("升级未完成,确定要取消升级吗？");
}

// Each test builds one window against the local HTTP server, routes one installer path first and
// queues the message-box answers before the window can ask.
class tst_ZamtoPpgradeWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsTheDownloadedInstaller();
    void withoutAddressNothingHappens();
    void progressShowsWholePercent();
    void failedDownloadAsksToRetry_data();
    void failedDownloadAsksToRetry();
    void installerThatDoesNotStartKeepsTheProgramRunning();
    void closeAsksBeforeCancelling_data();
    void closeAsksBeforeCancelling();
    void downloadEndingUnderTheCloseQuestion();

private:
    ZamtoPpgradeWidget *makeWindow(const QByteArray &path);
    QByteArray script() const;
    int requestsTo(const QByteArray &path) const;

    // The marker's path, m_marker, is the file the downloaded script touches; the file appearing
    // proves the installer really ran.
    TempDataRoot m_root;
    TestHttpServer m_server;
    // A QPointer goes null when the window deletes itself, which the tests poll for.
    QPointer<ZamtoPpgradeWidget> m_window;
    // It answers boxes from its queue and records each box's title and text.
    MessageBoxAnswerer *m_answerer = nullptr;
    QString m_marker;
};

void tst_ZamtoPpgradeWidget::initTestCase()
{
    initToolkit();
    QVERIFY(m_server.listen());
    // The marker's path is fixed once; init deletes the file so that each test starts without it.
    m_marker = m_root.filePath("installer-ran");
}

void tst_ZamtoPpgradeWidget::init()
{
    // Clearing the recorded requests makes requestsTo count only this test's requests.
    m_server.clearRequests();
    QFile::remove(m_marker);
    // A fresh answerer per test keeps queued answers and recorded boxes from passing between data
    // rows.
    m_answerer = new MessageBoxAnswerer;
}

void tst_ZamtoPpgradeWidget::cleanup()
{
    delete m_answerer;
    delete m_window;
    // A reply still held by the server is let go here so it does not wait on into the next test.
    m_server.releaseHeld();
}

QByteArray tst_ZamtoPpgradeWidget::script() const
{
    // The single quotes keep the marker path as one argument to touch.
    return "#!/bin/sh\ntouch '" + m_marker.toUtf8() + "'\n";
}

int tst_ZamtoPpgradeWidget::requestsTo(const QByteArray &path) const
{
    // Only exact path matches count: for example, a 404 followed by the served file gives 2.
    int count = 0;
    for (const RecordedRequest &r : m_server.requests())
        count += r.path == path;
    return count;
}

ZamtoPpgradeWidget *tst_ZamtoPpgradeWidget::makeWindow(const QByteArray &path)
{
    m_window = new ZamtoPpgradeWidget(nullptr);
    m_window->show();
    UpdataInfo info;
    info.app_version = "1.2.0";
    // An empty path leaves the update address empty; otherwise mid(1) drops the leading slash, so
    // "/setup/s.sh" is passed as "setup/s.sh".
    info.app_update_url = path.isEmpty() ? QString() : m_server.url(QString::fromLatin1(path.mid(1)));
    m_window->upgrade(info);
    return m_window;
}

void tst_ZamtoPpgradeWidget::startsTheDownloadedInstaller()
{
    m_server.setRoute("/setup/yelt-setup.sh", TestHttpResponse::file(script()));
    makeWindow("/setup/yelt-setup.sh");
    // The spy is made after upgrade() has started, yet it still sees the signal, because the
    // download only ends in the event loop that waitFor runs.
    QSignalSpy started(m_window.data(), SIGNAL(signal_UpdateAppSuccess()));
    QVERIFY(coursetest::waitFor([&] { return !started.isEmpty(); }));
    QVERIFY(coursetest::waitFor([&] { return QFileInfo::exists(m_marker); }));
    QVERIFY(coursetest::waitFor([&] { return m_window.isNull(); }));
    QVERIFY(m_answerer->boxes().isEmpty());
    // Exactly one file may be left in the download folder, and it must be executable, or the
    // script could not have been started.
    const QStringList files = QDir(PathUtil::getInstallerDownloadPath()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(QFileInfo(PathUtil::getInstallerDownloadPath() + "/" + files.first()).isExecutable());
}

void tst_ZamtoPpgradeWidget::withoutAddressNothingHappens()
{
    makeWindow(QByteArray());
    // The wait gives a stray request time to be sent.
    QTest::qWait(50);
    QCOMPARE(m_server.requestCount(), 0);
    QVERIFY(m_window && m_window->isVisible());
    QCOMPARE(m_window->findChild<QProgressBar *>("progressBar")->value(), 0);
}

void tst_ZamtoPpgradeWidget::progressShowsWholePercent()
{
    makeWindow(QByteArray());
    // The slot is called by name; the percent 37.9 must show as 37, cut down and not rounded.
    QVERIFY(QMetaObject::invokeMethod(m_window, "slot_downloadProgress_download", Q_ARG(double, 37.9),
                                      Q_ARG(qlonglong, 379), Q_ARG(qlonglong, 1000)));
    QCOMPARE(m_window->findChild<QProgressBar *>("progressBar")->value(), 37);
}

void tst_ZamtoPpgradeWidget::failedDownloadAsksToRetry_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("try again") << true;
    QTest::newRow("do not") << false;
}

void tst_ZamtoPpgradeWidget::failedDownloadAsksToRetry()
{
    QFETCH(bool, retry);
    // The queued 404 answers the first request only; the route serves the script to every later
    // one.
    m_server.enqueue("/setup/s.sh", TestHttpResponse::withStatus(404));
    m_server.setRoute("/setup/s.sh", TestHttpResponse::file(script()));
    // The answer is queued before the window exists, since the question can come as soon as the
    // download fails.
    m_answerer->enqueue(retry ? MessageBoxAnswerer::Confirm : MessageBoxAnswerer::Cancel);
    makeWindow("/setup/s.sh");
    QSignalSpy started(m_window.data(), SIGNAL(signal_UpdateAppSuccess()));
    QVERIFY(coursetest::waitFor([&] { return !m_answerer->boxes().isEmpty(); }));
    QCOMPARE(m_answerer->boxes().first(), qMakePair(QStringLiteral("升级提醒"), kRetryText));
    if (retry) {
        QVERIFY(coursetest::waitFor([&] { return !started.isEmpty(); }));
        QCOMPARE(requestsTo("/setup/s.sh"), 2);
    } else {
        // Time for an unwanted second download to show itself.
        QTest::qWait(100);
        QCOMPARE(requestsTo("/setup/s.sh"), 1);
        QCOMPARE(started.count(), 0);
        QVERIFY(m_window && m_window->isVisible());
    }
}

// Reported as a success once, and the program ended without any installer running.
void tst_ZamtoPpgradeWidget::installerThatDoesNotStartKeepsTheProgramRunning()
{
    // The download succeeds, but the script cannot start because its interpreter does not exist.
    m_server.setRoute("/setup/broken.sh", TestHttpResponse::file("#!/nonexistent/interpreter\n"));
    // Confirm answers the first failure and downloads again; Cancel answers the second failure and
    // stops.
    m_answerer->enqueue(MessageBoxAnswerer::Confirm);
    m_answerer->enqueue(MessageBoxAnswerer::Cancel);
    makeWindow("/setup/broken.sh");
    QSignalSpy started(m_window.data(), SIGNAL(signal_UpdateAppSuccess()));
    QVERIFY(coursetest::waitFor([&] { return m_answerer->boxes().size() == 2; }));
    QCOMPARE(m_answerer->texts(), (QStringList{kRetryText, kRetryText}));
    QCOMPARE(requestsTo("/setup/broken.sh"), 2);
    QTest::qWait(50);
    QCOMPARE(started.count(), 0);
    QVERIFY(m_window && m_window->isVisible());
}

void tst_ZamtoPpgradeWidget::closeAsksBeforeCancelling_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("cancel the upgrade") << true;
    QTest::newRow("go on") << false;
}

void tst_ZamtoPpgradeWidget::closeAsksBeforeCancelling()
{
    QFETCH(bool, confirm);
    // The installer comes when the question is answered: one that came first would ask nothing.
    m_server.setRoute("/setup/slow.sh", TestHttpResponse::held(TestHttpResponse::file(script())));
    m_answerer->enqueue(confirm ? MessageBoxAnswerer::Confirm : MessageBoxAnswerer::Cancel);
    makeWindow("/setup/slow.sh");
    QSignalSpy started(m_window.data(), SIGNAL(signal_UpdateAppSuccess()));
    // Waiting for the request makes the close click fall during the download.
    QVERIFY(m_server.waitForRequests(1));
    // The click returns only after the queued answer has closed the question, so the texts can be
    // checked at once.
    QTest::mouseClick(m_window->findChild<QPushButton *>("pushButtonClose"), Qt::LeftButton);
    QCOMPARE(m_answerer->texts(), QStringList{kCancelText});
    if (confirm) {
        QVERIFY(coursetest::waitFor([&] { return m_window.isNull(); }));
        m_server.releaseHeld();
        // The released reply has time to arrive; with the window gone, nothing may start.
        QTest::qWait(700);
        QCOMPARE(started.count(), 0);
        QVERIFY(!QFileInfo::exists(m_marker));
    } else {
        QVERIFY(m_window->isVisible());
        m_server.releaseHeld();
        QVERIFY(coursetest::waitFor([&] { return !started.isEmpty(); }));
    }
}

// The download ends, and the window goes, while the close question waits for its answer.
void tst_ZamtoPpgradeWidget::downloadEndingUnderTheCloseQuestion()
{
    // With no answerer, the close question stays open until the timer's lambda presses its button.
    delete m_answerer;
    m_answerer = nullptr;
    m_server.setRoute("/setup/late.sh", TestHttpResponse::held(TestHttpResponse::file(script())));
    makeWindow("/setup/late.sh");
    QSignalSpy started(m_window.data(), SIGNAL(signal_UpdateAppSuccess()));
    QVERIFY(m_server.waitForRequests(1));
    // While the question is open the installer arrives; once the window is gone, the question is
    // answered.
    QTimer answerLate;
    // Every 10 ms the lambda looks for an open box: while the window lives it releases the held
    // download; once the window has gone, it confirms the question.
    connect(&answerLate, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<MesgBoxWidhget *>(w);
            if (!box || !box->isVisible())
                continue;
            if (m_window)
                m_server.releaseHeld();
            else
                box->ok_clicked();
        }
    });
    answerLate.start(10);
    // The click blocks inside the question, so the download's end and the window's deletion both
    // happen before it returns.
    QTest::mouseClick(m_window->findChild<QPushButton *>("pushButtonClose"), Qt::LeftButton);
    // Exactly one success, although the question is confirmed only after it.
    QCOMPARE(started.count(), 1);
    QVERIFY(m_window.isNull());
}

QTEST_MAIN(tst_ZamtoPpgradeWidget)
#include "tst_zamtoppgradewidget.moc"
