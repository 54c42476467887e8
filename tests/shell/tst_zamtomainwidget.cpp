// The home page: tabs and entries after log-in, the embedded pages, the user's picture, the web
// page's message, the window buttons, the course list and the way from a card to the unit page.
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "coursetestkit.h"
#include "entitynetworkreplyholder.h"
#include "layoutcheck.h"
#include "promptmessagewidget.h"
#include "replywatch.h"
#include "shellfixture.h"
#include "sqlutlity.h"
#include "usercentrestandins.h"
#include "zamtochooselevelmiddleitem.h"
#include "zamtochooselevelwidget.h"
#include "zamtoclassitem.h"
#include "zamtolearneddetailitem.h"
#include "zamtolearneddetaillist.h"
#include "zamtolearneditem.h"
#include "zamtolearnedmenu.h"
#include "zamtolessonitembase.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtoplacementtestwidget.h"
#include "zamtoschoolunititembase.h"
#include "zamtoschoolunitwidget.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

using namespace shelltest;

class tst_ZamtoMainWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    QScopedPointer<ZamtoMainWidget> m_home;

    QListWidget *list() const { return m_home->findChild<QListWidget *>("listWidget"); }
    int tab() const { return m_home->findChild<QTabWidget *>("tabWidget")->currentIndex(); }
    QStringList paths() const
    {
        QStringList result;
        for (const RecordedRequest &r : m_server.requests())
            result << QString::fromUtf8(r.path);
        return result;
    }
    QList<ZamtoClassItem *> cards() const
    {
        QList<ZamtoClassItem *> result;
        for (int i = 0; i < list()->count(); ++i)
            result << qobject_cast<ZamtoClassItem *>(list()->itemWidget(list()->item(i)));
        return result;
    }
    void setCache(const QString &key, const QByteArray &text)
    {
        SqlUtlity::instance()->updateCourseData(key, QString::fromUtf8(text));
    }
    QString cache(const QString &key) const { return SqlUtlity::instance()->selectCourseData(key); }
    void serve(const QString &path, const QByteArray &body, int delayMs = 0)
    {
        TestHttpResponse r = TestHttpResponse::json(body);
        r.delayMs = delayMs;
        m_server.setRoute(path.toUtf8(), r);
    }
    // A course list of one card of this type, shown from the server.
    ZamtoClassItem *showCourse(const QJsonObject &c)
    {
        setCache("kivrangetCourseInfoList", QByteArray());
        serve(coursePath(), envelope(QJsonArray{c}));
        m_home->slot_loginSuccess();
        if (!QTest::qWaitFor([&] { return list()->count() == 1; }))
            return nullptr;
        m_server.clearRequests();
        return cards().first();
    }
    void click(ZamtoClassItem *card, const char *button)
    {
        card->show();
        QTest::mouseClick(card->findChild<QPushButton *>(button), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        prepareProgram(m_server);
        m_server.setDefaultResponse(TestHttpResponse::json(envelope(QJsonArray())));
        ZamtoMainWindow::instance()->resize(960, 600);
        ZamtoMainWindow::instance()->show();
    }
    void init()
    {
        logIn();
        ZoRouterManager::instance()->setContinueLearning(false);
        m_home.reset(new ZamtoMainWidget);
        ZamtoMainWindow::instance()->addWidget(PAGE_MAIN, m_home.data());
        ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
        m_server.clearRequests();
    }
    void cleanup()
    {
        coursetest::closeToasts();
        m_home.reset();
        ZamtoWebHttpApi::setTimeoutScale(1.0);
        ZamtoMainWindow::instance()->hideLoading();
        // A test that ended a session hid the window, as the program does.
        ZamtoMainWindow::instance()->show();
        QTest::qWait(20);
    }

    // ---- frame

    void loginShowsTheStudyTabAndTheTaskEntry_data()
    {
        QTest::addColumn<int>("isTask");
        QTest::newRow("with homework") << 1;
        QTest::newRow("without homework") << 0;
    }
    void loginShowsTheStudyTabAndTheTaskEntry()
    {
        QFETCH(int, isTask);
        logIn("student", isTask);
        m_home->show();
        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonSetting"), Qt::LeftButton);
        QCOMPARE(tab(), 3);
        m_home->slot_loginSuccess();
        QCOMPARE(tab(), 0);
        QVERIFY(!m_home->findChild<QPushButton *>("pushButtonStudy")->isFlat());
        QVERIFY(m_home->findChild<QPushButton *>("pushButtonSetting")->isFlat());
        QCOMPARE(m_home->findChild<QWidget *>("widget_study_2")->isVisible(), isTask == 1);
        QVERIFY(!m_home->findChild<QWidget *>("widget_Pt")->isVisible());
        QVERIFY(m_server.waitForRequests(1));
        QCOMPARE(paths().first(), coursePath());
    }

    // The pupil clicks an entry's picture, its caption or the room around them; each is the entry.
    // The click goes where the window sends it, to whatever lies on top at that point.
    void entriesOpenWhereverTheyAreClicked_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("part"); // a child's name, or empty: the group's corner
        QTest::addColumn<int>("tab");
        const struct { const char *group, *icon, *caption; int tab; } entries[] = {
            {"widget_study", "pushStudyButton", "studyTextLabel", 0},
            {"widget_data", "pushDataButton", "label_2", 1},
            {"widget_msg", "pushMessageButton", "label_4", 2},
            {"widget_settingBtn", "pushSettingButton", "label_6", 3},
            {"widget_study_2", "pushTaskButton", "studyTextLabel_3", 5},
        };
        for (const auto &e : entries) {
            QTest::addRow("%s icon", e.group) << e.group << e.icon << e.tab;
            QTest::addRow("%s caption", e.group) << e.group << e.caption << e.tab;
            QTest::addRow("%s around", e.group) << e.group << QString() << e.tab;
        }
    }
    void entriesOpenWhereverTheyAreClicked()
    {
        QFETCH(QString, group);
        QFETCH(QString, part);
        QFETCH(int, tab);
        logIn("student", 1);
        m_home->show();
        m_home->slot_loginSuccess();
        // The course list's loading veil takes every click while it is up.
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
        QTest::mouseClick(m_home->findChild<QPushButton *>(tab == 2 ? "pushButtonSetting" : "pushButtonMessage"),
                          Qt::LeftButton);
        QVERIFY(this->tab() != tab);
        QWidget *entry = m_home->findChild<QWidget *>(group);
        QWidget *spot = part.isEmpty() ? entry : entry->findChild<QWidget *>(part);
        QVERIFY(spot && spot->isVisible());
        QWidget *window = m_home->window();
        const QPoint at = spot->mapTo(window, part.isEmpty() ? QPoint(4, 4) : spot->rect().center());
        QWidget *target = window->childAt(at);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
        QCOMPARE(this->tab(), tab);
        QCOMPARE(m_home->currentTab(), tab);
        if (tab == 5)
            QCOMPARE(m_home->findChild<standin::ZamtoTaskListWidget *>()->refreshCount(), 1);
    }

    void dataTabFollowsTheAccount()
    {
        auto *study = m_home->findChild<standin::zamtoStudyDataMainWidget *>();
        auto *teacher = m_home->findChild<standin::zamtoUserTeacherClassWidget *>();
        m_home->show();
        logIn("student");
        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonData"), Qt::LeftButton);
        QVERIFY(study->isVisible() && !teacher->isVisible());
        QCOMPARE(study->url(), QString("http://127.0.0.1:1/participation"));
        logIn("teacher");
        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonData"), Qt::LeftButton);
        QVERIFY(!study->isVisible() && teacher->isVisible());
        QCOMPARE(teacher->requestCount(), 1);
        QCOMPARE(study->url(), QString()); // the full button blanks the web page first
    }

    void webPageMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("path"); // empty: ignored
        QTest::newRow("date") << R"({"date":"2024-03-05"})"
                              << "/components/courses/kivrangetCourseLearningTimeList/2024-03-05/";
        // The date becomes a segment of the request's path: only the pages' form gets that far.
        QTest::newRow("path characters") << R"({"date":"2024/03/05?x=1#y"})" << "";
        QTest::newRow("two dots") << R"({"date":".."})" << "";
        QTest::newRow("one dot") << R"({"date":"."})" << "";
        QTest::newRow("dots after a date") << R"({"date":"2024-03-05/.."})" << "";
        QTest::newRow("no such day") << R"({"date":"2024-02-30"})" << "";
        QTest::newRow("short form") << R"({"date":"2024-3-5"})" << "";
        QTest::newRow("blank before") << R"({"date":" 2024-03-05"})" << "";
        QTest::newRow("line break after") << R"({"date":"2024-03-05\n"})" << "";
        QTest::newRow("other digits") << QString::fromUtf8(R"({"date":"２０２４-03-05"})") << "";
        QTest::newRow("leap day") << R"({"date":"2024-02-29"})"
                                  << "/components/courses/kivrangetCourseLearningTimeList/2024-02-29/";
        QTest::newRow("number") << R"({"date":20240305})" << "";
        QTest::newRow("empty text") << R"({"date":""})" << "";
        QTest::newRow("no date") << R"({"day":"2024-03-05"})" << "";
        QTest::newRow("not json") << "date=2024-03-05" << "";
        QTest::newRow("array") << R"(["2024-03-05"])" << "";
    }
    void webPageMessage()
    {
        QFETCH(QString, message);
        QFETCH(QString, path);
        auto *study = m_home->findChild<standin::zamtoStudyDataMainWidget *>();
        auto *learned = m_home->findChild<ZamtoLearnedDetailList *>();
        m_home->show();
        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonData"), Qt::LeftButton);
        emit study->signal_recvMessageFromHtml(message);
        QCOMPARE(learned->isVisible(), !path.isEmpty());
        QCOMPARE(study->isVisible(), path.isEmpty());
        // A course list asked for by the test before may reach the server only now: only the
        // learned-day requests count here.
        const auto dayRequests = [this] { return paths().filter("kivrangetCourseLearningTimeList"); };
        if (path.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(dayRequests().isEmpty());
            learned->requestLearnedList(QJsonDocument::fromJson(message.toUtf8()).object().value("date").toString());
            QTest::qWait(50);
            QVERIFY(dayRequests().isEmpty()); // nor does the list itself ask with it
            return;
        }
        QTRY_VERIFY2(paths().contains(path), qPrintable(paths().join(", ")));
        QCOMPARE(dayRequests().size(), 1);
        emit learned->signal_learnedDetailListReturn();
        QVERIFY(study->isVisible() && !learned->isVisible());
    }

    // Log-out leaves nothing of the account: the next one sees neither its cards (cached or
    // shown), nor its learned pages, nor its study-data page, even when its own requests fail.
    void nothingOfOneAccountReachesTheNext()
    {
        auto *browser = m_home->findChild<ZamtoLearnedmenu *>();
        auto *learned = m_home->findChild<ZamtoLearnedDetailList *>();
        auto *study = m_home->findChild<standin::zamtoStudyDataMainWidget *>();
        m_home->show();
        SqlUtlity::instance()->takeListCacheFor(7);
        ZamtoClassItem *card = showCourse(course(31, "middle_school", "第一个账号的课程"));
        QVERIFY(card);
        serve(levelPath(31), envelope(QJsonArray{QJsonObject{{"id", 5}, {"name", "Level 5"}, {"accuracy", 0.5},
                                                             {"completion_rate", 0.5}}}));
        click(card, "pushButton_details");
        QTRY_COMPARE(browser->depth(), 1);
        QVERIFY(!browser->findChildren<ZamtoLearnedItem *>().isEmpty());
        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonData"), Qt::LeftButton);
        serve("/components/courses/kivrangetCourseLearningTimeList/2024-03-05/",
              envelope(QJsonArray{QJsonObject{{"name", "C"}, {"units", QJsonArray{QJsonObject{
                  {"name", "U"}, {"lessons", QJsonArray{QJsonObject{{"name", "L"}, {"parts", QJsonArray{
                      QJsonObject{{"name", "P"}, {"LearningTime", "10"}}}}}}}}}}}}));
        emit study->signal_recvMessageFromHtml(R"({"date":"2024-03-05"})");
        QTRY_VERIFY(!learned->findChildren<ZamtoLearnedDetailItem *>().isEmpty());

        emit m_home->findChild<standin::userSettingWidget *>()->signal_logout();
        QCOMPARE(tab(), 0);
        QCOMPARE(list()->count(), 0);
        QVERIFY(!browser->isVisible() && m_home->findChild<QWidget *>("widgetBottom")->isVisible());
        QTRY_VERIFY(browser->findChildren<ZamtoLearnedItem *>().isEmpty());
        QCOMPARE(browser->depth(), 0);
        QTRY_VERIFY(learned->findChildren<ZamtoLearnedDetailItem *>().isEmpty());
        QVERIFY(!learned->isVisible());
        QCOMPARE(study->url(), QString());

        // Another account, whose course list fails: the first one's cards do not come back.
        loginDetailsInfoEntity other = userInfoMgr::instance()->getUserInfo();
        other.id = 8;
        userInfoMgr::instance()->setUserInfo(other);
        SqlUtlity::instance()->takeListCacheFor(8);
        m_server.setRoute(coursePath().toUtf8(), TestHttpResponse::withStatus(500));
        m_home->slot_loginSuccess();
        QVERIFY(m_server.waitForRequests(1));
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
        QCOMPARE(list()->count(), 0);
        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonStudy"), Qt::LeftButton);
        QVERIFY(!browser->isVisible());
    }

    void logoutIsRelayed()
    {
        QSignalSpy logout(m_home.data(), &ZamtoMainWidget::signal_logout);
        emit m_home->findChild<standin::userSettingWidget *>()->signal_logout();
        emit ZoRouterManager::instance()->signal_logout();
        QCOMPARE(logout.size(), 2);
    }

    void registeredUserCentrePagesAreUsed()
    {
        int built = 0;
        UserCentrePageFactories pages;
        pages.settingPage = [&](QWidget *parent, std::function<void()> logout) -> QWidget * {
            ++built;
            auto *page = new standin::userSettingWidget(parent);
            page->setObjectName("registeredSetting");
            QObject::connect(page, &standin::userSettingWidget::signal_logout, page, logout);
            return page;
        };
        UserCentrePages::registerFactories(pages);
        UserCentrePages::registerFactories(UserCentrePageFactories()); // an empty registration keeps it
        ZamtoMainWidget home;
        UserCentrePages::reset();
        QCOMPARE(built, 1);
        QSignalSpy logout(&home, &ZamtoMainWidget::signal_logout);
        emit home.findChild<standin::userSettingWidget *>("registeredSetting")->signal_logout();
        QCOMPARE(logout.size(), 1);
        QVERIFY(home.findChild<standin::zamtoCommunicationwidget *>()); // the others stay stand-ins
    }

    void detailsOpenTheLearnedBrowser()
    {
        ZamtoClassItem *card = showCourse(course(31, "middle_school", "初中英语"));
        QVERIFY(card);
        m_home->show();
        click(card, "pushButton_details");
        auto *browser = m_home->findChild<ZamtoLearnedmenu *>();
        QVERIFY(browser->isVisible());
        QCOMPARE(browser->courseId(), 31);
        QVERIFY(!m_home->findChild<QWidget *>("widgetBottom")->isVisible());
        emit browser->signal_learnedmenuReturn();
        QVERIFY(m_home->findChild<QWidget *>("widgetBottom")->isVisible() && !browser->isVisible());
    }

    void placementTestShowsAndHidesTheHomePage()
    {
        m_home->show();
        emit m_home->findChild<zamtoPlaceMentTestWidget *>()->signal_currentCourseFinish(false);
        QVERIFY(!m_home->isVisible());
        emit m_home->findChild<zamtoPlaceMentTestWidget *>()->signal_currentCourseFinish(true);
        QVERIFY(m_home->isVisible());
    }

    void userPicture()
    {
        const QString file = drawPicture(m_root, "avatar", Qt::darkCyan, "A");
        m_server.setRoute("/avatar.png", TestHttpResponse::file(testsupport::readFile(file), "image/png"));
        TestHttpResponse slow = TestHttpResponse::file(testsupport::readFile(file), "image/png");
        slow.delayMs = 300;
        m_server.setRoute("/slow-avatar.png", slow);
        auto *picture = m_home->findChild<QLabel *>("label_head_2");

        logIn("student", 0, 0, m_server.url("/avatar.png"));
        m_home->slot_loginSuccess();
        QTRY_VERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
        // The 400 x 300 picture fills its round frame whole: its middle square, scaled to the label
        // at any window size (unscaled, the label showed only its upper left corner).
        const QPixmap shown = picture->pixmap(Qt::ReturnByValue);
        QCOMPARE(shown.width(), shown.height());
        QVERIFY(picture->hasScaledContents());
        QVERIFY(userInfoMgr::instance()->getHeadPicPath().endsWith(".png"));

        // The next account has no picture; an earlier one still on its way must not appear.
        logIn("student", 0, 0, m_server.url("/slow-avatar.png"));
        m_home->slot_loginSuccess();
        logIn("student", 0, 0, QString());
        m_home->slot_loginSuccess();
        QVERIFY(picture->pixmap(Qt::ReturnByValue).isNull());
        QTest::qWait(500);
        QVERIFY(picture->pixmap(Qt::ReturnByValue).isNull());
    }

    void closeAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("confirmed") << int(MessageBoxAnswerer::Confirm) << true;
        QTest::newRow("cancelled") << int(MessageBoxAnswerer::Cancel) << false;
        QTest::newRow("closed box") << int(MessageBoxAnswerer::Close) << false;
    }
    void closeAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        MessageBoxAnswerer answerer;
        answerer.enqueue(static_cast<MessageBoxAnswerer::Answer>(answer));
        m_home->show();
        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButton_close"), Qt::LeftButton);
        QCOMPARE(answerer.boxes().size(), 1);
        QCOMPARE(answerer.boxes().first(), qMakePair(QString("提示"), QString("您确定要退出吗?")));
        QCOMPARE(ZamtoMainWindow::instance()->isVisible(), !closed);
        ZamtoMainWindow::instance()->show();
    }

    void doubleSizeDoublesTheTopBarAndTheCourseItems()
    {
        QVERIFY(showCourse(course(1, "middle_school", "初中英语")));
        m_home->show();
        ZamtoMainWindow::instance()->resize(1920, 1200);
        QTRY_COMPARE(m_home->findChild<QWidget *>("widgetTop")->height(), 240);
        QTRY_COMPARE(list()->visualItemRect(list()->item(0)).height(), 600);
        ZamtoMainWindow::instance()->resize(960, 600);
        QTRY_COMPARE(list()->visualItemRect(list()->item(0)).height(), 300);
    }

    // The cards' two buttons keep their rounded ends after the window changed its size, as when
    // the page is opened at that size: a corner of each button shows the panel behind it.
    void courseCardButtonsStayRoundAfterAResize_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("shrunk to the smallest") << QSize(1920, 1200) << QSize(960, 600);
        QTest::newRow("shrunk to the middle") << QSize(1920, 1200) << QSize(1280, 800);
        QTest::newRow("grown") << QSize(960, 600) << QSize(1920, 1200);
    }
    void courseCardButtonsStayRoundAfterAResize()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        LayoutCheck::setMainWindowSize(from);
        setCache("kivrangetCourseInfoList", QByteArray());
        serve(coursePath(),
              envelope(QJsonArray{course(1, "middle_school", "初中英语", "31"),
                                  course(2, "high_school", "高中英语", "31"), course(3, "primary", "小学英语", "31")}));
        m_home->slot_loginSuccess();
        QTRY_COMPARE(list()->count(), 3);
        m_home->show();
        for (const QSize &size : {from, to}) {
            LayoutCheck::setMainWindowSize(size);
            LayoutCheck::settle(ZamtoMainWindow::instance());
            QTRY_COMPARE(list()->visualItemRect(list()->item(0)).height(), 300 * size.height() / 600);
            LayoutCheck::settle(ZamtoMainWindow::instance());
        }
        for (ZamtoClassItem *card : cards()) {
            for (const char *name : {"pushButton_learning", "pushButton_enterCourse"}) {
                auto *button = card->findChild<QPushButton *>(name);
                QVERIFY(button->isVisible());
                const QImage shot = card->grab(QRect(button->mapTo(card, QPoint(0, 0)), button->size())).toImage();
                const QColor fill = shot.pixelColor(shot.width() / 2, shot.height() / 2);
                QVERIFY2(fill.saturation() > 100,
                         qPrintable(QStringLiteral("%1 is not filled: %2").arg(name, fill.name())));
                for (const QPoint &corner : {QPoint(1, 1), QPoint(shot.width() - 2, shot.height() - 2)})
                    QVERIFY2(shot.pixelColor(corner) != fill,
                             qPrintable(QStringLiteral("%1 (%2x%3) of %4 has a square corner at %5,%6")
                                            .arg(name)
                                            .arg(button->width())
                                            .arg(button->height())
                                            .arg(card->findChild<QLabel *>("labelClassType")->text())
                                            .arg(corner.x())
                                            .arg(corner.y())));
            }
        }
        LayoutCheck::setMainWindowSize(QSize(960, 600));
    }

    // ---- course list

    void courseListFromTheCacheThenTheServer()
    {
        setCache("kivrangetCourseInfoList", envelope(QJsonArray{course(1, "middle_school", "缓存课程")}));
        const QByteArray fresh = envelope(QJsonArray{course(2, "high_school", "A"), course(3, "x", "B")});
        serve(coursePath(), fresh, 200);
        m_home->slot_loginSuccess();
        QCOMPARE(list()->count(), 1); // before the request has left
        QVERIFY(ZamtoMainWindow::instance()->isLoading());
        QTRY_COMPARE(list()->count(), 2);
        QVERIFY(!ZamtoMainWindow::instance()->isLoading());
        QCOMPARE(cards().at(1)->findChild<QLabel *>("labelClassType")->text(), QString("B"));
        QCOMPARE(cache("kivrangetCourseInfoList"), QString::fromUtf8(fresh));

        // An empty reply empties the list, also after cached cards.
        serve(coursePath(), envelope(QJsonArray()));
        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonStudy"), Qt::LeftButton);
        QCOMPARE(list()->count(), 2);
        QTRY_COMPARE(list()->count(), 0);
    }

    // The card writes a rate as the server sends it, with up to six significant digits; its bar
    // takes the whole part.
    void courseCardRates_data()
    {
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<double>("completion");
        QTest::addColumn<QString>("accuracyText");
        QTest::addColumn<QString>("completionText");
        QTest::addColumn<int>("accuracyBar");
        QTest::newRow("a half point") << 0.755 << 0.29 << "75.5%" << "29%" << 75;
        QTest::newRow("six digits") << 0.1234567 << 1.0 << "12.3457%" << "100%" << 12;
        QTest::newRow("a third") << 0.333333 << 0.0 << "33.3333%" << "0%" << 33;
        QTest::newRow("nearly all") << 0.9999 << 0.5 << "99.99%" << "50%" << 99;
    }
    void courseCardRates()
    {
        QFETCH(double, accuracy);
        QFETCH(double, completion);
        QFETCH(QString, accuracyText);
        QFETCH(QString, completionText);
        QFETCH(int, accuracyBar);
        QJsonObject c = course(1, "middle_school", "初中英语");
        c.insert("accuracy", accuracy);
        c.insert("completion_rate", completion);
        ZamtoClassItem *card = showCourse(c);
        QVERIFY(card);
        QCOMPARE(card->findChild<QLabel *>("label_Correct")->text(), accuracyText);
        QCOMPARE(card->findChild<QLabel *>("label_Completion")->text(), completionText);
        QCOMPARE(card->findChild<QProgressBar *>("progressCorrect")->value(), accuracyBar);
    }

    void courseListErrorKeepsTheCachedCards()
    {
        setCache("kivrangetCourseInfoList", envelope(QJsonArray{course(1, "middle_school", "缓存课程")}));
        m_server.setRoute(coursePath().toUtf8(), TestHttpResponse::withStatus(500));
        m_home->slot_loginSuccess();
        QVERIFY(m_server.waitForRequests(1));
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
        QCOMPARE(list()->count(), 1);
    }

    void courseListTimeOutShowsTheToastForTwoSeconds()
    {
        ZamtoWebHttpApi::setTimeoutScale(0.01); // 150 ms
        m_server.setRoute(coursePath().toUtf8(), TestHttpResponse::hang());
        const QString text = "数据加载缓慢,请检查网络连接状态,然后重新尝试！";
        // Started before the toast can show: the test may see it late, never early.
        QElapsedTimer shown;
        shown.start();
        m_home->slot_loginSuccess();
        QTRY_VERIFY(coursetest::toastTexts().contains(text));
        QVERIFY(!ZamtoMainWindow::instance()->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!coursetest::toastTexts().contains(text), 30000);
        // At least two seconds after the request's time-out (a coarse timer may fire 5% early,
        // and drops the part of a millisecond of its deadline).
        QVERIFY2(shown.elapsed() >= 150 + 1899, qPrintable(QString::number(shown.elapsed())));
        m_server.closeAll();
    }

    // A course list that cannot be fetched, with nothing cached to show: the list area says so and
    // offers to ask again, which brings the cards once the server answers. Cached cards stay
    // instead of the notice.
    void failedCourseListOffersToAskAgain_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("cached");
        QTest::newRow("server error") << "error" << false;
        QTest::newRow("http 500") << "500" << false;
        QTest::newRow("time-out") << "timeout" << false;
        QTest::newRow("HTML page") << "html" << false;
        QTest::newRow("data not a list") << "shape" << false;
        QTest::newRow("server error, cached cards") << "error" << true;
    }
    void failedCourseListOffersToAskAgain()
    {
        QFETCH(QString, failure);
        QFETCH(bool, cached);
        setCache("kivrangetCourseInfoList",
                 cached ? envelope(QJsonArray{course(1, "middle_school", "缓存课程")}) : QByteArray());
        if (failure == "error")
            serve(coursePath(), envelope(QJsonValue(), 7));
        else if (failure == "500")
            m_server.setRoute(coursePath().toUtf8(), TestHttpResponse::withStatus(500));
        else if (failure == "html")
            serve(coursePath(), "<!DOCTYPE html><html><body>Please log in to the network</body></html>");
        else if (failure == "shape")
            serve(coursePath(), R"({"errcode":0,"data":"maintenance"})");
        else {
            ZamtoWebHttpApi::setTimeoutScale(0.01);
            m_server.setRoute(coursePath().toUtf8(), TestHttpResponse::hang());
        }
        m_home->slot_loginSuccess();
        QVERIFY(m_server.waitForRequests(1));
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
        auto *notice = m_home->findChild<QWidget *>("widgetListFailure");
        auto *retry = m_home->findChild<QPushButton *>("pushButtonListRetry");
        QVERIFY(notice && retry);
        QCOMPARE(notice->isVisible(), !cached);
        QCOMPARE(list()->isVisible(), cached);
        QCOMPARE(list()->count(), cached ? 1 : 0);
        if (cached)
            return;
        QVERIFY(!m_home->findChild<QLabel *>("labelListFailure")->text().isEmpty());

        ZamtoWebHttpApi::setTimeoutScale(1.0);
        m_server.closeAll();
        serve(coursePath(), envelope(QJsonArray{course(2, "high_school", "A"), course(3, "x", "B")}));
        m_server.clearRequests();
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(list()->count(), 2);
        QCOMPARE(paths(), QStringList{coursePath()});
        QVERIFY(!notice->isVisible());
        QVERIFY(list()->isVisible());
    }

    // ---- opening a course

    void courseTypeToSchoolType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("school");
        QTest::newRow("high_school") << "high_school" << 0;
        QTest::newRow("middle_school") << "middle_school" << 4;
        QTest::newRow("middle_school_new") << "middle_school_new" << 5;
        QTest::newRow("other letter case") << "Middle_School" << 2;
        QTest::newRow("primary") << "primary" << 2;
        QTest::newRow("empty") << "" << 2;
    }
    void courseTypeToSchoolType()
    {
        QFETCH(QString, type);
        QFETCH(int, school);
        QCOMPARE(int(ZamtoMainWidget::courseTypeToSchoolType(type)), school);
    }

    void enterOpensTheFirstLevel_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("school");
        QTest::addColumn<QString>("tile"); // empty: no tiles
        QTest::newRow("middle_school_new") << "middle_school_new" << 5 << "ZamtoChooseLevelMiddleItem";
        QTest::newRow("high_school") << "high_school" << 0 << "";
        QTest::newRow("primary") << "primary" << 2 << "ZamtoChooseLevelPrimaryItem";
    }
    void enterOpensTheFirstLevel()
    {
        QFETCH(QString, type);
        QFETCH(int, school);
        QFETCH(QString, tile);
        ZamtoClassItem *card = showCourse(course(40, type, "课程"));
        QVERIFY(card);
        setCache(levelListKey(40), QByteArray());
        const QByteArray levels = envelope(QJsonArray{level(401, "L1"), level(402, "L2")});
        const QByteArray units = envelope(QJsonArray{unit(4011, "Unit 1"), unit(4012, "Unit 2")});
        serve(levelPath(40), levels);
        serve(unitPath(40, 401), units);
        click(card, "pushButton_enterCourse");
        QVERIFY(!list()->isEnabled());
        QTRY_COMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget());
        QVERIFY(list()->isEnabled());
        QVERIFY(!m_home->isVisible());
        QCOMPARE(int(m_home->schoolType()), school);
        QCOMPARE(int(ZoRouterManager::instance()->getCurrentClassType()), school);
        QCOMPARE(int(ZoDataManager::instance()->getSchoolType()), school);
        QCOMPARE(m_home->unitWidget()->unitItems().size(), 2);
        QCOMPARE(int(ZamtoSchoolUnitItemBase::schoolType()), school);
        const QList<ZamtoChooseLevelBase *> tiles = m_home->unitWidget()->chooseLevelWidget()->findChildren<ZamtoChooseLevelBase *>();
        QCOMPARE(tiles.size(), tile.isEmpty() ? 0 : 2);
        for (ZamtoChooseLevelBase *t : tiles)
            QCOMPARE(QString(t->metaObject()->className()), tile);
        QCOMPARE(paths(), (QStringList{levelPath(40), unitPath(40, 401)}));
        QCOMPARE(cache(levelListKey(40)), QString::fromUtf8(levels));
        QCOMPARE(cache(unitListKey(40, 401)), QString::fromUtf8(units));

        // Back: the course list again on page 0.
        m_server.clearRequests();
        emit m_home->unitWidget()->signal_clickeBack();
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), m_home.data());
        QVERIFY(m_home->isVisible());
        QVERIFY(m_server.waitForRequests(1));
        QCOMPARE(paths(), QStringList{coursePath()});
    }

    // A cached level list fills the chooser at once and asks for the units at once; the fresh list
    // asks again; the first unit reply fills and shows the unit page, the second only refreshes the cache.
    void cachedLevelListAsksForTheUnitsTwice()
    {
        ZamtoClassItem *card = showCourse(course(50, "middle_school", "课程"));
        QVERIFY(card);
        setCache(levelListKey(50), envelope(QJsonArray{level(501, "Cached level")}));
        serve(levelPath(50), envelope(QJsonArray{level(501, "Fresh level")}), 150);
        serve(unitPath(50, 501), envelope(QJsonArray{unit(5011, "Unit 1")}));
        QSignalSpy pageShown(ZamtoMainWindow::instance(), &ZamtoMainWindow::signalUISizeChange);
        click(card, "pushButton_enterCourse");
        QCOMPARE(m_home->unitWidget()->chooseLevelWidget()->levelInfoList().first().name, QString("Cached level"));
        QVERIFY(list()->isEnabled()); // the cached list has given it back
        QTRY_COMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget());
        QPointer<ZamtoSchoolUnitItemBase> first = m_home->unitWidget()->unitItems().first();
        QTRY_COMPARE(paths().count(unitPath(50, 501)), 2);
        // The overlay goes with the last reply of the opening: the second unit list has been read.
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
        QTest::qWait(100);
        QCOMPARE(m_home->unitWidget()->unitItems().first(), first.data()); // not rebuilt
        QCOMPARE(m_home->unitWidget()->chooseLevelWidget()->levelInfoList().first().name, QString("Fresh level"));
    }

    void continueOpensTheRecordedLevel()
    {
        ZamtoClassItem *card = showCourse(course(60, "middle_school", "课程", "9", "12", "6022"));
        QVERIFY(card);
        setCache(levelListKey(60), QByteArray());
        serve(levelPath(60), envelope(QJsonArray{level(11, "L11"), level(12, "L12")}));
        serve(unitPath(60, 12), envelope(QJsonArray{unit(6021, "Unit 1"), unit(6022, "Unit 2")}));
        serve(lessonPath(6022), envelope(lessons({QJsonObject{{"id", 301}}})));
        click(card, "pushButton_learning");
        QVERIFY(ZoRouterManager::instance()->isContinueLearning());
        QTRY_VERIFY(paths().contains(lessonPath(6022))); // the unit page opened the unit by itself
        QCOMPARE(m_home->currentLevelId(), 12);
        QVERIFY(!paths().contains(unitPath(60, 11)));
        QTRY_COMPARE(m_home->unitWidget()->gradeWidget()->lessonItems().size(), 1);
        QCOMPARE(m_home->unitWidget()->gradeWidget()->lessonItems().first()->lessonInfo().id, 301);
        // The unit page is filled but never shown while continuing: the lesson grid comes next.
        QVERIFY(!m_home->unitWidget()->isVisible());
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget()->gradeWidget());
    }

    void continueWithoutALevelOpensNothing_data()
    {
        QTest::addColumn<bool>("cachedLevels");
        QTest::newRow("levels from the server") << false;
        QTest::newRow("levels cached too") << true;
    }
    void continueWithoutALevelOpensNothing()
    {
        QFETCH(bool, cachedLevels);
        ZamtoClassItem *card = showCourse(course(70, "middle_school", "课程", "9", "", "7011"));
        QVERIFY(card);
        const QByteArray levels = envelope(QJsonArray{level(701, "L1")});
        setCache(levelListKey(70), cachedLevels ? levels : QByteArray());
        serve(levelPath(70), levels, 100);
        serve(unitPath(70, 701), envelope(QJsonArray{unit(7011, "Unit 1")}));
        click(card, "pushButton_learning");
        QVERIFY(m_server.waitForRequests(1));
        // The level list's answer ends the loading; no unit list is asked for after it.
        QTRY_VERIFY_WITH_TIMEOUT(!ZamtoMainWindow::instance()->isLoading(), 30000);
        QTest::qWait(300);
        QCOMPARE(paths(), QStringList{levelPath(70)});
        QVERIFY(!ZoRouterManager::instance()->isContinueLearning());
        QVERIFY(list()->isEnabled());
        QVERIFY(!ZamtoMainWindow::instance()->isLoading());
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), m_home.data());

        // Entering afterwards works as usual.
        click(card, "pushButton_enterCourse");
        QTRY_COMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget());
    }

    // A card clicked whose levels or units do not come: the list stays usable, and a reply that
    // is not the list asked for (a proxy's page, a list of another shape, an error, none in
    // time) says so.
    void levelListThatOpensNothingLeavesTheListUsable_data()
    {
        QTest::addColumn<QString>("failing"); // the list that does not come
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("notice");
        QTest::newRow("empty list") << "levels" << "empty" << false;
        QTest::newRow("server error") << "levels" << "error" << true;
        QTest::newRow("time-out") << "levels" << "timeout" << true;
        QTest::newRow("HTML page") << "levels" << "html" << true;
        QTest::newRow("data not a list") << "levels" << "shape" << true;
        QTest::newRow("units: HTML page") << "units" << "html" << true;
        QTest::newRow("units: data not a list") << "units" << "shape" << true;
    }
    void levelListThatOpensNothingLeavesTheListUsable()
    {
        QFETCH(QString, failing);
        QFETCH(QString, reply);
        QFETCH(bool, notice);
        ZamtoClassItem *card = showCourse(course(80, "middle_school", "课程"));
        QVERIFY(card);
        setCache(levelListKey(80), QByteArray());
        const QString path = failing == "levels" ? levelPath(80) : unitPath(80, 801);
        if (failing == "units")
            serve(levelPath(80), envelope(QJsonArray{level(801, "L1")}));
        if (reply == "empty")
            serve(path, envelope(QJsonArray()));
        else if (reply == "error")
            serve(path, envelope(QJsonValue(), 3));
        else if (reply == "html")
            serve(path, "<!DOCTYPE html><html><body>Please log in to the network</body></html>");
        else if (reply == "shape")
            serve(path, R"({"errcode":0,"data":{"items":[]}})");
        else {
            ZamtoWebHttpApi::setTimeoutScale(0.01);
            m_server.setRoute(path.toUtf8(), TestHttpResponse::hang());
        }
        coursetest::closeToasts();
        ToastRecorder toasts;
        click(card, "pushButton_enterCourse");
        QVERIFY(!list()->isEnabled());
        QTRY_VERIFY(list()->isEnabled());
        if (failing == "units")
            QTRY_COMPARE(paths().size(), 2);
        const QString text = promptMessageWidget::loadFailureText();
        if (notice)
            QTRY_COMPARE(toasts.texts(), QStringList{text});
        QTest::qWait(100);
        const QStringList asked = failing == "levels" ? QStringList{levelPath(80)} : QStringList{levelPath(80), path};
        QCOMPARE(paths(), asked);
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), m_home.data());
        QCOMPARE(cache(levelListKey(80)).isEmpty(), failing == "levels");
        const QStringList notices = notice ? QStringList{text} : QStringList();
        QCOMPARE(toasts.texts(), notices);
        m_server.closeAll();
    }

    void anotherLevelFromTheUnitPage()
    {
        ZamtoClassItem *card = showCourse(course(90, "middle_school_new", "课程"));
        QVERIFY(card);
        setCache(levelListKey(90), QByteArray());
        serve(levelPath(90), envelope(QJsonArray{level(901, "L1"), level(902, "L2")}));
        serve(unitPath(90, 901), envelope(QJsonArray{unit(9011, "Unit 1")}));
        serve(unitPath(90, 902), envelope(QJsonArray{unit(9021, "Unit A"), unit(9022, "Unit B")}));
        click(card, "pushButton_enterCourse");
        QTRY_COMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget());
        m_server.clearRequests();
        m_home->unitWidget()->chooseLevelWidget()->slot_clickZamtoChooseLevelItem(1);
        QTRY_COMPARE(m_home->unitWidget()->unitItems().size(), 2);
        QCOMPARE(paths(), QStringList{unitPath(90, 902)});
        QCOMPARE(m_home->currentLevelId(), 902);
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget());
    }

    // A level or unit reply of a course that is no longer the one being opened is cached under
    // its own course and opens nothing.
    void repliesOfAnEarlierCourseAreOnlyCached()
    {
        setCache("kivrangetCourseInfoList", QByteArray());
        serve(coursePath(), envelope(QJsonArray{course(100, "high_school", "A"), course(110, "middle_school", "B")}));
        m_home->slot_loginSuccess();
        QTRY_COMPARE(list()->count(), 2);
        // Course A has a cached level list (the course list is usable again at once) and a slow server.
        setCache(levelListKey(100), envelope(QJsonArray{level(1001, "A1")}));
        serve(levelPath(100), envelope(QJsonArray{level(1001, "A1 fresh")}), 300);
        serve(unitPath(100, 1001), envelope(QJsonArray{unit(1, "A unit")}), 300);
        setCache(levelListKey(110), QByteArray());
        serve(levelPath(110), envelope(QJsonArray{level(1101, "B1")}));
        serve(unitPath(110, 1101), envelope(QJsonArray{unit(2, "B unit 1"), unit(3, "B unit 2")}), 100);
        click(cards().at(0), "pushButton_enterCourse");
        click(cards().at(1), "pushButton_enterCourse");
        QTRY_COMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget());
        // Course A's fresh lists have been read (into the cache), and B's units.
        QTRY_VERIFY(cache(levelListKey(100)).contains("A1 fresh"));
        QTRY_VERIFY(cache(unitListKey(100, 1001)).contains("A unit"));
        QTRY_VERIFY(cache(unitListKey(110, 1101)).contains("B unit 2"));
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
        QTest::qWait(100);
        QCOMPARE(m_home->unitWidget()->unitItems().size(), 2);
        QCOMPARE(m_home->unitWidget()->unitItems().first()->unitInfo().name, QString("B unit 1"));
        QCOMPARE(m_home->unitWidget()->chooseLevelWidget()->levelInfoList().first().name, QString("B1"));
        QCOMPARE(int(m_home->schoolType()), int(UNIT_MIDDLE_SCHOOL));
        QVERIFY(cache(levelListKey(100)).contains("A1 fresh"));
        QVERIFY(cache(unitListKey(100, 1001)).contains("A unit"));
    }

    // The learner chooses the second level while the course is still opening (a cached level list
    // opened the first level's units, the fresh list is on its way). Whichever of the learner's
    // units and the fresh list comes first, the page ends with the chosen level's units under its
    // name; the first level's units asked for again with the fresh list only refresh the cache.
    void chosenLevelWinsOverTheOpening_data()
    {
        QTest::addColumn<bool>("chosenUnitsFirst");
        QTest::newRow("chosen units after the fresh level list") << false;
        QTest::newRow("chosen units before the fresh level list") << true;
    }
    void chosenLevelWinsOverTheOpening()
    {
        QFETCH(bool, chosenUnitsFirst);
        ZamtoClassItem *card = showCourse(course(120, "middle_school", "课程"));
        QVERIFY(card);
        setCache(levelListKey(120), envelope(QJsonArray{level(1201, "Level 1"), level(1202, "Level 2")}));
        // The fresh level list and the chosen level's units wait, and come in the row's order.
        const QByteArray levels = levelPath(120).toUtf8();
        const QByteArray chosen = unitPath(120, 1202).toUtf8();
        m_server.setRoute(levels, TestHttpResponse::held(TestHttpResponse::json(
                                      envelope(QJsonArray{level(1201, "Level 1"), level(1202, "Level 2")}))));
        m_server.setRoute(chosen, TestHttpResponse::held(TestHttpResponse::json(
                                      envelope(QJsonArray{unit(12021, "L2 unit A"), unit(12022, "L2 unit B")}))));
        // The first level's units, for the cached level list and again for the fresh one.
        const QByteArray first = unitPath(120, 1201).toUtf8();
        m_server.enqueue(first, TestHttpResponse::json(envelope(QJsonArray{unit(12011, "L1 unit")})));
        m_server.enqueue(first, TestHttpResponse::json(envelope(QJsonArray{unit(12011, "L1 unit again")})));
        click(card, "pushButton_enterCourse");
        QTRY_COMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget());
        QCOMPARE(m_home->unitWidget()->unitItems().first()->unitInfo().name, QString("L1 unit"));
        m_home->unitWidget()->chooseLevelWidget()->slot_clickZamtoChooseLevelItem(1);
        QTRY_VERIFY(m_server.heldCount(levels) == 1 && m_server.heldCount(chosen) == 1);
        const auto chosenUnitsCome = [&] {
            m_server.releaseHeld(chosen);
            return coursetest::waitFor([&] { return cache(unitListKey(120, 1202)).contains("L2 unit B"); });
        };
        // The fresh level list asks for the first level's units again; their answer is read.
        const auto freshLevelsCome = [&] {
            m_server.releaseHeld(levels);
            return coursetest::waitFor([&] { return cache(unitListKey(120, 1201)).contains("L1 unit again"); });
        };
        if (chosenUnitsFirst)
            QVERIFY(chosenUnitsCome() && freshLevelsCome());
        else
            QVERIFY(freshLevelsCome() && chosenUnitsCome());
        QCOMPARE(paths().count(unitPath(120, 1201)), 2);
        QCOMPARE(paths().count(unitPath(120, 1202)), 1);
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
        QTest::qWait(100);
        const QList<ZamtoSchoolUnitItemBase *> items = m_home->unitWidget()->unitItems();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.first()->unitInfo().name, QString("L2 unit A"));
        QCOMPARE(m_home->unitWidget()->findChild<QLabel *>("label_name")->text(), QString("Level 2"));
        QCOMPARE(m_home->currentLevelId(), 1202);
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget());
    }

    // The overlay stays while any request of the opening is out: the first unit reply (from the
    // cached level list) does not end it while the fresh level list and its units are on their way.
    void overlayWaitsForEveryRequestOfTheOpening()
    {
        ZamtoClassItem *card = showCourse(course(130, "middle_school", "课程"));
        QVERIFY(card);
        setCache(levelListKey(130), envelope(QJsonArray{level(1301, "Level 1")}));
        serve(levelPath(130), envelope(QJsonArray{level(1301, "Level 1")}), 300);
        serve(unitPath(130, 1301), envelope(QJsonArray{unit(13011, "Unit 1")}));
        click(card, "pushButton_enterCourse");
        QVERIFY(ZamtoMainWindow::instance()->isLoading());
        QTRY_COMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget());
        QVERIFY2(ZamtoMainWindow::instance()->isLoading(), "the overlay ended with the first reply");
        QTRY_COMPARE(paths().count(unitPath(130, 1301)), 2);
        QTRY_VERIFY(!ZamtoMainWindow::instance()->isLoading());
    }

    // Back to the course list while the chosen level's units are on their way: they are cached and
    // do not take the learner back to the unit page.
    void unitsOfALevelLeftBehindOnlyFillTheCache()
    {
        ZamtoClassItem *card = showCourse(course(140, "middle_school", "课程"));
        QVERIFY(card);
        setCache(levelListKey(140), QByteArray());
        serve(levelPath(140), envelope(QJsonArray{level(1401, "Level 1"), level(1402, "Level 2")}));
        serve(unitPath(140, 1401), envelope(QJsonArray{unit(14011, "Unit 1")}));
        serve(unitPath(140, 1402), envelope(QJsonArray{unit(14021, "Unit A")}), 300);
        click(card, "pushButton_enterCourse");
        QTRY_COMPARE(ZamtoMainWindow::instance()->currentPage(), m_home->unitWidget());
        m_home->unitWidget()->chooseLevelWidget()->slot_clickZamtoChooseLevelItem(1);
        emit m_home->unitWidget()->signal_clickeBack();
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), m_home.data());
        QTRY_VERIFY(cache(unitListKey(140, 1402)).contains("Unit A"));
        QTest::qWait(50);
        QCOMPARE(ZamtoMainWindow::instance()->currentPage(), m_home.data());
        QVERIFY(m_home->isVisible());
    }

    // A level or unit list, or the lessons of a continued course's unit, that come after the pupil
    // has moved on change nothing they see: the window stays where they went and the list only
    // goes into the cache. The server holds the
    // reply until the pupil has opened a unit of the grid still shown after choosing another
    // level, gone back home, opened another tab or a course's learned details. Back on the unit
    // page before the chosen level's units come, the pupil sees them there.
    void listsForAPageLeftChangeNothingShown_data()
    {
        QTest::addColumn<QString>("held");   // "levels" or "units" of the opening, "chosen" level's units,
                                             // the "lessons" of the unit continued
        QTest::addColumn<bool>("continued"); // the card's way to continue rather than enter
        QTest::addColumn<QString>("move");   // "unit", "unit and back", "home", "tab", "details"
        QTest::addColumn<QString>("where");  // "lessons", "units", "courses", "messages", "learned"
        QTest::addColumn<QString>("shown");  // the unit page's level and first unit afterwards
        QTest::newRow("chosen level, a unit opened") << "chosen" << false << "unit" << "lessons" << "Level 1: L1 unit";
        QTest::newRow("chosen level, back from a unit") << "chosen" << false << "unit and back" << "units" << "Level 2: L2 unit";
        QTest::newRow("chosen level, back home") << "chosen" << false << "home" << "courses" << "";
        QTest::newRow("opening's levels, another tab") << "levels" << false << "tab" << "messages" << "";
        QTest::newRow("opening's units, another tab") << "units" << false << "tab" << "messages" << "";
        QTest::newRow("opening's units, the course's details") << "units" << false << "details" << "learned" << "";
        QTest::newRow("continued course's units, another tab") << "units" << true << "tab" << "messages" << "";
        QTest::newRow("continued unit's lessons, another tab") << "lessons" << true << "tab" << "messages" << "";
        QTest::newRow("continued unit's lessons, its details") << "lessons" << true << "details" << "learned" << "";
    }
    void listsForAPageLeftChangeNothingShown()
    {
        QFETCH(QString, held);
        QFETCH(bool, continued);
        QFETCH(QString, move);
        QFETCH(QString, where);
        QFETCH(QString, shown);
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        ZamtoSchoolUnitWidget *units = m_home->unitWidget();
        ZamtoClassItem *card = showCourse(course(150, "middle_school", "课程", "", "1501", "15011"));
        QVERIFY(card);
        setCache(levelListKey(150), QByteArray());
        const QByteArray levels = envelope(QJsonArray{level(1501, "Level 1"), level(1502, "Level 2")});
        const QByteArray firstUnits = envelope(QJsonArray{unit(15011, "L1 unit"), unit(15012, "L1 unit B")});
        const QByteArray chosenUnits = envelope(QJsonArray{unit(15021, "L2 unit")});
        const auto hold = [](const QByteArray &body) { return TestHttpResponse::held(TestHttpResponse::json(body)); };
        m_server.setRoute(levelPath(150).toUtf8(), held == "levels" ? hold(levels) : TestHttpResponse::json(levels));
        m_server.setRoute(unitPath(150, 1501).toUtf8(),
                          held == "units" ? hold(firstUnits) : TestHttpResponse::json(firstUnits));
        m_server.setRoute(unitPath(150, 1502).toUtf8(), hold(chosenUnits));
        if (held == "lessons")
            setCache("kivrangetLessonList_15011", QByteArray());
        const QByteArray unitLessons = envelope(lessons({QJsonObject{{"id", 301}, {"name", "Lesson 1"}}}));
        m_server.setRoute(lessonPath(15011).toUtf8(),
                          held == "lessons" ? hold(unitLessons) : TestHttpResponse::json(unitLessons));
        click(card, continued ? "pushButton_learning" : "pushButton_enterCourse");
        QString heldPath = held == "levels" ? levelPath(150) : unitPath(150, 1501);
        if (held == "lessons")
            heldPath = lessonPath(15011);
        if (held == "chosen") {
            QTRY_COMPARE(window->currentPage(), units);
            units->chooseLevelWidget()->slot_clickZamtoChooseLevelItem(1);
            heldPath = unitPath(150, 1502);
        }
        QTRY_COMPARE(m_server.heldCount(heldPath.toUtf8()), 1);

        const auto clickBack = [](QWidget *page) {
            QTest::mouseClick(page->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        };
        if (move.startsWith("unit")) {
            QTest::mouseClick(units->unitItems().first(), Qt::LeftButton);
            QTRY_COMPARE(window->currentPage(), units->gradeWidget());
            if (move == "unit and back")
                clickBack(units->gradeWidget());
        } else if (move == "home") {
            clickBack(units);
        } else if (move == "tab") {
            QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonMessage"), Qt::LeftButton);
        } else {
            click(card, "pushButton_details");
        }
        m_server.releaseHeld();
        QString key = held == "levels" ? levelListKey(150) : unitListKey(150, held == "chosen" ? 1502 : 1501);
        if (held == "lessons")
            key = "kivrangetLessonList_15011";
        QTRY_VERIFY(!cache(key).isEmpty());
        // Whatever the reply went on to ask for (units, a continued unit's lessons) has come too.
        QTRY_VERIFY(!window->isLoading());

        QWidget *expected = where == "lessons" ? units->gradeWidget()
                                               : (where == "units" ? static_cast<QWidget *>(units) : m_home.data());
        QCOMPARE(window->currentPage(), expected);
        QVERIFY(expected->isVisible());
        QCOMPARE(units->isVisible(), where == "units");
        QCOMPARE(units->gradeWidget()->isVisible(), where == "lessons");
        if (expected == m_home.data()) {
            QCOMPARE(tab(), where == "messages" ? 2 : 0);
            QVERIFY(m_home->findChild<QWidget *>(where == "messages" ? "tabMessage" : "tabStudy")->isVisible());
            QCOMPARE(m_home->findChild<ZamtoLearnedmenu *>()->isVisible(), where == "learned");
        }
        if (!shown.isEmpty()) {
            if (where == "lessons")
                clickBack(units->gradeWidget());
            QCOMPARE(window->currentPage(), units);
            const QString header = units->findChild<QLabel *>("label_name")->text();
            QCOMPARE(header + ": " + units->unitItems().first()->unitInfo().name, shown);
            QCOMPARE(m_home->currentLevelId(), header == "Level 1" ? 1501 : 1502);
        }
    }

    // The levels come after the pupil went to another tab: the opening is given up. Back on the
    // course list, nothing of it follows the pupil there: no units are asked for, and the window
    // does not turn to the course's unit page when the server answers later.
    void levelsAfterThePupilLeftGiveTheOpeningUp()
    {
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        ZamtoClassItem *card = showCourse(course(170, "middle_school", "课程"));
        QVERIFY(card);
        setCache(levelListKey(170), QByteArray());
        const QByteArray levels = levelPath(170).toUtf8();
        const auto hold = [](const QByteArray &body) { return TestHttpResponse::held(TestHttpResponse::json(body)); };
        m_server.setRoute(levels, hold(envelope(QJsonArray{level(1701, "Level 1")})));
        // Units asked for would come only once the pupil is back.
        m_server.setRoute(unitPath(170, 1701).toUtf8(), hold(envelope(QJsonArray{unit(17011, "Unit 1")})));
        click(card, "pushButton_enterCourse");
        QTRY_COMPARE(m_server.heldCount(levels), 1);
        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonMessage"), Qt::LeftButton);
        m_server.releaseHeld(levels);
        QTRY_VERIFY(!cache(levelListKey(170)).isEmpty());

        QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonStudy"), Qt::LeftButton);
        // The course list is asked for again after anything the levels asked for.
        QTRY_VERIFY(paths().contains(coursePath()));
        m_server.releaseHeld();
        QTRY_VERIFY(!window->isLoading());
        QCOMPARE(window->currentPage()->metaObject()->className(), "ZamtoMainWidget");
        QCOMPARE(tab(), 0);
        QVERIFY(list()->isVisible());
        QVERIFY(list()->isEnabled());
        QVERIFY(!m_home->unitWidget()->isVisible());
        QCOMPARE(paths().filter("kivrangetUnitList"), QStringList());
    }

    // A list that fails after the pupil has left its page says nothing over the page they went
    // to; the page the pupil is on, or waits on, still says so. The server holds the refusal
    // until the pupil has moved on. A time-out cannot be held: there the pupil moves before the
    // event loop runs again, so before the request can time out.
    void failuresOfAPageLeftSayNothing_data()
    {
        QTest::addColumn<QString>("list");    // the list that fails
        QTest::addColumn<QString>("failure"); // "error" code, "html" page, http "500", "timeout"
        QTest::addColumn<QString>("move");    // where the pupil goes; "none": they wait
        QTest::newRow("opening's levels, another tab") << "levels" << "error" << "tab";
        QTest::newRow("opening's levels time out, another tab") << "levels" << "timeout" << "tab";
        QTest::newRow("opening's levels, the pupil waits") << "levels" << "error" << "none";
        QTest::newRow("opening's units, another tab") << "units" << "html" << "tab";
        QTest::newRow("chosen level's units, a unit opened") << "chosen" << "500" << "unit";
        QTest::newRow("chosen level's units time out, a unit opened") << "chosen" << "timeout" << "unit";
        QTest::newRow("chosen level's units, the pupil waits") << "chosen" << "500" << "none";
        QTest::newRow("a unit's lessons, the session ended") << "lessons" << "error" << "log-out";
        QTest::newRow("a unit's lessons time out, the session ended") << "lessons" << "timeout" << "log-out";
        QTest::newRow("a continued unit's lessons, another tab") << "continued" << "html" << "tab";
        QTest::newRow("a continued unit's lessons, the course's details") << "continued" << "error" << "details";
        QTest::newRow("a continued unit's lessons, the pupil waits") << "continued" << "html" << "none";
        QTest::newRow("learned units, back to the courses") << "learned" << "error" << "return";
        QTest::newRow("learned units time out, another tab") << "learned" << "timeout" << "tab";
        QTest::newRow("learned units, the pupil waits") << "learned" << "error" << "none";
        QTest::newRow("a learned day, back to the study data") << "day" << "500" << "return";
        QTest::newRow("a learned day time out, another tab") << "day" << "timeout" << "tab";
        QTest::newRow("the course list times out, another tab") << "courses"
                                                                << "timeout"
                                                                << "tab";
        QTest::newRow("the course list times out, the pupil waits") << "courses"
                                                                    << "timeout"
                                                                    << "none";
        QTest::newRow("a learned day, the pupil waits") << "day" << "500" << "none";
    }
    void failuresOfAPageLeftSayNothing()
    {
        QFETCH(QString, list);
        QFETCH(QString, failure);
        QFETCH(QString, move);
        ZamtoMainWindow *window = ZamtoMainWindow::instance();
        ZamtoSchoolUnitWidget *units = m_home->unitWidget();
        auto *browser = m_home->findChild<ZamtoLearnedmenu *>();
        auto *learned = m_home->findChild<ZamtoLearnedDetailList *>();
        ZamtoClassItem *card = showCourse(course(160, "middle_school", "课程", "", "1601", "16011"));
        QVERIFY(card);
        setCache(levelListKey(160), QByteArray());
        setCache("kivrangetLessonList_16011", envelope(lessons({QJsonObject{{"id", 302}, {"name", "Lesson 1"}}})));
        setCache("kivrangetLessonList_16012", QByteArray());
        serve(levelPath(160), envelope(QJsonArray{level(1601, "Level 1"), level(1602, "Level 2")}));
        serve(unitPath(160, 1601), envelope(QJsonArray{unit(16011, "Unit 1"), unit(16012, "Unit 2")}));
        serve(lessonPath(16011), envelope(lessons({QJsonObject{{"id", 302}, {"name", "Lesson 1"}}})));
        const QString day = "/components/courses/kivrangetCourseLearningTimeList/2024-03-05/";
        const QMap<QString, QString> failing = {{"levels", levelPath(160)},
                                                {"units", unitPath(160, 1601)},
                                                {"chosen", unitPath(160, 1602)},
                                                {"lessons", lessonPath(16012)},
                                                {"continued", lessonPath(16011)},
                                                {"learned", unitPath(160, 1601)},
                                                {"day", day},
                                                {"courses", coursePath()}};
        const bool timeout = failure == "timeout";
        TestHttpResponse refusal = TestHttpResponse::json(envelope(QJsonValue(), 3));
        if (failure == "html")
            refusal = TestHttpResponse::json("<html><body>Please log in to the network</body></html>");
        else if (failure == "500")
            refusal = TestHttpResponse::withStatus(500);
        if (timeout) {
            ZamtoWebHttpApi::setTimeoutScale(0.01);
            m_server.setRoute(failing.value(list).toUtf8(), TestHttpResponse::hang());
        } else {
            m_server.setRoute(failing.value(list).toUtf8(), TestHttpResponse::held(refusal));
        }

        // The pupil's way to the list, and the page whose request it is.
        QObject *asker = m_home.data();
        const auto enter = [&] {
            click(card, "pushButton_enterCourse");
            return coursetest::waitFor([&] { return window->currentPage() == units; });
        };
        if (list == "levels" || list == "units") {
            click(card, "pushButton_enterCourse");
        } else if (list == "chosen") {
            QVERIFY(enter());
            units->chooseLevelWidget()->slot_clickZamtoChooseLevelItem(1);
        } else if (list == "lessons") {
            QVERIFY(enter());
            asker = units;
            QTest::mouseClick(units->unitItems().at(1), Qt::LeftButton);
        } else if (list == "continued") {
            asker = units;
            click(card, "pushButton_learning");
        } else if (list == "learned") {
            asker = browser;
            click(card, "pushButton_details");
            QTRY_COMPARE(browser->depth(), 1);
            QTest::mouseClick(browser->findChildren<ZamtoLearnedItem *>().first(), Qt::LeftButton);
        } else if (list == "courses") {
            // Back from a course: the course list is asked for again, its cached cards shown at
            // once. Its time-out cannot be held: the pupil moves before the event loop runs again.
            QVERIFY(enter());
            QTest::mouseClick(units->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
            QCOMPARE(window->currentPage(), m_home.data());
        } else {
            asker = learned;
            QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonData"), Qt::LeftButton);
            emit m_home->findChild<standin::zamtoStudyDataMainWidget *>()->signal_recvMessageFromHtml(
                R"({"date":"2024-03-05"})");
        }
        if (!timeout)
            QTRY_COMPARE(m_server.heldCount(), 1);
        const QList<EntityNetworkReplyHolder *> holders =
            asker->findChildren<EntityNetworkReplyHolder *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(!holders.isEmpty());
        const coursetest::ReplyWatch watch({holders.last()});
        coursetest::closeToasts();
        ToastRecorder toasts;

        if (move == "tab") {
            QTest::mouseClick(m_home->findChild<QPushButton *>("pushButtonMessage"), Qt::LeftButton);
        } else if (move == "details") {
            click(card, "pushButton_details");

        } else if (move == "unit") {
            // The first level's grid still shows; its first unit's lessons are cached.
            QTest::mouseClick(units->unitItems().first(), Qt::LeftButton);
            QCOMPARE(window->currentPage(), units->gradeWidget());
        } else if (move == "return") {
            QWidget *left = list == "day" ? static_cast<QWidget *>(learned) : browser;
            QTest::mouseClick(left->findChild<QPushButton *>("pushButton_return"), Qt::LeftButton);
            QVERIFY(!learned->isVisible() && !browser->isVisible());
        } else if (move == "log-out") {
            // As the program ends a session: the main window goes, the log-in window comes.
            emit m_home->findChild<standin::userSettingWidget *>()->signal_logout();
            window->hide();
        }
        QWidget *where = window->currentPage();
        m_server.releaseHeld();
        QVERIFY(watch.waitUntilRead());
        QTRY_VERIFY(!window->isLoading());
        const QStringList notices = move == "none" ? QStringList{promptMessageWidget::loadFailureText()} : QStringList();
        QCOMPARE(toasts.texts(), notices);
        QCOMPARE(window->currentPage(), where);
        QCOMPARE(window->isVisible(), move != "log-out");
        m_server.closeAll();
    }

private:
    static QString levelListKey(int course) { return QString("kivrangetLevelList_%1").arg(course); }
    static QString unitListKey(int course, int level) { return QString("kivrangetUnitList_%1_%2").arg(course).arg(level); }
};

QTEST_MAIN(tst_ZamtoMainWidget)
#include "tst_zamtomainwidget.moc"
