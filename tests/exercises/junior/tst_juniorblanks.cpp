// Blanks written against punctuation ("_.", "(_)", quotes, full-width marks) on the junior pages
// that find their blanks in a text: each is a blank, a word put in it keeps the punctuation in its
// place, and a rightly completed sentence is judged right, on the course page and in the mastery
// test. The cloze pages and the spoken fill-in, which find a blank by its mark alone, show the
// same sentences as rightly.

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exerciseplayerkit.h"
#include "juniorfixtures.h"
#include "juniorgallerykit.h"
#include "masterytestmainwidget.h"
#include "mreadandclickfillinwidget.h"
#include "passagetestkit.h"

using passagetest::with;

namespace {

// What a label shows, without its colours, its end trimmed.
QString plain(QString html)
{
    return html.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).trimmed();
}

// The fill-in's words (fixture): went 81011, had 81012, go 81013, have 81014.
void addFillInRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("lastId");
    const QList<std::tuple<const char *, QString, QString, QStringList, int>> rows{
        {"a full stop", "Last weekend my family _.", "Last weekend my family went.", {"went"}, 81011},
        {"a reply after a dash", QString::fromUtf8("— Did you go out?  — Yes, we _."),
         QString::fromUtf8("— Did you go out?  — Yes, we went."), {"went"}, 81011},
        {"a comma, then a plain blank", "Last weekend we _, and we _ a picnic.",
         "Last weekend we went, and we had a picnic.", {"went", "had"}, 81012},
        {"a plain blank, then a question mark", "Where did you _ and what did you _?",
         "Where did you go and what did you have?", {"go", "have"}, 81014},
        {"brackets", "We (_) a picnic by the river.", "We (had) a picnic by the river.", {"had"}, 81012},
        {"quotes", "Mum said \"_\" and we went.", "Mum said \"go\" and we went.", {"go"}, 81013},
        {"curly quotes", QString::fromUtf8("Mum said “_” to us."), QString::fromUtf8("Mum said “go” to us."), {"go"},
         81013},
        {"a full-width mark", QString::fromUtf8("Let's _！"), QString::fromUtf8("Let's go！"), {"go"}, 81013},
        {"the start of the text", "_, then we had a picnic.", "went, then we had a picnic.", {"went"}, 81011},
        {"the end of the text", "By the river we _", "By the river we had", {"had"}, 81012},
        {"an underscore inside a word is no blank", "We _ to the river_side.", "We went to the river_side.",
         {"went"}, 81011},
    };
    for (const auto &[name, text, answer, clicks, lastId] : rows)
        QTest::newRow(name) << text << answer << clicks << lastId;
}

QJsonObject fillIn(const QString &text, const QString &answer)
{
    return with(with(juniorfixture::fillIn(), "text", text), "answer", answer);
}

// Clicks the chips in order; the sentence shows each word where its blank was.
void clickChips(QWidget *page, const QStringList &clicks)
{
    for (const QString &word : clicks) {
        ClickItemWidget *chip = passagetest::chip(page, word);
        QVERIFY2(chip, qPrintable("no chip " + word));
        QTest::mouseClick(chip, Qt::LeftButton);
    }
}

} // namespace

class TstJuniorBlanks : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    int group() const { return ZoRouterManager::instance()->getGroupId(); }

