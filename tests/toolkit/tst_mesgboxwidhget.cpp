/*
 * Drives the blocking MesgBoxWidhget::showMessageBox through its nested event loop and checks the
 * integer it returns: 1 for OK, 0 for Cancel, the close button, a time-out, an outside close, a
 * destroyed owner or a program quit. Each test arms a zero-delay or delayed single-shot timer with
 * whenBoxOpen before the blocking call, so the action runs only once that call's loop is spinning.
 * The action finds the box among the main window's visible children. cleanup then flushes deferred
 * deletes, requires that no box is left open and restores the 960 x 600 window that
 * sizeFollowsScaleFactor enlarges.
 */
#include "mesgboxwidhget.h"
#include "toolkitinit.h"
#include "zamtomainwindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {
// The open boxes, oldest first.
QList<MesgBoxWidhget *> openBoxes()
{
    // Boxes are looked up under the main window even when showMessageBox gets a null parent, so
    // the tests expect the box to be reparented there. Hidden boxes are skipped so that one closed
    // but not yet deleted is not picked again.
    QList<MesgBoxWidhget *> boxes;
    for (MesgBoxWidhget *box : ZamtoMainWindow::instance()->findChildren<MesgBoxWidhget *>()) {
        if (box->isVisible())
            boxes << box;
    }
    return boxes;
}

// Runs the action on the newest open box once the event loop of showMessageBox is running.
void whenBoxOpen(std::function<void(MesgBoxWidhget *)> action, int delay = 0)
{
    // The timer is queued before the blocking call starts, so it fires inside that call's loop. If
    // no box is visible by then, the action is silently skipped and the test waits on the box's
    // own ending.
    QTimer::singleShot(delay, [action] {
        const auto boxes = openBoxes();
        if (!boxes.isEmpty())
            action(boxes.last());
    });
}

void release(QPushButton *button)
{
    // mouseClick sends both press and release, so the button's clicked signal fires as it would
    // for a user.
    QTest::mouseClick(button, Qt::LeftButton);
}
}

class TestMesgBoxWidhget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void answers_data();
    void answers();
    void timeOutGivesZero();
    void zeroTimeoutNeverClosesByItself();
    void sizeFollowsScaleFactor();
    void oneButtonModeUsesCancelSkin();
    void emptyButtonTexts();
    void firstAnswerWins();
    void boxOnTopOfBoxKeepsEachAnswer();
    void ownerDestructionEndsTheWait();
    void closedFromOutsideEndsTheWait();
    void deletedByDeferredDeleteInsideAnotherBox();
    // Leaves the quit flag set: keep it last.
    void programQuitClosesTheBox();
};

void TestMesgBoxWidhget::initTestCase()
{
    initToolkit();
}

void TestMesgBoxWidhget::cleanup()
{
    // Boxes closed during the test are deleted later; flushing DeferredDelete first lets the check
    // below see only boxes still shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openBoxes().isEmpty());
    // Puts back the size that sizeFollowsScaleFactor changes, so each test starts from the same
    // window.
    ZamtoMainWindow::instance()->resize(960, 600);
    BaseWidget::getScaleFactor();
}

void TestMesgBoxWidhget::answers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("OK") << "pushButtonOk" << 1;
    QTest::newRow("Cancel") << "pushButtonCancel" << 0;
    QTest::newRow("close") << "pushButtonClose" << 0;
}

void TestMesgBoxWidhget::answers()
{
    QFETCH(QString, button);
    QFETCH(int, expected);
    QPointer<MesgBoxWidhget> seen;
    whenBoxOpen([&seen, button](MesgBoxWidhget *box) {
        seen = box;
        release(box->findChild<QPushButton *>(button));
    });
    // The last argument is the time-out; 0 means the box waits for an answer.
    const int result = MesgBoxWidhget::showMessageBox(nullptr, QStringLiteral("提示"),
                                                      QStringLiteral("确定要退出吗？"),
                                                      QStringLiteral("确定"),
                                                      QStringLiteral("取消"), true, 0);
    QCOMPARE(result, expected);
    QTRY_VERIFY(!seen); // deleted once back in the outer loop
}

