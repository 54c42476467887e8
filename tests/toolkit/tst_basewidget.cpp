/*
 * Tests the shared BaseWidget helpers against the main window singleton: the scale factor taken
 * from the window size, sizes and fonts scaled by it, and label re-measurement after a resize. It
 * also covers punctuation removal, layout clearing, the remembered-settings store, and
 * BaseMainWidget's minimise toggle and close signal. initTestCase installs a TempDataRoot before
 * the toolkit starts, so settings land in a temporary folder. cleanup resizes the window to
 * 960x600 and recomputes the factor, so every test starts at factor 1.0. The setters use the
 * factor stored by the last getScaleFactor or getScaleValue call, not the current window size, so
 * the tests recompute it on purpose.
 */
#include "basemainwidget.h"
#include "basewidget.h"
#include "logindetailsinfoentity.h"
#include "tempdataroot.h"
#include "toolkitinit.h"
#include "zamtomainwindow.h"

#include <QDir>
#include <QDirIterator>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

class TestBaseWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void scaleValue_data();
    void scaleValue();
    void startSizeKeepsDesignValues();
    void setWidgetSizeUsesStoredFactor();
    void scaleWidgetSizeAppliesTwice();
    void fontSizes();
    void labelMeasuresAgainAfterAResize_data();
    void labelMeasuresAgainAfterAResize();
    void removePunctuation_data();
    void removePunctuation();
    void clearLayout();
    void scaleByWidth();
    void rememberedLoginRoundTrips();
    void unwrittenKeyGivesDefault();
    void minimiseToggle();
    void closeEmitsOnce();

private:
    QScopedPointer<TempDataRoot> m_root;
};

void TestBaseWidget::initTestCase()
{
    // Settings paths are read once per process: the temporary root must come first.
    m_root.reset(new TempDataRoot);
    QVERIFY(m_root->isValid());
    initToolkit();
}

void TestBaseWidget::cleanup()
{
    // Restores the size that startSizeKeepsDesignValues and later tests take as factor 1.0.
    ZamtoMainWindow::instance()->resize(960, 600);
    BaseWidget::getScaleFactor();
}

void TestBaseWidget::scaleValue_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("scaled");
    QTest::addColumn<float>("factor");
    // Single-precision product truncated: a double product would give 1079 and 647.
    QTest::newRow("1920x1080 600") << QSize(1920, 1080) << 600 << 1080 << 1.8f;
    QTest::newRow("1920x1080 360") << QSize(1920, 1080) << 360 << 648 << 1.8f;
    QTest::newRow("1920x1080 280") << QSize(1920, 1080) << 280 << 504 << 1.8f;
    QTest::newRow("1920x1080 14") << QSize(1920, 1080) << 14 << 25 << 1.8f;
    // 1366/960 is about 1.42 and 768/600 is 1.28, so 1.28 applies; 14 × 1.28 = 17.92 is truncated
    // to 17.
    QTest::newRow("1366x768 14") << QSize(1366, 768) << 14 << 17 << 1.28f;
    // 500/600.0 is narrowed to float to match the single-precision factor; 280 times it is about
    // 233.3, truncated to 233.
    QTest::newRow("800x500 280") << QSize(800, 500) << 280 << 233 << float(500 / 600.0);
    // Height-bound: 1920/960 = 2 but 600/600 = 1, so the factor is 1.0 and 360 stays 360.
    QTest::newRow("1920x600 height bound") << QSize(1920, 600) << 360 << 360 << 1.0f;
    QTest::newRow("960x1080 width bound") << QSize(960, 1080) << 360 << 360 << 1.0f;
}

void TestBaseWidget::scaleValue()
{
    QFETCH(QSize, window);
    QFETCH(int, design);
    QFETCH(int, scaled);
    QFETCH(float, factor);
    ZamtoMainWindow::instance()->resize(window);
    QCOMPARE(BaseWidget::getScaleFactor(), factor);
    QCOMPARE(BaseWidget::getScaleValue(design), scaled);
    // getScaleSize applies the same scaling to each side as getScaleValue.
    QCOMPARE(BaseWidget::getScaleSize(design, design), QSize(scaled, scaled));
}

void TestBaseWidget::startSizeKeepsDesignValues()
{
    // Holds only because cleanup restored 960x600 after the scaleValue rows.
    QCOMPARE(ZamtoMainWindow::instance()->size(), QSize(960, 600));
    QCOMPARE(BaseWidget::getScaleFactor(), 1.0f);
    QLabel label;
    // true fixes the size; at factor 1.0 the design values pass through unchanged.
    BaseWidget::setWidgetSize(123, 45, &label, true);
    QCOMPARE(label.size(), QSize(123, 45));
    BaseWidget::setWidgetFont(&label, 14);
    QCOMPARE(label.font().pointSize(), 14);
}

