// The vocabulary pages: the word browser (its strip, "NEXT", tile clicks, words without items, the
// end of the part) and the word read aloud (scores, retries, rows, the strip's frames).

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "bottomcontrolwidget.h"
#include "courseservicefakes.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "mvocabularylisteningwidget.h"
#include "mvocabularyreadingsrwidget.h"
#include "mvocabularyreadsritemwidget.h"
#include "playerpages.h"
#include "playerservices.h"
#include "studyrowsink.h"
#include "vocabularyphotofixtures.h"
#include "zamtocoursemainwidget.h"

using vocabularyfixture::with;

namespace {

QListWidget *strip(QWidget *page)
{
    return page->findChild<QListWidget *>("listWidget");
}

MVocabularyReadSRItemWidget *tile(QWidget *page, int row)
{
    QListWidget *list = strip(page);
    return qobject_cast<MVocabularyReadSRItemWidget *>(list->itemWidget(list->item(row)));
}

// The rows whose tiles wear the yellow frame.
QList<int> framed(QWidget *page)
{
    QList<int> rows;
    for (int i = 0; i < strip(page)->count(); ++i)
        if (tile(page, i)->findChild<QWidget *>("widget")->styleSheet().contains("#fecd52"))
            rows << i;
    return rows;
}

QString title(QWidget *page)
{
    return page->findChild<QLabel *>("titleLabel")->text();
}

void pressNext(QWidget *page)
{
    QTest::mouseClick(page->findChild<QPushButton *>("pushButton_next"), Qt::LeftButton);
}

void clickTile(QWidget *page, int row)
{
    if (!page->isVisible()) {
        page->resize(960, 520);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
    }
    // The tile passes the click on to the strip, which makes its row current.
    QTest::mouseClick(tile(page, row), Qt::LeftButton);
}

} // namespace

