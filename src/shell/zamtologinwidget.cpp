/*
 * Shows the log-in form, fills it from the remembered record and runs each log-in attempt in two
 * requests. on_pushButtonLogin_clicked locks the window and calls initServer. When that lookup
 * succeeds, slot_onInitServerSuccess sets the API base address and posts the account with the
 * enciphered password. The holder of that post then either fills the session and emits
 * signal_loginSuccess, or writes a message into errorlabel. m_attemptRunning lets only one attempt
 * run at a time, and replaceHolder cuts off the holder of an earlier request. writeLoginInfo keeps
 * the check box choices, and the password only when asked to. A single-shot timer that
 * readLoginInfo arms gives the automatic log-in; any attempt, hiding the window or
 * prepareForNextLogIn stops it.
 */
#include "zamtologinwidget.h"

#include "desutil.h"
#include "entitynetworkreplyholder.h"
#include "logindetailsinfoentity.h"
#include "logmgr.h"
#include "promptmessagewidget.h"
#include "setupproxy.h"
#include "shelllog.h"
#include "singletonmgrbase.h"
#include "sqlutlity.h"
#include "uploaddatathread.h"
#include "userinfomgr.h"
#include "zamtowebhttpapi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Texts for errorlabel. The first is for a failed server lookup or an empty failure reply, the
// second for a request failure, and the third for a success reply without a token or user id.
const QString kCheckNetwork = QStringLiteral("请检查网络连接状态！");
const QString kTimedOut = QStringLiteral("网络连接超时!");
const QString kIncompleteLogin = QStringLiteral("登录失败，请稍后重试");
// Number of clicks on pushButtonLog that opens the log window. The count starts again from zero
// after each opening.
const int kClicksForLogWindow = 6;

// Every geometry of the form goes through this scaling, and each of the four values is scaled on
// its own, so the fixed layout keeps its proportions at any scale.
int s(int designPixels)
{
    return BaseWidget::getScaleValue(designPixels);
}

void place(QWidget *widget, int x, int y, int w, int h)
{
    widget->setGeometry(s(x), s(y), s(w), s(h));
}

// The password field also keeps s(20) pixels free on its right. Typed text then stops before the
// arrow button, which sits at x 182 with width 16, so 182 to 198 of the field's 201 pixels, inside
// that padding.
QString lineEditStyle(bool password)
{
    QString style = QStringLiteral("border-bottom:1px solid #d7d7d7;\ncolor:#666666;\nborder-radius:0px;\ntext-align:left;");
    if (password)
        style += QStringLiteral("\npadding:0 %1px 0px 0px;").arg(s(20));
    return style;
}

QString checkBoxStyle()
{
    // One %1 gives both the width and the height of the indicator, so it stays square at s(16).
    return QStringLiteral("QCheckBox{color:#999999;}QCheckBox:hover{color:#666666;}"
                          "QCheckBox::indicator{width:%1px;height:%1px;}")
        .arg(s(16));
}

// Turns a box into the 1 or 0 that LoginInfo stores; readLoginInfo later compares these values
// with 1.
int flag(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}
}

ZamtoLoginWidget::ZamtoLoginWidget(QWidget *parent)
    : BaseMainWidget(parent), m_ui(new Form), m_autoLoginTimer(this)
{
    setupUi();
    // Hidden, but the box still carries the remembered proxy choice, and applyProxy reads that
    // choice on every attempt.
    m_ui->checkBoxProxy->hide();
    connect(m_ui->lineEditAccount, &QLineEdit::textChanged, this, &ZamtoLoginWidget::slot_textChanged);
    connect(m_ui->lineEditPassword, &QLineEdit::textChanged, this, &ZamtoLoginWidget::slot_textChanged);
    // Run once with an empty text so the arrow starts in its disabled image before anything is
    // typed.
    slot_textChanged(QString());

    m_autoLoginTimer.setObjectName(QStringLiteral("autoLoginTimer"));
    // Single-shot: one countdown per remembered auto-log-in. Only readLoginInfo starts it.
    m_autoLoginTimer.setSingleShot(true);
    m_autoLoginTimer.setInterval(kAutoLoginDelayMs);
    connect(&m_autoLoginTimer, &QTimer::timeout, this, [this] {
        // Only a window the user can see logs in by itself.
        if (isVisible())
            on_pushButtonLogin_clicked();
    });
    // Comes after the timer is set up, because reading a record with remembered password and
    // auto-login starts the timer.
    readLoginInfo();
    moveToScreenCenter();
}