void TestBaseWidget::setWidgetSizeUsesStoredFactor()
{
    QLabel label;
    ZamtoMainWindow::instance()->resize(1920, 1080);
    // Not recomputed yet: the old factor 1.0 still applies.
    BaseWidget::setWidgetSize(100, 50, &label, false);
    QCOMPARE(label.size(), QSize(100, 50));
    QCOMPARE(label.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    BaseWidget::getScaleValue(1);
    // true also sets the minimum and maximum, so 100x50 at factor 1.8 becomes a fixed 180x90.
    BaseWidget::setWidgetSize(100, 50, &label, true);
    QCOMPARE(label.size(), QSize(180, 90));
    QCOMPARE(label.minimumSize(), QSize(180, 90));
    QCOMPARE(label.maximumSize(), QSize(180, 90));
    BaseWidget::setWidgetSize(100, 50, nullptr, true); // ignored
}

void TestBaseWidget::scaleWidgetSizeAppliesTwice()
{
    QLabel label;
    label.resize(100, 100);
    ZamtoMainWindow::instance()->resize(1920, 1200);
    // scaleWidgetSize multiplies the widget's current size by the factor, here 2.0 for 1920x1200,
    // so a second call doubles it again to 400.
    BaseWidget::scaleWidgetSize(&label, true);
    QCOMPARE(label.size(), QSize(200, 200));
    BaseWidget::scaleWidgetSize(&label, true);
    QCOMPARE(label.size(), QSize(400, 400));
}

void TestBaseWidget::fontSizes()
{
    ZamtoMainWindow::instance()->resize(1920, 1080);
    BaseWidget::getScaleFactor();
    QLabel label;
    BaseWidget::setWidgetFont(&label, 14);
    // 14 points at factor 1.8 gives 25.2, truncated to 25.
    QCOMPARE(label.font().pointSize(), 25);
    QCOMPARE(label.font().family(), QStringLiteral("Microsoft YaHei"));
    // The designed family must resolve to a font that has Chinese glyphs.
    QCOMPARE(QFontInfo(label.font()).family(), interfaceFontFamily());
    QFont font(QStringLiteral("微软雅黑"), 8);
    // An 8-point font comes back two points smaller, at 6, applied to the label.
    BaseWidget::decreaseFontSize(font, &label);
    QCOMPARE(label.font().pointSize(), 6);
    // A font sized in pixels (as a style sheet gives) shrinks by two pixels, not to a dot.
    QFont pixelFont(QStringLiteral("微软雅黑"));
    pixelFont.setPixelSize(20);
    BaseWidget::decreaseFontSize(pixelFont, &label);
    QCOMPARE(label.font().pixelSize(), 18);
}

// A label sized at one window size and again after the window changed asks for the room a label
// sized only at the new size asks for: a bar or card holding it does not keep the old size.
void TestBaseWidget::labelMeasuresAgainAfterAResize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<bool>("font");  // a font from setWidgetFont
    QTest::addColumn<bool>("sized"); // a box from setWidgetSize

    // font rows apply setWidgetFont(label, 12); sized rows apply a fixed setWidgetSize(200, 40).
    QTest::newRow("empty label, window shrinks") << QString() << QSize(1920, 1200) << QSize(960, 600) << true << false;
    QTest::newRow("empty label, window grows") << QString() << QSize(960, 600) << QSize(1920, 1200) << true << false;
    // The senior-high lesson card's title: its box follows the window, its font is fixed.
    QTest::newRow("titled box, window shrinks") << "Unit 3" << QSize(1920, 1200) << QSize(960, 600) << false << true;
    QTest::newRow("empty box, window shrinks") << QString() << QSize(1920, 1200) << QSize(1280, 800) << true << true;
}

void TestBaseWidget::labelMeasuresAgainAfterAResize()
{
    QFETCH(QString, text);
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(bool, font);
    QFETCH(bool, sized);
    // Each call recomputes the factor first, as a page rescale does.
    const auto scale = [font, sized](QLabel *label) {
        BaseWidget::getScaleFactor();
        if (font)
            BaseWidget::setWidgetFont(label, 12);
        if (sized)
            BaseWidget::setWidgetSize(200, 40, label, true);
    };
    // resized is scaled at from and then again at to, while fresh is scaled only at to; both must
    // end with the same font and size hints.
    QLabel resized(text);
    ZamtoMainWindow::instance()->resize(from);
    scale(&resized);
    QVERIFY(resized.sizeHint().isValid()); // measured at the first size
    ZamtoMainWindow::instance()->resize(to);
    scale(&resized);

    QLabel fresh(text);
    scale(&fresh);
    QCOMPARE(resized.font(), fresh.font());
    QCOMPARE(resized.sizeHint(), fresh.sizeHint());
    QCOMPARE(resized.minimumSizeHint(), fresh.minimumSizeHint());
}

