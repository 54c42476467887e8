// The senior-high reading pages beside the lists: a sentence in pieces read aloud in order (the
// line of blanks, the lettered columns, the reading coloured into the line, no study row), and
// what ends an event that cannot end by itself; results and hand-overs that come too late.

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "answerrules.h"
#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "fillinitemwidget.h"
#include "heightschoolsentecesrweight.h"
#include "passageinsinteractionreadingweight.h"
#include "reviewrepetitionitem.h"
#include "studyrowsink.h"
#include "zamtomainwindow.h"

namespace {

const char *const kPieces[] = {"Last summer", "my cousin and I", "went camping", "by the lake",
                               "for three days", "with our teacher", "and two friends"};

QJsonObject reply(const QString &type, const QString &file)
{
    return QJsonObject{{"media_type", type}, {"media_filename", file}, {"timeRange", "00:05:000-00:07:000"}};
}

// An event of `n` pieces; `yes`/`no` give it a reply of that media type ("" : none).
QJsonObject ordering(int n, const QString &type = "sr_ordering", const QString &yes = QString(),
                     const QString &no = QString())
{
    QJsonArray items;
    QStringList sentence;
    for (int i = 0; i < n; ++i) {
        items.append(QJsonObject{{"text", kPieces[i]}, {"answer", kPieces[i]}, {"id", 4100 + i}, {"isCorrect", true}});
        sentence << kPieces[i];
    }
    QJsonObject e{{"type", type},
                  {"content_id", 4100},
                  {"scores", 8},
                  {"items", items},
                  {"items_other", QJsonArray{"because it was hot", "so we swam every day", "although it rained"}},
                  {"text", sentence.join(' ')},
                  {"answer", "  " + sentence.join("   ") + " "}};
    if (!yes.isEmpty() || !no.isEmpty())
        e.insert("selectEvents", QJsonObject{{"Yes", reply(yes, yes.isEmpty() ? "" : "yes.mp3")},
                                             {"No", reply(no, no.isEmpty() ? "" : "no.mp3")}});
    return e;
}

QString spoken(int n)
{
    QStringList s;
    for (int i = 0; i < n; ++i)
        s << kPieces[i];
    return "speech " + s.join(' ') + " 0";
}

// A scored reading: the first `blue` words score 80, the rest 30.
QString reading(int overall, int blue)
{
    QJsonArray details;
    for (int i = 0; i < 4; ++i)
        details.append(QJsonObject{{"word", "w"}, {"score", i < blue ? 80 : 30}});
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"result", QJsonObject{{"overall", overall}, {"details", details}}}})
                                 .toJson(QJsonDocument::Compact));
}

QStringList column(QWidget *page, const char *name)
{
    QStringList out;
    QWidget *col = page->findChild<QWidget *>(name);
    for (FillInItemWidget *row : col->findChildren<FillInItemWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!row->isHidden())
            out << row->letterLabel()->text() + ":" + row->textLabel()->text();
    return out;
}

// A passage turn: "sr_reading" with its picture and audio, or a video; "x" : an event of another kind.
QJsonObject turn(int i, const QString &media = "audio", bool replies = false)
{
    QJsonObject e{{"type", "sr_reading"},
                  {"content_id", 4200 + i},
                  {"scores", 7},
                  {"picture", "scene.png"},
                  {"media_type", media},
                  {"media_filename", media == "video" ? "talk.mp4" : "talk.mp3"},
                  {"timeRange", "00:02:000-00:06:000"},
                  {"text", "Could you tell me the way to the station"},
                  {"answer", " Could you  tell me the way to the station "}};
    if (replies)
        e.insert("selectEvents", QJsonObject{{"Yes", reply("audio", "yes.mp3")}, {"No", reply("audio", "no.mp3")}});
    return e;
}

QJsonArray passage(const QString &kinds)
{
    QJsonArray list;
    for (int i = 0; i < kinds.size(); ++i)
        list.append(kinds.at(i) == 'r' ? turn(i) : QJsonObject{{"type", "text"}});
    return list;
}

const QString kSaid = "speech Could you tell me the way to the station 0";

} // namespace

