/*
 * Checks the toast shown by promptMessageWidget::showPromptMessage. It is parented to the main
 * window, closes and deletes itself after the given seconds, and has a fixed size that scales with
 * the window while its font stays at 13 points. It wraps long text and is centred on the visible
 * window, or on the primary screen while that window is hidden. Most tests delete their toast so
 * that latest() finds the new one.
 */
#include "promptmessagewidget.h"
#include "toolkitinit.h"
#include "zamtomainwindow.h"

#include <QLabel>
#include <QScreen>
#include <QPointer>
#include <QtTest>

class TestPromptMessageWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void closesAndDeletesAfterItsSeconds_data();
    void closesAndDeletesAfterItsSeconds();
    void scaledBoxKeepsFontSize();
    void longTextWraps();
    void centredWhereTheUserLooks();

private:
    static promptMessageWidget *latest();
};

void TestPromptMessageWidget::initTestCase()
{
    initToolkit();
}

// Takes the last child found, taken as the newest toast. This only holds while earlier toasts are
// deleted.
promptMessageWidget *TestPromptMessageWidget::latest()
{
    const auto all = ZamtoMainWindow::instance()->findChildren<promptMessageWidget *>();
    return all.isEmpty() ? nullptr : all.last();
}

void TestPromptMessageWidget::closesAndDeletesAfterItsSeconds_data()
{
    QTest::addColumn<int>("seconds");
    // With 0 seconds the toast closes on the next turn of the loop, not inside showPromptMessage,
    // so the visibility checks below still pass.
    QTest::newRow("0: at the next turn of the loop") << 0;
    QTest::newRow("1") << 1;
}

void TestPromptMessageWidget::closesAndDeletesAfterItsSeconds()
{
    QFETCH(int, seconds);
    QElapsedTimer clock;
    clock.start();
    promptMessageWidget::showPromptMessage(QStringLiteral("已下载"), nullptr, seconds);
    QPointer<promptMessageWidget> toast = latest();
    QVERIFY(toast);
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->parentWidget(), ZamtoMainWindow::instance());
    QVERIFY(toast->testAttribute(Qt::WA_DeleteOnClose));
    // Allows 1.5 s beyond the deadline for the close and the deferred delete.
    QTRY_VERIFY_WITH_TIMEOUT(!toast, seconds * 1000 + 1500);
    // A coarse timer may fire 5% early, and drops the part of a millisecond of its deadline.
    QVERIFY2(clock.elapsed() >= seconds * 950 - 1, qPrintable(QString::number(clock.elapsed())));
}

void TestPromptMessageWidget::scaledBoxKeepsFontSize()
{
    ZamtoMainWindow::instance()->resize(1920, 1080);
    promptMessageWidget::showPromptMessage(QStringLiteral("提示"), nullptr, 5);
    promptMessageWidget *toast = latest();
    QVERIFY(toast);
    // 504 x 108 is the 280 x 60 default size times 1.8 at a 1920 x 1080 window.
    QCOMPARE(toast->size(), QSize(504, 108));
    QCOMPARE(toast->minimumSize(), toast->maximumSize());
    auto *label = toast->findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(label);
    // The box grows with the window; the lessons fix its text at 13 points.
    QCOMPARE(label->font().pointSize(), 13);
    QCOMPARE(QFontInfo(label->font()).family(), interfaceFontFamily());
    delete toast;
    // This class has no cleanup(), so the test restores the default window size itself.
    ZamtoMainWindow::instance()->resize(960, 600);
    BaseWidget::getScaleFactor();
}

void TestPromptMessageWidget::longTextWraps()
{
    const QString text = QStringLiteral("这是一条很长的提示信息，需要换行才能显示在提示框里面，"
                                        "否则文字会超出边框。");
    promptMessageWidget::showPromptMessage(text, nullptr, 5);
    promptMessageWidget *toast = latest();
    auto *label = toast->findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(label->wordWrap());
    QCOMPARE(label->text(), text);
    // The long text wraps inside the unchanged 280 x 60 default box, which does not grow to fit
    // it.
    QCOMPARE(toast->size(), QSize(280, 60));
    delete toast;
}

void TestPromptMessageWidget::centredWhereTheUserLooks()
{
    // Before log-in the main window is hidden: the toast must not land at its stale position.
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    window->hide();
    promptMessageWidget::showPromptMessage(QStringLiteral("网络错误"), nullptr, 5);
    promptMessageWidget *toast = latest();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The allowance of 2 in Manhattan length absorbs rounding of an odd size when centring.
    QVERIFY((toast->geometry().center() - screen.center()).manhattanLength() <= 2);
    delete toast;

    window->move(100, 80);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    promptMessageWidget::showPromptMessage(QStringLiteral("已保存"), nullptr, 5);
    toast = latest();
    QVERIFY((toast->geometry().center() - window->frameGeometry().center()).manhattanLength() <= 2);
    delete toast;
    // Leaves the window hidden, as the first half of this test expects it to start.
    window->hide();
}

QTEST_MAIN(TestPromptMessageWidget)
#include "tst_promptmessagewidget.moc"
