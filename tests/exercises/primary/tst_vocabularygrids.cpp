// The three vocabulary grids and their word card: the cards fill two a row, the card's trophies
// and looks; look-and-repeat going through the words by itself, a row per judged word with that
// word's ids, one retry per word, a click jumping to a word, the part ended after the last word.

#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "gridfixtures.h"
#include "studyrowsink.h"
#include "vocabularylookandrepeat.h"
#include "vocabularylookandrepeatitem.h"
#include "vocabularylooklisten.h"
#include "wordrepetitionsr.h"
#include "zodatamanager.h"

namespace {

QList<VocabularyLookAndRepeatItem *> cards(VocabularyGridPage &page)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page.items();
}

// One word of look-and-repeat through its steps "record", "replay", "sr", up to its score.
void speakWord(int overall)
{
    CourseServiceFakes::mediaEnds("clickEvent");
    CourseServiceFakes::recordingStops();
    CourseServiceFakes::playbackStops();
    CourseServiceFakes::speechResult(exercisetest::speechText(overall));
}

bool partFinishPending(ZamtoCourseWidgetBase *page, int ms)
{
    QTimer *timer = exercisetest::playNextTimer(page);
    return timer && timer->isActive() && timer->interval() == ms;
}

QString flagStyle(VocabularyLookAndRepeatItem *card, const char *name)
{
    return card->findChild<QLabel *>(QLatin1String(name))->styleSheet();
}

// Lit trophies on a card, -1 while its row is hidden.
int litTrophies(VocabularyLookAndRepeatItem *card)
{
    if (!card->findChild<QWidget *>("widget_Flag")->isVisibleTo(card))
        return -1;
    int lit = 0;
    for (const char *name : {"labelFlag", "labelFlag_3", "labelFlag_4"})
        lit += flagStyle(card, name).contains("trophy_on") ? 1 : 0;
    return lit;
}

bool selected(VocabularyLookAndRepeatItem *card)
{
    return card->findChild<QWidget *>("widgetBg")->styleSheet().contains("#986333");
}

std::unique_ptr<VocabularyGridPage> grid(const QString &kind)
{
    if (kind == "listen")
        return std::unique_ptr<VocabularyGridPage>(new VocabularyLookListen);
    return std::unique_ptr<VocabularyGridPage>(new WordRepetitionSr);
}

} // namespace

