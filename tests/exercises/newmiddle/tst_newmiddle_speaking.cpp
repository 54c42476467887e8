// The speaking pages: the spoken interaction (recognition among the right answers, conf 60, the
// option colours, the row's content id per event, late results) and the vocabulary reading (the
// marked letters, the word colours, its own walk through the words with "NEXT" and the tiles,
// one retry per word).

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "newmiddleinteraction.h"
#include "newmiddlevocabularyreadingsr.h"
#include "newmiddlekit.h"
#include "studyrowsink.h"

namespace {

QString recognised(int conf, const QString &rec)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"result", QJsonObject{{"conf", conf}, {"rec", rec}}}})
                                 .toJson(QJsonDocument::Compact));
}

QJsonObject option(int id, const QString &text, bool right, const QString &answer = QString())
{
    QJsonObject o{{"id", id}, {"text", text}, {"isCorrect", right}};
    if (!answer.isEmpty())
        o.insert("answer", answer);
    return o;
}

// A question with three options, of which the first two are right, and a speaking step.
QJsonObject interaction(int contentId = 900)
{
    return QJsonObject{{"type", "middle_new_interaction"},
                       {"name", "A"},
                       {"content_id", contentId},
                       {"scores", 8},
                       {"items", QJsonArray{option(55, "It's well-known.", true, "well-known"), option(56, "Yes, it is.", true),
                                            option(57, "No, thanks.", false)}},
                       {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}};
}

QStringList optionTexts(QWidget *page)
{
    QStringList out;
    for (int i = 0; i < 3; ++i)
        if (auto *l = page->findChild<QLabel *>(QString("option%1").arg(i)))
            out << l->text();
    return out;
}

QString scored(int overall, const QList<int> &words)
{
    QJsonArray details;
    for (int w : words)
        details.append(QJsonObject{{"word", "w"}, {"score", w}});
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"result", QJsonObject{{"overall", overall}, {"details", details}}}})
                                 .toJson(QJsonDocument::Compact));
}

QJsonObject readWord(const QString &answer, int contentId, const QString &media = QString())
{
    QJsonObject w{{"type", "middle_vocabulary_reading_sr"}, {"answer", answer}, {"text", "面包"},
                  {"content_id", contentId}, {"scores", 6}, {"picture", "pic.png"}};
    if (!media.isEmpty()) {
        w.insert("media_type", "audio");
        w.insert("media_filename", media);
        w.insert("timeRange", "00:01:000-00:05:000");
    }
    return w;
}

} // namespace