ZamtoLoginWidget::~ZamtoLoginWidget()
{
    // Only the Form struct of pointers goes here. The widgets it points to are children of this
    // window and go with it.
    delete m_ui;
}

void ZamtoLoginWidget::setupUi()
{
    setObjectName(QStringLiteral("ZamtoLoginWidget"));
    // Design size 306 by 426 before scaling. The two areas below split the height 338 plus 88,
    // which is 426.
    setFixedSize(s(306), s(426));

    m_ui->verticalLayout = new QVBoxLayout(this);
    m_ui->verticalLayout->setSpacing(0);
    m_ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui->widgetBack = new QWidget(this);
    m_ui->widgetBack->setObjectName(QStringLiteral("widgetBack"));
    m_ui->widgetBack->setStyleSheet(
        QStringLiteral("QWidget#widgetBack\n{\n  border-image: url(:/images/zamto_login_bg.png);\n}"));
    m_ui->verticalLayout->addWidget(m_ui->widgetBack);
    m_ui->verticalLayoutBack = new QVBoxLayout(m_ui->widgetBack);
    m_ui->verticalLayoutBack->setSpacing(0);
    m_ui->verticalLayoutBack->setContentsMargins(0, s(20), 0, 0);

    QWidget *top = m_ui->widgetTop = new QWidget(m_ui->widgetBack);
    top->setObjectName(QStringLiteral("widgetTop"));
    // Stretch factor 338 against the bottom area's 88, so the top area keeps its share of the
    // design height at any scale.
    m_ui->verticalLayoutBack->addWidget(top, 338);

    m_ui->pushButtonClose = new QPushButton(top);
    m_ui->pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_ui->pushButtonClose->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/images/btn_close.png);}"
        "QPushButton:hover,QPushButton:pressed{border-image:url(:/images/btn_close_blue.png);}"));
    place(m_ui->pushButtonClose, 270, 0, 14, 14);

    m_ui->labelLogin = new QLabel(top);
    m_ui->labelLogin->setObjectName(QStringLiteral("labelLogin"));
    m_ui->labelLogin->setStyleSheet(QStringLiteral("border-image: url(:/images/logo.png);"));
    m_ui->labelLogin->setAlignment(Qt::AlignCenter);
    place(m_ui->labelLogin, 102, 50, 102, 64);

    m_ui->lineEditAccount = new QLineEdit(top);
    m_ui->lineEditAccount->setObjectName(QStringLiteral("lineEditAccount"));
    setWidgetFont(m_ui->lineEditAccount, 12);
    m_ui->lineEditAccount->setStyleSheet(lineEditStyle(false));
    place(m_ui->lineEditAccount, 48, 160, 201, 41);

    m_ui->lineEditPassword = new QLineEdit(top);
    m_ui->lineEditPassword->setObjectName(QStringLiteral("lineEditPassword"));
    setWidgetFont(m_ui->lineEditPassword, 12);
    m_ui->lineEditPassword->setStyleSheet(lineEditStyle(true));
    m_ui->lineEditPassword->setEchoMode(QLineEdit::Password);
    place(m_ui->lineEditPassword, 48, 210, 201, 41);

    // The arrow sits inside the right end of the password field, in the room its padding keeps
    // free: a part of the field, not a sibling drawn over it.
    m_ui->pushButtonLogin = new QPushButton(m_ui->lineEditPassword);
    m_ui->pushButtonLogin->setObjectName(QStringLiteral("pushButtonLogin"));
    m_ui->pushButtonLogin->setCursor(Qt::ArrowCursor);
    // Design coordinates 230,220 given relative to the password field's origin 48,210, which gives
    // 182,10 inside the field.
    place(m_ui->pushButtonLogin, 230 - 48, 220 - 210, 16, 16);

    m_ui->errorlabel = new QLabel(top);
    m_ui->errorlabel->setObjectName(QStringLiteral("errorlabel"));
    setWidgetFont(m_ui->errorlabel, 12);
    m_ui->errorlabel->setStyleSheet(QStringLiteral("color: #e33737;"));
    m_ui->errorlabel->setWordWrap(true);
    place(m_ui->errorlabel, 48, 270, 201, 40);

    m_ui->pushButtonLog = new QPushButton(top);
    m_ui->pushButtonLog->setObjectName(QStringLiteral("pushButtonLog"));
    // Without focus, Tab never lands on this button, so it stays out of the way of the two fields.
    m_ui->pushButtonLog->setFocusPolicy(Qt::NoFocus);
    m_ui->pushButtonLog->setStyleSheet(QStringLiteral("border-radius:5px;"));
    place(m_ui->pushButtonLog, 100, 0, 101, 41);

    m_ui->pushButtonSetProxy = new QPushButton(top);
    m_ui->pushButtonSetProxy->setObjectName(QStringLiteral("pushButtonSetProxy"));
    place(m_ui->pushButtonSetProxy, 90, 280, 113, 32);
    m_ui->pushButtonSetProxy->hide();

    QWidget *bottom = m_ui->widgetBottom = new QWidget(m_ui->widgetBack);
    bottom->setObjectName(QStringLiteral("widgetBottom"));
    m_ui->verticalLayoutBack->addWidget(bottom, 88);
    m_ui->verticalLayoutBottom = new QVBoxLayout(bottom);
    m_ui->verticalLayoutBottom->setSpacing(0);
    m_ui->verticalLayoutBottom->setContentsMargins(s(48), s(18), s(48), 0);
    m_ui->horizontalLayoutOptions = new QHBoxLayout;
    m_ui->horizontalLayoutOptions->setSpacing(s(10));
    m_ui->horizontalLayoutOptions->setContentsMargins(0, 0, 0, 0);
    m_ui->verticalLayoutBottom->addLayout(m_ui->horizontalLayoutOptions);
    m_ui->verticalLayoutBottom->addStretch();

    // The pointer is taken by reference, so each new box is stored straight into its Form member.
    const auto makeCheckBox = [&](QCheckBox *&box, const char *name) {
        box = new QCheckBox(bottom);
        box->setObjectName(QLatin1String(name));
        setWidgetFont(box, 11);
        box->setStyleSheet(checkBoxStyle());
    };
    makeCheckBox(m_ui->checkBoxAutoLogin, "checkBoxAutoLogin");
    makeCheckBox(m_ui->checkBoxRemember, "checkBoxRemember");
    makeCheckBox(m_ui->checkBoxProxy, "checkBoxProxy");
    makeCheckBox(m_ui->checkBoxOffline, "checkBoxOffline");
    m_ui->checkBoxOffline->hide();
    m_ui->horizontalLayoutOptions->addWidget(m_ui->checkBoxAutoLogin);
    m_ui->horizontalLayoutOptions->addStretch();
    m_ui->horizontalLayoutOptions->addWidget(m_ui->checkBoxRemember);
    m_ui->horizontalLayoutOptions->addWidget(m_ui->checkBoxProxy);
    m_ui->horizontalLayoutOptions->addWidget(m_ui->checkBoxOffline);

    retranslateUi();
    // Connects on_pushButtonClose_clicked, on_pushButtonLogin_clicked and on_pushButtonLog_clicked
    // by object name. The names set above must match these slot names, and the call comes last so
    // that every named child already exists.
    QMetaObject::connectSlotsByName(this);
}

