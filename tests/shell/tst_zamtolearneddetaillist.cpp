// The learned detail list: one row per part studied on the day, the time texts, the records'
// readers, and replies that must leave the rows of the day before.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "coursetestkit.h"
#include "kivrancoursedetail.h"
#include "promptmessagewidget.h"
#include "replywatch.h"
#include "shellfixture.h"
#include "zamtolearneddetailitem.h"
#include "zamtolearneddetaillist.h"
#include "zamtomainwindow.h"

using namespace shelltest;

namespace {
QString dayPath(const QString &segment)
{
    // The date is the last segment, followed by a slash; the same path serves the routes and the
    // check of the path that was sent.
    return QStringLiteral("/components/courses/kivrangetCourseLearningTimeList/%1/").arg(segment);
}

QJsonObject partJson(int id, const QString &name, const QJsonValue &seconds)
{
    // The seconds are any JSON value, so a part may carry them as a number or as text such as
    // "59".
    return QJsonObject{{"id", id}, {"name", name}, {"LearningTime", seconds}};
}

QJsonObject lessonJson(int id, const QString &name, const QJsonArray &parts)
{
    // Each lesson has 9999 seconds of its own; rows show part times only, so this number never
    // appears in a row, while recordsRead checks that it is read.
    return QJsonObject{{"id", id}, {"name", name}, {"LearningTime", 9999}, {"parts", parts}};
}

// Two courses; the first has a unit of two lessons with three parts each, and a unit without
// lessons, the second one part with an empty name.
QByteArray twoCourses()
{
    // Part ids are l*10+p and seconds l*100+p: lesson 1, part 1 gets 101 seconds, shown as 1
    // minute 41; lesson 2, part 3 gets id 23 and 203 seconds.
    QJsonArray lessons;
    for (int l = 1; l <= 2; ++l) {
        QJsonArray parts;
        for (int p = 1; p <= 3; ++p)
            parts << partJson(l * 10 + p, QStringLiteral("Part %1").arg(p), l * 100 + p);
        lessons << lessonJson(l, QStringLiteral("Lesson %1").arg(l), parts);
    }
    // Unit 2 has no lessons key, so it adds no rows and reads as an empty lesson list.
    const QJsonObject first{{"id", 1},
                            {"name", "初中英语"},
                            {"units", QJsonArray{QJsonObject{{"id", 5}, {"name", "Unit 1"}, {"lessons", lessons}},
                                                 QJsonObject{{"id", 6}, {"name", "Unit 2"}}}}};
    const QJsonObject second{
        {"id", 2},
        {"name", "小学英语"},
        {"units", QJsonArray{QJsonObject{{"id", 7},
                                         {"name", "Unit 3"},
                                         {"lessons", QJsonArray{lessonJson(9, "Story", {partJson(91, "", "59")})}}}}}};
    return envelope(QJsonArray{first, second});
}

// One course with a single part of 600 seconds, used as the later day's answer in laterDayWins.
QByteArray oneRow(const QString &name)
{
    const QJsonObject course{
        {"id", 3},
        {"name", "高中英语"},
        {"units", QJsonArray{QJsonObject{
                      {"id", 8}, {"name", "Unit 1"}, {"lessons", QJsonArray{lessonJson(4, "Reading", {partJson(41, name, 600)})}}}}}};
    return envelope(QJsonArray{course});
}
} // namespace

// The declaration lets TestHttpResponse serve as a QTest data column.
Q_DECLARE_METATYPE(TestHttpResponse)