private slots:
    void initTestCase()
    {
        m_dir = juniorgallery::prepare(m_root);
        juniorgallery::useSchoolAndSize(4, QSize(960, 600));
    }
    void init()
    {
        CourseServiceFakes::clearRequests();
        ZoRouterManager::instance()->setStopMediaFlag(false);
    }

    // A blank followed by a full stop (or written in brackets or quotes) could never be filled:
    // the click greyed its chip and the question waited until it was left, unanswered.
    void fillInOnTheCoursePage_data() { addFillInRows(); }
    void fillInOnTheCoursePage()
    {
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(QStringList, clicks);
        QFETCH(int, lastId);
        ZamtoCourseWidgetBase *page = juniorgallery::openPart(m_dir, ++m_part, {fillIn(text, answer)});
        QVERIFY(page);
        QCOMPARE(passagetest::labelText(page, "labelText"), text);
        CourseServiceFakes::mediaEnds("");
        clickChips(page, clicks);
        const QString shown = passagetest::labelText(page, "labelText");
        QCOMPARE(plain(shown), answer);
        for (const QString &word : clicks)
            QVERIFY2(shown.contains("<span style='color:#17b6fe'>" + word + "</span>"), qPrintable(shown));
        QCOMPARE(exercisetest::rows(group()), QStringList{QString("1 %1 10").arg(lastId)});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 18 playNext"});
        page->stopPlayMedia(false);
    }

    // The same sentences as a question of the mastery test: answered, judged and scored at once.
    void fillInInTheMasteryTest_data() { addFillInRows(); }
    void fillInInTheMasteryTest()
    {
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(QStringList, clicks);
        QFETCH(int, lastId);
        exercisetest::prepareMasteryTest();
        kivrangetClassInfo part;
        part.part_script_type = "mt_1";
        part.selectItems << QVector<QString>{"1"};
        part.key_rand.read_and_click_fill_in.score = 15;
        part.events << exercisetest::event(fillIn(text, answer));
        MasteryTestMainWidget test;
        QSignalSpy done(&test, &MasteryTestMainWidget::signal_MTCourseFinish);
        test.showHomePage();
        test.initMTCourseData(part);
        test.slot_currentCourseStart();
        ZamtoCourseWidgetBase *page = test.currentWidget();
        QVERIFY(qobject_cast<MreadAndClickFillInWidget *>(page));
        CourseServiceFakes::mediaEnds("");
        clickChips(page, clicks);
        QCOMPARE(exercisetest::rows(group()), QStringList{QString("1 %1 15").arg(lastId)});
        QCOMPARE(done.count(), 1);
        QCOMPARE(test.runningScore(), 15);
        test.leaveTest();
    }

    // The passage of the click cloze: each chosen word where its blank was, its marks around it.
    // Its words (fixture): happy 86011, ran 86012, came 86013, had 86014, visit 86015, back 86016.
    void clickCloze_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("marks after the blanks")
            << "I was very _./We _, then we _ second?" << "happy,ran,came"
            << "I was very happy.We ran, then we came second?" << QStringList{"1 86011 5", "1 86012 5", "1 86013 5"};
        QTest::newRow("brackets and quotes") << QString::fromUtf8("We (_) a \"_\" to the “_”.") << "had,visit,back"
                                             << QString::fromUtf8("We (had) a \"visit\" to the “back”.")
                                             << QStringList{"1 86014 5", "1 86015 5", "1 86016 5"};
        QTest::newRow("the start and the end") << "_ to hear from you. Write _" << "happy,back"
                                               << "happy to hear from you. Write back"
                                               << QStringList{"1 86011 5", "1 86016 5"};
    }
    void clickCloze()
    {
        QFETCH(QString, content);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(QStringList, rows);
        QJsonObject event = with(with(juniorfixture::clickCloze(), "content", content), "cloze_answer", key);
        event.remove("media_filename");
        ZamtoCourseWidgetBase *page = juniorgallery::openPart(m_dir, ++m_part, {event});
        QVERIFY(page);
        for (const QString &word : key.split(','))
            passagetest::press(passagetest::tile(page, word));
        QCOMPARE(plain(passagetest::labelText(page)), shown);
        QCOMPARE(exercisetest::rows(group()), rows);
        page->stopPlayMedia(false);
    }

    // The spoken pages read the whole answer, marks and all, and show it once it is scored.
    void spokenPages_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("row");
        QTest::newRow("fill-in, brackets") << with(with(juniorfixture::speakFillIn(), "text", "She is good at (_)."),
                                                   "answer", "She is good at (singing).")
                                           << QStringList{"She is good at (singing)."}
                                           << "She is good at (singing)." << "1 8201 10";
        QTest::newRow("fill-in, a question mark")
            << with(with(juniorfixture::speakFillIn(), "text", "Is she good at _?"), "answer", "Is she good at singing?")
            << QStringList{"Is she good at singing?"} << "Is she good at singing?" << "1 8201 10";
        QJsonObject cloze = juniorfixture::speakCloze();
        cloze.insert("text", QString::fromUtf8("_ at six. |Then I (_) my teeth. |I go to school “_” bike."));
        cloze.insert("answer", QString::fromUtf8("o'clock at six.|Then I (brush) my teeth.|I go to school “by” bike."));
        QTest::newRow("cloze") << cloze
                               << QStringList{"o'clock at six.", "Then I (brush) my teeth.",
                                              QString::fromUtf8("I go to school “by” bike.")}
                               << QString::fromUtf8("o'clock at six. Then I (brush) my teeth. I go to school “by” bike.")
                               << "1 8701 10";
    }
    void spokenPages()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QStringList, said);
        QFETCH(QString, shown);
        QFETCH(QString, row);
        ZamtoCourseWidgetBase *page = juniorgallery::openPart(m_dir, ++m_part, {event});
        QVERIFY(page);
        for (const QString &sentence : said) {
            QCOMPARE(CourseServiceFakes::requests().filter("speech ").last(), "speech " + sentence + " 0");
            CourseServiceFakes::speechResult(exercisetest::speechText(80));
        }
        QCOMPARE(plain(passagetest::labelText(page)), shown);
        QCOMPARE(exercisetest::rows(group()), QStringList{row});
        page->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstJuniorBlanks)
#include "tst_juniorblanks.moc"
