// The sentence pages: word chips into blanks, a sentence with a blank read aloud, words put in
// order by click or by voice, and words only shown. For right, first wrong and second wrong
// answers: the rows, the cues, what the sentence looks like, the retry and the model sentence;
// and what each page does with the part's introduction.

#include <QGridLayout>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "juniorfixtures.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "mreadandclickfillinwidget.h"
#include "mreadandclicksentenceformationwidget.h"
#include "mreadandspeakfillinsrwidget.h"
#include "mreadandspeaksentenceformationsrwidget.h"
#include "mreadandspeaksentenceformationwidget.h"
#include "passagetestkit.h"
#include "studyrowsink.h"

using namespace passagetest;

namespace {

// Builds the "items" array that events carry, one object per word with "id" and "text". With id 0
// each word is numbered by its place from 1, so {"Good", "morning"} gets ids 1 and 2. With any
// other id every word shares it, so words({...}, 7) gives three items all with id 7. A shared id
// of 0 can't be asked for, because 0 selects place numbering.
QJsonArray words(const QStringList &texts, int id = 0)
{
    QJsonArray items;
    for (int i = 0; i < texts.size(); ++i)
        items.append(QJsonObject{{"id", id ? id : i + 1}, {"text", texts.at(i)}});
    return items;
}

// QList::value returns a default QString for an index out of range, so with no requests logged
// this gives an empty string instead of asserting.
QString lastRequest()
{
    return CourseServiceFakes::requests().value(CourseServiceFakes::requests().size() - 1);
}

} // namespace

