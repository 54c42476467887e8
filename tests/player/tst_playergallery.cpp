// The player's pages at the sizes the main window takes: nothing a learner needs may be cut, and
// each page is written to the gallery for a person to look at.

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <limits>

#include "bottomcontrolwidget.h"
#include "layoutcheck.h"
#include "masterytestmainwidget.h"
#include "playerfixture.h"
#include "playerpages.h"
#include "playerservices.h"
#include "recordmanager.h"
#include "resizecase.h"
#include "toolkitinit.h"
#include "topcontrolwidget.h"
#include "userinfomgr.h"
#include "zamtocoursefinish.h"
#include "zamtocoursemainwidget.h"
#include "zamtomainwindow.h"
#include "zamtoscorewidget.h"

namespace {
// Shared sentence for the course page's first event, the unit test's question events and the first
// mastery question, so every page and size shows the same text.
const QString kTwoLines = QStringLiteral("Where is the library? It is next to the playground.");

// An exercise with a picture and a sentence, standing in for the families in the pictures.
class DemoExercise : public ZamtoCourseWidgetBase
{
public:
    // Lays out a picture above a centred sentence; the picture takes the spare height (stretch 1)
    // but never goes below 120 x 120, so the layout check sees a widget that must both grow and
    // shrink with the page.
    DemoExercise() : ZamtoCourseWidgetBase(nullptr)
    {
        setObjectName(QStringLiteral("DemoExercise"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(40, 20, 40, 20);
        picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("picture"));
        // The border-image stretches the score background over the whole label, so the picture
        // always fills whatever size the layout gives it.
        picture->setStyleSheet(QStringLiteral("border-image: url(:/images/score_under60_background.png);"));
        picture->setMinimumSize(120, 120);
        sentence = new QLabel(this);
        sentence->setObjectName(QStringLiteral("sentence"));
        sentence->setAlignment(Qt::AlignCenter);
        layout->addWidget(picture, 1, Qt::AlignCenter);
        layout->addWidget(sentence);
    }
    // Shows only the event's trimmed text; the second argument is ignored.
    void loadData(const kivranevents event, const int) override { sentence->setText(event.text.trimmed()); }

    // Both labels are children of this widget, so they go when it goes; their object names let
    // findChild and the layout reports tell them apart.
    QLabel *picture;
    QLabel *sentence;

protected:
    // Like every family's page, the sentence writes larger in a larger window.
    void resizeEvent(QResizeEvent *event) override
    {
        // The base class handles the new size first, then the scale factor is read again and the
        // 14-point sentence font is set from it, so the font follows the current window and not
        // the previous one.
        ZamtoCourseWidgetBase::resizeEvent(event);
        getScaleFactor();
        setWidgetFont(sentence, 14);
    }
};

// Width of the white inner disc of the badge picture, as a share of the picture's width.
double discShare(const QString &picture)
{
    // A picture that cannot be loaded gives a share of 0, which the caller's check for a share
    // above 0.3 rejects.
    const QImage image(picture);
    if (image.isNull())
        return 0;
    // Scans the middle row outward from the centre while pixels are fully opaque and nearly white
    // (gray above 250). For example, a 200 px wide picture whose white run spans x = 60 to 139
    // gives 80 / 200 = 0.4.
    const int y = image.height() / 2;
    auto white = [&](int x) { return qAlpha(image.pixel(x, y)) == 255 && qGray(image.pixel(x, y)) > 250; };
    int left = image.width() / 2;
    int right = left;
    // Both loops stop at the picture's edges, so a picture that is white all the way across gives
    // a share of 1.
    while (left > 0 && white(left - 1))
        --left;
    while (right + 1 < image.width() && white(right + 1))
        ++right;
    // Adds 1 because both ends of the run are inclusive pixels.
    return double(right - left + 1) / image.width();
}
} // namespace

// Renders each player page at every window size, checks it with the layout and resize checks, and
// writes a gallery picture for each size.
class TstPlayerGallery : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Built once in initTestCase, on top of the temporary data root, and shared by every test that
    // writes a part file.
    std::unique_ptr<PartFiles> m_files;
    // Replaced in init and dropped in cleanup, so each test function starts with its own services.
    std::unique_ptr<QuietServices> m_services;

