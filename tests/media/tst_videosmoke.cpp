#include "mpvbackend.h"
#include "runstate.h"
#include "videoplaymanager.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The video player drawing through mpv's render API on a real display.
class TestVideoSmoke : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void segmentIsDrawnAndEnds_data();
    void segmentIsDrawnAndEnds();

private:
    QTemporaryDir m_dir;
    QString m_clip;
};

void TestVideoSmoke::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QOpenGLContext probe;
    if (!probe.create())
        QSKIP("no OpenGL on this display");
    QVERIFY(m_dir.isValid());
    m_clip = m_dir.filePath("clip10.mp4");
    const int rc = QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                                "testsrc=duration=10:size=320x240:rate=25", "-f", "lavfi", "-i",
                                                "sine=frequency=440:duration=10", "-shortest", "-c:v", "libx264",
                                                "-pix_fmt", "yuv420p", "-c:a", "aac", m_clip});
    if (rc != 0)
        QSKIP("ffmpeg cannot make the test clip");
    MediaBackend::setFactory([](QObject *parent) { return new MpvBackend(MpvBackend::Output::NullAudio, parent); });
    RunState::setStopMediaFlag(false);
}

void TestVideoSmoke::segmentIsDrawnAndEnds_data()
{
    QTest::addColumn<bool>("late");
    QTest::newRow("picture shown at once") << false;
    // A slow machine puts the page up after mpv opened the file: the segment must still be seen.
    QTest::newRow("picture shown once the segment sounds") << true;
}

void TestVideoSmoke::segmentIsDrawnAndEnds()
{
    QFETCH(bool, late);
    auto player = std::make_unique<VideoPlayManager>();
    QSignalSpy ends(player.get(), &VideoPlayManager::signal_playOverThenNext);
    QList<qint64> endPositions;
    connect(player.get(), &VideoPlayManager::signal_playOverThenNext, this,
            [&] { endPositions.append(player->backend()->position()); });

    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    QWidget *video = player->startPlayMidea(m_clip, 2000, 4500, "scene");
    QVERIFY(video);
    layout->addWidget(video);
    host.resize(320, 240);
    if (late)
        QTRY_VERIFY_WITH_TIMEOUT(player->backend()->position() > 2200 || ends.count() > 0, 30000);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 30000);
    QCOMPARE(ends.at(0).at(0).toString(), QString("scene"));
    // Within 300 ms of the end extended by 500 ms, or where the player halts at that end.
    QVERIFY2(endPositions.at(0) >= 4700 && endPositions.at(0) <= 5050, qPrintable(QString::number(endPositions.at(0))));

    auto *gl = qobject_cast<QOpenGLWidget *>(video);
    QVERIFY(gl);
    const QImage frame = gl->grabFramebuffer();
    QVERIFY(!frame.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < frame.height(); y += 8)
        for (int x = 0; x < frame.width(); x += 8)
            colours.insert(frame.pixel(x, y));
    QVERIFY2(colours.size() > 4, "the picture stays blank");

    // "pause": the first frame of the segment stays, with no end.
    player->startPlayMidea(m_clip, 6000, 8000, "pause");
    QTRY_COMPARE_WITH_TIMEOUT(player->backend()->state(), MediaBackend::PausedState, 30000);
    QTest::qWait(2500);
    QCOMPARE(ends.count(), 1);
    QVERIFY(player->backend()->position() < 6500);

    // The player frees the picture's render context before its own handle.
    player.reset();
    QVERIFY(layout->count() == 0);
}

int main(int argc, char **argv)
{
    // Drawn on the X display that xvfb-run provides: a QT_QPA_PLATFORM inherited from the
    // caller (offscreen, as for the other tests) must not move it elsewhere.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestVideoSmoke test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videosmoke.moc"