void TestMesgBoxWidhget::timeOutGivesZero()
{
    QElapsedTimer clock;
    clock.start();
    // Time-out 1 here is in seconds, as the 949 ms lower bound below shows.
    const int result = MesgBoxWidhget::showMessageBox(nullptr, QStringLiteral("提示"),
                                                      QStringLiteral("自动关闭"),
                                                      QStringLiteral("确定"),
                                                      QStringLiteral("取消"), true, 1);
    QCOMPARE(result, 0);
    // A coarse timer may fire 5% early, and drops the part of a millisecond of its deadline.
    QVERIFY2(clock.elapsed() >= 949, qPrintable(QString::number(clock.elapsed())));
}

void TestMesgBoxWidhget::zeroTimeoutNeverClosesByItself()
{
    bool stillOpen = false;
    // Fires at 1200 ms, after a 1 s time-out would already have closed the box, and the box must
    // still be visible then.
    whenBoxOpen([&stillOpen](MesgBoxWidhget *box) {
        stillOpen = box->isVisible();
        box->ok_clicked();
    }, 1200);
    QCOMPARE(MesgBoxWidhget::showMessageBox(nullptr, QString(), QString(), QString(), QString(),
                                            false, 0),
             1);
    QVERIFY(stillOpen);
}

void TestMesgBoxWidhget::sizeFollowsScaleFactor()
{
    ZamtoMainWindow::instance()->resize(1920, 1080);
    QSize size;
    int closeSide = 0;
    whenBoxOpen([&](MesgBoxWidhget *box) {
        size = box->size();
        closeSide = box->findChild<QPushButton *>(QStringLiteral("pushButtonClose"))->width();
        box->closeBox();
    });
    MesgBoxWidhget::showMessageBox(nullptr, QString(), QString(), QString(), QString(), true, 0);
    // 648 x 504 is the 360 x 280 base times 1.8, the height ratio 1080 / 600; the width ratio 1920
    // / 960 = 2 is not used.
    QCOMPARE(size, QSize(648, 504));
    QCOMPARE(closeSide, 25);
}

void TestMesgBoxWidhget::oneButtonModeUsesCancelSkin()
{
    bool cancelHidden = false;
    QString okText;
    QString okStyle;
    QRect okGeometry;
    whenBoxOpen([&](MesgBoxWidhget *box) {
        auto *ok = box->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
        cancelHidden = box->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->isHidden();
        okText = ok->text();
        okStyle = ok->styleSheet();
        okGeometry = ok->geometry();
        release(ok);
    });
    const int result = MesgBoxWidhget::showMessageBox(nullptr, QStringLiteral("提示"),
                                                      QStringLiteral("下载完成"),
                                                      QStringLiteral("知道了"), QString(),
                                                      false, 0);
    QCOMPARE(result, 1);
    QVERIFY(cancelHidden);
    QCOMPARE(okText, QStringLiteral("知道了"));
    QVERIFY(okStyle.contains("msg_cancle1.png"));
    QVERIFY(okStyle.contains("#ffffff"));
    // 0.35 W, 0.68 H, 0.3 W x 0.12 H of 360 x 280, truncated (0.35 * 360 is just below 126).
    QCOMPARE(okGeometry, QRect(125, 190, 108, 33));
}

void TestMesgBoxWidhget::emptyButtonTexts()
{
    QStringList texts;
    whenBoxOpen([&](MesgBoxWidhget *box) {
        texts << box->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->text()
              << box->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->text();
        box->cancle_clicked();
    });
    MesgBoxWidhget::showMessageBox(nullptr, QString(), QString(), QString(), QString(), true, 0);
    QCOMPARE(texts, QStringList() << QString() << QString());
}

void TestMesgBoxWidhget::firstAnswerWins()
{
    // A time-out that fires after a click (both queued in the same turn) must not change it.
    whenBoxOpen([](MesgBoxWidhget *box) {
        // All three calls run in the same turn, before the loop can react; the result stays 1 from
        // the first call.
        box->ok_clicked();
        box->closeBox();
        box->manage_clicked();
    });
    QCOMPARE(MesgBoxWidhget::showMessageBox(nullptr, QString(), QString(), QString(), QString(),
                                            true, 0),
             1);
}

