// Every user-centre page with demo content at the window sizes the program meets, embedded the
// way the home page's tabs hold them: nothing cut, and a picture of each for a person to look at.

#include "resizecase.h"
#include "usercentretestkit.h"

#include "tempdataroot.h"
#include "testhttpserver.h"
#include "usersettingwidget.h"
#include "zamtodevicetestwidget.h"
#include "zamtocommunicationwidget.h"
#include "zamtostudydatamainwidget.h"
#include "zamtousernotifications.h"
#include "zamtouserresetpassword.h"
#include "zamtouserteacherclasswidget.h"
#include "zamtouserworkwidget.h"
#include "zamtowebhttpapi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWebEngineView>

using namespace usercentretest;

namespace {
// Builds each user-centre page with demo content at every standard window size, held the way a
// home tab holds it, and checks that nothing is cut. Each gallery row names a kind and a window
// size: pages() creates the page for the kind, settles the main window, brings the page into the
// state named by the kind, and waits for any visible web views to paint. It then checks layout and
// resizing and saves a picture of the main window. initTestCase must run first, because it routes
// every request those pages make to a local test server that answers with the canned class list,
// the notices and the demo HTML pages.
QByteArray classesReply(const TestHttpServer &server, const QString &avatar)
{
    const QStringList names = {QStringLiteral("初一(3)班"), QStringLiteral("初二(5)班"), QStringLiteral("英语兴趣班")};
    const QStringList pupils = {QStringLiteral("王小明"), QStringLiteral("李华"), QStringLiteral("张伟"),
                                QStringLiteral("陈静")};
    QJsonArray classes;
    for (int c = 0; c < names.size(); ++c) {
        QJsonArray top;
        // Class c gets the first c + 1 pupils: one, two and three for the three classes. Their
        // study times are 2.5, 2 and 1.5, and only pupil 0 gets the avatar path; the others get an
        // empty avatar_url.
        for (int i = 0; i < c + 1 && i < 4; ++i)
            top.append(QJsonObject{{"id", i}, {"name", pupils.at(i)}, {"avatar_url", i == 0 ? avatar : QString()},
                                   {"studyTime", QString::number(2.5 - i * 0.5)}});
        // The third class gets a fourth entry with id 9 and no avatar_url key at all, so the page
        // meets both an empty avatar and a missing one.
        if (c == 2)
            top.append(QJsonObject{{"id", 9}, {"name", pupils.at(3)}, {"studyTime", "0.5"}});
        classes.append(QJsonObject{{"id", 900 + c},
                                   {"name", names.at(c)},
                                   {"nickname", names.at(c)},
                                   {"schoolName", QStringLiteral("第一实验中学")},
                                   {"follower_count", 42 + c},
                                   {"per_day_study_user_count", 18 + c * 5},
                                   {"class_participation_degree_url", server.url("/class/participation")},
                                   {"my_ranking_list_url", server.url("/class/members")},
                                   {"my_unchain_list_url", server.url("/class/unlocks")},
                                   {"per_day_study_top_user", top}});
    }
    return QJsonDocument(QJsonObject{{"errcode", 0}, {"errdesc", ""}, {"data", classes}}).toJson(QJsonDocument::Compact);
}

QByteArray notificationsReply()
{
    const QStringList bodies = {
        QStringLiteral("Unit 3 My School 已解锁，快去学习吧！"),
        QStringLiteral("本周五下午学校网络维护，期间无法上传学习记录，请在维护结束后重新登录。"),
        QStringLiteral("恭喜你完成了本月的全部口语练习，老师为你点赞！继续保持每天十五分钟的朗读习惯，下个月的英语演讲比赛等着你。"),
        QStringLiteral("Unit 4 Food and Drinks 已解锁。")};
    QJsonArray list;
    // Twelve notices cycle through the four bodies. The day field runs from 12 down to 01, padded
    // to two digits. Bodies 0 and 3 are typed unchain and bodies 1 and 2 system, so each type
    // appears six times.
    for (int i = 0; i < 12; ++i)
        list.append(QJsonObject{{"id", i + 1},
                                {"created_time", QStringLiteral("2024-05-%1 08:30").arg(12 - i, 2, 10, QLatin1Char('0'))},
                                {"body", bodies.at(i % bodies.size())},
                                {"type", i % bodies.size() == 0 || i % bodies.size() == 3 ? "unchain" : "system"}});
    return QJsonDocument(QJsonObject{{"errcode", 0}, {"errdesc", ""}, {"data", QJsonObject{{"notifications", list}}}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

class tst_gallery_usercentre : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;

    static QWidget *create(const QString &kind)
    {
        // Kinds are matched by prefix, so every variant of one page shares a widget class. An
        // unknown kind gives nullptr, which makes QVERIFY in pages() fail.
        if (kind.startsWith(QLatin1String("studydata")))
            return new zamtoStudyDataMainWidget;
        if (kind.startsWith(QLatin1String("teacherclasses")))
            return new zamtoUserTeacherClassWidget;
        if (kind.startsWith(QLatin1String("settings")))
            return new userSettingWidget;
        if (kind.startsWith(QLatin1String("messages")))
            return new zamtoCommunicationwidget;
        return nullptr;
    }

    // Brings the page of one gallery entry, already on screen, into the state shown. (Web pages
    // load slowly in a view that is not shown.)
    void bring(const QString &kind, QWidget *shown)
    {
        if (kind == QLatin1String("studydata_pupil") || kind == QLatin1String("studydata_pupil_ranking")) {
            // The account is set, and then given the test server's base URL, before the
            // participation URL is read from the user info on the next lines.
            setAccount(QStringLiteral("student"));
            rebaseAccount(m_server.baseUrl());
            auto *page = static_cast<zamtoStudyDataMainWidget *>(shown);
            page->loadStudyData(userInfoMgr::instance()->getUserInfo().my_participation_degree_url);
            // Both ranking kinds open the same page first and then press the unchain button.
            if (kind.endsWith(QLatin1String("ranking")))
                QTest::mouseClick(page->findChild<QPushButton *>("pushButton_unchain"), Qt::LeftButton);
            return;
        }
        if (kind.startsWith(QLatin1String("teacherclasses"))) {
            setAccount(QStringLiteral("teacher"));
            rebaseAccount(m_server.baseUrl());
            QWidget *page = shown;
            static_cast<zamtoUserTeacherClassWidget *>(page)->requestClassList();
            auto *list = page->findChild<QListWidget *>("listWidget");
            // Waits up to 5 s for the three classes that classesReply sends. On a time-out it only
            // warns, so the picture is still taken and shows what did arrive.
            if (!waitUntil([list] { return list->count() == 3; }, 5000))
                qWarning("class list did not arrive");
            if (kind.endsWith(QLatin1String("data"))) {
                // Row 1 is the second class. Clicking it and then the score button gives the
                // class-data view.
                QTest::mouseClick(list->itemWidget(list->item(1)), Qt::LeftButton);
                QTest::mouseClick(page->findChild<QPushButton *>("pushButton_score"), Qt::LeftButton);
            }
            return;
        }
        if (kind.startsWith(QLatin1String("settings"))) {
            QWidget *page = shown;
            if (kind == QLatin1String("settings_devicetest")) {
                // The slot is called by name, so renaming it in the page makes invokeMethod return
                // false and leaves the page in its plain state.
                QMetaObject::invokeMethod(page, "on_pushButtonDeviceTest_clicked");
                // The guide picture is fitted on a worker thread once the page shows.
                auto *guide = page->findChild<zamtoDeviceTestWidget *>()->pictureLabel();
                // The fitting is done once the pixmap has exactly the label's size; it may take up
                // to 10 s.
                if (!waitUntil([guide] { return guide->pixmap(Qt::ReturnByValue).size() == guide->size(); }, 10000))
                    qWarning("the device guide did not arrive");
            }
            if (kind.startsWith(QLatin1String("settings_password"))) {
                QMetaObject::invokeMethod(page, "on_pushButtonResetPassword_clicked");
                auto *form = page->findChild<zamtoUserResetPassword *>();
                const QList<QLineEdit *> fields = form->findChildren<QLineEdit *>();
                // The plain password kind shows the empty form. The refused and done kinds fill
                // every field with the same text, so the form looks in use when the server's
                // answer lands.
                if (kind != QLatin1String("settings_password")) {
                    for (QLineEdit *field : fields)
                        field->setText(QStringLiteral("abc12345"));
                }
                if (kind == QLatin1String("settings_password_refused")) {
                    // The failure slot receives a non-zero errcode with a long errdesc, so the
                    // picture shows how the form lays out a long error message.
                    QMetaObject::invokeMethod(
                        form, "slot_onResetPasswordFailure",
                        Q_ARG(QString, QStringLiteral(R"({"errcode":10023,"errdesc":"原密码错误，请重新输入。密码长度为8-16位，必须同时包含字母和数字"})")));
                }
                // The server's consent, as the form receives it.
                if (kind == QLatin1String("settings_password_done"))
                    QMetaObject::invokeMethod(form, "slot_onResetPasswordSuccess",
                                              Q_ARG(QString, QStringLiteral(R"({"errcode":0,"errdesc":""})")));
            }
            return;
        }
        if (kind.startsWith(QLatin1String("messages"))) {
            setAccount(QStringLiteral("student"));
            rebaseAccount(m_server.baseUrl());
            QWidget *page = shown;
            if (kind == QLatin1String("messages_notifications")) {
                QMetaObject::invokeMethod(page, "on_pushButtonmessage_clicked");
                auto *notes = page->findChild<zamtoUserNotifications *>();
                auto *list = notes->findChild<QListWidget *>("listWidget");
                // Twelve matches the count in notificationsReply. Clicking row 2 opens the third
                // notice, which has the longest body.
                if (!waitUntil([list] { return list->count() == 12; }, 5000))
                    qWarning("notifications did not arrive");
                QTest::mouseClick(list->itemWidget(list->item(2)), Qt::LeftButton);
            }
            if (kind == QLatin1String("messages_homework"))
                QMetaObject::invokeMethod(page, "on_pushButtonwork_clicked");
            return;
        }
    }

    static void waitForWebViews(QWidget *page)
    {
        // The demo pages name themselves once their script has run.
        for (QWebEngineView *view : page->findChildren<QWebEngineView *>()) {
            // Views hidden within the page are skipped: a view that is not shown loads slowly and
            // might never reach its title.
            if (!view->isVisibleTo(page))
                continue;
            // The title is all that is checked; either of the two titles counts as a loaded page.
            // A page that does not load gives only a warning, not a failure.
            if (!waitUntil([view] { return view->title() == "ready" || view->title() == "no channel"; }, 10000))
                qWarning("page %s did not load: %s", qPrintable(view->url().toString()), qPrintable(view->title()));
            // Their background is not white: wait for the first frame that shows it.
            const bool painted = waitUntil(
                [view] {
                    const QImage shot = view->grab().toImage();
                    // One pixel is sampled, at the middle of the width and 4 px above the bottom
                    // edge. As long as it is still white, the first frame of the non-white
                    // background has not been painted.
                    return !shot.isNull() && shot.pixelColor(shot.width() / 2, shot.height() - 4) != QColor(Qt::white);
                },
                5000);
            if (!painted)
                qWarning("page %s painted nothing", qPrintable(view->url().toString()));
        }
    }

private slots:
    void initTestCase()
    {
        initPages();
        // Every route below is on this one server, and setBaseUrl sends the program's API requests
        // to it as well.
        QVERIFY(m_server.listen());
        ZamtoWebHttpApi::setBaseUrl(m_server.baseUrl());
        // The web channel script is served from the test server, so the demo pages can load it.
        m_server.setRoute("/qwebchannel.js", TestHttpResponse::file(webChannelScript(), "application/javascript"));
        // One learner has a picture of his own, the others keep the default.
        QImage avatar(64, 64, QImage::Format_ARGB32);
        avatar.fill(QColor(0xfe, 0xad, 0x00));
        const QString avatarFile = m_root.filePath("avatar.png");
        QVERIFY(avatar.save(avatarFile));
        // The reply is built once, here, after the avatar is saved, so the file path it carries
        // exists on disk.
        m_server.setRoute("/components/groups/kivrangetTeacherClass/",
                          TestHttpResponse::json(classesReply(m_server, avatarFile)));
        // The route must match the requested path exactly; any other page or offset gets no canned
        // notices.
        m_server.setRoute("/components/notifications/kivrangetnotificationList/20/0/",
                          TestHttpResponse::json(notificationsReply()));
        m_server.setRoute("/pupil/participation", TestHttpResponse::file(demoPage("参与度 Participation"), "text/html"));
        m_server.setRoute("/pupil/ranking/31", TestHttpResponse::file(demoPage("排行 Ranking"), "text/html"));
        m_server.setRoute("/class/participation", TestHttpResponse::file(demoPage("班级参与度"), "text/html"));
        m_server.setRoute("/class/members", TestHttpResponse::file(demoPage("成员 Members"), "text/html"));
        m_server.setRoute("/pupil/work", TestHttpResponse::file(demoPage("作业 Homework"), "text/html"));
    }

    void pages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("window");
        // Twelve kinds times each standard size gives one data row per pair, tagged kind_size.
        const QStringList kinds = {"studydata_pupil",
                                   "studydata_pupil_ranking",
                                   "teacherclasses",
                                   "teacherclasses_data",
                                   "settings",
                                   "settings_devicetest",
                                   "settings_password",
                                   "settings_password_refused",
                                   "settings_password_done",
                                   "messages",
                                   "messages_notifications",
                                   "messages_homework"};
        for (const QString &kind : kinds) {
            for (const QSize &size : LayoutCheck::standardSizes())
                QTest::newRow(qPrintable(kind + '_' + LayoutCheck::sizeTag(size))) << kind << size;
        }
    }
    void pages()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, window);
        LayoutCheck::setMainWindowSize(window);
        QWidget *page = create(kind);
        QVERIFY(page);
        // The host embeds the page as the home page's tabs do, for the rest of the test function.
        HomeTabHost host(page);
        ZamtoMainWindow *main = ZamtoMainWindow::instance();
        // Settling comes before bring, because bring expects the page to be on screen already.
        LayoutCheck::settle(main);
        bring(kind, page);
        // Settling again lets the layout follow what bring changed before the web views are
        // checked and the picture is taken.
        LayoutCheck::settle(main);
        waitForWebViews(page);
        YELT_VERIFY_LAYOUT(page);
        // The picture is of the whole main window, so the home tabs around the page show too; an
        // empty returned path means the save failed.
        QVERIFY(!Gallery::save(QStringLiteral("usercentre_%1_%2").arg(kind, LayoutCheck::sizeTag(window)), main).isEmpty());
        // The resize check uses the kind without the size tag as its name, so all sizes of one
        // kind share it.
        YELT_VERIFY_RESIZES(page, QStringLiteral("usercentre_") + kind);
    }
};

QTEST_MAIN(tst_gallery_usercentre)
#include "tst_gallery_usercentre.moc"
