/*
 * The password change form: its widgets are built at fixed design positions, and submit is enabled
 * only while all three fields are filled and the new and repeated passwords match. Submit posts
 * the old and new passwords. A success updates the remembered log-in password, if one is kept, and
 * swaps the form for the done panel; a refusal shows the server's errdesc in the red label.
 * resetForm drops any request still out, so a late reply cannot reach a fresh form. On each
 * resize, applyScale sets fonts, style sheets and positions from m_placed, the list of design
 * rectangles and point sizes.
 */
#include "zamtouserresetpassword.h"

#include "designplacement.h"
#include "entitynetworkreplyholder.h"
#include "logindetailsinfoentity.h"
#include "promptmessagewidget.h"
#include "usercentreforms.h"
#include "usercentrelog.h"
#include "zamtowebhttpapi.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace usercentreform;

namespace {
// The grey look goes with a disabled submit button and the blue one with an enabled one;
// setSubmitEnabled sets look and state together.
const QString kSubmitOff = QStringLiteral("color:#999999;border:1px solid #999999;");
const QString kSubmitOn = QStringLiteral("color:#00b5ff;border:1px solid #00b5ff;");
const QString kHint = QStringLiteral("密码长度为8-16，必须包含字母和数字");

// The radius grows with the scale factor: at 1.5 the style gets "border-radius:22.5px".
QString fieldStyle(float factor)
{
    return QStringLiteral("border:none;border-bottom:1px solid #d7d7d7;color:#666666;background:transparent;"
                          "border-radius:%1px;")
        .arg(QString::number(15 * factor));
}

// The button gets its text later, in retranslateUi.
QPushButton *textButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
// Where the log-in remembers the password, it must remember the one that works now, or the next
// automatic log-in is refused. A log-in that remembers nothing keeps nothing.
void rememberNewPassword(const QString &password)
{
    // The remembered log-in is kept as a JSON text; anything that does not parse to a JSON object
    // leaves the stored value untouched.
    const QJsonDocument doc = QJsonDocument::fromJson(BaseWidget::getRememberValue(yelt::kRememberLoginKey).toString().toUtf8());
    if (!doc.isObject())
        return;
    LoginInfo info;
    fromJson(QJsonValue(doc.object()), info);
    // Only the value 1 counts as remembering; every other field is written back as it was read, in
    // compact JSON.
    if (info.shouldRememberPassword != 1)
        return;
    info.password = password;
    BaseWidget::setRememberValue(yelt::kRememberLoginKey,
                                 QString::fromUtf8(QJsonDocument(toJson(info).toObject()).toJson(QJsonDocument::Compact)));
}
} // namespace

zamtoUserResetPassword::zamtoUserResetPassword(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    connect(m_ui.pushButtonResetPasswordCancel, &QPushButton::clicked, this,
            &zamtoUserResetPassword::on_pushButtonResetPasswordCancel_clicked);
    connect(m_ui.pushButtonResetPasswordSubmit, &QPushButton::clicked, this,
            &zamtoUserResetPassword::on_pushButtonResetPasswordSubmit_clicked);
    connect(m_ui.pushButton, &QPushButton::clicked, this, &zamtoUserResetPassword::on_pushButton_clicked);
    // Run once here, so the form starts with empty fields, the done panel hidden and submit
    // disabled.
    resetForm();
}

QLineEdit *zamtoUserResetPassword::passwordField(const char *name)
{
    // Every password field sits on the inner widget and shows its text masked.
    auto *field = new QLineEdit(m_ui.widget);
    field->setObjectName(QLatin1String(name));
    field->setEchoMode(QLineEdit::Password);
    field->setMouseTracking(true);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return field;
}

