// The passage panel (its title rules) and the recap sorting: the check that ignores punctuation and
// surrounding blanks, and the final wrong answer that writes its row before the cue and marks the
// misplaced sentences red. Where a dropped sentence goes is tst_newmiddle_drops' table.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exerciseservices.h"
#include "exercisetestkit.h"
#include "mylabel.h"
#include "newmiddlekit.h"
#include "newrecap.h"
#include "readingsritem.h"
#include "studyrowsink.h"

namespace {

// Builds one passage event. `is_title` marks a title candidate, and `type` defaults to
// "reading_sr"; `title_data` changes the type to show that a title event of another type gives no
// title.
QJsonObject reading(const QString &text, int isTitle = 0, const QString &type = "reading_sr")
{
    return QJsonObject{{"type", type}, {"text", text}, {"is_title", isTitle}};
}

// Builds a sorting event with content id 808 and 6 scores. The list order of `sentences` is the
// right order, so rows for it read "<result> 808 <score>", as in "1 808 6" and "0 808 0".
QJsonObject recap(const QStringList &sentences)
{
    QJsonArray items;
    for (const QString &s : sentences)
        items.append(QJsonObject{{"text", s}});
    return QJsonObject{{"type", "middle_new_sort"}, {"content_id", 808}, {"scores", 6}, {"items", items}};
}

QStringList shown(QWidget *page)
{
    // Sentences are sorted by their top edge mapped into the page, so the list follows what the
    // user sees rather than `findChildren` order. Text is trimmed so blanks around a label's text
    // do not count.
    QStringList out;
    QList<MyLabel *> labels = page->findChildren<MyLabel *>("sentence");
    std::sort(labels.begin(), labels.end(), [page](MyLabel *a, MyLabel *b) {
        return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
    });
    for (MyLabel *l : labels)
        out << l->text().trimmed();
    return out;
}

MyLabel *sentence(QWidget *page, const QString &text)
{
    // Returns the first sentence label whose trimmed text matches, or null when none does.
    for (MyLabel *l : page->findChildren<MyLabel *>("sentence"))
        if (l->text().trimmed() == text)
            return l;
    return nullptr;
}

} // namespace

class TstNewMiddleRecap : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Holds one entry per cue played through `ExerciseServices`: the cue number and how many study
    // rows the current group held when the cue started. `init` clears it so each test sees only
    // its own cues.
    QStringList m_cueLog;