class TstJuniorVocabulary : public QObject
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

    // Five words: tile 0 framed, "NEXT" frames the next tile and plays its word, and the fifth
    // "NEXT" ends the part.
    void nextThroughFiveWords()
    {
        const QVector<kivranevents> words = exercisetest::events(vocabularyfixture::words());
        MVocabularyListeningWidget page;
        QSignalSpy finish(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.setAllEventList(words);
        page.loadData(words.at(0), 0);
        QCOMPARE(strip(&page)->count(), 5);
        QCOMPARE(framed(&page), QList<int>{0});
        QCOMPARE(strip(&page)->currentRow(), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u4_words 0 1500"});
        const QStringList firstItems = {"audio u4_words 4500 6000", "audio u4_words 6300 7900",
                                        "audio u4_words 13000 14800", "audio u4_words 15000 16500"};
        for (int row = 1; row < 5; ++row) {
            CourseServiceFakes::clearRequests();
            pressNext(&page);
            QCOMPARE(framed(&page), QList<int>{row});
            QCOMPARE(strip(&page)->currentRow(), row);
            QCOMPARE(CourseServiceFakes::requests(), QStringList{firstItems.at(row - 1)});
        }
        QCOMPARE(finish.count(), 0);
        pressNext(&page);
        QCOMPARE(finish.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(next.count(), 0);
    }

    void tileClicks_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("played");
        QTest::newRow("tile 3 while word 1 is on") << 1 << 3 << "audio u4_words 13000 14800";
        QTest::newRow("tile 0 while word 2 is on") << 2 << 0 << "audio u4_words 0 1500";
        QTest::newRow("tile 0 while word 0 is on") << 0 << 0 << "audio u4_words 0 1500";
    }
    void tileClicks()
    {
        QFETCH(int, from);
        QFETCH(int, clicked);
        QFETCH(QString, played);
        const QVector<kivranevents> words = exercisetest::events(vocabularyfixture::words());
        MVocabularyListeningWidget page;
        page.setAllEventList(words);
        page.loadData(words.at(0), 0);
        for (int i = 0; i < from; ++i)
            pressNext(&page);
        CourseServiceFakes::clearRequests();
        clickTile(&page, clicked);
        QCOMPARE(framed(&page), QList<int>{clicked});
        QCOMPARE(strip(&page)->currentRow(), clicked);
        QCOMPARE(page.currentOperateNum(), clicked);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{played});
    }

    // A word's items play back to back under its title, and then the page waits.
    void itemsOfAWord_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("three items") << 2
                                     << QStringList{"schoolbag", "My books are in my schoolbag.",
                                                    "Is this your schoolbag?", "Is this your schoolbag?"}
                                     << QStringList{"audio u4_words 6300 7900", "audio u4_words 8200 10600",
                                                    "audio u4_words 10900 12700"};
        const QString phonetic = QString::fromUtf8("ruler <font color=\"#986333\">/ˈruːlə/</font>");
        QTest::newRow("a title of its own") << 1 << QStringList{phonetic, phonetic}
                                            << QStringList{"audio u4_words 4500 6000"};
    }
    void itemsOfAWord()
    {
        QFETCH(int, word);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, played);
        const QVector<kivranevents> words = exercisetest::events(vocabularyfixture::words());
        MVocabularyListeningWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.setAllEventList(words);
        page.loadData(words.at(word), word);
        QStringList seen{title(&page)};
        for (int i = 1; i < titles.size(); ++i) {
            CourseServiceFakes::mediaEnds("");
            seen << title(&page);
        }
        QCOMPARE(seen, titles);
        QCOMPARE(CourseServiceFakes::requests(), played);
        QCoreApplication::processEvents();
        QCOMPARE(next.count(), 0);
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
    }

    // A word without items has nothing to play: the next event, however the page comes to it
    // (one it would be given is passed over before its load, a row of tst_pageneeds).
    void wordWithoutItems_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("next") << "next";
        QTest::newRow("tile") << "tile";
    }
    void wordWithoutItems()
    {
        QFETCH(QString, way);
        QJsonArray json = vocabularyfixture::words();
        json.replace(1, with(json.at(1).toObject(), "items", QJsonArray()));
        const QVector<kivranevents> words = exercisetest::events(json);
        MVocabularyListeningWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.setAllEventList(words);
        page.loadData(words.at(0), 0);
        CourseServiceFakes::clearRequests();
        if (way == "next")
            pressNext(&page);
        else
            clickTile(&page, 1);
        QCOMPARE(framed(&page), QList<int>{1});
        QVERIFY(CourseServiceFakes::requests().isEmpty());
        // At once: the host connects a new page before its load.
        QCOMPARE(next.count(), 1);
    }

    // Only the first word of a part plays the introduction; a word whose items are used up by
    // then asks for the next event.
    void introduction()
    {
        exercisetest::openPart(m_root, {{"systems", vocabularyfixture::introduction()}});
        const QVector<kivranevents> words = exercisetest::events(vocabularyfixture::words());
        MVocabularyListeningWidget page;
        page.setAllEventList(words);
        page.loadData(words.at(1), 1);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u4_intro 0 3600 system"});
        CourseServiceFakes::mediaEnds("system");
        QCOMPARE(exercisetest::since(1), QStringList{"audio u4_words 4500 6000"});
        CourseServiceFakes::clearRequests();
        page.loadData(words.at(2), 2);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u4_words 6300 7900"});
    }

    // The course page gives the strip its events before the first word; the mastery test after
    // it, so that "NEXT" goes on from the first word. A reused page keeps the frame where it is.
    void stripOrder()
    {
        const QVector<kivranevents> words = exercisetest::events(vocabularyfixture::words());
        MVocabularyListeningWidget test;
        test.loadData(words.at(3), 3);
        test.setAllEventList(words);
        QCOMPARE(framed(&test), QList<int>{0});
        QCOMPARE(strip(&test)->currentRow(), 0);
        pressNext(&test);
        QCOMPARE(framed(&test), QList<int>{1});

        MVocabularyListeningWidget course;
        course.setAllEventList(words);
        course.loadData(words.at(0), 0);
        course.loadData(words.at(2), 2);
        QCOMPARE(strip(&course)->currentRow(), 2);
        QCOMPARE(framed(&course), QList<int>{0});
    }

    void readingScores_data()
    {
        QTest::addColumn<QStringList>("said");      // overall scores, "none" for an unscored result
        QTest::addColumn<QStringList>("labels");    // the score label after each, as shown ("" while hidden)
        QTest::addColumn<QStringList>("requests");  // after the word's audio ended
        QTest::addColumn<QStringList>("rows");
        const QString word = "audio u4_words 13000 14800";
        const QString say = "speech dictionary 0";
        QTest::newRow("45 then 72") << QStringList{"45", "72"} << QStringList{"score : 45", "score : 72"}
                                    << QStringList{say, "cue 19 playAgain", word, say, "cue 18 playNext"}
                                    << QStringList{"1 8201 5"};
        QTest::newRow("30 then 50") << QStringList{"30", "50"} << QStringList{"score : 30", "score : 50"}
                                    << QStringList{say, "cue 19 playAgain", word, say, "cue 20 playNext"}
                                    << QStringList{"0 8201 0"};
        QTest::newRow("60 at once") << QStringList{"60"} << QStringList{"score : 60"}
                                    << QStringList{say, "cue 18 playNext"} << QStringList{"1 8201 5"};
        QTest::newRow("unscored twice") << QStringList{"none", "none"} << QStringList{"", ""}
                                        << QStringList{say, "cue 19 playAgain", word, say, "cue 20 playNext"}
                                        << QStringList{"0 8201 0"};
    }
    void readingScores()
    {
        QFETCH(QStringList, said);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, rows);
        StudyRowSink sink;
        MVocabularyReadingSrWidget page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(vocabularyfixture::reading()), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio u4_words 13000 14800"});
        QCOMPARE(page.findChild<QLabel *>("titleLabel")->text(), QString("dictionary"));
        auto *scoreLabel = page.findChild<QLabel *>("scoreLabel");
        QVERIFY(scoreLabel->isHidden()); // no "score :" without a score
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::mediaEnds("");
        QStringList seen;
        for (const QString &score : said) {
            CourseServiceFakes::speechResult(score == "none" ? QString() : exercisetest::speechText(score.toInt()));
            seen << (scoreLabel->isHidden() ? QString() : scoreLabel->text());
            const QString cue = CourseServiceFakes::requests().last();
            if (cue.endsWith("playAgain")) {
                CourseServiceFakes::cueEnds("playAgain");
                CourseServiceFakes::mediaEnds("");
            }
        }
        QCOMPARE(seen, labels);
        QCOMPARE(CourseServiceFakes::requests(), requests);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(next.count(), 0);
        CourseServiceFakes::cueEnds("playNext");
        QCOMPARE(next.count(), 1);
        // The word is settled: a late result answers nothing.
        CourseServiceFakes::speechResult(exercisetest::speechText(90));
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
    }

    // A word without an answer is read against its text; without either the engine reports at
    // once and the word is given up after the second try.
    void readingWithoutAnswer()
    {
        StudyRowSink sink;
        MVocabularyReadingSrWidget page;
        QJsonObject e = with(vocabularyfixture::reading(), "answer", "");
        e.insert("text", "  English   dictionary ");
        page.loadData(exercisetest::event(e), 0);
        CourseServiceFakes::mediaEnds("");
        QCOMPARE(CourseServiceFakes::requests().last(), QString("speech English dictionary 0"));

        CourseServiceFakes::clearRequests();
        page.loadData(exercisetest::event(with(e, "text", "")), 1);
        CourseServiceFakes::mediaEnds("");
        CourseServiceFakes::cueEnds("playAgain");
        CourseServiceFakes::mediaEnds("");
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio u4_words 13000 14800", "speech  0", "cue 19 playAgain",
                              "audio u4_words 13000 14800", "speech  0", "cue 20 playNext"}));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 8201 0"});
    }

    // The first word of a part plays the introduction instead of its own audio, then listens.
    void readingIntroduction()
    {
        exercisetest::openPart(m_root, {{"systems", vocabularyfixture::introduction()}});
        MVocabularyReadingSrWidget page;
        page.loadData(exercisetest::event(vocabularyfixture::reading()), 0);
        CourseServiceFakes::mediaEnds("");
        QCOMPARE(CourseServiceFakes::requests(), (QStringList{"audio u4_intro 0 3600", "speech dictionary 0"}));
    }

    void readingStrip_data()
    {
        QTest::addColumn<bool>("listFirst");
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<int>>("framedRows");
        QTest::newRow("course page") << true << 2 << QList<int>{};
        QTest::newRow("mastery test") << false << 3 << QList<int>{0, 1, 2};
    }
    void readingStrip()
    {
        QFETCH(bool, listFirst);
        QFETCH(int, step);
        QFETCH(QList<int>, framedRows);
        const QVector<kivranevents> words = exercisetest::events(vocabularyfixture::words());
        MVocabularyReadingSrWidget page;
        if (listFirst)
            page.setAllEventList(words);
        page.loadData(words.at(step), step);
        if (!listFirst)
            page.setAllEventList(words);
        QCOMPARE(strip(&page)->count(), 5);
        QCOMPARE(framed(&page), framedRows);
        QCOMPARE(strip(&page)->currentRow(), step);
    }

    // In the course page the bar is hidden for the word browser, and "NEXT" on the last word
    // ends the part. (Last: the course page stays.)
    void nextEndsThePartOnTheCoursePage()
    {
        exercisetest::quietPlayer();
        QJsonObject part{{"part_id", 31}, {"lesson_id", 7}, {"events", vocabularyfixture::words()}};
        exercisetest::openPart(m_root, part);
        // The same part again, now on the course page.
        registerPlayerPages();
        ZoRouterManager *router = ZoRouterManager::instance();
        router->setPartCount(1);
        router->analysisPartJson(1, 1, 0, QString());
        auto *course = static_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget());
        ZamtoCourseWidgetBase *page = course->currentWidget();
        QVERIFY(qobject_cast<MVocabularyListeningWidget *>(page));
        QVERIFY(course->bottomControlWidget()->isHidden());
        for (int i = 0; i < 5; ++i)
            pressNext(page);
        QTRY_VERIFY(course->currentWidget() && course->currentWidget()->inherits("ZamtoCourseFinish"));
    }
};

QTEST_MAIN(TstJuniorVocabulary)
#include "tst_juniorvocabulary.moc"
