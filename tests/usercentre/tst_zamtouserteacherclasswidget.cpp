// The teacher's class list and its cards: what a reply does to the list, what a card shows, and
// the way from a card to the class's study-data pages and back.

#include "usercentretestkit.h"

#include "coursetestkit.h"
#include "promptmessagewidget.h"
#include "replywatch.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "zamtostudydatamainwidget.h"
#include "zamtouserteacherclasswidget.h"
#include "zamtouserteacherclasswidgetitem.h"
#include "zamtowebhttpapi.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QWebEngineView>

using namespace usercentretest;

// Registering TestHttpResponse with the meta-type system lets it serve as a QTest data column in
// the _data slots below.
Q_DECLARE_METATYPE(TestHttpResponse)

namespace {
const QByteArray kClassPath = "/components/groups/kivrangetTeacherClass/";

// Builds one class the way the server would send it. With learners = 3, the top list holds ids 1
// to 3 named pupil1 to pupil3, with study times "1.5", "3" and "4.5" as text. Every class gets 40
// followers, a daily count of "12" as a string, a score of 86.5 and StudyReuslt "9".
QJsonObject classJson(int id, const QString &nickname, int learners = 0)
{
    QJsonArray top;
    for (int i = 1; i <= learners; ++i)
        top.append(QJsonObject{{"id", i}, {"name", QStringLiteral("pupil%1").arg(i)}, {"avatar_url", ""},
                               {"studyTime", QString::number(i * 1.5)}});
    return QJsonObject{{"id", id},
                       {"name", QStringLiteral("class-%1").arg(id)},
                       {"nickname", nickname},
                       {"schoolName", QStringLiteral("实验中学")},
                       {"follower_count", 40},
                       {"per_day_study_user_count", "12"},
                       {"totalScores", 86.5},
                       {"StudyReuslt", "9"},
                       {"class_participation_degree_url", QStringLiteral("/class/%1/participation").arg(id)},
                       {"per_day_study_top_user", top}};
}

// A non-zero errcode also sets errdesc to "refused" but still carries the classes. This lets tests
// check that a refused reply's classes are not shown.
QByteArray reply(const QJsonArray &classes, int errcode = 0)
{
    return QJsonDocument(QJsonObject{{"errcode", errcode}, {"errdesc", errcode ? "refused" : ""}, {"data", classes}})
        .toJson(QJsonDocument::Compact);
}

// Reads the class title from each card in list order, assuming every item has a card widget with a
// labelClassName label.
QStringList cardTitles(QWidget *page)
{
    QStringList titles;
    auto *list = page->findChild<QListWidget *>("listWidget");
    for (int i = 0; i < list->count(); ++i)
        titles << list->itemWidget(list->item(i))->findChild<QLabel *>("labelClassName")->text();
    return titles;
}
} // namespace

class tst_zamtoUserTeacherClassWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;

