// The answer option tile: what a click reports and when, its colours, and the press that comes
// while a click is still being shown.

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "selectitemwidget.h"
#include "zodatamanager.h"

namespace {
// Builds one answer option with the given correctness; the default text and id are the values that
// clicks tests compare against in the reported signal arguments.
kivranDataListItem option(bool right, const QString &text = "In the park near his home.", int id = 51011)
{
    kivranDataListItem item;
    item.isCorrect = right;
    item.text = text;
    item.id = id;
    return item;
}

// Reads the style sheet of the child named "widgetBack"; the pressed, settled and resting colours
// are all looked for here.
QString frameStyle(SelectItemWidget &tile)
{
    return tile.findChild<QWidget *>("widgetBack")->styleSheet();
}

// The timer named "finishTimer" is the one whose timeout the tests treat as the end of a shown
// click.
QTimer *finishTimer(SelectItemWidget &tile)
{
    return tile.findChild<QTimer *>("finishTimer");
}

// Restarting the timer with a zero interval makes its timeout come on the next pass of the event
// loop, not after its full delay; the second processEvents gives work posted during that timeout a
// pass of its own.
void finishNow(SelectItemWidget &tile)
{
    finishTimer(tile)->start(0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
} // namespace

class TstSelectItemWidget : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the frame colour while the click shows, the colour once the finish timer
    // fires, and how many finish signals that timeout brings: a right option stays blue and
    // reports once, and a first wrong click goes red, then grey, and reports nothing.
    void clicks_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<int>("finished");
        QTest::newRow("right") << true << "#17B6FE" << "#17B6FE" << 1;
        QTest::newRow("first wrong greys, reports nothing") << false << "#FA2323" << "#cccccc" << 0;
    }
    void clicks()
    {
        QFETCH(bool, right);
        QFETCH(QString, pressed);
        QFETCH(QString, settled);
        QFETCH(int, finished);
        SelectItemWidget tile;
        tile.setItemInfo("A", option(right), true);
        QSignalSpy item(&tile, &SelectItemWidget::signal_selectItem);
        QSignalSpy finish(&tile, &SelectItemWidget::signal_selectFinish);
        // The item signal comes at the press itself, before any delay, carrying correctness, text
        // and id in that order.
        QTest::mouseClick(&tile, Qt::LeftButton);
        QCOMPARE(item.count(), 1);
        QCOMPARE(item.at(0), (QVariantList{right, QString("In the park near his home."), 51011}));
        QVERIFY2(frameStyle(tile).contains(pressed), qPrintable(frameStyle(tile)));
        QCOMPARE(tile.findChild<QLabel *>("labelText")->styleSheet(), QString("color: #ffffff;"));
        // The shown click lasts 1000 ms, and nothing has finished yet at this point.
        QCOMPARE(finishTimer(tile)->interval(), 1000);
        QCOMPARE(finish.count(), 0);

        finishNow(tile);
        QVERIFY2(frameStyle(tile).contains(settled), qPrintable(frameStyle(tile)));
        QCOMPARE(finish.count(), finished);
    }

    // A wrong tile clicked again after it greyed reports its settled choice a second later.
    void wrongTileClickedAgainReportsItsFinish()
    {
        SelectItemWidget tile;
        tile.setItemInfo("B", option(false), true);
        QSignalSpy finish(&tile, &SelectItemWidget::signal_selectFinish);
        QTest::mouseClick(&tile, Qt::LeftButton);
        finishNow(tile);
        // The second click on the greyed tile turns it red again; only this click's timeout
        // reports a finish, with two arguments, correctness and text, and no id.
        QTest::mouseClick(&tile, Qt::LeftButton);
        QVERIFY(frameStyle(tile).contains("#FA2323"));
        finishNow(tile);
        QCOMPARE(finish.count(), 1);
        QCOMPARE(finish.at(0), (QVariantList{false, QString("In the park near his home.")}));
    }

