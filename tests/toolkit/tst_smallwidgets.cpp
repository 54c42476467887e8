/*
 * Exercises the program's small custom widgets by sending them synthetic mouse, focus and
 * check-state changes and watching the signals they emit. Order records signal names in arrival
 * order, so tests can check sequence as well as count, while QSignalSpy keeps the arguments. Pixel
 * checks on grabbed images cover the round clip and the cropping done by ClickedLabel. The title
 * bar and scroll area tests size and show real windows, and titleBarButtons changes the shared
 * main window's size before setting it back to 960x600.
 */
#include "clickedlabel.h"
#include "clickitemwidget.h"
#include "headcontrolwidget.h"
#include "measuredscrollarea.h"
#include "mycheckbox.h"
#include "mylabel.h"
#include "mylineedit.h"
#include "mywidget.h"
#include "toolkitinit.h"
#include "widgetlabel.h"
#include "yeltslider.h"
#include "zamtomainwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Records the names of signals in the order they arrive.
struct Order : QObject {
    QStringList seen;
    template <typename Sender, typename Signal>
    void watch(Sender *sender, Signal signal, const QString &name)
    {
        // The name is captured by value so each connection records its own label; connections are
        // never removed, so a later watch adds to the earlier ones.
        connect(sender, signal, this, [this, name] { seen << name; });
    }
};
}

class TestSmallWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sliderJumpsToReleasePoint_data();
    void sliderJumpsToReleasePoint();
    void clickedLabelReportsAfterRelease();
    void clickedLabelClipsPictureToCircle();
    void clickedLabelKeepsPictureShape_data();
    void clickedLabelKeepsPictureShape();
    void myLabelCountsEveryRelease();
    void checkBoxReportsBothWays();
    void chipDisabledEmitsNothing();
    void chipEmitsSelectThenFinish();
    void tileSignals();
    void panelAndLineEdit();
    void titleBarButtons();
    void scrollAreaAsksForWhatItsContentsNeedNow();
};

void TestSmallWidgets::initTestCase()
{
    initToolkit();
}

void TestSmallWidgets::sliderJumpsToReleasePoint_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");
    // The slider is 200 pixels wide over 0..1000, so x=50 is a quarter of the width, giving 250.
    QTest::newRow("a quarter") << 50 << 250;
    QTest::newRow("left edge") << 0 << 0;
    // Past the right edge the slider holds its maximum; it must not report 1250.
    QTest::newRow("beyond the right edge") << 250 << 1000;
    QTest::newRow("beyond the left edge") << -40 << 0;
}

void TestSmallWidgets::sliderJumpsToReleasePoint()
{
    QFETCH(int, x);
    QFETCH(int, value);
    YeltSlider slider(Qt::Horizontal);
    slider.setRange(0, 1000);
    slider.resize(200, 20);
    slider.setValue(600);
    Order order;
    QSignalSpy clicked(&slider, &YeltSlider::signal_yeltSliderClicked);
    order.watch(&slider, &YeltSlider::signal_yeltSliderClicked, "clicked");
    // The press point is clamped inside the widget, and only the release uses the raw x, so the
    // value must come from the release point.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(qBound(0, x, 199), 10));
    // Signals from the press are dropped and valueChanged is watched only from the release on, so
    // "clicked" being last means it follows any value change.
    order.seen.clear();
    order.watch(&slider, &QSlider::valueChanged, "valueChanged");
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, 10));
    QCOMPARE(slider.value(), value);
    QCOMPARE(clicked.count(), 1);
    // The signal carries the stored value, for example 1000 for x=250.
    QCOMPARE(clicked.first().first().toInt(), value);
    QCOMPARE(order.seen.last(), QStringLiteral("clicked"));
}

void TestSmallWidgets::clickedLabelReportsAfterRelease()
{
    // The part id, count and index given to setPartInfo are read back unchanged.
    ClickedLabel label(QStringLiteral("Lesson 1"));
    label.setPartInfo(12, 4, 2);
    QCOMPARE(label.getPartId(), 12);
    QCOMPARE(label.getPartCount(), 4);
    QCOMPARE(label.getPartIndex(), 2);
    QSignalSpy spy(&label, &ClickedLabel::Clicked);
    QTest::mousePress(&label, Qt::LeftButton);
    // A press alone emits nothing; the signal comes on release and carries the label's own
    // pointer.
    QCOMPARE(spy.count(), 0);
    QTest::mouseRelease(&label, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<ClickedLabel *>(), &label);
}