class TstVocabularyGrids : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<kivranevents>("kivranevents");
        CourseServiceFakes::install();
    }
    void init()
    {
        ZoRouterManager::instance()->setStopMediaFlag(false);
        CourseServiceFakes::clearRequests();
    }

    // Five words: cards 0 and 1, 2 and 3, then card 4 alone in the first column.
    void cardsFillTwoARow()
    {
        exercisetest::openPart(m_root, gridfixture::part(5));
        VocabularyLookAndRepeat page;
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        const QList<VocabularyLookAndRepeatItem *> list = cards(page);
        QCOMPARE(list.size(), 5);
        auto *grid = page.findChild<QGridLayout *>("gridLayout");
        const QList<QPair<int, int>> cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}};
        for (int i = 0; i < list.size(); ++i) {
            int row = -1, column = -1, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(list.at(i)), &row, &column, &rs, &cs);
            QCOMPARE(qMakePair(row, column), cells.at(i));
            QCOMPARE(list.at(i)->index(), i);
        }
        // A second load rebuilds the grid: the old cards neither stay nor answer.
        exercisetest::openPart(m_root, gridfixture::part(2));
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        QCOMPARE(cards(page).size(), 2);
        QCOMPARE(page.findChildren<VocabularyLookAndRepeatItem *>().size(), 2);
    }

    // The trophy row: hidden on a new card; n lit in the order of the three places; 0 shows three
    // unlit; a value outside 0..3 only shows the row.
    void cardTrophies_data()
    {
        QTest::addColumn<QList<int>>("set");
        QTest::addColumn<QStringList>("lit");
        QTest::newRow("two") << QList<int>{2} << QStringList{"on", "on", "off"};
        QTest::newRow("none") << QList<int>{0} << QStringList{"off", "off", "off"};
        QTest::newRow("three") << QList<int>{3} << QStringList{"on", "on", "on"};
        QTest::newRow("four on a new card") << QList<int>{4} << QStringList{"on", "on", "on"};
        QTest::newRow("four keeps the last") << QList<int>{1, 4} << QStringList{"on", "off", "off"};
        QTest::newRow("minus one keeps the last") << QList<int>{2, -1} << QStringList{"on", "on", "off"};
    }
    void cardTrophies()
    {
        QFETCH(QList<int>, set);
        QFETCH(QStringList, lit);
        VocabularyLookAndRepeatItem card;
        auto *row = card.findChild<QWidget *>("widget_Flag");
        QVERIFY(!row->isVisibleTo(&card));
        for (int n : set)
            card.setTrophy(n);
        QVERIFY(row->isVisibleTo(&card));
        const char *names[] = {"labelFlag", "labelFlag_3", "labelFlag_4"};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(card.findChild<QLabel *>(names[i])->isVisibleTo(&card));
            QVERIFY2(flagStyle(&card, names[i]).contains("trophy_" + lit.at(i)), names[i]);
        }
    }

    // The card shows its word's picture, framed when selected, and reports a press with its word
    // and place.
    void cardLookAndPress()
    {
        exercisetest::openPart(m_root, {});
        VocabularyLookAndRepeatItem card;
        card.bindData(exercisetest::event(gridfixture::word(3)), 3);
        auto *picture = card.findChild<QWidget *>("widgetBg");
        QVERIFY(picture->styleSheet().contains("w3"));
        QVERIFY(!picture->styleSheet().contains("#986333"));
        card.setSelectedStyle();
        QVERIFY(picture->styleSheet().contains("border:2px solid #986333;background-color:#d5c9a7;"));
        QVERIFY(picture->styleSheet().contains("w3"));
        card.setNormalStyle();
        QVERIFY(!picture->styleSheet().contains("#986333"));
        QSignalSpy pressed(&card, &VocabularyLookAndRepeatItem::signal_searchItem);
        QTest::mouseClick(&card, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(1).toInt(), 3);
        QCOMPARE(pressed.at(0).at(0).value<kivranevents>().text, QString("dog"));
    }

    // Three words passed at once: each word's sound, its steps, its own row (its own ids, not
    // the loaded event's), and 200 ms after the third cue the part ends; no next event is asked.
    void lookAndRepeatGoesThroughTheWords()
    {
        exercisetest::openPart(m_root, gridfixture::part(3));
        StudyRowSink sink;
        VocabularyLookAndRepeat page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        QSignalSpy finish(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        page.loadData(exercisetest::event(gridfixture::loadedEvent("vocabulary_look_and_repeat")), 0);
        for (int i = 0; i < 3; ++i) {
            speakWord(80);
            CourseServiceFakes::cueEnds("yes");
        }
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio w0a 0 1500 clickEvent", "record", "replay", "speech apple 0", "cue 27 yes",
                              "audio w1a 0 1500 clickEvent", "record", "replay", "speech book 0", "cue 27 yes",
                              "audio w2a 0 1500 clickEvent", "record", "replay", "speech cat 0", "cue 27 yes"}));
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 7100 10", "1 7101 11", "1 7102 12"}));
        QVERIFY(partFinishPending(&page, 200));
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(finish.count(), 1);
        QCOMPARE(next.count(), 0);
    }

    // One retry per word: a word given up on (its wrong row at the second failure) does not take
    // the next word's or the next load's retry away.
    void lookAndRepeatRetryPerWord_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::newRow("next word") << false;
        QTest::newRow("next load") << true;
    }
    void lookAndRepeatRetryPerWord()
    {
        QFETCH(bool, reload);
        exercisetest::openPart(m_root, gridfixture::part(3, {"sr"}));
        StudyRowSink sink;
        VocabularyLookAndRepeat page;
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 7100 0"});
        CourseServiceFakes::cueEnds("yes");
        if (reload)
            page.loadData(exercisetest::event(gridfixture::word(0)), 1);
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{QString("speech %1 0").arg(reload ? "apple" : "book"), "cue 26 again"}));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 7100 0"});
    }

    // With prompts: the panel shows nothing of its own yet; after the prompts the loaded event's
    // sound; a "repeat" step hears the word's first sound again and ends the word, skipping the
    // steps after it; a click on a card jumps to that word with its own steps.
    void lookAndRepeatPromptsRepeatAndClick()
    {
        exercisetest::openPart(m_root, gridfixture::part(4, {"repeat", "sr"}, true));
        StudyRowSink sink;
        VocabularyLookAndRepeat page;
        page.loadData(exercisetest::event(gridfixture::loadedEvent("vocabulary_look_and_repeat")), 0);
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::mediaEnds("end");
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio p_intro1 0 3000 system", "audio p_intro2 3000 5500 system",
                              "audio w0a 0 1500 clickEvent", "audio w0a 0 1500 end", "audio w1a 0 1500 clickEvent"}));
        CourseServiceFakes::clearRequests();
        exercisetest::click(cards(page).at(3));
        // A late end of what played before the click no longer moves the page.
        CourseServiceFakes::mediaEnds("end");
        CourseServiceFakes::mediaEnds("clickEvent");
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio w3a 0 1500 clickEvent", "audio w3a 0 1500 end"}));
        CourseServiceFakes::mediaEnds("end");
        QVERIFY(partFinishPending(&page, 200));
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
    }

    // A result that comes after the pupil jumped to another word is not that word's answer.
    void lookAndRepeatLateResultAfterAClick()
    {
        exercisetest::openPart(m_root, gridfixture::part(3, {"sr"}));
        StudyRowSink sink;
        VocabularyLookAndRepeat page;
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::holdSpeechResult(exercisetest::speechText(90));
        exercisetest::click(cards(page).at(2));
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        QCOMPARE(CourseServiceFakes::requests(), (QStringList{"speech cat 0", "cue 27 yes"}));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 7102 12"});
    }

    // An unscored result (engine message, empty text) is a failed attempt: retry, then a wrong row.
    void lookAndRepeatUnscoredFails()
    {
        exercisetest::openPart(m_root, gridfixture::part(1, {"sr"}));
        StudyRowSink sink;
        VocabularyLookAndRepeat page;
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::speechResult("{\"error\":\"no voice\"}");
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(QString());
        QCOMPARE(exercisetest::since(2), (QStringList{"cue 26 again", "speech apple 0", "cue 26 yes"}));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 7100 0"});
        CourseServiceFakes::cueEnds("yes");
        QVERIFY(partFinishPending(&page, 200));
    }

    // Word repetition: the score of a word shows as trophies on its own card; the other cards
    // keep theirs; a pass writes the word's row.
    void repetitionTrophiesOnTheCard_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("trophies");
        QTest::addColumn<QString>("cue");
        QTest::newRow("59") << 59 << 0 << "cue 26 again";
        QTest::newRow("60") << 60 << 1 << "cue 27 yes";
        QTest::newRow("70") << 70 << 1 << "cue 27 yes";
        QTest::newRow("71") << 71 << 2 << "cue 27 yes";
        QTest::newRow("79") << 79 << 2 << "cue 27 yes";
        QTest::newRow("80") << 80 << 3 << "cue 27 yes";
    }
    void repetitionTrophiesOnTheCard()
    {
        QFETCH(int, score);
        QFETCH(int, trophies);
        QFETCH(QString, cue);
        exercisetest::openPart(m_root, gridfixture::part(3, {"sr"}));
        StudyRowSink sink;
        WordRepetitionSr page;
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        exercisetest::click(cards(page).at(0));
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        exercisetest::click(cards(page).at(2));
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::speechResult(exercisetest::speechText(score));
        QCOMPARE(CourseServiceFakes::requests().last(), cue);
        QCOMPARE(litTrophies(cards(page).at(2)), trophies);
        QCOMPARE(litTrophies(cards(page).at(0)), 3);
        QCOMPARE(litTrophies(cards(page).at(1)), -1);
        QStringList rows{"1 7100 10"};
        if (score >= 60)
            rows << "1 7102 12";
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
    }

    // A low score asks for cue 26 twice in one go; only the retry rule's hint is awaited, so the
    // end of the replaced "yes" cue does nothing and "again" hears the word once more. The second
    // failure writes the word's wrong row and the page waits for a click; it never ends the part.
    void repetitionFailuresAndStaleHint()
    {
        exercisetest::openPart(m_root, gridfixture::part(2, {"sr", "record"}));
        StudyRowSink sink;
        WordRepetitionSr page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        QSignalSpy finish(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        exercisetest::click(cards(page).at(1));
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::speechResult(exercisetest::speechText(40));
        QCOMPARE(CourseServiceFakes::requests(), (QStringList{"cue 26 yes", "cue 26 again"}));
        QCOMPARE(litTrophies(cards(page).at(1)), 0);
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(CourseServiceFakes::requests().size(), 2);
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(exercisetest::speechText(40));
        QCOMPARE(exercisetest::since(2), (QStringList{"speech book 0", "cue 26 yes", "cue 26 yes"}));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 7101 0"});
        CourseServiceFakes::cueEnds("yes");
        // Only the first step of a word runs; the recording it never starts ends nothing.
        CourseServiceFakes::recordingStops();
        QCOMPARE(CourseServiceFakes::requests().size(), 5);
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        QCOMPARE(next.count() + finish.count(), 0);
    }

    // Every click gives the clicked word its retry: two failures on one card, then a click on
    // another and a failure there is a first failure. An unscored result is a failure that
    // leaves the card's trophies as they were.
    void repetitionClickRestartsTheRetry()
    {
        exercisetest::openPart(m_root, gridfixture::part(2, {"sr"}));
        StudyRowSink sink;
        WordRepetitionSr page;
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        exercisetest::click(cards(page).at(1));
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::speechResult(exercisetest::speechText(85));
        exercisetest::click(cards(page).at(0));
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::speechResult(exercisetest::speechText(20));
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(exercisetest::speechText(20));
        exercisetest::click(cards(page).at(1));
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::speechResult("{\"error\":\"busy\"}");
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"cue 26 again"});
        QCOMPARE(litTrophies(cards(page).at(1)), 3);
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 7101 11", "0 7100 0"}));
    }

    // A result that arrives after the pupil clicked another card belongs to no card.
    void repetitionLateResultAfterAClick()
    {
        exercisetest::openPart(m_root, gridfixture::part(3, {"sr"}));
        StudyRowSink sink;
        WordRepetitionSr page;
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        exercisetest::click(cards(page).at(1));
        CourseServiceFakes::mediaEnds("clickEvent");
        CourseServiceFakes::holdSpeechResult(exercisetest::speechText(90));
        exercisetest::click(cards(page).at(2));
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        for (VocabularyLookAndRepeatItem *card : cards(page))
            QCOMPARE(litTrophies(card), -1);
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
    }

    // Without prompts the first word introduces itself with its own sound and shows in the panel;
    // the end of that sound starts nothing.
    void repetitionWithoutPrompts()
    {
        exercisetest::openPart(m_root, gridfixture::part(3, {"sr"}));
        WordRepetitionSr page;
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio w0own 0 2000"});
        QCOMPARE(page.findChild<QLabel *>("labelText")->text(), QString("apple"));
        QVERIFY(page.findChild<QLabel *>("labelPic")->styleSheet().contains("w0"));
        CourseServiceFakes::mediaEnds("");
        QCOMPARE(CourseServiceFakes::requests().size(), 1);
    }

    // Repeated clicks on one card alternate its two sounds, or repeat the first when it has no
    // second; a click on another card starts again with the first and moves the frame.
    void clickSounds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("secondSound");
        QTest::addColumn<QStringList>("sounds");
        const QStringList both{"w2a", "w2b", "w2a", "w2b", "w3a"};
        const QStringList first{"w2a", "w2a", "w2a", "w2a", "w3a"};
        QTest::newRow("repetition") << "repetition" << true << both;
        QTest::newRow("repetition without a second sound") << "repetition" << false << first;
        QTest::newRow("look and listen") << "listen" << true << both;
        QTest::newRow("look and listen without a second sound") << "listen" << false << first;
    }
    void clickSounds()
    {
        QFETCH(QString, kind);
        QFETCH(bool, secondSound);
        QFETCH(QStringList, sounds);
        QJsonObject part = gridfixture::part(4, {"sr"});
        QJsonArray list = part.value("dataList").toArray();
        list.replace(2, gridfixture::word(2, {"sr"}, secondSound));
        part.insert("dataList", list);
        exercisetest::openPart(m_root, part);
        auto page = grid(kind);
        page->loadData(exercisetest::event(gridfixture::word(0)), 0);
        CourseServiceFakes::clearRequests();
        for (int i = 0; i < 4; ++i)
            exercisetest::click(cards(*page).at(2));
        QVERIFY(selected(cards(*page).at(2)));
        exercisetest::click(cards(*page).at(3));
        QVERIFY(selected(cards(*page).at(3)));
        QVERIFY(!selected(cards(*page).at(2)));
        QStringList heard;
        for (const QString &r : CourseServiceFakes::requests()) {
            QVERIFY2(r.endsWith(" clickEvent"), qPrintable(r));
            heard << r.section(' ', 1, 1);
        }
        QCOMPARE(heard, sounds);
        QCOMPARE(page->findChild<QLabel *>("labelText")->text(), QString("dog"));
    }

    // The panel is green on the first primary track, turquoise on any other.
    void panelColour_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("school");
        QTest::addColumn<QString>("colour");
        for (const char *kind : {"repetition", "listen"}) {
            QTest::addRow("%s type 1", kind) << kind << 1 << "#6baa3a";
            QTest::addRow("%s type 2", kind) << kind << 2 << "#3eafba";
            QTest::addRow("%s type 3", kind) << kind << 3 << "#3eafba";
        }
    }
    void panelColour()
    {
        QFETCH(QString, kind);
        QFETCH(int, school);
        QFETCH(QString, colour);
        exercisetest::openPart(m_root, gridfixture::part(2));
        ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(school));
        auto page = grid(kind);
        page->loadData(exercisetest::event(gridfixture::word(0)), 0);
        QCOMPARE(page->findChild<QWidget *>("widgetVideoBg")->styleSheet(),
                 QString("background-color: %1;border-radius: 4px").arg(colour));
    }

    // Look and listen: the prompts show the first word in the panel, no card is selected and
    // nothing plays after them. The words' steps run on the pupil's own recordings; before any
    // click the steps read the first word; a used-up word hands over to the next word's sound, and
    // 2000 ms after the last word the part ends. Evaluations write no row.
    void lookListenStepsOnThePupilsRecordings()
    {
        exercisetest::openPart(m_root, gridfixture::part(2, {"record", "replay", "sr"}, true));
        StudyRowSink sink;
        VocabularyLookListen page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        QSignalSpy finish(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        page.loadData(exercisetest::event(gridfixture::loadedEvent("vocabulary_look_listen")), 0);
        QCOMPARE(page.findChild<QLabel *>("labelText")->text(), QString("apple"));
        QVERIFY(page.findChild<QLabel *>("labelPic")->styleSheet().contains("w0"));
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio p_intro1 0 3000 system", "audio p_intro2 3000 5500 system"}));
        for (VocabularyLookAndRepeatItem *card : cards(page))
            QVERIFY(!selected(card));
        // The bottom bar's recording: its end runs the word's next step.
        CourseServiceFakes::recordingStarts();
        CourseServiceFakes::recordingStops();
        CourseServiceFakes::playbackStops();
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(exercisetest::speechText(75));
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(exercisetest::since(2), (QStringList{"replay", "speech apple 0", "cue 26 again", "speech apple 0",
                                                      "cue 27 yes"}));
        // The next recording finds the word's steps used up: the next word.
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::recordingStarts();
        CourseServiceFakes::recordingStops();
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio w0a 0 1500 clickEvent"});
        // A second click leaves no card current: the steps then read the first word, and the word
        // after the current one is the first again.
        exercisetest::click(cards(page).at(1));
        exercisetest::click(cards(page).at(1));
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::playbackStarts();
        CourseServiceFakes::playbackStops();
        CourseServiceFakes::playbackStarts();
        CourseServiceFakes::playbackStops();
        QCOMPARE(CourseServiceFakes::requests(), (QStringList{"replay", "speech apple 0"}));
        CourseServiceFakes::speechResult(exercisetest::speechText(20));
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(exercisetest::speechText(20));
        CourseServiceFakes::cueEnds("yes");
        CourseServiceFakes::recordingStarts();
        CourseServiceFakes::recordingStops();
        QCOMPARE(CourseServiceFakes::requests().last(), QString("audio w0a 0 1500 clickEvent"));
        const auto sayWord = [] {
            CourseServiceFakes::recordingStarts();
            CourseServiceFakes::recordingStops();
            CourseServiceFakes::playbackStarts();
            CourseServiceFakes::playbackStops();
            CourseServiceFakes::speechResult(exercisetest::speechText(80));
            CourseServiceFakes::cueEnds("yes");
            CourseServiceFakes::recordingStarts();
            CourseServiceFakes::recordingStops();
        };
        sayWord();
        QCOMPARE(CourseServiceFakes::requests().last(), QString("audio w1a 0 1500 clickEvent"));
        QVERIFY(CourseServiceFakes::requests().contains("speech apple 0"));
        sayWord();
        QVERIFY(CourseServiceFakes::requests().contains("speech book 0"));
        QVERIFY(partFinishPending(&page, 2000));
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(finish.count(), 1);
        QCOMPARE(next.count(), 0);
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
    }

    // A recording begun for the last load ends nothing on the next one; every load gives the
    // first word its retry.
    void lookListenReload()
    {
        exercisetest::openPart(m_root, gridfixture::part(2, {"record", "sr"}));
        VocabularyLookListen page;
        page.loadData(exercisetest::event(gridfixture::word(0)), 0);
        QVERIFY(CourseServiceFakes::requests().isEmpty());
        CourseServiceFakes::recordingStarts();
        CourseServiceFakes::recordingStops();
        CourseServiceFakes::speechResult(exercisetest::speechText(10));
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(exercisetest::speechText(10));
        CourseServiceFakes::recordingStarts();
        page.loadData(exercisetest::event(gridfixture::word(0)), 1);
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::recordingStops();
        QVERIFY(CourseServiceFakes::requests().isEmpty());
        CourseServiceFakes::recordingStarts();
        CourseServiceFakes::recordingStops();
        CourseServiceFakes::speechResult(exercisetest::speechText(10));
        QCOMPARE(CourseServiceFakes::requests(), (QStringList{"speech apple 0", "cue 26 again"}));
    }
};

QTEST_MAIN(TstVocabularyGrids)
#include "tst_vocabularygrids.moc"
