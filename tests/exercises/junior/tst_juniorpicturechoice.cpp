// The vocabulary picture quiz and the multiple-choice questions: the rows and cues of right and
// wrong answers, each tile's own count of wrong presses, the grid of options, the passage view,
// and presses that come when nothing is asked.

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "mmultiplechoicequestions.h"
#include "multiplechoicequestionsitem.h"
#include "mvocabularyquizpicturewidget.h"
#include "studyrowsink.h"
#include "vocabularyphotofixtures.h"
#include "vocabularyquizpictureitem.h"

using vocabularyfixture::with;

namespace {

// The picture quiz's tiles in the event's order.
QList<VocabularyQuizPictureItem *> pictures(QWidget *page)
{
    // Pending deleteLater calls are run first, so tiles an earlier load queued for deletion are
    // not counted with the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page->findChildren<VocabularyQuizPictureItem *>();
}

// Presses a picture and lets its mark pass.
void press(QWidget *tile)
{
    QTest::mouseClick(tile, Qt::LeftButton);
    // With the mark delay at 0, set in initTestCase, one round of event processing lets the mark
    // pass and the press be reported.
    QCoreApplication::processEvents();
}

MultipleChoiceQuestionsItem *option(MmultipleChoiceQuestions *page, const QString &text)
{
    // This finds an option by its shown text and returns null when no option has that text.
    for (MultipleChoiceQuestionsItem *tile : page->items())
        if (tile->findChild<QLabel *>("labelContent")->text() == text)
            return tile;
    return nullptr;
}

// This is the option's letter label, which is expected to run A, B, C and on in items() order.
QString letter(MultipleChoiceQuestionsItem *tile)
{
    return tile->findChild<QLabel *>("label_options")->text();
}

// "right" or "wrong" for each tile that shows its mark, by the tile's text.
QStringList marks(MmultipleChoiceQuestions *page)
{
    QStringList out;
    for (MultipleChoiceQuestionsItem *tile : page->items()) {
        for (QLabel *l : tile->findChildren<QLabel *>()) {
            // A tile's mark is a visible label whose style sheet points into game/. right.png
            // means right, and any other such picture means wrong. The result is sorted so tile
            // order does not matter.
            if (!l->isHidden() && l->styleSheet().contains("game/"))
                out << tile->findChild<QLabel *>("labelContent")->text() + ": "
                           + (l->styleSheet().contains("right.png") ? "right" : "wrong");
        }
    }
    out.sort();
    return out;
}

} // namespace