void ZamtoLoginWidget::retranslateUi()
{
    m_ui->lineEditAccount->setPlaceholderText(QStringLiteral("输入用户名"));
    m_ui->lineEditPassword->setPlaceholderText(QStringLiteral("输入密码"));
    m_ui->checkBoxAutoLogin->setText(QStringLiteral(" 自动登录"));
    m_ui->checkBoxRemember->setText(QStringLiteral(" 记住密码"));
    m_ui->checkBoxProxy->setText(QStringLiteral("开启代理"));
    m_ui->checkBoxOffline->setText(QStringLiteral("离线学习"));
    m_ui->pushButtonSetProxy->setText(QStringLiteral("设置代理"));
}

void ZamtoLoginWidget::keyPressEvent(QKeyEvent *event)
{
    // Return and keypad Enter run the same slot as the arrow button. The event is not passed on,
    // so the base class never sees these keys.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        on_pushButtonLogin_clicked();
        return;
    }
    BaseMainWidget::keyPressEvent(event);
}

void ZamtoLoginWidget::hideEvent(QHideEvent *event)
{
    // A hidden window must not log in by itself later; the timer's lambda also checks isVisible.
    m_autoLoginTimer.stop();
    BaseMainWidget::hideEvent(event);
}

void ZamtoLoginWidget::on_pushButtonClose_clicked()
{
    close();
}