void zamtoUserResetPassword::setupUi()
{
    setObjectName(QStringLiteral("zamtoUserResetPassword"));
    resize(960, 600);
    setStyleSheet(QStringLiteral("background-color:#ffffff;"));
    m_ui.verticalLayout = plainColumn(this, "verticalLayout");
    m_ui.widget = namedWidget(this, "widget");
    m_ui.widget->setStyleSheet(QStringLiteral("color:#333333;"));
    m_ui.verticalLayout->addWidget(m_ui.widget);

    m_ui.label = namedLabel(m_ui.widget, "label");
    m_ui.lineEdit_old_password = passwordField("lineEdit_old_password");
    m_ui.label_2 = namedLabel(m_ui.widget, "label_2");
    m_ui.lineEdit_new_password = passwordField("lineEdit_new_password");
    m_ui.passwordFormat = namedLabel(m_ui.widget, "passwordFormat");
    m_ui.passwordFormat->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_ui.label_3 = namedLabel(m_ui.widget, "label_3");
    m_ui.lineEdit_confirm_password = passwordField("lineEdit_confirm_password");
    m_ui.errorLabel = namedLabel(m_ui.widget, "errorLabel");
    m_ui.errorLabel->setStyleSheet(QStringLiteral("color:#e32424;"));
    m_ui.errorLabel->setAlignment(Qt::AlignCenter);
    m_ui.errorLabel->setWordWrap(true);
    m_ui.pushButtonResetPasswordSubmit = textButton(m_ui.widget, "pushButtonResetPasswordSubmit");
    m_ui.pushButtonResetPasswordCancel = textButton(m_ui.widget, "pushButtonResetPasswordCancel");
    m_ui.pushButtonResetPasswordCancel->setStyleSheet(QStringLiteral("color:#e32424;\nborder:1px solid #e32424;"));

    m_ui.passwordSuccessWidget = namedWidget(m_ui.widget, "passwordSuccessWidget");
    m_ui.successlabel = namedLabel(m_ui.passwordSuccessWidget, "successlabel");
    m_ui.successlabel->setStyleSheet(QStringLiteral("border-image: url(:/images/passwordresetsuccess.png);"));
    m_ui.label_4 = namedLabel(m_ui.passwordSuccessWidget, "label_4");
    m_ui.label_4->setStyleSheet(QStringLiteral("color:#00b5ff;"));
    m_ui.pushButton = textButton(m_ui.passwordSuccessWidget, "pushButton");

    // Rectangles are in the 960×600 design space and are scaled by placeScaled; the done panel
    // covers the whole design area, so it hides everything under it.
    m_placed = {
        {m_ui.label, QRect(285, 126, 100, 20), 15},
        {m_ui.lineEdit_old_password, QRect(390, 130, 208, 21), 13},
        {m_ui.label_2, QRect(285, 170, 100, 20), 15},
        {m_ui.lineEdit_new_password, QRect(390, 175, 208, 21), 13},
        {m_ui.passwordFormat, QRect(600, 175, 320, 21), 13},
        {m_ui.label_3, QRect(285, 210, 100, 20), 15},
        {m_ui.lineEdit_confirm_password, QRect(390, 215, 208, 21), 13},
        {m_ui.errorLabel, QRect(320, 270, 350, 30), 15},
        {m_ui.pushButtonResetPasswordSubmit, QRect(310, 357, 150, 30), 13},
        {m_ui.pushButtonResetPasswordCancel, QRect(500, 357, 150, 30), 13},
        {m_ui.passwordSuccessWidget, QRect(0, 0, 960, 600), 0},
        {m_ui.successlabel, QRect(384, 180, 26, 26), 0},
        {m_ui.label_4, QRect(420, 180, 200, 30), 24},
        // No size of its own: the 15 pt of the form it sits in, scaled like the rest.
        {m_ui.pushButton, QRect(410, 357, 153, 32), 15},
    };
}

