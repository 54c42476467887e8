#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "zamtodevicetestwidget.h"

namespace {
// Reading and fitting the guide takes seconds on a busy two-core machine (6.5 s seen), several
// times that in the sanitized build; a wait ends as soon as the picture is there.
constexpr int kGuideFittedMs = 60000;
} // namespace

class TestZamtoDeviceTestWidget : public QObject
{
    Q_OBJECT

private slots:
    void formShowsTheGuide();
    void guideIsReadWhenThePageShows();
    void pictureWidthFollowsThePage_data();
    void pictureWidthFollowsThePage();
    void backHidesAndSignals();
};

void TestZamtoDeviceTestWidget::formShowsTheGuide()
{
    zamtoDeviceTestWidget page;
    QVERIFY(page.isVisible());
    QCOMPARE(page.windowTitle(), QStringLiteral("Form"));
    auto *back = page.findChild<QPushButton *>("pushButton");
    QVERIFY(back);
    QCOMPARE(back->text(), QStringLiteral("< 返回"));
    QVERIFY(page.findChild<QScrollArea *>("scrollArea"));
    QCOMPARE(page.pictureLabel()->minimumHeight(), 2856);
    // The guide picture is compiled in.
    const QImage guide(QStringLiteral(":/images/deviceTest.png"));
    QCOMPARE(guide.size(), QSize(1920, 5712));
}

// The guide picture is large: building the settings page, which holds this page hidden, must
// not read it; showing the page fits it to the label, and a new size fits it again.
void TestZamtoDeviceTestWidget::guideIsReadWhenThePageShows()
{
    QWidget settings;
    settings.resize(1000, 600);
    auto *page = new zamtoDeviceTestWidget(&settings);
    page->hide();
    QCoreApplication::processEvents();
    QVERIFY(page->pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!page->pictureLabel()->styleSheet().contains(QStringLiteral("deviceTest")));

    settings.show();
    page->setGeometry(0, 0, 1000, 600);
    page->show();
    QTRY_COMPARE_WITH_TIMEOUT(page->pictureLabel()->pixmap(Qt::ReturnByValue).size(), page->pictureLabel()->size(),
                              kGuideFittedMs);
    // The guide's top rows are drawn, not left blank.
    const QImage top = page->pictureLabel()->pixmap(Qt::ReturnByValue).toImage().copy(0, 0, 200, 200);
    QVERIFY(top.pixelColor(100, 100).alpha() > 0);

    page->resize(1500, 600);
    QTRY_COMPARE_WITH_TIMEOUT(page->pictureLabel()->minimumWidth(), 1000, kGuideFittedMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->pictureLabel()->pixmap(Qt::ReturnByValue).size(), page->pictureLabel()->size(),
                              kGuideFittedMs);
}

void TestZamtoDeviceTestWidget::pictureWidthFollowsThePage_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("minWidth");
    QTest::newRow("wide") << 1200 << 800;
    QTest::newRow("narrow keeps 600") << 780 << 600;
    QTest::newRow("truncated") << 1000 << 666;
}

void TestZamtoDeviceTestWidget::pictureWidthFollowsThePage()
{
    QFETCH(int, pageWidth);
    QFETCH(int, minWidth);
    zamtoDeviceTestWidget page;
    page.resize(pageWidth, 600);
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE(page.width(), pageWidth);
    QCOMPARE(page.pictureLabel()->minimumWidth(), minWidth);
}

void TestZamtoDeviceTestWidget::backHidesAndSignals()
{
    zamtoDeviceTestWidget page;
    QSignalSpy back(&page, &zamtoDeviceTestWidget::signal_onClickBack);
    bool hiddenFirst = false;
    connect(&page, &zamtoDeviceTestWidget::signal_onClickBack, [&] { hiddenFirst = !page.isVisible(); });
    QTest::mouseClick(page.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
    QCOMPARE(back.size(), 1);
    QVERIFY(hiddenFirst);
}

QTEST_MAIN(TestZamtoDeviceTestWidget)
#include "tst_zamtodevicetestwidget.moc"
