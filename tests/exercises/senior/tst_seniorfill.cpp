// The senior-high fill-in and click-ordering pages: which words of a line are blanks, how a pick
// is compared, the retry with reshuffled options, the row named by the completing option, and the
// answer taken once.

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "filllinepage.h"
#include "fillinitemwidget.h"
#include "studyrowsink.h"

namespace {

// An option "text/answer/id".
QJsonObject option(const QString &fields)
{
    // Splitting on '/' turns "x/ , /7" into text "x", answer " , " and id 7; a missing field gives
    // an empty string, and a missing id gives 0.
    const QStringList p = fields.split('/');
    return QJsonObject{{"text", p.value(0)}, {"answer", p.value(1)}, {"id", p.value(2).toInt()}};
}

// Each event is worth 6 points. The items keep the order of the list, so a test can put the right
// option anywhere among the wrong ones.
QJsonObject fillEvent(const QString &text, const QString &answers, const QStringList &options)
{
    QJsonArray items;
    for (const QString &o : options)
        items.append(option(o));
    return QJsonObject{{"type", "fill_in"}, {"text", text}, {"cloze_answer", answers}, {"scores", 6},
                       {"items", items}};
}

// Matches on the shown text, not the answer. The first row that matches wins, and null means no
// option shows that text.
FillInItemWidget *optionShowing(FillLinePage &page, const QString &text)
{
    for (FillInItemWidget *row : page.options())
        if (row->item().text == text)
            return row;
    return nullptr;
}

void choose(FillLinePage &page, const QString &text)
{
    // A missing option fails the test with the word itself as the message.
    FillInItemWidget *row = optionShowing(page, text);
    QVERIFY2(row, qPrintable(text));
    QTest::mouseClick(row, Qt::LeftButton);
}

} // namespace

