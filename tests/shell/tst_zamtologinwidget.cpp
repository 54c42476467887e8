// The log-in window against the in-process server: the lookup, the log-in call, what the user
// sees for each failure, the remembered log-in and the proxy.

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "coursetestkit.h"
#include "desutil.h"
#include "entitynetworkreplyholder.h"
#include "logmgr.h"
#include "pathutil.h"
#include "singletonmgrbase.h"
#include "sqlutlity.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "toolkitinit.h"
#include "uploaddatathread.h"
#include "userinfomgr.h"
#include "zamtologinwidget.h"
#include "zamtowebhttpapi.h"

namespace {
// initTestCase points the lookup environment variable at this path on the test server; each log-in
// attempt starts with a GET here.
const QByteArray kLookupPath = "/components/commons/getCommonDomain";
// The log-in POST goes here, under the app/ address that serveLookup hands out as VOK.
const QByteArray kLoginPath = "/app/components/users/kivranloginDes/";
// Queued study rows are posted here once the log-in succeeds.
const QByteArray kUploadPath = "/app/components/contents/kivransaveData/";
// The expected error texts are compared exactly as they stand with the error label.
const QString kCheckNetwork = QStringLiteral("请检查网络连接状态！");
const QString kTimedOut = QStringLiteral("网络连接超时!");
const QString kIncompleteLogin = QStringLiteral("登录失败，请稍后重试");
// The account id in loginReply; study rows queued under this id are the ones uploaded after the
// log-in.
const int kAccountId = 42;

// A successful log-in answer: errcode 0 and a data object with id, username, token and user type.
// The default username differs from anything typed, so the cache key can be told apart from the
// typed account.
QByteArray loginReply(const QString &username = QStringLiteral("server_name"))
{
    QJsonObject data{{"id", kAccountId}, {"username", username}, {"access_token", "tok-1"}, {"user_type", "student"}};
    return QJsonDocument(QJsonObject{{"errcode", 0}, {"errdesc", ""}, {"data", data}}).toJson(QJsonDocument::Compact);
}

QString rememberedText()
{
    // Reads the remembered log-in record as text, empty when nothing is stored.
    return BaseWidget::getRememberValue(yelt::kRememberLoginKey).toString();
}

void remember(const QString &json)
{
    // Stores the remembered record; init passes an empty string so that each test starts with
    // nothing remembered.
    BaseWidget::setRememberValue(yelt::kRememberLoginKey, json);
}
}

// Drives the log-in window against the in-process server. One server and temporary data root serve
// the whole run. Each test opens a window through makeWindow, and cleanup frees it.
class tst_ZamtoLoginWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void logsInAndStartsTheUpload();
    void outcomes_data();
    void outcomes();
    void clicksDuringAnAttemptAreIgnored();
    void automaticLogInIsDueOnlyOnce();
    void rememberedLogIn_data();
    void rememberedLogIn();
    void rememberedAccountIsReplacedByTyping();
    void storedRecordKeepsPasswordOnlyWhenAsked_data();
    void storedRecordKeepsPasswordOnlyWhenAsked();
    void typingSwitchesTheButtonAndReturnStillLogsIn();
    void everySixthClickOpensTheLog();
    void proxy_data();
    void proxy();
    void studyRowsKeptUnlessTheReplyIsASuccess_data();
    void studyRowsKeptUnlessTheReplyIsASuccess();
    void logInReplyNeverLogsTheToken_data();
    void logInReplyNeverLogsTheToken();

private:
    // Creates and shows a parentless window and keeps it in m_window, which cleanup deletes.
    ZamtoLoginWidget *makeWindow();
    template <typename T>
    T *child(const char *name) const
    {
        // A missing child stops the whole run with qFatal, not just the row, since every later
        // step would dereference it.
        T *found = m_window->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    void fill(const QString &account, const QString &password);
    // Clicks the log-in button as a user would, so a disabled button takes no click.
    void click() { QTest::mouseClick(child<QPushButton>("pushButtonLogin"), Qt::LeftButton); }
    // Collects the recorded requests whose path equals the given one, in arrival order.
    QList<RecordedRequest> requestsTo(const QByteArray &path) const;
    // Routes the lookup path to a successful answer naming the server's app/ address.
    void serveLookup();

    TempDataRoot m_root;
    TestHttpServer m_server;
    // Owned by the test; cleanup deletes it and resets it to null.
    ZamtoLoginWidget *m_window = nullptr;
};