void TestSmallWidgets::clickedLabelClipsPictureToCircle()
{
    ClickedLabel label;
    label.resize(40, 30);
    // A solid red picture the full size of the label, so any pixel that is not red comes from the
    // clip.
    QPixmap red(40, 30);
    red.fill(Qt::red);
    label.setPixmap(red);
    const QImage shot = label.grab().toImage();
    QCOMPARE(QColor(shot.pixel(15, 15)), QColor(Qt::red));  // inside the circle of diameter 30
    QVERIFY(QColor(shot.pixel(36, 15)) != QColor(Qt::red)); // right of it
    QVERIFY(QColor(shot.pixel(1, 1)) != QColor(Qt::red));   // corner

    ClickedLabel text(QStringLiteral("WWWWWWWW"));
    text.resize(40, 30);
    // A label holding only text must still render an image.
    QVERIFY(!text.grab().toImage().isNull());
}

// A portrait of another shape than its round place covers it without being squeezed: three bands
// across its length, of which the place shows the first two of an upright one (its head at the
// top) and the middle one of a wide one.
void TestSmallWidgets::clickedLabelKeepsPictureShape_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("seen");
    QTest::newRow("upright, top") << QSize(30, 60) << QPoint(15, 6) << QColor(Qt::red);
    QTest::newRow("upright, lower middle") << QSize(30, 60) << QPoint(15, 25) << QColor(Qt::green);
    QTest::newRow("wide, left") << QSize(60, 30) << QPoint(7, 15) << QColor(Qt::green);
    QTest::newRow("wide, right") << QSize(60, 30) << QPoint(23, 15) << QColor(Qt::green);
    QTest::newRow("square") << QSize(30, 30) << QPoint(15, 15) << QColor(Qt::green);
}

void TestSmallWidgets::clickedLabelKeepsPictureShape()
{
    QFETCH(QSize, picture);
    QFETCH(QPoint, at);
    QFETCH(QColor, seen);
    QImage bands(picture, QImage::Format_RGB32);
    // Bands run along the longer side, and a square counts as wide; the index 3*pos/length over 60
    // pixels makes 0..19 red, 20..39 green and 40..59 blue.
    const bool upright = picture.height() > picture.width();
    const int length = upright ? picture.height() : picture.width();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int band = 3 * (upright ? y : x) / length;
            bands.setPixel(x, y, QColor(band == 0 ? Qt::red : band == 1 ? Qt::green : Qt::blue).rgb());
        }
    ClickedLabel label;
    label.resize(30, 30);
    label.setPixmap(QPixmap::fromImage(bands));
    // The picture is scaled to cover 30x30. The upright 30x60 shows rows 0..29, so (15,6) is red
    // and (15,25) green. The wide 60x30 shows columns 15..44, so x=7 and x=23 land on columns 22
    // and 38, both green.
    const QColor shown(label.grab().toImage().pixel(at));
    // Each channel may differ by less than 40, allowing for smoothing from scaling and the
    // circle's edge.
    QVERIFY2(qAbs(shown.red() - seen.red()) < 40 && qAbs(shown.green() - seen.green()) < 40
                 && qAbs(shown.blue() - seen.blue()) < 40,
             qPrintable(shown.name()));
}

void TestSmallWidgets::myLabelCountsEveryRelease()
{
    MyLabel label;
    label.setData(QVariant(7));
    label.setKey(QStringLiteral("k"));
    label.setValue(QStringLiteral("v"));
    QList<int> countsSeen;
    connect(&label, &MyLabel::signal_clickWidgetItem, this,
            [&countsSeen](MyLabel *l) { countsSeen << l->getClickCount(); });
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(&label, Qt::LeftButton);
    // The count rises by one on each click and is already updated when the signal is delivered.
    QCOMPARE(countsSeen, QList<int>() << 1 << 2 << 3);
    // Data set before clicking survives the clicks.
    QCOMPARE(label.getData().toInt(), 7);
}

void TestSmallWidgets::checkBoxReportsBothWays()
{
    MyCheckBox box;
    box.setPartId(QStringLiteral("p42"));
    QSignalSpy spy(&box, &MyCheckBox::signal_toggled);
    box.setChecked(true);
    box.setChecked(false);
    // Checking and unchecking both emit, and each carries the part id string.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).first().toString(), QStringLiteral("p42"));
    QCOMPARE(spy.at(1).first().toString(), QStringLiteral("p42"));
}

