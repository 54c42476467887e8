/*
 * Checks the course page's top bar: its study clock, trophy flags, part buttons, each school's
 * skin, and the event sentence that takes the clock's place. Every test builds its own
 * TopControlWidget and reaches its parts through findChild by object name, so those names are what
 * tie the tests to the bar's form. Some state is shared across tests: the school type passed to
 * updateWidget, the router's count that the event text test resets and reads, the main window's
 * size behind the scale factor, and toasts, which init closes before each test so toastTexts sees
 * only that test's messages.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "answerrules.h"
#include "coursetestkit.h"
#include "tempdataroot.h"
#include "topcontrolwidget.h"
#include "zamtomainwindow.h"
#include "zoroutermanager.h"

class tst_TopControlWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    // Stops the run with the missing name through qFatal, so a renamed widget shows up at once
    // instead of as a null pointer later; the type defaults to QPushButton.
    template <typename T = QPushButton>
    static T *child(TopControlWidget &bar, const char *name)
    {
        T *w = bar.findChild<T *>(name);
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    // Searches the push buttons under widgetChooseLesson for one with the given text, and returns
    // nullptr when there is none.
    static QPushButton *partButton(TopControlWidget &bar, const QString &text)
    {
        for (QPushButton *b : child<QWidget>(bar, "widgetChooseLesson")->findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

private slots:
    void init() { coursetest::closeToasts(); }

    // A page may show the bar before its first part (the homework prompt): no form text shows.
    void noFormTextBeforeTheFirstPart()
    {
        TopControlWidget bar;
        bar.resize(885, 50);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        for (QLabel *label : bar.findChildren<QLabel *>())
            QVERIFY2(!label->isVisible() || label->text() != QLatin1String("TextLabel"), qPrintable(label->objectName()));
    }

    void studyClock()
    {
        TopControlWidget bar;
        bar.startStudyTime();
        // Calls the private slot directly, once per second of study, instead of waiting for a
        // timer: 3725 ticks are 1 h 2 min 5 s, and the hours field shows once it is not zero.
        for (int i = 0; i < 3725; ++i)
            QVERIFY(QMetaObject::invokeMethod(&bar, "slot_keepTimeout"));
        QCOMPARE(child<QLabel>(bar, "label_time")->text(), QString::fromUtf8("学习时间 01时:02分:05秒"));
        QCOMPARE(bar.getStudyTime(), 3725);
        // Stopping reports the session's length in a toast and sets the count back to 0.
        bar.keepTimeStop();
        QCOMPARE(coursetest::toastTexts(), QStringList{QString::fromUtf8("本次学习01时:02分:05秒")});
        QCOMPARE(bar.getStudyTime(), 0);

        coursetest::closeToasts();
        bar.startStudyTime();
        bar.keepTimeStop();
        QVERIFY(coursetest::toastTexts().isEmpty()); // nothing studied, nothing said
    }

    // The clock reads the part's own time from the moment it starts: zero before the first tick,
    // and zero again when the next part starts, not the time of the part before.
    void studyClockShowsTheRealTimeFromTheStart()
    {
        TopControlWidget bar;
        auto *clock = child<QLabel>(bar, "label_time");
        // Below an hour the clock shows only minutes and seconds, as in this zero text.
        const QString zero = QString::fromUtf8("学习时间 00分:00秒");
        QCOMPARE(clock->text(), zero);
        bar.startStudyTime();
        QCOMPARE(clock->text(), zero);
        // 75 ticks are 1 min 15 s.
        for (int i = 0; i < 75; ++i)
            QVERIFY(QMetaObject::invokeMethod(&bar, "slot_keepTimeout"));
        QCOMPARE(clock->text(), QString::fromUtf8("学习时间 01分:15秒"));
        bar.keepTimeStop();
        bar.startStudyTime();
        QCOMPARE(clock->text(), zero);
    }

    // The rows sit on the edges of AnswerRules::trophies: below 60 no trophy, 60 to 70 one, 71 to
    // 79 two, 80 three.
    void trophies_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("trophies");
        QTest::newRow("59") << 59 << 0;
        QTest::newRow("60") << 60 << 1;
        QTest::newRow("70") << 70 << 1;
        QTest::newRow("71") << 71 << 2;
        QTest::newRow("79") << 79 << 2;
        QTest::newRow("80") << 80 << 3;
    }
    void trophies()
    {
        QFETCH(int, score);
        QFETCH(int, trophies);
        QCOMPARE(AnswerRules::trophies(score), trophies);
        TopControlWidget bar;
        bar.show();
        bar.setTrophyNum(AnswerRules::trophies(score));
        QVERIFY(child<QWidget>(bar, "widget_trophy")->isVisible());
        int lit = 0;
        // A flag counts as lit when its style sheet names trophy_on, and the lit count must equal
        // the trophies for the score.
        for (const char *name : {"label_Flag_1", "label_Flag_2", "label_Flag_3"})
            lit += child<QLabel>(bar, name)->styleSheet().contains("trophy_on") ? 1 : 0;
        QCOMPARE(lit, trophies);
    }

    void partButtons()
    {
        TopControlWidget bar;
        bar.updateWidget(UNIT_HIGH_SCHOOL);
        bar.setCourseNum(3, 0, "old");
        bar.setCourseNum(5, 2, "Part C");
        // Runs the pending deferred deletes, so that the count below finds only the five buttons
        // of the latest setCourseNum call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto buttons = child<QWidget>(bar, "widgetChooseLesson")->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 5);
        // Index 2 of setCourseNum marks the button whose text is "3" as chosen; the button texts
        // start at 1.
        QVERIFY(partButton(bar, "3")->styleSheet().contains("heigh_chooseOn"));
        QVERIFY(partButton(bar, "1")->styleSheet().contains("heigh_chooseOff"));

        QSignalSpy num(&bar, &TopControlWidget::signal_courseNum);
        QSignalSpy back(&bar, &TopControlWidget::signal_back);
        bar.show();
        QTest::mouseClick(partButton(bar, "3"), Qt::LeftButton);
        // Clicking button "3" reports 2, and clicking "pushButton" reports -1 through the same
        // signal while signal_back stays silent.
        QTest::mouseClick(child(bar, "pushButton"), Qt::LeftButton);
        QCOMPARE(num.count(), 2);
        QCOMPARE(num.at(0).first().toInt(), 2);
        QCOMPARE(num.at(1).first().toInt(), -1);
        QCOMPARE(back.count(), 0);
    }

    // Each school's skin, and it survives a later resize of the window.
    void skins_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("chosen");
        // Each row gives a school type, the colour expected in the sentence label, finish button
        // and clock style sheets, and the image name of the chosen part button.
        QTest::newRow("senior-high") << 0 << "#5ac8fc" << "#5ac8fc" << "#113886" << "heigh_chooseOn";
        QTest::newRow("first primary track") << 1 << "#986333" << "#6baa3a" << "#6baa3a"
                                             << "primary_let_start_chooseOn";
        QTest::newRow("second primary track") << 2 << "#986333" << "#3eafba" << "#3eafba"
                                              << "primary_move_on_chooseOn";
        QTest::newRow("other primary") << 3 << "#986333" << "#986333" << "#113886" << "primary_let_start_chooseOn";
        QTest::newRow("new junior-middle") << 5 << "#fead00" << "#fead00" << "#113886" << "middle_chooseOn";
    }
    void skins()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, finish);
        QFETCH(QString, time);
        QFETCH(QString, chosen);
        TopControlWidget bar;
        bar.resize(885, 50);
        bar.show();
        bar.updateWidget(UNIT_ZAMTOSCHOOL_TYPE(type));
        bar.setCourseNum(2, 0, QString());
        // The resize comes after the skin, and posted events are flushed, so the checks below
        // confirm that the resize keeps the skin.
        bar.resize(1100, 60);
        QCoreApplication::sendPostedEvents();
        QVERIFY(child<QLabel>(bar, "label_text")->styleSheet().contains(text));
        QVERIFY(child(bar, "pushButton_finish")->styleSheet().contains(finish));
        QVERIFY(child<QLabel>(bar, "label_time")->styleSheet().contains(time));
        QVERIFY(partButton(bar, "1")->styleSheet().contains(chosen));
        QVERIFY(child(bar, "pushButtonText")->styleSheet().contains("M_text.png"));
    }

    // The shown sentence reads whole inside its box, clear of the box's edges, at the bar's
    // width in a window of 960 and of 1920 pixels.
    void eventTextFitsItsBox_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("text");
        QTest::newRow("two sentences 960") << QSize(960, 600)
                                           << "Where is the library? It is next to the playground.";
        QTest::newRow("long sentence 960")
            << QSize(960, 600)
            << "Where is the library? It is next to the playground, behind the big red building on the hill.";
        QTest::newRow("long sentence 1920")
            << QSize(1920, 1200)
            << "Where is the library? It is next to the playground, behind the big red building on the hill.";
    }
    void eventTextFitsItsBox()
    {
        QFETCH(QSize, window);
        QFETCH(QString, text);
        // The main window's size is what BaseWidget::getScaleFactor works from; QTRY_COMPARE waits
        // until the resize has taken effect before the factor is read.
        ZamtoMainWindow::instance()->resize(window);
        QTRY_COMPARE(ZamtoMainWindow::instance()->size(), window);
        BaseWidget::getScaleFactor();
        TopControlWidget bar;
        const float f = BaseWidget::getScaleFactor();
        // The bar gets its course page size, 885 by 50, times the scale factor.
        bar.resize(int(885 * f), int(50 * f));
        bar.setMaximumHeight(int(50 * f)); // the course page's head holds the bar at its height
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.setEventText(text);
        // Clicking the text button shows the sentence label where the clock was.
        QTest::mouseClick(child(bar, "pushButtonText"), Qt::LeftButton);
        auto *label = child<QLabel>(bar, "label_text");
        QVERIFY(label->isVisible());
        // Gives pending layout work a pass so the label has its final geometry before it is
        // measured.
        QTest::qWait(0);
        const int margin = label->margin();
        // The box is the label's contents rect minus its margin on every side; the word-wrapped
        // height of the text at the box's width must fit within the box's height.
        const QRect box = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap,
                                                               label->text());
        QVERIFY2(needed.height() <= box.height(),
                 qPrintable(QStringLiteral("needs %1 px of %2 (box %3 wide)").arg(needed.height()).arg(box.height()).arg(box.width())));
        QVERIFY2(margin > 0, "the text touches the box's edges");
        // The whole label must lie inside the bar's own rectangle.
        QVERIFY(QRect(QPoint(0, 0), bar.size()).contains(QRect(label->mapTo(&bar, QPoint(0, 0)), label->size())));
        // Puts the shared main window back to 960 by 600 for the tests that follow.
        ZamtoMainWindow::instance()->resize(960, 600);
    }

    void eventText()
    {
        TopControlWidget bar;
        bar.show();
        bar.setEventText(QString());
        QVERIFY(!child(bar, "pushButtonText")->isVisible());

        // Set to zero so that the value read below counts only this test's steps.
        ZoRouterManager::instance()->updateAbcCount(0);
        bar.setEventText("Hello");
        QVERIFY(child(bar, "pushButtonText")->isVisible());
        QTest::mouseClick(child(bar, "pushButtonText"), Qt::LeftButton);
        QVERIFY(child<QLabel>(bar, "label_text")->isVisible());
        QVERIFY(!child<QLabel>(bar, "label_time")->isVisible());
        // The label pads the sentence with two spaces on each side.
        QCOMPARE(child<QLabel>(bar, "label_text")->text(), QString("  Hello  "));
        // The next event brings the clock back.
        bar.setEventText("Next");
        QVERIFY(!child<QLabel>(bar, "label_text")->isVisible());
        QVERIFY(child<QLabel>(bar, "label_time")->isVisible());
        QCOMPARE(ZoRouterManager::instance()->getAbcCount(), 1);

        // A course without English text keeps the button's place empty, not a dark square.
        bar.setShowOrHideEngButton(0);
        QPushButton *textButton = child(bar, "pushButtonText");
        QVERIFY(textButton->isVisible() && !textButton->isEnabled());
        // The grab compares the button's centre pixel with one 3 px to its left, so the disabled
        // button must draw the same colour as the bar behind it.
        const QImage shot = bar.grab().toImage();
        const QPoint centre = textButton->mapTo(&bar, textButton->rect().center());
        const QPoint beside = textButton->mapTo(&bar, QPoint(-3, textButton->height() / 2));
        QCOMPARE(shot.pixelColor(centre).name(), shot.pixelColor(beside).name());

        TopControlWidget newMiddle;
        newMiddle.updateWidget(UNIT_MIDDLE_SCHOOL_NEW);
        newMiddle.show();
        child<QWidget>(newMiddle, "widgetChooseLesson")->hide();
        newMiddle.setEventText("x");
        // A part list already hidden on a new junior-middle bar stays hidden after setEventText.
        QVERIFY(!child<QWidget>(newMiddle, "widgetChooseLesson")->isVisible());
    }
};

QTEST_MAIN(tst_TopControlWidget)
#include "tst_topcontrolwidget.moc"