    // While a click is shown a second press would report the same choice twice.
    void pressDuringTheSecondIsIgnored()
    {
        SelectItemWidget tile;
        tile.setItemInfo("B", option(false), true);
        QSignalSpy item(&tile, &SelectItemWidget::signal_selectItem);
        QSignalSpy finish(&tile, &SelectItemWidget::signal_selectFinish);
        QTest::mouseClick(&tile, Qt::LeftButton);
        // This press comes while the first click's timer is still pending, so it brings no second
        // item signal.
        QTest::mouseClick(&tile, Qt::LeftButton);
        QCOMPARE(item.count(), 1);
        finishNow(tile);
        QCOMPARE(finish.count(), 0);
        QVERIFY(frameStyle(tile).contains("#cccccc"));
    }

    void notClickable()
    {
        SelectItemWidget tile;
        // Built with clickable false and a picture: a click neither reports nor starts the timer,
        // and the picture path becomes the title label's border image.
        tile.setItemInfoWithPicture(":/images/microphoneOn.png", option(true), false);
        QSignalSpy item(&tile, &SelectItemWidget::signal_selectItem);
        QTest::mouseClick(&tile, Qt::LeftButton);
        QCOMPARE(item.count(), 0);
        QVERIFY(!finishTimer(tile)->isActive());
        QCOMPARE(tile.findChild<QLabel *>("labelTitle")->styleSheet(),
                 QString("border-image: url(:/images/microphoneOn.png);"));
        // Coloured speech results go into the content label.
        tile.setContentText("<font color=\"#17B6FE\">I borrow books. </font>");
        QCOMPARE(tile.getContentText(), QString("<font color=\"#17B6FE\">I borrow books. </font>"));
    }

    void restingStyle_data()
    {
        QTest::addColumn<int>("school");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("border");
        QTest::newRow("senior high like type 2") << 0 << "#daf2f5" << "border-bottom: 2px solid #3eafba";
        QTest::newRow("lets start") << 1 << "#b9ea92" << "border-bottom: 2px solid #a0db71";
        QTest::newRow("move on") << 2 << "#daf2f5" << "border-bottom: 2px solid #3eafba";
        QTest::newRow("primary like type 2") << 3 << "#daf2f5" << "border-bottom: 2px solid #3eafba";
        QTest::newRow("junior middle") << 4 << "#fadbb7" << "border-color: #ea953b";
        QTest::newRow("new junior middle") << 5 << "#fadbb7" << "border-color: #ea953b";
    }
    void restingStyle()
    {
        QFETCH(int, school);
        QFETCH(QString, background);
        QFETCH(QString, border);
        // The school type is global state read when the option is set, so each row sets it before
        // building the tile; types 0, 2 and 3 share the teal look, 1 is green, and 4 and 5 are
        // orange with a border colour instead of a bottom border.
        ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(school));
        SelectItemWidget tile;
        tile.setItemInfo("A", option(true), true);
        QVERIFY(frameStyle(tile).contains("background-color: " + background));
        QVERIFY(frameStyle(tile).contains(border));
        // The orange variants do not follow the school.
        tile.setItemInfoWithStyle("A", option(true), true);
        QVERIFY(frameStyle(tile).contains("background-color: #fbdbb5"));
        QVERIFY(frameStyle(tile).contains("border: 1px solid #ec962e"));
        // Set back so that later tests do not inherit this row's school type.
        ZoDataManager::instance()->setSchoolType(UNIT_MIDDLE_SCHOOL);
    }

    void deletedTileNeverFinishes()
    {
        // A 10 ms delay puts the 50 ms wait below well past the moment a living tile would have
        // finished; the usual 1000 ms is restored at the end.
        SelectItemWidget::setFinishDelay(10);
        auto *tile = new SelectItemWidget;
        tile->setItemInfo("A", option(true), true);
        QSignalSpy finish(tile, &SelectItemWidget::signal_selectFinish);
        QTest::mouseClick(tile, Qt::LeftButton);
        tile->deleteLater();
        // Deleted now, before its 10 ms can pass: on a slow machine the wait below may otherwise see
        // the delay's end before the deletion, whichever the event loop takes first.
        const QPointer<SelectItemWidget> alive(tile);
        // Runs the pending deferred delete now, and the QPointer confirms the tile is gone before
        // the wait begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QTest::qWait(50);
        QCOMPARE(finish.count(), 0);
        SelectItemWidget::setFinishDelay(1000);
    }
};

QTEST_MAIN(TstSelectItemWidget)
#include "tst_selectitemwidget.moc"
