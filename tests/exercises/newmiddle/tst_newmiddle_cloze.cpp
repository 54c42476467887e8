// The whole-part cloze: the part ends once however often the passage is rebuilt, the options of a
// blank come in a new order each time it takes the focus, each event counts its own failures, and
// a settled event shows its answer in every one of its blanks.

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "mylabel.h"
#include "mylineedit.h"
#include "newmiddlecoze.h"
#include "studyrowsink.h"

namespace {

QJsonObject option(const QString &text, int id, bool right = false)
{
    return QJsonObject{{"text", text}, {"id", id}, {"isCorrect", right}};
}

// An event whose blank is answered by `right` among `wrong`; options get ids from `firstId`.
QJsonObject clozeEvent(const QString &text, const QString &right, const QStringList &wrong, int firstId, int scores = 5)
{
    QJsonArray items{option(right, firstId, true)};
    for (int i = 0; i < wrong.size(); ++i)
        items.append(option(wrong.at(i), firstId + 1 + i));
    return QJsonObject{{"type", "middle_new_cloze"}, {"text", text}, {"scores", scores}, {"items", items}};
}

QList<MyLineEdit *> blanks(QWidget *page)
{
    QList<MyLineEdit *> out;
    for (MyLineEdit *e : page->findChildren<MyLineEdit *>("blank"))
        if (!e->isHidden() && e->parentWidget() && !e->parentWidget()->isHidden())
            out << e;
    return out;
}

MyLineEdit *blankOf(QWidget *page, int event)
{
    for (MyLineEdit *e : blanks(page))
        if (e->getData().toInt() == event)
            return e;
    return nullptr;
}

QStringList options(QWidget *page)
{
    QStringList out;
    for (MyLabel *l : page->findChildren<MyLabel *>("option"))
        if (!l->isHidden())
            out << l->text();
    return out;
}

MyLabel *optionWithText(QWidget *page, const QString &text)
{
    for (MyLabel *l : page->findChildren<MyLabel *>("option"))
        if (!l->isHidden() && l->text() == text)
            return l;
    return nullptr;
}

// The passage's shown answers (the words in the fill colour).
QStringList fills(QWidget *page)
{
    QStringList out;
    for (QLabel *l : page->findChildren<QLabel *>("word"))
        if (!l->isHidden() && l->parentWidget() && !l->parentWidget()->isHidden() &&
            l->styleSheet().contains("#FEAD02"))
            out << l->text();
    return out;
}

void focus(QWidget *page, int event)
{
    MyLineEdit *edit = blankOf(page, event);
    QVERIFY2(edit, qPrintable(QStringLiteral("no open blank of event %1").arg(event)));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(edit->hasFocus());
    QTRY_VERIFY(page->findChild<QWidget *>("widget_options")->isVisible());
}

void choose(QWidget *page, const QString &text)
{
    MyLabel *l = optionWithText(page, text);
    QVERIFY2(l, qPrintable("no option " + text));
    QTest::mouseClick(l, Qt::LeftButton);
}

} // namespace