class TstNewMiddleSpeaking : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // Without introduction or audio the recognition starts at once, over the right answers,
    // a hyphen heard as a blank.
    void asksForTheRightAnswers()
    {
        NewMiddleInteraction page;
        page.loadData(exercisetest::event(interaction()), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech well known|Yes, it is. 1"});
    }

    // conf 60 passes; the option heard turns blue, or every right one when none was heard;
    // below 60 the first attempt asks again and writes nothing, the second settles wrong.
    void judgesOnConf_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("blue");
        QTest::addColumn<QStringList>("red");
        QTest::newRow("conf 60, an option heard") << QStringList{recognised(60, "Yes, it is.")} << QStringList{"cue 27 yes"}
                                                  << QStringList{"1 56 8"} << QStringList{"B"} << QStringList{};
        QTest::newRow("conf 80, nothing of the options") << QStringList{recognised(80, "maybe")} << QStringList{"cue 27 yes"}
                                                         << QStringList{"1 56 8"} << QStringList{"A", "B"} << QStringList{};
        QTest::newRow("conf 59 once") << QStringList{recognised(59, "Yes, it is.")} << QStringList{"cue 26 again"}
                                      << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("two failures") << QStringList{recognised(59, "No"), ""} << QStringList{"cue 26 again", "cue 26 yes"}
                                      << QStringList{"0 56 0"} << QStringList{"B"} << QStringList{"A", "C"};
        QTest::newRow("failure, then conf 60") << QStringList{"{}", recognised(60, "It's well-known.")}
                                               << QStringList{"cue 26 again", "cue 27 yes"} << QStringList{"1 56 8"}
                                               << QStringList{"A"} << QStringList{};
    }
    void judgesOnConf()
    {
        QFETCH(QStringList, results);
        QFETCH(QStringList, cues);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, blue);
        QFETCH(QStringList, red);
        StudyRowSink sink;
        NewMiddleInteraction page;
        page.loadData(exercisetest::event(interaction()), 0);
        for (const QString &r : results) {
            CourseServiceFakes::speechResult(r);
            const QStringList asked = exercisetest::cues(CourseServiceFakes::requests());
            if (asked.last().endsWith("again"))
                CourseServiceFakes::cueEnds("again");
        }
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QStringList isBlue, isRed;
        const QStringList texts = optionTexts(&page);
        for (int i = 0; i < texts.size(); ++i) {
            if (texts.at(i).contains("#17B6FE"))
                isBlue << QString(QChar('A' + i));
            if (texts.at(i).contains("#C50A0A"))
                isRed << QString(QChar('A' + i));
        }
        QCOMPARE(isBlue, blue);
        QCOMPARE(isRed, red);
    }

    // The row of an event without a right option names that event, not the right option of the
    // event before it.
    void contentIdBelongsToItsEvent()
    {
        StudyRowSink sink;
        NewMiddleInteraction page;
        page.loadData(exercisetest::event(interaction()), 0);
        CourseServiceFakes::speechResult(recognised(70, "Yes, it is."));
        QJsonObject noRight = interaction(901);
        noRight.insert("items", QJsonArray{option(60, "Maybe.", false), option(61, "Never.", false)});
        page.loadData(exercisetest::event(noRight), 1);
        // Nothing is right, so nothing is asked for: the empty request fails at once.
        CourseServiceFakes::cueEnds("again");
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList({"1 56 8", "0 901 0"}));
    }

    // A result that arrives after the page has moved to the next event is dropped.
    void lateResultIsDropped()
    {
        StudyRowSink sink;
        NewMiddleInteraction page;
        page.loadData(exercisetest::event(interaction()), 0);
        CourseServiceFakes::holdSpeechResult(recognised(90, "Yes, it is."));
        QJsonObject second = interaction(902);
        second.insert("media_type", "audio");
        second.insert("media_filename", "q2.mp3");
        page.loadData(exercisetest::event(second), 1);
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{});
    }

    // After the answer: the "Yes" feedback, then the next event 1000 ms later.
    void feedbackThenNext()
    {
        QJsonObject e = interaction();
        e.insert("selectEvents", QJsonObject{{"Yes", QJsonObject{{"media_type", "audio"}, {"media_filename", "fb.mp3"}, {"timeRange", "00:01:000-00:04:000"}}}});
        NewMiddleInteraction page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(e), 0);
        CourseServiceFakes::speechResult(recognised(70, "Yes, it is."));
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio fb 1000 4000 select"});
        CourseServiceFakes::mediaEnds("select");
        QTimer *t = exercisetest::playNextTimer(&page);
        QVERIFY(t->isActive());
        QCOMPARE(t->interval(), 1000);
        exercisetest::fireNow(t);
        QCOMPARE(next.count(), 1);
    }

    void bubblePicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::newRow("A") << "A" << "pic_left.png";
        QTest::newRow("B") << "B" << "pic_right.png";
        QTest::newRow("lower-case a") << "a" << "pic_right.png";
        QTest::newRow("none") << "" << "pic_right.png";
    }
    void bubblePicture()
    {
        QFETCH(QString, name);
        QFETCH(QString, picture);
        QJsonObject e = interaction();
        e.insert("name", name);
        NewMiddleInteraction page;
        page.loadData(exercisetest::event(e), 0);
        QWidget *bubble = page.findChild<QWidget *>("m_hintWidget");
        QVERIFY(bubble->styleSheet().contains(picture));
        QVERIFY(bubble->isHidden());
        exercisetest::fireNow(exercisetest::laterTimer(&page));
        QVERIFY(!bubble->isHidden());
    }

    void markedLetters_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ea in bread") << "bread" << "ea" << "br<a style='color:red;'>ea</a>d";
        QTest::newRow("twice") << "read bread" << "ea"
                               << "r<a style='color:red;'>ea</a>d br<a style='color:red;'>ea</a>d";
        QTest::newRow("not in the answer") << "bread" << "oo" << "bread";
        QTest::newRow("case counts") << "Bread" << "B" << "<a style='color:red;'>B</a>read";
        QTest::newRow("nothing marked") << "bread" << "" << "bread";
    }
    void markedLetters()
    {
        QFETCH(QString, answer);
        QFETCH(QString, marked);
        QFETCH(QString, shown);
        kivranevents w;
        w.answer = answer;
        w.cloze_answer = marked;
        QCOMPARE(NewMiddleVocabularyReadingSr::markedText(w), shown);
    }

    // The read words take the colours of their own scores; without one score per word the whole
    // answer takes the colour of the overall score, and an unscored result is red.
    void wordColours_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("cue");
        QTest::newRow("80 40 75") << scored(65, {80, 40, 75})
                                  << "<font color=\"#17B6FE\">I </font><font color=\"#C50A0A\">like </font>"
                                     "<font color=\"#17B6FE\">bread </font>"
                                  << "cue 27 playNext";
        QTest::newRow("two scores, passed") << scored(70, {80, 40}) << "<font color=\"#17B6FE\">I like bread</font>"
                                            << "cue 27 playNext";
        QTest::newRow("two scores, failed") << scored(50, {80, 40}) << "<font color=\"#C50A0A\">I like bread</font>"
                                            << "cue 26 playAgain";
        QTest::newRow("no score") << QString("{\"error\":\"no audio\"}")
                                  << "<font color=\"#C50A0A\">I like bread</font>" << "cue 26 playAgain";
    }
    void wordColours()
    {
        QFETCH(QString, result);
        QFETCH(QString, shown);
        QFETCH(QString, cue);
        NewMiddleVocabularyReadingSr page;
        const QVector<kivranevents> words = exercisetest::events({readWord("I like bread", 1)});
        page.setKivranEvents(words);
        page.loadData(words.first(), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech I like bread 0"});
        CourseServiceFakes::speechResult(result);
        QCOMPARE(page.findChild<QLabel *>("labelText")->text(), shown);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{cue});
    }

    // One retry per word: a failure carried over to the next word would settle it at its first
    // failure. The page walks its words itself and "NEXT" on the last one ends the part.
    void walksItsWords()
    {
        StudyRowSink sink;
        NewMiddleVocabularyReadingSr page;
        QSignalSpy end(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        const QVector<kivranevents> words =
            exercisetest::events({readWord("bread", 11, "w1.mp3"), readWord("milk", 12, "w2.mp3"), readWord("egg", 13)});
        page.setKivranEvents(words);
        page.loadData(words.first(), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio w1 1000 5000"});
        CourseServiceFakes::mediaEnds("");
        CourseServiceFakes::speechResult(scored(30, {30}));
        CourseServiceFakes::clearRequests();
        // The retry plays the word again, whose end listens again.
        CourseServiceFakes::cueEnds("playAgain");
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio w1 1000 5000"});
        CourseServiceFakes::clearRequests();

        QTest::mouseClick(page.findChild<QPushButton *>("pushButton_next"), Qt::LeftButton);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio w2 1000 5000"});
        CourseServiceFakes::mediaEnds("");
        CourseServiceFakes::speechResult(scored(30, {30}));
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 26 playAgain"});
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{});
        CourseServiceFakes::cueEnds("playAgain");
        CourseServiceFakes::mediaEnds("");
        CourseServiceFakes::speechResult(scored(20, {20}));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 12 0"});

        // A word without audio listens at once; "NEXT" on the last word ends the part.
        CourseServiceFakes::clearRequests();
        QTest::mouseClick(page.findChild<QPushButton *>("pushButton_next"), Qt::LeftButton);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech egg 0"});
        CourseServiceFakes::speechResult(scored(90, {90}));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList({"0 12 0", "1 13 6"}));
        QCOMPARE(end.count(), 0);
        QTest::mouseClick(page.findChild<QPushButton *>("pushButton_next"), Qt::LeftButton);
        QCOMPARE(end.count(), 1);
        QCOMPARE(page.findChild<QListWidget *>("listWidget")->currentRow(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(next.count(), 0);
    }

    // Given a word that is not the first of its list, the strip stands at that word and next goes
    // on to the word after it, whether the list comes before the word (a page built for it) or
    // after (a page kept for it).
    void startsAtTheWordGiven_data()
    {
        QTest::addColumn<bool>("listFirst");
        QTest::newRow("list, then the word") << true;
        QTest::newRow("the word, then the list") << false;
    }
    void startsAtTheWordGiven()
    {
        QFETCH(bool, listFirst);
        NewMiddleVocabularyReadingSr page;
        QJsonObject sentence{{"type", "sentence_by_sentence"}, {"text", "Good morning."}, {"content_id", 10}};
        const QVector<kivranevents> events =
            exercisetest::events({sentence, readWord("bread", 11), readWord("milk", 12), readWord("egg", 13)});
        if (listFirst)
            page.setKivranEvents(events);
        page.loadData(events.at(1), 1);
        if (!listFirst)
            page.setKivranEvents(events);
        auto *strip = page.findChild<QListWidget *>("listWidget");
        QCOMPARE(strip->currentRow(), 1);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech bread 0"});
        CourseServiceFakes::clearRequests();
        QTest::mouseClick(page.findChild<QPushButton *>("pushButton_next"), Qt::LeftButton);
        QCOMPARE(strip->currentRow(), 2);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech milk 0"});
    }

    // A score for a word the learner has left is dropped.
    void lateScoreOfAnotherWord()
    {
        StudyRowSink sink;
        NewMiddleVocabularyReadingSr page;
        const QVector<kivranevents> words = exercisetest::events({readWord("bread", 11), readWord("milk", 12, "w2.mp3")});
        page.setKivranEvents(words);
        page.loadData(words.first(), 0);
        CourseServiceFakes::holdSpeechResult(scored(90, {90}));
        QTest::mouseClick(page.findChild<QPushButton *>("pushButton_next"), Qt::LeftButton);
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{});
    }
};

QTEST_MAIN(TstNewMiddleSpeaking)
#include "tst_newmiddle_speaking.moc"