void TestBaseWidget::removePunctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Comma, exclamation mark, full-width stop and comma, question mark, dot and semicolon are
    // removed; apostrophe, colon and double quotes stay.
    QTest::newRow("comma and bang") << "Hello, world!" << "Hello world";
    QTest::newRow("full-width") << "Yes。No，ok" << "YesNook";
    QTest::newRow("apostrophe stays") << "it's" << "it's";
    QTest::newRow("question, dot, semicolon") << "a?b.c;d" << "abcd";
    QTest::newRow("colon and quotes stay") << "say: \"hi\"" << "say: \"hi\"";
}

void TestBaseWidget::removePunctuation()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    BaseWidget widget;
    QCOMPARE(widget.removePunctuation(text), expected);
}

void TestBaseWidget::clearLayout()
{
    BaseWidget owner;
    auto *layout = new QHBoxLayout(&owner);
    owner.clearLayout(layout); // empty: nothing happens
    QCOMPARE(layout->count(), 0);

    QPointer<QLabel> a = new QLabel(&owner);
    QPointer<QLabel> b = new QLabel(&owner);
    QPointer<QLabel> c = new QLabel(&owner);
    auto *nested = new QHBoxLayout;
    nested->addWidget(b);
    nested->addWidget(c);
    layout->addWidget(a);
    layout->addLayout(nested);
    // Clearing reaches into the nested layout: a, b and c are all scheduled for deletion, and
    // every item is removed from the outer layout.
    owner.clearLayout(layout);
    QCOMPARE(layout->count(), 0);
    // Delivers the deferred deletions, so the QPointers turn null only if the widgets were really
    // deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!a && !b && !c);
}

void TestBaseWidget::scaleByWidth()
{
    // A local subclass exposes the protected m_scaleX and m_scaleY.
    struct Probe : BaseWidget {
        float x() const { return m_scaleX; }
        float y() const { return m_scaleY; }
    } widget;
    // 480 against the design width of 960 gives 0.5 on both axes, and the height argument 999 has
    // no effect.
    widget.setScaleByWidth(480, 999);
    QCOMPARE(widget.x(), 0.5f);
    QCOMPARE(widget.y(), 0.5f);
}

void TestBaseWidget::rememberedLoginRoundTrips()
{
    LoginInfo info;
    info.username = QStringLiteral("学生01");
    info.password = QStringLiteral("pa:ss/word");
    info.shouldRememberPassword = 1;
    info.shouldAutoLogin = 0;
    info.shouldProxy = 1;
    // Serialises the login record to compact JSON, with non-ASCII text in the name and separator
    // characters in the password, and stores it as one string.
    const QString text = QString::fromUtf8(
        QJsonDocument(toJson(info).toObject()).toJson(QJsonDocument::Compact));
    BaseWidget::setRememberValue(QStringLiteral("zamtoLogin/info"), QVariant(text));

    const QString back = BaseWidget::getRememberValue(QStringLiteral("zamtoLogin/info"),
                                                      QString()).toString();
    QCOMPARE(back, text);
    LoginInfo read;
    QVERIFY(fromJson(back, read));
    QCOMPARE(read.username, info.username);
    QCOMPARE(read.password, info.password);
    QCOMPARE(read.shouldRememberPassword, 1);
    QCOMPARE(read.shouldAutoLogin, 0);
    QCOMPARE(read.shouldProxy, 1);

    // The store lives under the temporary root, as one file of the organisation folder.
    QDirIterator it(m_root->path(), QStringList() << "*yeltRemember*", QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    QVERIFY(it.hasNext());
    const QString file = it.next();
    QVERIFY2(file.contains("/yeltApplication/"), qPrintable(file));
    QCOMPARE(QFileInfo(file).dir().dirName(), QStringLiteral("yeltApplication"));
}

void TestBaseWidget::unwrittenKeyGivesDefault()
{
    // A key that was never written returns the supplied default, 42.
    QCOMPARE(BaseWidget::getRememberValue(QStringLiteral("never/written"), 42).toInt(), 42);
}

void TestBaseWidget::minimiseToggle()
{
    BaseMainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The same slot minimises a shown window and restores a minimised one; QTRY waits for the
    // window system to apply each change.
    window.slot_utilMinWidget();
    QTRY_VERIFY(window.isMinimized());
    window.slot_utilMinWidget();
    QTRY_VERIFY(!window.isMinimized());
    QCOMPARE(window.windowTitle(), QStringLiteral("英语教学"));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
}

void TestBaseWidget::closeEmitsOnce()
{
    BaseMainWidget window;
    QSignalSpy spy(&window, &BaseMainWidget::signal_close);
    window.show();
    // close() must emit signal_close exactly once.
    QVERIFY(window.close());
    QCOMPARE(spy.count(), 1);
    window.show();
    QCloseEvent event;
    // Sending the event directly skips close(), so the second emission must come from the
    // close-event handling itself.
    QCoreApplication::sendEvent(&window, &event);
    QCOMPARE(spy.count(), 2);
}

QTEST_MAIN(TestBaseWidget)
#include "tst_basewidget.moc"