void tst_ZamtoLoginWidget::initTestCase()
{
    initToolkit();
    QVERIFY(m_server.listen());
    // The leading slash is dropped, matching the relative form url() is given elsewhere ("app/").
    qputenv("YELT_LOOKUP_URL", m_server.url(QString::fromLatin1(kLookupPath.mid(1))).toUtf8());
    // A session-ended handler that does nothing replaces the window's own one.
    EntityNetworkReplyHolder::setSessionEndedHandler([](const BaseEntity &) {});
}

void tst_ZamtoLoginWidget::init()
{
    // Every row starts with fresh routes and scale 1. The base address is the server root until a
    // lookup replaces it. There is no user, token, remembered record, proxy file or toast.
    m_server.clearRequests();
    // Any path without its own route answers errcode 0.
    m_server.setDefaultResponse(TestHttpResponse::json(R"({"errcode":0})"));
    serveLookup();
    m_server.setRoute(kLoginPath, TestHttpResponse::json(loginReply()));
    m_server.setRoute(kUploadPath, TestHttpResponse::json(R"({"errcode":0})"));
    ZamtoWebHttpApi::setTimeoutScale(1.0);
    ZamtoWebHttpApi::setBaseUrl(m_server.baseUrl());
    userInfoMgr::instance()->setUserInfo(loginDetailsInfoEntity());
    userInfoMgr::instance()->setToken(QString());
    remember(QString());
    QFile::remove(PathUtil::getProxyConfigPath());
    coursetest::closeToasts();
}

void tst_ZamtoLoginWidget::cleanup()
{
    delete m_window;
    m_window = nullptr;
    // The proxy test changes the application-wide proxy, so it is turned off again before the next
    // test.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // An upload left running would post into the next test.
    QVERIFY(coursetest::waitFor([] { return !UploadDataThread::running(); }));
}

void tst_ZamtoLoginWidget::serveLookup()
{
    // VOK names the address the log-in is posted to. The log-in test checks that the window's base
    // address becomes this value.
    const QJsonObject data{{"QUENBAR", "q"}, {"VOK", m_server.url("app/")}};
    m_server.setRoute(kLookupPath, TestHttpResponse::json(
                                       QJsonDocument(QJsonObject{{"errcode", 0}, {"data", data}}).toJson()));
}

ZamtoLoginWidget *tst_ZamtoLoginWidget::makeWindow()
{
    m_window = new ZamtoLoginWidget(nullptr);
    m_window->show();
    return m_window;
}

void tst_ZamtoLoginWidget::fill(const QString &account, const QString &password)
{
    // Sets both fields without key events; the button's state follows these text changes.
    child<QLineEdit>("lineEditAccount")->setText(account);
    child<QLineEdit>("lineEditPassword")->setText(password);
}

QList<RecordedRequest> tst_ZamtoLoginWidget::requestsTo(const QByteArray &path) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &r : m_server.requests())
        if (r.path == path)
            found << r;
    return found;
}

