// Words sorted into category columns by dragging the card: the family's answer (right, first and
// second failure), the words listed per column, the end of the type, and the drags and feedback
// steps that could leave the page stuck or judge a word that is not there. Where a dropped card
// goes is tst_newmiddle_drops' table.

#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "newmiddlecommonclassification.h"
#include "newmiddlekit.h"
#include "studyrowsink.h"
#include "zodatamanager.h"

using namespace newmiddletest;

namespace {

QJsonObject word(const QString &text, const QString &category, int contentId, const QString &media = "say")
{
    QJsonObject w{{"type", "middle_common_classification_new_1"},
                  {"text", text},
                  {"category_first_id", category},
                  {"content_id", contentId},
                  {"scores", 5}};
    if (media == "say") {
        w.insert("media_type", "audio");
        w.insert("media_filename", "words.mp3");
        w.insert("timeRange", "00:02:000-00:05:000");
    }
    return w;
}

QStringList listed(QWidget *page, const QString &column)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (QLabel *l : page->findChild<QWidget *>(column)->findChildren<QLabel *>("placedWord"))
        out << l->text() + (l->styleSheet().contains("255,0,0") ? " red" : " black");
    return out;
}

} // namespace

class TstNewMiddleClassification : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

    void openPart(const QJsonArray &events, const QJsonArray &systems = {}, int categories = 2)
    {
        QStringList names{"nouns", "verbs", "adjectives"};
        exercisetest::openPart(m_root, {{"CategoryFirsts", newmiddletest::categories(names.mid(0, categories), 11)},
                                        {"events", events},
                                        {"systems", systems}});
        CourseServiceFakes::clearRequests();
    }

    // The page at a real size, loaded as the course page loads it.
    void start(NewMiddleCommonClassification &page, const QJsonArray &events)
    {
        page.resize(900, 520);
        page.setKivranEvents(exercisetest::events(events));
        page.loadData(exercisetest::event(events.first().toObject()), 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }

    QLabel *card(QWidget *page) { return page->findChild<QLabel *>("labelText"); }
    QString onCard(QWidget *page) { return card(page)->text(); }

    void dropOn(QWidget *page, const QString &column)
    {
        dragCopyTo(page, card(page), insideOf(page, page->findChild<QWidget *>(column), card(page)));
    }

private slots:
    void initTestCase()
    {
        CourseServiceFakes::install();
        ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(5));
    }

    // One table for the family's answer: the cue, the row and where the word goes.
    void answers_data()
    {
        QTest::addColumn<QStringList>("drops");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("middle");
        QTest::addColumn<QString>("card");
        // "first" is the word the shuffle put on the card, "second" the other one.
        QTest::newRow("right") << QStringList{"widgetLeft"} << QStringList{"cue 27 yes"} << QStringList{"1 701 5"}
                               << QStringList{"first black"} << QStringList{} << "second";
        QTest::newRow("first wrong") << QStringList{"widgetMidle"} << QStringList{"cue 26 again"} << QStringList{}
                                     << QStringList{} << QStringList{} << "first";
        QTest::newRow("second wrong") << QStringList{"widgetMidle", "widgetMidle"}
                                      << QStringList{"cue 26 again", "cue 26 yes"} << QStringList{"0 701 0"}
                                      << QStringList{} << QStringList{"first red"} << "second";
        QTest::newRow("wrong, then right") << QStringList{"widgetMidle", "widgetLeft"}
                                           << QStringList{"cue 26 again", "cue 27 yes"} << QStringList{"1 701 5"}
                                           << QStringList{"first black"} << QStringList{} << "second";
        QTest::newRow("over no column") << QStringList{"labelText"} << QStringList{} << QStringList{}
                                        << QStringList{} << QStringList{} << "first";
    }
    void answers()
    {
        QFETCH(QStringList, drops);
        QFETCH(QStringList, cues);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, left);
        QFETCH(QStringList, middle);
        QFETCH(QString, card);
        // One word only would end the type; the second keeps the page open.
        const QJsonArray events{word("apple", "11", 701), word("pear", "11", 701)};
        openPart(events);
        StudyRowSink sink;
        NewMiddleCommonClassification page;
        start(page, events);
        const QString first = onCard(&page);
        const QString second = first == "apple" ? "pear" : "apple";
        const auto named = [&](QStringList list) {
            list.replaceInStrings("first", first);
            list.replaceInStrings("second", second);
            return list;
        };
        for (const QString &column : drops) {
            CourseServiceFakes::mediaEnds("item");
            dropOn(&page, column);
            const QStringList asked = exercisetest::cues(CourseServiceFakes::requests());
            if (!asked.isEmpty())
                CourseServiceFakes::cueEnds(asked.last().section(' ', 2));
        }
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), cues);
        QCOMPARE(exercisetest::rows(sink.groupId()), rows);
        QCOMPARE(listed(&page, "widgetLeft"), named(left));
        QCOMPARE(listed(&page, "widgetMidle"), named(middle));
        QCOMPARE(onCard(&page), named({card}).first());
    }

    // Introduction steps without media end at once with their own invoker, and the word's audio
    // follows; a drag while that audio plays is not taken.
    void emptyIntroductionEndsAtOnce()
    {
        const QJsonArray events{word("apple", "11", 701)};
        openPart(events, {QJsonObject{{"media_type", ""}}, QJsonObject{{"media_type", ""}}});
        NewMiddleCommonClassification page;
        start(page, events);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio words 2000 5000 item"});
        dropOn(&page, "widgetLeft");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{});
    }

    // After the last word the type ends 2000 ms later; a drag from the empty card meanwhile is
    // refused rather than judged against a word past the end of the list.
    void lastWordEndsTheType()
    {
        const QJsonArray events{word("apple", "11", 701, "")};
        openPart(events);
        StudyRowSink sink;
        NewMiddleCommonClassification page;
        QSignalSpy skip(&page, &ZamtoCourseWidgetBase::signal_type_finish);
        start(page, events);
        dropOn(&page, "widgetLeft");
        CourseServiceFakes::cueEnds("yes");
        QCOMPARE(onCard(&page), QString());
        QTimer *end = exercisetest::playNextTimer(&page);
        QVERIFY(end->isActive());
        QCOMPARE(end->interval(), 2000);
        dropOn(&page, "widgetMidle");
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 701 5"});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 27 yes"});
        exercisetest::fireNow(end);
        QCOMPARE(skip.count(), 1);
        QCOMPARE(skip.first().first().toString(), QString("middle_common_classification_new_1"));
    }

    // Leaving the page cancels the pending end.
    void stopCancelsTheEnd()
    {
        const QJsonArray events{word("apple", "11", 701, "")};
        openPart(events);
        NewMiddleCommonClassification page;
        QSignalSpy skip(&page, &ZamtoCourseWidgetBase::signal_type_finish);
        start(page, events);
        dropOn(&page, "widgetLeft");
        CourseServiceFakes::cueEnds("yes");
        page.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
        QTest::qWait(10);
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        QCOMPARE(skip.count(), 0);
    }

    void feedback_data()
    {
        QTest::addColumn<QJsonObject>("selectEvents");
        QTest::addColumn<QString>("played");
        QTest::newRow("feedback for the column") << QJsonObject{{"Yes", QJsonObject{{"media_type", "audio"},
                                                                                 {"media_filename", "yes.mp3"}, {"timeRange", "00:01:000-00:04:000"},
                                                                                 {"category_first_id", 11}}}}
                                                 << "audio yes 1000 4000 select";
        QTest::newRow("general feedback") << QJsonObject{{"No", QJsonObject{{"media_type", "audio"},
                                                                          {"media_filename", "no.mp3"}, {"timeRange", "00:01:000-00:04:000"}}}}
                                          << "audio no 1000 4000 select";
        // Nothing fits the column: without a segment no end would ever come.
        QTest::newRow("feedback for another column") << QJsonObject{{"Yes", QJsonObject{{"media_type", "audio"},
                                                                                      {"media_filename", "yes.mp3"}, {"timeRange", "00:01:000-00:04:000"},
                                                                                      {"category_first_id", 12}}}}
                                                     << "";
    }
    void feedback()
    {
        QFETCH(QJsonObject, selectEvents);
        QFETCH(QString, played);
        QJsonObject first = word("apple", "11", 701);
        first.insert("selectEvents", selectEvents);
        QJsonObject second = first;
        second.insert("text", "pear");
        const QJsonArray events{first, second};
        openPart(events);
        NewMiddleCommonClassification page;
        start(page, events);
        const QString next = onCard(&page) == "apple" ? "pear" : "apple";
        CourseServiceFakes::mediaEnds("item");
        dropOn(&page, "widgetLeft");
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::cueEnds("yes");
        QStringList expected;
        if (!played.isEmpty()) {
            expected << played;
            QCOMPARE(CourseServiceFakes::requests(), expected);
            CourseServiceFakes::mediaEnds("select");
        }
        expected << "audio words 2000 5000 item";
        QCOMPARE(CourseServiceFakes::requests(), expected);
        QCOMPARE(onCard(&page), next);
    }

    // A part with no events of the type ends at once; the course page listens from the start.
    void noWordsEndsThePart()
    {
        openPart({});
        NewMiddleCommonClassification page;
        QSignalSpy end(&page, &ZamtoCourseWidgetBase::signal_currentCourseFinish);
        page.setKivranEvents(exercisetest::events({QJsonObject{{"type", "text"}}}));
        QCOMPARE(end.count(), 1);
    }

    // Three categories show the third column; words settled in any order stay listed in the
    // order they were settled, per column.
    void thirdColumnAndOrder()
    {
        const QJsonArray events{word("big", "13", 703, ""), word("apple", "11", 701, ""), word("pear", "11", 704, "")};
        openPart(events, {}, 3);
        NewMiddleCommonClassification page;
        start(page, events);
        QVERIFY(page.findChild<QWidget *>("widgetRight")->isVisible());
        QCOMPARE(page.findChild<QLabel *>("labelRight")->text(), QString("adjectives"));
        QStringList settled;
        for (int i = 0; i < 3; ++i) {
            const QString w = onCard(&page);
            settled << w;
            dropOn(&page, w == "big" ? "widgetRight" : "widgetLeft");
            CourseServiceFakes::cueEnds("yes");
        }
        settled.removeAll("big");
        QCOMPARE(listed(&page, "widgetLeft"), QStringList({settled.at(0) + " black", settled.at(1) + " black"}));
        QCOMPARE(listed(&page, "widgetRight"), QStringList{"big black"});
    }
};

QTEST_MAIN(TstNewMiddleClassification)
#include "tst_newmiddle_classification.moc"