class TstJuniorPictureChoice : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void initTestCase()
    {
        CourseServiceFakes::install();
        // Presses then count without a wait. pressWhileAMarkShows raises the delay for itself and
        // sets it back to 0.
        VocabularyQuizPictureItem::setMarkDelay(0);
    }
    void init()
    {
        // The part needs no extra fields, and the log is cleared so each case sees only its own
        // requests.
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    void pictureQuiz_data()
    {
        QTest::addColumn<QList<int>>("pressed");   // tiles in the event's order; 1 is right
        QTest::addColumn<bool>("explanation");      // the event has its "Yes" segment
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QStringList>("rows");
        // over means the question is decided and the page moves on, while false means it still
        // waits for presses.
        QTest::addColumn<bool>("over");
        QTest::newRow("right at once") << QList<int>{1} << true << QStringList{"cue 18"} << QStringList{"1 83012 5"}
                                       << true;
        QTest::newRow("right at once, no explanation")
            << QList<int>{1} << false << QStringList{"cue 18"} << QStringList{"1 83012 5"} << true;
        QTest::newRow("wrong then right") << QList<int>{0, 1} << true << QStringList{"cue 19", "cue 18"}
                                          << QStringList{"1 83012 5"} << true;
        // Two presses on one wrong picture decide the question: "cue 19", then "cue 20", and a
        // wrong row.
        QTest::newRow("one wrong picture twice") << QList<int>{2, 2} << true << QStringList{"cue 19", "cue 20"}
                                                 << QStringList{"0 83013 0"} << true;
        // Two different wrong pictures, each pressed once, only give "cue 19". Neither tile
        // reaches its second press, so nothing is written and nothing ends.
        QTest::newRow("two wrong pictures once each")
            << QList<int>{0, 3} << true << QStringList{"cue 19", "cue 19"} << QStringList{} << false;
        // Tile 0 is pressed, then tile 3, then tile 0 again. Only tile 0's second press gives "cue
        // 20" and ends the question.
        QTest::newRow("each picture counts its own presses")
            << QList<int>{0, 3, 0} << false << QStringList{"cue 19", "cue 19", "cue 20"}
            << QStringList{"0 83011 0"} << true;
    }
    void pictureQuiz()
    {
        QFETCH(QList<int>, pressed);
        QFETCH(bool, explanation);
        QFETCH(QStringList, cues);
        QFETCH(QStringList, rows);
        QFETCH(bool, over);
        StudyRowSink sink;
        QJsonObject e = vocabularyfixture::quizPicture();
        // Removing selectEvents drops the explanation segment that otherwise plays after the
        // answer.
        if (!explanation)
            e.remove("selectEvents");
        MVocabularyQuizPictureWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(e), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u4_quiz 0 2000 item"});
        // The word's audio ending asks nothing of the page.
        CourseServiceFakes::mediaEnds("item");
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        const QList<VocabularyQuizPictureItem *> tiles = pictures(&page);
        QCOMPARE(tiles.size(), 4);
        // Each press is followed by ending its cue, so the next press comes with no cue due.
        for (int i : pressed) {
            press(tiles.at(i));
            CourseServiceFakes::cueEnds(QString());
        }
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        // An undecided quiz schedules nothing.
        if (!over) {
            QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
            return;
        }
        // With an explanation, the page first asks for the select segment and waits for it to end
        // before arming the 100 ms wait.
        if (explanation) {
            QCOMPARE(CourseServiceFakes::requests().last(), QString("audio u4_quiz 2300 5000 select"));
            QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
            CourseServiceFakes::mediaEnds("select");
        }
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 100);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
        // Settled: further presses answer nothing.
        press(tiles.at(1));
        CourseServiceFakes::cueEnds(QString());
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
    }

    // A picture reports its own wrong presses as 0, 1, 0, 1, ...; the right one always 0.
    void pictureCountsItsPresses_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QList<int>>("reported");
        QTest::newRow("wrong picture") << false << QList<int>{0, 1, 0, 1};
        QTest::newRow("right picture") << true << QList<int>{0, 0, 0, 0};
    }
    // The tile is used on its own, with no page. Its signal carries the result, the reported count
    // and the item's id, in that order.
    void pictureCountsItsPresses()
    {
        QFETCH(bool, right);
        QFETCH(QList<int>, reported);
        kivranDataListItem item;
        item.id = 7;
        item.isCorrect = right;
        item.picture = "v_ruler.png";
        VocabularyQuizPictureItem tile;
        tile.setImage(QString(), item);
        QSignalSpy reports(&tile, &VocabularyQuizPictureItem::signal_selectFinish);
        QList<int> seen;
        for (int i = 0; i < reported.size(); ++i) {
            press(&tile);
            // Every press is reported at once with exactly one signal, since the mark delay is 0.
            QCOMPARE(reports.count(), i + 1);
            QCOMPARE(reports.last().at(0).toBool(), right);
            QCOMPARE(reports.last().at(2).toInt(), 7);
            seen << reports.last().at(1).toInt();
        }
        QCOMPARE(seen, reported);
    }

    // A press counts once its mark has passed; presses meanwhile, on it or on another picture,
    // are the same press. A page left meanwhile takes no answer from it.
    void pressWhileAMarkShows_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the same picture") << "same" << QStringList{"cue 18"} << QStringList{"1 83012 5"};
        QTest::newRow("another picture") << "other" << QStringList{"cue 18"} << QStringList{"1 83012 5"};
        QTest::newRow("left, then reused") << "reload" << QStringList{} << QStringList{};
        QTest::newRow("left for good") << "close" << QStringList{} << QStringList{};
    }
    void pressWhileAMarkShows()
    {
        QFETCH(QString, then);
        QFETCH(QStringList, cues);
        QFETCH(QStringList, rows);
        StudyRowSink sink;
        // A 50 ms mark makes the second action fall while the first press's mark still shows.
        VocabularyQuizPictureItem::setMarkDelay(50);
        // The page is made on the heap so it can be closed or deleted at a chosen point.
        auto *page = new MVocabularyQuizPictureWidget;
        page->loadData(exercisetest::event(vocabularyfixture::quizPicture()), 0);
        const QList<VocabularyQuizPictureItem *> tiles = pictures(page);
        // Tile 1 is the right one, so this press on its own gives "cue 18" and a right row.
        QTest::mouseClick(tiles.at(1), Qt::LeftButton);
        if (then == "same") {
            QTest::mouseClick(tiles.at(1), Qt::LeftButton);
        } else if (then == "other") {
            QTest::mouseClick(tiles.at(0), Qt::LeftButton);
        } else {
            // The page is left with stopPlayMedia(false) before the first press's mark has passed.
            page->stopPlayMedia(false);
            if (then == "reload") {
                // The flag is cleared and the same event is loaded again at index 1. The pending
                // press must not answer this new load.
                ZoRouterManager::instance()->setStopMediaFlag(false);
                page->loadData(exercisetest::event(vocabularyfixture::quizPicture()), 1);
            } else {
                page->close();
            }
        }
        // The press counts when its mark has passed, however late a busy machine runs the mark's
        // timer; then nothing more may follow.
        if (!cues.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(exercisetest::cues(CourseServiceFakes::requests()).size(), cues.size(), 30000);
        // 120 ms is longer than the 50 ms mark, so any further report would have arrived by now.
        QTest::qWait(120);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        // The delay and the flag are set back so later tests keep the 0 ms mark and a clear flag.
        delete page;
        ZoRouterManager::instance()->setStopMediaFlag(false);
        VocabularyQuizPictureItem::setMarkDelay(0);
    }

    // A reused page shows only the new event's pictures, and none for an event without any.
    void pictureQuizReused()
    {
        // One page is loaded three times: first with four pictures, then three, then none.
        MVocabularyQuizPictureWidget page;
        page.loadData(exercisetest::event(vocabularyfixture::quizPicture()), 0);
        QJsonObject second = vocabularyfixture::quizPicture();
        QJsonArray items = second.value("items").toArray();
        items.removeLast();
        second.insert("items", items);
        page.loadData(exercisetest::event(second), 1);
        QCOMPARE(pictures(&page).size(), 3);
        page.loadData(exercisetest::event(with(second, "items", QJsonArray())), 2);
        QVERIFY(pictures(&page).isEmpty());
    }

    void choiceGrid_data()
    {
        // cells gives each tile's grid row and column as two digits, in items() order. With 5
        // options the layout has two columns and three rows (00 01 10 11 20). With 7 it has three
        // columns (00 01 02 10 11 12 20).
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("cells");
        QTest::newRow("3") << 3 << "00 01 02";
        QTest::newRow("4") << 4 << "00 01 10 11";
        QTest::newRow("5") << 5 << "00 01 10 11 20";
        QTest::newRow("6") << 6 << "00 01 02 10 11 12";
        QTest::newRow("7") << 7 << "00 01 02 10 11 12 20";
    }
    void choiceGrid()
    {
        QFETCH(int, n);
        QFETCH(QString, cells);
        QJsonArray items;
        // Only option 0 is right; the grid does not depend on which option is right.
        for (int i = 0; i < n; ++i)
            items.append(QJsonObject{{"id", 100 + i}, {"text", QString("Option %1").arg(i)}, {"isCorrect", i == 0}});
        MmultipleChoiceQuestions page;
        page.loadData(exercisetest::event(with(vocabularyfixture::multipleChoice(), "items", items)), 0);
        auto *grid = page.findChild<QGridLayout *>("gridLayout");
        QStringList seen;
        QStringList letters;
        for (MultipleChoiceQuestionsItem *tile : page.items()) {
            int row, column, rowSpan, columnSpan;
            // indexOf finds the tile in the layout, and getItemPosition gives its cell.
            grid->getItemPosition(grid->indexOf(tile), &row, &column, &rowSpan, &columnSpan);
            seen << QString("%1%2").arg(row).arg(column);
            letters << letter(tile);
        }
        QCOMPARE(seen.join(' '), cells);
        // The letters follow the option order, so for n = 5 they read ABCDE.
        QCOMPARE(letters.join(""), QString("ABCDEFG").left(n));
    }

    // Two right options; the answer is checked when two tiles are clicked.
    void choiceAnswers_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QStringList>("marked");   // after the first check, by text
        QTest::addColumn<QString>("row");
        // In the fixture the dictionary and the pencil box are the right options; the ball and the
        // card are wrong.
        const QString dictionary = "Her English dictionary";
        const QString box = "Her yellow pencil box";
        const QString ball = "Her baseball";
        const QString card = "Her school ID card";
        // Two clicks make a check, and both right gives "cue 27 end". The expected row changes
        // when the same two are clicked in the other order.
        QTest::newRow("right") << QStringList{dictionary, box} << QStringList{"cue 27 end"}
                               << QStringList{dictionary + ": right", box + ": right"} << "1 84013 10";
        QTest::newRow("right in the other order") << QStringList{box, dictionary} << QStringList{"cue 27 end"}
                                                  << QStringList{dictionary + ": right", box + ": right"}
                                                  << "1 84011 10";
        // The first check, dictionary and ball, is wrong and gives "cue 26 again". After that cue
        // the try starts afresh, and box with dictionary is then right.
        QTest::newRow("wrong, then right")
            << QStringList{dictionary, ball, box, dictionary} << QStringList{"cue 26 again", "cue 27 end"}
            << QStringList{dictionary + ": right", ball + ": wrong"} << "1 84011 10";
        // A second wrong check ends the question with "cue 26 end" and a wrong row.
        QTest::newRow("wrong twice") << QStringList{dictionary, ball, card, box}
                                     << QStringList{"cue 26 again", "cue 26 end"}
                                     << QStringList{dictionary + ": right", ball + ": wrong"} << "0 84013 10";
        // Clicking the same tile again does not make a pair, so no check comes until box is
        // clicked.
        QTest::newRow("a tile clicked twice counts once")
            << QStringList{dictionary, dictionary, box} << QStringList{"cue 27 end"}
            << QStringList{dictionary + ": right", box + ": right"} << "1 84013 10";
    }
    void choiceAnswers()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, cues);
        QFETCH(QStringList, marked);
        QFETCH(QString, row);
        StudyRowSink sink;
        MmultipleChoiceQuestions page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(vocabularyfixture::multipleChoice()), 0);
        // The opening passage segment is recorded with no tag.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u4_passage 20000 24500"});
        CourseServiceFakes::mediaEnds("");
        QStringList firstMarks;
        for (const QString &text : clicks) {
            const int before = CourseServiceFakes::requests().size();
            QTest::mouseClick(option(&page, text), Qt::LeftButton);
            // A click that only chooses the first of a pair asks for nothing and is skipped.
            if (CourseServiceFakes::requests().size() == before)
                continue;
            const QString last = CourseServiceFakes::requests().last();
            // Marks are taken once, right after the first check's cue is requested.
            if (firstMarks.isEmpty())
                firstMarks = marks(&page);
            if (last.endsWith("again")) {
                CourseServiceFakes::cueEnds("again");
                // A fresh try: new tiles, nothing chosen or marked.
                QCOMPARE(marks(&page), QStringList{});
            }
        }
        QCOMPARE(firstMarks, marked);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        // No row exists yet, because it is written only when the end cue finishes.
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        CourseServiceFakes::cueEnds("end");
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
        // The checked try takes no further clicks.
        for (MultipleChoiceQuestionsItem *tile : page.items())
            QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
    }

    // Without a right option the count of clicks never meets it: the page waits.
    void choiceWithoutRightOption()
    {
        QJsonArray items = vocabularyfixture::multipleChoice().value("items").toArray();
        for (int i = 0; i < items.size(); ++i)
            items.replace(i, with(items.at(i).toObject(), "isCorrect", false));
        MmultipleChoiceQuestions page;
        page.loadData(exercisetest::event(with(vocabularyfixture::multipleChoice(), "items", items)), 0);
        // The opening request is dropped so that any request left must come from the clicks.
        CourseServiceFakes::clearRequests();
        for (MultipleChoiceQuestionsItem *tile : page.items())
            QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(CourseServiceFakes::requests().isEmpty());
        QVERIFY(marks(&page).isEmpty());
    }

    // An option with a file of its own shows that picture instead of a text.
    void pictureOption()
    {
        QJsonArray items = vocabularyfixture::multipleChoice().value("items").toArray();
        items.replace(0, with(items.at(0).toObject(), "media_filename", "v_dictionary.png"));
        MmultipleChoiceQuestions page;
        page.loadData(exercisetest::event(with(vocabularyfixture::multipleChoice(), "items", items)), 0);
        int pictures = 0;
        for (MultipleChoiceQuestionsItem *tile : page.items()) {
            auto *content = tile->findChild<QLabel *>("labelContent");
            // Only the tile whose option has a file shows that picture, and its text stays empty.
            if (content->styleSheet().contains("v_dictionary")) {
                ++pictures;
                QVERIFY(content->text().isEmpty());
            }
        }
        QCOMPARE(pictures, 1);
    }

    // A video question plays nothing and, without an introduction, simply waits for clicks.
    void choiceWithVideo()
    {
        MmultipleChoiceQuestions page;
        page.loadData(exercisetest::event(with(vocabularyfixture::multipleChoice(), "media_type", "video")), 0);
        // Nothing is requested on load, and both clicks are taken with no segment to end first.
        QVERIFY(CourseServiceFakes::requests().isEmpty());
        QTest::mouseClick(option(&page, "Her English dictionary"), Qt::LeftButton);
        QTest::mouseClick(option(&page, "Her yellow pencil box"), Qt::LeftButton);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"cue 27 end"});
    }

    void choicePassage_data()
    {
        QTest::addColumn<bool>("passageFirst");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        // mode 1 keeps the passage closed with the view label on the button. mode 0 opens it at
        // once, with the question hidden and the collapse label showing. Without a passage there
        // is no button, whatever the mode.
        QTest::newRow("passage part, article on") << true << 1 << true << false << QString::fromUtf8("查看原文");
        QTest::newRow("passage part, article off") << true << 0 << true << true << QString::fromUtf8("收起原文");
        QTest::newRow("no passage") << false << 0 << false << false << QString();
    }
    void choicePassage()
    {
        QFETCH(bool, passageFirst);
        QFETCH(int, mode);
        QFETCH(bool, button);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QJsonArray part = passageFirst ? vocabularyfixture::passage() : QJsonArray();
        part.append(vocabularyfixture::multipleChoice());
        MmultipleChoiceQuestions page;
        const QVector<kivranevents> events = exercisetest::events(part);
        // The page gets the whole list before loading its last event, so a passage before the
        // question can be found.
        page.setKivranEvents(events, mode);
        page.loadData(events.last(), events.size() - 1);
        auto *toggle = page.findChild<QPushButton *>("pushButtonText");
        auto *passage = page.findChild<QWidget *>("widget_reading");
        auto *question = page.findChild<QWidget *>("widgetBack");
        QCOMPARE(!toggle->isHidden(), button);
        QCOMPARE(!passage->isHidden(), shown);
        QCOMPARE(!question->isHidden(), !shown);
        if (!button)
            return;
        QCOMPARE(toggle->text(), text);
        // The title and the text come from the passage event, not from the question.
        QVERIFY(page.findChild<QLabel *>("title_label")->text().contains("Where Is Linda's Dictionary?"));
        QVERIFY(page.findChild<QLabel *>("contentLabel")->text().contains("under the bed"));
        // Loading the next question keeps the view; the button switches it.
        page.loadData(events.last(), events.size() - 1);
        QCOMPARE(!passage->isHidden(), shown);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(!passage->isHidden(), !shown);
        QCOMPARE(!question->isHidden(), shown);
        // The button's label names what it will do next, so it swaps whenever the view changes.
        QCOMPARE(toggle->text(), QString::fromUtf8(shown ? "查看原文" : "收起原文"));
    }
};

QTEST_MAIN(TstJuniorPictureChoice)
#include "tst_juniorpicturechoice.moc"