    // Adds one data row per size from the standard and middle size list, each tagged with that
    // size's tag.
    void addSizes()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardAndMiddleSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }

    // The score page leaves a delay after the test's end (the quiet services make it 10 ms, less
    // than a settle takes on a loaded machine); held, the check and the picture see the score.
    static void holdScorePage() { PlayerServices::instance().masteryLeaveDelayMs = std::numeric_limits<int>::max(); }

    // Gallery and resize names are the page name, an underscore and the size tag, so each size
    // writes its own picture.
    static QString tag(const QString &page, const QSize &size)
    {
        return page + QLatin1Char('_') + LayoutCheck::sizeTag(size);
    }

    // Opens a part of three events on the course page, as the router does.
    ZamtoCourseMainWidget *openPart(int partIndex, int partCount)
    {
        // Writes the part file under id 3 with a text event and a fill-in event, both carrying
        // short sentences.
        QJsonArray events;
        events.append(eventJson("text", {{"text", kTwoLines}}));
        events.append(eventJson("fill_in", {{"text", "It is next to the playground."}}));
        m_files->write(3, QJsonObject{{"part_type", "plain"}, {"events", events}, {"eng", 1}});
        ZoRouterManager *router = ZoRouterManager::instance();
        router->setLessonType("lesson");
        router->setPartCount(partCount);
        // The router reads part 3 back for the given index and count and builds the course page;
        // the cast yields null if that page is not a ZamtoCourseMainWidget, which the callers
        // check.
        router->analysisPartJson(3, partCount, partIndex, QString());
        return qobject_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget());
    }