void tst_ZamtoLoginWidget::logsInAndStartsTheUpload()
{
    // A queued answer of this account, waiting for the upload.
    loginDetailsInfoEntity owner;
    // A study row is queued under account 42, and the user is cleared again. The row can then only
    // leave through the upload that follows a log-in as account 42.
    owner.id = kAccountId;
    userInfoMgr::instance()->setUserInfo(owner);
    const int group = SqlUtlity::instance()->createGroupId();
    SqlUtlity::instance()->insertStudydata({{"group_id", QString::number(group)}, {"part_id", "7"}});
    userInfoMgr::instance()->setUserInfo(loginDetailsInfoEntity());

    makeWindow();
    QSignalSpy success(m_window, SIGNAL(signal_loginSuccess()));
    // The account holds a space, '&' and '=', which must survive form encoding as one value.
    fill(QStringLiteral("pupil a&b=c"), QStringLiteral("secret1"));
    click();
    // The waiting toast appears right after the click, while the window is disabled for the
    // lookup.
    QVERIFY(coursetest::toastTexts().contains(QStringLiteral("正在登录中,请稍等~")));
    QVERIFY(!m_window->isEnabled());
    QVERIFY(coursetest::waitFor([&] { return !success.isEmpty(); }, 30000));
    QCOMPARE(success.count(), 1);

    // The lookup first, then the log-in at the address it named.
    const QList<RecordedRequest> all = m_server.requests();
    // The upload may add further requests, so only the first two are checked.
    QVERIFY(all.size() >= 2);
    QCOMPARE(all.at(0).method, QByteArray("GET"));
    QCOMPARE(all.at(0).path, kLookupPath);
    QCOMPARE(all.at(1).method, QByteArray("POST"));
    QCOMPARE(all.at(1).path, kLoginPath);
    QCOMPARE(ZamtoWebHttpApi::baseUrl(), m_server.url("app/"));

    const RecordedRequest post = all.at(1);
    // The password travels enciphered with encryptPassword, never as typed.
    const QString enciphered = encryptPassword("secret1");
    QVERIFY(post.body.contains("password=" + enciphered.toLatin1()));
    // The space may be encoded as %20 or '+'. '&' and '=' are always percent-encoded, so they
    // cannot split the field.
    QVERIFY2(post.body.contains("username=pupil%20a%26b%3Dc") || post.body.contains("username=pupil+a%26b%3Dc"),
             post.body.constData());
    const auto fields = TestHttpServer::decodeForm(post.body);
    QStringList names;
    for (const auto &field : fields)
        names << field.first;
    // The form carries exactly these fields, in this order.
    QCOMPARE(names, (QStringList{"username", "password", "version", "device_platform", "uuid", "school_key"}));
    QCOMPARE(fields.at(0).second, QStringLiteral("pupil a&b=c"));
    QCOMPARE(fields.at(1).second, enciphered);
    QCOMPARE(fields.at(2).second, QStringLiteral("1.1.3"));

    // The session, and the reply cached under the name the server gave.
    QCOMPARE(userInfoMgr::instance()->getUserInfo().id, kAccountId);
    QCOMPARE(userInfoMgr::instance()->getToken(), QStringLiteral("tok-1"));
    // The reply is cached under the username the server returned; the typed name gets no entry.
    QCOMPARE(SqlUtlity::instance()->selectCourseData("server_name"), QString::fromUtf8(loginReply()));
    QVERIFY(SqlUtlity::instance()->selectCourseData("pupil a&b=c").isEmpty());
    QVERIFY(child<QLabel>("errorlabel")->text().isEmpty());
    QVERIFY(m_window->isEnabled());

    // The upload runs under the new token.
    QVERIFY(coursetest::waitFor([&] { return !requestsTo(kUploadPath).isEmpty(); }));
    // The upload is sent with the newly received token in its query.
    QVERIFY(requestsTo(kUploadPath).first().query.contains("access_token=tok-1"));
    // The queued group is deleted once the upload reports success.
    QVERIFY(coursetest::waitFor([&] { return !SqlUtlity::instance()->hasGroup(group); }));
}

void tst_ZamtoLoginWidget::outcomes_data()
{
    // path gets the failing answer, and timeoutScale shortens the window's timeouts. posted tells
    // whether the log-in request still reached the server; lookup failures never post.
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("timeoutScale");
    QTest::addColumn<QString>("shown"); // empty: the error line stays hidden
    QTest::addColumn<bool>("posted");

    // With scale 0.02 the hanging lookup runs into its time-out quickly.
    QTest::newRow("lookup time-out") << kLookupPath << "hang" << 0.02 << kCheckNetwork << false;
    QTest::newRow("lookup network error") << kLookupPath << "close" << 1.0 << kCheckNetwork << false;
    QTest::newRow("lookup errcode") << kLookupPath << R"({"errcode":3,"errdesc":"x"})" << 1.0 << kCheckNetwork << false;
    // A lookup that names an empty address stops the attempt silently: no error text and no post.
    QTest::newRow("lookup without address") << kLookupPath << R"({"errcode":0,"data":{"VOK":""}})" << 1.0 << ""
                                            << false;
    QTest::newRow("errcode with errdesc") << kLoginPath << R"({"errcode":1001,"errdesc":"密码错误"})" << 1.0
                                          << "密码错误" << true;
    QTest::newRow("errcode without errdesc") << kLoginPath << R"({"errcode":1001})" << 1.0 << kTimedOut << true;
    QTest::newRow("network error, nothing received") << kLoginPath << "close" << 1.0 << kCheckNetwork << true;
    // A closed connection with nothing received shows kCheckNetwork, while a 500 page shows
    // kTimedOut.
    QTest::newRow("network error with a page") << kLoginPath << "500" << 1.0 << kTimedOut << true;
    // 30 s scaled to 1.5 s; the lookup keeps 250 ms.
    QTest::newRow("log-in time-out") << kLoginPath << "hang" << 0.05 << kTimedOut << true;
    // No success unless errcode is 0 or "0", and no log-in without the account's token and id.
    QTest::newRow("errcode null") << kLoginPath << R"({"errcode":null,"data":{"id":42,"access_token":"t"}})" << 1.0
                                  << kTimedOut << true;
    QTest::newRow("errcode abc") << kLoginPath << R"({"errcode":"abc","data":{"id":42,"access_token":"t"}})" << 1.0
                                 << kTimedOut << true;
    QTest::newRow("data null") << kLoginPath << R"({"errcode":0,"data":null})" << 1.0 << kIncompleteLogin << true;
    QTest::newRow("data a list") << kLoginPath << R"({"errcode":0,"data":[{"id":42,"access_token":"t"}]})" << 1.0
                                 << kIncompleteLogin << true;
    QTest::newRow("no token") << kLoginPath << R"({"errcode":0,"data":{"id":42,"username":"u"}})" << 1.0
                              << kIncompleteLogin << true;
    QTest::newRow("no user id") << kLoginPath << R"({"errcode":"0","data":{"access_token":"t"}})" << 1.0
                                << kIncompleteLogin << true;
}