void TestSmallWidgets::chipDisabledEmitsNothing()
{
    ClickItemWidget chip;
    kivranDataListItem item;
    item.text = QStringLiteral("apple");
    chip.bindData(QStringLiteral("A"), item, false);
    QSignalSpy select(&chip, &ClickItemWidget::signal_selectItem);
    QSignalSpy finish(&chip, &ClickItemWidget::signal_selectFinish);
    QTest::mousePress(&chip, Qt::LeftButton);
    // Bound with false, the chip ignores presses and keeps the plain #F4E6C9 background.
    QCOMPARE(select.count() + finish.count(), 0);
    QCOMPARE(chip.backPanel()->styleSheet(), QStringLiteral("background-color: #F4E6C9;"));
}

void TestSmallWidgets::chipEmitsSelectThenFinish()
{
    ClickItemWidget chip;
    kivranDataListItem item;
    item.text = QStringLiteral("banana");
    item.isCorrect = true;
    item.id = 9;
    chip.bindData(QStringLiteral("B"), item, true);
    QCOMPARE(chip.titleLabel()->text(), QStringLiteral("B"));
    QCOMPARE(chip.textLabel()->text(), QStringLiteral("banana"));
    QStringList order;
    QVariantList args;
    connect(&chip, &ClickItemWidget::signal_selectItem, this,
            [&](bool ok, QString text, int id) { order << "select"; args << ok << text << id; });
    connect(&chip, &ClickItemWidget::signal_selectFinish, this,
            [&](bool ok, QString text) { order << "finish"; args << ok << text; });
    QTest::mousePress(&chip, Qt::LeftButton);
    // A second press repeats the pair, so the chip still answers after its first selection.
    QTest::mousePress(&chip, Qt::LeftButton);
    QCOMPARE(order, QStringList() << "select" << "finish" << "select" << "finish");
    // Only the first pair is compared: the correct flag, text and id 9 from select, then the flag
    // and text from finish.
    QCOMPARE(args.mid(0, 5), QVariantList() << true << "banana" << 9 << true << "banana");
    // A selected chip takes a translucent background, and slot_resetItem restores the plain one.
    QCOMPARE(chip.backPanel()->styleSheet(),
             QStringLiteral("background-color: rgba(243, 230, 201, 76);"));
    chip.slot_resetItem();
    QCOMPARE(chip.backPanel()->styleSheet(), QStringLiteral("background-color: #F4E6C9;"));
}

void TestSmallWidgets::tileSignals()
{
    widgetLabel tile;
    tile.resize(80, 40);
    tile.show();
    // The inner label uses a 6-point font, and once shown it fills the whole 80x40 tile.
    QCOMPARE(tile.label()->font().pointSize(), 6);
    QTRY_COMPARE(tile.label()->size(), QSize(80, 40));
    tile.setData(QVariant(3), QVariant(QStringLiteral("unit")));
    Order order;
    QVariantList payload;
    connect(&tile, &widgetLabel::signal_searchItem, this,
            [&](QVariant a, QVariant b) { payload << a << b; });
    order.watch(&tile, &widgetLabel::signal_searchItem, "press");
    order.watch(&tile, &widgetLabel::signal_doubleClickItem, "double");
    order.watch(&tile, &widgetLabel::signal_clickWidgetItem, "release");
    QTest::mouseClick(&tile, Qt::LeftButton);
    QTest::mouseDClick(&tile, Qt::LeftButton);
    // A single click gives press then release; the double click only has to produce a double
    // signal somewhere after, and press carries the two values given to setData.
    QCOMPARE(order.seen.mid(0, 2), QStringList() << "press" << "release");
    QVERIFY(order.seen.contains("double"));
    QCOMPARE(payload.mid(0, 2), QVariantList() << 3 << "unit");
}