class tst_ZamtoLearnedDetailList : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    // Rebuilt in init and dropped in cleanup, so each test function starts with a fresh page and
    // no rows.
    QScopedPointer<ZamtoLearnedDetailList> m_page;

    QList<ZamtoLearnedDetailItem *> rows() const
    {
        QList<ZamtoLearnedDetailItem *> result;
        // Every layout item is taken as a row; qobject_cast would add a null entry for any item
        // that is not a row widget.
        auto *layout = m_page->findChild<QVBoxLayout *>("verticalLayout_items");
        for (int i = 0; i < layout->count(); ++i)
            result << qobject_cast<ZamtoLearnedDetailItem *>(layout->itemAt(i)->widget());
        return result;
    }
    QStringList texts() const
    {
        QStringList result;
        // One entry per row, in layout order: the content text and the duration text joined by
        // '|'.
        for (ZamtoLearnedDetailItem *row : rows())
            result << row->findChild<QLabel *>("label_content")->text() + QLatin1Char('|')
                    + row->findChild<QLabel *>("label_duration")->text();
        return result;
    }
    // Asks for the day and waits until the page has read the answer.
    bool dayArrives(const QString &date)
    {
        return coursetest::answered(m_page.data(), [&] { m_page->requestLearnedList(date); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        prepareProgram(m_server);
        logIn();
        // Paths without a route of their own get an empty list.
        m_server.setDefaultResponse(TestHttpResponse::json(envelope(QJsonArray())));
        // This day yields seven rows: six parts of the first course and one of the second.
        m_server.setRoute(dayPath("2024-03-05").toUtf8(), TestHttpResponse::json(twoCourses()));
        ZamtoMainWindow::instance()->resize(960, 600);
    }
    void init()
    {
        m_page.reset(new ZamtoLearnedDetailList);
        m_page->resize(958, 478);
        m_page->show();
        // Clears earlier requests so requestCount and requests().last() see only this test's
        // requests.
        m_server.clearRequests();
    }
    void cleanup() { m_page.reset(); }

    void onePartOneRow()
    {
        QVERIFY(dayArrives("2024-03-05"));
        // The content joins course, unit, lesson and part with '-'; lesson 2, part 3 has 203
        // seconds, shown as 3 minutes 23.
        const QStringList expected = {
            "初中英语-Unit 1-Lesson 1-Part 1|1分41秒", "初中英语-Unit 1-Lesson 1-Part 2|1分42秒",
            "初中英语-Unit 1-Lesson 1-Part 3|1分43秒", "初中英语-Unit 1-Lesson 2-Part 1|3分21秒",
            "初中英语-Unit 1-Lesson 2-Part 2|3分22秒", "初中英语-Unit 1-Lesson 2-Part 3|3分23秒",
            // A part without a name still has its row; seconds may come as text.
            "小学英语-Unit 3-Story-|0分59秒",
        };
        QCOMPARE(texts(), expected);
        // Every row is 44 high.
        for (ZamtoLearnedDetailItem *row : rows())
            QCOMPARE(row->height(), 44);
        QSignalSpy left(m_page.data(), &ZamtoLearnedDetailList::signal_learnedDetailListReturn);
        QTest::mouseClick(m_page->findChild<QPushButton *>("pushButton_return"), Qt::LeftButton);
        QCOMPARE(left.count(), 1);
    }

    void timeText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // Minutes are not turned into hours (3725 seconds gives 62 minutes 5), seconds are padded
        // to two digits, and a negative time gives empty text.
        QTest::newRow("under a minute") << 59 << "0分59秒";
        QTest::newRow("whole minutes") << 600 << "10分00秒";
        QTest::newRow("padded seconds") << 125 << "2分05秒";
        QTest::newRow("over an hour") << 3725 << "62分05秒";
        QTest::newRow("nothing") << 0 << "0分00秒";
        QTest::newRow("negative") << -5 << "";
    }
    void timeText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        ZamtoLearnedDetailItem row;
        // The content text is shown exactly as given.
        row.setData(QStringLiteral("a-b-c-d"), seconds);
        QCOMPARE(row.findChild<QLabel *>("label_duration")->text(), text);
        QCOMPARE(row.findChild<QLabel *>("label_content")->text(), QStringLiteral("a-b-c-d"));
    }

    // The rows of the day before stay; a reply that is not the list asked for says so, or they
    // would pass for the day asked for.
    void badReplyKeepsTheRows_data()
    {
        QTest::addColumn<TestHttpResponse>("reply");
        QTest::addColumn<bool>("notice");
        // An empty list or a missing data key gives no notice; an unreadable body, data that is
        // not a list, a nonzero error code, HTTP 503 and a dropped connection each give the load
        // failure notice.
        QTest::newRow("empty data") << TestHttpResponse::json(envelope(QJsonArray())) << false;
        QTest::newRow("no data key") << TestHttpResponse::json(R"({"errcode":0,"errdesc":""})") << false;
        QTest::newRow("not JSON") << TestHttpResponse::json("<html>gateway</html>") << true;
        QTest::newRow("data not a list") << TestHttpResponse::json(R"({"errcode":0,"data":"none"})") << true;
        QTest::newRow("error code") << TestHttpResponse::json(envelope(QJsonArray{QJsonObject{{"id", 1}}}, 40001))
                                    << true;
        QTest::newRow("server error") << TestHttpResponse::withStatus(503) << true;
        QTest::newRow("dropped") << TestHttpResponse::close() << true;
    }
    void badReplyKeepsTheRows()
    {
        QFETCH(TestHttpResponse, reply);
        QFETCH(bool, notice);
        // Fills the page with the seven rows of 03-05 first.
        QVERIFY(dayArrives("2024-03-05"));
        const QList<ZamtoLearnedDetailItem *> before = rows();
        // Closes earlier toasts so the recorder counts only those caused by this reply.
        coursetest::closeToasts();
        ToastRecorder toasts;
        m_server.setRoute(dayPath("2024-03-06").toUtf8(), reply);
        QVERIFY(dayArrives("2024-03-06"));
        const QStringList notices = notice ? QStringList{promptMessageWidget::loadFailureText()} : QStringList();
        if (notice)
            QTRY_COMPARE(toasts.texts(), notices);
        QTest::qWait(50);
        QCOMPARE(toasts.texts(), notices);
        // The very same row widgets must remain, not new rows built from the bad reply.
        QCOMPARE(rows(), before);
        QCOMPARE(rows().size(), 7);
    }

    // The date comes from a web page and becomes a segment of the request's path: only a date of
    // the pages' form is sent; anything else (a ".." climbs out of the path even encoded) is not.
    void dateIsOnePathSegment_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("segment"); // empty: nothing is asked
        QTest::newRow("plain") << "2024-03-05" << "2024-03-05";
        // Only year-month-day with a real month is sent; 2024-13-05 fails on month 13.
        QTest::newRow("path characters") << "2024/03/05?x=1#y" << "";
        QTest::newRow("way up") << "../../login" << "";
        QTest::newRow("two dots") << ".." << "";
        QTest::newRow("Chinese") << "三月五日" << "";
        QTest::newRow("no such month") << "2024-13-05" << "";
    }
    void dateIsOnePathSegment()
    {
        QFETCH(QString, date);
        QFETCH(QString, segment);
        if (segment.isEmpty()) {
            const int before = m_server.requestCount();
            // asked() being false means the call started no request at all.
            const coursetest::ReplyWatch call(m_page.data(), [&] { m_page->requestLearnedList(date); });
            QVERIFY(!call.asked());
            // The server's count is checked after a wait, so a request sent a little later would
            // also fail the test.
            QTest::qWait(100);
            QCOMPARE(m_server.requestCount(), before);
            return;
        }
        QVERIFY(dayArrives(date));
        // The path sent must equal the route path, with the date as a single segment.
        QCOMPARE(QString::fromUtf8(m_server.requests().last().path), dayPath(segment));
    }

    // Two days asked for in turn: the later day's rows stay, whichever answer comes last.
    void laterDayWins()
    {
        // The server holds the 03-01 answer until releaseHeld, so the 03-02 answer is read first.
        m_server.setRoute(dayPath("2024-03-01").toUtf8(), TestHttpResponse::held(TestHttpResponse::json(twoCourses())));
        m_server.setRoute(dayPath("2024-03-02").toUtf8(), TestHttpResponse::json(oneRow("Listen")));
        const coursetest::ReplyWatch earlier(m_page.data(), [&] { m_page->requestLearnedList("2024-03-01"); });
        QVERIFY(earlier.asked());
        QVERIFY(dayArrives("2024-03-02"));
        // 600 seconds show as 10 minutes 00.
        QCOMPARE(texts(), QStringList{"高中英语-Unit 1-Reading-Listen|10分00秒"});
        // The earlier day's answer comes last, and is read.
        QVERIFY(coursetest::waitFor([&] { return m_server.heldCount() == 1; }));
        m_server.releaseHeld();
        QVERIFY(earlier.waitUntilRead());
        // Reading the older day's answer last must not replace the later day's row.
        QCOMPARE(texts(), QStringList{"高中英语-Unit 1-Reading-Listen|10分00秒"});
        // Restores an immediate answer for 03-01 in case a later test asks for it.
        m_server.setRoute(dayPath("2024-03-01").toUtf8(), TestHttpResponse::json(twoCourses()));
    }

    // The records' readers: numbers or numeric texts, absent keys keep what was there.
    void recordsRead()
    {
        HttpEntity<QVector<kivranCourseDetail>> entity;
        // The same body that the server sends, read directly; data holds the two courses.
        QVERIFY(fromJson(QString::fromUtf8(twoCourses()), entity));
        QCOMPARE(entity.data.size(), 2);
        QCOMPARE(entity.data.at(0).units.size(), 2);
        QVERIFY(entity.data.at(0).units.at(1).lessons.isEmpty());
        const kivranLessonDetail &lesson = entity.data.at(0).units.at(0).lessons.at(1);
        QCOMPARE(lesson.LearningTime, 9999);
        QCOMPARE(lesson.parts.at(2).id, 23);
        QCOMPARE(lesson.parts.at(2).LearningTime, 203);
        // The text "59" is read as the integer 59.
        QCOMPARE(entity.data.at(1).units.at(0).lessons.at(0).parts.at(0).LearningTime, 59);

        kivranPartDetail part;
        part.name = QStringLiteral("kept");
        // The id given as the text "12" is read as 12, and since the object has no name key, the
        // name set beforehand remains.
        fromJson(QJsonValue(QJsonObject{{"id", "12"}}), part);
        QCOMPARE(part.id, 12);
        QCOMPARE(part.name, QStringLiteral("kept"));
    }
};

QTEST_MAIN(tst_ZamtoLearnedDetailList)
#include "tst_zamtolearneddetaillist.moc"
