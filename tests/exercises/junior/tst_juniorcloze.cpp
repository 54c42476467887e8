// The two cloze pages: options clicked into the blanks of a passage, and sentences with blanks
// read aloud. What the passage looks like, the rows, the share after "提交", quiz parts, and that
// an event is handed in and moved on from once.

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "juniorfixtures.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "mreadandclickclozewidget.h"
#include "mreadandspeakclozesrwidget.h"
#include "passagetestkit.h"
#include "studyrowsink.h"

using namespace passagetest;

namespace {

// A three-blank passage: "I go to school. She drinks tea. We are happy."
QJsonObject shortCloze(const QString &key = "go,drinks,are")
{
    QJsonObject e = juniorfixture::clickCloze();
    e.insert("content", "I _ to school by bike./She _ tea every morning./We _ happy today.");
    e.insert("cloze_answer", key);
    e.insert("items", QJsonArray{QJsonObject{{"id", 1}, {"text", "go"}}, QJsonObject{{"id", 2}, {"text", "drinks"}},
                                 QJsonObject{{"id", 3}, {"text", "are"}}, QJsonObject{{"id", 4}, {"text", "went"}},
                                 QJsonObject{{"id", 5}, {"text", "ran,"}}});
    return e;
}

QString orange(const QString &w) { return "<font color=\"#FEAD00\">" + w + "</font>"; }
QString red(const QString &w) { return "<font color=\"#C50A0A\">" + w + "</font>"; }
QString blue(const QString &w) { return "<font color=\"#17B6FE\">" + w + "</font>"; }

QPushButton *submit(QWidget *page)
{
    return page->findChild<QPushButton *>("pushButton");
}

bool resultShown(QWidget *page)
{
    return page->findChild<QWidget *>("widget_result")->isVisibleTo(page);
}

} // namespace