// Each test builds its own page and StudyRowSink, so the rows it reads back belong to that test's
// group alone.
class TstSeniorFill : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        // Opens a part with no events before every test; the request log is cleared afterwards, so
        // requests made while opening never reach the cue checks.
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // Blanks are "_" words, also in brackets; picks fill them in order and are compared without commas and
    // blanks, letter case counting. "-" : no verdict yet.
    void blanksAndAnswers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("filledBlanks");
        // Picking goes and then bus fills both blanks. The verdict row "1 2 6" is right, names bus
        // (id 2) because that pick completed the line, and carries the event's 6 points.
        QTest::newRow("two blanks") << "He _ to school by _ ." << "goes,bus"
                                    << QStringList{"goes/goes/1", "bus/bus/2", "car/car/3"} << QStringList{"goes", "bus"}
                                    << "1 2 6" << 2;
        // "(_)" is the first blank, so big goes inside the brackets. The answer has one part, so
        // one pick brings the verdict while the second blank stays open.
        QTest::newRow("a blank in brackets is the first") << "(_) is _ ." << "big"
                                                          << QStringList{"big/big/1", "old/old/2"}
                                                          << QStringList{"big"} << "1 1 6" << 1;
        // "__" is not a blank, so fine goes into the lone "_" after "is".
        QTest::newRow("two underscores are no blank") << "It __ is _ ." << "fine"
                                                      << QStringList{"fine/fine/4", "bad/bad/5"} << QStringList{"fine"}
                                                      << "1 4 6" << 1;
        // With an empty cloze_answer, the first pick alone decides. x's answer " , " holds nothing
        // but a comma and blanks, and its row comes out right.
        QTest::newRow("an empty answer: the first pick decides")
            << "_ and _" << "" << QStringList{"x/ , /7", "y/y/8"} << QStringList{"x"} << "1 7 6" << 1;
        // The pick is compared through the option's answer, not its text. "ice,cream" and "ice
        // cream" both become "icecream" once commas and blanks are gone, while the line shows
        // ice-cream.
        QTest::newRow("commas and blanks do not count") << "I like _ ." << "ice cream"
                                                        << QStringList{"ice-cream/ice,cream/9", "tea/tea/10"}
                                                        << QStringList{"ice-cream"} << "1 9 6" << 1;
        // "go" fails against "Go" because letter case counts. A first failure writes no row, which
        // the empty expected row stands for.
        QTest::newRow("case counts, wrong once") << "_ home." << "Go" << QStringList{"go/go/11", "come/come/12"}
                                                 << QStringList{"go"} << "" << 1;
        // The answer has three parts but only two picks are made, so no cue plays yet, and the
        // line shows two filled blanks.
        QTest::newRow("more parts than picks made: no verdict")
            << "_ _ _" << "a,b,c" << QStringList{"a/a/1", "b/b/2", "c/c/3"} << QStringList{"a", "b"} << "-" << 2;
    }
    void blanksAndAnswers()
    {
        QFETCH(QString, text);
        QFETCH(QString, answers);
        QFETCH(QStringList, options);
        QFETCH(QStringList, clicks);
        QFETCH(QString, row);
        QFETCH(int, filledBlanks);
        StudyRowSink sink;
        heighSchoolFill_in page;
        page.loadData(exercisetest::event(fillEvent(text, answers, options)), 0);
        for (const QString &c : clicks)
            choose(page, c);
        // Each filled blank is wrapped in its own span, so counting "<span" counts the filled
        // blanks.
        QCOMPARE(page.displayText().count("<span"), filledBlanks);
        if (row == "-") {
            QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
            return;
        }
        QCOMPARE(exercisetest::rows(sink.groupId()), row.isEmpty() ? QStringList() : QStringList{row});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()),
                 QStringList{row.isEmpty() ? "cue 19 chooseAgain" : "cue 18"});
        // The picks turn #17b6fe for a right verdict and #c50a0a for a wrong one, and no pick
        // keeps #fead00 once the verdict is in.
        QVERIFY(page.displayText().contains(row.isEmpty() ? "#c50a0a" : "#17b6fe"));
        QVERIFY(!page.displayText().contains("#fead00"));
        // Only the bracket row contains "(_)". Its pick must sit between the brackets, not beside
        // them.
        if (text.contains("(_)"))
            QVERIFY(page.displayText().contains("(<span style='color:#17b6fe'>big</span>)"));
    }

    // A wrong attempt brings new, reshuffled rows and an empty line; the fail count stays, so
    // the second wrong attempt settles with a row named by the option that completed it.
    void retryKeepsTheCount()
    {
        StudyRowSink sink;
        heighSchoolFill_in page;
        page.loadData(exercisetest::event(fillEvent("I _ you _ .", "see,soon",
                                                    {"see/see/1", "soon/soon/2", "sea/sea/3", "son/son/4"})),
                      0);
        // sea instead of see makes this first attempt wrong, even though soon is right.
        choose(page, "sea");
        choose(page, "soon");
        // The old rows are kept here to prove that the retry builds new ones.
        const QList<FillInItemWidget *> before = page.options();
        CourseServiceFakes::cueEnds("chooseAgain");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the retry there are four new enabled rows, none of them from before, and both
        // blanks are back to "_____".
        QCOMPARE(page.options().size(), 4);
        for (FillInItemWidget *row : page.options())
            QVERIFY(!before.contains(row) && row->isEnabled());
        QCOMPARE(page.displayText().count("_____"), 2);
        choose(page, "see");
        choose(page, "son");
        // The second wrong attempt settles the event: son (id 4) completed it, so the row is "0 4
        // 0", and cue 20 follows the earlier chooseAgain.
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 4 0"});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), (QStringList{"cue 19 chooseAgain", "cue 20"}));
    }

    // After the verdict the options left take no answer, also once the cue has ended; a "No" reply
    // without media does not hold the pupil: the next event follows.
    void answeredOnce()
    {
        StudyRowSink sink;
        QJsonObject e = fillEvent("_ is here.", "Tom", {"Tom/Tom/1", "Ann/Ann/2"});
        // Only the "Yes" reply has media. The settled wrong answer therefore takes the "No" path,
        // which has none, and goes on through the play-next timer.
        e.insert("selectEvents", QJsonObject{{"Yes", QJsonObject{{"media_type", "audio"}, {"media_filename", "yes.mp3"},
                                                                  {"timeRange", "00:01:000-00:03:000"}}}});
        heighSchoolFill_in page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(e), 0);
        choose(page, "Ann");
        CourseServiceFakes::cueEnds("chooseAgain");
        choose(page, "Ann");
        const QString judged = page.displayText();
        CourseServiceFakes::cueEnds("");
        FillInItemWidget *left = optionShowing(page, "Tom");
        // The Tom row is re-enabled by hand and its slot is called directly. This shows that the
        // page itself refuses a pick after the verdict, not just the disabled widget.
        left->setEnabled(true);
        page.slot_chooseFinish(left->item());
        QCOMPARE(page.displayText(), judged);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 2 0"});
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
    }

    // The question's audio holds the options back until it ends; the last event of the part shows
    // the panel of the group's right rows.
    void questionAudioAndPanel()
    {
        StudyRowSink sink;
        QJsonObject e = fillEvent("_ morning.", "Good", {"Good/Good/5", "Bad/Bad/6"});
        e.insert("media_type", "audio");
        e.insert("media_filename", "q.mp3");
        e.insert("timeRange", "00:01:000-00:04:000");
        heighSchoolFill_in page;
        // The part holds two events, and loading index 1 makes this the last one, so its end shows
        // the panel.
        page.setKivranEvents(exercisetest::events(QJsonArray{e, e}));
        page.loadData(exercisetest::event(e), 1);
        // The timeRange 00:01:000 to 00:04:000 is requested as 1000 to 4000 milliseconds.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio q 1000 4000 item"});
        QVERIFY(!page.findChild<QWidget *>("fillChioseLeftWidget")->isEnabled());
        CourseServiceFakes::mediaEnds("item");
        QVERIFY(page.findChild<QWidget *>("fillChioseLeftWidget")->isEnabled());
        choose(page, "Good");
        CourseServiceFakes::cueEnds("");
        QVERIFY(page.findChild<QWidget *>("widget_result")->isVisibleTo(&page));
        // The group's single right row, from this event, out of the part's two events gives 1/2.
        QCOMPARE(page.findChild<QLabel *>("label_result")->text(), QString::fromUtf8("正确率为 1/2"));
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 3000);
    }

    // Click ordering: one blank per option, every option clicked in the answer's order.
    void clickOrdering()
    {
        StudyRowSink sink;
        // The options are listed out of order and clicked in the answer's order. The text is never
        // shown, and the blanks come from the three options.
        QJsonObject e = fillEvent("not shown", "I,am,here", {"am/am/2", "here/here/3", "I/I/1"});
        e.insert("type", "click_ordering");
        e.insert("media_type", "video");
        heightSchoolFillOrderWidget page;
        page.loadData(exercisetest::event(e), 0);
        QVERIFY(!page.displayText().contains("not shown"));
        QCOMPARE(page.displayText().count("_____"), 3);
        // With video media the options are usable at once, unlike the audio question, which holds
        // them back.
        QVERIFY(page.findChild<QWidget *>("fillChioseLeftWidget")->isEnabled());
        for (const char *w : {"I", "am", "here"})
            choose(page, w);
        // here (id 3) is the last click and completes the order, so it names the right row with 6
        // points.
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 3 6"});
    }
};

QTEST_MAIN(TstSeniorFill)
#include "tst_seniorfill.moc"