void tst_ZamtoLoginWidget::outcomes()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, answer);
    QFETCH(double, timeoutScale);
    QFETCH(QString, shown);
    QFETCH(bool, posted);

    TestHttpResponse response = TestHttpResponse::json(answer.toUtf8());
    // "hang", "close" and "500" pick special responses; any other answer is sent as a JSON body.
    if (answer == "hang")
        response = TestHttpResponse::hang();
    else if (answer == "close")
        response = TestHttpResponse::close();
    else if (answer == "500")
        response = TestHttpResponse::withStatus(500, "<html>proxy error</html>");
    m_server.setRoute(path, response);
    ZamtoWebHttpApi::setTimeoutScale(timeoutScale);

    makeWindow();
    QSignalSpy success(m_window, SIGNAL(signal_loginSuccess()));
    fill("pupil", "secret1");
    click();
    auto *error = child<QLabel>("errorlabel");
    if (shown.isEmpty()) {
        // Without an error text, the test waits for the attempt to end and then 100 ms more, in
        // case an error appears late.
        QVERIFY(coursetest::waitFor([&] { return m_server.requestCount() >= 1 && m_window->isEnabled(); }));
        QTest::qWait(100);
        QVERIFY(error->isHidden());
    } else {
        QVERIFY(coursetest::waitFor([&] { return error->text() == shown && m_window->isEnabled(); }, 30000));
        QVERIFY(error->isVisible());
    }
    // Closes every connection, the hanging ones included, before the checks and the second
    // attempt.
    m_server.closeAll();
    QCOMPARE(requestsTo(kLoginPath).isEmpty(), !posted);
    QCOMPARE(success.count(), 0);
    QVERIFY(m_window->isEnabled());
    // A failed attempt leaves the typed account and password in place and grants no token.
    QCOMPARE(child<QLineEdit>("lineEditAccount")->text(), QStringLiteral("pupil"));
    QCOMPARE(child<QLineEdit>("lineEditPassword")->text(), QStringLiteral("secret1"));
    QVERIFY(userInfoMgr::instance()->getToken().isEmpty());

    // The attempt is over: the next click starts a new one.
    serveLookup();
    m_server.setRoute(kLoginPath, TestHttpResponse::json(loginReply()));
    ZamtoWebHttpApi::setTimeoutScale(1.0);
    click();
    QVERIFY(coursetest::waitFor([&] { return !success.isEmpty(); }, 30000));
}

void tst_ZamtoLoginWidget::clicksDuringAnAttemptAreIgnored()
{
    // The log-in answer is held back until releaseHeld, so the attempt stays open while further
    // triggers arrive.
    m_server.setRoute(kLoginPath, TestHttpResponse::held(TestHttpResponse::json(loginReply())));
    makeWindow();
    QSignalSpy success(m_window, SIGNAL(signal_loginSuccess()));
    fill("pupil", "secret1");
    click();
    // The log-in request runs with the window enabled again; its answer waits for the clicks.
    QVERIFY(coursetest::waitFor([&] { return m_server.heldCount() == 1 && m_window->isEnabled(); }));
    // A click, Return in the password field and Enter on the window each try to start a second
    // attempt during the first.
    click();
    QTest::keyClick(child<QLineEdit>("lineEditPassword"), Qt::Key_Return);
    QTest::keyClick(m_window, Qt::Key_Enter);
    QCoreApplication::processEvents();
    m_server.releaseHeld();
    QVERIFY(coursetest::waitFor([&] { return !success.isEmpty(); }, 30000));
    // Waits 400 ms more so that a second success, if any, would be counted.
    QTest::qWait(400);
    QCOMPARE(success.count(), 1);
    // One lookup and one log-in in all: the extra triggers sent nothing.
    QCOMPARE(requestsTo(kLookupPath).size(), 1);
    QCOMPARE(requestsTo(kLoginPath).size(), 1);
}

