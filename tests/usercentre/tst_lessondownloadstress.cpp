// Many lesson downloads in a row, each right after a portfolio window was closed, with the
// server's answers and the download's start report held back by random amounts: whatever order
// the reports arrive in, the download dialog is gone once the lesson is announced.
#include <QCryptographicHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include "coursetestkit.h"
#include "digitalportfoliowidget.h"
#include "downlodewidget.h"
#include "fakemediabackend.h"
#include "heldstartreports.h"
#include "pathutil.h"
#include "stylesheetutil.h"
#include "networkimagereplyholder.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "usercentrefixture.h"
#include "zamtomainwindow.h"
#include "zamtowebhttpapi.h"
#include "zipfixture.h"

namespace {
// Forty downloads per run; each of the kDownloads rounds closes a portfolio window first.
const int kDownloads = 40;
// Upper bound for both the package reply delay and the held start report delay;
// bounded(kMaxDelayMs + 1) yields 0 to 40 ms inclusive.
const int kMaxDelayMs = 40;

} // namespace

class tst_LessonDownloadStress : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    QByteArray m_package;

    // Opens a portfolio that sends its request, waits 0 to 14 ms at random, then calls its close
    // slot by name, so the window may close before or after its reply arrives.
    void closePortfolio()
    {
        auto *portfolio = new DigitalPortfolioWidget(ZamtoMainWindow::instance());
        portfolio->setUnitId("12");
        portfolio->requestPortfolio("0");
        portfolio->show();
        QTest::qWait(int(QRandomGenerator::global()->bounded(15)));
        QMetaObject::invokeMethod(portfolio, "on_pushButton_clicked");
    }

private slots:
    void initTestCase()
    {
        FakeMediaBackend::install();
        NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
        const QString zip = m_root.filePath("lesson.zip");
        QVERIFY(ZipFixture().add(QByteArray("json1.txt"), QByteArray(R"({"events":[]})"))
                    .add(QByteArray("media/a1.mp3.dat"), QByteArray(20000, 'a'))
                    .write(zip));
        m_package = testsupport::readFile(zip);
        QVERIFY(m_server.listen());
        ZamtoWebHttpApi::setBaseUrl(m_server.baseUrl());
        ZamtoMainWindow::instance()->resize(960, 600);
        ZamtoMainWindow::instance()->show();
    }
    void cleanupTestCase() { FakeMediaBackend::uninstall(); }

    void dialogIsGoneOnceTheLessonIsAnnounced()
    {
        // The seed is logged and repeated in the failure message, so a failing order of delays can
        // be replayed with the same seed.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        // Any path outside /pkg/ gets the portfolio reply at once; package requests get the zip
        // after a random delay taken from the seeded generator.
        m_server.setHandler([this, &random](const RecordedRequest &r) {
            if (!r.path.startsWith("/pkg/"))
                return TestHttpResponse::json(ucfixture::portfolioReply({ucfixture::part("4", "Chant")},
                                                                        ucfixture::speechRecords(1, 3))
                                                  .toUtf8());
            TestHttpResponse package = TestHttpResponse::file(m_package);
            package.delayMs = int(random.bounded(kMaxDelayMs + 1));
            return package;
        });
        // Start reports are held back by delays from the same seeded generator, so they can arrive
        // before or after the package reply.
        HeldStartReports held([&random] { return int(random.bounded(kMaxDelayMs + 1)); });
        downlodeWidget *dialog = downlodeWidget::instance();
        QSignalSpy announced(dialog, &downlodeWidget::signal_downloadZipFileSuccess);
        for (int i = 0; i < kDownloads; ++i) {
            closePortfolio();
            // A few lessons again: present already, they are announced without a request.
            const int lesson = 700 + (i % 4 == 3 ? i - 3 : i);
            announced.clear();
            dialog->downlodeFile(m_server.url(QStringLiteral("/pkg/%1.zip").arg(lesson)), lesson, "ZamtoLessonItem",
                                 "2026-01-01", lesson);
            QVERIFY2(coursetest::waitFor([&] { return !announced.isEmpty(); }), qPrintable(QString::number(i)));
            // The second signal argument is the lesson id, which must match the lesson just
            // requested.
            QCOMPARE(announced.first().at(1).toInt(), lesson);
            // Whatever was held back has arrived: a busy machine may take longer than the delays.
            QTest::qWait(kMaxDelayMs + 20);
            QVERIFY(coursetest::waitFor([&] { return held.delivered() == held.held(); }));
            QCoreApplication::processEvents();
            QVERIFY2(!dialog->isVisible(), qPrintable(QString("download %1 of lesson %2 left the dialog open (seed %3)")
                                                          .arg(i).arg(lesson).arg(seed)));
            // A held report arriving late must not announce the lesson a second time.
            QCOMPARE(announced.size(), 1);
        }
        // Across all forty rounds no toast may appear.
        QVERIFY(coursetest::toastTexts().isEmpty());
    }
};

QTEST_MAIN(tst_LessonDownloadStress)
#include "tst_lessondownloadstress.moc"
