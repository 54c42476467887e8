// The course card: what it shows of a course, the actions it reports, and its picture.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "coursetestkit.h"
#include "shellfixture.h"
#include "zamtoclassitem.h"

using namespace shelltest;

class tst_ZamtoClassItem : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;

    // Turns the JSON built by course() into the record type the card binds, so each test only adds
    // or changes keys.
    static kivrangetCourseInfo info(const QJsonObject &o) { return record<kivrangetCourseInfo>(o); }
    // While no picture has been loaded, this style sheet still names defaultCourse.png; the
    // picture tests check for that text.
    static QString picStyle(ZamtoClassItem &card) { return card.findChild<QLabel *>("labelPic")->styleSheet(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        // Called only after listen succeeds, so the server already has its address when the
        // program is prepared.
        prepareProgram(m_server);
    }

    void rates_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("label");
        // The bar shows the rate times 100 cut to an integer, and the label shows it to six
        // significant digits without trailing zeros: 0.1234567 gives 12 and "12.3457%".
        QTest::newRow("0.755") << 0.755 << 75 << "75.5%";
        QTest::newRow("1.0") << 1.0 << 100 << "100%";
        QTest::newRow("0.1234567") << 0.1234567 << 12 << "12.3457%";
        // 0.29 times 100 is 28.999999999999996 in double, so the bar cuts it to 28 while the label
        // rounds it to "29%".
        QTest::newRow("0.29 just below an integer") << 0.29 << 28 << "29%";
        QTest::newRow("0") << 0.0 << 0 << "0%";
    }
    void rates()
    {
        QFETCH(double, rate);
        QFETCH(int, bar);
        QFETCH(QString, label);
        QJsonObject o = course(1, "middle_school", "初中英语");
        // Both rates get the same value, so both bars and both labels must follow the same rules.
        o.insert("accuracy", rate);
        o.insert("completion_rate", rate);
        ZamtoClassItem card;
        card.bind(info(o));
        QCOMPARE(card.findChild<QProgressBar *>("progressCorrect")->value(), bar);
        QCOMPARE(card.findChild<QLabel *>("label_Correct")->text(), label);
        QCOMPARE(card.findChild<QProgressBar *>("progressCompletion")->value(), bar);
        QCOMPARE(card.findChild<QLabel *>("label_Completion")->text(), label);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("partId");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<bool>("continueShown");
        QTest::newRow("with a part") << "31" << "Unit 2 Lesson 1" << true;
        QTest::newRow("without a part") << "" << "Unit 2 Lesson 1" << false;
        QTest::newRow("no record at all") << "" << "" << false;
    }
    void texts()
    {
        QFETCH(QString, partId);
        QFETCH(QString, lastName);
        QFETCH(bool, continueShown);
        QJsonObject o = course(1, "middle_school", "初中英语", partId);
        // The padded value must appear trimmed in the content text, and the empty nature_course
        // still keeps its line, with nothing after the colon.
        o.insert("suitable_object", "  七年级  ");
        o.insert("nature_course", "");
        QJsonObject record = o.value("last_study_record").toObject();
        // The last study name is shown as sent, even when empty.
        record.insert("name", lastName);
        o.insert("last_study_record", record);
        ZamtoClassItem card;
        card.bind(info(o));
        card.show();
        QCOMPARE(card.findChild<QLabel *>("labelClassType")->text(), QString("初中英语"));
        QCOMPARE(card.findChild<QLabel *>("label_lastStudyText")->text(), lastName);
        QCOMPARE(card.findChild<QLabel *>("labelContent")->text(),
                 QString("适用对象:七年级\n课程属性:\n学习目标:听说读写全面提高\n"));
        // The card is shown, so isVisible reports the button's own state; the continue button
        // appears only when the record has a part id.
        QCOMPARE(card.findChild<QPushButton *>("pushButton_learning")->isVisible(), continueShown);
    }

    void buttonsReportTheCourse()
    {
        ZamtoClassItem card;
        // Mixed case checks that the school type is passed on exactly as sent.
        card.bind(info(course(9, "Middle_School", "初中英语", "31")));
        card.show();
        QSignalSpy enter(&card, &ZamtoClassItem::signal_clickEnterCourse);
        QSignalSpy resume(&card, &ZamtoClassItem::signal_clickContinueLearning);
        QSignalSpy details(&card, &ZamtoClassItem::signal_clickDetailsCourse);
        QTest::mouseClick(card.findChild<QPushButton *>("pushButton_enterCourse"), Qt::LeftButton);
        QTest::mouseClick(card.findChild<QPushButton *>("pushButton_learning"), Qt::LeftButton);
        QTest::mouseClick(card.findChild<QPushButton *>("pushButton_details"), Qt::LeftButton);
        QCOMPARE(enter.size(), 1);
        // Each button emits its own signal once; enter sends the course and the raw school type.
        QCOMPARE(enter.at(0).at(0).value<kivrangetCourseInfo>().id, 9);
        QCOMPARE(enter.at(0).at(1).toString(), QString("Middle_School")); // as sent, not mapped
        QCOMPARE(resume.size(), 1);
        QCOMPARE(resume.at(0).at(0).value<kivrangetCourseInfo>().last_study_record.part_id, QString("31"));
        QCOMPARE(details.size(), 1);
        // Details sends the id and the course name rather than the whole record.
        QCOMPARE(details.at(0).at(0).toInt(), 9);
        QCOMPARE(details.at(0).at(1).toString(), QString("初中英语"));
    }

    void picture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown");
        // none: no picture_url; local: a file path shown without download; http: served by the
        // test server; missing: the server answers 404.
        QTest::newRow("no address keeps the default") << "none" << false;
        QTest::newRow("local file at once") << "local" << true;
        QTest::newRow("downloaded") << "http" << true;
        QTest::newRow("failed download keeps the default") << "missing" << false;
    }
    void picture()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        // The drawn file is both the local picture and, read as bytes, the body served for
        // /pic/card.png.
        const QString local = drawPicture(m_root, "card", Qt::red, "C");
        m_server.setRoute("/pic/card.png", TestHttpResponse::file(testsupport::readFile(local), "image/png"));
        m_server.setRoute("/pic/missing.png", TestHttpResponse::withStatus(404));
        QJsonObject o = course(1, "middle_school", "初中英语");
        if (kind == "local")
            o.insert("picture_url", local);
        else if (kind == "http")
            o.insert("picture_url", m_server.url("/pic/card.png"));
        else if (kind == "missing")
            o.insert("picture_url", m_server.url("/pic/missing.png"));
        ZamtoClassItem card;
        card.bind(info(o));
        // For the two HTTP kinds, waiting for the request makes sure the download has begun before
        // anything is judged.
        if (kind == "http" || kind == "missing")
            QVERIFY(m_server.waitForRequests(1));
        // A download is shown when its answer has been read, which a busy machine does later.
        if (shown)
            QVERIFY(coursetest::waitFor([&] { return !picStyle(card).contains("defaultCourse.png"); }));
        // The extra wait gives a failed download time to finish, so a default that stays is not
        // just an answer still on its way.
        QTest::qWait(100);
        // Exactly one holds: the picture is shown, or the default remains.
        QVERIFY2(picStyle(card).contains("defaultCourse.png") != shown, qPrintable(picStyle(card)));
    }

    // The picture may still be on its way when the list is rebuilt and the card deleted.
    void cardDeletedBeforeItsPictureArrives()
    {
        const QString local = drawPicture(m_root, "late", Qt::blue, "L");
        TestHttpResponse slow = TestHttpResponse::file(testsupport::readFile(local), "image/png");
        // The 200 ms delay keeps the answer pending while the card is deleted.
        slow.delayMs = 200;
        m_server.setRoute("/pic/late.png", slow);
        QJsonObject o = course(1, "middle_school", "初中英语");
        o.insert("picture_url", m_server.url("/pic/late.png"));
        auto *card = new ZamtoClassItem;
        card->bind(info(o));
        QVERIFY(m_server.waitForRequests(1));
        delete card;
        // 400 ms outlasts the delay, so the answer arrives when no card exists; the test goes on
        // only if handling it does not touch the deleted card.
        QTest::qWait(400);
        // The next card of the same course finds the picture that arrived meanwhile, or fetches it.
        ZamtoClassItem again;
        again.bind(info(o));
        // QTRY allows for either path: the picture already there, or a new download.
        QTRY_VERIFY(!picStyle(again).contains("defaultCourse.png"));
    }

    // Clears requests recorded by earlier test functions before each one starts.
    void init() { m_server.clearRequests(); }
};

QTEST_MAIN(tst_ZamtoClassItem)
#include "tst_zamtoclassitem.moc"