// A log-in started by hand, or a hidden window, leaves no automatic log-in pending: it would
// log in a second time.
void tst_ZamtoLoginWidget::automaticLogInIsDueOnlyOnce()
{
    // A record with both flags arms the automatic log-in timer as soon as the window opens.
    remember(R"({"username":"ann","password":"p1","shouldRememberPassword":1,"shouldAutoLogin":1})");
    makeWindow();
    auto *timer = m_window->findChild<QTimer *>("autoLoginTimer");
    QVERIFY(timer->isActive());
    QSignalSpy success(m_window, SIGNAL(signal_loginSuccess()));
    // A click by hand stops the pending automatic log-in.
    click();
    QVERIFY(!timer->isActive());
    QVERIFY(coursetest::waitFor([&] { return !success.isEmpty(); }, 30000));

    // Deleted here; makeWindow then overwrites m_window, and cleanup deletes the second window.
    delete m_window;
    makeWindow();
    timer = m_window->findChild<QTimer *>("autoLoginTimer");
    QVERIFY(timer->isActive());
    // Hiding the window also stops the timer.
    m_window->hide();
    QVERIFY(!timer->isActive());
}

void tst_ZamtoLoginWidget::rememberedLogIn_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("autoChecked");
    QTest::addColumn<bool>("rememberChecked");
    QTest::addColumn<bool>("autoLogin");

    // A damaged JSON record is treated like no record at all.
    QTest::newRow("nothing remembered") << "" << "" << "" << false << false << false;
    QTest::newRow("damaged record") << R"({"username":"ann","password":"p1",)" << "" << "" << false << false << false;
    QTest::newRow("both flags") << R"({"username":"ann","password":"p1","shouldRememberPassword":1,"shouldAutoLogin":1,"shouldProxy":0})"
                                << "ann" << "p1" << true << true << true;
    // The flags are accepted as the strings "1" as well as the numbers.
    QTest::newRow("flags as texts") << R"({"username":"ann","password":"p1","shouldRememberPassword":"1","shouldAutoLogin":"1"})"
                                    << "ann" << "p1" << true << true << true;
    // Automatic log-in without a remembered password checks the auto box but fills no password and
    // arms no timer.
    QTest::newRow("auto without remember") << R"({"username":"ann","password":"p1","shouldRememberPassword":0,"shouldAutoLogin":1})"
                                           << "ann" << "" << true << false << false;
    QTest::newRow("remember without auto") << R"({"username":"ann","password":"p1","shouldRememberPassword":1,"shouldAutoLogin":0})"
                                           << "ann" << "p1" << false << true << false;
}

void tst_ZamtoLoginWidget::rememberedLogIn()
{
    QFETCH(QString, record);
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(bool, autoChecked);
    QFETCH(bool, rememberChecked);
    QFETCH(bool, autoLogin);

    remember(record);
    makeWindow();
    QCOMPARE(child<QLineEdit>("lineEditAccount")->text(), account);
    QCOMPARE(child<QLineEdit>("lineEditPassword")->text(), password);
    QCOMPARE(child<QCheckBox>("checkBoxAutoLogin")->isChecked(), autoChecked);
    QCOMPARE(child<QCheckBox>("checkBoxRemember")->isChecked(), rememberChecked);

    auto *timer = m_window->findChild<QTimer *>("autoLoginTimer");
    QVERIFY(timer);
    // The timer is armed only when both flags are set, and always with a 1000 ms interval.
    QCOMPARE(timer->isActive(), autoLogin);
    QCOMPARE(timer->interval(), 1000);
    if (!autoLogin)
        return;
    QSignalSpy success(m_window, SIGNAL(signal_loginSuccess()));
    // Nothing is sent before the timer fires.
    QCOMPARE(m_server.requestCount(), 0);
    // Restarting with 0 ms fires the timer at once instead of after one second.
    timer->start(0);
    QVERIFY(coursetest::waitFor([&] { return !success.isEmpty(); }, 30000));
    // The second form field is the remembered password, enciphered.
    QCOMPARE(TestHttpServer::decodeForm(requestsTo(kLoginPath).first().body).at(1).second,
             encryptPassword("p1"));
}

// After a start on a shared computer the last pupil's name shows; the next pupil's typing
// replaces it instead of running on behind it.
void tst_ZamtoLoginWidget::rememberedAccountIsReplacedByTyping()
{
    // The remembered record holds only an account name and no password.
    remember(R"({"username":"teacher","password":"","shouldRememberPassword":0})");
    makeWindow();
    auto *account = child<QLineEdit>("lineEditAccount");
    QCOMPARE(account->text(), QStringLiteral("teacher"));
    // The account field has the focus. Typing "demo" replaces "teacher" rather than giving
    // "teacherdemo".
    QCOMPARE(m_window->focusWidget(), static_cast<QWidget *>(account));
    QTest::keyClicks(m_window->focusWidget(), "demo");
    QCOMPARE(account->text(), QStringLiteral("demo"));
}