// Each test builds one page and feeds it an event through loadData. It then drives the page by
// ending fake cues and media, or by handing it fake speech results. It checks the requests the
// fakes logged, the rows the StudyRowSink collected, the page's label text and the signal_playNext
// count.
class TstJuniorSentences : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    // Installed once for the whole run, so every page constructed in any test talks to the fakes.
    void initTestCase() { CourseServiceFakes::install(); }
    // Runs before each test: a part with no extra data and school 4, then the request log is
    // cleared last. Each test then sees only its own requests, whatever was logged while opening
    // the part or by an earlier test.
    void init()
    {
        exercisetest::openPart(m_root, {});
        setSchool(4);
        CourseServiceFakes::clearRequests();
    }

    // Each click fills the next blank; the full sentence is judged, with one retry that shows
    // the same chips in the same order. In the mastery test the first sentence settles it.
    void fillIn_data()
    {
        // A nonzero value puts the page in mastery test mode with that value as the score for a
        // right answer, as the right test row "1 81012 8" shows.
        QTest::addColumn<int>("testScore"); // 0: not in a test
        QTest::addColumn<QStringList>("clicks"); // "|": the try-again cue ends
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QString>("colour");
        // Two clicks fill both blanks and the sentence is judged right at once: the row's flag 1,
        // its score 10, one playNext cue.
        QTest::newRow("right") << 0 << QStringList{"went", "had"} << QStringList{"1 81012 10"}
                               << QStringList{"cue 18 playNext"} << "#17b6fe";
        // The first wrong try writes no row, only the try-again cue; the single row comes after
        // the second try.
        QTest::newRow("wrong, then right") << 0 << QStringList{"go", "had", "|", "went", "had"}
                                           << QStringList{"1 81012 10"}
                                           << QStringList{"cue 19 playAgain", "cue 18 playNext"} << "#17b6fe";
        // After the second wrong try the row is settled with score 0, the sentence stays red and
        // the playNext cue has a different number from the one after a right answer.
        QTest::newRow("wrong twice") << 0 << QStringList{"go", "have", "|", "had", "went"} << QStringList{"0 81011 0"}
                                     << QStringList{"cue 19 playAgain", "cue 20 playNext"} << "#c50a0a";
        // In test mode no cue is requested at all, right or wrong, and the row's score is the test
        // score 8 instead of 10.
        QTest::newRow("test, right") << 8 << QStringList{"went", "had"} << QStringList{"1 81012 8"} << QStringList{}
                                     << "#17b6fe";
        QTest::newRow("test, wrong") << 8 << QStringList{"went", "have"} << QStringList{"0 81014 0"} << QStringList{}
                                     << "#c50a0a";
    }
    // The data rows above drive this: clicks fill blanks, "|" ends the try-again cue, and
    // afterwards the row, cues, colour, flag, score and next signal are checked in that order.
    void fillIn()
    {
        QFETCH(int, testScore);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cues);
        QFETCH(QString, colour);
        StudyRowSink sink;
        MreadAndClickFillInWidget page;
        // Both fields are set before loadData, so the page is already in test mode when the event
        // loads.
        page.m_isMasteryTest = testScore ? 1 : 0;
        page.m_masteryTestScore = testScore;
        // The spy is attached before loading, so any emission during loading or judging is
        // counted.
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(juniorfixture::fillIn()), 0);
        // Without systems data in the part no introduction plays; the only request is the
        // sentence's own audio segment.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u5_fillin 1000 6400"});
        const QStringList shown = chipTexts(&page);
        // Four chips are shown, and the first one's text begins with "A "; this list is kept to
        // check that the retry shows the same chips in the same order.
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.first().left(2), QString("A "));

        // Word entries click the chip with that text; a "|" entry first checks the red wrong
        // sentence and then ends the try-again cue.
        for (const QString &c : clicks) {
            if (c != "|") {
                QTest::mouseClick(chip(&page, c), Qt::LeftButton);
                continue;
            }
            QVERIFY(page.questionText().contains("#c50a0a"));
            // Ending the playAgain cue is what starts the retry; the checks below would fail if it
            // were ended before the wrong answer was shown.
            CourseServiceFakes::cueEnds("playAgain");
            // The sentence with its blanks again, its audio again, the same chips in the same order.
            QCOMPARE(page.questionText(), juniorfixture::fillIn().value("text").toString());
            QCOMPARE(lastRequest(), QString("audio u5_fillin 1000 6400"));
            QCOMPARE(chipTexts(&page), shown);
            // Every chip must be back to its unchosen background, even the ones clicked on the
            // first try.
            for (ClickItemWidget *c : chips(&page))
                QCOMPARE(c->backPanel()->styleSheet(), QString("background-color: #F4E6C9;"));
        }
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QVERIFY(page.questionText().contains(colour));
        QVERIFY(!page.questionText().contains("#fead00"));
        // The row's first field gives the correct flag and its third field the score; for "0 81011
        // 0" the page must report false and 0.
        QCOMPARE(page.getCorrectFlag(), rows.first().startsWith('1'));
        QCOMPARE(page.getScore(), rows.first().section(' ', 2).toInt());
        // Outside the test the next signal waits for the playNext cue to end; in test mode it has
        // already been emitted at judgement, so the count is checked as 1 either way.
        if (!testScore) {
            QCOMPARE(next.count(), 0);
            CourseServiceFakes::cueEnds("playNext");
        }
        QCOMPARE(next.count(), 1);

        // A judged sentence takes no more words.
        QTest::mouseClick(chip(&page, "went"), Qt::LeftButton);
        QTest::mouseClick(chip(&page, "had"), Qt::LeftButton);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
    }

    // Each row gives the event text with "_" blanks, its answer, the chips clicked and the one row
    // expected.
    void fillInBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("row");
        // With no blank the sentence is already whole, so the first click triggers judgement; it
        // is right because text and answer match.
        QTest::newRow("no blank: judged at the first click")
            << "We had a picnic by the river." << "We had a picnic by the river." << QStringList{"went"} << "1 81011 10";
        // Clicking "went" twice fills both blanks with it, giving "Tom went and went", which is
        // wrong on both tries, so the row is 0.
        QTest::newRow("one chip into two blanks") << "Tom _ and _ all afternoon." << "Tom ran and ran all afternoon."
                                                  << QStringList{"went", "went"} << "0 81011 0";
        // The filled sentence and the answer differ only in whitespace, and the row is still
        // right.
        QTest::newRow("spaces, tabs and line breaks do not count")
            << "We _ a picnic\tby the river." << "We\\had a picnic by\n the river." << QStringList{"had"} << "1 81012 10";
        // "had" against "Had" is judged wrong, so unlike the formation page this comparison keeps
        // case.
        QTest::newRow("case counts") << "We _ a picnic." << "We Had a picnic." << QStringList{"had"} << "0 81012 0";
    }
    void fillInBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(QStringList, clicks);
        QFETCH(QString, row);
        StudyRowSink sink;
        MreadAndClickFillInWidget page;
        page.loadData(exercisetest::event(with(with(juniorfixture::fillIn(), "text", text), "answer", answer)), 0);
        for (const QString &c : clicks)
            QTest::mouseClick(chip(&page, c), Qt::LeftButton);
        // A wrong first try writes no row, so the same clicks are repeated after the try-again cue
        // to settle it; a right first try writes its row at once.
        if (row.startsWith('0')) {
            CourseServiceFakes::cueEnds("playAgain");
            for (const QString &c : clicks)
                QTest::mouseClick(chip(&page, c), Qt::LeftButton);
        }
        // Exactly one row per event, whether it took one try or two.
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
    }

    // The clicked fill-in page takes the introduction and never plays it; the display-only
    // formation page leaves it for the next page; the spoken pages play it first.
    void introduction_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("leftForNextPage");
        // The clicked fill-in takes the introduction from the part but requests only its sentence
        // audio.
        QTest::newRow("click fill-in") << "fill" << QStringList{"audio u5_fillin 1000 6400"} << false;
        QTest::newRow("spoken fill-in") << "speak fill" << QStringList{"audio u3_intro 0 4200"} << false;
        // The clicked formation requests the introduction's segment, tagged "system".
        QTest::newRow("click formation") << "formation" << QStringList{"audio u3_intro 0 4200 system"} << false;
        QTest::newRow("spoken formation") << "speak formation" << QStringList{"audio u3_intro 0 4200"} << false;
        // The display-only formation requests nothing, and the introduction is still in the router
        // for the next page.
        QTest::newRow("formation to look at") << "look" << QStringList{} << true;
    }
    // Each data row names a page type; the page loads its fixture event in a part that has
    // introduction systems, and the requests and the remaining systems data are checked.
    void introduction()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, requests);
        QFETCH(bool, leftForNextPage);
        // The part is reopened with introduction systems, then the log is cleared so only the
        // page's own requests are compared.
        exercisetest::openPart(m_root, {{"systems", juniorfixture::introduction()}});
        CourseServiceFakes::clearRequests();
        // Held through the common base so every page type is deleted when the test ends.
        std::unique_ptr<ZamtoCourseWidgetBase> w;
        QJsonObject e;
        if (page == "fill") {
            w.reset(new MreadAndClickFillInWidget);
            e = juniorfixture::fillIn();
        } else if (page == "speak fill") {
            w.reset(new MReadAndSpeakFillInSrWidget);
            e = juniorfixture::speakFillIn();
        } else if (page == "formation") {
            w.reset(new MReadAndClickSentenceFormationWidget);
            e = juniorfixture::clickFormation();
        } else if (page == "speak formation") {
            w.reset(new MReadAndSpeakSentenceFormationSrWidget);
            e = juniorfixture::speakFormationSr();
        } else {
            w.reset(new MReadAndSpeakSentenceFormationWidget);
            e = juniorfixture::speakFormation();
        }
        w->loadData(exercisetest::event(e), 0);
        QCOMPARE(CourseServiceFakes::requests(), requests);
        // takeSystemsData returns what is still stored: the two introduction entries if the page
        // left them, none if the page took them.
        QCOMPARE(ZoRouterManager::instance()->takeSystemsData().size(), leftForNextPage ? 2 : 0);
    }

    // An event without words to choose shows nothing of the event before and asks nothing.
    void fillInWithoutChips()
    {
        // An event with chips loads first, so the page has chips, a label and an audio request
        // that the empty event must clear.
        StudyRowSink sink;
        MreadAndClickFillInWidget page;
        page.loadData(exercisetest::event(juniorfixture::fillIn()), 0);
        // Loaded at index 1 with an empty items array: chips and label must be cleared and no new
        // audio requested, so the log still holds only the first load's request.
        page.loadData(exercisetest::event(with(juniorfixture::fillIn(), "items", QJsonArray())), 1);
        QVERIFY(chips(&page).isEmpty());
        QVERIFY(labelText(&page, "labelText").isEmpty());
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u5_fillin 1000 6400"});
    }

    // The spoken fill-in: the whole answer is read and coloured as one; before the second try
    // the model sentence plays.
    void speakFillIn_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("label");
        // The speech request the page sends: the whole answer sentence read as one.
        const QString said = "speech My cousin is good at singing, so she joined the school music club. 0";
        const QString blue = "<font color=\"#17B6FE\">My cousin is good at singing, so she joined the school music club.</font>";
        // Same label with the wrong colour, built from the right one so the two differ only in
        // colour.
        const QString red = QString(blue).replace("#17B6FE", "#C50A0A");
        // Overall 60 passes on the first reading, and 59 fails below, so the pass mark lies
        // between them.
        QTest::newRow("60") << QStringList{"60"} << QStringList{said, "cue 18 playNext"} << QStringList{"1 8201 10"}
                            << blue;
        // A failed first reading brings the try-again cue, then the model sentence segment, then a
        // second speech request for the same sentence.
        QTest::newRow("59, then 60") << QStringList{"59", "60"}
                                     << QStringList{said, "cue 19 playAgain", "audio u5_fillin 7000 11200", said,
                                                    "cue 18 playNext"}
                                     << QStringList{"1 8201 10"} << blue;
        QTest::newRow("59 twice") << QStringList{"59", "59"}
                                  << QStringList{said, "cue 19 playAgain", "audio u5_fillin 7000 11200", said,
                                                 "cue 20 playNext"}
                                  << QStringList{"0 8201 0"} << red;
        // Unscored readings settle wrong, and the label keeps the sentence with its blank instead
        // of a coloured answer.
        QTest::newRow("unscored twice") << QStringList{"", ""}
                                        << QStringList{said, "cue 19 playAgain", "audio u5_fillin 7000 11200", said,
                                                       "cue 20 playNext"}
                                        << QStringList{"0 8201 0"}
                                        << "My cousin is good at _, so she joined the school music club.";
    }
    // Each data row gives one or two readings; between them the try-again cue and the model
    // sentence are ended so the next reading starts.
    void speakFillIn()
    {
        QFETCH(QStringList, results);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, rows);
        QFETCH(QString, label);
        StudyRowSink sink;
        MReadAndSpeakFillInSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(juniorfixture::speakFillIn()), 0);
        QCOMPARE(tileTexts(&page).size(), 4);
        for (int i = 0; i < results.size(); ++i) {
            // An empty entry becomes a null QString, an unscored reading; otherwise speechText
            // builds a result with that overall score.
            CourseServiceFakes::speechResult(results.at(i).isEmpty() ? QString()
                                                                     : exercisetest::speechText(results.at(i).toInt()));
            // Only between readings: ending the try-again cue starts the model sentence, and
            // ending that media starts the second reading.
            if (i + 1 < results.size()) {
                CourseServiceFakes::cueEnds("playAgain");
                CourseServiceFakes::mediaEnds("");
            }
        }
        QCOMPARE(CourseServiceFakes::requests(), requests);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(labelText(&page), label);
        // The next signal comes only when the playNext cue ends.
        CourseServiceFakes::cueEnds("playNext");
        QCOMPARE(next.count(), 1);
    }

    // The row names the option that is the whole answer, else the event itself (never an
    // invented id); without a model sentence the second try starts at once.
    void speakFillInRowAndRetry_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QString>("row");
        QJsonObject whole = juniorfixture::speakFillIn();
        QJsonArray items = whole.value("items").toArray();
        // An option whose text, apart from a leading space, is the whole answer; the failed row
        // names its id instead of the event's.
        items.append(QJsonObject{{"id", 82019}, {"text", " My cousin is good at singing, so she joined the school music club."}});
        whole.insert("items", items);
        QTest::newRow("an option is the whole answer") << whole << "0 82019 0";
        // An empty selectEvents object leaves no model sentence, and with no whole-answer option
        // the row falls back to the event's own id.
        QTest::newRow("no option is, no model to play")
            << with(juniorfixture::speakFillIn(), "selectEvents", QJsonObject()) << "0 8201 0";
    }
    // A reading scored 30 fails, the retry runs, and a second reading scored 30 settles the row.
    void speakFillInRowAndRetry()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QString, row);
        StudyRowSink sink;
        MReadAndSpeakFillInSrWidget page;
        page.loadData(exercisetest::event(event), 0);
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        CourseServiceFakes::cueEnds("playAgain");
        // Media is ended only when there is a model sentence; without one the second reading must
        // already have been requested.
        if (event.contains("selectEvents") && !event.value("selectEvents").toObject().isEmpty())
            CourseServiceFakes::mediaEnds("");
        // Two speech requests show that the second try began.
        QCOMPARE(CourseServiceFakes::requests().filter("speech ").size(), 2);
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
    }

    // Placed words make the sentence; it is judged without regard to case, punctuation or
    // extra blanks, with one retry that takes every word back.
    void clickFormation_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("presses"); // "|": the try-again cue ends
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QString>("label");
        // Nine words with "the" twice, so the repeated word must be told apart.
        const QStringList inOrder = {"Could", "you", "tell", "me", "the", "way", "to", "the", "library"};
        QStringList swapped = inOrder;
        // Swapping the second and fourth words gives "Could me tell you the way to the library?".
        swapped.swapItemsAt(1, 3);
        const QString shown = "Could you tell me the way to the library?";
        QTest::newRow("right") << "Could you tell me the way to the library?" << inOrder << QStringList{"1 9 10"}
                               << QStringList{"cue 27 playNext"} << shown;
        // Lower and upper case, a comma, "!" for "?" and extra spaces in the answer still give a
        // right row.
        QTest::newRow("case, punctuation and blanks do not count")
            << "  could YOU tell me,   the way to the Library!" << inOrder << QStringList{"1 9 10"}
            << QStringList{"cue 27 playNext"} << shown;
        QTest::newRow("wrong, then right") << "Could you tell me the way to the library?"
                                           << swapped + QStringList{"|"} + inOrder << QStringList{"1 9 10"}
                                           << QStringList{"cue 26 playAgain", "cue 27 playNext"} << shown;
        // After the second wrong try the playNext cue carries the same number as the try-again
        // cue, and the label shows the wrong sentence in red.
        QTest::newRow("wrong twice") << "Could you tell me the way to the library?" << swapped + QStringList{"|"} + swapped
                                     << QStringList{"0 9 0"} << QStringList{"cue 26 playAgain", "cue 26 playNext"}
                                     << "<font color=red>Could me tell you the way to the library?</font>";
    }
    // Presses place tiles, "|" ends the try-again cue, then the label, rows, cues, flag, late
    // presses and the model sentence are checked.
    void clickFormation()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cues);
        QFETCH(QString, label);
        StudyRowSink sink;
        MReadAndClickSentenceFormationWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(with(juniorfixture::clickFormation(), "answer", answer)), 0);
        // Loading requests the event's audio tagged "init"; the test ends it before any press.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u5_formation 500 3800 init"});
        CourseServiceFakes::mediaEnds("init");
        for (const QString &p : presses) {
            if (p != "|") {
                press(tile(&page, p));
                continue;
            }
            // The retry takes every word back: no tile looks used and the label shows its blanks
            // again.
            CourseServiceFakes::cueEnds("playAgain");
            for (MReadAndClickItemWidget *t : tiles(&page))
                QVERIFY(!looksUsed(t));
            QVERIFY(labelText(&page).startsWith("____________  ____________"));
        }
        QCOMPARE(labelText(&page), label);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(page.getCorrectFlag(), rows.first().startsWith('1'));
        // Presses after the judgement change nothing.
        press(tile(&page, "library", true));
        QCOMPARE(labelText(&page), label);

        // The model sentence, then the next event.
        CourseServiceFakes::cueEnds("playNext");
        QCOMPARE(lastRequest(), QString("audio u5_formation 4000 7000 item"));
        QCOMPARE(next.count(), 0);
        CourseServiceFakes::mediaEnds("item");
        QCOMPARE(next.count(), 1);
        // The model sentence and the move on write no further row.
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
    }

    void clickFormationSentence_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("label");
        // Three blanks of twelve underscores, joined by two spaces, with the sentence's final "!"
        // kept.
        QTest::newRow("nothing placed") << QStringList{} << "____________  ____________  ____________!";
        // The placed word fills the first blank and is capitalised there.
        QTest::newRow("the first word") << QStringList{"morning"} << "Morning  ____________  ____________!";
        // The second press of "morning" takes it back, so "everyone" moves up into the first blank
        // and is capitalised.
        QTest::newRow("placed and taken back") << QStringList{"morning", "everyone", "morning"}
                                               << "Everyone  ____________  ____________!";
    }
    // The sentence becomes "Good morning, everyone!" with three words, and the label and the
    // placed state of "morning" are checked after the presses.
    void clickFormationSentence()
    {
        QFETCH(QStringList, presses);
        QFETCH(QString, label);
        MReadAndClickSentenceFormationWidget page;
        QJsonObject e = juniorfixture::clickFormation();
        e.insert("text", "Good morning, everyone!");
        e.insert("answer", "Good morning, everyone!");
        e.insert("items", words({"Good", "morning", "everyone"}));
        page.loadData(exercisetest::event(e), 0);
        CourseServiceFakes::mediaEnds("init");
        for (int i = 0; i < presses.size(); ++i)
            press(tile(&page, presses.at(i), presses.mid(0, i).count(presses.at(i)) % 2 == 1));
        QCOMPARE(labelText(&page), label);
        // A placed "morning" tile exists only after an odd number of presses of it.
        QCOMPARE(tile(&page, "morning", true) != nullptr, presses.count("morning") % 2 == 1);
    }

    // The first word keeps its id; every later word is numbered by its place from 2 on, so
    // a word that comes twice is told apart.
    void clickFormationIds_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("row");
        // All three items share id 7; "everyone" is the first item and keeps 7, and it is the last
        // word placed.
        QTest::newRow("first word last") << "everyone" << "1 7 10";
        // "morning" is the third item and is numbered 3; in these rows the id matches the last
        // word placed.
        QTest::newRow("third word last") << "morning" << "1 3 10";
    }
    void clickFormationIds()
    {
        QFETCH(QString, last);
        QFETCH(QString, row);
        StudyRowSink sink;
        MReadAndClickSentenceFormationWidget page;
        QJsonObject e = juniorfixture::clickFormation();
        // The answer is chosen so that the word under test is the last one placed.
        e.insert("answer", last == "everyone" ? "Good morning everyone" : "Good everyone morning");
        e.insert("items", words({"everyone", "Good", "morning"}, 7));
        page.loadData(exercisetest::event(e), 0);
        CourseServiceFakes::mediaEnds("init");
        pressTiles(&page, last == "everyone" ? QStringList{"Good", "morning", "everyone"}
                                             : QStringList{"Good", "everyone", "morning"});
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
    }

    // "the" is the first item and the eighth, all items share id 4, and the row's id is 9, the
    // place of "library".
    void clickFormationRepeatedWord()
    {
        StudyRowSink sink;
        MReadAndClickSentenceFormationWidget page;
        page.loadData(exercisetest::event(with(juniorfixture::clickFormation(), "items",
                                             words({"the", "Could", "you", "tell", "me", "way", "to", "the", "library"}, 4))),
                      0);
        CourseServiceFakes::mediaEnds("init");
        pressTiles(&page, {"Could", "you", "tell", "me", "the"});
        // With one "the" placed, one unplaced and one placed tile both exist, so two tiles with
        // the same text are kept apart.
        QVERIFY(tile(&page, "the") && tile(&page, "the", true));
        pressTiles(&page, {"way", "to", "the", "library"});
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 9 10"});
    }

    // The tiles stand in one column for the new junior-middle course, in two elsewhere.
    void tileLayoutBySchool_data()
    {
        // Each row names the container expected visible and the one expected hidden for that page
        // and school.
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("school");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");
        QTest::newRow("click formation, junior middle") << "click" << 4 << "gridWidget" << "widget";
        QTest::newRow("click formation, new junior middle") << "click" << 5 << "widget" << "gridWidget";
        QTest::newRow("spoken formation, junior middle") << "speak" << 4 << "widget_grid" << "widget_vertical";
        QTest::newRow("spoken formation, new junior middle") << "speak" << 5 << "widget_vertical" << "widget_grid";
    }
    // School 4 shows "gridWidget" or "widget_grid", and school 5 the other container.
    void tileLayoutBySchool()
    {
        QFETCH(QString, page);
        QFETCH(int, school);
        QFETCH(QString, shown);
        QFETCH(QString, hidden);
        // Set before the page is built and loaded, so the layout is chosen for this school.
        setSchool(school);
        std::unique_ptr<ZamtoCourseWidgetBase> w;
        if (page == "click") {
            w.reset(new MReadAndClickSentenceFormationWidget);
            w->loadData(exercisetest::event(juniorfixture::clickFormation()), 0);
        } else {
            w.reset(new MReadAndSpeakSentenceFormationSrWidget);
            w->loadData(exercisetest::event(juniorfixture::speakFormationSr()), 0);
        }
        QWidget *on = w->findChild<QWidget *>(shown);
        // isVisibleTo checks visibility relative to the page, so nothing has to be shown on
        // screen.
        QVERIFY(on->isVisibleTo(w.get()) && !w->findChild<QWidget *>(hidden)->isVisibleTo(w.get()));
        // Every event item must appear as a tile inside the visible container.
        QCOMPARE(on->findChildren<MReadAndClickItemWidget *>().size(),
                 exercisetest::event(page == "click" ? juniorfixture::clickFormation() : juniorfixture::speakFormationSr())
                     .items.size());
    }

    // The spoken sentence formation takes its cues from the school type, colours the sentence
    // word by word and plays the model sentence after a settled answer.
    void speakFormation_data()
    {
        QTest::addColumn<int>("school");
        QTest::addColumn<QList<int>>("overalls");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cues");
        // Both schools run the same three cases; only the cue numbers differ by school.
        for (int school : {4, 5}) {
            const bool newCourse = school == 5;
            const QString right = newCourse ? "cue 27 playNext" : "cue 18 playNext";
            const QString again = newCourse ? "cue 26 playAgain" : "cue 19 playAgain";
            const QString settled = newCourse ? "cue 26 playNext" : "cue 20 playNext";
            QTest::newRow(qPrintable(QString("type %1, right").arg(school)))
                << school << QList<int>{60} << QStringList{"1 8401 10"} << QStringList{right};
            QTest::newRow(qPrintable(QString("type %1, wrong then right").arg(school)))
                << school << QList<int>{59, 75} << QStringList{"1 8401 10"} << QStringList{again, right};
            // -1 stands for an unscored reading, which settles the answer wrong.
            QTest::newRow(qPrintable(QString("type %1, wrong twice").arg(school)))
                << school << QList<int>{59, -1} << QStringList{"0 8401 0"} << QStringList{again, settled};
        }
    }
    // Each data row gives one or two readings with the try-again cue between them; then the row,
    // cues, flag, score and model sentence are checked.
    void speakFormation()
    {
        QFETCH(int, school);
        QFETCH(QList<int>, overalls);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cues);
        setSchool(school);
        StudyRowSink sink;
        MReadAndSpeakSentenceFormationSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(juniorfixture::speakFormationSr()), 0);
        // Before any reading, the label shows one blank for each of the seven words in "We usually
        // have lunch at twelve o'clock.", with the final "." kept.
        QCOMPARE(labelText(&page), QString(" ____________  ____________  ____________  ____________  ____________ "
                                           " ____________  ____________."));
        for (int i = 0; i < overalls.size(); ++i) {
            // A negative entry sends a null result; otherwise speechText builds one with that
            // overall score.
            CourseServiceFakes::speechResult(overalls.at(i) < 0 ? QString() : exercisetest::speechText(overalls.at(i)));
            if (i + 1 < overalls.size())
                CourseServiceFakes::cueEnds("playAgain");
        }
        // Each reading sends the same speech request for the model sentence, one per entry.
        QCOMPARE(CourseServiceFakes::requests().filter("speech We usually have lunch at twelve o'clock. 0").size(),
                 overalls.size());
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(page.getCorrectFlag(), rows.first().startsWith('1'));
        QCOMPARE(page.getScore(), rows.first().section(' ', 2).toInt());
        CourseServiceFakes::cueEnds("playNext");
        // After the playNext cue the model segment plays, and the next signal waits for it to end.
        QCOMPARE(lastRequest(), QString("audio u5_formation 8000 11000"));
        QCOMPARE(next.count(), 0);
        CourseServiceFakes::mediaEnds("");
        QCOMPARE(next.count(), 1);
    }

    void speakFormationColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("label");
        // Word scores 80, 40 and 60 colour the three words blue, red and blue, so 60 counts as
        // right; "we" is capitalised.
        QTest::newRow("a score per word, the first word capitalised")
            << "we have lunch." << speechWithWords(70, {80, 40, 60})
            << "<font color=\"#17B6FE\">We</font> <font color=\"#C50A0A\">have</font> <font color=\"#17B6FE\">lunch.</font>";
        // The double space breaks the match between words and word scores, so the whole sentence
        // takes one colour from overall 70 and keeps its lower-case "we".
        QTest::newRow("two blanks in a row: one colour by the overall score")
            << "we have  lunch." << speechWithWords(70, {80, 40, 60}) << "<font color=\"#17B6FE\">we have  lunch.</font>";
        // Without word scores the overall 45 colours the whole sentence red.
        QTest::newRow("no word scores, overall wrong")
            << "we have lunch." << exercisetest::speechText(45) << "<font color=\"#C50A0A\">we have lunch.</font>";
    }
    // The event's text is replaced, one speech result is handed in, and the coloured label is
    // compared.
    void speakFormationColours()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(QString, label);
        MReadAndSpeakSentenceFormationSrWidget page;
        page.loadData(exercisetest::event(with(juniorfixture::speakFormationSr(), "text", text)), 0);
        CourseServiceFakes::speechResult(result);
        QCOMPARE(labelText(&page), label);
    }

    // In the mastery test one reading settles the question: its row, and the next event at once.
    void speakFormationTest_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("row");
        // A passing reading gets the test score 20 set below, and any failing or unscored reading
        // gets 0.
        QTest::newRow("60") << exercisetest::speechText(60) << "1 8401 20";
        QTest::newRow("59") << exercisetest::speechText(59) << "0 8401 0";
        QTest::newRow("unscored") << QString() << "0 8401 0";
    }
    // One reading in mastery mode must write the row and emit next at once, with no cue requested.
    void speakFormationTest()
    {
        QFETCH(QString, result);
        QFETCH(QString, row);
        StudyRowSink sink;
        MReadAndSpeakSentenceFormationSrWidget page;
        page.m_isMasteryTest = 1;
        page.m_masteryTestScore = 20;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(juniorfixture::speakFormationSr()), 0);
        CourseServiceFakes::speechResult(result);
        QCOMPARE(next.count(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
        QCOMPARE(page.getScore(), row.section(' ', 2).toInt());
    }

    // An introduction or model sentence that is no audio segment would never end: the reading
    // starts at once, and a settled answer moves on at once.
    void speakFormationWithoutSegments()
    {
        // An introduction entry with text only and no audio segment.
        QJsonArray intro{QJsonObject{{"type", "system"}, {"text", "Put the words in order and read."}}};
        exercisetest::openPart(m_root, {{"systems", intro}});
        CourseServiceFakes::clearRequests();
        MReadAndSpeakSentenceFormationSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        // An empty selectEvents object removes the model sentence segment.
        page.loadData(exercisetest::event(with(juniorfixture::speakFormationSr(), "selectEvents", QJsonObject())), 0);
        // No introduction audio is requested; the reading is asked for straight away.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech We usually have lunch at twelve o'clock. 0"});
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        // After the playNext cue ends, next is emitted without waiting for any media.
        CourseServiceFakes::cueEnds("playNext");
        QCOMPARE(next.count(), 1);
    }

    // The display-only formation page shows blanks and tiles but reacts to no press, requests
    // nothing and writes no row.
    void formationToLookAt()
    {
        StudyRowSink sink;
        MReadAndSpeakSentenceFormationWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(with(juniorfixture::speakFormation(), "items", words({"Please", "sit", "down"}))), 0);
        // One "_" per word, each after a single space.
        QCOMPARE(labelText(&page), QString(" _ _ _"));
        QCOMPARE(tiles(&page).size(), 3);
        auto *grid = page.findChild<QGridLayout *>("gridLayout");
        // The three tiles take two rows of the grid.
        QCOMPARE(grid->rowCount(), 2);
        // Pressing a tile leaves the label unchanged, since words are only shown here.
        press(tiles(&page).first());
        QCOMPARE(labelText(&page), QString(" _ _ _"));
        // An event with no items at index 1 clears both the label and the tiles.
        page.loadData(exercisetest::event(with(juniorfixture::speakFormation(), "items", QJsonArray())), 1);
        QVERIFY(labelText(&page).isEmpty());
        QVERIFY(tiles(&page).isEmpty());
        QVERIFY(CourseServiceFakes::requests().isEmpty());
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        QCOMPARE(next.count(), 0);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot, each
// data-driven one once per data row.
QTEST_MAIN(TstJuniorSentences)
#include "tst_juniorsentences.moc"
