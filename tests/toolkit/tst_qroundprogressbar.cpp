/*
 * Tests the round progress bar through its public setters and by counting pixels in grabbed
 * images. Table rows check how the range setters reorder bounds and clamp the value.
 * highlightPixels turns a rendered bar into a count of pixels in the palette's highlight colour,
 * so tests can compare how much of the ring two bars fill. PaintCounter counts paint events, which
 * shows whether a setter scheduled a repaint. Each test builds its own bar, so no state carries
 * over between tests.
 */
#include "qroundprogressbar.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Pixels of the highlight colour in the painted ring.
int highlightPixels(QRoundProgressBar &bar)
{
    // grab() renders the widget off screen into a pixmap, so the bar never has to be shown, and
    // toImage gives per-pixel access.
    const QImage image = bar.grab().toImage();
    const QRgb highlight = bar.palette().highlight().color().rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off on both sides, so a pixel matches on RGB alone; anti-aliased
            // edge pixels blended with the background do not match and are not counted.
            if ((image.pixel(x, y) & 0xffffff) == (highlight & 0xffffff))
                ++count;
        }
    }
    return count;
}

// Counts each paint before handing it on to the real paint, so a test can tell whether a setter
// led to a repaint.
struct PaintCounter : QRoundProgressBar {
    int paints = 0;
    void paintEvent(QPaintEvent *e) override
    {
        ++paints;
        QRoundProgressBar::paintEvent(e);
    }
};
}

class TestQRoundProgressBar : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void bounds_data();
    void bounds();
    void valueClamps_data();
    void valueClamps();
    void nothingDrawnAtMinimum();
    void fullRangeFillsTheDonut();
    void offsetRangeFillsItsShare();
    void sameValueDoesNotRepaint();
    void ringSitsLeftInAWideWidget();
};

void TestQRoundProgressBar::defaults()
{
    QRoundProgressBar bar;
    QCOMPARE(bar.minimum(), 0.0);
    QCOMPARE(bar.maximum(), 100.0);
    // A fresh bar holds 25 within 0..100, which sameValueDoesNotRepaint relies on when it sets
    // 25.0 again.
    QCOMPARE(bar.value(), 25.0);
    QCOMPARE(bar.barStyle(), int(QRoundProgressBar::StyleDonut));
    QVERIFY(bar.hasHeightForWidth());
    // heightForWidth returns the width itself, so a bar 70 wide asks to be 70 high and the ring
    // stays square.
    QCOMPARE(bar.heightForWidth(70), 70);
    QCOMPARE(bar.minimumSizeHint(), QSize(32, 32));
}

void TestQRoundProgressBar::bounds_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    // Columns are the setter to call, its argument a (b is read only by setRange), then the
    // expected minimum, maximum and value; the default value 25 already lies inside 0..30 and is
    // kept.
    QTest::newRow("range") << "range" << 0.0 << 30.0 << 0.0 << 30.0 << 25.0;
    // setRange(10, 0) is stored as 0..10, and the default value 25 is clamped down to the new
    // maximum 10.
    QTest::newRow("inverted range swapped") << "range" << 10.0 << 0.0 << 0.0 << 10.0 << 10.0;
    // setMinimum(150) above the default maximum 100 swaps the two into 100..150, and the value 25
    // is clamped up to 100.
    QTest::newRow("minimum above maximum swapped") << "minimum" << 150.0 << 0.0 << 100.0 << 150.0
                                                   << 100.0;
    // setMaximum(-5) below the minimum 0 swaps them into -5..0, and 25 is clamped down to 0.
    QTest::newRow("maximum below minimum swapped") << "maximum" << -5.0 << 0.0 << -5.0 << 0.0
                                                   << 0.0;
}

void TestQRoundProgressBar::bounds()
{
    QFETCH(QString, call);
    QFETCH(double, a);
    QFETCH(double, b);
    QRoundProgressBar bar;
    // Any call name other than range or minimum falls through to setMaximum.
    if (call == "range")
        bar.setRange(a, b);
    else if (call == "minimum")
        bar.setMinimum(a);
    else
        bar.setMaximum(a);
    QTEST(bar.minimum(), "min");
    QTEST(bar.maximum(), "max");
    QTEST(bar.value(), "value");
}