void zamtoUserResetPassword::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_ui.label->setText(QStringLiteral("原密码:"));
    m_ui.lineEdit_old_password->setPlaceholderText(QStringLiteral("输入原密码"));
    m_ui.label_2->setText(QStringLiteral("新密码："));
    m_ui.lineEdit_new_password->setPlaceholderText(QStringLiteral("输入新密码"));
    m_ui.passwordFormat->setText(kHint);
    m_ui.label_3->setText(QStringLiteral("密码确认:"));
    m_ui.lineEdit_confirm_password->setPlaceholderText(QStringLiteral("确认密码"));
    m_ui.pushButtonResetPasswordSubmit->setText(QStringLiteral("提交"));
    m_ui.pushButtonResetPasswordCancel->setText(QStringLiteral("取消"));
    m_ui.label_4->setText(QStringLiteral("密码修改成功"));
    m_ui.pushButton->setText(QStringLiteral("返回"));
}

void zamtoUserResetPassword::resetForm()
{
    dropRequest();
    // Cancel and the done panel's back button hide the widget, so reopening must show it again.
    show();
    showDone(false);
    for (QLineEdit *field : {m_ui.lineEdit_old_password, m_ui.lineEdit_new_password, m_ui.lineEdit_confirm_password}) {
        field->clear();
        // resetForm runs on every reopening; without UniqueConnection each call would add one more
        // connection and slot_textChanged would run several times per keystroke.
        connect(field, &QLineEdit::textChanged, this, &zamtoUserResetPassword::slot_textChanged,
                Qt::UniqueConnection);
    }
    // Puts the hint text back in the hint label.
    m_ui.passwordFormat->setText(kHint);
    // Called directly because clear() emits nothing for a field that was already empty, and the
    // submit state must still be recomputed.
    slot_textChanged(QString());
}

void zamtoUserResetPassword::dropRequest()
{
    // A reply to an abandoned form must not land in the next one.
    if (m_replyHolder) {
        // Only the connections to this form are cut; the holder is deleted later, and the QPointer
        // would also turn null then, but it is cleared at once here.
        m_replyHolder->disconnect(this);
        m_replyHolder->deleteLater();
    }
    m_replyHolder = nullptr;
}

void zamtoUserResetPassword::setSubmitEnabled(bool enabled)
{
    m_ui.pushButtonResetPasswordSubmit->setStyleSheet(enabled ? kSubmitOn : kSubmitOff);
    m_ui.pushButtonResetPasswordSubmit->setEnabled(enabled);
}

void zamtoUserResetPassword::slot_textChanged(QString)
{
    // Any edit removes the last server refusal. For example, new "abc12345" and repeated "abc1234"
    // are both filled but do not match, so submit stays off.
    m_ui.errorLabel->clear();
    const QString newPassword = m_ui.lineEdit_new_password->text();
    const bool filled = !m_ui.lineEdit_old_password->text().isEmpty() && !newPassword.isEmpty()
                        && !m_ui.lineEdit_confirm_password->text().isEmpty();
    setSubmitEnabled(filled && newPassword == m_ui.lineEdit_confirm_password->text());
}

void zamtoUserResetPassword::on_pushButtonResetPasswordSubmit_clicked()
{
    dropRequest();
    // Disabled at once: the request only reports its start on the next turn of the event loop.
    m_ui.pushButtonResetPasswordSubmit->setEnabled(false);
    // Kept so the success handler remembers the password that was sent, even if the field has been
    // edited since.
    m_sentPassword = m_ui.lineEdit_new_password->text();
    m_replyHolder = ZamtoWebHttpApi::postKivranmodifyPassword(this, m_ui.lineEdit_old_password->text(),
                                                              m_sentPassword);
    // Start and finish toggle the button; success and error decide what the form shows.
    connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onStart, this,
            &zamtoUserResetPassword::slot_onResetPasswordStart);
    connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onFinish, this,
            &zamtoUserResetPassword::slot_onResetPasswordFinish);
    connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &zamtoUserResetPassword::slot_onResetPasswordSuccess);
    connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onError, this,
            &zamtoUserResetPassword::slot_onResetPasswordFailure);
}

void zamtoUserResetPassword::slot_onResetPasswordStart()
{
    m_ui.pushButtonResetPasswordSubmit->setEnabled(false);
}

void zamtoUserResetPassword::slot_onResetPasswordFinish()
{
    // Enables the button again after a request has ended.
    m_ui.pushButtonResetPasswordSubmit->setEnabled(true);
}