class TstSeniorReading : public QObject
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

    // One blank per piece; the pieces shuffled into two columns, A, C, E left and B, D, F right,
    // no letter past F; the recording starts at once with the answer's blanks made single. The
    // clauses of a conjunction event are shown for reading and take no pick.
    void piecesAndColumns_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<int>("blanks");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("right");
        QTest::newRow("four pieces") << ordering(4) << 4 << QStringList{"A", "C"} << QStringList{"B", "D"};
        QTest::newRow("seven pieces") << ordering(7) << 7 << QStringList{"A", "C", "E", ""}
                                      << QStringList{"B", "D", "F"};
        QTest::newRow("clauses") << ordering(2, "sr_conjunction_clause") << 2 << QStringList{"A", "C"}
                                 << QStringList{"B"};
        QJsonObject bare = ordering(0, "sr_conjunction_clause");
        bare["answer"] = QString(kPieces[0]);
        QTest::newRow("clauses without pieces") << bare << 0 << QStringList{"A", "C"} << QStringList{"B"};
    }
    void piecesAndColumns()
    {
        QFETCH(QJsonObject, event);
        QFETCH(int, blanks);
        QFETCH(QStringList, left);
        QFETCH(QStringList, right);
        StudyRowSink sink;
        HeightSchoolSenteceSRWeight page;
        page.loadData(exercisetest::event(event), 0);
        QCOMPARE(page.lineLabel()->text(), QString::fromUtf8("—— ").repeated(blanks));
        QStringList letters;
        QStringList texts;
        for (const QString &side : {QStringLiteral("fillChioseLeftWidget"), QStringLiteral("fillChioseRightWidget")}) {
            QStringList shown = column(&page, qPrintable(side));
            QStringList l;
            for (const QString &s : shown) {
                l << s.section(':', 0, 0);
                texts << s.section(':', 1);
            }
            letters << l.join(',');
        }
        QCOMPARE(letters, (QStringList{left.join(','), right.join(',')}));
        const bool clauses = event.value("type").toString() == "sr_conjunction_clause";
        QStringList expected;
        for (const QJsonValue &v : event.value(clauses ? "items_other" : "items").toArray())
            expected << (clauses ? v.toString() : v.toObject().value("text").toString());
        texts.sort();
        expected.sort();
        QCOMPARE(texts, expected);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{spoken(qMax(blanks, 1))});

        // A click marks the piece only: the line keeps its blanks and nothing is judged.
        FillInItemWidget *first = page.options().at(0);
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(!first->isEnabled() || clauses);
        QCOMPARE(page.clickCount(), clauses ? 0 : 1);
        QVERIFY(page.lineLabel()->text().startsWith(QString::fromUtf8("—— ").repeated(blanks)));
        QVERIFY(!page.lineLabel()->text().contains("fead00"));
        QCOMPARE(CourseServiceFakes::requests().size(), 1);
    }

    // Two readings below 60: the coloured sentence replaces the blanks, the retry brings them back
    // and records again, the second failure closes with cue 20 and the "No" reply; a reading with
    // no score is a failure that colours nothing. No reading writes a row.
    void readings_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("reply");
        QTest::newRow("two low readings") << reading(40, 2) << reading(50, 1) << "audio no 5000 7000 select";
        QTest::newRow("unscored, then low") << "{\"error\":1}" << reading(30, 0) << "audio no 5000 7000 select";
        QTest::newRow("low, then right") << reading(40, 2) << reading(85, 4) << "audio yes 5000 7000 select";
    }
    void readings()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, reply);
        StudyRowSink sink;
        HeightSchoolSenteceSRWeight page;
        page.setKivranEvents(exercisetest::events({ordering(4, "sr_ordering", "audio", "audio"), ordering(3)}));
        page.loadData(exercisetest::event(ordering(4, "sr_ordering", "audio", "audio")), 0);
        CourseServiceFakes::speechResult(first);
        const bool scored = first.contains("overall");
        QCOMPARE(page.lineLabel()->text().contains("#C50A0A"), scored);
        QCOMPARE(page.lineLabel()->text().contains("#17B6FE"), scored);
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 19 chooseAgain"});
        CourseServiceFakes::cueEnds("chooseAgain");
        QCOMPARE(page.lineLabel()->text(), QString::fromUtf8("—— ").repeated(4));
        QCOMPARE(CourseServiceFakes::requests().last(), spoken(4));
        CourseServiceFakes::speechResult(second);
        const bool right = second.contains("85");
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).last(), QString(right ? "cue 18" : "cue 20"));
        QVERIFY(page.lineLabel()->text().contains("<font color="));
        CourseServiceFakes::cueEnds("");
        QCOMPARE(CourseServiceFakes::requests().last(), reply);
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        CourseServiceFakes::mediaEnds("select");
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
    }

    // After the last event of the part the panel counts the group's right rows (written by other
    // pages) over the part's events; without a list (clauses, the mastery test) it never shows.
    void lastEvent_data()
    {
        QTest::addColumn<bool>("withList");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("pause");
        QTest::newRow("last of the part") << true << 2 << 3000;
        QTest::newRow("not the last") << true << 1 << 1000;
        QTest::newRow("no list") << false << 2 << 1000;
    }
    void lastEvent()
    {
        QFETCH(bool, withList);
        QFETCH(int, step);
        QFETCH(int, pause);
        StudyRowSink sink;
        AnswerRules::writeStudyRow(true, "77", 5);
        HeightSchoolSenteceSRWeight page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        if (withList)
            page.setKivranEvents(exercisetest::events({ordering(3), ordering(3), ordering(4)}));
        page.loadData(exercisetest::event(ordering(4)), step);
        CourseServiceFakes::speechResult(reading(90, 4));
        CourseServiceFakes::cueEnds("");
        QWidget *panel = page.findChild<QWidget *>("widget_result");
        QCOMPARE(panel->isVisible() || !panel->isHidden(), pause == 3000);
        if (pause == 3000)
            QCOMPARE(page.findChild<QLabel *>("label_result")->text(), QString::fromUtf8("正确率为 1/3"));
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), pause);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 1);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 77 5"});
    }

    // A reply that cannot end by itself must not leave the learner waiting: a video counts as
    // seen, a reply neither heard nor seen asks for one more reading whose verdict ends the event.
    void unplayableReplies_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("readsAgain");
        QTest::newRow("video") << "video" << false;
        QTest::newRow("picture") << "image" << true;
        QTest::newRow("no type") << "" << true;
    }
    void unplayableReplies()
    {
        QFETCH(QString, type);
        QFETCH(bool, readsAgain);
        StudyRowSink sink;
        HeightSchoolSenteceSRWeight page;
        QJsonObject e = ordering(3, "sr_ordering", "audio", type);
        e["selectEvents"] = QJsonObject{{"Yes", reply("audio", "yes.mp3")}, {"No", reply(type, "no.x")}};
        page.loadData(exercisetest::event(e), 0);
        CourseServiceFakes::speechResult(reading(20, 0));
        CourseServiceFakes::cueEnds("chooseAgain");
        CourseServiceFakes::speechResult(reading(20, 0));
        const int before = CourseServiceFakes::requests().size();
        CourseServiceFakes::cueEnds("");
        QCOMPARE(exercisetest::since(before), readsAgain ? QStringList{spoken(3)} : QStringList());
        if (readsAgain) {
            QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
            CourseServiceFakes::speechResult(reading(20, 0));
            QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).last(), QString("cue 20"));
            CourseServiceFakes::cueEnds("");
            QCOMPARE(exercisetest::since(before).size(), 2);
        }
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
    }

    // A reading scored after the learner left, a hand-over due after leaving, and a cue of the
    // event before change nothing.
    void lateReports()
    {
        HeightSchoolSenteceSRWeight page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.loadData(exercisetest::event(ordering(4)), 0);
        CourseServiceFakes::holdSpeechResult(reading(90, 4));
        page.loadData(exercisetest::event(ordering(3)), 1);
        const int before = CourseServiceFakes::requests().size();
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        QCOMPARE(exercisetest::since(before), QStringList());
        QCOMPARE(page.lineLabel()->text(), QString::fromUtf8("—— ").repeated(3));

        // The cue of a verdict ends after the next event is shown.
        CourseServiceFakes::speechResult(reading(90, 4));
        page.loadData(exercisetest::event(ordering(3)), 2);
        CourseServiceFakes::cueEnds("");
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());

        // Scored after the page was closed by the course page.
        {
            HeightSchoolSenteceSRWeight gone;
            gone.loadData(exercisetest::event(ordering(3)), 0);
            CourseServiceFakes::holdSpeechResult(reading(90, 4));
        }
        const int held = CourseServiceFakes::requests().size();
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        QCOMPARE(exercisetest::since(held), QStringList());

        page.loadData(exercisetest::event(ordering(3)), 3);
        CourseServiceFakes::speechResult(reading(90, 4));
        CourseServiceFakes::cueEnds("");
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
        page.stopPlayMedia(false);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 0);
    }

    // The panel ends the part: on its last event, with the part's readings as the total; the
    // last reading followed by another event leaves it to that event.
    void passagePanel_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("panel");
        QTest::newRow("fifth of five, three readings") << "rxrxr" << 4 << QString::fromUtf8("正确率为 2/3");
        QTest::newRow("last reading, not the last event") << "rrxrx" << 3 << QString();
        QTest::newRow("first reading") << "rrxrx" << 0 << QString();
    }
    void passagePanel()
    {
        QFETCH(QString, kinds);
        QFETCH(int, step);
        QFETCH(QString, panel);
        StudyRowSink sink;
        AnswerRules::writeStudyRow(true, "77", 5);
        PassageInsInteractionReadingWeight page;
        page.setKivranEvents(exercisetest::events(passage(kinds)));
        QCOMPARE(page.readingCount(), kinds.count('r'));
        page.loadData(exercisetest::event(turn(step)), step);
        CourseServiceFakes::mediaEnds("item");
        CourseServiceFakes::speechResult(reading(75, 4));
        CourseServiceFakes::cueEnds("chooseFinsh");
        QCOMPARE(!page.findChild<QWidget *>("widget_result")->isHidden(), !panel.isEmpty());
        if (!panel.isEmpty())
            QCOMPARE(page.findChild<QLabel *>("label_result")->text(), panel);
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), panel.isEmpty() ? 1000 : 3000);
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"1 77 5", QString("1 %1 7").arg(4200 + step)}));
    }

    // A turn: the picture and the audio under the greyed sentence, the recording after the audio;
    // the retry lights the row with the microphone; the verdict writes one row and the reply
    // follows. Only "chooseFinsh" ends the turn.
    void passageTurn_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("reply");
        QTest::newRow("low twice") << reading(40, 2) << reading(30, 1) << "0 4200 0" << "audio no 5000 7000 select";
        QTest::newRow("unscored, then right") << "{\"error\":2}" << reading(70, 4) << "1 4200 7"
                                              << "audio yes 5000 7000 select";
        QTest::newRow("right at once") << reading(60, 4) << QString() << "1 4200 7" << "audio yes 5000 7000 select";
    }
    void passageTurn()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, row);
        QFETCH(QString, reply);
        StudyRowSink sink;
        PassageInsInteractionReadingWeight page;
        page.setKivranEvents(exercisetest::events({turn(0, "audio", true), turn(1)}));
        page.loadData(exercisetest::event(turn(0, "audio", true)), 0);
        QVERIFY(page.findChild<QLabel *>("labelPic")->styleSheet().contains("lesson/scene)"));
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio talk 2000 6000 item"});
        ReViewRepetitionItem *answer = page.answerRow();
        QVERIFY(!answer->isEnabled());
        QVERIFY(answer->textLabel()->text().contains("Could you  tell me"));
        CourseServiceFakes::mediaEnds("item");
        QCOMPARE(CourseServiceFakes::requests().last(), kSaid);
        CourseServiceFakes::speechResult(first);
        if (!second.isEmpty()) {
            QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()), QStringList{"cue 19 chooseAgain"});
            QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());
            CourseServiceFakes::cueEnds("chooseAgain");
            QVERIFY(answer->isEnabled());
            QCOMPARE(CourseServiceFakes::requests().last(), kSaid);
            CourseServiceFakes::speechResult(second);
        }
        QVERIFY(answer->textLabel()->text().contains("<font color="));
        QVERIFY(!answer->isEnabled());
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{row});
        QCOMPARE(exercisetest::cues(CourseServiceFakes::requests()).last(),
                 QString(row.startsWith('1') ? "cue 18 chooseFinsh" : "cue 20 chooseFinsh"));
        CourseServiceFakes::cueEnds("");
        QCOMPARE(CourseServiceFakes::requests().last().left(4), QString("cue "));
        CourseServiceFakes::cueEnds("chooseFinsh");
        QCOMPARE(CourseServiceFakes::requests().last(), reply);
        QVERIFY(!exercisetest::playNextTimer(&page)->isActive());
        CourseServiceFakes::mediaEnds("select");
        QCOMPARE(exercisetest::playNextTimer(&page)->interval(), 1000);
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
        QCOMPARE(exercisetest::rows(sink.groupId()).size(), 1);
    }

    // A video plays small in place of the picture (192/600 of the main window's height, 16:9)
    // and its end starts the recording; a turn with nothing to play starts the recording at once.
    void passageMedia_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("video");
        QTest::newRow("960x600") << QSize(960, 600) << QSize(341, 192);
        QTest::newRow("1920x1200") << QSize(1920, 1200) << QSize(682, 384);
    }
    void passageMedia()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, video);
        ZamtoMainWindow::instance()->setGeometry(QRect(QPoint(0, 0), window));
        PassageInsInteractionReadingWeight page;
        page.setKivranEvents(exercisetest::events({turn(0, "video"), turn(1, "image")}));
        page.resize(window);
        page.show();
        page.loadData(exercisetest::event(turn(0, "video")), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"video talk 2000 6000 item"});
        QVERIFY(page.findChild<QLabel *>("labelPic")->isHidden());
        QWidget *box = page.findChild<QWidget *>("widget_3");
        QWidget *shown = nullptr;
        for (QWidget *w : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->objectName() != "labelPic")
                shown = w;
        QVERIFY(shown);
        QCOMPARE(shown->minimumSize(), video);
        QCOMPARE(shown->maximumSize(), video);
        page.resize(window - QSize(10, 10));
        QCoreApplication::processEvents();
        QCOMPARE(shown->maximumSize(), video);
        CourseServiceFakes::videoStarts();
        CourseServiceFakes::mediaEnds("item");
        QCOMPARE(CourseServiceFakes::requests().last(), kSaid);

        // The next turn shows its picture again; one without audio or video is said at once.
        CourseServiceFakes::clearRequests();
        page.loadData(exercisetest::event(turn(1, "image")), 1);
        QVERIFY(!page.findChild<QLabel *>("labelPic")->isHidden());
        QVERIFY(shown->isHidden());
        QCOMPARE(CourseServiceFakes::requests(), QStringList{kSaid});
        QCOMPARE(page.findChild<QLabel *>("labelPic")->size(), video);
        page.stopPlayMedia(false);
        ZoRouterManager::instance()->setStopMediaFlag(false);
    }

    // After leaving, a late score writes no row and plays no cue, and the hand-over due does not
    // come; a score of the turn before is not taken for the next one.
    void passageLateReports()
    {
        StudyRowSink sink;
        {
            PassageInsInteractionReadingWeight gone;
            gone.setKivranEvents(exercisetest::events({turn(0), turn(1), turn(2)}));
            gone.loadData(exercisetest::event(turn(0)), 0);
            CourseServiceFakes::mediaEnds("item");
            CourseServiceFakes::holdSpeechResult(reading(90, 4));
        }
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());

        PassageInsInteractionReadingWeight page;
        QSignalSpy next(&page, &ZamtoCourseWidgetBase::signal_playNext);
        page.setKivranEvents(exercisetest::events({turn(0), turn(1), turn(2)}));
        page.loadData(exercisetest::event(turn(0)), 0);
        CourseServiceFakes::mediaEnds("item");
        CourseServiceFakes::holdSpeechResult(reading(90, 4));
        page.loadData(exercisetest::event(turn(1)), 1);
        const int before = CourseServiceFakes::requests().size();
        QCOMPARE(CourseServiceFakes::deliverHeldSpeech(), 1);
        QCOMPARE(exercisetest::since(before), QStringList());
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());

        CourseServiceFakes::mediaEnds("item");
        CourseServiceFakes::speechResult(reading(90, 4));
        CourseServiceFakes::cueEnds("chooseFinsh");
        QVERIFY(exercisetest::playNextTimer(&page)->isActive());
        page.stopPlayMedia(false);
        exercisetest::fireNow(exercisetest::playNextTimer(&page));
        QCOMPARE(next.count(), 0);
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"1 4201 7"});
        ZoRouterManager::instance()->setStopMediaFlag(false);
    }
};

QTEST_MAIN(TstSeniorReading)
#include "tst_seniorreading.moc"