void TestSmallWidgets::panelAndLineEdit()
{
    MyWidget panel;
    QSignalSpy clicked(&panel, &MyWidget::signal_clickMyWidget);
    QTest::mousePress(&panel, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(&panel, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    MyLineEdit edit;
    edit.setIndex(4);
    QSignalSpy in(&edit, &MyLineEdit::signal_focusInEvent);
    QSignalSpy out(&edit, &MyLineEdit::signal_focusOutEvent);
    QFocusEvent focusIn(QEvent::FocusIn);
    QFocusEvent focusOut(QEvent::FocusOut);
    // sendEvent delivers the focus events directly, so no window focus is needed.
    QCoreApplication::sendEvent(&edit, &focusIn);
    QCoreApplication::sendEvent(&edit, &focusOut);
    QCOMPARE(in.count(), 1);
    QCOMPARE(out.count(), 1);
    // The focus-in signal carries the edit itself, still holding index 4.
    QCOMPARE(in.first().first().value<MyLineEdit *>()->getIndex(), 4);
}

void TestSmallWidgets::titleBarButtons()
{
    HeadControlWidget bar;
    QSignalSpy close(&bar, &HeadControlWidget::signal_widgetClose);
    QSignalSpy max(&bar, &HeadControlWidget::signal_widgetMax);
    QSignalSpy min(&bar, &HeadControlWidget::signal_widgetMin);
    // Buttons are found by object name, and each must emit only its own signal.
    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("pushButton_close")),
                      Qt::LeftButton);
    QCOMPARE(close.count(), 1);
    QCOMPARE(max.count() + min.count(), 0);
    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("pushButtonMin")),
                      Qt::LeftButton);
    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("pushButton_max")),
                      Qt::LeftButton);
    QCOMPARE(min.count(), 1);
    QCOMPARE(max.count(), 1);

    // With the main window at 1920x1080 the shown bar's buttons must be 25x25; afterwards the
    // shared window goes back to 960x600 and the scale factor is read again.
    ZamtoMainWindow::instance()->resize(1920, 1080);
    bar.show();
    bar.resize(700, 40);
    QTRY_COMPARE(bar.findChild<QPushButton *>(QStringLiteral("pushButton_close"))->size(),
                 QSize(25, 25));
    QCOMPARE(bar.findChild<QPushButton *>(QStringLiteral("pushButtonMin"))->size(), QSize(25, 25));
    ZamtoMainWindow::instance()->resize(960, 600);
    BaseWidget::getScaleFactor();
}

// A passage over the room below it, as a page shares its height: when the passage's font shrinks
// with the window, the passage gives back the room it no longer needs, as one opened small does.
void TestSmallWidgets::scrollAreaAsksForWhatItsContentsNeedNow()
{
    // Sets a pixel size on a copy of the font and applies it again, since font() returns a copy.
    const auto setPixels = [](QWidget *w, int pixels) {
        QFont font = w->font();
        font.setPixelSize(pixels);
        w->setFont(font);
    };
    // Builds a shown 400x900 page holding a word-wrapped passage in a resizable MeasuredScrollArea
    // above a stretch, so the area gets only the height it asks for and the stretch takes the
    // rest.
    const auto makePage = [&](QWidget *page, int pixels) {
        auto *column = new QVBoxLayout(page);
        auto *area = new MeasuredScrollArea(page);
        area->setWidgetResizable(true);
        auto *text = new QLabel(QStringLiteral("Last Saturday was Lucy's mother's birthday. Lucy went to the market "
                                               "with her dad in the morning. They looked at flowers and cakes."));
        text->setWordWrap(true);
        setPixels(text, pixels);
        area->setWidget(text);
        column->addWidget(area);
        column->addStretch(1);
        page->resize(400, 900);
        page->show();
        return area;
    };
    QWidget resizedPage;
    MeasuredScrollArea *resized = makePage(&resizedPage, 30);
    QVERIFY(QTest::qWaitForWindowExposed(&resizedPage));
    // The height at 30-pixel text, taken before the text shrinks to 12 pixels.
    const int large = resized->height();
    setPixels(resized->widget(), 12);

    QWidget freshPage;
    MeasuredScrollArea *fresh = makePage(&freshPage, 12);
    QVERIFY(QTest::qWaitForWindowExposed(&freshPage));
    // After shrinking, the area must ask for what one built at 12 pixels asks for, and its
    // geometry must settle to the same smaller size; QTRY waits for the layout to run again.
    QCOMPARE(resized->sizeHint(), fresh->sizeHint());
    QVERIFY(fresh->height() < large);
    QTRY_COMPARE(resized->geometry(), fresh->geometry());
}

QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
