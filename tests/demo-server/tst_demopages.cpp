#include <QtTest>

#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "demoserver.h"

// Stands in for the client's bridge object: the page calls its one slot.
class Bridge : public QObject
{
    Q_OBJECT
public:
    QStringList received;
public slots:
    void slot_recvMessageFromHtml(const QString &text) { received << text; }
};

// The user-centre pages as a web view shows them: the data page reaches the "webBridge" object
// of the channel and sends the day the learner clicked.
class tst_DemoPages : public QObject
{
    Q_OBJECT
private slots:
    void dataPageSendsTheDay()
    {
        QTemporaryDir state;
        DemoOptions options;
        options.courseDir = qEnvironmentVariable("YELT_SAMPLE_COURSE");
        options.stateDir = state.path();
        DemoServer server(options);
        QString error;
        QVERIFY2(server.load(&error), qPrintable(error));
        QVERIFY(server.listen());

        QWebEngineProfile profile; // off the record: nothing of the developer's browser state is used
        QWebEnginePage page(&profile);
        QWebChannel channel;
        Bridge bridge;
        channel.registerObject(QStringLiteral("webBridge"), &bridge);
        page.setWebChannel(&channel);
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        page.load(QUrl(server.url("web/participation")));
        QVERIFY(loaded.wait(30000));
        QVERIFY(loaded.first().at(0).toBool());

        const QString day = QDate::currentDate().toString(Qt::ISODate);
        // The channel connects after the page has loaded; click once it is there.
        QVERIFY(QTest::qWaitFor(
                [&] {
                    page.runJavaScript(QStringLiteral("openDay('%1')").arg(day));
                    QTest::qWait(100);
                    return !bridge.received.isEmpty();
                },
                15000));
        const QJsonObject message = QJsonDocument::fromJson(bridge.received.first().toUtf8()).object();
        QCOMPARE(message.value("date").toString(), day);
    }
};

QTEST_MAIN(tst_DemoPages)
#include "tst_demopages.moc"