void ZamtoLoginWidget::on_pushButtonLogin_clicked()
{
    // Whatever starts an attempt, the automatic one is no longer due.
    m_autoLoginTimer.stop();
    // A second click or Enter during an attempt is dropped here. The flag clears only through
    // endAttempt.
    if (m_attemptRunning)
        return;
    m_attemptRunning = true;
    m_ui->errorlabel->hide();
    // Kept in a QPointer, so the success path closes the notice only if it still exists.
    m_waitNotice = promptMessageWidget::showPromptMessage(QStringLiteral("正在登录中,请稍等~"), this, 2);
    // The whole window, fields included, stays disabled until the server lookup answers. The
    // Finish, Success and Failure slots of the lookup turn it back on.
    setEnabled(false);
    // The proxy is chosen before the lookup request, so that request already goes through it.
    applyProxy();
    userInfoMgr::instance()->setOffline(false);
    initServer();
}

void ZamtoLoginWidget::slot_textChanged(QString text)
{
    Q_UNUSED(text)
    m_ui->errorlabel->clear();
    // Example: account "a" with an empty password shows the unLogin image and disables the arrow.
    // Both fields filled enable it.
    const bool filled = !m_ui->lineEditAccount->text().isEmpty() && !m_ui->lineEditPassword->text().isEmpty();
    m_ui->pushButtonLogin->setStyleSheet(filled ? QStringLiteral("border-image: url(:/images/btn_login.png);")
                                                : QStringLiteral("border-image: url(:/images/btn_unLogin.png);"));
    m_ui->pushButtonLogin->setEnabled(filled);
}

void ZamtoLoginWidget::slot_onWebLoginStart()
{
    // Set when the login holder reports its start and cleared again by slot_onWebLoginFinish.
    m_loginRequestRunning = true;
}

void ZamtoLoginWidget::slot_onWebLoginFinish()
{
    m_loginRequestRunning = false;
    // Success and error also call endAttempt. Running it twice does no harm, because it only
    // clears a flag.
    endAttempt();
}

