#include <QtTest>

#include <cmath>

#include "audiocapture.h"

// The microphone stand-in delivers its file as a microphone would, and then what a microphone
// gives in a quiet room: not the end of the stream, not digital silence.
class TestFakeMic : public QObject
{
    Q_OBJECT

private slots:
    void goesOnWithAQuietFloor_data();
    void goesOnWithAQuietFloor();
    void emptyFileDeliversNothing();
    void blocksDueDuringAStallComeAtOnce();
};

void TestFakeMic::goesOnWithAQuietFloor_data()
{
    QTest::addColumn<int>("fileBytes");
    QTest::newRow("a whole number of blocks") << 3200 * 3;
    QTest::newRow("the last block half full") << 3200 * 2 + 1600;
    QTest::newRow("shorter than a block") << 640;
}

void TestFakeMic::goesOnWithAQuietFloor()
{
    QFETCH(int, fileBytes);
    QByteArray file(fileBytes, '\0');
    auto *s = reinterpret_cast<qint16 *>(file.data());
    for (int i = 0; i < fileBytes / 2; ++i)
        s[i] = qint16(8000 * std::sin(2 * M_PI * 300 * i / 16000.0));
    FakeMicDevice mic(file, 3200, 1);
    QVERIFY(mic.open(QIODevice::ReadOnly));
    mic.startFeeding();
    QByteArray got;
    QTRY_VERIFY((got += mic.readAll()).size() >= fileBytes + 2 * 16000);
    QVERIFY(mic.fileDelivered());
    // Whole blocks, as a device delivers them.
    QCOMPARE(got.size() % 3200, 0);
    QCOMPARE(got.left(fileBytes), file);

    const auto *floor = reinterpret_cast<const qint16 *>(got.constData() + fileBytes);
    const int n = (got.size() - fileBytes) / 2;
    double sum = 0;
    int peak = 0;
    for (int i = 0; i < n; ++i) {
        sum += double(floor[i]) * floor[i];
        peak = qMax(peak, qAbs(int(floor[i])));
    }
    const double dbfs = 10 * std::log10(sum / n / (32768.0 * 32768.0));
    QVERIFY2(dbfs > -80 && dbfs < -60, qPrintable(QString::number(dbfs)));
    QVERIFY(peak < 200);

    // The same file gives the same stream.
    FakeMicDevice again(file, 3200, 1);
    QVERIFY(again.open(QIODevice::ReadOnly));
    again.startFeeding();
    QByteArray second;
    QTRY_VERIFY((second += again.readAll()).size() >= got.size());
    QCOMPARE(second.left(got.size()), got);
}

// The stand-in for a microphone that delivers nothing, which the services report.
void TestFakeMic::emptyFileDeliversNothing()
{
    FakeMicDevice mic(QByteArray(), 3200, 1);
    QVERIFY(mic.open(QIODevice::ReadOnly));
    mic.startFeeding();
    QTest::qWait(50);
    QCOMPARE(mic.bytesAvailable(), qint64(0));
    QVERIFY(mic.readAll().isEmpty());
}

// A busy machine holds the program up: a device records on meanwhile, so the speech is not
// stretched over the stall (a score that follows the speech by a second would follow it by many).
void TestFakeMic::blocksDueDuringAStallComeAtOnce()
{
    QByteArray file(3200 * 20, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i / 3200 + 1);
    FakeMicDevice mic(file, 3200, 20);
    QVERIFY(mic.open(QIODevice::ReadOnly));
    mic.startFeeding();
    // The event loop is held for ten ticks and more.
    QTest::qSleep(250);
    QTRY_VERIFY(mic.bytesAvailable() > 0);
    const QByteArray got = mic.readAll();
    QVERIFY2(got.size() >= 3200 * 12, qPrintable(QString::number(got.size() / 3200)));
    QCOMPARE(got.left(file.size()), file.left(got.size()));
}

QTEST_GUILESS_MAIN(TestFakeMic)
#include "tst_fakemic.moc"
