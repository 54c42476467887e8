// The senior-high family's own rules and rows: the spoken answer judged and coloured word by word
// with its one retry, the fill-in blanks checked against the answer parts, the reply chosen by
// the verdict, and the rows the list pages stack (their clicks and the looks a click may not undo).

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "exercisetestkit.h"
#include "fillinitemwidget.h"
#include "reviewcellwidgrt.h"
#include "reviewrepetitionitem.h"
#include "seniorchecks.h"

namespace {

// An engine result with one score per word; overall -1 leaves the score out.
QString result(int overall, const QList<int> &words)
{
    QJsonArray details;
    for (int s : words)
        details.append(QJsonObject{{"word", "w"}, {"score", s}});
    QJsonObject r{{"details", details}};
    if (overall >= 0)
        r.insert("overall", overall);
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"result", r}}).toJson(QJsonDocument::Compact));
}

QString blue(const QString &w) { return QString("<font color=\"#17B6FE\">%1 </font>").arg(w); }
QString red(const QString &w) { return QString("<font color=\"#C50A0A\">%1 </font>").arg(w); }

QString iconSheet(QWidget *row)
{
    return row->findChild<QLabel *>("labelTitle")->styleSheet();
}

} // namespace

class TstSeniorChecks : public QObject
{
    Q_OBJECT

private slots:
    // Each attempt of one question in turn: the verdict, the colours, the cue and whether the row
    // is written ("-": the result had no score).
    void speechCheck_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("outcomes"); // "cue hint row" per attempt
        QTest::addColumn<QString>("coloured");     // of the last attempt
        QTest::newRow("60 passes, word 59 red, 60 blue")
            << "I like it" << QStringList{result(60, {59, 60, 90})} << QStringList{"18  1/7"}
            << red("I") + blue("like") + blue("it");
        QTest::newRow("59 fails once, then passes")
            << "I like it" << QStringList{result(59, {80, 80, 80}), result(75, {80, 80, 80})}
            << QStringList{"19 chooseAgain -", "18  1/7"} << blue("I") + blue("like") + blue("it");
        QTest::newRow("two failures settle with a row 0/0")
            << "I like it" << QStringList{result(30, {}), result(40, {90})}
            << QStringList{"19 chooseAgain -", "20  0/0"} << blue("I") + red("like") + red("it");
        QTest::newRow("no overall: no row, also when it settles")
            << "I like it" << QStringList{result(-1, {90}), QString()}
            << QStringList{"19 chooseAgain -", "20  -"} << QString();
        QTest::newRow("no overall, then a scored failure settles it")
            << "I like it" << QStringList{QString(), result(10, {})} << QStringList{"19 chooseAgain -", "20  0/0"}
            << red("I") + red("like") + red("it");
        QTest::newRow("words past the details are red, empty pieces count")
            << "a  b" << QStringList{result(80, {90, 90})} << QStringList{"18  1/7"} << blue("a") + blue("") + red("b");
        QTest::newRow("an empty sentence is one empty piece") << "" << QStringList{result(80, {})}
                                                              << QStringList{"18  1/7"} << red("");
    }
    void speechCheck()
    {
        QFETCH(QString, sentence);
        QFETCH(QStringList, results);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, coloured);
        AnswerRules::TwoStrikeRetry retry = SeniorChecks::retryRule();
        SeniorChecks::SpeechOutcome o;
        for (int i = 0; i < results.size(); ++i) {
            o = SeniorChecks::judgeSpeech(retry, results.at(i), sentence, 7);
            const QString row = o.retry.writesRow ? QString("%1/%2").arg(o.right ? 1 : 0).arg(o.retry.rowScores) : "-";
            QCOMPARE(QString("%1 %2 %3").arg(o.retry.cue.number).arg(o.retry.cue.hint, row), outcomes.at(i));
        }
        QCOMPARE(o.coloured, coloured);
        // The count starts again for the next question.
        QCOMPARE(retry.failures(), 0);
    }

    // Picks go into the blanks in order, in the pick colour, and take the verdict's colour; an
    // answer part matches without its commas and white space.
    void choiceCheck_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("judged");
        const auto pick = [](const char *colour, const QString &w) {
            return QString("<span style='color:%1'>%2</span>").arg(colour, w);
        };
        QTest::newRow("two blanks right")
            << "I _____ to _____ ." << "go,school" << QStringList{"go", "school"} << true
            << QString("I %1 to %2 . ").arg(pick("#17b6fe", "go"), pick("#17b6fe", "school")).replace("  ", " ");
        QTest::newRow("one wrong pick fails the whole attempt")
            << "I _____ to _____ ." << "go,school" << QStringList{"go", "bed"} << false
            << QString("I %1 to %2 . ").arg(pick("#c50a0a", "go"), pick("#c50a0a", "bed")).replace("  ", " ");
        QTest::newRow("commas and blanks do not count")
            << "_____ ok" << "ab" << QStringList{"a, b"} << true << QString();
        QTest::newRow("a tab or a line break in the key does not count")
            << "_____ ok" << "go\t\n" << QStringList{"go"} << true << QString();
        QTest::newRow("case counts") << "_____ ok" << "Go" << QStringList{"go"} << false << QString();
    }
    void choiceCheck()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, answers);
        QFETCH(QStringList, picks);
        QFETCH(bool, right);
        QFETCH(QString, judged);
        SeniorChecks::ChoiceCheck check;
        check.start(sentence, answers);
        for (const QString &p : picks) {
            QVERIFY(!check.complete());
            QVERIFY(check.pick(p, p));
        }
        QVERIFY(check.complete());
        QCOMPARE(check.right(), right);
        QVERIFY(check.shown().contains("#fead00"));
        if (!judged.isEmpty())
            QCOMPARE(check.judged().simplified(), judged.simplified());
        // Every blank is taken: a further pick changes nothing.
        const QString before = check.shown();
        QVERIFY(!check.pick("extra", "extra"));
        QCOMPARE(check.shown(), before);
        QCOMPARE(check.picks(), picks.size());
    }

    // The reply of a verdict, and no reply when the "Yes" segment names no file.
    void replySegment()
    {
        kivranevents e = exercisetest::event(QJsonObject{
            {"selectEvents", QJsonObject{{"Yes", QJsonObject{{"media_filename", "yes.mp3"}, {"media_type", "audio"}}},
                                         {"No", QJsonObject{{"media_filename", "no.mp3"}, {"media_type", "audio"}}}}}});
        QVERIFY(SeniorChecks::hasReply(e));
        QCOMPARE(SeniorChecks::reply(e, true).media_filename, QString("yes.mp3"));
        QCOMPARE(SeniorChecks::reply(e, false).media_filename, QString("no.mp3"));
        e.selectEvents.Yes.media_filename.clear();
        QVERIFY(!SeniorChecks::hasReply(e));
    }

    // Clicks count 1, 2, 3 with the stop icon on odd counts; a reset starts again at 1. The
    // wrong look shows the plain sentence, not the coloured result.
    void reviewCellClicks()
    {
        ReviewCellWidgrt row;
        row.bindDataImg(QString(), exercisetest::event(QJsonObject{{"text", "Where is it?"}}), true);
        QSignalSpy clicks(&row, &ReviewCellWidgrt::signal_selectFinish);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(&row, Qt::LeftButton);
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(clicks.at(2).first().toInt(), 3);
        QVERIFY(iconSheet(&row).contains("reviewStop.png"));
        row.resetState();
        QVERIFY(iconSheet(&row).contains("reviewPlay.png"));
        QTest::mouseClick(&row, Qt::LeftButton);
        QCOMPARE(clicks.last().first().toInt(), 1);
        row.setResultText(QString(), blue("Where"), true);
        row.setWrongState();
        const QString shown = row.textLabel()->text();
        QVERIFY2(shown.contains("color:#ffffff'> Where is it? </p>"), qPrintable(shown));
        QVERIFY(row.band()->styleSheet().contains("#febdbd"));
    }

    // A fresh repetition row set up by bindData shows no sentence; the wrong looks show the event
    // or the kept text, as the owner set them; a click does nothing.
    void repetitionLooks()
    {
        ReViewRepetitionItem row;
        const kivranevents e = exercisetest::event(QJsonObject{{"text", "See you."}});
        row.bindData(QString(), e, true);
        QVERIFY(row.textLabel()->text().isEmpty());
        QVERIFY(row.band()->styleSheet().contains("#fbfdfe"));
        row.setRecordingState();
        QVERIFY(row.textLabel()->text().contains("color:#ffffff'>  </p>"));
        row.setWrongEventState();
        QVERIFY(row.textLabel()->text().contains("See you."));
        row.setIdleState(QString(), "Hello there.", true);
        row.setWrongState();
        QVERIFY(row.textLabel()->text().contains("Hello there."));
        QVERIFY(iconSheet(&row).contains("microphoneOff.png"));
        const QString before = row.textLabel()->text();
        QTest::mouseClick(&row, Qt::LeftButton);
        QCOMPARE(row.textLabel()->text(), before);
    }

    // A chosen option is used up: a second click emits nothing, and binding it again restores
    // its colours but not its use.
    void fillInOptionOnce()
    {
        FillInItemWidget row;
        kivranDataListItem item;
        item.text = "went";
        item.id = 42;
        row.bindData("B", item);
        QSignalSpy chosen(&row, &FillInItemWidget::signal_selectFinish);
        QTest::mouseClick(&row, Qt::LeftButton);
        QTest::mouseClick(&row, Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().value<kivranDataListItem>().id, 42);
        QVERIFY(!row.isEnabled());
        row.bindData("B", item);
        QVERIFY(!row.isEnabled());
        QCOMPARE(row.letterLabel()->styleSheet(), QString("color: #5AC8FC;"));
    }
};

QTEST_MAIN(TstSeniorChecks)
#include "tst_seniorchecks.moc"