void ZamtoLoginWidget::slot_onWebLoginSuccess(QString response)
{
    endAttempt();
    HttpEntity<loginDetailsInfoEntity> entity;
    fromJson(response, entity);
    // Without its token and user id (data null, a list, or fields missing) no later call could
    // act for the account: such a reply is no log-in, and the session stays as it was.
    if (entity.data.access_token.isEmpty() || entity.data.id <= 0) {
        qCWarning(lcShell, "log-in reply without an access token or a user id: refused");
        showError(kIncompleteLogin);
        return;
    }
    // The user info goes in before the token, and both before signal_loginSuccess, whose receivers
    // read them.
    userInfoMgr::instance()->setUserInfo(entity.data);
    userInfoMgr::instance()->setToken(entity.data.access_token);
    // Nothing of the account before may show up for this one: its lists are not cached for
    // another account (study groups are kept apart by their user id already).
    SqlUtlity::instance()->takeListCacheFor(entity.data.id);
    SqlUtlity::instance()->rearmSaveFailureNotice();
    // Cached under the name the server knows the account by, which may differ from what was typed.
    SqlUtlity::instance()->updateCourseData(entity.data.username, response);
    m_ui->errorlabel->clear();
    // Written again after success, so the record holds the choices of the attempt that worked.
    writeLoginInfo();
    // The upload thread starts only after the session has its user and token.
    UploadDataThread::start(this);
    // The wait is over: the notice would lie over the home page that shows now.
    if (m_waitNotice)
        m_waitNotice->close();
    emit signal_loginSuccess();
}

void ZamtoLoginWidget::slot_onWebLoginFailure(QString response)
{
    endAttempt();
    if (response.isEmpty()) {
        showError(kCheckNetwork);
        return;
    }
    // Read here without the record readers: they would log a body that is not JSON in full.
    const QJsonDocument doc = QJsonDocument::fromJson(response.toUtf8());
    // A body that is no JSON object shows nothing. The attempt has already ended above.
    if (!doc.isObject())
        return;
    const QJsonObject object = doc.object();
    // Both keys must be present, and a code of 0 shows nothing. Example:
    // {"errcode":5,"errdesc":"x"} shows "x"; {"errcode":0,"errdesc":"x"} shows nothing.
    if (object.contains(QLatin1String("errcode")) && object.contains(QLatin1String("errdesc"))) {
        int code = 0;
        fromJson(object.value(QLatin1String("errcode")), code);
        if (code != 0) {
            QString text;
            fromJson(object.value(QLatin1String("errdesc")), text);
            showError(text);
        }
    }
}

void ZamtoLoginWidget::on_pushButtonLog_clicked()
{
    // A function-local static, so every instance of this window shares one count. Clicks 1 to 5
    // return early; click 6 opens the log window and resets the count to 0.
    static int clicks = 0;
    if (++clicks < kClicksForLogWindow)
        return;
    clicks = 0;
    LogMgr::instance()->showLogWidget();
}

void ZamtoLoginWidget::slot_onInitServerFinish()
{
    setEnabled(true);
}

void ZamtoLoginWidget::slot_onInitServerSuccess(QString response)
{
    setEnabled(true);
    HttpEntity<ServerData> entity;
    fromJson(response, entity);
    // Without a server address the attempt ends with no message. The window was enabled again just
    // above.
    if (entity.data.VOK.isEmpty()) {
        endAttempt();
        return;
    }
    // The address from the lookup becomes the API base before the log-in post below is created.
    ZamtoWebHttpApi::setBaseUrl(entity.data.VOK);

    const QString account = m_ui->lineEditAccount->text();
    const QString password = m_ui->lineEditPassword->text();
    // The password reaches LogMgr::addSecret before any request carries it.
    LogMgr::addSecret(password);
    m_ui->errorlabel->hide();
    applyProxy();
    userInfoMgr::instance()->setOffline(false);
    // The password goes through encryptPassword as Latin-1 bytes, and only the result is posted.
    const QString enciphered = encryptPassword(password.toLatin1().constData());

    ZamtoWebHttpApi::instance();
    // Any earlier log-in holder is cut off before the new one is connected.
    replaceHolder(m_loginHolder, ZamtoWebHttpApi::postKivranloginDes(this, account, enciphered));
    connect(m_loginHolder, &EntityNetworkReplyHolder::signal_onStart, this, &ZamtoLoginWidget::slot_onWebLoginStart);
    connect(m_loginHolder, &EntityNetworkReplyHolder::signal_onFinish, this, &ZamtoLoginWidget::slot_onWebLoginFinish);
    connect(m_loginHolder, &EntityNetworkReplyHolder::signal_onSuccess, this, &ZamtoLoginWidget::slot_onWebLoginSuccess);
    // An error reply carries a body for slot_onWebLoginFailure. A failure carries only a
    // BaseEntity and shows the time-out text.
    connect(m_loginHolder, &EntityNetworkReplyHolder::signal_onError, this, &ZamtoLoginWidget::slot_onWebLoginFailure);
    connect(m_loginHolder, &EntityNetworkReplyHolder::signal_onFailure, this, &ZamtoLoginWidget::slot_onFailure);
    // Written before the answer comes, so the check box choices are kept even when this log-in
    // fails.
    writeLoginInfo();
}