void TestQRoundProgressBar::valueClamps_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    // Values outside the default 0..100 are stored at the nearest bound, and a value inside is
    // kept exactly.
    QTest::newRow("above") << 150.0 << 100.0;
    QTest::newRow("below") << -3.0 << 0.0;
    QTest::newRow("inside") << 42.5 << 42.5;
}

void TestQRoundProgressBar::valueClamps()
{
    QFETCH(double, value);
    QRoundProgressBar bar;
    bar.setValue(value);
    QTEST(bar.value(), "stored");
}

void TestQRoundProgressBar::nothingDrawnAtMinimum()
{
    QRoundProgressBar bar;
    bar.resize(60, 60);
    bar.setRange(0, 30);
    bar.setValue(0);
    // At the minimum no highlight pixel may appear at all; at half of 0..30 the ring must show
    // more than 100.
    QCOMPARE(highlightPixels(bar), 0);
    bar.setValue(15);
    QVERIFY(highlightPixels(bar) > 100);
}

void TestQRoundProgressBar::fullRangeFillsTheDonut()
{
    QRoundProgressBar half;
    half.resize(60, 60);
    half.setRange(0, 30);
    half.setValue(15);
    QRoundProgressBar full;
    full.resize(60, 60);
    full.setRange(0, 30);
    full.setValue(30);
    const int halfCount = highlightPixels(half);
    const int fullCount = highlightPixels(full);
    // A full ring should hold about twice the highlight pixels of a half ring, with a tolerance of
    // a tenth of the full count for the arc ends.
    QVERIFY2(qAbs(fullCount - 2 * halfCount) < fullCount / 10,
             qPrintable(QString("%1 vs %2").arg(fullCount).arg(halfCount)));
}

void TestQRoundProgressBar::offsetRangeFillsItsShare()
{
    // A range that does not start at 0 fills by the share of the range, never past a full turn.
    QRoundProgressBar offset;
    offset.resize(60, 60);
    offset.setRange(50, 100);
    offset.setValue(75);
    QRoundProgressBar half;
    half.resize(60, 60);
    half.setRange(0, 100);
    half.setValue(50);
    // 75 in 50..100 is half of its range, so the count must equal that of 50 in 0..100 exactly,
    // with no tolerance.
    QCOMPARE(highlightPixels(offset), highlightPixels(half));
}

void TestQRoundProgressBar::sameValueDoesNotRepaint()
{
    PaintCounter bar;
    bar.resize(60, 60);
    bar.show();
    // The window must be exposed before paints happen; pending events are then drained so the
    // baseline counts only finished paints.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();
    const int before = bar.paints;
    // 25.0 equals the default value, so this call must not lead to a paint.
    bar.setValue(25.0);
    QCoreApplication::processEvents();
    QCOMPARE(bar.paints, before);
    bar.setValue(26);
    // QTRY_VERIFY keeps processing events until the paint from the changed value arrives or the
    // timeout passes.
    QTRY_VERIFY(bar.paints > before);
}

void TestQRoundProgressBar::ringSitsLeftInAWideWidget()
{
    QRoundProgressBar bar;
    // In a 100x60 widget the ring is bounded by the 60-pixel height, and value 100 fills the whole
    // ring.
    bar.resize(100, 60);
    bar.setValue(100);
    const QImage image = bar.grab().toImage();
    const QRgb highlight = bar.palette().highlight().color().rgb() & 0xffffff;
    int rightmost = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == highlight)
                rightmost = std::max(rightmost, x);
    // The rightmost highlight pixel must lie between 40 and 60, which keeps the ring in the left
    // 60 columns; a ring centred in the 100-pixel width would reach about column 80.
    QVERIFY(rightmost > 40);
    QVERIFY(rightmost < 60);
}

QTEST_MAIN(TestQRoundProgressBar)
#include "tst_qroundprogressbar.moc"