class TstJuniorCloze : public QObject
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

    // Bars and backslashes go, each slash breaks the line unless it closes a tag, in this order.
    void passageText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("shown");
        QTest::newRow("slash, closing tag, bar, backslash")
            << "Tom/likes</p>|apples\\pears" << "" << "Tom<br/>likes</p>applespears";
        QTest::newRow("the token of the closing tags in the text") << "a(ZOSSS)b" << "" << "a</b";
        QTest::newRow("no formatted text: the content") << "" << "Dear Tom,/Thank you." << "Dear Tom,<br/>Thank you.";
    }
    void passageText()
    {
        QFETCH(QString, html);
        QFETCH(QString, content);
        QFETCH(QString, shown);
        MReadAndClickClozeWidget page;
        QJsonObject e = with(with(juniorfixture::clickCloze(), "html_text", html), "content", content);
        e.insert("text", "never shown");
        page.loadData(exercisetest::event(e), 0);
        QCOMPARE(labelText(&page), shown);
    }

    // One comparison decides the colour, the row and the share; the rows are written once, when
    // the passage is first complete, and handing it in adds none.
    void handIn_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("passage");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("share");
        const QString l2 = "<br/>She ", l3 = " tea every morning.<br/>We ", end = " happy today.";
        QTest::newRow("all right") << "go,drinks,are" << QStringList{"go", "drinks", "are"}
                                   << "I " + orange("go") + " to school by bike." + l2 + orange("drinks") + l3
                                          + orange("are") + end
                                   << QStringList{"1 1 5", "1 2 5", "1 3 5"} << QString::fromUtf8("正确率为 100%");
        QTest::newRow("two of three") << "go,drinks,are" << QStringList{"go", "drinks", "went"}
                                      << "I " + orange("go") + " to school by bike." + l2 + orange("drinks") + l3
                                             + red("went") + end
                                      << QStringList{"1 1 5", "1 2 5", "0 4 5"} << QString::fromUtf8("正确率为 67%");
        QTest::newRow("one of three") << "go,drinks,are" << QStringList{"drinks", "go", "are"}
                                      << "I " + red("drinks") + " to school by bike." + l2 + red("go") + l3
                                             + orange("are") + end
                                      << QStringList{"0 2 5", "0 1 5", "1 3 5"} << QString::fromUtf8("正确率为 33%");
        QTest::newRow("an option with a comma is right everywhere")
            << "go,ran,are" << QStringList{"go", "ran,", "are"}
            << "I " + orange("go") + " to school by bike." + l2 + orange("ran,") + l3 + orange("are") + end
            << QStringList{"1 1 5", "1 5 5", "1 3 5"} << QString::fromUtf8("正确率为 100%");
        QTest::newRow("an empty key entry is no blank")
            << "go,,drinks," << QStringList{"go", "drinks"}
            << "I " + orange("go") + " to school by bike." + l2 + orange("drinks") + l3 + "_" + end
            << QStringList{"1 1 5", "1 2 5"} << QString::fromUtf8("正确率为 100%");
    }
    void handIn()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, chosen);
        QFETCH(QString, passage);
        QFETCH(QStringList, rows);
        QFETCH(QString, share);
        StudyRowSink sink;
        MReadAndClickClozeWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(shortCloze(key)), 0);
        QVERIFY(submit(&page)->isVisibleTo(&page));
        QTest::mouseClick(submit(&page), Qt::LeftButton); // nothing chosen yet: nothing happens
        QVERIFY(!resultShown(&page));
        pressTiles(&page, chosen);
        QCOMPARE(labelText(&page), passage);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        for (const QString &c : chosen)
            QVERIFY(tile(&page, c, true));

        QTest::mouseClick(submit(&page), Qt::LeftButton);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QVERIFY(resultShown(&page));
        QCOMPARE(labelText(&page, "label_result"), share);
        QTimer *timer = exercisetest::playNextTimer(&page);
        QCOMPARE(timer->interval(), 300);

        // Handed in: a second press, a late choice and the timer's end change nothing more.
        QTest::mouseClick(submit(&page), Qt::LeftButton);
        press(tile(&page, chosen.first(), true));
        QCOMPARE(labelText(&page), passage);
        exercisetest::fireNow(timer);
        QCOMPARE(next.count(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QVERIFY(exercisetest::cues(CourseServiceFakes::requests()).isEmpty());
    }

    // A learner who completes the passage and leaves by the bottom bar without "提交" has answered;
    // completing it again after taking an option back writes nothing more.
    void rowsOnceAtCompletion_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("complete, then leave") << QStringList{"go", "drinks", "are"}
                                              << QStringList{"1 1 5", "1 2 5", "1 3 5"};
        QTest::newRow("not complete, then leave") << QStringList{"go", "drinks"} << QStringList{};
        QTest::newRow("complete, take back, complete again")
            << QStringList{"go", "drinks", "went", "went", "are"} << QStringList{"1 1 5", "1 2 5", "0 4 5"};
    }
    void rowsOnceAtCompletion()
    {
        QFETCH(QStringList, presses);
        QFETCH(QStringList, rows);
        StudyRowSink sink;
        MReadAndClickClozeWidget page;
        page.loadData(exercisetest::event(shortCloze()), 0);
        for (const QString &p : presses)
            press(tile(&page, p, tile(&page, p, true) != nullptr));
        // The bottom bar's next button: the course page stops the page and shows the next event.
        page.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        page.loadData(exercisetest::event(shortCloze()), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
    }

    // Choosing again takes an option out (by its text) and the later ones move up a blank.
    void takeBack()
    {
        MReadAndClickClozeWidget page;
        QJsonObject e = shortCloze();
        QJsonArray items = e.value("items").toArray();
        items.append(QJsonObject{{"id", 6}, {"text", "go"}});
        e.insert("items", items);
        page.loadData(exercisetest::event(e), 0);
        pressTiles(&page, {"go", "drinks"});
        press(tile(&page, "go")); // the other "go": takes the first one out
        QCOMPARE(labelText(&page), "I " + orange("drinks") + " to school by bike.<br/>She _ tea every morning.<br/>We _ happy today.");
        QCOMPARE(tiles(&page).size(), 6);
        QVERIFY(!tile(&page, "go", true));
    }

    // More choices than blanks in the text: the passage counts as complete by the key.
    void fewerBlanksThanKey()
    {
        StudyRowSink sink;
        MReadAndClickClozeWidget page;
        page.loadData(exercisetest::event(with(shortCloze(), "content", "I _ to school by bike.")), 0);
        pressTiles(&page, {"go", "drinks", "are"});
        QCOMPARE(labelText(&page), "I " + orange("go") + " to school by bike.");
        QTest::mouseClick(submit(&page), Qt::LeftButton);
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 3);
    }

    // In a quiz part the filled passage is handed in by itself, once: the next event comes
    // 300 ms later even when every blank is wrong, and choosing again changes nothing.
    void quizPart()
    {
        StudyRowSink sink;
        MReadAndClickClozeWidget page;
        page.m_isMasteryTest = 1;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(shortCloze()), 0);
        QVERIFY(!submit(&page)->isVisibleTo(&page));
        pressTiles(&page, {"went", "are", "go"});
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"0 4 5", "0 3 5", "0 1 5"}));
        QTimer *timer = exercisetest::playNextTimer(&page);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 300);
        const QString passage = labelText(&page);
        press(tile(&page, "go", true));
        press(tile(&page, "drinks"));
        QCOMPARE(labelText(&page), passage);
        exercisetest::fireNow(timer);
        QTest::qWait(20);
        QCOMPARE(next.count(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 3);
        QVERIFY(!resultShown(&page));
    }

    // The wait for the next event belongs to its event: a new event on the same page, or the
    // course page leaving, in the same turn as the hand-in, cancels it.
    void handInThenLeave_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("exit");
        for (const char *page : {"click", "speak"})
            for (const char *exit : {"next event", "stop"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(page, exit))) << page << exit;
    }
    void handInThenLeave()
    {
        QFETCH(QString, page);
        QFETCH(QString, exit);
        std::unique_ptr<ZamtoCourseWidgetBase> w;
        QJsonObject e;
        if (page == "click") {
            w.reset(new MReadAndClickClozeWidget);
            e = shortCloze();
        } else {
            w.reset(new MReadAndSpeakClozeSrWidget);
            e = juniorfixture::speakCloze();
        }
        QSignalSpy next(w.get(), &ZamtoCourseWidgetBase::signal_playNext);
        w->loadData(exercisetest::event(e), 0);
        if (page == "click")
            pressTiles(w.get(), {"go", "drinks", "are"});
        QTest::mouseClick(submit(w.get()), Qt::LeftButton);
        QVERIFY(exercisetest::playNextTimer(w.get())->isActive());
        w->stopPlayMedia(false);
        if (exit == "next event") {
            ZoRouterManager::instance()->setStopMediaFlag(false);
            w->loadData(exercisetest::event(e), 1);
        }
        QVERIFY(!exercisetest::playNextTimer(w.get())->isActive());
        if (exit == "next event")
            QVERIFY(!resultShown(w.get()));
        QTest::qWait(50);
        QCOMPARE(next.count(), 0);
    }

    // Every introduction item plays, then the event's audio; the next page of the part plays
    // only the event's audio.
    void clickClozeIntroduction()
    {
        exercisetest::openPart(m_root, {{"systems", juniorfixture::introduction()}});
        CourseServiceFakes::clearRequests();
        MReadAndClickClozeWidget first;
        first.loadData(exercisetest::event(juniorfixture::clickCloze()), 0);
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("event");
        MReadAndClickClozeWidget second;
        second.loadData(exercisetest::event(juniorfixture::clickCloze()), 1);
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio u3_intro 0 4200 system", "audio u3_intro 4500 6800 system",
                              "audio u5_letter 0 25000 event", "audio u5_letter 0 25000 event"}));
    }

    // Each sentence read in turn; the blanks are filled from the options in file order, blue
    // when the sentence passed; one row for the event, right only when every sentence passed.
    void speakCloze_data()
    {
        QTest::addColumn<QList<int>>("overalls");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("share");
        QTest::newRow("80, 40, 60") << QList<int>{80, 40, 60} << "0 8701 7" << QString::fromUtf8("正确率为 67%");
        QTest::newRow("all passed") << QList<int>{60, 99, 75} << "1 8701 10" << QString::fromUtf8("正确率为 100%");
        QTest::newRow("none passed") << QList<int>{59, 0, 10} << "0 8701 0" << QString::fromUtf8("正确率为 0%");
    }
    void speakCloze()
    {
        QFETCH(QList<int>, overalls);
        QFETCH(QString, row);
        QFETCH(QString, share);
        StudyRowSink sink;
        MReadAndSpeakClozeSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(juniorfixture::speakCloze()), 0);
        const QStringList sentences = juniorfixture::speakCloze().value("text").toString().split('|');
        QCOMPARE(labelText(&page), "<font color=\"#000000\">" + sentences.at(0) + "</font><font color=\"#999999\">"
                                       + sentences.at(1) + "</font><font color=\"#999999\">" + sentences.at(2)
                                       + "</font>");
        QCOMPARE(tiles(&page).size(), 3);
        for (int overall : overalls)
            CourseServiceFakes::speechResult(exercisetest::speechText(overall));
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"speech I get up at six o'clock every morning. 0",
                              "speech Then I brush my teeth and wash my face. 0",
                              "speech After breakfast I go to school by bike. 0"}));
        const QStringList words = {"o'clock", "brush", "by"};
        QString shown;
        for (int i = 0; i < 3; ++i)
            shown += QString(sentences.at(i)).replace('_', overalls.at(i) >= 60 ? blue(words.at(i)) : red(words.at(i)));
        QCOMPARE(labelText(&page), shown);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        QTest::mouseClick(submit(&page), Qt::LeftButton);
        QCOMPARE(labelText(&page, "label_result"), share);
        QVERIFY(resultShown(&page));
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 3000);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
    }

    // Sentences the engine cannot score: an empty one counts as failed without asking, and one
    // without a score is asked for again at most twice.
    void speakClozeUnscored_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("results"); // "-": no score
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("row");
        QTest::newRow("an empty sentence in the middle")
            << "I get up at six o'clock every morning.|  |After breakfast I go to school by bike."
            << QStringList{"90", "90"} << 2 << "0 8701 7";
        QTest::newRow("every sentence empty") << " | |" << QStringList{} << 0 << "0 8701 0";
        QTest::newRow("unscored, then scored")
            << juniorfixture::speakCloze().value("answer").toString() << QStringList{"-", "-", "90", "90", "90"} << 5
            << "1 8701 10";
        QTest::newRow("unscored three times")
            << juniorfixture::speakCloze().value("answer").toString() << QStringList{"-", "-", "-", "90", "90"} << 5
            << "0 8701 7";
    }
    void speakClozeUnscored()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, results);
        QFETCH(int, asked);
        QFETCH(QString, row);
        StudyRowSink sink;
        MReadAndSpeakClozeSrWidget page;
        page.loadData(exercisetest::event(with(juniorfixture::speakCloze(), "answer", answer)), 0);
        for (const QString &r : results)
            CourseServiceFakes::speechResult(r == "-" ? QString() : exercisetest::speechText(r.toInt()));
        QCOMPARE(CourseServiceFakes::requests().filter("speech ").size(), asked);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
    }

    // Fewer options than sentences: a sentence without its word keeps its blank. No options:
    // the share is taken of the sentences.
    void speakClozeOptions_data()
    {
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("share");
        QTest::newRow("two options") << QJsonArray{QJsonObject{{"id", 1}, {"text", "o'clock"}},
                                                   QJsonObject{{"id", 2}, {"text", "brush"}}}
                                     << "After breakfast I go to school _ bike." << QString::fromUtf8("正确率为 100%");
        QTest::newRow("no options") << QJsonArray() << "After breakfast I go to school _ bike."
                                    << QString::fromUtf8("正确率为 100%");
    }
    void speakClozeOptions()
    {
        QFETCH(QJsonArray, items);
        QFETCH(QString, last);
        QFETCH(QString, share);
        MReadAndSpeakClozeSrWidget page;
        page.loadData(exercisetest::event(with(juniorfixture::speakCloze(), "items", items)), 0);
        for (int i = 0; i < 3; ++i)
            CourseServiceFakes::speechResult(exercisetest::speechText(90));
        QVERIFY(labelText(&page).endsWith(last));
        QTest::mouseClick(submit(&page), Qt::LeftButton);
        QCOMPARE(labelText(&page, "label_result"), share);
    }

    // "提交" before the last sentence counts the sentences read so far; in a quiz part the page
    // moves on 3000 ms after the last sentence.
    void speakClozeEarlyAndQuiz()
    {
        StudyRowSink sink;
        MReadAndSpeakClozeSrWidget page;
        page.loadData(exercisetest::event(juniorfixture::speakCloze()), 0);
        CourseServiceFakes::speechResult(exercisetest::speechText(80));
        QTest::mouseClick(submit(&page), Qt::LeftButton);
        QCOMPARE(labelText(&page, "label_result"), QString::fromUtf8("正确率为 33%"));
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());

        MReadAndSpeakClozeSrWidget quiz;
        quiz.m_isMasteryTest = 1;
        QSignalSpy next(&quiz, &ZamtoCourseWidgetBase::signal_playNext);
        quiz.loadData(exercisetest::event(juniorfixture::speakCloze()), 0);
        QVERIFY(!submit(&quiz)->isVisibleTo(&quiz));
        for (int i = 0; i < 3; ++i)
            CourseServiceFakes::speechResult(exercisetest::speechText(80));
        QCOMPARE(exercisetest::playNextTimer(&quiz)->interval(), 3000);
        exercisetest::fireNow(exercisetest::playNextTimer(&quiz));
        QCOMPARE(next.count(), 1);
        QVERIFY(!resultShown(&quiz));
    }

    // A page kept for the next event starts it with no results, and finishes it after as many
    // results as it has sentences.
    void speakClozeReused()
    {
        StudyRowSink sink;
        MReadAndSpeakClozeSrWidget page;
        page.loadData(exercisetest::event(juniorfixture::speakCloze()), 0);
        CourseServiceFakes::speechResult(exercisetest::speechText(80));
        CourseServiceFakes::speechResult(exercisetest::speechText(80));
        page.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        QJsonObject two = juniorfixture::speakCloze();
        two.insert("content_id", 8702);
        two.insert("text", "She _ the piano.|He _ football.");
        two.insert("answer", "She plays the piano.|He plays football.");
        page.loadData(exercisetest::event(two), 1);
        CourseServiceFakes::speechResult(exercisetest::speechText(80));
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
        CourseServiceFakes::speechResult(exercisetest::speechText(30));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 8702 3"});
    }
};

QTEST_MAIN(TstJuniorCloze)
#include "tst_juniorcloze.moc"