private slots:
    void initTestCase()
    {
        // The toolkit is set up before any widget or page exists.
        initToolkit();
        m_files.reset(new PartFiles(m_root));
        // Registers the real player pages, then maps every exercise class name to DemoExercise, so
        // any event type opens the picture-and-sentence page.
        registerPlayerPages();
        ExerciseClassRegistry &reg = ExerciseClassRegistry::instance();
        for (const QString &name : exerciseClassNames())
            reg.add(name, [] { return new DemoExercise; });
    }
    void init()
    {
        // Fresh services for every test function.
        m_services.reset(new QuietServices);
        // Clears the pause flag, so a pause set by one test cannot hold back the next.
        ZoRouterManager::instance()->setPauseFlag(false);
    }
    void cleanup() { m_services.reset(); }
    // Empties the registry, so the DemoExercise factories do not outlast this test case.
    void cleanupTestCase() { ExerciseClassRegistry::instance().clear(); }

    // One row per window size.
    void coursePage_data() { addSizes(); }
    void coursePage()
    {
        QFETCH(QSize, size);
        // The window size is set before the part opens, so the page is built at that size.
        LayoutCheck::setMainWindowSize(size);
        ZamtoCourseMainWidget *page = openPart(0, 4);
        QVERIFY(page);
        page->setSchoolType(0);
        // The event text takes the clock's place, as after a press of the text button.
        QTest::mouseClick(page->topControlWidget()->findChild<QPushButton *>("pushButtonText"), Qt::LeftButton);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        // Confirms the click took effect before the picture is taken.
        QVERIFY(page->topControlWidget()->findChild<QLabel *>("label_text")->isVisible());
        // The picture is saved before the layout checks, so it is still written when a check fails
        // and returns early.
        Gallery::save(tag("course_page", size), ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(page);
        YELT_VERIFY_RESIZES(page, QStringLiteral("course_page"));
    }

    // A lesson of ten parts: the round part buttons keep their size and pictures, and the
    // two-digit number still reads whole in its circle. Each school skin has its own circles.
    void tenParts_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("school");
        // Every standard size is crossed with each of the four school values.
        for (const QSize &size : LayoutCheck::standardSizes())
            for (int school : {0, 1, 2, 4})
                QTest::newRow(qPrintable(QStringLiteral("%1 school %2").arg(LayoutCheck::sizeTag(size)).arg(school)))
                    << size << school;
    }
    void tenParts()
    {
        QFETCH(QSize, size);
        QFETCH(int, school);
        LayoutCheck::setMainWindowSize(size);
        // Opens the tenth and last part of ten, so the part buttons run from 1 to 10.
        ZamtoCourseMainWidget *page = openPart(9, 10);
        QVERIFY(page);
        page->setSchoolType(school);
        // The skin styles the buttons made after it, as when the router opens a part.
        page->setCourseNum(10, 9, QString());
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QList<QPushButton *> numbers;
        // Counts only the visible part buttons; exactly ten are expected, one per part.
        for (QPushButton *b : page->topControlWidget()->findChild<QWidget *>("widgetChooseLesson")->findChildren<QPushButton *>())
            if (b->isVisible())
                numbers << b;
        QCOMPARE(numbers.size(), 10);
        // Each button must stay a square whose side is the scaled value of 18.
        const int side = BaseWidget::getScaleValue(18);
        for (QPushButton *b : qAsConst(numbers))
            QCOMPARE(b->size(), QSize(side, side));
        Gallery::save(tag(QStringLiteral("course_page_ten_parts_school%1").arg(school), size), ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(page);
        YELT_VERIFY_RESIZES(page, QStringLiteral("course_page_ten_parts_school%1").arg(school));
    }

    // One row per window size.
    void coursePageRecording_data() { addSizes(); }
    void coursePageRecording()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        ZamtoCourseMainWidget *page = openPart(0, 4);
        page->setSchoolType(4);
        // Signals a recording state, so the bottom bar shows its recording strip, which the next
        // check requires.
        emit RecordManager::instance()->signal_updataRecordState(RECORD_TYPE(0), 59);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        BottomControlWidget *bar = page->bottomControlWidget();
        QVERIFY(bar->findChild<QWidget *>("widgetRecordBack")->isVisible());
        LayoutCheck::exempt(bar->findChild<QWidget *>("label_record_text"),
                            "its prescribed 60 x 30 cannot hold \"录音中...\" at 13 pt");
        Gallery::save(tag("course_page_recording", size), ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(page);
        // The resize faults are collected before the recording state is reset, and only verified
        // after the reset, so a failing resize check cannot leave the page recording for the next
        // row.
        const QStringList resizeFaults = LayoutCheck::resizeCase(page, QStringLiteral("course_page_recording"));
        emit RecordManager::instance()->signal_updataRecordState(RECORD_TYPE(1), 0);
        YELT_VERIFY_RESIZE_FAULTS(resizeFaults);
    }

    // One row per window size.
    void finishPage_data() { addSizes(); }
    void finishPage()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        // Opening the second of two parts makes it the last part, so ending it is expected to show
        // the finish page, which is checked next.
        ZamtoCourseMainWidget *page = openPart(1, 2);
        page->slot_currentCourseFinish();
        QVERIFY(qobject_cast<ZamtoCourseFinish *>(page->currentWidget()));
        LayoutCheck::settle(ZamtoMainWindow::instance());
        Gallery::save(tag("course_finish", size), ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(page);
        YELT_VERIFY_RESIZES(page, QStringLiteral("course_finish"));
    }

    // One row per window size.
    void masteryTest_data() { addSizes(); }
    void masteryTest()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        // An account with a test time and a time per question, so the clock and the ring show them.
        loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
        user.mt_time = 600;
        user.click_time = 30;
        userInfoMgr::instance()->setUserInfo(user);
        ZoRouterManager *router = ZoRouterManager::instance();
        router->joinMThomePage();
        auto *page = qobject_cast<MasteryTestMainWidget *>(router->masteryTestPage()->widget());
        // The mastery page must exist and have its home page before the unit test data is loaded.
        QVERIFY(page && page->homePage());
        // A unit test's first part, read while the rules show: they list its four question types.
        kivrangetClassInfo unitTest;
        unitTest.part_script_type = "mt_middle";
        // The three lists run in parallel by index. Each of the four question types gets one
        // question, its title and one event of its type name carrying the shared sentence.
        kivranKeyRandItem *types[] = {&unitTest.key_rand.vocabulary_quiz_sentence, &unitTest.key_rand.reading_sr,
                                      &unitTest.key_rand.read_and_click_fill_in,
                                      &unitTest.key_rand.read_and_speak_sentence_formation_sr};
        const QStringList titles{"Words", "Reading aloud", "Fill in the blanks", "Speaking: make a sentence"};
        const QStringList typeNames{"vocabulary_quiz_sentence", "reading_sr", "read_and_click_fill_in",
                                    "read_and_speak_sentence_formation_sr"};
        for (int i = 0; i < 4; ++i) {
            types[i]->num_questions = 1;
            types[i]->title = titles.at(i);
            unitTest.events << ev(typeNames.at(i), kTwoLines);
        }
        // The data is loaded before the page is shown, so the home page appears with the four
        // types already listed.
        page->initMTCourseData(unitTest);
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MASTERY_TEST);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        Gallery::save(tag("mastery_home", size), ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(page);
        YELT_VERIFY_RESIZES(page, QStringLiteral("mastery_home"));

        // A part of two text events with a total count of 2, so after the start button is pressed
        // the page counter reads "1/2".
        kivrangetClassInfo part;
        part.part_script_type = "mt_3";
        part.content_totalcount = 2;
        for (const QString &text : {kTwoLines, QStringLiteral("It is next to the playground.")}) {
            kivranevents e = ev("text", text);
            part.events << e;
        }
        page->initMTCourseData(part);
        QTest::mouseClick(page->homePage()->findChild<QPushButton *>("pushButtonStart"), Qt::LeftButton);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY(page->currentWidget());
        QCOMPARE(page->pageText(), QStringLiteral("1/2"));
        Gallery::save(tag("mastery_question", size), ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(page);
        YELT_VERIFY_RESIZES(page, QStringLiteral("mastery_question"));

        // The delay is raised before finishTest starts its leave delay, so the score page stays up
        // for the check and the picture.
        holdScorePage();
        page->finishTest();
        // The score is set after the test is finished.
        page->scoreWidget()->setScore(85);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        Gallery::save(tag("mastery_score", size), ZamtoMainWindow::instance());
        YELT_VERIFY_LAYOUT(page);
        YELT_VERIFY_RESIZES(page, QStringLiteral("mastery_score"));
    }

    // The badge grows with the window, and its text stays on the picture's inner disc.
    void scoreStaysOnTheBadge_data()
    {
        // Every size is crossed with scores of 0, 59, 85 and 100, which covers both badge pictures
        // and the one-, two- and three-digit cases.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("score");
        for (const QSize &size : LayoutCheck::standardAndMiddleSizes())
            for (int score : {0, 59, 85, 100})
                QTest::addRow("%s, %d", qPrintable(LayoutCheck::sizeTag(size)), score) << size << score;
    }
    void scoreStaysOnTheBadge()
    {
        QFETCH(QSize, size);
        QFETCH(int, score);
        LayoutCheck::setMainWindowSize(size);
        // Opens the mastery home page, shows it, starts and at once finishes the test, so only the
        // score page is checked.
        ZoRouterManager::instance()->joinMThomePage();
        auto *page = qobject_cast<MasteryTestMainWidget *>(ZoRouterManager::instance()->masteryTestPage()->widget());
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MASTERY_TEST);
        page->slot_currentCourseStart();
        holdScorePage();
        page->finishTest();
        page->scoreWidget()->setScore(score);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QVERIFY(page->scoreWidget()->isVisible());

        auto *label = page->scoreWidget()->findChild<QLabel *>("scoreLabel");
        // The badge label scales with the window width against 960. At a width of 1440 the factor
        // is 1.5, so the label must be int(210 × 1.5) = 315 px wide.
        const double factor = size.width() / 960.0;
        QCOMPARE(label->width(), int(210 * factor));
        // Scores of 60 and above use the total score picture; lower scores use the under-60
        // picture.
        const double share = discShare(score >= 60 ? ":/images/total_score_background.png"
                                                   : ":/images/score_under60_background.png");
        // Rejects a picture that failed to load (share 0) or a scan that stopped early.
        QVERIFY(share > 0.3);
        // The text's width is compared with the disc's width on the label. With a 315 px label and
        // a share of 0.5, for example, the text may be at most 157.5 px wide.
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(textWidth <= label->width() * share,
                 qPrintable(QString("\"%1\" is %2 px wide, the disc %3 px")
                                .arg(label->text())
                                .arg(textWidth)
                                .arg(label->width() * share)));
    }
};

QTEST_MAIN(TstPlayerGallery)
#include "tst_playergallery.moc"