private slots:
    void initTestCase()
    {
        CourseServiceFakes::install();
        // Each cue notes how many rows the group had when it started.
        auto cue = ExerciseServices::instance().playCue;
        // The earlier `playCue` is captured by value before being replaced. The row count is the
        // length of the JSON array that `selectStudydata` returns for the current group; for
        // example, `wrongTwice`'s second finish logs "cue 26 after 1 rows", showing the row was
        // written before the cue.
        ExerciseServices::instance().playCue = [this, cue](int num, const QString &flag) {
            m_cueLog << QStringLiteral("cue %1 after %2 rows")
                            .arg(num)
                            .arg(QJsonDocument::fromJson(SqlUtlity::instance()
                                                             ->selectStudydata(ZoRouterManager::instance()->getGroupId())
                                                             .toUtf8())
                                     .array()
                                     .size());
            // Forwarding to the captured cue keeps the fakes' request log and `cueEnds` working.
            cue(num, flag);
        };
    }
    void init()
    {
        // A fresh part for each test, so row counts start from zero.
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
        m_cueLog.clear();
    }

    void title_data()
    {
        // An empty expected title means the label must be hidden. A lone title event gives none,
        // and a title without text takes its `answer`.
        QTest::addColumn<QJsonArray>("events");
        QTest::addColumn<QString>("title");
        QTest::newRow("one title event") << QJsonArray{reading("My school", 1)} << "";
        QTest::newRow("title and text") << QJsonArray{reading("My school", 1), reading("It is big.")} << "My school";
        QTest::newRow("title of another type") << QJsonArray{reading("My school", 1, "text"), reading("It is big.")} << "";
        QTest::newRow("no title") << QJsonArray{reading("It is big."), reading("It is new.")} << "";
        QTest::newRow("title from its answer")
            << QJsonArray{QJsonObject{{"type", "reading_sr"}, {"is_title", 1}, {"answer", "Our town"}}, reading("It is old.")}
            << "Our town";
        QTest::newRow("empty list") << QJsonArray{} << "";
    }
    void title()
    {
        QFETCH(QJsonArray, events);
        QFETCH(QString, title);
        ReadingSrItem panel;
        // A title shown before is replaced or hidden.
        panel.setContent(exercisetest::events({reading("Before", 1), reading("x")}));
        panel.setContent(exercisetest::events(events));
        auto *label = panel.findChild<QLabel *>("title_label");
        // `isHidden` is used because the panel is never shown; `isVisible` would be false for
        // every row.
        QCOMPARE(!label->isHidden(), !title.isEmpty());
        // The title is wrapped in a grey 20px font tag.
        if (!title.isEmpty())
            QCOMPARE(label->text(), "<font color=\"#666666\"  style=\"font-size:20px;\">" + title + "</font>");
    }

    void comparable_data()
    {
        // Blanks at either end and punctuation do not matter to the check, but a changed word
        // does.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("blanks around") << "  I get up at six. " << "I get up at six." << true;
        QTest::newRow("punctuation") << "First, I get up!" << "First I get up" << true;
        QTest::newRow("other words") << "I get up at six." << "I got up at six." << false;
    }
    void comparable()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // Only equality of the two normalised forms is checked, not the exact form `comparable`
        // returns.
        QCOMPARE(NewRecap::comparable(a) == NewRecap::comparable(b), same);
    }

    // Dragging on the real page puts the sentence where it is dropped; a right order writes its
    // row, then cue 27.
    void sortRight()
    {
        StudyRowSink sink;
        NewRecap page;
        const QStringList order{"I get up at six.", "Then I have breakfast.", "At last I go to school."};
        page.resize(900, 520);
        page.loadData(exercisetest::event(recap(order)), 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Each sentence in turn to the very top, last one first: the order comes out right.
        for (int i = order.size() - 1; i >= 0; --i) {
            MyLabel *l = sentence(&page, order.at(i));
            QVERIFY(l);
            newmiddletest::dragLabelTo(l, QPoint(l->x(), -l->height()));
            // Lets the page lay the sentences out again before the next label's position is read.
            QCoreApplication::processEvents();
        }
        QCOMPARE(shown(&page), order);
        QTest::mouseClick(page.findChild<QPushButton *>("pushButton_finish"), Qt::LeftButton);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 808 6"});
        // "after 1 rows" shows the right order's row is in the database before cue 27 starts.
        QCOMPARE(m_cueLog, QStringList{"cue 27 after 1 rows"});
    }

    // A wrong order: cue 26 "chooseAgain", nothing written; the second: the row, then cue 26
    // "end", and the misplaced sentences red.
    void wrongTwice()
    {
        StudyRowSink sink;
        NewRecap page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        const QStringList order{"One.", "Two.", "Three."};
        page.resize(900, 520);
        page.loadData(exercisetest::event(recap(order)), 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // "Three." to the top and "One." to the bottom: nothing is in its place.
        MyLabel *three = sentence(&page, "Three.");
        newmiddletest::dragLabelTo(three, QPoint(three->x(), -three->height()));
        QCoreApplication::processEvents();
        MyLabel *one = sentence(&page, "One.");
        // y 2000 lies below every sentence of a 520-high page, so "One." goes last.
        newmiddletest::dragLabelTo(one, QPoint(one->x(), 2000));
        QCoreApplication::processEvents();
        QStringList expectedOrder{"Three.", "Two.", "One."};
        if (shown(&page) != expectedOrder) {
            // "Two." may have come first from the shuffle: put it in the middle.
            MyLabel *two = sentence(&page, "Two.");
            // Dropping one label height above "One." puts "Two." between the other two.
            newmiddletest::dragLabelTo(two, sentence(&page, "One.")->pos() - QPoint(0, two->height()));
            QCoreApplication::processEvents();
        }
        QCOMPARE(shown(&page), expectedOrder);
        auto *finish = page.findChild<QPushButton *>("pushButton_finish");
        QTest::mouseClick(finish, Qt::LeftButton);
        // The first wrong finish plays its cue with 0 rows, and no row is written later either.
        QCOMPARE(m_cueLog, QStringList{"cue 26 after 0 rows"});
        // Ending the "chooseAgain" cue lets the page take the second click.
        CourseServiceFakes::cueEnds("chooseAgain");
        QTest::mouseClick(finish, Qt::LeftButton);
        QCOMPARE(m_cueLog, QStringList({"cue 26 after 0 rows", "cue 26 after 1 rows"}));
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).last(), QString("cue 26 end"));
        // A wrong result, content id 808 and score 0.
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 808 0"});
        // Against the right order One, Two, Three, only "Two." keeps its index in Three, Two, One,
        // so only it escapes the red.
        QVERIFY(sentence(&page, "Three.")->styleSheet().contains("#ff0000"));
        QVERIFY(!sentence(&page, "Two.")->styleSheet().contains("#ff0000"));
        QVERIFY(sentence(&page, "One.")->styleSheet().contains("#ff0000"));
        CourseServiceFakes::cueEnds("end");
        // Fires the pending play-next timer at once instead of waiting for it.
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
    }

    void passageButton_data()
    {
        // The `displayArticle` value passed to `setKivranEvents` decides whether the passage
        // button area `widget_2` appears.
        QTest::addColumn<int>("displayArticle");
        QTest::addColumn<bool>("button");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
    }
    void passageButton()
    {
        QFETCH(int, displayArticle);
        QFETCH(bool, button);
        NewRecap page;
        page.loadData(exercisetest::event(recap({"One."})), 0);
        page.setKivranEvents(exercisetest::events({reading("Title", 1), reading("Text."), recap({"One."})}), displayArticle);
        page.show();
        // Checked after `show()`, so `isVisible` reflects the widget and all its parents.
        QCOMPARE(page.findChild<QWidget *>("widget_2")->isVisible(), button);
        if (!button)
            return;
        // The button toggles. The first click shows the passage and hides the sentences' scroll
        // area, and the second click hides the passage again.
        QTest::mouseClick(page.findChild<QPushButton *>("pushButtonText"), Qt::LeftButton);
        QVERIFY(page.findChild<QWidget *>("widget_readingSr")->isVisible());
        QVERIFY(!page.findChild<QWidget *>("scrollArea")->isVisible());
        QTest::mouseClick(page.findChild<QPushButton *>("pushButtonText"), Qt::LeftButton);
        QVERIFY(!page.findChild<QWidget *>("widget_readingSr")->isVisible());
    }
};

QTEST_MAIN(TstNewMiddleRecap)
#include "tst_newmiddle_recap.moc"