class TstNewMiddleCloze : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    void showPage(NewMiddleCoze &page)
    {
        page.resize(960, 520);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
    }

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // Every rebuild that finds no open blank (one per resize) used to ask for the end of the part
    // again, and the course page moves one part on per request.
    void finishesOnce_data()
    {
        QTest::addColumn<bool>("withBlank");
        QTest::newRow("no blank in the part") << false;
        QTest::newRow("last blank settled") << true;
    }
    void finishesOnce()
    {
        QFETCH(bool, withBlank);
        NewMiddleCoze page;
        QSignalSpy finished(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        showPage(page);
        page.setKivranEvents(exercisetest::events(
            {clozeEvent(withBlank ? "I _ a pupil." : "I am a pupil.", "am", {"is", "are"}, 11)}));
        if (withBlank) {
            QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
            focus(&page, 0);
            choose(&page, "am");
            CourseServiceFakes::cueEnds("yes");
            QCOMPARE(fills(&page), QStringList{"am"});
        }
        QTimer *end = exercisetest::playNextTimer(&page);
        QVERIFY(end->isActive());
        QVERIFY(end->remainingTime() > 4000);
        for (int i = 0; i < 30; ++i) {
            page.resize(900 + 10 * (i % 7), 500 + 3 * i);
            QCoreApplication::processEvents();
        }
        exercisetest::fireNow(end);
        QCOMPARE(finished.count(), 1);
        page.resize(1200, 700);
        QCoreApplication::processEvents();
        QVERIFY(!end->isActive());
        QTest::qWait(20);
        QCOMPARE(finished.count(), 1);
    }

    // Leaving the part (the course page stops the page) or loading the next one cancels the end.
    void leavingCancelsTheEnd()
    {
        NewMiddleCoze page;
        QSignalSpy finished(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        page.setKivranEvents(exercisetest::events({clozeEvent("No blanks here.", "x", {}, 1)}));
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
        page.stopPlayMedia(false);
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        page.setKivranEvents(exercisetest::events({clozeEvent("Still none.", "x", {}, 1)}));
        page.setKivranEvents(exercisetest::events({clozeEvent("A _ here.", "blank", {"word"}, 1)}));
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        QTest::qWait(20);
        QCOMPARE(finished.count(), 0);
    }

    void optionsReshufflePerFocus()
    {
        NewMiddleCoze page;
        showPage(page);
        const QStringList words{"at", "in", "on", "by", "for", "with"};
        page.setKivranEvents(exercisetest::events({clozeEvent("We meet _ six.", "at", words.mid(1), 1),
                                                   clozeEvent("It is _ the box.", "in", {"on", "at"}, 11)}));
        QSet<QString> orders;
        for (int i = 0; i < 12 && orders.size() < 2; ++i) {
            focus(&page, i % 2);
            if (i % 2 == 0) {
                QStringList shown = options(&page);
                QCOMPARE(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(words.begin(), words.end()));
                orders.insert(shown.join(','));
            }
            QTest::qWait(3);
        }
        QVERIFY2(orders.size() > 1, "the options kept their order over six showings");
    }

    // The window changes size while the pupil chooses a word for a blank: the passage is laid out
    // anew, and the pupil goes on choosing for the same blank from the same options.
    void resizeKeepsTheBlankBeingAnswered()
    {
        NewMiddleCoze page;
        showPage(page);
        page.setKivranEvents(exercisetest::events({clozeEvent("We meet _ six.", "at", {"in", "on", "by"}, 1),
                                                   clozeEvent("It is _ the box.", "in", {"on", "at"}, 11)}));
        focus(&page, 1);
        const QStringList shown = options(&page);
        for (const QSize &size : {QSize(1400, 900), QSize(960, 520)}) {
            page.resize(size);
            QCoreApplication::processEvents();
            QTRY_VERIFY(blankOf(&page, 1) && blankOf(&page, 1)->hasFocus());
            // The options closed 100 ms after the old blank lost its focus.
            QTest::qWait(200);
            QVERIFY(page.findChild<QWidget *>("widget_options")->isVisible());
            QCOMPARE(options(&page), shown);
        }
        choose(&page, "in");
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(fills(&page), QStringList{"in"});
    }

    // A failure at one event leaves the count of another alone; the second failure at an event
    // settles it with its right word, a row "0" and cue 26 "yes".
    void failuresPerEvent()
    {
        StudyRowSink sink;
        NewMiddleCoze page;
        showPage(page);
        page.setKivranEvents(exercisetest::events({clozeEvent("Tom _ a cat.", "has", {"have"}, 21, 4),
                                                   clozeEvent("They _ dogs.", "have", {"has"}, 31, 6)}));
        focus(&page, 0);
        choose(&page, "have");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).last(), QString("cue 26 again"));
        CourseServiceFakes::cueEnds("again");
        focus(&page, 1);
        choose(&page, "has");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).last(), QString("cue 26 again"));
        CourseServiceFakes::cueEnds("again");
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        focus(&page, 0);
        choose(&page, "have");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).last(), QString("cue 26 yes"));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 21 0"});
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(fills(&page), QStringList{"has"});
        focus(&page, 1);
        choose(&page, "have");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).last(), QString("cue 27 yes"));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList({"0 21 0", "1 31 6"}));
    }

    // An event without a right option (a broken lesson package) settles in its own name: its row
    // must not carry the option id, nor its blank the word, of the blank chosen before it.
    void eventWithoutRightOption()
    {
        StudyRowSink sink;
        NewMiddleCoze page;
        showPage(page);
        const QJsonObject noRight{{"type", "middle_new_cloze"}, {"text", "We _ happy."}, {"scores", 3},
                                  {"content_id", 77}, {"items", QJsonArray{option("is", 41), option("am", 42)}}};
        page.setKivranEvents(exercisetest::events({clozeEvent("Tom _ a cat.", "has", {"have"}, 21, 4), noRight}));
        focus(&page, 0);
        focus(&page, 1);
        choose(&page, "is");
        CourseServiceFakes::cueEnds("again");
        choose(&page, "am");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).last(), QString("cue 26 yes"));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 77 0"});
        CourseServiceFakes::cueEnds("yes");
        QVERIFY(!fills(&page).contains("has"));
        QVERIFY(blankOf(&page, 0));
    }

    // After the first failure the blank shows its options again, in a new showing.
    void againShowsTheOptionsAnew()
    {
        NewMiddleCoze page;
        showPage(page);
        page.setKivranEvents(exercisetest::events({clozeEvent("She _ tea.", "likes", {"like", "liking"}, 1)}));
        focus(&page, 0);
        const QList<MyLabel *> before = page.findChildren<MyLabel *>("option");
        choose(&page, "like");
        CourseServiceFakes::cueEnds("again");
        QVERIFY(page.findChild<QWidget *>("widget_options")->isVisible());
        for (MyLabel *l : before)
            QVERIFY(l->isHidden());
        QCOMPARE(options(&page).size(), 3);
    }

    // Clicks that must not judge: no blank has had the focus; the answer waits for its cue; the
    // blank was settled and the passage laid out anew. A resize keeps the blank being answered.
    void clicksThatDoNotJudge()
    {
        StudyRowSink sink;
        NewMiddleCoze page;
        showPage(page);
        page.setKivranEvents(exercisetest::events({clozeEvent("I _ up.", "get", {"got"}, 1),
                                                   clozeEvent("You _ down.", "sit", {"sat"}, 11)}));
        // The options of event 0 exist (hidden) before any blank is chosen.
        auto *first = page.findChildren<MyLabel *>("option").value(0);
        QVERIFY(first);
        emit first->signal_clickWidgetItem(first);
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());

        focus(&page, 0);
        choose(&page, "get");
        choose(&page, "get");
        choose(&page, "got");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 27 yes"});
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 1);
        CourseServiceFakes::cueEnds("yes");

        focus(&page, 1);
        page.resize(1000, 560);
        QCoreApplication::processEvents();
        CourseServiceFakes::clearRequests();
        choose(&page, "sit");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 27 yes"});
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 2);
        CourseServiceFakes::cueEnds("yes");

        CourseServiceFakes::clearRequests();
        for (MyLabel *option : page.findChildren<MyLabel *>("option"))
            emit option->signal_clickWidgetItem(option);
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 2);
    }

    // Two blanks of one event are settled by one answer; the title event is above the passage.
    void oneAnswerPerEvent()
    {
        NewMiddleCoze page;
        showPage(page);
        QJsonObject title{{"type", "middle_new_cloze"}, {"is_title", 1}, {"text", "My day"}};
        page.setKivranEvents(exercisetest::events({title, clozeEvent("I _ up and _ out.", "get", {"go"}, 1),
                                                   clozeEvent("Then I _ lunch.", "eat", {"eats"}, 11)}));
        QVERIFY(page.findChild<QLabel *>("title_label")->text().contains("My day"));
        QCOMPARE(blanks(&page).size(), 3);
        focus(&page, 1);
        choose(&page, "get");
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(fills(&page), QStringList({"get", "get"}));
        QCOMPARE(blanks(&page).size(), 1);
        QCOMPARE(blanks(&page).first()->getData().toInt(), 2);
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
    }

    void optionColumns_data()
    {
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("optionCount");
        QTest::addColumn<int>("columns");
        QTest::newRow("one event, no options") << 1 << 0 << 1;
        QTest::newRow("one event") << 1 << 3 << 3;
        QTest::newRow("half the events") << 10 << 3 << 5;
        QTest::newRow("options in two rows") << 4 << 4 << 2;
    }
    void optionColumns()
    {
        QFETCH(int, events);
        QFETCH(int, optionCount);
        QFETCH(int, columns);
        QCOMPARE(NewMiddleCoze::optionColumns(events, optionCount), columns);
    }

    // The introduction comes first, then the segment of the event whose blank is current.
    void introductionThenItem()
    {
        QJsonObject part{{"systems", QJsonArray{QJsonObject{{"media_type", "audio"}, {"media_filename", "intro.mp3"},
                                                            {"timeRange", "00:00:01-00:00:02"}}}}};
        exercisetest::openPart(m_root, part);
        CourseServiceFakes::clearRequests();
        NewMiddleCoze page;
        QJsonObject e = clozeEvent("A _.", "b", {"c"}, 1);
        e.insert("media_type", "audio");
        e.insert("media_filename", "text.mp3");
        e.insert("timeRange", "00:00:03-00:00:09");
        page.setKivranEvents(exercisetest::events({e}));
        QVERIFY(CourseServiceFakes::requests().last().startsWith("audio intro "));
        CourseServiceFakes::mediaEnds("system");
        QVERIFY(CourseServiceFakes::requests().last().startsWith("audio text "));
        QVERIFY(CourseServiceFakes::requests().last().endsWith(" item"));
    }
};

QTEST_MAIN(TstNewMiddleCloze)
#include "tst_newmiddle_cloze.moc"