private slots:
    // Every path without its own route gets the demo class page as HTML, which is what the web
    // view loads. The one-argument setAccount yields the token "tok123" checked in the requests
    // below.
    void initTestCase()
    {
        initPages();
        QVERIFY(m_server.listen());
        ZamtoWebHttpApi::setBaseUrl(m_server.baseUrl());
        m_server.setDefaultResponse(TestHttpResponse::file(demoPage(QStringLiteral("class")), "text/html"));
        setAccount(QStringLiteral("teacher"));
    }
    // Only the recorded requests are cleared here; routes set by a test stay in place.
    void init() { m_server.clearRequests(); }

    // Each reply in turn; the cards after each.
    void repliesFillTheList()
    {
        zamtoUserTeacherClassWidget page;
        page.show();
        // Each answer is read before the next request, which would make it one that came late.
        const auto answer = [&](const TestHttpResponse &response) {
            m_server.enqueue(kClassPath, response);
            QVERIFY(coursetest::answered(&page, [&] { page.requestClassList(); }));
        };

        answer(TestHttpResponse::json(reply({classJson(1, "一班"), classJson(2, "二班")})));
        QTRY_COMPARE(cardTitles(&page), QStringList({"一班", "二班"}));
        QCOMPARE(m_server.requests().last().method, QByteArray("GET"));
        QVERIFY(m_server.requests().last().query.contains("access_token=tok123"));

        // Nothing in a reply, or no reply, never clears what is shown.
        answer(TestHttpResponse::json(reply({})));
        answer(TestHttpResponse::json(R"({"errcode":0,"errdesc":""})"));
        answer(TestHttpResponse::json(reply({classJson(3, "三班")}, 40001)));
        answer(TestHttpResponse::json("not json"));
        answer(TestHttpResponse::close());
        QCOMPARE(cardTitles(&page), QStringList({"一班", "二班"}));

        // A proper list replaces the cards rather than adding to them.
        answer(TestHttpResponse::json(reply({classJson(3, "三班")})));
        QCOMPARE(cardTitles(&page), QStringList({"三班"}));
    }

    // Two requests close together (the tab shown twice) and the older one answered last: the
    // newer list stays, and the older one's failure says nothing either.
    void latestRequestWins_data()
    {
        QTest::addColumn<TestHttpResponse>("older");
        QTest::newRow("older list") << TestHttpResponse::json(reply({classJson(1, "一班"), classJson(2, "二班")}));
        QTest::newRow("older refused") << TestHttpResponse::json(reply({classJson(1, "一班")}, 40001));
        QTest::newRow("older not a list") << TestHttpResponse::json("<html>502</html>");
    }
    void latestRequestWins()
    {
        QFETCH(TestHttpResponse, older);
        zamtoUserTeacherClassWidget page;
        page.show();
        coursetest::closeToasts();
        ToastRecorder toasts;
        // The older request's answer is held, so it can be released after the newer one has been
        // shown.
        m_server.enqueue(kClassPath, TestHttpResponse::held(older));
        const coursetest::ReplyWatch first(&page, [&] { page.requestClassList(); });
        QVERIFY(first.asked());
        // Each request has a connection of its own: the newer one is asked for only once the
        // older one holds its answer, so that each takes the answer meant for it.
        QVERIFY(coursetest::waitFor([&] { return m_server.heldCount() == 1; }));
        m_server.enqueue(kClassPath, TestHttpResponse::json(reply({classJson(3, "三班")})));
        QVERIFY(coursetest::answered(&page, [&] { page.requestClassList(); }));
        QCOMPARE(cardTitles(&page), QStringList{"三班"});
        // Releasing the older answer and waiting until it is read proves it arrived. The cards
        // must still show only the newer class, and no toast may have come from it.
        m_server.releaseHeld();
        QVERIFY(first.waitUntilRead());
        QCOMPARE(cardTitles(&page), QStringList{"三班"});
        QCOMPARE(toasts.texts(), QStringList());
    }

    // A reply that is not the class list (a proxy's page, data of another shape, a refusal, no
    // answer): the data tab would stay blank, or show an earlier answer's classes, without a word.
    void listThatDoesNotComeSaysSo_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<TestHttpResponse>("response");
        // notice means exactly one load-failure toast. A well-formed reply with an empty list is
        // not treated as a failure.
        QTest::addColumn<bool>("notice");
        const TestHttpResponse html = TestHttpResponse::file("<html><body>Please log in</body></html>", "text/html");
        QTest::newRow("HTML page") << false << html << true;
        QTest::newRow("HTML page, classes shown") << true << html << true;
        QTest::newRow("data not a list") << false << TestHttpResponse::json(R"({"errcode":0,"data":{"id":1}})") << true;
        QTest::newRow("error code") << false << TestHttpResponse::json(reply({classJson(3, "三班")}, 40001)) << true;
        QTest::newRow("dropped") << false << TestHttpResponse::close() << true;
        QTest::newRow("no classes") << false << TestHttpResponse::json(reply({})) << false;
    }
    void listThatDoesNotComeSaysSo()
    {
        QFETCH(bool, shownBefore);
        QFETCH(TestHttpResponse, response);
        QFETCH(bool, notice);
        zamtoUserTeacherClassWidget page;
        page.show();
        // This row first shows one class so the test can check that the failure leaves it in
        // place.
        if (shownBefore) {
            m_server.enqueue(kClassPath, TestHttpResponse::json(reply({classJson(1, "一班")})));
            page.requestClassList();
            QTRY_COMPARE(cardTitles(&page), QStringList{"一班"});
        }
        // Toasts are closed and the recorder started only after seeding, so only the tested
        // reply's toasts are counted.
        coursetest::closeToasts();
        ToastRecorder toasts;
        m_server.enqueue(kClassPath, response);
        QVERIFY(coursetest::answered(&page, [&] { page.requestClassList(); }));
        const QStringList notices = notice ? QStringList{promptMessageWidget::loadFailureText()} : QStringList();
        // When a toast is expected, QTRY waits for it. The check after a further 100 ms catches a
        // second toast, or a late one in rows that expect none.
        if (notice)
            QTRY_COMPARE(toasts.texts(), notices);
        QTest::qWait(100);
        QCOMPARE(toasts.texts(), notices);
        QCOMPARE(cardTitles(&page), shownBefore ? QStringList{"一班"} : QStringList());
    }

    void cardShowsTheClass()
    {
        kivrangetClassDataInfo info;
        fromJson(QJsonValue(classJson(5, QStringLiteral("初二(5)班"))), info);
        // A large score shows how the card formats a double: 1234567.8 appears as "1.23457e+06",
        // six significant digits in exponent form.
        info.totalScores = 1234567.8;
        zamtoUserTeacherClassWidgetItem card;
        card.bindData(info);
        const auto text = [&](const char *name) { return card.findChild<QLabel *>(name)->text(); };
        QCOMPARE(text("labelClassName"), QStringLiteral("初二(5)班"));
        QCOMPARE(text("label_school"), QStringLiteral("实验中学"));
        QCOMPARE(text("label_Total_users"), QStringLiteral("(共40人)"));
        QCOMPARE(text("label_study_user_count"), QStringLiteral("12人"));
        // label_totalClassUser shows the StudyReuslt field, while label_total_time, checked next,
        // shows totalScores.
        QCOMPARE(text("label_totalClassUser"), QStringLiteral("9分"));
        QCOMPARE(text("label_total_time"), QStringLiteral("1.23457e+06分"));
        // Visibility is only meaningful once the card is shown, so the card is shown before those
        // checks.
        card.show();
        QVERIFY(!card.findChild<QWidget *>("widgetTime")->isVisible());
        QVERIFY(!card.findChild<QWidget *>("widgetDay")->isVisible());
        QVERIFY(card.findChild<QWidget *>("widget_3")->isVisible());

        // A number the reply leaves out shows 0.
        QJsonObject sparse = classJson(6, "六班");
        // Both counts are removed to check that missing numbers fall back to 0.
        sparse.remove("follower_count");
        sparse.remove("per_day_study_user_count");
        kivrangetClassDataInfo sparseInfo;
        fromJson(QJsonValue(sparse), sparseInfo);
        card.bindData(sparseInfo);
        QCOMPARE(text("label_Total_users"), QStringLiteral("(共0人)"));
        QCOMPARE(text("label_study_user_count"), QStringLiteral("0人"));
    }

    void topLearnersStandRightToLeft_data()
    {
        QTest::addColumn<int>("learners");
        QTest::addColumn<QStringList>("shownLeftToRight");
        QTest::newRow("none") << 0 << QStringList();
        QTest::newRow("one") << 1 << QStringList({"pupil1"});
        QTest::newRow("two") << 2 << QStringList({"pupil2", "pupil1"});
        QTest::newRow("three") << 3 << QStringList({"pupil3", "pupil2", "pupil1"});
        // Learners fill the slots from the right: the first learner stands rightmost. Beyond
        // three, the rest are left out.
        QTest::newRow("five, two left out") << 5 << QStringList({"pupil3", "pupil2", "pupil1"});
    }
    void topLearnersStandRightToLeft()
    {
        QFETCH(int, learners);
        QFETCH(QStringList, shownLeftToRight);
        kivrangetClassDataInfo info;
        fromJson(QJsonValue(classJson(1, "一班", learners)), info);
        zamtoUserTeacherClassWidgetItem card;
        // A fixed size and a settled layout make slot positions final before they are mapped to
        // card coordinates.
        card.resize(900, 196);
        card.bindData(info);
        LayoutCheck::settle(&card);
        QList<QPair<int, QString>> shown;
        // For each visible slot, the name label (object name ending in "UserName") is paired with
        // the slot's x position on the card.
        for (const char *slotName : {"widget_three", "widget_two", "widget_one"}) {
            auto *place = card.findChild<QWidget *>(slotName);
            if (!place->isVisible())
                continue;
            const QList<QLabel *> labels = place->findChildren<QLabel *>();
            QString name;
            for (QLabel *label : labels)
                if (label->objectName().endsWith("UserName"))
                    name = label->text();
            shown.append({place->mapTo(&card, QPoint()).x(), name});
        }
        // Sorting the pairs by x gives the names from left to right.
        std::sort(shown.begin(), shown.end());
        QStringList names;
        for (const auto &entry : shown)
            names << entry.second;
        QCOMPARE(names, shownLeftToRight);
        // label_3 is visible whatever the number of learners, zero included.
        QVERIFY(card.findChild<QLabel *>("label_3")->isVisible());
        if (learners > 0)
            QCOMPARE(card.findChild<QLabel *>("label_ThreeStudyTime")->text(), QStringLiteral("1.5H"));
    }

    void avatars_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("local file, at once") << "local";
        QTest::newRow("downloaded") << "http";
        QTest::newRow("no address keeps the default") << "none";
    }
    void avatars()
    {
        QFETCH(QString, source);
        const bool local = source == QLatin1String("local");
        // An 8x8 red PNG is written to a file and also served on a route, so both the local and
        // the downloaded cases have a real image.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const QString file = m_root.filePath("avatar.png");
        QVERIFY(testsupport::writeFile(file, png));
        m_server.setRoute("/avatars/one.png", TestHttpResponse::file(png, "image/png"));

        QJsonObject json = classJson(1, "一班", 1);
        QJsonArray top = json.value("per_day_study_top_user").toArray();
        QJsonObject learner = top.at(0).toObject();
        // The first learner's avatar_url becomes the local path, a URL on the test server, or an
        // empty string, depending on the row.
        learner.insert("avatar_url", local ? file : source == QLatin1String("http") ? m_server.url("/avatars/one.png") : QString());
        top.replace(0, learner);
        json.insert("per_day_study_top_user", top);
        kivrangetClassDataInfo info;
        fromJson(QJsonValue(json), info);

        zamtoUserTeacherClassWidgetItem card;
        card.bindData(info);
        auto *avatar = card.findChild<QLabel *>("label_useThreeAvatar");
        if (local) {
            // A local path goes into the style sheet at once, without any waiting.
            QVERIFY(avatar->styleSheet().contains(file));
        } else if (source == QLatin1String("none")) {
            // The wait gives any download time to replace the default picture; none should, since
            // there is no address.
            QTest::qWait(50);
            QVERIFY(avatar->styleSheet().contains("border-image: url(:/images/userhead.png)"));
        } else {
            // The default picture stays until the download ends.
            QVERIFY(avatar->styleSheet().contains(":/images/userhead.png"));
            QTRY_VERIFY(!avatar->styleSheet().contains(":/images/userhead.png"));
            QVERIFY(avatar->styleSheet().contains("border-image"));
        }
        // In every case the style sheet keeps its selector prefix.
        QVERIFY(avatar->styleSheet().startsWith("QLabel#label_useThreeAvatar"));
    }

    void cardOpensItsClass_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left button") << int(Qt::LeftButton);
        QTest::newRow("right button") << int(Qt::RightButton);
    }
    void cardOpensItsClass()
    {
        QFETCH(int, button);
        QJsonObject json = classJson(8, "八班");
        // The participation URL is made absolute on the test server, so the web view loads it from
        // there.
        json.insert("class_participation_degree_url", m_server.url("/class/8/participation"));
        m_server.setRoute(kClassPath, TestHttpResponse::json(reply({json})));
        zamtoUserTeacherClassWidget page;
        page.resize(960, 480);
        page.show();
        page.requestClassList();
        auto *list = page.findChild<QListWidget *>("listWidget");
        QTRY_COMPARE(list->count(), 1);
        auto *tabs = page.findChild<QTabWidget *>("tabWidget");
        QCOMPARE(tabs->currentIndex(), 0);
        auto *card = list->itemWidget(list->item(0));

        QTest::mouseClick(card, Qt::MouseButton(button));
        // A click with either button switches to the data tab at once.
        QCOMPARE(tabs->currentIndex(), 1);
        // The view is made with the class's first page.
        auto *data = page.findChild<QWebEngineView *>("webViewData");
        QVERIFY(data);
        // waitForPage then confirms the first load went to the class's URL with the token
        // appended.
        QSignalSpy loads(data, &QWebEngineView::loadStarted);
        QVERIFY(waitForPage(data, "/class/8/participation?access_token=tok123"));

        // The back button of the class's pages is the way back to the list.
        auto *studyData = page.findChild<zamtoStudyDataMainWidget *>();
        // Emitting the study-data widget's back signal directly stands for a click on its back
        // button.
        QMetaObject::invokeMethod(studyData, "signal_onClickBack");
        QCOMPARE(tabs->currentIndex(), 0);

        // The same class again loads its page again; a new request keeps the page where it is.
        QTest::mouseClick(card, Qt::MouseButton(button));
        // A second click on the same card starts a further load, bringing the spy's count to two.
        QTRY_COMPARE(loads.size(), 2);
        page.requestClassList();
        // A fresh list request arrives at the server while the data tab is showing, and the tab
        // stays where it was.
        QVERIFY(m_server.waitForRequests(m_server.requestCount() + 1));
        QCOMPARE(tabs->currentIndex(), 1);
    }
};

QTEST_MAIN(tst_zamtoUserTeacherClassWidget)
#include "tst_zamtouserteacherclasswidget.moc"