void zamtoUserResetPassword::slot_onResetPasswordSuccess(QString response)
{
    qCInfo(lcUserCentre) << "slot_onResetPasswordSuccess response:" << response;
    // The remembered password is updated before the done panel appears.
    rememberNewPassword(m_sentPassword);
    promptMessageWidget::showPromptMessage(QStringLiteral("密码修改成功!~"), this, 2);
    showDone(true);
}

void zamtoUserResetPassword::showDone(bool done)
{
    // The done panel takes the form's place: a form left under it would still take typing and
    // clicks through the panel's empty parts.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_ui.label, m_ui.lineEdit_old_password, m_ui.label_2, m_ui.lineEdit_new_password, m_ui.passwordFormat,
             m_ui.label_3, m_ui.lineEdit_confirm_password, m_ui.errorLabel, m_ui.pushButtonResetPasswordSubmit,
             m_ui.pushButtonResetPasswordCancel})
        w->setVisible(!done);
    // The panel's visibility is always the opposite of the form's.
    m_ui.passwordSuccessWidget->setVisible(done);
}

void zamtoUserResetPassword::slot_onResetPasswordFailure(QString response)
{
    qCInfo(lcUserCentre) << "slot_onResetPasswordFailure response:" << response;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response.toUtf8(), &error);
    // Text that is not a JSON object shows nothing, and the error label keeps whatever it held
    // before.
    if (document.isNull() || error.error != QJsonParseError::NoError || !document.isObject())
        return;
    const QJsonObject reply = document.object();
    // A missing errcode, an errcode of 0 or a missing errdesc is likewise ignored.
    if (!reply.contains(QLatin1String("errcode")) || reply.value(QLatin1String("errcode")).toInt() == 0
        || !reply.contains(QLatin1String("errdesc")))
        return;
    m_ui.errorLabel->setText(reply.value(QLatin1String("errdesc")).toString());
    // A long explanation wraps onto more lines than the design box holds.
    for (const Placed &placed : qAsConst(m_placed)) {
        // Only the error label is placed again; every other widget keeps its place.
        if (placed.widget == m_ui.errorLabel)
            placeScaled(placed.widget, placed.design);
    }
}

void zamtoUserResetPassword::on_pushButtonResetPasswordCancel_clicked()
{
    // The fields keep their content until resetForm clears them.
    hide();
    emit signal_onClickBack();
}

void zamtoUserResetPassword::on_pushButton_clicked()
{
    // Does the same as cancel: hides the form and asks to go back.
    hide();
    emit signal_onClickBack();
}

void zamtoUserResetPassword::applyScale()
{
    // The factor is read once and used both for the fonts and for the border radii below.
    const float factor = getScaleFactor();
    for (const Placed &placed : qAsConst(m_placed)) {
        // Entries with point size 0 are positioned but keep their font.
        if (placed.pointSize > 0)
            setWidgetFont(placed.widget, placed.pointSize);
    }
    const QString field = fieldStyle(factor);
    for (QLineEdit *edit : {m_ui.lineEdit_old_password, m_ui.lineEdit_new_password, m_ui.lineEdit_confirm_password})
        edit->setStyleSheet(field);
    m_ui.passwordFormat->setStyleSheet(
        QStringLiteral("color:#666666;border-radius:%1px;").arg(QString::number(15 * factor)));
    // The back button's corner radius is scaled as well: 5 design pixels become 7.5 at factor 1.5.
    m_ui.pushButton->setStyleSheet(QStringLiteral("color:#00b5ff;border:1px solid #00b5ff;border-radius:%1px;")
                                       .arg(QString::number(5 * factor)));
    // Positions are set last, after fonts and style sheets have been applied.
    for (const Placed &placed : qAsConst(m_placed))
        placeScaled(placed.widget, placed.design);
}

void zamtoUserResetPassword::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // Every resize recomputes fonts, styles and positions from the design values.
    applyScale();
}