void ZamtoLoginWidget::slot_onInitServerFailure(BaseEntity baseEntity)
{
    Q_UNUSED(baseEntity)
    setEnabled(true);
    showError(kCheckNetwork);
    endAttempt();
}

void ZamtoLoginWidget::slot_onFailure(BaseEntity baseEntity)
{
    // Only the code is logged, never the request or its body.
    qCWarning(lcShell, "log-in failed, code:%d", baseEntity.errcode);
    showError(kTimedOut);
    endAttempt();
}

void ZamtoLoginWidget::initServer()
{
    ZamtoWebHttpApi::instance();
    // Each attempt replaces the previous lookup holder, so a late answer to an earlier attempt
    // never reaches these slots.
    replaceHolder(m_serverHolder, ZamtoWebHttpApi::getCommonDomain(this));
    connect(m_serverHolder, &EntityNetworkReplyHolder::signal_onFinish, this, &ZamtoLoginWidget::slot_onInitServerFinish);
    connect(m_serverHolder, &EntityNetworkReplyHolder::signal_onSuccess, this, &ZamtoLoginWidget::slot_onInitServerSuccess);
    connect(m_serverHolder, &EntityNetworkReplyHolder::signal_onFailure, this, &ZamtoLoginWidget::slot_onInitServerFailure);
}

bool ZamtoLoginWidget::readRememberedLogIn(LoginInfo &info)
{
    // A missing record and an empty one are treated alike: both return false.
    const QString text = getRememberValue(yelt::kRememberLoginKey).toString();
    if (text.isEmpty()) {
        qCWarning(lcShell, "no jsonLoginInfo");
        return false;
    }
    // Parsed here so that a damaged record, password and all, is never written to the log.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcShell, "the remembered log-in does not parse");
        return false;
    }
    // Fields absent from the record keep the defaults of LoginInfo.
    fromJson(QJsonValue(doc.object()), info);
    return true;
}

void ZamtoLoginWidget::readLoginInfo()
{
    LoginInfo info;
    if (!readRememberedLogIn(info))
        return;
    // The account and all three boxes are restored even when no password was kept.
    m_ui->lineEditAccount->setText(info.username);
    m_ui->checkBoxRemember->setChecked(info.shouldRememberPassword == 1);
    m_ui->checkBoxAutoLogin->setChecked(info.shouldAutoLogin == 1);
    m_ui->checkBoxProxy->setChecked(info.shouldProxy == 1);
    offerAccountForReplacing();
    // Without the remember flag the password field stays empty and no automatic log-in is armed.
    if (info.shouldRememberPassword != 1)
        return;
    LogMgr::addSecret(info.password);
    m_ui->lineEditPassword->setText(info.password);
    // Auto-login needs both the remembered password and the auto box. The timer then waits
    // kAutoLoginDelayMs.
    if (m_ui->checkBoxAutoLogin->isChecked())
        m_autoLoginTimer.start();
}

