// The password form: when it may be sent, what reaches the server, and how the answers show.

#include "usercentretestkit.h"

#include "coursetestkit.h"
#include "replywatch.h"
#include "singletonmgrbase.h"
#include "tempdataroot.h"
#include "testhttpserver.h"
#include "zamtouserresetpassword.h"
#include "zamtowebhttpapi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace usercentretest;

namespace {
const QByteArray kPath = "/components/users/kivranmodifyPassword/";
}

class tst_zamtoUserResetPassword : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;

    // The helpers look widgets up by object name and the tests use the result without a null
    // check, so every name passed in must match an object name on the form.
    static QLineEdit *field(QWidget *form, const char *name) { return form->findChild<QLineEdit *>(name); }
    static QPushButton *submit(QWidget *form) { return form->findChild<QPushButton *>("pushButtonResetPasswordSubmit"); }
    static QLabel *label(QWidget *form, const char *name) { return form->findChild<QLabel *>(name); }
    // The checks that follow rely on the form reacting to setText, which emits textChanged but not
    // textEdited; the fields are set in the order old, new, confirm.
    static void type(QWidget *form, const QString &old, const QString &fresh, const QString &confirm)
    {
        // Typed text as a whole: key clicks cannot enter Chinese.
        field(form, "lineEdit_old_password")->setText(old);
        field(form, "lineEdit_new_password")->setText(fresh);
        field(form, "lineEdit_confirm_password")->setText(confirm);
    }