void tst_ZamtoLoginWidget::storedRecordKeepsPasswordOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("rememberPassword");
    QTest::addColumn<bool>("autoLogin");
    QTest::newRow("remember") << true << false;
    QTest::newRow("remember and auto") << true << true;
    QTest::newRow("do not remember") << false << false;
    QTest::newRow("auto only") << false << true;
}

void tst_ZamtoLoginWidget::storedRecordKeepsPasswordOnlyWhenAsked()
{
    QFETCH(bool, rememberPassword);
    QFETCH(bool, autoLogin);
    // Refused, so that only the write when the request is sent counts.
    m_server.setRoute(kLoginPath, TestHttpResponse::json(R"({"errcode":1,"errdesc":"no"})"));
    makeWindow();
    fill("ann", "s3cret");
    child<QCheckBox>("checkBoxRemember")->setChecked(rememberPassword);
    child<QCheckBox>("checkBoxAutoLogin")->setChecked(autoLogin);
    click();
    // The error "no" shows the attempt has finished, so the record has been stored.
    QVERIFY(coursetest::waitFor([&] { return child<QLabel>("errorlabel")->text() == "no"; }));

    const QJsonObject stored = QJsonDocument::fromJson(rememberedText().toUtf8()).object();
    QCOMPARE(stored.value("username").toString(), QStringLiteral("ann"));
    QCOMPARE(stored.value("shouldRememberPassword").toInt(), rememberPassword ? 1 : 0);
    QCOMPARE(stored.value("shouldAutoLogin").toInt(), autoLogin ? 1 : 0);
    // shouldProxy is stored as 0, since no proxy was asked for.
    QCOMPARE(stored.value("shouldProxy").toInt(), 0);
    QCOMPARE(stored.value("password").toString(), rememberPassword ? QStringLiteral("s3cret") : QString());
    // Nowhere in the store either.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "yeltApplication",
                    QString(BaseWidget::getRememberFilePath()).replace('/', '_'));
    // The raw store holds the password only when remembering was asked for.
    QCOMPARE(testsupport::readFile(store.fileName()).contains("s3cret"), rememberPassword);
}

void tst_ZamtoLoginWidget::typingSwitchesTheButtonAndReturnStillLogsIn()
{
    // The refusal's errdesc "empty" shows in the error label once the attempt has ended.
    m_server.setRoute(kLoginPath, TestHttpResponse::json(R"({"errcode":1,"errdesc":"empty"})"));
    makeWindow();
    auto *button = child<QPushButton>("pushButtonLogin");
    auto *error = child<QLabel>("errorlabel");
    // With both fields empty, the button is disabled and shows the btn_unLogin picture.
    QVERIFY(!button->isEnabled());
    QVERIFY(button->styleSheet().contains("btn_unLogin.png"));

    fill("ann", "");
    QVERIFY(!button->isEnabled());
    // Return logs in even with a field empty; the server decides.
    QTest::keyClick(child<QLineEdit>("lineEditAccount"), Qt::Key_Return);
    QVERIFY(coursetest::waitFor([&] { return error->text() == "empty"; }));
    // The empty password is still sent, enciphered.
    QCOMPARE(TestHttpServer::decodeForm(requestsTo(kLoginPath).first().body).at(1).second, encryptPassword(""));

    // Typing clears the error text, and with both fields filled the button turns on with the
    // btn_login picture.
    QTest::keyClicks(child<QLineEdit>("lineEditPassword"), "x");
    QVERIFY(error->text().isEmpty());
    QVERIFY(button->isEnabled());
    QVERIFY(button->styleSheet().contains("btn_login.png"));
    // Emptying either field turns the button off again.
    child<QLineEdit>("lineEditAccount")->clear();
    QVERIFY(!button->isEnabled());
    QVERIFY(button->styleSheet().contains("btn_unLogin.png"));
}

void tst_ZamtoLoginWidget::everySixthClickOpensTheLog()
{
    makeWindow();
    QSignalSpy shown(LogMgr::instance(), &LogMgr::signal_showLogWidget);
    auto *button = child<QPushButton>("pushButtonLog");
    QList<int> opened;
    // Records each click after which the spy holds more signals than clicks recorded so far.
    // Twelve clicks give opens at 6 and 12.
    for (int i = 1; i <= 12; ++i) {
        QTest::mouseClick(button, Qt::LeftButton);
        if (shown.count() > opened.size())
            opened << i;
    }
    QCOMPARE(opened, (QList<int>{6, 12}));
}