void ZamtoLoginWidget::prepareForNextLogIn()
{
    m_autoLoginTimer.stop();
    // On a shared computer the next pupil sits down here: a password nobody asked to keep goes.
    // A kept one is taken from the record again, which a password change has brought up to date.
    QString password;
    LoginInfo info;
    // Example: the field shows "amy". A readable record for "amy" with the password kept restores
    // that password, while a record for "ben" leaves the field empty.
    if (m_ui->checkBoxRemember->isChecked() && readRememberedLogIn(info) && info.shouldRememberPassword == 1
        && info.username == m_ui->lineEditAccount->text()) {
        LogMgr::addSecret(info.password);
        password = info.password;
    }
    m_ui->lineEditPassword->setText(password);
    offerAccountForReplacing();
}

void ZamtoLoginWidget::offerAccountForReplacing()
{
    // The name shown may be the last pupil's: what is typed first replaces it, while the same
    // pupil goes on with Tab or Return.
    if (m_ui->lineEditAccount->text().isEmpty())
        return;
    m_ui->lineEditAccount->setFocus(Qt::OtherFocusReason);
    m_ui->lineEditAccount->selectAll();
}

void ZamtoLoginWidget::writeLoginInfo()
{
    LoginInfo info;
    info.username = m_ui->lineEditAccount->text();
    // flag gives 1 or 0, the values readLoginInfo compares with 1.
    info.shouldRememberPassword = flag(m_ui->checkBoxRemember);
    // The password is kept on disk only when the user asked for it.
    if (info.shouldRememberPassword == 1)
        info.password = m_ui->lineEditPassword->text();
    info.shouldAutoLogin = flag(m_ui->checkBoxAutoLogin);
    info.shouldProxy = flag(m_ui->checkBoxProxy);
    // Compact JSON of the same shape that readRememberedLogIn parses back, stored under one fixed
    // key.
    const QByteArray json = QJsonDocument(toJson(info).toObject()).toJson(QJsonDocument::Compact);
    setRememberValue(yelt::kRememberLoginKey, QString::fromUtf8(json));
}

void ZamtoLoginWidget::readSettings()
{
    ProxySettings settings;
    // Without readable settings the application falls back to a direct connection.
    if (!ProxySettings::read(settings)) {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return;
    }
    bool ok = false;
    const int port = settings.port.toInt(&ok, 10);
    // Example: "8080" gives 8080. "abc", "0" or "70000" all give port 0.
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, settings.ip, ok && port > 0 && port <= 65535 ? quint16(port) : 0);
    // Credentials are set only when both the name and the password are given. One alone is
    // ignored.
    if (!settings.name.isEmpty() && !settings.password.isEmpty()) {
        proxy.setUser(settings.name);
        proxy.setPassword(settings.password);
    }
    QNetworkProxy::setApplicationProxy(proxy);
}

void ZamtoLoginWidget::applyProxy()
{
    // setApplicationProxy changes the default of the whole application, so every request that
    // follows uses this choice, not just the log-in.
    if (m_ui->checkBoxProxy->isChecked())
        readSettings();
    else
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

void ZamtoLoginWidget::showError(const QString &text)
{
    m_ui->errorlabel->setText(text);
    // The label is shown again here, because each new attempt hides it.
    m_ui->errorlabel->show();
}

void ZamtoLoginWidget::endAttempt()
{
    m_attemptRunning = false;
}

void ZamtoLoginWidget::replaceHolder(QPointer<EntityNetworkReplyHolder> &slot, EntityNetworkReplyHolder *holder)
{
    // A QPointer turns null once the old holder has been deleted, so there is nothing to cut off
    // then.
    if (slot) {
        // The old attempt has ended; nothing it still reports may reach this window.
        disconnect(slot, nullptr, this, nullptr);
        // deleteLater rather than delete: a holder may still be running one of its own signals
        // when it is replaced.
        slot->deleteLater();
    }
    slot = holder;
}
