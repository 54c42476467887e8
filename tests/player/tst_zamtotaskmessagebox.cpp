/*
 * Checks the task prompt box: which picture and back-button style each type shows, and which of
 * the start and go-on buttons appears. It also checks that each button hides the box and sends
 * exactly one signal. Start and go on send theirs once the box is hidden; back and the close
 * button send theirs while it is still up. Two more cases cover a slot on back that deletes the
 * box, and the box keeping the main window's size even while hidden.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "zamtomainwindow.h"
#include "zamtotaskmessagebox.h"

class TstZamtoTaskMessageBox : public QObject
{
    Q_OBJECT

    static void resizeMainWindow(const QSize &size)
    {
        // The main window is a shared instance, so a size set here stays in force for later checks
        // in the same run.
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        window->resize(size);
        window->show();
        // The window is shown and exposed first, so the new size reaches the window system before
        // the box's size is read.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Pending resize events are delivered here so that widgets following the main window have
        // updated before the caller compares sizes.
        QCoreApplication::processEvents();
    }

private slots:
    void lookPerType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("backStyle");
        QTest::addColumn<QString>("otherButton");
        // Each row gives the type, a file name the picture's style sheet must hold, one the back
        // button's style sheet must hold, and the object name of the one extra button expected to
        // show.
        QTest::newRow("start") << 0 << "taskPressed.png" << "taskBack.png" << "pushButtonStart";
        QTest::newRow("go on") << 1 << "taskItemFinish.png" << "taskBack.png" << "pushButtonGoOn";
        // With an empty otherButton, the loop below requires both the start and the go-on button
        // to be hidden.
        QTest::newRow("all done: back looks like the way on") << 2 << "taskFinish.png" << "taskStart.png" << "";
    }
    void lookPerType()
    {
        QFETCH(int, type);
        QFETCH(QString, picture);
        QFETCH(QString, backStyle);
        QFETCH(QString, otherButton);
        QWidget host;
        ZamtoTaskMessageBox box(&host);
        box.setType(TaskMessageBoxType(type), "words");
        QVERIFY(box.pictureLabel()->styleSheet().contains(picture));
        QVERIFY(box.backButton()->styleSheet().contains(backStyle));
        QCOMPARE(box.backButton()->text(), QString("返回"));
        // For each of the two buttons, it must be visible exactly when its object name equals the
        // row's otherButton. A visible one must use the taskStart.png style.
        for (QPushButton *b : {box.startButton(), box.goOnButton()}) {
            QCOMPARE(!b->isHidden(), b->objectName() == otherButton);
            if (!b->isHidden())
                QVERIFY(b->styleSheet().contains("taskStart.png"));
        }

        // An unknown type keeps the last picture and shows no button.
        box.setType(TaskMessageBoxType(9), "other");
        // `picture` is still the previous row's file, so this checks that type 9 left the
        // picture's style sheet untouched.
        QVERIFY(box.pictureLabel()->styleSheet().contains(picture));
        QVERIFY(box.backButton()->isHidden() && box.startButton()->isHidden() && box.goOnButton()->isHidden());
    }

    // The page acts on the signal: start and go on arrive with the box already hidden, back and
    // close while it is still up.
    void buttonsHideAndReport_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("hiddenAtSignal");
        QTest::newRow("start") << 0 << "pushButtonStart" << "start" << true;
        QTest::newRow("go on") << 1 << "pushButtonGoOn" << "goOn" << true;
        QTest::newRow("back") << 1 << "pushButtonBack" << "back" << false;
        QTest::newRow("close") << 0 << "pushButton_close" << "back" << false;
        QTest::newRow("all done") << 2 << "pushButtonBack" << "back" << false;
    }
    void buttonsHideAndReport()
    {
        QFETCH(int, type);
        QFETCH(QString, button);
        QFETCH(QString, signal);
        QFETCH(bool, hiddenAtSignal);
        QWidget host;
        host.resize(960, 600);
        // The box is parented to `host`, which deletes it when the test function returns.
        auto *box = new ZamtoTaskMessageBox(&host);
        box->setType(TaskMessageBoxType(type), "words");
        host.show();
        QStringList seen;
        // Each signal is recorded as "name:hidden", with the bool written as 0 or 1. For example,
        // start seen after hiding gives "start:1".
        auto note = [&](const QString &name) { seen << QString("%1:%2").arg(name).arg(box->isHidden()); };
        connect(box, &ZamtoTaskMessageBox::signal_taskStart, this, [&] { note("start"); });
        connect(box, &ZamtoTaskMessageBox::siganl_taskGoOn, this, [&] { note("goOn"); });
        connect(box, &ZamtoTaskMessageBox::siganl_taskBack, this, [&] { note("back"); });
        // The button is looked up by object name, so the close button is reached as
        // "pushButton_close" even though the box has no getter for it in these tests.
        QTest::mouseClick(box->findChild<QPushButton *>(button), Qt::LeftButton);
        // The list must hold exactly one entry, so a click that sends two signals, or a close that
        // sends something other than back, fails here.
        QCOMPARE(seen, QStringList{QString("%1:%2").arg(signal).arg(hiddenAtSignal)});
        // Whatever the order of hide and signal, the box ends hidden after every button.
        QVERIFY(box->isHidden());
    }

    void backMayTakeTheBoxAway()
    {
        QWidget host;
        auto *box = new ZamtoTaskMessageBox(&host);
        box->setType(TASK_MESSAGE_ALLDONE, "done");
        host.show();
        // The box is the connection's context, and the slot deletes the box from inside its own
        // back signal.
        connect(box, &ZamtoTaskMessageBox::siganl_taskBack, box, [box] { delete box; });
        // QPointer clears itself when the object it points at is destroyed, so it tells whether
        // the slot ran without touching freed memory.
        QPointer<ZamtoTaskMessageBox> guard(box);
        QTest::mouseClick(box->backButton(), Qt::LeftButton);
        QVERIFY(!guard);
    }

    void followsTheMainWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("button");
        // The box is two thirds of the window's width and 60% of its height: 960x600 gives
        // 640x360, and 1920x1200 gives 1280x720. The buttons are 5% of the window's height.
        QTest::newRow("960x600") << QSize(960, 600) << QSize(640, 360) << QSize(170, 30);
        QTest::newRow("1920x1200") << QSize(1920, 1200) << QSize(1280, 720) << QSize(341, 60);
    }
    void followsTheMainWindow()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, box);
        QFETCH(QSize, button);
        // The window starts at a size different from both rows, so each row proves that the box
        // followed a resize made after it was built.
        resizeMainWindow(QSize(1000, 700));
        QWidget host;
        // `prompt` is declared after `host`, so it is destroyed first and removes itself from its
        // parent; this avoids a double delete.
        ZamtoTaskMessageBox prompt(&host);
        prompt.setType(TASK_MESSAGE_START, "words");
        prompt.hide();
        // A hidden box follows too, so it is right when it next shows.
        resizeMainWindow(window);
        // The prompt takes the main window's size, not its parent's; `host` is never resized or
        // shown.
        QCOMPARE(prompt.size(), window);
        QCOMPARE(prompt.box()->size(), box);
        QCOMPARE(prompt.startButton()->size(), button);
        QCOMPARE(prompt.goOnButton()->size(), button);
    }
};

// QTEST_MAIN builds the application object that the widgets and the main window instance need
// before any test runs.
QTEST_MAIN(TstZamtoTaskMessageBox)
#include "tst_zamtotaskmessagebox.moc"