void tst_ZamtoLoginWidget::proxy_data()
{
    // The log-in goes through the proxy only when the record asks for it and the settings file
    // exists.
    QTest::addColumn<int>("shouldProxy");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("throughProxy");
    QTest::newRow("asked and configured") << 1 << true << true;
    QTest::newRow("asked, no settings file") << 1 << false << false;
    QTest::newRow("configured, not asked") << 0 << true << false;
}

void tst_ZamtoLoginWidget::proxy()
{
    QFETCH(int, shouldProxy);
    QFETCH(bool, fileExists);
    QFETCH(bool, throughProxy);

    // The proxy answers everything itself and keeps the addresses it was asked for. Qt never
    // sends loopback addresses through a proxy, so these are names only the proxy "knows".
    const QByteArray lookupUrl = "http://lookup.yelt.invalid/components/commons/getCommonDomain";
    const QString appUrl = QStringLiteral("http://app.yelt.invalid/app/");
    TestHttpServer proxyServer;
    QVERIFY(proxyServer.listen());
    QByteArrayList targets;
    // The proxy server answers every request itself and records its target. It answers the lookup
    // with appUrl as VOK and all else with loginReply.
    proxyServer.setHandler([&](const RecordedRequest &r) {
        targets << r.target;
        if (r.target.contains("getCommonDomain")) {
            const QJsonObject data{{"VOK", appUrl}};
            return TestHttpResponse::json(QJsonDocument(QJsonObject{{"errcode", 0}, {"data", data}}).toJson());
        }
        return TestHttpResponse::json(loginReply());
    });
    // The local lookup address is saved and restored right after the wait. A failed wait thus
    // still leaves it in place for the next rows.
    const QByteArray localLookup = qgetenv("YELT_LOOKUP_URL");
    if (throughProxy)
        qputenv("YELT_LOOKUP_URL", lookupUrl);
    if (fileExists) {
        // The settings file gives the proxy's address, port and empty credentials under these keys
        // as spelled.
        QSettings file(PathUtil::getProxyConfigPath(), QSettings::IniFormat);
        file.setValue("proxyIp", "127.0.0.1");
        file.setValue("proxyPost", QString::number(proxyServer.port()));
        file.setValue("proxyName", "");
        file.setValue("proxyPassword", "");
    }
    // Whatever was in force before must not outlive the log-in's own choice.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", 1));
    // The record holds only the account and the proxy flag.
    remember(QStringLiteral(R"({"username":"ann","shouldProxy":%1})").arg(shouldProxy));
    makeWindow();
    QSignalSpy success(m_window, SIGNAL(signal_loginSuccess()));
    fill("ann", "p");
    click();
    const bool loggedIn = coursetest::waitFor([&] { return !success.isEmpty(); }, 30000);
    qputenv("YELT_LOOKUP_URL", localLookup);
    QVERIFY(loggedIn);
    if (throughProxy) {
        // Through the proxy, the local server sees nothing. The proxy sees the lookup URL first
        // and then the log-in under appUrl.
        QCOMPARE(m_server.requestCount(), 0);
        QCOMPARE(targets.size(), 2);
        QCOMPARE(targets.at(0), lookupUrl);
        QCOMPARE(targets.at(1), (appUrl + "components/users/kivranloginDes/").toLatin1());
        // The application-wide proxy is left pointing at the proxy server.
        QCOMPARE(QNetworkProxy::applicationProxy().port(), proxyServer.port());
    } else {
        QVERIFY(targets.isEmpty());
        QCOMPARE(requestsTo(kLoginPath).size(), 1);
        QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    }
    // The proxy settings file is neither created nor removed by the log-in.
    QCOMPARE(QFile::exists(PathUtil::getProxyConfigPath()), fileExists);
}

void tst_ZamtoLoginWidget::studyRowsKeptUnlessTheReplyIsASuccess_data()
{
    QTest::addColumn<QByteArray>("loginAnswer");
    QTest::addColumn<QByteArray>("uploadAnswer");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("kept");
    // Only errcode 0 or "0" counts as a successful upload. The other upload answers keep the rows,
    // and the log-in failures never upload at all.
    const QByteArray ok = loginReply();
    QTest::newRow("upload errcode 0") << ok << QByteArray(R"({"errcode":0})") << true << false;
    QTest::newRow("upload errcode \"0\"") << ok << QByteArray(R"({"errcode":"0"})") << true << false;
    QTest::newRow("upload errcode null") << ok << QByteArray(R"({"errcode":null})") << true << true;
    QTest::newRow("upload errcode abc") << ok << QByteArray(R"({"errcode":"abc"})") << true << true;
    QTest::newRow("upload errcode false") << ok << QByteArray(R"({"errcode":false})") << true << true;
    QTest::newRow("log-in errcode null") << QByteArray(R"({"errcode":null,"data":{"id":42,"access_token":"t"}})")
                                         << QByteArray(R"({"errcode":0})") << false << true;
    QTest::newRow("log-in data null") << QByteArray(R"({"errcode":0,"data":null})") << QByteArray(R"({"errcode":0})")
                                      << false << true;
    QTest::newRow("log-in without token") << QByteArray(R"({"errcode":0,"data":{"id":42}})")
                                          << QByteArray(R"({"errcode":0})") << false << true;
}