void TestMesgBoxWidhget::boxOnTopOfBoxKeepsEachAnswer()
{
    int inner = -1;
    bool firstClosedWhileSecondOpen = false;
    // The first box times out while the second (opened on top) is still waiting.
    whenBoxOpen([&](MesgBoxWidhget *) {
        whenBoxOpen([&](MesgBoxWidhget *second) {
            // Exactly one box may be visible at that point: the outer box must have closed on its
            // time-out while the inner wait still runs.
            firstClosedWhileSecondOpen = openBoxes().size() == 1 && openBoxes().first() == second;
            second->ok_clicked();
        }, 1400);
        inner = MesgBoxWidhget::showMessageBox(nullptr, QStringLiteral("second"), QString(),
                                               QString(), QString(), true, 0);
    });
    const int outer = MesgBoxWidhget::showMessageBox(nullptr, QStringLiteral("first"), QString(),
                                                     QString(), QString(), true, 1);
    QVERIFY(firstClosedWhileSecondOpen);
    QCOMPARE(inner, 1);
    // The outer call can only return after the inner one does, yet it must still report its own
    // time-out, 0, not the inner 1.
    QCOMPARE(outer, 0);
}

void TestMesgBoxWidhget::ownerDestructionEndsTheWait()
{
    auto *owner = new QWidget;
    // The box is built and shown by hand and exec is called directly, so the owner controls its
    // lifetime, not the static helper.
    auto *box = new MesgBoxWidhget(owner);
    box->setButtonMode(true);
    box->show();
    // Deleting the owner also deletes the box while exec is waiting. exec must return 0 soon
    // after, well under the 5 s bound.
    QTimer::singleShot(0, owner, [owner] { delete owner; });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(box->exec(0), 0);
    QVERIFY(clock.elapsed() < 5000);
}

void TestMesgBoxWidhget::closedFromOutsideEndsTheWait()
{
    // A plain close(), with no button and no time-out, must end the wait with 0.
    whenBoxOpen([](MesgBoxWidhget *box) { box->close(); });
    QCOMPARE(MesgBoxWidhget::showMessageBox(nullptr, QString(), QString(), QString(), QString(),
                                            true, 0),
             0);
}

void TestMesgBoxWidhget::deletedByDeferredDeleteInsideAnotherBox()
{
    // The first box is answered OK and deleted while a second box's loop runs; its caller must
    // still get 1 once the second box is answered.
    int inner = -1;
    bool firstGoneBeforeSecondAnswered = false;
    whenBoxOpen([&](MesgBoxWidhget *first) {
        QPointer<MesgBoxWidhget> watched(first);
        // Using the first box as the timer's context drops the click if the box is already gone.
        // The click runs inside the second box's loop, where the first box is answered and
        // deleted.
        QTimer::singleShot(0, first, [first] { first->ok_clicked(); });
        // watched is copied into the lambda because the enclosing lambda's locals are gone by the
        // time this one runs 200 ms later.
        whenBoxOpen([&firstGoneBeforeSecondAnswered, watched](MesgBoxWidhget *second) {
            firstGoneBeforeSecondAnswered = watched.isNull();
            second->cancle_clicked();
        }, 200);
        inner = MesgBoxWidhget::showMessageBox(nullptr, QStringLiteral("second"), QString(),
                                               QString(), QString(), true, 0);
    });
    const int outer = MesgBoxWidhget::showMessageBox(nullptr, QStringLiteral("first"), QString(),
                                                     QString(), QString(), true, 0);
    // The first box no longer exists when its wait ends; its answer must not be read from it.
    QVERIFY(firstGoneBeforeSecondAnswered);
    QCOMPARE(inner, 0);
    QCOMPARE(outer, 1);
}

void TestMesgBoxWidhget::programQuitClosesTheBox()
{
    QPointer<MesgBoxWidhget> seen;
    whenBoxOpen([&seen](MesgBoxWidhget *box) {
        seen = box;
        // exit(0) ends every running event loop, including the box's. The box must be hidden but
        // not yet deleted, as seen still points to it.
        QCoreApplication::exit(0);
    });
    QCOMPARE(MesgBoxWidhget::showMessageBox(nullptr, QString(), QString(), QString(), QString(),
                                            true, 0),
             0);
    QVERIFY(seen);
    QVERIFY(!seen->isVisible());
}

QTEST_MAIN(TestMesgBoxWidhget)
#include "tst_mesgboxwidhget.moc"