private slots:
    // Runs once for the whole class: pages are prepared, the server starts listening, the API is
    // pointed at it, and the account token "tok9" is set, which later shows up in the request's
    // query string.
    void initTestCase()
    {
        initPages();
        QVERIFY(m_server.listen());
        ZamtoWebHttpApi::setBaseUrl(m_server.baseUrl());
        setAccount(QStringLiteral("student"), QStringLiteral("tok9"));
    }
    // Before each test, recorded requests are dropped so counts start at zero. The route is reset
    // to a plain success answer, and the time-out scale is restored after
    // timeOutLeavesSubmitDisabledUntilTyping lowers it.
    void init()
    {
        m_server.clearRequests();
        m_server.setRoute(kPath, TestHttpResponse::json(R"({"errcode":0,"errdesc":""})"));
        ZamtoWebHttpApi::setTimeoutScale(1.0);
    }
    // Toasts outlive the form. Closing them here keeps one test's success message out of the next
    // test's toastTexts() checks.
    void cleanup() { coursetest::closeToasts(); }

    // Submit is enabled only when all three fields are non-empty and the confirmation equals the
    // new password, compared case-sensitively, as the "ABC12345" row shows.
    void submitFollowsTheFields_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("all empty") << "" << "" << "" << false;
        QTest::newRow("old missing") << "" << "abc12345" << "abc12345" << false;
        QTest::newRow("new missing") << "old12345" << "" << "abc12345" << false;
        QTest::newRow("confirmation missing") << "old12345" << "abc12345" << "" << false;
        QTest::newRow("confirmation differs") << "old12345" << "abc12345" << "abc12346" << false;
        QTest::newRow("confirmation differs in case") << "old12345" << "abc12345" << "ABC12345" << false;
        QTest::newRow("all filled and equal") << "old12345" << "abc12345" << "abc12345" << true;
        // The hint is text only: the server judges length and mix.
        QTest::newRow("short, no digit") << "o" << "x" << "x" << true;
        // The form does not block a new password equal to the old one; that too is left to the
        // server.
        QTest::newRow("new equals old") << "same1234" << "same1234" << "same1234" << true;
    }
    void submitFollowsTheFields()
    {
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, confirm);
        QFETCH(bool, enabled);
        zamtoUserResetPassword form;
        form.show();
        // Submit starts disabled on an empty form, before any text is set.
        QVERIFY(!submit(&form)->isEnabled());
        type(&form, old, fresh, confirm);
        QCOMPARE(submit(&form)->isEnabled(), enabled);
        // The button's style sheet colour tracks its enabled state, and every field keeps its text
        // masked whatever the row.
        QVERIFY(submit(&form)->styleSheet().contains(enabled ? "#00b5ff" : "#999999"));
        for (const char *name : {"lineEdit_old_password", "lineEdit_new_password", "lineEdit_confirm_password"})
            QCOMPARE(field(&form, name)->echoMode(), QLineEdit::Password);
    }

    // Characters that mean something in a form body arrive as typed.
    void passwordsReachTheServerIntact()
    {
        zamtoUserResetPassword form;
        form.show();
        // The old password holds &, = and %, and the new one a CJK character, a space, +, ;, ? and
        // #. Each of these has to be escaped in a form-encoded body.
        const QString old = QStringLiteral("a&b=c%d");
        const QString fresh = QStringLiteral("新 1+2;x?y#z");
        type(&form, old, fresh, fresh);
        // A 300 ms delay keeps the request outstanding, so submit can be seen disabled right after
        // the click and again once the server has recorded the request.
        TestHttpResponse slow = TestHttpResponse::json(R"({"errcode":0,"errdesc":""})");
        slow.delayMs = 300;
        m_server.enqueue(kPath, slow);
        QTest::mouseClick(submit(&form), Qt::LeftButton);
        QVERIFY(!submit(&form)->isEnabled());
        QVERIFY(m_server.waitForRequests(1));
        const RecordedRequest request = m_server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        // The token travels in the query string, not in the form body.
        QCOMPARE(request.query, QByteArray("access_token=tok9"));
        const auto pairs = TestHttpServer::decodeForm(request.body);
        // Pairs come back in body order, so the first two must be the old and then the new
        // password. value() on a shorter list yields an empty pair, which fails the compare
        // instead of reading out of range.
        QCOMPARE(pairs.value(0), qMakePair(QStringLiteral("oldpassword"), old));
        QCOMPARE(pairs.value(1), qMakePair(QStringLiteral("password"), fresh));
        // The body carries six pairs in all, none of them the confirmation.
        QCOMPARE(pairs.size(), 6); // the confirmation is not sent
        QVERIFY(!submit(&form)->isEnabled());

        // QTRY waits for the delayed success answer. Then the success label and panel show and the
        // format hint hides.
        QTRY_VERIFY(label(&form, "label_4")->isVisible());
        QVERIFY(form.findChild<QWidget *>("passwordSuccessWidget")->isVisible());
        QVERIFY(!label(&form, "passwordFormat")->isVisible());
        QTRY_VERIFY(coursetest::toastTexts().contains(QStringLiteral("密码修改成功!~")));
        // The panel stands in for the form: nothing of the form is left to type into under it.
        const char *formParts[] = {"lineEdit_old_password", "lineEdit_new_password", "lineEdit_confirm_password",
                                   "pushButtonResetPasswordSubmit", "pushButtonResetPasswordCancel", "errorLabel"};
        for (const char *name : formParts)
            QVERIFY2(!form.findChild<QWidget *>(name)->isVisible(), name);
        // resetForm undoes the success state: the panel hides, every form part shows again, the
        // hint returns and the new password field is empty.
        form.resetForm();
        QVERIFY(!form.findChild<QWidget *>("passwordSuccessWidget")->isVisible());
        for (const char *name : formParts)
            QVERIFY2(form.findChild<QWidget *>(name)->isVisible(), name);
        QVERIFY(label(&form, "passwordFormat")->isVisible());
        QVERIFY(field(&form, "lineEdit_new_password")->text().isEmpty());
    }

    // The next automatic log-in uses what the log-in remembered: after a change, that is the new
    // password where a password was remembered, and still nothing where none was.
    void rememberedPasswordFollowsTheChange_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected"); // the record afterwards
        // The record is compared as text. The "remembered" row expects its keys in alphabetical
        // order with the new password put in, while rows left untouched must match the stored text
        // exactly.
        const QString withPassword = R"({"username":"ann","password":"old12345","shouldRememberPassword":1,)"
                                     R"("shouldAutoLogin":1,"shouldProxy":0})";
        const QByteArray ok = R"({"errcode":0,"errdesc":""})";
        QTest::newRow("remembered") << withPassword << ok
                                    << R"({"password":"new 1&2","shouldAutoLogin":1,"shouldProxy":0,)"
                                       R"("shouldRememberPassword":1,"username":"ann"})";
        QTest::newRow("not remembered") << R"({"username":"ann","password":"","shouldRememberPassword":0,"shouldAutoLogin":0})"
                                        << ok
                                        << R"({"username":"ann","password":"","shouldRememberPassword":0,"shouldAutoLogin":0})";
        QTest::newRow("nothing stored") << "" << ok << "";
        // A refusal, or an errcode that is null, leaves the stored record exactly as it was.
        QTest::newRow("refused") << withPassword << QByteArray(R"({"errcode":10023,"errdesc":"原密码错误"})") << withPassword;
        QTest::newRow("errcode null") << withPassword << QByteArray(R"({"errcode":null})") << withPassword;
    }
    void rememberedPasswordFollowsTheChange()
    {
        QFETCH(QString, remembered);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        // The record is seeded before the form is built, so the form sees it from the start.
        BaseWidget::setRememberValue(yelt::kRememberLoginKey, remembered);
        m_server.setRoute(kPath, TestHttpResponse::json(answer));
        zamtoUserResetPassword form;
        form.show();
        type(&form, QStringLiteral("old12345"), QStringLiteral("new 1&2"), QStringLiteral("new 1&2"));
        QTest::mouseClick(submit(&form), Qt::LeftButton);
        // The first wait ends once the request has settled either way: submit enabled again or the
        // success label shown.
        QTRY_VERIFY(submit(&form)->isEnabled() || label(&form, "label_4")->isVisible());
        // Exactly one request must have been recorded, and submit must be enabled in every row,
        // the success rows included, before the record is read.
        QTRY_VERIFY(m_server.requestCount() == 1 && submit(&form)->isEnabled());
        QCOMPARE(BaseWidget::getRememberValue(yelt::kRememberLoginKey).toString(), expected);
        // The record is cleared so tests after this one start without a remembered log-in.
        BaseWidget::setRememberValue(yelt::kRememberLoginKey, QString());
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        // The shown column is what errorLabel must read. errdesc appears only when errcode is a
        // number, and a JSON body on a 503 still shows its reason. A string errcode or a non-JSON
        // 500 page shows nothing.
        QTest::newRow("refused with a reason") << QByteArray(R"({"errcode":10023,"errdesc":"原密码错误"})") << 200
                                               << "原密码错误";
        QTest::newRow("refused without a reason") << QByteArray(R"({"errcode":10023})") << 200 << "";
        QTest::newRow("code as text") << QByteArray(R"({"errcode":"10023","errdesc":"x"})") << 200 << "";
        QTest::newRow("server error page") << QByteArray("<html>busy</html>") << 500 << "";
        QTest::newRow("server error with a reason") << QByteArray(R"({"errcode":5,"errdesc":"服务器忙"})") << 503
                                                    << "服务器忙";
    }
    void refusals()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, shown);
        // The second argument of json() is the HTTP status, so the error statuses reach the form
        // as given.
        m_server.setRoute(kPath, TestHttpResponse::json(body, status));
        zamtoUserResetPassword form;
        form.show();
        type(&form, "old12345", "new12345", "new12345");
        QTest::mouseClick(submit(&form), Qt::LeftButton);
        QVERIFY(m_server.waitForRequests(1));
        // Submit coming back enabled marks that the refusal has been handled.
        QTRY_VERIFY(submit(&form)->isEnabled());
        QCOMPARE(label(&form, "errorLabel")->text(), shown);
        QVERIFY(!form.findChild<QWidget *>("passwordSuccessWidget")->isVisible());
        // A refusal keeps what was typed, so the user can correct it without starting over.
        QCOMPARE(field(&form, "lineEdit_old_password")->text(), QStringLiteral("old12345"));
        if (!shown.isEmpty()) {
            QVERIFY(label(&form, "errorLabel")->styleSheet().contains("#e32424"));
            // Typing anywhere takes the message away.
            QTest::keyClick(field(&form, "lineEdit_old_password"), Qt::Key_Backspace);
            QVERIFY(label(&form, "errorLabel")->text().isEmpty());
        }
    }

    // A dropped connection only re-enables submit; no error text is shown and the success panel
    // stays hidden.
    void networkFailureOnlyEnablesSubmit()
    {
        m_server.setRoute(kPath, TestHttpResponse::close());
        zamtoUserResetPassword form;
        form.show();
        type(&form, "old12345", "new12345", "new12345");
        QTest::mouseClick(submit(&form), Qt::LeftButton);
        QTRY_VERIFY(submit(&form)->isEnabled());
        QVERIFY(label(&form, "errorLabel")->text().isEmpty());
        QVERIFY(!form.findChild<QWidget *>("passwordSuccessWidget")->isVisible());
    }

    void timeOutLeavesSubmitDisabledUntilTyping()
    {
        ZamtoWebHttpApi::setTimeoutScale(0.01); // 200 ms
        // hang() never answers, so only the lowered time-out ends the call.
        m_server.setRoute(kPath, TestHttpResponse::hang());
        zamtoUserResetPassword form;
        form.show();
        type(&form, "old12345", "new12345", "new12345");
        // Past the time-out: the request has been given up. One call was made; whether the server
        // saw it before it was given up depends on how busy the machine is.
        const coursetest::ReplyWatch call(&form, [&] { QTest::mouseClick(submit(&form), Qt::LeftButton); });
        QCOMPARE(call.holders().size(), 1);
        QVERIFY(call.waitUntilRead());
        // After a time-out, submit stays disabled even though the fields still qualify.
        QVERIFY(!submit(&form)->isEnabled());
        // Backspace turns the confirmation into "new1234", which differs from the new password, so
        // submit stays off. Typing "5" restores "new12345", the fields match again, and that edit
        // is what re-enables submit.
        QTest::keyClick(field(&form, "lineEdit_confirm_password"), Qt::Key_Backspace);
        QVERIFY(!submit(&form)->isEnabled());
        QTest::keyClicks(field(&form, "lineEdit_confirm_password"), "5");
        QVERIFY(submit(&form)->isEnabled());
        // closeAll drops the hanging connection so it does not linger into later tests.
        m_server.closeAll();
    }

    // Leaving while the request is out: its late answer must not land in the next, empty form.
    void lateAnswerDoesNotReachTheNextForm_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("success") << QByteArray(R"({"errcode":0,"errdesc":""})");
        QTest::newRow("refusal") << QByteArray(R"({"errcode":1,"errdesc":"原密码错误"})");
    }
    void lateAnswerDoesNotReachTheNextForm()
    {
        QFETCH(QByteArray, body);
        // held() keeps the answer on the server until releaseHeld(), so it can be made to arrive
        // after the form has been left.
        m_server.setRoute(kPath, TestHttpResponse::held(TestHttpResponse::json(body)));
        zamtoUserResetPassword form;
        form.show();
        type(&form, "old12345", "new12345", "new12345");
        const coursetest::ReplyWatch call(&form, [&] { QTest::mouseClick(submit(&form), Qt::LeftButton); });
        QVERIFY(call.asked());
        // The test waits until the server actually holds the request; only then are cancel and
        // reset done, so the answer is certain to come after them.
        QVERIFY(coursetest::waitFor([&] { return m_server.heldCount() == 1; }));
        QTest::mouseClick(form.findChild<QPushButton *>("pushButtonResetPasswordCancel"), Qt::LeftButton);
        form.resetForm();
        // The answer comes after all, and is read had the request still been listened to.
        m_server.releaseHeld();
        QVERIFY(call.waitUntilRead());
        // The extra wait gives any queued handling of the late answer time to run before the form
        // is inspected.
        QTest::qWait(100);
        QVERIFY(!form.findChild<QWidget *>("passwordSuccessWidget")->isVisible());
        QVERIFY(label(&form, "errorLabel")->text().isEmpty());
        // The fields are empty after the reset, so submit must stay disabled whatever the late
        // answer said.
        QVERIFY(!submit(&form)->isEnabled());
        QVERIFY(!coursetest::toastTexts().contains(QStringLiteral("密码修改成功!~")));
    }

    void bothWaysBackHideTheFormFirst_data()
    {
        QTest::addColumn<QString>("buttonName");
        // The cancel button sits on the form; the "pushButton" button is on the success panel, so
        // that row first reaches success.
        QTest::newRow("cancel") << "pushButtonResetPasswordCancel";
        QTest::newRow("back after success") << "pushButton";
    }
    void bothWaysBackHideTheFormFirst()
    {
        QFETCH(QString, buttonName);
        zamtoUserResetPassword form;
        form.show();
        if (buttonName == QLatin1String("pushButton")) {
            type(&form, "old12345", "new12345", "new12345");
            QTest::mouseClick(submit(&form), Qt::LeftButton);
            QTRY_VERIFY(form.findChild<QWidget *>("passwordSuccessWidget")->isVisible());
        }
        bool hiddenFirst = false;
        QSignalSpy back(&form, &zamtoUserResetPassword::signal_onClickBack);
        // This slot is connected after the spy and records whether the form was already hidden at
        // the moment the signal was emitted.
        connect(&form, &zamtoUserResetPassword::signal_onClickBack, this, [&] { hiddenFirst = form.isHidden(); });
        QTest::mouseClick(form.findChild<QPushButton *>(buttonName), Qt::LeftButton);
        QCOMPARE(back.size(), 1);
        QVERIFY(hiddenFirst);
        // Going back must not send anything; the request count is checked to be unchanged over a
        // short wait.
        const int sent = m_server.requestCount();
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(), sent);
    }
};

// The moc include is needed because the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(tst_zamtoUserResetPassword)
#include "tst_zamtouserresetpassword.moc"