// A reply is a success only when its errcode is 0 or "0": anything else keeps the queued answers,
// and a log-in reply that names no account sends nothing at all.
void tst_ZamtoLoginWidget::studyRowsKeptUnlessTheReplyIsASuccess()
{
    QFETCH(QByteArray, loginAnswer);
    QFETCH(QByteArray, uploadAnswer);
    QFETCH(bool, loggedIn);
    QFETCH(bool, kept);
    loginDetailsInfoEntity owner;
    owner.id = kAccountId;
    userInfoMgr::instance()->setUserInfo(owner);
    const int group = SqlUtlity::instance()->createGroupId();
    // Queues three rows in one group under account 42; the user is then cleared.
    for (int i = 0; i < 3; ++i)
        SqlUtlity::instance()->insertStudydata({{"group_id", QString::number(group)}, {"content_id", QString::number(i)}});
    userInfoMgr::instance()->setUserInfo(loginDetailsInfoEntity());
    m_server.setRoute(kLoginPath, TestHttpResponse::json(loginAnswer));
    m_server.setRoute(kUploadPath, TestHttpResponse::json(uploadAnswer));

    makeWindow();
    QSignalSpy success(m_window, SIGNAL(signal_loginSuccess()));
    fill("pupil", "secret1");
    click();
    if (loggedIn) {
        QVERIFY(coursetest::waitFor([&] { return !success.isEmpty(); }, 30000));
        QVERIFY(coursetest::waitFor([] { return !UploadDataThread::running(); }, 30000));
        // A successful log-in sends exactly one upload.
        QCOMPARE(requestsTo(kUploadPath).size(), 1);
    } else {
        QVERIFY(coursetest::waitFor([&] { return !child<QLabel>("errorlabel")->text().isEmpty(); }, 30000));
        QTest::qWait(200);
        QCOMPARE(success.count(), 0);
        QVERIFY(requestsTo(kUploadPath).isEmpty());
        // A refused log-in leaves no user id set.
        QCOMPARE(userInfoMgr::instance()->getUserInfo().id, 0);
    }
    QCOMPARE(SqlUtlity::instance()->hasGroup(group), kept);
    if (kept) {
        // The kept group still holds all three rows.
        QCOMPARE(QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(group).toUtf8()).array().size(), 3);
        SqlUtlity::instance()->updataGroupId(group);
    }
}

void tst_ZamtoLoginWidget::logInReplyNeverLogsTheToken_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("token");
    QTest::newRow("accepted") << loginReply() << "tok-1";
    // Refused (no account in it), so the token never becomes known: its reply is not logged.
    QTest::newRow("data a list") << QByteArray(R"({"errcode":0,"data":[{"id":42,"access_token":"tok-9zq"}]})")
                                 << "tok-9zq";
    QTest::newRow("token as a bare list") << QByteArray(R"({"errcode":0,"data":{"access_token":["tok-8yp"]}})")
                                          << "tok-8yp";
}

void tst_ZamtoLoginWidget::logInReplyNeverLogsTheToken()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, token);
    // Initialises the log before the attempt; its recent lines are read after the attempt ends.
    LogMgr::instance()->init();
    m_server.setRoute(kLoginPath, TestHttpResponse::json(answer));
    makeWindow();
    fill("pupil", "secret1");
    click();
    // Waits for the single log-in request and the window's return to enabled, whatever the
    // outcome.
    QVERIFY(coursetest::waitFor([&] { return requestsTo(kLoginPath).size() == 1 && m_window->isEnabled(); }, 30000));
    QVERIFY(coursetest::waitFor([] { return !UploadDataThread::running(); }, 30000));
    // The upload has ended too, and a further 200 ms lets late log lines arrive before they are
    // read.
    QTest::qWait(200);
    const QString lines = LogMgr::instance()->recentLines().join('\n');
    // The log-in call is logged, but neither the token nor the typed password appears.
    QVERIFY(lines.contains("kivranloginDes"));
    QVERIFY2(!lines.contains(token), qPrintable(token));
    QVERIFY(!lines.contains("secret1"));
}

QTEST_MAIN(tst_ZamtoLoginWidget)
#include "tst_zamtologinwidget.moc"
