/*
 * Tests ShowImageWidget::showImage, which loads a picture file and places the viewer over a given
 * area of its parent. The picture helper writes solid PNGs of requested sizes into a temporary
 * folder that lives as long as the test object. One set of rows checks that a picture wider than
 * the area is scaled down with its shape kept. The other checks that a missing or undecodable
 * file, or an area too narrow, makes showImage return false and leaves the viewer hidden with no
 * pixmap.
 */
#include "showimagewidget.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

class TestShowImageWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void widthFitsTheArea_data();
    void widthFitsTheArea();
    void unreadablePictureLeavesViewerAlone_data();
    void unreadablePictureLeavesViewerAlone();

private:
    QString picture(int width, int height);
    // Lives as long as the test object, so files written by one row stay available to later rows.
    QTemporaryDir m_dir;
};

void TestShowImageWidget::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestShowImageWidget::picture(int width, int height)
{
    const QString path = m_dir.filePath(QStringLiteral("%1x%2.png").arg(width).arg(height));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path);
    return path;
}

void TestShowImageWidget::widthFitsTheArea_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("narrower than the area") << QSize(400, 300) << QSize(400, 300);
    // 400x300 already fits and keeps its size; 2000x1000 is expected at 600x300, keeping its 2:1
    // shape.
    QTest::newRow("wider than the area") << QSize(2000, 1000) << QSize(600, 300);
}

void TestShowImageWidget::widthFitsTheArea()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QWidget parent;
    parent.resize(900, 700);
    ShowImageWidget viewer(&parent);
    const QRect area(50, 20, 700, 500);
    QVERIFY(viewer.showImage(this->picture(picture.width(), picture.height()), area));
    QCOMPARE(viewer.imageLabel()->pixmap(Qt::ReturnByValue).size(), shown);
    // Minimum and maximum are pinned to the shown size, so no layout can stretch the label away
    // from it.
    QCOMPARE(viewer.imageLabel()->minimumSize(), shown);
    QCOMPARE(viewer.imageLabel()->maximumSize(), shown);
    // The viewer itself takes exactly the area it was given.
    QCOMPARE(viewer.geometry(), area);
    QVERIFY(!viewer.isHidden());
}

void TestShowImageWidget::unreadablePictureLeavesViewerAlone_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("areaWidth");
    QTest::newRow("missing file") << "missing.png" << 700;
    QTest::newRow("not a picture") << "text.png" << 700;
    // ok.png is a valid 50x50 picture, so in this row only the 90-pixel area can make showImage
    // refuse it.
    QTest::newRow("area too narrow") << "ok.png" << 90;
}

void TestShowImageWidget::unreadablePictureLeavesViewerAlone()
{
    QFETCH(QString, path);
    QFETCH(int, areaWidth);
    QFile text(m_dir.filePath(QStringLiteral("text.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // Both files are written again for every row, before the path under test is looked up.
    QImage(50, 50, QImage::Format_RGB32).save(m_dir.filePath(QStringLiteral("ok.png")));

    QWidget parent;
    ShowImageWidget viewer(&parent);
    // The viewer is hidden first, so the check below shows that a failed call does not make it
    // visible.
    viewer.hide();
    QVERIFY(!viewer.showImage(m_dir.filePath(path), QRect(0, 0, areaWidth, 400)));
    QVERIFY(viewer.isHidden());
    QVERIFY(viewer.imageLabel()->pixmap(Qt::ReturnByValue).isNull());
}

QTEST_MAIN(TestShowImageWidget)
#include "tst_showimagewidget.moc"
